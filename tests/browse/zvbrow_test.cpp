// The browse list on a window over a SQLite table, driven offscreen: binding, the string
// grid's scale, keys, the thumb, geometry and cell mapping, headers and row texts, mouse
// clicks, the unbound list, failed and repeated binding, positioning on a record, the
// scroll timer of the DB grid and the navigation tool bar.
#include "browse/zvbrow.h"

#include "base/strings.h"
#include "base/texttable.h"
#include "kit/base_window.h"
#include "table_fixture.h"

#include <QApplication>
#include <QTest>
#include <QWheelEvent>
#include <QWidget>
#include <cstdio>
#include <string>
#include <vector>

using namespace browsetest;
using namespace zv::vcl;

namespace {

// Holds the table, its database object and the window in the order they must be built. Members are
// destroyed in reverse, so the window with its list goes before db and t, which the list still
// refers to. Tests call fuelle, fenster, binde and, when they send keys or clicks, zeige, in that
// order.
struct ListeTest : StoreTest {
    // Before the window: the list's last events during its destruction land here.
    std::vector<std::string> ereignisse;
    TestTabelle t;
    std::unique_ptr<TestDb> db;
    std::unique_ptr<TzvForm> form;
    TzvBrow* liste = nullptr;

    // Returns void because the ASSERT macros leave the function with a plain return.
    // ASSERT_NO_FATAL_FAILURE passes on a failure inside fuelleNummern, so db is not built over a
    // half-filled table.
    void fuelle(int n) {
        ASSERT_EQ(t.open(datei()), 0);
        ASSERT_NO_FATAL_FAILURE(fuelleNummern(t, n));
        db = std::make_unique<TestDb>(t.local);
    }
    // A window with the list filling it; the host builds rows as call;number;band.
    void fenster(int breite = 500, int hoehe = 400) {
        // Replacing form destroys an earlier window, after which a pointer kept from the old list
        // dangles; liste is set anew right below.
        form = CreateForm<TzvForm>(nullptr);
        form->SetBounds(0, 0, breite, hoehe);
        liste = nummernListe(form.get(), t, "Call;Nummer;Band", "Call Nummer Band");
    }
    // An exception from InitBrowser passes through here to the caller, which the test for failed
    // binding depends on.
    void binde(std::uint16_t key = kNummer) {
        ASSERT_TRUE(liste->InitBrowser(1, db.get(), key, nullptr, false, TKeyStr{}, TKeyStr{}, form.get(),
                                       eBrowListe, false));
    }
    // Shows the window with the keyboard focus in the grid.
    void zeige() {
        // Qt gives keyboard focus within the active window, so the window is activated before
        // SetFocus. processEvents then delivers the pending show and focus events before the first
        // key is sent.
        form->Show();
        QApplication::setActiveWindow(form->Widget());
        grid()->SetFocus();
        QApplication::processEvents();
    }
    TzvMouseGrid* grid() const { return liste->BrowStringGridCtrl->BrowGridIsam; }
    // Null until a binding has created the browser, so tests bind before they look through it.
    TKBrowser* pb() const { return liste->PBrowser.get(); }
    std::uint16_t seite() const { return liste->BrowStringGridCtrl->_lwFullPage; }
    // The numbers the grid shows, row by row.
    std::vector<int> nummern() const {
        // Cells takes the column first, and column 1 holds the number because rows are built as
        // call;number;band. Empty rows are skipped, so a page that is not full gives as many
        // numbers as it shows records.
        std::vector<int> r;
        for (int row = grid()->FixedRows(); row < grid()->RowCount(); ++row)
            if (!grid()->Cells(1, row).empty()) r.push_back(std::atoi(grid()->Cells(1, row).c_str()));
        return r;
    }
    // An empty cell gives 0, which is no record's number since the numbering starts at 1.
    int aktuelleNummer() const { return std::atoi(grid()->Cells(1, grid()->Row()).c_str()); }
    void taste(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) { QTest::keyClick(grid()->Widget(), k, m); }
};

// Both ends belong to the result: bereich(2, 4) is {2, 3, 4}. With bis below von it is empty,
// which is what nummern gives for a grid without rows.
std::vector<int> bereich(int von, int bis) {
    std::vector<int> r;
    for (int i = von; i <= bis; ++i) r.push_back(i);
    return r;
}

TEST_F(ListeTest, VerticalScaleFollowsTheRecordCount) {
    struct Fall {
        int saetze;
        int skala;
    };
    // Below 3000 records the scale has one position per record, counted from 0: 2999 records end
    // at 2998. At 3000 it changes to the fixed end 247, and positions have to be converted. An
    // empty table gives 0, not -1.
    for (const Fall& f : {Fall{0, 0}, Fall{2999, 2998}, Fall{3000, 247}}) {
        TestTabelle tab;
        // Each case gets a file of its own, T0, T2999 and T3000, so no case counts the records of
        // another.
        ASSERT_EQ(tab.open(datei("T" + std::to_string(f.saetze))), 0);
        (void)tab.local->trStartCache(true);
        for (int i = 1; i <= f.saetze; ++i) ASSERT_TRUE(tab.add("C" + std::to_string(i), i, 'A'));
        ASSERT_TRUE(tab.local->trEndcache(true));
        TestDb d(tab.local);
        db.reset();
        fenster();
        // The list was set up over t, which this test never opens, so the handler that builds rows
        // is taken away. The scale depends on the record count alone.
        liste->OnBuildRow = nullptr;
        ASSERT_TRUE(liste->InitBrowser(1, &d, kNummer, nullptr, false, TKeyStr{}, TKeyStr{}, form.get(), eBrowListe,
                                       false));
        EXPECT_EQ(liste->BrowStringGridCtrl->lwVertScale, f.skala) << f.saetze;
        EXPECT_EQ(liste->VertScrollBar_->Max(), f.skala);
        // The list is bound to d, which ends with this pass of the loop. The window has to go
        // first, or the list would outlive its table.
        form.reset();
    }
}

TEST_F(ListeTest, DownOnTheBottomLineScrollsOneRowAndStopsAtTheLastRecord) {
    fuelle(100);
    fenster();
    binde();
    zeige();
    const int P = seite();
    // The page size follows from font and window height, so the test reads it instead of fixing
    // it. Below 100 there is a record left to scroll to.
    ASSERT_GT(P, 3);
    ASSERT_LT(P, 100);
    EXPECT_EQ(nummern(), bereich(1, P));
    // P - 1 steps lead from row 1 to row P without scrolling. With P = 15 the next Down shows 2 to
    // 16, and the current record 16 stays in screen row 15.
    for (int i = 1; i < P; ++i) taste(Qt::Key_Down);
    EXPECT_EQ(aktuelleNummer(), P);
    EXPECT_EQ(pb()->CurDSRow(), P);
    taste(Qt::Key_Down);
    EXPECT_EQ(nummern(), bereich(2, P + 1));
    EXPECT_EQ(aktuelleNummer(), P + 1);
    EXPECT_EQ(pb()->CurDSRow(), P);
    // Page row and grid row are the same number here, because the header takes grid row 0 and page
    // rows count from 1.
    EXPECT_EQ(grid()->Row(), P);
    // The last record on the bottom line: Down moves nothing.
    taste(Qt::Key_End, Qt::ControlModifier);
    // The last page is a full one: with P = 15 it shows 86 to 100, not a remainder with empty rows
    // below.
    EXPECT_EQ(nummern(), bereich(100 - P + 1, 100));
    // Set directly, so the check does not depend on which row Ctrl+End made current.
    pb()->SetCurDSRow(static_cast<std::uint16_t>(P));
    taste(Qt::Key_Down);
    EXPECT_EQ(nummern(), bereich(100 - P + 1, 100));
    EXPECT_EQ(pb()->CurDSRow(), P);
    // Screen and browser must agree on the record, so both the reference from BSA, indexed by the
    // page row from 1, and the text in the grid are compared.
    EXPECT_EQ(liste->GetCurrentDatRef(), pb()->BSA[P].Ref);
    EXPECT_EQ(std::atoi(grid()->Cells(1, P).c_str()), 100);
}

TEST_F(ListeTest, PageKeysKeepTheScreenRowAndCtrlKeysShowTheFirstPage) {
    fuelle(100);
    fenster();
    binde();
    zeige();
    const int P = seite();
    // Three steps from row 1 make row 4 current. With P = 15, PageDown then shows 16 to 30 with 19
    // current, and PageUp leads back to record 4.
    for (int i = 0; i < 3; ++i) taste(Qt::Key_Down);
    taste(Qt::Key_PageDown);
    EXPECT_EQ(nummern(), bereich(P + 1, 2 * P));
    EXPECT_EQ(pb()->CurDSRow(), 4);
    EXPECT_EQ(aktuelleNummer(), P + 4);
    taste(Qt::Key_PageUp);
    EXPECT_EQ(nummern(), bereich(1, P));
    EXPECT_EQ(aktuelleNummer(), 4);
    // Two pages down first, so that Ctrl+Home and Ctrl+PageUp have to jump further than a single
    // page.
    for (Qt::Key k : {Qt::Key_Home, Qt::Key_PageUp}) {
        taste(Qt::Key_PageDown);
        taste(Qt::Key_PageDown);
        taste(k, Qt::ControlModifier);
        EXPECT_EQ(nummern(), bereich(1, P)) << k;
    }
    // Plain Home scrolls to the first column only.
    taste(Qt::Key_PageDown);
    // Moves the view sideways so that Home has something to undo; the shown records must stay
    // those of the second page.
    grid()->SetLeftCol(1);
    taste(Qt::Key_Home);
    EXPECT_EQ(nummern(), bereich(P + 1, 2 * P));
    EXPECT_EQ(grid()->LeftCol(), grid()->FixedCols());
}

TEST_F(ListeTest, ThumbDragKeepsTheScreenRowAndWheelMovesOneRow) {
    // 3000 is the smallest count with the fixed scale, so a position stands for about twelve
    // records and the rounding in both directions gets tested.
    fuelle(3000);
    fenster();
    binde();
    zeige();
    for (int i = 0; i < 4; ++i) taste(Qt::Key_Down);
    ASSERT_EQ(pb()->CurDSRow(), 5);
    // Position 124 of 247 is place (124 * 2999 + 123) div 247 = 1506 of the key order:
    // number 1507, which stays in screen row 5.
    liste->VertScrollBar_->Scroll(TScrollCode::scTrack, 124);
    EXPECT_EQ(pb()->CurDSRow(), 5);
    EXPECT_EQ(aktuelleNummer(), 1507);
    // With 1507 in screen row 5 the page begins four records earlier, at 1503.
    EXPECT_EQ(nummern().front(), 1503);
    // Place 1506 back on the scale: (1506 * 247 + 1499) div 2999 = 124.
    EXPECT_EQ(liste->VertScrollBar_->Position(), 124);
    // The wheel turned towards the user: one row down.
    QWheelEvent rad(QPointF(20, 40), grid()->Widget()->mapToGlobal(QPointF(20, 40)), QPoint(), QPoint(0, -120),
                    Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    // sendEvent delivers at once, so the result can be checked without processEvents. One notch
    // moves the current row from 5 to 6; the page stays, as there is room below.
    QApplication::sendEvent(grid()->Widget(), &rad);
    EXPECT_EQ(aktuelleNummer(), 1508);
    EXPECT_EQ(pb()->CurDSRow(), 6);
}

TEST_F(ListeTest, AGridTooSmallGetsOneRowAndTheListGrowsByOneRowHeight) {
    fuelle(20);
    fenster();
    binde();
    // An aligned list would get its size from the window, so the alignment goes before the bounds
    // are set by hand.
    liste->SetAlign(TAlign::alNone);
    liste->sperreresize = true;
    liste->SetBounds(0, 0, 300, 30);
    liste->Reinit();
    // At a height of 30 no data row fits. The page size must still not become 0, so the list grows
    // by one row height: with rows of 20 it would end at 50.
    EXPECT_EQ(seite(), 1);
    EXPECT_EQ(liste->Height(), 30 + grid()->DefaultRowHeight());
}

TEST_F(ListeTest, PageRowsAndGridCellsMapBothWaysInEveryLayout) {
    fuelle(5);
    fenster();
    binde();
    // One header row, five data rows and four columns without a fixed one: the numbers the
    // expected cells below are worked out from.
    grid()->SetFixedCols(0);
    grid()->SetFixedRows(1);
    grid()->SetRowCount(6);
    grid()->SetColCount(4);
    struct Fall {
        enumbrLayoutInhalt lay;
        std::uint16_t d;
        TbrRowCol zelle;
    };
    // Details and two-line: row d of the page in grid row d. Liste: 5 data rows a column,
    // so row 7 is the second in column 1. Miniaturansicht: 4 cells a row, so row 7 is
    // the third cell of grid row 2.
    const Fall faelle[] = {{ebrLayoutLang, 3, {3, 0}},
                           {ebrLayoutZweizeilig, 3, {3, 0}},
                           {ebrLayoutKurz, 7, {2, 1}},
                           {ebrLayoutIcons, 7, {2, 2}}};
    for (const Fall& f : faelle) {
        liste->brLayout = f.lay;
        // Liste: (7 - 1) / 5 gives column 1 and (7 - 1) % 5 + 1 gives row 2. Miniaturansicht: (7 -
        // 1) / 4 + 1 gives row 2 and (7 - 1) % 4 gives column 2.
        const TbrRowCol rc = liste->BrowStringGridCtrl->DSRow2RowCol(f.d);
        EXPECT_EQ(rc, f.zelle) << f.lay;
        EXPECT_EQ(liste->BrowStringGridCtrl->RowCol2DSRow_(rc.Row, rc.Col), f.d) << f.lay;
        // 20 is every data cell of the grid, 5 rows by 4 columns. In the two layouts with one
        // record per row, d runs past the last grid row and must still map back unclipped.
        for (std::uint16_t d = 1; d <= 20; ++d) {
            const TbrRowCol z = liste->BrowStringGridCtrl->DSRow2RowCol(d);
            EXPECT_EQ(liste->BrowStringGridCtrl->RowCol2DSRow_(z.Row, z.Col), d) << f.lay << " " << d;
        }
    }
    liste->brLayout = ebrLayoutLang;
}

TEST_F(ListeTest, HeaderRowTextsAndFooter) {
    fuelle(5);
    fenster();
    binde();
    TzvBrowStringGridCtrl& s = *liste->BrowStringGridCtrl;
    // Three captions, three data columns; the last one fills the grid.
    EXPECT_EQ(grid()->ColCount(), 3);
    EXPECT_EQ(grid()->Cells(2, 0), "Band");
    // The column widths, one grid line for each column and 5 pixels make up the client width, so
    // the last column has to absorb what the first two leave.
    int summe = 5;
    for (int c = 0; c < 3; ++c) summe += grid()->ColWidths(c) + grid()->GridLineWidth();
    EXPECT_EQ(summe, grid()->ClientWidth());
    // The captions came in separated by semicolons and are handed back separated by commas.
    EXPECT_EQ(s.GetFDFelder(), "Call,Nummer,Band");
    // More pieces than columns: the rest is dropped; fewer: the earlier columns stay,
    // the last is emptied.
    s.WriteStringOut("A;B;C;D", 1);
    EXPECT_EQ(grid()->Cells(0, 1) + grid()->Cells(1, 1) + grid()->Cells(2, 1), "ABC");
    s.WriteStringOut("X", 1);
    // B is left over from the write before, since a text with one piece sets column 0 and empties
    // the last column but does not touch those between.
    EXPECT_EQ(grid()->Cells(0, 1) + "|" + grid()->Cells(1, 1) + "|" + grid()->Cells(2, 1), "X|B|");
    s.WriteStringOut("", 1);
    // The empty text is a case of its own: by the rule for short texts B would have stayed.
    EXPECT_EQ(grid()->Cells(0, 1) + grid()->Cells(1, 1) + grid()->Cells(2, 1), "");
    // Liste: an empty text empties its one cell.
    liste->brLayout = ebrLayoutKurz;
    s.WriteStringOut("N1[8]", 1);
    s.WriteStringOut("N2[8]", 2);
    s.WriteStringOut("", 2);
    // In this layout each text belongs to one cell, so emptying page row 2 must leave the
    // neighbour of page row 1 as it was.
    EXPECT_EQ(grid()->Cells(0, 1), "N1[8]");
    EXPECT_EQ(grid()->Cells(0, 2), "");
    liste->brLayout = ebrLayoutLang;
    // The footer of the one character 254 is none.
    TCol2key k{};
    s.SetHeaderFooterPrim("Call;Nummer;Band", "Fuß", false, k, TbrFormat{}, "");
    EXPECT_EQ(liste->lwFooter, "Fuß");
    // The byte 0xFE occurs in no UTF-8 text, so the mark cannot be confused with a real footer. It
    // has to remove the footer set just before.
    s.SetHeaderFooterPrim("Call;Nummer;Band", std::string(1, '\xFE'), false, k, TbrFormat{}, "");
    EXPECT_EQ(liste->lwFooter, "");
}

TEST_F(ListeTest, ClicksChooseTheRowUntilTheTakeOverLock) {
    fuelle(20);
    fenster();
    binde();
    zeige();
    // Clicks three pixels inside the cell, clear of its border, in the coordinates of the grid's
    // widget. zeige must have run, so that the cells have their place.
    auto klick = [this](int row) {
        const TRect r = grid()->CellRect(1, row);
        QTest::mouseClick(grid()->Widget(), Qt::LeftButton, Qt::NoModifier, QPoint(r.Left + 3, r.Top + 3));
    };
    klick(3);
    EXPECT_EQ(pb()->CurDSRow(), 3);
    EXPECT_EQ(liste->GetCurrentDatRef(), pb()->BSA[3].Ref);
    // With the lock set the click on row 5 is ignored and row 3 stays current.
    pb()->SperreNachUebernahme = true;
    klick(5);
    EXPECT_EQ(pb()->CurDSRow(), 3);
}

// InitBrowser is never called here, so every call has to cope with the missing browser: getters
// return 0 or an empty text, and paging does nothing.
TEST_F(ListeTest, AnUnboundListShowsItsBarsAndIgnoresPaging) {
    fenster();
    form->Show();
    EXPECT_TRUE(liste->FooterPanel->Visible());
    EXPECT_EQ(liste->ToolbarHR->ButtonCount(), 6);
    EXPECT_EQ(liste->GetCurrentKeyNr(), 0);
    EXPECT_EQ(liste->GetCurrentDatRef(), 0);
    EXPECT_EQ(liste->GetCurrentKeyStr(), "");
    EXPECT_FALSE(liste->CanCallLowBrowser());
    liste->SetKeyNr(3);
    liste->SetLowHighKey(ToStrings::Str2KeyStr("A"), ToStrings::Str2KeyStr("B"));
    liste->FirstPage();
    liste->PageDown();
    liste->LastPage();
    // Each button is clicked, since each leads to a navigation command that needs a browser.
    for (int i = 0; i < 6; ++i) liste->ToolbarHR->Buttons(i)->Click();
    // 40 is the virtual key code of Down; false tells the caller that the key was not used.
    // Neither SetKeyNr nor the paging calls may have created a browser by then.
    EXPECT_FALSE(liste->iProcessPostCommand({}, 40, false));
    EXPECT_EQ(liste->GetCurrentKeyNr(), 0);
    EXPECT_EQ(pb(), nullptr);
}

TEST_F(ListeTest, FailedBindingNamesItsStepAfterTheHostClosedItsTables) {
    fuelle(5);
    fenster();
    // The handler writes to ereignisse and stays set until the list is gone, which is why that
    // vector is the fixture's first member.
    liste->OnEntf_brDats = [this] { ereignisse.push_back("Entf"); };
    liste->OnInit_brDats = [] { return false; };
    try {
        binde();
        FAIL() << "no exception";
    } catch (const EConstructorInvalid& e) {
        EXPECT_EQ(std::string(e.what()), TextUebersetzen("Fehler beim Erstellen der Liste!") + " (FNr 1)");
        // Checked inside the catch block: the host's clean-up must have run exactly once by the
        // time the exception arrives.
        EXPECT_EQ(ereignisse, std::vector<std::string>{"Entf"});
    }
    // A table object without an open handle fails at the second step.
    liste->OnInit_brDats = nullptr;
    TestDb ohne(nullptr);
    try {
        liste->InitBrowser(1, &ohne, kNummer, nullptr, false, TKeyStr{}, TKeyStr{}, form.get(), eBrowListe, false);
        FAIL() << "no exception";
    } catch (const EConstructorInvalid& e) {
        EXPECT_NE(std::string(e.what()).find("(FNr 2)"), std::string::npos);
    }
    // The mark for a running binding must be cleared on the way out by exception too, or the list
    // would go on as if still being bound.
    EXPECT_FALSE(liste->inInitBrowser);
}

TEST_F(ListeTest, RebindingStartsAfreshAndPositioningFollowsTheReference) {
    fuelle(100);
    fenster();
    // The first binding uses another key and leaves a sort choice and a search text behind, so the
    // second one has something to clear.
    binde(kCallNummer);
    liste->SortlistItemsadd("Call");
    liste->SortlistItemsadd("Nummer");
    liste->SetSortlistItemIndex(1);
    liste->SuchFeld->SetText("N00");
    binde(kNummer);
    EXPECT_EQ(liste->GetCurrentKeyNr(), kNummer);
    EXPECT_EQ(liste->SortlistItemIndex(), -1);
    EXPECT_EQ(liste->SuchFeld->Text(), "");
    // Five steps make row 6 current, the row in which the record looked up below has to appear.
    for (int i = 0; i < 5; ++i) liste->BrowStringGridCtrl->Linedown();
    // 0: the table's work record.
    ASSERT_TRUE(t.local->trFindByRef(pb()->BSA[1].Ref + 56));
    // The number is read from the record found, so the test does not assume that references and
    // numbers run in step.
    const int ziel = t.rec(true)->nummer;
    liste->SetAndUpdateBrowser(0, eBrowRefExakt, true);
    EXPECT_EQ(aktuelleNummer(), ziel);
    EXPECT_EQ(pb()->CurDSRow(), 6);
    // Negative: the start of the key range.
    liste->SetAndUpdateBrowser(-1, eBrowRefExakt, true);
    EXPECT_EQ(nummern().front(), 1);
}

// The DB grid's driver that records the scroll-bar moves it is handed.
struct ScrollZeuge : TzvBrowDBGridCtrl {
    using TzvBrowDBGridCtrl::TzvBrowDBGridCtrl;
    std::vector<std::pair<TScrollCode, int>> moves;
    // Notes the position by value and does not call the base class, so the list stays where it is
    // and p is handed back unchanged.
    void OnScroll(TComponent*, TScrollCode c, int& p) override { moves.emplace_back(c, p); }
};

TEST_F(ListeTest, ScrollTimerPassesOnlyTheLastMoveOfABurst) {
    fuelle(5);
    fenster();
    // With forced editing the list would take the string grid even over SQLite, and the timer path
    // of the DB grid would not be reached.
    liste->forceeditormodus = false;
    binde();
    ASSERT_EQ(liste->getBrowGridTyp(), eGridDB_);
    auto zeuge = std::make_unique<ScrollZeuge>(liste);
    // The list takes over the driver in the next line; z stays usable as long as the list keeps
    // it.
    ScrollZeuge* z = zeuge.get();
    liste->BrowDBGridCtrl = std::move(zeuge);
    liste->VertScrollBar_->Scroll(TScrollCode::scTrack, 10);
    liste->VertScrollBar_->Scroll(TScrollCode::scTrack, 20);
    // The handler takes the position by reference, so it needs a variable.
    int pos = 30;
    liste->VertScrollBarScroll(liste->VertScrollBar_, TScrollCode::scEndScroll, pos);
    // Two moves and the end of the drag have come in, yet nothing is passed on before the timer
    // runs out. No events are processed here, so it cannot run out by itself.
    EXPECT_TRUE(z->moves.empty());
    ASSERT_NE(liste->scrollvtimer, nullptr);
    EXPECT_EQ(liste->scrollvtimer->Interval(), 100);
    // Fired by hand instead of waiting. Of 10, 20 and 30 the last position counts, and it arrives
    // as scTrack although 30 came with scEndScroll. The timer then switches itself off until the
    // next move.
    liste->scrollvtimer->Fire();
    ASSERT_EQ(z->moves.size(), 1u);
    EXPECT_EQ(z->moves[0].first, TScrollCode::scTrack);
    EXPECT_EQ(z->moves[0].second, 30);
    EXPECT_FALSE(liste->scrollvtimer->Enabled());
}

TEST_F(ListeTest, ToolbarButtonsTellTheHostBeforeTheyMove) {
    fuelle(100);
    fenster();
    binde();
    const int P = seite();
    std::vector<int> beimScrollen;
    // Notes the first number shown at the moment of the call, which tells whether the host hears
    // of the move before or after the rows change.
    liste->OnBrowScroll = [&] { beimScrollen.push_back(nummern().front()); };
    struct Fall {
        int knopf;
        int ersteNachher;
    };
    // Next page, last page, previous page, first page.
    const Fall faelle[] = {{4, P + 1}, {5, 100 - P + 1}, {1, 100 - 2 * P + 1}, {0, 1}};
    std::vector<int> erwartet;
    int vorher = 1;
    for (const Fall& f : faelle) {
        liste->ToolbarHR->Buttons(f.knopf)->Click();
        // The host must have seen the page from before the click. With P = 15 the pages begin at
        // 16, 86, 71 and 1, so the host notes 1, 16, 86 and 71.
        erwartet.push_back(vorher);
        EXPECT_EQ(nummern().front(), f.ersteNachher) << f.knopf;
        vorher = f.ersteNachher;
    }
    EXPECT_EQ(beimScrollen, erwartet);
}

TEST_F(ListeTest, RowTextsOfAnyBytesAndLengthShow) {
    fuelle(3);
    fenster();
    std::string gross;
    // Every byte value 256 times over, zero bytes included. The semicolon is replaced because it
    // would split the text into columns; this way all of it belongs in column 0.
    for (int i = 0; i < 65536; ++i) gross.push_back(static_cast<char>(i % 256 == ';' ? 'x' : i % 256));
    liste->OnBuildRow = [&](RowRec& RR) { RR.Row = gross; };
    liste->GridSetDefaultdrawing(false);
    binde();
    zeige();
    // Grabbing makes the window paint, so the cell with the long text really goes through the
    // drawing code.
    const QImage bild = form->Widget()->grab().toImage();
    EXPECT_FALSE(bild.isNull());
    // The full size shows that the text was cut neither at a zero byte nor by a 16-bit length,
    // which ends at 65535.
    EXPECT_EQ(grid()->Cells(0, 1).size(), gross.size());
}

} // namespace

namespace {

TEST_F(ListeTest, TheGridFollowsDriverLayoutAndEditing) {
    fenster();
    liste->forceeditormodus = false;
    struct Fall {
        enumTreiberTyp treiber;
        enumbrLayoutInhalt lay;
        bool force;
        enumBrowGridTyp grid;
    };
    const Fall faelle[] = {
        {eTreiberIsam, ebrLayoutLang, false, eGridString_},   {eTreiberSQLite, ebrLayoutLang, false, eGridDB_},
        {eTreiberSQLite, ebrLayoutZweizeilig, false, eGridDB_}, {eTreiberSQLite, ebrLayoutKurz, false, eGridString_},
        {eTreiberSQLite, ebrLayoutIcons, false, eGridString_}, {eTreiberSQLite, ebrLayoutLang, true, eGridString_},
    };
    // The DB grid needs three things at once: the SQLite driver, a layout with one record per row,
    // and no forced editing. The fields are set directly, as the choice is worked out afresh at
    // each call.
    for (const Fall& f : faelle) {
        liste->BrowTreiberTyp = f.treiber;
        liste->brLayout = f.lay;
        liste->forceeditormodus = f.force;
        EXPECT_EQ(liste->getBrowGridTyp(), f.grid) << f.treiber << " " << f.lay << " " << f.force;
    }
    // In-list editing shows the string grid too (after its notice).
    liste->BrowTreiberTyp = eTreiberSQLite;
    liste->brLayout = ebrLayoutLang;
    liste->forceeditormodus = false;
    // A member of the class, not of this list, so it is set here instead of relying on what an
    // earlier test left. The expected answer must be registered before SetEditorModus, which
    // brings up the notice.
    TzvBrow::EditierHinweisOffen = true;
    zvtest::messages().expect(zv::seams::MessageKind::Continue);
    liste->SetEditorModus(true);
    EXPECT_EQ(liste->getBrowGridTyp(), eGridString_);
    liste->SetEditorModus(false);
}

TEST_F(ListeTest, EditButtonOnlyWithTheEditedTextEventAndHeaderLockedWhileTheSortListFills) {
    fuelle(10);
    fenster();
    // Runs while binde is at work. Its header change must be refused, so cell (0, 0) still reads
    // Call, while its sort entry is accepted.
    liste->OnInitSortList = [this] {
        liste->SetHeaderFooter("Anders", "", TCol2key{}, TbrFormat{}, "");
        liste->SortlistItemsadd("Nummer");
    };
    binde();
    EXPECT_EQ(grid()->Cells(0, 0), "Call");
    EXPECT_EQ(liste->SortListItemsCount(), 1);
    EXPECT_FALSE(liste->EditButton->Visible());
    liste->AnpassungPanels();
    EXPECT_FALSE(liste->EditButton->Visible());
    liste->OnBrowTextausZelle = [](TComponent*, int, int, const std::string&) {};
    // The button's visibility is worked out in AnpassungPanels, so that has to run again after the
    // handler is set.
    liste->AnpassungPanels();
    EXPECT_TRUE(liste->EditButton->Visible());
}

} // namespace

namespace {

TEST_F(ListeTest, KeyCommandsMarkEnterCloseAndDelete) {
    fuelle(100);
    fenster();
    binde();
    zeige();
    std::vector<int> modi;
    int enter = 0, loeschen = 0;
    liste->OnAddSelectRow = [&](int m) { modi.push_back(m); };
    liste->OnBrowEnter = [&] { ++enter; };
    liste->OnDatensatz_Loeschen = [&] {
        ++loeschen;
        return true;
    };
    TShiftState shift;
    shift.shift = true;
    // The numbers are Windows virtual key codes: 40 Down, 34 PgDn, 13 Enter, 27 Esc, 46 Del.
    EXPECT_TRUE(liste->iProcessPostCommand(shift, 40, false)); // Shift+Down
    EXPECT_TRUE(liste->iProcessPostCommand(shift, 34, false)); // Shift+PgDn
    // Each marking key reaches the host once, with a mode of its own: 3 for the single row, 2 for
    // the page.
    EXPECT_EQ(modi, (std::vector<int>{3, 2}));
    EXPECT_TRUE(liste->iProcessPostCommand({}, 13, false));
    EXPECT_EQ(enter, 1);
    // Esc: the list asks before it closes unless the close was confirmed (Status).
    EXPECT_TRUE(liste->iProcessPostCommand({}, 27, false));
    EXPECT_TRUE(liste->CloseFrage);
    EXPECT_TRUE(liste->iProcessPostCommand({}, 27, true));
    EXPECT_FALSE(liste->CloseFrage);
    // Del deletes from the grid and from the quick-search field.
    EXPECT_TRUE(liste->iProcessPostCommand({}, 46, false));
    // The second Del comes with the focus outside the grid and must reach the same handler, which
    // makes two deletions in all.
    liste->SuchFeld->SetFocus();
    QApplication::processEvents();
    EXPECT_TRUE(liste->iProcessPostCommand({}, 46, false));
    EXPECT_EQ(loeschen, 2);
}

} // namespace
