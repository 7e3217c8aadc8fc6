// The export jobs on a 20,000-QSO contest log, dialogs answered by the program: E-log
// QSO list, CSV, Cabrillo, STF, EDI, ADIF with the DXCC numbers from a prefix table, and
// the paper QSO list to a PDF file.
#include "bench_support.h"
#include "contest/contestfkt.h"
#include "contest/contesttable.h"
#include "output/jobrun.h"
#include "platform/seams.h"
#include "reference/prefixcsv.h"
#include "reference/prefixtable.h"
#include "store/connections.h"
#include "store/setups.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace {

constexpr int kQSOs = 20000;
const char* const kDXCC[] = {"DL", "F", "G", "I", "EA", "K", "JA", "VK", "ZS", "PY", "LU", "UA", "OH", "SM",
                             "LA", "OZ", "ON", "PA", "HB", "OE", "OK", "SP", "HA", "YO", "LZ", "SV", "9A", "S5"};

// Answers every question with Yes, every notice with nothing, every save dialog with the
// file of the running job.
struct Antworten : zv::seams::MessageDialogs, zv::seams::FileDialogs {
    std::string datei;
    bool show(const zv::seams::MessageRequest& r) override { return r.kind == zv::seams::MessageKind::Question; }
    bool fileDialog(const zv::seams::FileDialogRequest&, std::string& gewaehlt) override {
        gewaehlt = datei;
        return true;
    }
    bool folderDialog(const zv::seams::FolderDialogRequest&, std::string&) override { return false; }
};

struct PdfDrucker : TDruckerWahl {
    std::string pfad;
    std::unique_ptr<TSeitenGeraet> WaehleDrucker() override { return std::make_unique<TPdfSeitenGeraet>(pfad); }
};

struct Daten {
    zvbench::BenchOrdner ordner{"export", true};
    Antworten antworten;
    PdfDrucker drucker;
    std::unique_ptr<TdbContest> kopf, zus;
    TContestRec rec;

    Daten() {
        zv::seams::install(static_cast<zv::seams::MessageDialogs*>(&antworten));
        zv::seams::install(static_cast<zv::seams::FileDialogs*>(&antworten));
        drucker.pfad = ordner.alsEinstellung() + "liste.pdf";
        InstalliereDruckerWahl(&drucker);
        Setups().GlobCall_.assign("N0CALL");
        ToSetupDirs d = Setups().getDirs();
        d.DirTemp = ordner.alsEinstellung();
        Setups().setDirs(d);

        std::vector<std::string> prefixe;
        int adif = 1;
        // Lines of the update's main list: prefix, entity, ..., the ADIF number in field 19.
        for (const char* dxcc : kDXCC) {
            std::string f[28];
            f[0] = dxcc, f[1] = dxcc, f[3] = "14", f[4] = "28", f[5] = "EU", f[6] = std::string("Country ") + dxcc;
            f[8] = "JO50", f[18] = std::to_string(adif++);
            std::string z;
            for (const std::string& t : f) z += t + ";";
            prefixe.push_back(z);
        }
        {
            TdbPrefix h(ePrefix, eTreiberSQLite);
            FuellePrefixTabelle(h, prefixe);
        }

        TContestKopf k{};
        k.Call = "N0CALL";
        k.Name = "Export";
        k.typ = 'K';
        k.NutzeZus = 1;
        k.DatumVon = 157000;
        k.DatumBis = 157001;
        kopf = std::make_unique<TdbContest>(enumContest::eContestKopf, 0, eTreiberSQLite);
        zus = std::make_unique<TdbContest>(enumContest::eContestKopfZus, 0, eTreiberSQLite);
        TContestFkt::BaueContestRec(rec, k, 'K', EigeneStationAusSetups(), -60);
        kopf->setRec(k);
        kopf->Add();
        const std::int32_t nr = kopf->getRecKopf().Nummer;
        TContestKopfZus z{};
        z.Nummer = nr;
        z.datzusQSO[0] = kQSOs;
        z.datzusPunkte[0] = kQSOs;
        z.datzusMulti[0] = 300;
        zus->setRec(z);
        zus->Add();
        kopf->FindeNr(nr);
        zus->FindeNr(nr);

        const std::vector<std::string> calls = zvbench::RealistischeCalls(kQSOs);
        TdbContest log(enumContest::eContestQSO, nr, eTreiberSQLite);
        log.StartCache(true);
        for (int i = 0; i < kQSOs; ++i) {
            TContLog q{};
            q.CALL = calls[static_cast<std::size_t>(i)];
            q.Bandcode = "bcegi"[i % 5];
            q.Mode = i % 3 == 0 ? "SSB" : "CW";
            q.Datum = 157000 + i / 12000;
            q.Zeit = (i * 7) % 86400;
            q.LOC = "JO" + std::to_string(10 + i % 80) + "AB";
            q.DXCC = kDXCC[i % std::size(kDXCC)];
            q.km = 100 + i % 900;
            q.Pkt = 1;
            TContestFkt::SetRSTs("599" + std::to_string(1000 + i % 9000) + "/A01", q);
            TContestFkt::SetRSTr("599" + std::to_string(1 + i % 999), q);
            log.setRec(q);
            log.Add(eDBAddStd);
        }
        if (!log.EndCache(true)) std::abort();
    }
};

