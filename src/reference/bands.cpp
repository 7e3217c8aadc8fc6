/*
 * Holds the amateur band table and answers questions between band codes, names, wavelengths and
 * frequencies in MHz. reset() copies the constant tables into the object and derives what the
 * lookups use: an index by code, comparison texts for the wavelengths, the active band limits and
 * the FT8 and FT4 lists in whole kHz. Lookups by frequency go through indexOfFreq() and depend on
 * the limits SetBandgrenzenIARU() last chose; those by typed name go through indexOfAlias(), and
 * those by wavelength compare texts. FreqGrenzen() interprets what a user typed, which may be a
 * wavelength, MHz or kHz. Baender() gives out the one shared object.
 */
#include "reference/bands.h"

#include "base/numcompare.h"
#include "base/strings.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <limits>
#include <string_view>

namespace {

// One row of the constant table, copied field by field in reset(). A wert or alt is a wavelength,
// with -1 for "no alternative". The min/max pairs belong to IARU regions 1, 2 and 3; a minimum is
// exclusive and a maximum inclusive, which is why most minima lie just below the band edge:
// 13.9999 lets 14.0 in. Aliases have to be in capitals, since indexOfAlias() compares them with
// upper-cased input.
struct BandDef {
    char code;
    const char* name;
    const char* adif;
    double wert, alt1, alt2;
    const char* freqName;
    double freqWert;
    const char* cab;
    const char* freqCab;
    double min1, max1, min2, max2, min3, max3;
    std::initializer_list<const char*> aliases;
};

// From the highest band (index 0) to the lowest (index 24). The names are written
// unevenly on purpose: stored logs and exports carry them as they are.
const BandDef kBands[25] = {
    {'t', "0.6cm", "6mm", 0.006, -1, -1, "47GHz", 47088, "47G", "47G",
     47087.9999, 47200, 47000, 47200, 47000, 47200,
     {"0,6", "0.6", "0.6 CM", "0,6 CM", "0.6CM", "0,6CM", "0.6 C", "0,6 C", "0.6C", "0,6C", "6MM", "6 MM"}},
    {'s', "1.2cm", "1.25cm", 0.012, 1.2, -1, "24GHz", 24000, "24G", "24G",
     23999.9999, 24250, 23999.9999, 24250, 23999.9999, 24250,
     {"1,2", "1.2", "1.2 CM", "1,2 CM", "1.2CM", "1,2CM", "1.2 C", "1,2 C", "1.2C", "1,2C",
      "1,25", "1.25", "1.25 CM", "1,25 CM", "1.25CM", "1,25CM", "1.25 C", "1,25 C", "1.25C", "1,25C"}},
    {'q', "3 cm", "3cm", 0.03, 3, -1, "10GHz", 10000, "10G", "10G",
     9999.9999, 10500, 9999.9999, 10500, 9999.9999, 10500, {"3", "3 CM", "3CM", "3 C", "3C"}},
    {'p', "6 cm", "6cm", 0.06, -1, -1, "5,7GHz", 5650, "5.7G", "5.7G",
     5649.9999, 5850, 5649.9999, 5850, 5649.9999, 5850, {"6 CM", "6CM", "6 C", "6C"}},
    {'o', "9 cm", "9cm", 0.09, 9, -1, "3,4GHz", 3400, "3.4G", "3.4G",
     3399.9999, 3475, 3299.9999, 3500, 3299.9999, 3500, {"9", "9 CM", "9CM", "9 C", "9C"}},
    {'n', "13 cm", "13cm", 0.13, 0.12, 13, "2,3GHz", 2400, "2.3G", "2.3G",
     2319.9999, 2450, 2299.9999, 2450, 2299.9999, 2450, {"13", "13 CM", "13CM", "13 C", "13C"}},
    {'m', "23 cm", "23cm", 0.23, 23, -1, "1,2GHz", 1240, "1.2G", "1.2G",
     1239.9999, 1300, 1239.9999, 1300, 1239.9999, 1300, {"23", "23 CM", "23CM", "23 C", "23C"}},
    {'x', "33 cm", "33cm", 0.33, 33, -1, "920MHz", 902, "902", "902",
     901.9999, 928, 901.9999, 928, 901.9999, 928, {"902", "902MHZ"}},
    {'l', "70 cm", "70cm", 0.7, -1, -1, "432MHz", 430, "432", "432",
     429.9999, 440, 419.9999, 450, 429.9999, 440, {"70 CM", "70CM", "70 C", "70C", "435MHZ", "435M"}},
    {'y', "1.25 m", "1.25m", 1.25, -1, -1, "222MHz", 222, "222", "222",
     221.9999, 225, 221.9999, 225, 221.9999, 225, {"222 M", "222M", "222MHZ"}},
    {'k', "2 m", "2m", 2, -1, -1, "144MHz", 144, "2M", "144",
     143.9999, 146, 143.9999, 148, 143.9999, 148, {"2", "2 M", "2M", "145MHZ", "145M", "144M"}},
    {'u', "4 m", "4m", 4, -1, -1, "70MHz", 70.01, "4M", "70",
     69.7999, 71, 69.7999, 71, 69.7999, 71, {"4", "4 M", "4M", "70M"}},
    {'j', "6 m", "6m", 6, -1, -1, "50MHz", 50, "6M", "50",
     49.9999, 54, 49.9999, 54, 49.9999, 54, {"6", "6 M", "6M", "50M"}},
    {'i', "10 m", "10m", 10, -1, -1, "28MHz", 28, "10M", "28000",
     27.9999, 29.7, 27.9999, 29.7, 27.9999, 29.7, {"10", "10 M", "10M", "28M"}},
    {'h', "12 m", "12m", 12, -1, -1, "25MHz", 24.89, "12M", "25000",
     24.889, 25, 24.889, 25, 24.889, 25, {"12", "12 M", "12M", "25M"}},
    {'g', "15 m", "15m", 15, -1, -1, "21MHz", 21, "15M", "21000",
     20.9999, 21.45, 20.9999, 21.45, 20.9999, 21.45, {"15", "15 M", "15M", "21M"}},
    {'f', "17 m", "17m", 17, -1, -1, "18MHz", 18.1, "17M", "18000",
     18.0679, 18.1681, 18.0679, 18.1681, 18.0679, 18.1681, {"17", "17 M", "17M", "18M"}},
    {'e', "20 m", "20m", 20, -1, -1, "14MHz", 14, "20M", "14000",
     13.9999, 14.35, 13.9999, 14.35, 13.9999, 14.35, {"20", "20 M", "20M", "14M"}},
    {'d', "30 m", "30m", 30, -1, -1, "10MHz", 10.1, "30M", "10000",
     10.099, 10.2, 10.099, 10.2, 10.099, 10.2, {"30", "30 M", "30M"}},
    {'c', "40 m", "40m", 40, -1, -1, "7MHz", 7, "40M", "7000",
     6.9999, 7.2, 6.9999, 7.3, 6.9999, 7.2, {"40", "40 M", "40M", "7M"}},
    {'v', "60 m", "60m", 60, -1, -1, "5MHz", 5.352, "60M", "5000",
     5.35149, 5.3665, 5.35149, 5.3665, 5.35149, 5.3665, {"60", "60 M", "60M"}},
    {'b', "80 m", "80m", 80, -1, -1, "3,5MHz", 3.5, "80M", "3500",
     3.4999, 3.9, 3.4999, 4, 3.4999, 3.9, {"80", "80 M", "80M"}},
    {'a', "160 m", "160m", 160, -1, -1, "1,8MHz", 1.815, "160M", "1800",
     1.809, 2, 1.7999, 2, 1.7999, 2, {"160", "160 M", "160M"}},
    {'w', "630 m", "630m", 630, -1, -1, "", 0.472, "630M", "630M",
     0.472, 0.479, 0.472, 0.479, 0.472, 0.479, {"630", "630 M", "630M"}},
    {'r', "2190m", "2190m", 2190, 2189, -1, "", 0.137, "2190M", "2190M",
     0.1356999, 0.1378, 0.1356999, 0.1378, 0.1356999, 0.1378,
     {"2189", "2189 M", "2189M", "2190", "2190 M", "2190M"}},
};

// MHz and band code of each FT8 frequency. The 20 entries fill ft8_ completely, so one more needs
// larger arrays there and in testFT() and roundFT().
const TFTFreq kFT8[] = {
    {1.84, 'a'},    {3.573, 'b'},  {5.357, 'v'},  {7.071, 'c'},   {7.074, 'c'},
    {10.133, 'd'},  {10.136, 'd'}, {14.071, 'e'}, {14.074, 'e'},  {18.1, 'f'},
    {21.074, 'g'},  {21.076, 'g'}, {24.915, 'h'}, {28.074, 'i'},  {50.31, 'j'},
    {50.313, 'j'},  {50.323, 'j'}, {70.154, 'u'}, {144.174, 'k'}, {432.174, 'l'},
};

// Only half as many as the FT8 list; the remaining slots of ft4_ stay at frequency 0, which the
// searches treat as empty.
const TFTFreq kFT4[] = {
    {3.575, 'b'},  {7.047, 'c'},  {10.14, 'd'},  {14.08, 'e'},  {18.104, 'f'},
    {21.14, 'g'},  {24.919, 'h'}, {28.18, 'i'},  {50.318, 'j'}, {144.17, 'k'},
};

// Whole kHz of a list entry; the lists hold whole kHz, so rounding only removes the
// binary fraction of the MHz value.
std::int64_t toKHz(double mhz) { return static_cast<std::int64_t>(std::llround(mhz * 1000.0)); }

bool testFT(const std::array<TFTFreq, 20>& list, const std::array<std::int64_t, 20>& khz,
            std::int64_t value) {
    // The test on freq skips unused slots. Their kHz value is 0 too, so without it a value of 0
    // would count as an FT4 frequency.
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].freq != 0 && khz[i] == value) return true;
    return false;
}

