// TdbPrefix: searches, copies, caches, the merge rebuild and the repair run. The DXCC
// lookup of a call is in prefixlookup.cpp.
#include "reference/prefixtable.h"

#include "base/dates.h"
#include "base/protocol.h"
#include "base/strings.h"
#include "reference/callsign.h"
#include "store/sqlite_driver.h"
#include "store/text_helpers.h"

#include <algorithm>
#include <cstring>

namespace {

// These names tag the cached answer in LastFkt. FindeDXCC and FindeDXCCPrefix both fill LastDXCC,
// so without the tag the answer of one could be taken for the other's.
constexpr std::string_view kFindeDXCC = "FindeDXCC";
constexpr std::string_view kFindeDXCCPrefix = "FindeDXCCPrefix";
constexpr std::string_view kFindePrefixMenue = "FindePrefixMenue";

// Folds and compares one byte at a time, so upper and lower case differ for ASCII letters in
// neither text. An empty beginning fits every text.
bool beginntOhneFall(std::string_view s, std::string_view anfang) {
    if (s.size() < anfang.size()) return false;
    for (std::size_t i = 0; i < anfang.size(); ++i)
        if (zv::reference::PrefixAbbild::falte(s.substr(i, 1)) != zv::reference::PrefixAbbild::falte(anfang.substr(i, 1)))
            return false;
    return true;
}

// The columns of a key text ("Prefix,Menue"), without " AUTOKEY".
std::vector<std::string> keySpalten(const ToKeys& keys, int key) {
    return KeySpaltenNamen(keys.get(static_cast<std::uint8_t>(key)).sql);
}

// The condition an "equal or greater" search of the table layer makes of a key value
// ("part||part"), as bound comparisons: every column but the last takes one part, the
// last one the rest; the last part given is compared with ">=", the ones before with "=".
SQLZusatz alsBedingung(const std::vector<std::string>& spalten, const std::string& wert) {
    SQLZusatz z;
    for (const auto& t : zv::store::teileKeyWert(wert, spalten.size())) {
        // With the columns Prefix and Menue, "AB||C%" gives Prefix = "AB" and Menue >= "C%"; "AB%"
        // alone gives Prefix >= "AB%". A leading column compared with "=" keeps the search inside
        // its group: it does not run on to the next prefix.
        const bool gleich = !t.letzter && t.spalte + 1 < spalten.size();
        z = z.Und(SQLZusatz::Vergleich(spalten[t.spalte], gleich ? "=" : ">=", zv::store::schneideRechts(t.wert)));
    }
    return z;
}

} // namespace

TdbPrefix::TdbPrefix(enumPrefix typ, enumTreiberTyp treiberTyp) : TdbPrefixBase(typ, treiberTyp) {
    // A failed merge is only logged. The object is still constructed, over whatever the merged
    // table holds.
    if (typ == ePrefixAll && !rebuildMerge()) SchreibeProtokoll("prefix tables not merged");
}

TdbPrefix::~TdbPrefix() = default;

std::string TdbPrefix::pad(const std::string& s, int n) const {
    return ToStrings::PadCut(s, n, TreiberTyp == eTreiberIsam);
}

// Empties both records. The raised position counter makes a remembered answer invalid, since the
// entry it spoke of is gone. Either record pointer may be null and is then skipped.
void TdbPrefix::leereSatz() {
    ++lage_;
    if (void* p = neuRec()) std::memset(p, 0, satzGroesse());
    if (void* p = iRec()) std::memset(p, 0, satzGroesse());
}

// Forgets the remembered answer without moving the object: the records, lage_ and auswahlOffen_
// stay as they are. The emptied LastFkt is enough to make ausCache refuse every named question.
void TdbPrefix::LoescheLetztesErgebnis() {
    LastResultI = 0;
    LastResultB = false;
    LastPMenue = false;
    LastFkt.clear();
    LastMenue.clear();
    LastDXCC.clear();
    LastCall.clear();
    LastPrefix.clear();
    LastDatum = 0;
    lastLage_ = 0;
    lastOffen_ = false;
}

