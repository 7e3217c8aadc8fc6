// The save-mode journal: entry sizes, playback after a failed or interrupted operation,
// and damaged journals.
#include "isam_fixture.h"

#include "isam/isamjournal.h"
#include "isam/isampages.h"

#include <csignal>

using namespace isamtest;

namespace {

constexpr std::int32_t kLen = 32;

// What must survive an undone operation: the header, every live record and the links of
// the free chain.
struct DataState {
    Bytes header;
    std::vector<Bytes> records; // live: whole record; free: its link only
};

class Journal : public IsamTest {
protected:
    DataState state() const {
        const Bytes d = bytes("T.DAT");
        DataState s;
        // The 21 bytes take in the counters and, at 20, the status byte, so a restored header must
        // also be marked clean.
        s.header.assign(d.begin(), d.begin() + 21);
        const std::int32_t alloc = le32(d, 8);
        for (std::int32_t n = 1; n <= alloc; ++n) {
            // Record n starts at n * kLen, since the header takes the place of record 0: record 1
            // is at 32. The first four bytes are 0 in a live record and the chain link in a free
            // one; the rest of a free record is not compared.
            const auto at = static_cast<std::size_t>(n * kLen);
            const bool live = le32(d, at) == 0;
            s.records.emplace_back(d.begin() + static_cast<std::ptrdiff_t>(at),
                                   d.begin() + static_cast<std::ptrdiff_t>(at + (live ? kLen : 4)));
        }
        return s;
    }
    // Five records, 4 and 2 deleted (chain 4 -> 2), or with an empty chain.
    void prepare(bool withFreeChain) {
        create(kLen, {{8, false}});
        IsamFileBlock* fb = open(true);
        std::int32_t n = 0;
        for (int i = 1; i <= 5; ++i) IsamAddRec(fb, n, record(kLen, static_cast<std::uint8_t>('0' + i)).data());
        if (withFreeChain) {
            // The record deleted last heads the chain, so the next adds take 4 and then 2.
            IsamDeleteRec(fb, 2);
            IsamDeleteRec(fb, 4);
        }
        IsamCloseFileBlock(fb);
        ASSERT_TRUE(IsamStatusOk);
        ASSERT_EQ(size("T.DIA"), 1);
    }
};

} // namespace

TEST_F(Journal, APageOfThreeItemsOfKeyLength10Takes71Bytes) {
    create(kLen, {{10, false}});
    IsamFileBlock* fb = open(true);
    std::int32_t nr = 0;
    IsamPageBuffer* p = IsamNewPage(*fb, 1, nr);
    ASSERT_NE(p, nullptr);
    p->SetCount(3);
    p->SetLeftChild(0x00070009);
    for (int i = 1; i <= 3; ++i) p->SetItem(i, i, 0, reinterpret_cast<const std::uint8_t*>("KEY"), 3);
    ASSERT_TRUE(IsamJournalPage(*fb, *p));
    const Bytes j = bytes("T.DIA");
    // An entry is 6 bytes of head, the items of key length + 9 bytes each, the page number and the
    // leftmost child: 6 + 3 * 19 + 4 + 4 = 71, after the placeholder byte.
    ASSERT_EQ(j.size(), 1u + 71u);
    EXPECT_EQ(j[1], 3);     // count
    EXPECT_EQ(j[3], 1);     // key number
    EXPECT_EQ(j[5], 0x07);  // high half of the leftmost child
    EXPECT_EQ(le32(j, 1 + 6 + 19), 2); // item 2's reference
    EXPECT_EQ(le32(j, 1 + 63), nr);
    EXPECT_EQ(le32(j, 1 + 67), 0x00070009);
    EXPECT_TRUE(p->control->journaled);
    EXPECT_EQ(p->Ref(3), 3); // unpacked again
    IsamCloseFileBlock(fb);
}

