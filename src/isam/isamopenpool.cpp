// The pool of open file blocks: a ring of slots ordered by use whose file handles stay
// within the budget of the shell start (slots - 1); a file block is opened on demand and
// others, least recently used first, are closed to make room. Besides: the file
// primitives (create, open with repair or creation on request, close, delete, rebuild),
// the shell's frame and the core of its start and stop.
#include "isam/isamdriverlow.h"

#include "base/exitchain.h"
#include "isam/isamengine.h"
#include "isam/isamvarrec.h"

#include <cstdlib>
#include <new>

namespace {

enum : std::int32_t {
    ErrNoHandles = 24606,
    ErrReadOnlyIndexDefect = 16478,
    ErrFileMissing = 12323,
    ErrCreateDeclined = 12328,
    ErrShellNotStarted = 28675,
    ErrShellStarted = 28744,
    ErrVersion = 28725,
    ErrTooFewSlots = 28698,
    ErrLockMode = 24603,
    ErrEngineStart = 24604,
    ErrNoSlotMemory = 24605,
    ErrDriversLeft = 28724,
};

constexpr std::uint16_t kInitShellCode = 0x0026;

// Owns the array behind the ring. IFDOpenRing and the Next and Prev links point into it, so they
// are valid only until freeSlots.
OpenDriverList* g_slots = nullptr;

// The ring is circular and IFDOpenRing is its least recently used slot, so the slot just before it
// is the latest one. Null while no ring exists.
OpenDriverList* mostRecent() { return IFDOpenRing ? IFDOpenRing->Prev : nullptr; }

// Makes s the slot before the head. If s is the head, moving the head on by one is enough: in A B
// C with head A, head B leaves A last. Any other slot is unlinked and put between the old last
// slot and the head.
void markMostRecent(OpenDriverList* s) {
    if (!IFDOpenRing || s == IFDOpenRing->Prev) return;
    if (s == IFDOpenRing) {
        IFDOpenRing = IFDOpenRing->Next;
        return;
    }
    s->Prev->Next = s->Next;
    s->Next->Prev = s->Prev;
    OpenDriverList* head = IFDOpenRing;
    s->Next = head;
    s->Prev = head->Prev;
    head->Prev->Next = s;
    head->Prev = s;
}

// Tells whether a slot may be closed to make room. A slot with a driver but zero handles is
// reserved by an open still in progress and must not be taken from it. A networked block qualifies
// only while LockIsLeft is false.
bool closable(OpenDriverList* s) {
    if (!s->DPtr_ || s->UsedHandles == 0) return false;
    // The memory copies of a block in memory mode would go with it.
    if (s->DPtr_->MitMem) return false;
    return !s->DPtr_->Net || !s->DPtr_->LockIsLeft();
}

// The ring pointer is cleared with the array because the pool functions test it for null to see
// whether a ring exists.
void freeSlots() {
    delete[] g_slots;
    g_slots = nullptr;
    IFDOpenRing = nullptr;
}

} // namespace

// Gives the handles charged to the budget, from 1 to 3. A networked block with keys that is not
// AllReadOnly counts 1 + 1 + 1 = 3; a local one with keys but without Save counts 2.
std::uint16_t IFDriverLow::HandlesNeeded() const {
    std::uint16_t h = 1;
    if (NrOfKeys > 0) ++h;
    if (Net ? !AllReadOnly : (Save && !ReadOnly)) ++h;
    return h;
}

// Searches from the most recently used slot backwards. The test stands at the end of the loop
// because the walk starts on the slot that also ends it.
OpenDriverList* IFDriverLow::IsInOpenList() const {
    OpenDriverList* last = mostRecent();
    if (!last) return nullptr;
    OpenDriverList* s = last;
    do {
        if (s->DPtr_ == this) return s;
        s = s->Prev;
    } while (s != last);
    return nullptr;
}

