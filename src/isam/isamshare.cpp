/*
 * Takes and gives back the locks by which stations share a file block, and answers which ones this
 * station holds. Block locks lie in the file behind DiaF, record locks on the data file, and the
 * network record NSP remembers both. Each public call runs between IsamEnterOperation and
 * IsamLeaveOperation, and the leave is called even when the enter failed. The lock calls keep at
 * most one of the flags Locked and ReadLocked set.
 */
#include "isam/isamshare.h"

#include "isam/isamengine.h"
#include "isam/isamlocks.h"
#include "isam/isamnet.h"

#include <algorithm>

namespace {

// Null when there is nothing to lock: no network record, or all stations only read.
IsamNetSupport* lockable(IsamFileBlock* fb) {
    return fb->NSP && !fb->NSP->AllStationsReadOnly ? fb->NSP.get() : nullptr;
}

// Gives up the write lock: the changes reach the files and the other stations first.
bool giveUpWriteLock(IsamFileBlock& F) {
    IsamNetSupport& ns = *F.NSP;
    // Publishing needs the lock still held; if it fails, the lock stays and Locked remains true.
    if (!F.ReadOnlyFB && !IsamPublishChanges(F)) return false;
    if (!IsamUnlockRegion(F.DiaF.Handle_, 3, ns.DiaLenM3)) return IsamFail(10340);
    ns.Locked = false;
    if (IsamLockMode() == 2) F.DataBuffered = false;
    return true;
}

// The byte offset of a record's lock region, -1 when the record cannot be addressed.
std::int64_t recordLockAt(const IsamFileBlock& F, std::int32_t n) {
    // The product is formed in 64 bits, and the limit keeps the 4 locked bytes within a signed
    // 32-bit offset. With length 100, record 5 is locked at bytes 500 to 503.
    const std::int64_t at = std::int64_t{n} * F.DID[0].Length;
    return n < 1 || at > 0x7FFFFFFF - 4 ? -1 : at;
}

template <class Fn>
bool queryBool(IsamFileBlock* fb, Fn f) {
    bool r = false;
    if (IsamEnterOperation(fb, 0)) r = f(*fb);
    IsamLeaveOperation(fb);
    return IsamStatusOk && r;
}

template <class Fn>
bool keeping(Fn f) {
    const IsamSavedStatus s = IsamSaveStatus();
    const bool r = f();
    // Only a query that went well puts the earlier status back; a failed one leaves its own error
    // to be seen.
    if (IsamStatusOk) IsamRestoreStatus(s);
    return r;
}

} // namespace

void IsamReadLockFileBlock(IsamFileBlock* fb) {
    if (IsamEnterOperation(fb, 0)) {
        IsamNetSupport* ns = lockable(fb);
        // A write lock is turned into a read lock by giving it up first, which publishes the
        // changes. A second read lock does nothing.
        if (ns && !ns->ReadLocked && (!ns->Locked || giveUpWriteLock(*fb))) {
            if (IsamSyncStation(*fb, false))
                ns->ReadLocked = true;
            else if (IsamStatusCode == 10140)
                IsamFail(10332);
        }
    }
    IsamLeaveOperation(fb);
}

void IsamLockFileBlock(IsamFileBlock* fb) {
    if (IsamEnterOperation(fb, 0)) {
        IsamFileBlock& F = *fb;
        IsamNetSupport* ns = lockable(fb);
        bool ok = ns && !ns->Locked;
        // The own read lock goes before the wait for the write lock, so two readers who both want
        // to write do not wait for each other. If the wait then fails with 10330, this station
        // holds neither lock.
        if (ok && ns->ReadLocked) {
            ok = IsamReleaseOwnSlot(F) || IsamFail(10340);
            if (ok) ns->ReadLocked = false;
        }
        if (ok) {
            if (!IsamLockRegion(F.DiaF.Handle_, 3, ns->DiaLenM3, IsamDiaLockFactor * IsamLockWaitTotal,
                                IsamLockWaitStep)) {
                IsamFail(10330);
            } else if (!IsamSyncStation(F, true)) {
                // Without the sync the station would work on old data, so the region is freed
                // again and the sync's error kept.
                const IsamSavedStatus s = IsamSaveStatus();
                IsamUnlockRegion(F.DiaF.Handle_, 3, ns->DiaLenM3);
                IsamRestoreStatus(s);
            } else {
                ns->Locked = true;
                for (IsamDescriptor& d : F.DID) d.HeaderWritten = false;
            }
        }
    }
    IsamLeaveOperation(fb);
}