Daten& daten() {
    static Daten d;
    return d;
}

void Job(benchmark::State& state, enumDruckContest job, const char* datei) {
    Daten& d = daten();
    d.antworten.datei = d.ordner.alsEinstellung() + datei;
    for (auto _ : state) DruckeContestJob(job, d.rec, *d.kopf, *d.zus);
    state.SetItemsProcessed(state.iterations() * kQSOs);
}

BENCHMARK_CAPTURE(Job, ELogQsoList, eDruckContest_EListe, "log.ALL")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Job, Csv, eDruckContest_CSV, "log.CSV")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Job, Cabrillo, eDruckContest_Cabrillo, "log.CBR")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Job, Stf, eDruckContest_STF, "log.STF")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Job, Edi, eDruckContest_EDI, "log.EDI")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Job, AdifWithDxccNumbers, eDruckContest_ADIF, "log.ADI")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Job, PaperQsoListToPdf, eDruckContest_PapierListe, "")->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace

int main(int argc, char** argv) {
    if (!std::getenv("DISPLAY") && !std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    daten();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
namespace {
// One pass over the QSO table, as every list run makes one or two.
void QsoTableReadPass(benchmark::State& state) {
    Daten& d = daten();
    TdbContest qso(enumContest::eContestQSO, d.kopf->getRecKopf().Nummer, eTreiberSQLite);
    for (auto _ : state) {
        std::size_t n = 0;
        TAlleRout::JederQSO(qso, [&n](const TContLog& q) { n += q.Pkt; });
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(QsoTableReadPass)->Unit(benchmark::kMillisecond);
} // namespace

#include "output/wertungsstunde.h"

namespace {
// The multiplier check list as E-log file, and the best scoring hour of the log (one
// walk for the proposal and the 541 lines of the decision aid).
BENCHMARK_CAPTURE(Job, MultiplierList, eDruckContest_EMultiListe, "log.MUL")->Unit(benchmark::kMillisecond);

void BestScoringHour(benchmark::State& state) {
    Daten& d = daten();
    TdbContest qso(enumContest::eContestQSO, d.kopf->getRecKopf().Nummer, eTreiberSQLite);
    for (auto _ : state) {
        const TWertungsstunde w = BerechneWertungsstunde(qso);
        if (w.zeilen.size() != 541) std::abort();
        benchmark::DoNotOptimize(w.von.data());
    }
}
BENCHMARK(BestScoringHour)->Unit(benchmark::kMillisecond);
} // namespace
