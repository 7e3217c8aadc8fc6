// Engine start and stop, the operation frame, and the life of a file block: create, open
// with its damage checks, flush, close and delete.
#include "isam/isamengine.h"

#include "base/exitchain.h"
#include "isam/isamjournal.h"
#include "isam/isamle.h"
#include "isam/isamlocks.h"
#include "isam/isamnet.h"
#include "isam/isampages.h"
#include "platform/clock.h"
#include "platform/isamfile_posix.h"

#include <algorithm>
#include <cstring>
#include <unistd.h>

namespace {

// The one engine record of the process. IsamOpenFileBlock appends to blocks as its last step that
// can fail, and IsamCloseFileBlock takes the entry out before it deletes the block, so the list
// holds open blocks in opening order.
struct EngineState {
    bool started = false;
    int lockMode = 0;
    bool singleUser = true;
    std::vector<IsamFileBlock*> blocks;
};
EngineState g_engine;

bool nameTooLong(const std::string& n) { return n.size() > zv::isamos::kMaxNameLength; }

// The flag is set only in lock mode 2, for a file that is shared or read-only and not held in
// memory. A block opened exclusively for writing leaves it off.
void setMandatory(IsamFile& f, bool shared, bool readOnly) {
    f.mandatoryLocks = g_engine.lockMode == 2 && (shared || readOnly) && !f.mem;
}

// A negative handle means not open and counts as success, so the failure paths can call this
// however far an open got.
bool closeIfOpen(IsamFile& f) {
    if (f.Handle_ < 0) return true;
    return IsamFileClose(f);
}

struct Names {
    std::string dat, ix, dia;
};

// The dialogue file takes its name from the data part: "cust;keys" gives cust.DAT, keys.IX and
// cust.DIA, while plain "cust" gives all three from the same stem.
Names namesOf(const std::string& name) {
    const auto [data, index] = IsamSplitFileNames(name);
    return Names{IsamForceExtension(data, "DAT"), IsamForceExtension(index, "IX"), IsamForceExtension(data, "DIA")};
}

// Opens the data and index files of a block and checks their headers.
bool basicOpen(IsamFileBlock& F, const Names& n, bool shared, bool readOnly, bool mitMem) {
    IsamFileInit(F.DatF, n.dat);
    IsamFileInit(F.IndF, n.ix);
    if (!IsamFileOpen(F.DatF, shared, readOnly, mitMem)) return false;
    setMandatory(F.DatF, shared, readOnly);
    // Records are read one by one and the data file only grows while it is open.
    if (!F.DatF.mem) zv::isamos::mapForReading(F.DatF.Handle_);
    F.MitMem = mitMem;
    std::uint8_t h[IsamDataHeaderLen];
    if (!IsamFileReadAt(F.DatF, 0, IsamDataHeaderLen, h)) return false;
    // The key count is one header byte, so it is checked against IsamMaxKeys before it sizes the
    // descriptor table. Slot 0 of that table describes the data file, slots 1 to keys the index
    // headers.
    const int keys = h[16];
    if (keys > IsamMaxKeys) return IsamFail(10060);
    try {
        F.DID.assign(static_cast<std::size_t>(keys) + 1, IsamDescriptor{});
    } catch (const std::bad_alloc&) {
        return IsamFail(10030);
    }
    F.NrOfKeys = static_cast<std::uint8_t>(keys);
    IsamDescriptor& d0 = F.DID[0];
    d0.FirstFree = IsamGetLe32(h);
    d0.NumberFree = IsamGetLe32(h + 4);
    d0.NumberAlloc = IsamGetLe32(h + 8);
    d0.Length = IsamGetLe32(h + 12);
    // A record length below the header's would let a record overlap it.
    if (d0.Length < IsamMinRecordLength) return IsamFail(IsamErrRecordLength);
    if (!IsamDataCountsValid(d0)) return IsamFail(10170);
    std::int64_t size = 0;
    if (!IsamFileSize(F.DatF, size)) return false;
    // Record 0 is the header's place, hence the extra one: 10 allocated records of 100 bytes need
    // at least 1100 bytes. The product is formed in 64 bits because two large header values would
    // overflow 32. A longer file is accepted, a shorter one has lost records.
    if (size < (std::int64_t{d0.NumberAlloc} + 1) * d0.Length) return IsamFail(10070);
    if (keys > 0) {
        if (!IsamFileOpen(F.IndF, shared, readOnly, false)) {
            // The statuses 9901 and 10110 reach the caller unchanged; any other failure to open
            // the index becomes 10010, the number a nonzero status byte also gives further down.
            if (IsamStatusCode != 9901 && IsamStatusCode != 10110) IsamFail(10010);
            return false;
        }
        // No station ever locks a range of the index file (the lock regions lie in the
        // dialogue file and, for records, in the data file), so its page transfers need
        // no check for another station's lock.
        F.IndF.mandatoryLocks = false;
        // Pages missing from the cache are read one by one; the index only grows too.
        zv::isamos::mapForReading(F.IndF.Handle_);
    }
    F.BlockLen = 0;
    F.MaxPages = 0;
    // The first pages of all keys lie one after another, so each key's BlockOffset is the sum of
    // the page lengths before it. It must be set before IsamReadHeader is called for that key.
    for (int k = 1; k <= keys; ++k) {
        IsamDescriptor& d = F.DID[static_cast<std::size_t>(k)];
        d.BlockOffset = F.BlockLen;
        if (!IsamReadHeader(F, k)) return false;
        if (d.ItemsPerPage > IsamPageItems) return IsamFail(10122);
        // One item per page cannot form a B-tree and would divide by zero later.
        if (d.ItemsPerPage < 2) return IsamFail(10120);
        // The key length is not stored but worked back from the page length, which is 6 + items *
        // (9 + key length). The factor 10000 makes a remainder visible: 4 items and 82 bytes give
        // 760000 / 4 - 90000 = 100000, so length 10, while 83 bytes give 102500 and fail the
        // modulo test. The range test then admits lengths 1 to 50.
        const std::int64_t e = (std::int64_t{d.Length} * 10000 - 60000) / d.ItemsPerPage - 90000;
        if (e % 10000 != 0) return IsamFail(10120);
        if (e < 10000 || e > 500000) return IsamFail(10121);
        d.KeyLength = static_cast<std::uint8_t>(e / 10000);
        F.BlockLen += d.Length;
        F.MaxPages = std::max(F.MaxPages, d.NumberAlloc);
        d.PathDepth = 0;
        d.PathValid = false;
        d.HeaderDirty = false;
    }
    // The status byte is tested after the structural checks, so a file that is also malformed
    // reports the more specific number. Nonzero means the last writer did not finish with status
    // 0.
    if (h[20] != 0) return IsamFail(10010);
    F.DataBuffered = false;
    F.CharConvProc = IsamNoCharConvert;
    F.CCHookPtr = nullptr;
    F.CCDestrWrite = true;
    return true;
}

void removeFromList(IsamFileBlock* fb) {
    auto& b = g_engine.blocks;
    b.erase(std::remove(b.begin(), b.end(), fb), b.end());
}

// Used by sequences that carry on after a failure: the first error number is kept and later ones
// are ignored. Zero stands for no error so far.
void keepFirst(std::int32_t& first) {
    if (!IsamStatusOk && first == 0) first = IsamStatusCode;
}

} // namespace

