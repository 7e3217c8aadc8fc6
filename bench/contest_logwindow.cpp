// The contest log window's road on a 20,000-QSO log of the meteor-scatter sprint (kind
// 'j'): leaving the call field (the exchange prefill from call book, call data and
// prefix table, the duplicate chain and the prefix lookup with the points of the QSO),
// and opening the log (with 200 band-change markers, clean ones and ones that carry
// values the opening clears).
//
// Besides the mean time each run reports the median and the 99th percentile of the
// single calls (counters p50_us and p99_us).
#include "bench_support.h"
#include "contest/contestcolumns.h"
#include "contest/contestfkt.h"
#include "contest/contesttable.h"
#include "contest/contlogalle.h"
#include "contest/points.h"
#include "contest/prefixsuche_tabellen.h"
#include "reference/callbook.h"
#include "reference/callsign.h"
#include "reference/prefixcsv.h"
#include "reference/prefixtable.h"
#include "store/setups.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kQSOs = 20000;
constexpr int kMarker = 200;
constexpr int kStationen = 5000;
constexpr char kBaender[] = {'k', 'l', 'm'};
constexpr std::int32_t kTag = 150000;
constexpr std::int32_t kLog = 1;
constexpr std::int32_t kQuelle = 2; // the log with markers that carry values
constexpr std::int32_t kKopie = 3;  // opened: a fresh copy of kQuelle each time

std::string station(int i) {
    static const char* const kPrefixe[] = {"DL", "DK", "OK", "SP", "G", "F", "I", "OE", "SM", "OH"};
    return std::string(kPrefixe[i % 10]) + std::to_string(i / 10 % 10) + char('A' + i / 100 % 26) +
           char('A' + i / 2600 % 26) + char('A' + i % 7);
}

TContLog qso(int i) {
    TContLog q{};
    q.CALL = station(i * 7 % kStationen);
    q.Bandcode = kBaender[i / 100 % 3];
    q.Mode = "FSK441";
    q.Datum = kTag + i / 10000;
    q.Zeit = (i * 4) % 86400;
    q.LOC = "JO" + std::to_string(10 + i % 80) + "AA";
    q.DXCC = "DL";
    q.wagNummer = i + 1;
    q.wagBandNr = i + 1;
    q.wagBandNrIntern = i + 1;
    q.Pkt = 1;
    return q;
}

// A band-change marker before QSO i; with werte it carries multiplier values.
TContLog marker(int i, bool werte) {
    TContLog m = qso(i);
    m.CALL = "";
    m.ZuBand = kBaender[(i / 100 + 1) % 3];
    if (werte) {
        m.DOK1 = "A01";
        m.Prefix = "DL1";
    } else {
        m.DXCC = "";
        m.LOC = "";
    }
    return m;
}

// One line of the prefix main list.
std::string prefixZeile(const std::string& prefix, const std::string& dxcc) {
    return prefix + ";" + dxcc + ";;14;28;EU;Country " + dxcc + ";" + dxcc + ";JO50;;;;;;;;;;230;;;-1;;;;;H;";
}

struct Daten {
    zvbench::BenchOrdner ordner{"logwindow", true, [] {
                                    DatContest();
                                    DatCall();
                                }};
    std::unique_ptr<TdbContest> kopf, kopfZus, log;
    TContestRec rec;
    std::vector<std::string> calls;

    Daten() {
        ToSetupDirs d = Setups().getDirs();
        d.DirDaten = ordner.alsEinstellung();
        d.DirContest = ordner.alsEinstellung();
        Setups().setDirs(d);
        InstalliereTabellenPrefixSuche();
        Prefixe().GlobPrefixMenue = false;
        {
            std::vector<std::string> zeilen;
            const char* const dxcc[] = {"DL", "OK", "SP", "G", "F", "I", "OE", "SM", "OH"};
            for (const char* p : {"DL", "DK", "DA", "DB", "DC", "DD", "DF", "DG", "DH", "DJ", "DM"})
                zeilen.push_back(prefixZeile(p, "DL"));
            int n = 0;
            for (char a = 'A'; a <= 'Z'; ++a)
                for (char b = 'A'; b <= 'Z'; ++b) zeilen.push_back(prefixZeile(std::string{a, b}, dxcc[n++ % 9]));
            for (const char* p : {"OK", "SP", "G", "F", "I", "OE", "SM", "OH"}) zeilen.push_back(prefixZeile(p, p));
            TdbPrefix h(ePrefix, eTreiberSQLite);
            if (FuellePrefixTabelle(h, zeilen) == 0) std::abort();
        }
        // Call data and call book: every second station of the log.
        for (enumCall typ : {eCallHG, eCallCB}) {
            TdbCall c(typ, eTreiberSQLite, eDBFlushNein);
            (void)c.StartCache(true);
            for (int i = 0; i < kStationen; i += 2) {
                c.Clear();
                c.SetCall(station(i));
                c.SetName("Name");
                c.SetLoc("JO62QM");
                if (i % 3 == 0) c.SetDOK("B" + std::to_string(i % 50));
                c.Add(eDBAddFastChecked);
            }
            if (!c.EndCache(true)) std::abort();
        }
        kopf = std::make_unique<TdbContest>(enumContest::eContestKopf, 0, eTreiberSQLite);
        TContestKopf k{};
        k.typ = 'j';
        k.Name = "MS Sprint";
        kopf->setRec(k);
        if (!kopf->Add()) std::abort();
        kopfZus = std::make_unique<TdbContest>(enumContest::eContestKopfZus, 0, eTreiberSQLite);
        TContestKopfZus z{};
        z.Nummer = kopf->getRecKopf().Nummer;
        kopfZus->setRec(z);
        if (!kopfZus->Add()) std::abort();
        TContestFkt::InitContestRec(rec, *kopf, 'j', false);

        fuelle(kLog, false);
        fuelle(kQuelle, true);
        { TdbContest anlegen(enumContest::eContestQSO, kKopie, eTreiberSQLite); }
        log = std::make_unique<TdbContest>(enumContest::eContestQSO, kLog, eTreiberSQLite);
        for (int i = 0; i < 1000; ++i) {
            const int s = i * 131 % kStationen;
            calls.push_back(i % 4 == 3 ? station(s).substr(0, 4) + "QQ" : station(s));
        }
    }
    ~Daten() {
        log.reset();
        kopf.reset();
        kopfZus.reset();
    }

