// B-tree search, navigation, insert and delete over the page cache.
#include "isam/isamkeys.h"

#include "isam/isamengine.h"
#include "isam/isamjournal.h"
#include "isam/isamle.h"
#include "isam/isampages.h"
#include "isam/isamstatus.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace {

// Limits the stored path in push() as well as the recursion in insert(), remove() and
// predecessor() and the loop in IsamKeyExists, so a cycle in a damaged index ends in an error
// instead of endless descent.
constexpr int kMaxDepth = 8;
// Lies outside 10200..10299, so hardError() counts it as a real failure and reportAs() does not
// turn it into a "not found" code.
constexpr std::int32_t kIndexDefect = 10010;

// A key as the engine handles it: length byte and up to 50 characters.
struct Key {
    std::uint8_t len = 0;
    std::array<std::uint8_t, IsamMaxKeyLen> b{};

    // Longer strings are cut to IsamMaxKeyLen without an error; IsamAddKey compares the cut length
    // with the key length of the index.
    static Key of(const std::string& s) {
        Key k;
        k.len = static_cast<std::uint8_t>(std::min<std::size_t>(s.size(), IsamMaxKeyLen));
        std::memcpy(k.b.data(), s.data(), k.len);
        return k;
    }
    // Item numbers start at 1. The stored length byte is capped before the copy, so a damaged
    // length cannot write past the end of b.
    static Key ofItem(const IsamPageBuffer& p, int i) {
        Key k;
        const std::uint8_t* s = p.Key(i);
        k.len = std::min<std::uint8_t>(s[0], IsamMaxKeyLen);
        std::memcpy(k.b.data(), s + 1, k.len);
        return k;
    }
    void to(std::string& s) const { s.assign(reinterpret_cast<const char*>(b.data()), len); }
};

// A whole item slot: reference, right child, key.
struct Slot {
    // Bytes 0..3 hold the reference, 4..7 the right child, 8 the key length, and the characters
    // start at 9; insert() builds a slot by the same offsets.
    std::array<std::uint8_t, IsamSlotLen> s{};
    std::int32_t right() const { return IsamGetLe32(s.data() + 4); }
    void setRight(std::int32_t r) { IsamPutLe32(s.data() + 4, r); }
};

// Returns a copy, so the item stays usable after its page has been shifted or overwritten. The
// split, redistribute and merge code depends on this.
Slot slotOf(const IsamPageBuffer& p, int i) {
    Slot x;
    std::memcpy(x.s.data(), p.Item(i), IsamSlotLen);
    return x;
}
// Overwrites the right child together with the key, so callers set the proper child with
// setRight() first.
void putSlot(IsamPageBuffer& p, int i, const Slot& x) { std::memcpy(p.Item(i), x.s.data(), IsamSlotLen); }

// The key decides first; the reference breaks ties only when withRef is set, which is how equal
// keys get a definite order in an index with duplicates. The difference is taken in 64 bits
// because two 32-bit references far apart would overflow.
int compareItem(const Key& key, std::int32_t ref, const IsamPageBuffer& p, int i, bool withRef) {
    const std::uint8_t* k = p.Key(i);
    const int c = IsamCompareKeys(key.b.data(), key.len, k + 1, k[0]);
    if (c != 0 || !withRef) return c;
    const std::int64_t d = std::int64_t{ref} - p.Ref(i);
    return d < 0 ? -1 : (d > 0 ? 1 : 0);
}

// Binary search of a page: answers whether (key, ref) matched; pos is the matched item
// or the number of items before the place of the key (0..count).
bool searchPage(const IsamPageBuffer& p, const Key& key, std::int32_t ref, bool withRef, int& pos) {
    int lo = 1;
    int hi = p.Count();
    int mid = 0;
    while (lo <= hi) {
        mid = (lo + hi) / 2;
        const int c = compareItem(key, ref, p, mid, withRef);
        // On equality both this line and the next run, which leaves lo - hi == 2 as the sign of a
        // match. With 3 items and a hit on item 2: mid = 2, hi becomes 1, lo becomes 3, and pos is
        // 2.
        if (c <= 0) hi = mid - 1;
        if (c >= 0) lo = mid + 1;
    }
    if (lo - hi >= 2) {
        pos = mid;
        return true;
    }
    // Without a match the bounds cross by exactly one and hi counts the smaller items. For a key
    // between items 2 and 3 of 3: lo = 3, then hi = 2, so pos = 2. On an empty page pos is 0.
    pos = hi;
    return false;
}

// The child at pos covers the keys between item pos and item pos + 1; position 0 is the page's
// left child. A result of 0 means there is no child, that is, the page is a leaf.
std::int32_t childAt(const IsamPageBuffer& p, int pos) { return pos == 0 ? p.LeftChild() : p.RightChild(pos); }

// Codes 10200..10299 are search outcomes such as "no such key" or "end of index"; a failure with
// another code must reach the caller unchanged.
bool hardError() { return !IsamStatusOk && (IsamStatusCode < 10200 || IsamStatusCode > 10299); }

// Short-lived view of one key's index. The position itself lives in the descriptor's Path,
// PathDepth and PathValid, so it survives from one call to the next. Path runs from the root to
// the current page, and each entry names the item last passed there; item 0 means the descent went
// through the left child.
struct Index {
    IsamFileBlock& F;
    int k;
    IsamDescriptor& d;
    Index(IsamFileBlock& f, int key) : F(f), k(key), d(f.DID[static_cast<std::size_t>(key)]) {}

    IsamPageBuffer* page(std::int32_t nr) { return IsamGetPage(F, nr, k); }
    // Needs PathDepth > 0; callers check this or have just pushed a page.
    IsamPathEntry& top() { return d.Path[static_cast<std::size_t>(d.PathDepth - 1)]; }

    // Pushes a page onto the path; a path deeper than the engine's trees or one that
    // meets a page twice comes from a damaged index.
    bool push(std::int32_t nr, std::uint8_t item) {
        if (d.PathDepth >= kMaxDepth) return IsamFail(kIndexDefect);
        for (int i = 0; i < d.PathDepth; ++i)
            if (d.Path[static_cast<std::size_t>(i)].page == nr) return IsamFail(kIndexDefect);
        d.Path[d.PathDepth++] = IsamPathEntry{nr, item};
        return true;
    }
    // An empty but valid path stands outside the entries: stepForward() then descends from the
    // root to the first entry, stepBackward() to the last one.
    void clear() {
        d.PathDepth = 0;
        d.PathValid = true;
    }
    bool dups() const { return d.AllowDupKeys; }

