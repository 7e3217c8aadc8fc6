// Our own pictures of the browse list, drawn with the canvas at start.
#include "browse/brow_pictures.h"

#include <vector>

using namespace zv::vcl;

namespace {

// Draws the browse list's button and foot pictures in code and registers them by name, so that
// other code can load them like stored pictures. The drawing functions start from leer, a white
// bitmap whose white counts as transparent, and paint on its canvas. RegistriereBrowBilder has to
// run before a picture is asked for by name. TBildSpeedButton then paints a strip of glyphs by
// showing its first one.
constexpr TColor kSchwarz = 0x202020;
// Blue sits in the high byte of a TColor, so this is a dark blue and not a brown.
constexpr TColor kBlau = 0x8B3A1E;

// White is the see-through colour, so anything drawn in pure white on such a bitmap vanishes. The
// magnifiers fill their lens with an off-white for that reason.
TBitmap leer(int w, int h) {
    TBitmap b(w, h);
    b.Canvas().Brush = {clWhite, TBrushStyle::bsSolid};
    b.Canvas().FillRect({0, 0, w, h});
    b.Transparent = true;
    b.TransparentColor = clWhite;
    return b;
}

// Takes four pixel rows, y to y + 3, with a tip two pixels wide; pfeil steps by 4 to stack them
// without a gap.
void dreieck(TCanvas& c, int y, bool hoch) {
    c.Brush = {kSchwarz, TBrushStyle::bsSolid};
    c.Pen = {kSchwarz, 1, TPenStyle::psSolid};
    if (hoch) c.Polygon({{1, y + 3}, {8, y + 3}, {5, y}, {4, y}});
    else c.Polygon({{1, y}, {8, y}, {5, y + 3}, {4, y + 3}});
}

void balken(TCanvas& c, int y) {
    c.Brush = {kSchwarz, TBrushStyle::bsSolid};
    c.FillRect({1, y, 9, y + 2});
}

// The arrows: up (to the start) or down (to the end), one or two triangles, with or
// without the bar of the table's end.
TBitmap pfeil(bool hoch, int dreiecke, bool mitBalken) {
    TBitmap b = leer(10, 10);
    TCanvas& c = b.Canvas();
    if (hoch) {
        // Up with a bar: the bar fills rows 1 and 2, y moves to 4, and the triangle takes rows 4
        // to 7 of 10.
        int y = 1;
        if (mitBalken) {
            balken(c, y);
            y += 3;
        }
        for (int i = 0; i < dreiecke; ++i, y += 4) dreieck(c, y, true);
    } else {
        // Down without a bar starts at 2, so two triangles fill rows 2 to 5 and 6 to 9, just
        // inside the bitmap. With a bar the triangle takes 1 to 4 and the bar 5 and 6.
        int y = mitBalken ? 1 : 2;
        for (int i = 0; i < dreiecke; ++i, y += 4) dreieck(c, y, false);
        if (mitBalken) balken(c, y);
    }
    return b;
}

TBitmap kreuz(int w, int h) {
    TBitmap b = leer(w, h);
    TCanvas& c = b.Canvas();
    c.Pen = {kSchwarz, 2, TPenStyle::psSolid};
    // The shorter side sets the arm, so a wide bitmap gets a centred cross and not a stretched
    // one: 60 by 15 gives m = 30 and s = 7 - 3 = 4, as does 14 by 14 for s.
    const int m = w / 2, s = std::min(w, h) / 2 - 3;
    c.MoveTo(m - s, h / 2 - s);
    c.LineTo(m + s, h / 2 + s);
    c.MoveTo(m + s, h / 2 - s);
    c.LineTo(m - s, h / 2 + s);
    return b;
}

TBitmap stift() {
    // Four pens of 16 pixels side by side in one strip, each in its own colour; a button showing
    // it needs NumGlyphs 4 to cut it correctly.
    TBitmap b = leer(64, 16);
    TCanvas& c = b.Canvas();
    const TColor farben[4] = {kBlau, clGray, kSchwarz, kBlau};
    for (int i = 0; i < 4; ++i) {
        const int x = i * 16;
        c.Brush = {farben[i], TBrushStyle::bsSolid};
        c.Pen = {farben[i], 1, TPenStyle::psSolid};
        c.Polygon({{x + 3, 13}, {x + 3, 10}, {x + 11, 2}, {x + 14, 5}, {x + 6, 13}});
    }
    return b;
}

TBitmap lupe() {
    TBitmap b = leer(16, 16);
    TCanvas& c = b.Canvas();
    c.Pen = {kBlau, 2, TPenStyle::psSolid};
    c.Brush = {0xFFF4E8, TBrushStyle::bsSolid};
    c.Ellipse({2, 2, 11, 11});
    c.Pen = {kSchwarz, 3, TPenStyle::psSolid};
    c.MoveTo(10, 10);
    c.LineTo(14, 14);
    return b;
}

// The new look's sort picture: three bars of falling length beside a down arrow.
TBitmap sortierung() {
    TBitmap b = leer(16, 16);
    TCanvas& c = b.Canvas();
    c.Brush = {kBlau, TBrushStyle::bsSolid};
    c.FillRect({1, 3, 10, 5});
    c.FillRect({1, 7, 8, 9});
    c.FillRect({1, 11, 6, 13});
    c.Pen = {kSchwarz, 1, TPenStyle::psSolid};
    c.Brush = {kSchwarz, TBrushStyle::bsSolid};
    c.FillRect({12, 2, 14, 10});
    c.Polygon({{10, 10}, {15, 10}, {12, 14}});
    return b;
}

// The new look's quick-search picture: a larger magnifier.
TBitmap lupeGross() {
    TBitmap b = leer(20, 20);
    TCanvas& c = b.Canvas();
    c.Pen = {kBlau, 2, TPenStyle::psSolid};
    c.Brush = {0xFFF4E8, TBrushStyle::bsSolid};
    c.Ellipse({2, 2, 14, 14});
    c.Pen = {kSchwarz, 3, TPenStyle::psSolid};
    c.MoveTo(13, 13);
    c.LineTo(18, 18);
    return b;
}

} // namespace

