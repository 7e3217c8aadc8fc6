// TdbContestBase: the record pairs, reloading them from the table handle, and the
// writes (Change, Add, Clear).
#include "contest/contesttable.h"

#include "base/strings.h"

#include <cstring>

namespace {

// Raw byte copy out of the table layer's buffer: p must point to at least sizeof(T) readable
// bytes, since no length is passed or checked here.
template <class T>
void ausPuffer(const void* p, T& satz) {
    std::memcpy(static_cast<void*>(&satz), p, sizeof(T));
}

// Returns the bytes written, so the buffer behind p must have room for one whole record of the
// type.
template <class T>
std::size_t inPuffer(const T& satz, void* p) {
    std::memcpy(p, static_cast<const void*>(&satz), sizeof(T));
    return sizeof(T);
}

// Every record holds its number at the same place, after the deletion word.
constexpr std::size_t kNummerOffset = 4;
// Add reads the number back from the raw buffer at this offset without knowing the record type, so
// a field moved in any of the four records has to stop the build.
static_assert(offsetof(TContestKopf, Nummer) == kNummerOffset && offsetof(TContestKopfZus, Nummer) == kNummerOffset);
static_assert(offsetof(TContLog, Nummer) == kNummerOffset && offsetof(TContLog99, Nummer) == kNummerOffset);

} // namespace

TdbContestBase::TdbContestBase(enumContest typ, std::int32_t Nr, enumTreiberTyp TreiberTyp)
    : TdbBase(TreiberTyp), Typ(typ), LogNummer(Nr) {
    // The table is opened only if no handle exists yet; mitopendb keeps the result, so the
    // destructor closes only what this object opened itself.
    if (getDB() == nullptr) mitopendb = DatContest().Open({Typ}, Nr, TreiberTyp, TreiberLocal);
}

TdbContestBase::~TdbContestBase() {
    if (mitopendb) DatContest().Close({Typ}, false, TreiberTyp, TreiberLocal);
}

// The handle is looked up anew on each call, not kept in the object, and it may be null.
TdbTreiber* TdbContestBase::getDB() { return DatContest().GetDB(Typ, TreiberTyp, TreiberLocal); }

// The three kinds that share the TContLog record pair. eContestQSO99 is left out because it has
// its own record, TContLog99.
bool TdbContestBase::istQSOTabelle() const {
    return Typ == enumContest::eContestQSO || Typ == enumContest::eContestQSO2 || Typ == enumContest::eContestQSOTemp;
}

// Copies the current row from the table handle's buffer into the iRec of the table's kind. The
// edit record neuRec follows only with updateNeuRec; otherwise changes not yet written survive the
// reload. The second flag has no effect here.
void TdbContestBase::reload_(bool updateNeuRec, bool, bool erzwingen) {
    satzFehler_ = false;
    void* p = getPRec(erzwingen);
    if (p == nullptr) return;
    // A row whose record is too short leaves the records as they are (the table layer
    // has reported it).
    if (TdbTreiber* db = getDB(); db && db->SqLiteTreiber && db->SqLiteTreiber->BlobError != 0) {
        // From here on Change refuses to write, until a later reload_, Add or Clear resets the
        // flag.
        satzFehler_ = true;
        return;
    }
    switch (Typ) {
    case enumContest::eContestKopf:
        ausPuffer(p, iRecContestKopf);
        if (updateNeuRec) neuRecContestKopf = iRecContestKopf;
        break;
    case enumContest::eContestKopfZus:
        ausPuffer(p, iRecContestKopfZus);
        if (updateNeuRec) neuRecContestKopfZus = iRecContestKopfZus;
        break;
    case enumContest::eContestQSO:
    case enumContest::eContestQSO2:
    case enumContest::eContestQSOTemp:
        ausPuffer(p, iRecContestQSO);
        if (updateNeuRec) neuRecContestQSO = iRecContestQSO;
        break;
    case enumContest::eContestQSO99:
        ausPuffer(p, iRecContestQSO99);
        if (updateNeuRec) neuRecContestQSO99 = iRecContestQSO99;
        break;
    }
}

// The number comes from iRec, not from the edit record: a number altered in neuRec does not change
// the key built here.
std::string TdbContestBase::getHauptKeyStr() {
    std::int32_t nummer = 0;
    switch (Typ) {
    case enumContest::eContestKopf: nummer = iRecContestKopf.Nummer; break;
    case enumContest::eContestKopfZus: nummer = iRecContestKopfZus.Nummer; break;
    case enumContest::eContestQSO:
    case enumContest::eContestQSO2:
    case enumContest::eContestQSOTemp: nummer = iRecContestQSO.Nummer; break;
    case enumContest::eContestQSO99: nummer = iRecContestQSO99.Nummer; break;
    }
    return ToStrings::link2KeyStr(nummer, TreiberTyp == eTreiberIsam);
}

