// Locks of a shared table: the retry decision with its random pauses and the question to
// the user, the caller's own (extern) locks kept as they were, and the brackets of the
// reading and writing primitives. Outside network mode nothing here locks.
#include "isam/isamdriverlow.h"

#include "isam/isamlocks.h"

// The answer stays no when no callback is set. The call is guarded because the callback may use
// the driver layer itself, while the caller still needs the IsamStatusCode of the failed attempt.
bool IFDriverLow::askUser(IFDUserMsgType kind) {
    bool yes = false;
    if (FuncYesNoRequest) guardedCall([&] { yes = FuncYesNoRequest(DriverName, kind); });
    return yes;
}

// Success and every class other than 2 end the loop in retried at once. A lock conflict is
// repeated while IsamRetryCounter is below Retries, then the user decides. With Retries at 65535
// the counter stands still, so a plain conflict repeats without end.
bool IFDriverLow::IsLockError() {
    if (IsamStatusOk) return false;
    if (Retries != 0xFFFF) ++IsamRetryCounter;
    if (IsamErrorClass() != 2) return false;
    IFDUserMsgType kind = IFDUserMsgType::IULockViolation;
    bool driveError = false;
    switch (IsamStatusCode) {
    case 10110:
        kind = IFDUserMsgType::IUDriveNotReady;
        driveError = true;
        break;
    case 9900:
        kind = IFDUserMsgType::IUNoPathOrDriveNotReady;
        driveError = true;
        break;
    case 10335:
        kind = IFDUserMsgType::IULockRec;
        break;
    case 10330:
    case 10332:
        kind = IFDUserMsgType::IULockFile;
        break;
    default:
        break;
    }
    // A drive that is not ready does not recover by waiting, so the counter jumps to its limit and
    // the user is asked after this first attempt.
    if (driveError) IsamRetryCounter = Retries;
    if (Retries > 0) {
        // The value falls as attempts are used up: with Retries 8 it is 75 after the first
        // attempt, 0 after the fourth and -100 after the eighth. The signed 32-bit casts let it go
        // below zero.
        const std::int32_t p = (static_cast<std::int32_t>(Retries) - 2 * static_cast<std::int32_t>(IsamRetryCounter)) *
                               100 / static_cast<std::int32_t>(Retries);
        IsamRetryDelay(p);
    }
    if (IsamRetryCounter < Retries) return true;
    // The question may stay open for long, so while a pooled table still holds a lock the conflict
    // is reported instead. A drive error is asked about in either case.
    if (!driveError && !ThisStationHoldsNoLock()) return false;
    if (!askUser(kind)) return false;
    // A yes buys a full run of Retries attempts, even where the operation had started from the
    // higher lockCounter.
    IsamRetryCounter = 0;
    return true;
}

bool IFDriverLow::IsLocked() { return FileBlockPtr && biFileBlockIsLocked(true); }
bool IFDriverLow::IsReadLocked() { return FileBlockPtr && biFileBlockIsReadLocked(true); }

bool IFDriverLow::LockIsLeft() {
    return FileBlockPtr && (IsLocked() || IsReadLocked() || biaRecIsLocked(true));
}

// The pool is a ring, so the walk ends on meeting its start again. Entries without a driver are
// skipped.
bool IFDriverLow::ThisStationHoldsNoLock() {
    OpenDriverList* s = IFDOpenRing;
    if (!s) return true;
    do {
        if (s->DPtr_ && s->DPtr_->LockIsLeft()) return false;
        s = s->Next;
    } while (s != IFDOpenRing);
    return true;
}

// Remembers which file block locks the caller held before the operation. ResetLockStatus returns
// to exactly this state, so it must run before the operation takes a lock of its own.
void IFDriverLow::SetExternLockData() {
    ExternLock = ExternReadLock = false;
    if (FileBlockPtr && Net) {
        ExternLock = IsLocked();
        ExternReadLock = IsReadLocked();
    }
}

// Answers -1 when no lock had to be taken, 0 when one was taken here, and the error class
// otherwise. Only after 0 does the caller owe a release. A read lock alone does not count as
// enough.
std::int32_t IFDriverLow::LockFileBlockAndCheck() {
    if (!Net || IsLocked()) return -1;
    return biLockFileBlock();
}

std::int32_t IFDriverLow::ReadLockFileBlockAndCheck() {
    if (!Net || IsLocked() || IsReadLocked()) return -1;
    return biReadLockFileBlock();
}

// Leaves the operation's own lock by going back to the caller's: unlocked if there was none, else
// the read lock or the full lock is requested again.
std::int32_t IFDriverLow::ResetLockStatus() {
    if (!ExternLock && !ExternReadLock) return biUnLockFileBlock();
    if (ExternReadLock) return biReadLockFileBlock();
    return biLockFileBlock();
}

