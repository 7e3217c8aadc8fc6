/*
 * Translates mode names into one-letter codes 'a' to 'm', and these codes into groups, display
 * names, contest names and award classes. A name is looked up in the user's alias lists first,
 * then among the fixed names, then against the configurable names, and the result is cached by
 * text. The tables for groups and alias lists are indexed by the letter's distance from 'a', so
 * their order must agree. Whatever can alter a code ends in changed(), because a cache entry
 * counts only while its generation matches the current one.
 */
#include "reference/modes.h"

#include "base/strings.h"
#include "base/texttable.h"
#include "reference/bands.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string_view>
#include <vector>

namespace {

// One row of the built-in table, copied into arrModi_ by reset(). GetModeCode does not read namen,
// so a name added there alone is not recognised by it.
struct ModeDef {
    char code;
    const char* name;
    enumModeGruppe gruppe;
    const char* cab;
    std::uint8_t gruppe_;
    std::initializer_list<const char*> namen;
};

// Row i must carry the code 'a' + i, because the code is turned into an index without searching. A
// further row would also need the limits in ModeCode2Index and Index2ModeCode moved.
const ModeDef kModes[13] = {
    {'a', "CW", eModeGruppeCW, "CW", 1, {"A1A", "A1"}},
    {'b', "SSB", eModeGruppePhone, "PH", 2, {"USB", "J3E", "LSB"}},
    {'c', "AM", eModeGruppePhone, "PH", 2, {"A3E", "A3"}},
    {'d', "FM", eModeGruppeFM, "FM", 3, {"F3E", "F3"}},
    {'e', "RTTY", eModeGruppeDigi, "RY", 4, {"MFSK", "FSK", "WSJT", "FSK441", "MT63", "RY", "OLIVIA", "JT65"}},
    {'f', "AMTOR", eModeGruppeDigi, "", 4, {}},
    {'g', "PACTOR", eModeGruppeDigi, "", 0, {"TOR"}},
    {'h', "FAX", eModeGruppeDigi, "", 0, {"HELL"}},
    {'i', "ATV", eModeGruppeDigi, "", 0, {}},
    {'j', "SSTV", eModeGruppePhone, "", 0, {}},
    {'k', "sonstige", eModeGruppeSonst, "", 5, {}},
    {'l', "PSK", eModeGruppeDigi, "RY", 0, {"PSK31", "PSK-31"}},
    {'m', "PKT", eModeGruppeDigi, "RY", 0, {"PACKET", "PR"}},
};

// The commas matter: they mark the setting as a list, for which GetModeCode2string answers plain
// "RTTY" and ModeHinzufuegen accepts "RTTY" as the group.
const char* const kDefaultRTTY = "RTTY, HELL, MFSK, FSK, WSJT, FSK441, MT63, RY";

// The fixed names of GetModeCode with their codes; a name appears once, so the first
// match is the only one.
struct FixName {
    const char* name;
    char code;
};
const FixName kFixNamen[] = {
    {"CW", 'a'},     {"A1A", 'a'},    {"A1", 'a'},     {"SSB", 'b'},     {"USB", 'b'},    {"J3E", 'b'},
    {"LSB", 'b'},    {"AM", 'c'},     {"A3E", 'c'},    {"A3", 'c'},      {"FM", 'd'},     {"F3E", 'd'},
    {"F3", 'd'},     {"RTTY", 'e'},   {"RY", 'e'},     {"CLOVER", 'e'},  {"G-TOR", 'e'},  {"WINMOR", 'e'},
    {"ROS", 'e'},    {"WSPR", 'e'},   {"TOR", 'g'},    {"SAT", 'k'},     {"PSK", 'l'},    {"PSK31", 'l'},
    {"PSK-31", 'l'}, {"PSK63", 'l'},  {"PSK125", 'l'}, {"BPSK31", 'l'},  {"BPSK63", 'l'}, {"BPSK125", 'l'},
    {"DSTAR", 'l'},  {"DMR", 'l'},    {"JT6M", 'l'},   {"QPSK", 'l'},    {"AGSM", 'l'},   {"AMTOR", 'l'},
    {"APCO25", 'l'}, {"C4FM", 'l'},   {"D4C", 'l'},    {"FSK31", 'l'},   {"JT4", 'l'},    {"JT65", 'l'},
    {"JT9", 'l'},    {"MSK", 'l'},    {"THROB", 'l'},  {"PACKET", 'm'},  {"PKT", 'm'},    {"PR", 'm'},
};

// The fixed name lookup, bucketed by first character.
char fixName(std::string_view m) {
    // Built once, on the first call. The caller must not pass an empty text, since the first
    // character picks the bucket; the comparison respects case, so "cw" finds nothing.
    static const std::array<std::vector<FixName>, 256> buckets = [] {
        std::array<std::vector<FixName>, 256> b;
        for (const FixName& f : kFixNamen) b[static_cast<unsigned char>(f.name[0])].push_back(f);
        return b;
    }();
    for (const FixName& f : buckets[static_cast<unsigned char>(m[0])])
        if (m == f.name) return f.code;
    return ' ';
}

std::size_t fnv1a(std::string_view s) {
    // The 32-bit product is meant to wrap. The hash only picks a cache slot; the text itself is
    // compared there, so two names sharing a slot merely displace each other.
    std::uint32_t h = 2166136261u;
    for (char c : s) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    return h;
}

constexpr std::size_t kCacheSlots = 1024;
// Longer texts bypass the cache, which bounds the text it holds to 1024 slots of 64 characters.
constexpr std::size_t kCacheMaxText = 64;

bool contains(std::string_view hay, std::string_view needle) {
    // find() reports an empty text at position 0, so without this test a blank mode would be found
    // in any alias list.
    return !needle.empty() && hay.find(needle) != std::string_view::npos;
}

bool oneOf(std::string_view s, std::initializer_list<const char*> names) {
    for (const char* n : names)
        if (s == n) return true;
    return false;
}

// Whether the alias list L (upper case) names the mode m: m followed by ";" or ","
// somewhere in L, or the first occurrence of m ending at the end of L when measured with
// the length of the untrimmed mode text. Substring matching is how stored lists work.
bool listMatches(std::string_view L, std::string_view m, std::size_t untrimmedLength) {
    std::size_t first = L.find(m);
    if (first == std::string_view::npos) return false;
    // In "FT8,FT4" the mode "FT4" is found at 4, and 4 + 3 is the list's length 7. With a blank
    // behind the mode the length is 4, the sum 8, and this test fails.
    if (first + untrimmedLength == L.size()) return true;
    // Later occurrences count only with a separator behind them: in "FT4W,FT4;" the hit at 0 is
    // followed by W, but the one at 5 by a semicolon.
    for (std::size_t p = first; p != std::string_view::npos; p = L.find(m, p + 1)) {
        std::size_t after = p + m.size();
        if (after < L.size() && (L[after] == ';' || L[after] == ',')) return true;
    }
    return false;
}

} // namespace

