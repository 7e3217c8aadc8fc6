/*
 * Creates tables through the store's open calls and compares what ends up in the database file
 * with the exact statements expected. The file is read back with the sqlite3 command-line tool, in
 * a process of its own, so the driver's view of the schema is not what gets compared. The open
 * results form the common thread: 0 for a table opened, 1 for a handle that is already open, 2 for
 * a refusal. Tests that reopen a table let the first handle go out of scope before they open the
 * next one.
 */
#include "platform/paths.h"
#include "store_fixture.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <sqlite3.h>
#include <cstdio>

using namespace storetest;
using zv::seams::MessageKind;

namespace {

// Returns the tool's standard output unchanged; if the pipe can't be opened the result is empty.
// The path stands in single quotes, so the shell passes blanks in it on as part of one argument.
std::string schema(const std::string& file) {
    std::string cmd = "sqlite3 '" + zv::paths::toFs(file).string() + "' .schema";
    std::string out;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return out;
    // A statement longer than 511 characters arrives in several pieces, which the appending joins
    // again.
    std::array<char, 512> buf{};
    while (fgets(buf.data(), static_cast<int>(buf.size()), p)) out += buf.data();
    pclose(p);
    return out;
}

} // namespace

using Schema = StoreTest;

TEST_F(Schema, OpeningOnAnEmptyFolderCreatesFileTableAndIndexes) {
    TestTabelle t;
    ASSERT_EQ(t.open(datei()), 0);
    // SQLite creates sqlite_sequence itself because of AUTOINCREMENT. Index n is built from
    // sortkeys[n], so the order of the keys fixes the index names: "Band,Nummer DESC" is entry 2
    // and becomes TEST_index2, with DESC outside the quoted column name.
    EXPECT_EQ(schema(dir.file("userdaten.db")),
              "CREATE TABLE IF NOT EXISTS \"TEST\" (\"hrowID\" INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL UNIQUE,"
              "\"Call\" VARCHAR(20) COLLATE NOCASE,\"Nummer\" INTEGER,\"Band\" VARCHAR(1),\"Rec\" BLOB );\n"
              "CREATE TABLE sqlite_sequence(name,seq);\n"
              "CREATE INDEX \"TEST_index0\" ON \"TEST\" (\"hrowID\");\n"
              "CREATE INDEX \"TEST_index1\" ON \"TEST\" (\"Call\",\"Nummer\");\n"
              "CREATE INDEX \"TEST_index2\" ON \"TEST\" (\"Band\",\"Nummer\" DESC);\n"
              "CREATE INDEX \"TEST_index3\" ON \"TEST\" (\"Nummer\");\n");
    EXPECT_EQ(t.drv()->getAutoKey(), "autore");
    EXPECT_EQ(t.drv()->sortkeys, (std::vector<std::string>{"hrowID", "Call,Nummer", "Band,Nummer DESC", "Nummer"}));
}

