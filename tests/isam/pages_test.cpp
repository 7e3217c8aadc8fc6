// Index pages: where they lie, how they are packed, and the page cache's eviction and
// failure rules.
#include "isam_fixture.h"

#include "isam/isampages.h"

#include <cstring>

using namespace isamtest;

namespace {

// A page holds 62 items of key length + 9 bytes after 6 bytes of count and leftmost child: 62 x 19
// + 6 = 1184 for key 1, 62 x 39 + 6 = 2424 for key 2. Together they make the block of 3608 bytes.
const std::vector<IsamKeyDef> kTwoKeys = {{10, false}, {30, true}};

// Fills a page with `count` items whose keys are "A", "AB", ... cut at the key length.
void fill(IsamPageBuffer& p, int count, int keyLen, std::int32_t left = 0) {
    p.SetCount(static_cast<std::uint16_t>(count));
    p.SetLeftChild(left);
    for (int i = 1; i <= count; ++i) {
        std::uint8_t key[50];
        // Lengths run from 1 to keyLen and start over: with keys of 10, item 10 has length 10 and
        // item 11 length 1. The buffer of 50 bytes sets the upper limit for keyLen.
        const int len = 1 + (i - 1) % keyLen;
        for (int c = 0; c < len; ++c) key[c] = static_cast<std::uint8_t>('A' + (i + c) % 26);
        // Record numbers are 1000 + i, so a test can tell items apart. Children are set when the
        // page has a leftmost child; with left 0 they stay 0.
        p.SetItem(i, 1000 + i, left ? 500 + i : 0, key, len);
    }
}

class Pages : public IsamTest {
protected:
    IsamFileBlock* fb = nullptr;
    void SetUp() override {
        IsamTest::SetUp();
        start(0, 8);
        create(100, kTwoKeys);
        fb = open();
    }
    void TearDown() override {
        // The block has to close while the engine of the base fixture still runs; the test for
        // null covers a SetUp that did not get as far as the open.
        if (fb) IsamCloseFileBlock(fb);
        IsamTest::TearDown();
    }
    // A new page of key k with `count` items, written to the file.
    std::int32_t page(int k, int count) {
        std::int32_t nr = 0;
        IsamPageBuffer* p = IsamNewPage(*fb, k, nr);
        EXPECT_NE(p, nullptr) << IsamStatusCode;
        // The page's own number serves as its leftmost child. It is not 0, so the items get child
        // numbers as well.
        fill(*p, count, fb->DID[static_cast<std::size_t>(k)].KeyLength, nr);
        IsamMarkPageDirty(*p);
        EXPECT_TRUE(IsamWritePage(*p, false));
        return nr;
    }
};

} // namespace

TEST_F(Pages, PagesLieInBlocksOfAllKeys) {
    EXPECT_EQ(fb->BlockLen, 3608);
    EXPECT_EQ(IsamElementOffset(*fb, 2, 3), 12008); // 3 x 3608 + 1184
    EXPECT_EQ(IsamElementOffset(*fb, 1, 1), 3608);
    std::int32_t nr = 0;
    // Block 0 holds the key headers, so the first page is number 1 and the file grows to two
    // blocks. Key 1's first page lies in the same block and adds nothing; its second page needs
    // block 2.
    ASSERT_NE(IsamNewPage(*fb, 2, nr), nullptr);
    EXPECT_EQ(nr, 1);
    EXPECT_EQ(size("T.IX"), 7216);
    ASSERT_NE(IsamNewPage(*fb, 1, nr), nullptr);
    EXPECT_EQ(size("T.IX"), 7216);
    ASSERT_NE(IsamNewPage(*fb, 1, nr), nullptr);
    EXPECT_EQ(nr, 2);
    EXPECT_EQ(size("T.IX"), 3 * 3608);
}

