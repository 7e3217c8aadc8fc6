// The data file: its header record, the chain of free records, and the record operations.
#include "isam/isamengine.h"
#include "isam/isamjournal.h"
#include "isam/isamle.h"
#include "isam/isampages.h"

#include <algorithm>
#include <climits>
#include <cstring>

// IsamAddRec compares CharConvProc with this function's address and, on a match, skips the copy
// and writes the caller's record directly.
void IsamNoCharConvert(void*, std::int32_t, bool, void*) {}

// The product is taken in 64 bits. With Length 100, record 3 lies at 300 and slot 0 is the
// header's; page nr of a key lies at its BlockOffset inside block nr. An offset outside 0 to
// kIsamMaxOffset becomes -1, which readAtOffset and writeAtOffset turn into error 10140.
std::int64_t IsamElementOffset(const IsamFileBlock& fb, int file, std::int32_t nr) {
    const std::int64_t off = file == 0 ? std::int64_t{nr} * fb.DID[0].Length
                                       : std::int64_t{nr} * fb.BlockLen + fb.DID[static_cast<std::size_t>(file)].BlockOffset;
    return off < 0 || off > kIsamMaxOffset ? -1 : off;
}

namespace {

bool readAtOffset(IsamFile& f, std::int64_t off, std::int32_t len, void* buf) {
    if (off < 0) return IsamFail(10140);
    return IsamFileReadAt(f, off, len, buf);
}

bool writeAtOffset(IsamFile& f, std::int64_t off, std::int32_t len, const void* buf) {
    if (off < 0) return IsamFail(10140);
    return IsamFileWriteAt(f, off, len, buf);
}

IsamFile& fileOf(IsamFileBlock& fb, int file) { return file == 0 ? fb.DatF : fb.IndF; }

// Writes `count` zero bytes at `pos`: in one piece when that is large and memory allows,
// else in pieces of at most 2048 bytes.
bool writeZeros(IsamFile& f, std::int64_t pos, std::int64_t count) {
    if (count > 1024) {
        std::unique_ptr<std::uint8_t[]> big;
        if (IsamGetMem(big, count)) {
            std::memset(big.get(), 0, static_cast<std::size_t>(count));
            return IsamFileWriteAt(f, pos, static_cast<std::int32_t>(count), big.get());
        }
    }
    static const std::uint8_t zeros[2048] = {};
    while (count > 0) {
        const std::int32_t n = count > 2048 ? 2048 : static_cast<std::int32_t>(count);
        if (!IsamFileWriteAt(f, pos, n, zeros)) return false;
        pos += n;
        count -= n;
    }
    return true;
}

// Slot 0 is the header's. Records on the free chain pass too: this tests the range, not whether a
// record is in use.
bool validRecord(const IsamFileBlock& fb, std::int32_t n) { return n >= 1 && n <= fb.DID[0].NumberAlloc; }

// IsamWholeRecord skips the check, so the caller vouches for the buffer. The test sits in the
// entry condition of the record operations, so a short buffer stops them before any I/O.
bool bufferFits(const IsamFileBlock& fb, std::int32_t bufLen) {
    return bufLen == IsamWholeRecord || bufLen >= fb.DID[0].Length || IsamFail(IsamErrShortBuffer);
}

} // namespace

bool IsamWriteZeroBytes(IsamFile& f, std::int64_t pos, std::int64_t count) { return writeZeros(f, pos, count); }

// The first four longs are common to both header kinds. IsamStoreRecord and IsamFreeRecord also
// take this image before a change, as the old state for the journal.
std::vector<std::uint8_t> IsamHeaderImage(const IsamFileBlock& fb, int file) {
    std::vector<std::uint8_t> h(IsamIndexHeaderLen, 0);
    const IsamDescriptor& d = fb.DID[static_cast<std::size_t>(file)];
    IsamPutLe32(&h[0], d.FirstFree);
    IsamPutLe32(&h[4], d.NumberFree);
    IsamPutLe32(&h[8], d.NumberAlloc);
    IsamPutLe32(&h[12], d.Length);
    if (file == 0) {
        IsamPutLe32(&h[16], fb.NrOfKeys);
        // Byte 20 is the status byte: 0 in the image, replaced by IsamWriteHeader with its
        // argument, and set to 1 in the file by IsamMarkModified.
        h[20] = 0;
    } else {
        IsamPutLe32(&h[16], d.RootRef);
        h[20] = d.AllowDupKeys ? 1 : 0;
        h[21] = 0;
        IsamPutLe32(&h[22], d.UsedKeys);
        IsamPutLe16(&h[26], d.ItemsPerPage);
    }
    return h;
}

