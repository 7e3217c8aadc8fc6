/*
 * Keeps the undo journal of a file block in its dialogue file: earlier images of index pages and
 * file headers, appended one after another behind a placeholder byte at offset 0. An operation
 * that succeeds cuts the journal back to that byte. One that fails has it replayed, which checks
 * every entry, writes the images back to the files, flushes them, empties the journal and reloads
 * the descriptors. The functions that write entries and readEntry share one byte layout and must
 * change together.
 */
#include "isam/isamjournal.h"

#include "isam/isamengine.h"
#include "isam/isamle.h"
#include "isam/isamstatus.h"

#include <cstring>
#include <vector>

namespace {

// The end is looked up for each entry, so the position left by earlier reads or seeks does not
// matter.
bool appendToJournal(IsamFileBlock& fb, const std::uint8_t* bytes, std::int32_t len) {
    std::int64_t size = 0;
    if (!IsamFileSize(fb.DiaF, size)) return false;
    return IsamFileWriteAt(fb.DiaF, size, len, bytes);
}

// One journal entry in memory. For a page, code is its item count; a header entry has
// IsamJournalHeaderCode there, and only it fills link.
struct Entry {
    std::uint16_t code = 0;
    int file = 0;
    std::vector<std::uint8_t> body; // page: packed items; header: the 28-byte image
    std::int32_t pageNr = 0;
    std::int32_t leftChild = 0;
    std::int32_t link = IsamNoLink;
};

// End means the bytes ran out, even in the middle of an entry; Stop means an explicit end code.
// Both let the entries read so far be applied, while Bad rejects the whole journal.
enum class ReadResult { Entry, End, Stop, Bad };

// Reads one entry at pos and checks it against the file block; a damaged entry is Bad.
ReadResult readEntry(IsamFileBlock& fb, std::int64_t& pos, Entry& e) {
    std::uint8_t w[2];
    auto read = [&](void* buf, std::int32_t len) {
        if (!IsamFileReadAt(fb.DiaF, pos, len, buf)) return false;
        pos += len;
        return true;
    };
    // Error 10070 is a short read and so the normal end of the journal; other read failures make
    // it Bad.
    if (!read(w, 2)) return IsamStatusCode == 10070 ? ReadResult::End : ReadResult::Bad;
    e.code = IsamGetLe16(w);
    if (e.code == IsamJournalEndCode) return ReadResult::Stop;
    if (e.code >= 1 && e.code <= IsamPageItems) {
        if (!read(w, 2)) return IsamStatusCode == 10070 ? ReadResult::End : ReadResult::Bad;
        e.file = IsamGetLe16(w);
        if (e.file < 1 || e.file > fb.NrOfKeys) return ReadResult::Bad;
        const IsamDescriptor& d = fb.DID[static_cast<std::size_t>(e.file)];
        if (e.code > d.ItemsPerPage) return ReadResult::Bad;
        // Each item takes 9 bytes plus the key length. With key length 10 and 3 items that is 57
        // bytes, so 67 remain to be read here and the entry is 71 long, as IsamJournalPage writes
        // it.
        const std::int32_t itemsLen = e.code * (d.KeyLength + 9);
        std::vector<std::uint8_t> rest(static_cast<std::size_t>(2 + itemsLen + 8));
        if (!read(rest.data(), static_cast<std::int32_t>(rest.size())))
            return IsamStatusCode == 10070 ? ReadResult::End : ReadResult::Bad;
        e.body.assign(rest.begin() + 2, rest.begin() + 2 + itemsLen);
        e.pageNr = IsamGetLe32(rest.data() + 2 + itemsLen);
        e.leftChild = IsamGetLe32(rest.data() + 2 + itemsLen + 4);
        if (e.pageNr < 1 || e.pageNr > fb.MaxPages) return ReadResult::Bad;
        // Byte 8 of each item is the actual length of its key; a larger value than the descriptor
        // allows would lead beyond the item.
        for (int i = 0; i < e.code; ++i)
            if (e.body[static_cast<std::size_t>(i * (d.KeyLength + 9) + 8)] > d.KeyLength) return ReadResult::Bad;
        return ReadResult::Entry;
    }
    if (e.code == IsamJournalHeaderCode) {
        std::uint8_t rest[34];
        if (!read(rest, 34)) return IsamStatusCode == 10070 ? ReadResult::End : ReadResult::Bad;
        e.file = IsamGetLe16(rest);
        if (e.file > fb.NrOfKeys) return ReadResult::Bad;
        e.body.assign(rest + 2, rest + 30);
        e.link = IsamGetLe32(rest + 30);
        const IsamDescriptor& d = fb.DID[static_cast<std::size_t>(e.file)];
        const std::int32_t first = IsamGetLe32(e.body.data());
        const std::int32_t alloc = IsamGetLe32(e.body.data() + 8);
        const std::int32_t length = IsamGetLe32(e.body.data() + 12);
        // The free chain may be empty (-1) but cannot start beyond the allocated elements, and the
        // record or page length must match the open file.
        if (length != d.Length || alloc < 0 || first < -1 || first > alloc) return ReadResult::Bad;
        if (e.file == 0 && (e.body[16] != fb.NrOfKeys)) return ReadResult::Bad;
        // A link belongs to an element taken from the chain, so the old chain must have had a
        // first element, and the link must be -1 or lie within the allocated range.
        if (e.link != IsamNoLink && (first < 1 || e.link < -1 || e.link > alloc)) return ReadResult::Bad;
        if (e.file >= 1 && alloc > fb.MaxPages) return ReadResult::Bad;
        return ReadResult::Entry;
    }
    return ReadResult::Bad;
}

bool applyEntry(IsamFileBlock& fb, const Entry& e) {
    if (e.code != IsamJournalHeaderCode) {
        const IsamDescriptor& d = fb.DID[static_cast<std::size_t>(e.file)];
        // Rebuilds the page as it lies on disk: count, leftmost child, items. Only the used part
        // is written; bytes behind the last item keep their content.
        std::vector<std::uint8_t> page(static_cast<std::size_t>(IsamPageHeadLen) + e.body.size());
        IsamPutLe16(page.data(), e.code);
        IsamPutLe32(page.data() + 2, e.leftChild);
        std::memcpy(page.data() + IsamPageHeadLen, e.body.data(), e.body.size());
        (void)d;
        return IsamFileWriteAt(fb.IndF, IsamElementOffset(fb, e.file, e.pageNr),
                               static_cast<std::int32_t>(page.size()), page.data());
    }
    IsamDescriptor& d = fb.DID[static_cast<std::size_t>(e.file)];
    const std::uint8_t* h = e.body.data();
    // If the chain began at 5 and 5 pointed to 8, the entry holds first 5 and link 8: the chain is
    // set to start at 8, then 5 is freed in front of it.
    if (e.link != IsamNoLink) {
        // The operation took this element from the chain and overwrote its link.
        d.FirstFree = e.link;
        if (!IsamFreeElement(fb, IsamGetLe32(h), e.file)) return false;
    }
    // Assigned after IsamFreeElement, so the journaled numbers are the ones that stay in the
    // descriptor.
    d.FirstFree = IsamGetLe32(h);
    d.NumberFree = IsamGetLe32(h + 4);
    d.NumberAlloc = IsamGetLe32(h + 8);
    d.Length = IsamGetLe32(h + 12);
    // For the data file, bytes 16 onwards mean something else (byte 16 is the number of keys), so
    // these fields are read for indexes only.
    if (e.file >= 1) {
        d.RootRef = IsamGetLe32(h + 16);
        d.AllowDupKeys = h[20] != 0;
        d.UsedKeys = IsamGetLe32(h + 22);
    }
    if (!IsamWriteHeader(fb, e.file, 0)) return false;
    d.HeaderDirty = false;
    return true;
}

bool flushDataAndIndex(IsamFileBlock& fb) {
    return IsamFlushFile(fb, fb.DatF) && (fb.NrOfKeys == 0 || IsamFlushFile(fb, fb.IndF));
}

} // namespace

