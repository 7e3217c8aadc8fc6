// The public table driver and the shell: start and stop (a failed start ends the
// process), drivers found by name, the error kind, the file-name rules and the repair of
// an emptied data file at InitEMS, key and length settings, key numbers checked, and the
// whole path of a record through add, find, change, saved position and delete.
#include "table_fixture.h"

#include "base/exitchain.h"
#include "base/globals.h"

#include <climits>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;
using drivertest::field;
using drivertest::resetLayer;
using tabletest::TableDriver;
using tabletest::kLen;

namespace {

// EXPECT_EXIT runs its statement in a process of its own, so the starts made there leave this
// process alone. The dump file is the only thing that comes back besides the exit code.
TEST(ShellStart, TooFewFileBlocksOrASecondStartEndTheProcess) {
    zvtest::TempDir dir;
    const std::string dump = dir.file("ZV.ERR");
    const auto start = [&](int times, std::uint16_t blocks) {
        resetLayer();
        // A start that fails does not return, so the dump's name has to be in place before the
        // call.
        IFDDebug().SetErrorFileName(dump);
        for (int i = 0; i < times; ++i) {
            IFDInitShell(0, 16, blocks);
            IFDDebug().SetErrorFileName(dump);
        }
        // Reached only when each start has returned. Neither 0 nor 3 is the 1 expected of a failed
        // start, so a 1 must come from inside IFDInitShell.
        std::exit(IFDIsInitialized() ? 0 : 3);
    };
    EXPECT_EXIT(start(1, 6), testing::ExitedWithCode(1), "");
    std::ifstream in(dump);
    // 28698 is 7 * 4096 + 26, hence the 26 in the text looked for.
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // 28698 printed as its low twelve bits.
    EXPECT_NE(text.find("- Err: 26 (5)"), std::string::npos) << text;
    // Seven blocks are enough for one start, as the next line shows, so here it is the second
    // start that ends the process.
    EXPECT_EXIT(start(2, 7), testing::ExitedWithCode(1), "");
    EXPECT_EXIT(start(1, 7), testing::ExitedWithCode(0), "");
}

TEST_F(TableDriver, DriversAreFoundByTheirFoldedName) {
    IFDTableDriver& kk = table("VOKK");
    // A name of 45 characters. The search below differs from it in case and in the last five, and
    // still finds it: only the first 40 count.
    IFDTableDriver& lang = table(std::string(40, 'X') + "YYYYY");
    EXPECT_EQ(IFDFindDriver("vokk"), &kk);
    EXPECT_EQ(IFDMaxErrorClass, 0);
    EXPECT_EQ(IFDFindDriver(std::string(40, 'x') + "zzzzz"), &lang);
    EXPECT_EQ(IFDFindDriver("VOLK0001"), nullptr);
    EXPECT_EQ(IFDMaxErrorClass, 1);
    EXPECT_EQ(first(), 12364);
    // The interface answers the same drivers.
    IFDShellIsam shell;
    EXPECT_EQ(shell.IFDFindDriver("Vokk"), static_cast<IFDriver*>(&kk));
}

TEST_F(TableDriver, AForcedStopNamesTheFirstDriversFile) {
    IFDTableDriver& a = table("A");
    table("B");
    // Only A is opened explicitly. The name handed back is its path without the .DAT extension.
    a.IFDOpenFile();
    std::string open;
    IFDCloseForced = true;
    IFDExitShell(open);
    EXPECT_EQ(open, dir.file("A"));
    EXPECT_FALSE(IFDIsInitialized());
}

TEST_F(TableDriver, TheErrorKindFollowsTheLastOperation) {
    IFDTableDriver& d = table("T");
    setText("one");
    d.IFDAddRec();
    EXPECT_EQ(IFDErrorKind(), 0);
    // The same text a second time is refused as a duplicate, kind 3; the search that finds nothing
    // below gives kind 2.
    setText("one");
    d.IFDAddRec();
    EXPECT_EQ(IFDErrorKind(), 3);
    d.IFDFindRec(1, "none");
    EXPECT_EQ(IFDErrorKind(), 2);
    // A table whose files are missing and may not be created.
    drivers.push_back(std::make_unique<IFDTableDriver>());
    IFDOeffnen w = werte("MISSING");
    // Has to be set before InitEMS, which takes the settings over; the open then fails with kind 8
    // instead of creating the files.
    w.CreateOnFail = false;
    ASSERT_TRUE(drivers.back()->InitEMS(nullptr, w));
    drivers.back()->IFDDefineKey(1, 50, false);
    drivers.back()->IFDDefineKey(2, 5, false);
    drivers.back()->IFDOpenFile();
    EXPECT_EQ(IFDErrorKind(), 8);
    // The kinds of the numbers that operations here cannot provoke alone.
    struct Case {
        // The class alone does not decide the kind: classes 2 and 3 both give 1 here, while class
        // 1 gives 4, 5 or 9 depending on the number.
        int cls, number, kind;
    } cases[] = {{2, 10140, 1}, {3, 10070, 1}, {1, 12309, 4}, {1, 12289, 5}, {1, 12353, 9}};
    for (const Case& c : cases) {
        // Emptied before each push, so that the kind is worked out from this case's error and not
        // from an earlier one.
        IFDDebug().InitErrorEnv();
        IFDDebug().PushError(nullptr, c.cls, c.number, 0, 0, 1);
        EXPECT_EQ(IFDErrorKind(), c.kind) << c.number;
    }
    IFDDebug().InitErrorEnv();
}

TEST_F(TableDriver, CallbacksRunWhileAnOperationIsActive) {
    drivers.push_back(std::make_unique<IFDTableDriver>());
    IFDTableDriver& d = *drivers.back();
    ASSERT_TRUE(d.InitEMS(nullptr, werte("NEW")));
    d.IFDDefineKey(1, 50, false);
    d.IFDDefineKey(2, 5, false);
    // The starting values differ from the expected ones, so a callback that never ran would fail
    // the test.
    bool activeInside = false;
    std::int32_t refInside = 0, recsInside = 0;
    d.IFDSetLockRetries(0, [&](const std::string&, IFDUserMsgType kind) {
        activeInside = IFDFunctionActive();
        // An operation begun inside another does nothing and answers its error value.
        refInside = d.IFDGetWorkRefNr();
        recsInside = d.IFDUsedRecs();
        // Says yes only to the question about the missing file, which lets the open create
        // NEW.DAT.
        return kind == IFDUserMsgType::IUFileNotExist;
    });
    EXPECT_FALSE(IFDFunctionActive());
    d.IFDOpenFile();
    EXPECT_EQ(IFDMaxErrorClass, 0);
    EXPECT_TRUE(activeInside);
    EXPECT_EQ(refInside, -1);
    EXPECT_EQ(recsInside, -1);
    EXPECT_FALSE(IFDFunctionActive());
    EXPECT_TRUE(fs::exists(dir.file("NEW") + ".DAT"));
}

TEST_F(TableDriver, FileNamesAndTheRepairOfAnEmptiedDataFile) {
    GlobProgDir = dir.file("prog") + "\\";
    // A drive letter, a double backslash or a leading slash keeps the name as given; a bare name
    // gets the program directory in front.
    struct Case {
        std::string given, used;
    } cases[] = {{"C:\\x", "C:\\x"}, {"\\\\h\\x", "\\\\h\\x"}, {"/abs/x", "/abs/x"}, {"x", GlobProgDir + "x"}};
    int i = 0;
    for (const Case& c : cases) {
        IFDTableDriver d;
        IFDOeffnen w = werte("N" + std::to_string(++i));
        w.FileName = c.given;
        ASSERT_TRUE(d.InitEMS(nullptr, w));
        EXPECT_EQ(d.FileName, c.used);
    }
    GlobProgDir.clear();

    const auto write = [&](const std::string& name, const std::string& bytes) {
        std::ofstream(dir.file(name), std::ios::binary) << bytes;
    };
    const auto exists = [&](const std::string& name) { return fs::exists(dir.file(name)); };
    // The repair belongs to InitEMS: no IFDOpenFile is called, and the driver is gone again before
    // the files are looked at.
    const auto open = [&](const std::string& name) {
        IFDTableDriver d;
        ASSERT_TRUE(d.InitEMS(nullptr, werte(name)));
    };
    // Empty data file with an .ALT beside it: the .ALT takes its place, which the 3 bytes of "old"
    // prove, and the index is removed.
    write("E.DAT", "");
    write("E.ALT", "old");
    write("E.IX", "index");
    open("E");
    EXPECT_TRUE(exists("E.DAT"));
    EXPECT_FALSE(exists("E.ALT"));
    EXPECT_FALSE(exists("E.IX"));
    EXPECT_EQ(fs::file_size(dir.file("E.DAT")), 3u);
    // Without an .ALT the empty data file is just removed, and the index stays.
    write("F.DAT", "");
    write("F.IX", "index");
    open("F");
    EXPECT_FALSE(exists("F.DAT"));
    EXPECT_TRUE(exists("F.IX"));
    // A data file with content is left alone, even with an .ALT present.
    write("G.DAT", "data");
    write("G.ALT", "old");
    open("G");
    EXPECT_EQ(fs::file_size(dir.file("G.DAT")), 4u);
    EXPECT_TRUE(exists("G.ALT"));
    // Read-only, nothing is touched.
    write("H.DAT", "");
    write("H.ALT", "old");
    IFDTableDriver h;
    IFDOeffnen w = werte("H");
    w.ReadOnly = true;
    ASSERT_TRUE(h.InitEMS(nullptr, w));
    EXPECT_TRUE(exists("H.DAT"));
    EXPECT_TRUE(exists("H.ALT"));
}

TEST_F(TableDriver, KeyAndLengthSettingsAreChecked) {
    IFDTableDriver& d = table("T");
    struct Case {
        std::uint16_t nr, len;
        int error;
    } cases[] = {{2, 51, 28685}, {2, 0, 28717}, {3, 10, 28709}, {0, 10, 28709}};
    for (const Case& c : cases) {
        try {
            d.IFDDefineKey(c.nr, c.len, true);
        } catch (const EDBError&) {
        }
        EXPECT_EQ(first(), c.error) << c.nr << "/" << c.len;
        // A refused setting must change nothing: key 2 keeps its length 5 and still takes no
        // duplicates, although each call asked for them.
        EXPECT_EQ(d.Key(2).KeyLen, 5);
        EXPECT_FALSE(d.Key(2).AllowDupKey);
    }
    // Lengths only matter for variable records.
    d.IFDSetWriteWorkLen(4);
    d.IFDSetReadWorkLen(2);
    EXPECT_EQ(IFDMaxErrorClass, 0);
    IFDTableDriver& v = table("V", true);
    try {
        v.IFDSetWriteWorkLen(4);
    } catch (const EDBError&) {
    }
    EXPECT_EQ(first(), 28740);
    // The length 4 just refused for writing is accepted for reading.
    v.IFDSetReadWorkLen(4);
    EXPECT_EQ(IFDMaxErrorClass, 0);
    EXPECT_EQ(v.ReadWorkLen, 4);
    // Key numbers outside 1..keys read nothing.
    setText("one");
    v.IFDSetWriteWorkLen(60);
    v.IFDAddRec();
    ASSERT_EQ(IFDMaxErrorClass, 0);
    // Clears the buffer so that a record read by mistake would show: its text begins at byte 4,
    // which must stay 0.
    std::memset(rec, 0, kLen);
    for (int k : {0, 3}) {
        try {
            v.IFDFirstRec(k);
        } catch (const EDBError&) {
        }
        EXPECT_EQ(first(), 28709) << k;
        EXPECT_EQ(rec[4], 0) << k;
    }
}

TEST_F(TableDriver, ARecordsWayThroughThePublicOperations) {
    IFDTableDriver& d = table("T");
    d.IFDSetAutoKey(2, number());
    // Start 10, step 10: the three records get the numbers 10, 20 and 30 in key 2.
    d.IFDSetAutoValues(2, 10, 10);
    ASSERT_EQ(IFDMaxErrorClass, 0);
    const std::string longText(50, 'L');
    for (const std::string& t : {std::string("ä ß €"), longText, std::string("zeta")}) {
        setText(t);
        d.IFDAddRec();
        ASSERT_EQ(IFDMaxErrorClass, 0) << first();
    }
    EXPECT_EQ(number(), 30);
    EXPECT_EQ(d.IFDUsedRecs(), 3);
    // A key of more than 50 characters is searched by its first 50.
    d.IFDFindRec(1, longText + "tail");
    ASSERT_EQ(IFDMaxErrorClass, 0);
    EXPECT_EQ(number(), 20);
    DStat pos;
    d.IFDSaveDriverStatus(1, pos);
    EXPECT_EQ(pos.SaveSDriverPtr, static_cast<IFDriver*>(&d));
    EXPECT_EQ(pos.SaveSRefNr, d.IFDGetWorkRefNr());
    // Changed after the position was saved. IFDFirstRec then overwrites the buffer with record 10,
    // so the 'c' seen after the restore shows that the record was read again and not taken from a
    // saved copy.
    rec[90] = 'c';
    d.IFDChangeRec();
    ASSERT_EQ(IFDMaxErrorClass, 0);
    d.IFDFirstRec(2);
    EXPECT_EQ(field(rec, 4, 50), "ä ß €");
    d.IFDRestoreDriverStatus(pos, IFDStatusRestoreOption::ISNoAlternativ);
    ASSERT_EQ(IFDMaxErrorClass, 0);
    EXPECT_EQ(field(rec, 4, 50), longText);
    EXPECT_EQ(rec[90], 'c');
    // With key 2 active the record after the deleted 20 is 30, "zeta", which becomes the work
    // record.
    d.IFDSetActiveKeyNr(2);
    d.IFDDeleteRec(IFDPositions::IPNextRec);
    ASSERT_EQ(IFDMaxErrorClass, 0);
    EXPECT_EQ(field(rec, 4, 50), "zeta");
    EXPECT_EQ(d.IFDUsedRecs(), 2);
    // A fatal class ends the operation with EDBError.
    setText("marked");
    std::memset(rec, 1, 4);
    EXPECT_THROW(d.IFDAddRec(), EDBError);
    EXPECT_EQ(first(), 28689);
    // The failed add used up no automatic value: the last key is still 30, not 40.
    EXPECT_EQ(d.IFDGetLastUserKey(), IFDLongToKey(30));
}

TEST_F(TableDriver, MemoryModeSwitchesBothWaysOnceAndStaysInThePool) {
    IFDTableDriver& d = table("M");
    setText("one");
    d.IFDAddRec();
    // Set by hand, to show that the switch to memory clears it and the switch back restores it.
    d.Net = true;
    EXPECT_TRUE(d.WechselZuMem());
    EXPECT_FALSE(d.Net);
    EXPECT_TRUE(d.MitMem);
    EXPECT_FALSE(d.WechselZuMem());
    // Three more tables need the pool's room (six handles, two per table).
    table("P").IFDOpenFile();
    // P, Q and R take all six handles by themselves, yet M must keep its file block while in
    // memory mode.
    table("Q").IFDOpenFile();
    table("R").IFDOpenFile();
    EXPECT_NE(d.FileBlockPtr, nullptr);
    EXPECT_EQ(IFDMaxErrorClass, 0);
    d.IFDFindRec(1, "one");
    EXPECT_EQ(IFDMaxErrorClass, 0);
    EXPECT_EQ(field(rec, 4, 50), "one");
    d.WechselZuFile(true, false);
    EXPECT_TRUE(d.Net);
    EXPECT_FALSE(d.MitMem);
    // The table is already back in file mode, so a second switch must not bring the remembered Net
    // value back.
    d.Net = false;
    d.WechselZuFile(true, false);
    EXPECT_FALSE(d.Net);
}

} // namespace
