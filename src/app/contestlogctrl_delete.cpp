// Deleting a QSO from a list of the log window's QSOs: a warning that the following QSOs
// are renumbered, the confirmation, the deletion, the renumbering and the full recount.
// Band-change markers are never deleted. The log window's list and the QSO list window
// both come here.
#include "app/contestlogctrl.h"

#include "base/messages.h"
#include "base/strings.h"
#include "base/texttable.h"
#include "contest/contestfkt.h"

TLoeschErgebnis TContestLogCtrl::LoeschenPrim(ILogListe& browprim) {
    if (!dbContestQSO) return TLoeschErgebnis::KeineZeile;
    std::int32_t ref = 0;
    if (!browprim.iAktueller(ref)) return TLoeschErgebnis::KeineZeile;
    // The row is loaded into the edit record only to be named and deleted: whatever the
    // answer, the edit record holds the entry's QSO again afterwards (a deletion from the
    // QSO list window leaves the entry as typed, and the next save stores it).
    struct EintragZurueck {
        TContestLogCtrl& c;
        const TContLog eingabe;
        bool aktiv = true;
        void jetzt() {
            if (aktiv) c.setEdit(eingabe);
            aktiv = false;
        }
        ~EintragZurueck() { jetzt(); }
    } zurueck{*this, edit()};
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
    zurueck.jetzt();
    NummernNachLoeschen();
    if (dbContestQSO->getTreiberTyp() != eTreiberSQLite) dbContestQSO->Letzte(browprim.SchluesselNr(), eDBLimit1);
    browprim.LetzteZeile();

    BerechneAlleMultiesUndAnzQSO();
    ZaehleAktMulties(true);
    AktualisiereMultiesUndPunkteImEditor(false);
    return TLoeschErgebnis::Geloescht;
}

void TContestLogCtrl::NummernNachLoeschen() {
    const std::int32_t alt[] = {MaxNr, aktwagbandnr, aktmodenr};
    contlogalle._prim_get_Maxnummern(true, aktBand, aktMode, MaxNr, aktwagbandnr, aktwagbandnrintern, aktmodenr,
                                     *dbContestQSO);
    aktwagnummer = MaxNr;
    nummern_ = {};
    if (ContestRec.SWLMode) return;
    // A sent part that shows an old serial number shows the new one: the number over the
    // log where it goes out, the number on the band (kind 13), the number in the mode (11).
    const std::int32_t neu[] = {MaxNr, aktwagbandnr, aktmodenr};
    const std::int32_t arten[] = {7, 13, 11};
    const std::int32_t gesendet[] = {ContestRec.ZweitRSTs, ContestRec.DrittRSTs, ContestRec.ViertRSTs};
    decltype(ContestRec.sZweitRSTs)* vorgaben[] = {&ContestRec.sZweitRSTs, &ContestRec.sDrittRSTs,
                                                   &ContestRec.sViertRSTs};
    TContLog q = edit();
    std::string teile[4];
    bool geaendert = false;
    TContLogAlle::ZerlegeRST(TContestFkt::GetRSTs(q), teile[0], teile[1], teile[2], teile[3]);
    for (int n = 2; n <= 4; ++n) {
        for (int i = 0; i < 3; ++i) {
            const bool traegt = i == 0 ? nummerGesendet_ : gesendet[n - 2] == arten[i];
            if (!traegt || alt[i] == neu[i]) continue;
            const std::string von = NummerText(alt[i]), nach = NummerText(neu[i]);
            if (ToStrings::trim(modell.text(RSTsFeld(n))) == von) schreibe(RSTsFeld(n), nach);
            if (ToStrings::trim(vorgaben[n - 2]->str()) == von) *vorgaben[n - 2] = nach;
            if (ToStrings::trim(teile[n - 1]) == von) {
                teile[n - 1] = nach;
                geaendert = true;
            }
        }
    }
    if (geaendert) TContestFkt::SetRSTs(TContLogAlle::ErstelleRST(teile[0], teile[1], teile[2], teile[3]), q);
    q.wagNummer = aktwagnummer;
    q.wagBandNr = aktwagbandnr;
    q.wagBandNrIntern = aktwagbandnrintern;
    q.modenr = static_cast<std::uint16_t>(aktmodenr);
    setEdit(q);
}
