// The file primitives and the engine status: error numbers, the first and latest failing
// system call, exact reads, truncation, share modes, memory mode and mandatory locks.
#include "isam_fixture.h"

#include "isam/isamfile.h"

#include <csignal>
#include <sys/resource.h>

using namespace isamtest;

using FileLayer = IsamTest;

// IsamOsFunc and IsamOsError hold the first failing system call since the last IsamClearStatus,
// while IsamStatusCode and IsamLastOsError follow the latest failure.
TEST_F(FileLayer, MissingFileKeepsTheFirstSystemErrorThroughASecondFailure) {
    IsamClearStatus();
    IsamFile f;
    IsamFileInit(f, name("missing.dat"));
    EXPECT_FALSE(IsamFileOpen(f, false, false, false));
    EXPECT_EQ(IsamStatusCode, 9903);
    EXPECT_EQ(IsamOsFunc, 0x6C00);
    EXPECT_EQ(IsamOsError, 2);

    // The status is not cleared here: the missing folder moves the code from 9903 to 9900 and
    // IsamLastOsError to 3, but IsamOsError must stay 2, the error of the first open.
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
    // A plain POSIX rename would silently replace the target, so the old content shows that the
    // refusal came first.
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
    // The read before this one ended exactly at the size, 2 + 4 = 6; here 4 + 4 = 8 is two bytes
    // too far. Coming up short is an engine error, not a failed system call, so IsamOsError stays
    // 0.
    EXPECT_FALSE(IsamFileReadAt(f, 4, 4, buf));
    EXPECT_EQ(IsamStatusCode, 10070);
    EXPECT_EQ(IsamOsError, 0);
    std::int32_t count = 0;
    IsamClearStatus();
    // IsamFileReadAvail takes what is left and still succeeds, so its caller must look at count: 6
    // - 4 = 2 bytes.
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
    // A length of 0 sets the end of the file at the given offset, so a caller must not expect an
    // empty write to do nothing. No byte is taken from the buffer, hence the null pointer.
    EXPECT_TRUE(IsamFileWriteAt(f, 4, 0, nullptr));
    std::int64_t s = 0;
    EXPECT_TRUE(IsamFileSize(f, s));
    EXPECT_EQ(s, 4);
    // The offset lies two bytes past the new end 4, and the gap at 4 and 5 reads as zeros.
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
    // A negative offset, the first one above the signed 32-bit maximum 2147483647, and 2^32, which
    // cut to 32 bits would become 0 and overwrite the start of the file.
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
    // The saved form keeps 16 bits of this number: 0x12345 comes back as 0x2345.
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
    // That a itself is shared does not help, because b asks for the file alone while a still holds
    // it. The code is the general 10140, and only IsamLastOsError names the sharing conflict.
    EXPECT_FALSE(IsamFileOpen(b, false, false, false));
    EXPECT_EQ(IsamStatusCode, 10140);
    EXPECT_EQ(IsamLastOsError, zv::isamos::kSharingViolation);
    IsamClearStatus();
    // These three work on the name of b, which is closed, and are refused because a has the file
    // open. A create let through would have emptied the file, which the read below rules out.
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
    // Two of the four bytes replace 8 and 9 and two extend the copy, from 10 to 12 bytes. Closing
    // drops the copy without writing it back, so the file on disk keeps its 10.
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
    // From offset 7 only 10 - 7 = 3 of the 8 bytes exist. At this level a short read is a success
    // with a smaller count, unlike in IsamFileReadAt.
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
    // Bytes 38 to 41 overlap the locked 40 to 43 by two, which is enough to refuse the whole read.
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
    // The limit is set in a child, because an ordinary process cannot raise a lowered hard limit
    // again and it would stay for the tests that follow.
    const int status = inChild([&] {
        // By default this signal ends the process at the limit; ignored, it lets the write return
        // so that the file layer can report the failure.
        signal(SIGXFSZ, SIG_IGN);
        rlimit lim{1000, 1000};
        if (setrlimit(RLIMIT_FSIZE, &lim) != 0) return 2;
        IsamFile f;
        IsamFileInit(f, name("f.dat"));
        if (!IsamFileOpen(f, false, false, false)) return 3;
        IsamClearStatus();
        const std::string data(200, 'y');
        // Of the 200 bytes only 1000 - 900 = 100 fit. The different exit numbers tell the parent
        // which step failed.
        if (IsamFileWriteAt(f, 900, 200, data.data())) return 4;
        return IsamStatusCode == 10075 ? 0 : 5;
    });
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(size("f.dat"), 1000);
}

