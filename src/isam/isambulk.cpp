/*
 * Speeds up a pass over a whole ISAM data file by reading and appending records in blocks.
 * IsamStartBuffering sets up two process-wide buffers: readers are served from a window of
 * records, writers collect new records until a flush appends them, and IsamStopBuffering ends
 * both. Where a buffer is missing or does not suit the request, the same calls go straight to the
 * file. Variable-length records are chains of fixed-length sections that pass through the same
 * buffers.
 */
#include "isam/isambulk.h"

#include "isam/isamengine.h"
#include "isam/isamle.h"
#include "isam/isamstatus.h"
#include "isam/isamvarrec.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// Holds records first to first + count - 1; capacity 0 means no read-ahead. The window does not
// note its file, so buffered reads between start and stop must all be of one file.
struct ReadAhead {
    std::int32_t r = 0;
    std::vector<std::uint8_t> buf;
    std::int32_t capacity = 0;
    std::int32_t first = 1;
    std::int32_t count = 0;
};

// next is the record number the first record in buf will get in the file; capacity 0 means nothing
// is collected.
struct WriteBehind {
    IsamFileBlock* fb = nullptr;
    std::int32_t r = 0;
    std::vector<std::uint8_t> buf;
    std::int32_t capacity = 0;
    std::int32_t next = 1;
    std::int32_t count = 0;
};

ReadAhead g_read;
WriteBehind g_write;

// Up to 32 KB of whole records, at least 2; answers the capacity (0: no buffer).
std::int32_t allocate(std::vector<std::uint8_t>& buf, std::int32_t r, std::int32_t n) {
    for (; n >= 2; --n) {
        try {
            buf.assign(static_cast<std::size_t>(n) * static_cast<std::size_t>(r), 0);
            return n;
        } catch (const std::bad_alloc&) {
        }
    }
    buf.clear();
    buf.shrink_to_fit();
    return 0;
}

// The capacity after a shrink: about 1 KB of records less, none below 2.
std::int32_t shrunk(std::int32_t capacity, std::int32_t r, std::int32_t& c) {
    // With r = 100, c is 11: a capacity of 40 becomes 29, while 20 would leave 900 bytes and so
    // becomes 0.
    c = 1023 / r + 1;
    if ((capacity - c) * r < 1024) c = capacity;
    const std::int32_t n = capacity - c;
    return n < 2 ? 0 : n;
}

void dropRead() { g_read = ReadAhead{}; }
void dropWrite() { g_write = WriteBehind{}; }

} // namespace

std::int32_t IsamReadAheadCapacity() { return g_read.capacity; }
std::int32_t IsamWriteBehindCapacity() { return g_write.capacity; }

void IsamStartBuffering(std::int32_t readRecLen, IsamFileBlock* writeTo) {
    dropRead();
    dropWrite();
    if (writeTo) {
        const std::int32_t r = IsamDatRecordSize(writeTo);
        // Collected records are numbered from 1, which holds only for a file of length 1. Any
        // other target is no error: IsamWriteBuffered then adds its records singly.
        if (IsamStatusOk && r > 0 && r <= IsamBulkMaxRecLen && IsamFileLen(writeTo) == 1) {
            g_write.fb = writeTo;
            g_write.r = r;
            g_write.capacity = allocate(g_write.buf, r, IsamBulkBytes / r);
            if (g_write.capacity == 0) dropWrite();
        }
        IsamClearStatus();
    }
    if (readRecLen >= 1 && readRecLen <= IsamBulkMaxRecLen) {
        g_read.r = readRecLen;
        g_read.capacity = allocate(g_read.buf, readRecLen, IsamBulkBytes / readRecLen);
        if (g_read.capacity == 0) dropRead();
    }
}

void IsamStopBuffering() {
    IsamClearStatus();
    dropRead();
    // Records still collected must be written before their buffer is dropped.
    IsamFlushWriteBehind();
    dropWrite();
}

bool IsamFlushWriteBehind() {
    if (!g_write.fb || g_write.count == 0) return true;
    IsamFileBlock& F = *g_write.fb;
    const std::int64_t at = std::int64_t{g_write.next} * g_write.r;
    // Nothing is counted before the write succeeds, so a failed flush leaves the records
    // collected. With next 1, count 3 and r 100, 300 bytes go to offset 100 and next becomes 4.
    if (!IsamMarkModified(F) || !IsamFileWriteAt(F.DatF, at, g_write.count * g_write.r, g_write.buf.data())) return false;
    F.DID[0].NumberAlloc += g_write.count;
    F.DID[0].HeaderDirty = true;
    g_write.next += g_write.count;
    g_write.count = 0;
    return true;
}

