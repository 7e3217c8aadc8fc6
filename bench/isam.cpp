// The ISAM engine's speed: record adds and random reads on 100,000 records of 300 bytes,
// page cache hits and misses, a flush of 160 dirty pages with its syncs, open and close
// of a block with three keys, and what the conflict check of network mode adds to a read.
// The public driver: an add with five keys and an automatic number, a find by key, the
// key-1 walk and the migration of an old table of 100,000 records into SQLite.
// The table driver above it: the operation frame, a record read through it, and the pool
// of open file blocks when more tables are used than it keeps open.
#include "bench_support.h"
#include "base/strings.h"
#include "isam/isamtable.h"
#include "store/datbase.h"
#include "contest/contesttable.h"
#include "contest/contestfamily.h"
#include "isam/isamdriverlow.h"
#include "isam/isamengine.h"
#include "isam/isamkeys.h"
#include "isam/isampages.h"
#include "isam/isamrebuild.h"
#include "isam/isamshare.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <atomic>
#include <cstdlib>
#include <memory>
#include <numeric>
#include <random>
#include <vector>

// Every memory request of the program is counted, so a walk can show it needs none per
// record.
namespace {
std::atomic<long> g_allocations{0};
}
void* operator new(std::size_t n) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n == 0 ? 1 : n)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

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

// ---- key indexes: 100,000 records of 300 bytes with one key of length 20 ----

const std::vector<std::string>& calls() {
    static const std::vector<std::string> c = [] {
        auto v = zvbench::RealistischeCalls(kRecords);
        v.resize(kRecords);
        return v;
    }();
    return c;
}

// The record carries its call (length byte at 4, then the characters) for the rebuild.
std::vector<std::uint8_t> keyedRecord(const std::string& call) {
    std::vector<std::uint8_t> r(kRecLen, ' ');
    r[0] = r[1] = r[2] = r[3] = 0;
    r[4] = static_cast<std::uint8_t>(call.size());
    std::copy(call.begin(), call.end(), r.begin() + 5);
    return r;
}

// The calls in random order or ascending with their records, made once so that the
// adds are timed without making their data.
struct KeyedData {
    std::vector<std::string> order;
    std::vector<std::uint8_t> records;
};
const KeyedData& keyedData(bool ascending) {
    static KeyedData data[2];
    KeyedData& d = data[ascending ? 1 : 0];
    if (d.order.empty()) {
        d.order = calls();
        if (ascending) std::sort(d.order.begin(), d.order.end());
        for (const std::string& c : d.order) {
            const auto r = keyedRecord(c);
            d.records.insert(d.records.end(), r.begin(), r.end());
        }
    }
    return d;
}

// Adds every call with its record, in random order or ascending.
void fillKeyed(IsamFileBlock* fb, bool ascending) {
    const KeyedData& d = keyedData(ascending);
    std::int32_t n = 0;
    for (std::size_t i = 0; i < d.order.size(); ++i) {
        IsamAddRec(fb, n, d.records.data() + i * kRecLen);
        IsamAddKey(fb, 1, n, d.order[i]);
    }
}

void BM_AddKeyed100k(benchmark::State& state) {
    zvbench::BenchOrdner dir("isam-addkey");
    startEngine(0);
    const std::string name = blockName(dir, "KEYS");
    keyedData(state.range(0) == 1);
    for (auto _ : state) {
        state.PauseTiming();
        IsamCreateFileBlock(name, kRecLen, 1, {{20, false}});
        IsamFileBlock* fb = nullptr;
        IsamOpenFileBlock(fb, name, false, false, false, false, false);
        state.ResumeTiming();
        fillKeyed(fb, state.range(0) == 1);
        state.PauseTiming();
        if (!IsamStatusOk || IsamUsedKeys(fb, 1) != kRecords) state.SkipWithError("add failed");
        IsamCloseFileBlock(fb);
        state.ResumeTiming();
    }
    IsamExitEngine();
}
// 0 random order, 1 ascending.
BENCHMARK(BM_AddKeyed100k)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

std::string keyedBlock(const zvbench::BenchOrdner& dir) {
    const std::string name = blockName(dir, "WALK");
    startEngine(0);
    IsamCreateFileBlock(name, kRecLen, 1, {{20, false}});
    IsamFileBlock* fb = nullptr;
    IsamOpenFileBlock(fb, name, false, false, false, false, false);
    fillKeyed(fb, false);
    IsamCloseFileBlock(fb);
    return name;
}

