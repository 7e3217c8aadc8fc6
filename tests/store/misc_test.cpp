/*
 * Covers the behaviour of a table towards the rest of its surroundings: locks held by others, the
 * trace monitor, a linked data set and a database reopened in the middle of a bulk phase. A second
 * connection to the same file plays the other program or reads what was really stored. Monitor and
 * clock are global, so the test that sets them also takes them back.
 */
#include "platform/clock.h"
#include "platform/paths.h"
#include "store/heldfile.h"
#include "store/sql_monitor.h"
#include "store_fixture.h"

using namespace storetest;
using zv::seams::MessageKind;

using Sonstiges = StoreTest;

TEST_F(Sonstiges, ALockOfAnotherProcessWaitsThenIsReported) {
    TestTabelle t;
    ASSERT_EQ(t.open(datei()), 0);
    ASSERT_TRUE(t.add("A", 1, 'A'));
    // Shortens the wait for the lock, so the blocked write fails soon.
    t.drv()->FDConnection->setBusyTimeout(100);
    auto fremd = zv::sqlite::Connection::openFile(zv::paths::toFs(dir.file("userdaten.db")));
    fremd->begin();
    // The open transaction now holds the write lock. It is rolled back later, so row A survives
    // and the final count is 2.
    fremd->exec("DELETE FROM \"TEST\"");
    // Named with its folder, without the table.
    zvtest::messages().expect(MessageKind::Error, false,
                              "Another program holds this file, nothing saved: " + DateiMitOrdner(dir.file("userdaten.db")) +
                                  "\r\nPlease close the other program");
    EXPECT_FALSE(t.add("B", 2, 'A'));
    fremd->rollback();
    EXPECT_TRUE(t.add("B", 2, 'A'));
    EXPECT_EQ(t.local->trUsedRecs(), 2);
}

// A read that meets a file another program holds whole names the file with its folder
// and what to do, not the engine's words with the table's name.
TEST_F(Sonstiges, AReadOfAFileAnotherProgramHoldsNamesTheFile) {
    TestTabelle t;
    ASSERT_EQ(t.open(datei()), 0);
    ASSERT_TRUE(t.add("A", 1, 'A'));
    t.drv()->FDConnection->setBusyTimeout(100);
    t.local->trClear();
    auto fremd = zv::sqlite::Connection::openFile(zv::paths::toFs(dir.file("userdaten.db")));
    // An ordinary write transaction would still let others read; with a rollback journal,
    // EXCLUSIVE shuts out readers as well.
    fremd->exec("BEGIN EXCLUSIVE");
    zvtest::messages().expect(MessageKind::Error, false,
                              "Another program holds this file: " + DateiMitOrdner(dir.file("userdaten.db")) +
                                  "\r\nPlease close the other program");
    EXPECT_FALSE(t.local->trErste(1, eDBLimit1));
    // Checked before the retry, so the message must have come from the blocked read.
    EXPECT_TRUE(zvtest::messages().allUsed());
    fremd->exec("ROLLBACK");
    EXPECT_TRUE(t.local->trErste(1, eDBLimit1));
}

TEST_F(Sonstiges, TraceLinesGoToARegisteredMonitorOnly) {
    zv::FixedClock uhr;
    uhr.time = {2024, 5, 1, 9, 5, 7, 450};
    zv::setClock(&uhr);
    // The clock lives on this stack; the fixture's tear-down still writes protocol lines.
    struct UhrZurueck {
        ~UhrZurueck() { zv::setClock(nullptr); }
    } zurueck;
    std::vector<std::string> zeilen;
    SQLMonitorZeile("vorher");
    SQLMonitorSetzen([&](const std::string& z) { zeilen.push_back(z); });
    SQLMonitorZeile("x");
    ASSERT_EQ(zeilen.size(), 1u);
    // The time is written without leading zeros and ends in hundredths, 450 ms becoming 45.
    // "vorher" was sent before a monitor was set and is lost.
    EXPECT_EQ(zeilen[0], "9:5:7:45x");
    TestTabelle t;
    ASSERT_EQ(t.open(datei()), 0);
    EXPECT_FALSE(t.local->trFinde(2, "A||1", eDBLimit1)); // empty table
    // Removed while the vector still lives, because closing the table writes further lines.
    SQLMonitorSetzen(nullptr);
    ASSERT_GT(zeilen.size(), 1u);
    EXPECT_NE(zeilen.back().find("  -  open 0  -  SELECT * FROM \"TEST\""), std::string::npos);
}

TEST_F(Sonstiges, ALinkedDataSetSuppliesTheCurrentRow) {
    TestTabelle t;
    ASSERT_EQ(t.open(datei()), 0);
    ASSERT_TRUE(t.add("A", 1, 'A'));
    ASSERT_TRUE(t.add("B", 2, 'B'));
    zv::sqlite::Query grid(*t.drv()->FDConnection);
    // In descending order the first row is B, so the checks can tell the grid's row from the
    // table's own first row A.
    grid.setSql("SELECT * FROM \"TEST\" ORDER BY \"Call\" DESC");
    grid.open();
    EXPECT_TRUE(t.local->trFeldVorhanden(&grid, "Call"));
    // Case matters here, although SQLite itself ignores it in column names.
    EXPECT_FALSE(t.local->trFeldVorhanden(&grid, "call"));
    t.local->trLinkTable(&grid);
    EXPECT_EQ(t.local->trGetWorkRefNr(), 2);
    EXPECT_EQ(callVon(*t.rec(true)), "B");
    // grid is declared after t and destroyed before it, so the link must not remain.
    t.local->trUnLinkTable();
}

TEST_F(Sonstiges, ReopeningTheDatabaseKeepsTheTableUsable) {
    TestTabelle t;
    ASSERT_EQ(t.open(datei()), 0);
    (void)t.local->trStartCache(true);
    ASSERT_TRUE(t.add("A", 1, 'A'));
    t.local->trResetDatenbank(); // the phase was never ended: it is not stored
    zvtest::messages().expect(MessageKind::Error, false, "TEST Bulk operation aborted, nothing saved");
    EXPECT_FALSE(t.local->trEndcache(true));
    ASSERT_TRUE(t.add("B", 2, 'A'));
    EXPECT_EQ(t.local->trUsedRecs(), 1);
    // A separate connection sees only committed rows, so it proves that B is in the file and A is
    // not.
    auto fremd = zv::sqlite::Connection::openFile(zv::paths::toFs(dir.file("userdaten.db")));
    auto st = fremd->prepared("SELECT COUNT(*) FROM \"TEST\"");
    ASSERT_TRUE(st->step());
    EXPECT_EQ(st->columnInt(0), 1);
    st->reset();
}
