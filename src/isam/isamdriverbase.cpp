/*
 * Carries out the driver's operations as engine calls on FileBlockPtr and turns the engine's
 * status into an error class, with the raw code kept in IFDErrorNumber. A record is read into
 * TempBuffer, or straight into WorkBuffer with MitMem, and CopyTempBuffer then spreads it to the
 * work and save buffers. Adding, changing and deleting start from WorkBuffer and WorkRefNr, and
 * the hbi key helpers build their keys from the same pair. For variable-length records
 * WriteWorkLen has to be set before each add or put, because it is reset afterwards.
 */
#include "isam/isamdriverbase.h"

#include "isam/isamengine.h"
#include "isam/isamkeys.h"
#include "isam/isamle.h"
#include "isam/isamrebuild.h"
#include "isam/isamshare.h"
#include "isam/isamvarrec.h"

#include <cstring>
#include <vector>

// From 0x3000 up the top hex digit carries the class plus 2: 28677 is 0x7005, so class 5. A digit
// giving more than 5, or a number above 0xFFFF, yields 99. Lower numbers are sorted by range and
// list, and what matches nothing is class 4.
std::int32_t IsamErrorClassOf(std::int32_t nr) {
    if (nr == 0) return 0;
    if (nr == IFDErrNested) return 1;
    if (nr >= 0x3000) {
        const std::int32_t c = ((nr & 0xF000) >> 12) - 2;
        return nr <= 0xFFFF && c >= 1 && c <= 5 ? c : 99;
    }
    if (nr == 9903 || (nr >= 10200 && nr <= 10299) || nr == 10410) return 1;
    switch (nr) {
    case 9900:
    case 10065:
    case 10110:
    case 10306:
    case 10330:
    case 10332:
    case 10335:
    case 10355:
    case 10360:
    case 10390:
    case 10397:
    case 10399:
        return 2;
    default:
        break;
    }
    if (nr >= 10001 && nr <= 10009) return 3;
    return 4;
}

std::int32_t IsamErrorClass() { return IsamErrorClassOf(IsamStatusCode); }

// Drops the class digit only where there is one: 28677 gives 5, while 10130 stays 10130.
// IsamShellErrorNumber masks in both cases and makes 1938 of 10130.
std::int32_t IsamErrorInClass(std::int32_t nr) { return nr < 0x3000 ? nr : nr & 0xFFF; }

std::int32_t IsamShellErrorNumber(std::int32_t nr) { return nr & 0xFFF; }

std::string IsamBaseVersion() { return "05.53"; }

// Reads the status as it is now, so it has to be called before another engine operation changes
// it, and again after a further IsamFail.
std::int32_t IFbiDriver::answer() {
    IFDErrorNumber = IsamStatusCode;
    return IsamErrorClass();
}

// Without a UserBuildKey the key is empty; a longer one is cut to kIFDKeyLaenge.
IFDKeyStr IFbiDriver::BuildKey(const void* DatS, int KeyNr) {
    IFDKeyStr k;
    if (UserBuildKey) guardedCall([&] { k = UserBuildKey(DatS, KeyNr); });
    if (k.size() > kIFDKeyLaenge) k.resize(kIFDKeyLaenge);
    return k;
}

// ---- keys ----

