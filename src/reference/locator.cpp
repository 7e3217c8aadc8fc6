/*
 * Turns locators into degrees and back, and works out distance and beam on the sphere. A locator
 * text is either read directly by position(), or completed to six characters, checked with
 * CheckLocPrim and then taken apart. The distance methods turn their input into radians and meet
 * in entfernung(), which gets the sine and cosine of the own latitude ready-made. Those two values
 * sit in file-level caches, one keyed by the own locator's text and one by the own latitude, which
 * the static methods refill when the key changes and reset() clears.
 */
#include "reference/locator.h"

#include "base/strings.h"
#include "platform/cp1252.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string_view>


namespace {

constexpr double kRad = 0.017453292519943295769;
constexpr double kPi = 3.14159265358979323846;
constexpr double kErdradius = 6366.7070194937074956;  // 111.12 km per degree of arc
constexpr double kGrad = 57.295779513082320877;

// Cached own latitude of GradGrad2Entf (radians) with its cosine and sine.
double gCacheBreite = 0;
// Cosine 1 and sine 0 belong to latitude 0, so the cache is right from the start and needs no flag
// for "not yet filled".
double gCacheCos = 1.0;
double gCacheSin = 0;

// Whole part of a non-negative value that stands for an exact number of seconds or
// minutes; the tiny lift keeps 3449.9999999 (a binary rounding of 3450) from losing one.
int ganz(double v) { return static_cast<int>(std::trunc(v + 1e-9)); }

double frac(double v) { return v - std::trunc(v); }

// Completes a locator of 2..5 characters to six, pointing at the middle of the area the
// short one names; the text is upper-cased. Empty when the length is outside 2..6.
std::string vervollstaendige(const std::string& loc) {
    std::size_t n = loc.size();
    if (n < 2 || n > 6) return {};
    std::string s = ToStrings::AnsiUpperCase(loc);
    // The added characters name the sub-square next to the middle of the area: "JO" becomes
    // "JO44XX", centred at 9°57.5' E 54°58.75' N, while the field's middle is 10° E 55° N.
    switch (n) {
    case 2: s += "44XX"; break;
    case 3: s += "4MX"; break;
    case 4: s += "MM"; break;
    case 5: s += "M"; break;
    default: break;
    }
    return s;
}

// Great-circle distance and beam; the same formula for locators and degrees.
// Answers false only when the beam cannot be formed. sin(arc) is sqrt(1 - c^2) and
// cos(arc) is c itself, as arc = arccos(c).
bool entfernung(double l1, double b2, double l2, double sinB1, double cosB1, double kmProBogen,
                double gradProBogen, double& Entf, double& Beam) {
    double sinB2 = std::sin(b2);
    double c = sinB1 * sinB2 + cosB1 * std::cos(b2) * std::cos(l2 - l1);
    // Rounding can push c just past 1 when both places are nearly the same; 1 - c * c would then
    // be negative and the square root no number.
    c = std::clamp(c, -1.0, 1.0);
    double s = std::sqrt(1 - c * c);
    double arc;
    // At exactly 1 or -1 the root s is 0 and c / s could not be formed, so both ends get their arc
    // directly.
    if (c == 1.0)
        arc = 0;
    else if (c == -1.0)
        arc = kPi;
    else
        arc = kPi / 2 - std::atan(c / s);
    Entf = arc * kmProBogen;
    Beam = 0;
    // Half the globe is 180 * 111.12 = 20001.6 km. At the same place and beyond 20000 km the beam
    // stays 0 and the answer is still true.
    if (Entf > 0 && Entf < 20000) {
        double n = cosB1 * s;
        // n becomes 0 when the cosine of the own latitude is 0, as at a pole. Entf is already set
        // then and Beam is 0.
        if (n == 0) return false;
        double v = std::clamp((sinB2 - sinB1 * c) / n, -1.0, 1.0);
        Beam = std::acos(v) * gradProBogen;
        // acos gives only 0 to 180 degrees. A target on the western side has a negative sine of
        // the longitude difference and is mirrored, so 90 becomes 270.
        if (std::sin(l2 - l1) < 0) Beam = 360 - Beam;
    }
    return true;
}

// Position (gl east 0..360, gb) of a locator of 2..6 characters, read the way Loc2GradEx
// reads it (slashed zero, upper case, completion), without building any text.
bool position(std::string_view loc, double& gl, double& gb) {
    std::size_t n = loc.size();
    if (n < 2 || n > 6) return false;
    // The completions for 2, 3, 4 and 5 characters stand one behind the other, and kVon holds
    // where each begins. For "JO3" n is 3, so reading starts at offset 4 and adds "4MX". These
    // tails must stay equal to those in vervollstaendige().
    static constexpr char kRest[] = "44XX" "4MX" "MM" "M";
    static constexpr std::size_t kVon[7] = {0, 0, 0, 4, 7, 9, 10};
    char c[6];
    for (std::size_t i = 0; i < 6; ++i) {
        if (i < n) {
            // The unsigned type matters: a plain char may be signed, and the byte 0xD8 would then
            // never compare equal.
            auto b = static_cast<unsigned char>(loc[i]);
            c[i] = b == 0xD8 ? '0' : static_cast<char>(zv::cp1252::upper(b));
        } else {
            c[i] = kRest[kVon[n] + (i - n)];
        }
    }
    if (c[0] < 'A' || c[0] > 'R' || c[1] < 'A' || c[1] > 'R' || c[2] < '0' || c[2] > '9' || c[3] < '0' ||
        c[3] > '9' || c[4] < 'A' || c[4] > 'X' || c[5] < 'A' || c[5] > 'X')
        return false;
    // Field A begins at 180 degrees counted eastwards, so J (9) gives 360, which wraps to 0. Each
    // digit then adds 2 degrees.
    int Lg = (c[0] - 'A') * 20 + 180;
    if (Lg >= 360) Lg -= 360;
    Lg += (c[2] - '0') * 2;
    // A sub-square is 5 minutes wide and its centre lies 2 minutes 30 seconds in; the 30 seconds
    // are added in gl. Letter M (12) gives 62 minutes, carried to 1 degree 2 minutes, so "JO31MM"
    // lies at 7.0417 degrees.
    int Lm = (c[4] - 'A') * 5 + 2;
    if (Lm > 60) {
        Lm -= 60;
        Lg += 1;
    }
    double Bmd = (c[5] - 'A') * 2.5 + 1.25;
    int Bm = static_cast<int>(std::trunc(Bmd));
    int Bs = ganz(frac(Bmd) * 60);
    // Bg is the southern edge of the square, so the minutes are added northwards even when it is
    // negative: -34 with 31' 15" gives -33.479.
    int Bg = (c[1] - 'A') * 10 - 90 + (c[3] - '0');
    gl = Lg + Lm / 60.0 + 30 / 3600.0;
    gb = Bg + Bm / 60.0 + Bs / 3600.0;
    return true;
}

// The own locator changes seldom: its position and the sine and cosine of its latitude
// are kept for the next distance.
struct EigenerOrt {
    char text[6] = {};
    std::size_t len = 0;
    // Tells a stored text from the fresh state. Without it an empty locator would match the empty
    // initial entry.
    bool belegt = false;
    double gl = 0, gb = 0, sinB = 0, cosB = 1;
    // Whether the stored text is a valid locator. Invalid texts are kept too, so repeating one
    // costs no second check.
    bool gueltig = false;
};
EigenerOrt gEigen;

const EigenerOrt& eigenerOrt(const std::string& loc) {
    // The text is compared as given, before upper-casing, so "jo31" after "JO31" is worked out
    // anew. The returned reference shows the new place after the next call with another locator.
    bool treffer = gEigen.belegt && loc.size() == gEigen.len && loc.compare(0, loc.size(), gEigen.text, gEigen.len) == 0;
    if (!treffer) {
        EigenerOrt e;
        // A text of more than six characters does not fit and is invalid anyway; belegt stays
        // false, so it can never count as a hit.
        if (loc.size() <= sizeof e.text) {
            e.belegt = true;
            e.len = loc.size();
            loc.copy(e.text, e.len);
        }
        e.gueltig = position(loc, e.gl, e.gb);
        if (e.gueltig) {
            e.sinB = std::sin(e.gb * kRad);
            e.cosB = std::cos(e.gb * kRad);
        }
        gEigen = e;
    }
    return gEigen;
}

bool lage(const std::string& loc, double& gl, double& gb) {
    // position() leaves its outputs alone when it fails, so clearing them first is what makes an
    // invalid locator come out as 0/0.
    gl = gb = 0;
    return position(loc, gl, gb);
}

} // namespace

