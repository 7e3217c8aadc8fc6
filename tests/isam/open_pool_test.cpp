// The pool of open file blocks and the file primitives: least recently used blocks make
// room, locked blocks stay open, a closed block reopens on the next operation; a missing
// file and a defective index with and without the user's consent; the shell core's start
// and stop, and the program's end after a fatal shell error.
#include "driver_fixture.h"

#include <filesystem>
#include <fstream>
#include <sys/wait.h>

using namespace drivertest;

namespace {

// An operation that only needs the file block open.
void touch(Drv& d) {
    // The empty body leaves just what RunOperation does round it, so the opening, the closing of
    // other blocks and their errors show on their own.
    d.RunOperation(0x2086, false, [] {});
}

class Pool : public DriverTest {
protected:
    void SetUp() override {
        DriverTest::SetUp();
        // Seven slots give six usable handles, since one slot stays empty even in a full ring. Two
        // blocks of three handles fill the pool, and a third has to push one out.
        startShell(2, 7);
    }
    // Reads byte 20 of the data header from disk: 1 once the file has been changed, 0 after a
    // clean close. A missing or short file gives 255, which matches neither.
    std::uint8_t statusByte(const std::string& base) const {
        std::ifstream f(dir.path() / (base + ".DAT"), std::ios::binary);
        f.seekg(20);
        return static_cast<std::uint8_t>(f.get());
    }
    void patch(const std::string& file, std::int64_t at, std::uint8_t b) const {
        // Opening for input and output overwrites in place and keeps the rest of the file; it does
        // not create a missing one.
        std::fstream f(dir.path() / file, std::ios::binary | std::ios::in | std::ios::out);
        f.seekp(at);
        f.put(static_cast<char>(b));
    }
};

TEST_F(Pool, TheLeastRecentlyUsedBlockMakesRoomAndReopensWhenUsed) {
    Drv& a = driver("A", true);
    Drv& b = driver("B", true);
    Drv& c = driver("C", true);
    EXPECT_EQ(a.HandlesNeeded(), 3);
    for (Drv* d : {&a, &b, &c}) create(*d);
    touch(a);
    touch(b);
    EXPECT_EQ(IFDUsedHandles, 6);
    // C would bring the count to 9, so A, used before B, has to close.
    touch(c);
    EXPECT_TRUE(a.FileIsClosedPrim());
    EXPECT_FALSE(b.FileIsClosedPrim());
    EXPECT_FALSE(c.FileIsClosedPrim());
    EXPECT_EQ(IFDUsedHandles, 6);
    // A's next operation reopens it and closes B, now the least recently used.
    EXPECT_EQ(add(a, "ONE", "A"), 1);
    EXPECT_TRUE(b.FileIsClosedPrim());
    EXPECT_FALSE(c.FileIsClosedPrim());
    EXPECT_EQ(IsamOpenFileBlocks().size(), 2u);
    // Closing forgets the key positions, never the current record.
    touch(b);
    EXPECT_TRUE(c.FileIsClosedPrim());
    // A and B are open now, and A's add came before B's touch, so C's return closes A.
    touch(c);
    EXPECT_TRUE(a.FileIsClosedPrim());
    EXPECT_EQ(a.ActiveKeyNr, 0);
    EXPECT_EQ(a.WorkRefNr, 1);
    EXPECT_EQ(read(a, 1), 0);
    EXPECT_EQ(field(a.WorkBuffer, 4, 10), "ONE");
}

TEST_F(Pool, ABlockHoldingARecordLockIsNeverClosed) {
    Drv& a = driver("A", true);
    Drv& b = driver("B", true);
    Drv& c = driver("C", true);
    for (Drv* d : {&a, &b, &c}) create(*d);
    ASSERT_EQ(add(a, "ONE", "A"), 1);
    ASSERT_EQ(add(b, "TWO", "B"), 1);
    // The lock outlives the operation that took it. B is unlocked and by now also the older of the
    // two, so C's touch closes B.
    a.RunOperation(0x2001, false, [&] { EXPECT_EQ(a.biLockRec(1), 0); });
    touch(c);
    EXPECT_FALSE(a.FileIsClosedPrim());
    EXPECT_TRUE(b.FileIsClosedPrim());
    // With C's record locked as well nothing can make room for B.
    ASSERT_EQ(add(c, "THREE", "C"), 1);
    c.RunOperation(0x2001, false, [&] { EXPECT_EQ(c.biLockRec(1), 0); });
    // A and C hold the six handles and both are locked. The open ends in an exception and changes
    // nothing: B stays closed, the count stays at 6.
    EXPECT_THROW(touch(b), EDBError);
    EXPECT_EQ(stackNumbers(), std::vector<std::int32_t>{24606});
    EXPECT_TRUE(b.FileIsClosedPrim());
    EXPECT_EQ(IFDUsedHandles, 6);
}

TEST_F(Pool, TouchingTheHeadMovesItOnAndKeepsTheOrderOfTheOthers) {
    // Tables of one handle each: no keys, not shared, no save mode.
    startShell(0, 7);
    std::vector<Drv*> reg;
    for (int i = 1; i <= 7; ++i) {
        // Each of these tables takes one handle, so seven drivers compete for six. The vector
        // counts from 0: reg[0] is R1.
        Drv& d = driver("R" + std::to_string(i), false, {});
        create(d);
        reg.push_back(&d);
    }
    touch(*reg[0]);
    touch(*reg[1]);
    touch(*reg[2]);
    // Closing R3 leaves a free slot among the used ones; using R1 moves it behind.
    reg[2]->RunOperation(0x101A, false, [&] { reg[2]->CloseFilePrim(nullptr); });
    touch(*reg[0]);
    // The ring is read from its head; the most recently used block stands last. After three
    // touches R1, R2, R3 stood behind four free slots. R3's slot was emptied in place and R1 then
    // moved to the end, which leaves R2, a gap, R1.
    const std::vector<IFDriverPtr> before = IFDOpenRingOrder();
    EXPECT_EQ(before, (std::vector<IFDriverPtr>{nullptr, nullptr, nullptr, nullptr, reg[1], nullptr, reg[0]}));
    // Four more blocks take the free slots from the head on; the head ends on R2.
    for (int i = 3; i <= 6; ++i) touch(*reg[static_cast<std::size_t>(i)]);
    const std::vector<IFDriverPtr> full = IFDOpenRingOrder();
    // Each of the four opens took the free slot at the head and became the last, so the others
    // moved one place forward. The gap between R2 and R1 moved along with them and is now the one
    // free slot.
    EXPECT_EQ(full, (std::vector<IFDriverPtr>{reg[1], nullptr, reg[0], reg[3], reg[4], reg[5], reg[6]}));
    touch(*reg[1]);
    EXPECT_EQ(IFDOpenRingOrder(),
              (std::vector<IFDriverPtr>{nullptr, reg[0], reg[3], reg[4], reg[5], reg[6], reg[1]}));
    EXPECT_EQ(IFDUsedHandles, 6);
}

TEST_F(Pool, AMissingFileIsCreatedOnlyWhenAllowedAndConfirmed) {
    Drv& plain = driver("P");
    // This driver was made without leave to create files, so no question is asked. The failure has
    // class 1, does not throw and leaves no handle counted.
    touch(plain);
    EXPECT_EQ(IFDMaxErrorClass, 1);
    EXPECT_EQ(stackNumbers(), std::vector<std::int32_t>{12323});
    EXPECT_EQ(IFDDebug().ErrorStack[0].SubNr, 4);
    EXPECT_TRUE(answers.asked.empty());
    EXPECT_EQ(IFDUsedHandles, 0);

    // The last argument allows creation, but the user still has to agree. A refusal gives a
    // different error number from the missing file above.
    Drv& declined = driver("D", true, kTwoKeys, kLen, 0, true);
    answers.queue = {false};
    touch(declined);
    EXPECT_EQ(stackNumbers(), std::vector<std::int32_t>{12328});
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "D.DAT"));

    Drv& made = driver("M", true, kTwoKeys, kLen, 0, true);
    answers.queue = {true};
    EXPECT_EQ(add(made, "NEW", "N"), 1);
    EXPECT_EQ(answers.asked.back().second, IFDUserMsgType::IUFileNotExist);
    EXPECT_EQ(answers.asked.back().first, "M");
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "M.IX"));
    EXPECT_EQ(IFDUsedHandles, 3);
}

