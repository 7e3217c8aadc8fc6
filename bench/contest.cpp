// Contest road on a 20,000-QSO log: the adds of one bulk phase, a single durable add
// outside a bulk phase, every search and lookup of the contest tables, and the rules
// record of every kind and category.
#include "bench_support.h"
#include "contest/catalogue.h"
#include "contest/contestfkt.h"
#include "contest/contesttable.h"
#include "store/connections.h"

#include <cstdlib>
#include <benchmark/benchmark.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kQSOs = 20000;
constexpr char kBaender[] = {'A', 'B', 'C', 'D', 'E', 'F'};
constexpr std::int32_t kTag = 150000;

// Builds a call from three mixed digits of i: i % 9 gives the figure, i / 9 the first letter and i
// / 234 (9 * 26) the second. Calls repeat only after 9 * 26 * 26 = 6084 values, so the 5000
// indexes used by qso() give 5000 different calls; 4999 gives DL5XJV.
std::string callVon(int i) { return "DL" + std::to_string(1 + i % 9) + "X" + std::string(1, char('A' + (i / 9) % 26)) + std::string(1, char('A' + (i / 234) % 26)); }

// Derives every field from i alone, so laufe() can rebuild a stored QSO as a search value without
// reading the log. Changing a formula here changes both sides together.
TContLog qso(int i) {
    TContLog q{};
    // 7 and 5000 share no factor, so 20,000 QSOs use each call exactly four times, at i, i + 5000,
    // i + 10000 and i + 15000. The first and last of these also agree in band and mode.
    q.CALL = callVon(i * 7 % 5000);
    q.Bandcode = kBaender[i % 6];
    q.Mode = i % 3 == 0 ? "SSB" : "CW";
    q.Datum = kTag + i / 10000;
    q.Zeit = (i * 3) % 86400;
    q.LOC = "JO" + std::to_string(10 + i % 80) + "AA";
    // Country and prefix follow i, not CALL: i = 4 has the call DL2XDA but OK and OK1.
    q.DXCC = i % 4 == 0 ? "OK" : "DL";
    q.Prefix = i % 4 == 0 ? "OK1" : "DL" + std::to_string(1 + i % 9);
    q.DOK1 = std::string(1, char('A' + i % 26)) + std::to_string(10 + i % 90);
    q.District = char('A' + i % 26);
    q.WAZ_USStaat = "14";
    // Six neighbouring QSOs cover the six bands and share one number, so numbers run without gaps
    // on each band: i = 0 and i = 6 are numbers 1 and 2 on band A.
    q.wagBandNr = i / 6 + 1;
    q.wagBandNrIntern = i / 6 + 1;
    q.wagNummer = i + 1;
    // Fits 16 bits up to i = 131069; the next value would wrap to 0.
    q.modenr = static_cast<std::uint16_t>(i / 2 + 1);
    q.RSTs = "599";
    q.RSTr = "599";
    return q;
}

// The benchmark's data folder, the current folder while it runs; the contest table
// opener is made first so that it outlives the folder's clean-up at exit.
struct Ordner : zvbench::BenchOrdner {
    Ordner() : BenchOrdner("contest", true, [] { DatContest(); }) { }
};

Ordner& ordner() {
    static Ordner o;
    return o;
}

// Stores qso(0) to qso(kQSOs - 1) in one bulk phase. A failed add ends the loop early but the
// phase is still closed; BM_BulkAdd20000 detects a short log by its record count. If closing
// fails, the process ends, as no later figure would mean anything.
void fuelle(TdbContest& log) {
    (void)log.StartCache(true);
    for (int i = 0; i < kQSOs; ++i) {
        log.setRec(qso(i));
        if (!log.Add()) break;
    }
    if (!log.EndCache(true)) std::abort();
}

// The 20,000-QSO log 1, made once.
TdbContest& grossesLog() {
    static std::unique_ptr<TdbContest> log = [] {
        // The folder must exist before the table opens. Its static object is also complete before
        // this one, so at exit the log is destroyed first and the folder afterwards.
        ordner();
        auto l = std::make_unique<TdbContest>(enumContest::eContestQSO, 1, eTreiberSQLite);
        fuelle(*l);
        return l;
    }();
    return *log;
}

