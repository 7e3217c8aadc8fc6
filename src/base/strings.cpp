/*
 * Converts numbers to text and back, edits texts, and reads and writes separated values, ADIF
 * fields, record keys and registry texts. Numbers leave by two routes: FloatToStr and FloatToStrF
 * lay out digits from signifikant(), while Str, NullStr and the mask methods mostly fill a picture
 * mask in formatiere(). FindeWertCSVPrim and SetzeWertCSV pick a layout once per line and walk it
 * with schritt(). The first route and StrToFloat depend on the shared GlobDezimalTrenner at call
 * time; masks carry their own separator. Text positions count from 1, with 0 for not found.
 */
#include "base/strings.h"

#include "base/globals.h"
#include "platform/cp1252.h"
#include "platform/paths.h"
#include "platform/registry.h"
#include "platform/textcodec.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>

namespace {

// Methods that pass their text through kurz() cut it silently at this length, and clampLen() holds
// requested lengths to the same limit.
constexpr std::size_t kShortMax = 255;

// A one-byte-length parameter holds at most 255 characters.
std::string_view kurz(std::string_view s) { return s.substr(0, std::min(s.size(), kShortMax)); }

bool isDigit(char c) { return c >= '0' && c <= '9'; }
// A plain char may be signed; without this step a byte such as 0xE4 (ä) would compare below the
// blank and be trimmed away.
unsigned char uc(char c) { return static_cast<unsigned char>(c); }
// Changes a to z only; umlauts keep their case here, unlike in zv::cp1252::upper().
char asciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; }
char asciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

// Every byte up to the blank counts as white space, so tabs, line breaks and NULs go too. The
// result points into s and lives no longer than its characters.
std::string_view trimView(std::string_view s) {
    std::size_t b = 0, e = s.size();
    while (b < e && uc(s[b]) <= ' ') ++b;
    while (e > b && uc(s[e - 1]) <= ' ') --e;
    return s.substr(b, e - b);
}

int clampLen(int len, int max) { return len < 0 ? 0 : len > max ? max : len; }

// Takes the opposite of the decimal separator, so the two can never be the same character.
char tausenderTrenner() { return GlobDezimalTrenner == '.' ? ',' : '.'; }

// ---- floating-point text helpers ------------------------------------------------------

// Fixed-point text of a non-negative value with `places` decimals, right-aligned in
// `width` characters ("." as decimal point). Empty when the value is not finite.
std::string festText(Extended v, int width, int places) {
    // formatiere() relies on the empty text: it reads it as a value that does not fit and fills
    // the mask with stars.
    if (!std::isfinite(v)) return {};
    char small[160];
    std::string out;
    auto r = std::to_chars(small, small + sizeof small, v, std::chars_format::fixed, places);
    if (r.ec == std::errc()) {
        out.assign(small, r.ptr);
    } else {
        // The small buffer was too short. The largest 80-bit value has 4933 integer digits, so
        // this size holds any value plus its decimals.
        std::string big(static_cast<std::size_t>(places) + 5100, '\0');
        r = std::to_chars(big.data(), big.data() + big.size(), v, std::chars_format::fixed, places);
        out.assign(big.data(), r.ptr);
    }
    // Pads but never cuts: 12.5 with width 6 and 2 places gives " 12.50", and a longer text is
    // returned whole for the caller to check.
    if (static_cast<int>(out.size()) < width) out.insert(0, static_cast<std::size_t>(width) - out.size(), ' ');
    return out;
}

// Significant digits of |v| rounded to `precision` digits and the decimal exponent of
// the first one: v = d.ddd x 10^exp.
struct Ziffern {
    std::string d;
    int exp = 0;
};

// Lets to_chars round in scientific form and takes the text apart: 1234.5 with precision 3 becomes
// "1.23e+03", hence d = "123" and exp = 3. The sign is dropped, so callers add it. The precision
// must be at least 1 and small enough for buf.
Ziffern signifikant(Extended v, int precision) {
    char buf[96];
    auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific, precision - 1);
    Ziffern z;
    const char* p = buf;
    for (; p < r.ptr && *p != 'e'; ++p)
        if (isDigit(*p)) z.d += *p;
    // from_chars refuses a leading "+", so it is stepped over; a "-" stays and is read as part of
    // the exponent.
    if (p < r.ptr) std::from_chars(p + (p[1] == '+' ? 2 : 1), r.ptr, z.exp);
    return z;
}

// Ignores characters other than digits, and is true for an empty text as well.
bool nurNullen(std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return !isDigit(c) || c == '0'; });
}

std::string nichtEndlich(Extended v) {
    if (std::isnan(v)) return "NAN";
    return v < 0 ? "-INF" : "INF";
}

// Exponent 5 with four digits and plusSign gives "E+0005"; exponent -5 with no minimum gives
// "E-5".
std::string exponentText(int exp, int minDigits, bool plusSign) {
    std::string digits = std::to_string(exp < 0 ? -exp : exp);
    if (static_cast<int>(digits.size()) < minDigits) digits.insert(0, static_cast<std::size_t>(minDigits) - digits.size(), '0');
    return std::string("E") + (exp < 0 ? "-" : plusSign ? "+" : "") + digits;
}

// General layout: up to `precision` significant digits without trailing zeros, fixed
// while the value is at least 0.00001 and has at most `precision` integer digits.
std::string allgemein(Extended v, int precision, int expDigits) {
    if (!std::isfinite(v)) return nichtEndlich(v);
    if (v == 0) return "0";
    Ziffern z = signifikant(v, precision);
    while (z.d.size() > 1 && z.d.back() == '0') z.d.pop_back();
    std::string out = v < 0 ? "-" : "";
    const char sep = GlobDezimalTrenner;
    // With precision 15, 10^15 already needs 16 integer digits and becomes "1E15"; 0.00001 (exp
    // -5) stays fixed, while 0.000001 becomes "1E-6".
    if (z.exp >= precision || z.exp < -5) {
        out += z.d[0];
        if (z.d.size() > 1) out += sep + z.d.substr(1);
        return out + exponentText(z.exp, expDigits, false);
    }
    // For 0.00001 the exponent is -5, so four zeros go between the separator and the digit 1.
    if (z.exp < 0) return out + "0" + sep + std::string(static_cast<std::size_t>(-z.exp - 1), '0') + z.d;
    const std::size_t intLen = static_cast<std::size_t>(z.exp) + 1;
    // Puts back the integer zeros cut off above: 1200 was reduced to "12", has four integer digits
    // and gets two zeros again.
    if (z.d.size() <= intLen) return out + z.d + std::string(intLen - z.d.size(), '0');
    return out + z.d.substr(0, intLen) + sep + z.d.substr(intLen);
}

// Sets a separator wherever the number of digits still to come is a multiple of three: "1234567"
// becomes "1.234.567" when the decimal separator is a comma. Expects digits without a sign, since
// a sign would be counted as a digit.
std::string gruppiert(std::string_view ganz) {
    std::string out;
    const std::size_t n = ganz.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0) out += tausenderTrenner();
        out += ganz[i];
    }
    return out;
}

// Fixed layout with `digits` decimals and at most `precision` significant digits.
std::string festFormat(Extended v, int precision, int digits, bool gruppieren) {
    Ziffern z = signifikant(v, precision);
    // More integer digits than the precision allows cannot be shown fixed: 123456789 with
    // precision 8 goes to the general layout and becomes "1,2345679E8" with a decimal comma.
    if (v != 0 && z.exp + 1 > precision) return allgemein(v, precision, 0);
    std::string t = festText(std::fabs(v), 0, digits);
    // Counts the digits from the first non-zero one on, so "0.05" has one significant digit.
    std::size_t sig = 0;
    bool begonnen = false;
    for (char c : t) {
        if (c != '0' && c != '.') begonnen = true;
        if (begonnen && isDigit(c)) ++sig;
    }
    std::string ganz, bruch;
    if (sig <= static_cast<std::size_t>(precision)) {
        const std::size_t punkt = t.find('.');
        ganz = t.substr(0, punkt);
        if (punkt != std::string::npos) bruch = t.substr(punkt + 1);
    } else {
        // The precision binds before the decimals do: digits behind it are zeros.
        ganz = z.exp >= 0 ? std::string() : "0";
        // Example with 12.3456, precision 3 and 4 decimals: d is "123" and exp is 1, so the
        // integer part is "12" and the decimals become "3000".
        for (int i = 0; i <= z.exp; ++i) ganz += i < static_cast<int>(z.d.size()) ? z.d[static_cast<std::size_t>(i)] : '0';
        for (int j = 1; j <= digits; ++j) {
            // For values below 1 the index starts negative, which yields the zeros behind the
            // separator: 0.05 has exp -2, so its first decimal has index -1 and its second index
            // 0.
            const int idx = z.exp + j;
            bruch += idx >= 0 && idx < static_cast<int>(z.d.size()) ? z.d[static_cast<std::size_t>(idx)] : '0';
        }
    }
    // A value that rounds to zero loses its minus: -0.001 with 2 decimals shows no sign. Both
    // parts are tested, because either may hold the last non-zero digit.
    std::string out = v < 0 && !(nurNullen(ganz) && nurNullen(bruch)) ? "-" : "";
    out += gruppieren ? gruppiert(ganz) : ganz;
    if (!bruch.empty()) out += GlobDezimalTrenner + bruch;
    return out;
}

