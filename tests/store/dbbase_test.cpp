/*
 * Exercises the table class on a SQLite test table and then a TdbBase that never had a driver. The
 * tests on the fixture open a TdbTest, fill it through neuRec and Add(), and then search, step,
 * group, count or delete. The expected numbers depend on the order of the adds, because the driver
 * numbers the records from 1 and that number (autore) serves as the reference later on. Results
 * are read from iRec, the copy that a filled search or step leaves behind.
 */
#include "test_table.h"

using namespace storetest;

namespace {

// The helpers return the fields by value, so that EXPECT_EQ compares copies instead of binding
// references to the record's own members.
struct Basis : StoreTest {
    TestFamilie fam;
    int n(const TTestRec& r) { return r.nummer; }
    int autore(const TTestRec& r) { return r.autore; }
};

} // namespace

TEST_F(Basis, AddChangeAndClearOnTheRecordCopies) {
    TdbTest t(fam, datei());
    ASSERT_EQ(t.geoeffnet, 0);
    for (int i = 1; i <= 3; ++i) {
        t.neuRec = satz("DL" + std::to_string(i), i, 'A');
        ASSERT_TRUE(t.Add());
        EXPECT_EQ(autore(t.neuRec), i); // the driver's number comes back into the record
        EXPECT_EQ(autore(t.iRec), i);
    }
    // The text for key 2 joins call and number with "||", so "DL2||2" names the second record. The
    // search also makes key 2 the running key, which laufindex shows.
    ASSERT_TRUE(t.Finde("DL2||2", 2, true, eDBLimit1));
    EXPECT_EQ(t.laufindex, 2);
    t.neuRec.band = 'X';
    ASSERT_TRUE(t.Change(eDBChangeStd));
    // Key 3 is searched by the band alone. After the change record 2 is the one row with band X,
    // so reaching it proves that the new value is in the table and in the key.
    ASSERT_TRUE(t.Finde("X", 3, false, eDBLimit1));
    EXPECT_EQ(n(t.iRec), 2);
    t.Clear();
    EXPECT_EQ(autore(t.iRec), 0);
    // Clear() empties the record copies but not the table: three rows remain, and two of them (1
    // and 3) still have band A.
    EXPECT_EQ(t.UsedRecs(), 3);
    EXPECT_EQ(t.Zaehle(SQLZusatz::Vergleich("Band", "=", "A"), "*"), 2);
}

TEST_F(Basis, NavigationWithTheRunningKey) {
    TdbTest t(fam, datei());
    for (int i = 1; i <= 5; ++i) {
        // The numbers run against the order of adding: reference r holds number 6 - r, so
        // reference 1 has number 5 and reference 5 has number 1. This lets the checks tell the
        // order of key 1 from the order of key 4.
        t.neuRec = satz("C", 6 - i, 'A');
        ASSERT_TRUE(t.Add());
    }
    ASSERT_TRUE(t.Erste(0, eDBLimitCache));
    EXPECT_EQ(t.laufindex, 1); // key 0 is taken as key 1
    EXPECT_EQ(autore(t.iRec), 1);
    // Key 4 sorts by number, so its first entry is number 1, which was added last.
    ASSERT_TRUE(t.Erste(4, eDBLimitCache));
    EXPECT_EQ(n(t.iRec), 1);
    // Without filling, the record copies stay as they were.
    ASSERT_TRUE(t.Naechste(false, false));
    EXPECT_EQ(n(t.iRec), 1);
    EXPECT_EQ(t.getCurrentKeyStr(4), "2");
    // The unfilled step already moved the position to number 2 while iRec still showed 1. The next
    // step starts from the position, not from the copy, and so lands on 3.
    ASSERT_TRUE(t.Naechste(true, true));
    EXPECT_EQ(n(t.iRec), 3);
    ASSERT_TRUE(t.Vorige());
    EXPECT_EQ(n(t.iRec), 2);
    ASSERT_TRUE(t.Letzte(4, eDBLimit1));
    EXPECT_EQ(n(t.iRec), 5);
    EXPECT_FALSE(t.Letzte(0, eDBLimit1)); // no key 0 at the end
    ASSERT_TRUE(t.SearchPrim("4", 4, eDBLimitCache, eDBSearchAlle));
    EXPECT_EQ(n(t.iRec), 4);
    EXPECT_TRUE(t.reloadRef(-1));
    EXPECT_TRUE(t.reloadRef(t.getWorkRefNr()));
    // Reference 5 is number 1 (6 - 5), which shows that the record is fetched by reference and not
    // by number.
    ASSERT_TRUE(t.reloadRef(5));
    EXPECT_EQ(n(t.iRec), 1);
    ASSERT_TRUE(t.FindWithHauptKeyStr("3"));
    EXPECT_EQ(n(t.iRec), 3);
    ASSERT_TRUE(t.Loesche());
    EXPECT_EQ(t.UsedRecs(), 4);
    ASSERT_TRUE(t.FindeLoesche("4"));
    EXPECT_EQ(t.UsedRecs(), 3);
    // Number 5 is reference 1 and has survived both deletions, so the condition removes exactly
    // one of the three rows left.
    EXPECT_TRUE(t.LoescheSQL(SQLZusatz::Vergleich("Nummer", "=", 5)));
    EXPECT_EQ(t.UsedRecs(), 2);
}

