// The life of the engine and of a file block: start and stop, open with its damage checks,
// flush, close, delete, and the state the files are left in when the program ends.
#include "isam_fixture.h"

#include "isam/isampages.h"

#include <csignal>
#include <cstdlib>

using namespace isamtest;

namespace {
// Key length and whether duplicates are allowed; in DID the keys are numbered from 1.
const std::vector<IsamKeyDef> kTwoKeys = {{10, false}, {30, true}};
}

using FileBlock = IsamTest;

TEST_F(FileBlock, EngineStartAndStop) {
    // SetUp has already started an engine, so a second start is refused and answers 0 buffers.
    EXPECT_EQ(IsamInitEngine(0, 16), 0);
    EXPECT_EQ(IsamStatusCode, 10450);
    stopEngine();
    EXPECT_EQ(IsamInitEngine(0, 7), 0);
    EXPECT_EQ(IsamStatusCode, 10451);
    IsamExitEngine();
    EXPECT_EQ(IsamStatusCode, 10455);
    IsamCreateFileBlock(name(), 30, 0, {});
    EXPECT_EQ(IsamStatusCode, 10455);
    EXPECT_EQ(IsamInitEngine(2, 8), 8);
    EXPECT_TRUE(IsamStatusOk);
    EXPECT_FALSE(IsamNoNetwork());
}

TEST_F(FileBlock, AnUncleanStatusByteRefusesTheOpenAndLeavesNothingOpen) {
    create(100, kTwoKeys);
    // Byte 20 of the data file is the status byte: 1 while changes are not yet written out, 0
    // after a flush or a clean close.
    patch("T.DAT", 20, {1});
    IsamFileBlock* fb = nullptr;
    IsamOpenFileBlock(fb, name(), false, false, false, false, false);
    EXPECT_EQ(IsamStatusCode, 10010);
    EXPECT_EQ(fb, nullptr);
    EXPECT_TRUE(IsamOpenFileBlocks().empty());
    IsamFile f;
    IsamFileInit(f, name("T.DAT"));
    EXPECT_TRUE(IsamFileOpen(f, false, false, false)); // no handle of the failed open is left
    IsamFileClose(f);
}

// Hand-made damaged files: each ends the open with a clear number, never a crash.
TEST_F(FileBlock, DamagedFilesGiveClearNumbers) {
    auto le = [](std::int32_t v) {
        Bytes b(4);
        IsamPutLe32(b.data(), v);
        return b;
    };
    struct Case {
        const char* what;
        std::function<void()> damage;
        std::int32_t code;
    };
    // The data file's header has the record count at 8, the record length at 12 and the number of
    // keys at 16; the index file has the page length at 12 and the items per page, 16 bits, at 26.
    // A page length is 62 * (key length + 9) + 6: 1184 for key length 10, so 1185 fits no key, and
    // 62 * 69 + 6 = 4284 means key length 60.
    const Case cases[] = {
        {"data file cut in its header",
         [&] { std::filesystem::resize_file(path("T.DAT"), 10); }, 10070},
        {"data file short of its records", [&] { patch("T.DAT", 8, le(3)); }, 10070},
        {"record length below 21", [&] { patch("T.DAT", 12, le(20)); }, IsamErrRecordLength},
        {"more than 110 keys", [&] { patch("T.DAT", 16, le(111)); }, 10060},
        {"page length 1185", [&] { patch("T.IX", 12, le(1185)); }, 10120},
        {"page length beyond 32-bit arithmetic", [&] { patch("T.IX", 12, le(0x7FFFFFFF)); }, 10120},
        {"key length 60", [&] { patch("T.IX", 12, le(62 * 69 + 6)); }, 10121},
        {"negative page length", [&] { patch("T.IX", 12, le(-1184)); }, 10120},
        {"one item per page", [&] { patch("T.IX", 26, {1, 0}); }, 10120},
        {"63 items per page", [&] { patch("T.IX", 26, {63, 0}); }, 10122},
        {"index file missing", [&] { std::filesystem::remove(path("T.IX")); }, 10010},
    };
    for (const Case& c : cases) {
        // Building the files anew keeps one case's damage out of the next and brings back a
        // removed index file.
        create(100, kTwoKeys);
        c.damage();
        IsamFileBlock* fb = nullptr;
        IsamOpenFileBlock(fb, name(), false, false, false, false, false);
        EXPECT_EQ(IsamStatusCode, c.code) << c.what;
        EXPECT_EQ(fb, nullptr) << c.what;
        EXPECT_TRUE(IsamOpenFileBlocks().empty()) << c.what;
    }
    // Items per page 0 is read as 62.
    create(100, kTwoKeys);
    patch("T.IX", 26, {0, 0});
    IsamFileBlock* fb = open();
    ASSERT_NE(fb, nullptr);
    // Only with 62 in place of the 0 does the page length give the right key length: (1184 - 6) /
    // 62 - 9 = 10.
    EXPECT_EQ(fb->DID[1].ItemsPerPage, 62);
    EXPECT_EQ(fb->DID[1].KeyLength, 10);
    EXPECT_EQ(fb->DID[2].KeyLength, 30);
    IsamCloseFileBlock(fb);
}