// ---- reading numbers -------------------------------------------------------------

// Reads a whole text as a decimal number ("." as point, optional exponent, no sign).
template <typename T>
bool leseZahl(std::string_view s, T& v) {
    // Cleared first, so a failed read leaves 0; vals() and vals1000000e() calculate with that 0.
    v = 0;
    // from_chars would also take a minus sign or words such as "inf", so the first character must
    // be a digit or the point.
    if (s.empty() || !(isDigit(s[0]) || s[0] == '.')) return false;
    T x{};
    auto r = std::from_chars(s.data(), s.data() + s.size(), x, std::chars_format::general);
    // Characters left over make the whole text invalid, not just its tail.
    if (r.ec != std::errc() || r.ptr != s.data() + s.size()) return false;
    v = x;
    return true;
}

// The platform's float reading: blanks around, optional sign, digits with the decimal
// separator sep, optional exponent.
bool leseFloat(std::string_view s, char sep, Extended& v) {
    // Checks the form itself and copies the number into n with "." as the point, because
    // from_chars knows no other separator. On failure v keeps its old value.
    s = trimView(s);
    std::string n;
    n.reserve(s.size());
    std::size_t i = 0;
    bool negativ = false;
    // The sign is kept out of n, since from_chars does not accept a leading "+".
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negativ = s[i++] == '-';
    std::size_t ziffern = 0;
    for (; i < s.size() && isDigit(s[i]); ++i, ++ziffern) n += s[i];
    if (i < s.size() && s[i] == sep) {
        n += '.';
        for (++i; i < s.size() && isDigit(s[i]); ++i, ++ziffern) n += s[i];
    }
    // One digit on either side of the separator is enough: "5," and ",5" are numbers, a lone ","
    // is not.
    if (ziffern == 0) return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        n += 'e';
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) n += s[i++];
        std::size_t expZiffern = 0;
        for (; i < s.size() && isDigit(s[i]); ++i, ++expZiffern) n += s[i];
        if (expZiffern == 0) return false;
    }
    // Something behind the number, such as a unit or a second separator, makes it invalid.
    if (i != s.size()) return false;
    Extended x{};
    auto r = std::from_chars(n.data(), n.data() + n.size(), x, std::chars_format::general);
    // This also catches a value too large for Extended, which from_chars reports as an error.
    if (r.ec != std::errc() || r.ptr != n.data() + n.size()) return false;
    v = negativ ? -x : x;
    return true;
}

// ---- picture masks ---------------------------------------------------------------

bool istMaskenZeichen(char c) {
    switch (c) {
    case '#': case '@': case '*': case '$': case '-': case '+': case ',': case '.':
        return true;
    default:
        return false;
    }
}

// The places that take a character of the number. Signs and separators in the mask are handled on
// their own.
bool istZiffernPlatz(char c) { return c == '#' || c == '@' || c == '*' || c == '$'; }

// Merges the digits of R into the first numeric field of the mask.
std::string formatiere(std::string mask, Extended R) {
    const std::size_t n = mask.size();
    std::size_t startF = 0;
    while (startF < n && !istMaskenZeichen(mask[startF])) ++startF;
    // A mask without a numeric field is plain text and comes back unchanged.
    if (startF == n) return mask;

    // fill takes the place of leading blanks. addMinus stays true while the mask has no sign place
    // of its own, since a minus must then be put in front of the digits.
    char fill = ' ';
    bool dollar = false, addMinus = true;
    std::size_t endF = startF; // one behind the field
    // Ends up at the last separator of the field, which is the decimal point; earlier ones group.
    // In "#.###,##" the comma wins.
    std::size_t dotPos = std::string::npos;
    for (; endF < n && istMaskenZeichen(mask[endF]); ++endF) {
        switch (mask[endF]) {
        case '*': fill = '*'; break;
        case '@': fill = '0'; break;
        case '$': dollar = true; break;
        case '-': case '+': addMinus = false; break;
        case ',': case '.': dotPos = endF; break;
        default: break;
        }
    }
    // With zeros as fill there is no blank left in which a currency sign could stand.
    if (fill == '0') dollar = false;

    // The sign is remembered apart, so that festText() sees a non-negative value as it requires.
    const bool negative = R < 0;
    R = std::fabs(R);
    int digits = 0, places = 0;
    for (std::size_t i = startF; i < endF; ++i) {
        if (!istZiffernPlatz(mask[i])) continue;
        ++digits;
        if (dotPos != std::string::npos && i > dotPos) ++places;
    }
    // The point takes up one character in the formatted number: "##,##" has four digit places but
    // needs a width of 5.
    if (places > 0) ++digits;
    // Counts the leading blanks needed for a currency sign and an added minus. A minus is added
    // only where the fill is a blank.
    int extras = dollar ? 1 : 0;
    if (negative && addMinus && fill == ' ')
        ++extras;
    else
        addMinus = false;

    std::string S = festText(R, digits, places);
    std::size_t blanks = 0;
    while (blanks < S.size() && S[blanks] == ' ') ++blanks;
    const std::size_t firstDigit = blanks;
    // Example: -12 in "##" fills both places and leaves no blank for the minus, so the number does
    // not fit.
    const bool wontFit = S.empty() || S.size() > static_cast<std::size_t>(digits) || blanks < static_cast<std::size_t>(extras);
    if (wontFit) {
        // Digit places turn into stars instead of showing a shortened, misleading number; sign
        // places still show the sign.
        for (std::size_t i = startF; i < endF; ++i) {
            if (istZiffernPlatz(mask[i])) mask[i] = '*';
            else if (mask[i] == '+') mask[i] = negative ? '-' : '+';
            else if (mask[i] == '-') mask[i] = negative ? '-' : ' ';
        }
        return mask;
    }

    // Leading blanks become the fill; the currency sign goes into the last of them and
    // an added minus sign into the one before.
    std::fill(S.begin(), S.begin() + static_cast<std::ptrdiff_t>(blanks), fill);
    // The fit test above ensured enough blanks for both signs, so neither index can fall below 0.
    // In the mask "$####" the value -12 becomes " -$12".
    if (dollar) S[--blanks] = '$';
    if (addMinus) S[blanks - 1] = '-';

    // Placed from right to left, so that the last decimal meets the last digit place of the mask.
    std::size_t rest = S.size(); // characters of S not yet placed
    // Steps over the "." of S, because the separator in the mask stays where it is. Example: 3.5
    // in "##,##" gives S = " 3.50"; the places receive 0, 5, 3 and a blank, and the result is "
    // 3,50".
    auto nimm = [&](std::size_t i) {
        if (rest > 0) {
            mask[i] = S[--rest];
            if (rest > 0 && S[rest - 1] == '.') --rest;
        } else {
            mask[i] = fill;
        }
    };
    for (std::size_t i = endF; i-- > startF;) {
        const char c = mask[i];
        if (istZiffernPlatz(c)) {
            nimm(i);
        } else if (c == '+') {
            mask[i] = negative ? '-' : '+';
        } else if (c == '-') {
            mask[i] = negative ? '-' : ' ';
        } else if (i != dotPos && rest <= firstDigit) {
            nimm(i); // a grouping separator left of all digits
        }
    }
    return mask;
}

