// Waiting while the program's events go on being handled. With a Qt application object
// the wait runs a nested event loop (timers, posted events and windows keep working) and
// ends early when the application quits; without one it simply sleeps.
#pragma once

namespace zv::eventwait {

void waitMs(int milliseconds);

} // namespace zv::eventwait