std::int64_t roundFT(const std::array<TFTFreq, 20>& list, const std::array<std::int64_t, 20>& khz,
                     std::int64_t value) {
    // Distances in unsigned 64 bits: any input, however far off, compares safely.
    auto dist = [](std::int64_t a, std::int64_t b) {
        return a >= b ? static_cast<std::uint64_t>(a) - static_cast<std::uint64_t>(b)
                      : static_cast<std::uint64_t>(b) - static_cast<std::uint64_t>(a);
    };
    // A list entry must be less than 100000 kHz away to be taken; otherwise the value comes back
    // unchanged. For FT8, 532174 is exactly 100000 from 432174 and stays as it is.
    std::uint64_t best = 100000;
    std::int64_t result = value;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].freq == 0) continue;
        std::uint64_t d = dist(khz[i], value);
        // Strictly smaller, so on a tie the earlier entry wins: 21075 lies 1 kHz from both 21074
        // and 21076 and becomes 21074.
        if (d < best) {
            best = d;
            result = khz[i];
        }
    }
    return result;
}

// Typed values in these kHz ranges (lower bound exclusive) are taken as kHz.
struct Range {
    double lo, hi;
};
// The gaps between the ranges matter as much as the ranges, because they leave microwave
// frequencies in MHz alone: 14074 falls into 10500 to 23999 and is read as kHz, while 10368 falls
// between 10200 and 10500 and stays MHz.
const Range kKHzRanges[] = {
    {1808.9, 1999},   {3499.9, 3900},   {5351, 5366},     {6999.9, 7300},
    {10099, 10200},   {10500, 23999},   {24250, 47000},   {49999, 54000},
    {69799, 69999},   {143999, 146000},
};