// Reading a number takes one power of ten per call. Up to 10^27 every power is exact in
// an Extended (5^27 fits its 64-bit mantissa), so the table holds the very values pow
// gives, without pow's cost on every frequency read.
Extended zehnHoch(std::size_t n) {
    static constexpr auto kPotenzen = [] {
        std::array<Extended, 28> t{};
        Extended p = 1;
        for (Extended& x : t) {
            x = p;
            p *= 10;
        }
        return t;
    }();
    // A fraction of 28 digits or more is beyond the table and takes the slower way.
    return n < kPotenzen.size() ? kPotenzen[n] : std::pow(10.0L, static_cast<Extended>(n));
}

// ---- separated values ------------------------------------------------------------

enum class Layout { Plain, QuotedSemi, QuotedComma };

// Judges the whole line once. Quotes alone do not make a quoted layout: a quoted separator such as
// ";" between two quotes must occur, and the semicolon form wins when both are present.
Layout layoutOf(std::string_view s) {
    if (s.find('"') == std::string_view::npos) return Layout::Plain;
    if (s.find("\";\"") != std::string_view::npos) return Layout::QuotedSemi;
    if (s.find("\",\"") != std::string_view::npos) return Layout::QuotedComma;
    return Layout::Plain;
}

// Moves rest past one column; false when the walk stops there.
bool schritt(Layout l, std::string_view& rest) {
    std::size_t p;
    switch (l) {
    // Quotes have no meaning in this layout, so a semicolon inside them separates too.
    case Layout::Plain:
        p = rest.find(';');
        if (p == std::string_view::npos) return false;
        rest.remove_prefix(p + 1);
        return true;
    case Layout::QuotedSemi:
        // The walk goes on only while a closing quote with a semicolon lies ahead.
        p = rest.find("\";");
        if (p == std::string_view::npos) return false;
        // Columns may be mixed. In 5;"a";"b" the first is unquoted and ends at the next semicolon,
        // a quoted one ends at quote plus semicolon.
        if (!rest.empty() && rest[0] == '"')
            rest.remove_prefix(p + 2);
        else
            rest.remove_prefix(rest.find(';') + 1);
        return true;
    case Layout::QuotedComma:
        p = rest.find("\",");
        if (p == std::string_view::npos) return false;
        // Quote and comma go, so rest begins with the opening quote of the next value.
        rest.remove_prefix(p + 2);
        return true;
    }
    return false;
}

// The raw value at the start of rest; false for an empty value.
bool rohWert(Layout l, std::string_view rest, std::string_view& raw) {
    // Reads without moving on; schritt() does the moving. Quotes stay on the value and are removed
    // in saeubere().
    std::size_t p;
    switch (l) {
    case Layout::Plain:
    case Layout::QuotedSemi:
        if (!rest.empty() && rest[0] == ';') return false;
        if (l == Layout::QuotedSemi && !rest.empty() && rest[0] == '"') {
            // Searching for quote plus semicolon keeps a semicolon inside the quotes: "a;b";"c"
            // yields "a;b" as its first value.
            p = rest.find("\";");
            if (p != std::string_view::npos) {
                raw = rest.substr(0, p + 1);
                return true;
            }
        }
        // Without a further semicolon find() returns npos, and the rest of the line is the last
        // value.
        raw = rest.substr(0, rest.find(';'));
        return true;
    case Layout::QuotedComma:
        p = rest.find("\",");
        raw = p == std::string_view::npos ? rest : rest.substr(0, p + 1);
        return true;
    }
    return false;
}

// Trimmed, a leading and then a trailing double quote removed, trimmed again; without
// dotrim one leading blank of the raw value is kept for values of 3 characters or more.
std::string saeubere(std::string_view raw, bool dotrim) {
    // Removes at most one quote from each end, so quotes inside the value survive.
    const std::string_view getrimmt = trimView(raw);
    std::string_view t = getrimmt;
    if (!t.empty() && t.front() == '"') t.remove_prefix(1);
    if (!t.empty() && t.back() == '"') t.remove_suffix(1);
    t = trimView(t);
    std::string out;
    // The length is measured with the quotes still on; a kept blank stands in front of the cleaned
    // value, so a raw text of blank plus "abc" in quotes gives " abc".
    if (!dotrim && !raw.empty() && raw[0] == ' ' && getrimmt.size() >= 3) {
        out.reserve(t.size() + 1);
        out += ' ';
    }
    out += t;
    return out;
}

// The value at the walk's position; da tells whether one was taken.
std::string wertHier(Layout l, std::string_view rest, bool dotrim, bool& da) {
    std::string_view raw;
    // da is left alone when there is no value, so callers have to set it to false beforehand.
    if (!rohWert(l, rest, raw)) return {};
    // Blanks alone count as no value in the plain layout only; a quoted empty value counts as one
    // that was taken.
    if (l == Layout::Plain && trimView(raw).empty()) return {};
    da = true;
    return saeubere(raw, dotrim);
}

// Comma text of a string list: values separated by "," or by blanks, double quotes
// group a value ("" inside stands for one quote).
std::vector<std::string> leseKommaText(std::string_view s) {
    std::vector<std::string> list;
    // Reading stops at the first NUL; without one, find() returns npos and the length decides.
    const std::size_t ende = std::min(s.size(), s.find('\0'));
    std::size_t p = 0;
    auto leer = [&]() {
        while (p < ende && uc(s[p]) <= ' ') ++p;
    };
    leer();
    while (p < ende) {
        std::string v;
        if (s[p] == '"') {
            ++p;
            // A missing closing quote is no error: the value then runs to the end of the text.
            while (p < ende) {
                if (s[p] == '"') {
                    if (p + 1 < ende && s[p + 1] == '"') {
                        v += '"';
                        p += 2;
                        continue;
                    }
                    ++p;
                    break;
                }
                v += s[p++];
            }
        } else {
            const std::size_t a = p;
            while (p < ende && uc(s[p]) > ' ' && s[p] != ',') ++p;
            v.assign(s.substr(a, p - a));
        }
        list.push_back(std::move(v));
        leer();
        if (p < ende && s[p] == ',') {
            // A comma at the very end stands for one more, empty value: "a," yields "a" and an
            // empty text.
            if (p + 1 == ende) list.emplace_back();
            do ++p;
            while (p < ende && uc(s[p]) <= ' ');
        }
    }
    return list;
}

std::string schreibeKommaText(const std::vector<std::string>& list) {
    // An empty text would read back as no values at all, so a single empty value needs its quotes.
    if (list.size() == 1 && list[0].empty()) return "\"\"";
    std::string out;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string& v = list[i];
        if (i > 0) out += ',';
        // Quotes go around whatever leseKommaText() would otherwise split or misread.
        const bool quoten = std::any_of(v.begin(), v.end(), [](char c) { return uc(c) <= ' ' || c == '"' || c == ','; });
        if (!quoten) {
            out += v;
            continue;
        }
        out += '"';
        for (char c : v) {
            if (c == '"') out += '"';
            out += c;
        }
        out += '"';
    }
    return out;
}

std::string ersetzeAlle(std::string_view s, std::string_view was, std::string_view durch) {
    // An empty search text matches everywhere without moving on, and the loop would never end.
    if (was.empty()) return std::string(s);
    std::string out;
    out.reserve(s.size());
    std::size_t a = 0;
    // The search continues behind the match in the source, so inserted text is never replaced
    // again: replacing "aa" by "b" in "aaa" gives "ba".
    for (std::size_t p; (p = s.find(was, a)) != std::string_view::npos; a = p + was.size()) {
        out += s.substr(a, p - a);
        out += durch;
    }
    out += s.substr(a);
    return out;
}

} // namespace

// ---- conversion error and sortable keys ---------------------------------------------

EKonvertFehler::EKonvertFehler(std::string_view wert)
    : std::runtime_error(std::string(kText) + ": \"" + std::string(wert.substr(0, 60)) + "\""), wert_(wert) {}

// Spreads the number over five bytes whose byte order as text is the numeric order. 1 becomes 81
// 80 80 80 81 and 300 becomes 81 80 80 82 AC (hex).
std::string IFDLongToKey(std::int32_t L) {
    const auto u = static_cast<std::uint32_t>(L);
    std::string k(5, '\0');
    // Adding 0x80 flips the sign bit, so negative numbers sort first: -1 starts with 0x71 and 0
    // with 0x81. The added 1 keeps this byte from being NUL.
    k[0] = static_cast<char>(((u >> 28) * 16 + 0x81) & 0xFF);
    // Seven bits per byte with the top bit set, so no NUL can occur and the order within the byte
    // is kept.
    k[1] = static_cast<char>(((u >> 21) & 0x7F) | 0x80);
    k[2] = static_cast<char>(((u >> 14) & 0x7F) | 0x80);
    k[3] = static_cast<char>(((u >> 7) & 0x7F) | 0x80);
    k[4] = static_cast<char>((u & 0x7F) | 0x80);
    return k;
}

