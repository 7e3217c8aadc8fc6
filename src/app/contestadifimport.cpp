/*
 * Passes the import dialog's data between three holders: the controller fills a record, the model
 * turns it into the two lists, and the form or an installed replacement changes the model. Only a
 * confirmed dialog goes back the same way, from the model through the record into the controller.
 * Reading a file is separate from this: it stores the records in the controller while the dialog
 * is still open.
 */
#include "app/contestadifimport.h"

#include "app/adifdatei.h"
#include "base/messages.h"
#include "base/texttable.h"
#include "platform/cp1252.h"

#include <algorithm>
#include <exception>

namespace {

// The function-local static is built at the first call, so a dialog can be installed before main
// without depending on the initialisation order of other units.
TAdifImportDialog& dialogHaken() {
    static TAdifImportDialog d;
    return d;
}

} // namespace

void InstalliereAdifImportDialog(TAdifImportDialog dialog) { dialogHaken() = std::move(dialog); }

// ---- the dialog's model -----------------------------------------------------------------

void TAdifZuordnung::DatenInForm(const TContestAdifimportCtrlRec& R) {
    rechts = {"CALL", "QSO_DATE", "TIME_ON", "RST_SENT", "RST_RCVD", "BAND", "FREQ", "MODE"};
    for (const std::string& z : R.rechtszusatz_ts) {
        // The search runs over the growing list, so an entry that repeats within the extra ones is
        // also added once: after "SRX", a further "srx" is dropped.
        const bool da = std::any_of(rechts.begin(), rechts.end(),
                                    [&](const std::string& e) { return zv::cp1252::equalsNoCase(e, z); });
        if (!da) rechts.push_back(z);
    }
    keinCheck = !R.modebandcheck_b;
}

void TAdifZuordnung::DatenAusForm(TContestAdifimportCtrlRec& R) const {
    R.modebandcheck_b = !keinCheck;
    R.listerechts_ts = rechts;
}

bool TAdifZuordnung::Ablegen(int rechtsIndex, int linksIndex) {
    if (rechtsIndex < 0 || static_cast<std::size_t>(rechtsIndex) >= rechts.size()) return false;
    if (linksIndex < 0 || static_cast<std::size_t>(linksIndex) >= links.size()) return false;
    std::string& ziel = rechts[static_cast<std::size_t>(rechtsIndex)];
    // A bracket marks an entry as taken: "CALL" becomes "CALL (RUFZEICHEN)" after one drop and
    // refuses the next, so each entry holds one field at most.
    if (ziel.find('(') != std::string::npos) return false;
    ziel += " (" + links[static_cast<std::size_t>(linksIndex)] + ")";
    links.erase(links.begin() + linksIndex);
    startAktiv = true;
    return true;
}

void TAdifZuordnung::DateiGewaehlt(TContestAdifimportCtrl& ctrl, const std::string& pfad) {
    std::vector<std::string> neu;
    // LadeListeLinks empties its output first, so a failed read leaves the left list empty.
    ctrl.LadeListeLinks(pfad, neu);
    links = std::move(neu);
}

// ---- the controller ---------------------------------------------------------------------------

void TContestAdifimportCtrl::Init(zv::vcl::TComponent* owner, const TContestRec& ContestRec) {
    aowner = owner;
    contestRec = ContestRec;
}

void TContestAdifimportCtrl::DatenInRec(TContestAdifimportCtrlRec& R) const {
    // The entries are appended without clearing, so the record must come in fresh; captions the
    // contest leaves empty give no entry.
    for (const std::string* c : {&contestRec.RST2caption, &contestRec.RST3caption, &contestRec.RST4caption})
        if (!c->empty()) R.rechtszusatz_ts.push_back(*c);
    for (const char* f : {"SRX", "SRX_STRING", "STX", "STX_STRING"}) R.rechtszusatz_ts.emplace_back(f);
    R.modebandcheck_b = modebandcheck;
}

void TContestAdifimportCtrl::DatenAusRec(const TContestAdifimportCtrlRec& R) {
    modebandcheck = R.modebandcheck_b;
    tsadiffelder = R.listerechts_ts;
}

void TContestAdifimportCtrl::RecFreigeben(TContestAdifimportCtrlRec& R) {
    R.rechtszusatz_ts.clear();
    R.listerechts_ts.clear();
}

bool TContestAdifimportCtrl::Execute() {
    TContestAdifimportCtrlRec R;
    DatenInRec(R);
    TAdifZuordnung modell;
    modell.DatenInForm(R);
    bool ok = false;
    try {
        const TAdifImportDialog& d = dialogHaken();
        // An empty hook falls back to the program's own window.
        ok = d ? d(aowner, *this, modell) : ZeigeAdifImportForm(aowner, *this, modell);
    } catch (const std::exception&) {
        ok = false; // counts as cancel
    }
    if (ok) {
        // The order matters: the model must fill the record before the controller copies from it.
        modell.DatenAusForm(R);
        DatenAusRec(R);
    }
    RecFreigeben(R);
    return ok && tsadifdatei.has_value();
}

void TContestAdifimportCtrl::LadeListeLinks(const std::string& Dateiname, std::vector<std::string>& listelinks) {
    listelinks.clear();
    TAdifInhalt inhalt;
    std::string fehler;
    switch (LeseAdifDatei(Dateiname, inhalt, fehler)) {
    case TAdifLesen::FehltDatei:
        // Records of a file read earlier go too, so Execute cannot answer true on them after a
        // failed choice.
        tsadifdatei.reset();
        ToMessages::zvHinweis("", "", TextUebersetzen("Datei existiert nicht"), false);
        return;
    case TAdifLesen::Unlesbar:
        tsadifdatei.reset();
        ToMessages::zvFehler(fehler);
        return;
    case TAdifLesen::Ok:
        break;
    }
    if (inhalt.letzterOhneEOR)
        ToMessages::zvHinweis("", "",
                              TextUebersetzen("Der letzte Datensatz der Datei endet nicht mit <EOR> und wird nicht importiert."),
                              false);
    tsadifdatei = std::move(inhalt.saetze);
    // Records and names are moved out of inhalt, which must not be read after this.
    listelinks = std::move(inhalt.feldnamen);
}