// Band values and typed frequencies are equal when they read the same with five places
// before and five after the separator (ZahlenVergleich(5, 5, '=')).
std::string vergleichsText(double v) { return ZahlenVergleichsText(5, 5, v); }

// ToStrings::vals knows no exponent, but a frequency field has always taken one ("1e3"),
// so such a text is read as the platform reads numbers; values beyond the double range
// are refused.
bool exponentForm(std::string_view s, double& v) {
    if (s.find_first_of("eE") == std::string_view::npos) return false;
    try {
        const Extended x = ToStrings::StrToFloat(s);
        // Written as a negated comparison so that NaN is refused along with infinity and values
        // too large. It has to precede the cast, whose result is undefined for a value outside the
        // range of double.
        if (!(std::fabs(x) <= std::numeric_limits<double>::max())) return false;
        v = static_cast<double>(x);
        return true;
    } catch (const EKonvertFehler&) {
        return false;
    }
}

} // namespace

ToBaender::ToBaender() { reset(); }

void ToBaender::reset() {
    // -1 marks a character that is no band code; the loop below overwrites the entries of the 25
    // codes in use.
    codeIndex_.fill(-1);
    for (std::size_t i = 0; i < arrBaender_.size(); ++i) {
        const BandDef& d = kBands[i];
        TVo5Band b;
        b.cCode = d.code;
        b.sName = d.name;
        b.sNameADIF = d.adif;
        b.dWert = d.wert;
        b.dWertAlt1 = d.alt1;
        b.dWertAlt2 = d.alt2;
        b.sFreqName = d.freqName;
        b.dFreqWert = d.freqWert;
        b.dFreqMin1 = d.min1;
        b.dFreqMax1 = d.max1;
        b.dFreqMin2 = d.min2;
        b.dFreqMax2 = d.max2;
        b.dFreqMin3 = d.min3;
        b.dFreqMax3 = d.max3;
        b.sNameCAB = d.cab;
        b.sFreqCAB = d.freqCab;
        std::size_t k = 0;
        // Nothing checks k against the size of sNameAlt, so the longest alias list, the 20 entries
        // of the 1.2cm band, must fit. Slots left over stay empty and are skipped by
        // indexOfAlias().
        for (const char* a : d.aliases) b.sNameAlt[k++] = a;
        arrBaender_[i] = std::move(b);
        // Formatted once here so that a wavelength lookup formats only its argument. These texts
        // must be renewed whenever a wavelength in arrBaender_ changes.
        vergleich_[i] = {vergleichsText(d.wert), vergleichsText(d.alt1), vergleichsText(d.alt2)};
        codeIndex_[static_cast<unsigned char>(d.code)] = static_cast<signed char>(i);
    }
    // Must follow the loop, since it copies the limits of region 1 from the rows just filled into
    // the active dFreqMin and dFreqMax.
    SetBandgrenzenIARU(1);
    // Cleared first so that slots beyond the end of a constant list read as frequency 0, also
    // after a repeated reset.
    ft8_ = {};
    ft4_ = {};
    ft8kHz_ = {};
    ft4kHz_ = {};
    for (std::size_t i = 0; i < std::size(kFT8); ++i) {
        ft8_[i] = kFT8[i];
        ft8kHz_[i] = toKHz(kFT8[i].freq);
    }
    for (std::size_t i = 0; i < std::size(kFT4); ++i) {
        ft4_[i] = kFT4[i];
        ft4kHz_[i] = toKHz(kFT4[i].freq);
    }
    setupBandgrenzenIARU_ = 1;
}

