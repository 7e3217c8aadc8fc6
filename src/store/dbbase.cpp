/*
 * Turns each table operation into a call on the handle that getDB supplies, and after a move
 * brings the driver's record into the object's copies through reload_. A search stores its key
 * number in laufindex, and Naechste, Vorige and Loesche later work along that key. On ISAM these
 * three first re-find the object's own record by its main key, while SQLite goes straight on. Bulk
 * phases run from StartCache to EndCache, which builds any postponed indexes before it ends the
 * phase. Without a handle the operations mostly answer false, 0 or an empty string.
 */
#include "store/dbbase.h"
#include "store/treiber_isam.h"

#include <atomic>
#include <cstring>

namespace {
// Keeps the ISAM error class of a navigation across the record copy that follows it.
struct Fehlerklasse {
    // Taken at construction, so the object must be created after the driver call whose result
    // counts and before reload_, which may overwrite the global.
    std::uint8_t wert = IFDMaxErrorClass;
    void zurueck() const { IFDMaxErrorClass = wert; }
};
} // namespace

namespace {
// Atomic, so objects built at the same time in different threads still get different numbers. The
// counter is raised before it is read, so the first object gets 1 and 0 is not handed out.
std::atomic<std::uint64_t> gKennungen{0};
} // namespace

TdbBase::TdbBase(enumTreiberTyp typ) : TreiberTyp(typ), kennung_(++gKennungen) {}

TdbBase::~TdbBase() {
    // Only the object's own handle is freed here; one that getDB takes from elsewhere stays with
    // its owner.
    delete TreiberLocal;
    TreiberLocal = nullptr;
}

bool TdbBase::Finde(const std::string& was, int index, bool updateNeuRec, enumDBLimitTyp dbLimit,
                    const SQLZusatz& z) {
    // The running key changes even when the search finds nothing or no handle exists, so a
    // following Naechste walks the key searched last. Callers that need the old key must save it,
    // as FindeIntern does.
    laufindex = index;
    TdbTreiber* db = getDB();
    if (!db) return false;
    bool r = db->trFinde(static_cast<std::uint8_t>(index), was, dbLimit, z);
    Fehlerklasse k;
    // Runs after a miss too; the caller must go by the result, not by the contents of the record
    // copies. With updateNeuRec false the edit record is left out of the refresh.
    reload_(updateNeuRec, true, false);
    k.zurueck();
    return r;
}

bool TdbBase::Erste(int index, enumDBLimitTyp dbLimit, const SQLZusatz& z) {
    // Key number 0 means the first key here; Letzte and Finde pass their index on as given.
    if (index == 0) index = 1;
    laufindex = index;
    TdbTreiber* db = getDB();
    bool r = db ? db->trErste(static_cast<std::uint8_t>(index), dbLimit, z) : false;
    reload_(true, true, false);
    return r;
}

bool TdbBase::Letzte(int index, enumDBLimitTyp dbLimit) {
    laufindex = index;
    TdbTreiber* db = getDB();
    if (!db) return false;
    bool r = db->trLetzte(static_cast<std::uint8_t>(index), dbLimit);
    reload_(true, true, false);
    return r;
}

bool TdbBase::SearchPrim(const std::string& s, int index, enumDBLimitTyp dbLimit, enumDBSearch gleich,
                         const SQLZusatz& z) {
    laufindex = index;
    TdbTreiber* db = getDB();
    if (!db) return false;
    bool r = db->trSearch(static_cast<std::uint8_t>(index), s, dbLimit, gleich, z);
    Fehlerklasse k;
    reload_(true, true, false);
    k.zurueck();
    return r;
}

bool TdbBase::FindWithHauptKeyStr(const std::string& keystr) {
    return Finde(keystr, getHauptKeyNr(), true, eDBLimit1, {});
}

bool TdbBase::FindByRef(int ref) {
    TdbTreiber* db = getDB();
    if (!db) return false;
    bool r = db->trFindByRef(ref);
    reload_(true, true, false);
    return r;
}

bool TdbBase::reloadRef(int ref) {
    // Refreshes the copies from the driver first, so a negative ref still gives the caller the
    // driver's current record and counts as success. From 0 upwards the result is that of the read
    // by number.
    reload_(true, true, false);
    // Always read again: the record may have been changed or deleted by another
    // handle or program since this handle stood on it.
    if (ref < 0) return true;
    return FindByRef(ref);
}

