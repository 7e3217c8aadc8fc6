// The club and activity contests: every field each block sets, per category branch,
// worked example QSOs with their points, and the station file of the MRR activity.
#include "base/globals.h"
#include "contest/clubcalls.h"
#include "contest/contestfkt.h"
#include "contest/contlogalle.h"
#include "platform/paths.h"
#include "rules_catalogue_fixture.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace regeltest;

namespace {

using ClubAktivitaet = Regeln;

// ---- 'g' UKW Nordsee-Contest ---------------------------------------------------------

TEST_F(ClubAktivitaet, NorthSeaVHFRecord) {
    // The same expected record is compared for every byte in this list, so this kind must not
    // branch on Teilnahmeart: neither 0 nor 255 may change a field, although only two sections are
    // listed below.
    for (std::uint8_t art : {0, 1, 2, 3, 255}) {
        const TContestRec r = baue('g', art);
        TContestRec e = rahmen();
        // The year in this caption agrees with the header's start date of 14.03.2021, not with the
        // fixture clock, which stands in 2024. The contest dates and time windows below stay on
        // the November 2008 weekend regardless.
        titel(e, "UKW Nordsee-Contest 2021", "Velmar UKW Nordsee", "Velmar UKW Nordsee Version 2008-2.0");
        e.DatumVon = "15.11.2008";
        e.Datumbis = "16.11.2008";
        e.zeitvon = "08:30";
        e.zeitbis = "17:00";
        e.ZeitBandAuto = true;
        // Each window carries a single band: 2 m (k) on the first afternoon, then 70 cm (l) and 23
        // cm (m) on the second morning. The overall times above span both days, 08:30 being the
        // earliest window start and 17:00 the latest window end, so they are not the hours of one
        // day.
        e.BandBisZeit[1] = fenster("15.11.2008", "14:00:00", "17:00:00", "k");
        e.BandBisZeit[2] = fenster("16.11.2008", "08:30:00", "10:30:00", "l");
        e.BandBisZeit[3] = fenster("16.11.2008", "11:00:00", "12:00:00", "m");
        kategorien(e, {
                          {"Sektion A - Stationen aus dem DARC-Distrikt I", 0, "Sektion A"},
                          {"Sektion B - Stationen außerhalb DARC-Distrikt I", 0, "Sektion B"},
                      });
        modi(e, {"CW", "SSB"});
        baender(e, "klm");
        e.ZweitRSTr = e.ZweitRSTs = 7;
        e.DrittRSTr = e.DrittRSTs = 5;
        e.RST3caption = "LOC";
        // Part kind 5 sends the four-character square, so JO43KM is cut to JO43. Kind 6, used by
        // the 2 m category of 'p', sends all six characters.
        e.sDrittRSTs = "JO43";
        e.ViertRSTr = e.ViertRSTs = 4;
        e.RST4caption = "DOK";
        e.sViertRSTs = "Z99";
        e.Callbegrenzung = 1;
        e.MultiSet = Menge({4, 5});
        e.MultiPro = 0;
        e.cMultiName = "Loc";
        e.cmulti2name = "DOK";
        e.DistriktMultiErlaubtArray[1] = 'I';
        doks(e.DOKPunkteArray, {"Z02", "Z31", "Z36", "Z43", "Z53", "Z65", "40I23", "DVI", "IPAHB", "DOK", "33I28",
                                "DKTOS", "OL900", "60I15", "60VEGESACK", "75I04", "QCWA08", "30I37", "60I08",
                                "50I19", "60BHVI05", "QCWA", "YLI", "AWG", "YL", "RDP", "ND", "JR", "HFC", "FZH",
                                "DSW", "CW", "VO"});
        // Multipliers and bonus points share one DOK list and one district letter here. An entry
        // added to the points list therefore has to appear in the multiplier list as well, or this
        // comparison fails.
        e.DOKMultiErlaubtArray = e.DOKPunkteArray;
        e.DistriktPunkteArray[1] = 'I';
        e.Drucken = Menge({1, 2, 4, 5, 6, 7, 10});
        EXPECT_EQ(Abweichungen(r, e), "") << "Teilnahmeart " << int(art);
        // baue() writes the header the block worked on back into kopfTabelle.edit, so this checks
        // what the block did to the header and not a field of the record. Kinds 'g' and 'r' leave
        // 0 here; the other kinds in these tests leave a non-zero value.
        EXPECT_EQ(kopfTabelle.edit.NutzeZus, 0);
    }
}

// Distance counts 1 for the own square plus 1 for each square away. JO43 to JN49 goes from 53 to
// 49 degrees north, four squares, hence 1 + 4 = 5. A listed special DOK adds 10, so QCWA08 from
// JO43 gives 1 + 10 = 11. The own DOK overrides both parts and turns the 5 of JN49 into 0.
TEST_F(ClubAktivitaet, NorthSeaVHFPoints) {
    // Own locator JO43KM, own DOK Z99.
    struct Beispiel {
        const char* was;
        const char* loc;
        const char* dok1;
        const char* dok2;
        std::int32_t punkte;
    };
    // The last row splits its text over DOK1 and DOK2: "60VEGE" and "SA" give 8 of the 10
    // characters of the list entry 60VEGESACK. That is no match, and without a locator nothing
    // else is left to score.
    const Beispiel beispiele[] = {
        {"the own square, another sub-square", "JO43AA", "", "", 1},
        {"the next square east", "JO53", "", "", 2},
        {"four squares south", "JN49", "", "", 5},
        {"a special DOK of the region adds 10", "JO43", "QCWA08", "", 11},
        {"a district DOK adds nothing, though its district earns points", "JO43", "I23", "", 1},
        {"a listed DOK of district form adds nothing", "JO43", "Z02", "", 1},
        {"the own DOK scores nothing wherever the station is", "JN49", "Z99", "", 0},
        {"no locator and the DOK DSW", "", "DSW", "", 10},
        {"a listed DOK of two characters", "", "CW", "", 10},
        {"a DOK of one character", "JO43", "C", "", 1},
        {"neither locator nor DOK", "", "", "", 0},
        {"a locator of three characters gives no distance", "JO4", "", "", 0},
        {"a DOK not on the list", "JO43", "ABCD", "", 1},
        {"a long list entry is never reached by DOK1 and DOK2", "", "60VEGE", "SA", 0},
    };
    for (const Beispiel& b : beispiele) {
        TContLog q = qso("DL2XYZ");
        q.LOC = b.loc;
        q.DOK1 = b.dok1;
        q.DOK2 = b.dok2;
        // punkte() builds a fresh record from the current header for each row, so the own DOK is
        // the Z99 set by the fixture and the own square comes from JO43KM.
        EXPECT_EQ(punkte('g', q), b.punkte) << b.was;
    }
    // An own DOK that is on the points list is still the own DOK.
    kopfTabelle.edit.DOK = "DSW";
    // This QSO has no locator. With Z99 as own DOK the same DSW contact earned 10 in the table
    // above; now that the header names DSW as own DOK, it must drop to 0.
    TContLog q = qso("DL2XYZ");
    q.DOK1 = "DSW";
    EXPECT_EQ(punkte('g', q), 0);
    // Without an own locator there is no distance, but the DOK bonus stays.
    contesttest::setzeEigLoc("");
    // The own DOK is still DSW at this point, so the QSO needs a different listed DOK or the
    // own-DOK rule would hide the result. JO43 would add 1 if the own locator were known; without
    // it only the 10 for YLI remain. TearDown sets the locator again for later tests.
    q.DOK1 = "YLI";
    q.LOC = "JO43";
    EXPECT_EQ(punkte('g', q), 10);
}

// ---- 'h' Rheinland-Pfalz - Aktivitätswoche -------------------------------------------

TEST_F(ClubAktivitaet, RhinelandPalatinateWeekRecordPerCategory) {
    struct Kat {
        std::uint8_t art;
        const char* baender;
        // A std::initializer_list does not own its elements. It is usable here because the strings
        // live as long as the table it is initialised in; a copy kept beyond that table would
        // dangle.
        std::initializer_list<const char*> modi;
    };
    // Category 0 gives the same bands and modes as category 1. Bytes 1 to 7 follow the seven
    // listed categories in order, and from 8 on both lists are empty. Category 7 skips the letters
    // k to t except r, because r is 2190 m and so belongs below 2 m despite its place in the
    // alphabet.
    const Kat kats[] = {
        {0, "b", {"SSB"}},
        {1, "b", {"SSB"}},
        {2, "b", {"CW"}},
        {3, "i", {"SSB", "CW", "FM"}},
        {4, "k", {"SSB", "CW", "FM", "DIGITAL"}},
        {5, "lmnopqst", {"SSB", "CW", "FM", "DIGITAL"}},
        {6, "abcdefghijklmnopqrstuvw", {"SSB", "CW", "FM"}},
        {7, "abcdefghijuvwr", {"DIGITAL"}},
        {8, "", {}},
        {255, "", {}},
    };
    for (const Kat& k : kats) {
        const TContestRec r = baue('h', k.art);
        TContestRec e = rahmen();
        titel(e, "Rheinland-Pfalz - Aktivitätswoche", "Velmar RLP-Woche", "Velmar RLP-Woche Version 2021-1.0");
        e.DatumVon = "01.01.2021";
        e.Datumbis = "07.01.2021";
        e.zeitvon = "00:00:00";
        e.zeitbis = "23:59:59";
        // The short name is the own call as it is, "-" and the own DOK.
        kategorien(e, {
                          {"A: 80m SSB", 0, "DL1ABC/P-Z99"},
                          {"B: 80m CW", 0, "DL1ABC/P-Z99"},
                          {"C: 10m SSB/FM/CW", 0, "DL1ABC/P-Z99"},
                          {"D: 2m Allmode", 0, "DL1ABC/P-Z99"},
                          {"E: 70cm und höher, Allmode", 0, "DL1ABC/P-Z99"},
                          {"F: alle anderen Bänder, SSB/FM/CW", 0, "DL1ABC/P-Z99"},
                          {"G: alle Bänder unter 2m, Digimodes", 0, "DL1ABC/P-Z99"},
                      });
        // Only bands and modes depend on the category. All the other expected fields are the same
        // for each byte in the table, so a difference elsewhere means that a branch has changed
        // something common.
        baender(e, k.baender);
        modi(e, k.modi);
        e.ZweitRSTr = e.ZweitRSTs = 4;
        e.RST2caption = "DOK";
        e.sZweitRSTs = "Z99";
        e.Callbegrenzung = 13;
        e.MultiSet = Menge({4, 10});
        e.MultiPro = 1;
        e.cMultiName = "DOK";
        e.cmulti2name = "Callmulti";
        doks(e.DOKPunkteArray, {"Z11", "Z22", "Z74", "Z77", "Z82", "DVK", "YLK"});
        e.DistriktPunkteArray[1] = 'K';
        e.DOKMultiErlaubtArray = e.DOKPunkteArray;
        e.DistriktMultiErlaubtArray[1] = 'K';
        e.Drucken = Menge({1, 2, 3, 4, 5, 6});
        EXPECT_EQ(Abweichungen(r, e), "") << "Teilnahmeart " << int(k.art);
        EXPECT_NE(kopfTabelle.edit.NutzeZus, 0);
    }
    // The record names "Callmulti" as its second multiplier, but no list of club calls stands
    // behind that name for this kind.
    EXPECT_TRUE(ClubCalls('h', "Callmulti").empty());
}

TEST_F(ClubAktivitaet, RhinelandPalatinateWeekPoints) {
    struct Beispiel {
        const char* mode;
        char band;
        const char* dok;
        std::int32_t punkte;
    };
    // CW counts 3 and SSB 2 before the band factor, which is 2 on m and 3 on n, o, p, q, s and t:
    // CW on m is 3 * 2 = 6, SSB on p is 2 * 3 = 6. The factor cannot be a plain letter range from
    // n to t, since r lies inside it and keeps factor 1. Modes are matched exactly, so "USB" and
    // lower-case "cw" fall back to 1.
    const Beispiel beispiele[] = {
        {"CW", 'm', "", 6},      // 23 cm doubles
        {"CW", 'q', "", 9},      // 3 cm triples
        {"DIGITAL", 'k', "", 1}, // a digital mode keeps 1
        {"FM", 'k', "Z99", 0},   // the own DOK
        {"SSB", 'b', "K01", 2},
        {"FM", 'n', "", 6},      // 13 cm
        {"CW", 'o', "", 9},      // 9 cm
        {"SSB", 'p', "", 6},     // 6 cm
        {"CW", 's', "", 9},      // 1.2 cm
        {"CW", 't', "", 9},      // 0.6 cm
        {"CW", 'r', "", 3},      // 2190 m does not triple
        {"CW", 'l', "", 3},      // 70 cm neither
        {"USB", 'b', "", 1},
        {"cw", 'b', "", 1},
    };
    for (const Beispiel& b : beispiele) {
        // The exchange text names the listed DOK Z11 in each row, yet the points follow DOK1,
        // which is set separately. That is why the row with Z99 in DOK1 gives 0 although the text
        // still says Z11.
        TContLog q = qso("DL2XYZ", "59Z11", b.mode, b.band);
        q.DOK1 = b.dok;
        EXPECT_EQ(punkte('h', q), b.punkte) << b.mode << " on " << b.band;
    }
}

// ---- 'i' Naval-Contest ---------------------------------------------------------------

TEST_F(ClubAktivitaet, NavalRecordPerCategory) {
    // The header's ODXLoc holds the own member number for this kind, and the block must pass it on
    // as the second part sent.
    kopfTabelle.edit.ODXLoc = "MF123";
    struct Kat {
        std::uint8_t art;
        std::initializer_list<const char*> modi;
    };
    // Only bytes 2 and 3 narrow the modes, to CW and to SSB. The others in this list, including 0
    // and 255, allow both, so an unlisted byte still yields a usable mode list here, unlike kinds
    // 'h', 'p' and 'r'.
    for (const Kat& k : {Kat{0, {"CW", "SSB"}}, Kat{1, {"CW", "SSB"}}, Kat{2, {"CW"}}, Kat{3, {"SSB"}},
                         Kat{4, {"CW", "SSB"}}, Kat{255, {"CW", "SSB"}}}) {
        const TContestRec r = baue('i', k.art);
        TContestRec e = rahmen();
        titel(e, "Naval-Contest", "VELMAR NAVAL", "Velmar NAVAL Version 2020-1.0");
        // The end lies one minute before the start on the clock, so the period runs over midnight
        // into the next day. A check that expects zeitvon to be smaller than zeitbis would reject
        // this record.
        e.zeitvon = "16:00:00";
        e.zeitbis = "15:59:00";
        kategorien(e, {
                          {"A = Naval Station All Band mixed mode (Single OP)", 0, "Klasse A"},
                          {"B = Naval Station All Band CW (Single OP)", 0, "Klasse B"},
                          {"C = Naval Station All Band SSB (Single OP)", 0, "Klasse C"},
                          {"E =  Naval Clubstation (Multi OP)", 0, "Klasse E"},
                          {"F = Non Naval Station", 0, "Klasse F"},
                      });
        modi(e, k.modi);
        baender(e, "bcgei");
        e.ZweitRSTr = e.ZweitRSTs = 19;
        e.sZweitRSTs = "MF123";
        e.Callbegrenzung = 2;
        e.MultiSet = Menge({19});
        e.MultiPro = 1;
        e.cMultiName = "Naval";
        e.KennwortInRSTrMulti = "Naval";
        e.Drucken = Menge({1, 2, 4, 5, 6, 10});
        EXPECT_EQ(Abweichungen(r, e), "") << "Teilnahmeart " << int(k.art);
        EXPECT_NE(kopfTabelle.edit.NutzeZus, 0);
    }
}

TEST_F(ClubAktivitaet, NavalPoints) {
    struct Beispiel {
        const char* rstr;
        std::int32_t punkte;
    };
    // What follows the three-character report decides: MF123, DNC and even a lone N give 10, while
    // NM, the digits 12 or nothing at all give 1. "N" beside "NM" shows that the whole part is
    // compared and not just its first letter.
    for (const Beispiel& b : {Beispiel{"599NM", 1}, Beispiel{"599", 1}, Beispiel{"59912", 1},
                              Beispiel{"599MF123", 10}, Beispiel{"599DNC", 10}, Beispiel{"59", 1}, Beispiel{"", 1},
                              Beispiel{"599N", 10},
                              // A blank before the part is no character of it (a record an
                              // earlier version stored as typed).
                              Beispiel{"599 12", 1}, Beispiel{"599 NM", 1}, Beispiel{"599 MF123", 10},
                              Beispiel{"599 ", 1}})
        EXPECT_EQ(punkte('i', qso("DL2XYZ", b.rstr)), b.punkte) << b.rstr;
}

// ---- 'k' QCWA-Party ------------------------------------------------------------------

TEST_F(ClubAktivitaet, QCWARecordAndPoints) {
    // The two values cover both sides of the test for a number: ODX 0 means that none is sent and
    // the text stays empty, while 31415 goes out as plain decimal text. Nothing else in the record
    // may depend on it.
    for (std::int32_t odx : {0, 31415}) {
        kopfTabelle.edit.ODX = odx;
        const TContestRec r = baue('k', 1);
        TContestRec e = rahmen();
        titel(e, "QCWA-Party", "VELMAR QCWA", "Velmar QCWA Version 2020-1.0");
        e.DatumVon = e.Datumbis = "07.09.2020";
        e.zeitvon = "15:00:00";
        e.zeitbis = "16:00:00";
        kategorien(e, {{"alle", 0, ""}});
        modi(e, {"SSB"});
        baender(e, "b");
        e.ZweitRSTr = e.ZweitRSTs = 19;
        e.sDrittRSTs = odx > 0 ? "31415" : "";
        e.Callbegrenzung = 1;
        e.MultiSet = Menge({2, 3, 10, 14, 19});
        e.MultiPro = 1;
        e.cMultiName = "DXCC";
        e.cmulti2name = "QCWA";
        e.cmulti3name = "Callmulti";
        e.Drucken = Menge({1, 2, 3, 4, 5, 6, 7});
        EXPECT_EQ(Abweichungen(r, e), "") << "ODX " << odx;
        EXPECT_NE(kopfTabelle.edit.NutzeZus, 0);
    }

    struct Beispiel {
        const char* rstr;
        std::int32_t punkte;
    };
    // The length of the number decides, with five characters as the limit: 12345 and the longer
    // 123456789 give 10, 1234 gives 1. In "599 1234" the part would be five characters long with
    // its blank, so the blank has to be dropped before counting.
    for (const Beispiel& b : {Beispiel{"59912345", 10}, Beispiel{"5991234", 1}, Beispiel{"599", 1}, Beispiel{"", 1},
                              Beispiel{"599123456789", 10}, Beispiel{"599 1234", 1}, Beispiel{"599 12345", 10}})
        EXPECT_EQ(punkte('k', qso("DL2XYZ", b.rstr)), b.punkte) << b.rstr;
}

// ---- 'n' IBFD-Aktivitätstag ----------------------------------------------------------

TEST_F(ClubAktivitaet, IBFDRecordPerCategory) {
    struct Kat {
        std::uint8_t art;
        const char* band;
        bool swl;
    };
    // Byte 0 acts as category 1, and bytes 1 to 6 follow the listed categories: 2, 5 and 6 are the
    // listener ones and set SWLMode. From 7 on there is neither a band nor listener mode, but
    // modes and captions stay.
    for (const Kat& k : {Kat{0, "b", false}, Kat{1, "b", false}, Kat{2, "b", true}, Kat{3, "k", false},
                         Kat{4, "l", false}, Kat{5, "k", true}, Kat{6, "l", true}, Kat{7, "", false},
                         Kat{255, "", false}}) {
        const TContestRec r = baue('n', k.art);
        TContestRec e = rahmen();
        titel(e, "IBFD-Aktivitätstag", "VELMAR IBFD", "Velmar IBFD Version 2010-1.0");
        e.DatumVon = e.Datumbis = "15.10.2010";
        e.zeitvon = "15:00";
        e.zeitbis = "19:00";
        e.BandBisZeit[1] = fenster("15.10.2010", "15:00:00", "19:00:00", "egi");
        kategorien(e, {
                          {"1. Kurzwelle", 0, "Kurzwelle"},
                          {"2.Kurzwelle SWL", 0, "Kurzwelle SWL"},
                          {"3. UHF/VHF 2m", 0, "UHFVHF 2m"},
                          {"3. UHF/VHF 70cm", 0, "UHFVHF 70cm"},
                          {"4. UHF/VHF SWL 2m", 0, "UHFVHF SWL 2m"},
                          {"4. UHF/VHF SWL 70m", 0, "UHFVHF SWL 70m"},
                      });
        modi(e, {"SSB", "CW", "FM"});
        baender(e, k.band);
        e.SWLMode = k.swl;
        e.ZweitRSTr = e.ZweitRSTs = 16;
        e.Callbegrenzung = 2;
        e.MultiSet = Menge({19});
        e.MultiPro = 0;
        e.cMultiName = "IBFD";
        e.Drucken = Menge({1, 2, 4, 5, 6});
        EXPECT_EQ(Abweichungen(r, e), "") << "Teilnahmeart " << int(k.art);
        EXPECT_NE(kopfTabelle.edit.NutzeZus, 0);
    }
    // The loop above ran without a number in ODX and expected no second part to send. With 77 in
    // the header it must appear as text, without padding to the four places of kind 16.
    kopfTabelle.edit.ODX = 77;
    EXPECT_EQ(baue('n', 1).sZweitRSTs.str(), "77");
    EXPECT_EQ(punkte('n', qso("DL2XYZ", "59977")), 1);
}

// ---- 'p' DSW-Kurzcontest -------------------------------------------------------------

// The member number a QSO counts (kinds 16 and 19): an operator's log has it in Call2; a
// listener log keeps the second call there and counts the number the heard station gave,
// the part of its exchange of kind 16 or 19 wherever that part stands; a listener log
// without such a part counts Call2. The value is read trimmed; "NM" is no member in any
// kind, "0" none where the kind sends it for none (7, n, i, f, 8, k), heard or received.
TEST_F(ClubAktivitaet, AListenerCountsTheMemberNumberHeardNotTheSecondCall) {
    struct Fall {
        char typ;
        std::uint8_t kategorie;
        const char* gehoert; // the heard station's exchange as stored
        const char* erwartet;
        // Rows that give no fifth value keep this call. In a listener row it is the second call of
        // the log, so a wrong fallback to Call2 shows up as DK7AB where the heard number or an
        // empty text is expected.
        const char* call2 = "DK7AB";
    };
    // The first row has a number in the exchange and still expects Call2, because an operator's
    // log must not read the exchange here. The listener row with 00015 expects 0001: kind 16 keeps
    // four characters from the left, so the last digit is lost and not the first.
    const Fall faelle[] = {
        {'n', 1, "599/0001", "DK7AB"},   // operator: Call2 holds what was received
        {'n', 1, "5990", "", "0"},       // an operator's "0", as received and stored
        {'f', 1, "599001/0", "", " 0"},
        {'7', 1, "5990", "", "0"},
        {'i', 1, "599 0", "", " 0"},
        {'8', 1, "599", "", "0"},
        {'k', 1, "5990", "", "0"},
        {'n', 1, "599 12", "12", " 12"}, // a blank before the number: the number
        {'k', 1, "599NM", "", "NM"},     // no member, in every kind
        {'p', 1, "59NM", "", " NM"},
        {'p', 1, "590", "0", "0"},       // a kind that sends no "0" for none
        {'n', 2, "59 0001", "0001"},     // IBFD listener, part 2 of kind 16
        {'n', 5, "59 0002", "0002"},
        {'n', 6, "59 00015", "0001"},    // cut to the four places of kind 16
        {'n', 2, "59 0", ""},            // "0": no member
        {'n', 2, "59", ""},              // nothing heard
        {'p', 4, "59 DSW123", "DSW123"}, // DSW listener, part 2 of kind 19
        {'p', 4, "59 0", "0"},
        {'p', 4, "59 NM", ""},
        {'f', 4, "599123/4567", "4567"}, // AGCW listener, part 3 of kind 16
        {'A', 4, "599L01", "DK7AB"},     // a listener without a member part: Call2
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(1, f.typ) + std::to_string(f.kategorie) + " " + f.gehoert);
        // The record supplies the listener flag and the kinds of the exchange parts, both of which
        // depend on the category, so it has to be built for each row.
        const TContestRec r = baue(f.typ, f.kategorie);
        TContLog q{};
        q.Call2 = f.call2;
        TContestFkt::SetRSTr(f.gehoert, q);
        // The contest kind is passed beside the record because the meaning of "0" depends on it:
        // with 'n' it is no member and gives an empty text, with 'p' it is returned as "0".
        EXPECT_EQ(TContLogAlle::MitgliedsWert(q, r, f.typ), f.erwartet);
    }
}

