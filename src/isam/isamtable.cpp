// The public table driver: each IFD* operation is the frame of IFDriverLow around one
// primitive. Functions answer their error value when the frame's begin left an error.
#include "isam/isamtable.h"

#include "base/exitchain.h"
#include "base/globals.h"
#include "base/strings.h"
#include "isam/isamengine.h"
#include "platform/paths.h"

#include <cstring>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

// Numbers this layer records by itself. Failures of the engine are recorded under the engine's own
// number from IsamStatusCode instead.
enum : std::int32_t {
    ErrKeyLenTooLong = 28685,
    ErrKeyNrTooHigh = 28709,
    ErrNoCurrentRecord = 28715,
    ErrWriteLenTooLong = 28716,
    ErrKeyLenZero = 28717,
    ErrReadLenTooShort = 28739,
    ErrWriteLenTooShort = 28740,
    ErrNoAutoField = 28745,
    ErrInitValue = 28746,
    ErrIncValue = 28747,
    ErrLockLeft = 28765,
    ErrNoRelationAutoKey = 28695,
    ErrRelatedNoAutoKey = 28696,
    ErrNoDerivedKey = 28750,
    ErrRelatedNoDerivedKey = 28751,
    ErrDoubleLink = 28720,
    ErrNoSecondaryLink = 28762,
    ErrReadOnlyRebuild = 28767,
};

// Shortens a key to its first kIFDKeyLaenge characters and answers a shorter one unchanged. Keys
// that differ only behind that limit therefore count as the same key from here on.
IFDKeyStr cut(const IFDKeyStr& k) { return k.size() > kIFDKeyLaenge ? k.substr(0, kIFDKeyLaenge) : k; }

// The repair of a data file that a crash left empty: a 0-byte ".DAT" is deleted and,
// where a ".ALT" of the same name lies beside it, replaced by that file (the index is
// rebuilt at the open). Input/output errors of this step are ignored.
void repairEmptiedDataFile(const std::string& fileName) {
    std::string name = fileName;
    // The name ends before the first ".DAT", whatever follows it: "A.DAT" becomes "A", from which
    // the three file names are formed. A name without ".DAT" is used whole.
    if (const auto p = name.find(".DAT"); p != std::string::npos) name.resize(p);
    std::error_code ec;
    const fs::path dat = zv::paths::toFs(name + ".DAT");
    // A missing file leaves here at the first test. The error-code overloads report instead of
    // throwing, so a size that cannot be read also ends the repair and nothing is deleted.
    if (!fs::is_regular_file(dat, ec) || fs::file_size(dat, ec) != 0 || ec) return;
    fs::remove(dat, ec);
    const fs::path alt = zv::paths::toFs(name + ".ALT");
    if (fs::exists(alt, ec)) {
        fs::rename(alt, dat, ec);
        // The index belongs to the data file that was just replaced, so it must not stay beside
        // the new one.
        fs::remove(zv::paths::toFs(name + ".IX"), ec);
    }
}

// A name with a drive, a network path or a full path of this system stays as it is;
// a bare name lies in the program folder.
std::string withFolder(const std::string& name) {
    // A colon at any position counts as a drive. Otherwise GlobProgDir is put directly in front,
    // without a separator, so it has to end with one.
    if (name.find(':') != std::string::npos || name.rfind("\\\\", 0) == 0 || name.rfind('/', 0) == 0) return name;
    return GlobProgDir + name;
}

} // namespace

// Answers nullptr for a null pointer as well as for a driver of another class, so callers have to
// test the result.
IFDTableDriver* IFDTableDriver::From(IFDriverPtr p) { return dynamic_cast<IFDTableDriver*>(p); }

// Key numbers run from 1 to NrOfKeys; with 3 keys, both 0 and 4 are refused and recorded under the
// same error. It is called inside an operation's body, which then skips its primitive, so the
// caller gets the preset result. The parameter is an int so that negative and oversized numbers
// arrive here unchanged.
bool IFDTableDriver::keyNrOk(int KeyNr) {
    if (KeyNr >= 1 && KeyNr <= NrOfKeys) return true;
    IFDDebug().PushError(this, -1, ErrKeyNrTooHigh, KeyNr, 0, 1);
    return false;
}

// ---- construction and files ----

bool IFDTableDriver::InitEMS(IFDriver** aIFDAdresse, const IFDOeffnen& w) {
    const std::string name = w.DriverName.substr(0, kIFDNameLaenge);
    // The repair deletes and renames files, so a read-only open must not reach it. It comes before
    // Init so that the replacement is in place when the base class gets the file name.
    if (!w.ReadOnly) repairEmptiedDataFile(w.FileName);
    const std::string file = withFolder(w.FileName);
    adresse = aIFDAdresse;
    ifdAnzahl = 0;
    bool ok = false;
    // The frame is written out by hand here: InitFunction and ExitFunction enclose the work, and
    // ExitFunction has to run whether or not Init succeeded.
    InitFunction(0x0027);
    // An error left by the begin of the frame skips Init, and the answer stays false. Creating a
    // missing file is not asked for in read-only mode, even if the caller wants it.
    if (IFDMaxErrorClass == 0)
        ok = IFDriverLow::Init(name, file, w.Save, w.Net, w.VarRec, w.CreateOnFail && !w.ReadOnly, w.DatSLen,
                               w.NrOfKeys, w.WorkBuffer, w.BufferSize, w.KeyBuild, w.Retries);
    // The flags are set only after a successful Init; a failed one leaves them as they were.
    if (ok && w.ReadOnly) ReadOnly = AllReadOnly = true;
    ExitFunction(false);
    // Two base classes carry a DriverName of their own; the copy keeps both equal.
    IFDriver::DriverName = IFbiDriver::DriverName;
    return ok;
}

// Closes a registered driver through a normal operation, then removes what other drivers still
// hold of it. The second part runs for an unregistered driver too, and also when the close failed
// with an exception that was swallowed.
IFDTableDriver::~IFDTableDriver() {
    if (Registered()) {
        // An exception that left a destructor would terminate the program on the spot, so each one
        // is caught here. A fatal database error ends the program through IFDStopProgram instead.
        try {
            RunOperation(0x1028, false, [&] { Destroy(); });
        } catch (const EDBError&) {
            // A fatal class while closing: the program ends as after any fatal error.
            IFDStopProgram();
        } catch (...) {
        }
    }
    // Whatever stayed (a driver another one still relates to, an operation running):
    // no relation and no list keeps pointing at this object.
    for (IFDriverPtr d = IFDDriverList; d; d = d->Next_) {
        // Here p points to the link that leads to the current entry: first the list head, later
        // the NextRelationDsc of the entry before. An entry is thus taken out by overwriting *p,
        // with no special case for the first one. In the list A, B, C, removing B leaves p on A's
        // link, which now leads to C.
        for (RelationDescr** p = &d->RelationListPtr; *p;) {
            if ((*p)->RelationDPtr == this) {
                RelationDescr* gone = *p;
                *p = gone->NextRelationDsc;
                // The successor was read out of the entry before this delete. After it p is not
                // advanced, because *p is already the next entry to test; advancing would skip
                // one.
                delete gone;
            } else {
                // Only an entry that stays moves p on.
                p = &(*p)->NextRelationDsc;
            }
        }
    }
    RemoveRelationDriverList();
}

