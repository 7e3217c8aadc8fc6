/*
 * Decides whether a field value meets a list of condition values under one operator, either in
 * memory or as an SQL condition for a project's table. ExecuteVergleich and ErstelleSQL both clean
 * the list with NormiereBedingungen and split it with zerlege; after that, VergleicheEinzelwert
 * judges one value in memory while bedingungSQL writes its SQL counterpart. Field numbers select
 * the reading as date, time, number, band, power or plain text, so a change to one field's
 * conversion usually has to be made on both paths. Similarity is scored in memory from shared
 * character groups and yields no SQL condition.
 */
#include "logbook/matchqso.h"

#include "base/dates.h"
#include "base/strings.h"
#include "reference/bands.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace {

constexpr char kZeile = '\x08';

// Fields compared by numeric value, both in VergleicheEinzelwert and in bedingungSQL, for which an
// empty field means the number 0.
bool istZahlFeld(int f) { return f == 18 || f == 41 || f == 68; }
bool istZeitFeld(int f) { return f == 28 || f == 37 || f == 44; }

// Operators whose list needs every value to pass.
bool jederWert(enumMatchOperator op) {
    // For these operators the first failing value settles the list as false, and a passing one
    // leaves it open. ExecuteVergleich relies on this to know when it may stop.
    return op == eMatchUngleich || op == eMatchBeginntNichtMit || op == eMatchEndetNichtMit ||
           op == eMatchEnthaeltNicht || op == eMatchNichtInDatei;
}

// Walks the values of a normalised list in the order both deciders read it: first the
// values before every ",", then before every ";", then before every character 8. The
// callback answers false to stop; the text after the last separator is returned.
std::string_view ohneRand(std::string_view s) {
    while (!s.empty() && static_cast<unsigned char>(s.front()) <= ' ') s.remove_prefix(1);
    while (!s.empty() && static_cast<unsigned char>(s.back()) <= ' ') s.remove_suffix(1);
    return s;
}

// Returns the last value instead of passing it to the callback, so callers must handle it
// themselves: "a,b;c" calls back with "a" and "b" and returns "c". A stopped walk returns an empty
// string, just like an empty list, so a caller that stops has to remember its own result. The list
// must outlive the call, as the walk works on views into it.
std::string zerlege(const std::string& liste, const std::function<bool(const std::string&)>& wert) {
    std::string_view L = liste;
    for (char sep : {',', ';', kZeile}) {
        std::size_t p;
        while ((p = L.find(sep)) != std::string_view::npos) {
            const std::string v(ohneRand(L.substr(0, p)));
            L = ohneRand(L.substr(p + 1));
            if (!wert(v)) return {};
        }
    }
    return std::string(L);
}

// Power with its unit: "1 KW" and "1000 W" both read as "1000".
std::string leistung(const std::string& s) {
    std::string t = ToStrings::trim(s);
    std::string gross = ToStrings::AnsiUpperCase(t);
    // "1 KW" gives the number part "1", which times 1000 becomes "1000". If that part is no
    // number, the text stays as it was and the steps below still cut it at "W" or at the first
    // blank.
    if (const std::size_t k = gross.find("KW"); k != std::string::npos) {
        std::string vor = ToStrings::trim(std::string_view(t).substr(0, k));
        if (const std::size_t b = vor.find(' '); b != std::string::npos) vor.resize(b);
        if (ToStrings::IstZahl(vor, false)) {
            try {
                t = ToStrings::Str(ToStrings::StrToFloat(vor) * 1000, 0, 0, ',');
            } catch (const EKonvertFehler&) {
            }
        }
        // The upper-cased copy has to be rebuilt, because the position of "W" found in it is used
        // to cut the possibly rewritten text.
        gross = ToStrings::AnsiUpperCase(t);
    }
    if (const std::size_t w = gross.find('W'); w != std::string::npos) t = ToStrings::trim(std::string_view(t).substr(0, w));
    if (const std::size_t b = t.find(' '); b != std::string::npos) t.resize(b);
    return t;
}

