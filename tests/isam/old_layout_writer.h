// A writer of old tables that owes nothing to the engine: it lays out the data file, its
// free chain, variable-record sections and the index file's B-trees byte by byte from the
// documented format, so that a misreading the engine shared with its own writer would
// show. Unused bytes (the rest of the header record, a key header's reserved byte, the
// bytes after a page's items and after a key's length byte, empty page slots) are filled
// with junk, since an old file may carry anything there.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace oldlayout {

struct Key {
    int len;  // 1..50
    bool dup; // equal keys allowed, ordered by record number
};

struct Shape {
    int recLen = 0; // the data file's record (section) length
    std::vector<Key> keys;
    bool varRec = false;
    // Every row begins with four zero bytes; for fixed records it is recLen bytes long.
    std::vector<std::string> rows;
    std::function<std::string(const std::string& row, int keyNr)> buildKey;
    int freeEvery = 0;    // a deleted record after every n-th row (0: none)
    bool freePage = true; // one free page in every key's chain
    bool junk = true;
    bool unclean = false;  // status byte 1: the program did not close the table
    int leafItems = 40;    // items per leaf and per inner page as written (at most 62)
    bool cutLastPage = false; // the index file ends after the used bytes of its last page
};

struct Files {
    std::string dat, ix;
    std::vector<std::int32_t> refs; // record number of each row
    int depth = 0;                  // levels of the tallest tree
};

namespace detail {

inline void put32(std::string& b, std::size_t at, std::int32_t v) {
    const auto u = static_cast<std::uint32_t>(v);
    for (int i = 0; i < 4; ++i) b[at + static_cast<std::size_t>(i)] = static_cast<char>((u >> (8 * i)) & 0xFF);
}
inline void put16(std::string& b, std::size_t at, std::uint16_t v) {
    b[at] = static_cast<char>(v & 0xFF);
    b[at + 1] = static_cast<char>(v >> 8);
}
// Deterministic junk: never all zero in its first four bytes.
inline std::string junk(std::size_t n, unsigned seed, bool on) {
    std::string s(n, '\0');
    if (!on) return s;
    std::uint32_t x = seed * 2654435761u + 12345u;
    for (auto& c : s) {
        x = x * 1103515245u + 12345u;
        c = static_cast<char>(0x80 | ((x >> 16) & 0x7F));
    }
    return s;
}

struct Entry {
    std::string key;
    std::int32_t ref;
};

struct Page {
    std::int32_t leftmost = 0;
    std::vector<std::pair<Entry, std::int32_t>> items; // entry and its right child
};

// Builds the tree over entries[lo, hi) bottom-up; answers the page number and the depth.
inline std::int32_t build(const std::vector<Entry>& e, std::size_t lo, std::size_t hi, int fill, std::vector<Page>& pages,
                          int& depth) {
    const std::size_t n = hi - lo;
    if (n <= static_cast<std::size_t>(fill)) {
        Page p;
        for (std::size_t i = lo; i < hi; ++i) p.items.push_back({e[i], 0});
        pages.push_back(p);
        depth = 1;
        return static_cast<std::int32_t>(pages.size());
    }
    std::size_t c = std::min<std::size_t>(static_cast<std::size_t>(fill) + 1, (n + fill) / (fill + 1));
    c = std::max<std::size_t>(c, 2);
    const std::size_t inChildren = n - (c - 1);
    Page p;
    std::size_t at = lo;
    int d = 0;
    for (std::size_t k = 0; k < c; ++k) {
        const std::size_t size = inChildren / c + (k < inChildren % c ? 1 : 0);
        int cd = 0;
        const std::int32_t child = build(e, at, at + size, fill, pages, cd);
        d = std::max(d, cd);
        at += size;
        if (k == 0)
            p.leftmost = child;
        else
            p.items.back().second = child;
        if (k + 1 < c) p.items.push_back({e[at++], 0});
    }
    pages.push_back(p);
    depth = d + 1;
    return static_cast<std::int32_t>(pages.size());
}

} // namespace detail