ToModi::ToModi() { reset(); }

void ToModi::reset() {
    sModeRTTY_ = kDefaultRTTY;
    sModeAMTOR_ = "AMTOR";
    sModePactor_ = "PACTOR";
    sModeSSTV_ = "SSTV";
    sModeATV_ = "ATV";
    sModeFAX_ = "FAX";
    tsEinzelModi_.clear();
    arrModiZus_ = {};
    zusUpper_ = {};
    arrModiZusTab_ = {};
    // Each entry is built afresh, so groups changed through SetModeGruppe return to the built-in
    // ones as well.
    for (std::size_t i = 0; i < arrModi_.size(); ++i) {
        const ModeDef& d = kModes[i];
        VO3Mode m;
        m.code = d.code;
        m.Name = d.name;
        m.Gruppe = d.gruppe;
        m.CabName = d.cab;
        m.Gruppe_ = d.gruppe_;
        std::size_t k = 0;
        // wNamen must have room for the longest list in the table, the eight names of the 'e' row.
        for (const char* n : d.namen) m.wNamen[k++] = n;
        arrModi_[i] = std::move(m);
    }
    changed();
}

// A cached code may rest on the previous text of such a setting, so each of these setters ends
// with changed().
void ToModi::setModeRTTY(const std::string& s) { sModeRTTY_ = s; changed(); }
void ToModi::setModeAMTOR(const std::string& s) { sModeAMTOR_ = s; changed(); }
void ToModi::setModePactor(const std::string& s) { sModePactor_ = s; changed(); }
void ToModi::setModeSSTV(const std::string& s) { sModeSSTV_ = s; changed(); }
void ToModi::setModeATV(const std::string& s) { sModeATV_ = s; changed(); }
void ToModi::setModeFAX(const std::string& s) { sModeFAX_ = s; changed(); }

