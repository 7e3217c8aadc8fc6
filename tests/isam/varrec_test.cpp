// Variable-length records as chains of sections: layout, rewrite, delete, short
// buffers, and damaged chains.
#include "isam_fixture.h"

#include "isam/isamvarrec.h"

using namespace isamtest;

namespace {

// Section length. The last six of the 30 bytes hold the payload length (two bytes at 24) and the
// next section (four bytes at 26). That leaves 24 payload bytes in a first section; a continuation
// gives byte 0 to its mark and carries 23.
constexpr std::int32_t L = 30;

class VarRec : public IsamTest {
protected:
    IsamFileBlock* fb = nullptr;
    void SetUp() override {
        IsamTest::SetUp();
        create(L);
        fb = open();
        ASSERT_NE(fb, nullptr);
    }
    void TearDown() override {
        if (fb) IsamCloseFileBlock(fb);
        IsamFreeVarRecBuffer();
        IsamTest::TearDown();
    }
    // Four zero bytes, then letters by position, so byte 4 is 'e'. A shorter payload is a prefix
    // of a longer one.
    static Bytes payload(int n) {
        Bytes b(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i) b[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i < 4 ? 0 : 'a' + i % 26);
        return b;
    }
    std::int32_t add(const Bytes& rec) {
        std::int32_t nr = 0;
        IsamAddVarRec(fb, nr, rec.data(), static_cast<std::uint16_t>(rec.size()));
        EXPECT_TRUE(IsamStatusOk) << IsamStatusCode;
        return nr;
    }
    // The size goes in as the buffer length and comes back as the bytes delivered, to which the
    // result is cut. The default of 200 just holds the longest record used here.
    Bytes get(std::int32_t nr, std::uint16_t size = 200) {
        Bytes b(size);
        IsamGetVarRec(fb, nr, b.data(), size);
        b.resize(size);
        return b;
    }
    // Reads the raw section from the file, hence the flush first. Section nr starts at nr * L:
    // section 3 is bytes 90 to 119.
    Bytes section(std::int32_t nr) {
        IsamFlushFileBlock(fb);
        const Bytes d = bytes("T.DAT");
        return Bytes(d.begin() + nr * L, d.begin() + (nr + 1) * L);
    }
};

} // namespace

TEST_F(VarRec, RecordLengthsTakeTheirSections) {
    // 24 + 23 = 47 bytes still fit two sections, 48 need a third. Of 200 bytes 176 remain after
    // the first section, which takes eight continuations of 23.
    struct Case {
        int len, sections;
    } cases[] = {{0, 1}, {24, 1}, {25, 2}, {47, 2}, {48, 3}, {200, 9}};
    std::int32_t allocated = 0;
    for (const Case& c : cases) {
        const Bytes rec = payload(c.len);
        const std::int32_t nr = add(rec);
        EXPECT_EQ(fb->DID[0].NumberAlloc - allocated, c.sections) << c.len;
        allocated = fb->DID[0].NumberAlloc;
        EXPECT_EQ(get(nr), rec) << c.len;
        // First section: payload length at 24, next section at 26.
        const Bytes first = section(nr);
        EXPECT_EQ(IsamGetLe16(first.data() + 24), std::min(c.len, 24)) << c.len;
        const std::int32_t next = IsamGetLe32(first.data() + 26);
        EXPECT_EQ(next != 0, c.sections > 1) << c.len;
        if (next != 0) {
            const Bytes cont = section(next);
            EXPECT_EQ(cont[0], 1);
            EXPECT_EQ(IsamGetLe16(cont.data() + 24), c.sections == 2 ? c.len - 24 : 23) << c.len;
        }
    }
}

TEST_F(VarRec, RewriteDeleteAndShortBuffers) {
    const std::int32_t nr = add(payload(48));
    IsamPutVarRec(fb, nr, payload(10).data(), 10);
    ASSERT_TRUE(IsamStatusOk);
    // 48 bytes took three sections and ten need one, so two become free.
    EXPECT_EQ(fb->DID[0].NumberFree, 2);
    EXPECT_EQ(get(nr), payload(10));
    // A longer rewrite takes the freed sections again and keeps the number.
    IsamPutVarRec(fb, nr, payload(60).data(), 60);
    // 24 + 23 + 13 bytes are three sections again, which uses up both free ones.
    EXPECT_EQ(fb->DID[0].NumberFree, 0);
    EXPECT_EQ(get(nr), payload(60));
    // A short buffer gets exactly its size, without error.
    const Bytes sixty = payload(60);
    EXPECT_EQ(get(nr, 30), Bytes(sixty.begin(), sixty.begin() + 30));
    EXPECT_TRUE(IsamStatusOk);
    IsamDeleteVarRec(fb, nr);
    EXPECT_TRUE(IsamStatusOk);
    EXPECT_EQ(fb->DID[0].NumberFree, 3);
}

// Damaged chains give 10415; nothing is freed and no section is read past its end.
TEST_F(VarRec, DamagedChains) {
    struct Case {
        const char* what;
        int section; // 1 the first, 2 the second
        int at;
        std::int32_t value;
        // True patches a two-byte length, false a four-byte field.
        bool word;
    } cases[] = {
        {"first section length above L - 6", 1, 24, 25, true},
        {"continuation length above L - 7", 2, 24, 24, true},
        {"chain names its first section", 2, 26, 3, false},
        {"section names itself", 2, 26, 2, false},
        {"next beyond the allocated records", 2, 26, 9, false},
        {"continuation marked in use", 2, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new file for each case: the damage must not carry over, and record numbers must start
        // at 1 again.
        IsamCloseFileBlock(fb);
        IsamDeleteFileBlock(name());
        create(L);
        fb = open();
        // Record 3 of three sections, written last first: 3 -> 2 -> 1.
        const std::int32_t nr = add(payload(60));
        ASSERT_EQ(nr, 3);
        IsamCloseFileBlock(fb);
        const std::int32_t target = c.section == 1 ? 3 : 2;
        Bytes v(c.word ? 2 : 4);
        if (c.word)
            IsamPutLe16(v.data(), static_cast<std::uint16_t>(c.value));
        else
            IsamPutLe32(v.data(), c.value);
        // Patched while the file is closed, so the reopened block meets the damaged bytes. The
        // second section's next field, for example, lies at 2 * 30 + 26 = 86.
        patch("T.DAT", std::int64_t{target} * L + c.at, v);
        fb = open();
        Bytes b(200, 0);
        std::uint16_t len = 200;
        // For this case only the delete is held to 10415.
        if (std::string(c.what) != "continuation marked in use") {
            IsamGetVarRec(fb, nr, b.data(), len);
            EXPECT_EQ(IsamStatusCode, 10415);
        }
        IsamDeleteVarRec(fb, nr);
        EXPECT_EQ(IsamStatusCode, 10415);
        EXPECT_EQ(fb->DID[0].NumberFree, 0);
    }
}