// Checks only who answered and whether the object has moved since; comparing the arguments is the
// caller's part. Callers put this call last in their condition because a hit also restores
// auswahlOffen_, which belongs to the remembered answer.
bool TdbPrefix::ausCache(std::string_view fkt) {
    if (LastFkt != fkt || lastLage_ != lage_) return false;
    auswahlOffen_ = lastOffen_;
    return true;
}

// To be called after the search, since the position noted must be the one the search ended on. The
// caller then enters its arguments and result; LoescheLetztesErgebnis has to run before this, as
// it would wipe the note.
void TdbPrefix::merkeErgebnis(std::string_view fkt) {
    LastFkt = fkt;
    lastLage_ = lage_;
    lastOffen_ = auswahlOffen_;
}

// ---- Positioning ----------------------------------------------------------------------------

bool TdbPrefix::finde(int key, const std::string& wert, const SQLZusatz& z) {
    return Finde(wert, key, true, eDBLimit1, z);
}

bool TdbPrefix::suche(int key, const std::string& wert, enumDBLimitTyp dbLimit, enumDBSearch gleich,
                      const SQLZusatz& z) {
    // A real search replaces any search noted by nimmZeile, so the note must go first.
    vergissNachholen();
    // The table layer reads a value holding "%" as a pattern; such a value is searched
    // as the bound comparisons it stands for.
    if (TreiberTyp == eTreiberSQLite && wert.find('%') != std::string::npos)
        return SearchPrim(std::string(), key, dbLimit, gleich, alsBedingung(keySpalten(PrefixKeys(Typ), key), wert).Und(z));
    return SearchPrim(wert, key, dbLimit, gleich, z);
}

// Only single-row questions to the main, merged, own and special tables over SQLite can be
// answered from the copy. With nullptr the caller must run the search of the table layer. The
// pointer is owned by abbild_ and may become invalid with the next call.
const zv::reference::PrefixAbbild* TdbPrefix::abbild(enumDBLimitTyp dbLimit) {
    if (TreiberTyp != eTreiberSQLite || dbLimit != eDBLimit1 || !(istHaupt() || istEigen())) return nullptr;
    // Inside a Runde the first check stands for all later questions. That holds for nullptr too: a
    // table found unfit for copying is not tried again until the outermost Runde ends.
    if (runde_ > 0 && abbildGeprueft_) return abbild_.get();
    TdbTreiber* db = DatPrefix().GetDB(Typ, TreiberTyp, TreiberLocal);
    TSqLiteDriver* drv = db ? db->SqLiteTreiber : nullptr;
    // In these driver states (grouping, a linked table, a running cache limit) a query need not
    // give the plain rows of the table, so the copy may not stand in for it.
    if (!drv || drv->istgroupby || drv->FDTableLink || drv->cacheLimitab > 0) {
        abbild_.reset();
    } else {
        abbild_ = zv::reference::PrefixAbbild::fuer(*drv, Typ);
    }
    // Outside a Runde the flag stays false, so each question has the copy checked anew.
    abbildGeprueft_ = runde_ > 0;
    return abbild_.get();
}

// Puts the object where the search described by n would have left it, without running that search.
// The note is kept for a miss as well, so that the table layer can catch up in both cases.
bool TdbPrefix::nimmZeile(const zv::reference::PrefixAbbild::Zeile* z, Nachholen n) {
    ++lage_;
    // The index has to be read before n is moved away in the next statement.
    laufindex = n.index;
    merkeNachholen(std::move(n));
    if (!z) {
        // As after a search that found nothing: no row, empty records.
        leereSatz();
        return false;
    }
    // Both records get the same bytes, as after a read from the table. The pointers are not tested
    // here: a row comes only from a copy, and abbild gives one only for kinds that have these
    // records.
    std::memcpy(iRec(), &z->satz, sizeof z->satz);
    std::memcpy(neuRec(), &z->satz, sizeof z->satz);
    return true;
}

