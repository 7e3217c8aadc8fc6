// The base driver: error classes, the driver's consistency check, the record, key and
// open operations with the driver's own numbers, and the rebuild's progress calls.
#include "driver_fixture.h"

#include "isam/isamkeys.h"

using namespace drivertest;

namespace {

// The driver's operations answer an error class, 0 for success, while the exact number stays in
// IsamStatusCode, so most checks here look at both. The tests start with the mapping from numbers
// to classes and with the consistency check on a driver without files. They go on to drivers from
// the fixture, which create a file, add records and then read, search, reopen or rebuild it.
// Status and error state are global, so a test that provokes a failure by hand clears it again at
// its end.
TEST(ErrorClass, NumbersFallIntoTheirClasses) {
    // Driver numbers are classed by their top hex digit: 0x3001 gives 1, 0x4005 gives 2, 0x5000
    // gives 3 and 0x601F gives 4. 0x7005 gives 5, but 0x7062 is an exception with class 1. The
    // engine numbers have borders of their own: 10398 is class 4 and 10399 class 2.
    const struct {
        std::int32_t nr;
        std::int32_t cls;
    } cases[] = {
        {0, 0},      {9903, 1},  {10250, 1},  {10410, 1}, {10003, 3}, {10070, 4}, {-5, 4},
        {10398, 4},  {10399, 2}, {10330, 2},  {9900, 2},  {0x3001, 1}, {0x4005, 2}, {0x5000, 3},
        {0x601F, 4}, {0x7062, 1}, {0x7005, 5}, {0x8001, 99}, {0x2FFF, 4},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsamErrorClassOf(c.nr), c.cls) << c.nr;
        IsamFail(c.nr);
        EXPECT_EQ(IsamErrorClass(), c.cls) << c.nr;
    }
    IsamClearStatus();
    // Printable numbers: engine numbers unchanged, driver numbers by their low 12 bits.
    EXPECT_EQ(IsamErrorInClass(24591), 15);
    // 28744 is 0x7048, and its low 12 bits 0x048 are 72. The same cut would turn 10070, which is
    // 0x2756, into 1878, so engine numbers have to be told apart first.
    EXPECT_EQ(IsamErrorInClass(28744), 72);
    EXPECT_EQ(IsamErrorInClass(10070), 10070);
    EXPECT_EQ(IsamShellErrorNumber(28770), 98);
}

// A base driver set up by hand, without the engine.
struct Bare : IFbiDriver {
    bool IsLockError() override { return false; }
};

// Cases that break two things at once pin the order of the checks: file name, work, temp and save
// buffer, record length before key count, then the keys one after the other. With 111 keys the
// check must stop at the count, since the array holds only two descriptors.
TEST(CheckIFDriver, AnswersTheFirstFailingCheck) {
    std::uint8_t work[kLen], temp[kLen], save[kLen];
    KeyDescriptorDef keys[2];
    // The descriptors are shared by all cases and some cases change them, so they are reset here
    // for each new driver.
    auto valid = [&](Bare& b) {
        b.FileName = "x";
        b.WorkBuffer = work;
        b.TempBuffer = temp;
        b.SaveBuffer = save;
        b.DatSLen = kLen;
        b.NrOfKeys = 2;
        b.KeyDescr = keys;
        keys[0] = {};
        keys[1] = {};
        keys[0].Initialized = keys[1].Initialized = true;
        keys[0].KeyLen = 10;
        keys[1].KeyLen = 50;
    };
    const struct {
        const char* what;
        std::function<void(Bare&)> breakIt;
        std::int32_t expected;
    } cases[] = {
        {"valid", [](Bare&) {}, 0},
        {"no file name before no buffer", [](Bare& b) { b.FileName.clear(), b.WorkBuffer = nullptr; }, 28677},
        {"no work buffer", [](Bare& b) { b.WorkBuffer = nullptr, b.TempBuffer = nullptr; }, 28679},
        {"no temp buffer", [](Bare& b) { b.TempBuffer = nullptr, b.SaveBuffer = nullptr; }, 28680},
        {"no save buffer", [](Bare& b) { b.SaveBuffer = nullptr; }, 28681},
        {"record of 20 before 111 keys", [](Bare& b) { b.DatSLen = 20, b.NrOfKeys = 111; }, 28682},
        {"record of 21 is the engine's minimum", [](Bare& b) { b.DatSLen = 21; }, 0},
        {"111 keys", [](Bare& b) { b.NrOfKeys = 111; }, 28683},
        {"keys without descriptors", [](Bare& b) { b.KeyDescr = nullptr; }, 28678},
        {"key 1 of length 0 before key 2 undefined",
         [&](Bare&) { keys[0].KeyLen = 0, keys[1].Initialized = false; }, 28717},
        {"key 1 undefined", [&](Bare&) { keys[0].Initialized = false; }, 28710},
        {"key 2 of 51", [&](Bare&) { keys[1].KeyLen = 51; }, 28685},
    };
    for (const auto& c : cases) {
        Bare b;
        valid(b);
        c.breakIt(b);
        EXPECT_EQ(b.CheckIFDriver(), c.expected) << c.what;
    }
}

