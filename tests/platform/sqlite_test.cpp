#include "platform/seams.h"
#include "platform/sqlite_query.h"
#include "support/temp_dir.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace zv::sqlite;

namespace {

// An empty file of that name in dir, which SQLite opens as a new database.
std::filesystem::path leereDatei(const zvtest::TempDir& dir, const char* name) {
    const auto file = dir.path() / name;
    std::ofstream(file).close();
    return file;
}

} // namespace

TEST(SqliteNames, Identifiers) {
    EXPECT_TRUE(isIdentifier("hrowID"));
    EXPECT_TRUE(isIdentifier("_x1"));
    for (const char* bad : {"", "1a", "a b", "a\"", "a;drop", "Stra\xDF" "e"}) EXPECT_FALSE(isIdentifier(bad)) << bad;
    EXPECT_EQ(quoteIdentifier("Call"), "\"Call\"");
    EXPECT_THROW(quoteIdentifier("x\" OR 1"), Error);
}

struct SqliteDb : testing::Test {
    std::unique_ptr<Connection> c = Connection::openMemory();
    void SetUp() override {
        c->exec("CREATE TABLE t (hrowID INTEGER PRIMARY KEY, k VARCHAR COLLATE NOCASE, Rec BLOB)");
        for (int i = 1; i <= 5; ++i) {
            auto st = c->prepared("INSERT INTO t (k, Rec) VALUES (:k, :r)");
            st->bindText(st->parameterIndex(":k"), "k" + std::to_string(i));
            std::string blob(100, static_cast<char>(i));
            st->bindBlob(st->parameterIndex(":r"), blob.data(), static_cast<int>(blob.size()));
            while (st->step()) {
            }
        }
    }
};

TEST_F(SqliteDb, StatementsArePreparedOncePerText) {
    auto a = c->prepared("SELECT COUNT(*) FROM t");
    auto b = c->prepared("SELECT COUNT(*) FROM t");
    EXPECT_EQ(a.get(), b.get());
    EXPECT_TRUE(b->step());
    EXPECT_EQ(b->columnInt(0), 5);
}

TEST_F(SqliteDb, TextsAreStoredAsUtf8AndReadBackAsWindows1252) {
    Query q(*c);
    q.setSql("INSERT INTO t (k) VALUES (:k)");
    q.setParam(":k", Value::text("M\xFC" "ller \x80"));
    EXPECT_EQ(q.execute(), 1);
    auto raw = c->prepared("SELECT hex(k) FROM t WHERE hrowID = 6");
    ASSERT_TRUE(raw->step());
    EXPECT_EQ(raw->columnText(0), "4DC3BC6C6C657220E282AC");
    q.setSql("SELECT k FROM t WHERE hrowID = 6");
    q.open();
    EXPECT_EQ(q.asString(0), "M\xFC" "ller \x80");
}

TEST_F(SqliteDb, CursorMovesBothWaysAndLocates) {
    Query q(*c);
    q.setSql("SELECT * FROM t ORDER BY hrowID");
    q.open();
    ASSERT_EQ(q.recordCount(), 5);
    EXPECT_TRUE(q.bof());
    EXPECT_FALSE(q.eof());
    q.last();
    EXPECT_EQ(q.asInt(0), 5);
    EXPECT_TRUE(q.eof());
    q.prior();
    EXPECT_EQ(q.asInt(0), 4);
    q.next();
    q.next(); // past the last row: stays there, end reached
    EXPECT_TRUE(q.eof());
    EXPECT_EQ(q.asInt(0), 5);
    EXPECT_TRUE(q.locate(q.fieldIndex("hrowID"), 2));
    EXPECT_EQ(q.asString(1), "k2");
    EXPECT_FALSE(q.locate(q.fieldIndex("hrowID"), 99));
    EXPECT_EQ(q.asString(1), "k2");
}

