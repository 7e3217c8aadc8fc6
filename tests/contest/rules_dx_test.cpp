// The international DX contests: the rules record of each kind and category, and worked
// example QSOs with their points, written from the contest rules.
#include "base/dates.h"
#include "rules_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using contesttest::baender;
using contesttest::baue;
using contesttest::kategorien;
using contesttest::modi;
using contesttest::QSOWerte;

namespace {

using Modi = std::vector<std::string>;

// A header of the own station: call, continent (ODXLoc), DXCC prefix (ANT), zone or canton (DOK).
TContestKopf kopf(std::uint8_t teilnahmeart, const char* kontinent = "EU", const char* land = "DL",
                  const char* dok = "") {
    // Fills six fields. A test that depends on another one, such as DatumVon or ODX, sets it on
    // the returned header before it builds the record.
    TContestKopf k{};
    k.Nummer = 5;
    k.Call = "DL1ABC";
    k.Teilnahmeart = teilnahmeart;
    k.ODXLoc = kontinent;
    k.ANT = land;
    // DOK carries whatever fixed text the own station sends after the report: "ZH" for the canton,
    // "28" or "14" for a zone, "DE" in the EUDX test. The record tests expect it back unchanged in
    // sZweitRSTs.
    k.DOK = dok;
    return k;
}

// Hint texts expected in CabrilloHinweis. They are compared as whole strings, so wording, order of
// the parts and the CR LF between them all count. Strings at namespace scope are initialised in
// order of definition within one translation unit: kO has to stay above kT and kOP, and kP and kB
// above kPB, or the concatenation would read a string before it is constructed.
const std::string kO = "Enter the operators";
const std::string kP = "Set CATEGORY-POWER (HIGH,LOW,QRP)";
const std::string kB = "Set CATEGORY-BAND (160M, 80M, 40M, 20M, 15M, 10M)";
const std::string kT = kO + "\r\nSet CATEGORY-TRANSMITTER(ONE,TWO,UNLIMITED)";
const std::string kPB = kP + "\r\n" + kB;
// Written out instead of joined from kO and kP because the power choice here has no QRP.
const std::string kOP = kO + "\r\nSet CATEGORY-POWER (HIGH,LOW)";

// Frame shared by the tests of these contests. The clock stands in 2022 while the header dates and
// contest dates used below lie in 2021, so a test can tell whether a year came from the clock or
// from the contest data.
class DX : public contesttest::WeltRegelnTest {
protected:
    // The clock starts at 10 January 2022, 09:30. Two tests depend on the date: the title without
    // a start date expects 2022, and the prefix lookup expects 10.1.2022. Changing it means
    // changing both.
    DX() : WeltRegelnTest({2022, 1, 10, 9, 30, 0, 0}, -60) {}
};

// One category row: modes and the Cabrillo values.
struct Zeile {
    // The value put into the header's Teilnahmeart. The tables also use 0 and the number after the
    // last category, to pin down what a record holds when no category row applies.
    std::uint8_t art;
    Modi modi;
    // The text columns point to string literals, which live as long as the program, so rows can be
    // copied between vectors freely. An unset value is written as "" because a null pointer may
    // not be compared with a std::string.
    const char* op;
    // The Cabrillo mode is a column of its own since it does not follow from the mode list by
    // name: a list of several modes goes with "MIXED", and "Digital" in the WAEDC table goes with
    // "RTTY".
    const char* mode;
    const char* assi;
    const char* power;
    const char* band;
    const char* sender;
    std::string hinweis;
};

// Builds one record per row and compares the mode list and seven Cabrillo values with it. The
// checks are EXPECTs, so one wrong row does not hide the others, and the text in was tells which
// kind and category failed. The Teilnahmeart of basis has no effect, as the row's own value
// replaces it.
void pruefeZeilen(char typ, const std::vector<Zeile>& zeilen, const TContestKopf& basis = kopf(0)) {
    for (const Zeile& z : zeilen) {
        // A fresh copy per row, because building a record can write into the header it gets: the
        // test of the category bytes reads NutzeZus back from it. With one shared header a row
        // could influence the next.
        TContestKopf k = basis;
        k.Teilnahmeart = z.art;
        const TContestRec r = baue(typ, k);
        // The kind is printed as a number since several kinds are control codes, which would be
        // unreadable as characters in the message.
        const std::string was = "kind " + std::to_string(int(typ)) + " Teilnahmeart " + std::to_string(z.art);
        EXPECT_EQ(modi(r), z.modi) << was;
        EXPECT_EQ(r.CabrilloOperator, z.op) << was;
        EXPECT_EQ(r.CabrilloMode, z.mode) << was;
        EXPECT_EQ(r.CabrilloAssi, z.assi) << was;
        EXPECT_EQ(r.CabrilloPower, z.power) << was;
        EXPECT_EQ(r.CabrilloBand, z.band) << was;
        EXPECT_EQ(r.CabrilloTransmitter, z.sender) << was;
        EXPECT_EQ(r.CabrilloHinweis, z.hinweis) << was;
    }
}

// ---- every kind of the group -------------------------------------------------------------

TEST_F(DX, EveryCategoryByteGivesADefinedRecord) {
    // letzteZeile is the number of the kind's last category, the same count the record tests below
    // list row by row. A new category has to be added in both places.
    struct Art {
        char typ;
        int letzteZeile;
    };
    for (const Art a : {Art{'z', 7}, Art{kTypC7, 8}, Art{kTypC2, 14}, Art{kTypC5, 10}, Art{kTypC3, 9},
                        Art{kTypC4, 10}}) {
        // The reference for categories out of range is built from the first number after the last
        // row, for example 8 for 'z' or 15 for WWDX. Every higher byte has to give the same
        // record.
        TContestKopf k = kopf(static_cast<std::uint8_t>(a.letzteZeile + 1), "EU", "DL", "28");
        const TContestRec jenseits = baue(a.typ, k);
        // The counter is an int on purpose: a std::uint8_t would wrap from 255 to 0 and the loop
        // would not end.
        for (int art = 0; art <= 255; ++art) {
            // The header is made anew in each pass, otherwise a NutzeZus set by the previous build
            // would still be there and the check below would prove nothing about this category.
            k = kopf(static_cast<std::uint8_t>(art), "EU", "DL", "28");
            const TContestRec r = baue(a.typ, k);
            const std::string was = "kind " + std::to_string(int(a.typ)) + " Teilnahmeart " + std::to_string(art);
            contesttest::erwarteRahmenfelder(r, was);
            // Read from k, not from the record: the build switches this field on in the caller's
            // header, and does so for categories beyond the last row as well.
            EXPECT_NE(k.NutzeZus, 0) << was;
            EXPECT_FALSE(r.SWLMode || r.LfdNr000 || r.ZeitBandAuto || r.SchalterAuswertungSichtbar) << was;
            if (art > a.letzteZeile) {
                // Compares whole records, so a field that a category branch sets for a number out
                // of range shows up even if no other check names it.
                EXPECT_TRUE(r == jenseits) << was;
            }
        }
    }
}

TEST_F(DX, TitlesDatesBandsAndOutputs) {
    struct Art {
        char typ;
        const char* druck; // followed by the year
        const char* img;
        const char* prog;
        const char* cabrillo;
        // Start date, end date, start time and end time joined by single blanks. WAEDC expects no
        // dates, so its two empty fields leave two blanks at the front: "  00:00:00 23:59:59".
        const char* termine;
        // Band codes in slot order. By the WPX examples below, a, b, c, e, g and i are 160, 80,
        // 40, 20, 15 and 10 m; the WAEDC list starts at b and so leaves out 160 m.
        const char* baender;
        std::uint8_t callbegrenzung;
        std::uint8_t multiPro;
    };
    // One set for the six kinds; 3 is the number left out between 1 and 10.
    const TMenge256 drucken = Menge({1, 2, 4, 5, 6, 7, 8, 9, 10});
    const Art arten[] = {
        {'z', "Helvetia-Contest ", "Velmar Helvetia", "Velmar Helvetia Version 2021-1.0", "HELVETIA",
         "24.04.2021 25.04.2021 13:00:00 12:59:00", "abcegi", 8, 0},
        {kTypC7, "IARU-Contest ", "VELMAR IARU", "Velmar IARU Version 2021-1.0", "IARU HF World Championship",
         "10.07.2021 11.07.2021 12:00:00 11:59:00", "abcegi", 1, 0},
        {kTypC2, "WWDX-Contest ", "VELMAR WWDX", "Velmar WWDX Version 2021-1.0", "CQ-WWDX",
         "23.10.2021 24.10.2021 00:00:00 23:59:59", "abcegi", 2, 0},
        {kTypC5, "WPX-Contest ", "VELMAR WPX", "Velmar WPX Version 2021-3.0", "CQ-WPX",
         "27.03.2021 28.03.2021 00:00:00 23:59:59", "abcegi", 2, 1},
        {kTypC3, "WAEDC-Contest ", "VELMAR WAEDC", "Velmar WAEDC Version 2021-1.0", "WAEDC",
         "  00:00:00 23:59:59", "bcegi", 2, 0},
        {kTypC4, "EUDX-Contest ", "VELMAR EUDX", "Velmar EUDX Version 2021-1.0", "EUDX",
         "06.02.2021 07.02.2021 18:00:00 18:00:00", "abcegi", 1, 0},
    };
    for (const Art& a : arten) {
        const std::string was = "kind " + std::to_string(int(a.typ));
        // A category beyond the rows shows the values every category starts from.
        TContestKopf k = kopf(20);
        // Just the year of this date reaches the expected values. WWDX, for example, still expects
        // 23.10.2021 as its start although the header says 24 April.
        k.DatumVon = ToDates::DMYtoDate(24, 4, 2021);
        TContestRec r = baue(a.typ, k);
        EXPECT_EQ(r.Druckcaption, std::string(a.druck) + "2021") << was;
        EXPECT_EQ(r.imgtitelcaption, a.img) << was;
        EXPECT_EQ(r.Progname, a.prog) << was;
        EXPECT_EQ(r.CabrilloName, a.cabrillo) << was;
        EXPECT_EQ(r.DatumVon + " " + r.Datumbis + " " + r.zeitvon + " " + r.zeitbis, a.termine) << was;
        EXPECT_EQ(baender(r), a.baender) << was;
        EXPECT_EQ(r.Callbegrenzung, a.callbegrenzung) << was;
        EXPECT_EQ(r.MultiPro, a.multiPro) << was;
        EXPECT_EQ(r.Drucken, drucken) << was;
        // Modes come from the category, so category 20, above the largest row count of 14, leaves
        // the list empty. Bands and outputs checked above are there regardless.
        EXPECT_TRUE(modi(r).empty()) << was;
        // Without a start date the year is today's.
        k.DatumVon = 0;
        // Builds again from the same header with the date cleared. A DatumVon of 0 means no start
        // date, so the year is taken from the clock of the fixture and "Helvetia-Contest 2021"
        // becomes "Helvetia-Contest 2022".
        r = baue(a.typ, k);
        EXPECT_EQ(r.Druckcaption, std::string(a.druck) + "2022") << was;
    }
}

// ---- 'z': Helvetia-Contest ---------------------------------------------------------------

TEST_F(DX, HelvetiaRecord) {
    TContestKopf schweiz = kopf(1, "EU", "HB9", "ZH");
    const TContestRec r = baue('z', schweiz);
    // The second text of each pair stays empty in this kind, while the other five kinds fill it.
    EXPECT_EQ(kategorien(r), (contesttest::TKategorieZeilen{
                                 {"Single operator, CW, high power  (SOAB-CW-HP)", ""},
                                 {"Single operator, SSB, high power  (SOAB-SSB-HP)", ""},
                                 {"Single operator, mixed, QRP  (SOAB-CW + SSB + Digital-QRP)", ""},
                                 {"Single operator, mixed, high power  (SOAB-CW + SSB + Digital-HP)", ""},
                                 {"Multi operator, CW, high power  (MOAB-CW-HP)", ""},
                                 {"Multi operator, SSB, high power  (MOAB-SSB-HP)", ""},
                                 {"Multi operator, mixed, high power  (MOAB-CW + SSB + Digital-HP)", ""},
                             }));
    EXPECT_EQ(r.ZweitRSTr, 4);
    EXPECT_EQ(r.ZweitRSTs, 4);
    EXPECT_EQ(r.RST2caption, "Kanton");
    EXPECT_EQ(r.sZweitRSTs.str(), "ZH");
    // A received serial number has a field of its own next to the canton. Kind 7 is the serial
    // number, as in the WPX and WAEDC records; the sent side is 0 because this header sends its
    // canton in the second field.
    EXPECT_EQ(r.DrittRSTr, 7);
    EXPECT_EQ(r.DrittRSTs, 0);
    EXPECT_EQ(r.RST3caption, "lfd.Nr");
    EXPECT_TRUE(r.sDrittRSTs.empty());
    // 4 is also the kind expected in ZweitRSTr, so the received canton belongs to the multipliers.
    // The same pairing holds for 19 in IARU and EUDX and 16 in WWDX; whoever changes the kind of
    // such a field has to look at the set too.
    EXPECT_EQ(r.MultiSet, Menge({2, 3, 4}));
    EXPECT_EQ(r.cMultiName, "Kanton");
    EXPECT_EQ(r.cmulti2name, "DXCC");
    EXPECT_EQ(r.cmulti3name, "");

    // ODX above 0: a participant abroad sends serial numbers without a default text.
    for (const std::int32_t odx : {-1, 0, 1, 2}) {
        // The DOK stays "ZH" in all four passes, so the empty text expected for 1 and 2 comes from
        // ODX and not from an unset field. The values enclose the limit: -1 and 0 send the canton
        // as kind 4, 1 and 2 send kind 7. What is received does not change.
        TContestKopf k = kopf(1, "EU", "DL", "ZH");
        k.ODX = odx;
        const TContestRec a = baue('z', k);
        EXPECT_EQ(a.ZweitRSTr, 4) << odx;
        EXPECT_EQ(a.ZweitRSTs, odx > 0 ? 7 : 4) << odx;
        EXPECT_EQ(a.sZweitRSTs.str(), odx > 0 ? "" : "ZH") << odx;
    }
}

TEST_F(DX, HelvetiaCategories) {
    // The order matters, since the lists are compared slot by slot. So does the case: this kind
    // expects "DIGITAL", WAEDC "Digital".
    const Modi alle = {"CW", "SSB", "DIGITAL"};
    // Category 0 sets nothing here, the same as 8 behind the last row. In the other five kinds 0
    // gives the values of category 1. The band also stays empty in this kind, where the others
    // start from "ALL".
    pruefeZeilen('z', {
                          {0, {}, "", "", "", "", "", "", ""},
                          {1, {"CW"}, "SINGLE-OP", "CW", "NON-ASSISTED", "HIGH", "", "", ""},
                          {2, {"SSB"}, "SINGLE-OP", "SSB", "NON-ASSISTED", "HIGH", "", "", ""},
                          {3, alle, "SINGLE-OP", "MIXED", "NON-ASSISTED", "QRP", "", "", ""},
                          {4, alle, "SINGLE-OP", "MIXED", "NON-ASSISTED", "HIGH", "", "", ""},
                          {5, {"CW"}, "MULTI-OP", "CW", "NON-ASSISTED", "HIGH", "", "", kT},
                          {6, {"SSB"}, "MULTI-OP", "SSB", "NON-ASSISTED", "HIGH", "", "", kT},
                          {7, alle, "MULTI-OP", "MIXED", "NON-ASSISTED", "HIGH", "", "", kT},
                          {8, {}, "", "", "", "", "", "", ""},
                      });
}

TEST_F(DX, HelvetiaPoints) {
    struct Beispiel {
        const char* was;
        QSOWerte qso;
        std::int32_t punkte;
    };
    // The order of the rules can be read from the examples: a DXCC of HB9 scores 10 before the
    // continent is looked at, then Europe 1, then the rest 3. Blanks around the prefix do not
    // matter, but the continent is compared exactly, so "eu" falls through to 3. HB0 shows that
    // the entity has to be HB9 as a whole; a common beginning is not enough.
    const Beispiel beispiele[] = {
        {"a Swiss station", {.call = "HB9ABC", .dxcc = "HB9", .cont = "EU"}, 10},
        {"a Swiss station, DXCC with a blank", {.call = "HB9ABC", .dxcc = "HB9 ", .cont = "EU"}, 10},
        {"a Swiss station whatever its continent", {.call = "HB9ABC", .dxcc = "HB9", .cont = "AS"}, 10},
        {"Liechtenstein is Europe", {.call = "HB0ABC", .dxcc = "HB0", .cont = "EU"}, 1},
        {"Germany", {.call = "DL1XYZ", .dxcc = "DL", .cont = "EU"}, 1},
        {"a Swiss station, DXCC after a blank", {.call = "HB9ABC", .dxcc = " HB9", .cont = "EU"}, 10},
        {"Europe in lower case is not Europe", {.call = "OE3ABC", .dxcc = "OE", .cont = "eu"}, 3},
        {"Japan", {.call = "JA1ABC", .dxcc = "JA", .cont = "AS"}, 3},
        {"a call without entity", {.call = "XX9ZZZ"}, 3},
    };
    for (const Beispiel& b : beispiele) EXPECT_EQ(punkte('z', kopf(1, "EU", "HB9", "ZH"), b.qso), b.punkte) << b.was;
    // A Swiss station would score 10, as above, but with the last argument true the result is 0,
    // so that flag goes before the rules of the kind. The three null pointers are the prefix
    // tables, which this kind does not need.
    EXPECT_EQ(punkte('z', kopf(1), {.call = "HB9ABC", .dxcc = "HB9"}, nullptr, nullptr, nullptr, true), 0);
}

// ---- control code 7: IARU-Contest ----------------------------------------------------------

TEST_F(DX, IARURecord) {
    const TContestRec r = baue(kTypC7, kopf(1, "EU", "DL", "28"));
    EXPECT_EQ(kategorien(r), (contesttest::TKategorieZeilen{
                                 {"Single operator, Phone", "SingleOP_Phone"},
                                 {"Single operator, CW", "SingleOP_CW"},
                                 {"Single operator, Mixed", "SingleOP_Mixed"},
                                 {"Single OP unlimeted, Phone", "SingleOP_unlimeted_Phone"},
                                 {"Single OP unlimeted, CW", "SingleOP_unlimeted_CW"},
                                 {"Single OP unlimeted, Mixed", "SingleOP_unlimeted_Mixed"},
                                 {"Multi Operator", "Multi Operator"},
                                 {"IARU Member Society HQ Station", "IARU Member Society HQ Station"},
                             }));
    // The received kind and the sent kind differ: 99 goes with a fixed text from the header, here
    // the own zone "28". WWDX and EUDX use the same pair of a specific received kind and 99.
    EXPECT_EQ(r.ZweitRSTr, 19);
    EXPECT_EQ(r.ZweitRSTs, 99);
    EXPECT_EQ(r.RST2caption, "ITU/HQ");
    EXPECT_EQ(r.sZweitRSTs.str(), "28");
    EXPECT_EQ(r.DrittRSTr + r.DrittRSTs, 0);
    EXPECT_EQ(r.MultiSet, Menge({19}));
    EXPECT_EQ(r.cMultiName, "ITU/HQ");
    // The joined text is empty only if both names are, so one check covers the second and third
    // multiplier.
    EXPECT_EQ(r.cmulti2name + r.cmulti3name, "");
}

TEST_F(DX, IARUCategories) {
    const char* na = "NON-ASSISTED";
    // "ALL" is expected even for category 9, past the last row, while the other columns are empty
    // there. The band is thus a starting value and the rest comes from the category. Category 7
    // asks for the operators in place of the power, and 8 gives no hint.
    pruefeZeilen(kTypC7, {
                             {0, {"SSB"}, "SINGLE-OP", "SSB", na, "", "ALL", "", kP},
                             {1, {"SSB"}, "SINGLE-OP", "SSB", na, "", "ALL", "", kP},
                             {2, {"CW"}, "SINGLE-OP", "CW", na, "", "ALL", "", kP},
                             {3, {"CW", "SSB"}, "SINGLE-OP", "MIXED", na, "", "ALL", "", kP},
                             {4, {"SSB"}, "SINGLE-OP", "SSB", na, "", "ALL", "", kP},
                             {5, {"CW"}, "SINGLE-OP", "CW", na, "", "ALL", "", kP},
                             {6, {"CW", "SSB"}, "SINGLE-OP", "MIXED", na, "", "ALL", "", kP},
                             {7, {"CW", "SSB"}, "MULTI-OP", "MIXED", na, "", "ALL", "", kO},
                             {8, {"CW", "SSB"}, "SINGLE-OP", "MIXED", na, "", "ALL", "", ""},
                             {9, {}, "", "", "", "", "ALL", "", ""},
                         });
}

// The second part of the received exchange is the zone (up to two characters of a
// number) or a society's abbreviation.
TEST_F(DX, IARUPoints) {
    struct Beispiel {
        const char* was;
        TContestKopf kopf;
        QSOWerte qso;
        std::int32_t punkte;
    };
    // The own zone is the text in DOK, the own continent the one in ODXLoc. The last examples
    // leave one of them empty in turn.
    const TContestKopf dl = kopf(1, "EU", "DL", "28");
    // The first three characters are the report; what follows, up to a "/", is the second part,
    // with blanks ignored. "59928/X" gives 28, "599 8" gives 8, and "599/28" gives nothing and
    // scores 0. A part that is not a number of one or two digits counts as a society and scores 1.
    // For a zone the own one scores 1, another on the own continent 3, anything else 5: own zone
    // 28 with "59927" from Europe gives 3.
    const Beispiel beispiele[] = {
        {"the own zone", dl, {.call = "OE3ABC", .cont = "EU", .rstr = "59928"}, 1},
        {"another zone in Europe", dl, {.call = "G4ABC", .cont = "EU", .rstr = "59927"}, 3},
        {"another continent", dl, {.call = "W1AW", .cont = "NA", .rstr = "59908"}, 5},
        {"a one-digit zone", dl, {.call = "W1AW", .cont = "NA", .rstr = "5998"}, 5},
        {"a society headquarters", dl, {.call = "DA0HQ", .cont = "EU", .rstr = "599DARC"}, 1},
        {"an abbreviation of two letters", dl, {.call = "W1AW", .cont = "NA", .rstr = "599AC"}, 1},
        {"a three-digit number is no zone", dl, {.call = "JA1ABC", .cont = "AS", .rstr = "599123"}, 1},
        {"a zone with a blank", dl, {.call = "W1AW", .cont = "NA", .rstr = "599 8"}, 5},
        {"a two-digit zone with a blank", dl, {.call = "W1AW", .cont = "NA", .rstr = "599 12"}, 5},
        {"a zone followed by a third field", dl, {.call = "OE3ABC", .cont = "EU", .rstr = "59928/X"}, 1},
        {"only the report", dl, {.call = "OE3ABC", .cont = "EU", .rstr = "599"}, 0},
        {"no exchange at all", dl, {.call = "OE3ABC", .cont = "EU", .rstr = ""}, 0},
        {"an empty second part before a third", dl, {.call = "OE3ABC", .cont = "EU", .rstr = "599/28"}, 0},
        {"no own zone filled in", kopf(1, "EU", "DL", ""), {.call = "OE3ABC", .cont = "EU", .rstr = "59928"}, 3},
        {"no own continent filled in", kopf(1, "", "", "28"), {.call = "OE3ABC", .cont = "EU", .rstr = "59927"}, 5},
        {"... not even for a QSO without continent", kopf(1, "", "", "28"), {.call = "XX9ZZZ", .rstr = "59927"}, 5},
    };
    // An empty own field matches nothing. Without an own zone, "59928" from Europe is a foreign
    // zone and scores 3; without an own continent the result is 5, even if the QSO has no
    // continent either and the two texts would be equal.
    for (const Beispiel& b : beispiele) EXPECT_EQ(punkte(kTypC7, b.kopf, b.qso), b.punkte) << b.was;
}

// ---- control code 2: WWDX-Contest ----------------------------------------------------------

TEST_F(DX, WWDXRecord) {
    const TContestRec r = baue(kTypC2, kopf(1, "EU", "DL", "14"));
    const contesttest::TKategorieZeilen k = kategorien(r);
    // An ASSERT, because the loop below reads up to k[13]; with fewer rows it would run past the
    // end of the vector.
    ASSERT_EQ(k.size(), 14u);
    const char* art[] = {"SingleOP, All band, ", "SingleOP, Single band, ", "SingleOP Assisted, All band, ",
                         "SingleOP Assisted, Single band, ", "MultiOP Single TX, ", "MultiOP Two TX, ",
                         "MultiOP Multi TX, "};
    const char* datei[] = {"SingleOP_All_band_", "SingleOP_Single_band_", "SingleOP_Assisted_All_band_",
                           "SingleOP_Assisted_Single_band_", "MultiOP_Single_TX_", "MultiOP_Two_TX_",
                           "MultiOP_Multi_TX_"};
    // The rows stand in two blocks of seven, SSB first. k[0] is category 1, "SingleOP, All band,
    // SSB", and k[7] is category 8, the same with CW. Reordering the rows would change the meaning
    // of a Teilnahmeart already stored in a header.
    for (std::size_t i = 0; i < 7; ++i) {
        EXPECT_EQ(k[i], std::make_pair(std::string(art[i]) + "SSB", std::string(datei[i]) + "SSB"));
        EXPECT_EQ(k[i + 7], std::make_pair(std::string(art[i]) + "CW", std::string(datei[i]) + "CW"));
    }
    EXPECT_EQ(r.ZweitRSTr, 16);
    EXPECT_EQ(r.ZweitRSTs, 99);
    EXPECT_EQ(r.RST2caption, "CQ-Zone");
    EXPECT_EQ(r.sZweitRSTs.str(), "14");
    EXPECT_EQ(r.MultiSet, Menge({2, 3, 14, 16}));
    EXPECT_EQ(r.cMultiName, "CQ-Zone");
    EXPECT_EQ(r.cmulti2name, "DXCC");
}

TEST_F(DX, WWDXCategories) {
    const char* na = "NON-ASSISTED";
    const char* as = "ASSISTED";
    // Category 0 is treated like category 1: single operator, SSB, all bands.
    std::vector<Zeile> zeilen = {{0, {"SSB"}, "SINGLE-OP", "SSB", na, "", "ALL", "", kP}};
    for (int cw = 0; cw <= 1; ++cw) {
        const Modi m = {cw ? "CW" : "SSB"};
        const char* mode = cw ? "CW" : "SSB";
        // Offset of the block: b + 1 is category 1 for SSB and category 8 for CW, b + 7 is 7 and
        // 14.
        const std::uint8_t b = cw ? 7 : 0;
        // The casts are required: b + 1 is an int, and braces do not allow narrowing a value that
        // is not a constant to std::uint8_t. Within a block the assisted categories are the third
        // and fourth, and the transmitter is named for the sixth and seventh; the fifth, with a
        // single transmitter, leaves it empty and asks for the power.
        const std::vector<Zeile> teil = {
            {std::uint8_t(b + 1), m, "SINGLE-OP", mode, na, "", "ALL", "", kP},
            {std::uint8_t(b + 2), m, "SINGLE-OP", mode, na, "", "???", "", kPB},
            {std::uint8_t(b + 3), m, "SINGLE-OP", mode, as, "", "ALL", "", kP},
            {std::uint8_t(b + 4), m, "SINGLE-OP", mode, as, "", "???", "", kPB},
            {std::uint8_t(b + 5), m, "MULTI-OP", mode, na, "", "ALL", "", kOP},
            {std::uint8_t(b + 6), m, "MULTI-OP", mode, na, "", "ALL", "TWO", kO},
            {std::uint8_t(b + 7), m, "MULTI-OP", mode, na, "", "ALL", "UNLIMITED", kO},
        };
        // Copies the rows, so it does not matter that teil and m end with this pass.
        zeilen.insert(zeilen.end(), teil.begin(), teil.end());
    }
    // Behind the last row the assisted value is empty too, unlike in WPX, WAEDC and EUDX, where
    // "NON-ASSISTED" remains.
    zeilen.push_back({15, {}, "", "", "", "", "ALL", "", ""});
    pruefeZeilen(kTypC2, zeilen);
}

TEST_F(DX, WWDXPoints) {
    struct Beispiel {
        const char* was;
        TContestKopf kopf;
        QSOWerte qso;
        std::int32_t punkte;
    };
    const TContestKopf dl = kopf(1, "EU", "DL", "14");
    const TContestKopf leer = kopf(1, "", "", "");
    // The own country is checked first and scores 0, even if the QSO names another continent; then
    // the own continent gives 1 and the rest 3. Prefixes are compared as they stand: "DL " with a
    // blank is not the own country and scores 1 as Europe, whereas Helvetia ignores such blanks.
    // With an empty own prefix, a QSO without entity must not pass as the own country, hence 3 and
    // not 0.
    const Beispiel beispiele[] = {
        {"the own country", dl, {.call = "DK0XX", .dxcc = "DL", .cont = "EU"}, 0},
        {"the own country on another continent", dl, {.call = "DL1XYZ", .dxcc = "DL", .cont = "AF"}, 0},
        {"the own continent", dl, {.call = "OE3ABC", .dxcc = "OE", .cont = "EU"}, 1},
        {"another continent", dl, {.call = "JA1ABC", .dxcc = "JA", .cont = "AS"}, 3},
        {"the own prefix is compared exactly", dl, {.call = "DL1XYZ", .dxcc = "DL ", .cont = "EU"}, 1},
        {"a QSO without entity", dl, {.call = "XX9ZZZ"}, 3},
        {"own data not filled in, Germany", leer, {.call = "DK0XX", .dxcc = "DL", .cont = "EU"}, 3},
        {"own data not filled in, a QSO without entity", leer, {.call = "XX9ZZZ"}, 3},
    };
    for (const Beispiel& b : beispiele) EXPECT_EQ(punkte(kTypC2, b.kopf, b.qso), b.punkte) << b.was;
}

// ---- control code 5: WPX-Contest -----------------------------------------------------------

TEST_F(DX, WPXRecord) {
    const TContestRec r = baue(kTypC5, kopf(1, "EU", "DL", "001"));
    const contesttest::TKategorieZeilen k = kategorien(r);
    // Stops here if the count is wrong, since the loop below reads up to k[9].
    ASSERT_EQ(k.size(), 10u);
    const char* art[] = {"SingleOP, All band, ", "SingleOP, Single band, ", "MultiOP Single TX, ",
                         "MultiOP Two TX, ", "MultiOP Multi TX, "};
    const char* datei[] = {"SingleOP_All_band_", "SingleOP_Single_band_", "MultiOP_Single_TX_", "MultiOP_Two_TX_",
                           "MultiOP_Multi_TX_"};
    // Two blocks of five, SSB before CW: k[0] is category 1 and k[5] category 6, the same entry in
    // CW.
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(k[i], std::make_pair(std::string(art[i]) + "SSB", std::string(datei[i]) + "SSB"));
        EXPECT_EQ(k[i + 5], std::make_pair(std::string(art[i]) + "CW", std::string(datei[i]) + "CW"));
    }
    EXPECT_EQ(r.RST2caption, "Nr");
    EXPECT_EQ(r.sZweitRSTs.str(), "001");
    EXPECT_EQ(r.MultiSet, Menge({1}));
    EXPECT_EQ(r.cMultiName, "Prefix");
    EXPECT_EQ(r.cmulti2name + r.cmulti3name, "");

