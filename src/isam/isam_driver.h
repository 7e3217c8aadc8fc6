// The interface of the ISAM table driver: what the table layer uses of the engine of
// the older table files (".DAT" data, ".IX" index, ".DIA" dialogue file). The table
// layer opens old tables only to copy them into SQLite once. The engine itself
// implements this interface and installs its shell with IFDSetShell at program start;
// until one is installed, no old table can be opened (and none is migrated).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>

// A key text of the engine: at most 50 one-byte characters.
using IFDKeyStr = std::string;
inline constexpr std::size_t kIFDKeyLaenge = 50;

enum class IFDPositions { IPNone, IPEOF, IPBOF, IPNextRec, IPPrevRec };
enum class IFDUserMsgType {
    IUNone,
    IULockViolation,
    IULockRec,
    IULockFile,
    IURecDeleted,
    IUIndexDefect,
    IUFileNotExist,
    IUDriveNotReady,
    IUNoPathOrDriveNotReady
};
enum class ReXCallType { ReXFirst, ReXPerform, ReXFinal };

// The key builder of a table family: key text of key KeyNr for a record.
using FuncBuildKey = std::function<IFDKeyStr(const void* rec, int KeyNr)>;
// The index-rebuild callback: driver name, phase, key, record numbers, record, length.
using ReXUserProc = std::function<void(const std::string& DrName, ReXCallType CallType, int KeyNr, std::int32_t DatSNrR,
                                       std::int32_t DatSNrW, const void* DatS, int Len)>;
// The question the engine asks on lock conflicts, missing files and defective indexes.
using IFDYesNoRequest = std::function<bool(const std::string& DrName, IFDUserMsgType Meldung)>;

// The highest error class of the engine's last operation: 0 success, 1 soft (not found,
// end of index), 2 lock conflict, above 2 fatal. Set by the engine, read by the table
// layer, which puts it back after copying a record.
inline std::uint8_t IFDMaxErrorClass = 0;
// The engine's last error number (10210: the searched key lies past the last key).
inline int IFDErrorNumber = 0;
// Base of the random pause between two lock attempts in milliseconds (a pause lasts
// 1 to 3 times the base); a row read of a list may lower it for its own duration.
inline std::uint16_t IsamLockDelay = 30;
// Kind of the last error for messages: 0 class 0, 1 a lock conflict or fatal class, 2 other
// soft errors, 3 key exists, 4 changed meanwhile, 5 deleted meanwhile, 6 related key
// missing, 7 related file locked, 8 file block missing, 9 dependent records exist.
std::uint8_t IFDErrorKind();
// Depth of a long shell operation of the table layer (rebuild, reorganise).
inline int IFDFunctionDepth = 0;
// An operation of the engine is running (lists do not page meanwhile).
bool IFDFunctionActive();

// The values of IFDriver::InitEMS.
struct IFDOeffnen {
    std::string DriverName;   // up to 40 characters
    std::string FileName;     // without extension
    bool Save = false;
    bool Net = false;
    bool VarRec = false;
    bool CreateOnFail = true;
    std::uint16_t DatSLen = 0;
    std::uint16_t NrOfKeys = 0;
    void* WorkBuffer = nullptr;
    std::uint16_t BufferSize = 0;
    FuncBuildKey KeyBuild;
    std::uint16_t Retries = 32;
    // Opened for reading only: no repair, creation or deletion of any of its files; a
    // defect ends the open.
    bool ReadOnly = false;
};

class IFDriver;
class DebugStack;

// The question asked when lock retries are used up (same form as IFDYesNoRequest).
using FuncUserYesNo = IFDYesNoRequest;
// A stored driver position: key number, reference, key and driver.
struct DStat {
    std::uint16_t SaveSKeyNr = 0;
    std::int32_t SaveSRefNr = 0;
    IFDKeyStr SaveSKey;
    IFDriver* SaveSDriverPtr = nullptr;
};
// Where a restore looks when the stored entry is gone: nowhere, forward or backward, with
// or without a second try in the other direction.
enum class IFDStatusRestoreOption { ISNoAlternativ, ISPreferForward, ISOnlyForward, ISPreferBackward, ISOnlyBackward };

