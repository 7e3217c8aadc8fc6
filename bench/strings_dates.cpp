// Strings, dates and the text table: the costs that every window and every log line pay.
#include "base/dates.h"
#include "base/strings.h"
#include "base/texttable.h"

#include <benchmark/benchmark.h>
#include <string>
#include <vector>

namespace {

// 1,000,000 lookups on a table of 7,000 pairs (the program's table has about that many).
void BM_TextUebersetzen_1M(benchmark::State& state) {
    std::vector<std::string> entries;
    std::vector<std::string> keys;
    for (int i = 0; i < 7000; ++i) {
        std::string de = "Deutscher Text Nummer " + std::to_string(i * 7919 % 100000);
        entries.push_back(de + "---;---English text " + std::to_string(i));
        keys.push_back(i % 10 == 0 ? de + " ohne Eintrag" : de);
    }
    zv::texttable::setEntriesForTest(entries);
    for (auto _ : state) {
        size_t n = 0;
        for (int i = 0; i < 1000000; ++i) n += TextUebersetzen(keys[i % keys.size()]).size();
        benchmark::DoNotOptimize(n);
    }
    zv::texttable::setEntriesForTest({});
}
BENCHMARK(BM_TextUebersetzen_1M)->Unit(benchmark::kMillisecond);

// Building the table at start: 6,973 pairs in no particular order and the three fixed
// entries, sorted and made ready for the lookup.
void BM_BuildTable7000(benchmark::State& state) {
    std::vector<std::string> entries;
    for (int i = 0; i < 6973; ++i)
        entries.push_back("Deutscher Text Nummer " + std::to_string(i * 7919 % 100000) + "---;---English text " +
                          std::to_string(i));
    for (auto _ : state) {
        std::vector<std::string> copy = entries;
        zv::texttable::setEntriesForTest(std::move(copy));
    }
    zv::texttable::setEntriesForTest({});
}
BENCHMARK(BM_BuildTable7000)->Unit(benchmark::kMillisecond);

// The program's own table read from its compiled-in resource, as at start.
void BM_BuildBuiltInTable(benchmark::State& state) {
    for (auto _ : state) {
        zv::texttable::setEntriesForTest({});
        benchmark::DoNotOptimize(zv::texttable::entries().size());
    }
}
BENCHMARK(BM_BuildBuiltInTable)->Unit(benchmark::kMillisecond);

// Every day number from 1 January 1600 to 31 December 3999 formatted and read back.
void BM_AllDaysFormatAndParse(benchmark::State& state) {
    for (auto _ : state) {
        long sum = 0;
        for (int d = 0; d <= 876581; ++d) {
            auto text = ToDates::DateToDateString(d, "dd.mm.yyyy");
            sum += ToDates::DateStringToDate(text, "dd.mm.yyyy");
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_AllDaysFormatAndParse)->Unit(benchmark::kMillisecond);

// 1,000,000 reads of one field of a 28-field ";" line (the prefix file's format).
void BM_FindeWertCSV_1M(benchmark::State& state) {
    std::string line;
    for (int i = 1; i <= 28; ++i) line += "Feld " + std::to_string(i) + (i < 28 ? ";" : "");
    for (auto _ : state) {
        size_t n = 0;
        for (int i = 0; i < 1000000; ++i) n += ToStrings::FindeWertCSV(1 + i % 28, line, true).size();
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(BM_FindeWertCSV_1M)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
