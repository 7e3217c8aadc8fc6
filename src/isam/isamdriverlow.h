// The middle of the table driver. IFDriverLow is one ISAM table under a driver name: its
// buffers, keys and lock state, the frame every public operation runs in (InitFunction
// checks the driver and opens its file block on demand, ExitFunction raises EDBError for
// a fatal class), the lock handling with retries and the yes/no question, and the pool
// of open file blocks that keeps the number of open handles within a budget. The shell
// core starts and stops the engine and the pool. One operation runs at a time.
#pragma once

#include "isam/isamdriverbase.h"
#include "isam/isamerrorstack.h"

#include <cstdint>
#include <string>

enum class LastLinkResult {
    LinkUnDef,
    LinkOk,
    LinkNotReq,
    LinkSecondaryLockError,
    LinkLockError,
    LinkSecondaryFailed,
    LinkFailed,
    LinkSecondaryHardError,
    LinkHardError
};

// One relation of a dependent driver to a related (master) driver: the link field in the
// dependent's work buffer holds the automatic number of a related record, whose key
// RelationAutoKeyNr is the number key of that number. This is also the copy handed to
// callers.
struct RelationDescRec {
    IFDriverPtr RelationDPtr = nullptr;
    std::uint16_t RelationAutoKeyNr = 0;
    std::int32_t* DerivedKey = nullptr;
    std::uint16_t DerivedKeyNr = 0;
    std::int32_t* SecondaryLink = nullptr;
    std::uint16_t SecDerivedKeyNr = 0;
    bool AutomaticLink = false;
    std::uint8_t LinkOptionByte = 0;
};
// A relation in the dependent driver's list.
struct RelationDescr : RelationDescRec {
    RelationDescr* NextRelationDsc = nullptr;
};

// One slot of the pool of open file blocks (a ring ordered by use: the head is the least
// recently used slot, the slot before it the most recently used).
struct OpenDriverList {
    IFDriverPtr DPtr_ = nullptr;
    std::uint16_t UsedHandles = 0;
    OpenDriverList* Prev = nullptr;
    OpenDriverList* Next = nullptr;
};

inline constexpr std::int32_t IFDValidSignature = 0x11915158;

// ---- process-wide state of the driver layer ----
inline IFDriverPtr IFDDriverList = nullptr;
inline bool IFDInFunction = false;
inline bool IFDShellReady = false;
inline bool IFDGetRelationsOn = true;
inline bool IFDCloseForced = false;
inline LastLinkResult IFDWorstLinkOp = LastLinkResult::LinkFailed;
// The yes/no question every new driver starts with: no, without asking.
inline FuncUserYesNo IFDYesNoDefault = [](const std::string&, IFDUserMsgType) { return false; };
inline OpenDriverList* IFDOpenRing = nullptr;
inline std::uint16_t IFDMaxOpenFiles = 0;
inline std::uint16_t IFDUsedHandles = 0;
inline IFDriverPtr IFDRelinkDriver = nullptr;
inline bool IFDRelinkBackward = false;
// Depth of the running operation frames (driver and shell): above 1 an operation began
// inside another.
inline int IFDFrameDepth = 0;

// Test seam: the n-th memory request of the driver layer from now (1-based) answers
// nothing; 0 switches it off.
inline int IFDAllocFaultAt = 0;

// A driver name compared as the shell compares it: cut to 40 characters, "a".."z" upper
// case, bytes 132 and 148 as 142 and 153.
std::string IFDFoldName(const std::string& name);

class IFDriverLow : public IFbiDriver {
public:
    IFDriverLow() = default;
    // Unregisters a driver that is still registered; never throws.
    ~IFDriverLow() override;

    std::int32_t Signature = 0;
    IFDriverPtr Next_ = nullptr;
    bool ExternLock = false;
    bool ExternReadLock = false;
    bool CreateOnFail = false;
    std::uint16_t ActiveKeyNr = 0;
    IFDKeyStr LastUserKey;
    std::int32_t LastKeyRef = 0;
    bool WorkBufferAllocated = false;
    bool ActBuffersOnDataChange = true;
    bool CheckRelations = false;
    bool CheckDepExOnDelete = false;
    bool FlushAfterWrite = false;
    std::uint8_t* SecondaryLinkBuffer = nullptr;
    std::uint16_t SecondaryLinkLen = 0;
    BufferCompareFunc ProcCompBuffers;
    RelationDescr* RelationListPtr = nullptr;
    bool LinkFlag = false;
    LastLinkResult LastLinkOp = LastLinkResult::LinkUnDef;
    IFDriverPtr IFDAdresse = nullptr;

