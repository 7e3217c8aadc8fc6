/*
 * Splits a callsign with portable parts into its base call and the part that decides the DXCC
 * entity. zerlege does this for GetCallK99_, CallhatPrefix and GetCallSuffixNoStat: it normalises
 * the text, cuts it at the separators, tries SpecialCall on the first two parts and the suffix
 * rules on a later one, and lets ordne settle which part is the base call. The rules live in the
 * object, so setCallSuffix changes what later splits return. GetCallK98 is static and uses none of
 * this; its separators and prefix test are its own, and it can answer differently for the same
 * call.
 */
#include "reference/callsign.h"

#include "base/strings.h"
#include "platform/cp1252.h"
#include "reference/adif.h"

#include <algorithm>
#include <initializer_list>

namespace adif = zv::reference::adif;

namespace {

bool istBuchstabe(char c) { return c >= 'A' && c <= 'Z'; }
bool istZiffer(char c) { return c >= '0' && c <= '9'; }

// In a call every character other than A..Z, 0..9, "#" and "-" separates parts.
bool istTrenner(char c) { return !(istBuchstabe(c) || istZiffer(c) || c == '#' || c == '-'); }

// Three or more letters, or three or more digits, at the end: a trailing QRP or a
// number, never a prefix.
bool endetMitDreien(std::string_view s) {
    // Counted backwards from the end: QRP and 123 qualify, EA8 does not, as a single digit ends
    // it.
    std::size_t buchstaben = 0;
    while (buchstaben < s.size() && istBuchstabe(s[s.size() - 1 - buchstaben])) ++buchstaben;
    if (buchstaben >= 3) return true;
    std::size_t ziffern = 0;
    while (ziffern < s.size() && istZiffer(s[s.size() - 1 - ziffern])) ++ziffern;
    return ziffern >= 3;
}

bool istDXCCCode(std::string_view s) { return adif::nummer(s) != 0; }

// Orders two parts of a call: afterwards p is the base call and q the part that decides
// the DXCC entity (possibly empty).
void ordne(std::string& p, std::string& q) {
    std::string a = ToStrings::trim(p), b = ToStrings::trim(q);
    if (a.empty()) {
        p = b;
        q.clear();
        return;
    }
    if (b.empty()) return;
    if (b.size() == 1 && istZiffer(b[0])) {  // W1XX/4 stays whole
        p = p + "/" + q;
        q.clear();
        return;
    }
    // The shorter second part is the prefix candidate: DL1XXX/EA8 keeps p = DL1XXX and q = EA8.
    // The swap is for a longer first part that is itself an entity code.
    if (b.size() < a.size()) {
        if (endetMitDreien(b)) q.clear();
        if (istDXCCCode(p)) std::swap(p, q);
        return;
    }
    // Here the second part is at least as long and becomes the base call: EA8/DL1XXX gives p =
    // DL1XXX, q = EA8. It also wins on equal length, unless it is an entity code.
    if (endetMitDreien(a)) a.clear();
    q = a;
    p = b;
    if (istDXCCCode(p)) {
        p = a;
        q = b;
    }
}

bool beginntMit(std::string_view s, std::string_view anfang) { return s.substr(0, anfang.size()) == anfang; }

bool einsVon(std::string_view s, std::initializer_list<const char*> liste) {
    for (const char* e : liste)
        if (s == e) return true;
    return false;
}

// The forms of GetCallK98 whose portable part belongs to the base call.
bool k98Sonderform(std::string_view basis, std::string_view teil) {
    // Kept apart from the list in SpecialCall and not equal to it: JW with S is special there but
    // not here.
    if (teil.size() == 1)
        return (beginntMit(basis, "SV") && teil == "A") || (beginntMit(basis, "FO") && teil == "M") ||
               (beginntMit(basis, "JW") && teil == "B") ||
               (beginntMit(basis, "FR") && einsVon(teil, {"B", "E", "G", "J", "T"})) ||
               (beginntMit(basis, "3D2") && einsVon(teil, {"C", "R"})) ||
               (beginntMit(basis, "FO0") && teil == "A");
    if (teil.size() == 2) return beginntMit(basis, "GM") && teil == "SH";
    return false;
}

// "#" stands for a leading digit, "*" for any letter and "~" for any character in second place; a
// lone letter accepts every part that begins with it. The size must match the list, since missing
// entries would be null pointers that istForm compares as strings.
const char* const kPrefixFormen[46] = {
    "#*", "A",  "B",  "C2", "C3", "C4", "C5", "C6", "C8", "C9", "C*", "D~", "E2", "E3", "E9", "E*",
    "F",  "G",  "H~", "I",  "J2", "J3", "J4", "J5", "J6", "J7", "J8", "J*", "K",  "L~", "M",  "N",
    "O*", "P~", "R",  "S~", "T~", "U~", "V~", "W",  "X5", "X*", "Y~", "Z2", "Z3", "Z*"};

bool istForm(std::string_view s) {
    return std::any_of(std::begin(kPrefixFormen), std::end(kPrefixFormen), [s](const char* f) { return s == f; });
}

bool istPrefixTeil(std::string_view teil, std::string_view call) {
    if (teil.empty() || k98Sonderform(call, teil)) return false;
    // These would pass through the table entries "M" and "A", so they are turned away before the
    // search.
    if (teil == "M" || teil == "A" || teil == "MM") return false;
    char erstes = istZiffer(teil[0]) ? '#' : teil[0];
    if (istForm(std::string(1, erstes))) return true;
    if (teil.size() < 2) return false;
    // CT passes by "C*", C3 by its own entry, DL by "D~" and 9A by "#*"; C7 fails, because "*"
    // wants a letter and there is no "C~".
    std::string zwei{erstes, teil[1]};
    if (istForm(zwei)) return true;
    if (istBuchstabe(teil[1]) && istForm(std::string{erstes, '*'})) return true;
    return istForm(std::string{erstes, '~'});
}

TCallSuffix regel(const char* c, std::uint8_t d) {
    TCallSuffix r{};
    r.C.assign(c);
    r.D = d;
    return r;
}

} // namespace

