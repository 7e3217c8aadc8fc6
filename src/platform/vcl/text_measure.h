// Measuring a text as the canvas's DrawText lays it out: the box the text needs within a
// given width (wrapped with DT_WORDBREAK, one box per line otherwise).
#pragma once

#include "platform/vcl/canvas.h"

namespace zv::vcl {

// The text's box from (0, 0): width and height in pixels.
TRect MeasureText(const TFont& font, const std::string& s, int width, unsigned flags);

} // namespace zv::vcl
