// The driver's life (Init, Destroy), the list of registered drivers, the operation frame
// and the small buffer operations.
#include "isam/isamdriverlow.h"

#include "isam/isamengine.h"
#include "isam/isamvarrec.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace {

// Numbers pushed by Init, Destroy and CheckIFD. The low 12 bits are what IsamErrorInClass prints:
// 24608 is 0x6020 and appears as 32.
enum : std::int32_t {
    ErrShellNotStarted = 28675,
    ErrNoName = 28761,
    ErrNameTaken = 28728,
    ErrNoFileName = 28677,
    ErrRecordLength = 28682,
    ErrTooManyKeys = 28683,
    ErrNoKeyBuilder = 28727,
    ErrSectionLength = 28754,
    ErrBufferSize = 28718,
    ErrNoDescrMemory = 24608,
    ErrNoBufferMemory = 24609,
    ErrNoVarBufferMemory = 24610,
    ErrNotValid = 24607,
    ErrStillRelated = 28723,
};

// Counts IFDAllocFaultAt down and refuses the request that brings it to 0. Set to 3, it lets two
// requests pass, fails the third and allows all later ones. At 0 or below it has no effect.
bool allocationAllowed() {
    if (IFDAllocFaultAt <= 0) return true;
    return --IFDAllocFaultAt != 0;
}

// A size of 0 still gets one byte, so nullptr means failure and nothing else. The bytes start as
// zero.
std::uint8_t* allocBytes(std::uint16_t size) {
    if (!allocationAllowed()) return nullptr;
    auto* p = new (std::nothrow) std::uint8_t[size == 0 ? 1 : size];
    if (p) std::memset(p, 0, size);
    return p;
}

} // namespace

// Names are compared in this form, so two that differ only in ASCII case or after the 40th
// character are the same name. Other bytes stay as they are, except the two codes mapped singly.
std::string IFDFoldName(const std::string& name) {
    std::string s = name.substr(0, kIFDNameLaenge);
    for (char& c : s) {
        // Plain char may be signed, and then codes such as 132 would compare as negative numbers
        // and not match.
        const auto b = static_cast<unsigned char>(c);
        if (b >= 'a' && b <= 'z')
            c = static_cast<char>(b - 'a' + 'A');
        else if (b == 132)
            c = static_cast<char>(142);
        else if (b == 148)
            c = static_cast<char>(153);
    }
    return s;
}

// Looks the pointer up in the list before following it, so a pointer to a driver that is already
// gone is answered with false without being read.
bool IFDDriverValid(IFDriverPtr p) {
    if (!p) return false;
    for (IFDriverPtr d = IFDDriverList; d; d = d->Next_)
        if (d == p) return p->IFDValid();
    return false;
}

// ---- life ----

