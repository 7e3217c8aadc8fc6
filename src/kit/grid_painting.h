// Grid cell painting of the browse lists: header cells with a two-part gradient, rows in
// two alternating list colours, current, hovered and marked rows highlighted, thin lines
// and the text in a contrasting colour, in the Vo5 look or the classic one. The grid's
// owner may answer the two list questions the painter has (segment texts, the marking
// picture) through TGridListenZellen. The painting functions are ToLayout's
// (ZeichneGridHeaderRowVo5, ZeichneGridRowVo5, look.h).
#pragma once

#include "platform/vcl/canvas.h"

#include <string>

// What a browse list tells the painter about the grid it owns.
class TGridListenZellen {
public:
    virtual ~TGridListenZellen() = default;
    // Whether cells hold segment texts ("DL1ABC[10]...") and the header shows no texts
    // after the fixed columns (the short and the picture layouts).
    virtual bool SegmentZellen() const = 0;
    // Draws the marking picture of the row in rect (nothing by default).
    virtual void ZeichneMarkierung(zv::vcl::TCanvas& /*c*/, const zv::vcl::TRect& /*rect*/) {}
};

// The colour helpers the painter uses.
namespace gridfarben {
// White text on a background whose R+G+B is at most 382, else black.
zv::vcl::TColor Kontrast(zv::vcl::TColor hintergrund);
// A colour of the grid painting passed through the active style (no style is loaded by
// the program, so the colour stays as it is).
zv::vcl::TColor Stil(zv::vcl::TColor c, const char* teil);
// A vertical gradient over r from von (top row) to bis (bottom row), one row at a time.
void Verlauf(zv::vcl::TCanvas& c, const zv::vcl::TRect& r, zv::vcl::TColor von, zv::vcl::TColor bis);
} // namespace gridfarben
