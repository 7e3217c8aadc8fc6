// The project's field lists as the windows use them: the order of the columns of each
// list, the sort and match lists and the key number behind each entry. What is worked
// out from the field layout and the settings is kept until either of them changes.
#include "logbook/project.h"

#include "base/strings.h"
#include "store/setups.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

// Default column orders: packed layout (field codes) and the older record (its columns).
constexpr std::uint8_t kSpaltenGepackt[] = {1,  44, 2,  16, 17, 13, 12, 19, 20, 7,  6,  10, 3,  29, 36,
                                            30, 31, 18, 37, 59, 68, 38, 8,  9,  48, 4,  21, 5,  11, 69,
                                            60, 61, 62, 63, 64, 65, 41, 35, 32, 33, 34, 42, 25, 24, 23,
                                            26, 27, 51, 52, 53, 54, 55, 56, 66, 57, 67, 58, 58, 46};
// SpaltenNr2GlobCNr leaves out the 25th entry (19) of this list by its position in the QSO list,
// so a change of order here also changes which column is hidden there.
constexpr std::uint8_t kSpaltenAlt[] = {2,  3,  1,  5,  47, 23, 22, 8,  21, 18, 15, 27, 24, 10, 9,  6,  7,
                                        4,  11, 12, 13, 14, 16, 17, 19, 20, 26, 25, 28, 29, 30, 31, 32, 33,
                                        34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 48, 49};

bool istProgrammFamilie(const std::string& p) {
    return p == kLogbuchprogrammAlt || p == "VEZARAZIZUDI3" || p == "VEZARAZIZUDI4" || p == "VEZARAZIZUDI5" ||
           p == "VEZARAZIZUDI6";
}

// The number goes in front of the name in brackets. Names built this way no longer compare equal
// to plain field names.
std::string mitNummer(const std::string& name, int nr) {
    return "(" + ToStrings::NullStr(static_cast<std::int32_t>(nr), 2) + ")  " + name;
}

// The settings the field names are read from: the ADIF names of DOK and LDK and the
// extra fields with their visibility, in a fixed order.
template <class Fn>
void einstellungsNamen(Fn&& fn) {
    // merker() stores these names and merkerGilt() compares them one by one, so both rely on the
    // same order and count: two names, then ten of M and ten of L. A further setting that affects
    // field names has to be passed on here, or cached lists would outlive its change.
    const ToSetupWeitere& w = *Setups().getWeitere();
    fn(w.DOK);
    fn(w.LDK);
    const ToSetupZusatzfelder& z = *Setups().getZusatzfelderP();
    // A hidden field is passed as a string holding one zero character, which differs from an empty
    // name. Hiding a field therefore counts as a change even if its name is empty, while renaming
    // a hidden one does not.
    static const std::string unsichtbar(1, '\0');
    for (const auto* gruppe : {z.M, z.L})
        for (int i = 0; i < 10; ++i) fn(gruppe[i].vis ? gruppe[i].Name : unsichtbar);
}

// The two lowest bits hold the flags and the options sit above them: options 4 with a set and b
// clear give 16 + 2 = 18. getSortItems passes LC as a, SortlistIndex2GlobCNr_ passes egb as a and
// LC as b; that is no clash because each has its own map.
std::uint32_t merkerSchluessel(enumsetProjectFeldOptions e, bool a, bool b) {
    return (static_cast<std::uint32_t>(e) << 2) | (a ? 2u : 0u) | (b ? 1u : 0u);
}

} // namespace

// Writes the raw bytes of what the lists depend on one after the other, without marks between the
// parts. merkerGilt() must walk the same parts in the same order and with the same branches, or
// the cache would count as outdated on each call.
void TdbProject::merkerBild(std::vector<std::uint8_t>& ziel) {
    ziel.clear();
    auto add = [&](const void* p, std::size_t n) {
        const auto* b = static_cast<const std::uint8_t*>(p);
        ziel.insert(ziel.end(), b, b + n);
    };
    if (const TLLogbuch* ll = getLLP()) add(ll, sizeof(TLLogbuch));
    // iRecProject is read along with neuRecProject and without a test, so both have to exist
    // together.
    if (neuRecProject) {
        // Entry-wise look-ups read the edit image, the whole list the stored one.
        add(neuRecProject->LBFelder_50, sizeof(neuRecProject->LBFelder_50));
        add(neuRecProject->LBFelder_10, sizeof(neuRecProject->LBFelder_10));
        add(iRecProject->LBFelder_50, sizeof(iRecProject->LBFelder_50));
        add(iRecProject->LBFelder_10, sizeof(iRecProject->LBFelder_10));
    } else if (neuRecAuswertung) {
        add(neuRecAuswertung->LBFelder_50, sizeof(neuRecAuswertung->LBFelder_50));
        add(neuRecAuswertung->LBFelder_10, sizeof(neuRecAuswertung->LBFelder_10));
    }
}

