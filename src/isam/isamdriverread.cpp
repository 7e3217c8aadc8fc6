// The key and record reads of the driver: key-only operations that move an index position
// and leave the buffers alone, counts, record reads by key and in record-number order that
// make the record found the current one, and saved positions. Every failure is recorded
// on the error stack with the place it happened; the frame around reports the class.
#include "isam/isamdriverlow.h"

#include "isam/isamlocks.h"

#include <random>

namespace {

// The Err values are pushed by this layer itself in place of an engine number; the Eng values are
// compared with IsamStatusCode after an engine call, to tell an expected outcome from a real
// failure.
enum : std::int32_t {
    ErrNoCurrentForKeyStep = 28715, // next or previous by key without a current record
    ErrNoCurrentForSequ = 28742,    // next or previous in sequence without a current record
    ErrNoValidRecord = 12357,       // no valid record found in sequence
    ErrKeyNrTooHigh = 28709,        // key number above the number of keys
    ErrSavedDriverGone = 28736,     // the saved position's driver is no longer valid
    ErrSavedPosLost = 12351,        // the saved position was not found again
    EngKeyNotThere = 10220,
    EngNoKeyAfter = 10210,
    EngNoNextKey = 10250,
};


// Limits a key to kIFDKeyLaenge; a shorter or empty key comes back unchanged. Callers that assign
// the result to a reference parameter shorten the caller's own variable too.
IFDKeyStr cut(IFDKeyStr k) {
    if (k.size() > kIFDKeyLaenge) k.resize(kIFDKeyLaenge);
    return k;
}

// The remainder is 0 to 29, so the pause is 1 to 30 ms. The generator is seeded once, on first
// use, so separate processes are unlikely to pause in step.
int countPauseMs() {
    static std::minstd_rand gen{std::random_device{}()};
    return 1 + static_cast<int>(gen() % 30);
}

} // namespace

// ---- key operations ----

namespace {
// Shared body of the key moves and searches below. The lambda holds UserKey by reference, so the
// cut must come before op() for the engine to see the shortened key, and whatever the engine
// writes back lands directly in the caller's variables.
template <class Op>
void keyOp(IFDriverLow& d, std::uint16_t sf, std::uint16_t KeyNr, IFDKeyStr& UserKey, Op op) {
    SubFunction s(sf);
    UserKey = cut(UserKey);
    // Only a result above 0 counts as a failure. IsamStatusCode has to be read here, before
    // another engine call can replace it.
    if (op() > 0) IFDDebug().PushError(&d, -1, IsamStatusCode, KeyNr, 0, 1);
}
} // namespace

