/*
 * Keeps two copies of one table row, the current record and the edited one, and moves them between
 * this object and the buffer of the table handle. A search fills the copies through reload_, the
 * getters and setters work on the edited copy, and Change or Add sends that copy back through the
 * buffer and makes it the current record once the write succeeds. The kind given at creation picks
 * which record pair, size and main key are used. A search noted for later is run by getDB before
 * it hands out the handle.
 */
#include "reference/prefixbase.h"

#include "base/strings.h"

#include <cstring>

TdbPrefixBase::TdbPrefixBase(enumPrefix typ, enumTreiberTyp treiberTyp) : TdbBase(treiberTyp), Typ(typ) {
    // mitopendb remembers that this object did the opening, so the destructor closes only what was
    // opened here and leaves a handle that already existed alone.
    if (!getDB()) mitopendb = DatPrefix().Open({Typ}, TreiberLocal, TreiberTyp);
}

TdbPrefixBase::~TdbPrefixBase() {
    nachholen_.reset();
    if (mitopendb) DatPrefix().Close({Typ}, false, TreiberLocal, TreiberTyp);
}

bool TdbPrefixBase::positioniere(TdbTreiber* db, const Nachholen& n, enumDBLimitTyp dbLimit) {
    if (!db) return false;
    return n.finde ? db->trFinde(n.index, n.wert, dbLimit, n.zusatz)
                   : db->trSearch(n.index, n.wert, dbLimit, eDBSearchCheckedAlle, n.zusatz);
}

TdbTreiber* TdbPrefixBase::getDB() {
    TdbTreiber* db = DatPrefix().GetDB(Typ, TreiberTyp, TreiberLocal);
    if (nachholen_ && db) {
        // Moved out and cleared before it is run, so a noted search is run once only. Without a
        // handle it stays noted for a later call.
        const Nachholen n = std::move(*nachholen_);
        nachholen_.reset();
        positioniere(db, n, eDBLimit1);
    }
    return db;
}

// The untyped address, used together with satzGroesse(), lets the copying code treat all kinds
// alike. It points into this object, so it must not be freed.
void* TdbPrefixBase::neuRec() {
    switch (Typ) {
    case ePrefix:
    case ePrefixAll: return &neuRecPrefix;
    case ePrefixEig:
    case ePrefixSpecial: return &neuRecPrefixEig;
    case ePrefixPos: return &neuRecPrefixPos;
    case ePrefixADIFFarbe: return &neuRecADIF;
    }
    return nullptr;
}

void* TdbPrefixBase::iRec() {
    switch (Typ) {
    case ePrefix:
    case ePrefixAll: return &iRecPrefix;
    case ePrefixEig:
    case ePrefixSpecial: return &iRecPrefixEig;
    case ePrefixPos: return &iRecPrefixPos;
    case ePrefixADIFFarbe: return &iRecADIF;
    }
    return nullptr;
}

// The own and special kinds also get sizeof(TPrefix), so TPrefixEig must keep the same size as
// TPrefix or the byte copies would be cut short or run over.
std::size_t TdbPrefixBase::satzGroesse() const {
    switch (Typ) {
    case ePrefixPos: return sizeof(TPrefixPos);
    case ePrefixADIFFarbe: return sizeof(TADIF);
    default: return sizeof(TPrefix);
    }
}

// The position counter goes up even when no row is there; in that case both records keep their old
// contents. With updateNeuRec false only the current record is refreshed, so unsaved edits
// survive.
void TdbPrefixBase::reload_(bool updateNeuRec, bool, bool erzwingen) {
    ++lage_;
    void* p = getPRec(erzwingen);
    if (!p || !iRec()) return;
    std::memcpy(iRec(), p, satzGroesse());
    if (updateNeuRec) std::memcpy(neuRec(), iRec(), satzGroesse());
}

bool TdbPrefixBase::Finde(const std::string& was, int index, bool updateNeuRec, enumDBLimitTyp dbLimit,
                          const SQLZusatz& z) {
    // The new search replaces a noted one, which would otherwise still run at a later getDB call
    // and move the handle.
    nachholen_.reset();
    return TdbBase::Finde(was, index, updateNeuRec, dbLimit, z);
}

bool TdbPrefixBase::Erste(int index, enumDBLimitTyp dbLimit, const SQLZusatz& z) {
    if (Typ > ePrefixADIFFarbe) return false;
    nachholen_.reset();
    if (index == 0) index = getHauptKeyNr();
    return TdbBase::Erste(index, dbLimit, z);
}

