// The kit's colour rule and the window side of the settings: lighter and darker by a
// percentage, and the adapter that puts the loaded switches into the kit's services.
#include "base/screenservice.h"
#include "kit/colours.h"
#include "kit/scaling.h"
#include "kit/setup_window_adapter.h"
#include "platform/vcl/containers.h"
#include "platform/vcl/graphics.h"

#include <QApplication>
#include <QPainter>
#include <QPalette>
#include <QWidget>
#include <gtest/gtest.h>

// Colours keep red in the lowest byte, then green, then blue. A positive percentage moves each
// channel by that share of its distance to 255, a negative one by that share towards 0: blue 0x80
// at 30 is 128 + 0.3 * 127 = 166.1, hence 0xA6. Halves do not all round the same way, so the table
// pins them: black at 10 is 25.5 and gives 25, white at -10 is 229.5 and gives 230.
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
    // The expected value is packed by hand with red lowest, because Qt's own QRgb has red and blue
    // the other way round. At 0 percent the rule leaves the colour alone, so the comparison shows
    // just the palette lookup.
    const zv::vcl::TColor fenster = static_cast<zv::vcl::TColor>(q.red()) |
                                    static_cast<zv::vcl::TColor>(q.green()) << 8 |
                                    static_cast<zv::vcl::TColor>(q.blue()) << 16;
    EXPECT_EQ(ToGrafik::GetColorProzent_gc(zv::vcl::clBtnFace, 0), fenster);
}

TEST(Colours, SettingsReachTheKitServices) {
    SetupFensterAdapter a;
    // The scale is a static shared by the whole test program, so it is saved here and put back
    // below. The checks in between are EXPECTs, which carry on after a failure, so the restore is
    // still reached.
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
    // 0xFF00000F lies above the signed 32-bit range, hence the cast. At -100 the three channels
    // end at 0 whatever the colour was, so a result of 0 shows that neither the sign nor the top
    // byte leaks through.
    EXPECT_EQ(a.GetColorProzent_gc(static_cast<TColor>(0xFF00000Fu), -100), 0);
}

namespace {

using Farbe = zv::vcl::TColor;
using zv::vcl::TRecordingCanvas;

// Takes the size in logical pixels and rounds the device size, so 100 rows at 1.25 become 125. The
// ratio has to be set before a painter is opened, which then works in logical coordinates. The
// default ground is magenta, a marker that shows where nothing was painted.
QImage leinwand(int w, int h, double dpr, QRgb grund = 0xFFFF00FF) {
    QImage img(static_cast<int>(w * dpr + 0.5), static_cast<int>(h * dpr + 0.5), QImage::Format_RGB32);
    img.setDevicePixelRatio(dpr);
    img.fill(grund);
    return img;
}

} // namespace

// The choice hangs on the sum of the three channels. 0x7F7F80 adds up to 127 + 127 + 128 = 382 and
// still gets white text, 0x808080 adds up to 384 and gets black.
TEST(Colours, ContrastTextColourSwitchesAbove382) {
    struct Fall {
        Farbe farbe, text;
    };
    const Fall faelle[] = {{0x7F7F7F, 0xFFFFFF}, {0x7F7F80, 0xFFFFFF}, {0x808080, 0}, {0, 0xFFFFFF}, {0xFFFFFF, 0}};
    for (const Fall& f : faelle) EXPECT_EQ(ToGrafik::GetColorSchwarzWeiss_gc(f.farbe), f.text) << std::hex << f.farbe;
}

// The table has 256 entries for a ramp of 255 steps. From entry 1 on, entry i holds step i - 1, so
// the last one is 254 and the end colour 255 is left out.
TEST(Colours, RampTableStartsTwiceAndNeverReachesTheEnd) {
    // Red from 0 to 255: one step per entry, shifted by one.
    auto ab = ToGrafik::VerlaufTabelle(0x000000, 0x0000FF, TGradDirection::gdDownRight);
    EXPECT_EQ(ab[0], 0u);
    EXPECT_EQ(ab[1], 0u);
    EXPECT_EQ(ab[2], 1u);
    EXPECT_EQ(ab[255], 254u);
    // The opposite direction is the same table mirrored: entry i here equals entry 255 - i above,
    // so the doubled start colour sits at the end.
    auto auf = ToGrafik::VerlaufTabelle(0x000000, 0x0000FF, TGradDirection::gdUpLeft);
    EXPECT_EQ(auf[255], 0u);
    EXPECT_EQ(auf[254], 0u);
    EXPECT_EQ(auf[0], 254u);
}