void IFDriverLow::ClearKeyPrim(std::uint16_t KeyNr) {
    SubFunction s(151);
    if (biClearKey(KeyNr) > 0) IFDDebug().PushError(this, -1, IsamStatusCode, KeyNr, 0, 1);
}
void IFDriverLow::NextKeyPrim(std::uint16_t KeyNr, std::int32_t& UserDatRef, IFDKeyStr& UserKey) {
    keyOp(*this, 152, KeyNr, UserKey, [&] { return biNextKey(KeyNr, UserDatRef, UserKey); });
}
void IFDriverLow::PrevKeyPrim(std::uint16_t KeyNr, std::int32_t& UserDatRef, IFDKeyStr& UserKey) {
    keyOp(*this, 153, KeyNr, UserKey, [&] { return biPrevKey(KeyNr, UserDatRef, UserKey); });
}
void IFDriverLow::SearchKeyPrim(std::uint16_t KeyNr, std::int32_t& UserDatRef, IFDKeyStr& UserKey) {
    keyOp(*this, 154, KeyNr, UserKey, [&] { return biSearchKey(KeyNr, UserDatRef, UserKey); });
}
void IFDriverLow::FindKeyPrim(std::uint16_t KeyNr, std::int32_t& UserDatRef, IFDKeyStr& UserKey) {
    keyOp(*this, 155, KeyNr, UserKey, [&] { return biFindKey(KeyNr, UserDatRef, UserKey); });
}
void IFDriverLow::FindKeyAndRefPrim(std::uint16_t KeyNr, std::int32_t& UserDatRef, IFDKeyStr& UserKey,
                                    std::int32_t NotFoundSearchDirection) {
    keyOp(*this, 156, KeyNr, UserKey,
          [&] { return biFindKeyAndRef(KeyNr, UserDatRef, UserKey, NotFoundSearchDirection); });
}
void IFDriverLow::SearchKeyAndRefPrim(std::uint16_t KeyNr, std::int32_t& UserDatRef, IFDKeyStr& UserKey) {
    keyOp(*this, 157, KeyNr, UserKey, [&] { return biSearchKeyAndRef(KeyNr, UserDatRef, UserKey); });
}
void IFDriverLow::NextDiffKeyPrim(std::uint16_t KeyNr, std::int32_t& UserDatRef, IFDKeyStr& UserKey) {
    keyOp(*this, 158, KeyNr, UserKey, [&] { return biNextDiffKey(KeyNr, UserDatRef, UserKey); });
}
void IFDriverLow::PrevDiffKeyPrim(std::uint16_t KeyNr, std::int32_t& UserDatRef, IFDKeyStr& UserKey) {
    keyOp(*this, 159, KeyNr, UserKey, [&] { return biPrevDiffKey(KeyNr, UserDatRef, UserKey); });
}

void IFDriverLow::AddKeyPrim(std::uint16_t KeyNr, std::int32_t UserDatRef, IFDKeyStr& UserKey) {
    SubFunction s(216);
    UserKey = cut(UserKey);
    // The engine works on a copy, so the error entry names the record number that was passed in,
    // whatever the call does with its argument.
    std::int32_t ref = UserDatRef;
    if (biAddKey(KeyNr, ref, UserKey) > 0) IFDDebug().PushError(this, -1, IsamStatusCode, KeyNr, UserDatRef, 1);
}

void IFDriverLow::DeleteKeyPrim(std::uint16_t KeyNr, std::int32_t UserDatRef, IFDKeyStr& UserKey) {
    SubFunction s(215);
    UserKey = cut(UserKey);
    std::int32_t ref = UserDatRef;
    if (biDeleteKey(KeyNr, ref, UserKey) <= 0) return;
    if (IsamStatusCode == EngKeyNotThere) {
        // A key that is not there is gone already: noted, not a failure.
        IFDDebug().PosErrorDelKey = true;
        // Without this the engine's "not there" number would stay in IsamStatusCode although the
        // delete counts as done.
        IsamClearStatus();
        return;
    }
    IFDDebug().PushError(this, -1, IsamStatusCode, KeyNr, UserDatRef, 1);
}

// Adds the new key before deleting the old one, so a failed add leaves the record reachable under
// its old key. The comparison runs on the cut keys: two keys that differ only beyond kIFDKeyLaenge
// are the same key, and the index is not touched.
void IFDriverLow::ChangeKeyPrim(std::uint16_t KeyNr, std::int32_t UserDatRef, IFDKeyStr& OldKey, IFDKeyStr& NewKey) {
    SubFunction s(150);
    OldKey = cut(OldKey);
    NewKey = cut(NewKey);
    if (OldKey == NewKey) return;
    AddKeyPrim(KeyNr, UserDatRef, NewKey);
    // Relies on the error class being 0 on entry, which RunOperation checks before it runs a
    // primitive; an add that raised the class skips the delete.
    if (IFDMaxErrorClass == 0) DeleteKeyPrim(KeyNr, UserDatRef, OldKey);
}

// False can mean absent or failed: found starts as false and keeps that value if the engine fails
// without setting it. Only the error stack tells the two apart.
bool IFDriverLow::KeyExistsPrim(std::uint16_t KeyNr, std::int32_t UserDatRef, IFDKeyStr& UserKey) {
    SubFunction s(180);
    UserKey = cut(UserKey);
    bool found = false;
    if (biKeyExists(KeyNr, UserDatRef, UserKey, found) > 0) IFDDebug().PushError(this, -1, IsamStatusCode, KeyNr, 0, 1);
    return found;
}