void ToLocator::reset() {
    eigLaenge_ = 0;
    eigBreite_ = 0;
    hook_ = nullptr;
    // These caches serve static methods and live outside the object, so they have to be cleared
    // here one by one.
    gCacheBreite = 0;
    gCacheCos = 1.0;
    gCacheSin = 0;
    gEigen = EigenerOrt{};
}

bool ToLocator::CheckLocPrim(const std::string& Loc) {
    // An empty text passes, because no character fails. The conversions therefore test for an
    // empty completion before they index into the text.
    for (std::size_t i = 0; i < Loc.size(); ++i) {
        char c = Loc[i];
        bool ok;
        switch (i) {
        case 0:
        case 1: ok = c >= 'A' && c <= 'R'; break;
        case 2:
        case 3: ok = c >= '0' && c <= '9'; break;
        case 4:
        case 5: ok = c >= 'A' && c <= 'X'; break;
        default: ok = false;
        }
        if (!ok) return false;
    }
    return true;
}

bool ToLocator::Loc2GradEx(const std::string& Loc, int& Lg, int& Lm, int& Ls, int& Bg, int& Bm, int& Bs,
                           double& gl, double& gb, double& Lmd, double& Bmd, char& LRicht, char& BRicht,
                           bool Entf) {
    Lg = Lm = Ls = Bg = Bm = Bs = 0;
    gl = gb = Lmd = Bmd = 0;
    LRicht = BRicht = ' ';
    std::string loc = vervollstaendige(ToStrings::EntferneStrichNull(Loc));
    if (loc.empty() || !CheckLocPrim(loc)) return false;

    // The same arithmetic as in position(); a change in one belongs in the other, or shown degrees
    // and computed distances would no longer agree.
    int c1 = loc[0] - 'A', c2 = loc[1] - 'A', d3 = loc[2] - '0', d4 = loc[3] - '0';
    int c5 = loc[4] - 'A', c6 = loc[5] - 'A';

    Lg = c1 * 20 + 180;
    if (Lg >= 360) Lg -= 360;
    Lg += d3 * 2;
    Lm = c5 * 5 + 2;
    Ls = 30;
    if (Lm > 60) {
        Lm -= 60;
        Lg += 1;
    }
    Bmd = c6 * 2.5 + 1.25;
    Bm = static_cast<int>(std::trunc(Bmd));
    Bs = ganz(frac(Bmd) * 60);
    Bg = c2 * 10 - 90 + d4;

    gl = Lg + Lm / 60.0 + Ls / 3600.0;
    gb = Bg + Bm / 60.0 + Bs / 3600.0;

    // South of the equator the minutes so far count northwards from the square's lower edge. They
    // are formed again from gb, counted away from the equator: -34 plus 31' 15" becomes 33 degrees
    // 28' 45". Within the first degree south Bg is 0 and only BRicht tells the side.
    if (gb < 0) {
        Bg = static_cast<int>(std::trunc(gb));
        Bmd = std::fabs(gb - std::trunc(gb));
        Bm = ganz(Bmd * 60);
        Bs = ganz((Bmd - Bm / 60.0) * 3600);
        Bmd = Bmd * 60;
    }
    if (gl <= 180) {
        LRicht = 'E';
    } else {
        LRicht = 'W';
        // West values are measured back from 360: gl 352.9583 gives w 7.0417, hence 7 degrees, 2
        // minutes and 150 - 120 = 30 seconds.
        double w = 360 - gl;
        Lg = static_cast<int>(std::trunc(w));
        Lm = std::abs(ganz(frac(w) * 60));
        Ls = std::abs(ganz(frac(w) * 3600) - Lm * 60);
        if (!Entf) gl = Lg + Lm / 60.0 + Ls / 3600.0;
    }
    BRicht = gb >= 0 ? 'N' : 'S';
    Lmd = Lm + Ls / 60.0;
    return true;
}