// Appends the page's present content, so it must run before the page is changed. The page is
// packed to its disk form for copying and unpacked again before the append, which leaves it usable
// even if the write fails.
bool IsamJournalPage(IsamFileBlock& fb, IsamPageBuffer& p) {
    IsamPageControl* c = p.control;
    const IsamDescriptor& d = fb.DID[c->keyNr];
    IsamPackPage(p, d.KeyLength);
    const std::int32_t itemsLen = p.Count() * (d.KeyLength + 9);
    std::vector<std::uint8_t> e(static_cast<std::size_t>(6 + itemsLen + 8));
    IsamPutLe16(e.data(), p.Count());
    IsamPutLe16(e.data() + 2, c->keyNr);
    // Bytes 4..5 of the image (the high half of the leftmost child), then the items.
    std::memcpy(e.data() + 4, p.image.data() + 4, static_cast<std::size_t>(2 + itemsLen));
    IsamPutLe32(e.data() + 6 + itemsLen, c->pageNr);
    IsamPutLe32(e.data() + 6 + itemsLen + 4, p.LeftChild());
    IsamUnpackPage(p, d.KeyLength);
    if (!appendToJournal(fb, e.data(), static_cast<std::int32_t>(e.size()))) return false;
    // Set only once the entry is in the file; after a failed append the page still counts as not
    // journaled.
    c->journaled = true;
    return true;
}