ToPrefix::ToPrefix() { reset(); }

void ToPrefix::reset() {
    resetCallSuffix();
    GlobPrefixMenue = true;
    PrefixDL = TPrefix{};
    PrefixDLDM = TPrefix{};
    PrefixDMY2 = TPrefix{};
    TSAdifCache.clear();
    PrefixListe.reset();
}

void ToPrefix::setCallSuffix(int i, const TCallSuffix& cs) {
    if (i < 1 || i > 18) return;
    CallSuffixe_[static_cast<std::size_t>(i - 1)] = cs;
}

TCallSuffix ToPrefix::getCallSuffix(int i) const {
    if (i < 1 || i > 18) i = 18;
    return CallSuffixe_[static_cast<std::size_t>(i - 1)];
}

void ToPrefix::resetCallSuffix() {
    CallSuffixe_ = {regel("A", 255), regel("AM", 0), regel("M", 255), regel("MM", 0),
                    regel("P", 255), regel("LH", 255), regel("LGT", 255), regel("LT", 255)};
    // The remaining rules get an empty text, which suffixRegel cannot match because it rejects an
    // empty part first.
    for (std::size_t i = 8; i < CallSuffixe_.size(); ++i) CallSuffixe_[i] = regel("", 255);
}

// The first matching rule wins. Without a match wert stays untouched, which zerlege relies on to
// keep the preset 255.
bool ToPrefix::suffixRegel(std::string_view teil, std::uint8_t& wert) const {
    const std::string t = ToStrings::trim(teil);
    if (t.empty()) return false;
    for (const TCallSuffix& r : CallSuffixe_) {
        if (r.C.view() == t) {
            wert = r.D;
            return true;
        }
    }
    return false;
}

