// The page browser over a 100,000-row SQLite table, 40-row pages, row texts built from
// the record: first and last page, page down and up, one row down with the whole page
// read again and its scroll-bar position, the page after the current record was
// deleted, and a thumb drag to the middle. Then the same moves through the browse list
// on a window (string grid, 40 rows by 8 columns, cells written and scroll bars set),
// and the offscreen repaint of that grid in the Vo5 look.
#include "browse/contlogwindow_ops.h"
#include "browse/kbrowser.h"
#include "browse/zvbrow.h"
#include "kit/base_window.h"
#include "store/setups.h"

#include "base/strings.h"
#include "store/connections.h"
#include "store/datbase.h"
#include "store/treiber.h"

#include <QApplication>
#include <QWidget>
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

// ---- The browse list on a window ---------------------------------------------------------

struct BenchDb : TdbBase {
    explicit BenchDb(TdbTreiber* h) : TdbBase(eTreiberSQLite), handle(h) {}
    TdbTreiber* getDB() override { return handle; }
    TdbTreiber* handle;
};

// A window with the list bound to the table by call and number, sized to a 40-row page,
// rows of 8 cells, painted by the look painter in the Vo5 look.
struct ListenFenster {
    BenchDb db{tabelle().local};
    std::unique_ptr<TzvForm> form;
    TzvBrow* liste = nullptr;
    ListenFenster() {
        Setups().getLayout()->LayoutVo5 = 1;
        form = zv::vcl::CreateForm<TzvForm>(nullptr);
        form->SetBounds(0, 0, 640, 900);
        liste = new TzvBrow(form.get());
        liste->SetAlign(zv::vcl::TAlign::alClient);
        liste->forceeditormodus = true;
        liste->OnBuildRow = [](RowRec& RR) {
            const auto* r = static_cast<const TBenchRec*>(tabelle().local->trGetPRec(true));
            const std::string n = std::to_string(r->nummer);
            RR.Row = std::string(r->call, r->callLen) + ";" + n + ";" + std::string(1, r->band) + ";" + n + ";" +
                     n + ";" + n + ";" + n + ";" + n;
        };
        liste->OnSetHeaderFooter = [this] {
            liste->SetHeaderFooter("Call;Nummer;Band;A;B;C;D;E", "", TCol2key{}, TbrFormat{}, "");
        };
        liste->GridSetDefaultdrawing(false);
        liste->InitBrowser(1, &db, kCallNummer, nullptr, false, TKeyStr{}, TKeyStr{}, form.get(), eBrowListe, false);
        form->Show();
        // Shrink the window until the page holds 40 rows.
        for (int h = 900; h > 100 && liste->BrowStringGridCtrl->_lwFullPage > kSeite; --h) form->SetHeight(h);
        liste->FirstPage();
    }
    TzvBrowStringGridCtrl& s() { return *liste->BrowStringGridCtrl; }
    bool seiteOk() const { return liste->BrowStringGridCtrl->_lwFullPage == kSeite; }
};

ListenFenster& fenster() {
    static ListenFenster* f = new ListenFenster();
    return *f;
}

