// The canvas: what the windows draw with. Coordinates and rules are those of the
// desktop's drawing calls, which the program's painting code was written for: a line
// leaves out its end point, a rectangle, ellipse or round rectangle leaves out its right
// and bottom edge (it covers Left..Right-1, Top..Bottom-1), polygons fill by the winding
// rule. TPainterCanvas draws through a QPainter; TRecordingCanvas keeps a log of every
// call with pen, brush and font, for tests of painting code.
#pragma once

#include "platform/vcl/controls.h"
#include "platform/vcl/graphics.h"

#include <QFont>
#include <QImage>
#include <functional>
#include <string>
#include <vector>

class QPainter;

namespace zv::vcl {

struct TRect {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
    int Width() const { return Right - Left; }
    int Height() const { return Bottom - Top; }
    bool operator==(const TRect&) const = default;
};
inline TRect Rect(int l, int t, int r, int b) { return {l, t, r, b}; }
inline TRect Bounds(int l, int t, int w, int h) { return {l, t, l + w, t + h}; }

enum class TPenStyle { psSolid, psDash, psDot, psClear };
enum class TBrushStyle { bsSolid, bsClear, bsDiagCross };

struct TPen {
    TColor Color = clBlack;
    int Width = 1;
    TPenStyle Style = TPenStyle::psSolid;
    bool operator==(const TPen&) const = default;
};

struct TBrush {
    TColor Color = clWhite;
    TBrushStyle Style = TBrushStyle::bsSolid;
    bool operator==(const TBrush&) const = default;
};

// Text flags of DrawText.
constexpr unsigned DT_LEFT = 0x0;
constexpr unsigned DT_CENTER = 0x1;
constexpr unsigned DT_RIGHT = 0x2;
constexpr unsigned DT_VCENTER = 0x4;
constexpr unsigned DT_BOTTOM = 0x8;
constexpr unsigned DT_WORDBREAK = 0x10;
constexpr unsigned DT_SINGLELINE = 0x20;
constexpr unsigned DT_EXPANDTABS = 0x40;
constexpr unsigned DT_NOPREFIX = 0x800;
constexpr unsigned DT_END_ELLIPSIS = 0x8000;

class TBitmap;

class TCanvas {
public:
    virtual ~TCanvas() = default;

    TPen Pen;
    TBrush Brush;
    TFont Font;
    TPoint PenPos;

    void MoveTo(int x, int y) { PenPos = {x, y}; }
    // A line from the pen position to (x, y), without that end point; the pen moves there.
    virtual void LineTo(int x, int y) = 0;
    // Outline with the pen, inside with the brush.
    virtual void Rectangle(const TRect& r) = 0;
    void Rectangle(int x1, int y1, int x2, int y2) { Rectangle(TRect{x1, y1, x2, y2}); }
    virtual void RoundRect(const TRect& r, int cornerW, int cornerH) = 0;
    virtual void Ellipse(const TRect& r) = 0;
    virtual void Polygon(const std::vector<TPoint>& points) = 0;
    virtual void Polyline(const std::vector<TPoint>& points) = 0;
    // With the brush alone; FrameRect draws a one-pixel frame in the brush colour.
    virtual void FillRect(const TRect& r) = 0;
    virtual void FrameRect(const TRect& r) = 0;
    // A constant-alpha fill (0 transparent .. 255 opaque).
    virtual void AlphaFillRect(const TRect& r, TColor color, int alpha) = 0;
    virtual void DrawFocusRect(const TRect& r) = 0;
    // Text with its top-left corner at (x, y); a solid brush fills behind it.
    virtual void TextOut(int x, int y, const std::string& s) = 0;
    // The text clipped to r (r filled first with a solid brush).
    virtual void TextRect(const TRect& r, int x, int y, const std::string& s) = 0;
    // Text laid out in r by the DT_ flags (wrapped, centred); answers the text height.
    virtual int DrawText(const TRect& r, const std::string& s, unsigned flags) = 0;
    virtual void Draw(int x, int y, const TBitmap& b) = 0;
    virtual void StretchDraw(const TRect& r, const TBitmap& b) = 0;
    virtual void CopyRect(const TRect& dest, const TBitmap& source, const TRect& src) = 0;

    // Measures with the canvas font.
    int TextWidth(const std::string& s) const;
    int TextHeight(const std::string& s) const;
};

// Draws through a painter that the caller owns (a widget's paint event, an image).
class TPainterCanvas : public TCanvas {
public:
    explicit TPainterCanvas(QPainter* painter = nullptr) : p_(painter) {}
    void SetPainter(QPainter* p) { p_ = p; }
    QPainter* Painter() const { return p_; }