bool IFDriverLow::Init(const IFDriverName& IDDriverName, const std::string& IDFileName, bool IDSave, bool IDNet,
                       bool IDVarRec, bool IDCreateOnFail, std::uint16_t IDDatSLen, std::uint16_t IDNrOfKeys,
                       void* IDWorkBuffer, std::uint16_t IDBufferSize, FuncBuildKey IDProcKeyBuild,
                       std::uint16_t IDRetries) {
    IFDAdresse = this;
    IFbiDriver::Init();
    DebugStack& st = IFDDebug();
    const std::uint16_t sf = st.SetSubFunction(197);
    // Each failure leaves through here, which records the number and restores the caller's sub
    // function. Buffers must have been freed before the call.
    auto fail = [&](std::int32_t err, std::uint16_t subNr) {
        PushErrorSelfM100(err, subNr);
        st.ResetSubFunction(sf);
        return false;
    };
    if (!IFDShellReady) return fail(ErrShellNotStarted, 1);

    const std::string folded = IFDFoldName(IDDriverName);
    std::int32_t check = 0;
    if (IDDriverName.empty()) {
        check = ErrNoName;
    } else {
        // A linear search over all registered drivers that skips this one and stops at the first
        // clash.
        for (IFDriverPtr d = IFDDriverList; d && check == 0; d = d->Next_)
            if (d != this && IFDFoldName(d->DriverName) == folded) check = ErrNameTaken;
    }
    // The first failing check decides the number. A variable record needs a section length below
    // the buffer size, so 128 with a buffer of 1000 passes. A fixed record needs both equal.
    // Nothing has been allocated yet, so a failure here needs no cleanup.
    if (check == 0) {
        if (IDFileName.empty())
            check = ErrNoFileName;
        else if (IDDatSLen < IsamMinRecordLength)
            check = ErrRecordLength;
        else if (IDNrOfKeys > IFDMaxKeys)
            check = ErrTooManyKeys;
        else if (IDNrOfKeys > 0 && !IDProcKeyBuild)
            check = ErrNoKeyBuilder;
        else if (IDVarRec && IDDatSLen >= IDBufferSize)
            check = ErrSectionLength;
        else if (!IDVarRec && IDDatSLen != IDBufferSize)
            check = ErrBufferSize;
    }
    if (check != 0) return fail(check, 2);

    // Tells freeBuffers who owns the work buffer. One passed in by the caller is used but not
    // deleted by the driver.
    WorkBufferAllocated = false;
    std::uint8_t* work = static_cast<std::uint8_t*>(IDWorkBuffer);
    if (!work) {
        work = allocBytes(IDBufferSize);
        if (!work) return fail(ErrNoBufferMemory, 3);
        WorkBufferAllocated = true;
    }
    WorkBuffer = work;
    BufferSize = IDBufferSize;
    SaveBuffer = allocBytes(IDBufferSize);
    if (!SaveBuffer) {
        freeBuffers();
        return fail(ErrNoBufferMemory, 4);
    }
    TempBuffer = allocBytes(IDBufferSize);
    if (!TempBuffer) {
        freeBuffers();
        return fail(ErrNoBufferMemory, 5);
    }
    // GetKeyDescr takes its array size from NrOfKeys, so the count is set first and put back to 0
    // if the memory is refused.
    NrOfKeys = IDNrOfKeys;
    if (!GetKeyDescr()) {
        freeBuffers();
        NrOfKeys = 0;
        return fail(ErrNoDescrMemory, 6);
    }
    // The buffer for variable records is shared by all drivers and must hold the longest section,
    // so it is replaced only when too small. If the larger one cannot be had, the old size is
    // requested again for the drivers already using it.
    if (IDVarRec && IsamVarRecBufferSize < IDDatSLen) {
        const std::uint16_t old = IsamVarRecBufferSize;
        bool ok = allocationAllowed();
        if (ok) {
            IsamReleaseVarRecBuffer();
            ok = IsamSetVarRecBuffer(IDDatSLen);
            if (!ok && old > 0) IsamSetVarRecBuffer(old);
        }
        if (!ok) {
            DisposeKeyDescr();
            freeBuffers();
            NrOfKeys = 0;
            return fail(ErrNoVarBufferMemory, 7);
        }
    }
    // The driver joins the list after the last step that can fail, so a failed Init leaves no
    // entry behind.
    RegisterIFDriver();

    Signature = IFDValidSignature;
    FileBlockPtr = nullptr;
    FileName = IDFileName;
    ExternLock = ExternReadLock = false;
    ActiveKeyNr = 0;
    LastUserKey.clear();
    LastKeyRef = 0;
    DriverName = folded;
    Save = IDSave;
    Net = IDNet;
    ReadOnly = AllReadOnly = false;
    VarRec = IDVarRec;
    CreateOnFail = IDCreateOnFail;
    DatSLen = IDDatSLen;
    WorkRefNr = TempRefNr = SaveRefNr = -1;
    // As long as this points at TempBuffer, CopyTempToSecBuffer has nothing to copy.
    SecondaryLinkBuffer = TempBuffer;
    SecondaryLinkLen = 0;
    ResetUserWorkLen();
    // For fixed records the three lengths equal the buffer size from the start. Variable records
    // begin with 0.
    WorkLen = TempLen = SaveLen = IDVarRec ? 0 : IDBufferSize;
    UserBuildKey = std::move(IDProcKeyBuild);
    FuncYesNoRequest = IFDYesNoDefault;
    ActBuffersOnDataChange = true;
    CheckRelations = CheckDepExOnDelete = FlushAfterWrite = false;
    Retries = IDRetries;
    RelationListPtr = nullptr;
    ProcCompBuffers = [](const void* a, const void* b, std::uint16_t n) { return std::memcmp(a, b, n) == 0; };
    ProcReXUser = nullptr;
    LastLinkOp = LastLinkResult::LinkUnDef;
    st.ResetSubFunction(sf);
    return true;
}

// Can be called on a half-built driver and more than once, because unset pointers are nullptr and
// each pointer is cleared after deletion.
void IFDriverLow::freeBuffers() {
    if (WorkBufferAllocated) delete[] WorkBuffer;
    WorkBuffer = nullptr;
    WorkBufferAllocated = false;
    delete[] SaveBuffer;
    SaveBuffer = nullptr;
    delete[] TempBuffer;
    TempBuffer = nullptr;
}