template <class T>
bool vergleiche(T a, T b, enumMatchOperator op) {
    // The empty tests count as equality and inequality here, so they compare against the converted
    // list value. The pattern operators and similarity have no meaning for ordered values and give
    // false.
    switch (op) {
    case eMatchGleich:
    case eMatchLeer:
    case eMatchInDatei: return a == b;
    case eMatchUngleich:
    case eMatchNichtLeer:
    case eMatchNichtInDatei: return a != b;
    case eMatchGroesserAls: return a > b;
    case eMatchKleinerAls: return a < b;
    case eMatchGroesserGleich: return a >= b;
    case eMatchKleinerGleich: return a <= b;
    default: return false;
    }
}

Extended zahl(const std::string& s) {
    Extended r = 0;
    // Text that does not read as a number counts as 0, which the empty test for number fields in
    // turn takes as empty.
    if (!ToStrings::vals1000000e(s, r)) r = 0;
    return r;
}

// A time as "hh:mm": "9:30" and "09:30:00" are read by the picture's positions, which
// would otherwise take them for midnight.
int zeitWert(std::string t) {
    // The zero goes in before the cut to five characters: "9:30:00" becomes "09:30:00" and then
    // "09:30". The other way round would leave "09:30:", which no longer fits the picture.
    if (t.size() >= 2 && t[1] == ':') t.insert(0, 1, '0');
    if (t.size() > 5) t.resize(5);
    return ToDates::TimeStringToTime(t, "hh:mm");
}

double bandFreq(const std::string& code) {
    // VergleicheEinzelwert upper-cases its band codes, so the code is lowered again for the
    // lookup. An empty code is looked up as a blank, which avoids reading the first character of
    // an empty string.
    return Baender().Code2Freq(code.empty() ? ' ' : ToStrings::AnsiLowerCase(code)[0], 0);
}

// ---- similarity -----------------------------------------------------------------

std::string fuzzyNorm(const std::string& s) {
    std::string r = s;
    // Replaces byte for byte, so the length stays the same. Reference and text must both go
    // through here, since the later search for grams is an exact one: "dl1abc/p" and "DL1ABC P"
    // both become "DL1ABC P".
    for (char& ch : r) {
        const auto c = static_cast<unsigned char>(ch);
        if (c >= 'a' && c <= 'z')
            ch = static_cast<char>(c - 32);
        else if (c < '0' || c == ':' || c == ';' || c == '<' || c == '=' || c == '>' || c == '[' || c == ']')
            ch = ' ';
        else if (c == 196)
            ch = static_cast<char>(228);
        else if (c == 214)
            ch = static_cast<char>(246);
        else if (c == 220)
            ch = static_cast<char>(252);
        else if (c == 142)
            ch = static_cast<char>(132);
    }
    return r;
}

// Grams of size k of the reference: examined (g) and found in the text (h).
void zaehleGramme(const std::string& ref, const std::string& text, int k, int& g, int& h) {
    g = 0;
    h = 0;
    const int n = static_cast<int>(ref.size());
    int c = 1;
    // The position c counts from 1. A reference no longer than k gives no grams at all, leaving g
    // at 0, which the caller has to allow for when dividing.
    while (c <= n - k) {
        const std::string_view gram(ref.data() + c - 1, static_cast<std::size_t>(k));
        // A gram whose last but one character is a blank is not counted; the walk jumps to that
        // blank, so the next gram starts with the word boundary. With k = 5, "ABC D" moves on by 3
        // to the gram beginning " D". With k = 2 both tests look at the same character and
        // contradict each other, so nothing is skipped.
        if (gram[static_cast<std::size_t>(k - 2)] == ' ' && gram[0] != ' ') {
            // the gram spans the end of a word
            c += k - 2 > 0 ? k - 2 : 1;
            continue;
        }
        ++g;
        if (text.find(gram) != std::string::npos) ++h;
        ++c;
    }
}

// ---- SQL --------------------------------------------------------------------------

bool opUnd(enumMatchOperator op) {
    // True joins the conditions of the single values with AND, false with OR: unequal to "A,B"
    // must differ from both, while equal to "A,B" needs one match.
    return op == eMatchUngleich || op == eMatchGroesserAls || op == eMatchKleinerAls || op == eMatchNichtLeer ||
           op == eMatchBeginntNichtMit || op == eMatchEndetNichtMit || op == eMatchEnthaeltNicht ||
           op == eMatchNichtInDatei;
}

