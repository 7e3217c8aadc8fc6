/*
 * Checks the conversions between Maidenhead locators and degrees, and the distance, beam and map
 * point computed from them. Expected values are either written out or come from two helpers that
 * work from the grid and the sphere without calling ToLocator. Longitudes come in several forms
 * that the tests keep apart: east positive from -180 to 180 for the map, an internal east form
 * that runs past 180, and a positive number with the letter E or W. The object behind Locator()
 * keeps the own position and the protocol hook, so the fixture resets it around each test.
 */
#include "reference/locator.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <vector>

namespace {

// Resets on both sides of a test, so neither an own position nor a hook set in one test is met by
// the next.
class LocatorTest : public ::testing::Test {
protected:
    void SetUp() override { Locator().reset(); }
    void TearDown() override { Locator().reset(); }
};

// Centre of a six-character locator, worked out here from the Maidenhead grid itself
// (longitude east positive, -180..180).
void mitte(const std::string& loc, double& lon, double& lat) {
    // Fields are 20 by 10 degrees, squares 2 by 1 degree, subsquares 5 by 2.5 minutes, and half a
    // subsquare leads to the centre. JO62QM: 180 - 180 + 12 + 1.3333 + 0.0417 = 13.375 east, and
    // 140 - 90 + 2 + 0.5 + 0.0208 = 52.5208 north. The text must be six characters in capitals;
    // nothing is checked here.
    lon = (loc[0] - 'A') * 20 - 180 + (loc[2] - '0') * 2 + (loc[4] - 'A') * (5.0 / 60) + 2.5 / 60;
    lat = (loc[1] - 'A') * 10 - 90 + (loc[3] - '0') + (loc[5] - 'A') * (2.5 / 60) + 1.25 / 60;
}

// Independent great-circle distance (haversine) on the same sphere, and the initial
// course (atan2 form).
void unabhaengig(const std::string& a, const std::string& b, double& km, double& kurs) {
    const double r = M_PI / 180;
    double l1, b1, l2, b2;
    mitte(a, l1, b1);
    mitte(b, l2, b2);
    double p1 = b1 * r, p2 = b2 * r, dl = (l2 - l1) * r;
    double h = std::pow(std::sin((p2 - p1) / 2), 2) + std::cos(p1) * std::cos(p2) * std::pow(std::sin(dl / 2), 2);
    // 111.12 km per degree makes a sphere of about 6366.7 km radius. The comparison holds just as
    // long as ToLocator uses the same one.
    km = 2 * std::asin(std::sqrt(h)) * (111.12 * 180 / M_PI);
    kurs = std::atan2(std::sin(dl) * std::cos(p2), std::cos(p1) * std::sin(p2) - std::sin(p1) * std::cos(p2) * std::cos(dl)) / r;
    // atan2 gives -180 to 180, so westerly courses come out negative: -92 becomes 268.
    if (kurs < 0) kurs += 360;
}

TEST_F(LocatorTest, CheckLocPrim) {
    struct Case {
        const char* loc;
        bool ok;
    };
    // Small letters are refused here, and so is the slashed zero, though Loc2Grad accepts both.
    // Unfinished texts pass, even the empty one: each character is judged by its place, A to R in
    // the field, digits in the square, A to X in the subsquare.
    const Case cases[] = {
        {"JO62QM", true}, {"jo62qm", false}, {"JO62QY", false}, {"", true},       {"J", true},
        {"JO", true},     {"JO6", true},     {"SO62QM", false}, {"JS62QM", false}, {"JOA2QM", false},
        {"RR99XX", true}, {"AA00AA", true},  {"JO62QM1", false}, {"JO6\xD8", false},
    };
    for (const Case& c : cases) EXPECT_EQ(ToLocator::CheckLocPrim(c.loc), c.ok) << c.loc;
}

TEST_F(LocatorTest, ShortLocatorsAreCompleted) {
    auto lage = [](const std::string& loc) {
        double l = -1, b = -1;
        // EXPECT and not ASSERT, because the lambda returns a value and a failing ASSERT needs a
        // void function to return from.
        EXPECT_TRUE(ToLocator::Loc2Grad(loc, l, b)) << loc;
        return std::pair{l, b};
    };
    // The filled-in characters aim at the middle of the area: JO spans 0 to 20 degrees east and 50
    // to 60 north, and JO44XX lies at about 9.96 and 54.98.
    EXPECT_EQ(lage("JO"), lage("JO44XX"));
    EXPECT_EQ(lage("JO6"), lage("JO64MX"));
    EXPECT_EQ(lage("JO62"), lage("JO62MM"));
    EXPECT_EQ(lage("JO62Q"), lage("JO62QM"));
    EXPECT_EQ(lage("jo62qm"), lage("JO62QM"));    // upper-cased first
    double l = 5, b = 5;
    // One letter passes CheckLocPrim but is too short for a position; the outputs are set to 0,
    // not left at 5.
    EXPECT_FALSE(ToLocator::Loc2Grad("J", l, b));
    EXPECT_EQ(l, 0);
    EXPECT_EQ(b, 0);
    EXPECT_FALSE(ToLocator::Loc2Grad("JO62QMA", l, b));
    EXPECT_FALSE(ToLocator::Loc2Grad("JO62QY", l, b));
    EXPECT_FALSE(ToLocator::Loc2Grad(std::string(10000, 'A'), l, b));
    std::string high;
    for (int c = 0x80; c < 0x86; ++c) high += static_cast<char>(c);
    EXPECT_FALSE(ToLocator::Loc2Grad(high, l, b));
    // A slashed zero counts as the digit 0.
    double l0, b0;
    // The literal is split because a hex escape takes all hex digits that follow, and the "2"
    // would become part of it.
    ASSERT_TRUE(ToLocator::Loc2Grad("JO\xD8" "2QM", l, b));
    ASSERT_TRUE(ToLocator::Loc2Grad("JO02QM", l0, b0));
    EXPECT_EQ(l, l0);
    EXPECT_EQ(b, b0);
}

TEST_F(LocatorTest, FullConversionOfALocator) {
    int Lg, Lm, Ls, Bg, Bm, Bs;
    double gl, gb, Lmd, Bmd;
    char LR, BR;
    ASSERT_TRUE(ToLocator::Loc2GradEx("JO62QM", Lg, Lm, Ls, Bg, Bm, Bs, gl, gb, Lmd, Bmd, LR, BR, false));
    // 13.375 degrees are 13 degrees 22.5 minutes, given both as 22 minutes 30 seconds and as the
    // decimal minutes in Lmd. Likewise 52.520833 is 52 degrees 31.25 minutes, or 31 minutes 15
    // seconds.
    EXPECT_EQ(Lg, 13);
    EXPECT_EQ(Lm, 22);
    EXPECT_EQ(Ls, 30);
    EXPECT_EQ(Bg, 52);
    EXPECT_EQ(Bm, 31);
    EXPECT_EQ(Bs, 15);
    EXPECT_EQ(LR, 'E');
    EXPECT_EQ(BR, 'N');
    EXPECT_NEAR(gl, 13.375, 1e-12);
    EXPECT_NEAR(gb, 52.520833333, 1e-8);
    EXPECT_NEAR(Lmd, 22.5, 1e-12);
    EXPECT_NEAR(Bmd, 31.25, 1e-12);

    // Field A lies west: a positive west longitude, or the east form near 180.
    ASSERT_TRUE(ToLocator::Loc2GradEx("AA00AA", Lg, Lm, Ls, Bg, Bm, Bs, gl, gb, Lmd, Bmd, LR, BR, false));
    EXPECT_EQ(LR, 'W');
    EXPECT_EQ(BR, 'S');
    EXPECT_EQ(Lg, 179);
    EXPECT_EQ(Lm, 57);
    EXPECT_EQ(Ls, 30);
    EXPECT_NEAR(gl, 179.958333, 1e-6);
    // The latitude degrees carry a sign in the south, in addition to the letter S, while the west
    // longitude above is a plain 179. Minutes and seconds stay positive: 89.979167 is 89 degrees
    // 58 minutes 45 seconds.
    EXPECT_EQ(Bg, -89);
    EXPECT_EQ(Bm, 58);
    EXPECT_EQ(Bs, 45);
    ASSERT_TRUE(ToLocator::Loc2GradEx("AA00AA", Lg, Lm, Ls, Bg, Bm, Bs, gl, gb, Lmd, Bmd, LR, BR, true));
    // The same place counted eastwards: 360 - 179.958333.
    EXPECT_NEAR(gl, 180.041667, 1e-6);

    // Invalid: everything zero and blank.
    Lg = Lm = Ls = Bg = Bm = Bs = 7;
    gl = gb = Lmd = Bmd = 7;
    LR = BR = 'X';
    EXPECT_FALSE(ToLocator::Loc2GradEx("ZZ", Lg, Lm, Ls, Bg, Bm, Bs, gl, gb, Lmd, Bmd, LR, BR, true));
    EXPECT_EQ(Lg + Lm + Ls + Bg + Bm + Bs, 0);
    EXPECT_EQ(gl + gb + Lmd + Bmd, 0);
    EXPECT_EQ(LR, ' ');
    EXPECT_EQ(BR, ' ');
}

TEST_F(LocatorTest, MapFormAndOwnPositionSetting) {
    double l, b;
    ASSERT_TRUE(ToLocator::Loc2GradKarte("JI99", l, b));  // just south of the equator
    // JI99 is completed to JI99MM, about 0.48 degrees south. The whole degrees are 0 there, so the
    // sign must not be lost with them.
    EXPECT_LT(b, 0);
    EXPECT_GT(b, -1);
    ASSERT_TRUE(ToLocator::Loc2GradKarte("FN31PR", l, b));
    EXPECT_NEAR(l, -72.708333, 1e-6);
    EXPECT_NEAR(b, 41.729167, 1e-6);
    EXPECT_FALSE(ToLocator::Loc2GradKarte("", l, b));

    ToLocator& loc = Locator();
    loc.SetLaengeBreiteSetup("JO62QM");
    EXPECT_NEAR(loc.getEigLaenge(), 13.375, 1e-9);
    EXPECT_NEAR(loc.getEigBreite(), 52.520833, 1e-6);
    loc.SetLaengeBreiteSetup("FN31PR");  // the internal east form
    EXPECT_NEAR(loc.getEigLaenge(), 360 - 72.708333, 1e-6);
    // X lies past R, so the locator is refused, and the position goes to 0 instead of keeping the
    // previous one.
    loc.SetLaengeBreiteSetup("XX");
    EXPECT_EQ(loc.getEigLaenge(), 0);
    EXPECT_EQ(loc.getEigBreite(), 0);
    loc.setEigLaengeBreite(1.5, 2.5);
    EXPECT_EQ(loc.getEigLaenge(), 1.5);
    EXPECT_EQ(loc.getEigBreite(), 2.5);
}

TEST_F(LocatorTest, DegreesToLocator) {
    std::string s;
    ToLocator::Grad2Loc(13.375, 52.52, s);
    EXPECT_EQ(s, "JO62QM");
    ToLocator::Grad2Loc(-0.1, 51.5, s);
    // Worked through: -0.1 + 180 = 179.9 is field 8 (I), the remaining 19.9 is square 9, and the
    // last 1.9 degrees are 22 whole steps of 5 minutes (W).
    EXPECT_EQ(s, "IO91WM");
    ToLocator::Grad2Loc(-73.7, 40.73, s);
    EXPECT_EQ(s, "FN30DR");
    ToLocator::Grad2Loc(151.2, -33.87, s);
    EXPECT_EQ(s, "QF56OD");
    ToLocator::Grad2Loc(0, 0, s);
    EXPECT_EQ(s, "JJ00AA");
    ToLocator::Grad2Loc(-180, -90, s);
    EXPECT_EQ(s, "AA00AA");
    ToLocator::Grad2Loc(179.999, 89.999, s);
    EXPECT_EQ(s, "RR99XX");
    ToLocator::Grad2Loc(200, 10, s);  // the east form beyond 180 is the same place as -160
    EXPECT_EQ(s.substr(0, 2), "BK");

    // Outside the globe: an empty locator, never letters past R.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // NaN is in the list because its ordered comparisons are all false: a test for "too small or
    // too large" alone would let it through.
    for (auto [lon, lat] : std::vector<std::pair<double, double>>{
             {0, 90.5}, {0, -91}, {-180.5, 0}, {360, 0}, {1e300, 0}, {nan, 0}, {0, nan}}) {
        // Starts from a valid locator, so an output left untouched would be noticed.
        s = "JO62QM";
        ToLocator::Grad2Loc(lon, lat, s);
        EXPECT_EQ(s, "") << lon << ' ' << lat;
    }

    char LR = 'X', BR = '?';
    ToLocator::GradEx2Loc(13, 22, 30, 52, 31, 15, LR, BR, s);  // letters repaired
    EXPECT_EQ(LR, 'E');
    EXPECT_EQ(BR, 'N');
    EXPECT_EQ(s, "JO62QM");
    LR = 'O';
    BR = 'N';
    ToLocator::GradEx2Loc(13, 22, 30, 52, 31, 15, LR, BR, s);
    EXPECT_EQ(s, "JO62QM");
    LR = 'W';
    // 200 degrees west is 160 degrees east, so the letter passed in is changed along with the
    // position.
    ToLocator::GradEx2Loc(200, 0, 0, 0, 0, 0, LR, BR, s);  // 180 and above is east
    EXPECT_EQ(LR, 'E');
    LR = 'E';
    // 60 minutes are accepted and carry into the degree, while the 61 in the table below is
    // refused.
    ToLocator::GradEx2Loc(179, 60, 0, 0, 0, 0, LR, BR, s);  // 180 E wraps to field A
    EXPECT_EQ(s, "AJ00AA");
    LR = 'W';
    ToLocator::GradEx2Loc(0, 0, 0, 0, 0, 0, LR, BR, s);
    EXPECT_EQ(s, "JJ00AA");
    LR = 'E';
    BR = 'N';
    // Each row puts one value out of range, in the order longitude then latitude, each as degrees,
    // minutes, seconds.
    for (auto v : std::vector<std::array<int, 6>>{{400, 0, 0, 0, 0, 0}, {-1, 0, 0, 0, 0, 0}, {0, 0, 0, 95, 0, 0},
                                                  {0, -5, 0, 0, 0, 0}, {0, 0, 0, 0, 61, 0}, {0, 0, 0, 0, 0, 99}}) {
        s = "X";
        ToLocator::GradEx2Loc(v[0], v[1], v[2], v[3], v[4], v[5], LR, BR, s);
        EXPECT_EQ(s, "");
    }

    int lg, lm, bg, bm;
    char lr, br;
    // -190 lies past the date line and is turned into 170 east.
    ToLocator::Grad2GradMin(-190, 10, lg, lm, bg, bm, lr, br);
    EXPECT_EQ(lg, 170);
    EXPECT_EQ(lr, 'E');
    ToLocator::Grad2GradMin(-73.75, -33.5, lg, lm, bg, bm, lr, br);
    EXPECT_EQ(lg, 73);
    EXPECT_EQ(lm, 45);
    EXPECT_EQ(lr, 'W');
    // Positive in the south, unlike the degrees from Loc2GradEx: here the letter alone gives the
    // direction.
    EXPECT_EQ(bg, 33);
    EXPECT_EQ(bm, 30);
    EXPECT_EQ(br, 'S');
    lg = lm = bg = bm = 7;
    ToLocator::Grad2GradMin(nan, 1e300, lg, lm, bg, bm, lr, br);  // swallowed, nothing set
    // Four times 7 is 28, so none of the numbers was touched.
    EXPECT_EQ(lg + lm + bg + bm, 28);
}

// Runs through all 324 fields with three squares and three subsquares each, 2916 locators, with
// digits and letters at the ends of their ranges as well as inside.
TEST_F(LocatorTest, EveryLocatorSurvivesBothRoundTrips) {
    for (char f1 = 'A'; f1 <= 'R'; ++f1)
        for (char f2 = 'A'; f2 <= 'R'; ++f2)
            for (int q : {0, 3, 9})
                for (char s : {'A', 'L', 'X'}) {
                    // The latitude characters mirror the longitude ones (3 with 6, L with M, A
                    // with X), so a swap of the two axes cannot go unnoticed.
                    std::string loc{f1, f2, static_cast<char>('0' + q), static_cast<char>('9' - q), s,
                                    static_cast<char>('A' + ('X' - s))};
                    double lon, lat;
                    // The position is the centre of the subsquare, half a subsquare from its
                    // edges, so a small rounding error cannot tip the way back into a neighbour.
                    ASSERT_TRUE(ToLocator::Loc2GradKarte(loc, lon, lat));
                    std::string back;
                    ToLocator::Grad2Loc(lon, lat, back);
                    EXPECT_EQ(back, loc) << lon << ' ' << lat;

                    int Lg, Lm, Ls, Bg, Bm, Bs;
                    double gl, gb, Lmd, Bmd;
                    char LR, BR;
                    // The degrees of Loc2Grad are those of the full conversion.
                    double l, b;
                    ASSERT_TRUE(ToLocator::Loc2Grad(loc, l, b));
                    ASSERT_TRUE(ToLocator::Loc2GradEx(loc, Lg, Lm, Ls, Bg, Bm, Bs, gl, gb, Lmd, Bmd, LR, BR, true));
                    EXPECT_EQ(l, gl);
                    EXPECT_EQ(b, gb);

                    ASSERT_TRUE(ToLocator::Loc2GradEx(loc, Lg, Lm, Ls, Bg, Bm, Bs, gl, gb, Lmd, Bmd, LR, BR, false));
                    // Whole seconds lose nothing, since a centre lies 150 seconds of longitude and
                    // 75 of latitude inside its subsquare. Just south of the equator the degrees
                    // are 0, and the letter alone tells south from north.
                    ToLocator::GradEx2Loc(Lg, Lm, Ls, Bg, Bm, Bs, LR, BR, back);
                    EXPECT_EQ(back, loc) << Lg << LR << Lm << ' ' << Bg << BR << Bm;
                }
}

TEST_F(LocatorTest, DistanceAndBeamAgreeWithAnIndependentComputation) {
    const char* const eig = "JO62QM";
    // From the next subsquare, 4.63 km to the north, to the southern hemisphere and the far north,
    // with courses on both sides of the own meridian.
    for (const char* geg : {"JO62QN", "IO91WM", "FN31PR", "QF56OD", "KP20LE", "PM95VQ", "GG66RH", "RR73TV"}) {
        double entf, beam, laenge, km, kurs;
        ASSERT_TRUE(ToLocator::LocLoc2EntfEx(eig, geg, entf, beam, laenge)) << geg;
        unabhaengig(eig, geg, km, kurs);
        EXPECT_NEAR(entf, km, 0.01) << geg;
        EXPECT_NEAR(beam, kurs, 0.01) << geg;
        double lon, lat;
        mitte(geg, lon, lat);
        // The longitude comes back in radians and may be the east form, a full turn away from the
        // helper's value; remainder takes out whole turns before comparing.
        EXPECT_NEAR(std::remainder(laenge - lon * M_PI / 180, 2 * M_PI), 0, 1e-12);

        // From the position in degrees the answer is the same.
        double e2, b2;
        // Takes the other position east positive from -180 to 180, the form that mitte delivers.
        ASSERT_TRUE(ToLocator::LocGrad2Entf(eig, lon, lat, e2, b2));
        EXPECT_NEAR(e2, entf, 1e-6);
        EXPECT_NEAR(b2, beam, 1e-6);
        double el, bl;
        mitte(eig, el, bl);
        ToLocator::GradGrad2Entf(el, bl, lon, lat, e2, b2);
        EXPECT_NEAR(e2, entf, 1e-6);
        EXPECT_NEAR(b2, beam, 1e-6);
    }
    // Berlin to London, for the eye: about 930 km, a little south of west.
    double entf, beam;
    ASSERT_TRUE(Locator().LocLoc2Entf("JO62QM", "IO91WM", entf, beam, ""));
    EXPECT_NEAR(entf, 930, 10);
    EXPECT_NEAR(beam, 268, 2);
}

TEST_F(LocatorTest, DistanceEdgeCases) {
    double entf = 1, beam = 1, laenge = 1;
    EXPECT_TRUE(ToLocator::LocLoc2EntfEx("JO62QM", "JO62QM", entf, beam, laenge));
    EXPECT_EQ(entf, 0);
    EXPECT_EQ(beam, 0);

    // Near the antipode: 20000 km or more keeps the beam at 0, still true.
    EXPECT_TRUE(ToLocator::LocLoc2EntfEx("JJ00AA", "AI09AX", entf, beam, laenge));
    EXPECT_GE(entf, 20000);
    EXPECT_EQ(beam, 0);

    entf = beam = laenge = 5;
    EXPECT_FALSE(ToLocator::LocLoc2EntfEx("JO62QM", "JO62QY", entf, beam, laenge));
    EXPECT_EQ(entf + beam + laenge, 0);
    EXPECT_FALSE(ToLocator::LocLoc2EntfEx("", "JO62QM", entf, beam, laenge));
    EXPECT_FALSE(ToLocator::LocGrad2Entf("JO62QM", std::numeric_limits<double>::quiet_NaN(), 0, entf, beam));
    EXPECT_FALSE(ToLocator::LocGrad2Entf("X", 10, 10, entf, beam));
    EXPECT_FALSE(ToLocator::LocLoc2EntfEx(std::string(99, 'J'), "JO62QM", entf, beam, laenge));
    // The same refused own locator a second time: repeating it must not turn the refusal into an
    // answer.
    EXPECT_FALSE(ToLocator::LocLoc2EntfEx(std::string(99, 'J'), "JO62QM", entf, beam, laenge));

    // The own locator may change from one call to the next.
    double e1, e2;
    ASSERT_TRUE(ToLocator::LocLoc2EntfEx("JO62QM", "IO91WM", e1, beam, laenge));
    ASSERT_TRUE(ToLocator::LocLoc2EntfEx("IO91WM", "IO91WM", e2, beam, laenge));
    EXPECT_EQ(e2, 0);
    ASSERT_TRUE(ToLocator::LocLoc2EntfEx("jo62qm", "IO91WM", e2, beam, laenge));
    EXPECT_EQ(e1, e2);
    // JO62 is the beginning of JO62QM but stands for another point, JO62MM. It may be refused or
    // give another distance, but not the one of the longer locator.
    EXPECT_FALSE(ToLocator::LocLoc2EntfEx("JO62", "IO91WM", e2, beam, laenge) && e2 == e1);

    // The cached own latitude must not leak from one own position into another.
    double a1, a2, c1, c2;
    ToLocator::GradGrad2Entf(13, 52, 0, 0, a1, c1);
    ToLocator::GradGrad2Entf(13, -20, 0, 0, a2, c2);
    double b1, b2, d1, d2;
    ToLocator::GradGrad2Entf(13, 52, 0, 0, b1, d1);
    Locator().reset();
    ToLocator::GradGrad2Entf(13, -20, 0, 0, b2, d2);
    // Equality is exact on purpose. The first pair was computed after different own latitudes, the
    // second once after latitude 52 and once after a reset; any trace of the earlier position
    // would change the result.
    EXPECT_EQ(a1, b1);
    EXPECT_EQ(c1, d1);
    EXPECT_EQ(a2, b2);
    EXPECT_EQ(c2, d2);
}

TEST_F(LocatorTest, ProtocolLineNamesTheCaller) {
    std::vector<std::string> zeilen;
    // The hook writes into a local vector by reference, so it must not be called once the test
    // body has ended.
    Locator().setProtokollHook([&zeilen](const std::string& z) { zeilen.push_back(z); });
    double entf, beam;
    EXPECT_TRUE(Locator().LocLoc2Entf("JO62QM", "IO91WM", entf, beam, "contstd1"));
    EXPECT_TRUE(Locator().LocLoc2Entf("JO62QM", "IO91WM", entf, beam, ""));
    EXPECT_TRUE(Locator().LocLoc2Entf("JO62QM", "IO91WM", entf, beam, "Glanzpunkt"));
    EXPECT_FALSE(Locator().LocLoc2Entf("JO62QM", "XX", entf, beam, "lbset"));
    EXPECT_EQ(entf, 0);
    // Four calls give two lines: an empty caller name and "Glanzpunkt" write none, while the
    // failed call is recorded with 0 for distance and beam.
    ASSERT_EQ(zeilen.size(), 2u);
    // Caller first, then own locator, other locator, distance and beam as whole numbers, parted by
    // "#".
    EXPECT_EQ(zeilen[0], "Loc contstd1 JO62QM#IO91WM#928#268");
    EXPECT_EQ(zeilen[1], "Loc lbset JO62QM#XX#0#0");
}

TEST_F(LocatorTest, WorldMapPoint) {
    std::uint16_t x = 1, y = 1;
    // x from the longitude field J and digit 6, y from the latitude field O and digit 2.
    ToLocator::Loc2WeltCluster("JO62", x, y);
    EXPECT_EQ(x, 319);
    EXPECT_EQ(y, 102);
    // Only the second letter differs from JO62, so x stays at 319 and y alone moves. The fraction
    // is cut off: 202.4 becomes 202.
    ToLocator::Loc2WeltCluster("JJ62", x, y);  // J in both places: 206 - 1.8 x 2
    EXPECT_EQ(x, 319);
    EXPECT_EQ(y, 202);
    // Two letters are completed with the digits 4 and 4, and small letters count as capitals: 604
    // + 8.8 = 612.8, cut to 612.
    ToLocator::Loc2WeltCluster("aa", x, y);  // A: 604 + 2.2 x 4, 397
    EXPECT_EQ(x, 612);
    EXPECT_EQ(y, 397);
    ToLocator::Loc2WeltCluster("RR99XX", x, y);
    EXPECT_EQ(x, 610);
    EXPECT_EQ(y, 14);
    // Refused locators leave the point as it was, unlike the conversions to degrees, which set
    // their outputs to 0.
    x = y = 7;
    ToLocator::Loc2WeltCluster("JO62QY", x, y);
    ToLocator::Loc2WeltCluster("", x, y);
    ToLocator::Loc2WeltCluster(std::string(10000, 'J'), x, y);
    EXPECT_EQ(x, 7);
    EXPECT_EQ(y, 7);
}

} // namespace
