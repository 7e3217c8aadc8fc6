// Two programs on one file block: share modes, region locks between processes and
// handles, the shared open with its dialogue file and station number.
#include "isam_fixture.h"

#include "isam/isamnet.h"

#include <csignal>

using namespace isamtest;

namespace {

class Sharing : public IsamTest {
protected:
    void SetUp() override {
        IsamTest::SetUp();
        create(40, {{8, false}});
        IsamFileBlock* fb = open();
        std::int32_t n = 0;
        for (int i = 0; i < 3; ++i) IsamAddRec(fb, n, record(40, static_cast<std::uint8_t>('a' + i)).data());
        IsamCloseFileBlock(fb);
        start(2, 16);
    }
    IsamFileBlock* openShared(bool readOnly = false) {
        IsamFileBlock* fb = nullptr;
        IsamOpenFileBlock(fb, name(), readOnly, false, false, true, false);
        return fb;
    }
    // What another program finds: 1 exclusive open, 2 shared open, 4 delete, 8 rename
    // (a bit set when the action succeeded).
    int whatAnotherProgramCanDo() {
        const int status = inChild([&] {
            int r = 0;
            IsamFileBlock* fb = nullptr;
            IsamOpenFileBlock(fb, name(), false, false, false, false, false);
            if (fb) r |= 1, IsamCloseFileBlock(fb);
            fb = openShared();
            if (fb) r |= 2, IsamCloseFileBlock(fb);
            IsamFile f;
            IsamFileInit(f, name("T.DAT"));
            if (IsamFileErase(f)) r |= 4;
            if (IsamFileRename(f, name("U.DAT"))) r |= 8;
            return r;
        });
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
};

} // namespace

TEST_F(Sharing, AnExclusiveOpenKeepsEveryOtherProgramOut) {
    start(0, 16);
    IsamFileBlock* fb = open();
    ASSERT_NE(fb, nullptr);
    EXPECT_EQ(whatAnotherProgramCanDo(), 0);
    IsamCloseFileBlock(fb);
    EXPECT_TRUE(std::filesystem::exists(path("T.DAT")));
}

TEST_F(Sharing, SharedOpensCoexistButExcludeExclusiveOnes) {
    IsamFileBlock* fb = openShared();
    ASSERT_NE(fb, nullptr) << IsamStatusCode;
    EXPECT_EQ(whatAnotherProgramCanDo(), 2);
    IsamCloseFileBlock(fb);
    EXPECT_TRUE(IsamStatusOk);
}

TEST_F(Sharing, ASharedOpenWritesTheDialogueHead) {
    create(40, std::vector<IsamKeyDef>(7, {4, false}), "S");
    IsamFileBlock* fb = nullptr;
    IsamOpenFileBlock(fb, name("S"), false, false, false, true, false);
    ASSERT_NE(fb, nullptr) << IsamStatusCode;
    const std::uint16_t own = fb->NSP->LocalWSNr;
    ASSERT_GE(own, 1);
    ASSERT_LE(own, 5);
    // (7 + 1) div 8 + 1 = 2 bytes a slot, slots 0..5: 3 + 12 bytes.
    const Bytes dia = bytes("S.DIA");
    ASSERT_EQ(dia.size(), 15u);
    EXPECT_EQ(dia[1], 0xD0);
    EXPECT_EQ(dia[2], 0x07);
    for (int slot = 0; slot <= 5; ++slot) {
        const std::uint8_t want = slot == 0 || slot == own ? 0x00 : 0xFF;
        EXPECT_EQ(dia[static_cast<std::size_t>(3 + 2 * slot)], want) << slot;
        EXPECT_EQ(dia[static_cast<std::size_t>(4 + 2 * slot)], want) << slot;
    }
    // A second station of the same block takes another number.
    IsamFileBlock* second = nullptr;
    IsamOpenFileBlock(second, name("S"), false, false, false, true, false);
    ASSERT_NE(second, nullptr) << IsamStatusCode;
    EXPECT_NE(second->NSP->LocalWSNr, own);
    IsamCloseFileBlock(second);
    IsamCloseFileBlock(fb);
    EXPECT_EQ(size("S.DIA"), 15);
}

TEST_F(Sharing, ADialogueFileToSetUpNeedsAStationThatIsAlone) {
    IsamFileBlock* fb = openShared();
    ASSERT_NE(fb, nullptr);
    std::filesystem::resize_file(path("T.DIA"), 1);
    IsamFileBlock* second = openShared();
    EXPECT_EQ(second, nullptr);
    EXPECT_EQ(IsamStatusCode, 10360);
    IsamCloseFileBlock(fb);
    second = openShared();
    EXPECT_NE(second, nullptr) << IsamStatusCode;
    IsamCloseFileBlock(second);
}

TEST_F(Sharing, AHeldRegionIsRefusedToOtherHandlesAndProcessesUntilItsHolderDies) {
    IsamFile mine, other;
    IsamFileInit(mine, name("T.DAT"));
    IsamFileInit(other, name("T.DAT"));
    ASSERT_TRUE(IsamFileOpen(mine, true, false, false));
    ASSERT_TRUE(IsamFileOpen(other, true, false, false));
    ASSERT_TRUE(IsamLockRegion(mine.Handle_, 80, 4, 0, 0));
    EXPECT_FALSE(IsamLockRegion(other.Handle_, 80, 4, 0, 0));
    int status = inChild([&] {
        IsamFile f;
        IsamFileInit(f, name("T.DAT"));
        if (!IsamFileOpen(f, true, false, false)) return 2;
        return IsamLockRegion(f.Handle_, 82, 1, 0, 0) ? 1 : 0;
    });
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ASSERT_TRUE(IsamUnlockRegion(mine.Handle_, 80, 4));

    // A child takes the region and is killed: the region is free again.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    if (child == 0) {
        IsamFile f;
        IsamFileInit(f, name("T.DAT"));
        const char ok = IsamFileOpen(f, true, false, false) && IsamLockRegion(f.Handle_, 80, 4, 0, 0) ? 'y' : 'n';
        if (write(ready[1], &ok, 1) != 1) _exit(3);
        for (;;) pause();
    }
    char got = 0;
    ASSERT_EQ(read(ready[0], &got, 1), 1);
    EXPECT_EQ(got, 'y');
    EXPECT_FALSE(IsamLockRegion(mine.Handle_, 80, 4, 0, 0));
    kill(child, SIGKILL);
    waitpid(child, &status, 0);
    EXPECT_TRUE(IsamLockRegion(mine.Handle_, 80, 4, 0, 0));
    close(ready[0]);
    close(ready[1]);
    IsamFileClose(mine);
    IsamFileClose(other);
}