void IFDTableDriver::IFDCreateFile() { RunOperation(0x1017, false, [&] { CreateFilePrim(); }); }
// The body is empty on purpose: whatever opening takes place is done by the frame of RunOperation
// itself.
void IFDTableDriver::IFDOpenFile() { RunOperation(0x2019, false, [] {}); }
void IFDTableDriver::IFDCloseFile() { RunOperation(0x101A, false, [&] { CloseFilePrim(nullptr); }); }
void IFDTableDriver::IFDDeleteFile() { RunOperation(0x1052, false, [&] { DeleteFilePrim(); }); }
void IFDTableDriver::IFDRebuildIndex() {
    RunOperation(0x1018, false, [&] {
        // The return leaves only the body; the end of the frame still runs. The refusal comes
        // before the close, so a read-only driver keeps its state.
        if (ReadOnly) return PushErrorSelfM100(ErrReadOnlyRebuild, 1);
        IFDCloseAllPrim();
        // The primitives called here answer nothing, so IFDMaxErrorClass is the only sign of a
        // failed close. The rebuild must not start on files that could not be closed.
        if (IFDMaxErrorClass == 0) RebuildPrim();
    });
}

// ---- keys, buffers and settings ----

void IFDTableDriver::IFDDefineKey(std::uint16_t PKeyNr, std::uint16_t PKeyLen, bool PAllowDupKey) {
    // The checks come before the first change, so a refused definition leaves the existing
    // descriptor intact.
    RunOperation(0x1029, false, [&] {
        DebugStack& st = IFDDebug();
        if (PKeyNr == 0 || PKeyNr > NrOfKeys) return st.PushError(this, -1, ErrKeyNrTooHigh, PKeyNr, 0, 1);
        if (PKeyLen > kIFDKeyLaenge) return st.PushError(this, -1, ErrKeyLenTooLong, PKeyNr, 0, 2);
        if (PKeyLen == 0) return st.PushError(this, -1, ErrKeyLenZero, PKeyNr, 0, 2);
        KeyDescriptorDef& k = Key(PKeyNr);
        // The whole descriptor is reset, including KeyName and AutoKey. Names, auto fields and
        // auto values therefore have to be set after the key is defined, and again after it is
        // redefined.
        k = KeyDescriptorDef{};
        k.Initialized = true;
        // KeyLen has 8 bits. The limit test above is what keeps this cast from cutting the length,
        // so kIFDKeyLaenge must not grow beyond 255.
        k.KeyLen = static_cast<std::uint8_t>(PKeyLen);
        k.AllowDupKey = PAllowDupKey;
        // Start and step of 1 are the smallest values that IFDSetAutoValues accepts.
        k.Initial = 1;
        k.Increment = 1;
    });
}

void IFDTableDriver::IFDSetKeyName(std::uint16_t PKeyNr, const std::string& PKeyName) {
    RunOperation(0x1087, false, [&] {
        if (PKeyNr == 0 || PKeyNr > NrOfKeys) return IFDDebug().PushError(this, -1, ErrKeyNrTooHigh, PKeyNr, 0, 1);
        Key(PKeyNr).KeyName = PKeyName;
    });
}

// An empty answer can mean a key without a name or a refused key number; only the recorded error
// tells them apart.
std::string IFDTableDriver::IFDGetKeyName(std::uint16_t PKeyNr) {
    std::string r;
    RunOperation(0x1088, false, [&] {
        if (PKeyNr == 0 || PKeyNr > NrOfKeys) return IFDDebug().PushError(this, -1, ErrKeyNrTooHigh, PKeyNr, 0, 1);
        r = Key(PKeyNr).KeyName;
    });
    return r;
}

void IFDTableDriver::IFDSetAutoKey(std::uint16_t AutoKeyNr, std::int32_t& AutoKey) {
    RunOperation(0x102A, false, [&] { SetAutoKeyPrim(AutoKeyNr, AutoKey); });
}

// Sets start and step of an automatic key. The key must already be defined and have its AutoKey
// set, and both values must be at least 1. Nothing is stored until all checks have passed: 1000
// with a step of 0 is refused with ErrIncValue and the old start stays.
void IFDTableDriver::IFDSetAutoValues(std::uint16_t AutoKeyNr, std::int32_t InitValue, std::int32_t IncValue) {
    RunOperation(0x105B, false, [&] {
        DebugStack& st = IFDDebug();
        if (AutoKeyNr == 0 || AutoKeyNr > NrOfKeys || !KeyValid(AutoKeyNr))
            return st.PushError(this, -1, ErrKeyNrTooHigh, AutoKeyNr, 0, 1);
        if (!Key(AutoKeyNr).AutoKey) return st.PushError(this, -1, ErrNoAutoField, AutoKeyNr, 0, 2);
        if (InitValue < 1) return st.PushError(this, -1, ErrInitValue, AutoKeyNr, 0, 3);
        if (IncValue < 1) return st.PushError(this, -1, ErrIncValue, AutoKeyNr, 0, 4);
        Key(AutoKeyNr).Initial = InitValue;
        Key(AutoKeyNr).Increment = IncValue;
    });
}

// Unlike keyNrOk, this accepts 0.
void IFDTableDriver::IFDSetActiveKeyNr(std::uint16_t KeyNr) {
    RunOperation(0x1068, false, [&] {
        if (KeyNr > NrOfKeys) return IFDDebug().PushError(this, -1, ErrKeyNrTooHigh, KeyNr, 0, 1);
        ActiveKeyNr = KeyNr;
        // The remembered key belonged to the earlier choice, so it is forgotten, even when the
        // same number is set again. With LastKeyRef at 0, IFDGetLastUserKey answers an empty key.
        LastUserKey.clear();
        LastKeyRef = 0;
    });
}

std::uint16_t IFDTableDriver::IFDGetActiveKeyNr() {
    std::uint16_t r = 0;
    RunOperation(0x1076, false, [&] { r = ActiveKeyNr; });
    return r;
}

// Writes the same counter as IFDSetLockRetries, so the later of the two calls wins. The callback
// set there is left alone.
void IFDTableDriver::IFDSetRetries(std::uint16_t NrOfRetries) {
    RunOperation(0x102F, false, [&] { Retries = NrOfRetries; });
}

void IFDTableDriver::IFDSetLockRetries(std::uint16_t IDNrRetries, FuncUserYesNo IDUserAnswer) {
    RunOperation(0x1049, false, [&] {
        FuncYesNoRequest = std::move(IDUserAnswer);
        Retries = IDNrRetries;
    });
}