char ToModi::GetModeCode(const std::string& Mode) const {
    if (Mode.size() > kCacheMaxText) return modeCodeUncached(Mode);
    // The slots are created at the first lookup, so an object never asked for a code does not hold
    // them.
    if (cache_.empty()) cache_.resize(kCacheSlots);
    CacheSlot& slot = cache_[fnv1a(Mode) % kCacheSlots];
    // Both must agree: the generation rules out codes from before a change of settings, the text
    // rules out another name with the same slot.
    if (slot.generation == generation_ && slot.text == Mode) return slot.code;
    slot.code = modeCodeUncached(Mode);
    slot.text = Mode;
    slot.generation = generation_;
    return slot.code;
}

char ToModi::modeCodeUncached(const std::string& ModeIn) const {
    std::string_view mode = ModeIn;
    // "2xSSB" is looked up as "SSB". The shortened text also supplies the length for the list
    // test, while blanks around it still count there.
    if (mode.size() >= 2 && mode[0] == '2' && (mode[1] == 'x' || mode[1] == 'X')) mode.remove_prefix(2);
    const std::string m = ToStrings::trim(mode);
    // A blank text, or "2x" alone, names no mode (an empty text would match any list
    // holding a separator).
    if (m.empty()) return ' ';

    // Stored lists come before the fixed names, so a user can move a known name to another code.
    // When several lists hold the name, the one with the lowest letter wins.
    for (std::size_t i = 0; i < zusUpper_.size(); ++i)
        if (!zusUpper_[i].empty() && listMatches(zusUpper_[i], m, mode.size()))
            return static_cast<char>('a' + i);

    char result = fixName(m);
    // The configured names override the table: "AMTOR" is 'l' there, but with the default setting
    // it becomes 'f'. These tests are not exclusive, so if two settings share a text the later one
    // decides. An empty setting cannot match, as m is not empty here.
    if (m == sModeAMTOR_) result = 'f';
    if (m == sModePactor_) result = 'g';
    if (m == sModeFAX_) result = 'h';
    if (m == sModeATV_) result = 'i';
    if (m == sModeSSTV_) result = 'j';
    return result;
}

char ToModi::GetModeCodeK98(const std::string& mode) {
    // Neither alias lists nor settings play a part, so a name gets the same code whatever the user
    // has configured; "PSK", for instance, gives a blank.
    const std::string m = ToStrings::trim(mode);
    if (oneOf(m, {"CW", "A1A", "A1"})) return 'a';
    if (oneOf(m, {"SSB", "USB", "J3E", "LSB"})) return 'b';
    if (oneOf(m, {"AM", "A3E", "A3"})) return 'c';
    if (oneOf(m, {"FM", "F3E", "F3"})) return 'd';
    if (m == "RTTY") return 'e';
    if (m == "AMTOR") return 'f';
    if (m == "PACTOR") return 'g';
    if (m == "FAX") return 'h';
    if (m == "ATV") return 'i';
    if (m == "SSTV") return 'j';
    if (m == "SAT") return 'k';
    return ' ';
}

