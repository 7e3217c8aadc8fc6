// The file primitives and the engine status: error numbers, the first and latest failing
// system call, exact reads, truncation, share modes, memory mode and mandatory locks.
#include "isam_fixture.h"

#include "isam/isamfile.h"

#include <csignal>
#include <sys/resource.h>

using namespace isamtest;

using FileLayer = IsamTest;

TEST_F(FileLayer, MissingFileKeepsTheFirstSystemErrorThroughASecondFailure) {
    IsamClearStatus();
    IsamFile f;
    IsamFileInit(f, name("missing.dat"));
    EXPECT_FALSE(IsamFileOpen(f, false, false, false));
    EXPECT_EQ(IsamStatusCode, 9903);
    EXPECT_EQ(IsamOsFunc, 0x6C00);
    EXPECT_EQ(IsamOsError, 2);

    IsamFile g;
    IsamFileInit(g, name("nofolder/x.dat"));
    EXPECT_FALSE(IsamFileOpen(g, false, false, false));
    EXPECT_EQ(IsamStatusCode, 9900);
    EXPECT_EQ(IsamLastOsError, 3);
    EXPECT_EQ(IsamOsFunc, 0x6C00);
    EXPECT_EQ(IsamOsError, 2);

    IsamClearStatus();
    EXPECT_TRUE(IsamStatusOk);
    EXPECT_EQ(IsamOsError, 0);
}

TEST_F(FileLayer, ErrorNumbersOfOpenCreateEraseAndRename) {
    dir.write("there.dat", "x");
    dir.write("other.dat", "y");
    struct Case {
        const char* what;
        std::function<bool()> call;
        std::int32_t code;
    };
    IsamFile there;
    IsamFileInit(there, name("there.dat"));
    const Case cases[] = {
        {"create in a missing folder",
         [&] {
             IsamFile f;
             IsamFileInit(f, name("no/x.dat"));
             return IsamFileCreate(f, false);
         },
         9900},
        {"erase a missing file",
         [&] {
             IsamFile f;
             IsamFileInit(f, name("gone.dat"));
             return IsamFileErase(f);
         },
         9903},
        {"rename onto an existing file", [&] { return IsamFileRename(there, name("other.dat")); }, 10140},
        {"name longer than 2000 characters",
         [&] {
             IsamFile f;
             IsamFileInit(f, name(std::string(2100, 'a')));
             return IsamFileOpen(f, false, false, false);
         },
         10140},
    };
    for (const Case& c : cases) {
        IsamClearStatus();
        EXPECT_FALSE(c.call()) << c.what;
        EXPECT_EQ(IsamStatusCode, c.code) << c.what;
    }
    EXPECT_EQ(dir.read("other.dat"), "y");
}

TEST_F(FileLayer, ReadPastTheEndIs10070WithoutASystemError) {
    dir.write("f.dat", "abcdef");
    IsamFile f;
    IsamFileInit(f, name("f.dat"));
    ASSERT_TRUE(IsamFileOpen(f, false, false, false));
    IsamClearStatus();
    char buf[8];
    EXPECT_TRUE(IsamFileReadAt(f, 2, 4, buf));
    EXPECT_EQ(std::string(buf, 4), "cdef");
    EXPECT_FALSE(IsamFileReadAt(f, 4, 4, buf));
    EXPECT_EQ(IsamStatusCode, 10070);
    EXPECT_EQ(IsamOsError, 0);
    std::int32_t count = 0;
    IsamClearStatus();
    EXPECT_TRUE(IsamFileSeek(f, 4) && IsamFileReadAvail(f, buf, 8, count));
    EXPECT_EQ(count, 2);
    EXPECT_TRUE(IsamFileClose(f));
    EXPECT_EQ(f.Handle_, -1);
}

TEST_F(FileLayer, WriteOfLengthZeroCutsTheFile) {
    dir.write("f.dat", "0123456789");
    IsamFile f;
    IsamFileInit(f, name("f.dat"));
    ASSERT_TRUE(IsamFileOpen(f, false, false, false));
    EXPECT_TRUE(IsamFileWriteAt(f, 4, 0, nullptr));
    std::int64_t s = 0;
    EXPECT_TRUE(IsamFileSize(f, s));
    EXPECT_EQ(s, 4);
    EXPECT_TRUE(IsamFileWriteAt(f, 6, 2, "XY"));
    IsamFileClose(f);
    EXPECT_EQ(dir.read("f.dat"), std::string("0123\0\0XY", 8));
}

