// Table layer on a 100,000-row table with five key columns and 300-byte records:
// adds in one bulk phase, exact find by key, a full walk in pages of 50, and the memory
// of an "all rows" read.
#include "platform/sqlite_db.h"
#include "store/connections.h"
#include "store/datbase.h"
#include "store/treiber.h"

#include <benchmark/benchmark.h>
#include <cstring>
#include <filesystem>
#include <malloc.h>
#include <string>
#include <unistd.h>

namespace {

// Times adding, finding and walking rows of a SQLite table made in a temporary directory. satz()
// derives a record from its row number, Tabelle::fuelle() hands the records to the driver, and
// mapper() turns them into key columns. The add benchmark builds a fresh table each iteration,
// while the reading ones share the table from gefuellt(). Row counts and finds are checked, so an
// incomplete run ends as an error and not as a good time.
constexpr int kZeilen = 100000;

#pragma pack(push, 1)
// Packing leaves no gaps: 4 + 1 + 20 + 4 + 1 + 4 + 266 = 300, the record size also given to
// initTreiber. Without it nummer would move from offset 25 to 28.
struct TBenchRec {
    std::int32_t autore;
    std::uint8_t callLen;
    char call[20];
    std::int32_t nummer;
    char band;
    std::int32_t datum;
    std::uint8_t rest[266];
};
#pragma pack(pop)
static_assert(sizeof(TBenchRec) == 300);

// With in set, only autore goes from the fields into the record; otherwise the five key columns
// are filled from it. The call's text is bounded by callLen, not by a terminator.
void mapper(void* buf, TSqliteFelder& f, bool in, TSqLiteDriver*) {
    auto* r = static_cast<TBenchRec*>(buf);
    if (in) {
        r->autore = std::atoi(f.getWert("autore").c_str());
        return;
    }
    f.SetWert("autore", std::to_string(r->autore));
    f.SetWert("Call", std::string(r->call, r->callLen));
    f.SetWert("Nummer", std::to_string(r->nummer));
    f.SetWert("Band", std::string(1, r->band));
    f.SetWert("Datum", std::to_string(r->datum));
}

// 7919 and 100,000 have no common factor, so rows 1 to 100,000 get different calls in scattered
// order: 1 gives "DL1007919", 2 gives "DL1015838". The product stays below 792 million and fits an
// int.
std::string callVon(int i) { return "DL" + std::to_string(1000000 + (i * 7919) % kZeilen); }

TBenchRec satz(int i) {
    TBenchRec r{};
    const std::string c = callVon(i);
    r.callLen = static_cast<std::uint8_t>(c.size());
    std::memcpy(r.call, c.data(), c.size());
    r.nummer = i;
    r.band = static_cast<char>('A' + i % 10);
    r.datum = 150000 + i % 3650;
    std::memset(r.rest, i & 0xff, sizeof r.rest);
    return r;
}

// The order of the add calls gives the key numbers used below, counted from 1: 2 is Call with
// Nummer, 4 is Datum. The first argument is the key's length in bytes, such as 20 + 4 = 24.
const ToKeys& keys() {
    static const ToKeys k = [] {
        ToKeys k;
        k.add(4, false, "autore AUTOKEY");
        k.add(24, true, "Call,Nummer");
        k.add(5, true, "Band,Nummer");
        k.add(4, true, "Datum");
        k.add(20, true, "Call");
        return k;
    }();
    return k;
}

struct Tabelle {
    std::filesystem::path ordner;
    ToDatBase opener;
    TdbTreiber* tr = nullptr;
    TdbTreiber* local = nullptr;
    Tabelle(const std::string& name, enumTreiberTabelleGruppe gruppe) {
        // The process number keeps two runs at the same time out of each other's directory.
        ordner = std::filesystem::temp_directory_path() / ("zvbench-" + name + "-" + std::to_string(getpid()));
        std::filesystem::remove_all(ordner);
        std::filesystem::create_directories(ordner);
        opener.initTreiber(eTreiberSQLite, tr, 300, 300, "BENCH", ordner.string() + "/BENCH", 5, nullptr, false,
                           gruppe, eTreiberKonvertNo,
                           {"autore:longint:KEY", "Call:string[20]:KEY", "Nummer:longint:KEY", "Band:ansichar:KEY",
                            "Datum:longint:KEY", "Rec:BLOB:"},
                           mapper, local, nullptr, &keys(), nullptr);
    }
    void fuelle() {
        (void)local->trStartCache(true);
        for (int i = 1; i <= kZeilen; ++i) {
            // The record buffer belongs to the driver and is used again for each row: clear it,
            // copy the whole record in, then add.
            local->trClear();
            TBenchRec r = satz(i);
            std::memcpy(local->trGetPRec(false), &r, sizeof r);
            local->trAdd(eDBAddStd, 0);
        }
        (void)local->trEndcache(true);
    }
    ~Tabelle() {
        // The drivers go first, then the connections are closed, and only then are the files under
        // them removed.
        delete local;
        delete tr;
        SQLiteDriverListe().SchliesseConnections(false);
        std::filesystem::remove_all(ordner);
    }
};

// One table filled once for the reading benchmarks.
Tabelle& gefuellt() {
    // Filled on the first call, which the benchmarks make before their timed loop. The table is
    // held by pointer to the end of the process, so the driver taken from it stays valid.
    static Tabelle* t = [] {
        auto* t = new Tabelle("lesen", eTreiberTabUserDaten);
        t->fuelle();
        return t;
    }();
    return *t;
}

void BM_AddsInOneBulkPhase(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        {
            // The inner block ends the table's life while the clock is stopped: only fuelle() is
            // timed, not the opening, the count or the removal.
            Tabelle t("add", eTreiberTabUserTemp);
            state.ResumeTiming();
            t.fuelle();
            state.PauseTiming();
            if (t.local->trUsedRecs() != kZeilen) state.SkipWithError("rows missing");
        }
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kZeilen);
}
BENCHMARK(BM_AddsInOneBulkPhase)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ExactFindByKey(benchmark::State& state) {
    TdbTreiber* h = gefuellt().local;
    int i = 0;
    for (auto _ : state) {
        i = i % kZeilen + 1;
        // Key 2 has two parts, joined by "||": row 1 is looked up as "DL1007919||1".
        if (!h->trFinde(2, callVon(i) + "||" + std::to_string(i), eDBLimit1)) state.SkipWithError("not found");
        benchmark::DoNotOptimize(h->trGetPRec(false));
    }
}
BENCHMARK(BM_ExactFindByKey)->Unit(benchmark::kMicrosecond);

