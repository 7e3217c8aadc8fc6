// Work handed from a worker thread to the program's main thread. With a Qt application
// object the functions run from its event loop; without one they wait in a queue of
// our own until the main thread calls runPending (a program without windows, tests).
#pragma once

#include <functional>

namespace zv::mainthread {

// Whether the calling thread is the program's main thread.
bool isMainThread();

// Runs fn on the main thread later, in the order posted.
void post(std::function<void()> fn);

// Runs the functions posted so far when there is no application object (on the main
// thread only); answers how many ran.
int runPending();

} // namespace zv::mainthread