// Inverse of IFDLongToKey(). Bytes beyond the fifth are ignored and missing ones count as 0, so an
// empty key gives -2147483648 and not 0.
std::int32_t IFDKeyToLong(std::string_view K) {
    std::uint32_t c[5] = {0, 0, 0, 0, 0};
    for (std::size_t i = 0; i < 5 && i < K.size(); ++i) c[i] = static_cast<std::uint8_t>(K[i]);
    // Joins the 7-bit groups into whole bytes again. For 300, c[3] = 0x82 and c[4] = 0xAC give b0
    // = 44 and b1 = 1, which is 256 + 44.
    const std::uint32_t b0 = ((c[3] << 7) | (c[4] & 0x7F)) & 0xFF;
    const std::uint32_t b1 = ((c[2] << 6) | ((c[3] >> 1) & 0x3F)) & 0xFF;
    const std::uint32_t b2 = ((c[1] << 5) | ((c[2] >> 2) & 0x1F)) & 0xFF;
    // The XOR takes back the flipped sign bit.
    const std::uint32_t b3 = (((c[0] & 0xF0) | ((c[1] >> 3) & 0x0F)) ^ 0x80) & 0xFF;
    return static_cast<std::int32_t>((b3 << 24) | (b2 << 16) | (b1 << 8) | b0);
}

// ---- trimming, padding, case ------------------------------------------------------

std::string ToStrings::trim(std::string_view s) { return std::string(trimView(s)); }

// Removes blanks and tabs but no other control characters, unlike trim(). The cut to 255 comes
// first, so leading blanks count towards the limit.
std::string ToStrings::_TrimSpaces(std::string_view s) {
    s = kurz(s);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    return std::string(s);
}

std::string ToStrings::_TrimLastSpaces(std::string_view s) {
    s = kurz(s);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return std::string(s);
}

// Uneven on purpose of the data it accepts: NULs are removed in front only, and a NUL at the end
// also protects the blanks before it.
std::string ToStrings::TrimSpacesmit0(std::string_view s) {
    s = kurz(s);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    while (!s.empty() && (s.front() == ' ' || s.front() == '\0')) s.remove_prefix(1);
    return std::string(s);
}

// True for a text without characters, too.
bool ToStrings::Empty(std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return c == ' ' || c == '\0'; });
}

std::string ToStrings::AnsiUpperCase(std::string_view s) { return zv::cp1252::upper(s); }
std::string ToStrings::AnsiLowerCase(std::string_view s) { return zv::cp1252::lower(s); }
// Cuts to 255 characters, which AnsiUpperCase() does not do.
std::string ToStrings::StUpcase(std::string_view s) { return zv::cp1252::upper(kurz(s)); }
std::string ToStrings::StLocase(std::string_view s) { return zv::cp1252::lower(kurz(s)); }

// Leaves umlauts as they are; use AnsiUpperCase() where they matter.
std::string ToStrings::FastUpperCase(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = asciiUpper(c);
    return out;
}

std::string ToStrings::FastLowerCase(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = asciiLower(c);
    return out;
}

char ToStrings::UpCase(char c) { return asciiUpper(c); }

std::string ToStrings::CharStr(char ch, std::uint8_t len) { return std::string(len, ch); }

// Fills on the right up to len. A longer text is not shortened to len, only to 255.
std::string ToStrings::PadCh(std::string_view s, char ch, int len) {
    std::string out(kurz(s));
    const auto n = static_cast<std::size_t>(clampLen(len, kShortMax));
    if (out.size() < n) out.append(n - out.size(), ch);
    return out;
}

std::string ToStrings::Pad(std::string_view s, int len) { return PadCh(s, ' ', len); }

std::string ToStrings::LeftPadCh(std::string_view s, char ch, int len) {
    s = kurz(s);
    const auto n = static_cast<std::size_t>(clampLen(len, kShortMax));
    if (s.size() >= n) return std::string(s);
    return std::string(n - s.size(), ch) + std::string(s);
}

// Has no upper limit, unlike LeftPadCh(), so texts and widths over 255 are kept.
std::string ToStrings::LeftPad(std::string_view s, int len) {
    const auto n = static_cast<std::size_t>(len < 0 ? 0 : len);
    if (s.size() >= n) return std::string(s);
    return std::string(n - s.size(), ' ') + std::string(s);
}

std::string ToStrings::CenterCh(std::string_view s, char ch, int width) {
    s = kurz(s);
    const auto w = static_cast<std::size_t>(clampLen(width, kShortMax));
    if (s.size() >= w) return std::string(s);
    std::string out(w, ch);
    // An odd spare character goes to the right: "ab" in width 5 gets one in front and two behind.
    out.replace((w - s.size()) / 2, s.size(), s);
    return out;
}

std::string ToStrings::Center(std::string_view s, int width) { return CenterCh(s, ' ', width); }

// Lengthening appends NULs, not blanks, and a negative length empties the text.
void ToStrings::SetLenAnsi(std::string& s, int newLength) { s.resize(static_cast<std::size_t>(newLength < 0 ? 0 : newLength)); }

void ToStrings::SetLenShort(std::string& s, int newLength) {
    s.resize(static_cast<std::size_t>(clampLen(newLength, kShortMax)));
}

std::string ToStrings::CharReplace(std::string_view source, char oldChar, char newChar) {
    std::string out(source);
    std::replace(out.begin(), out.end(), oldChar, newChar);
    return out;
}

// NUL stands for no character, so the result is empty instead of a text holding a NUL.
std::string ToStrings::char2str(char c) { return c == '\0' ? std::string() : std::string(1, c); }

std::string ToStrings::char2str(char32_t c) {
    if (c == 0) return {};
    const int b = zv::cp1252::fromUnicode(c);
    return std::string(1, b < 0 ? '?' : static_cast<char>(b));
}

std::string ToStrings::Str2zvShortString(std::string_view s) { return std::string(kurz(s)); }

void ToStrings::Short(std::string& dest, int max_len, std::string_view str) {
    dest.assign(str.substr(0, std::min(str.size(), static_cast<std::size_t>(clampLen(max_len, kShortMax)))));
}

// Copies as much as leaves room for the closing NUL, so dest is terminated whenever destSize is
// not 0. A longer src is cut without notice.
char* ToStrings::StrPCopy(char* dest, std::size_t destSize, std::string_view src) {
    if (destSize == 0) return dest;
    const std::size_t n = std::min(src.size(), destSize - 1);
    if (n > 0) std::memcpy(dest, src.data(), n);
    dest[n] = '\0';
    return dest;
}

namespace {
std::string hexText(std::uint64_t v, int digits) {
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, v, 16);
    std::string out(buf, r.ptr);
    for (char& c : out) c = asciiUpper(c);
    const auto n = static_cast<std::size_t>(clampLen(digits, 64));
    // Pads but never cuts: 255 gives "00FF" with four digits and "FF" with one.
    if (out.size() < n) out.insert(0, n - out.size(), '0');
    return out;
}
} // namespace

// The cast to unsigned 32 bits comes first; widened directly, -1 would show sixteen F instead of
// eight.
std::string ToStrings::IntToHex(std::int32_t value, int digits) { return hexText(static_cast<std::uint32_t>(value), digits); }
std::string ToStrings::IntToHex(std::int64_t value, int digits) { return hexText(static_cast<std::uint64_t>(value), digits); }

// ---- numbers to text --------------------------------------------------------------

std::string ToStrings::IntToStr(std::int32_t value) { return std::to_string(value); }
std::string ToStrings::IntToStr(std::int64_t value) { return std::to_string(value); }

std::string ToStrings::FloatToStr(Extended value) { return allgemein(value, 15, 0); }

