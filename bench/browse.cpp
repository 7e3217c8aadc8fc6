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
        (void)local->trStartCache(true);
        for (int i = 1; i <= kZeilen; ++i) add(i);
        (void)local->trEndcache(true);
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
    // The main key: the record number.
    std::string getHauptKeyStr() override { return std::to_string(handle->trGetWorkRefNr()); }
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

// ---- Quick search and marking on the list ------------------------------------------------

// Line mode: the first key beginning with the text and the page around it. The thumb's
// place is left to its timer, which runs once the page is shown (below).
void BM_ListQuickSearchLine(benchmark::State& state) {
    ListenFenster& f = fenster();
    f.liste->cSuchfeldSQL->SetVisible(true);
    f.liste->cSuchfeldSQL->SetChecked(true);
    bool a = false;
    for (auto _ : state) {
        a = !a;
        f.liste->SuchfeldChangePrim(a ? "DL105" : "DL1090");
    }
    if (f.liste->PBrowser->BSA[f.liste->PBrowser->CurDSRow()].Row.rfind("DL1090", 0) != 0 &&
        f.liste->PBrowser->BSA[f.liste->PBrowser->CurDSRow()].Row.rfind("DL105", 0) != 0)
        state.SkipWithError("not found");
}
BENCHMARK(BM_ListQuickSearchLine)->Unit(benchmark::kMillisecond);

// Filter mode: the range narrowed to the keys beginning with the text (100 of them) and
// the first page of it; the thumb as above.
void BM_ListQuickSearchFilter(benchmark::State& state) {
    ListenFenster& f = fenster();
    f.liste->cSuchfeldSQL->SetVisible(true);
    f.liste->cSuchfeldSQL->SetChecked(false);
    bool a = false;
    for (auto _ : state) {
        a = !a;
        f.liste->SuchfeldChangePrim(a ? "DL1050" : "DL1070");
    }
    if (f.liste->PBrowser->LastDSRow() != kSeite) state.SkipWithError("page not full");
    f.liste->SetLowHighKey(TKeyStr{}, TKeyStr{});
    f.liste->cSuchfeldSQL->SetChecked(true);
}
BENCHMARK(BM_ListQuickSearchFilter)->Unit(benchmark::kMillisecond);

// The quick search in line mode (zeile) or filter mode, switching between two texts whose
// finds lie far apart: line mode seeks a prefix, filter mode narrows to a range of keys.
template <class Liste>
struct WechselSuche {
    Liste& liste;
    bool zeile;
    bool a = false;
    WechselSuche(Liste& l, bool z) : liste(l), zeile(z) {
        liste.cSuchfeldSQL->SetVisible(true);
        liste.cSuchfeldSQL->SetChecked(zeile);
    }
    void naechste() {
        a = !a;
        if (zeile) liste.SuchfeldChangePrim(a ? "DL105" : "DL1090");
        else liste.SuchfeldChangePrim(a ? "DL1050" : "DL1070");
    }
};

// Each search with the thumb's count run after it, as its timer runs it: line mode (1)
// and filter mode (0). The count walks the key index from the nearer end up to the find
// (the finds lie at 50 %, 70 % and 90 % of the table).
void BM_ListQuickSearchWithThumb(benchmark::State& state) {
    ListenFenster& f = fenster();
    const bool zeile = state.range(0) == 1;
    WechselSuche suche(*f.liste, zeile);
    for (auto _ : state) {
        suche.naechste();
        f.s().ThumbNachholen();
    }
    if (f.liste->VertScrollBar_->Position() < 100 || f.liste->VertScrollBar_->Position() > 230)
        state.SkipWithError("thumb not near the middle");
    f.liste->SetLowHighKey(TKeyStr{}, TKeyStr{});
    f.liste->cSuchfeldSQL->SetChecked(true);
}
BENCHMARK(BM_ListQuickSearchWithThumb)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// A Shift range from the first record to the 20,001st in key order.
void BM_ListShiftRange20000(benchmark::State& state) {
    ListenFenster& f = fenster();
    f.liste->internselect = eInternSelectIntern;
    int ref = 0;
    std::string ks;
    tabelle().local->trKeyAnPlatz(kCallNummer, 20000, ref, ks);
    for (auto _ : state) {
        state.PauseTiming();
        f.liste->internselect_LoescheAlleMarker();
        f.s().FirstPage();
        f.liste->AddSelectRow_Current(3);
        f.liste->SetAndUpdateBrowserEx(ks, ref, eBrowRefExakt, true);
        state.ResumeTiming();
        f.liste->AddSelectRow_Current(2);
    }
    state.counters["marks"] = f.liste->internselect_anzmarkiert();
    if (f.liste->internselect_anzmarkiert() != 20001) state.SkipWithError("wrong range");
    f.liste->internselect_LoescheAlleMarker();
    f.liste->internselect = eInternSelectNone;
}
BENCHMARK(BM_ListShiftRange20000)->Unit(benchmark::kMillisecond);

