// The program's start installs every seam it has; what is still missing is named.
#include "app/programstart.h"
#include "platform/seams.h"
#include "reference/dxccchoice.h"
#include "support/seam_guard.h"

#include <gtest/gtest.h>

TEST(ProgrammStart, InstallsEverySeamItHas) {
    // Without any: every seam of the platform and the protocol are named.
    zv::seams::install(static_cast<zv::seams::MessageDialogs*>(nullptr));
    zv::seams::install(static_cast<zv::seams::FileDialogs*>(nullptr));
    zv::seams::install(static_cast<zv::seams::Shell*>(nullptr));
    zv::seams::install(static_cast<zv::seams::Progress*>(nullptr));
    zv::seams::install(static_cast<zv::seams::Beeper*>(nullptr));
    zv::seams::installProtocol(nullptr);
    InstalliereDXCCWaehler(nullptr);
    EXPECT_EQ(zv::app::FehlendeSeams(), (std::vector<std::string>{"messages", "file dialogs", "shell", "progress",
                                                                  "beeper", "protocol", "DXCC chooser"}));

    zv::app::InstalliereProgrammSeams();
    EXPECT_TRUE(zv::app::FehlendeSeams().empty());
    zv::seams::installProtocol(nullptr);
    InstalliereDXCCWaehler(nullptr);
}