TEST_F(Schema, ReopeningATableAddsOnlyTheIndexesItLacksAndWritesNothingElse) {
    const std::string voll = [&] {
        TestTabelle t;
        // EXPECT rather than ASSERT, because ASSERT expands to a plain return, which a lambda
        // returning a string can't contain.
        EXPECT_EQ(t.open(datei()), 0);
        EXPECT_TRUE(t.add("DL1ABC", 1, 'b'));
        return schema(dir.file("userdaten.db"));
    }();
    SQLiteDriverListe().SchliesseConnections(false);
    ASSERT_EQ(std::system(("sqlite3 '" + zv::paths::toFs(dir.file("userdaten.db")).string() +
                           "' 'DROP INDEX \"TEST_index2\"'").c_str()),
              0);
    ASSERT_EQ(schema(dir.file("userdaten.db")).find("TEST_index2"), std::string::npos);
    {
        TestTabelle t;
        ASSERT_EQ(t.open(datei()), 0);
        // The lost index is back (at the end of the schema), nothing else changed.
        const auto zeilen = [](const std::string& text) {
            std::vector<std::string> z;
            std::size_t a = 0;
            // Each round takes the text up to the next line break, so "a\nb\n" gives "a" and "b".
            // Text after the last break would be dropped; the tool ends its lines with one.
            for (std::size_t e; (e = text.find('\n', a)) != std::string::npos; a = e + 1) z.push_back(text.substr(a, e - a));
            std::sort(z.begin(), z.end());
            return z;
        };
        // Sorted on both sides, since the restored index has moved from its old place to the end.
        EXPECT_EQ(zeilen(schema(dir.file("userdaten.db"))), zeilen(voll));
        EXPECT_TRUE(t.local->trErste(1, eDBLimit1));
        EXPECT_EQ(std::string(t.rec()->call, t.rec()->callLen), "DL1ABC");
    }
    SQLiteDriverListe().SchliesseConnections(false);
    const auto vorher = std::filesystem::last_write_time(zv::paths::toFs(dir.file("userdaten.db")));
    {
        TestTabelle t; // whole: opened without a single write
        ASSERT_EQ(t.open(datei()), 0);
        // This counts rows changed through the connection since it was opened; the file time
        // compared below brings the database file itself into the check.
        EXPECT_EQ(sqlite3_total_changes(t.drv()->FDConnection->handle()), 0);
    }
    EXPECT_EQ(std::filesystem::last_write_time(zv::paths::toFs(dir.file("userdaten.db"))), vorher);
}

TEST_F(Schema, SettingsTableStatement) {
    ToKeys k;
    // The declared autore column does not appear in the table: the generated hrowID takes its
    // place, and the AUTOKEY entry becomes the index on hrowID.
    k.add(4, false, "autore AUTOKEY");
    ToDatBase opener;
    TdbTreiber* tr = nullptr;
    TdbTreiber* local = nullptr;
    ASSERT_EQ(opener.initTreiber(eTreiberSQLite, tr, 100, 100, "VOSETUP", datei("VOSETUP"), 1, nullptr, false,
                                 eTreiberTabUserEinstellungen, eTreiberKonvertNo, {"autore:longint:KEY", "Rec:BLOB:"},
                                 nullptr, local, nullptr, &k, nullptr),
              0);
    EXPECT_EQ(schema(dir.file("usereinstellungen.db")),
              "CREATE TABLE IF NOT EXISTS \"VOSETUP\" (\"hrowID\" INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL "
              "UNIQUE,\"Rec\" BLOB );\n"
              "CREATE TABLE sqlite_sequence(name,seq);\n"
              "CREATE INDEX \"VOSETUP_index0\" ON \"VOSETUP\" (\"hrowID\");\n");
    // The driver handed out through local belongs to the caller.
    delete local;
}

TEST_F(Schema, OnlyWholeAutoKeyColumnsBecomeTheRowReference) {
    TSqliteFelder f;
    f.add("Nummer", "INTEGER", "KEY");
    f.add("wagNummer", "INTEGER", "KEY");
    f.add("lfdNummer", "INTEGER", "KEY");
    TSqLiteDriver d(10, zv::sqlite::Connection::openMemory(), "T", f, nullptr, false, nullptr);
    // Only a whole column name is replaced: "Call,Nummer" becomes "Call,hrowID" and a following
    // DESC survives, while wagNummer, lfdNummer and altautore merely end in a key name and stay.
    d.sortkeys = {"Nummer AUTOKEY", "Gruppe,wagNummer", "Call,Nummer", "lfdNummer", "altautore,Nummer DESC"};
    d.setAutokey("Nummer");
    d.sortkeys[0] = "Nummer";
    d.InitKeys();
    EXPECT_EQ(d.sortkeys, (std::vector<std::string>{"hrowID", "Gruppe,wagNummer", "Call,hrowID", "lfdNummer",
                                                    "altautore,hrowID DESC"}));
    EXPECT_TRUE(d.KeyIstNr(2));
    EXPECT_FALSE(d.KeyIstNr(0));
    // There are five keys, so 9 lies past the end and has to answer false.
    EXPECT_FALSE(d.KeyIstNr(9));
}

