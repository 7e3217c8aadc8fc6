// The German district and regional activity contests: 'K' Köln-Aachen, 'Q' Schwaben,
// 'a' Nordrhein, 'd' SAAR, 'c' and 'y' Westfalen Nord and Süd, '2' WNQAC, '3' WNC, 'O'
// Schleswig-Holstein and 'e' Nord-Contest. For every kind the whole rules record is
// compared with the one its rules describe, for every category number a stored byte can
// hold; then a table of example QSOs per kind with the points the rules give them.
#include "base/dates.h"
#include "contest/catalogue.h"
#include "contest/clubcalls.h"
#include "rules_support.h"
#include "store/setups.h"

#include <gtest/gtest.h>

using namespace contesttest;

namespace {

// The leading blank separates the program name from the notice: titel() only appends this text to
// prog, so "Velmar WNC Version 2006-1.0" runs on into the notice with one space between.
const std::string kCopyright = std::string(" ") + kRechteHinweis2012;

// Fixture for all the kinds below. The locator JO30LX and the name "Hans Peter" given here, and
// the DOK G01 set in SetUp, come back as literals in the expected records ("JO30LX", "JO30",
// "Hans", "G01"). Changing one of them means changing those literals too.
class District : public KopfRegelnTest {
protected:
    District() : KopfRegelnTest({2021, 3, 15, 10, 0, 0, 0}, 0, {"JO30LX", "Hans Peter", ""}) {}
    void SetUp() override {
        KopfRegelnTest::SetUp();
        // Remembers the own locator held in the shared setups before a test body can change it.
        // The Nord-Contest points test overwrites it, and the later tests need the old value
        // again.
        alterLoc = Setups().getEigDaten()->EigLoc.str();
        // This head feeds the record built by bau(). The points rules that compare with the own
        // DOK read kopfTabelle.edit.DOK instead, so tests of those rules set that one as well.
        kopf.DOK = "G01";
        kopf.DatumVon = ToDates::DMYtoDate(21, 11, 2020);
    }
    void TearDown() override {
        KopfRegelnTest::TearDown();
        // Undoes any setzeEigLoc() of the test body. It runs for every test of the fixture, also
        // for those that leave the locator alone, where it writes back the same value.
        setzeEigLoc(alterLoc);
    }

