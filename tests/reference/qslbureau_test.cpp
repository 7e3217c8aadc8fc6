// The QSL-bureau key, the entity lists of the choosers and the "FK/C" repair, on the
// fixture's prefix tables.
#include "prefix_fixture.h"

#include <algorithm>

using namespace prefixtest;

namespace {

struct QSLBureau : PrefixTest {
    void SetUp() override {
        PrefixTest::SetUp();
        fuelleAlle();
    }
};

TEST_F(QSLBureau, KeyIsTheManagersEntityOrTheQsosAndSortsByManager) {
    struct Fall {
        const char *call, *via, *dxcc;
        bool sortierung;
        const char* erwartet;
    };
    const Fall faelle[] = {
        {"W1AW", "", "K", false, "K"},
        {"W1AW", "", "K", true, "K     W1      "},
        {"KL7XYZ", "", "KL7", true, "KL7   KL7XYZ  "},
        {"F5ABC", "DL1ABC", "F", false, "DL"},
        {"F5ABC", "DL1ABC", "F", true, "DL    DL1ABC"},
        {"F5ABC", "QQ9ZZZ", "F", false, "F"}, // a manager not found keeps the QSO's entity
        {"AB1CDEFGHIJ", "", "K", true, "K     W1      "},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.call) + " via " + f.via);
        EXPECT_EQ(Prefixe().GetQSLBureau(f.call, f.via, f.dxcc, f.sortierung), f.erwartet);
        EXPECT_TRUE(Prefixe().GlobPrefixMenue);
    }
    Prefixe().GlobPrefixMenue = false;
    Prefixe().GetQSLBureau("F5ABC", "DL1ABC", "F", false);
    EXPECT_FALSE(Prefixe().GlobPrefixMenue);
}

TEST_F(PrefixTest, QslBureauWithoutManagerOpensNoTable) {
    EXPECT_EQ(Prefixe().GetQSLBureau("W1AW", "", "K", true), "K     W1      ");
    EXPECT_EQ(Prefixe().GetQSLBureau("DL1ABC", "", "DL", false), "DL");
    EXPECT_EQ(SQLiteDriverListe().Connection(eTreiberTabDaten), nullptr);
    EXPECT_EQ(SQLiteDriverListe().Connection(eTreiberTabUserDaten), nullptr);
}

TEST_F(QSLBureau, ManagerLookupSeesChangedTablesAndANewDataFolder) {
    EXPECT_EQ(Prefixe().GetQSLBureau("F5ABC", "DL1ABC", "F", false), "DL");

    // The main list filled anew without Germany: the same manager is no longer found.
    std::vector<std::string> ohneDL;
    for (const std::string& z : hauptListe())
        if (z.rfind("DL;", 0) != 0 && z.rfind("DA;", 0) != 0) ohneDL.push_back(z);
    fuelle(ePrefix, ohneDL);
    EXPECT_EQ(Prefixe().GetQSLBureau("F5ABC", "DL1ABC", "F", false), "F");

    // An own prefix for the manager's call counts before the main list.
    eigen("DL1ABC", "I");
    EXPECT_EQ(Prefixe().GetQSLBureau("F5ABC", "DL1ABC", "F", false), "I");

    // The data layer closes its connections and the tables of another folder are used.
    zv::reference::PrefixAbbild::vergesseAlle();
    SQLiteDriverListe().SchliesseConnections(false);
    zvtest::TempDir anderer(true);
    fuelle(ePrefix, {"DL;HS;;26;49;AS;Thailand;HS;OK03;;;;;;;;;;387;;;7;;;;;H;"});
    EXPECT_EQ(Prefixe().GetQSLBureau("F5ABC", "DL1ABC", "F", false), "HS");
    zv::reference::PrefixAbbild::vergesseAlle();
    SQLiteDriverListe().SchliesseConnections(false);
}

TEST_F(QSLBureau, EntityListsOfTheChoosers) {
    // the main list and its replacement fill the table anew
    std::vector<std::string> zeilen = hauptListe();
    for (const char* z : {"GM;GM;;14;27;EU;Scotland;GM;IO86;;;;;;;;;;279;;;;;;;;H;",
                          "GM/SC;GM;;14;27;EU;Scotland (SC);GM;;;;;;;;;;;279;;;;;;;;;",
                          "GM/SH;GM/SH;;14;27;EU;Shetland Islands;;;;;;;;;;;;279;;;;;;;;H;"})
        zeilen.push_back(z);
    fuelle(ePrefix, zeilen);
    std::vector<std::string> haupt;
    Prefixe().getPrefixListe(haupt, true, false, true, false, false);
    std::vector<std::string> erwartet = {"CE9",  "DL",  "DLDM", "DMY2", "E5/N", "E5/S",  "EA8",   "F",
                                         "FT5W", "FT5X", "FT5Z", "GM",   "HS",   "I",     "JW",    "K",
                                         "KL7",  "RA-AS", "RA-EU", "ST",  "VP8",  "VP8/G", "VP8/H", "Z8"};
    std::vector<std::string> sortiert = haupt;
    std::sort(sortiert.begin(), sortiert.end());
    EXPECT_EQ(sortiert, erwartet); // "GM/SH" is left out

    // The plain main list is kept: a change of the table is not seen until a reset.
    zeilen.push_back("ZZ;ZZ;;1;1;EU;Testland;;;;;;;;;;;;999;;;;;;;;H;");
    fuelle(ePrefix, zeilen);
    std::vector<std::string> wieder;
    Prefixe().getPrefixListe(wieder, true, false, true, false, false);
    EXPECT_EQ(wieder, erwartet);
    std::vector<std::string> mitLand;
    Prefixe().getPrefixListe(mitLand, true, false, true, true, true);
    EXPECT_NE(std::find(mitLand.begin(), mitLand.end(), "ZZ;Testland;"), mitLand.end());

    // with the deleted ones: every entity once, entries that are not main entries marked
    std::vector<std::string> alle;
    Prefixe().getPrefixListe(alle, false, true, true, false, true);
    EXPECT_EQ(std::count(alle.begin(), alle.end(), "DL;;"), 1);
    EXPECT_EQ(std::count(alle.begin(), alle.end(), "GM;;"), 1);

    // WAE codes: each once
    std::vector<std::string> wae;
    Prefixe().getPrefixListe(wae, true, true, false, true, false);
    EXPECT_EQ(wae, (std::vector<std::string>{"IT9;Sicily", "JW/B;Bear Island"}));
}

TEST_F(QSLBureau, FkcBecomesTheMainEntryOfItsEntity) {
    std::vector<std::string> zeilen = hauptListe();
    zeilen.push_back("FK/C;FK/C;;32;56;OC;Chesterfield Islands;;QH90;;;;;;;;;;512;;;;;;;;;");
    fuelle(ePrefix, zeilen);
    TdbPrefix db(ePrefix, eTreiberSQLite);
    ASSERT_TRUE(db.FindeDXCCPrefix("FK/C", "FK/C"));
    EXPECT_NE(db.Sel(), 'H');
    Prefixe().KorrekturPrefixDateiVO();
    TdbPrefix nach(ePrefix, eTreiberSQLite);
    ASSERT_TRUE(nach.FindeDXCCPrefix("FK/C", "FK/C"));
    EXPECT_EQ(nach.Sel(), 'H');
}

} // namespace