// The key comes from the current record, not the edited one, so changing the number in the edited
// record does not change which row is looked up.
std::string TdbPrefixBase::getHauptKeyStr() {
    std::int32_t nr = 0;
    switch (Typ) {
    case ePrefix:
    case ePrefixAll: nr = iRecPrefix.autore; break;
    case ePrefixEig:
    case ePrefixSpecial: nr = iRecPrefixEig.autore; break;
    case ePrefixPos: nr = iRecPrefixPos.autore; break;
    case ePrefixADIFFarbe: nr = iRecADIF.Nr; break;
    }
    return ToStrings::link2KeyStr(nr, TreiberTyp == eTreiberIsam);
}

// For example, Erste(0, ...) walks index 15 for ePrefix, 14 for ePrefixSpecial and 1 for
// ePrefixPos.
std::uint8_t TdbPrefixBase::getHauptKeyNr() {
    if (istHaupt()) return 15;
    if (istEigen()) return 14;
    return 1;
}

bool TdbPrefixBase::Change(enumDBChangeTyp Fast) {
    if (Typ > ePrefixADIFFarbe) return false;
    if (TreiberTyp == eTreiberIsam) {
        // A shared handle may stand elsewhere: find the current row again, edited record kept.
        const std::int32_t lauf = laufindex;
        // updateNeuRec is false because the edits about to be written would otherwise be replaced
        // by the stored row. The search runs on the main key, so the caller's laufindex is put
        // back afterwards, also when the row is not found.
        const bool da = TdbBase::Finde(getHauptKeyStr(), getHauptKeyNr(), false, eDBLimit1, {});
        laufindex = lauf;
        if (!da) return false;
    }
    void* p = getPRec(false);
    if (!p) return false;
    // The buffer takes the edits first and ChangePrim then writes them. The current record follows
    // only on success, so after a failure it still holds the old values and the edited record
    // still holds the edits.
    std::memcpy(p, neuRec(), satzGroesse());
    if (!ChangePrim(Fast, 0)) return false;
    std::memcpy(iRec(), neuRec(), satzGroesse());
    return true;
}

bool TdbPrefixBase::Add(enumDBAddTyp Fast) {
    ClearPrim();
    void* p = getPRec(false);
    if (!p || !neuRec()) return false;
    std::memcpy(p, neuRec(), satzGroesse());
    if (!AddPrim(Fast, 0)) return false;
    if (Typ != ePrefixADIFFarbe) {
        // The number the table gave is read back from the buffer into the edited record; without a
        // buffer it becomes 0. The ADIF kind is left out because its key Nr is set by the caller.
        std::int32_t nr = 0;
        // autore sits at 157 in the prefix layouts and at 4 in the position record.
        const std::size_t off = Typ == ePrefixPos ? offsetof(TPrefixPos, autore) : offsetof(TPrefix, autore);
        // Copied as bytes because the layouts differ by kind and offset 157 is not a multiple of
        // 4, so a direct 32-bit access through a pointer could be misaligned.
        if (void* q = getPRec(false)) std::memcpy(&nr, static_cast<char*>(q) + off, sizeof nr);
        std::memcpy(static_cast<char*>(neuRec()) + off, &nr, sizeof nr);
    }
    std::memcpy(iRec(), neuRec(), satzGroesse());
    return true;
}

void TdbPrefixBase::Clear() {
    ++lage_;
    // Dropped before the buffer is cleared, so that an old search cannot position the handle again
    // afterwards. As the current record is zeroed too, getHauptKeyStr() then gives the key of
    // number 0.
    nachholen_.reset();
    ClearPrim();
    if (!neuRec()) return;
    std::memset(neuRec(), 0, satzGroesse());
    std::memset(iRec(), 0, satzGroesse());
}

// ---- Field accessors --------------------------------------------------------------------

namespace {

// Reads a field of the prefix layouts (main/merge and own/special); `leer` for other kinds.
template <class R, class F>
R lies(const TdbPrefixBase& db, F f, R leer) {
    // The callable is compiled for both layouts, so a field read this way must have the same name
    // in TPrefix and TPrefixEig. The type of `leer` fixes the return type.
    switch (db.Typ) {
    case ePrefix:
    case ePrefixAll: return f(db.neuRecPrefix);
    case ePrefixEig:
    case ePrefixSpecial: return f(db.neuRecPrefixEig);
    default: return leer;
    }
}

template <class F>
void schreibe(TdbPrefixBase& db, F f) {
    switch (db.Typ) {
    case ePrefix:
    case ePrefixAll: f(db.neuRecPrefix); break;
    case ePrefixEig:
    case ePrefixSpecial: f(db.neuRecPrefixEig); break;
    default: break;
    }
}

} // namespace