    // ---- life ----
    bool Init(const IFDriverName& IDDriverName, const std::string& IDFileName, bool IDSave, bool IDNet,
              bool IDVarRec, bool IDCreateOnFail, std::uint16_t IDDatSLen, std::uint16_t IDNrOfKeys,
              void* IDWorkBuffer, std::uint16_t IDBufferSize, FuncBuildKey IDProcKeyBuild, std::uint16_t IDRetries);
    // Closes the file block and unregisters the driver; false when it stays registered.
    bool Destroy();
    bool Registered() const;

    // ---- the operation frame ----
    void InitFunction(std::int32_t ActFunc);
    void ExitFunction(bool LinkReq);
    // One operation: its primitive runs only while the frame left class 0.
    template <class Prim>
    void RunOperation(std::int32_t code, bool linkReq, Prim prim) {
        InitFunction(code);
        if (IFDMaxErrorClass == 0) prim();
        ExitFunction(linkReq);
    }
    void CheckIFD(std::uint16_t SubNr);
    bool IFDValid() const;
    void PushErrorSelfM1IE00(std::uint16_t SubNr);
    void PushErrorSelfM100(std::int32_t Err, std::uint16_t SubNr);
    // Records the engine's number with a fixed class (a lock not given back: 4).
    void PushErrorClass(std::int32_t ErrClass, std::int32_t Err, std::uint16_t SubNr, std::int32_t RefNr = 0,
                        std::uint16_t KeyNr = 0);

    // ---- keys, list and buffers ----
    bool KeyValid(std::uint16_t KeyNr) const;
    bool GetKeyDescr();
    virtual void DisposeKeyDescr();
    void RegisterIFDriver();
    void RemoveIFDriverFromList();
    bool FieldInBuffer(const void* Field) const;
    bool CompareWorkSave();
    bool CompareSaveTemp();
    bool CompareWorkTemp();
    void RestoreWorkBuffer();
    void CopyTempToSecBuffer();

    // ---- locks ----
    bool IsLockError() override;
    bool IsNet() const { return Net; }
    bool FileIsClosedPrim() const { return FileBlockPtr == nullptr; }
    bool IsLocked();
    bool IsReadLocked();
    bool LockIsLeft();
    static bool ThisStationHoldsNoLock();
    void SetExternLockData();
    void ResetExternLockData() { ExternLock = ExternReadLock = false; }
    std::int32_t LockFileBlockAndCheck();
    std::int32_t ReadLockFileBlockAndCheck();
    std::int32_t ResetLockStatus();
    void LockFBAndRec(bool LockFB, bool& FBLocked, std::int32_t LockRec, std::int32_t& RecLocked);
    void DepUnLockFBAndRec(bool& FBLocked, std::int32_t& RecLocked);
    bool RLFBInitSF(bool& RL, std::uint16_t& SF, std::uint16_t ActSF);
    void LeaveRLExitSub(bool ReadLocked, std::uint16_t SF);
    // Key writes under the file-block write lock of a network table: the lock is taken
    // unless this station holds it already and given back (to the caller's own lock)
    // whether the write succeeded or not.
    void AddKeyPrimLock(std::uint16_t KeyNr, std::int32_t UserDatRef, IFDKeyStr& UserKey);
    void DeleteKeyPrimLock(std::uint16_t KeyNr, std::int32_t UserDatRef, IFDKeyStr& UserKey);
    void ChangeKeyPrimLock(std::uint16_t KeyNr, std::int32_t UserDatRef, IFDKeyStr& OldKey, IFDKeyStr& NewKey);
    // Removes every key of index KeyNr.
    void DeleteAllKeysPrimLock(std::uint16_t KeyNr);

    // ---- the pool and the file primitives ----
    void OpenIFD(bool RelinkInProgress);
    OpenDriverList* IsInOpenList() const;
    void CloseFilePrim(OpenDriverList* SPtr);
    void CreateFilePrim();
    void OpenFilePrim();
    void DeleteFilePrim();
    void RebuildPrim();
    // Handles the file block of this driver holds when open (data, index, dialogue file).
    std::uint16_t HandlesNeeded() const;

