// TzvBitBtn, the push button of every window. It draws itself: background and frame,
// raised or sunken edges, the drop-down arrow of a menu button or split button, its
// picture (the legacy picture of its kind, or a PNG per state) and its caption. Its kind
// fixes caption, modal result, the default or cancel role and the legacy picture; the
// look painter gives it the PNG pictures of its picture kind (zvKindVo5). A caption
// given in a window's design stays when the kind is set while the window is still being
// built. zvDeaktiviert draws it as disabled while it stays clickable.
#pragma once

#include "kit/button_glyph.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/drawn_controls.h"
#include "platform/vcl/menus.h"

#include <cstdint>
#include <optional>
#include <string>

enum class TzvBitBtnKind : std::uint8_t {
    bkCustom, bkOK, bkCancel, bkHelp, bkYes, bkNo, bkClose, bkAbort, bkRetry, bkIgnore, bkAll,
    bkWeiter, bkZurueck, bkEdit, bkUebernahme, bkDruck, bkNeu, bkAendern, bkLoeschen, bkZusatz,
    bkSuche, bkStat, bkGHelp, bkGClose, bkGDruck, bkGNeu, bkGAendern, bkGLoeschen, bkGSuche,
    bkGEinlesen, bkOption, bkGOption, bkGHistory, bkGAuswahlblau, bkGZF, bkGExport, bkExport,
    bkGMoveLR, bkGCopyLR, bkGKopie, bkGAmpelgelb, bkGAmpelrot, bkGAmpelgruen, bkGListe, bkGTabelle,
    bkGStatistik, bkGMatrix, bkGStart, bkGDiagramm, bkGHTML, bkHTML, bkGKarte, bkGLabel,
    bkKSchliessen, bkKZurueck, bkKVorwaerts, bkKAbbruch, bkKReset, bkKFAV, bkKOption, bkKEditDown,
    bkKEditUp, bkGAuswahlblauAlle, bkGAuswahlKeine, bkSpeichernAlsDatei, bkExportEMail,
    bkExportWeb, bkGAuswahlrot, bkGAuswahlrotAlle, bkGSpalten, bkGDruckvorschau, bkGExportEMail,
    bkGSat, bkGReset, bkGZurueck, bkGUhrzeit, bkGNotiz, bkGCallbook, bkGLex, bkGSpeichern,
    bkSpeichern, bkKClose, bkKClose12, bkGF11, bkUhrzeit, bkSAT, bkCallbook, bkLabel, bkTabelle,
    bkF11, bkReset, bkKarte, bkNotiz, bkListe, bkGRundeNeu, bkGRundeAendern, bkGRundeAbmelden,
    bkGRundeAlleabmelden, bkGQSLsetzen, bkGweitereFunktionen, bkweitereFunktionen, bkAward,
    bkGAward, bkGBackup, bkGRestore, bkGAutorestore, bkKHilfe, bkKNeu, bkKLoeschen, bkKDatum,
    bkKUhrzeit, bkKSpeichern, bkKUebernahme, bkKAuswahl, bkKDocAuswahl, bkKWeblink, bkGAktivieren,
    bkAktivieren, bkGhaken1blau, bkhaken1blau, bkGhaken1rot, bkhaken1rot, bkGhaken1gruen,
    bkHaken1gruen, bkGhaken3blau, bkhaken3blau, bkGhaken3rot, bkhaken3rot, bkGhaken3gruen,
    bkHaken3gruen, bkGAbgleich, bkAbgleich, bkHome, bkGHome, bkGArchiv, bkArchiv, bkCluster,
    bkUpload, bkGUpload, bkDownload, bkGDownload, bkInfo, bkGInfo, bkKZoom, bkGKarteWelt,
    bkGKarteEU, bkGStatErweitert, bkDNLog, bkGDNLog, bkGHinzufuegen, bkGOK, bkDateiSuchen,
    bkGDateiSuchen, bkOrdnerSuchen, bkGOrdnerSuchen, bkEinlesen, bkKopie, bkkKopie,
    bkkPfeilschwarz, bkGNetzwerk, bkGSlide, bkSlide, bkkSlide, bkGvor, bkVor, bkkVor, bkGzur,
    bkZur, bkkZur, bkGPause, bkPause, bkkPause, bkGStop, bkStop, bkkStop, bkGLupe, bkLupe,
    bkqslvaendern, bkqslvansicht32, bkqslvingruppe32, bkqslvausgruppe32, bkqslvgruppeneu32,
    bkqslvloeschen32, bkqslvneu32, bkqslvslide32, bkLeuchtpunktgrau, bkLeuchtpunktGruen,
    bkLeuchtpunktHellgruen, bkLeuchtpunktRot, bkLeuchtstrichgrau, bkLeuchtstrichGruen,
    bkLeuchtstrichRot, bkLeuchtpunktGelb, bkGEQSLFotobox
};

