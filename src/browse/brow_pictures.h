// The browse list's own pictures, drawn here and registered under their picture names:
// the six 10 x 10 arrows of the navigation tool bar ("BTNENDH", "BTNSEITEH", "BTNEINSH",
// "BTNEINSR", "BTNSEITER", "BTNENDR"), the close crosses "BTNCLOSE" (14 x 14) and
// "BTNCLOSE2" (60 x 15), the pencil "BTNEDIT" (four 16 x 16 states side by side) and the
// magnifier "SCHNELLSUCHE" (16 x 16), and for the new look the sort picture
// "SORTIERUNGVO4" (16 x 16) and the magnifier "SCHNELLSUCHEVO42" (20 x 20). White is the
// transparent colour of all of them.
#pragma once

#include "platform/vcl/canvas.h"
#include "platform/vcl/drawn_controls.h"

// Registers the pictures (once; later calls do nothing).
void RegistriereBrowBilder();

// A speed button that shows a picture (Glyph) centred over its face; with NumGlyphs
// above 1 the picture holds that many states side by side and the first one shows.
class TBildSpeedButton : public zv::vcl::TSpeedButton {
public:
    explicit TBildSpeedButton(zv::vcl::TComponent* owner) : TSpeedButton(owner) {}
    zv::vcl::TBitmap Glyph;
    int NumGlyphs = 1;
    void Paint() override;
};