    // ---- key operations (the buffers stay as they are) ----
    void ClearKeyPrim(std::uint16_t KeyNr);
    void NextKeyPrim(std::uint16_t KeyNr, std::int32_t& UserDatRef, IFDKeyStr& UserKey);
    void PrevKeyPrim(std::uint16_t KeyNr, std::int32_t& UserDatRef, IFDKeyStr& UserKey);
    void SearchKeyPrim(std::uint16_t KeyNr, std::int32_t& UserDatRef, IFDKeyStr& UserKey);
    void FindKeyPrim(std::uint16_t KeyNr, std::int32_t& UserDatRef, IFDKeyStr& UserKey);
    void FindKeyAndRefPrim(std::uint16_t KeyNr, std::int32_t& UserDatRef, IFDKeyStr& UserKey,
                           std::int32_t NotFoundSearchDirection);
    void SearchKeyAndRefPrim(std::uint16_t KeyNr, std::int32_t& UserDatRef, IFDKeyStr& UserKey);
    void NextDiffKeyPrim(std::uint16_t KeyNr, std::int32_t& UserDatRef, IFDKeyStr& UserKey);
    void PrevDiffKeyPrim(std::uint16_t KeyNr, std::int32_t& UserDatRef, IFDKeyStr& UserKey);
    void AddKeyPrim(std::uint16_t KeyNr, std::int32_t UserDatRef, IFDKeyStr& UserKey);
    void DeleteKeyPrim(std::uint16_t KeyNr, std::int32_t UserDatRef, IFDKeyStr& UserKey);
    void ChangeKeyPrim(std::uint16_t KeyNr, std::int32_t UserDatRef, IFDKeyStr& OldKey, IFDKeyStr& NewKey);
    bool KeyExistsPrim(std::uint16_t KeyNr, std::int32_t UserDatRef, IFDKeyStr& UserKey);
    bool SubKeyExistsPrim(std::uint16_t KeyNr, IFDKeyStr& UserKey);

    // ---- counts: the number, or -1 with the engine's error recorded ----
    std::int32_t UsedRecsPrim();
    std::int32_t FreeRecsPrim();
    std::int32_t UsedKeysPrim(std::uint16_t KeyNr);
    std::int32_t FileLenPrim();
    std::int32_t CountKeysPrim(std::uint16_t KeyNr, IFDKeyStr LowKey, IFDKeyStr HighKey, std::int32_t MaxCount);

    // ---- record reads by key: the record found becomes the current one ----
    void SearchPrim(std::uint16_t KeyNr, IFDKeyStr& UserKey);
    void FindPrim(std::uint16_t KeyNr, IFDKeyStr& UserKey);
    void FindKeyAndRefRecPrim(std::uint16_t KeyNr, std::int32_t& UserDatRef, IFDKeyStr& UserKey,
                              std::int32_t NotFoundSearchDirection);
    void SearchKeyAndRefRecPrim(std::uint16_t KeyNr, std::int32_t& UserDatRef, IFDKeyStr& UserKey);
    void NextDiffPrim(std::uint16_t KeyNr, IFDKeyStr& UserKey);
    void PrevDiffPrim(std::uint16_t KeyNr, IFDKeyStr& UserKey);
    void FirstRecPrim(std::uint16_t KeyNr);
    void LastRecPrim(std::uint16_t KeyNr);
    void NextPrim(std::uint16_t KeyNr);
    void PrevPrim(std::uint16_t KeyNr);
    void GetRecAndSetKeyInfo(std::uint16_t KeyNr, std::int32_t RefNr, const IFDKeyStr& UserKey);

    // ---- record reads in record-number order ----
    void GetFirstSequRecPrim();
    void GetLastSequRecPrim();
    void GetPrevSequRecPrim();
    void GetNextSequRecPrim();
    void GetSequRecPrim(std::int32_t RefNr, std::int32_t NFSD);
    bool FindSequRecStartPrim(std::int32_t& FoundRecRef, std::int32_t NFSD, bool TryOtherDir);

