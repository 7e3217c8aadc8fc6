// Colours, fonts and pictures of our window layer. Colours are Windows-style values
// (0x00BBGGRR, or a system colour 0xFF0000nn that follows the desktop palette); fonts are
// named as in the window designs ("Arial") and sized in pixels of character height.
#pragma once

#include <cstdint>
#include <string>

namespace zv::vcl {

using TColor = std::uint32_t;

constexpr TColor clBlack = 0x000000;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clSilver = 0xC0C0C0;
constexpr TColor clGray = 0x808080;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clNone = 0x1FFFFFFF;
// System colours.
constexpr TColor clWindowText = 0xFF000008;
constexpr TColor clWindow = 0xFF000005;
constexpr TColor clBtnFace = 0xFF00000F;
constexpr TColor clBtnShadow = 0xFF000010;
constexpr TColor clBtnText = 0xFF000012;
constexpr TColor clBtnHighlight = 0xFF000014;
constexpr TColor clHighlight = 0xFF00000D;
constexpr TColor clHighlightText = 0xFF00000E;
constexpr TColor clInfoBk = 0xFF000018;

// The plain RGB value of a colour: a system colour is resolved through the desktop
// palette (needs a QGuiApplication), any other keeps its low three bytes.
TColor ColorToRGB(TColor c);

struct TFontStyles {
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    bool operator==(const TFontStyles&) const = default;
};

struct TFont {
    std::string Name = "Arial";
    int Height = 12;         // character height in pixels (96-dpi design pixels)
    TFontStyles Style;
    TColor Color = clWindowText;
    // Size in points at 96 dpi (9 pt = 12 px).
    int Size() const;
    void SetSize(int points);
    bool operator==(const TFont&) const = default;
};

// Pictures the layer draws from the desktop's standard icons.
enum class TStandardIcon {
    siNone,
    siQuestion,
    siInformation,
    siWarning,
    siError,
    siYes,
    siNo,
    siOk,
    siCancel,
    siClose,
    siForward,
    siBack,
    siHelp,
    siBusy,
};

// Maps the design fonts to fonts that exist here ("Arial" to Liberation Sans, "Courier
// New" to Liberation Mono, "Segoe UI" to DejaVu Sans). Needs a QGuiApplication; repeated
// calls change nothing.
void InstallFontSubstitutes();

} // namespace zv::vcl