bool ToLocator::Loc2Grad(const std::string& Loc, double& Long, double& Lat) { return lage(Loc, Long, Lat); }

void ToLocator::GetLaengeBreite_(const std::string& Loc, double& L, double& B) { lage(Loc, L, B); }

bool ToLocator::Loc2GradKarte(const std::string& Loc, double& Long, double& Lat) {
    if (!lage(Loc, Long, Lat)) return false;
    if (Long > 180) Long -= 360;
    return true;
}

void ToLocator::GradEx2Loc(int Lg, int Lm, int Ls, int Bg, int Bm, int Bs, char& LRicht, char& BRicht,
                           std::string& Loc) {
    Loc.clear();
    // From 180 on Lg is already an eastward count, so a 'W' handed in is overridden. Later only
    // 'W' is tested, which makes 'O' act like 'E'.
    if (Lg >= 180) LRicht = 'E';
    if (LRicht != 'E' && LRicht != 'O' && LRicht != 'W') LRicht = 'E';
    if (BRicht != 'N' && BRicht != 'S') BRicht = 'N';

    // Degrees outside the globe have no locator.
    auto inRange = [](int v, int lo, int hi) { return v >= lo && v <= hi; };
    if (!inRange(Lg, 0, 359) || !inRange(Bg, -90, 90) || !inRange(Lm, 0, 60) || !inRange(Ls, 0, 60) ||
        !inRange(Bm, 0, 60) || !inRange(Bs, 0, 60))
        return;

    // A west longitude becomes the eastward count: 7°2' W turns into 352°58'. A full degree leaves
    // 60 minutes for the carry below: 8°0' W is 351°60', so s5 reaches 24 and z3 goes from 5 to 6.
    if (LRicht == 'W' && Lg < 180) {
        Lm = 60 - Lm;
        Lg = (Lm <= 0 && Ls >= 60) ? 360 - Lg : 359 - Lg;
    }

    int d = Bg;
    // The poles are moved into the last degree, with x just under 60 minutes, so they fall into
    // the outermost sub-square and not past it.
    if (d == -90) d = -89;
    if (d == 90) d = 89;
    if (BRicht == 'S' && d > 0) d = -d;
    bool sued = d < 0 || (d == 0 && BRicht == 'S');
    double x = (Bg == 90 || Bg == -90) ? 59 + 59 / 60.0 : Bm + Bs / 60.0;
    // Places are counted from the south, so southern minutes are turned round. For 33°28'45" S x
    // is 31.25, which gives f2 5, z4 6 and s6 12: field letter F, digit 6, last letter M.
    if (sued) x = 60 - x;

    int f1 = Lg < 180 ? 9 + Lg / 20 : (Lg - 180) / 20;  // field letters as 0..17
    int f2 = sued ? 8 + d / 10 : 9 + d / 10;
    int z3 = (std::abs(Lg) % 20) / 2;
    int z4 = sued ? (d + 89) % 10 : d % 10;
    // An odd degree is the eastern half of a square 2 degrees wide, hence the extra 60 minutes:
    // 7°2' gives 62 / 5 = 12, letter M.
    int s5 = ((Lg % 2 != 0) ? Lm + 60 : Lm) / 5;
    int s6 = static_cast<int>(std::trunc(x / 2.5));

    // A place past its last value wraps back and carries one into the place before it.
    auto uebertrag = [](int& stelle, int anzahl, int& davor) {
        if (stelle >= anzahl) {
            stelle -= anzahl;
            ++davor;
        }
    };
    // The sub-square letters must carry before the digits, since their carry can itself fill a
    // digit and move on to the field letter.
    uebertrag(s5, 24, z3);
    uebertrag(s6, 24, z4);
    uebertrag(z3, 10, f1);
    uebertrag(z4, 10, f2);
    if (f1 > 17) f1 -= 18;  // 180 degrees east is 180 degrees west
    // 89°60' N carries all the way to f2 = 18; there is no such field, and Loc stays empty.
    if (f1 < 0 || f2 < 0 || f2 > 17 || z4 < 0 || s6 < 0) return;

    std::string r;
    r += static_cast<char>('A' + f1);
    r += static_cast<char>('A' + f2);
    r += static_cast<char>('0' + z3);
    r += static_cast<char>('0' + z4);
    r += static_cast<char>('A' + s5);
    r += static_cast<char>('A' + s6);
    if (CheckLocPrim(r)) Loc = r;
}

