#include "platform/paths.h"
#include "support/foreign_lock.h"
#include "support/sql_rows.h"
#include "test_table.h"

#include <utility>

using namespace storetest;
using zv::seams::MessageKind;

namespace {

struct Schreiben : StoreTest {
    TestTabelle t;
    void SetUp() override { ASSERT_EQ(t.open(datei()), 0); }
    int nummer() { return t.rec()->nummer; }
    std::string call() { return callVon(*t.rec()); }
    // Rows as a second connection sees them: only what was committed.
    int festgeschrieben(const std::string& tabelle = "TEST") {
        auto c = zv::sqlite::Connection::openFile(zv::paths::toFs(dir.file("userdaten.db")));
        auto st = c->prepared("SELECT COUNT(*) FROM \"" + tabelle + "\"");
        return st->step() ? static_cast<int>(st->columnInt(0)) : -1;
    }
};

struct KlasseSchreiben : StoreTest {
    TestFamilie fam;
};

} // namespace

TEST_F(Schreiben, AddMirrorsTheNewNumberIntoTheRecord) {
    ASSERT_TRUE(t.add("DL1ABC", 7, 'A'));
    ASSERT_TRUE(t.add("DL2ABC", 8, 'B'));
    EXPECT_EQ(t.local->trGetWorkRefNr(), 2);
    const TTestRec r = *t.rec();
    const int autore = r.autore;
    EXPECT_EQ(autore, 2);
    EXPECT_EQ(callVon(r), "DL2ABC");
    EXPECT_EQ(r.rest[5], static_cast<std::uint8_t>(8 + 5));
    // Every add kind inserts the same way.
    t.local->trClear();
    TTestRec n = satz("X", 9, 'C');
    std::memcpy(t.local->trGetPRec(false), &n, sizeof n);
    ASSERT_TRUE(t.local->trAdd(eDBAddFastChecked, 0));
    EXPECT_EQ(t.local->trUsedRecs(), 3);
    EXPECT_EQ(festgeschrieben(), 3);
}

// Row A is read, B added, and the record changed: the change goes to B, A stays.
TEST_F(Schreiben, AChangeAfterAnAddWritesTheNewRowNotTheOneReadBefore) {
    // The driver alone: the row read stays current until the add.
    ASSERT_TRUE(t.add("A", 1, 'A'));
    ASSERT_TRUE(t.local->trFinde(2, "A||1", eDBLimit1));
    TTestRec b = *t.rec();
    setzeCall(b, "B");
    b.nummer = 2;
    std::memcpy(t.local->trGetPRec(false), &b, sizeof b);
    ASSERT_TRUE(t.local->trAdd(eDBAddStd, 0));
    EXPECT_EQ(t.local->trGetWorkRefNr(), 2);
    b.band = 'X';
    std::memcpy(t.local->trGetPRec(false), &b, sizeof b);
    ASSERT_TRUE(t.local->trChange(eDBChangeStd, 0));
    ASSERT_TRUE(t.local->trFinde(2, "B||2", eDBLimit1));
    EXPECT_EQ(t.rec()->band, 'X');
    ASSERT_TRUE(t.local->trFinde(2, "A||1", eDBLimit1));
    EXPECT_EQ(t.rec()->band, 'A');
    EXPECT_EQ(festgeschrieben(), 2);
}

TEST_F(KlasseSchreiben, AChangeAfterAnAddWritesTheNewRowNotTheOneReadBefore) {
    // A table class: A's record is the template of B, as an edit window uses it.
    TdbTest k(fam, datei());
    ASSERT_EQ(k.geoeffnet, 0);
    k.neuRec = satz("A", 1, 'A');
    ASSERT_TRUE(k.Add());
    k.Clear();
    ASSERT_TRUE(k.Finde("A||1", 2, true, eDBLimit1));
    setzeCall(k.neuRec, "B");
    k.neuRec.nummer = 2;
    ASSERT_TRUE(k.Add());
    const int neu = k.neuRec.autore;
    EXPECT_EQ(neu, 2);
    k.neuRec.band = 'X';
    ASSERT_TRUE(k.Change(eDBChangeStd));
    ASSERT_TRUE(k.Finde("B||2", 2, true, eDBLimit1));
    EXPECT_EQ(k.iRec.band, 'X');
    ASSERT_TRUE(k.Finde("A||1", 2, true, eDBLimit1));
    EXPECT_EQ(k.iRec.band, 'A');
    EXPECT_EQ(k.UsedRecs(), 2);
}

