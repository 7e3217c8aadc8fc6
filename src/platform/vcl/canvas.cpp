/*
 * Carries drawing with pen, brush, font and bitmaps over to QPainter, with rectangles that leave
 * out their right and bottom edges and lines that leave out their end point. TPainterCanvas sends
 * its shapes through paint, which sets the painter up from the current Pen and Brush and then puts
 * its state back; TRecordingCanvas lists the calls instead, with the same text measures and pen
 * moves. A TBitmap keeps one painter open on its image between drawing calls and closes it before
 * the image is read, copied or replaced. Pictures come from a registry or from resources, and
 * TImageList cuts them into tiles.
 */
#include "platform/vcl/canvas.h"

#include "platform/paths.h"
#include "platform/vcl/qt_bridge.h"

#include <QFontMetrics>
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <cstdlib>

namespace zv::vcl {
namespace {

QRect inner(const TRect& r) { return QRect(r.Left, r.Top, r.Width(), r.Height()); }

QPen qPen(const TPen& p) {
    if (p.Style == TPenStyle::psClear) return QPen(Qt::NoPen);
    QPen q(qt::toQColor(p.Color));
    q.setWidth(std::max(p.Width, 1) == 1 ? 0 : p.Width); // width 1 is the cosmetic pixel line
    if (p.Style == TPenStyle::psDash) q.setStyle(Qt::DashLine);
    if (p.Style == TPenStyle::psDot) q.setStyle(Qt::DotLine);
    q.setCapStyle(Qt::FlatCap);
    q.setJoinStyle(Qt::MiterJoin);
    return q;
}

QBrush qBrush(const TBrush& b) {
    if (b.Style == TBrushStyle::bsClear) return QBrush(Qt::NoBrush);
    if (b.Style == TBrushStyle::bsDiagCross) return QBrush(qt::toQColor(b.Color), Qt::DiagCrossPattern);
    return QBrush(qt::toQColor(b.Color));
}

// The last pixel of the line from (x0, y0) to (x, y), which leaves out its end point:
// one step back along the longer axis (halves towards the start).
QPoint beforeEnd(int x0, int y0, int x, int y) {
    int dx = x - x0, dy = y - y0;
    int n = std::max(std::abs(dx), std::abs(dy));
    // With one step or none, the start is the only pixel left to draw.
    if (n <= 1) return QPoint(x0, y0);
    auto step = [n](int d) {
        // From (0, 0) to (4, 2) n is 4: 4 * 3 / 4 = 3 stays 3, and 2 * 3 / 4 = 1.5 goes down to 1,
        // so the last pixel is (3, 1). Negative distances mirror this, -1.5 becoming -1.
        double v = static_cast<double>(d) * (n - 1) / n;
        return static_cast<int>(v >= 0 ? std::ceil(v - 0.5) : std::floor(v + 0.5));
    };
    return QPoint(x0 + step(dx), y0 + step(dy));
}

int qtFlags(unsigned f) {
    int a = 0;
    // Centre wins over right and right over left when several bits are set; the next line ranks
    // the vertical bits the same way.
    a |= (f & DT_CENTER) ? Qt::AlignHCenter : (f & DT_RIGHT) ? Qt::AlignRight : Qt::AlignLeft;
    a |= (f & DT_VCENTER) ? Qt::AlignVCenter : (f & DT_BOTTOM) ? Qt::AlignBottom : Qt::AlignTop;
    if (f & DT_WORDBREAK) a |= Qt::TextWordWrap;
    if (f & DT_SINGLELINE) a |= Qt::TextSingleLine;
    if (f & DT_EXPANDTABS) a |= Qt::TextExpandTabs;
    return a;
}

// A static inside the function is built on first use, so pictures can be registered before main
// without depending on the order of initialization.
QHash<QString, QImage>& registry() {
    static QHash<QString, QImage> r;
    return r;
}

std::function<void(const std::string&)>& missingHook() {
    static std::function<void(const std::string&)> h;
    return h;
}

QImage grey(const QImage& src) {
    // Straight, not premultiplied, alpha lets the colour channels be changed without regard to the
    // alpha value, which is kept.
    QImage img = src.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < img.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            int g = qGray(line[x]);
            // Maps black (0) to 128 and white (255) to 255, so the picture keeps its shading in
            // the upper half of the range.
            g = 128 + g / 2; // lighter, as a disabled picture
            line[x] = qRgba(g, g, g, qAlpha(line[x]));
        }
    }
    return img;
}