TEST_F(SqliteDb, BlobsBeyondTheFirstRowsAreReadWhenTheRowAsks) {
    Query q(*c);
    q.setLazyBlobs("t", "hrowID", 2);
    q.setSql("SELECT * FROM t ORDER BY hrowID");
    q.open();
    // Rows 1 and 2 came with their records; later ones are read from the database only
    // when asked, so a change made after the fetch shows there.
    c->exec("UPDATE t SET Rec = x'0102' WHERE hrowID IN (1, 3)");
    const int rec = q.fieldIndex("Rec");
    EXPECT_EQ(q.blob(rec), std::string(100, '\x01'));
    q.moveTo(2);
    EXPECT_EQ(q.blob(rec), std::string("\x01\x02", 2));
    EXPECT_EQ(q.value(rec).s, std::string("\x01\x02", 2));
    q.next();
    EXPECT_EQ(q.blob(rec), std::string(100, '\x04'));
}

// A long walk reads the lazy records a batch at a time; each row still gets its own
// record, walking either way and jumping, and a write of this connection in between
// shows at once, also for a row already read ahead.
TEST(SqliteLazyWalk, EveryRowGetsItsOwnRecordWhateverTheWalk) {
    auto c = Connection::openMemory();
    c->exec("CREATE TABLE w (hrowID INTEGER PRIMARY KEY, k VARCHAR, Rec BLOB)");
    constexpr int kZeilen = 700;
    auto rec = [](int id) { return "R" + std::to_string(id); };
    for (int i = 1; i <= kZeilen; ++i) {
        auto st = c->prepared("INSERT INTO w (k, Rec) VALUES (?1, ?2)");
        st->bindText(1, "k");
        const std::string b = rec(i);
        st->bindBlob(2, b.data(), static_cast<int>(b.size()));
        while (st->step()) {
        }
    }
    c->exec("DELETE FROM w WHERE hrowID = 650");
    Query q(*c);
    q.setLazyBlobs("w", "hrowID", 3);
    // descending ids, so that the walk's order is not the table's
    q.setSql("SELECT * FROM w ORDER BY hrowID DESC");
    q.open();
    ASSERT_EQ(q.recordCount(), kZeilen - 1);
    const int r = q.fieldIndex("Rec"), id = q.fieldIndex("hrowID");
    auto pruefe = [&](int zeile) {
        q.moveTo(zeile);
        EXPECT_EQ(q.blob(r), rec(static_cast<int>(q.asInt(id)))) << "row " << zeile;
    };
    for (int z = 0; z < q.recordCount(); ++z) pruefe(z);
    for (int z = q.recordCount() - 1; z >= 0; --z) pruefe(z);
    for (int z : {400, 10, 698, 200, 201, 5}) pruefe(z);

    // row 299 (id 400; id 650 is missing) was read ahead with row 298; written meanwhile,
    // it shows the new record
    for (int z = 280; z <= 298; ++z) pruefe(z);
    c->exec("UPDATE w SET Rec = x'4E4555' WHERE hrowID = 400");
    q.moveTo(299);
    EXPECT_EQ(q.asInt(id), 400);
    EXPECT_EQ(q.blob(r), "NEU");
    // a row deleted after the fetch reads empty
    c->exec("DELETE FROM w WHERE hrowID = 100");
    q.moveTo(599);
    EXPECT_EQ(q.asInt(id), 100);
    EXPECT_EQ(q.blob(r), "");
    // a change read ahead inside a transaction that is rolled back does not stay
    c->begin();
    c->exec("UPDATE w SET Rec = x'58' WHERE hrowID = 90");
    for (int z = 600; z <= 608; ++z) pruefe(z);
    c->rollback();
    q.moveTo(609);
    EXPECT_EQ(q.asInt(id), 90);
    EXPECT_EQ(q.blob(r), rec(90));
}