TEST_F(Schreiben, ChangeWritesTheBufferOverTheCurrentRow) {
    for (int i = 1; i <= 60; ++i) ASSERT_TRUE(t.add("C" + std::to_string(i), i, 'A'));
    // A walk that changes each row goes on through all of them.
    ASSERT_TRUE(t.local->trErste(4, eDBLimitCache));
    int n = 0;
    do {
        TTestRec* r = t.rec();
        setzeCall(*r, "N" + std::to_string(r->nummer));
        ASSERT_TRUE(t.local->trChange(eDBChangeStd, 0));
        ++n;
    } while (t.local->trNaechste(4));
    EXPECT_EQ(n, 60);
    ASSERT_TRUE(t.local->trFinde(2, "N42||42", eDBLimit1));
    EXPECT_EQ(call(), "N42");
    // The fast form finds the row by its number.
    TTestRec r = *t.rec();
    r.band = 'Z';
    std::memcpy(t.local->trGetPRec(false), &r, sizeof r);
    ASSERT_TRUE(t.local->trChange(eDBChangeFastChecked, 0));
    ASSERT_TRUE(t.local->trFinde(3, "Z", eDBLimit1));
    EXPECT_EQ(nummer(), 42);
    EXPECT_EQ(festgeschrieben(), 60);
}

TEST_F(Schreiben, DeleteAndGoOnWithTheNextRow) {
    for (int i = 1; i <= 80; ++i) ASSERT_TRUE(t.add("C", i, i % 2 ? 'A' : 'B'));
    ASSERT_TRUE(t.local->trFinde(3, "A", eDBLimitCache));
    EXPECT_EQ(nummer(), 79); // Nummer descending within the band
    ASSERT_TRUE(t.local->trLoesche(true, 3));
    EXPECT_EQ(nummer(), 77);
    // Deleting every row of a walk leaves nothing behind.
    int n = 1;
    while (t.local->trLoesche(true, 3) && t.local->trGetWorkRefNr() != -1) ++n;
    EXPECT_EQ(t.local->trZaehle(1, SQLZusatz::Vergleich("Band", "=", "A"), "*"), 0);
    EXPECT_EQ(t.local->trUsedRecs(), 40);
    // A condition deletes its rows whatever else is asked.
    EXPECT_TRUE(t.local->trLoesche(true, 3, SQLZusatz::Vergleich("Nummer", "<=", 10)));
    EXPECT_EQ(t.local->trUsedRecs(), 35);
    ASSERT_TRUE(t.local->trFindByRef(20));
    ASSERT_TRUE(t.local->trLoesche(false, 0));
    EXPECT_EQ(t.local->trGetWorkRefNr(), -1);
    EXPECT_EQ(t.local->trUsedRecs(), 34);
}

TEST_F(Schreiben, EmptyingStartsTheNumbersAgain) {
    for (int i = 1; i <= 10; ++i) ASSERT_TRUE(t.add("C", i, 'A'));
    t.local->trLeereTabelle(false);
    EXPECT_EQ(t.local->trUsedRecs(), 0);
    ASSERT_TRUE(t.add("C", 1, 'A'));
    EXPECT_EQ(t.local->trGetWorkRefNr(), 1);
    t.local->trLeereTabelle(true);
    zvtest::messages().expect(MessageKind::Error, false, "TEST no such table");
    EXPECT_EQ(t.local->trUsedRecs(), 0);
}

TEST_F(Schreiben, CopyTakesTheCurrentRowOfAnotherTable) {
    TestTabelle ziel;
    ASSERT_EQ(ziel.open(datei("ZIEL"), "ZIEL"), 0);
    ASSERT_TRUE(ziel.add("VORHER", 1, 'A'));
    ASSERT_TRUE(t.add("DL1ABC", 5, 'B'));
    ASSERT_TRUE(t.add("DL2ABC", 6, 'C'));
    ASSERT_TRUE(t.local->trFindByRef(1));
    ASSERT_TRUE(ziel.drv()->Copy(t.drv(), "", "Nummer:55;Call:X"));
    EXPECT_EQ(ziel.local->trGetWorkRefNr(), 2); // numbered by the target table
    const TTestRec r = *ziel.rec();
    const int nr = r.nummer;
    EXPECT_EQ(nr, 5); // the record is copied as it is; the columns as asked
    ASSERT_TRUE(ziel.local->trFinde(2, "X||55", eDBLimit1));
    ASSERT_TRUE(ziel.local->trFinde(3, "B", eDBLimit1));
}