// ---- engine ----

void IsamUnitStart() {
    // The initialiser of a local static runs once, so repeated calls, as from each IsamInitEngine,
    // install no second pair of exit hooks and do not reset started.
    static const bool done = [] {
        IsamInitLockTable();
        // The lock table goes last: the engine's hook closes the files (and their
        // locks) before it.
        zv::InstallExitProc(IsamDoneLockTable);
        IsamDelay(0);
        g_engine.started = false;
        zv::InstallExitProc(IsamExitProcedure);
        // Mixing in the process id gives different seeds to two processes that read the same tick
        // value.
        IsamSeedRandom(static_cast<std::uint32_t>(zv::clock().ticksMs()) ^ static_cast<std::uint32_t>(getpid()));
        return true;
    }();
    (void)done;
}

bool IsamEngineStarted() { return g_engine.started; }
int IsamLockMode() { return g_engine.lockMode; }
const std::vector<IsamFileBlock*>& IsamOpenFileBlocks() { return g_engine.blocks; }

// This and IsamFlushNoReopen are exact opposites, since singleUser is set to lockMode == 0. A
// block with NSP still counts as unshared here while the engine runs in lock mode 0.
bool IsamSaveWritesThrough(const IsamFileBlock& fb) { return !fb.NSP || g_engine.singleUser; }
bool IsamFlushNoReopen(const IsamFileBlock& fb) { return fb.NSP && g_engine.lockMode != 0; }

