// Row marking in the browse list over a SQLite table: marks as a set of references,
// the single mark on the current row, Shift ranges by mouse, the rubber band, and the
// host's walk over the marked records.
#include "liste_fixture.h"

#include "support/seam_guard.h"

using namespace listentest;
using namespace zv::vcl;

namespace {

struct Markierung : ListenFixture {
    TzvBrowSelect* sel = nullptr;
    int ereignisse = 0;
    void SetUp() override {
        fuelle(30);
        fenster();
        binde();
        zeige();
        liste->internselect = eInternSelectIntern;
        liste->OnInternselect = [this] { ++ereignisse; };
        sel = liste->Browinternselect.get();
    }
    std::int32_t ref(int zeile) const { return pb()->BSA[zeile].Ref; }
    QPoint mitte(int row) const {
        const TRect r = grid()->CellRect(1, row);
        return QPoint(r.Left + r.Width() / 2, r.Top + r.Height() / 2);
    }
    void klick(int row, Qt::KeyboardModifiers m = Qt::NoModifier) {
        QTest::mouseClick(grid()->Widget(), Qt::LeftButton, m, mitte(row));
    }
    // The page rows whose records are marked.
    std::vector<int> markierteZeilen() const {
        std::vector<int> r;
        for (int i = 1; i <= pb()->LastDSRow(); ++i)
            if (sel->istmarkiert_(ref(i))) r.push_back(i);
        return r;
    }
};

TEST_F(Markierung, MarksAreASetOfReferences) {
    sel->markiere_Current(ref(2), 1);
    sel->markiere_Current(ref(2), 1);
    EXPECT_EQ(sel->anzmarkiert(), 1);
    EXPECT_EQ(sel->internselectarray.size(), 1u);
    EXPECT_EQ(ereignisse, 1);
    // Toggled twice: marked, then not; the only mark gone empties the list.
    sel->markiere_Current(ref(4), 2);
    sel->markiere_Current(ref(4), 2);
    EXPECT_FALSE(sel->istmarkiert_(ref(4)));
    sel->markiere_Current(ref(2), 0);
    EXPECT_EQ(sel->anzmarkiert(), 0);
    EXPECT_TRUE(sel->internselectarray.empty());
    EXPECT_FALSE(sel->erste());
    // Unmarking an unmarked record runs no event.
    const int vorher = ereignisse;
    sel->markiere_Current(ref(5), 0);
    EXPECT_EQ(ereignisse, vorher);
    // No built-in marking while editing or in another marking mode.
    liste->internselect = eInternSelectNone;
    liste->AddSelectRow_Current(3);
    EXPECT_EQ(sel->anzmarkiert(), 0);
}

TEST_F(Markierung, OneMarkOnTheCurrentRowIsNoMarking) {
    for (int i = 0; i < 3; ++i) liste->BrowStringGridCtrl->Linedown();
    ASSERT_EQ(liste->GetCurrentRec(), 0);
    sel->markiere_Current(liste->GetCurrentDatRef(), 1);
    EXPECT_FALSE(liste->internselect_markiert());
    EXPECT_EQ(liste->internselect_anzmarkiert(), 1);
    liste->GetCurrentRec();
    sel->markiere_Current(ref(1), 1);
    EXPECT_TRUE(liste->internselect_markiert());
    // One mark elsewhere counts.
    sel->markiere_Current(liste->GetCurrentDatRef(), 0);
    liste->GetCurrentRec();
    EXPECT_TRUE(liste->internselect_markiert());
}

TEST_F(Markierung, AShiftRangeUpwardsMarksBothEndsAndEveryRowBetween) {
    klick(8);
    EXPECT_EQ(markierteZeilen(), std::vector<int>{8});
    klick(3, Qt::ShiftModifier);
    EXPECT_EQ(markierteZeilen(), (std::vector<int>{3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(pb()->CurDSRow(), 3);
    // Ctrl toggles one row; a plain click elsewhere starts afresh.
    klick(5, Qt::ControlModifier);
    EXPECT_EQ(markierteZeilen(), (std::vector<int>{3, 4, 6, 7, 8}));
    klick(10);
    EXPECT_EQ(markierteZeilen(), std::vector<int>{10});
    // Downwards too.
    klick(12, Qt::ShiftModifier);
    EXPECT_EQ(markierteZeilen(), (std::vector<int>{10, 11, 12}));
}

TEST_F(Markierung, TheRubberBandMarksWhatItSweepsAndUnmarksWhatItLeaves) {
    TShiftState links;
    links.left = true;
    const QPoint p2 = mitte(2), p6 = mitte(6), p3 = mitte(3);
    liste->BrowGridMouseDown(grid(), TMouseButton::mbLeft, {}, p2.x(), p2.y());
    ASSERT_TRUE(sel->Band().has_value());
    liste->BrowGridMouseMove(grid(), links, p6.x(), p6.y());
    EXPECT_EQ(markierteZeilen(), (std::vector<int>{2, 3, 4, 5, 6}));
    liste->BrowGridMouseMove(grid(), links, p3.x(), p3.y());
    EXPECT_EQ(markierteZeilen(), (std::vector<int>{2, 3}));
    liste->BrowGridMouseUp(grid(), TMouseButton::mbLeft, {}, p3.x(), p3.y());
    EXPECT_FALSE(sel->Band().has_value());
    // A double click starts no band.
    TShiftState doppelt;
    doppelt.dbl = true;
    sel->ErstelleImg(10, 10, doppelt);
    EXPECT_FALSE(sel->Band().has_value());
}

TEST_F(Markierung, TheBandIsPaintedOnlyWhereItCoversACell) {
    int c1, r1, c2, r2;
    sel->ErstelleImg(10, 10, {});
    sel->ImgSetBounds(11, 40, c1, r1, c2, r2);
    TRecordingCanvas leinwand;
    sel->ZeichneImg(leinwand, TRect{0, 0, 50, 50});
    EXPECT_TRUE(leinwand.Of("AlphaFillRect").empty());
    // 20 wide: the part inside the cell 0..30 x 0..30, in the band's colour at 80.
    sel->ImgSetBounds(30, 40, c1, r1, c2, r2);
    sel->ZeichneImg(leinwand, TRect{0, 0, 25, 30});
    ASSERT_EQ(leinwand.Of("AlphaFillRect").size(), 1u);
    const TRecordingCanvas::Call f = leinwand.Of("AlphaFillRect")[0];
    EXPECT_EQ(f.Rect.Left, 10);
    EXPECT_EQ(f.Rect.Top, 10);
    EXPECT_EQ(f.Rect.Right, 26);
    EXPECT_EQ(f.Rect.Bottom, 31);
    EXPECT_EQ(f.Alpha, 80);
    // Outside the band nothing.
    sel->ZeichneImg(leinwand, TRect{100, 100, 120, 120});
    EXPECT_EQ(leinwand.Of("AlphaFillRect").size(), 1u);
}

TEST_F(Markierung, AHostDeletesExactlyTheMarkedRecordsAndSkipsOneGoneMeanwhile) {
    std::vector<std::int32_t> refs;
    for (int z : {3, 5, 7, 9}) {
        refs.push_back(ref(z));
        sel->markiere_Current(ref(z), 1);
    }
    // Record of row 7 deleted through the table meanwhile.
    ASSERT_TRUE(t.local->trFindByRef(refs[2]));
    ASSERT_TRUE(t.local->trLoesche(false, kNummer));
    int geloescht = 0, uebersprungen = 0;
    ASSERT_TRUE(liste->internselect_markiert());
    for (bool weiter = liste->internselect_erste(); weiter; weiter = liste->internselect_naechste()) {
        if (!liste->internselect_getDBFeld()) {
            ++uebersprungen;
            continue;
        }
        ASSERT_TRUE(t.local->trLoesche(false, kNummer));
        ++geloescht;
    }
    liste->internselect_LoescheAlleMarker();
    EXPECT_EQ(geloescht, 3);
    EXPECT_EQ(uebersprungen, 1);
    EXPECT_EQ(t.local->trUsedRecs(), 26);
    for (std::int32_t r : refs) EXPECT_FALSE(t.local->trFindByRef(r));
    EXPECT_EQ(liste->internselect_anzmarkiert(), 0);
}

} // namespace
