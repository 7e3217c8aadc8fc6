// Recount and multiplier passes on a 20,000-QSO log: the recount of the whole log when no
// QSO's points change and when every QSO's points change, and one multiplier count pass
// per band for the kinds that jump from value to value.
#include "bench_support.h"
#include "contest/contesttable.h"
#include "contest/contlogalle.h"
#include "store/connections.h"

#include <cstdlib>
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

constexpr int kQSOs = 20000;
constexpr char kBaender[] = {'a', 'b', 'c', 'd', 'e', 'f'};

TContLog qso(int i) {
    TContLog q{};
    q.CALL = "DL" + std::to_string(1 + i % 9) + "X" + std::string(1, char('A' + (i / 9) % 26)) +
             std::string(1, char('A' + (i / 234) % 26));
    q.Bandcode = kBaender[i % 6];
    q.Mode = i % 3 == 0 ? "SSB" : "CW";
    q.Datum = 150000 + i / 10000;
    q.Zeit = (i * 3) % 86400;
    q.LOC = "JO" + std::to_string(10 + i % 80) + "AA";
    q.DXCC = "X" + std::to_string(i % 300);
    q.Prefix = "P" + std::to_string(i % 700);
    q.DOK1 = std::string(1, char('A' + i % 26)) + std::to_string(10 + i % 90);
    q.wagBandNr = q.wagBandNrIntern = i / 6 + 1;
    q.wagNummer = i + 1;
    q.Pkt = 1;
    return q;
}

// The benchmark's data folder, the current folder while it runs; the contest table
// opener is made first so that it outlives the folder's clean-up at exit.
struct Ordner : zvbench::BenchOrdner {
    Ordner() : BenchOrdner("recount", true, [] { DatContest(); }) { }
};

Ordner& ordner() {
    static Ordner o;
    return o;
}

TdbContest& grossesLog() {
    static std::unique_ptr<TdbContest> log = [] {
        ordner();
        auto l = std::make_unique<TdbContest>(enumContest::eContestQSO, 1, eTreiberSQLite);
        (void)l->StartCache(true);
        for (int i = 0; i < kQSOs; ++i) {
            l->setRec(qso(i));
            l->Add();
        }
        if (!l->EndCache(true)) std::abort();
        return l;
    }();
    return *log;
}

TdbContest& kopf() {
    static TdbContest k(enumContest::eContestKopf, 0, eTreiberSQLite);
    return k;
}

void neuBerechnen(benchmark::State& state, const TBerechnePunkteFunc& f) {
    TdbContest& log = grossesLog();
    TContestRec regeln{};
    TContLogAlle alle;
    for (auto _ : state) {
        char band = 0;
        TArrLongint255 punkte{}, qsos{};
        std::int32_t wagqso = 0, wagqsoband = 0;
        if (!alle._prim_Zaehle_und_Punkte_alle(band, regeln, 'A', punkte, qsos, wagqso, wagqsoband, log, kopf(), f))
            state.SkipWithError("recount failed");
        if (wagqso != kQSOs + 1) state.SkipWithError("not every QSO counted");
    }
}

// The points every QSO holds already: nothing is written.
void BM_RecountUnchanged(benchmark::State& state) {
    neuBerechnen(state, [](const TContestRec&, TContestKopfZugriff&, TContestQSOZugriff& q, TdbPrefix*, TdbPrefix*,
                           TdbPrefix*) { return static_cast<std::int32_t>(q.getRecQSO().Pkt); });
}
BENCHMARK(BM_RecountUnchanged)->Unit(benchmark::kMillisecond)->Iterations(3);

// Every QSO's points change (alternately 2 and 1): every QSO is written.
void BM_RecountAllChanged(benchmark::State& state) {
    neuBerechnen(state, [](const TContestRec&, TContestKopfZugriff&, TContestQSOZugriff& q, TdbPrefix*, TdbPrefix*,
                           TdbPrefix*) { return static_cast<std::int32_t>(q.getRecQSO().Pkt == 1 ? 2 : 1); });
}
BENCHMARK(BM_RecountAllChanged)->Unit(benchmark::kMillisecond)->Iterations(3);

// One count pass of multiplier kind art on one band (about 3,300 QSOs).
void BM_MultiPassPerBand(benchmark::State& state) {
    const auto art = static_cast<std::uint8_t>(state.range(0));
    TdbContest& log = grossesLog();
    TContestRec regeln{};
    regeln.MultiSet = Menge({art, 3});
    regeln.MultiProAbweichendMulti4 = 4;
    TContLogAlle alle;
    auto multies = std::make_unique<TMultiesArray>();
    std::int32_t n = 0;
    for (auto _ : state) {
        std::uint16_t q = 0;
        std::int16_t m1 = 0, m2 = 0, m3 = 0;
        n = alle._prim_Zaehle_Multi_auf_Band(art, 'a', q, m1, m2, m3, false, true, regeln, *multies, "", "", kopf(),
                                             log, nullptr);
    }
    state.counters["multis"] = n;
}
BENCHMARK(BM_MultiPassPerBand)->Arg(2)->Arg(1)->Arg(4)->Arg(5)->Arg(10)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
