// The bottom of the table driver: the error class of an engine or driver number, and the
// base driver IFbiDriver, one object per table that owns the record buffers and key
// descriptors of one file block and offers every engine operation as a bi* method. Each
// bi* method runs one engine operation, repeats it while the virtual IsLockError says
// so, leaves the engine's number in IsamStatusCode and IFDErrorNumber and answers the
// error class (0 success, 1 soft, 2 lock conflict, above 2 fatal). Nothing here throws.
#pragma once

#include "isam/isam_driver.h"
#include "isam/isamfileblock.h"
#include "isam/isamstatus.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>

// A driver name of at most 40 one-byte characters.
using IFDriverName = std::string;
inline constexpr std::size_t kIFDNameLaenge = 40;
inline constexpr int IFDMaxKeys = 110;

using LinkTypePtr = std::int32_t*;

// A callable borrowed for the length of one call: it neither copies nor allocates, so a
// callback guarded on every key build costs no memory request.
class IFDCallRef {
public:
    template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, IFDCallRef>>>
    IFDCallRef(F&& f) // NOLINT: converts any callable like std::function would
        : obj_(const_cast<void*>(static_cast<const void*>(std::addressof(f)))),
          call_([](void* o) { (*static_cast<std::remove_reference_t<F>*>(o))(); }) {}
    void operator()() const { call_(obj_); }

private:
    void* obj_;
    void (*call_)(void*);
};
// Compares two record buffers over a length; true when equal.
using BufferCompareFunc = std::function<bool(const void* S1, const void* S2, std::uint16_t NrOfBytes)>;

// One key of a driver.
struct KeyDescriptorDef {
    bool Initialized = false;
    std::uint8_t KeyLen = 0;
    bool AllowDupKey = false;
    // The record field that receives an automatic number, nullptr when none.
    LinkTypePtr AutoKey = nullptr;
    std::int32_t Initial = 0;
    std::int32_t Increment = 0;
    std::uint16_t PCodeLen = 0;
    void* PCodePtr = nullptr;
    std::string KeyName;
};

// Driver-level numbers (the high nibble carries the class, see IsamErrorClassOf).
enum : std::int32_t {
    IFDErrRecDeleted = 12289,      // 0x3001 the record read is deleted
    IFDErrNoSubKey = 12292,        // 0x3004 no key begins with this text
    IFDErrNoLockMemory = 24578,    // 0x6002 no memory for a record lock entry
    IFDErrCloseAfterMismatch = 24590, // 0x600E closing after a mismatch failed
    IFDErrRecLenDiffers = 24591,   // 0x600F the file's record length is not the driver's
    IFDErrKeysDiffer = 24653,      // 0x604D the file's keys are not the driver's
    IFDErrNoWriteLen = 28743,      // 0x7047 variable record written without a length
    IFDErrNested = 28770,          // 0x7062 an operation began while another was running
};

// The process-wide retry counter that IsLockError advances.
inline std::uint16_t IsamRetryCounter = 0;
// A secondary link read is under way (its reads leave the work buffer alone).
inline bool IFDSecondaryRead = false;

// The class of IsamStatusCode, and of any number.
std::int32_t IsamErrorClass();
std::int32_t IsamErrorClassOf(std::int32_t nr);
// The printable number: below 0x3000 unchanged, else the low 12 bits.
std::int32_t IsamErrorInClass(std::int32_t nr);
std::int32_t IsamShellErrorNumber(std::int32_t nr);
// The version text of this layer, compared by the shell start.
std::string IsamBaseVersion();

class IFbiDriver {
public:
    IFbiDriver() = default;
    virtual ~IFbiDriver() = default;
    IFbiDriver(const IFbiDriver&) = delete;
    IFbiDriver& operator=(const IFbiDriver&) = delete;

    IsamFileBlock* FileBlockPtr = nullptr;
    // The data name, optionally followed by ";" and the index name.
    std::string FileName;
    IFDriverName DriverName;
    bool Save = false;
    bool Net = false;
    bool ReadOnly = false;
    bool AllReadOnly = false;
    bool VarRec = false;
    // Record length of the data file (section length for variable records).
    std::uint16_t DatSLen = 0;
    std::uint16_t NrOfKeys = 0;
    // Key descriptors 1..NrOfKeys (stored from index 0).
    KeyDescriptorDef* KeyDescr = nullptr;
    std::uint8_t* WorkBuffer = nullptr;
    std::uint8_t* TempBuffer = nullptr;
    std::uint8_t* SaveBuffer = nullptr;
    std::uint16_t BufferSize = 0;
    std::int32_t WorkRefNr = -1;
    std::int32_t TempRefNr = -1;
    std::int32_t SaveRefNr = -1;
    std::uint16_t ReadWorkLen = 0xFFF0;
    std::uint16_t WriteWorkLen = 0;
    std::uint16_t WorkLen = 0;
    std::uint16_t TempLen = 0;
    std::uint16_t SaveLen = 0;
    FuncUserYesNo FuncYesNoRequest;
    FuncBuildKey UserBuildKey;
    ReXUserProc ProcReXUser;
    // Attempts at a lock conflict before the user is asked (65535: without end).
    std::uint16_t Retries = 0;
    // Memory mode: records are read straight into the work buffer.
    bool MitMem = false;

    KeyDescriptorDef& Key(int KeyNr) { return KeyDescr[KeyNr - 1]; }

    // The retry decision after each attempt of an engine call.
    virtual bool IsLockError() = 0;
    // The key of record DatS for key KeyNr: the key builder's answer cut to 50 characters.
    virtual IFDKeyStr BuildKey(const void* DatS, int KeyNr);
    virtual void biRebuild();

