#include "base/globals.h"
#include "store_fixture.h"

#include "platform/paths.h"
#include "store/stillefehler.h"

#include <filesystem>

using namespace storetest;
using zv::seams::MessageKind;
namespace fs = std::filesystem;

using Verbindungen = StoreTest;

TEST(ToSQLiteDriverListe, FileNamesOfTheGroups) {
    EXPECT_EQ(ToSQLiteDriverListe::GetDateiName(eTreiberTabUserDaten), "userdaten.db");
    EXPECT_EQ(ToSQLiteDriverListe::GetDateiName(eTreiberTabUserTempMem), ":memory:");
    EXPECT_EQ(ToSQLiteDriverListe::GetDateiName(eTreiberTabUserDatenExtern1), "userdaten.db");
    EXPECT_EQ(ToSQLiteDriverListe::GetDateiName(eTreiberTabUserFotosExtern2), "userdatenf.db");
    EXPECT_EQ(ToSQLiteDriverListe::GetDateiName(eTreiberTabDatenAppDOK), "datenappdok.db");
    EXPECT_EQ(ToSQLiteDriverListe::GetDateiName(eTreiberTabFirmaADFCDF), "firmaadressen.db");
    EXPECT_EQ(ToSQLiteDriverListe::GetDateiName(eTreiberTabFirmaTempMem), ":memory:");
    GlobProgDir = "C:\\Prog\\";
    EXPECT_EQ(ToSQLiteDriverListe::GetDateiPfad(eTreiberTabFirmaMSW), "C:\\Prog\\");
    EXPECT_EQ(ToSQLiteDriverListe::GetDateiPfad(eTreiberTabUserDaten), "");
    GlobProgDir.clear();
}

TEST_F(Verbindungen, TablesOfOneGroupShareOneConnectionAndFile) {
    TestTabelle a, b;
    ASSERT_EQ(a.open(datei("EINS"), "EINS"), 0);
    ASSERT_EQ(b.open(datei("ZWEI"), "ZWEI"), 0);
    EXPECT_EQ(a.drv()->FDConnection.get(), b.drv()->FDConnection.get());
    EXPECT_TRUE(fs::exists(dir.path() / "userdaten.db"));
}

TEST_F(Verbindungen, ExternGroupsHaveTheirOwnConnection) {
    fs::create_directory(dir.path() / "zweiter");
    auto a = SQLiteDriverListe().InitConnection(eTreiberTabUserDaten, datei("X"));
    auto b = SQLiteDriverListe().InitConnection(eTreiberTabUserDatenExtern1, dir.file("zweiter/X"));
    ASSERT_TRUE(a && b);
    EXPECT_NE(a.get(), b.get());
    EXPECT_TRUE(fs::exists(dir.path() / "zweiter" / "userdaten.db"));
    // The first opening fixes a group's file.
    EXPECT_EQ(SQLiteDriverListe().InitConnection(eTreiberTabUserDaten, dir.file("zweiter/X")).get(), a.get());
}

TEST_F(Verbindungen, FolderPartOfThePath) {
    fs::create_directory(dir.path() / "ordner");
    // Without a closing separator the last part is a file name; with it, the folder.
    ASSERT_TRUE(SQLiteDriverListe().InitConnection(eTreiberTabUserCalls, dir.file("ordner")));
    EXPECT_TRUE(fs::exists(dir.path() / "usercalls.db"));
    ASSERT_TRUE(SQLiteDriverListe().InitConnection(eTreiberTabUserLogbuch, dir.file("ordner/")));
    EXPECT_TRUE(fs::exists(dir.path() / "ordner" / "userlogbuch.db"));
    // An empty path is the current folder.
    ASSERT_TRUE(SQLiteDriverListe().InitConnection(eTreiberTabUpdate, ""));
    EXPECT_TRUE(fs::exists(dir.path() / "update.db"));
}

