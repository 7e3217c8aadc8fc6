/*
 * Keeps one call-book entry in two record copies, moves it between table and memory, and maps
 * named fields onto the storage of each table kind. Positioning ends in reload_, which fills the
 * current and the edit record and notes the row number; Feld and SetFeld then work on the edit
 * record, and Change or Add writes it back. The kind fixed at construction picks the record pair
 * in iRec and neuRec and the way fields are found: by block code, or as fixed struct members.
 * TdbCall adds searching by call, the refusal of blank calls and the flush mode.
 */
#include "reference/callbook.h"

#include "base/strings.h"
#include "platform/sqlite_db.h"
#include "store/sqlite_driver.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <utility>

namespace {

// Counts the fields from the last enumerator, 38 at present, so Op10 must stay last. Both code
// tables are indexed by the enumerator's value: a field inserted into CallFeld needs an entry at
// the same place in each, otherwise the later fields shift to wrong codes.
constexpr std::size_t kFelder = static_cast<std::size_t>(CallFeld::Op10) + 1;

// Block code of each named field, in the order of CallFeld; 0: the kind has no such field.
constexpr std::array<std::uint8_t, kFelder> kCodeHG = {
    1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14,        // DIG .. GebJahr
    15, 16, 17, 18, 19, 20, 22, 23, 24, 25,                // M1 .. M10
    21, 26, 0, 0,                                          // LDK, QTH, QSLvia, CallBem
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0};                         // Op1 .. Op10
// The numbers differ from the call data's for the same field: Loc is 10 there and 7 here, M7 is 22
// there and 32 here. A code is therefore valid only together with the record type it was looked up
// for.
constexpr std::array<std::uint8_t, kFelder> kCodeCB = {
    1, 2, 3, 0, 4, 5, 6, 0, 0, 7, 18, 19, 20, 21,          // DIG .. GebJahr
    8, 9, 10, 11, 12, 13, 32, 33, 34, 35,                  // M1 .. M10
    14, 15, 16, 17,                                        // LDK, QTH, QSLvia, CallBem
    22, 23, 24, 25, 26, 27, 28, 29, 30, 31};               // Op1 .. Op10

// The kinds grouped here share the record type CallDat, those of istCB the type TCallbuch. Both
// types hold their fields in a coded block; the remaining kinds have fixed fields.
bool istHG(enumCall t) { return t == eCallHG || t == eCallHG2 || t == eCallHGUpd; }
bool istCB(enumCall t) { return t == eCallCB || t == eCallCB2; }

// Answers 0 where the kind has no such field, which Feld turns into an empty text and SetFeld into
// no action. QTH has code 26 in call data but counts as absent for eCallHGUpd.
std::uint8_t code(enumCall t, CallFeld f) {
    const auto i = static_cast<std::size_t>(f);
    if (istHG(t)) return (f == CallFeld::QTH && t == eCallHGUpd) ? 0 : kCodeHG[i];
    if (istCB(t)) return kCodeCB[i];
    return 0;
}

// The fixed fields of the older call book; fn is called with the field, false when
// the record has none for f.
template <typename Rec, typename Fn>
bool feldK2000(Rec& r, CallFeld f, Fn&& fn) {
    // Rec is deduced, so this one switch serves both directions: Feld passes a const record and a
    // reading fn, SetFeld a writable record and an assigning one.
    switch (f) {
    case CallFeld::DIG: fn(r.cbDIG); return true;
    case CallFeld::AGCW: fn(r.cbAGCW); return true;
    case CallFeld::ExCall: fn(r.cbExCALL); return true;
    case CallFeld::Name: fn(r.cbName); return true;
    case CallFeld::MF: fn(r.cbMFno); return true;
    case CallFeld::DOK: fn(r.cbDOK8); return true;
    case CallFeld::Loc: fn(r.cbLOC); return true;
    case CallFeld::M1: fn(r.cbM1); return true;
    case CallFeld::M2: fn(r.cbM2); return true;
    case CallFeld::M3: fn(r.cbM3); return true;
    case CallFeld::M4: fn(r.cbM4); return true;
    case CallFeld::M5: fn(r.cbM5); return true;
    case CallFeld::M6: fn(r.cbM6); return true;
    case CallFeld::QTH: fn(r.cbQTH); return true;
    case CallFeld::QSLvia: fn(r._cbQSL_via); return true;
    case CallFeld::CallBem: fn(r.cbCallBem); return true;
    default: return false;
    }
}

// The fixed text fields of the older call data (its mark is a single character).
template <typename Rec, typename Fn>
bool feldVo2(Rec& r, CallFeld f, Fn&& fn) {
    // Kennung is left out because a single character has neither str() nor assign(); Feld and
    // SetFeld deal with it before coming here.
    switch (f) {
    case CallFeld::DIG: fn(r.DIGNr); return true;
    case CallFeld::AGCW: fn(r.AGCWNr); return true;
    case CallFeld::ExCall: fn(r.EXCALL); return true;
    case CallFeld::Name: fn(r.Name); return true;
    case CallFeld::MF: fn(r.MFNr); return true;
    case CallFeld::DOK: fn(r.DOK); return true;
    default: return false;
    }
}

// Start of the note area (the note field and the byte after it).
constexpr std::size_t kNotizFlaeche = kNotizFeld + 1;

} // namespace