// The 40-row grid painted with 500 records marked, the page's among them.
void BM_ListRepaintWith500Marks(benchmark::State& state) {
    ListenFenster& f = fenster();
    f.liste->internselect = eInternSelectIntern;
    f.s().FirstPage();
    TzvBrowSelect& sel = *f.liste->Browinternselect;
    for (int i = 1; i <= f.liste->PBrowser->LastDSRow(); i += 2) sel.markiere_Current(f.liste->PBrowser->BSA[i].Ref, 1);
    for (int r = 1; sel.anzmarkiert() < 500; r += 7) sel.markiere_Current(r, 1);
    QWidget* w = f.s().BrowGridIsam->Widget();
    for (auto _ : state) {
        f.liste->SchreibeSeite();
        benchmark::DoNotOptimize(w->grab());
    }
    state.counters["marks"] = sel.anzmarkiert();
    f.liste->internselect_LoescheAlleMarker();
    f.liste->internselect = eInternSelectNone;
}
BENCHMARK(BM_ListRepaintWith500Marks)->Unit(benchmark::kMillisecond);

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

// ---- The browse list through its DB grid ----------------------------------------------------
// The same table in a list window in the "Details" layout, shown by the DB-grid driver with
// about 30 rows on screen: binding with the first screen painted, line and page moves by
// the list's keys, the thumb to the middle, the last row, positioning on a key, and a
// change of the sort key, each followed by painting the grid offscreen.