    // Log nr: kQSOs QSOs with a band-change marker before every hundredth.
    static void fuelle(std::int32_t nr, bool werte) {
        TdbContest l(enumContest::eContestQSO, nr, eTreiberSQLite);
        (void)l.StartCache(true);
        for (int i = 0; i < kQSOs; ++i) {
            if (i % (kQSOs / kMarker) == 0) {
                l.setRec(marker(i, werte));
                if (!l.Add()) std::abort();
            }
            l.setRec(qso(i));
            if (!l.Add()) std::abort();
        }
        if (!l.EndCache(true)) std::abort();
    }
};

Daten& daten() {
    static Daten d;
    return d;
}

// Times single calls and puts their median and 99th percentile into the counters;
// vorher runs before each call, outside the timing.
template <class F, class V = void (*)()>
void laufe(benchmark::State& state, F&& einmal, V vorher = [] {}) {
    std::vector<double> dauer;
    dauer.reserve(1 << 16);
    std::size_t k = 0;
    for (auto _ : state) {
        state.PauseTiming();
        vorher();
        state.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        einmal(k++);
        const auto t1 = std::chrono::steady_clock::now();
        if (dauer.size() < dauer.capacity()) dauer.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
    }
    if (dauer.empty()) return;
    std::sort(dauer.begin(), dauer.end());
    auto quantil = [&](double q) { return dauer[static_cast<std::size_t>(q * static_cast<double>(dauer.size() - 1))]; };
    state.counters["p50_us"] = quantil(0.50);
    state.counters["p99_us"] = quantil(0.99);
}

// Leaving the call field of a new QSO: prefill, duplicate chain, prefix lookup and points.
void BM_CallFeldVerlassen(benchmark::State& state) {
    Daten& d = daten();
    TContLogAlle alle;
    TdbContest& log = *d.log;
    const TBerechnePunkteFunc punkte = PunkteMethode([] { return 'j'; }, &alle);
    std::int64_t gefunden = 0;
    laufe(state, [&](std::size_t k) {
        TContLog q = qso(kQSOs + static_cast<int>(k % 1000));
        q.CALL = d.calls[k % d.calls.size()];
        q.LOC = "";
        q.DXCC = "";
        log.setRec(q);
        std::string loc;
        alle.TrageDOKEin(d.rec, *d.kopf, log, loc, "");
        const TDuplikatErgebnis e =
            alle.CheckDuplikatKette(q.CALL.view(), q.Bandcode, q.Mode.view(), q.Datum, q.Zeit, d.rec, log, 'j');
        gefunden += alle.GetWerteStd(log, *d.kopf, d.rec, punkte) ? 1 : 0;
        benchmark::DoNotOptimize(e);
    });
    if (gefunden == 0) state.SkipWithError("no entity found");
}
BENCHMARK(BM_CallFeldVerlassen)->Unit(benchmark::kMicrosecond);

// Opening the log: range(0) 0 with clean markers, 1 with markers the opening cleans (a
// fresh copy of them each time, made outside the timing).
void BM_LogOeffnen(benchmark::State& state) {
    Daten& d = daten();
    const bool werte = state.range(0) == 1;
    auto conn = SQLiteDriverListe().Connection(eTreiberTabUserContest);
    const std::string quelle = ContestTabellenName(enumContest::eContestQSO, kQuelle);
    const std::string kopie = ContestTabellenName(enumContest::eContestQSO, kKopie);
    TContLogAlle alle;
    std::unique_ptr<TdbContest> log;
    laufe(
        state,
        [&](std::size_t) {
            if (!alle.OeffneDateien(log, werte ? kKopie : kLog)) state.SkipWithError("empty log");
        },
        [&] {
            if (log && !alle.SchliesseDateien(log, *d.kopf, *d.kopfZus)) state.SkipWithError("not closed");
            if (werte) conn->exec("DELETE FROM " + kopie + "; INSERT INTO " + kopie + " SELECT * FROM " + quelle + ";");
        });
    if (log && !alle.SchliesseDateien(log, *d.kopf, *d.kopfZus)) state.SkipWithError("not closed");
}
BENCHMARK(BM_LogOeffnen)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