    bool Init() { return true; }

    std::int32_t biFindKey(std::uint16_t KeyNr, std::int32_t& UserDatRef, IFDKeyStr& UserKey);
    std::int32_t biSearchKey(std::uint16_t KeyNr, std::int32_t& UserDatRef, IFDKeyStr& UserKey);
    std::int32_t biFindKeyAndRef(std::uint16_t KeyNr, std::int32_t& UserDatRef, IFDKeyStr& UserKey,
                                 std::int32_t NotFoundSearchDirection);
    std::int32_t biSearchKeyAndRef(std::uint16_t KeyNr, std::int32_t& UserDatRef, IFDKeyStr& UserKey);
    std::int32_t biNextKey(std::uint16_t KeyNr, std::int32_t& UserDatRef, IFDKeyStr& UserKey);
    std::int32_t biPrevKey(std::uint16_t KeyNr, std::int32_t& UserDatRef, IFDKeyStr& UserKey);
    std::int32_t biNextDiffKey(std::uint16_t KeyNr, std::int32_t& UserDatRef, IFDKeyStr& UserKey);
    std::int32_t biPrevDiffKey(std::uint16_t KeyNr, std::int32_t& UserDatRef, IFDKeyStr& UserKey);
    std::int32_t biClearKey(std::uint16_t KeyNr);
    std::int32_t biAddKey(std::uint16_t KeyNr, std::int32_t& UserDatRef, IFDKeyStr& UserKey);
    std::int32_t biDeleteKey(std::uint16_t KeyNr, std::int32_t& UserDatRef, IFDKeyStr& UserKey);
    std::int32_t biDeleteAllKeys(std::uint16_t KeyNr);
    std::int32_t biKeyExists(std::uint16_t KeyNr, std::int32_t UserDatRef, IFDKeyStr& UserKey, bool& Found);
    std::int32_t biSubKeyExists(std::uint16_t KeyNr, IFDKeyStr& UserKey, bool& Found);
    std::int32_t biGetApprRelPos(std::uint16_t KeyNr, std::uint16_t& RelPos, std::uint16_t Scale,
                                 const IFDKeyStr& UserKey, std::int32_t UserDatRef);
    std::int32_t biGetApprKeyAndRef(std::uint16_t KeyNr, std::uint16_t RelPos, std::uint16_t Scale, IFDKeyStr& UserKey,
                                    std::int32_t& UserDatRef);

    std::int32_t biGetRec(std::int32_t RefNr);
    std::int32_t biAddRec();
    std::int32_t biPutRec();
    std::int32_t biDeleteRec();

    std::int32_t biLockFileBlock();
    std::int32_t biReadLockFileBlock();
    std::int32_t biUnLockFileBlock();
    std::int32_t biLockRec(std::int32_t Rec);
    std::int32_t biUnLockRec(std::int32_t Rec);
    std::int32_t biUnLockAllRecs();
    bool biRecIsLocked(std::int32_t Rec, bool Peek);
    bool biaRecIsLocked(bool Peek);
    bool biFileBlockIsLocked(bool Peek);
    bool biFileBlockIsReadLocked(bool Peek);

    std::int32_t biUsedRecs(std::int32_t& UR);
    std::int32_t biFreeRecs(std::int32_t& FR);
    std::int32_t biFileLen(std::int32_t& FL);
    std::int32_t biUsedKeys(std::int32_t& UK, std::uint16_t KeyNr);
    std::int32_t biMinimumDatKeys(std::int32_t Space, bool Peek);
    std::int32_t biKeyRecordSize(bool Peek);
    std::int32_t biDatRecordSize(bool Peek);
    std::uint16_t biGetInternalDialogID();
    void biFlushBuffer();

    std::int32_t biOpenFileBlock();
    std::int32_t biCreateFileBlock();
    std::int32_t biCloseFileBlock();
    std::int32_t biDeleteFileBlock();

    // 0 when the driver is usable, else the number of the first failing check.
    std::int32_t CheckIFDriver();

    void CopyTempBuffer();
    void SaveWorkBuffer();
    void ResetUserWorkLen();

    // The engine's number of reading the leading four bytes of record RefNr (10070, beyond
    // the end, clears the status but is answered).
    std::int32_t iGetStartingLongInt(std::int32_t RefNr, std::int32_t& Buf);
    bool iThisRecIsValid(std::int32_t NRef);
    bool iFindNextValidRec(std::int32_t& NRef);
    bool iFindPrevValidRec(std::int32_t& PRef);

    std::int32_t hbiGetRec(std::int32_t RefNr);
    std::int32_t hbiDeleteRec();
    std::int32_t hbiAddKey(std::uint16_t KeyNr);
    std::int32_t hbiDeleteKey(std::uint16_t KeyNr);

protected:
    // Runs op until IsLockError gives up, from the given counter; answers the class.
    template <class Op>
    std::int32_t retried(std::uint16_t counter, Op op) {
        IsamRetryCounter = counter;
        do {
            op();
        } while (IsLockError());
        return answer();
    }
    // The counter of lock requests and the open: the user is asked after an eighth.
    std::uint16_t lockCounter() const { return static_cast<std::uint16_t>(Retries - Retries / 8); }
    static std::int32_t answer();
    // Calls a user callback; the error state of the running operation survives whatever
    // the callback does with the driver layer.
    virtual void guardedCall(IFDCallRef call) { call(); }
};