TEST_F(Schreiben, VariableRecordsStoreAtMostTheirSize) {
    ToKeys k;
    k.add(4, false, "autore AUTOKEY");
    ToDatBase opener;
    TdbTreiber* tr = nullptr;
    TdbTreiber* local = nullptr;
    auto mapper = [](void* buf, TSqliteFelder& f, bool in, TSqLiteDriver*) {
        if (!in) f.SetWert("RecSize", std::to_string(*static_cast<std::int32_t*>(buf)));
    };
    ASSERT_EQ(opener.initTreiber(eTreiberSQLite, tr, 400, 100, "VAR", datei("VAR"), 1, nullptr, false,
                                 eTreiberTabUserDaten, eTreiberKonvertNo, {"autore:longint:KEY", "Rec:BLOB:"}, mapper,
                                 local, nullptr, &k, nullptr),
              0);
    auto gespeichert = [&] {
        auto st = local->SqLiteTreiber->FDConnection->prepared("SELECT length(Rec), RecSize FROM VAR ORDER BY hrowID DESC");
        st->step();
        const std::string r = std::to_string(st->columnInt(0)) + "/" + std::to_string(st->columnInt(1));
        st->reset();
        return r;
    };
    std::int32_t laenge = 500;
    std::memcpy(local->trGetPRec(false), &laenge, 4);
    ASSERT_TRUE(local->trAdd(eDBAddStd, 0));
    EXPECT_EQ(gespeichert(), "400/400");
    laenge = 120;
    std::memcpy(local->trGetPRec(true), &laenge, 4);
    ASSERT_TRUE(local->trChange(eDBChangeFastChecked, 0));
    EXPECT_EQ(gespeichert(), "120/120");
    ASSERT_TRUE(local->trFindByRef(1));
    std::int32_t gelesen;
    std::memcpy(&gelesen, local->trGetPRec(true), 4);
    EXPECT_EQ(gelesen, 120);
    delete local;
}

TEST_F(Schreiben, BulkPhaseIsOneTransaction) {
    (void)t.local->trStartCache(true);
    (void)t.local->trStartCache(true); // no nesting within one table
    for (int i = 1; i <= 20; ++i) ASSERT_TRUE(t.add("C", i, 'A'));
    EXPECT_EQ(festgeschrieben(), 0);
    EXPECT_TRUE(t.local->trEndcache(true)); // the first end commits
    EXPECT_EQ(festgeschrieben(), 20);
    EXPECT_FALSE(t.drv()->isCached());
}

// The end of a phase answers whether its rows are stored; when they are not, the table
// holds what it held before the phase.
TEST_F(Schreiben, TheEndOfAPhaseAnswersWhetherItWasCommitted) {
    ASSERT_TRUE(t.add("ALT", 1, 'A'));
    // Ended without saving.
    (void)t.local->trStartCache(true);
    ASSERT_TRUE(t.add("A", 2, 'A'));
    EXPECT_FALSE(t.local->trEndcache(false));
    EXPECT_EQ(festgeschrieben(), 1);
    // The engine ended the transaction by itself (an I/O error) and nothing was written
    // after it: the end of the phase is the first to notice.
    (void)t.local->trStartCache(true);
    ASSERT_TRUE(t.add("B", 3, 'A'));
    t.drv()->FDConnection->exec("ROLLBACK");
    zvtest::messages().expect(MessageKind::Error, false, "TEST Bulk operation aborted, nothing saved");
    EXPECT_FALSE(t.local->trEndcache(true));
    EXPECT_EQ(festgeschrieben(), 1);
    // The commit fails: another program reads the file and holds its lock.
    t.drv()->FDConnection->setBusyTimeout(10);
    (void)t.local->trStartCache(true);
    ASSERT_TRUE(t.add("C", 4, 'A'));
    auto leser = zv::sqlite::Connection::openFile(zv::paths::toFs(dir.file("userdaten.db")));
    leser->exec("BEGIN");
    auto st = leser->prepared("SELECT COUNT(*) FROM \"TEST\"");
    ASSERT_TRUE(st->step());
    zvtest::messages().expect(MessageKind::Error, false, "Another program holds this file, nothing saved: ");
    EXPECT_FALSE(t.local->trEndcache(true));
    st->reset();
    leser->exec("COMMIT");
    EXPECT_FALSE(t.drv()->isCached());
    EXPECT_EQ(festgeschrieben(), 1);
    // And the next phase is stored as usual.
    (void)t.local->trStartCache(true);
    ASSERT_TRUE(t.add("D", 5, 'A'));
    EXPECT_TRUE(t.local->trEndcache(true));
    EXPECT_EQ(festgeschrieben(), 2);
}

// Another program writes to the file for longer than the busy time-out: the phase does
// not begin, the user is told once that another program holds the file, and no phase is
// open afterwards (a write then would be stored on its own, so callers stop).
TEST_F(Schreiben, APhaseThatCannotBeginAnswersFalseAndOpensNothing) {
    {
        zvtest::ForeignWriteLock sperre(zv::paths::toFs(dir.file("userdaten.db")), {t.drv()->FDConnection.get()});
        zvtest::messages().expect(MessageKind::Error, false, "Another program holds this file, nothing saved: ");
        EXPECT_FALSE(t.local->trStartCache(true));
        EXPECT_EQ(zvtest::messages().seen.size(), 1u);
        EXPECT_FALSE(t.drv()->inTransaction);
    }
    // Once the other program is done, the next phase is stored as usual.
    ASSERT_TRUE(t.local->trStartCache(true));
    ASSERT_TRUE(t.add("A", 1, 'A'));
    EXPECT_TRUE(t.local->trEndcache(true));
    EXPECT_EQ(festgeschrieben(), 1);
}