// One open ISAM table. Every operation leaves its error class in IFDMaxErrorClass.
class IFDriver {
public:
    virtual ~IFDriver() = default;

    // Number of further users of a shared driver (0 = one user).
    std::uint16_t ifdAnzahl = 0;
    // The cell that holds this driver (set when it is opened).
    IFDriver** adresse = nullptr;

    virtual bool InitEMS(IFDriver** aIFDAdresse, const IFDOeffnen& werte) = 0;
    virtual void IFDDefineKey(std::uint16_t PKeyNr, std::uint16_t PKeyLen, bool PAllowDupKey) = 0;
    virtual void IFDSetReXUserProc(ReXUserProc proc) = 0;
    virtual void IFDSetAutoKey(std::uint16_t AutoKeyNr, std::int32_t& AutoKey) = 0;
    virtual void IFDSetFlushAfterWrite_(bool FlushMode) = 0;
    virtual bool IFDGetFlushAfterWrite_() = 0;
    virtual void* IFDGetWorkBufferAddress() = 0;

    virtual void IFDFirstRec(int KeyNr) = 0;
    virtual void IFDLastRec(int KeyNr) = 0;
    virtual void IFDNextRec(int KeyNr) = 0;
    virtual void IFDPrevRec(int KeyNr) = 0;
    virtual void IFDFindRec(int KeyNr, const IFDKeyStr& UserKey) = 0;
    virtual void IFDSearchRec(int KeyNr, const IFDKeyStr& UserKey) = 0;
    virtual void IFDGetRecByRefNr(std::int32_t RefNr) = 0;

    virtual void IFDSetWriteWorkLen(std::uint16_t Len) = 0;
    virtual void IFDChangeRec() = 0;
    virtual void IFDAddRec() = 0;
    virtual void IFDClearWorkBuffer() = 0;
    virtual void IFDDeleteRec(IFDPositions Position) = 0;
    virtual void IFDDeleteFile() = 0;

    virtual std::int32_t IFDUsedRecs() = 0;
    virtual std::int32_t IFDUsedKeys(int KeyNr) = 0;
    virtual std::int32_t IFDGetWorkRefNr() = 0;
    virtual void IFDNextKey(int KeyNr, std::int32_t& UserDatRef, IFDKeyStr& UserKey) = 0;
    virtual void IFDPrevKey(int KeyNr, std::int32_t& UserDatRef, IFDKeyStr& UserKey) = 0;
    virtual void IFDFindKeyandRef(int KeyNr, std::int32_t& UserDatRef, IFDKeyStr& UserKey,
                                  int NotFoundSearchDirection) = 0;
    virtual IFDKeyStr IFDBuildKeyWithNumber(int KeyNr) = 0;

    virtual void IFDLockFileBlock() = 0;
    virtual void IFDReadLockFileBlock() = 0;
    virtual void IFDUnLockFileBlock() = 0;

