// The data file: create's exact bytes, adds, the free chain, range checks and counts.
#include "isam_fixture.h"

#include "fuzz_inputs.h"
#include "isam/isamdriverbase.h"
#include "isam/isamfile.h"

#include <climits>

using namespace isamtest;

namespace {
const std::vector<IsamKeyDef> kTwoKeys = {{10, false}, {30, true}};
}

using Records = IsamTest;

TEST_F(Records, CreateWritesTheHeadersByteForByte) {
    create(100, kTwoKeys);
    // The header fills a whole record, number 0, so record n starts at n x 100. Bytes 0 to 3 are
    // the first free record, -1 for none; 0x64 is the record length 100, 0x02 the number of keys.
    Bytes dat(100, 0);
    for (int i = 0; i < 4; ++i) dat[static_cast<std::size_t>(i)] = 0xFF;
    dat[12] = 0x64;
    dat[16] = 0x02;
    EXPECT_EQ(bytes("T.DAT"), dat);

    const Bytes ix = bytes("T.IX");
    ASSERT_EQ(ix.size(), 3608u);
    // Key 1 at 0: first free -1, page length 62 x 19 + 6 = 1184, items per page 62.
    EXPECT_EQ(le32(ix, 0), -1);
    // Low byte first: 0x04A0 is 1184, and 0x3E further on is 62. Byte 20 is 0 because key 1 does
    // not allow duplicates.
    EXPECT_EQ(Bytes(ix.begin() + 12, ix.begin() + 16), (Bytes{0xA0, 0x04, 0x00, 0x00}));
    EXPECT_EQ(ix[20], 0);
    EXPECT_EQ(Bytes(ix.begin() + 26, ix.begin() + 28), (Bytes{0x3E, 0x00}));
    // Key 2 at 1184: page length 62 x 39 + 6 = 2424, duplicates allowed.
    EXPECT_EQ(le32(ix, 1184), -1);
    // The same places as for key 1, moved by 1184: 1196 is 1184 + 12, 1204 is 1184 + 20 and 1210
    // is 1184 + 26. 0x0978 is 2424.
    EXPECT_EQ(Bytes(ix.begin() + 1196, ix.begin() + 1200), (Bytes{0x78, 0x09, 0x00, 0x00}));
    EXPECT_EQ(ix[1204], 1);
    EXPECT_EQ(ix[1210], 0x3E);
    EXPECT_FALSE(std::filesystem::exists(path("T.DIA")));
}

TEST_F(Records, CreateRefusesBadDefinitions) {
    struct Case {
        std::int32_t recLen;
        std::uint16_t keys;
        std::uint8_t keyLen;
        std::int32_t code;
    };
    // The third case breaks two rules, record length and number of keys, and the number of keys is
    // what gets reported. The last two lie just outside the key lengths 1 to 50.
    const Case cases[] = {{20, 1, 10, 10020}, {100, 111, 10, 10050}, {20, 111, 10, 10050},
                          {100, 1, 0, 10055}, {100, 1, 51, 10055}};
    for (const Case& c : cases) {
        IsamCreateFileBlock(name("B"), c.recLen, c.keys, std::vector<IsamKeyDef>(c.keys, {c.keyLen, false}));
        EXPECT_EQ(IsamStatusCode, c.code) << c.recLen << " " << c.keys << " " << int(c.keyLen);
        EXPECT_FALSE(std::filesystem::exists(path("B.DAT")));
        EXPECT_FALSE(std::filesystem::exists(path("B.IX")));
    }
    // Without keys there is no index file, and a new data file is its header record alone, here 30
    // bytes.
    create(30, {}, "N");
    EXPECT_EQ(size("N.DAT"), 30);
    EXPECT_FALSE(std::filesystem::exists(path("N.IX")));
}

TEST_F(Records, FirstAddMarksTheFileAndCloseWritesItBack) {
    create(100, kTwoKeys);
    IsamFileBlock* fb = open();
    std::int32_t n = 0;
    const Bytes r = record(100, 'a');
    IsamAddRec(fb, n, r.data());
    ASSERT_TRUE(IsamStatusOk);
    EXPECT_EQ(n, 1);
    // The mark is on disk right after the add, before any close. A run that breaks off here leaves
    // a 1 behind, and the next open can tell that the index may not match.
    EXPECT_EQ(bytes("T.DAT")[20], 1);
    // The file length counts the header record, the used records do not: 2 against 1.
    EXPECT_EQ(IsamFileLen(fb), 2);
    EXPECT_EQ(IsamUsedRecs(fb), 1);
    IsamCloseFileBlock(fb);
    EXPECT_TRUE(IsamStatusOk);
    EXPECT_EQ(fb, nullptr);
    const Bytes dat = bytes("T.DAT");
    ASSERT_EQ(dat.size(), 200u);
    EXPECT_EQ(le32(dat, 8), 1);
    EXPECT_EQ(dat[20], 0);
    EXPECT_EQ(Bytes(dat.begin() + 100, dat.end()), r);
}

