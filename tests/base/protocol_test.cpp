/*
 * Pins down when SchreibeProtokoll writes to protokoll.dat. The first call after the settings
 * exist decides by whether the file is there, and later calls follow that decision. SetUp and
 * TearDown therefore put the shared status back to 0, and a fixed clock makes whole lines
 * comparable.
 */
#include "base/globals.h"
#include "base/protocol.h"
#include "platform/clock.h"
#include "support/temp_dir.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {
struct ProtocolRun : testing::Test {
    zvtest::TempDir dir{true};
    zv::FixedClock clock;
    void SetUp() override {
        GlobProtokollStatus = 0;
        GlobSetupsVorhanden = true;
        clock.time = {2021, 4, 13, 9, 5, 31, 0};
        zv::setClock(&clock);
    }
    void TearDown() override {
        GlobProtokollStatus = 0;
        GlobSetupsVorhanden = false;
        zv::setClock(nullptr);
    }
};
} // namespace

TEST_F(ProtocolRun, OnWhenTheFileExistsAtTheFirstCall) {
    dir.write("protokoll.dat", "old contents\r\n");
    SchreibeProtokoll("dataquery 3");
    SchreibeProtokoll("zwei");
    // The first entry replaces the old contents and the second is appended.
    EXPECT_EQ(dir.read("protokoll.dat"), " 13.04 09:05:31 dataquery 3\r\n 13.04 09:05:31 zwei\r\n");
}

TEST_F(ProtocolRun, OffForTheWholeRunWhenMissingAtTheFirstCall) {
    SchreibeProtokoll("eins");
    // Creating the file now comes too late, as the first call has already switched logging off.
    dir.write("protokoll.dat", "");
    SchreibeProtokoll("zwei");
    EXPECT_EQ(dir.read("protokoll.dat"), "");
}

TEST_F(ProtocolRun, CallsBeforeTheSettingsExistDecideNothing) {
    GlobSetupsVorhanden = false;
    SchreibeProtokoll("früh");
    EXPECT_EQ(GlobProtokollStatus, 0);
    GlobSetupsVorhanden = true;
    dir.write("protokoll.dat", "");
    SchreibeProtokoll("später");
    EXPECT_EQ(dir.read("protokoll.dat"), " 13.04 09:05:31 später\r\n");
}
