#include "contest/points.h"
#include "contest_doubles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

using contesttest::KopfTabelle;
using contesttest::QSOTabelle;
using contesttest::qso;

namespace {

class Points : public ::testing::Test {
protected:
    std::int32_t punkte(char typ, const TContLog& q) {
        qsos.aktuell = q;
        return BerechnePunkte(typ, rec, kopf, qsos, nullptr, nullptr, nullptr);
    }
    TContestRec rec;
    KopfTabelle kopf;
    QSOTabelle qsos;
};

// Worked examples of the sprint: a QSO scores its distance in km; a dupe-marked QSO and
// a call of fewer than three characters score nothing; the points field holds 0..65535.
TEST_F(Points, SprintQSOsScoreTheirDistance) {
    struct Beispiel {
        const char* was;
        const char* call;
        std::int32_t km;
        bool doppelt;
        std::int32_t punkte;
    };
    const Beispiel beispiele[] = {
        {"a QSO over 1234 km", "OK1KHL", 1234, false, 1234},
        {"a QSO logged without a locator", "DL1ABC", 0, false, 0},
        {"a short meteor-scatter hop", "SP6GZ", 812, false, 812},
        {"a portable call", "DL1ABC/P", 1950, false, 1950},
        {"a call of three characters", "OK1", 500, false, 500},
        {"a call of two characters", "OK", 500, false, 0},
        {"no call", "", 500, false, 0},
        {"a dupe-marked QSO", "OK1KHL", 1234, true, 0},
        {"the longest distance the field holds", "EA8XX", 65535, false, 65535},
        {"a distance beyond the points field", "ZS6XX", 70000, false, 65535},
        {"a damaged negative distance", "G4ABC", -5, false, 0},
    };
    for (const Beispiel& b : beispiele) {
        TContLog q = qso(b.call, b.km);
        q.istdoppelt = b.doppelt ? 1 : 0;
        EXPECT_EQ(punkte('j', q), b.punkte) << b.was;
    }
}

TEST_F(Points, TheSprintRuleReadsNothingButTheDistance) {
    TContLog q = qso("OK1KHL", 777);
    q.LOC = "JN79US";
    q.Mode = "FSK441";
    q.Bandcode = 'b';
    kopf.edit.Teilnahmeart = 3;
    kopf.edit.ODX = 99;
    rec.MultiSet.set(2);
    EXPECT_EQ(punkte('j', q), 777);
}

// The log window's points method scores a QSO on a band the contest does not have with
// nothing (it counts nowhere); on a band of the contest, and where the contest names no
// band or the QSO has none yet, it scores by the kind's rule.
TEST_F(Points, TheLogsPointsMethodScoresNothingOffTheContestsBands) {
    const TBerechnePunkteFunc methode = PunkteMethode([] { return 'j'; }, nullptr);
    auto imLog = [&](char band) {
        TContLog q = qso("OK1KHL", 777);
        q.Bandcode = band;
        qsos.aktuell = q;
        return methode(rec, kopf, qsos, nullptr, nullptr, nullptr);
    };
    EXPECT_EQ(imLog('b'), 777); // no band named: nothing restricted
    rec.BandArray[1] = 'k';
    EXPECT_EQ(imLog('k'), 777);
    EXPECT_EQ(imLog('b'), 0);
    EXPECT_EQ(imLog('\0'), 777); // the entry before its band is set
    // The rule itself, as the rules' tests read it, is not changed.
    TContLog q = qso("OK1KHL", 777);
    q.Bandcode = 'b';
    EXPECT_EQ(punkte('j', q), 777);
}

TEST_F(Points, DispatchCoversTheWholeCatalogue) {
    // The kinds as the points dispatch lists them must be exactly the kinds of the
    // rules record.
    const std::string punkteReihenfolge = std::string("VBD5PHEJFGRNSTLUIlZCOKAY!") + kTypC6 +
                                          "oQ123cy67n8s9a4bwdegfijvhkmpqruWXt" + kTypC8 + "z." + kTypC7 + kTypC2 +
                                          kTypC3 + kTypC5 + kTypC4;
    EXPECT_EQ(punkteReihenfolge.size(), 68u);
    const std::set<char> arten(kContestArten.begin(), kContestArten.end());
    EXPECT_EQ(arten.size(), 68u);
    EXPECT_EQ(std::set<char>(punkteReihenfolge.begin(), punkteReihenfolge.end()), arten);

    const TContLog q = qso("DL1ABC", 1234);
    // Every kind has its block and points rule; a character that is no kind has none and
    // scores nothing.
    for (char typ : kContestArten) {
        EXPECT_TRUE(IstContestArt(typ));
        const TKatalogEintrag* e = KatalogEintrag(typ);
        ASSERT_NE(e, nullptr) << "kind " << int(typ);
        EXPECT_EQ(e->typ, typ);
        EXPECT_TRUE(e->block != nullptr && e->punkte != nullptr) << "kind " << int(typ);
    }
    EXPECT_EQ(punkte('j', q), 1234);
    for (char typ : {'0', '\0', 'x', '#', '\x01', '\x09'}) {
        EXPECT_FALSE(IstContestArt(typ)) << int(typ);
        EXPECT_EQ(KatalogEintrag(typ), nullptr) << int(typ);
        EXPECT_EQ(punkte(typ, q), 0) << int(typ);
    }
}

TEST_F(Points, ThePointsMethodAsksTheWindowForTheKindAtEveryCall) {
    char fensterTyp = 'j';
    const TBerechnePunkteFunc f = PunkteMethode([&] { return fensterTyp; }, nullptr);
    qsos.aktuell = qso("OK1KHL", 321);
    kopf.edit.typ = '0'; // the header object handed in does not choose the rule
    EXPECT_EQ(f(rec, kopf, qsos, nullptr, nullptr, nullptr), 321);
    fensterTyp = '0';
    EXPECT_EQ(f(rec, kopf, qsos, nullptr, nullptr, nullptr), 0);
}

TEST(PointsClamp, ValuesOutsideTheSixteenBitFieldAreClamped) {
    EXPECT_EQ(PunkteKappen(-1), 0);
    EXPECT_EQ(PunkteKappen(-2147483648LL), 0);
    EXPECT_EQ(PunkteKappen(0), 0);
    EXPECT_EQ(PunkteKappen(65535), 65535);
    EXPECT_EQ(PunkteKappen(65536), 65535);
    EXPECT_EQ(PunkteKappen(1LL << 40), 65535);
}

TEST(ClubStation, CallsOfClubAndSpecialStations) {
    struct Fall {
        const char* call;
        bool club;
    };
    for (const Fall& f : {Fall{"DK0AB", true}, Fall{"DK1AB", false}, Fall{"DA0HQ", true}, Fall{"DO0X", true},
                          Fall{"DB0AB", false}, Fall{"DQ123", true}, Fall{"DR1A", true}, Fall{"DF1A", true},
                          Fall{"DS1A", false}, Fall{"DL", false}, Fall{"D", false}, Fall{"", false},
                          Fall{"DL1ABC", false}, Fall{"OK0AB", false}, Fall{"ZV2012", false}, Fall{"", false}}) {
        EXPECT_EQ(IstClubStation(f.call), f.club) << f.call;
    }
}

TEST(SharedDOKTests, DOKAlreadyInTheLog) {
    QSOTabelle t;
    TContLog erster = qso("DL1AAA");
    erster.Nummer = 1;
    erster.DOK1 = "A01";
    TContLog zweiter = qso("DL1BBB");
    zweiter.Nummer = 5;
    zweiter.DOK1 = "A01";
    t.log = {erster, zweiter};

    t.aktuell = erster;
    EXPECT_FALSE(IstDOKSchonVorhanden(t));
    t.aktuell = zweiter;
    EXPECT_TRUE(IstDOKSchonVorhanden(t));
    TContLog neu = qso("DL1CCC");
    neu.DOK1 = "B22";
    t.aktuell = neu; // not yet written
    EXPECT_FALSE(IstDOKSchonVorhanden(t));
    // A DOK is an exact value: "A0%" finds nothing.
    neu.DOK1 = "A0%";
    t.aktuell = neu;
    EXPECT_FALSE(IstDOKSchonVorhanden(t));
}

TEST(SharedDOKTests, PointsDOKsDistrictsAndTheOwnDOK) {
    TContestRec r;
    r.DOKPunkteArray[3] = "Z99";
    r.DistriktPunkteArray[2] = 'A';
    QSOTabelle t;
    const auto mitDOK = [&](const char* dok1, const char* dok2 = "") {
        t.aktuell = qso("DL1ABC");
        t.aktuell.DOK1 = dok1;
        t.aktuell.DOK2 = dok2;
    };

    mitDOK("Z99");
    EXPECT_TRUE(IstPunkteDOK(r, t));
    mitDOK("Z98");
    EXPECT_FALSE(IstPunkteDOK(r, t));
    mitDOK(""); // empty entries never match
    EXPECT_FALSE(IstPunkteDOK(r, t));

    for (const char* dok : {"A01", "A99"}) {
        mitDOK(dok);
        EXPECT_TRUE(IstPunkteDistrikt(r, t)) << dok;
    }
    for (const char* dok : {"A1", "A01X", "AB1", "B01", ""}) {
        mitDOK(dok);
        EXPECT_FALSE(IstPunkteDistrikt(r, t)) << dok;
    }

    KopfTabelle k;
    mitDOK("");
    EXPECT_FALSE(IstEigenerDOK(k, t)); // an empty header DOK never matches
    k.edit.DOK = "VERSAM";
    mitDOK("VERSAM");
    EXPECT_TRUE(IstEigenerDOK(k, t));
    mitDOK("versam");
    EXPECT_FALSE(IstEigenerDOK(k, t));
    mitDOK("VERSAM", "01"); // DOK2 belongs to the DOK
    EXPECT_FALSE(IstEigenerDOK(k, t));
    EXPECT_EQ(QSODOK(t.aktuell), "VERSAM01");
}

} // namespace