// Indices run from 1 so that 0 can mean "no mode"; users of arrModi_ subtract 1 again. 'e' gives
// 5, and Index2ModeCode leads 5 back to 'e'.
int ToModi::ModeCode2Index(char mc) { return (mc >= 'a' && mc <= 'm') ? mc - 'a' + 1 : 0; }

char ToModi::Index2ModeCode(int i) { return (i >= 1 && i <= 13) ? static_cast<char>('a' + i - 1) : ' '; }

enumModeGruppe ToModi::GetModeGruppe(char c) const {
    int i = ModeCode2Index(c);
    return i == 0 ? eModeGruppeNotDef : arrModi_[static_cast<std::size_t>(i - 1)].Gruppe;
}

void ToModi::SetModeGruppe(char c, enumModeGruppe e) {
    // An unknown code is ignored. The cache needs no refresh, since it holds codes and not groups.
    if (int i = ModeCode2Index(c); i != 0) arrModi_[static_cast<std::size_t>(i - 1)].Gruppe = e;
}

std::string ToModi::GetModeCode2Cab(char c) const {
    int i = ModeCode2Index(c);
    return i == 0 ? std::string() : arrModi_[static_cast<std::size_t>(i - 1)].CabName;
}

std::string ToModi::GetModeCode2string(char mode, const std::string&) const {
    switch (mode) {
    case 'a': return "CW";
    case 'b': return "SSB";
    case 'c': return "AM";
    case 'd': return "FM";
    // A setting without a comma is a single name and is shown as it stands; the default list would
    // be too long a name and gives "RTTY".
    case 'e': return sModeRTTY_.find(',') == std::string::npos ? sModeRTTY_ : std::string("RTTY");
    case 'f': return sModeAMTOR_;
    case 'g': return sModePactor_;
    case 'h': return sModeFAX_;
    case 'i': return sModeATV_;
    case 'j': return sModeSSTV_;
    case 'k': return TextUebersetzen("sonstige");
    case 'l': return "PSK";
    case 'm': return "PKT";
    default: return {};
    }
}

enumDXAwMode ToModi::GetModeCodeAward(const std::string& mode, bool DXCC_DLD) const {
    enumDXAwMode r = eDXAWModeAndere;
    switch (GetModeGruppe(GetModeCode(mode))) {
    case eModeGruppeCW: r = eDXAWModeCW; break;
    // FM counts as phone only when DXCC_DLD is set; otherwise it falls under the remaining modes.
    case eModeGruppeFM: r = DXCC_DLD ? eDXAWModePhone : eDXAWModeAndere; break;
    case eModeGruppePhone: r = eDXAWModePhone; break;
    case eModeGruppeDigi: r = eDXawModeDigital; break;
    default: r = eDXAWModeAndere;
    }
    // With DXCC_DLD the name can overrule the group. "FT8" in no alias list has a blank code and
    // would end as eDXAWModeAndere; its prefix makes it digital here, even if a list files it
    // under phone.
    if (DXCC_DLD) {
        const std::string m = ToStrings::trim(mode);
        std::string_view raw = mode;
        if (oneOf(m, {"HELL", "MFSK", "FSK", "WSJT", "FSK441", "MT63", "THROB", "RTTYM", "OLIVIA",
                      "CONTESTIA", "ISCAT"}))
            return eDXawModeDigital;
        // Prefixes catch whole families, such as "JT65B" through "JT". The text is taken untrimmed
        // here, so a leading blank prevents the match.
        for (const char* p : {"FT4", "FT8", "PSK", "BPSK", "QPSK", "FSK", "MFSK", "JT"})
            if (raw.starts_with(p)) return eDXawModeDigital;
    }
    return r;
}

char ToModi::DXAwMode2Char(enumDXAwMode e) {
    switch (e) {
    case eDXAWModeCW: return '2';
    case eDXAWModePhone: return '1';
    case eDXAWModeAndere: return '9';
    case eDXawModeDigital: return '3';
    default: return '0';
    }
}

