#include "isam/isamnet.h"

#include "isam/isamengine.h"
#include "isam/isamjournal.h"
#include "isam/isamle.h"
#include "isam/isamlocks.h"
#include "isam/isampages.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

IsamChangeSet allChanged() {
    IsamChangeSet s;
    s.fill(0xFF);
    return s;
}

bool hasAllFileBits(const IsamFileBlock& fb, const IsamChangeSet& set) {
    for (int i = 0; i <= fb.NrOfKeys; ++i)
        if (!(set[static_cast<std::size_t>(i / 8)] & (1u << (i % 8)))) return false;
    return true;
}

void setBit(IsamChangeSet& s, int i) { s[static_cast<std::size_t>(i / 8)] |= static_cast<std::uint8_t>(1u << (i % 8)); }

} // namespace

bool IsamTakeStationNumber(IsamFileBlock& fb) {
    IsamNetSupport& ns = *fb.NSP;
    const int top = ns.SupNrOfWS;
    if (top < 1) return IsamFail(10306);
    int n = 1 + static_cast<int>(IsamRandom(static_cast<std::uint32_t>(top)));
    for (int tried = 0; tried < top; ++tried) {
        if (IsamLockRegion(fb.DiaF.Handle_, IsamStationByteBase - n, 1, 0, 0)) {
            ns.LocalWSNr = static_cast<std::uint16_t>(n);
            IsamClearStatus();
            return true;
        }
        n = n > 1 ? n - 1 : top;
    }
    return IsamFail(10306);
}

bool IsamReleaseStationNumber(IsamFileBlock& fb) {
    IsamNetSupport& ns = *fb.NSP;
    if (ns.LocalWSNr == 0) return true;
    const bool ok = IsamUnlockRegion(fb.DiaF.Handle_, IsamStationByteBase - ns.LocalWSNr, 1);
    ns.LocalWSNr = 0;
    return ok || IsamFail(10341);
}

bool IsamStationIsAlone(IsamFileBlock& fb) {
    if (!IsamLockRegion(fb.DiaF.Handle_, IsamAloneProbeStart, IsamAloneProbeLen, 0, 0)) return false;
    IsamUnlockRegion(fb.DiaF.Handle_, IsamAloneProbeStart, IsamAloneProbeLen);
    return true;
}

bool IsamTakeTemporaryReadLock(IsamFileBlock& fb) { return IsamSyncStation(fb, false); }

bool IsamReleaseTemporaryReadLock(IsamFileBlock& fb) { return IsamReleaseOwnSlot(fb); }

bool IsamReleaseOwnSlot(IsamFileBlock& fb) {
    const IsamNetSupport& ns = *fb.NSP;
    return IsamUnlockRegion(fb.DiaF.Handle_, 3 + ns.LocalWSNr * ns.SetLen, ns.SetLen);
}

