// A fixed-seed run of random adds, deletes and puts, page changes through eight buffers
// and reopens (plain and save mode) against an in-memory model of the contents, the free
// chains and the counters.
#include "isam_fixture.h"

#include "isam/isampages.h"

#include <map>
#include <random>

using namespace isamtest;

namespace {

// Runs 2000 random steps on one table and mirrors each successful change in a plain in-memory
// model, which then predicts the record and page numbers the engine must hand out. Records and the
// pages of key 1 are modelled separately, as the page steps use the page calls directly and build
// no valid tree. At intervals, and before and after a last reopen, check compares counters,
// contents and free chains with the model.
constexpr std::int32_t kLen = 48;

// Both chains work as stacks: a freed number goes to the front and is the first to be reused. The
// allocated counters only grow, and only when the matching chain is empty.
struct Model {
    std::map<std::int32_t, Bytes> live;
    std::vector<std::int32_t> chain; // head first
    std::int32_t allocated = 0;
    // Pages of key 1: item count and the reference of item 1 per page.
    std::map<std::int32_t, std::pair<int, std::int32_t>> pages;
    std::vector<std::int32_t> pageChain;
    std::int32_t pagesAllocated = 0;
};

class RandomRun : public IsamTest {
protected:
    void check(IsamFileBlock* fb, const Model& m, int step) {
        SCOPED_TRACE(step);
        // The file length also counts record 0, the header, hence one more than the records
        // allocated.
        EXPECT_EQ(IsamFileLen(fb), m.allocated + 1);
        EXPECT_EQ(IsamFreeRecs(fb), static_cast<std::int32_t>(m.chain.size()));
        EXPECT_EQ(IsamUsedRecs(fb), static_cast<std::int32_t>(m.live.size()));
        Bytes rec(kLen);
        for (const auto& [n, contents] : m.live) {
            IsamGetRec(fb, n, rec.data());
            ASSERT_TRUE(IsamStatusOk) << n;
            ASSERT_EQ(rec, contents) << n;
        }
        // Walks the chain in the file itself: the first four bytes of a deleted record hold the
        // number of the next one, and at is both the record read and the link received.
        std::int32_t at = fb->DID[0].FirstFree;
        for (std::int32_t expected : m.chain) {
            ASSERT_EQ(at, expected);
            IsamGetStartingLongInt(fb, at, at);
        }
        // The link after the last expected record must be -1, so a chain longer than the model's
        // fails too.
        EXPECT_EQ(at, -1);
        EXPECT_EQ(fb->DID[1].NumberAlloc, m.pagesAllocated);
        EXPECT_EQ(fb->DID[1].NumberFree, static_cast<std::int32_t>(m.pageChain.size()));
        EXPECT_EQ(fb->DID[1].FirstFree, m.pageChain.empty() ? -1 : m.pageChain.front());
        for (const auto& [nr, content] : m.pages) {
            IsamPageBuffer* p = IsamGetPage(*fb, nr, 1);
            ASSERT_NE(p, nullptr) << nr << " " << IsamStatusCode;
            ASSERT_EQ(p->Count(), content.first) << nr;
            ASSERT_EQ(p->Ref(1), content.second) << nr;
            // References rise by one per item, so 62 items from 100 must end with 161; this shows
            // that the page's tail survived as well.
            ASSERT_EQ(p->Ref(content.first), content.second + content.first - 1) << nr;
        }
    }
    // Writes count items with references ref, ref + 1, ... into a page.
    static void fillPage(IsamPageBuffer& p, int count, std::int32_t ref) {
        p.SetCount(static_cast<std::uint16_t>(count));
        p.SetLeftChild(0);
        // Items count from 1. Key lengths cycle through 1 to 12, the key length declared in
        // create: item 11 gets 12 characters and item 12 gets 1.
        for (int i = 1; i <= count; ++i)
            p.SetItem(i, ref + i - 1, 0, reinterpret_cast<const std::uint8_t*>("KEYKEYKEYKEY"), 1 + i % 12);
        IsamMarkPageDirty(p);
    }
};

} // namespace