void ToLocator::Grad2Loc(double lon, double lat, std::string& Loc) {
    Loc.clear();
    // Both counts of longitude are accepted, -180 to 180 and 0 to below 360. Values that are no
    // finite number must stop here, as split() converts to int.
    if (!std::isfinite(lon) || !std::isfinite(lat) || lon < -180 || lon >= 360 || lat < -90 || lat > 90) return;
    char LR = lon >= 0 ? 'E' : 'W';
    char BR = lat >= 0 ? 'N' : 'S';
    auto split = [](double v, int& g, int& m, int& s) {
        v = std::fabs(v);
        g = static_cast<int>(std::trunc(v));
        double mm = frac(v) * 60;
        m = static_cast<int>(std::trunc(mm));
        s = static_cast<int>(std::trunc(frac(mm) * 60));
    };
    int Lg, Lm, Ls, Bg, Bm, Bs;
    split(lon, Lg, Lm, Ls);
    split(lat, Bg, Bm, Bs);
    GradEx2Loc(Lg, Lm, Ls, Bg, Bm, Bs, LR, BR, Loc);
}

void ToLocator::Grad2GradMin(double lon, double lat, int& lg2, int& lm2, int& bg2, int& bm2, char& lr2,
                             char& br2) {
    // Only one turn is taken off or added: 190 becomes -170 and is answered as 170 W.
    if (lon < -180)
        lon += 360;
    else if (lon > 180)
        lon -= 360;
    lr2 = lon >= 0 ? 'E' : 'W';
    br2 = lat >= 0 ? 'N' : 'S';
    // A value that is no number of degrees ends the conversion where it stands.
    auto ok = [](double v) { return std::isfinite(v) && std::fabs(v) < 2e9; };
    if (!ok(lon)) return;
    double a = std::fabs(lon);
    lg2 = static_cast<int>(std::trunc(a));
    lm2 = static_cast<int>(std::trunc(frac(a) * 60));
    if (!ok(lat)) return;
    double b = std::fabs(lat);
    bg2 = static_cast<int>(std::trunc(b));
    bm2 = static_cast<int>(std::trunc(frac(b) * 60));
}