// ---- Object ----------------------------------------------------------------------------

TdbCallBase::TdbCallBase(enumCall aTyp, enumTreiberTyp treiberTyp) : TdbBase(treiberTyp), Typ(aTyp) {
    // mitopendb turns true only if this object's own Open succeeded, so a table that was already
    // open stays open when the object goes.
    if (!getDB()) mitopendb = DatCall().Open({Typ}, TreiberLocal, TreiberTyp);
}

TdbCallBase::~TdbCallBase() {
    // Indexes that were put off must be built before Close, while the table can still be reached.
    if (indexeAufgeschoben()) baueIndexe();
    if (mitopendb) DatCall().Close({Typ}, false, TreiberLocal, TreiberTyp);
}

TdbTreiber* TdbCallBase::getDB() { return DatCall().GetDB(Typ, TreiberTyp, TreiberLocal); }

void* TdbCallBase::iRec() {
    if (istHG(Typ)) return &iRecHG;
    if (istCB(Typ)) return &iRecCB;
    switch (Typ) {
    case eCallCBNotiz: return &iRecCBNotiz;
    case eCallCBVo2: return &iRecCBVo2;
    case eCallHGVo2: return &iRecHGVo2;
    case eCallContLoc: return &iRecContLoc;
    default: return nullptr;
    }
}

const void* TdbCallBase::neuRec() const {
    if (istHG(Typ)) return &neuRecHG;
    if (istCB(Typ)) return &neuRecCB;
    switch (Typ) {
    case eCallCBNotiz: return &neuRecCBNotiz;
    case eCallCBVo2: return &neuRecCBVo2;
    case eCallHGVo2: return &neuRecHGVo2;
    case eCallContLoc: return &neuRecContLoc;
    default: return nullptr;
    }
}

void* TdbCallBase::neuRec() { return const_cast<void*>(std::as_const(*this).neuRec()); }

// Measured on the edit record, since that is the one written. The used block length changes with
// the field contents, so it has to be worked out anew for each write.
int TdbCallBase::schreibLaenge() const {
    if (istHG(Typ)) return CallBlockLaenge(neuRecHG.CDLaenge) + kCallKopfGroesse;
    if (istCB(Typ)) return CallBlockLaenge(neuRecCB.CBLaenge) + kCallKopfGroesse;
    return CallSatzGroesse(Typ);
}

std::string TdbCallBase::satzCall(bool aktuell) const {
    if (istHG(Typ)) return (aktuell ? iRecHG : neuRecHG).CALL.str();
    if (istCB(Typ)) return (aktuell ? iRecCB : neuRecCB).cbCALL.str();
    switch (Typ) {
    case eCallCBNotiz: return (aktuell ? iRecCBNotiz : neuRecCBNotiz).cnCall.str();
    case eCallCBVo2: return (aktuell ? iRecCBVo2 : neuRecCBVo2).cbCall.str();
    case eCallHGVo2: return (aktuell ? iRecHGVo2 : neuRecHGVo2).CALL.str();
    case eCallContLoc: return (aktuell ? iRecContLoc : neuRecContLoc).Call.str();
    default: return {};
    }
}

