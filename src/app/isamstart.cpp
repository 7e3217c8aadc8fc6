#include "app/isamstart.h"

#include "isam/isamtable.h"

namespace zv::app {

void InstalliereIsamShell() {
    static IFDShellIsam shell;
    IFDSetShell(&shell);
}

} // namespace zv::app
