// The points rules' DXCC lookup over the real prefix tables.
#include "contest/pointslookup.h"
#include "contest/prefixsuche_tabellen.h"
#include "reference/prefix_fixture.h"

using prefixtest::PrefixTest;

TEST_F(PrefixTest, RulesLookUpCallsInTheRealPrefixTables) {
    fuelleAlle();
    auto vorher = SetzePrefixSucheOeffner({});
    InstalliereTabellenPrefixSuche();
    Prefixe().GlobPrefixMenue = true;
    EXPECT_EQ(DXCCHeute("DL1ABC", nullptr, nullptr, nullptr), "DL");
    EXPECT_EQ(DXCCHeute("K1ABC", nullptr, nullptr, nullptr), "K");
    // Unresolved after a resolved one: nothing of the earlier search is taken.
    EXPECT_EQ(DXCCHeute("QQ0QQ", nullptr, nullptr, nullptr), "");
    // The caller's own open main list serves as well.
    TdbPrefix haupt(ePrefix, eTreiberSQLite);
    EXPECT_EQ(DXCCHeute("F5XYZ", &haupt, nullptr, nullptr), "F");
    EXPECT_TRUE(Prefixe().GlobPrefixMenue); // the choice switch is back as it was
    SetzePrefixSucheOeffner(vorher);
}
