/*
 * Keeps the button's layout and glyph in its own fields and passes them on to the QPushButton when
 * there is one.
 */
#include "platform/vcl/buttons.h"

#include "platform/vcl/qt_bridge.h"

#include <QPushButton>

namespace zv::vcl {

TBitBtn::TBitBtn(TComponent* owner) : TButton(owner) {}

void TBitBtn::SetLayout(TButtonLayout l) {
    layout_ = l;
    auto* b = static_cast<QPushButton*>(Widget());
    // Right-to-left direction makes Qt put the icon to the right of the caption.
    if (b) b->setLayoutDirection(l == TButtonLayout::blGlyphRight ? Qt::RightToLeft : Qt::LeftToRight);
}

void TBitBtn::SetGlyph(TStandardIcon icon) {
    glyph_ = icon;
    ApplyGlyph();
}

void TBitBtn::ApplyGlyph() {
    if (auto* b = static_cast<QPushButton*>(Widget())) {
        b->setIcon(qt::standardIcon(glyph_));
        b->setIconSize(QSize(16, 16));
    }
}

} // namespace zv::vcl
