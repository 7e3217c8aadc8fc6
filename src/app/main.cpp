// The program block: the services in their start-up order, the main window, the message
// loop. The main window starts the file engine, opens the tables and loads the settings;
// closing it writes the settings back and closes the data layer.
#include "app/contestbrow.h"
#include "app/contestkonfig.h"
#include "app/isamstart.h"
#include "app/programmfenster.h"
#include "app/programstart.h"
#include "app/update/update_run.h"
#include "app/update/zip_messages.h"
#include "base/texttable.h"
#include "base/globals.h"
#include "base/protocol.h"
#include "browse/brow_look.h"
#include "contest/contestfenster.h"
#include "contest/prefixsuche_tabellen.h"
#include "kit/setup_window_adapter.h"
#include "platform/paths.h"
#include "platform/vcl/forms.h"
#include "reference/setup_reference_adapter.h"
#include "store/setupload.h"
#include "store/setups.h"

#include <QApplication>
#include <cstdio>
#include <string>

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

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velmar REZarivo"));
    // The main window is hidden while the log window runs: the program ends when the main
    // window closes, not when the last visible window does.
    QApplication::setQuitOnLastWindowClosed(false);
    zv::app::InstalliereProgrammSeams();
    // The program folder is the current folder at start, with a trailing "\".
    GlobProgDir = zv::paths::currentDir() + "\\";
    // Process-wide services in the start-up order; freed in reverse order.
    ErzeugeSetups();
    // The engine of the older table files, for the one-time copy of old tables when the
    // main window starts the table layer.
    zv::app::InstalliereIsamShell();
    // Loading and saving the settings reach the reference data and the window side
    // through these adapters.
    SetupReferenzAdapter referenz;
    SetupFensterAdapter fenster;
    SetupDiensteInstallieren(&referenz, &fenster);
    // The points rules look calls up in the prefix tables.
    InstalliereTabellenPrefixSuche();
    // The contest actions open the configuration dialog, the log window and the memo
    // tool through their hook.
    TProgrammFensterMitKonfig programmFenster;
    InstalliereContestFenster(&programmFenster);
    // The main window's two update buttons start the prefix and call-data updates; an
    // unpacking reports in its message window.
    TContestBrow::UpdateHook = UpdateKnopfGeklickt;
    InstalliereZipMsgform(nullptr);
    // The lists' popups and the menu pictures in the program's look.
    ToLayoutBrow::InstalliereMenueZeichnung();
    // A seam without its window fails loudly whenever it is called; say so at once.
    for (const std::string& fehlt : zv::app::FehlendeSeams()) {
        SchreibeProtokoll("no window installed for: " + fehlt);
        std::fprintf(stderr, "no window installed for: %s\n", fehlt.c_str());
    }

    int rc = 0;
    {
        auto hauptfenster = zv::vcl::CreateForm<TContestBrow>(nullptr);
        rc = hauptfenster->Abbruchcode;
        if (rc == 0) {
            hauptfenster->OnClose = [](zv::vcl::TComponent*, zv::vcl::TCloseAction&) { QApplication::quit(); };
            hauptfenster->Show();
            // The loop ends when the main window has closed (its close wrote the settings
            // and closed the data layer).
            if (hauptfenster->Visible()) rc = QApplication::exec();
        }
    }

    TContestBrow::UpdateHook = nullptr;
    InstalliereContestFenster(nullptr);
    SetupDiensteInstallieren(nullptr, nullptr);
    FreigebenSetups();
    return rc;
}