    // Positions the path at (key, ref) or, when absent, behind the greatest smaller entry.
    bool findPath(const Key& key, std::int32_t& ref, bool& found) {
        // The path stays invalid until the search has completed, so after a failed page read the
        // next step searches again instead of trusting half a path.
        d.PathValid = false;
        d.PathDepth = 0;
        found = false;
        std::int32_t nr = d.RootRef;
        while (nr != 0 && !found) {
            if (!push(nr, 0)) return false;
            IsamPageBuffer* p = page(nr);
            if (!p) return false;
            int pos = 0;
            found = searchPage(*p, key, ref, dups(), pos);
            top().item = static_cast<std::uint8_t>(pos);
            // A match may sit on an inner page, and the path then ends there. The stored reference
            // is handed back because in an index without duplicates the comparison ignored the
            // caller's.
            if (found)
                ref = p->Ref(pos);
            else
                nr = childAt(*p, pos);
        }
        // Pages left with item 0 hold nothing smaller than the key, so the greatest smaller entry
        // is the item at which an ancestor was left. If the leaf has position 0 and the root item
        // 3, the path shrinks to the root at item 3. Depth 0 means that the key sorts before
        // everything.
        if (!found)
            while (d.PathDepth > 0 && top().item == 0) --d.PathDepth;
        d.PathValid = true;
        return true;
    }

    // Needs a non-empty path. The item number is checked against the page's count because the path
    // was stored earlier than the page is read here.
    bool current(std::int32_t& ref, Key& key) {
        IsamPageBuffer* p = page(top().page);
        if (!p) return false;
        if (top().item < 1 || top().item > p->Count()) return IsamFail(kIndexDefect);
        ref = p->Ref(top().item);
        key = Key::ofItem(*p, top().item);
        return true;
    }

    // The next entry is the leftmost one in the subtree right of the current item, or, when that
    // is exhausted, the next item of the nearest ancestor that still has one. A lost path is first
    // rebuilt from ref and key; if that entry is gone, the path lands on its predecessor and the
    // step still gives the next greater entry.
    bool stepForward(std::int32_t& ref, Key& key) {
        if (!d.PathValid) {
            bool found = false;
            // findPath() overwrites its reference on a match, so it works on a copy.
            std::int32_t r = ref;
            if (!findPath(key, r, found)) return false;
        }
        // Invalid while the path is being changed; an early return on a read error then forces a
        // new search at the next step.
        d.PathValid = false;
        std::int32_t nr = d.RootRef;
        if (d.PathDepth > 0) {
            IsamPageBuffer* p = page(top().page);
            if (!p) return false;
            if (top().item > p->Count()) return IsamFail(kIndexDefect);
            nr = childAt(*p, top().item);
        }
        while (nr != 0) {
            if (!push(nr, 0)) return false;
            IsamPageBuffer* p = page(nr);
            if (!p) return false;
            nr = p->LeftChild();
        }
        while (d.PathDepth > 0) {
            IsamPageBuffer* p = page(top().page);
            if (!p) return false;
            // A page whose items are used up is dropped, and its parent's item moves on by one.
            // With a leaf at item 3 of 3 and its parent at item 1, the result is item 2 of the
            // parent, which separates that leaf from the next one.
            if (d.PathDepth >= 2 && top().item >= p->Count()) {
                --d.PathDepth;
                continue;
            }
            if (top().item < p->Count()) {
                ++top().item;
                ref = p->Ref(top().item);
                key = Key::ofItem(*p, top().item);
                d.PathValid = true;
                return true;
            }
            d.PathDepth = 0;
        }
        // Past the last entry, the path is empty and valid, so another step forward starts again
        // at the first entry, and a step backward gives the last.
        d.PathValid = true;
        return IsamFail(10250);
    }

    // Mirror of stepForward(): the previous entry is the rightmost one in the subtree left of the
    // current item, or else the nearest smaller item of an ancestor.
    bool stepBackward(std::int32_t& ref, Key& key) {
        if (!d.PathValid) {
            std::int32_t r = ref;
            Key kk = key;
            if (findKeyAndRef(r, kk, 0)) {
                ref = r;
                key = kk;
            } else if (IsamStatusCode == 10270) {
                // The starting entry no longer exists, so its greatest smaller neighbour already
                // is the answer; a further step back would skip an entry. The recorded 10270 must
                // be cleared before searching again.
                IsamClearStatus();
                return findKeyAndRef(ref, key, -1);
            } else {
                return false;
            }
        }
        d.PathValid = false;
        std::int32_t nr = d.RootRef;
        if (d.PathDepth > 0) {
            IsamPageBuffer* p = page(top().page);
            if (!p) return false;
            if (top().item < 1 || top().item > p->Count()) return IsamFail(kIndexDefect);
            // Lowering the item first makes childAt() name the subtree left of the entry: from
            // item 3 it becomes 2, and the right child of item 2 holds the keys between the two.
            // If there is no such child, item 2 itself is the predecessor.
            --top().item;
            nr = childAt(*p, top().item);
        }
        while (nr != 0) {
            IsamPageBuffer* p = page(nr);
            if (!p) return false;
            if (!push(nr, static_cast<std::uint8_t>(p->Count()))) return false;
            nr = p->RightChild(p->Count());
        }
        while (d.PathDepth >= 2 && top().item == 0) --d.PathDepth;
        // Item 0 on the one remaining page means nothing smaller exists. The path is then emptied,
        // so the next step backward starts from the last entry.
        if (d.PathDepth > 0 && top().item != 0) {
            if (!current(ref, key)) return false;
            d.PathValid = true;
            return true;
        }
        d.PathDepth = 0;
        d.PathValid = true;
        return IsamFail(10260);
    }

    // Takes an exact match whatever dir says. Otherwise a positive dir gives the next greater
    // entry, a negative one the next smaller, and 0 fails with 10270 but leaves the path
    // positioned.
    bool findKeyAndRef(std::int32_t& ref, Key& key, std::int32_t dir) {
        bool found = false;
        std::int32_t r = ref;
        if (!findPath(key, r, found)) return false;
        if (found) {
            ref = r;
            return current(ref, key);
        }
        // findPath() left the path on the greatest smaller entry, so a single step reaches the
        // smallest greater one.
        if (dir > 0) return stepForward(ref, key);
        if (dir < 0) {
            if (d.PathDepth == 0) return IsamFail(10260);
            return current(ref, key);
        }
        return IsamFail(10270);
    }

    // Finds the first entry whose key is equal or greater. In an index with duplicates, searching
    // with reference 0 lands in front of the entries of that key with positive references, so the
    // step gives the lowest of them.
    bool searchKey(std::int32_t& ref, Key& key) {
        ref = 0;
        bool found = false;
        if (!findPath(key, ref, found)) return false;
        if (found) return current(ref, key);
        return stepForward(ref, key);
    }
};

// Ends a positioning operation: failures of the search family carry `code`.
void reportAs(std::int32_t code) {
    if (!IsamStatusOk && !hardError()) IsamFail(code);
}