void IFDTableDriver::IFDGetLockRetries(std::uint16_t& IDNrRetries, FuncUserYesNo& IDUserAnswer) {
    RunOperation(0x104A, false, [&] {
        IDNrRetries = Retries;
        IDUserAnswer = FuncYesNoRequest;
    });
}

void IFDTableDriver::IFDSetReadOnlyMode(bool IDReadOnly, bool IDAllReadOnly) {
    RunOperation(0x107F, false, [&] {
        // Checked before anything changes: with a lock left, the file stays open and both flags
        // keep their values.
        if (LockIsLeft()) return PushErrorSelfM100(ErrLockLeft, 1);
        // The file is closed before the flags change, so that it is not kept open in the former
        // mode.
        CloseFilePrim(nullptr);
        AllReadOnly = IDAllReadOnly;
        // AllReadOnly includes ReadOnly: a call with false and true switches both on.
        ReadOnly = IDReadOnly || IDAllReadOnly;
    });
}

void IFDTableDriver::IFDSetActBuffersOnDataChange(bool Act) {
    RunOperation(0x1069, false, [&] { ActBuffersOnDataChange = Act; });
}
bool IFDTableDriver::IFDGetActBuffersOnDataChange() {
    bool r = false;
    RunOperation(0x106A, false, [&] { r = ActBuffersOnDataChange; });
    return r;
}
void IFDTableDriver::IFDSetCheckDepExOnDelete(bool Check) {
    RunOperation(0x107C, false, [&] {
        // Switching the check on needs a derived key for all dependents, as reported by
        // DerivedKeyExForAllDep; otherwise the old setting stays. Switching it off is never
        // refused here. The number is the same as ErrRelatedNoDerivedKey.
        if (Check && !DerivedKeyExForAllDep()) return PushErrorSelfM100(28751, 1);
        CheckDepExOnDelete = Check;
    });
}
bool IFDTableDriver::IFDGetCheckDepExOnDelete() {
    bool r = false;
    RunOperation(0x107D, false, [&] { r = CheckDepExOnDelete; });
    return r;
}
void IFDTableDriver::IFDSetCheckRelations(bool Check) {
    RunOperation(0x1078, false, [&] { CheckRelations = Check; });
}
bool IFDTableDriver::IFDGetCheckRelations() {
    bool r = false;
    RunOperation(0x1079, false, [&] { r = CheckRelations; });
    return r;
}
void IFDTableDriver::IFDSetFlushAfterWrite_(bool FlushMode) {
    RunOperation(0x106C, false, [&] { FlushAfterWrite = FlushMode; });
}
bool IFDTableDriver::IFDGetFlushAfterWrite_() {
    bool r = false;
    RunOperation(0x106D, false, [&] { r = FlushAfterWrite; });
    return r;
}
void IFDTableDriver::IFDSetReXUserProc(ReXUserProc proc) {
    RunOperation(0x1066, false, [&] { ProcReXUser = std::move(proc); });
}
void IFDTableDriver::IFDNoReXUserProc() {
    RunOperation(0x1067, false, [&] { ProcReXUser = nullptr; });
}

void IFDTableDriver::IFDSetWriteWorkLen(std::uint16_t Len) {
    RunOperation(0x1033, false, [&] {
        // Without VarRec the call is ignored and no error is recorded.
        if (!VarRec) return;
        if (Len > BufferSize) return PushErrorSelfM100(ErrWriteLenTooLong, 1);
        // The accepted range is 5 up to BufferSize; with a buffer of 200 bytes, 4 and 201 are both
        // refused.
        if (Len <= 4) return PushErrorSelfM100(ErrWriteLenTooShort, 2);
        // The current length changes together with the write length, so IFDGetWorkLen and
        // IFDClearWorkBufferUnused follow at once.
        WriteWorkLen = WorkLen = Len;
    });
}

void IFDTableDriver::IFDSetReadWorkLen(std::uint16_t Len) {
    RunOperation(0x104B, false, [&] {
        if (!VarRec) return;
        // The smallest read length is 4, one less than the smallest write length. WorkLen is not
        // touched here.
        if (Len < 4) return PushErrorSelfM100(ErrReadLenTooShort, 1);
        ReadWorkLen = Len;
    });
}

std::uint16_t IFDTableDriver::IFDGetWorkLen() {
    std::uint16_t r = 0;
    RunOperation(0x1032, false, [&] { r = WorkLen; });
    return r;
}
// Answers -1 if the operation could not run. IFDGetRelations and IFDGetRelationTo take a number of
// 0 or below as "no current record".
std::int32_t IFDTableDriver::IFDGetWorkRefNr() {
    std::int32_t r = -1;
    RunOperation(0x103E, false, [&] { r = WorkRefNr; });
    return r;
}
// Answers the address of the working buffer, not a copy, so a change made through it is seen by
// the next operation that reads the buffer, such as IFDBuildKeyWithNumber.
void* IFDTableDriver::IFDGetWorkBufferAddress() {
    void* r = nullptr;
    RunOperation(0x105A, false, [&] { r = WorkBuffer; });
    return r;
}
std::string IFDTableDriver::IFDGetDriverName() {
    std::string r;
    RunOperation(0x1064, false, [&] { r = IFbiDriver::DriverName; });
    return r;
}
IFDKeyStr IFDTableDriver::IFDGetLastUserKey() {
    IFDKeyStr r;
    RunOperation(0x1030, false, [&] {
        // LastKeyRef decides whether the remembered key is valid; at 0 or below the answer stays
        // empty, whatever LastUserKey holds.
        if (LastKeyRef > 0) r = LastUserKey;
    });
    return r;
}
std::int32_t IFDTableDriver::IFDGetLastKeyRef() {
    std::int32_t r = 0;
    RunOperation(0x1031, false, [&] { r = LastKeyRef; });
    return r;
}
IFDKeyStr IFDTableDriver::IFDBuildKeyWithNumber(int KeyNr) {
    IFDKeyStr r;
    RunOperation(0x103F, false, [&] {
        // The key is formed from the present bytes of the working buffer, so changes that were not
        // yet written to the file show in it.
        if (keyNrOk(KeyNr)) r = cut(BuildKey(WorkBuffer, KeyNr));
    });
    return r;
}
void IFDTableDriver::IFDRestoreWorkBuffer() { RunOperation(0x1038, false, [&] { RestoreWorkBuffer(); }); }
void IFDTableDriver::IFDClearWorkBuffer() {
    // Clears the full BufferSize, not only the WorkLen bytes in use.
    RunOperation(0x1034, false, [&] { std::memset(WorkBuffer, 0, BufferSize); });
}