bool ToLocator::LocLoc2EntfEx(const std::string& EigLoc, const std::string& GegLoc, double& Entf,
                              double& Beam, double& Laenge) {
    Entf = Beam = Laenge = 0;
    const EigenerOrt& eig = eigenerOrt(EigLoc);
    double l2, b2;
    if (!eig.gueltig || !position(GegLoc, l2, b2)) return false;
    // Longitudes enter the formula only through sine and cosine of their difference, so the 0 to
    // 360 count needs no change to west values.
    Laenge = l2 * kRad;
    return entfernung(eig.gl * kRad, b2 * kRad, Laenge, eig.sinB, eig.cosB, 111.12 * 180 / kPi, 180 / kPi, Entf,
                      Beam);
}

bool ToLocator::LocGrad2EntfEx(const std::string& EigLoc, double lon, double lat, double& Entf, double& Beam,
                               double& Laenge) {
    Entf = Beam = Laenge = 0;
    const EigenerOrt& eig = eigenerOrt(EigLoc);
    if (!eig.gueltig || !std::isfinite(lon) || !std::isfinite(lat)) return false;
    Laenge = lon * kRad;
    return entfernung(eig.gl * kRad, lat * kRad, Laenge, eig.sinB, eig.cosB, 111.12 * 180 / kPi, 180 / kPi, Entf,
                      Beam);
}