TEST_F(ClubAktivitaet, DSWRecordPerCategory) {
    struct Kat {
        std::uint8_t art;
        const char* baender;
        std::initializer_list<const char*> modi;
    };
    // The own member number is optional in this contest, so each category is built once without
    // and once with it. An empty number changes the kind of the second part sent, not just its
    // text.
    for (const char* nummer : {"", "P123"}) {
        kopfTabelle.edit.ODXLoc = nummer;
        for (const Kat& k : {Kat{0, "b", {"SSB"}}, Kat{1, "b", {"SSB"}}, Kat{2, "b", {"CW"}},
                             Kat{3, "k", {"SSB", "CW", "FM"}}, Kat{4, "bk", {"SSB", "CW", "FM"}}, Kat{5, "", {}},
                             Kat{255, "", {}}}) {
            const TContestRec r = baue('p', k.art);
            TContestRec e = rahmen();
            titel(e, "DSW-Kurzcontest", "VELMAR DSW", "Velmar DSW Version 2020-1.0");
            e.DatumVon = e.Datumbis = "30.12.2020";
            e.zeitvon = "13:00:00";
            e.zeitbis = "18:00:00";
            e.BandBisZeit[1] = fenster("30.12.2020", "13:00:00", "14:00:00", "k");
            e.BandBisZeit[2] = fenster("30.12.2020", "15:00:00", "17:00:00", "b");
            e.BandBisZeit[3] = fenster("30.12.2020", "17:00:00", "18:00:00", "b");
            // The middle number of each category matches the index of its window in BandBisZeit:
            // 80 m SSB has window 2 (15:00 to 17:00), 80 m CW window 3 (17:00 to 18:00) and 2 m
            // window 1. Reordering the windows means changing these numbers too. Kinds that have 0
            // here tie no category to a window.
            kategorien(e, {
                              {"A - 80m (SSB)", 2, "80m SSB"},
                              {"B - 80m (CW)", 3, "80m CW"},
                              {"C - 2 m (SSB/CW/FM)", 1, "2m"},
                          });
            baender(e, k.baender);
            modi(e, k.modi);
            e.sZweitRSTs = nummer;
            e.ZweitRSTr = 19;
            // Without an own number there is nothing to send, so the sent part has kind 0. The
            // received part stays at 19, since the other station may still give a number.
            e.ZweitRSTs = std::string(nummer).empty() ? 0 : 19;
            e.RST2caption = "DSW/Paddel";
            e.Callbegrenzung = 1;
            e.MultiSet = Menge({19});
            e.MultiPro = 1;
            e.cMultiName = "DSW";
            e.Drucken = Menge({1, 2, 3, 4, 5, 6});
            // The 2 m category adds the full locator as a third part and squares as a second
            // multiplier. MultiSet is assigned again as a whole, so this has to come after the
            // common value above.
            if (k.art == 3) {
                e.cmulti2name = "Loc";
                e.DrittRSTr = e.DrittRSTs = 6;
                e.RST3caption = " Loc";
                e.sDrittRSTs = "JO43KM";
                e.MultiSet = Menge({5, 19});
            }
            // A listener sends nothing, yet the second part sent keeps kind 19 even with an empty
            // number. This overrides the 0 set above and must therefore stand after it.
            if (k.art == 4) {
                e.ZweitRSTs = 19;
                e.SWLMode = true;
            }
            EXPECT_EQ(Abweichungen(r, e), "") << "ODXLoc '" << nummer << "' Teilnahmeart " << int(k.art);
            EXPECT_NE(kopfTabelle.edit.NutzeZus, 0);
        }
    }
}

