/*
 * Checks how a table handle moves through its rows by key: first, last, next, previous, find,
 * search, and access by record number. The tests fill a table with a pattern in which call, number
 * and band can be computed from each other, so expected rows follow from arithmetic. Results may
 * hold one row, a page or everything, and a walk has to continue across their ends without gaps or
 * repeats. The last test calls a handle that has no driver at all.
 */
#include "store_fixture.h"

#include <algorithm>
#include <tuple>

using namespace storetest;
using zv::seams::MessageKind;

namespace {

struct Navigation : StoreTest {
    TestTabelle t;
    // Rows i = 1..n: call "C" + (n - i) in three digits, number i, band A/B/C by i mod 3.
    void fuelle(int n) {
        ASSERT_EQ(t.open(datei()), 0);
        (void)t.local->trStartCache(true);
        // With n = 120, i = 113 gives call C007 and, as 113 % 3 = 2, band C. Rows go in order into
        // an empty table, so hrowID equals i as well.
        for (int i = 1; i <= n; ++i) {
            char call[16];
            std::snprintf(call, sizeof call, "C%03d", n - i);
            ASSERT_TRUE(t.add(call, i, static_cast<char>('A' + i % 3)));
        }
        (void)t.local->trEndcache(true);
    }
    int nummer() { return t.rec()->nummer; }
    // Numbers in the order of a walk with Naechste (or Vorige).
    std::vector<int> walk(bool vorwaerts, int key) {
        // Needs a current row, which is taken first; then it moves until a step fails. Afterwards
        // the handle has no current row.
        std::vector<int> r;
        do r.push_back(nummer());
        while (vorwaerts ? t.local->trNaechste(static_cast<std::uint8_t>(key)) : t.local->trVorige(static_cast<std::uint8_t>(key)));
        return r;
    }
};

// Both ends are included, and the direction follows from their order: bereich(3, 1) gives 3, 2, 1.
std::vector<int> bereich(int von, int bis) {
    std::vector<int> r;
    for (int i = von; von <= bis ? i <= bis : i >= bis; i += von <= bis ? 1 : -1) r.push_back(i);
    return r;
}

} // namespace

TEST_F(Navigation, PagesOfFiftyWalkTheWholeKeyBothWays) {
    fuelle(120);
    ASSERT_TRUE(t.local->trErste(2, eDBLimitCache));
    // Only the first 50 of 120 rows are loaded, so the walk below must fetch twice more, 50 and
    // then 20.
    EXPECT_EQ(t.local->trRecordCount(), 50);
    EXPECT_EQ(t.drv()->AnzGefunden, 50);
    EXPECT_EQ(walk(true, 2), bereich(120, 1)); // call order is the reverse of the numbers
    EXPECT_EQ(t.local->trGetWorkRefNr(), -1);  // past the end there is no current row
    ASSERT_TRUE(t.local->trLetzte(2, eDBLimitCache));
    EXPECT_EQ(nummer(), 1);
    EXPECT_EQ(walk(false, 2), bereich(1, 120));
    ASSERT_TRUE(t.local->trErste(2, eDBLimit1));
    EXPECT_FALSE(t.local->trVorige(2)); // nothing before the first row
}

TEST_F(Navigation, KeysWithDescendingColumnsWalkInTheirOwnOrder) {
    fuelle(90);
    std::vector<std::tuple<char, int>> erwartet;
    // Key 3 runs by band upwards and by number downwards. Negating the number lets a plain sort
    // give that order: 90, 87 down to 3 for band A, then 88 for band B.
    for (int i = 1; i <= 90; ++i) erwartet.emplace_back(static_cast<char>('A' + i % 3), -i);
    std::sort(erwartet.begin(), erwartet.end());
    std::vector<int> nummern;
    for (auto& [b, n] : erwartet) nummern.push_back(-n);
    ASSERT_TRUE(t.local->trErste(3, eDBLimitCache));
    EXPECT_EQ(walk(true, 3), nummern);
    // Starts from a single loaded row, so the walk back has to fetch everything before it.
    ASSERT_TRUE(t.local->trLetzte(3, eDBLimit1));
    std::reverse(nummern.begin(), nummern.end());
    EXPECT_EQ(walk(false, 3), nummern);
}