void BM_ListPageDownAndUp(benchmark::State& state) {
    ListenFenster& f = fenster();
    if (!f.seiteOk()) state.SkipWithError("page not 40 rows");
    const bool runter = state.range(0) == 1;
    if (runter) f.s().FirstPage();
    else f.s().LastPage();
    for (auto _ : state) {
        const std::int32_t vorher = f.liste->GetCurrentDatRef();
        if (runter) f.s().PageDown();
        else f.s().PageUp();
        if (f.liste->GetCurrentDatRef() == vorher) {
            state.PauseTiming();
            if (runter) f.s().FirstPage();
            else f.s().LastPage();
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_ListPageDownAndUp)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// Down on the bottom line: the page scrolls, is read again as a whole around the current
// record, written into the cells, and the scroll bar takes the record's position.
void BM_ListDownWithScrollBar(benchmark::State& state) {
    ListenFenster& f = fenster();
    f.s().FirstPage();
    f.liste->PBrowser->SetCurDSRow(kSeite);
    for (auto _ : state) {
        f.s().Linedown();
        benchmark::DoNotOptimize(f.liste->VertScrollBar_->Position());
    }
    if (f.liste->PBrowser->CurDSRow() != kSeite) state.SkipWithError("left the bottom line");
}
BENCHMARK(BM_ListDownWithScrollBar)->Unit(benchmark::kMillisecond);

void BM_ListThumbDragToTheMiddle(benchmark::State& state) {
    ListenFenster& f = fenster();
    f.s().FirstPage();
    for (auto _ : state) {
        f.liste->VertScrollBar_->Scroll(zv::vcl::TScrollCode::scTrack, 124);
        state.PauseTiming();
        f.s().FirstPage();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ListThumbDragToTheMiddle)->Unit(benchmark::kMillisecond);

// The grid of 40 rows by 8 columns painted offscreen through the look painter.
void BM_ListRepaintVo5(benchmark::State& state) {
    ListenFenster& f = fenster();
    f.s().FirstPage();
    QWidget* w = f.s().BrowGridIsam->Widget();
    for (auto _ : state) benchmark::DoNotOptimize(w->grab());
    state.counters["rows"] = f.s()._lwFullPage;
    state.counters["cols"] = f.s().BrowGridIsam->ColCount();
}
BENCHMARK(BM_ListRepaintVo5)->Unit(benchmark::kMillisecond);

} // namespace

// ---- The live table of the DB grid ------------------------------------------------------
// The same 100,000-row table read live, 30 rows on screen: opening with the first screen
// (automatic and static cursor), line and page moves, the thumb to the middle, the last
// row, find nearest, the record number after a move, a change of the condition, and the
// memory that a walk to the last row adds.

#include "browse/livetable.h"

#include <fstream>

namespace {

constexpr int kSichtbar = 30;

// What a grid paints: every field of the rows on screen from the current record on.
void bildschirm(const TLiveTable& t) {
    const int bis = std::min(t.RecNo() + kSichtbar - 1, t.RecordCount());
    for (int r = std::max(t.RecNo(), 1); r <= bis; ++r)
        for (int f = 0; f < static_cast<int>(t.Fields.size()); ++f) benchmark::DoNotOptimize(t.FieldText(r, f));
}

struct LiveListe {
    TLiveTable t{nullptr};
    explicit LiveListe(TLiveTable::CursorKind kind = TLiveTable::CursorKind::Automatic, int key = kCallNummer) {
        t.SetTable(tabelle().local->SqLiteTreiber);
        t.SetCursorKind(kind);
        t.SetQuery(key, "", "", {});
        t.Open();
        bildschirm(t);
    }
};

long rssKb() {
    std::ifstream f("/proc/self/status");
    std::string zeile;
    while (std::getline(f, zeile))
        if (zeile.rfind("VmRSS:", 0) == 0) return std::atol(zeile.c_str() + 6);
    return 0;
}

void BM_LiveOpenAndFirstScreen(benchmark::State& state) {
    const auto kind = state.range(0) ? TLiveTable::CursorKind::Static : TLiveTable::CursorKind::Automatic;
    TLiveTable t{nullptr};
    t.SetTable(tabelle().local->SqLiteTreiber);
    t.SetCursorKind(kind);
    t.SetQuery(kCallNummer, "", "", {});
    for (auto _ : state) {
        t.Open();
        bildschirm(t);
        if (t.RecordCount() != kZeilen) state.SkipWithError("rows missing");
    }
    state.SetLabel(state.range(0) ? "static" : "automatic");
}
BENCHMARK(BM_LiveOpenAndFirstScreen)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Moves by state.range(0) records (1 a line, 29 a page; negative upwards) and paints;
// state.range(1) 1 with the static cursor.
void BM_LiveMove(benchmark::State& state) {
    LiveListe l(state.range(1) ? TLiveTable::CursorKind::Static : TLiveTable::CursorKind::Automatic);
    state.SetLabel(state.range(1) ? "static" : "automatic");
    const int n = static_cast<int>(state.range(0));
    if (n < 0) l.t.Last();
    for (auto _ : state) {
        if (l.t.MoveBy(n) == 0) {
            state.PauseTiming();
            if (n > 0) l.t.First();
            else l.t.Last();
            state.ResumeTiming();
        }
        bildschirm(l.t);
    }
}
BENCHMARK(BM_LiveMove)->ArgsProduct({{1, -1, 29, -29}, {0, 1}})->Unit(benchmark::kMillisecond);

void BM_LiveThumbToTheMiddle(benchmark::State& state) {
    LiveListe l;
    for (auto _ : state) {
        state.PauseTiming();
        l.t.First();
        bildschirm(l.t);
        state.ResumeTiming();
        l.t.SetRecNo(kZeilen / 2);
        bildschirm(l.t);
    }
}
BENCHMARK(BM_LiveThumbToTheMiddle)->Unit(benchmark::kMillisecond);

void BM_LiveLastRow(benchmark::State& state) {
    LiveListe l;
    for (auto _ : state) {
        state.PauseTiming();
        l.t.First();
        bildschirm(l.t);
        state.ResumeTiming();
        l.t.Last();
        bildschirm(l.t);
    }
}
BENCHMARK(BM_LiveLastRow)->Unit(benchmark::kMillisecond);

// The nearest row at or behind a call, key 2 (call, number): calls spread over the
// table (0), or near its end, where the most rows lie in front (1).
void BM_LiveFindNearest(benchmark::State& state) {
    LiveListe l;
    int i = 0;
    for (auto _ : state) {
        i = (i + 7777) % kZeilen;
        const std::string call = state.range(0) ? "DL10999" + std::to_string(10 + i % 90) : callVon(i + 1);
        if (!l.t.FindNearest({call})) state.SkipWithError("not found");
        bildschirm(l.t);
    }
    state.SetLabel(state.range(0) ? "near the end" : "spread");
}
BENCHMARK(BM_LiveFindNearest)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The record number asked right after a line or page move, rows already held.
void BM_LiveRecordNumberAfterAMove(benchmark::State& state) {
    LiveListe l;
    l.t.SetRecNo(kZeilen / 2);
    bildschirm(l.t);
    int richtung = static_cast<int>(state.range(0));
    for (auto _ : state) {
        l.t.MoveBy(richtung);
        benchmark::DoNotOptimize(l.t.RecNo());
        richtung = -richtung;
    }
}
BENCHMARK(BM_LiveRecordNumberAfterAMove)->Arg(1)->Arg(29)->Unit(benchmark::kMicrosecond);

// The condition changes between band "A" and band "E": opening again with the first screen.
void BM_LiveConditionChange(benchmark::State& state) {
    LiveListe l;
    bool a = false;
    for (auto _ : state) {
        a = !a;
        l.t.SetQuery(kCallNummer, "", "", SQLZusatz::Vergleich("Band", "=", a ? "A" : "E"));
        l.t.Open();
        bildschirm(l.t);
        if (l.t.RecordCount() != kZeilen / 10) state.SkipWithError("wrong count");
    }
}
BENCHMARK(BM_LiveConditionChange)->Unit(benchmark::kMillisecond);

// Page by page from the first row to the last; the counter is the growth of the
// resident memory over the walk.
void BM_LiveWalkToTheLastRowMemory(benchmark::State& state) {
    for (auto _ : state) {
        LiveListe l;
        const long vor = rssKb();
        while (l.t.MoveBy(kSichtbar - 1) != 0) bildschirm(l.t);
        state.counters["growth_MB"] = static_cast<double>(rssKb() - vor) / 1024.0;
        state.counters["rows_held"] = l.t.GehalteneZeilen();
    }
}
BENCHMARK(BM_LiveWalkToTheLastRowMemory)->Iterations(1)->Unit(benchmark::kMillisecond);


// One colour cue (every mouse move over the entry area) on a window of 300 components:
// 100 entry fields with their labels and 100 other labels.
void BM_ColourCue300(benchmark::State& state) {
    auto f = zv::vcl::CreateForm<TzvForm>(nullptr);
    std::vector<TzvEdit*> felder;
    for (int i = 0; i < 100; ++i) {
        auto* e = new TzvEdit(f.get());
        e->SetParent(f.get());
        auto* l = new zv::vcl::TLabel(f.get());
        l->SetParent(f.get());
        l->FocusControl = e;
        auto* x = new zv::vcl::TLabel(f.get());
        x->SetParent(f.get());
        felder.push_back(e);
    }
    TContLogAlle alle;
    TContLogAlleFenster ops(alle);
    int i = 0;
    for (auto _ : state) ops.SetMaroonMouseControl(f.get(), felder[static_cast<std::size_t>(i++ % 100)]);
}
BENCHMARK(BM_ColourCue300)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    if (!std::getenv("DISPLAY") && !std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
