// The panel family, the leader line and the rounded speed button, checked on their
// pixels and bounds; and the mouse-aware DB grid's hover row, row heights, title height
// and mouse-down order.
#include "kit/base_window.h"
#include "kit/line.h"
#include "kit/mouse_grids.h"
#include "kit/panel.h"
#include "platform/vcl/qt_bridge.h"

#include <QEnterEvent>
#include <QFontMetrics>
#include <QTest>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace zv::vcl;

namespace {

// Each test gets its own white 400 x 300 window. The caller holds the form, and the controls are
// created with it as their owner, so the raw pointers in the tests must not be deleted.
std::unique_ptr<TzvForm> window() {
    auto f = CreateForm<TzvForm>(nullptr);
    f->SetBorderStyle(TBorderStyle::bsDialog);
    f->SetBounds(0, 0, 400, 300);
    f->SetColor(clWhite);
    return f;
}

// Turns a TColor, system colours such as clBtnHighlight included, into the QColor that a grabbed
// pixel is compared with.
QColor rgb(TColor c) { return zv::vcl::qt::toQColor(c); }

// Renders the control anew on every call, so a property changed just before is already in the
// picture and the window need not be shown. x and y count from the control's own corner, not the
// form's.
QColor pixel(TControl* c, int x, int y) { return c->Widget()->grab().toImage().pixelColor(x, y); }

} // namespace

// The order matters: the same call with colour 0 leaves a new panel alone, but after a real colour
// it keeps the single border.
TEST(Panels, BorderColourReplacesTheBevels) {
    auto f = window();
    auto* p = new TzvPanel(f.get());
    p->SetParent(f.get());
    p->SetBounds(10, 10, 60, 40);
    p->SetColor(clWhite);
    // Colour 0 on a new panel is no change: the raised bevel stays.
    p->SetBorderColor(0);
    EXPECT_EQ(p->BevelOuter(), TBevelCut::bvRaised);
    EXPECT_FALSE(p->SingleBorder());
    EXPECT_EQ(pixel(p, 0, 0), rgb(clBtnHighlight));

    p->SetBorderColor(clRed);
    EXPECT_EQ(p->BevelOuter(), TBevelCut::bvNone);
    EXPECT_EQ(p->BevelInner(), TBevelCut::bvNone);
    // The panel is 60 x 40, so 59 and 39 are its last column and row. The four corners and a point
    // on the top and left edges must be red.
    for (QPoint at : {QPoint(0, 0), QPoint(59, 0), QPoint(0, 39), QPoint(59, 39), QPoint(30, 0), QPoint(0, 20)})
        EXPECT_EQ(pixel(p, at.x(), at.y()), QColor(255, 0, 0)) << at.x() << "," << at.y();
    // One pixel further in is the panel's white again, so the frame is exactly one pixel wide
    // here.
    EXPECT_EQ(pixel(p, 1, 1), QColor(255, 255, 255));
    // Back to 0: the single border stays, drawn by the desktop in black.
    p->SetBorderColor(0);
    EXPECT_EQ(pixel(p, 0, 0), QColor(0, 0, 0));
    EXPECT_EQ(pixel(p, 1, 1), QColor(255, 255, 255));
}

TEST(Panels, OwnBevelColoursPaintTheFrame) {
    auto f = window();
    auto* p = new TzvPanel(f.get());
    p->SetParent(f.get());
    p->SetBounds(10, 10, 60, 40);
    p->SetColor(clWhite);
    // A TColor keeps red in the lowest byte, so 0xFF0000 is blue and is expected below as
    // QColor(0, 0, 255).
    const TColor green = 0x00FF00, blue = 0xFF0000;
    p->SetLightColor(green);
    p->SetShadowColor(blue);
    struct Case {
        TBevelCut cut;
        QPoint at;
        QColor expected;
    };
    // Top and left lit, bottom and right shaded; the two far corners belong to the shade.
    const Case cases[] = {{TBevelCut::bvRaised, {0, 0}, QColor(0, 255, 0)},  {TBevelCut::bvRaised, {0, 20}, QColor(0, 255, 0)},
                          {TBevelCut::bvRaised, {59, 39}, QColor(0, 0, 255)}, {TBevelCut::bvRaised, {59, 0}, QColor(0, 0, 255)},
                          {TBevelCut::bvRaised, {0, 39}, QColor(0, 0, 255)},  {TBevelCut::bvLowered, {0, 0}, QColor(0, 0, 255)},
                          {TBevelCut::bvLowered, {59, 39}, QColor(0, 255, 0)}, {TBevelCut::bvLowered, {1, 1}, QColor(255, 255, 255)}};
    for (const Case& c : cases) {
        // The same panel serves all cases. Going from raised to lowered swaps the two colours: (0,
        // 0) turns from green to blue.
        p->SetBevelOuter(c.cut);
        EXPECT_EQ(pixel(p, c.at.x(), c.at.y()), c.expected) << c.at.x() << "," << c.at.y();
    }
}