// Defines a getter and setter pair for a text field found in both prefix layouts. The lambdas take
// `auto` so that one body fits either record type.
#define ZV_PREFIX_TEXT(Getter, Setter, Feld)                                                                 \
    std::string TdbPrefixBase::Getter() const {                                                              \
        return lies(*this, [](const auto& r) { return r.Feld.str(); }, std::string());                      \
    }                                                                                                        \
    void TdbPrefixBase::Setter(const std::string& s) {                                                      \
        schreibe(*this, [&s](auto& r) { r.Feld = s; });                                                      \
    }

// The cast in the getter brings the field to the 32-bit type of the zero passed along, whatever
// integer type the record uses.
#define ZV_PREFIX_ZAHL(Getter, Setter, Feld)                                                                 \
    std::int32_t TdbPrefixBase::Getter() const {                                                             \
        return lies(*this, [](const auto& r) { return static_cast<std::int32_t>(r.Feld); }, std::int32_t{0}); \
    }                                                                                                        \
    void TdbPrefixBase::Setter(std::int32_t i) {                                                            \
        schreibe(*this, [i](auto& r) { r.Feld = i; });                                                       \
    }

#define ZV_PREFIX_ZEICHEN(Getter, Setter, Feld)                                                              \
    char TdbPrefixBase::Getter() const { return lies(*this, [](const auto& r) { return r.Feld; }, '\0'); } \
    void TdbPrefixBase::Setter(char c) {                                                                    \
        schreibe(*this, [c](auto& r) { r.Feld = c; });                                                       \
    }

// The third argument is the field name in the record, which can differ from the getter, as with
// Loc and LOC or Sel and sel. A new line here also needs its two declarations in the header.
ZV_PREFIX_TEXT(DXCC2, SetDXCC2, DXCC2)
ZV_PREFIX_TEXT(DXCC3, SetDXCC3, DXCC3)
ZV_PREFIX_TEXT(wiePref, SetwiePref, wiePref)
ZV_PREFIX_TEXT(Country, SetCountry, Country)
ZV_PREFIX_TEXT(Continent, SetContinent, Continent)
ZV_PREFIX_TEXT(WAE, SetWAE, WAE)
ZV_PREFIX_TEXT(Loc, SetLoc, LOC)
ZV_PREFIX_TEXT(Menue, SetMenue, Menue)
ZV_PREFIX_TEXT(Bemerk, SetBemerk, Bemerk)
ZV_PREFIX_TEXT(WAZ, SetWAZ, WAZ)
ZV_PREFIX_TEXT(ITU, SetITU, ITU)
ZV_PREFIX_ZAHL(seit, SetSeit, seit)
ZV_PREFIX_ZAHL(bis, SetBis, bis)
ZV_PREFIX_ZAHL(DXCC2bis, SetDXCC2Bis, DXCC2bis)
ZV_PREFIX_ZAHL(DXCC3bis, SetDXCC3Bis, DXCC3bis)
ZV_PREFIX_ZAHL(autore, setAutore, autore)
ZV_PREFIX_ZEICHEN(VonChar, SetVonChar, VonChar)
ZV_PREFIX_ZEICHEN(IstPref, SetIstPref, istPref)
ZV_PREFIX_ZEICHEN(Sel, SetSel, sel)

#undef ZV_PREFIX_TEXT
#undef ZV_PREFIX_ZAHL
#undef ZV_PREFIX_ZEICHEN

std::string TdbPrefixBase::Prefix() const {
    switch (Typ) {
    case ePrefix:
    case ePrefixAll: return neuRecPrefix.Prefix.str();
    case ePrefixEig:
    // The own layouts hold the prefix in two fields, which are joined here and split again in
    // SetPrefix.
    case ePrefixSpecial: return neuRecPrefixEig.Prefix1.str() + neuRecPrefixEig.PrefixZus.str();
    case ePrefixPos: return neuRecPrefixPos.prefix.str();
    default: return {};
    }
}

void TdbPrefixBase::SetPrefix(const std::string& s) {
    switch (Typ) {
    case ePrefix:
    case ePrefixAll: neuRecPrefix.Prefix = s; break;
    case ePrefixEig:
    case ePrefixSpecial:
        neuRecPrefixEig.Prefix1 = std::string_view(s).substr(0, 6);
        // "ABCDEFGHI" is stored as "ABCDEF" and "GHI"; anything after the 14th character is
        // dropped. A text of up to 6 characters empties the second field, so no rest of a longer
        // prefix stays behind. The size check is needed because substr(6) throws on a text shorter
        // than 6.
        neuRecPrefixEig.PrefixZus = s.size() > 6 ? std::string_view(s).substr(6, 8) : std::string_view();
        break;
    case ePrefixPos: neuRecPrefixPos.prefix = s; break;
    default: break;
    }
}