bool IFDriverLow::Registered() const {
    for (IFDriverPtr d = IFDDriverList; d; d = d->Next_)
        if (d == this) return true;
    return false;
}

// Closes the table, leaves the list and frees the memory. On false the driver stays registered and
// keeps its buffers and descriptors, so the call can be repeated once the cause is gone.
bool IFDriverLow::Destroy() {
    DebugStack& st = IFDDebug();
    const std::uint16_t sf = st.SetSubFunction(198);
    if (FileBlockPtr) {
        CloseFilePrim(nullptr);
        if (IFDMaxErrorClass > 0) {
            st.ResetSubFunction(sf);
            return false;
        }
    }
    if (DriverIsRelationDriver()) {
        PushErrorSelfM100(ErrStillRelated, 1);
        st.ResetSubFunction(sf);
        return false;
    }
    // Must come before the search for maxVar, otherwise this driver's own section length would
    // count and the shared buffer would not shrink.
    RemoveIFDriverFromList();
    RemoveRelationDriverList();
    std::uint16_t maxVar = 0;
    if (VarRec)
        for (IFDriverPtr d = IFDDriverList; d; d = d->Next_)
            if (d->VarRec) maxVar = std::max(maxVar, d->DatSLen);
    DisposeKeyDescr();
    freeBuffers();
    SecondaryLinkBuffer = nullptr;
    Signature = 0;
    // Cuts the shared buffer to what the remaining drivers need. With sections of 512 and 200,
    // destroying the driver with 512 leaves 200. When no variable driver remains it is released
    // altogether.
    if (VarRec && IsamVarRecBufferSize > maxVar) {
        IsamReleaseVarRecBuffer();
        if (maxVar > 0) IsamSetVarRecBuffer(maxVar);
    }
    FileName.clear();
    st.ResetSubFunction(sf);
    return true;
}

IFDriverLow::~IFDriverLow() {
    // True after a successful Destroy or when Init never succeeded. No list or pool entry needs
    // undoing then.
    if (!Registered()) {
        DisposeKeyDescr();
        freeBuffers();
        return;
    }
    // A driver that could not be destroyed properly still leaves nothing behind that
    // points at it: its file block is closed and it leaves the pool and the list.
    if (OpenDriverList* s = IsInOpenList()) {
        // Gives the handles back to the total. The entry itself stays in the ring with a null
        // driver, which ThisStationHoldsNoLock skips.
        IFDUsedHandles = static_cast<std::uint16_t>(IFDUsedHandles - s->UsedHandles);
        s->UsedHandles = 0;
        s->DPtr_ = nullptr;
    }
    if (FileBlockPtr) {
        // Closing changes the engine status, and a destructor may run while other code still has
        // to read the number of its own operation.
        const IsamSavedStatus saved = IsamSaveStatus();
        IsamCloseFileBlock(FileBlockPtr);
        IsamRestoreStatus(saved);
        FileBlockPtr = nullptr;
    }
    if (IFDRelinkDriver == this) IFDRelinkDriver = nullptr;
    DebugStack& st = IFDDebug();
    if (st.InitialDriver == this) st.ResetInitialDriver();
    RemoveIFDriverFromList();
    DisposeKeyDescr();
    freeBuffers();
    Signature = 0;
}

// Appends at the end, so walks over the list meet the drivers in the order of their Init.
void IFDriverLow::RegisterIFDriver() {
    Next_ = nullptr;
    if (!IFDDriverList) {
        IFDDriverList = this;
        return;
    }
    IFDriverPtr d = IFDDriverList;
    while (d->Next_) d = d->Next_;
    d->Next_ = this;
}

// The list is singly linked, so the predecessor has to be searched unless the driver is the head.
// A driver that is not listed changes nothing there.
void IFDriverLow::RemoveIFDriverFromList() {
    if (IFDDriverList == this) {
        IFDDriverList = Next_;
    } else {
        for (IFDriverPtr d = IFDDriverList; d; d = d->Next_)
            if (d->Next_ == this) {
                d->Next_ = Next_;
                break;
            }
    }
    Next_ = nullptr;
}