// Compares the current record with the stored image in place, without building a second image,
// since this runs on each call of merker().
bool TdbProject::merkerGilt() {
    if (!merker_) return false;
    const std::vector<std::uint8_t>& b = merker_->bild;
    std::size_t pos = 0;
    auto gleich = [&](const void* p, std::size_t n) {
        // The length is tested before the bytes are compared, so a part that was added later
        // cannot read past the stored image.
        if (pos + n > b.size() || std::memcmp(b.data() + pos, p, n) != 0) return false;
        pos += n;
        return true;
    };
    if (const TLLogbuch* ll = getLLP())
        if (!gleich(ll, sizeof(TLLogbuch))) return false;
    if (neuRecProject) {
        if (!gleich(neuRecProject->LBFelder_50, sizeof(neuRecProject->LBFelder_50)) ||
            !gleich(neuRecProject->LBFelder_10, sizeof(neuRecProject->LBFelder_10)) ||
            !gleich(iRecProject->LBFelder_50, sizeof(iRecProject->LBFelder_50)) ||
            !gleich(iRecProject->LBFelder_10, sizeof(iRecProject->LBFelder_10)))
            return false;
    } else if (neuRecAuswertung) {
        if (!gleich(neuRecAuswertung->LBFelder_50, sizeof(neuRecAuswertung->LBFelder_50)) ||
            !gleich(neuRecAuswertung->LBFelder_10, sizeof(neuRecAuswertung->LBFelder_10)))
            return false;
    }
    // Bytes left over mean that a part stored earlier, such as the logbook, is no longer there.
    if (pos != b.size()) return false;
    std::size_t i = 0;
    bool ok = true;
    einstellungsNamen([&](const std::string& n) {
        if (ok && (i >= merker_->einstellungen.size() || merker_->einstellungen[i] != n)) ok = false;
        ++i;
    });
    // The count is compared as well, because a shorter run of names would otherwise pass as equal.
    return ok && i == merker_->einstellungen.size();
}

// The way to the cached lists: it returns them only if the image still fits and otherwise empties
// them first. The reference holds only until the next change is noticed, so callers fetch it again
// after work that may come through here.
TdbProject::FeldMerker& TdbProject::merker() {
    if (merkerGilt()) return *merker_;
    // The record or the settings changed behind the accessors: the read view goes too.
    geaendert();
    // The test stands after geaendert(), and it also covers the first call, when nothing has been
    // made yet.
    if (!merker_) merker_ = std::make_unique<FeldMerker>();
    FeldMerker& m = *merker_;
    merkerBild(m.bild);
    m.einstellungen.clear();
    einstellungsNamen([&](const std::string& n) { m.einstellungen.push_back(n); });
    m.sortItems.clear();
    m.sortCodes.clear();
    // -1 stands for "not worked out yet", 0 for no and 1 for yes; IstSQLFeld fills the entries one
    // at a time.
    m.sqlFeld.fill(-1);
    return m;
}

void TdbProject::getSortItems(std::vector<std::string>& list, bool LC, enumsetProjectFeldOptions e) {
    FeldMerker& m = merker();
    const std::uint32_t k = merkerSchluessel(e, LC, false);
    if (auto it = m.sortItems.find(k); it != m.sortItems.end()) {
        list = it->second;
        return;
    }
    sortItemsNeu(list, LC, e);
    // merker() is asked again instead of using m, because building the list calls other methods of
    // the project, and the result must go into the cache that is valid afterwards.
    merker().sortItems[k] = list;
}

