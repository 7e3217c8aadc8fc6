// The condition matcher in memory: value lists, operators and the field kinds that
// compare differently, and the similarity measure.
#include "logbook/matchqso.h"

#include <gtest/gtest.h>

namespace {

// One condition: wert is the value of the QSO, liste what it is compared with. The field number
// belongs to the case because it decides how both texts are normalised before the comparison.
struct Fall {
    int feld;
    const char* wert;
    const char* liste;
    enumMatchOperator op;
    bool erwartet;
};

} // namespace

// The operators treat a list differently. Equal is true if one value fits, unequal if none does,
// and greater looks at the first value: 3 is not greater than "5;1" but is greater than "1;5". An
// empty list restricts nothing, except for the operators that ask whether the field itself is
// empty.
TEST(MatchQso, DecidesConditions) {
    // The rows go by field kind, since the same operator compares text, numbers, dates, times or
    // wavelengths. For a number field a text without digits counts as 0, a power in KW is
    // multiplied by 1000, and a record number of 0 counts as empty. The letters for field 12 stand
    // without separators, each being a value of its own.
    const Fall faelle[] = {
        // empty lists
        {2, "DL1ABC", "", eMatchGleich, true},
        {2, "DL1ABC", "", eMatchEnthaeltNicht, true},
        {2, "", "", eMatchLeer, true},
        {2, "DL1ABC", "", eMatchLeer, false},
        {2, "DL1ABC", "", eMatchNichtLeer, true},
        // list rules
        {2, "B", "A,B", eMatchGleich, true},
        {2, "B", "A,B", eMatchUngleich, false},
        {2, "C", "A,B", eMatchUngleich, true},
        {2, "B", "A,B,", eMatchGleich, true},
        {2, "C", "A;B;", eMatchUngleich, true},
        {2, "C", "A,,B", eMatchUngleich, true},
        {2, "OE1X", "DL1A\x08OE1X", eMatchInDatei, true},
        {2, "OE1X", "DL1A\x08OE1X", eMatchNichtInDatei, false},
        {2, "OE1X", "DL1A\nDL2B\n", eMatchNichtInDatei, true},
        {68, "3", "5;1", eMatchGroesserAls, false},
        {68, "3", "1;5", eMatchGroesserAls, true},
        // text
        {2, "dl", "DL", eMatchGleich, true},
        {2, "DL1ABC", "oe,dl", eMatchBeginntMit, true},
        {2, "DL1ABC", "DL;OE", eMatchBeginntNichtMit, false},
        {2, "DL1ABC", "ABC", eMatchEndetMit, true},
        {2, "DL1ABC", "ABC,XYZ", eMatchEndetNichtMit, false},
        {2, "DL1ABC", "1A", eMatchEnthaelt, true},
        {2, "DL1ABC", "XY,QQ", eMatchEnthaeltNicht, true},
        {2, "DL1ABC", "DK", eMatchGroesserAls, true},
        {2, "DL1ABC", "DL1ABC", eMatchKleinerGleich, true},
        // numbers: decimal comma or point, distance right-aligned, power with units
        {18, "14,025", "14.025", eMatchGleich, true},
        {18, "14.0250", "14,025", eMatchGleich, true},
        {18, "14,025", "14,1", eMatchKleinerAls, true},
        {68, "  1234", "500", eMatchGroesserAls, true},
        {68, "", "", eMatchLeer, true},
        {68, "abc", "0", eMatchGleich, true},
        {32, "1 KW", "1000", eMatchGleich, true},
        {32, "100 W", "100", eMatchGleich, true},
        {32, "100 W", "50", eMatchGroesserAls, true},
        // record number
        {59, "000042", "42", eMatchGleich, true},
        {59, "0", "", eMatchLeer, true},
        {59, "7", "", eMatchLeer, false},
        // dates and times
        {1, "2021-04-13", "13.04.2021", eMatchGleich, true},
        {1, "2021-04-13", "2021-05-01", eMatchKleinerAls, true},
        {1, "2021-04-13", "2021-04-13", eMatchGroesserGleich, true},
        {1, "", "", eMatchLeer, true},
        {44, "09:30:00", "10:00", eMatchKleinerAls, true},
        {44, "09:30:00", "09:30", eMatchGleich, true},
        {44, "9:30", "09:30,10:00", eMatchGleich, true},
        {28, "09:30", "09:30", eMatchUngleich, false},
        // bands: greater means longer wavelength
        {15, "10m", "20m", eMatchKleinerAls, true},
        {15, "40m", "20m", eMatchKleinerAls, false},
        {17, "40m", "20m", eMatchGroesserAls, true},
        {15, "20 m", "20m", eMatchGleich, true},
        // QSL letters as a list
        {12, "Y", "jJY", eMatchGleich, true},
        {12, "N", "jJY", eMatchGleich, false},
        // similarity
        {2, "DL1ABC", "DL1ABD", eMatchAehnlich, true},
        {2, "XYZ", "DL1ABD", eMatchAehnlich, false},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(ToMatchQSO::ExecuteVergleich(f.wert, f.liste, f.feld, f.op), f.erwartet)
            << "field " << f.feld << " '" << f.wert << "' op " << int(f.op) << " '" << f.liste << "'";
}

TEST(MatchQso, Normalising) {
    // Repeated separators shrink to one and a trailing one goes, while the kind of separator
    // stays. The literal is split because the d would otherwise be read as part of the hex escape.
    EXPECT_EQ(ToMatchQSO::NormiereBedingungen("a,,b;;c\x08\x08" "d,", 2), "a,b;c\x08" "d");
    EXPECT_EQ(ToMatchQSO::NormiereBedingungen("jJY", 12), "j,J,Y");
    // In a frequency the comma is a decimal sign, so here it becomes a point and the semicolon
    // alone separates values.
    EXPECT_EQ(ToMatchQSO::NormiereBedingungen("14,025;7,01", 18), "14.025;7.01");
    // The byte D8, a crossed O in Latin-1, becomes the digit 0, and a line end of two characters
    // becomes a single comma.
    EXPECT_EQ(ToMatchQSO::NormiereBedingungen("D\xD8" "1\r\nX", 2), "D01,X");
    // A trailing zero is replaced by a blank, so the text keeps its seven characters. Written with
    // a comma, the next value keeps its zero, and for the call field nothing is touched.
    EXPECT_EQ(ToMatchQSO::NormiereFeldwert("14.0250", 18), "14.025 ");
    EXPECT_EQ(ToMatchQSO::NormiereFeldwert("14,0250", 18), "14.0250");
    EXPECT_EQ(ToMatchQSO::NormiereFeldwert("14.0250", 2), "14.0250");
}

TEST(MatchQso, Similarity) {
    struct S {
        const char* ref;
        std::string text;
        bool aehnlich;
        int score;
    };
    // One gram fewer than the text holds is examined for each size: "AB" has a single gram of 2,
    // which leaves none, and "ABC" has two, which leaves one.
    const S faelle[] = {
        {"AB", "AB", false, 0},           // no gram is examined
        {"ABC", "ABC", true, 100},        // one gram of size 2
        {"HALLO", "hallo", true, 100},    // equal texts score 100
        {"ABCDEFGH", "XYZ", false, 0},
        {"MUELLER", "MUELLER HANS", true, 100},
        {"ABC", std::string(252, 'A') , false, 0},
    };
    // The score is compared in the negative cases as well, so a rejected text has to deliver 0
    // here.
    for (const S& f : faelle) {
        std::uint8_t score = 0;
        std::string text;
        const bool r = ToMatchQSO::FuzzySimilar(f.ref, f.text, score, text);
        EXPECT_EQ(r, f.aehnlich) << f.ref << " / " << f.text;
        EXPECT_EQ(score, f.score) << f.ref;
    }
    // "ABCDEF" against " ABXXXX": grams of 3 ABC, BCD, CDE (none found), grams of 2 AB,
    // BC, CD, DE (AB found): (3*0 + 2*1) * 100 / (3 + 4) = 28.6, similar.
    std::uint8_t score = 0;
    std::string text;
    EXPECT_TRUE(ToMatchQSO::FuzzySimilar("ABCDEF", "ABXXXX", score, text));
    // 28.6 is rounded, not cut, and the text form is right-aligned to three places.
    EXPECT_EQ(score, 29);
    EXPECT_EQ(text, " 29");
    // Ten characters: grams of 3 and 5, 7 + 5 examined; ABC alone gives 3 * 100 / 12 = 25.
    EXPECT_FALSE(ToMatchQSO::FuzzySimilar("ABCDEFGHIJ", "AXXXXXXXXX"));
    // A score of 25 is enough to count as similar. The text before shares just the letter A, so no
    // gram is found and it fails.
    EXPECT_TRUE(ToMatchQSO::FuzzySimilar("ABCDEFGHIJ", "ABCXXXXXXX"));
}
