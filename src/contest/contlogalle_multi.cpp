// The multiplier rules of the contest-log rules object: whether a value counts as a
// multiplier of the contest (TestMulti with the DOK, district and call permissions and
// the keyword rule), how much it weighs, which score column it feeds, and the pass that
// counts the multipliers of one kind on one band or in the whole log, or checks whether
// a value is in the log already.
//
// The count pass reads one QSO per distinct value: it stands on the first QSO of a value
// in the order of the kind's key and jumps to the next value by a key search from just
// behind it. During a full recount (mitZaehlen) it reads every QSO instead.
#include "contest/contlogalle.h"

#include "base/strings.h"
#include "contest/catalogue.h"
#include "contest/clubcalls.h"
#include "contest/contestfkt.h"
#include "contest/contesttable.h"
#include "contest/pointslookup.h"
#include "contest/rulehelpers.h"
#include "platform/seams.h"
#include "reference/modes.h"

#include <algorithm>
#include <array>
#include <limits>
#include <optional>
#include <tuple>
#include <vector>

namespace {

using regelhilfe::ContestTyp;
using regelhilfe::EinsVon;
using regelhilfe::IstBandwechsel;
using regelhilfe::IstOhneBand;
using regelhilfe::IstZiffer;
using regelhilfe::MultiSetHat;

// The 30 country codes of the EU-region test (the last three repeat earlier ones).
constexpr std::array<std::string_view, 30> kEULaender = {
    "AT", "BE", "BG", "CZ", "CY", "HR", "DK", "EE", "FI", "FR", "DE", "GR", "HU", "IE", "IT",
    "LV", "LT", "LX", "MT", "NL", "PL", "PT", "RO", "SK", "SI", "ES", "SE", "DK", "NL", "FR",
};

constexpr std::array<std::string_view, 10> kUKADOKs = {"Z16", "Z44", "Z64", "Z76", "BBT",
                                                       "DB0", "DVU", "YLU", "NOTU", "AJWU"};
constexpr std::array<std::string_view, 4> kDSWStationen = {"DA0LHT", "DF0DSW", "DK0DSW", "DL0DSW"};

// How a kind is stored, searched and shown: the width of its text in the multiplier
// table, the width of the key step to the next value, the key of the pooled pass and
// the names of the score columns it feeds. The kinds whose value is the whole Call2
// (member numbers, a listener's second call) step by all of it: values that share their
// first characters (OK1KHL/P and OK1KHL/M, HB9/DL3ZZ and HB9/DL3YY) are distinct; their
// text in the table is as wide as the check of a typed QSO enters it (8), so a value
// met again is found there and marked, not entered a second time.
struct TMultiArt {
    std::uint8_t art;
    int textBreite;
    int sprungBreite;
    int poolKey;
    std::array<std::string_view, 4> spalten;
};

constexpr int kCall2Breite = static_cast<int>(decltype(TContLog::Call2)::capacity);

constexpr std::array<TMultiArt, 12> kArten = {{
    {1, 4, 4, 28, {"Prefix"}},
    {2, 8, 6, 5, {"DXCC", "Prefix"}},
    {4, 8, 8, 18, {"DOK", "Area", "LDK", "Kanton"}},
    {5, 4, 4, 3, {"Loc"}},
    {10, 14, 14, 2, {"Callmulti"}},
    {12, 2, 2, 26, {"US-State"}},
    {14, 0, 0, 0, {"WAE"}},
    {15, 2, 2, 26, {"PLZ"}},
    {16, 8, kCall2Breite, 20, {"DIG", "IBFD", "AGCW", "QCWA"}},
    {18, 8, 1, 18, {"DOK", "Distrikt"}},
    {19, 8, kCall2Breite, 20, {"Naval", "QCWA", "DSW", "MRR"}},
    {22, 4, 4, 28, {"Prefix"}},
}};

const TMultiArt* multiArt(std::uint8_t multi) {
    for (const TMultiArt& a : kArten)
        if (a.art == multi) return &a;
    return nullptr;
}

// The key field a pass of the kind walks (for kind 22 the prefix of every QSO, German
// or not; for the district the first DOK letter; for the member numbers the value
// MitgliedsWert gives).
std::string keyWert(std::uint8_t multi, const TContLog& q, const TContestRec& r, char typ) {
    switch (multi) {
    case 1:
    case 22: return q.Prefix.str();
    case 2: return q.DXCC.str();
    case 4: return QSODOK(q);
    case 5: return regelhilfe::Anfang(q.LOC.view(), 4);
    case 10: return q.CALL.str();
    case 12:
    case 15: return q.WAZ_USStaat.str();
    case 16:
    case 19: return TContLogAlle::MitgliedsWert(q, r, typ);
    case 18: return regelhilfe::Anfang(q.DOK1.view(), 1);
    default: return {};
    }
}

// The multiplier value of a QSO for the kind.
std::string multiWert(std::uint8_t multi, const TContLog& q, const TContestRec& r, char typ) {
    if (multi == 22 && q.DXCC.view() != "DL") return {};
    return keyWert(multi, q, r, typ);
}

// Member values are walked in memory, listener's and operator's alike, in the order of
// the values MitgliedsWert gives (trimmed, no member as none), which no key of the table
// holds: a listener hears them in the exchange, and an operator's second call field as
// stored may carry a blank before the number or stand for no member ("NM", "0"), where
// its key would put it elsewhere (and a keyed walk cost one search per number).
bool mitgliedImIndex(std::uint8_t multi) { return multi == 16 || multi == 19; }

// The least text above every text that begins with the first `breite` characters of
// wert (when wert is longer than that, or the kind steps by a beginning) or above wert
// itself otherwise. Empty when there is none.
std::string naechsterWert(const std::string& wert, int breite, bool nachAnfang) {
    if (wert.empty()) return std::string(1, '\x01');
    std::string t = wert.substr(0, static_cast<std::size_t>(breite));
    if (!nachAnfang && wert.size() <= static_cast<std::size_t>(breite)) return t + '\x01';
    while (!t.empty()) {
        unsigned char& c = reinterpret_cast<unsigned char&>(t.back());
        if (c < 0xFF) {
            ++c;
            return t;
        }
        t.pop_back();
    }
    return t;
}

// Positions dbContestQSO on the first QSO of the kind's order at or after wert (on band
// bc unless pooled); with gleich only QSOs holding wert. (The member kinds walk their own
// order: TWertFolge.)
bool sucheMulti(TdbContest& db, std::uint8_t multi, bool gepoolt, char bc, const std::string& wert, bool gleich,
                enumDBLimitTyp limit) {
    const enumDBSearch g = gleich ? eDBSearchCheckedGleich : eDBSearchCheckedAlle;
    if (gepoolt) {
        if (!gleich && wert.empty()) return db.Erste(multiArt(multi)->poolKey, limit);
        switch (multi) {
        case 1: return db.SearchPrefix(wert, limit, g, false);
        case 22: return db.SearchPrefix(wert, limit, g, true);
        case 2: return db.SearchDXCC(wert, limit, g);
        case 4:
        case 18: return db.SearchDOK(wert, limit, g);
        case 5: return db.SearchLoc(wert, limit, g);
        case 10:
            // The call key holds the call as entered: searched as the value stands.
            if (gleich) return db.SearchCall(wert, limit, g);
            return db.SearchPrim(wert, 2, limit, eDBSearchCheckedAlle) && !db.SatzFehlerhaft();
        case 12:
        case 15: return db.SearchWAZ_USStaat(wert, limit, g);
        default: return false;
        }
    }
    switch (multi) {
    case 1: return db.SearchBCPrefix(bc, wert, limit, g, false);
    case 22: return db.SearchBCPrefix(bc, wert, limit, g, true);
    case 2: return db.SearchBCDXCC(bc, wert, limit, g);
    case 4:
    case 18: return db.SearchBCDOK(bc, wert, limit, g);
    case 5: return db.SearchBCLoc(bc, wert, limit, g);
    case 10: return db.SearchBCCall(bc, wert, limit, g);
    case 12:
    case 15: return db.SearchBCWAZ_USStaat(bc, wert, limit, g);
    default: return false;
    }
}

// What the values of the member kinds depend on besides the QSO: everything
// MitgliedsWert reads of the rules and the contest kind. An index read under other rules
// is read anew.
std::string mitgliedsArt(const TContestRec& r, char typ) {
    return std::string(1, typ) + (r.SWLMode ? "S" : "-") + std::to_string(r.ZweitRSTr) + "/" +
           std::to_string(r.DrittRSTr) + "/" + std::to_string(r.ViertRSTr);
}

// Brings the kind's index up to the table db stands on: false where it cannot follow the
// table (the caller then reads the table itself). Every user of a kind's index asks with
// the same description of its values, or the index would read the log anew each time.
bool bringeIndex(TWertIndex& index, TdbContest& db, std::uint8_t multi, const TContestRec& r, char typ) {
    return index.Aktualisiere(db, mitgliedsArt(r, typ) + "#" + std::to_string(mitgliedImIndex(multi) ? 16 : multi),
                              [multi, &r, typ](const TContLog& q) { return keyWert(multi, q, r, typ); });
}

// The QSOs of a pass in the order of the kind's value: by band unless pooled, then by
// value, then by record number. That order comes from the rules object's index of the
// kind's value, which follows the table from check to check (wertindex.h), so a pass
// neither searches the table per value nor reads the log anew. Where the index cannot
// follow the table (not an SQLite table, a read failed), a keyed kind walks the table's
// own key and a member kind (mitgliedImIndex: no key holds its order) reads the log once
// for the pass and sorts it.
class TWertFolge {
public:
    TWertFolge(TdbContest& db, std::uint8_t multi, const TContestRec& r, char typ, TWertIndex& index)
        : db_(db), multi_(multi), r_(r), typ_(typ), speicher_(mitgliedImIndex(multi)), index_(index) {}

