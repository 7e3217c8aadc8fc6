// Key indexes: order, navigation, insert and delete with their page shapes, undo in save
// mode, damaged trees, and a fixed-seed run against an in-memory model.
#include "isam_fixture.h"

#include "isam/isamkeys.h"
#include "isam/isampages.h"

#include <cstdio>
#include <random>
#include <set>

using namespace isamtest;

namespace {

constexpr std::int32_t kRec = 32;

std::string num(int n) {
    char b[16];
    std::snprintf(b, sizeof b, "K%05d", n);
    return b;
}

struct PageInfo {
    std::int32_t nr = 0;
    int count = 0;
    std::int32_t left = 0;
    std::vector<std::pair<std::string, std::int32_t>> items; // key, ref
    std::vector<std::int32_t> rights;
};

class Btree : public IsamTest {
protected:
    IsamFileBlock* fb = nullptr;

    void TearDown() override {
        if (fb) IsamCloseFileBlock(fb);
        IsamTest::TearDown();
    }
    void make(int keyLen, bool dups, bool save = false) {
        create(kRec, {{static_cast<std::uint8_t>(keyLen), dups}});
        fb = open(save);
        ASSERT_NE(fb, nullptr);
    }
    void add(const std::string& key, std::int32_t ref) {
        IsamAddKey(fb, 1, ref, key);
        ASSERT_TRUE(IsamStatusOk) << key << " " << IsamStatusCode;
    }
    void del(const std::string& key, std::int32_t ref) {
        IsamDeleteKey(fb, 1, ref, key);
        ASSERT_TRUE(IsamStatusOk) << key << " " << IsamStatusCode;
    }
    PageInfo pageInfo(std::int32_t nr) {
        PageInfo i;
        i.nr = nr;
        IsamPageBuffer* p = IsamGetPage(*fb, nr, 1);
        if (!p) return i;
        i.count = p->Count();
        i.left = p->LeftChild();
        for (int n = 1; n <= i.count; ++n) {
            i.items.emplace_back(std::string(reinterpret_cast<const char*>(p->Key(n) + 1), p->Key(n)[0]), p->Ref(n));
            i.rights.push_back(p->RightChild(n));
        }
        return i;
    }
    PageInfo root() { return pageInfo(fb->DID[1].RootRef); }

    // Checks the tree rules and answers the entries in order: pages below the root hold
    // 31..62 items, items rise strictly, all leaves lie at one depth.
    std::vector<std::pair<std::string, std::int32_t>> checkTree() {
        std::vector<std::pair<std::string, std::int32_t>> out;
        int leafDepth = -1;
        walk(fb->DID[1].RootRef, 0, out, leafDepth);
        for (std::size_t i = 1; i < out.size(); ++i) {
            const int c = IsamCompareKeys(out[i - 1].first, out[i].first);
            EXPECT_TRUE(c < 0 || (c == 0 && fb->DID[1].AllowDupKeys && out[i - 1].second < out[i].second))
                << out[i - 1].first << " " << out[i].first;
        }
        return out;
    }
    void walk(std::int32_t nr, int depth, std::vector<std::pair<std::string, std::int32_t>>& out, int& leafDepth) {
        if (nr == 0) return;
        ASSERT_LT(depth, 8);
        const PageInfo p = pageInfo(nr);
        if (depth > 0) {
            EXPECT_GE(p.count, 31) << "page " << nr;
        }
        EXPECT_GE(p.count, 1);
        EXPECT_LE(p.count, 62);
        if (p.left == 0) {
            if (leafDepth < 0) leafDepth = depth;
            EXPECT_EQ(leafDepth, depth);
        }
        walk(p.left, depth + 1, out, leafDepth);
        for (int i = 0; i < p.count; ++i) {
            out.push_back(p.items[static_cast<std::size_t>(i)]);
            walk(p.rights[static_cast<std::size_t>(i)], depth + 1, out, leafDepth);
        }
    }
    std::vector<std::string> keysOf(const PageInfo& p) {
        std::vector<std::string> k;
        for (const auto& i : p.items) k.push_back(i.first);
        return k;
    }
};

} // namespace