    // ---- saved positions ----
    // A position saved by this layer names the driver object that saved it.
    struct SavedPos {
        std::uint16_t SaveSKeyNr = 0;
        std::int32_t SaveSRefNr = 0;
        IFDKeyStr SaveSKey;
        IFDriverPtr SaveSDriverPtr = nullptr;
    };
    void SaveDriverStatusPrim(std::uint16_t KeyNr, SavedPos& DS);
    void RestoreDriverStatusPrim(SavedPos& DS, IFDStatusRestoreOption SR);

    // ---- record writes and automatic numbers ----
    // Adds the work buffer as a new record with all its keys (automatic numbers first).
    void AddPrim();
    // Writes the work buffer over the current record and moves the keys that changed.
    void ChangePrim();
    // Deletes the current record (keys first) and moves as Position asks.
    void DeletePrim(IFDPositions Position);
    // The next automatic number of key KeyNr within the key group MainLink.
    void CreateAKPrim(std::uint16_t KeyNr, const IFDKeyStr& MainLink, std::int32_t& AutoKey, std::int32_t InitValue,
                      std::int32_t IncValue);
    // Binds the automatic-number field of key AutoKeyNr to a field of the work buffer.
    void SetAutoKeyPrim(std::uint16_t AutoKeyNr, std::int32_t& AutoKey);
    // Key KeyNr of the work buffer differs from the one of the save buffer.
    bool KeyChanged(std::uint16_t KeyNr);

    // ---- memory mode ----
    // Works on memory copies of the index and data file; answers Net as it was.
    bool WechselZuMem();
    // Back to the files (optionally flushing first); altnet becomes Net again.
    void WechselZuFile(bool altnet, bool mitspeichern);

    // ---- relations ----
    void SetRelationDriverPrim(IFDriverPtr ParRDPtr, std::uint16_t ParRelationAutoKeyNr, std::int32_t& ParDerivedKey,
                               std::uint16_t ParDerivedKeyNr, bool ParAutomaticLink);
    void RemoveRelationDriverPrim(IFDriverPtr RDPtr);
    RelationDescr* FindRelationDescrInList(IFDriverPtr RDPtr) const;
    RelationDescr* CheckAndFindRelationDescrInList(IFDriverPtr RDPtr);
    bool CheckRelationDriverInList(IFDriverPtr RDPtr) const { return FindRelationDescrInList(RDPtr) != nullptr; }
    bool IsRelatedPrim(IFDriverPtr RDPtr);
    IFDriverPtr CutAutoRelationPrim(IFDriverPtr RDPtr);
    IFDriverPtr GetNextDependentDriverPrim(IFDriverPtr DDPtr);
    bool DerivedKeyExForAllDep() const;
    bool CheckDoubleLink();
    void RemoveRelationDriverList();
    bool CheckLinkOkPrim(IFDriverPtr RDPtr, bool UseSecond);
    bool CheckRelationKeyExistance();
    IFDriverPtr DependentExistPrim();
    void InitFunctionGetRelation();
    void ExitFunctionGetRelation(bool LinkReq);
    // Reads the records the current record links to along automatic relations.
    virtual void GetRelationData();
    // Whether another registered driver relates to this one.
    virtual bool DriverIsRelationDriver() const;

protected:
    void guardedCall(IFDCallRef call) override;
    bool askUser(IFDUserMsgType kind);

private:
    void freeBuffers();
    bool compare(const std::uint8_t* a, std::uint16_t aLen, const std::uint8_t* b, std::uint16_t bLen);
};

// ---- pool and shell core ----
// Whether any driver is reached twice along automatic relations.
bool IFDDoubleLinkExists();
// Closes the file block of every slot, stopping at the first error.
void IFDCloseAllPrim();
// Closes the file block of every registered driver with the engine alone.
void IFDCloseAllDirect();
// The frame of the shell's own operations; its end stops the program on a fatal class.
void IFDShellFrameBegin(std::uint16_t code);
void IFDShellFrameEnd();
void IFDShellStartCore(std::uint8_t lockMode, std::int32_t pageBuffers, std::uint16_t slots);
void IFDShellStopCore(std::string& openFile);
// Ends the program after a fatal shell error: the exit chain, then exit code 1.
[[noreturn]] void IFDStopProgram();
// The slots in use order, least recently used first (for tests and diagnostics).
std::vector<IFDriverPtr> IFDOpenRingOrder();