namespace {

bool hasBit(const IsamChangeSet& s, int i) { return (s[static_cast<std::size_t>(i / 8)] >> (i % 8)) & 1u; }

// Rereads what another station changed: the headers of the marked files; the marked
// key indexes lose their cached pages and their search paths.
bool applySet(IsamFileBlock& fb, const IsamChangeSet& set) {
    IsamNetSupport& ns = *fb.NSP;
    if (!hasBit(set, fb.NrOfKeys + 1)) return true;
    if (!fb.ReadOnlyFB) {
        const IsamChangeSet zeros{};
        if (!IsamFileWriteAt(fb.DiaF, 3 + std::int64_t{ns.LocalWSNr} * ns.SetLen, ns.SetLen, zeros.data())) {
            ns.ReloadAll = true;
            return false;
        }
    }
    for (int i = 0; i <= fb.NrOfKeys; ++i) {
        if (!hasBit(set, i)) continue;
        if (!IsamReadHeader(fb, i)) {
            ns.ReloadAll = true;
            return false;
        }
        IsamDescriptor& d = fb.DID[static_cast<std::size_t>(i)];
        d.HeaderDirty = false;
        if (i >= 1) {
            d.PathValid = false;
            fb.MaxPages = std::max(fb.MaxPages, d.NumberAlloc);
            IsamDropBuffers(fb, i);
        }
    }
    return true;
}

// Bytes 0 up to the end of the own slot, read at once when they fit here.
constexpr std::int32_t kHeadAndSlotMax = 512;

// Reads the head (bytes 0..2) and the own slot in one transfer while this station holds
// its own slot. No station ever locks the head, and nobody else holds the own slot now,
// so the check for another station's lock that every transfer of a shared file makes
// (a locked range cannot be read) is left out: it could only trip over the other slots
// passed on the way, whose bytes are not used. False when the range does not fit the
// buffer or the read fails (the status as before); the caller then reads both apart.
bool readHeadAndOwnSlot(IsamFileBlock& fb, std::int32_t own, std::uint8_t* buf) {
    const std::int32_t len = own + fb.NSP->SetLen;
    if (len > kHeadAndSlotMax) return false;
    const IsamSavedStatus before = IsamSaveStatus();
    const std::uint16_t lastFunc = IsamLastOsFunc;
    const std::int32_t lastError = IsamLastOsError;
    IsamFile& f = fb.DiaF;
    const bool mandatory = f.mandatoryLocks;
    f.mandatoryLocks = false;
    const bool ok = IsamFileReadAt(f, 0, len, buf);
    f.mandatoryLocks = mandatory;
    if (!ok) {
        IsamRestoreStatus(before);
        IsamLastOsFunc = lastFunc;
        IsamLastOsError = lastError;
    }
    return ok;
}

// Locks (or unlocks) every slot but the own one: up to two regions.
bool otherSlots(IsamFileBlock& fb, bool lock) {
    const IsamNetSupport& ns = *fb.NSP;
    const std::int32_t own = 3 + ns.LocalWSNr * ns.SetLen;
    const std::int32_t end = 3 + ns.DiaLenM3;
    const std::int32_t before = own - 3;
    const std::int32_t after = end - own - ns.SetLen;
    if (!lock) {
        bool ok = true;
        if (before > 0) ok = IsamUnlockRegion(fb.DiaF.Handle_, 3, before) && ok;
        if (after > 0) ok = IsamUnlockRegion(fb.DiaF.Handle_, own + ns.SetLen, after) && ok;
        return ok;
    }
    if (before > 0 && !IsamLockRegion(fb.DiaF.Handle_, 3, before, 0, 0)) return false;
    if (after > 0 && !IsamLockRegion(fb.DiaF.Handle_, own + ns.SetLen, after, 0, 0)) {
        if (before > 0) IsamUnlockRegion(fb.DiaF.Handle_, 3, before);
        return false;
    }
    return true;
}

} // namespace

bool IsamSyncStation(IsamFileBlock& fb, bool underWriteLock) {
    IsamNetSupport& ns = *fb.NSP;
    const std::int32_t own = 3 + ns.LocalWSNr * ns.SetLen;
    if (!underWriteLock &&
        !IsamLockRegion(fb.DiaF.Handle_, own, ns.SetLen, IsamLockWaitTotal, IsamLockWaitStep))
        return IsamFail(10140);
    bool othersLocked = false;
    auto fail = [&] {
        const IsamSavedStatus s = IsamSaveStatus();
        if (othersLocked) otherSlots(fb, false);
        if (!underWriteLock) IsamReleaseOwnSlot(fb);
        IsamRestoreStatus(s);
        return false;
    };
    // The head and the own slot, in one transfer where it can be done.
    std::uint8_t both[kHeadAndSlotMax];
    const bool together = readHeadAndOwnSlot(fb, own, both);
    std::uint8_t head[3];
    if (together)
        std::memcpy(head, both, 3);
    else if (!IsamFileReadAt(fb.DiaF, 0, 3, head))
        return fail();
    if (IsamGetLe16(head + 1) == IsamJournalEndCode) {
        IsamChangeSet set{};
        if (together)
            std::memcpy(set.data(), both + own, ns.SetLen);
        else if (!IsamFileReadAt(fb.DiaF, own, ns.SetLen, set.data()))
            return fail();
        if (ns.ReloadAll) {
            set = allChanged();
            ns.ReloadAll = false;
        }
        return applySet(fb, set) || fail();
    }
    // Another station stopped in the middle of a change.
    IsamClearStatus();
    if (!underWriteLock) {
        if (!otherSlots(fb, true)) {
            IsamFail(10330);
            return fail();
        }
        othersLocked = true;
    }
    // Only a save-mode block has a journal to play back.
    if (fb.SaveFB && !IsamReplayJournal(fb)) return fail();
    if (!applySet(fb, allChanged())) return fail();
    if (underWriteLock && fb.SaveFB)
        ns.SaveFileBlockRepaired = true;
    else if (!IsamPublishAllChanged(fb))
        return fail();
    if (othersLocked) {
        othersLocked = false;
        if (!otherSlots(fb, false)) return fail();
    }
    return true;
}

