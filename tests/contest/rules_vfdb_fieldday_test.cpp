// The VFDB, DLPX, 10-m, Fieldday and mobile contests: every field each block sets, per
// category branch, and worked example QSOs with their points.
#include "base/texttable.h"
#include "contest/clubcalls.h"
#include "rules_catalogue_fixture.h"

#include <gtest/gtest.h>

using namespace regeltest;

namespace {

using VFDBFieldday = Regeln;

// ---- 'Y' VFDB-Contest ----------------------------------------------------------------

TEST_F(VFDBFieldday, VFDBContestRecordPerClass) {
    // One row per value of the category byte. The band is a string of band letters, and the
    // locator flag marks the classes that exchange a locator as a third field. Row 0 expects the
    // same settings as class 1, while 7 and above fall into the catch-all, where modes and bands
    // stay empty.
    struct Klasse {
        std::uint8_t art;
        std::initializer_list<const char*> modi;
        const char* band;
        bool locator;
    };
    const Klasse klassen[] = {
        {0, {"SSB"}, "b", false},
        {1, {"SSB"}, "b", false},
        {2, {"SSB"}, "c", false},
        {3, {"SSB", "CW"}, "k", true},
        {4, {"SSB", "CW"}, "l", true},
        {5, {"CW"}, "b", false},
        {6, {"CW"}, "c", false},
        {7, {}, "", false},
        {8, {}, "", false},
        {255, {}, "", false},
    };
    // The expected record starts from the fixture's frame and gets just the fields this contest
    // sets. Abweichungen returns the differences as text, so an empty string means that no
    // difference was found, and a failure names the field.
    for (const Klasse& kl : klassen) {
        const TContestRec r = baue('Y', kl.art);
        TContestRec e = rahmen();
        titel(e, "VFDB-Contest", "VELMAR VFDB", "Velmar VFDB Version 2021-1.0");
        // The header dates do not follow the class. Class 5 is held on 09.10.2021, yet its record
        // still carries 13.02.2021 here; the day of each class stands in its time window below.
        e.DatumVon = "13.02.2021";
        e.Datumbis = "13.02.2021";
        e.zeitvon = "07:00:00";
        e.zeitbis = "12:00:00";
        // The slot index is the class number, from 1 to 6. The band letter in the window has to
        // agree with the band of the same class in the table above, for example slot 3 and class 3
        // both with "k".
        e.BandBisZeit[1] = fenster("13.02.2021", "07:00:00", "09:00:00", "b");
        e.BandBisZeit[2] = fenster("13.02.2021", "10:00:00", "12:00:00", "c");
        e.BandBisZeit[3] = fenster("12.06.2021", "12:00:00", "14:00:00", "k");
        e.BandBisZeit[4] = fenster("12.06.2021", "14:00:00", "15:00:00", "l");
        e.BandBisZeit[5] = fenster("09.10.2021", "06:00:00", "08:00:00", "b");
        e.BandBisZeit[6] = fenster("09.10.2021", "09:00:00", "11:00:00", "c");
        kategorien(e, {
                          {"1: 13.02. 07.00-09.00 80 m SSB", 1, "Klasse 1"},
                          {"2: 13.02. 10.00-12.00 40 m SSB", 2, "Klasse 2"},
                          {"3: 12.06. 12.00-14.00 2 m SSB/CW", 3, "Klasse 3"},
                          {"4: 12.06. 14.00-15.00 70 cm SSB/CW", 4, "Klasse 4"},
                          {"5: 09.10. 06.00-08.00 80 m CW", 5, "Klasse 5"},
                          {"6: 09.10. 09.00-11.00 40 m CW", 6, "Klasse 6"},
                      });
        e.ZweitRSTr = e.ZweitRSTs = 4;
        e.RST2caption = "DOK";
        e.sZweitRSTs = "Z99";
        e.Callbegrenzung = 1;
        e.MultiPro = 0;
        e.cMultiName = "DOK";
        doks(e.DOKMultiErlaubtArray, {"VFDB", "CPU", "VO", "MORSE", "YLZ", "0POLIO", "VFDBHV", "FUBZ", "WWFF",
                                      "VFDBHQ", "VFDB70", "GDM", "VHV20", "LIBOA", "LIOBA", "JSZ20"});
        // Both district arrays are filled from index 1 on. Here 'Z' is the one district that
        // counts as a multiplier and also the one that brings district points.
        e.DistriktMultiErlaubtArray[1] = 'Z';
        e.DistriktPunkteArray[1] = 'Z';
        e.Drucken = Menge({1, 2, 4, 5, 6});
        modi(e, kl.modi);
        baender(e, kl.band);
        // From category 7 on the multiplier set keeps the value of the frame, just as modes and
        // bands stay empty, although title, times and DOK lists are still filled in.
        if (kl.art <= 6) e.MultiSet = Menge({4});
        // Classes 3 and 4 add the locator as a third field and as a second multiplier. The
        // assignment replaces the set {4} from the line above, so this block has to come after it.
        if (kl.locator) {
            e.DrittRSTr = e.DrittRSTs = 5;
            e.RST3caption = "LOC";
            e.sDrittRSTs = "JO43";
            e.cmulti2name = "Loc";
            e.MultiSet = Menge({4, 5});
        }
        EXPECT_EQ(Abweichungen(r, e), "") << "Teilnahmeart " << int(kl.art);
        // This flag sits in the header table and not in the contest record, so the comparison of
        // records cannot cover it and it needs a check of its own.
        EXPECT_NE(kopfTabelle.edit.NutzeZus, 0);
    }
}

TEST_F(VFDBFieldday, VFDBContestListenersAreThoseWithODX2InEveryClass) {
    // The values on both sides of 2 pin an exact comparison: 1 and 3 must not switch the listener
    // mode on, and neither may the negative value. Category 7 shows that the catch-all branch
    // follows the same rule.
    for (std::int32_t odx : {-1, 0, 1, 2, 3}) {
        kopfTabelle.edit.ODX = odx;
        for (std::uint8_t art : {0, 3, 6, 7}) EXPECT_EQ(baue('Y', art).SWLMode, odx == 2) << odx << "/" << int(art);
    }
}

TEST_F(VFDBFieldday, VFDBContestPoints) {
    // The own DOK lies in district Z on purpose. Without the check for the own DOK, a QSO with Z99
    // would score 5 as a district station.
    kopfTabelle.edit.DOK = "Z99";
    // The DOK is given in its two stored parts, because the rule has to cope with a filled second
    // part as well.
    struct Beispiel {
        const char* was;
        const char* dok1;
        const char* dok2;
        std::int32_t punkte;
    };
    // A district DOK counts only as the letter Z with exactly two digits: Z12 gives 5, but Z1 and
    // Z123 give 1. Club DOKs are compared with regard to case, so "morse" gives 1. In the last row
    // the joined text VFDBXX is not in the list, and the first part alone earns the 5 points.
    const Beispiel beispiele[] = {
        {"a station of the points district Z", "Z12", "", 5},
        {"a multiplier DOK of the club", "MORSE", "", 5},
        {"the club's DOK with the digit zero", "0POLIO", "", 5},
        {"the DOK only the activity days know", "OPLIO", "", 1},
        {"the own DOK, though district Z", "Z99", "", 0},
        {"no DOK", "", "", 1},
        {"a DOK of another district", "A01", "", 1},
        {"a district DOK of two characters", "Z1", "", 1},
        {"a district letter with three digits", "Z123", "", 1},
        {"a club DOK in lower case", "morse", "", 1},
        {"a club DOK in DOK1 with more in DOK2", "VFDB", "XX", 5},
    };
    for (const Beispiel& b : beispiele) {
        TContLog q = qso("DL2XYZ");
        q.DOK1 = b.dok1;
        q.DOK2 = b.dok2;
        EXPECT_EQ(punkte('Y', q), b.punkte) << b.was;
    }
    // The own DOK scores nothing even when it is one of the club's DOKs.
    kopfTabelle.edit.DOK = "MORSE";
    // MORSE from another station is worth 5 in the table above. The 0 here shows that the own DOK
    // takes precedence over the club list.
    TContLog q = qso("DL2XYZ");
    q.DOK1 = "MORSE";
    EXPECT_EQ(punkte('Y', q), 0);
    // Without an own DOK nothing is the own DOK.
    kopfTabelle.edit.DOK = "";
    // Two empty strings are equal, so a plain comparison would take this QSO for one with the own
    // DOK and give 0. It has to score the ordinary 1.
    q.DOK1 = "";
    EXPECT_EQ(punkte('Y', q), 1);
}

// ---- 'o' VFDB-Aktivitätstage ---------------------------------------------------------

TEST_F(VFDBFieldday, VFDBActivityDaysRecordPerCategory) {
    // One row per category, with its band letters and whether it is a listener category.
    struct Kat {
        std::uint8_t art;
        const char* baender;
        bool swl;
    };
    // Categories 3 and 4 are listeners on the bands of 0 and 1, and of 2, respectively. Values 5
    // and 200 stand for the catch-all branch, which leaves the bands empty but still sets the
    // modes.
    for (const Kat& k : {Kat{0, "klmnopq", false}, Kat{1, "klmnopq", false}, Kat{2, "bc", false},
                         Kat{3, "klmnopq", true}, Kat{4, "bc", true}, Kat{5, "", false}, Kat{200, "", false}}) {
        const TContestRec r = baue('o', k.art);
        TContestRec e = rahmen();
        titel(e, "VFDB-Aktivitätstage", "Velmar VFDB-Tage", "Velmar VFDB-Tage Version 2020-2.0");
        e.DatumVon = "09.11.2020";
        e.Datumbis = "15.11.2020";
        e.zeitvon = "00:00:00";
        e.zeitbis = "23:59:59";
        kategorien(e, {
                          {"---", 0, "UKW"},
                          {"09.11.-15.11.2020 KW \"Lizensierte\"", 0, "KW"},
                          {"--", 0, "UKW SWL"},
                          {"09.11.-15.11.2020 KW SWL", 0, "KW SWL"},
                      });
        modi(e, {"SSB", "CW", "FM", "DIGITAL"});
        baender(e, k.baender);
        // The listener mode depends on the category here, whereas the VFDB contest above takes it
        // from the ODX field of the header.
        e.SWLMode = k.swl;
        e.ZweitRSTr = e.ZweitRSTs = 4;
        e.RST2caption = "DOK";
        e.sZweitRSTs = "Z99";
        e.Callbegrenzung = 4;
        e.MultiSet = Menge({4, 18});
        e.MultiPro = 1;
        e.cMultiName = "DOK";
        // These are the 16 DOKs of the VFDB contest plus OPLIO, which makes 17. That is why OPLIO
        // counts as a multiplier here but scores no extra points there; a change to one list must
        // not be carried over to the other unchecked.
        doks(e.DOKMultiErlaubtArray, {"VFDB", "CPU", "VO", "MORSE", "YLZ", "0POLIO", "VFDBHV", "FUBZ", "WWFF",
                                      "OPLIO", "VFDBHQ", "VFDB70", "GDM", "VHV20", "LIBOA", "LIOBA", "JSZ20"});
        // The alphabet has no J, which leaves 25 letters. The array also holds the closing zero
        // byte, so the loop runs to 25 and not to the size of the array. Slot 9 gets 'I', slot 10
        // 'K' and slot 25 'Z'.
        const char distrikte[] = "ABCDEFGHIKLMNOPQRSTUVWXYZ";
        for (std::size_t i = 0; i < 25; ++i) e.DistriktMultiErlaubtArray[i + 1] = distrikte[i];
        // All 25 districts are multipliers, but the points district is Z alone.
        e.DistriktPunkteArray[1] = 'Z';
        e.Drucken = Menge({1, 2, 4, 5, 6});
        EXPECT_EQ(Abweichungen(r, e), "") << "Teilnahmeart " << int(k.art);
        EXPECT_NE(kopfTabelle.edit.NutzeZus, 0);
    }
}

TEST_F(VFDBFieldday, VFDBActivityDaysScoreOnePerQSOWithoutKnownClubCalls) {
    // The organiser's nine club calls are not published with the rules here: the list
    // is empty, so every QSO scores 1.
    EXPECT_TRUE(ClubCalls('o', "2 Punkte").empty());
    for (const char* call : {"DL2XYZ", "DA0VFD", "DF0VFD", "OK1ABC"}) EXPECT_EQ(punkte('o', qso(call)), 1) << call;
}

// ---- '!' DLPX-Contest ----------------------------------------------------------------

TEST_F(VFDBFieldday, DLPXRecordAndListenerCategory) {
    // The listener flag is the one field that varies with the category. The values 4 and 255 take
    // the catch-all branch and must give the same record as 0, 1 and 2.
    for (std::uint8_t art : {0, 1, 2, 3, 4, 255}) {
        const TContestRec r = baue('!', art);
        TContestRec e = rahmen();
        titel(e, "DLPX-Contest", "VELMAR DLPX", "Velmar DLPX Version 2021-2.0");
        e.DatumVon = e.Datumbis = "17.01.2021";
        e.zeitvon = "13:00:00";
        e.zeitbis = "17:00:00";
        kategorien(e, {{"VFDB", 0, "VFDB"}, {"Gäste", 0, "Gaeste"}});
        modi(e, {"CW", "SSB", "DIGITAL", "FM"});
        baender(e, "bc");
        // The serial number takes the second field, so the DOK moves to the third. In the VFDB
        // contest the DOK is the second field.
        e.ZweitRSTr = e.ZweitRSTs = 7;
        e.RST2caption = "lfd.Nr";
        e.DrittRSTr = e.DrittRSTs = 4;
        e.RST3caption = "DOK";
        e.sDrittRSTs = "Z99";
        e.Callbegrenzung = 1;
        e.MultiSet = Menge({10, 22});
        e.MultiPro = 1;
        e.cMultiName = "Prefix";
        e.cmulti2name = "Callmulti";
        e.Drucken = Menge({1, 2, 4, 5, 6});
        // An exact match on 3 is required: 4 and 255 lie above it and are no listeners.
        e.SWLMode = art == 3;
        EXPECT_EQ(Abweichungen(r, e), "") << "Teilnahmeart " << int(art);
        EXPECT_NE(kopfTabelle.edit.NutzeZus, 0);
    }
    // A domestic call, a special call and a foreign portable one all score the same, so neither
    // country nor suffix matters.
    for (const char* call : {"DL2XYZ", "DA0XX", "OK1ABC/P"}) EXPECT_EQ(punkte('!', qso(call)), 1) << call;
}

// ---- '1' DARC 10-m-Contest -----------------------------------------------------------

TEST_F(VFDBFieldday, TenMetreContestRecordPerCategory) {
    // Modes and Cabrillo texts go together in each row, so that a category with the right modes
    // but the wrong Cabrillo mode is noticed.
    struct Kat {
        std::uint8_t art;
        std::initializer_list<const char*> modi;
        const char* mode;
        const char* power;
    };
    // Categories 1 to 6 come in pairs of low and high power for mixed, CW and SSB. Categories 7 to
    // 9 are the foreign ones, whose names state no power; they are expected with HIGH. Category 0
    // and everything from 10 on have neither modes nor Cabrillo texts.
    const Kat kats[] = {
        {0, {}, "", ""},
        {1, {"SSB", "CW"}, "MIXED", "LOW"},
        {2, {"SSB", "CW"}, "MIXED", "HIGH"},
        {3, {"CW"}, "CW", "LOW"},
        {4, {"CW"}, "CW", "HIGH"},
        {5, {"SSB"}, "SSB", "LOW"},
        {6, {"SSB"}, "SSB", "HIGH"},
        {7, {"SSB", "CW"}, "MIXED", "HIGH"},
        {8, {"CW"}, "CW", "HIGH"},
        {9, {"SSB"}, "SSB", "HIGH"},
        {10, {}, "", ""},
        {255, {}, "", ""},
    };
    for (const Kat& k : kats) {
        const TContestRec r = baue('1', k.art);
        TContestRec e = rahmen();
        titel(e, "DARC 10-m-Contest 2021", "VELMAR DARC10", "Velmar DARC10 Version 2021-1.0");
        e.DatumVon = e.Datumbis = "10.01.2021";
        e.zeitvon = "09:00:00";
        e.zeitbis = "11:00:00";
        kategorien(e, {
                          {"Single operator, mixed, low power", 0, "DL_mixed_low"},
                          {"Single operator, mixed, high power", 0, "DL_mixed_high"},
                          {"Single operator, CW, low power", 0, "DL_CW_low"},
                          {"Single operator, CW, high power", 0, "DL_CW_high"},
                          {"Single operator, SSB, low power", 0, "DL_SSB_low"},
                          {"Single operator, SSB, high power", 0, "DL_SSB_high"},
                          {"Ausland Single operator, mixed", 0, "Ausland_mixed"},
                          {"Ausland Single operator, CW", 0, "Ausland_CW"},
                          {"Ausland Single operator, SSB", 0, "Ausland_SSB"},
                      });
        // The band is set whatever the category, so a record of the catch-all branch has its band
        // but no mode.
        baender(e, "i");
        modi(e, k.modi);
        e.ZweitRSTr = e.ZweitRSTs = 7;
        e.DrittRSTr = e.DrittRSTs = 4;
        e.RST3caption = "DOK";
        e.sDrittRSTs = "Z99";
        e.Callbegrenzung = 2;
        e.MultiSet = Menge({2, 3, 4, 14});
        e.MultiPro = 0;
        e.cMultiName = "DOK";
        e.cmulti2name = "DXCC";
        e.Drucken = Menge({1, 2, 4, 5, 6, 7, 8, 9, 10});
        // The contest name for Cabrillo is independent of the category. Mode and power come from
        // the table and are empty outside 1 to 9.
        e.CabrilloName = "10M";
        e.CabrilloMode = k.mode;
        e.CabrilloPower = k.power;
        // Outside the listed categories the two texts stay as the frame has them. Setting them
        // there would claim a single operator for a category that does not exist.
        if (k.art >= 1 && k.art <= 9) {
            e.CabrilloAssi = "NON-ASSISTED";
            e.CabrilloOperator = "SINGLE-OP";
        }
        EXPECT_EQ(Abweichungen(r, e), "") << "Teilnahmeart " << int(k.art);
        EXPECT_NE(kopfTabelle.edit.NutzeZus, 0);
    }
}

TEST_F(VFDBFieldday, TenMetreContestWithoutOwnDOKSendsNoThirdField) {
    // The header has to be changed before the record is built, because the length and the text of
    // the sent DOK are settled while building.
    kopfTabelle.edit.DOK = "";
    const TContestRec r = baue('1', 1);
    EXPECT_EQ(r.DrittRSTr, 4); // the partner's DOK is still received
    EXPECT_EQ(r.DrittRSTs, 0);
    EXPECT_TRUE(r.sDrittRSTs.empty());
    // The title carries the logbook's year, or today's without a start date.
    EXPECT_EQ(r.Druckcaption, "DARC 10-m-Contest 2021");
    // The expected year is written out, so this check relies on the fixture's present day lying in
    // 2024. The logbook year of 2021 must no longer show.
    kopfTabelle.edit.DatumVon = 0;
    EXPECT_EQ(baue('1', 1).Druckcaption, "DARC 10-m-Contest 2024");
    EXPECT_EQ(punkte('1', qso("OK1ABC", "59912")), 1);
}

// ---- '9' IARU-Region-1-Fieldday ------------------------------------------------------

TEST_F(VFDBFieldday, FielddayRecordPerCategory) {
    // The hint is compared in its translated form, with a carriage return and line feed between
    // its two parts. The assertion first makes sure that the text table yields this wording; if a
    // translation changes, the test stops here and not in every multi-operator row.
    const std::string hinweis = "Enter the operators\r\nSet CATEGORY-TRANSMITTER(ONE,TWO,UNLIMITED)";
    ASSERT_EQ(TextUebersetzen("Operator eintragen") + "\r\n" + TextUebersetzen("CATEGORY-TRANSMITTER festlegen") +
                  "(ONE,TWO,UNLIMITED)",
              hinweis);
    struct Kat {
        std::uint8_t art;
        const char* assi;
        const char* power;
        const char* op;
        bool hinweis;
    };
    // The hint belongs to the multi-operator categories, 2 to 5, where operators and transmitter
    // class must be added by hand. Category 6 is the fixed station: single operator, high power,
    // not assisted.
    const Kat kats[] = {
        {0, "", "", "", false},
        {1, "ASSISTED", "QRP", "SINGLE-OP", false},
        {2, "NON-ASSISTED", "LOW", "MULTI-OP", true},
        {3, "ASSISTED", "LOW", "MULTI-OP", true},
        {4, "ASSISTED", "QRP", "MULTI-OP", true},
        {5, "ASSISTED", "HIGH", "MULTI-OP", true},
        {6, "NON-ASSISTED", "HIGH", "SINGLE-OP", false},
        {7, "", "", "", false},
        {255, "", "", "", false},
    };
    for (const Kat& k : kats) {
        const TContestRec r = baue('9', k.art);
        TContestRec e = rahmen();
        // No dates or times are set in the expected record, so the Fieldday has to leave these
        // fields at the values of the frame.
        titel(e, "IARU-Region-1-Fieldday 2021", "Velmar Fieldday", "Velmar Fieldday Version 2020-1.0");
        kategorien(e, {
                          {"Portable, single operator, QRP, assisted", 0, "Portable-single operator-QRP-assisted"},
                          {"Portable, multi operator, low power, non-assisted", 0,
                           "Portable-multi operator-low power-non-assisted"},
                          {"Portable, multi operator, low power, assisted", 0,
                           "Portable-multi operator-low power-assisted"},
                          {"Portable, multi operator, QRP, assisted", 0, "Portable-multi operator-QRP-assisted"},
                          {"Portable, multi operator, high power, assisted", 0,
                           "Portable-multi operator-high power-assisted"},
                          {"Fixed", 0, "Fixed"},
                      });
        modi(e, {"CW", "SSB"});
        baender(e, "abcegi");
        e.ZweitRSTr = e.ZweitRSTs = 7;
        e.Callbegrenzung = 2;
        e.MultiSet = Menge({2, 3, 14});
        e.MultiPro = 0;
        e.cMultiName = "DXCC";
        e.Drucken = Menge({1, 2, 4, 5, 6, 7, 9, 10});
        e.CabrilloName = "IARU-FD-R1-DARC";
        e.CabrilloAssi = k.assi;
        e.CabrilloPower = k.power;
        e.CabrilloOperator = k.op;
        if (k.hinweis) e.CabrilloHinweis = hinweis;
        EXPECT_EQ(Abweichungen(r, e), "") << "Teilnahmeart " << int(k.art);
        EXPECT_EQ(kopfTabelle.edit.NutzeZus, 0); // the Fieldday keeps its tallies in the header
    }
}

TEST_F(VFDBFieldday, FielddayPoints) {
    // Category, call and continent are the three inputs that the points depend on in these
    // examples.
    struct Beispiel {
        const char* was;
        std::uint8_t art;
        const char* call;
        const char* cont;
        std::int32_t punkte;
    };
    // A portable or mobile suffix gives 4 in Europe and 6 elsewhere, whatever the category. A
    // plain call gives 2 in Europe and 3 elsewhere, but 0 from category 6. An empty continent
    // counts as outside Europe, hence the 3. The suffix may be all upper or all lower case: "/am"
    // gives 4, while "/Am" counts as a plain call and gives 0.
    const Beispiel beispiele[] = {
        {"a portable station outside Europe, worked from a fixed station", 6, "JA1ABC/P", "AS", 6},
        {"a plain call worked from a fixed station", 6, "DL2XYZ", "EU", 0},
        {"the same plain call worked from category 1 in Europe", 1, "DL2XYZ", "EU", 2},
        {"a plain call outside Europe", 1, "W1AW", "NA", 3},
        {"a plain call without a continent", 0, "DL2XYZ", "", 3},
        {"a portable station in Europe", 1, "DL2XYZ/P", "EU", 4},
        {"a lower-case portable suffix", 3, "DL2XYZ/p", "EU", 4},
        {"a mobile station outside Europe", 2, "K1ABC/M", "NA", 6},
        {"a maritime mobile station from a fixed station", 6, "DL2XYZ/MM", "AF", 6},
        {"an aeronautical mobile station", 6, "DL2XYZ/am", "EU", 4},
        {"a mixed-case suffix is not recognised", 6, "DL2XYZ/Am", "EU", 0},
        {"a prefix in front of a portable call", 6, "F/DL2XYZ/P", "EU", 4},
        {"a suffix that is no portable mark", 6, "DL2XYZ/QRP", "EU", 0},
        {"an unknown category scores like the portable ones", 200, "DL2XYZ", "EU", 2},
    };
    for (const Beispiel& b : beispiele) {
        // The points function gets just the contest and the QSO, so the category has to be put
        // into the header before the call.
        kopfTabelle.edit.Teilnahmeart = b.art;
        TContLog q = qso(b.call);
        q.Cont = b.cont;
        EXPECT_EQ(punkte('9', q), b.punkte) << b.was;
    }
}

// ---- 'm' Großraum-Mobilwettbewerb 80m ------------------------------------------------

TEST_F(VFDBFieldday, MobileContestRecordAndParticipantNumber) {
    struct Fall {
        std::int32_t odx;
        const char* nummer;
    };
    // A positive ODX becomes the participant number, filled with zeros to five digits: 42 gives
    // "00042", and 99999 just fits. Zero and negative values mean no number and give an empty
    // text.
    for (const Fall& f : {Fall{42, "00042"}, Fall{1, "00001"}, Fall{99999, "99999"}, Fall{0, ""}, Fall{-7, ""}}) {
        kopfTabelle.edit.ODX = f.odx;
        // The categories run inside the loop over the numbers to show that the record is the same
        // for all of them.
        for (std::uint8_t art : {0, 1, 2, 255}) {
            const TContestRec r = baue('m', art);
            TContestRec e = rahmen();
            titel(e, "Großraum-Mobilwettbewerb 80m 2021", "Velmar Großraum 80m", "Velmar Großraum 80m Version 2010-1.0");
            // These times have no seconds, unlike those of the other contests here. The comparison
            // is by text, so "05:30:00" would count as a difference.
            e.zeitvon = "05:30";
            e.zeitbis = "07:30";
            kategorien(e, {{"alle", 0, ""}});
            modi(e, {"CW", "SSB", "FM"});
            baender(e, "bkl");
            e.ZweitRSTr = e.ZweitRSTs = 99;
            e.RST2caption = "Teiln.Nr.";
            e.sZweitRSTs = f.nummer;
            e.DrittRSTr = e.DrittRSTs = 6;
            e.RST3caption = "LOC";
            e.sDrittRSTs = "JO43KM";
            e.Callbegrenzung = 2;
            e.MultiPro = 0;
            e.Drucken = Menge({1, 2, 4, 5, 6, 7, 10});
            EXPECT_EQ(Abweichungen(r, e), "") << "ODX " << f.odx << " Teilnahmeart " << int(art);
        }
    }
}

TEST_F(VFDBFieldday, MobileContestScoresTheDistance) {
    // One point per kilometre, with no minimum: a distance of 0 gives 0 points. The last value is
    // the upper limit.
    for (std::int32_t km : {0, 1, 87, 65535}) EXPECT_EQ(punkte('m', qso("DL2XYZ/M", "", "SSB", 'b', km)), km);
    // A distance beyond the limit stays at 65535. Cut down to 16 bits it would come out as 70000 -
    // 65536 = 4464.
    EXPECT_EQ(punkte('m', qso("DL2XYZ/M", "", "SSB", 'b', 70000)), 65535);
}

// ---- bad input shared by the group ---------------------------------------------------

TEST_F(VFDBFieldday, EveryCategoryByteAndEmptyOwnDataGiveARecord) {
    // Category numbers come from a stored byte; every value builds a record, and beyond
    // the listed categories each kind gives the record of its catch-all branch.
    kopfTabelle.edit.DOK = "";
    kopfTabelle.edit.ODX = 0;
    // The own station data are emptied too, so that no sent field can be filled from them.
    eig = TEigeneStation{"", "", ""};
    // The second member is the first category number that belongs to the catch-all branch of the
    // contest. It has to be raised when a contest gets another category.
    struct Art {
        char typ;
        std::uint8_t ersterRest;
    };
    for (const Art& a : {Art{'Y', 7}, Art{'o', 5}, Art{'!', 4}, Art{'1', 10}, Art{'9', 7}, Art{'m', 1}}) {
        const TContestRec rest = baue(a.typ, a.ersterRest);
        // The counter is an int because an 8-bit one would wrap from 255 to 0 and the loop would
        // never end.
        for (int art = 0; art <= 255; ++art) {
            // The record is built before listed categories are skipped, so these run with empty
            // own data as well, even though their content is not compared.
            const TContestRec r = baue(a.typ, static_cast<std::uint8_t>(art));
            if (art < a.ersterRest) continue; // a listed category
            EXPECT_EQ(Abweichungen(r, rest), "") << a.typ << " " << art;
        }
        // With the own data empty, no sent text may be left over, neither a DOK nor a participant
        // number of the mobile contest.
        EXPECT_TRUE(rest.sZweitRSTs.empty() && rest.sViertRSTs.empty()) << a.typ;
    }
}

TEST_F(VFDBFieldday, ClubCallListsOfTheGroupAreEmptyAndMatchNothing) {
    for (const char* zweck : {"10 Punkte", "5 Punkte"}) EXPECT_TRUE(ClubCalls('Y', zweck).empty());
    EXPECT_TRUE(ClubCalls('!', "Callmulti").empty());
    // An unknown purpose must give an empty list like the known ones, and not fail.
    EXPECT_TRUE(ClubCalls('Y', "unbekannt").empty());
    EXPECT_TRUE(baue('!', 1).CallMultiErlaubtArray == TDOKArray{});
    // With the lists empty, no call of the club scores its extra points.
    kopfTabelle.edit.DOK = "";
    // The QSO has no DOK, so just the call could bring extra points. One point is the base value.
    EXPECT_EQ(punkte('Y', qso("DA0VFD")), 1);
}

} // namespace
