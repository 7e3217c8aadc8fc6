// The rules of the regional DOK contests, first group (V, B, F, J, R, G, S): the fields
// each block sets, category branch by category branch, and worked example QSOs with
// their points.
#include "contest/clubcalls.h"
#include "rules_dok_support.h"
#include "support/club_calls.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

using namespace doktest;

namespace {

using Liste = std::vector<std::string>;

// Each test builds a contest record through the fixture's rec and compares its fields with literal
// expectations; the points tests pass one QSO to punkte. The kind letter picks the rule block, the
// category byte the branch inside it. Helpers such as fenster, kategorien and cabrillo turn the
// record's lists into text, so a changed value, order or length shows up as one failed comparison.
class DOK1 : public RulesFixture {};

// The loop at the end of the first test pairs these letters with categories 0 and 1. The ArtDaten
// list in the same test names the kinds separately, so a new kind has to be entered in both
// places.
constexpr char kArten[] = {'V', 'B', 'F', 'J', 'R', 'G', 'S'};

// ---- what every kind of the group shares ----------------------------------------------------

TEST_F(DOK1, EveryCategoryByteGivesADefinedRecord) {
    // The number equals the count of categories the kind's record lists, for example 9 for V and 4
    // for B, and has to grow when a category is added. The flag is false for V and B, the two
    // kinds of this group whose branch past the last category sends no own DOK.
    for (const ArtDaten& a :
         {ArtDaten{'V', 9, false}, ArtDaten{'B', 4, false}, ArtDaten{'F', 6, true}, ArtDaten{'J', 5, true},
          ArtDaten{'R', 4, true}, ArtDaten{'G', 6, true}, ArtDaten{'S', 8, true}})
        pruefeJedesKategorieByte(a);
    // Inside the category rows every branch sets modes and bands; kind R has none while
    // no category is chosen.
    for (char typ : kArten)
        for (std::uint8_t art : {0, 1}) {
            // Category 0 stands for no choice yet. Apart from R, the kinds treat it like category
            // 1, so modes and bands have to be there for both bytes.
            const TContestRec r = rec(typ, art);
            // With leer as the expected value the two checks work in both directions: a missing
            // band for V fails, and so does an unexpected one for R with category 0.
            const bool leer = typ == 'R' && art == 0;
            // The cast is needed for a readable failure message, because a std::uint8_t would be
            // streamed as a character instead of a number.
            EXPECT_EQ(modi(r).empty(), leer) << typ << int(art);
            EXPECT_EQ(baender(r.BandArray).empty(), leer) << typ << int(art);
        }
}

TEST_F(DOK1, TheYearOfTheCaptionComesFromTheHeaderOrToday) {
    struct Fall {
        char typ;
        // A day number as ToDates::DMYtoDate returns it; 0 and -1 stand for a header without a
        // usable date.
        int datumVon;
        const char* caption;
    };
    // A header date decides the year: 31.12.2019 gives 2019, and being the last day of its year it
    // would expose a conversion that is one day off. Without a date the current day is used, and
    // the expected 2012 holds just as long as the test's clock stands in that year.
    for (const Fall& f :
         {Fall{'V', ToDates::DMYtoDate(20, 3, 2021), "MVP-Contest 2021"},
          Fall{'V', ToDates::DMYtoDate(31, 12, 2019), "MVP-Contest 2019"}, Fall{'V', 0, "MVP-Contest 2012"},
          Fall{'V', -1, "MVP-Contest 2012"}, Fall{'B', ToDates::DMYtoDate(3, 4, 2021), "BWA-Contest 2021"},
          Fall{'B', 0, "BWA-Contest 2012"}}) {
        // This form of rec takes a complete header, since the short form with kind and category
        // has no argument for the start date.
        EXPECT_EQ(rec(f.typ, kopf(f.typ, 1, "X07", "18055", f.datumVon)).Druckcaption, f.caption) << f.datumVon;
    }
}

// ---- V: MVP-Contest ---------------------------------------------------------------------

TEST_F(DOK1, Kind_V_Record) {
    const TContestRec r = rec('V', 1);
    EXPECT_EQ(r.imgtitelcaption, "VELMAR MVP");
    EXPECT_EQ(r.Progname, "Velmar MVP Version 2021-2.0");
    EXPECT_EQ(r.Hilfeindex, 500010201);
    // The four fields are joined as start date, end date, start time and end time, so a failure
    // prints the whole period. It has to agree with the windows below: the first opens at 13:00
    // and the last closes at 18:30.
    EXPECT_EQ(r.DatumVon + " " + r.Datumbis + " " + r.zeitvon + " " + r.zeitbis,
              "20.03.2021 20.03.2021 13:00:00 18:30:00");
    EXPECT_TRUE(r.ZeitBandAuto);
    // An entry holds the date, the time span and the band letters of one window. The four spans
    // follow each other without a gap, b to 15:00, a to 16:30, l to 17:30 and k to 18:30.
    EXPECT_EQ(fenster(r), (Liste{"20.03.2021 13:00:00-15:00:00 b", "20.03.2021 15:00:00-16:30:00 a",
                                 "20.03.2021 16:30:00-17:30:00 l", "20.03.2021 17:30:00-18:30:00 k"}));
    // An entry is the caption, the short caption and the number of the time window the category
    // refers to, counted from 1, with 0 for none. All nine are 0 here: the short-wave classes use
    // both a and b and the VHF/UHF classes both k and l, and each of those bands has its own
    // window.
    EXPECT_EQ(
        kategorien(r),
        (Liste{"A:KW,QRO Stn aus MVP,CW / Klasse A / 0", "B:KW,QRO Stn aus MVP,SSB / Klasse B / 0",
               "C:KW,QRO Stn aus MVP,DIGIMODE / Klasse C / 0", "D:KW,QRO Stn aus MVP,MIXED MODE / Klasse D / 0",
               "E:KW,QRP<15 Watt,Stn aus MVP / Klasse E / 0", "F1:VHF und UHF > 10 Watt / Klasse F1 / 0",
               "F2:VHF und UHF =< 10 Watt / Klasse F2 / 0", "G:Gäste / Klasse G / 0", "S:KW, SWLs / Klasse S / 0"}));
    EXPECT_EQ(r.Callbegrenzung, 1);
    EXPECT_EQ(r.MultiPro, 0);
    // The empty place after MCM belongs to the list, which is compared place by place. It must not
    // match a QSO without DOK: the points test expects 1 for such a QSO in category 1, not the 3
    // of a station of the region.
    EXPECT_EQ(doks(r.DOKPunkteArray), (Liste{"MCM", "", "MVP", "Z87", "Z89", "YLV", "DVV", "VO"}));
    EXPECT_EQ(distrikte(r.DistriktPunkteArray), "V");
    EXPECT_EQ(menge(r.Drucken), "{1,2,4,5,6,7,8,9,12}");
    // Eight Cabrillo fields joined by bars, among them the band first, the mode second, the
    // contest name fourth and the power fifth. An empty field leaves two bars side by side. CW
    // comes from category 1; the category table checks the mode of the other branches.
    EXPECT_EQ(cabrillo(r), "ALL|CW||MVP-Contest|HIGH|NON-ASSISTED||SINGLE-OP");
    EXPECT_FALSE(r.SchalterAuswertungSichtbar);
    EXPECT_EQ(r.DOKMultiNichtErlaubt, "");
}

TEST_F(DOK1, Kind_V_Categories) {
    // An exchange field reads as kind received, kind sent, caption and, in quotes, the text sent.
    // Here a DOK goes both ways and the own DOK X07 is sent; a dash in place of the caption means
    // there is none, and 0/0 means the field is not used.
    const char* kw = "4/4 DOK 'X07'";
    const char* plz = "99/99 - '18055'";
    const char* keins = "0/0 - ''";
    // The braces hold the multiplier kinds, and the three parts after them are the captions of the
    // multiplier columns.
    const char* multi = "{2,4} DOK|DXCC|";
    // A row gives the category byte, modes, bands, three exchange fields, multipliers, the
    // listener flag and further fields by name. Row 0 repeats row 1, as no choice falls back to
    // the first category. The listener row 9 keeps the kinds of its fields but sends empty texts.
    // Row 10 lies past the nine categories and must come out empty, not with values left from
    // another branch.
    pruefeZweige('V', "X07",
                 {
                     {0, "CW", "ab", kw, plz, keins, multi, false, "CabrilloMode=CW"},
                     {1, "CW", "ab", kw, plz, keins, multi, false, "CabrilloMode=CW"},
                     {2, "SSB", "ab", kw, plz, keins, multi, false, "CabrilloMode=SSB"},
                     {3, "DIGITAL", "ab", kw, plz, keins, multi, false, "CabrilloMode=MIXED"},
                     {4, "SSB,CW,DIGITAL", "ab", kw, plz, keins, multi, false, "CabrilloMode=MIXED"},
                     {5, "SSB,CW,DIGITAL", "ab", kw, plz, keins, multi, false, "CabrilloMode=MIXED"},
                     {6, "SSB,CW,FM,PR", "kl", kw, "6/6 - 'JO54CD'", keins, multi, false, "CabrilloMode=MIXED"},
                     {7, "SSB,CW,FM,PR", "kl", kw, "6/6 - 'JO54CD'", keins, multi, false, "CabrilloMode=MIXED"},
                     {8, "SSB,CW,FM,PR,DIGITAL", "abkl", kw, plz, keins, multi, false, "CabrilloMode=MIXED"},
                     {9, "SSB,CW,DIGITAL", "ab", "4/4 DOK ''", "99/99 - ''", keins, multi, true, "CabrilloMode=MIXED"},
                     {10, "", "", keins, keins, keins, "{} ||", false, "CabrilloMode=MIXED"},
                 });

    // Guests may work only stations of the region, and only those count as multipliers.
    const TContestRec gast = rec('V', 8);
    // For guests, the stations they may work, the multipliers and the stations of the region have
    // to be the same DOKs and the same district. A DOK added to the region therefore has to reach
    // all three lists, or a guest could score a station that gives no multiplier.
    EXPECT_TRUE(gast.DOKErlaubtArray == gast.DOKPunkteArray);
    EXPECT_TRUE(gast.DOKMultiErlaubtArray == gast.DOKPunkteArray);
    EXPECT_EQ(distrikte(gast.DistriktErlaubtArray), "V");
    EXPECT_EQ(distrikte(gast.DistriktMultiErlaubtArray), "V");
    // A short-wave, a VHF/UHF and the listener category stand for the branches without the guest
    // limit. Their lists stay empty, which does not shut out other districts: in category 1 a QSO
    // with A01 still scores a point.
    for (std::uint8_t art : {1, 6, 9}) {
        const TContestRec r = rec('V', art);
        EXPECT_TRUE(doks(r.DOKErlaubtArray).empty() && doks(r.DOKMultiErlaubtArray).empty());
        EXPECT_EQ(distrikte(r.DistriktErlaubtArray) + distrikte(r.DistriktMultiErlaubtArray), "");
    }
}

TEST_F(DOK1, Kind_V_Points) {
    struct Fall {
        std::uint8_t art;
        const char* dok;
        std::int32_t punkte;
    };
    // Stations of the region: points DOKs and DOKs of district V.
    for (const Fall& f : {
             // Categories 1 and 6 give 3 points for the region and 1 for others, while guests (8)
             // and listeners (9) get 1 and 0. A DOK of the district is V with exactly two digits,
             // so V12 counts but V1, V123 and VX1 do not; names such as MVP come from the points
             // list. Category 0 scores like category 1.
             Fall{1, "V12", 3}, Fall{1, "MVP", 3}, Fall{1, "MCM", 3}, Fall{1, "VO", 3},   Fall{1, "Z89", 3},
             Fall{1, "A01", 1}, Fall{1, "", 1},    Fall{1, "V1", 1},  Fall{1, "V123", 1}, Fall{1, "VX1", 1},
             Fall{0, "V12", 3}, Fall{0, "A01", 1}, Fall{6, "DVV", 3}, Fall{6, "B22", 1},  Fall{8, "V12", 1},
             Fall{8, "MVP", 1}, Fall{8, "A01", 0}, Fall{8, "", 0},    Fall{9, "V99", 1},  Fall{9, "YLV", 1},
             Fall{9, "K12", 0},
         }) {
        EXPECT_EQ(punkte('V', f.art, qso("DL1ABC", f.dok)), f.punkte) << int(f.art) << " " << f.dok;
    }
    // The same call and DOK gave 3 points above, so the 0 can come only from istdoppelt, which
    // overrides the value of the DOK.
    TContLog dupe = qso("DL1ABC", "V12");
    dupe.istdoppelt = 1;
    EXPECT_EQ(punkte('V', 1, dupe), 0);
}

// ---- B: BWA-Contest ---------------------------------------------------------------------

TEST_F(DOK1, Kind_B_Record) {
    const TContestRec r = rec('B', 1, "P05");
    EXPECT_EQ(r.imgtitelcaption, "VELMAR BWA");
    EXPECT_EQ(r.Progname, "Velmar BWA Version 2021-1.0");
    EXPECT_EQ(r.Hilfeindex, 500010301);
    EXPECT_EQ(r.DatumVon + " " + r.Datumbis + " " + r.zeitvon + " " + r.zeitbis,
              "03.04.2021 03.04.2021 07:00:00 12:00:00");
    EXPECT_FALSE(r.ZeitBandAuto);
    // The position in this list matters, because the categories refer to it by number: 144 MHz has
    // number 2, the window from 09:00 to 11:00 on k. The listener class covers the sections 1 to 3
    // and has 0, since no single window fits it.
    EXPECT_EQ(fenster(r), (Liste{"03.04.2021 07:00:00-09:00:00 bc", "03.04.2021 09:00:00-11:00:00 k",
                                 "03.04.2021 11:00:00-12:00:00 l"}));
    EXPECT_EQ(kategorien(r), (Liste{"1. 3.5 und 7.0 MHz / Klasse 1 / 1", "2. 144 MHz / Klasse 2 / 2",
                                    "3. 432 MHz / Klasse 3 / 3", "4. SWL (Sektionen 1 - 3) / Klasse 4 / 0"}));
    EXPECT_EQ(r.Callbegrenzung, 1);
    // This kind fills the multiplier list but, as checked further down, leaves the points lists
    // empty. A DOK from here therefore adds a multiplier without changing what the QSO scores;
    // points depend on the category, the distance and the own DOK.
    EXPECT_EQ(doks(r.DOKMultiErlaubtArray),
              (Liste{"Z06", "Z09", "Z26",   "Z29",   "Z17",   "Z18",   "Z46", "Z48",  "Z49",    "Z55",
                     "Z58", "Z66", "Z68",   "BWA",   "IM",    "DVP",   "DVA", "AWG",  "DW",     "FIH",
                     "JR",  "RDP", "YLA",   "YLP",   "AFP",   "DCW",   "DIG", "UKW",  "AND",    "VO",
                     "HE",  "YL",  "40A46", "50KTL", "50P35", "75P06", "AJW", "FUBP", "LEORUT", "LIOBA"}));
    EXPECT_EQ(distrikte(r.DistriktMultiErlaubtArray), "AP");
    // The own DOK P05 lies in district P, which counts as a multiplier district, so it has to be
    // ruled out by name. A header without own DOK leaves this field empty.
    EXPECT_EQ(r.DOKMultiNichtErlaubt, "P05");
    EXPECT_EQ(rec('B', 1, "").DOKMultiNichtErlaubt, "");
    EXPECT_TRUE(doks(r.DOKPunkteArray).empty());
    EXPECT_EQ(distrikte(r.DistriktPunkteArray), "");
    EXPECT_EQ(menge(r.Drucken), "{1,2,3,4,5,6,7}");
    EXPECT_EQ(cabrillo(r), "|||||||");
    EXPECT_EQ(r.MultiPro, 0);
}

TEST_F(DOK1, Kind_B_Categories) {
    const char* dok = "4/4 DOK 'P05'";
    const char* multi = "{2,3,4} DOK|DXCC|";
    const char* keins = "0/0 - ''";
    // The listener row 4 covers the bands of all three sections and sends empty texts. Row 5, past
    // the last category, differs from kind V: the DOK field and the column captions stay, while
    // modes, bands, multiplier kinds and the sent DOK are empty.
    pruefeZweige('B', "P05",
                 {
                     {0, "SSB,CW", "bc", dok, keins, keins, multi, false},
                     {1, "SSB,CW", "bc", dok, keins, keins, multi, false},
                     {2, "SSB,CW", "k", dok, "6/6 LOC 'JO54CD'", keins, multi, false},
                     {3, "SSB,CW", "l", dok, "6/6 LOC 'JO54CD'", keins, multi, false},
                     {4, "SSB,CW", "bckl", "4/4 DOK ''", "6/6 LOC ''", keins, multi, true},
                     {5, "", "", "4/4 DOK ''", keins, keins, "{} DOK|DXCC|", false},
                 });
}

TEST_F(DOK1, Kind_B_Points) {
    struct Fall {
        std::uint8_t art;
        const char* dok;
        std::int32_t km;
        std::int32_t punkte;
    };
    for (const Fall& f : {
             // Category 1 ignores the distance, so 500 km give 1 point; categories 2 and 3 give
             // one point per kilometre, 123 for 123 km and 0 for 0 km. The own DOK P05 brings 0.
             // Listeners get 2, or 1 for the own DOK. Category 7 does not exist and scores like
             // category 1.
             Fall{1, "A01", 500, 1},
             Fall{0, "A01", 500, 1},
             Fall{1, "P05", 500, 0},
             Fall{2, "A01", 123, 123},
             Fall{2, "P05", 123, 0},
             Fall{2, "A01", 0, 0},
             Fall{3, "", 456, 456},
             Fall{3, "P05", 456, 0},
             Fall{4, "A01", 123, 2},
             Fall{4, "P05", 123, 1},
             Fall{4, "", 0, 2},
             Fall{7, "A01", 123, 1},
             Fall{7, "P05", 123, 0},
         }) {
        // Each QSO is on band k, even in the short-wave category 1. The expected single point
        // there shows that the category chooses between distance and fixed points, not the band.
        EXPECT_EQ(punkte('B', f.art, qso("DL1ABC", f.dok, f.km, 'k'), "P05"), f.punkte)
            << int(f.art) << " " << f.dok << " " << f.km;
    }
    // Without an own DOK no QSO is one with the own DOK.
    EXPECT_EQ(punkte('B', 1, qso("DL1ABC", "", 10), ""), 1);
}

// ---- F: Aktivitätswettbewerb Franken ------------------------------------------------------

TEST_F(DOK1, Kind_F_Record) {
    const TContestRec r = rec('F', 1, "B25");
    EXPECT_EQ(r.Druckcaption, "Aktivitätswettbewerb Franken");
    EXPECT_EQ(r.imgtitelcaption, "Velmar Franken");
    EXPECT_EQ(r.Progname, "Velmar Franken Version 2020-1.0");
    EXPECT_EQ(r.Hilfeindex, 500010401);
    // The period runs over midnight: 16:00 belongs to 9 May and 10:00 to 10 May. The end time
    // alone is smaller than the start time, so the two times make sense only together with their
    // dates.
    EXPECT_EQ(r.DatumVon + " " + r.Datumbis + " " + r.zeitvon + " " + r.zeitbis,
              "09.05.2020 10.05.2020 16:00:00 10:00:00");
    EXPECT_FALSE(r.ZeitBandAuto);
    // The windows are not in time order: the Sunday morning span comes first and has number 1.
    // Classes A, B and E refer to it as 1, C to 2 and D to 3, so sorting this list by date would
    // tie them to the wrong windows.
    EXPECT_EQ(fenster(r), (Liste{"10.05.2020 07:00:00-10:00:00 cb", "09.05.2020 16:00:00-18:00:00 k",
                                 "09.05.2020 18:00:00-19:00:00 l"}));
    EXPECT_EQ(kategorien(r),
              (Liste{"A- KW 80/40m CW / Klasse A / 1", "B- KW 80/40m SSB / Klasse B / 1",
                     "C- 2m (alle Betriebsarten) / Klasse C / 2", "D- 70cm (alle Betriebsarten) / Klasse D / 3",
                     "E- SWL, 80/40m, CW/SSB / Klasse E / 1", "F- SWL, 2m/70cm (alle Betriebsarten) / Klasse F / 0"}));
    EXPECT_EQ(r.Callbegrenzung, 2);
    EXPECT_EQ(r.MultiPro, 0);
    EXPECT_EQ(doks(r.DOKPunkteArray), (Liste{"Z15", "Z42", "Z51", "Z52", "Z61", "DC", "DVB", "YLB", "VO"}));
    EXPECT_EQ(distrikte(r.DistriktPunkteArray), "B");
    EXPECT_TRUE(r.DOKMultiErlaubtArray == r.DOKPunkteArray);
    EXPECT_EQ(distrikte(r.DistriktMultiErlaubtArray), "B");
    EXPECT_TRUE(doks(r.DOKErlaubtArray).empty());
    EXPECT_EQ(menge(r.Drucken), "{1,2,4,5,6}");
    EXPECT_FALSE(r.SchalterAuswertungSichtbar);
    EXPECT_EQ(cabrillo(r), "|||||||");
}

TEST_F(DOK1, Kind_F_Categories) {
    const char* nr = "7/7 Nr ''";
    const char* dok = "4/4 DOK 'B25'";
    const char* keins = "0/0 - ''";
    const char* loc = "6/6 - 'JO54CD'";
    const char* alle = "SSB,CW,FM,PR,DIGITAL";
    // Unlike V and B, this kind has the serial number in the first field and the DOK in the
    // second. The locator is exchanged, and counts as a multiplier, only in the classes 3 and 4.
    // Row 6 listens on the same bands as those two but has neither.
    pruefeZweige('F', "B25",
                 {
                     {0, "CW", "bc", nr, dok, keins, "{4} DOK||", false},
                     {1, "CW", "bc", nr, dok, keins, "{4} DOK||", false},
                     {2, "SSB", "bc", nr, dok, keins, "{4} DOK||", false},
                     {3, alle, "k", nr, dok, loc, "{4,5} DOK|Loc|", false},
                     {4, alle, "l", nr, dok, loc, "{4,5} DOK|Loc|", false},
                     {5, "SSB,CW", "bc", nr, dok, keins, "{4} DOK||", true},
                     {6, alle, "kl", nr, dok, keins, "{4} DOK||", true},
                     {7, "", "", nr, dok, keins, "{4} DOK||", false},
                 });
}

TEST_F(DOK1, Kind_F_Points) {
    struct Fall {
        std::uint8_t art;
        const char* dok;
        std::int32_t km;
        std::int32_t punkte;
    };
    for (const Fall& f : {
             // The check for the own DOK comes before the distance: B25 over 77 km gives 0 in
             // category 3, not 77. An empty DOK is not the own one, so 412 km count in full.
             // Short-wave categories give 1 point whatever the distance.
             Fall{1, "A01", 300, 1},
             Fall{2, "Z15", 300, 1},
             Fall{5, "A01", 300, 1},
             Fall{3, "A01", 77, 77},
             Fall{4, "", 412, 412},
             Fall{3, "A01", 0, 0},
             Fall{6, "A01", 250, 1}, // listener on VHF: 1 per QSO, not km
             Fall{1, "B25", 300, 0},
             Fall{3, "B25", 77, 0},
             Fall{6, "B25", 250, 0},
         }) {
        EXPECT_EQ(punkte('F', f.art, qso("DL1ABC", f.dok, f.km, 'k'), "B25"), f.punkte)
            << int(f.art) << " " << f.dok << " " << f.km;
    }
}

// ---- J: Hamburg Contest -------------------------------------------------------------------

TEST_F(DOK1, Kind_J_Record) {
    const TContestRec r = rec('J', 1, "E09");
    EXPECT_EQ(r.Druckcaption, "Hamburg Contest");
    EXPECT_EQ(r.imgtitelcaption, "Velmar Hamburg");
    EXPECT_EQ(r.Progname, "Velmar Hamburg Version 2020-1.0");
    EXPECT_EQ(r.Hilfeindex, 500010401);
    EXPECT_EQ(r.DatumVon + " " + r.Datumbis + " " + r.zeitvon + " " + r.zeitbis,
              "24.05.2020 24.05.2020 10:00:00 18:00:00");
    EXPECT_TRUE(r.ZeitBandAuto);
    // The order follows the categories, which refer to the windows as 1 to 4. Between 14:00 and
    // 14:30 no window is open, so the end of k must not be taken for the start of l.
    EXPECT_EQ(fenster(r), (Liste{"24.05.2020 10:00:00-12:00:00 c", "24.05.2020 12:00:00-14:00:00 k",
                                 "24.05.2020 14:30:00-16:00:00 l", "24.05.2020 16:00:00-18:00:00 b"}));
    EXPECT_EQ(kategorien(r),
              (Liste{"40 m alle (außer SWL) / 40m / 1", "2 m alle (außer SWL) / 2m / 2",
                     "70 cm alle (außer SWL) / 70cm / 3", "80 m alle (außer SWL) / 80m / 4", "SWL / SWL / 0"}));
    EXPECT_EQ(r.Callbegrenzung, 2);
    EXPECT_EQ(r.MultiPro, 0);
    EXPECT_TRUE(r.AlleSDOKalsMulti);
    EXPECT_EQ(doks(r.DOKPunkteArray),
              (Liste{"Z07", "Z27",  "Z28",   "Z50",   "Z70",     "Z72",   "Z87", "Z89",  "HMB",
                     "FTG", "DVE",  "60E05", "50E12", "DCW",     "CW",    "MF",  "QCWA", "YLE",
                     "VO",  "DARC", "40E27", "25E38", "40E2840", "50E13", "AIS", "AFM",  "40E27"}));
    EXPECT_EQ(distrikte(r.DistriktPunkteArray), "E");
    EXPECT_TRUE(r.DOKMultiErlaubtArray == r.DOKPunkteArray);
    EXPECT_EQ(distrikte(r.DistriktMultiErlaubtArray), "E");
    EXPECT_EQ(menge(r.Drucken), "{1,2,4,5,6,9}");
    EXPECT_FALSE(r.SchalterAuswertungSichtbar);
    EXPECT_EQ(cabrillo(r), "ALL|MIXED||HAMBURG-CONTEST|HIGH|NON-ASSISTED||SINGLE-OP");
}

TEST_F(DOK1, Kind_J_Categories) {
    const char* dok = "4/4 DOK 'E09'";
    const char* loc = "6/6 LOC 'JO54CD'";
    const char* keins = "0/0 - ''";
    const char* multi = "{2,3,4,5} DOK|DXCC|Loc";
    // The exchange is the same in each row, and the listener row 5 still has the own DOK and
    // locator as sent texts, unlike in V and B. Past the last category the multiplier kinds become
    // empty but their three captions remain.
    pruefeZweige('J', "E09",
                 {
                     {0, "SSB,CW", "c", dok, loc, keins, multi, false},
                     {1, "SSB,CW", "c", dok, loc, keins, multi, false},
                     {2, "SSB,CW", "k", dok, loc, keins, multi, false},
                     {3, "SSB,CW", "l", dok, loc, keins, multi, false},
                     {4, "SSB,CW", "b", dok, loc, keins, multi, false},
                     {5, "SSB,CW", "bckl", dok, loc, keins, multi, true},
                     {6, "", "", dok, loc, keins, "{} DOK|DXCC|Loc", false},
                 });
}

TEST_F(DOK1, Kind_J_Points) {
    struct Fall {
        char band;
        std::int32_t km;
        std::int32_t punkte;
    };
    // On k and l the distance counts, so 90 km give 90 and 0 km give 0; other bands, and a QSO
    // without band, give 1. The QSOs carry the own DOK E09 and score all the same, so this kind
    // has no deduction for it.
    for (const Fall& f : {Fall{'c', 300, 1}, Fall{'b', 40, 1}, Fall{'c', 0, 1}, Fall{'k', 90, 90}, Fall{'l', 250, 250},
                          Fall{'k', 0, 0}, Fall{'\0', 10, 1}}) {
        // The category does not matter: the band of the QSO decides.
        for (std::uint8_t art : {1, 5})
            EXPECT_EQ(punkte('J', art, qso("DL1ABC", "E09", f.km, f.band), "E09"), f.punkte) << f.band << " " << f.km;
    }
}

// ---- R: Rheinland-Pfalz - Aktivitätsabende ------------------------------------------------

TEST_F(DOK1, Kind_R_Record) {
    const TContestRec r = rec('R', 1, "K01");
    EXPECT_EQ(r.Druckcaption, "Rheinland-Pfalz - Aktivitätsabende");
    EXPECT_EQ(r.imgtitelcaption, "Velmar Rheinland-Pfalz");
    EXPECT_EQ(r.Progname, "Velmar Rheinland-Pfalz Version 2020-4.0");
    EXPECT_EQ(r.Hilfeindex, 500010401);
    EXPECT_EQ(r.DatumVon + " " + r.Datumbis + " " + r.zeitvon + " " + r.zeitbis,
              "03.10.2020 03.10.2020 16:00:00 18:00:00");
    EXPECT_FALSE(r.ZeitBandAuto);
    // The four evenings lie on four dates, one band each, and the categories refer to them by
    // position. The period checked above matches the last of them, 03.10.2020 on b.
    EXPECT_EQ(fenster(r), (Liste{"20.05.2020 16:00:00-18:00:00 k", "30.05.2020 16:00:00-18:00:00 l",
                                 "22.08.2020 16:00:00-18:00:00 i", "03.10.2020 16:00:00-18:00:00 b"}));
    EXPECT_EQ(kategorien(r), (Liste{"2 m / 2m / 1", "70cm / 70cm / 2", "10m / 10m / 3", "80m / 80m / 4"}));
    EXPECT_EQ(r.MultiPro, 0);
    EXPECT_EQ(doks(r.DOKPunkteArray), (Liste{"Z11", "Z22", "Z74", "Z77", "DVK", "CPU", "EPG", "70RLP", "70K04", "VO",
                                             "MMSN IG", "NOTK", "IPA", "RTA", "70GG"}));
    EXPECT_EQ(distrikte(r.DistriktPunkteArray), "K");
    EXPECT_TRUE(r.DOKMultiErlaubtArray == r.DOKPunkteArray);
    EXPECT_EQ(distrikte(r.DistriktMultiErlaubtArray), "K");
    // The club stations that count as call multipliers are the organisers' list, all ten
    // places of it; without the list none.
    EXPECT_EQ(doks(r.CallMultiErlaubtArray), Liste{});
    {
        const Liste zehn = {"DK0RP",  "DL0RLP", "DF0KO",  "DK0MZ",  "DL0TR",
                            "DF0LU",  "DK0KL",  "DL0WO",  "DF0SP",  "DK0NW"};
        // The list is read as text with one entry per line: kind letter, name of the list and
        // call, separated by semicolons. The order of the lines has to survive, since the result
        // is compared with zehn place by place.
        std::string text;
        for (const std::string& c : zehn) text += "R;CallMulti;" + c + "\n";
        // The object has to live while rec runs, as the record takes its calls from the loaded
        // list. The inner block ends its life before the remaining checks.
        const zvtest::ClubCallsGeladen calls(text);
        // ASSERT ends the test here if fewer or more than ten entries were read, so a loading
        // error is not reported as a wrong record.
        ASSERT_EQ(calls.anzahl, 10);
        EXPECT_EQ(doks(rec('R', 1, "K01").CallMultiErlaubtArray), zehn);
    }
    EXPECT_EQ(menge(r.Drucken), "{1,2,3,4,5,6}");
    EXPECT_FALSE(r.SchalterAuswertungSichtbar);
    EXPECT_EQ(cabrillo(r), "|||||||");
}

TEST_F(DOK1, Kind_R_Categories) {
    const char* dok = "4/4 DOK 'K01'";
    const char* keins = "0/0 - ''";
    const char* multi = "{4,10} DOK|Callmulti|";
    // Row 0 is empty apart from exchange and multipliers, because R does not fall back to category
    // 1 and has to wait for a choice; row 5 past the end looks the same. The 70 cm category is the
    // one with Callbegrenzung 0, the other rows have 2.
    pruefeZweige('R', "K01",
                 {
                     {0, "", "", dok, keins, keins, multi, false, "Callbegrenzung=2"},
                     {1, "SSB,CW,FM", "k", dok, keins, keins, multi, false, "Callbegrenzung=2"},
                     {2, "SSB,CW,FM", "l", dok, keins, keins, multi, false, "Callbegrenzung=0"},
                     {3, "SSB,CW,FM", "i", dok, keins, keins, multi, false, "Callbegrenzung=2"},
                     {4, "SSB,CW,FM", "b", dok, keins, keins, multi, false, "Callbegrenzung=2"},
                     {5, "", "", dok, keins, keins, multi, false, "Callbegrenzung=2"},
                 });
}

TEST_F(DOK1, Kind_R_Points) {
    struct Fall {
        const char* mode;
        const char* dok;
        std::int32_t punkte;
    };
    // CW gives 15 points and other modes 10, including a QSO without a mode. The own DOK gives 0
    // in either mode. It is compared as a whole, so K011 is another DOK than K01 and brings the
    // full 15.
    for (const Fall& f : {Fall{"CW", "A01", 15}, Fall{"SSB", "A01", 10}, Fall{"FM", "", 10}, Fall{"CW", "K01", 0},
                          Fall{"SSB", "K01", 0}, Fall{"CW", "K011", 15}, Fall{"", "A01", 10}}) {
        EXPECT_EQ(punkte('R', 1, qso("DL1ABC", f.dok, 0, 'k', f.mode), "K01"), f.punkte) << f.mode << " " << f.dok;
    }
}

// ---- G: Hessencontest ---------------------------------------------------------------------

TEST_F(DOK1, Kind_G_Record) {
    const TContestRec r = rec('G', 1, "F12");
    EXPECT_EQ(r.Druckcaption, "Hessencontest 2020");
    EXPECT_EQ(r.imgtitelcaption, "Velmar Hessen");
    EXPECT_EQ(r.Progname, "Velmar Hessen Version 2020-1.0");
    EXPECT_EQ(r.Hilfeindex, 500010401);
    EXPECT_EQ(r.DatumVon + " " + r.Datumbis + " " + r.zeitvon + " " + r.zeitbis,
              "16.05.2020 17.05.2020 07:00:00 17:00:00");
    EXPECT_FALSE(r.ZeitBandAuto);
    // This kind has no time windows, which is why the categories below refer to window 0.
    EXPECT_TRUE(fenster(r).empty());
    EXPECT_EQ(kategorien(r), (Liste{"80m/40m CW / 80m_40m_CW / 0", "80m/40m SSB / 80m_40m_SSB / 0",
                                    "80m/40m MIXED / 80m_40m_MIXED / 0", "80m SSB low power / 80m_SSB_LP / 0",
                                    "2m CW/SSB / 2m_CW_SSB / 0", ">70cm CW/SSB / 70cm_CW_SSB / 0"}));
    EXPECT_EQ(r.Callbegrenzung, 1);
    EXPECT_EQ(r.MultiPro, 0);
    EXPECT_TRUE(r.AlleSDOKalsMulti);
    // The empty entry between NOTF and MAR takes up a place and has to stay, because the
    // comparison goes by position.
    EXPECT_EQ(doks(r.DOKPunkteArray),
              (Liste{"Z05", "Z21", "Z25", "Z33",  "Z54", "Z62",   "CW",  "DARC", "DVF",  "ATV", "JK",  "JR", "HSC",
                     "FIH", "HES", "YL",  "YLCW", "YLF", "YLUKW", "SWL", "MPK",  "NOTF", "",    "MAR", "VO", "IPA"}));
    EXPECT_EQ(distrikte(r.DistriktPunkteArray), "F");
    EXPECT_TRUE(r.DOKMultiErlaubtArray == r.DOKPunkteArray);
    EXPECT_EQ(distrikte(r.DistriktMultiErlaubtArray), "F");
    EXPECT_EQ(menge(r.Drucken), "{1,2,4,5,6,9}");
    EXPECT_FALSE(r.SchalterAuswertungSichtbar);
    EXPECT_EQ(cabrillo(r), "ALL|CW||HESSENCONTEST|HIGH|NON-ASSISTED||SINGLE-OP");
}

TEST_F(DOK1, Kind_G_Categories) {
    const char* dok = "4/4 DOK 'F12'";
    const char* keins = "0/0 - ''";
    const char* loc = "6/6 LOC 'JO54CD'";
    const char* multi = "{4} DOK||";
    // Category 4 is the low-power class and the only row with LOW; its single band also turns
    // CabrilloBand into 80M. Category 6 takes in the bands from l upwards, too many for one
    // Cabrillo value, so it stays at ALL. Past the end Cabrillo mode and band are emptied together
    // with modes and bands.
    pruefeZweige(
        'G', "F12",
        {
            {0, "CW", "bc", dok, keins, keins, multi, false, "CabrilloMode=CW; CabrilloBand=ALL; CabrilloPower=HIGH"},
            {1, "CW", "bc", dok, keins, keins, multi, false, "CabrilloMode=CW; CabrilloBand=ALL; CabrilloPower=HIGH"},
            {2, "SSB", "bc", dok, keins, keins, multi, false, "CabrilloMode=SSB; CabrilloBand=ALL"},
            {3, "CW,SSB,FM,DIGITAL", "bc", dok, keins, keins, multi, false, "CabrilloMode=MIXED; CabrilloBand=ALL"},
            {4, "SSB", "b", dok, keins, keins, multi, false, "CabrilloMode=SSB; CabrilloBand=80M; CabrilloPower=LOW"},
            {5, "CW,SSB", "k", dok, loc, keins, multi, false,
             "CabrilloMode=MIXED; CabrilloBand=2M; CabrilloPower=HIGH"},
            {6, "CW,SSB", "lmnopqst", dok, loc, keins, multi, false, "CabrilloMode=MIXED; CabrilloBand=ALL"},
            {7, "", "", dok, keins, keins, multi, false, "CabrilloMode=; CabrilloBand=; CabrilloPower=HIGH"},
        });
}

TEST_F(DOK1, Kind_G_Points) {
    struct Fall {
        std::uint8_t art;
        std::int32_t km;
        std::int32_t punkte;
    };
    // Categories 5 and 6 count kilometres, so 200 km give 200 and 0 km give 0; the others,
    // including 0 and the undefined 7, give 1. The QSOs carry the own DOK F12 and band k, and
    // neither changes the result.
    for (const Fall& f : {Fall{0, 200, 1}, Fall{1, 200, 1}, Fall{3, 0, 1}, Fall{4, 200, 1}, Fall{5, 200, 200},
                          Fall{6, 50, 50}, Fall{5, 0, 0}, Fall{7, 200, 1}}) {
        EXPECT_EQ(punkte('G', f.art, qso("DL1ABC", "F12", f.km, 'k'), "F12"), f.punkte) << int(f.art);
    }
}

// ---- S: Aktivitätswettbewerbe H, S, W -----------------------------------------------------

TEST_F(DOK1, Kind_S_Record) {
    const TContestRec r = rec('S', 1, "H01");
    EXPECT_EQ(r.Druckcaption, "Aktivitätswettbewerbe H, S, W");
    EXPECT_EQ(r.imgtitelcaption, "VELMAR HSW");
    EXPECT_EQ(r.Progname, "Velmar HSW Version 2020-1.0");
    EXPECT_EQ(r.Hilfeindex, 500010401);
    EXPECT_EQ(r.DatumVon + " " + r.Datumbis + " " + r.zeitvon + " " + r.zeitbis,
              "29.08.2020 29.08.2020 06:00:00 15:00:00");
    EXPECT_FALSE(r.ZeitBandAuto);
    EXPECT_EQ(fenster(r), (Liste{"29.08.2020 06:00:00-09:00:00 bi", "29.08.2020 07:00:00-10:00:00 bi",
                                 "29.08.2020 12:00:00-14:00:00 k", "29.08.2020 14:00:00-15:00:00 l"}));
    // Two windows overlap on the same bands, and the number tells the modes apart: SSB refers to
    // 1, from 06:00 to 09:00, and CW to 2, from 07:00 to 10:00. The listener classes share the
    // numbers of the classes they listen to.
    EXPECT_EQ(kategorien(r), (Liste{"A=80 m/10 m CW / Klasse A / 2", "B=80 m/10 m SSB / Klasse B / 1",
                                    "C=2 m CW, SSB, FM / Klasse C / 3", "D=70 cm CW, SSB, FM / Klasse D / 4",
                                    "A-SWL=80 m/10 m CW / Klasse A-SWL / 2", "B-SWL=80 m/10 m SSB / Klasse B-SWL / 1",
                                    "C-SWL=2 m CW, SSB, FM / Klasse C / 3", "D-SWL=70 cm CW, SSB, FM / Klasse D / 4"}));
    EXPECT_EQ(r.MultiPro, 0);
    EXPECT_EQ(doks(r.DOKPunkteArray),
              (Liste{"Z01",   "Z08",   "Z35",   "Z47",    "Z78",    "Z84",    "Z85",    "Z91",    "AWG",    "CW",
                     "DMC",   "DN",    "DRF",   "DRK",    "DSA",    "DSW",    "DVH",    "DVS",    "DVW",    "FIH",
                     "FUBZ",  "GDM",   "IPA",   "JR",     "JSZ19",  "JUH",    "KIDS",   "LMM",    "MF",     "NOTH",
                     "QRP",   "RTC",   "SAX",   "SWL",    "VO",     "VFDB",   "VFDB70", "VFDBHQ", "WFFDL",  "YL",
                     "YLH",   "YLS",   "YLW",   "2025CH", "25BVS",  "25H65",  "25Z91",  "30H63",  "500DOM", "60SBK",
                     "60WOF", "70H07", "MORSE", "70IPA",  "70LBFA", "BOWA20", "ERZ19"}));
    // The count guards the long literal above: an entry dropped from both the rules and the
    // expected list would still compare equal, but no longer give 57.
    EXPECT_EQ(doks(r.DOKPunkteArray).size(), 57u);
    EXPECT_EQ(distrikte(r.DistriktPunkteArray), "HSW");
    EXPECT_TRUE(r.DOKMultiErlaubtArray == r.DOKPunkteArray);
    EXPECT_EQ(distrikte(r.DistriktMultiErlaubtArray), "HSW");
    EXPECT_EQ(menge(r.Drucken), "{1,2,3,4,5,6}");
    EXPECT_FALSE(r.SchalterAuswertungSichtbar);
    EXPECT_EQ(cabrillo(r), "|||||||");
}

TEST_F(DOK1, Kind_S_Categories) {
    const char* nr = "7/7 Nr ''";
    const char* dok = "4/4 DOK 'H01'";
    const char* keins = "0/0 - ''";
    const char* multi = "{4} DOK||";
    // Callbegrenzung separates the two halves of the table: 9 for the transmitting classes and for
    // undefined categories, 0 for the listener classes 5 to 8. Apart from the listener flag, each
    // listener row repeats the transmitting row four places above it.
    pruefeZweige('S', "H01",
                 {
                     {0, "CW", "bi", nr, dok, keins, multi, false, "Callbegrenzung=9"},
                     {1, "CW", "bi", nr, dok, keins, multi, false, "Callbegrenzung=9"},
                     {2, "SSB", "bi", nr, dok, keins, multi, false, "Callbegrenzung=9"},
                     {3, "SSB,CW,FM", "k", nr, dok, keins, multi, false, "Callbegrenzung=9"},
                     {4, "SSB,CW,FM", "l", nr, dok, keins, multi, false, "Callbegrenzung=9"},
                     {5, "CW", "bi", nr, dok, keins, multi, true, "Callbegrenzung=0"},
                     {6, "SSB", "bi", nr, dok, keins, multi, true, "Callbegrenzung=0"},
                     {7, "SSB,CW,FM", "k", nr, dok, keins, multi, true, "Callbegrenzung=0"},
                     {8, "SSB,CW,FM", "l", nr, dok, keins, multi, true, "Callbegrenzung=0"},
                     {9, "", "", nr, dok, keins, multi, false, "Callbegrenzung=9"},
                 });
}

TEST_F(DOK1, Kind_S_Points) {
    // Neither category, distance nor DOK changes the single point; 200 lies far past the eight
    // categories and still scores. A duplicate gives 0 in each of them.
    for (std::uint8_t art : {0, 1, 5, 8, 200}) {
        EXPECT_EQ(punkte('S', art, qso("DL1ABC", "H01", 300)), 1);
        EXPECT_EQ(punkte('S', art, qso("DK0XYZ", "")), 1);
        TContLog dupe = qso("DL1ABC", "A01");
        dupe.istdoppelt = 1;
        EXPECT_EQ(punkte('S', art, dupe), 0);
    }
}

} // namespace
