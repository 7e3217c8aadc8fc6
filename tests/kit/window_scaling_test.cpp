// The scaling service on real windows (ScaleForm, the screen fit, its undo) and the base
// window's part: the monitor change with its drawing lock, and the translation walk
// over a window with every control class.
#include "base/screenservice.h"
#include "base/texttable.h"
#include "kit/base_window.h"
#include "kit/line.h"
#include "kit/scaling.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/containers.h"
#include "platform/vcl/edit_controls.h"
#include "platform/vcl/menus.h"
#include "screen_fixture.h"
#include "store/setups.h"

#include <gtest/gtest.h>

using namespace zv::vcl;

namespace {

// Scales windows with known bounds and compares every coordinate with the expected one, using a
// replaced resolution source and a test screen instead of the real monitor. A test usually builds
// a window, sets the dpi and calls ScaleForm, or calls RescaleForm and its undo, ReRescaleForm,
// which work through the factor kept in the form. The monitor tests send before and after events
// that must match as a pair, with the drawing lock held in between. Resolution source, log hook,
// scaling mode and layout flag are process-wide, so the fixture puts them back after each test.
// The last test needs none of this and checks translated texts.
struct Box {
    int l, t, w, h;
    bool operator==(const Box&) const = default;
};
Box box(const TControl* c) { return {c->Left(), c->Top(), c->Width(), c->Height()}; }
// Lets a failed comparison print as "8,32 368x16". It has to stay in the namespace of Box, where
// the test library looks it up.
std::ostream& operator<<(std::ostream& os, const Box& b) {
    return os << b.l << "," << b.t << " " << b.w << "x" << b.h;
}

// Starts each test in layout 0 with the log going into lines. Tests that need the Vo5 layout
// switch it on themselves, before they scale.
class WindowScaling : public testing::Test {
protected:
    void SetUp() override {
        // Saved first, because the layout object is shared and TearDown has to restore the value
        // found here.
        vo5_ = Setups().getLayout()->LayoutVo5;
        Setups().getLayout()->LayoutVo5 = 0;
        ToWinskal::SetProtokoll([this](const std::string& s) { lines.push_back(s); });
    }
    void TearDown() override {
        // The hooks live in static state while the log hook captures this fixture; left in place,
        // it would write into a destroyed object.
        ToWinskal::SetDpiSource(nullptr);
        ToWinskal::SetProtokoll(nullptr);
        ToWinskal::SkalMode = enumSkalMode::eSkalModeWin10;
        Setups().getLayout()->LayoutVo5 = vo5_;
    }
    // Captures d by value, since the source is asked long after this call has returned.
    static void dpi(int d) {
        ToWinskal::SetDpiSource([d] { return d; });
    }
    // A window designed unscaled: client 400 x 300, font 12 px, one label at
    // 8, 32, 368 x 16.
    std::unique_ptr<TzvForm> window(TBorderStyle style) {
        auto f = CreateForm<TzvForm>(nullptr);
        f->SetName("Dlg");
        // With this flag set ScaleForm would leave the controls as they are and only fit the
        // window; see DesignScaledWindowIsOnlyFitted.
        f->Scaled = false;
        f->Form_warscaled = false;
        f->SetBorderStyle(style);
        f->SetBounds(20, 30, 400, 300);
        TFont font;
        font.Height = 12;
        f->SetFont(font);
        // The member follows the newest window: a second call redirects it, and it dangles once
        // that window is gone.
        label = new TLabel(f.get());
        label->SetParent(f.get());
        // Auto-sizing would replace the 368 x 16 with the size of the text.
        label->SetAutoSize(false);
        label->SetBounds(8, 32, 368, 16);
        return f;
    }

    // Created before SetUp runs and kept until the test is over. Its height is what the screen fit
    // works from.
    kittest::TestScreen screen{1080};
    std::vector<std::string> lines;
    TLabel* label = nullptr;
    std::uint8_t vo5_ = 0;
};

// A control whose content grows more than the layout: 20 high, 30 after scaling.
class Growing : public TPanel {
public:
    explicit Growing(TComponent* o) : TPanel(o) {}
    // Jumps to 30 on the first call only. A later correction then scales those 30 like any other
    // height, which the shrink-back test relies on.
    void ChangeScale(int M, int D) override {
        TPanel::ChangeScale(M, D);
        if (!grown) SetHeight(30);
        grown = true;
    }
    bool grown = false;
};

} // namespace