bool IsamDataCountsValid(const IsamDescriptor& d) {
    return d.NumberAlloc >= 0 && d.NumberFree >= 0 && d.NumberFree <= d.NumberAlloc;
}

bool IsamReadHeader(IsamFileBlock& fb, int file) {
    std::uint8_t h[IsamIndexHeaderLen] = {};
    IsamDescriptor& d = fb.DID[static_cast<std::size_t>(file)];
    if (file == 0) {
        if (!IsamFileReadAt(fb.DatF, 0, IsamDataHeaderLen, h)) return false;
    } else if (!IsamFileReadAt(fb.IndF, d.BlockOffset, IsamIndexHeaderLen, h)) {
        return false;
    }
    d.FirstFree = IsamGetLe32(h);
    d.NumberFree = IsamGetLe32(h + 4);
    d.NumberAlloc = IsamGetLe32(h + 8);
    d.Length = IsamGetLe32(h + 12);
    if (file == 0 && !IsamDataCountsValid(d)) return IsamFail(10170);
    if (file != 0) {
        d.RootRef = IsamGetLe32(h + 16);
        d.AllowDupKeys = h[20] != 0;
        d.UsedKeys = IsamGetLe32(h + 22);
        d.ItemsPerPage = IsamGetLe16(h + 26);
        if (d.ItemsPerPage == 0) d.ItemsPerPage = IsamPageItems;
    }
    return true;
}

bool IsamWriteHeader(IsamFileBlock& fb, int file, std::uint8_t status) {
    std::vector<std::uint8_t> h = IsamHeaderImage(fb, file);
    if (file == 0) {
        h[20] = status;
        return IsamFileWriteAt(fb.DatF, 0, IsamDataHeaderLen, h.data());
    }
    return IsamFileWriteAt(fb.IndF, fb.DID[static_cast<std::size_t>(file)].BlockOffset, IsamIndexHeaderLen, h.data());
}

// Reuses the head of the free chain, else raises NumberAlloc. With FirstFree 7 and record 7
// linking to 4, nr becomes 7, FirstFree 4, and NumberFree drops by one. TakenFromFree tells the
// caller which of the two ways to undo.
bool IsamAllocElement(IsamFileBlock& fb, int file, std::int32_t& nr) {
    IsamDescriptor& d = fb.DID[static_cast<std::size_t>(file)];
    d.HeaderDirty = true;
    if (d.FirstFree == -1) {
        d.TakenFromFree = false;
        ++d.NumberAlloc;
        // Block n holds page n of each key, so the keys share MaxPages. With MaxPages 5 and
        // BlockLen 4096, a key needing page 6 zeroes 4096 bytes at 24576; another key can then
        // take its own page 6 without growing the file.
        if (file >= 1 && d.NumberAlloc > fb.MaxPages) {
            const std::int64_t pos = std::int64_t{fb.MaxPages + 1} * fb.BlockLen;
            if (pos + fb.BlockLen > kIsamMaxOffset + 1 || !writeZeros(fb.IndF, pos, fb.BlockLen)) {
                --d.NumberAlloc;
                // An error already set by the write is kept; the size test sets none itself, so it
                // gets 10140.
                if (IsamStatusOk) IsamFail(10140);
                return false;
            }
            ++fb.MaxPages;
        }
        nr = d.NumberAlloc;
        return true;
    }
    const std::int32_t h = d.FirstFree;
    // The head and its link are both range-checked before the chain fields change, so a damaged
    // chain is not followed; -1 ends the chain.
    if (h < 1 || h > d.NumberAlloc) return IsamFail(10170);
    std::uint8_t link[4];
    if (!readAtOffset(fileOf(fb, file), IsamElementOffset(fb, file, h), 4, link)) return false;
    const std::int32_t next = IsamGetLe32(link);
    if (next != -1 && (next < 1 || next > d.NumberAlloc)) return IsamFail(10170);
    nr = h;
    d.FirstFree = next;
    d.TakenFromFree = true;
    --d.NumberFree;
    return true;
}

// Pushes the element onto the front of the chain: its first four bytes take the old head, the rest
// stays. The link is written before the descriptor changes, so a failed write leaves the chain in
// memory as it was. As the old head is -1 or an element number, a leading value other than 0 marks
// a deleted record.
bool IsamFreeElement(IsamFileBlock& fb, std::int32_t nr, int file) {
    IsamDescriptor& d = fb.DID[static_cast<std::size_t>(file)];
    d.HeaderDirty = true;
    std::uint8_t link[4];
    IsamPutLe32(link, d.FirstFree);
    if (!writeAtOffset(fileOf(fb, file), IsamElementOffset(fb, file, nr), 4, link)) return false;
    d.FirstFree = nr;
    ++d.NumberFree;
    return true;
}

