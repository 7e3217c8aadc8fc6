// The bound of a test's wait for something that may never come: a window that never
// shows or never closes, a process that never ends or never halts where it was told, a
// file another process never writes. It is only a guard against a hang, so that such a
// test fails with a word instead of waiting for ever: sized for the slowest loaded
// machine, far above what any of these waits takes there, it decides no verdict while
// the program does what it should. The time ctest gives each test lies above it
// (tests/CMakeLists.txt).
#pragma once

#include <chrono>

namespace zvtest {

inline constexpr std::chrono::minutes kHangGuard{10};
inline constexpr int kHangGuardMs = static_cast<int>(std::chrono::milliseconds(kHangGuard).count());

} // namespace zvtest