TEST_F(Verbindungen, InMemoryGroupsMakeNoFileAndCanStayOpen) {
    {
        TestTabelle t;
        ASSERT_EQ(t.open("", "MEM", eTreiberTabUserTempMem), 0);
        ASSERT_TRUE(t.add("DL1ABC", 1, 'A'));
    }
    EXPECT_TRUE(fs::is_empty(dir.path()));
    SQLiteDriverListe().SchliesseConnections(true);
    {
        TestTabelle t;
        ASSERT_EQ(t.open("", "MEM", eTreiberTabUserTempMem), 0);
        EXPECT_EQ(t.local->trUsedRecs(), 1);
    }
    SQLiteDriverListe().SchliesseConnections(false);
    TestTabelle t;
    ASSERT_EQ(t.open("", "MEM", eTreiberTabUserTempMem), 0);
    EXPECT_EQ(t.local->trUsedRecs(), 0);
}

TEST_F(Verbindungen, AFileThatCannotBeCreatedIsReported) {
    zvtest::messages().expect(MessageKind::Error, false, "File cannot be opened. ");
    EXPECT_FALSE(SQLiteDriverListe().InitConnection(eTreiberTabUserDaten, dir.file("fehlt/gibtsnicht/X")));
    TestTabelle t;
    zvtest::messages().expect(MessageKind::Error, false, "File cannot be opened");
    EXPECT_EQ(t.open(dir.file("fehlt/X")), 2);
}

// A file named without a folder (the data folder the current one, as where the program
// is started in its own folder) that cannot be opened (a folder stands under its name) is
// told with its folder, as the user knows it, also where a caller holds the failure back.
TEST_F(Verbindungen, AFileNamedWithoutAFolderThatCannotBeOpenedIsToldWithItsFolder) {
    fs::create_directory(dir.path() / "userdaten.db");
    const std::string gesagt = zv::paths::currentDir() + "/userdaten.db unable to open database file";
    zvtest::messages().expect(MessageKind::Error, false, gesagt);
    EXPECT_FALSE(SQLiteDriverListe().InitConnection(eTreiberTabUserDaten, "X"));
    EXPECT_TRUE(zvtest::messages().allUsed());
    ASSERT_EQ(zvtest::messages().seen.size(), 1u);
    EXPECT_EQ(zvtest::messages().seen[0].text, gesagt);
    TStilleFehler still(eTreiberTabUserDaten);
    EXPECT_FALSE(SQLiteDriverListe().InitConnection(eTreiberTabUserDaten, "X"));
    EXPECT_EQ(still.fehler(), gesagt);
    EXPECT_EQ(zvtest::messages().seen.size(), 1u);
}

TEST_F(Verbindungen, AFileThatIsNoDatabaseIsLeftUntouched) {
    const std::string inhalt(3000, 'x');
    dir.write("userdaten.db", inhalt);
    TestTabelle t;
    // Told as the damaged file it is, with its name and what to do; no table's name.
    zvtest::messages().expect(MessageKind::Error, false,
                              "The file is damaged: " + dir.file("userdaten.db") +
                                  "\r\nQuit the program and replace the file with a backup copy.");
    EXPECT_EQ(t.open(datei()), 2);
    EXPECT_EQ(dir.read("userdaten.db"), inhalt);
    EXPECT_FALSE(fs::exists(dir.path() / "userdaten.db-journal"));
}

TEST_F(Verbindungen, ClosingKeepsConnectionsOfOpenTablesUsable) {
    TestTabelle t;
    ASSERT_EQ(t.open(datei()), 0);
    ASSERT_TRUE(t.add("DL1ABC", 1, 'A'));
    SQLiteDriverListe().SchliesseConnections(false);
    EXPECT_FALSE(SQLiteDriverListe().Connection(eTreiberTabUserDaten));
    // The open table still holds its connection until it closes.
    EXPECT_TRUE(t.add("DL2ABC", 2, 'A'));
    EXPECT_EQ(t.local->trUsedRecs(), 2);
}
