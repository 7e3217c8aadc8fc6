/*
 * Computes colours channel by channel, paints shapes and gradients on a canvas, and scales or
 * blurs bitmaps. The colour functions split a value with kanal, change the parts and put them
 * together again, partly through aus, which does not clamp. The shape helpers leave their pen,
 * brush and font settings on the canvas. ZeichneVerlauf paints its bands through those helpers
 * from a table of 256 colours, so it saves the settings first and restores them at the end;
 * TzvGradient::Paint makes that call for a whole control.
 */
#include "kit/colours.h"

#include "kit/look.h"
#include "platform/vcl/ext_controls.h"

#include <QColor>
#include <QImage>
#include <algorithm>
#include <cmath>

using namespace zv::vcl;

namespace {

// Channel 0 is red, 1 is green and 2 is blue, as TColor stores them from the lowest byte up.
int kanal(TColor c, int k) { return static_cast<int>(c >> (8 * k) & 0xFFu); }
// Cuts each part to its low 8 bits instead of clamping it, so 256 would turn into 0. Callers have
// to keep their values within 0 to 255.
TColor aus(int r, int g, int b) {
    return static_cast<TColor>(r & 0xFF) | static_cast<TColor>(g & 0xFF) << 8 | static_cast<TColor>(b & 0xFF) << 16;
}

// The step of the percentage rules: Trunc(|p| / 100 * 255), with p * 255 / 100 so that
// whole percentages give exact steps.
double schritt(float Prozent) { return std::trunc(std::fabs(static_cast<double>(Prozent)) * 255.0 / 100.0); }

} // namespace

// Moves the channels towards white for a positive percentage and towards black for a negative one.
// A channel of 100 at 50 percent: the step is 127, 155 / 255 * 127 rounds to 77, and the result is
// 177. At -50 percent it is 50.
TColor ToGrafik::GetColorProzent_gc(TColor col, float Prozent) {
    const TColor c = ColorToRGB(col);
    const double ziel = Prozent >= 0 ? 255.0 : 0.0;
    const double n = schritt(Prozent);
    TColor ergebnis = 0;
    for (int k = 0; k < 3; ++k) {
        const double wert = kanal(c, k);
        const double neu = wert + std::nearbyint((ziel - wert) / 255.0 * n);
        // Beyond 100 percent the step exceeds 255 and the value overshoots its target, so it is
        // clamped.
        ergebnis |= static_cast<TColor>(std::clamp(neu, 0.0, 255.0)) << (8 * k);
    }
    return ergebnis;
}

// Lightens like GetColorProzent_gc, but darkens more strongly: the darkened value is multiplied by
// its old share of 255, so dark channels lose more. At -50 percent a channel of 200 first drops to
// 100.4 and then to 78.
TColor ToGrafik::GetColorProzent2_gc(TColor col, float Prozent) {
    if (Prozent >= 0) return GetColorProzent_gc(col, Prozent);
    const TColor c = ColorToRGB(col);
    const double n = schritt(Prozent);
    TColor ergebnis = 0;
    for (int k = 0; k < 3; ++k) {
        const double wert = kanal(c, k);
        const double neu = (wert - wert / 255.0 * n) * (wert / 255.0);
        ergebnis |= static_cast<TColor>(std::clamp(std::trunc(neu), 0.0, 255.0)) << (8 * k);
    }
    return ergebnis;
}

// Moves col1 towards col2 by the percentage; the sign doesn't turn the direction but adds a
// darkening by the channel's old share of 255. From 200 towards 100, 50 percent gives 150 and -50
// percent gives 117. Percentages up to 100 either way keep the result in range for aus.
TColor ToGrafik::GetColor2C(TColor col1, TColor col2, float Prozent) {
    const TColor a = ColorToRGB(col1);
    const double n = schritt(Prozent);
    int ch[3];
    for (int k = 0; k < 3; ++k) {
        const double von = kanal(a, k), nach = kanal(col2, k);
        double neu = von + (nach - von) / 255.0 * n;
        if (Prozent < 0) neu *= von / 255.0;
        ch[k] = static_cast<int>(std::trunc(neu));
    }
    return aus(ch[0], ch[1], ch[2]);
}