// FBLocked and RecLocked report just what was taken here, for DepUnLockFBAndRec to give back. If
// the record lock fails, FBLocked keeps its value, so that call is still needed. A record locked
// beforehand leaves RecLocked at 0 and keeps its lock.
void IFDriverLow::LockFBAndRec(bool LockFB, bool& FBLocked, std::int32_t LockRec, std::int32_t& RecLocked) {
    DebugStack& st = IFDDebug();
    const std::uint16_t sf = st.SetSubFunction(220);
    FBLocked = false;
    RecLocked = 0;
    if (LockFB) {
        const std::int32_t r = LockFileBlockAndCheck();
        if (r > 0) {
            PushErrorSelfM1IE00(1);
            st.ResetSubFunction(sf);
            return;
        }
        if (r == 0) FBLocked = true;
    }
    if (LockRec > 0 && !biRecIsLocked(LockRec, true)) {
        if (biLockRec(LockRec) == 0)
            RecLocked = LockRec;
        else
            PushErrorClass(-1, IsamStatusCode, 2, LockRec);
    }
    st.ResetSubFunction(sf);
}

void IFDriverLow::DepUnLockFBAndRec(bool& FBLocked, std::int32_t& RecLocked) {
    DebugStack& st = IFDDebug();
    const std::uint16_t sf = st.SetSubFunction(221);
    // A failed release is pushed as class 4, fatal whatever class the engine gave. Both outputs
    // are cleared afterwards, so a second call releases nothing twice.
    if (FBLocked && ResetLockStatus() != 0) PushErrorClass(4, IsamStatusCode, 1);
    FBLocked = false;
    if (RecLocked > 0 && biUnLockRec(RecLocked) != 0) PushErrorClass(4, IsamStatusCode, 2, RecLocked);
    RecLocked = 0;
    st.ResetSubFunction(sf);
}

// On false the sub function is already restored and the caller must leave without reading. On
// true, RL tells whether LeaveRLExitSub has a lock to release.
bool IFDriverLow::RLFBInitSF(bool& RL, std::uint16_t& SF, std::uint16_t ActSF) {
    RL = false;
    SF = IFDDebug().SetSubFunction(ActSF);
    const std::int32_t r = ReadLockFileBlockAndCheck();
    if (r > 0) {
        PushErrorSelfM1IE00(1);
        LeaveRLExitSub(false, SF);
        return false;
    }
    RL = r == 0;
    return true;
}

void IFDriverLow::LeaveRLExitSub(bool ReadLocked, std::uint16_t SF) {
    DebugStack& st = IFDDebug();
    st.SetSubFunction(171);
    if (ReadLocked && ResetLockStatus() != 0) PushErrorClass(4, IsamStatusCode, 1);
    st.ResetSubFunction(SF);
}

namespace {
// The bracket of a key write with its own lock: the write runs only when the lock was
// had; a lock taken here is given back after it, also after a failed write.
template <class Write>
void keyWriteUnderLock(IFDriverLow& d, std::uint16_t sf, std::uint16_t resetSubNr, Write write) {
    SubFunction s(sf);
    const std::int32_t r = d.LockFileBlockAndCheck();
    if (r > 0) return d.PushErrorSelfM1IE00(1);
    write();
    // With r at -1 the lock belongs to the caller, or none is needed, and nothing is released.
    if (r == 0 && d.ResetLockStatus() != 0) d.PushErrorClass(4, IsamStatusCode, resetSubNr);
}
} // namespace

void IFDriverLow::AddKeyPrimLock(std::uint16_t KeyNr, std::int32_t UserDatRef, IFDKeyStr& UserKey) {
    keyWriteUnderLock(*this, 214, 2, [&] { AddKeyPrim(KeyNr, UserDatRef, UserKey); });
}

void IFDriverLow::DeleteKeyPrimLock(std::uint16_t KeyNr, std::int32_t UserDatRef, IFDKeyStr& UserKey) {
    keyWriteUnderLock(*this, 213, 2, [&] { DeleteKeyPrim(KeyNr, UserDatRef, UserKey); });
}

void IFDriverLow::ChangeKeyPrimLock(std::uint16_t KeyNr, std::int32_t UserDatRef, IFDKeyStr& OldKey,
                                    IFDKeyStr& NewKey) {
    keyWriteUnderLock(*this, 212, 2, [&] { ChangeKeyPrim(KeyNr, UserDatRef, OldKey, NewKey); });
}

void IFDriverLow::DeleteAllKeysPrimLock(std::uint16_t KeyNr) {
    // The release error gets sub number 3 because 2 already marks a failed deletion here.
    keyWriteUnderLock(*this, 217, 3, [&] {
        if (biDeleteAllKeys(KeyNr) > 0) PushErrorClass(-1, IsamStatusCode, 2, 0, KeyNr);
    });
}
