// A desktop style that is active but gives no element colours of its own: its style
// colour is the given one, its font colour white.
#pragma once

#include "kit/style_provider.h"

#include <string>

namespace kittest {

class EinfacherStil : public TStyleProvider {
public:
    explicit EinfacherStil(zv::vcl::TColor farbe = 0x202020) : farbe_(farbe) {}
    std::string ActiveStyleName() const override { return "Carbon"; }
    bool GetElementColor(TThemedDetail, TElementColor, zv::vcl::TColor&) const override { return false; }
    zv::vcl::TColor GetStyleColor(TStyleColor) const override { return farbe_; }
    zv::vcl::TColor GetStyleFontColor(TStyleFont) const override { return 0xFFFFFF; }
    zv::vcl::TColor GetSystemColor(zv::vcl::TColor c) const override { return c; }

private:
    zv::vcl::TColor farbe_;
};

} // namespace kittest
