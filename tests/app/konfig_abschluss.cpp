/*
 * Runs the dialog's engine over the caller's tables with a view that ignores marking and focus,
 * then copies the evaluation into a plain struct.
 */
#include "konfig_abschluss.h"

#include "app/konfigctrl.h"
#include "contest/contestfkt.h"
#include "contest/contesttable.h"

namespace konfigtest {

namespace {
struct OhneFenster : IKonfigView {
    void Markiere(TKonfigFeld) override {}
    void Fokus(TKonfigFeld) override {}
};
} // namespace

TAbschlussTabelle AbschlussTabelle(TdbContest& kopf, TdbContest& zus, char typ) {
    OhneFenster view;
    TContestRec rec;
    // Reads kopf, so the caller must have placed it on the wanted logbook first.
    TContestFkt::InitContestRec(rec, kopf, typ, true);
    TContestKonfigCtrl dialog(1, true, typ, kopf, zus, rec, view);
    dialog.Oeffnen();
    const TKonfigAuswertung a = dialog.Auswertung();
    TAbschlussTabelle t;
    t.qso = a.qso;
    t.punkte = a.punkte;
    t.qsoTotal = a.qsoTotal;
    t.punkteTotal = a.punkteTotal;
    t.gesamt = a.gesamt;
    return t;
}

} // namespace konfigtest