std::string TdbPrefixBase::DXCC() const {
    if (Typ == ePrefixPos) return neuRecPrefixPos.DXCC.str();
    return lies(*this, [](const auto& r) { return r.DXCC.str(); }, std::string());
}

void TdbPrefixBase::SetDXCC(const std::string& s) {
    // The position record has its own DXCC field, which the shared helpers do not reach; for that
    // kind the following schreibe does nothing.
    if (Typ == ePrefixPos) neuRecPrefixPos.DXCC = s;
    schreibe(*this, [&s](auto& r) { r.DXCC = s; });
}

std::string TdbPrefixBase::QSLBureau() const { return istHaupt() ? neuRecPrefix.QSLBureau.str() : std::string(); }

void TdbPrefixBase::SetQSLBureau(const std::string& s) {
    if (istHaupt()) neuRecPrefix.QSLBureau = s;
}

bool TdbPrefixBase::InOff() const { return lies(*this, [](const auto& r) { return r.inoff != 0; }, false); }

void TdbPrefixBase::SetInOff(bool b) {
    // Stored as 255 for true, while InOff() takes any value other than 0 as true.
    schreibe(*this, [b](auto& r) { r.inoff = b ? 255 : 0; });
}

std::int32_t TdbPrefixBase::ADIFNr() const {
    if (Typ == ePrefixPos) return neuRecPrefixPos.adif;
    if (Typ == ePrefixADIFFarbe) return neuRecADIF.Nr;
    return lies(*this, [](const auto& r) { return static_cast<std::int32_t>(r.ADIFNr); }, std::int32_t{0});
}

void TdbPrefixBase::SetADIFNr(std::int32_t i) {
    if (Typ == ePrefixPos) neuRecPrefixPos.adif = i;
    // For this kind the number is also the main key. Change over the ISAM driver still finds the
    // row by the old number, as that comes from the current record.
    if (Typ == ePrefixADIFFarbe) neuRecADIF.Nr = i;
    // The prefix layouts take the number cut to 16 bits, so it must stay within -32768 to 32767;
    // 70000 would read back as 4464.
    schreibe(*this, [i](auto& r) { r.ADIFNr = static_cast<std::int16_t>(i); });
}

// autore() covers only the prefix layouts and answers 0 for a position record, so the number of
// such a row is read here.
std::int32_t TdbPrefixBase::Nummer() const { return Typ == ePrefixPos ? neuRecPrefixPos.autore : 0; }

std::int32_t TdbPrefixBase::PosOffsetX() const { return Typ == ePrefixPos ? neuRecPrefixPos.posoffsetx : 0; }
void TdbPrefixBase::SetPosOffsetX(std::int32_t i) {
    if (Typ == ePrefixPos) neuRecPrefixPos.posoffsetx = i;
}
std::int32_t TdbPrefixBase::PosOffsetY() const { return Typ == ePrefixPos ? neuRecPrefixPos.posoffsety : 0; }
void TdbPrefixBase::SetPosOffsetY(std::int32_t i) {
    if (Typ == ePrefixPos) neuRecPrefixPos.posoffsety = i;
}
std::int32_t TdbPrefixBase::Groesse() const { return Typ == ePrefixPos ? neuRecPrefixPos.groesse : 0; }
void TdbPrefixBase::SetGroesse(std::int32_t i) {
    if (Typ == ePrefixPos) neuRecPrefixPos.groesse = i;
}
double TdbPrefixBase::Long() const { return Typ == ePrefixPos ? neuRecPrefixPos.long_ : 0.0; }
// The value is narrowed to float, so a double read back can differ slightly: 10.1 returns as about
// 10.1000004. Compare with a tolerance; the same holds for SetLat.
void TdbPrefixBase::SetLong(double d) {
    if (Typ == ePrefixPos) neuRecPrefixPos.long_ = static_cast<float>(d);
}
double TdbPrefixBase::Lat() const { return Typ == ePrefixPos ? neuRecPrefixPos.lat : 0.0; }
void TdbPrefixBase::SetLat(double d) {
    if (Typ == ePrefixPos) neuRecPrefixPos.lat = static_cast<float>(d);
}
std::uint8_t TdbPrefixBase::Farbe() const { return Typ == ePrefixADIFFarbe ? neuRecADIF.Farbe : 0; }
void TdbPrefixBase::SetFarbe(std::uint8_t b) {
    if (Typ == ePrefixADIFFarbe) neuRecADIF.Farbe = b;
}