    // Serial numbers over the log, per band for the multi-transmitter CW categories.
    for (int a = 0; a <= 12; ++a) {
        const TContestRec x = baue(kTypC5, kopf(static_cast<std::uint8_t>(a)));
        // Kind 7 counts over the log, 13 per band. Categories 9 and 10 are MultiOP Two TX and
        // Multi TX in CW; their SSB counterparts 4 and 5 keep 7. Received and sent kind change
        // together.
        const std::int32_t feld = a == 9 || a == 10 ? 13 : 7;
        EXPECT_EQ(x.ZweitRSTr, feld) << a;
        EXPECT_EQ(x.ZweitRSTs, feld) << a;
        // The contest name takes its ending from the mode of the category: 0 to 5 are SSB, 6 to 10
        // CW. Numbers 11 and 12 have no mode and keep the bare "CQ-WPX", which is also what the
        // titles test sees with category 20.
        EXPECT_EQ(x.CabrilloName, a <= 5 ? "CQ-WPX SSB" : a <= 10 ? "CQ-WPX CW" : "CQ-WPX") << a;
    }
}

TEST_F(DX, WPXCategories) {
    const char* na = "NON-ASSISTED";
    std::vector<Zeile> zeilen = {{0, {"SSB"}, "SINGLE-OP", "SSB", na, "", "ALL", "", kP}};
    for (int cw = 0; cw <= 1; ++cw) {
        const Modi m = {cw ? "CW" : "SSB"};
        const char* mode = cw ? "CW" : "SSB";
        // Five categories per mode here, since WPX has no assisted rows: b + 1 is 1 for SSB and 6
        // for CW.
        const std::uint8_t b = cw ? 5 : 0;
        const std::vector<Zeile> teil = {
            {std::uint8_t(b + 1), m, "SINGLE-OP", mode, na, "", "ALL", "", kP},
            {std::uint8_t(b + 2), m, "SINGLE-OP", mode, na, "", "???", "", kPB},
            {std::uint8_t(b + 3), m, "MULTI-OP", mode, na, "", "ALL", "", kOP},
            {std::uint8_t(b + 4), m, "MULTI-OP", mode, na, "", "ALL", "TWO", kO},
            {std::uint8_t(b + 5), m, "MULTI-OP", mode, na, "", "ALL", "UNLIMITED", kO},
        };
        zeilen.insert(zeilen.end(), teil.begin(), teil.end());
    }
    // "NON-ASSISTED" and "ALL" remain past the last row, so both are set for the kind as a whole
    // and not by a category.
    zeilen.push_back({11, {}, "", "", na, "", "ALL", "", ""});
    pruefeZeilen(kTypC5, zeilen);
}