TEST_F(Navigation, LastRowForms) {
    fuelle(60);
    ASSERT_TRUE(t.local->trLetzte(4, eDBLimit1));
    EXPECT_EQ(nummer(), 60);
    EXPECT_FALSE(t.local->trNaechste(4));
    // Loads the whole key and stands on its last row, so the step back finds 59 within the result.
    ASSERT_TRUE(t.local->trLetzte(4, eDBLimitAll));
    EXPECT_EQ(t.local->trRecordCount(), 60);
    EXPECT_EQ(nummer(), 60);
    ASSERT_TRUE(t.local->trVorige(4));
    EXPECT_EQ(nummer(), 59);
}

TEST_F(Navigation, FindAndSearch) {
    fuelle(120);
    // Call C007 belongs to number 120 - 7 = 113.
    ASSERT_TRUE(t.local->trFinde(2, "C007||113", eDBLimit1));
    EXPECT_EQ(nummer(), 113);
    const int autore = t.rec()->autore;
    EXPECT_EQ(autore, t.local->trGetWorkRefNr()); // the record number mirrors hrowID
    EXPECT_EQ(t.local->trUsedRecs(), 120);
    // The call exists, but not with this number: a find needs all given parts to match, and a miss
    // gives up the current row.
    EXPECT_FALSE(t.local->trFinde(2, "C007||114", eDBLimit1));
    EXPECT_EQ(t.local->trGetWorkRefNr(), -1);
    EXPECT_EQ(t.drv()->iusedrecs, 120); // a failed find keeps the row count
    // Search: the first key at or after the value, and the walk goes on from there.
    ASSERT_TRUE(t.local->trSearch(2, "C0995", eDBLimitCache, eDBSearchAlle));
    // "C0995" sorts between C099 and C100, so the search lands on C100, number 120 - 100 = 20.
    EXPECT_EQ(nummer(), 20);
    EXPECT_TRUE(t.local->trNaechste(2));
    EXPECT_EQ(nummer(), 19);
    // A pattern is asked for as one; in a plain search "%" is a character (it sorts before
    // the digits): the rows from C010 on, 110 of them.
    ASSERT_TRUE(t.local->trSearchMuster(2, "c01%", eDBLimitAllErzwingen));
    // C010 to C019 match, although the pattern has a small c.
    EXPECT_EQ(t.local->trRecordCount(), 10);
    EXPECT_EQ(walk(true, 2), bereich(120 - 10, 120 - 19));
    ASSERT_TRUE(t.local->trSearch(2, "c01%", eDBLimitAllErzwingen, eDBSearchAlle));
    // C010 belongs to number 110. In byte order the small c would sort after all the calls, so the
    // hit also shows that case does not count here.
    EXPECT_EQ(nummer(), 110);
    EXPECT_EQ(t.local->trRecordCount(), 110);
}

TEST_F(Navigation, LimitKindsOfTheHandle) {
    fuelle(120);
    ASSERT_TRUE(t.local->trFinde(3, "A", eDBLimitAll));
    // Each band has 120 / 3 = 40 rows, and a find returns only rows that match.
    EXPECT_EQ(t.local->trRecordCount(), 40);
    ASSERT_TRUE(t.local->trFinde(3, "A", eDBLimitAllErzwingen));
    EXPECT_EQ(t.local->trRecordCount(), 40);
    ASSERT_TRUE(t.local->trSearch(3, "A", eDBLimitAll, eDBSearchAlle));
    // For a search, eDBLimitAll still means one page of 50; only eDBLimitAllErzwingen loads all
    // rows from the first hit on, 120 here. For find and first, eDBLimitAll is already complete.
    EXPECT_EQ(t.local->trRecordCount(), 50);
    ASSERT_TRUE(t.local->trSearch(3, "A", eDBLimitAllErzwingen, eDBSearchAlle));
    EXPECT_EQ(t.local->trRecordCount(), 120);
    ASSERT_TRUE(t.local->trErste(3, eDBLimitAll));
    EXPECT_EQ(t.local->trRecordCount(), 120);
    ASSERT_TRUE(t.local->trErste(3, eDBLimit1));
    EXPECT_EQ(t.local->trRecordCount(), 1);
}

