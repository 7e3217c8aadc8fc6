// Program start. The main window does not exist yet: the program starts its services,
// loads the settings, reports that the window is missing, saves the settings and ends.
#include "base/globals.h"
#include "contest/prefixsuche_tabellen.h"
#include "kit/qt_seams.h"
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
    zv::kit::installQtSeams();
    // The program folder is the current folder at start, with a trailing "\".
    GlobProgDir = zv::paths::currentDir() + "\\";
    // Process-wide services in the start-up order; freed in reverse order.
    ErzeugeSetups();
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
    LadeSetups();

    std::puts("The contest logger's main window is not built yet; the base library is.");

    SpeichereSetups(false);
    SetupDiensteInstallieren(nullptr, nullptr);
    std::string offen;
    DBFkt().Schliesse_Datenbanken(offen);
    FreigebenSetups();
    return 0;
}