TEST(Colours, VerticalRampDrawsLinesOrBandsAndRestoresTheCanvas) {
    struct Fall {
        int hoehe;
        const char* art;
        // For a line these are its two end points, for a band its edges with right and bottom
        // exclusive. The right edge 9 gives 10 in both forms, because LineTo leaves out its end
        // point.
        zv::vcl::TRect letztes;
    };
    // Below 255 rows one-row lines; from 255 rows on bands of Trunc(H / 255 + 1) rows.
    // The second band repeats the first and is skipped: 255 calls. The last band starts
    // at Trunc(254 * H / 255).
    const Fall faelle[] = {
        {100, "LineTo", {0, 99, 10, 99}},
        {300, "FillRect", {0, 298, 10, 300}},
        {1000, "FillRect", {0, 996, 10, 1000}},
    };
    // Traced for 300 rows: a band is Trunc(300 / 255 + 1) = 2 rows high and the last starts at
    // Trunc(298.8) = 298, so it ends at 300, just past the last row.
    for (const Fall& f : faelle) {
        TRecordingCanvas c;
        c.Pen = {0x123456, 3, zv::vcl::TPenStyle::psDot};
        c.Brush = {0x654321, zv::vcl::TBrushStyle::bsDiagCross};
        c.Font.Color = 0x111111;
        ToGrafik::ZeichneVerlauf(c, 0x000000, 0x0000FF, 0, 0, 9, f.hoehe - 1, TGradStyle::gsVertical,
                                 TGradDirection::gdDownRight, 1);
        const std::string anders = std::string(f.art) == "LineTo" ? "FillRect" : "LineTo";
        EXPECT_EQ(c.Of(anders).size(), 0u) << f.hoehe;
        const auto calls = c.Of(f.art);
        // This must be an ASSERT, since back() on an empty list is undefined. The count is 255 for
        // 100 rows too: several lines then fall on the same row and the later one covers the
        // earlier.
        ASSERT_EQ(calls.size(), 255u) << f.hoehe;
        const auto& letzt = calls.back();
        const zv::vcl::TRect r = letzt.Op == "LineTo"
                                     ? zv::vcl::TRect{letzt.Points[0].X, letzt.Points[0].Y, letzt.Points[1].X, letzt.Points[1].Y}
                                     : letzt.Rect;
        EXPECT_EQ(r, f.letztes) << f.hoehe;
        EXPECT_EQ(letzt.Op == "LineTo" ? letzt.Pen.Color : letzt.Brush.Color, 0x0000FEu);
        // The ramp has to change pen or brush to draw. These values were set before the call and
        // differ from anything the ramp needs, so finding them again proves the restore.
        EXPECT_EQ(c.Pen.Color, 0x123456u);
        EXPECT_EQ(c.Pen.Style, zv::vcl::TPenStyle::psDot);
        EXPECT_EQ(c.Pen.Width, 3);
        EXPECT_EQ(c.Brush.Color, 0x654321u);
        EXPECT_EQ(c.Brush.Style, zv::vcl::TBrushStyle::bsDiagCross);
        EXPECT_EQ(c.Font.Color, 0x111111u);
    }
}

// At a ratio of 1.25 a logical row covers one and a quarter device rows, where rounding could
// leave one unpainted. Red and green run together from 255 to 0, so no step of this ramp can be
// mistaken for the magenta ground.
TEST(Colours, RampsLeaveNoGapAtAnyPixelRatio) {
    for (double dpr : {1.0, 1.25, 1.5})
        for (int hoehe : {100, 300}) {
            QImage img = leinwand(12, hoehe, dpr);
            QPainter p(&img);
            zv::vcl::TPainterCanvas c(&p);
            ToGrafik::ZeichneVerlauf(c, 0xFFFFFF, 0x800000, 0, 0, 11, hoehe - 1, TGradStyle::gsVertical,
                                     TGradDirection::gdDownRight, 1);
            p.end();
            int luecken = 0;
            // A QImage gives its width and height in device pixels whatever its ratio, so this
            // loop visits the full image and not just the logical 12 columns.
            for (int y = 0; y < img.height(); ++y)
                for (int x = 0; x < img.width(); ++x) luecken += img.pixel(x, y) == 0xFFFF00FFu;
            EXPECT_EQ(luecken, 0) << dpr << " " << hoehe;
            // Later bands overdraw the first rows: the top is the start colour a few
            // steps on.
            EXPECT_GE(qRed(img.pixel(0, 0)), 250);
            EXPECT_GE(qBlue(img.pixel(0, 0)), 250);
        }
}

