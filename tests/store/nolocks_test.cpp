// A database in a folder whose file system can lock nothing (a network mount without its
// lock service): SQLite reports every lock it cannot take as a busy file, though no other
// program holds it. The table layer tells the true reason by the file's name, once per
// opening of the file, never by a table's name nor as "database is locked"; a caller that
// holds the failures back gets the same reason, and never hears that another program
// holds the file. So also where only record locks fail and flock works, and where the
// system answers the query of a lock and refuses the lock itself.
#include "store/stillefehler.h"
#include "store_fixture.h"

#include "support/foreign_lock.h"
#include "support/no_locks.h"

#include "platform/paths.h"

#include <cstring>

using namespace storetest;
using zv::seams::MessageKind;

namespace {

using OhneSperren = StoreTest;

const std::string kWasTun = "Please move the program's data folder to a local disk and start the program again.";

TEST_F(OhneSperren, TheTableLayerTellsTheTrueReasonOncePerOpeningOfTheFile) {
    {
        TestTabelle t;
        ASSERT_EQ(t.open(datei()), 0);
        ASSERT_TRUE(t.add("DL1ABC", 1, 'A'));
    }
    using Lacks = zvtest::NoLocks::Lacks;
    for (const Lacks fehlt : {Lacks::AnyLock, Lacks::RecordLocks, Lacks::TakingAnyLock, Lacks::TakingRecordLocks}) {
        SCOPED_TRACE(fehlt == Lacks::AnyLock             ? "no lock of any kind"
                     : fehlt == Lacks::RecordLocks       ? "no record lock, flock works"
                     : fehlt == Lacks::TakingAnyLock     ? "no lock taken, the query answered"
                                                         : "no record lock taken, the query answered, flock works");
        SQLiteDriverListe().SchliesseConnections(false);
        zvtest::messages().clear();
        TestTabelle t;
        ASSERT_EQ(t.open(datei()), 0);
        const std::string datei = SQLiteDriverListe().Connection(eTreiberTabUserDaten)->name();
        const zvtest::NoLocks keine(fehlt);
        SQLiteDriverListe().Connection(eTreiberTabUserDaten)->setBusyTimeout(20);
        const std::string meldung = "The file is on a file system that cannot lock files: " + datei + "\r\n" + kWasTun;
        zvtest::messages().expect(MessageKind::Error, false, meldung);
        EXPECT_FALSE(t.add("DL2ABC", 2, 'A'));
        EXPECT_FALSE(t.local->trErste(1, eDBLimitCache));
        ASSERT_EQ(zvtest::messages().seen.size(), 1u);
        EXPECT_EQ(zvtest::messages().seen[0].text, meldung);

        // Held back by a caller: the same reason in words, no other program named.
        TStilleFehler still(eTreiberTabUserDaten);
        EXPECT_FALSE(t.add("DL3ABC", 3, 'A'));
        EXPECT_EQ(still.anzahl(), 1);
        EXPECT_FALSE(still.gesperrt());
        EXPECT_EQ(still.grund(), "the file is on a file system that cannot lock files: " + datei);
    }
}

// Where the system refuses every record lock (EACCES of a security profile without the
// lock right, EAGAIN with no lock in the way), also where flock works, the folder may well
// lie on a local disk: the table layer tells the locks as refused by the system, with its
// reason and what helps, once per opening of the file; a caller that holds the failures
// back gets the same reason.
TEST_F(OhneSperren, ALockTheSystemRefusesIsToldAsRefusedWithTheSystemsReason) {
    {
        TestTabelle t;
        ASSERT_EQ(t.open(datei()), 0);
        ASSERT_TRUE(t.add("DL1ABC", 1, 'A'));
    }
    using Lacks = zvtest::NoLocks::Lacks;
    const struct {
        const char* was;
        Lacks fehlt;
        int fehler;
    } faelle[] = {{"every lock refused with EACCES, the query answered", Lacks::TakingAnyLock, EACCES},
                  {"every record lock refused with EACCES, flock works", Lacks::TakingRecordLocks, EACCES},
                  {"every lock refused with EAGAIN, the query answered", Lacks::TakingAnyLock, EAGAIN},
                  {"every record lock refused with EAGAIN, flock works", Lacks::TakingRecordLocks, EAGAIN}};
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.was);
        SQLiteDriverListe().SchliesseConnections(false);
        zvtest::messages().clear();
        TestTabelle t;
        ASSERT_EQ(t.open(datei()), 0);
        const std::string datei = SQLiteDriverListe().Connection(eTreiberTabUserDaten)->name();
        const zvtest::NoLocks keine(fall.fehlt, fall.fehler);
        SQLiteDriverListe().Connection(eTreiberTabUserDaten)->setBusyTimeout(20);
        const std::string grund = std::string(" (") + std::strerror(fall.fehler) + ")";
        const std::string meldung = "The system refuses every lock of a file in its folder: " + datei + grund +
                                    "\r\nLet the program lock files in the data folder, or move the program's data "
                                    "folder to a folder where it may lock files, and start the program again.";
        zvtest::messages().expect(MessageKind::Error, false, meldung);
        EXPECT_FALSE(t.add("DL2ABC", 2, 'A'));
        EXPECT_FALSE(t.local->trErste(1, eDBLimitCache));
        ASSERT_EQ(zvtest::messages().seen.size(), 1u);
        EXPECT_EQ(zvtest::messages().seen[0].text, meldung);

