// The ADIF import: a file of about 100 MB (300,000 records) read into records and field
// names, with the peak memory of the read against the file's size (counter
// peak_per_file), and 20,000 records imported into an empty meteor-scatter sprint log
// through the log window's engine; and a long run without tags read from a file and as
// one text.
#include "app/adifdatei.h"
#include "app/contestadifimport.h"
#include "app/contestlogctrl.h"
#include "bench_support.h"
#include "contest_kopf.h"
#include "contest/contestfamily.h"
#include "store/setups.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

std::string feld(const char* name, const std::string& wert) {
    return std::string("<") + name + ":" + std::to_string(wert.size()) + ">" + wert + " ";
}

std::string satz(const std::string& call, int i) {
    const int minute = i % 1440;
    char zeit[8];
    std::snprintf(zeit, sizeof zeit, "%02d%02d", minute / 60, minute % 60);
    return feld("CALL", call) + feld("QSO_DATE", "20210501") + feld("TIME_ON", zeit) + feld("BAND", "2m") +
           feld("FREQ", "144.3" + std::to_string(10 + i % 80)) + feld("MODE", "CW") + feld("RST_SENT", "599") +
           feld("RST_RCVD", "579") + feld("GRIDSQUARE", "JO" + std::to_string(10 + i % 80) + "QM") +
           feld("NAME", "Operator " + std::to_string(i % 977)) + feld("QTH", "Town number " + std::to_string(i % 991)) +
           feld("COMMENT", "Meteor scatter sprint, burst " + std::to_string(i % 50) + " seconds, many pings heard") +
           feld("APP_OTHERLOG_ID", std::to_string(1000000 + i)) + feld("OPERATOR", "ZZ9OP") +
           feld("STATION_CALLSIGN", "ZZ9XYZ") + "<EOR>\r\n";
}

long spitzeKB() {
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    return r.ru_maxrss;
}

void BM_AdifDateiLesen(benchmark::State& state) {
    zvbench::BenchOrdner ordner("adif-lesen");
    const std::string pfad = (ordner.pfad() / "gross.adi").string();
    std::size_t groesse = 0;
    {
        std::ofstream f(pfad, std::ios::binary);
        const std::string kopf = "ADIF export of another logbook\r\n<ADIF_VER:5>3.1.4 <PROGRAMID:5>OTHER <EOH>\r\n";
        f << kopf;
        groesse += kopf.size();
        for (int i = 0; i < 300000; ++i) {
            const std::string s = satz("ZZ" + std::to_string(i % 10) + "X" + std::to_string(i), i);
            f << s;
            groesse += s.size();
        }
    }
    const long vorher = spitzeKB();
    std::size_t saetze = 0;
    for (auto _ : state) {
        TAdifInhalt inhalt;
        std::string fehler;
        if (LeseAdifDatei(pfad, inhalt, fehler) != TAdifLesen::Ok) std::abort();
        saetze = inhalt.saetze.size();
        benchmark::DoNotOptimize(inhalt.feldnamen.data());
    }
    const long nachher = spitzeKB();
    state.counters["records"] = static_cast<double>(saetze);
    state.counters["file_MB"] = static_cast<double>(groesse) / 1e6;
    state.counters["peak_per_file"] = static_cast<double>(nachher - vorher) * 1024.0 / static_cast<double>(groesse);
}
BENCHMARK(BM_AdifDateiLesen)->Unit(benchmark::kMillisecond)->Iterations(1);

// 128 MiB without "<" or ">" behind a "<" (argument 0) or behind a field name without a
// length (argument 1), then one record; or (argument 2) the value without a length of
// a file without a header, the record ending right behind its last word: the file read
// piece by piece (BM_AdifLaufDatei) against the same bytes read as one text
// (BM_AdifLaufText).
std::string langerLauf(std::int64_t form) {
    std::string t = form == 2 ? "" : "<EOH>\r\n";
    t += form == 0 ? "<" : "<COMMENT>";
    const std::string zeile = "a long run of words without any tag in it, line after line\r\n";
    while (t.size() < (std::size_t{128} << 20)) t += zeile;
    if (form == 2) {
        t.resize(t.size() - 2);
        t += "<EOR>";
    } else {
        t += "<CALL:5>ZZ1AA <EOR>\r\n";
    }
    return t;
}

