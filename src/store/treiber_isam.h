// What the table layer itself needs of the ISAM engine beside TdbTreiber: the question a
// list's row read puts to the engine. Only src/store and its tests include this header, so
// nothing above the table layer sees the engine.
#pragma once

#include "isam/isam_driver.h"
#include "store/treiber.h"

#include <string>

// The question of a list's row read that gives up on lock conflicts: no retries on them,
// every other question goes to the question function saved by the read.
bool BrowseLockAnswer(const std::string& DrName, IFDUserMsgType Msg);
// The question function saved while a list's row read runs.
FuncUserYesNo& BrowseLockSaved();
