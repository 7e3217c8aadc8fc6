// The error stack: four entries with the latest error in the last, the highest class,
// the dump file written byte for byte under a set clock, and the exception's message.
#include "driver_fixture.h"

#include <filesystem>

using namespace drivertest;

namespace {

TEST(ErrorStack, KeepsTheFirstThreeAndTheLatestErrorAndTheHighestClass) {
    // A plain TEST has no fixture, and the stack and IFDMaxErrorClass outlive each test, so
    // leftovers would upset the counts below.
    resetLayer();
    DebugStack& st = IFDDebug();
    const std::int32_t classes[] = {1, 4, 2, 1, 3};
    // The pushes are 101 to 105. 104 takes the fourth entry and 105 then overwrites it, which
    // leaves 101, 102, 103, 105.
    for (int i = 0; i < 5; ++i) st.PushError(nullptr, classes[i], 101 + i, 0, 0, i);
    EXPECT_EQ(st.NrOfErrorsPending(), 4);
    ErrorEntry e;
    const std::int32_t expected[] = {101, 102, 103, 105};
    for (std::uint8_t i = 1; i <= 4; ++i) {
        st.GetErrorEntry(i, e);
        // The cast makes a failure print the index as a number; a std::uint8_t would be streamed
        // as a character.
        EXPECT_EQ(e.Error, expected[i - 1]) << int(i);
    }
    // The 4 comes from the second push; the later classes 2, 1 and 3 do not lower it.
    EXPECT_EQ(IFDMaxErrorClass, 4);
    EXPECT_EQ(st.GetFirstError(), 101);
    // Out of range: an all-zero entry.
    st.GetErrorEntry(5, e);
    EXPECT_EQ(e.Error, 0);
    EXPECT_EQ(e.ErrorClass, 0);
    st.InitErrorEnv();
    EXPECT_EQ(IFDMaxErrorClass, 0);
    EXPECT_EQ(st.NrOfErrorsPending(), 0);
}

TEST(ErrorStack, TakesTheClassFromTheNumberAndFindsTheFirstHighest) {
    resetLayer();
    DebugStack& st = IFDDebug();
    // Class -1 asks PushError to derive the class from the error number: 28770 gives 1 and 10070
    // gives 4.
    st.PushError(nullptr, -1, 28770, 0, 0, 1);
    st.PushError(nullptr, -1, 10070, 0, 0, 2);
    st.PushError(nullptr, -1, 10070, 0, 0, 3);
    ErrorEntry e;
    st.GetErrorEntry(1, e);
    EXPECT_EQ(e.ErrorClass, 1);
    st.GetErrorEntry(2, e);
    EXPECT_EQ(e.ErrorClass, 4);
    // Entries 2 and 3 share class 4 and the earlier one wins. The index counts from 1, which
    // leaves 0 free for "none".
    EXPECT_EQ(st.GetMaxErrorIndex(), 2);
    EXPECT_EQ(st.GetMaxError(), 10070);

    st.InitErrorEnv();
    st.PushError(nullptr, 0, 5, 0, 0, 1);
    st.PushError(nullptr, 0, 6, 0, 0, 2);
    // Two errors are pending, but class 0 does not count as a highest error, so both index and
    // number are 0.
    EXPECT_EQ(st.GetMaxErrorIndex(), 0);
    EXPECT_EQ(st.GetMaxError(), 0);
    st.InitErrorEnv();
}

class ErrorDump : public DriverTest {
protected:
    zv::FixedClock clock;
    std::string file;
    void SetUp() override {
        DriverTest::SetUp();
        clock.time = {2021, 3, 5, 9, 7, 33, 0};
        zv::setClock(&clock);
        file = dir.file("IFD.ERR");
        IFDDebug().SetErrorFileName(file);
    }
    void TearDown() override {
        DriverTest::TearDown();
        // The layer holds a pointer to the fixture's clock member, so it must be dropped before
        // the fixture is destroyed.
        zv::setClock(nullptr);
    }
    std::string dumped() const {
        // The marker tells a dump that was never written from an empty file.
        return std::filesystem::exists(dir.path() / "IFD.ERR") ? dir.read("IFD.ERR") : std::string("<none>");
    }
};

TEST_F(ErrorDump, WritesHeaderDriverEntriesAndActiveFunction) {
    Drv& d = driver("T");
    DebugStack& st = IFDDebug();
    st.SetActiveFunction(0x4008);
    st.SetSubFunction(180);
    st.SetInitialDriver(&d);
    // Set before the pushes, because the entries keep these values: the dump still prints 3E (the
    // high byte of 0x3E00) and 5 after IsamClearStatus, while the entry pushed later for the
    // second dump shows zeros.
    IsamOsFunc = 0x3E00;
    IsamOsError = 5;
    st.PushError(&d, -1, 10070, 2, 17, 3);
    st.PushError(nullptr, -1, 28744, 0, 0, 1);
    IsamClearStatus();
    st.ErrorDump(false, true);
    // The last three arguments of PushError come out as KN, RN and SN, here 2, 17 and 3. 10070 is
    // printed unchanged, but 28744 appears as 72, which is 28744 - 28672. Month, day, hour and
    // minute are padded with a blank to two places.
    const std::string expected = "\r\n"
                                 "*->  2021: 3: 5   9: 7\r\n"
                                 "     InitialFileblock  " + d.FileName + "\r\n"
                                 "     Fileblock  " + d.FileName + "\r\n"
                                 "     - Err: 10070 (4)  MP: 0/8  [SP: 180  SN: 3]  KN: 2  RN: 17\r\n"
                                 "     - DF: $3E  DS: $00  DE: 5\r\n"
                                 "     - Err: 72 (5)  MP: 0/8  [SP: 180  SN: 1]  KN: 0  RN: 0\r\n"
                                 "     - DF: $3E  DS: $00  DE: 5\r\n"
                                 "     - AA: $\r\n";
    EXPECT_EQ(dumped(), expected);

    // A second dump is appended; a destroyed driver is left out of the lines.
    clock.time = {2021, 12, 24, 18, 45, 0, 0};
    st.InitErrorEnv();
    st.PushError(&d, -1, 10070, 0, 0, 1);
    // Destroyed only after the push, so the pending entry was made with a driver that is gone by
    // the time of the dump.
    ASSERT_TRUE(d.Destroy());
    st.ErrorDump(false, true);
    EXPECT_EQ(dumped(), expected + "\r\n*->  2021:12:24  18:45\r\n"
                                   "     - Err: 10070 (4)  MP: 0/8  [SP: 180  SN: 1]  KN: 0  RN: 0\r\n"
                                   "     - DF: $00  DS: $00  DE: 0\r\n"
                                   "     - AA: $\r\n");
}

TEST_F(ErrorDump, BelowAFatalClassOnlyTheLostKeyIsNoted) {
    DebugStack& st = IFDDebug();
    st.PushError(nullptr, -1, 10330, 0, 0, 1);
    st.ErrorDump(false, true);
    EXPECT_EQ(dumped(), "<none>");
    // The same pending error now yields the heading and the one note, still without a line for the
    // entry itself.
    st.PosErrorDelKey = true;
    st.ErrorDump(false, true);
    EXPECT_EQ(dumped(), "\r\n*->  2021: 3: 5   9: 7\r\nPosErrorDeleteKey\r\n");
}

TEST_F(DriverTest, TheTraceHookHearsEachOperationAndMayNotCallBack) {
    Drv& d = driver("T");
    DebugStack& st = IFDDebug();
    std::vector<FunctionType> heard;
    st.Tracer = [&](FunctionType t, IFDriverPtr p) {
        heard.push_back(t);
        EXPECT_EQ(p, &d);
    };
    IFDTraceOn = true;
    d.RunOperation(0x1030, false, [] {});
    EXPECT_EQ(heard, (std::vector<FunctionType>{FunctionType::InitF, FunctionType::ExitF}));
    // A hook that calls back into the trace is stopped and the switch goes off.
    st.Tracer = [&](FunctionType t, IFDriverPtr p) { st.CallTrace(t, p); };
    st.InitErrorEnv();
    st.CallTrace(FunctionType::InitF, &d);
    EXPECT_FALSE(IFDTraceOn);
    EXPECT_EQ(stackNumbers(), std::vector<std::int32_t>{28760});
    EXPECT_EQ(IFDMaxErrorClass, 5);
    IFDTraceOn = false;
    // The stack is shared and outlives this test, while the hooks capture locals by reference, so
    // a hook without captures must replace them before returning.
    st.Tracer = [](FunctionType, IFDriverPtr) {};
    st.InitErrorEnv();
}

TEST(EDBErrorMessage, NamesClassNumberAndTable) {
    EXPECT_STREQ(EDBError(4, "15", "VOKK").what(), "Datenbankfehler 4(15) VOKK");
    // An empty number text keeps its brackets in the message.
    const EDBError e(2, "", "VOKK");
    EXPECT_STREQ(e.what(), "Datenbankfehler 2() VOKK");
    EXPECT_EQ(e.ErrorClass, 2);
    EXPECT_EQ(e.DBName, "VOKK");
}

} // namespace