enumMatchOperator tauscheAnfangEnde(enumMatchOperator op) {
    switch (op) {
    case eMatchBeginntMit: return eMatchEndetMit;
    case eMatchEndetMit: return eMatchBeginntMit;
    case eMatchBeginntNichtMit: return eMatchEndetNichtMit;
    case eMatchEndetNichtMit: return eMatchBeginntNichtMit;
    default: return op;
    }
}

// Such a value is taken as a band code already, so bedingungSQL neither appends "m" to it nor
// converts it from a band name.
bool einzelnesNichtZiffer(const std::string& v) { return v.size() == 1 && !(v[0] >= '0' && v[0] <= '9'); }

using zv::sqlite::Value;
using Form = SQLZusatz::Form;

// The like- and instr-forms shared by the text and number columns.
SQLZusatz musterForm(const std::string& col, Form form, enumMatchOperator op, const std::string& v) {
    // The "%" is added to the value, not to the SQL text. A "%" typed inside the value therefore
    // acts as a wildcard in the like forms. Operators other than the six pattern ones give an
    // empty condition.
    switch (op) {
    case eMatchBeginntMit: return SQLZusatz::Vergleich(col, form, "like", Value::text(v + "%"));
    case eMatchEndetMit: return SQLZusatz::Vergleich(col, form, "like", Value::text("%" + v));
    case eMatchBeginntNichtMit: return SQLZusatz::Vergleich(col, form, "NOT like", Value::text(v + "%"));
    case eMatchEndetNichtMit: return SQLZusatz::Vergleich(col, form, "NOT like", Value::text("%" + v));
    case eMatchEnthaelt: return SQLZusatz::Enthaelt(col, form, v, true);
    case eMatchEnthaeltNicht:
        // A value with "%" is a pattern: its negated test.
        if (v.find('%') != std::string::npos) return SQLZusatz::Vergleich(col, form, "NOT like", Value::text(v));
        return SQLZusatz::Enthaelt(col, form, v, false);
    default: return {};
    }
}