namespace {

struct DBListenFenster {
    BenchDb db{tabelle().local};
    std::unique_ptr<TzvForm> form;
    TzvBrow* liste = nullptr;
    DBListenFenster() {
        Setups().getLayout()->LayoutVo5 = 1;
        form = zv::vcl::CreateForm<TzvForm>(nullptr);
        form->SetBounds(0, 0, 640, 900);
        liste = new TzvBrow(form.get());
        liste->SetAlign(zv::vcl::TAlign::alClient);
        liste->OnSetHeaderFooter = [this] {
            liste->SetHeaderFooter("Call;Nummer;Band", "", TCol2key{}, TbrFormat{}, "");
        };
        binde(kCallNummer);
        form->Show();
        for (int h = 900; h > 100 && zeilen() > kSichtbar; --h) form->SetHeight(h);
    }
    void binde(std::uint16_t key) {
        liste->InitBrowser(1, &db, key, nullptr, false, TKeyStr{}, TKeyStr{}, form.get(), eBrowListe, false);
    }
    TzvMouseDBGrid* grid() const { return liste->BrowDBGridCtrl->BrowGridDB; }
    int zeilen() const { return grid()->ClientHeight() / std::max(grid()->DefaultRowHeight(), 1); }
    TLiveTable& t() const { return *liste->BrowDBGridCtrl->GetDataSet(); }
    void male() const { benchmark::DoNotOptimize(grid()->Widget()->grab()); }
    bool taste(std::uint16_t k, bool ctrl = false) {
        zv::vcl::TShiftState s;
        s.ctrl = ctrl;
        return liste->iProcessPostCommand(s, k, false);
    }
};

DBListenFenster& dbFenster() {
    static DBListenFenster* f = new DBListenFenster();
    return *f;
}

void BM_DBListBindAndFirstScreen(benchmark::State& state) {
    DBListenFenster& f = dbFenster();
    for (auto _ : state) {
        f.binde(kCallNummer);
        f.male();
        if (f.t().RecordCount() != kZeilen) state.SkipWithError("rows missing");
    }
    state.counters["rows_on_screen"] = f.zeilen();
}
BENCHMARK(BM_DBListBindAndFirstScreen)->Unit(benchmark::kMillisecond);

// Down (40) or Page Down (34) from the first record on, painting after each key.
void BM_DBListKey(benchmark::State& state) {
    DBListenFenster& f = dbFenster();
    const auto k = static_cast<std::uint16_t>(state.range(0));
    f.taste(36, true);
    for (auto _ : state) {
        f.taste(k);
        f.male();
        if (f.t().RecNo() >= kZeilen - 100) {
            state.PauseTiming();
            f.taste(36, true);
            state.ResumeTiming();
        }
    }
    state.SetLabel(k == 40 ? "line" : "page");
}
BENCHMARK(BM_DBListKey)->Arg(40)->Arg(34)->Unit(benchmark::kMillisecond);

void BM_DBListThumbToTheMiddle(benchmark::State& state) {
    DBListenFenster& f = dbFenster();
    zv::vcl::TScrollBar* bar = f.liste->VertScrollBar_;
    for (auto _ : state) {
        state.PauseTiming();
        f.taste(36, true);
        bar->SetParams(0, 0, 100);
        state.ResumeTiming();
        int pos = 50;
        f.liste->BrowDBGridCtrl->OnScroll(bar, zv::vcl::TScrollCode::scTrack, pos);
        f.male();
    }
}
BENCHMARK(BM_DBListThumbToTheMiddle)->Unit(benchmark::kMillisecond);

void BM_DBListLastRow(benchmark::State& state) {
    DBListenFenster& f = dbFenster();
    for (auto _ : state) {
        state.PauseTiming();
        f.taste(36, true);
        state.ResumeTiming();
        f.taste(35, true);
        f.male();
    }
}
BENCHMARK(BM_DBListLastRow)->Unit(benchmark::kMillisecond);

// Positioning on a call spread over the table (the nearest row at or behind it).
void BM_DBListPositionOnAKey(benchmark::State& state) {
    DBListenFenster& f = dbFenster();
    int i = 0;
    for (auto _ : state) {
        i = (i + 7777) % kZeilen;
        f.liste->SetAndUpdateBrowserEx(callVon(i + 1), 0, eBrowRefExakt, false);
        f.male();
    }
}
BENCHMARK(BM_DBListPositionOnAKey)->Unit(benchmark::kMillisecond);

// The sort key changes between call and band, keeping the current record.
void BM_DBListSortChange(benchmark::State& state) {
    DBListenFenster& f = dbFenster();
    f.liste->SetAndUpdateBrowserEx("", 0, eBrowRefExakt, false);
    std::uint16_t key = kCallNummer;
    for (auto _ : state) {
        key = key == kCallNummer ? 3 : kCallNummer;
        f.liste->SetKeyNr(key);
        f.liste->SetAndUpdateBrowser(f.liste->GetCurrentDatRef(), eBrowRefExakt, false);
        f.male();
    }
}
BENCHMARK(BM_DBListSortChange)->Unit(benchmark::kMillisecond);

// The quick search in line mode (1) and filter mode (0) on the DB grid, the grid painted
// after each: the same texts as on the string grid.
void BM_DBListQuickSearch(benchmark::State& state) {
    DBListenFenster& f = dbFenster();
    const bool zeile = state.range(0) == 1;
    WechselSuche suche(*f.liste, zeile);
    for (auto _ : state) {
        suche.naechste();
        f.male();
    }
    state.counters["rows"] = f.t().RecordCount();
    f.liste->SetLowHighKey(TKeyStr{}, TKeyStr{});
    f.liste->cSuchfeldSQL->SetChecked(true);
    f.liste->SetAndUpdateBrowserEx("", 0, eBrowRefExakt, false);
}
BENCHMARK(BM_DBListQuickSearch)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (!std::getenv("DISPLAY") && !std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