const TVo5Band* ToBaender::byCode(char c) const {
    int i = BandCode2Index(c);
    return i < 0 ? nullptr : &arrBaender_[static_cast<std::size_t>(i)];
}

int ToBaender::indexOfFreq(double d) const {
    // With the limits of region 1, 14.35 is still in the 20 m band and 14.3501 in none. 7.25 is
    // found only with those of region 2, where 40 m reaches 7.3. NaN fails both comparisons and
    // gives -1.
    for (std::size_t i = 0; i < arrBaender_.size(); ++i)
        if (arrBaender_[i].dFreqMin < d && d <= arrBaender_[i].dFreqMax) return static_cast<int>(i);
    return -1;
}

int ToBaender::indexOfAlias(const std::string& s) const {
    // "20m" with blanks around it becomes "20M" and finds index 17. So does "14M", since some
    // aliases name the frequency instead of the wavelength.
    std::string t = ToStrings::AnsiUpperCase(ToStrings::trim(s));
    if (t.empty()) return -1;
    for (std::size_t i = 0; i < arrBaender_.size(); ++i)
        for (const std::string& a : arrBaender_[i].sNameAlt)
            if (!a.empty() && a == t) return static_cast<int>(i);
    return -1;
}

char ToBaender::Index2BandCode(int i) const {
    if (i < MinIndex() || i > MaxIndex()) return ' ';
    return arrBaender_[static_cast<std::size_t>(i)].cCode;
}