// Solid one-pixel pens draw straight lines as filled pixel rows: at a fractional device
// pixel ratio a hairline on the edge of a widget may fall off it, a filled row never.
bool pixelPen(const TPen& p) { return p.Style == TPenStyle::psSolid && p.Width <= 1; }

void pixelRow(QPainter& p, int x1, int y1, int x2, int y2, const QColor& c) {
    // The pixels from (x1, y1) to (x2, y2), both included; one of the axes is fixed.
    p.fillRect(QRect(QPoint(std::min(x1, x2), std::min(y1, y2)), QPoint(std::max(x1, x2), std::max(y1, y2))), c);
}

void pixelFrame(QPainter& p, const QRect& r, const QColor& c) {
    if (r.width() <= 0 || r.height() <= 0) return;
    // QRect's right() and bottom() are the last pixels inside, so the frame lies wholly within r;
    // a rectangle 1 pixel wide gets the same column twice.
    pixelRow(p, r.left(), r.top(), r.right(), r.top(), c);
    pixelRow(p, r.left(), r.bottom(), r.right(), r.bottom(), c);
    pixelRow(p, r.left(), r.top(), r.left(), r.bottom(), c);
    pixelRow(p, r.right(), r.top(), r.right(), r.bottom(), c);
}

} // namespace

int TCanvas::TextWidth(const std::string& s) const {
    return QFontMetrics(qt::toQFont(Font)).horizontalAdvance(qt::q(s));
}

// The height of one line of the font; the text, and line breaks in it, play no part.
int TCanvas::TextHeight(const std::string&) const { return QFontMetrics(qt::toQFont(Font)).height(); }

// ---- TPainterCanvas

const QFont& TPainterCanvas::qfont() {
    // Rebuilds the QFont only when Font differs from the copy it was made from. ascent_ is renewed
    // with it, so a method must call qfont() before it uses ascent_. The reference serves until a
    // later call finds Font changed.
    if (!qfont_ || !(cachedFont_ == Font)) {
        cachedFont_ = Font;
        qfont_ = std::make_unique<QFont>(qt::toQFont(Font));
        ascent_ = QFontMetrics(*qfont_).ascent();
    }
    return *qfont_;
}

void TPainterCanvas::paint(const std::function<void(QPainter&)>& fn, bool pen, bool brush) {
    // Without a painter the shape is dropped silently; the callers still do their own work after
    // this, such as moving PenPos or returning a text height.
    if (!p_) return;
    // save and restore enclose fn, so a composition mode, font or render hint set inside a shape
    // does not reach the next one.
    p_->save();
    p_->setRenderHint(QPainter::Antialiasing, false);
    p_->setPen(pen ? qPen(Pen) : QPen(Qt::NoPen));
    p_->setBrush(brush ? qBrush(Brush) : QBrush(Qt::NoBrush));
    fn(*p_);
    p_->restore();
}

void TPainterCanvas::LineTo(int x, int y) {
    int x0 = PenPos.X, y0 = PenPos.Y;
    paint(
        [&](QPainter& p) {
            if (x0 == x && y0 == y) return;
            // From (0, 0) to (5, 0) the pixels 0 to 4 are drawn and PenPos becomes (5, 0), so a
            // following line begins on the pixel this one left out.
            QPoint last = beforeEnd(x0, y0, x, y);
            if (pixelPen(Pen) && (x0 == x || y0 == y)) {
                pixelRow(p, x0, y0, last.x(), last.y(), qt::toQColor(Pen.Color));
                return;
            }
            // Qt leaves out the pixel at the right or lower end whichever way a line
            // runs; the line here leaves out its end point, so it is drawn to the pixel
            // before that with both ends included.
            QPen pen = p.pen();
            // qPen gives flat caps; the square cap is what makes Qt cover the last pixel too.
            pen.setCapStyle(Qt::SquareCap);
            p.setPen(pen);
            if (last == QPoint(x0, y0)) p.drawPoint(last);
            else p.drawLine(QPoint(x0, y0), last);
        },
        true, false);
    PenPos = {x, y};
}