// The condition of one value.
SQLZusatz bedingungSQL(int f, const std::string& col, enumMatchOperator op, std::string v, bool gepackt) {
    v = ToStrings::trim(v);
    // Pads as VergleicheEinzelwert does, but on the value alone; the column is compared as it is
    // stored.
    if (f == 59) v = ToStrings::LeftPadCh(v, '0', 10);
    // A band typed without its unit gets one, so "20" becomes "20m" before the name is looked up
    // or compared. An empty value stays empty.
    if (gepackt && (f == 15 || f == 17 || f == 40) && !v.empty()) {
        if (ToStrings::AnsiUpperCase(v).find('M') == std::string::npos && !einzelnesNichtZiffer(v)) v += "m";
    }
    if (f == 15 && !einzelnesNichtZiffer(v)) v = std::string(1, Baender().BandName2Code(v));
    if (gepackt && (f == 1 || f == 70 || f == 71 || f == 72)) {
        // Relies on the order of the enum: the operators up to eMatchKleinerGleich are the plain
        // comparisons. These need a complete date, whereas the pattern operators below also accept
        // parts of one.
        if (op <= eMatchKleinerGleich || op == eMatchInDatei || op == eMatchNichtInDatei) {
            if (v.find('.') != std::string::npos || v.find('-') != std::string::npos)
                v = ToDates::DateToDateString(ToDates::DateStringToDate(v, ToDates::DatumBildISO), "yyyymmdd");
        } else if (op != eMatchAehnlich) {
            // The length tells which part of a date was typed: 10 a full date, 6 "dd.mm.", 3
            // "dd.". Begins with "24.12." turns into "1224" and, after the swap below, into ends
            // with "1224", which finds a stored "20231224". Other lengths are used as typed.
            if (v.size() == 10)
                v = ToDates::DateToDateString(ToDates::DateStringToDate(v, ToDates::DatumBildISO), "yyyymmdd");
            else if (v.size() == 6)
                v = ToDates::DateToDateString(ToDates::DateStringToDate(v, "dd.mm."), "mmdd");
            else if (v.size() == 3)
                v = ToDates::DateToDateString(ToDates::DateStringToDate(v, "dd."), "dd");
        }
        // Day and month given first stand at the end of the stored date.
        op = tauscheAnfangEnde(op);
    }
    if (gepackt && istZeitFeld(f)) {
        // The stored "hhmm" keeps the order of the text: begin and end stay.
        const bool vergleich = op <= eMatchKleinerGleich || op == eMatchInDatei || op == eMatchNichtInDatei;
        // Comparisons convert any value holding a colon, the pattern operators just a complete
        // "hh:mm" of five characters: "09:30" becomes "0930". A shorter piece such as "09" already
        // fits the start of the stored text.
        if ((vergleich && v.find(':') != std::string::npos) || (!vergleich && op != eMatchAehnlich && v.size() == 5))
            v = ToDates::TimeToTimeString(ToDates::TimeStringToTime(v, "hh:mm"), "hhmm");
    }
    if (gepackt && f == 15) {
        if (op >= eMatchGroesserAls && op <= eMatchKleinerGleich) {
            if (v.empty()) return {};
            // Band codes do not sort by wavelength, so an ordering is turned into the set of codes
            // that satisfy it. The longer wavelength is the greater band and has the lower
            // frequency, hence the reversed signs: greater than 20 m collects the codes below 14
            // MHz, 40 m at 7 MHz among them.
            const double ref = bandFreq(v);
            std::string codes;
            for (int i = ToBaender::MinIndex(); i <= ToBaender::MaxIndex(); ++i) {
                const char c = Baender().Index2BandCode(i);
                const double fr = Baender().Code2Freq(c, 0);
                const bool nimm = op == eMatchKleinerAls      ? fr > ref
                                  : op == eMatchKleinerGleich ? fr >= ref
                                  : op == eMatchGroesserAls   ? fr < ref
                                                              : fr <= ref;
                if (nimm) codes += c;
            }
            if (codes.empty()) return {};
            return SQLZusatz::StehtIn(col, codes);
        }
        // An empty packed band may be stored as an empty text or as one blank, so either one
        // counts. The negated test below has to exclude both and is therefore joined with AND.
        if (op == eMatchLeer)
            return SQLZusatz::Liste({SQLZusatz::Vergleich(col, Form::Roh, "=", Value::text("")),
                                     SQLZusatz::Vergleich(col, Form::Roh, "=", Value::text(" "))},
                                    false);
        if (op == eMatchNichtLeer)
            return SQLZusatz::Liste({SQLZusatz::Vergleich(col, Form::Roh, "<>", Value::text("")),
                                     SQLZusatz::Vergleich(col, Form::Roh, "<>", Value::text(" "))},
                                    true);
    }
    if (istZahlFeld(f)) {
        // Compared as numbers, as in memory: the stored "14,025" and a right-aligned
        // distance would not order as texts.
        double x = 0;
        try {
            x = static_cast<double>(ToStrings::StrToFloat(v));
        } catch (const EKonvertFehler&) {
            // An unreadable value counts as 0, the same rule that zahl applies in memory.
            x = 0;
        }
        switch (op) {
        case eMatchGleich:
        case eMatchInDatei:
            // Decimal fractions such as 14.025 have no exact binary form, so equality means a
            // distance of at most 0.000001: from 14.024999 to 14.025001. Inequality is the exact
            // complement, two strict tests joined with OR.
            return SQLZusatz::Liste({SQLZusatz::Vergleich(col, Form::Zahl, "<=", Value::real(x + 0.000001)),
                                     SQLZusatz::Vergleich(col, Form::Zahl, ">=", Value::real(x - 0.000001))},
                                    true);
        case eMatchUngleich:
        case eMatchNichtInDatei:
            return SQLZusatz::Liste({SQLZusatz::Vergleich(col, Form::Zahl, ">", Value::real(x + 0.000001)),
                                     SQLZusatz::Vergleich(col, Form::Zahl, "<", Value::real(x - 0.000001))},
                                    false);
        case eMatchGroesserAls: return SQLZusatz::Vergleich(col, Form::Zahl, ">", Value::real(x));
        case eMatchKleinerAls: return SQLZusatz::Vergleich(col, Form::Zahl, "<", Value::real(x));
        case eMatchGroesserGleich: return SQLZusatz::Vergleich(col, Form::Zahl, ">=", Value::real(x));
        case eMatchKleinerGleich: return SQLZusatz::Vergleich(col, Form::Zahl, "<=", Value::real(x));
        case eMatchLeer: return SQLZusatz::Vergleich(col, Form::Zahl, "=", Value::real(0));
        case eMatchNichtLeer: return SQLZusatz::Vergleich(col, Form::Zahl, "<>", Value::real(0));
        case eMatchAehnlich: return {};
        // Patterns look at the stored characters, so they use the raw column and the typed text
        // instead of the number x.
        default: return musterForm(col, Form::Roh, op, v);
        }
    }
    // Text: the column upper-cased, the value with a-z upper-cased.
    for (char& c : v)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    // Ordering here is that of texts, so "9" stands after "10". Fields that need numeric or band
    // order must have returned before this point.
    switch (op) {
    case eMatchGleich:
    case eMatchInDatei: return SQLZusatz::Vergleich(col, Form::Gross, "=", Value::text(v));
    case eMatchUngleich:
    case eMatchNichtInDatei: return SQLZusatz::Vergleich(col, Form::Gross, "<>", Value::text(v));
    case eMatchGroesserAls: return SQLZusatz::Vergleich(col, Form::Gross, ">", Value::text(v));
    case eMatchKleinerAls: return SQLZusatz::Vergleich(col, Form::Gross, "<", Value::text(v));
    case eMatchGroesserGleich: return SQLZusatz::Vergleich(col, Form::Gross, ">=", Value::text(v));
    case eMatchKleinerGleich: return SQLZusatz::Vergleich(col, Form::Gross, "<=", Value::text(v));
    case eMatchLeer: return SQLZusatz::Leer(col, Form::Gross);
    case eMatchNichtLeer: return SQLZusatz::Vergleich(col, Form::Gross, "<>", Value::text(""));
    case eMatchAehnlich: return {};
    default: return musterForm(col, Form::Gross, op, v);
    }
}

