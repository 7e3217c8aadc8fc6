/*
 * Turns each table operation into calls on the driver that the handle holds. The ISAM branch
 * reports through the engine's process-wide error class, so a method with a bool answer reads
 * isamOk() right after its engine call, before another call can replace the class. The SQLite
 * branch comes second and writes its answer over the ISAM one. Arguments with no ISAM counterpart,
 * such as limits and SQL additions, reach only the SQLite driver. The methods open no driver
 * themselves: they work on the cells IsamTreiber and SqLiteTreiber as they find them.
 */
#include "store/treiber.h"
#include "store/treiber_isam.h"

namespace {

// Speaks only for the latest engine call, since every ISAM table in the process shares the one
// error class.
bool isamOk() { return IFDMaxErrorClass == 0; }
// Cuts a search text to kIFDKeyLaenge, so texts that differ only behind that length ask for the
// same ISAM key. The SQLite calls get the uncut text.
IFDKeyStr isamKey(const std::string& s) { return s.size() > kIFDKeyLaenge ? s.substr(0, kIFDKeyLaenge) : s; }

} // namespace

TdbTreiber::~TdbTreiber() {
    // Drivers still held are released with the handle.
    if (IsamTreiber == &IsamDrv) delete IsamDrv;
}

// The limit reaches SQLite as two flags, one row and cache; every other limit value arrives as
// false, false. ISAM just moves to the first entry of the key and ignores both limit and z.
bool TdbTreiber::trErste(std::uint8_t index, enumDBLimitTyp dbLimit, const SQLZusatz& z) {
    bool r = false;
    if (auto* d = isam()) {
        d->IFDFirstRec(index);
        r = isamOk();
    }
    if (SqLiteTreiber) r = SqLiteTreiber->Erste(index, dbLimit == eDBLimit1, dbLimit == eDBLimitCache, z, "");
    return r;
}

bool TdbTreiber::trLetzte(std::uint8_t index, enumDBLimitTyp dbLimit) {
    bool r = false;
    if (auto* d = isam()) {
        d->IFDLastRec(index);
        r = isamOk();
    }
    if (SqLiteTreiber) r = SqLiteTreiber->Letzte(index, dbLimit == eDBLimit1, dbLimit == eDBLimitCache);
    return r;
}

// The second flag here stands for eDBLimitAll, not for eDBLimitCache as in trErste, so the same
// limit value can mean a flag in one method and none in the other.
bool TdbTreiber::trFinde(std::uint8_t index, const std::string& was, enumDBLimitTyp dbLimit, const SQLZusatz& z) {
    bool r = false;
    if (auto* d = isam()) {
        d->IFDFindRec(index, isamKey(was));
        r = isamOk();
    }
    if (SqLiteTreiber) r = SqLiteTreiber->Finde(index, was, dbLimit == eDBLimit1, dbLimit == eDBLimitAll, z);
    return r;
}

// Only eDBLimitAllErzwingen sets the second flag, so a plain eDBLimitAll arrives as false, false.
// The enumDBSearch argument has no name because neither driver is given it.
bool TdbTreiber::trSearch(std::uint8_t index, const std::string& was, enumDBLimitTyp dbLimit, enumDBSearch,
                          const SQLZusatz& z) {
    bool r = false;
    if (auto* d = isam()) {
        d->IFDSearchRec(index, isamKey(was));
        r = isamOk();
    }
    if (SqLiteTreiber)
        r = SqLiteTreiber->Search(index, was, dbLimit == eDBLimit1, dbLimit == eDBLimitAllErzwingen, z);
    return r;
}

bool TdbTreiber::trSearchMuster(std::uint8_t index, const std::string& muster, enumDBLimitTyp dbLimit,
                                const SQLZusatz& z) {
    return SqLiteTreiber &&
           SqLiteTreiber->SearchMuster(index, muster, dbLimit == eDBLimit1, dbLimit == eDBLimitAllErzwingen, z);
}

bool TdbTreiber::trGroupBy(std::uint8_t index, const SQLZusatz& z, const std::string& GroupByZusatz) {
    if (!SqLiteTreiber) return false;
    // Grouping travels as state on the driver, because Erste has no parameter for it; both members
    // must therefore be set before the call. They are not reset here.
    SqLiteTreiber->istgroupby = true;
    SqLiteTreiber->groupbyZusatz = GroupByZusatz;
    return SqLiteTreiber->Erste(index, false, false, z, "");
}

bool TdbTreiber::trNaechste(std::uint8_t index) {
    bool r = false;
    if (auto* d = isam()) {
        d->IFDNextRec(index);
        r = isamOk();
    }
    if (SqLiteTreiber) r = SqLiteTreiber->Naechste(index);
    return r;
}

bool TdbTreiber::trVorige(std::uint8_t index) {
    bool r = false;
    if (auto* d = isam()) {
        d->IFDPrevRec(index);
        r = isamOk();
    }
    if (SqLiteTreiber) r = SqLiteTreiber->Vorige(index);
    return r;
}