// The key number is checked here because Index uses it to subscript DID without a test of its own.
// NrOfKeys is read only after the operation was entered successfully. Callers run
// IsamLeaveOperation whether this succeeds or not.
bool enterKeyOp(IsamFileBlock* fb, int k, std::uint32_t flags) {
    return IsamEnterOperation(fb, flags | IsamFlagKeyNr | static_cast<std::uint32_t>(k & 0xFF)) &&
           (k >= 1 && k <= fb->NrOfKeys ? true : IsamFail(10164));
}

// ---- changes ----

struct Change : Index {
    Key key;
    std::int32_t ref = 0;
    bool save;
    // Pages already journaled in this operation, with IsamNoLink standing for the header. Levels
    // stay below 8 and each brings at most its own page and one sibling, so 32 places also leave
    // room for the header mark.
    std::array<std::int32_t, 32> listed{};
    int nListed = 0;
    // The header as it was before the change. It must be taken before IsamNewPage alters the
    // descriptor, which is why add() fills it first.
    std::vector<std::uint8_t> headerBefore;
    bool headerTaken = false; // the header went to the journal with a link of the free chain
    // The item on its way up from a lower level. Its right child already points to the page that
    // belongs behind it; while hasPending is set, the caller one level up still has to place it.
    Slot pending;
    bool hasPending = false;
    bool missing = false; // insert: entry exists; delete: entry absent
    // Tells the level above that the page just handled has fewer than h items and needs fix().
    bool underflow = false;
    // Lowest fill of a page other than the root, half of the capacity M; with 62 items per page it
    // is 31.
    int h;
    int M;

    Change(IsamFileBlock& f, int kk, const Key& kk2, std::int32_t r)
        : Index(f, kk), key(kk2), ref(r), save(f.SaveFB), h(d.ItemsPerPage / 2), M(d.ItemsPerPage) {}

    bool isListed(std::int32_t nr) const {
        return std::find(listed.begin(), listed.begin() + nListed, nr) != listed.begin() + nListed;
    }
    void list(std::int32_t nr) {
        if (nListed < static_cast<int>(listed.size())) listed[static_cast<std::size_t>(nListed++)] = nr;
    }
    // Must run before the first change to a page in an operation. Later calls for a listed page do
    // nothing, because an undo needs the contents from before the first change.
    bool journal(IsamPageBuffer& p, std::int32_t nr) {
        if (!save || isListed(nr)) return true;
        if (!IsamJournalPage(F, p)) return false;
        list(nr);
        return true;
    }
    // Journals the header once per operation. The first call settles the link, so a later call
    // with IsamNoLink, as in finishSave(), does not replace it.
    bool journalHeader(std::int32_t link) {
        if (!save || isListed(IsamNoLink)) return true;
        if (headerBefore.empty()) headerBefore = IsamHeaderImage(F, k);
        if (!IsamJournalHeader(F, k, headerBefore.data(), link)) return false;
        list(IsamNoLink);
        headerTaken = link != IsamNoLink;
        return true;
    }
    // A new page for a split or a new root. The journal restores one element taken from
    // the free chain (through the header's link); once the header is journaled, further
    // pages of this operation are appended, so an undo never loses a chain link.
    IsamPageBuffer* newPage(std::int32_t& nr) {
        IsamPageBuffer* p = nullptr;
        if (save && isListed(IsamNoLink) && d.FirstFree != -1) {
            const std::int32_t first = d.FirstFree;
            // The chain head is hidden for this one call and put back straight afterwards, even
            // when the call fails.
            d.FirstFree = -1;
            p = IsamNewPage(F, k, nr);
            d.FirstFree = first;
        } else {
            p = IsamNewPage(F, k, nr);
        }
        if (!p) return nullptr;
        // Runs after IsamNewPage so that TakenFromFree and the new chain head are known; the image
        // written is still the old one, from headerBefore.
        if (!journalHeader(d.TakenFromFree ? d.FirstFree : IsamNoLink)) return nullptr;
        // Only the page head is cleared. Callers set the count and left child and copy in their
        // items, and bytes beyond the count are not read as items.
        std::memset(p->image.data(), 0, IsamPageHeadLen);
        return p;
    }

    // ---- insert ----
    bool insert(std::int32_t nr, int c, std::int32_t parent, int level) {
        if (nr == 0) {
            // Below a leaf the new entry becomes a slot without a right child, and the unwinding
            // recursion places it in the leaf. For an empty index this happens at once, and add()
            // builds the first root from it.
            pending = Slot{};
            IsamPutLe32(pending.s.data(), ref);
            pending.s[8] = key.len;
            std::memcpy(pending.s.data() + 9, key.b.data(), key.len);
            hasPending = true;
            return true;
        }
        if (level >= kMaxDepth) return IsamFail(kIndexDefect);
        IsamPageBuffer* p = page(nr);
        if (!p) return false;
        int pos = 0;
        // An entry found on any level ends the insert before a page has been touched, since
        // nothing is pending yet. Without duplicates the key alone counts, whatever its reference.
        if (searchPage(*p, key, ref, dups(), pos)) {
            missing = true;
            return true;
        }
        const std::int32_t child = childAt(*p, pos);
        // Catches a page linked to itself or back to its parent; longer cycles run into the level
        // limit.
        if (child != 0 && (child == nr || child == parent)) return IsamFail(kIndexDefect);
        if (!insert(child, pos, nr, level + 1)) return false;
        return !hasPending || insertIntoPage(nr, pos, c, parent);
    }

    // hi is the number of items that stay in front of the new one; c is this page's child position
    // in its parent, -1 for the root.
    bool insertIntoPage(std::int32_t nr, int hi, int c, std::int32_t parent) {
        IsamPageBuffer* p = page(nr);
        if (!p || !journal(*p, nr)) return false;
        const int count = p->Count();
        if (count < M) {
            // With 5 items and hi = 2, items 3..5 move to 4..6 and the new one takes place 3. The
            // page must already be in the journal here.
            std::memmove(p->Item(hi + 2), p->Item(hi + 1), static_cast<std::size_t>(count - hi) * IsamSlotLen);
            putSlot(*p, hi + 1, pending);
            p->SetCount(static_cast<std::uint16_t>(count + 1));
            hasPending = false;
            IsamMarkPageDirty(*p);
            return true;
        }
        // A full page first tries to share with a neighbour, which needs no new page and adds no
        // item to the parent; splitting comes second and passes one item up.
        bool moved = false;
        if (!redistribute(nr, hi, c, parent, moved)) return false;
        if (moved) return true;
        return split(nr, hi);
    }

    // The M + 1 items of a full page with the pending item placed after item hi.
    int withPending(const IsamPageBuffer& p, int hi, Slot* seq) {
        // The result is zero-based: items 1..hi fill seq[0..hi-1], the pending item takes seq[hi],
        // and the rest follow. The target needs room for Count() + 1 slots.
        int n = 0;
        for (int i = 1; i <= hi; ++i) seq[n++] = slotOf(p, i);
        seq[n++] = pending;
        for (int i = hi + 1; i <= p.Count(); ++i) seq[n++] = slotOf(p, i);
        return n;
    }

