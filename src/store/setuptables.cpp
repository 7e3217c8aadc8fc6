/*
 * Opens, reads and writes the four settings tables as raw records of fixed size, through one
 * shared set of routines for ISAM and SQLite. ToDatSetup keeps one shared driver per table, while
 * SQLite access goes through a local driver that the caller passes along. TdbSetupBase works on
 * one table chosen by Typ and keeps two copies of its record: i as last read or written, neu with
 * the values to be written. Data moves from the driver's buffer into both copies on reload, and
 * from neu through the driver's buffer back to the table in Change and Add.
 */
#include "store/setuptables.h"

#include "base/strings.h"
#include "store/setups.h"
#include "store/text_helpers.h"

#include <cstring>

namespace {

constexpr std::size_t kAutoreOffset = 4; // every settings record: dele, then autore

// Copies the bytes instead of casting the pointer, because rec is a plain byte address with no
// promised type or alignment.
std::int32_t autoreAus(const void* rec) {
    std::int32_t v;
    std::memcpy(&v, static_cast<const std::uint8_t*>(rec) + kAutoreOffset, sizeof v);
    return v;
}

void autoreIn(void* rec, std::int32_t v) {
    std::memcpy(static_cast<std::uint8_t*>(rec) + kAutoreOffset, &v, sizeof v);
}

// ISAM key 1 of an old settings table: the record number as sortable key text.
IFDKeyStr setupKey(const void* rec, int KeyNr) {
    // Key 1 is the only key; another number gets an empty key text.
    if (KeyNr != 1) return {};
    return ToStrings::int2link(autoreAus(rec), true);
}

} // namespace

// ---- Columns ------------------------------------------------------------------------

const std::vector<std::string>& SetupSpalten() {
    static const std::vector<std::string> s = {"autore:longint:KEY", "Rec:BLOB:"};
    return s;
}

// Carries only autore between record and column, in the direction InBuffer gives; the Rec column
// is not handled here. When reading, 0 is the fallback for the number.
void SetupFelderZuordnen(void* WorkBuffer, TSqliteFelder& Felder, bool InBuffer, TSqLiteDriver*) {
    if (InBuffer)
        autoreIn(WorkBuffer, static_cast<std::int32_t>(zv::store::zahlOder(Felder.getWert("autore"), 0)));
    else
        Felder.SetWert("autore", std::to_string(autoreAus(WorkBuffer)));
}

// ---- ToDatSetup -----------------------------------------------------------------------

ToDatSetup::~ToDatSetup() {
    // The shared drivers are closed completely here, as ISAM and with no local driver, since
    // Close__ may have been called with closekomplett false.
    for (TdbTreiber** h : {&dbTreiberSetupVo, &dbTreiberSetupVoZus, &dbTreiberSetupVA, &dbTreiberSetupVL}) {
        TdbTreiber* ohne = nullptr;
        CloseTreiber(eTreiberIsam, *h, true, ohne);
    }
}

// Answers a reference to the pointer itself, so that oeffne can store a new driver in it and
// CloseTreiber gets the member and not a copy.
TdbTreiber*& ToDatSetup::geteilt(enumSetup was) {
    switch (was) {
    case eSetupVo: return dbTreiberSetupVo;
    case eSetupVoZus: return dbTreiberSetupVoZus;
    case eSetupVl: return dbTreiberSetupVL;
    case eSetupVa: break;
    }
    return dbTreiberSetupVA;
}

std::string ToDatSetup::GetDatName(enumSetup was) { return kSetupTabellenNamen[was]; }