bool TdbBase::Naechste(bool mitFindeIntern, bool mitFuelleRec) {
    // A caller that knows the driver still stands on its record can skip the re-find by passing
    // false. When the re-find fails, the step is not made, since it would start from a foreign
    // position.
    if (mitFindeIntern && !FindeIntern(true)) return false;
    bool r = NaechstePrim(static_cast<std::uint8_t>(laufindex));
    Fehlerklasse k;
    reload_(mitFuelleRec, mitFuelleRec, false);
    k.zurueck();
    return r;
}

bool TdbBase::Vorige() {
    if (!FindeIntern(true)) return false;
    bool r = VorigePrim(static_cast<std::uint8_t>(laufindex));
    Fehlerklasse k;
    reload_(true, true, false);
    TdbTreiber* db = getDB();
    // Only ISAM gets the error class of the step back; on SQLite the value stays as reload_ left
    // it.
    if (db && db->isam()) k.zurueck();
    return r;
}

bool TdbBase::NaechstePrim(std::uint8_t key) {
    TdbTreiber* db = getDB();
    return db ? db->trNaechste(key) : false;
}

bool TdbBase::VorigePrim(std::uint8_t key) {
    TdbTreiber* db = getDB();
    return db ? db->trVorige(key) : false;
}

bool TdbBase::DoGroupBy(int index, const SQLZusatz& z, const std::string& GroupByZusatz) {
    laufindex = index;
    TdbTreiber* db = getDB();
    if (!db) return false;
    // Set before the driver is asked and kept when the grouping fails, so it stays true until
    // ResetGroupBy.
    groupby = true;
    bool r = db->trGroupBy(static_cast<std::uint8_t>(index), z, GroupByZusatz);
    reload_(true, true, false);
    return r;
}

void TdbBase::ResetGroupBy(bool mitDSlesen) {
    groupby = false;
    TdbTreiber* db = getDB();
    if (!db || !db->SqLiteTreiber) return;
    db->SqLiteTreiber->istgroupby = false;
    db->SqLiteTreiber->groupbyZusatz.clear();
    // The record read under the grouping is read again as a plain row, by the reference number the
    // driver still holds.
    if (mitDSlesen) FindByRef(getWorkRefNr());
}

bool TdbBase::DoSQL(const SQLZusatz& z) {
    TdbTreiber* db = getDB();
    if (!db || !db->SqLiteTreiber) return false;
    bool r = db->SqLiteTreiber->DoSQL(z);
    reload_(true, true, false);
    return r;
}

bool TdbBase::NaechsteSQL() {
    TdbTreiber* db = getDB();
    if (!db || !db->SqLiteTreiber) return false;
    bool r = db->SqLiteTreiber->NaechsteSQL();
    reload_(true, true, false);
    return r;
}

bool TdbBase::Loesche() {
    if (!FindeIntern(true)) return false;
    TdbTreiber* db = getDB();
    if (!db) return false;
    // Passes the caller's running key, which FindeIntern has put back after its search on the main
    // key.
    bool r = db->trLoesche(false, laufindex, {});
    Fehlerklasse k;
    reload_(true, true, false);
    k.zurueck();
    return r;
}

// Searches on key 1 and leaves laufindex there. Nothing is deleted when the search misses, because
// Loesche is then not reached.
bool TdbBase::FindeLoesche(const std::string& s) { return Finde(s, 1, true, eDBLimit1, {}) && Loesche(); }

bool TdbBase::LoescheSQL(const SQLZusatz& z) {
    TdbTreiber* db = getDB();
    return db ? db->trLoesche(false, 0, z) : false;
}

void TdbBase::ClearPrim() {
    if (TdbTreiber* db = getDB()) db->trClear();
}

bool TdbBase::ChangePrim(enumDBChangeTyp Fast, int worklen) {
    TdbTreiber* db = getDB();
    return db ? db->trChange(Fast, worklen) : false;
}

bool TdbBase::AddPrim(enumDBAddTyp Fast, int worklen) {
    TdbTreiber* db = getDB();
    return db ? db->trAdd(Fast, worklen) : false;
}

bool TdbBase::ChangeZeile(enumDBChangeTyp Fast, int refNr, void* iRec, const void* neuRec, std::size_t n,
                          int worklen) {
    TdbTreiber* db = getDB();
    // The re-find gets false so that it does not replace the edit record, which holds the changes
    // about to be written. It comes before the buffer is fetched, because it moves the driver and
    // refills that buffer.
    if (!db || !iRec || !FindeIntern(false)) return false;
    void* p = getPRecZumUeberschreiben(n);
    if (!p) return false;
    if (TSqLiteDriver* drv = db->SqLiteTreiber) {
        // Only the row the record came from is changed: every change kind names the row of
        // the last positioning or insert, never one read before (the fast kind would
        // otherwise take the row id last read on any query slot).
        if (refNr <= 0) return false;
        drv->Felder.SetWert(1, std::to_string(refNr));
    }
    std::memcpy(p, neuRec, n);
    if (!ChangePrim(Fast, worklen)) return false;
    // The read record takes the new contents only after the driver accepted them. After a refused
    // write the two records still differ, so the change is not mistaken for stored.
    std::memcpy(iRec, neuRec, n);
    return true;
}

