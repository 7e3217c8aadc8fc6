// The model of the log window's QSO entry, without any widget: per entry field its text,
// visibility, enabled state, focus and font colour; the labels by name; the band and mode
// lists; the 1000 labels of the multiplier strip with a count of their writes; the small
// switches and panels the entry engine sets. The log window binds its widgets to it; the
// tests read it directly.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Colours as 0xRRGGBB.
using TFarbe = std::uint32_t;
namespace farbe {
inline constexpr TFarbe kSchwarz = 0x000000;
inline constexpr TFarbe kRot = 0xFF0000;
inline constexpr TFarbe kNavy = 0x000080;
inline constexpr TFarbe kTeal = 0x008080;
inline constexpr TFarbe kGruen = 0x008000;
inline constexpr TFarbe kGrau = 0x808080;
inline constexpr TFarbe kSilber = 0xC0C0C0;
inline constexpr TFarbe kGelb = 0xFFFF00;
inline constexpr TFarbe kWeiss = 0xFFFFFF;
inline constexpr TFarbe kLime = 0x00FF00;
inline constexpr TFarbe kStripAltGrund = 0x18BE35; // multiplier met again, opaque look
inline constexpr TFarbe kStripNeuGrund = 0xFF5E5E; // new multiplier, opaque look
} // namespace farbe

// The entry fields of the log window.
enum class TFeld : std::uint8_t {
    eCall,
    eCall2,
    eDatum,
    ezeit,
    eName,
    eQTH,
    eFreq,
    emode,
    eRSTs1,
    eRSTs2,
    eRSTs3,
    eRSTs4,
    eRSTr1,
    eRSTr2,
    eRSTr3,
    eRSTr4,
};
inline constexpr std::size_t kAnzahlFelder = 16;
constexpr std::size_t FeldIndex(TFeld f) { return static_cast<std::size_t>(f); }
// The field's name as the window definition gives it ("eRSTr2").
std::string_view FeldName(TFeld f);
// Sent and received exchange field n (1..4).
TFeld RSTsFeld(int n);
TFeld RSTrFeld(int n);

struct TEingabeFeld {
    std::string text;
    bool visible = true;
    bool enabled = true;
    TFarbe fontColor = farbe::kSchwarz;
    std::size_t maxLen = 255; // longest text the field takes
    bool grossbuchstaben = true;
    int tabOrder = 0;
    // Position of the caret and selection as last set by the engine (-1: not set).
    int selStart = -1;
};

// Tag of the labels that keep the colour the engine gives them when a record is shown
// (labels below 97 turn teal, 97 navy).
inline constexpr int kTagEigeneFarbe = 98;

struct TLabelModell {
    std::string caption;
    bool visible = true;
    TFarbe fontColor = farbe::kSchwarz;
    int tag = 0;
};

// One label of the multiplier strip.
struct TStripLabel {
    std::string caption = ".";
    TFarbe fontColor = farbe::kGrau;
    bool transparent = true;
    TFarbe backColor = farbe::kWeiss;
    bool underline = false;
    bool bold = true;
};

struct TListeModell {
    std::vector<std::string> items;
    int itemIndex = -1;
    bool visible = false;
};

class TLogEingabeModell {
public:
    TLogEingabeModell();

    std::array<TEingabeFeld, kAnzahlFelder> felder;
    std::map<std::string, TLabelModell, std::less<>> labels;
    TListeModell listband, listmode;
    std::array<TStripLabel, 1000> strip;
    std::int64_t stripSchreibvorgaenge = 0; // label writes of the strip, counted
    std::optional<TFeld> fokus;             // the entry field with the focus, if any
    bool checkboxmulti = false;             // "unterstrichen"
    bool btnCATvisible = false;
    bool panelButtonsCvisible = false;      // the CW keyer row
    // Entry mode (true) or list mode: upper buttons enabled, lower ones not.
    bool schalterObenAktiv = true;
    TFarbe captionBarColor = farbe::kNavy;  // PanelDXOben
    bool listeSichtbar = true;              // the log list shows
    TFarbe frameFontButtons = farbe::kSchwarz;

    TEingabeFeld& feld(TFeld f) { return felder[FeldIndex(f)]; }
    const TEingabeFeld& feld(TFeld f) const { return felder[FeldIndex(f)]; }
    const std::string& text(TFeld f) const { return feld(f).text; }
    bool sichtbar(TFeld f) const { return feld(f).visible; }
    // A field can take the focus while it is visible and enabled.
    bool kannFokus(TFeld f) const { return feld(f).visible && feld(f).enabled; }
    bool hatFokus(TFeld f) const { return fokus && *fokus == f; }
    // The label of that name (made on first use).
    TLabelModell& label(std::string_view name);
    const TLabelModell* findeLabel(std::string_view name) const;
    // The next visible, enabled field after f in tab order; none when f is the last.
    std::optional<TFeld> naechstesFeld(TFeld f) const;
};
