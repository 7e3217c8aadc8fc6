// Test guard for the seams: before every test fresh scripted seams are installed and a
// fixed clock is not; a dialog the test did not script fails the test, and so do a call
// of a seam nobody installed (the DXCC chooser, unless the test installs one) and a
// scripted answer the test left unused.
#pragma once

#include "support/scripted_seams.h"

namespace zvtest {

// The scripted seams of the running test.
zv::seams::ScriptedMessages& messages();
zv::seams::ScriptedFileDialogs& fileDialogs();
zv::seams::ScriptedShell& shell();
zv::seams::ScriptedProgress& progress();
zv::seams::ScriptedBeeper& beeper();
zv::seams::ScriptedFontDialog& fontDialog();

// Registers the guard with GoogleTest; the test mains call it.
void installSeamGuard();

} // namespace zvtest