    bool split(std::int32_t nr, int hi) {
        std::int32_t newNr = 0;
        // The new page is obtained before the old one is fetched and changed, so a failed
        // allocation leaves the old page untouched.
        IsamPageBuffer* np = newPage(newNr);
        if (!np) return false;
        IsamPageBuffer* p = page(nr);
        if (!p) return false;
        std::array<Slot, IsamPageItems + 1> seq;
        const int n = withPending(*p, hi, seq.data());
        // With 62 items there are 63 to share out: 31 stay, seq[31] moves up to the parent, and 31
        // go to the new page, so both halves hold at least h.
        const int keep = p->Count() / 2;
        Slot up = seq[static_cast<std::size_t>(keep)];
        for (int i = 0; i < keep; ++i) putSlot(*p, i + 1, seq[static_cast<std::size_t>(i)]);
        p->SetCount(static_cast<std::uint16_t>(keep));
        int m = 0;
        for (int i = keep + 1; i < n; ++i) putSlot(*np, ++m, seq[static_cast<std::size_t>(i)]);
        np->SetCount(static_cast<std::uint16_t>(m));
        // The subtree behind the middle item holds keys smaller than the first one on the new
        // page, so it becomes that page's left child. The middle item in turn points to the new
        // page when it moves up.
        np->SetLeftChild(up.right());
        up.setRight(newNr);
        pending = up;
        hasPending = true;
        IsamMarkPageDirty(*p);
        IsamMarkPageDirty(*np);
        return true;
    }

    // Evens out a full page with a neighbour through the separator in the parent. moved stays
    // false if the page is the root or the neighbour is full, and the caller then splits.
    bool redistribute(std::int32_t nr, int hi, int c, std::int32_t parent, bool& moved) {
        moved = false;
        if (parent == 0) return true;
        IsamPageBuffer* q = page(parent);
        if (!q) return false;
        const int qc = q->Count();
        if (c < 0 || c > qc) return IsamFail(kIndexDefect);
        // The right neighbour is used, except for the last child, which has only a left one. With
        // 4 parent items, child 2 uses separator 3 and the page behind it; child 4 uses separator
        // 4 and the page behind item 3.
        const bool right = c < qc;
        const int sepIdx = right ? c + 1 : c;
        const std::int32_t nNr = right ? q->RightChild(c + 1) : (c == 1 ? q->LeftChild() : q->RightChild(c - 1));
        if (nNr == nr || nNr == parent) return IsamFail(kIndexDefect);
        IsamPageBuffer* n = page(nNr);
        if (!n) return false;
        if (n->Count() >= M) return true;
        // Parent and page are requested again by number once the neighbour is loaded, so the
        // pointers used below come from after that load.
        q = page(parent);
        IsamPageBuffer* p = page(nr);
        if (!q || !p) return false;
        // The page itself is missing here because insertIntoPage() has journaled it already;
        // parent and neighbour follow before the first change.
        if (!journal(*q, parent) || !journal(*n, nNr)) return false;
        // Enough for the M + 1 items of the overfull page, the separator and up to M - 1 items of
        // a neighbour that is not full.
        std::array<Slot, 2 * IsamPageItems + 2> seq;
        int T = 0;
        Slot sep = slotOf(*q, sepIdx);
        if (right) {
            T = withPending(*p, hi, seq.data());
            // As the separator comes down, the neighbour's left subtree becomes its right child,
            // since those keys lie directly behind it. Leaving the old link would make it point to
            // the neighbour page itself.
            sep.setRight(n->LeftChild());
            seq[static_cast<std::size_t>(T++)] = sep;
            for (int i = 1; i <= n->Count(); ++i) seq[static_cast<std::size_t>(T++)] = slotOf(*n, i);
            // With 63 items here and 40 in the neighbour, T = 104 including the separator: 52
            // stay, seq[52] becomes the new separator, and 51 go right.
            const int keep = T / 2;
            Slot ns = seq[static_cast<std::size_t>(keep)];
            for (int i = 0; i < keep; ++i) putSlot(*p, i + 1, seq[static_cast<std::size_t>(i)]);
            p->SetCount(static_cast<std::uint16_t>(keep));
            n->SetLeftChild(ns.right());
            int m = 0;
            for (int i = keep + 1; i < T; ++i) putSlot(*n, ++m, seq[static_cast<std::size_t>(i)]);
            n->SetCount(static_cast<std::uint16_t>(m));
            ns.setRight(nNr);
            putSlot(*q, sepIdx, ns);
        } else {
            for (int i = 1; i <= n->Count(); ++i) seq[static_cast<std::size_t>(T++)] = slotOf(*n, i);
            sep.setRight(p->LeftChild());
            seq[static_cast<std::size_t>(T++)] = sep;
            T += withPending(*p, hi, seq.data() + T);
            // For the same 104 items at is 51: the left neighbour gets 51, seq[51] goes up, and
            // this page keeps 52.
            const int at = (T + 1) / 2 - 1; // zero-based index of the new separator
            Slot ns = seq[static_cast<std::size_t>(at)];
            for (int i = 0; i < at; ++i) putSlot(*n, i + 1, seq[static_cast<std::size_t>(i)]);
            n->SetCount(static_cast<std::uint16_t>(at));
            p->SetLeftChild(ns.right());
            int m = 0;
            for (int i = at + 1; i < T; ++i) putSlot(*p, ++m, seq[static_cast<std::size_t>(i)]);
            p->SetCount(static_cast<std::uint16_t>(m));
            // A separator's right child is the page on its right, which here is the page being
            // filled; in the branch above it was the neighbour.
            ns.setRight(nr);
            putSlot(*q, sepIdx, ns);
        }
        // The parent exchanged one separator for another and did not grow, so nothing is passed
        // further up.
        hasPending = false;
        IsamMarkPageDirty(*p);
        IsamMarkPageDirty(*n);
        IsamMarkPageDirty(*q);
        moved = true;
        return true;
    }

    // ---- delete ----
    bool remove(std::int32_t nr, int level) {
        underflow = false;
        if (nr == 0) {
            missing = true;
            return true;
        }
        if (level >= kMaxDepth) return IsamFail(kIndexDefect);
        IsamPageBuffer* p = page(nr);
        if (!p) return false;
        int pos = 0;
        const bool match = searchPage(*p, key, ref, dups(), pos);
        // Position of the subtree to descend into. On a match it is the one left of the item,
        // because that holds the predecessor which will replace it.
        const int hi = match ? pos - 1 : pos;
        const std::int32_t child = childAt(*p, hi);
        // No child means a leaf, where the item can simply be closed over. On an inner page it
        // separates two subtrees and has to be replaced.
        if (match && child == 0) {
            if (!journal(*p, nr)) return false;
            const int count = p->Count();
            std::memmove(p->Item(pos), p->Item(pos + 1), static_cast<std::size_t>(count - pos) * IsamSlotLen);
            p->SetCount(static_cast<std::uint16_t>(count - 1));
            underflow = count - 1 < h;
            IsamMarkPageDirty(*p);
            return true;
        }
        if (child == nr) return IsamFail(kIndexDefect);
        if (match ? !predecessor(child, nr, pos, level + 1) : !remove(child, level + 1)) return false;
        // The child was handled first; if that left it short, it is refilled here, which may in
        // turn leave this page short for its own caller.
        return !underflow || fix(nr, child, hi);
    }