    // The first QSO of the pooled order.
    bool erste() {
        if (ausIndex(true)) {
            poolIt_ = index_.gepoolt().begin();
            return poolIt_ != index_.gepoolt().end();
        }
        if (!speicher_) return db_.Erste(multiArt(multi_)->poolKey, eDBLimitCache);
        lade(true);
        pos_ = 0;
        return pos_ < saetze_.size();
    }
    // The first QSO at or after wert (on band bc unless pooled).
    bool suche(bool gepoolt, char bc, const std::string& wert, enumDBLimitTyp limit) {
        if (ausIndex(gepoolt)) {
            if (gepoolt_) {
                poolIt_ = index_.gepoolt().lower_bound(
                    {wert, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int64_t>::min()});
                return poolIt_ != index_.gepoolt().end();
            }
            bandIt_ = index_.nachBand().lower_bound(
                {bc, wert, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int64_t>::min()});
            return bandIt_ != index_.nachBand().end();
        }
        if (!speicher_) return sucheMulti(db_, multi_, gepoolt, bc, wert, false, limit);
        lade(gepoolt);
        const auto vor = [&](const Satz& s) {
            const char band = s.q.Bandcode;
            if (!gepoolt && band != bc) return band < bc;
            return s.wert < wert;
        };
        pos_ = static_cast<std::size_t>(std::partition_point(saetze_.begin(), saetze_.end(), vor) - saetze_.begin());
        return pos_ < saetze_.size();
    }
    // The first QSO at or after wert, further on in the order than the QSO the walk stands
    // on (the next value of a walk that jumps): in memory a few steps ahead before a seek,
    // as most values have a QSO or two.
    bool springe(bool gepoolt, char bc, const std::string& wert, enumDBLimitTyp limit) {
        if (indexGeladen_ && gepoolt == gepoolt_) {
            for (int schritt = 0; schritt < 8; ++schritt) {
                if (gepoolt_) {
                    if (++poolIt_ == index_.gepoolt().end()) return false;
                    if (poolIt_->second->wert >= wert) return true;
                } else {
                    if (++bandIt_ == index_.nachBand().end()) return false;
                    const char band = std::get<0>(bandIt_->first);
                    if (band > bc || (band == bc && bandIt_->second->wert >= wert)) return true;
                }
            }
        }
        return suche(gepoolt, bc, wert, limit);
    }
    bool naechste() {
        if (indexGeladen_) {
            if (gepoolt_) return ++poolIt_ != index_.gepoolt().end();
            return ++bandIt_ != index_.nachBand().end();
        }
        if (!speicher_) return db_.Naechste(true, true);
        return ++pos_ < saetze_.size();
    }
    // The QSO the walk stands on, valid until the walk moves.
    const TContLog& satz() {
        if (indexGeladen_) return gepoolt_ ? poolIt_->second->q : bandIt_->second->q;
        if (!speicher_) {
            puffer_ = db_.getRecQSO();
            return puffer_;
        }
        return saetze_[pos_].q;
    }
    // The kind's key value of that QSO (keyWert), as the index holds it.
    std::string schluessel() {
        if (indexGeladen_) return gepoolt_ ? poolIt_->second->wert : bandIt_->second->wert;
        return keyWert(multi_, satz(), r_, typ_);
    }
    // Its multiplier value (multiWert): the key but for kind 22.
    std::string wert() { return multi_ == 22 ? multiWert(multi_, satz(), r_, typ_) : schluessel(); }

private:
    struct Satz {
        std::string wert;
        TContLog q;
    };
    // Whether the pass walks the index (brought up to the table once per pass), in the
    // order chosen by its first positioning.
    bool ausIndex(bool gepoolt) {
        if (!indexVersucht_) {
            indexVersucht_ = true;
            gepoolt_ = gepoolt;
            indexGeladen_ = bringeIndex(index_, db_, multi_, r_, typ_);
        }
        return indexGeladen_;
    }
    void lade(bool gepoolt) {
        if (geladen_) return;
        geladen_ = true;
        for (bool steht = db_.Erste(4, eDBLimitCache); steht; steht = db_.Naechste(true, true)) {
            const TContLog q = db_.getRecQSO();
            saetze_.push_back({keyWert(multi_, q, r_, typ_), q});
        }
        std::stable_sort(saetze_.begin(), saetze_.end(), [&](const Satz& a, const Satz& b) {
            const char ba = a.q.Bandcode, bb = b.q.Bandcode;
            if (!gepoolt && ba != bb) return ba < bb;
            if (a.wert != b.wert) return a.wert < b.wert;
            return a.q.Nummer < b.q.Nummer;
        });
    }