bool IsamFlushFile(IsamFileBlock& fb, IsamFile& f) {
    bool flushed = true;
    return IsamFileFlush(f, flushed, IsamFlushNoReopen(fb));
}

// Returns the result of IsamStartCache, or 0 with the status set. The lock mode is set up before
// the cache and given back if the cache does not start; started becomes true only when both stand,
// so a failed call can be repeated.
std::int32_t IsamInitEngine(int lockMode, std::int32_t buffers) {
    IsamUnitStart();
    IsamClearStatus();
    if (g_engine.started) return IsamFail(10450), 0;
    if (buffers < 8) return IsamFail(10451), 0;
    g_engine.blocks.clear();
    if (!IsamSetLockMode(lockMode)) return IsamFail(10310), 0;
    g_engine.lockMode = lockMode;
    g_engine.singleUser = lockMode == 0;
    const std::int32_t n = IsamStartCache(buffers);
    if (n == 0) {
        IsamReleaseLockMode();
        return 0;
    }
    g_engine.started = true;
    return n;
}

void IsamCloseAllFileBlocks() {
    std::int32_t first = 0;
    // The loop runs over a copy because IsamCloseFileBlock erases its block from g_engine.blocks,
    // which would invalidate an iteration over the list itself. A failing block does not stop the
    // others from being closed.
    const std::vector<IsamFileBlock*> blocks = g_engine.blocks;
    for (IsamFileBlock* fb : blocks) {
        IsamCloseFileBlock(fb);
        keepFirst(first);
    }
    if (first != 0)
        IsamFail(first);
    else
        IsamClearStatus();
}

void IsamExitEngine() {
    IsamClearStatus();
    if (!g_engine.started) return void(IsamFail(10455));
    IsamCloseAllFileBlocks();
    // When closing the blocks reports an error, the engine stays started with its cache and lock
    // mode in place, and the caller sees that error. A further call then goes through the shutdown
    // again.
    if (!IsamStatusOk) return;
    g_engine.started = false;
    IsamStopCache();
    if (!IsamReleaseLockMode()) IsamFail(10315);
}

void IsamExitProcedure() {
    if (g_engine.started) IsamCloseAllFileBlocks();
}

// The result is false in every case; what a caller learns beyond that is in the status, which is
// 10455 when the engine is not started.
bool IsamNoNetwork() {
    IsamEnterEngineOperation();
    IsamLeaveOperation(nullptr);
    return false;
}

bool IsamNoNetworkKeep() {
    const IsamSavedStatus s = IsamSaveStatus();
    const bool r = IsamNoNetwork();
    // Entering the frame clears the status, so the earlier one is put back, but only after
    // success. A failed query leaves its own error standing.
    if (IsamStatusOk) IsamRestoreStatus(s);
    return r;
}

// ---- operation frame ----

bool IsamEnterEngineOperation() {
    IsamClearStatus();
    if (!g_engine.started) return IsamFail(10455);
    return true;
}

// The checks run from the cheapest to the one with a side effect: the temporary read lock comes
// last, so a call refused for another reason takes no lock. Rules about locks apply only to blocks
// with NSP that were not opened with mitMem.
bool IsamEnterOperation(IsamFileBlock* fb, std::uint32_t flags) {
    if (!IsamEnterEngineOperation()) return false;
    if (!fb || fb->ValidSign != IsamValidSign) return IsamFail(10445);
    if ((flags & IsamFlagWrite) && fb->ReadOnlyFB) return IsamFail(10065);
    const bool lockRules = !fb->MitMem && fb->NSP;
    if ((flags & IsamFlagWriteLock) && lockRules && !fb->NSP->Locked) return IsamFail(10398);
    if (flags & IsamFlagKeyNr) {
        // The low 8 bits carry the key number beside the flag: 0x403 asks for key 3. Key 0, the
        // data file's slot, is refused like a number above NrOfKeys.
        const int key = static_cast<int>(flags & 0xFF);
        if (key < 1 || key > fb->NrOfKeys) return IsamFail(10164);
    }
    if ((flags & IsamFlagReadLock) && lockRules) {
        IsamNetSupport& n = *fb->NSP;
        // A lock the station already holds is enough, and a block that all stations only read
        // needs none. FlagSetReadLocked records that this operation took the lock itself, so that
        // IsamLeaveOperation gives back this one and not a lock the caller set.
        if (!n.Locked && !n.ReadLocked && !n.AllStationsReadOnly) {
            if (!IsamTakeTemporaryReadLock(*fb)) return IsamStatusCode == 10140 ? IsamFail(10399) : false;
            n.FlagSetReadLocked = true;
        }
    }
    return true;
}