// Finds the box around the dark pixels of the painted caption and compares it with the place the
// font's height gives.
TEST(Panels, CaptionIsCentredOnTheHeightOfW) {
    auto f = window();
    auto* p = new TzvPanel(f.get());
    p->SetParent(f.get());
    p->SetBounds(0, 0, 200, 60);
    p->SetColor(clWhite);
    p->SetLightColor(clWhite); // the panel's own paint
    // Without a bevel the black glyph is the only dark thing in the picture, so the scan needs no
    // margin.
    p->SetBevelOuter(TBevelCut::bvNone);
    TFont font;
    font.Height = 20;
    font.Color = clBlack;
    p->SetFont(font);
    p->SetCaption("W");
    QImage img = p->Widget()->grab().toImage();
    // The start values lie outside the 200 x 60 picture, so the first dark pixel replaces all
    // four; bottom stays -1 if nothing was drawn.
    int top = 99, bottom = -1, left = 999, right = -1;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixelColor(x, y).lightness() < 128) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
                left = std::min(left, x);
                right = std::max(right, x);
            }
    // Stops here when no glyph was found, as the checks below would only compare start values.
    ASSERT_GE(bottom, 0);
    // The glyph lies in the band of the text height centred on the panel.
    QFontMetrics fm(p->Widget()->font());
    // With a text height of 24, say, the band starts at (60 - 24) / 2 = 18 and the glyph must lie
    // between 18 and 42.
    int band = (60 - fm.height()) / 2;
    EXPECT_GE(top, band);
    EXPECT_LE(bottom, band + fm.height());
    EXPECT_NEAR((left + right) / 2.0, 100, 2.0);
}