        TStilleFehler still(eTreiberTabUserDaten);
        EXPECT_FALSE(t.add("DL3ABC", 3, 'A'));
        EXPECT_EQ(still.anzahl(), 1);
        EXPECT_FALSE(still.gesperrt());
        EXPECT_EQ(still.grund(), "the system refuses every lock of a file in its folder: " + datei + grund);
    }
}

// A file opened by a name without a folder (the data folder the current one, as where the
// program is started in its own folder): the reason names the file with its folder, as the
// user knows it, in the table layer's message and where a caller holds the failure back.
TEST_F(OhneSperren, AFileOpenedByANameWithoutAFolderIsToldWithItsFolder) {
    {
        TestTabelle t;
        ASSERT_EQ(t.open("TEST"), 0);
        ASSERT_TRUE(t.add("DL1ABC", 1, 'A'));
    }
    const std::string voll = zv::paths::currentDir() + "/userdaten.db";
    using Lacks = zvtest::NoLocks::Lacks;
    const struct {
        Lacks fehlt;
        int fehler;
        std::string grund, wasTun;
    } faelle[] = {
        {Lacks::RecordLocks, ENOLCK, "he file is on a file system that cannot lock files: " + voll, kWasTun},
        {Lacks::TakingRecordLocks, EACCES,
         "he system refuses every lock of a file in its folder: " + voll + " (" + std::strerror(EACCES) + ")",
         "Let the program lock files in the data folder, or move the program's data folder to a folder where it may "
         "lock files, and start the program again."},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.fehler);
        SQLiteDriverListe().SchliesseConnections(false);
        zvtest::messages().clear();
        TestTabelle t;
        ASSERT_EQ(t.open("TEST"), 0);
        ASSERT_EQ(SQLiteDriverListe().Connection(eTreiberTabUserDaten)->name(), "userdaten.db");
        const zvtest::NoLocks keine(f.fehlt, f.fehler);
        SQLiteDriverListe().Connection(eTreiberTabUserDaten)->setBusyTimeout(20);
        zvtest::messages().expect(MessageKind::Error);
        EXPECT_FALSE(t.add("DL2ABC", 2, 'A'));
        ASSERT_EQ(zvtest::messages().seen.size(), 1u);
        EXPECT_EQ(zvtest::messages().seen[0].text, "T" + f.grund + "\r\n" + f.wasTun);

        TStilleFehler still(eTreiberTabUserDaten);
        EXPECT_FALSE(t.add("DL3ABC", 3, 'A'));
        EXPECT_EQ(still.grund(), "t" + f.grund);
    }
}