TColor ToGrafik::GetColorSchwarzWeiss_gc(TColor col) {
    const TColor c = ColorToRGB(col);
    // The limit is half of the greatest sum, 765. Three channels of 127 add up to 381 and get
    // white, three of 128 add up to 384 and get black.
    return kanal(c, 0) + kanal(c, 1) + kanal(c, 2) <= 382 ? clWhite : clBlack;
}

TColor ToGrafik::GetColorSchwarzWeiss_gc(const TPanel* tp) {
    if (!tp) return clBlack;
    // The contrast is judged on the colour that ColorSwitch_gc answers, not on the panel's own
    // one.
    return GetColorSchwarzWeiss_gc(ToLayout::ColorSwitch_gc(tp->Color(), "Panel", "Hintergrund"));
}

TColor ToGrafik::GetSchatten_tc(TColor col, double faktor) {
    // For a factor of exactly 0.5, eight base colours have a fixed shadow. The lookup ignores the
    // top byte of col, and the answer brings its own.
    if (faktor == 0.5) {
        static const std::pair<TColor, TColor> fest[] = {
            {0x99D8ED, 0x02208CB4}, {0x99ED99, 0x021B971B}, {0x99EDBD, 0x02188E52}, {0x99EDEC, 0x02178180},
            {0xA2D002, 0x026C8A02}, {0xB4B9FE, 0x025457CC}, {0xC9ABBD, 0x028A5A75}, {0xE6CCB7, 0x02AD723D},
        };
        for (const auto& [von, nach] : fest)
            if ((col & 0xFFFFFFu) == von) return nach;
    }
    int ch[3];
    for (int k = 0; k < 3; ++k) ch[k] = std::min(255, static_cast<int>(std::lround(kanal(col, k) * faktor)));
    // The low four bits of the top byte are carried over from col, since aus fills just the three
    // colour bytes.
    return aus(ch[0], ch[1], ch[2]) | (col & 0x0F000000u);
}

// Scales the lightness and keeps hue and saturation, so a factor above 1 lightens without shifting
// the hue. The clamp keeps the lightness in the range that QColor accepts.
TColor ToGrafik::GetSchattenHSL(TColor col, double faktor) {
    const TColor c = ColorToRGB(col);
    QColor q(kanal(c, 0), kanal(c, 1), kanal(c, 2));
    float h, s, l;
    q.getHslF(&h, &s, &l);
    q = QColor::fromHslF(h, s, std::clamp(static_cast<float>(l * faktor), 0.0f, 1.0f));
    return aus(q.red(), q.green(), q.blue());
}

// Takes alpha, red, green, blue from the top byte down, unlike TColor, and passes alpha through
// unchanged. Above 1 the lightness is scaled in HSL, below 1 the channels are multiplied and cut:
// 0xFF804020 at 0.5 gives 0xFF402010.
std::uint32_t ToGrafik::GetSchatten32(std::uint32_t col32, double faktor) {
    if (faktor == 1) return col32;
    const std::uint32_t alpha = col32 & 0xFF000000u;
    if (faktor > 1) {
        QColor q(static_cast<int>(col32 >> 16 & 0xFF), static_cast<int>(col32 >> 8 & 0xFF), static_cast<int>(col32 & 0xFF));
        float h, s, l;
        q.getHslF(&h, &s, &l);
        q = QColor::fromHslF(h, s, std::min(1.0f, static_cast<float>(l * faktor)));
        return alpha | static_cast<std::uint32_t>(q.red()) << 16 | static_cast<std::uint32_t>(q.green()) << 8 |
               static_cast<std::uint32_t>(q.blue());
    }
    std::uint32_t r = 0;
    for (int k = 0; k < 3; ++k)
        r |= static_cast<std::uint32_t>(std::trunc(static_cast<double>(col32 >> (8 * k) & 0xFF) * faktor)) << (8 * k);
    return alpha | r;
}

