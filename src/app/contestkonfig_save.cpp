// The save's front of the configuration dialog: the widgets' values go into the engine's
// model, the engine checks and stores (konfigctrl_save.cpp), the model's values come back
// into the widgets, and a stored header closes the dialog as the button asks (a log
// recounted for its new locator shows its new numbers first).
#include "app/contestkonfig.h"

#include "contest/contestfkt.h"

using namespace zv::vcl;

void TEingContestStd::btnOKClick(TSpeicherAnlass anlass) {
    LiesFelder();
    const TSpeicherErgebnis ergebnis = ctrl_.Speichern(anlass);
    ZeigeFelder();
    if (ergebnis == TSpeicherErgebnis::Gestoppt) return;
    if (ergebnis == TSpeicherErgebnis::Gespeichert) {
        MerkeGespeichert();
        if (anlass == TSpeicherAnlass::Start) SetModalResult(mrOk);
        else if (anlass == TSpeicherAnlass::Beenden) SetModalResult(mrCancel);
    }
    // The evaluation rows of the refilled record, and its numbers after a recount.
    ZeigeAuswertung();
    if (ctrl_.NeuGezaehlt()) FuelleAuswertung();
}

void TEingContestStd::NeuAuswertung() {
    ctrl_.NeuAuswertung();
    ZeigeAuswertung();
}
