#include "kit/colours.h"

#include <algorithm>
#include <cmath>

zv::vcl::TColor ToGrafik::GetColorProzent_gc(zv::vcl::TColor col, float Prozent) {
    const zv::vcl::TColor c = zv::vcl::ColorToRGB(col);
    const double ziel = Prozent >= 0 ? 255.0 : 0.0;
    // p * 255 / 100 rather than p / 100 * 255: whole percentages give exact steps.
    const double n = std::trunc(std::fabs(static_cast<double>(Prozent)) * 255.0 / 100.0);
    zv::vcl::TColor ergebnis = 0;
    for (int k = 0; k < 3; ++k) {
        const double kanal = static_cast<double>(c >> (8 * k) & 0xFFu);
        const double neu = kanal + std::nearbyint((ziel - kanal) / 255.0 * n);
        ergebnis |= static_cast<zv::vcl::TColor>(std::clamp(neu, 0.0, 255.0)) << (8 * k);
    }
    return ergebnis;
}