// The strength is an opacity from 0 to 255: black at 128 over white leaves 255 - 128 = 127. The
// rectangle 2 to 10 covers row and column 10 as well, unlike FillRect, which stops before them.
// The inner checks allow 1 for rounding in the blend.
TEST(Colours, TranslucentBlockIncludesItsRightAndBottomEdge) {
    struct Fall {
        int staerke;
        int innen; // grey value inside on a white ground painted black
    };
    const Fall faelle[] = {{0, 255}, {255, 0}, {128, 127}};
    for (double dpr : {1.0, 1.5})
        for (const Fall& f : faelle) {
            QImage img = leinwand(20, 20, dpr, 0xFFFFFFFF);
            QPainter p(&img);
            zv::vcl::TPainterCanvas c(&p);
            ToGrafik::RectTransparent(c, zv::vcl::Rect(2, 2, 10, 10), 0x000000, static_cast<std::uint8_t>(f.staerke));
            p.end();
            // The device pixel under the centre of the logical one.
            auto grau = [&](int x, int y) {
                // Sampling at the centre keeps clear of device pixels the edge only half covers.
                // At 1.5 the block ends at 11 * 1.5 = 16.5, and logical 11 is read at 11.5 * 1.5 =
                // 17.25, so pixel 17, wholly outside.
                return qRed(img.pixel(static_cast<int>((x + 0.5) * dpr), static_cast<int>((y + 0.5) * dpr)));
            };
            EXPECT_NEAR(grau(2, 2), f.innen, 1) << f.staerke;
            EXPECT_NEAR(grau(10, 10), f.innen, 1) << f.staerke; // row Bottom, column Right
            EXPECT_EQ(grau(11, 11), 255);
            EXPECT_EQ(grau(1, 5), 255);
        }
}

// The two colours are outline then fill, and the two flags follow in the same order. The calls
// build on one another: the counts add up on one canvas, and the colours left behind are read at
// the end.
TEST(Colours, CanvasWrappersSetWhatTheyDraw) {
    TRecordingCanvas c;
    ToGrafik::Polygon_gc(c, {{0, 0}, {10, 0}, {5, 8}}, 0x0000FF, 0x00FF00, false, true);
    ASSERT_EQ(c.Of("Polygon").size(), 1u);
    EXPECT_EQ(c.Of("Polygon")[0].Pen.Style, zv::vcl::TPenStyle::psClear);
    EXPECT_EQ(c.Of("Polygon")[0].Brush.Color, 0x00FF00u);
    ToGrafik::Polygon_gc(c, {{0, 0}, {10, 0}, {5, 8}}, 0x0000FF, 0x00FF00, false, false);
    EXPECT_EQ(c.Of("Polygon").size(), 1u); // neither outline nor fill: nothing
    ToGrafik::Rectangle_gc(c, 1, 2, 30, 40, 0xFF0000, 0x00FF00, true, true);
    // With outline and fill both asked for, the wrapper draws twice: a FillRect for the area and a
    // Rectangle for the border.
    ASSERT_EQ(c.Of("FillRect").size(), 1u);
    EXPECT_EQ(c.Of("FillRect")[0].Rect, (zv::vcl::TRect{1, 2, 30, 40}));
    ASSERT_EQ(c.Of("Rectangle").size(), 1u);
    EXPECT_EQ(c.Of("Rectangle")[0].Pen.Color, 0xFF0000u);
    ToGrafik::TextOut_gc(c, 3, 4, "Hallo", 0x0000FF);
    EXPECT_EQ(c.Of("TextOut")[0].Font.Color, 0x0000FFu);
    Farbe pen, fill, font;
    // Unlike the ramp, these wrappers leave their colours on the canvas. Pen and fill still come
    // from the Rectangle_gc call and the font from TextOut_gc, so reordering the calls above
    // changes what is expected here.
    ToGrafik::GetColors_gc(c, pen, fill, font);
    EXPECT_EQ(pen, 0xFF0000u);
    EXPECT_EQ(fill, 0x00FF00u);
    EXPECT_EQ(font, 0x0000FFu);
}