TEST_F(RandomRun, RecordAndPageChangesAgreeWithTheModel) {
    start(0, 8);
    create(kLen, {{12, false}});
    std::mt19937 rnd(20261214);
    Model m;
    IsamFileBlock* fb = open();
    bool saveMode = false;
    // Needs at least one live record, since the modulo divides by their number; the add branch
    // below takes over whenever there is none.
    auto pickLive = [&] {
        auto it = m.live.begin();
        std::advance(it, static_cast<long>(rnd() % m.live.size()));
        return it->first;
    };
    for (int step = 0; step < 2000; ++step) {
        // Out of 100: below 50 adds, 50 to 69 deletes, 70 to 94 puts and 95 up reopens. Page work
        // takes 80 to 94 from the puts unless the block is in save mode.
        const unsigned roll = rnd() % 100;
        if (roll >= 80 && roll < 95 && !saveMode) {
            // Page work through the eight buffers: new, changed or released pages (a block
            // in save mode changes pages only inside key operations, which write them at once).
            const unsigned kind = rnd() % 3;
            const int count = 1 + static_cast<int>(rnd() % 62);
            const auto ref = static_cast<std::int32_t>(rnd() % 100000);
            // Without any page there is nothing to change or release, so a new one is made
            // whatever the kind.
            if (kind == 0 || m.pages.empty()) {
                std::int32_t nr = 0;
                IsamPageBuffer* p = IsamNewPage(*fb, 1, nr);
                ASSERT_NE(p, nullptr) << step;
                std::int32_t expected;
                if (!m.pageChain.empty()) {
                    // With a chain of 5, 2 the engine must hand out 5 and leave 2 as the head;
                    // with an empty chain the file grows by one page.
                    expected = m.pageChain.front();
                    m.pageChain.erase(m.pageChain.begin());
                } else {
                    expected = ++m.pagesAllocated;
                }
                ASSERT_EQ(nr, expected) << step;
                fillPage(*p, count, ref);
                m.pages[nr] = {count, ref};
            } else {
                auto it = m.pages.begin();
                std::advance(it, static_cast<long>(rnd() % m.pages.size()));
                IsamPageBuffer* p = IsamGetPage(*fb, it->first, 1);
                ASSERT_NE(p, nullptr) << step << " " << IsamStatusCode;
                if (kind == 1) {
                    fillPage(*p, count, ref);
                    it->second = {count, ref};
                } else {
                    ASSERT_TRUE(IsamReleasePage(*p)) << step;
                    m.pageChain.insert(m.pageChain.begin(), it->first);
                    m.pages.erase(it);
                }
            }
            IsamMarkModified(*fb);
            // Page steps skip the periodic check at the end of the loop, even when their step
            // number is a multiple of 250.
            continue;
        }
        if (roll < 50 || m.live.empty()) {
            Bytes r = record(kLen, static_cast<std::uint8_t>(rnd()));
            r[4] = static_cast<std::uint8_t>(step);
            std::int32_t n = 0;
            IsamAddRec(fb, n, r.data());
            ASSERT_TRUE(IsamStatusOk) << step;
            std::int32_t expected;
            if (!m.chain.empty()) {
                expected = m.chain.front();
                m.chain.erase(m.chain.begin());
            } else {
                expected = ++m.allocated;
            }
            ASSERT_EQ(n, expected) << step;
            m.live[n] = r;
        } else if (roll < 70) {
            const std::int32_t n = pickLive();
            IsamDeleteRec(fb, n);
            ASSERT_TRUE(IsamStatusOk) << step;
            m.live.erase(n);
            // The number becomes the new head, so the next add must get exactly this record back.
            m.chain.insert(m.chain.begin(), n);
        } else if (roll < 95) {
            const std::int32_t n = pickLive();
            Bytes r = record(kLen, static_cast<std::uint8_t>(rnd()));
            IsamPutRec(fb, n, r.data());
            ASSERT_TRUE(IsamStatusOk) << step;
            m.live[n] = r;
        } else {
            IsamCloseFileBlock(fb);
            ASSERT_TRUE(IsamStatusOk) << step;
            // Half of the reopens use save mode. The model is carried over unchanged, so counters
            // and both chains must come back from the files.
            saveMode = rnd() % 2 == 0;
            fb = open(saveMode);
            ASSERT_NE(fb, nullptr) << step;
        }
        if (step % 250 == 0) check(fb, m, step);
    }
    // Negative step numbers mark the closing checks in the trace: -1 before the last reopen, -2
    // after it.
    check(fb, m, -1);
    IsamCloseFileBlock(fb);
    fb = open();
    check(fb, m, -2);
    IsamCloseFileBlock(fb);
}