ToPrefix::Teile ToPrefix::zerlege(const std::string& c) const {
    // Slashed zero to 0, upper case; then drop every separator that ends the call or is
    // followed by another one (DL1XXX//P is DL1XXX/P, DL1XXX/ is DL1XXX).
    std::string call;
    call.reserve(c.size());
    for (std::size_t i = 0; i < c.size(); ++i) {
        auto b = static_cast<unsigned char>(c[i]);
        char ch = b == 0xD8 ? '0' : static_cast<char>(zv::cp1252::upper(b));
        if (istTrenner(ch)) {
            if (i + 1 >= c.size()) continue;
            auto n = static_cast<unsigned char>(c[i + 1]);
            // The next character needs the same conversion as the current one, or a slashed zero
            // would count as a separator. After this loop only the first part can be empty, as in
            // /DL1XXX.
            char next = n == 0xD8 ? '0' : static_cast<char>(zv::cp1252::upper(n));
            if (istTrenner(next)) continue;
        }
        call += ch;
    }

    Teile t;
    // Positions of the first four separators (a fifth part changes nothing).
    struct {
        std::size_t pos[4];
        std::size_t n = 0;
        std::size_t size() const { return n; }
        std::size_t operator[](std::size_t k) const { return pos[k]; }
    } trenner;
    for (std::size_t i = 0; i < call.size() && trenner.n < 4; ++i)
        if (istTrenner(call[i])) trenner.pos[trenner.n++] = i;
    if (trenner.size() == 0) {
        t.haupt = t.pref = call;
        return t;
    }
    auto teil = [&call, &trenner](std::size_t k) {
        std::size_t von = k == 0 ? 0 : trenner[k - 1] + 1;
        std::size_t bis = k < trenner.size() ? trenner[k] : call.size();
        return call.substr(von, bis - von);
    };
    // The base call and the prefix part as ordne leaves them, with the suffix value found.
    auto geordnet = [&t](std::string p, std::string q) {
        // The result copies t.suffix, so suffixRegel has to run before this is called.
        ordne(p, q);
        return Teile{std::move(p), std::move(q), t.suffix};
    };
    std::string p1 = teil(0), p2 = teil(1);
    std::uint8_t laenge = 0;

    if (trenner.size() == 1) {
        // Asked before the suffix rules because a part can be both: in FO5XX/M the M belongs to
        // the entity, in DL1XXX/M it only meets the rule.
        if (SpecialCall(p1, p2, laenge)) {
            t.haupt = t.pref = p1 + "/" + p2;
        } else if (suffixRegel(p2, t.suffix)) {
            t.haupt = t.pref = p1;
        } else {
            return geordnet(std::move(p1), std::move(p2));
        }
        return t;
    }
    if (trenner.size() == 2) {
        std::string p3 = teil(2);
        if (SpecialCall(p1, p2, laenge)) {
            std::string j = p1 + "/" + p2;
            if (!suffixRegel(p3, t.suffix)) return geordnet(std::move(j), std::move(p3));
            t.haupt = t.pref = j;
            return t;
        }
        // The third part counts only for its suffix value: EA8/DL1XXX/P leaves EA8 and DL1XXX to
        // ordne.
        suffixRegel(p3, t.suffix);
        return geordnet(std::move(p1), std::move(p2));
    }
    if (trenner.size() == 3 && SpecialCall(p1, p2, laenge)) {
        // Four parts, the first two a special entity (JW5XX/B/...): those two are the base
        // call. A suffix rule text in the third part gives the suffix value and the fourth
        // part is the candidate for the prefix part; otherwise the third part is, and the
        // fourth may still carry the suffix rule.
        std::string j = p1 + "/" + p2;
        std::string p3 = teil(2), p4 = teil(3);
        std::string kandidat;
        if (suffixRegel(p3, t.suffix)) {
            kandidat = p4;
        } else {
            kandidat = p3;
            suffixRegel(p4, t.suffix);
        }
        // A candidate that is itself a rule text is no prefix. Its value goes to egal, so
        // JW5XX/B/MM/P keeps the value of MM.
        std::uint8_t egal = 255;
        if (suffixRegel(kandidat, egal)) kandidat.clear();
        return geordnet(std::move(j), std::move(kandidat));
    }
    // Reached by four parts without a special entity and by five or more: only the first two
    // count, and the suffix value stays 255.
    return geordnet(std::move(p1), std::move(p2));
}

std::string ToPrefix::GetCallK99_(const std::string& c, bool Haupt) const {
    Teile t = zerlege(c);
    return Haupt ? t.haupt : t.pref;
}

bool ToPrefix::CallhatPrefix(const std::string& s) const {
    Teile t = zerlege(s);
    return t.haupt != t.pref;
}

// 255 does not prove that no rule matched, as the default rule for P has that value too; MM and AM
// give 0 by default.
std::uint8_t ToPrefix::GetCallSuffixNoStat(const std::string& c) const { return zerlege(c).suffix; }

