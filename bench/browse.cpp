// The page browser over a 100,000-row SQLite table, 40-row pages, row texts built from
// the record: first and last page, page down and up, one row down with the whole page
// read again and its scroll-bar position, the page after the current record was
// deleted, and a thumb drag to the middle.
#include "browse/kbrowser.h"

#include "base/strings.h"
#include "store/connections.h"
#include "store/datbase.h"
#include "store/treiber.h"

#include <benchmark/benchmark.h>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

constexpr int kZeilen = 100000;
constexpr std::uint16_t kSeite = 40;
constexpr std::uint16_t kCallNummer = 2;

#pragma pack(push, 1)
struct TBenchRec {
    std::int32_t autore;
    std::uint8_t callLen;
    char call[20];
    std::int32_t nummer;
    char band;
    std::uint8_t rest[270];
};
#pragma pack(pop)
static_assert(sizeof(TBenchRec) == 300);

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
}

std::string callVon(int i) { return "DL" + std::to_string(1000000 + (i * 7919) % kZeilen); }

TBenchRec satz(int i) {
    TBenchRec r{};
    const std::string c = callVon(i);
    r.callLen = static_cast<std::uint8_t>(c.size());
    std::memcpy(r.call, c.data(), c.size());
    r.nummer = i;
    r.band = static_cast<char>('A' + i % 10);
    std::memset(r.rest, i & 0xff, sizeof r.rest);
    return r;
}

const ToKeys& keys() {
    static const ToKeys k = [] {
        ToKeys k;
        k.add(4, false, "autore AUTOKEY");
        k.add(24, true, "Call,Nummer");
        k.add(5, true, "Band,Nummer");
        return k;
    }();
    return k;
}

struct Tabelle {
    std::filesystem::path ordner;
    ToDatBase opener;
    TdbTreiber* tr = nullptr;
    TdbTreiber* local = nullptr;
    Tabelle() {
        ordner = std::filesystem::temp_directory_path() / ("zvbench-browse-" + std::to_string(getpid()));
        std::filesystem::remove_all(ordner);
        std::filesystem::create_directories(ordner);
        opener.initTreiber(eTreiberSQLite, tr, 300, 300, "BENCH", ordner.string() + "/BENCH", 3, nullptr, false,
                           eTreiberTabUserDaten, eTreiberKonvertNo,
                           {"autore:longint:KEY", "Call:string[20]:KEY", "Nummer:longint:KEY", "Band:ansichar:KEY",
                            "Rec:BLOB:"},
                           mapper, local, nullptr, &keys(), nullptr);
        local->trStartCache(true);
        for (int i = 1; i <= kZeilen; ++i) add(i);
        local->trEndcache(true);
    }
    void add(int i) {
        local->trClear();
        TBenchRec r = satz(i);
        std::memcpy(local->trGetPRec(false), &r, sizeof r);
        local->trAdd(eDBAddStd, 0);
    }
    ~Tabelle() {
        delete local;
        delete tr;
        SQLiteDriverListe().SchliesseConnections(false);
        std::filesystem::remove_all(ordner);
    }
};

Tabelle& tabelle() {
    static Tabelle* t = new Tabelle();
    return *t;
}

// Row text from the record: call, number and band.
struct TextOwner : TKBrowserOwner {
    TdbTreiber* h;
    explicit TextOwner(TdbTreiber* t) : h(t) {}
    void ZeilenText(RowRec&, std::string& Row) override {
        const auto* r = static_cast<const TBenchRec*>(h->trGetPRec(true));
        Row = std::string(r->call, r->callLen) + ";" + std::to_string(r->nummer) + ";" + std::string(1, r->band);
    }
};

struct Liste {
    TextOwner owner{tabelle().local};
    TKBrowser b{tabelle().local, 1, 250, kCallNummer, TKeyStr{}, TKeyStr{}, false};
    bool changed = false;
    std::uint16_t moved = 0;
    Liste() { b.SetNrOfDSRows(kSeite); }
};