TEST_F(Navigation, ExtraConditionsLimitTheWalk) {
    fuelle(120);
    const SQLZusatz nurB = SQLZusatz::Vergleich("Band", "=", "B");
    ASSERT_TRUE(t.local->trErste(4, eDBLimitCache, nurB));
    std::vector<int> b;
    for (int i = 1; i <= 120; ++i)
        if (i % 3 == 1) b.push_back(i);
    EXPECT_EQ(walk(true, 4), b);
    EXPECT_EQ(t.local->trZaehle(1, nurB, "*"), 40);
    // With a column name the different values are counted, here the three bands.
    EXPECT_EQ(t.local->trZaehle(1, {}, "Band"), 3); // not taken for the row count
    EXPECT_EQ(t.local->trUsedRecs(), 120);
    // A search restricted by a condition.
    ASSERT_TRUE(t.local->trSearch(4, "100", eDBLimitCache, eDBSearchAlle, nurB));
    // 100 % 3 = 1, so number 100 is itself in band B and is found directly.
    EXPECT_EQ(nummer(), 100);
    zvtest::messages().expect(MessageKind::Error, false, "TEST Invalid condition");
    // A refused condition ends in a message and false, not in a walk without the condition.
    EXPECT_FALSE(t.local->trErste(4, eDBLimitCache, SQLZusatz::Vergleich("x y", "=", "1")));
}

TEST_F(Navigation, RepeatedFirstReusesItsResultUntilAWrite) {
    fuelle(5);
    ASSERT_TRUE(t.local->trErste(4, eDBLimitAll));
    // altsqltext keeps the statement of the result being held; a write empties it, which forces
    // the next call to read again.
    const std::string text = t.drv()->altsqltext[0];
    ASSERT_TRUE(t.local->trErste(4, eDBLimitAll));
    EXPECT_EQ(t.drv()->altsqltext[0], text);
    ASSERT_TRUE(t.add("NEU", 0, 'A'));
    EXPECT_EQ(t.drv()->altsqltext[0], "");
    ASSERT_TRUE(t.local->trErste(4, eDBLimitAll));
    EXPECT_EQ(t.local->trRecordCount(), 6);
    // Key 4 sorts by number, so the new row 0 comes before 1.
    EXPECT_EQ(nummer(), 0);
}

// A result read again and again serves only while the rows are as it found them: a row
// added and then undone is gone from the next search.
TEST_F(Navigation, ARepeatedSearchAfterAnUndoneAddFindsTheRowsAsTheyAre) {
    fuelle(5);
    auto& c = *t.drv()->FDConnection;
    for (const Zuruecknahme& z : kZuruecknahmen) {
        SCOPED_TRACE(z.name);
        z.anfang(c);
        ASSERT_TRUE(t.add("NEU", 0, 'A'));
        // Twice, so that the second call can be served from the held result, which must then not
        // survive the undoing.
        for (int i = 0; i < 2; ++i) {
            ASSERT_TRUE(t.local->trErste(4, eDBLimitAll));
            EXPECT_EQ(t.local->trRecordCount(), 6);
        }
        // Undone directly on the connection, past the methods of the handle, so the driver must
        // notice the change without having made it.
        z.zurueck(c);
        ASSERT_TRUE(t.local->trErste(4, eDBLimitAll));
        EXPECT_EQ(t.local->trRecordCount(), 5);
        EXPECT_EQ(nummer(), 1);
    }
}

