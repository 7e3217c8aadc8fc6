/*
 * Checks what is typed into a QSO entry (call, DOK, canton, Holyland square, US state) and splits
 * or rebuilds the received exchange text. Nothing is kept between calls, so the functions can run
 * in any order. Where the contest kind matters it is read from the header passed in, and that kind
 * picks the rule or table. The letter tests know only A..Z, so lower-case input counts as having
 * no letters.
 */
#include "contest/contlogalle.h"

#include "base/strings.h"
#include "contest/rulehelpers.h"
#include "reference/callsign.h"

#include <algorithm>
#include <array>
#include <utility>

namespace {

bool istBuchstabe(char c) { return c >= 'A' && c <= 'Z'; }
using regelhilfe::ContestTyp;
using regelhilfe::EinsVon;
using regelhilfe::IstZiffer;

// The characters a typed call may hold: A..Z, 0..9, the "/" of portable parts and the
// slashed zero the entry shows for 0 (the callsign parser reads it as 0).
bool istCallZeichen(char c) {
    // The cast matters: where char is signed, the byte 0xD8 is negative and would never equal the
    // constant.
    return istBuchstabe(c) || IstZiffer(c) || c == '/' || static_cast<unsigned char>(c) == 0xD8;
}

constexpr std::array<std::string_view, 26> kKantone = {
    "GE", "VD", "NE", "FR", "VS", "BE", "JU", "SO", "BL", "BS", "AG", "LU", "OW",
    "SH", "ZH", "ZG", "NW", "TI", "UR", "SZ", "TG", "AR", "AI", "SG", "GL", "GR",
};

constexpr std::array<std::string_view, 36> kSonderDOKs = {
    "BN", "BS", "BY", "CW", "DC", "DN", "DW", "DX", "FA", "FM", "IM", "IW",
    "JK", "JL", "JR", "KA", "MF", "MH", "ND", "RP", "SD", "SH", "SQ", "WN",
    "XX", "YL", "VO", "1N", "2N", "3N", "4N", "5N", "6N", "7N", "8N", "9N",
};

constexpr std::array<std::string_view, 23> kHolylandGebiete = {
    "AK", "HF", "RA", "YZ", "AS", "HS", "RM", "ZF", "AZ", "HB", "RH", "BS",
    "JN", "SM", "BL", "JS", "TA", "HD", "KT", "TK", "HG", "PT", "YN",
};

constexpr std::array<std::string_view, 51> kUSStaaten = {
    "AK", "AL", "AR", "AZ", "CA", "CO", "CT", "DC", "DE", "FL", "GA", "HI", "IA",
    "ID", "IL", "IN", "KS", "KY", "LA", "MA", "MD", "ME", "MI", "MN", "MO", "MS",
    "MT", "NC", "ND", "NE", "NH", "NJ", "NM", "NV", "NY", "OH", "OK", "OR", "PA",
    "RI", "SC", "SD", "TN", "TX", "UT", "VA", "VT", "WA", "WI", "WV", "WY",
};

} // namespace

std::uint8_t TContLogAlle::Callok(std::string_view s) {
    const std::string call = ToStrings::trim(s);
    const std::string basis = Prefixe().CallAusCall(call);
    // Measured on the base call and tested first, so a short base answers too short even if the
    // text also holds bad characters. It also guards the indexing of basis[0] to basis[2] below.
    if (basis.size() < 3) return kCallZuKurz;
    // What the call field cannot hold, or what no call is made of, is refused outright.
    if (call.size() > decltype(TContLog::CALL)::capacity) return kCallUnplausibel;
    if (!std::all_of(call.begin(), call.end(), istCallZeichen)) return kCallUnplausibel;
    // Must come before the letter test, which would refuse a base call starting with "STA". Length
    // and characters have already been checked by now.
    if (basis.find("STAYHOME") != std::string::npos) return kCallOk;
    if (IstZiffer(basis[0]) && IstZiffer(basis[1])) return kCallUnplausibel;
    // "DL1ABC" passes because its third character is a digit; "DLABC" is refused.
    if (istBuchstabe(basis[0]) && istBuchstabe(basis[1]) && istBuchstabe(basis[2])) return kCallUnplausibel;
    return kCallOk;
}

char TContLogAlle::ersterBuchstabe(std::string_view s) {
    const auto it = std::find_if(s.begin(), s.end(), istBuchstabe);
    return it == s.end() ? '\0' : *it;
}

bool TContLogAlle::IstDLCall(std::string_view s, const TContestKopfZugriff& dbContestKopf) {
    const char typ = ContestTyp(dbContestKopf);
    if (typ == 'K' || typ == 'B' || typ == 'z') return true;
    return CallDeutsch(s);
}

bool TContLogAlle::DOKokalle(std::string_view s, const TContestKopfZugriff& dbContestKopf) {
    if (s.size() < 2 || EinsVon(s, regelhilfe::kGesperrteDOKs)) return false;
    if (std::none_of(s.begin(), s.end(), istBuchstabe)) return false;
    const char typ = ContestTyp(dbContestKopf);
    if (typ == 'z') return EinsVon(s, kKantone);
    // From three characters on no table is asked: "B01" passes, while "123" has already failed for
    // lack of a letter.
    if (s.size() >= 3) return true;
    // "NM" is not among the special DOKs, so this line alone decides it.
    if (s == "NM") return typ == '1';
    return EinsVon(s, kSonderDOKs);
}

bool TContLogAlle::dokokholyland(std::string_view s) {
    // The size test comes first because the indexing and substr(3) rely on it. "E14HF" passes:
    // letter, two digits, listed area.
    return s.size() == 5 && istBuchstabe(s[0]) && IstZiffer(s[1]) && IstZiffer(s[2]) &&
           EinsVon(s.substr(3), kHolylandGebiete);
}

bool TContLogAlle::DOKok(std::string_view s, const TContestKopfZugriff& dbContestKopf) {
    return ContestTyp(dbContestKopf) == 'H' ? dokokholyland(s) : DOKokalle(s, dbContestKopf);
}

std::string TContLogAlle::USStaatok(std::string_view s) { return EinsVon(s, kUSStaaten) ? std::string(s) : std::string(); }

void TContLogAlle::ZerlegeRST(std::string_view s, std::string& s1, std::string& s2, std::string& s3, std::string& s4) {
    regelhilfe::TRSTTeile t = regelhilfe::ZerlegeRST(s);
    s1 = std::move(t.s1);
    s2 = std::move(t.s2);
    s3 = std::move(t.s3);
    s4 = std::move(t.s4);
}

std::string TContLogAlle::ErstelleRST(std::string_view s1, std::string_view s2, std::string_view s3,
                                      std::string_view s4) {
    // The fixed width keeps the second field starting at character 4, where the splitting expects
    // it.
    std::string r = ToStrings::PadCut(s1, 3, true);
    r.append(s2);
    // An empty third field still gets its slash when a fourth follows, so the fourth keeps its
    // place: "599", "14", "", "X" gives "59914//X".
    if (!s3.empty() || !s4.empty()) {
        r += '/';
        r.append(s3);
    }
    if (!s4.empty()) {
        r += '/';
        r.append(s4);
    }
    return r;
}