    std::string alterLoc;
};

void titel(TContestRec& r, const std::string& druck, const char* img, const char* prog) {
    r.Druckcaption = druck;
    r.imgtitelcaption = img;
    r.Progname = prog;
    r.copyrightcaption = std::string(prog) + kCopyright;
    r.Hilfeindex = 500010401;
}

// Category numbers start at 1, so the first row goes to Kategorien[1] and place 0 keeps what
// Rahmen() put there. The order of the rows is therefore part of the expectation: the third row is
// category 3.
void kategorien(TContestRec& r, std::initializer_list<TKategorie> rows) {
    std::size_t i = 1;
    for (const TKategorie& k : rows) r.Kategorien[i++] = k;
}

// Builds one time window with the bands allowed in it. The band places also count from 1: "bc"
// gives band[1] = 'b' and band[2] = 'c', and the places behind them keep their default.
TBandBisZeit fenster(const char* datum, const char* von, const char* bis, std::string_view baender) {
    TBandBisZeit z;
    z.Datumvon = datum;
    z.zeitvon = von;
    z.zeitbis = bis;
    for (std::size_t i = 0; i < baender.size(); ++i) z.band[i + 1] = baender[i];
    return z;
}

// The DOK exchange most of these kinds use, with the own DOK G01 as default.
void dokAustausch(TContestRec& r) {
    // Code 4 marks a DOK, received and sent alike. Kinds that differ in one category, such as 'Q'
    // on VHF, call this first and then overwrite single fields, so the call has to stay ahead of
    // those assignments.
    r.ZweitRSTr = r.ZweitRSTs = 4;
    r.RST2caption = "DOK";
    r.sZweitRSTs = "G01";
}

// The number identifies the QSO within the stored log. The default 0 stands for a QSO that is
// still being entered, which matters for 'K', where the rule must tell the first own-DOK QSO from
// later ones.
TContLog qsoDOK(const char* call, const char* dok, std::int32_t nummer = 0) {
    TContLog q = qso(call);
    q.DOK1 = dok;
    q.Nummer = nummer;
    return q;
}

// ---- 'K' Herbst-Contest Köln-Aachen -------------------------------------------------------------

TEST_F(District, KoelnAachenRecordForEveryCategory) {
    // The lambda returns the expected record for category t and starts from Rahmen() each time.
    // Whatever is not assigned here must still have the frame's value in the record the rules
    // build, so a field set by mistake shows up as a difference.
    pruefeAlle('K', [](std::uint8_t t) {
        TContestRec r = Rahmen();
        titel(r, "Herbst-Contest Köln-Aachen 2020", "Velmar Köln-Aachen", "Velmar Köln-Aachen Version 2020-2.0");
        r.DatumVon = "21.11.2020";
        r.Datumbis = "22.11.2020";
        r.zeitvon = "08:30:00";
        r.zeitbis = "20:30:00";
        // Each band has two windows in a row, one per mode class. The bands follow each other as
        // k, l, i, b, so windows 1 and 2 belong to 2m, 3 and 4 to 70cm, 5 and 6 to 10m, 7 and 8 to
        // 80m.
        r.BandBisZeit[1] = fenster("16.11.2019", "15:30:00", "17:00:00", "k");
        r.BandBisZeit[2] = fenster("16.11.2019", "17:00:00", "18:00:00", "k");
        r.BandBisZeit[3] = fenster("16.11.2019", "18:00:00", "19:30:00", "l");
        r.BandBisZeit[4] = fenster("16.11.2019", "19:30:00", "20:30:00", "l");
        r.BandBisZeit[5] = fenster("17.11.2019", "08:30:00", "10:00:00", "i");
        r.BandBisZeit[6] = fenster("17.11.2019", "10:00:00", "11:00:00", "i");
        r.BandBisZeit[7] = fenster("17.11.2019", "14:00:00", "15:00:00", "b");
        r.BandBisZeit[8] = fenster("17.11.2019", "15:00:00", "16:30:00", "b");
        // The middle number of a row matches the index of the window of that class. Class A (80m
        // SSB) has 7, and window 7 is band b from 14:00 to 15:00; class H (70cm CW) has 4, band l
        // from 19:30 to 20:30. Moving a window means renumbering the rows with it.
        kategorien(r, {{"A: 80m  SSB", 7, "Klasse A"},
                       {"B: 10m  SSB", 5, "Klasse B"},
                       {"C:  2m (Fonie)SSB/FM", 1, "Klasse C"},
                       {"D: 70cm (Fonie)SSB/FM", 3, "Klasse D"},
                       {"E: 80m  CW", 8, "Klasse E"},
                       {"F: 10m  CW", 6, "Klasse F"},
                       {"G:  2m  CW", 2, "Klasse G"},
                       {"H: 70cm CW", 4, "Klasse H"}});
        // The DOK is the third part of the exchange in this kind and not the second, so
        // dokAustausch() cannot be used here.
        r.ZweitRSTr = r.ZweitRSTs = 13;
        r.DrittRSTr = r.DrittRSTs = 4;
        r.RST3caption = "DOK";
        r.sDrittRSTs = "G01";
        r.Callbegrenzung = 8;
        r.MultiSet = Menge({4});
        r.cMultiName = "DOK";
        // Two lists together decide which DOKs count as multipliers: single DOKs by their full
        // text, and whole districts by their letter.
        r.DOKMultiErlaubtArray = DOKs({"Z12", "Z32", "Z37", "KA", "DVG", "VO", "YLG"});
        r.DistriktMultiErlaubtArray = Distrikte("G");
        r.Drucken = Menge({1, 2, 4, 5, 6, 9});
        r.CabrilloName = "HERBSTCONTEST KOELN-AACHEN";
        r.CabrilloAssi = "NON-ASSISTED";
        r.CabrilloOperator = "SINGLE-OP";
        r.CabrilloPower = "HIGH";
        struct Zeile {
            const char* modi;
            const char* band;
            const char* cabMode;
            const char* cabBand;
        };
        // Indexed directly by the category number. Row 0 repeats row 1 because a record with
        // category 0 is built like class A.
        const Zeile zeilen[] = {{"SSB", "b", "SSB", "80M"},       {"SSB", "b", "SSB", "80M"},
                                {"SSB", "i", "SSB", "10M"},       {"SSB,FM", "k", "MIXED", "2M"},
                                {"SSB,FM", "l", "MIXED", "432"},  {"CW", "b", "CW", "80M"},
                                {"CW", "i", "CW", "10M"},         {"CW", "k", "CW", "2M"},
                                {"CW", "l", "CW", "432"}};
        // Numbers above 8 have no class. They still get the captions, windows and lists above, but
        // mode, band and the two Cabrillo fields stay as in the frame. The bound also keeps the
        // index inside the nine rows.
        if (t <= 8) {
            r.ModeArray = Modi(zeilen[t].modi);
            r.BandArray = Baender(zeilen[t].band);
            r.CabrilloMode = zeilen[t].cabMode;
            r.CabrilloBand = zeilen[t].cabBand;
        }
        return r;
    });
    // Looked at once after the sweep over the categories, so it checks the state the builds leave
    // behind and not one record. The kinds of this group differ here: 'a', 'd' and 'e' expect 0.
    EXPECT_EQ(nutzeZus, 1);
}

TEST_F(District, KoelnAachenOnlyTheFirstQSOWithTheOwnDOKCounts) {
    // The own DOK is read when a QSO is scored and is not taken from the record. Further down the
    // same rec gives the second own-DOK QSO 1 point instead of 0 as soon as this field is emptied.
    kopfTabelle.edit.DOK = "G01";
    const TContLog erster = qsoDOK("DL1AAA", "G01", 1);
    const TContLog zweiter = qsoDOK("DL1BBB", "G01", 2);
    const TContLog anderer = qsoDOK("DL1CCC", "G02", 3);
    // The rule looks through the stored log for an own-DOK QSO, so the order and the numbers
    // matter: number 1 is the one that counts, number 2 comes too late, and number 3 has another
    // DOK and is not affected.
    qsos.log = {erster, zweiter, anderer};
    const TContestRec rec = bau('K', 1);
    struct Fall {
        const char* was;
        TContLog q;
        std::int32_t punkte;
    };
    // The rule has to join both DOK fields before it compares. Looking at DOK1 alone would see
    // "G0", a foreign DOK, and give 1 point instead of 0.
    TContLog geteilt = qsoDOK("DL1EEE", "G0", 5); // DOK1 "G0" and DOK2 "1" make G01
    geteilt.DOK2 = "1";
    const Fall faelle[] = {
        {"first QSO with the own DOK", erster, 1},
        {"second QSO with the own DOK", zweiter, 0},
        {"another DOK", anderer, 1},
        {"a new QSO with the own DOK, not yet stored", qsoDOK("DL1DDD", "G01"), 0},
        {"the own DOK in small letters", qsoDOK("DL1DDD", "g01"), 1},
        {"no DOK", qsoDOK("DL1DDD", ""), 1},
        {"the own DOK over DOK1 and DOK2", geteilt, 0},
    };
    // The small-letter case shows that the comparison is exact: "g01" is not the own DOK G01 and
    // scores 1 like any foreign one.
    for (const Fall& f : faelle) EXPECT_EQ(punkte('K', rec, f.q), f.punkte) << f.was;

    // Without an own DOK no QSO is the own DOK, not even one without a DOK.
    kopfTabelle.edit.DOK = "";
    // The same stored QSO that scored 0 above. Only the own DOK has changed, so a points value
    // kept from before would fail here.
    EXPECT_EQ(punkte('K', rec, zweiter), 1);
    EXPECT_EQ(punkte('K', rec, qsoDOK("DL1DDD", "")), 1);
}

// ---- 'Q' Schwaben-Contest -----------------------------------------------------------------------

TEST_F(District, SchwabenRecordForEveryCategory) {
    pruefeAlle('Q', [](std::uint8_t t) {
        TContestRec r = Rahmen();
        titel(r, "Schwaben-Contest 2021", "Velmar Schwaben", "Velmar Schwaben Version 2021-1.0");
        r.DatumVon = r.Datumbis = "02.01.2021";
        r.zeitvon = "07:00:00";
        r.zeitbis = "16:00:00";
        // Short wave and VHF have separate halves of the day with an hour between them: b and c
        // until 11:00, k and l from 12:00.
        r.BandBisZeit[1] = fenster("02.01.2021", "07:00:00", "11:00:00", "bc");
        r.BandBisZeit[2] = fenster("02.01.2021", "12:00:00", "16:00:00", "kl");
        kategorien(r, {{"A: KW SSB", 0, "A: KW SSB"},
                       {"B: KW CW", 0, "B: KW CW"},
                       {"C: KW Mixed (SSB/CW)", 0, "C: KW Mixed (SSB/CW)"},
                       {"D: UKW", 0, "D: UKW"}});
        dokAustausch(r);
        r.Callbegrenzung = 1;
        r.MultiPro = 1;
        // In this kind the lists steer the points and not the multipliers, so the two points
        // arrays are filled while the arrays for allowed multipliers stay as in the frame.
        r.DOKPunkteArray = DOKs({"Z30", "DVT", "VO", "YLT", "SQ"});
        r.DistriktPunkteArray = Distrikte("T");
        r.Drucken = Menge({1, 2, 3, 4, 5, 6, 7, 8, 10});
        // Category 0 is built like 1. Numbers above 4 match no branch and keep the frame's modes
        // and bands, with the DOK exchange from dokAustausch().
        if (t <= 1) {
            r.ModeArray = Modi("SSB");
            r.BandArray = Baender("bc");
        } else if (t == 2) {
            r.ModeArray = Modi("CW");
            r.BandArray = Baender("bc");
        } else if (t == 3) {
            r.ModeArray = Modi("SSB,CW");
            r.BandArray = Baender("bc");
        } else if (t == 4) {
            r.ModeArray = Modi("CW,SSB,FM");
            r.BandArray = Baender("kl");
            // On VHF the locator comes in as a third part, and the own text sent in the second
            // part changes from G01 to the own locator. The codes of the second part stay at 4, so
            // only the text tells the two cases apart on the sending side.
            r.RST3caption = "LOC";
            r.DrittRSTr = 6;
            r.sZweitRSTs = "JO30LX";
        }
        return r;
    });
    EXPECT_EQ(nutzeZus, 1);
}

// Without an own DOK the short-wave classes switch only the sending side to code 7 and leave the
// text empty, while the other station's DOK is still expected with code 4. Class D overrides this,
// since it sends the locator and does not need the DOK.
TEST_F(District, SchwabenWithoutOwnDOKSendsASerialNumber) {
    kopf.DOK = "";
    TContestRec r = bau('Q', 1);
    EXPECT_EQ(r.ZweitRSTs, 7);
    EXPECT_EQ(r.sZweitRSTs.str(), "");
    EXPECT_EQ(r.ZweitRSTr, 4);
    r = bau('Q', 4); // VHF: the locator again
    EXPECT_EQ(r.ZweitRSTs, 4);
    EXPECT_EQ(r.sZweitRSTs.str(), "JO30LX");
    EXPECT_EQ(r.DrittRSTr, 6);
}

TEST_F(District, SchwabenPointsForPointsDOKsAndClubStations) {
    struct Fall {
        const char* call;
        const char* dok;
        std::int32_t punkte;
    };
    // The base is 1 point. A listed DOK or a T with exactly two digits gives 5, and the same DOK
    // from a station such as DK0ABC or DF1A gives 10. Z30 is worth 10 even from an ordinary call.
    // "T5", "T055", "TA5", "t05" and "DVTX" miss the pattern or the list by one character and fall
    // back to 1.
    const Fall faelle[] = {
        {"DL1ABC", "P01", 1},  {"DL1ABC", "T05", 5},  {"DL1ABC", "DVT", 5}, {"DL1ABC", "SQ", 5},
        {"DK0ABC", "T05", 10}, {"DF1A", "T05", 10},   {"DN1ABC", "VO", 10}, {"ON4ABC", "YLT", 10},
        {"DL1ABC", "Z30", 10}, {"DK0ABC", "P01", 1},  {"DN1ABC", "P01", 1}, {"DL1ABC", "T5", 1},
        {"DL1ABC", "T055", 1}, {"DL1ABC", "t05", 1},  {"DL1ABC", "TA5", 1}, {"DL1ABC", "DVTX", 1},
        {"DL1ABC", "", 1},
    };
    const TContestRec rec = bau('Q', 1);
    for (const Fall& f : faelle) EXPECT_EQ(punkte('Q', rec, qsoDOK(f.call, f.dok)), f.punkte) << f.call << " " << f.dok;

    // A club call of the organiser raises a points QSO to 10, and only a points QSO.
    ASSERT_EQ(InstalliereClubCalls("Q;Klubstation;DL1SWB\nQ;Klubstation;DM0SWB\n"), 2);
    EXPECT_EQ(punkte('Q', rec, qsoDOK("DL1SWB", "T05")), 10);
    EXPECT_EQ(punkte('Q', rec, qsoDOK("DM0SWB", "T05")), 10);
    EXPECT_EQ(punkte('Q', rec, qsoDOK("DL1SWB", "P01")), 1);
    EXPECT_EQ(punkte('Q', rec, qsoDOK("DL1SWBX", "T05")), 5); // whole calls only
    // The club call lists are shared by all rules and outlive the test, so the program's own lists
    // have to be installed again before another test scores a QSO.
    InstalliereProgrammClubCalls();
}

// ---- 'a' Nordrhein-Aktivität --------------------------------------------------------------------

TEST_F(District, NordrheinRecordForEveryCategory) {
    pruefeAlle('a', [](std::uint8_t t) {
        TContestRec r = Rahmen();
        titel(r, "Nordrhein-Aktivität 2021", "Velmar Nordrhein", "Velmar Nordrhein Version 2021-1.0");
        r.DatumVon = r.Datumbis = "09.01.2021";
        // Times stand without seconds in this kind, while others write "09:00:00" in full. The
        // record holds them as text, so the form belongs to the expectation and should not be
        // unified.
        r.zeitvon = "09:00";
        r.zeitbis = "12:00";
        kategorien(r, {{"Klasse A:80m  CW", 0, "Klasse A"},
                       {"Klasse B:80m  SSB", 0, "Klasse B"},
                       {"Klasse C:40m  CW", 0, "Klasse C"},
                       {"Klasse D:40m  SSB", 0, "Klasse D"},
                       {"Klasse E:2m   SSB/CW", 0, "Klasse E"},
                       {"Klasse F:70cm SSB/CW", 0, "Klasse F"},
                       {"Klasse G:23cm SSB/CW", 0, "Klasse G"}});
        dokAustausch(r);
        r.Callbegrenzung = 2;
        r.MultiSet = Menge({4});
        r.cMultiName = "DOK";
        r.DOKMultiErlaubtArray =
            DOKs({"BY", "DIG", "DVR", "XRAY", "XX", "YL", "YLR", "CM86", "RDP", "VO", "ARDFR"});
        r.DistriktMultiErlaubtArray = Distrikte("R");
        r.Drucken = Menge({1, 2, 4, 5, 6, 7, 9, 10});
        r.CabrilloName = "Nordrhein-Contest";
        r.CabrilloAssi = "NON-ASSISTED";
        r.CabrilloOperator = "SINGLE-OP";
        r.CabrilloPower = "HIGH";
        struct Zeile {
            const char* modi;
            const char* band;
            const char* cabMode;
            const char* cabBand;
        };
        const Zeile zeilen[] = {{"CW", "b", "CW", "80M"},       {"SSB", "b", "SSB", "80M"},
                                {"CW", "c", "CW", "40M"},       {"SSB", "c", "SSB", "40M"},
                                {"SSB,CW", "k", "MIXED", "2M"}, {"SSB,CW", "l", "MIXED", "432"},
                                {"SSB,CW", "m", "MIXED", "1.2G"}};
        // Here category 0 is not taken as class A: it gets no mode and no band, like the numbers
        // above 7. The lower bound also protects the index, because row 0 belongs to category 1
        // and t - 1 would otherwise leave the array.
        if (t >= 1 && t <= 7) {
            r.ModeArray = Modi(zeilen[t - 1].modi);
            r.BandArray = Baender(zeilen[t - 1].band);
            r.CabrilloMode = zeilen[t - 1].cabMode;
            r.CabrilloBand = zeilen[t - 1].cabBand;
        }
        return r;
    });
    EXPECT_EQ(nutzeZus, 0);
}

TEST_F(District, NordrheinEveryQSOScoresOne) {
    const TContestRec rec = bau('a', 1);
    // The DOKs cover a district multiplier (R01), a listed one (XRAY), a foreign one and none. The
    // lists of this kind act on the multipliers only and must not leak into the points.
    for (const char* dok : {"R01", "G01", "", "XRAY"}) EXPECT_EQ(punkte('a', rec, qsoDOK("DL1ABC", dok)), 1);
}

// ---- 'd' SAAR-Contest ---------------------------------------------------------------------------

TEST_F(District, SaarRecordForEveryCategory) {
    pruefeAlle('d', [](std::uint8_t t) {
        TContestRec r = Rahmen();
        titel(r, "SAAR-Contest 2020", "VELMAR SAAR", "Velmar SAAR Version 2016-1.0");
        r.DatumVon = "16.07.2016";
        r.Datumbis = "17.07.2016";
        r.zeitvon = "06:00";
        r.zeitbis = "10:00";
        kategorien(r, {{"Klasse A: 80m SSB", 0, "Klasse A"},
                       {"Klasse B: 80m CW", 0, "Klasse B"},
                       {"Klasse C: 40m SSB", 0, "Klasse C"},
                       {"Klasse D: 40m CW", 0, "Klasse D"},
                       {"Klasse E: 10m  Phonie und CW", 0, "Klasse E"},
                       {"Klasse F: 2m SSB und CW", 0, "Klasse F"},
                       {"Klasse G: 80m DIGITAL", 0, "Klasse G"}});
        dokAustausch(r);
        r.Callbegrenzung = 1;
        r.MultiSet = Menge({4});
        r.cMultiName = "DOK";
        // YLQ stands in this list but not in the points list below, so it counts as a multiplier
        // and still scores only 1 point. The points test has a case for this; the two lists must
        // not be merged.
        r.DOKMultiErlaubtArray = DOKs({"Z19", "YLQ"});
        r.DistriktMultiErlaubtArray = Distrikte("Q");
        r.DOKPunkteArray = DOKs({"Z19"});
        r.DistriktPunkteArray = Distrikte("Q");
        r.Drucken = Menge({1, 2, 3, 4, 5, 6, 7, 10});
        struct Zeile {
            const char* modi;
            const char* band;
        };
        const Zeile zeilen[] = {{"SSB", "b"}, {"CW", "b"},    {"SSB", "c"},    {"CW", "c"},
                                {"SSB,CW,FM", "i"}, {"SSB,CW", "k"}, {"DIGITAL", "b"}};
        // As in 'a', category 0 and the numbers above 7 have no class, and the row for category t
        // is t - 1.
        if (t >= 1 && t <= 7) {
            r.ModeArray = Modi(zeilen[t - 1].modi);
            r.BandArray = Baender(zeilen[t - 1].band);
        }
        return r;
    });
    EXPECT_EQ(nutzeZus, 0);
}

TEST_F(District, SaarPointsInTheOrderOwnDOKPointsDOKDistrict) {
    // Q12 is chosen because it would also pass the district test for Q, which gives 2. A score of
    // 0 is only possible if the own DOK is tested first.
    kopfTabelle.edit.DOK = "Q12";
    struct Fall {
        const char* call;
        const char* dok;
        std::int32_t punkte;
    };
    // From the own DOK not even a club station scores, unlike 'K', where the first such QSO
    // counts. Z19 and the Q districts give 2, or 3 from stations such as DK0SAR and DR1A. The
    // station alone brings nothing: DK0ABC with P01 stays at 1.
    const Fall faelle[] = {
        {"DL1ABC", "Q12", 0}, {"DK0ABC", "Q12", 0}, {"DL1ABC", "Z19", 2}, {"DK0SAR", "Z19", 3},
        {"DL1ABC", "Q05", 2}, {"DR1A", "Q05", 3},   {"DL1ABC", "P01", 1}, {"DK0ABC", "P01", 1},
        {"DL1ABC", "Q1", 1},  {"DL1ABC", "YLQ", 1}, {"DL1ABC", "", 1},
    };
    const TContestRec rec = bau('d', 1);
    for (const Fall& f : faelle) EXPECT_EQ(punkte('d', rec, qsoDOK(f.call, f.dok)), f.punkte) << f.call << " " << f.dok;
    kopfTabelle.edit.DOK = "";
    // An empty own DOK and an empty DOK in the QSO are equal as texts, but must not be taken for
    // the own DOK, which would give 0.
    EXPECT_EQ(punkte('d', rec, qsoDOK("DL1ABC", "")), 1);
}

// ---- 'c' and 'y' Westfalen Nord and Süd ---------------------------------------------------------

TEST_F(District, WestfalenRecordsForEveryCategory) {
    // The two kinds share one set of rules. Only the texts, the DOK list and the district letter
    // in this struct differ, so a rule that changes for one of them alone no longer fits the
    // common lambda below.
    struct Art {
        char typ;
        const char* druck;
        const char* img;
        const char* prog;
        TDOKArray doks;
        const char* distrikt;
    };
    const Art arten[] = {
        {'c', "Westfalen Nord Aktivitätstag", "VELMAR WNA", "Velmar WNA Version 2020-1.0",
         DOKs({"WN", "Z14", "Z34", "Z41", "Z60", "Z80", "DVN", "YLN"}), "N"},
        {'y', "Westfalen Süd Aktivitätstag", "VELMAR WSA", "Velmar WSA Version 2020-1.0",
         DOKs({"DWS", "Z03", "Z38", "Z92", "Z93", "DVO", "YLO"}), "O"},
    };
    for (const Art& a : arten) {
        // The category number is ignored on purpose of the comparison: with a single category the
        // same record is expected for every number, also for 0 and for those beyond 1.
        pruefeAlle(a.typ, [&](std::uint8_t) {
            TContestRec r = Rahmen();
            titel(r, a.druck, a.img, a.prog);
            r.zeitvon = "19:00";
            r.zeitbis = "21:00";
            kategorien(r, {{"alle", 0, ""}});
            r.ModeArray = Modi("SSB,CW,FM");
            r.BandArray = Baender("kl");
            dokAustausch(r);
            r.Callbegrenzung = 5;
            r.MultiSet = Menge({4});
            r.cMultiName = "DOK";
            r.DOKMultiErlaubtArray = a.doks;
            r.DistriktMultiErlaubtArray = Distrikte(a.distrikt);
            r.Drucken = Menge({1, 2, 3, 4, 5, 6});
            return r;
        });
        // Inside the loop, so that the value is checked after each kind and the second one cannot
        // hide the first.
        EXPECT_EQ(nutzeZus, 1);
    }
}

TEST_F(District, WestfalenPointsByMode) {
    struct Fall {
        const char* mode;
        std::int32_t punkte;
    };
    for (char typ : {'c', 'y'}) {
        const TContestRec rec = bau(typ, 1);
        // The mode is compared as exact text. "fm" and "USB" are therefore unknown modes and get
        // the 1 point that also goes to RTTY and to an empty mode, instead of 2 or 4.
        for (const Fall& f : {Fall{"FM", 2}, Fall{"SSB", 4}, Fall{"CW", 6}, Fall{"RTTY", 1}, Fall{"USB", 1},
                              Fall{"fm", 1}, Fall{"", 1}}) {
            TContLog q = qso("DL1ABC");
            q.Mode = f.mode;
            EXPECT_EQ(punkte(typ, rec, q), f.punkte) << typ << " " << f.mode;
        }
    }
}

// ---- '2' WNQAC and '3' WNC ----------------------------------------------------------------------

TEST_F(District, WNQACRecordForEveryCategory) {
    pruefeAlle('2', [](std::uint8_t) {
        TContestRec r = Rahmen();
        titel(r, "WNQAC", "VELMAR WNQAC", "Velmar WNQAC Version 2006-1.0");
        r.zeitvon = "19:00:00";
        r.zeitbis = "21:00:00";
        kategorien(r, {{"alle", 0, ""}});
        r.ModeArray = Modi("SSB,CW,FM");
        r.BandArray = Baender("k");
        dokAustausch(r);
        r.DrittRSTr = r.DrittRSTs = 5;
        r.RST3caption = "LOC";
        // Only the first four characters of the own locator JO30LX are sent, the square without
        // the subsquare.
        r.sDrittRSTs = "JO30";
        r.Callbegrenzung = 2;
        r.MultiSet = Menge({4, 5});
        r.cMultiName = "DOK";
        r.cmulti2name = "Loc";
        // No district letter is set for this kind, so only these fourteen texts are allowed. A DOK
        // such as N01 does not count through its letter, which is the difference to 'c' and '3'.
        r.DOKMultiErlaubtArray =
            DOKs({"1N", "2N", "3N", "4N", "5N", "6N", "7N", "8N", "9N", "10N", "11N", "12N", "13N", "WN"});
        r.Drucken = Menge({1, 2, 3, 4, 5, 6});
        return r;
    });
    EXPECT_EQ(nutzeZus, 1);
    // A locator shorter than four characters is sent as it is, without padding and without an
    // error.
    eig.EigLoc = "JO3";
    EXPECT_EQ(bau('2', 1).sDrittRSTs.str(), "JO3");
}

TEST_F(District, WNCRecordForEveryCategory) {
    pruefeAlle('3', [](std::uint8_t t) {
        TContestRec r = Rahmen();
        titel(r, "WNC", "VELMAR WNC", "Velmar WNC Version 2006-1.0");
        kategorien(r, {{"SSB/CW", 0, ""}, {"SWL", 0, ""}});
        // Modes and bands do not depend on the category in this kind. Category 2, the second row
        // above, differs from the others by the SWL switch alone.
        r.ModeArray = Modi("SSB,CW");
        r.BandArray = Baender("bci");
        dokAustausch(r);
        r.Callbegrenzung = 2;
        r.MultiSet = Menge({4});
        r.cMultiName = "DOK";
        r.DOKMultiErlaubtArray = DOKs({"1N", "2N", "3N", "4N", "5N", "6N", "7N", "8N", "9N", "10N", "11N", "12N",
                                       "13N", "WN", "Z14", "Z41", "Z60", "Z80"});
        r.DistriktMultiErlaubtArray = Distrikte("N");
        r.Drucken = Menge({1, 2, 3, 4, 5, 6});
        r.SWLMode = t == 2;
        return r;
    });
    EXPECT_EQ(nutzeZus, 1);
}

TEST_F(District, WestfalenNordPointsForClubStationsAndNorthDOKs) {
    struct Fall {
        const char* call;
        const char* dok;
        std::int32_t wnqac, wnc;
    };
    // The club station is worth 2 in WNQAC and 5 in WNC. A listed DOK is worth 3 in WNQAC and
    // nothing extra in WNC, so "12N" from DL1ABC gives 3 and 1. "N", "13NN" and "13n" show that
    // the whole text must match, in capitals.
    const Fall faelle[] = {
        {"DL1ABC", "P01", 1, 1}, {"DK0AB", "P01", 2, 5}, {"DL1ABC", "12N", 3, 1},
        {"DK0AB", "12N", 3, 5},  // the DOK test comes after the club test
        {"DL1ABC", "WN", 3, 1},  {"DL1ABC", "N", 1, 1},   {"DL1ABC", "13NN", 1, 1},
        {"DL1ABC", "13n", 1, 1}, {"DL1ABC", "N01", 1, 1}, {"DL1ABC", "", 1, 1},
    };
    const TContestRec rec2 = bau('2', 1), rec3 = bau('3', 1);
    for (const Fall& f : faelle) {
        EXPECT_EQ(punkte('2', rec2, qsoDOK(f.call, f.dok)), f.wnqac) << f.call << " " << f.dok;
        EXPECT_EQ(punkte('3', rec3, qsoDOK(f.call, f.dok)), f.wnc) << f.call << " " << f.dok;
    }

    // The organiser's club call: 6 in WNQAC (over the DOK's 3), 10 in WNC.
    ASSERT_EQ(InstalliereClubCalls("2;Klubstation;DL0WN\n"), 1);
    EXPECT_EQ(punkte('2', rec2, qsoDOK("DL0WN", "12N")), 6);
    EXPECT_EQ(punkte('3', rec3, qsoDOK("DL0WN", "P01")), 10);
    EXPECT_EQ(punkte('2', rec2, qsoDOK("DL0WX", "P01")), 2); // another club station
    InstalliereProgrammClubCalls();
}

// ---- 'O' Aktivitätswochenende SH ----------------------------------------------------------------

TEST_F(District, SchleswigHolsteinRecordForEveryCategory) {
    pruefeAlle('O', [](std::uint8_t t) {
        TContestRec r = Rahmen();
        titel(r, "Aktivitätswochenende SH", "VELMAR SH", "Velmar SH Version 2020-1.0");
        r.DatumVon = "14.11.2020";
        r.Datumbis = "15.11.2020";
        r.zeitvon = "07:00:00";
        r.zeitbis = "19:00:00";
        // Saturday takes the numbers 1 to 7 and Sunday 8 to 14 with the same classes in the same
        // order, so a class on Sunday is its Saturday number plus 7: "Sa C" is 3 and "So C" is 10.
        kategorien(r, {{"Sa A: KW CW", 0, "Sa_A"},
                       {"Sa B: KW SSB", 0, "Sa_B"},
                       {"Sa C: UKW (CW/SSB/FM)", 0, "Sa_C"},
                       {"Sa D: KW (Lizenzklasse E)", 0, "Sa_D"},
                       {"Sa E: UKW (Lizenzklasse E)", 0, "Sa_E"},
                       {"Sa F: SWL KW", 0, "Sa_F"},
                       {"Sa G: SWL UKW", 0, "Sa_G"},
                       {"So A: KW CW", 0, "So_A"},
                       {"So B: KW SSB", 0, "So_B"},
                       {"So C: UKW (CW/SSB/FM)", 0, "So_C"},
                       {"So D: KW (Lizenzklasse E)", 0, "So_D"},
                       {"So E: UKW (Lizenzklasse E)", 0, "So_E"},
                       {"So F: SWL KW", 0, "So_F"},
                       {"So G: SWL UKW", 0, "So_G"}});
        r.ZweitRSTr = r.ZweitRSTs = 20;
        r.RST2caption = "Name";
        // The name sent is the first word of the own name "Hans Peter". How far it is shortened
        // beyond that is covered by the next test.
        r.sZweitRSTs = "Hans";
        r.DrittRSTr = r.DrittRSTs = 4;
        r.RST3caption = "DOK";
        r.sDrittRSTs = "G01";
        r.Callbegrenzung = 2;
        r.MultiSet = Menge({2, 3, 4, 14});
        r.MultiPro = 1;
        r.cMultiName = "DOK";
        r.cmulti2name = "DXCC";
        r.DOKMultiErlaubtArray = DOKs({"Z10", "Z71", "Z79", "DVM", "ITU", "MF", "SH", "SHF", "YLM", "DSW", "IPA",
                                       "VO", "OSTSEE", "40YLM", "60M12", "MFS"});
        r.DistriktMultiErlaubtArray = Distrikte("M");
        r.Drucken = Menge({1, 2, 4, 5, 6});
        struct Zeile {
            const char* modi;
            const char* baender;
            bool loc, swl;
        };
        // Teilnahmeart 0 to 14 (0 as 1).
        const Zeile zeilen[] = {
            {"CW", "cb", false, false},        {"CW", "cb", false, false},        {"SSB", "cb", false, false},
            {"SSB,CW,FM", "kl", true, false},  {"SSB,CW,FM", "cb", false, false}, {"SSB,CW,FM", "kl", true, false},
            {"SSB,CW,FM", "cb", false, true},  {"SSB,CW,FM", "kl", true, true},   {"CW", "cb", false, false},
            {"SSB", "cb", false, false},       {"SSB,CW,FM", "kl", true, false},  {"SSB,CW,FM", "cb", false, false},
            {"SSB,CW,FM", "kl", true, false},  {"SSB,CW,FM", "cb", false, true},  {"SSB,CW,FM", "kl", true, true},
        };
        if (t <= 14) {
            r.ModeArray = Modi(zeilen[t].modi);
            r.BandArray = Baender(zeilen[t].baender);
            r.SWLMode = zeilen[t].swl;
            // Only VHF classes exchange a fourth part, here with the full six-character locator.
            // In the short-wave classes these fields must stay as in the frame.
            if (zeilen[t].loc) {
                r.ViertRSTr = r.ViertRSTs = 6;
                r.RST4caption = "LOC";
                r.sViertRSTs = "JO30LX";
            }
        }
        return r;
    });
    EXPECT_EQ(nutzeZus, 1);
}

TEST_F(District, SchleswigHolsteinNameFitsBesideDOKAndLocator) {
    struct Fall {
        const char* name;
        const char* dok;
        std::uint8_t teilnahmeart;
        const char* gesendet;
    };
    // The name is first cut at the blank and then to the places left of 16, after taking off the
    // length of the own DOK and, on VHF, another 7. "Maximilian Muster" in class 3 becomes
    // "Maximilian" and then has 16 - 3 - 7 = 6 places. Class 13 is short wave again, so it keeps
    // 13 places, and an empty name stays empty.
    const Fall faelle[] = {
        {"Hans Peter", "M12", 1, "Hans"},
        {"Maximilian Muster", "M12", 3, "Maximi"},
        {"Maximilianusxyzw", "M12", 1, "Maximilianusx"},      // cut to 16 - 3
        {"Maximilianusxyzw", "M12", 3, "Maximi"},             // VHF: cut to 16 - 3 - 7
        {"Maximilianusxyzw", "M12", 14, "Maximi"},
        {"Maximilianusxyzw", "M12", 13, "Maximilianusx"},
        {"Maximilianusxyzw", "", 1, "Maximilianusxyzw"},      // 16 places
        {"Maximilianusxyzw", "", 5, "Maximilia"},             // 9 places
        {"Maximilianusxyzw", "OSTSEE", 12, "Max"},            // 16 - 6 - 7
        {"", "M12", 1, ""},
    };
    for (const Fall& f : faelle) {
        eig.Name = f.name;
        kopf.DOK = f.dok;
        EXPECT_EQ(bau('O', f.teilnahmeart).sZweitRSTs.str(), f.gesendet) << f.name << " " << f.dok;
    }
}

TEST_F(District, SchleswigHolsteinDistanceOnVHFOneOnShortWave) {
    struct Fall {
        char band;
        std::int32_t km;
        std::int32_t punkte;
    };
    // One record of a VHF class is used for all the cases, so the short-wave cases prove that the
    // band of the QSO decides and not the category.
    const TContestRec rec = bau('O', 3);
    // On k and l the points are the kilometres, so 0 km gives 0 and not a minimum of 1. They stop
    // at 65535, the largest 16-bit value, where 70000 would otherwise wrap round. Every other
    // band, even an unset one, gives 1 whatever the distance.
    for (const Fall& f : {Fall{'k', 287, 287}, Fall{'l', 95, 95}, Fall{'k', 0, 0}, Fall{'b', 287, 1},
                          Fall{'c', 0, 1}, Fall{'\0', 50, 1}, Fall{'l', 70000, 65535}}) {
        TContLog q = qso("DL1ABC", f.km);
        q.Bandcode = f.band;
        EXPECT_EQ(punkte('O', rec, q), f.punkte) << f.band << " " << f.km;
    }
}

// ---- 'e' Nord-Contest ---------------------------------------------------------------------------

TEST_F(District, NordContestRecordForEveryCategory) {
    pruefeAlle('e', [](std::uint8_t t) {
        TContestRec r = Rahmen();
        titel(r, "Nord-Contest 2020", "Velmar Nord", "Velmar Nord Version 2021-3.0");
        r.DatumVon = r.Datumbis = "17.04.2021";
        r.zeitvon = "12:00";
        r.zeitbis = "16:00";
        // The two windows below have one band each, k until 14:30 and l from then on, matching the
        // two sections.
        r.ZeitBandAuto = true;
        r.BandBisZeit[1] = fenster("17.04.2021", "12:00:00", "14:30:00", "k");
        r.BandBisZeit[2] = fenster("17.04.2021", "14:30:00", "16:00:00", "l");
        kategorien(r, {{"Sektion A - 144MHz", 0, "Sektion A"}, {"Sektion B - 432MHz", 0, "Sektion B"}});
        r.ZweitRSTr = r.ZweitRSTs = 7;
        r.DrittRSTr = r.DrittRSTs = 5;
        r.sDrittRSTs = "JO30";
        r.ViertRSTr = r.ViertRSTs = 4;
        r.RST4caption = "DOK";
        r.sViertRSTs = "G01";
        r.Callbegrenzung = 1;
        r.MultiSet = Menge({4, 5});
        r.cMultiName = "Loc";
        r.cmulti2name = "DOK";
        // One list serves both purposes in this kind: the districts and DOKs that count as
        // multipliers are also the ones in the points arrays.
        r.DistriktMultiErlaubtArray = r.DistriktPunkteArray = Distrikte("EHIMV");
        // The empty text at place 20 is kept as a gap, so that the DOKs behind it stay at their
        // places. Removing it would move VHV20 from 87 to 86.
        r.DOKPunkteArray = r.DOKMultiErlaubtArray = DOKs(
            {"Z01", "Z02", "Z07", "Z08", "Z10", "Z24", "Z27", "Z28", "Z31", "Z35", "Z36", "Z43", "Z47", "Z50",
             "Z53", "Z65", "Z70", "Z71", "Z72", "",    "Z78", "Z79", "Z84", "Z87", "Z89", "AFM", "AIS", "CW",
             "DCW", "DI",  "DN",  "DOK", "DSW", "DVE", "DVH", "DVI", "DVM", "DVV", "DVZ", "EUDXF", "FIH", "FTG",
             "FUBZ", "FZH", "GDM", "HFC", "HHC", "HMB", "IBF", "IPA", "JR", "JUH", "MCM", "MF", "MFP", "MVP",
             "ND", "NOTH", "QCWA", "QRP", "RDP", "SH", "SKCC", "SWL", "U995", "VFDB", "VFDBHQ", "VO", "WFFDL",
             "WWFF", "YL", "YLE", "YLH", "YLI", "YLM", "YLV", "YLZ", "100JL", "GDXF", "AGCW50", "40I47", "60H33",
             "30H63", "DOK21", "JSZ20", "SOP21", "VHV20"});
        r.Drucken = Menge({1, 2, 4, 5, 6, 7, 10, 13});
        // Only 1 and 2 have a section. Category 0 is not read as 1 here and keeps the frame's
        // modes and bands.
        if (t == 1) {
            r.ModeArray = Modi("CW,SSB");
            r.BandArray = Baender("k");
        } else if (t == 2) {
            r.ModeArray = Modi("CW,SSB");
            r.BandArray = Baender("l");
        }
        return r;
    });
    EXPECT_EQ(nutzeZus, 0);
    const TContestRec r = bau('e', 1);
    // Counts the filled places: 87 are used, counted from 1, and the gap at 20 leaves 86. This
    // catches a lost or doubled DOK with a clearer message than a difference between whole
    // records.
    std::size_t belegt = 0;
    for (const std::string& d : r.DOKPunkteArray) belegt += d.empty() ? 0 : 1;
    EXPECT_EQ(belegt, 86u);
    EXPECT_EQ(r.DOKPunkteArray[87], "VHV20");
    EXPECT_EQ(r.DOKPunkteArray[20], "");
}

TEST_F(District, NordContestLocatorRingAndSpecialDOKBonus) {
    // The ring is measured from the own locator in the shared setups, not from the one in the
    // test's own data, so it has to be set there.
    setzeEigLoc("JO54AA");
    struct Fall {
        const char* was;
        const char* loc;
        const char* dok;
        std::int32_t punkte;
    };
    // The points are the larger of the two distances in squares, plus 1. From JO54 to KP20 the
    // steps are |10 * (J - K) + (5 - 2)| = 7 and |10 * (O - P) + (4 - 0)| = 6, so 8. Capitals and
    // small letters are 32 codes apart, which makes "jo54" 320 squares away. A special DOK adds
    // 10: DSW from JO43 gives 2 + 10. Z01 is in the list, but as a letter with two digits it gets
    // no bonus.
    const Fall faelle[] = {
        {"the same square", "JO54", "", 1},
        {"the same square, six characters", "JO54XX", "", 1},
        {"a neighbouring square diagonally", "JO43", "", 2},
        {"a neighbouring square north-east", "JO65", "", 2},
        {"two squares east", "JO74", "", 3},
        {"across the field border to the north", "JP50", "", 7}, // dy = |10 * (O - P) + (4 - 0)| = 6
        {"the next field south", "JN54", "", 11},
        {"the next field west", "IO54", "", 11},
        {"one field north-east", "KP20", "", 8},
        {"small letters are other codes", "jo54", "", 321},
        {"three characters: no ring", "JO5", "", 0},
        {"no locator", "", "", 0},
        {"a special points DOK", "JO43", "DSW", 12},
        {"a special DOK of two characters", "JO54", "CW", 11},
        {"a special DOK of six characters", "JO54", "AGCW50", 11},
        {"a special DOK of letters and digits", "JO54", "40I47", 11},
        {"a district DOK of the points list", "JO43", "Z01", 2},
        {"another district DOK", "JO43", "E01", 2},
        {"a DOK outside the list", "JO43", "XYZ", 2},
        {"a listed DOK in small letters", "JO43", "dsw", 2},
        {"the bonus without a locator", "", "VFDB", 10},
    };
    const TContestRec rec = bau('e', 1);
    for (const Fall& f : faelle) {
        TContLog q = qsoDOK("DL1ABC", f.dok);
        q.LOC = f.loc;
        EXPECT_EQ(punkte('e', rec, q), f.punkte) << f.was;
    }
    // Without an own locator of four characters there is no ring part.
    setzeEigLoc("JO5");
    TContLog q = qsoDOK("DL1ABC", "DSW");
    q.LOC = "JO54";
    EXPECT_EQ(punkte('e', rec, q), 10);
}

// ---- the group in the catalogue -----------------------------------------------------------------

TEST_F(District, TheGroupsKindsAreBuiltAndGuardedByTheDispatch) {
    // A kind added to this group belongs in this string too. It is the one place where all ten are
    // checked for an entry in the catalogue and for the common treatment of duplicates.
    for (char typ : std::string("KQadcy23Oe")) {
        EXPECT_NE(KatalogEintrag(typ), nullptr) << typ;
        const TContestRec rec = bau(typ, 1);
        // The QSO is filled so that it would score if it were no duplicate: 100 km on band k is
        // worth 100 in 'O', CW is worth 6 in 'c' and 'y', and Z30 is worth 10 in 'Q'. A result of
        // 0 can then be put down to istdoppelt.
        TContLog dupe = qsoDOK("DK0ABC", "Z30");
        dupe.km = 100;
        dupe.Bandcode = 'k';
        dupe.Mode = "CW";
        dupe.istdoppelt = 1;
        EXPECT_EQ(punkte(typ, rec, dupe), 0) << typ;
    }
}

TEST(ClubCallTable, ListsAreReadByKindAndPurpose) {
    // Three of the lines are good. They also show that comments and empty lines are skipped, that
    // a carriage return at the end is dropped and that blanks around a field are removed.
    const char* const text = "# comment\n"
                             "\n"
                             "d;Sonderstation;DR1SAAR\r\n"
                             "d; Sonderstation ; DQ2SAAR \n"
                             "Q;Klubstation;DL0SAR\n"
                             "d;Klubstation;DL0SAR\n"   // a purpose that no rule of kind 'd' reads
                             "dd;Sonderstation;DL9XX\n" // no kind of one character
                             "d;;DL8XX\n"               // no purpose
                             "d;Sonderstation;\n";      // no call
    ASSERT_EQ(InstalliereClubCalls(text), 3);
    // The calls come back in the order of the text, already trimmed. A purpose belongs to its
    // kind, so DL0SAR is found under 'Q' and not under 'd', although both lines name it.
    EXPECT_EQ(ClubCalls('d', "Sonderstation"), (std::vector<std::string>{"DR1SAAR", "DQ2SAAR"}));
    EXPECT_EQ(ClubCalls('Q', "Klubstation"), std::vector<std::string>{"DL0SAR"});
    EXPECT_TRUE(ClubCalls('d', "Klubstation").empty());
    // An unknown kind or an empty purpose gives an empty list, so a rule can ask without checking
    // first.
    EXPECT_TRUE(ClubCalls('x', "Klubstation").empty());
    EXPECT_TRUE(ClubCalls('d', "").empty());
    InstalliereProgrammClubCalls();
}

// Each list holds the places its rule has: calls beyond them, and a call repeated in its
// list, are not taken.
TEST(ClubCallTable, AListTakesAsManyCallsAsItsRuleHasPlaces) {
    struct Fall {
        char typ;
        const char* zweck;
        std::size_t plaetze;
    };
    // Places belong to the pair of kind and purpose, not to the kind: 'Y' has 10 for one purpose
    // and 2 for the other. When a rule gets more places, its number here has to follow.
    for (const Fall& f : {Fall{'*', "Sonderstation", 1}, Fall{'R', "CallMulti", 10}, Fall{'L', "Bonus", 5},
                          Fall{'D', "CallMulti", 2}, Fall{'Q', "Klubstation", 2}, Fall{'d', "Sonderstation", 4},
                          Fall{'2', "Klubstation", 1}, Fall{'Y', "10 Punkte", 10}, Fall{'Y', "5 Punkte", 2},
                          Fall{'o', "2 Punkte", 9}, Fall{'!', "Callmulti", 9}, Fall{'A', "2 Punkte", 8},
                          Fall{'h', "Callmulti", 9}, Fall{'k', "Clubstation", 3}}) {
        const std::string zeile = std::string(1, f.typ) + ";" + f.zweck + ";";
        // The second line differs only in small letters and must not use up a place. If it did,
        // the last call of the list would be one too early.
        std::string text = zeile + "DL0AA\n" + zeile + "dl0aa\n"; // the same call again
        // Runs to plaetze inclusive, so with DL0AA there are two calls more than places. For 'D'
        // with 2 places DL0AA, DL0A0, DL0A1 and DL0A2 are offered, and the first two are kept.
        for (std::size_t i = 0; i <= f.plaetze; ++i) text += zeile + "DL0A" + std::to_string(i) + "\n";
        EXPECT_EQ(InstalliereClubCalls(text), static_cast<int>(f.plaetze)) << f.typ << " " << f.zweck;
        const std::vector<std::string>& calls = ClubCalls(f.typ, f.zweck);
        ASSERT_EQ(calls.size(), f.plaetze) << f.typ;
        EXPECT_EQ(calls.front(), "DL0AA");
        // DL0AA takes the first place and the numbering starts at 0, so the last call kept has the
        // number plaetze - 2: DL0A8 for 10 places. A list with one place ends with DL0AA itself,
        // and the unsigned subtraction would wrap round there.
        if (f.plaetze > 1) {
            EXPECT_EQ(calls.back(), "DL0A" + std::to_string(f.plaetze - 2)) << f.typ;
        }
    }
    InstalliereProgrammClubCalls();
}

} // namespace
