// The window layer and the kit's base window: alignment, label sizing, the modal loop
// with its dialog keys, the translation walk, ownership, and the button kinds.
#include "base/texttable.h"
#include "kit/base_window.h"
#include "kit/button.h"
#include "kit/qt_seams.h"
#include "platform/vcl/buttons.h"
#include "platform/screen.h"
#include "platform/vcl/ext_controls.h"
#include "support/modal_driver.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace zv::vcl;
using namespace zvtest;

namespace {

// Builds real windows from the layer's form and control classes, changes their properties and
// compares geometry, text and results with numbers worked out by hand or measured through Qt.
// Controls take the form as owner, which frees them, and usually a parent, which places them.
// Modal tests hand a callback to whenModal before ShowModal, because ShowModal returns only once
// the window has closed. The translation table and the installed screen are shared by the whole
// process, so the tests that set them reset them. The font here repeats the one plainForm sets, so
// that label sizes can be checked against QFontMetrics.
QFont font12() {
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(12);
    return f;
}

// Ownership goes to keep and the returned pointer is only a shorthand, valid as long as keep holds
// the form. Face and height must stay equal to font12, or the label sizes expected below no longer
// match.
TForm* plainForm(std::unique_ptr<TForm>& keep) {
    keep = CreateForm<TForm>(nullptr);
    TFont f;
    f.Name = "Arial";
    f.Height = 12;
    keep->SetFont(f);
    keep->SetBorderStyle(TBorderStyle::bsDialog);
    keep->SetClientWidth(300);
    keep->SetClientHeight(200);
    return keep.get();
}

} // namespace

TEST(WindowLayer, AlignedControlsFollowTheirParent) {
    zv::kit::InitKit();
    std::unique_ptr<TForm> keep;
    TForm* f = plainForm(keep);
    auto* outer = new TPanel(f);
    outer->SetParent(f);
    // Without a bevel the aligned panels reach the parent's edges, so the widths below are the
    // full 300 and 500.
    outer->SetBevelOuter(TBevelCut::bvNone);
    outer->SetBounds(0, 0, 300, 200);
    auto* top = new TPanel(f);
    top->SetParent(outer);
    top->SetBounds(0, 0, 10, 30);
    top->SetAlign(TAlign::alTop);
    auto* bottom = new TPanel(f);
    bottom->SetParent(outer);
    bottom->SetBounds(0, 0, 10, 66);
    bottom->SetAlign(TAlign::alBottom);
    auto* client = new TPanel(f);
    client->SetParent(outer);
    client->SetAlign(TAlign::alClient);
    int resized = 0;
    // Attached after SetAlign, so the count starts with the parent's next change and not with the
    // first alignment.
    bottom->OnResize = [&](TComponent*) { ++resized; };

    outer->SetWidth(500);
    EXPECT_EQ(bottom->Width(), 500);
    EXPECT_EQ(resized, 1);
    // Only the parent's height changes here: bottom moves down to 400 - 66 = 334 but keeps its 500
    // x 66, which is why the count stays at 1.
    outer->SetHeight(400);
    EXPECT_EQ(bottom->Top(), 400 - 66);
    EXPECT_EQ(resized, 1); // moved, not resized
    EXPECT_EQ(top->Width(), 500);
    EXPECT_EQ(client->Top(), 30);
    EXPECT_EQ(client->Height(), 400 - 30 - 66);
    // A hidden control gives up its strip, so the client panel grows from 304 to 370.
    bottom->SetVisible(false);
    EXPECT_EQ(client->Height(), 400 - 30);
    // A bevel keeps aligned controls inside it.
    outer->SetBevelOuter(TBevelCut::bvRaised);
    // The raised bevel takes one pixel on each side: left edge 1, width 500 - 2 = 498.
    EXPECT_EQ(top->Left(), 1);
    EXPECT_EQ(top->Width(), 498);
}

