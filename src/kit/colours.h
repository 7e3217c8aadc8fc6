// The colour and canvas service of the window kit (ToGrafik). Every shade the look and
// the in-house controls show is derived from a few setting colours through two rules:
// lighter or darker by a percentage and a readable text colour for a background. Beside
// them: colour ramps into a rectangle (ZeichneVerlauf), a translucent block over a
// canvas area (RectTransparent) and small wrappers that set pen, brush or font and draw
// in one call. The service keeps no state.
#pragma once

#include "platform/vcl/canvas.h"
#include "platform/vcl/drawn_controls.h"
#include "platform/vcl/graphics.h"

#include <cstdint>
#include <vector>

namespace zv::vcl {
class TPanel;
}

enum class TGradStyle {
    gsCornerTopLeft,
    gsCornerTopRight,
    gsCornerBottomRight,
    gsCornerBottomLeft,
    gsDiagonalRising,
    gsDiagonalFalling,
    gsEllipse,
    gsHorizontal,
    gsPyramid,
    gsVertical,
};
enum class TGradDirection { gdDownRight, gdUpLeft };
using TStepWidth = int; // 1..10

struct TRGBQUAD {
    std::uint8_t B = 0, G = 0, R = 0, A = 0;
    bool operator==(const TRGBQUAD&) const = default;
};

class ToGrafik {
public:
    using TColor = zv::vcl::TColor;
    using TCanvas = zv::vcl::TCanvas;

    // Lighter (Prozent >= 0) or darker (Prozent < 0): each channel moves toward white
    // or black by Trunc(|Prozent| / 100 * 255) / 255 of its distance, rounded to the
    // nearest value (halves to even) and kept within 0..255. A system colour is
    // resolved first; the result is a plain RGB value.
    static TColor GetColorProzent_gc(TColor col, float Prozent);
    // White text on a background whose R + G + B is at most 382, else black.
    static TColor GetColorSchwarzWeiss_gc(TColor col);
    // The text colour for a panel's background (the style's panel colour under a style).
    static TColor GetColorSchwarzWeiss_gc(const zv::vcl::TPanel* tp);
    static TColor Color2AlphaColor(TColor c) { return c; }
    static TColor AlphaColor2Color(TColor c) { return c; }

    // A colour ramp from the start towards the end colour over x1..x2, y1..y2 (both ends
    // included), in at most 256 canvas calls; the canvas colours and pen style are left
    // as they were.
    static void ZeichneVerlauf(TCanvas& canvas, TColor FStartColor, TColor FEndcolor, int x1, int y1, int x2, int y2,
                               TGradStyle FStyle, TGradDirection FDirection, TStepWidth Fstepwidth);
    // The 256 colours a ramp draws: entries 0 and 1 hold the start colour, entry i the
    // start moved by (i - 1) / 255 of the way; reversed for gdUpLeft.
    static std::vector<TColor> VerlaufTabelle(TColor start, TColor ende, TGradDirection richtung);
    // aColor laid over aRect (Right and Bottom included) with opacity aIntensity / 255.
    static void RectTransparent(TCanvas& aCanvas, const zv::vcl::TRect& aRect, TColor aColor, std::uint8_t aIntensity);

    static void Line_gc(TCanvas& canvas, int x1, int y1, int x2, int y2, TColor col);
    static void Rectangle_gc(TCanvas& canvas, int x1, int y1, int x2, int y2, TColor pencolor, TColor fillcolor,
                             bool umriss, bool fill);
    static void Rectangle_gc(TCanvas& canvas, const zv::vcl::TRect& r, TColor pencolor, TColor fillcolor, bool umriss,
                             bool fill) {
        Rectangle_gc(canvas, r.Left, r.Top, r.Right, r.Bottom, pencolor, fillcolor, umriss, fill);
    }
    static void Ellipse_gc(TCanvas& canvas, int x1, int y1, int x2, int y2, TColor pencolor, TColor fillcolor,
                           bool umriss, bool fill);
    static void Polygon_gc(TCanvas& canvas, const std::vector<zv::vcl::TPoint>& Points, TColor pencolor,
                           TColor fillcolor, bool umriss, bool fill);
    static void TextOut_gc(TCanvas& canvas, int x, int y, const std::string& s, TColor acolor);
    static void TextRect_gc(TCanvas& canvas, const zv::vcl::TRect& ARect, int x, int y, const std::string& s,
                            TColor acolor);
    static void gallSetPenWidth(TCanvas& canvas, int x) { canvas.Pen.Width = x; }
    static void gallSetFontName(TCanvas& canvas, const std::string& s) { canvas.Font.Name = s; }
    static void GetColors_gc(const TCanvas& canvas, TColor& pencolor, TColor& fillcolor, TColor& fontcolor);
    static void SetColors_gc(TCanvas& canvas, TColor pencolor, TColor fillcolor, TColor fontcolor);

    // Offered for completeness; the program itself does not call these.
    static TColor GetColorProzent_tc(TColor col, float Prozent) { return GetColorProzent_gc(col, Prozent); }
    // As GetColorProzent_gc, but darkening also scales each channel by its own value / 255.
    static TColor GetColorProzent2_gc(TColor col, float Prozent);
    static TColor GetColorProzent2_tc(TColor col, float Prozent) { return GetColorProzent2_gc(col, Prozent); }
    // The resolved col1 moved towards col2 by the same step (channels cut to a byte).
    static TColor GetColor2C(TColor col1, TColor col2, float Prozent);
    static TColor GetSchatten_tc(TColor col, double faktor);
    static TColor GetSchattenHSL(TColor col, double faktor);
    // A 32-bit colour 0xAARRGGBB.
    static std::uint32_t GetSchatten32(std::uint32_t col32, double faktor);
    static TColor MixColorHSL(TColor c1, TColor c2, double blend);
    static TColor Mixcolor_gc(TColor StartColor, TColor EndColor, double step) { return MixColorHSL(StartColor, EndColor, step); }
    static TColor Mixcolor_tc(TColor StartColor, TColor EndColor, double step) { return MixColorHSL(StartColor, EndColor, step); }
    static TColor RGBQuad2Color(const TRGBQUAD& Q) { return Q.R + Q.G * 0x100u + Q.B * 0x10000u; }
    static TRGBQUAD Color2RGBQuad(TColor C);
    static void ScaleImage(const zv::vcl::TBitmap& Src, zv::vcl::TBitmap& Dest, int oldwidth, int oldheight,
                           int newwidth, int newheight);
    static void gallStretchDraw(TCanvas& canvas, const zv::vcl::TRect& dest, const zv::vcl::TBitmap& Graphic) {
        canvas.StretchDraw(dest, Graphic);
    }
    // Blurs the picture with a separable tent kernel of the given radius (1..99).
    static void BmpGBlur(zv::vcl::TBitmap& Bmp, double radius);
};

// A control that fills itself with a colour ramp.
class TzvGradient : public zv::vcl::TGraphicControl {
public:
    explicit TzvGradient(zv::vcl::TComponent* owner) : TGraphicControl(owner) {}
    zv::vcl::TColor StartColor = zv::vcl::clWhite;
    zv::vcl::TColor EndColor = zv::vcl::clBlack;
    TGradStyle Style = TGradStyle::gsVertical;
    TGradDirection Direction = TGradDirection::gdDownRight;
    TStepWidth StepWidth = 1;
    void Paint() override;
};