TEST_F(SqliteDb, ParametersKeepTheirValuesAcrossTexts) {
    Query q(*c);
    q.setParam(":k", Value::text("K3"));
    q.setSql("SELECT hrowID FROM t WHERE k = :k");
    q.open();
    EXPECT_EQ(q.asInt(0), 3); // NOCASE column
    q.setSql("SELECT COUNT(*) FROM t WHERE k >= :k");
    q.open();
    EXPECT_EQ(q.asInt(0), 3);
}

TEST_F(SqliteDb, TransactionsCountPerConnection) {
    c->begin();
    c->begin();
    c->exec("DELETE FROM t WHERE hrowID = 1");
    c->commit();
    EXPECT_TRUE(c->inTransaction());
    c->commit();
    EXPECT_FALSE(c->inTransaction());
    c->begin();
    c->exec("DELETE FROM t");
    c->rollback();
    EXPECT_EQ(c->rollbacks(), 1);
    auto st = c->prepared("SELECT COUNT(*) FROM t");
    ASSERT_TRUE(st->step());
    EXPECT_EQ(st->columnInt(0), 4);
}

TEST_F(SqliteDb, CountInsideACallersSavepointLeavesTheDecisionToIt) {
    c->savepoint("aussen");
    c->begin();
    c->exec("DELETE FROM t");
    c->commit(); // does not commit the caller's unit of work
    EXPECT_TRUE(c->inTransaction());
    c->rollbackTo("aussen");
    auto st = c->prepared("SELECT COUNT(*) FROM t");
    ASSERT_TRUE(st->step());
    EXPECT_EQ(st->columnInt(0), 5);
}

namespace {

// The ways a connection undoes what it wrote: its own transaction rolled back, a
// savepoint rolled back to inside a transaction and outside any, and the transaction the
// engine rolls back by itself when a statement fails that way.
struct Zuruecknahme {
    const char* name;
    void (*anfang)(Connection&);
    void (*zurueck)(Connection&);
};
const Zuruecknahme kZuruecknahmen[] = {
    {"rollback", [](Connection& c) { c.begin(); }, [](Connection& c) { c.rollback(); }},
    {"rollback to a savepoint inside a transaction",
     [](Connection& c) {
         c.begin();
         c.savepoint("s");
     },
     [](Connection& c) {
         c.rollbackTo("s");
         c.commit();
     }},
    {"rollback to a savepoint outside a transaction", [](Connection& c) { c.savepoint("s"); },
     [](Connection& c) { c.rollbackTo("s"); }},
    {"the engine's rollback after a failed statement", [](Connection& c) { c.begin(); },
     [](Connection& c) {
         EXPECT_THROW(c.exec("INSERT OR ROLLBACK INTO t (hrowID) VALUES (1)"), Error);
         c.rollback(); // ends the count
     }},
};

std::int64_t anzahl(Connection& c, const std::string& sql) {
    auto st = c.prepared(sql);
    const std::int64_t n = st->step() ? st->columnInt(0) : -1;
    st->reset();
    return n;
}

} // namespace

// What was read under the stamp taken after a write is stale once the write is undone.
TEST_F(SqliteDb, TheStampMovesWhenAWriteIsUndone) {
    for (const Zuruecknahme& z : kZuruecknahmen) {
        SCOPED_TRACE(z.name);
        z.anfang(*c);
        c->exec("UPDATE t SET k = 'x'");
        const Connection::Stand nachher = c->stand();
        z.zurueck(*c);
        EXPECT_FALSE(c->inTransaction());
        EXPECT_EQ(anzahl(*c, "SELECT COUNT(*) FROM t WHERE k = 'x'"), 0);
        EXPECT_NE(c->stand(), nachher);
    }
}

