#include "platform/eventwait.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>
#include <QTimer>
#include <chrono>
#include <thread>

namespace zv::eventwait {

namespace {
std::function<void(int)>& sleeper() {
    static std::function<void(int)> s;
    return s;
}
} // namespace

void setSleeper(std::function<void(int milliseconds)> s) { sleeper() = std::move(s); }

void waitMs(int milliseconds) {
    if (milliseconds <= 0) return;
    auto* app = QCoreApplication::instance();
    if (!app || app->thread() != QThread::currentThread()) {
        if (sleeper()) sleeper()(milliseconds);
        else std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
        return;
    }
    if (QCoreApplication::closingDown()) return;
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    // quit() and exit() end every running event loop of the thread, this one included;
    // aboutToQuit covers a quit that arrives while the main loop is being left.
    QObject::connect(app, &QCoreApplication::aboutToQuit, &loop, &QEventLoop::quit);
    timer.start(milliseconds);
    try {
        loop.exec();
    } catch (...) {
        // an event handler's exception must not leave the wait
    }
}

} // namespace zv::eventwait