// Takes 36 bytes: code 2, file 2, header image 28, link 4. Pass IsamNoLink when no element was
// taken from the free chain.
bool IsamJournalHeader(IsamFileBlock& fb, int file, const std::uint8_t* headerImage, std::int32_t link) {
    std::uint8_t e[36] = {};
    IsamPutLe16(e, IsamJournalHeaderCode);
    IsamPutLe16(e + 2, static_cast<std::uint16_t>(file));
    std::memcpy(e + 4, headerImage, IsamIndexHeaderLen);
    IsamPutLe32(e + 32, link);
    return appendToJournal(fb, e, 36);
}

bool IsamFlushJournal(IsamFileBlock& fb, bool keepAtEnd) {
    bool flushed = true;
    if (!IsamFileFlush(fb.DiaF, flushed, IsamFlushNoReopen(fb))) return false;
    // The flush closed and reopened the file, which put its position back to 0.
    if (!flushed && keepAtEnd) {
        std::int64_t size = 0;
        return IsamFileSize(fb.DiaF, size) && IsamFileSeek(fb.DiaF, size);
    }
    return true;
}

bool IsamResetJournal(IsamFileBlock& fb) {
    // Length zero at position 1 truncates, leaving just the placeholder byte.
    if (!IsamFileWriteAt(fb.DiaF, 1, 0, nullptr)) return false;
    return !IsamSaveWritesThrough(fb) || IsamFlushJournal(fb, true);
}

bool IsamCreateJournal(IsamFile& f) {
    const std::uint8_t placeholder = 0;
    if (!IsamFileCreate(f, false)) return false;
    return IsamFileWriteAt(f, 0, 1, &placeholder);
}

// Undoes the journaled operation, and may also run on a journal without entries. Apart from the
// read-only refusal, its own failures are reported as 10180.
bool IsamReplayJournal(IsamFileBlock& fb) {
    if (fb.ReadOnlyFB) return IsamFail(10430);
    IsamDropBuffers(fb);
    const std::uint8_t placeholder = 0;
    // A dialogue file that cannot be written stops the replay here, before any entry is applied.
    if (!IsamFileWriteAt(fb.DiaF, 0, 1, &placeholder)) return IsamFail(10180);

    // Read and check every entry first: a damaged journal writes nothing.
    std::vector<Entry> entries;
    std::int64_t pos = 1;
    ReadResult r;
    for (;;) {
        Entry e;
        r = readEntry(fb, pos, e);
        if (r != ReadResult::Entry) break;
        entries.push_back(std::move(e));
    }
    if (r == ReadResult::Bad) return IsamFail(10180);
    // Reading up to the end normally leaves error 10070 behind, which must not count as a failure
    // of the replay.
    IsamClearStatus();
    for (const Entry& e : entries)
        if (!applyEntry(fb, e)) return IsamFail(10180);
    if (r == ReadResult::Stop && IsamSaveWritesThrough(fb) && !IsamWriteHeader(fb, 0, 0)) return IsamFail(10180);
    // The restored files reach the disk before the journal that could restore them goes.
    if (!flushDataAndIndex(fb)) return IsamFail(10180);
    if (!IsamResetJournal(fb)) return IsamFail(10180);
    // The files now hold the state before the operation; so does memory again (a failed
    // operation may have changed a descriptor that the journal did not cover).
    for (int k = 0; k <= fb.NrOfKeys; ++k) {
        // Runs from 0, so the data file's descriptor is reloaded along with those of the keys.
        if (!IsamReadHeader(fb, k)) return IsamFail(10180);
        fb.DID[static_cast<std::size_t>(k)].HeaderDirty = false;
    }
    return true;
}

void IsamCloseSaveOperation(IsamFileBlock& fb, std::int32_t undoneCode) {
    // A journal that cannot be cut back would undo the operation at the next open, so
    // the operation is undone now and reported as failed.
    if (IsamStatusOk && IsamResetJournal(fb)) return;
    // The given code is reported only if the undo worked; otherwise the replay has already
    // reported its own failure.
    if (IsamReplayJournal(fb)) IsamFail(undoneCode);
}