void IsamLeaveOperation(IsamFileBlock* fb) {
    // Status 10445 means the block pointer failed its check, so it must not be dereferenced here.
    // This lets callers run the leave step after a refused entry too.
    if (!g_engine.started || IsamStatusCode == 10445 || !fb) return;
    if (IsamStatusCode == 10140 && (fb->ReadOnlyFB || fb->NSP)) IsamStatusCode = 10397;
    if (fb->NSP && fb->NSP->FlagSetReadLocked) {
        fb->NSP->FlagSetReadLocked = false;
        // A failure to release the lock is reported only if the operation itself succeeded;
        // otherwise its own error is the one to keep.
        if (!IsamReleaseTemporaryReadLock(*fb) && IsamStatusOk) IsamFail(10341);
    }
}

// ---- names and files ----

std::pair<std::string, std::string> IsamSplitFileNames(const std::string& name) {
    const auto p = name.find(';');
    if (p == std::string::npos) return {name, name};
    std::string rest = name.substr(p + 1);
    const auto q = rest.find(';');
    if (q != std::string::npos) rest.resize(q);
    return {name.substr(0, p), rest};
}

std::string IsamForceExtension(const std::string& name, const std::string& ext) {
    // A dot counts as the start of an extension only when no path separator follows it. So
    // "cust.old" becomes "cust.DAT", but "dir.v2/cust" becomes "dir.v2/cust.DAT" instead of losing
    // its last part.
    const auto dot = name.rfind('.');
    if (dot != std::string::npos && name.find_first_of("\\/", dot) == std::string::npos)
        return name.substr(0, dot + 1) + ext;
    return name + "." + ext;
}

// Refuses an existing target with 10075 before anything is opened, so a copy cannot overwrite a
// file.
bool IsamCopyFile(const std::string& source, const std::string& target, bool deleteSource) {
    if (zv::isamos::fileExists(target)) return IsamFail(10075);
    IsamFile src, dst;
    IsamFileInit(src, source);
    IsamFileInit(dst, target);
    if (!IsamFileOpen(src, true, true, false)) return false;
    if (!IsamFileCreate(dst, false)) {
        IsamFileClose(src);
        return false;
    }
    std::vector<std::uint8_t> buf(65536);
    std::int64_t pos = 0;
    bool ok = true;
    // Each round reads at an absolute position and advances by the count actually read, so a short
    // read does no harm. With full reads, 150000 bytes take pieces of 65536, 65536 and 18928, and
    // the read that returns 0 ends the loop.
    for (;;) {
        std::int32_t count = 0;
        if (!IsamFileSeek(src, pos) || !IsamFileReadAvail(src, buf.data(), 65536, count)) {
            ok = false;
            break;
        }
        if (count == 0) break;
        if (!IsamFileWriteAt(dst, pos, count, buf.data())) {
            ok = false;
            break;
        }
        pos += count;
    }
    // Closing the files can change the status, so the one left by the copy loop is saved around
    // it.
    const IsamSavedStatus s = IsamSaveStatus();
    IsamFileClose(src);
    IsamFileClose(dst);
    IsamRestoreStatus(s);
    if (!ok) return false;
    // The source is erased only after the loop has reached its end without an error, and the
    // result of the erase becomes the result of the copy.
    return !deleteSource || IsamFileErase(src);
}

// ---- file blocks ----

