// The 96-dpi design arithmetic at 96, 120 and 144 dpi, and its use by a window.
#include "kit/base_window.h"
#include "kit/scaling.h"

#include <gtest/gtest.h>

using zv::vcl::CreateForm;

namespace {

TSkalZustand scaled() {
    TSkalZustand z;
    z.Scaled = true;
    return z;
}

class Scaling : public testing::Test {
protected:
    void TearDown() override {
        ToWinskal::SetDpiSource(nullptr);
        ToWinskal::SkalMode = enumSkalMode::eSkalModeWin10;
    }
};

} // namespace

TEST_F(Scaling, DesignValuesAtThreeResolutions) {
    struct Case {
        int dpi, value, pixels;
    };
    // Halves go to the even neighbour: 2.5 -> 2, 7.5 -> 8, 18.75 -> 19, 22.5 -> 22.
    for (Case c : {Case{96, 320, 320}, Case{96, 15, 15}, Case{120, 320, 400}, Case{120, 580, 725},
                   Case{120, 15, 19}, Case{120, 2, 2}, Case{120, 6, 8}, Case{120, 5, 6}, Case{144, 320, 480},
                   Case{144, 15, 22}, Case{144, 5, 8}, Case{144, 7, 10}, Case{144, 580, 870}}) {
        EXPECT_EQ(ToWinskal::Wert2ScreenX(c.value, scaled(), c.dpi, enumSkalMode::eSkalModeNone, false), c.pixels)
            << c.value << " at " << c.dpi;
        EXPECT_EQ(ToWinskal::Screen2WertX(c.pixels, scaled(), c.dpi, enumSkalMode::eSkalModeNone, false),
                  ToWinskal::Near(96, c.pixels, c.dpi));
    }
}

TEST_F(Scaling, WindowStateAndModeDecideWhetherToConvert) {
    TSkalZustand none; // no scaling flag at all
    EXPECT_EQ(ToWinskal::Wert2ScreenX(100, none, 144, enumSkalMode::eSkalModeNone, false), 100);
    TSkalZustand later;
    later.Form_neuscaled = true;
    EXPECT_EQ(ToWinskal::Wert2ScreenX(100, later, 144, enumSkalMode::eSkalModeNone, false), 150);
    // A font size of a scaled window is already scaled by the desktop in this mode.
    EXPECT_EQ(ToWinskal::Wert2ScreenX(12, scaled(), 144, enumSkalMode::eSkalModeNone, true), 12);
    EXPECT_EQ(ToWinskal::Wert2ScreenX(12, scaled(), 144, enumSkalMode::eSkalModeWin7, true), 18);
    // Per monitor: relative to the resolution the window was made at.
    TSkalZustand at120 = scaled();
    at120.PixelsPerInch = 120;
    EXPECT_EQ(ToWinskal::Wert2ScreenX(100, at120, 144, enumSkalMode::eSkalModeWin10, false), 120);
    EXPECT_EQ(ToWinskal::Wert2ScreenX(100, at120, 144, enumSkalMode::eSkalModeWin7, false), 150);
}

TEST_F(Scaling, Skal10NotesTheFlagAndAnswersFalsePerMonitor) {
    auto f = CreateForm<TzvForm>(nullptr);
    EXPECT_TRUE(f->Form_warscaled);
    f->Scaled = true;
    ToWinskal::SkalMode = enumSkalMode::eSkalModeWin7;
    EXPECT_TRUE(ToWinskal::Skal10(f.get()));
    EXPECT_TRUE(f->Form_origscaled);
    ToWinskal::SkalMode = enumSkalMode::eSkalModeWin10;
    EXPECT_FALSE(ToWinskal::Skal10(f.get()));
    EXPECT_TRUE(f->Form_origscaled);
}

TEST_F(Scaling, WindowsConvertThroughTheInstalledResolution) {
    struct Other : TzvForm {
        explicit Other(TzvForm* skal) : TzvForm(nullptr), skal(skal) {}
        TzvForm* GetSkalForm() override { return skal; }
        TzvForm* skal;
    };
    auto f = CreateForm<TzvForm>(nullptr);
    EXPECT_EQ(f->Wert2ScreenX(320, false), 320); // the default source answers 96
    ToWinskal::SetDpiSource([] { return 120; });
    EXPECT_EQ(f->Wert2ScreenX(320, false), 400);
    EXPECT_EQ(f->Screen2WertX(400, false), 320);
    // The window named by GetSkalForm governs: here an unscaled one.
    auto plain = CreateForm<TzvForm>(nullptr);
    plain->Scaled = false;
    plain->Form_warscaled = false;
    auto other = CreateForm<Other>(plain.get());
    EXPECT_EQ(other->Wert2ScreenX(320, false), 320);
}