TEST_F(ClubAktivitaet, DSWPoints) {
    // These categories give a flat 1 per QSO. The 420 km are set on purpose, to show that distance
    // does not leak in from the 2 m rule checked below.
    for (std::uint8_t art : {0, 1, 2, 4, 255}) {
        kopfTabelle.edit.Teilnahmeart = art;
        EXPECT_EQ(punkte('p', qso("DL2XYZ", "59P123", "SSB", 'b', 420)), 1) << int(art);
    }
    kopfTabelle.edit.Teilnahmeart = 3;
    // In category 3 each kilometre is a point, so the 420 km given to qso() come back unchanged.
    EXPECT_EQ(punkte('p', qso("DL2XYZ", "59P123/JO31", "FM", 'k', 420)), 420);
}

// ---- 'r' YL-Party --------------------------------------------------------------------

TEST_F(ClubAktivitaet, YLPartyRecordPerCategory) {
    struct Kat {
        std::uint8_t art;
        const char* band;
        std::initializer_list<const char*> modi;
    };
    // Byte 0 gives the same as category 1, and 3 and above leave bands and modes empty. The times,
    // windows and captions are expected for those bytes all the same.
    for (const Kat& k : {Kat{0, "b", {"SSB"}}, Kat{1, "b", {"SSB"}}, Kat{2, "k", {"SSB", "FM"}}, Kat{3, "", {}},
                         Kat{255, "", {}}}) {
        const TContestRec r = baue('r', k.art);
        TContestRec e = rahmen();
        titel(e, "YL-Party 2021", "Velmar YL-Party", "Velmar YL-Party Version 2021-2.0");
        // Day and month are fixed and the year follows the logbook's start date. The check at the
        // end of this test, with that date cleared, shows the same day in another year.
        e.DatumVon = "14.03.2021";
        e.Datumbis = "15.03.2021";
        e.zeitvon = "19:00:00";
        e.zeitbis = "21:00:00";
        e.BandBisZeit[1] = fenster("14.03.2021", "19:00:00", "20:59:00", "b");
        e.BandBisZeit[2] = fenster("15.03.2021", "19:30:00", "20:29:00", "k");
        // As in 'p', the middle number is the index of the window the category belongs to: 80 m
        // uses window 1 on the 14th, 2 m uses window 2 on the 15th.
        kategorien(e, {{"14.3. - 80m (SSB)", 1, "80m"}, {"15.3. - 2m (SSB,FM)", 2, "2m"}});
        baender(e, k.band);
        modi(e, k.modi);
        e.ZweitRSTr = e.ZweitRSTs = 20;
        e.RST2caption = "Name";
        e.sZweitRSTs = "Erika";
        e.DrittRSTr = e.DrittRSTs = 7;
        e.RST3caption = "Nr";
        e.ViertRSTr = e.ViertRSTs = 4;
        e.RST4caption = "DOK";
        e.sViertRSTs = "Z99";
        e.Callbegrenzung = 2;
        e.MultiSet = Menge({2, 3, 4});
        e.cMultiName = "DXCC";
        e.cmulti2name = "DOK";
        e.Drucken = Menge({1, 2, 4, 5, 6, 7});
        EXPECT_EQ(Abweichungen(r, e), "") << "Teilnahmeart " << int(k.art);
        EXPECT_EQ(kopfTabelle.edit.NutzeZus, 0);
    }
    // The name sent is the first word of the own name, or the whole one-word name.
    eig.Name = "Anna";
    EXPECT_EQ(baue('r', 1).sZweitRSTs.str(), "Anna");
    eig.Name = "";
    EXPECT_EQ(baue('r', 1).sZweitRSTs.str(), "");
    // Without a start date the dates take today's year.
    kopfTabelle.edit.DatumVon = 0;
    // A start date of 0 means that none is set. The fixture clock stands on 6 May 2024, so the
    // year becomes 2024 while 14.03. stays.
    EXPECT_EQ(baue('r', 1).DatumVon, "14.03.2024");
    EXPECT_EQ(punkte('r', qso("DL2XYZ", "59ERIKA/001/Z99")), 1);
}