TEST_F(SqliteDb, ARecordReadAheadIsReadAgainOnceItsWriteIsUndone) {
    for (const Zuruecknahme& z : kZuruecknahmen) {
        SCOPED_TRACE(z.name);
        Query q(*c);
        q.setLazyBlobs("t", "hrowID", 1);
        q.setSql("SELECT * FROM t ORDER BY hrowID");
        q.open();
        const int rec = q.fieldIndex("Rec");
        z.anfang(*c);
        c->exec("UPDATE t SET Rec = x'58'");
        q.moveTo(1); // reads rows 2 to 5 ahead
        EXPECT_EQ(q.blob(rec), "X");
        z.zurueck(*c);
        EXPECT_EQ(q.blob(rec), std::string(100, '\x02'));
        q.moveTo(3);
        EXPECT_EQ(q.blob(rec), std::string(100, '\x04'));
    }
}

TEST_F(SqliteDb, ReversedPageStandsInKeyOrder) {
    Query q(*c);
    q.setSql("SELECT hrowID FROM t ORDER BY hrowID DESC LIMIT 3");
    q.open();
    q.reverse();
    EXPECT_EQ(q.asInt(0), 3);
    q.last();
    EXPECT_EQ(q.asInt(0), 5);
}

TEST(SqliteLock, ALockOfAnotherConnectionWaitsThenFails) {
    zvtest::TempDir dir;
    const auto file = leereDatei(dir, "lock.db");
    auto a = Connection::openFile(file);
    auto b = Connection::openFile(file);
    a->exec("CREATE TABLE x (v INTEGER)");
    b->setBusyTimeout(200);
    a->begin();
    a->exec("INSERT INTO x VALUES (1)");
    try {
        b->exec("INSERT INTO x VALUES (2)");
        FAIL() << "no lock error";
    } catch (const Error& e) {
        EXPECT_EQ(e.code() & 0xff, SQLITE_BUSY);
        EXPECT_STREQ(e.what(), "database is locked");
    }
    a->commit();
    EXPECT_NO_THROW(b->exec("INSERT INTO x VALUES (2)"));
}

// Another program's write transaction on the file (a database browser left open), with the
// question of the table layer installed and the program's own busy time-out: a statement
// waits askAfterMs, then asks; "try again" waits as long once more and asks again; a stop
// fails the statement as busy at once, and every further statement of the same action of
// the user gives up at once without asking, also one that begins a new transaction. The
// next action asks anew, and once the other program has let go, "try again" goes on. The
// busy time-out is never waited out.
TEST(SqliteLock, AFileAnotherProgramHoldsIsAskedAboutOnceAnAction) {
    zvtest::TempDir dir;
    const auto file = leereDatei(dir, "gehalten.db");
    auto anderes = Connection::openFile(file);
    auto b = Connection::openFile(file);
    anderes->exec("CREATE TABLE x (v INTEGER)");
    ASSERT_GT(b->busyTimeout(), 2 * Connection::askAfterMs);
    struct Zurueck {
        ~Zurueck() { Connection::setHeldFileQuestion(nullptr); }
    } zurueck;
    std::vector<int> gewartet; // how long the connection had waited at each question
    const std::vector<bool> antworten = {true, false};
    Connection::setHeldFileQuestion([&](const Connection& c) {
        EXPECT_EQ(&c, b.get());
        gewartet.push_back(c.lockWaitMs());
        return antworten.at(gewartet.size() - 1);
    });
    anderes->exec("BEGIN IMMEDIATE");
    auto schreibt = [&](int v) {
        try {
            b->exec("INSERT INTO x VALUES (" + std::to_string(v) + ")");
            return 0;
        } catch (const Error& e) {
            return e.code() & 0xff;
        }
    };
    {
        const zv::sqlite::Handlung handlung;
        EXPECT_EQ(schreibt(1), SQLITE_BUSY);
        EXPECT_EQ(gewartet, (std::vector<int>{Connection::askAfterMs, 2 * Connection::askAfterMs}));
        EXPECT_TRUE(b->gestoppt());
        // Stopped: the next statement gives up at once, and so does a new transaction.
        EXPECT_EQ(schreibt(2), SQLITE_BUSY);
        try {
            b->begin();
            ADD_FAILURE() << "a transaction began on a held file";
        } catch (const Error& e) {
            EXPECT_EQ(e.code() & 0xff, SQLITE_BUSY);
        }
        EXPECT_EQ(b->heldFileQuestions(), 2);
        EXPECT_EQ(b->lockWaitMs(), 2 * Connection::askAfterMs);
    }
    EXPECT_FALSE(b->gestoppt());
    // The next action asks again; the other program ends its own meanwhile.
    Connection::setHeldFileQuestion([&](const Connection&) {
        anderes->exec("ROLLBACK");
        return true;
    });
    {
        const zv::sqlite::Handlung handlung;
        ASSERT_NO_THROW(b->begin());
        EXPECT_EQ(schreibt(3), 0);
        b->commit();
    }
    EXPECT_EQ(b->heldFileQuestions(), 3);
    EXPECT_EQ(b->lockWaitMs(), 3 * Connection::askAfterMs);
    auto q = b->prepared("SELECT COUNT(*) FROM x");
    ASSERT_TRUE(q->step());
    EXPECT_EQ(q->columnInt(0), 1);
    q->reset();
}