// Looks for exactly one prefix or call. The table keeps it in two columns, the first six
// characters and the rest: "ABCDEFGH" is asked as Prefix1 = "ABCDEF" and PrefixZus = "GH", and
// "ABC" with an empty PrefixZus. The record store takes one padded value of 14 characters instead.
bool TdbPrefix::findeEigen(const std::string& pref) {
    if (TreiberTyp == eTreiberIsam) return finde(13, ToStrings::PadCut(pref, 14, true));
    const std::string a = pref.substr(0, 6), b = pref.size() > 6 ? pref.substr(6) : std::string();
    // Both columns of the key as bound comparisons (a call is never split at a "||").
    const SQLZusatz z = SQLZusatz::Vergleich("Prefix1", "=", a).Und(SQLZusatz::Vergleich("PrefixZus", "=", b));
    if (auto* ab = abbild(eDBLimit1)) {
        using zv::reference::PrefixAbbild;
        // The keys of the copy are folded, so the parts must be folded too. The noted search keeps
        // the texts as given, since the table does its own comparing.
        return nimmZeile(ab->gleich(PrefixAbbild::falte(a), PrefixAbbild::falte(b)), Nachholen{13, std::string(), z, false});
    }
    vergissNachholen();
    return SearchPrim(std::string(), 13, eDBLimit1, eDBSearchCheckedAlle, z);
}

bool TdbPrefix::sucheEigenAb(const std::string& pref, enumDBLimitTyp dbLimit) {
    if (TreiberTyp == eTreiberIsam) return suche(13, ToStrings::PadCut(pref, 14, true), dbLimit, eDBSearchCheckedAlle);
    const std::string a = pref.substr(0, 6), b = pref.size() > 6 ? pref.substr(6) : std::string();
    // The first entry whose (Prefix1, PrefixZus) is equal to or after (a, b).
    const SQLZusatz z = b.empty() ? SQLZusatz::Vergleich("Prefix1", ">=", a)
                                  : SQLZusatz::Vergleich("Prefix1", "=", a)
                                        .Und(SQLZusatz::Vergleich("PrefixZus", ">=", b))
                                        .Oder(SQLZusatz::Vergleich("Prefix1", ">", a));
    if (auto* ab = abbild(dbLimit)) {
        using zv::reference::PrefixAbbild;
        return nimmZeile(ab->ab(PrefixAbbild::falte(a), PrefixAbbild::falte(b)), Nachholen{13, std::string(), z, false});
    }
    vergissNachholen();
    return SearchPrim(std::string(), 13, dbLimit, eDBSearchCheckedAlle, z);
}

// ---- Searches -------------------------------------------------------------------------------

bool TdbPrefix::FindeNr(const std::string& s) { return finde(1, s); }

bool TdbPrefix::FindeNr(std::int32_t i) {
    if (Typ != ePrefixPos) return false;
    return finde(1, ToStrings::link2KeyStr(i, TreiberTyp == eTreiberIsam));
}

// The same question has a different key number in each kind of table. Key 0 stands for "no such
// key here" and answers false without a search or a move.
bool TdbPrefix::FindeAutore(std::int32_t i) {
    int key = 0;
    if (Typ == ePrefix) key = 15;
    if (Typ == ePrefixAll) key = 7;
    if (istEigen()) key = 14;
    return key && finde(key, ToStrings::link2KeyStr(i, TreiberTyp == eTreiberIsam));
}

bool TdbPrefix::FindeADIF(std::int32_t i) {
    int key = 0;
    if (Typ == ePrefix) key = 13;
    if (Typ == ePrefixPos) key = 2;
    if (Typ == ePrefixADIFFarbe) key = 1;
    return key && finde(key, ToStrings::link2KeyStr(i, TreiberTyp == eTreiberIsam));
}