bool IFDriverLow::SubKeyExistsPrim(std::uint16_t KeyNr, IFDKeyStr& UserKey) {
    SubFunction s(201);
    UserKey = cut(UserKey);
    bool found = false;
    const std::int32_t r = biSubKeyExists(KeyNr, UserKey, found);
    // Not found comes back from the engine as a class-1 failure.
    if (r > 0) IFDDebug().PushError(this, -1, IsamStatusCode, KeyNr, 0, 1);
    return found;
}

// ---- counts ----

namespace {
// Shared body of the simple counts. Zero is a real count, so callers must test for a negative
// answer and not for zero. Counts that concern no index pass key number 0 for the error entry.
template <class Op>
std::int32_t countOp(IFDriverLow& d, std::uint16_t sf, std::uint16_t KeyNr, Op op) {
    SubFunction s(sf);
    std::int32_t n = 0;
    if (op(n) > 0) {
        IFDDebug().PushError(&d, -1, IsamStatusCode, KeyNr, 0, 1);
        return -1;
    }
    return n;
}
} // namespace

std::int32_t IFDriverLow::UsedRecsPrim() {
    return countOp(*this, 194, 0, [&](std::int32_t& n) { return biUsedRecs(n); });
}
std::int32_t IFDriverLow::FreeRecsPrim() {
    return countOp(*this, 195, 0, [&](std::int32_t& n) { return biFreeRecs(n); });
}
std::int32_t IFDriverLow::UsedKeysPrim(std::uint16_t KeyNr) {
    return countOp(*this, 219, KeyNr, [&](std::int32_t& n) { return biUsedKeys(n, KeyNr); });
}
std::int32_t IFDriverLow::FileLenPrim() {
    return countOp(*this, 204, 0, [&](std::int32_t& n) { return biFileLen(n); });
}

// Walks the index from LowKey and counts entries up to and including HighKey, but no more than
// MaxCount. With single entries A, B, C, D, the range B to C gives 2, and 1 if MaxCount is 1. The
// bounds arrive by value, so cutting them leaves the caller's keys alone.
std::int32_t IFDriverLow::CountKeysPrim(std::uint16_t KeyNr, IFDKeyStr LowKey, IFDKeyStr HighKey,
                                        std::int32_t MaxCount) {
    LowKey = cut(LowKey);
    HighKey = cut(HighKey);
    bool RL = false;
    std::uint16_t SF = 0;
    // When the bracket cannot be opened there is nothing to close, so this exit skips
    // LeaveRLExitSub; the later exits go through it.
    if (!RLFBInitSF(RL, SF, 202)) return -1;
    DebugStack& st = IFDDebug();
    // Pushes the error before giving the lock back, because releasing could change IsamStatusCode.
    // RL is captured by reference: the callers that have already lost the lock set it to false
    // first, so it is not released twice.
    const auto fail = [&](std::uint16_t sub) {
        st.PushError(this, -1, IsamStatusCode, KeyNr, 0, sub);
        LeaveRLExitSub(RL, SF);
        return -1;
    };
    // An inverted range, such as low B with high A, answers -1 without pushing an entry here.
    // Equal bounds pass and count the entries with that one key.
    if (HighKey < LowKey) {
        LeaveRLExitSub(RL, SF);
        return -1;
    }
    std::int32_t ref = 0;
    IFDKeyStr key = LowKey;
    if (biSearchKey(KeyNr, ref, key) > 0) {
        // Nothing at or after LowKey is no failure: the loop condition sees the same status, the
        // body never runs and the count is 0.
        if (IsamStatusCode != EngNoKeyAfter) return fail(2);
    }
    std::int32_t count = 0;
    // The loop is steered by the status the last search or step left in IsamStatusCode, so
    // biNextKey must stay the last engine call of the body. A MaxCount of 0 or less gives 0.
    while (IsamStatusCode != EngNoNextKey && IsamStatusCode != EngNoKeyAfter && !(HighKey < key) &&
           count < MaxCount && IsamStatusCode == 0) {
        ++count;
        // Happens after every 16th entry, so a count of 40 pauses at 16 and at 32. With ExternLock
        // set the lock belongs to the caller and must not be let go in between.
        if (RL && !ExternLock && count % 16 == 0) {
            // A long count lets other stations in now and then.
            if (ResetLockStatus() != 0) {
                RL = false;
                return fail(3);
            }
            // The wait has to lie between release and renewed lock, otherwise other stations would
            // gain nothing from it.
            IsamDelay(countPauseMs());
            const std::int32_t r = ReadLockFileBlockAndCheck();
            if (r > 0) {
                RL = false;
                return fail(4);
            }
            // A result of 0 means a lock was taken and must be given back; a negative one is
            // neither a failure nor a lock to release.
            RL = r == 0;
        }
        // Running off the end of the index is the normal finish and is left to the loop condition;
        // other failures abort the count.
        if (biNextKey(KeyNr, ref, key) > 0 && IsamStatusCode != EngNoNextKey) return fail(5);
    }
    // Removes the "no next key" or "no key after" status of a normal finish, so that it does not
    // look like an error to later code.
    IsamClearStatus();
    LeaveRLExitSub(RL, SF);
    return count;
}

