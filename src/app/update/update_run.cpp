/*
 * Runs one reference-data update for a button: fuehreAus holds the shared sequence, and a Lauf
 * record holds what differs between the prefix and the call run. The controller fills R with the
 * server's information, the run compares the item's server date with the stored one, and the
 * download then works on the same R, whose failure marks are read afterwards. Tables are closed
 * before the download, and the settings are saved after it whether or not an item failed.
 */
#include "app/update/update_run.h"

#include "app/update/update_ctrl.h"
#include "app/update/update_fkt.h"
#include "base/dates.h"
#include "base/filebase.h"
#include "base/messages.h"
#include "base/texttable.h"
#include "reference/callbooktables.h"
#include "reference/prefixsnapshot.h"
#include "reference/prefixtables.h"
#include "store/datbase.h"
#include "store/setupload.h"
#include "store/setups.h"

bool TUpdateKnopf::SpeichereEinstellungen() { return SpeichereSetups(false); }

namespace {

// Filled by position in the two run functions, so a change to the field order must be made there
// as well.
struct Lauf {
    enumUpdateItem item;
    // Source text, translated in fuehreAus like aktuell; only hinweis arrives finished.
    std::string ueberschrift;                   // "Update Präfix-Datei"
    std::string hinweis;                        // the continue notice, translated
    std::string aktuell;                        // "Präfixdatei ist aktuell"
    // Pointer to member: picks which stored day number of Upd the server's date is compared with.
    std::int32_t ToSetupWeitereUpd::*gespeichert;
    void (*schliesseTabellen)();
    const char* arbeitsDatei;                   // removed from the working folder
    // true removes the working file before the failure check, so also after a failed run; false
    // removes it only after the success notice, so a failed run leaves it in place.
    bool entfernenVorHinweis;
};

void fuehreAus(TUpdateKnopf& knopf, const Lauf& l) {
    const std::string caption = TextUebersetzen("Contest");
    const std::string ueberschrift = TextUebersetzen(l.ueberschrift);
    ToMessages::zvWeiter(caption, ueberschrift, l.hinweis, false);

    TUpdateCtrlRec R;
    TUpdateCtrl ctrl(knopf.Owner());
    if (!ctrl.InfoLaden(R, nullptr, nullptr)) {
        // The information step told the user; the run ends here.
        knopf.SetCaption(knopf.DesignCaption());
        return;
    }
    knopf.SetCaption(TextUebersetzen("Lade Daten ..."));

    // An empty or unreadable date becomes -1, so with a stored value of 0 or more the run reports
    // nothing new. "2024-03-01" becomes 154923: a stored 154922 starts the download, a stored
    // 154923 does not.
    const int serverDatum = R.U[l.item].aktuellesDatum.empty()
                                ? -1
                                : ToDates::DateStringToDate(R.U[l.item].aktuellesDatum, ToDates::DatumBildISO);
    if (serverDatum > Setups().getWeitere()->Upd.*l.gespeichert) {
        // Closed only once a download is due, so a run with nothing new leaves the tables open.
        l.schliesseTabellen();
        knopf.SetCaption(TextUebersetzen("Speichere Daten ..."));
        ctrl.LadeDateien(R, nullptr, nullptr, nullptr);
        // Tests the prefix record, not the button's item, so a call run drops the snapshots too
        // when that record is dated today. It stands before the failure check and therefore also
        // applies when another item failed.
        if (R.U[UPrefix].letztesDatum == ToDates::Today()) zv::reference::PrefixAbbild::vergesseAlle();
        const std::string arbeitsDatei = TFileBaseSS::GetDir().empty()
                                             ? std::string(l.arbeitsDatei)
                                             : TFileBaseSS::AddBackSlash(TFileBaseSS::GetDir()) + l.arbeitsDatei;
        if (l.entfernenVorHinweis && TFileBaseSS::fileexists(arbeitsDatei)) TFileBaseSS::EraseDat(arbeitsDatei);

        bool fehler = false;
        // One failed item of any kind makes the whole run count as failed, even if the button's
        // own item arrived.
        for (const TUpdateRec& u : R.U.r) fehler = fehler || u.fehler;
        if (fehler) {
            // Each failed item was reported with its file; dates only for what succeeded.
            knopf.SetCaption(knopf.DesignCaption());
            knopf.SpeichereEinstellungen();
            return;
        }
        knopf.SetCaption(TextUebersetzen(l.aktuell));
        ToMessages::zvHinweis(caption, ueberschrift, TextUebersetzen("Update beendet."), false);
        if (!l.entfernenVorHinweis && TFileBaseSS::fileexists(arbeitsDatei)) TFileBaseSS::EraseDat(arbeitsDatei);
        knopf.SpeichereEinstellungen();
    } else {
        ToMessages::zvHinweis(caption, ueberschrift, TextUebersetzen("Kein neues Update vorhanden."), false);
    }
    knopf.SetCaption(TextUebersetzen(l.aktuell));
}

void schliessePrefix() {
    DatPrefix().Close({ePrefix, ePrefixEig, ePrefixSpecial, ePrefixPos, ePrefixADIFFarbe}, true, DBFkt().DummyTreiber,
                      eTreiberSQLite);
}

void schliesseCall() { DatCall().Close({eCallHG, eCallCB, eCallCBNotiz}, true, DBFkt().DummyTreiber, eTreiberSQLite); }

} // namespace

void PrefixUpdateLauf(TUpdateKnopf& knopf) {
    const std::string hinweis =
        TextUebersetzen("Das Programm lädt jetzt von " + UpdateServerHost() + " ein Update der Präfix-Datei.");
    fuehreAus(knopf, {UPrefix, "Update Präfix-Datei", hinweis, "Präfixdatei ist aktuell",
                      &ToSetupWeitereUpd::UpdLetztPrefix, schliessePrefix, "vo6prefix-.zip", true});
}

void CallUpdateLauf(TUpdateKnopf& knopf) {
    const std::string hinweis =
        TextUebersetzen("Das Programm lädt jetzt von " + UpdateServerHost() +
                        " ein Update der Call-Datei. Dieser Vorgang kann einige Minuten dauern.") +
        "\r\n\r\n" +
        TextUebersetzen("Anmerkung: Um diese Datei und die Downloadzeit nicht übermäßig groß zu gestalten, enthält "
                        "diese Call-Datei nur Rufzeichen der aktivsten OM/YL.");
    fuehreAus(knopf, {UCall, "Update Call-Datei", hinweis, "Calldatei ist aktuell", &ToSetupWeitereUpd::UpdLetztCall,
                      schliesseCall, "vo6callupd.csv", false});
}