// The engine gave up the whole transaction by itself (here a trigger as a stand-in for a
// full disk): the error reported is that one, not the savepoint the rollback no longer finds.
TEST_F(Schreiben, AFailedSavepointReportsItsOwnError) {
    ASSERT_TRUE(t.add("A", 1, 'A'));
    t.drv()->FDConnection->exec("CREATE TRIGGER voll BEFORE DELETE ON \"TEST\" BEGIN "
                                "SELECT RAISE(ROLLBACK, 'database or disk is full'); END;");
    (void)t.local->trStartCache(true);
    zvtest::messages().expect(MessageKind::Error, false, "TEST database or disk is full");
    t.local->trLeereTabelle(false);
    EXPECT_FALSE(t.local->trEndcache(true));
    EXPECT_EQ(festgeschrieben(), 1);
}

TEST_F(Schreiben, TwoTablesOfOneFileShareTheTransaction) {
    TestTabelle b;
    ASSERT_EQ(b.open(datei("ZWEI"), "ZWEI"), 0);
    (void)t.local->trStartCache(true);
    (void)b.local->trStartCache(true);
    ASSERT_TRUE(t.add("A", 1, 'A'));
    ASSERT_TRUE(b.add("B", 1, 'A'));
    (void)t.local->trEndcache(true);
    EXPECT_EQ(festgeschrieben("ZWEI"), 0); // the other table's phase still runs
    (void)b.local->trEndcache(true);
    EXPECT_EQ(festgeschrieben("TEST"), 1);
    EXPECT_EQ(festgeschrieben("ZWEI"), 1);
}

TEST_F(Schreiben, AFailedWriteRollsTheWholePhaseBack) {
    ToKeys k;
    k.add(4, false, "autore AUTOKEY");
    ToDatBase opener;
    TdbTreiber* tr = nullptr;
    TdbTreiber* local = nullptr;
    ASSERT_EQ(opener.initTreiber(eTreiberSQLite, tr, sizeof(TTestRec), sizeof(TTestRec), "EINDEUTIG", datei("E"), 1,
                                 nullptr, false, eTreiberTabUserDaten, eTreiberKonvertNo,
                                 {"autore:longint:KEY", "Call:string[20]:UNIQUE", "Rec:BLOB:"}, testMapper, local,
                                 nullptr, &k, nullptr),
              0);
    auto add = [&](const std::string& call) {
        local->trClear();
        TTestRec r = satz(call, 1, 'A');
        std::memcpy(local->trGetPRec(false), &r, sizeof r);
        return local->trAdd(eDBAddStd, 0);
    };
    ASSERT_TRUE(add("ALT"));
    TestTabelle andere;
    ASSERT_EQ(andere.open(datei("ANDERE"), "ANDERE"), 0);
    (void)local->trStartCache(true);
    (void)andere.local->trStartCache(true);
    ASSERT_TRUE(add("A"));
    ASSERT_TRUE(andere.add("X", 1, 'A'));
    zvtest::messages().expect(MessageKind::Error, false, "EINDEUTIG UNIQUE constraint failed");
    EXPECT_FALSE(add("A"));
    EXPECT_FALSE(add("B")); // the phase is over: nothing more is written
    zvtest::messages().expect(MessageKind::Error, false, "ANDERE Bulk operation aborted, nothing saved");
    EXPECT_FALSE(andere.add("Y", 2, 'A'));
    EXPECT_FALSE(local->trEndcache(true));
    EXPECT_FALSE(andere.local->trEndcache(true));
    EXPECT_EQ(festgeschrieben("EINDEUTIG"), 1);
    EXPECT_EQ(festgeschrieben("ANDERE"), 0);
    ASSERT_TRUE(add("B"));
    EXPECT_EQ(festgeschrieben("EINDEUTIG"), 2);
    delete local;
}

// The engine ends a transaction by itself after an I/O error or a full disk; a bulk
// phase sharing it must not go on writing as if its rows were still part of it.
TEST_F(Schreiben, AWriteAfterTheEngineEndedThePhaseIsRefused) {
    TestTabelle andere;
    ASSERT_EQ(andere.open(datei("ANDERE"), "ANDERE"), 0);
    (void)t.local->trStartCache(true);
    (void)andere.local->trStartCache(true);
    ASSERT_TRUE(t.add("A", 1, 'A'));
    ASSERT_TRUE(andere.add("X", 1, 'A'));
    t.drv()->FDConnection->exec("ROLLBACK"); // as the engine does after such an error
    zvtest::messages().expect(MessageKind::Error, false, "TEST Bulk operation aborted, nothing saved");
    EXPECT_FALSE(t.add("B", 2, 'A'));
    zvtest::messages().expect(MessageKind::Error, false, "ANDERE Bulk operation aborted, nothing saved");
    EXPECT_FALSE(andere.add("Y", 2, 'A'));
    EXPECT_FALSE(t.local->trEndcache(true));
    EXPECT_FALSE(andere.local->trEndcache(true));
    EXPECT_EQ(festgeschrieben("TEST"), 0);
    EXPECT_EQ(festgeschrieben("ANDERE"), 0);
    // The next write outside a phase is stored as usual.
    ASSERT_TRUE(t.add("C", 3, 'A'));
    EXPECT_EQ(festgeschrieben("TEST"), 1);
}