// The comparisons are exact, so both texts must already be upper case. Laenge is set before each
// group is tested: 3D2XX/C returns with 3, a miss with 0.
bool ToPrefix::SpecialCall(const std::string& c1, const std::string& c2, std::uint8_t& Laenge) {
    if (c2.size() == 1) {
        std::string_view ch = c2;
        Laenge = 2;
        if ((beginntMit(c1, "JW") && einsVon(ch, {"B", "S"})) || (beginntMit(c1, "3Y") && einsVon(ch, {"B", "P"})) ||
            (beginntMit(c1, "FR") && einsVon(ch, {"B", "E", "G", "J", "T"})) ||
            (beginntMit(c1, "FO") && einsVon(ch, {"A", "C", "F", "M"})))
            return true;
        Laenge = 3;
        if ((beginntMit(c1, "3D2") && einsVon(ch, {"C", "R"})) || (beginntMit(c1, "VQ9") && einsVon(ch, {"A", "D", "F"})) ||
            (beginntMit(c1, "ZK1") && einsVon(ch, {"N", "S"})))
            return true;
        Laenge = 0;
        return false;
    }
    if (c2.size() == 2) {
        Laenge = 2;
        if (beginntMit(c1, "GM") && (c2 == "SH" || c2 == "SC")) return true;
    }
    Laenge = 0;
    return false;
}

std::string ToPrefix::HolePrefixAusCall(const std::string& Call, bool wpxkonform) {
    if (Call.empty()) return {};
    // Taken unseen, so the 9 of 9A1XX is not mistaken for the digit that ends the letters.
    std::string r(1, Call[0]);
    bool zifferGenommen = false;
    for (std::size_t i = 1; i < Call.size(); ++i) {
        char ch = Call[i];
        if (!zifferGenommen) {
            r += ch;
            if (istZiffer(ch)) {
                zifferGenommen = true;
                // Stops only if the digit is the third character: DL10XX gives DL1, while K10XX
                // gives K10 in both modes.
                if (!wpxkonform && r.size() == 3) return r;
            }
        } else if (istZiffer(ch)) {
            r += ch;
        } else {
            return r;
        }
    }
    return r;
}

std::string ToPrefix::GetCallK98(const std::string& c, bool Haupt) {
    // Here every character other than A..Z and 0..9 separates.
    std::string s = zv::cp1252::upper(c);
    auto trenner = [](char ch) { return !(istBuchstabe(ch) || istZiffer(ch)); };
    std::string p1, p2, p3;
    std::size_t t1 = std::find_if(s.begin(), s.end(), trenner) - s.begin();
    p1 = s.substr(0, t1);
    if (t1 < s.size()) {
        std::size_t t2 = std::find_if(s.begin() + static_cast<std::ptrdiff_t>(t1) + 1, s.end(), trenner) - s.begin();
        p2 = s.substr(t1 + 1, t2 - t1 - 1);
        if (t2 < s.size()) {
            p3 = s.substr(t2 + 1);
            // This makes DL1XXX/EA8/ a call of three parts, whose EA8 can be the prefix;
            // DL1XXX/EA8 yields DL1XXX instead.
            if (p3.empty()) p3.assign(1, ' ');  // an empty third part counts as one blank
        }
    }
    // Leading separators leave p1 empty, so the parts move up.
    for (int k = 0; k < 2 && p1.empty(); ++k) {
        p1 = p2;
        p2 = p3;
        p3.clear();
    }
    if (p2.empty() && p3.empty()) return p1;

    bool prefIstP2 = p1.size() > p2.size();
    std::string basis = prefIstP2 ? p1 : p2;
    std::string pref = prefIstP2 ? p2 : p1;
    std::string dritter = p3;

    // With two parts only the first can be the prefix. With three, a qualifying third part
    // replaces one that does not: DL1XXX/P/EA8 ends with pref = EA8.
    if (!istPrefixTeil(pref, s) || (dritter.empty() && prefIstP2)) {
        if (dritter.empty()) {
            dritter = pref;
            pref.clear();
        } else if (istPrefixTeil(dritter, s)) {
            std::swap(pref, dritter);
        }
    }
    // For JW5XX/B the step above has moved B into dritter; here it joins the base call.
    if (k98Sonderform(basis, dritter)) {
        basis += "/" + dritter;
        dritter.clear();
    }
    if (Haupt || pref.empty()) return basis;
    return pref;
}

ToPrefix& Prefixe() {
    // Created on the first call; the language guards only this creation against concurrent
    // threads, not later use of the object.
    static ToPrefix instance;
    return instance;
}