TEST_F(WindowScaling, ConversionsWithoutAWindow) {
    // Holds the expected result of both conversions. In the rows below Wert2Screenalt converts
    // only in eSkalModeNone and Wert2Screenalt2 only in the other two modes: at 120 dpi a 6
    // becomes 8 in one and stays 6 in the other.
    struct Case {
        enumSkalMode mode;
        int dpi, value, w2s, w2s2;
    };
    using M = enumSkalMode;
    // 2 x 1.25 = 2.5 and 6 x 1.25 = 7.5 go to the even neighbour.
    const Case cases[] = {{M::eSkalModeWin10, 120, 2, 2, 2}, {M::eSkalModeWin10, 120, 6, 6, 8},
                          {M::eSkalModeWin7, 144, 10, 10, 15}, {M::eSkalModeNone, 120, 2, 2, 2},
                          {M::eSkalModeNone, 120, 6, 8, 6},   {M::eSkalModeWin10, 96, 6, 6, 6}};
    for (const Case& c : cases) {
        ToWinskal::SkalMode = c.mode;
        dpi(c.dpi);
        EXPECT_EQ(ToWinskal::Wert2Screenalt(true, c.value), c.w2s) << c.value << " at " << c.dpi;
        EXPECT_EQ(ToWinskal::Wert2Screenalt2(true, c.value), c.w2s2) << c.value << " at " << c.dpi;
        // With false as first argument the value passes through at any of these resolutions.
        EXPECT_EQ(ToWinskal::Wert2Screenalt2(false, c.value), c.value);
        EXPECT_EQ(ToWinskal::Wert2Screenalt10(c.value), c.value);
    }
    ToWinskal::SkalMode = M::eSkalModeWin10;
    dpi(120);
    // The way back divides: 8 / 1.25 = 6.4, rounded to 6, the value that became 8 on the way
    // there.
    EXPECT_EQ(ToWinskal::Screen2Wertalt2(true, 8), 6); // 6.4
    dpi(0);                                            // a bad source counts as 96
    EXPECT_EQ(ToWinskal::getBildschirmAufloesung(), 96);
}

TEST_F(WindowScaling, UnscaledWindowAt96OnlyFitsToTheScreen) {
    auto f = window(TBorderStyle::bsDialog);
    // False means that nothing was scaled: at 96 dpi the factor is 1. The log still shows the fit
    // being tried, with 400 x 300 before and after.
    EXPECT_FALSE(ToWinskal::ScaleForm(f.get(), true));
    EXPECT_EQ(box(label), (Box{8, 32, 368, 16}));
    EXPECT_FALSE(f->Form_neuscaled);
    // An assertion, so that the test stops here and does not index lines that were not written.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "ScaleF: Dlg 10 96 96 96 96 400 300");
    EXPECT_EQ(lines[1], "wsrf1:400 300");
    EXPECT_EQ(lines[2], "wsrf2:400 300");
    EXPECT_EQ(lines[3], "ScaleF out:400 300");
}

TEST_F(WindowScaling, DesignScaledWindowIsOnlyFitted) {
    auto f = window(TBorderStyle::bsDialog);
    // Marks the window as scaled already. ScaleForm then reports true and sets Form_neuscaled, yet
    // the label keeps its bounds even at 144 dpi.
    f->Scaled = true;
    dpi(144);
    EXPECT_TRUE(ToWinskal::ScaleForm(f.get(), true));
    EXPECT_TRUE(f->Form_neuscaled);
    EXPECT_EQ(box(label), (Box{8, 32, 368, 16}));
    EXPECT_EQ(lines[0], "ScaleF: Dlg 10  s 144 96 96 96 400 300");
}

TEST_F(WindowScaling, FixedDialogScalesAsAWhole) {
    struct Case {
        int dpi;
        Box label;
        int font, width, height;
    };
    // Everything goes by dpi / 96. At 120 that is 1.25: 8 to 10, 32 to 40, 368 to 460, 16 to 20,
    // font 12 to 15, client 400 x 300 to 500 x 375. At 144 it is 1.5.
    const Case cases[] = {{120, {10, 40, 460, 20}, 15, 500, 375}, {144, {12, 48, 552, 24}, 18, 600, 450}};
    for (const Case& c : cases) {
        auto f = window(TBorderStyle::bsDialog);
        auto* line = new TQelLinie(f.get());
        line->SetParent(f.get());
        dpi(c.dpi);
        EXPECT_TRUE(ToWinskal::ScaleForm(f.get(), true));
        EXPECT_EQ(box(label), c.label) << c.dpi;
        EXPECT_EQ(f->Font().Height, c.font);
        EXPECT_EQ(f->Width(), c.width);
        EXPECT_EQ(f->Height(), c.height);
        EXPECT_EQ(f->Left(), 20); // the window keeps its place
        // A separator line keeps its thickness of 2 at both resolutions and does not scale with
        // the rest.
        EXPECT_EQ(line->Height(), 2);
        EXPECT_TRUE(f->Form_neuscaled);
    }
}