bool TdbPrefix::SearchADIF(std::int32_t i) {
    int key = 0;
    if (Typ == ePrefix) key = 13;
    if (Typ == ePrefixPos) key = 2;
    if (Typ == ePrefixADIFFarbe) key = 1;
    if (!key) return false;
    // The bound equality confines the result to rows with this very number, so that a walk through
    // it does not run on into higher ones. It is added for the main list over SQLite only.
    const SQLZusatz z =
        Typ == ePrefix && TreiberTyp == eTreiberSQLite ? SQLZusatz::Vergleich("ADIFNr", "=", std::int64_t{i}) : SQLZusatz();
    return suche(key, ToStrings::link2KeyStr(i, TreiberTyp == eTreiberIsam), eDBLimitAll, eDBSearchCheckedAlle, z);
}

bool TdbPrefix::FindePrefixMenue(const std::string& prefix, const std::string& menue) {
    // Relies on the order of the enumeration: kinds after ePrefixPos have no key of prefix and
    // menu code.
    if (Typ > ePrefixPos) return false;
    if (LastPrefix == prefix && LastMenue == menue && ausCache(kFindePrefixMenue)) return LastResultB;
    // The old answer is cleared before the search and the new one noted after it. Misses are
    // remembered like hits, as long as the object does not move.
    LoescheLetztesErgebnis();
    const bool r = finde(3, pad(prefix, 6) + sqlTrenner() + pad(menue, Typ == ePrefixPos ? 2 : 3));
    merkeErgebnis(kFindePrefixMenue);
    LastPrefix = prefix;
    LastMenue = menue;
    LastResultB = r;
    return r;
}

bool TdbPrefix::FindeDXCCPrefix(const std::string& dxcc, const std::string& prefix) {
    if (Typ > ePrefixSpecial) return false;
    if (LastDXCC == dxcc && LastPrefix == prefix && ausCache(kFindeDXCCPrefix)) return LastResultB;
    LoescheLetztesErgebnis();
    bool r = false;
    // Two empty texts name no entry, so nothing is searched and the record is cleared. The
    // position counter is raised by hand here so that older remembered answers no longer apply.
    if (dxcc.empty() && prefix.empty()) {
        vergissNachholen();
        ClearPrim();
        ++lage_;
    } else {
        r = finde(2, pad(dxcc, 6) + sqlTrenner() + pad(prefix, 6));
    }
    merkeErgebnis(kFindeDXCCPrefix);
    LastDXCC = dxcc;
    LastPrefix = prefix;
    LastResultB = r;
    return r;
}

bool TdbPrefix::FindeHauptDXCC(const std::string& dxcc) {
    // Key 14 begins with a marker column, and "H" picks the main entries; the DXCC code is its
    // second part.
    return Typ == ePrefix && finde(14, "H" + sqlTrenner() + pad(dxcc, 6));
}

bool TdbPrefix::SearchHauptDXCC(const std::string& dxcc, enumDBLimitTyp dbLimit, enumDBSearch gleich) {
    return Typ == ePrefix && suche(14, "H" + sqlTrenner() + dxcc, dbLimit, gleich);
}

bool TdbPrefix::FindeWAEPrim(const std::string& wae) {
    return (Typ == ePrefix || istEigen()) && finde(9, pad(wae, 6));
}

bool TdbPrefix::SearchWAEPrim(const std::string& wae, enumDBLimitTyp dbLimit, enumDBSearch gleich) {
    return (Typ == ePrefix || istEigen()) && suche(9, wae, dbLimit, gleich);
}

