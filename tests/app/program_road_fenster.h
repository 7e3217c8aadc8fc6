// Helpers of the tests that walk the program's road: the program's contest windows with
// the real configuration dialog, and the test's scripted dialogs back in place after the
// program's set-up installed the program's own.
#pragma once

#include "contest/contestfenster.h"

#include <memory>

class QWidget;
class TContestLogStd;

namespace apptest {
std::unique_ptr<TContestFenster> FensterMitKonfiguration();
void ScriptedDialogeZurueck();
// Types the required fields of a new sprint logbook into the configuration dialog w:
// name, postcode and town, the own locator and call, the station memo; participation QRP
// and UTC.
void FuelleKonfiguration(QWidget* w, const char* loc, const char* call);
// Types one QSO into the log window: the call, Enter, then Enter through the fields with
// the locator into its field, until the QSO is stored.
void TippeQso(TContestLogStd& log, const char* call, const char* loc);
}
