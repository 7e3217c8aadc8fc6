// The online update's heavy steps: the prefix import (30,000 main and 2,000 special
// lines checked, both tables replaced and committed), the call-data merge (100,000
// lines, half of them known, into a 200,000-entry table) and the checked unpacking of a
// 20 MB member, with the growth of the process's peak memory.
#include "app/update/update_fkt.h"
#include "bench_support.h"
#include "platform/ziparchive.h"
#include "reference/prefixcsv.h"
#include "reference/callbook.h"
#include "store/setups.h"
#include "test_zip_maker.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <sys/resource.h>

namespace {

// Times the prefix import, the line check alone, the call-data merge and the unpacking of a zip,
// all on generated data. Each benchmark makes its Ordner before anything else, because the files
// are written and read by bare names that resolve against the current directory. Inputs are made
// outside the timed part. In the merge this needs the clock stopped, since every iteration starts
// from a newly built table.
struct Ordner : zvbench::BenchOrdner {
    explicit Ordner(const std::string& name) : BenchOrdner(name, true) {}
};

// Binary mode writes the "\r\n" exactly as given; a file of the same name is replaced.
void schreibe(const std::string& datei, const std::vector<std::string>& zeilen) {
    std::ofstream f(datei, std::ios::binary);
    for (const auto& z : zeilen) f << z << "\r\n";
}

void BM_PrefixImport(benchmark::State& state) {
    Ordner ordner("update-prefix");
    std::vector<std::string> haupt, spezial;
    for (int i = 0; i < 30000; ++i)
        haupt.push_back("P" + std::to_string(i) + ";DX" + std::to_string(i % 340) +
                        ";;14;28;EU;Some Country Name;QSL;JO50;12;34;140000;180000;;7,25;;51.5;;" +
                        std::to_string(i % 500) + ";;;-1;Remark;;;;H;");
    for (int i = 0; i < 2000; ++i)
        spezial.push_back("S" + std::to_string(i) + "AA;DX" + std::to_string(i % 340) + ";14;28;EU;Special;JO50;;;Rem;");
    schreibe("vo6prefix.csv", haupt);
    schreibe("vo6prefixs.csv", spezial);
    // The same files are imported each time, so from the second iteration on the import meets
    // tables that are already filled.
    for (auto _ : state) benchmark::DoNotOptimize(UpdateFkt().ImportierePrefixDatei(""));
}
BENCHMARK(BM_PrefixImport)->Unit(benchmark::kMillisecond)->Iterations(3);

// The reading and checking alone, without the tables.
void BM_PrefixCheck(benchmark::State& state) {
    Ordner ordner("update-prefix-check");
    std::vector<std::string> haupt;
    for (int i = 0; i < 30000; ++i)
        haupt.push_back("P" + std::to_string(i) + ";DX" + std::to_string(i % 340) +
                        ";;14;28;EU;Some Country Name;QSL;JO50;12;34;140000;180000;;7,25;;51.5;;" +
                        std::to_string(i % 500) + ";;;-1;Remark;;;;H;");
    schreibe("vo6prefix.csv", haupt);
    for (auto _ : state) {
        std::vector<std::string> zeilen;
        // Reading the file is part of the measured time, as is the check of each line.
        LeseTextZeilen("vo6prefix.csv", zeilen);
        int gut = 0;
        for (const auto& z : zeilen) {
            PrefixZeilenFehler f;
            gut += PrefixZeilePruefen(z, false, f);
        }
        benchmark::DoNotOptimize(gut);
    }
}
BENCHMARK(BM_PrefixCheck)->Unit(benchmark::kMillisecond);

void BM_CallMerge(benchmark::State& state) {
    Ordner ordner("update-call");
    const auto& calls = zvbench::RealistischeCalls(200000);
    for (auto _ : state) {
        state.PauseTiming();
        // The connections of the iteration before must be closed before their files are deleted.
        SQLiteDriverListe().SchliesseConnections(false);
        for (const auto& e : std::filesystem::directory_iterator(ordner.pfad())) std::filesystem::remove_all(e.path());
        {
            // The block ends db before the import starts, so the table is filled and let go by
            // then.
            TdbCall db(eCallHG, eTreiberSQLite, eDBFlushNein);
            (void)db.StartCache(true);
            for (int i = 0; i < 200000; ++i) {
                db.Clear();
                db.SetCall(calls[static_cast<size_t>(i)]);
                db.SetName("Anna");
                db.Add(eDBAddFastChecked);
            }
            (void)db.EndCache(true);
        }
        // 100,000 lines: 50,000 known calls and 50,000 new ones.
        std::vector<std::string> zeilen;
        for (int i = 0; i < 50000; ++i) {
            // i * 4 takes every fourth call up to 199,996, so the known calls are spread over the
            // whole table. Their lines leave the second field empty, where the new calls bring a
            // name.
            zeilen.push_back(calls[static_cast<size_t>(i * 4)] + ";;f12;;;;;;;;;;;;Kassel;2023-10-30");
            zeilen.push_back(calls[static_cast<size_t>(200000 + i % 20000)] + std::to_string(i % 10) +
                             ";Hans;;;;;;;;;;;;;Bonn;2023-09-01");
        }
        schreibe("vo6callupd.csv", zeilen);
        std::string datum;
        state.ResumeTiming();
        benchmark::DoNotOptimize(UpdateFkt().ImportiereCallDatei("", nullptr, datum, 100000, nullptr));
    }
}
// The count is fixed because each further iteration would add 200,000 rows again, untimed but
// waited for.
BENCHMARK(BM_CallMerge)->Unit(benchmark::kMillisecond)->Iterations(1);

// The peak in kilobytes, as Linux reports it. It never falls, so a difference of two calls shows
// only growth beyond the highest use so far.
long peakKb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

void BM_UnpackChecked(benchmark::State& state) {
    Ordner ordner("update-zip");
    std::string daten;
    daten.reserve(20 * 1000 * 1000);
    // Stops at the first line that reaches 20,000,000 bytes, so the text is longer by less than
    // one line.
    for (int i = 0; daten.size() < 20 * 1000 * 1000; ++i)
        daten += "DL" + std::to_string(i) + ";Some line of a list;" + std::to_string(i * 7) + "\r\n";
    zvtest::makeZip("a.zip", {{"vo6prefix.csv", daten}});
    daten.clear();
    // clear() alone keeps the room; this asks for it to be given back before the unpacking.
    daten.shrink_to_fit();
    std::filesystem::create_directories("ziel");
    // The peak already contains the making of the text and the zip, so the counter shows only what
    // the unpacking takes beyond that.
    const long vorher = peakKb();
    for (auto _ : state)
        benchmark::DoNotOptimize(zv::zip::extractChecked("a.zip", "ziel", {{"vo6prefix.csv", "vo6prefix.csv", true}}));
    state.counters["peak_growth_MB"] = static_cast<double>(peakKb() - vorher) / 1024.0;
}
BENCHMARK(BM_UnpackChecked)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