TEST(Panels, MousePanelReportsOnlyWhileEnabledAndPaintPanelKeepsItsPattern) {
    auto f = window();
    auto* p = new TzvPaintPanel(f.get());
    p->SetParent(f.get());
    int events = 0;
    // Both handlers raise the same counter, so one full crossing of an enabled panel adds 2.
    p->OnMouseEnter = [&](TComponent*) { ++events; };
    p->OnMouseLeave = [&](TComponent*) { ++events; };
    // Sends enter and leave straight to the widget. sendEvent returns after delivery, so the
    // counter can be read at once and no real mouse is needed.
    auto cross = [&] {
        QEnterEvent in(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
        QCoreApplication::sendEvent(p->Widget(), &in);
        QEvent out(QEvent::Leave);
        QCoreApplication::sendEvent(p->Widget(), &out);
    };
    cross();
    EXPECT_EQ(events, 2);
    p->SetEnabled(false);
    cross();
    EXPECT_EQ(events, 2);
    p->SetMuster(enumPaintPanelMuster::ePaintPDialog);
    EXPECT_EQ(p->Muster(), enumPaintPanelMuster::ePaintPDialog);
    EXPECT_TRUE(p->DoubleBuffered);
}

TEST(Lines, LeaderLinePlacesItselfByItsEnds) {
    auto f = window();
    auto make = [&](TWinControl* parent, int l, int t, int w, int h) {
        auto* c = new TPanel(f.get());
        c->SetParent(parent);
        c->SetBounds(l, t, w, h);
        return c;
    };
    TPanel* left = make(f.get(), 10, 5, 50, 21);
    TPanel* right = make(f.get(), 80, 18, 100, 25);
    auto* line = new TQelLinie(f.get());
    line->SetParent(f.get());
    line->SetOwnerLeft(left);
    line->SetOwnerRight(right);
    // Setting the line's ends also moves the left panel, here from 5 to 20, so that both panels
    // share a vertical centre.
    EXPECT_EQ(left->Top(), 20); // (25 - 21) div 2 + 18
    EXPECT_EQ(line->Left(), 10);
    // 42 is the last pixel row of the right panel, 18 + 25 - 1. The line runs from 10 to 74, six
    // pixels short of that panel's left edge at 80.
    EXPECT_EQ(line->Top(), 42);
    EXPECT_EQ(line->Width(), 64);
    EXPECT_EQ(line->Height(), 1);
    // The form is white too, yet a line lying directly on it keeps this colour.
    EXPECT_EQ(line->Pen().Color, 0x02EFEFEFu);

    auto* onlyLeft = new TQelLinie(f.get());
    onlyLeft->SetParent(f.get());
    onlyLeft->SetTop(70);
    onlyLeft->SetOwnerLeft(left);
    // With a left end alone the line keeps the Top it was given and reaches 10 pixels past the
    // panel: 50 + 10 = 60.
    EXPECT_EQ(onlyLeft->Left(), 10);
    EXPECT_EQ(onlyLeft->Top(), 70);
    EXPECT_EQ(onlyLeft->Width(), 60);

    // On a white panel the line turns silver; a scaled height 2 returns to 1.
    auto* white = make(f.get(), 0, 100, 300, 100);
    white->SetColor(clWhite);
    TPanel* inner = make(white, 40, 10, 100, 25);
    auto* onlyRight = new TQelLinie(f.get());
    onlyRight->SetParent(white);
    onlyRight->SetHeight(2);
    onlyRight->SetOwnerRight(inner);
    // With a right end alone it starts 10 pixels before the panel, 40 - 10 = 30, and runs to its
    // right edge, 10 + 100 = 110 wide. Top is again the panel's last row, 10 + 25 - 1 = 34,
    // counted within the white parent.
    EXPECT_EQ(onlyRight->Left(), 30);
    EXPECT_EQ(onlyRight->Top(), 34);
    EXPECT_EQ(onlyRight->Width(), 110);
    EXPECT_EQ(onlyRight->Height(), 1);
    EXPECT_EQ(onlyRight->Pen().Color, clSilver);
}

TEST(Lines, RoundedSpeedButtonPaintsItsColourAndCaption) {
    auto f = window();
    auto* b = new TQelBtn(f.get());
    b->SetParent(f.get());
    b->SetBounds(10, 10, 80, 30);
    b->SetCaption("Los");
    EXPECT_TRUE(b->Flat);
    EXPECT_EQ(b->qelcolor, 0x00AADFFFu);
    // Red is the low byte of 0x00AADFFF, hence FF, DF, AA in QColor's order.
    EXPECT_EQ(pixel(b, 12, 25), QColor(0xFF, 0xDF, 0xAA)); // filled with qelcolor
    EXPECT_EQ(pixel(b, 40, 1), QColor(0, 0, 0));          // black outline on the top edge
    b->SetEnabled(false);
    EXPECT_EQ(pixel(b, 40, 1), QColor(0xC0, 0xC0, 0xC0)); // silver when disabled
}

namespace {

// A grid over twenty records that notes the draw state of every cell it paints. form must stay the
// first member, as the initialisers after it use it, and the draw handler holds this, so the
// fixture must not be moved.
struct GridFixture {
    std::unique_ptr<TzvForm> form = window();
    TDataSet* ds = new TDataSet(form.get());
    TDataSource* src = new TDataSource(form.get());
    TzvMouseDBGrid* grid = new TzvMouseDBGrid(form.get());
    std::map<std::pair<int, int>, TGridDrawState> states;

    GridFixture() {
        ds->Fields = {{"Call", 8}, {"Name", 10}};
        // Record n is called DLn, so record numbers and contents can be matched by eye.
        for (int i = 1; i <= 20; ++i) ds->AppendRecord({"DL" + std::to_string(i), "Name " + std::to_string(i)});
        ds->SetActive(true);
        src->SetDataSet(ds);
        grid->SetParent(form.get());
        grid->SetBounds(0, 0, 300, 200);
        grid->SetDataSource(src);
        grid->OnDrawCell = [this](TComponent*, int c, int r, const TRect&, const TGridDrawState& st) {
            states[{c, r}] = st;
        };
    }
    // Forces a paint and returns the one row drawn as hot, -1 for none and -2 for several. The
    // states are cleared first so that cells from an earlier paint don't count; the set folds the
    // cells of a row into one entry.
    int hotRows() {
        states.clear();
        grid->Widget()->grab();
        std::set<int> rows;
        for (auto& [cell, st] : states)
            if (st.gdHotTrack) rows.insert(cell.second);
        return rows.empty() ? -1 : (rows.size() == 1 ? *rows.begin() : -2);
    }
};

} // namespace

TEST(MouseGrids, HoverRowOnlyForARowOfTheGrid) {
    GridFixture g;
    struct Case {
        int mouseRow, hot;
    };
    // Row 0, the title, can be hot as well. 999 lies past the title and the twenty records, so it
    // must light nothing, just like -1.
    const Case cases[] = {{-1, -1}, {3, 3}, {0, 0}, {999, -1}};
    for (const Case& c : cases) {
        g.grid->MouseRow = c.mouseRow;
        EXPECT_EQ(g.hotRows(), c.hot) << c.mouseRow;
    }
}

TEST(MouseGrids, DefaultRowHeightSurvivesRelayoutsUnlessTheListAdjusts) {
    GridFixture g;
    // The height the grid works out by itself: the text height of its font plus 3.
    const int platform = QFontMetrics(g.grid->Widget()->font()).height() + 3;
    EXPECT_EQ(g.grid->DefaultRowHeight(), platform);
    g.grid->SetDefaultRowheightalt(20);
    EXPECT_EQ(g.grid->DefaultRowHeight(), 20);
    g.grid->SetColWidths(1, 80); // the grid lays out anew
    EXPECT_EQ(g.grid->DefaultRowHeight(), 20);
    // With this flag set a relayout may put the computed height in place of the 20.
    g.grid->nAnpassungDefaultrowheight = true;
    g.grid->SetColWidths(1, 90);
    EXPECT_EQ(g.grid->DefaultRowHeight(), platform);
    g.grid->nAnpassungDefaultrowheight = false;
    // The 20 was remembered while the computed height was in force, and this call brings it back.
    g.grid->ReSetDefaultRowHeightalt();
    EXPECT_EQ(g.grid->DefaultRowHeight(), 20);
}

TEST(MouseGrids, TitleRowHeldAtItsFixedHeight) {
    GridFixture g;
    // The title height is applied while painting, so a paint has to come before the row heights
    // are read.
    g.grid->Widget()->grab();
    const int computed = g.grid->RowHeights(0);
    EXPECT_EQ(computed, g.grid->DefaultRowHeight()); // no fixed height: the grid's own
    g.grid->SetTitleFixedHeightalt(30, nullptr);     // without a window: no change
    EXPECT_EQ(g.grid->TitleFixedHeight(), 0);
    g.grid->SetTitleFixedHeightalt(30, g.form.get());
    g.grid->SetDefaultRowHeight(17); // a relayout resets the rows...
    g.grid->Widget()->grab();        // ...and the paint holds the title again
    EXPECT_EQ(g.grid->RowHeights(0), 30);
    EXPECT_EQ(g.grid->RowHeights(1), 17);
    EXPECT_FALSE(g.grid->CanEditShow());
}

// The handler notes the current record at each press: the length of the list shows how often it
// ran, the values show whether the selection had already moved.
TEST(MouseGrids, ListMouseDownRunsOnceBeforeTheSelectionMovesEvenWhenTheGridFails) {
    GridFixture g;
    std::vector<int> recordAtPress;
    g.grid->OnMouseDown = [&](TComponent*, TMouseButton, TShiftState, int, int) {
        recordAtPress.push_back(g.ds->RecNo());
    };
    g.form->Show();
    // Row 0 is the title, so grid row 3 is record 3. The offset of 3 pixels puts the click inside
    // the cell.
    TRect third = g.grid->CellRect(1, 3);
    QTest::mouseClick(g.grid->Widget(), Qt::LeftButton, Qt::NoModifier, QPoint(third.Left + 3, third.Top + 3));
    // A single entry of 1 means one run while record 1 was still current; only afterwards does the
    // grid stand on record 3.
    EXPECT_EQ(recordAtPress, (std::vector<int>{1}));
    EXPECT_EQ(g.ds->RecNo(), 3);
    // The grid's own handling fails: the handler still ran once and stays assigned.
    g.ds->AfterScroll = [](TComponent*) { throw std::runtime_error("Tabelle gesperrt"); };
    TRect fifth = g.grid->CellRect(1, 5);
    QTest::mouseClick(g.grid->Widget(), Qt::LeftButton, Qt::NoModifier, QPoint(fifth.Left + 3, fifth.Top + 3));
    // The second press saw record 3, where the first click had left the grid, although moving on
    // to record 5 then threw.
    EXPECT_EQ(recordAtPress, (std::vector<int>{1, 3}));
    EXPECT_TRUE(static_cast<bool>(g.grid->OnMouseDown));
}