// Key numbers count from 1 and depend on the kind. For the two header kinds they are the keys
// FindeNr looks a number up with, 3 and 1.
std::uint8_t TdbContestBase::getHauptKeyNr() {
    switch (Typ) {
    case enumContest::eContestKopf: return 3;
    case enumContest::eContestQSO:
    case enumContest::eContestQSO99:
    case enumContest::eContestQSO2: return 4;
    case enumContest::eContestKopfZus:
    case enumContest::eContestQSOTemp: return 1;
    }
    return 1;
}

// This and the following wrappers pass the base result through gelesen, as suche does, so lookups,
// steps and searches report success by the same rule.
bool TdbContestBase::Finde(const std::string& was, int index, bool updateNeuRec, enumDBLimitTyp dbLimit,
                           const SQLZusatz& z) {
    return gelesen(TdbBase::Finde(was, index, updateNeuRec, dbLimit, z));
}

bool TdbContestBase::Erste(int index, enumDBLimitTyp dbLimit, const SQLZusatz& z) {
    return gelesen(TdbBase::Erste(index, dbLimit, z));
}

bool TdbContestBase::Letzte(int index, enumDBLimitTyp dbLimit) { return gelesen(TdbBase::Letzte(index, dbLimit)); }

bool TdbContestBase::Naechste(bool mitFindeIntern, bool mitFuelleRec) {
    return gelesen(TdbBase::Naechste(mitFindeIntern, mitFuelleRec));
}

bool TdbContestBase::FindByRef(int ref) { return gelesen(TdbBase::FindByRef(ref)); }

std::size_t TdbContestBase::neuRecInPuffer(void* p) const {
    switch (Typ) {
    case enumContest::eContestKopf: return inPuffer(neuRecContestKopf, p);
    case enumContest::eContestKopfZus: return inPuffer(neuRecContestKopfZus, p);
    case enumContest::eContestQSO:
    case enumContest::eContestQSO2:
    case enumContest::eContestQSOTemp: return inPuffer(neuRecContestQSO, p);
    case enumContest::eContestQSO99: return inPuffer(neuRecContestQSO99, p);
    }
    // Reached only if Typ holds none of the listed kinds; nothing has been written to p then.
    return 0;
}

void TdbContestBase::neuRecWirdIRec() {
    switch (Typ) {
    case enumContest::eContestKopf: iRecContestKopf = neuRecContestKopf; break;
    case enumContest::eContestKopfZus: iRecContestKopfZus = neuRecContestKopfZus; break;
    case enumContest::eContestQSO:
    case enumContest::eContestQSO2:
    case enumContest::eContestQSOTemp: iRecContestQSO = neuRecContestQSO; break;
    case enumContest::eContestQSO99: iRecContestQSO99 = neuRecContestQSO99; break;
    }
}

// Writes the whole edit record over the current row. iRec takes over the new contents only after
// ChangePrim has succeeded, so after a failed write neuRec still holds the edit.
bool TdbContestBase::Change(enumDBChangeTyp Fast) {
    // Never write over a row that could not be read: the edit record is not its record.
    if (satzFehler_) return false;
    // The row has to be positioned before its buffer is requested and filled; if that fails,
    // nothing is written.
    if (!FindeIntern(false)) return false;
    // The whole record is put into the buffer next: the row need not be read back.
    void* p = getPRecZumUeberschreiben(ContestSatzGroesse(Typ));
    if (p == nullptr) return false;
    neuRecInPuffer(p);
    if (!ChangePrim(Fast, 0)) return false;
    neuRecWirdIRec();
    return true;
}

