// A project's logbook of 20,000 QSOs with the default field list: making a QSO object on
// the open logbook, the call search as the log window runs it, finding a QSO by call,
// date and time, walking all QSOs, adding all of them in one bulk phase, writing every
// QSO again, and the count that saves the project.
#include "bench_support.h"
#include "logbook/project.h"
#include "logbook/qso.h"
#include "store/setups.h"

#include <benchmark/benchmark.h>
#include <cstdlib>

#include <memory>
#include <string>
#include <vector>

namespace {

// Also the length of calls() and the count the walks check against. The step 7919 in the searches
// must share no factor with it.
constexpr int kQSOs = 20000;

// Made once and kept, so entry i stays the call of QSO i for filling as well as for searching.
const std::vector<std::string>& calls() {
    static const std::vector<std::string> c = zvbench::RealistischeCalls(kQSOs);
    return c;
}

// The day runs from 10 to 27, so it has two digits and exists in every month; only the month needs
// a leading zero. i = 35 gives 27.12.2023, i = 8 gives 18.09.2023.
std::string datum(int i) { return std::to_string(10 + i % 18) + "." + std::string(i % 12 < 9 ? "0" : "") + std::to_string(1 + i % 12) + ".2023"; }
// The hour changes with every QSO and the minute after 24 of them: i = 50 gives 02:02:00. The
// times repeat after 1440 QSOs.
std::string zeit(int i) {
    auto zwei = [](int n) { return std::string(n < 10 ? "0" : "") + std::to_string(n); };
    return zwei(i % 24) + ":" + zwei((i / 24) % 60) + ":00";
}

void fuelle(TdbQSO& q) {
    const auto& c = calls();
    (void)q.StartCache(true);
    for (int i = 0; i < kQSOs; ++i) {
        // Starts each QSO empty, so nothing of the one before is carried over.
        q.Clear();
        q.LbSet(2, c[static_cast<std::size_t>(i)]);
        q.LbSet(1, datum(i));
        q.LbSet(44, zeit(i));
        // Every third QSO, beginning with the first, is CW; the frequency alternates on its own,
        // so both modes occur on both frequencies.
        q.LbSet(16, i % 3 ? "SSB" : "CW");
        q.LbSet(18, i % 2 ? "14,200" : "7,030");
        q.LbSet(19, "Hans");
        q.LbSet(3, "DL");
        q.Add(eDBAddStd, false);
    }
    // If the phase cannot be closed, the program stops, as timings on an incomplete table would
    // mean nothing.
    if (!q.EndCache(true)) std::abort();
}

// The order of the members matters: the folder must exist before the project is opened in it, and
// the QSO object holds a plain pointer to the project, so it is made after it.
struct Logbuch {
    zvbench::BenchOrdner ordner{"logbook-tables", true, [] { ErzeugeSetups(); }};
    std::unique_ptr<TdbProject> projekt;
    std::unique_ptr<TdbQSO> qso;
    Logbuch() {
        projekt = std::make_unique<TdbProject>(eProjectProject, 0, eDBFlushNein, eTreiberSQLite);
        projekt->Clear();
        projekt->neuProject()->Name = "Bench";
        TLLogbuch* ll = projekt->getLLP();
        ll->DateiTyp = 9;
        ll->Logbuchprogramm = "VEZARAZIZUDI6";
        for (int i = 1; i <= 60; ++i) projekt->getLBFeldP(i, false);
        projekt->Add(eDBAddStd);
        Projecte().setAktProject(projekt->autore());
        qso = std::make_unique<TdbQSO>(projekt.get(), eLbLog, eDBFlushNein, "", eTreiberSQLite, false);
        fuelle(*qso);
    }
};

// All benchmarks share this one logbook. The first caller builds and fills it, and as each asks
// for it ahead of its loop, the filling is not measured.
Logbuch& logbuch() {
    static Logbuch* l = new Logbuch;
    return *l;
}

void BM_CreateAndFreeQSOObject(benchmark::State& state) {
    Logbuch& l = logbuch();
    for (auto _ : state) {
        TdbQSO q(l.projekt.get(), eLbLog, eDBFlushNein, "", eTreiberSQLite, false);
        benchmark::DoNotOptimize(q.getDB());
    }
}
BENCHMARK(BM_CreateAndFreeQSOObject)->Unit(benchmark::kMicrosecond);

void BM_SearchCallAndRead(benchmark::State& state) {
    Logbuch& l = logbuch();
    const auto& c = calls();
    std::size_t i = 0;
    for (auto _ : state) {
        // Jumps through the table instead of reading neighbours: 0, 7919, 15838, 3757 and so on.
        // 7919 is prime and does not divide 20000, so every QSO comes up once before any repeats.
        i = (i + 7919) % kQSOs;
        if (!l.qso->SearchCall_(c[i], eDBLimit1, eDBSearchGleich)) state.SkipWithError("not found");
        benchmark::DoNotOptimize(l.qso->LbGet(2));
        benchmark::DoNotOptimize(l.qso->LbGet(1));
        // Field 17 is not among the seven that fuelle() sets.
        benchmark::DoNotOptimize(l.qso->LbGet(17));
    }
}
BENCHMARK(BM_SearchCallAndRead)->Unit(benchmark::kMicrosecond);

void BM_FindeCallDatumUTC(benchmark::State& state) {
    Logbuch& l = logbuch();
    const auto& c = calls();
    std::size_t i = 0;
    for (auto _ : state) {
        i = (i + 7919) % kQSOs;
        const int n = static_cast<int>(i);
        // Builds date and time from the same formulas as fuelle(), so the QSO must be found;
        // changing them in one place only would break the search. The time is cut to hours and
        // minutes, 02:02:00 to 02:02.
        if (!l.qso->FindeCallDatumUTC(c[i], datum(n), zeit(n).substr(0, 5))) state.SkipWithError("not found");
    }
}
BENCHMARK(BM_FindeCallDatumUTC)->Unit(benchmark::kMicrosecond);

void BM_WalkAllReadingFiveFields(benchmark::State& state) {
    Logbuch& l = logbuch();
    for (auto _ : state) {
        int n = 0;
        for (bool ok = l.qso->Erste(eKAll, eDBLimitAll); ok; ok = l.qso->Naechste(true, true)) {
            for (std::uint8_t c : {2, 1, 44, 16, 18}) benchmark::DoNotOptimize(l.qso->LbGet(c));
            ++n;
        }
        // A walk that ends early would look fast, so the count is checked and a wrong one reported
        // as an error.
        if (n != kQSOs) state.SkipWithError(("walked " + std::to_string(n)).c_str());
    }
}
BENCHMARK(BM_WalkAllReadingFiveFields)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same walk inside one read phase (one transaction), as a bulk reader would run it.
void BM_WalkAllReadingFiveFieldsInOnePhase(benchmark::State& state) {
    Logbuch& l = logbuch();
    for (auto _ : state) {
        int n = 0;
        (void)l.qso->StartCache(true);
        for (bool ok = l.qso->Erste(eKAll, eDBLimitAll); ok; ok = l.qso->Naechste(true, true)) {
            for (std::uint8_t c : {2, 1, 44, 16, 18}) benchmark::DoNotOptimize(l.qso->LbGet(c));
            ++n;
        }
        (void)l.qso->EndCache(false);
        if (n != kQSOs) state.SkipWithError(("walked " + std::to_string(n)).c_str());
    }
}
BENCHMARK(BM_WalkAllReadingFiveFieldsInOnePhase)->Unit(benchmark::kMillisecond)->Iterations(3);

// The walk alone, for comparison with the walk that reads fields.
void BM_WalkAll(benchmark::State& state) {
    Logbuch& l = logbuch();
    for (auto _ : state) {
        int n = 0;
        for (bool ok = l.qso->Erste(eKAll, eDBLimitAll); ok; ok = l.qso->Naechste(true, true)) ++n;
        if (n != kQSOs) state.SkipWithError(("walked " + std::to_string(n)).c_str());
    }
}
BENCHMARK(BM_WalkAll)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_AddsInOneBulkPhase(benchmark::State& state) {
    Logbuch& l = logbuch();
    for (auto _ : state) {
        state.PauseTiming();
        // Without emptying, each round would add another 20,000 QSOs. The refill leaves the same
        // rows behind, so the counts of later benchmarks still hold.
        l.qso->LeereTabelle(false);
        state.ResumeTiming();
        fuelle(*l.qso);
    }
}
BENCHMARK(BM_AddsInOneBulkPhase)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_PostNeueFelder(benchmark::State& state) {
    Logbuch& l = logbuch();
    for (auto _ : state) benchmark::DoNotOptimize(l.qso->PostNeueFelder());
}
BENCHMARK(BM_PostNeueFelder)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_ZaehleSavesTheProject(benchmark::State& state) {
    Logbuch& l = logbuch();
    // The project was opened with eDBFlushNein. The new setting stays on the shared object, but no
    // benchmark is registered after this one.
    l.projekt->setFlush(eDBFlushJa);
    for (auto _ : state)
        if (l.qso->Zaehle({}, "") != kQSOs) state.SkipWithError("count");
}
BENCHMARK(BM_ZaehleSavesTheProject)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