TEST_F(WindowScaling, SizeableWindowScalesItsControlsAndItsBounds) {
    auto f = window(TBorderStyle::bsSizeable);
    dpi(120);
    ToWinskal::ScaleForm(f.get(), true);
    EXPECT_EQ(box(label), (Box{10, 40, 460, 20}));
    // Trunc(120 * v / 96): 20 -> 25, 30 -> 37 (37.5), 400 -> 500, 300 -> 375.
    EXPECT_EQ(box(f.get()), (Box{25, 37, 500, 375}));
    EXPECT_EQ(f->Font().Height, 12); // the window's own font stays
    // Told to scale like a fixed one, it keeps its place and scales its font.
    auto g = window(TBorderStyle::bsSizeable);
    // The flag switches a sizeable window to the rules of a fixed one: left and top stay at 20 and
    // 30, and the font goes from 12 to 15.
    g->Form_scale_wie_nosizeable = true;
    ToWinskal::ScaleForm(g.get(), true);
    EXPECT_EQ(box(g.get()), (Box{20, 30, 500, 375}));
    EXPECT_EQ(g->Font().Height, 15);
}

TEST_F(WindowScaling, TestObjectThatGrewTooMuchShrinksTheWindowBack) {
    auto f = window(TBorderStyle::bsDialog);
    auto* t = new Growing(f.get());
    t->SetParent(f.get());
    // The design height of 20 is the measure: after scaling, the real height is compared with what
    // 20 should have become.
    t->SetBounds(0, 100, 50, 20);
    dpi(120);
    ToWinskal::ScaleForm(f.get(), true, t);
    // 30 > Near(125 x 20 x 1.1 / 100) = 28: x = Near(30 / 25 x 100) - 100 = 20, b = 10,
    // ChangeScale(100, 110) after the 125 %.
    EXPECT_EQ(box(label), (Box{9, 36, 418, 18}));
    // The correction is 100 / 110: 30 becomes 27.3, rounded to 27, just as the label's 460 becomes
    // 418.
    EXPECT_EQ(t->Height(), 27);
    // A test object without height gives no measure: no correction.
    auto g = window(TBorderStyle::bsDialog);
    auto* z = new Growing(g.get());
    z->SetParent(g.get());
    // The control still grows to 30, but a design height of 0 gives no ratio to compare that with,
    // so the label keeps the plain 125 percent.
    z->SetBounds(0, 100, 50, 0);
    ToWinskal::ScaleForm(g.get(), true, z);
    EXPECT_EQ(box(label), (Box{10, 40, 460, 20})); // the label of g
}

TEST_F(WindowScaling, ToolBarButtonsBackOnTheTopLineAndMaximisedStays) {
    auto f = window(TBorderStyle::bsSizeable);
    auto* bar = new TToolBar(f.get());
    bar->SetParent(f.get());
    bar->SetBounds(0, 0, 400, 30);
    auto* b1 = new TToolButton(f.get());
    b1->SetName("b1");
    b1->SetParent(bar);
    // Starts 2 pixels below the bar's top edge, so that the move to 0 can be seen. Scaling by 1.5
    // alone would put it at 3.
    b1->SetBounds(0, 2, 23, 22);
    Setups().getLayout()->LayoutVo5 = 1;
    // Maximised before scaling, because the state has to survive the change of bounds.
    f->SetWindowState(TWindowState::wsMaximized);
    dpi(144);
    ToWinskal::ScaleForm(f.get(), true);
    EXPECT_EQ(b1->Top(), 0);
    // In the Vo5 layout the bar is scaled back to its design height.
    EXPECT_EQ(bar->Height(), 30);
    EXPECT_EQ(f->WindowState(), TWindowState::wsMaximized);
}