// ---- control code 6: Women's Day -----------------------------------------------------

TEST_F(ClubAktivitaet, WomensDayRecord) {
    for (std::uint8_t art : {0, 1, 2, 255}) {
        const TContestRec r = baue(kTypC6, art);
        TContestRec e = rahmen();
        // The typographic apostrophe is one Windows-1252 character (0x92).
        titel(e, "YL-Party 2021", "Velmar Women\x92s Day", "Velmar Women\x92s Day Version 2021-2.0");
        // The hex escape ends by itself here because "s" is no hex digit. A letter from a to f
        // straight after \x92 would be taken into the escape and change the character.
        e.CabrilloName = "Women\x92s Day";
        e.DatumVon = e.Datumbis = "08.03.2021";
        e.zeitvon = "19:00:00";
        e.zeitbis = "22:00:00";
        kategorien(e, {{"YL", 0, "YL"}, {"OM", 0, "OM"}});
        modi(e, {"SSB", "CW"});
        baender(e, "bc");
        e.ZweitRSTr = e.ZweitRSTs = 20;
        e.RST2caption = "Name";
        e.sZweitRSTs = "Erika";
        e.DrittRSTr = e.DrittRSTs = 99;
        e.RST3caption = "YL / OM";
        e.Callbegrenzung = 2;
        e.Drucken = Menge({1, 2, 4, 5, 6, 7, 9});
        e.CabrilloAssi = "NON-ASSISTED";
        e.CabrilloPower = "HIGH";
        e.CabrilloOperator = "SINGLE-OP";
        e.CabrilloMode = "MIXED";
        e.CabrilloBand = "ALL";
        EXPECT_EQ(Abweichungen(r, e), "") << "Teilnahmeart " << int(art);
        EXPECT_NE(kopfTabelle.edit.NutzeZus, 0);
    }
    // The count proves the single-byte apostrophe: 12 characters up to "Women", 1 for the
    // apostrophe and 5 for "s Day" make 18. In UTF-8 the apostrophe takes three bytes and the size
    // would be 20.
    EXPECT_EQ(baue(kTypC6, 1).imgtitelcaption.size(), 18u);
}