TEST_F(Pool, AnIndexDefectIsRebuiltWithConsentAfterClosingEveryBlock) {
    Drv& d = driver("T", true);
    Drv& other = driver("O", true);
    create(d);
    create(other);
    ASSERT_EQ(add(d, "ONE", "A"), 1);
    ASSERT_EQ(add(d, "TWO", "B"), 2);
    IFDDebug().InitErrorEnv();
    // Closing writes status byte 0, so the patch has to come after it; a block still open would
    // also go on working with the header it had read.
    IFDCloseAllPrim();
    patch("T.DAT", 20, 1);
    // Puts an open block beside the defect, so that the check further down can show the rebuild
    // closing it.
    touch(other);

    answers.queue = {false};
    EXPECT_THROW(touch(d), EDBError);
    EXPECT_EQ(stackNumbers(), std::vector<std::int32_t>{10010});
    EXPECT_EQ(IFDDebug().ErrorStack[0].ErrorClass, 4);
    EXPECT_EQ(answers.asked.back().second, IFDUserMsgType::IUIndexDefect);

    answers.queue = {true};
    touch(d);
    EXPECT_EQ(IFDMaxErrorClass, 0) << IFDDebug().GetFirstError();
    EXPECT_TRUE(other.FileIsClosedPrim());
    EXPECT_FALSE(d.FileIsClosedPrim());
    std::int32_t ref = 0;
    IFDKeyStr key = "TWO";
    d.RunOperation(0x3021, false, [&] { EXPECT_EQ(d.biFindKey(1, ref, key), 0); });
    EXPECT_EQ(ref, 2);
}

