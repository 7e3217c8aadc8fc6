// The program's error stack at a fatal end: the error file in the data folder, the
// message with its hints in German or English, the index file deleted after a short read,
// nothing at all below the fatal classes.
#include "base/globals.h"
#include "isam/isamdriverlow.h"
#include "isam/isamengine.h"
#include "isam/isamtable.h"
#include "platform/clock.h"
#include "store/programdebugstack.h"
#include "support/seam_guard.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;
using zv::seams::MessageKind;

namespace {

// Sets up one real table "T" with 64-byte records and a single key in a temporary folder, together
// with a fixed clock and an error stack of its own. The tests push errors by hand and call
// ErrorDump, then look at the error file, the message shown and the state of the table. Clock,
// stack, shell and language are global, so TearDown has to put them back.
class FatalDump : public testing::Test {
protected:
    zvtest::TempDir dir{true};
    SpecialDebugStack stack;
    zv::FixedClock uhr;
    std::uint8_t rec[64] = {};
    std::unique_ptr<IFDTableDriver> t;

    void SetUp() override {
        // The fixed time appears in the error file as "07/03/2026  09:05", day before month.
        uhr.time = {2026, 3, 7, 9, 5, 0, 0};
        zv::setClock(&uhr);
        IFDSetDebugStack(&stack);
        stack.InitErrorEnv();
        IFDShellStartCore(0, 16, 7);
        ASSERT_EQ(IFDMaxErrorClass, 0);
        stack.SetErrorFileName("IFD.ERR");
        t = std::make_unique<IFDTableDriver>();
        IFDOeffnen w;
        w.DriverName = "T";
        w.FileName = dir.file("T");
        w.DatSLen = w.BufferSize = sizeof rec;
        // The driver works directly in the fixture's buffer, so rec must stay alive until TearDown
        // has released t.
        w.WorkBuffer = rec;
        w.NrOfKeys = 1;
        // The key is the four bytes from offset 4 of the record. The count must agree with the
        // length 4 given to IFDDefineKey below.
        w.KeyBuild = [](const void* r, int) { return std::string(static_cast<const char*>(r) + 4, 4); };
        ASSERT_TRUE(t->InitEMS(nullptr, w));
        t->IFDDefineKey(1, 4, true);
        t->IFDCreateFile();
        t->IFDOpenFile();
        ASSERT_EQ(IFDMaxErrorClass, 0);
        // Clears whatever the setup left on the stack, so that a dump reports just the errors the
        // test pushes.
        stack.InitErrorEnv();
    }
    void TearDown() override {
        // The driver goes first, while its shell is still running. The stack and the clock are
        // members of this fixture, so the global pointers to them are cleared before the fixture
        // is destroyed.
        t.reset();
        stack.InitErrorEnv();
        IFDCloseForced = true;
        std::string first;
        // GoogleTest calls TearDown even after an ASSERT in SetUp has failed, so the shell may not
        // be running here.
        if (IFDShellReady) IFDShellStopCore(first);
        IFDCloseForced = false;
        IFDSetDebugStack(nullptr);
        zv::setClock(nullptr);
        GlobDeutsch = 1;
    }
    // A file that does not exist reads as empty text, so a test can compare contents before and
    // after without asking whether the file is there.
    std::string errorFile() const { return fs::exists(dir.file("IFD.ERR")) ? dir.read("IFD.ERR") : std::string(); }
};

TEST_F(FatalDump, AShortReadIsWrittenShownAndItsIndexGoes) {
    stack.PushError(t.get(), 4, 10070, 1, 3, 1);
    zvtest::messages().expect(MessageKind::Error);
    stack.ErrorDump(true, true);
    EXPECT_EQ(errorFile(), "\r\n*->  07/03/2026  09:05\r\n     Fileblock  " + dir.file("T") +
                               "\r\n     - Err: 10070\r\n");
    ASSERT_EQ(zvtest::messages().seen.size(), 1u);
    EXPECT_EQ(zvtest::messages().seen[0].text,
              "Fehlercode: 10070\rDas Programm wird abgebrochen. \r"
              "Mögliche Fehlerursache: Indexdatei defekt.\r"
              "Mögliche Fehlerbehebung: Tritt dieser Fehler nach\r"
              "Neustart wieder auf: Löschen Sie alle Dateien mit der Endung .IX im Programmordner.\r"
              " Beim Neustart des Programms bauen diese sich wieder auf. Es gehen keine Daten verloren.\r"
              "Tritt der Fehler dann immer noch auf, nehmen Sie bitte mit der Hotline Kontakt auf.");
    // The index can be built again from the records, as the message promises, so it may be
    // deleted; the data file has to stay.
    EXPECT_FALSE(fs::exists(dir.file("T.IX")));
    EXPECT_TRUE(fs::exists(dir.file("T.DAT")));
    EXPECT_EQ(t->FileBlockPtr, nullptr); // every file block closed
}

TEST_F(FatalDump, MessagesByNumberAndClass) {
    // A shell error: its low twelve bits, no hints, no driver line.
    stack.PushError(nullptr, 5, 28744, 0, 0, 1);
    // 28744 is 7 * 4096 + 72, so its low twelve bits give 72. The hints are empty but their line
    // ends remain, hence the run of "\r" at the end.
    zvtest::messages().expect(MessageKind::Error, false, "Fehlercode: 72\rDas Programm wird abgebrochen. \r\r\r\r");
    stack.ErrorDump(true, true);
    EXPECT_NE(errorFile().find("     - Err: 72\r\n"), std::string::npos);

    stack.InitErrorEnv();
    // Class 3 is already fatal. Number 10140 brings a message with an info button, whose target is
    // a page in the program folder.
    stack.PushError(t.get(), 3, 10140, 0, 0, 1);
    zvtest::messages().expect(MessageKind::ErrorInfo, false, "Datenbankzugriff verweigert!\r");
    stack.ErrorDump(true, false);
    EXPECT_EQ(zvtest::messages().seen.back().infoButton, "wichtiger Installationshinweis bei Vista");
    EXPECT_EQ(zvtest::messages().seen.back().infoTarget, GlobProgDir + "vo4v.htm");

    // Switches the messages to English; TearDown sets the language back for the tests that follow.
    GlobDeutsch = 0;
    stack.InitErrorEnv();
    stack.PushError(t.get(), 3, 10140, 0, 0, 1);
    zvtest::messages().expect(MessageKind::ErrorInfo);
    stack.ErrorDump(true, false);
    EXPECT_EQ(zvtest::messages().seen.back().text,
              "No data access!\rThe program will be cancled. \rPossible error cause: KESTRUN always activ.\r\r\r");

    // Below the fatal classes nothing is written or shown.
    const std::string before = errorFile();
    // The first dump closed the file block, as the test above shows. It is opened again here,
    // since otherwise the last check could not tell whether a class 2 error leaves it open.
    t->IFDOpenFile();
    ASSERT_NE(t->FileBlockPtr, nullptr);
    stack.InitErrorEnv();
    stack.PushError(t.get(), 2, 10140, 0, 0, 1);
    stack.ErrorDump(true, true);
    EXPECT_EQ(errorFile(), before);
    EXPECT_NE(t->FileBlockPtr, nullptr);
}

} // namespace