TEST(KeyOrder, BytesCompareUnsignedAndAPrefixComesFirst) {
    struct Case {
        std::string a, b;
        int sign;
    } cases[] = {
        {"AB", "ABC", -1}, {"ABC", "AC", -1}, {"AB", "AC", -1},         {"ABC", "ABC", 0},
        {"", "A", -1},     {"", "", 0},       {"\x80", "\x7F", 1},       {"A\xFF", "B", -1},
    };
    for (const Case& c : cases) {
        const int r = IsamCompareKeys(c.a, c.b);
        EXPECT_EQ((r > 0) - (r < 0), c.sign) << c.a << " " << c.b;
    }
}

TEST_F(Btree, DuplicatesOrderByReferenceAndNavigateFromTheirPosition) {
    make(5, true);
    add("X", 7);
    add("X", 3);
    add("A", 9);
    add("Z", 1);
    std::int32_t ref = 0;
    IsamFindKey(fb, 1, ref, "X");
    EXPECT_TRUE(IsamStatusOk);
    EXPECT_EQ(ref, 3);
    struct Case {
        std::int32_t dir, code, ref;
    } cases[] = {{1, 0, 7}, {-1, 0, 3}, {0, 10270, 5}};
    for (const Case& c : cases) {
        std::string key = "X";
        ref = 5;
        IsamFindKeyAndRef(fb, 1, ref, key, c.dir);
        EXPECT_EQ(IsamStatusCode, c.code) << c.dir;
        EXPECT_EQ(ref, c.ref) << c.dir;
    }
    // After finding (X, 3), the walk goes on with (X, 7) and Z.
    std::string key = "X";
    ref = 3;
    IsamFindKeyAndRef(fb, 1, ref, key, 0);
    IsamNextKey(fb, 1, ref, key);
    EXPECT_EQ(ref, 7);
    IsamNextKey(fb, 1, ref, key);
    EXPECT_EQ(key, "Z");
    IsamNextKey(fb, 1, ref, key);
    EXPECT_EQ(IsamStatusCode, 10250);
    IsamNextKey(fb, 1, ref, key);
    EXPECT_TRUE(IsamStatusOk);
    EXPECT_EQ(key, "A");
    IsamClearKey(fb, 1);
    IsamPrevKey(fb, 1, ref, key);
    EXPECT_EQ(key, "Z");
    IsamPrevKey(fb, 1, ref, key);
    EXPECT_EQ(ref, 7);
    // Next different key skips every X; previous different key of X gives A.
    key = "X";
    IsamNextDiffKey(fb, 1, ref, key);
    EXPECT_EQ(key, "Z");
    key = "X";
    IsamPrevDiffKey(fb, 1, ref, key);
    EXPECT_EQ(key, "A");
    key = "A";
    IsamPrevDiffKey(fb, 1, ref, key);
    EXPECT_EQ(IsamStatusCode, 10245);
    EXPECT_TRUE(IsamKeyExists(fb, 1, 7, "X"));
    EXPECT_FALSE(IsamKeyExists(fb, 1, 5, "X"));
    EXPECT_TRUE(IsamKeyExists(fb, 1, 0, "X"));
}

