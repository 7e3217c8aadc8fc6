// Conversions between the layer's values and Qt's; used only inside src/platform/vcl.
#pragma once

#include "platform/cp1252.h"
#include "platform/vcl/graphics.h"

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QPixmap>
#include <QString>

namespace zv::vcl::qt {

QColor toQColor(TColor c);
QFont toQFont(const TFont& f);
// The layer font of a Qt font; the colour is taken from `color`.
TFont fromQFont(const QFont& f, TColor color);
QIcon standardIcon(TStandardIcon icon);
// The icon drawn centred on a transparent picture of exactly w x h pixels.
QPixmap standardPicture(TStandardIcon icon, int w, int h);

inline QString q(const std::string& s) { return zv::cp1252::toQString(s); }
inline std::string s(const QString& q) { return zv::cp1252::fromQString(q); }

} // namespace zv::vcl::qt