// An add in save mode that fails at any of its writes is undone from the journal.
TEST_F(Journal, AFailedAddIsUndoneAtEveryWrite) {
    for (bool chain : {true, false}) {
        // n moves the fault one write further each round until the add needs fewer than n writes
        // and succeeds; by then each of its writes has failed once.
        for (int n = 1;; ++n) {
            prepare(chain);
            const DataState before = state();
            IsamFileBlock* fb = open(true);
            zv::isamos::injectWriteFault(n, zv::isamos::WriteFault::Fail);
            std::int32_t nr = 0;
            IsamAddRec(fb, nr, record(kLen, 'N').data());
            zv::isamos::injectWriteFault(0, zv::isamos::WriteFault::Fail);
            const bool undone = !IsamStatusOk;
            if (undone) {
                EXPECT_EQ(IsamStatusCode, 10001) << chain << " write " << n;
                // The file is read while the block is still open: the undo has to be complete on
                // disk at once, not only after the close.
                EXPECT_EQ(state().header, before.header) << chain << " write " << n;
                EXPECT_EQ(state().records, before.records) << chain << " write " << n;
                EXPECT_EQ(size("T.DIA"), 1);
            }
            // The block goes on as before: the next add takes the number the failed one
            // would have had (after a success, the one after it).
            IsamAddRec(fb, nr, record(kLen, 'M').data());
            // With the chain 4 -> 2 an undone add leaves 4 as the next free number, while a
            // successful one has used it up and leaves 2. Without a chain the five records grow by
            // number 6, or by 7 after a success.
            EXPECT_EQ(nr, undone ? (chain ? 4 : 6) : (chain ? 2 : 7)) << chain << " write " << n;
            IsamCloseFileBlock(fb);
            if (!undone) break;
            ASSERT_LT(n, 10);
        }
    }
}

TEST_F(Journal, AnAddInterruptedByTheEndOfTheProcessIsUndoneAtTheNextOpen) {
    for (bool chain : {true, false}) {
        for (int n = 1;; ++n) {
            prepare(chain);
            const DataState before = state();
            const int status = inChild([&] {
                IsamFileBlock* fb = open(true);
                zv::isamos::injectWriteFault(n, zv::isamos::WriteFault::EndProcess);
                std::int32_t nr = 0;
                IsamAddRec(fb, nr, record(kLen, 'N').data());
                return IsamStatusOk ? 0 : 1;
            });
            ASSERT_TRUE(WIFEXITED(status));
            // 86 is the exit status of a process ended by the injected fault; 0 means that the add
            // was done before it came to write n.
            const bool ended = WEXITSTATUS(status) == 86;
            if (!ended) {
                EXPECT_EQ(WEXITSTATUS(status), 0);
                break;
            }
            // Opening in save mode plays the journal back, and this is the step that restores the
            // old state.
            IsamFileBlock* fb = open(true);
            ASSERT_NE(fb, nullptr) << chain << " write " << n;
            IsamCloseFileBlock(fb);
            const DataState after = state();
            EXPECT_EQ(after.header, before.header) << chain << " write " << n;
            EXPECT_EQ(after.records, before.records) << chain << " write " << n;
            EXPECT_EQ(size("T.DIA"), 1);
            ASSERT_LT(n, 10);
        }
    }
}

TEST_F(Journal, AFailedDeleteIsUndone) {
    prepare(true);
    const DataState before = state();
    IsamFileBlock* fb = open(true);
    // The first write of the delete goes through and the second fails. The free count held in
    // memory must be taken back as well, hence the check of IsamFreeRecs on the open block.
    zv::isamos::injectWriteFault(2, zv::isamos::WriteFault::Fail);
    IsamDeleteRec(fb, 3);
    EXPECT_EQ(IsamStatusCode, 10002);
    zv::isamos::injectWriteFault(0, zv::isamos::WriteFault::Fail);
    EXPECT_EQ(IsamFreeRecs(fb), 2);
    IsamCloseFileBlock(fb);
    EXPECT_EQ(state().records, before.records);
    EXPECT_EQ(state().header, before.header);
}

TEST_F(Journal, PlaybackOnAReadOnlyBlockChangesNothing) {
    prepare(true);
    IsamFileBlock* fb = open(false, false, true);
    ASSERT_NE(fb, nullptr);
    EXPECT_FALSE(IsamReplayJournal(*fb));
    EXPECT_EQ(IsamStatusCode, 10430);
    IsamCloseFileBlock(fb);
}

