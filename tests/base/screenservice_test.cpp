/*
 * Checks the screen service with a control that logs what is done to it, and with a replaceable
 * screen that supplies sizes and resolution. The tests cover the lock on window updates, the
 * setting of bounds, the way to the foreground, the mouse position and the screen facts. Exact
 * call lists matter because superfluous calls count as errors too. Tests that take the lock or
 * install a screen give it back, as that state reaches beyond the local service object. A last
 * short test follows a protocol text to its hook.
 */
#include "base/protocolobject.h"
#include "base/screenservice.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using zv::screen::Point;
using zv::screen::Rect;

namespace {

// A control that records what the screen service does to it.
class FakeControl : public zv::screen::Control {
public:
    // Left, top, width and height, unlike the printer's rectangle, which ends with right and
    // bottom.
    Rect r{10, 20, 101, 40};
    Point origin{300, 200}; // its client area on the screen
    bool redraw = true, minimized = false, front = false, frontRefused = false;
    std::vector<std::string> calls;

    Rect bounds() const override { return r; }
    // The setters change the rectangle as well as log the call, so bounds read back afterwards
    // show the new values.
    void setLeft(int v) override { r.left = v, calls.push_back("left"); }
    void setTop(int v) override { r.top = v, calls.push_back("top"); }
    void setWidth(int v) override { r.width = v, calls.push_back("width"); }
    void setHeight(int v) override { r.height = v, calls.push_back("height"); }
    void setBounds(const Rect& b) override { r = b, calls.push_back("bounds"); }
    Point clientToScreen(Point p) const override { return {origin.x + p.x, origin.y + p.y}; }
    void setRedraw(bool on) override { redraw = on, calls.push_back(on ? "redraw on" : "redraw off"); }
    void repaintAll() override { calls.push_back("repaint"); }
    bool isMinimized() const override { return minimized; }
    void restore() override { minimized = false, calls.push_back("restore"); }
    bool isForeground() const override { return front; }
    void bringToForeground() override {
        calls.push_back("front");
        // With frontRefused the request is logged but has no effect, like a system that denies the
        // foreground to a program.
        front = !frontRefused;
    }
};

// A screen of chosen facts, for the DPI-dependent callers.
class FixedScreen : public zv::screen::SystemScreen {
public:
    // The desktop starts left of the primary screen: 1280 pixels there and 1920 on the primary
    // make 3200.
    Rect virtualDesktop() const override { return {-1280, 0, 3200, 1200}; }
    Rect primary() const override { return {0, 0, 1920, 1200}; }
    int logicalDpi() const override { return 144; }
};

} // namespace

TEST(ScreenService, OneWindowUpdateLockAtATime) {
    TScreenSS s;
    FakeControl a, b;
    EXPECT_TRUE(s.LockWinUpdate(&a));
    EXPECT_FALSE(a.redraw);
    EXPECT_FALSE(s.LockWinUpdate(&b)); // another window while the lock is held
    EXPECT_TRUE(b.calls.empty());
    EXPECT_TRUE(s.LockWinUpdate(nullptr));
    // The refused request for b left no trace. Releasing the lock switches drawing on again and
    // repaints what was held back.
    EXPECT_EQ(a.calls, (std::vector<std::string>{"redraw off", "redraw on", "repaint"}));
    EXPECT_TRUE(s.LockWinUpdate(&b)); // granted again after the release
    EXPECT_TRUE(s.LockWinUpdate(nullptr));
}

TEST(ScreenService, SwitchedOffLockingRefusesLocksButStillReleases) {
    TScreenSS s;
    FakeControl a, b;
    ASSERT_TRUE(s.LockWinUpdate(&a));
    s.nLockWindow = true;
    EXPECT_FALSE(s.LockWinUpdate(&b));
    // Releasing has to work even when locking is switched off, or a window locked earlier would
    // stay frozen.
    EXPECT_TRUE(s.LockWinUpdate(nullptr)); // goes to the screen: a draws again
    EXPECT_TRUE(a.redraw);
    // The lock is free by now, so this refusal comes from the switch and not from another holder.
    EXPECT_FALSE(s.LockWinUpdate(&b));
    EXPECT_TRUE(b.calls.empty());
}

TEST(ScreenService, AControlThatGoesAwayGivesUpTheLock) {
    TScreenSS s;
    {
        // Destroyed at the end of the block while it holds the lock. If the lock stayed, the
        // screen would keep a pointer to a dead object and refuse b below.
        FakeControl gone;
        ASSERT_TRUE(s.LockWinUpdate(&gone));
    }
    EXPECT_FALSE(s.LockWinUpdate(nullptr)); // nothing left to release
    FakeControl b;
    EXPECT_TRUE(s.LockWinUpdate(&b));
    s.LockWinUpdate(nullptr);
}

