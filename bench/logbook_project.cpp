// The project object: the SQL name of a field on the default field list, the lookups a
// column mapper makes for one QSO row (the field code of every sort column), the test
// for a column of its own, and making an object, finding a project and freeing it on a
// table of 500 projects.
#include "bench_support.h"
#include "logbook/project.h"
#include "store/setups.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kProjekte = 500;

std::unique_ptr<TdbProject> neuesProjekt(const std::string& name) {
    auto p = std::make_unique<TdbProject>(eProjectProject, 0, eDBFlushNein, eTreiberSQLite);
    p->Clear();
    p->neuProject()->Name = name;
    TLLogbuch* ll = p->getLLP();
    ll->DateiTyp = 9;
    ll->Logbuchprogramm = "VEZARAZIZUDI6";
    for (int i = 1; i <= 60; ++i) p->getLBFeldP(i, false);
    return p;
}

struct Projekttabelle {
    zvbench::BenchOrdner ordner{"logbook-project", true, [] { ErzeugeSetups(); }};
    std::unique_ptr<TdbProject> projekt;
    Projekttabelle() {
        for (int i = 1; i <= kProjekte; ++i) {
            auto p = neuesProjekt("Logbuch " + std::to_string(i));
            if (!p->Add(eDBAddStd)) std::abort();
            if (i == kProjekte / 2) projekt = std::move(p);
        }
    }
};

Projekttabelle& tabelle() {
    static Projekttabelle* t = new Projekttabelle;
    return *t;
}

void BM_GlobCNr2FeldnameSQL(benchmark::State& state) {
    TdbProject& p = *tabelle().projekt;
    const int codes[] = {1, 2, 3, 6, 7, 16, 18, 44, 60, 69};
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(p.GlobCNr2Feldname(codes[i], true, FeldOpt(eProjectFeldSQL), false, true));
        i = (i + 1) % std::size(codes);
    }
}
BENCHMARK(BM_GlobCNr2FeldnameSQL)->Unit(benchmark::kNanosecond);

// One row of a column mapper: the code of each sort column.
void BM_SortColumnsOfOneRow(benchmark::State& state) {
    TdbProject& p = *tabelle().projekt;
    std::vector<std::string> sortliste;
    p.getSortItems(sortliste, true, FeldOpt(eProjectFeldSQL));
    const int n = static_cast<int>(sortliste.size());
    for (auto _ : state)
        for (int i = 0; i < n; ++i)
            benchmark::DoNotOptimize(p.SortlistIndex2GlobCNr_(i, FeldOpt(eProjectFeldSQL), false, true));
    state.counters["columns"] = n;
}
BENCHMARK(BM_SortColumnsOfOneRow)->Unit(benchmark::kMicrosecond);

void BM_IstSQLFeld(benchmark::State& state) {
    TdbProject& p = *tabelle().projekt;
    int code = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(p.IstSQLFeld(code));
        code = code % 100 + 1;
    }
}
BENCHMARK(BM_IstSQLFeld)->Unit(benchmark::kNanosecond);

void BM_CreateFindeNrFree(benchmark::State& state) {
    tabelle();
    std::int32_t nr = 1;
    for (auto _ : state) {
        TdbProject p(eProjectProject, 0, eDBFlushNein, eTreiberSQLite);
        if (!p.FindeNr(nr)) state.SkipWithError("not found");
        nr = nr % kProjekte + 1;
    }
}
BENCHMARK(BM_CreateFindeNrFree)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
