// Reorganise and index rebuild: rejected keys and their dump, the checks before any
// change, the save file, a stopped run, and damaged input.
#include "isam_fixture.h"

#include "isam/isamkeys.h"
#include "isam/isamrebuild.h"
#include "isam/isamvarrec.h"

#include <cstdio>

using namespace isamtest;

namespace {

constexpr std::int32_t kLen = 32;
const std::vector<IsamKeyDef> kKeys{{8, false}, {8, false}};

class Rebuild : public IsamTest {
protected:
    void TearDown() override {
        IsamRebuildProgress = nullptr;
        IsamFreeVarRecBuffer();
        IsamTest::TearDown();
    }
    static Bytes rec(int i) {
        Bytes r = record(kLen, static_cast<std::uint8_t>('a' + i % 26));
        r[4] = static_cast<std::uint8_t>(i);
        return r;
    }
    // Key 1: "R" and the number in byte 4; key 2 the same, but ABC for records 12 and 17.
    static std::string key(const void* p, int k) {
        const auto* r = static_cast<const std::uint8_t*>(p);
        if (k == 2 && (r[4] == 12 || r[4] == 17)) return "ABC";
        char b[8];
        std::snprintf(b, sizeof b, "%c%02d", k == 1 ? 'R' : 'S', r[4]);
        return b;
    }
    // 20 records with their keys (except for the duplicate ABC, which key 2 rejects).
    void fill(int count = 20) {
        create(kLen, kKeys);
        IsamFileBlock* fb = open();
        for (int i = 1; i <= count; ++i) {
            std::int32_t nr = 0;
            IsamAddRec(fb, nr, rec(i).data());
            IsamAddKey(fb, 1, nr, key(rec(i).data(), 1));
        }
        IsamCloseFileBlock(fb);
        ASSERT_TRUE(IsamStatusOk);
    }
    void rebuild(IsamRebuildCounts* counts = nullptr) {
        IsamRebuildFixed(name(), kLen, 2, kKeys, key, counts);
    }
};

} // namespace

TEST_F(Rebuild, ARejectedKeyDeletesItsRecordIntoTheDump) {
    fill();
    // An older dump is the only copy of what an earlier run deleted: it stays.
    { std::ofstream(path("T.MSG"), std::ios::binary) << "old\r\n"; }
    IsamRebuildCounts counts;
    rebuild(&counts);
    ASSERT_TRUE(IsamStatusOk) << IsamStatusCode;
    EXPECT_EQ(counts.deleted, 1);
    EXPECT_EQ(counts.dropped, 0);
    EXPECT_FALSE(std::filesystem::exists(path("T~rb.DAT")));
    const Bytes r17 = rec(17);
    std::string want = "old\r\nKey:<ABC> KeyNr: 2 Ref: 17 not added\r\nData record deleted - Dump follows\r\n";
    want.append(r17.begin(), r17.end());
    want += "\r\n\r\n";
    const Bytes msg = bytes("T.MSG");
    EXPECT_EQ(std::string(msg.begin(), msg.end()), want);

    IsamFileBlock* fb = open();
    ASSERT_NE(fb, nullptr);
    EXPECT_EQ(IsamUsedRecs(fb), 19);
    EXPECT_EQ(IsamUsedKeys(fb, 1), 19);
    EXPECT_EQ(IsamUsedKeys(fb, 2), 19);
    std::int32_t ref = 0;
    IsamFindKey(fb, 2, ref, "ABC");
    EXPECT_EQ(ref, 12);
    IsamFindKey(fb, 1, ref, "R17");
    EXPECT_EQ(IsamStatusCode, 10200);
    IsamFindKey(fb, 1, ref, "R12");
    EXPECT_EQ(ref, 12);
    IsamCloseFileBlock(fb);

    // A second run finds nothing to reject: the dump stays as it is.
    rebuild();
    ASSERT_TRUE(IsamStatusOk);
    EXPECT_EQ(bytes("T.MSG"), msg);
}

TEST_F(Rebuild, ChecksComeBeforeAnyChange) {
    fill();
    const Bytes dat = bytes("T.DAT"), ix = bytes("T.IX");
    // A size not a multiple of the record length.
    { std::ofstream(path("T.DAT"), std::ios::binary | std::ios::app) << "x"; }
    const Bytes longer = bytes("T.DAT");
    bool dumped = false;
    IsamRebuildIndex(name(), 2, kKeys, false, key, true, dumped, IsamNoCharConvert, nullptr);
    EXPECT_EQ(IsamStatusCode, 10215);
    EXPECT_EQ(bytes("T.DAT"), longer);
    EXPECT_EQ(bytes("T.IX"), ix);
    // Save file and data file both there.
    std::filesystem::resize_file(path("T.DAT"), static_cast<std::uintmax_t>(dat.size()));
    { std::ofstream(path("T.SAV"), std::ios::binary) << "s"; }
    rebuild();
    EXPECT_EQ(IsamStatusCode, 10465);
    EXPECT_EQ(bytes("T.DAT"), dat);
    EXPECT_EQ(bytes("T.SAV"), Bytes{'s'});
}

