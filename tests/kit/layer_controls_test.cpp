// The window layer under the kit: anchors, scale operations, the key table and key
// events, the Tab walk, mouse enter and leave, timers, the popup menu, the window's menu
// bar, the string grid's cells, draw states and scroll bars, and the canvas's edges
// against QPainter's pixels.
#include "platform/vcl/containers.h"
#include "platform/vcl/db_grid.h"
#include "platform/vcl/drawn_controls.h"
#include "platform/vcl/edit_controls.h"
#include "platform/vcl/grids.h"
#include "platform/vcl/menus.h"
#include "support/modal_driver.h"

#include <QApplication>
#include <QEnterEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace zv::vcl;
using namespace zvtest;

namespace {

std::unique_ptr<TForm> dialog(int w, int h) {
    auto f = CreateForm<TForm>(nullptr);
    f->SetBorderStyle(TBorderStyle::bsDialog);
    f->SetClientWidth(w);
    f->SetClientHeight(h);
    return f;
}

struct Box {
    int l, t, w, h;
    bool operator==(const Box&) const = default;
};
Box box(const TControl* c) { return {c->Left(), c->Top(), c->Width(), c->Height()}; }
std::ostream& operator<<(std::ostream& os, const Box& b) {
    return os << b.l << "," << b.t << " " << b.w << "x" << b.h;
}

} // namespace

TEST(LayerControls, AnchorsKeepTheirEdgesWhenTheParentResizes) {
    auto f = dialog(400, 300);
    auto* p = new TPanel(f.get());
    p->SetParent(f.get());
    p->SetBevelOuter(TBevelCut::bvNone);
    p->SetBounds(0, 0, 300, 200);
    struct Case {
        TAnchors anchors;
        Box after; // after the parent grows by 100 x 60
    };
    // Each control starts at 10, 20, 50 x 30.
    const Case cases[] = {
        {{true, true, false, false}, {10, 20, 50, 30}},   // left and top: stays
        {{false, true, true, false}, {110, 20, 50, 30}},  // right alone: moves with it
        {{true, true, true, false}, {10, 20, 150, 30}},   // both sides: grows
        {{true, false, false, true}, {10, 80, 50, 30}},   // bottom alone: moves down
        {{true, true, false, true}, {10, 20, 50, 90}},    // top and bottom: grows
        {{false, false, true, true}, {110, 80, 50, 30}},  // bottom-right corner
    };
    std::vector<TPanel*> children;
    for (const Case& c : cases) {
        auto* ch = new TPanel(f.get());
        ch->SetParent(p);
        ch->SetBounds(10, 20, 50, 30);
        ch->SetAnchors(c.anchors);
        children.push_back(ch);
    }
    p->SetBounds(0, 0, 400, 260);
    for (size_t i = 0; i < children.size(); ++i) EXPECT_EQ(box(children[i]), cases[i].after) << "case " << i;
    // Shrinking back restores the design places.
    p->SetBounds(0, 0, 300, 200);
    for (TPanel* ch : children) EXPECT_EQ(box(ch), (Box{10, 20, 50, 30}));
}

TEST(LayerControls, ScaleOperationsOnNestedControls) {
    auto f = dialog(400, 300);
    auto* outer = new TPanel(f.get());
    outer->SetParent(f.get());
    outer->SetBounds(8, 32, 368, 160);
    auto* inner = new TPanel(f.get());
    inner->SetParent(outer);
    inner->SetBounds(4, 10, 100, 40);
    auto* label = new TLabel(f.get());
    label->SetParent(inner);
    label->SetAutoSize(false);
    label->SetBounds(2, 6, 60, 16);
    TFont font;
    font.Height = 12;
    label->SetFont(font);
    auto* edge = new TPanel(f.get());
    edge->SetParent(outer);
    edge->SetBounds(300, 10, 60, 20);
    edge->SetAnchors({false, true, true, false});

    outer->ChangeScale(125, 100);
    EXPECT_EQ(box(outer), (Box{10, 40, 460, 200}));
    EXPECT_EQ(box(inner), (Box{5, 13, 125, 50})); // 12.5 rounds away from zero
    EXPECT_EQ(box(label), (Box{3, 8, 75, 20}));
    EXPECT_EQ(label->Font().Height, 15);
    // A right-anchored child keeps its scaled place: the scale is no resize.
    EXPECT_EQ(box(edge), (Box{375, 13, 75, 25}));

    // ScaleBy keeps the position; ChildScale leaves the control itself.
    outer->ScaleBy(100, 125);
    EXPECT_EQ(box(outer), (Box{10, 40, 368, 160}));
    EXPECT_EQ(box(inner), (Box{4, 10, 100, 40}));
    EXPECT_EQ(label->Font().Height, 12);
    outer->ChildScale(150, 100);
    EXPECT_EQ(box(outer), (Box{10, 40, 368, 160}));
    EXPECT_EQ(box(inner), (Box{6, 15, 150, 60}));
    EXPECT_EQ(label->Font().Height, 18);
}

