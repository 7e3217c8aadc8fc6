/*
 * Measures a text with Qt's font metrics, turning the DT_ flags into Qt's own; an empty text gives
 * an empty box.
 */
#include "platform/vcl/text_measure.h"

#include "platform/vcl/qt_bridge.h"

#include <QFontMetrics>

namespace zv::vcl {

TRect MeasureText(const TFont& font, const std::string& s, int width, unsigned flags) {
    if (s.empty()) return {};
    int qf = Qt::AlignLeft | Qt::AlignTop;
    if (flags & DT_WORDBREAK) qf |= Qt::TextWordWrap;
    if (flags & DT_SINGLELINE) qf |= Qt::TextSingleLine;
    if (flags & DT_EXPANDTABS) qf |= Qt::TextExpandTabs;
    // A width below 1 counts as 1.
    const QRect r = QFontMetrics(qt::toQFont(font)).boundingRect(QRect(0, 0, std::max(width, 1), 100000), qf, qt::q(s));
    return {0, 0, r.width(), r.height()};
}

} // namespace zv::vcl