bool IsamShrinkBuffers() {
    IsamClearStatus();
    std::int32_t c = 0;
    if (g_read.capacity > 0) {
        const std::int32_t n = shrunk(g_read.capacity, g_read.r, c);
        g_read.buf.clear();
        g_read.buf.shrink_to_fit();
        if (n > 0) {
            g_read.first += c + 1;
            g_read.count = 0;
            g_read.capacity = allocate(g_read.buf, g_read.r, n) == n ? n : 0;
        } else {
            g_read.capacity = 0;
        }
        if (g_read.capacity == 0) dropRead();
        return true;
    }
    if (g_write.capacity > 0) {
        if (IsamFlushWriteBehind()) {
            const std::int32_t n = shrunk(g_write.capacity, g_write.r, c);
            g_write.buf.clear();
            g_write.buf.shrink_to_fit();
            g_write.capacity = n > 0 && allocate(g_write.buf, g_write.r, n) == n ? n : 0;
            if (g_write.capacity == 0) dropWrite();
        }
        return true;
    }
    return false;
}

bool IsamReadBuffered(IsamFile& f, std::int64_t pos, std::int32_t len, void* buf) {
    IsamClearStatus();
    if (g_read.capacity == 0) return IsamFileReadAt(f, pos, len, buf);
    const std::int64_t r = g_read.r;
    const std::int64_t start = g_read.first * r;
    std::int64_t end = (std::int64_t{g_read.first} + g_read.count) * r;
    if (pos < start) return IsamFileReadAt(f, pos, len, buf);
    if (pos >= end) {
        // Only a read shortly past the window moves it on. With r 100, capacity 10 and records 1
        // to 10 held, record 11 loads 11 to 20, but record 21 (offset 2100) is read directly and
        // the window stays.
        if (pos >= (std::int64_t{g_read.first} + g_read.count + g_read.capacity) * r)
            return IsamFileReadAt(f, pos, len, buf);
        std::int32_t got = 0;
        if (!IsamFileSeek(f, end) ||
            !IsamFileReadAvail(f, g_read.buf.data(), static_cast<std::int32_t>(g_read.buf.size()), got))
            return false;
        g_read.first += g_read.count;
        g_read.count = static_cast<std::int32_t>(got / r);
        end = (std::int64_t{g_read.first} + g_read.count) * r;
    }
    const std::int64_t from = std::int64_t{g_read.first} * r;
    if (pos < from || pos + len > end) return IsamFileReadAt(f, pos, len, buf);
    std::memcpy(buf, g_read.buf.data() + (pos - from), static_cast<std::size_t>(len));
    return true;
}

bool IsamWriteBuffered(IsamFileBlock* fb, const void* rec) {
    if (!g_write.fb || g_write.fb != fb) {
        std::int32_t nr = 0;
        IsamAddRec(fb, nr, rec);
        return IsamStatusOk;
    }
    IsamClearStatus();
    if (g_write.count == g_write.capacity && !IsamFlushWriteBehind()) return false;
    std::memcpy(g_write.buf.data() + static_cast<std::size_t>(g_write.count) * static_cast<std::size_t>(g_write.r), rec,
                static_cast<std::size_t>(g_write.r));
    ++g_write.count;
    return true;
}

std::int32_t IsamNextBufferedRef(IsamFileBlock* fb) {
    // The file's length does not yet include collected records: next 1 with 3 waiting gives 4.
    if (g_write.fb && g_write.fb == fb) return g_write.next + g_write.count;
    return IsamFileLen(fb);
}

std::int32_t IsamBufferedRecLen(IsamFileBlock* fb) {
    if (g_write.fb && g_write.fb == fb) return g_write.r;
    return IsamDatRecordSize(fb);
}