TEST_F(Rebuild, SaveFilesAndStoppedRuns) {
    fill(5);
    const Bytes dat = bytes("T.DAT");
    // A callback stopping at the first record: the new files go, the save file is the
    // data file again.
    IsamRebuildProgress = [](std::int32_t, std::int32_t, std::int32_t, const void*, std::uint16_t) {
        IsamStatusOk = false;
    };
    rebuild();
    EXPECT_EQ(IsamStatusCode, 10460);
    EXPECT_EQ(bytes("T.DAT"), dat);
    EXPECT_FALSE(std::filesystem::exists(path("T.SAV")));

    // Stopped while adding the keys of key 1: the data file asks for a rebuild.
    IsamRebuildProgress = [](std::int32_t k, std::int32_t, std::int32_t, const void*, std::uint16_t) {
        if (k == 1) IsamStatusOk = false;
    };
    rebuild();
    EXPECT_EQ(IsamStatusCode, 10460);
    IsamFileBlock* fb = nullptr;
    IsamOpenFileBlock(fb, name(), false, false, false, false, false);
    EXPECT_EQ(IsamStatusCode, 10010);
    IsamRebuildProgress = nullptr;

    // A save file without its data file is picked up.
    std::filesystem::rename(path("T.DAT"), path("T.SAV"));
    IsamRebuildCounts counts;
    rebuild(&counts);
    ASSERT_TRUE(IsamStatusOk) << IsamStatusCode;
    EXPECT_FALSE(std::filesystem::exists(path("T.SAV")));
    fb = open();
    EXPECT_EQ(IsamUsedRecs(fb), 5);
    EXPECT_EQ(IsamUsedKeys(fb, 2), 5);
    // Deleted records go; with all of them deleted only the header record is left.
    for (int i = 1; i <= 5; ++i) IsamDeleteRec(fb, i);
    IsamCloseFileBlock(fb);
    rebuild();
    ASSERT_TRUE(IsamStatusOk) << IsamStatusCode;
    EXPECT_EQ(size("T.DAT"), kLen);
}

TEST_F(Rebuild, DamagedInputIsDroppedAndCounted) {
    // A save file cut inside its last record.
    fill(3);
    std::filesystem::rename(path("T.DAT"), path("T.SAV"));
    std::filesystem::resize_file(path("T.SAV"), 3 * kLen + 10);
    IsamRebuildCounts counts;
    rebuild(&counts);
    ASSERT_TRUE(IsamStatusOk) << IsamStatusCode;
    EXPECT_EQ(counts.dropped, 1);
    IsamFileBlock* fb = open();
    EXPECT_EQ(IsamUsedRecs(fb), 2);
    IsamCloseFileBlock(fb);

    // A variable record whose second section claims more than a section holds.
    IsamDeleteFileBlock(name());
    create(kLen);
    fb = open();
    Bytes big(60, 'v'), small(8, 'w');
    big[0] = big[1] = big[2] = big[3] = 0;
    small[0] = small[1] = small[2] = small[3] = 0;
    std::int32_t bigNr = 0, smallNr = 0;
    IsamAddVarRec(fb, bigNr, big.data(), 60);
    IsamAddVarRec(fb, smallNr, small.data(), 8);
    ASSERT_TRUE(IsamStatusOk);
    IsamCloseFileBlock(fb);
    // Record 3 = sections 3 -> 2 -> 1; section 2's length becomes 200.
    ASSERT_EQ(bigNr, 3);
    patch("T.DAT", 2 * kLen + kLen - 6, {200, 0});
    counts = {};
    IsamRebuildVar(name(), kLen, 0, {}, nullptr, &counts);
    ASSERT_TRUE(IsamStatusOk) << IsamStatusCode;
    EXPECT_EQ(counts.dropped, 1);
    fb = open();
    EXPECT_EQ(IsamUsedRecs(fb), 1);
    std::uint16_t len = 100;
    Bytes got(100);
    IsamGetVarRec(fb, 1, got.data(), len);
    EXPECT_EQ(Bytes(got.begin(), got.begin() + len), small);
    IsamCloseFileBlock(fb);
}
