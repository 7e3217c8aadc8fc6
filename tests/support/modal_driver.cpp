#include "modal_driver.h"

#include <QElapsedTimer>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace zvtest {

void whenModal(std::function<void(QWidget*)> drive, QWidget* outer) {
    // Owned by the application, so a timer whose deferred delete never ran still goes at exit.
    auto* timer = new QTimer(qApp);
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, clock, drive, outer] {
        QWidget* w = QApplication::activeModalWidget();
        if (w && w != outer && w->isVisible()) {
            timer->stop();
            timer->deleteLater();
            drive(w);
            return;
        }
        if (clock->elapsed() > 20000) {
            timer->stop();
            timer->deleteLater();
            ADD_FAILURE() << "no modal window appeared";
        }
    });
    timer->start();
}

struct Watchdog::Impl {
    QTimer timer;
};

Watchdog::Watchdog(int ms) : impl_(new Impl) {
    impl_->timer.setSingleShot(true);
    QObject::connect(&impl_->timer, &QTimer::timeout, [] {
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