    // Follows right children from page a down to the greatest entry of the subtree and moves it
    // over item m of page pNr. Pages that fall short are refilled while unwinding, so m stays
    // valid until the copy has been made.
    bool predecessor(std::int32_t a, std::int32_t pNr, int m, int level) {
        if (level >= kMaxDepth) return IsamFail(kIndexDefect);
        IsamPageBuffer* ap = page(a);
        if (!ap) return false;
        const int count = ap->Count();
        const std::int32_t b = ap->RightChild(count);
        if (b != 0) {
            if (b == a) return IsamFail(kIndexDefect);
            if (!predecessor(b, pNr, m, level + 1)) return false;
            return !underflow || fix(a, b, count);
        }
        IsamPageBuffer* p = page(pNr);
        if (!p || !journal(*p, pNr)) return false;
        ap = page(a);
        if (!ap || !journal(*ap, a)) return false;
        Slot last = slotOf(*ap, count);
        // The moved entry takes over the subtree behind the deleted item; otherwise that subtree
        // would be lost from the tree.
        last.setRight(p->RightChild(m));
        putSlot(*p, m, last);
        ap->SetCount(static_cast<std::uint16_t>(count - 1));
        underflow = count - 1 < h;
        IsamMarkPageDirty(*p);
        IsamMarkPageDirty(*ap);
        return true;
    }

    // Refills child cNr, found at position c of page pNr, by borrowing from a sibling or merging
    // with it. Only a merge takes an item from the parent and can set underflow again.
    bool fix(std::int32_t pNr, std::int32_t cNr, int c) {
        underflow = false;
        IsamPageBuffer* P = page(pNr);
        if (!P || !journal(*P, pNr)) return false;
        const int pc = P->Count();
        if (c < 0 || c > pc || pc == 0) return IsamFail(kIndexDefect);
        const bool right = c < pc;
        const std::int32_t sNr = right ? P->RightChild(c + 1) : (c == 1 ? P->LeftChild() : P->RightChild(c - 1));
        if (sNr == cNr || sNr == pNr || sNr == 0) return IsamFail(kIndexDefect);
        IsamPageBuffer* S = page(sNr);
        if (!S || !journal(*S, sNr)) return false;
        IsamPageBuffer* C = page(cNr);
        if (!C || !journal(*C, cNr)) return false;
        // All three pages are journaled before the first change, and parent and sibling are
        // fetched again after the child was loaded.
        P = page(pNr);
        S = page(sNr);
        if (!P || !S) return false;
        const int cc = C->Count();
        const int sc = S->Count();
        if (right) {
            Slot sep = slotOf(*P, c + 1);
            sep.setRight(S->LeftChild());
            putSlot(*C, cc + 1, sep);
            // Number of items the child gains. With h = 31, a child of 30 and a sibling of 40: kk
            // = 5, so the separator and sibling items 1..4 come over, item 5 becomes the new
            // separator, and both pages hold 35.
            const int kk = (sc - cc) / 2;
            if (kk > 0) {
                for (int i = 1; i < kk; ++i) putSlot(*C, cc + 1 + i, slotOf(*S, i));
                Slot ns = slotOf(*S, kk);
                S->SetLeftChild(ns.right());
                ns.setRight(sNr);
                putSlot(*P, c + 1, ns);
                std::memmove(S->Item(1), S->Item(kk + 1), static_cast<std::size_t>(sc - kk) * IsamSlotLen);
                S->SetCount(static_cast<std::uint16_t>(sc - kk));
                C->SetCount(static_cast<std::uint16_t>(cc + kk));
                IsamMarkPageDirty(*S);
            } else {
                // Too little to share: with 30 and 31 items kk is 0, and 30 + 1 + 31 = 62 fit into
                // one page. The sibling's items move into the child, and the separator that
                // pointed to the sibling leaves the parent before the page is released.
                for (int i = 1; i <= sc; ++i) putSlot(*C, cc + 1 + i, slotOf(*S, i));
                C->SetCount(static_cast<std::uint16_t>(cc + 1 + sc));
                std::memmove(P->Item(c + 1), P->Item(c + 2), static_cast<std::size_t>(pc - c - 1) * IsamSlotLen);
                P->SetCount(static_cast<std::uint16_t>(pc - 1));
                underflow = pc - 1 < h;
                IsamMarkPageDirty(*C);
                IsamMarkPageDirty(*P);
                return IsamReleasePage(*S);
            }
        } else {
            Slot sep = slotOf(*P, c);
            sep.setRight(C->LeftChild());
            const int kk = (sc - cc) / 2;
            if (kk > 0) {
                // Borrowing from the left, with the same 30 and 40 items: the child's items move
                // up by 5, the separator takes place 5, sibling items 37..40 take places 1..4, and
                // item 36 becomes the new separator.
                std::memmove(C->Item(kk + 1), C->Item(1), static_cast<std::size_t>(cc) * IsamSlotLen);
                putSlot(*C, kk, sep);
                for (int i = 1; i < kk; ++i) putSlot(*C, i, slotOf(*S, sc - kk + 1 + i));
                Slot ns = slotOf(*S, sc + 1 - kk);
                C->SetLeftChild(ns.right());
                ns.setRight(cNr);
                putSlot(*P, c, ns);
                S->SetCount(static_cast<std::uint16_t>(sc - kk));
                C->SetCount(static_cast<std::uint16_t>(cc + kk));
                IsamMarkPageDirty(*S);
            } else {
                putSlot(*S, sc + 1, sep);
                for (int i = 1; i <= cc; ++i) putSlot(*S, sc + 1 + i, slotOf(*C, i));
                S->SetCount(static_cast<std::uint16_t>(sc + 1 + cc));
                // The left sibling is used only for the last child, so c equals pc and lowering
                // the count is enough to remove the separator. No items have to move.
                P->SetCount(static_cast<std::uint16_t>(pc - 1));
                underflow = pc - 1 < h;
                IsamMarkPageDirty(*S);
                IsamMarkPageDirty(*P);
                return IsamReleasePage(*C);
            }
        }
        IsamMarkPageDirty(*C);
        IsamMarkPageDirty(*P);
        return true;
    }

