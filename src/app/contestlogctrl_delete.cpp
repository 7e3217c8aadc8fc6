// Deleting a QSO from a list of the log window's QSOs: a warning that the following QSOs
// are renumbered, the confirmation, the deletion, the renumbering and the full recount.
// Band-change markers are never deleted. The log window's list and the QSO list window
// both come here.
#include "app/contestlogctrl.h"

#include "base/messages.h"
#include "base/texttable.h"

TLoeschErgebnis TContestLogCtrl::LoeschenPrim(ILogListe& browprim) {
    if (!dbContestQSO) return TLoeschErgebnis::KeineZeile;
    std::int32_t ref = 0;
    if (!browprim.iAktueller(ref)) return TLoeschErgebnis::KeineZeile;
    // A row whose record is gone (deleted by another program) must not leave the edit
    // record on the QSO loaded before, which the question would name and the deletion
    // remove: nothing is asked or deleted, the list is drawn anew.
    if (ref <= 0 || !dbContestQSO->reloadRef(ref)) {
        browprim.SetAndUpdateBrowser(0);
        return TLoeschErgebnis::Fehlt;
    }
    if (dbContestQSO->ZuBand() != '\0') return TLoeschErgebnis::Marker;

    ToMessages::zvAchtung("", TextUebersetzen("Achtung: Durch das Löschen eines Eintrages werden die Nummern aller "
                                              "nachfolgenden Einträge um 1 verringert."));
    const std::string frage = TextUebersetzen("Eintrag löschen") + ": " + dbContestQSO->Call() + " ?";
    if (!ToMessages::zvJaNeinFrage("", TextUebersetzen("Sicherheitsabfrage"), frage, true))
        return TLoeschErgebnis::Abgelehnt;

    Beschaeftigt b(*this);
    // Provisional totals; the recount below replaces them.
    const std::int32_t p = dbContestQSO->getRecQSO().Pkt;
    const std::size_t s = TContLogAlle::BandFuerMulti(aktBand, ContestRec.MultiPro, false);
    if (p < wagPunkte) wagPunkte -= p;
    if (s >= 1 && s <= 255 && p < arrPunkte[s]) arrPunkte[s] -= p;
    if (!dbContestQSO->Loesche()) {
        browprim.SetAndUpdateBrowser(0);
        return TLoeschErgebnis::Fehlt;
    }
    if (s >= 1 && s <= 255) arrQSO[s] -= 1;

    NeuNummerierung(true, true);
    if (dbContestQSO->getTreiberTyp() != eTreiberSQLite) dbContestQSO->Letzte(browprim.SchluesselNr(), eDBLimit1);
    browprim.LetzteZeile();

    BerechneAlleMultiesUndAnzQSO();
    ZaehleAktMulties(true);
    AktualisiereMultiesUndPunkteImEditor(false);
    return TLoeschErgebnis::Geloescht;
}