TEST_F(ClubAktivitaet, WomensDayPoints) {
    struct Beispiel {
        std::uint8_t art;
        const char* rstr;
        std::int32_t punkte;
    };
    // The own category picks the scale and the third part of the exchange the value on it. Bytes 0
    // and 1 give 3 for YL and 1 for the rest, byte 2 gives 1 for YL and 0 for the rest, and other
    // bytes give 0. The part must equal "YL" exactly, so "yl" counts as the rest, while a further
    // part after it, as in "YL/X", does no harm.
    const Beispiel beispiele[] = {
        {1, "59ERIKA/YL", 3}, // a YL participant works a YL
        {0, "59ERIKA/YL", 3},
        {1, "59ERIKA/YL/X", 3},
        {1, "59HANS/OM", 1},
        {1, "59HANS", 1}, // no third part
        {1, "59HANS/", 1},
        {1, "59ERIKA/yl", 1},
        {1, "59ERIKA/ YL", 3}, // a blank before the part is no character of it
        {2, "59ERIKA/YL", 1}, // an OM participant works a YL
        {2, "59HANS/OM", 0},
        {2, "59", 0},
        {3, "59ERIKA/YL", 0}, // no such category
        {255, "59ERIKA/YL", 0},
    };
    for (const Beispiel& b : beispiele) {
        // punkte() takes no category, so it is set in the header before the call, from which the
        // record is then built.
        kopfTabelle.edit.Teilnahmeart = b.art;
        EXPECT_EQ(punkte(kTypC6, qso("DL2XYZ", b.rstr)), b.punkte) << int(b.art) << " " << b.rstr;
    }
}