bool ToDatSetup::oeffne(enumSetup was, TdbTreiber*& TreiberLocal, enumTreiberTyp TreiberTyp) {
    ToKeys keys;
    keys.add(5, false, "autore AUTOKEY");
    TdbTreiber*& tr = geteilt(was);
    // The driver object is created at the first open of a table and reused by later ones.
    if (!tr) tr = new TdbTreiber;
    // The main and the extra record lie in the settings folder, the other two in the
    // data folder; both folders are empty in this program (the current folder).
    const ToSetupDirs dirs = Setups().getDirs();
    const std::string ordner = (was == eSetupVo || was == eSetupVoZus) ? dirs.DirEinstellungen : dirs.DirDaten;
    const int groesse = static_cast<int>(kSetupSatzGroessen[was]);
    const std::uint8_t r =
        initTreiber(TreiberTyp, tr, groesse, groesse, GetDatName(was), ordner + GetDatName(was), 1, setupKey, false,
                    eTreiberTabUserEinstellungen, eTreiberKonvertStd, SetupSpalten(), SetupFelderZuordnen,
                    TreiberLocal, nullptr, &keys, nullptr);
    // Needs a successful open and an existing record buffer, because the address of autore is
    // computed inside that buffer.
    if (r == 0 && TreiberTyp == eTreiberIsam && tr->IsamRec) {
        // The engine numbers new records into autore of its record buffer.
        auto* autore = reinterpret_cast<std::int32_t*>(static_cast<std::uint8_t*>(tr->IsamRec) + kAutoreOffset);
        SetAutoKey_(tr, 1, *autore, TreiberTyp);
        InitFlush(tr, true, TreiberTyp);
    }
    if (r == 0 && TreiberTyp == eTreiberSQLite && TreiberLocal && TreiberLocal->SqLiteTreiber)
        TreiberLocal->SqLiteTreiber->KurzerSatzNurProtokoll = true;
    // Only result 2 counts as failure. Other non-zero results still answer true, although the
    // steps above run for 0 alone.
    return r != 2;
}

bool ToDatSetup::Open__(enumsetSetup was, TdbTreiber*& TreiberLocal, enumTreiberTyp TreiberTyp) {
    // Stops at the first table that fails; those opened before it stay open until the caller
    // closes them.
    for (enumSetup e : {eSetupVo, eSetupVa, eSetupVl, eSetupVoZus})
        if (was.enthaelt(e) && !oeffne(e, TreiberLocal, TreiberTyp)) return false;
    return true;
}

void ToDatSetup::Close__(enumsetSetup was, bool closekomplett, TdbTreiber*& TreiberLocal, enumTreiberTyp TreiberTyp) {
    for (enumSetup e : {eSetupVo, eSetupVoZus, eSetupVl, eSetupVa})
        if (was.enthaelt(e)) CloseTreiber(TreiberTyp, geteilt(e), closekomplett, TreiberLocal);
}

// Answers null when there is no driver or it does not match TreiberTyp, which the TdbSetupBase
// constructor takes as the sign to open the table.
TdbTreiber* ToDatSetup::GetDB(enumSetup was, enumTreiberTyp TreiberTyp, TdbTreiber* TreiberLocal, bool) {
    TdbTreiber* h = TreiberTyp == eTreiberSQLite ? TreiberLocal : geteilt(was);
    return h && h->trCheckTreiberTyp(TreiberTyp) ? h : nullptr;
}

bool ToDatSetup::TestOpen(enumsetSetup was) {
    TdbTreiber* dummy = DBFkt().DummyTreiber;
    const bool ok = Open__(was, dummy, eTreiberSQLite);
    // Runs after a failed open too, so tables opened before the failing one are closed again.
    Close__(was, false, dummy, eTreiberSQLite);
    return ok;
}

ToDatSetup& DatSetup() {
    // Created at the first call; its destructor closes the shared drivers at program end.
    static ToDatSetup opener;
    return opener;
}

// ---- TdbSetupBase -------------------------------------------------------------------

TdbSetupBase::TdbSetupBase(enumSetup typ, enumTreiberTyp treiberTyp) : TdbBase(treiberTyp), Typ(typ) {
    // mitopendb records that this object opened the table itself. The destructor closes only in
    // that case, so a table that was already open stays open for its other users.
    if (!getDB()) mitopendb = DatSetup().Open__({Typ}, TreiberLocal, TreiberTyp);
}

TdbSetupBase::~TdbSetupBase() {
    if (mitopendb) DatSetup().Close__({Typ}, false, TreiberLocal, TreiberTyp);
}