TEST(WindowLayer, LabelSizesItselfToItsText) {
    zv::kit::InitKit();
    std::unique_ptr<TForm> keep;
    TForm* f = plainForm(keep);
    auto* l = new TLabel(f);
    l->SetParent(f);
    QFontMetrics fm(font12());

    // The longest line gives the width and the number of lines the height, so this text needs the
    // second line's advance and two font heights.
    l->SetCaption("Eine Zeile\r\nund eine längere zweite Zeile");
    EXPECT_EQ(l->Width(), fm.horizontalAdvance(q("und eine längere zweite Zeile")));
    EXPECT_EQ(l->Height(), 2 * fm.height());

    // A single & is dropped from the shown text and a double one shows as one &. The width has to
    // come from the shown text, since the raw caption is longer.
    l->SetCaption("&Datei && Ordner");
    EXPECT_EQ(static_cast<QLabel*>(l->Widget())->text(), QStringLiteral("Datei & Ordner"));
    EXPECT_EQ(l->Width(), fm.horizontalAdvance(QStringLiteral("Datei & Ordner")));

    // Word wrap measures at the current width; bounds set afterwards stay as set.
    l->SetAutoSize(false);
    l->SetBounds(0, 0, 60, 10);
    // Auto-sizing was off while the bounds were set, so the 60 pixels of width survive until the
    // caption is measured.
    l->SetAutoSize(true);
    l->SetWordWrap(true);
    // Each word gets a line of its own at 60 pixels, which makes three lines.
    l->SetCaption("Rufzeichen Rufzeichen Rufzeichen");
    EXPECT_EQ(l->Height(), 3 * fm.height());
    // Setting bounds does not measure again: the height stays at 7 although auto-sizing is on.
    l->SetBounds(0, 0, 400, 7);
    EXPECT_EQ(l->Height(), 7);
}

TEST(WindowLayer, ModalLoopEndsWithTheButtonsResult) {
    zv::kit::InitKit();
    Watchdog watchdog;
    std::unique_ptr<TForm> keep;
    TForm* f = plainForm(keep);
    auto* ok = new TButton(f);
    ok->SetName("ok");
    ok->SetParent(f);
    ok->SetModalResult(mrOk);
    ok->SetDefault(true);
    auto* other = new TButton(f);
    other->SetName("other");
    other->SetParent(f);
    other->SetModalResult(mrRetry);
    auto* cancel = new TButton(f);
    cancel->SetName("cancel");
    cancel->SetParent(f);
    cancel->SetModalResult(mrCancel);
    cancel->SetCancel(true);
    int clicks = 0;
    // Counts clicks on ok alone. The first run ends through other and must leave it at 0, the
    // second adds the single click checked below.
    ok->OnClick = [&](TComponent*) { ++clicks; };

    // Focus starts on a button that is not the default one, so that the focused button and the
    // default button can be told apart.
    f->SetActiveControl(cancel);
    whenModal([](QWidget* w) {
        // Enter clicks the focused button, not the default one.
        EXPECT_EQ(w->focusWidget(), child<QPushButton>(w, "cancel"));
        child<QPushButton>(w, "other")->setFocus();
        pressKey(w, Qt::Key_Return);
    });
    EXPECT_EQ(f->ShowModal(), mrRetry);
    EXPECT_FALSE(f->Visible());

    // With no active control set, Enter sent to the window itself falls to the default button.
    f->SetActiveControl(nullptr);
    // Hiding the button is enough to take it out of the dialog keys; the Escape step further down
    // depends on it.
    cancel->SetVisible(false);
    whenModal([](QWidget* w) { QTest::keyClick(w, Qt::Key_Return); });
    EXPECT_EQ(f->ShowModal(), mrOk);
    EXPECT_EQ(clicks, 1);

    // Without a cancel button Escape does nothing; the close box answers mrCancel.
    whenModal([](QWidget* w) {
        QTest::keyClick(w, Qt::Key_Escape);
        EXPECT_TRUE(w->isVisible());
        w->close();
    });
    EXPECT_EQ(f->ShowModal(), mrCancel);

    // A window that refuses to close keeps running its loop.
    int asked = 0;
    // The first query gives 1 > 1, a refusal, and the second 2 > 1, a consent. The two queries
    // counted at the end therefore belong to the two clicks.
    f->OnCloseQuery = [&](TComponent*, bool& can) { can = ++asked > 1; };
    whenModal([](QWidget* w) {
        QTest::mouseClick(child<QPushButton>(w, "ok"), Qt::LeftButton);
        // The refusal is answered once this click has been handled.
        QTimer::singleShot(20, w, [w] {
            // Still visible here means that the refused close neither hid the window nor ended
            // ShowModal, so a second click can be answered by the same loop.
            EXPECT_TRUE(w->isVisible());
            QTest::mouseClick(child<QPushButton>(w, "ok"), Qt::LeftButton);
        });
    });
    EXPECT_EQ(f->ShowModal(), mrOk);
    EXPECT_EQ(asked, 2);
}