void IFDTableDriver::IFDSaveDriverStatus(std::uint16_t KeyNr, DStat& DS) {
    RunOperation(0x1046, false, [&] {
        // The position goes into a local record first and is copied only if no error was recorded,
        // so DS keeps its former content after a failure.
        SavedPos p;
        SaveDriverStatusPrim(KeyNr, p);
        if (IFDMaxErrorClass != 0) return;
        DS.SaveSKeyNr = p.SaveSKeyNr;
        DS.SaveSRefNr = p.SaveSRefNr;
        DS.SaveSKey = p.SaveSKey;
        // The pointer becomes nullptr if the saved driver is not a table driver.
        DS.SaveSDriverPtr = From(p.SaveSDriverPtr);
    });
}

void IFDTableDriver::IFDSetUserCompare(BufferCompareFunc ProcCompare) {
    RunOperation(0x102D, false, [&] { ProcCompBuffers = std::move(ProcCompare); });
}
void IFDTableDriver::IFDResetUserCompare() {
    RunOperation(0x102E, false, [&] {
        // The comparison answers true for equal buffers, not an order as memcmp does. A function
        // given to IFDSetUserCompare has to keep this meaning.
        ProcCompBuffers = [](const void* a, const void* b, std::uint16_t n) { return std::memcmp(a, b, n) == 0; };
    });
}
void IFDTableDriver::IFDClearWorkBufferUnused() {
    RunOperation(0x1035, false, [&] {
        // With a buffer of 200 bytes and a WorkLen of 150, bytes 150 to 199 are cleared. The test
        // also keeps the difference from going negative, which memset would take as a huge length.
        if (WorkLen < BufferSize) std::memset(WorkBuffer + WorkLen, 0, BufferSize - WorkLen);
    });
}
void* IFDTableDriver::IFDGetTempBufferAddress() {
    void* r = nullptr;
    RunOperation(0x103D, false, [&] { r = TempBuffer; });
    return r;
}
void* IFDTableDriver::IFDGetSaveBufferAddress() {
    void* r = nullptr;
    RunOperation(0x105C, false, [&] { r = SaveBuffer; });
    return r;
}
std::uint16_t IFDTableDriver::IFDGetTempLen() {
    std::uint16_t r = 0;
    RunOperation(0x104D, false, [&] { r = TempLen; });
    return r;
}
std::uint16_t IFDTableDriver::IFDGetSaveLen() {
    std::uint16_t r = 0;
    RunOperation(0x105D, false, [&] { r = SaveLen; });
    return r;
}

// ---- relations ----

void IFDTableDriver::IFDSetRelationDriver(IFDTableDriver* RelationDPtr, std::uint16_t RelationAutoKeyNr,
                                          std::int32_t& DerivedKey, std::uint16_t DerivedKeyNr, bool AutomaticLink) {
    RunOperation(0x102B, false,
                 [&] { SetRelationDriverPrim(RelationDPtr, RelationAutoKeyNr, DerivedKey, DerivedKeyNr, AutomaticLink); });
}
void IFDTableDriver::IFDRemoveRelationDriver(IFDTableDriver* RelationDPtr) {
    RunOperation(0x103B, false, [&] { RemoveRelationDriverPrim(RelationDPtr); });
}
bool IFDTableDriver::IFDCheckLinkOk(IFDTableDriver* RelationDPtr, bool UseSecond) {
    bool r = false;
    RunOperation(0x1039, false, [&] { r = CheckLinkOkPrim(RelationDPtr, UseSecond); });
    return r;
}
LastLinkResult IFDTableDriver::IFDGetLastLinkOp() {
    // The preset is the hard error, so an operation that could not run is not mistaken for a
    // successful link.
    LastLinkResult r = LastLinkResult::LinkHardError;
    RunOperation(0x103A, false, [&] { r = LastLinkOp; });
    return r;
}
IFDriverPtr IFDTableDriver::IFDDependentExist() {
    IFDriverPtr r = nullptr;
    RunOperation(0x1045, false, [&] { r = DependentExistPrim(); });
    return r;
}

// Steps through the relation list: nullptr asks for the first entry, and each answer is passed in
// again for the next. With relations to A and B the answers are A, B, nullptr. A driver that is
// not in the list also gives nullptr, but leaves an error recorded by the lookup.
IFDriverPtr IFDTableDriver::IFDGetNextRelationDriver(IFDriverPtr RelationDPtr) {
    IFDriverPtr r = nullptr;
    RunOperation(0x005E, false, [&] {
        if (!RelationDPtr) {
            if (RelationListPtr) r = RelationListPtr->RelationDPtr;
        } else if (RelationDescr* d = CheckAndFindRelationDescrInList(RelationDPtr); d && d->NextRelationDsc) {
            r = d->NextRelationDsc->RelationDPtr;
        }
    });
    return r;
}
IFDriverPtr IFDTableDriver::IFDGetNextDependentDriver(IFDriverPtr DependentDPtr) {
    IFDriverPtr r = nullptr;
    RunOperation(0x1073, false, [&] { r = GetNextDependentDriverPrim(DependentDPtr); });
    return r;
}

namespace {
// An operation on the relation to RelationDPtr; the relation is looked up first (a
// relation that does not exist is recorded by the lookup).
template <class Op>
void onRelation(IFDTableDriver& d, std::int32_t code, IFDriverPtr RelationDPtr, Op op) {
    d.RunOperation(code, false, [&] {
        // The operation gets the list entry itself, so what it assigns stays in the relation. If
        // the lookup finds nothing it is not run, and the callers answer their preset values.
        if (RelationDescr* r = d.CheckAndFindRelationDescrInList(RelationDPtr)) op(*r);
    });
}
} // namespace

