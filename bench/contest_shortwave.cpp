// Points of the national short-wave contests: one benchmark iteration scores one QSO
// of a 20,000-QSO log, so the reported time is the time per QSO. The FUNK.TAG rule of a
// station abroad looks every call up in a 30,000-entry prefix table the caller keeps open.
#include "contest_scoring.h"

#include <benchmark/benchmark.h>

namespace {

void punkte(benchmark::State& state, char typ, const char* call, const char* dok, std::uint8_t art) {
    static const std::vector<TContLog> log = zvbench::log20000();
    const zvbench::OffeneTabellen tabellen;
    zvbench::Kopf kopf;
    kopf.k.Call = call;
    kopf.k.DOK = dok;
    kopf.k.Teilnahmeart = art;
    zvbench::QSOs qsos;
    TContestRec rec;
    TContestFkt::BaueContestRec(rec, kopf.k, typ, TEigeneStation{}, 0);
    std::size_t i = 0;
    for (auto _ : state) {
        qsos.aktuell = log[i];
        benchmark::DoNotOptimize(BerechnePunkte(typ, rec, kopf, qsos, nullptr, nullptr, nullptr));
        if (++i == log.size()) i = 0;
    }
    state.SetItemsProcessed(state.iterations());
}

BENCHMARK_CAPTURE(punkte, W_German, 'W', "DL1ABC", "F19", 6);
BENCHMARK_CAPTURE(punkte, W_Abroad, 'W', "OE1XYZ", "", 6);
BENCHMARK_CAPTURE(punkte, u, 'u', "DL1ABC", "F19", 1);
BENCHMARK_CAPTURE(punkte, t, 't', "DL1ABC", "F19", 1);
BENCHMARK_CAPTURE(punkte, X, 'X', "DL1ABC", "F19", 1);
BENCHMARK_CAPTURE(punkte, FunkTag_German, kTypC8, "DL1ABC", "F19", 3);
BENCHMARK_CAPTURE(punkte, FunkTag_AbroadWithLookup, kTypC8, "OE1XYZ", "", 3);
BENCHMARK_CAPTURE(punkte, StayHome, '.', "DL1ABC", "", 8);

} // namespace

BENCHMARK_MAIN();
