// The program's set-up installs every seam, hook and window the lower layers may ask
// for; with any one of them missing the start is refused, naming it.
#include "app/programstart.h"
#include "output/ausgabefenster.h"
#include "output/seitengeraet.h"
#include "platform/desktop_seams.h"
#include "platform/printer_device.h"
#include "platform/seams.h"
#include "program_road_fenster.h"
#include "reference/dxccchoice.h"
#include "support/seam_guard.h"

#include <gtest/gtest.h>

#include <functional>


TEST(ProgrammStart, TheSetUpInstallsEverythingAndAMissingPartRefusesTheStart) {
    struct Teil {
        const char* name;
        std::function<void()> entferne;
    };
    const Teil teile[] = {
        {"messages", [] { zv::seams::install(static_cast<zv::seams::MessageDialogs*>(nullptr)); }},
        {"file dialogs", [] { zv::seams::install(static_cast<zv::seams::FileDialogs*>(nullptr)); }},
        {"shell", [] { zv::seams::install(static_cast<zv::seams::Shell*>(nullptr)); }},
        {"progress", [] { zv::seams::install(static_cast<zv::seams::Progress*>(nullptr)); }},
        {"beeper", [] { zv::seams::install(static_cast<zv::seams::Beeper*>(nullptr)); }},
        {"font dialog", [] { zv::seams::install(static_cast<zv::seams::FontDialog*>(nullptr)); }},
        {"protocol", [] { zv::seams::installProtocol(nullptr); }},
        {"desktop", [] { zv::seams::install(static_cast<zv::seams::Desktop*>(nullptr)); }},
        {"printer dialogs", [] { zv::seams::install(static_cast<zv::seams::PrinterDialogs*>(nullptr)); }},
        {"printer device", [] { zv::print::install(nullptr); }},
        {"DXCC chooser", [] { InstalliereDXCCWaehler(nullptr); }},
        {"printer choice", [] { InstalliereDruckerWahl(nullptr); }},
        {"output windows", [] { InstalliereAusgabeFenster(nullptr); }},
    };
    for (const Teil& t : teile) {
        SCOPED_TRACE(t.name);
        {
            zv::app::TProgrammEinrichtung einrichtung;
            EXPECT_EQ(zv::app::FehlendeSeams(), std::vector<std::string>{});
            EXPECT_EQ(zv::app::StartVerweigerung(), "");
            t.entferne();
            EXPECT_EQ(zv::app::FehlendeSeams(), std::vector<std::string>{t.name});
            EXPECT_EQ(zv::app::StartVerweigerung(),
                      std::string("The program cannot start: no window installed for: ") + t.name);
        }
    }
    // Going away, the set-up takes its hooks back.
    EXPECT_FALSE(AusgabeFensterInstalliert());
    EXPECT_FALSE(DruckerWahlInstalliert());
    zv::seams::installProtocol(nullptr);
    InstalliereDXCCWaehler(nullptr);
    apptest::ScriptedDialogeZurueck();
}