namespace {

// The constructor sets the source texts and CreateForm translates them after it has run. The
// controls belong to the form, so these pointers are valid only while it lives.
struct Translated : TzvForm {
    explicit Translated(TComponent* owner) : TzvForm(owner) {
        SetCaption("A");
        SetHint("A");
        label = new TLabel(this);
        label->SetCaption("A");
        label->SetHint("A");
        check = new TCheckBox(this);
        check->SetCaption("A");
        bitbtn = new TBitBtn(this);
        bitbtn->SetCaption("A");
        button = new TButton(this);
        button->SetCaption("A");
        panel = new TPanel(this);
        panel->SetCaption("A");
        untranslated = new TLabel(this);
        untranslated->SetCaption("ohne Eintrag");
        // Set in the constructor but run later, once the texts have been looked up. It keeps what
        // a creation handler gets to see, here the translated caption.
        OnCreate = [this](TComponent*) { seenInCreate = label->Caption(); };
    }
    TLabel* label;
    TCheckBox* check;
    TBitBtn* bitbtn;
    TButton* button;
    TPanel* panel;
    TLabel* untranslated;
    std::string seenInCreate;
};

} // namespace

TEST(WindowLayer, CreationTranslatesEveryTextOnce) {
    // The entries form a chain: one lookup turns A into B, a second one turns B into C. A text
    // translated once too often therefore shows up as C.
    zv::texttable::setEntriesForTest({"A---;---B", "B---;---C"});
    auto f = CreateForm<Translated>(nullptr);
    EXPECT_EQ(f->Caption(), "B");
    EXPECT_EQ(f->Hint(), "B");
    EXPECT_EQ(f->label->Caption(), "B");
    EXPECT_EQ(f->label->Hint(), "B");
    EXPECT_EQ(f->check->Caption(), "B");
    EXPECT_EQ(f->panel->Caption(), "B");
    EXPECT_EQ(f->button->Caption(), "B");
    // A bitmap button is also a button: its caption is looked up twice.
    EXPECT_EQ(f->bitbtn->Caption(), "C");
    // A text without an entry comes through unchanged.
    EXPECT_EQ(f->untranslated->Caption(), "ohne Eintrag");
    EXPECT_EQ(f->seenInCreate, "B");
    // Texts set later stay as set.
    f->label->SetCaption("A");
    EXPECT_EQ(f->label->Caption(), "A");
    // The table outlives the test, so it is emptied for the tests that follow.
    zv::texttable::setEntriesForTest({});
}

TEST(WindowLayer, OwnerFreesItsComponentsLastCreatedFirst) {
    // Declared outside the block below, because the destructors still write to it while the form
    // is being freed.
    std::vector<int> order;
    // Writes its id to the shared log on destruction, which makes the order of freeing visible.
    struct Logged : TComponent {
        Logged(TComponent* owner, int id, std::vector<int>& log) : TComponent(owner), id(id), log(log) {}
        ~Logged() override { log.push_back(id); }
        int id;
        std::vector<int>& log;
    };
    {
        auto f = CreateForm<TForm>(nullptr);
        auto* panel = new TPanel(f.get());
        panel->SetParent(f.get());
        new Logged(f.get(), 1, order);
        // Owned by the form but placed in the panel: the owner decides who frees it, the parent
        // only where it is shown.
        auto* label = new TLabel(f.get());
        label->SetParent(panel);
        new Logged(f.get(), 2, order);
        auto* freed = new Logged(f.get(), 3, order);
        // Logs 3 at once. The form must forget the component here, or it would free it a second
        // time at the end of the block.
        delete freed; // leaves its owner
        // The panel, the label and the loggers 1 and 2 remain. The label counts although its
        // parent is the panel.
        EXPECT_EQ(f->ComponentCount(), 4);
        EXPECT_EQ(f->FindComponent("x"), nullptr);
    }
    // 3 was deleted by hand, then the form frees 2 before 1.
    EXPECT_EQ(order, (std::vector<int>{3, 2, 1}));
}