// Stores neuRec as a new row. satzFehler_ is not tested, unlike in Change, because no existing row
// is overwritten; a successful Add resets it.
bool TdbContestBase::Add(enumDBAddTyp Fast) {
    ClearPrim();
    TdbTreiber* db = getDB();
    if (db == nullptr) return false;
    void* p = getPRec(false);
    if (p == nullptr) return false;
    neuRecInPuffer(p);
    if (!AddPrim(Fast, 0)) return false;
    // The number the table gave the row: under SQLite the row reference (the auto key of
    // every kind but the tallies, whose number is the one written); under ISAM the
    // engine put it into the record buffer.
    std::int32_t nummer = 0;
    // Example: a QSO that SQLite stores as row 57 gets Nummer 57, whatever number neuRecInPuffer
    // put into the buffer. For eContestKopfZus the buffer still holds the number just written, so
    // it is read from there.
    if (db->SqLiteTreiber && Typ != enumContest::eContestKopfZus)
        nummer = db->trGetWorkRefNr();
    else
        std::memcpy(&nummer, static_cast<const char*>(p) + kNummerOffset, sizeof nummer);
    switch (Typ) {
    case enumContest::eContestKopf: neuRecContestKopf.Nummer = nummer; break;
    case enumContest::eContestKopfZus: neuRecContestKopfZus.Nummer = nummer; break;
    case enumContest::eContestQSO:
    case enumContest::eContestQSO2:
    case enumContest::eContestQSOTemp: neuRecContestQSO.Nummer = nummer; break;
    case enumContest::eContestQSO99: neuRecContestQSO99.Nummer = nummer; break;
    }
    // Must come after the number is set: getHauptKeyStr builds its key from iRec, which would
    // otherwise keep the number from before the Add.
    neuRecWirdIRec();
    satzFehler_ = false;
    return true;
}

// Empties both records of the pair and lifts a read error. Nothing is written to the table;
// copyFrom calls this before it fills the edit record for an Add.
void TdbContestBase::Clear() {
    ClearPrim();
    satzFehler_ = false;
    switch (Typ) {
    case enumContest::eContestKopf: iRecContestKopf = neuRecContestKopf = TContestKopf{}; break;
    case enumContest::eContestKopfZus: iRecContestKopfZus = neuRecContestKopfZus = TContestKopfZus{}; break;
    case enumContest::eContestQSO:
    case enumContest::eContestQSO2:
    case enumContest::eContestQSOTemp: iRecContestQSO = neuRecContestQSO = TContLog{}; break;
    case enumContest::eContestQSO99: iRecContestQSO99 = neuRecContestQSO99 = TContLog99{}; break;
    }
}

// These four read the edit record, so they show changes not yet written. For the header kinds and
// eContestQSO99 they give '\0' or an empty string.
char TdbContestBase::BandCode() const { return istQSOTabelle() ? neuRecContestQSO.Bandcode : '\0'; }
char TdbContestBase::ZuBand() const { return istQSOTabelle() ? neuRecContestQSO.ZuBand : '\0'; }
std::string TdbContestBase::Mode() const { return istQSOTabelle() ? neuRecContestQSO.Mode.str() : std::string(); }
std::string TdbContestBase::Call() const { return istQSOTabelle() ? neuRecContestQSO.CALL.str() : std::string(); }

// Gives a reference instead of the copy getRecKopf makes: it shows later edits of
// neuRecContestKopf and is valid only while this object lives. Other kinds share one static empty
// record, so the reference never points to a temporary.
const TContestKopf& TdbContest::leseKopf() const {
    static const TContestKopf keiner{};
    return Typ == enumContest::eContestKopf ? neuRecContestKopf : keiner;
}

TContestKopf TdbContestBase::getRecKopf() const {
    return Typ == enumContest::eContestKopf ? neuRecContestKopf : TContestKopf{};
}

// Sets both records without touching the table, and ignores the call for another kind. As iRec is
// set too, getHauptKeyStr then names the row with T's number, whereas copyFrom replaces only the
// edit record.
void TdbContestBase::setRec(const TContestKopf& T) {
    if (Typ != enumContest::eContestKopf) return;
    neuRecContestKopf = iRecContestKopf = T;
}

TContestKopfZus TdbContestBase::getRecKopfZus() const {
    return Typ == enumContest::eContestKopfZus ? neuRecContestKopfZus : TContestKopfZus{};
}

void TdbContestBase::setRec(const TContestKopfZus& T) {
    if (Typ != enumContest::eContestKopfZus) return;
    neuRecContestKopfZus = iRecContestKopfZus = T;
}

TContLog TdbContestBase::getRecQSO() const { return istQSOTabelle() ? neuRecContestQSO : TContLog{}; }

// Accepted for all three kinds that use TContLog; satzFehler_ stays as it was, so after a failed
// read Change still refuses.
void TdbContestBase::setRec(const TContLog& T) {
    if (!istQSOTabelle()) return;
    neuRecContestQSO = iRecContestQSO = T;
}

TContLog99 TdbContestBase::getRecQSO99() const {
    return Typ == enumContest::eContestQSO99 ? neuRecContestQSO99 : TContLog99{};
}

void TdbContestBase::setRec(const TContLog99& T) {
    if (Typ != enumContest::eContestQSO99) return;
    neuRecContestQSO99 = iRecContestQSO99 = T;
}