std::int32_t IFbiDriver::biFindKey(std::uint16_t KeyNr, std::int32_t& UserDatRef, IFDKeyStr& UserKey) {
    return retried(0, [&] { IsamFindKey(FileBlockPtr, KeyNr, UserDatRef, UserKey); });
}
std::int32_t IFbiDriver::biSearchKey(std::uint16_t KeyNr, std::int32_t& UserDatRef, IFDKeyStr& UserKey) {
    return retried(0, [&] { IsamSearchKey(FileBlockPtr, KeyNr, UserDatRef, UserKey); });
}
std::int32_t IFbiDriver::biFindKeyAndRef(std::uint16_t KeyNr, std::int32_t& UserDatRef, IFDKeyStr& UserKey,
                                         std::int32_t NotFoundSearchDirection) {
    return retried(0, [&] { IsamFindKeyAndRef(FileBlockPtr, KeyNr, UserDatRef, UserKey, NotFoundSearchDirection); });
}
std::int32_t IFbiDriver::biSearchKeyAndRef(std::uint16_t KeyNr, std::int32_t& UserDatRef, IFDKeyStr& UserKey) {
    return retried(0, [&] { IsamSearchKeyAndRef(FileBlockPtr, KeyNr, UserDatRef, UserKey); });
}
std::int32_t IFbiDriver::biNextKey(std::uint16_t KeyNr, std::int32_t& UserDatRef, IFDKeyStr& UserKey) {
    return retried(0, [&] { IsamNextKey(FileBlockPtr, KeyNr, UserDatRef, UserKey); });
}
std::int32_t IFbiDriver::biPrevKey(std::uint16_t KeyNr, std::int32_t& UserDatRef, IFDKeyStr& UserKey) {
    return retried(0, [&] { IsamPrevKey(FileBlockPtr, KeyNr, UserDatRef, UserKey); });
}
std::int32_t IFbiDriver::biNextDiffKey(std::uint16_t KeyNr, std::int32_t& UserDatRef, IFDKeyStr& UserKey) {
    return retried(0, [&] { IsamNextDiffKey(FileBlockPtr, KeyNr, UserDatRef, UserKey); });
}
std::int32_t IFbiDriver::biPrevDiffKey(std::uint16_t KeyNr, std::int32_t& UserDatRef, IFDKeyStr& UserKey) {
    return retried(0, [&] { IsamPrevDiffKey(FileBlockPtr, KeyNr, UserDatRef, UserKey); });
}
std::int32_t IFbiDriver::biClearKey(std::uint16_t KeyNr) {
    return retried(0, [&] { IsamClearKey(FileBlockPtr, KeyNr); });
}
std::int32_t IFbiDriver::biAddKey(std::uint16_t KeyNr, std::int32_t& UserDatRef, IFDKeyStr& UserKey) {
    return retried(0, [&] { IsamAddKey(FileBlockPtr, KeyNr, UserDatRef, UserKey); });
}
std::int32_t IFbiDriver::biDeleteKey(std::uint16_t KeyNr, std::int32_t& UserDatRef, IFDKeyStr& UserKey) {
    return retried(0, [&] { IsamDeleteKey(FileBlockPtr, KeyNr, UserDatRef, UserKey); });
}
std::int32_t IFbiDriver::biDeleteAllKeys(std::uint16_t KeyNr) {
    return retried(0, [&] { IsamDeleteAllKeys(FileBlockPtr, KeyNr); });
}
std::int32_t IFbiDriver::biKeyExists(std::uint16_t KeyNr, std::int32_t UserDatRef, IFDKeyStr& UserKey, bool& Found) {
    return retried(0, [&] { Found = IsamKeyExists(FileBlockPtr, KeyNr, UserDatRef, UserKey); });
}

// Looks for a key that begins with UserKey. The search runs on a copy with reference 0 and
// direction 1, so it may land on a later key, and the prefix decides: for "AB" a hit on "ABC"
// counts, a hit on "AC" becomes IFDErrNoSubKey. An empty UserKey matches whichever key is found.
std::int32_t IFbiDriver::biSubKeyExists(std::uint16_t KeyNr, IFDKeyStr& UserKey, bool& Found) {
    IFDKeyStr key = UserKey;
    std::int32_t ref = 0;
    std::int32_t r = biFindKeyAndRef(KeyNr, ref, key, 1);
    if (r == 0 && key.compare(0, UserKey.size(), UserKey) != 0) {
        IsamFail(IFDErrNoSubKey);
        r = answer();
    }
    Found = r == 0;
    return r;
}

std::int32_t IFbiDriver::biGetApprRelPos(std::uint16_t KeyNr, std::uint16_t& RelPos, std::uint16_t Scale,
                                         const IFDKeyStr& UserKey, std::int32_t UserDatRef) {
    return retried(0, [&] { IsamGetApprRelPos(FileBlockPtr, KeyNr, RelPos, Scale, UserKey, UserDatRef); });
}
std::int32_t IFbiDriver::biGetApprKeyAndRef(std::uint16_t KeyNr, std::uint16_t RelPos, std::uint16_t Scale,
                                            IFDKeyStr& UserKey, std::int32_t& UserDatRef) {
    return retried(0, [&] { IsamGetApprKeyAndRef(FileBlockPtr, KeyNr, RelPos, Scale, UserKey, UserDatRef); });
}

// ---- records ----