TEST(WindowLayer, ButtonKindsSetCaptionResultAndRole) {
    auto f = CreateForm<TForm>(nullptr);
    auto* b = new TzvBitBtn(f.get());
    b->SetParent(f.get());
    b->SetzvKind(TzvBitBtnKind::bkOK);
    EXPECT_EQ(b->Caption(), "OK");
    EXPECT_EQ(b->ModalResult(), mrOk);
    EXPECT_TRUE(b->Default());
    EXPECT_FALSE(b->Cancel());
    EXPECT_EQ(b->zvKindVo5(), TzvBitBtnKind::bkOK);
    // On a finished window a new kind replaces the caption the old one gave, and moves the button
    // from the default to the cancel role.
    b->SetzvKind(TzvBitBtnKind::bkNo);
    EXPECT_EQ(b->Caption(), "&Nein");
    EXPECT_EQ(b->ModalResult(), mrNo);
    EXPECT_FALSE(b->Default());
    EXPECT_TRUE(b->Cancel());
    EXPECT_EQ(b->zvKindVo5(), TzvBitBtnKind::bkOK); // the picture kind was already set
    // The same kind again changes nothing; a kind without caption keeps the caption; a
    // small picture kind empties it.
    b->SetCaption("Von Hand");
    // Setting the kind already in force returns without touching the caption, so the text set by
    // hand stays.
    b->SetzvKind(TzvBitBtnKind::bkNo);
    EXPECT_EQ(b->Caption(), "Von Hand");
    b->SetzvKind(TzvBitBtnKind::bkSpeichernAlsDatei);
    EXPECT_EQ(b->Caption(), "Von Hand");
    EXPECT_EQ(b->ModalResult(), mrNone);
    b->SetzvKind(TzvBitBtnKind::bkKEditUp);
    EXPECT_EQ(b->Caption(), "");

    // While a window is being built a designed caption wins over the kind's.
    struct Designed : TForm {
        // The caption is set before the kind, and both inside the constructor. After construction
        // the same order would end with the kind's own caption.
        explicit Designed(TComponent* o) : TForm(o) {
            btn = new TzvBitBtn(this);
            btn->SetCaption("&Abbrechen");
            btn->SetzvKind(TzvBitBtnKind::bkCancel);
        }
        TzvBitBtn* btn;
    };
    auto d = CreateForm<Designed>(nullptr);
    EXPECT_EQ(d->btn->Caption(), "&Abbrechen");
    EXPECT_EQ(d->btn->ModalResult(), mrCancel);
}

TEST(WindowLayer, CloseKindClosesItsWindow) {
    zv::kit::InitKit();
    auto f = CreateForm<TForm>(nullptr);
    f->SetClientWidth(200);
    f->SetClientHeight(100);
    auto* b = new TzvBitBtn(f.get());
    b->SetParent(f.get());
    b->SetzvKind(TzvBitBtnKind::bkClose);
    int clicks = 0;
    b->OnClick = [&](TComponent*) { ++clicks; };
    f->Show();
    EXPECT_TRUE(f->Widget()->isVisible());
    // The close kind closes the window itself, without ShowModal, and does so in place of calling
    // OnClick: the handler's count stays at 0.
    b->Click();
    EXPECT_FALSE(f->Widget()->isVisible());
    EXPECT_EQ(clicks, 0);
}