void IsamCreateFileBlock(const std::string& name, std::int32_t recLen, std::uint16_t nrOfKeys,
                         const std::vector<IsamKeyDef>& keys) {
    if (!IsamEnterEngineOperation()) return;
    std::int32_t code = 0;
    // When both limits are broken the second assignment wins and the caller gets 10050.
    if (recLen < IsamMinRecordLength) code = 10020;
    if (nrOfKeys > IsamMaxKeys) code = 10050;
    if (code != 0) return void(IsamFail(code));
    const Names n = namesOf(name);
    if (nameTooLong(n.dat) || nameTooLong(n.ix) || nameTooLong(n.dia)) return void(IsamFail(IsamErrNameTooLong));
    if (keys.size() < nrOfKeys) return void(IsamFail(10055));
    // Existing files under these names are replaced. What the deletions report is cleared
    // afterwards, because a name with no old files is the normal case.
    IsamOsDelete(n.ix);
    IsamOsDelete(n.dia);
    IsamOsDelete(n.dat);
    IsamClearStatus();

    IsamFileBlock F;
    try {
        F.DID.assign(static_cast<std::size_t>(nrOfKeys) + 1, IsamDescriptor{});
    } catch (const std::bad_alloc&) {
        return void(IsamFail(10030));
    }
    F.NrOfKeys = static_cast<std::uint8_t>(nrOfKeys);
    IsamFileInit(F.DatF, n.dat);
    IsamFileInit(F.IndF, n.ix);
    bool datMade = false, ixMade = false;
    // Undoes a partial creation: closes what is open, then deletes only the files whose flag says
    // that this call made them. The status is saved because these steps may overwrite the error to
    // be reported.
    auto fail = [&] {
        const IsamSavedStatus s = IsamSaveStatus();
        closeIfOpen(F.DatF);
        closeIfOpen(F.IndF);
        if (datMade) IsamOsDelete(n.dat);
        if (ixMade) IsamOsDelete(n.ix);
        IsamRestoreStatus(s);
    };
    if (!IsamFileCreate(F.DatF, false)) return fail();
    datMade = true;
    IsamDescriptor& d0 = F.DID[0];
    d0.FirstFree = -1;
    d0.NumberFree = 0;
    d0.NumberAlloc = 0;
    d0.Length = recLen;
    // The whole of record 0 is zeroed before the header goes into it. That makes the file recLen
    // bytes long, just what the size check at opening demands for 0 allocated records.
    if (!IsamWriteZeroBytes(F.DatF, 0, recLen) || !IsamWriteHeader(F, 0, 0) || !IsamFileClose(F.DatF)) return fail();
    if (nrOfKeys > 0) {
        for (int k = 1; k <= nrOfKeys; ++k) {
            const int kl = keys[static_cast<std::size_t>(k - 1)].KeyL;
            if (kl < 1 || kl > IsamMaxKeyLen) {
                IsamFail(10055);
                return fail();
            }
        }
        if (!IsamFileCreate(F.IndF, false)) return fail();
        ixMade = true;
        F.BlockLen = 0;
        F.MaxPages = 0;
        // Lays out the first page of each key back to back, in the order of the keys, as opening
        // expects to find them. FirstFree -1 marks an empty free chain.
        for (int k = 1; k <= nrOfKeys; ++k) {
            IsamDescriptor& d = F.DID[static_cast<std::size_t>(k)];
            d.KeyLength = keys[static_cast<std::size_t>(k - 1)].KeyL;
            d.Length = IsamPageLength(d.KeyLength);
            d.BlockOffset = F.BlockLen;
            F.BlockLen += d.Length;
            d.UsedKeys = 0;
            d.ItemsPerPage = IsamPageItems;
            d.FirstFree = -1;
            d.NumberFree = 0;
            d.NumberAlloc = 0;
            d.RootRef = 0;
            d.AllowDupKeys = keys[static_cast<std::size_t>(k - 1)].AllowDupK;
            d.HeaderDirty = true;
        }
        // The complete first page of every key must exist before the headers are written into it,
        // each at its own BlockOffset.
        if (!IsamWriteZeroBytes(F.IndF, 0, F.BlockLen)) return fail();
        for (int k = 1; k <= nrOfKeys; ++k)
            if (!IsamWriteHeader(F, k, 0)) return fail();
        if (!IsamFileClose(F.IndF)) return fail();
    }
}