std::int32_t IFbiDriver::biGetRec(std::int32_t RefNr) {
    TempRefNr = RefNr;
    IsamRetryCounter = 0;
    // With a file block lock already held, the reads that request no lock of their own are used.
    const bool locked = biFileBlockIsReadLocked(true) || biFileBlockIsLocked(true);
    std::uint8_t* target = MitMem ? WorkBuffer : TempBuffer;
    do {
        if (VarRec) {
            // Set again on each pass, so a repeated read starts from the full limit and not from
            // what the last attempt left.
            TempLen = ReadWorkLen < BufferSize ? ReadWorkLen : BufferSize;
            if (locked)
                IsamGetVarRecInSpiteOfLock(FileBlockPtr, RefNr, target, TempLen);
            else
                IsamGetVarRec(FileBlockPtr, RefNr, target, TempLen);
        } else if (locked) {
            IsamGetRecInSpiteOfLock(FileBlockPtr, RefNr, target, BufferSize);
        } else {
            // Without a lock of its own the read takes the engine's temporary read lock, so
            // a shared table is never read from a stale cache.
            IsamGetRec(FileBlockPtr, RefNr, target, false, BufferSize);
        }
    } while (IsLockError());
    // The read got all but the first four bytes. Zeroing them clears old buffer contents, which
    // the test below could take for a deletion mark.
    if (IsamStatusCode == 10205) {
        IsamClearStatus();
        std::memset(target, 0, 4);
    }
    if (IsamStatusOk) {
        WorkRefNr = TempRefNr;
        // A freed record starts with its chain link, -1 or a record number, so anything but 0
        // means deleted. WorkRefNr has already moved to this record by then.
        if (IsamGetLe32(target) != 0) IsamFail(IFDErrRecDeleted);
    }
    return answer();
}

std::int32_t IFbiDriver::biAddRec() {
    IsamRetryCounter = 0;
    do {
        if (!VarRec) {
            IsamAddRec(FileBlockPtr, WorkRefNr, WorkBuffer, BufferSize);
        } else if (WriteWorkLen == 0) {
            IsamFail(IFDErrNoWriteLen);
        } else {
            IsamAddVarRec(FileBlockPtr, WorkRefNr, WorkBuffer, WriteWorkLen);
            WorkLen = WriteWorkLen;
        }
    } while (IsLockError());
    const std::int32_t r = answer();
    // After a failed add there is no record to refer to; -1 makes a later fixed-length put or
    // delete fail its range check with 10135.
    if (r > 0) WorkRefNr = -1;
    ResetUserWorkLen();
    return r;
}

// Passes true for underRecLock, so the engine requests no write lock here: the caller has to hold
// the record lock. Unlike biAddRec, a failure keeps WorkRefNr.
std::int32_t IFbiDriver::biPutRec() {
    IsamRetryCounter = 0;
    do {
        if (!VarRec) {
            IsamPutRec(FileBlockPtr, WorkRefNr, WorkBuffer, true, BufferSize);
        } else if (WriteWorkLen == 0) {
            IsamFail(IFDErrNoWriteLen);
        } else {
            IsamPutVarRec(FileBlockPtr, WorkRefNr, WorkBuffer, WriteWorkLen);
            WorkLen = WriteWorkLen;
        }
    } while (IsLockError());
    const std::int32_t r = answer();
    ResetUserWorkLen();
    return r;
}

std::int32_t IFbiDriver::biDeleteRec() {
    const std::int32_t r = retried(0, [&] {
        if (VarRec)
            IsamDeleteVarRec(FileBlockPtr, WorkRefNr);
        else
            IsamDeleteRec(FileBlockPtr, WorkRefNr);
    });
    ResetUserWorkLen();
    return r;
}

// ---- locks ----

