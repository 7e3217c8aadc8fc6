// A mapper writing and reading the columns of a 30-column row by name, as the table
// families do for every record.
#include "store/columns.h"

#include <benchmark/benchmark.h>
#include <string>
#include <vector>

namespace {

std::vector<std::string> namen() {
    std::vector<std::string> n;
    for (int i = 1; i <= 30; ++i) n.push_back("Spalte" + std::to_string(i));
    return n;
}

void BM_MapperWritesAndReadsARow(benchmark::State& state) {
    const std::vector<std::string> n = namen();
    TSqliteFelder f;
    for (const auto& s : n) f.add(s, "VARCHAR", "");
    const std::string wert = "DL1ABC";
    for (auto _ : state) {
        for (const auto& s : n) f.SetWert(s, wert);
        for (const auto& s : n) benchmark::DoNotOptimize(f.getWert(s));
    }
}
BENCHMARK(BM_MapperWritesAndReadsARow)->Unit(benchmark::kNanosecond);

} // namespace

BENCHMARK_MAIN();