TEST_F(WindowScaling, ScreenFitEnlargesSmallVo5DialogsAndShrinksTallOnes) {
    Setups().getLayout()->LayoutVo5 = 1;
    struct Case {
        int height;
        int factor, after;
    };
    // Screen 1080, c = 1030. 400: t = 460, factor 115. 100: growth 15, not more than 20.
    // 1100: Trunc(1030 x 100 / 1100) = 93, 1100 x 0.93 = 1023.
    const Case cases[] = {{400, 115, 460}, {100, 0, 100}, {1100, 93, 1023}};
    for (const Case& c : cases) {
        // A new window for each row, so that no factor from the row before is carried along.
        auto f = window(TBorderStyle::bsDialog);
        f->SetHeight(c.height);
        ToWinskal::RescaleForm(f.get());
        EXPECT_EQ(f->Form_SkalFaktorRescale, c.factor) << c.height;
        EXPECT_EQ(f->Height(), c.after) << c.height;
        // Undoes the fit with the stored factor: 460 x 100 / 115 = 400 and 1023 x 100 / 93 = 1100.
        // With factor 0 there is nothing to undo and the height stays at 100.
        ToWinskal::ReRescaleForm(f.get());
        EXPECT_EQ(f->Form_SkalFaktorRescale, 0);
        EXPECT_EQ(f->Height(), c.height) << c.height;
    }
    // Exempt, sizeable or auto-sized windows are left alone.
    auto f = window(TBorderStyle::bsDialog);
    f->Form_norescale = true;
    ToWinskal::RescaleForm(f.get());
    EXPECT_EQ(f->Height(), 300);
    auto g = window(TBorderStyle::bsSizeable);
    // Taller than the usable 1030, so a dialog of this height would be shrunk; the sizeable border
    // alone exempts it.
    g->SetHeight(1100);
    ToWinskal::RescaleForm(g.get());
    EXPECT_EQ(g->Height(), 1100);
}

TEST(WindowScalingScreens, TinyScreenGivesNoFitStep) {
    // A plain test without the fixture, whose own screen is always 1080 high.
    kittest::TestScreen tiny(40);
    auto f = CreateForm<TzvForm>(nullptr);
    f->SetBorderStyle(TBorderStyle::bsDialog);
    f->SetBounds(0, 0, 200, 300);
    // Swallows the log lines; the hook is removed again after the call, as no TearDown does it
    // here.
    ToWinskal::SetProtokoll([](const std::string&) {});
    ToWinskal::RescaleForm(f.get());
    ToWinskal::SetProtokoll(nullptr);
    // Although 300 is far more than the screen's 40, no factor is taken and the window keeps its
    // size.
    EXPECT_EQ(f->Height(), 300);
    EXPECT_EQ(f->Form_SkalFaktorRescale, 0);
}

TEST_F(WindowScaling, MonitorChangeTakesTheLockRefitsAndReleasesIt) {
    Setups().getLayout()->LayoutVo5 = 1;
    auto f = window(TBorderStyle::bsDialog);
    f->SetHeight(400);
    ToWinskal::RescaleForm(f.get()); // 460, factor 115
    ASSERT_EQ(f->Height(), 460);
    // Stores the pair 96 and 144, clears Scaled and takes the drawing lock, all of which the
    // matching after-event reverses.
    f->FormBeforeMonitorDpiChanged(f.get(), 96, 144);
    EXPECT_EQ(f->aktold(), 96);
    EXPECT_EQ(f->aktnew(), 144);
    EXPECT_FALSE(f->Scaled);
    EXPECT_TRUE(f->Form_windowlockeddpichange);
    // The screen remembers the window through its Control base, hence the cast before the pointers
    // are compared.
    EXPECT_EQ(screen.locked, static_cast<zv::screen::Control*>(f.get()));
    // A second before-event keeps the first pair; an after-event of the second is ignored.
    f->FormBeforeMonitorDpiChanged(f.get(), 144, 120);
    // Its pair 144, 120 does not match the stored 96, 144, so it must neither refit the window nor
    // release the lock.
    f->FormAfterMonitorDpiChanged(f.get(), 144, 120);
    EXPECT_EQ(f->aktold(), 96);
    EXPECT_EQ(screen.locked, static_cast<zv::screen::Control*>(f.get()));
    // The matching after-event: undo 115 %, fit again (at 96 dpi: 115 % anew), unlock.
    f->FormAfterMonitorDpiChanged(f.get(), 96, 144);
    // The same number as before, but reached anew: 460 back to 400, then 115 percent again.
    // Without the undo the fit would start from 460.
    EXPECT_EQ(f->Height(), 460);
    EXPECT_EQ(f->Form_SkalFaktorRescale, 115);
    EXPECT_EQ(screen.locked, nullptr);
    // 0 means that no change is pending, so the next before-event can store its pair.
    EXPECT_EQ(f->aktold(), 0);
    EXPECT_TRUE(f->Scaled);
}

