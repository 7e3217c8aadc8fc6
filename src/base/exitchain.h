// The program's exit chain: procedures that run once when the program ends normally
// (return from main or exit()), the most recently installed first. A unit installs its
// procedure in front of those already there, so the higher layers close their work
// before the lower ones they stand on. A killed process runs none of them.
#pragma once

namespace zv {

using ExitProc = void (*)();

// Puts the procedure in front of the chain (a procedure already in the chain moves).
void InstallExitProc(ExitProc proc);
// Runs every procedure of the chain once, front first, and empties it.
void RunExitProcs();

} // namespace zv