bool TdbPrefix::FindePrefixPrim(const std::string& pref) {
    if (!istHaupt() && !istEigen()) return false;
    if (TreiberTyp == eTreiberSQLite) {
        // Shortcuts: the entry is already there, or the list of all prefixes lacks it.
        if (!pref.empty() && Prefix() == pref) {
            ++cache0;
            return true;
        }
        if (tscache) {
            using zv::reference::PrefixAbbild;
            const auto& t = *tscache;
            const std::string f = PrefixAbbild::falte(pref);
            const int n = static_cast<int>(t.size());
            // cachedummy is where the last search in the list ended. If f lies strictly between
            // that element and the one before, it is missing and no new search is needed: in {a,
            // c, e} a question for "b" leaves 1, and "bb" is then refused at once. The bounds keep
            // both indexes valid, as lower_bound may have left 0 or n.
            if (cachedummy >= 1 && cachedummy <= n - 1 && PrefixAbbild::falte(t[cachedummy]) > f &&
                PrefixAbbild::falte(t[cachedummy - 1]) < f) {
                ++cache1;
                return false;
            }
            // Needs the list sorted by folded text. A miss returns without touching the records,
            // so the object still holds its previous entry, whereas a miss in the copy empties it.
            auto it = std::lower_bound(t.begin(), t.end(), f,
                                       [](const std::string& e, const std::string& w) { return PrefixAbbild::falte(e) < w; });
            cachedummy = static_cast<int>(it - t.begin());
            if (it == t.end() || PrefixAbbild::falte(*it) != f) return false;
        }
        ++cache3;
    }
    if (istEigen()) return findeEigen(pref);
    if (auto* ab = abbild(eDBLimit1)) {
        using zv::reference::PrefixAbbild;
        const std::string w = pad(pref, 6);
        // The value is first brought into the table's form, then folded, to match the keys of the
        // copy. The last field marks the noted search as one for equality; SearchPrefixPrim notes
        // false there.
        return nimmZeile(ab->gleich(PrefixAbbild::falte(PrefixAbbild::tabellenWert(w))), Nachholen{1, w, {}, true});
    }
    return finde(1, pad(pref, 6));
}

bool TdbPrefix::SearchPrefixPrim(const std::string& pref, enumDBLimitTyp dbLimit, bool auchnachfolgende,
                                 enumDBSearch gleich) {
    if (istHaupt()) {
        const std::string w = pad(pref, 6);
        // A value with "%" is left to suche, which turns it into bound comparisons.
        if (w.find('%') == std::string::npos) {
            if (auto* ab = abbild(dbLimit)) {
                using zv::reference::PrefixAbbild;
                return nimmZeile(ab->ab(PrefixAbbild::falte(PrefixAbbild::tabellenWert(w))), Nachholen{1, w, {}, false});
            }
        }
        return suche(1, w, dbLimit, gleich);
    }
    if (!istEigen()) return false;
    if (auchnachfolgende) return sucheEigenAb(pref, dbLimit);
    // Entries beginning with pref: the first entry at or after it, when it begins so.
    if (!sucheEigenAb(pref, dbLimit)) return false;
    // Entries beginning with pref directly follow the place where pref itself would stand. If the
    // first entry from there on does not begin with it, none does: for "AB" a first hit "AC"
    // settles the question. The foreign entry is then cleared so that no caller reads it.
    if (beginntOhneFall(Prefix(), pref)) return true;
    Clear();
    return false;
}

bool TdbPrefix::SearchUPrefixPrim(const std::string& pref, enumDBLimitTyp dbLimit, enumDBSearch gleich) {
    if (Typ == ePrefixAll) return suche(4, pad(pref, 6), dbLimit, gleich);
    if (Typ == ePrefix || istEigen()) return suche(10, pad(pref, 6), dbLimit, gleich);
    return false;
}

bool TdbPrefix::SearchDXCC(const std::string& dxcc, enumDBLimitTyp dbLimit, enumDBSearch gleich) {
    return Typ <= ePrefixSpecial && suche(2, pad(dxcc, 6), dbLimit, gleich);
}

bool TdbPrefix::SearchPrefixMenue(const std::string& prefix, const std::string& menue, enumDBLimitTyp dbLimit,
                                  enumDBSearch gleich) {
    if (Typ > ePrefixPos) return false;
    return suche(3, pad(prefix, 6) + sqlTrenner() + pad(menue, Typ == ePrefixPos ? 2 : 3), dbLimit, gleich);
}