void IFDTableDriver::IFDGetRelationDescrRec(IFDriverPtr RelationDPtr, RelationDescRec& RelDRec) {
    onRelation(*this, 0x1075, RelationDPtr, [&](RelationDescr& r) { RelDRec = r; });
}
bool IFDTableDriver::IFDIsRelated(IFDriverPtr RelationDPtr) {
    bool r = false;
    RunOperation(0x106E, false, [&] { r = IsRelatedPrim(RelationDPtr); });
    return r;
}
bool IFDTableDriver::IFDIsRootDriver() {
    bool r = false;
    RunOperation(0x108B, false, [&] { r = DriverIsRelationDriver(); });
    return r;
}
IFDriverPtr IFDTableDriver::IFDCutAutoRelation(IFDriverPtr RelationDPtr) {
    IFDriverPtr r = nullptr;
    RunOperation(0x1042, false, [&] { r = CutAutoRelationPrim(RelationDPtr); });
    return r;
}
std::uint16_t IFDTableDriver::IFDGetRelationKeyNr(IFDriverPtr RelationDPtr) {
    std::uint16_t n = 0;
    onRelation(*this, 0x1040, RelationDPtr, [&](RelationDescr& r) { n = r.RelationAutoKeyNr; });
    return n;
}
std::uint16_t IFDTableDriver::IFDGetDerivedKeyNr(IFDriverPtr RelationDPtr) {
    std::uint16_t n = 0;
    onRelation(*this, 0x1041, RelationDPtr, [&](RelationDescr& r) { n = r.DerivedKeyNr; });
    return n;
}
// Answers what is needed to find this driver's records that belong to the related driver's current
// record: the key value and the number of the key here to search with. Both output variables stay
// untouched if either key number of the relation is 0.
void IFDTableDriver::IFDGetDerivedKeyAndNr(IFDriverPtr RelationDPtr, IFDKeyStr& KeyStr, std::uint16_t& KeyNr) {
    onRelation(*this, 0x1074, RelationDPtr, [&](RelationDescr& r) {
        DebugStack& st = IFDDebug();
        if (r.RelationAutoKeyNr == 0) {
            // The fault concerns a pair of drivers, so one error is recorded for each side.
            st.PushError(this, -1, ErrNoRelationAutoKey, 0, 0, 3);
            return st.PushError(r.RelationDPtr, -1, ErrRelatedNoAutoKey, 0, 0, 3);
        }
        if (r.DerivedKeyNr == 0) {
            st.PushError(this, -1, ErrNoDerivedKey, 0, 0, 4);
            return st.PushError(r.RelationDPtr, -1, ErrRelatedNoDerivedKey, 0, 0, 4);
        }
        IFDriverLow& rd = *r.RelationDPtr;
        // The value comes from the related driver's working buffer and its own key, while KeyNr
        // counts in this driver. The two numbers must not be exchanged.
        KeyStr = cut(rd.BuildKey(rd.WorkBuffer, r.RelationAutoKeyNr));
        KeyNr = r.DerivedKeyNr;
    });
}
void IFDTableDriver::IFDSetSecondaryRelation(IFDriverPtr RelationDPtr, std::int32_t& ISecondaryLink,
                                             std::uint16_t ISecDerivedKeyNr) {
    onRelation(*this, 0x103C, RelationDPtr, [&](RelationDescr& r) {
        // Only the address is kept, and IFDGetRelationTo reads through it later. The variable
        // therefore has to live as long as the relation uses it, and its value at the time of the
        // read counts.
        r.SecondaryLink = &ISecondaryLink;
        r.SecDerivedKeyNr = ISecDerivedKeyNr;
    });
}
void* IFDTableDriver::IFDGetSecondaryLinkBuffer() {
    void* r = nullptr;
    RunOperation(0x104E, false, [&] { r = SecondaryLinkBuffer; });
    return r;
}
void IFDTableDriver::IFDSetSecondaryLinkBuffer(void* Buffer) {
    // The driver keeps just the address and the caller stays the owner. The buffer must remain
    // valid until another one is set or IFDResetSecondaryLinkBuffer goes back to TempBuffer.
    RunOperation(0x104F, false, [&] { SecondaryLinkBuffer = static_cast<std::uint8_t*>(Buffer); });
}
void IFDTableDriver::IFDResetSecondaryLinkBuffer() {
    RunOperation(0x1050, false, [&] { SecondaryLinkBuffer = TempBuffer; });
}
std::uint16_t IFDTableDriver::IFDGetSecondaryLinkLen() {
    std::uint16_t r = 0;
    RunOperation(0x1051, false, [&] { r = SecondaryLinkLen; });
    return r;
}
void IFDTableDriver::IFDSetRelationDriverLinkOption(IFDriverPtr RelationDPtr, bool DoLink) {
    onRelation(*this, 0x102C, RelationDPtr, [&](RelationDescr& r) {
        // The option is set before the test so that IFDDoubleLinkExists sees the relation as
        // followed; it is taken back if that leads to a double link. Switching off needs no test.
        r.AutomaticLink = DoLink;
        // Following it would reach some driver twice: the relation stays unfollowed.
        if (DoLink && IFDDoubleLinkExists()) {
            PushErrorSelfM100(ErrDoubleLink, 3);
            r.AutomaticLink = false;
        }
    });
}
bool IFDTableDriver::IFDGetRelationDriverLinkOption(IFDriverPtr RelationDPtr) {
    bool b = false;
    onRelation(*this, 0x1043, RelationDPtr, [&](RelationDescr& r) { b = r.AutomaticLink; });
    return b;
}
void IFDTableDriver::IFDSetLinkOptionByte(IFDriverPtr RelationDPtr, std::uint8_t Option) {
    onRelation(*this, 0x1071, RelationDPtr, [&](RelationDescr& r) { r.LinkOptionByte = Option; });
}
std::uint8_t IFDTableDriver::IFDGetLinkOptionByte(IFDriverPtr RelationDPtr) {
    std::uint8_t b = 0;
    onRelation(*this, 0x1072, RelationDPtr, [&](RelationDescr& r) { b = r.LinkOptionByte; });
    return b;
}

// ---- locks and sizes ----

namespace {
template <class Op>
void lockOp(IFDTableDriver& d, std::int32_t code, Op op) {
    d.RunOperation(code, false, [&] {
        // The engine calls answer a value above 0 on failure. The number itself is then taken from
        // IsamStatusCode, which has to be read before another engine call changes it.
        if (op() > 0) IFDDebug().PushError(&d, -1, IsamStatusCode, 0, 0, 1);
    });
}
} // namespace

void IFDTableDriver::IFDLockRec(std::int32_t Rec) { lockOp(*this, 0x2001, [&] { return biLockRec(Rec); }); }
void IFDTableDriver::IFDUnlockRec(std::int32_t Rec) { lockOp(*this, 0x2002, [&] { return biUnLockRec(Rec); }); }
void IFDTableDriver::IFDUnLockAllRecs() { lockOp(*this, 0x2085, [&] { return biUnLockAllRecs(); }); }
void IFDTableDriver::IFDLockFileBlock() { lockOp(*this, 0x2003, [&] { return biLockFileBlock(); }); }
void IFDTableDriver::IFDReadLockFileBlock() { lockOp(*this, 0x2004, [&] { return biReadLockFileBlock(); }); }
void IFDTableDriver::IFDUnLockFileBlock() { lockOp(*this, 0x2005, [&] { return biUnLockFileBlock(); }); }

std::uint16_t IFDTableDriver::IFDGetInternalDialogID() {
    std::uint16_t r = 0;
    RunOperation(0x2086, false, [&] { r = biGetInternalDialogID(); });
    return r;
}

namespace {
// A size the engine answers from the open file block; -1 with its number recorded when
// it cannot.
template <class Op>
std::int32_t sizeOp(IFDTableDriver& d, std::int32_t code, Op op) {
    std::int32_t r = -1;
    d.RunOperation(code, false, [&] {
        // The result is a size, so its value cannot show a failure as it does in lockOp.
        // IsamStatusOk decides, and it is read directly after the call.
        const std::int32_t v = op();
        if (IsamStatusOk)
            r = v;
        else
            d.PushErrorSelfM1IE00(1);
    });
    return r;
}
} // namespace