// Values of a long list of plain equality tests on a text column, upper-cased as
// bedingungSQL writes them; false when the field converts its values otherwise.
bool alsInListe(int f, enumMatchOperator op, bool gepackt) {
    // A field that gets its own value conversion in bedingungSQL has to be excluded here too;
    // otherwise a long list would compare the typed text while a short one compares the converted
    // value.
    if (op != eMatchGleich && op != eMatchInDatei && op != eMatchUngleich && op != eMatchNichtInDatei) return false;
    if (istZahlFeld(f) || f == 15 || f == 17 || f == 40 || f == 59) return false;
    if (gepackt && (f == 1 || f == 70 || f == 71 || f == 72 || istZeitFeld(f))) return false;
    return true;
}

// From this many values on, ErstelleSQL writes one In test: 31 values give 31 joined comparisons,
// 32 give a single list.
constexpr std::size_t kInListeAb = 32;

} // namespace

std::string ToMatchQSO::NormiereBedingungen(const std::string& Lin, int f) {
    std::string L = Lin;
    // For field 12 a text without commas that holds "j", "J" and "Y" is a run of one-letter
    // values: "jJY" becomes "j,J,Y". The three letters together tell it from an ordinary single
    // value.
    if (f == 12 && L.size() > 2 && L.find(',') == std::string::npos && L.find('j') != std::string::npos &&
        L.find('J') != std::string::npos && L.find('Y') != std::string::npos) {
        std::string r;
        for (std::size_t i = 0; i < L.size(); ++i) {
            if (i) r += ',';
            r += L[i];
        }
        L = r;
    }
    // Line breaks become commas, so a list may be given one value per line. A Windows line end
    // yields two commas, which the next loop reduces to one: "A\r\nB" becomes "A,,B" and then
    // "A,B".
    for (char& c : L) {
        if (c == '\n' || c == '\r') c = ',';
        if (static_cast<unsigned char>(c) == 0xD8) c = '0'; // "Ø"
    }
    std::string r;
    r.reserve(L.size());
    for (char c : L) {
        // Drops a separator that repeats the one directly before it, so doubled separators make no
        // empty value. Different separators side by side, or ones with a blank between them, are
        // kept.
        if ((c == ',' || c == ';' || c == kZeile) && !r.empty() && r.back() == c) continue;
        r += c;
    }
    if (!r.empty() && (r.back() == ',' || r.back() == ';' || r.back() == kZeile)) r.pop_back();
    // In these fields the comma is a decimal sign and no longer separates values; ";" and
    // character 8 still do. "14,025;7,010" gives 14.025 and 7.010.
    if (f == 18 || f == 32 || f == 41 || f == 68)
        for (char& c : r)
            if (c == ',') c = '.';
    return r;
}