TEST_F(FileLayer, OffsetsBeyondTheEngineRangeAreRefusedNotWrapped) {
    dir.write("f.dat", "abc");
    IsamFile f;
    IsamFileInit(f, name("f.dat"));
    ASSERT_TRUE(IsamFileOpen(f, false, false, false));
    char buf[4];
    for (std::int64_t at : {std::int64_t{-4}, std::int64_t{0x80000000LL}, std::int64_t{0x100000000LL}}) {
        IsamClearStatus();
        EXPECT_FALSE(IsamFileReadAt(f, at, 3, buf)) << at;
        EXPECT_EQ(IsamStatusCode, 10140) << at;
        IsamClearStatus();
        EXPECT_FALSE(IsamFileWriteAt(f, at, 3, "xyz")) << at;
    }
    IsamFileClose(f);
    EXPECT_EQ(dir.read("f.dat"), "abc");
}

TEST_F(FileLayer, SavedStatusKeepsTheLow16BitsOfTheSystemError) {
    IsamStatusOk = false;
    IsamStatusCode = 10140;
    IsamOsFunc = 0x3F00;
    IsamOsError = 0x12345;
    const IsamSavedStatus s = IsamSaveStatus();
    IsamClearStatus();
    IsamRestoreStatus(s);
    EXPECT_FALSE(IsamStatusOk);
    EXPECT_EQ(IsamStatusCode, 10140);
    EXPECT_EQ(IsamOsFunc, 0x3F00);
    EXPECT_EQ(IsamOsError, 0x2345);
}

// Windows share modes: an exclusive open excludes every other, shared opens coexist, and
// create, delete and rename wait for nobody else to have the file.
TEST_F(FileLayer, ShareModesBetweenTwoHandles) {
    dir.write("f.dat", "data");
    IsamFile a, b;
    IsamFileInit(a, name("f.dat"));
    IsamFileInit(b, name("f.dat"));
    ASSERT_TRUE(IsamFileOpen(a, true, false, false));
    EXPECT_TRUE(IsamFileOpen(b, true, true, false));
    IsamFileClose(b);
    IsamClearStatus();
    EXPECT_FALSE(IsamFileOpen(b, false, false, false));
    EXPECT_EQ(IsamStatusCode, 10140);
    EXPECT_EQ(IsamLastOsError, zv::isamos::kSharingViolation);
    IsamClearStatus();
    EXPECT_FALSE(IsamFileCreate(b, false));
    EXPECT_FALSE(IsamFileErase(b));
    EXPECT_FALSE(IsamFileRename(b, name("g.dat")));
    IsamFileClose(a);
    EXPECT_EQ(dir.read("f.dat"), "data");

    ASSERT_TRUE(IsamFileOpen(a, false, false, false));
    IsamClearStatus();
    EXPECT_FALSE(IsamFileOpen(b, true, true, false));
    IsamFileClose(a);
    IsamClearStatus();
    EXPECT_TRUE(IsamFileRename(a, name("g.dat")));
    EXPECT_TRUE(std::filesystem::exists(path("g.dat")));
}

TEST_F(FileLayer, TheNameIsFoundIgnoringCase) {
    dir.write("t.dat", "lower");
    IsamFile f;
    IsamFileInit(f, name("T.DAT"));
    ASSERT_TRUE(IsamFileOpen(f, false, true, false));
    char buf[5];
    EXPECT_TRUE(IsamFileReadAt(f, 0, 5, buf));
    EXPECT_EQ(std::string(buf, 5), "lower");
    IsamFileClose(f);
}