// ---- 'v' Military on the Air Aktivität der MRR ---------------------------------------

class MRR : public Regeln {
protected:
    // Points the global program folder at a fresh temporary directory, so that the station file is
    // looked up there and not in a real installation. The old value is a process-wide global and
    // must be saved before it is replaced. The folder is given with its closing backslash.
    void SetUp() override {
        Regeln::SetUp();
        altProgDir = GlobProgDir;
        GlobProgDir = zv::paths::fromFs(ordner.path()) + "\\";
        kopfTabelle.edit.Nummer = 12;
        kopfTabelle.edit.ODXLoc = "MRR042";
    }
    void TearDown() override {
        // Other tests in the same process read this global, and the temporary directory goes away
        // with the fixture, so the old folder has to be put back here.
        GlobProgDir = altProgDir;
        Regeln::TearDown();
    }
    // The station file of logbook 12: "mrr", the number in six places, ".STN".
    void stationsdatei(const std::string& inhalt, const std::string& name = "mrr    12.STN") {
        ordner.write(name, inhalt);
    }
    // Builds the whole record anew on each call and returns its third part sent. A test can
    // therefore change the station file between two calls and see the effect at once.
    std::string rig() { return baue('v', 1).sDrittRSTs.str(); }

    zvtest::TempDir ordner;
    std::string altProgDir;
};