// Has to run before the data changes. Without SaveFB it sets the status byte in the file once;
// DataBuffered is set only after that write succeeds, so a failed one is tried again at the next
// call.
bool IsamMarkModified(IsamFileBlock& fb) {
    if (fb.DataBuffered) return true;
    if (!fb.SaveFB) {
        const std::uint8_t one = 1;
        if (!IsamFileWriteAt(fb.DatF, 20, 1, &one)) return false;
    }
    fb.DataBuffered = true;
    return true;
}

// ---- public record operations ----

void IsamAddRec(IsamFileBlock* fb, std::int32_t& recNr, const void* rec, std::int32_t bufLen) {
    // IsamLeaveOperation follows even when entry or the buffer check fails, so an early return in
    // between would break the pair. recNr changes only if the record was stored.
    if (IsamEnterOperation(fb, IsamFlagWrite | IsamFlagWriteLock) && bufferFits(*fb, bufLen)) {
        IsamFileBlock& F = *fb;
        IsamDescriptor& d = F.DID[0];
        const std::int32_t L = d.Length;
        // The hook converts a copy, so the caller's record is never changed; without a
        // hook the caller's record is written as it is.
        const bool convert = F.CharConvProc != IsamNoCharConvert;
        std::vector<std::uint8_t> copy;
        if (convert) {
            copy.assign(static_cast<const std::uint8_t*>(rec), static_cast<const std::uint8_t*>(rec) + L);
            F.CharConvProc(copy.data(), L, false, F.CCHookPtr);
        }
        const void* buf = convert ? static_cast<const void*>(copy.data()) : rec;
        IsamStoreRecord(F, buf, recNr);
    }
    IsamLeaveOperation(fb);
}

// Works in a fixed order: mark the file, allocate, journal, write the record, write the header.
// Without SaveFB the last step is left out and HeaderDirty stays set.
bool IsamStoreRecord(IsamFileBlock& F, const void* buf, std::int32_t& recNr) {
    IsamDescriptor& d = F.DID[0];
    const std::int32_t L = d.Length;
    {
        if (IsamMarkModified(F)) {
            // Has to come before IsamAllocElement, which changes the counters the old image must
            // show.
            const std::vector<std::uint8_t> before = F.SaveFB ? IsamHeaderImage(F, 0) : std::vector<std::uint8_t>{};
            std::int32_t n = 0;
            bool ok = IsamAllocElement(F, 0, n);
            if (ok && F.SaveFB) {
                // Writing a reused record destroys its link, so the journal gets it. The
                // allocation has just moved it into FirstFree: reusing record 7, which linked to
                // 4, passes 4.
                const std::int32_t link = d.TakenFromFree ? d.FirstFree : IsamNoLink;
                // In write-through mode the journal is flushed before the record is written, so
                // the data file never changes ahead of its journal entry.
                if (!IsamJournalHeader(F, 0, before.data(), link)) {
                    if (!d.TakenFromFree) --d.NumberAlloc;
                    ok = false;
                } else if (IsamSaveWritesThrough(F) && !IsamFlushJournal(F, true)) {
                    if (!d.TakenFromFree) --d.NumberAlloc;
                    ok = false;
                }
            }
            if (ok) {
                if (!writeAtOffset(F.DatF, IsamElementOffset(F, 0, n), L, buf)) {
                    if (d.TakenFromFree) {
                        d.FirstFree = n;
                        ++d.NumberFree;
                    } else {
                        --d.NumberAlloc;
                    }
                    ok = false;
                }
            }
            if (ok && F.SaveFB) {
                if (IsamSaveWritesThrough(F))
                    ok = IsamWriteHeader(F, 0, 0) && IsamFlushFile(F, F.DatF);
                else
                    ok = IsamWriteHeader(F, 0, 0);
                if (ok) d.HeaderDirty = false;
            }
            if (ok) recNr = n;
        }
        // Reached after failures too. The result is then read from the status, so an error raised
        // while closing counts as well.
        if (F.SaveFB) IsamCloseSaveOperation(F, 10001);
    }
    return IsamStatusOk;
}

void IsamDeleteRec(IsamFileBlock* fb, std::int32_t recNr) {
    if (IsamEnterOperation(fb, IsamFlagWrite | IsamFlagWriteLock)) IsamFreeRecord(*fb, recNr);
    IsamLeaveOperation(fb);
}

