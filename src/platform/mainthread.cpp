/*
 * Hands functions over to the main thread along one of two routes, chosen anew on each post: Qt's
 * queued call when an application object exists, otherwise a mutex-guarded deque that runPending
 * empties.
 */
#include "platform/mainthread.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <deque>
#include <mutex>
#include <thread>

namespace zv::mainthread {
namespace {

// The thread that initialises the program's static objects is its main thread.
const std::thread::id kMain = std::this_thread::get_id();

std::mutex gMutex;
std::deque<std::function<void()>> gQueue;

} // namespace

bool isMainThread() { return std::this_thread::get_id() == kMain; }

void post(std::function<void()> fn) {
    if (auto* app = QCoreApplication::instance()) {
        QMetaObject::invokeMethod(app, std::move(fn), Qt::QueuedConnection);
        return;
    }
    std::lock_guard<std::mutex> lock(gMutex);
    gQueue.push_back(std::move(fn));
}

int runPending() {
    if (!isMainThread()) return 0;
    int n = 0;
    for (;;) {
        std::function<void()> fn;
        {
            std::lock_guard<std::mutex> lock(gMutex);
            if (gQueue.empty()) break;
            fn = std::move(gQueue.front());
            gQueue.pop_front();
        }
        // Called with gMutex already released, so fn may itself post without deadlocking; what it
        // queues here runs in this same loop.
        fn();
        ++n;
    }
    return n;
}

} // namespace zv::mainthread
