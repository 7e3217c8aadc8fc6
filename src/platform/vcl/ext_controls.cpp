/*
 * Draws panels and bevels with filled pixel rows and shows pictures through a label. Panel and
 * bevel setters store a value and request a repaint; their Paint methods then work from those
 * fields and the current size, passing a shrinking rectangle from one frame to the next. A panel's
 * setters also realign its children, because bevels and border decide how much room is left. The
 * image keeps its unscaled picture in picture_, and ApplyPicture derives the label's pixmap from
 * it whenever the picture, or the size of a stretched one, changes.
 */
#include "platform/vcl/ext_controls.h"

#include "platform/vcl/canvas.h"

#include "platform/vcl/qt_bridge.h"
#include "platform/vcl/widgets_p.h"

#include <QFontMetrics>
#include <QImage>
#include <QLabel>

namespace zv::vcl {
namespace {

// Lines are filled pixel rows: at a fractional device pixel ratio a hairline on the
// widget's edge may fall off it, a filled row never does.
void row(QPainter& p, int x1, int y1, int x2, int y2, const QColor& c) {
    // A QRect built from two points includes both, so equal y values give a row one pixel high.
    // Sorting the corners lets the ends come in either order.
    p.fillRect(QRect(QPoint(std::min(x1, x2), std::min(y1, y2)), QPoint(std::max(x1, x2), std::max(y1, y2))), c);
}

// Each pass draws a ring one pixel wide and shrinks r by it, so the caller gets back the area
// inside the frame: 100 x 40 with width 2 leaves 96 x 36. The bottom and right edges are drawn
// last and own the corners they share with the top and left.
void frame3D(QPainter& p, QRect& r, const QColor& topLeft, const QColor& bottomRight, int width) {
    for (int i = 0; i < width; ++i) {
        row(p, r.left(), r.top(), r.right(), r.top(), topLeft);
        row(p, r.left(), r.top(), r.left(), r.bottom(), topLeft);
        row(p, r.right(), r.top(), r.right(), r.bottom(), bottomRight);
        row(p, r.left(), r.bottom(), r.right(), r.bottom(), bottomRight);
        r.adjust(1, 1, -1, -1);
    }
}

} // namespace

// ---- TPanel

TPanel::TPanel(TComponent* owner) : TWinControl(owner, new qt::PaintedWidget<TPanel>(this)) {
    Widget()->setFocusPolicy(Qt::NoFocus);
    SetColor(clBtnFace);
    SetBounds(0, 0, 185, 41);
}

// Realign is needed because the setters that call this can change AlignInset, and with it the
// place left for aligned children.
void TPanel::Invalidate() {
    if (Widget()) Widget()->update();
    Realign();
}

void TPanel::SetBevelOuter(TBevelCut b) {
    bevelOuter_ = b;
    Invalidate();
}
void TPanel::SetBevelInner(TBevelCut b) {
    bevelInner_ = b;
    Invalidate();
}
// At least 1: whether a bevel shows at all is decided by its cut, not by its width.
void TPanel::SetBevelWidth(int w) {
    bevelWidth_ = std::max(w, 1);
    Invalidate();
}
void TPanel::SetBorderWidth(int w) {
    borderWidth_ = std::max(w, 0);
    Invalidate();
}
void TPanel::SetAlignment(TAlignment a) {
    alignment_ = a;
    Invalidate();
}

// The caption does not affect AlignInset, so a repaint is enough.
void TPanel::TextChanged() {
    if (Widget()) Widget()->update();
}

// The distance from the edge at which aligned children begin; keep it in step with the frames
// Paint draws. With border 3, bevel width 2 and only the outer bevel it is 5, with the inner one
// as well 7. A frame colour replaces both bevels and counts as one pixel.
int TPanel::AlignInset() const {
    if (FrameColor != clNone) return 1 + borderWidth_;
    int inset = borderWidth_;
    if (bevelOuter_ != TBevelCut::bvNone) inset += bevelWidth_;
    if (bevelInner_ != TBevelCut::bvNone) inset += bevelWidth_;
    return inset;
}

void TPanel::Paint(QPainter& p) {
    QRect r(0, 0, Width(), Height());
    QColor light = qt::toQColor(LightColor), shadow = qt::toQColor(ShadowColor);
    if (FrameColor != clNone) {
        QColor fc = qt::toQColor(FrameColor);
        // The same colour on all sides gives a flat frame.
        frame3D(p, r, fc, fc, 1);
    } else {
        if (bevelOuter_ != TBevelCut::bvNone) {
            bool raised = bevelOuter_ == TBevelCut::bvRaised;
            // Raised means lit at the top and left and shaded at the bottom and right; lowered
            // swaps the two.
            frame3D(p, r, raised ? light : shadow, raised ? shadow : light, bevelWidth_);
        }
        // The border is a gap between the bevels, so it must come off r after the outer one and
        // before the inner one.
        r.adjust(borderWidth_, borderWidth_, -borderWidth_, -borderWidth_);
        if (bevelInner_ != TBevelCut::bvNone) {
            bool raised = bevelInner_ == TBevelCut::bvRaised;
            frame3D(p, r, raised ? light : shadow, raised ? shadow : light, bevelWidth_);
        }
    }
    if (!text_.empty()) {
        p.setFont(Widget()->font());
        p.setPen(Widget()->palette().color(QPalette::WindowText));
        Qt::Alignment a = Qt::AlignVCenter | (alignment_ == TAlignment::taLeftJustify    ? Qt::AlignLeft
                                              : alignment_ == TAlignment::taRightJustify ? Qt::AlignRight
                                                                                         : Qt::AlignHCenter);
        // r is by now what the frames have left, so the caption is aligned within that and not
        // within the whole panel.
        p.drawText(r, static_cast<int>(a), qt::q(text_));
    }
}

// ---- TBevel

TBevel::TBevel(TComponent* owner) : TControl(owner, new qt::PaintedWidget<TBevel>(this)) {
    Widget()->setFocusPolicy(Qt::NoFocus);
    // Mouse events pass through to the widget beneath, so a bevel laid over other controls does
    // not block them.
    Widget()->setAttribute(Qt::WA_TransparentForMouseEvents);
    SetBounds(0, 0, 50, 50);
}

void TBevel::SetShape(TBevelShape s) {
    shape_ = s;
    if (Widget()) Widget()->update();
}

void TBevel::SetStyle(TBevelStyle s) {
    style_ = s;
    if (Widget()) Widget()->update();
}

void TBevel::Paint(QPainter& p) {
    QColor c1 = qt::toQColor(clBtnShadow), c2 = qt::toQColor(clBtnHighlight);
    // c1 is drawn at the upper or left side of a line pair. Dark before light looks engraved; the
    // swap makes it stand out.
    if (style_ == TBevelStyle::bsRaised) std::swap(c1, c2);
    int w = Width(), h = Height();
    auto line = [&](const QColor& c, int x1, int y1, int x2, int y2) { row(p, x1, y1, x2, y2, c); };
    switch (shape_) {
    case TBevelShape::bsBox: {
        QRect r(0, 0, w, h);
        frame3D(p, r, c1, c2, 1);
        break;
    }
    case TBevelShape::bsFrame: {
        // Two flat frames one pixel apart make a groove. For 50 x 50 the first covers pixels 0 to
        // 48 and the second 1 to 49, so together they just fill the control.
        QRect a(0, 0, w - 1, h - 1), b(1, 1, w - 1, h - 1);
        frame3D(p, a, c1, c1, 1);
        frame3D(p, b, c2, c2, 1);
        break;
    }
    case TBevelShape::bsTopLine:
        line(c1, 0, 0, w - 1, 0);
        line(c2, 0, 1, w - 1, 1);
        break;
    case TBevelShape::bsBottomLine:
        // The pair takes the last two pixel rows: 48 and 49 at a height of 50.
        line(c1, 0, h - 2, w - 1, h - 2);
        line(c2, 0, h - 1, w - 1, h - 1);
        break;
    case TBevelShape::bsLeftLine:
        line(c1, 0, 0, 0, h - 1);
        line(c2, 1, 0, 1, h - 1);
        break;
    case TBevelShape::bsRightLine:
        line(c1, w - 2, 0, w - 2, h - 1);
        line(c2, w - 1, 0, w - 1, h - 1);
        break;
    // Takes up room in the layout but paints nothing.
    case TBevelShape::bsSpacer: break;
    }
}

// ---- TImage

TImage::TImage(TComponent* owner) : TControl(owner, new QLabel) {
    auto* w = static_cast<QLabel*>(Widget());
    w->setFocusPolicy(Qt::NoFocus);
    w->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    SetBounds(0, 0, 105, 105);
}

void TImage::SetAutoSize(bool on) {
    autoSize_ = on;
    if (on && icon_ != TStandardIcon::siNone) SetBounds(Left(), Top(), picWidth_, picHeight_);
}

// siNone clears the label and sets the picture size to 0 x 0, which AutoSize then passes on to the
// control.
void TImage::SetStandardPicture(TStandardIcon icon, int w, int h) {
    icon_ = icon;
    picWidth_ = icon == TStandardIcon::siNone ? 0 : w;
    picHeight_ = icon == TStandardIcon::siNone ? 0 : h;
    if (auto* l = static_cast<QLabel*>(Widget())) {
        if (icon == TStandardIcon::siNone) l->clear();
        else l->setPixmap(qt::standardPicture(icon, w, h));
    }
    if (autoSize_) SetBounds(Left(), Top(), picWidth_, picHeight_);
}

void TImage::SetPixels(int w, int h, const std::vector<std::uint32_t>& rgb) {
    // A size the pixels do not fill gives no picture.
    if (w <= 0 || h <= 0 || rgb.size() < static_cast<size_t>(w) * static_cast<size_t>(h)) {
        SetPicture(QImage());
        return;
    }
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixel(x, y, 0xFF000000u | rgb[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)]);
    SetPicture(img);
}

} // namespace zv::vcl