TEST_F(WindowScaling, MonitorChangeLeavesAnotherWindowsLockAlone) {
    auto other = window(TBorderStyle::bsDialog);
    auto f = window(TBorderStyle::bsDialog);
    // The other window holds the lock first; if that failed, the checks below would prove nothing.
    ASSERT_TRUE(ScreenSS.LockWinUpdate(other.get()));
    f->FormBeforeMonitorDpiChanged(f.get(), 96, 120);
    // The flag tells whether this window got the lock itself. As it did not, its after-event must
    // leave the lock alone.
    EXPECT_FALSE(f->Form_windowlockeddpichange);
    f->FormAfterMonitorDpiChanged(f.get(), 96, 120);
    EXPECT_EQ(screen.locked, static_cast<zv::screen::Control*>(other.get()));
    // A null window releases the lock taken at the start of the test.
    EXPECT_TRUE(ScreenSS.LockWinUpdate(nullptr));
}

TEST_F(WindowScaling, LayerRaisesThePairWhenTheMonitorResolutionChanges) {
    auto f = window(TBorderStyle::bsDialog);
    std::vector<std::string> seen;
    // Overrides both hooks without calling the base class, so events are only recorded: nothing is
    // refitted and no lock is taken.
    struct Window : TzvForm {
        explicit Window(std::vector<std::string>& s) : TzvForm(nullptr), seen(s) {}
        void DoFormBeforeMonitorDpiChanged(TComponent*, int o, int n) override {
            seen.push_back("before " + std::to_string(o) + " " + std::to_string(n));
        }
        void DoFormAfterMonitorDpiChanged(TComponent*, int o, int n) override {
            seen.push_back("after " + std::to_string(o) + " " + std::to_string(n));
        }
        std::vector<std::string>& seen;
    };
    auto w = CreateForm<Window>(seen);
    // The window starts out at 96, which is why the first pair reads 96 to 144.
    w->MonitorDpiChanged(144); // a screen of device pixel ratio 1.5
    w->MonitorDpiChanged(144); // the same resolution again: nothing
    w->MonitorDpiChanged(96);
    // Two changes give two pairs, each before ahead of its after. The repeated 144 left no entry.
    EXPECT_EQ(seen, (std::vector<std::string>{"before 96 144", "after 96 144", "before 144 96", "after 144 96"}));
    EXPECT_EQ(screen.locked, nullptr);
}

