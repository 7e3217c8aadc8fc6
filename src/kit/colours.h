// The colour rules of the window kit (ToGrafik): a colour made lighter or darker by a
// percentage, and the conversion between stored colours and the colours the windows
// paint with (the same values in this program).
#pragma once

#include "platform/vcl/graphics.h"

class ToGrafik {
public:
    // Lighter (Prozent >= 0) or darker (Prozent < 0): each channel moves toward white
    // or black by Trunc(|Prozent| / 100 * 255) / 255 of its distance, rounded to the
    // nearest value (halves to even) and kept within 0..255. A system colour is
    // resolved first; the result is a plain RGB value.
    static zv::vcl::TColor GetColorProzent_gc(zv::vcl::TColor col, float Prozent);
    static zv::vcl::TColor Color2AlphaColor(zv::vcl::TColor c) { return c; }
    static zv::vcl::TColor AlphaColor2Color(zv::vcl::TColor c) { return c; }
};