    TdbContest& db_;
    std::uint8_t multi_;
    const TContestRec& r_;
    char typ_;
    bool speicher_;
    TWertIndex& index_;
    bool indexVersucht_ = false;
    bool indexGeladen_ = false;
    bool gepoolt_ = false;
    TWertIndex::TGepoolt::const_iterator poolIt_;
    TWertIndex::TNachBand::const_iterator bandIt_;
    bool geladen_ = false;
    std::vector<Satz> saetze_;
    std::size_t pos_ = 0;
    TContLog puffer_{};
};

} // namespace

TWertIndex& TContLogAlle::wertIndex(std::uint8_t multi) {
    return wertIndizes_[mitgliedImIndex(multi) ? std::uint8_t{16} : multi];
}

bool TContLogAlle::MitgliedImAustausch(const TContLog& q) {
    const std::string nr = regelhilfe::Anfang(regelhilfe::NachRapport(TContestFkt::GetRSTr(q)), 2);
    return !nr.empty() && nr != "NM";
}

// ---- permission tests -------------------------------------------------------------------

bool TContLogAlle::DOKMultiErlaubt(std::string_view s, const TContestRec& r, const TContestKopfZugriff& kopf) {
    if (MultiSetHat(r, 8) || MultiSetHat(r, 17)) return true;
    if (!r.DOKMultiNichtErlaubt.empty() && !s.empty() && s == r.DOKMultiNichtErlaubt) return false;
    const char typ = ContestTyp(kopf);
    bool entschieden = false;
    bool ok = false;
    if (!r.DOKMultiErlaubtArray[1].empty()) {
        entschieden = true;
        ok = std::find(r.DOKMultiErlaubtArray.begin(), r.DOKMultiErlaubtArray.end(), s) !=
             r.DOKMultiErlaubtArray.end();
    }
    if (r.DistriktMultiErlaubtArray[1] != '\0' && !ok) {
        entschieden = true;
        ok = s.size() == 3 &&
             std::find(r.DistriktMultiErlaubtArray.begin(), r.DistriktMultiErlaubtArray.end(), s[0]) !=
                 r.DistriktMultiErlaubtArray.end() &&
             IstZiffer(s[1]) && IstZiffer(s[2]);
        if (EinsVon(s, regelhilfe::kGesperrteDOKs)) ok = false;
        if (typ == 'o' && !s.empty() && s[0] != 'Z') ok = false;
    }
    if (typ == 'O' && !ok) {
        entschieden = true;
        const std::string eigen = kopf.getRecKopf().DOK.str();
        if (eigen.empty() || eigen[0] != 'M')
            ok = !eigen.empty() && std::find(r.DOKMultiErlaubtArray.begin(), r.DOKMultiErlaubtArray.end(), eigen) !=
                     r.DOKMultiErlaubtArray.end() &&
                 DOKokalle(s, kopf);
        else
            ok = DOKokalle(s, kopf);
    }
    if (r.AlleSDOKalsMulti && !ok) {
        entschieden = true;
        ok = DOKokalle(s, kopf) && !regelhilfe::IstDistriktDOK(s);
    }
    return entschieden ? ok : true;
}

bool TContLogAlle::DistriktMultiErlaubt(std::string_view s, const TContestRec& r, const TContestKopfZugriff& kopf) {
    if (s.empty()) return false;
    const bool lang = MultiSetHat(r, 21);
    if (!lang && s.size() > 3) return false;
    const char typ = ContestTyp(kopf);
    if (typ == 'u') return s.size() == 3 && s[0] >= 'A' && s[0] <= 'Z' && s[0] != 'J' && IstZiffer(s[1]) && IstZiffer(s[2]);
    if ((typ == 'W' || typ == kTypC8) && lang) return true;
    if (s.size() < 3 || !IstZiffer(s[1]) || !IstZiffer(s[2])) return false;
    if (typ == 'o' && s[0] == 'Z') return false;
    return std::find(r.DistriktMultiErlaubtArray.begin(), r.DistriktMultiErlaubtArray.end(), s[0]) !=
           r.DistriktMultiErlaubtArray.end();
}

bool TContLogAlle::CallMultiErlaubt(std::string_view s, const TContestRec& r, const TContestKopfZugriff& kopf) {
    bool ok = true;
    const std::string_view basis = s.substr(0, s.find('/'));
    if (ContestTyp(kopf) == '.') {
        ok = s == "W2I/STAYHOME" || basis.find("STAYHOME") != std::string_view::npos ||
             basis.find("STAY") != std::string_view::npos || basis.find("HOME") != std::string_view::npos ||
             basis == "5W1STAYSAFE";
    }
    if (!r.CallMultiErlaubtArray[1].empty())
        ok = !basis.empty() && std::find(r.CallMultiErlaubtArray.begin(), r.CallMultiErlaubtArray.end(), basis) !=
             r.CallMultiErlaubtArray.end();
    else if (CallMultiAusClubCalls(ContestTyp(kopf)))
        ok = false; // the organisers' club calls are not known: no call counts
    return ok;
}

// ---- keyword rule ----------------------------------------------------------------------

bool TContLogAlle::TestKennwortInRSTr(const TContestRec& r, const TContLog& qso) {
    const std::string rst = TContestFkt::GetRSTr(qso);
    if (r.KennwortInRSTrMulti != "Naval") return rst.find(r.KennwortInRSTrMulti) != std::string::npos;
    // A naval club's abbreviation behind the report: neither "NM" nor a number.
    const std::string nach = regelhilfe::NachRapport(rst);
    return !nach.empty() && nach != "NM" && !IstZiffer(nach[0]);
}

bool TContLogAlle::TestKennwortInRSTr(const TContestRec& r, const TContestQSOZugriff& q) {
    return TestKennwortInRSTr(r, q.getRecQSO());
}

bool TContLogAlle::KennwortInRSTr_DaUndNichtErfuellt(const TContestRec& r, const TContestQSOZugriff& q) {
    return !r.KennwortInRSTrMulti.empty() && !TestKennwortInRSTr(r, q);
}

bool TContLogAlle::KennwortInRSTr_LeerOderErfuellt(const TContestRec& r, const TContestQSOZugriff& q) {
    return r.KennwortInRSTrMulti.empty() || TestKennwortInRSTr(r, q);
}

namespace {
bool kennwortOk(const TContestRec& r, const TContLog& q) {
    return r.KennwortInRSTrMulti.empty() || TContLogAlle::TestKennwortInRSTr(r, q);
}
} // namespace