// 0 keys and records, 1 keys alone, 2 shared block under the read lock, 3 shared block
// with a temporary read lock per operation.
void BM_WalkByKey100k(benchmark::State& state) {
    zvbench::BenchOrdner dir("isam-walk");
    const int variant = static_cast<int>(state.range(0));
    const std::string name = keyedBlock(dir);
    const bool shared = variant >= 2;
    startEngine(shared ? 2 : 0);
    IsamFileBlock* fb = nullptr;
    IsamOpenFileBlock(fb, name, false, false, false, shared, false);
    if (!fb) return state.SkipWithError("open failed");
    if (variant == 2) IsamReadLockFileBlock(fb);
    std::vector<std::uint8_t> buf(kRecLen);
    std::string key;
    key.reserve(64);
    std::int32_t ref = 0;
    long allocations = 0;
    for (auto _ : state) {
        int n = 0;
        const long before = g_allocations.load();
        IsamClearKey(fb, 1);
        for (IsamNextKey(fb, 1, ref, key); IsamStatusOk; IsamNextKey(fb, 1, ref, key)) {
            if (variant != 1) IsamGetRec(fb, ref, buf.data());
            ++n;
        }
        allocations = std::max(allocations, g_allocations.load() - before);
        if (n != kRecords) state.SkipWithError("walk incomplete");
    }
    // A walk asks for no memory per record.
    state.counters["allocations"] = static_cast<double>(allocations);
    if (allocations >= 100) state.SkipWithError("the walk allocates per record");
    if (variant == 2) IsamUnLockFileBlock(fb);
    IsamCloseFileBlock(fb);
    IsamExitEngine();
}
BENCHMARK(BM_WalkByKey100k)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);

// Random finds; 0 single user, 1 shared block with temporary read locks.
void BM_FindKeyRandom(benchmark::State& state) {
    zvbench::BenchOrdner dir("isam-find");
    const bool shared = state.range(0) == 1;
    const std::string name = keyedBlock(dir);
    startEngine(shared ? 2 : 0);
    IsamFileBlock* fb = nullptr;
    IsamOpenFileBlock(fb, name, false, false, false, shared, false);
    if (!fb) return state.SkipWithError("open failed");
    std::vector<std::string> order = calls();
    std::shuffle(order.begin(), order.end(), std::mt19937(3));
    std::size_t i = 0;
    std::int32_t ref = 0;
    for (auto _ : state) {
        IsamFindKey(fb, 1, ref, order[i++ % order.size()]);
        benchmark::DoNotOptimize(ref);
    }
    if (!IsamStatusOk) state.SkipWithError("find failed");
    state.SetItemsProcessed(state.iterations());
    IsamCloseFileBlock(fb);
    IsamExitEngine();
}
BENCHMARK(BM_FindKeyRandom)->Arg(0)->Arg(1);

// Rebuild of 100,000 records with keys of 20, 10 and 4 bytes.
void BM_Rebuild100k3Keys(benchmark::State& state) {
    zvbench::BenchOrdner dir("isam-rebuild");
    const std::string name = keyedBlock(dir);
    startEngine(0);
    const std::vector<IsamKeyDef> keys{{20, false}, {10, true}, {4, true}};
    const IsamBuildKey build = [](const void* rec, int k) {
        const auto* r = static_cast<const std::uint8_t*>(rec);
        std::string call(reinterpret_cast<const char*>(r + 5), r[4]);
        if (k == 2) call.resize(std::min<std::size_t>(call.size(), 10));
        if (k == 3) call.resize(std::min<std::size_t>(call.size(), 4));
        return call;
    };
    for (auto _ : state) {
        IsamRebuildFixed(name, kRecLen, 3, keys, build);
        if (!IsamStatusOk) state.SkipWithError("rebuild failed");
    }
    IsamExitEngine();
}
BENCHMARK(BM_Rebuild100k3Keys)->Unit(benchmark::kMillisecond)->Iterations(2);

// ---- the table driver ----

// A driver over `name` with one key of 20 characters (the call of keyedRecord).
class BenchDriver : public IFDriverLow {};

IFDKeyStr benchKey(const void* rec, int) {
    const auto* r = static_cast<const std::uint8_t*>(rec);
    return std::string(reinterpret_cast<const char*>(r + 5), r[4]);
}