// ---- Records and copies ---------------------------------------------------------------------

void TdbPrefix::SetRecPrefix(const TPrefix& TPref) {
    // Counts as a move for every kind, even one that takes no bytes. Current and edited record
    // become equal; the own and special kinds receive the bytes unconverted, since their layout
    // covers the same space.
    ++lage_;
    if (istHaupt()) {
        iRecPrefix = TPref;
        neuRecPrefix = TPref;
    } else if (istEigen()) {
        std::memcpy(static_cast<void*>(&iRecPrefixEig), &TPref, sizeof TPref);
        std::memcpy(static_cast<void*>(&neuRecPrefixEig), &TPref, sizeof TPref);
    }
}

TPrefix TdbPrefix::GetRecPrefix() const {
    // Reads the edited record, so changes not yet written are included. Kinds other than main,
    // merged, own and special give an all-zero record.
    TPrefix r{};
    if (istHaupt()) r = neuRecPrefix;
    if (istEigen()) std::memcpy(static_cast<void*>(&r), &neuRecPrefixEig, sizeof r);
    return r;
}

// ---- Entity questions -----------------------------------------------------------------------

TdbPrefix& TdbPrefix::eigenObjekt(TdbPrefix* gegeben, enumPrefix typ) {
    if (gegeben) return *gegeben;
    // Made at the first need and kept for the life of this object, so repeated lookups reuse it.
    // It works over SQLite whatever driver this object has. Its constructor starts no merge, as
    // that is done for ePrefixAll alone.
    auto& p = typ == ePrefixEig ? eigenTemp_ : spezialTemp_;
    if (!p) p = std::make_unique<TdbPrefix>(typ, eTreiberSQLite);
    return *p;
}

// Asks from the most to the least specific: the main table first, then an entry whose prefix
// equals the code in own and special, then any entry of the code there. An exact entry in the
// special table thus beats a mere code match in the own one. Callers may read the entry only after
// 0.
std::uint8_t TdbPrefix::FindeDXCC(const std::string& aDXCC) {
    if (LastDXCC == aDXCC && ausCache(kFindeDXCC)) return static_cast<std::uint8_t>(LastResultI);
    LoescheLetztesErgebnis();
    std::uint8_t r = 1;
    // SearchDXCC may stop at a later code when the wanted one is missing, so the code found has to
    // be compared.
    if ((FindeDXCCPrefix(aDXCC, aDXCC) || SearchDXCC(aDXCC, eDBLimit1, eDBSearchCheckedAlle)) && DXCC() == aDXCC) {
        r = 0;
    } else {
        TdbPrefix& eig = eigenObjekt(nullptr, ePrefixEig);
        TdbPrefix& spez = eigenObjekt(nullptr, ePrefixSpecial);
        for (TdbPrefix* t : {&eig, &spez}) {
            if (t->FindeDXCCPrefix(aDXCC, aDXCC)) {
                Clear();
                CopyFromEig(*t);
                r = 0;
                break;
            }
        }
        if (r != 0) {
            for (TdbPrefix* t : {&eig, &spez}) {
                if (t->SearchDXCC(aDXCC, eDBLimit1, eDBSearchCheckedAlle) && t->DXCC() == aDXCC) {
                    Clear();
                    CopyFromEig(*t);
                    r = 0;
                    break;
                }
            }
        }
    }
    // The searches above left their own tag, prefix and result behind; these are wiped before the
    // answer is noted under this method's name.
    LoescheLetztesErgebnis();
    merkeErgebnis(kFindeDXCC);
    LastDXCC = aDXCC;
    LastResultI = r;
    return r;
}

std::string TdbPrefix::_FindeADIFNr(const std::string& amDXCC) {
    if (FindeDXCC(ToStrings::trim(amDXCC)) != 0) return {};
    return ToStrings::Str(ADIFNr(), 3);
}