bool TContLogAlle::QSOBringtWert(std::uint8_t multi, const TContLog& q, const TContestRec& r, char typ) {
    if (q.istdoppelt != 0 || !kennwortOk(r, q)) return false;
    if (multi == 2 && typ == '6' && !MitgliedImAustausch(q)) return false;
    if (multi == 2 && MultiSetHat(r, 9) && q.Cont.view() != "EU") return false;
    // "NM" (no DOK) is neither a DOK nor a district; kind '1' counts it as a DOK that
    // weighs nothing (ZusatzMultiPunkte).
    if ((multi == 18 || (multi == 4 && typ != '1')) && ToStrings::trim(QSODOK(q)) == "NM") return false;
    return true;
}

// ---- value tests --------------------------------------------------------------------------

bool TContLogAlle::IstEURegion(std::string_view s) {
    return s.size() == 4 && EinsVon(s.substr(0, 2), kEULaender) && ToStrings::IstZahl(s.substr(2), false);
}

bool TContLogAlle::IstITUZoneOderHQ(std::string_view s) {
    if (s.empty() || s.size() > 6) return false;
    if (s.size() > 2) return !ToStrings::IstZahl(s, false);
    if (!ToStrings::IstZahl(s, true)) return false;
    const int zone = std::stoi(std::string(s));
    return zone >= 1 && zone <= 75;
}

// ---- the live test ------------------------------------------------------------------------

bool TContLogAlle::TestMulti(std::uint8_t Multi, std::string_view aMulti, std::string_view altMulti,
                             const TContestRec& contestRec, std::string_view modiText, bool /*MitZaehlen*/,
                             const TContestKopfZugriff& dbContestKopf, const TContestQSOZugriff& dbContestQSO) {
    return multiZaehlt(Multi, aMulti, altMulti, contestRec, modiText, dbContestKopf,
                       dbContestQSO.getRecQSO(), true);
}

bool TContLogAlle::multiZaehlt(std::uint8_t Multi, std::string_view aMulti, std::string_view altMulti,
                               const TContestRec& r, std::string_view modiText,
                               const TContestKopfZugriff& kopf, const TContLog& q, bool live) {
    const char typ = ContestTyp(kopf);
    bool zaehlt = !aMulti.empty() && aMulti != altMulti;
    auto trimmed = [](std::string_view s) { return ToStrings::trim(s); };
    switch (Multi) {
    case 2:
        zaehlt = !aMulti.empty() && MultiSetHat(r, 2);
        if (zaehlt && aMulti == "DL") zaehlt = MultiSetHat(r, 3);
        if (zaehlt && MultiSetHat(r, 9)) zaehlt = q.Cont.view() == "EU";
        if (zaehlt && typ == '6') zaehlt = MitgliedImAustausch(q);
        break;
    case 4:
        zaehlt = !aMulti.empty();
        if (zaehlt && aMulti == altMulti) {
            const char mode = Modi().GetModeCode(q.Mode.str());
            zaehlt = r.MultiPro == 2 && modiText.find(mode) == std::string_view::npos;
        }
        if (zaehlt) zaehlt = DOKMultiErlaubt(aMulti, r, kopf);
        break;
    case 10: zaehlt = CallMultiErlaubt(aMulti, r, kopf); break;
    // Postcodes, member numbers and second calls count by the value the QSO holds, in
    // every pass alike: while typing, in the panel's recount and in the header recount.
    // The multiplier columns only mark the QSO whose check claimed a value; a QSO stored
    // without the log window (by another program of the suite, an earlier version, a
    // migration) has none, and its values count all the same.
    case 15: break;
    case 16:
        if (aMulti == "NM") zaehlt = false;
        break;
    case 18: zaehlt = DistriktMultiErlaubt(aMulti, r, kopf); break;
    case 19:
        // The EU regions and the ITU zones or society abbreviations count by their own
        // test, so a value in a column of another kind ("DL" of the DXCC column) is none
        // of them; the DSW contest's numbers by its member list.
        if (typ == kTypC4 || typ == kTypC7) {
            if (zaehlt) zaehlt = typ == kTypC4 ? IstEURegion(trimmed(aMulti)) : IstITUZoneOderHQ(trimmed(aMulti));
        } else if (zaehlt && typ == 'p') {
            zaehlt = IstInDSWListe(aMulti);
        }
        break;
    case 22:
        if (q.DXCC.view() != "DL") zaehlt = false;
        break;
    default: break;
    }
    if (zaehlt) zaehlt = kennwortOk(r, q);
    if (zaehlt && live && typ == kTypC8 && !regelhilfe::DLTeilnehmer(kopf.getRecKopf()))
        zaehlt = DXCCHeute(q.CALL.str(), nullptr, nullptr, nullptr) == "DL";
    return zaehlt;
}

// ---- weight and columns ---------------------------------------------------------------------

namespace {
// Earlier in time: by date, time and number, as the renumbering orders the log.
bool frueher(const TContLog& a, const TContLog& b) {
    // By value: the record is packed, its fields may lie on any address.
    const auto zeit = [](const TContLog& q) {
        return std::make_tuple(std::int32_t{q.Datum}, std::int32_t{q.Zeit}, std::int32_t{q.Nummer});
    };
    return zeit(a) < zeit(b);
}
// Kinds whose extra weight depends on more of a QSO than its value: a DSW number weighs
// more with a club station's call.
bool gewichtJeQSO(std::uint8_t multi, char typ) { return multi == 19 && typ == 'p'; }
} // namespace

std::int32_t TContLogAlle::ZusatzMultiPunkte(std::uint8_t multi, const TContLog& q, const TContestKopfZugriff& kopf,
                                             const TContestRec& r) {
    const TContestKopf k = kopf.getRecKopf();
    const char typ = k.typ;
    const std::string_view dok1 = q.DOK1.view();
    switch (multi) {
    case 5:
        if (typ == 'Y') return 4;
        if (typ == '2') return 2;
        if (typ == 'J' && q.Bandcode != regelhilfe::kBand2m && q.Bandcode != regelhilfe::kBand70cm) return -1;
        return 0;
    case 4:
        if (typ == '1' && QSODOK(q) == "NM") return -1;
        if (typ == '2') {
            if (dok1 == "WN") return 5;
            if ((dok1.size() == 2 || dok1.size() == 3) && dok1.back() == 'N') return 2;
            return 0;
        }
        if (typ == 'U') {
            std::int32_t extra = k.eigenbau ? 1 : 0;
            if ((dok1.size() >= 2 && dok1[1] == 'U') || EinsVon(dok1, kUKADOKs)) extra += k.eigenbau ? -1 : 1;
            return extra;
        }
        return 0;
    case 19:
        if (typ != 'p') return 0;
        if (EinsVon(q.CALL.view(), kDSWStationen)) return 9;
        return IstInDSWListe(MitgliedsWert(q, r, typ)) ? 4 : 0;
    default: return 0;
    }
}

