// Stations sharing a file block in lock mode 2: the write lock and the publication of
// changes into the other stations' slots, synchronisation under the read lock, station
// numbers, record locks, and two processes adding to one block.
#include "isam_fixture.h"

#include "isam/isamkeys.h"
#include "isam/isamnet.h"
#include "isam/isamshare.h"

#include <cstdio>
#include <random>
#include <set>

using namespace isamtest;

namespace {

constexpr std::int32_t kLen = 40;

class Stations : public IsamTest {
protected:
    std::vector<IsamFileBlock*> open_;

    void SetUp() override {
        IsamTest::SetUp();
        create(kLen, std::vector<IsamKeyDef>(9, {8, false}));
        start(2, 16);
        // Lock waits retry at once instead of sleeping.
        IsamSetDelayHook([](int) {});
    }
    void TearDown() override {
        for (IsamFileBlock*& fb : open_)
            if (fb) IsamCloseFileBlock(fb);
        IsamTest::TearDown();
    }
    IsamFileBlock* station() {
        IsamFileBlock* fb = nullptr;
        IsamOpenFileBlock(fb, name(), false, false, false, true, false);
        if (fb) open_.push_back(fb);
        return fb;
    }
    Bytes slot(int n) {
        const Bytes d = bytes("T.DIA");
        return Bytes(d.begin() + 3 + 2 * n, d.begin() + 5 + 2 * n);
    }
};

} // namespace

TEST_F(Stations, AChangeIsPublishedToTheOtherSlotsAndReadUnderTheReadLock) {
    IsamFileBlock* one = station();
    IsamFileBlock* two = station();
    ASSERT_NE(one, nullptr);
    ASSERT_NE(two, nullptr) << IsamStatusCode;
    // 9 keys: (9 + 1) div 8 + 1 = 2 bytes a slot; 3 + 2 x 6 bytes.
    EXPECT_EQ(two->NSP->SetLen, 2);
    EXPECT_EQ(size("T.DIA"), 15);
    const int own2 = IsamGetInternalDialogID(two);
    const int own1 = IsamGetInternalDialogID(one);
    ASSERT_NE(own1, own2);
    // A read by each station clears its slot.
    EXPECT_EQ(IsamUsedRecs(one), 0);
    EXPECT_EQ(IsamUsedRecs(two), 0);
    EXPECT_EQ(slot(own1), Bytes({0, 0}));

    std::int32_t nr = 0;
    IsamAddRec(two, nr, record(kLen, 'x').data());
    EXPECT_EQ(IsamStatusCode, 10398);
    IsamLockFileBlock(two);
    ASSERT_TRUE(IsamStatusOk) << IsamStatusCode;
    EXPECT_TRUE(IsamFileBlockIsLocked(two));
    IsamAddRec(two, nr, record(kLen, 'x').data());
    IsamAddKey(two, 1, nr, "ONE");
    IsamAddKey(two, 3, nr, "THREE");
    ASSERT_TRUE(IsamStatusOk) << IsamStatusCode;
    IsamUnLockFileBlock(two);
    ASSERT_TRUE(IsamStatusOk) << IsamStatusCode;
    // Bits 0 (data), 1 and 3 (the changed keys) and 10 (anything): 0B 04.
    // The slots of numbers nobody holds kept every bit from the first open.
    for (int s = 1; s <= 5; ++s)
        EXPECT_EQ(slot(s), s == own2 ? Bytes({0, 0}) : s == own1 ? Bytes({0x0B, 0x04}) : Bytes({0xFF, 0xFF})) << s;

    // Station one still has its old headers until it synchronises.
    EXPECT_EQ(one->DID[0].NumberAlloc, 0);
    IsamReadLockFileBlock(one);
    ASSERT_TRUE(IsamStatusOk) << IsamStatusCode;
    EXPECT_TRUE(IsamFileBlockIsReadLocked(one));
    EXPECT_EQ(one->DID[0].NumberAlloc, 1);
    EXPECT_EQ(slot(own1), Bytes({0, 0}));
    std::int32_t ref = 0;
    IsamFindKey(one, 3, ref, "THREE");
    EXPECT_TRUE(IsamStatusOk) << IsamStatusCode;
    EXPECT_EQ(ref, 1);
    // Station two cannot take the write lock while station one reads.
    IsamLockFileBlock(two);
    EXPECT_EQ(IsamStatusCode, 10330);
    IsamUnLockFileBlock(one);
    EXPECT_FALSE(IsamFileBlockIsReadLocked(one));

    // A reading operation without a lock synchronises for itself.
    IsamLockFileBlock(two);
    IsamAddRec(two, nr, record(kLen, 'y').data());
    IsamAddKey(two, 1, nr, "TWO");
    // Giving up the write lock for the read lock publishes too.
    IsamReadLockFileBlock(two);
    EXPECT_TRUE(IsamFileBlockIsReadLocked(two));
    EXPECT_FALSE(IsamFileBlockIsLocked(two));
    EXPECT_EQ(IsamUsedRecs(one), 2);
    IsamFindKey(one, 1, ref, "TWO");
    EXPECT_EQ(ref, 2);
}