std::int32_t IFbiDriver::biLockFileBlock() {
    return retried(lockCounter(), [&] { IsamLockFileBlock(FileBlockPtr); });
}
std::int32_t IFbiDriver::biReadLockFileBlock() {
    return retried(lockCounter(), [&] { IsamReadLockFileBlock(FileBlockPtr); });
}
std::int32_t IFbiDriver::biUnLockFileBlock() {
    // Without Net there is nothing to release, and IFDErrorNumber keeps its old value.
    if (!Net) return 0;
    IsamUnLockFileBlock(FileBlockPtr);
    return answer();
}
std::int32_t IFbiDriver::biLockRec(std::int32_t Rec) {
    retried(lockCounter(), [&] { IsamLockRec(FileBlockPtr, Rec); });
    // The engine's code is replaced by the driver's own, so the class has to be worked out again
    // by answer and the result of retried is dropped.
    if (IsamStatusCode == 10337) IsamFail(IFDErrNoLockMemory);
    return answer();
}
std::int32_t IFbiDriver::biUnLockRec(std::int32_t Rec) {
    IsamUnLockRec(FileBlockPtr, Rec);
    return answer();
}
std::int32_t IFbiDriver::biUnLockAllRecs() {
    IsamUnLockAllRecs(FileBlockPtr);
    return answer();
}
bool IFbiDriver::biRecIsLocked(std::int32_t Rec, bool Peek) {
    return Peek ? IsamRecIsLockedKeep(FileBlockPtr, Rec) : IsamRecIsLocked(FileBlockPtr, Rec);
}
bool IFbiDriver::biaRecIsLocked(bool Peek) {
    return Peek ? IsamAnyRecIsLockedKeep(FileBlockPtr) : IsamAnyRecIsLocked(FileBlockPtr);
}
bool IFbiDriver::biFileBlockIsLocked(bool Peek) {
    return Peek ? IsamFileBlockIsLockedKeep(FileBlockPtr) : IsamFileBlockIsLocked(FileBlockPtr);
}
bool IFbiDriver::biFileBlockIsReadLocked(bool Peek) {
    return Peek ? IsamFileBlockIsReadLockedKeep(FileBlockPtr) : IsamFileBlockIsReadLocked(FileBlockPtr);
}

// ---- sizes ----

std::int32_t IFbiDriver::biUsedRecs(std::int32_t& UR) {
    // IsamUsedRecs returns 0 on an error, so UR is then 0 and only the return value shows the
    // failure.
    return retried(0, [&] { UR = IsamUsedRecs(FileBlockPtr); });
}
std::int32_t IFbiDriver::biFreeRecs(std::int32_t& FR) {
    return retried(0, [&] { FR = IsamFreeRecs(FileBlockPtr); });
}
std::int32_t IFbiDriver::biFileLen(std::int32_t& FL) {
    return retried(0, [&] { FL = IsamFileLen(FileBlockPtr); });
}
std::int32_t IFbiDriver::biUsedKeys(std::int32_t& UK, std::uint16_t KeyNr) {
    return retried(0, [&] { UK = IsamUsedKeys(FileBlockPtr, KeyNr); });
}
// With Peek a successful query leaves the earlier engine status in place.
std::int32_t IFbiDriver::biMinimumDatKeys(std::int32_t Space, bool Peek) {
    return Peek ? IsamMinimumDatKeysKeep(FileBlockPtr, Space) : IsamMinimumDatKeys(FileBlockPtr, Space);
}
std::int32_t IFbiDriver::biKeyRecordSize(bool Peek) {
    return Peek ? IsamKeyRecordSizeKeep(FileBlockPtr) : IsamKeyRecordSize(FileBlockPtr);
}
std::int32_t IFbiDriver::biDatRecordSize(bool Peek) {
    return Peek ? IsamDatRecordSizeKeep(FileBlockPtr) : IsamDatRecordSize(FileBlockPtr);
}
std::uint16_t IFbiDriver::biGetInternalDialogID() { return IsamGetInternalDialogID(FileBlockPtr); }
void IFbiDriver::biFlushBuffer() {
    retried(0, [&] { IsamFlushFileBlock(FileBlockPtr); });
}

// ---- file blocks ----

std::int32_t IFbiDriver::CheckIFDriver() {
    if (FileName.empty()) return 28677;
    if (!WorkBuffer) return 28679;
    if (!TempBuffer) return 28680;
    if (!SaveBuffer) return 28681;
    // The engine keeps records of 21 bytes and more (the size of the data header).
    if (DatSLen < IsamMinRecordLength) return 28682;
    if (NrOfKeys > IFDMaxKeys) return 28683;
    if (NrOfKeys > 0 && !KeyDescr) return 28678;
    for (int k = 1; k <= NrOfKeys; ++k) {
        const KeyDescriptorDef& d = Key(k);
        if (!d.Initialized) return 28710;
        if (d.KeyLen == 0) return 28717;
        if (d.KeyLen > IsamMaxKeyLen) return 28685;
    }
    return 0;
}