// Without keys there is no array and the answer is still true. New descriptors start with
// Initialized false, so KeyValid denies each key until it has been set up.
bool IFDriverLow::GetKeyDescr() {
    KeyDescr = nullptr;
    if (NrOfKeys == 0) return true;
    if (!allocationAllowed()) return false;
    KeyDescr = new (std::nothrow) KeyDescriptorDef[NrOfKeys];
    return KeyDescr != nullptr;
}

void IFDriverLow::DisposeKeyDescr() {
    delete[] KeyDescr;
    KeyDescr = nullptr;
}

// KeyNr counts from 1 and must lie within 1..NrOfKeys, since only the array as a whole is checked
// here.
bool IFDriverLow::KeyValid(std::uint16_t KeyNr) const { return KeyDescr && KeyDescr[KeyNr - 1].Initialized; }

// ---- the frame ----

bool IFDriverLow::IFDValid() const { return IFDAdresse != nullptr && Signature == IFDValidSignature; }

// Reads the number from IsamStatusCode at the moment of the call, so it must come before any
// further engine operation.
void IFDriverLow::PushErrorSelfM1IE00(std::uint16_t SubNr) {
    IFDDebug().PushError(this, -1, IsamStatusCode, 0, 0, SubNr);
}

void IFDriverLow::PushErrorSelfM100(std::int32_t Err, std::uint16_t SubNr) {
    IFDDebug().PushError(this, -1, Err, 0, 0, SubNr);
}

// RefNr comes before KeyNr here, but PushError takes them the other way round.
void IFDriverLow::PushErrorClass(std::int32_t ErrClass, std::int32_t Err, std::uint16_t SubNr, std::int32_t RefNr,
                                 std::uint16_t KeyNr) {
    IFDDebug().PushError(this, ErrClass, Err, KeyNr, RefNr, SubNr);
}

void IFDriverLow::CheckIFD(std::uint16_t SubNr) {
    if (!IFDValid()) PushErrorSelfM100(ErrNotValid, SubNr);
}

// The top four bits of ActFunc choose the preparation: 0 none, 1 a validity check, 2 also opening
// the table, 3 also recording the caller's locks, higher ones also resetting the link results.
// 0x3012, for example, gives 3. Each call needs its ExitFunction, even a nested one, because the
// depth is counted up in both cases.
void IFDriverLow::InitFunction(std::int32_t ActFunc) {
    DebugStack& st = IFDDebug();
    const bool nested = IFDInFunction;
    ++IFDFrameDepth;
    st.SetSubFunction(0);
    st.SetActiveFunction(static_cast<std::uint16_t>(ActFunc));
    st.InitErrorEnv();
    if (!nested) st.ResetInitialDriver();
    st.SetInitialDriver(this);
    if (IFDTraceOn) st.CallTrace(FunctionType::InitF, this);
    if (nested) {
        // Begun from inside a running operation (a callback): recorded and nothing runs;
        // the running operation's lock state stays as it is.
        PushErrorSelfM100(IFDErrNested, 1);
        return;
    }
    // Groups 0 to 2 leave both flags false, and ResetLockStatus then simply unlocks.
    ExternLock = ExternReadLock = false;
    IFDInFunction = true;
    switch ((ActFunc >> 12) & 0xF) {
    case 0:
        break;
    case 1:
        CheckIFD(2);
        break;
    case 2:
        CheckIFD(3);
        if (IFDMaxErrorClass == 0) OpenIFD(false);
        break;
    case 3:
        CheckIFD(4);
        if (IFDMaxErrorClass == 0) {
            // Comes before OpenIFD so that only locks from before the operation count as the
            // caller's. A table not yet open has none.
            SetExternLockData();
            OpenIFD(false);
        }
        break;
    default:
        CheckIFD(5);
        if (IFDMaxErrorClass == 0) {
            SetExternLockData();
            OpenIFD(false);
        }
        for (IFDriverPtr d = IFDDriverList; d; d = d->Next_) d->LastLinkOp = LastLinkResult::LinkUnDef;
        IFDWorstLinkOp = LastLinkResult::LinkUnDef;
        break;
    }
}