TEST_F(Btree, SearchesAndTheirMisses) {
    make(5, false);
    for (const char* k : {"AB", "ABC", "AC", "ABD"}) add(k, static_cast<std::int32_t>(std::string(k).size()));
    add("\xFF\xFF\xFF\xFF\xFF", 9);
    std::int32_t ref = 0;
    std::string key = "ABB";
    IsamSearchKey(fb, 1, ref, key);
    EXPECT_EQ(key, "ABC");
    // Next different key of ABC searches from ABC followed by a byte 0.
    IsamNextDiffKey(fb, 1, ref, key);
    EXPECT_EQ(key, "ABD");
    IsamFindKey(fb, 1, ref, "ABE");
    EXPECT_EQ(IsamStatusCode, 10200);
    key = "\xFF\xFF\xFF\xFF\xFF\x01";
    IsamSearchKey(fb, 1, ref, key);
    EXPECT_EQ(IsamStatusCode, 10210);
    // Five bytes 255 in key length 5: no next different key, and the path is cleared.
    key = "\xFF\xFF\xFF\xFF\xFF";
    IsamNextDiffKey(fb, 1, ref, key);
    EXPECT_EQ(IsamStatusCode, 10240);
    IsamNextKey(fb, 1, ref, key);
    EXPECT_EQ(key, "AB");
    // Search key and ref past the end gives the last entry.
    key = "ZZ";
    IsamSearchKeyAndRef(fb, 1, ref, key);
    EXPECT_EQ(ref, 9);
    IsamAddKey(fb, 1, 1, "ABCDEF");
    EXPECT_EQ(IsamStatusCode, 10125);
    IsamAddKey(fb, 1, 99, "AB");
    EXPECT_EQ(IsamStatusCode, 10230);
    IsamDeleteKey(fb, 1, 1, "AA");
    EXPECT_EQ(IsamStatusCode, 10220);
    EXPECT_EQ(IsamUsedKeys(fb, 1), 5);
    IsamNextKey(fb, 2, ref, key);
    EXPECT_EQ(IsamStatusCode, 10164);
}

TEST_F(Btree, ApproximatePositions) {
    make(6, false);
    std::uint16_t rel = 0;
    std::int32_t ref = 0;
    std::string key;
    IsamGetApprRelPos(fb, 1, rel, 100, "K", 0);
    EXPECT_EQ(IsamStatusCode, 10285);
    IsamGetApprKeyAndRef(fb, 1, 5, 100, key, ref);
    EXPECT_EQ(IsamStatusCode, 10280);
    for (int i = 1; i <= 10; ++i) add(num(i), i);
    // Item 5 of a single leaf of 10: (48 * 5 * 101) div (48 * 11) = 45.
    IsamGetApprRelPos(fb, 1, rel, 100, num(5), 0);
    EXPECT_TRUE(IsamStatusOk);
    EXPECT_EQ(rel, 45);
    IsamGetApprRelPos(fb, 1, rel, 0, num(5), 0);
    EXPECT_EQ(IsamStatusCode, 10425);
    IsamGetApprKeyAndRef(fb, 1, 101, 100, key, ref);
    EXPECT_EQ(IsamStatusCode, 10420);
    IsamGetApprKeyAndRef(fb, 1, 0, 0, key, ref);
    EXPECT_EQ(IsamStatusCode, 10420);
    // Leaf root of 10: T = 11, position 50 of 100: P = 550 div 101 + 0 = 5: item 5.
    IsamGetApprKeyAndRef(fb, 1, 50, 100, key, ref);
    EXPECT_TRUE(IsamStatusOk);
    EXPECT_EQ(key, num(5));
    // Position 0: P = 0, the empty key.
    IsamGetApprKeyAndRef(fb, 1, 0, 100, key, ref);
    EXPECT_EQ(key, "");
    EXPECT_EQ(ref, 0);
}

TEST_F(Btree, SplitRedistributeBorrowAndMerge) {
    make(6, false);
    for (int i = 1; i <= 63; ++i) add(num(i * 100), i);
    // The 63rd key splits the leaf: the 32nd key goes up over two pages of 31.
    PageInfo r = root();
    ASSERT_EQ(r.count, 1);
    EXPECT_EQ(r.items[0].first, num(3200));
    EXPECT_EQ(pageInfo(r.left).count, 31);
    EXPECT_EQ(pageInfo(r.rights[0]).count, 31);
    EXPECT_EQ(fb->DID[1].UsedKeys, 63);

    // Left leaf to 62, right to 40; one more into the full left leaf moves entries over:
    // the 104 entries split 52 | the 53rd (K02100) | 51.
    for (int i = 101; i <= 131; ++i) add(num(i), i);
    for (int i = 6301; i <= 6309; ++i) add(num(i), i);
    EXPECT_EQ(pageInfo(root().left).count, 62);
    add(num(132), 132);
    r = root();
    ASSERT_EQ(r.count, 1);
    EXPECT_EQ(r.items[0].first, num(2100));
    EXPECT_EQ(pageInfo(r.left).count, 52);
    EXPECT_EQ(pageInfo(r.rights[0]).count, 51);
    EXPECT_EQ(checkTree().size(), 104u);
}