TEST_F(Stations, AStationReadingBetweenTheHeadAndTheOwnSlotDoesNotStopASynchronisation) {
    IsamFileBlock* a = station();
    IsamFileBlock* b = station();
    IsamFileBlock* writer = station();
    ASSERT_NE(writer, nullptr) << IsamStatusCode;
    IsamFileBlock* low = IsamGetInternalDialogID(a) < IsamGetInternalDialogID(b) ? a : b;
    IsamFileBlock* high = low == a ? b : a;
    std::int32_t nr = 0;
    IsamLockFileBlock(writer);
    IsamAddRec(writer, nr, record(kLen, 'x').data());
    IsamUnLockFileBlock(writer);
    ASSERT_TRUE(IsamStatusOk) << IsamStatusCode;
    // The lower station holds its slot locked; the higher one's temporary read lock and
    // read lock still see the new record.
    IsamReadLockFileBlock(low);
    ASSERT_TRUE(IsamStatusOk) << IsamStatusCode;
    EXPECT_EQ(IsamUsedRecs(high), 1);
    EXPECT_TRUE(IsamStatusOk) << IsamStatusCode;
    IsamReadLockFileBlock(high);
    EXPECT_TRUE(IsamFileBlockIsReadLocked(high)) << IsamStatusCode;
    EXPECT_EQ(slot(IsamGetInternalDialogID(high)), Bytes({0, 0}));
}

TEST_F(Stations, ASixthStationFindsNoNumber) {
    for (int i = 0; i < 5; ++i) ASSERT_NE(station(), nullptr) << IsamStatusCode;
    IsamFileBlock* sixth = nullptr;
    IsamOpenFileBlock(sixth, name(), false, false, false, true, false);
    EXPECT_EQ(sixth, nullptr);
    EXPECT_EQ(IsamStatusCode, 10306);
}

TEST_F(Stations, ARecordLockedByAnotherStation) {
    IsamFileBlock* one = station();
    IsamFileBlock* two = station();
    ASSERT_NE(two, nullptr);
    IsamLockFileBlock(one);
    std::int32_t nr = 0;
    Bytes rec = record(kLen, 'r');
    for (int i = 0; i < 3; ++i) IsamAddRec(one, nr, rec.data());
    IsamUnLockFileBlock(one);
    IsamLockRec(one, 2);
    IsamLockRec(one, 2); // held already: nothing more
    ASSERT_TRUE(IsamStatusOk);
    EXPECT_TRUE(IsamRecIsLocked(one, 2));
    EXPECT_FALSE(IsamRecIsLocked(two, 2));

    IsamLockRec(two, 2);
    EXPECT_EQ(IsamStatusCode, 10335);
    EXPECT_FALSE(IsamAnyRecIsLocked(two));
    Bytes got(kLen, 0xEE);
    IsamGetRec(two, 2, got.data());
    EXPECT_EQ(IsamStatusCode, 10397);
    IsamGetRecInSpiteOfLock(two, 2, got.data());
    EXPECT_EQ(IsamStatusCode, 10205);
    EXPECT_EQ(Bytes(got.begin(), got.begin() + 4), Bytes(4, 0xEE));
    EXPECT_EQ(Bytes(got.begin() + 4, got.end()), Bytes(rec.begin() + 4, rec.end()));
    IsamGetRec(two, 3, got.data());
    EXPECT_TRUE(IsamStatusOk);

    // Unlocking a record not held does nothing; unlocking all frees record 2.
    IsamUnLockRec(one, 3);
    EXPECT_TRUE(IsamStatusOk);
    for (std::int32_t n : {1, 3}) IsamLockRec(one, n);
    EXPECT_TRUE(IsamAnyRecIsLocked(one));
    IsamUnLockAllRecs(one);
    EXPECT_FALSE(IsamAnyRecIsLocked(one));
    IsamLockRec(two, 2);
    EXPECT_TRUE(IsamStatusOk) << IsamStatusCode;
}