// QSOs on another continent score by band alone; on the own continent the worked call
// is looked up: the own country 1, another 1 or 2 by band, and 2 or 4 between the
// United States and Canada. The entity stored with the QSO plays no part.
TEST_F(DX, WPXPoints) {
    struct Beispiel {
        const char* was;
        TContestKopf kopf;
        QSOWerte qso;
        std::int32_t punkte;
    };
    const TContestKopf dl = kopf(1, "EU", "DL"), k = kopf(1, "NA", "K"), ve = kopf(1, "NA", "VE");
    // The low bands a, b and c score double against e, g and i: 6 and 3 for another continent, 2
    // and 1 for another country on the own continent, 4 and 2 between the United States and
    // Canada. The own country is 1 on either group. OE3ABC with a stored "DL" on 40 m gives 2,
    // where the stored entity would give 1. Alaska is an entity of its own, neither the own
    // country nor Canada, so it scores 2 on 40 m.
    const Beispiel beispiele[] = {
        {"Europe works Asia on 20 m", dl, {.call = "JA1ABC", .cont = "AS", .band = 'e'}, 3},
        {"Europe works Asia on 40 m", dl, {.call = "JA1ABC", .cont = "AS", .band = 'c'}, 6},
        {"Europe works Africa on 10 m", dl, {.call = "ZS6ABC", .cont = "AF", .band = 'i'}, 3},
        {"Europe works Oceania on 160 m", dl, {.call = "VK2ABC", .cont = "OC", .band = 'a'}, 6},
        {"the own country on 80 m", dl, {.call = "DL1XYZ", .cont = "EU", .band = 'b'}, 1},
        {"the own country on 15 m", dl, {.call = "DO7XX", .cont = "EU", .band = 'g'}, 1},
        {"Europe on 20 m", dl, {.call = "OE3ABC", .cont = "EU", .band = 'e'}, 1},
        {"Europe on 40 m", dl, {.call = "OE3ABC", .cont = "EU", .band = 'c'}, 2},
        {"Europe on 160 m", dl, {.call = "G4ABC", .cont = "EU", .band = 'a'}, 2},
        {"the looked-up entity counts, not the stored one", dl,
         {.call = "OE3ABC", .dxcc = "DL", .cont = "EU", .band = 'c'}, 2},
        {"an unresolved call on the own continent, 40 m", dl, {.call = "XX9ZZZ", .cont = "EU", .band = 'c'}, 2},
        {"an unresolved call on the own continent, 20 m", dl, {.call = "XX9ZZZ", .cont = "EU", .band = 'e'}, 1},
        {"the United States work Canada on 15 m", k, {.call = "VE3ABC", .cont = "NA", .band = 'g'}, 2},
        {"the United States work Canada on 80 m", k, {.call = "VA3ABC", .cont = "NA", .band = 'b'}, 4},
        {"the United States work their own country", k, {.call = "W1AW", .cont = "NA", .band = 'b'}, 1},
        {"the United States work Mexico on 20 m", k, {.call = "XE1ABC", .cont = "NA", .band = 'e'}, 1},
        {"the United States work Mexico on 40 m", k, {.call = "XE1ABC", .cont = "NA", .band = 'c'}, 2},
        {"the United States work Alaska on 40 m", k, {.call = "KL7ABC", .cont = "NA", .band = 'c'}, 2},
        {"the United States work Japan on 10 m", k, {.call = "JA1ABC", .cont = "AS", .band = 'i'}, 3},
        {"Canada works the United States on 40 m", ve, {.call = "K1ABC", .cont = "NA", .band = 'c'}, 4},
        {"own data not filled in", kopf(1, "", ""), {.call = "DL1XYZ", .cont = "EU", .band = 'e'}, 3},
        {"own data not filled in, no continent either", kopf(1, "", ""), {.call = "DL1XYZ", .band = 'c'}, 6},
    };
    // With no own continent, a QSO counts as one with another continent, even if its own continent
    // is empty as well: DL1XYZ gives 3 on 20 m and 6 on 40 m without regard to the country.
    for (const Beispiel& b : beispiele) EXPECT_EQ(punkte(kTypC5, b.kopf, b.qso), b.punkte) << b.was;
}