TEST_F(Pool, KeysNotTheDriversAreAnIndexDefectToo) {
    Drv& maker = driver("T", false, {{6, false}});
    create(maker);
    Drv& d = driver("D", false, kTwoKeys);
    // D keeps its own key definitions but opens T's files, made with one key of length 6. The
    // rebuild brings the index to D's two keys, the first of length 10.
    d.FileName = maker.FileName;
    answers.queue = {true};
    touch(d);
    EXPECT_EQ(IFDMaxErrorClass, 0) << IFDDebug().GetFirstError();
    EXPECT_EQ(d.FileBlockPtr->DID[1].KeyLength, 10);
    EXPECT_EQ(d.FileBlockPtr->NrOfKeys, 2);
}

TEST_F(Pool, ADefectThatStaysEndsTheOpenAfterOneRebuild) {
    Drv& d = driver("T");
    create(d);
    patch("T.DAT", 20, 1);
    // The rebuild's last call damages the file again.
    d.ProcReXUser = [&](const std::string&, ReXCallType t, int, std::int32_t, std::int32_t, const void*, int) {
        // The byte is set when the rebuild has done its work, so the reopening meets the same
        // defect. One question and one exception show that no second rebuild is tried.
        if (t == ReXCallType::ReXFinal) patch("T.DAT", 20, 1);
    };
    answers.queue = {true};
    EXPECT_THROW(touch(d), EDBError);
    EXPECT_EQ(answers.asked.size(), 1u);
    EXPECT_EQ(stackNumbers(), std::vector<std::int32_t>{10010});
    EXPECT_EQ(IFDDebug().ErrorStack[0].SubNr, 3);
}

TEST_F(Pool, AReadOnlyDriverIsNotRepaired) {
    Drv& d = driver("T");
    create(d);
    patch("T.DAT", 20, 1);
    d.ReadOnly = true;
    touch(d);
    EXPECT_EQ(IFDMaxErrorClass, 2);
    EXPECT_EQ(stackNumbers(), std::vector<std::int32_t>{16478});
    EXPECT_TRUE(answers.asked.empty());
    EXPECT_EQ(statusByte("T"), 1);
}