void TPainterCanvas::Rectangle(const TRect& r) {
    if (r.Width() <= 0 || r.Height() <= 0) return;
    paint(
        [&](QPainter& p) {
            // The fill takes the whole of r, and the border is drawn over its outer pixels
            // afterwards; the other order would paint the border over.
            if (Brush.Style != TBrushStyle::bsClear) p.fillRect(inner(r), qBrush(Brush));
            if (pixelPen(Pen)) {
                pixelFrame(p, inner(r), qt::toQColor(Pen.Color));
            } else if (Pen.Style != TPenStyle::psClear) {
                p.setBrush(Qt::NoBrush);
                // Qt's outline reaches one pixel past the width and height it is given, hence the
                // - 1 on both.
                p.drawRect(QRect(r.Left, r.Top, r.Width() - 1, r.Height() - 1));
            }
        },
        true, false);
}

void TPainterCanvas::RoundRect(const TRect& r, int cw, int ch) {
    paint([&](QPainter& p) {
        p.setRenderHint(QPainter::Antialiasing, true);
        // With antialiasing on, the half pixel puts the outline on pixel centres, so straight
        // sides stay sharp. cw and ch are the full width and height of the corner ellipse, Qt
        // wants its radii: 10 becomes 5.
        p.drawRoundedRect(QRectF(r.Left + 0.5, r.Top + 0.5, r.Width() - 1, r.Height() - 1), cw / 2.0, ch / 2.0);
    }, true, true);
}

void TPainterCanvas::Ellipse(const TRect& r) {
    paint([&](QPainter& p) { p.drawEllipse(QRect(r.Left, r.Top, r.Width() - 1, r.Height() - 1)); }, true, true);
}

void TPainterCanvas::Polygon(const std::vector<TPoint>& pts) {
    QPolygon poly;
    for (const TPoint& pt : pts) poly << QPoint(pt.X, pt.Y);
    // Qt joins the last point to the first. The winding rule also fills areas where the outline
    // crosses itself in the same direction, which the odd-even rule would leave open.
    paint([&](QPainter& p) { p.drawPolygon(poly, Qt::WindingFill); }, true, true);
}

void TPainterCanvas::Polyline(const std::vector<TPoint>& pts) {
    QPolygon poly;
    for (const TPoint& pt : pts) poly << QPoint(pt.X, pt.Y);
    paint([&](QPainter& p) { p.drawPolyline(poly); }, true, false);
}

void TPainterCanvas::FillRect(const TRect& r) {
    // Neither pen nor border takes part, so r is covered to its exact size; a bsClear brush paints
    // nothing.
    paint([&](QPainter& p) { p.fillRect(inner(r), qBrush(Brush)); }, false, false);
}

void TPainterCanvas::FrameRect(const TRect& r) {
    if (r.Width() <= 0 || r.Height() <= 0) return;
    // The frame takes its colour from Brush, not from Pen, and is one pixel wide whatever the
    // pen's width.
    paint([&](QPainter& p) { pixelFrame(p, inner(r), qt::toQColor(Brush.Color)); }, false, false);
}

void TPainterCanvas::AlphaFillRect(const TRect& r, TColor color, int alpha) {
    paint([&](QPainter& p) {
        QColor c = qt::toQColor(color);
        c.setAlpha(std::clamp(alpha, 0, 255));
        p.fillRect(inner(r), c);
    }, false, false);
}

void TPainterCanvas::DrawFocusRect(const TRect& r) {
    paint([&](QPainter& p) {
        QPen pen(Qt::black, 0, Qt::DotLine);
        p.setPen(pen);
        p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        p.drawRect(QRect(r.Left, r.Top, r.Width() - 1, r.Height() - 1));
    }, false, false);
}

void TPainterCanvas::TextOut(int x, int y, const std::string& s) {
    // Must come before paint: it also brings ascent_ up to date, which turns the top edge y into
    // the baseline drawText expects.
    const QFont& f = qfont();
    paint([&](QPainter& p) {
        QFontMetrics fm(f);
        QString t = qt::q(s);
        QRect box(x, y, fm.horizontalAdvance(t), fm.height());
        // Only a solid brush paints a background, just as large as the text; with bsClear the text
        // goes straight onto what is there.
        if (Brush.Style == TBrushStyle::bsSolid) p.fillRect(box, qBrush(Brush));
        p.setFont(f);
        p.setPen(qt::toQColor(Font.Color));
        p.drawText(QPoint(x, y + ascent_), t);
    }, false, false);
    PenPos = {x + TextWidth(s), y};
}