// Mixes the red, green and blue channels directly. A blend of 0 gives c1 and 1 gives c2; from 100
// to 200 at 0.25 the channel becomes 125. The blend has to stay within 0 to 1, because aus doesn't
// clamp.
TColor ToGrafik::MixColorHSL(TColor c1, TColor c2, double blend) {
    const TColor a = ColorToRGB(c1), b = ColorToRGB(c2);
    int ch[3];
    for (int k = 0; k < 3; ++k)
        ch[k] = kanal(a, k) + static_cast<int>(std::nearbyint((kanal(b, k) - kanal(a, k)) * blend));
    return aus(ch[0], ch[1], ch[2]);
}

// The quad is filled in the order blue, green, red and a reserved 0, the reverse of TColor.
TRGBQUAD ToGrafik::Color2RGBQuad(TColor C) {
    const TColor c = ColorToRGB(C);
    return {static_cast<std::uint8_t>(kanal(c, 2)), static_cast<std::uint8_t>(kanal(c, 1)),
            static_cast<std::uint8_t>(kanal(c, 0)), 0};
}

void ToGrafik::Line_gc(TCanvas& canvas, int x1, int y1, int x2, int y2, TColor col) {
    canvas.Pen.Color = col;
    canvas.MoveTo(x1, y1);
    canvas.LineTo(x2, y2);
}

namespace {
// Sets both colours even for a part that is switched off; the clear style is what hides it. The
// settings stay on the canvas after the shape is drawn.
void stifteSetzen(TCanvas& canvas, TColor pencolor, TColor fillcolor, bool umriss, bool fill) {
    canvas.Brush.Color = fillcolor;
    canvas.Brush.Style = fill ? TBrushStyle::bsSolid : TBrushStyle::bsClear;
    canvas.Pen.Color = pencolor;
    canvas.Pen.Style = umriss ? TPenStyle::psSolid : TPenStyle::psClear;
}
} // namespace

void ToGrafik::Rectangle_gc(TCanvas& canvas, int x1, int y1, int x2, int y2, TColor pencolor, TColor fillcolor,
                            bool umriss, bool fill) {
    stifteSetzen(canvas, pencolor, fillcolor, umriss, fill);
    const TRect r{x1, y1, x2, y2};
    if (fill) canvas.FillRect(r);
    if (umriss) {
        // The outline comes after the filling so that it stays visible, and with a clear brush so
        // that it doesn't paint the inside again. The brush is put back, the pen is not.
        const TBrush b = canvas.Brush;
        canvas.Brush.Style = TBrushStyle::bsClear;
        canvas.Rectangle(r);
        canvas.Brush = b;
    }
}

void ToGrafik::Ellipse_gc(TCanvas& canvas, int x1, int y1, int x2, int y2, TColor pencolor, TColor fillcolor,
                          bool umriss, bool fill) {
    stifteSetzen(canvas, pencolor, fillcolor, umriss, fill);
    canvas.Ellipse({x1, y1, x2, y2});
}

void ToGrafik::Polygon_gc(TCanvas& canvas, const std::vector<TPoint>& Points, TColor pencolor, TColor fillcolor,
                          bool umriss, bool fill) {
    stifteSetzen(canvas, pencolor, fillcolor, umriss, fill);
    if (fill || umriss) canvas.Polygon(Points);
}

void ToGrafik::TextOut_gc(TCanvas& canvas, int x, int y, const std::string& s, TColor acolor) {
    canvas.Font.Color = acolor;
    canvas.TextOut(x, y, s);
}

void ToGrafik::TextRect_gc(TCanvas& canvas, const TRect& ARect, int x, int y, const std::string& s, TColor acolor) {
    canvas.Font.Color = acolor;
    canvas.TextRect(ARect, x, y, s);
}

// Covers the three colours alone. Styles and pen width have to be saved separately, as
// ZeichneVerlauf does.
void ToGrafik::GetColors_gc(const TCanvas& canvas, TColor& pencolor, TColor& fillcolor, TColor& fontcolor) {
    pencolor = canvas.Pen.Color;
    fillcolor = canvas.Brush.Color;
    fontcolor = canvas.Font.Color;
}