// ---- record reads by key ----

void IFDriverLow::GetRecAndSetKeyInfo(std::uint16_t KeyNr, std::int32_t RefNr, const IFDKeyStr& UserKey) {
    // Last step of the reads by key: notes which index entry the record came from, then loads the
    // record. The note is made before the read, so it stands even if the read fails.
    SubFunction s(166);
    // A secondary read leaves LastUserKey and LastKeyRef alone. Setting ActiveKeyNr to 0 makes the
    // next step by key look up the current record again instead of trusting the index position.
    if (IFDSecondaryRead) {
        ActiveKeyNr = 0;
    } else {
        LastUserKey = UserKey;
        LastKeyRef = RefNr;
        ActiveKeyNr = KeyNr;
    }
    if (hbiGetRec(RefNr) > 0) IFDDebug().PushError(this, -1, IsamStatusCode, KeyNr, RefNr, 1);
}

namespace {
// One read by key inside the read-lock bracket: the engine search, then the record found.
template <class Search>
void readByKey(IFDriverLow& d, std::uint16_t sf, std::uint16_t KeyNr, Search search) {
    bool RL = false;
    std::uint16_t SF = 0;
    // On false no bracket is open, so the function leaves without closing it.
    if (!d.RLFBInitSF(RL, SF, sf)) return;
    std::int32_t ref = 0;
    IFDKeyStr key;
    // The record is read under the same lock as the search, so another station cannot change the
    // table between finding the entry and loading its record.
    if (search(ref, key) <= 0)
        d.GetRecAndSetKeyInfo(KeyNr, ref, key);
    else
        IFDDebug().PushError(&d, -1, IsamStatusCode, KeyNr, 0, 2);
    // Reached after success and failure alike, and only after the error was pushed, so the release
    // cannot disturb the status being recorded.
    d.LeaveRLExitSub(RL, SF);
}
} // namespace

