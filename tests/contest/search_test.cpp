// The searches of the contest tables on a small fixture log: where each one positions,
// values that look like SQL or patterns, the second-object DOK lookup, the copies
// between QSO tables and the attach of a second database.
#include "contest_fixture.h"

#include "contest/points.h"

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

using namespace contesttest;
using zv::seams::MessageKind;

namespace {

// The day of the fixture log. Searches by day for calls such as DL1ABC on band B use this value
// although the date is not set below, so it has to agree with the date that logQSO fills in.
constexpr std::int32_t kTag = 150000;

// Gives every test a fresh contest log with eleven known QSOs. The tests below refer to them by
// number, and the numbers follow the order of adding; a QSO put in between would shift all later
// expectations, so new ones belong at the end.
struct Suche : ContestDB {
    // The fixture log 7; the comment gives each QSO's number.
    void SetUp() override {
        TdbContest log(enumContest::eContestQSO, 7, eTreiberSQLite);
        // A failing assertion leaves just the lambda and not the setup, so the remaining QSOs are
        // still added after a failure.
        auto add = [&](const TContLog& q) {
            log.setRec(q);
            ASSERT_TRUE(log.Add());
        };
        TContLog q;
        // The QSOs are written in one transaction, which the EndCache at the end of the setup
        // commits.
        EXPECT_TRUE(log.StartCache(true));

        // This QSO carries most of the searchable values. Its second call "NM" is a value of its
        // own kind: the open search by second call has to pass over it, while the checked search
        // must find it.
        q = logQSO("DL1ABC", 'A', 1); // 1
        q.DXCC = "DL";
        q.Prefix = "DL1";
        q.LOC = "JO31AA";
        q.DOK1 = "A01";
        q.WAZ_USStaat = "14";
        q.Call2 = "NM";
        add(q);
        // The same call and DOK on another band, so a search that ignores the band would stop at
        // number 1 instead.
        q = logQSO("DL1ABC", 'B', 2); // 2
        q.DOK1 = "A01";
        add(q);
        q = logQSO("OK1XYZ", 'A', 3); // 3
        q.Mode = "SSB";
        q.DXCC = "OK";
        q.Prefix = "OK1";
        q.LOC = "JN79AA";
        q.WAZ_USStaat = "15";
        q.Call2 = "OE1XX";
        add(q);
        // The portable form differs from number 1 in mode and day too. That way a search by exact
        // call, by mode or by day can be told apart from one that reduces the call to DL1ABC.
        q = logQSO("DL1ABC/P", 'A', 4); // 4
        q.Mode = "SSB";
        q.Datum = kTag + 1;
        q.DXCC = "DL";
        q.Prefix = "DL1";
        add(q);
        // The one QSO with a district and a special DOK. Its prefix DK0 also sorts before DL1,
        // which decides the search by band alone.
        q = logQSO("DK0ABC", 'A', 5); // 5
        q.DXCC = "DL";
        q.Prefix = "DK0";
        q.District = 'B';
        q.SDOK = 'S';
        q.DOK1 = "B36";
        add(q);
        // The DOK is stored in two parts, ABCDEF and GH, but searched as one text. A lookup on the
        // first part alone would miss it.
        q = logQSO("DL2QQ", 'A', 6); // 6: a DOK of eight characters
        q.DOK1 = "ABCDEF";
        q.DOK2 = "GH";
        add(q);
        // As a pattern, "A%" would also cover the DOK A01 of number 1, so exact matching can be
        // checked on real data.
        q = logQSO("DL%", 'A', 7); // 7: values holding a pattern character
        q.LOC = "JO%1";
        q.DOK1 = "A%";
        add(q);
        q = logQSO("D'L1", 'A', 8); // 8: values holding a quote
        q.DOK1 = "A'1";
        add(q);
        q = logQSO("DF5ZZ", 'A', 9); // 9
        q.DOK1 = "A02";
        add(q);
        // The character '9' sorts before 'D', so the full call stands in another place than its
        // base call. It lies on band C, which keeps it out of the searches on A and B.
        q = logQSO("9A/DL1ABC", 'C', 10); // 10: a prefix part that sorts before the base call
        add(q);
        q = logQSO("OE2XX", 'C', 11); // 11: a DOK beginning with a pattern character
        q.DOK1 = "%Z1";
        add(q);
        ASSERT_TRUE(log.EndCache(true));
    }
};

TEST_F(Suche, EverySearchPositionsOnItsQSO) {
    // Each case holds a name for the failure message, the search as a function and the number of
    // the QSO it must stop at.
    struct Fall {
        const char* name;
        std::function<bool(TdbContest&)> op;
        std::int32_t nummer; // 0: nothing found
    };
    // Most cases differ from a neighbour in one argument. The checked search for DL1ABC/P stops at
    // 4, the unchecked one goes by the base call and stops at 1. The ESC searches take the highest
    // number: 9 on band A, and 4 among the SSB QSOs 3 and 4. One letter as DOK is a beginning: of
    // A01, ABCDEFGH, A%, A'1 and A02 on band A the first in order is A%, because '%' sorts before
    // the quote and the digits, hence number 7.
    const std::vector<Fall> faelle = {
        {"FindeCall plain", [](TdbContest& t) { return t.FindeCall("OK1XYZ"); }, 3},
        {"FindeCall by base call", [](TdbContest& t) { return t.FindeCall("DL1ABC/P"); }, 1},
        {"FindeCall missing", [](TdbContest& t) { return t.FindeCall("XX9XX"); }, 0},
        {"FindeBCNr", [](TdbContest& t) { return t.FindeBCNr('A', 5); }, 5},
        {"FindeBCNr other band", [](TdbContest& t) { return t.FindeBCNr('B', 5); }, 0},
        {"FindeBCCallMode", [](TdbContest& t) { return t.FindeBCCallMode('A', "DL1ABC", "CW"); }, 1},
        {"FindeBCCallMode portable", [](TdbContest& t) { return t.FindeBCCallMode('A', "DL1ABC/P", "SSB"); }, 4},
        {"FindeBCCallMode other mode", [](TdbContest& t) { return t.FindeBCCallMode('A', "DL1ABC", "SSB"); }, 0},
        {"FindeDOK", [](TdbContest& t) { return t.FindeDOK("B36"); }, 5},
        {"FindeDOK eight characters", [](TdbContest& t) { return t.FindeDOK("ABCDEFGH"); }, 6},
        {"SearchCall checked", [](TdbContest& t) { return t.SearchCall("DL1ABC/P", eDBLimit1, eDBSearchCheckedGleich); }, 4},
        {"SearchCall with a prefix part", [](TdbContest& t) { return t.SearchCall("9A/DL1ABC", eDBLimit1, eDBSearchCheckedGleich); }, 10},
        {"SearchCall from the base call", [](TdbContest& t) { return t.SearchCall("DL1ABC/P", eDBLimit1, eDBSearchGleich); }, 1},
        {"SearchBCCall", [](TdbContest& t) { return t.SearchBCCall('B', "DL1ABC", eDBLimit1, eDBSearchCheckedGleich); }, 2},
        {"SearchBCCall band alone", [](TdbContest& t) { return t.SearchBCCall('B', "", eDBLimit1, eDBSearchCheckedGleich); }, 2},
        {"SearchBCCall missing", [](TdbContest& t) { return t.SearchBCCall('B', "OK1XYZ", eDBLimit1, eDBSearchCheckedGleich); }, 0},
        {"SearchBCSDOK", [](TdbContest& t) { return t.SearchBCSDOK('A', "S", eDBLimit1, eDBSearchCheckedGleich); }, 5},
        {"SearchBCNr", [](TdbContest& t) { return t.SearchBCNr('B', eDBLimit1, eDBSearchGleich); }, 2},
        {"SearchBCNr_ESC highest first", [](TdbContest& t) { return t.SearchBCNr_ESC('A', 0, eDBLimit1, eDBSearchGleich); }, 9},
        {"SearchBCINr_ESC highest first", [](TdbContest& t) { return t.SearchBCINr_ESC('B', 0, eDBLimit1, eDBSearchGleich); }, 2},
        {"SearchModeNr_ESC highest first", [](TdbContest& t) { return t.SearchModeNr_ESC("SSB", 0, eDBLimit1, eDBSearchGleich); }, 4},
        {"SearchBCDistrict", [](TdbContest& t) { return t.SearchBCDistrict('A', 'B', eDBLimit1, eDBSearchCheckedGleich); }, 5},
        {"SearchBCDistrict other band", [](TdbContest& t) { return t.SearchBCDistrict('B', 'B', eDBLimit1, eDBSearchCheckedGleich); }, 0},
        {"SearchBCDXCC", [](TdbContest& t) { return t.SearchBCDXCC('A', "OK", eDBLimit1, eDBSearchCheckedGleich); }, 3},
        {"SearchDXCC", [](TdbContest& t) { return t.SearchDXCC("DL", eDBLimit1, eDBSearchCheckedGleich); }, 1},
        {"SearchBCWAZ_USStaat", [](TdbContest& t) { return t.SearchBCWAZ_USStaat('A', "15", eDBLimit1, eDBSearchCheckedGleich); }, 3},
        {"SearchWAZ_USStaat", [](TdbContest& t) { return t.SearchWAZ_USStaat("14", eDBLimit1, eDBSearchCheckedGleich); }, 1},
        {"SearchBCCall2", [](TdbContest& t) { return t.SearchBCCall2('A', "OE1XX", eDBLimit1, eDBSearchCheckedGleich); }, 3},
        {"SearchCall2 checked", [](TdbContest& t) { return t.SearchCall2("NM", eDBLimit1, eDBSearchCheckedGleich); }, 1},
        {"SearchCall2 skips NM", [](TdbContest& t) { return t.SearchCall2("N", eDBLimit1, eDBSearchGleich); }, 3},
        {"SearchBCPrefix", [](TdbContest& t) { return t.SearchBCPrefix('A', "DK0", eDBLimit1, eDBSearchCheckedGleich, false); }, 5},
        {"SearchBCPrefix only DL", [](TdbContest& t) { return t.SearchBCPrefix('A', "OK1", eDBLimit1, eDBSearchCheckedGleich, true); }, 0},
        {"SearchBCPrefix band alone, only DL", [](TdbContest& t) { return t.SearchBCPrefix('A', "", eDBLimit1, eDBSearchGleich, true); }, 5},
        {"SearchPrefix", [](TdbContest& t) { return t.SearchPrefix("DL1", eDBLimit1, eDBSearchCheckedGleich, true); }, 1},
        {"SearchBCLoc", [](TdbContest& t) { return t.SearchBCLoc('A', "JN79AA", eDBLimit1, eDBSearchCheckedGleich); }, 3},
        {"SearchLoc", [](TdbContest& t) { return t.SearchLoc("JO31AA", eDBLimit1, eDBSearchCheckedGleich); }, 1},
        {"SearchDOK", [](TdbContest& t) { return t.SearchDOK("A01", eDBLimit1, eDBSearchCheckedGleich); }, 1},
        {"SearchDOK eight characters", [](TdbContest& t) { return t.SearchDOK("ABCDEFGH", eDBLimit1, eDBSearchCheckedGleich); }, 6},
        {"SearchBCDOK", [](TdbContest& t) { return t.SearchBCDOK('B', "A01", eDBLimit1, eDBSearchCheckedGleich); }, 2},
        {"SearchBCDOK one letter begins with", [](TdbContest& t) { return t.SearchBCDOK('A', "B", eDBLimit1, eDBSearchCheckedGleich); }, 5},
        {"SearchBCDOK one letter, first in order", [](TdbContest& t) { return t.SearchBCDOK('A', "A", eDBLimit1, eDBSearchCheckedGleich); }, 7},
        {"SearchCallTag", [](TdbContest& t) { return t.SearchCallTag("DL1ABC/P", kTag + 1, 'A'); }, 4},
        {"SearchCallTag other band", [](TdbContest& t) { return t.SearchCallTag("DL1ABC", kTag, 'B'); }, 2},
        {"SearchCallTag any band", [](TdbContest& t) { return t.SearchCallTag("OK1XYZ", kTag, '\0'); }, 3},
        {"SearchCallTag with a prefix part", [](TdbContest& t) { return t.SearchCallTag("9A/DL1ABC", kTag, 'C'); }, 10},
        {"FindeBCCallMode with a prefix part", [](TdbContest& t) { return t.FindeBCCallMode('C', "9A/DL1ABC", "CW"); }, 10},
        {"SearchCallTag other day", [](TdbContest& t) { return t.SearchCallTag("DL1ABC", kTag + 1, '\0'); }, 0},
    };
    TdbContest log(enumContest::eContestQSO, 7, eTreiberSQLite);
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // One object serves all cases, so the record of the case before is cleared first.
        log.Clear();
        const bool gefunden = f.op(log);
        // The return value is checked for misses too, where the object is not looked at any
        // further.
        EXPECT_EQ(gefunden, f.nummer != 0);
        if (gefunden) {
            // The current record can be reached in three ways: the member, the getter and the
            // working reference. All three must name the same QSO, or a later change could be
            // applied to another row than the one shown.
            EXPECT_EQ(static_cast<int>(log.iRecContestQSO.Nummer), f.nummer);
            EXPECT_EQ(static_cast<int>(log.getRecQSO().Nummer), f.nummer);
            EXPECT_EQ(log.getWorkRefNr(), f.nummer);
        }
    }
}