namespace {

const std::string* spaltenName(std::uint8_t Nr, const TContestRec& r) {
    return Nr == 1 ? &r.cMultiName : Nr == 2 ? &r.cmulti2name : Nr == 3 ? &r.cmulti3name : nullptr;
}

bool traegtNamen(const TMultiArt& art, const std::string& name) {
    return !name.empty() && std::find(art.spalten.begin(), art.spalten.end(), name) != art.spalten.end();
}

bool gezaehlt(const TMultiArt& a, const TContestRec& r) {
    return a.poolKey != 0 && (MultiSetHat(r, a.art) || (a.art == 4 && (MultiSetHat(r, 8) || MultiSetHat(r, 17))));
}

bool benannt(const TMultiArt& a, const TContestRec& r) {
    for (std::uint8_t nr = 1; nr <= 3; ++nr)
        if (traegtNamen(a, *spaltenName(nr, r))) return true;
    return false;
}

// The column of a counted kind that no caption names, so that the column tallies hold
// every multiplier the score counts: each such kind, in the order of the kinds, takes a
// column of its own that no counted kind names, captioned ones first (the WAE entities
// counted by the DXCC pass, a zone counted as member number), then uncaptioned ones. Only
// columns 1 and 2 are given: column 3 is stored in Call2, which several kinds receive
// their exchange in. 0 when the kind is named, not counted, or no column is left.
std::uint8_t ersatzSpalte(const TMultiArt& art, const TContestRec& r) {
    if (!gezaehlt(art, r) || benannt(art, r)) return 0;
    std::uint8_t frei[2] = {0, 0};
    std::size_t n = 0;
    for (const bool mitName : {true, false})
        for (std::uint8_t nr = 1; nr <= 2; ++nr) {
            const std::string& name = *spaltenName(nr, r);
            if (name.empty() == mitName) continue;
            const bool belegt = std::any_of(kArten.begin(), kArten.end(),
                                            [&](const TMultiArt& a) { return gezaehlt(a, r) && traegtNamen(a, name); });
            if (!belegt) frei[n++] = nr;
        }
    std::size_t platz = 0;
    for (const TMultiArt& a : kArten) {
        if (&a == &art) return platz < n ? frei[platz] : 0;
        if (gezaehlt(a, r) && !benannt(a, r)) ++platz;
    }
    return 0;
}

} // namespace

bool TContLogAlle::CheckMultiNamen(std::uint8_t multi, std::uint8_t Nr, const TContestRec& r) {
    const std::string* name = spaltenName(Nr, r);
    const TMultiArt* art = multiArt(multi);
    if (name == nullptr || art == nullptr) return false;
    if (traegtNamen(*art, *name)) return true;
    return Nr == ersatzSpalte(*art, r);
}

bool TContLogAlle::Call2Empfangen(const TContestRec& r) {
    const auto mitglied = [](std::int32_t art) { return art == 16 || art == 19; };
    return r.SWLMode || mitglied(r.ZweitRSTr) || mitglied(r.DrittRSTr) || mitglied(r.ViertRSTr);
}

std::string TContLogAlle::MitgliedsWert(const TContLog& q, const TContestRec& r, char typ) {
    // Read trimmed and in upper case, as typed and as imported, also where a record of an
    // earlier version or another program holds a blank before it or lower case. "NM" (what
    // a station without a member number sends) is no member number, nor, in the kinds that
    // send it for none, a "0": heard or received, typed or imported, and also where a
    // record of an earlier version holds it.
    const bool nullIstKeine = std::string_view("7nif8k").find(typ) != std::string_view::npos;
    const auto mitglied = [nullIstKeine](std::string_view roh) {
        std::string wert = ToStrings::AnsiUpperCase(ToStrings::trim(roh));
        return wert == "NM" || (nullIstKeine && wert == "0") ? std::string() : wert;
    };
    if (!r.SWLMode) return mitglied(q.Call2.view());
    const std::int32_t arten[] = {r.ZweitRSTr, r.DrittRSTr, r.ViertRSTr};
    for (std::size_t n = 0; n < 3; ++n) {
        if (arten[n] != 16 && arten[n] != 19) continue;
        const regelhilfe::TRSTTeile t = regelhilfe::ZerlegeRST(TContestFkt::GetRSTr(q));
        const std::string& teil = n == 0 ? t.s2 : n == 1 ? t.s3 : t.s4;
        return mitglied(ToStrings::trim(teil).substr(0, MitgliedsBreite(arten[n])));
    }
    return mitglied(q.Call2.view());
}

std::string TContLogAlle::SpaltenText(std::string_view wert) {
    return std::string(wert.substr(0, std::min(wert.size(), decltype(TContLog::CMulti)::capacity)));
}

bool TContLogAlle::SpalteHaelt(std::string_view spalte, std::string_view wert) {
    return ToStrings::trim(spalte) == ToStrings::trim(SpaltenText(ToStrings::trim(wert)));
}

std::string TContLogAlle::Spalte3Text(const TContLog& q, const TContestRec& r, char typ) {
    if (r.cmulti3name.empty()) return {};
    if (typ != 'k' && !Call2Empfangen(r)) return q.Call2.str();
    if (typ != 'k' && r.cmulti3name != "Callmulti") return {};
    // The kinds' call multipliers are the organisers' club calls: without them no call is one.
    const std::string call = q.CALL.str();
    const std::string basis = call.substr(0, call.find('/'));
    const bool gelistet = std::any_of(r.CallMultiErlaubtArray.begin(), r.CallMultiErlaubtArray.end(),
                                      [&](const std::string& c) { return !c.empty() && c == basis; });
    return gelistet ? call : std::string();
}

std::string TContLogAlle::MultiSpalteText(const TContLog& q, std::uint8_t Nr, const TContestRec& r) {
    const std::string spalte = Nr == 1 ? q.CMulti.str() : Nr == 2 ? q.cmulti2.str() : std::string();
    const bool call2Art = CheckMultiNamen(16, Nr, r) || CheckMultiNamen(19, Nr, r);
    if (call2Art && !ToStrings::trim(spalte).empty() && SpalteHaelt(spalte, q.Call2.view())) return ToStrings::trim(q.Call2.view());
    return spalte;
}

std::size_t TContLogAlle::BandFuerMulti(char bandcode, std::uint8_t MultiPro, bool poolen) {
    if (poolen && MultiPro != 0 && MultiPro != 2) return kTallyGepoolt;
    return TallySlot(bandcode);
}

// ---- the pass ----------------------------------------------------------------------------------

std::string TContLogAlle::TabellenText(std::uint8_t multi, const std::string& wert) {
    const TMultiArt* art = multiArt(multi);
    if (art == nullptr) return wert.substr(0, std::min<std::size_t>(8, wert.size()));
    const std::string w = multi == 18 ? wert.substr(0, std::min<std::size_t>(1, wert.size())) : wert;
    return ToStrings::PadCut(w, art->textBreite, true).substr(0, 8);
}