void TdbCallBase::reload_(bool updateNeuRec, bool updateIRec, bool erzwingen) {
    TdbTreiber* db = getDB();
    if (!db || !iRec()) return;
    // The size of the whole record, not the used length: the complete struct is copied from the
    // work buffer.
    const auto n = static_cast<std::size_t>(CallSatzGroesse(Typ));
    // The buffer of a table opened for another record kind is never read past its end.
    if (db->SqLiteTreiber && db->SqLiteTreiber->WorkBuffer.size() < n) return;
    const void* p = getPRec(erzwingen);
    // Without a row both records and refNr_ keep their former values, so callers go by the result
    // of the search, not by the record contents.
    if (!p) return;
    refNr_ = db->trGetWorkRefNr();
    if (updateIRec) std::memcpy(iRec(), p, n);
    if (updateNeuRec) std::memcpy(neuRec(), p, n);
}

// Built from the current record, so a call changed in the edit record but not yet stored does not
// alter the key. ISAM keys have a fixed width, 14 places for the contest list and 10 for the other
// kinds; SQLite takes the call as it is.
std::string TdbCallBase::getHauptKeyStr() {
    const std::string c = satzCall(true);
    if (TreiberTyp != eTreiberIsam) return c;
    return ToStrings::PadCut(c, Typ == eCallContLoc ? 14 : 10, true);
}

bool TdbCallBase::Change(enumDBChangeTyp Fast) {
    // Hands over both the current and the edit record, along with the full record size and the
    // shorter length to write.
    return ChangeZeile(Fast, refNr_, iRec(), neuRec(), static_cast<std::size_t>(CallSatzGroesse(Typ)), schreibLaenge());
}

bool TdbCallBase::Add(enumDBAddTyp Fast) {
    ClearPrim();
    if (!getDB() || !iRec()) return false;
    const auto n = static_cast<std::size_t>(CallSatzGroesse(Typ));
    if (!AddZeile(Fast, neuRec(), n, schreibLaenge(), refNr_)) return false;
    // Only after a successful insert does the current record take over the new contents; after a
    // failure it still holds the old ones.
    std::memcpy(iRec(), neuRec(), n);
    return true;
}

void TdbCallBase::Clear() {
    ClearPrim();
    refNr_ = -1;
    // iRec and neuRec choose by the same kind, so a non-null current record means there is an edit
    // record too. For an unknown kind just the row number is reset.
    if (void* r = iRec()) {
        const auto n = static_cast<std::size_t>(CallSatzGroesse(Typ));
        std::memset(r, 0, n);
        std::memset(neuRec(), 0, n);
    }
}

// ---- Positioning and bulk phases -----------------------------------------------------------

bool TdbCallBase::Finde(const std::string& was, int index, bool updateNeuRec, enumDBLimitTyp dbLimit,
                        const SQLZusatz& z) {
    brauchtKey(index);
    return TdbBase::Finde(was, index, updateNeuRec, dbLimit, z);
}

bool TdbCallBase::Erste(int index, enumDBLimitTyp dbLimit, const SQLZusatz& z) {
    brauchtKey(index);
    return TdbBase::Erste(index, dbLimit, z);
}

bool TdbCallBase::Letzte(int index, enumDBLimitTyp dbLimit) {
    brauchtKey(index);
    return TdbBase::Letzte(index, dbLimit);
}

void TdbCallBase::brauchtKey(int index) {
    // Key 1, the call, is kept up to date during a bulk phase and needs no wait. A higher key
    // would otherwise be searched through an index that has not been built.
    if (indexeAufgeschoben() && index > 1) baueIndexe();
}

bool TdbCallBase::IndexeAufschiebbar() const { return istHG(Typ) || istCB(Typ); }

// ---- Fields ----------------------------------------------------------------------------

