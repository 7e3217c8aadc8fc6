/*
 * Everything here hangs on the Qt event loop. whenReady starts a polling timer and returns at
 * once, so its caller can go on to open a window whose own modal loop then delivers the ticks;
 * whenModal reaches it through whenShown. pumpUntil instead holds its caller and turns the loop
 * itself. Watchdog polls independently of both and breaks up a modal loop that nobody answers.
 */
#include "modal_driver.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

namespace zvtest {

void whenReady(std::function<std::function<void()>()> check, std::string what) {
    // Owned by the application, so a timer whose deferred delete never ran still goes at exit.
    auto* timer = new QTimer(qApp);
    auto clock = std::make_shared<QElapsedTimer>();
    // Counts from the arming, so time before the event loop first runs uses up the guard too.
    clock->start();
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, clock, check, what] {
        // Stopped before the action runs: it may open a modal loop of its own.
        if (std::function<void()> act = check()) {
            timer->stop();
            timer->deleteLater();
            act();
            return;
        }
        // Asked only after check() had its turn: an action ready on a late tick still runs.
        if (clock->elapsed() > kHangGuardMs) {
            timer->stop();
            timer->deleteLater();
            ADD_FAILURE() << what;
        }
    });
    timer->start();
}

void whenModal(std::function<void(QWidget*)> drive, QWidget* outer) {
    whenShown<QWidget>(
        [outer]() -> QWidget* {
            // Without the test for outer, a driver already inside a modal window would be handed
            // that same window on the first tick.
            QWidget* w = QApplication::activeModalWidget();
            return w && w != outer && w->isVisible() ? w : nullptr;
        },
        std::move(drive), "no modal window appeared");
}

bool pumpUntil(const std::function<bool()>& done, const std::string& what) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > kHangGuardMs) {
            ADD_FAILURE() << what;
            return false;
        }
        QTest::qWait(5);
    }
    return true;
}

struct Watchdog::Impl {
    QTimer timer;
    // The modal window active at the last look, and since when.
    QPointer<QWidget> active;
    QElapsedTimer since;
};

Watchdog::Watchdog() : impl_(new Impl) {
    Impl* impl = impl_;
    QObject::connect(&impl->timer, &QTimer::timeout, [impl] {
        QWidget* w = QApplication::activeModalWidget();
        // The QPointer turns null when its window is deleted, so a new window at the same address
        // starts its own count.
        if (w != impl->active || w == nullptr) {
            impl->active = w;
            impl->since.start();
            return;
        }
        if (impl->since.elapsed() <= kHangGuardMs) return;
        ADD_FAILURE() << "a modal window was still open";
        while (QWidget* m = QApplication::activeModalWidget()) {
            m->close();
            // A window may refuse close(); hiding it takes it off the modal stack, else this loop
            // would meet it for ever.
            if (QApplication::activeModalWidget() == m) m->hide();
        }
        impl->active = nullptr;
    });
    impl->timer.start(1000);
}

Watchdog::~Watchdog() { delete impl_; }

void pressKey(QWidget* window, int key) {
    QWidget* target = window->focusWidget() ? window->focusWidget() : window;
    QTest::keyClick(target, static_cast<Qt::Key>(key));
}

} // namespace zvtest