std::string ToStrings::FloatToStrF(Extended value, TFloatFormat format, int precision, int digits) {
    // Keeps signifikant() supplied with at least one digit and within its buffer.
    precision = std::clamp(precision, 1, 18);
    if (!std::isfinite(value)) return nichtEndlich(value);
    switch (format) {
    case TFloatFormat::ffGeneral:
        return allgemein(value, precision, std::clamp(digits, 0, 4));
    // 1234.5 with precision 3 and 2 exponent digits gives "1,23E+03" when the separator is a
    // comma.
    case TFloatFormat::ffExponent: {
        Ziffern z = signifikant(value, precision);
        if (value == 0) z.exp = 0;
        std::string out = value < 0 ? "-" : "";
        out += z.d[0];
        if (z.d.size() > 1) out += GlobDezimalTrenner + z.d.substr(1);
        return out + exponentText(z.exp, std::clamp(digits, 0, 4), true);
    }
    case TFloatFormat::ffFixed:
        return festFormat(value, precision, std::clamp(digits, 0, 18), false);
    case TFloatFormat::ffNumber:
        return festFormat(value, precision, std::clamp(digits, 0, 18), true);
    case TFloatFormat::ffCurrency:
        // 0x80 is the euro sign in Windows-1252.
        return festFormat(value, precision, std::clamp(digits, 0, 18), true) + " \x80";
    }
    return {};
}

// 1234.5 gives "1.234,50" with a decimal comma. Above eight integer digits festFormat() changes to
// the general layout.
std::string ToStrings::GetStringPreis(Extended d) { return FloatToStrF(d, TFloatFormat::ffNumber, 8, 2); }

namespace {
// A whole number through a mask whose every separator groups: a "." is appended (and
// removed again), so it is the decimal point and no decimals appear.
std::string ganzzahlMaske(std::string_view sMask, Extended L) {
    std::string m(kurz(sMask));
    if (m.empty()) return m;
    // A mask of full length has no room for the added point, so here its last separator is taken
    // as the decimal point.
    if (m.size() == kShortMax) return formatiere(std::move(m), L);
    m += '.';
    std::string out = formatiere(std::move(m), L);
    // formatiere() leaves the decimal point in its place, so the last character is the one that
    // was added.
    out.pop_back();
    return out;
}

// One digit place per character of width, so a number that is too wide comes out as stars: 123 in
// width 2 gives "**".
std::string ganzzahlText(Extended i, int width, char platz) {
    if (width < 0) return {};
    return ganzzahlMaske(std::string(static_cast<std::size_t>(clampLen(width, kShortMax)), platz), i);
}
} // namespace

// Width 0 means as long as needed; otherwise blanks fill up on the left, so 7 in width 3 gives "
// 7".
std::string ToStrings::Str(std::int32_t i, int width) { return width == 0 ? std::to_string(i) : ganzzahlText(i, width, '#'); }
std::string ToStrings::Str(std::uint8_t i, int width) { return width == 0 ? std::to_string(i) : ganzzahlText(i, width, '#'); }
std::string ToStrings::Str(std::int64_t i, int width) {
    return width == 0 ? std::to_string(i) : ganzzahlText(static_cast<Extended>(i), width, '#');
}
// As Str(), but with zeros as fill: 7 in width 3 gives "007".
std::string ToStrings::NullStr(std::int32_t i, int width) { return width == 0 ? std::to_string(i) : ganzzahlText(i, width, '@'); }
std::string ToStrings::NullStr(std::int64_t i, int width) {
    return width == 0 ? std::to_string(i) : ganzzahlText(static_cast<Extended>(i), width, '@');
}

namespace {
// Without a width, a value a double holds exactly, not negative and with fewer than 11
// integer digits comes out of the mask as its fixed text with komma for the point. That
// text is written directly here: the mask work and the Extended formatting cost far
// more, and the frequency field shows such a value for every record. Widening a double
// is exact, so its fixed text rounds the same as the Extended's.
bool direktFest(Extended e, int width, int decimals, char komma, char platz, std::string& out) {
    if (width != 0 || platz != '#' || decimals < 0 || decimals > 20 || (komma != ',' && komma != '.')) return false;
    // signbit() also turns away -0.0, which a simple comparison with 0 would let pass.
    if (!std::isfinite(e) || std::signbit(e) || e >= 1e10L) return false;
    const auto d = static_cast<double>(e);
    // Only a value that survives the way to double and back may take the short cut; others would
    // be rounded twice.
    if (static_cast<Extended>(d) != e) return false;
    // At most ten integer digits, the point and 20 decimals: 31 characters.
    char puffer[64];
    const auto r = std::to_chars(puffer, puffer + sizeof puffer, d, std::chars_format::fixed, decimals);
    if (r.ec != std::errc()) return false;
    out.assign(puffer, r.ptr);
    if (const auto p = out.find('.'); p != std::string::npos) out[p] = komma;
    return true;
}

std::string realText(Extended e, int width, int decimals, char komma, char platz, bool kuerzen) {
    if (width < 0) return {};
    std::string out;
    if (!direktFest(e, width, decimals, komma, platz, out)) {
        // width counts the integer places alone: 3.5 with width 4 and 2 decimals uses "####,##"
        // and gives "   3,50". Width 0 takes eleven places and trims the blanks afterwards.
        std::string mask(static_cast<std::size_t>(width == 0 ? 11 : clampLen(width, kShortMax)), platz);
        if (decimals > 0) {
            mask += komma;
            mask.append(static_cast<std::size_t>(clampLen(decimals, kShortMax)), platz);
        }
        out = ToStrings::__Form(mask, e);
        if (width == 0) out = ToStrings::trim(out);
    }
    // Zeros are cut only when a separator is present, otherwise 100 would shrink to 1. "2,5000"
    // becomes "2,5" and "3,0000" becomes "3".
    if (kuerzen && out.find(komma) != std::string::npos) {
        while (!out.empty() && out.back() == '0') out.pop_back();
        if (!out.empty() && out.back() == komma) out.pop_back();
    }
    return out;
}
} // namespace

std::string ToStrings::Str(Extended e, int width, int decimals, char Komma) {
    // decimals = -1 asks for up to four decimals with the trailing zeros removed.
    const bool kuerzen = decimals == -1;
    return realText(e, width, kuerzen ? 4 : decimals, Komma, '#', kuerzen);
}

std::string ToStrings::NullStr(Extended e, int width, int decimals, char Komma) {
    return realText(e, width, decimals, Komma, '@', false);
}

std::string ToStrings::__Form(std::string_view sMask, Extended R) {
    if (sMask.empty()) return {};
    return formatiere(std::string(kurz(sMask)), R);
}

std::string ToStrings::__LongIntForm(std::string_view sMask, std::int32_t L) { return ganzzahlMaske(sMask, L); }

// Takes masks of any length, while __Form() cuts them at 255.
std::string ToStrings::_Formansi(std::string_view mask, Extended R) {
    if (mask.empty()) return {};
    return formatiere(std::string(mask), R);
}

// ---- reading numbers --------------------------------------------------------------

std::int32_t ToStrings::StrToInt(std::string_view s) {
    // An empty text and one with a comma give 0 without an error; other unreadable texts throw
    // EKonvertFehler, so callers must be ready for both.
    if (s.empty() || s.find(',') != std::string_view::npos) return 0;
    std::size_t i = 0;
    while (i < s.size() && s[i] == ' ') ++i;
    bool negativ = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negativ = s[i++] == '-';
    int basis = 10;
    // "$", "0x" and "x" introduce a hexadecimal number, and a sign may stand before them.
    if (i < s.size() && s[i] == '$') {
        basis = 16;
        ++i;
    } else if (i + 1 < s.size() && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X')) {
        basis = 16;
        i += 2;
    } else if (i < s.size() && (s[i] == 'x' || s[i] == 'X')) {
        basis = 16;
        ++i;
    }
    // Read into 64 bits, so that a value beyond 32 bits can be recognised below and not wrap
    // around.
    std::uint64_t v = 0;
    auto r = std::from_chars(s.data() + i, s.data() + s.size(), v, basis);
    // Blanks are allowed in front only; one behind the digits leaves characters over and throws.
    if (r.ec != std::errc() || r.ptr != s.data() + s.size() || i == s.size()) throw EKonvertFehler(s);
    // Hexadecimal texts cover the whole 32 bits as two's complement.
    if (basis == 16) {
        if (v > 0xFFFFFFFFull) throw EKonvertFehler(s);
        const auto w = static_cast<std::int32_t>(static_cast<std::uint32_t>(v));
        // "$FFFFFFFF" gives -1. The negation is done unsigned, because negating the smallest int32
        // would overflow.
        return negativ ? static_cast<std::int32_t>(0u - static_cast<std::uint32_t>(w)) : w;
    }
    // The negative range reaches one further, to -2147483648; the 64-bit step in the next line
    // negates that without overflow.
    if (v > (negativ ? 2147483648ull : 2147483647ull)) throw EKonvertFehler(s);
    return negativ ? static_cast<std::int32_t>(-static_cast<std::int64_t>(v)) : static_cast<std::int32_t>(v);
}