void ToGrafik::SetColors_gc(TCanvas& canvas, TColor pencolor, TColor fillcolor, TColor fontcolor) {
    canvas.Pen.Color = pencolor;
    canvas.Brush.Color = fillcolor;
    canvas.Font.Color = fontcolor;
}

std::vector<TColor> ToGrafik::VerlaufTabelle(TColor start, TColor ende, TGradDirection richtung) {
    const TColor a = ColorToRGB(start), b = ColorToRGB(ende);
    double d[3];
    for (int k = 0; k < 3; ++k) d[k] = (kanal(b, k) - kanal(a, k)) / 255.0;
    std::vector<TColor> tabelle(256);
    TColor laufend = a;
    for (int i = 0; i < 256; ++i) {
        // The entry gets the colour worked out in the round before, so the first two rounds both
        // give the start colour and the last stops one step short of the end. From 0 to 255 the
        // values run 0, 0, 1, up to 254. The other direction fills the table from the back.
        tabelle[richtung == TGradDirection::gdDownRight ? i : 255 - i] = laufend;
        int ch[3];
        for (int k = 0; k < 3; ++k) ch[k] = kanal(a, k) + static_cast<int>(std::nearbyint(d[k] * i));
        laufend = aus(ch[0], ch[1], ch[2]);
    }
    return tabelle;
}

