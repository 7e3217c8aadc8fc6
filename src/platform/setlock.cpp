#include "platform/setlock.h"

#include <cerrno>
#include <map>
#include <string>
#include <thread>
#include <utility>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace zv::files {
using namespace journal;

namespace journal {

fs::path folderOfCall(const fs::path& where) {
    fs::path folder = where.empty() ? fs::path(".") : where;
    if (!folder.has_filename() && folder.has_parent_path() && folder != folder.root_path()) folder = folder.parent_path();
    return folder;
}

namespace {

FlockFunction& flockFunction() {
    static FlockFunction f;
    return f;
}

RecordLockFunction& recordLockFunction() {
    static RecordLockFunction f;
    return f;
}

} // namespace

bool lockNow(int fd) {
    if ((flockFunction() ? flockFunction()(fd, LOCK_EX | LOCK_NB) : ::flock(fd, LOCK_EX | LOCK_NB)) == 0) return true;
    const int error = errno;
    struct stat st {};
    if ((error != ENOLCK && error != EOPNOTSUPP && error != ENOTSUP && error != ENOSYS && error != EINVAL) ||
        ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        errno = error;
        return false;
    }
    // A file system that cannot flock (a network one without its lock service) may carry
    // the record locks SQLite takes too: one of this open file description on the whole
    // file, which the system drops with it as it drops a flock.
    const int mode = ::fcntl(fd, F_GETFL);
    struct flock l {};
    l.l_type = mode >= 0 && (mode & O_ACCMODE) != O_RDONLY ? F_WRLCK : F_RDLCK;
    l.l_whence = SEEK_SET;
    if ((recordLockFunction() ? recordLockFunction()(fd, &l) : ::fcntl(fd, F_OFD_SETLK, &l)) == 0) return true;
    if (errno == EAGAIN || errno == EACCES) errno = EWOULDBLOCK;
    return false;
}

bool sameFile(int fd, int dir, const std::string& name) {
    struct stat mine {}, there {};
    return ::fstat(fd, &mine) == 0 && ::fstatat(dir, name.c_str(), &there, AT_SYMLINK_NOFOLLOW) == 0 &&
           mine.st_dev == there.st_dev && mine.st_ino == there.st_ino;
}

Opened::Opened(int dir, const std::string& name) {
    fd_ = ::openat(dir, name.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd_ < 0 && (errno == EACCES || errno == EROFS || errno == ETXTBSY))
        fd_ = ::openat(dir, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd_ < 0) openError_ = errno;
    struct stat st {};
    if (fd_ >= 0 && (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode))) {
        ::close(fd_);
        fd_ = -1;
    }
    if (fd_ < 0) return;
    if (!lockNow(fd_)) {
        // Held by a writer at work, or by another look; or a system that can lock the
        // file in no way, which cannot tell.
        heldElsewhere_ = errno == EWOULDBLOCK || errno == EINTR;
        cannotLock_ = !heldElsewhere_;
        if (heldElsewhere_) return;
    }
    // Taken: but the file may have gone (or been replaced) since it was opened.
    gone_ = !sameFile(fd_, dir, name);
}

Opened::~Opened() {
    if (fd_ >= 0) ::close(fd_);
}

} // namespace journal

void setFlockFunction(FlockFunction f) { journal::flockFunction() = std::move(f); }
void setRecordLockFunction(RecordLockFunction f) { journal::recordLockFunction() = std::move(f); }

namespace {

// The folders whose sets' lock this thread holds, by device and inode, with the number
// of SetsLock objects that hold it.
std::map<std::string, int>& heldHere() {
    thread_local std::map<std::string, int> held;
    return held;
}

// The file beside a folder's sets that carries their lock where the folder cannot.
constexpr const char* kSetsFile = ".zvsets";

// Opens the file beside the sets for writing, made when it is not there (`made`).
int openSetsFile(int dir, bool& made) {
    made = false;
    for (int attempt = 0; attempt < 100; ++attempt) {
        int fd = ::openat(dir, kSetsFile, O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd >= 0 || errno != ENOENT) return fd;
        fd = ::openat(dir, kSetsFile, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd >= 0) made = true;
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

} // namespace

SetsLock::SetsLock(const fs::path& where, std::chrono::milliseconds wait, const std::function<void()>& tick) {
    const fs::path folder = folderOfCall(where);
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    struct stat st {};
    if (fd < 0 || ::fstat(fd, &st) != 0) {
        if (fd >= 0) ::close(fd);
        return;
    }
    key_ = std::to_string(st.st_dev) + ":" + std::to_string(st.st_ino);
    if (heldHere()[key_] > 0) {
        ::close(fd);
        ++heldHere()[key_];
        held_ = true;
        return;
    }
    const auto until = std::chrono::steady_clock::now() + wait;
    bool made = false;
    for (;;) {
        if (lockNow(fd)) {
            // The file beside the sets counts only while it has its name: a holder removes
            // it as it lets go, and a lock taken on a file removed meanwhile keeps nobody out.
            if (dir_ < 0 || sameFile(fd, dir_, kSetsFile)) {
                held_ = true;
                break;
            }
            ::close(fd);
            fd = openSetsFile(dir_, made);
            if (fd < 0) break;
            continue;
        }
        if (errno != EWOULDBLOCK && errno != EINTR) {
            if (dir_ >= 0) {
                // Neither kind of lock: this file system can lock no file. What this call
                // made goes again.
                cannotLock_ = true;
                if (made && sameFile(fd, dir_, kSetsFile)) ::unlinkat(dir_, kSetsFile, 0);
                break;
            }
            // A file system that cannot lock a folder (a network one): the file beside
            // the sets carries the lock.
            dir_ = fd;
            fd = openSetsFile(dir_, made);
            if (fd < 0) break;
            continue;
        }
        if (std::chrono::steady_clock::now() >= until) break;
        if (tick) tick();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (held_) {
        fd_ = fd;
        heldHere()[key_] = 1;
        return;
    }
    if (fd >= 0) ::close(fd);
    if (dir_ >= 0) ::close(dir_);
    dir_ = -1;
}

SetsLock::~SetsLock() {
    if (!held_) return;
    if (--heldHere()[key_] == 0) heldHere().erase(key_);
    if (fd_ < 0) return;
    // The file beside the sets goes while it is still locked (see above).
    if (dir_ >= 0) {
        ::unlinkat(dir_, kSetsFile, 0);
        ::close(dir_);
    }
    ::close(fd_);
}

} // namespace zv::files