// Makes sure this driver's block is open and its slot is the most recently used. A block already
// open only moves in the ring; otherwise a slot is found or cleared, reserved, and charged once
// the open has succeeded. On failure an error has been pushed and FileBlockPtr is still null.
void IFDriverLow::OpenIFD(bool RelinkInProgress) {
    DebugStack& st = IFDDebug();
    const std::uint16_t sf = st.SetSubFunction(192);
    if (OpenDriverList* s = IsInOpenList()) {
        if (FileBlockPtr) {
            markMostRecent(s);
            st.ResetSubFunction(sf);
            return;
        }
        // The block was closed behind the pool's back: its slot is given back first.
        IFDUsedHandles = static_cast<std::uint16_t>(IFDUsedHandles - s->UsedHandles);
        // The slot's count is zeroed together with the subtraction: IFDUsedHandles has to stay the
        // sum of UsedHandles over the slots.
        s->UsedHandles = 0;
        s->DPtr_ = nullptr;
    }
    if (!IFDOpenRing) {
        PushErrorSelfM100(ErrShellNotStarted, 2);
        st.ResetSubFunction(sf);
        return;
    }
    const std::uint16_t h = HandlesNeeded();
    // The number of handles that must be freed first. With 20 slots the budget is 19: at 18 used
    // and 3 needed the excess is 2, at 16 used it is 0 and nothing is closed.
    const std::int32_t excess = IFDUsedHandles + h - (IFDMaxOpenFiles - 1);
    OpenDriverList* slot = nullptr;
    // Each charged slot holds at least one handle, so when the request fits, at most slots - 2
    // slots are charged and the search has a free one to find.
    if (excess <= 0) {
        OpenDriverList* s = IFDOpenRing;
        do {
            if (!s->DPtr_) {
                slot = s;
                break;
            }
            s = s->Next;
        } while (s != IFDOpenRing);
    } else {
        // An ordinary open of another driver starts a new relink round, again from the least
        // recently used end. During a relink the remembered driver and direction are kept from
        // call to call.
        if (!RelinkInProgress && IFDRelinkDriver != this) {
            IFDRelinkDriver = this;
            IFDRelinkBackward = false;
        }
        std::vector<OpenDriverList*> collected;
        // Candidates are only collected here and closed after the loop, so a request that cannot
        // be met closes nothing.
        for (;;) {
            collected.clear();
            std::int32_t freed = 0;
            bool restart = false;
            OpenDriverList* const start = IFDRelinkBackward ? mostRecent() : IFDOpenRing;
            OpenDriverList* s = start;
            do {
                if (closable(s)) {
                    // Going forward, a relink must not close the driver it started from. On
                    // reaching it the search starts over from the most recently used end. The flag
                    // is then set, so this restart happens at most once per call.
                    if (RelinkInProgress && s->DPtr_ == IFDRelinkDriver && !IFDRelinkBackward) {
                        IFDRelinkBackward = true;
                        restart = true;
                        break;
                    }
                    collected.push_back(s);
                    freed += s->UsedHandles;
                    // Stops as soon as enough is gathered. With an excess of 2 and blocks of 1 and
                    // 3 handles, both are taken and 4 handles come free.
                    if (freed >= excess) break;
                }
                s = IFDRelinkBackward ? s->Prev : s->Next;
            } while (s != start);
            if (restart) continue;
            if (freed < excess) {
                PushErrorSelfM100(ErrNoHandles, 1);
                st.ResetSubFunction(sf);
                return;
            }
            break;
        }
        for (OpenDriverList* c : collected) {
            c->DPtr_->CloseFilePrim(c);
            // An error ends the open here; blocks closed before it stay closed and their slots
            // stay free.
            if (IFDMaxErrorClass > 0) {
                st.ResetSubFunction(sf);
                return;
            }
        }
        // The excess was positive, so at least one slot was collected, and CloseFilePrim has just
        // emptied it.
        slot = collected.front();
    }
    // Reserves the slot with UsedHandles still 0, which keeps closable from offering it while the
    // files are being opened.
    slot->DPtr_ = this;
    OpenFilePrim();
    if (!FileBlockPtr) {
        if (slot->DPtr_ == this) slot->DPtr_ = nullptr;
        st.ResetSubFunction(sf);
        return;
    }
    // A rebuild on the way closed every slot, this one included: it is taken again.
    slot->DPtr_ = this;
    // Handles are charged only after a successful open, so the failure path above has nothing to
    // give back.
    slot->UsedHandles = h;
    IFDUsedHandles = static_cast<std::uint16_t>(IFDUsedHandles + h);
    markMostRecent(slot);
    st.ResetSubFunction(sf);
}