void TPainterCanvas::TextRect(const TRect& r, int x, int y, const std::string& s) {
    if (!p_) return;
    const QFont& f = qfont();
    // Fills all of r, not only the area behind the text, and does so before the test for an empty
    // text, so an empty cell still gets its background.
    if (Brush.Style == TBrushStyle::bsSolid) p_->fillRect(inner(r), qBrush(Brush));
    if (s.empty()) return;
    p_->save();
    // Intersecting keeps a clip already set on the painter in force; replacing it would let text
    // run outside the area being painted.
    p_->setClipRect(inner(r), Qt::IntersectClip);
    p_->setFont(f);
    p_->setPen(qt::toQColor(Font.Color));
    p_->drawText(QPoint(x, y + ascent_), qt::q(s));
    p_->restore();
}

int TPainterCanvas::DrawText(const TRect& r, const std::string& s, unsigned flags) {
    const QFont& f = qfont();
    // Measured outside paint, so the height comes back even when there is no painter.
    QRect bound = QFontMetrics(f).boundingRect(inner(r), qtFlags(flags), qt::q(s));
    paint([&](QPainter& p) {
        p.setFont(f);
        p.setPen(qt::toQColor(Font.Color));
        p.drawText(inner(r), qtFlags(flags), qt::q(s));
    }, false, false);
    return bound.height();
}

void TPainterCanvas::Draw(int x, int y, const TBitmap& b) {
    // DrawImage applies the bitmap's transparent colour, here and in StretchDraw; CopyRect takes
    // Image and copies the pixels with no colour left out.
    paint([&](QPainter& p) { p.drawImage(QPoint(x, y), b.DrawImage()); }, false, false);
}

void TPainterCanvas::StretchDraw(const TRect& r, const TBitmap& b) {
    paint([&](QPainter& p) {
        p.setRenderHint(QPainter::SmoothPixmapTransform, true);
        p.drawImage(inner(r), b.DrawImage());
    }, false, false);
}

void TPainterCanvas::CopyRect(const TRect& dest, const TBitmap& source, const TRect& src) {
    paint([&](QPainter& p) { p.drawImage(inner(dest), source.Image(), inner(src)); }, false, false);
}

// ---- TRecordingCanvas

TRecordingCanvas::Call& TRecordingCanvas::add(const std::string& op, const TRect& r) {
    Call c;
    c.Op = op;
    c.Rect = r;
    c.Pen = Pen;
    c.Brush = Brush;
    c.Font = Font;
    Calls.push_back(std::move(c));
    return Calls.back();
}

std::vector<TRecordingCanvas::Call> TRecordingCanvas::Of(const std::string& op) const {
    std::vector<Call> out;
    for (const Call& c : Calls)
        if (c.Op == op) out.push_back(c);
    return out;
}