TEST_F(Records, DeletedRecordsAreReusedLastDeletedFirst) {
    create(40);
    IsamFileBlock* fb = open();
    for (int i = 1; i <= 6; ++i) {
        std::int32_t n = 0;
        IsamAddRec(fb, n, record(40, static_cast<std::uint8_t>('0' + i)).data());
        ASSERT_EQ(n, i);
    }
    IsamDeleteRec(fb, 5);
    IsamDeleteRec(fb, 3);
    EXPECT_EQ(IsamFreeRecs(fb), 2);
    EXPECT_EQ(IsamUsedRecs(fb), 4);
    // The bytes below are read from disk, so the header and links have to be written out first.
    IsamFlushFileBlock(fb);
    ASSERT_TRUE(IsamStatusOk);
    Bytes dat = bytes("T.DAT");
    // Header and links form a chain with the last deletion in front: the header names 3, record 3
    // names 5, and record 5 ends it with -1. The adds below take 3, then 5, and then extend the
    // file with 7.
    EXPECT_EQ(le32(dat, 0), 3);
    EXPECT_EQ(le32(dat, 4), 2);
    EXPECT_EQ(le32(dat, 3 * 40), 5);
    EXPECT_EQ(le32(dat, 5 * 40), -1);
    EXPECT_EQ(dat[3 * 40 + 4], '3'); // the rest of a free record keeps its old contents

    std::int32_t n = 0;
    IsamAddRec(fb, n, record(40, 'x').data());
    EXPECT_EQ(n, 3);
    EXPECT_EQ(IsamFreeRecs(fb), 1);
    IsamAddRec(fb, n, record(40, 'y').data());
    EXPECT_EQ(n, 5);
    EXPECT_EQ(IsamFreeRecs(fb), 0);
    IsamAddRec(fb, n, record(40, 'z').data());
    EXPECT_EQ(n, 7);
    Bytes back(40);
    IsamGetRec(fb, 5, back.data());
    EXPECT_EQ(back, record(40, 'y'));
    IsamCloseFileBlock(fb);
}

TEST_F(Records, ABrokenFreeChainStopsTheAddWithoutMovingACounter) {
    for (std::int32_t damage : {0, 9, -5}) {
        create(40);
        IsamFileBlock* fb = open();
        std::int32_t n = 0;
        for (int i = 0; i < 4; ++i) IsamAddRec(fb, n, record(40, 'r').data());
        IsamDeleteRec(fb, 2);
        IsamCloseFileBlock(fb);
        // Record 2 is the one free record, and its link should be -1. The damaged links name the
        // header (0), a record past the four allocated ones (9) or a negative number.
        Bytes link(4);
        IsamPutLe32(link.data(), damage);
        patch("T.DAT", 2 * 40, link);
        fb = open();
        IsamAddRec(fb, n, record(40, 'n').data());
        EXPECT_EQ(IsamStatusCode, 10170) << damage;
        // The add has to check the link before it takes the record. Free count 1 and length 5,
        // four records and the header, are the values from before the call.
        EXPECT_EQ(IsamFreeRecs(fb), 1);
        EXPECT_EQ(IsamFileLen(fb), 5);
        IsamCloseFileBlock(fb);
    }
}

// Record numbers outside 1..allocated never reach the file: not the header as a record,
// not a record the free chain does not know.
TEST_F(Records, RecordNumbersOutsideTheAllocatedOnesAreRefused) {
    create(40);
    IsamFileBlock* fb = open();
    std::int32_t n = 0;
    for (int i = 0; i < 3; ++i) IsamAddRec(fb, n, record(40, 'r').data());
    const Bytes before = bytes("T.DAT");
    Bytes buf(40);
    struct Case {
        const char* op;
        std::int32_t nr;
        std::int32_t code;
    };
    // Three records exist, so 4 is the first number past the end. Writing to record 0 has an error
    // of its own; the other calls treat 0 like any number out of range.
    const Case cases[] = {{"put", 0, 10130},    {"put", 4, 10135},    {"put", -1, 10135}, {"get", 0, 10135},
                          {"get", 4, 10135},    {"get", -7, 10135},   {"del", 0, 10135},  {"del", 4, 10135},
                          {"spite", 0, 10135},  {"long", 4, 10135}};
    for (const Case& c : cases) {
        const std::string op = c.op;
        std::int32_t v = 0;
        if (op == "put") IsamPutRec(fb, c.nr, record(40, 'X').data());
        if (op == "get") IsamGetRec(fb, c.nr, buf.data());
        if (op == "del") IsamDeleteRec(fb, c.nr);
        if (op == "spite") IsamGetRecInSpiteOfLock(fb, c.nr, buf.data());
        if (op == "long") IsamGetStartingLongInt(fb, c.nr, v);
        EXPECT_EQ(IsamStatusCode, c.code) << op << " " << c.nr;
    }
    EXPECT_EQ(bytes("T.DAT"), before);
    EXPECT_EQ(IsamFileLen(fb), 4);

    // The last argument is the size of the caller's buffer. One byte below the record length is
    // refused, and the exact 40 further down passes.
    IsamAddRec(fb, n, buf.data(), 39);
    EXPECT_EQ(IsamStatusCode, IsamErrShortBuffer);
    IsamGetRec(fb, 1, buf.data(), false, 20);
    EXPECT_EQ(IsamStatusCode, IsamErrShortBuffer);
    IsamPutRec(fb, 2, record(40, 'P').data(), false, 40);
    EXPECT_TRUE(IsamStatusOk);
    // Starts at -1 so that the 0 must come from the record: the first four bytes are 0 in a record
    // in use and hold the link in a deleted one.
    std::int32_t v = -1;
    IsamGetStartingLongInt(fb, 2, v);
    EXPECT_EQ(v, 0);
    IsamCloseFileBlock(fb);
}

