/*
 * Holds the chain in one vector and hooks its run into std::atexit on the first install.
 */
#include "base/exitchain.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace zv {

namespace {
std::vector<ExitProc>& chain() {
    static auto* c = new std::vector<ExitProc>; // outlives every static destructor
    return *c;
}
} // namespace

void InstallExitProc(ExitProc proc) {
    static const bool registered = [] {
        std::atexit(RunExitProcs);
        return true;
    }();
    (void)registered;
    auto& c = chain();
    c.erase(std::remove(c.begin(), c.end(), proc), c.end());
    c.insert(c.begin(), proc);
}

void RunExitProcs() {
    auto& c = chain();
    while (!c.empty()) {
        const ExitProc p = c.front();
        // Removed before the call, so p may install further procedures, which the loop then runs
        // too.
        c.erase(c.begin());
        p();
    }
}

} // namespace zv
