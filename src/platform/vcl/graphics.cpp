/*
 * Translates the window layer's colours, fonts and standard icons to and from Qt's. System colours
 * are looked up in the palette in toQColor alone; ColorToRGB calls it and packs the answer back,
 * so the two agree. No colour or icon is cached, so a changed palette or style shows at the next
 * call.
 */
#include "platform/vcl/graphics.h"

#include "platform/vcl/qt_bridge.h"

#include <QApplication>
#include <QPainter>
#include <QPalette>
#include <QStyle>

namespace zv::vcl {

TColor ColorToRGB(TColor c) {
    // A top byte of FF marks a system colour. Anything else is cut to its low three bytes, so
    // clNone (0x1FFFFFFF) comes out as 0xFFFFFF, the same as clWhite.
    if ((c & 0xFF000000u) != 0xFF000000u) return c & 0xFFFFFFu;
    const QColor q = qt::toQColor(c);
    return static_cast<TColor>(q.red()) | static_cast<TColor>(q.green()) << 8 | static_cast<TColor>(q.blue()) << 16;
}

// Adding 48, half the divisor, rounds a positive height to the nearest point: 13 px is 9.75 pt,
// and (936 + 48) / 96 gives 10. SetSize rounds the same way and turns 10 pt back into 13 px.
int TFont::Size() const { return (Height * 72 + 48) / 96; }
void TFont::SetSize(int points) { Height = (points * 96 + 36) / 72; }

void InstallFontSubstitutes() {
    static bool done = false;
    if (done) return;
    done = true;
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Courier New"), QStringLiteral("Liberation Mono"));
    QFont::insertSubstitution(QStringLiteral("Segoe UI"), QStringLiteral("DejaVu Sans"));
    QFont::insertSubstitution(QStringLiteral("Segoe UI Semibold"), QStringLiteral("DejaVu Sans"));
}

namespace qt {

QColor toQColor(TColor c) {
    if ((c & 0xFF000000u) == 0xFF000000u) {
        QPalette p = QApplication::palette();
        switch (c) {
        case clWindowText: return p.color(QPalette::WindowText);
        // The names cross over: clWindow is the background of entry fields and lists, Qt's Base,
        // while Qt's Window is the general background and serves clBtnFace.
        case clWindow: return p.color(QPalette::Base);
        case clBtnFace: return p.color(QPalette::Window);
        case clBtnShadow: return p.color(QPalette::Dark);
        case clBtnText: return p.color(QPalette::ButtonText);
        case clBtnHighlight: return p.color(QPalette::Light);
        case clHighlight: return p.color(QPalette::Highlight);
        case clHighlightText: return p.color(QPalette::HighlightedText);
        default: return p.color(QPalette::Window);
        }
    }
    return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF), static_cast<int>((c >> 16) & 0xFF));
}

QFont toQFont(const TFont& f) {
    QFont q;
    q.setFamily(qt::q(f.Name));
    // QFont wants a pixel size above zero, so any other height keeps Qt's default size. The colour
    // is dropped, since a QFont has none; fromQFont takes it as an argument.
    if (f.Height > 0) q.setPixelSize(f.Height);
    q.setBold(f.Style.bold);
    q.setItalic(f.Style.italic);
    q.setUnderline(f.Style.underline);
    q.setStrikeOut(f.Style.strikeOut);
    return q;
}

TFont fromQFont(const QFont& q, TColor color) {
    TFont f;
    f.Name = qt::s(q.family());
    // pixelSize is -1 for a font sized in points, which is then converted at 96 dpi: 10 pt gives
    // 13.33 + 0.5, cut to 13.
    f.Height = q.pixelSize() > 0 ? q.pixelSize() : static_cast<int>(q.pointSizeF() * 96.0 / 72.0 + 0.5);
    f.Style.bold = q.bold();
    f.Style.italic = q.italic();
    f.Style.underline = q.underline();
    f.Style.strikeOut = q.strikeOut();
    f.Color = color;
    return f;
}

QIcon standardIcon(TStandardIcon icon) {
    QStyle* st = QApplication::style();
    switch (icon) {
    case TStandardIcon::siNone: return {};
    case TStandardIcon::siQuestion: return st->standardIcon(QStyle::SP_MessageBoxQuestion);
    case TStandardIcon::siInformation: return st->standardIcon(QStyle::SP_MessageBoxInformation);
    case TStandardIcon::siWarning: return st->standardIcon(QStyle::SP_MessageBoxWarning);
    case TStandardIcon::siError: return st->standardIcon(QStyle::SP_MessageBoxCritical);
    case TStandardIcon::siYes: return st->standardIcon(QStyle::SP_DialogYesButton);
    case TStandardIcon::siNo: return st->standardIcon(QStyle::SP_DialogNoButton);
    case TStandardIcon::siOk: return st->standardIcon(QStyle::SP_DialogOkButton);
    case TStandardIcon::siCancel: return st->standardIcon(QStyle::SP_DialogCancelButton);
    case TStandardIcon::siClose: return st->standardIcon(QStyle::SP_DialogCloseButton);
    case TStandardIcon::siForward: return st->standardIcon(QStyle::SP_ArrowForward);
    case TStandardIcon::siBack: return st->standardIcon(QStyle::SP_ArrowBack);
    case TStandardIcon::siHelp: return st->standardIcon(QStyle::SP_DialogHelpButton);
    case TStandardIcon::siBusy: return st->standardIcon(QStyle::SP_BrowserReload);
    }
    return {};
}

QPixmap standardPicture(TStandardIcon icon, int w, int h) {
    QPixmap pm(std::max(w, 1), std::max(h, 1));
    pm.fill(Qt::transparent);
    QIcon ic = standardIcon(icon);
    if (!ic.isNull()) {
        // Icons smaller than the picture are enlarged to fill it.
        QPixmap src = ic.pixmap(QSize(w, h));
        QSizeF size = src.deviceIndependentSize();
        if (size.width() < w && size.height() < h) {
            // scaled counts device pixels, hence the factor. At ratio 1 a 16 by 16 icon for a 32
            // by 48 picture grows to 32 by 32 and is drawn at (0, 8).
            QSize target = QSize(w, h) * src.devicePixelRatio();
            src = src.scaled(target, Qt::KeepAspectRatio, Qt::SmoothTransformation);
            size = src.deviceIndependentSize();
        }
        QPainter p(&pm);
        p.drawPixmap(QPointF((w - size.width()) / 2, (h - size.height()) / 2), src);
    }
    return pm;
}

} // namespace qt
} // namespace zv::vcl