// The lookup goes over all three tables the caller passed, runs without the choice
// dialog on today's date, restores the flag and frees its object; a QSO on another
// continent needs no lookup.
TEST_F(DX, WPXLookupUsesTheCallersTables) {
    contesttest::Tabellen tab;
    // A reference, so that entries written by later lookups show up here; a copy would stay empty.
    auto& p = welt.protokoll;
    const TContestKopf dl = kopf(1, "EU", "DL");

    // Nothing may be opened for this QSO. The check that follows has to come before the loop,
    // which adds entries of its own.
    EXPECT_EQ(punkte(kTypC5, dl, {.call = "JA1ABC", .cont = "AS", .band = 'e'}, tab.h(), tab.e(), tab.s()), 3);
    EXPECT_TRUE(p.geoeffnet.empty());

    // Runs with both starting values of the flag, because a lookup that just set it to a fixed
    // value afterwards would pass with one of them. Each round opens the lookup twice, first with
    // the tables and then without.
    for (bool menue : {true, false}) {
        Prefixe().GlobPrefixMenue = menue;
        EXPECT_EQ(punkte(kTypC5, dl, {.call = "OE3ABC", .cont = "EU", .band = 'c'}, tab.h(), tab.e(), tab.s()), 2);
        // Lower case and "/p" are handed over as typed, which the check of gesucht[1] confirms.
        // The call still resolves to the own country, so 40 m scores 1.
        EXPECT_EQ(punkte(kTypC5, dl, {.call = "dl1xyz/p", .cont = "EU", .band = 'c'}), 1);
        EXPECT_EQ(Prefixe().GlobPrefixMenue, menue);
        // Counts the lookup objects still alive after both scorings; anything above 0 is one that
        // was not freed.
        EXPECT_EQ(p.lebend, 0);
    }
    // Two rounds with two lookups each. The ASSERT guards the indexing below.
    ASSERT_EQ(p.geoeffnet.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        // Even entries come from the calls with tables, odd ones from the calls without, which
        // have to arrive as null pointers and not be replaced by other tables.
        const bool mitTabellen = i % 2 == 0;
        EXPECT_EQ(p.geoeffnet[i].haupt, mitTabellen ? tab.h() : nullptr);
        EXPECT_EQ(p.geoeffnet[i].eig, mitTabellen ? tab.e() : nullptr);
        EXPECT_EQ(p.geoeffnet[i].spezial, mitTabellen ? tab.s() : nullptr);
        // The flag is off during the search in the first two entries too, although it was on
        // before the call in that round.
        EXPECT_FALSE(p.menueBeiSuche[i]);
        // The date of the fixture's clock. The header has no start date, and the lookup does not
        // wait for one.
        EXPECT_EQ(p.daten[i], ToDates::DMYtoDate(10, 1, 2022));
    }
    EXPECT_EQ(p.gesucht[1], "dl1xyz/p");

    // No lookup to be had: the call is unresolved and scores as another country.
    p.oeffnenScheitert = true;
    // With a working lookup DL1XYZ would be the own country and score 1. Unresolved, it is another
    // country on the own continent, which is 2 on 40 m.
    EXPECT_EQ(punkte(kTypC5, dl, {.call = "DL1XYZ", .cont = "EU", .band = 'c'}, tab.h(), tab.e(), tab.s()), 2);
    // The last round of the loop left the flag off, and a failed opening must not change that.
    EXPECT_FALSE(Prefixe().GlobPrefixMenue);
}