TEST_F(DriverTest, BuildKeyCutsTheBuildersAnswerTo50Characters) {
    Drv& d = driver("T");
    d.UserBuildKey = [](const void*, int k) { return std::string(k == 1 ? 60 : 0, 'K'); };
    EXPECT_EQ(d.BuildKey(d.WorkBuffer, 1), std::string(50, 'K'));
    EXPECT_EQ(d.BuildKey(d.WorkBuffer, 2), "");
    d.UserBuildKey = nullptr;
    EXPECT_EQ(d.BuildKey(d.WorkBuffer, 1), "");
}

TEST_F(DriverTest, ReadingADeletedRecordIsSoftWithItsOwnNumber) {
    Drv& d = driver("T");
    create(d);
    const std::int32_t one = add(d, "ONE", "A");
    const std::int32_t two = add(d, "TWO", "B");
    ASSERT_EQ(one, 1);
    ASSERT_EQ(two, 2);
    d.WorkRefNr = one;
    ASSERT_EQ(d.biDeleteRec(), 0) << IsamStatusCode;

    // 12289 is 0x3001, a class 1 number, so the caller gets 1 and not a hard error.
    EXPECT_EQ(d.biGetRec(one), 1);
    EXPECT_EQ(IsamStatusCode, 12289);
    EXPECT_EQ(IFDErrorNumber, 12289);

    EXPECT_EQ(d.hbiGetRec(two), 0);
    EXPECT_EQ(d.WorkRefNr, two);
    EXPECT_EQ(field(d.WorkBuffer, 4, 10), "TWO");
    EXPECT_EQ(field(d.SaveBuffer, 4, 10), "TWO");
    EXPECT_EQ(d.SaveRefNr, two);

    // Scans over the record marks: record 1 is deleted, 2 valid, nothing after it.
    EXPECT_FALSE(d.iThisRecIsValid(one));
    EXPECT_TRUE(d.iThisRecIsValid(two));
    // The two scans treat their start differently. The backward one includes it, so from record 2
    // it answers 2; the forward one begins behind it, so from 0 it finds 2 and from 2 nothing. A
    // miss is only a false answer and leaves the status at success.
    std::int32_t ref = two;
    EXPECT_TRUE(d.iFindPrevValidRec(ref));
    EXPECT_EQ(ref, two);
    ref = one;
    EXPECT_FALSE(d.iFindPrevValidRec(ref));
    ref = 0;
    EXPECT_TRUE(d.iFindNextValidRec(ref));
    EXPECT_EQ(ref, two);
    EXPECT_FALSE(d.iFindNextValidRec(ref));
    EXPECT_TRUE(IsamStatusOk);
}

TEST_F(DriverTest, AVariableRecordWithoutWriteLengthIsRefused) {
    Drv& d = driver("V", false, kTwoKeys, 40, 0, false, true);
    create(d);
    ASSERT_EQ(d.biOpenFileBlock(), 0) << IsamStatusCode;
    // The 5 is there to be overwritten: a refused add leaves -1 in WorkRefNr, not the number of an
    // earlier record.
    d.WorkRefNr = 5;
    EXPECT_EQ(d.biAddRec(), 5);
    EXPECT_EQ(IsamStatusCode, 28743);
    EXPECT_EQ(d.WorkRefNr, -1);

    // With a length the record goes in and reads back at that length.
    setRecord(d, "LONG", "X");
    std::memset(d.WorkBuffer + 40, 'v', 60);
    // The 40 fixed bytes and 60 more make 100. A successful add sets the length back to 0, so it
    // must be set anew before each add.
    d.WriteWorkLen = 100;
    ASSERT_EQ(d.biAddRec(), 0) << IsamStatusCode;
    EXPECT_EQ(d.WriteWorkLen, 0);
    const std::int32_t nr = d.WorkRefNr;
    std::memset(d.WorkBuffer, 0, d.BufferSize);
    ASSERT_EQ(d.hbiGetRec(nr), 0) << IsamStatusCode;
    EXPECT_EQ(d.WorkLen, 100);
    EXPECT_EQ(field(d.WorkBuffer, 4, 10), "LONG");
    EXPECT_EQ(d.WorkBuffer[99], 'v');
}