namespace {

// The cache line of a DXCC code, or none.
const std::string* cacheZeile(const std::set<std::string>& cache, const std::string& code) {
    // A line reads "code;number;country", such as "XY; 12;Name". The semicolon belongs to the
    // search text, so that "XY" does not find the line of "XYZ". The pointer stays valid while the
    // line remains in the set.
    auto it = cache.lower_bound(code + ";");
    if (it == cache.end() || it->compare(0, code.size() + 1, code + ";") != 0) return nullptr;
    return &*it;
}

} // namespace

std::string TdbPrefix::_FindeADIFNrCache(const std::string& amDXCC) {
    const std::string code = ToStrings::trim(amDXCC);
    // A hit leaves the object where it stands; a miss moves it through FindeDXCC. Callers cannot
    // count on the entry being positioned afterwards.
    if (const std::string* z = cacheZeile(Prefixe().TSAdifCache, code)) return ToStrings::FindeWertCSVFast(2, *z);
    // Unknown codes are not stored, so they are looked up again at each call.
    if (FindeDXCC(code) != 0) return {};
    const std::string nr = ToStrings::Str(ADIFNr(), 3);
    const std::string land = code == "JW" ? std::string("Svalboard / Bear Isl.") : Country();
    Prefixe().TSAdifCache.insert(code + ";" + nr + ";" + land);
    return nr;
}

std::string TdbPrefix::FindeCountryCache(const std::string& amDXCC) {
    const std::string code = ToStrings::trim(amDXCC);
    if (const std::string* z = cacheZeile(Prefixe().TSAdifCache, code)) return ToStrings::FindeWertCSVFast(3, *z);
    if (FindeDXCC(code) != 0) return {};
    const std::string nr = ToStrings::Str(ADIFNr(), 3);
    // Must build the same line as _FindeADIFNrCache, including the fixed text for JW. Both methods
    // read the lines of the other, and with different texts the answer would depend on which was
    // asked first.
    const std::string land = code == "JW" ? std::string("Svalboard / Bear Isl.") : Country();
    Prefixe().TSAdifCache.insert(code + ";" + nr + ";" + land);
    return land;
}

bool TdbPrefix::FindeWAE(const std::string& wae) {
    LoescheLetztesErgebnis();
    // No text names no entity (entries without WAE code must not answer for it).
    if (wae.empty()) return false;
    if (FindePrefixPrim(wae) || FindeWAEPrim(wae)) {
        if (!Country().empty()) return true;
        // An entry without a country may refer to another prefix, which then decides alone. Only
        // an entry with neither goes on to the full lookup below.
        const std::string w = wiePref();
        if (!w.empty()) return FindePrefixPrim(w) && !Country().empty();
    }
    bool m = false;
    // Only 0 counts as known: an entity found but not valid today (2) answers false.
    return FindePrefix(wae, ToDates::Today(), nullptr, m, nullptr, nullptr, true) == 0 && !wae.empty();
}

bool TdbPrefix::IstDeleted() const {
    const std::int32_t heute = ToDates::Today();
    // An end of 0 means no end. The last day still counts as valid: with bis equal to today the
    // entry is not deleted, with bis yesterday it is, and so is one whose seit lies in the future.
    const std::int32_t b = bis(), s = seit();
    return (b > 0 && b < heute) || s > heute;
}

// ---- Merge and repairs ----------------------------------------------------------------------

