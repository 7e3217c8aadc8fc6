// The push button with a picture beside (or above) its caption.
#pragma once

#include "platform/vcl/std_controls.h"

namespace zv::vcl {

enum class TButtonLayout { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };

class TBitBtn : public TButton {
public:
    explicit TBitBtn(TComponent* owner);

    TButtonLayout Layout() const { return layout_; }
    void SetLayout(TButtonLayout l);
    int Spacing = 4;
    int Margin = -1;

    TStandardIcon Glyph() const { return glyph_; }
    void SetGlyph(TStandardIcon icon);

private:
    void ApplyGlyph();
    TButtonLayout layout_ = TButtonLayout::blGlyphLeft;
    TStandardIcon glyph_ = TStandardIcon::siNone;
};

} // namespace zv::vcl
