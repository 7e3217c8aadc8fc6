// The region-lock table, the lock modes, the retry loop and the random pauses.
#include "isam_fixture.h"

#include "isam/isamfile.h"

#include <algorithm>

using namespace isamtest;

namespace {

// Tests region locks through two handles on one 64-byte file, so that b can act as a second
// station against a. Calls through the lock table count uses per handle and region start, while
// freeForOthers and the retry test go below the table and lock the file directly. Tests that need
// real locks call start with mode 2 first; without that call the table records regions but leaves
// the file itself unlocked.
class Locks : public IsamTest {
protected:
    IsamFile a, b;
    void SetUp() override {
        IsamTest::SetUp();
        dir.write("f.dat", std::string(64, 'x'));
        IsamFileInit(a, name("f.dat"));
        IsamFileInit(b, name("f.dat"));
        ASSERT_TRUE(IsamFileOpen(a, true, false, false));
        ASSERT_TRUE(IsamFileOpen(b, true, false, false));
    }
    void TearDown() override {
        IsamFileClose(a);
        IsamFileClose(b);
        IsamTest::TearDown();
    }
    // Whether another handle could take the region now (checked with a real lock).
    bool freeForOthers(std::int32_t start, std::int32_t len) {
        // The probe goes through b's handle and past the lock table, so it changes no use count.
        if (!zv::isamos::lockRegion(b.Handle_, start, len)) return false;
        // The probe's own lock is given back at once, or it would block a's next lock on the
        // region.
        zv::isamos::unlockRegion(b.Handle_, start, len);
        return true;
    }
};

} // namespace

TEST_F(Locks, ARegionLockedTwiceIsOneSystemLockWithUseCountTwo) {
    start(2, 16);
    ASSERT_TRUE(IsamLockRegion(a.Handle_, 8, 4, 0, 0));
    ASSERT_TRUE(IsamLockRegion(a.Handle_, 8, 4, 0, 0));
    EXPECT_EQ(IsamLockUseCount(a.Handle_, 8), 2);
    EXPECT_FALSE(freeForOthers(8, 4));
    // The first unlock only lowers the count from 2 to 1; the system lock goes with the second.
    EXPECT_TRUE(IsamUnlockRegion(a.Handle_, 8, 4));
    EXPECT_EQ(IsamLockUseCount(a.Handle_, 8), 1);
    EXPECT_FALSE(freeForOthers(8, 4));
    EXPECT_TRUE(IsamUnlockRegion(a.Handle_, 8, 4));
    EXPECT_TRUE(freeForOthers(8, 4));
}

TEST_F(Locks, TableErrors) {
    start(2, 16);
    ASSERT_TRUE(IsamLockRegion(a.Handle_, 8, 4, 0, 0));
    // A region is found by its start, and the length must match: 8 with length 6 against the
    // recorded 4 gives error 2, for locking and unlocking alike, and the count stays at 1.
    EXPECT_FALSE(IsamLockRegion(a.Handle_, 8, 6, 0, 0));
    EXPECT_EQ(IsamLockTableError, 2);
    EXPECT_EQ(IsamLockUseCount(a.Handle_, 8), 1);
    EXPECT_FALSE(IsamUnlockRegion(a.Handle_, 8, 6));
    EXPECT_EQ(IsamLockTableError, 2);
    // Error 3 means that this handle has no entry at that start. Handle b gets it for 8 too, as
    // a's entry does not count for b.
    EXPECT_FALSE(IsamUnlockRegion(a.Handle_, 20, 4));
    EXPECT_EQ(IsamLockTableError, 3);
    EXPECT_FALSE(IsamUnlockRegion(b.Handle_, 8, 4));
    EXPECT_EQ(IsamLockTableError, 3);
    // The other handle conflicts like another station.
    EXPECT_FALSE(IsamLockRegion(b.Handle_, 10, 1, 0, 0));
    EXPECT_EQ(IsamLockTableError, 4);
    EXPECT_EQ(IsamOsFunc, 0x5C00);
    EXPECT_TRUE(IsamUnlockAll(a.Handle_));
    // Byte 10 lies inside a's region 8 to 11, so b gets it only after a has released everything.
    EXPECT_TRUE(IsamLockRegion(b.Handle_, 10, 1, 0, 0));
}

TEST_F(Locks, SingleUserModeRecordsButTouchesNoFile) {
    ASSERT_TRUE(IsamLockRegion(a.Handle_, 8, 4, 0, 0));
    EXPECT_EQ(IsamLockUseCount(a.Handle_, 8), 1);
    EXPECT_TRUE(freeForOthers(8, 4));
    // Both handles record the same region without conflict, since entries belong to a handle and
    // no system lock stands between them.
    EXPECT_TRUE(IsamLockRegion(b.Handle_, 8, 4, 0, 0));
    EXPECT_TRUE(IsamUnlockAll(a.Handle_));
    EXPECT_EQ(IsamLockUseCount(a.Handle_, 8), 0);
    EXPECT_TRUE(IsamUnlockAll(b.Handle_));
}