// The cast keeps the index from going negative where char is signed and c lies above 127. Gives -1
// for an unknown code, which callers must test before using it as an index.
int ToBaender::BandCode2Index(char c) const { return codeIndex_[static_cast<unsigned char>(c)]; }

std::string ToBaender::Index2Bandname(int i, enumBandname e) const {
    if (i < MinIndex() || i > MaxIndex()) return {};
    const TVo5Band& b = arrBaender_[static_cast<std::size_t>(i)];
    if (e == eBandnameADIF) return b.sNameADIF;
    if (e == eBandnameMin) {
        std::string s = b.sName;
        // Removes the first blank and the first "m" only: "20 m" becomes "20" and "70 cm" becomes
        // "70c".
        if (auto p = s.find(' '); p != std::string::npos) s.erase(p, 1);
        if (auto p = s.find('m'); p != std::string::npos) s.erase(p, 1);
        return s;
    }
    return b.sName;
}

std::string ToBaender::BandCode2Freqname(char c) const {
    const TVo5Band* b = byCode(c);
    return b ? b->sFreqName : std::string();
}

std::string ToBaender::Code2BandName(char c, bool adif) const {
    // '0' is no code in the table but stands for all bands, so it is answered before the lookup,
    // which would not find it.
    if (c == '0') return "all";
    const TVo5Band* b = byCode(c);
    if (!b) return "???";
    return adif ? b->sNameADIF : b->sName;
}

std::string ToBaender::Code2CabName(char c, bool Freq) const {
    if (c == '0') return "ALL";
    const TVo5Band* b = byCode(c);
    if (!b) return "-";
    return Freq ? b->sFreqCAB : b->sNameCAB;
}

double ToBaender::Code2Freq(char c, char modecode) const {
    // These three pairs of mode and band override the table's frequency; every other pair gets
    // dFreqWert, so 'b' with another mode gives 3.5. An unknown band code gives 0.
    if (modecode == 'a' && c == 'b') return 3.52;
    if (modecode == 'b' && c == 'b') return 3.61;
    if (modecode == 'b' && c == 'e') return 14.126;
    const TVo5Band* b = byCode(c);
    return b ? b->dFreqWert : 0.0;
}

char ToBaender::Freq2Code(double r) const {
    // The answer follows the active limits: 147 gives a blank with those of region 1, whose 2 m
    // band ends at 146, and 'k' with those of regions 2 and 3.
    int i = indexOfFreq(r);
    return i < 0 ? ' ' : arrBaender_[static_cast<std::size_t>(i)].cCode;
}

char ToBaender::FreqS2Code(const std::string& s) const { return Freq2Code(ToStrings::Str2Double(s)); }

double ToBaender::Freq2Band(double f) const {
    if (f == 0) return 0;
    int i = indexOfFreq(f);
    return i < 0 ? 0.0 : arrBaender_[static_cast<std::size_t>(i)].dWert;
}

char ToBaender::Band2Code(double b) const {
    const std::string t = vergleichsText(b);
    for (std::size_t i = 0; i < arrBaender_.size(); ++i)
        if (vergleich_[i].wert == t) return arrBaender_[i].cCode;
    return ' ';
}