TEST(Colours, TheOperationsNobodyCalls) {
    struct Fall {
        Farbe ergebnis, erwartet;
        const char* was;
    };
    // The results are worked out while the table is built, and the loop only compares them. Halves
    // differ by operation: midway between 0 and 255 is 127.5, which GetColor2C turns into 0x7F and
    // MixColorHSL into 0x80.
    const Fall faelle[] = {
        {ToGrafik::GetColorProzent_tc(0x000000, 10), 0x191919, "_tc as _gc"},
        // 255 - 127 = 128, times 255/255
        {ToGrafik::GetColorProzent2_gc(0xFFFFFF, -50), 0x808080, "darker, bright channel"},
        // (128 - 128/255*127) * 128/255 = 32.25
        {ToGrafik::GetColorProzent2_gc(0x808080, -50), 0x202020, "darker, dark channel faster"},
        {ToGrafik::GetColor2C(0x000000, 0xFFFFFF, 50), 0x7F7F7F, "towards a second colour"},
        {ToGrafik::GetSchatten_tc(0x99D8ED, 0.5), 0x02208CB4, "fixed shadow"},
        {ToGrafik::GetSchatten_tc(0x05102030, 2.0), 0x05204060, "channels doubled, top bits kept"},
        {ToGrafik::GetSchatten_tc(0x00A0A0A0, 2.0), 0xFFFFFF, "capped at 255"},
        {ToGrafik::MixColorHSL(0x000000, 0xFFFFFF, 0.5), 0x808080, "half way, 127.5 to even"},
        {ToGrafik::RGBQuad2Color({0x30, 0x20, 0x10, 0}), 0x302010, "quad to colour"},
        {ToGrafik::GetSchatten32(0x80FF0000u, 0.5), 0x807F0000u, "32-bit darker keeps alpha"},
        {ToGrafik::GetSchatten32(0x80123456u, 1.0), 0x80123456u, "32-bit unchanged at 1"},
        {ToGrafik::GetSchattenHSL(0xFFFFFF, 0.5), 0x808080, "half the lightness"},
    };
    for (const Fall& f : faelle) EXPECT_EQ(f.ergebnis, f.erwartet) << f.was << std::hex << " " << f.ergebnis;
    // A quad stores blue first, so the highest colour byte 0x30 becomes its first member.
    EXPECT_EQ(ToGrafik::Color2RGBQuad(0x302010), (TRGBQUAD{0x30, 0x20, 0x10, 0}));

    // The tent blur keeps a flat picture and spreads one bright pixel evenly.
    zv::vcl::TBitmap b;
    QImage img(9, 9, QImage::Format_RGB32);
    img.fill(0xFF000000);
    // The bright pixel sits in the exact middle of 9 by 9, so left and right, and above and below,
    // must come out equal. The corner is four pixels away, out of reach of radius 1.
    img.setPixel(4, 4, 0xFFFFFFFF);
    b.SetImage(img);
    ToGrafik::BmpGBlur(b, 1);
    const QImage& aus = b.Image();
    EXPECT_LT(qRed(aus.pixel(4, 4)), 255);
    EXPECT_GT(qRed(aus.pixel(4, 4)), qRed(aus.pixel(5, 4)));
    EXPECT_EQ(qRed(aus.pixel(3, 4)), qRed(aus.pixel(5, 4)));
    EXPECT_EQ(qRed(aus.pixel(4, 3)), qRed(aus.pixel(4, 5)));
    EXPECT_EQ(qRed(aus.pixel(0, 0)), 0);
}

// No style or direction is set, so this relies on the control's defaults running from top to
// bottom. 256 rows give bands of Trunc(256 / 255 + 1) = 2 rows, the last starting at Trunc(254.99)
// = 254 and so covering row 255.
TEST(Colours, GradientControlFillsItself) {
    TzvGradient g(nullptr);
    g.SetBounds(0, 0, 20, 256);
    g.StartColor = 0xFFFFFF;
    g.EndColor = 0x000000;
    QImage img = leinwand(20, 256, 1);
    QPainter p(&img);
    g.PaintWith(p);
    p.end();
    EXPECT_EQ(img.pixel(10, 0), 0xFFFFFFFFu);
    // Row 255 holds entry 255: 254 steps of 1 from white.
    EXPECT_EQ(img.pixel(10, 255), 0xFF010101u);
}

// A control with a font colour of its own shows that colour while it can be used, and the
// desktop's grey while it cannot (a start mode a category rules out).
TEST(Colours, ADisabledControlShowsGreyWhateverItsFontColour) {
    zv::vcl::TRadioButton knopf(nullptr);
    knopf.SetCaption("FM");
    // This is a copy. The new colour reaches the control only through SetFont, and disabling
    // follows afterwards, so the grey has to win over a colour already set.
    zv::vcl::TFont schrift = knopf.Font();
    schrift.Color = zv::vcl::clBlack;
    knopf.SetFont(schrift);
    knopf.SetEnabled(false);
    const QPalette p = knopf.Widget()->palette();
    for (const QPalette::ColorRole r : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text}) {
        EXPECT_EQ(p.color(QPalette::Active, r), QColor(Qt::black)) << r;
        EXPECT_EQ(p.color(QPalette::Disabled, r), QApplication::palette().color(QPalette::Disabled, r)) << r;
        // Without this check the one before would prove little on a desktop whose disabled colour
        // happened to be black.
        EXPECT_NE(p.color(QPalette::Disabled, r), QColor(Qt::black)) << r;
    }
}