TdbTreiber* TdbSetupBase::getDB() { return DatSetup().GetDB(Typ, TreiberTyp, TreiberLocal, false); }

// Picks the copy matching Typ. Its length is groesse(), so the copies and clears below must use
// the same Typ for both.
std::uint8_t* TdbSetupBase::iRec() {
    switch (Typ) {
    case eSetupVo: return reinterpret_cast<std::uint8_t*>(&paare_->vo.i);
    case eSetupVoZus: return reinterpret_cast<std::uint8_t*>(&paare_->voZus.i);
    case eSetupVl: return reinterpret_cast<std::uint8_t*>(&paare_->vl.i);
    case eSetupVa: break;
    }
    return reinterpret_cast<std::uint8_t*>(&paare_->va.i);
}

std::uint8_t* TdbSetupBase::neuRec() {
    switch (Typ) {
    case eSetupVo: return reinterpret_cast<std::uint8_t*>(&paare_->vo.neu);
    case eSetupVoZus: return reinterpret_cast<std::uint8_t*>(&paare_->voZus.neu);
    case eSetupVl: return reinterpret_cast<std::uint8_t*>(&paare_->vl.neu);
    case eSetupVa: break;
    }
    return reinterpret_cast<std::uint8_t*>(&paare_->va.neu);
}

void TdbSetupBase::reload_(bool updateNeuRec, bool, bool erzwingen) {
    const void* p = getPRec(erzwingen);
    // Without a current record both copies keep their old content.
    if (!p) return;
    std::memcpy(iRec(), p, groesse());
    // With updateNeuRec false, edits waiting in neu survive the reload.
    if (updateNeuRec) std::memcpy(neuRec(), p, groesse());
}

// Builds the key from i, not from neu, so a changed number in neu does not alter which record is
// meant.
std::string TdbSetupBase::getHauptKeyStr() {
    return ToStrings::link2KeyStr(autoreAus(iRec()), TreiberTyp == eTreiberIsam);
}

bool TdbSetupBase::Change(enumDBChangeTyp Fast) {
    // The record must be found before neu is copied into the driver's buffer, since finding it may
    // load that buffer.
    if (!FindeIntern(false)) return false;
    void* p = getPRec(false);
    if (!p) return false;
    std::memcpy(p, neuRec(), groesse());
    if (!ChangePrim(Fast, 0)) return false;
    // Only after a successful write does i follow neu; after a failure i still holds the earlier
    // state and neu the edits.
    std::memcpy(iRec(), neuRec(), groesse());
    return true;
}

bool TdbSetupBase::Add() {
    ClearPrim();
    void* p = getPRec(false);
    if (!p) return false;
    std::memcpy(p, neuRec(), groesse());
    if (!AddPrim(eDBAddStd, 0)) return false;
    // Takes over the record number from the driver's buffer after the insert. It must happen
    // before neu is copied to i, so that getHauptKeyStr names the new record.
    if (const void* q = getPRec(false)) autoreIn(neuRec(), autoreAus(q));
    std::memcpy(iRec(), neuRec(), groesse());
    return true;
}

void TdbSetupBase::Clear() {
    ClearPrim();
    std::memset(iRec(), 0, groesse());
    std::memset(neuRec(), 0, groesse());
}

// Fills both copies, but writes nothing to the table; that takes Change or Add. A record of
// another kind than Typ is ignored silently, here and in the overloads below.
void TdbSetupBase::setRec(const TSetupVo& r) {
    if (Typ == eSetupVo) paare_->vo.i = paare_->vo.neu = r;
}
void TdbSetupBase::setRec(const TSetupVoZus& r) {
    if (Typ == eSetupVoZus) paare_->voZus.i = paare_->voZus.neu = r;
}
void TdbSetupBase::setRec(const TSetupVa& r) {
    if (Typ == eSetupVa) paare_->va.i = paare_->va.neu = r;
}
void TdbSetupBase::setRec(const TSetupVl& r) {
    if (Typ == eSetupVl) paare_->vl.i = paare_->vl.neu = r;
}