std::int32_t IFDTableDriver::IFDMinimumDatKeys(std::int32_t Space) {
    return sizeOp(*this, 0x2061, [&] { return biMinimumDatKeys(Space, false); });
}
std::int32_t IFDTableDriver::IFDKeyRecordSize() {
    return sizeOp(*this, 0x2062, [&] { return biKeyRecordSize(false); });
}
std::int32_t IFDTableDriver::IFDDatRecordSize() {
    return sizeOp(*this, 0x2063, [&] { return biDatRecordSize(false); });
}

// ---- keys and counts ----

std::int32_t IFDTableDriver::IFDCountKeys(std::uint16_t KeyNr, const IFDKeyStr& LowKey, const IFDKeyStr& HighKey,
                                          std::int32_t MaxCount) {
    // Preset to -1 so that a refused key number differs from a true count of 0.
    std::int32_t r = -1;
    RunOperation(0x304C, false, [&] {
        if (keyNrOk(KeyNr)) r = CountKeysPrim(KeyNr, cut(LowKey), cut(HighKey), MaxCount);
    });
    return r;
}
void IFDTableDriver::IFDClearKey(std::uint16_t KeyNr) {
    RunOperation(0x301D, false, [&] {
        if (keyNrOk(KeyNr)) ClearKeyPrim(KeyNr);
    });
}
void IFDTableDriver::IFDNextKey(int KeyNr, std::int32_t& UserDatRef, IFDKeyStr& UserKey) {
    RunOperation(0x301E, false, [&] {
        // The number is tested as an int and narrowed only afterwards. In the other order 65537
        // would become 1 and pass as a valid key. A refused number leaves UserDatRef and UserKey
        // unchanged.
        if (keyNrOk(KeyNr)) NextKeyPrim(static_cast<std::uint16_t>(KeyNr), UserDatRef, UserKey);
    });
}
void IFDTableDriver::IFDPrevKey(int KeyNr, std::int32_t& UserDatRef, IFDKeyStr& UserKey) {
    RunOperation(0x301F, false, [&] {
        if (keyNrOk(KeyNr)) PrevKeyPrim(static_cast<std::uint16_t>(KeyNr), UserDatRef, UserKey);
    });
}
void IFDTableDriver::IFDSearchKey(std::uint16_t KeyNr, std::int32_t& UserDatRef, IFDKeyStr& UserKey) {
    RunOperation(0x3020, false, [&] {
        if (keyNrOk(KeyNr)) SearchKeyPrim(KeyNr, UserDatRef, UserKey);
    });
}
void IFDTableDriver::IFDFindKey(std::uint16_t KeyNr, std::int32_t& UserDatRef, const IFDKeyStr& UserKey) {
    RunOperation(0x3021, false, [&] {
        // The caller's key is constant, so the primitive works on a shortened copy, and only
        // UserDatRef can bring something back. IFDSearchKey, in contrast, passes the caller's key
        // variable on.
        IFDKeyStr k = cut(UserKey);
        if (keyNrOk(KeyNr)) FindKeyPrim(KeyNr, UserDatRef, k);
    });
}
void IFDTableDriver::IFDFindKeyandRef(int KeyNr, std::int32_t& UserDatRef, IFDKeyStr& UserKey,
                                      int NotFoundSearchDirection) {
    RunOperation(0x3022, false, [&] {
        if (keyNrOk(KeyNr))
            FindKeyAndRefPrim(static_cast<std::uint16_t>(KeyNr), UserDatRef, UserKey, NotFoundSearchDirection);
    });
}
void IFDTableDriver::IFDSearchKeyandRef(std::uint16_t KeyNr, std::int32_t& UserDatRef, IFDKeyStr& UserKey) {
    RunOperation(0x3023, false, [&] {
        if (keyNrOk(KeyNr)) SearchKeyAndRefPrim(KeyNr, UserDatRef, UserKey);
    });
}
void IFDTableDriver::IFDNextDiffKey(std::uint16_t KeyNr, std::int32_t& UserDatRef, IFDKeyStr& UserKey) {
    RunOperation(0x3024, false, [&] {
        if (keyNrOk(KeyNr)) NextDiffKeyPrim(KeyNr, UserDatRef, UserKey);
    });
}
void IFDTableDriver::IFDPrevDiffKey(std::uint16_t KeyNr, std::int32_t& UserDatRef, IFDKeyStr& UserKey) {
    RunOperation(0x3025, false, [&] {
        if (keyNrOk(KeyNr)) PrevDiffKeyPrim(KeyNr, UserDatRef, UserKey);
    });
}

