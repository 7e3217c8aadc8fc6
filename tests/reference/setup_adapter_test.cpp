// The settings reach the real prefix and mode services through the adapter: what a
// load hands over is in the services, and a save reads the same values back.
#include "base/globals.h"
#include "reference/callsign.h"
#include "reference/modes.h"
#include "reference/setup_reference_adapter.h"
#include "store/setup_doubles.h"
#include "store/connections.h"
#include "store/setupmapping.h"
#include "support/temp_dir.h"

#include <cstring>
#include <gtest/gtest.h>
#include <memory>

namespace {

struct SetupAdapter : testing::Test {
    // The prefix service opens its tables in the current folder.
    zvtest::TempDir dir{true};
    SetupReferenzAdapter referenz;
    FensterDouble fenster;
    SetupDienste dienste{referenz, fenster};
    // Loading also sets process-wide values; they go back afterwards.
    const std::int32_t utc = GlobUTCVersatz, lokal = GlobLokalVersatz;
    const bool utcAuto = GlobUTCVonWindows;
    void SetUp() override {
        Modi().reset();
        Prefixe().reset();
    }
    void TearDown() override {
        Modi().reset();
        Prefixe().reset();
        GlobUTCVersatz = utc;
        GlobLokalVersatz = lokal;
        GlobUTCVonWindows = utcAuto;
        SQLiteDriverListe().SchliesseConnections(false);
    }
};

TCallSuffix suffix(const char* c, std::uint8_t d, std::uint8_t frei) {
    TCallSuffix s{};
    s.C.assign(c);
    s.D = d;
    s.reserve[0] = frei;
    s.reserve[1] = static_cast<std::uint8_t>(frei + 1);
    return s;
}

} // namespace

TEST_F(SetupAdapter, LoadFillsTheServicesAndSaveReadsThemBack) {
    auto rec = std::make_unique<TSetupVo>();
    auto zus = std::make_unique<TSetupVoZus>();
    for (int k = 0; k < 9; ++k) {
        rec->CallSuffixe[k] = suffix(k == 0 ? "QRP" : "A", static_cast<std::uint8_t>(k), 0x40);
        zus->CallSuffixe2[k] = suffix("MM", static_cast<std::uint8_t>(10 + k), 0x60);
    }
    zus->ModiZus[1].assign("USB,LSB");
    zus->EinzelModi[0].assign("FT8");
    zus->EinzelModi[3].assign("JS8");
    zus->Modertty.assign("RTTY45");
    zus->Modeatv.assign("DATV");
    rec->_call.assign("OE3XYZ");

    auto s = std::make_unique<ToSetups>();
    Prefixe().GlobPrefixMenue = true;
    SetupsAusRecords(*s, *rec, *zus, dienste);

    TCallSuffix eins = Prefixe().getCallSuffix(1), zehn = Prefixe().getCallSuffix(10);
    EXPECT_EQ(std::memcmp(&eins, &rec->CallSuffixe[0], sizeof eins), 0);
    EXPECT_EQ(std::memcmp(&zehn, &zus->CallSuffixe2[0], sizeof zehn), 0);
    EXPECT_EQ(Modi().GetModiZus(1), "USB,LSB");
    EXPECT_EQ(Modi().AnzEinzelModi(), 2);
    EXPECT_EQ(Modi().GetEinzelModi(1), "JS8");
    EXPECT_EQ(Modi().getModeRTTY(), "RTTY45");
    EXPECT_EQ(Modi().getModeATV(), "DATV");
    // The prefix lookup does not exist yet: the own country stays at its default, and
    // the menu mode is back as it was.
    EXPECT_EQ(s->_GlobDOKDXCC, "DL");
    EXPECT_EQ(s->Weitere.DOK, "DOK");
    EXPECT_TRUE(Prefixe().GlobPrefixMenue);

    auto rec2 = std::make_unique<TSetupVo>();
    auto zus2 = std::make_unique<TSetupVoZus>();
    SetupsInRecords(*s, *rec2, *zus2, false, dienste);
    EXPECT_EQ(std::memcmp(rec2->CallSuffixe, rec->CallSuffixe, sizeof rec->CallSuffixe), 0);
    EXPECT_EQ(std::memcmp(zus2->CallSuffixe2, zus->CallSuffixe2, sizeof zus->CallSuffixe2), 0);
    EXPECT_EQ(std::memcmp(zus2->ModiZus, zus->ModiZus, sizeof zus->ModiZus), 0);
    EXPECT_EQ(zus2->EinzelModi[0].str(), "FT8");
    EXPECT_EQ(zus2->EinzelModi[1].str(), "JS8");
    EXPECT_EQ(zus2->EinzelModi[3].str(), "");
    EXPECT_EQ(zus2->Modertty.str(), "RTTY45");
    EXPECT_EQ(zus2->Modeatv.str(), "DATV");
}

TEST_F(SetupAdapter, MenuModeGoesToThePrefixService) {
    referenz.setGlobPrefixMenue(false);
    EXPECT_FALSE(Prefixe().GlobPrefixMenue);
    EXPECT_FALSE(referenz.GlobPrefixMenue());
}