TEST_F(Navigation, ByReferenceAndOnInKeyOrder) {
    fuelle(70);
    ASSERT_TRUE(t.local->trFindByRef(10));
    EXPECT_EQ(nummer(), 10);
    EXPECT_EQ(t.local->trGetWorkRefNr(), 10);
    // The walk goes on after the row in the key's order.
    ASSERT_TRUE(t.local->trNaechste(4));
    EXPECT_EQ(nummer(), 11);
    ASSERT_TRUE(t.local->trVorige(2));
    // Number 11 has call C059 of 70 rows; the call before it is C058, number 12. The key may
    // change between steps, as each step starts from the current row.
    EXPECT_EQ(nummer(), 12);
    EXPECT_FALSE(t.local->trFindByRef(999));
    EXPECT_EQ(t.local->trGetWorkRefNr(), -1);
}

TEST_F(Navigation, KeyWalksGiveReferenceAndKeyText) {
    fuelle(60);
    int ref = 0;
    // An incomplete key is enough: the first key at or after "C05" is C050, number 60 - 50 = 10.
    // Both variables are overwritten with what was found.
    std::string ks = "C05";
    ASSERT_TRUE(t.local->trFindKeyAndRef(2, ref, ks, 0));
    EXPECT_EQ(ks, "C050||10");
    EXPECT_EQ(ref, 10);
    ASSERT_TRUE(t.local->trNextKey(2, ref, ks));
    EXPECT_EQ(ks, "C051||9");
    ASSERT_TRUE(t.local->trPrevKey(2, ref, ks));
    EXPECT_EQ(ks, "C050||10");
    // With an empty key text the reference alone selects the row, and the text comes back filled.
    ref = 30;
    ks.clear();
    ASSERT_TRUE(t.local->trFindKeyAndRef(4, ref, ks, 0));
    EXPECT_EQ(ref, 30);
    EXPECT_EQ(ks, "30");
    EXPECT_EQ(t.local->trBuildkeywithnumber(2), "C030||30");
    EXPECT_EQ(t.local->trUsedKeys(2), 60);
}

TEST_F(Navigation, KeyNumbersOutsideTheListAnswerFalse) {
    fuelle(3);
    // The keys run from 1 to 4, so 0 and 5 are the nearest values outside.
    EXPECT_FALSE(t.local->trErste(0, eDBLimit1));
    EXPECT_FALSE(t.local->trErste(5, eDBLimit1));
    EXPECT_FALSE(t.local->trLetzte(255, eDBLimit1));
    EXPECT_FALSE(t.local->trFinde(9, "x", eDBLimit1));
    EXPECT_FALSE(t.local->trSearch(9, "x", eDBLimit1, eDBSearchAlle));
    EXPECT_FALSE(t.local->trNaechste(7));
    EXPECT_FALSE(t.local->trVorige(7));
    EXPECT_EQ(t.local->trBuildkeywithnumber(7), "");
}

TEST_F(Navigation, GroupedQueries) {
    fuelle(30);
    ASSERT_TRUE(t.local->trGroupBy(3, {}, ""));
    // Three groups, one per band; grouping by the number as well would give 30.
    EXPECT_EQ(t.local->trRecordCount(), 3);
    t.drv()->istgroupby = false;
    // A named column takes the place of the key's own: key 4 is by number and would give 30
    // groups.
    ASSERT_TRUE(t.local->trGroupBy(4, {}, "Band"));
    EXPECT_EQ(t.local->trRecordCount(), 3);
}