TContLogAlle::TTabellenBand TContLogAlle::TabelleNachBand(const std::vector<std::uint8_t>& arten, const TContestRec& r) {
    bool jeBand = false, ohneBand = false;
    for (const std::uint8_t multi : arten) {
        const TMultiArt* art = multiArt(multi);
        const bool laeuft = MultiSetHat(r, multi) || (multi == 4 && (MultiSetHat(r, 8) || MultiSetHat(r, 17)));
        if (!laeuft || art == nullptr || art->poolKey == 0) continue;
        // As the pass with the table filled decides (the member numbers of a kind counted once
        // beside per-band kinds fill the table per band).
        std::uint8_t multiPro = multi == 16 && r.MultiProAbweichendMulti4 != 4 ? r.MultiProAbweichendMulti4 : r.MultiPro;
        if (multi == 16 && r.MultiProAbweichendMulti4 == 1) multiPro = 0;
        const bool gepoolt = multiPro != 0 && multiPro != 2;
        // A kind counted once beside bands counts a value on the band of its first QSO.
        const bool nebenBaendern = gepoolt && (r.MultiPro == 0 || r.MultiPro == 2);
        if (gepoolt && !nebenBaendern) ohneBand = true;
        else jeBand = true;
    }
    if (jeBand && ohneBand) return kTabelleGemischt;
    return ohneBand ? kTabelleOhneBand : kTabelleJeBand;
}

std::int32_t TContLogAlle::_prim_Zaehle_Multi_auf_Band(
    std::uint8_t multi, char aband, std::uint16_t& qso, std::int16_t& multi1, std::int16_t& multi2,
    std::int16_t& multi3, bool mitZaehlen, bool mitMulties, const TContestRec& r, TMultiesArray& Multies,
    const std::string& SuchMulti, const std::string& Suchmode, const TContestKopfZugriff& kopf, TdbContest& db,
    zv::seams::ProgressWindow* fortschritt) {
    const TMultiArt* art = multiArt(multi);
    const std::uint8_t multiPro =
        multi == 16 && r.MultiProAbweichendMulti4 != 4 ? r.MultiProAbweichendMulti4 : r.MultiPro;
    const bool gepoolt = multiPro != 0 && multiPro != 2;
    const bool pruefen = !SuchMulti.empty();
    const char typ = ContestTyp(kopf);
    if (mitZaehlen && multi == 2) qso = 0;
    const bool laeuft = MultiSetHat(r, multi) || (mitZaehlen && multi == 2) || (multi == 4 && (MultiSetHat(r, 8) || MultiSetHat(r, 17)));
    if (!laeuft || art == nullptr || art->poolKey == 0) return 0;
    TWertFolge folge(db, multi, r, typ, wertIndex(multi));
    // A value that counts, at the QSO that claims it: its weight goes into the result and
    // the tallies of the named columns, and the value into the kind's multiplier table.
    auto zaehleWert = [&](const TContLog& q, const std::string& wert, std::int32_t& ergebnis,
                          std::size_t& gespeichert) {
        const std::int32_t gewicht = 1 + ZusatzMultiPunkte(multi, q, kopf, r);
        ergebnis += gewicht;
        if (const std::size_t b = TallySlot(static_cast<char>(q.Bandcode));
            nachBand_ != nullptr && b >= 1 && CheckMultiNamen(multi, spalteNachBand_, r))
            (*nachBand_)[b] += gewicht;
        if (mitZaehlen) {
            if (CheckMultiNamen(multi, 1, r)) multi1 = static_cast<std::int16_t>(multi1 + gewicht);
            if (CheckMultiNamen(multi, 2, r)) multi2 = static_cast<std::int16_t>(multi2 + gewicht);
            if (CheckMultiNamen(multi, 3, r)) multi3 = static_cast<std::int16_t>(multi3 + gewicht);
        }
        if (mitMulties && gespeichert < kMultiSlotsJeArt) {
            ++gespeichert;
            if (!(multi == 4 && typ == '1' && wert == "NM"))
                MultiSlot(Multies, MultiSlotErster(multi) + gespeichert - 1).s = TabellenText(multi, wert);
        }
    };

    // Where the QSO that brings a value decides more than that it counts (its weight, or
    // the band it counts on), a value is brought by its first QSO in time (date, time,
    // number) on a band of the contest: the order the renumbering gives the log, in which
    // the check of each QSO claimed what it brings. Whatever order the QSOs were stored in
    // (an import stores them in the file's), every pass credits the same QSO. So a kind
    // counted once per contest beside kinds counted per band (member numbers beside
    // entities) counts a value on the band of that QSO and on no other; a kind whose
    // weight depends on the QSO counts that QSO's weight; a count by band of a kind
    // counted once puts the value on that QSO's band. The walk reads every QSO in the
    // kind's order, one value after the other.
    const bool nebenBaendern = gepoolt && aband != '\0' && (r.MultiPro == 0 || r.MultiPro == 2);
    if (!pruefen && (nebenBaendern || (gepoolt && nachBand_ != nullptr) || gewichtJeQSO(multi, typ))) {
        std::int32_t ergebnis = 0;
        std::size_t gespeichert = 0;
        std::string wert;
        std::optional<TContLog> erster;
        auto schliesseWert = [&] {
            if (erster && (!nebenBaendern || erster->Bandcode == aband))
                zaehleWert(*erster, wert, ergebnis, gespeichert);
        };
        int gelesen = 0;
        for (bool steht = folge.erste(); steht; steht = folge.naechste()) {
            const TContLog& q = folge.satz();
            if (mitZaehlen && fortschritt != nullptr && ++gelesen % 10 == 0) {
                bool abbruch = false;
                fortschritt->update(std::string(), gelesen % 500, abbruch, 0);
            }
            if (IstBandwechsel(q) || IstOhneBand(q) || !regelhilfe::IstContestBand(r, q.Bandcode)) continue;
            if (!gepoolt && q.Bandcode != aband) continue;
            if (mitZaehlen && multi == 2) ++qso;
            const std::string w = folge.wert();
            if (w.empty()) continue;
            if (w != wert) {
                schliesseWert();
                wert = w;
                erster.reset();
            }
            // A district counts by its letter; whether it counts is the DOK's to say.
            if (!QSOBringtWert(multi, q, r, typ) ||
                !multiZaehlt(multi, multi == 18 ? q.DOK1.str() : w, "", r, "", kopf, q, false))
                continue;
            if (!erster || frueher(q, *erster)) erster = q;
        }
        schliesseWert();
        return ergebnis;
    }

    // The value looked for, as the kind's key field holds it.
    std::string such = SuchMulti;
    if (multi == 5) such = such.substr(0, 4);
    if (multi == 18) such = such.substr(0, 1);
    // The check of one value: whether a QSO of it brings it. From the index in time order,
    // where a time limit (SetzeZeitGrenze) ends the walk at the limit, and a value of many
    // QSOs (an entity) is answered by its first QSOs instead of a walk over them all.
    const auto pruefeQSO = [&](const TContLog& q, const std::string& wert) {
        const bool bringt = QSOBringtWert(multi, q, r, typ);
        // Without a band the value is looked for on the bands its count walks: the
        // contest's bands (a QSO on any other counts nowhere, below).
        const bool bandOk = !gepoolt || typ == 'i' || typ == kTypC5 || q.Bandcode == aband || aband == '\0';
        const bool modeOk =
            multiPro != 2 || Suchmode.empty() || Modi().GetModeCode(q.Mode.str()) == Modi().GetModeCode(Suchmode);
        // A district is in the log only by a DOK that counts for it, as every count pass
        // has it: a special DOK beginning with the letter brings none.
        const bool distriktOk = multi != 18 || multiZaehlt(multi, q.DOK1.str(), "", r, "", kopf, q, false);
        const bool vorGrenze = zeitGrenze_ == nullptr || frueher(q, *zeitGrenze_);
        return wert == such && bringt && bandOk && modeOk && distriktOk && vorGrenze;
    };
    if (pruefen && !mitZaehlen) {
        if (TWertIndex& index = wertIndex(multi); bringeIndex(index, db, multi, r, typ)) {
            constexpr auto kMin32 = std::numeric_limits<std::int32_t>::min();
            const auto& zeit = index.nachZeit();
            for (auto it = zeit.lower_bound({such, kMin32, kMin32, kMin32, std::numeric_limits<std::int64_t>::min()});
                 it != zeit.end() && std::get<0>(it->first) == such; ++it) {
                const TContLog& q = it->second->q;
                if (zeitGrenze_ != nullptr && !frueher(q, *zeitGrenze_)) break;
                if (!gepoolt && q.Bandcode != aband) continue;
                if (IstBandwechsel(q) || regelhilfe::AufKeinemContestBand(r, q)) continue;
                if (pruefeQSO(q, multiWert(multi, q, r, typ))) return 1;
            }
            return 0;
        }
    }
    const bool jederSatz = mitZaehlen || pruefen;
    const enumDBLimitTyp limit = jederSatz ? eDBLimitCache : eDBLimit1;
    // Positioned at or after the value: its QSOs come first, a QSO of another value ends
    // the check (an exact search would miss the locator fields of 6-character locators).
    bool steht = folge.suche(gepoolt, aband, such, limit);

    std::int32_t ergebnis = 0;
    std::string letzter;      // the last counted value
    std::string modi;         // the mode codes counted for it (per band and mode)
    std::string letzterKey;   // the key field of the QSO the walk stands on
    bool springen = !jederSatz;
    bool gesprungen = false;  // the walk reached this QSO by a jump
    std::size_t gespeichert = 0;
    int gelesen = 0;
    while (steht) {
        const TContLog& q = folge.satz();
        if (!gepoolt && q.Bandcode != aband) break;
        const std::string key = folge.schluessel();
        if (pruefen && key != such) break;
        // A jump that did not move the walk forward: step record by record from here on.
        if (gesprungen && key <= letzterKey) springen = false;
        gesprungen = false;
        bool weiter = !springen;
        // A QSO without a band or on a band the contest does not have counts nowhere:
        // neither its value nor as a QSO.
        if (regelhilfe::AufKeinemContestBand(r, q) && !IstBandwechsel(q)) weiter = true;
        else if (!IstBandwechsel(q)) {
            const std::string wert = folge.wert();
            // Whether this QSO may bring its value: the check and the count ask alike.
            const bool bringt = QSOBringtWert(multi, q, r, typ);
            if (pruefen) {
                if (pruefeQSO(q, wert)) {
                    ergebnis = 1;
                    break;
                }
            } else if (!wert.empty() && !bringt) {
                // A QSO that cannot bring its value (a dupe, a non-member, the keyword rule
                // failed) neither counts it nor stands for it: the next QSO of the value,
                // whatever comes first in the key's order, may bring it.
                weiter = true;
            } else if (!wert.empty()) {
                const char mode = Modi().GetModeCode(q.Mode.str());
                const bool neu = wert != letzter ||
                                 (multi == 4 && multiPro == 2 && modi.find(mode) == std::string::npos);
                if (wert != letzter) modi.clear();
                // A district counts by its letter; whether it counts is the DOK's to say.
                const std::string geprueft = multi == 18 ? q.DOK1.str() : wert;
                const bool zaehlt = neu && multiZaehlt(multi, geprueft, letzter, r, modi, kopf, q, false);
                // A letter whose first DOK is no district DOK may have one further on.
                if (multi == 18 && neu && !zaehlt) weiter = true;
                if (zaehlt) {
                    zaehleWert(q, wert, ergebnis, gespeichert);
                    if (multiPro == 2) modi += mode;
                }
                if (multi != 18 || zaehlt) letzter = wert;
            }
            if (!gepoolt && typ == '6') weiter = true;
            if (mitZaehlen && multi == 2) ++qso;
        }
        if (mitZaehlen && fortschritt != nullptr && ++gelesen % 10 == 0) {
            bool abbruch = false;
            fortschritt->update(std::string(), gelesen % 500, abbruch, 0);
        }
        // The next QSO: the next record, or the first QSO of the next value in key order.
        const std::string naechster =
            weiter ? std::string() : naechsterWert(key, art->sprungBreite, multi == 5 || multi == 18);
        if (!weiter && multi == 4 && naechster.size() > 6) weiter = true; // DOK1 and DOK2 apart: step
        letzterKey = key;
        if (weiter) {
            steht = folge.naechste();
        } else if (naechster.empty() || (multi == 18 && key >= "Z")) {
            steht = false;
        } else {
            steht = folge.springe(gepoolt, aband, naechster, eDBLimit1);
            gesprungen = true;
        }
    }
    return ergebnis;
}