void IFDriverLow::SearchPrim(std::uint16_t KeyNr, IFDKeyStr& UserKey) {
    UserKey = cut(UserKey);
    readByKey(*this, 174, KeyNr, [&](std::int32_t& ref, IFDKeyStr& key) {
        const std::int32_t r = biSearchKey(KeyNr, ref, UserKey);
        // The key found goes two ways: UserKey returns it to the caller, key hands it to
        // GetRecAndSetKeyInfo as the new position.
        key = UserKey;
        return r;
    });
}
void IFDriverLow::FindPrim(std::uint16_t KeyNr, IFDKeyStr& UserKey) {
    UserKey = cut(UserKey);
    readByKey(*this, 175, KeyNr, [&](std::int32_t& ref, IFDKeyStr& key) {
        ref = 0;
        const std::int32_t r = biFindKey(KeyNr, ref, UserKey);
        key = UserKey;
        return r;
    });
}
void IFDriverLow::FindKeyAndRefRecPrim(std::uint16_t KeyNr, std::int32_t& UserDatRef, IFDKeyStr& UserKey,
                                       std::int32_t NotFoundSearchDirection) {
    UserKey = cut(UserKey);
    readByKey(*this, 176, KeyNr, [&](std::int32_t& ref, IFDKeyStr& key) {
        const std::int32_t r = biFindKeyAndRef(KeyNr, UserDatRef, UserKey, NotFoundSearchDirection);
        // Copied only after the call: UserDatRef goes in as the wanted number and comes out as the
        // one found, which may be a neighbour when a search direction was given.
        ref = UserDatRef;
        key = UserKey;
        return r;
    });
}
void IFDriverLow::SearchKeyAndRefRecPrim(std::uint16_t KeyNr, std::int32_t& UserDatRef, IFDKeyStr& UserKey) {
    UserKey = cut(UserKey);
    readByKey(*this, 177, KeyNr, [&](std::int32_t& ref, IFDKeyStr& key) {
        const std::int32_t r = biSearchKeyAndRef(KeyNr, UserDatRef, UserKey);
        ref = UserDatRef;
        key = UserKey;
        return r;
    });
}
void IFDriverLow::NextDiffPrim(std::uint16_t KeyNr, IFDKeyStr& UserKey) {
    UserKey = cut(UserKey);
    readByKey(*this, 178, KeyNr, [&](std::int32_t& ref, IFDKeyStr& key) {
        const std::int32_t r = biNextDiffKey(KeyNr, ref, UserKey);
        key = UserKey;
        return r;
    });
}
void IFDriverLow::PrevDiffPrim(std::uint16_t KeyNr, IFDKeyStr& UserKey) {
    UserKey = cut(UserKey);
    readByKey(*this, 179, KeyNr, [&](std::int32_t& ref, IFDKeyStr& key) {
        const std::int32_t r = biPrevDiffKey(KeyNr, ref, UserKey);
        key = UserKey;
        return r;
    });
}
// Searches from an empty key and record number 0, which lie before every entry, so the search
// lands on the first one.
void IFDriverLow::FirstRecPrim(std::uint16_t KeyNr) {
    readByKey(*this, 181, KeyNr, [&](std::int32_t& ref, IFDKeyStr& key) {
        ref = 0;
        key.clear();
        return biSearchKeyAndRef(KeyNr, ref, key);
    });
}
// Clearing the position and then stepping backward arrives at the last entry. If the clear fails,
// its result is returned and the step is left out, so readByKey records that failure.
void IFDriverLow::LastRecPrim(std::uint16_t KeyNr) {
    readByKey(*this, 182, KeyNr, [&](std::int32_t& ref, IFDKeyStr& key) {
        const std::int32_t r = biClearKey(KeyNr);
        return r > 0 ? r : biPrevKey(KeyNr, ref, key);
    });
}