// ---- control code 3: WAEDC-Contest ---------------------------------------------------------

TEST_F(DX, WAEDCRecord) {
    const TContestRec r = baue(kTypC3, kopf(1));
    EXPECT_EQ(kategorien(r), (contesttest::TKategorieZeilen{
                                 {"Single-OP LOW, CW", "SingleOP_Low_CW"},
                                 {"Single-OP HIGH, CW", "SingleOP_High_CW"},
                                 {"Multi-OP, CW", "MultiOP_CW"},
                                 {"Single-OP LOW, SSB", "SingleOP_Low_SSB"},
                                 {"Single-OP HIGH, SSB", "SingleOP_High_SSB"},
                                 {"Multi-OP, SSB", "MultiOP_SSB"},
                                 {"Single-OP LOW, RTTY", "SingleOP_Low_RTTY"},
                                 {"Single-OP HIGH, RTTY", "SingleOP_High_RTTY"},
                                 {"Multi-OP, RTTY", "MultiOP_RTTY"},
                             }));
    // Serial numbers in both directions, with no fixed text to send, so sZweitRSTs stays empty.
    EXPECT_EQ(r.ZweitRSTr, 7);
    EXPECT_EQ(r.ZweitRSTs, 7);
    EXPECT_EQ(r.RST2caption, "Nr");
    EXPECT_TRUE(r.sZweitRSTs.empty());
    EXPECT_EQ(r.cmulti2name + r.cmulti3name, "");

    // Europeans count entities of the world, everyone else the WAE entities.
    struct Fall {
        const char* kontinent;
        TMenge256 multi;
        const char* name;
    };
    // The continent has to be exactly "EU". An empty one, lower case or a trailing blank takes the
    // branch of the non-Europeans, with the set {2,9,14} and the name "WAE".
    for (const Fall& f : {Fall{"EU", Menge({2, 3}), "DXCC"}, Fall{"", Menge({2, 9, 14}), "WAE"},
                          Fall{"NA", Menge({2, 9, 14}), "WAE"}, Fall{"eu", Menge({2, 9, 14}), "WAE"},
                          Fall{"EU ", Menge({2, 9, 14}), "WAE"}}) {
        const TContestRec x = baue(kTypC3, kopf(1, f.kontinent));
        EXPECT_EQ(x.MultiSet, f.multi) << f.kontinent;
        EXPECT_EQ(x.cMultiName, f.name) << f.kontinent;
    }
}

