#include "app/programstart.h"

#include "app/contestbrow.h"
#include "app/contestkonfig.h"
#include "app/isamstart.h"
#include "app/leftoverfiles.h"
#include "app/programmfenster.h"
#include "app/update/update_run.h"
#include "app/update/zip_messages.h"
#include "app/zeitraumeutag.h"
#include "base/globals.h"
#include "base/messages.h"
#include "base/protocol.h"
#include "base/texttable.h"
#include "browse/brow_look.h"
#include "contest/clubcalls.h"
#include "contest/contestfenster.h"
#include "contest/prefixsuche_tabellen.h"
#include "kit/dxccchoicewindow.h"
#include "kit/qt_seams.h"
#include "kit/setup_window_adapter.h"
#include "output/ausgabefenster.h"
#include "output/seitengeraet.h"
#include "platform/paths.h"
#include "platform/seams.h"
#include "platform/vcl/dialogs.h"
#include "reference/dxccchoice.h"
#include "reference/setup_reference_adapter.h"
#include "store/heldfile.h"
#include "store/setupload.h"

namespace zv::app {
namespace {

// The program's contest windows with the configuration dialog in place of the name-only
// stand-in. The dialog works on the main window's live contest record.
class TProgrammFensterMitKonfig : public TProgrammFenster {
public:
    std::int32_t ZeigeContestKonfiguration(std::uint8_t wie, bool BeimEnde, char contesttyp, TdbContest& dbContestKopf,
                                           TdbContest& dbContestKopfZus) override {
        konfig_.SetzeContestRec(ContestBrow && ContestBrow->ContestBrowCtrl ? &ContestBrow->ContestBrowCtrl->ContestRec
                                                                            : nullptr);
        return konfig_.ZeigeContestKonfiguration(wie, BeimEnde, contesttyp, dbContestKopf, dbContestKopfZus);
    }

private:
    TKonfigContestFenster konfig_;
};

// The main window's update button as the update run sees it: its caption shows the
// run's progress and gets the design caption back after a failed run.
class THauptfensterUpdateKnopf : public TUpdateKnopf {
public:
    THauptfensterUpdateKnopf(TContestBrow& fenster, zv::vcl::TSpeedButton* knopf, const char* design)
        : fenster_(fenster), knopf_(knopf), design_(TextUebersetzen(design)) {}
    void SetCaption(const std::string& s) override { knopf_->SetCaption(s); }
    std::string DesignCaption() const override { return design_; }
    zv::vcl::TComponent* Owner() override { return &fenster_; }

private:
    TContestBrow& fenster_;
    zv::vcl::TSpeedButton* knopf_;
    std::string design_;
};

void UpdateKnopfGeklickt(TContestBrow& fenster, bool prefix) {
    if (prefix) {
        THauptfensterUpdateKnopf knopf(fenster, fenster.btnprefixupdate, "Präfixdatei aktualisieren");
        PrefixUpdateLauf(knopf);
    } else {
        THauptfensterUpdateKnopf knopf(fenster, fenster.btncallupdate, "Calldatei aktualisieren");
        CallUpdateLauf(knopf);
    }
}

} // namespace

void InstalliereProgrammSeams() {
    zv::kit::installQtSeams();
    // The print settings' font button.
    static zv::vcl::QtFontDialog schriftDialog;
    zv::seams::install(&schriftDialog);
    zv::seams::installProtocol(&SchreibeProtokoll);
    InstalliereDXCCWaehler(&PrefAuswahlWaehler());
}

struct TProgrammEinrichtung::Teile {
    // Loading and saving the settings reach the reference data and the window side
    // through these adapters.
    SetupReferenzAdapter referenz;
    SetupFensterAdapter fenster;
    // The contest actions open the configuration dialog, the log window and the memo tool.
    TProgrammFensterMitKonfig programmFenster;
    // The print and export run: the scoring-hour and participant dialogs, and the print
    // dialog that hands out the printer or a PDF file.
    TProgrammAusgabeFenster ausgabeFenster;
    TDialogDruckerWahl druckerWahl;
};

TProgrammEinrichtung::TProgrammEinrichtung() : teile_(std::make_unique<Teile>()) {
    InstalliereProgrammSeams();
    // The engine of the older table files, for the one-time copy of old tables when the
    // main window starts the table layer.
    InstalliereIsamShell();
    // A database file another program holds is asked about after a moment's wait.
    InstalliereGehalteneDateiFrage(true);
    SetupDiensteInstallieren(&teile_->referenz, &teile_->fenster);
    // The points rules look calls up in the prefix tables.
    InstalliereTabellenPrefixSuche();
    InstalliereContestFenster(&teile_->programmFenster);
    InstalliereAusgabeFenster(&teile_->ausgabeFenster);
    InstalliereDruckerWahl(&teile_->druckerWahl);
    // The main window's two update buttons start the prefix and call-data updates; an
    // unpacking reports in its message window.
    TContestBrow::UpdateHook = UpdateKnopfGeklickt;
    InstalliereZipMsgform(nullptr);
    // The lists' popups and the menu pictures in the program's look.
    ToLayoutBrow::InstalliereMenueZeichnung();
    // What a killed run left half replaced in the program's folders is made whole, and
    // what killed replacements left there is removed; where the data folder cannot lock,
    // that is told and nothing is done.
    datenordnerBereit_ = RaeumeDateiresteAuf();
}

TProgrammEinrichtung::~TProgrammEinrichtung() {
    TContestBrow::UpdateHook = nullptr;
    InstalliereDruckerWahl(nullptr);
    InstalliereAusgabeFenster(nullptr);
    InstalliereContestFenster(nullptr);
    SetupDiensteInstallieren(nullptr, nullptr);
    InstalliereGehalteneDateiFrage(false);
}

void LadeProgrammDateien() {
    const std::string datei = GlobProgDir + "clubcalls.txt";
    const TClubCallDatei calls = LadeClubCallDatei(datei);
    if (calls.fehlerZeilen.empty()) return;
    std::string zeilen;
    for (int n : calls.fehlerZeilen) zeilen += (zeilen.empty() ? "" : ", ") + std::to_string(n);
    ToMessages::zvAchtung(TextUebersetzen("Fehler in der Datei"),
                          zv::paths::fromFs(zv::paths::toFs(datei)) + "\n" +
                              TextUebersetzen("Diese Zeilen wurden übergangen:") + " " + zeilen);
}

std::vector<std::string> FehlendeSeams() {
    std::vector<std::string> r = zv::seams::missing();
    if (!DXCCWaehlerInstalliert()) r.emplace_back("DXCC chooser");
    if (!DruckerWahlInstalliert()) r.emplace_back("printer choice");
    if (!AusgabeFensterInstalliert()) r.emplace_back("output windows");
    return r;
}

std::string StartVerweigerung() {
    std::string r;
    for (const std::string& fehlt : FehlendeSeams()) r += (r.empty() ? "" : ", ") + fehlt;
    return r.empty() ? r : "The program cannot start: no window installed for: " + r;
}

} // namespace zv::app
