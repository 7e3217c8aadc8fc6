// TzvHole, an edit with a small fetch button inside its right end: the button, or
// Alt+Down in the edit, asks the window to fetch a value through the edit's
// double-click event (sender: the button, or the edit for the key).
#pragma once

#include "kit/edit.h"

class TzvHole : public TzvEdit {
public:
    explicit TzvHole(zv::vcl::TComponent* owner);
    TzvBitBtn* btn = nullptr;
    // The fetch button follows the edit's enabled state.
    void SetzeEnabled(bool on);
    bool KeyDown(std::uint16_t& key, zv::vcl::TShiftState shift) override;

protected:
    void Resize() override;

private:
    void Holen(zv::vcl::TComponent* sender);
};
