// The QSO parties and other contests: 'D' DTC, 'q' Handtastenparty, 'H' Holyland, 'E'
// Europatag der Schulstationen, '5' Funkertag-QSO-Party, 'P' Februar-QSO-Party, 'N'
// Nordic Activity Contest, 'Z' IPARC. For every kind the whole rules record is compared
// with the one its rules describe, for every category number a stored byte can hold;
// then a table of example QSOs per kind with the points the rules give them.
#include "base/dates.h"
#include "base/globals.h"
#include "base/texttable.h"
#include "contest/catalogue.h"
#include "contest/clubcalls.h"
#include "rules_support.h"

#include <gtest/gtest.h>

using namespace contesttest;

namespace {

// The leading blank separates the version text from the notice when titel joins them: "Velmar DTC
// Version 2021-1.0", a blank, then kRechteHinweis2012. Dropping it would run the two together, and
// every whole-record comparison that uses titel would fail.
const std::string kCopyright = std::string(" ") + kRechteHinweis2012;

// Fixture for the tests below. It sets the clock, the station's own data and a filled contest
// header, and the expected records repeat values taken from them: "F12" from the DOK, "64" from
// the postcode 64283, "JO40HD" from the locator and "Hans" from the name. A changed default here
// therefore has to be followed through the expected records.
class QSOParty : public KopfRegelnTest {
protected:
    QSOParty() : KopfRegelnTest({2021, 3, 15, 10, 0, 0, 0}, 0, {"JO40HD", "Hans Peter", ""}) {}
    void SetUp() override {
        KopfRegelnTest::SetUp();
        // The language flag is global and a Holyland record sets it to 0 for the rest of the run.
        // Setting it to 1 before each test keeps the results independent of the order in which the
        // tests run.
        GlobDeutsch = 1;
        kopf.DOK = "F12";
        kopf.PLZ = "64283";
        // The DTC title takes its year from this header date. It differs from the contest dates
        // the records are expected to hold, so a record that wrongly copied the header date into
        // DatumVon would be noticed.
        kopf.DatumVon = ToDates::DMYtoDate(6, 2, 2021);
    }
    void TearDown() override {
        KopfRegelnTest::TearDown();
        // Undoes the switch to English that a Holyland record may have made, so that tests of
        // other fixtures in the same program do not inherit it.
        GlobDeutsch = 1;
    }
};

void titel(TContestRec& r, const char* druck, const char* img, const char* prog) {
    r.Druckcaption = druck;
    r.imgtitelcaption = img;
    r.Progname = prog;
    r.copyrightcaption = std::string(prog) + kCopyright;
    r.Hilfeindex = 500010401;
}

void kategorien(TContestRec& r, std::initializer_list<std::pair<const char*, const char*>> rows) {
    // Counting starts at 1, so that the position of a row equals the category number stored in the
    // header: the first row belongs to category 1. Slot 0 keeps what the frame holds. The caller
    // must not pass more rows than Kategorien has room for, as nothing is checked here.
    std::size_t i = 1;
    for (const auto& [s, d] : rows) r.Kategorien[i++] = TKategorie{s, 0, d};
}

// A QSO with a call, a received exchange text and the fields a rule may read.
TContLog qsoMit(const char* call, const char* rstr = "") {
    TContLog q = qso(call);
    // The exchange goes through the program's own SetRSTr instead of being written into fields by
    // hand, so the scoring rules see it divided in the way a logged QSO would have it.
    TContestFkt::SetRSTr(rstr, q);
    return q;
}

// ---- 'D' DTC-Contest -------------------------------------------------------------------------

TEST_F(QSOParty, DTCRecordForEveryCategory) {
    // The lambda describes the expected record for one category byte. It begins with the frame and
    // adds what the kind sets, so a field that is not mentioned must still hold the frame's value.
    // Title, times, category rows and Callbegrenzung stand outside the conditions and are expected
    // even for byte 255.
    pruefeAlle('D', [](std::uint8_t t) {
        TContestRec r = Rahmen();
        titel(r, "DTC-Contest 2021", "VELMAR DTC", "Velmar DTC Version 2021-1.0");
        r.DatumVon = r.Datumbis = "05.04.2021";
        r.zeitvon = "06:00:00";
        r.zeitbis = "09:00:00";
        kategorien(r, {{"Klasse 1: mehr als 25 W Output", "Klasse 1"},
                       {"Klasse 2: 5 - 25 W Output", "Klasse 2"},
                       {"Klasse 3: max. 5 W Output (QRP)", "Klasse 3"},
                       {"Klasse 4: SWLs", "Klasse 4"}});
        r.Callbegrenzung = 2;
        // Category 0, a header without a choice, is treated like a listed one and gets mode,
        // bands, exchange and multipliers. From 5 on these fields keep the frame's values.
        if (t <= 4) {
            r.ModeArray = Modi("CW");
            r.BandArray = Baender("bc");
            r.ZweitRSTr = r.ZweitRSTs = 7;
            r.RST2caption = "Nr";
            r.DrittRSTr = r.DrittRSTs = 4;
            r.RST3caption = "DOK";
            r.MultiSet = Menge({2, 3, 4, 10});
            r.cMultiName = "DOK";
            r.cmulti2name = "DXCC";
            r.cmulti3name = "Callmulti";
            // The organisers' two club calls are not published yet: both slots stay empty.
        }
        // The DOK of the header is the default sent text for transmitting classes and for category
        // 0. The listener class 4 gets the exchange layout but no default text.
        if (t <= 3) r.sDrittRSTs = "F12";
        if (t == 4) r.SWLMode = true;
        return r;
    });
    EXPECT_EQ(nutzeZus, 1);
}

// The organisers' club calls fill the two call-multiplier slots; a third is not taken.
TEST_F(QSOParty, DTCClubCallsAreCallMultipliers) {
    // Three lines go in and only two are taken, which is what the return value counts. The ASSERT
    // stops the test here on another count, because the slot checks below would then say little.
    ASSERT_EQ(InstalliereClubCalls("D;CallMulti;DL0DTC\nD;CallMulti;DK0DTC\nD;CallMulti;DF0DTC\n"), 2);
    const TContestRec r = bau('D', 1);
    EXPECT_EQ(r.CallMultiErlaubtArray[1], "DL0DTC");
    EXPECT_EQ(r.CallMultiErlaubtArray[2], "DK0DTC");
    EXPECT_EQ(r.CallMultiErlaubtArray[3], "");
    // The club calls are shared by the whole run, so the program's own list must be put back
    // before the test ends. The build that follows finds slot 1 empty again, which shows that a
    // record reads the installed list each time it is built.
    InstalliereProgrammClubCalls();
    EXPECT_EQ(bau('D', 1).CallMultiErlaubtArray[1], "");
}

TEST_F(QSOParty, DTCTitleYearIsTheHeaderStartOrToday) {
    kopf.DatumVon = ToDates::DMYtoDate(1, 4, 2019);
    EXPECT_EQ(bau('D', 1).Druckcaption, "DTC-Contest 2019");
    // A start date of 0 means that the header has none. The title then takes the year of the
    // fixture's clock, 2021, and not the 2019 of the build before.
    kopf.DatumVon = 0;
    EXPECT_EQ(bau('D', 1).Druckcaption, "DTC-Contest 2021");
}

TEST_F(QSOParty, DTCEveryQSOScoresTwo) {
    const TContestRec rec = bau('D', 1);
    // Neither country nor call type changes the value: own country, foreign, club, training and
    // overseas calls earn 2 each. W1A is also the shortest form that counts, since the last test
    // of this group expects 0 for a call of two characters.
    for (const char* call : {"DL1ABC", "OK1AB", "DK0XX", "DN1AA", "W1A"}) EXPECT_EQ(punkte('D', rec, qso(call)), 2);
}

// ---- 'q' Handtastenparty -----------------------------------------------------------------------

TEST_F(QSOParty, HandtastenpartyRecordForEveryCategory) {
    kopf.ODX = 63; // own age
    pruefeAlle('q', [](std::uint8_t t) {
        TContestRec r = Rahmen();
        titel(r, "Handtastenparty 2021", "VELMAR HTP", "Velmar HTP Version 2021-1.0");
        kategorien(r, {{"HTP80 A: max. 5W Output", "HTP80 Klasse A"},
                       {"HTP80 B: max. 50W Output", "HTP80 Klasse B"},
                       {"HTP80 C: max. 150W Output", "HTP80 Klasse C"},
                       {"HTP80 D: SWL", "HTP80 Klasse D"},
                       {"HTP40 A: max. 5W Output", "HTP40 Klasse A"},
                       {"HTP40 B: max. 50W Output", "HTP40 Klasse B"},
                       {"HTP40 C: max. 150W Output", "HTP40 Klasse C"},
                       {"HTP40 D: SWL", "HTP40 Klasse D"}});
        r.ModeArray = Modi("CW");
        // Categories 0 to 4 belong to one band and 5 to 8 to the other. From 9 on no band is set,
        // though mode, exchange layout and the sent name with age are still expected.
        if (t <= 4) r.BandArray = Baender("b");
        if (t >= 5 && t <= 8) r.BandArray = Baender("c");
        r.SWLMode = t == 4 || t == 8;
        r.ZweitRSTr = r.ZweitRSTs = 7;
        r.RST2caption = "Nr";
        r.DrittRSTr = r.DrittRSTs = 99;
        r.RST3caption = "Klasse";
        r.ViertRSTr = r.ViertRSTs = 99;
        r.RST4caption = "Name + Alter";
        // Indexed directly by the category, so the extra "A" in front serves category 0. Example:
        // 6 gives "B", the second class of the second band. The check t <= 8 is needed because the
        // array has nine entries and a larger byte would read past its end.
        const char* klasse[] = {"A", "A", "B", "C", "D", "A", "B", "C", "D"};
        if (t <= 8) r.sDrittRSTs = klasse[t];
        r.sViertRSTs = "Hans/63";
        r.Callbegrenzung = 2;
        return r;
    });
    EXPECT_EQ(nutzeZus, 0);
}

TEST_F(QSOParty, HandtastenpartySendsFirstNameAndAge) {
    struct Fall {
        const char* name;
        std::int32_t odx;
        const char* gesendet;
    };
    // The name is cut at the first blank, and the age follows after a slash only when it is above
    // 0. So "Hans Peter" with 63 gives "Hans/63", while 0 and -1 give the name alone. With an
    // empty name the slash remains, as in "/70".
    for (const Fall& f : {Fall{"Hans Peter", 0, "Hans"}, Fall{"Hans Peter", 63, "Hans/63"}, Fall{"Eva", 17, "Eva/17"},
                          Fall{"Eva", -1, "Eva"}, Fall{"", 0, ""}, Fall{"", 70, "/70"}}) {
        eig.Name = f.name;
        kopf.ODX = f.odx;
        EXPECT_EQ(bau('q', 1).sViertRSTs.str(), f.gesendet) << f.name << " " << f.odx;
    }
}

TEST_F(QSOParty, HandtastenpartyPointsByOwnAndReceivedClass) {
    struct Fall {
        std::uint8_t eigen; // own Teilnahmeart
        const char* rstr;   // received exchange: report, number, class, name and age
        std::int32_t punkte;
    };
    // The points depend on the pair of classes and are the same in both directions: A with A 9, A
    // with B 7, A with C 5, B with B 4, B with C 3, C with C 2. Categories 5 to 7 count as 1 to 3
    // and 0 counts as A. Listeners and unlisted categories get 0. The received class must be one
    // capital A, B or C after the first slash; blanks around it do not matter, but "AB" or "a"
    // earns nothing.
    const Fall faelle[] = {
        {1, "599001/A/UWE/55", 9},   {1, "599001/B/UWE/55", 7}, {1, "599001/C/UWE", 5},
        {5, "599012/B/EVA/40", 7},   {0, "599001/A/X", 9},      {2, "599001/A/X", 7},
        {2, "599001/B/X", 4},        {6, "599001/C/X", 3},      {3, "599001/A/X", 5},
        {7, "599001/B/X", 3},        {3, "599001/C/X", 2},      {4, "599001/A/X", 0},
        {8, "599001/B/X", 0},        {9, "599001/A/X", 0},      {255, "599001/A/X", 0},
        {1, "599001/a/X", 0},        {1, "599001/D/X", 0},      {1, "599001/AB/X", 0},
        {1, "599001", 0},            {1, "59", 0},              {1, "", 0},
        {1, "599001/A", 9},          {1, "599/B/", 7},          {1, "599001/ A/X", 9},
    };
    for (const Fall& f : faelle) {
        // The own category is written into the table's header and also given to bau, so that
        // header and record describe the same station when the QSO is scored.
        kopfTabelle.edit.Teilnahmeart = f.eigen;
        const TContestRec rec = bau('q', f.eigen);
        EXPECT_EQ(punkte('q', rec, qsoMit("DL1ABC", f.rstr)), f.punkte) << int(f.eigen) << " " << f.rstr;
    }
}

// ---- 'H' Holyland-Contest ----------------------------------------------------------------------

TEST_F(QSOParty, HolylandRecordForEveryCategory) {
    const std::string hinweis = "Enter the operators\r\nSet CATEGORY-TRANSMITTER(ONE,TWO,UNLIMITED)";
    pruefeAlle('H', [&](std::uint8_t t) {
        TContestRec r = Rahmen();
        titel(r, "Holyland-Contest 2021", "Velmar Holyland", "Velmar Holyland Version 2021-1.0");
        r.CabrilloName = "HOLYLAND";
        r.zeitvon = "21:00:01";
        r.zeitbis = "21:00:00";
        kategorien(r, {{"Single Op, Mix", "Klasse SOP Mix"},
                       {"Single Op, SSB", "Klasse SOP SSB"},
                       {"Single Op, CW", "Klasse SOP CW"},
                       {"Single Op, Digital (RTTY, PSK)", "Klasse SOP Digital"},
                       {"Single Op QRP (10W)", "Klasse SOP QRP"},
                       {"Multi Op, Single Tx, Mix", "Klasse MOP"},
                       {"SWL", "Klasse SWL"}});
        r.BandArray = Baender("abcegi");
        r.ZweitRSTr = 8;
        r.RST2caption = "Area";
        // Received and sent parts differ here: a transmitting station sends type 7 and receives
        // the area, type 8, while a listener, category 7, has type 8 in both.
        r.ZweitRSTs = t == 7 ? 8 : 7;
        if (t <= 5) r.sZweitRSTs = "F12";
        r.Callbegrenzung = 1;
        r.MultiSet = Menge({8});
        r.cMultiName = "Area";
        r.Drucken = Menge({1, 2, 4, 5, 6, 7, 9, 10});
        r.CabrilloAssi = "NON-ASSISTED";
        // The three conditional Cabrillo values have a default for every byte: category 200 still
        // gives LOW and SINGLE-OP. Only CabrilloMode and the modes depend on a listed category.
        r.CabrilloPower = t == 5 ? "QRP" : "LOW";
        r.CabrilloOperator = t == 6 ? "MULTI-OP" : "SINGLE-OP";
        struct Zeile {
            const char* modi;
            const char* cabMode;
        };
        // Indexed by the category, with row 0 repeating row 1. Pure digital, row 4, is reported as
        // MIXED. The eight rows cover 0 to 7, hence the check before the access.
        const Zeile zeilen[] = {{"SSB,CW", "MIXED"},         {"SSB,CW", "MIXED"},         {"SSB", "SSB"},
                                {"CW", "CW"},                {"DIGITAL", "MIXED"},        {"SSB,CW,DIGITAL", "MIXED"},
                                {"SSB,CW,DIGITAL", "MIXED"}, {"SSB,CW,DIGITAL", "MIXED"}};
        if (t <= 7) {
            r.ModeArray = Modi(zeilen[t].modi);
            r.CabrilloMode = zeilen[t].cabMode;
        }
        if (t == 6) r.CabrilloHinweis = hinweis;
        if (t == 7) r.SWLMode = true;
        return r;
    });
    EXPECT_EQ(nutzeZus, 0);
}

TEST_F(QSOParty, HolylandSwitchesTheRunToEnglishForGood) {
    ASSERT_EQ(GlobDeutsch, 1);
    // Two other kinds are built first as a control. The flag must still be 1 after them, otherwise
    // the 0 found after the Holyland build would prove nothing about Holyland.
    bau('D', 1);
    bau('j', 1);
    EXPECT_EQ(GlobDeutsch, 1) << "only the Holyland contest switches the language";
    bau('H', 2);
    EXPECT_EQ(GlobDeutsch, 0);
    EXPECT_EQ(SprachText("Ja", "Yes"), "Yes");
    // Records of other kinds built later leave the run in English.
    for (char typ : {'D', 'E', 'j', 'K', '0'}) {
        bau(typ, 1);
        EXPECT_EQ(GlobDeutsch, 0) << typ;
    }
    // The same through the catalogue service a window calls.
    GlobDeutsch = 1;
    KopfTabelle t;
    t.edit.typ = 'H';
    TContestRec r;
    // The flag was set back to 1 just before, so the 0 expected next can only come from this call.
    // The kind is given both in the table and as an argument.
    TContestFkt::InitContestRec(r, t, 'H', false);
    EXPECT_EQ(GlobDeutsch, 0);
}

TEST_F(QSOParty, HolylandPointsOnlyForIsraelWithAValidArea) {
    struct Fall {
        const char* was;
        const char* dxcc;
        char band;
        const char* area;
        std::int32_t punkte;
    };
    // A QSO scores only with the entity exactly "4X" and an area of a capital letter, two digits
    // and a known capital code, five characters in all. Then bands a, b and c give 2 points and e
    // and i give 1. Each row that earns 0 breaks one of these conditions and keeps the others, so
    // a failure points to the check concerned.
    const Fall faelle[] = {
        {"20 m, valid area", "4X", 'e', "A12TA", 1},
        {"40 m, valid area", "4X", 'c', "K01JS", 2},
        {"80 m", "4X", 'b', "Z99YN", 2},
        {"160 m", "4X", 'a', "B00AK", 2},
        {"10 m", "4X", 'i', "B00AK", 1},
        {"area of four characters", "4X", 'c', "A12T", 0},
        {"area of six characters", "4X", 'e', "A12TAX", 0},
        {"unknown area code", "4X", 'e', "A12XX", 0},
        {"small letter first", "4X", 'e', "a12TA", 0},
        {"letter in place of a digit", "4X", 'e', "AB2TA", 0},
        {"area code in small letters", "4X", 'e', "A12ta", 0},
        {"no area", "4X", 'e', "", 0},
        {"not Israel", "DL", 'c', "A12TA", 0},
        {"4Z is not the entity code", "4Z", 'c', "A12TA", 0},
        {"no entity", "", 'c', "A12TA", 0},
    };
    const TContestRec rec = bau('H', 1);
    for (const Fall& f : faelle) {
        // The call stays an Israeli one in every row, even where the entity is "DL" or empty.
        // Those rows still expect 0, which shows that the rule reads the stored DXCC and not the
        // call.
        TContLog q = qso("4X1AB");
        q.DXCC = f.dxcc;
        q.Bandcode = f.band;
        q.DOK1 = f.area;
        EXPECT_EQ(punkte('H', rec, q), f.punkte) << f.was;
    }
}

// ---- 'E' Europatag der Schulstationen ---------------------------------------------------------

TEST_F(QSOParty, EuropatagRecordForEveryCategory) {
    pruefeAlle('E', [](std::uint8_t t) {
        TContestRec r = Rahmen();
        titel(r, "Europatag der Schulstationen", "Velmar EU-Tag", "Velmar EU-Tag Version 2020-1.0");
        r.DatumVon = r.Datumbis = "05.05.2020";
        r.zeitvon = "08:00:00";
        r.zeitbis = "18:00:00";
        kategorien(r, {{"A HF", "HF"}, {"B VHF/UHF/SHF", "VHF-UHF-SHF"}});
        r.ModeArray = Modi("SSB,CW,FM,DIGITAL");
        // Category 0 shares the short-wave settings of 1, and category 2 adds multiplier 5 for its
        // own bands. From 3 on neither bands nor multipliers are set, while exchange and print
        // settings stay.
        if (t <= 1) {
            r.BandArray = Baender("abcegi");
            r.MultiSet = Menge({2, 3, 9, 14});
        } else if (t == 2) {
            r.BandArray = Baender("kl");
            r.MultiSet = Menge({2, 3, 5, 9, 14});
        }
        r.ZweitRSTr = r.ZweitRSTs = 6;
        r.RST2caption = "LOC";
        r.sZweitRSTs = "JO40HD";
        r.DrittRSTr = r.DrittRSTs = 20;
        r.RST3caption = "Name";
        r.sDrittRSTs = "Hans";
        r.Callbegrenzung = 3;
        r.cMultiName = "WAE";
        r.cmulti2name = "Loc";
        r.MultiPro = 1;
        r.Drucken = Menge({1, 2, 4, 5, 6});
        r.DruckEmpfohlen = Menge({5, 6});
        return r;
    });
}

TEST_F(QSOParty, EuropatagSendsTheFirstNameOrTheWholeName) {
    struct Fall {
        const char* name;
        const char* gesendet;
    };
    // Only a blank after at least one other character ends the first name. With a leading blank,
    // as in " Hans", the whole text is sent unchanged.
    for (const Fall& f : {Fall{"Hans Peter", "Hans"}, Fall{"Hans", "Hans"}, Fall{" Hans", " Hans"}, Fall{"", ""}}) {
        eig.Name = f.name;
        EXPECT_EQ(bau('E', 1).sDrittRSTs.str(), f.gesendet) << '"' << f.name << '"';
    }
    eig.EigLoc = "";
    EXPECT_EQ(bau('E', 1).sZweitRSTs.str(), "");
}

TEST_F(QSOParty, EuropatagScoresTheDistanceInEuropeOnly) {
    struct Fall {
        const char* cont;
        std::int32_t km;
        std::int32_t punkte;
    };
    const TContestRec rec = bau('E', 1);
    // Each kilometre is a point, but only when the continent is exactly "EU" in capitals. The
    // points field ends at 65535, so 80000 km must give that limit and not the wrapped value
    // 14464.
    for (const Fall& f : {Fall{"EU", 523, 523}, Fall{"EU", 0, 0}, Fall{"NA", 6500, 0}, Fall{"AS", 3000, 0},
                          Fall{"eu", 523, 0}, Fall{"", 523, 0}, Fall{"EU", 80000, 65535}}) {
        TContLog q = qso("F5ABC", f.km);
        q.Cont = f.cont;
        EXPECT_EQ(punkte('E', rec, q), f.punkte) << f.cont << " " << f.km;
    }
}

// ---- '5' Funkertag-QSO-Party --------------------------------------------------------------------

TEST_F(QSOParty, FunkertagRecordForEveryCategory) {
    pruefeAlle('5', [](std::uint8_t t) {
        TContestRec r = Rahmen();
        titel(r, "Funkertag-QSO-Party 2019", "Velmar Funkertag", "Velmar Funkertag QSO-Party 2020 Version 1.0");
        r.DatumVon = r.Datumbis = "13.06.2020";
        r.zeitvon = "06:00:00";
        r.zeitbis = "16:00:00";
        kategorien(r, {{"Kategorie A: Sendeamateure Allband (3,5 MHz bis 440 MHz)", "Klasse A"},
                       {"Kategorie B: Sendeamateure UKW (144 u. 440 MHz)", "Klasse B"},
                       {"Kategorie C: Sendeamateure Digital (3,5 MHz bis 440 MHz)", "Klasse C"},
                       {"Kategorie D: SWL (3,5 MHz bis 440 MHz)", "Klasse D"},
                       {"Checklog", "Checklog"}});
        r.ModeArray = Modi(t == 3 ? "DIGITAL" : "SSB,CW,FM,DIGITAL");
        // Category 2 has its own bands in the next line, and 0 counts as an all-band class. Beyond
        // 5 no band is set, yet all modes remain, since only category 3 narrows them.
        if (t <= 5 && t != 2) r.BandArray = Baender("bcegijkl");
        if (t == 2) r.BandArray = Baender("kl");
        r.SWLMode = t == 4;
        r.ZweitRSTr = r.ZweitRSTs = 15;
        r.sZweitRSTs = "64";
        r.Callbegrenzung = 1;
        r.MultiSet = Menge({15});
        r.cMultiName = "PLZ";
        r.MultiPro = 1;
        r.nMultiMal = true;
        r.Drucken = Menge({3, 4, 5, 6});
        return r;
    });
}

TEST_F(QSOParty, FunkertagSendsTheFirstTwoPostcodeDigits) {
    // Postcodes shorter than two digits are sent as they are, so cutting must not read past the
    // end or pad. The ordinary case, 64283 giving "64", is covered by the record test.
    for (const char* plz : {"6", ""}) {
        kopf.PLZ = plz;
        EXPECT_EQ(bau('5', 1).sZweitRSTs.str(), plz);
    }
}

TEST_F(QSOParty, FunkertagScoresFiveForDNCalls) {
    const TContestRec rec = bau('5', 1);
    struct Fall {
        const char* call;
        std::int32_t punkte;
    };
    // Five points need a call that begins with capital "DN". "ODN1" holds the letters later and
    // "dn1abc" in small letters, so both get the ordinary 3.
    for (const Fall& f : {Fall{"DN1ABC", 5}, Fall{"DN5X", 5}, Fall{"DL1ABC", 3}, Fall{"dn1abc", 3},
                          Fall{"ODN1", 3}, Fall{"DA0FT", 3}})
        EXPECT_EQ(punkte('5', rec, qso(f.call)), f.punkte) << f.call;
}

// ---- 'P' Februar-QSO-Party ----------------------------------------------------------------------

TEST_F(QSOParty, FebruarPartyRecordForEveryCategory) {
    kopf.ODX = 5;
    pruefeAlle('P', [](std::uint8_t t) {
        TContestRec r = Rahmen();
        titel(r, "Velmar Party Februar-QSO-Party 2021", "Velmar Party", "Velmar Party Februar-QSO-Party 2021 1.0");
        r.DatumVon = r.Datumbis = "07.02.2021";
        r.zeitvon = "07:00:00";
        r.zeitbis = "16:00:00";
        kategorien(r, {{"Kategorie A:  Sendeamateure Allband  ( 3,5 MHz bis 440 MHz )", "Klasse A"},
                       {"Kategorie B:  Sendeamateure UKW  ( 144 MHz bis 440 MHz )", "Klasse B"},
                       {"Kategorie C:  Sendeamateure nur Digital ( 3,5 MHz bis 440 MHz )", "Klasse C"},
                       {"Kategorie D:  SWL ( 3,5 MHz bis 440 MHz )", "Klasse D"}});
        r.ModeArray = Modi(t == 3 ? "DIGITAL" : "SSB,CW,FM,DIGITAL");
        if (t <= 4 && t != 2) r.BandArray = Baender("bcegikl");
        if (t == 2) r.BandArray = Baender("kl");
        r.SWLMode = t == 4;
        r.ZweitRSTr = r.ZweitRSTs = 99;
        r.sZweitRSTs = "05";
        r.Callbegrenzung = 1;
        r.MultiPro = 1;
        r.nMultiMal = true;
        r.Drucken = Menge({3, 4, 5, 6});
        return r;
    });
}

TEST_F(QSOParty, FebruarPartySendsTheOwnNumber) {
    struct Fall {
        std::int32_t odx;
        const char* gesendet;
    };
    // A number too long for two places is sent whole, never as "**".
    for (const Fall& f : {Fall{5, "05"}, Fall{-1, "XX"}, Fall{0, "00"}, Fall{35, "35"}, Fall{99, "99"},
                          Fall{100, "100"}, Fall{12345, "12345"}}) {
        kopf.ODX = f.odx;
        EXPECT_EQ(bau('P', 1).sZweitRSTs.str(), f.gesendet) << f.odx;
    }
}

TEST_F(QSOParty, FebruarPartyScoresThePointsThePartnerSent) {
    struct Fall {
        const char* call;
        const char* rstr; // report, then the points the partner sent
        std::int32_t punkte;
    };
    // What follows the report is read as digits up to the first other character: "599 7a" gives 7.
    // "00" counts 100, "XX" or "xx" counts 20, but "Xx" and a single "0" count nothing. Large
    // numbers stop at 65535: in "59965536" the report is 599 and the rest, 65536, is one too many.
    // A DN call earns 100 whatever was received, even nothing.
    const Fall faelle[] = {
        {"DL1ABC", "59 35", 35},      {"DL1ABC", "59935", 35},      {"DL1ABC", "599 7a", 7},
        {"DL1ABC", "599", 0},         {"DL1ABC", "", 0},            {"DL1ABC", "599XX", 20},
        {"DL1ABC", "59 xx", 20},      {"DL1ABC", "59 Xx", 0},       {"DL1ABC", "599 00", 100},
        {"DL1ABC", "5990", 0},        {"DL1ABC", "59 007", 7},      {"DN1ABC", "59935", 100},
        {"DN1ABC", "599", 100},       {"DL1ABC", "599  12  ", 12},  // blanks around the number
        // Decimal digits only: no sign, no hexadecimal, and no wrap into the points field.
        {"DL1ABC", "599$FFFF", 0},    {"DL1ABC", "599-1", 0},       {"DL1ABC", "5990x10", 0},
        {"DL1ABC", "599x1F", 0},      {"DL1ABC", "599+5", 0},       {"DL1ABC", "59999999", 65535},
        {"DL1ABC", "59965535", 65535}, {"DL1ABC", "59965536", 65535}, {"DL1ABC", "599999999999999999999", 65535},
    };
    const TContestRec rec = bau('P', 1);
    for (const Fall& f : faelle) EXPECT_EQ(punkte('P', rec, qsoMit(f.call, f.rstr)), f.punkte) << f.call << " " << f.rstr;
}

// ---- 'N' Nordic Activity Contest ----------------------------------------------------------------

TEST_F(QSOParty, NordicActivityRecordForEveryCategory) {
    pruefeAlle('N', [](std::uint8_t t) {
        TContestRec r = Rahmen();
        titel(r, "Nordic Activity Contest", "VELMAR NAC", "Velmar NAC Version 2009-2.0");
        // Unlike the fixed dates of other kinds, this is the day of the fixture's clock, written
        // year first. The header's start date has no part in it.
        r.DatumVon = r.Datumbis = "2021-03-15";
        r.zeitvon = "17:00:00";
        r.zeitbis = "21:00:00";
        kategorien(r, {{"2 m / Mixed", "2m"}, {"2 m / FM", "2m"}, {"70 cm / Mixed", "70cm"}});
        if (t <= 1) {
            r.ModeArray = Modi("SSB,CW,FM");
            r.BandArray = Baender("k");
        } else if (t == 2) {
            r.ModeArray = Modi("FM");
            r.BandArray = Baender("k");
        } else if (t == 3) {
            r.ModeArray = Modi("SSB,CW,FM");
            r.BandArray = Baender("l");
        }
        r.ZweitRSTr = r.ZweitRSTs = 6;
        r.RST2caption = "LOC";
        r.sZweitRSTs = "JO40HD";
        r.Callbegrenzung = 2;
        r.cMultiName = "Loc";
        r.MultiSet = Menge({5});
        r.nMultiMal = true;
        r.Drucken = Menge({1, 2, 3, 4, 5, 6, 13});
        return r;
    });
    EXPECT_EQ(nutzeZus, 1);
}

TEST_F(QSOParty, NordicActivityDatesFollowTheDayTheRecordIsBuilt) {
    // One minute before the year ends is the sharpest case for a date taken from the clock. Both
    // dates must stay on that day, and neither may slip into the next year.
    uhr.time = zv::LocalDateTime{2022, 12, 31, 23, 59, 0, 0};
    const TContestRec r = bau('N', 1);
    EXPECT_EQ(r.DatumVon, "2022-12-31");
    EXPECT_EQ(r.Datumbis, "2022-12-31");
}

TEST_F(QSOParty, NordicActivityPortableAndMobileScoreMore) {
    struct Fall {
        const char* call;
        std::int32_t punkte;
    };
    const TContestRec rec = bau('N', 1);
    // The ending decides: /P and /M give 2, /MM gives 3, and a plain call or a digit as in OZ1A/2
    // gives 1. Small letters do not count as an ending. A prefix in front, as in OH/DL1ABC/P, does
    // not hide it.
    for (const Fall& f : {Fall{"SM5ABC", 1}, Fall{"SM5ABC/P", 2}, Fall{"OH/DL1ABC/P", 2}, Fall{"LA1AB/M", 2},
                          Fall{"LA1AB/MM", 3}, Fall{"LA1AB/PM", 2}, Fall{"LA1AB/p", 1}, Fall{"OZ1A/2", 1}})
        EXPECT_EQ(punkte('N', rec, qso(f.call)), f.punkte) << f.call;
}

// ---- 'Z' IPARC-Contest --------------------------------------------------------------------------

TEST_F(QSOParty, IPARCRecordForEveryCategory) {
    const std::string hinweis = "Enter the operators\r\nSet CATEGORY-TRANSMITTER(ONE,TWO,UNLIMITED)";
    pruefeAlle('Z', [&](std::uint8_t t) {
        TContestRec r = Rahmen();
        titel(r, "IPARC-Contest", "VELMAR IPARC", "Velmar IPARC Version 2020-1.0");
        r.CabrilloName = "IPARC-Contest";
        r.zeitvon = "05:00:00";
        r.zeitbis = "12:00:00";
        kategorien(r, {{"A-CW: Multi /Multi  Multi/Single, sowie Klub- und Sonderstationen ", "Klasse A-CW"},
                       {"A-SSB: Multi /Multi  Multi/Single, sowie Klub- und Sonderstationen ", "Klasse A-SSB"},
                       {"B-CW: Single Op./ Single TRX", "Klasse B-CW"},
                       {"B-SSB: Single Op./ Single TRX", "Klasse B-SSB"},
                       {"C-CW: SWL", "Klasse C-CW"},
                       {"C-SSB: SWL", "Klasse C-SSB"}});
        r.BandArray = Baender("bcegi");
        r.ZweitRSTr = r.ZweitRSTs = 7;
        r.DrittRSTr = r.DrittRSTs = 99;
        r.ViertRSTr = 12;
        r.RST4caption = "US-State";
        r.Callbegrenzung = 1;
        r.cMultiName = "DXCC";
        r.cmulti2name = "US-State";
        r.MultiSet = Menge({2, 3, 12});
        r.MultiMalPunkteProBand = true;
        r.KennwortInRSTrMulti = "IPA";
        r.KennwortInRSTrPunkte = "IPA";
        r.Drucken = Menge({1, 2, 4, 5, 6, 9});
        r.CabrilloAssi = "NON-ASSISTED";
        r.CabrilloBand = "ALL";
        struct Zeile {
            const char* mode;
            const char* op;
            bool hinweis, swl;
        };
        const Zeile zeilen[] = {{"CW", "MULTI-OP", true, false},   {"CW", "MULTI-OP", true, false},
                                {"SSB", "MULTI-OP", true, false},  {"CW", "SINGLE-OP", false, false},
                                {"SSB", "SINGLE-OP", false, false}, {"CW", "SINGLE-OP", false, true},
                                {"SSB", "SINGLE-OP", false, true}};
        // The check protects the access to the seven rows, where row 0 repeats row 1. Beyond 6 the
        // record keeps the frame's mode and operator, while the assisted and band entries are
        // still set.
        if (t <= 6) {
            r.ModeArray = Modi(zeilen[t].mode);
            r.CabrilloMode = zeilen[t].mode;
            r.CabrilloOperator = zeilen[t].op;
            if (zeilen[t].hinweis) r.CabrilloHinweis = hinweis;
            r.SWLMode = zeilen[t].swl;
        }
        return r;
    });
    EXPECT_EQ(nutzeZus, 1);
    // The record test above runs with the header as the fixture leaves it and expects no default
    // text for the third part. Only with eigenbau set does the record send the keyword itself.
    kopf.eigenbau = 1;
    EXPECT_EQ(bau('Z', 3).sDrittRSTs.str(), "IPA");
}

TEST_F(QSOParty, IPARCScoresFiveForTheKeywordAnywhereInTheExchange) {
    struct Fall {
        const char* rstr;
        std::int32_t punkte;
    };
    const TContestRec rec = bau('Z', 3);
    // The keyword is looked for as capital letters at any place, with or without a separator, so
    // "XIPAX" counts too. It lifts a QSO from 1 point to 5.
    for (const Fall& f : {Fall{"599012/IPA", 5}, Fall{"599IPA", 5}, Fall{"59 001/XIPAX", 5}, Fall{"599012/ipa", 1},
                          Fall{"599012/IP", 1}, Fall{"599012", 1}, Fall{"", 1}})
        EXPECT_EQ(punkte('Z', rec, qsoMit("OE1ABC", f.rstr)), f.punkte) << f.rstr;
    // The keyword may lie across the stored parts of the exchange.
    TContLog q = qso("OE1ABC");
    TContestFkt::SetRSTr("59900001/IPA", q);
    EXPECT_EQ(punkte('Z', rec, q), 5);
    // A record without a keyword (not built by the kind) marks nobody.
    TContestRec ohne = rec;
    // An empty text is contained in every text, so a plain search would give each QSO 5 points.
    // The rule has to test for an empty keyword first, and the expected 1 holds it to that.
    ohne.KennwortInRSTrPunkte.clear();
    EXPECT_EQ(punkte('Z', ohne, qsoMit("OE1ABC", "599012/IPA")), 1);
}

// ---- the group in the catalogue -----------------------------------------------------------------

TEST_F(QSOParty, TheGroupsKindsAreBuiltAndGuardedByTheDispatch) {
    for (char typ : std::string("DqHE5PNZ")) {
        EXPECT_NE(KatalogEintrag(typ), nullptr) << typ;
        const TContestRec rec = bau(typ, 1);
        // This QSO carries what the eight rules look for: a DN call, class A, the keyword, the
        // entity and area, Europe and a distance. Without the duplicate mark it would score, so
        // the 0 must come from the guard in the dispatch.
        TContLog dupe = qsoMit("DN1ABC", "599001/A/IPA");
        dupe.DXCC = "4X";
        dupe.DOK1 = "A12TA";
        dupe.Cont = "EU";
        dupe.km = 100;
        dupe.istdoppelt = 1;
        EXPECT_EQ(punkte(typ, rec, dupe), 0) << typ;
        TContLog kurz = dupe;
        // The mark is taken off again so that only the call of two characters is left as a reason
        // for 0. Otherwise the duplicate guard would hide whether the length is checked.
        kurz.istdoppelt = 0;
        kurz.CALL = "DN";
        EXPECT_EQ(punkte(typ, rec, kurz), 0) << typ;
    }
}

} // namespace