bool IsamPublishSet(IsamFileBlock& fb, const IsamChangeSet& set) {
    const IsamNetSupport& ns = *fb.NSP;
    const int setLen = ns.SetLen;
    const int slots = ns.SupNrOfWS + 1;
    const int perPiece = std::max(1, 513 / setLen);
    const bool readNeeded = !hasAllFileBits(fb, set);
    for (int s0 = 0; s0 < slots; s0 += perPiece) {
        const int s1 = std::min(slots, s0 + perPiece);
        const bool first = s0 == 0;
        const std::int32_t pieceLen = (s1 - s0) * setLen;
        std::vector<std::uint8_t> buf(static_cast<std::size_t>(pieceLen + (first ? 2 : 0)), 0);
        std::uint8_t* piece = buf.data() + (first ? 2 : 0);
        const std::int64_t at = 3 + std::int64_t{s0} * setLen;
        // Slot 0 keeps its contents, so it is read even when every bit is set.
        if (readNeeded || first) {
            std::int32_t got = 0;
            if (!IsamFileSeek(fb.DiaF, at) || !IsamFileReadAvail(fb.DiaF, piece, pieceLen, got)) return false;
        }
        for (int s = s0; s < s1; ++s) {
            std::uint8_t* slot = piece + (s - s0) * setLen;
            if (s == ns.LocalWSNr)
                std::fill(slot, slot + setLen, std::uint8_t{0});
            else if (s != 0)
                for (int b = 0; b < setLen; ++b) slot[b] |= set[static_cast<std::size_t>(b)];
        }
        if (first) IsamPutLe16(buf.data(), 2000);
        if (!IsamFileWriteAt(fb.DiaF, first ? 1 : at, static_cast<std::int32_t>(buf.size()), buf.data())) return false;
    }
    return true;
}

bool IsamPublishAllChanged(IsamFileBlock& fb) { return IsamPublishSet(fb, allChanged()); }

bool IsamPublishChanges(IsamFileBlock& fb) {
    IsamChangeSet set{};
    if (fb.SaveFB) {
        set = allChanged();
        fb.DID[0].HeaderDirty = false;
    } else if (fb.NSP->SaveFileBlockRepaired) {
        fb.NSP->SaveFileBlockRepaired = false;
        set = allChanged();
    } else if (fb.DataBuffered) {
        setBit(set, fb.NrOfKeys + 1);
        for (int i = 0; i <= fb.NrOfKeys; ++i) {
            const IsamDescriptor& d = fb.DID[static_cast<std::size_t>(i)];
            if (d.HeaderDirty || d.HeaderWritten) setBit(set, i);
        }
        if (!IsamWriteChanges(fb, false)) return false;
        IsamDescriptor& d0 = fb.DID[0];
        if (d0.HeaderDirty || d0.HeaderWritten) {
            if (!IsamWriteHeader(fb, 0, 0)) return false;
            d0.HeaderDirty = false;
            d0.HeaderWritten = true;
        } else {
            const std::uint8_t zero = 0;
            if (!IsamFileWriteAt(fb.DatF, 20, 1, &zero)) return false;
        }
    } else {
        return true;
    }
    return IsamPublishSet(fb, set);
}

bool IsamReleaseBlockLocks(IsamFileBlock& fb) {
    IsamNetSupport& ns = *fb.NSP;
    bool ok = true;
    while (!ns.RecordLocks.empty()) {
        const std::int32_t n = ns.RecordLocks.back();
        if (!IsamUnlockRegion(fb.DatF.Handle_, n * fb.DID[0].Length, 4)) {
            ok = IsamFail(10323);
            break;
        }
        ns.RecordLocks.pop_back();
    }
    if (ns.Locked) {
        if (!fb.ReadOnlyFB && !IsamPublishChanges(fb)) ok = false;
        if (!IsamUnlockRegion(fb.DiaF.Handle_, 3, ns.DiaLenM3)) ok = IsamFail(10322);
        ns.Locked = false;
    } else if (ns.ReadLocked) {
        if (!IsamUnlockRegion(fb.DiaF.Handle_, 3 + ns.LocalWSNr * ns.SetLen, ns.SetLen)) ok = IsamFail(10322);
        ns.ReadLocked = false;
    }
    return ok;
}