TEST_F(Schema, VariableRecordsGetTheirLengthColumn) {
    ToKeys k;
    k.add(4, false, "autore AUTOKEY");
    ToDatBase opener;
    TdbTreiber* tr = nullptr;
    TdbTreiber* local = nullptr;
    ASSERT_EQ(opener.initTreiber(eTreiberSQLite, tr, 400, 100, "VAR", datei("VAR"), 1, nullptr, false,
                                 eTreiberTabUserDaten, eTreiberKonvertNo, {"autore:longint:KEY", "Rec:BLOB:"}, nullptr,
                                 local, nullptr, &k, nullptr),
              0);
    // The two numbers after tr differ here, 400 and 100; with equal ones, as for VOSETUP, no
    // RecSize column appears.
    EXPECT_NE(schema(dir.file("userdaten.db")).find("\"Rec\" BLOB ,\"RecSize\" INTEGER )"), std::string::npos);
    delete local;
}

TEST_F(Schema, ReopeningLeavesAnExistingTableAsItIs) {
    {
        TestTabelle t;
        ASSERT_EQ(t.open(datei()), 0);
        ASSERT_TRUE(t.add("DL1ABC", 1, 'A'));
    }
    const std::string vorher = schema(dir.file("userdaten.db"));
    TestTabelle t;
    ASSERT_EQ(t.open(datei()), 0);
    EXPECT_EQ(schema(dir.file("userdaten.db")), vorher);
    EXPECT_EQ(t.local->trUsedRecs(), 1);
    // Opening the same handle again answers "already open"; the dummy as well.
    EXPECT_EQ(t.open(datei()), 1);
    TdbTreiber* dummy = DBFkt().DummyTreiber;
    TdbTreiber* tr = nullptr;
    EXPECT_EQ(t.opener.initTreiber(eTreiberSQLite, tr, 300, 300, "TEST", datei(), 4, nullptr, false,
                                   eTreiberTabUserDaten, eTreiberKonvertStd, testSpalten(), testMapper, dummy, nullptr,
                                   &testKeys(), nullptr),
              1);
    EXPECT_FALSE(dummy->SqLiteTreiber);
}

TEST_F(Schema, NamesThatAreNoPlainIdentifiersAreRefused) {
    TestTabelle a;
    // The double quote in the name would end the quoted identifier, and the rest would be read as
    // SQL.
    zvtest::messages().expect(MessageKind::Error, false, "Invalid table name: X\"; DROP");
    EXPECT_EQ(a.open(datei(), "X\"; DROP"), 2);
    ToKeys k;
    // Table name and column are valid here, so the key alone causes the refusal.
    k.add(4, false, "a,b);--");
    ToDatBase opener;
    TdbTreiber* tr = nullptr;
    TdbTreiber* local = nullptr;
    zvtest::messages().expect(MessageKind::Error, false, "Invalid key definition");
    EXPECT_EQ(opener.initTreiber(eTreiberSQLite, tr, 10, 10, "T", datei("T"), 1, nullptr, false, eTreiberTabUserDaten,
                                 eTreiberKonvertNo, {"a:longint:KEY"}, nullptr, local, nullptr, &k, nullptr),
              2);
    zvtest::messages().expect(MessageKind::Error, false, "Invalid column definition");
    // No keys are passed, which leaves the blank in the column name as the only reason to refuse.
    EXPECT_EQ(opener.initTreiber(eTreiberSQLite, tr, 10, 10, "T", datei("T"), 0, nullptr, false, eTreiberTabUserDaten,
                                 eTreiberKonvertNo, {"a b:longint:KEY"}, nullptr, local, nullptr, nullptr, nullptr),
              2);
    // Deleting a null pointer does nothing, so this holds whatever the refused calls left in
    // local.
    delete local;
}

TEST_F(Schema, StrDriverOpensNothing) {
    TestTabelle t;
    EXPECT_EQ(t.opener.initTreiber(eTreiberStr, t.tr, 300, 300, "TEST", datei(), 4, nullptr, false,
                                   eTreiberTabUserDaten, eTreiberKonvertNo, testSpalten(), testMapper, t.local, nullptr,
                                   &testKeys(), nullptr),
              2);
    EXPECT_FALSE(t.local);
}