TEST_F(Pages, OnlyTheUsedPartOfAPageIsWritten) {
    std::int32_t nr = 0;
    IsamPageBuffer* p = IsamNewPage(*fb, 1, nr);
    ASSERT_NE(p, nullptr);
    // Fills the page's whole place on disk with a marker. Whatever the write leaves alone still
    // reads 0xAA, from byte 101 of the page on.
    patch("T.IX", 3608, Bytes(1184, 0xAA));
    fill(*p, 5, 10);
    IsamMarkPageDirty(*p);
    ASSERT_TRUE(IsamWritePage(*p, false));
    const Bytes ix = bytes("T.IX");
    // 6 + 5 x 19 = 101 bytes: count, leftmost child, then items 19 bytes apart.
    EXPECT_EQ(ix[3608], 5);
    EXPECT_EQ(le32(ix, 3608 + 6), 1001);
    EXPECT_EQ(le32(ix, 3608 + 6 + 19), 1002);
    EXPECT_EQ(ix[3608 + 6 + 4 * 19 + 8], 5); // key length byte of item 5
    EXPECT_EQ(ix[3608 + 6 + 4 * 19 + 9], 'A' + 5);
    EXPECT_EQ(ix[3608 + 101], 0xAA);
    // The image in the cache is unpacked again.
    EXPECT_EQ(p->Ref(5), 1005);
}

TEST_F(Pages, PackAndUnpackRoundTripForEveryKeyLengthAndCount) {
    for (int kl = 1; kl <= 50; ++kl) {
        for (int count = 0; count <= 62; ++count) {
            IsamPageBuffer p;
            fill(p, count, kl, 7);
            // The copy is packed and unpacked while p stays as the reference. The leftmost child 7
            // gives the items child numbers too, so the comparison covers record number, child,
            // length byte and key.
            IsamPageBuffer q = p;
            IsamPackPage(q, kl);
            // Packed: item i at 6 + (i - 1) x (kl + 9).
            if (count >= 2) {
                ASSERT_EQ(IsamGetLe32(q.image.data() + 6 + (count - 1) * (kl + 9)), 1000 + count);
            }
            IsamUnpackPage(q, kl);
            for (int i = 1; i <= count; ++i)
                ASSERT_EQ(std::memcmp(p.Item(i), q.Item(i), static_cast<std::size_t>(kl + 9)), 0)
                    << kl << " " << count << " " << i;
            ASSERT_EQ(q.Count(), count);
            ASSERT_EQ(q.LeftChild(), 7);
        }
    }
}

TEST_F(Pages, ADirtyVictimIsWrittenBeforeItsBufferIsReused) {
    std::vector<std::int32_t> nrs;
    for (int i = 0; i < 9; ++i) nrs.push_back(page(1, 3));
    IsamPageBuffer* first = IsamGetPage(*fb, nrs[0], 1);
    ASSERT_NE(first, nullptr);
    fill(*first, 4, 10, 99);
    IsamMarkPageDirty(*first);
    // The disk still has the old count of 3: the change to 4 items lives in the cache alone until
    // the buffer is needed for another page.
    EXPECT_EQ(bytes("T.IX")[static_cast<std::size_t>(IsamElementOffset(*fb, 1, nrs[0]))], 3);
    // Eight other pages push the changed one out of the eight buffers.
    for (int i = 1; i < 9; ++i) ASSERT_NE(IsamGetPage(*fb, nrs[static_cast<std::size_t>(i)], 1), nullptr);
    const Bytes ix = bytes("T.IX");
    const auto off = static_cast<std::size_t>(IsamElementOffset(*fb, 1, nrs[0]));
    EXPECT_EQ(ix[off], 4);
    EXPECT_EQ(le32(ix, off + 2), 99);
    // Nine pages do not fit into eight buffers, so this page comes back from the file, with the 4
    // items that the eviction wrote.
    IsamPageBuffer* again = IsamGetPage(*fb, nrs[0], 1);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->Count(), 4);
    EXPECT_EQ(again->Ref(4), 1004);
}

// A failed read leaves no buffer that is served as the page it held before.
TEST_F(Pages, AFailedReadNeverServesTheEvictedBuffer) {
    std::vector<std::int32_t> nrs;
    // The counts differ from page to page, 2 for the first up to 10 for the ninth, so the count
    // tells which page a buffer really holds.
    for (int i = 0; i < 9; ++i) nrs.push_back(page(1, 2 + i));
    // These eight reads push the ninth page out of the cache, so the next request for it has to
    // read the damaged bytes. They also make the first page the one read longest ago.
    for (int i = 0; i < 8; ++i) ASSERT_NE(IsamGetPage(*fb, nrs[static_cast<std::size_t>(i)], 1), nullptr);
    // Page 9 is damaged on disk: a count above 62.
    patch("T.IX", IsamElementOffset(*fb, 1, nrs[8]), Bytes{70, 0});
    EXPECT_EQ(IsamGetPage(*fb, nrs[8], 1), nullptr);
    EXPECT_EQ(IsamStatusCode, 10010);
    IsamPageBuffer* p = IsamGetPage(*fb, nrs[0], 1);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->Count(), 2);
    EXPECT_EQ(p->Ref(2), 1002);
}