bool TdbBase::AddZeile(enumDBAddTyp Fast, const void* neuRec, std::size_t n, int worklen, int& refNr) {
    void* p = getPRec(false);
    if (!p) return false;
    std::memcpy(p, neuRec, n);
    if (!AddPrim(Fast, worklen)) return false;
    // Set only after a successful insert; on failure the caller's refNr keeps its old value.
    refNr = getWorkRefNr();
    return true;
}

void* TdbBase::getPRec(bool erzwingen) {
    TdbTreiber* db = getDB();
    return db ? db->trGetPRec(erzwingen) : nullptr;
}

void* TdbBase::getPRecZumUeberschreiben(std::size_t n) {
    TdbTreiber* db = getDB();
    if (db && db->SqLiteTreiber && !db->isam()) return db->SqLiteTreiber->getPRecZumUeberschreiben(n);
    return db ? db->trGetPRec(false) : nullptr;
}

bool TdbBase::FindeIntern(bool updateNeuRec) {
    TdbTreiber* db = getDB();
    if (!db) return false;
    if (!db->isam()) return true;
    // A shared ISAM driver may have been moved by another table object meanwhile.
    const std::int32_t lauf = laufindex;
    // Finde sets laufindex to the main key, so the old value has to be put back. Example: in a
    // walk along key 3 with main key 1, laufindex is 1 after the search; without the restore the
    // next step would follow key 1 and leave the caller's order.
    bool r = Finde(getHauptKeyStr(), getHauptKeyNr(), updateNeuRec, eDBLimit1, {});
    laufindex = lauf;
    return r;
}

int TdbBase::Zaehle(const SQLZusatz& sqlzusatz, const std::string& distinct) {
    TdbTreiber* db = getDB();
    return db ? db->trZaehle(getHauptKeyNr(), sqlzusatz, distinct) : 0;
}

int TdbBase::UsedRecs() {
    TdbTreiber* db = getDB();
    return db ? db->trUsedRecs() : 0;
}

int TdbBase::RecordCount() {
    TdbTreiber* db = getDB();
    return db ? db->trRecordCount() : 0;
}

int TdbBase::ZaehleKeys(int keynr, const std::string& lowkey, const std::string&) {
    TdbTreiber* db = getDB();
    if (!db) return 0;
    IFDriver* d = db->isam();
    // Without an ISAM driver the whole table is counted and lowkey plays no part.
    if (!d) return Zaehle({}, "*");
    // The key walk runs under the file lock and always unlocks; the high key does not
    // bound it.
    LockFileBlock();
    int n = 0;
    std::int32_t ref = 0;
    IFDKeyStr key = lowkey.substr(0, kIFDKeyLaenge);
    // Counts from the first key found at lowkey to the end of the index. With three keys left, n
    // becomes 1, 2 and 3, then biNextKey answers above 0 and the loop ends with 3. An engine error
    // also ends the walk, and the count reached so far is returned.
    if (d->biSearchKey(keynr, ref, key) <= 0) {
        while (IFDErrorNumber == 0) {
            ++n;
            if (d->biNextKey(keynr, ref, key) > 0) break;
        }
    }
    UnLockFileBlock();
    return n;
}

bool TdbBase::ErsteKey(int keynr, int& UserDatRef, std::string& UserKey) {
    UserDatRef = 0;
    TdbTreiber* db = getDB();
    IFDriver* d = db ? db->isam() : nullptr;
    if (!d) return false;
    std::int32_t ref = 0;
    IFDKeyStr key;
    int r = d->biSearchKey(keynr, ref, key);
    if (r <= 0 || IFDErrorNumber == 10210) {
        UserDatRef = ref;
        UserKey = key;
        return true;
    }
    return false;
}

bool TdbBase::NaechsteKey(int keynr, int& UserDatRef, std::string& UserKey) {
    TdbTreiber* db = getDB();
    if (!db) return false;
    IFDriver* d = db->isam();
    if (!d) return db->SqLiteTreiber != nullptr;
    std::int32_t ref = UserDatRef;
    IFDKeyStr key = UserKey.substr(0, kIFDKeyLaenge);
    // The walk works on local copies, so at the end of the index or on an error the caller keeps
    // the last valid reference and key.
    if (d->biNextKey(keynr, ref, key) > 0 || IFDErrorNumber != 0) return false;
    UserDatRef = ref;
    UserKey = key;
    return true;
}