// Closes the block and returns its slot and handles to the pool. Callers that know the slot pass
// it; with null it is looked up, and a driver without a slot is accepted.
void IFDriverLow::CloseFilePrim(OpenDriverList* SPtr) {
    DebugStack& st = IFDDebug();
    const std::uint16_t sf = st.SetSubFunction(190);
    if (FileBlockPtr && biCloseFileBlock() != 0) {
        PushErrorSelfM1IE00(1);
        // The engine gives up a block even when a step of its close failed; only a block
        // it kept stays in its slot.
        if (IsamStatusCode != 10160 && FileBlockPtr) {
            st.ResetSubFunction(sf);
            return;
        }
    }
    OpenDriverList* s = SPtr ? SPtr : IsInOpenList();
    if (s) {
        IFDUsedHandles = static_cast<std::uint16_t>(IFDUsedHandles - s->UsedHandles);
        s->UsedHandles = 0;
        s->DPtr_ = nullptr;
    }
    ActiveKeyNr = 0;
    st.ResetSubFunction(sf);
}

// Empties the slots but leaves the ring links alone, so the walk can end at the head it started
// from. It stops at the first error, and the blocks after that stay open.
void IFDCloseAllPrim() {
    DebugStack& st = IFDDebug();
    const std::uint16_t sf = st.SetSubFunction(211);
    OpenDriverList* s = IFDOpenRing;
    if (s) {
        do {
            OpenDriverList* next = s->Next;
            if (IFDriverPtr d = s->DPtr_) {
                d->CheckIFD(1);
                if (IFDMaxErrorClass > 0) break;
                d->CloseFilePrim(s);
                if (IFDMaxErrorClass > 0) break;
            }
            s = next;
        } while (s != IFDOpenRing);
    }
    st.ResetSubFunction(sf);
}

// Works from the driver list instead of the ring and leaves the slots and IFDUsedHandles as they
// were; CloseFilePrim is the route that keeps those in step.
void IFDCloseAllDirect() {
    for (IFDriverPtr d = IFDDriverList; d; d = d->Next_)
        if (d->FileBlockPtr) IsamCloseFileBlock(d->FileBlockPtr);
}

void IFDriverLow::CreateFilePrim() {
    DebugStack& st = IFDDebug();
    const std::uint16_t sf = st.SetSubFunction(187);
    // Only an open file block is closed: the slot of an open in progress stays taken.
    if (FileBlockPtr) CloseFilePrim(nullptr);
    if (IFDMaxErrorClass == 0 && biCreateFileBlock() != 0) PushErrorSelfM1IE00(1);
    st.ResetSubFunction(sf);
}