// An action without an object of its own ends where the message loop next waits for the
// user at the depth it began in, not while a dialog of its own (the message after a stop)
// waits deeper; an action with an object of its own ends only with it.
TEST(SqliteLock, AnActionEndsWhereTheLoopItBeganInWaitsForTheUser) {
    zvtest::TempDir dir;
    const auto file = leereDatei(dir, "gehalten.db");
    auto b = Connection::openFile(file);
    static int tiefe = 1;
    zv::sqlite::Handlung::setzeSchleifenTiefe([] { return tiefe; });
    struct Zurueck {
        ~Zurueck() { zv::sqlite::Handlung::setzeSchleifenTiefe(nullptr); }
    } zurueck;
    EXPECT_FALSE(b->schonGemeldet(SQLITE_BUSY)); // told in the action now running
    EXPECT_TRUE(b->schonGemeldet(SQLITE_BUSY));
    EXPECT_FALSE(b->schonGemeldet(SQLITE_READONLY)); // another state of the file is told on its own
    zv::sqlite::Handlung::leerlauf(2); // its message waits for the user
    EXPECT_TRUE(b->schonGemeldet(SQLITE_BUSY));
    zv::sqlite::Handlung::leerlauf(1); // back where it began: over
    EXPECT_FALSE(b->schonGemeldet(SQLITE_BUSY));
    {
        const zv::sqlite::Handlung handlung;
        EXPECT_FALSE(b->schonGemeldet(SQLITE_IOERR));
        zv::sqlite::Handlung::leerlauf(1); // a dialog's loop inside the action
        EXPECT_TRUE(b->schonGemeldet(SQLITE_IOERR));
    }
    EXPECT_FALSE(b->schonGemeldet(SQLITE_IOERR));
}

std::vector<std::string>& protokoll() {
    static std::vector<std::string> zeilen;
    return zeilen;
}

// A phase whose owner never committed it must not be stored by closing or reopening the
// connection: it is rolled back, and the protocol says so once.
TEST(SqliteClose, AnOpenTransactionIsRolledBackAndNoted) {
    zvtest::TempDir dir;
    const auto file = leereDatei(dir, "offen.db");
    protokoll().clear();
    zv::seams::installProtocol([](const std::string& z) { protokoll().push_back(z); });
    auto zeilen = [&] {
        auto c = Connection::openFile(file);
        auto st = c->prepared("SELECT COUNT(*) FROM x");
        st->step();
        const auto n = st->columnInt(0);
        st->reset();
        return n;
    };
    {
        auto a = Connection::openFile(file);
        a->exec("CREATE TABLE x (v INTEGER)");
        a->exec("INSERT INTO x VALUES (1)");
        a->close(); // nothing open: no line
        EXPECT_TRUE(protokoll().empty());
    }
    for (const bool wiederOeffnen : {false, true}) {
        SCOPED_TRACE(wiederOeffnen ? "reopen" : "close");
        protokoll().clear();
        auto a = Connection::openFile(file);
        a->begin();
        a->exec("INSERT INTO x VALUES (2)");
        if (wiederOeffnen) {
            a->reopen();
            EXPECT_FALSE(a->inTransaction());
            EXPECT_EQ(a->transactionDepth(), 0);
            EXPECT_EQ(a->rollbacks(), 1);
            a->exec("INSERT INTO x VALUES (3)"); // usable afterwards
            a->exec("DELETE FROM x WHERE v = 3");
        } else {
            a->close();
        }
        EXPECT_EQ(zeilen(), 1);
        ASSERT_EQ(protokoll().size(), 1u);
        EXPECT_NE(protokoll()[0].find("open transaction rolled back"), std::string::npos) << protokoll()[0];
    }
    zv::seams::installProtocol(nullptr);
}