Extended ToStrings::StrToFloat(std::string_view s) {
    const char d = GlobDezimalTrenner;
    std::string t(s);
    // Whether the decimal separator occurs decides what the other one means. With a comma set,
    // "1.234,5" loses its point and gives 1234.5, while in "1.5" the point becomes the decimal
    // separator.
    const bool hatD = t.find(d) != std::string::npos;
    const char anderer = d == ',' ? '.' : ',';
    // Only the first occurrence is handled, so "1.234.567,8" keeps a point and throws.
    const std::size_t p = t.find(anderer);
    if (p != std::string::npos) {
        if (hatD)
            t.erase(p, 1); // a thousands separator
        else
            t[p] = d;
    }
    // A text of blanks counts as 0, not as an error.
    if (trimView(t).empty()) return 0;
    Extended v = 0;
    if (!leseFloat(t, d, v)) throw EKonvertFehler(s);
    return v;
}

// Never throws. The result tells whether the text was a valid unsigned number; on false, r may
// still hold the part that was readable: ",5" gives 0.5 and false.
bool ToStrings::vals(std::string_view s, double& r) {
    r = 0;
    s = trimView(s);
    if (s.empty()) return false;
    for (char c : s)
        if (!isDigit(c) && c != ',' && c != '.') return false;
    std::size_t sep = s.find(',');
    if (sep == std::string_view::npos) sep = s.find('.');
    // A separator at the end is dropped, so a half-typed "12," reads as 12.
    if (sep == s.size() - 1) {
        s.remove_suffix(1);
        sep = std::string_view::npos;
    }
    if (sep == std::string_view::npos) {
        double v;
        const bool ok = leseZahl(s, v);
        r = v;
        return ok;
    }
    // The fraction is read as a whole number and divided by a power of ten: in "14,025" nach is
    // 25, and 25 / 1000 gives 0.025. The leading zero counts through the length of hinten.
    double vor, nach;
    const bool ok1 = leseZahl(s.substr(0, sep), vor);
    const std::string_view hinten = s.substr(sep + 1);
    const bool ok2 = leseZahl(hinten, nach);
    r = vor + static_cast<double>(nach / zehnHoch(hinten.size()));
    return ok1 && ok2;
}

// Gives the value in whole millionths, cutting off anything finer: "14,025" gives 14025000 and
// "0,1234567" gives 123456. Like vals() it reports failure through its result.
bool ToStrings::vals1000000e(std::string_view s, Extended& r) {
    r = 0;
    for (char c : s)
        if (!isDigit(c) && c != ',' && c != '.' && c != ' ') return false;
    s = trimView(s);
    std::size_t sep = s.find(',');
    if (sep == std::string_view::npos) sep = s.find('.');
    // The empty text must be excluded: size() - 1 would wrap round to npos and match a missing
    // separator.
    if (!s.empty() && sep == s.size() - 1) {
        s.remove_suffix(1);
        sep = std::string_view::npos;
    }
    if (sep == std::string_view::npos) {
        Extended v;
        const bool ok = leseZahl(s, v);
        r = std::trunc(v * 1000000.0L);
        return ok;
    }
    Extended ganz, bruch;
    const bool ok1 = leseZahl(s.substr(0, sep), ganz);
    const std::string_view hinten = s.substr(sep + 1);
    const bool ok2 = leseZahl(hinten, bruch);
    // Multiplied before dividing, so that up to six decimals leave a whole number and trunc() does
    // not lose a unit.
    r = std::trunc(ganz * 1000000.0L + bruch * 1000000.0L / zehnHoch(hinten.size()));
    return ok1 && ok2;
}

double ToStrings::Str2Double(std::string_view s) {
    double r;
    // The success flag is dropped, so an unreadable text cannot be told from a real 0.
    vals(s, r);
    return r;
}

Extended ToStrings::Str2Double1000000(std::string_view s) {
    Extended r;
    vals1000000e(s, r);
    return r;
}

// Tests characters, not form: without streng, a lone "," or a blank passes as well, so a later
// conversion can still fail. An empty text is no number.
bool ToStrings::IstZahl(std::string_view s, bool streng) {
    if (s.empty()) return false;
    return std::all_of(s.begin(), s.end(), [streng](char c) {
        return isDigit(c) || (!streng && (c == ' ' || c == '$' || c == ',' || c == '.'));
    });
}

// ---- key counting and small repairs -------------------------------------------------

std::string ToStrings::IncStr(std::string_view s, std::uint8_t b, char Leerz) {
    // Counts a key of b places up by one. The places run 0 to 9, A to Z, a to z, and the last one
    // moves first.
    std::string t = PadCut(s, b, true);
    // Replaces blanks inside the text too, not just the added padding.
    if (Leerz != ' ') std::replace(t.begin(), t.end(), ' ', Leerz);
    for (std::size_t i = t.size(); i-- > 0;) {
        const unsigned char c = uc(t[i]);
        if (c < 'z') {
            // The gaps between the ranges are jumped: "A9" becomes "AA" and "AZ" becomes "Aa".
            // Characters below "0", such as the blank, become "0". With a carry, "Az" becomes
            // "B0".
            t[i] = c == '9' ? 'A' : c == 'Z' ? 'a' : c < '0' ? '0' : static_cast<char>(c + 1);
            return t;
        }
        // This place passes the carry on and starts again from the lowest digit.
        t[i] = '0';
    }
    // Every place overflowed. The result sorts behind any other key of this length.
    return std::string(b, '\xFF');
}

// Replaces byte by byte, so the length stays the same. Text that is already Windows-1252 must not
// be passed in: an á in it would become ß.
std::string ToStrings::Konv2MW(std::string_view s) {
    std::string out(s);
    for (char& c : out) {
        switch (uc(c)) {
        case 0x84: c = '\xE4'; break; // „ -> ä
        case 0x94: c = '\xF6'; break; // ” -> ö
        case 0x99: c = '\xD6'; break; // ™ -> Ö
        case 0x8E: c = '\xC4'; break; // Ž -> Ä
        case 0x9A: c = '\xDC'; break; // š -> Ü
        case 0xE1: c = '\xDF'; break; // á -> ß
        case 0xFB: c = 'Y'; break;    // û -> Y
        default: break;
        }
    }
    return out;
}

// Shows zeros as Ø while GlobMitNull is set; the text is changed for display and needs
// EntferneStrichNull() before it is used as data.
std::string ToStrings::DoStrichNull(std::string_view s) {
    return GlobMitNull ? CharReplace(s, '0', '\xD8') : std::string(s);
}

// Cannot tell a real Ø from a shown zero; both become "0".
std::string ToStrings::EntferneStrichNull(std::string_view s) { return CharReplace(s, '\xD8', '0'); }

// Replaces just these three characters: "AB/C" becomes "AB_C".
std::string ToStrings::Konvert2Filename(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c == '/' || c == '\\' || c == ':') c = '_';
    return out;
}

std::string ToStrings::dbStr(const char* a, std::uint8_t l) {
    // Reads exactly l bytes without looking for an end, so the field behind a must be that long.
    std::string t(a, l);
    // NULs become blanks first, which also turns those in the middle of the field into visible
    // gaps.
    std::replace(t.begin(), t.end(), '\0', ' ');
    return trim(t);
}

// Keeps the field byte for byte with NULs and blanks, unlike dbStr().
std::string ToStrings::dbStrmove(const char* a, std::uint8_t l) { return std::string(a, l); }

// Writes exactly l bytes: a longer text is cut, a shorter one filled with blanks, and no closing
// NUL is added.
void ToStrings::putdbStr(char* a, std::uint8_t l, std::string_view s) {
    for (std::size_t i = 0; i < l; ++i) a[i] = i < s.size() ? s[i] : ' ';
}

// ---- slicing ----------------------------------------------------------------------

int ToStrings::strPos1(std::string_view s1, std::string_view s) {
    // Returns 0 both when s1 is missing and when it is empty.
    if (s1.empty()) return 0;
    const std::size_t p = s.find(s1);
    return p == std::string_view::npos ? 0 : static_cast<int>(p) + 1;
}