// The range check comes first because freeing slot 0 would write the link over the start of the
// header.
bool IsamFreeRecord(IsamFileBlock& F, std::int32_t recNr) {
    if (!validRecord(F, recNr)) return IsamFail(10135);
    if (IsamMarkModified(F)) {
        bool ok = true;
        if (F.SaveFB) {
            const std::vector<std::uint8_t> before = IsamHeaderImage(F, 0);
            ok = IsamJournalHeader(F, 0, before.data(), IsamNoLink) &&
                 (!IsamSaveWritesThrough(F) || IsamFlushJournal(F, true));
        }
        ok = ok && IsamFreeElement(F, recNr, 0);
        if (ok && F.SaveFB) {
            ok = IsamWriteHeader(F, 0, 0) && (!IsamSaveWritesThrough(F) || IsamFlushFile(F, F.DatF));
            if (ok) F.DID[0].HeaderDirty = false;
        }
        if (F.SaveFB) IsamCloseSaveOperation(F, 10002);
    } else if (F.SaveFB) {
        IsamCloseSaveOperation(F, 10002);
    }
    return IsamStatusOk;
}

// With underRecLock the write lock is not requested, for a caller that holds the record lock.
// Counts and chain stay the same, so no header is journaled.
void IsamPutRec(IsamFileBlock* fb, std::int32_t recNr, const void* rec, bool underRecLock, std::int32_t bufLen) {
    if (IsamEnterOperation(fb, IsamFlagWrite | (underRecLock ? 0 : IsamFlagWriteLock)) && bufferFits(*fb, bufLen)) {
        IsamFileBlock& F = *fb;
        const std::int32_t L = F.DID[0].Length;
        if (recNr == 0) {
            IsamFail(10130);
        } else if (!validRecord(F, recNr)) {
            // A number outside the allocated records would write a record the free chain
            // does not know (a later add overwrites it) or address the header.
            IsamFail(10135);
        } else if (IsamMarkModified(F)) {
            std::vector<std::uint8_t> buf(static_cast<const std::uint8_t*>(rec),
                                          static_cast<const std::uint8_t*>(rec) + L);
            F.CharConvProc(buf.data(), L, false, F.CCHookPtr);
            if (writeAtOffset(F.DatF, IsamElementOffset(F, 0, recNr), L, buf.data()) && F.SaveFB &&
                IsamSaveWritesThrough(F))
                IsamFlushFile(F, F.DatF);
        }
    }
    IsamLeaveOperation(fb);
}

// A record on the free chain is read like any other; its first four bytes are then the link.
void IsamGetRec(IsamFileBlock* fb, std::int32_t recNr, void* rec, bool alreadyLocked, std::int32_t bufLen) {
    if (IsamEnterOperation(fb, alreadyLocked ? 0 : IsamFlagReadLock) && bufferFits(*fb, bufLen)) {
        IsamFileBlock& F = *fb;
        const std::int32_t L = F.DID[0].Length;
        if (!validRecord(F, recNr))
            IsamFail(10135);
        else if (readAtOffset(F.DatF, IsamElementOffset(F, 0, recNr), L, rec))
            F.CharConvProc(rec, L, true, F.CCHookPtr);
    }
    IsamLeaveOperation(fb);
}

// Requests no lock. If the full read fails with 10140, it is repeated without the first four
// bytes: record 3 of length 100 is read as 96 bytes from 304. Error 10205 then says that the rest
// arrived but those four bytes did not.
void IsamGetRecInSpiteOfLock(IsamFileBlock* fb, std::int32_t recNr, void* rec, std::int32_t bufLen) {
    if (IsamEnterOperation(fb, 0) && bufferFits(*fb, bufLen)) {
        IsamFileBlock& F = *fb;
        const std::int32_t L = F.DID[0].Length;
        const std::int64_t off = IsamElementOffset(F, 0, recNr);
        if (!validRecord(F, recNr)) {
            IsamFail(10135);
        } else if (readAtOffset(F.DatF, off, L, rec)) {
            F.CharConvProc(rec, L, true, F.CCHookPtr);
        } else if (IsamStatusCode == 10140) {
            IsamClearStatus();
            if (readAtOffset(F.DatF, off + 4, L - 4, static_cast<std::uint8_t*>(rec) + 4)) {
                IsamFail(10205);
                F.CharConvProc(rec, L, true, F.CCHookPtr);
            }
        }
    }
    IsamLeaveOperation(fb);
}