// Only the outermost exit does the work; an inner one just counts the depth down. A class above 2
// is thrown as EDBError, lower ones are left to the caller.
void IFDriverLow::ExitFunction(bool LinkReq) {
    DebugStack& st = IFDDebug();
    const bool nested = IFDFrameDepth > 1;
    if (IFDFrameDepth > 0) --IFDFrameDepth;
    if (nested) return;
    if (IFDTraceOn) st.CallTrace(FunctionType::ExitF, this);
    if (IFDValid()) ExternLock = ExternReadLock = false;
    if (IFDMaxErrorClass > 2) {
        ErrorEntry e;
        st.GetErrorEntry(st.GetMaxErrorIndex(), e);
        // The text is the printable number, so 28770 (0x7062) becomes "98". It is empty when the
        // stack holds no entry.
        const std::string nr = st.GetMaxErrorIndex() > 0 ? std::to_string(IsamErrorInClass(e.Error)) : std::string();
        // The entries, the active function and the initial driver stay readable; the
        // next operation starts afresh.
        IFDInFunction = false;
        IFDFrameDepth = 0;
        throw EDBError(IFDMaxErrorClass, nr, DriverName);
    }
    // Related records are fetched only after an operation without any error, even a soft one.
    // IFDInFunction is still set, so an operation begun by a callback meanwhile counts as nested.
    if (IFDMaxErrorClass == 0 && LinkReq && IFDGetRelationsOn) GetRelationData();
    st.ResetInitialDriver();
    st.SetActiveFunction(0);
    IFDInFunction = false;
}

// An operation the callback begins is refused by InitFunction with IFDErrNested. That entry and
// its error class vanish with the restore, so the running operation ends with its own result.
void IFDriverLow::guardedCall(IFDCallRef call) {
    // What the callback may change of the running operation's state, put back when it
    // returns or throws.
    struct Saved {
        // Declared first because members are initialised in this order and the following ones read
        // from it.
        DebugStack& st;
        const ErrorStackDef entries = st.ErrorStack;
        const std::uint8_t sp = st.ErrorStackPointer;
        const std::uint16_t af = st.ActiveFunction, asf = st.ActiveSubFunction;
        const IFDriverPtr initial = st.InitialDriver;
        const std::uint8_t maxClass = IFDMaxErrorClass;
        const bool inFunction = IFDInFunction;
        const int depth = IFDFrameDepth;
        const std::uint16_t counter = IsamRetryCounter;
        const IsamSavedStatus status = IsamSaveStatus();
        ~Saved() {
            st.ErrorStack = entries;
            st.ErrorStackPointer = sp;
            st.ActiveFunction = af;
            st.ActiveSubFunction = asf;
            st.InitialDriver = initial;
            IFDMaxErrorClass = maxClass;
            IFDInFunction = inFunction;
            IFDFrameDepth = depth;
            IsamRetryCounter = counter;
            IsamRestoreStatus(status);
        }
    } saved{IFDDebug()};
    call();
}

// ---- buffers ----

bool IFDriverLow::FieldInBuffer(const void* Field) const {
    const auto* p = static_cast<const std::uint8_t*>(Field);
    return WorkBuffer && p >= WorkBuffer && p < WorkBuffer + BufferSize;
}

// Variable records of different length are unequal without a look at their bytes. Fixed records
// are compared over DatSLen and both length arguments are ignored.
bool IFDriverLow::compare(const std::uint8_t* a, std::uint16_t aLen, const std::uint8_t* b, std::uint16_t bLen) {
    std::uint16_t n = DatSLen;
    if (VarRec) {
        if (aLen != bLen) return false;
        n = aLen;
    }
    if (ProcCompBuffers) return ProcCompBuffers(a, b, n);
    return std::memcmp(a, b, n) == 0;
}

bool IFDriverLow::CompareWorkSave() { return compare(WorkBuffer, WorkLen, SaveBuffer, SaveLen); }
bool IFDriverLow::CompareSaveTemp() { return compare(SaveBuffer, SaveLen, TempBuffer, TempLen); }
bool IFDriverLow::CompareWorkTemp() { return compare(WorkBuffer, WorkLen, TempBuffer, TempLen); }

// For variable records the length must come back with the bytes. The record number follows too, so
// that WorkRefNr names the record now in the buffer.
void IFDriverLow::RestoreWorkBuffer() {
    std::uint16_t n = DatSLen;
    if (VarRec) n = WorkLen = SaveLen;
    std::memcpy(WorkBuffer, SaveBuffer, n);
    WorkRefNr = SaveRefNr;
}

void IFDriverLow::CopyTempToSecBuffer() {
    // The length is set even when both pointers name the same buffer and the copy is skipped.
    SecondaryLinkLen = VarRec ? TempLen : DatSLen;
    if (SecondaryLinkBuffer && SecondaryLinkBuffer != TempBuffer)
        std::memcpy(SecondaryLinkBuffer, TempBuffer, SecondaryLinkLen);
}