void BM_AdifLaufDatei(benchmark::State& state) {
    zvbench::BenchOrdner ordner("adif-lauf");
    const std::string pfad = (ordner.pfad() / "lauf.adi").string();
    std::ofstream(pfad, std::ios::binary) << langerLauf(state.range(0));
    for (auto _ : state) {
        TAdifInhalt inhalt;
        std::string fehler;
        if (LeseAdifDatei(pfad, inhalt, fehler) != TAdifLesen::Ok || inhalt.saetze.size() != 1) std::abort();
        benchmark::DoNotOptimize(inhalt.saetze[0].data());
    }
}
BENCHMARK(BM_AdifLaufDatei)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_AdifLaufText(benchmark::State& state) {
    const std::string text = langerLauf(state.range(0));
    for (auto _ : state) {
        const TAdifInhalt inhalt = LeseAdifText(text);
        if (inhalt.saetze.size() != 1) std::abort();
        benchmark::DoNotOptimize(inhalt.saetze[0].data());
    }
}
BENCHMARK(BM_AdifLaufText)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(3);

// 20,000 records into a fresh log: the dialog is answered by the file and the drops.
void BM_AdifImport(benchmark::State& state) {
    // ZV_ADIF_N sets a smaller file for profiling runs.
    const int kSaetze = std::getenv("ZV_ADIF_N") ? std::atoi(std::getenv("ZV_ADIF_N")) : 20000;
    zvbench::BenchOrdner ordner("adif-import", true, [] {
        DatContest();
        Setups();
    });
    Setups().getEigDaten()->EigLoc = "JN58TD";
    const std::string pfad = (ordner.pfad() / "import.adi").string();
    {
        const std::vector<std::string> calls = zvbench::RealistischeCalls(kSaetze);
        std::ofstream f(pfad, std::ios::binary);
        f << "<EOH>\r\n";
        for (int i = 0; i < kSaetze; ++i) f << satz(calls[static_cast<std::size_t>(i)], i);
    }
    InstalliereAdifImportDialog([&](zv::vcl::TComponent*, TContestAdifimportCtrl& c, TAdifZuordnung& m) {
        m.DateiGewaehlt(c, pfad);
        const std::pair<const char*, const char*> z[] = {
            {"CALL", "CALL"}, {"QSO_DATE", "QSO_DATE"}, {"TIME_ON", "TIME_ON"}, {"RST_SENT", "RST_SENT"},
            {"RST_RCVD", "RST_RCVD"}, {"BAND", "BAND"}, {"FREQ", "FREQ"}, {"MODE", "MODE"}, {"LOC", "GRIDSQUARE"}};
        for (const auto& [rechts, links] : z) {
            const auto r = std::find(m.rechts.begin(), m.rechts.end(), rechts);
            const auto l = std::find(m.links.begin(), m.links.end(), links);
            m.Ablegen(static_cast<int>(r - m.rechts.begin()), static_cast<int>(l - m.links.begin()));
        }
        return true;
    });
    std::size_t gespeichert = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto kopf = std::make_unique<TdbContest>(enumContest::eContestKopf, 0, eTreiberSQLite);
        auto kopfZus = std::make_unique<TdbContest>(enumContest::eContestKopfZus, 0, eTreiberSQLite);
        TContestKopf k{};
        k.typ = 'j';
        k.aktRSTs = k.aktRSTr = k.DatumAuto = k.ZeitAuto = k.startinssb = 1;
        k.NutzeZus = 1;
        zvbench::LegeKopfAn(*kopf, *kopfZus, k);
        TLeereLogFensterView view;
        TContestLogCtrl ctrl(*kopf, *kopfZus, view);
        if (!ctrl.Oeffne()) std::abort();
        state.ResumeTiming();
        ctrl.btnadifimportClick();
        state.PauseTiming();
        gespeichert = static_cast<std::size_t>(ctrl.wagQSO);
        state.ResumeTiming();
    }
    InstalliereAdifImportDialog({});
    state.counters["stored"] = static_cast<double>(gespeichert);
}
BENCHMARK(BM_AdifImport)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