    void LineTo(int x, int y) override;
    void Rectangle(const TRect& r) override;
    using TCanvas::Rectangle;
    void RoundRect(const TRect& r, int cornerW, int cornerH) override;
    void Ellipse(const TRect& r) override;
    void Polygon(const std::vector<TPoint>& points) override;
    void Polyline(const std::vector<TPoint>& points) override;
    void FillRect(const TRect& r) override;
    void FrameRect(const TRect& r) override;
    void AlphaFillRect(const TRect& r, TColor color, int alpha) override;
    void DrawFocusRect(const TRect& r) override;
    void TextOut(int x, int y, const std::string& s) override;
    void TextRect(const TRect& r, int x, int y, const std::string& s) override;
    int DrawText(const TRect& r, const std::string& s, unsigned flags) override;
    void Draw(int x, int y, const TBitmap& b) override;
    void StretchDraw(const TRect& r, const TBitmap& b) override;
    void CopyRect(const TRect& dest, const TBitmap& source, const TRect& src) override;

private:
    // Runs fn with the painter set up for the pen and brush (nothing without a painter).
    void paint(const std::function<void(QPainter&)>& fn, bool pen, bool brush);
    // The Qt font of Font and its ascent, made again only when Font changed.
    const QFont& qfont();
    QPainter* p_;
    TFont cachedFont_;
    std::unique_ptr<QFont> qfont_;
    int ascent_ = 0;
};

// Logs every call. Rect is the area the call covers (right and bottom exclusive, as
// passed), Points the polygon or line points, Text the text.
class TRecordingCanvas : public TCanvas {
public:
    struct Call {
        std::string Op;
        TRect Rect;
        std::vector<TPoint> Points;
        std::string Text;
        TPen Pen;
        TBrush Brush;
        TFont Font;
        unsigned Flags = 0;
        int Alpha = 255;
    };
    std::vector<Call> Calls;

    void LineTo(int x, int y) override;
    void Rectangle(const TRect& r) override;
    using TCanvas::Rectangle;
    void RoundRect(const TRect& r, int cornerW, int cornerH) override;
    void Ellipse(const TRect& r) override;
    void Polygon(const std::vector<TPoint>& points) override;
    void Polyline(const std::vector<TPoint>& points) override;
    void FillRect(const TRect& r) override;
    void FrameRect(const TRect& r) override;
    void AlphaFillRect(const TRect& r, TColor color, int alpha) override;
    void DrawFocusRect(const TRect& r) override;
    void TextOut(int x, int y, const std::string& s) override;
    void TextRect(const TRect& r, int x, int y, const std::string& s) override;
    int DrawText(const TRect& r, const std::string& s, unsigned flags) override;
    void Draw(int x, int y, const TBitmap& b) override;
    void StretchDraw(const TRect& r, const TBitmap& b) override;
    void CopyRect(const TRect& dest, const TBitmap& source, const TRect& src) override;

    // The calls of one kind.
    std::vector<Call> Of(const std::string& op) const;

private:
    Call& add(const std::string& op, const TRect& r);
};

// A picture in memory (32-bit). Its canvas draws into it. With Transparent, the pixels
// of TransparentColor (the bottom-left pixel's colour when clNone) are left out when the
// bitmap is drawn.
class TBitmap {
public:
    TBitmap() = default;
    TBitmap(int w, int h);
    TBitmap(const TBitmap& o)
        : Transparent(o.Transparent), TransparentColor(o.TransparentColor), image_(o.Image()), palette_(o.palette_) {}
    TBitmap& operator=(const TBitmap& o);
    ~TBitmap();

    int Width() const { return image_.width(); }
    int Height() const { return image_.height(); }
    void SetSize(int w, int h);
    bool Empty() const { return image_.isNull(); }
    TCanvas& Canvas();
    // The pixel's plain RGB colour (clNone outside).
    TColor Pixel(int x, int y) const;

    bool Transparent = false;
    TColor TransparentColor = clNone;

    // The image as drawn: transparent pixels cleared.
    QImage DrawImage() const;
    const QImage& Image() const;
    void SetImage(const QImage& img);
    // Whether the picture came with a colour palette (a palette PNG).
    bool FromPalette() const { return palette_; }
    // A compiled-in picture by name; an unknown name gives an empty bitmap and one line
    // to the picture hook (the program's protocol).
    bool LoadFromResourceName(const std::string& name);
    bool LoadFromFile(const std::string& path);

private:
    void endPaint() const;
    mutable QImage image_;
    bool palette_ = false;
    mutable QPainter* painter_ = nullptr;
    std::unique_ptr<TPainterCanvas> canvas_;
};

// PNG pictures are bitmaps with an alpha channel.
using TPngImage = TBitmap;

// Compiled-in pictures (":/pictures/<name>.png" of the program's resources) and those a
// caller registers; a lookup of an unknown name is reported through the hook.
void RegisterPicture(const std::string& name, const QImage& image);
QImage FindPicture(const std::string& name);
void SetPictureMissingHook(std::function<void(const std::string& line)> hook);

// Pictures of one size in a row of cells.
class TImageList : public TComponent {
public:
    explicit TImageList(TComponent* owner) : TComponent(owner) {}
    int Width = 16, Height = 16;
    int Count() const { return static_cast<int>(images_.size()); }
    // Cuts the bitmap into cells of Width x Height, left to right; answers the first index.
    int Add(const TBitmap& b);
    // The same with every pixel of maskColor left out.
    int AddMasked(const TBitmap& b, TColor maskColor);
    void Clear() { images_.clear(); }
    // Draws cell i; a disabled cell is drawn grey.
    void Draw(TCanvas& c, int x, int y, int i, bool enabled = true) const;
    bool GetBitmap(int i, TBitmap& out) const;

private:
    std::vector<QImage> images_;
};

} // namespace zv::vcl