TEST(BaseWindow, TranslationWalkCoversEveryControlClass) {
    // "Drei" and "Unbekannt", used below, have no entry on purpose and must come through
    // unchanged. \\N stands for a line break inside an entry, since the memo's own text uses \r\n.
    zv::texttable::setEntriesForTest({
        "Datei---;---File", "Fenster---;---Window", "Beschriftung---;---Caption", "Hinweis---;---Hint",
        "Auswahl---;---Choice", "Eins---;---One", "Zwei---;---Two", "Text---;---Text EN",
        "Eintrag---;---Entry", "Zeile eins\\NZeile zwei---;---Line one\\NLine two", "Seite---;---Page",
        "Gruppe---;---Group", "Knopf---;---Button", "Neu---;---New", "&Neu---;---&New"});
    struct Demo : TzvForm {
        explicit Demo(TComponent* o) : TzvForm(o) {
            SetCaption("Fenster");
            // Returns the plain TControl for chaining. Controls whose Items are needed are
            // therefore kept in a variable of their own first.
            auto add = [this](TControl* c, const std::string& name) {
                c->SetName(name);
                c->SetParent(this);
                return c;
            };
            add(new TLabel(this), "label")->SetCaption("Beschriftung");
            add(new TCheckBox(this), "check")->SetCaption("Beschriftung");
            add(new TRadioButton(this), "radio")->SetCaption("Beschriftung");
            auto* rg = new TRadioGroup(this);
            add(rg, "rgroup")->SetCaption("Auswahl");
            rg->Items().Assign({"Eins", "Zwei", "Drei"});
            auto* cb = new TComboBox(this);
            add(cb, "combo")->SetText("Text");
            cb->Items().Assign({"Eintrag", "Eins"});
            auto* lb = new TListBox(this);
            add(lb, "list");
            lb->Items().Assign({"Zwei", "Unbekannt"});
            auto* memo = new TMemo(this);
            add(memo, "memo")->SetText("Zeile eins\r\nZeile zwei");
            auto* pc = new TPageControl(this);
            add(pc, "pages");
            // A page gets its place through SetPageControl instead of add. It has no name, so the
            // check reaches it through Pages(0).
            auto* sheet = new TTabSheet(this);
            sheet->SetPageControl(pc);
            sheet->SetCaption("Seite");
            add(new TPanel(this), "panel")->SetCaption("Gruppe");
            add(new TGroupBox(this), "gbox")->SetCaption("Gruppe");
            add(new TButton(this), "button")->SetCaption("Knopf");
            add(new TBitBtn(this), "bitbtn")->SetCaption("Knopf");
            add(new TSpeedButton(this), "speed")->SetCaption("Knopf");
            auto* bar = new TToolBar(this);
            add(bar, "bar");
            auto* tb = new TToolButton(this);
            tb->SetParent(bar);
            tb->SetCaption("Neu");
            add(new TEdit(this), "edit")->SetHint("Hinweis");
            // Menus are not controls: the walk has to follow Items from the menu to the top entry
            // and from there to the entries below.
            auto* mm = new TMainMenu(this);
            auto* top = new TMenuItem(this);
            top->SetCaption("&Datei");
            mm->Items()->Add(top);
            auto* sub = new TMenuItem(this);
            sub->SetCaption("&Neu");
            top->Add(sub);
            menuTop = top;
            menuSub = sub;
        }
        TMenuItem* menuTop = nullptr;
        TMenuItem* menuSub = nullptr;
    };
    auto f = CreateForm<Demo>(nullptr);
    // Gives null for an unknown name or a component that is not a control. The checks use the
    // result directly, so the names must match those set in Demo.
    auto get = [&](const std::string& name) { return dynamic_cast<TControl*>(f->FindComponent(name)); };
    struct Row {
        const char* name;
        std::string expected;
    };
    const Row rows[] = {{"label", "Caption"}, {"check", "Caption"}, {"radio", "Caption"}, {"rgroup", "Choice"},
                        {"combo", "Text EN"}, {"panel", "Group"},   {"gbox", "Group"},    {"button", "Button"},
                        {"bitbtn", "Button"}, {"speed", "Button"},  {"memo", "Line one\r\nLine two"}};
    // Combo box and memo had their text set with SetText, yet it is read back through Caption
    // here. The memo comes back with \r\n between its translated lines.
    for (const Row& r : rows) EXPECT_EQ(get(r.name)->Caption(), r.expected) << r.name;
    EXPECT_EQ(f->Caption(), "Window");
    EXPECT_EQ(get("edit")->Hint(), "Hint");
    auto* rg = dynamic_cast<TRadioGroup*>(get("rgroup"));
    EXPECT_EQ(rg->Items().Lines(), (std::vector<std::string>{"One", "Two", "Drei"}));
    // The radio buttons are made from the Items, so a translated entry has to reach the button as
    // well as the list.
    EXPECT_EQ(rg->Buttons(0)->Caption(), "One");
    auto* cb = dynamic_cast<TComboBox*>(get("combo"));
    EXPECT_EQ(cb->Items().Lines(), (std::vector<std::string>{"Entry", "One"}));
    EXPECT_EQ(dynamic_cast<TListBox*>(get("list"))->Items().Lines(), (std::vector<std::string>{"Two", "Unbekannt"}));
    EXPECT_EQ(dynamic_cast<TPageControl*>(get("pages"))->Pages(0)->Caption(), "Page");
    EXPECT_EQ(dynamic_cast<TToolBar*>(get("bar"))->Buttons(0)->Caption(), "New");
    // "&Datei" is looked up as "Datei" at the top of the main menu; items below keep "&".
    EXPECT_EQ(f->menuTop->Caption(), "File");
    // The table holds both "Neu" and "&Neu". Had the & been dropped here as at the top level, the
    // result would be "New".
    EXPECT_EQ(f->menuSub->Caption(), "&New");
    zv::texttable::setEntriesForTest({});
}
