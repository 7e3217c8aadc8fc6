// Gives a window the colours of the layout settings (SetzeLayoutFarben): the window
// background, the font colours and widths of its labels, the colours of its panels and
// of the browse lists on them, owner-drawn popup menus off in accessible mode, and a
// decorative side image in the accent colour.
//
// Browse lists and owner-drawn popup menus take part through the two small interfaces
// below, which they implement.
#pragma once

#include "kit/base_window.h"
#include "platform/vcl/ext_controls.h"

#include <cstdint>
#include <string>
#include <vector>

// A browse list on a panel: its caption and footer panels, its grids and their font.
class TLayoutBrowseListe {
public:
    virtual ~TLayoutBrowseListe() = default;
    virtual void SetzeListenFarben(zv::vcl::TColor panelFarbe, zv::vcl::TColor gridFarbe,
                                   zv::vcl::TColor gridSchriftFarbe) = 0;
};

// An owner-drawn popup menu owned by a window.
class TLayoutPopupMenue {
public:
    virtual ~TLayoutPopupMenue() = default;
    virtual void SetOwnerDraw(bool on) = 0;
};

// The caption step 1 gives the product label, and its closing part, whose width the
// label takes.
extern const char* const kProduktZeile;
extern const char* const kProduktZeileSchluss;

// Entry i of a 256-entry blend table from colour a to colour b (plain RGB values
// 0x00BBGGRR): entry 0 is a, entry i is a + (b - a) * (i - 1) / 255 per channel,
// rounded to the nearest integer with halves to even.
zv::vcl::TColor Farbverlauf(zv::vcl::TColor a, zv::vcl::TColor b, int i);

// The 170 x 14 side picture in 0x00RRGGBB values, row by row.
std::vector<std::uint32_t> Seitenbild(zv::vcl::TColor hintergrund, zv::vcl::TColor akzent);

void SetzeLayoutFarben(TzvForm* form, zv::vcl::TImage* image, zv::vcl::TLabel* label, zv::vcl::TControl* control);