TEST_F(DX, WAEDCCategories) {
    const char* na = "NON-ASSISTED";
    // Three modes with three categories each; the third of each group, 3, 6 and 9, is the multi
    // operator one and the only one with a hint. RTTY is logged under the mode "Digital" but named
    // "RTTY" for Cabrillo.
    pruefeZeilen(kTypC3, {
                             {0, {"CW"}, "SINGLE-OP", "CW", na, "", "ALL", "", ""},
                             {1, {"CW"}, "SINGLE-OP", "CW", na, "", "ALL", "", ""},
                             {2, {"CW"}, "SINGLE-OP", "CW", na, "", "ALL", "", ""},
                             {3, {"CW"}, "MULTI-OP", "CW", na, "", "ALL", "", kT},
                             {4, {"SSB"}, "SINGLE-OP", "SSB", na, "", "ALL", "", ""},
                             {5, {"SSB"}, "SINGLE-OP", "SSB", na, "", "ALL", "", ""},
                             {6, {"SSB"}, "MULTI-OP", "SSB", na, "", "ALL", "", kT},
                             {7, {"Digital"}, "SINGLE-OP", "RTTY", na, "", "ALL", "", ""},
                             {8, {"Digital"}, "SINGLE-OP", "RTTY", na, "", "ALL", "", ""},
                             {9, {"Digital"}, "MULTI-OP", "RTTY", na, "", "ALL", "", kT},
                             {10, {}, "", "", na, "", "ALL", "", ""},
                         });
}