namespace {
// Steps from the current record to its neighbour in index KeyNr. The start comes from SaveBuffer
// and SaveRefNr, not from the work buffer, so edits not yet written do not shift it.
void stepByKey(IFDriverLow& d, std::uint16_t sf, std::uint16_t KeyNr, bool forward) {
    SubFunction s(sf);
    DebugStack& st = IFDDebug();
    // Numbers of 0 or less mean there is no current record; RestoreDriverStatusPrim sets -1 for
    // this.
    if (d.WorkRefNr <= 0) {
        st.PushError(&d, -1, ErrNoCurrentForKeyStep, KeyNr, 0, 1);
        return;
    }
    const std::int32_t lr = d.ReadLockFileBlockAndCheck();
    if (lr > 0) {
        st.PushError(&d, -1, IsamStatusCode, KeyNr, 0, 2);
        return;
    }
    const bool RL = lr == 0;
    IFDKeyStr key = d.BuildKey(d.SaveBuffer, KeyNr);
    std::int32_t ref = d.SaveRefNr;
    bool go = true;
    // ActiveKeyNr equals KeyNr only if the last read came through this index. After a read in
    // record-number order it is 0, so the position is always looked up again.
    if (d.ActiveKeyNr != KeyNr) {
        // The engine's position of this index is elsewhere: put it on the current record
        // first; not finding it exactly goes on from where the engine stands.
        const std::int32_t r = d.biFindKeyAndRef(KeyNr, ref, key, 0);
        // Result 1 means not found and is tolerated; from 2 upward the position is unusable and
        // the step is dropped, though the lock is still given back below.
        if (r >= 2) {
            st.PushError(&d, -1, IsamStatusCode, KeyNr, 0, 3);
            go = false;
        }
    }
    if (go) {
        const std::int32_t r = forward ? d.biNextKey(KeyNr, ref, key) : d.biPrevKey(KeyNr, ref, key);
        // Stricter than the other calls: anything but 0 is recorded, including the end of the
        // index. GetRecAndSetKeyInfo is then skipped, so the current record and ActiveKeyNr stay
        // as they were.
        if (r != 0)
            st.PushError(&d, -1, IsamStatusCode, KeyNr, 0, 4);
        else
            d.GetRecAndSetKeyInfo(KeyNr, ref, key);
    }
    d.LeaveRLExitSub(RL, sf);
}
} // namespace

void IFDriverLow::NextPrim(std::uint16_t KeyNr) { stepByKey(*this, 172, KeyNr, true); }
void IFDriverLow::PrevPrim(std::uint16_t KeyNr) { stepByKey(*this, 173, KeyNr, false); }

// ---- reads in record-number order ----

namespace {
// Reads record ref and makes it current; a failure is recorded with the engine's number.
void readSequ(IFDriverLow& d, std::int32_t ref, std::uint16_t sub) {
    // No index position belongs to a record reached by number. Clearing this makes a following
    // NextPrim or PrevPrim find the record in its index first.
    d.ActiveKeyNr = 0;
    if (d.hbiGetRec(ref) > 0) IFDDebug().PushError(&d, -1, IsamStatusCode, 0, ref, sub);
}
} // namespace

void IFDriverLow::GetFirstSequRecPrim() {
    SubFunction s(205);
    // iFindNextValidRec looks behind the number it is given, so starting at 0 makes record 1 the
    // first candidate.
    std::int32_t ref = 0;
    if (!iFindNextValidRec(ref)) {
        IFDDebug().PushError(this, -1, ErrNoValidRecord, 0, 0, 1);
        return;
    }
    readSequ(*this, ref, 2);
}

void IFDriverLow::GetLastSequRecPrim() {
    SubFunction s(206);
    std::int32_t fl = 0;
    if (biFileLen(fl) > 0) {
        IFDDebug().PushError(this, -1, IsamStatusCode, 0, 0, 1);
        return;
    }
    // The file length is one above the highest record number: length 11 means records 1 to 10.
    // iFindPrevValidRec includes its starting number, so the search begins at the last record
    // itself.
    std::int32_t ref = fl - 1;
    if (!iFindPrevValidRec(ref)) {
        IFDDebug().PushError(this, -1, ErrNoValidRecord, 0, 0, 2);
        return;
    }
    readSequ(*this, ref, 3);
}

