/*
 * Stores records that may span several data-file sections, each linked to the next by number.
 * Writers convert a copy of the caller's bytes, store the tail from its last section backwards and
 * only then build the first section, because a section can be written only once the number after
 * it is known. Readers walk the chain forward and convert the bytes in the caller's buffer. Whole
 * sections pass through one process-wide buffer, which holds a single section at a time.
 */
#include "isam/isamvarrec.h"

#include "isam/isamengine.h"
#include "isam/isamle.h"
#include "isam/isamshare.h"
#include "isam/isamstatus.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr std::int32_t kBadChain = 10415;

bool readSection(IsamFileBlock& F, std::int32_t n, std::uint8_t* s) {
    const std::int64_t off = IsamElementOffset(F, 0, n);
    if (off < 0) return IsamFail(10140);
    return IsamFileReadAt(F.DatF, off, F.DID[0].Length, s);
}

// Makes the shared buffer large enough for one section. The range test comes first because the
// 16-bit cast would turn 65636 into 100. Growing can move the buffer, so its data pointer is taken
// only after this call.
bool sectionBuffer(std::int32_t L) {
    if (L > 0xFFFF || !IsamEnsureVarRecBuffer(static_cast<std::uint16_t>(L))) return IsamFail(10040);
    return true;
}

bool validNumber(const IsamFileBlock& F, std::int32_t n) { return n >= 1 && n <= F.DID[0].NumberAlloc; }

// Writes the tail (the bytes after the first section's payload) as sections, the last
// first; answers the number of the first tail section. Sections already written are
// freed again when a later one fails.
bool writeTail(IsamFileBlock& F, const std::uint8_t* tail, std::int32_t t, std::int32_t& first) {
    const std::int32_t L = F.DID[0].Length;
    const std::int32_t p = L - 7;
    first = 0;
    if (t <= 0) return true;
    // Rounds up: with L = 100 a section carries p = 93 bytes, so a tail of t = 200 needs k = 3
    // sections and offset starts at 186. The first pass writes the last 14 bytes, the next two
    // write 93 each from offsets 93 and 0.
    const std::int32_t k = (t + p - 1) / p;
    std::int32_t offset = p * (k - 1);
    std::int32_t next = 0;
    std::vector<std::int32_t> written;
    std::uint8_t* s = IsamVarRecBuffer.data();
    for (std::int32_t i = 0; i < k; ++i) {
        const std::int32_t len = i == 0 ? t - offset : p;
        std::memset(s, 0, static_cast<std::size_t>(L));
        s[0] = 1;
        std::memcpy(s + 1, tail + offset, static_cast<std::size_t>(len));
        IsamPutLe16(s + L - 6, static_cast<std::uint16_t>(len));
        IsamPutLe32(s + L - 4, next);
        std::int32_t n = 0;
        if (!IsamStoreRecord(F, s, n)) {
            // Freeing may change the engine status, so the status of the failed store is put back
            // for the caller.
            const IsamSavedStatus st = IsamSaveStatus();
            for (std::int32_t w : written) IsamFreeRecord(F, w);
            IsamRestoreStatus(st);
            return false;
        }
        written.push_back(n);
        next = n;
        offset -= p;
    }
    first = next;
    return true;
}

bool freeSections(IsamFileBlock& F, const std::vector<std::int32_t>& sections, std::size_t from) {
    for (std::size_t i = from; i < sections.size(); ++i)
        if (!IsamFreeRecord(F, sections[i])) return false;
    return true;
}

// The record's payload split: the first section's bytes, the tail's number.
void buildFirst(IsamFileBlock& F, const std::uint8_t* rec, std::int32_t len, std::int32_t tail) {
    const std::int32_t L = F.DID[0].Length;
    std::uint8_t* s = IsamVarRecBuffer.data();
    const std::int32_t head = std::min(len, L - 6);
    std::memset(s, 0, static_cast<std::size_t>(L));
    if (head > 0) std::memcpy(s, rec, static_cast<std::size_t>(head));
    IsamPutLe16(s + L - 6, static_cast<std::uint16_t>(head));
    IsamPutLe32(s + L - 4, tail);
}

// The hook converts a copy; the caller's record stays as it was.
std::vector<std::uint8_t> converted(IsamFileBlock& F, const void* rec, std::uint16_t len) {
    std::vector<std::uint8_t> c(static_cast<const std::uint8_t*>(rec), static_cast<const std::uint8_t*>(rec) + len);
    F.CharConvProc(c.data(), len, false, F.CCHookPtr);
    return c;
}

