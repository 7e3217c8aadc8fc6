// The dialog "ADIF-Import" of the log window: the user chooses an ADIF file, sees the
// field names it uses and drags file fields onto the fields the import asks for. The
// controller reads the file (adifdatei.h) and keeps the records and the confirmed
// assignment for the import run; the dialog's lists, drops and button state live in a
// model without widgets (TAdifZuordnung) that the form binds and tests drive directly.
#pragma once

#include "app/adifdatei.h"
#include "contest/contestrec.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace zv::vcl {
class TComponent;
}

// The dialog record.
struct TContestAdifimportCtrlRec {
    bool modebandcheck_b = true;                 // check mode and band of each record
    std::vector<std::string> rechtszusatz_ts;    // extra entries of the right list
    std::vector<std::string> listerechts_ts;     // the right list as confirmed
};

class TContestAdifimportCtrl;

// The dialog's lists and switches.
class TAdifZuordnung {
public:
    std::vector<std::string> links;   // "Felder der ADIF-Datei"
    std::vector<std::string> rechts;  // "Felder im Log"
    bool startAktiv = false;          // "Start" enabled
    bool keinCheck = false;           // "keine Mode/Band-Überprüfung"

    // The fixed right-list entries, then each extra entry the list does not hold yet
    // (compared without case).
    void DatenInForm(const TContestAdifimportCtrlRec& R);
    void DatenAusForm(TContestAdifimportCtrlRec& R) const;
    // The left-list entry links[linksIndex] dropped on rechts[rechtsIndex]: the right entry
    // becomes "ENTRY (FIELD)", the field leaves the left list and "Start" is enabled. A
    // drop beside the entries or on an entry already assigned changes nothing; answers
    // whether it changed something.
    bool Ablegen(int rechtsIndex, int linksIndex);
    // A file was chosen: its field names replace the left list.
    void DateiGewaehlt(TContestAdifimportCtrl& ctrl, const std::string& pfad);
};

// Shows the dialog modally on the model; true when it closed with "Start".
using TAdifImportDialog =
    std::function<bool(zv::vcl::TComponent* owner, TContestAdifimportCtrl& ctrl, TAdifZuordnung& modell)>;
// Installs the dialog (empty: the program's own window).
void InstalliereAdifImportDialog(TAdifImportDialog dialog);

class TContestAdifimportCtrl {
public:
    virtual ~TContestAdifimportCtrl() = default;
    void Init(zv::vcl::TComponent* aowner, const TContestRec& ContestRec);
    // Runs the dialog: true when "Start" was pressed and a file has been read.
    bool Execute();
    // Reads the file into tsadifdatei and its field names into listelinks. A missing
    // file gives the notice "Datei existiert nicht", an unreadable one an error with
    // path and reason; both leave no records.
    void LadeListeLinks(const std::string& Dateiname, std::vector<std::string>& listelinks);

    zv::vcl::TComponent* aowner = nullptr;
    TContestRec contestRec;
    std::optional<TAdifSaetze> tsadifdatei; // absent until a file was read
    std::vector<std::string> tsadiffelder;                // the confirmed assignment
    bool modebandcheck = true;

private:
    void DatenInRec(TContestAdifimportCtrlRec& R) const;
    void DatenAusRec(const TContestAdifimportCtrlRec& R);
    static void RecFreigeben(TContestAdifimportCtrlRec& R);
};

// The form of the dialog (contestadifimportform.cpp).
bool ZeigeAdifImportForm(zv::vcl::TComponent* owner, TContestAdifimportCtrl& ctrl, TAdifZuordnung& modell);