void ToGrafik::ZeichneVerlauf(TCanvas& canvas, TColor FStartColor, TColor FEndcolor, int x1, int y1, int x2, int y2,
                              TGradStyle FStyle, TGradDirection FDirection, TStepWidth Fstepwidth) {
    TColor pen, fill, font;
    GetColors_gc(canvas, pen, fill, font);
    const TPenStyle penStyle = canvas.Pen.Style;
    const int penWidth = canvas.Pen.Width;
    const TBrushStyle brushStyle = canvas.Brush.Style;
    const std::vector<TColor> tab = VerlaufTabelle(FStartColor, FEndcolor, FDirection);
    // x2 and y2 belong to the area, hence the 1.
    const int A = x2 - x1 + 1, H = y2 - y1 + 1;
    // Held in single precision as the ramp's geometry always was.
    const float proZeile = static_cast<float>(H) / 255.0f, proSpalte = static_cast<float>(A) / 255.0f;
    const int schrittW = std::clamp(Fstepwidth, 1, 10);

    switch (FStyle) {
    case TGradStyle::gsVertical: {
        // One more than the whole part of the step, so that cutting the offsets leaves no gaps. A
        // height of 510 gives steps of 2 and bands of 3, and the next band paints over the
        // overlap.
        const int h = static_cast<int>(std::trunc(proZeile + 1.0f));
        TRect vorher{};
        TColor vorherFarbe = clNone;
        for (int k = 0; k < 256; ++k) {
            const int o = k == 0 ? 0 : static_cast<int>(std::trunc(static_cast<float>(k - 1) * proZeile));
            const TRect band{x1, y1 + o, x1 + A, y1 + o + h};
            // On small areas many bands fall on the same pixels, and bands 0 and 1 share their
            // place. A repeat with the same colour is skipped, while a new colour paints over the
            // old.
            if (band == vorher && tab[k] == vorherFarbe) continue;
            vorher = band;
            vorherFarbe = tab[k];
            // The caller's pen may be clear, which would hide the line drawn for bands one pixel
            // high.
            canvas.Pen.Style = TPenStyle::psSolid;
            if (h == 1) Line_gc(canvas, band.Left, band.Top, band.Right, band.Top, tab[k]);
            else Rectangle_gc(canvas, band, tab[k], tab[k], false, true);
        }
        break;
    }
    case TGradStyle::gsHorizontal: {
        const int w = static_cast<int>(std::trunc(proSpalte + 1.0f));
        TRect vorher{};
        TColor vorherFarbe = clNone;
        for (int k = 0; k < 256; ++k) {
            const int o = k == 0 ? 0 : static_cast<int>(std::trunc(static_cast<float>(k - 1) * proSpalte));
            const TRect band{x1 + o, y1, x1 + o + w, y1 + H};
            if (band == vorher && tab[k] == vorherFarbe) continue;
            vorher = band;
            vorherFarbe = tab[k];
            Rectangle_gc(canvas, band, tab[k], tab[k], false, true);
        }
        break;
    }
    case TGradStyle::gsCornerTopLeft:
    case TGradStyle::gsCornerTopRight:
    case TGradStyle::gsCornerBottomRight:
    case TGradStyle::gsCornerBottomLeft: {
        // L-shaped bands: band k spans from k/256 to (k+1)/256 of the way from the corner.
        for (int k = 0; k < 256; ++k) {
            // The outer edge of one band is worked out like the inner edge of the next, so they
            // meet without gaps. With a width of 100, band 10 runs from 3 to 4 and band 11 starts
            // at 4.
            const int a0 = A * k / 256, a1 = A * (k + 1) / 256, h0 = H * k / 256, h1 = H * (k + 1) / 256;
            std::vector<TPoint> p = {{0, h1}, {a1, h1}, {a1, 0}, {a0, 0}, {a0, h0}, {0, h0}};
            // The points describe the top left corner; mirroring X, Y or both gives the other
            // three.
            for (TPoint& q : p) {
                if (FStyle == TGradStyle::gsCornerTopRight || FStyle == TGradStyle::gsCornerBottomRight) q.X = A - q.X;
                if (FStyle == TGradStyle::gsCornerBottomLeft || FStyle == TGradStyle::gsCornerBottomRight) q.Y = H - q.Y;
            }
            Polygon_gc(canvas, p, tab[k], tab[k], false, true);
        }
        break;
    }
    case TGradStyle::gsDiagonalRising:
    case TGradStyle::gsDiagonalFalling: {
        // Even k fills the half from the corner at 0, 0 to the diagonal, odd k the half beyond it.
        // They use the first and the second 128 colours, so the gradient runs on across the
        // diagonal.
        const double dx = A / 127.0, dy = H / 127.0;
        for (int k = 0; k < 256; ++k) {
            // Bands across the diagonal, 2 x 128 of them.
            const int i = k / 2;
            std::vector<TPoint> p;
            if (k % 2 == 0)
                p = {{static_cast<int>(i * dx), 0}, {static_cast<int>((i + 1) * dx), 0}, {0, static_cast<int>((i + 1) * dy)},
                     {0, static_cast<int>(i * dy)}};
            else
                p = {{A, static_cast<int>(i * dy)}, {A, static_cast<int>((i + 1) * dy)},
                     {static_cast<int>((i + 1) * dx), H}, {static_cast<int>(i * dx), H}};
            if (FStyle == TGradStyle::gsDiagonalRising)
                for (TPoint& q : p) q.Y = H - q.Y;
            Polygon_gc(canvas, p, tab[k % 2 == 0 ? i : 128 + i], tab[k % 2 == 0 ? i : 128 + i], false, true);
        }
        break;
    }
    case TGradStyle::gsEllipse: {
        // Smaller ellipses are painted over larger ones, so what stays visible of an outer one is
        // its ring. With 100 x 100 and a step of 5, the insets 0 to 45 make ten ellipses with the
        // first ten colours.
        int k = 0;
        for (int inset = 0; 2 * inset < std::min(A, H) && k < 256; inset += schrittW, ++k)
            Ellipse_gc(canvas, inset, inset, A - inset, H - inset, tab[k], tab[k], false, true);
        break;
    }
    case TGradStyle::gsPyramid: {
        // Lines fan out from the centre to the top and bottom edges. Their ends lie one step
        // apart, so the pen is made as wide as the step.
        canvas.Pen.Width = schrittW;
        const int cx = A / 2, cy = H / 2;
        int k = 0;
        for (int x = 0; x <= A && k < 256; x += schrittW, ++k) {
            Line_gc(canvas, cx, cy, x, 0, tab[k]);
            Line_gc(canvas, cx, cy, A - x, H, tab[k]);
        }
        break;
    }
    }
    SetColors_gc(canvas, pen, fill, font);
    canvas.Pen.Style = penStyle;
    canvas.Pen.Width = penWidth;
    canvas.Brush.Style = brushStyle;
}

