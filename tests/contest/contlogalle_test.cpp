// The entry checks of the contest-log rules object (call, DOK, district, US state), the
// received exchange text split and built again, and the slot rules of the multiplier and
// tally tables.
#include "contest/contlogalle.h"
#include "contest_doubles.h"
#include "base/strings.h"
#include "reference/callsign.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using contesttest::KopfTabelle;

// A header table standing on a header of the given contest kind.
KopfTabelle kopfDerArt(char typ) {
    // Only the contest kind is set; the other header fields stay as the double creates them, so a
    // rule that needs more must set it in its own test.
    KopfTabelle k;
    k.edit.typ = typ;
    return k;
}

// The prefix table is shared by the whole process, so it is reset on both sides of each test and
// no result depends on the order in which the tests run.
class ContLogAlleTest : public ::testing::Test {
protected:
    void SetUp() override { Prefixe().reset(); }
    void TearDown() override { Prefixe().reset(); }
};

// The answer is a code, not a truth value: 0 accepts the call, 1 means too little to judge yet
// ("", "DL"), 2 refuses it.
struct CallFall {
    const char* call;
    std::uint8_t antwort;
};

TEST_F(ContLogAlleTest, CallokJudgesTheBaseCall) {
    // Additions around the slash do not decide: "12/DL1ABC" passes although "12ABC" alone is
    // refused. Blanks and tabs at the ends are tolerated, and the two STAYHOME calls pass without
    // a digit.
    const CallFall faelle[] = {
        {"", 1},           {"D", 1},            {"DL", 1},        {"   ", 1},
        {"/", 1},          {"//", 1},           {"9A1AA", 0},     {"DL1ABC", 0},
        {"DL1ABC/P", 0},   {"EA8/DL1ABC", 0},   {"12ABC", 2},     {"ABC1D", 2},
        {"DKSTAYHOME", 0}, {"STAYHOME", 0},     {"DL1A", 0},      {"4X1AB", 0},
        {" DL1ABC\t", 0},  {"DL1AB/P/MM", 0},
        {"OEM/DL1ABC", 0}, {"12/DL1ABC", 0},    {"DL1ABC/OEM", 0}, {"DL/1A", 1},
    };
    for (const CallFall& f : faelle) EXPECT_EQ(TContLogAlle::Callok(f.call), f.antwort) << '"' << f.call << '"';
}

TEST_F(ContLogAlleTest, CallokRefusesWhatNoCallIsMadeOf) {
    // The literals are split after the hex escapes because A, B and C are hex digits themselves:
    // unsplit, "\x01ABC" would be read as one oversized escape.
    const CallFall faelle[] = {
        {"dl1abc", 2},           // lower case
        {"DL1 ABC", 2},          // blank inside
        {"DL1\x01" "ABC", 2},    // control character inside
        {"DL1\xC4" "BC", 2},     // a letter above 0x7F
        {"DL1ABC-P", 2},         // a separator other than "/"
        {"DL1ABCDEFGHIJ", 2},    // 13 characters: longer than a QSO's call
        {"DL\xD8" "ABC", 0},     // the slashed zero the entry shows for 0
    };
    for (const CallFall& f : faelle) EXPECT_EQ(TContLogAlle::Callok(f.call), f.antwort) << '"' << f.call << '"';
}

TEST_F(ContLogAlleTest, CallokTakesACallThatFillsTheField) {
    EXPECT_EQ(TContLogAlle::Callok("DL1ABC/QRP12"), 0); // 12 characters
    // Length outweighs the missing digit here: "D" and "DL" answer 1 as unfinished, while 65536
    // times D answers 2.
    const std::string lang(64 * 1024, 'D');
    EXPECT_EQ(TContLogAlle::Callok(lang), 2);
}

TEST_F(ContLogAlleTest, IstDLCallByPrefixOrContestKind) {
    const KopfTabelle normal = kopfDerArt('A');
    // Two letters are enough, as "DK" shows.
    for (const char* call : {"DA1AB", "DH0XX", "DJ1AB", "DK", "DR1A", "DL1ABC/P"})
        EXPECT_TRUE(TContLogAlle::IstDLCall(call, normal)) << call;
    // DI is refused although DH and DJ on either side pass, so the prefixes are not one unbroken
    // range. DS is already past the end, and lower case does not match.
    for (const char* call : {"DI1AB", "DS1AB", "DZ1AB", "D", "", "EA1AB", "dl1abc", "D1AB"})
        EXPECT_FALSE(TContLogAlle::IstDLCall(call, normal)) << call;
    // In these kinds the call is not looked at, so even an empty one counts. The kind is
    // case-sensitive: 'k' below falls back to the prefix.
    for (char typ : {'K', 'B', 'z'}) {
        const KopfTabelle kopf = kopfDerArt(typ);
        EXPECT_TRUE(TContLogAlle::IstDLCall("EA1AB", kopf)) << typ;
        EXPECT_TRUE(TContLogAlle::IstDLCall("", kopf)) << typ;
    }
    EXPECT_FALSE(TContLogAlle::IstDLCall("EA1AB", kopfDerArt('k')));
}