void RegistriereBrowBilder() {
    // A second call returns at once, so the pictures are drawn and registered a single time.
    static bool fertig = false;
    if (fertig) return;
    fertig = true;
    RegisterPicture("BTNENDH", pfeil(true, 1, true).Image());
    RegisterPicture("BTNSEITEH", pfeil(true, 2, false).Image());
    RegisterPicture("BTNEINSH", pfeil(true, 1, false).Image());
    RegisterPicture("BTNEINSR", pfeil(false, 1, false).Image());
    RegisterPicture("BTNSEITER", pfeil(false, 2, false).Image());
    RegisterPicture("BTNENDR", pfeil(false, 1, true).Image());
    RegisterPicture("BTNCLOSE", kreuz(14, 14).Image());
    RegisterPicture("BTNCLOSE2", kreuz(60, 15).Image());
    RegisterPicture("BTNEDIT", stift().Image());
    RegisterPicture("SCHNELLSUCHE", lupe().Image());
    // This name and SCHNELLSUCHEVO42 are loaded by ToLayoutBrow; a change here must be made there
    // too.
    RegisterPicture("SORTIERUNGVO4", sortierung().Image());
    RegisterPicture("SCHNELLSUCHEVO42", lupeGross().Image());
}

void TBildSpeedButton::Paint() {
    TSpeedButton::Paint();
    if (Glyph.Empty()) return;
    // A count of 0 or less is read as one picture, which also keeps the division valid. A strip 64
    // wide with 4 glyphs gives a piece of 16.
    const int n = std::max(NumGlyphs, 1);
    const int w = Glyph.Width() / n, h = Glyph.Height();
    TBitmap teil(w, h);
    teil.Canvas().CopyRect({0, 0, w, h}, Glyph, {0, 0, w, h});
    // The piece is a new bitmap, so its transparency is set here before it is drawn centred on the
    // button.
    teil.Transparent = true;
    teil.TransparentColor = clWhite;
    Canvas().Draw((Width() - w) / 2, (Height() - h) / 2, teil);
}
