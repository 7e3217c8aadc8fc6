// How the table layer tells a failure of the disk: a read the disk refuses is no damaged
// file, a damaged file is named; and how a caller holds the failures of a file back to
// tell them once itself.
#include "store/stillefehler.h"
#include "store_fixture.h"
#include "test_table.h"

#include "support/disk_faults.h"
#include "support/sql_rows.h"

using namespace storetest;
using zv::seams::MessageKind;

namespace {

using Plattenfehler = StoreTest;

// A read the disk refuses (EIO), at each read of a walk in turn: the walk stops and says
// "disk read error", never that the intact file is damaged; some refusals the engine
// takes in its stride. The table is whole afterwards.
TEST_F(Plattenfehler, ARefusedReadIsToldAsSuchNotAsADamagedFile) {
    TestTabelle t;
    ASSERT_EQ(t.open(datei()), 0);
    for (int i = 1; i <= 30; ++i) ASSERT_TRUE(t.add("DL" + std::to_string(i) + "ABC", i, 'A'));
    auto zaehle = [&] {
        int n = 0;
        for (bool ok = t.local->trErste(4, eDBLimitCache); ok; ok = t.local->trNaechste(4)) ++n;
        return n;
    };
    int gemeldet = 0;
    for (int n = 1;; ++n) {
        SCOPED_TRACE(n);
        ASSERT_LT(n, 200);
        t.local->trClear();
        SQLiteDriverListe().Connection(eTreiberTabUserDaten)->exec("PRAGMA cache_size=0; PRAGMA cache_size=-65536;");
        zvtest::DiskFaults platte;
        platte.arm(zvtest::DiskFaults::Kind::Read, SQLiteDriverListe().Connection(eTreiberTabUserDaten)->name(), n);
        zvtest::messages().expect(MessageKind::Error, false, "TEST disk read error");
        const int gezaehlt = zaehle();
        platte.disarm();
        const std::size_t gezeigt = zvtest::messages().seen.size();
        zvtest::messages().clear();
        if (!platte.fired()) {
            EXPECT_EQ(gezeigt, 0u);
            EXPECT_EQ(gezaehlt, 30);
            break;
        }
        EXPECT_LE(gezeigt, 1u);
        if (gezeigt == 1) ++gemeldet;
        else EXPECT_EQ(gezaehlt, 30);
    }
    EXPECT_GT(gemeldet, 0);
    EXPECT_EQ(zaehle(), 30);
}

// A file that is really damaged (SQLite's integrity check finds it so) is named, with what
// to do, once for that opening of the file: a further read says nothing more.
TEST_F(Plattenfehler, ADamagedFileIsNamed) {
    TestTabelle t;
    ASSERT_EQ(t.open(datei()), 0);
    ASSERT_TRUE(t.add("DL1ABC", 1, 'A'));
    const std::string datei = SQLiteDriverListe().Connection(eTreiberTabUserDaten)->name();
    const int wurzel =
        std::stoi(zvtest::zeilen(eTreiberTabUserDaten, "SELECT rootpage FROM sqlite_master WHERE name='TEST'").at(0));
    ASSERT_TRUE(zvtest::DiskFaults::damagePage(datei, wurzel));
    const std::string meldung =
        "The file is damaged: " + datei + "\r\nQuit the program and replace the file with a backup copy.";
    zvtest::messages().expect(MessageKind::Error, false, meldung);
    EXPECT_FALSE(t.local->trErste(1, eDBLimitCache));
    EXPECT_FALSE(t.local->trErste(1, eDBLimitCache));
    ASSERT_EQ(zvtest::messages().seen.size(), 1u);
    EXPECT_EQ(zvtest::messages().seen[0].text, meldung);
}

// While a TStilleFehler lives, the failures of every table on its file are held back and
// the first one is kept; an inner one on the same file takes them while it lives; another
// file's failures are shown; afterwards the table layer shows them again.
TEST_F(Plattenfehler, FailuresOfAFileAreHeldBackWhileTheObjectLives) {
    TestTabelle a, b, c;
    ASSERT_EQ(a.open(datei("EINS"), "EINS"), 0);
    ASSERT_EQ(b.open(datei("ZWEI"), "ZWEI"), 0);
    ASSERT_EQ(c.open(datei("DREI"), "DREI", eTreiberTabUserCalls), 0);
    TestFamilie fam;
    TdbTest test(fam, datei());
    ASSERT_EQ(test.geoeffnet, 0);
    // A search on a column the table does not have.
    auto scheitert = [](TestTabelle& t) {
        return !t.local->trErste(1, eDBLimitCache, SQLZusatz::Vergleich("Gibtsnicht", "=", "1"));
    };
    {
        TStilleFehler still(test);
        EXPECT_TRUE(scheitert(b));
        EXPECT_TRUE(scheitert(a));
        EXPECT_EQ(still.anzahl(), 2);
        EXPECT_EQ(still.fehler(), "no such column: Gibtsnicht");
        EXPECT_EQ(still.grund(), still.fehler());
        EXPECT_EQ(still.datei(), SQLiteDriverListe().Connection(eTreiberTabUserDaten)->name());
        EXPECT_FALSE(still.gesperrt());
        EXPECT_FALSE(still.lesefehler());
        {
            TStilleFehler innen(test);
            EXPECT_TRUE(scheitert(a));
            EXPECT_EQ(innen.anzahl(), 1);
        }
        EXPECT_EQ(still.anzahl(), 2);
        zvtest::messages().expect(MessageKind::Error, false, "DREI no such column");
        EXPECT_TRUE(scheitert(c));
        EXPECT_EQ(zvtest::messages().seen.size(), 1u);
        // Shown as the table layer would have shown it.
        zvtest::messages().expect(MessageKind::Error, false, "ZWEI no such column: Gibtsnicht");
        still.zeige();
    }
    zvtest::messages().expect(MessageKind::Error, false, "EINS no such column");
    EXPECT_TRUE(scheitert(a));
}

} // namespace