void IFDriverLow::GetPrevSequRecPrim() {
    SubFunction s(207);
    if (WorkRefNr <= 0) {
        IFDDebug().PushError(this, -1, ErrNoCurrentForSequ, 0, 0, 1);
        return;
    }
    std::int32_t fl = 0;
    if (biFileLen(fl) > 0) {
        IFDDebug().PushError(this, -1, IsamStatusCode, 0, 0, 2);
        return;
    }
    // Starts just before the current record, or at the last record if the file has become shorter.
    // With current record 8, length 20 gives 7 and length 5 gives 4.
    std::int32_t ref = std::min(fl, WorkRefNr) - 1;
    if (!iFindPrevValidRec(ref)) {
        IFDDebug().PushError(this, -1, ErrNoValidRecord, 0, 0, 3);
        return;
    }
    readSequ(*this, ref, 4);
}

void IFDriverLow::GetNextSequRecPrim() {
    SubFunction s(208);
    if (WorkRefNr <= 0) {
        IFDDebug().PushError(this, -1, ErrNoCurrentForSequ, 0, 0, 1);
        return;
    }
    // The current number itself is passed, not the one after it, because the forward search
    // excludes its start.
    std::int32_t ref = WorkRefNr;
    if (!iFindNextValidRec(ref)) {
        IFDDebug().PushError(this, -1, ErrNoValidRecord, 0, 0, 2);
        return;
    }
    readSequ(*this, ref, 4);
}

// Finds a valid record at or near FoundRecRef. NFSD 0 accepts only that exact number, a positive
// value searches forward, a negative one backward; TryOtherDir adds the opposite direction and has
// no effect with 0. FoundRecRef changes only on success.
bool IFDriverLow::FindSequRecStartPrim(std::int32_t& FoundRecRef, std::int32_t NFSD, bool TryOtherDir) {
    SubFunction s(218);
    DebugStack& st = IFDDebug();
    std::int32_t start = FoundRecRef;
    if (start <= 0) {
        st.PushError(this, -1, ErrNoValidRecord, 0, start, 1);
        return false;
    }
    if (NFSD == 0) {
        if (iThisRecIsValid(start)) return true;
        st.PushError(this, -1, ErrNoValidRecord, 0, start, 1);
        return false;
    }
    std::int32_t fl = 0;
    if (biFileLen(fl) > 0) {
        st.PushError(this, -1, IsamStatusCode, 0, 0, 2);
        return false;
    }
    // Beyond the end a forward search finds nothing; a backward one starts at the last record.
    const bool beyond = start > fl - 1;
    if (beyond) start = fl - 1;
    // One search from start in the given direction. Each attempt sets ref afresh, so the second
    // does not begin where the first one ended.
    const auto look = [&](bool backward, std::int32_t& ref) {
        ref = start;
        if (backward) return iFindPrevValidRec(ref);
        if (beyond) return false;
        // The forward search excludes its start, so the wanted record has to be tested separately
        // or a valid hit would be passed over.
        if (ref >= 1 && iThisRecIsValid(ref)) return true;
        return iFindNextValidRec(ref);
    };
    std::int32_t ref = 0;
    bool found = look(NFSD < 0, ref);
    // The test is reversed to get the opposite direction. With length 11, start 15 and NFSD 1, the
    // forward try fails as beyond the end, and the backward one begins at record 10.
    if (!found && TryOtherDir) found = look(NFSD > 0, ref);
    if (found) {
        FoundRecRef = ref;
        return true;
    }
    // Reports the number asked for, not start, which may have been moved back to the end of the
    // file.
    st.PushError(this, -1, ErrNoValidRecord, 0, FoundRecRef, 3);
    return false;
}

void IFDriverLow::GetSequRecPrim(std::int32_t RefNr, std::int32_t NFSD) {
    SubFunction s(209);
    std::int32_t ref = RefNr;
    // The search has already recorded why it failed, so nothing is pushed here.
    if (!FindSequRecStartPrim(ref, NFSD, false)) return;
    readSequ(*this, ref, 2);
}

// ---- saved positions ----