std::string ToMatchQSO::NormiereFeldwert(const std::string& Fin, int f) {
    if (f != 18 && f != 32 && f != 41 && f != 68) return Fin;
    std::string F = Fin;
    if (const std::size_t p = F.find('.'); p != std::string::npos) {
        // Zeros after the decimal point are blanked from the end, so "100.500" becomes "100.5"
        // with two blanks that VergleicheEinzelwert trims away. The loop stops before the point,
        // so the zeros of "100" are never touched.
        for (std::size_t i = F.size(); i > p + 1 && F[i - 1] == '0'; --i) F[i - 1] = ' ';
    }
    for (char& c : F)
        if (c == ',') c = '.';
    return F;
}

bool ToMatchQSO::VergleicheEinzelwert(int f, const std::string& Feldwert, const std::string& wert,
                                      enumMatchOperator Op) {
    // Both sides are first brought to one form, trimmed and upper-cased, then converted according
    // to the field. The typed comparisons come next; whatever they do not return falls through to
    // the text comparison in the switch.
    std::string F = ToStrings::AnsiUpperCase(ToStrings::trim(Feldwert));
    std::string v = ToStrings::AnsiUpperCase(ToStrings::trim(wert));
    if (f == 59) {
        F = ToStrings::LeftPadCh(F, '0', 10);
        v = ToStrings::LeftPadCh(v, '0', 10);
        // Padding has just turned an empty field into ten zeros, so a text of nothing but zeros
        // and decimal signs is set back to empty for these two tests.
        if ((Op == eMatchLeer || Op == eMatchNichtLeer) && F.find_first_not_of(",.0") == std::string::npos) F.clear();
    }
    if (f == 32) {
        F = leistung(F);
        v = leistung(v);
    }
    // From here on fields 17 and 40 are handled as band field 15, so the later tests for 15 cover
    // them as well.
    if (f == 17 || f == 40) f = 15;
    if (f == 15) {
        F = ToStrings::AnsiUpperCase(std::string(1, Baender().BandName2Code(F)));
        v = ToStrings::AnsiUpperCase(std::string(1, Baender().BandName2Code(v)));
    }
    // Relies on the enum placing the comparisons and the two empty tests up to eMatchNichtLeer.
    // Pattern and similarity operators work on the text even for dates, times and numbers.
    const bool zahlOp = Op <= eMatchNichtLeer || Op == eMatchInDatei || Op == eMatchNichtInDatei;
    if ((f == 1 || istZeitFeld(f)) && zahlOp) {
        if (f == 1)
            return vergleiche(ToDates::DateStringToDate(F, ToDates::DatumBildISO),
                              ToDates::DateStringToDate(v, ToDates::DatumBildISO), Op);
        return vergleiche(zeitWert(F), zeitWert(v), Op);
    }
    if (istZahlFeld(f) && zahlOp) {
        const Extended a = zahl(F);
        if (Op == eMatchLeer) return a == 0;
        if (Op == eMatchNichtLeer) return a != 0;
        return vergleiche(a, zahl(v), Op);
    }
    // Numeric order matters here: as text, "900" would be greater than "1000". If either side is
    // no number, or the conversion throws, the text comparison below decides.
    if (f == 32 && Op <= eMatchKleinerGleich && ToStrings::IstZahl(F, false) && ToStrings::IstZahl(v, false)) {
        try {
            return vergleiche(ToStrings::StrToFloat(F), ToStrings::StrToFloat(v), Op);
        } catch (const EKonvertFehler&) {
        }
    }
    // A blank band code stands for no band, so the empty tests below see an empty text. This must
    // follow the conversion above, which always yields one character.
    if (f == 15 && F == " ") F.clear();
    switch (Op) {
    case eMatchGleich:
    case eMatchInDatei: return F == v;
    case eMatchUngleich:
    case eMatchNichtInDatei: return F != v;
    case eMatchGroesserAls:
    case eMatchKleinerAls:
    case eMatchGroesserGleich:
    case eMatchKleinerGleich:
        if (f == 15) {
            // A band is greater the longer its wavelength.
            const double a = bandFreq(F);
            const double b = bandFreq(v);
            switch (Op) {
            case eMatchGroesserAls: return a < b;
            case eMatchKleinerAls: return a > b;
            case eMatchGroesserGleich: return a <= b;
            default: return a >= b;
            }
        }
        {
            const int c = F.compare(v) < 0 ? -1 : (F == v ? 0 : 1);
            switch (Op) {
            case eMatchGroesserAls: return c > 0;
            case eMatchKleinerAls: return c < 0;
            case eMatchGroesserGleich: return c >= 0;
            default: return c <= 0;
            }
        }
    case eMatchLeer: return F.empty();
    case eMatchNichtLeer: return !F.empty();
    // An empty value is the beginning of nothing here. A field shorter than the value needs no
    // length check, because compare then uses the shorter piece and reports a difference.
    case eMatchBeginntMit: return !v.empty() && F.compare(0, v.size(), v) == 0;
    case eMatchBeginntNichtMit: return !(!v.empty() && F.compare(0, v.size(), v) == 0);
    // The length check must come first: the sizes are unsigned, so for a field shorter than the
    // value the subtraction would wrap to a huge position and compare would throw.
    case eMatchEndetMit: return F.size() >= v.size() && F.compare(F.size() - v.size(), v.size(), v) == 0;
    case eMatchEndetNichtMit: return !(F.size() >= v.size() && F.compare(F.size() - v.size(), v.size(), v) == 0);
    case eMatchEnthaelt: return !v.empty() && F.find(v) != std::string::npos;
    case eMatchEnthaeltNicht: return !(!v.empty() && F.find(v) != std::string::npos);
    // The order of the arguments counts: grams are taken from the condition value and searched for
    // in the field, so swapping the two changes the score.
    case eMatchAehnlich: return FuzzySimilar(v, F);
    }
    return false;
}