// Opens the dialogue file, locks its byte 3 when stations can compete, opens data and index,
// judges the dialogue, repairs or initialises it, and unlocks. The caller's pointer is null from
// the start and is set only at the very end, so after any failure it stays null.
void IsamOpenFileBlock(IsamFileBlock*& fb, const std::string& name, bool readOnly, bool allStationsReadOnly,
                       bool save, bool net, bool mitMem) {
    fb = nullptr;
    if (!IsamEnterEngineOperation()) return;
    // The modes imply each other: read-only for all stations forces readOnly, and readOnly
    // switches save off. The values derived below rely on this order.
    if (allStationsReadOnly) readOnly = true;
    if (readOnly) save = false;
    const bool openShared = net && g_engine.lockMode != 0;
    const bool lockable = openShared && !allStationsReadOnly;
    // With net, the dialogue file is needed unless all stations only read, even in lock mode 0;
    // without net only save mode needs it.
    const bool diaNeeded = net ? !allStationsReadOnly : save;
    const Names n = namesOf(name);
    if (nameTooLong(n.dat) || nameTooLong(n.ix) || nameTooLong(n.dia)) return void(IsamFail(IsamErrNameTooLong));

    std::unique_ptr<IsamFileBlock> F(new (std::nothrow) IsamFileBlock);
    if (!F) return void(IsamFail(10100));
    IsamFileInit(F->DatF, n.dat);
    IsamFileInit(F->IndF, n.ix);
    IsamFileInit(F->DiaF, n.dia);
    bool diaCreated = false, byte3Locked = false;

    // Undoes a partial open in reverse dependence: the station number and the lock on byte 3 are
    // released while the dialogue file is still open, and that file is deleted only if this call
    // created it. For a net open, status 10140 is turned into 10355. The block itself is freed by
    // its unique_ptr.
    auto fail = [&] {
        const IsamSavedStatus s = IsamSaveStatus();
        if (F->NSP) {
            IsamReleaseStationNumber(*F);
            F->NSP.reset();
        }
        IsamDropBuffers(*F);
        closeIfOpen(F->IndF);
        closeIfOpen(F->DatF);
        if (byte3Locked) IsamUnlockRegion(F->DiaF.Handle_, 3, 1);
        closeIfOpen(F->DiaF);
        if (diaCreated) IsamOsDelete(n.dia);
        IsamRestoreStatus(s);
        if (net && IsamStatusCode == 10140) IsamStatusCode = 10355;
    };

    // The dialogue file: created with its placeholder byte when it is needed and missing.
    if (IsamFileOpen(F->DiaF, openShared || readOnly, readOnly, false)) {
        F->DiaOpen = true;
    } else if (IsamStatusCode == 9903) {
        IsamClearStatus();
        if (diaNeeded) {
            if (readOnly) {
                IsamFail(10440);
                return fail();
            }
            if (!IsamCreateJournal(F->DiaF)) {
                // A creation that failed after the file was opened has left a file behind, which a
                // valid handle shows; it is then marked for deletion in fail.
                diaCreated = F->DiaF.Handle_ >= 0;
                return fail();
            }
            diaCreated = true;
            if (!IsamFileClose(F->DiaF) || !IsamFileOpen(F->DiaF, openShared, false, false)) return fail();
            F->DiaOpen = true;
        }
    } else {
        return fail();
    }
    if (F->DiaOpen) setMandatory(F->DiaF, openShared, readOnly);

    if (lockable) {
        // Byte 3 serialises opening: while one station examines and sets up the dialogue, others
        // wait here, up to IsamDiaLockFactor times the usual lock wait.
        if (!IsamLockRegion(F->DiaF.Handle_, 3, 1, IsamDiaLockFactor * IsamLockWaitTotal, IsamLockWaitStep)) {
            IsamFail(10355);
            return fail();
        }
        byte3Locked = true;
    }

    if (!basicOpen(*F, n, openShared, readOnly, mitMem)) return fail();
    // The length of one station's slot grows with the key count: 6 keys give (7 >> 3) + 1 = 1
    // byte, 7 keys give 2. The expected file is a head of 3 bytes, one slot per station and one
    // slot more.
    const std::uint16_t setLen = static_cast<std::uint16_t>(((F->NrOfKeys + 1) >> 3) + 1);
    std::int32_t expected = setLen * (IsamNrOfStations + 1) + 3;

    // Fresh stands for no dialogue file or one with just its placeholder byte, Consistent for a
    // well-formed one that fits this way of opening, and Repair for anything else.
    enum { Consistent, Fresh, Repair } state = Fresh;
    if (F->DiaOpen && !diaCreated) {
        std::int64_t size = 0;
        if (!IsamFileSize(F->DiaF, size)) return fail();
        if (size != 1) {
            state = Repair;
            std::uint8_t head[3];
            if (size >= 3 && IsamFileReadAt(F->DiaF, 0, 3, head) && IsamGetLe16(head + 1) == IsamJournalEndCode &&
                (size - 3) % setLen == 0) {
                const std::int64_t slots = (size - 3) / setLen;
                // A shared dialogue has more than one slot, an exclusive one exactly one. With
                // 1-byte slots, 14 bytes are 11 slots and fit a shared open, while 4 bytes are 1
                // slot and fit an exclusive one; the other way round means Repair. Taking over the
                // size keeps the station count the file was made with.
                if (openShared ? slots > 1 : slots == 1) {
                    state = Consistent;
                    expected = static_cast<std::int32_t>(size);
                }
            }
            // A head that cannot be read leads to Repair and is no error of the open, so its
            // status is dropped.
            IsamClearStatus();
        }
    }
    // Repairing and initialising both write, so a read-only open must find a consistent dialogue,
    // or none where none is needed.
    if (readOnly && state != Consistent && !(state == Fresh && !diaNeeded)) {
        IsamFail(10440);
        return fail();
    }
    // A dialogue may be rebuilt only while no other station works with the block, otherwise the
    // open ends with 10360.
    if (lockable && state != Consistent && !IsamStationIsAlone(*F)) {
        IsamFail(10360);
        return fail();
    }

    F->ReadOnlyFB = readOnly;
    F->SaveFB = save;
    if (net) {
        F->NSP.reset(new (std::nothrow) IsamNetSupport);
        if (!F->NSP) {
            IsamFail(10356);
            return fail();
        }
        IsamNetSupport& ns = *F->NSP;
        ns.AllStationsReadOnly = allStationsReadOnly;
        ns.DiaLenM3 = expected - 3;
        ns.SetLen = setLen;
        // One slot does not belong to a station: 11 slots of 1 byte make DiaLenM3 11 and the
        // supported station count 10.
        ns.SupNrOfWS = static_cast<std::uint16_t>(ns.DiaLenM3 / setLen - 1);
        ns.LocalWSNr = 0;
        if (!allStationsReadOnly && openShared && !IsamTakeStationNumber(*F)) return fail();
        // Every operation reads the dialogue head and the own slot; without save mode the
        // dialogue keeps its length while the block is shared.
        if (openShared && !save && F->DiaOpen) zv::isamos::mapForReading(F->DiaF.Handle_);
    }

    if (state == Repair) {
        if (!IsamReplayJournal(*F)) return fail();
        // After a replay the block goes on as a fresh one, so a net block also passes through the
        // publishing step below.
        state = Fresh;
    }
    if (state == Fresh && net && diaNeeded && !readOnly) {
        if (!IsamPublishAllChanged(*F)) return fail();
        if (save && g_engine.lockMode == 0 && !IsamFlushFile(*F, F->DiaF)) return fail();
    }

    if (byte3Locked) {
        if (!IsamUnlockRegion(F->DiaF.Handle_, 3, 1)) {
            IsamFail(10342);
            return fail();
        }
        // Cleared at once, so that a later failure does not unlock the byte a second time.
        byte3Locked = false;
    }
    // An exclusive open without save mode has no use for a dialogue file. A leftover one has
    // served its purpose once any replay is done, so it is closed and, unless the open is
    // read-only, deleted.
    if (F->DiaOpen && !diaNeeded) {
        if (!IsamFileClose(F->DiaF)) return fail();
        F->DiaOpen = false;
        if (!diaCreated && !readOnly) {
            IsamOsDelete(n.dia);
        }
        IsamClearStatus();
    }
    try {
        // Entering the block in the list is the last step that can fail, and its bad_alloc still
        // goes through fail. Only then does the block get its valid sign and leave the unique_ptr,
        // so an unfinished block is never handed out.
        g_engine.blocks.push_back(F.get());
    } catch (const std::bad_alloc&) {
        IsamFail(10100);
        return fail();
    }
    F->ValidSign = IsamValidSign;
    fb = F.release();
}