void TRecordingCanvas::LineTo(int x, int y) {
    QPoint e = beforeEnd(PenPos.X, PenPos.Y, x, y);
    // Rect covers the pixels really drawn, its right and bottom left out: (0, 0) to (5, 0) gives
    // {0, 0, 5, 1}. Points keeps the ends as asked for, so it must be filled before PenPos moves.
    Call& c = add("LineTo", {std::min(PenPos.X, e.x()), std::min(PenPos.Y, e.y()), std::max(PenPos.X, e.x()) + 1,
                             std::max(PenPos.Y, e.y()) + 1});
    c.Points = {PenPos, {x, y}};
    PenPos = {x, y};
}
void TRecordingCanvas::Rectangle(const TRect& r) { add("Rectangle", r); }
// The corner size travels as a single point, cw as X and ch as Y.
void TRecordingCanvas::RoundRect(const TRect& r, int cw, int ch) { add("RoundRect", r).Points = {{cw, ch}}; }
void TRecordingCanvas::Ellipse(const TRect& r) { add("Ellipse", r); }
void TRecordingCanvas::Polygon(const std::vector<TPoint>& pts) { add("Polygon", {}).Points = pts; }
void TRecordingCanvas::Polyline(const std::vector<TPoint>& pts) { add("Polyline", {}).Points = pts; }
void TRecordingCanvas::FillRect(const TRect& r) { add("FillRect", r); }
void TRecordingCanvas::FrameRect(const TRect& r) { add("FrameRect", r); }
void TRecordingCanvas::AlphaFillRect(const TRect& r, TColor color, int alpha) {
    Call& c = add("AlphaFillRect", r);
    // Changes the recorded brush only; the canvas keeps its own. Alpha is recorded as passed,
    // without the clamp of the painting canvas.
    c.Brush.Color = color;
    c.Alpha = alpha;
}
void TRecordingCanvas::DrawFocusRect(const TRect& r) { add("DrawFocusRect", r); }
void TRecordingCanvas::TextOut(int x, int y, const std::string& s) {
    add("TextOut", {x, y, x + TextWidth(s), y + TextHeight(s)}).Text = s;
    PenPos = {x + TextWidth(s), y};
}
void TRecordingCanvas::TextRect(const TRect& r, int x, int y, const std::string& s) {
    Call& c = add("TextRect", r);
    c.Text = s;
    c.Points = {{x, y}};
}
int TRecordingCanvas::DrawText(const TRect& r, const std::string& s, unsigned flags) {
    Call& c = add("DrawText", r);
    c.Text = s;
    c.Flags = flags;
    // The same measure as TPainterCanvas returns, so code that lays out by this height takes the
    // same path on both canvases.
    return QFontMetrics(qt::toQFont(Font)).boundingRect(inner(r), qtFlags(flags), qt::q(s)).height();
}
void TRecordingCanvas::Draw(int x, int y, const TBitmap& b) { add("Draw", Bounds(x, y, b.Width(), b.Height())); }
void TRecordingCanvas::StretchDraw(const TRect& r, const TBitmap&) { add("StretchDraw", r); }
void TRecordingCanvas::CopyRect(const TRect& dest, const TBitmap&, const TRect& src) {
    // The source rectangle is kept as its two corners, since Rect holds the destination.
    add("CopyRect", dest).Points = {{src.Left, src.Top}, {src.Right, src.Bottom}};
}

// ---- TBitmap

TBitmap::TBitmap(int w, int h) { SetSize(w, h); }

// The painter works on image_, so it has to end before the members are destroyed.
TBitmap::~TBitmap() { endPaint(); }

TBitmap& TBitmap::operator=(const TBitmap& o) {
    if (this == &o) return *this;
    endPaint();
    // Ends drawing on the source as well, so that its image is complete and no painter is active
    // on it when it is taken over. Canvas settings such as pen and font are not copied.
    o.endPaint();
    image_ = o.image_;
    palette_ = o.palette_;
    Transparent = o.Transparent;
    TransparentColor = o.TransparentColor;
    return *this;
}

void TBitmap::endPaint() const {
    if (painter_) {
        painter_->end();
        delete painter_;
        painter_ = nullptr;
        // The canvas object stays, with its pen, brush and font, but without a painter. Drawing
        // through a reference kept from before then has no effect until Canvas() is called again.
        if (canvas_) canvas_->SetPainter(nullptr);
    }
}

void TBitmap::SetSize(int w, int h) {
    endPaint();
    // Negative sizes count as 0, which gives a null image. Old content stays at the top left, cut
    // off where the new size is smaller; new area is white.
    QImage img(std::max(w, 0), std::max(h, 0), QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::white);
    if (!image_.isNull()) {
        QPainter p(&img);
        p.drawImage(0, 0, image_);
    }
    image_ = img;
}

TCanvas& TBitmap::Canvas() {
    if (!canvas_) canvas_ = std::make_unique<TPainterCanvas>();
    // The painter stays open for later calls. A null image gets none, so drawing on an empty
    // bitmap does nothing.
    if (!painter_ && !image_.isNull()) {
        painter_ = new QPainter(&image_);
        canvas_->SetPainter(painter_);
    }
    return *canvas_;
}

const QImage& TBitmap::Image() const {
    endPaint();
    return image_;
}

