// Call book on a 200,000-entry call-data table: adding all entries in one bulk phase (as
// the call-data update fills an empty table), and finding an entry by its call (as every
// QSO save and name lookup does, and as the update does inside its bulk phase), for
// calls present and absent.
#include "bench_support.h"
#include "reference/callbook.h"
#include "store/connections.h"
#include "store/setups.h"

#include <cstdlib>
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>
#include <unistd.h>
#include <unordered_set>
#include <vector>

namespace {

constexpr int kEintraege = 200000;

const std::vector<std::string>& calls() {
    static const std::vector<std::string> c = zvbench::RealistischeCalls(kEintraege);
    return c;
}

// The data folder of one benchmark run; the table manager opens its tables there.
struct Ordner : zvbench::BenchOrdner {
    explicit Ordner(const std::string& name) : BenchOrdner(name) {
        ToSetupDirs d = Setups().getDirs();
        d.DirDaten = alsEinstellung();
        Setups().setDirs(d);
    }
};

// Adds entries 0 .. kEintraege-1 of calls() with the fields a call-data list carries.
void fuelle(TdbCall& c) {
    const auto& liste = calls();
    (void)c.StartCache(true);
    for (int i = 0; i < kEintraege; ++i) {
        c.Clear();
        c.SetCall(liste[static_cast<std::size_t>(i)]);
        c.SetName(i % 2 ? "Hans-Peter" : "Anna");
        c.SetQTH("Musterstadt");
        c.SetLoc("JO62QM");
        if (i % 3 == 0) c.SetDOK("B" + std::to_string(i % 50));
        if (i % 7 == 0) c.SetDIG(std::to_string(i % 9000));
        c.Add(eDBAddFastChecked);
    }
    if (!c.EndCache(true)) std::abort();
}

void BM_AddsInOneBulkPhase(benchmark::State& state) {
    calls();
    for (auto _ : state) {
        state.PauseTiming();
        {
            Ordner o("callbook-add");
            TdbCall c(eCallHG, eTreiberSQLite, eDBFlushNein);
            state.ResumeTiming();
            fuelle(c);
            state.PauseTiming();
            if (c.UsedRecs() != kEintraege) state.SkipWithError(("entries missing: " + std::to_string(c.UsedRecs())).c_str());
        }
        if (!state.error_occurred()) state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kEintraege);
}
BENCHMARK(BM_AddsInOneBulkPhase)->Unit(benchmark::kMillisecond)->Iterations(3);

// One table filled once for the finding benchmarks.
TdbCall& gefuellt() {
    static Ordner* o = new Ordner("callbook-find");
    static TdbCall* c = [] {
        auto* c = new TdbCall(eCallHG, eTreiberSQLite, eDBFlushNein);
        fuelle(*c);
        return c;
    }();
    (void)o;
    return *c;
}

void BM_FindeCall(benchmark::State& state) {
    TdbCall& c = gefuellt();
    const auto& liste = calls();
    std::size_t i = 0;
    for (auto _ : state) {
        i = (i + 7919) % kEintraege;
        if (!c.FindeCall(liste[i])) state.SkipWithError("not found");
        benchmark::DoNotOptimize(c.Name());
    }
}
BENCHMARK(BM_FindeCall)->Unit(benchmark::kMicrosecond);

// The same inside a bulk phase (one transaction), as the call-data update looks calls
// up: the file lock is taken once for the phase, not once per statement.
void BM_FindeCallInBulkPhase(benchmark::State& state) {
    TdbCall& c = gefuellt();
    const auto& liste = calls();
    std::size_t i = 0;
    (void)c.StartCache(true);
    for (auto _ : state) {
        i = (i + 7919) % kEintraege;
        if (!c.FindeCall(liste[i])) state.SkipWithError("not found");
        benchmark::DoNotOptimize(c.Name());
    }
    if (!c.EndCache(true)) std::abort();
}
BENCHMARK(BM_FindeCallInBulkPhase)->Unit(benchmark::kMicrosecond);

void BM_FindeCallAbsent(benchmark::State& state) {
    TdbCall& c = gefuellt();
    const auto& liste = calls();
    const std::size_t rest = liste.size() - kEintraege;
    std::size_t i = 0;
    for (auto _ : state) {
        i = (i + 1) % rest;
        if (c.FindeCall(liste[kEintraege + i])) state.SkipWithError("found");
    }
}
BENCHMARK(BM_FindeCallAbsent)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