// Leaves value untouched on failure, so callers preset it.
void IsamGetStartingLongInt(IsamFileBlock* fb, std::int32_t recNr, std::int32_t& value) {
    if (IsamEnterOperation(fb, 0)) {
        std::uint8_t b[4];
        if (!validRecord(*fb, recNr))
            IsamFail(10135);
        else if (readAtOffset(fb->DatF, IsamElementOffset(*fb, 0, recNr), 4, b))
            value = IsamGetLe32(b);
    }
    IsamLeaveOperation(fb);
}

namespace {
// Returns 0 on an error, so only the status tells a failure from a real 0.
template <class F>
std::int32_t query(IsamFileBlock* fb, std::uint32_t flags, F f) {
    std::int32_t r = 0;
    if (IsamEnterOperation(fb, flags)) r = f(*fb);
    IsamLeaveOperation(fb);
    return IsamStatusOk ? r : 0;
}
} // namespace

std::int32_t IsamUsedRecs(IsamFileBlock* fb) {
    return query(fb, IsamFlagReadLock, [](IsamFileBlock& F) {
        // Headers are checked when read; the sum is still taken wide so that no count
        // can overflow it.
        const std::int64_t used = std::int64_t{F.DID[0].NumberAlloc} - F.DID[0].NumberFree;
        return static_cast<std::int32_t>(std::clamp<std::int64_t>(used, 0, INT32_MAX));
    });
}
std::int32_t IsamFreeRecs(IsamFileBlock* fb) {
    return query(fb, IsamFlagReadLock, [](IsamFileBlock& F) { return F.DID[0].NumberFree; });
}
std::int32_t IsamFileLen(IsamFileBlock* fb) {
    // Counts slot 0 and the free records too: 10 allocated records give 11.
    return query(fb, IsamFlagReadLock, [](IsamFileBlock& F) { return F.DID[0].NumberAlloc + 1; });
}
std::int32_t IsamDatRecordSize(IsamFileBlock* fb) {
    return query(fb, 0, [](IsamFileBlock& F) { return F.DID[0].Length; });
}
std::int32_t IsamKeyRecordSize(IsamFileBlock* fb) {
    return query(fb, 0, [](IsamFileBlock& F) { return F.BlockLen; });
}
// Estimates how many records fit in freeBytes with index pages half full. With Length 100,
// BlockLen 4096 and 62 items, a record costs 100 + 4096 / 31 = 232 bytes; 100000 bytes less two
// blocks and one record length leave 91708, which gives 395.
std::int32_t IsamMinimumDatKeys(IsamFileBlock* fb, std::int32_t freeBytes) {
    return query(fb, 0, [freeBytes](IsamFileBlock& F) {
        const std::int32_t m = F.NrOfKeys > 0 ? F.DID[1].ItemsPerPage : IsamPageItems;
        // A header with fewer than 2 items per page would divide by zero: nothing fits.
        if (m / 2 == 0) return 0;
        const std::int64_t perRecord = std::int64_t{F.DID[0].Length} + F.BlockLen / (m / 2);
        const std::int64_t r = (std::int64_t{freeBytes} - 2 * std::int64_t{F.BlockLen} - F.DID[0].Length) / perRecord;
        return r < 0 ? 0 : static_cast<std::int32_t>(r);
    });
}
// The pointer refers to the live NumberAlloc inside the file block: it follows later adds,
// includes free records and must not outlive the block.
const std::int32_t* IsamUsedRecsRef(IsamFileBlock* fb) {
    const std::int32_t* r = nullptr;
    if (IsamEnterOperation(fb, 0)) r = &fb->DID[0].NumberAlloc;
    IsamLeaveOperation(fb);
    return IsamStatusOk ? r : nullptr;
}

namespace {
// An earlier status survives a successful query; an error of the query itself takes its place.
template <class F>
std::int32_t keeping(F f) {
    const IsamSavedStatus s = IsamSaveStatus();
    const std::int32_t r = f();
    if (IsamStatusOk) IsamRestoreStatus(s);
    return r;
}
} // namespace

std::int32_t IsamDatRecordSizeKeep(IsamFileBlock* fb) {
    return keeping([fb] { return IsamDatRecordSize(fb); });
}
std::int32_t IsamKeyRecordSizeKeep(IsamFileBlock* fb) {
    return keeping([fb] { return IsamKeyRecordSize(fb); });
}
std::int32_t IsamMinimumDatKeysKeep(IsamFileBlock* fb, std::int32_t freeBytes) {
    return keeping([fb, freeBytes] { return IsamMinimumDatKeys(fb, freeBytes); });
}
