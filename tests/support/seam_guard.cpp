/*
 * Keeps one set of scripted seams for the whole run and lets a GoogleTest listener reset them
 * around each test. The accessors hand a test the same objects the code under test reaches through
 * the installed seams, so a test queues its answers, runs the code, then reads what was recorded.
 */
#include "support/seam_guard.h"

#include "base/globals.h"
#include "platform/clock.h"

#include <gtest/gtest.h>

namespace zvtest {
namespace {

zv::seams::ScriptedMessages gMessages;
zv::seams::ScriptedFileDialogs gFiles;
zv::seams::ScriptedShell gShell;
zv::seams::ScriptedProgress gProgress;
zv::seams::ScriptedBeeper gBeeper;
zv::seams::ScriptedFontDialog gFontDialog;

class SeamGuard : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override {
        // Each test begins in the language a fresh start has (a Holyland logbook switches
        // the rest of a run to English).
        GlobDeutsch = 1;
        gMessages.clear();
        gFiles.clear();
        gShell.clear();
        gProgress.clear();
        gBeeper.clear();
        gFontDialog.clear();
        // Installed anew each time, since a test may have put an object of its own in a seam's
        // place.
        zv::seams::install(&gMessages);
        zv::seams::install(&gFiles);
        zv::seams::install(&gShell);
        zv::seams::install(&gProgress);
        zv::seams::install(&gBeeper);
        zv::seams::install(&gFontDialog);
        // ADD_FAILURE does not stop the test: the code under test runs on with whatever the seam
        // returns.
        zv::seams::setUnexpectedHandler([](const std::string& what) { ADD_FAILURE() << "unexpected " << what; });
        zv::seams::setMissingHandler([](const std::string& what) { ADD_FAILURE() << "no seam installed for " << what; });
    }
    void OnTestEnd(const testing::TestInfo& info) override {
        // A failed or skipped test may have ended before it used its answers.
        if (!info.result()->Passed()) return;
        EXPECT_TRUE(gMessages.allUsed()) << "a scripted message answer was not used";
        EXPECT_TRUE(gFiles.allUsed()) << "a scripted file dialog answer was not used";
        EXPECT_TRUE(gFontDialog.allUsed()) << "a scripted font dialog answer was not used";
        zv::setClock(nullptr);
    }
};

} // namespace

zv::seams::ScriptedMessages& messages() { return gMessages; }
zv::seams::ScriptedFileDialogs& fileDialogs() { return gFiles; }
zv::seams::ScriptedShell& shell() { return gShell; }
zv::seams::ScriptedProgress& progress() { return gProgress; }
zv::seams::ScriptedBeeper& beeper() { return gBeeper; }
zv::seams::ScriptedFontDialog& fontDialog() { return gFontDialog; }

// GoogleTest owns the appended listener and deletes it, so nothing here does.
void installSeamGuard() { testing::UnitTest::GetInstance()->listeners().Append(new SeamGuard); }

} // namespace zvtest