std::unique_ptr<BenchDriver> benchDriver(const std::string& driverName, const std::string& file, bool net) {
    auto d = std::make_unique<BenchDriver>();
    if (!d->Init(driverName, file, false, net, false, false, kRecLen, 1, nullptr, kRecLen, benchKey, 32)) return nullptr;
    d->Key(1).Initialized = true;
    d->Key(1).KeyLen = 20;
    return d;
}

void startShell(int lockMode) {
    if (IsamEngineStarted()) IsamExitEngine();
    IFDDebug().InitErrorEnv();
    IFDShellStartCore(static_cast<std::uint8_t>(lockMode), 160, 7);
}

void stopShell(std::vector<std::unique_ptr<BenchDriver>>& drivers) {
    for (auto& d : drivers)
        if (d) d->Destroy();
    drivers.clear();
    std::string first;
    IFDShellStopCore(first);
}

// The frame around an empty primitive; 0 a check-only code, 1 a code that needs the file
// block open (found in the pool).
void BM_DriverFrameEmpty(benchmark::State& state) {
    zvbench::BenchOrdner dir("isam-frame");
    startShell(2);
    std::vector<std::unique_ptr<BenchDriver>> drivers;
    drivers.push_back(benchDriver("FRAME", blockName(dir, "FRAME"), true));
    BenchDriver& d = *drivers.back();
    IFDDebug().InitErrorEnv();
    d.biCreateFileBlock();
    const std::int32_t code = state.range(0) == 0 ? 0x1030 : 0x2086;
    for (auto _ : state) d.RunOperation(code, false, [] {});
    if (IFDMaxErrorClass != 0) state.SkipWithError("frame failed");
    stopShell(drivers);
}
BENCHMARK(BM_DriverFrameEmpty)->Arg(0)->Arg(1)->Unit(benchmark::kNanosecond);

// biGetRec through the frame at random over 100,000 records of 300 bytes in lock mode 2;
// 0 a driver of its own, 1 a shared driver (the engine's temporary read lock each read).
void BM_DriverGetRec100k(benchmark::State& state) {
    zvbench::BenchOrdner dir("isam-drvget");
    const bool shared = state.range(0) == 1;
    const std::string name = keyedBlock(dir);
    startShell(2);
    std::vector<std::unique_ptr<BenchDriver>> drivers;
    drivers.push_back(benchDriver("GET", name, shared));
    BenchDriver& d = *drivers.back();
    std::vector<std::int32_t> order(kRecords);
    std::iota(order.begin(), order.end(), 1);
    std::shuffle(order.begin(), order.end(), std::mt19937(42));
    std::size_t i = 0;
    for (auto _ : state) {
        const std::int32_t nr = order[i++ % order.size()];
        d.RunOperation(0x4008, false, [&] {
            if (d.hbiGetRec(nr) != 0) d.PushErrorSelfM1IE00(1);
        });
    }
    if (IFDMaxErrorClass != 0) state.SkipWithError("read failed");
    stopShell(drivers);
}
BENCHMARK(BM_DriverGetRec100k)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// 20 shared tables with a key read round-robin through 7 slots: two blocks of three
// handles fit, so every read closes one block and opens another.
void BM_DriverPoolRoundRobin(benchmark::State& state) {
    zvbench::BenchOrdner dir("isam-pool");
    startShell(2);
    std::vector<std::unique_ptr<BenchDriver>> drivers;
    const auto rec = keyedRecord("DL1ABC");
    for (int t = 0; t < 20; ++t) {
        const std::string name = "P" + std::to_string(t);
        drivers.push_back(benchDriver(name, blockName(dir, name.c_str()), true));
        BenchDriver& d = *drivers.back();
        IFDDebug().InitErrorEnv();
        d.biCreateFileBlock();
        d.RunOperation(0x400E, false, [&] {
            d.biLockFileBlock();
            std::copy(rec.begin(), rec.end(), d.WorkBuffer);
            d.biAddRec();
            d.hbiAddKey(1);
            d.biUnLockFileBlock();
        });
    }
    std::size_t i = 0;
    for (auto _ : state) {
        BenchDriver& d = *drivers[i++ % drivers.size()];
        d.RunOperation(0x4008, false, [&] {
            if (d.hbiGetRec(1) != 0) d.PushErrorSelfM1IE00(1);
        });
    }
    if (IFDMaxErrorClass != 0) state.SkipWithError("read failed");
    stopShell(drivers);
}
BENCHMARK(BM_DriverPoolRoundRobin)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(2000)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace


// ---- the public driver and the migration of old tables ----

namespace {

// Old records of 300 bytes with five keys: the automatic number at 4 (key 1), a text at 8
// (key 2), a text at 28 with the number (key 3), a byte at 40 (key 4), a number at 44
// (key 5).
std::int32_t intAt(const void* r, int at) {
    std::int32_t v = 0;
    std::memcpy(&v, static_cast<const std::uint8_t*>(r) + at, 4);
    return v;
}
IFDKeyStr fuenfKeys(const void* r, int k) {
    const char* p = static_cast<const char*>(r);
    switch (k) {
    case 1: return IFDLongToKey(intAt(r, 4));
    case 2: return std::string(p + 8, 20);
    case 3: return std::string(p + 28, 10) + IFDLongToKey(intAt(r, 4));
    case 4: return std::string(1, p[40]);
    default: return IFDLongToKey(intAt(r, 44));
    }
}
const ToKeys& fuenfIsamKeys() {
    static const ToKeys k = [] {
        ToKeys t;
        t.add(5, false, "");
        t.add(20, true, "");
        t.add(15, false, "");
        t.add(1, true, "");
        t.add(5, true, "");
        return t;
    }();
    return k;
}
void fuelle(std::uint8_t* r, int i, std::mt19937& g) {
    std::memset(r, 0, kRecLen);
    for (int k = 8; k < 38; ++k) r[k] = static_cast<std::uint8_t>('A' + g() % 26);
    r[40] = static_cast<std::uint8_t>('0' + i % 10);
    const std::int32_t n = static_cast<std::int32_t>(g() % 1000000);
    std::memcpy(r + 44, &n, 4);
    for (int k = 48; k < kRecLen; ++k) r[k] = static_cast<std::uint8_t>(i + k);
}

// The engine's shell, started as the program starts it.
void startShell() {
    static IFDShellIsam shell;
    if (IFDShellInstanz() == &shell && IFDIsInitialized()) return;
    if (IsamEngineStarted()) IsamExitEngine();
    IFDSetShell(&shell);
    DBFkt().Initialisiere_Datenbanken();
}

// A table driver over BIG in the folder, with the five keys and the automatic number.
struct AlteTabelle {
    std::uint8_t rec[kRecLen] = {};
    std::unique_ptr<IFDTableDriver> d = std::make_unique<IFDTableDriver>();
    explicit AlteTabelle(const std::string& datei) {
        IFDOeffnen w;
        w.DriverName = "BIG";
        w.FileName = datei;
        w.DatSLen = w.BufferSize = kRecLen;
        w.NrOfKeys = 5;
        w.WorkBuffer = rec;
        w.KeyBuild = fuenfKeys;
        w.Retries = 0;
        d->InitEMS(nullptr, w);
        for (int k = 1; k <= 5; ++k) {
            const TRecKey key = fuenfIsamKeys().get(static_cast<std::uint8_t>(k));
            d->IFDDefineKey(static_cast<std::uint16_t>(k), key.len, key.dup);
        }
        d->IFDSetAutoKey(1, *reinterpret_cast<std::int32_t*>(rec + 4));
    }
};

// 100,000 old records written once per run into `ordner`.
const std::filesystem::path& alteVorlage() {
    static zvbench::BenchOrdner vorlage("isam-old");
    static bool fertig = false;
    if (!fertig) {
        startShell();
        AlteTabelle t((vorlage.pfad() / "BIG").string());
        t.d->IFDCreateFile();
        std::mt19937 g(7);
        for (int i = 0; i < kRecords; ++i) {
            fuelle(t.rec, i, g);
            t.d->IFDAddRec();
        }
        fertig = true;
    }
    return vorlage.pfad();
}

// Arg 0: the standard kind, 1: the auto-key kind, 2: the standard kind of a table left
// unclean, migrated through a rebuild of its copy.
void BM_MigrateOldTable100k(benchmark::State& state) {
    const auto& vorlage = alteVorlage();
    const enumDBKonvertTyp konv = state.range(0) == 1 ? eTreiberKonvertAutokey : eTreiberKonvertStd;
    const bool unsauber = state.range(0) == 2;
    const std::vector<std::string> spalten = {"autore:longint:KEY", "Rec:BLOB:"};
    ToKeys sqlKeys;
    sqlKeys.add(5, false, "autore AUTOKEY");
    const FelderZuordnenProc mapper = [](void* buf, TSqliteFelder& f, bool inBuffer, TSqLiteDriver*) {
        if (inBuffer) {
            const std::int32_t v = std::atoi(f.getWert("autore").c_str());
            std::memcpy(static_cast<std::uint8_t*>(buf) + 4, &v, 4);
        } else {
            f.SetWert("autore", std::to_string(intAt(buf, 4)));
        }
    };
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        zvbench::BenchOrdner dir("isam-migrate-" + std::to_string(++n), true);
        for (const char* ext : {".DAT", ".IX"})
            std::filesystem::copy_file(vorlage / (std::string("BIG") + ext), dir.pfad() / (std::string("BIG") + ext));
        if (unsauber) {
            std::fstream f(dir.pfad() / "BIG.DAT", std::ios::binary | std::ios::in | std::ios::out);
            f.seekp(20);
            f.put('\1');
        }
        ToDatBase opener;
        TdbTreiber* tr = nullptr;
        TdbTreiber* local = nullptr;
        state.ResumeTiming();
        opener.initTreiber(eTreiberSQLite, tr, kRecLen, kRecLen, "BIG", (dir.pfad() / "BIG").string(), 5, fuenfKeys,
                           false, eTreiberTabUserDaten, konv, spalten, mapper, local, nullptr, &sqlKeys,
                           &fuenfIsamKeys());
        state.PauseTiming();
        if (!local || local->trUsedRecs() != kRecords) state.SkipWithError("migration incomplete");
        opener.CloseTreiber(eTreiberSQLite, tr, true, local);
        delete local;
        delete tr;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_MigrateOldTable100k)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_Key1Walk100k(benchmark::State& state) {
    const auto& vorlage = alteVorlage();
    AlteTabelle t((vorlage / "BIG").string());
    for (auto _ : state) {
        int n = 0;
        for (t.d->IFDFirstRec(1); IFDMaxErrorClass == 0; t.d->IFDNextRec(1)) ++n;
        if (n != kRecords) state.SkipWithError("walk incomplete");
    }
}
BENCHMARK(BM_Key1Walk100k)->Unit(benchmark::kMillisecond);

void BM_IFDAddRecFiveKeysAuto(benchmark::State& state) {
    startShell();
    zvbench::BenchOrdner dir("isam-ifdadd");
    AlteTabelle t((dir.pfad() / "BIG").string());
    t.d->IFDCreateFile();
    std::mt19937 g(3);
    int i = 0;
    const long before = g_allocations.load();
    for (auto _ : state) {
        state.PauseTiming();
        fuelle(t.rec, ++i, g);
        state.ResumeTiming();
        t.d->IFDAddRec();
    }
    if (IFDMaxErrorClass != 0) state.SkipWithError("add failed");
    state.counters["allocs/op"] = static_cast<double>(g_allocations.load() - before) / static_cast<double>(i);
}
BENCHMARK(BM_IFDAddRecFiveKeysAuto)->Unit(benchmark::kMicrosecond)->Iterations(20000);

void BM_IFDFindRec(benchmark::State& state) {
    const auto& vorlage = alteVorlage();
    AlteTabelle t((vorlage / "BIG").string());
    std::mt19937 g(5);
    long n = 0;
    const long before = g_allocations.load();
    for (auto _ : state) {
        t.d->IFDFindRec(1, IFDLongToKey(static_cast<std::int32_t>(1 + g() % kRecords)));
        if (IFDMaxErrorClass != 0) state.SkipWithError("not found");
        ++n;
    }
    state.counters["allocs/op"] = static_cast<double>(g_allocations.load() - before) / static_cast<double>(n);
}
BENCHMARK(BM_IFDFindRec)->Unit(benchmark::kMicrosecond);

// The same find and read with the engine alone on the driver's file block: what the
// driver's find cannot go below.
void BM_EngineFindAndReadOldTable(benchmark::State& state) {
    const auto& vorlage = alteVorlage();
    AlteTabelle t((vorlage / "BIG").string());
    t.d->IFDUsedRecs(); // opens the file block
    IsamFileBlock* fb = t.d->FileBlockPtr;
    std::mt19937 g(5);
    std::uint8_t rec[kRecLen];
    for (auto _ : state) {
        std::int32_t ref = 0;
        IsamFindKey(fb, 1, ref, IFDLongToKey(static_cast<std::int32_t>(1 + g() % kRecords)));
        IsamGetRec(fb, ref, rec);
        if (!IsamStatusOk) state.SkipWithError("not found");
    }
}
BENCHMARK(BM_EngineFindAndReadOldTable)->Unit(benchmark::kMicrosecond);

// ---- an old contest log of 20,000 QSOs ----

constexpr int kLogQSOs = 20000;

TContLog logQSO(int i) {
    static const char kBaender[] = {'A', 'B', 'C', 'D', 'E', 'F'};
    const int c = i * 7 % 5000;
    TContLog q{};
    q.CALL = "DL" + std::to_string(1 + c % 9) + "X" + std::string(1, char('A' + (c / 9) % 26)) +
             std::string(1, char('A' + (c / 234) % 26));
    q.Bandcode = kBaender[i % 6];
    q.Mode = i % 3 == 0 ? "SSB" : "CW";
    q.Datum = 150000 + i / 10000;
    q.Zeit = (i * 3) % 86400;
    q.LOC = "JO" + std::to_string(10 + i % 80) + "AA";
    q.DXCC = i % 4 == 0 ? "OK" : "DL";
    q.Prefix = i % 4 == 0 ? "OK1" : "DL" + std::to_string(1 + i % 9);
    q.DOK1 = std::string(1, char('A' + i % 26)) + std::to_string(10 + i % 90);
    q.District = char('A' + i % 26);
    q.wagBandNr = i / 6 + 1;
    q.wagBandNrIntern = i / 6 + 1;
    q.wagNummer = i + 1;
    q.modenr = static_cast<std::uint16_t>(i / 2 + 1);
    q.RSTs = "599";
    q.RSTr = "599";
    return q;
}

// Log 1 written once per run by the contest family's old tables ("VOLK0001").
const std::filesystem::path& altesContestLog() {
    static zvbench::BenchOrdner vorlage("isam-contest-old");
    static bool fertig = false;
    if (!fertig) {
        const auto vorher = std::filesystem::current_path();
        std::filesystem::current_path(vorlage.pfad());
        startShell();
        {
            TdbContest log(enumContest::eContestQSO, 1, eTreiberIsam);
            // Written once and closed: no flush after every add.
            if (TdbTreiber* t = log.getDB(); t && t->isam()) t->isam()->IFDSetFlushAfterWrite_(false);
            for (int i = 0; i < kLogQSOs; ++i) {
                log.Clear();
                log.setRec(logQSO(i));
                if (!log.Add()) std::abort();
            }
        }
        std::filesystem::current_path(vorher);
        fertig = true;
    }
    return vorlage.pfad();
}

// The old log taken over when its table first opens, against the table layer's bulk add
// of the same QSOs into a new log (the migration should cost at most 0.2 s more).
void BM_ContestLog20000(benchmark::State& state) {
    const bool migriert = state.range(0) == 1;
    const auto& vorlage = altesContestLog();
    zvbench::BenchOrdner dir("isam-contest", true, [] { DatContest(); });
    startShell();
    int nr = 1;
    for (auto _ : state) {
        state.PauseTiming();
        ++nr;
        char name[16];
        std::snprintf(name, sizeof name, "VOLK%04d", nr);
        if (migriert)
            for (const char* ext : {".DAT", ".IX", ".DIA"})
                if (std::filesystem::exists(vorlage / (std::string("VOLK0001") + ext)))
                    std::filesystem::copy_file(vorlage / (std::string("VOLK0001") + ext),
                                               dir.pfad() / (std::string(name) + ext));
        state.ResumeTiming();
        auto log = std::make_unique<TdbContest>(enumContest::eContestQSO, nr, eTreiberSQLite);
        if (!migriert) {
            (void)log->StartCache(true);
            for (int i = 0; i < kLogQSOs; ++i) {
                log->setRec(logQSO(i));
                if (!log->Add()) break;
            }
            if (!log->EndCache(true)) std::abort();
        }
        state.PauseTiming();
        const bool vollstaendig = log->UsedRecs() == kLogQSOs;
        log.reset();
        if (!vollstaendig) {
            state.SkipWithError("log incomplete");
            break;
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ContestLog20000)->ArgName("migrated")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