TEST_F(DriverTest, OpeningAFileThatIsNotTheDriversClosesItAgain) {
    Drv& maker = driver("T");
    create(maker);
    // Each case opens the maker's file with a driver of another shape. A wrong record length has
    // its own number, while differences in key length, duplicates or key count share 24653; both
    // are class 4. The open must not leave a file block behind, and the maker can still open its
    // file afterwards.
    const struct {
        const char* what;
        std::uint16_t len;
        std::vector<KeyShape> keys;
        std::int32_t expected;
    } cases[] = {
        {"record length", 120, kTwoKeys, 24591},
        {"key length", kLen, {{12, false}, {5, true}}, 24653},
        {"duplicates", kLen, {{10, true}, {5, true}}, 24653},
        {"key count", kLen, {{10, false}}, 24653},
    };
    int n = 0;
    for (const auto& c : cases) {
        Drv& d = driver("D" + std::to_string(++n), false, c.keys, c.len);
        d.FileName = maker.FileName;
        EXPECT_EQ(d.biOpenFileBlock(), 4) << c.what;
        EXPECT_EQ(IsamStatusCode, c.expected) << c.what;
        EXPECT_EQ(d.FileBlockPtr, nullptr) << c.what;
        EXPECT_TRUE(IsamOpenFileBlocks().empty()) << c.what;
    }
    ASSERT_EQ(maker.biOpenFileBlock(), 0) << IsamStatusCode;
}

TEST_F(DriverTest, SubKeyExistsComparesThePrefixOfTheNextKey) {
    Drv& d = driver("T");
    create(d);
    add(d, "ABC", "1");
    add(d, "B", "2");
    // The first key not below the prefix decides. For AX that is B, which does not begin with AX,
    // so the driver's own 12292 comes; behind C there is no key at all, and the engine's 10250
    // shows through.
    const struct {
        const char* prefix;
        std::int32_t cls;
        std::int32_t status;
        bool found;
    } cases[] = {
        {"AB", 0, 0, true},
        {"ABC", 0, 0, true},
        {"AX", 1, 12292, false},
        {"A", 0, 0, true},
        {"C", 1, 10250, false},
    };
    ASSERT_NE(d.FileBlockPtr, nullptr);
    for (const auto& c : cases) {
        IFDKeyStr key = c.prefix;
        // Starting from the opposite value proves that the call sets found in both outcomes.
        bool found = !c.found;
        EXPECT_EQ(d.biSubKeyExists(1, key, found), c.cls) << c.prefix;
        EXPECT_EQ(IsamStatusCode, c.status) << c.prefix;
        EXPECT_EQ(found, c.found) << c.prefix;
        EXPECT_EQ(key, c.prefix) << "the caller's key stays";
    }
}

TEST_F(DriverTest, UnlockingADriverWithoutNetworkLeavesTheEngineAlone) {
    Drv& d = driver("T");
    // The number planted here must survive the unlock, which shows that the call neither clears
    // nor sets the engine's status.
    IsamFail(10200);
    EXPECT_EQ(d.biUnLockFileBlock(), 0);
    EXPECT_EQ(IsamStatusCode, 10200);
    IsamClearStatus();
}

TEST_F(DriverTest, RebuildReportsFirstEachRecordOfEachPassAndFinal) {
    Drv& d = driver("T");
    create(d);
    add(d, "ONE", "A");
    add(d, "TWO", "B");
    add(d, "THREE", "A");
    IFDDebug().InitErrorEnv();
    // Adding leaves the file open, so it is closed before the rebuild works on it.
    IFDCloseAllPrim();
    struct Call {
        ReXCallType type;
        int key;
        std::int32_t read;
    };
    std::vector<Call> calls;
    std::string names;
    d.ProcReXUser = [&](const std::string& name, ReXCallType t, int key, std::int32_t read, std::int32_t, const void*,
                        int) {
        calls.push_back({t, key, read});
        names += name + ";";
    };
    d.RebuildPrim();
    EXPECT_EQ(IFDMaxErrorClass, 0) << IFDDebug().GetFirstError();
    // The data pass (key 0), then one pass per key, each over the three records.
    const std::vector<std::pair<int, std::int32_t>> performs = {{0, 1}, {0, 2}, {0, 3}, {1, 1}, {1, 2},
                                                                {1, 3}, {2, 1}, {2, 2}, {2, 3}};
    // Three passes over three records make 9 calls, and the first and final call bring them to 11.
    // The read count starts again at 1 in each pass, and the index i + 1 below steps over the
    // first call.
    ASSERT_EQ(calls.size(), performs.size() + 2);
    EXPECT_EQ(calls.front().type, ReXCallType::ReXFirst);
    EXPECT_EQ(calls.back().type, ReXCallType::ReXFinal);
    for (std::size_t i = 0; i < performs.size(); ++i) {
        EXPECT_EQ(calls[i + 1].type, ReXCallType::ReXPerform);
        EXPECT_EQ(calls[i + 1].key, performs[i].first) << i;
        EXPECT_EQ(calls[i + 1].read, performs[i].second) << i;
    }
    EXPECT_EQ(names.substr(0, 2), "T;");
    EXPECT_FALSE(IsamRebuildProgress);

    // The rebuilt index finds every record.
    ASSERT_EQ(read(d, 3), 0);
    // No record was deleted, so THREE keeps its number 3 through the rebuild.
    std::int32_t ref = 0;
    IFDKeyStr key = "THREE";
    EXPECT_EQ(d.biFindKey(1, ref, key), 0);
    EXPECT_EQ(ref, 3);
}

} // namespace