TEST_F(Schreiben, RebuildWithoutAndWithIndexesKeepsTheRows) {
    for (int i = 1; i <= 5; ++i) ASSERT_TRUE(t.add("C", i, 'A'));
    ASSERT_TRUE(t.local->trLoescheIndexe());
    auto indexe = [&] {
        auto st = t.drv()->FDConnection->prepared("SELECT COUNT(*) FROM sqlite_master WHERE type='index' AND tbl_name='TEST'");
        st->step();
        const auto n = st->columnInt(0);
        st->reset();
        return n;
    };
    EXPECT_EQ(indexe(), 0);
    EXPECT_EQ(t.local->trUsedRecs(), 5);
    // Rows added now keep the numbers they bring.
    t.local->trClear();
    TTestRec r = satz("ALT", 99, 'B');
    r.autore = 500;
    std::memcpy(t.local->trGetPRec(false), &r, sizeof r);
    ASSERT_TRUE(t.local->trAdd(eDBAddFast, 0));
    ASSERT_TRUE(t.local->trErstelleIndexe());
    EXPECT_EQ(indexe(), 5); // four keys and the autoindex of the primary key
    ASSERT_TRUE(t.local->trFindByRef(500));
    EXPECT_EQ(nummer(), 99);
    ASSERT_TRUE(t.add("NEU", 100, 'A'));
    EXPECT_EQ(t.local->trGetWorkRefNr(), 501);
}

TEST_F(Schreiben, AFailedRebuildLeavesTheTableAsItWas) {
    for (int i = 1; i <= 3; ++i) ASSERT_TRUE(t.add("C", i, 'A'));
    ASSERT_TRUE(t.local->trLoescheIndexe());
    // Two rows with one number cannot get the key back.
    t.drv()->FDConnection->exec("INSERT INTO \"TEST\" (hrowID, Call) VALUES (2, 'DOPPELT')");
    zvtest::messages().expect(MessageKind::Error, false, "TEST UNIQUE constraint failed");
    EXPECT_FALSE(t.local->trErstelleIndexe());
    auto st = t.drv()->FDConnection->prepared("SELECT COUNT(*) FROM sqlite_master WHERE name IN ('TEST', 'TEST_old')");
    st->step();
    EXPECT_EQ(st->columnInt(0), 1);
    EXPECT_EQ(t.local->trUsedRecs(), 4);
}

// A phase that put its indexes off builds one again when a search names it and keeps it
// up to date from then on; the rest are built at its end. A rollback brings them back.
TEST_F(Schreiben, ASearchInAPhaseBuildsTheIndexItNamesThatThePhasePutOff) {
    for (int i = 1; i <= 3; ++i) ASSERT_TRUE(t.add("C", i, 'A'));
    auto indexe = [&] {
        return zvtest::zeilen(eTreiberTabUserDaten,
                              "SELECT name FROM sqlite_master WHERE type='index' AND tbl_name='TEST' ORDER BY name");
    };
    const std::vector<std::string> alle = indexe();
    ASSERT_TRUE(t.local->trStartCache(false));
    ASSERT_TRUE(t.local->trIndexeAufschieben());
    const std::size_t ohne = indexe().size();
    ASSERT_LT(ohne, alle.size());
    ASSERT_TRUE(t.add("D", 4, 'B'));
    ASSERT_TRUE(t.local->trFinde(2, "D||4", eDBLimit1));
    EXPECT_EQ(nummer(), 4);
    EXPECT_EQ(indexe().size(), ohne + 1);
    ASSERT_TRUE(t.add("D", 5, 'B'));
    ASSERT_TRUE(t.local->trFinde(2, "D||5", eDBLimit1)) << "the index built keeps up with the rows";
    EXPECT_EQ(nummer(), 5);
    ASSERT_TRUE(t.local->trIndexeNachholen());
    EXPECT_EQ(indexe(), alle);
    ASSERT_TRUE(t.local->trEndcache(true));

    ASSERT_TRUE(t.local->trStartCache(false));
    ASSERT_TRUE(t.local->trIndexeAufschieben());
    EXPECT_FALSE(t.local->trEndcache(false));
    EXPECT_EQ(indexe(), alle);
    ASSERT_TRUE(t.local->trFinde(2, "D||5", eDBLimit1));
    EXPECT_EQ(festgeschrieben(), 5);
}