std::string TdbCallBase::Feld(CallFeld f) const {
    if (istHG(Typ)) {
        const std::uint8_t c = code(Typ, f);
        return c ? CallDataGetField(c, neuRecHG) : std::string();
    }
    if (istCB(Typ)) {
        const std::uint8_t c = code(Typ, f);
        return c ? CallbuchDataGetField(c, neuRecCB) : std::string();
    }
    std::string r;
    // A generic lambda, because the fixed text fields are of differing types. r stays empty if the
    // switch finds no matching field.
    auto lies = [&r](const auto& z) { r = z.str(); };
    switch (Typ) {
    case eCallCBVo2: feldK2000(neuRecCBVo2, f, lies); break;
    case eCallHGVo2:
        if (f == CallFeld::Kennung)
            r = ToStrings::char2str(neuRecHGVo2.Kennung);
        else
            feldVo2(neuRecHGVo2, f, lies);
        break;
    case eCallContLoc:
        if (f == CallFeld::Loc) r = neuRecContLoc.Loc.str();
        break;
    default: break;
    }
    return r;
}

void TdbCallBase::SetFeld(CallFeld f, const std::string& s) {
    if (istHG(Typ)) {
        if (const std::uint8_t c = code(Typ, f)) CallDataSetField(c, s, neuRecHG);
        return;
    }
    if (istCB(Typ)) {
        if (const std::uint8_t c = code(Typ, f)) CallbuchDataSetField(c, s, neuRecCB);
        return;
    }
    auto setze = [&s](auto& z) { z.assign(s); }; // cut to the field's capacity
    switch (Typ) {
    case eCallCBVo2: feldK2000(neuRecCBVo2, f, setze); break;
    case eCallHGVo2:
        if (f == CallFeld::Kennung) {
            // The mark holds one character: "AB" stores 'A', and an empty s leaves the present
            // mark in place.
            if (!s.empty()) neuRecHGVo2.Kennung = s[0];
        } else {
            feldVo2(neuRecHGVo2, f, setze);
        }
        break;
    case eCallContLoc:
        if (f == CallFeld::Loc) neuRecContLoc.Loc.assign(s);
        break;
    default: break;
    }
}

std::string TdbCallBase::GebDatum() const {
    std::string s = Feld(CallFeld::GebDatum);
    // Only the complete text counts as a placeholder: "2000" becomes empty, while "01.01.2000" is
    // returned unchanged.
    if (s == "01.01.1600" || s == "00.01.1600" || s == "2000") s.clear();
    return s;
}

// The contest list's call is held back here, although satzCall returns it; SetCall leaves that
// kind alone as well.
std::string TdbCallBase::Call() const { return Typ == eCallContLoc ? std::string() : satzCall(false); }

void TdbCallBase::SetCall(const std::string& s) {
    const std::string c = ToStrings::AnsiUpperCase(s);
    if (istHG(Typ)) {
        neuRecHG.CALL.assign(c);
    } else if (istCB(Typ)) {
        neuRecCB.cbCALL.assign(c);
    } else if (Typ == eCallCBNotiz) {
        neuRecCBNotiz.cnCall.assign(c);
    } else if (Typ == eCallCBVo2) {
        neuRecCBVo2.cbCall.assign(c);
    } else if (Typ == eCallHGVo2) {
        neuRecHGVo2.CALL.assign(c);
    }
}

std::string TdbCallBase::Notiz() const {
    if (Typ != eCallCBNotiz) return {};
    // Addressed from the start of the record rather than through cnNote, because a note of full
    // length has its end mark one byte behind that field. The scan stops at a zero byte, at the
    // end mark or at the end of this area.
    const char* a = reinterpret_cast<const char*>(&neuRecCBNotiz) + offsetof(TCallNotiz, cnNote);
    std::size_t n = 0;
    while (n < kNotizFlaeche && a[n] != '\0' && a[n] != kNotizEnde) ++n;
    return std::string(a, n);
}

void TdbCallBase::SetNotiz(const std::string& s) {
    if (Typ != eCallCBNotiz) return;
    char* a = reinterpret_cast<char*>(&neuRecCBNotiz) + offsetof(TCallNotiz, cnNote);
    // Longer text is cut to the field. Bytes behind the new end mark keep their old contents: "AB"
    // written over "HELLO" leaves "LO" behind the mark, yet Notiz reads "AB". A zero byte or end
    // mark inside s would end the note early on reading.
    const std::size_t n = std::min(s.size(), kNotizFeld);
    std::memcpy(a, s.data(), n);
    a[n] = kNotizEnde; // at n = 282 the end mark is the byte after the note field
}

// ---- TdbCall ---------------------------------------------------------------------------