    // ---- What lists use beside the table layer ----------------------------------------
    // Each reports its outcome in IFDMaxErrorClass. The defaults serve a single-user
    // driver without locks, saved positions or a B-tree estimate.
    // The name of the open table.
    std::string DriverName;
    // Opens the files of the driver (a driver opened by InitEMS is open already).
    virtual void IFDOpenFile() { IFDMaxErrorClass = 0; }
    // Builds the data file and every index anew from the records (the driver must not be
    // read-only); the rebuild progress procedure hears it.
    virtual void IFDRebuildIndex() { IFDMaxErrorClass = 0; }
    // Whether the driver runs in network (shared) mode.
    virtual bool IsNet() const { return false; }
    // Whether the table has variable-length records.
    virtual bool IsVarRec() const { return false; }
    // Number of bytes to read of a variable-length record.
    virtual void IFDSetReadWorkLen(std::uint16_t) { IFDMaxErrorClass = 0; }
    // Length of the work record (of a variable-length record: as it was read or set).
    virtual std::uint16_t IFDGetWorkLen() { return 0; }
    // Whether this station holds a read lock / a write lock on the table.
    virtual bool biFileBlockIsReadLocked(bool /*Peek*/) { return false; }
    virtual bool biFileBlockIsLocked(bool /*Peek*/) { return false; }
    // Lock retries and the question asked when they are used up.
    virtual void IFDGetLockRetries(std::uint16_t& IDNrRetries, FuncUserYesNo& IDUserAnswer) {
        IDNrRetries = LockRetries;
        IDUserAnswer = LockAnswer;
        IFDMaxErrorClass = 0;
    }
    virtual void IFDSetLockRetries(std::uint16_t IDNrRetries, FuncUserYesNo IDUserAnswer) {
        LockRetries = IDNrRetries;
        LockAnswer = std::move(IDUserAnswer);
        IFDMaxErrorClass = 0;
    }
    // Stores the current position in index KeyNr; returns to it (with ISNoAlternativ no
    // neighbouring entry is taken when the stored one is gone).
    virtual void IFDSaveDriverStatus(std::uint16_t KeyNr, DStat& DS) {
        DS.SaveSKeyNr = KeyNr;
        DS.SaveSRefNr = IFDGetWorkRefNr();
        DS.SaveSKey = IFDBuildKeyWithNumber(KeyNr);
        DS.SaveSDriverPtr = this;
        IFDMaxErrorClass = 0;
    }
    virtual void IFDRestoreDriverStatus(DStat& DS, IFDStatusRestoreOption) {
        if (DS.SaveSRefNr > 0) IFDGetRecByRefNr(DS.SaveSRefNr);
        else IFDMaxErrorClass = 0;
    }
    // Estimated position 0..Scale of the entry (UserKey, UserDatRef) in index KeyNr, and
    // the entry at an estimated position (the engine's estimate from its page structure).
    virtual void IFDGetApprRelPos(std::uint16_t /*KeyNr*/, std::uint16_t& RelPos, std::uint16_t /*Scale*/,
                                  const IFDKeyStr& /*UserKey*/, std::int32_t /*UserDatRef*/) {
        RelPos = 0;
        IFDMaxErrorClass = 0;
    }
    virtual void IFDGetApprKeyAndRef(std::uint16_t /*KeyNr*/, std::uint16_t /*RelPos*/, std::uint16_t /*Scale*/,
                                     IFDKeyStr& /*UserKey*/, std::int32_t& /*UserDatRef*/) {
        IFDMaxErrorClass = 0;
    }
    std::uint16_t LockRetries = 32;
    FuncUserYesNo LockAnswer;

    // Raw key search and step; the engine's error number (0 = found).
    virtual int biSearchKey(int KeyNr, std::int32_t& UserDatRef, IFDKeyStr& UserKey) = 0;
    virtual int biNextKey(int KeyNr, std::int32_t& UserDatRef, IFDKeyStr& UserKey) = 0;
};

// The engine's process-wide shell.
class IFDShell {
public:
    virtual ~IFDShell() = default;
    // A new, unopened driver.
    virtual std::unique_ptr<IFDriver> NeuerTreiber() = 0;
    // The registered driver of that name (names compared as 40-character driver names).
    virtual IFDriver* IFDFindDriver(const std::string& name) = 0;
    virtual void IFDInitShell(int lockMode, int pageBuffers, int fileBlocks) = 0;
    // Closes the engine (with force also while drivers are registered; the file name of
    // the first one comes back in openFile).
    virtual void IFDExitShell(bool force, std::string& openFile) = 0;
    virtual bool IFDIsInitialized() = 0;
    virtual void IFDSetYesNoRequestDefault(IFDYesNoRequest request) = 0;
    // The program's error stack (not owned; nullptr: the shell's own) and the name of
    // its error dump file.
    virtual void SetDebugStack(DebugStack* stack) = 0;
    virtual void SetErrorFileName(const std::string& name) = 0;
};

// The installed shell (not owned); nullptr when no engine is installed.
inline IFDShell*& IFDShellInstanz() {
    static IFDShell* shell = nullptr;
    return shell;
}
inline void IFDSetShell(IFDShell* shell) { IFDShellInstanz() = shell; }