// ---- A change writes what differs from the stored row --------------------------------

namespace {

// Every column of TEST that an UPDATE names is logged by a trigger, so a test sees which
// columns (and so which index entries) a change rewrote.
struct Aendern : Schreiben {
    void SetUp() override {
        Schreiben::SetUp();
        auto& c = *t.drv()->FDConnection;
        c.exec("CREATE TABLE geschrieben (spalte TEXT)");
        for (const char* s : {"Call", "Nummer", "Band", "Rec"})
            c.exec(std::string("CREATE TRIGGER \"log_") + s + "\" AFTER UPDATE OF \"" + s +
                   "\" ON \"TEST\" BEGIN INSERT INTO geschrieben VALUES ('" + s + "'); END");
    }
    // The columns written since the last call (or, without clearing the log, since log
    // entry `seit`), in column order.
    std::string geschriebeneSpalten(std::int64_t seit = -1) {
        auto& c = *t.drv()->FDConnection;
        auto st = c.prepared("SELECT group_concat(spalte, ',') FROM (SELECT spalte FROM geschrieben WHERE rowid > ? "
                             "ORDER BY instr('Call,Nummer,Band,Rec', spalte))");
        st->bindInt(1, std::max<std::int64_t>(seit, 0));
        std::string r = st->step() ? st->columnText(0) : "?";
        st->reset();
        if (seit < 0) c.exec("DELETE FROM geschrieben");
        return r;
    }
    std::int64_t letzteLogZeile() {
        auto st = t.drv()->FDConnection->prepared("SELECT IFNULL(MAX(rowid), 0) FROM geschrieben");
        const std::int64_t n = st->step() ? st->columnInt(0) : 0;
        st->reset();
        return n;
    }
    // Row `id` as this connection sees it: "Call|Nummer|Band" of the columns, then of the record.
    std::pair<std::string, std::string> zeile(int id) {
        auto st = t.drv()->FDConnection->prepared("SELECT Call, Nummer, Band, Rec FROM \"TEST\" WHERE hrowID=?");
        st->bindInt(1, id);
        if (!st->step()) return {};
        const std::string spalten =
            st->columnText(0) + "|" + std::to_string(st->columnInt(1)) + "|" + st->columnText(2);
        TTestRec r{};
        std::memcpy(&r, st->columnBlob(3), std::min<std::size_t>(sizeof r, static_cast<std::size_t>(st->columnBytes(3))));
        st->reset();
        return {spalten, callVon(r) + "|" + std::to_string(r.nummer) + "|" + std::string(1, r.band)};
    }
    // Another handle of TEST on the same connection writes row 1 as "FREMD", number 9.
    void andererHandleAendert() {
        TestTabelle andere;
        ASSERT_EQ(andere.open(datei()), 0);
        ASSERT_EQ(andere.drv()->FDConnection, t.drv()->FDConnection);
        ASSERT_TRUE(andere.local->trFinde(2, "A||1", eDBLimit1));
        TTestRec o = *andere.rec();
        setzeCall(o, "FREMD");
        o.nummer = 9;
        std::memcpy(andere.local->trGetPRec(false), &o, sizeof o);
        ASSERT_TRUE(andere.local->trChange(eDBChangeStd, 0));
    }
    // Changes the current row's record with `was` and writes it back.
    template <class F>
    bool aendere(F was) {
        TTestRec r = *t.rec();
        was(r);
        std::memcpy(t.local->trGetPRec(false), &r, sizeof r);
        return t.local->trChange(eDBChangeStd, 0);
    }
};

} // namespace