// Repeats the open until it succeeds or an error is pushed. A rebuild or a creation only prepares
// the files; the next pass opens them.
void IFDriverLow::OpenFilePrim() {
    DebugStack& st = IFDDebug();
    const std::uint16_t sf = st.SetSubFunction(189);
    bool rebuilt = false;
    for (;;) {
        const std::int32_t r = biOpenFileBlock();
        if (r == 0) break;
        if (r == 2) {
            PushErrorSelfM1IE00(1);
            break;
        }
        // Kept in a local so that the error pushed after the question to the user still names the
        // defect the open reported.
        const std::int32_t code = IsamStatusCode;
        if (code == 10010 || code == 10120 || code == IFDErrKeysDiffer) {
            if (ReadOnly) {
                PushErrorSelfM100(ErrReadOnlyIndexDefect, 2);
                break;
            }
            // One rebuild per open: a defect that stays ends the open.
            if (rebuilt || !askUser(IFDUserMsgType::IUIndexDefect)) {
                PushErrorClass(4, code, 3);
                break;
            }
            rebuilt = true;
            // This closes the blocks of all other drivers in the pool too; each is opened again
            // when OpenIFD is next called for it.
            RebuildPrim();
            if (IFDMaxErrorClass > 0) break;
            continue;
        }
        if (code == 9903) {
            if (!CreateOnFail) {
                PushErrorSelfM100(ErrFileMissing, 4);
                break;
            }
            if (!askUser(IFDUserMsgType::IUFileNotExist)) {
                PushErrorSelfM100(ErrCreateDeclined, 5);
                break;
            }
            CreateFilePrim();
            if (IFDMaxErrorClass > 0) break;
            continue;
        }
        PushErrorSelfM1IE00(6);
        break;
    }
    st.ResetSubFunction(sf);
}

void IFDriverLow::DeleteFilePrim() {
    DebugStack& st = IFDDebug();
    const std::uint16_t sf = st.SetSubFunction(203);
    if (const std::int32_t c = CheckIFDriver(); c != 0) {
        PushErrorSelfM100(c, 1);
    } else {
        if (FileBlockPtr) CloseFilePrim(nullptr);
        // The files are deleted only if closing the block raised no error.
        if (IFDMaxErrorClass == 0 && biDeleteFileBlock() != 0) PushErrorSelfM1IE00(2);
    }
    st.ResetSubFunction(sf);
}

void IFDriverLow::RebuildPrim() {
    DebugStack& st = IFDDebug();
    const std::uint16_t sf = st.SetSubFunction(188);
    if (const std::int32_t c = CheckIFDriver(); c != 0) {
        PushErrorSelfM100(c, 1);
    } else {
        IFDCloseAllPrim();
        if (IFDMaxErrorClass == 0) {
            biRebuild();
            // Success is judged by the engine's status; the result of biRebuild is not used.
            if (!IsamStatusOk) PushErrorSelfM1IE00(2);
        }
    }
    st.ResetSubFunction(sf);
}

// ---- shell ----

void IFDShellFrameBegin(std::uint16_t code) {
    IFDWorstLinkOp = LastLinkResult::LinkUnDef;
    DebugStack& st = IFDDebug();
    // Counted even when the call is refused below, so each begin needs its matching
    // IFDShellFrameEnd.
    ++IFDFrameDepth;
    st.SetSubFunction(0);
    st.SetActiveFunction(code);
    st.InitErrorEnv();
    if (IFDTraceOn) st.CallTrace(FunctionType::InitF, nullptr);
    // Only the call that starts the shell may run before the shell is ready.
    if (!IFDShellReady && code != kInitShellCode) st.PushError(nullptr, -1, ErrShellNotStarted, 0, 0, 1);
    if (IFDInFunction)
        st.PushError(nullptr, -1, IFDErrNested, 0, 0, 2);
    else
        IFDInFunction = true;
}

void IFDShellFrameEnd() {
    const bool nested = IFDFrameDepth > 1;
    if (IFDFrameDepth > 0) --IFDFrameDepth;
    if (IFDTraceOn) IFDDebug().CallTrace(FunctionType::ExitF, nullptr);
    // Comes before the nested return, so a severe error stops the program from an inner frame as
    // well.
    if (IFDMaxErrorClass > 2) IFDStopProgram();
    // An inner frame leaves the active function and the in-function flag to the outermost one.
    if (nested) return;
    IFDDebug().SetActiveFunction(0);
    IFDInFunction = false;
}

void IFDStopProgram() {
    zv::RunExitProcs();
    // The stack is not unwound here: destructors of local objects in the callers do not run.
    std::exit(1);
}

