// Program start. The main window does not exist yet: the program starts its services,
// loads the settings, reports that the window is missing, saves the settings and ends.
#include "app/programstart.h"
#include "app/isamstart.h"
#include "base/globals.h"
#include "base/protocol.h"
#include "browse/memo.h"
#include "contest/contestfenster.h"
#include "contest/prefixsuche_tabellen.h"
#include "kit/setup_window_adapter.h"
#include "platform/paths.h"
#include "reference/setup_reference_adapter.h"
#include "store/datbase.h"
#include "store/setupload.h"
#include "store/setups.h"

#include <QApplication>
#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    zv::app::InstalliereProgrammSeams();
    // The program folder is the current folder at start, with a trailing "\".
    GlobProgDir = zv::paths::currentDir() + "\\";
    // Process-wide services in the start-up order; freed in reverse order.
    ErzeugeSetups();
    // The engine of the older table files, for the one-time copy of old tables.
    zv::app::InstalliereIsamShell();
    if (!DBFkt().Initialisiere_Datenbanken()) {
        FreigebenSetups();
        return 1;
    }
    // Loading and saving the settings reach the reference data and the window side
    // through these adapters.
    SetupReferenzAdapter referenz;
    SetupFensterAdapter fenster;
    SetupDiensteInstallieren(&referenz, &fenster);
    // The points rules look calls up in the prefix tables.
    InstalliereTabellenPrefixSuche();
    // The contest actions open the memo tool through their hook.
    TToolsContestFenster werkzeugFenster;
    InstalliereContestFenster(&werkzeugFenster);
    // A seam without its window fails loudly whenever it is called; say so at once.
    for (const std::string& fehlt : zv::app::FehlendeSeams()) {
        SchreibeProtokoll("no window installed for: " + fehlt);
        std::fprintf(stderr, "no window installed for: %s\n", fehlt.c_str());
    }
    if (!LadeSetups()) std::fputs("The settings could not be read; the program starts with its defaults.\n", stderr);

    std::puts("The contest logger's main window is not built yet; the base library is.");

    // Both settings records are written together or not at all; a failure is the
    // program's exit status.
    const bool gespeichert = SpeichereSetups(false);
    if (!gespeichert) std::fputs("The settings could not be saved.\n", stderr);
    InstalliereContestFenster(nullptr);
    SetupDiensteInstallieren(nullptr, nullptr);
    std::string offen;
    DBFkt().Schliesse_Datenbanken(offen);
    FreigebenSetups();
    return gespeichert ? 0 : 1;
}
