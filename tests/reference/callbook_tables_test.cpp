// The call-book tables: names, database files, columns and keys as opened, and the
// manager's handles.
#include "callbook_fixture.h"

#include <filesystem>

using namespace callbooktest;
using zv::seams::MessageKind;

namespace {

// What one table is expected to look like once opened. The schema test builds its SQL text and its
// index list from these rows, so the order of the columns and keys counts, not only their
// presence.
struct Tabelle {
    enumCall kind;
    const char* name;
    enumTreiberTabelleGruppe gruppe;
    const char* datei;
    std::vector<std::string> spalten;  // text columns in order (after hrowID)
    std::vector<std::string> indexe;   // column list of each key with columns, key 1 first
    // True where the record has a variable length: the table then has a RecSize column after Rec.
    bool varrec;
    // Changes only the spacing before the comma in the expected CREATE TABLE text.
    bool callOhneKey = false;
};

// Both ends are included: "CB_M" from 7 to 10 gives four names, CB_M7 to CB_M10.
std::vector<std::string> nummeriert(const std::string& vorn, int von, int bis) {
    std::vector<std::string> r;
    for (int i = von; i <= bis; ++i) r.push_back(vorn + std::to_string(i));
    return r;
}

// Takes the first list by value and appends to that copy, so calls can be nested and the result
// reads from left to right.
std::vector<std::string> plus(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

std::vector<Tabelle> tabellen() {
    const auto cbSpalten = plus({"cbCall", "CB_DIG", "CB_AGCW", "CB_EXCALL", "CB_NAME", "CB_MF", "CB_DOK", "CB_LDK"},
                                nummeriert("CB_M", 1, 10));
    // Keys do not follow the column order: CB_LDK comes before the M columns in the table but is
    // key 14, between CB_M6 and CB_M7. Key 7 covers two columns, which sorts equal DOKs by call.
    // That makes 18 keys.
    const auto cbKeys = plus(plus(plus({"cbCall", "CB_DIG", "CB_AGCW", "CB_EXCALL", "CB_NAME", "CB_MF", "CB_DOK,cbCall"},
                                       nummeriert("CB_M", 1, 6)),
                                  {"CB_LDK"}),
                             nummeriert("CB_M", 7, 10));
    const auto hgSpalten = plus(plus({"Call", "CD_DIG", "CD_AGCW", "CD_EXCALL", "CD_Kennung", "CD_MF", "CD_DOK", "CD_LDK"},
                                     nummeriert("CD_M", 1, 10)),
                                {"CD_GebDatum"});
    // The birth date, last among the columns, is key 15 here, which moves CD_M7 to CD_M10 to keys
    // 16 to 19.
    const auto hgKeys = plus(plus(plus({"Call", "CD_DIG", "CD_AGCW", "CD_EXCALL", "CD_Kennung", "CD_MF", "CD_DOK"},
                                       nummeriert("CD_M", 1, 6)),
                                  {"CD_LDK", "CD_GebDatum"}),
                             nummeriert("CD_M", 7, 10));
    return {
        {eCallHG, "VO6CALL", eTreiberTabDaten, "daten.db", hgSpalten, hgKeys, true},
        {eCallHG2, "VO5CALL2", eTreiberTabDaten, "daten.db", hgSpalten, hgKeys, true},
        {eCallCB, "VO6CBUCH", eTreiberTabUserCalls, "usercalls.db", cbSpalten, cbKeys, true},
        {eCallCB2, "VO5CBUCH2", eTreiberTabUserCalls, "usercalls.db", cbSpalten, cbKeys, true},
        {eCallCBNotiz, "VOCNOTE", eTreiberTabUserCalls, "usercalls.db", {"cnCall"}, {"cnCall"}, false},
        {eCallCBVo2, "VOCBUCH", eTreiberTabUserImport, "userimport.db", {"cbCall"}, {"cbCall"}, false},
        {eCallHGVo2, "VOCALL", eTreiberTabUserImport, "userimport.db", {"Call"}, {"Call"}, false},
        {eCallContLoc, "VOCCL", eTreiberTabContest, "contest.db", {"Call"}, {"Call"}, false, true},
    };
}

using CallTables = CallbookTest;

// Opening a table creates its file, columns and indexes in the empty folder. SQLite keeps the
// CREATE TABLE text as it was given, so the comparison covers spaces and commas too.
TEST_F(CallTables, EachTableOpensWithExactlyItsColumnsAndKeys) {
    for (const Tabelle& t : tabellen()) {
        SCOPED_TRACE(t.name);
        EXPECT_EQ(ToDatCall::GetDatName(t.kind), t.name);
        TdbCall c(t.kind, eTreiberSQLite, eDBFlushNein);
        ASSERT_TRUE(c.getDB());
        EXPECT_TRUE(std::filesystem::exists(dir.path() / t.datei));

        std::string sql = "CREATE TABLE \"" + std::string(t.name) +
                          "\" (\"hrowID\" INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL UNIQUE,";
        for (const auto& s : t.spalten) sql += "\"" + s + "\" VARCHAR COLLATE NOCASE" + (t.callOhneKey ? " ," : ",");
        sql += t.varrec ? "\"Rec\" BLOB ,\"RecSize\" INTEGER )" : "\"Rec\" BLOB )";
        EXPECT_EQ(zeilen(t.gruppe, "SELECT sql FROM sqlite_master WHERE type='table' AND name='" + std::string(t.name) + "'"),
                  std::vector<std::string>{sql});

        std::vector<std::string> indexe;
        // Index names count from 0 while keys count from 1, so key 7 of the call book is
        // VO6CBUCH_index6 with the columns CB_DOK,cbCall.
        for (std::size_t i = 0; i < t.indexe.size(); ++i)
            indexe.push_back(std::string(t.name) + "_index" + std::to_string(i) + "|" + t.indexe[i]);
        // Origin 'c' keeps only indexes made by CREATE INDEX. Sorting by length first puts index10
        // after index9; by name alone it would come before index2.
        EXPECT_EQ(zeilen(t.gruppe, "SELECT il.name, (SELECT group_concat(name, ',') FROM (SELECT name FROM "
                                   "pragma_index_info(il.name) ORDER BY seqno)) FROM pragma_index_list('" +
                                       std::string(t.name) + "') il WHERE il.origin = 'c' ORDER BY length(il.name), il.name"),
                  indexe);
    }
}

TEST_F(CallTables, KeyListsCarryTheOldFilesLengths) {
    const ToKeys& cb = CallKeys(eCallCB);
    ASSERT_EQ(cb.getLen(), 18);
    EXPECT_EQ(cb.get(5).len, 20);
    // 8 characters of DOK and 10 of the call.
    EXPECT_EQ(cb.get(7).len, 18);
    EXPECT_TRUE(cb.get(18).dup);
    const ToKeys& hg = CallKeys(eCallHG);
    ASSERT_EQ(hg.getLen(), 19);
    EXPECT_EQ(hg.get(5).len, 1);
    // Month and day, two digits each.
    EXPECT_EQ(hg.get(15).len, 4);
    const ToKeys& k2000 = CallKeys(eCallCBVo2);
    ASSERT_EQ(k2000.getLen(), 13);
    EXPECT_FALSE(k2000.get(1).dup);
    EXPECT_EQ(k2000.get(7).len, 18);
    // A key may be listed without a column. It gets no index, so this list has 13 keys while its
    // table has an index on the call alone.
    EXPECT_EQ(k2000.get(13).sql, "");
    const ToKeys& vo2 = CallKeys(eCallHGVo2);
    ASSERT_EQ(vo2.getLen(), 7);
    EXPECT_EQ(vo2.get(7).len, 3);
    EXPECT_EQ(CallKeys(eCallCBNotiz).getLen(), 1);
    EXPECT_EQ(CallKeys(eCallContLoc).get(1).len, 14);
}

TEST_F(CallTables, TheUpdateKindHasNoTable) {
    EXPECT_EQ(ToDatCall::GetDatName(eCallHGUpd), "");
    TdbTreiber* local = nullptr;
    // Open reports success although there is nothing to open, so callers have to look at the
    // handle and not only at the result.
    EXPECT_TRUE(DatCall().Open({eCallHGUpd}, local, eTreiberSQLite));
    EXPECT_EQ(local, nullptr);
    EXPECT_EQ(DatCall().GetDB(eCallHGUpd, eTreiberIsam, nullptr), nullptr);

    TdbCall c(eCallHG, eTreiberSQLite, eDBFlushNein);
    ASSERT_TRUE(c.getDB());
    // Under SQLite the caller's own handle is the one to use, whatever the kind.
    EXPECT_EQ(DatCall().GetDB(eCallHGUpd, eTreiberSQLite, c.TreiberLocal), c.TreiberLocal);
    // Under ISAM the handle passed in is ignored, unlike under SQLite.
    EXPECT_EQ(DatCall().GetDB(eCallHG, eTreiberIsam, c.TreiberLocal), nullptr);
}

TEST_F(CallTables, ATableThatCannotOpenLeavesAnObjectWithoutHandle) {
    // A folder where the database file should be.
    std::filesystem::create_directory(dir.path() / "usercalls.db");
    // The expected error message is registered before the object is made, because opening happens
    // in the constructor.
    zvtest::messages().expect(MessageKind::Error, false, "");
    TdbCall c(eCallCB, eTreiberSQLite, eDBFlushNein);
    EXPECT_FALSE(c.getDB());
    // Without a handle each operation reports failure or a count of 0, and the setter still works
    // on the record in memory.
    c.SetCall("DL1ABC");
    EXPECT_FALSE(c.Add(eDBAddStd));
    EXPECT_FALSE(c.FindeCall("DL1ABC"));
    EXPECT_FALSE(c.Change(eDBChangeStd));
    EXPECT_FALSE(c.SearchCall("D", eDBSearchAlle));
    EXPECT_EQ(c.UsedRecs(), 0);
}

} // namespace