TEST_F(DX, WAEDCScoresOnePerQSO) {
    // The three QSOs differ in own continent, category and entity, down to a call without any, and
    // give 1 each time. The empty list at the end shows that no prefix lookup was opened for it.
    EXPECT_EQ(punkte(kTypC3, kopf(1), {.call = "JA1ABC", .dxcc = "JA", .cont = "AS"}), 1);
    EXPECT_EQ(punkte(kTypC3, kopf(9, "NA", "K"), {.call = "DL1XYZ", .dxcc = "DL", .cont = "EU"}), 1);
    EXPECT_EQ(punkte(kTypC3, kopf(1), {.call = "XX9ZZZ"}), 1);
    EXPECT_TRUE(welt.protokoll.geoeffnet.empty());
}

// ---- control code 4: EUDX-Contest ----------------------------------------------------------

TEST_F(DX, EUDXRecord) {
    const TContestRec r = baue(kTypC4, kopf(1, "EU", "DL", "DE"));
    EXPECT_EQ(kategorien(r), (contesttest::TKategorieZeilen{
                                 {"SingleOP, All band, Mixed, HP", "SingleOP_All_band_Mixed_HP"},
                                 {"SingleOP, All band, Mixed, LP", "SingleOP_All_band_Mixed_LP"},
                                 {"SingleOP, All band, Mixed, QRP", "SingleOP_All_band_Mixed_QRP"},
                                 {"SingleOP, All band, CW", "SingleOP_All_band_CW"},
                                 {"SingleOP, All band, CW, LP", "SingleOP_All_band_CW_LP"},
                                 {"SingleOP, All band, SSB", "SingleOP_All_band_SSB"},
                                 {"SingleOP, All band, SSB, LP", "SingleOP_All_band_SSB_LP"},
                                 {"SingleOP, Single band, Mixed", "SingleOP_Single_band_Mixed"},
                                 {"MOST - MultiOP", "MOST_MultiOP"},
                                 {"M/M - MultiOP", "M_M_MultiOP"},
                             }));
    EXPECT_EQ(r.ZweitRSTr, 19);
    EXPECT_EQ(r.ZweitRSTs, 99);
    EXPECT_EQ(r.RST2caption, "EUR");
    EXPECT_EQ(r.sZweitRSTs.str(), "DE");
    // 19 is again the kind of the received second field, so the "EUR" part of the exchange counts
    // as a multiplier alongside the DXCC entities.
    EXPECT_EQ(r.MultiSet, Menge({2, 3, 19}));
    EXPECT_EQ(r.cMultiName, "EUR");
    EXPECT_EQ(r.cmulti2name, "DXCC");
}