void ToGrafik::RectTransparent(TCanvas& aCanvas, const TRect& aRect, TColor aColor, std::uint8_t aIntensity) {
    // The right and bottom edges belong to the area: 0, 0, 9, 9 covers 10 x 10 pixels.
    const TRect bereich{aRect.Left, aRect.Top, aRect.Right + 1, aRect.Bottom + 1};
    if (bereich.Width() <= 0 || bereich.Height() <= 0) return;
    aCanvas.AlphaFillRect(bereich, ColorToRGB(aColor), aIntensity);
}

void ToGrafik::ScaleImage(const TBitmap& Src, TBitmap& Dest, int oldwidth, int oldheight, int newwidth, int newheight) {
    // Dest keeps its old picture in these cases.
    if (Src.Empty() || newwidth <= 0 || newheight <= 0) return;
    QImage teil = Src.Image().copy(0, 0, oldwidth, oldheight);
    Dest.SetImage(teil.scaled(newwidth, newheight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

// Blurs with weights that fall off evenly from the middle, first along the rows and then along the
// columns, which gives the same as one square pass with far fewer steps.
void ToGrafik::BmpGBlur(TBitmap& Bmp, double radius) {
    if (Bmp.Empty()) return;
    if (radius <= 0) radius = 1;
    if (radius > 99) radius = 99;
    const double r = radius + 1;
    int K = static_cast<int>(std::trunc(r));
    // For a whole r the outermost weight would be 0, so it is left out. Radius 2 gives r = 3, K =
    // 2 and the weights 1, 2, 3, 2, 1.
    if (r == std::trunc(r)) --K;
    std::vector<double> w(static_cast<size_t>(2 * K + 1));
    double summe = 0;
    for (int i = -K; i <= K; ++i) summe += w[static_cast<size_t>(i + K)] = r - std::abs(i);
    // The weights then add up to 1, so an even area keeps its brightness and the sums stay within
    // 0 to 255.
    for (double& x : w) x /= summe;
    QImage img = Bmp.Image().convertToFormat(QImage::Format_RGB32);
    const int W = img.width(), H = img.height();
    // Holds the row pass unrounded. The column pass reads from here alone, so it may overwrite img
    // as it goes.
    std::vector<double> puffer(static_cast<size_t>(W) * H * 3);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            for (int k = 0; k < 3; ++k) {
                double s = 0;
                for (int i = -K; i <= K; ++i) {
                    // Beyond the border the edge pixel is repeated, so the edges don't darken.
                    const QRgb p = img.pixel(std::clamp(x + i, 0, W - 1), y);
                    s += w[static_cast<size_t>(i + K)] * (k == 0 ? qRed(p) : k == 1 ? qGreen(p) : qBlue(p));
                }
                puffer[(static_cast<size_t>(y) * W + x) * 3 + k] = s;
            }
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            double s[3] = {0, 0, 0};
            for (int i = -K; i <= K; ++i) {
                const int yy = std::clamp(y + i, 0, H - 1);
                for (int k = 0; k < 3; ++k) s[k] += w[static_cast<size_t>(i + K)] * puffer[(static_cast<size_t>(yy) * W + x) * 3 + k];
            }
            img.setPixel(x, y, qRgb(static_cast<int>(std::lround(s[0])), static_cast<int>(std::lround(s[1])),
                                    static_cast<int>(std::lround(s[2]))));
        }
    Bmp.SetImage(img);
}

void TzvGradient::Paint() {
    // The corners passed are the last pixels of the control, since ZeichneVerlauf counts them in.
    ToGrafik::ZeichneVerlauf(Canvas(), StartColor, EndColor, 0, 0, Width() - 1, Height() - 1, Style, Direction,
                             StepWidth);
}