int TdbBase::getWorkRefNr() {
    TdbTreiber* db = getDB();
    return db ? db->trGetWorkRefNr() : 0;
}

std::string TdbBase::getCurrentKeyStr(std::uint8_t key) {
    TdbTreiber* db = getDB();
    return db ? db->trBuildkeywithnumber(key) : std::string();
}

bool TdbBase::StartCache(bool schluesselsicher) {
    TdbTreiber* db = getDB();
    if (!db || !db->trStartCache(schluesselsicher)) return false;
    cached = true;
    // Only in SQLite and on an empty table.
    if (!indexeAufgeschoben_ && db->SqLiteTreiber && IndexeAufschiebbar() && !db->trHatZeilen())
        indexeAufgeschoben_ = IndexeAufschieben();
    return true;
}

bool TdbBase::EndCache(bool MitSpeichern) {
    // Must run before trEndcache: the indexes belong to the same transaction as the rows, so a
    // failed build can still take the rows back.
    if (indexeAufgeschoben_) baueIndexe();
    TdbTreiber* db = getDB();
    if (!db) return false;
    cached = false;
    return db->trEndcache(MitSpeichern);
}

void TdbBase::baueIndexe() {
    // Cleared before the build, so that EndCache does not start a second build after a failed one.
    indexeAufgeschoben_ = false;
    (void)IndexeNachholen(); // a failure rolled the phase back and was reported
}

bool TdbBase::IndexeAufschieben() {
    TdbTreiber* db = getDB();
    return db && db->trIndexeAufschieben();
}

bool TdbBase::IndexeNachholen() {
    TdbTreiber* db = getDB();
    return db && db->trIndexeNachholen();
}

void TdbBase::LeereTabelle(bool loeschen) {
    if (TdbTreiber* db = getDB()) db->trLeereTabelle(loeschen);
}

enumDBFlushMode TdbBase::getFlushPrim(TdbTreiber* atreiber) {
    TdbTreiber* t = atreiber ? atreiber : getDB();
    if (t && t->isam()) return t->isam()->IFDGetFlushAfterWrite_() ? eDBFlushJa : eDBFlushNein;
    // Without an ISAM driver the answer is fixed and setFlushPrim changes nothing, so mitFlush
    // simply runs the write there.
    return eDBFlushJa;
}

bool TdbBase::setFlushPrim(TdbTreiber* atreiber, enumDBFlushMode e) {
    TdbTreiber* t = atreiber ? atreiber : getDB();
    IFDriver* d = t ? t->isam() : nullptr;
    if (!d) return false;
    const bool an = e == eDBFlushJa;
    // True means the mode was really switched; asking for the mode already set answers false. Any
    // value other than eDBFlushJa counts as off.
    if (d->IFDGetFlushAfterWrite_() == an) return false;
    d->IFDSetFlushAfterWrite_(an);
    return true;
}

void TdbBase::LockFileBlock() {
    TdbTreiber* db = getDB();
    if (db && db->isam()) db->isam()->IFDLockFileBlock();
}

void TdbBase::ReadLockFileBlock() {
    TdbTreiber* db = getDB();
    if (db && db->isam()) db->isam()->IFDReadLockFileBlock();
}

void TdbBase::UnLockFileBlock() {
    TdbTreiber* db = getDB();
    if (db && db->isam()) db->isam()->IFDUnLockFileBlock();
}

void TdbBase::SetCacheLimit(int i) {
    if (TdbTreiber* db = getDB()) db->trSetCacheLimit(i);
}

bool TdbBase::FeldVorhanden(const zv::sqlite::Query* DataSet, const std::string& Feldname) {
    TdbTreiber* db = getDB();
    return db ? db->trFeldVorhanden(DataSet, Feldname) : false;
}

void TdbBase::LinkTable(zv::sqlite::Query* DataSet) {
    if (TdbTreiber* db = getDB()) db->trLinkTable(DataSet);
    // Forced, because the linked query brings a different record source and the copies must not
    // keep the record from before.
    reload_(true, true, true);
}

void TdbBase::UnLinkTable() {
    if (TdbTreiber* db = getDB()) db->trUnLinkTable();
}

void TdbBase::ResetDatenbank() {
    if (TdbTreiber* db = getDB()) db->trResetDatenbank();
}