void TContLogAlle::ZaehleSpalteNachBand(std::uint8_t Nr, const TContestRec& r, const TContestKopfZugriff& kopf,
                                        TdbContest& db, TArrLongint255& proBand) {
    proBand.leeren();
    // The kinds in the order of the tallies' count; the table of values is not filled.
    constexpr std::uint8_t arten[] = {2, 4, 18, 5, 10, 12, 1, 22, 15, 16, 19};
    const auto tabelle = std::make_unique<TMultiesArray>();
    struct Lauf {
        TContLogAlle& a;
        Lauf(TContLogAlle& x, std::uint8_t nr, TArrLongint255& t) : a(x) {
            a.spalteNachBand_ = nr;
            a.nachBand_ = &t;
        }
        ~Lauf() {
            a.spalteNachBand_ = 0;
            a.nachBand_ = nullptr;
        }
        Lauf(const Lauf&) = delete;
        Lauf& operator=(const Lauf&) = delete;
    } lauf(*this, Nr, proBand);
    auto zaehle = [&](char band) {
        for (std::uint8_t art : arten) {
            std::uint16_t qso = 0;
            std::int16_t m1 = 0, m2 = 0, m3 = 0;
            (void)_prim_Zaehle_Multi_auf_Band(art, band, qso, m1, m2, m3, true, false, r, *tabelle, "", "", kopf, db,
                                              nullptr);
        }
    };
    if (r.MultiPro == 0 || r.MultiPro == 2) {
        for (std::size_t n = 1; n <= 100; ++n) {
            const char b = r.BandArray[n];
            if (b >= 'a' && b <= 'z') zaehle(b);
        }
    } else {
        zaehle(r.BandArray[1]);
    }
}

// ---- a QSO stored earlier in time than others -----------------------------------------------

bool TContLogAlle::ReihenfolgeZaehlt(std::uint8_t multi, const TContestRec& r, char typ) {
    if (!MultiSetHat(r, multi)) return false;
    const std::uint8_t multiPro =
        multi == 16 && r.MultiProAbweichendMulti4 != 4 ? r.MultiProAbweichendMulti4 : r.MultiPro;
    const bool gepoolt = multiPro != 0 && multiPro != 2;
    return gewichtJeQSO(multi, typ) || (gepoolt && (r.MultiPro == 0 || r.MultiPro == 2));
}