std::string ToStrings::strCopy1(std::string_view s, int i1, int i2) {
    if (i2 <= 0) return {};
    // A start below 1 counts as 1 and does not shorten the number of characters taken.
    const std::size_t start = i1 < 1 ? 0 : static_cast<std::size_t>(i1) - 1;
    if (start >= s.size()) return {};
    return std::string(s.substr(start, std::min(static_cast<std::size_t>(i2), s.size() - start)));
}

void ToStrings::strinsert1(std::string_view was, std::string& wohin, int pos) {
    // Position 1 inserts in front, and a position past the end appends.
    const std::size_t p = pos < 1 ? 0 : std::min(static_cast<std::size_t>(pos) - 1, wohin.size());
    wohin.insert(p, was);
}

std::string ToStrings::strAb(std::string_view s, std::string_view s1, bool inklusive) {
    const int p = strPos1(s1, s);
    // A missing s1 returns the whole text here, while strBis() returns an empty one. For
    // "key=value" and "=", the result is "value", or "=value" with inklusive.
    if (p == 0) return std::string(s);
    return std::string(s.substr(static_cast<std::size_t>(p) - 1 + (inklusive ? 0 : s1.size())));
}

std::string ToStrings::strAb(std::string_view s, int Zeichen) {
    // The largest int serves as a count without limit; strCopy1() stops at the end of the text.
    return strCopy1(s, Zeichen, std::numeric_limits<int>::max());
}

std::string ToStrings::strBis(std::string_view s, std::string_view s1, bool inklusive) {
    const int p = strPos1(s1, s);
    if (p == 0) return {};
    return std::string(s.substr(0, static_cast<std::size_t>(p) - 1 + (inklusive ? s1.size() : 0)));
}

std::string ToStrings::strBis(std::string_view s, int Zeichen) { return strCopy1(s, 1, Zeichen); }

std::string ToStrings::strZwischen(std::string_view s, std::string_view s1, std::string_view s2, bool inklusive) {
    // s2 is searched in what strAb() leaves. If s1 is missing, the search starts at the beginning
    // of s; if s2 is missing, the result is empty.
    return strBis(strAb(s, s1, inklusive), s2, inklusive);
}

std::string ToStrings::strZwischen(std::string_view s, int a, std::string_view s2) {
    // Characters from a up to s2: in "abc;d" with a = 2 the ";" is at 4, so two are taken, "bc".
    // The difference is formed in 64 bits because a may be any int.
    const std::int64_t anzahl = static_cast<std::int64_t>(strPos1(s2, s)) - a;
    return strCopy1(s, a, static_cast<int>(std::clamp<std::int64_t>(anzahl, -1, std::numeric_limits<int>::max())));
}

std::string ToStrings::strErsetze(std::string_view s, std::string_view was, std::string_view durch) {
    return ersetzeAlle(s, was, durch);
}

void ToStrings::strDelete1(std::string& s, int index, int count) {
    // A position outside the text deletes nothing, while a count past the end is cut by erase().
    if (index < 1 || static_cast<std::size_t>(index) > s.size() || count <= 0) return;
    s.erase(static_cast<std::size_t>(index) - 1, static_cast<std::size_t>(count));
}

void ToStrings::strDelete1(TKeyStr& s, int index, int count) {
    std::string t = KeyStr2Str(s);
    strDelete1(t, index, count);
    s = Str2KeyStr(t);
}

void ToStrings::strDeleteIf(std::string& s, std::string_view s1, int pos) {
    // Deletes one character, whatever the length of s1, and only when its first occurrence lies
    // exactly at pos.
    if (pos > 0 && strPos1(s1, s) == pos) strDelete1(s, pos, 1);
}

// ---- separated values ---------------------------------------------------------------

std::string ToStrings::FindeWertCSVFast(int Spalte, std::string_view s) {
    bool da = false;
    return FindeWertCSVFast(Spalte, s, da);
}

// Splits at every semicolon and neither trims nor knows quotes. Unlike in FindeWertCSVPrim(), da
// is true for an empty column that exists: column 3 of "a;b;" is empty but present.
std::string ToStrings::FindeWertCSVFast(int Spalte, std::string_view s, bool& da) {
    da = false;
    if (Spalte <= 0 || s.empty()) return {};
    std::size_t a = 0;
    for (int i = 1; i < Spalte; ++i) {
        const void* p = std::memchr(s.data() + a, ';', s.size() - a);
        if (!p) return {};
        a = static_cast<std::size_t>(static_cast<const char*>(p) - s.data()) + 1;
    }
    const void* p = std::memchr(s.data() + a, ';', s.size() - a);
    const std::size_t e = p ? static_cast<std::size_t>(static_cast<const char*>(p) - s.data()) : s.size();
    da = true;
    return std::string(s.substr(a, e - a));
}

std::string ToStrings::FindeWertCSVPrim(int Spalte, std::string_view s, bool dotrim, bool& da) {
    da = false;
    if (s.empty() || Spalte <= 0) return {};
    // Settled on the full line, since the remainder of a quoted line may no longer show its
    // layout.
    const Layout l = layoutOf(s);
    std::string_view rest = s;
    for (int i = 1; i < Spalte; ++i)
        if (!schritt(l, rest)) return {};
    return wertHier(l, rest, dotrim, da);
}

std::string ToStrings::FindeWertCSV(int Spalte, std::string_view s, bool dotrim) {
    bool da;
    return FindeWertCSVPrim(Spalte, s, dotrim, da);
}

// Rebuilds the line in the plain layout with a semicolon behind each column; quotes around values
// are gone afterwards. Setting column 2 of "a;b;c" to "x" gives "a;x;c;".
void ToStrings::SetzeWertCSV(int Spalte, std::string_view wert, std::string& s) {
    constexpr int kSpalten = 100;
    if (Spalte < 1 || Spalte > kSpalten) return;
    std::vector<std::string> werte(kSpalten);
    // Starting at Spalte makes a short line grow: column 5 set in "a;b" gives "a;b;;;x;".
    int letzte = Spalte; // the rebuilt line keeps every column up to the last one found
    if (!s.empty()) {
        const Layout l = layoutOf(s);
        std::string_view rest = s;
        for (int i = 1; i <= kSpalten; ++i) {
            bool da = false;
            werte[static_cast<std::size_t>(i) - 1] = wertHier(l, rest, true, da);
            // Empty columns do not raise letzte, so trailing ones behind the set column disappear.
            if (da) letzte = std::max(letzte, i);
            if (!schritt(l, rest)) break;
        }
    }
    werte[static_cast<std::size_t>(Spalte) - 1] = wert;
    std::string out;
    for (int i = 0; i < letzte; ++i) {
        out += werte[static_cast<std::size_t>(i)];
        out += ';';
    }
    s = std::move(out);
}

std::int32_t ToStrings::GetIntCSV(int Spalte, std::string_view s) {
    std::string v = FindeWertCSV(Spalte, s, true);
    // Takes the first point as a thousands separator: "1.234" gives 1234.
    if (const std::size_t p = v.find('.'); p != std::string::npos) v.erase(p, 1);
    // Guards StrToInt() against most unreadable texts; numbers beyond 32 bits still throw
    // EKonvertFehler.
    if (v.find(',') != std::string::npos || !IstZahl(v, false)) return 0;
    return StrToInt(v);
}

Extended ToStrings::GetFloatCSV(int i, std::string_view s) {
    // With commas only, StrToFloat() finds the decimal separator under either setting of
    // GlobDezimalTrenner.
    std::string v = CharReplace(FindeWertCSV(i, s, true), '.', ',');
    if (!IstZahl(v, false)) return 0;
    // Whatever follows a blank is cut off, since StrToFloat() would refuse it.
    if (const std::size_t p = v.find(' '); p != std::string::npos && p > 0) v.erase(p);
    return StrToFloat(v);
}

void ToStrings::Semikolon2Komma(std::vector<std::string>& TS) {
    // a;b becomes "a","b" with each value in its own quotes.
    for (std::string& z : TS) z = "\"" + ersetzeAlle(z, ";", "\",\"") + "\"";
}

void ToStrings::Komma2Semikolon(std::vector<std::string>& TS) {
    for (std::string& z : TS) {
        z = ersetzeAlle(z, "\",\"", ";");
        if (!z.empty()) z.erase(0, 1);
        if (const std::size_t p = z.find("\","); p != std::string::npos) z.replace(p, 2, ";");
    }
}

