// The field catalogue's pictures and key answers of a project: the display and edit
// picture of a field, the key length of a field code, and where a key's field name
// stands in a sort list a window shows.
#include "logbook/project.h"

#include "base/strings.h"

#include <initializer_list>

namespace {

// The fixed pictures carry 0 for n because n is read only when fest is nullptr.
struct Bild {
    std::initializer_list<int> nummern;
    const char* fest; // a fixed picture, or nullptr for n times "c"
    int n;
};

// The first row that lists the number wins. A number in no row gives an empty string, which
// getFormatString hands on as "no picture".
std::string bildAus(std::initializer_list<Bild> tabelle, int index) {
    for (const Bild& b : tabelle)
        for (int nr : b.nummern)
            if (nr == index) return b.fest ? std::string(b.fest) : std::string(static_cast<std::size_t>(b.n), 'c');
    return {};
}

// Packed logbooks, by field code.
std::string bildGepackt(int code) {
    // Runs of neighbouring codes are answered here so that the table needs only the scattered
    // ones. Code 53 leaves with ten "c", code 18 goes on to the table and gets "9999999.9999", and
    // code 59 is in neither and gets an empty picture.
    if (code >= 30 && code <= 34) return std::string(10, 'c');
    if ((code >= 51 && code <= 56) || (code >= 60 && code <= 65) || (code >= 75 && code <= 82))
        return std::string(10, 'c');
    return bildAus({{{1}, "yyyy-mm-dd", 0},
                    {{28, 37, 44}, "hh:mm", 0},
                    {{18, 41}, "9999999.9999", 0},
                    {{12, 13, 58, 67}, nullptr, 1},
                    {{2}, nullptr, 16},
                    {{3, 10, 11, 16, 24, 25, 35, 46}, nullptr, 6},
                    {{4}, nullptr, 3},
                    {{5, 17, 21, 26}, nullptr, 4},
                    {{6, 42, 48, 68}, nullptr, 7},
                    {{7}, nullptr, 8},
                    {{8}, nullptr, 5},
                    {{9, 29}, nullptr, 25},
                    {{19, 20}, nullptr, 20},
                    {{23, 36, 38}, nullptr, 10},
                    {{27}, nullptr, 120},
                    {{45}, nullptr, 14},
                    {{57, 66}, nullptr, 50}},
                   code);
}

// The older fixed record, by column.
std::string bildAlt(int spalte) {
    // These numbers are columns of the older record, not field codes: the date is column 2 here
    // but code 1 in bildGepackt. The two tables must not be mixed.
    if (spalte >= 38 && spalte <= 43) return std::string(10, 'c');
    if (spalte >= 32 && spalte <= 34) return std::string(6, 'c');
    return bildAus({{{1}, nullptr, 14},
                    {{2}, "yyyy-mm-dd", 0},
                    {{3, 11}, "hh:mm", 0},
                    {{4, 12}, "9999999.9999", 0},
                    {{5, 13, 15, 20, 24, 27, 46}, nullptr, 6},
                    {{6, 7, 9, 14, 16, 17, 19, 35}, nullptr, 10},
                    {{8, 21}, nullptr, 20},
                    {{10, 25}, nullptr, 25},
                    {{18}, nullptr, 8},
                    {{22, 23, 48, 49}, nullptr, 1},
                    {{26}, nullptr, 5},
                    {{28}, nullptr, 7},
                    {{29}, nullptr, 3},
                    {{30, 31, 36, 47}, nullptr, 4},
                    {{37}, nullptr, 120},
                    {{44, 45}, nullptr, 50}},
                   spalte);
}

bool gepackteGeneration(const std::string& p) {
    return p == "VEZARAZIZUDI3" || p == "VEZARAZIZUDI4" || p == "VEZARAZIZUDI5" || p == "VEZARAZIZUDI6";
}

} // namespace

std::string TdbProject::getFormatString(int index) {
    const TLLogbuch* ll = getLLP();
    if (!ll) return {};
    const std::string programm = ll->Logbuchprogramm.str();
    switch (ll->DateiTyp) {
    // The layout alone is not enough: the program name must fit it too, otherwise the answer is
    // empty and not a guess from the wrong table.
    case kLayoutGepackt: return gepackteGeneration(programm) ? bildGepackt(index) : std::string();
    case kLayoutAlt: return programm == kLogbuchprogrammAlt ? bildAlt(index) : std::string();
    case kLayoutImport: return {};
    default: break;
    }
    // Other layouts describe their fields in DBBlock, which is read from 0 while index counts from
    // 1 to 52.
    if (index < 1 || index > 52) return {};
    const DBFeld& f = ll->DBBlock[index - 1];
    std::string bild = f.Format.str();
    // A date field overrides its stored picture in these layouts, while the two time types do so
    // only when DateiTyp is 7. Upper and lower case of typ differ: 'T' shows seconds, 't' does
    // not.
    if (f.typ == 'D') bild = "yyyy-mm-dd";
    else if (f.typ == 'T' && ll->DateiTyp == 7) bild = "hh:mm:ss";
    else if (f.typ == 't' && ll->DateiTyp == 7) bild = "hh:mm";
    // Without a picture the field width decides: anz 5 gives "ccccc".
    if (bild.empty()) bild.assign(f.anz, 'c');
    return bild;
}

std::uint8_t TdbProject::getKeyLen(std::uint8_t GlobCNr, bool EGB) {
    const int pos = GlobCNr2Internindex(GlobCNr);
    // The position counts from 1. One outside the 100 entries gives 0, the same answer as for an
    // entry without a key.
    if (pos < 1 || pos > 100) return 0;
    return LBFelderOderLeer(EGB)[pos - 1].keylen;
}

int TdbProject::Key2SortlistIndex(int key, bool LC, const std::vector<std::string>& ts, bool EGB) {
    // SortlistIndex2KeyNr holds the reverse of this mapping, so change both together: key 4 is
    // entry 2, key 17 is entry 3, and key 1 is entry 0.
    if (DateiTyp() != kLayoutGepackt) return key == 4 ? 2 : key == 17 ? 3 : key - 1;
    // The keyed entries take the key numbers from 5 on, in list order.
    const TLBFeld* f = LBFelderOderLeer(EGB);
    std::string name;
    // k starts at 4 and is raised before the comparison, so the first entry with a key length is
    // key 5. If no entry has the key, name stays empty.
    for (int i = 0, k = 4; i < 100; ++i) {
        if (f[i].keylen == 0) continue;
        if (++k == key) {
            name = Sicht().GlobCNr2Feldname(f[i].Wert, LC, FeldOpt(eProjectFeldKlein), EGB, true);
            break;
        }
    }
    // The search runs to the end, so with equal names the last one counts.
    int gefunden = -1;
    for (std::size_t i = 0; i < ts.size(); ++i)
        if (ts[i] == name) gefunden = static_cast<int>(i);
    if (gefunden >= 0) return gefunden;
    // LOGCHECK that is not in the list gets the index just past its end; other names not found
    // fall back to entry 1.
    if (LC && ToStrings::AnsiUpperCase(name) == "LOGCHECK") return static_cast<int>(ts.size());
    return 1;
}
