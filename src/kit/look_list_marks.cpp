// The small marks a list can draw into a cell: a note sheet, a remark box, a QSL card
// and a mail disc. Sizes are design pixels of the window, lines one pixel wide.
#include "kit/base_window.h"
#include "kit/look.h"

using namespace zv::vcl;

namespace {

constexpr TColor kHell = 0xF4F4F4;
constexpr TColor kHellGelb = 0xC0FFFF;
constexpr TColor kGelb = 0x00FFFF;

int W(TzvForm* f, int n, bool schrift = false) { return f ? f->Wert2ScreenX(n, schrift) : n; }

// A filled area between design-pixel corners, without outline.
void Flaeche(TCanvas& c, const TRect& r, TColor farbe, int x1, int y1, int x2, int y2, TzvForm* f) {
    c.Brush = {farbe, TBrushStyle::bsSolid};
    c.FillRect({r.Left + W(f, x1), r.Top + W(f, y1), r.Left + W(f, x2), r.Top + W(f, y2)});
}

void Zeichen(TCanvas& c, const TRect& r, const std::string& text, TColor farbe, int x, int y, TzvForm* f) {
    c.Font.Name = "Segoe UI";
    c.Font.SetSize(W(f, 8, true));
    c.Font.Color = farbe;
    c.Brush.Style = TBrushStyle::bsClear;
    c.TextOut(r.Left + W(f, x), r.Top + W(f, y), text);
}

} // namespace

void ToLayout::ZeichneLinie(TCanvas* Canvas, const TRect& Rect, TColor farbe, int x1, int y1, int x2, int y2,
                            TzvForm* f) {
    if (!Canvas) return;
    Canvas->Pen = {farbe, 1, TPenStyle::psSolid};
    Canvas->MoveTo(Rect.Left + W(f, x1), Rect.Top + W(f, y1));
    Canvas->LineTo(Rect.Left + W(f, x2), Rect.Top + W(f, y2));
}

// A box of w x h design pixels at x: grey top and left edges, black bottom and right.
void ToLayout::ZeichneKasten(TCanvas* c, const TRect& r, int x, int w, int h, TzvForm* f) {
    ZeichneLinie(c, r, clGray, x, 0, x + w - 1, 0, f);
    ZeichneLinie(c, r, clGray, x, 0, x, h - 1, f);
    ZeichneLinie(c, r, clBlack, x, h - 1, x + w, h - 1, f);
    ZeichneLinie(c, r, clBlack, x + w - 1, 0, x + w - 1, h - 1, f);
}

void ToLayout::ZeichneNotiz(TCanvas* Canvas, const TRect& Rect, TzvForm* f) {
    if (!Canvas) return;
    Flaeche(*Canvas, Rect, kGelb, 1, 1, 11, 13, f);
    ZeichneKasten(Canvas, Rect, 0, 12, 14, f);
    // the folded corner and three lines of text
    ZeichneLinie(Canvas, Rect, clGray, 8, 0, 11, 3, f);
    for (int y : {4, 7, 10}) ZeichneLinie(Canvas, Rect, clGray, 2, y, 9, y, f);
}

void ToLayout::ZeichneBemerkung(TCanvas* Canvas, const TRect& Rect, int linksabstand, TzvForm* f) {
    if (!Canvas) return;
    const int l = linksabstand;
    Flaeche(*Canvas, Rect, kHell, l + 1, 1, l + 9, 13, f);
    ZeichneKasten(Canvas, Rect, l, 10, 14, f);
    Zeichen(*Canvas, Rect, "B", clBlack, l + 2, 0, f);
}

void ToLayout::ZeichneQSL(TCanvas* Canvas, const TRect& Rect, int linksabstand, TzvForm* f) {
    if (!Canvas) return;
    const int l = linksabstand;
    Flaeche(*Canvas, Rect, kHellGelb, l + 1, 1, l + 16, 11, f);
    ZeichneKasten(Canvas, Rect, l, 17, 12, f);
    // the envelope flap: grey with a white line below
    ZeichneLinie(Canvas, Rect, clGray, l + 1, 1, l + 8, 6, f);
    ZeichneLinie(Canvas, Rect, clGray, l + 8, 6, l + 16, 0, f);
    ZeichneLinie(Canvas, Rect, clWhite, l + 1, 2, l + 8, 7, f);
    ZeichneLinie(Canvas, Rect, clWhite, l + 8, 7, l + 16, 1, f);
}

void ToLayout::ZeichneEMail(TCanvas* Canvas, const TRect& Rect, int linksabstand, TzvForm* f) {
    if (!Canvas) return;
    const int l = linksabstand;
    Canvas->Pen = {clRed, 1, TPenStyle::psSolid};
    Canvas->Brush = {clRed, TBrushStyle::bsSolid};
    Canvas->Ellipse({Rect.Left + W(f, l), Rect.Top, Rect.Left + W(f, l + 14), Rect.Top + W(f, 14)});
    Zeichen(*Canvas, Rect, "@", clWhite, l + 2, 0, f);
}