// A statement kept in the cache is prepared anew by SQLite when another program changes
// the table: the fields of its next result are the table's new columns.
TEST(SqliteSchema, AReusedStatementShowsTheColumnsAfterAnotherProgramsChange) {
    zvtest::TempDir dir;
    const auto file = leereDatei(dir, "schema.db");
    auto a = Connection::openFile(file);
    auto b = Connection::openFile(file);
    a->exec("CREATE TABLE t (hrowID INTEGER PRIMARY KEY, k VARCHAR, Rec BLOB)");
    a->exec("INSERT INTO t (k, Rec) VALUES ('eins', x'0102')");
    Query q(*a);
    q.setSql("SELECT * FROM t");
    q.open();
    ASSERT_EQ(q.fieldCount(), 3);
    EXPECT_EQ(q.fieldIndex("Neu"), -1);
    b->exec("ALTER TABLE t ADD COLUMN Neu VARCHAR DEFAULT 'x'; ALTER TABLE t RENAME COLUMN k TO Call");
    q.open();
    ASSERT_EQ(q.fieldCount(), 4);
    EXPECT_EQ(q.fieldName(1), "Call");
    EXPECT_EQ(q.fieldIndex("k"), -1);
    EXPECT_EQ(q.asString(q.fieldIndex("Call")), "eins");
    EXPECT_EQ(q.asString(q.fieldIndex("Neu")), "x");
    std::string_view rec;
    ASSERT_TRUE(q.bytes(q.fieldIndex("Rec"), rec));
    EXPECT_EQ(rec, std::string_view("\x01\x02", 2));
}

// The text of a field written into a string the caller keeps is the text asString
// answers, for every kind of value (an eager and a lazy BLOB included).
TEST_F(SqliteDb, AFieldReadIntoAKeptStringIsItsText) {
    Query q(*c);
    q.setLazyBlobs("t", "hrowID", 1);
    q.setSql("SELECT hrowID, k, Rec, NULL AS n, 2.5 AS r, -9223372036854775807 - 1 AS gross FROM t ORDER BY hrowID");
    q.open();
    std::string out = "alter Inhalt, lang genug für den Heap";
    for (int zeile = 0; zeile < 2; ++zeile) {
        for (int f = 0; f < q.fieldCount(); ++f) {
            SCOPED_TRACE(q.fieldName(f) + " row " + std::to_string(zeile));
            q.asString(f, out);
            EXPECT_EQ(out, q.asString(f));
        }
        q.next();
    }
    q.asString(1, out); // the third row now
    EXPECT_EQ(out, "k3");
    q.asString(0, out);
    EXPECT_EQ(out, "3");
    q.asString(99, out); // no such field
    EXPECT_EQ(out, "");
}