// Checks its arguments before touching the engine, then builds the ring. Once IsamInitEngine has
// succeeded, a later failure must call IsamExitEngine before returning.
void IFDShellStartCore(std::uint8_t lockMode, std::int32_t pageBuffers, std::uint16_t slots) {
    DebugStack& st = IFDDebug();
    const std::uint16_t sf = st.SetSubFunction(191);
    auto fail = [&](std::int32_t err, std::int32_t subNr) {
        st.PushError(nullptr, -1, err, 0, 0, subNr);
        st.ResetSubFunction(sf);
    };
    if (IFDShellReady) return fail(ErrShellStarted, 1);
    if (IsamBaseVersion() != "05.53") return fail(ErrVersion, 2);
    // Seven slots give a budget of 6 handles, enough for two blocks of 3.
    if (slots < 7) return fail(ErrTooFewSlots, 3);
    IsamInitEngine(lockMode, pageBuffers);
    if (!IsamStatusOk) return fail(IsamStatusCode == 10310 ? ErrLockMode : ErrEngineStart, IsamStatusCode == 10310 ? 5 : 6);
    IFDMaxOpenFiles = slots;
    IFDUsedHandles = 0;
    g_slots = nullptr;
    // A positive IFDAllocFaultAt counts down, and the start that brings it to 0 skips the
    // allocation and takes the out-of-memory path. With 1 that is this start; 0 or less turns it
    // off.
    if (IFDAllocFaultAt <= 0 || --IFDAllocFaultAt != 0) g_slots = new (std::nothrow) OpenDriverList[slots];
    if (!g_slots) {
        IFDOpenRing = nullptr;
        fail(ErrNoSlotMemory, 7);
        IsamExitEngine();
        return;
    }
    for (std::uint16_t i = 0; i < slots; ++i) {
        g_slots[i].Next = &g_slots[(i + 1) % slots];
        // Adding slots before the subtraction keeps the index from going negative: with 7 slots,
        // slot 0 gets (0 + 7 - 1) % 7 = 6.
        g_slots[i].Prev = &g_slots[(i + slots - 1) % slots];
    }
    IFDOpenRing = &g_slots[0];
    IFDRelinkDriver = nullptr;
    IFDRelinkBackward = false;
    st.MakeErrorFileName();
    IFDShellReady = true;
    IFDInFunction = false;
    st.ResetSubFunction(sf);
}

// Refuses to stop while drivers are registered, unless IFDCloseForced is set; after a refusal the
// shell keeps running. In a forced stop openFile receives the first registered driver's file name,
// otherwise it is empty.
void IFDShellStopCore(std::string& openFile) {
    DebugStack& st = IFDDebug();
    openFile.clear();
    if (IFDDriverList) {
        if (!IFDCloseForced) {
            st.PushError(IFDDriverList, -1, ErrDriversLeft, 0, 0, 1);
            return;
        }
        openFile = IFDDriverList->FileName;
        // The registered drivers must not keep file blocks the engine frees.
        for (IFDriverPtr d = IFDDriverList; d; d = d->Next_) {
            if (OpenDriverList* s = d->IsInOpenList()) {
                s->DPtr_ = nullptr;
                // The total is not reduced here because it is set to 0 as a whole below.
                s->UsedHandles = 0;
            }
            if (d->FileBlockPtr) {
                IsamCloseFileBlock(d->FileBlockPtr);
                d->FileBlockPtr = nullptr;
            }
        }
    }
    IFDShellReady = false;
    freeSlots();
    IFDUsedHandles = 0;
    IsamReleaseVarRecBuffer();
    IsamExitEngine();
}

// Lists the drivers from least to most recently used, one entry per slot, with null for a free
// slot. Without a ring the result is empty.
std::vector<IFDriverPtr> IFDOpenRingOrder() {
    std::vector<IFDriverPtr> r;
    OpenDriverList* s = IFDOpenRing;
    if (!s) return r;
    do {
        r.push_back(s->DPtr_);
        s = s->Next;
    } while (s != IFDOpenRing);
    return r;
}
