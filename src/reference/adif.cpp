/*
 * Translates between ADIF entity numbers and the DXCC codes through one table whose index is the
 * number. code() reads the table directly, while nummer() goes the other way through a hash map
 * filled from the same table on first use, so a changed entry changes both directions. The
 * ToPrefix functions at the end wrap these two: codes are accepted with or without their padding
 * and handed out padded to five characters. An unknown value is answered with 0, an empty text or
 * blanks.
 */
#include "reference/adif.h"

#include "base/strings.h"
#include "reference/callsign.h"

#include <array>
#include <unordered_map>

namespace zv::reference::adif {
namespace {

// Index = ADIF entity number; an empty text is a number without an entity. A code
// ending in "-" is a deleted entity; DLDM and DMY2 are the former German entities,
// OKOM the former Czechoslovakia.
const char* const kCodes[kAnzahl + 1] = {
    "",
    "VE", "A1", "YA", "3B6", "OH0", "KL7", "ZA", "VQ9A", "KH8", "FT5Z",  // 1..10
    "VU4", "VP2E", "CE9", "EK", "RA-AS", "ZL9", "YV0", "4K", "HK0B", "KH1",  // 11..20
    "EA6", "T8", "1B", "3Y/B", "ZC5", "VQ6", "EU", "KZ5", "EA8", "PK6",  // 21..30
    "T31", "EA9", "VQ9", "ZL7", "VK9X", "FO/C", "TI9", "VK9C", "FHC", "SV9",  // 31..40
    "FT5W", "CR8D", "KP5", "VQ9D", "SV5", "9M6", "CE0Y", "T32", "3C", "XE",  // 41..50
    "E3", "ES", "ET", "RA-EU", "VQ9F", "PY0F", "FQ8", "FI8", "FF", "C6",  // 51..60
    "R1FJ", "8P", "FY", "VP9", "VP2V", "V3", "FN8", "8Z5", "ZF", "CM",  // 61..70
    "HC8", "HI", "", "YS", "4L", "TG", "J3", "HH", "FG", "HR",  // 71..80
    "DLDM", "6Y", "", "FM", "PJ2-", "YN", "", "HP", "VP5", "9Y",  // 81..90
    "P4", "", "1G", "V2", "J7", "VP2M", "J6", "J8", "FR/G", "LU",  // 91..100
    "CR8G", "ZD4", "KH2", "CP", "KG4", "GU", "3X", "PY", "J5", "KH6",  // 101..110
    "VK0H", "CE", "EA9I", "GD", "I5", "HK", "4U1I", "JX", "PK", "HC",  // 111..120
    "", "GJ", "KH3", "FR/J", "CE0Z", "RA2", "VS9K", "UN1", "8R", "UN",  // 121..130
    "FT5X", "ZP", "ZL8", "KH5K", "EX", "OA", "HL", "KH7K", "VS9H", "PZ",  // 131..140
    "VP8", "VU7", "XW", "CX", "YL", "LY", "VK9L", "YV", "CU", "VK",  // 141..150
    "R1MV", "XX9", "VK0M", "4W", "VS2", "", "C2", "YJ", "8Q", "A3",  // 151..160
    "HK0M", "FK", "P2", "C9M", "3B8", "KH0", "OJ0", "V7", "FH", "ZL",  // 161..170
    "VK9M", "VP6", "V6", "KH4", "FO/F", "3D2", "JD1M", "1M", "ER", "SV/A",  // 171..180
    "C9", "KP1", "PK5", "JZ0", "H4", "VO", "5U", "E6", "VK9N", "5W",  // 181..190
    "E5/N", "JD1O", "KR6", "7J1", "3C0", "ZC6", "KH5", "P2P", "3Y/P", "CR10",  // 191..200
    "ZS8", "KP4", "C3", "XF4", "ZD8", "OE", "3B9", "9U5", "ON", "9S4",  // 201..210
    "CY0", "LZ", "FS", "TK", "5B", "HK0S", "CE0X", "OKOM", "S9", "VS4",  // 211..220
    "OZ", "OY", "G", "OH", "IS0", "8Z4", "F", "HK0SB", "DMY2", "DL",  // 221..230
    "AC3", "T5", "ZB2", "E5/S", "VP8G", "SV", "OX", "VP8O", "HA", "VP8W",  // 231..240
    "VP8S", "TF", "VS9A", "ST0-", "EI", "1A", "1S", "I", "V4", "ZD7",  // 241..250
    "HB0", "CY9", "PY0S", "LX", "PJ7-", "CT3", "9H", "PK4", "JW", "3A",  // 251..260
    "KS4", "EY", "PA", "CN2", "GI", "LA", "P2T", "AC4", "SP", "ZK3",  // 261..270
    "I1", "CT", "PY0T", "ZD9", "YO", "FR/T", "FP", "T7", "GM", "EZ",  // 271..280
    "EA", "T2", "ZC4", "SM", "KP2", "5X", "HB9", "UR", "4U1U", "",  // 281..290
    "K", "UK", "3W", "GW", "HV", "YU", "KH9", "FW", "9M2", "",  // 291..300
    "T30", "S0", "VK9W", "A9", "S2", "A5", "VQ1", "TI", "XZ", "",  // 301..310
    "", "XU", "", "", "4S", "", "", "BY", "", "",  // 311..320
    "VR2", "", "", "VU", "", "", "YB", "", "", "EP",  // 321..330
    "", "", "YI", "", "", "4X", "", "", "JA", "",  // 331..340
    "", "JY", "", "", "V8", "", "", "9K", "", "",  // 341..350
    "", "", "", "OD", "", "", "", "", "", "",  // 351..360
    "", "", "JT", "", "", "", "", "", "9N", "A4",  // 361..370
    "", "AP", "", "", "DU", "A7", "", "HZ", "S7", "",  // 371..380
    "9V", "J2", "", "YK", "", "BV", "HS", "", "", "TA",  // 381..390
    "A6", "", "", "", "", "", "", "", "", "7X",  // 391..400
    "D2", "A2", "", "9U", "", "TJ", "", "TL", "D4", "TT",  // 401..410
    "D6", "TN", "", "9Q", "", "TY", "", "", "", "TR",  // 411..420
    "", "C5", "", "9G", "", "", "", "TU", "", "5Z",  // 421..430
    "", "7P", "P5", "EL", "", "5A", "", "5R", "", "7Q",  // 431..440
    "", "TZ", "", "5T", "", "CN", "", "", "", "5N",  // 441..450
    "", "Z2", "FR", "9X", "", "6W", "", "9L", "", "3D2/R",  // 451..460
    "", "ZS", "", "V5", "", "ST", "", "3DA", "", "5H",  // 461..470
    "", "", "", "3V", "", "", "", "SU", "", "XT",  // 471..480
    "", "9J", "5V", "", "", "", "", "ZS9", "3D2/C", "T33",  // 481..490
    "", "7O", "ZS0", "", "", "", "9A", "", "S5", "",  // 491..500
    "E7", "Z3", "OK", "OM", "BV9P", "BS7", "H40", "FO/A", "FO/M", "E4",  // 501..510
    "4W6", "FK/C", "VP6D", "4O", "KH8S", "FJ", "PJ2", "PJ7", "PJ5", "PJ4",  // 511..520
    "Z8", "Z6",  // 521..522
};

// Leads from a code back to its number. The map is built once, on the first call; C++ lets one
// thread build it while others wait, and afterwards it is only read. Its keys are views into the
// string literals of kCodes, which live as long as the program, so no key can dangle.
const std::unordered_map<std::string_view, int>& index() {
    static const std::unordered_map<std::string_view, int> map = [] {
        std::unordered_map<std::string_view, int> m;
        // The rising order matters together with emplace: were a code entered twice, its lower
        // number would win. Slot 0 is left out because nummer() uses 0 for "not found".
        for (int i = 1; i <= kAnzahl; ++i)
            if (kCodes[i][0] != '\0') m.emplace(kCodes[i], i);  // emplace keeps the first
        return m;
    }();
    return map;
}

// A stored entry: the code padded with blanks to five characters.
std::string gespeichert(int nr) {
    std::string s(code(nr));
    // The test lets a text only grow: "K" gets four blanks, "RA-AS" already has five characters
    // and stays, and a longer code would not be cut. A number without an entity, such as 73, comes
    // out as five blanks, not as an empty text.
    if (s.size() < 5) s.resize(5, ' ');
    return s;
}

} // namespace

std::string_view code(int nr) {
    // The table ends at index kAnzahl, so the bounds are tested before the access. The returned
    // view points at a literal and stays valid however long a caller keeps it.
    if (nr < 1 || nr > kAnzahl) return {};
    return kCodes[nr];
}

int nummer(std::string_view c) {
    // Trimming makes the padded form work as well: "K" followed by blanks finds 291, just as "K"
    // does. Letter case is not changed here, so the text has to match the table's capitals.
    const std::string t = ToStrings::trim(c);
    if (t.empty()) return 0;
    const auto& m = index();
    auto it = m.find(t);
    return it == m.end() ? 0 : it->second;
}

} // namespace zv::reference::adif