TEST_F(Pages, AFailedWriteKeepsThePageDirtyAndServedAsItself) {
    std::vector<std::int32_t> nrs;
    for (int i = 0; i < 9; ++i) nrs.push_back(page(1, 3));
    IsamPageBuffer* p = IsamGetPage(*fb, nrs[0], 1);
    fill(*p, 6, 10);
    IsamMarkPageDirty(*p);
    for (int i = 1; i < 8; ++i) IsamGetPage(*fb, nrs[static_cast<std::size_t>(i)], 1);
    // The next write fails. Fetching the ninth page needs the buffer of the oldest page, which is
    // dirty and must be written first, so the fetch fails with the write's error.
    zv::isamos::injectWriteFault(1, zv::isamos::WriteFault::Fail);
    EXPECT_EQ(IsamGetPage(*fb, nrs[8], 1), nullptr);
    EXPECT_EQ(IsamStatusCode, 10140);
    IsamPageBuffer* same = IsamGetPage(*fb, nrs[0], 1);
    ASSERT_NE(same, nullptr);
    // The file still has 3 items, so a count of 6 can come from the kept buffer alone. Had the
    // page lost its dirty mark, the write below would pass it over and the change would be lost.
    EXPECT_EQ(same->Count(), 6);
    EXPECT_EQ(same->Ref(6), 1006);
    EXPECT_TRUE(same->control->dirty);
    ASSERT_TRUE(IsamWriteChanges(*fb, false));
    EXPECT_EQ(bytes("T.IX")[static_cast<std::size_t>(IsamElementOffset(*fb, 1, nrs[0]))], 6);
}

TEST_F(Pages, DamagedPagesAreRefusedAsIndexDefects) {
    const std::int32_t nr = page(1, 3);
    const std::int64_t off = IsamElementOffset(*fb, 1, nr);
    struct Case {
        const char* what;
        std::int64_t at;
        Bytes b;
    };
    const Case cases[] = {
        {"count 0", off, {0, 0}},
        {"count 63", off, {63, 0}},
        {"key length byte 11 for keys of 10", off + 6 + 19 + 8, {11}},
    };
    for (const Case& c : cases) {
        // Without dropping the buffers the page would be served from the cache and the damage on
        // disk would go unseen. Each case ends by putting the old bytes back, so the damages do
        // not add up.
        IsamDropBuffers(*fb);
        const Bytes old = bytes("T.IX");
        patch("T.IX", c.at, c.b);
        EXPECT_EQ(IsamGetPage(*fb, nr, 1), nullptr) << c.what;
        EXPECT_EQ(IsamStatusCode, 10010) << c.what;
        patch("T.IX", 0, old);
    }
    IsamDropBuffers(*fb);
    // A page number past the end of the file counts as an index defect too, while the restored
    // page still reads well.
    EXPECT_EQ(IsamGetPage(*fb, nr + 1, 1), nullptr);
    EXPECT_EQ(IsamStatusCode, 10010);
    EXPECT_NE(IsamGetPage(*fb, nr, 1), nullptr);
}

TEST_F(Pages, AReleasedPageGoesToItsKeysFreeChain) {
    const std::int32_t a = page(2, 2);
    page(2, 2);
    IsamPageBuffer* p = IsamGetPage(*fb, a, 2);
    ASSERT_TRUE(IsamReleasePage(*p));
    // The chain belongs to key 2 alone. The next new page takes its first entry, number 1, instead
    // of growing the file to page 3, and -1 then marks the chain as empty.
    EXPECT_EQ(fb->DID[2].FirstFree, a);
    EXPECT_EQ(fb->DID[2].NumberFree, 1);
    std::int32_t nr = 0;
    ASSERT_NE(IsamNewPage(*fb, 2, nr), nullptr);
    EXPECT_EQ(nr, a);
    EXPECT_EQ(fb->DID[2].FirstFree, -1);
}