enumDXAwMode ToModi::Char2DXAwMode(char c) {
    switch (c) {
    case '1': return eDXAWModePhone;
    case '2': return eDXAWModeCW;
    case '3': return eDXawModeDigital;
    // '4' is accepted when reading, though DXAwMode2Char writes '9' for this class, so reading and
    // writing back turns '4' into '9'.
    case '4':
    case '9': return eDXAWModeAndere;
    default: return eDXAwModeKeiner;
    }
}

std::string ToModi::GetModiZus(int i) const {
    if (i < 0 || i >= AnzModiZus()) return {};
    return arrModiZus_[static_cast<std::size_t>(i)];
}

void ToModi::ClearModiZus() {
    arrModiZus_ = {};
    zusUpper_ = {};
    changed();
}

void ToModi::AddModiZus(const std::string& s, int i) {
    if (i < 0 || i >= AnzModiZus()) return;
    arrModiZus_[static_cast<std::size_t>(i)] = s;
    // The upper-case copy is what the lookups search. It must change together with arrModiZus_, or
    // the list shown and the list searched would differ.
    zusUpper_[static_cast<std::size_t>(i)] = ToStrings::AnsiUpperCase(s);
    changed();
}

std::string ToModi::GetModiZusTab(int i) const {
    if (i < 0 || i >= AnzModiZusTab()) return {};
    return arrModiZusTab_[static_cast<std::size_t>(i)];
}

// No changed() is needed: the code lookup does not read this table.
void ToModi::ClearModiZusTab() { arrModiZusTab_ = {}; }

void ToModi::AddModiZusTab(const std::string& s) {
    // Slots fill from the front, so the first empty one ends the search. A name already present is
    // not added twice, an empty text changes nothing, and when all slots are taken a new name is
    // dropped.
    for (std::string& slot : arrModiZusTab_) {
        if (slot == s) return;
        if (slot.empty()) {
            slot = s;
            return;
        }
    }
}

std::string ToModi::GetEinzelModi(int i) const {
    if (i < 0 || i >= AnzEinzelModi()) return {};
    return tsEinzelModi_[static_cast<std::size_t>(i)];
}

void ToModi::AddEinzelModi(const std::string& s) {
    // The search keeps names unique while leaving them in the order they were added.
    if (std::find(tsEinzelModi_.begin(), tsEinzelModi_.end(), s) == tsEinzelModi_.end())
        tsEinzelModi_.push_back(s);
}

bool ToModi::InMode(const std::string& m1In, const std::string& m2In) const {
    // An empty second mode sets no condition and fits everything. One made of blanks is not empty
    // here and, once trimmed, equals only an empty first mode.
    if (m2In.empty()) return true;
    std::string m1 = ToStrings::AnsiUpperCase(ToStrings::trim(m1In));
    std::string m2 = ToStrings::AnsiUpperCase(ToStrings::trim(m2In));
    // Only the part before a slash counts: "SSB/USB" is treated as "SSB".
    if (auto p = m1.find('/'); p != std::string::npos) m1.resize(p);
    if (m1 == m2) return true;
    // A plain substring search without a look at separators, so it accepts more than
    // listMatches(): "PSK" is found in a list holding "PSK31".
    auto inList = [this, &m2](char code) {
        return contains(zusUpper_[static_cast<std::size_t>(code - 'a')], m2);
    };
    if (m1 == "CW") return oneOf(m2, {"A1A", "A1"}) || inList('a');
    if (m1 == "AM") return oneOf(m2, {"A3E", "A3"}) || inList('c');
    if (m1 == "FM") return oneOf(m2, {"F3E", "F3"}) || inList('d');
    if (m1 == "SSB") return oneOf(m2, {"USB", "LSB", "J3E"}) || inList('b');
    // The variants know only their fixed relatives; the alias lists are asked just for the four
    // main names above. Any other mode, such as "RTTY", fits only itself.
    if (m1 == "A1A") return oneOf(m2, {"CW", "A1"});
    if (m1 == "A1") return oneOf(m2, {"A1A", "CW"});
    if (m1 == "A3E") return oneOf(m2, {"AM", "A3"});
    if (m1 == "A3") return oneOf(m2, {"A3E", "AM"});
    if (m1 == "F3E") return oneOf(m2, {"FM", "F3"});
    if (m1 == "F3") return oneOf(m2, {"F3E", "FM"});
    if (m1 == "USB") return oneOf(m2, {"SSB", "LSB", "J3E"});
    if (m1 == "LSB") return oneOf(m2, {"USB", "SSB", "J3E"});
    if (m1 == "J3E") return oneOf(m2, {"USB", "SSB", "LSB"});
    return false;
}

