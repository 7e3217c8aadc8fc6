// The ISAM engine's speed: record adds and random reads on 100,000 records of 300 bytes,
// page cache hits and misses, a flush of 160 dirty pages with its syncs, open and close
// of a block with three keys, and what the conflict check of network mode adds to a read.
#include "bench_support.h"
#include "isam/isamengine.h"
#include "isam/isampages.h"

#include <benchmark/benchmark.h>

#include <numeric>
#include <random>
#include <vector>

namespace {

constexpr std::int32_t kRecLen = 300;
constexpr int kRecords = 100000;

void startEngine(int lockMode) {
    if (IsamEngineStarted()) IsamExitEngine();
    IsamInitEngine(lockMode, 160);
}

std::string blockName(const zvbench::BenchOrdner& dir, const char* base) {
    return (dir.pfad() / base).string();
}

std::vector<std::uint8_t> aRecord(int i) {
    std::vector<std::uint8_t> r(kRecLen, static_cast<std::uint8_t>('A' + i % 26));
    r[0] = r[1] = r[2] = r[3] = 0;
    return r;
}

void BM_AddRec100k(benchmark::State& state) {
    zvbench::BenchOrdner dir("isam-add");
    startEngine(0);
    const std::string name = blockName(dir, "ADD");
    const auto rec = aRecord(1);
    for (auto _ : state) {
        state.PauseTiming();
        IsamCreateFileBlock(name, kRecLen, 0, {});
        IsamFileBlock* fb = nullptr;
        IsamOpenFileBlock(fb, name, false, false, false, false, false);
        state.ResumeTiming();
        std::int32_t n = 0;
        for (int i = 0; i < kRecords; ++i) IsamAddRec(fb, n, rec.data());
        state.PauseTiming();
        if (n != kRecords) state.SkipWithError("add failed");
        IsamCloseFileBlock(fb);
        state.ResumeTiming();
    }
    IsamExitEngine();
}
BENCHMARK(BM_AddRec100k)->Unit(benchmark::kMillisecond);

// One block of 100,000 records, read at random; lock mode and open mode by argument:
// 0 single user, 1 network mode read-only (conflict check), 2 network mode shared
// (conflict check and the temporary read lock of every read).
void BM_GetRec100kRandom(benchmark::State& state) {
    zvbench::BenchOrdner dir("isam-get");
    const int variant = static_cast<int>(state.range(0));
    startEngine(0);
    const std::string name = blockName(dir, "GET");
    IsamCreateFileBlock(name, kRecLen, 0, {});
    IsamFileBlock* fb = nullptr;
    IsamOpenFileBlock(fb, name, false, false, false, false, false);
    std::int32_t n = 0;
    for (int i = 0; i < kRecords; ++i) IsamAddRec(fb, n, aRecord(i).data());
    IsamCloseFileBlock(fb);
    startEngine(variant == 0 ? 0 : 2);
    IsamOpenFileBlock(fb, name, variant == 1, false, false, variant == 2, false);
    if (!fb) {
        state.SkipWithError("open failed");
        return;
    }
    std::vector<std::int32_t> order(kRecords);
    std::iota(order.begin(), order.end(), 1);
    std::shuffle(order.begin(), order.end(), std::mt19937(42));
    std::vector<std::uint8_t> buf(kRecLen);
    for (auto _ : state) {
        for (std::int32_t r : order) IsamGetRec(fb, r, buf.data());
        benchmark::DoNotOptimize(buf.data());
    }
    if (!IsamStatusOk) state.SkipWithError("read failed");
    IsamCloseFileBlock(fb);
    IsamExitEngine();
}
BENCHMARK(BM_GetRec100kRandom)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// A block with one key of length 20 (pages of 1,804 bytes) and `pages` pages on disk.
IsamFileBlock* pageBlock(const zvbench::BenchOrdner& dir, int pages) {
    const std::string name = blockName(dir, "PAGES");
    IsamCreateFileBlock(name, 40, 1, {{20, false}});
    IsamFileBlock* fb = nullptr;
    IsamOpenFileBlock(fb, name, false, false, false, false, false);
    for (int i = 0; i < pages; ++i) {
        std::int32_t nr = 0;
        IsamPageBuffer* p = IsamNewPage(*fb, 1, nr);
        p->SetCount(62);
        for (int k = 1; k <= 62; ++k) p->SetItem(k, k, 0, reinterpret_cast<const std::uint8_t*>("ABCDEFGHIJKLMNOPQRST"), 20);
        IsamMarkPageDirty(*p);
    }
    IsamWriteChanges(*fb, false);
    return fb;
}

void BM_PageHit(benchmark::State& state) {
    zvbench::BenchOrdner dir("isam-hit");
    startEngine(0);
    IsamFileBlock* fb = pageBlock(dir, 160);
    std::mt19937 rnd(7);
    std::vector<std::int32_t> picks(4096);
    for (auto& p : picks) p = 1 + static_cast<std::int32_t>(rnd() % 160);
    std::size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(IsamGetPage(*fb, picks[i++ & 4095], 1));
    IsamCloseFileBlock(fb);
    IsamExitEngine();
}
BENCHMARK(BM_PageHit);

void BM_PageMiss1804(benchmark::State& state) {
    zvbench::BenchOrdner dir("isam-miss");
    startEngine(0);
    IsamFileBlock* fb = pageBlock(dir, 400);
    std::int32_t next = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(IsamGetPage(*fb, next, 1));
        next = next == 400 ? 1 : next + 1;
    }
    if (!IsamStatusOk) state.SkipWithError("read failed");
    IsamCloseFileBlock(fb);
    IsamExitEngine();
}
BENCHMARK(BM_PageMiss1804);

void BM_Flush160DirtyPages(benchmark::State& state) {
    zvbench::BenchOrdner dir("isam-flush");
    startEngine(0);
    IsamFileBlock* fb = pageBlock(dir, 160);
    for (auto _ : state) {
        state.PauseTiming();
        for (std::int32_t p = 1; p <= 160; ++p) IsamMarkPageDirty(*IsamGetPage(*fb, p, 1));
        IsamMarkModified(*fb);
        state.ResumeTiming();
        IsamFlushFileBlock(fb);
    }
    if (!IsamStatusOk) state.SkipWithError("flush failed");
    IsamCloseFileBlock(fb);
    IsamExitEngine();
}
BENCHMARK(BM_Flush160DirtyPages)->Unit(benchmark::kMillisecond);

void BM_OpenClose3Keys(benchmark::State& state) {
    zvbench::BenchOrdner dir("isam-open");
    startEngine(0);
    const std::string name = blockName(dir, "OPEN");
    IsamCreateFileBlock(name, 120, 3, {{10, false}, {20, true}, {30, false}});
    for (auto _ : state) {
        IsamFileBlock* fb = nullptr;
        IsamOpenFileBlock(fb, name, false, false, false, false, false);
        IsamCloseFileBlock(fb);
    }
    if (!IsamStatusOk) state.SkipWithError("open failed");
    IsamExitEngine();
}
BENCHMARK(BM_OpenClose3Keys)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
