// The style colours of the look painter: whether a visual style is active and the style's
// colour for a named part of a named element.
#include "kit/look.h"
#include "store/setups.h"

using namespace zv::vcl;

namespace {
// Only a borrowed pointer: nothing here deletes it, so the installer must keep the provider alive
// until it sets another one or nullptr.
TStyleProvider* gProvider = nullptr;
} // namespace

void SetStyleProvider(TStyleProvider* provider) { gProvider = provider; }
TStyleProvider* StyleProvider() { return gProvider; }

// True only with a provider installed whose style name is neither empty nor "Windows". The colour
// lookups below rely on this check before they dereference gProvider, so it must come first in
// each of them.
bool ToLayout::UseThemes() {
    if (!gProvider) return false;
    const std::string name = gProvider->ActiveStyleName();
    return !name.empty() && name != "Windows";
}

zv::vcl::TColor ToLayout::ColorSwitch_gc(zv::vcl::TColor Color, TStyleColor styleColor) {
    return UseThemes() ? gProvider->GetStyleColor(styleColor) : Color;
}

zv::vcl::TColor ToLayout::ColorSwitch_gc(zv::vcl::TColor Color, TStyleFont styleFont) {
    return UseThemes() ? gProvider->GetStyleFontColor(styleFont) : Color;
}

// Looks the pair Element and Elementteil up in a table whose rows say how to ask the provider.
// Color is the caller's plain colour and comes back unchanged without an active style or a
// matching row.
zv::vcl::TColor ToLayout::ColorSwitch_gc(zv::vcl::TColor Color, const std::string& Element, const std::string& Elementteil) {
    if (!UseThemes()) return Color;
    using D = TThemedDetail;
    enum class Art { Fill, Text, StyleFont, System, Style, Probe, Seite, Same };
    struct Zeile {
        const char* element;
        const char* teil;
        Art art;
        D detail;
        TStyleFont font;
        zv::vcl::TColor system;
        TStyleColor style;
    };
    // The art of a row decides which of its last four fields is read; the others are placeholders.
    // A Fill row uses only detail, a System row only system, and Probe uses both detail and style.
    static const Zeile tabelle[] = {
        {"Grid", "Zelle", Art::Fill, D::tgCellNormal, {}, 0, {}},
        {"Grid", "ZelleHighlight", Art::Probe, D::tgCellSelected, {}, 0, TStyleColor::scButtonFocused},
        {"Grid", "Hintergrund", Art::Fill, D::tgGridRoot, {}, 0, {}},
        {"Grid", "ZelleText", Art::Text, D::tgCellNormal, {}, 0, {}},
        {"Grid", "ZelleTextHighlight", Art::StyleFont, {}, TStyleFont::sfGridItemSelected, 0, {}},
        {"Grid", "Header", Art::Fill, D::tgFixedCellNormal, {}, 0, {}},
        {"Grid", "HeaderText", Art::StyleFont, {}, TStyleFont::sfGridItemFixedNormal, 0, {}},
        {"Menu", "ItemNormal", Art::Fill, D::tmMenuItemNormal, {}, 0, {}},
        {"Menu", "ItemHighlight", Art::System, {}, {}, clHighlight, {}},
        {"Menu", "ItemDisabled", Art::Fill, D::tmMenuBarItemDisabled, {}, 0, {}},
        {"Menu", "ItemNormalText", Art::Text, D::tmMenuItemNormal, {}, 0, {}},
        {"Menu", "ItemHighlightText", Art::Text, D::tmMenuItemSelected, {}, 0, {}},
        {"Menu", "ItemDisabledText", Art::Text, D::tmMenuBarItemDisabled, {}, 0, {}},
        {"Panel", "Hintergrund", Art::Fill, D::tpPanelBackground, {}, 0, {}},
        {"Panel", "Text", Art::StyleFont, {}, TStyleFont::sfPanelTextNormal, 0, {}},
        {"MemoRTF", "Text", Art::System, {}, {}, clWindowText, {}},
        {"MemoRTF", "Hintergrund", Art::System, {}, {}, clWindow, {}},
        {"Shape", "Frame", Art::System, {}, {}, clHighlight, {}},
        {"Button", "Hintergrund", Art::Style, {}, {}, 0, TStyleColor::scButtonNormal},
        {"Dialog", "Menu", Art::System, {}, {}, clInfoBk, {}},
        {"Seite", "Top", Art::Seite, {}, {}, 0, {}},
        {"Toolbar", "Hintergrund", Art::Same, {}, {}, 0, {}},
        {"Tabs", "ItemHighlightText", Art::Text, D::tmMenuItemSelected, {}, 0, {}},
    };
    for (const Zeile& z : tabelle) {
        if (Element != z.element || Elementteil != z.teil) continue;
        // Preset with the caller's colour because GetElementColor leaves it alone when the style
        // defines none; its answer can therefore be ignored.
        zv::vcl::TColor c = Color;
        switch (z.art) {
        case Art::Fill: gProvider->GetElementColor(z.detail, TElementColor::ecFillColor, c); return c;
        case Art::Text: gProvider->GetElementColor(z.detail, TElementColor::ecTextColor, c); return c;
        case Art::StyleFont: return gProvider->GetStyleFontColor(z.font);
        case Art::System: return gProvider->GetSystemColor(z.system);
        case Art::Style: return gProvider->GetStyleColor(z.style);
        case Art::Probe: {
            // Whether the style colours selected cells at all: two presets that both stay
            // untouched mean it does not.
            zv::vcl::TColor weiss = 0xFFFFFF, schwarz = 0;
            // One preset would not do: a style that fills with white leaves weiss at 0xFFFFFF but
            // turns schwarz from 0 into 0xFFFFFF, so the pair still shows that a colour was
            // written.
            gProvider->GetElementColor(z.detail, TElementColor::ecFillColor, weiss);
            gProvider->GetElementColor(z.detail, TElementColor::ecFillColor, schwarz);
            if (weiss == 0xFFFFFF && schwarz == 0) return gProvider->GetStyleColor(z.style);
            return Color;
        }
        // Comes from the layout setup, not from the provider, though it is reached only while a
        // style is active.
        case Art::Seite: return static_cast<zv::vcl::TColor>(Setups().getLayout()->Hintergrund_gc);
        case Art::Same: return Color;
        }
    }
    // No row matched; the comparison is exact, including upper and lower case.
    return Color;
}