TEST_F(MRR, RecordWithTheStationFile) {
    // Only the first line may reach the record. The second line is there to show that neither it
    // nor the line end gets into the RIG text.
    stationsdatei("IC-7300\r\n100 W, Dipol\r\n");
    for (std::uint8_t art : {0, 1, 2, 255}) {
        const TContestRec r = baue('v', art);
        TContestRec e = rahmen();
        titel(e, "Military on the Air Aktivität der MRR", "VELMAR MRR", "Velmar MRR Version 2021-3.0");
        e.CabrilloName = "MRR";
        e.zeitvon = "17:00:00";
        e.zeitbis = "20:00:00";
        kategorien(e, {{"01.März (1956: Gründung der NVA)", 0, ""},
                       {"12.November (1955: Gründung der Bundeswehr)", 0, ""}});
        modi(e, {"SSB", "CW", "FM"});
        baender(e, "iba");
        e.ZweitRSTr = e.ZweitRSTs = 19;
        e.RST2caption = "MRR";
        e.sZweitRSTs = "MRR042";
        e.DrittRSTr = e.DrittRSTs = 99;
        e.RST3caption = "RIG";
        e.sDrittRSTs = "IC-7300";
        e.Callbegrenzung = 7;
        e.MultiSet = Menge({19});
        e.MultiPro = 1;
        e.cMultiName = "MRR";
        e.Drucken = Menge({1, 2, 4, 5, 6, 9});
        e.CabrilloBand = "ALL";
        e.CabrilloMode = "MIXED";
        EXPECT_EQ(Abweichungen(r, e), "") << "Teilnahmeart " << int(art);
        EXPECT_NE(kopfTabelle.edit.NutzeZus, 0);
    }
}

TEST_F(MRR, TheFirstLineOfTheStationFileGivesTheRig) {
    struct Fall {
        const char* was;
        std::string inhalt;
        const char* rig;
    };
    // The limit of 12 is counted in bytes. The last text has its umlaut as the 12th character, so
    // the expected result ends in \xfc and relies on literals being Windows-1252; in UTF-8 the cut
    // would fall inside the letter. The binary row passes the length 6 explicitly, since a string
    // built from the literal alone would stop at the zero byte after "IC".
    const Fall faelle[] = {
        {"a first line longer than 12 characters is cut", "Yaesu FT-991A mit 100 W\r\nzweite Zeile", "Yaesu FT-991"},
        {"a first line ending in LF alone", "FT-817\nAntenne", "FT-817"},
        {"a file of one line without a line end", "IC-705", "IC-705"},
        {"an empty first line", "\r\nIC-7300", ""},
        {"an empty file", "", ""},
        {"a binary file", std::string("IC\0\x01\x02\xff", 6), ""},
        {"control characters in the first line", "IC\x1b[7300\r\n", ""},
        {"Windows-1252 letters pass as they are", "Selbstbau für 80 m", "Selbstbau f\xfc"},
    };
    for (const Fall& f : faelle) {
        stationsdatei(f.inhalt);
        EXPECT_EQ(rig(), f.rig) << f.was;
    }
}