// Hand-made journals: damaged entries end in 10180 before anything is written.
TEST_F(Journal, DamagedJournalsWriteNothing) {
    auto header = [](std::uint16_t file, std::int32_t first, std::int32_t alloc, std::int32_t len, std::int32_t keys,
                     std::int32_t link) {
        // A header entry starts with code 1000 and the file number, 0 for the data file. The
        // record count, record length and number of keys stand four bytes further on than in the
        // data file's header, the count at 12 instead of 8. Bytes 8 to 11, the number of free
        // records, stay 0.
        Bytes e(36, 0);
        IsamPutLe16(e.data(), 1000);
        IsamPutLe16(e.data() + 2, file);
        IsamPutLe32(e.data() + 4, first);
        IsamPutLe32(e.data() + 12, alloc);
        IsamPutLe32(e.data() + 16, len);
        IsamPutLe32(e.data() + 20, keys);
        IsamPutLe32(e.data() + 32, link);
        return e;
    };
    auto pageEntry = [](std::uint16_t count, std::uint16_t key, std::int32_t page) {
        Bytes e(static_cast<std::size_t>(6 + count * 17 + 8), 0); // key length 8: items 17 bytes
        IsamPutLe16(e.data(), count);
        IsamPutLe16(e.data() + 2, key);
        for (int i = 0; i < count; ++i) e[static_cast<std::size_t>(6 + i * 17 + 8)] = 1;
        IsamPutLe32(e.data() + 6 + count * 17, page);
        return e;
    };
    auto join = [](std::initializer_list<Bytes> parts) {
        Bytes all{0};
        for (const Bytes& p : parts) all.insert(all.end(), p.begin(), p.end());
        return all;
    };
    const Bytes goodHeader = header(0, -1, 3, kLen, 1, -2);
    struct Case {
        const char* what;
        Bytes journal;
    };
    // Four cases put a valid entry first, which must not be applied either: the whole journal is
    // checked before the first write. The block has one key and records of 32 bytes, so file
    // number 2, key 4 and length 40 cannot belong to it, and link 7 is beyond the 3 records of its
    // own header.
    const Case cases[] = {
        {"file number above the keys", join({goodHeader, header(2, -1, 0, 98, 0, -2)})},
        {"page of an unknown key", join({goodHeader, pageEntry(2, 4, 1)})},
        {"page beyond the index file", join({goodHeader, pageEntry(2, 1, 9)})},
        {"unknown entry code", join({goodHeader, Bytes{0x40, 0x00, 0, 0}})},
        {"record length of another file", join({header(0, -1, 3, 40, 1, -2)})},
        {"link beyond the records", join({header(0, 2, 3, kLen, 1, 7)})},
    };
    for (const Case& c : cases) {
        prepare(true);
        const Bytes dat = bytes("T.DAT");
        dir.write("T.DIA", std::string(c.journal.begin(), c.journal.end()));
        IsamFileBlock* fb = nullptr;
        IsamOpenFileBlock(fb, name(), false, false, true, false, false);
        EXPECT_EQ(IsamStatusCode, 10180) << c.what;
        EXPECT_EQ(fb, nullptr);
        EXPECT_EQ(bytes("T.DAT"), dat) << c.what;
        EXPECT_TRUE(IsamOpenFileBlocks().empty());
    }

    // A good header entry is played back: the counters of before return.
    prepare(true);
    dir.write("T.DIA", std::string(1, '\0') + std::string(goodHeader.begin(), goodHeader.end()));
    IsamFileBlock* fb = open(true);
    ASSERT_NE(fb, nullptr);
    // The entry tells of three records and no free one, in place of five with two free.
    // IsamFileLen also counts the header's place: 3 + 1 = 4.
    EXPECT_EQ(IsamFileLen(fb), 4);
    EXPECT_EQ(IsamFreeRecs(fb), 0);
    EXPECT_EQ(size("T.DIA"), 1);
    IsamCloseFileBlock(fb);
}

TEST_F(Journal, PlaceholderOnlyOrADialogueHeadPlayBackAsNothing) {
    prepare(true);
    const Bytes dat = bytes("T.DAT");
    IsamFileBlock* fb = open(true);
    ASSERT_TRUE(IsamReplayJournal(*fb));
    EXPECT_EQ(size("T.DIA"), 1);
    IsamCloseFileBlock(fb);
    // The length 5 is given because the literal starts with a zero byte. After the placeholder
    // comes D0 07, little-endian 2000, where a header entry has 1000; it is dropped without
    // touching the data, and the journal is cut back to one byte.
    dir.write("T.DIA", std::string("\0\xD0\x07\xFF\xFF", 5));
    fb = open(true);
    ASSERT_NE(fb, nullptr);
    EXPECT_EQ(size("T.DIA"), 1);
    EXPECT_EQ(IsamFreeRecs(fb), 2);
    IsamCloseFileBlock(fb);
    EXPECT_EQ(bytes("T.DAT"), dat);
}