void BM_FirstPage(benchmark::State& state) {
    Liste l;
    for (auto _ : state) {
        l.b.HBuildFirstPage(&l.owner, l.changed);
        if (l.b.LastDSRow() != kSeite) state.SkipWithError("page not full");
    }
}
BENCHMARK(BM_FirstPage)->Unit(benchmark::kMillisecond);

void BM_LastPage(benchmark::State& state) {
    Liste l;
    for (auto _ : state) {
        l.b.HBuildLastPage(&l.owner, l.changed);
        if (l.b.LastDSRow() != kSeite) state.SkipWithError("page not full");
    }
}
BENCHMARK(BM_LastPage)->Unit(benchmark::kMillisecond);

void BM_PageDownAndUp(benchmark::State& state) {
    Liste l;
    l.b.HBuildFirstPage(&l.owner, l.changed);
    const bool runter = state.range(0) == 1;
    if (!runter) l.b.HBuildLastPage(&l.owner, l.changed);
    for (auto _ : state) {
        if (runter)
            l.b.HBuildNextPage(&l.owner, kSeite, l.moved, true, 1, l.changed);
        else
            l.b.HBuildPrevPage(&l.owner, kSeite, l.moved, true, 1, l.changed);
        if (l.moved != kSeite) {
            state.PauseTiming();
            if (runter) l.b.HBuildFirstPage(&l.owner, l.changed);
            else l.b.HBuildLastPage(&l.owner, l.changed);
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_PageDownAndUp)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// One row down on the bottom line: the page scrolls one row, is read again as a whole,
// and the scroll bar gets the current record's position.
void BM_DownWithWholePageAndScrollBar(benchmark::State& state) {
    Liste l;
    l.b.HBuildFirstPage(&l.owner, l.changed);
    l.b.SetCurDSRow(kSeite);
    for (auto _ : state) {
        l.b.HBuildNextPage(&l.owner, 1, l.moved, true, 0, l.changed);
        l.b.HBuildThisPage(&l.owner, l.changed);
        std::uint16_t pos = 0;
        l.b.HGetApprRelPos(pos, 1000, l.b.GetCurrentKeyStr(), l.b.GetCurrentDatRef_());
        benchmark::DoNotOptimize(pos);
    }
}
BENCHMARK(BM_DownWithWholePageAndScrollBar)->Unit(benchmark::kMillisecond);

void BM_ThisPageAfterADelete(benchmark::State& state) {
    Liste l;
    TdbTreiber* h = tabelle().local;
    int neu = kZeilen + 1;
    for (auto _ : state) {
        state.PauseTiming();
        // A new record in the middle of the key order, on screen and current, deleted.
        tabelle().add(neu);
        const int ref = h->trGetWorkRefNr();
        const std::string key = h->trBuildkeywithnumber(kCallNummer);
        l.b.HBuildNewPage(&l.owner, kCallNummer, key, ref, 20, kSeite);
        h->trFindByRef(ref);
        h->trLoesche(false, 1);
        ++neu;
        state.ResumeTiming();
        l.b.HBuildThisPage(&l.owner, l.changed);
        if (!l.b.StatusOK) state.SkipWithError("page not built");
    }
}
BENCHMARK(BM_ThisPageAfterADelete)->Unit(benchmark::kMillisecond);

void BM_ThumbDragToTheMiddle(benchmark::State& state) {
    Liste l;
    l.b.HBuildFirstPage(&l.owner, l.changed);
    for (auto _ : state) {
        GenKeyStr key;
        std::int32_t ref = 0;
        l.b.HGetApprKeyAndRef(&l.owner, 500, 1000, key, ref);
        l.b.HBuildNewPage(&l.owner, kCallNummer, key, ref, l.b.CurDSRow(), kSeite);
        if (!l.b.StatusOK) state.SkipWithError("page not built");
    }
}
BENCHMARK(BM_ThumbDragToTheMiddle)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