void TdbProject::sortItemsNeu(std::vector<std::string>& list, bool LC, enumsetProjectFeldOptions e) {
    list.clear();
    const bool mitNr = (e & FeldOpt(eProjectFeldMitNr)) != 0;
    auto add = [&](const std::string& name, int nr) {
        list.push_back(mitNr ? mitNummer(name, nr) : name);
    };
    if (DateiTyp() == kLayoutGepackt) {
        const TLBFeld* f = LBFelderOderLeer(false);
        const TProjektSicht& s = Sicht();
        // Entries with a key but no name are left out and take no number: of three keyed entries
        // with the second unnamed, the others become 1 and 2.
        for (int i = 0; i < 100; ++i) {
            if (f[i].keylen == 0) continue;
            const std::string n = s.GlobCNr2Feldname(f[i].Wert, LC, e, false, true);
            if (!n.empty()) add(n, static_cast<int>(list.size()) + 1);
        }
        return;
    }
    if (LogbuchProgramm() != kLogbuchprogrammAlt) {
        const TLLogbuch* ll = getLLP();
        if (!ll) return;
        // The first empty name ends the list, so fields after a gap are not offered and i + 1 is
        // both the position and the field number.
        for (int i = 0; i < 52; ++i) {
            const std::string n = ll->DBBlock[i].s.str();
            if (n.empty()) break;
            add(n, i + 1);
        }
        return;
    }
    for (const char* n : {"Datum", "Call", "DOK", "DXCC"}) add(n, static_cast<int>(list.size()) + 1);
    if (LC) add("Zusatz", 5);
}

// Turns a position in the sort list, counted from 0, into its field code. A negative position or
// one past the end gives 0.
int TdbProject::SortlistIndex2GlobCNr_(int sortlistindex, enumsetProjectFeldOptions e, bool egb, bool LC) {
    if (sortlistindex < 0) return 0;
    FeldMerker& m = merker();
    const std::uint32_t k = merkerSchluessel(e, egb, LC);
    auto it = m.sortCodes.find(k);
    if (it == m.sortCodes.end()) {
        // The codes of the keyed entries with a name, in list order.
        std::vector<std::uint8_t> codes;
        const TLBFeld* f = LBFelderOderLeer(egb);
        const TProjektSicht& s = Sicht();
        for (int i = 0; i < 100; ++i) {
            if (f[i].keylen == 0) continue;
            // The same entries must be skipped as in sortItemsNeu, with the same options, or the
            // positions would no longer match the list shown.
            if (s.GlobCNr2Feldname(f[i].Wert, LC, e, egb, true).empty()) continue;
            codes.push_back(f[i].Wert);
        }
        // The iterator is taken from the cache fetched last, since the name look-ups lie between
        // the search above and this insert.
        it = merker().sortCodes.insert_or_assign(k, std::move(codes)).first;
    }
    const auto& codes = it->second;
    return static_cast<std::size_t>(sortlistindex) < codes.size() ? codes[static_cast<std::size_t>(sortlistindex)] : 0;
}

// Counts all entries with a key length, named or not, starting at 5. A code without a key gives
// -1; layouts other than the packed one answer 4 for any code.
int TdbProject::GlobCNr2KeyNr_neu(int GlobCNr, bool EGB) {
    if (DateiTyp() != kLayoutGepackt) return 4;
    const TLBFeld* f = LBFelderOderLeer(EGB);
    int key = 4;
    for (int i = 0; i < 100; ++i) {
        if (f[i].keylen == 0) continue;
        ++key;
        if (f[i].Wert == GlobCNr) return key;
    }
    return -1;
}

// ---- columns, sort and match lists -----------------------------------------------------------