TEST_F(Btree, DeleteBorrowsMergesAndReplacesInnerKeys) {
    struct Case {
        int addRight, addLeft;
        std::string deleted;
        int rootCount, leftCount, rightCount;
        std::string separator;
    } cases[] = {
        // A leaf at 30 merges with a sibling of 31 into one root leaf of 62.
        {0, 0, num(100), 62, 0, 0, ""},
        // A leaf at 30 borrows 5 from a sibling of 40: 35 and 35, separator K03700.
        {9, 0, num(100), 1, 35, 35, num(3700)},
        // An inner key gives way to the greatest key of its left subtree.
        {0, 9, num(3200), 1, 39, 31, num(3100)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.deleted + " " + std::to_string(c.addRight));
        if (fb) IsamCloseFileBlock(fb);
        IsamDeleteFileBlock(name());
        make(6, false);
        for (int i = 1; i <= 63; ++i) add(num(i * 100), i);
        for (int i = 1; i <= c.addRight; ++i) add(num(6300 + i), i);
        for (int i = 1; i <= c.addLeft; ++i) add(num(100 + i), i);
        del(c.deleted, 0);
        const PageInfo r = root();
        EXPECT_EQ(r.count, c.rootCount);
        if (c.rootCount == 1) {
            EXPECT_EQ(r.items[0].first, c.separator);
            EXPECT_EQ(pageInfo(r.left).count, c.leftCount);
            EXPECT_EQ(pageInfo(r.rights[0]).count, c.rightCount);
        } else {
            EXPECT_EQ(r.left, 0);
            // The emptied root and the merged sibling are free.
            EXPECT_EQ(fb->DID[1].NumberFree, 2);
        }
        EXPECT_EQ(checkTree().size(), static_cast<std::size_t>(62 + c.addRight + c.addLeft));
    }
    // The only key: root 0, count 0; the next add starts a new root.
    IsamCloseFileBlock(fb);
    IsamDeleteFileBlock(name());
    make(6, false);
    add("ONLY", 1);
    del("ONLY", 5); // a unique index does not compare the reference
    EXPECT_EQ(fb->DID[1].RootRef, 0);
    EXPECT_EQ(IsamUsedKeys(fb, 1), 0);
    add("NEXT", 2);
    EXPECT_EQ(root().count, 1);
    IsamDeleteAllKeys(fb, 1);
    EXPECT_TRUE(IsamStatusOk);
    EXPECT_EQ(fb->DID[1].RootRef, 0);
    EXPECT_EQ(fb->DID[1].NumberAlloc, 0);
    add("AGAIN", 3);
    EXPECT_EQ(fb->DID[1].RootRef, 1);
}

// In save mode a change that fails at any of its writes leaves the tree and header of
// before and reports its undo number.
TEST_F(Btree, FailedChangesInSaveModeAreUndone) {
    struct Case {
        bool isAdd;
        bool freePages;
        std::string key;
        std::int32_t code;
    } cases[] = {{true, false, num(6400), 10003}, {true, true, num(6400), 10003}, {false, false, num(100), 10004}};
    for (const Case& c : cases) {
        for (int n = 1;; ++n) {
            SCOPED_TRACE(std::to_string(c.isAdd) + std::to_string(c.freePages) + " write " + std::to_string(n));
            if (fb) IsamCloseFileBlock(fb);
            IsamDeleteFileBlock(name());
            make(6, false);
            // 62 keys fill the root leaf (the add splits it); 63 keys on two leaves of 31
            // (the delete merges them and frees two pages).
            for (int i = 1; i <= 62; ++i) add(num(i * 100), i);
            if (!c.isAdd || c.freePages) add(num(6300), 63);
            // A merge frees two pages; the split then takes one from the free chain.
            if (c.freePages) del(num(6300), 63);
            IsamCloseFileBlock(fb);
            fb = open(true);
            const auto before = checkTree();
            const std::vector<std::uint8_t> header = IsamHeaderImage(*fb, 1);
            zv::isamos::injectWriteFault(n, zv::isamos::WriteFault::Fail);
            if (c.isAdd)
                IsamAddKey(fb, 1, 64, c.key);
            else
                IsamDeleteKey(fb, 1, 1, c.key);
            zv::isamos::injectWriteFault(0, zv::isamos::WriteFault::Fail);
            if (IsamStatusOk) break;
            EXPECT_EQ(IsamStatusCode, c.code);
            EXPECT_EQ(IsamHeaderImage(*fb, 1), header);
            EXPECT_EQ(checkTree(), before);
            // The same holds after a reopen from the files.
            IsamCloseFileBlock(fb);
            fb = open(true);
            EXPECT_EQ(IsamHeaderImage(*fb, 1), header);
            EXPECT_EQ(checkTree(), before);
            ASSERT_LT(n, 100);
        }
    }
}