// Where a picture from an image list sits on the button, and its margins.
enum class TImageAlignment { iaLeft, iaRight, iaTop, iaBottom, iaCenter };
// The menu arrow "▼" the button draws behind its caption or alone.
enum class TMenuePfeil { mpKeiner, mpHinterText, mpNur };
struct TImageMargins {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
};

class TzvBitBtn : public zv::vcl::TDrawnButton {
public:
    explicit TzvBitBtn(zv::vcl::TComponent* owner);

    // bkCustom (kept from then on) once a picture was assigned by hand.
    TzvBitBtnKind zvKind();
    void SetzvKind(TzvBitBtnKind kind);
    TzvBitBtnKind zvKindVo5() const { return kindVo5_; }
    void SetzvKindVo5(TzvBitBtnKind kind) { kindVo5_ = kind; }

    zv::vcl::TButtonLayout Layout() const { return layout_; }
    void SetLayout(zv::vcl::TButtonLayout l);
    int Spacing() const { return spacing_; }
    void SetSpacing(int v);
    int Margin() const { return margin_; }
    // Values below -1 are refused.
    void SetMargin(int v);
    int NumGlyphs() const { return glyph_.NumGlyphs(); }
    void SetNumGlyphs(int n);
    const zv::vcl::TBitmap& Glyph() const { return glyph_.Glyph(); }
    // A picture of the button's own: the kind reads bkCustom from then on.
    void SetGlyph(const zv::vcl::TBitmap& b);
    TButtonGlyph& ButtonGlyph() { return glyph_; }

    zv::vcl::TPopupMenu* zvMenue() const { return menu_; }
    void SetzvMenue(zv::vcl::TPopupMenu* m);
    bool zvDeaktiviert() const { return deaktiviert_; }
    void SetzvDeaktiviert(bool on);
    bool zvnichtTransparent() const { return nichtTransparent_; }
    void SetzvnichtTransparent(bool on);
    zv::vcl::TColor zvnichtTransparentColor() const { return nichtTransparentColor_; }
    void SetzvnichtTransparentColor(zv::vcl::TColor c);
    zv::vcl::TColor zvnichtTransparentRahmenColor() const { return rahmenColor_; }
    void SetzvnichtTransparentRahmenColor(zv::vcl::TColor c);
    bool zvnichtFlat() const { return nichtFlat_; }
    void SetzvnichtFlat(bool on);
    bool zvFlatround() const { return flatround_; }
    void SetzvFlatround(bool on);

    // Sizes the button to its caption plus Value (and the picture beside it); the value
    // is not kept.
    int zvautoWidth() const { return 0; }
    void SetzvautoWidth(int Value);
    void resetzvtextwidth() {}
    // Width of the caption box at the last paint.
    int zvTextWidth() const { return textWidth_; }

    // Pictures per state; writing the normal one also derives the disabled one (alpha
    // divided by 3; a palette picture stays as it is).
    const zv::vcl::TPngImage& ImageNormal() const { return imageNormal_; }
    void SetImageNormal(const zv::vcl::TPngImage& p);
    const zv::vcl::TPngImage& ImageDown() const { return imageDown_; }
    void SetImageDown(const zv::vcl::TPngImage& p);
    const zv::vcl::TPngImage& ImageOver() const { return imageOver_; }
    void SetImageOver(const zv::vcl::TPngImage& p);
    const zv::vcl::TPngImage& ImageDisabled() const { return imageDisabled_; }