std::string ToBaender::Band2Name(double B, bool adif) const {
    const std::string t = vergleichsText(B);
    for (std::size_t i = 0; i < arrBaender_.size(); ++i)
        if (vergleich_[i].wert == t) return adif ? arrBaender_[i].sNameADIF : arrBaender_[i].sName;
    return {};
}

double ToBaender::Band2Freq(double B, const std::string&) const {
    if (B == 0) return 0;
    const std::string t = vergleichsText(B);
    for (std::size_t i = 0; i < arrBaender_.size(); ++i) {
        const TVo5Band& b = arrBaender_[i];
        const VergleichsTexte& v = vergleich_[i];
        // Alternatives let a centimetre band be given in centimetres: 23 matches alt1 of the 0.23
        // row and gives 1240. The tests for above 0 keep an input of -1 from matching the rows
        // that have no alternative. The mode argument is not used.
        if (v.wert == t || (b.dWertAlt1 > 0 && v.alt1 == t) || (b.dWertAlt2 > 0 && v.alt2 == t))
            return b.dFreqWert;
    }
    return 0;
}

char ToBaender::BandName2Code(const std::string& s) const {
    int i = indexOfAlias(s);
    return i < 0 ? ' ' : arrBaender_[static_cast<std::size_t>(i)].cCode;
}

double ToBaender::BandName2Freq(const std::string& band, const std::string&) const {
    int i = indexOfAlias(band);
    return i < 0 ? 0.0 : arrBaender_[static_cast<std::size_t>(i)].dFreqWert;
}

std::string ToBaender::BandName2FreqS(const std::string& band, const std::string& mode) const {
    if (band.empty()) return {};
    double f = BandName2Freq(band, mode);
    // 0 is BandName2Freq()'s answer for an unknown band and becomes an empty text. A known one is
    // written with a decimal comma, so "30m" gives "10,1".
    if (f == 0) return {};
    return ToStrings::CharReplace(ToStrings::FloatToStr(f), '.', ',');
}

std::string FrequenzText(double mhz, int nachkomma, int vorkomma) {
    const auto f = static_cast<Extended>(mhz);
    const std::string t = ToStrings::Str(f, vorkomma, nachkomma, '.');
    // A "*" in the first text makes it be formatted again with 0 in place of vorkomma, so the
    // digits take precedence over the alignment.
    return vorkomma > 0 && t.find('*') != std::string::npos ? ToStrings::Str(f, 0, nachkomma, '.') : t;
}

std::string ToBaender::FreqName2BandName(const std::string& s) const {
    // Needed because the 630 m and 2190m rows have an empty frequency name: an empty input would
    // otherwise be answered with "630m". FreqName2Freq() has the same test for the same reason.
    if (s.empty()) return {};
    for (const TVo5Band& b : arrBaender_)
        if (b.sFreqName == s) return b.sNameADIF;
    return {};
}

double ToBaender::FreqName2Freq(const std::string& s) const {
    if (s.empty()) return 0;
    for (const TVo5Band& b : arrBaender_)
        if (b.sFreqName == s) return b.dFreqWert;
    return 0;
}

std::string ToBaender::Freq2BandName(double d, enumBandname Mode) const {
    int i = indexOfFreq(d);
    if (i < 0) {
        // The two fixed-width forms return blanks of their full width, so columns stay aligned for
        // a frequency outside the bands too.
        switch (Mode) {
        case eBandname5Zeichen: return "     ";
        case eBandName4Zeichen: return "    ";
        case eBandnameMitFrageZeichen: return "???";
        default: return {};
        }
    }
    const TVo5Band& b = arrBaender_[static_cast<std::size_t>(i)];
    if (Mode == eBandnameADIF) return b.sNameADIF;
    std::string name = ToStrings::trim(b.sName);
    switch (Mode) {
    case eBandName4Zeichen: {
        if (auto p = name.find(' '); p != std::string::npos) name.erase(p, 1);
        // resize pads and cuts: "20 m" loses its blank and gets one at the end, while "2190m" is
        // shortened to "2190".
        name.resize(4, ' ');
        return name;
    }
    case eBandname5Zeichen:
        name.resize(5, ' ');
        return name;
    case eBandnameOhneLZ: {
        std::string r;
        for (char ch : name)
            if (ch != ' ') r += ch;
        return r;
    }
    default: return name;
    }
}