TEST_F(FileBlock, ALeftoverDialogueFileGoesUnlessReadOnly) {
    create(40);
    dir.write("T.DIA", std::string(1, '\0'));
    // The third flag opens read-only, where even a leftover T.DIA must stay; the plain open
    // further down removes it.
    IsamFileBlock* fb = open(false, false, true);
    ASSERT_NE(fb, nullptr);
    IsamCloseFileBlock(fb);
    EXPECT_TRUE(std::filesystem::exists(path("T.DIA")));
    fb = open();
    ASSERT_NE(fb, nullptr);
    EXPECT_FALSE(std::filesystem::exists(path("T.DIA")));
    IsamCloseFileBlock(fb);
}

TEST_F(FileBlock, ClosingTwiceAndForeignBlocks) {
    create(40);
    IsamFileBlock* fb = open();
    IsamFileBlock* copy = fb;
    // Closing takes the pointer by reference and sets it to null, so the second call meets a null
    // block and ends in 10445, not in freed memory.
    IsamCloseFileBlock(fb);
    EXPECT_TRUE(IsamStatusOk);
    EXPECT_EQ(fb, nullptr);
    IsamCloseFileBlock(fb);
    EXPECT_EQ(IsamStatusCode, 10445);
    (void)copy;
    IsamFileBlock stranger;
    // The right sign alone does not make a block valid: this one never went through
    // IsamOpenFileBlock, so it gets 10080, another number than for null.
    stranger.ValidSign = IsamValidSign;
    IsamFileBlock* p = &stranger;
    IsamCloseFileBlock(p);
    EXPECT_EQ(IsamStatusCode, 10080);
    std::int32_t n = 0;
    IsamAddRec(nullptr, n, record(40, 'x').data());
    EXPECT_EQ(IsamStatusCode, 10445);
}

TEST_F(FileBlock, DeleteRemovesAllThreeFiles) {
    create(40, {{5, false}});
    dir.write("T.DIA", std::string(1, '\0'));
    IsamDeleteFileBlock(name());
    EXPECT_TRUE(IsamStatusOk);
    for (const char* f : {"T.DAT", "T.IX", "T.DIA"}) EXPECT_FALSE(std::filesystem::exists(path(f))) << f;
    IsamDeleteFileBlock(name());
    EXPECT_EQ(IsamStatusCode, 9903);
    IsamDeleteFileBlock(name(std::string(2001, 'n')));
    EXPECT_EQ(IsamStatusCode, IsamErrNameTooLong);
}

TEST_F(FileBlock, ReadOnlyBlocksRefuseWrites) {
    create(40);
    IsamFileBlock* fb = open(false, false, true);
    std::int32_t n = 0;
    IsamAddRec(fb, n, record(40, 'x').data());
    EXPECT_EQ(IsamStatusCode, 10065);
    IsamDeleteRec(fb, 1);
    EXPECT_EQ(IsamStatusCode, 10065);
    IsamCloseFileBlock(fb);
    EXPECT_TRUE(IsamStatusOk);
}

