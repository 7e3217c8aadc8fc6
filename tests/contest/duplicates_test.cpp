/*
 * Exercises the duplicate rules of a contest log from the decision through to the text shown.
 * Tables of cases pair an earlier and a new QSO under a rule number and a contest kind, and
 * compare the verdict with the expected one. Further cases pin the number each rule answers with,
 * when a warning is due, and its wording in German and English. The wording depends on the global
 * language flag and on the text table, so both are put back after each test.
 */
#include "base/dates.h"
#include "base/globals.h"
#include "base/texttable.h"
#include "contest/duplicaterules.h"
#include "reference/bands.h"
#include "reference/callsign.h"

#include <gtest/gtest.h>

namespace {

// The prefix and band tables, the language flag and the text entries outlive a single test. Setup
// and teardown restore them so that no test depends on which one ran before it.
class DuplicateRules : public ::testing::Test {
protected:
    void SetUp() override {
        Prefixe().reset();
        Baender().reset();
    }
    void TearDown() override {
        // German is the state the other tests start from; a test that ends with the flag at 0
        // would otherwise change the texts of the next one.
        GlobDeutsch = 1;
        zv::texttable::setEntriesForTest({});
    }
    // Builds a QSO at noon on 1 August 2012 unless a case moves the day or the time. Fields not
    // named here stay value-initialised, so two QSOs differ only in what the case states. The time
    // is in seconds since midnight.
    static TContLog q(const char* call, char band, const char* mode, int tag = 1, int zeit = 12 * 3600) {
        TContLog r{};
        r.CALL = call;
        r.Bandcode = band;
        r.Mode = mode;
        r.Datum = ToDates::DMYtoDate(tag, 8, 2012);
        r.Zeit = zeit;
        return r;
    }
};

TEST_F(DuplicateRules, WhichEarlierQSOMakesANewOneADuplicate) {
    struct Fall {
        const char* was;
        std::uint8_t regel;
        // The kind can change the verdict under the same rule: rule 4 compares periods for '6' and
        // days for 'o', and finds no duplicate for 'j'.
        char typ;
        TContLog frueher, neu;
        bool doppelt;
    };
    // Several rows sit on a boundary. Under rule 4 with kind '6', 09:00 and 14:00 share a period,
    // while 14:59:59 and 15:00:00 do not, so the new period begins exactly at 15:00. Under rule 3,
    // SSB on 'b' and FM on 'k' are duplicates: the two modes count as one group and the band plays
    // no part.
    const Fall faelle[] = {
        {"rule 0 never", 0, 'j', q("OK1KHL", 'k', "CW"), q("OK1KHL", 'k', "CW"), false},
        {"rule 6 no check", 6, 'j', q("OK1KHL", 'k', "CW"), q("OK1KHL", 'k', "CW"), false},
        {"rule 1 same band and mode", 1, 'j', q("OK1KHL", 'k', "CW"), q("OK1KHL", 'k', "CW"), true},
        {"rule 1 other mode", 1, 'j', q("OK1KHL", 'k', "CW"), q("OK1KHL", 'k', "SSB"), false},
        {"rule 1 other band", 1, 'j', q("OK1KHL", 'k', "CW"), q("OK1KHL", 'l', "CW"), false},
        {"rule 1 portable is the same call", 1, 'j', q("OK1KHL", 'k', "CW"), q("OK1KHL/P", 'k', "CW"), true},
        {"rule 2 any mode on the band", 2, 'j', q("OK1KHL", 'k', "CW"), q("OK1KHL", 'k', "FSK441"), true},
        {"rule 2 another band", 2, 'j', q("OK1KHL", 'k', "CW"), q("OK1KHL", 'b', "CW"), false},
        {"rule 2 another call", 2, 'j', q("OK1KHL", 'k', "CW"), q("OK1KHM", 'k', "CW"), false},
        {"rule 2 kind 9, other entity", 2, '9', q("DL1ABC", 'b', "CW"), q("EA8/DL1ABC", 'b', "CW"), false},
        {"rule 2 other kind, other entity", 2, 'j', q("DL1ABC", 'b', "CW"), q("EA8/DL1ABC", 'b', "CW"), true},
        {"rule 3 CW then RTTY", 3, 'j', q("DL1ABC", 'b', "CW"), q("DL1ABC", 'c', "RTTY"), false},
        {"rule 3 SSB then FM", 3, 'j', q("DL1ABC", 'b', "SSB"), q("DL1ABC", 'k', "FM"), true},
        {"rule 3 RTTY then PSK", 3, 'j', q("DL1ABC", 'b', "RTTY"), q("DL1ABC", 'b', "PSK31"), true},
        {"rule 4 kind 6 same period", 4, '6', q("DL1ABC", 'b', "CW", 1, 9 * 3600), q("DL1ABC", 'b', "CW", 1, 14 * 3600), true},
        {"rule 4 kind 6 other period", 4, '6', q("DL1ABC", 'b', "CW", 1, 14 * 3600 + 3599), q("DL1ABC", 'b', "CW", 1, 15 * 3600), false},
        {"rule 4 kind o same day", 4, 'o', q("DL1ABC", 'b', "CW", 1), q("DL1ABC", 'b', "SSB", 1), true},
        {"rule 4 kind o next day", 4, 'o', q("DL1ABC", 'b', "CW", 1), q("DL1ABC", 'b', "CW", 2), false},
        {"rule 4 kind o other band", 4, 'o', q("DL1ABC", 'b', "CW", 1), q("DL1ABC", 'c', "CW", 1), false},
        {"rule 4 other kinds never", 4, 'j', q("DL1ABC", 'b', "CW", 1), q("DL1ABC", 'b', "CW", 1), false},
        {"rule 5 anywhere", 5, 'j', q("DL1ABC", 'b', "CW", 1), q("DL1ABC", 'k', "SSB", 2), true},
        {"rule 10 as 5", 10, 'j', q("DL1ABC", 'b', "CW", 1), q("DL1ABC", 'k', "SSB", 2), true},
        {"rule 11 same day other band", 11, 'j', q("DL1ABC", 'b', "CW", 1), q("DL1ABC", 'k', "CW", 1), true},
        {"rule 11 kind h other band", 11, 'h', q("DL1ABC", 'b', "CW", 1), q("DL1ABC", 'k', "CW", 1), false},
        {"rule 13 next day", 13, 'j', q("DL1ABC", 'b', "CW", 1), q("DL1ABC", 'b', "CW", 2), false},
    };
    // The row's text is printed on a mismatch, and EXPECT lets the remaining rows run.
    for (const Fall& f : faelle) EXPECT_EQ(IstDuplikatVon(f.regel, f.typ, f.frueher, f.neu), f.doppelt) << f.was;
}

// The answer cannot be read as a plain yes or no: a duplicate gives 1 under rule 1 but 0 under
// rule 3, so a caller has to interpret it together with the rule.
TEST_F(DuplicateRules, AnswersOfTheChecks) {
    // Rules 3 and 4 answer 0 for a duplicate and 1 for a new QSO; the others 0 for new.
    struct Fall {
        std::uint8_t regel;
        std::int32_t doppelt, neu;
    };
    // Rules 0 and 6 answer 0 either way, as they find no duplicates. Duplicates under other rules
    // answer 1, 2 or 3, for example 2 for rule 7 and 3 for rule 8.
    for (const Fall& f : {Fall{1, 1, 0}, Fall{2, 1, 0}, Fall{3, 0, 1}, Fall{4, 0, 1}, Fall{5, 1, 0}, Fall{7, 2, 0},
                          Fall{8, 3, 0}, Fall{9, 3, 0}, Fall{10, 3, 0}, Fall{11, 1, 0}, Fall{12, 2, 0},
                          Fall{13, 3, 0}, Fall{0, 0, 0}, Fall{6, 0, 0}}) {
        // The cast makes the rule print as a number; a std::uint8_t would be streamed as a
        // character.
        EXPECT_EQ(DuplikatAntwort(f.regel, true), f.doppelt) << int(f.regel);
        EXPECT_EQ(DuplikatAntwort(f.regel, false), f.neu) << int(f.regel);
    }
    // The second argument silences rule 9 but not rule 2. Rules 7, 12 and 0 do not warn even when
    // it is false.
    EXPECT_TRUE(DuplikatWarnen(2, true));
    EXPECT_TRUE(DuplikatWarnen(9, false));
    EXPECT_FALSE(DuplikatWarnen(9, true));
    EXPECT_FALSE(DuplikatWarnen(7, false));
    EXPECT_FALSE(DuplikatWarnen(12, false));
    EXPECT_FALSE(DuplikatWarnen(0, false));
}

TEST_F(DuplicateRules, TheWarningNamesTheBaseCallAndTheEarlierQSO) {
    // The expected text below is the German one, so the test stops here if the flag is not set.
    ASSERT_EQ(GlobDeutsch, 1);
    const TContLog frueher = q("OK1KHL", 'k', "FSK441", 12, 13 * 3600 + 7 * 60);
    // The new call OK1KHL/P is reduced to OK1KHL in the first line. The second line describes the
    // earlier QSO: 13 * 3600 + 7 * 60 seconds become 13:07, and band 'k' becomes 2 m.
    const std::string w = DuplikatWarnung(2, 'j', frueher, "OK1KHL/P");
    EXPECT_EQ(w, TextUebersetzen("Call bereits auf Band vorhanden") + ": OK1KHL\r\nOK1KHL 2012-08-12 13:07 2 m FSK441");
    EXPECT_EQ(DuplikatMeldung(7, 'j', "OK1KHL"), "");
    EXPECT_EQ(DuplikatMeldung(12, 'j', "OK1KHL"), "");
    // Rule 4 has a text only for the kinds it can match, so 'j' gets an empty one, while '6' and
    // 'o' get different ones.
    EXPECT_EQ(DuplikatMeldung(4, 'j', "OK1KHL"), "");
    EXPECT_NE(DuplikatMeldung(4, '6', "OK1KHL"), DuplikatMeldung(4, 'o', "OK1KHL"));
}

TEST_F(DuplicateRules, TheFirstLineIsTheTranslatedGermanTextOrTheEnglishOne) {
    // A table of our own shows that the German text goes through the text table.
    zv::texttable::setEntriesForTest({"Call bereits vorhanden---;---Rufzeichen schon da"});
    // Both the country prefix and the /P suffix are dropped from the call that follows the
    // translated text.
    EXPECT_EQ(DuplikatMeldung(5, 'j', "EA8/DL1ABC/P"), "Rufzeichen schon da: DL1ABC");
    zv::texttable::setEntriesForTest({});
    struct Fall {
        std::uint8_t regel;
        char typ;
        const char* deutsch;
        const char* englisch;
    };
    // Rules 1 and 8, 2 and 9, 5 and 10, and 11 and 13 share a text; rule 4 picks its text by kind.
    const Fall faelle[] = {
        {1, 'j', "Call bereits auf Band/Mode vorhanden", "Call already exists on band/mode"},
        {8, 'j', "Call bereits auf Band/Mode vorhanden", "Call already exists on band/mode"},
        {2, 'j', "Call bereits auf Band vorhanden", "Call already exists on band"},
        {9, 'j', "Call bereits auf Band vorhanden", "Call already exists on band"},
        {3, 'j', "Call bereits in Betriebsart vorhanden", "Call already exists on mode"},
        {4, '6', "Call bereits in Band und Periode vorhanden", "Call already exists on band and period"},
        {4, 'o', "Call bereits in Band und Tag vorhanden", "Call already exists on band and day"},
        {5, 'j', "Call bereits vorhanden", "Call already exists"},
        {10, 'j', "Call bereits vorhanden", "Call already exists"},
        {11, 'j', "Call bereits an diesem Tag vorhanden", "Call already exists on day"},
        {13, 'h', "Call bereits an diesem Tag vorhanden", "Call already exists on day"},
    };
    for (const Fall& f : faelle) {
        GlobDeutsch = 1;
        // The German message ends with a colon and the base call. The English one below is the
        // bare sentence without a call.
        EXPECT_EQ(DuplikatMeldung(f.regel, f.typ, "DL1ABC/P"), TextUebersetzen(f.deutsch) + ": DL1ABC") << int(f.regel);
        GlobDeutsch = 0;
        EXPECT_EQ(DuplikatMeldung(f.regel, f.typ, "DL1ABC/P"), f.englisch) << int(f.regel);
    }
    GlobDeutsch = 1;
}

} // namespace