void IsamFlushFileBlock(IsamFileBlock* fb) {
    if (IsamEnterOperation(fb, 0)) {
        IsamFileBlock& F = *fb;
        const bool shared = F.NSP != nullptr;
        // Nothing is done, and no error is set, for a block in save mode, a read-only block, or a
        // net block whose station does not hold the lock.
        if (!F.SaveFB && !F.ReadOnlyFB && !(shared && !F.NSP->Locked)) {
            const bool pending = F.DataBuffered;
            bool ok = true;
            if (!shared) {
                // Status 0 goes to disk only after every page and key header is there.
                if (pending) ok = IsamWriteChanges(F, false) && IsamWriteHeader(F, 0, 0) && IsamFlushFile(F, F.DatF);
                if (ok) F.DID[0].HeaderDirty = false;
            } else {
                // For a net block the changes are published before the data file is flushed, and
                // the dialogue file follows it. The data file is flushed even with nothing
                // pending.
                ok = (!pending || IsamPublishChanges(F)) && IsamFlushFile(F, F.DatF) &&
                     (!pending || IsamFlushFile(F, F.DiaF));
            }
            if (ok && F.NrOfKeys > 0 && pending) ok = IsamFlushFile(F, F.IndF);
            // Cleared only when every step succeeded, so after a failure the changes still count
            // as pending and the next flush tries again.
            if (ok) F.DataBuffered = false;
        }
    }
    IsamLeaveOperation(fb);
}

