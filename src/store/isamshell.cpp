/*
 * Gives the ISAM engine its shell, static because only its address is passed.
 */
#include "store/isamshell.h"

#include "isam/isamtable.h"

namespace zv::store {

void InstalliereIsamShell() {
    static IFDShellIsam shell;
    IFDSetShell(&shell);
}

} // namespace zv::store