bool ToLocator::LocGrad2Entf(const std::string& EigLoc, double lon, double lat, double& Entf, double& Beam) {
    double laenge;
    return LocGrad2EntfEx(EigLoc, lon, lat, Entf, Beam, laenge);
}

void ToLocator::GradGrad2Entf(double eigLaenge, double eigBreite, double lon, double lat, double& Entf,
                              double& Beam) {
    Entf = Beam = 0;
    if (!std::isfinite(eigLaenge) || !std::isfinite(eigBreite) || !std::isfinite(lon) || !std::isfinite(lat))
        return;
    double b1 = eigBreite * kRad;
    // An exact comparison is enough, as the cache only pays off when the same own latitude comes
    // again; the own longitude is not kept.
    if (b1 != gCacheBreite) {
        gCacheBreite = b1;
        gCacheCos = std::cos(b1);
        gCacheSin = std::sin(b1);
    }
    // The latitude of the target comes before its longitude here. The answer is dropped: without a
    // beam, Entf is set and Beam is 0.
    entfernung(eigLaenge * kRad, lat * kRad, lon * kRad, gCacheSin, gCacheCos, kErdradius, kGrad, Entf, Beam);
}

void ToLocator::Loc2WeltCluster(const std::string& Loc, std::uint16_t& xw, std::uint16_t& yw) {
    std::string loc = vervollstaendige(Loc);
    if (loc.empty() || !CheckLocPrim(loc)) return;
    // Per field: x base and tenths per longitude digit, y base and tenths per latitude digit.
    struct Feld {
        int x, xf, y, yf;
    };
    static const Feld kFelder[18] = {
        {604, 22, 397, 0},  {10, 38, 395, 29},  {48, 37, 366, 31},  {85, 36, 335, 33},
        {121, 36, 302, 24}, {157, 36, 278, 18}, {193, 35, 260, 18}, {228, 34, 242, 18},
        {262, 36, 224, 18}, {298, 36, 206, 18}, {334, 36, 188, 18}, {370, 36, 170, 18},
        {406, 35, 152, 23}, {441, 36, 129, 22}, {477, 35, 107, 24}, {512, 34, 83, 30},
        {546, 34, 53, 37},  {580, 34, 14, 0},
    };
    // The first letter picks x and xf, the second y and yf, from rows that otherwise have nothing
    // in common. "JO31" gives x = 298 + 36 * 3 / 10 = 308 and y = 107 - 24 * 1 / 10 = 104; y
    // shrinks northwards. The last two letters do not move the point.
    int a = loc[2] - '0', f = loc[3] - '0';
    double x = kFelder[loc[0] - 'A'].x + kFelder[loc[0] - 'A'].xf * a / 10.0;
    double y = kFelder[loc[1] - 'A'].y - kFelder[loc[1] - 'A'].yf * f / 10.0;
    xw = static_cast<std::uint16_t>(std::trunc(x));
    yw = static_cast<std::uint16_t>(std::trunc(y));
}

bool ToLocator::LocLoc2Entf(const std::string& EigLoc, const std::string& GegLoc, double& Entf, double& Beam,
                            const std::string& woher) const {
    double laenge;
    bool ok = LocLoc2EntfEx(EigLoc, GegLoc, Entf, Beam, laenge);
    // The line is also sent when the distance failed, then with "#0#0" at its end.
    if (hook_ && !woher.empty() && woher != "Glanzpunkt") {
        char zahlen[128];
        std::snprintf(zahlen, sizeof zahlen, "#%.0f#%.0f", Entf, Beam);
        hook_("Loc " + woher + " " + EigLoc + "#" + GegLoc + zahlen);
    }
    return ok;
}

void ToLocator::SetLaengeBreiteSetup(const std::string& Loc) {
    double L = 0, B = 0;
    // The longitude comes in the eastward count, so an own place at 7 degrees west is stored as
    // about 353.
    GetLaengeBreite_(Loc, L, B);
    eigLaenge_ = L;
    eigBreite_ = B;
}

ToLocator& Locator() {
    static ToLocator instance;
    return instance;
}