TEST_F(Aendern, InsideAPhaseOnlyTheChangedColumnsAndTheRecordAreWritten) {
    struct Fall {
        const char* name;
        void (*was)(TTestRec&);
        const char* spalten;  // written columns
        const char* gespeichert; // the row afterwards
    };
    const Fall faelle[] = {
        {"record only", [](TTestRec& r) { r.rest[100] ^= 0xFF; }, "Rec", "A|1|A"},
        {"call", [](TTestRec& r) { setzeCall(r, "NEU"); }, "Call,Rec", "NEU|1|A"},
        // The column compares without case, but the stored text must still change.
        {"case of the call", [](TTestRec& r) { setzeCall(r, "a"); }, "Call,Rec", "a|1|A"},
        {"number and band", [](TTestRec& r) { r.nummer = 7; r.band = 'Z'; }, "Nummer,Band,Rec", "A|7|Z"},
        {"nothing", [](TTestRec&) {}, "Rec", "A|1|A"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        t.drv()->FDConnection->exec("DELETE FROM \"TEST\"");
        ASSERT_TRUE(t.add("A", 1, 'A'));
        const int id = t.local->trGetWorkRefNr();
        geschriebeneSpalten();
        (void)t.local->trStartCache(true);
        ASSERT_TRUE(t.local->trFinde(2, "A||1", eDBLimit1));
        ASSERT_TRUE(aendere(f.was));
        EXPECT_EQ(geschriebeneSpalten(), f.spalten);
        (void)t.local->trEndcache(true);
        const auto [spalten, satz] = zeile(id);
        EXPECT_EQ(spalten, f.gespeichert);
        EXPECT_EQ(satz, f.gespeichert);
    }
}

TEST_F(Aendern, AChangedKeyColumnMovesTheRowInItsIndex) {
    for (int i = 1; i <= 3; ++i) ASSERT_TRUE(t.add("C" + std::to_string(i), i, 'A'));
    (void)t.local->trStartCache(true);
    ASSERT_TRUE(t.local->trFinde(2, "C2||2", eDBLimit1));
    ASSERT_TRUE(aendere([](TTestRec& r) { setzeCall(r, "X2"); }));
    EXPECT_FALSE(t.local->trFinde(2, "C2||2", eDBLimit1));
    ASSERT_TRUE(t.local->trFinde(2, "X2||2", eDBLimit1));
    EXPECT_EQ(nummer(), 2);
    // The other indexes still find it.
    ASSERT_TRUE(t.local->trFinde(4, "2", eDBLimit1));
    EXPECT_EQ(call(), "X2");
    (void)t.local->trEndcache(true);
    EXPECT_TRUE(t.local->trFinde(2, "X2||2", eDBLimit1));
    EXPECT_EQ(zeile(2).first, "X2|2|A");
}

// The row read may have been changed by someone else before the change is written: the
// change writes the whole record, and the columns must say what the record says.
TEST_F(Aendern, AChangeOverARowChangedElsewhereKeepsColumnsAndRecordAlike) {
    struct Fall {
        const char* name;
        bool phase; // the change runs inside a bulk phase
        bool gleicheVerbindung; // the other writer shares the connection (another table handle)
    };
    const Fall faelle[] = {
        {"another program, no phase", false, false},
        {"another program before the phase", true, false},
        {"another handle inside the phase", true, true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        t.drv()->FDConnection->exec("DELETE FROM \"TEST\"");
        ASSERT_TRUE(t.add("A", 1, 'A'));
        const int id = t.local->trGetWorkRefNr();
        ASSERT_TRUE(t.local->trFinde(2, "A||1", eDBLimit1));
        TTestRec r = *t.rec();
        if (!f.gleicheVerbindung) {
            auto c = zv::sqlite::Connection::openFile(zv::paths::toFs(dir.file("userdaten.db")));
            c->exec("UPDATE \"TEST\" SET Call='FREMD', Nummer=9");
        }
        if (f.phase) ASSERT_TRUE(t.local->trStartCache(true));
        if (f.gleicheVerbindung) ASSERT_NO_FATAL_FAILURE(andererHandleAendert());
        r.band = 'Z';
        std::memcpy(t.local->trGetPRec(false), &r, sizeof r);
        ASSERT_TRUE(t.local->trChange(eDBChangeStd, 0));
        if (f.phase) (void)t.local->trEndcache(true);
        const auto [spalten, satz] = zeile(id);
        EXPECT_EQ(spalten, "A|1|Z");
        EXPECT_EQ(satz, "A|1|Z");
    }
}

// ---- The change of the row just written ----------------------------------------------

namespace {

// Counts the statements the connection starts that read TEST (a read of the row or the
// compare with it).
class TestLeser {
public:
    explicit TestLeser(sqlite3* db) : db_(db) { sqlite3_trace_v2(db_, SQLITE_TRACE_STMT, &TestLeser::gestartet, this); }
    ~TestLeser() { sqlite3_trace_v2(db_, 0, nullptr, nullptr); }
    TestLeser(const TestLeser&) = delete;
    TestLeser& operator=(const TestLeser&) = delete;
    // The reads since the last call.
    int gelesen() { return std::exchange(n_, 0); }

private:
    static int gestartet(unsigned, void* ctx, void* stmt, void*) {
        const std::string sql = sqlite3_sql(static_cast<sqlite3_stmt*>(stmt));
        if (sql.rfind("SELECT", 0) == 0 && sql.find("\"TEST\"") != std::string::npos) ++static_cast<TestLeser*>(ctx)->n_;
        return 0;
    }
    sqlite3* db_;
    int n_ = 0;
};

} // namespace

// A save adds a row and changes it at once. The change of the row this driver has just
// written in its phase reads nothing back; where the row may have changed since (another
// handle wrote on the connection, another program between two phases, the row was not
// written in a phase), it is compared with the row as stored, and only that is right.
TEST_F(Aendern, AChangeOfTheRowJustWrittenReadsItOnlyWhenItMayHaveChanged) {
    enum class Dazwischen { Nichts, EigeneAenderung, AndererHandle, AnderesProgramm, OhnePhase };
    struct Fall {
        const char* name;
        Dazwischen was;
        bool liest;
        const char* spalten; // columns the change writes
    };
    const Fall faelle[] = {
        {"added in the phase", Dazwischen::Nichts, false, "Band,Rec"},
        {"changed once more in the phase", Dazwischen::EigeneAenderung, false, "Call,Band,Rec"},
        {"another handle changed it in the phase", Dazwischen::AndererHandle, true, "Call,Nummer,Band,Rec"},
        {"another program changed it between two phases", Dazwischen::AnderesProgramm, true, "Call,Nummer,Band,Rec"},
        {"added outside a phase", Dazwischen::OhnePhase, true, "Band,Rec"},
    };
    TestLeser leser(t.drv()->FDConnection->handle());
    // Writes the whole record as a table family's change does.
    auto aendereGanz = [&](const TTestRec& r) {
        void* p = t.drv()->getPRecZumUeberschreiben(sizeof r);
        if (!p) return false;
        std::memcpy(p, &r, sizeof r);
        return t.local->trChange(eDBChangeStd, 0);
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        t.drv()->FDConnection->exec("DELETE FROM \"TEST\"");
        const bool phase = f.was != Dazwischen::OhnePhase;
        if (phase) {
            ASSERT_TRUE(t.local->trStartCache(true));
        }
        ASSERT_TRUE(t.add("A", 1, 'A'));
        const int id = t.local->trGetWorkRefNr();
        TTestRec r = satz("A", 1, 'A');
        r.autore = id;
        switch (f.was) {
        case Dazwischen::Nichts: break;
        case Dazwischen::EigeneAenderung: {
            TTestRec x = r;
            setzeCall(x, "X");
            ASSERT_TRUE(aendereGanz(x));
            break;
        }
        case Dazwischen::AndererHandle: ASSERT_NO_FATAL_FAILURE(andererHandleAendert()); break;
        case Dazwischen::AnderesProgramm: {
            ASSERT_TRUE(t.local->trEndcache(true));
            auto c = zv::sqlite::Connection::openFile(zv::paths::toFs(dir.file("userdaten.db")));
            c->exec("UPDATE \"TEST\" SET Call='FREMD', Nummer=9");
            ASSERT_TRUE(t.local->trStartCache(true));
            break;
        }
        case Dazwischen::OhnePhase: ASSERT_TRUE(t.local->trStartCache(true)); break;
        }
        // The log is not cleared here: that would be a write on the connection.
        const std::int64_t logVorher = letzteLogZeile();
        leser.gelesen();
        r.band = 'Z';
        ASSERT_TRUE(aendereGanz(r));
        EXPECT_EQ(leser.gelesen() > 0, f.liest);
        EXPECT_EQ(geschriebeneSpalten(logVorher), f.spalten);
        ASSERT_TRUE(t.local->trEndcache(true));
        const auto [spalten, satz] = zeile(id);
        EXPECT_EQ(spalten, "A|1|Z");
        EXPECT_EQ(satz, "A|1|Z");
    }
}

// A change of the row just written, undone by a rollback: the row holds again what it held
// before, and the next change compares with that, so columns and record stay alike.
TEST_F(Aendern, AChangeAfterAnUndoneChangeComparesWithTheRowAsItIs) {
    auto& c = *t.drv()->FDConnection;
    auto aendereGanz = [&](const TTestRec& r) {
        void* p = t.drv()->getPRecZumUeberschreiben(sizeof r);
        if (!p) return false;
        std::memcpy(p, &r, sizeof r);
        return t.local->trChange(eDBChangeStd, 0);
    };
    for (const bool ganz : {false, true}) {
        SCOPED_TRACE(ganz ? "the phase rolled back" : "rolled back to a savepoint in the phase");
        c.exec("DELETE FROM \"TEST\"");
        ASSERT_TRUE(t.local->trStartCache(true));
        ASSERT_TRUE(t.add("A", 1, 'A'));
        const int id = t.local->trGetWorkRefNr();
        TTestRec r = satz("A", 1, 'A');
        r.autore = id;
        setzeCall(r, "X");
        if (ganz) {
            ASSERT_TRUE(t.local->trEndcache(true));
            ASSERT_TRUE(t.local->trStartCache(true));
            ASSERT_TRUE(aendereGanz(r));
            EXPECT_FALSE(t.local->trEndcache(false));
            ASSERT_TRUE(t.local->trStartCache(true));
        } else {
            c.savepoint("s");
            ASSERT_TRUE(aendereGanz(r));
            c.rollbackTo("s");
        }
        ASSERT_EQ(zeile(id).first, "A|1|A");
        r.band = 'Z';
        ASSERT_TRUE(aendereGanz(r));
        ASSERT_TRUE(t.local->trEndcache(true));
        const auto [spalten, satz] = zeile(id);
        EXPECT_EQ(spalten, "X|1|Z");
        EXPECT_EQ(satz, "X|1|Z");
    }
}
