// Old tables laid out byte by byte by a writer of the tests' own (old_layout_writer.h),
// never by the engine: a tree of several levels with unique and duplicate keys, junk in
// every unused byte, a free chain of records and of pages, variable-length records and an
// index file that ends inside its last page. The engine walks every index in order and
// reads every row as written; the public driver does the same; a table left unclean is
// refused by a read-only open and rebuilt, with every row kept, when the user agrees.
#include "driver_fixture.h"
#include "isam_fixture.h"
#include "old_layout_writer.h"

#include "isam/isamkeys.h"
#include "isam/isamtable.h"
#include "isam/isamvarrec.h"

#include <cstring>
#include <map>

using namespace isamtest;

namespace {

// Rows: four zero bytes, a number at 4, a 20-character name at 8, a group letter at 28,
// then bytes of the row's own.
std::string row(int i, int len) {
    std::string r(static_cast<std::size_t>(len), '\0');
    const std::int32_t n = 1000 + 7 * i;
    std::memcpy(&r[4], &n, 4);
    const std::string name = "CALL" + std::to_string((i * 37) % 101) + "\xE4\xDF";
    r.replace(8, name.size(), name);
    r[28] = static_cast<char>('A' + i % 5);
    for (int k = 29; k < len; ++k) r[static_cast<std::size_t>(k)] = static_cast<char>(i + k);
    return r;
}
// Key 1: the number, unique, big-endian so that bytes sort as numbers; key 2: group and
// name, duplicates; key 3: the name's first three characters, duplicates.
std::string key(const std::string& r, int k) {
    std::int32_t n = 0;
    std::memcpy(&n, &r[4], 4);
    const std::string name(&r[8], strnlen(&r[8], 20));
    switch (k) {
    case 1: return {static_cast<char>(n >> 24), static_cast<char>(n >> 16), static_cast<char>(n >> 8), static_cast<char>(n)};
    case 2: return std::string(1, r[28]) + name;
    default: return name.substr(0, 3);
    }
}
const std::vector<oldlayout::Key> kKeys = {{4, false}, {21, true}, {3, true}};

oldlayout::Shape shape(int rows, bool varRec = false) {
    oldlayout::Shape s;
    s.recLen = varRec ? 40 : 60;
    s.keys = kKeys;
    s.varRec = varRec;
    for (int i = 0; i < rows; ++i) s.rows.push_back(row(i, varRec ? 30 + (i * 13) % 120 : 60));
    s.buildKey = key;
    s.freeEvery = 7;
    s.cutLastPage = true;
    return s;
}

// The rows in the order of key k as the writer sorted them: (key, record number).
std::vector<std::pair<std::string, std::int32_t>> expected(const oldlayout::Shape& s, const oldlayout::Files& f, int k) {
    std::vector<std::pair<std::string, std::int32_t>> e;
    for (std::size_t i = 0; i < s.rows.size(); ++i) e.emplace_back(key(s.rows[i], k), f.refs[i]);
    std::sort(e.begin(), e.end());
    return e;
}

class OldLayout : public IsamTest {
protected:
    oldlayout::Files put(const oldlayout::Shape& s) {
        const oldlayout::Files f = oldlayout::write(s);
        dir.write("OLD.DAT", f.dat);
        dir.write("OLD.IX", f.ix);
        return f;
    }
};

TEST_F(OldLayout, TheEngineWalksEveryIndexAndReadsEveryRowAsWritten) {
    for (const bool varRec : {false, true}) {
        SCOPED_TRACE(varRec ? "variable records" : "fixed records");
        const oldlayout::Shape s = shape(400, varRec);
        const oldlayout::Files f = put(s);
        ASSERT_GE(f.depth, 2);
        // The index file ends inside its last page.
        ASSERT_NE(f.ix.size() % static_cast<std::size_t>(62 * 13 + 6 + 62 * 30 + 6 + 62 * 12 + 6), 0u); // cut
        IsamFileBlock* fb = nullptr;
        IsamOpenFileBlock(fb, name("OLD"), true, false, false, false, false);
        ASSERT_TRUE(IsamStatusOk) << IsamStatusCode;
        if (!varRec) {
            EXPECT_EQ(IsamUsedRecs(fb), 400);
        }
        EXPECT_EQ(IsamFreeRecs(fb), 400 / 7);
        std::map<std::int32_t, std::string> byRef;
        for (std::size_t i = 0; i < s.rows.size(); ++i) byRef[f.refs[i]] = s.rows[i];
        for (int k = 1; k <= 3; ++k) {
            SCOPED_TRACE(k);
            EXPECT_EQ(IsamUsedKeys(fb, k), 400);
            std::vector<std::pair<std::string, std::int32_t>> walked;
            IsamClearKey(fb, k);
            for (;;) {
                std::int32_t ref = 0;
                std::string kk;
                IsamNextKey(fb, k, ref, kk);
                if (!IsamStatusOk) break;
                walked.emplace_back(kk, ref);
                std::string got(200, '\0');
                if (varRec) {
                    std::uint16_t len = 200;
                    IsamGetVarRec(fb, ref, got.data(), len);
                    got.resize(len);
                } else {
                    IsamGetRec(fb, ref, got.data());
                    got.resize(60);
                }
                ASSERT_TRUE(IsamStatusOk) << IsamStatusCode;
                EXPECT_EQ(got, byRef[ref]);
            }
            EXPECT_EQ(IsamStatusCode, 10250);
            EXPECT_EQ(walked, expected(s, f, k));
            // A search finds a key in the middle of a duplicate run by its reference.
            const auto& mid = walked[walked.size() / 2];
            std::int32_t ref = mid.second;
            std::string kk = mid.first;
            IsamFindKeyAndRef(fb, k, ref, kk, 0);
            EXPECT_TRUE(IsamStatusOk);
            EXPECT_EQ(ref, mid.second);
        }
        IsamCloseFileBlock(fb);
        // The files were only read.
        EXPECT_EQ(dir.read("OLD.DAT"), f.dat);
        EXPECT_EQ(dir.read("OLD.IX"), f.ix);
    }
}

// The public driver reads the same files by key 2 (duplicates) and key 1 (unique) and
// finds rows by their key; a table left unclean is refused read-only and rebuilt with
// every row kept when the user agrees to the rebuild.
TEST_F(OldLayout, ThePublicDriverReadsThemAndRebuildsAnUncleanOneWithEveryRow) {
    stopEngine();
    drivertest::resetLayer();
    // The shell's start names its own dump file; the tests after this one keep theirs.
    struct Ende {
        std::string dump = IFDDebug().GetErrorFileName();
        ~Ende() {
            std::string first;
            IFDCloseForced = true;
            if (IFDShellReady) IFDExitShell(first);
            IFDCloseForced = false;
            drivertest::resetLayer();
            IFDDebug().SetErrorFileName(dump);
            IFDSetYesNoRequestDefault([](const std::string&, IFDUserMsgType) { return false; });
        }
    } ende;
    IFDInitShell(0, 16, 7);
    ASSERT_TRUE(IFDIsInitialized());
    for (const bool unclean : {false, true}) {
        SCOPED_TRACE(unclean ? "unclean" : "clean");
        oldlayout::Shape s = shape(300);
        s.unclean = unclean;
        const oldlayout::Files f = put(s);
        std::uint8_t rec[60] = {};
        const auto open = [&](bool readOnly) {
            auto d = std::make_unique<IFDTableDriver>();
            IFDOeffnen w;
            w.DriverName = "OLD";
            w.FileName = dir.file("OLD");
            w.DatSLen = w.BufferSize = 60;
            w.NrOfKeys = 3;
            w.WorkBuffer = rec;
            w.KeyBuild = [](const void* r, int k) { return key(std::string(static_cast<const char*>(r), 60), k); };
            w.Retries = 0;
            w.ReadOnly = readOnly;
            w.CreateOnFail = false;
            EXPECT_TRUE(d->InitEMS(nullptr, w));
            for (int k = 1; k <= 3; ++k)
                d->IFDDefineKey(static_cast<std::uint16_t>(k), static_cast<std::uint16_t>(kKeys[static_cast<std::size_t>(k - 1)].len),
                                kKeys[static_cast<std::size_t>(k - 1)].dup);
            try {
                d->IFDOpenFile();
            } catch (const EDBError&) {
            }
            return d;
        };
        if (unclean) {
            {
                auto d = open(true);
                EXPECT_NE(IFDMaxErrorClass, 0);
            }
            IFDDebug().InitErrorEnv();
            EXPECT_EQ(dir.read("OLD.DAT"), f.dat);
            EXPECT_EQ(dir.read("OLD.IX"), f.ix);
            IFDSetYesNoRequestDefault([](const std::string&, IFDUserMsgType m) { return m == IFDUserMsgType::IUIndexDefect; });
        }
        auto d = open(unclean ? false : true);
        ASSERT_EQ(IFDMaxErrorClass, 0) << IFDDebug().GetFirstError();
        std::vector<std::string> rows;
        try {
            for (d->IFDFirstRec(2); IFDMaxErrorClass == 0; d->IFDNextRec(2)) rows.emplace_back(reinterpret_cast<char*>(rec), 60);
        } catch (const EDBError&) {
        }
        std::vector<std::string> want = s.rows;
        std::sort(want.begin(), want.end(), [](const std::string& a, const std::string& b) {
            return key(a, 2) < key(b, 2) || (key(a, 2) == key(b, 2) && key(a, 1) < key(b, 1));
        });
        EXPECT_EQ(rows.size(), want.size());
        // Equal keys of key 2 keep the order of their record numbers, which a rebuild
        // renumbers in the same order.
        EXPECT_TRUE(rows == want);
        const std::string& some = s.rows[123];
        d->IFDFindRec(1, key(some, 1));
        EXPECT_EQ(IFDMaxErrorClass, 0);
        EXPECT_EQ(std::string(reinterpret_cast<char*>(rec), 60), some);
        EXPECT_EQ(d->IFDUsedRecs(), 300);
        d.reset();
        IFDDebug().InitErrorEnv();
    }
}

} // namespace