namespace {

// An 800 x 600 screen whose work area leaves a task bar of 30 pixels at the top.
struct SchirmMitLeiste : zv::screen::SystemScreen {
    // Installs itself for as long as it lives, so it has to be created before the windows are
    // shown and must outlast them. The destructor takes it out again.
    SchirmMitLeiste() { zv::screen::install(this); }
    ~SchirmMitLeiste() override { zv::screen::install(nullptr); }
    zv::screen::Rect primary() const override { return {0, 0, 800, 600}; }
    zv::screen::Rect workArea(zv::screen::Point) const override { return {0, 30, 800, 570}; }
};

} // namespace

// A window shows with its whole frame, title bar included, on the work area; one that
// lies there keeps its place.
TEST(WindowLayer, WholeFrameIsOnTheWorkAreaWhenShown) {
    zv::kit::InitKit();
    SchirmMitLeiste schirm;
    // Must equal workArea above: rows 30 to 599, 570 in all.
    const QRect flaeche(0, 30, 800, 570);
    const struct {
        const char* fall;
        int left, top, width, height;
        TPosition position;
        TBorderStyle rand;
        // True where the window has to keep its exact place. The other rows only require that the
        // whole frame ends up on the work area.
        bool bleibt;
    } faelle[] = {
        {"inside", 100, 100, 300, 200, TPosition::poDesigned, TBorderStyle::bsDialog, true},
        {"title bar above the work area", 100, 30, 300, 200, TPosition::poDesigned, TBorderStyle::bsSizeable, false},
        {"at the screen's corner", 0, 0, 300, 200, TPosition::poDesigned, TBorderStyle::bsSizeable, false},
        {"beyond right and bottom", 700, 550, 300, 200, TPosition::poDesigned, TBorderStyle::bsDialog, false},
        {"beyond left and top", -500, -400, 300, 200, TPosition::poDesigned, TBorderStyle::bsSizeable, false},
        {"centred", 0, 0, 400, 300, TPosition::poScreenCenter, TBorderStyle::bsDialog, false},
    };
    for (const auto& c : faelle) {
        SCOPED_TRACE(c.fall);
        auto f = CreateForm<TForm>(nullptr);
        f->SetBorderStyle(c.rand);
        f->Position = c.position;
        f->SetBounds(c.left, c.top, c.width, c.height);
        f->Show();
        // Lets Qt handle the events that showing has queued before the frame is read.
        QApplication::processEvents();
        QWidget* w = f->Widget();
        EXPECT_TRUE(flaeche.contains(w->frameGeometry())) << w->frameGeometry().x() << "," << w->frameGeometry().y();
        // Proves that there is a title bar above the inside. Without one, a top of 30 would
        // already fit and the second row would test nothing.
        EXPECT_GT(w->geometry().top(), w->frameGeometry().top());
        // The window's place is its inside's, as shown.
        EXPECT_EQ(QPoint(f->Left(), f->Top()), w->geometry().topLeft());
        // Fitting may move these windows but not resize them. At left 700 a width of 300 would end
        // at 1000, so the window has to go left, not get narrower.
        EXPECT_EQ(QSize(f->Width(), f->Height()), QSize(c.width, c.height));
        if (c.bleibt) EXPECT_EQ(QPoint(f->Left(), f->Top()), QPoint(c.left, c.top));
    }
    // A window larger than the work area: a sizeable one shrinks to it, a dialog keeps its
    // size with its title bar at the area's corner.
    for (TBorderStyle rand : {TBorderStyle::bsSizeable, TBorderStyle::bsDialog}) {
        auto gross = CreateForm<TForm>(nullptr);
        gross->SetBorderStyle(rand);
        // Larger than the 800 x 570 area in both directions, so moving alone cannot make it fit.
        gross->SetBounds(50, 50, 900, 700);
        gross->Show();
        QApplication::processEvents();
        const QRect f = gross->Widget()->frameGeometry();
        EXPECT_EQ(f.topLeft(), flaeche.topLeft());
        // Both kinds start at the area's corner, but only the sizeable one may lie wholly inside;
        // the dialog has to stick out.
        EXPECT_EQ(flaeche.contains(f), rand == TBorderStyle::bsSizeable);
    }
}