std::string ToBaender::Freq2BandName(const std::string& s, enumBandname Mode) const {
    return Freq2BandName(ToStrings::Str2Double(s), Mode);
}

double ToBaender::FreqGrenzen(double f, bool zehn, const std::string& Mode) const {
    if (f == 0) return 0;
    const std::string t = vergleichsText(f);
    auto gleich = [&t](double wert) { return t == vergleichsText(wert); };
    // Has to come before the wavelength lookup, because 10 is also the 10 m band: with zehn set it
    // means 10.1 MHz, without it Band2Freq() answers 28.
    if (zehn && gleich(10)) return 10.1;
    // Wavelengths take precedence over frequencies, so 20 gives 14 and 160 gives 1.815. A value
    // that matches no wavelength, such as 14, goes on to the tests below and here comes back
    // unchanged.
    if (double b = Band2Freq(f, Mode); b != 0) return b;
    if (gleich(18)) return 18.1;
    if (gleich(1.8)) return 1.815;
    if (gleich(10)) return 10.1;
    if (gleich(24.8) || gleich(24)) return 24.89;
    for (const Range& r : kKHzRanges)
        if (r.lo < f && f <= r.hi) return f / 1000.0;
    // Above the listed ranges everything counts as kHz: 432174 becomes 432.174.
    if (f > 320000) return f / 1000.0;
    return f;
}

std::string ToBaender::FreqGrenzenStr(const std::string& fs, bool zehn, const std::string& Mode) const {
    double v = 0;
    // exponentForm() is asked only when vals refuses the text. If both refuse it, the input is
    // returned untouched, so a typing error stays visible to the user.
    if (!ToStrings::vals(fs, v) && !exponentForm(fs, v)) return fs;
    // Large enough for any double in this format: at most 309 digits before the point, a sign, the
    // point, five decimals and the closing zero. "14074" comes out as "14.07400".
    char buf[400];
    std::snprintf(buf, sizeof buf, "%.5f", FreqGrenzen(v, zehn, Mode));
    return ToStrings::trim(buf);
}

void ToBaender::SetBandgrenzenIARU(int region) {
    // A region outside 0 to 3 leaves the limits as they are; 0 is treated like 1. Only the active
    // limits change here, not setupBandgrenzenIARU_, which Mitband() reads.
    if (region < 0 || region > 3) return;
    for (TVo5Band& b : arrBaender_) {
        switch (region) {
        case 2:
            b.dFreqMin = b.dFreqMin2;
            b.dFreqMax = b.dFreqMax2;
            break;
        case 3:
            b.dFreqMin = b.dFreqMin3;
            b.dFreqMax = b.dFreqMax3;
            break;
        default:
            b.dFreqMin = b.dFreqMin1;
            b.dFreqMax = b.dFreqMax1;
        }
    }
}

bool ToBaender::TestFT8Freq(std::int64_t KHz) const { return testFT(ft8_, ft8kHz_, KHz); }
bool ToBaender::TestFT4Freq(std::int64_t KHz) const { return testFT(ft4_, ft4kHz_, KHz); }
std::int64_t ToBaender::RoundFT8Freq(std::int64_t KHz) const { return roundFT(ft8_, ft8kHz_, KHz); }
std::int64_t ToBaender::RoundFT4Freq(std::int64_t KHz) const { return roundFT(ft4_, ft4kHz_, KHz); }

bool ToBaender::Mitband(char c) const {
    // The 33 cm and 1.25 m bands count only when region 2 is set. Any other character gives true,
    // even one that is no band code, so this does not check a code.
    if (c == 'x' || c == 'y') return setupBandgrenzenIARU_ == 2;
    return true;
}

ToBaender& Baender() {
    // Created on the first call and shared by all callers, so a reset() or a change of limits
    // through this reference affects every later lookup in the program.
    static ToBaender instance;
    return instance;
}
