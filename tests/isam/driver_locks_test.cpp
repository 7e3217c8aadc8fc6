// Lock conflicts: how often an engine call is repeated, the pauses between the attempts,
// when the user is asked and with which question; a second station holding the lock;
// the caller's own locks left as they were; no locking outside network mode.
#include "driver_fixture.h"

#include "isam/isamshare.h"

using namespace drivertest;

namespace {

struct RetryCase {
    const char* what;
    std::uint16_t retries;
    bool lockRequest; // counter from Retries - Retries div 8
    std::int32_t code;
    std::deque<bool> answers;
    int attempts;
    // One letter per pause: L up to 90 ms, S up to 30 ms.
    std::string pauses;
    std::vector<IFDUserMsgType> asked;
    std::int32_t cls;
};

TEST_F(DriverTest, ALockConflictIsRetriedWithPausesThenTheUserIsAsked) {
    using K = IFDUserMsgType;
    const RetryCase cases[] = {
        {"no retries", 0, false, 10399, {false}, 1, "", {K::IULockViolation}, 2},
        {"ten retries", 10, false, 10330, {false}, 10, "LLLLLSSSSS", {K::IULockFile}, 2},
        {"yes starts a new round", 10, false, 10335, {true, false}, 20, "LLLLLSSSSSLLLLLSSSSS", {K::IULockRec, K::IULockRec}, 2},
        {"lock request asks after an eighth", 16, true, 10332, {false}, 2, "SS", {K::IULockFile}, 2},
        {"drive not ready asks at once", 10, false, 10110, {false}, 1, "S", {K::IUDriveNotReady}, 2},
        {"no path asks at once", 10, false, 9900, {false}, 1, "S", {K::IUNoPathOrDriveNotReady}, 2},
        {"endless retries still ask for the drive", 0xFFFF, false, 10110, {false}, 1, "S", {K::IUDriveNotReady}, 2},
        {"other classes are not retried", 10, false, 10070, {}, 1, "", {}, 4},
    };
    Drv& d = driver("T");
    for (const auto& c : cases) {
        d.Retries = c.retries;
        answers.queue = c.answers;
        answers.asked.clear();
        waits.clear();
        int attempts = 0;
        const std::uint16_t start = c.lockRequest ? static_cast<std::uint16_t>(c.retries - c.retries / 8) : 0;
        const std::int32_t cls = d.retried(start, [&] {
            ++attempts;
            IsamClearStatus();
            IsamFail(c.code);
        });
        EXPECT_EQ(cls, c.cls) << c.what;
        EXPECT_EQ(attempts, c.attempts) << c.what;
        ASSERT_EQ(waits.size(), c.pauses.size()) << c.what;
        for (std::size_t i = 0; i < waits.size(); ++i) {
            EXPECT_GE(waits[i], 1) << c.what << " pause " << i;
            EXPECT_LE(waits[i], c.pauses[i] == 'L' ? 90 : 30) << c.what << " pause " << i;
        }
        ASSERT_EQ(answers.asked.size(), c.asked.size()) << c.what;
        for (std::size_t i = 0; i < c.asked.size(); ++i) {
            EXPECT_EQ(answers.asked[i].second, c.asked[i]) << c.what;
            EXPECT_EQ(answers.asked[i].first, "T");
        }
    }
    IsamClearStatus();
}

TEST_F(DriverTest, TheLongPausesSpanUpTo90Milliseconds) {
    Drv& d = driver("T");
    d.Retries = 2;
    answers.queue.assign(200, true);
    answers.queue.push_back(false);
    d.retried(0, [] { IsamFail(10399); });
    // Two pauses per round: the first of up to 90 ms, the second of up to 30 ms.
    int longest = 0;
    for (std::size_t i = 0; i < waits.size(); i += 2) longest = std::max(longest, waits[i]);
    EXPECT_GT(longest, 30);
    IsamClearStatus();
}

class SecondStation : public DriverTest {
protected:
    IsamFileBlock* other = nullptr;
    void SetUp() override {
        DriverTest::SetUp();
        startShell(2, 16);
    }
    void TearDown() override {
        if (other) IsamCloseFileBlock(other);
        DriverTest::TearDown();
    }
    // The same table opened by another station, which then takes the write lock.
    void otherStationLocks(Drv& d) {
        IsamOpenFileBlock(other, d.FileName, false, false, false, true, false);
        ASSERT_NE(other, nullptr) << IsamStatusCode;
        IsamLockFileBlock(other);
        ASSERT_TRUE(IsamStatusOk) << IsamStatusCode;
    }
};

TEST_F(SecondStation, AReadWaitingForTheWriteLockAsksThenGivesUp) {
    Drv& d = driver("T", true);
    create(d);
    ASSERT_EQ(add(d, "ONE", "A"), 1);
    otherStationLocks(d);
    answers.queue = {true, false};
    EXPECT_EQ(read(d, 1), -1);
    EXPECT_EQ(IFDMaxErrorClass, 2);
    EXPECT_EQ(stackNumbers(), std::vector<std::int32_t>{10332});
    ASSERT_EQ(answers.asked.size(), 2u);
    EXPECT_EQ(answers.asked[0].second, IFDUserMsgType::IULockFile);
    EXPECT_FALSE(d.IsReadLocked());

    // Once the other station lets go, the read goes through.
    IsamUnLockFileBlock(other);
    EXPECT_EQ(read(d, 1), 0);
    EXPECT_EQ(field(d.WorkBuffer, 4, 10), "ONE");
}

TEST_F(SecondStation, AStationHoldingALockIsNotAsked) {
    Drv& d = driver("T", true);
    Drv& held = driver("U", true);
    create(d);
    create(held);
    ASSERT_EQ(add(d, "ONE", "A"), 1);
    held.RunOperation(0x2004, false, [&] { held.biReadLockFileBlock(); });
    ASSERT_TRUE(held.IsReadLocked());
    otherStationLocks(d);
    EXPECT_EQ(read(d, 1), -1);
    EXPECT_EQ(IFDMaxErrorClass, 2);
    EXPECT_TRUE(answers.asked.empty());
    // A drive that is not ready is asked about all the same.
    answers.queue = {false};
    d.retried(0, [] { IsamFail(10110); });
    ASSERT_EQ(answers.asked.size(), 1u);
    EXPECT_EQ(answers.asked[0].second, IFDUserMsgType::IUDriveNotReady);
    IsamClearStatus();
}

TEST_F(SecondStation, TheCallersOwnLocksAreLeftAsTheyWere) {
    Drv& d = driver("T", true);
    create(d);
    // Under the caller's read lock a write takes the write lock and goes back to reading.
    d.RunOperation(0x2004, false, [&] { d.biReadLockFileBlock(); });
    ASSERT_TRUE(d.IsReadLocked());
    EXPECT_EQ(add(d, "ONE", "A"), 1);
    EXPECT_TRUE(d.IsReadLocked());
    EXPECT_FALSE(d.IsLocked());
    // Under the caller's write lock nothing is taken or given back.
    d.RunOperation(0x2003, false, [&] { d.biLockFileBlock(); });
    ASSERT_TRUE(d.IsLocked());
    EXPECT_EQ(add(d, "TWO", "B"), 2);
    EXPECT_TRUE(d.IsLocked());
    EXPECT_EQ(read(d, 2), 0);
    EXPECT_TRUE(d.IsLocked());
    // Without a lock of the caller the operation gives back what it took.
    d.RunOperation(0x2005, false, [&] { d.biUnLockFileBlock(); });
    EXPECT_EQ(add(d, "THREE", "C"), 3);
    EXPECT_FALSE(d.IsLocked());
    EXPECT_FALSE(d.IsReadLocked());
}

TEST_F(DriverTest, OutsideNetworkModeNothingLocks) {
    Drv& d = driver("T");
    create(d);
    EXPECT_FALSE(d.IsNet());
    EXPECT_EQ(add(d, "ONE", "A"), 1);
    d.RunOperation(0x3020, false, [&] {
        EXPECT_EQ(d.LockFileBlockAndCheck(), -1);
        EXPECT_EQ(d.ReadLockFileBlockAndCheck(), -1);
        EXPECT_FALSE(d.ExternLock);
        EXPECT_FALSE(d.ExternReadLock);
    });
    EXPECT_FALSE(d.IsLocked());
    EXPECT_FALSE(d.LockIsLeft());
    EXPECT_TRUE(IFDriverLow::ThisStationHoldsNoLock());
    EXPECT_TRUE(waits.empty());
}

} // namespace
