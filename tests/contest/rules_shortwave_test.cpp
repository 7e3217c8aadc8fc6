// The national short-wave contests: the rules record of each kind and category, and
// worked example QSOs with their points, written from the contest rules.
#include "base/dates.h"
#include "rules_support.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using contesttest::baender;
using contesttest::baue;
using contesttest::kategorien;
using contesttest::modi;
using contesttest::QSOWerte;

namespace {

using Modi = std::vector<std::string>;

// Builds a header from the values that the national rules use to tell German stations from foreign
// ones, plus the category. The rest is value-initialised, so a test that needs an age or a locator
// sets ODX or MLOC itself.
TContestKopf kopf(const char* call, const char* dok, std::uint8_t teilnahmeart = 0) {
    TContestKopf k{};
    k.Nummer = 3;
    k.Call = call;
    k.DOK = dok;
    k.Teilnahmeart = teilnahmeart;
    return k;
}

const std::string kHinweisT = "Enter the operators\r\nSet CATEGORY-TRANSMITTER(ONE,TWO,UNLIMITED)";

// Fixture for all kinds in this group. It fixes the clock, which the lookup test relies on: the
// date recorded for each prefix search must be the day given here.
class ShortWave : public contesttest::WeltRegelnTest {
protected:
    ShortWave() : WeltRegelnTest({2021, 4, 18, 9, 30, 0, 0}, -120) {}
};

// ---- every kind of the group -------------------------------------------------------------

// Any category byte gives a defined record: the fields none of these kinds sets keep the
// frame's values, and every value beyond the last category row a kind lists gives the
// same record as the first such value.
TEST_F(ShortWave, EveryCategoryByteGivesADefinedRecord) {
    struct Art {
        char typ;
        int letzteZeile; // the last Teilnahmeart the kind's table lists
        bool nutzeZus;
    };
    // The second value is the last listed category of each kind. When a kind gains a category,
    // this number must grow with it, or the new row would be compared with the record for unlisted
    // values and fail.
    for (const Art a : {Art{'W', 9, true}, Art{'u', 3, true}, Art{'t', 6, true}, Art{'X', 6, true},
                        Art{kTypC8, 5, true}, Art{'.', 8, false}}) {
        for (const char* call : {"DL1ABC", "OE1XYZ"}) {
            TContestKopf k = kopf(call, "F19", static_cast<std::uint8_t>(a.letzteZeile + 1));
            // Built with the first value beyond the table, for instance 10 for 'W'. It is the
            // yardstick for all larger bytes, and it is built anew for each call because a German
            // and a foreign station get different records.
            const TContestRec jenseits = baue(a.typ, k);
            // The counter is an int on purpose: a std::uint8_t would wrap from 255 to 0 and the
            // condition would hold forever. The value is narrowed only when the header is made.
            for (int art = 0; art <= 255; ++art) {
                // A new header for every pass, because building a record can change it. A NutzeZus
                // left over from the pass before would make the check below succeed without
                // reason.
                k = kopf(call, "F19", static_cast<std::uint8_t>(art));
                const TContestRec r = baue(a.typ, k);
                const std::string was = "kind " + std::to_string(int(a.typ)) + " " + call + " Teilnahmeart " +
                                        std::to_string(art);
                contesttest::erwarteRahmenfelder(r, was);
                // Read from the header after the build, not from the record. The five DARC and
                // FUNK.TAG kinds mark the header there, whereas '.' must leave it at 0.
                EXPECT_EQ(k.NutzeZus != 0, a.nutzeZus) << was;
                if (art > a.letzteZeile) {
                    EXPECT_TRUE(r == jenseits) << was;
                }
            }
        }
    }
}

// ---- 'W': Worked All Germany ---------------------------------------------------------------

TEST_F(ShortWave, WAGRecordOfAGermanStation) {
    // Category 6, mixed with high power, stands for the fields that do not depend on the category.
    // Those that do are checked row by row in WAGCategories.
    TContestKopf k = kopf("DL1ABC", "F19", 6);
    const TContestRec r = baue('W', k);

    EXPECT_EQ(r.Druckcaption, "Worked All Germany (WAG) Contest");
    EXPECT_EQ(r.imgtitelcaption, "VELMAR WAG");
    EXPECT_EQ(r.Progname, "Velmar WAG Version 2020-2.0");
    EXPECT_EQ(r.CabrilloName, "WAG");
    EXPECT_EQ(r.DatumVon, "17.10.2020");
    EXPECT_EQ(r.Datumbis, "18.10.2020");
    EXPECT_EQ(r.zeitvon, "15:00:00");
    EXPECT_EQ(r.zeitbis, "14:59:59");
    EXPECT_FALSE(r.ZeitBandAuto);
    EXPECT_EQ(kategorien(r), (contesttest::TKategorieZeilen{
                                 {"Single operator, CW, low power", "Single-CW-low"},
                                 {"Single operator, CW, high power", "Single-CW-high"},
                                 {"Single operator, SSB, low power", "Single-SSB-low"},
                                 {"Single operator, SSB, high power", "Single-SSB-high"},
                                 {"Single operator, mixed, low power", "Single-mixed-low"},
                                 {"Single operator, mixed, high power", "Single-mixed-high"},
                                 {"Single operator, mixed, QRP", "Single-mixed-qrp"},
                                 {"Multi operator", "multiOp"},
                                 {"SWL, single operator", "SWL"},
                             }));
    EXPECT_EQ(baender(r), "bcegi"); // 80, 40, 20, 15, 10 m
    EXPECT_EQ(modi(r), (Modi{"SSB", "CW"}));
    EXPECT_EQ(r.Callbegrenzung, 8);
    EXPECT_EQ(r.MultiPro, 0);
    // Joining the two names checks both with one line, since the result is empty only when each
    // part is. The same form is used for other groups of texts that must stay unset.
    EXPECT_EQ(r.cmulti2name + r.cmulti3name, "");
    EXPECT_TRUE(r.SchalterAuswertungSichtbar);
    EXPECT_EQ(r.Drucken, Menge({1, 2, 4, 5, 6, 9}));
    EXPECT_EQ(r.DrittRSTr + r.DrittRSTs, 0);
    EXPECT_EQ(r.RST3caption, "");
    EXPECT_TRUE(r.sDrittRSTs.empty());
    EXPECT_FALSE(r.LfdNr000);
    EXPECT_NE(k.NutzeZus, 0);
}

// The exchange, multipliers, modes and Cabrillo values by category, for a German station
// (DL call, DOK F19), one without DOK, and a station abroad whose DOK is none.
TEST_F(ShortWave, WAGCategories) {
    struct Zeile {
        const char* call;
        const char* dok;
        std::uint8_t art;
        Modi modi;
        std::int32_t zweitR, zweitS;
        const char* caption;
        const char* gesendet;
        TMenge256 multi;
        const char* multiName;
        const char* power;
        const char* op;
        const char* mode;
        bool hinweisT;
        bool swl;
    };
    // A German station counts DXCC entities and a foreign one counts districts, so the two sets
    // have nothing in common. Listeners get only 18, whichever country they are in.
    const TMenge256 dxcc = Menge({2, 3, 14}), distrikt = Menge({18, 21});
    // In the German rows the single-mode categories 0 to 4 have type 4 for the sent part and the
    // mixed ones have 0, while the caption and the default DOK stay the same. A listener, category
    // 9, turns the exchange round: 4 received, 7 sent. Category 10 has the mixed exchange but
    // leaves the Cabrillo fields empty. An empty DOK becomes "NM" only for a German station.
    const Zeile zeilen[] = {
        {"DL1ABC", "F19", 0, {"CW"}, 7, 4, "lfd.Nr. / DOK", "F19", dxcc, "DXCC", "", "", "", false, false},
        {"DL1ABC", "F19", 1, {"CW"}, 7, 4, "lfd.Nr. / DOK", "F19", dxcc, "DXCC", "LOW", "SINGLE-OP", "CW", false, false},
        {"DL1ABC", "F19", 2, {"CW"}, 7, 4, "lfd.Nr. / DOK", "F19", dxcc, "DXCC", "HIGH", "SINGLE-OP", "CW", false, false},
        {"DL1ABC", "F19", 3, {"SSB"}, 7, 4, "lfd.Nr. / DOK", "F19", dxcc, "DXCC", "LOW", "SINGLE-OP", "SSB", false, false},
        {"DL1ABC", "F19", 4, {"SSB"}, 7, 4, "lfd.Nr. / DOK", "F19", dxcc, "DXCC", "HIGH", "SINGLE-OP", "SSB", false, false},
        {"DL1ABC", "F19", 5, {"SSB", "CW"}, 7, 0, "lfd.Nr. / DOK", "F19", dxcc, "DXCC", "LOW", "SINGLE-OP", "MIXED", false, false},
        {"DL1ABC", "F19", 6, {"SSB", "CW"}, 7, 0, "lfd.Nr. / DOK", "F19", dxcc, "DXCC", "HIGH", "SINGLE-OP", "MIXED", false, false},
        {"DL1ABC", "F19", 7, {"SSB", "CW"}, 7, 0, "lfd.Nr. / DOK", "F19", dxcc, "DXCC", "QRP", "SINGLE-OP", "MIXED", false, false},
        {"DL1ABC", "F19", 8, {"SSB", "CW"}, 7, 0, "lfd.Nr. / DOK", "F19", dxcc, "DXCC", "HIGH", "MULTI-OP", "MIXED", true, false},
        {"DL1ABC", "F19", 9, {"SSB", "CW"}, 4, 7, "DOK", "F19", Menge({18}), "Distrikt", "LOW", "SINGLE-OP", "MIXED", true, true},
        {"DL1ABC", "F19", 10, {"SSB", "CW"}, 7, 0, "lfd.Nr. / DOK", "F19", dxcc, "DXCC", "", "", "", false, false},
        {"DL1ABC", "", 6, {"SSB", "CW"}, 7, 0, "lfd.Nr. / DOK", "NM", dxcc, "DXCC", "HIGH", "SINGLE-OP", "MIXED", false, false},
        {"DL1ABC", "", 1, {"CW"}, 7, 4, "lfd.Nr. / DOK", "NM", dxcc, "DXCC", "LOW", "SINGLE-OP", "CW", false, false},
        // A station abroad receives the DOK and sends serial numbers without a default.
        {"OE1XYZ", "OEV", 0, {"CW"}, 4, 4, "DOK", "", distrikt, "Distrikt", "", "", "", false, false},
        {"OE1XYZ", "OEV", 1, {"CW"}, 4, 4, "DOK", "", distrikt, "Distrikt", "LOW", "SINGLE-OP", "CW", false, false},
        {"OE1XYZ", "OEV", 4, {"SSB"}, 4, 4, "DOK", "", distrikt, "Distrikt", "HIGH", "SINGLE-OP", "SSB", false, false},
        {"OE1XYZ", "OEV", 5, {"SSB", "CW"}, 4, 7, "DOK", "", distrikt, "Distrikt", "LOW", "SINGLE-OP", "MIXED", false, false},
        {"OE1XYZ", "OEV", 8, {"SSB", "CW"}, 4, 7, "DOK", "", distrikt, "Distrikt", "HIGH", "MULTI-OP", "MIXED", true, false},
        {"OE1XYZ", "OEV", 9, {"SSB", "CW"}, 4, 7, "DOK", "", Menge({18}), "Distrikt", "LOW", "SINGLE-OP", "MIXED", true, true},
        // A district DOK makes a station German whatever its call; no call makes it foreign.
        {"OE1XYZ", "F19", 5, {"SSB", "CW"}, 7, 0, "lfd.Nr. / DOK", "F19", dxcc, "DXCC", "LOW", "SINGLE-OP", "MIXED", false, false},
        {"OE1XYZ", "A0B", 5, {"SSB", "CW"}, 4, 7, "DOK", "", distrikt, "Distrikt", "LOW", "SINGLE-OP", "MIXED", false, false},
        {"", "F19", 5, {"SSB", "CW"}, 4, 7, "DOK", "", distrikt, "Distrikt", "LOW", "SINGLE-OP", "MIXED", false, false},
    };
    for (const Zeile& z : zeilen) {
        // The whole record is built for each row from call, DOK and category alone. Nothing
        // carries over from one row to the next, so rows may be added or moved freely.
        const TContestRec r = baue('W', kopf(z.call, z.dok, z.art));
        const std::string was = std::string(z.call) + " DOK " + z.dok + " Teilnahmeart " + std::to_string(z.art);
        EXPECT_EQ(modi(r), z.modi) << was;
        EXPECT_EQ(r.ZweitRSTr, z.zweitR) << was;
        EXPECT_EQ(r.ZweitRSTs, z.zweitS) << was;
        EXPECT_EQ(r.RST2caption, z.caption) << was;
        EXPECT_EQ(r.sZweitRSTs.str(), z.gesendet) << was;
        EXPECT_EQ(r.MultiSet, z.multi) << was;
        EXPECT_EQ(r.cMultiName, z.multiName) << was;
        EXPECT_EQ(r.CabrilloPower, z.power) << was;
        EXPECT_EQ(r.CabrilloOperator, z.op) << was;
        EXPECT_EQ(r.CabrilloMode, z.mode) << was;
        // Listed categories share this value, so it is derived from the number and has no column
        // of its own. Category 0 and 10 must leave it empty.
        EXPECT_EQ(r.CabrilloAssi, z.art >= 1 && z.art <= 9 ? "NON-ASSISTED" : "") << was;
        EXPECT_EQ(r.CabrilloHinweis, z.hinweisT ? kHinweisT : "") << was;
        EXPECT_EQ(r.SWLMode, z.swl) << was;
        EXPECT_EQ(r.CabrilloBand + r.CabrilloTransmitter, "") << was;
    }
}

TEST_F(ShortWave, WAGPoints) {
    struct Beispiel {
        const char* was;
        TContestKopf kopf;
        QSOWerte qso;
        bool doppelt;
        std::int32_t punkte;
    };
    const TContestKopf dl = kopf("DL1ABC", "F19", 6), ausland = kopf("OE1XYZ", "", 6);
    // Category 9 makes the station a listener, for whom the mode decides the points and no longer
    // the distance between countries. Both a German and a foreign one are needed, since the
    // country must make no difference there.
    const TContestKopf swl = kopf("DL1ABC", "F19", 9), swlAusland = kopf("OE1XYZ", "", 9);
    // A German station gets 1 for DL, 3 for another entity with the WAE flag, 5 for the remaining
    // ones and 0 without an entity. DL is tested first, so the flag does not lift it to 3. A
    // foreign station gets 3 for DL alone. A listener gets 3 for DL in CW and 1 in SSB. Blanks
    // matter differently: "DL " is still DL for a German station and a listener, but earns a
    // foreign station 0.
    const Beispiel beispiele[] = {
        {"German station works DL", dl, {.dxcc = "DL"}, false, 1},
        {"German station, DXCC DL and a blank", dl, {.dxcc = "DL "}, false, 1},
        {"German station, DL with the WAE flag", dl, {.dxcc = "DL", .wae = true}, false, 1},
        {"German station works Europe", dl, {.call = "OE3ABC", .dxcc = "OE", .wae = true}, false, 3},
        {"German station works Sicily", dl, {.call = "IT9ABC", .dxcc = "I", .wae = true}, false, 3},
        {"German station works DX", dl, {.call = "JA1ABC", .dxcc = "JA", .cont = "AS"}, false, 5},
        {"German station, a QSO without DXCC", dl, {.call = "XX9ZZZ", .dxcc = ""}, false, 0},
        {"German station, a DXCC of blanks", dl, {.call = "XX9ZZZ", .dxcc = "  "}, false, 0},
        {"German station, a dupe", dl, {.dxcc = "DL"}, true, 0},
        {"station abroad works DL", ausland, {.dxcc = "DL"}, false, 3},
        {"station abroad, DL and a blank", ausland, {.dxcc = "DL "}, false, 0},
        {"station abroad works Europe", ausland, {.call = "OK1ABC", .dxcc = "OK", .wae = true}, false, 0},
        {"station abroad, no DXCC", ausland, {.call = "XX9ZZZ"}, false, 0},
        {"listener hears DL in CW", swl, {.dxcc = "DL", .mode = "CW"}, false, 3},
        {"listener hears DL in SSB", swl, {.dxcc = "DL", .mode = "SSB"}, false, 1},
        {"listener, DXCC with blanks", swl, {.dxcc = " DL ", .mode = "CW"}, false, 3},
        {"listener hears Austria", swl, {.call = "OE3ABC", .dxcc = "OE", .mode = "CW", .wae = true}, false, 0},
        {"listener abroad hears DL", swlAusland, {.dxcc = "DL", .mode = "CW"}, false, 3},
        {"a district DOK makes a foreign call German", kopf("OE1XYZ", "F19", 6),
         {.call = "OK1ABC", .dxcc = "OK", .wae = true}, false, 3},
        {"a DOK of letter, digit, letter does not", kopf("OE1XYZ", "A0B", 6),
         {.call = "OK1ABC", .dxcc = "OK", .wae = true}, false, 0},
        {"... and scores DL as abroad", kopf("OE1XYZ", "A0B", 6), {.dxcc = "DL"}, false, 3},
        {"a district DOK without an own call is German here", kopf("", "F19", 6), {.dxcc = "DL"}, false, 1},
    };
    for (const Beispiel& b : beispiele) {
        QSOWerte w = b.qso;
        // The rule finds the own call, DOK and category in the table's header, so this must be in
        // place before the points are calculated. The record alone does not tell it where the
        // station is.
        kopfTabelle.edit = b.kopf;
        TContLog q = contesttest::qso(w);
        // The duplicate mark is not among the values of a QSOWerte, so it is set on the finished
        // QSO, which then becomes the current one of the table. That is why this test calls
        // BerechnePunkte directly.
        q.istdoppelt = b.doppelt ? 1 : 0;
        qsos.aktuell = q;
        EXPECT_EQ(BerechnePunkte('W', baue('W', b.kopf), kopfTabelle, qsos, nullptr, nullptr, nullptr),
                  b.punkte)
            << b.was;
    }
    // Checked after all examples: not a single prefix search may have been opened. This is the
    // difference from the FUNK.TAG rule, which does look up calls for foreign stations.
    EXPECT_TRUE(welt.protokoll.geoeffnet.empty()); // the rule reads stored values only
}

// ---- 'u': DARC-Ausbildungscontest ----------------------------------------------------------

TEST_F(ShortWave, TrainingContestRecord) {
    // Category 0 is included beside the three listed ones, since everything but the sent part is
    // expected to be equal for all four.
    for (const std::uint8_t art : {0, 1, 2, 3}) {
        TContestKopf k = kopf("DO1ABC", "F19", art);
        const TContestRec r = baue('u', k);
        const std::string was = "Teilnahmeart " + std::to_string(art);
        EXPECT_EQ(r.Druckcaption, "DARC-Ausbildungscontest") << was;
        EXPECT_EQ(r.imgtitelcaption, "Velmar Starter") << was;
        EXPECT_EQ(r.Progname, "Velmar Starter Version 2020-1.0") << was;
        EXPECT_EQ(r.CabrilloName, "AC") << was;
        // The four values are joined without separators: twice the same day, then start and end. A
        // change in any one of them breaks the comparison, and the failure shows the whole joined
        // text.
        EXPECT_EQ(r.DatumVon + r.Datumbis + r.zeitvon + r.zeitbis, "17.10.202017.10.202012:00:0014:30:00") << was;
        EXPECT_TRUE(r.ZeitBandAuto) << was;
        EXPECT_EQ(kategorien(r), (contesttest::TKategorieZeilen{
                                     {"Einsteiger: Stationen mit einem DN- oder DO-Rufzeichen", "Einsteiger"},
                                     {"Fortgeschrittene: Alle anderen deutschen Stationen", "Fortgeschrittene"},
                                     {"Stationen aus dem Ausland", "Ausland"},
                                 }))
            << was;
        EXPECT_EQ(modi(r), (Modi{"SSB", "CW"})) << was;
        EXPECT_EQ(baender(r), "bc") << was;
        EXPECT_EQ(r.ZweitRSTr, 4) << was;
        // The category decides here and not the call: the header holds DO1ABC throughout, yet
        // category 3, stations from abroad, switches the sent part to type 7 and drops the default
        // DOK.
        EXPECT_EQ(r.ZweitRSTs, art == 3 ? 7 : 4) << was;
        EXPECT_EQ(r.RST2caption, "DOK / lfd.Nr.") << was;
        EXPECT_EQ(r.sZweitRSTs.str(), art == 3 ? "" : "F19") << was;
        EXPECT_EQ(r.Callbegrenzung, 1) << was;
        EXPECT_EQ(r.MultiSet, Menge({2, 3, 14, 18})) << was;
        EXPECT_EQ(r.MultiPro, 0) << was;
        EXPECT_EQ(r.cMultiName, "Distrikt") << was;
        EXPECT_EQ(r.cmulti2name, "DXCC") << was;
        EXPECT_FALSE(r.SchalterAuswertungSichtbar) << was;
        EXPECT_EQ(r.Drucken, Menge({1, 2, 4, 5, 6, 9})) << was;
        EXPECT_EQ(r.CabrilloMode + r.CabrilloPower + r.CabrilloOperator + r.CabrilloAssi + r.CabrilloHinweis, "")
            << was;
        EXPECT_FALSE(r.SWLMode) << was;
    }
    // A missing DOK is replaced by "NM". The header has category 0, which behaves like the two
    // German classes in this respect.
    EXPECT_EQ(baue('u', kopf("DL1ABC", "")).sZweitRSTs.str(), "NM");
}

TEST_F(ShortWave, TrainingContestPoints) {
    struct Beispiel {
        const char* call;
        std::int32_t punkte;
    };
    // Calls beginning with capital "DN" or "DO" earn 2 and others 1. "DOA" shows that three
    // characters are enough, while "DO" has the right letters but is too short and earns 0. Small
    // letters are not recognised as a training call.
    for (const Beispiel& b : {Beispiel{"DO1ABC", 2}, Beispiel{"DN3XYZ", 2}, Beispiel{"DOA", 2},
                              Beispiel{"DL1ABC", 1}, Beispiel{"DK0XX", 1}, Beispiel{"OE1XYZ", 1},
                              Beispiel{"do1abc", 1}, Beispiel{"DO", 0}, Beispiel{"", 0}}) {
        EXPECT_EQ(punkte('u', kopf("DL1ABC", "F19", 1), {.call = b.call}), b.punkte) << b.call;
    }
}

// ---- 't' and 'X': Easter and Christmas contests --------------------------------------------

TEST_F(ShortWave, EasterAndChristmasRecords) {
    struct Art {
        char typ;
        const char* druck;
        const char* img;
        const char* prog;
        const char* cabrillo;
        const char* termine;
        contesttest::TKategorieZeilen kategorien;
    };
    // Both contests have the same six categories, so the texts are written once. Only the order
    // differs: Easter lists SSB before CW, Christmas CW before SSB.
    const std::pair<std::string, std::string> mixedLow{"Single operator, mixed, low power", "Single-mixed-low"},
        mixedHigh{"Single operator, mixed, high power", "Single-mixed-high"},
        ssbLow{"Single operator, SSB, low power", "Single-SSB-low"},
        ssbHigh{"Single operator, SSB, high power", "Single-SSB-high"},
        cwLow{"Single operator, CW, low power", "Single-CW-low"},
        cwHigh{"Single operator, CW, high power", "Single-CW-high"};
    // The order of the pairs at the end of each row is the category number, so 3 means SSB with
    // low power at Easter but CW with low power at Christmas. Exchanging two entries would give
    // stored headers another meaning.
    const Art arten[] = {
        {'t', "DARC-Ostercontest", "Velmar Ostercontest", "Velmar Ostercontest Version 2021-1.0", "EASTER",
         "05.04.2021 05.04.2021 15:00:00 17:30:00", {mixedLow, mixedHigh, ssbLow, ssbHigh, cwLow, cwHigh}},
        {'X', "DARC-Weihnachtscontest", "VELMAR XMAS", "Velmar XMAS Version 2020-1.0", "DARC-XMAS",
         "26.12.2020 26.12.2020 08:30:00 10:59:00", {mixedLow, mixedHigh, cwLow, cwHigh, ssbLow, ssbHigh}},
    };
    for (const Art& a : arten) {
        TContestKopf k = kopf("DL1ABC", "F19", 1);
        const TContestRec r = baue(a.typ, k);
        EXPECT_EQ(r.Druckcaption, a.druck);
        EXPECT_EQ(r.imgtitelcaption, a.img);
        EXPECT_EQ(r.Progname, a.prog);
        EXPECT_EQ(r.CabrilloName, a.cabrillo);
        // Joined with blanks in the order start day, end day, start time, end time, to match the
        // single text in the table.
        EXPECT_EQ(r.DatumVon + " " + r.Datumbis + " " + r.zeitvon + " " + r.zeitbis, a.termine);
        EXPECT_FALSE(r.ZeitBandAuto);
        EXPECT_EQ(kategorien(r), a.kategorien);
        EXPECT_EQ(baender(r), "bc");
        EXPECT_EQ(r.ZweitRSTr, 4);
        EXPECT_EQ(r.ZweitRSTs, 4);
        EXPECT_EQ(r.RST2caption, "DOK / lfd.Nr.");
        EXPECT_EQ(r.sZweitRSTs.str(), "F19");
        EXPECT_EQ(r.Callbegrenzung, 2);
        EXPECT_EQ(r.MultiSet, Menge({1, 4}));
        EXPECT_EQ(r.MultiPro, 0);
        EXPECT_EQ(r.cMultiName, "DOK");
        EXPECT_EQ(r.cmulti2name, "Prefix");
        EXPECT_FALSE(r.SchalterAuswertungSichtbar);
        EXPECT_EQ(r.Drucken, Menge({1, 2, 4, 5, 6, 9}));
        EXPECT_EQ(r.CabrilloBand + r.CabrilloTransmitter + r.CabrilloHinweis, "");
        EXPECT_NE(k.NutzeZus, 0);
    }
}

TEST_F(ShortWave, EasterAndChristmasCategories) {
    struct Zeile {
        std::uint8_t art;
        Modi ostern;
        const char* powerOstern;
        const char* modeOstern;
        Modi weihnachten;
        const char* powerWeihnachten;
        const char* modeWeihnachten;
    };
    // Categories 1 and 2 agree in both contests, and 3 to 6 have SSB and CW exchanged. The rows 0
    // and 7 frame the listed range: unlike 'W', these kinds leave the modes empty for a category
    // that was not chosen.
    const Zeile zeilen[] = {
        {0, {}, "", "", {}, "", ""},
        {1, {"SSB", "CW"}, "LOW", "MIXED", {"SSB", "CW"}, "LOW", "MIXED"},
        {2, {"SSB", "CW"}, "HIGH", "MIXED", {"SSB", "CW"}, "HIGH", "MIXED"},
        {3, {"SSB"}, "LOW", "SSB", {"CW"}, "LOW", "CW"},
        {4, {"SSB"}, "HIGH", "SSB", {"CW"}, "HIGH", "CW"},
        {5, {"CW"}, "LOW", "CW", {"SSB"}, "LOW", "SSB"},
        {6, {"CW"}, "HIGH", "CW", {"SSB"}, "HIGH", "SSB"},
        {7, {}, "", "", {}, "", ""},
    };
    for (const Zeile& z : zeilen) {
        const bool gelistet = z.art >= 1 && z.art <= 6;
        const TContestRec t = baue('t', kopf("DL1ABC", "F19", z.art));
        const TContestRec x = baue('X', kopf("DL1ABC", "F19", z.art));
        const std::string was = "Teilnahmeart " + std::to_string(z.art);
        EXPECT_EQ(modi(t), z.ostern) << was;
        EXPECT_EQ(t.CabrilloPower, z.powerOstern) << was;
        EXPECT_EQ(t.CabrilloMode, z.modeOstern) << was;
        EXPECT_EQ(modi(x), z.weihnachten) << was;
        EXPECT_EQ(x.CabrilloPower, z.powerWeihnachten) << was;
        EXPECT_EQ(x.CabrilloMode, z.modeWeihnachten) << was;
        // Both records must agree in these two fields for each category, so they are checked in
        // one loop. Pointers are used because a braced list of the records themselves would copy
        // them.
        for (const TContestRec* r : {&t, &x}) {
            EXPECT_EQ(r->CabrilloAssi, gelistet ? "NON-ASSISTED" : "") << was;
            EXPECT_EQ(r->CabrilloOperator, gelistet ? "SINGLE-OP" : "") << was;
        }
    }
}

// The inline test of a German call: D and one of A..H or J..R (DM is German, DI and DS
// are not); a call of one character or none counts as German.
TEST_F(ShortWave, EasterAndChristmasSendSerialNumbersFromAbroad) {
    struct Fall {
        const char* call;
        const char* dok;
        std::int32_t gesendet;
        const char* text;
    };
    // Only the call decides. An "F19" with OE1XYZ stays foreign and sends type 7, where the 'W'
    // record would take the station as German. The default text does not depend on the country
    // either: the DOK is filled in as it stands, even "Z", and "NM" replaces a missing one.
    for (const Fall& f : {Fall{"DL1ABC", "F19", 4, "F19"}, Fall{"DR1A", "", 4, "NM"}, Fall{"DA0HQ", "Z", 4, "Z"},
                          Fall{"D", "", 4, "NM"}, Fall{"", "F19", 4, "F19"}, Fall{"DM1ABC", "F19", 4, "F19"}, Fall{"DS1ABC", "F19", 7, "F19"},
                          Fall{"DI1ABC", "", 7, "NM"}, Fall{"OE1XYZ", "", 7, "NM"}, Fall{"OE1XYZ", "F19", 7, "F19"}}) {
        for (char typ : {'t', 'X'}) {
            const TContestRec r = baue(typ, kopf(f.call, f.dok, 1));
            // The received part has the same type for stations at home and abroad; only the sent
            // one changes.
            EXPECT_EQ(r.ZweitRSTr, 4) << typ << " " << f.call;
            EXPECT_EQ(r.ZweitRSTs, f.gesendet) << typ << " " << f.call;
            EXPECT_EQ(r.sZweitRSTs.str(), f.text) << typ << " " << f.call;
        }
    }
}

TEST_F(ShortWave, EasterAndChristmasScoreOnePerQSO) {
    for (char typ : {'t', 'X'}) {
        EXPECT_EQ(punkte(typ, kopf("DL1ABC", "F19", 1), {.call = "DL1ABC", .dxcc = "DL"}), 1);
        EXPECT_EQ(punkte(typ, kopf("OE1XYZ", "", 5), {.call = "JA1ABC", .dxcc = "JA", .mode = "CW"}), 1);
        EXPECT_EQ(punkte(typ, kopf("DL1ABC", "F19", 1), {.call = "ABC"}), 1);
        // The counterpart of the line above: three characters score, two do not. Own call, country
        // and mode have no influence on the single point.
        EXPECT_EQ(punkte(typ, kopf("DL1ABC", "F19", 1), {.call = "AB"}), 0);
    }
}

// ---- control code 8: FUNK.TAG Kassel -------------------------------------------------------

TEST_F(ShortWave, FunkTagRecord) {
    // Category 1 gives the short-wave form of the record. Category 5 differs in bands, exchange
    // and multipliers and has its own block in FunkTagCategories.
    TContestKopf k = kopf("DL1ABC", "F19", 1);
    const TContestRec r = baue(kTypC8, k);
    EXPECT_EQ(r.Druckcaption, "FUNK.TAG Kassel Contest");
    EXPECT_EQ(r.imgtitelcaption, "VELMAR FUNK.TAG");
    EXPECT_EQ(r.Progname, "Velmar FUNK.TAG Version 2021-2.0");
    EXPECT_EQ(r.CabrilloName, "FUNK.TAG");
    EXPECT_EQ(r.DatumVon + " " + r.Datumbis + " " + r.zeitvon + " " + r.zeitbis,
              "18.04.2021 18.04.2021 07:00:00 18:00:00");
    EXPECT_FALSE(r.ZeitBandAuto);
    EXPECT_EQ(kategorien(r), (contesttest::TKategorieZeilen{
                                 {"SOP AB SSB LP", "SOP_AB_SSB_LP"},
                                 {"SOP AB CW LP", "SOP_AB_CW_LP"},
                                 {"SOP AB Mixed LP", "SOP_AB_Mixed_LP"},
                                 {"SWL KW", "SWL_KW"},
                                 {"SOP 2m Mixed, LP", "SOP_2m_Mixed_LP"},
                             }));
    EXPECT_EQ(r.ZweitRSTr, 7);
    EXPECT_EQ(r.ZweitRSTs, 7);
    EXPECT_EQ(r.RST2caption, "lfd.Nr.");
    EXPECT_TRUE(r.sZweitRSTs.empty());
    EXPECT_EQ(r.DrittRSTr, 4);
    EXPECT_EQ(r.DrittRSTs, 4);
    EXPECT_EQ(r.RST3caption, "DOK");
    EXPECT_EQ(r.sDrittRSTs.str(), "F19");
    EXPECT_TRUE(r.LfdNr000);
    EXPECT_EQ(r.Callbegrenzung, 8);
    EXPECT_EQ(r.MultiSet, Menge({1, 18, 21}));
    EXPECT_EQ(r.MultiPro, 0);
    EXPECT_EQ(r.cMultiName, "Distrikt");
    EXPECT_EQ(r.cmulti2name, "Prefix");
    EXPECT_FALSE(r.SchalterAuswertungSichtbar);
    EXPECT_EQ(r.Drucken, Menge({1, 2, 4, 5, 6, 9}));
    EXPECT_NE(k.NutzeZus, 0);

    // Without a DOK a German station sends "NM"; a station abroad sends nothing and
    // counts districts and German prefixes.
    EXPECT_EQ(baue(kTypC8, kopf("DL1ABC", "", 1)).sDrittRSTs.str(), "NM");
    const TContestRec ausland = baue(kTypC8, kopf("OE1XYZ", "OEV", 1));
    EXPECT_TRUE(ausland.sDrittRSTs.empty());
    // The type of the third part stays the same for a foreign station and only its default text is
    // dropped, so the operator still has a field to fill.
    EXPECT_EQ(ausland.DrittRSTs, 4);
    // Multiplier 22 takes the place of 1 for a station abroad, while the two district multipliers
    // 18 and 21 stay.
    EXPECT_EQ(ausland.MultiSet, Menge({18, 21, 22}));
}

TEST_F(ShortWave, FunkTagCategories) {
    struct Zeile {
        std::uint8_t art;
        const char* baender;
        Modi modi;
        const char* mode;
        bool swl;
    };
    // Category 5 is missing because it is checked on its own below. Category 0 has the bands and
    // mode of 1 but no Cabrillo values, and 6, the first unlisted value, has neither bands nor
    // modes.
    const Zeile zeilen[] = {
        {0, "bc", {"SSB"}, "", false},
        {1, "bc", {"SSB"}, "SSB", false},
        {2, "bc", {"CW"}, "CW", false},
        {3, "bc", {"CW", "SSB"}, "MIXED", false},
        {4, "bc", {"CW", "SSB"}, "MIXED", true},
        {6, "", {}, "", false},
    };
    for (const Zeile& z : zeilen) {
        const TContestRec r = baue(kTypC8, kopf("DL1ABC", "F19", z.art));
        const bool gelistet = z.art >= 1 && z.art <= 4;
        const std::string was = "Teilnahmeart " + std::to_string(z.art);
        EXPECT_EQ(baender(r), z.baender) << was;
        EXPECT_EQ(modi(r), z.modi) << was;
        EXPECT_EQ(r.CabrilloMode, z.mode) << was;
        EXPECT_EQ(r.SWLMode, z.swl) << was;
        EXPECT_EQ(r.CabrilloAssi, gelistet ? "NON-ASSISTED" : "") << was;
        EXPECT_EQ(r.CabrilloPower, gelistet ? "LOW" : "") << was;
        EXPECT_EQ(r.CabrilloOperator, gelistet ? "SINGLE-OP" : "") << was;
        EXPECT_EQ(r.CabrilloBand, gelistet ? "ALL" : "") << was;
        // The last three checks hold for every row, also for 0 and 6: duplicate limit, received
        // DOK and multipliers belong to the general part of the record and do not depend on a
        // listed category.
        EXPECT_EQ(r.Callbegrenzung, 8) << was;
        EXPECT_EQ(r.DrittRSTr, 4) << was;
        EXPECT_EQ(r.MultiSet, Menge({1, 18, 21})) << was;
    }

    // 2 m: the locator instead of the DOK, duplicates per band, no multipliers.
    TContestKopf k = kopf("DL1ABC", "F19", 5);
    // The helper leaves the locator empty, so it is set here. It must come back as the default
    // text of the third part, in the place where the other categories send the DOK.
    k.MLOC = "JO41CH";
    const TContestRec r = baue(kTypC8, k);
    EXPECT_EQ(baender(r), "k");
    EXPECT_EQ(modi(r), (Modi{"CW", "SSB", "FM"}));
    EXPECT_EQ(r.Callbegrenzung, 2);
    EXPECT_EQ(r.ZweitRSTr, 7);
    EXPECT_EQ(r.ZweitRSTs, 7);
    EXPECT_EQ(r.RST2caption, "lfd.Nr.");
    EXPECT_TRUE(r.sZweitRSTs.empty());
    EXPECT_EQ(r.DrittRSTr, 6);
    EXPECT_EQ(r.DrittRSTs, 6);
    EXPECT_EQ(r.RST3caption, "LOC");
    EXPECT_EQ(r.sDrittRSTs.str(), "JO41CH");
    EXPECT_TRUE(r.MultiSet.none());
    EXPECT_EQ(r.cMultiName + r.cmulti2name, "");
    EXPECT_EQ(r.Drucken, Menge({1, 2, 4, 5, 6, 13}));
    // All five Cabrillo texts must be empty although category 5 is a listed one. That is why
    // gelistet above ends at 4.
    EXPECT_EQ(r.CabrilloMode + r.CabrilloAssi + r.CabrilloPower + r.CabrilloOperator + r.CabrilloBand, "");
    EXPECT_TRUE(r.LfdNr000);
    EXPECT_FALSE(r.SWLMode);
}

// A German station scores every QSO without a lookup; a station abroad scores only QSOs
// whose call the lookup places in Germany.
TEST_F(ShortWave, FunkTagPoints) {
    struct Beispiel {
        const char* was;
        TContestKopf kopf;
        QSOWerte qso;
        std::int32_t punkte;
    };
    // Two questions are combined: does the QSO count, and what is it worth? For a German station
    // every partner counts; for a foreign one only a call that the lookup places in Germany. The
    // worth is 1, or 3 for a listener in CW, or the distance on 2 m with 65535 as the limit. So
    // 250 km to a Polish station give a foreign operator 0, and a stored entity "DL" does not help
    // a Czech call.
    const Beispiel beispiele[] = {
        {"German station works Austria", kopf("DL1ABC", "F19", 1), {.call = "OE3ABC", .dxcc = "OE"}, 1},
        {"German station works DL", kopf("DL1ABC", "F19", 3), {.call = "DK0XX", .dxcc = "DL"}, 1},
        {"German listener hears CW", kopf("DL1ABC", "F19", 4), {.call = "OK1ABC", .mode = "CW"}, 3},
        {"German listener hears SSB", kopf("DL1ABC", "F19", 4), {.call = "OK1ABC", .mode = "SSB"}, 1},
        {"2 m scores the distance", kopf("DL1ABC", "F19", 5), {.call = "DL1XYZ", .km = 345}, 345},
        {"2 m without a locator", kopf("DL1ABC", "F19", 5), {.call = "DL1XYZ", .km = 0}, 0},
        {"2 m beyond the points field", kopf("DL1ABC", "F19", 5), {.call = "DL1XYZ", .km = 70000}, 65535},
        {"abroad works DL", kopf("OE1XYZ", "", 1), {.call = "DL1ABC"}, 1},
        {"abroad works a DO call", kopf("OE1XYZ", "", 1), {.call = "DO7XX"}, 1},
        {"abroad works a portable German call", kopf("OE1XYZ", "", 3), {.call = "DK0XX/P"}, 1},
        {"abroad works the stored entity DL, but the call is Czech", kopf("OE1XYZ", "", 1),
         {.call = "OK1ABC", .dxcc = "DL"}, 0},
        {"abroad works Austria", kopf("OE1XYZ", "", 1), {.call = "OE3ABC"}, 0},
        {"abroad works a call the list does not know", kopf("OE1XYZ", "", 1), {.call = "XX9ZZZ"}, 0},
        {"listener abroad hears DL in CW", kopf("OE1XYZ", "", 4), {.call = "DF1AB", .mode = "CW"}, 3},
        {"listener abroad hears England in CW", kopf("OE1XYZ", "", 4), {.call = "G4ABC", .mode = "CW"}, 0},
        {"2 m abroad, a German station", kopf("OE1XYZ", "", 5), {.call = "DL1XYZ", .km = 250}, 250},
        {"2 m abroad, a Polish station", kopf("OE1XYZ", "", 5), {.call = "SP1ABC", .km = 250}, 0},
        {"a district DOK makes a foreign call German", kopf("OE1XYZ", "F19", 1), {.call = "OE3ABC"}, 1},
        {"no own call counts as abroad", kopf("", "F19", 1), {.call = "OE3ABC"}, 0},
    };
    // No lists are passed here, so the lookup has to manage without them. How they are handed over
    // is the subject of the next test.
    for (const Beispiel& b : beispiele) EXPECT_EQ(punkte(kTypC8, b.kopf, b.qso), b.punkte) << b.was;
}

// The lookup of a station abroad: the caller's main list only (the own and special
// tables are the lookup's own), today's date, the choice dialog off during the lookup
// and back afterwards, and every lookup object freed, whatever the lookup answers.
TEST_F(ShortWave, FunkTagLookupOfAStationAbroad) {
    contesttest::Tabellen tab;
    const TContestKopf ausland = kopf("OE1XYZ", "", 1);
    // A reference to the log of the test world, not a copy: the entries made by the calls below
    // and the switches set further down have to reach the same object.
    auto& p = welt.protokoll;

    // Run with the flag on and off, because code that simply switched it on again afterwards would
    // pass with true alone. The second pass shows that the former value is restored.
    for (bool menue : {true, false}) {
        Prefixe().GlobPrefixMenue = menue;
        EXPECT_EQ(punkte(kTypC8, ausland, {.call = "DL1ABC"}, tab.h(), tab.e(), tab.s()), 1);
        // Passed without a main list but with the other two, so that the log can tell whether each
        // list arrives where it should. An unknown call also takes the path on which the lookup
        // finds nothing.
        EXPECT_EQ(punkte(kTypC8, ausland, {.call = "XX9ZZZ"}, nullptr, tab.e(), tab.s()), 0);
        EXPECT_EQ(Prefixe().GlobPrefixMenue, menue);
        EXPECT_EQ(p.lebend, 0);
    }
    // Two passes with two QSOs each open four searches. The ASSERT is needed because the loop
    // below reads four entries by index.
    ASSERT_EQ(p.geoeffnet.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        // Even entries come from the first call of a pass, which gave tab.h(), and odd ones from
        // the second, which gave none. The other two lists were passed each time and must still
        // not arrive.
        EXPECT_EQ(p.geoeffnet[i].haupt, i % 2 == 0 ? tab.h() : nullptr);
        EXPECT_EQ(p.geoeffnet[i].eig, nullptr);
        EXPECT_EQ(p.geoeffnet[i].spezial, nullptr);
        // Recorded while the search was running. In the first pass the flag was on beforehand, so
        // a false here proves that it was switched off for the search and not merely found that
        // way.
        EXPECT_FALSE(p.menueBeiSuche[i]);
        EXPECT_EQ(p.daten[i], ToDates::DMYtoDate(18, 4, 2021));
    }
    EXPECT_EQ(p.gesucht, (std::vector<std::string>{"DL1ABC", "XX9ZZZ", "DL1ABC", "XX9ZZZ"}));

    // No lookup to be had: the call is unresolved.
    p.oeffnenScheitert = true;
    EXPECT_EQ(punkte(kTypC8, ausland, {.call = "DL1ABC"}), 0);
    // False is what the second pass of the loop left behind. A failed opening must not change it,
    // even though no search took place.
    EXPECT_EQ(Prefixe().GlobPrefixMenue, false);
    // Takes the opener away altogether, a different case from one that is present and fails. The
    // former opener is kept because it is a setting of the whole program and the last part of this
    // test needs it again.
    const TPrefixSucheOeffner vorher = SetzePrefixSucheOeffner({});
    Prefixe().GlobPrefixMenue = true;
    EXPECT_EQ(punkte(kTypC8, ausland, {.call = "DL1ABC"}), 0);
    EXPECT_TRUE(Prefixe().GlobPrefixMenue);
    SetzePrefixSucheOeffner(vorher);

    // A lookup that fails by an exception still frees its object and restores the flag.
    p.oeffnenScheitert = false;
    // Opening works again, and now the search itself throws. The flag is still true from the block
    // before, so the check after the throw shows that it is restored on this way out as well.
    p.suchtMitAusnahme = true;
    EXPECT_THROW(punkte(kTypC8, ausland, {.call = "DL1ABC"}), std::runtime_error);
    EXPECT_TRUE(Prefixe().GlobPrefixMenue);
    // The count of living lookup objects must be back at 0, which needs an owner that releases the
    // object while the exception passes through, not a release at the end of the function.
    EXPECT_EQ(p.lebend, 0);
}

// ---- '.': STAYHOME Contest -------------------------------------------------------------

TEST_F(ShortWave, StayHomeRecord) {
    TContestKopf k = kopf("DL1ABC", "F19", 4);
    // An age of one digit, to show the leading zero in the sent text. The second build below uses
    // 42, which already fills both places.
    k.ODX = 7;
    const TContestRec r = baue('.', k);
    EXPECT_EQ(r.Druckcaption, "STAYHOME Contest (COVID-19 RC-EVENT)");
    EXPECT_EQ(r.imgtitelcaption, "VELMAR COVID");
    EXPECT_EQ(r.Progname, "Velmar COVID Version 2020-2.0");
    EXPECT_EQ(r.CabrilloName, "COVID-19 RADIO COMMUNICATION EVENT");
    EXPECT_EQ(r.DatumVon + " " + r.Datumbis + " " + r.zeitvon + " " + r.zeitbis,
              "06.06.2020 07.06.2020 10:00:00 09:59:00");
    EXPECT_FALSE(r.ZeitBandAuto);
    EXPECT_EQ(kategorien(r), (contesttest::TKategorieZeilen{
                                 {"STAYHOME-Station CW", ""},
                                 {"STAYHOME-Station SSB", ""},
                                 {"STAYHOME-Station Digital", ""},
                                 {"STAYHOME-Station Mixed", ""},
                                 {"andere Station CW", ""},
                                 {"andere Station SSB", ""},
                                 {"andere Station Digital", ""},
                                 {"andere Station Mixed", ""},
                             }));
    EXPECT_EQ(baender(r), "bcegi");
    EXPECT_EQ(r.ZweitRSTr, 99);
    EXPECT_EQ(r.ZweitRSTs, 99);
    EXPECT_EQ(r.RST2caption, "Alter");
    EXPECT_EQ(r.sZweitRSTs.str(), "07"); // the age with two places
    EXPECT_EQ(r.Callbegrenzung, 1);
    EXPECT_EQ(r.Drucken, Menge({1, 2, 4, 5, 6, 7, 8, 9, 12}));
    // These four values are fixed for this kind, so even the high power does not come from the
    // header. Only the Cabrillo mode changes with the category.
    EXPECT_EQ(r.CabrilloAssi, "NON-ASSISTED");
    EXPECT_EQ(r.CabrilloOperator, "SINGLE-OP");
    EXPECT_EQ(r.CabrilloPower, "HIGH");
    EXPECT_EQ(r.CabrilloBand, "ALL");
    EXPECT_EQ(r.CabrilloTransmitter + r.CabrilloHinweis, "");
    EXPECT_FALSE(r.SchalterAuswertungSichtbar);
    // Unlike the other kinds of this group, building the record must not touch the header. The
    // helper leaves NutzeZus at 0, so any change would show.
    EXPECT_EQ(k.NutzeZus, 0); // this block leaves the header alone

    k.ODX = 42;
    EXPECT_EQ(baue('.', k).sZweitRSTs.str(), "42");
}

TEST_F(ShortWave, StayHomeCategories) {
    struct Zeile {
        std::uint8_t art;
        Modi modi;
        const char* mode;
        bool multis;
    };
    // The modes repeat after four rows: 1 to 4 are STAYHOME stations, 5 to 8 the others, and only
    // the others have multipliers. Category 0 counts as CW. For 9 the list of modes is empty while
    // the Cabrillo mode is still MIXED, so the two must not be derived from each other.
    const Zeile zeilen[] = {
        {0, {"CW"}, "CW", false},
        {1, {"CW"}, "CW", false},
        {2, {"SSB"}, "SSB", false},
        {3, {"DIGITAL"}, "DIGITAL", false},
        {4, {"CW", "SSB", "DIGITAL"}, "MIXED", false},
        {5, {"CW"}, "CW", true},
        {6, {"SSB"}, "SSB", true},
        {7, {"DIGITAL"}, "DIGITAL", true},
        {8, {"CW", "SSB", "DIGITAL"}, "MIXED", true},
        {9, {}, "MIXED", false},
    };
    for (const Zeile& z : zeilen) {
        const TContestRec r = baue('.', kopf("DL1ABC", "", z.art));
        const std::string was = "Teilnahmeart " + std::to_string(z.art);
        EXPECT_EQ(modi(r), z.modi) << was;
        EXPECT_EQ(r.CabrilloMode, z.mode) << was;
        // Both sides of the condition have to be of the same type, so the empty case is written as
        // an empty TMenge256.
        EXPECT_EQ(r.MultiSet, z.multis ? Menge({2, 3, 10}) : TMenge256{}) << was;
        EXPECT_EQ(r.MultiPro, z.multis ? 1 : 0) << was;
        // The first multiplier name stays empty in every category; the names for DXCC and
        // Callmulti stand in the second and third field.
        EXPECT_EQ(r.cMultiName, "") << was;
        EXPECT_EQ(r.cmulti2name, z.multis ? "DXCC" : "") << was;
        EXPECT_EQ(r.cmulti3name, z.multis ? "Callmulti" : "") << was;
    }
}

TEST_F(ShortWave, StayHomeScoresOnePerQSO) {
    EXPECT_EQ(punkte('.', kopf("DL1ABC", "", 1), {.call = "DL1ABC", .mode = "CW"}), 1);
    EXPECT_EQ(punkte('.', kopf("DL1ABC", "", 8), {.call = "VK2ABC", .dxcc = "VK"}), 1);
    kopfTabelle.edit = kopf("DL1ABC", "", 8);
    TContLog q = contesttest::qso(QSOWerte{.call = "VK2ABC"});
    // The same QSO, but marked as a duplicate. The header is placed in the table and the QSO made
    // current by hand, because the short form punkte used above offers no way to set the mark.
    q.istdoppelt = 1;
    qsos.aktuell = q;
    EXPECT_EQ(BerechnePunkte('.', baue('.', kopfTabelle.edit), kopfTabelle, qsos, nullptr, nullptr, nullptr), 0);
}

} // namespace
