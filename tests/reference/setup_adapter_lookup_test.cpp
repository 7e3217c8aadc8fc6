// The settings loader's lookup of the own call goes to the real prefix tables.
#include "reference/prefix_fixture.h"
#include "reference/setup_reference_adapter.h"

using prefixtest::PrefixTest;

TEST_F(PrefixTest, SettingsLookupAnswersTheEntityOfTheOwnCall) {
    fuelleAlle();
    SetupReferenzAdapter referenz;
    std::string dxcc = "unverändert";
    EXPECT_EQ(referenz.FindePrefix("DL1ABC", 0, dxcc), 0);
    EXPECT_EQ(dxcc, "DL");
    dxcc = "unverändert";
    EXPECT_NE(referenz.FindePrefix("QQ0QQ", 0, dxcc), 0);
    EXPECT_EQ(dxcc, "unverändert"); // nothing of an earlier search is handed out
}