TEST_F(FileBlock, FlushWritesTheHeaderAndStatusZero) {
    create(40, {{6, false}});
    IsamFileBlock* fb = open();
    std::int32_t n = 0;
    IsamAddRec(fb, n, record(40, 'a').data());
    IsamAddRec(fb, n, record(40, 'b').data());
    // The adds have set the status byte, but the header on disk still counts 0 records. The count
    // reaches the file with the flush, and the next add sets the byte again.
    EXPECT_EQ(bytes("T.DAT")[20], 1);
    EXPECT_EQ(le32(bytes("T.DAT"), 8), 0);
    IsamFlushFileBlock(fb);
    ASSERT_TRUE(IsamStatusOk);
    EXPECT_FALSE(fb->DataBuffered);
    EXPECT_EQ(bytes("T.DAT")[20], 0);
    EXPECT_EQ(le32(bytes("T.DAT"), 8), 2);
    IsamAddRec(fb, n, record(40, 'c').data());
    EXPECT_EQ(bytes("T.DAT")[20], 1);
    IsamCloseFileBlock(fb);
    EXPECT_EQ(bytes("T.DAT")[20], 0);
}

// The status byte becomes 0 only after every dirty page was written: a failed page write
// at close leaves 1, so the next open refuses the half-written index.
TEST_F(FileBlock, AFailedPageWriteAtCloseKeepsTheBlockMarkedUnclean) {
    create(40, {{6, false}});
    IsamFileBlock* fb = open();
    std::int32_t n = 0;
    IsamAddRec(fb, n, record(40, 'a').data());
    std::int32_t nr = 0;
    IsamPageBuffer* p = IsamNewPage(*fb, 1, nr);
    ASSERT_NE(p, nullptr);
    p->SetCount(1);
    p->SetItem(1, 1, 0, reinterpret_cast<const std::uint8_t*>("A"), 1);
    IsamMarkPageDirty(*p);
    // The 1 makes the next write fail, which is the first one of the close. The block is still
    // taken down: fb becomes null and the list of open blocks is empty, so the caller cannot try
    // the close again.
    zv::isamos::injectWriteFault(1, zv::isamos::WriteFault::Fail);
    IsamCloseFileBlock(fb);
    EXPECT_EQ(IsamStatusCode, 10140);
    EXPECT_EQ(fb, nullptr);
    EXPECT_TRUE(IsamOpenFileBlocks().empty());
    EXPECT_EQ(bytes("T.DAT")[20], 1);
    IsamOpenFileBlock(fb, name(), false, false, false, false, false);
    EXPECT_EQ(IsamStatusCode, 10010);
}

TEST_F(FileBlock, MemoryModeNeverWritesTheDataFile) {
    create(40);
    const Bytes before = bytes("T.DAT");
    IsamFileBlock* fb = nullptr;
    // The last flag is memory mode: the add and the read back both work on the copy, and closing
    // throws the copy away.
    IsamOpenFileBlock(fb, name(), false, false, false, false, true);
    ASSERT_NE(fb, nullptr);
    std::int32_t n = 0;
    IsamAddRec(fb, n, record(40, 'm').data());
    Bytes back(40);
    IsamGetRec(fb, 1, back.data());
    EXPECT_EQ(back, record(40, 'm'));
    IsamCloseFileBlock(fb);
    EXPECT_EQ(bytes("T.DAT"), before);
}

// A program that ends through exit() closes its blocks cleanly; a killed one leaves the
// mark that makes the next open refuse the block.
TEST_F(FileBlock, ProgramEndClosesBlocksButAKillLeavesThemMarked) {
    create(40);
    int status = inChild([&] {
        IsamFileBlock* fb = open();
        std::int32_t n = 0;
        IsamAddRec(fb, n, record(40, 'e').data());
        // std::exit runs the exit handlers, which the _exit in inChild would skip. The status byte
        // is read before they run, so 1 is expected here and 0 afterwards in the parent.
        std::exit(bytes("T.DAT")[20] == 1 ? 0 : 5);
        // Not reached; it gives the lambda its int result.
        return 6;
    });
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(bytes("T.DAT")[20], 0);
    EXPECT_EQ(le32(bytes("T.DAT"), 8), 1);

    status = inChild([&] {
        IsamFileBlock* fb = open();
        std::int32_t n = 0;
        IsamAddRec(fb, n, record(40, 'k').data());
        // SIGKILL cannot be caught, so no handler runs and the 1 set by the add stays in the file.
        raise(SIGKILL);
        return 0;
    });
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(bytes("T.DAT")[20], 1);
    IsamFileBlock* fb = nullptr;
    IsamOpenFileBlock(fb, name(), false, false, false, false, false);
    EXPECT_EQ(IsamStatusCode, 10010);
}