int TdbProject::SpaltenNr2GlobCNr(int index, enumLbWas was) {
    const TLLogbuch* ll = getLLP();
    const std::uint8_t* liste = nullptr;
    int i = index;
    if (ll) {
        switch (was) {
        case eLbLog:
        case eLbLog2: liste = ll->LBSpaltenIndexe; break;
        case eLbQSO: liste = ll->QSOSpaltenIndexe; break;
        case eLbExpLog:
            // The export list has 72 columns in two blocks: column 52 is the last of the first
            // block and column 53 is element 0 of the second. A first entry of 0 means that no own
            // order is stored, and the defaults below apply.
            if (ll->ExportSpaltenIndexe[0] != 0) {
                if (index >= 1 && index <= 52) return ll->ExportSpaltenIndexe[index - 1];
                if (index >= 53 && index <= 72) return ll->ExportSpaltenIndexe2[index - 53];
                return 0;
            }
            break;
        case eLbQsoEing: liste = ll->QESpaltenIndexe; break;
        case eLbLabelLog: liste = Setups().getLayout()->spalten.LabelLinksSpaltenIndexe; break;
        case eLbLabelQSO: liste = Setups().getLayout()->spalten.LabelRechtsSpaltenIndexe; break;
        default: break;
        }
    }
    // An own order is used as a whole. Columns outside 1 to 52 then give 0 and are not filled up
    // from the defaults.
    if (liste && liste[0] != 0) return index >= 1 && index <= 52 ? liste[index - 1] : 0;
    const std::uint8_t d = DateiTyp();
    if (d != kLayoutGepackt && d != kLayoutAlt) return index;
    // The QSO list shows the check mark (46) in front.
    if (was == eLbQSO) {
        if (index == 1) return 46;
        // The check mark takes column 1, so the defaults move by one. In the older record column
        // 25 reads entry 24 (code 17), and column 26 skips entry 25 and reads entry 26 (code 20).
        i = index - 1;
        if (d == kLayoutAlt && i >= 25) ++i; // the 25th default entry is not shown
    }
    const std::uint8_t* vorgabe = d == kLayoutGepackt ? kSpaltenGepackt : kSpaltenAlt;
    const int n = d == kLayoutGepackt ? static_cast<int>(std::size(kSpaltenGepackt)) : static_cast<int>(std::size(kSpaltenAlt));
    // Past the end of the defaults the column number itself is the answer: the packed list has 59
    // entries, so column 60 gives 60 in lists other than the QSO list.
    if (i < 1 || i > n || vorgabe[i - 1] == 0) return index;
    return vorgabe[i - 1];
}

bool TdbProject::IstSQLFeld(int GlobCNr) {
    switch (GlobCNr) {
    // These codes are answered with yes before the cache and the record are looked at, whatever
    // the layout.
    case 12: case 13: case 14: case 15: case 16: case 18: case 19: case 29: case 44: return true;
    default: break;
    }
    if (GlobCNr < 0 || GlobCNr > 255) return false;
    FeldMerker& m = merker();
    // The range test above keeps this index within one byte's values. The match lists ask for up
    // to 100 codes in a row, so each answer is kept.
    std::int8_t& bekannt = m.sqlFeld[static_cast<std::size_t>(GlobCNr)];
    if (bekannt >= 0) return bekannt != 0;
    bool ist = false;
    const std::string name = GlobCNr2Feldname(GlobCNr, true, FeldOpt(eProjectFeldSQL), true, true);
    if (!name.empty()) {
        std::vector<std::string> ts;
        // The list is asked for without eProjectFeldMitNr, because numbers in front of the names
        // would make the comparison below fail.
        getSortItems(ts, true, FeldOpt(eProjectFeldSQL));
        ist = std::find(ts.begin(), ts.end(), name) != ts.end();
    }
    // Written through a fresh merker() and not through bekannt, since getSortItems may have
    // renewed the cache in between.
    merker().sqlFeld[static_cast<std::size_t>(GlobCNr)] = ist ? 1 : 0;
    return ist;
}

// Gives the position from 0 among the keyed entries that have a name. A code without key or name,
// or another layout, gives -1, which SortlistIndex2KeyNr turns into 0.
int TdbProject::GlobCNr2SortListIndex(int GlobCNr, bool LC, bool EGB) {
    if (DateiTyp() != kLayoutGepackt) return -1;
    const TLBFeld* f = LBFelderOderLeer(EGB);
    const TProjektSicht& s = Sicht();
    int n = 0;
    for (int i = 0; i < 100; ++i) {
        if (f[i].keylen == 0) continue;
        if (s.GlobCNr2Feldname(f[i].Wert, LC, FeldOpt(eProjectFeldKlein), EGB, true).empty()) continue;
        if (f[i].Wert == GlobCNr) return n;
        ++n;
    }
    return -1;
}

