// What loading and saving the settings need of the window side, over the real services:
// the font-scaling switch of ToWinskal, the window-update lock switch of the screen
// service and the colour rule of ToGrafik. The program installs one at start
// (SetupDiensteInstallieren).
#pragma once

#include "store/setupservices.h"

class SetupFensterAdapter : public SetupFensterDienste {
public:
    std::uint8_t GlobFontScaleVonWindows() const override;
    void setGlobFontScaleVonWindows(std::uint8_t wert) override;
    void setnLockWindow(bool aus) override;
    TColor GetColorProzent_gc(TColor c, float prozent) const override;
};