bool ToMatchQSO::ExecuteVergleich(const std::string& Feldwert, const std::string& Bedingungen, int FeldNr,
                                  enumMatchOperator Op) {
    const std::string L = NormiereBedingungen(Bedingungen, FeldNr);
    const std::string F = NormiereFeldwert(Feldwert, FeldNr);
    // Needed because zerlege returns an empty text both when it was stopped and when no last value
    // remains.
    int entschieden = -1; // -1 open, 0 false, 1 true
    const std::string rest = zerlege(L, [&](const std::string& v) {
        const bool r = VergleicheEinzelwert(FeldNr, F, v, Op);
        if (!r) {
            if (jederWert(Op) || Op == eMatchGroesserAls || Op == eMatchKleinerAls) {
                entschieden = 0;
                return false;
            }
            return true;
        }
        if (jederWert(Op)) return true;
        entschieden = 1;
        return false;
    });
    if (entschieden >= 0) return entschieden == 1;
    // A list without values sets no condition, so the field passes. The two empty tests take no
    // value and still have to look at the field.
    if (rest.empty() && Op != eMatchLeer && Op != eMatchNichtLeer) return true;
    // When the result is still open, the last value decides alone: under the negated operators any
    // earlier values have passed, under the others they have failed.
    return VergleicheEinzelwert(FeldNr, F, rest, Op);
}