// A handle read through a mapping of its file reads what any handle wrote, still obeys
// the other handles' locks, and reads a file cut short by another handle as short
// instead of ending the program.
TEST_F(FileLayer, ReadsThroughAMappingSeeEveryWriteAndAFileCutShort) {
    const std::string pattern(65536, 'a');
    dir.write("f.dat", pattern);
    IsamFile reader, other;
    IsamFileInit(reader, name("f.dat"));
    IsamFileInit(other, name("f.dat"));
    ASSERT_TRUE(IsamFileOpen(reader, true, false, false));
    ASSERT_TRUE(IsamFileOpen(other, true, false, false));
    // This only allows the handle to map its file; the mapping itself comes after a number of
    // reads.
    zv::isamos::mapForReading(reader.Handle_);
    char buf[300];
    // Enough reads for the handle to map its file.
    for (int i = 0; i < 100; ++i) {
        ASSERT_TRUE(IsamFileReadAt(reader, i * 600, 300, buf)) << i;
        ASSERT_EQ(std::string(buf, 300), std::string(300, 'a')) << i;
    }
    // Another handle's change inside the file, and its growth.
    ASSERT_TRUE(IsamFileWriteAt(other, 1000, 3, "XYZ"));
    ASSERT_TRUE(IsamFileWriteAt(other, 65536, 300, std::string(300, 'b').data()));
    // The reader's own growth.
    ASSERT_TRUE(IsamFileWriteAt(reader, 65836, 4, "cdef"));
    struct Case {
        std::int64_t at;
        std::int32_t len;
        std::string expected;
    };
    // Each case straddles an edge: 998 has two old bytes, XYZ at 1000 to 1002 and one old byte;
    // 65530 has six bytes before the old end and four after it; 65834 has the last two b and the
    // reader's own four.
    const Case cases[] = {
        {998, 6, "aaXYZa"},
        {65530, 10, "aaaaaabbbb"},
        {65834, 6, "bbcdef"},
    };
    for (int round = 0; round < 40; ++round)
        for (const Case& c : cases) {
            ASSERT_TRUE(IsamFileReadAt(reader, c.at, c.len, buf)) << c.at;
            ASSERT_EQ(std::string(buf, static_cast<std::size_t>(c.len)), c.expected) << c.at << " round " << round;
        }
    // A region the other handle locks stays unreadable for a handle that checks locks.
    reader.mandatoryLocks = true;
    // The locked bytes 2000 to 2003 lie within the read of 1998 to 2005. Copying from a mapping
    // makes no system call that could refuse, so the lock has to be checked apart from it.
    ASSERT_TRUE(IsamOsLockRegion(other.Handle_, 2000, 4));
    IsamClearStatus();
    EXPECT_FALSE(IsamFileReadAt(reader, 1998, 8, buf));
    EXPECT_EQ(IsamLastOsError, zv::isamos::kLockViolation);
    EXPECT_TRUE(IsamOsUnlockRegion(other.Handle_, 2000, 4));
    reader.mandatoryLocks = false;
    // Cut to nothing by the other handle: a read finds the end, and once the file grows
    // again the reader reads the new bytes.
    ASSERT_TRUE(IsamFileSeek(other, 0));
    // IsamFileTruncate cuts at the current position, hence the seek to 0 before it. Touching a
    // mapped page wholly past the end of its file raises SIGBUS, so the reader has to notice the
    // new size.
    ASSERT_TRUE(IsamFileTruncate(other));
    IsamClearStatus();
    EXPECT_FALSE(IsamFileReadAt(reader, 1000, 3, buf));
    EXPECT_EQ(IsamStatusCode, 10070);
    ASSERT_TRUE(IsamFileWriteAt(other, 0, 5, "fresh"));
    for (int i = 0; i < 40; ++i) {
        IsamClearStatus();
        ASSERT_TRUE(IsamFileReadAt(reader, 0, 5, buf)) << i;
        ASSERT_EQ(std::string(buf, 5), "fresh");
        // Offset 4000 is past the five bytes but, with pages of 4096 bytes, on the same page as
        // them. A mapping shows zeros there without any signal, so only a check of the size makes
        // this read fail.
        EXPECT_FALSE(IsamFileReadAt(reader, 4000, 3, buf)) << i;
    }
    EXPECT_TRUE(IsamFileClose(reader));
    EXPECT_TRUE(IsamFileClose(other));
}