// Damaged index pages end a walk or a search with the index-defect number.
TEST_F(Btree, DamagedTreesGiveTheIndexDefectNumber) {
    const std::int32_t pageLen = 62 * (6 + 9) + 6;
    // Pages: 1 the left leaf, 2 the right leaf, 3 the root.
    struct Case {
        const char* what;
        std::int32_t page, offset, value;
    } cases[] = {
        {"child outside the pages", 3, 2, 99},
        {"root names itself", 3, 2, 3},
        {"leaf names the root", 1, 2, 3},
        {"cross-linked right child", 3, 6 + 4, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (fb) IsamCloseFileBlock(fb);
        fb = nullptr;
        IsamDeleteFileBlock(name());
        make(6, false);
        for (int i = 1; i <= 63; ++i) add(num(i * 100), i);
        ASSERT_EQ(fb->DID[1].RootRef, 3);
        IsamCloseFileBlock(fb);
        std::uint8_t v[4];
        IsamPutLe32(v, c.value);
        patch("T.IX", std::int64_t{c.page} * pageLen + c.offset, Bytes(v, v + 4));
        fb = open();
        std::int32_t ref = 0;
        std::string key;
        IsamClearKey(fb, 1);
        int steps = 0;
        do IsamNextKey(fb, 1, ref, key);
        while (IsamStatusOk && ++steps < 500);
        EXPECT_EQ(IsamStatusCode, 10010);
        IsamClearKey(fb, 1);
        steps = 0;
        do IsamPrevKey(fb, 1, ref, key);
        while (IsamStatusOk && ++steps < 500);
        EXPECT_EQ(IsamStatusCode, 10010);
    }
}

// A fixed-seed run of adds and deletes on a unique and a duplicates index, deep enough
// for three levels, with 8 buffers and reopens between batches, against a set.
TEST_F(Btree, RandomChangesAgreeWithAModel) {
    start(0, 8);
    for (bool dups : {false, true}) {
        SCOPED_TRACE(dups ? "duplicates" : "unique");
        if (fb) IsamCloseFileBlock(fb);
        IsamDeleteFileBlock(name());
        make(4, dups);
        std::mt19937 rng(dups ? 11 : 7);
        std::set<std::pair<std::string, std::int32_t>> model;
        auto randomKey = [&] {
            // Few distinct keys in the duplicates index, so equal keys pile up.
            std::string k(1 + rng() % (dups ? 3 : 4), ' ');
            for (char& ch : k) ch = static_cast<char>((dups ? 'a' : 'A') + rng() % (dups ? 10 : 20));
            return k;
        };
        auto has = [&](const std::string& k) {
            auto it = model.lower_bound({k, 0});
            return it != model.end() && it->first == k;
        };
        for (int batch = 0; batch < 6; ++batch) {
            const int adds = batch < 4 ? 2200 : 300;
            const int dels = batch < 4 ? 400 : 2000;
            for (int i = 0; i < adds; ++i) {
                const std::string k = randomKey();
                const std::int32_t ref = static_cast<std::int32_t>(1 + rng() % 100000);
                IsamAddKey(fb, 1, ref, k);
                const bool exists = dups ? model.count({k, ref}) > 0 : has(k);
                ASSERT_EQ(IsamStatusCode, exists ? 10230 : 0) << k;
                if (!exists) model.insert({k, ref});
            }
            for (int i = 0; i < dels && !model.empty(); ++i) {
                auto it = model.begin();
                std::advance(it, static_cast<long>(rng() % model.size()));
                IsamDeleteKey(fb, 1, it->second, it->first);
                ASSERT_TRUE(IsamStatusOk) << it->first << " " << IsamStatusCode;
                model.erase(it);
            }
            IsamCloseFileBlock(fb);
            fb = open();
            ASSERT_NE(fb, nullptr);
            const auto entries = checkTree();
            const std::vector<std::pair<std::string, std::int32_t>> expected(model.begin(), model.end());
            ASSERT_EQ(entries, expected);
            EXPECT_EQ(IsamUsedKeys(fb, 1), static_cast<std::int32_t>(model.size()));

            // Full walks both ways.
            std::vector<std::pair<std::string, std::int32_t>> fwd, back;
            std::int32_t ref = 0;
            std::string key;
            IsamClearKey(fb, 1);
            for (IsamNextKey(fb, 1, ref, key); IsamStatusOk; IsamNextKey(fb, 1, ref, key)) fwd.emplace_back(key, ref);
            EXPECT_EQ(IsamStatusCode, 10250);
            IsamClearKey(fb, 1);
            for (IsamPrevKey(fb, 1, ref, key); IsamStatusOk; IsamPrevKey(fb, 1, ref, key)) back.emplace_back(key, ref);
            EXPECT_EQ(IsamStatusCode, 10260);
            std::reverse(back.begin(), back.end());
            EXPECT_EQ(fwd, entries);
            EXPECT_EQ(back, entries);

            // Probes against lower_bound and upper_bound.
            for (int i = 0; i < 300; ++i) {
                const std::string k = randomKey();
                const auto lb = model.lower_bound({k, 0});
                const auto ub = model.lower_bound({k + std::string(1, '\0'), 0});
                std::string s = k;
                IsamSearchKey(fb, 1, ref, s);
                if (lb == model.end()) {
                    EXPECT_EQ(IsamStatusCode, 10210) << k;
                } else {
                    EXPECT_EQ(std::make_pair(s, ref), *lb) << k;
                }
                IsamFindKey(fb, 1, ref, k);
                const bool found = lb != model.end() && lb->first == k;
                EXPECT_EQ(IsamStatusOk, found) << k;
                if (found) {
                    EXPECT_EQ(ref, lb->second) << k;
                }
                EXPECT_EQ(IsamKeyExists(fb, 1, 0, k), found) << k;
                s = k;
                IsamNextDiffKey(fb, 1, ref, s);
                if (ub == model.end()) {
                    EXPECT_EQ(IsamStatusCode, 10240) << k;
                } else {
                    EXPECT_EQ(std::make_pair(s, ref), *ub) << k;
                }
                s = k;
                IsamPrevDiffKey(fb, 1, ref, s);
                if (lb == model.begin()) {
                    EXPECT_EQ(IsamStatusCode, 10245) << k;
                } else {
                    EXPECT_EQ(std::make_pair(s, ref), *std::prev(lb)) << k;
                }
                // A step from a found entry moves to its neighbour.
                if (found) {
                    s = k;
                    ref = lb->second;
                    IsamFindKeyAndRef(fb, 1, ref, s, 0);
                    IsamNextKey(fb, 1, ref, s);
                    if (std::next(lb) == model.end()) {
                        EXPECT_EQ(IsamStatusCode, 10250);
                    } else {
                        EXPECT_EQ(std::make_pair(s, ref), *std::next(lb)) << k;
                    }
                }
            }
            if (batch == 3) {
                // Three levels: the root's children have children.
                const PageInfo r = root();
                EXPECT_NE(pageInfo(r.left).left, 0);
            }
        }
    }
}
