// Copies between QSO tables and the pass that writes every QSO again.
#include "project_fixture.h"

#include "logbook/qso.h"
#include "support/foreign_lock.h"

using namespace projecttest;

namespace {

// Each test starts with the stored project "Log" as the current one. The QSO objects under test
// write through the store, while anzahl() counts the rows by plain SQL, so an object that only
// believes it has written is found out.
struct QSOCopy : ProjectTest {
    std::unique_ptr<TdbProject> projekt;
    void SetUp() override {
        ProjectTest::SetUp();
        projekt = neuesProjekt("Log");
        ASSERT_TRUE(projekt->Add(eDBAddStd));
        // The project is made current by its record number, so it has to be stored before this
        // call.
        ASSERT_TRUE(Projecte().setAktProject(projekt->autore()));
    }
    // Stores one QSO; date and time are fixed, so the QSOs of a test differ only in their call. A
    // failing ASSERT leaves only this helper, not the test that called it.
    static void qso(TdbQSO& q, const std::string& call) {
        q.Clear();
        q.LbSet(2, call);
        q.LbSet(1, "01.06.2024");
        q.LbSet(44, "10:00:00");
        ASSERT_TRUE(q.Add(eDBAddStd, false));
    }
    int anzahl(enumTreiberTabelleGruppe g, const std::string& t) {
        return std::stoi(zeilen(g, "SELECT count(*) FROM " + t).front());
    }
};

TEST_F(QSOCopy, CopiesKeepOrTakeTheRecordNumberAsTheTargetNeeds) {
    TdbQSO log(projekt.get(), eLbLog, eDBFlushNein, "", eTreiberSQLite, false);
    qso(log, "DL1AAA");
    qso(log, "DL2BBB");
    // Makes the second QSO the current record of `log`, which the copies below take as their
    // source.
    ASSERT_TRUE(log.FindeNr(2));

    TdbQSO liste(projekt.get(), eLbQSO, eDBFlushNein, "", eTreiberSQLite, false);
    ASSERT_TRUE(liste.CopyFrom(&log, eDBcopyAdd, false, "", true));
    // The list was empty, yet its first row has number 2 and not 1: a list takes over the number
    // of the source.
    EXPECT_EQ(liste.getAutore(), 2);
    EXPECT_EQ(liste.LbGet(2), "DL2BBB");
    EXPECT_EQ(projekt->QSOAnzahl(), 1);

    // the copy mode that writes nothing only fills the edited record
    TdbQSO log2(projekt.get(), eLbLog, eDBFlushNein, "", eTreiberSQLite, false);
    ASSERT_TRUE(log2.FindeNr(1));
    ASSERT_TRUE(log2.CopyFrom(&log, eDBcopyPrim, false, "", true));
    EXPECT_EQ(log2.LbGet(2), "DL2BBB");
    // Only the contents were replaced: log2 stood on record 1 and keeps that number, and the table
    // still has its two rows.
    EXPECT_EQ(log2.getAutore(), 1);
    EXPECT_EQ(anzahl(eTreiberTabUserLogbuch, "LB600001"), 2);

    // into the logbook a copy becomes a new QSO with the table's next number
    ASSERT_TRUE(log2.CopyFrom(&log, eDBcopyAdd, false, "", true));
    EXPECT_EQ(log2.getAutore(), 3);
    EXPECT_EQ(anzahl(eTreiberTabUserLogbuch, "LB600001"), 3);
}

TEST_F(QSOCopy, RowCopyAppendsThroughTheDriverAndCounts) {
    TdbQSO log(projekt.get(), eLbLog, eDBFlushNein, "", eTreiberSQLite, false);
    qso(log, "DL1AAA");
    ASSERT_TRUE(log.FindeNr(1));
    TdbQSO liste(projekt.get(), eLbQSO, eDBFlushNein, "", eTreiberSQLite, false);
    const int vorher = projekt->QSOAnzahl();
    ASSERT_TRUE(liste.CopyFrom(&log, eDBcopyAdd, true, "", false));
    // The row copy has to raise the project's count too, so it is compared with the count read
    // just before.
    EXPECT_EQ(projekt->QSOAnzahl(), vorher + 1);
    EXPECT_EQ(zeilen(eTreiberTabUserTempMem, "SELECT CALL FROM QSO00001"), std::vector<std::string>{"DL1AAA"});

    // an empty source adds nothing
    TdbQSO leer(projekt.get(), eLbDXAW, eDBFlushNein, "", eTreiberSQLite, false);
    liste.CopyFromAlle(&leer, eDBcopyAdd);
    EXPECT_EQ(anzahl(eTreiberTabUserTempMem, "QSO00001"), 1);
}

TEST_F(QSOCopy, SecondDatabaseIsAttachedOnce) {
    TdbQSO liste(projekt.get(), eLbQSO, eDBFlushNein, "", eTreiberSQLite, false);
    TdbQSO log(projekt.get(), eLbLog, eDBFlushNein, "", eTreiberSQLite, false);
    EXPECT_TRUE(liste.VorbereitungCopyAddSQL(&log));
    // False means here that the database is attached already, not that attaching failed. The first
    // call's true and this false tell the caller which of the two happened.
    EXPECT_FALSE(liste.VorbereitungCopyAddSQL(&log));
    EXPECT_EQ(zeilen(eTreiberTabUserTempMem, "SELECT count(*) FROM pragma_database_list WHERE name='SecondaryDB'"),
              std::vector<std::string>{"1"});
    // The preparation also leaves the column names for the copy in copyaddfelder.
    EXPECT_NE(liste.copyaddfelder.find("CALL"), std::string::npos);
    // The clean-up detaches the database again, so the count by name falls from 1 to 0.
    EXPECT_TRUE(liste.NachbereitungCopyAddSQL(&log));
    EXPECT_EQ(zeilen(eTreiberTabUserTempMem, "SELECT count(*) FROM pragma_database_list WHERE name='SecondaryDB'"),
              std::vector<std::string>{"0"});
}

TEST_F(QSOCopy, RewritingFillsANewlyKeyedColumn) {
    {
        TdbQSO log(projekt.get(), eLbLog, eDBFlushNein, "", eTreiberSQLite, false);
        ASSERT_TRUE(log.StartCache(true));
        // 250 rows make the later pass cross the marks 100 and 200 and end between two marks,
        // which gives exactly two progress steps.
        for (int i = 0; i < 250; ++i) {
            log.Clear();
            log.LbSet(2, "DL" + std::to_string(i) + "X");
            log.LbSet(1, "01.06.2024");
            log.LbSet(44, "10:00:00");
            log.LbSet(20, "Bonn");
            ASSERT_TRUE(log.Add(eDBAddStd, false));
        }
        ASSERT_TRUE(log.EndCache(true));
        // the bulk phase on the empty table built its indexes at its end
        EXPECT_EQ(zeilen(eTreiberTabUserLogbuch, "SELECT count(*) FROM sqlite_master WHERE type='index' AND "
                                                 "tbl_name='LB600001' AND sql IS NOT NULL"),
                  std::vector<std::string>{"36"});
        // A search by call after the bulk phase shows that the indexes built at its end are
        // usable.
        ASSERT_TRUE(log.SearchCall_("DL7X", eDBLimit1, eDBSearchGleich));
        EXPECT_EQ(log.LbGet(2), "DL7X");
    }
    // the QTH (entry 12 of the default list) gets a key
    projekt->getLBFeldP(12, false)->keylen = 5;
    // The new key width has to be stored before the table is opened again: it is the opening that
    // adds the QTH column, still NULL in all 250 old rows.
    ASSERT_TRUE(projekt->Change(eDBChangeFast));
    TdbQSO log(projekt.get(), eLbLog, eDBFlushNein, "", eTreiberSQLite, false);
    EXPECT_EQ(zeilen(eTreiberTabUserLogbuch, "SELECT count(*) FROM LB600001 WHERE QTH IS NULL"),
              std::vector<std::string>{"250"});
    // Another program writes to the logbook: the pass does not begin, with one message.
    {
        // The lock lasts to the end of this block, so the second pass below finds the file free.
        zvtest::ForeignWriteLock sperre(*SQLiteDriverListe().Connection(eTreiberTabUserLogbuch));
        zvtest::messages().expect(zv::seams::MessageKind::Error, false, "Another program holds this file, nothing saved: ");
        EXPECT_FALSE(log.PostNeueFelder());
        EXPECT_TRUE(zvtest::messages().allUsed());
    }
    // The refused pass left no row half done: all 250 are still NULL.
    EXPECT_EQ(zeilen(eTreiberTabUserLogbuch, "SELECT count(*) FROM LB600001 WHERE QTH IS NULL"),
              std::vector<std::string>{"250"});
    // Drops the steps recorded so far, so that those checked below belong to the next pass alone.
    zvtest::progress().clear();
    ASSERT_TRUE(log.PostNeueFelder());
    EXPECT_EQ(zeilen(eTreiberTabUserLogbuch, "SELECT count(*) FROM LB600001 WHERE QTH='Bonn'"),
              std::vector<std::string>{"250"});
    ASSERT_EQ(zvtest::progress().steps.size(), 2u);
    EXPECT_EQ(zvtest::progress().steps[0].position, 100);
    EXPECT_EQ(zvtest::progress().steps[1].position, 200);
    EXPECT_EQ(zvtest::progress().opened.at(0).caption, "Import");
}

} // namespace