// A station that has read many records (its reads no longer go to the file one by one)
// still sees another station's change and new record at its next read, and still finds
// a record the other station locked unreadable.
TEST_F(Stations, AStationReadingOftenStillSeesChangesAndRecordLocks) {
    IsamFileBlock* reader = station();
    IsamFileBlock* writer = station();
    ASSERT_NE(writer, nullptr) << IsamStatusCode;
    std::int32_t nr = 0;
    IsamLockFileBlock(writer);
    for (int i = 0; i < 50; ++i) IsamAddRec(writer, nr, record(kLen, static_cast<std::uint8_t>('A' + i % 26)).data());
    IsamUnLockFileBlock(writer);
    ASSERT_TRUE(IsamStatusOk) << IsamStatusCode;
    Bytes got(kLen, 0);
    for (int round = 0; round < 3; ++round)
        for (std::int32_t n = 1; n <= 50; ++n) {
            IsamGetRec(reader, n, got.data());
            ASSERT_TRUE(IsamStatusOk) << IsamStatusCode;
            ASSERT_EQ(got, record(kLen, static_cast<std::uint8_t>('A' + (n - 1) % 26))) << n;
        }

    IsamLockFileBlock(writer);
    IsamPutRec(writer, 7, record(kLen, 'z').data());
    IsamAddRec(writer, nr, record(kLen, 'n').data());
    IsamUnLockFileBlock(writer);
    ASSERT_TRUE(IsamStatusOk) << IsamStatusCode;
    EXPECT_EQ(nr, 51);
    IsamGetRec(reader, 7, got.data());
    EXPECT_TRUE(IsamStatusOk) << IsamStatusCode;
    EXPECT_EQ(got, record(kLen, 'z'));
    IsamGetRec(reader, 51, got.data());
    EXPECT_TRUE(IsamStatusOk) << IsamStatusCode;
    EXPECT_EQ(got, record(kLen, 'n'));
    EXPECT_EQ(IsamUsedRecs(reader), 51);

    IsamLockRec(writer, 9);
    ASSERT_TRUE(IsamStatusOk) << IsamStatusCode;
    IsamGetRec(reader, 9, got.data());
    EXPECT_EQ(IsamStatusCode, 10397);
    IsamGetRec(reader, 10, got.data());
    EXPECT_TRUE(IsamStatusOk) << IsamStatusCode;
    IsamUnLockRec(writer, 9);
    IsamGetRec(reader, 9, got.data());
    EXPECT_TRUE(IsamStatusOk) << IsamStatusCode;
    EXPECT_EQ(got, record(kLen, 'I'));
}

// Two processes each add records with random keys, each add under its own write lock.
TEST_F(Stations, TwoProcessesAddingLeaveTheBlockConsistent) {
    constexpr int kEach = 1500;
    auto worker = [&](unsigned seed) {
        return [&, seed] {
            // Real waits: the other process holds its locks for a while.
            IsamSetDelayHook({});
            IsamFileBlock* fb = nullptr;
            IsamOpenFileBlock(fb, name(), false, false, false, true, false);
            if (!fb) return std::fprintf(stderr, "open %d\n", IsamStatusCode), 2;
            std::mt19937 rng(seed);
            for (int i = 0; i < kEach; ++i) {
                do IsamLockFileBlock(fb);
                while (IsamStatusCode == 10330);
                if (!IsamStatusOk) return 3;
                Bytes rec = record(kLen, static_cast<std::uint8_t>(seed));
                std::int32_t nr = 0;
                IsamAddRec(fb, nr, rec.data());
                // The last digit keeps the two processes' keys apart.
                do {
                    char key[16];
                    std::snprintf(key, sizeof key, "%06u%u", static_cast<unsigned>(rng() % 1000000), seed);
                    IsamAddKey(fb, 1, nr, key);
                } while (IsamStatusCode == 10230);
                if (!IsamStatusOk) return 4;
                IsamUnLockFileBlock(fb);
                if (!IsamStatusOk) return 6;
            }
            IsamCloseFileBlock(fb);
            return IsamStatusOk ? 0 : 7;
        };
    };
    // The first shared open sets the dialogue file up; the workers then find it ready.
    IsamFileBlock* first = station();
    ASSERT_NE(first, nullptr);
    IsamCloseFileBlock(first);
    open_.clear();
    pid_t pids[2];
    for (int w = 0; w < 2; ++w) {
        pids[w] = fork();
        if (pids[w] == 0) _exit(worker(static_cast<unsigned>(w + 1))());
    }
    for (pid_t pid : pids) {
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0);
    }
    start(0, 16);
    IsamFileBlock* fb = open();
    ASSERT_NE(fb, nullptr) << IsamStatusCode;
    EXPECT_EQ(IsamUsedRecs(fb), 2 * kEach);
    EXPECT_EQ(IsamUsedKeys(fb, 1), 2 * kEach);
    // The walk by key meets every record once.
    std::set<std::int32_t> refs;
    std::int32_t ref = 0;
    std::string key, last;
    IsamClearKey(fb, 1);
    for (IsamNextKey(fb, 1, ref, key); IsamStatusOk; IsamNextKey(fb, 1, ref, key)) {
        EXPECT_LT(IsamCompareKeys(last, key), 0);
        last = key;
        EXPECT_TRUE(refs.insert(ref).second) << ref;
    }
    EXPECT_EQ(IsamStatusCode, 10250);
    EXPECT_EQ(refs.size(), static_cast<std::size_t>(2 * kEach));
    EXPECT_EQ(*refs.begin(), 1);
    EXPECT_EQ(*refs.rbegin(), 2 * kEach);
    IsamCloseFileBlock(fb);
    EXPECT_EQ(bytes("T.DAT")[20], 0);
}