TEST_F(MRR, AMissingOrUnsuitableStationFileLeavesTheRigEmptySilently) {
    // No dialog is expected: any message would fail the test.
    EXPECT_EQ(rig(), "");

    // A file of another logbook is not this one's.
    stationsdatei("IC-7300", "mrr    13.STN");
    // The file for logbook 13 stays in the folder for the rest of this test, so each later check
    // also shows that the lookup does not fall back on it.
    EXPECT_EQ(rig(), "");

    // A folder of that name is no station file.
    std::filesystem::create_directory(ordner.path() / "mrr    12.STN");
    EXPECT_EQ(rig(), "");
    std::filesystem::remove(ordner.path() / "mrr    12.STN");

    // A huge file is not a station memo and is not read.
    stationsdatei("IC-7300\r\n" + std::string(200 * 1024, 'x'));
    // The first line alone would be a valid rig name, so the empty result comes from the size of
    // the file, a little over 200 KiB, and not from its content.
    EXPECT_EQ(rig(), "");

    // The stored name ends in ".STN"; a file saved as ".stn" is found all the same.
    std::filesystem::remove(ordner.path() / "mrr    12.STN");
    // The oversized file has to be removed first. On a case-sensitive file system both names could
    // exist side by side, and the large one with the exact name could be found instead.
    stationsdatei("TS-590", "mrr    12.stn");
    EXPECT_EQ(rig(), "TS-590");
}

TEST_F(MRR, PointsByMode) {
    struct Beispiel {
        const char* mode;
        std::int32_t punkte;
    };
    // Only the exact text "CW" counts 2. Lower-case "cw" and an empty mode get 1 like the other
    // modes, so an unknown mode is never worth 0 in this table.
    for (const Beispiel& b : {Beispiel{"CW", 2}, Beispiel{"SSB", 1}, Beispiel{"FM", 1}, Beispiel{"cw", 1},
                              Beispiel{"", 1}})
        EXPECT_EQ(punkte('v', qso("DL2XYZ", "59MRR001/IC705", b.mode, 'b')), b.punkte) << b.mode;
}

// ---- bad input shared by the group ---------------------------------------------------

TEST_F(ClubAktivitaet, EveryCategoryByteAndEmptyOwnDataGiveARecord) {
    kopfTabelle.edit.DOK = "";
    kopfTabelle.edit.ODX = 0;
    kopfTabelle.edit.ODXLoc = "";
    eig = TEigeneStation{"", "", ""};
    Setups().GlobCall_.assign("");
    struct Art {
        char typ;
        // The first category byte that falls into the block's common remainder. From this value up
        // to 255 the records must be identical; 0 means that the kind does not look at the
        // category at all.
        std::uint8_t ersterRest;
    };
    for (const Art& a : {Art{'g', 0}, Art{'h', 8}, Art{'i', 4}, Art{'k', 0}, Art{'n', 7}, Art{'p', 5}, Art{'r', 3},
                         Art{kTypC6, 0}, Art{'v', 0}}) {
        // The record at the first remaining byte serves as reference, so this test compares the
        // block with itself. The field values are checked in the tests for each kind.
        const TContestRec rest = baue(a.typ, a.ersterRest);
        // The counter is an int because a std::uint8_t would wrap from 255 to 0 and the loop would
        // not end.
        for (int art = 0; art <= 255; ++art) {
            const TContestRec r = baue(a.typ, static_cast<std::uint8_t>(art));
            // The record is built before this skip on purpose: the listed categories also have to
            // get through with empty own data, and only the comparison does not apply to them.
            if (art < a.ersterRest) continue; // a listed category
            EXPECT_EQ(Abweichungen(r, rest), "") << int(a.typ) << " " << art;
        }
    }
    // The short name is call, "-" and DOK. With both empty just the dash is left, so the name is
    // not an empty text.
    EXPECT_EQ(baue('h', 1).Kategorien[1].sdatei, "-");
    EXPECT_EQ(baue('g', 1).sDrittRSTs.str(), "");
    EXPECT_EQ(baue('p', 1).ZweitRSTs, 0);
}

TEST_F(ClubAktivitaet, ShortReceivedExchangesAndOddDOKsHaveDefinedPoints) {
    for (const char* rstr : {"", "5", "59", "599", "599/", "///", "599//"}) {
        const TContLog q = qso("DL2XYZ", rstr, "CW", 'b');
        // Category 1 is the YL side of the Women's Day rules, where a contact without a YL part
        // still gives 1. With category 2 the same exchanges would give 0.
        kopfTabelle.edit.Teilnahmeart = 1;
        // A fourth character is enough for a part, even if it is only a slash: "599/" and "599//"
        // give 10. "///" is used up as the report and gives 1.
        EXPECT_EQ(punkte('i', q), std::string(rstr).size() >= 4 ? 10 : 1) << rstr;
        EXPECT_EQ(punkte('k', q), 1) << rstr;
        EXPECT_EQ(punkte(kTypC6, q), 1) << rstr;
    }
    for (const char* dok : {"I", "I2", "I234", "I2345", "I23456"}) {
        TContLog q = qso("DL2XYZ");
        q.DOK1 = dok;
        // These DOKs start with the letter of the scoring district but are not on the list, so
        // they bring no bonus, and without a locator there is no distance either.
        EXPECT_EQ(punkte('g', q), 0) << dok;
        EXPECT_EQ(punkte('h', q), 1) << dok; // no mode, and no DOK is the own DOK Z99
    }
}

} // namespace
