// Points of the international DX contests: one benchmark iteration scores one QSO of a
// 20,000-QSO log, so the reported time is the time per QSO. The WPX rule looks every
// call on the own continent up in a 30,000-entry prefix table the caller keeps open.
#include "contest_scoring.h"

#include <benchmark/benchmark.h>

namespace {

void punkte(benchmark::State& state, char typ, const char* kontinent, const char* land) {
    static const std::vector<TContLog> log = zvbench::log20000();
    const zvbench::OffeneTabellen tabellen;
    zvbench::Kopf kopf;
    kopf.k.Call = "DL1ABC";
    kopf.k.DOK = "28";
    kopf.k.ODXLoc = kontinent;
    kopf.k.ANT = land;
    kopf.k.Teilnahmeart = 1;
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

BENCHMARK_CAPTURE(punkte, Helvetia, 'z', "EU", "DL");
BENCHMARK_CAPTURE(punkte, IARU, kTypC7, "EU", "DL");
BENCHMARK_CAPTURE(punkte, WWDX, kTypC2, "EU", "DL");
BENCHMARK_CAPTURE(punkte, WPX_EuropeWithLookups, kTypC5, "EU", "DL");
BENCHMARK_CAPTURE(punkte, WAEDC, kTypC3, "EU", "DL");
BENCHMARK_CAPTURE(punkte, EUDX, kTypC4, "EU", "DL");

} // namespace

BENCHMARK_MAIN();