TEST_F(Suche, QuotesAndPatternCharactersAreMatchedExactly) {
    TdbContest log(enumContest::eContestQSO, 7, eTreiberSQLite);
    struct Fall {
        const char* name;
        std::function<bool(TdbContest&)> op;
        std::int32_t nummer;
    };
    // The cases that expect 0 tell the most. If '%' worked as a wildcard, a search for it alone
    // would stop at some call, and "JO%" would match JO31AA of number 1. The quote cases find
    // number 8 only if the quote reaches the database as part of the value and does not end it.
    const std::vector<Fall> faelle = {
        {"call with %", [](TdbContest& t) { return t.SearchCall("DL%", eDBLimit1, eDBSearchCheckedGleich); }, 7},
        {"call with %, unchecked", [](TdbContest& t) { return t.SearchCall("DL%", eDBLimit1, eDBSearchGleich); }, 7},
        {"% alone", [](TdbContest& t) { return t.SearchCall("%", eDBLimit1, eDBSearchGleich); }, 0},
        {"% on the band", [](TdbContest& t) { return t.SearchBCCall('A', "%", eDBLimit1, eDBSearchGleich); }, 0},
        {"lookup of a call with %", [](TdbContest& t) { return t.FindeCall("DL%"); }, 7},
        {"call with quote", [](TdbContest& t) { return t.SearchCall("D'L1", eDBLimit1, eDBSearchCheckedGleich); }, 8},
        {"call with quote on the band", [](TdbContest& t) { return t.SearchBCCall('A', "D'L1", eDBLimit1, eDBSearchCheckedGleich); }, 8},
        {"locator with %", [](TdbContest& t) { return t.SearchLoc("JO%1", eDBLimit1, eDBSearchCheckedGleich); }, 7},
        {"locator pattern", [](TdbContest& t) { return t.SearchLoc("JO%", eDBLimit1, eDBSearchGleich); }, 0},
        {"locator pattern on the band", [](TdbContest& t) { return t.SearchBCLoc('A', "J%", eDBLimit1, eDBSearchCheckedGleich); }, 0},
        {"DOK with %", [](TdbContest& t) { return t.SearchDOK("A%", eDBLimit1, eDBSearchCheckedGleich); }, 7},
        {"DOK with % unchecked", [](TdbContest& t) { return t.SearchBCDOK('A', "A%", eDBLimit1, eDBSearchGleich); }, 7},
        {"DOK with quote", [](TdbContest& t) { return t.SearchBCDOK('A', "A'1", eDBLimit1, eDBSearchCheckedGleich); }, 8},
        {"DOK lookup with %", [](TdbContest& t) { return t.FindeDOK("A%"); }, 7},
        // A one-letter DOK is a prefix, never a pattern: "%" and "_" begin no DOK here.
        {"one-letter DOK %", [](TdbContest& t) { return t.SearchBCDOK('A', "%", eDBLimit1, eDBSearchCheckedGleich); }, 0},
        {"one-letter DOK _", [](TdbContest& t) { return t.SearchBCDOK('A', "_", eDBLimit1, eDBSearchCheckedGleich); }, 0},
        {"one-letter DOK % begins a DOK", [](TdbContest& t) { return t.SearchBCDOK('C', "%", eDBLimit1, eDBSearchCheckedGleich); }, 11},
        {"one-letter DOK '", [](TdbContest& t) { return t.SearchBCDOK('A', "'", eDBLimit1, eDBSearchCheckedGleich); }, 0},
        {"SQL in a call", [](TdbContest& t) { return t.SearchCall("x'); DROP TABLE VOLK0007; --", eDBLimit1, eDBSearchCheckedGleich); }, 0},
        {"SQL in a DXCC", [](TdbContest& t) { return t.SearchBCDXCC('A', "' OR '1'='1", eDBLimit1, eDBSearchCheckedGleich); }, 0},
        {"SQL in a call tag", [](TdbContest& t) { return t.SearchCallTag("' OR 1=1 --", kTag, 'A'); }, 0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // Clearing before each search matters here because many neighbouring cases expect the same
        // number 7; the record must come from the search itself.
        log.Clear();
        const bool gefunden = f.op(log);
        EXPECT_EQ(gefunden, f.nummer != 0);
        if (gefunden) {
            EXPECT_EQ(static_cast<int>(log.iRecContestQSO.Nummer), f.nummer);
        }
    }
    // Eleven rows are still there, so the text with DROP TABLE was taken as a call and not run as
    // a statement.
    EXPECT_EQ(zeilen(eTreiberTabUserContest, "SELECT count(*) FROM VOLK0007"), std::vector<std::string>{"11"});
}

TEST_F(Suche, TheFirstQSOOfADOKIsFoundWithoutMovingTheObject) {
    TdbContest log(enumContest::eContestQSO, 7, eTreiberSQLite);
    // The object is placed on the second QSO with A01 first, so that a lookup which moved it to
    // number 1 would show.
    ASSERT_TRUE(log.FindByRef(2));
    std::int32_t nummer = 0;
    // The number of the first QSO comes back through the second argument, and the return value
    // tells whether there is one.
    ASSERT_TRUE(log.FindeErstenDOK("A01", nummer));
    EXPECT_EQ(nummer, 1);
    // The current QSO is number 2 and the first with its DOK is number 1, so the DOK was there
    // before. The next two lines check that neither lookup moved the object away from number 2.
    EXPECT_TRUE(IstDOKSchonVorhanden(log));
    EXPECT_EQ(static_cast<int>(log.getRecQSO().Nummer), 2);
    EXPECT_EQ(log.getWorkRefNr(), 2);

    // Number 1 is itself the first with A01, so finding itself must not count as an earlier one.
    ASSERT_TRUE(log.FindByRef(1));
    EXPECT_FALSE(IstDOKSchonVorhanden(log));
    // The DOK ABCDEFGH occurs in one QSO, so again the current QSO is the first and nothing came
    // before it.
    ASSERT_TRUE(log.FindByRef(6));
    EXPECT_FALSE(IstDOKSchonVorhanden(log));
    // The lookup takes the whole DOK: "A0" is just the beginning of A01 and A02, and "%" is a
    // plain character. Both find nothing.
    EXPECT_FALSE(log.FindeErstenDOK("A0", nummer));
    EXPECT_FALSE(log.FindeErstenDOK("%", nummer));

    // An object for contest headers has no QSOs with a DOK and has to answer false.
    TdbContest kopf(enumContest::eContestKopf, 0, eTreiberSQLite);
    EXPECT_FALSE(kopf.FindeErstenDOK("A01", nummer));
}

// The first QSO of a DOK in time, in every order the QSOs can be stored in: of the QSOs
// with the DOK that count (a QSO marked as a dupe and a band-change marker do not), the
// earliest by date, time and number. One object asks throughout, while another handle
// stores, marks, re-dates and deletes QSOs and rolls them back: every answer is the
// table's as it stands.
TEST_F(Suche, TheFirstQSOOfADOKInTimeInEveryOrderOfStoring) {
    // A log number other than that of the fixture, so its eleven QSOs, among them two with A01, do
    // not take part.
    constexpr std::int32_t kLog = 8;
    // The letter names the entry in messages and in the map of numbers, and it is also the sort
    // key for the permutations, so it has to be unique.
    struct Eintrag {
        char name;
        const char* dok;
        std::int32_t tag, zeit;
        std::uint8_t doppelt;
        char zuBand;
    };
    std::vector<Eintrag> eintraege = {
        {'a', "A01", kTag, 3600, 0, '\0'},    // the first in time, with d
        {'b', "A01", kTag, 1800, 1, '\0'},    // earlier, but marked as a dupe
        {'c', "A01", kTag + 1, 0, 0, '\0'},   // a day later
        {'d', "A01", kTag, 3600, 0, '\0'},    // as early as a: the lower number counts
        {'m', "A01", kTag, 0, 0, 'B'},         // a band-change marker holding the DOK
    };
    // This entry stays outside the permutation. It would win by date, so an answer that ignored
    // the DOK would return it.
    const Eintrag anderer = {'x', "A02", kTag - 1, 0, 0, '\0'}; // another DOK, earlier than all, stored first
    // next_permutation goes through every order only when it starts from the sorted one, and by
    // the same comparison as in the loop condition.
    std::sort(eintraege.begin(), eintraege.end(), [](const Eintrag& l, const Eintrag& r) { return l.name < r.name; });
    // Two objects on the same log: one just asks, the other just writes. The asking one must see
    // the changes while the writer's transaction is still open, so it must not rely on an answer
    // it gave before.
    TdbContest frager(enumContest::eContestQSO, kLog, eTreiberSQLite);
    TdbContest schreiber(enumContest::eContestQSO, kLog, eTreiberSQLite);
    // Row numbers start at 1, which leaves 0 free to mean that no QSO was found.
    auto erster = [&](const std::string& dok) {
        std::int32_t nummer = 0;
        return frager.FindeErstenDOK(dok, nummer) ? nummer : 0;
    };
    // Loads the row, changes a copy, and hands it over as the new record before Change writes it.
    // The assertions inside leave just this lambda, which is why the callers wrap it in
    // ASSERT_NO_FATAL_FAILURE.
    auto aendere = [&](std::int32_t nr, const std::function<void(TContLog&)>& wie) {
        ASSERT_TRUE(schreiber.FindByRef(nr));
        TContLog q = schreiber.getRecQSO();
        wie(q);
        schreiber.neuRecContestQSO = q;
        ASSERT_TRUE(schreiber.Change(eDBChangeStd));
    };
    int reihenfolgen = 0;
    do {
        // The letters in storing order, such as "abcdm", go into the trace and show which order
        // failed.
        std::string folge;
        for (const Eintrag& e : eintraege) folge += e.name;
        SCOPED_TRACE(folge);
        ++reihenfolgen;
        // Each order in a transaction of its own, rolled back at its end (no sync of the
        // disk per order): the asking object reads the table anew after each.
        ASSERT_TRUE(schreiber.StartCache(true));
        // The row number of an entry depends on the order of storing, so the expectations below
        // look it up by letter and do not use fixed numbers.
        std::map<char, std::int32_t> nummer;
        std::vector<Eintrag> alle = {anderer};
        alle.insert(alle.end(), eintraege.begin(), eintraege.end());
        for (const Eintrag& e : alle) {
            // Call, band and serial number are the same for all entries, so only the fields set
            // below can decide the answer.
            TContLog q = logQSO("DL1ABC", 'A', 1);
            q.DOK1 = e.dok;
            q.Datum = e.tag;
            q.Zeit = e.zeit;
            q.istdoppelt = e.doppelt;
            q.ZuBand = e.zuBand;
            schreiber.Clear();
            schreiber.setRec(q);
            ASSERT_TRUE(schreiber.Add());
            // The number is known only after Add, so it is read back from the object.
            nummer[e.name] = schreiber.getRecQSO().Nummer;
        }
        // The entries a and d have the same day and time, and the lower number decides. If d is
        // stored before a, as in the order "dbcam", d has the lower number and is the early one.
        const char frueh = nummer['a'] < nummer['d'] ? 'a' : 'd', spaet = frueh == 'a' ? 'd' : 'a';
        // Entry b at 1800 and the marker m at 0 both lie before 3600 but do not count, and c is a
        // day later. That leaves a and d.
        EXPECT_EQ(erster("A01"), nummer[frueh]);
        EXPECT_EQ(erster("A02"), nummer['x']);
        EXPECT_EQ(erster("A0"), 0);
        // The first marked as a dupe: the other of the same time.
        ASSERT_NO_FATAL_FAILURE(aendere(nummer[frueh], [](TContLog& q) { q.istdoppelt = 1; }));
        EXPECT_EQ(erster("A01"), nummer[spaet]);
        // A QSO dated earlier than all.
        ASSERT_NO_FATAL_FAILURE(aendere(nummer['c'], [](TContLog& q) { q.Datum = kTag - 2; }));
        EXPECT_EQ(erster("A01"), nummer['c']);
        // Deleted again, and the dupe's mark taken back.
        ASSERT_TRUE(schreiber.FindByRef(nummer['c']));
        ASSERT_TRUE(schreiber.Loesche());
        // Taking the mark back has to bring the QSO into the answer again, so the mark must not
        // have a lasting effect.
        ASSERT_NO_FATAL_FAILURE(aendere(nummer[frueh], [](TContLog& q) { q.istdoppelt = 0; }));
        EXPECT_EQ(erster("A01"), nummer[frueh]);
        // Its DOK changed: the other one.
        ASSERT_NO_FATAL_FAILURE(aendere(nummer[frueh], [](TContLog& q) { q.DOK1 = "A03"; }));
        EXPECT_EQ(erster("A01"), nummer[spaet]);
        EXPECT_EQ(erster("A03"), nummer[frueh]);
        // False as the argument rolls the transaction back, and the function then also returns
        // false, so this is the expected result. Afterwards the asking object must no longer find
        // A01.
        EXPECT_FALSE(schreiber.EndCache(false));
        EXPECT_EQ(erster("A01"), 0);
    } while (std::next_permutation(eintraege.begin(), eintraege.end(),
                                   [](const Eintrag& l, const Eintrag& r) { return l.name < r.name; }));
    // Five entries have 5! = 120 orders. A smaller count would mean that the loop began in an
    // unsorted order and ended early.
    EXPECT_EQ(reihenfolgen, 120);
}

TEST_F(Suche, HeadersAndTalliesAreFoundByNumber) {
    TdbContest kopf(enumContest::eContestKopf, 0, eTreiberSQLite);
    TdbContest zus(enumContest::eContestKopfZus, 0, eTreiberSQLite);
    for (const char* name : {"Eins", "Zwei"}) {
        TContestKopf k{};
        k.Name = name;
        kopf.setRec(k);
        ASSERT_TRUE(kopf.Add());
        TContestKopfZus z{};
        // The tallies get their number from the header, which receives it in Add. The header
        // therefore has to be stored first.
        z.Nummer = kopf.getRecKopf().Nummer;
        z.doppelqso = 1;
        zus.setRec(z);
        ASSERT_TRUE(zus.Add());
    }
    // The numbers are looked up in the order of storing and then one past the end; a number
    // without a row gives false.
    ASSERT_TRUE(kopf.FindeNr(1));
    EXPECT_EQ(kopf.getRecKopf().Name.str(), "Eins");
    ASSERT_TRUE(kopf.FindeNr(2));
    EXPECT_EQ(kopf.getRecKopf().Name.str(), "Zwei");
    EXPECT_FALSE(kopf.FindeNr(3));
    ASSERT_TRUE(zus.FindeNr(2));
    EXPECT_EQ(static_cast<int>(zus.getRecKopfZus().Nummer), 2);
    EXPECT_FALSE(zus.FindeNr(5));
}

// A log with a band-change marker between its QSOs.
void markerLog(TdbContest& log) {
    TContLog q = logQSO("DL1ABC", 'A', 1);
    log.setRec(q);
    ASSERT_TRUE(log.Add());
    // A marker is a record in the same table with no call, just the band left and the band changed
    // to. In the listing below it appears as "/B".
    TContLog m{};
    m.Bandcode = 'A';
    m.ZuBand = 'B';
    log.setRec(m);
    ASSERT_TRUE(log.Add());
    q = logQSO("DL2XY", 'B', 1);
    log.setRec(q);
    ASSERT_TRUE(log.Add());
}

// Call and band-change mark of each row, in number order.
std::vector<std::string> callsUndMarken(enumTreiberTabelleGruppe g, const std::string& tabelle) {
    // Reads the stored records directly from the table and not through the objects under test. A
    // record that cannot be unpacked is left out, so it shows as a missing entry in the
    // comparison.
    std::vector<std::string> r;
    for (const std::string& rec : blobs(g, "SELECT Rec FROM \"" + tabelle + "\" ORDER BY hrowID")) {
        TContLog q{};
        if (!SatzAusRec(rec, q)) continue;
        // A ZuBand of zero marks an ordinary QSO and is shown as "-", since a zero byte in the
        // text would be hard to read.
        r.push_back(q.CALL.str() + "/" + (q.ZuBand ? std::string(1, q.ZuBand) : std::string("-")));
    }
    return r;
}

TEST_F(Suche, CopyingBetweenLogsKeepsTheBandChangeMarkersWhenAsked) {
    TdbContest quelle(enumContest::eContestQSO, 8, eTreiberSQLite);
    markerLog(quelle);
    TdbContest temp(enumContest::eContestQSOTemp, 0, eTreiberSQLite);
    // The third argument of copyFrom decides about the markers: with true, all three rows arrive,
    // in the same order.
    for (bool ok = quelle.Erste(4, eDBLimitAll); ok; ok = quelle.Naechste(false, true))
        ASSERT_TRUE(temp.copyFrom(&quelle, eDBcopyAdd, true, eDBAddStd));
    EXPECT_EQ(callsUndMarken(eTreiberTabUserTemp, "VOLKTEMP"), (std::vector<std::string>{"DL1ABC/-", "/B", "DL2XY/-"}));

    // Without the markers they are skipped, and the answer is still true.
    TdbContest ziel(enumContest::eContestQSO, 9, eTreiberSQLite);
    // The source here is the scratch table, which still holds the marker, so it is this copy that
    // drops it. The marker must not end the loop, which is why a skipped row still answers true.
    for (bool ok = temp.Erste(1, eDBLimitAll); ok; ok = temp.Naechste(false, true))
        ASSERT_TRUE(ziel.copyFrom(&temp, eDBcopyAdd, false, eDBAddStd));
    EXPECT_EQ(callsUndMarken(eTreiberTabUserContest, "VOLK0009"), (std::vector<std::string>{"DL1ABC/-", "DL2XY/-"}));

    // Change writes the copied QSO over the current row; the other ways only copy.
    ASSERT_TRUE(ziel.FindByRef(1));
    // Row 3 of the source is DL2XY, and it replaces DL1ABC in row 1 of the target. Both rows of
    // the target then hold DL2XY.
    ASSERT_TRUE(quelle.FindByRef(3));
    ASSERT_TRUE(ziel.copyFrom(&quelle, eDBcopyChange, true, eDBAddStd));
    ASSERT_TRUE(quelle.FindByRef(1));
    // The record goes into the object alone: Call gives DL1ABC, while the table still has DL2XY in
    // both rows.
    ASSERT_TRUE(ziel.copyFrom(&quelle, eDBcopyPrim, true, eDBAddStd));
    EXPECT_EQ(ziel.Call(), "DL1ABC");
    EXPECT_EQ(callsUndMarken(eTreiberTabUserContest, "VOLK0009"), (std::vector<std::string>{"DL2XY/-", "DL2XY/-"}));

    // Only QSO logs and the scratch table copy.
    TdbContest kopf(enumContest::eContestKopf, 0, eTreiberSQLite);
    TdbContest zweit(enumContest::eContestQSO2, 8, eTreiberSQLite);
    // A header table and a second QSO object are refused as the source, and a header table is
    // refused as the target.
    EXPECT_FALSE(ziel.copyFrom(&kopf, eDBcopyAdd, true, eDBAddStd));
    EXPECT_FALSE(ziel.copyFrom(&zweit, eDBcopyAdd, true, eDBAddStd));
    EXPECT_FALSE(kopf.copyFrom(&quelle, eDBcopyAdd, true, eDBAddStd));
}

TEST_F(Suche, TheSecondDatabaseIsAttachedOnceByItsFileNameAndRowsCopy) {
    TdbContest log(enumContest::eContestQSO, 7, eTreiberSQLite);
    TdbContest temp(enumContest::eContestQSOTemp, 0, eTreiberSQLite);
    // Attaches the database of the scratch table to the connection of the contest log, so that
    // rows can be copied within SQL. The flag checked next records that this object holds the
    // attachment.
    ASSERT_TRUE(log.VorbereitungCopyAddSQL(&temp));
    EXPECT_TRUE(log.CopyVorbereitet);
    EXPECT_FALSE(log.VorbereitungCopyAddSQL(&temp)); // once only
    // The query returns 1 when the attached file name ends in usertemp.db, so it is the real file
    // of the scratch table that is attached under this name.
    EXPECT_EQ(zeilen(eTreiberTabUserContest, "SELECT name, file LIKE '%usertemp.db' FROM pragma_database_list "
                                              "WHERE name = 'SecondaryDB'"),
              std::vector<std::string>{"SecondaryDB|1"});

    TContLog q = logQSO("OE5ZZ", 'C', 1);
    temp.setRec(q);
    // The row must be in the scratch table before the copy, because the copy is made by the
    // database from the stored rows.
    ASSERT_TRUE(temp.Add());
    ASSERT_TRUE(log.CopyAddSQL(&temp, ""));
    // The fixture has 11 QSOs and one is added, which makes 12. The copied row gets the next free
    // number of the target and does not bring its number from the scratch table.
    EXPECT_EQ(zeilen(eTreiberTabUserContest, "SELECT count(*) FROM VOLK0007"), std::vector<std::string>{"12"});
    EXPECT_EQ(zeilen(eTreiberTabUserContest, "SELECT Call FROM VOLK0007 WHERE hrowID = 12"),
              std::vector<std::string>{"OE5ZZ"});

    // After detaching, both the flag and the list of the connection's databases are checked, since
    // one could be reset without the other.
    ASSERT_TRUE(log.NachbereitungCopyAddSQL(&temp));
    EXPECT_FALSE(log.CopyVorbereitet);
    EXPECT_TRUE(zeilen(eTreiberTabUserContest, "SELECT name FROM pragma_database_list WHERE name = 'SecondaryDB'")
                    .empty());

    // An object that goes while attached detaches, so the next one can attach again.
    {
        // The object goes out of scope without detaching by hand, so its destructor has to do it.
        // SQLite accepts a name for an attached database just once per connection, and the attach
        // after this block would fail otherwise.
        TdbContest kurz(enumContest::eContestQSO, 7, eTreiberSQLite);
        ASSERT_TRUE(kurz.VorbereitungCopyAddSQL(&temp));
    }
    ASSERT_TRUE(log.VorbereitungCopyAddSQL(&temp));
}

} // namespace
