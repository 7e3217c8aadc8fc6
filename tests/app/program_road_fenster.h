// Helpers of the tests that walk the program's road: the program's contest windows with
// the real configuration dialog, and the test's scripted dialogs back in place after the
// program's set-up installed the program's own.
#pragma once

#include "contest/contestfenster.h"

#include <memory>

namespace apptest {
std::unique_ptr<TContestFenster> FensterMitKonfiguration();
void ScriptedDialogeZurueck();
}