std::optional<TContLog> TContLogAlle::UebernommenVon(std::uint8_t multi, const TContLog& neu, const TContestRec& r,
                                                     const TContestKopfZugriff& kopf, TdbContest& db) {
    const char typ = ContestTyp(kopf);
    if (!ReihenfolgeZaehlt(multi, r, typ) || multiArt(multi) == nullptr) return std::nullopt;
    auto zaehltNirgends = [&](const TContLog& q) {
        return q.istdoppelt != 0 || IstBandwechsel(q) || IstOhneBand(q) || !regelhilfe::IstContestBand(r, q.Bandcode);
    };
    if (zaehltNirgends(neu)) return std::nullopt;
    const std::string wert = multiWert(multi, neu, r, typ);
    if (wert.empty() || !multiZaehlt(multi, wert, "", r, "", kopf, neu, false)) return std::nullopt;
    const std::uint8_t multiPro =
        multi == 16 && r.MultiProAbweichendMulti4 != 4 ? r.MultiProAbweichendMulti4 : r.MultiPro;
    const bool gepoolt = multiPro != 0 && multiPro != 2;
    // The value's QSOs, as the count pass credits them: the first in time that counts.
    TWertFolge folge(db, multi, r, typ, wertIndex(multi));
    std::optional<TContLog> erster;
    for (bool steht = folge.suche(true, '\0', wert, eDBLimitCache); steht; steht = folge.naechste()) {
        const TContLog q = folge.satz();
        if (keyWert(multi, q, r, typ) != wert) break;
        if (q.Nummer == neu.Nummer || zaehltNirgends(q)) continue;
        if (!gepoolt && q.Bandcode != neu.Bandcode) continue;
        if (multiWert(multi, q, r, typ) != wert || !multiZaehlt(multi, wert, "", r, "", kopf, q, false)) continue;
        if (!erster || frueher(q, *erster)) erster = q;
    }
    if (erster && frueher(neu, *erster)) return erster;
    return std::nullopt;
}

bool TContLogAlle::SpaltenKandidaten(std::uint8_t multi, const std::string& wert, char bc, const TContestRec& r,
                                     const TContestKopfZugriff& kopf, TdbContest& db, std::vector<std::int32_t>& nummern) {
    const TMultiArt* art = multiArt(multi);
    if (art == nullptr || art->poolKey == 0 || wert.empty()) return true;
    const char typ = ContestTyp(kopf);
    const std::uint8_t multiPro =
        multi == 16 && r.MultiProAbweichendMulti4 != 4 ? r.MultiProAbweichendMulti4 : r.MultiPro;
    const bool gepoolt = bc == '\0';
    std::string such = wert;
    if (multi == 5) such = such.substr(0, 4);
    if (multi == 18) such = such.substr(0, 1);
    // The columns the kind feeds.
    std::vector<std::uint8_t> spalten;
    for (std::uint8_t nr = 1; nr <= 3; ++nr)
        if (CheckMultiNamen(multi, nr, r) && (nr != 3 || !Call2Empfangen(r))) spalten.push_back(nr);
    if (spalten.empty()) return true;
    const auto haelt = [&](const TContLog& q) {
        for (const std::uint8_t nr : spalten) {
            const std::string_view t = nr == 1 ? q.CMulti.view() : nr == 2 ? q.cmulti2.view() : q.Call2.view();
            if (!ToStrings::trim(t).empty()) return true;
        }
        return false;
    };
    const auto gruppeVon = [&](const TContLog& q) {
        return std::pair<char, char>{gepoolt ? '\0' : static_cast<char>(q.Bandcode),
                                     multiPro == 2 ? Modi().GetModeCode(q.Mode.str()) : '\0'};
    };
    const auto bringt = [&](const TContLog& q) {
        return !IstOhneBand(q) && regelhilfe::IstContestBand(r, q.Bandcode) && QSOBringtWert(multi, q, r, typ);
    };
    // From the index: the QSOs of the value whose columns hold a text, and the value's QSOs
    // in time order up to the first that may bring it (in each mode, where the kind counts
    // per mode).
    if (TWertIndex& index = wertIndex(multi); bringeIndex(index, db, multi, r, typ)) {
        constexpr auto kMin32 = std::numeric_limits<std::int32_t>::min();
        constexpr auto kMin64 = std::numeric_limits<std::int64_t>::min();
        // Only the QSOs whose own column of the kind holds a text: the kind's column is
        // filled on few QSOs, another kind's may be filled on every one.
        for (const std::uint8_t nr : spalten) {
            const TWertIndex::TGefuellt& m = index.spalte(nr);
            for (auto it = m.lower_bound({such, kMin32, kMin64}); it != m.end() && std::get<0>(it->first) == such; ++it) {
                const TContLog& q = it->second->q;
                if ((gepoolt || q.Bandcode == bc) && !IstBandwechsel(q)) nummern.push_back(std::int32_t{q.Nummer});
            }
        }
        std::vector<std::pair<char, char>> gefunden;
        const auto& zeit = index.nachZeit();
        for (auto it = zeit.lower_bound({such, kMin32, kMin32, kMin32, kMin64}); it != zeit.end() && std::get<0>(it->first) == such;
             ++it) {
            const TContLog& q = it->second->q;
            if ((!gepoolt && q.Bandcode != bc) || IstBandwechsel(q) || !bringt(q)) continue;
            const std::pair<char, char> gruppe = gruppeVon(q);
            if (std::find(gefunden.begin(), gefunden.end(), gruppe) != gefunden.end()) continue;
            gefunden.push_back(gruppe);
            nummern.push_back(std::int32_t{q.Nummer});
            if (multiPro != 2) break;
        }
        return true;
    }
    // The first QSO in time that may bring the value, per band and mode as the check
    // tells them apart.
    std::vector<std::pair<std::pair<char, char>, TContLog>> erste;
    const int fehlerVorher = db.Fehlerzahl();
    TWertFolge folge(db, multi, r, typ, wertIndex(multi));
    for (bool steht = folge.suche(gepoolt, bc, such, eDBLimitCache); steht; steht = folge.naechste()) {
        const TContLog q = folge.satz();
        if (!gepoolt && q.Bandcode != bc) break;
        if (keyWert(multi, q, r, typ) != such) break;
        if (IstBandwechsel(q)) continue;
        if (haelt(q)) nummern.push_back(std::int32_t{q.Nummer});
        if (!bringt(q)) continue;
        const std::pair<char, char> gruppe = gruppeVon(q);
        const auto it = std::find_if(erste.begin(), erste.end(), [&](const auto& e) { return e.first == gruppe; });
        if (it == erste.end()) erste.emplace_back(gruppe, q);
        else if (frueher(q, it->second)) it->second = q;
    }
    for (const auto& e : erste) nummern.push_back(std::int32_t{e.second.Nummer});
    return db.Fehlerzahl() == fehlerVorher;
}