TEST_F(Pool, ShellStartRefusesWhatItCannotRun) {
    const struct {
        const char* what;
        int lockMode;
        std::int32_t buffers;
        std::uint16_t slots;
        int allocFault;
        std::int32_t expected;
    } cases[] = {
        {"six slots", 0, 16, 6, 0, 28698},
        {"lock mode 1", 1, 16, 7, 0, 24603},
        {"seven page buffers", 0, 7, 7, 0, 24604},
        {"no memory for the slots", 0, 16, 7, 1, 24605},
    };
    for (const auto& c : cases) {
        // SetUp has started a shell, and starting a running one gives the error checked at the end
        // of this test. Each case therefore begins from a stopped, reset layer.
        stopShell();
        resetLayer();
        IFDAllocFaultAt = c.allocFault;
        IFDShellStartCore(static_cast<std::uint8_t>(c.lockMode), c.buffers, c.slots);
        IFDAllocFaultAt = 0;
        EXPECT_EQ(stackNumbers(), std::vector<std::int32_t>{c.expected}) << c.what;
        EXPECT_FALSE(IFDShellReady) << c.what;
        EXPECT_FALSE(IsamEngineStarted()) << c.what;
        EXPECT_EQ(IFDOpenRing, nullptr) << c.what;
    }
    startShell(0, 7);
    IFDShellStartCore(0, 16, 7);
    EXPECT_EQ(stackNumbers(), std::vector<std::int32_t>{28744});
    EXPECT_TRUE(IFDShellReady);
}

TEST_F(Pool, StopWithRegisteredDriversStopsNothingUnlessForced) {
    Drv& d = driver("T", true);
    create(d);
    touch(d);
    std::string first = "x";
    IFDDebug().InitErrorEnv();
    IFDShellStopCore(first);
    EXPECT_EQ(stackNumbers(), std::vector<std::int32_t>{28724});
    EXPECT_EQ(IFDDebug().ErrorStack[0].ErrorDriverPtr, &d);
    EXPECT_TRUE(IFDShellReady);
    EXPECT_FALSE(d.FileIsClosedPrim());

    IFDDebug().InitErrorEnv();
    // The flag is global: left set, it would force later stops as well.
    IFDCloseForced = true;
    IFDShellStopCore(first);
    IFDCloseForced = false;
    EXPECT_EQ(IFDMaxErrorClass, 0);
    EXPECT_EQ(first, d.FileName);
    EXPECT_FALSE(IFDShellReady);
    EXPECT_FALSE(IsamEngineStarted());
    EXPECT_TRUE(d.FileIsClosedPrim());
    EXPECT_EQ(statusByte("T"), 0);
}

TEST_F(Pool, AFatalShellErrorEndsTheProgramWithEveryTableClosed) {
    Drv& d = driver("T");
    create(d);
    const auto stopWhileRegistered = [&] {
        // This runs in the child process of EXPECT_EXIT. Both _Exit(0) calls mean failure, a bad
        // add or a stop that returned, because the check below wants a code other than 0.
        // WIFEXITED also rules out a death by signal.
        if (add(d, "ONE", "A") != 1) std::_Exit(0);
        IFDShellFrameBegin(0x0060);
        std::string first;
        IFDShellStopCore(first);
        IFDShellFrameEnd();
        std::_Exit(0);
    };
    EXPECT_EXIT(stopWhileRegistered(), [](int s) { return WIFEXITED(s) && WEXITSTATUS(s) != 0; }, "");
    // The child's exit chain closed the table cleanly: status byte 0, the record there.
    EXPECT_EQ(statusByte("T"), 0);
    EXPECT_EQ(read(d, 1), 0);
    EXPECT_EQ(field(d.WorkBuffer, 4, 10), "ONE");
}

TEST_F(Pool, ANestedShellOperationReturnsWithItsSoftClass) {
    IFDShellFrameBegin(0x0044);
    // A begin inside an open frame is reported but still needs its own end: the flag holds until
    // the outer frame has ended too.
    IFDShellFrameBegin(0x0065);
    EXPECT_EQ(IFDMaxErrorClass, 1);
    EXPECT_EQ(stackNumbers(), std::vector<std::int32_t>{28770});
    IFDShellFrameEnd();
    EXPECT_TRUE(IFDInFunction);
    IFDShellFrameEnd();
    EXPECT_FALSE(IFDInFunction);
}

} // namespace