TEST_F(Navigation, RecordShorterThanItsLayoutIsAnError) {
    fuelle(2);
    t.drv()->FDConnection->exec("UPDATE \"TEST\" SET \"Rec\" = x'01020304050607' WHERE \"hrowID\" = 2");
    // Finding the row succeeds; the short record is noticed only when rec() reads it.
    ASSERT_TRUE(t.local->trFindByRef(2));
    zvtest::messages().expect(MessageKind::Error, false, "TEST Record incomplete (hrowID 2)");
    const TTestRec* r = t.rec();
    ASSERT_NE(r, nullptr);
    const int autore = r->autore;
    const char band = r->band;
    // The seven bytes are copied as far as they go: the first four fill autore, low byte first,
    // and fields beyond the end read as 0.
    EXPECT_EQ(autore, 0x04030201);
    EXPECT_EQ(band, 0);
    // Holds the hrowID of the incomplete row, here 2.
    EXPECT_EQ(t.drv()->BlobError, 2);
}

TEST_F(Navigation, FreeQueryOverACondition) {
    fuelle(9);
    TdbTreiber& h = *t.local;
    // Runs on the driver itself, with key 4 for the order, and stands on the first hit at once: 7,
    // then 8 and 9.
    ASSERT_TRUE(h.SqLiteTreiber->DoSQL(SQLZusatz::Vergleich("Nummer", ">", 6), 4));
    EXPECT_EQ(nummer(), 7);
    ASSERT_TRUE(h.SqLiteTreiber->NaechsteSQL());
    ASSERT_TRUE(h.SqLiteTreiber->NaechsteSQL());
    EXPECT_EQ(nummer(), 9);
    EXPECT_FALSE(h.SqLiteTreiber->NaechsteSQL());
}

TEST(LeererTreiber, AHandleWithoutDriverAnswersEmpty) {
    TdbTreiber h;
    int ref = 0;
    std::string ks;
    EXPECT_FALSE(h.trErste(1, eDBLimit1));
    EXPECT_FALSE(h.trLetzte(1, eDBLimit1));
    EXPECT_FALSE(h.trFinde(1, "x", eDBLimit1));
    EXPECT_FALSE(h.trSearch(1, "x", eDBLimit1, eDBSearchAlle));
    EXPECT_FALSE(h.trGroupBy(1, {}, ""));
    EXPECT_FALSE(h.trNaechste(1));
    EXPECT_FALSE(h.trVorige(1));
    EXPECT_FALSE(h.trChange(eDBChangeStd, 0));
    EXPECT_FALSE(h.trAdd(eDBAddStd, 0));
    EXPECT_FALSE(h.trLoesche(true, 1));
    EXPECT_EQ(h.trGetPRec(true), nullptr);
    EXPECT_EQ(h.trZaehle(1, {}, "*"), 0);
    EXPECT_EQ(h.trUsedRecs(), 0);
    EXPECT_EQ(h.trRecordCount(), 0);
    EXPECT_FALSE(h.trFindByRef(1));
    EXPECT_FALSE(h.trNextKey(1, ref, ks));
    EXPECT_FALSE(h.trPrevKey(1, ref, ks));
    EXPECT_FALSE(h.trFindKeyAndRef(1, ref, ks, 0));
    // 0 and not -1, the answer of a handle that has a driver but no current row.
    EXPECT_EQ(h.trGetWorkRefNr(), 0);
    EXPECT_EQ(h.trUsedKeys(1), 0);
    EXPECT_EQ(h.trBuildkeywithnumber(1), "");
    EXPECT_FALSE(h.trFeldVorhanden(nullptr, "x"));
    EXPECT_FALSE(h.trErstelleIndexe());
    EXPECT_FALSE(h.trLoescheIndexe());
    // These calls return nothing to compare; the check is that they come back without a driver to
    // work on.
    h.trClear();
    h.trLeereTabelle(false);
    (void)h.trStartCache(true);
    (void)h.trEndcache(true);
    h.trSetCacheLimit(10);
    h.trLinkTable(nullptr);
    h.trUnLinkTable();
    h.trResetDatenbank();
    for (auto typ : {eTreiberIsam, eTreiberStr, eTreiberSQLite}) EXPECT_FALSE(h.trCheckTreiberTyp(typ));
}