bool TdbTreiber::trChange(enumDBChangeTyp Fast, int worklen) {
    bool r = false;
    if (auto* d = isam()) {
        // Zero or a negative length leaves the engine's write length as it is. The engine takes 16
        // bits, so a caller's length must not exceed 65535. SQLite gets the value unchanged, zero
        // included.
        if (worklen > 0) d->IFDSetWriteWorkLen(static_cast<std::uint16_t>(worklen));
        d->IFDChangeRec();
        r = isamOk();
    }
    // Of the change types only eDBChangeFastChecked makes a difference, and only to SQLite.
    if (SqLiteTreiber) r = SqLiteTreiber->Change(worklen, Fast == eDBChangeFastChecked);
    return r;
}

bool TdbTreiber::trAdd(enumDBAddTyp, int worklen) {
    bool r = false;
    if (auto* d = isam()) {
        if (worklen > 0) d->IFDSetWriteWorkLen(static_cast<std::uint16_t>(worklen));
        d->IFDAddRec();
        r = isamOk();
    }
    if (SqLiteTreiber) r = SqLiteTreiber->Add(worklen, false);
    return r;
}

void TdbTreiber::trClear() {
    if (auto* d = isam()) d->IFDClearWorkBuffer();
    if (SqLiteTreiber) SqLiteTreiber->Clear();
}

bool TdbTreiber::trLoesche(bool naechste, int index, const SQLZusatz& z) {
    bool r = false;
    if (auto* d = isam()) {
        d->IFDDeleteRec(naechste ? IFDPositions::IPNextRec : IFDPositions::IPNone);
        r = isamOk();
    }
    // A non-empty z selects deletion by SQL condition, and then naechste and index play no part.
    // The ISAM branch deletes the current record and looks at neither z nor index.
    if (SqLiteTreiber) r = !z.empty() ? SqLiteTreiber->LoescheSQL(z) : SqLiteTreiber->Loesche(naechste, index);
    return r;
}

void* TdbTreiber::trGetPRec(bool erzwingen) {
    void* r = nullptr;
    if (isam()) r = IsamRec;
    if (SqLiteTreiber) r = SqLiteTreiber->getPRec(erzwingen);
    return r;
}

void TdbTreiber::trLeereTabelle(bool loeschen) {
    if (auto* d = isam()) d->IFDDeleteFile();
    if (SqLiteTreiber) SqLiteTreiber->Leeretabelle(loeschen);
}

// ISAM has no count under a condition, so the entries of the index are walked: with three records
// the loop runs three times and ends when the next step sets the error class. An empty table fails
// at the first step and gives 0. The walk moves the table's position and takes time in proportion
// to its size.
int TdbTreiber::trZaehle(int eindeutigerindex, const SQLZusatz& z, const std::string& distinct) {
    int r = 0;
    if (auto* d = isam()) {
        d->IFDFirstRec(eindeutigerindex);
        while (isamOk()) {
            ++r;
            d->IFDNextRec(eindeutigerindex);
        }
    }
    if (SqLiteTreiber) r = SqLiteTreiber->zaehle(z, distinct);
    return r;
}

int TdbTreiber::trUsedRecs() {
    int r = 0;
    if (auto* d = isam()) r = d->IFDUsedRecs();
    // Counts with an empty condition, whereas trRecordCount asks the driver's own RecordCount; for
    // ISAM both give the same number.
    if (SqLiteTreiber) r = SqLiteTreiber->zaehle(SQLZusatz(), "*");
    return r;
}

int TdbTreiber::trRecordCount() {
    int r = 0;
    if (auto* d = isam()) r = d->IFDUsedRecs();
    if (SqLiteTreiber) r = SqLiteTreiber->RecordCount();
    return r;
}

bool TdbTreiber::trFindByRef(int Ref) {
    bool r = false;
    if (auto* d = isam()) {
        d->IFDGetRecByRefNr(Ref);
        r = isamOk();
    }
    if (SqLiteTreiber) r = SqLiteTreiber->getrecbyrefnr(Ref);
    return r;
}

bool TdbTreiber::trCheckTreiberTyp(enumTreiberTyp TreiberTyp) const {
    switch (TreiberTyp) {
    // Tests the cell, not the driver in it: a cell that holds nullptr still answers true here
    // while isam() answers nullptr.
    case eTreiberIsam: return IsamTreiber != nullptr;
    case eTreiberSQLite: return SqLiteTreiber != nullptr;
    default: return false;
    }
}

// Ref and KS are both start and result. The engine works on copies of its own types, and these are
// written back even when the step fails, so a caller must look at the answer before using them.
bool TdbTreiber::trNextKey(std::uint8_t Keynr, int& Ref, std::string& KS) {
    bool r = false;
    if (auto* d = isam()) {
        IFDKeyStr k = isamKey(KS);
        std::int32_t ref = Ref;
        d->IFDNextKey(Keynr, ref, k);
        Ref = ref;
        KS = k;
        r = isamOk();
    }
    if (SqLiteTreiber) r = SqLiteTreiber->NextKey(Keynr, Ref, KS);
    return r;
}