TEST_F(Basis, GroupingAndItsReset) {
    TdbTest t(fam, datei());
    for (int i = 1; i <= 6; ++i) {
        // Odd i gives band B and even i band A, three rows of each. Grouping by key 3 therefore
        // yields two rows, and the later condition on band B yields three.
        t.neuRec = satz("C", i, static_cast<char>('A' + i % 2));
        ASSERT_TRUE(t.Add());
    }
    ASSERT_TRUE(t.DoGroupBy(3, {}, ""));
    EXPECT_EQ(t.RecordCount(), 2);
    ASSERT_TRUE(t.FindByRef(4));
    t.ResetGroupBy(true);
    EXPECT_FALSE(t.groupby);
    // The reset ends the grouping but keeps the place: reference 4, found while grouped, is still
    // the working record.
    EXPECT_EQ(t.getWorkRefNr(), 4);
    ASSERT_TRUE(t.DoSQL(SQLZusatz::Vergleich("Band", "=", "B")));
    EXPECT_EQ(t.RecordCount(), 3);
}

TEST_F(Basis, SqliteAnswersOfTheIsamOperations) {
    TdbTest t(fam, datei());
    t.neuRec = satz("C", 1, 'A');
    ASSERT_TRUE(t.Add());
    int ref = 7;
    std::string key = "x";
    EXPECT_FALSE(t.ErsteKey(1, ref, key));
    // ref is set again so that the check below speaks for NaechsteKey alone. That call answers
    // true and yet leaves both ref and key as they were, so a true result here does not mean that
    // an entry was delivered.
    ref = 7;
    EXPECT_TRUE(t.NaechsteKey(1, ref, key));
    EXPECT_EQ(ref, 7);
    EXPECT_EQ(key, "x");
    EXPECT_EQ(t.ZaehleKeys(1, "", ""), 1);
    EXPECT_EQ(t.getFlushPrim(nullptr), eDBFlushJa);
    EXPECT_FALSE(t.setFlushPrim(nullptr, eDBFlushNein));
    EXPECT_EQ(t.sqlTrenner(), "||");
    EXPECT_EQ(t.wurdeKonvertiert(), 0);
    EXPECT_TRUE(t.StartCache(true));
    EXPECT_TRUE(t.cached);
    EXPECT_TRUE(t.EndCache(true));
    EXPECT_FALSE(t.cached);
    t.LeereTabelle(false);
    EXPECT_EQ(t.UsedRecs(), 0);
}