void BM_WalkInPagesOf50(benchmark::State& state) {
    TdbTreiber* h = gefuellt().local;
    const auto key = static_cast<std::uint8_t>(state.range(0));
    for (auto _ : state) {
        int n = 0;
        for (bool ok = h->trErste(key, eDBLimitCache); ok; ok = h->trNaechste(key)) {
            benchmark::DoNotOptimize(h->trGetPRec(false));
            ++n;
        }
        if (n != kZeilen) state.SkipWithError("walk incomplete");
    }
    state.SetItemsProcessed(state.iterations() * kZeilen);
}
BENCHMARK(BM_WalkInPagesOf50)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond)->Iterations(3);

// A walk over one result of the whole key, every record read: past the first rows the
// records are read as the walk reaches them, a batch at a time.
void BM_WalkOverTheWholeKey(benchmark::State& state) {
    TdbTreiber* h = gefuellt().local;
    for (auto _ : state) {
        int n = 0;
        // Key 4 is Datum, where 3,650 values share the rows, so 27 or 28 rows have the same key.
        for (bool ok = h->trErste(4, eDBLimitAll); ok; ok = h->trNaechste(4)) {
            benchmark::DoNotOptimize(h->trGetPRec(false));
            ++n;
        }
        if (n != kZeilen) state.SkipWithError("walk incomplete");
    }
    state.SetItemsProcessed(state.iterations() * kZeilen);
}
BENCHMARK(BM_WalkOverTheWholeKey)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_AllRowsRead(benchmark::State& state) {
    TdbTreiber* h = gefuellt().local;
    double mb = 0;
    for (auto _ : state) {
        // Closing the query first keeps the result of an earlier read out of the starting value.
        h->SqLiteTreiber->FDQuery[0]->close();
        const std::size_t vorher = mallinfo2().uordblks;
        if (!h->trErste(2, eDBLimitAll)) state.SkipWithError("nothing read");
        // Taken before anything else is called on the result; the counter shows the last
        // iteration's value.
        mb = static_cast<double>(mallinfo2().uordblks - vorher) / (1024.0 * 1024.0);
        if (h->trRecordCount() != kZeilen) state.SkipWithError("rows missing");
    }
    state.counters["heap_MB"] = mb;
}
BENCHMARK(BM_AllRowsRead)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