// Checks the driver's own setup before touching the file, then compares the opened file with it.
// The number of keys has to agree before the loop, which indexes the file's descriptors by the
// driver's count.
std::int32_t IFbiDriver::biOpenFileBlock() {
    if (const std::int32_t c = CheckIFDriver(); c > 0) {
        IsamFail(c);
        return answer();
    }
    const std::int32_t r = retried(lockCounter(), [&] {
        IsamOpenFileBlock(FileBlockPtr, FileName, ReadOnly, AllReadOnly, Save, Net, MitMem);
    });
    if (r != 0 || !FileBlockPtr) return r;
    const IsamFileBlock& F = *FileBlockPtr;
    std::int32_t mismatch = 0;
    if (F.DID[0].Length != DatSLen) {
        mismatch = IFDErrRecLenDiffers;
    } else if (F.NrOfKeys != NrOfKeys) {
        mismatch = IFDErrKeysDiffer;
    } else {
        for (int k = 1; k <= NrOfKeys && mismatch == 0; ++k) {
            const IsamDescriptor& d = F.DID[static_cast<std::size_t>(k)];
            if (d.KeyLength != Key(k).KeyLen || d.AllowDupKeys != Key(k).AllowDupKey) mismatch = IFDErrKeysDiffer;
        }
    }
    if (mismatch == 0) return 0;
    // The block is closed first and the mismatch reported afterwards, since closing is an engine
    // operation with a status of its own. F refers to the closed block and must not be used from
    // here on.
    if (biCloseFileBlock() != 0)
        IsamFail(IFDErrCloseAfterMismatch);
    else
        IsamFail(mismatch);
    return answer();
}

std::int32_t IFbiDriver::biCreateFileBlock() {
    if (const std::int32_t c = CheckIFDriver(); c > 0) {
        IsamFail(c);
        return answer();
    }
    std::vector<IsamKeyDef> keys(NrOfKeys);
    // Driver keys count from 1, the vector from 0.
    for (int k = 1; k <= NrOfKeys; ++k) keys[static_cast<std::size_t>(k - 1)] = {Key(k).KeyLen, Key(k).AllowDupKey};
    return retried(0, [&] { IsamCreateFileBlock(FileName, DatSLen, NrOfKeys, keys); });
}

std::int32_t IFbiDriver::biCloseFileBlock() {
    return retried(0, [&] { IsamCloseFileBlock(FileBlockPtr); });
}

std::int32_t IFbiDriver::biDeleteFileBlock() {
    return retried(0, [&] { IsamDeleteFileBlock(FileName); });
}

// Brackets the rebuild with the user's ReXFirst and ReXFinal calls and reports progress in between
// through the shared IsamRebuildProgress hook. The class is not returned, so callers have to look
// at the status.
void IFbiDriver::biRebuild() {
    std::vector<IsamKeyDef> keys(NrOfKeys);
    for (int k = 1; k <= NrOfKeys; ++k) keys[static_cast<std::size_t>(k - 1)] = {Key(k).KeyLen, Key(k).AllowDupKey};
    const ReXUserProc proc = ProcReXUser;
    const IFDriverName name = DriverName;
    if (proc) {
        IsamRebuildProgress = [this, &proc, &name](std::int32_t keyNr, std::int32_t read, std::int32_t written,
                                                   const void* rec, std::uint16_t len) {
            guardedCall([&] { proc(name, ReXCallType::ReXPerform, keyNr, read, written, rec, len); });
        };
        guardedCall([&] { proc(name, ReXCallType::ReXFirst, 0, 0, 0, WorkBuffer, 0); });
    }
    const IsamBuildKey build = [this](const void* rec, int keyNr) { return BuildKey(rec, keyNr); };
    retried(0, [&] {
        if (VarRec)
            IsamRebuildVar(FileName, DatSLen, NrOfKeys, keys, build);
        else
            IsamRebuildFixed(FileName, DatSLen, NrOfKeys, keys, build);
    });
    if (proc) {
        // Saved around the final call so that engine calls made in it cannot replace the outcome
        // of the rebuild.
        const IsamSavedStatus s = IsamSaveStatus();
        guardedCall([&] { proc(name, ReXCallType::ReXFinal, 0, 0, 0, WorkBuffer, 0); });
        IsamRestoreStatus(s);
    }
    // The hook captured the locals proc and name by reference, so it must not outlive this call.
    IsamRebuildProgress = nullptr;
}

// ---- buffers ----

void IFbiDriver::ResetUserWorkLen() {
    // 0 makes a variable-length add or put fail with IFDErrNoWriteLen until a length is set;
    // 0xFFF0 leaves the next read limited by BufferSize if that is smaller.
    WriteWorkLen = 0;
    ReadWorkLen = 0xFFF0;
}