void IFDriverLow::SaveDriverStatusPrim(std::uint16_t KeyNr, SavedPos& DS) {
    SubFunction s(199);
    // Key number 0 is allowed and stands for a position in record-number order. On a number that
    // is too high DS is left untouched.
    if (KeyNr > NrOfKeys) {
        IFDDebug().PushError(this, -1, ErrKeyNrTooHigh, KeyNr, 0, 1);
        return;
    }
    DS.SaveSKeyNr = KeyNr;
    DS.SaveSRefNr = SaveRefNr;
    // The key is built from the save buffer to match SaveRefNr. Without a current record there is
    // nothing to build from and the key stays empty.
    DS.SaveSKey = KeyNr > 0 && SaveRefNr > 0 ? BuildKey(SaveBuffer, KeyNr) : IFDKeyStr();
    DS.SaveSDriverPtr = IFDAdresse ? IFDAdresse : this;
}

void IFDriverLow::RestoreDriverStatusPrim(SavedPos& DS, IFDStatusRestoreOption SR) {
    SubFunction s(200);
    DebugStack& st = IFDDebug();
    // A saved position may outlive its driver, so this is checked before anything else in it is
    // used.
    if (!IFDDriverValid(DS.SaveSDriverPtr)) {
        st.PushError(this, -1, ErrSavedDriverGone, 0, 0, 1);
        return;
    }
    // The position was saved without a current record, so that state is restored: with -1 in
    // WorkRefNr, steps by key or in sequence report that there is no current record.
    if (DS.SaveSRefNr <= 0) {
        WorkRefNr = TempRefNr = SaveRefNr = -1;
        return;
    }
    const bool withKey = DS.SaveSKeyNr > 0;
    bool RL = false;
    // Only the search by key takes the lock here. Otherwise RL stays false, and LeaveRLExitSub at
    // the end has no lock to give back.
    if (withKey) {
        const std::int32_t r = ReadLockFileBlockAndCheck();
        if (r > 0) {
            st.PushError(this, -1, IsamStatusCode, DS.SaveSKeyNr, 0, 2);
            return;
        }
        RL = r == 0;
    }
    std::int32_t dir = 0;
    bool second = false;
    // dir is the direction of the first search if the saved place is gone, second allows one more
    // try the other way. ISPreferBackward, for example, tries -1 and then 1.
    switch (SR) {
    case IFDStatusRestoreOption::ISNoAlternativ: dir = 0; second = false; break;
    case IFDStatusRestoreOption::ISPreferForward: dir = 1; second = true; break;
    case IFDStatusRestoreOption::ISOnlyForward: dir = 1; second = false; break;
    case IFDStatusRestoreOption::ISPreferBackward: dir = -1; second = true; break;
    case IFDStatusRestoreOption::ISOnlyBackward: dir = -1; second = false; break;
    }
    if (withKey) {
        // The number and key in DS are passed directly, so if a neighbour is found DS describes
        // that neighbour afterwards, and the record read below uses those values.
        std::int32_t r = biFindKeyAndRef(DS.SaveSKeyNr, DS.SaveSRefNr, DS.SaveSKey, dir);
        // Only result 1, not found, earns the second try; a harder failure goes straight to the
        // error branch.
        if (r == 1 && second) r = biFindKeyAndRef(DS.SaveSKeyNr, DS.SaveSRefNr, DS.SaveSKey, -dir);
        if (r == 0)
            GetRecAndSetKeyInfo(DS.SaveSKeyNr, DS.SaveSRefNr, DS.SaveSKey);
        else
            st.PushError(this, -1, ErrSavedPosLost, DS.SaveSKeyNr, DS.SaveSRefNr, 3);
    } else {
        // Here a copy is searched with, so DS keeps its saved number even if a neighbouring record
        // is taken.
        std::int32_t ref = DS.SaveSRefNr;
        if (FindSequRecStartPrim(ref, dir, second)) {
            ActiveKeyNr = 0;
            if (hbiGetRec(ref) > 0) st.PushError(this, -1, IsamStatusCode, 0, ref, 4);
        }
    }
    LeaveRLExitSub(RL, 200);
}
