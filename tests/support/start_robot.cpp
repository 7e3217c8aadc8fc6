// Loaded into the program's own binary (LD_PRELOAD) by the tests that start it as a user
// starts it, without a display (QT_QPA_PLATFORM=offscreen):
// - ZVTEST_LOCKS: the locks that fail (with ENOLCK), a list of these words (by commas):
//   "record": every record-lock command (fcntl F_SETLK, F_SETLKW, F_GETLK and their open
//   file description forms), as on a network mount without its lock service; "take":
//   every record lock taken or let go (F_SETLK, F_SETLKW and their open file description
//   forms), while the query (F_GETLK, F_OFD_GETLK) is answered, as on an NFSv3 mount
//   whose status service is not running or under a security profile without the lock
//   right; "query": the query alone, while locks are taken; "flock": every flock; "all":
//   "record" and "flock"; "eacces" or "eagain": they fail with that error instead (what a
//   security profile without the lock right, or a mount without its lock service, answers).
// - ZVTEST_WINDOWS=<file>: each modal window the program shows is written to that file
//   ("window", its title, the texts of its labels, "end", one a line) and answered with
//   its first button, as a user would close it. The first time the program waits for a
//   database lock another holds (its busy handler asks SQLite to try again), "busy wait"
//   is written there, one line: a start that must end at once shows so that it never
//   waited, however slow the machine.
// - ZVTEST_ANSWER=last: each modal window is answered with its last button instead ("No"
//   of a question: stop).
// - ZVTEST_CLOSE=<file>: once the program's main window is shown (a visible window while
//   no modal one is), "main window" is written to ZVTEST_WINDOWS, one line; once <file>
//   exists, the main window is closed as a user closes it.
#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <QWidget>

#include <sqlite3.h>

#include <atomic>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <map>
#include <mutex>
#include <utility>
#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// Whether `word` is in the list ZVTEST_LOCKS.
bool listed(const char* word) {
    const char* l = std::getenv("ZVTEST_LOCKS");
    if (l == nullptr) return false;
    const std::size_t n = std::strlen(word);
    for (const char* p = l; *p != '\0';) {
        const char* end = std::strchr(p, ',');
        const std::size_t len = end != nullptr ? static_cast<std::size_t>(end - p) : std::strlen(p);
        if (len == n && std::strncmp(p, word, n) == 0) return true;
        if (end == nullptr) break;
        p = end + 1;
    }
    return false;
}

bool takingCommand(int cmd) { return cmd == F_SETLK || cmd == F_SETLKW || cmd == F_OFD_SETLK || cmd == F_OFD_SETLKW; }
bool queryCommand(int cmd) { return cmd == F_GETLK || cmd == F_OFD_GETLK; }

bool refused(int cmd) {
    const bool record = listed("record") || listed("all");
    return (takingCommand(cmd) && (record || listed("take"))) || (queryCommand(cmd) && (record || listed("query")));
}

// The error a refused lock fails with.
int refusal() { return listed("eacces") ? EACCES : listed("eagain") ? EAGAIN : ENOLCK; }

int fcntlOf(int fd, int cmd, long arg) {
    if (refused(cmd)) {
        errno = refusal();
        return -1;
    }
    return static_cast<int>(::syscall(SYS_fcntl, fd, cmd, arg));
}

// Adds `text` to the file ZVTEST_WINDOWS names, if any.
void trace(const QByteArray& text) {
    const char* file = std::getenv("ZVTEST_WINDOWS");
    if (file == nullptr) return;
    if (std::FILE* f = std::fopen(file, "a")) {
        std::fwrite(text.constData(), 1, static_cast<std::size_t>(text.size()), f);
        std::fclose(f);
    }
}

