#include "isam/isampages.h"

#include "isam/isamengine.h"
#include "isam/isamjournal.h"
#include "isam/isamstatus.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>
#include <vector>

namespace {

struct Cache {
    IsamPageControl* head = nullptr;
    std::int32_t count = 0;
};
Cache g_cache;

// Finds the buffer of a page without walking the ring: open addressing over a table
// made once at the cache's start (at least twice as many places as buffers), so a
// lookup, an insert and a removal never ask for memory.
class PageIndex {
public:
    bool reset(std::int32_t buffers) {
        std::size_t size = 16;
        while (size < 2 * static_cast<std::size_t>(buffers)) size *= 2;
        try {
            slots_.assign(size, nullptr);
        } catch (const std::bad_alloc&) {
            slots_.clear();
            return false;
        }
        mask_ = size - 1;
        return true;
    }
    void clear() {
        slots_.clear();
        mask_ = 0;
    }
    IsamPageControl* find(const IsamFileBlock* fb, std::int32_t pageNr, int key) const {
        if (slots_.empty()) return nullptr;
        for (std::size_t i = place(fb, pageNr, key);; i = (i + 1) & mask_) {
            IsamPageControl* c = slots_[i];
            if (!c) return nullptr;
            if (c->owner == fb && c->pageNr == pageNr && c->keyNr == key) return c;
        }
    }
    void insert(IsamPageControl* c) {
        if (slots_.empty()) return;
        std::size_t i = place(c->owner, c->pageNr, c->keyNr);
        while (slots_[i]) i = (i + 1) & mask_;
        slots_[i] = c;
    }
    // Removes the buffer and moves the entries after it back into the gap.
    void erase(const IsamPageControl* c) {
        if (slots_.empty()) return;
        std::size_t i = place(c->owner, c->pageNr, c->keyNr);
        while (slots_[i] && slots_[i] != c) i = (i + 1) & mask_;
        if (!slots_[i]) return;
        for (std::size_t j = (i + 1) & mask_; slots_[j]; j = (j + 1) & mask_) {
            const std::size_t home = place(slots_[j]->owner, slots_[j]->pageNr, slots_[j]->keyNr);
            // The entry at j may fill the gap at i when its home is not cyclically in (i, j].
            const bool stays = i <= j ? (home > i && home <= j) : (home > i || home <= j);
            if (!stays) {
                slots_[i] = slots_[j];
                i = j;
            }
        }
        slots_[i] = nullptr;
    }

private:
    std::size_t place(const IsamFileBlock* fb, std::int32_t pageNr, int key) const {
        std::uint64_t h = reinterpret_cast<std::uintptr_t>(fb);
        h ^= (static_cast<std::uint64_t>(static_cast<std::uint32_t>(pageNr)) << 8) ^ static_cast<std::uint64_t>(key);
        h *= 0x9E3779B97F4A7C15ull;
        return static_cast<std::size_t>(h >> 32) & mask_;
    }
    std::vector<IsamPageControl*> slots_;
    std::size_t mask_ = 0;
};
PageIndex g_index;

// Names the page a buffer holds from now on.
void assign(IsamPageControl* c, IsamFileBlock& fb, std::int32_t pageNr, int key) {
    c->owner = &fb;
    c->pageNr = pageNr;
    c->keyNr = static_cast<std::uint16_t>(key);
    g_index.insert(c);
}

// Moves a buffer to the most recently used end of the ring.
void touch(IsamPageControl* c) {
    IsamPageControl* head = g_cache.head;
    if (c == head->prev) return;
    if (c == head) {
        g_cache.head = head->next;
        return;
    }
    c->prev->next = c->next;
    c->next->prev = c->prev;
    c->next = head;
    c->prev = head->prev;
    head->prev->next = c;
    head->prev = c;
}

void freeBuffer(IsamPageControl* c) {
    if (c->owner) g_index.erase(c);
    c->owner = nullptr;
    c->dirty = false;
    c->journaled = false;
}

// Puts every owned buffer behind the free ones, so free buffers are reused first.
void requeue() {
    std::vector<IsamPageControl*> owned;
    IsamPageControl* c = g_cache.head;
    for (std::int32_t i = 0; i < g_cache.count; ++i, c = c->next)
        if (c->owner) owned.push_back(c);
    for (IsamPageControl* o : owned) touch(o);
}

std::int64_t pageOffset(const IsamFileBlock& fb, int key, std::int32_t pageNr) {
    return IsamElementOffset(fb, key, pageNr);
}

// A page read from the file is used only when its count and key lengths fit its key:
// a damaged page is never unpacked (it would run past the slots) nor searched.
bool pageFits(const IsamPageBuffer& p, const IsamDescriptor& d) {
    const int count = p.Count();
    if (count < 1 || count > d.ItemsPerPage || count > IsamPageItems) return false;
    const int spacing = d.KeyLength + 9;
    for (int i = 0; i < count; ++i)
        if (p.image[static_cast<std::size_t>(IsamPageHeadLen + i * spacing + 8)] > d.KeyLength) return false;
    return true;
}

} // namespace