std::string ToStrings::FindeWertComma(int Spalte, std::string_view s) {
    if (Spalte < 1) return {};
    const std::vector<std::string> list = leseKommaText(s);
    return static_cast<std::size_t>(Spalte) <= list.size() ? list[static_cast<std::size_t>(Spalte) - 1] : std::string();
}

// Never adds a column. A number outside the list changes no value, yet the text is still rewritten
// in the form schreibeKommaText() gives it.
void ToStrings::SetzeWertComma(int Spalte, std::string_view wert, std::string& s) {
    std::vector<std::string> list = leseKommaText(s);
    if (Spalte >= 1 && static_cast<std::size_t>(Spalte) <= list.size()) list[static_cast<std::size_t>(Spalte) - 1] = wert;
    s = schreibeKommaText(list);
}

// ---- ADIF -------------------------------------------------------------------------

std::string ToStrings::FindeWertADIF(std::string_view strADIFVarName, std::string_view strLine,
                                     std::string_view strLineorig) {
    // "<" + name + ":" searched without regard to ASCII case.
    const std::size_t laenge = strADIFVarName.size() + 2;
    std::size_t treffer = std::string_view::npos;
    for (std::size_t p = strLine.find('<'); p != std::string_view::npos && p + laenge <= strLine.size();
         p = strLine.find('<', p + 1)) {
        // The colon must follow at once, so the name "BAND" does not match a field such as
        // "<BAND_RX:".
        if (strLine[p + laenge - 1] != ':') continue;
        bool gleich = true;
        for (std::size_t k = 0; k < strADIFVarName.size() && gleich; ++k)
            gleich = asciiUpper(strLine[p + 1 + k]) == asciiUpper(strADIFVarName[k]);
        if (gleich) {
            treffer = p;
            break;
        }
    }
    if (treffer == std::string_view::npos) return {};
    // The field is searched in strLine but its value cut from strLineorig, so both must agree
    // position for position, as a copy in upper case does.
    const std::string_view quelle = strLineorig.empty() ? strLine : strLineorig;
    // Points to the last letter of the name, which lies safely before the closing ">".
    const std::size_t start = treffer + strADIFVarName.size();
    if (start >= quelle.size()) return {};
    const std::string_view t = quelle.substr(start);
    const std::size_t gt = t.find('>');
    if (gt == std::string_view::npos) return {};
    const std::size_t lt = t.find('<');
    if (lt == std::string_view::npos || gt < lt) {
        // The value ends at the next "<"; the length written in the field is not used. In
        // "<BAND:3>20m <MODE:2>CW" the name "band" gives "20m".
        const std::size_t ende = lt == std::string_view::npos ? t.size() : lt;
        return trim(t.substr(gt + 1, ende - gt - 1));
    }
    return trim(t.substr(gt + 1));
}

std::string ToStrings::StrADIF(std::string_view head, std::string_view wert, std::string_view typ) {
    const std::string_view w = trimView(wert);
    std::string out = "<";
    out += head;
    out += ':';
    // Counts the trimmed value, because that is what is written: "BAND" with " 20m " gives
    // "<BAND:3>20m " including the closing blank.
    out += std::to_string(w.size());
    if (!typ.empty()) {
        out += ':';
        out += typ;
    }
    out += '>';
    out += w;
    out += ' ';
    return out;
}

// ---- key texts and record links -------------------------------------------------------

TKeyStr ToStrings::Str2KeyStr(std::string_view s) {
    TKeyStr k;
    // Longer texts are cut to the capacity of the key without notice.
    const std::size_t n = std::min(s.size(), static_cast<std::size_t>(TKeyStr::kMax));
    if (n > 0) std::memcpy(k.s, s.data(), n);
    k.laenge = static_cast<std::int32_t>(n);
    return k;
}

std::string ToStrings::KeyStr2Str(const TKeyStr& s) { return std::string(s.view()); }

int ToStrings::strCmp(std::string_view s1, std::string_view s2) {
    // Compares bytes as unsigned values, which the keys of IFDLongToKey() need for their order.
    // compare() promises just a sign, so the result is brought to -1, 0 or 1.
    const int c = s1.compare(s2);
    return c < 0 ? -1 : c > 0 ? 1 : 0;
}

int ToStrings::strCmp(const TKeyStr& s1, const TKeyStr& s2) { return strCmp(s1.view(), s2.view()); }

// Ignores case for a to z only; "ä" and "Ä" count as different.
bool ToStrings::strEqual(std::string_view s1, std::string_view s2) {
    if (s1.size() != s2.size()) return false;
    for (std::size_t i = 0; i < s1.size(); ++i)
        if (asciiUpper(s1[i]) != asciiUpper(s2[i])) return false;
    return true;
}

// With isam the result has exactly Laenge characters, for lengths from 0 to 255; without it the
// text passes unchanged.
std::string ToStrings::PadCut(std::string_view S, int Laenge, bool isam) {
    if (!isam) return std::string(S);
    if (static_cast<std::int64_t>(S.size()) > Laenge) return strCopy1(S, 1, Laenge);
    return PadCh(S, ' ', Laenge);
}

TKeyStr ToStrings::PadCut(const TKeyStr& S, int Laenge, bool isam) {
    TKeyStr k = S;
    if (!isam) return k;
    const auto neu = static_cast<std::size_t>(clampLen(Laenge, TKeyStr::kMax));
    const std::size_t alt = S.size();
    // The bytes cut off are set to 0, so no remains of the old key lie behind the new length.
    if (alt > neu)
        std::memset(k.s + neu, 0, alt - neu);
    else
        std::memset(k.s + alt, ' ', neu - alt);
    k.laenge = static_cast<std::int32_t>(neu);
    return k;
}

std::string ToStrings::PadCutUpcase(std::string_view S, int Laenge, bool isam) {
    return AnsiUpperCase(PadCut(S, Laenge, isam));
}

// For isam the sortable five-byte key, otherwise the decimal text.
std::string ToStrings::int2link(std::int32_t i, bool isam) { return isam ? IFDLongToKey(i) : std::to_string(i); }

std::string ToStrings::str2link(std::string_view s, bool isam) {
    // An empty text is treated as record number 0, whereas "sonstige" gives an empty link. Other
    // texts go through StrToInt(), which may throw.
    if (s.empty()) return int2link(0, isam);
    if (s == "sonstige") return {};
    return int2link(StrToInt(s), isam);
}

// ---- registry and files ---------------------------------------------------------------

bool ToStrings::LeseRegistryString(std::string_view key, std::string_view was, std::string& ergebnis) {
    using zv::registry::Hive;
    // A value that is missing or holds no text reads as the empty text.
    auto lese = [&](Hive h, std::string& text) {
        // False tells a missing key from a key without a usable value; only the latter changes
        // ergebnis.
        if (!zv::registry::keyExists(h, key)) return false;
        const auto v = zv::registry::read(h, key, was);
        text = v && !v->isInt ? v->text : std::string();
        return true;
    };
    std::string text;
    if (lese(Hive::CurrentUser, text)) {
        ergebnis = text;
        // An empty text in the user's hive does not end the search; the machine-wide hive may
        // still supply one. If neither key exists, ergebnis keeps its old content.
        if (!text.empty()) return true;
    }
    if (lese(Hive::LocalMachine, text)) {
        ergebnis = text;
        return !text.empty();
    }
    return false;
}

bool ToStrings::SchreibeRegistryString(std::string_view key, std::string_view was, std::int32_t iwert,
                                       std::string_view wert) {
    zv::registry::Value v;
    // iwert also selects the type: from 1 on it is written as a number, below that wert is written
    // as text, so 0 cannot be stored as a number.
    if (iwert < 1) {
        v.text = wert;
    } else {
        v.isInt = true;
        v.number = iwert;
    }
    // The machine-wide hive is tried only when writing to the user's hive fails.
    return zv::registry::write(zv::registry::Hive::CurrentUser, key, was, v) ||
           zv::registry::write(zv::registry::Hive::LocalMachine, key, was, v);
}

bool ToStrings::LoadIntoStringsReadOnly(std::string_view aFileName, std::vector<std::string>& aStrings) {
    // The reader reports the encoding it found, which is of no use here because the lines are not
    // written back.
    zv::textcodec::Encoding encoding;
    return zv::textcodec::readLines(zv::paths::toFs(aFileName), aStrings, encoding);
}
