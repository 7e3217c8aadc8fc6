// The program started in a folder that still holds the old settings table: the start
// installs the table engine, the settings load from the old records (copied once into
// the settings database), and the old file lies in "VOOLD" afterwards.
#include "app/isamstart.h"
#include "base/globals.h"
#include "isam/isamerrorstack.h"
#include "platform/paths.h"
#include "store/datbase.h"
#include "store/setup_doubles.h"
#include "store/setupload.h"
#include "store/setuptables.h"
#include "support/temp_dir.h"

#include <cstring>

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

TEST(OldSettingsStart, TheProgramStartsWithTheOldSettingsAndMovesTheFileAside) {
    zvtest::TempDir dir(true);
    GlobProgDir = zv::paths::currentDir() + "\\";
    zv::app::InstalliereIsamShell();
    ErzeugeSetups();
    ASSERT_TRUE(DBFkt().Initialisiere_Datenbanken());

    // The old settings as the engine writes them.
    TSetupVo alt{};
    alt._call = "DL9ÄBC";
    alt.VNName = "Jürgen Groß €";
    {
        TdbSetup t(eSetupVo, eTreiberIsam);
        t.Clear();
        t.setRec(alt);
        ASSERT_TRUE(t.Add());
        alt = t.getRecVO(); // with the number the engine gave it
    }
    ASSERT_TRUE(fs::exists(dir.path() / "VOSETUP.DAT"));
    const std::string altDatei = dir.read("VOSETUP.DAT");

    ReferenzDouble ref;
    FensterDouble fenster;
    SetupDienste dienste{ref, fenster};
    EXPECT_TRUE(LadeSetups(Setups(), dienste));
    EXPECT_EQ(Setups().GlobCall_.str(), "DL9ÄBC");
    EXPECT_EQ(Setups().getEigDaten()->Name_, "Jürgen Groß €");
    EXPECT_FALSE(fs::exists(dir.path() / "VOSETUP.DAT"));
    EXPECT_EQ(dir.read("VOOLD/VOSETUP.DAT"), altDatei);
    {
        TdbSetup t(eSetupVo, eTreiberSQLite);
        ASSERT_TRUE(t.mitopendb);
        ASSERT_TRUE(t.Erste(1, eDBLimit1));
        const TSetupVo neu = t.getRecVO();
        EXPECT_EQ(std::memcmp(&neu, &alt, sizeof alt), 0);
    }

    std::string offen;
    DBFkt().Schliesse_Datenbanken(offen);
    EXPECT_TRUE(offen.empty());
    FreigebenSetups();
    IFDSetShell(nullptr);
    IFDSetDebugStack(nullptr);
    GlobProgDir.clear();
}

} // namespace
