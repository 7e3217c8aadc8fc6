// A file system that can lock nothing, for this process while the object lives, as a
// network mount without its lock service: every lock the program takes on the files it
// replaces (flock and record locks), every lock SQLite takes on a database, and every
// query of a lock (F_GETLK) fails with ENOLCK. With Lacks::RecordLocks only the record
// locks fail and flock works, as on a network mount that flocks locally but has no
// record-lock service (SQLite locks by record locks alone). A system may also answer the
// query and refuse every lock (an NFSv3 mount whose status service is not running, a
// security profile without the lock right): Lacks::TakingRecordLocks, with flock working,
// and Lacks::TakingAnyLock, with flock failing too. Lacks::Query refuses the query alone,
// and locks are taken. SQLite's locks fail in the system calls of its own file layer, so
// SQLite reports them as it would there. The program's connections wait only briefly
// for a lock meanwhile (SQLite reports such a failure as a busy file and waits out its
// time-out).
#pragma once

#include "platform/leftover_files.h"
#include "platform/sqlite_db.h"

#include <cerrno>
#include <cstdarg>
#include <stdexcept>
#include <string>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

namespace zvtest {

class NoLocks {
public:
    using RecordCommands = zvtest::RecordCommands;
    enum class Lacks { AnyLock, RecordLocks, TakingAnyLock, TakingRecordLocks, Query };

    // `error`: what the system answers to what it refuses (ENOLCK; EACCES as a security
    // profile without the lock right, EAGAIN as a mount without its lock service may).
    explicit NoLocks(Lacks lacks = Lacks::AnyLock, int error = ENOLCK)
        : ours_(lacks == Lacks::AnyLock || lacks == Lacks::TakingAnyLock ? error : 0, error, commands(lacks)),
          timeoutBefore_(zv::sqlite::Connection::defaultBusyTimeout) {
        which() = commands(lacks);
        refusal() = error;
        sqlite3_vfs* v = sqlite3_vfs_find("unix");
        real() = reinterpret_cast<FcntlFn>(v->xGetSystemCall(v, "fcntl"));
        if (real() == nullptr) throw std::runtime_error("SQLite locks without fcntl");
        v->xSetSystemCall(v, "fcntl", reinterpret_cast<sqlite3_syscall_ptr>(&withoutLocks));
        zv::sqlite::Connection::defaultBusyTimeout = 20;
    }
    ~NoLocks() {
        sqlite3_vfs* v = sqlite3_vfs_find("unix");
        v->xSetSystemCall(v, "fcntl", reinterpret_cast<sqlite3_syscall_ptr>(real()));
        zv::sqlite::Connection::defaultBusyTimeout = timeoutBefore_;
    }
    NoLocks(const NoLocks&) = delete;
    NoLocks& operator=(const NoLocks&) = delete;

private:
    using FcntlFn = int (*)(int, int, ...);
    static FcntlFn& real() {
        static FcntlFn f = nullptr;
        return f;
    }
    static RecordCommands commands(Lacks lacks) {
        return lacks == Lacks::TakingAnyLock || lacks == Lacks::TakingRecordLocks ? RecordCommands::Taking
               : lacks == Lacks::Query                                           ? RecordCommands::Query
                                                                                 : RecordCommands::All;
    }
    static RecordCommands& which() {
        static RecordCommands w = RecordCommands::All;
        return w;
    }
    static int& refusal() {
        static int e = ENOLCK;
        return e;
    }
    static int withoutLocks(int fd, int cmd, ...) {
        va_list args;
        va_start(args, cmd);
        void* arg = va_arg(args, void*);
        va_end(args);
        const bool query = cmd == F_GETLK || cmd == F_OFD_GETLK;
        const bool taking = cmd == F_SETLK || cmd == F_SETLKW || cmd == F_OFD_SETLK || cmd == F_OFD_SETLKW;
        if ((query || taking) && (which() == RecordCommands::All || (which() == RecordCommands::Query) == query)) {
            errno = refusal();
            return -1;
        }
        return real()(fd, cmd, arg);
    }

    LocksFail ours_;
    int timeoutBefore_;
};

// One folder that can lock nothing, as a network mount without its lock service, for
// this process and those it forks meanwhile while the object lives: every lock the
// replacements and sets take or ask about on a file of `folder` (a path ending in "/")
// or on the folder itself fails with `refusal` (ENOLCK unless told: a security profile
// without the lock right answers EACCES); elsewhere locks work. With `flockWorks` only
// the record locks fail there, as on a mount that flocks but has no record-lock service.
class NoLocksIn {
public:
    explicit NoLocksIn(const std::string& folder, int refusal = ENOLCK, bool flockWorks = false) {
        const auto there = [folder](int fd) {
            char target[4096];
            const ssize_t n = ::readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), target, sizeof target - 1);
            return n > 0 && (std::string(target, static_cast<std::size_t>(n)) + "/").rfind(folder, 0) == 0;
        };
        zv::files::setFlockFunction([there, refusal, flockWorks](int fd, int operation) {
            if (flockWorks || !there(fd)) return ::flock(fd, operation);
            errno = refusal;
            return -1;
        });
        zv::files::setRecordLockFunction([there, refusal](int fd, int command, struct flock* l) {
            if (!there(fd)) return ::fcntl(fd, command, l);
            errno = refusal;
            return -1;
        });
    }
    ~NoLocksIn() {
        zv::files::setFlockFunction(nullptr);
        zv::files::setRecordLockFunction(nullptr);
    }
    NoLocksIn(const NoLocksIn&) = delete;
    NoLocksIn& operator=(const NoLocksIn&) = delete;
};

} // namespace zvtest