// Texts are bound without a copy: every open binds its own values, and whoever takes
// the statement next (another query of the same text, or the cache) sees none of them.
TEST_F(SqliteDb, BoundTextsServeOnlyTheirOwnRun) {
    const std::string text = "SELECT hrowID FROM t WHERE k = :k";
    Query q(*c);
    q.setSql(text);
    q.setParam(":k", Value::text("k2 and a text too long to be kept inside the string"));
    q.open();
    EXPECT_TRUE(q.isEmpty());
    q.setParam(":k", Value::text("k4")); // the text bound before is freed
    q.open();
    ASSERT_EQ(q.recordCount(), 1);
    EXPECT_EQ(q.asInt(0), 4);
    Query ohne(*c);
    ohne.setSql(text);
    ohne.open();
    EXPECT_TRUE(ohne.isEmpty()); // :k unset is NULL
    auto st = c->prepared(text);
    EXPECT_FALSE(st->step());
}

// A query keeps the statement of its text between opens only while the connection's
// cache holds it: once the cache let it go (cleared when full, or the connection opened
// anew) the query looks its text up again.
TEST(SqliteKeptStatement, IsLookedUpAgainOnceTheCacheLetItGo) {
    zvtest::TempDir dir;
    const auto file = leereDatei(dir, "kept.db");
    auto c = Connection::openFile(file);
    c->exec("CREATE TABLE t (hrowID INTEGER PRIMARY KEY, k VARCHAR); INSERT INTO t (k) VALUES ('eins')");
    Query q(*c);
    q.setSql("SELECT k FROM t WHERE hrowID = :id");
    q.setParam(":id", Value::integer(1));
    q.open();
    EXPECT_EQ(q.asString(0), "eins");
    const auto stand = c->cacheStand();
    for (int i = 0; i < 450; ++i) c->prepared("SELECT " + std::to_string(i));
    EXPECT_NE(c->cacheStand(), stand); // the statement the query used is freed
    c->exec("UPDATE t SET k = 'zwei'");
    q.open();
    EXPECT_EQ(q.asString(0), "zwei");
    c->reopen();
    c->exec("UPDATE t SET k = 'drei'");
    q.open();
    EXPECT_EQ(q.asString(0), "drei");
    EXPECT_EQ(c->cachedStatements(), 1u); // the query's text, looked up again
}

// The journal of changed rows names every row written in a followed table, also each row
// of a DELETE of the whole table, and nothing of the tables nobody follows; a reader that
// fell behind its bound is told to read the table anew.
TEST_F(SqliteDb, TheJournalNamesEveryRowChangedInAFollowedTable) {
    c->exec("CREATE TABLE j (id INTEGER PRIMARY KEY, v TEXT); CREATE TABLE u (id INTEGER PRIMARY KEY, v TEXT)");
    c->exec("INSERT INTO j (v) VALUES ('vor dem Folgen')");
    std::vector<std::int64_t> zeilen;
    EXPECT_FALSE(c->geaenderteZeilen(c->zeilenStand(), "j", zeilen)) << "not followed";
    c->folgeTabelle("J");
    const std::uint64_t anfang = c->zeilenStand();
    c->exec("INSERT INTO j (v) VALUES ('a'), ('b'), ('c'); INSERT INTO u (v) VALUES ('x')");
    c->exec("UPDATE j SET v = 'b2' WHERE id = 3; DELETE FROM j WHERE id = 2; UPDATE u SET v = 'y'");
    ASSERT_TRUE(c->geaenderteZeilen(anfang, "j", zeilen));
    EXPECT_EQ(zeilen, (std::vector<std::int64_t>{2, 3, 4}));
    const std::uint64_t mitte = c->zeilenStand();
    ASSERT_TRUE(c->geaenderteZeilen(mitte, "j", zeilen));
    EXPECT_TRUE(zeilen.empty());
    c->exec("DELETE FROM j");
    ASSERT_TRUE(c->geaenderteZeilen(mitte, "j", zeilen));
    EXPECT_EQ(zeilen, (std::vector<std::int64_t>{1, 3, 4})) << "a whole table emptied";
    EXPECT_FALSE(c->geaenderteZeilen(mitte, "u", zeilen)) << "not followed";
    // More changes than the journal holds: a reader from before them reads anew.
    c->exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 70000) "
            "INSERT INTO j (v) SELECT 'z' FROM n");
    EXPECT_FALSE(c->geaenderteZeilen(mitte, "j", zeilen));
    const std::uint64_t jetzt = c->zeilenStand();
    c->exec("UPDATE j SET v = 'w' WHERE id = 10");
    ASSERT_TRUE(c->geaenderteZeilen(jetzt, "j", zeilen));
    EXPECT_EQ(zeilen, (std::vector<std::int64_t>{10}));
}

