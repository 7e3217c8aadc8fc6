#include "kit/button.h"

#include "platform/vcl/forms.h"

using K = TzvBitBtnKind;
using namespace zv::vcl;

namespace {

struct KindEntry {
    K kind;
    const char* caption;
    int modalResult;
};

// The kinds with a caption of their own ("|" is a line break when drawn).
constexpr KindEntry kKinds[] = {
    {K::bkOK, "OK", mrOk},
    {K::bkCancel, "Abbrechen", mrCancel},
    {K::bkHelp, "&Hilfe", 0},
    {K::bkYes, "&Ja", mrYes},
    {K::bkNo, "&Nein", mrNo},
    {K::bkClose, "&Schließen", 0},
    {K::bkAbort, "Abbruch", mrAbort},
    {K::bkRetry, "&Wiederholen", mrRetry},
    {K::bkIgnore, "&Ignorieren", mrIgnore},
    {K::bkAll, "&Alles", mrAll},
    {K::bkWeiter, "&Weiter", 15},
    {K::bkZurueck, "&Zurück", 16},
    {K::bkEdit, "&Eigenschaften", 17},
    {K::bkUebernahme, "&Übernehmen", mrOk},
    {K::bkDruck, "&Drucken", 0},
    {K::bkGDruck, "&Drucken", 0},
    {K::bkNeu, "&Neu", 0},
    {K::bkGNeu, "&Neu", 0},
    {K::bkAendern, "&Ändern", 0},
    {K::bkGAendern, "&Ändern", 0},
    {K::bkLoeschen, "&Löschen", 0},
    {K::bkGLoeschen, "&Löschen", 0},
    {K::bkZusatz, "&Zusatz-|funktionen", 0},
    {K::bkSuche, "&erweiterte|Suche", 0},
    {K::bkGSuche, "&erweiterte Suche", 0},
    {K::bkStat, "&Statistik", 0},
    {K::bkGStatistik, "&Statistik", 0},
    {K::bkGHelp, "&Hilfe", 0},
    {K::bkGClose, "&Schließen", 0},
    {K::bkGEinlesen, "&Einlesen", 0},
    {K::bkOption, "&Optionen", 0},
    {K::bkGOption, "&Optionen", 0},
    {K::bkGHistory, "&History", 0},
    {K::bkGAuswahlblau, "&Auswahl", 0},
    {K::bkGZF, "&ZF", 0},
    {K::bkGExport, "&Export", 0},
    {K::bkExport, "&Export", 0},
    {K::bkGMoveLR, "&Verschieben", 0},
    {K::bkGCopyLR, "&Kopieren", 0},
    {K::bkGKopie, "&Kopie", 0},
    {K::bkGAmpelgelb, "Warte", 0},
    {K::bkGAmpelrot, "Stop", 0},
    {K::bkGAmpelgruen, "&QSO auflisten", 0},
    {K::bkGListe, "&Liste", 0},
    {K::bkGTabelle, "&Tabelle", 0},
    {K::bkGMatrix, "&Matrix", 0},
    {K::bkGStart, "&Start", 0},
    {K::bkGDiagramm, "&Diagramm", 0},
    {K::bkGHTML, "&HTML", 0},
    {K::bkHTML, "&HTML", 0},
    {K::bkGKarte, "&Karte", 0},
    {K::bkGLabel, "&QSL-Label", 0},
    // The small picture kinds have an empty caption.
    {K::bkKSchliessen, "", 0},
    {K::bkKZurueck, "", 0},
    {K::bkKVorwaerts, "", 0},
    {K::bkKAbbruch, "", 0},
    {K::bkKReset, "", 0},
    {K::bkKFAV, "", 0},
    {K::bkKOption, "", 0},
    {K::bkKEditDown, "", 0},
    {K::bkKEditUp, "", 0},
};

const KindEntry* entry(K kind) {
    for (const KindEntry& e : kKinds)
        if (e.kind == kind) return &e;
    return nullptr;
}

} // namespace

TzvBitBtn::TzvBitBtn(TComponent* owner) : TBitBtn(owner) {
    Spacing = 4;
    Margin = -1;
    DoubleBuffered = true;
    SetHeight(35);
}

std::optional<std::string> TzvBitBtn::KindCaption(TzvBitBtnKind kind) {
    const KindEntry* e = entry(kind);
    if (!e) return std::nullopt;
    return std::string(e->caption);
}

int TzvBitBtn::KindModalResult(TzvBitBtnKind kind) {
    const KindEntry* e = entry(kind);
    return e ? e->modalResult : 0;
}

void TzvBitBtn::SetzvKind(TzvBitBtnKind kind) {
    if (kind == kind_) return;
    if (kind != K::bkCustom) {
        SetDefault(kind == K::bkOK || kind == K::bkYes || kind == K::bkUebernahme);
        SetCancel(kind == K::bkCancel || kind == K::bkNo);
        std::optional<std::string> caption = KindCaption(kind);
        if (caption && !(Loading() && !Caption().empty())) SetCaption(*caption);
        if (kindVo5_ == K::bkCustom) kindVo5_ = kind;
        SetModalResult(KindModalResult(kind));
    }
    kind_ = kind;
}

void TzvBitBtn::Click() {
    if (kind_ == K::bkClose) {
        if (TForm* f = ParentForm()) {
            f->Close();
            return;
        }
    }
    TBitBtn::Click();
}