void IsamPageBuffer::SetItem(int i, std::int32_t ref, std::int32_t right, const std::uint8_t* key, int keyLen) {
    std::uint8_t* s = Item(i);
    IsamPutLe32(s, ref);
    IsamPutLe32(s + 4, right);
    s[8] = static_cast<std::uint8_t>(keyLen);
    if (keyLen > 0) std::memcpy(s + 9, key, static_cast<std::size_t>(keyLen));
}

void IsamPackPage(IsamPageBuffer& p, int keyLength) {
    const int spacing = keyLength + 9;
    if (spacing == IsamSlotLen) return;
    const int count = p.Count();
    for (int i = 2; i <= count; ++i)
        std::memmove(p.image.data() + IsamPageHeadLen + (i - 1) * spacing, p.Item(i), static_cast<std::size_t>(spacing));
}

void IsamUnpackPage(IsamPageBuffer& p, int keyLength) {
    const int spacing = keyLength + 9;
    if (spacing == IsamSlotLen) return;
    const int count = p.Count();
    for (int i = count; i >= 2; --i)
        std::memmove(p.Item(i), p.image.data() + IsamPageHeadLen + (i - 1) * spacing, static_cast<std::size_t>(spacing));
}

std::int32_t IsamStartCache(std::int32_t buffers) {
    IsamStopCache();
    for (std::int32_t i = 0; i < buffers; ++i) {
        auto* c = new (std::nothrow) IsamPageControl;
        auto* p = c ? new (std::nothrow) IsamPageBuffer : nullptr;
        if (!p) {
            delete c;
            break;
        }
        c->page = p;
        p->control = c;
        if (!g_cache.head) {
            c->next = c->prev = c;
            g_cache.head = c;
        } else {
            IsamPageControl* h = g_cache.head;
            c->prev = h;
            c->next = h->next;
            h->next->prev = c;
            h->next = c;
        }
        ++g_cache.count;
    }
    if (g_cache.count < 8 || !g_index.reset(g_cache.count)) {
        IsamStopCache();
        IsamFail(10000);
        return 0;
    }
    return g_cache.count;
}

void IsamStopCache() {
    IsamPageControl* c = g_cache.head;
    for (std::int32_t i = 0; i < g_cache.count; ++i) {
        IsamPageControl* next = c->next;
        delete c->page;
        delete c;
        c = next;
    }
    g_cache = Cache{};
    g_index.clear();
}

std::int32_t IsamCacheCount() { return g_cache.count; }
IsamPageControl* IsamCacheHead() { return g_cache.head; }

IsamPageBuffer* IsamGetPage(IsamFileBlock& fb, std::int32_t pageNr, int key) {
    if (!g_cache.head) {
        IsamFail(10455);
        return nullptr;
    }
    IsamPageControl* c = g_index.find(&fb, pageNr, key);
    if (c) {
        touch(c);
        return c->page;
    }
    const IsamDescriptor& d = fb.DID[static_cast<std::size_t>(key)];
    // A page number outside the key's pages comes from a damaged index.
    if (pageNr < 1 || pageNr > d.NumberAlloc) {
        IsamFail(10010);
        return nullptr;
    }
    c = g_cache.head;
    if (c->dirty && !IsamWritePage(*c->page, true)) return nullptr;
    // The buffer names no page until its new contents are read and checked.
    freeBuffer(c);
    const std::int32_t len = d.Length < IsamPageImageLen ? d.Length : IsamPageImageLen;
    const std::int64_t off = pageOffset(fb, key, pageNr);
    if (off < 0) {
        IsamFail(10140);
        return nullptr;
    }
    // Only the used part of a page is ever written, so an index file may end inside its
    // last page: what is missing past the end reads as zeros, as long as the page's
    // items are all there.
    std::int32_t got = 0;
    if (!IsamFileSeek(fb.IndF, off) || !IsamFileReadAvail(fb.IndF, c->page->image.data(), len, got)) return nullptr;
    if (got < len) {
        std::fill(c->page->image.begin() + got, c->page->image.begin() + len, std::uint8_t{0});
        const std::int64_t used = IsamPageHeadLen + std::int64_t{c->page->Count()} * (d.KeyLength + 9);
        if (got < IsamPageHeadLen || got < used) {
            IsamFail(10070);
            return nullptr;
        }
    }
    if (!pageFits(*c->page, d)) {
        IsamFail(10010);
        return nullptr;
    }
    IsamUnpackPage(*c->page, d.KeyLength);
    assign(c, fb, pageNr, key);
    touch(c);
    return c->page;
}