// What the engine's hooks do not report is still seen: a rollback to a savepoint run as
// plain SQL, once and through a kept statement, moves the count of undoings; an UPDATE
// giving a row of a followed table another id (the engine names only the new one) ends
// the journal, so a reader from before it reads anew; a followed table can be dropped.
TEST_F(SqliteDb, TheJournalAndTheStampsSeeWhatTheHooksDoNotReport) {
    c->exec("CREATE TABLE j (id INTEGER PRIMARY KEY, v TEXT); INSERT INTO j (v) VALUES ('a'), ('b'), ('c')");
    c->folgeTabelle("j");
    std::vector<std::int64_t> zeilen;

    std::uint64_t vorher = c->verworfen();
    c->exec("SAVEPOINT s; INSERT INTO j (v) VALUES ('d'); ROLLBACK TO s; RELEASE s");
    EXPECT_NE(c->verworfen(), vorher) << "a plain ROLLBACK TO";
    c->exec("SAVEPOINT s");
    auto zurueck = c->prepared("ROLLBACK TO s");
    for (int mal = 0; mal < 2; ++mal) {
        c->exec("INSERT INTO j (v) VALUES ('e')");
        vorher = c->verworfen();
        zurueck->step();
        zurueck->reset();
        EXPECT_NE(c->verworfen(), vorher) << "a kept ROLLBACK TO, run " << mal;
    }
    c->exec("RELEASE s");

    for (const char* verschiebt : {"UPDATE j SET id = 10 WHERE id = 1", "UPDATE j SET rowid = 11 WHERE id = 2",
                                   "UPDATE j SET id = id + 100 WHERE id = 3"}) {
        const std::uint64_t stand = c->zeilenStand();
        c->exec(verschiebt);
        EXPECT_FALSE(c->geaenderteZeilen(stand, "j", zeilen)) << verschiebt;
        const std::uint64_t danach = c->zeilenStand();
        EXPECT_TRUE(c->geaenderteZeilen(danach, "j", zeilen)) << verschiebt;
    }
    // The kept statement ends the journal at every run, not only at its preparation.
    auto kept = c->prepared("UPDATE j SET id = id + 1000 WHERE id = ?1");
    for (const std::int64_t id : {10, 11}) {
        const std::uint64_t stand = c->zeilenStand();
        kept->bindInt(1, id);
        kept->step();
        kept->reset();
        EXPECT_FALSE(c->geaenderteZeilen(stand, "j", zeilen)) << "kept, id " << id;
    }
    // Another column's UPDATE is followed row by row as before.
    const std::uint64_t stand = c->zeilenStand();
    c->exec("UPDATE j SET v = 'x' WHERE id = 1010");
    ASSERT_TRUE(c->geaenderteZeilen(stand, "j", zeilen));
    EXPECT_EQ(zeilen, (std::vector<std::int64_t>{1010}));

    c->exec("DROP TABLE j");
    EXPECT_FALSE(c->hasTable("j")) << "a followed table dropped";
    c->exec("CREATE TABLE j (id INTEGER PRIMARY KEY, v TEXT); INSERT INTO j (v) VALUES ('a'), ('b')");
    c->exec("DELETE FROM j WHERE id = 1");
    c->exec("DELETE FROM j");
    EXPECT_FALSE(c->prepared("SELECT 1 FROM j")->step()) << "emptied row by row";
}