    // Ends a change in save mode: before-images reach the disk, then the pages and the
    // header; the index file is flushed.
    bool finishSave(bool changed, int delta) {
        if (!journalHeader(IsamNoLink)) return false;
        if (IsamSaveWritesThrough(F)) {
            if (!IsamFlushJournal(F, true)) return false;
            IsamClearJournaledFlags();
        }
        // A duplicate insert or a delete of an absent entry passes changed = false and leaves the
        // key count alone.
        if (changed) {
            d.UsedKeys += delta;
            d.HeaderDirty = true;
        }
        if (!IsamWriteChanges(F, false)) return false;
        return !IsamSaveWritesThrough(F) || IsamFlushFile(F, F.IndF);
    }

    bool add() {
        if (save) headerBefore = IsamHeaderImage(F, k);
        // Inserting can shift items and split pages, so stored positions no longer hold; the next
        // step searches again by key and reference.
        d.PathValid = false;
        if (!insert(d.RootRef, -1, 0, 0)) return false;
        // An item still pending at the top means the index was empty or the root was split. The
        // new root holds that item, with the old root as left child; for an empty index that child
        // is 0 and the root is a leaf.
        if (hasPending) {
            std::int32_t nr = 0;
            IsamPageBuffer* r = newPage(nr);
            if (!r) return false;
            r->SetCount(1);
            r->SetLeftChild(d.RootRef);
            putSlot(*r, 1, pending);
            hasPending = false;
            d.RootRef = nr;
            d.HeaderDirty = true;
            IsamMarkPageDirty(*r);
        }
        if (save) return finishSave(!missing, 1);
        if (!missing) {
            ++d.UsedKeys;
            d.HeaderDirty = true;
        }
        return true;
    }

    bool del() {
        // Journaled before the descent, since released pages and a changed root alter the header.
        if (save && !journalHeader(IsamNoLink)) return false;
        d.PathValid = false;
        if (!remove(d.RootRef, 0)) return false;
        // The root may hold fewer than h items; it is replaced only when empty. After a merge of
        // its last two children its left child is the merged page, which becomes the root. An
        // emptied leaf has left child 0, which leaves an empty index.
        if (underflow && d.RootRef != 0) {
            IsamPageBuffer* r = page(d.RootRef);
            if (!r) return false;
            if (r->Count() == 0) {
                if (!journal(*r, d.RootRef)) return false;
                d.RootRef = r->LeftChild();
                d.HeaderDirty = true;
                if (!IsamReleasePage(*r)) return false;
            }
        }
        if (save) return finishSave(!missing, -1);
        if (!missing) {
            --d.UsedKeys;
            d.HeaderDirty = true;
        }
        return true;
    }
};

} // namespace

// Orders by unsigned bytes, then by length, so a key sorts in front of its own extensions: "AB"
// comes before "ABC". Only the sign of the result has meaning.
int IsamCompareKeys(const std::uint8_t* a, int aLen, const std::uint8_t* b, int bLen) {
    const int n = std::min(aLen, bLen);
    const int c = n > 0 ? std::memcmp(a, b, static_cast<std::size_t>(n)) : 0;
    if (c != 0) return c;
    return aLen - bLen;
}

int IsamCompareKeys(const std::string& a, const std::string& b) {
    return IsamCompareKeys(reinterpret_cast<const std::uint8_t*>(a.data()), static_cast<int>(a.size()),
                           reinterpret_cast<const std::uint8_t*>(b.data()), static_cast<int>(b.size()));
}

// ---- navigation ----

void IsamClearKey(IsamFileBlock* fb, int k) {
    // Puts the position outside the entries: the next forward step gives the first entry, a
    // backward step the last.
    if (enterKeyOp(fb, k, 0)) Index(*fb, k).clear();
    IsamLeaveOperation(fb);
}

namespace {
// A step must move strictly past the entry it started from; otherwise pages are
// cross-linked and the walk would never end.
template <bool Forward>
void step(IsamFileBlock* fb, int k, std::int32_t& ref, std::string& key) {
    if (enterKeyOp(fb, k, IsamFlagReadLock)) {
        Index x(*fb, k);
        // An empty path is made valid even after a change invalidated it, so stepping starts at an
        // end of the index instead of searching for the caller's key.
        if (x.d.PathDepth == 0) x.clear();
        Key kk = Key::of(key);
        // Works on copies; the caller's ref and key change only when the step succeeds.
        std::int32_t r = ref;
        Key before;
        std::int32_t beforeRef = 0;
        // The comparison below needs a stored position to start from. Without one the step may
        // begin at an end of the index or after a new search, and there is nothing to compare
        // with.
        const bool check = x.d.PathValid && x.d.PathDepth > 0;
        bool ok = !check || x.current(beforeRef, before);
        ok = ok && (Forward ? x.stepForward(r, kk) : x.stepBackward(r, kk));
        if (ok && check) {
            int c = IsamCompareKeys(kk.b.data(), kk.len, before.b.data(), before.len);
            if (c == 0 && x.dups()) c = r < beforeRef ? -1 : (r > beforeRef ? 1 : 0);
            if (Forward ? c <= 0 : c >= 0) {
                x.d.PathValid = false;
                x.d.PathDepth = 0;
                ok = IsamFail(kIndexDefect);
            }
        }
        if (ok) {
            ref = r;
            kk.to(key);
        }
    }
    IsamLeaveOperation(fb);
}
} // namespace

void IsamNextKey(IsamFileBlock* fb, int k, std::int32_t& ref, std::string& key) { step<true>(fb, k, ref, key); }
void IsamPrevKey(IsamFileBlock* fb, int k, std::int32_t& ref, std::string& key) { step<false>(fb, k, ref, key); }

void IsamFindKey(IsamFileBlock* fb, int k, std::int32_t& ref, const std::string& key) {
    if (enterKeyOp(fb, k, IsamFlagReadLock)) {
        Index x(*fb, k);
        const Key kk = Key::of(key);
        std::int32_t r = 0;
        bool found = false;
        if (x.findPath(kk, r, found)) {
            if (found) {
                ref = r;
            } else if (x.dups()) {
                // With duplicates the search for reference 0 normally stops in front of the key's
                // first entry. One step forward reaches it, and the comparison tells whether it
                // still belongs to the same key.
                Key scratch = kk;
                if (x.stepForward(r, scratch)) {
                    if (scratch.len == kk.len && std::memcmp(scratch.b.data(), kk.b.data(), kk.len) == 0)
                        ref = r;
                    else
                        IsamFail(10200);
                }
            } else {
                IsamFail(10200);
            }
        }
        // Running off the end of the index in stepForward() also just means that the key does not
        // exist, so 10250 becomes 10200.
        reportAs(10200);
    }
    IsamLeaveOperation(fb);
}