void ToModi::ModeHinzufuegen(const std::string& NeuerMode, const std::string& Gruppe) {
    if (NeuerMode.empty()) return;
    // A group that fits none of the tests selects no list, yet the new name still enters the table
    // of names below. Settings with the same text select several lists at once.
    std::array<bool, 13> selected{};
    if (Gruppe == "CW") selected[0] = true;
    if (Gruppe == "SSB") selected[1] = true;
    if (Gruppe == "AM") selected[2] = true;
    if (Gruppe == "FM") selected[3] = true;
    if (Gruppe == "RTTY" && sModeRTTY_.find(',') != std::string::npos) selected[4] = true;
    if (Gruppe == sModeRTTY_) selected[4] = true;
    if (Gruppe == sModeAMTOR_) selected[5] = true;
    if (Gruppe == sModePactor_) selected[6] = true;
    if (Gruppe == sModeFAX_) selected[7] = true;
    if (Gruppe == sModeATV_) selected[8] = true;
    if (Gruppe == sModeSSTV_) selected[9] = true;

    std::array<std::string, 13> lists = arrModiZus_;
    for (std::size_t i = 0; i < lists.size(); ++i) {
        // The test is for a substring, so "PSK" is not added to a list that already holds "PSK31".
        // Otherwise "FT4" added to "FT8" gives "FT8,FT4".
        if (!selected[i] || lists[i].find(NeuerMode) != std::string::npos) continue;
        if (!lists[i].empty()) lists[i] += ',';
        lists[i] += NeuerMode;
    }
    // Writing back through AddModiZus renews the upper-case copies and ends in changed(), so
    // cached codes follow the new lists.
    for (std::size_t i = 0; i < lists.size(); ++i) AddModiZus(lists[i], static_cast<int>(i));

    std::vector<std::string> names;
    // The names are collected before the table is cleared, as it is rebuilt from them.
    for (const std::string& s : arrModiZusTab_)
        if (!s.empty()) names.push_back(s);
    // An empty table is first filled with the standard names, so that the new one joins them and
    // does not stand alone. A repeated name is sorted out by AddModiZusTab.
    if (names.empty())
        names = {"CW", "SSB", "AM", "FM", "RTTY", "AMTOR", "PACTOR", "FAX", "ATV", "SSTV", "sonstige", "PSK", "PACKET"};
    names.push_back(NeuerMode);
    ClearModiZusTab();
    for (const std::string& s : names) AddModiZusTab(s);
}

std::string ToModi::SpecialFreq2Modestring(const std::string& sfreq) {
    double mhz = 0;
    try {
        mhz = static_cast<double>(ToStrings::StrToFloat(sfreq));
    } catch (const EKonvertFehler&) {
        return {};  // no number, so no calling frequency
    }
    // Rounding is needed because a decimal such as 14.074 has no exact binary form; times 1000 it
    // may fall just below 14074, and cutting off would give 14073.
    double khz = std::round(mhz * 1000.0);
    // Beyond any band: no calling frequency, and no conversion out of range.
    if (!(khz >= 0 && khz < 1e12)) return {};
    auto k = static_cast<std::int64_t>(khz);
    std::string r;
    if (Baender().TestFT8Freq(k)) r = "FT8";
    // Tested second, so "FT4" wins if a frequency should pass both tests.
    if (Baender().TestFT4Freq(k)) r = "FT4";
    return r;
}

ToModi& Modi() {
    static ToModi instance;
    return instance;
}