// The main window, as ZVTEST_CLOSE asks: told once it is shown, closed once the file
// named there exists.
void closeMainWindow() {
    const char* file = std::getenv("ZVTEST_CLOSE");
    if (file == nullptr) return;
    static bool shown = false, closed = false;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->isVisible() || !w->isWindow()) continue;
        if (!std::exchange(shown, true)) trace("main window\n");
        if (!closed && ::access(file, F_OK) == 0) {
            closed = true;
            // Queued: the windows its closing shows are answered by this timer, which
            // does not fire while its own call runs.
            QMetaObject::invokeMethod(w, [w] { w->close(); }, Qt::QueuedConnection);
        }
        return;
    }
}

// Writes the modal window on top, if any, and presses its first button (its last with
// ZVTEST_ANSWER=last).
void answerWindow() {
    QWidget* w = QApplication::activeModalWidget();
    if (w == nullptr || !w->isVisible()) {
        closeMainWindow();
        return;
    }
    QString text = QStringLiteral("window\n") + w->windowTitle() + QLatin1Char('\n');
    for (const QLabel* l : w->findChildren<QLabel*>())
        if (l->isVisible() && !l->text().isEmpty()) text += l->text() + QLatin1Char('\n');
    text += QStringLiteral("end\n");
    trace(text.toUtf8());
    const char* answer = std::getenv("ZVTEST_ANSWER");
    const bool last = answer != nullptr && std::strcmp(answer, "last") == 0;
    QAbstractButton* press = nullptr;
    for (QAbstractButton* b : w->findChildren<QAbstractButton*>())
        if (b->isVisible() && b->isEnabled()) {
            press = b;
            if (!last) break;
        }
    if (press != nullptr) press->click();
    else w->close();
}

// Called as the application object is made: the robot looks for a window now and then
// once the program's first event loop runs (a modal window's loop included).
void startRobot() {
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [] {
            auto* t = new QTimer(QCoreApplication::instance());
            QObject::connect(t, &QTimer::timeout, answerWindow);
            t->start(50);
        },
        Qt::QueuedConnection);
}

// The program's busy handler of each connection, called through busyTraced.
using BusyHandler = int (*)(void*, int);
struct Busy {
    BusyHandler handler = nullptr;
    void* arg = nullptr;
};
std::mutex busyLock;
std::map<sqlite3*, Busy>& busyHandlers() {
    static std::map<sqlite3*, Busy> handlers;
    return handlers;
}

int busyTraced(void* p, int count) {
    const Busy* b = static_cast<const Busy*>(p);
    const int again = b->handler(b->arg, count);
    static std::atomic<bool> told{false};
    if (again != 0 && !told.exchange(true)) trace("busy wait\n");
    return again;
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(startRobot)

extern "C" {

int fcntl(int fd, int cmd, ...) {
    va_list args;
    va_start(args, cmd);
    const long arg = va_arg(args, long);
    va_end(args);
    return fcntlOf(fd, cmd, arg);
}

int fcntl64(int fd, int cmd, ...) {
    va_list args;
    va_start(args, cmd);
    const long arg = va_arg(args, long);
    va_end(args);
    return fcntlOf(fd, cmd, arg);
}

int sqlite3_busy_handler(sqlite3* db, int (*handler)(void*, int), void* arg) {
    using Next = int (*)(sqlite3*, int (*)(void*, int), void*);
    static const Next next = reinterpret_cast<Next>(::dlsym(RTLD_NEXT, "sqlite3_busy_handler"));
    if (handler == nullptr) return next(db, nullptr, nullptr);
    const std::lock_guard<std::mutex> l(busyLock);
    // A map's entry stays where it is while the map changes: SQLite keeps its address.
    Busy& b = busyHandlers()[db];
    b.handler = handler;
    b.arg = arg;
    return next(db, &busyTraced, &b);
}

int flock(int fd, int operation) {
    if (listed("flock") || listed("all")) {
        errno = refusal();
        return -1;
    }
    return static_cast<int>(::syscall(SYS_flock, fd, operation));
}

} // extern "C"