void IsamSearchKey(IsamFileBlock* fb, int k, std::int32_t& ref, std::string& key) {
    if (enterKeyOp(fb, k, IsamFlagReadLock)) {
        Index x(*fb, k);
        Key kk = Key::of(key);
        std::int32_t r = 0;
        if (x.searchKey(r, kk)) {
            ref = r;
            kk.to(key);
        }
        reportAs(10210);
    }
    IsamLeaveOperation(fb);
}

// Has no reportAs(): 10250, 10260 and 10270 reach the caller, who can tell the end, the beginning
// and a missing exact match apart.
void IsamFindKeyAndRef(IsamFileBlock* fb, int k, std::int32_t& ref, std::string& key, std::int32_t direction) {
    if (enterKeyOp(fb, k, IsamFlagReadLock)) {
        Index x(*fb, k);
        Key kk = Key::of(key);
        std::int32_t r = ref;
        if (x.findKeyAndRef(r, kk, direction)) {
            ref = r;
            kk.to(key);
        }
    }
    IsamLeaveOperation(fb);
}

void IsamSearchKeyAndRef(IsamFileBlock* fb, int k, std::int32_t& ref, std::string& key) {
    if (enterKeyOp(fb, k, IsamFlagReadLock)) {
        Index x(*fb, k);
        Key kk = Key::of(key);
        std::int32_t r = ref;
        bool ok = x.findKeyAndRef(r, kk, 1);
        // Nothing equal or greater exists. The failed step left an empty, valid path, from which
        // stepBackward() gives the last entry of the index.
        if (!ok && IsamStatusCode == 10250) {
            IsamClearStatus();
            ok = x.stepBackward(r, kk);
        }
        if (ok) {
            ref = r;
            kk.to(key);
        }
    }
    IsamLeaveOperation(fb);
}

void IsamNextDiffKey(IsamFileBlock* fb, int k, std::int32_t& ref, std::string& key) {
    if (enterKeyOp(fb, k, IsamFlagReadLock)) {
        Index x(*fb, k);
        Key kk = Key::of(key);
        const int L = x.d.KeyLength;
        bool ok = true;
        // Raises the key past itself and then searches for that or greater, which skips the
        // remaining duplicates. A key shorter than L gets a zero byte appended. At full length the
        // last byte is incremented with carry: with L = 2, bytes 41 42 become 41 43, and 41 FF
        // becomes 42 00.
        if (kk.len < L) {
            kk.b[kk.len++] = 0;
        } else {
            kk.len = static_cast<std::uint8_t>(L);
            int i = L - 1;
            while (i >= 0 && ++kk.b[static_cast<std::size_t>(i)] == 0) --i;
            // Every byte was FF, so no greater key of this length can exist; the position is reset
            // before failing.
            if (i < 0) {
                x.clear();
                ok = IsamFail(10240);
            }
        }
        std::int32_t r = 0;
        if (ok && x.searchKey(r, kk)) {
            ref = r;
            kk.to(key);
        }
        reportAs(10240);
    }
    IsamLeaveOperation(fb);
}

void IsamPrevDiffKey(IsamFileBlock* fb, int k, std::int32_t& ref, std::string& key) {
    if (enterKeyOp(fb, k, IsamFlagReadLock)) {
        Index x(*fb, k);
        Key kk = Key::of(key);
        std::int32_t r = 0;
        Key scratch = kk;
        // Positions the path on the first entry with this key or a greater one, so a single step
        // back leaves the key and its duplicates behind. If there is none, the path is empty and
        // the step gives the last entry. That is why a plain search failure is cleared below.
        x.searchKey(r, scratch);
        if (!hardError()) {
            IsamClearStatus();
            if (x.stepBackward(r, kk)) {
                ref = r;
                kk.to(key);
            } else if (IsamStatusCode == 10260) {
                IsamFail(10245);
            }
        }
    }
    IsamLeaveOperation(fb);
}

// Descends on its own without touching the stored path, so the caller's position for IsamNextKey
// and IsamPrevKey is kept.
bool IsamKeyExists(IsamFileBlock* fb, int k, std::int32_t ref, const std::string& key) {
    bool found = false;
    if (enterKeyOp(fb, k, IsamFlagReadLock)) {
        Index x(*fb, k);
        const Key kk = Key::of(key);
        // In an index with duplicates, reference 0 asks for the key with any reference.
        const bool withRef = x.dups() && ref != 0;
        std::int32_t nr = x.d.RootRef;
        for (int level = 0; nr != 0 && !found; ++level) {
            if (level >= kMaxDepth) {
                IsamFail(kIndexDefect);
                break;
            }
            IsamPageBuffer* p = x.page(nr);
            if (!p) break;
            int pos = 0;
            found = searchPage(*p, kk, ref, withRef, pos);
            nr = childAt(*p, pos);
        }
    }
    IsamLeaveOperation(fb);
    return IsamStatusOk && found;
}

std::int32_t IsamUsedKeys(IsamFileBlock* fb, int k) {
    std::int32_t n = 0;
    if (enterKeyOp(fb, k, IsamFlagReadLock)) n = fb->DID[static_cast<std::size_t>(k)].UsedKeys;
    IsamLeaveOperation(fb);
    return IsamStatusOk ? n : 0;
}

void IsamGetApprRelPos(IsamFileBlock* fb, int k, std::uint16_t& relPos, std::uint16_t scale, const std::string& key,
                       std::int32_t ref) {
    if (enterKeyOp(fb, k, IsamFlagReadLock)) {
        Index x(*fb, k);
        const Key kk = Key::of(key);
        const int M = x.d.ItemsPerPage;
        // Assumed fill of a page below the root, three quarters of the capacity: 62 - 15 = 47. The
        // estimate reads just the root and one child, and counts each child of the root as D0 + 1
        // units.
        const std::int64_t D0 = M - M / 4;
        std::int64_t D = D0;
        if (scale == 0) {
            IsamFail(10425);
        } else if (x.d.RootRef == 0) {
            IsamFail(10285);
        } else if (IsamPageBuffer* root = x.page(x.d.RootRef)) {
            int p1 = 0;
            int p2 = 0;
            const std::int64_t C1 = root->Count();
            const bool found = searchPage(*root, kk, ref, x.dups(), p1);
            const std::int32_t child = childAt(*root, p1);
            bool ok = true;
            if (!found && child != 0) {
                IsamPageBuffer* second = x.page(child);
                if (second) {
                    D = second->Count();
                    searchPage(*second, kk, ref, x.dups(), p2);
                } else {
                    ok = false;
                }
            }
            if (ok) {
                std::int64_t pos = 0;
                if (p1 == 0 && p2 == 1) {
                    pos = 1;
                } else {
                    // Scales the place within the child to those units, rounded. With D0 = 47, p1
                    // = 2, p2 = 20 and 40 items in the child: v = 48, so pos = 24 + 96 = 120.
                    const std::int64_t v = D > 0 ? (2 * p2 * (D0 + 1)) / D : 0;
                    pos = v - v / 2 + (D0 + 1) * p1;
                }
                pos &= 0xFFFF;
                const std::int64_t den = ((D0 + 1) * (C1 + 1)) & 0xFFFF;
                // With 3 root items den is 48 * 4 = 192, so pos 120 at scale 100 gives 120 * 101 /
                // 192 = 63. The result is capped at scale.
                std::int64_t r = den > 0 ? pos * (std::int64_t{scale} + 1) / den : scale;
                relPos = static_cast<std::uint16_t>(std::min<std::int64_t>(r, scale));
            }
        }
    }
    IsamLeaveOperation(fb);
}

