// The kit's colour rule and the window side of the settings: lighter and darker by a
// percentage, and the adapter that puts the loaded switches into the kit's services.
#include "base/screenservice.h"
#include "kit/colours.h"
#include "kit/scaling.h"
#include "kit/setup_window_adapter.h"
#include "platform/vcl/graphics.h"

#include <QApplication>
#include <QPalette>
#include <gtest/gtest.h>

TEST(Colours, LighterAndDarkerByAPercentage) {
    struct Fall {
        zv::vcl::TColor farbe;
        float prozent;
        zv::vcl::TColor erwartet;
    };
    const Fall faelle[] = {
        {0x000000, 10, 0x191919},  {0xFFFFFF, -10, 0xE6E6E6}, {0xFFFFFF, -20, 0xCCCCCC},
        {0xFFFFFF, -60, 0x666666}, {0x800000, 70, 0xD9B2B2},  {0x800000, 30, 0xA64C4C},
        {0x123456, 0, 0x123456},   {0x123456, 100, 0xFFFFFF}, {0x123456, -100, 0x000000},
        {0x000000, 200, 0xFFFFFF}, // beyond 100 the channels stay within their range
        {0x2F7D2C0, 0, 0xF7D2C0},  // a stored colour's top byte is not a channel
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(ToGrafik::GetColorProzent_gc(f.farbe, f.prozent), f.erwartet)
            << std::hex << f.farbe << " " << std::dec << f.prozent;

    // A system colour is resolved through the desktop palette first.
    const QColor q = QApplication::palette().color(QPalette::Window);
    const zv::vcl::TColor fenster = static_cast<zv::vcl::TColor>(q.red()) |
                                    static_cast<zv::vcl::TColor>(q.green()) << 8 |
                                    static_cast<zv::vcl::TColor>(q.blue()) << 16;
    EXPECT_EQ(ToGrafik::GetColorProzent_gc(zv::vcl::clBtnFace, 0), fenster);
}

TEST(Colours, SettingsReachTheKitServices) {
    SetupFensterAdapter a;
    const std::uint8_t skala = ToWinskal::GlobFontScaleVonWindows;
    a.setGlobFontScaleVonWindows(0);
    EXPECT_EQ(ToWinskal::GlobFontScaleVonWindows, 0);
    EXPECT_EQ(a.GlobFontScaleVonWindows(), 0);
    ToWinskal::GlobFontScaleVonWindows = skala;

    a.setnLockWindow(true);
    EXPECT_TRUE(ScreenSS.nLockWindow);
    a.setnLockWindow(false);
    EXPECT_FALSE(ScreenSS.nLockWindow);

    // Signed settings colours pass through the unsigned colour rule.
    EXPECT_EQ(a.GetColorProzent_gc(0x2F7D2C0, 30), static_cast<TColor>(ToGrafik::GetColorProzent_gc(0x2F7D2C0, 30)));
    EXPECT_EQ(a.GetColorProzent_gc(static_cast<TColor>(0xFF00000Fu), -100), 0);
}