// Where locks work, a file another program holds is told as that, as before.
TEST_F(OhneSperren, AFileAnotherProgramHoldsIsStillToldAsHeld) {
    TestTabelle t;
    ASSERT_EQ(t.open(datei()), 0);
    ASSERT_TRUE(t.add("DL1ABC", 1, 'A'));
    zv::sqlite::Connection& c = *SQLiteDriverListe().Connection(eTreiberTabUserDaten);
    const zvtest::ForeignWriteLock sperre(c);
    TStilleFehler still(eTreiberTabUserDaten);
    EXPECT_FALSE(t.add("DL2ABC", 2, 'A'));
    EXPECT_TRUE(still.gesperrt());
    EXPECT_EQ(still.grund(), "another program holds the file");
}

} // namespace

namespace {

// Counts the engine's waits for a lock (the default file layer's sleeps) while the object
// lives, and lets none of them take time: a busy time-out is then waited out in counts
// alone.
class GezaehlteWartezeit {
public:
    GezaehlteWartezeit() : vfs_(sqlite3_vfs_find(nullptr)), vorher_(vfs_->xSleep) {
        anzahl() = 0;
        vfs_->xSleep = [](sqlite3_vfs*, int mikro) {
            ++anzahl();
            return mikro;
        };
    }
    ~GezaehlteWartezeit() { vfs_->xSleep = vorher_; }
    GezaehlteWartezeit(const GezaehlteWartezeit&) = delete;
    GezaehlteWartezeit& operator=(const GezaehlteWartezeit&) = delete;
    static int& anzahl() {
        static int n = 0;
        return n;
    }

private:
    sqlite3_vfs* vfs_;
    int (*vorher_)(sqlite3_vfs*, int);
};

} // namespace

// A database whose folder can lock nothing, or where the system refuses every lock (also
// answering the query), is told as soon as the folder's lock question tells it: the
// table layer does not wait out the busy time-out first (ten seconds at each statement
// that meets the lock: a save of the settings met it five times). A file another program
// holds is still waited for as long as the time-out allows.
TEST_F(OhneSperren, ALockTheSystemRefusesIsToldWithoutWaitingOutTheBusyTimeOut) {
    {
        TestTabelle t;
        ASSERT_EQ(t.open(datei()), 0);
        ASSERT_TRUE(t.add("DL1ABC", 1, 'A'));
    }
    using Lacks = zvtest::NoLocks::Lacks;
    const struct {
        const char* was;
        Lacks fehlt;
        int fehler;
    } faelle[] = {{"no lock of any kind", Lacks::AnyLock, ENOLCK},
                  {"every lock refused with EACCES, the query answered", Lacks::TakingAnyLock, EACCES},
                  {"every record lock refused with EAGAIN, the query answered", Lacks::TakingRecordLocks, EAGAIN}};
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.was);
        SQLiteDriverListe().SchliesseConnections(false);
        zvtest::messages().clear();
        TestTabelle t;
        ASSERT_EQ(t.open(datei()), 0);
        const zvtest::NoLocks keine(fall.fehlt, fall.fehler);
        zv::sqlite::Connection& c = *SQLiteDriverListe().Connection(eTreiberTabUserDaten);
        c.setBusyTimeout(10000);
        const GezaehlteWartezeit warten;
        TStilleFehler still(eTreiberTabUserDaten);
        EXPECT_FALSE(t.add("DL2ABC", 2, 'A'));
        EXPECT_EQ(still.anzahl(), 1);
        EXPECT_FALSE(still.gesperrt());
        EXPECT_EQ(GezaehlteWartezeit::anzahl(), 0);
    }
    SQLiteDriverListe().SchliesseConnections(false);
    TestTabelle t;
    ASSERT_EQ(t.open(datei()), 0);
    zv::sqlite::Connection& c = *SQLiteDriverListe().Connection(eTreiberTabUserDaten);
    const zvtest::ForeignWriteLock sperre(c);
    c.setBusyTimeout(10000);
    const GezaehlteWartezeit warten;
    TStilleFehler still(eTreiberTabUserDaten);
    EXPECT_FALSE(t.add("DL2ABC", 2, 'A'));
    EXPECT_TRUE(still.gesperrt());
    EXPECT_GT(GezaehlteWartezeit::anzahl(), 10);
}
