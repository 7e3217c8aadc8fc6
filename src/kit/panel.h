// TzvPanel, the panel of every window: its own background, an optional one-pixel border
// colour in place of the bevels, and its own bevel colours.
#pragma once

#include "platform/vcl/ext_controls.h"

class TzvPanel : public zv::vcl::TPanel {
public:
    explicit TzvPanel(zv::vcl::TComponent* owner) : TPanel(owner) {}

    zv::vcl::TColor BorderColor() const { return borderColor_; }
    // A colour other than the current one removes both bevels; 0 draws no border.
    void SetBorderColor(zv::vcl::TColor c);

private:
    zv::vcl::TColor borderColor_ = 0;
};
