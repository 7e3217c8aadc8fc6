// The program block: the services in their start-up order, the program's set-up (every
// seam, hook and window), the main window, the message loop. The main window starts the
// file engine, opens the tables and loads the settings; closing it writes the settings
// back and closes the data layer.
#include "app/contestbrow.h"
#include "app/programstart.h"
#include "base/globals.h"
#include "base/protocol.h"
#include "platform/paths.h"
#include "platform/vcl/window_system.h"
#include "platform/vcl/forms.h"
#include "store/setups.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    zv::vcl::WindowSystem app(argc, argv, "Velmar REZarivo");
    // The main window is hidden while the log window runs: the program ends when the main
    // window closes, not when the last visible window does.
    app.setQuitOnLastWindowClosed(false);
    // The dialogs first, so that the services' start can report.
    zv::app::InstalliereProgrammSeams();
    // The program folder is the current folder at start, with a trailing "\".
    GlobProgDir = zv::paths::currentDir() + "\\";
    // Process-wide services in the start-up order; freed in reverse order.
    ErzeugeSetups();
    int rc = 0;
    {
        zv::app::TProgrammEinrichtung einrichtung;
        // A seam without its window would fail whenever it is called: the program does not
        // start without every one of them.
        const std::string verweigert = zv::app::StartVerweigerung();
        if (!verweigert.empty()) {
            SchreibeProtokoll(verweigert);
            std::fprintf(stderr, "%s\n", verweigert.c_str());
            rc = 2;
        } else if (!einrichtung.DatenordnerBereit()) {
            // The data folder can lock no file (told): the program opens nothing there.
            rc = 3;
        } else {
            zv::app::LadeProgrammDateien();
            auto hauptfenster = zv::vcl::CreateForm<TContestBrow>(nullptr);
            rc = hauptfenster->Abbruchcode;
            if (rc == 0) {
                hauptfenster->OnClose = [](zv::vcl::TComponent*, zv::vcl::TCloseAction&) {
                    zv::vcl::WindowSystem::quit();
                };
                hauptfenster->Show();
                // The loop ends when the main window has closed (its close wrote the
                // settings and closed the data layer).
                if (hauptfenster->Visible()) rc = app.run();
                // Settings of the run that could not be written (told) end it with a status
                // that says so.
                if (rc == 0) rc = hauptfenster->Abbruchcode;
            }
        }
    }
    FreigebenSetups();
    return rc;
}
