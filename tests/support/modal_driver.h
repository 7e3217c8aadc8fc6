// Driving modal windows from a test: `whenModal` waits (from the event loop) for the
// next modal window to show and hands it to a driver that sends keys and clicks
// (`whenShown` for a window a test finds its own way); a test arms it before the call
// that opens the window, and it fails the test when none shows within the guard against
// a hang (hang_guard.h). A watchdog closes a modal window that stays open that long and
// fails the test, so a test never hangs. Both are bounds for a window that never comes or
// never goes, far above what a test takes on a loaded machine: no verdict depends on the
// machine's speed.
#pragma once

#include "platform/cp1252.h"
#include "support/hang_guard.h"

#include <QApplication>
#include <QString>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <string>

// Readable QStrings in test failures.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace zvtest {

// Polls check() every 5 ms from the event loop until it answers an action, and runs that
// action once; fails the test with `what` when none came within the guard.
void whenReady(std::function<std::function<void()>()> check, std::string what);

// Calls drive(window) once find() answers a window (one shown, as find decides); fails
// the test with `what` when none came within the guard.
template <class W>
void whenShown(std::function<W*()> find, std::function<void(W*)> drive, std::string what) {
    whenReady(
        [find = std::move(find), drive = std::move(drive)]() -> std::function<void()> {
            W* w = find();
            if (!w) return {};
            return [w, drive] { drive(w); };
        },
        std::move(what));
}

// Calls drive(window) once a modal window other than `outer` is shown.
void whenModal(std::function<void(QWidget*)> drive, QWidget* outer = nullptr);

// Runs the event loop until done() answers true; fails the test with `what` (and
// answers false) when it has not within the guard.
bool pumpUntil(const std::function<bool()>& done, const std::string& what);

// While it lives: a modal window that stays the active one for the guard against a hang
// (one the test never answers) is closed with those under it, and the test fails. The
// time counts for each window from when it became the active one, however long the
// test runs.
class Watchdog {
public:
    Watchdog();
    ~Watchdog();

private:
    struct Impl;
    Impl* impl_;
};

inline QString q(const std::string& s) { return zv::cp1252::toQString(s); }

// The control `name` of window w, or nullptr.
template <class T>
T* child(QWidget* w, const char* name) {
    return w->findChild<T*>(QString::fromLatin1(name));
}
// The control `name` of window w; fails the test when the window has none.
template <class T>
T* control(QWidget* w, const char* name) {
    T* c = child<T>(w, name);
    if (!c) ADD_FAILURE() << "no control " << name;
    return c;
}

// Escape or Enter to the window's focused control (or the window).
void pressKey(QWidget* window, int key);

} // namespace zvtest