void IFbiDriver::SaveWorkBuffer() {
    std::uint16_t len = DatSLen;
    if (VarRec) len = SaveLen = WorkLen;
    SaveRefNr = WorkRefNr;
    std::memcpy(SaveBuffer, WorkBuffer, len);
}

void IFbiDriver::CopyTempBuffer() {
    std::uint16_t len = DatSLen;
    // With MitMem the record is already in WorkBuffer, so only the save copy is made; otherwise
    // both buffers are filled from TempBuffer.
    if (MitMem) {
        WorkLen = TempLen;
        WorkRefNr = SaveRefNr = TempRefNr;
        if (VarRec) len = SaveLen = TempLen;
        std::memcpy(SaveBuffer, WorkBuffer, len);
        return;
    }
    if (VarRec) len = WorkLen = SaveLen = TempLen;
    WorkRefNr = TempRefNr;
    std::memcpy(WorkBuffer, TempBuffer, len);
    SaveRefNr = TempRefNr;
    std::memcpy(SaveBuffer, TempBuffer, len);
}

// ---- record scans ----

std::int32_t IFbiDriver::iGetStartingLongInt(std::int32_t RefNr, std::int32_t& Buf) {
    IsamGetStartingLongInt(FileBlockPtr, RefNr, Buf);
    const std::int32_t r = IsamStatusCode;
    if (r == 10070) IsamClearStatus();
    return r;
}

bool IFbiDriver::iThisRecIsValid(std::int32_t NRef) {
    // Starting from -1 keeps a value that was not read from passing as a record in use.
    std::int32_t b = -1;
    const bool ok = iGetStartingLongInt(NRef, b) == 0 && b == 0;
    IsamClearStatus();
    return ok;
}

// Starts after NRef, so 0 searches from record 1. With 10 records allocated, coming from 10 tries
// 11, the engine answers 10135 and the scan ends. A read error ends it the same way, and NRef is
// left at the number that failed.
bool IFbiDriver::iFindNextValidRec(std::int32_t& NRef) {
    for (;;) {
        ++NRef;
        std::int32_t b = -1;
        if (iGetStartingLongInt(NRef, b) != 0) {
            IsamClearStatus();
            return false;
        }
        if (b == 0) return true;
    }
}

// Tests PRef itself first, so a caller wanting an earlier record passes the number before its own.
// If 5 and 4 are free and 3 is in use, 5 becomes 3.
bool IFbiDriver::iFindPrevValidRec(std::int32_t& PRef) {
    IsamClearStatus();
    for (; PRef > 0; --PRef) {
        std::int32_t b = -1;
        if (iGetStartingLongInt(PRef, b) != 0) {
            IsamClearStatus();
            return false;
        }
        if (b == 0) return true;
    }
    return false;
}

// ---- helpers of the driver frame ----

std::int32_t IFbiDriver::hbiGetRec(std::int32_t RefNr) {
    // A secondary link read leaves the work record alone, its number included: a change
    // of the work record must not go to the record the secondary link names.
    const std::int32_t workRef = WorkRefNr;
    // biGetRec sets WorkRefNr even for a deleted record, hence the number saved above.
    const std::int32_t r = biGetRec(RefNr);
    if (IFDSecondaryRead)
        WorkRefNr = workRef;
    else if (r == 0)
        CopyTempBuffer();
    ResetUserWorkLen();
    // The flag holds for one read and has to be set again before the next secondary one.
    IFDSecondaryRead = false;
    return r;
}

std::int32_t IFbiDriver::hbiDeleteRec() {
    const std::int32_t r = biDeleteRec();
    // Done even if the delete failed, so a new attempt needs the number set again.
    WorkRefNr = -1;
    return r;
}

// WorkRefNr has to be the stored record's number already, so the record is added before its keys.
// Key and reference are copies because the engine takes them by reference.
std::int32_t IFbiDriver::hbiAddKey(std::uint16_t KeyNr) {
    IFDKeyStr key = BuildKey(WorkBuffer, KeyNr);
    std::int32_t ref = WorkRefNr;
    return biAddKey(KeyNr, ref, key);
}

// The key is built from WorkBuffer, which must still hold the values it was added with. It has to
// run before hbiDeleteRec, which sets WorkRefNr to -1.
std::int32_t IFbiDriver::hbiDeleteKey(std::uint16_t KeyNr) {
    IFDKeyStr key = BuildKey(WorkBuffer, KeyNr);
    std::int32_t ref = WorkRefNr;
    return biDeleteKey(KeyNr, ref, key);
}