TEST_F(DX, EUDXCategories) {
    const char* na = "NON-ASSISTED";
    const Modi alle = {"CW", "SSB", "FM"};
    // Categories 4 and 6 have no power in their title and stand for high power, 5 and 7 for low.
    // Category 8 is the single band one; its hint is written out because its list of bands is
    // shorter than the one in kB. Category 0 equals category 1, and 11 keeps just the starting
    // values.
    pruefeZeilen(kTypC4, {
                             {0, alle, "SINGLE-OP", "MIXED", na, "HIGH", "ALL", "", ""},
                             {1, alle, "SINGLE-OP", "MIXED", na, "HIGH", "ALL", "", ""},
                             {2, alle, "SINGLE-OP", "MIXED", na, "LOW", "ALL", "", ""},
                             {3, alle, "SINGLE-OP", "MIXED", na, "QRP", "ALL", "", ""},
                             {4, {"CW"}, "SINGLE-OP", "CW", na, "HIGH", "ALL", "", ""},
                             {5, {"CW"}, "SINGLE-OP", "CW", na, "LOW", "ALL", "", ""},
                             {6, {"SSB"}, "SINGLE-OP", "SSB", na, "HIGH", "ALL", "", ""},
                             {7, {"SSB"}, "SINGLE-OP", "SSB", na, "LOW", "ALL", "", ""},
                             {8, alle, "SINGLE-OP", "MIXED", na, "HIGH", "???", "", "Set CATEGORY-BAND (160M, 80M, 40M, 20M)"},
                             {9, alle, "MULTI-OP", "MIXED", na, "HIGH", "ALL", "", kO},
                             {10, alle, "MULTI-OP", "MIXED", na, "HIGH", "ALL", "UNLIMITED", kO},
                             {11, {}, "", "", na, "", "ALL", "", ""},
                         });
}

// First match wins: the own country 1, a country of the EU 10, the own continent 3,
// the rest of the world 5.
TEST_F(DX, EUDXPoints) {
    struct Beispiel {
        const char* was;
        TContestKopf kopf;
        QSOWerte qso;
        std::int32_t punkte;
    };
    // DL and OE are themselves on the list of EU countries, HB9 is not. That lets the examples
    // show which rule comes first.
    const TContestKopf dl = kopf(1, "EU", "DL"), hb = kopf(1, "EU", "HB9"), oe = kopf(1, "EU", "OE");
    const TContestKopf w = kopf(1, "NA", "K"), leer = kopf(1, "", "");
    // DL worked from Germany is 1, from Switzerland 10: the own country goes before the list. The
    // list goes before the continent, so FO/F in Oceania and PJ4 in South America score 10, while
    // PJ2, not listed, gets 5. Entries match as whole texts: "OE " with a blank is not found and
    // falls to the own continent with 3.
    const Beispiel beispiele[] = {
        {"a German station works DL", dl, {.call = "DL1XYZ", .dxcc = "DL", .cont = "EU"}, 1},
        {"a German station works Austria", dl, {.call = "OE3ABC", .dxcc = "OE", .cont = "EU"}, 10},
        {"a German station works Switzerland", dl, {.call = "HB9ABC", .dxcc = "HB9", .cont = "EU"}, 3},
        {"a German station works Japan", dl, {.call = "JA1ABC", .dxcc = "JA", .cont = "AS"}, 5},
        {"French Polynesia is on the list", dl, {.call = "FO5ABC", .dxcc = "FO/F", .cont = "OC"}, 10},
        {"Bonaire is on the list", dl, {.call = "PJ4A", .dxcc = "PJ4", .cont = "SA"}, 10},
        {"Curacao is on the list", dl, {.call = "PJ2T", .dxcc = "PJ2", .cont = "SA"}, 5},
        {"the list is compared exactly", dl, {.call = "OE3ABC", .dxcc = "OE ", .cont = "EU"}, 3},
        {"a Swiss station works DL", hb, {.call = "DL1XYZ", .dxcc = "DL", .cont = "EU"}, 10},
        {"a Swiss station works Switzerland", hb, {.call = "HB9XYZ", .dxcc = "HB9", .cont = "EU"}, 1},
        {"a Swiss station works England", hb, {.call = "G4ABC", .dxcc = "G", .cont = "EU"}, 3},
        {"an Austrian station works Austria", oe, {.call = "OE3ABC", .dxcc = "OE", .cont = "EU"}, 1},
        {"an American station works Spain", w, {.call = "EA3ABC", .dxcc = "EA", .cont = "EU"}, 10},
        {"an American station works Canada", w, {.call = "VE3ABC", .dxcc = "VE", .cont = "NA"}, 3},
        {"own data not filled in, DL", leer, {.call = "DL1XYZ", .dxcc = "DL", .cont = "EU"}, 10},
        {"own data not filled in, England", leer, {.call = "G4ABC", .dxcc = "G", .cont = "EU"}, 5},
        {"own data not filled in, no entity", leer, {.call = "XX9ZZZ"}, 5},
    };
    // Empty own data switches off the first and third rule but not the list: DL still gives 10,
    // England 5 instead of 3, and a QSO without entity 5, not 1 as an own country.
    for (const Beispiel& b : beispiele) EXPECT_EQ(punkte(kTypC4, b.kopf, b.qso), b.punkte) << b.was;
}

} // namespace