void IsamGetApprKeyAndRef(IsamFileBlock* fb, int k, std::uint16_t relPos, std::uint16_t scale, std::string& key,
                          std::int32_t& ref) {
    if (enterKeyOp(fb, k, IsamFlagReadLock)) {
        Index x(*fb, k);
        const int M = x.d.ItemsPerPage;
        if (scale == 0 || relPos > scale) {
            IsamFail(10420);
        } else if (x.d.RootRef == 0) {
            IsamFail(10280);
        } else if (IsamPageBuffer* root = x.page(x.d.RootRef)) {
            const bool leaf = root->LeftChild() == 0;
            // Uses the same units as IsamGetApprRelPos. For a root without children D is 0, so a
            // unit is one item and r is always 0.
            const std::int64_t D = leaf ? 0 : M - M / 4;
            const std::int64_t T = ((D + 1) * (root->Count() + 1)) & 0xFFFF;
            // Converts back and adds about half a step of the scale. With T = 192, relPos 63 and
            // scale 100: 119 + 1 = 120, hence q = 2 and r = 24, a place inside the child behind
            // root item 2.
            std::int64_t P = (T * relPos) / (std::int64_t{scale} + 1) + T / scale - (T / scale) / 2;
            if (P >= T) P = T - 1;
            const std::int64_t q = P / (D + 1);
            const std::int64_t r = P % (D + 1);
            if (leaf || r == 0) {
                // A place in front of the first root item has no entry of its own and is returned
                // as an empty key with reference 0.
                if (q == 0) {
                    key.clear();
                    ref = 0;
                } else {
                    const int i = static_cast<int>(std::min<std::int64_t>(q, root->Count()));
                    ref = root->Ref(i);
                    Key::ofItem(*root, i).to(key);
                }
            } else {
                const std::int32_t child = childAt(*root, static_cast<int>(std::min<std::int64_t>(q, root->Count())));
                if (IsamPageBuffer* c = x.page(child)) {
                    std::int64_t i = 0;
                    if (r == 2 && q == 0) {
                        i = 2;
                    } else {
                        // Rounds to an item of the child: r = 24 with 40 items and D = 47 gives w
                        // = 40 and i = 20, the item from which the position 63 was computed.
                        const std::int64_t w = (2 * r * c->Count()) / D;
                        i = w - w / 2;
                    }
                    i = std::clamp<std::int64_t>(i, 1, c->Count());
                    ref = c->Ref(static_cast<int>(i));
                    Key::ofItem(*c, static_cast<int>(i)).to(key);
                }
            }
        }
    }
    IsamLeaveOperation(fb);
}

// ---- changes ----

void IsamAddKey(IsamFileBlock* fb, int k, std::int32_t ref, const std::string& key) {
    if (enterKeyOp(fb, k, IsamFlagWrite | IsamFlagWriteLock)) {
        IsamFileBlock& F = *fb;
        const Key kk = Key::of(key);
        // Refused before the file is marked as modified or a page is read.
        if (kk.len > F.DID[static_cast<std::size_t>(k)].KeyLength) {
            IsamFail(10125);
        } else if (IsamMarkModified(F)) {
            Change c(F, k, kk, ref);
            // The return value is not needed: a failure shows in the status, which is tested
            // below.
            c.add();
            if (F.SaveFB) {
                IsamCloseSaveOperation(F, 10003);
                IsamClearJournaledFlags();
                F.DID[static_cast<std::size_t>(k)].PathValid = false;
            }
            // Reported only after the save operation is closed. Set any earlier, this failure
            // would make the close play the journal back although nothing went wrong.
            if (IsamStatusOk && c.missing) IsamFail(10230);
        }
    }
    IsamLeaveOperation(fb);
}

void IsamDeleteKey(IsamFileBlock* fb, int k, std::int32_t ref, const std::string& key) {
    if (enterKeyOp(fb, k, IsamFlagWrite | IsamFlagWriteLock)) {
        IsamFileBlock& F = *fb;
        if (IsamMarkModified(F)) {
            Change c(F, k, Key::of(key), ref);
            c.del();
            if (F.SaveFB) {
                IsamCloseSaveOperation(F, 10004);
                IsamClearJournaledFlags();
                F.DID[static_cast<std::size_t>(k)].PathValid = false;
            }
            // As in IsamAddKey, an absent entry is held back as a flag until the save operation
            // has been closed.
            if (IsamStatusOk && c.missing) IsamFail(10220);
        }
    }
    IsamLeaveOperation(fb);
}

void IsamDeleteAllKeys(IsamFileBlock* fb, int k) {
    if (enterKeyOp(fb, k, IsamFlagWrite | IsamFlagWriteLock)) {
        IsamFileBlock& F = *fb;
        IsamDescriptor& d = F.DID[static_cast<std::size_t>(k)];
        if (IsamMarkModified(F)) {
            bool ok = true;
            if (F.SaveFB) {
                // The header image alone is journaled: no page contents are changed here, so the
                // old header is enough to bring the old tree back. It must be taken before the
                // descriptor is reset.
                const std::vector<std::uint8_t> before = IsamHeaderImage(F, k);
                ok = IsamJournalHeader(F, k, before.data(), IsamNoLink) &&
                     (!IsamSaveWritesThrough(F) || IsamFlushJournal(F, true));
            }
            if (ok) {
                // Cached pages of the old tree are dropped before the descriptor starts again from
                // empty, where the same page numbers may come to stand for other contents.
                IsamDropBuffers(F, k);
                d.UsedKeys = 0;
                d.FirstFree = -1;
                d.NumberFree = 0;
                d.NumberAlloc = 0;
                // Root 0 is the empty tree that findPath() and add() expect, just as -1 above
                // means an empty free chain.
                d.RootRef = 0;
                d.PathDepth = 0;
                d.PathValid = false;
                d.HeaderDirty = true;
                if (F.SaveFB) {
                    // In save mode the empty header is written before the operation closes;
                    // HeaderDirty is cleared only once that has succeeded.
                    ok = IsamWriteHeader(F, k, 0) && (!IsamSaveWritesThrough(F) || IsamFlushFile(F, F.IndF));
                    if (ok) d.HeaderDirty = false;
                }
            }
            if (F.SaveFB) IsamCloseSaveOperation(F, 10005);
        }
    }
    IsamLeaveOperation(fb);
}
