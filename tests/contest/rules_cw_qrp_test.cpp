// The CW, QRP and club-member contests: every field each block sets, per category
// branch, and worked example QSOs with their points.
#include "contest/clubcalls.h"
#include "rules_catalogue_fixture.h"

#include <gtest/gtest.h>

using namespace regeltest;

namespace {

using CWQRP = Regeln;

// ---- 'A' Deutscher Telegraphie-Contest -----------------------------------------------

TEST_F(CWQRP, TelegraphyContestRecordPerCategory) {
    // Walks the four listed categories plus 0 and three values above the list. Category 0 is
    // expected to give the same record as category 1, while 5, 6 and 255 share one remainder
    // without mode, bands or exchange.
    for (std::uint8_t art : {0, 1, 2, 3, 4, 5, 6, 255}) {
        // baue() delivers the record under test. The expected one starts from the common rahmen()
        // and gets just this contest's departures from it, so a field that is not written below
        // must still have its frame value.
        const TContestRec r = baue('A', art);
        TContestRec e = rahmen();
        titel(e, "Deutscher Telegraphie-Contest 2021", "VELMAR CW", "Velmar CW Version 2020-1.0");
        e.DatumVon = e.Datumbis = "03.10.2020";
        e.zeitvon = "07:00:00";
        e.zeitbis = "10:00:00";
        // The short name takes today's year (2024), not the logbook's (2021), and the
        // own call as it is.
        kategorien(e, {
                          {"1. QRP = bis 5 W Output", 0, "DTC2024-DL1ABC/P"},
                          {"2. LP = 5 bis 100 W Output (low Power)", 0, "DTC2024-DL1ABC/P"},
                          {"3. HP = mehr als 100 W Output (high Power)", 0, "DTC2024-DL1ABC/P"},
                          {"4. SWL", 0, "DTC2024-DL1ABC/P"},
                      });
        e.Callbegrenzung = 2;
        e.Drucken = Menge({1, 2, 4, 5, 6, 7, 9});
        e.CabrilloName = "DTC";
        e.CabrilloAssi = "NON-ASSISTED";
        e.CabrilloOperator = "SINGLE-OP";
        e.CabrilloMode = "CW";
        e.CabrilloBand = "ALL";
        // Follows the class limits: 0 and 1 give QRP, 2 gives LOW, 3 gives HIGH. The listener
        // category 4 and all values above it leave the power empty.
        e.CabrilloPower = art <= 1 ? "QRP" : art == 2 ? "LOW" : art == 3 ? "HIGH" : "";
        // For 5, 6 and 255 these fields stay as rahmen() left them, so an unknown category has
        // neither modes nor bands set.
        if (art <= 4) {
            modi(e, {"CW"});
            baender(e, "bc");
            // Just the received side gets a length here. The other contests below set the received
            // and the sent length together.
            e.ZweitRSTr = 17;
            e.RST2caption = "LDK";
            // Comes from the own station's data, not from the contest: with that data cleared, the
            // last test expects an empty text here.
            e.sZweitRSTs = "HB";
            e.SWLMode = art == 4;
        }
        // Abweichungen() returns an empty text when both records agree, so a failure prints the
        // differing fields. The int() matters because a std::uint8_t would be streamed as a
        // character, not as a number.
        EXPECT_EQ(Abweichungen(r, e), "") << "Teilnahmeart " << int(art);
        // NutzeZus lies in the shared header entry and not in the record, so comparing the records
        // cannot cover it. It has to be read after baue(), and its expected state differs between
        // the contests.
        EXPECT_EQ(kopfTabelle.edit.NutzeZus, 0);
    }
}

TEST_F(CWQRP, TelegraphyContestScoresOneWithoutKnownClubCalls) {
    // Precondition for the next line: as long as no calls are listed under this heading, no call
    // can earn more than the single point.
    EXPECT_TRUE(ClubCalls('A', "2 Punkte").empty());
    for (const char* call : {"DL2XYZ", "DK0AG", "DL0CW"}) EXPECT_EQ(punkte('A', qso(call, "599HB")), 1) << call;
}

// ---- 'f' Happy New Year-Contest ------------------------------------------------------

TEST_F(CWQRP, HappyNewYearRecordPerCategory) {
    // Expected outcome per category byte, written out as a table because the power entry and the
    // listener flag do not follow from the category list alone.
    struct Kat {
        std::uint8_t art;
        const char* power;
        bool swl;
    };
    // With and without an own member number. The third sent part is the one expected field that
    // depends on it.
    for (std::int32_t odx : {0, 1234}) {
        // Must be set before baue(), which reads the number from the header entry while it fills
        // the record.
        kopfTabelle.edit.ODX = odx;
        // Values without a branch of their own (0, 5, 255) are treated like class 1. Value 4 is
        // handled too, as listener with power "4", although the category list has three entries.
        for (const Kat& k : {Kat{0, "1", false}, Kat{1, "1", false}, Kat{2, "2", false}, Kat{3, "3", false},
                             Kat{4, "4", true}, Kat{5, "1", false}, Kat{255, "1", false}}) {
            const TContestRec r = baue('f', k.art);
            TContestRec e = rahmen();
            titel(e, "Happy New Year-Contest 2021", "Velmar HappyNewYear", "Velmar HappyNewYear Version 2021-1.0");
            e.DatumVon = e.Datumbis = "01.01.2021";
            e.zeitvon = "09:00:00";
            e.zeitbis = "12:00:00";
            // All three categories share one short name: the logbook's year and the own
            // call in file-name form.
            kategorien(e, {
                              {"1: über 150W Output (300W Input)", 0, "HNYC2021-DL1ABC_P"},
                              {"2: max. 150W Output (300W Input)", 0, "HNYC2021-DL1ABC_P"},
                              {"3: max. 5W Output (10W Input)", 0, "HNYC2021-DL1ABC_P"},
                          });
            modi(e, {"CW"});
            baender(e, "bce");
            e.ZweitRSTr = e.ZweitRSTs = 7;
            e.DrittRSTr = e.DrittRSTs = 16;
            // A number above zero is sent as its digits, 1234 becoming "1234". Zero means no
            // number and leaves the part empty, with no substitute text such as the "NM" used by
            // '6' and 'w'.
            e.sDrittRSTs = odx > 0 ? "1234" : "";
            e.Callbegrenzung = 2;
            e.MultiSet = Menge({16});
            e.MultiPro = 0;
            e.cMultiName = "AGCW";
            e.Drucken = Menge({1, 2, 4, 5, 6, 7, 9});
            e.CabrilloName = "AGCW HNY";
            e.CabrilloAssi = "NON-ASSISTED";
            e.CabrilloOperator = "SINGLE-OP";
            e.CabrilloMode = "CW";
            e.CabrilloBand = "ALL";
            // Carries the class digit here, where the Telegraphie-Contest has a word such as LOW.
            e.CabrilloPower = k.power;
            e.SWLMode = k.swl;
            EXPECT_EQ(Abweichungen(r, e), "") << "ODX " << odx << " Teilnahmeart " << int(k.art);
            EXPECT_NE(kopfTabelle.edit.NutzeZus, 0);
        }
    }
    EXPECT_EQ(punkte('f', qso("DL2XYZ", "599001/1234")), 1);
}

// ---- '6' HSC-CW-Contest --------------------------------------------------------------

TEST_F(CWQRP, HSCRecordPerCategory) {
    // The negative value checks that the test is "above zero" and not "other than zero": -3 has to
    // give "NM" just as 0 does.
    for (std::int32_t odx : {0, -3, 1702}) {
        kopfTabelle.edit.ODX = odx;
        for (std::uint8_t art : {0, 1, 2, 3, 4, 5, 6, 7, 255}) {
            const TContestRec r = baue('6', art);
            TContestRec e = rahmen();
            titel(e, "HSC-CW-Contest", "VELMAR HSC", "Velmar HSC Version 2021-1.0");
            e.DatumVon = e.Datumbis = "28.02.2021";
            e.zeitvon = "14:00:00";
            e.zeitbis = "17:00:00";
            // One block serves both runs of the year. The general date above names the February
            // run, and the two windows hold both dates; the number 1 or 2 in each category entry
            // below matches the index of its run's window.
            e.BandBisZeit[1] = fenster("28.02.2021", "14:00:00", "17:00:00", "bcgei");
            e.BandBisZeit[2] = fenster("07.11.2021", "14:00:00", "17:00:00", "bcgei");
            kategorien(e, {
                              {"Febr. 1- HSC-Mitglieder (max. 150W Output)", 1, ""},
                              {"Febr. 2- Nichtmitglieder (max. 150W Output)", 1, ""},
                              {"Febr. 3- QRP Stationen (max. 5W Output)", 1, ""},
                              {"Nov. 1- HSC-Mitglieder (max. 150W Output)", 2, ""},
                              {"Nov. 2- Nichtmitglieder (max. 150W Output)", 2, ""},
                              {"Nov. 3- QRP Stationen (max. 5W Output)", 2, ""},
                          });
            modi(e, {"CW"});
            baender(e, "bcegi");
            e.ZweitRSTr = e.ZweitRSTs = 99;
            // Stations without a number send "NM", the same text that HSCPoints expects to be
            // worth one point when received.
            e.sZweitRSTs = odx > 0 ? "1702" : "NM";
            e.Callbegrenzung = 4;
            e.MultiSet = Menge({2, 3});
            e.MultiPro = 0;
            e.Drucken = Menge({1, 2, 4, 5, 6, 9});
            e.CabrilloName = "HSC-CONTEST";
            e.CabrilloAssi = "NON-ASSISTED";
            e.CabrilloOperator = "SINGLE-OP";
            e.CabrilloMode = "CW";
            // The two runs repeat the same three classes, so 1 and 4, 2 and 5, 3 and 6 pair up.
            // Category 6, the November QRP class, therefore gives QRP. Values outside 1 to 6 end
            // at LOW, not at an empty text.
            e.CabrilloPower = (art == 1 || art == 2 || art == 4 || art == 5) ? "HIGH"
                              : (art == 3 || art == 6)                       ? "QRP"
                                                                             : "LOW";
            EXPECT_EQ(Abweichungen(r, e), "") << "ODX " << odx << " Teilnahmeart " << int(art);
            EXPECT_NE(kopfTabelle.edit.NutzeZus, 0);
        }
    }
}

TEST_F(CWQRP, HSCPoints) {
    struct Beispiel {
        const char* rstr;
        std::int32_t punkte;
    };
    // The part after the three-character report decides. Missing or beginning with NM it gives 1
    // point, otherwise 5: "59912" leaves "12" and scores 5, "599" leaves nothing and scores 1.
    // Case counts, so "nm" is taken as an ordinary part and scores 5.
    for (const Beispiel& b : {Beispiel{"599NM", 1}, Beispiel{"599", 1}, Beispiel{"59912", 5}, Beispiel{"5991702", 5},
                              Beispiel{"59", 1}, Beispiel{"", 1}, Beispiel{"599NMX", 1}, Beispiel{"599nm", 5},
                              // A blank before the part is no character of it.
                              Beispiel{"599 NM", 1}, Beispiel{"599 12", 5}, Beispiel{"599 ", 1}})
        EXPECT_EQ(punkte('6', qso("DL2XYZ", b.rstr)), b.punkte) << b.rstr;
}

// ---- '7' DIG-QSO-Party ---------------------------------------------------------------

TEST_F(CWQRP, DIGPartyRecordPerCategory) {
    // Category byte with the modes and bands expected for it. The modi member refers to an array
    // that lives as long as kats does, so a Kat copied out of this test must not be used after it.
    struct Kat {
        std::uint8_t art;
        std::initializer_list<const char*> modi;
        const char* baender;
    };
    // Category 0 behaves like 1, the SSB class. The values above the list (5, 255) get no modes
    // and no bands, but still the title, the windows and the categories.
    const Kat kats[] = {
        {0, {"SSB"}, "bcegi"},
        {1, {"SSB"}, "bcegi"},
        {2, {"CW"}, "bcegi"},
        {3, {"SSB", "CW", "FM"}, "k"},
        {4, {"SSB", "CW", "FM"}, "l"},
        {5, {}, ""},
        {255, {}, ""},
    };
    for (const Kat& k : kats) {
        const TContestRec r = baue('7', k.art);
        TContestRec e = rahmen();
        titel(e, "DIG-QSO-Party", "VELMAR DIG", "Velmar DIG Version 2021-3.0");
        e.ZeitBandAuto = true;
        // The windows come in groups: 1 to 3 for the March weekend, 4 to 6 for April with the same
        // hours, 7 and 8 for the day on k and l. Within a weekend b and c follow each other
        // without a gap, b until 09:00 and c from then on.
        e.BandBisZeit[1] = fenster("13.03.2021", "12:00:00", "17:00:00", "egi");
        e.BandBisZeit[2] = fenster("14.03.2021", "07:00:00", "09:00:00", "b");
        e.BandBisZeit[3] = fenster("14.03.2021", "09:00:00", "11:00:00", "c");
        e.BandBisZeit[4] = fenster("10.04.2021", "12:00:00", "17:00:00", "egi");
        e.BandBisZeit[5] = fenster("11.04.2021", "07:00:00", "09:00:00", "b");
        e.BandBisZeit[6] = fenster("11.04.2021", "09:00:00", "11:00:00", "c");
        e.BandBisZeit[7] = fenster("10.05.2021", "13:00:00", "16:00:00", "k");
        e.BandBisZeit[8] = fenster("10.05.2021", "16:00:00", "18:00:00", "l");
        kategorien(e, {
                          {"KW Sendeamateure SSB", 0, "KW-SSB"},
                          {"KW Sendeamateure CW", 0, "KW-CW"},
                          {"VHF Sendeamateure", 0, "VHF"},
                          {"UHF Sendeamateure ", 0, "UHF"},
                      });
        modi(e, k.modi);
        baender(e, k.baender);
        e.ZweitRSTr = e.ZweitRSTs = 16;
        e.Callbegrenzung = 1;
        e.MultiPro = 0;
        e.MultiProAbweichendMulti4 = 1;
        // Valid for the short-wave categories and for the values above the list. Categories 3 and
        // 4 replace the whole set further down, they do not add to it.
        e.MultiSet = Menge({2, 3, 14, 16});
        e.Drucken = Menge({1, 2, 3, 4, 5, 6});
        // Values above 4 match neither branch: they keep the larger multiplier set but get no
        // multiplier names and no third part.
        if (k.art <= 2) {
            e.cMultiName = "DXCC";
            e.cmulti2name = "DIG";
        } else if (k.art <= 4) {
            e.MultiSet = Menge({16});
            e.cMultiName = "DIG";
            // The locator is exchanged as a third part in the VHF and UHF categories alone, and is
            // sent in full with six characters.
            e.DrittRSTr = e.DrittRSTs = 6;
            e.sDrittRSTs = "JO43KM";
            // Categories 3 and 4 differ here: the caption is expected for 4, while 3 keeps the one
            // from the frame.
            if (k.art == 4) e.RST3caption = "LOC";
        }
        EXPECT_EQ(Abweichungen(r, e), "") << "Teilnahmeart " << int(k.art);
        EXPECT_NE(kopfTabelle.edit.NutzeZus, 0);
    }
    // Set after the loop, so that the records above are compared with the fixture's own number and
    // this one cannot change their second part.
    kopfTabelle.edit.ODX = 5021;
    EXPECT_EQ(baue('7', 1).sZweitRSTs.str(), "5021");
}

TEST_F(CWQRP, DIGPartyPoints) {
    struct Beispiel {
        std::uint8_t art;
        const char* rstr;
        std::int32_t km;
        std::int32_t punkte;
    };
    // Outside VHF and UHF the part after the report earns 10 points if it has at least two
    // characters and is not NM. "59901" leaves "01" and gives 10, "5990" leaves "0" and gives 1.
    // Even "00" counts, so the length matters and not the value. In categories 3 and 4 the
    // kilometres are the points, and 0 km gives 0 in spite of a member number.
    const Beispiel beispiele[] = {
        {1, "599", 0, 1},
        {1, "5990", 0, 1},
        {1, "599NM", 0, 1},
        {1, "59901", 0, 10},
        {1, "599 NM", 0, 1}, // a blank before the part is no character of it
        {1, "599 0", 0, 1},
        {1, "599 01", 0, 10},
        {2, "5995021", 0, 10},
        {2, "59900", 0, 10},
        {0, "59", 0, 1},
        {5, "599NM", 800, 1},
        {3, "5995021", 250, 250}, // VHF: the distance, whatever the member number
        {3, "599NM", 250, 250},
        {4, "599", 12, 12},
        {3, "5995021", 0, 0},
    };
    for (const Beispiel& b : beispiele) {
        // punkte() is not given a category, so the own class has to be put into the header entry
        // before each call.
        kopfTabelle.edit.Teilnahmeart = b.art;
        // Mode and band are the same for all rows, the VHF ones included. What selects the
        // distance rule is therefore the category and not the band of the QSO.
        EXPECT_EQ(punkte('7', qso("DL2XYZ", b.rstr, "SSB", 'b', b.km)), b.punkte)
            << "Teilnahmeart " << int(b.art) << " " << b.rstr;
    }
}

// ---- '8' AGCW - VHF/UHF-Contest ------------------------------------------------------

TEST_F(CWQRP, AGCWVHFUHFRecordPerCategory) {
    // Class letter and band per category. Both are needed because the six categories combine three
    // classes with two bands.
    struct Kat {
        std::uint8_t art;
        const char* klasse;
        const char* band;
    };
    // Within 1 to 6, odd values are on k and even ones on l, and the letter changes after each
    // pair: 3 is B on k, 6 is C on l. Category 0 acts as 1; 7 and 255 have neither letter nor
    // band.
    for (const Kat& k : {Kat{0, "A", "k"}, Kat{1, "A", "k"}, Kat{2, "A", "l"}, Kat{3, "B", "k"}, Kat{4, "B", "l"},
                         Kat{5, "C", "k"}, Kat{6, "C", "l"}, Kat{7, "", ""}, Kat{255, "", ""}}) {
        const TContestRec r = baue('8', k.art);
        TContestRec e = rahmen();
        titel(e, "AGCW - VHF/UHF-Contest 2021", "VELMAR AGCW", "Velmar AGCW Version 2021-2.0");
        // Today's month and the own call in file-name form.
        kategorien(e, {
                          {"A: bis 5 Watt Output VHF 2m", 0, "VHFUHF202405-DL1ABC_P_VHF"},
                          {"A: bis 5 Watt Output UHF 70cm", 0, "VHFUHF202405-DL1ABC_P_UHF"},
                          {"B: 5-50W Output VHF 2m", 0, "VHFUHF202405-DL1ABC_P_VHF"},
                          {"B: 5-50W Output UHF 70cm", 0, "VHFUHF202405-DL1ABC_P_UHF"},
                          {"C: mehr als 50W Output VHF 2m", 0, "VHFUHF202405-DL1ABC_P_VHF"},
                          {"C: mehr als 50W Output UHF 70cm", 0, "VHFUHF202405-DL1ABC_P_UHF"},
                      });
        // Set for all categories, so an unknown one still has its mode here and lacks just the
        // band and the class letter.
        modi(e, {"CW"});
        baender(e, k.band);
        e.ZweitRSTr = e.ZweitRSTs = 7;
        e.DrittRSTr = e.DrittRSTs = 99;
        // The own class letter is part of the exchange and follows from the category. It is empty
        // where no class belongs to the value.
        e.sDrittRSTs = k.klasse;
        e.ViertRSTr = e.ViertRSTs = 6;
        e.RST4caption = "LOC";
        e.sViertRSTs = "JO43KM";
        e.Callbegrenzung = 9;
        e.MultiPro = 0;
        e.Drucken = Menge({1, 2, 4, 5, 6, 7, 10, 13});
        EXPECT_EQ(Abweichungen(r, e), "") << "Teilnahmeart " << int(k.art);
        EXPECT_EQ(kopfTabelle.edit.NutzeZus, 0);
    }
    // One point per kilometre: 312 km give 312 points. There is no minimum, so a distance of 0
    // gives 0 points and not 1.
    EXPECT_EQ(punkte('8', qso("DL2XYZ", "599001/A/JO31", "CW", 'k', 312)), 312);
    EXPECT_EQ(punkte('8', qso("DL2XYZ", "599001/A", "CW", 'k', 0)), 0);
}

// ---- 's' QRP/QRP-Party der AGCW ------------------------------------------------------

TEST_F(CWQRP, QRPPartyRecordPerCategory) {
    for (std::uint8_t art : {0, 1, 2, 3, 255}) {
        const TContestRec r = baue('s', art);
        TContestRec e = rahmen();
        titel(e, "QRP/QRP-Party der AGCW 2020", "Velmar QRP-Party", "Velmar QRP-Party Version 2020-1.0");
        e.DatumVon = e.Datumbis = "01.05.2020";
        // Start and end are expected without seconds here, unlike the times of the contests above.
        e.zeitvon = "13:00";
        e.zeitbis = "19:00";
        kategorien(e, {{"A: max 5 Watt Output", 0, "Klasse A 5W"}, {"B: max 20 Watt Output", 0, "Klasse B 20W"}});
        modi(e, {"CW"});
        baender(e, "bcegi");
        e.ZweitRSTr = e.ZweitRSTs = 7;
        e.DrittRSTr = e.DrittRSTs = 99;
        // Category 0 counts as class A. Values above 2 send an empty class, and do not fall back
        // to A or B.
        e.sDrittRSTs = art <= 1 ? "A" : art == 2 ? "B" : "";
        e.Callbegrenzung = 2;
        e.MultiSet = Menge({2, 3});
        e.MultiPro = 0;
        e.cMultiName = "DXCC";
        e.MultiMalPunkteProBand = true;
        e.Drucken = Menge({1, 2, 3, 4, 5, 6, 7, 10});
        EXPECT_EQ(Abweichungen(r, e), "") << "Teilnahmeart " << int(art);
        EXPECT_NE(kopfTabelle.edit.NutzeZus, 0);
    }
}

TEST_F(CWQRP, QRPPartyPoints) {
    struct Beispiel {
        const char* rstr;
        std::int32_t punkte;
    };
    // The class is the text between the first slash and the next one, without blanks around it,
    // and must be exactly "A" for 2 points. So "599001/A/X" and "599001/ A" give 2, while "a" and
    // "AA" give 1. In "5/A" the three characters are used up by the report, which leaves no class
    // and gives 1.
    for (const Beispiel& b : {Beispiel{"599001/A", 2}, Beispiel{"599001/B", 1}, Beispiel{"599001", 1},
                              Beispiel{"599001/A/X", 2}, Beispiel{"599/A", 2}, Beispiel{"599001/a", 1},
                              Beispiel{"599001/AA", 1}, Beispiel{"599001/", 1}, Beispiel{"5/A", 1}, Beispiel{"599001/ A", 2},
                              Beispiel{"", 1}})
        EXPECT_EQ(punkte('s', qso("DL2XYZ", b.rstr)), b.punkte) << b.rstr;
}

// ---- 'w' AGCW-DL QRP Contest ---------------------------------------------------------

TEST_F(CWQRP, AGCWQRPRecordPerCategory) {
    for (std::int32_t odx : {0, 2345}) {
        kopfTabelle.edit.ODX = odx;
        for (std::uint8_t art : {0, 1, 2, 3, 4, 5, 255}) {
            const TContestRec r = baue('w', art);
            TContestRec e = rahmen();
            titel(e, "AGCW-DL QRP Contest 2021", "VELMAR AGCW-QRP", "Velmar AGCW-QRP Version 2021-1.0");
            e.DatumVon = e.Datumbis = "13.03.2021";
            e.zeitvon = "14:00";
            e.zeitbis = "20:00";
            kategorien(e, {
                              {"VLP  (1W out / 2W in)", 0, "VLP"},
                              {"QRP  (5W out / 10W in)", 0, "QRP"},
                              {"MP    (25W out / 50W in)", 0, "MP"},
                              {"QRO  (> 25W out / 50W in)", 0, "QRO"},
                          });
            modi(e, {"CW"});
            baender(e, "bcegi");
            e.ZweitRSTr = e.ZweitRSTs = 7;
            e.DrittRSTr = e.DrittRSTs = 99;
            e.RST3caption = "Klasse";
            e.ViertRSTr = e.ViertRSTs = 16;
            e.RST4caption = "AGCW";
            // The member number comes fourth here, after the serial number and the class, with
            // "NM" when there is none.
            e.sViertRSTs = odx > 0 ? "2345" : "NM";
            e.Callbegrenzung = 2;
            e.MultiSet = Menge({16});
            e.MultiPro = 0;
            e.cMultiName = "AGCW";
            e.Drucken = Menge({1, 2, 4, 5, 6, 7, 8, 9, 10});
            e.CabrilloName = "AGCW-QRP";
            const char* klassen[] = {"VLP", "QRP", "MP", "QRO"};
            // The guard keeps the index art - 1 within 0 to 3, as category 1 belongs to the first
            // entry. Category 0 is not treated as class 1 in this contest: like 5 and 255 it has
            // no class and no Cabrillo entries beyond the name.
            if (art >= 1 && art <= 4) {
                e.sDrittRSTs = klassen[art - 1];
                e.CabrilloPower = klassen[art - 1];
                e.CabrilloAssi = "NON-ASSISTED";
                e.CabrilloOperator = "SINGLE-OP";
                e.CabrilloMode = "CW";
            }
            EXPECT_EQ(Abweichungen(r, e), "") << "ODX " << odx << " Teilnahmeart " << int(art);
            EXPECT_EQ(kopfTabelle.edit.NutzeZus, 0);
        }
    }
}

TEST_F(CWQRP, AGCWQRPPointsByOwnAndReceivedClass) {
    // Received texts and the column they fall into.
    struct Empfang {
        // The column index selects the entry of Eigene::punkte, so its order must match the order
        // of the points in each row there.
        const char* rstr;
        int spalte; // 0 VLP, 1 QRP, 2 MP, 3 QRO, 4 other
    };
    // MP and QRO are recognised by their beginning, which is why "MPX" and "QROX" land in the same
    // columns. A single "M", lower case or a missing class falls into the last column. With
    // several slashes the first part after the report counts, so "599/QRP/12" is QRP.
    const Empfang empfangen[] = {
        {"599001/VLP", 0}, {"599001/QRP", 1}, {"599001/MP", 2},  {"599001/MPX", 2}, {"599001/QRO", 3},
        {"599001/QROX", 3}, {"599001/XYZ", 4}, {"599001", 4},     {"599001/", 4},    {"599001/M", 4},
        {"599001/qrp", 4},  {"599/QRP/12", 1}, {"", 4},         {"599001/ QRP", 1},
    };
    struct Eigene {
        std::uint8_t art;
        std::int32_t punkte[5];
    };
    // Rows are the own class, columns the received one. Category 0 is scored like 1 here, although
    // its record has no class. Own QRO with received "599001/QROX" reads row 4, column 3 and gives
    // 0; own VLP with "599001/MP" gives 2. An own class outside the list gives 1 for everything
    // received.
    const Eigene eigene[] = {
        {0, {3, 3, 2, 2, 1}}, {1, {3, 3, 2, 2, 1}}, {2, {3, 3, 2, 2, 1}}, {3, {2, 2, 2, 2, 1}},
        {4, {2, 2, 2, 0, 1}}, {5, {1, 1, 1, 1, 1}}, {255, {1, 1, 1, 1, 1}},
    };
    // Crosses each of the 7 own categories with each of the 14 received texts, so all 35 table
    // cells are used, some of them by several texts.
    for (const Eigene& ei : eigene)
        for (const Empfang& em : empfangen) {
            kopfTabelle.edit.Teilnahmeart = ei.art;
            // The message names both sides, since the points depend on the pair and a failing text
            // alone would not tell which row is meant.
            EXPECT_EQ(punkte('w', qso("DL2XYZ", em.rstr)), ei.punkte[em.spalte])
                << "own class " << int(ei.art) << " received " << em.rstr;
        }
}

// ---- 'b' Original-QRP-Contest --------------------------------------------------------

TEST_F(CWQRP, OriginalQRPRecordPerCategory) {
    for (std::uint8_t art : {0, 1, 2, 3, 4, 255}) {
        const TContestRec r = baue('b', art);
        TContestRec e = rahmen();
        titel(e, "Original-QRP-Contest 2021", "VELMAR O-QRP", "Velmar O-QRP Version 2021-1.0");
        // The contest runs over midnight, from 15:00 to 15:00 on the next day, so start and end
        // date must differ. With one date for both the period would be empty.
        e.DatumVon = "02.01.2021";
        e.Datumbis = "03.01.2021";
        e.zeitvon = "15:00";
        e.zeitbis = "15:00";
        kategorien(e, {
                          {"V L P  (1W out / 2W in)", 0, "VLP"},
                          {"Q R P  (5W out / 10W in)", 0, "QRP"},
                          {"M P    (20W out / 40W in)", 0, "MP"},
                          {"Keine QRO-Klasse", 0, "keine QRO-Klasse"},
                      });
        modi(e, {"CW"});
        baender(e, "bce");
        e.ZweitRSTr = e.ZweitRSTs = 7;
        e.DrittRSTr = e.DrittRSTs = 99;
        e.RST3caption = "Klasse";
        // The fourth listed category stands for "no QRO class" and so sends no class, just like 0
        // and 255.
        e.sDrittRSTs = art == 1 ? "VLP" : art == 2 ? "QRP" : art == 3 ? "MP" : "";
        e.Callbegrenzung = 2;
        e.MultiSet = Menge({2, 3});
        e.MultiPro = 0;
        e.cMultiName = "DXCC";
        e.Drucken = Menge({1, 2, 3, 4, 5, 6, 7, 10});
        EXPECT_EQ(Abweichungen(r, e), "") << "Teilnahmeart " << int(art);
    }
    // A flat single point: the received class is read by 's' and 'w' for scoring, but QRP earns no
    // more than 1 here.
    EXPECT_EQ(punkte('b', qso("DL2XYZ", "599001/QRP")), 1);
}

// ---- '4' RTC-Party -------------------------------------------------------------------

TEST_F(CWQRP, RTCPartyRecord) {
    for (std::int32_t odx : {0, 321}) {
        kopfTabelle.edit.ODX = odx;
        // Category 1 is enough here, because the last test compares the records of all 256
        // category bytes of this contest with each other.
        const TContestRec r = baue('4', 1);
        TContestRec e = rahmen();
        titel(e, "RTC-Party 2021", "Velmar RTC-Party", "Velmar RTC-Party Version 2015-2.0");
        e.DatumVon = e.Datumbis = "20.12.2015";
        e.zeitvon = "08:00:00";
        e.zeitbis = "10:00:00";
        e.ZeitBandAuto = true;
        // The two hours adjoin and together fill the contest period, the first for b and the
        // second for c.
        e.BandBisZeit[1] = fenster("20.12.2015", "08:00:00", "09:00:00", "b");
        e.BandBisZeit[2] = fenster("20.12.2015", "09:00:00", "10:00:00", "c");
        kategorien(e, {{"alle", 0, ""}});
        modi(e, {"CW"});
        baender(e, "bc");
        e.ZweitRSTr = e.ZweitRSTs = 99;
        e.RST2caption = "RTC-Nr";
        // Without a number the part stays empty; "NM" is not used in this contest.
        e.sZweitRSTs = odx > 0 ? "321" : "";
        e.DrittRSTr = e.DrittRSTs = 5;
        e.RST3caption = "Loc";
        // The first four characters of the own locator JO43KM, matching the length 5 set above
        // less one.
        e.sDrittRSTs = "JO43";
        e.Callbegrenzung = 2;
        e.MultiSet = Menge({5});
        e.MultiPro = 1;
        e.cMultiName = "Nr";
        e.cmulti2name = "Loc";
        e.Drucken = Menge({1, 2, 4, 5, 6, 7, 9});
        e.CabrilloName = "RTC-PARTY";
        EXPECT_EQ(Abweichungen(r, e), "") << "ODX " << odx;
    }
}

TEST_F(CWQRP, RTCPartyPoints) {
    struct Beispiel {
        const char* rstr;
        std::int32_t punkte;
    };
    // A second part after the slash brings the second point, whatever its length: "599/J" already
    // gives 2. A blank does not count as content, so "599123/ " gives 1, while "599123/ JO31"
    // gives 2.
    for (const Beispiel& b : {Beispiel{"599123/", 1}, Beispiel{"599123/JO31", 2}, Beispiel{"599123", 1},
                              Beispiel{"599/J", 2}, Beispiel{"", 1}, Beispiel{"599123/JO31/X", 2},
                              Beispiel{"599123/ ", 1}, Beispiel{"599123/ JO31", 2}})
        EXPECT_EQ(punkte('4', qso("DL2XYZ", b.rstr)), b.punkte) << b.rstr;
}

// ---- bad input shared by the group ---------------------------------------------------

TEST_F(CWQRP, EveryCategoryByteAndEmptyOwnDataGiveARecord) {
    kopfTabelle.edit.DOK = "";
    kopfTabelle.edit.LDK = "";
    kopfTabelle.edit.ODX = 0;
    kopfTabelle.edit.DatumVon = 0;
    eig = TEigeneStation{"", "", ""};
    // The call is held here as well as in the station data, so both places must be emptied before
    // the short names can lose it.
    Setups().GlobCall_.assign("");
    struct Art {
        char typ;
        std::uint8_t ersterRest;
    };
    // ersterRest is the first category byte without a branch of its own; from there up to 255 all
    // records must be equal. For 'w' that is 5, after the four classes. '4' has 0, because no
    // category makes a difference there.
    for (const Art& a : {Art{'A', 5}, Art{'f', 5}, Art{'6', 7}, Art{'7', 5}, Art{'8', 7}, Art{'s', 3}, Art{'w', 5},
                         Art{'b', 4}, Art{'4', 0}}) {
        // The reference is itself built by baue(), so the loop shows that the remaining values
        // agree with one another. What such a record contains is fixed by the tests above.
        const TContestRec rest = baue(a.typ, a.ersterRest);
        // The counter is an int on purpose: a std::uint8_t would wrap from 255 to 0 and the loop
        // would not end.
        for (int art = 0; art <= 255; ++art) {
            // Built before the skip below, so the listed categories also run once with empty own
            // data, even though their result is not compared.
            const TContestRec r = baue(a.typ, static_cast<std::uint8_t>(art));
            if (art < a.ersterRest) continue; // a listed category
            EXPECT_EQ(Abweichungen(r, rest), "") << a.typ << " " << art;
        }
    }
    // Empty own data leaves the defaults that carry it empty, or at their fixed part.
    EXPECT_EQ(baue('A', 1).Kategorien[1].sdatei, "DTC2024-");
    EXPECT_EQ(baue('A', 1).sZweitRSTs.str(), "");
    EXPECT_EQ(baue('4', 1).sDrittRSTs.str(), "");
    EXPECT_EQ(baue('7', 3).sDrittRSTs.str(), "");
    // With the number at 0 the fixed text "NM" takes its place, so this part is not empty even
    // without own data.
    EXPECT_EQ(baue('6', 1).sZweitRSTs.str(), "NM");
    // Just the call drops out of the name. The month and both separators stay, which leaves "-"
    // directly followed by "_VHF".
    EXPECT_EQ(baue('8', 1).Kategorien[1].sdatei, "VHFUHF202405-_VHF");
    // A locator shorter than its four-character square is taken as it is.
    eig.EigLoc = "JO";
    // The locator is read anew at each baue(), so changing it after the earlier calls is enough.
    EXPECT_EQ(baue('4', 1).sDrittRSTs.str(), "JO");
}

} // namespace
