// The program's contest windows with the real configuration dialog, for tests.
#pragma once

#include "contest/contestfenster.h"

#include <memory>

namespace apptest {
std::unique_ptr<TContestFenster> FensterMitKonfiguration();
}
