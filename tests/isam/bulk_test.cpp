// The bulk buffers: their sizes, the read-ahead window, the write-behind buffer and the
// sequential reader of variable-length records.
#include "isam_fixture.h"

#include "isam/isambulk.h"
#include "isam/isamvarrec.h"

using namespace isamtest;

namespace {

// The tests write records through the write-behind buffer, then reopen the bare data file and read
// it through the read-ahead window. IsamStartBuffering gets a file block for writing and nullptr
// for reading. No call names a buffer, so the buffers are shared state: TearDown releases them
// before the base fixture cleans up, even when an ASSERT has left a test early.
class Bulk : public IsamTest {
protected:
    void TearDown() override {
        IsamStopBuffering();
        IsamFreeVarRecBuffer();
        IsamTest::TearDown();
    }
};

} // namespace

TEST_F(Bulk, BufferSizesAndShrinking) {
    // The capacities agree with 32768 div r: 327 for 100 and 1092 for 30. For 16385 that gives 1,
    // yet 0 is expected, so a window of one record is not used.
    struct Case {
        std::int32_t r, capacity, afterShrink;
    } cases[] = {{100, 327, 316}, {16384, 2, 0}, {16385, 0, 0}, {30, 1092, 1057}};
    for (const Case& c : cases) {
        IsamStartBuffering(c.r, nullptr);
        EXPECT_EQ(IsamReadAheadCapacity(), c.capacity) << c.r;
        EXPECT_EQ(IsamShrinkBuffers(), c.capacity > 0) << c.r;
        EXPECT_EQ(IsamReadAheadCapacity(), c.afterShrink) << c.r;
        IsamStopBuffering();
    }
}

TEST_F(Bulk, AppendsThroughTheWriteBehindBufferAndReadsThroughTheWindow) {
    constexpr std::int32_t r = 100;
    create(r);
    IsamFileBlock* fb = open();
    IsamStartBuffering(r, fb);
    EXPECT_EQ(IsamWriteBehindCapacity(), 327);
    // 700 records are two full buffers of 327 and a rest of 46, so the count below is taken only
    // after IsamStopBuffering.
    for (int i = 1; i <= 700; ++i) {
        Bytes rec = record(r, static_cast<std::uint8_t>(i));
        ASSERT_TRUE(IsamWriteBuffered(fb, rec.data()));
        EXPECT_EQ(IsamNextBufferedRef(fb), i + 1);
    }
    IsamStopBuffering();
    ASSERT_TRUE(IsamStatusOk);
    EXPECT_EQ(IsamUsedRecs(fb), 700);
    IsamCloseFileBlock(fb);

    IsamFile f;
    IsamFileInit(f, name("T.DAT"));
    ASSERT_TRUE(IsamFileOpen(f, false, true, false));
    IsamStartBuffering(r, nullptr);
    Bytes got(r);
    // Record n starts at byte n * r, behind a first block of r bytes. The 5 after 700 makes the
    // window go backwards.
    for (int n : {1, 327, 328, 700, 5}) {
        ASSERT_TRUE(IsamReadBuffered(f, std::int64_t{n} * r, r, got.data())) << n;
        EXPECT_EQ(got, record(r, static_cast<std::uint8_t>(n))) << n;
    }
    // Past the end: 10070.
    EXPECT_FALSE(IsamReadBuffered(f, std::int64_t{701} * r, r, got.data()));
    EXPECT_EQ(IsamStatusCode, 10070);
    // Record 3 deleted in the window is skipped by the scan for records in use.
    IsamRewindReadAhead();
    std::int32_t n = 2;
    ASSERT_TRUE(IsamNextUsedRef(f, r, n));
    EXPECT_EQ(n, 3);
    // The scan starts behind the n it is given: from 3, with 4 marked, it answers 5.
    IsamMarkBufferedDeleted(4);
    ASSERT_TRUE(IsamNextUsedRef(f, r, n));
    EXPECT_EQ(n, 5);
    IsamFileClose(f);
}

TEST_F(Bulk, VariableRecordsReadSequentially) {
    constexpr std::int32_t L = 30;
    create(L);
    IsamFileBlock* fb = open();
    IsamStartBuffering(0, fb);
    Bytes big(100, 'b'), small(10, 's');
    big[0] = big[1] = big[2] = big[3] = 0;
    small[0] = small[1] = small[2] = small[3] = 0;
    ASSERT_TRUE(IsamWriteVarBuffered(fb, small.data(), 10));
    ASSERT_TRUE(IsamWriteVarBuffered(fb, big.data(), 100));
    ASSERT_TRUE(IsamWriteVarBuffered(fb, small.data(), 10));
    IsamStopBuffering();
    // 1 + 5 + 1 sections, in a row.
    EXPECT_EQ(IsamUsedRecs(fb), 7);
    std::uint16_t len = 200;
    Bytes got(200);
    IsamGetVarRec(fb, 2, got.data(), len);
    EXPECT_EQ(Bytes(got.begin(), got.begin() + len), big);
    IsamCloseFileBlock(fb);

    IsamFile f;
    IsamFileInit(f, name("T.DAT"));
    ASSERT_TRUE(IsamFileOpen(f, false, true, false));
    IsamStartBuffering(L, nullptr);
    std::int32_t n = 0;
    bool fits = false;
    std::vector<std::pair<std::int32_t, std::uint16_t>> seen;
    // Length 0 ends the reading; the guard stops a reader that never reports the end.
    for (int guard = 0; guard < 10; ++guard) {
        ASSERT_TRUE(IsamReadVarSequential(f, L, n, len, fits, 50, got.data())) << IsamStatusCode;
        if (len == 0) break;
        // The long record does not fit 50 bytes: its length comes, and it comes again.
        if (!fits) {
            EXPECT_EQ(len, 100);
            ASSERT_TRUE(IsamReadVarSequential(f, L, n, len, fits, 200, got.data()));
            EXPECT_TRUE(fits);
        }
        seen.emplace_back(n, len);
    }
    // A record goes by the number of its first section: the long one takes 2 to 6, so the last one
    // is 7.
    const std::vector<std::pair<std::int32_t, std::uint16_t>> want{{1, 10}, {2, 100}, {7, 10}};
    EXPECT_EQ(seen, want);
    IsamFileClose(f);
}