void IsamUnLockFileBlock(IsamFileBlock* fb) {
    if (IsamEnterOperation(fb, 0)) {
        IsamNetSupport* ns = lockable(fb);
        if (ns && ns->Locked) {
            giveUpWriteLock(*fb);
        } else if (ns && ns->ReadLocked) {
            if (IsamReleaseOwnSlot(*fb))
                ns->ReadLocked = false;
            else
                IsamFail(10340);
        }
    }
    IsamLeaveOperation(fb);
}

bool IsamFileBlockIsLocked(IsamFileBlock* fb) {
    return queryBool(fb, [](IsamFileBlock& F) { return F.NSP && F.NSP->Locked; });
}
bool IsamFileBlockIsReadLocked(IsamFileBlock* fb) {
    return queryBool(fb, [](IsamFileBlock& F) { return F.NSP && F.NSP->ReadLocked; });
}

void IsamLockRec(IsamFileBlock* fb, std::int32_t recNr) {
    if (IsamEnterOperation(fb, 0) && fb->NSP) {
        IsamFileBlock& F = *fb;
        auto& locks = F.NSP->RecordLocks;
        const std::int64_t at = recordLockAt(F, recNr);
        if (at < 0) {
            IsamFail(10135);
        } else if (std::find(locks.begin(), locks.end(), recNr) == locks.end()) {
            // The number is listed before the region is locked, so a lack of memory cannot leave a
            // lock that nobody remembers. A record already listed is not locked twice.
            try {
                locks.push_back(recNr);
            } catch (const std::bad_alloc&) {
                IsamFail(10337);
            }
            if (IsamStatusOk && !IsamLockRegion(F.DatF.Handle_, static_cast<std::int32_t>(at), 4, IsamLockWaitTotal,
                                                IsamLockWaitStep)) {
                locks.pop_back();
                IsamFail(10335);
            }
        }
    }
    IsamLeaveOperation(fb);
}

namespace {
bool unlockRec(IsamFileBlock& F, std::int32_t recNr) {
    auto& locks = F.NSP->RecordLocks;
    const auto it = std::find(locks.begin(), locks.end(), recNr);
    // The last entry fills the gap, so the order changes: from 4, 7, 9, unlocking 4 leaves 9, 7.
    // An unlisted record counts as unlocked.
    if (it == locks.end()) return true;
    *it = locks.back();
    locks.pop_back();
    return IsamUnlockRegion(F.DatF.Handle_, static_cast<std::int32_t>(recordLockAt(F, recNr)), 4) || IsamFail(10345);
}
} // namespace

void IsamUnLockRec(IsamFileBlock* fb, std::int32_t recNr) {
    if (IsamEnterOperation(fb, 0) && fb->NSP) unlockRec(*fb, recNr);
    IsamLeaveOperation(fb);
}

void IsamUnLockAllRecs(IsamFileBlock* fb) {
    if (IsamEnterOperation(fb, 0) && fb->NSP) {
        auto& locks = fb->NSP->RecordLocks;
        // Each call shortens the list, so the loop ends; the first failure stops it with the
        // remaining records still listed.
        while (!locks.empty() && unlockRec(*fb, locks.front())) {
        }
    }
    IsamLeaveOperation(fb);
}

bool IsamRecIsLocked(IsamFileBlock* fb, std::int32_t recNr) {
    return queryBool(fb, [recNr](IsamFileBlock& F) {
        return F.NSP && std::find(F.NSP->RecordLocks.begin(), F.NSP->RecordLocks.end(), recNr) !=
                            F.NSP->RecordLocks.end();
    });
}
bool IsamAnyRecIsLocked(IsamFileBlock* fb) {
    return queryBool(fb, [](IsamFileBlock& F) { return F.NSP && !F.NSP->RecordLocks.empty(); });
}

std::uint16_t IsamGetInternalDialogID(IsamFileBlock* fb) {
    std::uint16_t r = 0;
    if (IsamEnterOperation(fb, 0) && fb->NSP) r = fb->NSP->LocalWSNr;
    IsamLeaveOperation(fb);
    // 0 also stands for a file block without network record; the status tells this from a failure.
    return IsamStatusOk ? r : 0;
}

bool IsamFileBlockIsLockedKeep(IsamFileBlock* fb) {
    return keeping([fb] { return IsamFileBlockIsLocked(fb); });
}
bool IsamFileBlockIsReadLockedKeep(IsamFileBlock* fb) {
    return keeping([fb] { return IsamFileBlockIsReadLocked(fb); });
}
bool IsamRecIsLockedKeep(IsamFileBlock* fb, std::int32_t recNr) {
    return keeping([fb, recNr] { return IsamRecIsLocked(fb, recNr); });
}
bool IsamAnyRecIsLockedKeep(IsamFileBlock* fb) {
    return keeping([fb] { return IsamAnyRecIsLocked(fb); });
}
