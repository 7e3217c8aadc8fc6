// The driver's creation with its checks and memory failures, and the operation frame:
// checks by the code's high nibble, EDBError for a fatal class, and operations begun
// inside a running one.
#include "driver_fixture.h"

using namespace drivertest;

namespace {

// Checks how a driver is created and taken down, and how the frame around an operation behaves
// when a check fails, a fatal class ends it or another operation begins inside it. Tests that
// expect Init to fail call it directly; the others get their drivers from the fixture. The outcome
// is read from global state: the error stack, IFDMaxErrorClass and the driver list, which
// registered() counts by following Next_. Since that state outlives a step, InitErrorEnv runs
// before each direct Init, or older entries would mix with the new ones.
int registered() {
    int n = 0;
    for (IFDriverPtr d = IFDDriverList; d; d = d->Next_) ++n;
    return n;
}

struct InitCase {
    const char* what;
    std::string name;
    std::string file;
    std::uint16_t len;
    std::uint16_t keys;
    bool builder;
    bool varRec;
    std::uint16_t buffer;
    std::int32_t expected; // 0: accepted
};

// VOKK is registered first so that the second row meets a taken name. The refused rows named A
// also guard each other: were one left in the list, the later rows with that name would run into
// the duplicate check.
TEST_F(DriverTest, InitChecksItsValuesInOrderAndRegistersNothingOnFailure) {
    driver("VOKK");
    // Rows pair up around the limits: a record of 20 is refused and 21 accepted, 111 keys refused
    // and 110 accepted, and a variable section of 40 needs a buffer of at least 41.
    const InitCase cases[] = {
        {"empty name before empty file name", "", "", 100, 0, true, false, 100, 28761},
        {"name of a registered driver in other case", "vokk", "f", 100, 0, true, false, 100, 28728},
        {"empty file name", "A", "", 100, 0, true, false, 100, 28677},
        {"record of 20", "A", "f", 20, 0, true, false, 20, 28682},
        {"fixed record and buffer differ", "A", "f", 21, 0, true, false, 22, 28718},
        {"111 keys", "A", "f", 100, 111, true, false, 100, 28683},
        {"keys without builder", "A", "f", 100, 2, false, false, 100, 28727},
        {"section as long as the buffer", "A", "f", 40, 0, true, true, 40, 28754},
        {"110 keys", "A", "f", 21, 110, true, false, 21, 0},
        {"variable with a larger buffer", "B", "f", 40, 1, true, true, 41, 0},
    };
    for (const auto& c : cases) {
        IFDDebug().InitErrorEnv();
        // Taken anew for each row, because accepted drivers stay registered: VOKK alone counts 1,
        // and the two accepted rows raise that to 3.
        const int before = registered();
        drivers.push_back(std::make_unique<Drv>());
        Drv& d = *drivers.back();
        const bool ok = d.Init(c.name, c.file, false, false, c.varRec, false, c.len, c.keys, nullptr, c.buffer,
                               c.builder ? FuncBuildKey(buildKey) : FuncBuildKey(), 0);
        EXPECT_EQ(ok, c.expected == 0) << c.what;
        EXPECT_EQ(registered(), before + (ok ? 1 : 0)) << c.what;
        if (c.expected != 0) {
            ErrorEntry e;
            IFDDebug().GetErrorEntry(1, e);
            EXPECT_EQ(e.Error, c.expected) << c.what;
            EXPECT_EQ(e.SubNr, 2) << c.what;
            // The entry keeps sub-function 197 although the active one is back at 0, so it was
            // noted while Init was still inside.
            EXPECT_EQ(e.SubProc, 197) << c.what;
            EXPECT_EQ(IFDDebug().GetActiveSubFunction(), 0) << "the sub-function is restored";
            EXPECT_EQ(d.WorkBuffer, nullptr) << c.what;
        }
    }
    // The shared buffer follows the section length of row B (40), not its work buffer of 41.
    EXPECT_EQ(IsamVarRecBufferSize, 40);
}

TEST_F(DriverTest, InitNeedsAStartedShell) {
    stopShell();
    IFDDebug().InitErrorEnv();
    Drv d;
    EXPECT_FALSE(d.Init("A", "f", false, false, false, false, 100, 0, nullptr, 100, buildKey, 0));
    EXPECT_EQ(stackNumbers(), std::vector<std::int32_t>{28675});
    EXPECT_EQ(IFDDebug().ErrorStack[0].SubNr, 1);
    EXPECT_EQ(registered(), 0);
}

// IFDAllocFaultAt names the request that fails, counted from 1. Whatever was obtained before it
// must be given up again, so even in the fifth case, after four successes, the buffer and
// descriptor pointers end as null.
TEST_F(DriverTest, InitReportsEachMemoryRequestThatFails) {
    const struct {
        int failAt;
        std::int32_t expected;
        std::int32_t subNr;
    } cases[] = {
        {1, 24609, 3}, // work buffer
        {2, 24609, 4}, // save buffer
        {3, 24609, 5}, // temp buffer
        {4, 24608, 6}, // key descriptors
        {5, 24610, 7}, // shared buffer of variable records
    };
    for (const auto& c : cases) {
        IFDDebug().InitErrorEnv();
        IFDAllocFaultAt = c.failAt;
        Drv d;
        // Variable records are needed here, as the fifth request is for their shared buffer.
        EXPECT_FALSE(d.Init("V", "f", false, false, true, false, 300, 2, nullptr, 600, buildKey, 0)) << c.failAt;
        IFDAllocFaultAt = 0;
        EXPECT_EQ(stackNumbers(), std::vector<std::int32_t>{c.expected}) << c.failAt;
        EXPECT_EQ(IFDDebug().ErrorStack[0].SubNr, c.subNr) << c.failAt;
        EXPECT_EQ(registered(), 0) << c.failAt;
        EXPECT_EQ(d.WorkBuffer, nullptr);
        EXPECT_EQ(d.KeyDescr, nullptr);
    }
    EXPECT_LT(IsamVarRecBufferSize, 300);
}

// The shared buffer is as large as the longest section among the registered drivers with variable
// records: 80 with both, 40 once the big one is gone, 0 after the last.
TEST_F(DriverTest, DestroyUnregistersAndShrinksTheSharedBuffer) {
    Drv& small = driver("S", false, kTwoKeys, 40, 0, false, true);
    Drv& big = driver("B", false, kTwoKeys, 80, 0, false, true);
    EXPECT_EQ(IsamVarRecBufferSize, 80);
    EXPECT_TRUE(big.Destroy());
    EXPECT_FALSE(big.Registered());
    EXPECT_EQ(big.Signature, 0);
    EXPECT_TRUE(big.FileName.empty());
    EXPECT_EQ(IsamVarRecBufferSize, 40);
    EXPECT_TRUE(small.Destroy());
    EXPECT_EQ(IsamVarRecBufferSize, 0);
    EXPECT_EQ(registered(), 0);
}

TEST_F(DriverTest, ABrokenSignatureStopsTheOperationBeforeItsPrimitive) {
    Drv& d = driver("T");
    d.Signature = 0x1234;
    bool ran = false;
    EXPECT_THROW(d.RunOperation(0x1030, false, [&] { ran = true; }), EDBError);
    EXPECT_FALSE(ran);
    EXPECT_EQ(stackNumbers(), std::vector<std::int32_t>{24607});
    EXPECT_EQ(IFDDebug().ErrorStack[0].SubNr, 2);
    d.Signature = IFDValidSignature;
}

TEST_F(DriverTest, ARecordOperationResetsEveryRelationResultEvenWhenItsCheckFails) {
    Drv& a = driver("A");
    Drv& b = driver("B");
    // Both start from LinkOk so that the reset shows. Only a runs the operation, yet b must change
    // too, and a's broken signature proves that the reset comes before the check.
    a.LastLinkOp = b.LastLinkOp = LastLinkResult::LinkOk;
    a.Signature = 0;
    EXPECT_THROW(a.RunOperation(0x4008, true, [] { ADD_FAILURE(); }), EDBError);
    EXPECT_EQ(a.LastLinkOp, LastLinkResult::LinkUnDef);
    EXPECT_EQ(b.LastLinkOp, LastLinkResult::LinkUnDef);
    EXPECT_EQ(IFDWorstLinkOp, LastLinkResult::LinkUnDef);
    a.Signature = IFDValidSignature;
}

TEST_F(DriverTest, AFileThatIsNotTheDriversEndsTheOperationWithEDBError) {
    Drv& maker = driver("T");
    create(maker);
    // Same file, but records of 120 against the 100 it was created with; this is what makes the
    // file foreign to the driver.
    Drv& d = driver("vokk", false, kTwoKeys, 120);
    d.FileName = maker.FileName;
    try {
        d.RunOperation(0x2019, false, [] {});
        ADD_FAILURE() << "no EDBError";
    } catch (const EDBError& e) {
        // The text carries the class 4, then 15, which is the low byte of 24591 (0x600F), then the
        // driver name in capitals although it was given as vokk.
        EXPECT_STREQ(e.what(), "Datenbankfehler 4(15) VOKK");
    }
    // The entries, the function and the initial driver stay readable after the raise ...
    EXPECT_EQ(IFDDebug().GetActiveFunction(), 0x2019);
    EXPECT_EQ(IFDDebug().InitialDriver, &d);
    EXPECT_EQ(stackNumbers().back(), 24591);
    // The running mark must be cleared even when the operation raises, or the next one would be
    // taken for a nested one.
    EXPECT_FALSE(IFDInFunction);
    // ... and the next operation, whatever it is, starts afresh and runs.
    create(maker);
    EXPECT_EQ(add(maker, "ONE", "A"), 1);
    EXPECT_EQ(IFDMaxErrorClass, 0);
    EXPECT_EQ(IFDDebug().InitialDriver, nullptr);
    EXPECT_EQ(read(maker, 1), 0);
    EXPECT_EQ(field(maker.WorkBuffer, 4, 10), "ONE");
}

TEST_F(DriverTest, AnOperationBegunInsideTheQuestionRecordsItAndRunsNothing) {
    Drv& other = driver("O");
    create(other);
    Drv& d = driver("MISSING", false, kTwoKeys, kLen, 0, true);
    int innerClass = -1;
    std::vector<std::int32_t> innerStack;
    bool innerRan = false;
    // Class and stack are copied inside the callback, since afterwards only the outcome of the
    // outer operation can be read. The nested refusal has class 1 and so does not throw through
    // the question.
    d.FuncYesNoRequest = [&](const std::string&, IFDUserMsgType kind) {
        EXPECT_EQ(kind, IFDUserMsgType::IUFileNotExist);
        other.RunOperation(0x4008, true, [&] { innerRan = true; });
        innerClass = IFDMaxErrorClass;
        innerStack = stackNumbers();
        EXPECT_TRUE(IFDInFunction) << "the running operation goes on";
        return false;
    };
    // The primitive is empty, so the question comes from the frame itself, which finds the file
    // missing.
    d.RunOperation(0x2019, false, [] {});
    EXPECT_FALSE(innerRan);
    EXPECT_EQ(innerClass, 1);
    EXPECT_EQ(innerStack, std::vector<std::int32_t>{28770});
    // The running operation keeps its own outcome: creation declined.
    EXPECT_EQ(IFDMaxErrorClass, 1);
    EXPECT_EQ(stackNumbers(), std::vector<std::int32_t>{12328});
    EXPECT_EQ(IFDDebug().GetActiveFunction(), 0);
    EXPECT_FALSE(IFDInFunction);
    EXPECT_EQ(add(other, "X", "Y"), 1);
}

TEST_F(DriverTest, AKeyBuilderCallingTheDriverDoesNotDisturbTheAdd) {
    Drv& d = driver("T");
    create(d);
    Drv& other = driver("O");
    bool innerRan = false;
    // The add calls this builder for its keys while its operation is running, so the inner
    // operation is refused. That refusal must not stay in the error state, or the add would end
    // with a class other than 0.
    d.UserBuildKey = [&](const void* rec, int k) {
        other.RunOperation(0x1030, false, [&] { innerRan = true; });
        return buildKey(rec, k);
    };
    EXPECT_EQ(add(d, "ONE", "A"), 1);
    EXPECT_FALSE(innerRan);
    EXPECT_EQ(IFDMaxErrorClass, 0);
    std::int32_t ref = 0;
    IFDKeyStr key = "ONE";
    // Finding ONE with record 1 shows that the key built around the refused call reached the
    // index.
    EXPECT_EQ(d.biFindKey(1, ref, key), 0);
    EXPECT_EQ(ref, 1);
}

} // namespace
