// Member lists of the exchange prefill on a 50,000-line list file: loading a list slot
// (as the first prefill of a log window does), loading it together with its first lookup
// (which builds the call index), and finding a call in the loaded list (as every prefill
// and every stored QSO does), for calls present, portable and absent.
#include "bench_support.h"
#include "contest/contlogalle.h"
#include "store/setups.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <unistd.h>
#include <unordered_set>
#include <vector>

namespace {

constexpr int kZeilen = 50000;

const std::vector<std::string>& calls() {
    static const std::vector<std::string> c = zvbench::RealistischeCalls(kZeilen);
    return c;
}

// The contest folder of the run with "qcwa.csv": call, name and member number a line.
struct Ordner : zvbench::BenchOrdner {
    Ordner() : BenchOrdner("prefill") {
        std::ofstream f(pfad() / "qcwa.csv", std::ios::binary);
        for (int i = 0; i < kZeilen; ++i)
            f << calls()[static_cast<std::size_t>(i)] << ";Name " << i << ";" << 10000 + i << "\r\n";
        Setups().Dirs.DirContest = alsEinstellung();
    }
};

Ordner& ordner() {
    static Ordner o;
    return o;
}

void BM_LadeMitgliederliste(benchmark::State& state) {
    ordner();
    for (auto _ : state) {
        TContLogAlle regeln;
        benchmark::DoNotOptimize(regeln.LadeMitgliederliste("qcwa.csv", 1));
    }
}
BENCHMARK(BM_LadeMitgliederliste)->Unit(benchmark::kMillisecond);

void BM_LadeMitErsterSuche(benchmark::State& state) {
    ordner();
    for (auto _ : state) {
        TContLogAlle regeln;
        benchmark::DoNotOptimize(regeln.FindeInMitgliederliste("qcwa.csv", "DL1ABC", 1));
    }
}
BENCHMARK(BM_LadeMitErsterSuche)->Unit(benchmark::kMillisecond);

// range(0): 0 listed calls, 1 listed calls with a portable part, 2 calls not listed.
void BM_FindeInMitgliederliste(benchmark::State& state) {
    ordner();
    TContLogAlle regeln;
    regeln.FindeInMitgliederliste("qcwa.csv", "DL1ABC", 1);
    std::vector<std::string> gesucht;
    std::mt19937 zufall(17);
    for (int i = 0; i < 1024; ++i) {
        const std::size_t n = state.range(0) == 2 ? kZeilen + zufall() % (calls().size() - kZeilen) : zufall() % kZeilen;
        gesucht.push_back(calls()[n] + (state.range(0) == 1 ? "/P" : ""));
    }
    std::size_t i = 0;
    for (auto _ : state) {
        const int zeile = regeln.FindeInMitgliederliste("qcwa.csv", gesucht[i++ & 1023], 1);
        if ((zeile >= 0) != (state.range(0) != 2)) state.SkipWithError("wrong answer");
        benchmark::DoNotOptimize(zeile);
    }
}
BENCHMARK(BM_FindeInMitgliederliste)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
