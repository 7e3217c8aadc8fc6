// TzvBitBtn, the push button of every window. Its kind fixes caption, modal result and
// the default or cancel role; the look painter gives it the picture of its picture kind
// (zvKindVo5). A caption given in a window's design stays when the kind is set while the
// window is still being built.
#pragma once

#include "platform/vcl/buttons.h"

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

class TzvBitBtn : public zv::vcl::TBitBtn {
public:
    explicit TzvBitBtn(zv::vcl::TComponent* owner);

    TzvBitBtnKind zvKind() const { return kind_; }
    void SetzvKind(TzvBitBtnKind kind);
    TzvBitBtnKind zvKindVo5() const { return kindVo5_; }
    void SetzvKindVo5(TzvBitBtnKind kind) { kindVo5_ = kind; }

    // bkClose closes the button's window (no click event); any other kind clicks.
    void Click() override;

    // The caption of a kind; nullopt for kinds that leave the caption as it is.
    static std::optional<std::string> KindCaption(TzvBitBtnKind kind);
    static int KindModalResult(TzvBitBtnKind kind);

private:
    TzvBitBtnKind kind_ = TzvBitBtnKind::bkCustom;
    TzvBitBtnKind kindVo5_ = TzvBitBtnKind::bkCustom;
};