IsamPageBuffer* IsamNewPage(IsamFileBlock& fb, int key, std::int32_t& pageNr) {
    IsamClearStatus();
    if (!g_cache.head) {
        IsamFail(10455);
        return nullptr;
    }
    IsamPageControl* c = g_cache.head;
    if (c->dirty && !IsamWritePage(*c->page, true)) return nullptr;
    freeBuffer(c);
    std::int32_t n = 0;
    if (!IsamAllocElement(fb, key, n)) return nullptr;
    pageNr = n;
    assign(c, fb, n, key);
    touch(c);
    return c->page;
}

void IsamMarkPageDirty(IsamPageBuffer& p) { p.control->dirty = true; }

bool IsamReleasePage(IsamPageBuffer& p) {
    IsamPageControl* c = p.control;
    const bool ok = IsamFreeElement(*c->owner, c->pageNr, c->keyNr);
    freeBuffer(c);
    requeue();
    return ok;
}

bool IsamWritePage(IsamPageBuffer& p, bool keepPacked) {
    IsamPageControl* c = p.control;
    IsamFileBlock& fb = *c->owner;
    const IsamDescriptor& d = fb.DID[c->keyNr];
    if (c->journaled && IsamSaveWritesThrough(fb)) {
        // Write-ahead: every before-image reaches the disk before the page it protects.
        if (!IsamFlushJournal(fb, true)) return false;
        IsamClearJournaledFlags();
    }
    c->dirty = false;
    IsamPackPage(p, d.KeyLength);
    const std::int32_t len = IsamPageHeadLen + p.Count() * (d.KeyLength + 9);
    const std::int64_t off = pageOffset(fb, c->keyNr, c->pageNr);
    const bool ok = off >= 0 ? IsamFileWriteAt(fb.IndF, off, len, p.image.data()) : IsamFail(10140);
    if (!ok || !keepPacked) IsamUnpackPage(p, d.KeyLength);
    // A page that could not be written stays dirty and unpacked: still this page.
    if (!ok) c->dirty = true;
    return ok;
}

bool IsamWriteDirtyPages(IsamFileBlock& fb, bool release) {
    IsamPageControl* c = g_cache.head;
    bool ok = true;
    for (std::int32_t i = 0; i < g_cache.count; ++i, c = c->next) {
        if (c->owner != &fb) continue;
        if (c->dirty && ok && !IsamWritePage(*c->page, release)) ok = false;
        if (release && ok) freeBuffer(c);
    }
    if (release) requeue();
    return ok;
}

bool IsamWriteChanges(IsamFileBlock& fb, bool release) {
    if (!IsamWriteDirtyPages(fb, release)) return false;
    for (int k = 1; k <= fb.NrOfKeys; ++k) {
        IsamDescriptor& d = fb.DID[static_cast<std::size_t>(k)];
        if (!d.HeaderDirty) continue;
        d.HeaderDirty = false;
        d.HeaderWritten = true;
        if (!IsamWriteHeader(fb, k, 0)) {
            d.HeaderDirty = true;
            return false;
        }
    }
    return true;
}

void IsamDropBuffers(IsamFileBlock& fb) {
    IsamPageControl* c = g_cache.head;
    for (std::int32_t i = 0; i < g_cache.count; ++i, c = c->next)
        if (c->owner == &fb) freeBuffer(c);
}

void IsamDropBuffers(IsamFileBlock& fb, int key) {
    IsamPageControl* c = g_cache.head;
    for (std::int32_t i = 0; i < g_cache.count; ++i, c = c->next)
        if (c->owner == &fb && c->keyNr == key) freeBuffer(c);
}

void IsamClearJournaledFlags() {
    IsamPageControl* c = g_cache.head;
    for (std::int32_t i = 0; i < g_cache.count; ++i, c = c->next) c->journaled = false;
}

IsamPageControl* IsamTakeLeastUsed() {
    IsamPageControl* c = g_cache.head;
    if (!c) return nullptr;
    if (c->dirty && !IsamWritePage(*c->page, true)) return nullptr;
    freeBuffer(c);
    return c;
}