// Windows locks are mandatory: a locked record cannot be read, except through the read
// in spite of the lock, which reads all but its first four bytes.
TEST_F(Sharing, ALockedRecordReadsAsAConflictOrInSpiteOfTheLock) {
    IsamFileBlock* fb = openShared();
    ASSERT_NE(fb, nullptr) << IsamStatusCode;
    IsamFile holder;
    IsamFileInit(holder, name("T.DAT"));
    ASSERT_TRUE(IsamFileOpen(holder, true, false, false));
    ASSERT_TRUE(IsamLockRegion(holder.Handle_, 2 * 40, 4, 0, 0));
    Bytes rec(40, 0xEE);
    IsamGetRec(fb, 2, rec.data());
    EXPECT_EQ(IsamStatusCode, 10397);
    IsamGetRecInSpiteOfLock(fb, 2, rec.data());
    EXPECT_EQ(IsamStatusCode, 10205);
    EXPECT_EQ(rec[0], 0xEE);
    EXPECT_EQ(Bytes(rec.begin() + 4, rec.end()), Bytes(36, 'b'));
    IsamGetRec(fb, 3, rec.data());
    EXPECT_TRUE(IsamStatusOk);
    EXPECT_EQ(rec, record(40, 'c'));
    // Without the write lock of the block a shared block takes no change.
    std::int32_t n = 0;
    IsamAddRec(fb, n, rec.data());
    EXPECT_EQ(IsamStatusCode, 10398);
    IsamFileClose(holder);
    IsamCloseFileBlock(fb);
}

TEST_F(Sharing, ReadOnlyAndAllStationsReadOnlyOpens) {
    // A read-only station cannot set up the missing dialogue file.
    IsamFileBlock* fb = openShared(true);
    EXPECT_EQ(fb, nullptr);
    EXPECT_EQ(IsamStatusCode, 10440);
    EXPECT_FALSE(std::filesystem::exists(path("T.DIA")));
    // When every program only reads, no dialogue file and no station number are needed.
    IsamOpenFileBlock(fb, name(), false, true, false, true, false);
    ASSERT_NE(fb, nullptr) << IsamStatusCode;
    EXPECT_EQ(fb->NSP->LocalWSNr, 0);
    EXPECT_TRUE(fb->ReadOnlyFB);
    Bytes rec(40);
    IsamGetRec(fb, 1, rec.data());
    EXPECT_EQ(rec, record(40, 'a'));
    IsamCloseFileBlock(fb);
    EXPECT_FALSE(std::filesystem::exists(path("T.DIA")));
    // Once a writing station has set it up, a read-only station opens it.
    IsamFileBlock* writer = openShared();
    ASSERT_NE(writer, nullptr);
    fb = openShared(true);
    ASSERT_NE(fb, nullptr) << IsamStatusCode;
    EXPECT_GE(fb->NSP->LocalWSNr, 1);
    IsamCloseFileBlock(fb);
    IsamCloseFileBlock(writer);
}

TEST_F(Sharing, InSingleUserModeASharedOpenKeepsOneSlot) {
    start(0, 16);
    IsamFileBlock* fb = openShared();
    ASSERT_NE(fb, nullptr) << IsamStatusCode;
    EXPECT_EQ(fb->NSP->LocalWSNr, 0);
    EXPECT_EQ(bytes("T.DIA"), (Bytes{0, 0xD0, 0x07, 0}));
    IsamCloseFileBlock(fb);
    fb = openShared();
    ASSERT_NE(fb, nullptr) << IsamStatusCode;
    IsamCloseFileBlock(fb);
    EXPECT_EQ(size("T.DIA"), 4);
}