TEST(LayerControls, KeyTableGivesWindowsKeyCodes) {
    struct Case {
        int qtKey;
        bool keypad;
        std::uint16_t vk;
    };
    const Case cases[] = {
        {Qt::Key_A, false, 65},       {Qt::Key_Z, false, 90},        {Qt::Key_0, false, 48},
        {Qt::Key_9, false, 57},       {Qt::Key_0, true, 96},         {Qt::Key_9, true, 105},
        {Qt::Key_Asterisk, true, 106}, {Qt::Key_Plus, true, 107},    {Qt::Key_Minus, true, 109},
        {Qt::Key_Period, true, 110},  {Qt::Key_Slash, true, 111},    {Qt::Key_F1, false, 112},
        {Qt::Key_F12, false, 123},    {Qt::Key_Return, false, 13},   {Qt::Key_Enter, true, 13},
        {Qt::Key_Escape, false, 27},  {Qt::Key_Tab, false, 9},       {Qt::Key_Backspace, false, 8},
        {Qt::Key_Space, false, 32},   {Qt::Key_PageUp, false, 33},   {Qt::Key_PageDown, false, 34},
        {Qt::Key_End, false, 35},     {Qt::Key_Home, false, 36},     {Qt::Key_Left, false, 37},
        {Qt::Key_Up, false, 38},      {Qt::Key_Right, false, 39},    {Qt::Key_Down, false, 40},
        {Qt::Key_Insert, false, 45},  {Qt::Key_Delete, false, 46},   {Qt::Key_Minus, false, 189},
        {Qt::Key_Comma, false, 188},  {Qt::Key_Period, false, 190},  {Qt::Key_unknown, false, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(VirtualKeyOf(c.qtKey, c.keypad), c.vk) << std::hex << c.qtKey;
}

TEST(LayerControls, KeyEventsCarryCodesBytesAndCanBeSwallowed) {
    auto f = dialog(300, 100);
    auto* e = new TEdit(f.get());
    e->SetParent(f.get());
    std::vector<std::uint16_t> downs;
    std::vector<TShiftState> shifts;
    std::string pressed;
    e->OnKeyDown = [&](TComponent*, std::uint16_t& k, TShiftState s) {
        downs.push_back(k);
        shifts.push_back(s);
    };
    e->OnKeyPress = [&](TComponent*, char& k) {
        pressed += k;
        if (k == 'x') k = 0;   // swallowed
        if (k == 'a') k = 'b'; // replaced
    };
    f->Show();
    QWidget* w = e->Widget();
    QTest::keyClick(w, Qt::Key_F5, Qt::ShiftModifier);
    QTest::keyClick(w, Qt::Key_X);
    QTest::keyClick(w, Qt::Key_A);
    QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, q("\xE4"), Qt::NoModifier);
    // The shift key comes first as a key of its own, as on the desktop.
    ASSERT_GE(downs.size(), 4u);
    EXPECT_EQ(downs[0], 16);
    EXPECT_EQ(downs[1], 116);
    EXPECT_TRUE(shifts[1].shift);
    EXPECT_FALSE(shifts[1].ctrl);
    EXPECT_EQ(downs[2], 88);
    EXPECT_EQ(pressed, "xa\xE4");
    EXPECT_EQ(e->Text(), "b\xE4");

    // With KeyPreview the window sees the key first and may keep it.
    f->KeyPreview = true;
    std::vector<std::uint16_t> formKeys;
    f->OnKeyDown = [&](TComponent*, std::uint16_t& k, TShiftState) {
        formKeys.push_back(k);
        if (k == 40) k = 0;
    };
    downs.clear();
    QTest::keyClick(w, Qt::Key_Down);
    QTest::keyClick(w, Qt::Key_Up);
    EXPECT_EQ(formKeys, (std::vector<std::uint16_t>{40, 38}));
    EXPECT_EQ(downs, (std::vector<std::uint16_t>{38}));
}

TEST(LayerControls, TabOrderDecidesTheWalkAndSkipsWhatCannotTakeTheFocus) {
    auto f = dialog(300, 200);
    std::vector<TEdit*> e;
    for (int i = 0; i < 4; ++i) {
        e.push_back(new TEdit(f.get()));
        e.back()->SetParent(f.get());
        e.back()->SetBounds(10, 10 + 30 * i, 100, 21);
    }
    e[3]->SetTabOrder(0); // now 3, 0, 1, 2
    EXPECT_EQ(e[3]->TabOrder(), 0);
    EXPECT_EQ(e[0]->TabOrder(), 1);
    EXPECT_EQ(f->FindNextControl(nullptr, true), e[3]);
    EXPECT_EQ(f->FindNextControl(e[3], true), e[0]);
    EXPECT_EQ(f->FindNextControl(e[2], true), e[3]); // wraps round
    EXPECT_EQ(f->FindNextControl(e[3], false), e[2]);
    e[0]->SetEnabled(false);
    e[1]->SetTabStop(false);
    EXPECT_EQ(f->FindNextControl(e[3], true), e[2]);

    // The desktop's Tab key follows the same chain.
    f->Show();
    QApplication::setActiveWindow(f->Widget());
    e[3]->SetFocus();
    int entered = 0, left = 0;
    e[2]->OnEnter = [&](TComponent*) { ++entered; };
    e[3]->OnExit = [&](TComponent*) { ++left; };
    QTest::keyClick(e[3]->Widget(), Qt::Key_Tab);
    EXPECT_TRUE(e[2]->Focused());
    EXPECT_EQ(entered, 1);
    EXPECT_EQ(left, 1);
}

TEST(LayerControls, MouseEnterAndLeaveOnlyWhileEnabled) {
    auto f = dialog(200, 100);
    auto* p = new TPanel(f.get());
    p->SetParent(f.get());
    int enter = 0, leave = 0;
    p->OnMouseEnter = [&](TComponent*) { ++enter; };
    p->OnMouseLeave = [&](TComponent*) { ++leave; };
    auto send = [&] {
        QEnterEvent in(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QCoreApplication::sendEvent(p->Widget(), &in);
        QEvent out(QEvent::Leave);
        QCoreApplication::sendEvent(p->Widget(), &out);
    };
    send();
    EXPECT_EQ(enter, 1);
    EXPECT_EQ(leave, 1);
    p->SetEnabled(false);
    send();
    EXPECT_EQ(enter, 1);
    EXPECT_EQ(leave, 1);
}

TEST(LayerControls, MouseEventsReachTheControlOnceInItsCoordinates) {
    auto f = dialog(200, 100);
    auto* outer = new TPanel(f.get());
    outer->SetParent(f.get());
    outer->SetBounds(0, 0, 200, 100);
    auto* label = new TLabel(f.get());
    label->SetParent(outer);
    label->SetAutoSize(false);
    label->SetBounds(20, 30, 80, 20);
    int outerDowns = 0, clicks = 0, dbl = 0;
    TPoint at;
    label->OnMouseDown = [&](TComponent*, TMouseButton b, TShiftState s, int x, int y) {
        if (b == TMouseButton::mbRight && s.ctrl) at = {x, y};
    };
    outer->OnMouseDown = [&](TComponent*, TMouseButton, TShiftState, int, int) { ++outerDowns; };
    label->OnClick = [&](TComponent*) { ++clicks; };
    label->OnDblClick = [&](TComponent*) { ++dbl; };
    f->Show();
    QTest::mouseClick(label->Widget(), Qt::RightButton, Qt::ControlModifier, QPoint(7, 9));
    EXPECT_EQ(at, (TPoint{7, 9}));
    EXPECT_EQ(outerDowns, 0); // the label's press does not travel on to its parent
    QTest::mouseClick(label->Widget(), Qt::LeftButton, Qt::NoModifier, QPoint(7, 9));
    EXPECT_EQ(clicks, 1);
    QTest::mouseDClick(label->Widget(), Qt::LeftButton, Qt::NoModifier, QPoint(7, 9));
    EXPECT_EQ(dbl, 1);
}

TEST(LayerControls, TimerFiresWhileEnabledAndNeverAfterItsOwnerIsFreed) {
    auto owner = std::make_unique<TComponent>(nullptr);
    auto* t = new TTimer(owner.get());
    int fired = 0;
    t->OnTimer = [&](TComponent*) { ++fired; };
    t->Fire();
    EXPECT_EQ(fired, 1);
    t->SetEnabled(false);
    t->Fire();
    EXPECT_EQ(fired, 1);
    t->SetEnabled(true);
    t->SetInterval(1);
    EXPECT_TRUE(zvtest::pumpUntil([&] { return fired > 1; }, "the enabled timer fires again"));

    auto gone = std::make_unique<TComponent>(nullptr);
    auto* t2 = new TTimer(gone.get());
    int late = 0;
    t2->OnTimer = [&](TComponent*) { ++late; };
    t2->SetInterval(1);
    gone.reset();
    QTest::qWait(20);
    EXPECT_EQ(late, 0);
}

TEST(LayerControls, PopupMenuChoosesByKeysLettersAndColumns) {
    auto f = dialog(200, 100);
    TPopupMenu menu(f.get());
    auto item = [&](const std::string& caption) {
        auto* i = new TMenuItem(f.get());
        i->SetCaption(caption);
        menu.Items()->Add(i);
        return i;
    };
    TMenuItem* neu = item("&Neu");
    TMenuItem* line = item("-");
    TMenuItem* aus = item("&Aus");
    aus->Enabled = false;
    TMenuItem* rot = item("&Rot");
    rot->RadioItem = rot->AutoCheck = true;
    TMenuItem* blau = item("&Blau");
    blau->RadioItem = blau->AutoCheck = true;
    blau->Break = TMenuBreak::mbBreak;
    rot->Checked = true;
    int measured = 0;
    menu.OwnerDraw = true;
    neu->OnMeasureItem = [&](TMenuItem*, TCanvas&, int& w, int& h) {
        ++measured;
        w = 150;
        h = 30;
    };
    (void)line;

    auto places = menu.Layout();
    ASSERT_EQ(places.size(), 5u);
    EXPECT_EQ(places[0].rect, (TRect{1, 1, 151, 31})); // measured by its callback
    EXPECT_EQ(places[4].column, 1);                    // "Blau" starts the second column
    EXPECT_EQ(places[4].rect.Left, 151);
    EXPECT_EQ(places[4].rect.Top, 1);
    EXPECT_GT(measured, 0);

    auto drive = [&](std::vector<int> keys, const QString& text = {}) {
        QTimer::singleShot(0, [&menu, keys, text] {
            QWidget* w = menu.PopupWindow();
            ASSERT_NE(w, nullptr);
            for (int k : keys) QTest::keyClick(w, static_cast<Qt::Key>(k));
            if (!text.isEmpty()) QTest::keyClicks(w, text);
        });
    };
    int neuClicks = 0;
    neu->OnClick = [&](TComponent*) { ++neuClicks; };
    // Down from nothing lands on "Neu"; Down again skips the line and the disabled item.
    drive({Qt::Key_Down, Qt::Key_Return});
    EXPECT_EQ(menu.Popup(10, 10), neu);
    EXPECT_EQ(neuClicks, 1);
    drive({Qt::Key_Down, Qt::Key_Down, Qt::Key_Return});
    EXPECT_EQ(menu.Popup(10, 10), rot);
    // Right moves to the other column; the radio item takes the check from its sibling.
    drive({Qt::Key_Down, Qt::Key_Down, Qt::Key_Right, Qt::Key_Return});
    EXPECT_EQ(menu.Popup(10, 10), blau);
    EXPECT_TRUE(blau->Checked);
    EXPECT_FALSE(rot->Checked);
    drive({}, QStringLiteral("r"));
    EXPECT_EQ(menu.Popup(10, 10), rot);
    drive({}, QStringLiteral("a")); // the disabled item cannot be chosen
    QTimer::singleShot(0, [&menu] {
        if (menu.PopupWindow()) QTest::keyClick(menu.PopupWindow(), Qt::Key_Escape);
    });
    EXPECT_EQ(menu.Popup(10, 10), nullptr);
}

// The window's menu bar: the bar lies above the client area, which keeps its size and
// its controls' places; captions, access letters, shortcuts and states come from the
// items, and choosing an item runs its Click once the menu has closed.
TEST(LayerControls, MainMenuBarShowsTheItemsAndRunsTheirClicks) {
    auto f = dialog(300, 200);
    auto* knopf = new TButton(f.get());
    knopf->SetParent(f.get());
    knopf->SetBounds(10, 20, 80, 25);
    auto* mm = new TMainMenu(f.get());
    auto item = [&](TMenuItem* parent, const std::string& caption) {
        auto* i = new TMenuItem(f.get());
        i->SetCaption(caption);
        parent->Add(i);
        return i;
    };
    TMenuItem* datei = item(mm->Items(), "&Datei");
    TMenuItem* neu = item(datei, "&Neu");
    neu->ShortCut = scCtrl | 'N';
    item(datei, "-");
    TMenuItem* gesperrt = item(datei, "Gesperrt");
    gesperrt->Enabled = false;
    TMenuItem* versteckt = item(datei, "Versteckt");
    versteckt->Visible = false;
    TMenuItem* ansicht = item(mm->Items(), "&Ansicht");
    TMenuItem* liste = item(ansicht, "Liste");
    TMenuItem* kacheln = item(ansicht, "Kacheln");
    for (TMenuItem* r : {liste, kacheln}) {
        r->RadioItem = true;
        r->AutoCheck = true;
        r->GroupIndex = 1;
    }
    liste->Checked = true;
    std::vector<std::string> klicks;
    for (TMenuItem* i : {neu, liste, kacheln})
        i->OnClick = [&klicks](TComponent* s) { klicks.push_back(static_cast<TMenuItem*>(s)->Caption()); };

    f->SetMenu(mm);
    f->Show();
    QMenuBar* bar = f->MenuBar();
    ASSERT_TRUE(bar);
    const int oben = f->ClientTop();
    EXPECT_GT(oben, 0);
    // The client area keeps its size and the button its place below the bar.
    EXPECT_EQ(f->ClientHeight(), 200);
    EXPECT_EQ(f->Widget()->height(), 200 + oben);
    EXPECT_EQ(knopf->Widget()->geometry(), QRect(10, 20 + oben, 80, 25));

    const QList<QAction*> oberste = bar->actions();
    ASSERT_EQ(oberste.size(), 2);
    EXPECT_EQ(oberste[0]->text(), QStringLiteral("&Datei"));
    QMenu* dateiMenue = oberste[0]->menu();
    ASSERT_TRUE(dateiMenue);
    const QList<QAction*> eintraege = dateiMenue->actions();
    ASSERT_EQ(eintraege.size(), 3); // the hidden item is left out
    EXPECT_EQ(eintraege[0]->text(), QStringLiteral("&Neu"));
    EXPECT_EQ(eintraege[0]->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_N));
    EXPECT_TRUE(eintraege[1]->isSeparator());
    EXPECT_FALSE(eintraege[2]->isEnabled());

    // Choosing runs the Click after the menu closed; radio items check their group.
    eintraege[0]->trigger();
    EXPECT_TRUE(klicks.empty());
    QApplication::processEvents();
    EXPECT_EQ(klicks, std::vector<std::string>{"&Neu"});
    QMenu* ansichtMenue = oberste[1]->menu();
    ansichtMenue->actions()[1]->trigger();
    QApplication::processEvents();
    EXPECT_TRUE(kacheln->Checked);
    EXPECT_FALSE(liste->Checked);
    // The submenu shows the items' states anew when it opens.
    gesperrt->Enabled = true;
    emit dateiMenue->aboutToShow();
    EXPECT_TRUE(dateiMenue->actions()[2]->isEnabled());
    emit ansichtMenue->aboutToShow();
    EXPECT_TRUE(ansichtMenue->actions()[1]->isChecked());
    EXPECT_FALSE(ansichtMenue->actions()[0]->isChecked());
    // The shortcut chooses the item from the window.
    QTest::keyClick(f->Widget(), Qt::Key_N, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_EQ(klicks.size(), 3u);

    // Without the menu the bar goes and the controls move back up.
    f->SetMenu(nullptr);
    EXPECT_EQ(f->MenuBar(), nullptr);
    EXPECT_EQ(f->Widget()->height(), 200);
    EXPECT_EQ(knopf->Widget()->geometry(), QRect(10, 20, 80, 25));
}

TEST(LayerControls, StringGridFindsCellsAndDrawsTheirStates) {
    auto f = dialog(400, 300);
    auto* g = new TStringGrid(f.get());
    g->SetParent(f.get());
    g->SetBounds(0, 0, 330, 130);
    g->SetColCount(6);
    g->SetRowCount(10);
    g->SetColWidths(0, 30);
    // Columns: 0..29 (+ line 30), 31..94, 96..159, ...; rows of 24 plus a line.
    struct Case {
        int x, y, col, row;
    };
    const Case cases[] = {{0, 0, 0, 0},   {29, 24, 0, 0},  {30, 25, 0, 1}, {31, 25, 1, 1},
                          {95, 49, 1, 1}, {96, 50, 2, 2},  {329, 0, 5, 0}, {330, 0, -1, -1},
                          {-1, 5, -1, -1}, {5, 129, 0, 5}, {5, 130, -1, -1}};
    for (const Case& c : cases) {
        int col, row;
        g->MouseToCell(c.x, c.y, col, row);
        EXPECT_EQ(col, c.col) << c.x << "," << c.y;
        EXPECT_EQ(row, c.row) << c.x << "," << c.y;
    }
    EXPECT_EQ(g->CellRect(2, 2), (TRect{96, 50, 160, 74}));
    g->SetTopRow(4); // rows 1..3 scroll away under the fixed row
    int col, row;
    g->MouseToCell(5, 30, col, row);
    EXPECT_EQ(row, 4);
    EXPECT_EQ(g->CellRect(2, 2), TRect{});

    // Draw states: fixed cells, the selection, the row under the mouse.
    g->SetTopRow(1);
    g->SetRow(2);
    g->SetCol(3);
    std::map<std::pair<int, int>, TGridDrawState> states;
    auto st = [&](int c, int r) { return states[std::make_pair(c, r)]; };
    g->OnDrawCell = [&](TComponent*, int c, int r, const TRect&, const TGridDrawState& st) { states[{c, r}] = st; };
    QTest::mouseMove(g->Widget(), QPoint(100, 80)); // cell 2, 3
    g->MouseMove({}, 100, 80);
    f->Show();
    QImage img = g->Widget()->grab().toImage();
    (void)img;
    EXPECT_TRUE(st(0, 2).gdFixed);
    EXPECT_TRUE(st(3, 0).gdFixed);
    EXPECT_TRUE(st(3, 2).gdSelected);
    EXPECT_FALSE(st(2, 2).gdSelected);
    EXPECT_TRUE(st(2, 3).gdHotTrack);
    EXPECT_FALSE(st(3, 2).gdHotTrack);
    g->Options.goRowSelect = true;
    states.clear();
    g->Widget()->grab();
    EXPECT_TRUE(st(1, 2).gdSelected);
    EXPECT_TRUE(st(5, 2).gdSelected);
    EXPECT_FALSE(st(1, 3).gdSelected);
    // The mouse leaving ends the hover.
    g->MouseLeave();
    states.clear();
    g->Widget()->grab();
    EXPECT_FALSE(st(2, 3).gdHotTrack);
}

TEST(LayerControls, StringGridEditsInPlaceAndMovesByKeys) {
    auto f = dialog(400, 300);
    auto* g = new TStringGrid(f.get());
    g->SetParent(f.get());
    g->Options.goEditing = true;
    g->SetCells(1, 1, "alt");
    std::string got;
    g->OnSetEditText = [&](TComponent*, int c, int r, const std::string& v) {
        got = std::to_string(c) + "," + std::to_string(r) + "=" + v;
    };
    f->Show();
    QTest::keyClick(g->Widget(), Qt::Key_F2);
    ASSERT_TRUE(g->EditorMode());
    EXPECT_EQ(g->InplaceEditor()->text(), QStringLiteral("alt"));
    g->InplaceEditor()->setText(QStringLiteral("neu"));
    QTest::keyClick(g->InplaceEditor(), Qt::Key_Return);
    EXPECT_FALSE(g->EditorMode());
    EXPECT_EQ(g->Cells(1, 1), "neu");
    EXPECT_EQ(got, "1,1=neu");
    // Escape leaves the editor without taking its text.
    QTest::keyClick(g->Widget(), Qt::Key_F2);
    g->InplaceEditor()->setText(QStringLiteral("verworfen"));
    QTest::keyClick(g->InplaceEditor(), Qt::Key_Escape);
    EXPECT_EQ(g->Cells(1, 1), "neu");
    QTest::keyClick(g->Widget(), Qt::Key_Down);
    QTest::keyClick(g->Widget(), Qt::Key_Right);
    EXPECT_EQ(g->Row(), 2);
    EXPECT_EQ(g->Col(), 2);
    QTest::keyClick(g->Widget(), Qt::Key_Up);
    QTest::keyClick(g->Widget(), Qt::Key_Up); // the fixed row cannot be reached
    EXPECT_EQ(g->Row(), 1);
}

// The grid's own bars: which show for the allowed kinds and the content, their ranges
// (first scrollable row or column to the last top row or left column that still fills
// the grid), and that moving a bar scrolls the grid and the grid's moves move the bar.
TEST(LayerControls, StringGridScrollBarsFollowTheContentAndScrollIt) {
    auto f = dialog(500, 400);
    auto* g = new TStringGrid(f.get());
    g->SetParent(f.get());
    g->SetBounds(0, 0, 330, 130);
    g->SetColCount(6);
    g->SetRowCount(10);
    g->SetColWidths(0, 30);
    // 31 + 5 x 65 = 356 pixels wide, 10 x 25 = 250 high: wider and higher than 330 x 130.
    EXPECT_FALSE(g->VertScrollBarVisible());
    EXPECT_FALSE(g->HorzScrollBarVisible());
    EXPECT_EQ(g->ClientWidth(), 330);

    struct Fall {
        TScrollStyle style;
        int w, h, rows;
        bool v, hz;
    };
    const Fall faelle[] = {
        {TScrollStyle::ssBoth, 330, 130, 10, true, true},
        {TScrollStyle::ssVertical, 330, 130, 10, true, false},
        {TScrollStyle::ssHorizontal, 330, 130, 10, false, true},
        {TScrollStyle::ssNone, 330, 130, 10, false, false},
        // 4 rows (100 high) fit even under the horizontal bar
        {TScrollStyle::ssBoth, 330, 130, 4, false, true},
        // everything fits
        {TScrollStyle::ssBoth, 400, 300, 10, false, false},
        // the columns fit the width, but not beside the vertical bar that the rows need
        {TScrollStyle::ssBoth, 360, 130, 10, true, true},
    };
    for (const Fall& c : faelle) {
        g->SetBounds(0, 0, c.w, c.h);
        g->SetRowCount(c.rows);
        g->SetScrollBars(c.style);
        EXPECT_EQ(g->VertScrollBarVisible(), c.v) << c.w << "x" << c.h << " " << c.rows;
        EXPECT_EQ(g->HorzScrollBarVisible(), c.hz) << c.w << "x" << c.h << " " << c.rows;
        const int d = c.v ? g->VertScrollBar()->width() : c.hz ? g->HorzScrollBar()->height() : 0;
        EXPECT_EQ(g->ClientWidth(), c.w - (c.v ? d : 0));
        EXPECT_EQ(g->ClientHeight(), c.h - (c.hz ? d : 0));
    }

    g->SetBounds(0, 0, 330, 130);
    g->SetRowCount(10);
    g->SetScrollBars(TScrollStyle::ssBoth);
    f->Show();
    QScrollBar* v = g->VertScrollBar();
    QScrollBar* h = g->HorzScrollBar();
    ASSERT_TRUE(v && h);
    ASSERT_TRUE(v->isVisible() && h->isVisible());
    // Below the fixed row (25) about 90 pixels are free: three rows of 25, so rows 7..9
    // are the last page; right of the fixed column about 280: four columns of 65.
    EXPECT_EQ(v->minimum(), 1);
    EXPECT_EQ(v->maximum(), 7);
    EXPECT_EQ(v->pageStep(), 3);
    EXPECT_EQ(h->minimum(), 1);
    EXPECT_EQ(h->maximum(), 2);

    int gemeldet = 0;
    g->OnTopLeftChanged = [&](TComponent*) { ++gemeldet; };
    v->setValue(5);
    EXPECT_EQ(g->TopRow(), 5);
    h->setValue(2);
    EXPECT_EQ(g->LeftCol(), 2);
    EXPECT_EQ(gemeldet, 2);
    g->SetTopRow(3);
    EXPECT_EQ(v->value(), 3);
    g->SetRow(9); // the current row scrolls into view: rows 7..9
    EXPECT_EQ(g->TopRow(), 7);
    EXPECT_EQ(v->value(), 7);
    // The bars lie outside the cells.
    int col, row;
    g->MouseToCell(g->ClientWidth() + 1, 30, col, row);
    EXPECT_EQ(col, -1);
    // A click on the bar's lower part pages down from the top.
    g->SetTopRow(1);
    QTest::mouseClick(v, Qt::LeftButton, {}, QPoint(v->width() / 2, v->height() - v->width() - 3));
    EXPECT_EQ(g->TopRow(), 4);
}

TEST(LayerControls, RecordedEdgesMatchThePaintedPixels) {
    // Each call on a white picture; the pixels it touches must fill exactly the area the
    // recording canvas logged.
    struct Case {
        const char* name;
        std::function<void(TCanvas&)> draw;
    };
    const Case cases[] = {
        {"horizontal line", [](TCanvas& c) { c.MoveTo(2, 5); c.LineTo(12, 5); }},
        {"vertical line", [](TCanvas& c) { c.MoveTo(4, 2); c.LineTo(4, 9); }},
        {"falling line", [](TCanvas& c) { c.MoveTo(1, 1); c.LineTo(11, 6); }},
        {"leftward line", [](TCanvas& c) { c.MoveTo(14, 3); c.LineTo(4, 3); }},
        {"upward line", [](TCanvas& c) { c.MoveTo(6, 12); c.LineTo(6, 2); }},
        {"one step", [](TCanvas& c) { c.MoveTo(6, 6); c.LineTo(7, 6); }},
        {"rectangle", [](TCanvas& c) { c.Rectangle(3, 4, 13, 10); }},
        {"fill", [](TCanvas& c) { c.Brush.Color = clBlack; c.FillRect({2, 2, 9, 7}); }},
        {"frame", [](TCanvas& c) { c.Brush.Color = clBlack; c.FrameRect({2, 2, 9, 7}); }},
        {"ellipse", [](TCanvas& c) { c.Brush.Color = clBlack; c.Ellipse({2, 3, 14, 11}); }},
    };
    for (const Case& k : cases) {
        QImage img(20, 16, QImage::Format_ARGB32);
        img.fill(Qt::white);
        {
            QPainter p(&img);
            TPainterCanvas c(&p);
            c.Brush.Color = clBlack;
            k.draw(c);
        }
        TRecordingCanvas rec;
        rec.Brush.Color = clBlack;
        k.draw(rec);
        ASSERT_EQ(rec.Calls.size(), 1u) << k.name;
        TRect logged = rec.Calls[0].Rect;
        int l = 99, t = 99, r = -1, b = -1;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (img.pixel(x, y) != qRgb(255, 255, 255)) {
                    l = std::min(l, x);
                    t = std::min(t, y);
                    r = std::max(r, x + 1);
                    b = std::max(b, y + 1);
                }
        EXPECT_EQ((TRect{l, t, r, b}), logged) << k.name;
    }
    // The log keeps pen, brush and font of each call.
    TRecordingCanvas rec;
    rec.Pen.Color = clRed;
    rec.Brush.Style = TBrushStyle::bsClear;
    rec.Font.Height = 20;
    rec.Polygon({{0, 0}, {10, 0}, {5, 8}});
    rec.DrawText({0, 0, 100, 40}, "zwei Zeilen", DT_CENTER | DT_WORDBREAK);
    rec.AlphaFillRect({0, 0, 4, 4}, clBlue, 128);
    ASSERT_EQ(rec.Calls.size(), 3u);
    EXPECT_EQ(rec.Calls[0].Pen.Color, clRed);
    EXPECT_EQ(rec.Calls[0].Points.size(), 3u);
    EXPECT_EQ(rec.Calls[1].Font.Height, 20);
    EXPECT_EQ(rec.Calls[1].Flags, DT_CENTER | DT_WORDBREAK);
    EXPECT_EQ(rec.Calls[2].Alpha, 128);
}

TEST(LayerControls, PicturesBitmapsAndImageLists) {
    std::vector<std::string> missing;
    SetPictureMissingHook([&](const std::string& line) { missing.push_back(line); });
    TBitmap none;
    EXPECT_FALSE(none.LoadFromResourceName("GibtEsNicht"));
    EXPECT_TRUE(none.Empty());
    ASSERT_EQ(missing.size(), 1u);
    EXPECT_NE(missing[0].find("GibtEsNicht"), std::string::npos);

    // A strip of two 4 x 4 cells: red with a magenta corner, then blue.
    QImage strip(8, 4, QImage::Format_ARGB32);
    strip.fill(QColor(255, 0, 0));
    for (int y = 0; y < 4; ++y)
        for (int x = 4; x < 8; ++x) strip.setPixelColor(x, y, QColor(0, 0, 255));
    strip.setPixelColor(0, 0, QColor(255, 0, 255));
    RegisterPicture("Streifen", strip);
    TBitmap b;
    ASSERT_TRUE(b.LoadFromResourceName("streifen")); // names are found in any case
    EXPECT_EQ(b.Pixel(5, 1), clBlue);
    SetPictureMissingHook(nullptr);

    TImageList list(nullptr);
    list.Width = 4;
    list.Height = 4;
    EXPECT_EQ(list.AddMasked(b, 0xFF00FF), 0);
    EXPECT_EQ(list.Count(), 2);
    TBitmap target(8, 4);
    target.Canvas().Brush.Color = clWhite;
    target.Canvas().FillRect({0, 0, 8, 4});
    list.Draw(target.Canvas(), 0, 0, 0);
    list.Draw(target.Canvas(), 4, 0, 1, false);
    EXPECT_EQ(target.Pixel(0, 0), clWhite); // the mask colour is left out
    EXPECT_EQ(target.Pixel(1, 1), clRed);
    TColor grey = target.Pixel(5, 1); // the disabled cell is drawn grey
    EXPECT_EQ(grey & 0xFF, (grey >> 8) & 0xFF);
    EXPECT_EQ(grey & 0xFF, (grey >> 16) & 0xFF);
    // A transparent bitmap leaves out its bottom-left colour when no colour is given.
    TBitmap t = b;
    t.Transparent = true;
    EXPECT_EQ(qAlpha(t.DrawImage().pixel(1, 1)), 0); // red, as the bottom-left pixel
    EXPECT_EQ(qAlpha(t.DrawImage().pixel(5, 1)), 255);
}

TEST(LayerControls, ScrollBarAnswersTheScrollCodes) {
    auto f = dialog(200, 100);
    auto* bar = new TScrollBar(f.get());
    bar->SetParent(f.get());
    bar->SetParams(10, 0, 100);
    bar->SetPageSize(20);
    bar->LargeChange = 20;
    std::vector<std::pair<TScrollCode, int>> seen;
    bar->OnScroll = [&](TComponent*, TScrollCode code, int& pos) {
        seen.emplace_back(code, pos);
        if (code == TScrollCode::scTrack && pos > 50) pos = 50; // the handler may hold it
    };
    struct Case {
        TScrollCode code;
        int track, position;
    };
    // The bar reaches Max - PageSize + 1 = 81 at most.
    const Case cases[] = {{TScrollCode::scLineDown, 0, 11}, {TScrollCode::scPageDown, 0, 31},
                          {TScrollCode::scLineUp, 0, 30},   {TScrollCode::scBottom, 0, 81},
                          {TScrollCode::scPageDown, 0, 81}, {TScrollCode::scTop, 0, 0},
                          {TScrollCode::scPageUp, 0, 0},    {TScrollCode::scTrack, 70, 50}};
    for (const Case& c : cases) {
        bar->Scroll(c.code, c.track);
        EXPECT_EQ(bar->Position(), c.position) << static_cast<int>(c.code);
    }
    EXPECT_EQ(seen.size(), std::size(cases));
}

TEST(LayerControls, HelpKeyOpensTheNearestHelpContext) {
    auto f = dialog(200, 100);
    auto* p = new TPanel(f.get());
    p->SetParent(f.get());
    p->HelpContext = 4711;
    auto* e = new TEdit(f.get());
    e->SetParent(p);
    std::vector<int> asked;
    SetHelpHook([&](int ctx) { asked.push_back(ctx); });
    f->Show();
    QTest::keyClick(e->Widget(), Qt::Key_F1);
    e->HelpContext = 12;
    QTest::keyClick(e->Widget(), Qt::Key_F1);
    SetHelpHook(nullptr);
    EXPECT_EQ(asked, (std::vector<int>{4711, 12}));
}

TEST(LayerControls, DBGridTitleClickAndMarkedRows) {
    auto f = dialog(400, 300);
    auto* ds = new TDataSet(f.get());
    ds->Fields = {{"Call", 8}, {"Name", 10}};
    for (int i = 1; i <= 5; ++i) ds->AppendRecord({"DL" + std::to_string(i), "N" + std::to_string(i)});
    ds->SetActive(true);
    auto* src = new TDataSource(f.get());
    src->SetDataSet(ds);
    auto* g = new TDBGrid(f.get());
    g->SetParent(f.get());
    g->SetBounds(0, 0, 300, 200);
    TDBGridOptions o;
    o.dgMultiSelect = true;
    g->SetDBOptions(o);
    g->SetDataSource(src);
    std::string titled;
    g->OnTitleClick = [&](const TColumn& c) { titled = c.FieldName; };
    f->Show();
    auto at = [&](int c, int r) {
        TRect rc = g->CellRect(c, r);
        return QPoint(rc.Left + 3, rc.Top + 3);
    };
    QTest::mouseClick(g->Widget(), Qt::LeftButton, Qt::NoModifier, at(2, 0));
    EXPECT_EQ(titled, "Name");
    QTest::mouseClick(g->Widget(), Qt::LeftButton, Qt::ControlModifier, at(1, 2));
    QTest::mouseClick(g->Widget(), Qt::LeftButton, Qt::ControlModifier, at(1, 4));
    EXPECT_EQ(g->SelectedRows, (std::set<TBookmark>{2, 4}));
    EXPECT_EQ(ds->RecNo(), 4);
    QTest::mouseClick(g->Widget(), Qt::LeftButton, Qt::ControlModifier, at(1, 2)); // unmarks
    EXPECT_EQ(g->SelectedRows, (std::set<TBookmark>{4}));
    EXPECT_EQ(ds->RecNo(), 2); // the click moved to its record as well
    QTest::keyClick(g->Widget(), Qt::Key_Down);
    EXPECT_EQ(ds->RecNo(), 3);
    EXPECT_EQ(g->Row(), 3);
    EXPECT_EQ(g->RecordOfRow(1), 1);
}