TEST_F(FileLayer, MemoryModeWorksOnTheCopyAndClosingReleasesIt) {
    dir.write("f.dat", "0123456789");
    IsamFile f;
    IsamFileInit(f, name("f.dat"));
    ASSERT_TRUE(IsamFileOpen(f, false, false, true));
    ASSERT_TRUE(f.mem);
    EXPECT_TRUE(IsamFileWriteAt(f, 8, 4, "ABCD"));
    char buf[4];
    EXPECT_TRUE(IsamFileReadAt(f, 9, 3, buf));
    EXPECT_EQ(std::string(buf, 3), "BCD");
    std::int64_t s = 0;
    EXPECT_TRUE(IsamFileSize(f, s));
    EXPECT_EQ(s, 12);
    EXPECT_TRUE(IsamFileClose(f));
    EXPECT_FALSE(f.mem);
    EXPECT_EQ(f.Handle_, -1);
    EXPECT_EQ(dir.read("f.dat"), "0123456789");
}

TEST_F(FileLayer, MappedReadNearTheEndCopiesOnlyWhatExists) {
    dir.write("f.dat", "0123456789");
    IsamFile f;
    IsamFileInit(f, name("f.dat"));
    ASSERT_TRUE(IsamFileOpen(f, false, true, true));
    std::int64_t size = 0;
    const std::uint8_t* p = nullptr;
    ASSERT_TRUE(zv::isamos::mapReadOnly(f.Handle_, p, size));
    f.MapPointer = p;
    f.MapHandle = true;
    f.MapFSize = static_cast<std::int32_t>(size);
    char buf[8] = {};
    std::int32_t count = 0;
    EXPECT_TRUE(IsamOsSeek(f, 7));
    EXPECT_TRUE(IsamOsRead(f, buf, 8, count));
    EXPECT_EQ(count, 3);
    EXPECT_EQ(std::string(buf, 3), "789");
    EXPECT_TRUE(IsamFileClose(f));
    EXPECT_EQ(f.MapPointer, nullptr);
    EXPECT_FALSE(f.mem);
}

// Windows region locks are mandatory: a handle that checks them cannot read or write a
// range another handle holds, but everything beside it.
TEST_F(FileLayer, MandatoryLocksRefuseTransfersOverAForeignRegion) {
    dir.write("f.dat", std::string(100, 'x'));
    IsamFile holder, reader;
    IsamFileInit(holder, name("f.dat"));
    IsamFileInit(reader, name("f.dat"));
    ASSERT_TRUE(IsamFileOpen(holder, true, false, false));
    ASSERT_TRUE(IsamFileOpen(reader, true, false, false));
    reader.mandatoryLocks = true;
    ASSERT_TRUE(IsamOsLockRegion(holder.Handle_, 40, 4));
    char buf[10];
    IsamClearStatus();
    EXPECT_FALSE(IsamFileReadAt(reader, 38, 4, buf));
    EXPECT_EQ(IsamStatusCode, 10140);
    EXPECT_EQ(IsamLastOsError, zv::isamos::kLockViolation);
    IsamClearStatus();
    EXPECT_FALSE(IsamFileWriteAt(reader, 43, 2, "zz"));
    EXPECT_TRUE(IsamFileReadAt(reader, 30, 10, buf));
    EXPECT_TRUE(IsamFileReadAt(holder, 40, 4, buf));
    EXPECT_TRUE(IsamOsUnlockRegion(holder.Handle_, 40, 4));
    EXPECT_TRUE(IsamFileReadAt(reader, 38, 4, buf));
    IsamFileClose(holder);
    IsamFileClose(reader);
}

// A full disk (here: the file-size limit) is a short write, 10075, never a lock conflict.
TEST_F(FileLayer, AWriteThatDoesNotFitIsAShortWrite) {
    dir.write("f.dat", std::string(900, 'x'));
    const int status = inChild([&] {
        signal(SIGXFSZ, SIG_IGN);
        rlimit lim{1000, 1000};
        if (setrlimit(RLIMIT_FSIZE, &lim) != 0) return 2;
        IsamFile f;
        IsamFileInit(f, name("f.dat"));
        if (!IsamFileOpen(f, false, false, false)) return 3;
        IsamClearStatus();
        const std::string data(200, 'y');
        if (IsamFileWriteAt(f, 900, 200, data.data())) return 4;
        return IsamStatusCode == 10075 ? 0 : 5;
    });
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(size("f.dat"), 1000);
}