void IFDTableDriver::IFDAddKey(std::uint16_t KeyNr, std::int32_t UserDatRef, const IFDKeyStr& UserKey) {
    RunOperation(0x300B, false, [&] {
        IFDKeyStr k = cut(UserKey);
        if (keyNrOk(KeyNr)) AddKeyPrimLock(KeyNr, UserDatRef, k);
    });
}
void IFDTableDriver::IFDDeleteKey(std::uint16_t KeyNr, std::int32_t UserDatRef, const IFDKeyStr& UserKey) {
    RunOperation(0x300F, false, [&] {
        IFDKeyStr k = cut(UserKey);
        if (keyNrOk(KeyNr)) DeleteKeyPrimLock(KeyNr, UserDatRef, k);
    });
}
void IFDTableDriver::IFDDeleteAllKeys(std::uint16_t KeyNr) {
    RunOperation(0x306B, false, [&] {
        if (keyNrOk(KeyNr)) DeleteAllKeysPrimLock(KeyNr);
    });
}
void IFDTableDriver::IFDChangeKey(std::uint16_t KeyNr, std::int32_t UserDatRef, const IFDKeyStr& OldKey,
                                  const IFDKeyStr& NewKey) {
    RunOperation(0x3006, false, [&] {
        // Both keys are shortened alike. If they differ only beyond kIFDKeyLaenge characters, the
        // primitive gets two equal keys.
        IFDKeyStr o = cut(OldKey), n = cut(NewKey);
        if (keyNrOk(KeyNr)) ChangeKeyPrimLock(KeyNr, UserDatRef, o, n);
    });
}
bool IFDTableDriver::IFDSubKeyExists(std::uint16_t KeyNr, const IFDKeyStr& UserKey) {
    bool r = false;
    RunOperation(0x3048, false, [&] {
        IFDKeyStr k = cut(UserKey);
        if (keyNrOk(KeyNr)) r = SubKeyExistsPrim(KeyNr, k);
    });
    return r;
}
// Start and step come from the call here, not from the values stored by IFDSetAutoValues, but the
// same minimum of 1 applies. They are tested before the key number, so a wrong value is what gets
// reported if both are wrong.
void IFDTableDriver::IFDCreateAutoKey(std::uint16_t KeyNr, const IFDKeyStr& MainLink, std::int32_t& AutoKey,
                                      std::int32_t InitValue, std::int32_t IncValue) {
    RunOperation(0x300C, false, [&] {
        if (InitValue < 1) return PushErrorSelfM100(ErrInitValue, 1);
        if (IncValue < 1) return PushErrorSelfM100(ErrIncValue, 2);
        if (keyNrOk(KeyNr)) CreateAKPrim(KeyNr, cut(MainLink), AutoKey, InitValue, IncValue);
    });
}
bool IFDTableDriver::IFDKeyExists(std::uint16_t KeyNr, std::int32_t UserDatRef, const IFDKeyStr& UserKey) {
    bool r = false;
    RunOperation(0x3011, false, [&] {
        IFDKeyStr k = cut(UserKey);
        if (keyNrOk(KeyNr)) r = KeyExistsPrim(KeyNr, UserDatRef, k);
    });
    return r;
}
void IFDTableDriver::IFDGetApprRelPos(std::uint16_t KeyNr, std::uint16_t& RelPos, std::uint16_t Scale,
                                      const IFDKeyStr& UserKey, std::int32_t UserDatRef) {
    RunOperation(0x306F, false, [&] {
        // The engine is asked only for a valid key number. The short circuit also keeps a refused
        // number from being recorded a second time with an old IsamStatusCode.
        if (keyNrOk(KeyNr) && biGetApprRelPos(KeyNr, RelPos, Scale, cut(UserKey), UserDatRef) > 0)
            IFDDebug().PushError(this, -1, IsamStatusCode, KeyNr, UserDatRef, 1);
    });
}
// The counterpart of IFDGetApprRelPos: position and scale go in, key and reference come out.
// UserDatRef is an output here, so the error is recorded with 0 in its place.
void IFDTableDriver::IFDGetApprKeyAndRef(std::uint16_t KeyNr, std::uint16_t RelPos, std::uint16_t Scale,
                                         IFDKeyStr& UserKey, std::int32_t& UserDatRef) {
    RunOperation(0x3070, false, [&] {
        if (keyNrOk(KeyNr) && biGetApprKeyAndRef(KeyNr, RelPos, Scale, UserKey, UserDatRef) > 0)
            IFDDebug().PushError(this, -1, IsamStatusCode, KeyNr, 0, 1);
    });
}
std::int32_t IFDTableDriver::IFDUsedRecs() {
    std::int32_t r = -1;
    RunOperation(0x3036, false, [&] { r = UsedRecsPrim(); });
    return r;
}
std::int32_t IFDTableDriver::IFDFreeRecs() {
    std::int32_t r = -1;
    RunOperation(0x3037, false, [&] { r = FreeRecsPrim(); });
    return r;
}
std::int32_t IFDTableDriver::IFDUsedKeys(int KeyNr) {
    std::int32_t r = -1;
    RunOperation(0x307B, false, [&] {
        if (keyNrOk(KeyNr)) r = UsedKeysPrim(static_cast<std::uint16_t>(KeyNr));
    });
    return r;
}
std::int32_t IFDTableDriver::IFDFileLen() {
    std::int32_t r = -1;
    RunOperation(0x3054, false, [&] { r = FileLenPrim(); });
    return r;
}

// ---- records ----

void IFDTableDriver::IFDAddRec() { RunOperation(0x400E, true, [&] { AddPrim(); }); }
void IFDTableDriver::IFDChangeRec() { RunOperation(0x4007, true, [&] { ChangePrim(); }); }
void IFDTableDriver::IFDDeleteRec(IFDPositions Position) {
    // IFDAddRec and IFDChangeRec pass a fixed true to the frame; here the argument depends on the
    // position wanted after the delete and is false for IPNone.
    RunOperation(0x400D, Position != IFDPositions::IPNone, [&] { DeletePrim(Position); });
}
void IFDTableDriver::IFDGetRecByRefNr(std::int32_t RefNr) {
    RunOperation(0x4008, true, [&] {
        bool rl = false;
        std::uint16_t sf = 0;
        // RLFBInitSF fills rl and sf, and LeaveRLExitSub needs both to undo what was begun. If the
        // begin fails, there is nothing to leave.
        if (!RLFBInitSF(rl, sf, 0)) return;
        // A failed read does not return early, because the leave below has to run in either case.
        // The error is recorded first, while IsamStatusCode still belongs to this read.
        if (hbiGetRec(RefNr) > 0) IFDDebug().PushError(this, -1, IsamStatusCode, 0, RefNr, 1);
        LeaveRLExitSub(rl, sf);
    });
}
void IFDTableDriver::IFDFirstRec(int KeyNr) {
    RunOperation(0x401B, true, [&] {
        if (keyNrOk(KeyNr)) FirstRecPrim(static_cast<std::uint16_t>(KeyNr));
    });
}
void IFDTableDriver::IFDLastRec(int KeyNr) {
    RunOperation(0x401C, true, [&] {
        if (keyNrOk(KeyNr)) LastRecPrim(static_cast<std::uint16_t>(KeyNr));
    });
}
void IFDTableDriver::IFDNextRec(int KeyNr) {
    RunOperation(0x4009, true, [&] {
        if (keyNrOk(KeyNr)) NextPrim(static_cast<std::uint16_t>(KeyNr));
    });
}
void IFDTableDriver::IFDPrevRec(int KeyNr) {
    RunOperation(0x400A, true, [&] {
        if (keyNrOk(KeyNr)) PrevPrim(static_cast<std::uint16_t>(KeyNr));
    });
}
void IFDTableDriver::IFDSearchRec(int KeyNr, const IFDKeyStr& UserKey) {
    RunOperation(0x4010, true, [&] {
        IFDKeyStr k = cut(UserKey);
        if (keyNrOk(KeyNr)) SearchPrim(static_cast<std::uint16_t>(KeyNr), k);
    });
}
void IFDTableDriver::IFDFindRec(int KeyNr, const IFDKeyStr& UserKey) {
    RunOperation(0x4012, true, [&] {
        IFDKeyStr k = cut(UserKey);
        if (keyNrOk(KeyNr)) FindPrim(static_cast<std::uint16_t>(KeyNr), k);
    });
}
void IFDTableDriver::IFDNextDiffRec(std::uint16_t KeyNr, const IFDKeyStr& UserKey) {
    RunOperation(0x4015, true, [&] {
        IFDKeyStr k = cut(UserKey);
        if (keyNrOk(KeyNr)) NextDiffPrim(KeyNr, k);
    });
}
void IFDTableDriver::IFDPrevDiffRec(std::uint16_t KeyNr, const IFDKeyStr& UserKey) {
    RunOperation(0x4016, true, [&] {
        IFDKeyStr k = cut(UserKey);
        if (keyNrOk(KeyNr)) PrevDiffPrim(KeyNr, k);
    });
}
// Reference and key are inputs only, so the caller's variables do not move along with the
// position, unlike in IFDFindKeyandRef.
void IFDTableDriver::IFDFindKeyAndRefRec(std::uint16_t KeyNr, std::int32_t UserRef, const IFDKeyStr& UserKey,
                                         std::int32_t NotFoundSearchDirection) {
    RunOperation(0x4013, true, [&] {
        IFDKeyStr k = cut(UserKey);
        if (keyNrOk(KeyNr)) FindKeyAndRefRecPrim(KeyNr, UserRef, k, NotFoundSearchDirection);
    });
}
void IFDTableDriver::IFDSearchKeyAndRefRec(std::uint16_t KeyNr, std::int32_t UserRef, const IFDKeyStr& UserKey) {
    RunOperation(0x4014, true, [&] {
        IFDKeyStr k = cut(UserKey);
        if (keyNrOk(KeyNr)) SearchKeyAndRefRecPrim(KeyNr, UserRef, k);
    });
}
void IFDTableDriver::IFDGetSequRec(std::int32_t RefNr, std::int32_t NFSD) {
    RunOperation(0x4059, true, [&] { GetSequRecPrim(RefNr, NFSD); });
}

