// Waiting while the program's events go on being handled. With a Qt application object
// the wait runs a nested event loop (timers, posted events and windows keep working) and
// ends early when the application quits; without one it simply sleeps.
#pragma once

#include <functional>

namespace zv::eventwait {

// Waits milliseconds (nothing for 0 or less).
void waitMs(int milliseconds);

// For tests: the sleep of a wait without an application goes to this function while
// one is set (nullptr: the thread sleeps).
void setSleeper(std::function<void(int milliseconds)> sleeper);

} // namespace zv::eventwait