struct DOKFall {
    char typ;
    const char* dok;
    bool ok;
};

TEST_F(ContLogAlleTest, DOKokalleSyntaxPerContestKind) {
    // Shape alone does not decide: M26, M29 and M36 are refused while M30 passes. "Z99ABC" shows
    // that characters after a letter and two digits do no harm. NM depends on the kind, refused in
    // 'A' and taken in '1'. Kind 'z' takes two-letter codes such as ZH and nothing longer.
    const DOKFall faelle[] = {
        {'A', "A01", true},  {'A', "B36", true},  {'A', "123", false}, {'A', "M29", false},
        {'A', "M26", false}, {'A', "M36", false}, {'A', "M30", true},  {'A', "DX", true},
        {'A', "1N", true},   {'A', "VO", true},   {'A', "QQ", false},  {'A', "NM", false},
        {'1', "NM", true},   {'A', "A", false},   {'A', "", false},    {'A', "dx", false},
        {'A', "a01", false}, {'A', "Z99ABC", true},
        {'z', "ZH", true},   {'z', "GR", true},   {'z', "GE", true},   {'z', "A01", false},
        {'z', "DX", false},  {'z', "zh", false},  {'z', "ZHX", false}, {'z', "Z", false},
    };
    for (const DOKFall& f : faelle) {
        const KopfTabelle kopf = kopfDerArt(f.typ);
        EXPECT_EQ(TContLogAlle::DOKokalle(f.dok, kopf), f.ok) << f.typ << " \"" << f.dok << '"';
    }
}

TEST_F(ContLogAlleTest, HolylandSquares) {
    // A square is exactly five characters: an upper-case letter, two digits and a known area code.
    // "A12XX" has the right shape and fails on the area alone.
    for (const char* s : {"A12HF", "Z99YN", "B00AK", "K05TK"}) EXPECT_TRUE(TContLogAlle::dokokholyland(s)) << s;
    for (const char* s : {"A12XX", "12AHF", "A12H", "A12HFX", "a12HF", "A12hf", "AA2HF", ""})
        EXPECT_FALSE(TContLogAlle::dokokholyland(s)) << s;
}

TEST_F(ContLogAlleTest, DOKokChoosesTheHolylandRuleOnlyInItsKind) {
    // "A12XX" separates the two rules: kind 'H' refuses its area, whereas kind 'A' accepts it as a
    // letter and two digits with a tail. In turn, 'H' refuses "DX" and "A01", which the general
    // rule takes.
    const DOKFall faelle[] = {
        {'H', "A12HF", true}, {'H', "A12XX", false}, {'H', "DX", false}, {'H', "A01", false},
        {'A', "A12HF", true}, {'A', "A12XX", true},  {'A', "DX", true},  {'z', "A12HF", false},
    };
    for (const DOKFall& f : faelle) {
        const KopfTabelle kopf = kopfDerArt(f.typ);
        EXPECT_EQ(TContLogAlle::DOKok(f.dok, kopf), f.ok) << f.typ << " \"" << f.dok << '"';
    }
}

TEST_F(ContLogAlleTest, USStaatokAnswersTheCodeOrNothing) {
    // The input is neither trimmed, cut nor changed in case, so " PA", "PAX" and "pa" all give the
    // empty string that stands for no.
    for (const char* s : {"PA", "DC", "AK", "WY", "NM"}) EXPECT_EQ(TContLogAlle::USStaatok(s), s);
    for (const char* s : {"pa", "Pa", "XX", "PR", "", "P", "PAX", " PA"}) EXPECT_EQ(TContLogAlle::USStaatok(s), "") << s;
}

// The same row serves both directions: the parts are the input and the text the expectation when
// building, and the reverse when splitting.
struct RSTFall {
    const char* s1;
    const char* s2;
    const char* s3;
    const char* s4;
    const char* text;
};

TEST_F(ContLogAlleTest, ErstelleRSTAndZerlegeRSTRoundTrip) {
    // An empty third part keeps its slash only if a fourth follows: "59", "001", "", "JO31" gives
    // "59 001//JO31". Trailing empty parts leave no slash.
    const RSTFall faelle[] = {
        {"59", "001", "", "JO31", "59 001//JO31"},
        {"599", "12", "A", "", "59912/A"},
        {"599", "12", "A", "B", "59912/A/B"},
        {"599", "DOK", "", "", "599DOK"},
        {"599", "", "", "", "599"},
        {"", "", "", "", "   "},
        {"599", "", "X", "", "599/X"},
    };
    for (const RSTFall& f : faelle) {
        const std::string text = TContLogAlle::ErstelleRST(f.s1, f.s2, f.s3, f.s4);
        EXPECT_EQ(text, f.text);
        // The outputs start with old text, so a part that the split forgets to clear shows up as
        // "alt".
        std::string s1 = "alt", s2 = "alt", s3 = "alt", s4 = "alt";
        TContLogAlle::ZerlegeRST(text, s1, s2, s3, s4);
        // The report comes back padded, "59" as "59 ", because its fixed width of three is what
        // separates it from the second part.
        EXPECT_EQ(s1, ToStrings::PadCut(f.s1, 3, true)) << f.text;
        EXPECT_EQ(s2, f.s2) << f.text;
        EXPECT_EQ(s3, f.s3) << f.text;
        EXPECT_EQ(s4, f.s4) << f.text;
    }
    EXPECT_EQ(TContLogAlle::ErstelleRST("5991", "x", "", ""), "599x"); // the report is cut to 3
}