TEST_F(Locks, TheTableHoldsAtMost4000Handles) {
    // These handle numbers belong to no opened file, which works only because this mode never
    // touches one.
    for (int h = 10000; h < 14000; ++h) ASSERT_TRUE(IsamLockRegion(h, 0, 1, 0, 0)) << h;
    EXPECT_FALSE(IsamLockRegion(20000, 0, 1, 0, 0));
    EXPECT_EQ(IsamLockTableError, 1);
    // The limit counts handles, not regions: a full table still takes a second region for a handle
    // it knows.
    EXPECT_TRUE(IsamLockRegion(13999, 5, 1, 0, 0));
    EXPECT_TRUE(IsamUnlockAll(10000));
    EXPECT_TRUE(IsamLockRegion(20000, 0, 1, 0, 0));
    for (int h = 10001; h < 14000; ++h) IsamUnlockAll(h);
    IsamUnlockAll(20000);
    EXPECT_EQ(IsamLockTableHandles(), 0);
}

// 768 ms in steps of 64 ms: twelve attempts with eleven pauses between them.
TEST_F(Locks, AWaitingLockTriesTwelveTimes) {
    start(2, 16);
    // Locked below the table, so a meets a conflict at the system level on every attempt.
    ASSERT_TRUE(zv::isamos::lockRegion(b.Handle_, 0, 4));
    std::vector<int> pauses;
    IsamSetDelayHook([&](int ms) { pauses.push_back(ms); });
    EXPECT_FALSE(IsamLockRegion(a.Handle_, 0, 4, IsamLockWaitTotal, IsamLockWaitStep));
    EXPECT_EQ(pauses, std::vector<int>(11, 64));

    // Freed during the last pause: the twelfth attempt succeeds.
    pauses.clear();
    IsamSetDelayHook([&](int ms) {
        pauses.push_back(ms);
        if (pauses.size() == 11) zv::isamos::unlockRegion(b.Handle_, 0, 4);
    });
    EXPECT_TRUE(IsamLockRegion(a.Handle_, 0, 4, IsamLockWaitTotal, IsamLockWaitStep));
    EXPECT_EQ(pauses.size(), 11u);

    pauses.clear();
    // With a total wait of 0 there is a single attempt and no pause; a holds the region from the
    // call before.
    EXPECT_FALSE(IsamLockRegion(b.Handle_, 0, 4, 0, 0));
    EXPECT_TRUE(pauses.empty());
}

TEST_F(Locks, RetryPausesStayInTheirRanges) {
    std::vector<int> pauses;
    IsamSetDelayHook([&](int ms) { pauses.push_back(ms); });
    IsamSeedRandom(7);
    // The seed is fixed, so the 3000 draws repeat exactly and must reach both ends of the range,
    // not merely stay within it.
    for (int i = 0; i < 3000; ++i) IsamRetryDelay(0);
    EXPECT_EQ(*std::min_element(pauses.begin(), pauses.end()), 1);
    EXPECT_EQ(*std::max_element(pauses.begin(), pauses.end()), 90);
    pauses.clear();
    for (int i = 0; i < 3000; ++i) IsamRetryDelay(-100);
    EXPECT_EQ(*std::min_element(pauses.begin(), pauses.end()), 1);
    EXPECT_EQ(*std::max_element(pauses.begin(), pauses.end()), 30);
}

TEST_F(Locks, ClosingAFileReleasesItsRegions) {
    start(2, 16);
    ASSERT_TRUE(IsamLockRegion(a.Handle_, 0, 4, 0, 0));
    ASSERT_TRUE(IsamLockRegion(a.Handle_, 30, 2, 0, 0));
    // Kept in a copy because the count is asked for after the close.
    const int h = a.Handle_;
    ASSERT_TRUE(IsamFileClose(a));
    EXPECT_EQ(IsamLockUseCount(h, 0), 0);
    EXPECT_TRUE(freeForOthers(0, 64));
    // Opened again so that TearDown finds a as SetUp left it.
    ASSERT_TRUE(IsamFileOpen(a, true, false, false));
}

TEST_F(Locks, UnknownLockModeIsRefusedAtStart) {
    // The engine has to be down first, so that the refused start with mode 1 is what leaves it not
    // started.
    stopEngine();
    EXPECT_EQ(IsamInitEngine(1, 16), 0);
    EXPECT_EQ(IsamStatusCode, 10310);
    EXPECT_FALSE(IsamEngineStarted());
}
