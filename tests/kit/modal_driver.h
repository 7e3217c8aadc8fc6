// The modal-window driver moved to tests/support; this name stays for the tests that
// still include it from here.
#pragma once

#include "support/modal_driver.h"

namespace kittest {
using namespace zvtest;
}
