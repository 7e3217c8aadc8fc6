/*
 * Passes the shell installation on to the store layer.
 */
#include "app/isamstart.h"

#include "store/isamshell.h"

namespace zv::app {

// Without its qualifier the call would recurse endlessly.
void InstalliereIsamShell() { zv::store::InstalliereIsamShell(); }

} // namespace zv::app
