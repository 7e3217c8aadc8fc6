#include "kit/setup_window_adapter.h"

#include "base/screenservice.h"
#include "kit/colours.h"
#include "kit/scaling.h"

std::uint8_t SetupFensterAdapter::GlobFontScaleVonWindows() const { return ToWinskal::GlobFontScaleVonWindows; }

void SetupFensterAdapter::setGlobFontScaleVonWindows(std::uint8_t wert) { ToWinskal::GlobFontScaleVonWindows = wert; }

void SetupFensterAdapter::setnLockWindow(bool aus) { ScreenSS.nLockWindow = aus; }

TColor SetupFensterAdapter::GetColorProzent_gc(TColor c, float prozent) const {
    // The settings keep colours as signed 32-bit values, the window layer as unsigned.
    return static_cast<TColor>(ToGrafik::GetColorProzent_gc(static_cast<zv::vcl::TColor>(c), prozent));
}