// Gathers payload until the chain ends or buf is full. len changes only when the walk succeeds;
// after a failure it still holds the buffer size, though buf may already contain some bytes.
void getVar(IsamFileBlock* fb, std::int32_t recNr, void* buf, std::uint16_t& len, bool tolerant) {
    // A record already held locked is read without asking for the read lock. The null and
    // ValidSign tests are needed because fb is used here before IsamEnterOperation is called.
    const bool held = fb && fb->ValidSign == IsamValidSign && IsamRecIsLockedKeep(fb, recNr);
    if (IsamEnterOperation(fb, held ? 0 : IsamFlagReadLock)) {
        IsamFileBlock& F = *fb;
        const std::int32_t L = F.DID[0].Length;
        if (sectionBuffer(L)) {
            std::uint8_t* s = IsamVarRecBuffer.data();
            auto* out = static_cast<std::uint8_t*>(buf);
            std::int32_t remaining = len;
            std::int32_t total = 0;
            std::int32_t next = recNr;
            std::int32_t offset = 0;
            bool partly = false;
            bool ok = true;
            // A chain longer than the allocated records repeats a section.
            for (std::int32_t count = 0; ok && next != 0 && remaining > 0; ++count) {
                if (!validNumber(F, next) || count >= F.DID[0].NumberAlloc) {
                    ok = IsamFail(next == recNr ? 10135 : kBadChain);
                    break;
                }
                if (!readSection(F, next, s)) {
                    // Only the first section gets this second try: after 10140 it is read again
                    // from byte 4 on, which still brings in the length and the link at its end.
                    if (tolerant && offset == 0 && IsamStatusCode == 10140) {
                        IsamClearStatus();
                        const std::int64_t off = IsamElementOffset(F, 0, next);
                        if (!IsamFileReadAt(F.DatF, off + 4, L - 4, s + 4)) {
                            ok = false;
                            break;
                        }
                        partly = true;
                    } else {
                        ok = false;
                        break;
                    }
                }
                const std::int32_t slen = IsamGetLe16(s + L - 6);
                // The payload starts at byte 0 in the first section and at byte 1 later, so with L
                // = 100 at most 94 and then 93 bytes fit before the length field.
                if (slen > L - 6 - offset) {
                    ok = IsamFail(kBadChain);
                    break;
                }
                const std::int32_t n = std::min(slen, remaining);
                // The four bytes not read stay as they were in buf but count in total, so the
                // bytes after them keep their places.
                const std::int32_t skip = partly && offset == 0 ? 4 : 0;
                if (n > skip) std::memcpy(out + total + skip, s + offset + skip, static_cast<std::size_t>(n - skip));
                total += n;
                remaining -= n;
                offset = 1;
                next = IsamGetLe32(s + L - 4);
            }
            if (ok) {
                len = static_cast<std::uint16_t>(total);
                if (partly) IsamFail(10205);
                F.CharConvProc(buf, total, true, F.CCHookPtr);
            }
        }
    }
    IsamLeaveOperation(fb);
}

} // namespace

bool IsamAllocVarRecBuffer(std::uint16_t size) {
    try {
        IsamVarRecBuffer.assign(size, 0);
    } catch (const std::bad_alloc&) {
        IsamVarRecBuffer.clear();
        IsamVarRecBufferSize = 0;
        return false;
    }
    IsamVarRecBufferSize = size;
    return true;
}

void IsamFreeVarRecBuffer() {
    IsamVarRecBuffer.clear();
    IsamVarRecBuffer.shrink_to_fit();
    IsamVarRecBufferSize = 0;
}

bool IsamEnsureVarRecBuffer(std::uint16_t size) {
    if (IsamVarRecBufferSize >= size) return true;
    // The old buffer is dropped first, so both are never held at once; its contents are lost even
    // if the allocation then fails.
    IsamFreeVarRecBuffer();
    return IsamAllocVarRecBuffer(size);
}

bool IsamSetVarRecBuffer(std::uint16_t size) {
    bool ok = IsamEnterEngineOperation() && IsamAllocVarRecBuffer(size);
    IsamLeaveOperation(nullptr);
    return ok;
}

void IsamReleaseVarRecBuffer() {
    if (IsamEnterEngineOperation()) IsamFreeVarRecBuffer();
    IsamLeaveOperation(nullptr);
}

bool IsamGrowVarRecBuffer(std::uint16_t size) {
    bool ok = IsamEnterEngineOperation() && IsamEnsureVarRecBuffer(size);
    IsamLeaveOperation(nullptr);
    return ok;
}