bool TdbPrefix::rebuildMerge() {
    TdbTreiber* db = getDB();
    if (!db || !db->SqLiteTreiber) return false;
    bool ok = true;
    // A phase that cannot begin (another program holds the file; the table layer has
    // said so) leaves the merged table as it was.
    if (!StartCache(true)) return false;
    LeereTabelle(false);
    db->trLoescheIndexe();
    // Without its indexes the table takes each row with the number it comes with, so the
    // rows are numbered here as the table would number them.
    std::int32_t nummer = 0;
    auto uebernimm = [&](const TPrefix& satz) {
        // The number is set after the copy because SetRecPrefix overwrites the whole record,
        // including the number from the source table. After a failed write the walks go on but add
        // nothing more.
        Clear();
        SetRecPrefix(satz);
        setAutore(++nummer);
        if (ok && !Add(eDBAddFastChecked)) ok = false;
    };
    {
        TdbPrefix haupt(ePrefix, TreiberTyp);
        for (bool da = haupt.Erste(1, eDBLimitCache); da; da = haupt.Naechste(false, true)) uebernimm(haupt.GetRecPrefix());
    }
    {
        TdbPrefix spez(ePrefixSpecial, TreiberTyp);
        for (bool da = spez.Erste(1, eDBLimitCache); da; da = spez.Naechste(false, true)) uebernimm(spez.GetRecPrefix());
    }
    {
        // The own table comes last because its "J" entries remove rows already merged from the
        // other tables, and from earlier own entries as well. Each own entry is added after its
        // removal, so it does not delete itself.
        TdbPrefix eig(ePrefixEig, TreiberTyp);
        for (bool da = eig.Erste(1, eDBLimitCache); da; da = eig.Naechste(false, true)) {
            const TPrefix satz = eig.GetRecPrefix();
            if (eig.IstPref() == 'J') {
                // Every row whose prefix begins with the own prefix goes; the prefix is
                // compared as it stands, never as a pattern.
                const std::string p = eig.Prefix();
                // The row numbers are collected first and deleted afterwards, so that the running
                // query is not disturbed. "like" ignores ASCII case and takes "_" for any
                // character: for "A_" it also brings "ABC", which the exact comparison drops.
                std::vector<std::int64_t> weg;
                for (bool z = DoSQL(SQLZusatz::Vergleich("Prefix", "like", p + "%")); z; z = NaechsteSQL())
                    if (Prefix().compare(0, p.size(), p) == 0) weg.push_back(getWorkRefNr());
                for (std::int64_t id : weg) LoescheSQL(SQLZusatz::Vergleich("hrowID", "=", id));
            }
            uebernimm(satz);
        }
    }
    // The indexes belong to the phase and must be back before EndCache closes it. If this fails,
    // the whole phase is rolled back.
    if (ok && !db->trErstelleIndexe()) ok = false;
    // A failed phase is rolled back whole: the merged table keeps what it held before.
    const bool gespeichert = EndCache(ok);
    Clear();
    return ok && gespeichert;
}

void TdbPrefix::Korrektur() {
    if (TreiberTyp != eTreiberIsam) return;
    if (istEigen()) {
        static const char* const paare[][2] = {{"4O3", "4O"},   {"T9", "E7"},    {"ZK1N", "E5/N"}, {"ZK1/N", "E5/N"},
                                               {"E5", "E5/N"},  {"ZK1S", "E5/S"}, {"ZK1/S", "E5/S"}, {"E50", "E5/S"},
                                               {"ST0", "Z8"},   {"ZK2", "E6"},    {"TX0", "FK/C"}};
        for (const auto& p : paare) {
            int schritte = 0;
            // A row that cannot be written would be found again: the walk is bounded.
            while (SearchDXCC(p[0], eDBLimit1, eDBSearchCheckedGleich) && DXCC() == p[0] && ++schritte < 100000) {
                SetDXCC(p[1]);
                if (!Change(eDBChangeFast)) break;
            }
        }
        return;
    }
    if (Typ == ePrefixPos) {
        TdbPrefix haupt(ePrefix, TreiberTyp);
        // Walks in key order and ends at the first row that already has an ADIF number. A row
        // whose prefix and menu code are missing from the main list keeps its 0, and the walk goes
        // on.
        for (bool da = Erste(1, eDBLimitAll); da && ADIFNr() == 0; da = Naechste(true, true)) {
            if (haupt.FindePrefixMenue(Prefix(), Menue())) {
                SetADIFNr(haupt.ADIFNr());
                if (!Change(eDBChangeFast)) break;
            }
        }
    }
}
