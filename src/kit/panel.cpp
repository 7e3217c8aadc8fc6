/*
 * Paints a panel's frame, bevels, face and caption itself when a bevel colour differs from the
 * standard pair, and otherwise leaves the painting to TPanel. Paint works from the outside
 * inwards: each ring shrinks the rectangle that the next step draws in, so the order of the steps
 * decides the look. The colour setters store a changed value and ask an existing widget to
 * repaint.
 */
#include "kit/panel.h"

#include "platform/vcl/canvas.h"

#include <QFontMetrics>
#include <QPainter>
#include <QWidget>

using namespace zv::vcl;

namespace {

// A 3-D frame of `width` lines: top and left in `tl`, bottom and right in `br`.
void frame3D(TCanvas& c, TRect& r, TColor tl, TColor br, int width) {
    // Each pass draws one ring and shrinks the caller's r by a pixel on every side: 0, 0, 10, 10
    // with width 2 comes back as 2, 2, 8, 8. The coordinates suit a LineTo that leaves out its end
    // point, as in GDI, which is why the last line aims at r.Left - 1.
    for (int i = 0; i < width; ++i) {
        c.Pen = {tl, 1, TPenStyle::psSolid};
        c.MoveTo(r.Left, r.Bottom - 1);
        c.LineTo(r.Left, r.Top);
        c.LineTo(r.Right - 1, r.Top);
        c.Pen.Color = br;
        c.LineTo(r.Right - 1, r.Bottom - 1);
        c.LineTo(r.Left - 1, r.Bottom - 1);
        r = {r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1};
    }
}

} // namespace

TzvPanel::TzvPanel(TComponent* owner) : TPanel(owner) {}

void TzvPanel::SetBorderColor(TColor c) {
    // borderColor_ starts at 0, so a first call with 0 changes nothing: the bevels stay and no
    // single border is set.
    if (c == borderColor_) return;
    SetBevelInner(TBevelCut::bvNone);
    SetBevelOuter(TBevelCut::bvNone);
    singleBorder_ = true;
    borderColor_ = c;
    // Colour 0 leaves the single border to the desktop, which draws it in black.
    FrameColor = c == 0 ? clBlack : c;
    if (Widget()) Widget()->update();
}

void TzvPanel::SetLightColor(TColor c) {
    if (c == TPanel::LightColor) return;
    TPanel::LightColor = c;
    if (Widget()) Widget()->update();
}

void TzvPanel::SetShadowColor(TColor c) {
    if (c == TPanel::ShadowColor) return;
    TPanel::ShadowColor = c;
    if (Widget()) Widget()->update();
}

void TzvPanel::Paint(QPainter& p) {
    if (TPanel::LightColor == clBtnHighlight && TPanel::ShadowColor == clBtnShadow) {
        TPanel::Paint(p);
        return;
    }
    TPainterCanvas c(&p);
    TRect r = Bounds(0, 0, Width(), Height());
    if (FrameColor != clNone) {
        c.Brush = {FrameColor, TBrushStyle::bsSolid};
        c.FrameRect(r);
        r = {r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1};
    }
    TColor light = TPanel::LightColor, shadow = TPanel::ShadowColor;
    if (BevelOuter() != TBevelCut::bvNone) {
        bool raised = BevelOuter() == TBevelCut::bvRaised;
        // A raised bevel has the light colour at the top and left, a lowered one has the two
        // swapped. A bevel width below 1 still draws one line.
        frame3D(c, r, raised ? light : shadow, raised ? shadow : light, std::max(BevelWidth(), 1));
    }
    TColor face = Color();
    // The border is drawn as rings in the face colour, which moves r inwards for the inner bevel.
    // With a frame, an outer bevel of 1 and a border of 2, a panel of 100 by 40 has 4, 4, 96, 36
    // left.
    for (int i = 0; i < BorderWidth(); ++i) frame3D(c, r, face, face, 1);
    if (BevelInner() != TBevelCut::bvNone) {
        bool raised = BevelInner() == TBevelCut::bvRaised;
        frame3D(c, r, raised ? light : shadow, raised ? shadow : light, std::max(BevelWidth(), 1));
    }
    c.Brush = {face, TBrushStyle::bsSolid};
    c.FillRect(r);
    if (Caption().empty()) return;
    // The caption is centred on the height of "W".
    c.Brush.Style = TBrushStyle::bsClear;
    c.Font = Font();
    int h = c.TextHeight("W");
    TRect t{r.Left, (r.Top + r.Bottom - h) / 2, r.Right, (r.Top + r.Bottom - h) / 2 + h};
    unsigned align = Alignment() == TAlignment::taLeftJustify    ? DT_LEFT
                     : Alignment() == TAlignment::taRightJustify ? DT_RIGHT
                                                                 : DT_CENTER;
    c.DrawText(t, Caption(), align | DT_EXPANDTABS | DT_VCENTER | DT_SINGLELINE);
}

void TzvPaintPanel::SetMuster(enumPaintPanelMuster m) {
    muster_ = m;
    DoubleBuffered = true;
    if (Widget()) Widget()->update();
}