namespace zv::vcl {

// The bounds are set before ApplyPicture because a stretched picture is scaled to the control's
// size. A null image leaves the bounds alone and only empties the label.
void TImage::SetPicture(const QImage& img) {
    picture_ = img;
    icon_ = TStandardIcon::siNone;
    picWidth_ = img.width();
    picHeight_ = img.height();
    if (autoSize_ && !img.isNull()) SetBounds(Left(), Top(), picWidth_, picHeight_);
    ApplyPicture();
}

// The picture is replaced whether or not the load succeeds; the result tells the caller which it
// was.
bool TImage::LoadPicture(const std::string& name) {
    TBitmap b;
    bool ok = b.LoadFromResourceName(name);
    SetPicture(b.Image());
    return ok;
}

void TImage::SizeChanged() {
    if (Stretch && !picture_.isNull()) ApplyPicture();
    TControl::SizeChanged();
}

// Stretch and Center are plain fields, so call this after changing them to make the change
// visible. Scaling starts from picture_ each time, so repeated resizing does not add up losses,
// and it fills the control without keeping the proportions.
void TImage::ApplyPicture() {
    auto* l = static_cast<QLabel*>(Widget());
    if (!l) return;
    if (picture_.isNull()) {
        l->clear();
        return;
    }
    QPixmap pm = QPixmap::fromImage(picture_);
    if (Stretch) pm = pm.scaled(Width(), Height(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    l->setAlignment(Center ? Qt::AlignCenter : (Qt::AlignLeft | Qt::AlignTop));
    l->setPixmap(pm);
}

} // namespace zv::vcl