namespace adif = zv::reference::adif;

int ToPrefix::DXCC2ADIFNr(const std::string& dxcc) { return adif::nummer(dxcc); }

std::string ToPrefix::ADIFNrInt2DXCC(int b) {
    // Tested here although code() tests it too: without this line gespeichert() would pad the
    // empty answer, and 0 or 523 would give five blanks. So an empty text means a number outside
    // the table, and blanks mean a number in it without an entity.
    if (b < 1 || b > adif::kAnzahl) return {};
    return adif::gespeichert(b);
}

std::string ToPrefix::ADIFNr2DXCC(const std::string& Nr) {
    try {
        // "291" becomes "K" with four blanks. A whole number outside the table passes the
        // conversion and then gets the empty text from ADIFNrInt2DXCC, the same answer as a text
        // that is no number.
        return ADIFNrInt2DXCC(ToStrings::StrToInt(Nr));
    } catch (const EKonvertFehler&) {
        return {};  // not a whole number
    }
}

bool ToPrefix::HatStateCounty(const std::string& DXCC) {
    // The comparison is exact, with no trimming as in nummer(): "K" gives true, "K" with padding
    // gives false.
    return DXCC == "K" || DXCC == "KL7" || DXCC == "KH6" || DXCC == "KP5" || DXCC == "KP2" || DXCC == "KP4";
}