TEST(ScreenService, RedrawSwitchAndNullHandles) {
    TScreenSS s;
    FakeControl a;
    s.Lockwindow(&a);
    s.Unlockwindow(&a);
    // Null handles are accepted and do nothing; the call list of a stays as it was.
    s.Lockwindow(nullptr);
    s.Unlockwindow(nullptr);
    EXPECT_EQ(a.calls, (std::vector<std::string>{"redraw off", "redraw on", "repaint"}));
}

TEST(ScreenService, SetCBoundsSetsOneValueAloneOrAllAtOnce) {
    struct Case {
        TCBounds target;
        std::vector<std::string> calls;
    };
    // The number of differing values decides: none makes no call, exactly one uses its own setter,
    // two or more go through setBounds in a single step.
    const std::vector<Case> cases = {
        {{10, 20, 101, 40}, {}},
        {{10, 20, 150, 40}, {"width"}},
        {{11, 20, 101, 40}, {"left"}},
        {{10, 21, 101, 40}, {"top"}},
        {{10, 20, 101, 41}, {"height"}},
        {{11, 21, 101, 40}, {"bounds"}},
        {{0, 0, 0, 0}, {"bounds"}},
    };
    TScreenSS s;
    for (const auto& c : cases) {
        FakeControl a;
        s.SetCBounds(&a, c.target, false);
        EXPECT_EQ(a.calls, c.calls) << c.target.left << "," << c.target.top << "," << c.target.width;
        TCBounds back;
        s.InitCBounds(&a, back);
        EXPECT_EQ(std::vector<int>({back.left, back.top, back.width, back.height}),
                  std::vector<int>({c.target.left, c.target.top, c.target.width, c.target.height}));
    }
}

TEST(ScreenService, ForceForegroundRestoresFirstAndAnswersWhetherInFront) {
    TScreenSS s;
    FakeControl a;
    // A minimised window is restored before it is brought to the front, and the expected list
    // fixes that order.
    a.minimized = true;
    EXPECT_TRUE(s.ForceForegroundWindow(&a));
    EXPECT_EQ(a.calls, (std::vector<std::string>{"restore", "front"}));
    a.calls.clear();
    EXPECT_TRUE(s.ForceForegroundWindow(&a)); // already in front: nothing to do
    EXPECT_TRUE(a.calls.empty());
    FakeControl b;
    b.frontRefused = true;
    // The answer tells whether the control really is in front afterwards, not whether the request
    // was made.
    EXPECT_FALSE(s.ForceForegroundWindow(&b));
    EXPECT_FALSE(s.ForceForegroundWindow(nullptr));
}

TEST(ScreenService, MouseGoesToTheCentreOfTheControl) {
    TScreenSS s;
    FakeControl a; // 101 x 40
    s.SetMouseToControl(&a);
    // The centre is taken in client coordinates with whole numbers, 101 / 2 = 50 and 40 / 2 = 20,
    // and then moved by the origin (300, 200). The control's own left and top of 10 and 20 play no
    // part.
    EXPECT_EQ(zv::screen::screen().cursorPos(), (Point{350, 220}));
}

TEST(ScreenService, FactsComeFromTheInstalledScreen) {
    TScreenSS s;
    EXPECT_EQ(s.spezialschrift, "Segoe UI Semilight");
    // Without a display: one 1920 x 1080 screen at 96 dpi and no fonts.
    EXPECT_EQ(std::vector<int>({s.desktopleft(), s.desktoptop(), s.desktopwidth(), s.desktopheight(), s.width(),
                                s.height(), s.pixelsperinch()}),
              std::vector<int>({0, 0, 1920, 1080, 1920, 1080, 96}));
    EXPECT_FALSE(s.fontexists("Arial"));
    FixedScreen fixed;
    // The facts are asked for at each call, so the existing service sees the new screen at once.
    // It is local and has to be taken out before the test ends, after which 96 dpi applies again.
    zv::screen::install(&fixed);
    EXPECT_EQ(std::vector<int>({s.desktopleft(), s.desktopwidth(), s.width(), s.height(), s.pixelsperinch()}),
              std::vector<int>({-1280, 3200, 1920, 1200, 144}));
    zv::screen::install(nullptr);
    EXPECT_EQ(s.pixelsperinch(), 96);
}

TEST(ProtocolObject, ProtFileReachesTheHookWhichWritesNothing) {
    struct Counting : TProtSS {
        std::vector<std::string> seen;
        // The exclamation mark records the flag, so one string shows that both text and flag
        // arrived.
        void ssProt(const std::string& s, bool erzwingen) override { seen.push_back(s + (erzwingen ? "!" : "")); }
    } p;
    p.ProtFile("Loc 1", true);
    EXPECT_EQ(p.seen, (std::vector<std::string>{"Loc 1!"}));
    // The shared object runs the base hook, and the call merely has to return.
    ProtSS.ProtFile("nichts", false); // the base hook
}
