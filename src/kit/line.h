// TQelLinie, a one-pixel leader line that places itself under or between two controls,
// and TQelBtn, a flat speed button drawn as a filled rectangle with curved corners.
#pragma once

#include "platform/vcl/drawn_controls.h"

class TQelLinie : public zv::vcl::TShape {
public:
    explicit TQelLinie(zv::vcl::TComponent* owner);
    zv::vcl::TControl* OwnerLeft() const { return ownerLeft_; }
    zv::vcl::TControl* OwnerRight() const { return ownerRight_; }
    void SetOwnerLeft(zv::vcl::TControl* c);
    void SetOwnerRight(zv::vcl::TControl* c);
    // Colour and place from the two ends; height 1.
    void Update();

private:
    zv::vcl::TControl* ownerLeft_ = nullptr;
    zv::vcl::TControl* ownerRight_ = nullptr;
};

class TQelBtn : public zv::vcl::TSpeedButton {
public:
    explicit TQelBtn(zv::vcl::TComponent* owner);
    zv::vcl::TColor qelcolor = 0x00AADFFF;
    void Paint() override;
};
