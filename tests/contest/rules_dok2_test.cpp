// The rules of the regional DOK contests, second group (T, L, U, I, l, C): the fields
// each block sets, category branch by category branch, and worked example QSOs with
// their points.
#include "contest/clubcalls.h"
#include "rules_dok_support.h"
#include "support/club_calls.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace doktest;

namespace {

using Liste = std::vector<std::string>;

// The tests set a record or QSO up through the fixture and compare it with literal values. Some
// rules of this group need more than the kind and category: U looks at the QSOs already logged, L
// at a loaded list of club calls and l at the name and town of the own station, so those tests
// fill these inputs first.
class DOK2 : public RulesFixture {};

constexpr char kArten[] = {'T', 'L', 'U', 'I', 'l', 'C'};

// The text of an exchange field that is not used: nothing received, nothing sent, no caption and
// no sent text.
const char* const kKeins = "0/0 - ''";

// ---- what every kind of the group shares ----------------------------------------------------

TEST_F(DOK2, EveryCategoryByteGivesADefinedRecord) {
    // Kind I offers its modes whatever the category.
    for (const ArtDaten& a : {ArtDaten{'T', 15, true}, ArtDaten{'L', 8, true}, ArtDaten{'U', 12, true},
                              ArtDaten{'I', 2, true, true}, ArtDaten{'l', 4, true}, ArtDaten{'C', 5, true}})
        pruefeJedesKategorieByte(a);
    // Here, unlike R of the first group, each kind has modes and bands even for category 0, so
    // there is no exception to allow for.
    for (char typ : kArten)
        for (std::uint8_t art : {0, 1}) {
            const TContestRec r = rec(typ, art);
            EXPECT_NE(modi(r), "") << typ << int(art);
            EXPECT_NE(baender(r.BandArray), "") << typ << int(art);
        }
}

TEST_F(DOK2, ClubCallListsAreEmptyUntilTheOrganisersNameThem) {
    // These checks hold only while no list is loaded. A test that loads one must release it again,
    // or the result here would depend on the order in which the tests run. An unknown kind with an
    // empty list name has to give an empty list too.
    EXPECT_TRUE(ClubCalls('L', "Bonus").empty());
    EXPECT_TRUE(ClubCalls('R', "CallMulti").empty());
    EXPECT_TRUE(ClubCalls('L', "CallMulti").empty());
    EXPECT_TRUE(ClubCalls('\0', "").empty());
}

// ---- T: Thüringen-Contest -----------------------------------------------------------------

TEST_F(DOK2, Kind_T_Record) {
    const TContestRec r = rec('T', 1, "X05");
    EXPECT_EQ(r.Druckcaption, "Thüringen-Contest");
    EXPECT_EQ(r.imgtitelcaption, "Velmar Thüringen");
    EXPECT_EQ(r.Progname, "Velmar Thüringen Version 2020-3.0");
    EXPECT_EQ(r.Hilfeindex, 500010401);
    EXPECT_EQ(r.DatumVon + " " + r.Datumbis + " " + r.zeitvon + " " + r.zeitbis,
              "19.09.2020 20.09.2020 06:00:00 15:00:00");
    EXPECT_FALSE(r.ZeitBandAuto);
    // The categories refer to the windows by position, so the order has to stay although it is not
    // by time: on Sunday the span from 09:00 is number 6 and the one from 08:00 is number 7. The
    // window for the bands from m upwards runs at the same time as the one for l.
    EXPECT_EQ(fenster(r), (Liste{"19.09.2020 06:00:00-07:00:00 b", "19.09.2020 07:00:00-08:00:00 b",
                                 "19.09.2020 12:30:00-14:00:00 k", "19.09.2020 14:00:00-15:00:00 l",
                                 "19.09.2020 14:00:00-15:00:00 mnopqs", "20.09.2020 09:00:00-10:00:00 k",
                                 "20.09.2020 08:00:00-09:00:00 k"}));
    // The last number is the window of the category. CW refers to the first hour on b and SSB to
    // the second; C and D share window 3, E and F window 4. Each listener class has the number of
    // its transmitting class.
    EXPECT_EQ(
        kategorien(r),
        (Liste{"A: 3,5 MHz CW / Klasse A / 1", "B: 3,5 MHz SSB / Klasse B / 2", "C: 144 MHz CW, SSB / Klasse C / 3",
               "D: 144 MHz FM / Klasse D / 3", "E: 432 MHz CW, SSB / Klasse E / 4", "F: 432 MHz FM / Klasse F / 4",
               "G: ab 1,2 GHz / Klasse G / 5", "H: 144 MHz RTTY / Klasse H / 7", "I: 144 MHz FT4 / Klasse I / 6",
               "A-SWL: 3,5 MHz CW / Klasse A-SWL / 1", "B-SWL: 3,5 MHz SSB / Klasse B-SWL / 2",
               "C-SWL: 144 MHz CW, SSB / Klasse C-SWL / 3", "D-SWL: 144 MHz FM / Klasse D-SWL / 3",
               "E-SWL: 432 MHz CW, SSB / Klasse E-SWL / 4", "F-SWL: 432 MHz FM / Klasse F-SWL / 4"}));
    // The FT4 class starts with the window of 09:00 on Sunday, the RTTY class with 08:00.
    EXPECT_EQ(fenster(r.BandBisZeit[r.Kategorien[9].BandBisZeitRef]), "20.09.2020 09:00:00-10:00:00 k");
    // Categories and windows are both counted from 1, so the RTTY class, eighth in the list, is
    // Kategorien[8]; its reference 7 leads to BandBisZeit[7], the last window.
    EXPECT_EQ(fenster(r.BandBisZeit[r.Kategorien[8].BandBisZeitRef]), "20.09.2020 08:00:00-09:00:00 k");
    EXPECT_EQ(r.MultiPro, 1);
    EXPECT_EQ(doks(r.DOKPunkteArray), (Liste{"Z83", "Z88", "Z90", "THR", "DVX", "VO", "YLX"}));
    EXPECT_EQ(distrikte(r.DistriktPunkteArray), "X");
    EXPECT_TRUE(r.DOKMultiErlaubtArray == r.DOKPunkteArray);
    EXPECT_EQ(distrikte(r.DistriktMultiErlaubtArray), "X");
    EXPECT_TRUE(doks(r.DOKErlaubtArray).empty());
    EXPECT_EQ(menge(r.Drucken), "{1,2,3,4,5,6}");
    EXPECT_FALSE(r.SchalterAuswertungSichtbar);
    EXPECT_EQ(cabrillo(r), "|||||||");
}

TEST_F(DOK2, Kind_T_Categories) {
    const char* dok = "4/4 DOK 'X05'";
    const char* multi = "{4} DOK||";
    // Category 9, the FT4 class, has no contest exchange and no multipliers, and is the only row
    // that sets Digimode. The rows for 0, 8 and 16 check that Digimode stays empty elsewhere, RTTY
    // included. Callbegrenzung is 9 for the class above 1.2 GHz and 10 in the other rows.
    pruefeZweige('T', "X05",
                 {
                     {0, "CW", "b", dok, kKeins, kKeins, multi, false, "Callbegrenzung=10; Digimode="},
                     {1, "CW", "b", dok, kKeins, kKeins, multi, false, "Callbegrenzung=10"},
                     {2, "SSB", "b", dok, kKeins, kKeins, multi, false, "Callbegrenzung=10"},
                     {3, "SSB,CW", "k", dok, kKeins, kKeins, multi, false, "Callbegrenzung=10"},
                     {4, "FM", "k", dok, kKeins, kKeins, multi, false, "Callbegrenzung=10"},
                     {5, "SSB,CW", "l", dok, kKeins, kKeins, multi, false, "Callbegrenzung=10"},
                     {6, "FM", "l", dok, kKeins, kKeins, multi, false, "Callbegrenzung=10"},
                     {7, "SSB,CW,FM", "mnopqs", dok, kKeins, kKeins, multi, false, "Callbegrenzung=9"},
                     {8, "DIGITAL", "k", dok, kKeins, kKeins, multi, false, "Callbegrenzung=10; Digimode="},
                     {9, "DIGITAL", "k", kKeins, kKeins, kKeins, "{} ||", false, "Callbegrenzung=10; Digimode=FT4"},
                     {10, "CW", "b", dok, kKeins, kKeins, multi, true, "Callbegrenzung=10"},
                     {11, "SSB", "b", dok, kKeins, kKeins, multi, true, "Callbegrenzung=10"},
                     {12, "SSB,CW", "k", dok, kKeins, kKeins, multi, true, "Callbegrenzung=10"},
                     {13, "FM", "k", dok, kKeins, kKeins, multi, true, "Callbegrenzung=10"},
                     {14, "SSB,CW", "l", dok, kKeins, kKeins, multi, true, "Callbegrenzung=10"},
                     {15, "FM", "l", dok, kKeins, kKeins, multi, true, "Callbegrenzung=10"},
                     {16, "", "", dok, kKeins, kKeins, multi, false, "Callbegrenzung=10; Digimode="},
                 });
}

TEST_F(DOK2, Kind_T_Points) {
    // A QSO gives 1 point in the FT4 class, the listener class 12 and the undefined category 99 as
    // well as in class 1. The second QSO has neither DOK nor distance and counts the same, so just
    // the duplicate mark can bring it to 0.
    for (std::uint8_t art : {1, 9, 12, 99}) {
        EXPECT_EQ(punkte('T', art, qso("DL1ABC", "X05", 300)), 1);
        EXPECT_EQ(punkte('T', art, qso("DK0AB")), 1);
        TContLog dupe = qso("DL1ABC", "A01");
        dupe.istdoppelt = 1;
        EXPECT_EQ(punkte('T', art, dupe), 0);
    }
}

// ---- L: Kurzcontest Ruhrgebiet ------------------------------------------------------------

TEST_F(DOK2, Kind_L_Record) {
    const TContestRec r = rec('L', 1, "L11");
    EXPECT_EQ(r.Druckcaption, "Kurzcontest Ruhrgebiet");
    EXPECT_EQ(r.imgtitelcaption, "Velmar Ruhrgebiet");
    EXPECT_EQ(r.Progname, "Velmar Ruhrgebiet Version 2020-1.0");
    EXPECT_EQ(r.Hilfeindex, 500010401);
    EXPECT_EQ(r.DatumVon + " " + r.Datumbis + " " + r.zeitvon + " " + r.zeitbis,
              "27.09.2020 27.09.2020 07:00:00 11:00:00");
    EXPECT_FALSE(r.ZeitBandAuto);
    EXPECT_EQ(fenster(r), (Liste{"27.09.2020 07:00:00-08:00:00 bc", "27.09.2020 08:00:00-09:00:00 bc",
                                 "27.09.2020 09:00:00-10:00:00 k", "27.09.2020 10:00:00-11:00:00 l"}));
    // Each of the four windows serves two classes, a transmitting and a listening one: A and E
    // refer to 1, B and F to 2, C and G to 3, D and H to 4. Windows 1 and 2 have the same bands,
    // so the number keeps the SSB hour apart from the CW hour.
    EXPECT_EQ(kategorien(r), (Liste{"A: Kurzwelle 80m/40m SSB / A / 1", "B: Kurzwelle 80m/40m CW / B / 2",
                                    "C: UKW 2 Meter / C / 3", "D: UKW 70 CM / D / 4", "E: SWL 80m/40m SSB / E / 1",
                                    "F: SWL 80m/40m CW / F / 2", "G: SWL 2m / G / 3", "H: SWL 70cm / H / 4"}));
    EXPECT_EQ(r.Callbegrenzung, 10);
    EXPECT_EQ(r.MultiPro, 3);
    EXPECT_EQ(doks(r.DOKPunkteArray), (Liste{"Z40", "Z45", "Z59", "Z63", "Z81", "DRG", "YLL", "DVL", "VO"}));
    EXPECT_EQ(distrikte(r.DistriktPunkteArray), "L");
    EXPECT_TRUE(r.DOKMultiErlaubtArray == r.DOKPunkteArray);
    EXPECT_EQ(distrikte(r.DistriktMultiErlaubtArray), "L");
    EXPECT_EQ(menge(r.Drucken), "{1,2,3,4,5,6}");
    EXPECT_FALSE(r.SchalterAuswertungSichtbar);
    EXPECT_EQ(cabrillo(r), "|||||||");
}

TEST_F(DOK2, Kind_L_Categories) {
    // The DOK field keeps the caption its value kind gives (no caption of its own).
    const char* dok = "4/4 - 'L11'";
    const char* multi = "{4} DOK||";
    // Rows 5 to 8 repeat the rows 1 to 4 with the listener flag set, and listeners keep the own
    // DOK as sent text. Row 9 loses modes and bands only; exchange and multipliers stay.
    pruefeZweige('L', "L11",
                 {
                     {0, "SSB", "bc", dok, kKeins, kKeins, multi, false},
                     {1, "SSB", "bc", dok, kKeins, kKeins, multi, false},
                     {2, "CW", "bc", dok, kKeins, kKeins, multi, false},
                     {3, "SSB,CW", "k", dok, kKeins, kKeins, multi, false},
                     {4, "SSB,CW", "l", dok, kKeins, kKeins, multi, false},
                     {5, "SSB", "bc", dok, kKeins, kKeins, multi, true},
                     {6, "CW", "bc", dok, kKeins, kKeins, multi, true},
                     {7, "SSB,CW", "k", dok, kKeins, kKeins, multi, true},
                     {8, "SSB,CW", "l", dok, kKeins, kKeins, multi, true},
                     {9, "", "", dok, kKeins, kKeins, multi, false},
                 });
}

TEST_F(DOK2, Kind_L_Points) {
    struct Fall {
        const char* call;
        const char* dok;
        std::int32_t punkte;
    };
    for (const Fall& f : {
             // A club station is recognised by its call: DK0AB, DQ123 and DF1A give 5 without a
             // DOK, but OK0AB, which is not a German call, gives 1. The DOK DVL is tested before
             // that and wins with 20. It has to match exactly, so DVLX and dvl count as ordinary
             // DOKs.
             Fall{"DL1ABC", "", 1},
             Fall{"DL1ABC", "L11", 1},
             Fall{"DL1ABC", "Z40", 1},
             Fall{"DK0AB", "", 5},
             Fall{"DQ123", "L01", 5},
             Fall{"DF1A", "", 5}, // club stations
             Fall{"DL1ABC", "DVL", 20},
             Fall{"DK0AB", "DVL", 20}, // DVL whatever the call
             Fall{"DL1ABC", "DVLX", 1},
             Fall{"DL1ABC", "dvl", 1},
             Fall{"OK0AB", "", 1},
         }) {
        EXPECT_EQ(punkte('L', 1, qso(f.call, f.dok)), f.punkte) << f.call << " " << f.dok;
    }
    // The organisers' own club stations: 10 even as club stations, 20 with DOK DVL; the
    // same calls score as any other call while the list is not loaded, and a portable
    // one is another call.
    struct Bonus {
        std::string call;
        // The points the call earns by its form alone, expected while no list is loaded and for
        // its portable variant.
        std::int32_t ohneListe;
    };
    // One call has the form of a club station and the other does not, so the list has to lift both
    // 5 and 1 to 10.
    const Bonus bonus[] = {{"DK0RUHR", 5}, {"DL1XYZ", 1}};
    for (const Bonus& b : bonus) EXPECT_EQ(punkte('L', 1, qso(b.call, "")), b.ohneListe) << b.call;
    {
        // The list stays loaded for this block only. The checks before it need it absent, and the
        // other tests of the file expect empty lists.
        const zvtest::ClubCallsGeladen calls("L;Bonus;DK0RUHR\nL;Bonus;DL1XYZ\n");
        // Stops the test if the two entries were not read, since the points below would then fail
        // for a misleading reason.
        ASSERT_EQ(calls.anzahl, 2);
        for (const Bonus& b : bonus) {
            EXPECT_EQ(punkte('L', 1, qso(b.call, "")), 10) << b.call;
            EXPECT_EQ(punkte('L', 1, qso(b.call, "DVL")), 20) << b.call;
            // The call has to match the list entry in full. With /P added, DK0RUHR falls back to 5
            // as a club station and DL1XYZ to 1, even though the list is loaded.
            EXPECT_EQ(punkte('L', 1, qso(b.call + "/P", "")), b.ohneListe) << b.call;
        }
    }
    // The DOK DVL would bring 20 points, the highest value of this kind, and the duplicate mark
    // still reduces it to 0.
    TContLog dupe = qso("DK0AB", "DVL");
    dupe.istdoppelt = 1;
    EXPECT_EQ(punkte('L', 1, dupe), 0);
}

// ---- U: Bayern-Ost-Contest ----------------------------------------------------------------

TEST_F(DOK2, Kind_U_Record) {
    const TContestRec r = rec('U', 1, "U05");
    EXPECT_EQ(r.Druckcaption, "Bayern-Ost-Contest");
    EXPECT_EQ(r.imgtitelcaption, "VELMAR BOC");
    EXPECT_EQ(r.Progname, "Velmar BOC Version 2020-1.0");
    EXPECT_EQ(r.Hilfeindex, 500010401);
    EXPECT_EQ(r.DatumVon + " " + r.Datumbis + " " + r.zeitvon + " " + r.zeitbis,
              "17.10.2020 18.10.2020 06:00:00 10:00:00");
    // On b and c two hours follow each other, but a category can refer to just one window. The
    // short-wave classes therefore have 0 in the list below, while the classes on k and l name
    // their single window, 5 and 6.
    EXPECT_EQ(fenster(r), (Liste{"17.10.2020 06:00:00-07:00:00 b", "17.10.2020 07:00:00-08:00:00 b",
                                 "17.10.2020 08:00:00-09:00:00 c", "17.10.2020 09:00:00-10:00:00 c",
                                 "18.10.2020 07:00:00-08:30:00 k", "18.10.2020 09:00:00-10:00:00 l"}));
    EXPECT_EQ(kategorien(r), (Liste{"A 80m-KW (CW) / Klasse A80 / 0", "A 40m-KW (CW) / Klasse A40 / 0",
                                    "B 80m-KW (SSB) / Klasse B80 / 0", "B 40m-KW (SSB) / Klasse B40 / 0",
                                    "C 2m - VHF / Klasse C / 5", "D 70cm - UHF / Klasse D / 6",
                                    "A-SWL: KW80 (CW) / Klasse A80-SWL / 0", "A-SWL: KW40 (CW) / Klasse A40-SWL / 0",
                                    "B-SWL: KW80 (SSB) / Klasse B80-SWL / 0", "B-SWL: KW40 (SSB) / Klasse B40-SWL / 0",
                                    "C-SWL: VHF / Klasse C-SWL / 5", "D-SWL: UHF / Klasse D-SWL / 6"}));
    EXPECT_EQ(r.Callbegrenzung, 1);
    EXPECT_EQ(r.MultiPro, 0);
    // An untouched record serves as the yardstick: this kind has no DOKs or districts of its own
    // for points, multipliers or permitted stations, so these lists must still be as the
    // constructor leaves them.
    const TContestRec leer;
    EXPECT_TRUE(r.DOKPunkteArray == leer.DOKPunkteArray && r.DistriktPunkteArray == leer.DistriktPunkteArray);
    EXPECT_TRUE(r.DOKMultiErlaubtArray == leer.DOKMultiErlaubtArray);
    EXPECT_TRUE(r.DistriktMultiErlaubtArray == leer.DistriktMultiErlaubtArray);
    EXPECT_TRUE(r.DOKErlaubtArray == leer.DOKErlaubtArray && r.DistriktErlaubtArray == leer.DistriktErlaubtArray);
    EXPECT_EQ(menge(r.Drucken), "{1,2,3,4,5,6}");
    EXPECT_FALSE(r.SchalterAuswertungSichtbar);
    EXPECT_EQ(cabrillo(r), "|||||||");
}

TEST_F(DOK2, Kind_U_Categories) {
    const char* dok = "4/4 DOK 'U05'";
    const char* loc = "5/5 LOC 'JO54'"; // the own locator's first four characters
    const char* kw = "{4} DOK||";
    const char* ukw = "{4,5} DOK|Loc|";
    // The classes on k and l (5, 6, 11 and 12) differ from the short-wave ones in three fields
    // together: they add the locator exchange, count locators as multipliers and switch
    // ZeitBandAuto off. The undefined category 13 follows the short-wave rows except for modes and
    // bands.
    pruefeZweige('U', "U05",
                 {
                     {0, "CW", "b", dok, kKeins, kKeins, kw, false, "ZeitBandAuto=1"},
                     {1, "CW", "b", dok, kKeins, kKeins, kw, false, "ZeitBandAuto=1"},
                     {2, "CW", "c", dok, kKeins, kKeins, kw, false, "ZeitBandAuto=1"},
                     {3, "SSB", "b", dok, kKeins, kKeins, kw, false, "ZeitBandAuto=1"},
                     {4, "SSB", "c", dok, kKeins, kKeins, kw, false, "ZeitBandAuto=1"},
                     {5, "SSB,CW,FM", "k", dok, loc, kKeins, ukw, false, "ZeitBandAuto=0"},
                     {6, "SSB,CW,FM", "l", dok, loc, kKeins, ukw, false, "ZeitBandAuto=0"},
                     {7, "CW", "b", dok, kKeins, kKeins, kw, true, "ZeitBandAuto=1"},
                     {8, "CW", "c", dok, kKeins, kKeins, kw, true, "ZeitBandAuto=1"},
                     {9, "SSB", "b", dok, kKeins, kKeins, kw, true, "ZeitBandAuto=1"},
                     {10, "SSB", "c", dok, kKeins, kKeins, kw, true, "ZeitBandAuto=1"},
                     {11, "SSB,CW,FM", "k", dok, loc, kKeins, ukw, true, "ZeitBandAuto=0"},
                     {12, "SSB,CW,FM", "l", dok, loc, kKeins, ukw, true, "ZeitBandAuto=0"},
                     {13, "", "", dok, kKeins, kKeins, kw, false, "ZeitBandAuto=1"},
                 });
    // The locator square of a short or missing own locator is what there is.
    for (const auto& [eigLoc, gesendet] : {std::pair{"JO50AB", "JO50"}, std::pair{"JO5", "JO5"}, std::pair{"", ""}}) {
        // The own station is passed in to vary the locator. The cut to four characters must cope
        // with shorter input: JO50AB sends JO50, JO5 stays as it is and an empty locator sends
        // nothing.
        const TContestRec r = rec('U', kopf('U', 5, "U05"), TEigeneStation{eigLoc, "Hans", "Passau"});
        EXPECT_EQ(r.sDrittRSTs.str(), gesendet) << eigLoc;
    }
}

TEST_F(DOK2, Kind_U_Points) {
    // Only the own DOK can score 0: the second QSO with it and every later one.
    TContLog erster = qso("DL1AAA", "U05");
    erster.Nummer = 1;
    TContLog zweiter = qso("DL1BBB", "U05");
    zweiter.Nummer = 4;
    // The points of this kind depend on the log, so it has to be filled before punkte is called.
    // The QSO numbers let the rule tell the QSO being scored from an earlier one with the same
    // DOK.
    qsos.log = {erster, zweiter};
    // With both QSOs logged, number 1 keeps its point although number 4 has the same DOK. Scoring
    // the first again later must not take the point away.
    EXPECT_EQ(punkte('U', 1, erster, "U05"), 1);
    EXPECT_EQ(punkte('U', 1, zweiter, "U05"), 0);
    EXPECT_EQ(punkte('U', 11, zweiter, "U05"), 0);
    // This QSO is not in the log, so the rule cannot rely on finding it there; the logged entries
    // with U05 are enough to make it 0.
    TContLog neu = qso("DL1CCC", "U05"); // not yet written, the log already has the DOK
    neu.Nummer = 9;
    EXPECT_EQ(punkte('U', 1, neu, "U05"), 0);
    // The comparison with the own DOK is exact: a longer one such as U051 and the lower-case u05
    // are other DOKs and keep their point.
    for (const char* dok : {"A01", "", "U051", "u05"}) {
        TContLog q = qso("DL1DDD", dok);
        q.Nummer = 10;
        EXPECT_EQ(punkte('U', 1, q, "U05"), 1) << dok;
    }
    // Without an own DOK no QSO has it, not even one without DOK.
    qsos.log = {qso("DL1EEE"), qso("DL1FFF")};
    EXPECT_EQ(punkte('U', 1, qso("DL1GGG"), ""), 1);
}

// ---- I and l: Nordsee -----------------------------------------------------------------------

TEST_F(DOK2, Kind_I_Record) {
    const TContestRec r = rec('I', 1, "I05");
    EXPECT_EQ(r.Druckcaption, "Kurzwellenaktivitätstag des Distriktes Nordsee");
    EXPECT_EQ(r.imgtitelcaption, "Velmar KW Nordsee");
    EXPECT_EQ(r.Progname, "Velmar KW Nordsee Version 2008-1.0");
    EXPECT_EQ(r.Hilfeindex, 500010401);
    EXPECT_EQ(r.DatumVon + " " + r.Datumbis + " " + r.zeitvon + " " + r.zeitbis,
              "03.10.2008 03.10.2008 08:00:00 11:30:00");
    EXPECT_FALSE(r.ZeitBandAuto);
    EXPECT_EQ(fenster(r), (Liste{"03.10.2008 08:00:00-10:00:00 b", "03.10.2008 10:00:00-11:30:00 c"}));
    EXPECT_EQ(kategorien(r), (Liste{"A: 80 m / Klasse A / 0", "B: 40 m / Klasse B / 0"}));
    EXPECT_EQ(r.Callbegrenzung, 1);
    EXPECT_EQ(r.MultiPro, 0);
    EXPECT_TRUE(doks(r.DOKPunkteArray).empty());
    EXPECT_TRUE(doks(r.DOKMultiErlaubtArray).empty());
    EXPECT_EQ(distrikte(r.DistriktPunkteArray), "I");
    EXPECT_EQ(distrikte(r.DistriktMultiErlaubtArray), "I");
    EXPECT_EQ(menge(r.Drucken), "{1,2,3,4,5,6}");
    EXPECT_FALSE(r.SchalterAuswertungSichtbar);
    EXPECT_EQ(cabrillo(r), "|||||||");

    const char* dok = "4/4 DOK 'I05'";
    const char* multi = "{4} ||"; // no multiplier column caption
    pruefeZweige('I', "I05",
                 {
                     {0, "SSB,CW,DIGITAL", "b", dok, kKeins, kKeins, multi, false},
                     {1, "SSB,CW,DIGITAL", "b", dok, kKeins, kKeins, multi, false},
                     {2, "SSB,CW,DIGITAL", "c", dok, kKeins, kKeins, multi, false},
                     {3, "SSB,CW,DIGITAL", "", dok, kKeins, kKeins, multi, false},
                 });
}

TEST_F(DOK2, Kind_l_Record) {
    const TContestRec r = rec('l', 1, "I05");
    EXPECT_EQ(r.Druckcaption, "Aktivitätstag des Distriktes Nordsee");
    EXPECT_EQ(r.imgtitelcaption, "Velmar Nordsee");
    EXPECT_EQ(r.Progname, "Velmar Nordsee Version 2020-2.0");
    EXPECT_EQ(r.Hilfeindex, 500010401);
    EXPECT_EQ(r.DatumVon + " " + r.Datumbis + " " + r.zeitvon + " " + r.zeitbis,
              "03.10.2020 03.10.2020 08:00:00 14:00:00");
    EXPECT_FALSE(r.ZeitBandAuto);
    // Windows and sections are in the same order, one band each, so section A refers to 1 and
    // section D to 4.
    EXPECT_EQ(fenster(r), (Liste{"03.10.2020 08:00:00-10:00:00 b", "03.10.2020 10:00:00-11:00:00 i",
                                 "03.10.2020 11:00:00-13:00:00 k", "03.10.2020 13:00:00-14:00:00 l"}));
    EXPECT_EQ(kategorien(r),
              (Liste{"Sektion A: 80 m CW+SSB / Sektion A / 1", "Sektion B: 10 m ALL / Sektion B / 2",
                     "Sektion C: 2 m CW+SSB / Sektion C / 3", "Sektion D: 70 cm CW+SSB / Sektion D / 4"}));
    EXPECT_EQ(r.Callbegrenzung, 2);
    EXPECT_EQ(r.MultiPro, 0);
    EXPECT_EQ(doks(r.DOKPunkteArray), (Liste{"Z02", "Z31", "Z36", "Z43", "Z53", "Z65", "ND", "DVI", "VO", "125BV2"}));
    EXPECT_EQ(distrikte(r.DistriktPunkteArray), "I");
    EXPECT_TRUE(r.DOKMultiErlaubtArray == r.DOKPunkteArray);
    EXPECT_EQ(distrikte(r.DistriktMultiErlaubtArray), "I");
    EXPECT_EQ(menge(r.Drucken), "{1,2,3,4,5,6}");
    EXPECT_FALSE(r.SchalterAuswertungSichtbar);
    // The first field is the Cabrillo band of section A. It changes with the category, as the
    // table below checks, and the contest name is the same text as the print caption.
    EXPECT_EQ(cabrillo(r), "80M|MIXED||Aktivitätstag des Distriktes Nordsee|HIGH|NON-ASSISTED||SINGLE-OP");

    // Name and town travel as the sent text of a third field the exchange does not show.
    const char* dok = "4/4 DOK 'I05'";
    const char* nameOrt = "0/0 - 'Hans Norden'";
    const char* multi = "{4} DOK||";
    // The modes are expected in the order the branch sets them, so section B reads SSB,CW while
    // the others read CW,SSB. CabrilloBand follows the section, with 432 for 70 cm and a dash past
    // the last category.
    pruefeZweige('l', "I05",
                 {
                     {0, "CW,SSB", "b", dok, nameOrt, kKeins, multi, false, "CabrilloBand=80M"},
                     {1, "CW,SSB", "b", dok, nameOrt, kKeins, multi, false, "CabrilloBand=80M"},
                     {2, "SSB,CW", "i", dok, nameOrt, kKeins, multi, false, "CabrilloBand=10M"},
                     {3, "CW,SSB", "k", dok, nameOrt, kKeins, multi, false, "CabrilloBand=2M"},
                     {4, "CW,SSB", "l", dok, nameOrt, kKeins, multi, false, "CabrilloBand=432"},
                     {5, "", "", dok, nameOrt, kKeins, multi, false, "CabrilloBand=-"},
                 });
}

TEST_F(DOK2, Kind_l_NameAndTownFromTheOwnStation) {
    struct Fall {
        const char* name;
        const char* ort;
        std::string gesendet;
    };
    // Declared outside the loop because Fall keeps a bare pointer to its characters; the string
    // has to live as long as the cases that use it.
    const std::string langerName(300, 'N');
    for (const Fall& f : {
             // The name is cut after its first word and the town loses its first word, the
             // postcode, but keeps the rest, so Bad Zwischenahn stays whole. A town of a single
             // word has no postcode to drop and is used as it is. With 300 letters in the name,
             // the limit of 255 is reached before the blank and the town.
             Fall{"Hans Peter", "26506 Norden", "Hans Norden"}, // first word of the name, town after the postcode
             Fall{"Hans", "Norden", "Hans Norden"},             // one word each: both
             Fall{"Hans Peter Meyer", "26506 Bad Zwischenahn", "Hans Bad Zwischenahn"},
             Fall{"Hans", "", "Hans"}, // empty parts leave no stray blank
             Fall{"", "26506 Norden", "Norden"}, Fall{"", "", ""},
             Fall{langerName.c_str(), "Norden", std::string(255, 'N')}, // cut at 255 characters
         }) {
        // The header names the category and the own DOK, while name and town come from the station
        // passed as the third argument. The text ends up in sDrittRSTs, the sent part of the third
        // field.
        const TContestRec r = rec('l', kopf('l', 1, "I05"), TEigeneStation{"JO33AA", f.name, f.ort});
        EXPECT_EQ(r.sDrittRSTs.str(), f.gesendet) << f.name << " / " << f.ort;
    }
}

TEST_F(DOK2, Kinds_I_And_l_Points) {
    struct Fall {
        const char* call;
        const char* dok;
        std::int32_t punkte;
    };
    for (char typ : {'I', 'l'}) {
        for (const Fall& f : {
                 // Two points need both conditions: a club call and a DOK beginning with a capital
                 // I, for which the single letter is enough. DK0AB with A01 or i01 gives 1, and so
                 // does DL1ABC with I01, whose call is not that of a club station. PA0AB fails as
                 // well, not being a German call.
                 Fall{"DK0AB", "I01", 2},
                 Fall{"DF1A", "I", 2},
                 Fall{"DQ123", "I55", 2}, // club stations of district I
                 Fall{"DK0AB", "", 1},
                 Fall{"DK0AB", "A01", 1},
                 Fall{"DK0AB", "i01", 1},
                 Fall{"DL1ABC", "I01", 1},
                 Fall{"DL1ABC", "", 1},
                 Fall{"PA0AB", "I01", 1},
             }) {
            // Category 7 exists in neither kind and scores like 1 and 2, so the class has no
            // influence on these points.
            for (std::uint8_t art : {1, 2, 7})
                EXPECT_EQ(punkte(typ, art, qso(f.call, f.dok), "I05"), f.punkte)
                    << typ << " " << f.call << " " << f.dok;
        }
    }
}

// ---- C: Brandenburg-Berlin-Contest --------------------------------------------------------

TEST_F(DOK2, Kind_C_Record) {
    const TContestRec r = rec('C', 1, "D05");
    // The year follows the date in the header and not the contest day: the record starts on
    // 06.12.2020, yet the caption says 2021. With a start date of 0 the next check gets 2012, the
    // year of the test's current day.
    EXPECT_EQ(r.Druckcaption, "Brandenburg-Berlin-Contest 2021");
    EXPECT_EQ(rec('C', kopf('C', 1, "D05", "18055", 0)).Druckcaption, "Brandenburg-Berlin-Contest 2012");
    EXPECT_EQ(r.imgtitelcaption, "VELMAR BB");
    EXPECT_EQ(r.Progname, "Velmar BB Version 2020-1.0");
    EXPECT_EQ(r.Hilfeindex, 500010401);
    EXPECT_EQ(r.DatumVon + " " + r.Datumbis + " " + r.zeitvon + " " + r.zeitbis,
              "06.12.2020 06.12.2020 07:00:00 15:00:00");
    // The two short-wave bands have two windows of an hour each, and k and l share one. No
    // category is tied to a single window, so the references in the list below are 0.
    EXPECT_EQ(fenster(r), (Liste{"06.12.2020 07:00:00-08:00:00 b", "06.12.2020 08:00:00-09:00:00 b",
                                 "06.12.2020 09:00:00-10:00:00 c", "06.12.2020 10:00:00-11:00:00 c",
                                 "06.12.2020 13:00:00-15:00:00 kl"}));
    EXPECT_EQ(kategorien(r), (Liste{"1: KW-Stationen / Klasse 1 / 0", "2: UKW-Stationen / Klasse 2 / 0",
                                    "3: KW-Stationen, nur Zeugnisklasse E / Klasse 3 / 0", "4: SWL KW / Klasse 4 / 0",
                                    "5: SWL UKW / Klasse 5 / 0"}));
    EXPECT_EQ(r.Callbegrenzung, 1);
    EXPECT_EQ(r.MultiPro, 0);
    EXPECT_EQ(doks(r.DOKPunkteArray),
              (Liste{"Z20", "Z86", "Z94", "BLN", "BRA", "DVD", "DVY", "YLY", "NOTY", "NOTD", "YLD", "VO"}));
    EXPECT_EQ(distrikte(r.DistriktPunkteArray), "DY");
    EXPECT_TRUE(r.DOKMultiErlaubtArray == r.DOKPunkteArray);
    EXPECT_EQ(distrikte(r.DistriktMultiErlaubtArray), "DY");
    EXPECT_EQ(menge(r.Drucken), "{1,2,4,5,6,7,8,9,10}");
    EXPECT_FALSE(r.SchalterAuswertungSichtbar);
    EXPECT_EQ(cabrillo(r), "ALL|MIXED||Brandenburg-Berlin-Contest|HIGH|NON-ASSISTED||SINGLE-OP");
}

TEST_F(DOK2, Kind_C_Categories) {
    const char* dok = "4/4 DOK 'D05'";
    const char* nr = "0/7 Nr ''"; // listeners send a serial number, receive nothing more
    const char* multi = "{4} DOK||";
    // ZeitBandAuto is on for the classes 1 and 4 and for no choice. Class 3 works the same bands
    // and modes as class 1 but has it off, so it must not be derived from the bands.
    pruefeZweige('C', "D05",
                 {
                     {0, "SSB,CW", "bc", dok, kKeins, kKeins, multi, false, "ZeitBandAuto=1"},
                     {1, "SSB,CW", "bc", dok, kKeins, kKeins, multi, false, "ZeitBandAuto=1"},
                     {2, "SSB,CW,FM", "kl", dok, kKeins, kKeins, multi, false, "ZeitBandAuto=0"},
                     {3, "SSB,CW", "bc", dok, kKeins, kKeins, multi, false, "ZeitBandAuto=0"},
                     {4, "SSB,CW", "bc", dok, nr, kKeins, multi, true, "ZeitBandAuto=1"},
                     {5, "SSB,CW,FM", "kl", dok, nr, kKeins, multi, true, "ZeitBandAuto=0"},
                     {6, "", "", dok, kKeins, kKeins, multi, false, "ZeitBandAuto=0"},
                 });
    // Without an own DOK the station sends a serial number and still receives DOKs.
    pruefeZweige('C', "",
                 {
                     {1, "SSB,CW", "bc", "4/7 Nr ''", kKeins, kKeins, multi, false},
                     {5, "SSB,CW,FM", "kl", "4/7 Nr ''", nr, kKeins, multi, true},
                 });
}

TEST_F(DOK2, Kind_C_Points) {
    struct Fall {
        std::uint8_t art;
        const char* dok;
        std::int32_t punkte;
    };
    for (const Fall& f : {
             // Only class 1, and 0 along with it, looks at the DOK: 3 points for the region, 1 for
             // others. A district DOK is D or Y with two digits, so D1 and DA1 fail. Classes 2 and
             // 3 give 3 for any DOK, listeners 1. Undefined classes such as 6 and 255 score like
             // class 2.
             Fall{1, "D12", 3}, Fall{1, "Y01", 3},   Fall{1, "BLN", 3}, Fall{1, "VO", 3}, // stations of the region
             Fall{1, "A01", 1}, Fall{1, "", 1},      Fall{1, "D1", 1},  Fall{1, "DA1", 1},
             Fall{0, "D12", 3}, Fall{0, "A01", 1}, // no class chosen: scored as class 1
             Fall{2, "A01", 3}, Fall{2, "", 3},      Fall{3, "A01", 3}, Fall{3, "D12", 3},
             Fall{4, "D12", 1}, Fall{4, "A01", 1},   Fall{5, "D12", 1}, Fall{5, "A01", 1}, // listeners
             Fall{6, "A01", 3}, Fall{255, "A01", 3},
         }) {
        EXPECT_EQ(punkte('C', f.art, qso("DL1ABC", f.dok), "D05"), f.punkte) << int(f.art) << " " << f.dok;
    }
    // The record's listener flag decides before the header's class: a record of class 1
    // with a header of the short-wave listener class scores by the region's DOKs.
    kopfTabelle.edit = kopf('C', 4, "D05");
    // Record and header disagree on purpose here: the record is built for class 1, while the
    // header row in kopfTabelle names class 4.
    const TContestRec r = rec('C', 1, "D05");
    for (const auto& [dok, p] : {std::pair{"D12", 3}, std::pair{"A01", 1}}) {
        qsos.aktuell = qso("DL1ABC", dok);
        // Called directly, so that the record and the header can be handed over separately. If the
        // header's class decided, D12 would give the listener's 1 point; the expected 3 shows that
        // the record's flag comes first.
        EXPECT_EQ(BerechnePunkte('C', r, kopfTabelle, qsos, nullptr, nullptr, nullptr), p) << dok;
    }
}

} // namespace