void IFDTableDriver::IFDGetRelations() {
    // Followed for this operation even where relations are switched off; the switch is
    // put back however the operation ends.
    struct Restore {
        // The old value is taken when the object is created, so its declaration has to stay ahead
        // of the assignment that switches relations on.
        bool saved = IFDGetRelationsOn;
        ~Restore() { IFDGetRelationsOn = saved; }
    } restore;
    IFDGetRelationsOn = true;
    // The body only makes sure that there is a current record; the relations themselves are read
    // by the frame.
    RunOperation(0x4053, true, [&] {
        if (WorkRefNr <= 0) PushErrorSelfM100(ErrNoCurrentRecord, 1);
    });
}

// Reads the record of one related driver that this driver's current record points to, through the
// derived key or, with UseSecond, through the secondary link. The relation need not have its
// automatic link switched on.
void IFDTableDriver::IFDGetRelationTo(IFDriverPtr RelationDPtr, bool UseSecond) {
    RunOperation(0x4077, false, [&] {
        if (WorkRefNr <= 0) return PushErrorSelfM100(ErrNoCurrentRecord, 1);
        RelationDescr* r = CheckAndFindRelationDescrInList(RelationDPtr);
        if (!r) return;
        IFDriverLow& rd = *r->RelationDPtr;
        // The lookup runs in the related driver, outside the frame of this one, so that driver has
        // to be opened explicitly first.
        rd.OpenIFD(true);
        if (IFDMaxErrorClass != 0) return;
        // A secondary link exists only after IFDSetSecondaryRelation. This test must precede the
        // next line, which reads through the pointer.
        if (UseSecond && !r->SecondaryLink) return PushErrorSelfM100(ErrNoSecondaryLink, 2);
        // The link is a number in the caller's variable and is read at this moment. A value of 17
        // is turned into the key text for 17 and looked up under the related driver's
        // RelationAutoKeyNr.
        IFDKeyStr key = IFDLongToKey(UseSecond ? *r->SecondaryLink : *r->DerivedKey);
        // The related driver's own locks count as its extern locks during the read.
        rd.SetExternLockData();
        // A global switch, so it may be on only for this one search; left on, it would affect
        // later reads of other drivers too.
        IFDSecondaryRead = UseSecond;
        rd.FindPrim(r->RelationAutoKeyNr, key);
        IFDSecondaryRead = false;
        // Copied only after a successful search, so a failed one does not overwrite the secondary
        // buffer.
        if (UseSecond && IFDMaxErrorClass == 0) rd.CopyTempToSecBuffer();
        // Has to follow SetExternLockData even when the search failed. The early returns above all
        // lie before that call.
        rd.ResetExternLockData();
    });
}

void IFDTableDriver::IFDGetFirstSequRec() { RunOperation(0x4055, true, [&] { GetFirstSequRecPrim(); }); }
void IFDTableDriver::IFDGetLastSequRec() { RunOperation(0x4056, true, [&] { GetLastSequRecPrim(); }); }
void IFDTableDriver::IFDGetPrevSequRec() { RunOperation(0x4057, true, [&] { GetPrevSequRecPrim(); }); }
void IFDTableDriver::IFDGetNextSequRec() { RunOperation(0x4058, true, [&] { GetNextSequRecPrim(); }); }

// Turns the caller's DS back into the internal record and leaves the repositioning to the
// primitive, with SR choosing the manner. DS should come from IFDSaveDriverStatus, which fills the
// same four fields.
void IFDTableDriver::IFDRestoreDriverStatus(DStat& DS, IFDStatusRestoreOption SR) {
    RunOperation(0x4047, true, [&] {
        SavedPos p;
        p.SaveSKeyNr = DS.SaveSKeyNr;
        p.SaveSRefNr = DS.SaveSRefNr;
        p.SaveSKey = DS.SaveSKey;
        p.SaveSDriverPtr = dynamic_cast<IFDTableDriver*>(DS.SaveSDriverPtr);
        RestoreDriverStatusPrim(p, SR);
    });
}

// Searches like IFDSearchKey, under the same operation code, but answers the error number, with 0
// for success. An engine failure is handed back only as this number and is not recorded here, so
// the caller can treat a key that was not found as a normal result.
int IFDTableDriver::biSearchKey(int KeyNr, std::int32_t& UserDatRef, IFDKeyStr& UserKey) {
    int r = 0;
    RunOperation(0x3020, false, [&] {
        if (!keyNrOk(KeyNr)) return;
        // The caller's own variable is shortened, because it also takes the key that was found.
        UserKey = cut(UserKey);
        // The class name in front is essential: without it the call would find this method again
        // and recurse without end.
        if (IFbiDriver::biSearchKey(static_cast<std::uint16_t>(KeyNr), UserDatRef, UserKey) > 0) r = IsamStatusCode;
    });
    // The engine's number goes first. If there is none but an error was recorded, for example for
    // a refused key number, the first recorded error is answered, so 0 is not returned for a
    // search that never ran.
    return IFDMaxErrorClass > 0 && r == 0 ? IFDDebug().GetFirstError() : r;
}

// Works like biSearchKey above, with the same rules for the answer, but passes UserKey on without
// shortening it.
int IFDTableDriver::biNextKey(int KeyNr, std::int32_t& UserDatRef, IFDKeyStr& UserKey) {
    int r = 0;
    RunOperation(0x301E, false, [&] {
        if (!keyNrOk(KeyNr)) return;
        if (IFbiDriver::biNextKey(static_cast<std::uint16_t>(KeyNr), UserDatRef, UserKey) > 0) r = IsamStatusCode;
    });
    return IFDMaxErrorClass > 0 && r == 0 ? IFDDebug().GetFirstError() : r;
}