// Once the block is accepted, closing runs to the end whatever fails: the block is deleted, the
// caller's pointer becomes null, and the first error is reported. If the entry checks refuse it,
// block and pointer stay as they are.
void IsamCloseFileBlock(IsamFileBlock*& fb) {
    if (!IsamEnterOperation(fb, 0)) return IsamLeaveOperation(fb);
    if (std::find(g_engine.blocks.begin(), g_engine.blocks.end(), fb) == g_engine.blocks.end()) {
        IsamFail(10080);
        return IsamLeaveOperation(fb);
    }
    IsamFileBlock& F = *fb;
    std::int32_t first = 0;
    if (F.NSP && !IsamReleaseBlockLocks(F)) keepFirst(first);
    if ((!F.NSP || g_engine.lockMode == 0) && !F.SaveFB && !F.ReadOnlyFB) {
        // The status byte becomes 0 only when every page and key header was written;
        // otherwise the next open finds 1 and the index is rebuilt, never used half-written.
        if (!(IsamWriteChanges(F, true) && IsamWriteHeader(F, 0, 0))) keepFirst(first);
    }
    // Failures in this part are all reported as 10160, unlike keepFirst, which keeps the number
    // the failing step set. Neither replaces an earlier error.
    auto closeStep = [&](bool ok) {
        if (!ok && first == 0) first = 10160;
    };
    if (F.NSP) {
        // The station number is given back while the dialogue file is still open, and before NSP,
        // which holds it, is destroyed.
        closeStep(IsamReleaseStationNumber(F));
        F.NSP.reset();
    }
    if (F.DiaOpen) {
        closeStep(IsamFileClose(F.DiaF));
        F.DiaOpen = false;
    }
    // Cached pages of the block go after the changes were written and before the block they belong
    // to is deleted.
    IsamDropBuffers(F);
    closeStep(closeIfOpen(F.IndF));
    closeStep(closeIfOpen(F.DatF));
    removeFromList(fb);
    F.ValidSign = 0;
    delete fb;
    fb = nullptr;
    // The status is set last, because the steps above may have changed it since the first error.
    if (first != 0)
        IsamFail(first);
    else
        IsamClearStatus();
}

void IsamDeleteFileBlock(const std::string& name) {
    if (!IsamEnterEngineOperation()) return;
    const Names n = namesOf(name);
    if (nameTooLong(n.dat) || nameTooLong(n.ix) || nameTooLong(n.dia)) return void(IsamFail(IsamErrNameTooLong));
    IsamFile f;
    IsamFileInit(f, n.ix);
    IsamFileErase(f);
    IsamFileInit(f, n.dia);
    IsamFileErase(f);
    // An index or dialogue file may be missing by design, so their outcome is dropped and the
    // erasing of the data file alone decides the status.
    IsamClearStatus();
    IsamFileInit(f, n.dat);
    IsamFileErase(f);
}