TEST(BasisOhneTreiber, EveryOperationAnswersFalseOrZero) {
    TdbBase b(eTreiberStr);
    int ref = 0;
    std::string key;
    EXPECT_EQ(b.sqlTrenner(), "||");
    // The separator follows from the kind of driver given to the constructor, so it is known even
    // without a driver.
    EXPECT_EQ(TdbBase(eTreiberIsam).sqlTrenner(), "");
    EXPECT_FALSE(b.Erste(1, eDBLimit1));
    EXPECT_FALSE(b.Letzte(1, eDBLimit1));
    EXPECT_FALSE(b.Finde("x", 1, true, eDBLimit1));
    EXPECT_FALSE(b.SearchPrim("x", 1, eDBLimit1, eDBSearchAlle));
    EXPECT_FALSE(b.Naechste(true, true));
    EXPECT_FALSE(b.Vorige());
    EXPECT_FALSE(b.Loesche());
    EXPECT_FALSE(b.FindByRef(1));
    EXPECT_FALSE(b.DoGroupBy(1, {}, ""));
    EXPECT_FALSE(b.DoSQL({}));
    EXPECT_FALSE(b.NaechsteSQL());
    EXPECT_FALSE(b.LoescheSQL({}));
    EXPECT_FALSE(b.ErsteKey(1, ref, key));
    EXPECT_FALSE(b.NaechsteKey(1, ref, key));
    EXPECT_EQ(b.Zaehle({}, "*"), 0);
    EXPECT_EQ(b.UsedRecs(), 0);
    EXPECT_EQ(b.RecordCount(), 0);
    EXPECT_EQ(b.ZaehleKeys(1, "", ""), 0);
    EXPECT_EQ(b.getWorkRefNr(), 0);
    EXPECT_EQ(b.getPRec(true), nullptr);
    EXPECT_EQ(b.getCurrentKeyStr(1), "");
    EXPECT_EQ(b.wurdeKonvertiert(), 0);
    EXPECT_FALSE(b.StartCache(true));
    EXPECT_FALSE(b.cached);
    // These two calls return nothing to compare; the test is that they come back although there is
    // no driver to pass them on to.
    b.LinkTable(nullptr);
    b.ResetGroupBy(true);
}

TEST_F(Basis, ABeginningIsMatchedExactlyNeverAsAPattern) {
    TdbTest t(fam, datei());
    for (const char* call : {"DL1", "DL2", "dl3", "%X", "_Y"}) {
        t.neuRec = satz(call, 1, 'A');
        ASSERT_TRUE(t.Add());
    }
    // The comparison respects case, so "dl3" does not count and two calls remain. In the next two
    // lines "%" and "_" stand for themselves and match one call each; as LIKE patterns they would
    // match all five.
    EXPECT_EQ(t.Zaehle(SQLZusatz::BeginntMit("Call", "DL"), "*"), 2);
    EXPECT_EQ(t.Zaehle(SQLZusatz::BeginntMit("Call", "%"), "*"), 1);
    EXPECT_EQ(t.Zaehle(SQLZusatz::BeginntMit("Call", "_"), "*"), 1);
    EXPECT_EQ(t.Zaehle(SQLZusatz::BeginntMit("Call", "'"), "*"), 0);
    // Joined after another condition, both uses of its value are renumbered together.
    const SQLZusatz z = SQLZusatz::Vergleich("Band", "=", "A").Und(SQLZusatz::BeginntMit("Call", "DL1"));
    EXPECT_EQ(z.text(), "((\"Band\" = @z1) AND (substr(\"Call\", 1, length(@z2)) = @z2))");
    EXPECT_EQ(t.Zaehle(z, "*"), 1);
    // A column name that contains a bracket is reported through fehler(), since a name goes into
    // the SQL text itself and cannot be bound like a value.
    EXPECT_FALSE(SQLZusatz::BeginntMit("Call)", "x").fehler().empty());
}
