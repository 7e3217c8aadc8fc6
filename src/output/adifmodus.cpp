#include "output/adifmodus.h"

#include "contest/rulehelpers.h"
#include "output/textformat.h"
#include "platform/cp1252.h"
#include "reference/modes.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <string_view>

namespace {

// The modes ADIF lists for its MODE field.
constexpr std::array<std::string_view, 45> kModi = {
    "AM",    "ARDOP", "ATV",    "CHIP",  "CLO",   "CONTESTI", "CW",     "DIGITALVOICE", "DOMINO",
    "DYNAMIC", "FAX", "FM",     "FSK441", "FT8",  "HELL",     "ISCAT",  "JT4",          "JT9",
    "JT44",  "JT65",  "MFSK",   "MSK144", "MT63", "OLIVIA",   "OPERA",  "PAC",          "PAX",
    "PKT",   "PSK",   "PSK2K",  "Q15",   "QRA64", "ROS",      "RTTY",   "RTTYM",        "SSB",
    "SSTV",  "T10",   "THOR",   "THRB",  "TOR",   "V4",       "VOI",    "WINMOR",       "WSPR"};

struct Unter {
    std::string_view submode, mode;
};
// Submodes ADIF lists (with their mode) that a log may hold as its mode text.
constexpr Unter kUnter[] = {
    {"USB", "SSB"},      {"LSB", "SSB"},       {"PCW", "CW"},       {"ASCI", "RTTY"},    {"PSK31", "PSK"},
    {"PSK63", "PSK"},    {"PSK63F", "PSK"},    {"PSK125", "PSK"},   {"PSK250", "PSK"},   {"PSK500", "PSK"},
    {"PSK1000", "PSK"},  {"QPSK31", "PSK"},    {"QPSK63", "PSK"},   {"QPSK125", "PSK"},  {"QPSK250", "PSK"},
    {"BPSK31", "PSK"},   {"BPSK63", "PSK"},    {"FT4", "MFSK"},     {"FST4", "MFSK"},    {"FST4W", "MFSK"},
    {"JS8", "MFSK"},     {"Q65", "MFSK"},      {"JTMS", "MFSK"},    {"MFSK8", "MFSK"},   {"MFSK16", "MFSK"},
    {"MFSK32", "MFSK"},  {"MFSK64", "MFSK"},   {"FSQCALL", "MFSK"}, {"AMTORFEC", "TOR"}, {"GTOR", "TOR"},
    {"NAVTEX", "TOR"},   {"SITORB", "TOR"},    {"PAC2", "PAC"},     {"PAC3", "PAC"},     {"PAC4", "PAC"},
    {"JT65A", "JT65"},   {"JT65B", "JT65"},    {"JT65C", "JT65"},   {"JT9-1", "JT9"},    {"FMHELL", "HELL"},
    {"FSKHELL", "HELL"}, {"PSKHELL", "HELL"},  {"HELL80", "HELL"},  {"SLOWHELL", "HELL"}, {"ISCAT-A", "ISCAT"},
    {"ISCAT-B", "ISCAT"}, {"DOMINOEX", "DOMINO"}, {"THOR4", "THOR"}, {"THOR8", "THOR"},  {"THOR16", "THOR"}};

// Texts of the log that are no ADIF mode and no submode.
struct Anders {
    std::string_view text, mode;
};
constexpr Anders kAnders[] = {{"PR", "PKT"},    {"PACKET", "PKT"}, {"PACTOR", "PAC"}, {"AMTOR", "TOR"},
                              {"PSK-31", "PSK"}, {"A1A", "CW"},    {"J3E", "SSB"},    {"A3E", "AM"},
                              {"F3E", "FM"},    {"FSK", "RTTY"},   {"RY", "RTTY"}};

// The ADIF mode of each code of the mode table ('a' .. 'm'); empty for "sonstige".
constexpr std::array<std::string_view, 13> kCodeModus = {"CW",  "SSB", "AM",  "FM", "RTTY", "TOR", "PAC",
                                                         "FAX", "ATV", "SSTV", "",  "PSK",  "PKT"};

// ADIF modes of no data: a text of no mode code that ADIF counts as none of these is a
// digital mode for Cabrillo ("DG").
constexpr std::string_view kKeineDaten[] = {"", "CW", "SSB", "AM", "FM", "SSTV", "ATV", "FAX"};

// The mode code of a stored text as the mode table gives it; a text in other letter
// case ("cw", "psk31") the code of its upper-case form.
char ModusCode(const std::string& gespeichert) {
    const char code = Modi().GetModeCode(gespeichert);
    return code != ' ' ? code : Modi().GetModeCode(zv::cp1252::upper(ausgabe::Trim(gespeichert)));
}

void AdifNamen(const std::string& gespeichert, std::string& mode, std::string& submode) {
    const std::string m = zv::cp1252::upper(ausgabe::Trim(gespeichert));
    if (m.empty()) return;
    if (std::find(kModi.begin(), kModi.end(), m) != kModi.end()) {
        mode = m;
        return;
    }
    for (const Unter& u : kUnter)
        if (u.submode == m) {
            mode = u.mode;
            submode = u.submode;
            return;
        }
    for (const Anders& a : kAnders)
        if (a.text == m) {
            mode = a.mode;
            return;
        }
    const char code = ModusCode(gespeichert);
    if (code >= 'a' && code <= 'm') mode = kCodeModus[static_cast<std::size_t>(code - 'a')];
}

// The mode table's Cabrillo name of the text's mode code; "DG" for a digital mode the
// table names none for (AMTOR, PACTOR, FAX and ATV of its digital group). A text of no
// mode code follows its ADIF mode: RTTY is "RY", a data mode "DG" (FT8, FT4, JS8,
// OLIVIA). Empty for the rest (SSTV, "sonstige", an unknown text): Cabrillo readers
// refuse a file with any mode but CW, PH, FM, RY and DG.
std::string CabrilloName(const std::string& gespeichert, const std::string& adif) {
    const char code = ModusCode(gespeichert);
    std::string cab = Modi().GetModeCode2Cab(code);
    if (!cab.empty()) return cab;
    if (Modi().GetModeGruppe(code) == eModeGruppeDigi) return "DG";
    if (code != ' ') return {};
    if (adif == "RTTY") return "RY";
    return std::find(std::begin(kKeineDaten), std::end(kKeineDaten), adif) == std::end(kKeineDaten) ? "DG" : "";
}

} // namespace

TDateiModus DateiModus(const std::string& gespeichert) {
    TDateiModus d;
    if (regelhilfe::IstGespeicherterDigitalModus(gespeichert)) {
        d.adif = "RTTY";
        d.cabrillo = "RY";
        return d;
    }
    AdifNamen(gespeichert, d.adif, d.adifUnter);
    d.cabrillo = CabrilloName(gespeichert, d.adif);
    return d;
}