bool TdbTreiber::trPrevKey(std::uint8_t Keynr, int& Ref, std::string& KS) {
    bool r = false;
    if (auto* d = isam()) {
        IFDKeyStr k = isamKey(KS);
        std::int32_t ref = Ref;
        d->IFDPrevKey(Keynr, ref, k);
        Ref = ref;
        KS = k;
        r = isamOk();
    }
    if (SqLiteTreiber) r = SqLiteTreiber->PrevKey(Keynr, Ref, KS);
    return r;
}

bool TdbTreiber::trFindKeyAndRef(std::uint8_t Keynr, int& Ref, std::string& KS, int NFSD) {
    bool r = false;
    if (auto* d = isam()) {
        IFDKeyStr k = isamKey(KS);
        std::int32_t ref = Ref;
        d->IFDFindKeyandRef(Keynr, ref, k, NFSD);
        Ref = ref;
        KS = k;
        r = isamOk();
    }
    if (SqLiteTreiber) r = SqLiteTreiber->FindKeyAndRef(Keynr, Ref, KS, NFSD);
    return r;
}

int TdbTreiber::trGetWorkRefNr() {
    int r = 0;
    if (auto* d = isam()) r = d->IFDGetWorkRefNr();
    if (SqLiteTreiber) r = SqLiteTreiber->GetWorkRefNr();
    return r;
}

int TdbTreiber::trKeyPlatz(std::uint8_t Keynr, const std::string& KS, int Ref) {
    return SqLiteTreiber ? SqLiteTreiber->KeyPlatz(Keynr, KS, Ref) : -1;
}

bool TdbTreiber::trKeyAnPlatz(std::uint8_t Keynr, int Platz, int& Ref, std::string& KS) {
    return SqLiteTreiber ? SqLiteTreiber->KeyAnPlatz(Keynr, Platz, Ref, KS) : false;
}

int TdbTreiber::trUsedKeys(std::uint8_t keynr) {
    int r = 0;
    if (auto* d = isam()) r = d->IFDUsedKeys(keynr);
    if (SqLiteTreiber) r = SqLiteTreiber->UsedKeys(keynr);
    return r;
}

std::string TdbTreiber::trBuildkeywithnumber(std::uint8_t KeyNr) {
    std::string r;
    if (auto* d = isam()) r = d->IFDBuildKeyWithNumber(KeyNr);
    if (SqLiteTreiber) r = SqLiteTreiber->BuildKeyWithNumber(KeyNr);
    return r;
}

// For ISAM the bulk phase is a read lock on the file block, whose outcome stays in the error
// class. Without an SQLite driver the answer is true, also for a handle with no driver.
bool TdbTreiber::trStartCache(bool schluesselsicher) {
    if (auto* d = isam()) d->IFDReadLockFileBlock();
    return SqLiteTreiber ? SqLiteTreiber->StartCache(schluesselsicher) : true;
}

// Gives back the lock taken by trStartCache; mitSpeichern matters only to SQLite.
bool TdbTreiber::trEndcache(bool mitSpeichern) {
    if (auto* d = isam()) d->IFDUnLockFileBlock();
    return SqLiteTreiber ? SqLiteTreiber->EndCache(mitSpeichern) : true;
}

void TdbTreiber::trSetCacheLimit(int i) {
    if (SqLiteTreiber) SqLiteTreiber->setCacheLimit(i, 0);
}

bool TdbTreiber::trFeldVorhanden(const zv::sqlite::Query* DataSet, const std::string& Feldname) {
    return SqLiteTreiber ? SqLiteTreiber->FeldVorhanden(DataSet, Feldname) : false;
}

void TdbTreiber::trLinkTable(zv::sqlite::Query* DataSet) {
    if (SqLiteTreiber) SqLiteTreiber->LinkTable(DataSet);
}

void TdbTreiber::trUnLinkTable() {
    if (SqLiteTreiber) SqLiteTreiber->UnLinkTable();
}

void TdbTreiber::trResetDatenbank() {
    if (SqLiteTreiber) SqLiteTreiber->ResetDatenbank();
}

bool TdbTreiber::trErstelleIndexe() { return SqLiteTreiber ? SqLiteTreiber->ResetIndexeFuerTabelle("", "", "") : false; }

bool TdbTreiber::trHatZeilen() { return SqLiteTreiber && SqLiteTreiber->HatZeilen(); }

bool TdbTreiber::trIndexeAufschieben() { return SqLiteTreiber && SqLiteTreiber->IndexeAufschieben(); }

bool TdbTreiber::trIndexeNachholen() { return SqLiteTreiber && SqLiteTreiber->IndexeNachholen(); }

bool TdbTreiber::trLoescheIndexe() { return SqLiteTreiber ? SqLiteTreiber->LoescheIndexeVonTabelle("", "", "") : false; }