void BM_BulkAdd20000(benchmark::State& state) {
    ordner();
    // Starts at 100 to stay clear of log 1 from grossesLog(); three iterations use 100, 101 and
    // 102.
    static int nr = 100; // a new log each run (repetitions included)
    for (auto _ : state) {
        state.PauseTiming();
        auto log = std::make_unique<TdbContest>(enumContest::eContestQSO, nr++, eTreiberSQLite);
        state.ResumeTiming();
        fuelle(*log);
        state.PauseTiming();
        const bool vollstaendig = log->UsedRecs() == kQSOs;
        // Closes the table while the clock is stopped; left to the end of the loop body, its
        // destruction would be timed.
        log.reset();
        if (!vollstaendig) {
            state.SkipWithError("log incomplete");
            // Leaves before ResumeTiming, which must not be called once the state carries an
            // error.
            break;
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BulkAdd20000)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_DurableAdd(benchmark::State& state) {
    TdbContest& log = grossesLog();
    // The first index the bulk fill did not use. The adds stay in the shared log, and this
    // benchmark is registered before the searches, so in a full run they search a log of more than
    // 20,000 QSOs.
    int i = kQSOs;
    for (auto _ : state) {
        log.setRec(qso(i++));
        if (!log.Add()) state.SkipWithError("add failed");
    }
}
BENCHMARK(BM_DurableAdd)->Unit(benchmark::kMicrosecond);

// One search of the contest tables with values that exist in the log (a new value each
// time, taken round a list of existing QSOs).
void laufe(benchmark::State& state, const std::function<bool(TdbContest&, const TContLog&)>& suche) {
    TdbContest& log = grossesLog();
    std::vector<TContLog> proben;
    // The largest index is 996 * 17 = 16932, so the probes are 997 different QSOs from the bulk
    // fill. They are built before the loop to keep that cost out of the timing.
    for (int i = 0; i < 997; ++i) proben.push_back(qso(i * 17 % kQSOs));
    std::size_t k = 0;
    std::int64_t gefunden = 0;
    for (auto _ : state) {
        gefunden += suche(log, proben[k]) ? 1 : 0;
        k = (k + 1) % proben.size();
    }
    // Only a run without a single hit is an error; single misses are tolerated.
    if (gefunden == 0) state.SkipWithError("nothing found");
}

void registriereSuchen() {
    struct Suche {
        const char* name;
        std::function<bool(TdbContest&, const TContLog&)> op;
    };
    const auto CG = eDBSearchCheckedGleich;
    // Each lambda brings a search with its own parameters to the one signature laufe() can call.
    const std::vector<Suche> suchen = {
        {"FindeCall", [](TdbContest& t, const TContLog& q) { return t.FindeCall(q.CALL.str()); }},
        {"FindeBCNr", [](TdbContest& t, const TContLog& q) { return t.FindeBCNr(q.Bandcode, q.wagBandNrIntern); }},
        {"FindeBCCallMode",
         [](TdbContest& t, const TContLog& q) { return t.FindeBCCallMode(q.Bandcode, q.CALL.str(), q.Mode.str()); }},
        {"FindeDOK", [](TdbContest& t, const TContLog& q) { return t.FindeDOK(q.DOK1.str()); }},
        {"SearchCall", [CG](TdbContest& t, const TContLog& q) { return t.SearchCall(q.CALL.str(), eDBLimit1, CG); }},
        {"SearchBCCall",
         [CG](TdbContest& t, const TContLog& q) { return t.SearchBCCall(q.Bandcode, q.CALL.str(), eDBLimit1, CG); }},
        {"SearchCallTag",
         [](TdbContest& t, const TContLog& q) { return t.SearchCallTag(q.CALL.str(), q.Datum, q.Bandcode); }},
        {"SearchBCSDOK", [CG](TdbContest& t, const TContLog& q) { return t.SearchBCSDOK(q.Bandcode, "", eDBLimit1, CG); }},
        {"SearchBCNr", [CG](TdbContest& t, const TContLog& q) { return t.SearchBCNr(q.Bandcode, eDBLimit1, CG); }},
        {"SearchBCNr_ESC",
         [](TdbContest& t, const TContLog& q) { return t.SearchBCNr_ESC(q.Bandcode, 0, eDBLimit1, eDBSearchGleich); }},
        {"SearchBCINr_ESC",
         [](TdbContest& t, const TContLog& q) { return t.SearchBCINr_ESC(q.Bandcode, 0, eDBLimit1, eDBSearchGleich); }},
        {"SearchModeNr_ESC",
         [](TdbContest& t, const TContLog& q) { return t.SearchModeNr_ESC(q.Mode.str(), 0, eDBLimit1, eDBSearchGleich); }},
        {"SearchBCDistrict",
         [CG](TdbContest& t, const TContLog& q) { return t.SearchBCDistrict(q.Bandcode, q.District, eDBLimit1, CG); }},
        {"SearchBCDXCC",
         [CG](TdbContest& t, const TContLog& q) { return t.SearchBCDXCC(q.Bandcode, q.DXCC.str(), eDBLimit1, CG); }},
        {"SearchDXCC", [CG](TdbContest& t, const TContLog& q) { return t.SearchDXCC(q.DXCC.str(), eDBLimit1, CG); }},
        {"SearchBCWAZ_USStaat",
         [CG](TdbContest& t, const TContLog& q) {
             // Every QSO carries "14", so only the band narrows this search, to about 3,333 of the
             // 20,000 bulk records.
             return t.SearchBCWAZ_USStaat(q.Bandcode, q.WAZ_USStaat.str(), eDBLimit1, CG);
         }},
        {"SearchWAZ_USStaat",
         [CG](TdbContest& t, const TContLog& q) { return t.SearchWAZ_USStaat(q.WAZ_USStaat.str(), eDBLimit1, CG); }},
        {"SearchBCCall2", [CG](TdbContest& t, const TContLog& q) { return t.SearchBCCall2(q.Bandcode, "", eDBLimit1, CG); }},
        {"SearchCall2", [](TdbContest& t, const TContLog&) { return t.SearchCall2("", eDBLimit1, eDBSearchGleich); }},
        {"SearchBCPrefix",
         [CG](TdbContest& t, const TContLog& q) {
             // OK1 needs i % 4 == 0, hence an even i, so it occurs only on bands A, C and E.
             return t.SearchBCPrefix(q.Bandcode, q.Prefix.str(), eDBLimit1, CG, false);
         }},
        {"SearchPrefix",
         [CG](TdbContest& t, const TContLog& q) { return t.SearchPrefix(q.Prefix.str(), eDBLimit1, CG, false); }},
        {"SearchBCLoc",
         [CG](TdbContest& t, const TContLog& q) { return t.SearchBCLoc(q.Bandcode, q.LOC.str(), eDBLimit1, CG); }},
        {"SearchLoc", [CG](TdbContest& t, const TContLog& q) { return t.SearchLoc(q.LOC.str(), eDBLimit1, CG); }},
        {"SearchDOK", [CG](TdbContest& t, const TContLog& q) { return t.SearchDOK(q.DOK1.str(), eDBLimit1, CG); }},
        {"SearchBCDOK",
         [CG](TdbContest& t, const TContLog& q) { return t.SearchBCDOK(q.Bandcode, q.DOK1.str(), eDBLimit1, CG); }},
        {"SearchBCDOK_OneLetter",
         [CG](TdbContest& t, const TContLog& q) {
             // Passes just the letter, such as C from C12, to the same method as the entry above.
             return t.SearchBCDOK(q.Bandcode, q.DOK1.str().substr(0, 1), eDBLimit1, CG);
         }},
    };
    // The benchmarks run after this function has returned, so each takes its own copy of op; a
    // reference into the list would dangle.
    for (const Suche& s : suchen)
        benchmark::RegisterBenchmark((std::string("BM_Search/") + s.name).c_str(),
                                     [op = s.op](benchmark::State& st) { laufe(st, op); })
            ->Unit(benchmark::kMicrosecond);
}

// One iteration is a full pass over all kinds with categories 0 to 20, so the reported time is for
// the whole set, not for one record.
void BM_InitContestRecAllKindsAndCategories(benchmark::State& state) {
    ordner();
    TdbContest kopf(enumContest::eContestKopf, 0, eTreiberSQLite);
    TContestRec rec;
    for (auto _ : state) {
        for (char typ : kContestArten)
            for (int kategorie = 0; kategorie <= 20; ++kategorie) {
                TContestKopf k{};
                k.typ = typ;
                k.Teilnahmeart = static_cast<std::uint8_t>(kategorie);
                // Only sets the table object's current record, from which InitContestRec works;
                // nothing is added to the table.
                kopf.setRec(k);
                TContestFkt::InitContestRec(rec, kopf, typ, false);
                benchmark::DoNotOptimize(rec);
            }
    }
    // The 21 must follow the bounds of the category loop.
    state.counters["records"] = static_cast<double>(kContestArten.size() * 21);
}
BENCHMARK(BM_InitContestRecAllKindsAndCategories)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // Initialize has already removed the options it knows, so whatever is left is a mistyped one
    // and ends the program before any table is made.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    // Must come before the run, since the searches are not registered statically like the others.
    registriereSuchen();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