int TdbProject::SortlistIndex2KeyNr(int sortlistindex, enumLbWas, bool& neuschluessel, bool LC, bool EGB) {
    neuschluessel = false;
    if (sortlistindex < 0) return 0;
    if (DateiTyp() != kLayoutGepackt) return sortlistindex == 2 ? 4 : sortlistindex == 3 ? 17 : sortlistindex + 1;
    const TLBFeld* f = LBFelderOderLeer(EGB);
    const TProjektSicht& s = Sicht();
    // Two counters run side by side: key counts each keyed entry, n only the named ones. With
    // three keyed entries and the second unnamed, list index 1 skips key 6 and returns 7.
    int key = 4, n = 0;
    for (int i = 0; i < 100; ++i) {
        if (f[i].keylen == 0) continue;
        ++key;
        if (s.GlobCNr2Feldname(f[i].Wert, LC, 0, EGB, false).empty()) continue;
        if (n++ == sortlistindex) return key;
    }
    return 0;
}

int TdbProject::GlobCNr2KeyNr_(int GlobCNr, enumLbWas was, bool LC) {
    const bool egb = LbWasMitEGB(was);
    bool neu = false;
    // Goes from code to list position and from there to key number. The two steps ask for names
    // with different options, so the result fits only while both leave the same entries without a
    // name. Outside the packed layout it is 0.
    return SortlistIndex2KeyNr(GlobCNr2SortListIndex(GlobCNr, LC, egb), was, neu, LC, egb);
}

int TdbProject::KeyNr2GlobCNr(int key) {
    if (DateiTyp() != kLayoutGepackt) return 1;
    const TLBFeld* f = LBFelderOderLeer(false);
    int k = 4;
    for (int i = 0; i < 100; ++i) {
        if (f[i].keylen == 0) continue;
        // The reverse of GlobCNr2KeyNr_neu for the list without EGB. An unknown key gives 1, which
        // callers cannot tell from the real code 1.
        if (++k == key) return f[i].Wert;
    }
    return 1;
}

std::string TdbProject::getSortStringmin(int index) {
    const std::uint8_t d = DateiTyp();
    if (d == kLayoutAlt || d == kLayoutGepackt) {
        // In the two fixed layouts the name comes from the key number, and only for the known
        // program names; the others get an empty string.
        if (!istProgrammFamilie(LogbuchProgramm())) return {};
        switch (index) {
        case 1: return "Datum";
        case 2: return "Call";
        case 3: return Setups().getWeitere()->DOK;
        case 4: return "DXCC";
        case 5:
        case 17: return "LogCheck";
        default: return {};
        }
    }
    const TLLogbuch* ll = getLLP();
    return ll && index >= 1 && index <= 52 ? ll->DBBlock[index - 1].s.str() : std::string();
}

void TdbProject::getMatchItems(std::vector<std::string>& ts, bool LC, enumsetProjectFeldOptions e, bool EGB,
                               bool nurSQLFelder) {
    ts.clear();
    const int bis = DateiTyp() == kLayoutGepackt ? 100 : 52;
    for (int nr = 1; nr <= bis; ++nr) {
        // Position and code drift apart once a field is skipped. The number shown with
        // eProjectFeldMitNr is the code, unlike in sortItemsNeu, where the packed layout shows the
        // position.
        if (nurSQLFelder && !IstSQLFeld(nr)) continue;
        const std::string name = GlobCNr2Feldname(nr, LC, e, EGB, false);
        if (name.empty()) continue;
        ts.push_back((e & FeldOpt(eProjectFeldMitNr)) ? mitNummer(name, nr) : name);
    }
}

// Finds the code behind a position, counted from 1, in the list of getMatchItems: if only codes 1,
// 2 and 4 have names, position 3 gives 4. The filters must stay the same as there. A position past
// the end gives 0.
int TdbProject::Matchliste2GlobCNr(int matchfeldnr, bool EGB, bool nurSQLFelder) {
    if (DateiTyp() != kLayoutGepackt) return matchfeldnr;
    int n = 0;
    for (int nr = 1; nr <= 100; ++nr) {
        if (GlobCNr2Feldname(nr, false, FeldOpt(eProjectFeldKlein), EGB, false).empty()) continue;
        if (nurSQLFelder && !IstSQLFeld(nr)) continue;
        if (++n == matchfeldnr) return nr;
    }
    return 0;
}

void TdbProject::getMatchItemsFromIndex(std::vector<std::string>& ts, enumLbWas was, bool LC,
                                        enumsetProjectFeldOptions e) {
    ts.clear();
    const bool egb = LbWasMitEGB(was);
    const bool export_ = was == eLbExpLog;
    // Follows the column order of the window, not the codes. The code is put in front whatever e
    // says, and a code that stands in two columns appears twice.
    for (int spalte = 1; spalte <= (export_ ? 72 : 52); ++spalte) {
        const int code = SpaltenNr2GlobCNr(spalte, was);
        const std::string name = GlobCNr2Feldname(code, LC, e, egb, !export_);
        if (!name.empty()) ts.push_back(mitNummer(name, code));
    }
}