// Each section of L bytes ends with its data length (2 bytes) and the number of the next section
// (4 bytes, 0 in the last). With L = 100 and len = 200 the sections carry 94, 93 and 13 bytes.
bool IsamWriteVarBuffered(IsamFileBlock* fb, const void* rec, std::uint16_t len) {
    IsamClearStatus();
    const std::int32_t L = IsamBufferedRecLen(fb);
    if (!IsamStatusOk) return false;
    // Below 8 bytes a continuation has no room for data and the loop would not end.
    if (len == 0 || L < 8) return true;
    std::vector<std::uint8_t> s(static_cast<std::size_t>(L));
    const auto* p = static_cast<const std::uint8_t*>(rec);
    std::int32_t done = 0;
    bool firstSection = true;
    while (done < len) {
        std::fill(s.begin(), s.end(), std::uint8_t{0});
        const std::int32_t room = firstSection ? L - 6 : L - 7;
        const std::int32_t take = std::min<std::int32_t>(room, len - done);
        // The leading 1 makes IsamNextUsedRef pass over continuations.
        if (!firstSection) s[0] = 1;
        std::memcpy(s.data() + (firstSection ? 0 : 1), p + done, static_cast<std::size_t>(take));
        done += take;
        IsamPutLe16(s.data() + L - 6, static_cast<std::uint16_t>(take));
        // The link names the very next record to be appended, so nothing else may be added to fb
        // while a chain is being written.
        const std::int32_t next = done < len ? IsamNextBufferedRef(fb) + 1 : 0;
        IsamPutLe32(s.data() + L - 4, next);
        if (!IsamWriteBuffered(fb, s.data())) return false;
        firstSection = false;
    }
    return true;
}

// Changes only the copy in the window, not the file; otherwise IsamNextUsedRef would still return
// a record deleted after it was read ahead.
void IsamMarkBufferedDeleted(std::int32_t recNr) {
    if (g_read.capacity > 0 && recNr >= g_read.first && recNr < g_read.first + g_read.count)
        g_read.buf[static_cast<std::size_t>(recNr - g_read.first) * static_cast<std::size_t>(g_read.r)] = 1;
}

void IsamRewindReadAhead() {
    // Reads before first never move the window back, so a new pass would bypass it. A window that
    // starts at record 1 is kept.
    if (g_read.first != 1) {
        g_read.first = 1;
        g_read.count = 0;
    }
}

// Searches from the record after recNr, so 0 starts at record 1; four leading zero bytes mark a
// record as used. At 10070 the status is cleared, so false with an OK status means there are no
// more records.
bool IsamNextUsedRef(IsamFile& f, std::int32_t recLen, std::int32_t& recNr) {
    std::uint8_t lead[4];
    for (;;) {
        ++recNr;
        if (!IsamReadBuffered(f, std::int64_t{recNr} * recLen, 4, lead)) {
            if (IsamStatusCode == 10070) IsamClearStatus();
            return false;
        }
        if (IsamGetLe32(lead) == 0) return true;
    }
}

// recNr is the last record dealt with. If buf is too small, fits is false, len still gets the full
// length and recNr ends one before the record, so a call with a larger buffer reads it again. The
// end gives true with len 0. A damaged chain fails with 10415 but moves recNr onto it, so the next
// call goes past it.
bool IsamReadVarSequential(IsamFile& f, std::int32_t L, std::int32_t& recNr, std::uint16_t& len, bool& fits,
                           std::int32_t bufSize, void* buf) {
    IsamClearStatus();
    fits = false;
    std::int32_t n = recNr;
    if (!IsamNextUsedRef(f, L, n)) {
        len = 0;
        return IsamStatusOk;
    }
    const std::int32_t found = n;
    fits = true;
    recNr = found - 1;
    if (L < 8 || !IsamEnsureVarRecBuffer(static_cast<std::uint16_t>(std::min(L, 0xFFFF)))) return IsamFail(10040);
    std::uint8_t* s = IsamVarRecBuffer.data();
    auto* out = static_cast<std::uint8_t*>(buf);
    // Stops a chain that links back to itself; with L = 100 the limit is 698 sections.
    const std::int32_t maxSections = (65525 - L) / (L - 6) + 2;
    std::int32_t sections = 0;
    std::int32_t total = 0;
    std::int32_t section = found;
    std::int32_t offset = 0;
    do {
        if (section < 0) {
            recNr = found;
            return IsamFail(10415);
        }
        if (!IsamReadBuffered(f, std::int64_t{section} * L, L, s)) {
            if (IsamStatusCode == 10070) recNr = found;
            return false;
        }
        const std::int32_t slen = IsamGetLe16(s + L - 6);
        // A length that runs past its section comes from a damaged chain.
        if (slen > L - 6 - offset) {
            recNr = found;
            return IsamFail(10415);
        }
        if (bufSize < total + slen) fits = false;
        if (fits) std::memcpy(out + total, s + offset, static_cast<std::size_t>(slen));
        total += slen;
        ++sections;
        offset = 1;
        section = IsamGetLe32(s + L - 4);
    } while (section != 0 && sections <= maxSections);
    if (sections > maxSections || total == 0 || total > 0xFFFF) {
        recNr = found;
        return IsamFail(10415);
    }
    len = static_cast<std::uint16_t>(total);
    if (fits) recNr = found;
    return true;
}