    // The picture from an image list, painted under a visual style in place of the
    // button's own PNG (Images nil or ImageIndex -1: none).
    zv::vcl::TImageList* Images = nullptr;
    int ImageIndex = -1;
    TImageAlignment ImageAlignment = TImageAlignment::iaLeft;
    TImageMargins ImageMargins;
    TMenuePfeil MenuePfeil = TMenuePfeil::mpKeiner;

    zv::vcl::TColor qelcolor = 0x00AADFFF;
    // Non-zero: the button sits on a picture and fills no background.
    std::uint8_t zeigehauptuntergrund_startseiten = 0;

    // The button became or stopped being the window's active default button.
    virtual void SetButtonStyle(bool ADefault);
    bool MMouse() const { return mmouse_; }
    bool zvwardown() const { return wardown_; }
    bool zvMouseDownInMenue() const { return downInMenue_; }

    // bkHelp opens the help of the first non-zero help context up the parents, bkClose
    // closes the window, a menu press or a menu without click event pops the menu up at
    // the lower left corner; otherwise the click event and the modal result.
    void Click() override;
    void MouseDown(zv::vcl::TMouseButton button, zv::vcl::TShiftState shift, int x, int y) override;
    void MouseUp(zv::vcl::TMouseButton button, zv::vcl::TShiftState shift, int x, int y) override;
    void MouseMove(zv::vcl::TShiftState shift, int x, int y) override;
    void MouseEnter() override;
    void MouseLeave() override;
    void Paint(zv::vcl::TCanvas& canvas, const zv::vcl::TButtonDrawState& state) override;

    // The caption of a kind; nullopt for kinds that leave the caption as it is.
    static std::optional<std::string> KindCaption(TzvBitBtnKind kind);
    static int KindModalResult(TzvBitBtnKind kind);
    // The name of a kind's legacy picture ("" for kinds without one).
    static std::string KindBitmapName(TzvBitBtnKind kind);
    // The legacy picture of a kind, loaded once per kind (empty for kinds without one).
    static const zv::vcl::TBitmap& KindBitmap(TzvBitBtnKind kind);
    // The kind of an ordinal; bkCustom outside 0..193.
    static TzvBitBtnKind KindOfOrdinal(int ordinal);
    // The name of a kind ("bkOK").
    static std::string KindName(TzvBitBtnKind kind);

private:
    // The state the picture is drawn in.
    zv::vcl::TButtonState DrawState(bool pressed) const;
    void Kanten(zv::vcl::TCanvas& c, const zv::vcl::TRect& client, bool pressed, bool setzen);
    void Pfeil(zv::vcl::TCanvas& c, const zv::vcl::TRect& client, bool mittig, bool hervorgehoben);
    const zv::vcl::TPngImage* PngDesZustands(bool pressed, zv::vcl::TButtonState state) const;
    void PaintStyled(zv::vcl::TCanvas& c, const zv::vcl::TButtonDrawState& st);

    TzvBitBtnKind kind_ = TzvBitBtnKind::bkCustom;
    TzvBitBtnKind kindVo5_ = TzvBitBtnKind::bkCustom;
    TButtonGlyph glyph_;
    zv::vcl::TButtonLayout layout_ = zv::vcl::TButtonLayout::blGlyphLeft;
    int spacing_ = 4;
    int margin_ = -1;
    bool isFocused_ = false;
    bool modifiedGlyph_ = false;
    bool mmouse_ = false;
    zv::vcl::TPopupMenu* menu_ = nullptr;
    bool downInMenue_ = false;
    bool wardown_ = false;
    int textWidth_ = 0;
    bool deaktiviert_ = false;
    bool nichtTransparent_ = false;
    zv::vcl::TColor rahmenColor_ = 0;
    zv::vcl::TColor nichtTransparentColor_ = 0;
    bool nichtFlat_ = false;
    bool flatround_ = false;
    zv::vcl::TPngImage imageNormal_, imageDown_, imageOver_, imageDisabled_;
    bool mouseOverControl_ = false;
    bool pressedState_ = false;
};