void TdbProject::setIndexe_und_Feldnummern() {
    TLLogbuch* ll = getLLP();
    if (!ll) return;
    const std::string p = ll->Logbuchprogramm.str();
    const bool neu = p == "VEZARAZIZUDI3" || p == "VEZARAZIZUDI4" || p == "VEZARAZIZUDI5" || p == "VEZARAZIZUDI6";
    // 30 for the first of the four packed names, 35 for the other three, and 16 for any other
    // name, including the older program.
    const std::int32_t indexe = p == "VEZARAZIZUDI3" ? 30 : neu ? 35 : 16;
    ll->QSOIndexe = indexe;
    ll->LBIndexe = indexe;
    // The numbers are columns of the older record here and field codes in the branch below, so
    // they have to agree with bildAlt and bildGepackt: the date is 2 here and 1 there. With an
    // unknown program name neither branch runs and the stored numbers stay as they were.
    if (p == kLogbuchprogrammAlt) {
        ll->DatumNr = 2; ll->QSLrNr = 22; ll->DXCCNr = 24; ll->DOKNr = 18; ll->IOTANr = 27; ll->LocatorNr = 15;
        ll->UTCNr = 3; ll->CQNr = 29; ll->KontinentNr = 31; ll->StateNr = 26; ll->CountyNr = 25; ll->WAENr = 32;
        ll->QSLsNr = 23; ll->RufZNr = 1; ll->ModeNr = 5; ll->FreqNr = 4; ll->BandNr = 0; ll->ITUNr = 30;
        ll->NameNr = 8; ll->QTHNr = 21; ll->RSTsNr = 6; ll->RSTrNr = 7; ll->SATNr = 13; ll->QSLviaNr = 9;
    } else if (neu) {
        ll->DatumNr = 1; ll->QSLrNr = 12; ll->DXCCNr = 3; ll->DOKNr = 7; ll->IOTANr = 10; ll->LocatorNr = 6;
        ll->UTCNr = 28; ll->CQNr = 4; ll->KontinentNr = 5; ll->StateNr = 8; ll->CountyNr = 9; ll->WAENr = 11;
        ll->QSLsNr = 13; ll->RufZNr = 2; ll->ModeNr = 16; ll->FreqNr = 18; ll->BandNr = 17; ll->ITUNr = 21;
        ll->NameNr = 19; ll->QTHNr = 20; ll->RSTsNr = 30; ll->RSTrNr = 31; ll->SATNr = 35; ll->QSLviaNr = 36;
        // From here on the fields are set for the packed layout only; the branch for the older
        // record leaves them untouched.
        ll->UTCEndNr = 37; ll->Freq2Nr = 41; ll->Band2Nr = 40; ll->NrNr = 59; ll->RemNr = 29; ll->RSTWKDNr = 48;
        ll->WKDNr = 45; ll->EigLocNr = 42; ll->MyTRXNr = 34; ll->MyAntNr = 33; ll->MyPWrNr = 32; ll->SpecialNr = 38;
        ll->L1Nr = 60; ll->L2Nr = 61; ll->L3Nr = 62; ll->L4Nr = 63; ll->L5Nr = 64; ll->L6Nr = 65; ll->LDKNr = 69;
        ll->M1Nr = 51; ll->M2Nr = 52; ll->M3Nr = 53; ll->M4Nr = 54; ll->M5Nr = 55; ll->M6Nr = 56;
        ll->AGCWNr = 25; ll->DIGNr = 24; ll->MFNr = 26; ll->ExCallNr = 23; ll->CallRemNr = 27; ll->LogNotizNr = 66;
        ll->CallNotizNr = 57; ll->L7Nr = 75; ll->L8Nr = 76; ll->L9Nr = 77; ll->L10Nr = 78;
        ll->M7Nr = 79; ll->M8Nr = 80; ll->M9Nr = 81; ll->M10Nr = 82;
    }
    // Comes after the last write, so that what is derived from the record is not built again from
    // half-changed numbers.
    geaendert();
}