TEST_F(Records, SizesAndTheMinimumNumberOfFurtherRecords) {
    create(100, {{10, false}});
    IsamFileBlock* fb = open();
    EXPECT_EQ(IsamDatRecordSize(fb), 100);
    EXPECT_EQ(IsamKeyRecordSize(fb), 1184);
    // 100 + 1184 div 31 = 138 bytes a record; (1,000,000 - 2 x 1184 - 100) div 138 = 7228.
    EXPECT_EQ(IsamMinimumDatKeys(fb, 1000000), 7228);
    // One byte short of what two pages and the header record take, so no room is left for a
    // record; the result is 0 and not negative.
    EXPECT_EQ(IsamMinimumDatKeys(fb, 2 * 1184 + 99), 0);
    // Sets an error by hand. The Keep call has to give the length all the same and leave the
    // earlier code standing.
    IsamStatusOk = false;
    IsamStatusCode = 10070;
    EXPECT_EQ(IsamDatRecordSizeKeep(fb), 100);
    EXPECT_EQ(IsamStatusCode, 10070);
    EXPECT_EQ(*IsamUsedRecsRef(fb), 0);
    IsamCloseFileBlock(fb);
}

TEST_F(Records, TheConversionHookSeesEveryRecordButNotTheCallersBuffer) {
    create(30);
    IsamFileBlock* fb = open();
    fb->CharConvProc = [](void* rec, std::int32_t len, bool postRead, void*) {
        auto* b = static_cast<std::uint8_t*>(rec);
        // Adds 1 on the way to the file and takes it off after a read. It starts at byte 4, so the
        // first four bytes, which the free chain uses, stay as they are.
        for (std::int32_t i = 4; i < len; ++i) b[i] = static_cast<std::uint8_t>(b[i] + (postRead ? -1 : 1));
    };
    const Bytes r = record(30, 'a');
    std::int32_t n = 0;
    IsamAddRec(fb, n, r.data());
    EXPECT_EQ(r, record(30, 'a'));
    IsamFlushFileBlock(fb);
    // Record 1 starts at 30, after the header, and its first converted byte is at 34: 'a' has
    // become 'b' on disk, while the caller's r is unchanged.
    EXPECT_EQ(bytes("T.DAT")[34], 'b');
    Bytes back(30);
    IsamGetRec(fb, 1, back.data());
    EXPECT_EQ(back, r);
    IsamCloseFileBlock(fb);
}

// A data header whose free count lies outside 0..allocated is damaged: the open refuses
// it as a broken free chain, whether the counts came from fuzzing or from a header
// patched here, and the files stay as they were.
TEST_F(Records, AFreeCountOutsideTheAllocatedRecordsIsADamagedHeader) {
    struct Case {
        const char* what;
        std::string dat, ix;
    };
    std::vector<Case> cases;
    for (const char* f : {"isam-1.bin", "isam-3.bin"}) {
        const FuzzInput in = fuzzInput(f);
        ASSERT_FALSE(in.dat.empty()) << f;
        cases.push_back({f, in.dat, in.ix});
    }
    create(40);
    {
        IsamFileBlock* fb = open();
        std::int32_t n = 0;
        for (int i = 0; i < 3; ++i) IsamAddRec(fb, n, record(40, 'r').data());
        IsamCloseFileBlock(fb);
    }
    const Bytes dat = bytes("T.DAT");
    // Three records are allocated, so 0 to 3 would pass. The values are the nearest on each side,
    // -1 and 4, and the smallest integer.
    for (std::int32_t freeCount : {-1, 4, INT32_MIN}) {
        Bytes d = dat;
        IsamPutLe32(d.data() + 4, freeCount);
        cases.push_back({"patched", std::string(d.begin(), d.end()), std::string()});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dir.write("T.DAT", c.dat);
        // An index left from the case before must not stay beside this case's data file; the
        // patched cases have no index.
        std::filesystem::remove(path("T.IX"));
        if (!c.ix.empty()) dir.write("T.IX", c.ix);
        IsamFileBlock* fb = nullptr;
        IsamOpenFileBlock(fb, name(), true, false, false, false, false);
        EXPECT_FALSE(IsamStatusOk);
        EXPECT_EQ(IsamStatusCode, 10170);
        EXPECT_EQ(IsamErrorClassOf(IsamStatusCode), 4);
        EXPECT_EQ(fb, nullptr);
        const Bytes after = bytes("T.DAT");
        // The refused open has written nothing, not even the status byte.
        EXPECT_EQ(std::string(after.begin(), after.end()), c.dat);
    }
}