TEST_F(ContLogAlleTest, ZerlegeRSTOfTextsItDidNotBuild) {
    // The first three characters are the report whatever they hold, so the slash in "5/9"
    // separates nothing. After them the first two slashes divide, and later ones stay in the
    // fourth part, as in "B/C". A short text is not padded here.
    const RSTFall faelle[] = {
        // s1, s2, s3, s4 expected; text split
        {"", "", "", "", ""},
        {"59", "", "", "", "59"},
        {"599", "", "A", "B/C", "599/A/B/C"},
        {"599", "", "", "", "599/"},
        {"5/9", "", "", "", "5/9"},
        {"5/9", "1", "2", "", "5/91/2"},
    };
    for (const RSTFall& f : faelle) {
        std::string s1 = "alt", s2 = "alt", s3 = "alt", s4 = "alt";
        TContLogAlle::ZerlegeRST(f.text, s1, s2, s3, s4);
        EXPECT_EQ(s1, f.s1) << f.text;
        EXPECT_EQ(s2, f.s2) << f.text;
        EXPECT_EQ(s3, f.s3) << f.text;
        EXPECT_EQ(s4, f.s4) << f.text;
    }
}

TEST(ContLogAlleTabellen, MultiplierSlotsAndBandTallies) {
    // Kinds and slots count from 1, with 1000 slots per kind: kind 4 begins at 3 * 1000 + 1 = 3001
    // and ends at 4 * 1000 = 4000.
    EXPECT_EQ(MultiSlotErster(1), 1u);
    EXPECT_EQ(MultiSlotLetzter(1), 1000u);
    EXPECT_EQ(MultiSlotErster(4), 3001u);
    EXPECT_EQ(MultiSlotLetzter(4), 4000u);
    EXPECT_EQ(MultiSlotErster(100), 99001u);
    EXPECT_EQ(MultiSlotLetzter(100), 100000u);

    auto multies = std::make_unique<TMultiesArray>();
    MultiSlot(*multies, MultiSlotErster(4)).s = "A01";
    MultiSlot(*multies, MultiSlotLetzter(100)).s = "LAST";
    // Slot numbers are one above the array index, so slot 3001 lies at index 3000.
    EXPECT_EQ((*multies)[3000].s.view(), "A01");
    EXPECT_EQ(multies->back().s.view(), "LAST");
    EXPECT_TRUE((*multies)[2999].s.empty()); // the last slot of kind 3 is untouched

    TArrLongint255 punkte{};
    punkte[TallySlot('a')] += 5;
    punkte[kTallyGepoolt] += 2;
    EXPECT_EQ(TallySlot('a'), 97u);
    // Where char is signed, '\xFF' is -1; the slot must still be 255 and not an index outside the
    // array.
    EXPECT_EQ(TallySlot('\xFF'), 255u);
    EXPECT_EQ(TallySlot('\0'), 0u);
    EXPECT_EQ(punkte[97], 5);
    EXPECT_EQ(punkte[1], 2);
}

TEST(ContLogAlleTabellen, ANewObjectHoldsNoWindowStateAndNoLists) {
    TContLogAlle c;
    EXPECT_EQ(c.poskorrwidth, 0);
    EXPECT_EQ(c.tsqcwa1, nullptr);
    EXPECT_EQ(c.tsqcwa2, nullptr);
    // A set flag lets GetWerteStd reuse an earlier entity for the same call, so a new object must
    // start without one.
    EXPECT_TRUE(c.prefixmenuecall.empty());
    EXPECT_FALSE(c.warprefmenue);
    c.tsqcwa1 = std::make_unique<TMitgliederliste>();
    c.tsqcwa1->fuegeAn("DL1ABC;123");
    EXPECT_EQ(c.tsqcwa1->size(), 1u); // freed with the object (checked by the sanitizer)
}

TEST(ContLogAlleTabellen, ErsterBuchstabe) {
    // Lower-case letters are skipped like digits, so "dl1Xy" gives X; without an upper-case letter
    // the answer is the null character.
    EXPECT_EQ(TContLogAlle::ersterBuchstabe("12AB"), 'A');
    EXPECT_EQ(TContLogAlle::ersterBuchstabe("dl1Xy"), 'X');
    EXPECT_EQ(TContLogAlle::ersterBuchstabe("123"), '\0');
    EXPECT_EQ(TContLogAlle::ersterBuchstabe(""), '\0');
}

} // namespace