bool ToMatchQSO::FuzzySimilar(const std::string& referenz, const std::string& text, std::uint8_t& score,
                              std::string& scoreText) {
    score = 0;
    scoreText.clear();
    const int n = static_cast<int>(referenz.size());
    // References of seven or more characters are also examined in groups of five, shorter ones in
    // pairs, since groups of five would find hardly anything in a short call sign.
    const int m = n >= 7 ? 5 : 2;
    // Texts of 252 characters or more are never similar; score and text have already been reset,
    // so the caller still gets defined results.
    if (text.size() + 1 >= 253) return false;
    const std::string ref = fuzzyNorm(referenz);
    // The leading blank lets a reference gram that starts with a word boundary match the first
    // word of the text too.
    const std::string t = " " + fuzzyNorm(text);
    int g3, h3, gm, hm;
    zaehleGramme(ref, t, 3, g3, h3);
    zaehleGramme(ref, t, m, gm, hm);
    // Found grams weigh by their size, examined ones count once: a score of 14 or more
    // decides "similar". Equal texts score above 100, so the shown score stops at 100.
    const int nenner = g3 + gm;
    // "DL1ABC" has 3 grams of three and 4 pairs. Against itself this gives (9 + 8) * 100 / 7,
    // about 243, shown as 100; a single shared pair gives 200 / 7, about 29, and is already
    // similar. A reference of one or two characters has no grams and scores 0.
    const double s = nenner > 0 ? (3.0 * h3 + m * hm) * 100.0 / nenner : 0.0;
    if (s < 14) return false;
    const auto gerundet = std::min<std::int32_t>(100, static_cast<std::int32_t>(std::lround(s)));
    score = static_cast<std::uint8_t>(gerundet);
    scoreText = ToStrings::Str(gerundet, 3);
    return true;
}

bool ToMatchQSO::FuzzySimilar(const std::string& referenz, const std::string& text) {
    std::uint8_t s = 0;
    std::string st;
    return FuzzySimilar(referenz, text, s, st);
}

SQLZusatz ToMatchQSO::ErstelleSQL(int FeldNr, enumMatchOperator Op, const std::string& Bedingungen,
                                  const TProjektSicht* dbProject, bool) {
    // An empty result means no condition, while the invalid one below carries an error text.
    // Callers have to tell the two apart.
    if (!dbProject) return {};
    const bool gepackt = dbProject->DateiTyp() == kLayoutGepackt;
    int f = FeldNr;
    // In the packed layout field 17 is read from the column of field 15. The mapping must precede
    // the column lookup and the normalising, which both use f.
    if (gepackt && f == 17) f = 15;
    const std::string col = dbProject->GlobCNr2Feldname(f, false, FeldOpt(eProjectFeldSQL), false, true);
    if (col.empty() || !zv::sqlite::isIdentifier(col)) {
        // Without a plain column name the condition cannot be written.
        return SQLZusatz::Ungueltig("no plain column name for field " + std::to_string(FeldNr));
    }
    const std::string L = NormiereBedingungen(Bedingungen, f);
    const bool leerOp = Op == eMatchLeer || Op == eMatchNichtLeer;
    std::vector<std::string> werte;
    // The callback never stops the walk, so the values are gathered in order and the last one
    // comes back as the rest.
    const std::string rest = zerlege(L, [&](const std::string& v) {
        werte.push_back(v);
        return true;
    });
    // The empty tests need one entry even for an empty list, as their condition is written per
    // value; without it they would produce none.
    if (!rest.empty() || leerOp) werte.push_back(rest);
    if (werte.empty()) return {};

    SQLZusatz ergebnis;
    if (werte.size() >= kInListeAb && alsInListe(f, Op, gepackt)) {
        // The In test uses the upper-cased column, so the values need the same folding that
        // bedingungSQL gives to single ones.
        for (std::string& v : werte)
            for (char& c : v)
                if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
        ergebnis = SQLZusatz::Liste(
            {SQLZusatz::In(col, Form::Gross, werte, Op == eMatchUngleich || Op == eMatchNichtInDatei)}, false);
    } else {
        std::vector<SQLZusatz> teile;
        teile.reserve(werte.size());
        for (const std::string& v : werte) teile.push_back(bedingungSQL(f, col, Op, v, gepackt));
        ergebnis = SQLZusatz::Liste(teile, opUnd(Op));
    }
    // Added after joining, so that the OR applies to the whole condition and not to one value. An
    // empty or failed result is left alone; otherwise it would turn into a search for empty
    // columns.
    if (Op == eMatchEnthaeltNicht && !ergebnis.text().empty() && ergebnis.fehler().empty())
        // QSOs with an empty column contain nothing, so they pass as well.
        ergebnis = SQLZusatz::Liste({ergebnis, SQLZusatz::Vergleich(col, Form::Roh, "=", zv::sqlite::Value::text(""))},
                                    std::string(" OR "));
    return ergebnis;
}

ToMatchQSO& MatchQSO() {
    // Built on the first call; later calls return the same object, so any state added to the class
    // would be shared by its users.
    static ToMatchQSO m;
    return m;
}