inline Files write(const Shape& s) {
    using namespace detail;
    Files f;
    const int L = s.recLen;
    // ---- data file ----
    std::vector<std::string> recs(1); // record 0: the header record
    std::vector<std::int32_t> deleted;
    unsigned seed = 1;
    for (std::size_t r = 0; r < s.rows.size(); ++r) {
        const std::string& row = s.rows[r];
        const std::int32_t nr = static_cast<std::int32_t>(recs.size());
        f.refs.push_back(nr);
        if (!s.varRec) {
            recs.push_back(row);
        } else {
            // The first section holds L-6 bytes; each further one L-7. Continuation
            // sections lie after the first, numbered last-first.
            const std::size_t first = std::min<std::size_t>(row.size(), static_cast<std::size_t>(L - 6));
            std::vector<std::string> tail;
            for (std::size_t at = first; at < row.size(); at += static_cast<std::size_t>(L - 7))
                tail.push_back(row.substr(at, static_cast<std::size_t>(L - 7)));
            const std::int32_t k = static_cast<std::int32_t>(tail.size());
            std::string sec = junk(static_cast<std::size_t>(L), seed++, s.junk);
            sec.replace(0, first, row.substr(0, first));
            put16(sec, static_cast<std::size_t>(L - 6), static_cast<std::uint16_t>(first));
            put32(sec, static_cast<std::size_t>(L - 4), k > 0 ? nr + k : 0);
            recs.push_back(sec);
            // Section j of the tail (0-based) lies at nr + k - j; its next is nr + k - j - 1.
            std::vector<std::string> place(static_cast<std::size_t>(k));
            for (std::int32_t j = 0; j < k; ++j) {
                std::string t = junk(static_cast<std::size_t>(L), seed++, s.junk);
                t[0] = 1;
                const std::string& piece = tail[static_cast<std::size_t>(j)];
                t.replace(1, piece.size(), piece);
                put16(t, static_cast<std::size_t>(L - 6), static_cast<std::uint16_t>(piece.size()));
                put32(t, static_cast<std::size_t>(L - 4), j + 1 < k ? nr + k - j - 1 : 0);
                place[static_cast<std::size_t>(k - 1 - j)] = t;
            }
            for (auto& t : place) recs.push_back(t);
        }
        if (s.freeEvery > 0 && (r + 1) % static_cast<std::size_t>(s.freeEvery) == 0) {
            deleted.push_back(static_cast<std::int32_t>(recs.size()));
            recs.push_back(junk(static_cast<std::size_t>(L), seed++, true));
        }
    }
    // The free chain: the last deleted record is its head.
    for (std::size_t i = 0; i < deleted.size(); ++i)
        put32(recs[static_cast<std::size_t>(deleted[i])], 0, i == 0 ? -1 : deleted[i - 1]);
    std::string h = junk(static_cast<std::size_t>(L), seed++, s.junk);
    put32(h, 0, deleted.empty() ? -1 : deleted.back());
    put32(h, 4, static_cast<std::int32_t>(deleted.size()));
    put32(h, 8, static_cast<std::int32_t>(recs.size() - 1));
    put32(h, 12, L);
    put32(h, 16, static_cast<std::int32_t>(s.keys.size()));
    h[20] = s.unclean ? 1 : 0;
    recs[0] = h;
    for (const auto& r : recs) f.dat += r;

    // ---- index file ----
    if (s.keys.empty()) return f;
    std::vector<int> pageLen, offset;
    int blockLen = 0;
    for (const Key& k : s.keys) {
        offset.push_back(blockLen);
        pageLen.push_back(62 * (k.len + 9) + 6);
        blockLen += pageLen.back();
    }
    std::vector<std::vector<Page>> trees(s.keys.size());
    std::vector<std::int32_t> roots(s.keys.size(), 0), freePages(s.keys.size(), -1), used(s.keys.size(), 0);
    int maxPages = 0;
    for (std::size_t k = 0; k < s.keys.size(); ++k) {
        std::vector<Entry> e;
        for (std::size_t r = 0; r < s.rows.size(); ++r)
            e.push_back({s.buildKey(s.rows[r], static_cast<int>(k + 1)).substr(0, static_cast<std::size_t>(s.keys[k].len)),
                         f.refs[r]});
        std::sort(e.begin(), e.end(), [](const Entry& a, const Entry& b) {
            return a.key != b.key ? a.key < b.key : a.ref < b.ref;
        });
        used[k] = static_cast<std::int32_t>(e.size());
        if (s.freePage) {
            trees[k].push_back(Page{}); // page 1 is free: its first four bytes link on
            freePages[k] = 1;
        }
        if (!e.empty()) {
            int depth = 0;
            roots[k] = build(e, 0, e.size(), s.leafItems, trees[k], depth);
            f.depth = std::max(f.depth, depth);
        }
        maxPages = std::max(maxPages, static_cast<int>(trees[k].size()));
    }
    std::string ix = junk(static_cast<std::size_t>(blockLen) * static_cast<std::size_t>(maxPages + 1), seed++, s.junk);
    for (std::size_t k = 0; k < s.keys.size(); ++k) {
        const std::size_t at = static_cast<std::size_t>(offset[k]);
        put32(ix, at, freePages[k]);
        put32(ix, at + 4, freePages[k] > 0 ? 1 : 0);
        put32(ix, at + 8, static_cast<std::int32_t>(trees[k].size()));
        put32(ix, at + 12, pageLen[k]);
        put32(ix, at + 16, roots[k]);
        ix[at + 20] = s.keys[k].dup ? 1 : 0;
        if (!s.junk) ix[at + 21] = 0;
        put32(ix, at + 22, used[k]);
        put16(ix, at + 26, 62);
        const int kl = s.keys[k].len;
        for (std::size_t p = 0; p < trees[k].size(); ++p) {
            const std::size_t base = (p + 1) * static_cast<std::size_t>(blockLen) + at;
            const Page& pg = trees[k][p];
            if (static_cast<std::int32_t>(p + 1) == freePages[k]) {
                put32(ix, base, -1);
                continue;
            }
            put16(ix, base, static_cast<std::uint16_t>(pg.items.size()));
            put32(ix, base + 2, pg.leftmost);
            for (std::size_t i = 0; i < pg.items.size(); ++i) {
                const std::size_t it = base + 6 + i * static_cast<std::size_t>(kl + 9);
                put32(ix, it, pg.items[i].first.ref);
                put32(ix, it + 4, pg.items[i].second);
                const std::string& key = pg.items[i].first.key;
                ix[it + 8] = static_cast<char>(key.size());
                ix.replace(it + 9, key.size(), key);
            }
        }
    }
    if (s.cutLastPage) {
        // The last block ends after the used bytes of the last key's page in it.
        for (std::size_t k = s.keys.size(); k-- > 0;) {
            if (static_cast<int>(trees[k].size()) != maxPages) continue;
            const Page& pg = trees[k].back();
            const std::size_t usedBytes =
                static_cast<std::int32_t>(trees[k].size()) == freePages[k] ? 4 : 6 + pg.items.size() * static_cast<std::size_t>(s.keys[k].len + 9);
            ix.resize(static_cast<std::size_t>(maxPages) * static_cast<std::size_t>(blockLen) +
                      static_cast<std::size_t>(offset[k]) + usedBytes);
            break;
        }
    }
    f.ix = ix;
    return f;
}

} // namespace oldlayout