void TBitmap::SetImage(const QImage& img) {
    endPaint();
    // Must be read from img before the conversion, after which the image no longer shows that it
    // had a palette.
    palette_ = img.format() == QImage::Format_Indexed8 || img.format() == QImage::Format_Mono;
    image_ = img.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

TColor TBitmap::Pixel(int x, int y) const {
    const QImage& img = Image();
    if (x < 0 || y < 0 || x >= img.width() || y >= img.height()) return clNone;
    QRgb c = img.pixel(x, y);
    // Red sits in the lowest byte, the reverse of QRgb: red 0x11, green 0x22, blue 0x33 gives
    // 0x332211.
    return static_cast<TColor>(qRed(c)) | static_cast<TColor>(qGreen(c)) << 8 | static_cast<TColor>(qBlue(c)) << 16;
}

QImage TBitmap::DrawImage() const {
    const QImage& img = Image();
    if (!Transparent || img.isNull()) return img;
    // Without a colour of its own the bitmap takes its bottom left pixel as the transparent one.
    TColor key = TransparentColor == clNone ? Pixel(0, img.height() - 1) : ColorToRGB(TransparentColor);
    QImage out = img.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            TColor c = static_cast<TColor>(qRed(line[x])) | static_cast<TColor>(qGreen(line[x])) << 8 |
                       static_cast<TColor>(qBlue(line[x])) << 16;
            // Only an exact match of all three channels becomes transparent; a slightly different
            // shade stays visible.
            if (c == key) line[x] = 0;
        }
    }
    return out;
}

bool TBitmap::LoadFromResourceName(const std::string& name) {
    QImage img = FindPicture(name);
    // Set even when nothing was found: a failed load leaves the bitmap empty, not with its former
    // picture. LoadFromFile does the same.
    SetImage(img);
    return !img.isNull();
}

bool TBitmap::LoadFromFile(const std::string& path) {
    QImage img;
    if (!img.load(QString::fromStdString(zv::paths::toFs(path).string()))) {
        SetImage(QImage());
        return false;
    }
    SetImage(img);
    return true;
}

// Names are stored in lower case, so lookup ignores case; registering a name again replaces its
// picture.
void RegisterPicture(const std::string& name, const QImage& image) { registry().insert(qt::q(name).toLower(), image); }

QImage FindPicture(const std::string& name) {
    QString key = qt::q(name).toLower();
    auto it = registry().constFind(key);
    if (it != registry().constEnd()) return *it;
    // Reached only when no picture is registered, so a registered one hides the resource of that
    // name: "Save" looks for ":/pictures/save.png". Misses are not remembered, so the hook is
    // called for each failed lookup.
    QImage img(QStringLiteral(":/pictures/") + key + QStringLiteral(".png"));
    if (img.isNull() && missingHook()) missingHook()("Bild fehlt: " + name);
    return img;
}

void SetPictureMissingHook(std::function<void(const std::string&)> hook) { missingHook() = std::move(hook); }

// ---- TImageList

int TImageList::Add(const TBitmap& b) {
    int first = Count();
    QImage img = b.DrawImage();
    if (img.isNull() || Width <= 0 || Height <= 0) return -1;
    // Cuts a strip into tiles from left to right and drops a remainder: with Width 16 an image 50
    // wide gives tiles at 0, 16 and 32. The answer is the index of the first.
    for (int x = 0; x + Width <= img.width(); x += Width) images_.push_back(img.copy(x, 0, Width, Height));
    return first;
}

int TImageList::AddMasked(const TBitmap& b, TColor maskColor) {
    // Works on a copy, so b keeps its own transparency settings; Add then turns the mask colour
    // into alpha through DrawImage.
    TBitmap m = b;
    m.Transparent = true;
    m.TransparentColor = maskColor;
    return Add(m);
}

bool TImageList::GetBitmap(int i, TBitmap& out) const {
    // An index out of range leaves out untouched.
    if (i < 0 || i >= Count()) return false;
    out.SetImage(images_[static_cast<size_t>(i)]);
    return true;
}

void TImageList::Draw(TCanvas& c, int x, int y, int i, bool enabled) const {
    if (i < 0 || i >= Count()) return;
    TBitmap b;
    const QImage& img = images_[static_cast<size_t>(i)];
    // The grey version is made anew for each disabled draw; the stored tile is not changed.
    b.SetImage(enabled ? img : grey(img));
    c.Draw(x, y, b);
}

} // namespace zv::vcl