TdbCall::TdbCall(enumCall aTyp, enumTreiberTyp TreiberTyp, enumDBFlushMode flush_, const std::string&)
    : TdbCallBase(aTyp, TreiberTyp), flush(flush_) {}

bool TdbCall::FindeCall(const std::string& s) {
    if (s.empty()) {
        ClearPrim();
        return false;
    }
    if (!getDB()) return false;
    // ISAM compares keys of fixed width, so the call is brought to 10 places in upper case; for
    // SQLite it is passed on unchanged.
    const std::string was = TreiberTyp == eTreiberIsam ? ToStrings::PadCutUpcase(s, 10, true) : s;
    return Finde(was, 1, true, eDBLimit1);
}

bool TdbCall::sucheAb(const std::string& s, int key, enumDBLimitTyp dbLimit, enumDBSearch gleich) {
    TdbTreiber* db = getDB();
    if (!db) return false;
    // Needed here because this path does not go through Finde, which would otherwise see to the
    // postponed indexes.
    brauchtKey(key);
    if (TreiberTyp != eTreiberSQLite || !db->SqLiteTreiber) return SearchPrim(s, key, dbLimit, gleich);
    // The table layer's search reads a value holding "%" as a pattern; here the value
    // is compared as it is.
    laufindex = key;
    // SearchPrim is bypassed, which is why laufindex is set by hand above and the records are
    // loaded by hand below. The comparison here is ">=" whatever gleich says, and dbLimit has no
    // effect; both count only for the other drivers.
    const bool r = db->SqLiteTreiber->SearchKey(key, s, ">=");
    reload_(true, true, false);
    return r;
}

bool TdbCall::SearchCall(const std::string& s, enumDBSearch gleich) {
    const std::string was = TreiberTyp == eTreiberIsam ? ToStrings::PadCut(s, 10, true) : s;
    return sucheAb(was, 1, eDBLimit1, gleich);
}

bool TdbCall::SearchGebDatum(const std::string& s, enumDBLimitTyp dbLimit, enumDBSearch gleich) {
    // Of the three kinds sharing the call data record, only eCallHG is searched by birth date,
    // through key 15.
    if (Typ != eCallHG) return false;
    return sucheAb(s, 15, dbLimit, gleich);
}

namespace {

} // namespace

bool TdbCall::Add(enumDBAddTyp Fast) {
    if (!getDB()) return false;
    // A call of blanks counts as missing. The check uses satzCall, not Call, since Call is empty
    // for the contest list and would refuse all its entries.
    if (ToStrings::trim(satzCall(false)).empty()) return false;
    // The class name is required: a plain Add would call this override again without end.
    return mitFlush(flush, [&] { return TdbCallBase::Add(Fast); });
}

bool TdbCall::Change(enumDBChangeTyp Fast) {
    if (!getDB()) return false;
    if (ToStrings::trim(satzCall(false)).empty()) return false;
    return mitFlush(flush, [&] { return TdbCallBase::Change(Fast); });
}

bool TdbCall::copyFrom(TdbBase* d, enumDBcopyWie wie, bool schnell) {
    auto* q = dynamic_cast<TdbCallBase*>(d);
    auto datenArt = [](enumCall t) { return t == eCallHG || t == eCallHGUpd; };
    // The cast gives null for a null d or an object that is no call table. Both sides must be call
    // data, because only neuRecHG is copied; a refusal leaves this object unchanged.
    if (!q || !datenArt(Typ) || !datenArt(q->getTyp())) return false;
    switch (wie) {
    case eDBcopyAdd:
        // Drops the old position and current record before the new entry is made. d must be a
        // different object, as the edit record is zeroed before the copy is taken.
        Clear();
        neuRecHG = q->neuRecHG;
        return Add(schnell ? eDBAddFast : eDBAddStd);
    case eDBcopyChange:
        // The block is copied whole, so a QTH in it comes along even where eCallHGUpd does not
        // show it. The entry overwritten is the one this object stands on, so it must be
        // positioned first; schnell plays no part here.
        neuRecHG = q->neuRecHG;
        return Change(eDBChangeFast);
    default:
        // Any other mode fills just the edit record and stores nothing; a later Add or Change by
        // the caller does that.
        neuRecHG = q->neuRecHG;
        return true;
    }
}