// Reads no payload: each section gives its trailing length and link, and a continuation also its
// leading byte. On failure sections may hold the part walked so far, so it is used only after
// true.
bool IsamVarChain(IsamFileBlock& F, std::int32_t recNr, std::vector<std::int32_t>& sections) {
    sections.clear();
    const std::int32_t L = F.DID[0].Length;
    std::uint8_t tail[6];
    for (std::int32_t n = recNr; n != 0;) {
        if (!validNumber(F, n)) return IsamFail(n == recNr ? 10135 : kBadChain);
        // A chain 5, 8, 5 fails here at its third step instead of looping without end.
        if (std::find(sections.begin(), sections.end(), n) != sections.end()) return IsamFail(kBadChain);
        const std::int64_t off = IsamElementOffset(F, 0, n);
        std::uint8_t lead = 0;
        if (n != recNr && !IsamFileReadAt(F.DatF, off, 1, &lead)) return false;
        if (n != recNr && lead != 1) return IsamFail(kBadChain);
        if (!IsamFileReadAt(F.DatF, off + L - 6, 6, tail)) return false;
        if (IsamGetLe16(tail) > L - (n == recNr ? 6 : 7)) return IsamFail(kBadChain);
        sections.push_back(n);
        n = IsamGetLe32(tail + 2);
    }
    return true;
}

void IsamAddVarRec(IsamFileBlock* fb, std::int32_t& recNr, const void* rec, std::uint16_t len) {
    if (IsamEnterOperation(fb, IsamFlagWrite | IsamFlagWriteLock)) {
        IsamFileBlock& F = *fb;
        const std::int32_t L = F.DID[0].Length;
        const std::vector<std::uint8_t> c = converted(F, rec, len);
        std::int32_t tail = 0;
        // With len = 50 and L = 100 the tail length is -44, which writeTail takes as no tail and
        // answers with number 0.
        if (sectionBuffer(L) && writeTail(F, c.data() + std::min<std::int32_t>(len, L - 6), len - (L - 6), tail)) {
            buildFirst(F, c.data(), len, tail);
            std::int32_t n = 0;
            if (IsamStoreRecord(F, IsamVarRecBuffer.data(), n)) {
                recNr = n;
            } else if (tail != 0) {
                // No first section points to the stored tail, so it is freed again. recNr stays
                // unchanged, and the caller sees the status of the failed store.
                const IsamSavedStatus st = IsamSaveStatus();
                std::vector<std::int32_t> sections;
                if (IsamVarChain(F, tail, sections)) freeSections(F, sections, 0);
                IsamRestoreStatus(st);
            }
        }
    }
    IsamLeaveOperation(fb);
}

// Replaces a record under its old number. The new tail is stored while the old sections are still
// in use, so it cannot land on them, but the file needs room for both for a while. Then the old
// continuations are freed and the first section is overwritten in place.
void IsamPutVarRec(IsamFileBlock* fb, std::int32_t recNr, const void* rec, std::uint16_t len) {
    if (IsamEnterOperation(fb, IsamFlagWrite | IsamFlagWriteLock)) {
        IsamFileBlock& F = *fb;
        const std::int32_t L = F.DID[0].Length;
        const std::vector<std::uint8_t> c = converted(F, rec, len);
        std::vector<std::int32_t> old;
        std::int32_t tail = 0;
        // The old chain is checked before anything is written, so a damaged one is
        // never freed.
        if (sectionBuffer(L) && IsamVarChain(F, recNr, old) &&
            writeTail(F, c.data() + std::min<std::int32_t>(len, L - 6), len - (L - 6), tail) &&
            freeSections(F, old, 1)) {
            buildFirst(F, c.data(), len, tail);
            const std::int64_t off = IsamElementOffset(F, 0, recNr);
            if (IsamMarkModified(F) && IsamFileWriteAt(F.DatF, off, L, IsamVarRecBuffer.data()) && F.SaveFB &&
                IsamSaveWritesThrough(F))
                IsamFlushFile(F, F.DatF);
        }
    }
    IsamLeaveOperation(fb);
}

void IsamDeleteVarRec(IsamFileBlock* fb, std::int32_t recNr) {
    if (IsamEnterOperation(fb, IsamFlagWrite | IsamFlagWriteLock)) {
        std::vector<std::int32_t> sections;
        // The numbers are gathered before the first section is freed, so a damaged chain frees
        // nothing.
        if (IsamVarChain(*fb, recNr, sections)) freeSections(*fb, sections, 0);
    }
    IsamLeaveOperation(fb);
}

void IsamGetVarRec(IsamFileBlock* fb, std::int32_t recNr, void* buf, std::uint16_t& len) {
    getVar(fb, recNr, buf, len, false);
}

void IsamGetVarRecInSpiteOfLock(IsamFileBlock* fb, std::int32_t recNr, void* buf, std::uint16_t& len) {
    getVar(fb, recNr, buf, len, true);
}
