// The visual style of the desktop as the look painter sees it: the name of the active
// style and the colours it gives its elements. The program loads no style of its own, so
// no provider is installed and the plain look applies; tests install a fake.
#pragma once

#include "platform/vcl/graphics.h"

#include <string>

// Element details whose colours the look asks for.
enum class TThemedDetail {
    tgCellNormal,
    tgCellSelected,
    tgGridRoot,
    tgFixedCellNormal,
    tmMenuItemNormal,
    tmMenuItemSelected,
    tmMenuBarItemDisabled,
    tpPanelBackground,
};
enum class TElementColor { ecFillColor, ecTextColor };
enum class TStyleColor { scButtonNormal, scButtonFocused, scPanel, scWindow };
enum class TStyleFont { sfGridItemSelected, sfGridItemFixedNormal, sfPanelTextNormal, sfButtonTextNormal };

class TStyleProvider {
public:
    virtual ~TStyleProvider() = default;
    // "" or "Windows" for the plain look.
    virtual std::string ActiveStyleName() const = 0;
    // Writes the element's colour into color and answers true when the style defines
    // one; leaves color alone otherwise.
    virtual bool GetElementColor(TThemedDetail detail, TElementColor which, zv::vcl::TColor& color) const = 0;
    virtual zv::vcl::TColor GetStyleColor(TStyleColor c) const = 0;
    virtual zv::vcl::TColor GetStyleFontColor(TStyleFont f) const = 0;
    // The style's version of a system colour (clHighlight, clWindow, ...).
    virtual zv::vcl::TColor GetSystemColor(zv::vcl::TColor c) const = 0;
};

// nullptr (the default) for none.
void SetStyleProvider(TStyleProvider* provider);
TStyleProvider* StyleProvider();
