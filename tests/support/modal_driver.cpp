#include "modal_driver.h"

#include <QElapsedTimer>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace zvtest {

void whenReady(std::function<std::function<void()>()> check, std::string what) {
    // Owned by the application, so a timer whose deferred delete never ran still goes at exit.
    auto* timer = new QTimer(qApp);
    auto clock = std::make_shared<QElapsedTimer>();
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
        if (clock->elapsed() > 300000) {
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
            QWidget* w = QApplication::activeModalWidget();
            return w && w != outer && w->isVisible() ? w : nullptr;
        },
        std::move(drive), "no modal window appeared");
}

struct Watchdog::Impl {
    QTimer timer;
};

Watchdog::Watchdog(int ms) : impl_(new Impl) {
    impl_->timer.setSingleShot(true);
    QTimer* timer = &impl_->timer;
    QObject::connect(timer, &QTimer::timeout, [timer] {
        // None open now: one that opens later is still watched.
        if (QApplication::activeModalWidget() == nullptr) {
            timer->start(1000);
            return;
        }
        ADD_FAILURE() << "a modal window was still open";
        while (QWidget* w = QApplication::activeModalWidget()) {
            w->close();
            if (QApplication::activeModalWidget() == w) w->hide();
        }
    });
    impl_->timer.start(ms);
}

Watchdog::~Watchdog() { delete impl_; }

void pressKey(QWidget* window, int key) {
    QWidget* target = window->focusWidget() ? window->focusWidget() : window;
    QTest::keyClick(target, static_cast<Qt::Key>(key));
}

} // namespace zvtest
