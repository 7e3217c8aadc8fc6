#include "platform/setlock.h"

#include "platform/atomicfile.h"
#include "platform/setjournal.h"

#include <atomic>
#include <cerrno>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>
#include <dirent.h>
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

int recordLockCall(int fd, int command, struct flock* l) {
    errno = 0;
    return recordLockFunction() ? recordLockFunction()(fd, command, l) : ::fcntl(fd, command, l);
}

// Each step below answers 0 when it did what it was asked, EWOULDBLOCK while another
// holds the lock, or the system's reason why this kind of lock cannot be taken here.

// A flock refused with EWOULDBLOCK is held by another; any other refusal (EACCES of a
// security profile, ENOLCK, EOPNOTSUPP) is the system's reason.
int flockStep(int fd, int operation) {
    errno = 0;
    if ((flockFunction() ? flockFunction()(fd, operation) : ::flock(fd, operation)) == 0) return 0;
    return errno != 0 ? errno : EIO;
}

// The record lock `want` of the open file description at `fd` (F_OFD_SETLK). A refusal
// with EAGAIN or EACCES names no lock: a system may refuse every lock so (a network mount
// without its lock service, a security profile without the lock right) and still answer
// the query. So the query (F_OFD_GETLK) tells whether a lock of another is in the way;
// where none is, the lock is asked once more (one may have been let go meanwhile), and a
// second refusal stands as the system's: EACCES as it is, EAGAIN as ENOLCK (no lock to
// give here; EAGAIN itself would read as a lock in the way). Where the query is refused
// too, the refusal tells alone: EAGAIN is a lock in the way, as Linux answers one.
// `said` (when given) gets the system's own answer to the last refusal (EAGAIN where the
// answer reads ENOLCK; 0 where the lock was taken); `guessed` (when given) whether the
// answer EWOULDBLOCK is that guess of a refusal alone, the query being refused.
int recordLock(int fd, const struct flock& want, int* said = nullptr, bool* guessed = nullptr) {
    int refused = 0;
    if (said) *said = 0;
    if (guessed) *guessed = false;
    for (int attempt = 0; attempt < 2; ++attempt) {
        struct flock l = want;
        if (recordLockCall(fd, F_OFD_SETLK, &l) == 0) {
            if (said) *said = 0;
            return 0;
        }
        refused = errno != 0 ? errno : EIO;
        if (said) *said = refused;
        if ((refused != EAGAIN && refused != EACCES) || want.l_type == F_UNLCK) return refused;
        struct flock inTheWay = want;
        if (recordLockCall(fd, F_OFD_GETLK, &inTheWay) != 0) {
            if (refused != EAGAIN) return refused;
            if (guessed) *guessed = true;
            return EWOULDBLOCK;
        }
        if (inTheWay.l_type != F_UNLCK) return EWOULDBLOCK;
    }
    return refused == EAGAIN ? ENOLCK : refused;
}

int recordStep(int fd, short type, int* said = nullptr) {
    struct flock l {};
    l.l_type = type;
    l.l_whence = SEEK_SET; // from the first byte to the end, however the file grows
    return recordLock(fd, l, said);
}

int takeFlock(int fd) { return flockStep(fd, LOCK_EX | LOCK_NB); }
void dropFlock(int fd) { flockStep(fd, LOCK_UN); }
void dropRecord(int fd) { recordStep(fd, F_UNLCK); }

// The record lock of the open file description on the whole file. Where `fd` may write,
// a write lock, which no other takes beside it. Where it may only read (a file of
// another user), a read lock, which others may take too: it counts only while no other
// open file description holds a record lock on the file, and every copy of the program
// looks so, so that of two that read only, never both count.
int takeRecord(int fd, int* said = nullptr) {
    const int mode = ::fcntl(fd, F_GETFL);
    const bool writes = mode >= 0 && (mode & O_ACCMODE) != O_RDONLY;
    const int r = recordStep(fd, writes ? F_WRLCK : F_RDLCK, said);
    if (r != 0 || writes) return r;
    struct flock other {};
    other.l_type = F_WRLCK;
    other.l_whence = SEEK_SET;
    if (::fcntl(fd, F_OFD_GETLK, &other) == 0 && other.l_type != F_UNLCK) {
        dropRecord(fd);
        return EWOULDBLOCK;
    }
    return 0;
}

bool fails(int error) {
    errno = error;
    return false;
}

} // namespace

bool lockNow(int fd, LockAnswers* answers) {
    LockAnswers none;
    LockAnswers& a = answers ? *answers : none;
    a = {};
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        const int f = a.flock = takeFlock(fd);
        return f == 0 || fails(f);
    }
    const int record = a.record = takeRecord(fd, &a.recordSaid);
    if (record == EWOULDBLOCK) return fails(EWOULDBLOCK);
    const int flock = a.flock = takeFlock(fd);
    if (record != 0) {
        // No record lock here: the file is not held, whatever flock can do, as a copy
        // whose flock fails sees record locks alone. The flock stays where it was taken,
        // so that a copy that can flock sees this one at work.
        return fails(flock == EWOULDBLOCK || flock == EINTR ? EWOULDBLOCK : record);
    }
    // Where this file system cannot flock, the record lock alone.
    if (flock == 0 || (flock != EWOULDBLOCK && flock != EINTR)) return true;
    // The record lock taken, the flock refused: held by another, or, where the file system
    // carries flock as a record lock of another owner (some FUSE file systems), refused by
    // this very record lock. There the two kinds are one lock, and either meets both.
    dropRecord(fd);
    a.record = a.recordSaid = 0;
    if (takeFlock(fd) != 0) return fails(EWOULDBLOCK);
    a.flock = 0;
    if (takeRecord(fd) == 0) return true;
    dropFlock(fd);
    a.flock = EWOULDBLOCK;
    if (takeRecord(fd) == 0) return true;
    a.record = EWOULDBLOCK;
    return fails(EWOULDBLOCK);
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
    LockAnswers met;
    if (!lockNow(fd_, &met)) {
        // Held by a writer at work, or by another look; or a system that can lock the
        // file in no way, which cannot tell.
        heldElsewhere_ = errno == EWOULDBLOCK || errno == EINTR;
        cannotLock_ = !heldElsewhere_;
        if (heldElsewhere_) return;
    } else if (met.flock != 0 && met.flock != EWOULDBLOCK && met.flock != EINTR) {
        flockRefused_ = met.flock;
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

// The file beside a folder's sets that carries their lock with the folder.
constexpr const char* kSetsFile = ".zvsets";

// The byte the question below locks: one that no other lock takes alone. SQLite's lock
// bytes lie from 0x40000000 to 0x400001FF; the old table engine locks records, its
// stations and its probe below 2^31 and shares a file at 2^40 (isamfile_posix.h). Only
// the program's locks of a whole file (lockNow, on the files replacements and sets keep
// beside their targets) cover it.
static_assert(sizeof(off_t) >= 8, "the lock question's byte lies beyond 2^31: off_t must have 64 bits");
constexpr off_t kAskedByte = 0x7FFFFFFF0000;

// Why no record lock can be taken on the file or folder open at `fd` (errno); 0 where one
// can. Asked by taking one, as SQLite takes its locks: a read lock of the open file
// description on the byte above, let go at once. A system may answer the query
// (F_OFD_GETLK) and still refuse every lock (a network mount without its lock service, a
// security profile without the lock right), so the query alone tells nothing. A lock of
// another in the way means that locks work; a refusal that names none is the answer
// (recordLock).
//
// Where the query is refused too, a lock refused with EAGAIN reads as a lock of another in
// the way; a system that refuses every lock so would pass for one whose files are all held,
// and every copy would wait out its time at each of them. So the same lock is asked once
// more on a file of the folder that no other process can hold (refusedOnOwnFile): refused
// there with EAGAIN too, no lock was in the way, and none can be taken in the folder.
int refusedOnOwnFile(int dir);
int askRecord(int fd, int* said, int dir) {
    struct flock l {};
    l.l_type = F_RDLCK;
    l.l_whence = SEEK_SET;
    l.l_start = kAskedByte;
    l.l_len = 1;
    bool guessed = false;
    const int r = recordLock(fd, l, said, &guessed);
    if (r == EWOULDBLOCK && guessed && refusedOnOwnFile(dir) == EAGAIN) {
        if (said) *said = EAGAIN;
        return ENOLCK;
    }
    if (r == EWOULDBLOCK) {
        if (said) *said = 0;
        return 0;
    }
    if (r != 0) return r;
    l.l_type = F_UNLCK;
    recordLockCall(fd, F_OFD_SETLK, &l);
    return 0;
}

// The answer (errno; 0: taken) to the lock askRecord takes, taken on a file of the folder
// open at `dir` that no other process can have open: one made for the question without a
// name (O_TMPFILE); where the file system makes none, one under a name of this process's
// own, taken away again at once. Nothing stays in the folder. -1 where no such file can be
// made (this user may make no file there): nothing is told.
int refusedOnOwnFile(int dir) {
    int fd = ::openat(dir, ".", O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    std::string name;
    if (fd < 0) {
        static std::atomic<unsigned> number{0};
        name = ".zvlockask." + std::to_string(::getpid()) + "." + std::to_string(++number);
        fd = ::openat(dir, name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0) return -1;
    }
    struct flock l {};
    l.l_type = F_RDLCK;
    l.l_whence = SEEK_SET;
    l.l_start = kAskedByte;
    l.l_len = 1;
    const int r = recordLockCall(fd, F_OFD_SETLK, &l) == 0 ? 0 : (errno != 0 ? errno : EIO);
    // Closed before the name goes: a network mount keeps a file removed while open under
    // another name until it is closed.
    ::close(fd);
    if (!name.empty()) ::unlinkat(dir, name.c_str(), 0);
    return r;
}

// The regular file `name` of the folder open at `dir` (on the folder's device `dev`: not
// another file system's), opened read-only; -1 where it cannot be.
int openToAsk(int dir, const char* name, dev_t dev) {
    struct stat st {};
    if (::fstatat(dir, name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode) || st.st_dev != dev) return -1;
    const int fd = ::openat(dir, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return -1;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_dev != dev) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// The files the program opens by name in its folders (setFilesOpenedByName).
std::mutex namesLock;
std::vector<std::string>& namesOpened() {
    static std::vector<std::string> names;
    return names;
}

std::vector<std::string> openedByName() {
    const std::lock_guard<std::mutex> l(namesLock);
    return namesOpened();
}

// The database files opened to ask, by device and inode: they stay open, as closing one
// would drop the record locks SQLite of this process holds on it. One that no longer has
// a name goes.
std::mutex keptLock;
std::map<std::pair<dev_t, ino_t>, int>& keptOpen() {
    static std::map<std::pair<dev_t, ino_t>, int> kept;
    return kept;
}

int databaseToAsk(int dir, const char* name, dev_t dev) {
    struct stat st {};
    if (::fstatat(dir, name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode) || st.st_dev != dev) return -1;
    const std::lock_guard<std::mutex> l(keptLock);
    auto& kept = keptOpen();
    for (auto it = kept.begin(); it != kept.end();) {
        struct stat k {};
        if (::fstat(it->second, &k) == 0 && k.st_nlink > 0) {
            ++it;
            continue;
        }
        ::close(it->second);
        it = kept.erase(it);
    }
    if (const auto it = kept.find({st.st_dev, st.st_ino}); it != kept.end()) return it->second;
    const int fd = openToAsk(dir, name, dev);
    struct stat opened {};
    if (fd < 0) return -1;
    if (::fstat(fd, &opened) != 0) {
        ::close(fd);
        return -1;
    }
    const auto [it, added] = kept.emplace(std::pair{opened.st_dev, opened.st_ino}, fd);
    if (!added) ::close(fd);
    return it->second;
}

// Why no record lock can be taken in the folder open at `dir` (errno); 0 where one can be
// taken (see askRecordLocks). Record locks are what SQLite locks the databases with and
// what the folder's sets are held by: a copy that can take none there meets no other.
int recordLockError(int dir, int* said = nullptr) {
    if (said) *said = 0;
    struct stat folder {};
    if (::fstat(dir, &folder) != 0) return askRecord(dir, said, dir);
    const int listing = ::openat(dir, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listing < 0 && (errno == EACCES || errno == EPERM)) {
        // A folder this user may enter but not list: the files the program opens there by
        // name are asked. Where it holds none yet, nothing there can be asked (no lock is
        // taken on a folder opened only to be entered): the first database made there
        // tells by SQLite's own lock, and the lock of the sets by that of its file.
        for (const std::string& name : openedByName()) {
            if (isDatabaseFileName(name)) {
                if (const int fd = databaseToAsk(dir, name.c_str(), folder.st_dev); fd >= 0) return askRecord(fd, said, dir);
            } else if (const int fd = openToAsk(dir, name.c_str(), folder.st_dev); fd >= 0) {
                const int r = askRecord(fd, said, dir);
                ::close(fd);
                return r;
            }
        }
        return 0;
    }
    DIR* d = listing >= 0 ? ::fdopendir(listing) : nullptr;
    if (d == nullptr && listing >= 0) ::close(listing);
    std::vector<std::string> databases, hidden;
    while (d != nullptr) {
        const dirent* e = ::readdir(d);
        if (e == nullptr) break;
        const std::string name = e->d_name;
        if (name == "." || name == ".." || (e->d_type != DT_REG && e->d_type != DT_UNKNOWN)) continue;
        if (isDatabaseFileName(name) || name[0] == '.') {
            (isDatabaseFileName(name) ? databases : hidden).push_back(name);
            continue;
        }
        const int fd = openToAsk(dir, name.c_str(), folder.st_dev);
        if (fd < 0) continue;
        ::closedir(d);
        const int r = askRecord(fd, said, dir);
        ::close(fd);
        return r;
    }
    if (d != nullptr) ::closedir(d);
    for (const std::string& name : databases)
        if (const int fd = databaseToAsk(dir, name.c_str(), folder.st_dev); fd >= 0) return askRecord(fd, said, dir);
    for (const std::string& name : hidden)
        if (const int fd = openToAsk(dir, name.c_str(), folder.st_dev); fd >= 0) {
            const int r = askRecord(fd, said, dir);
            ::close(fd);
            return r;
        }
    return askRecord(dir, said, dir);
}

// The file beside the sets, opened: for writing where this user may; read-only where
// only that is allowed (a file another user made). Made where it is not there, so that
// whoever may replace files in the folder may open it: its owner may read and write it,
// group and others as they may the folder, whatever the umask. -1 when it can be neither
// opened nor made, with `there` telling whether it is there.
int openSetsFile(int dir, bool& there) {
    there = false;
    for (int attempt = 0; attempt < 100; ++attempt) {
        int fd = ::openat(dir, kSetsFile, O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0 && (errno == EACCES || errno == EPERM || errno == EROFS))
            fd = ::openat(dir, kSetsFile, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd >= 0 || errno != ENOENT) {
            there = true;
            // Only a regular file carries the lock (a folder of that name is told by name).
            struct stat st {};
            if (fd >= 0 && (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))) {
                ::close(fd);
                errno = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
                return -1;
            }
            return fd;
        }
        fd = ::openat(dir, kSetsFile, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0) {
            there = true;
            struct stat folder {};
            const unsigned others = ::fstat(dir, &folder) == 0 ? static_cast<unsigned>(folder.st_mode) & 0066u : 0u;
            ::fchmod(fd, static_cast<mode_t>(0600u | others));
            return fd;
        }
        if (errno != EEXIST) return -1;
    }
    return -1;
}

// Why this user may make no file in the folder `name` names from `dir` (EACCES, EPERM,
// EROFS), asked of the system for the process's effective user without making one; 0
// where it may, or where the system tells nothing of it (a making then tells).
int makeError(int dir, const char* name) {
    if (::faccessat(dir, name, W_OK | X_OK, AT_EACCESS) == 0) return 0;
    const int e = errno;
    return e == EACCES || e == EPERM || e == EROFS ? e : 0;
}

} // namespace

SetsLock::SetsLock(const fs::path& where, std::chrono::milliseconds wait, const std::function<void()>& tick) {
    dir_ = ::open(folderOfCall(where).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    struct stat st {};
    if (dir_ < 0 || ::fstat(dir_, &st) != 0) {
        // A folder this user may not read (0300) or that is gone: no set can be checked
        // there. Told by its reason, never as another copy's lock.
        folderReadError_ = errno != 0 ? errno : EIO;
        if (dir_ >= 0) ::close(dir_);
        dir_ = -1;
        return;
    }
    key_ = std::to_string(st.st_dev) + ":" + std::to_string(st.st_ino);
    if (heldHere()[key_] > 0) {
        ::close(dir_);
        dir_ = -1;
        ++heldHere()[key_];
        held_ = true;
        return;
    }
    // Where no record lock can be taken, the lock is never held: a copy whose flock fails
    // would not see it.
    if (int said = 0, e = recordLockError(dir_, &said); e != 0) {
        cannotLock_ = true;
        cannotLockAnswer_ = said != 0 ? said : e;
        ::close(dir_);
        dir_ = -1;
        return;
    }
    // Nor where this user may make no file, whatever the folder holds: such a copy
    // replaces nothing there, and a file beside the sets that it could open only to read
    // (another user's) would keep out the copies that can.
    if (const int e = makeError(dir_, "."); e != 0) {
        folderError_ = e;
        ::close(dir_);
        dir_ = -1;
        return;
    }
    const auto until = std::chrono::steady_clock::now() + wait;
    for (;;) {
        // Both: the folder's own flock, which copies that lock only the folder meet, and
        // the file beside the sets under its record lock and flock (lockNow), which every
        // copy that can take record locks meets, whether its flock works or not.
        const int folderLock = takeFlock(dir_);
        bool busy = folderLock == EWOULDBLOCK || folderLock == EINTR;
        if (!busy) {
            bool there = false;
            const int fd = openSetsFile(dir_, there);
            if (fd < 0) {
                // There but not to be opened (another user's, without the right to read
                // it): whether another process holds it cannot be told.
                if (there) lockFileError_ = errno != 0 ? errno : EACCES;
                // A folder in which this user can make no file: it replaces no file there.
                // Not held, whatever the folder's flock did: a copy whose flock fails would
                // not meet that, and holds the file beside the sets.
                else folderError_ = errno != 0 ? errno : EACCES;
                break;
            }
            LockAnswers met;
            if (lockNow(fd, &met)) {
                // The file beside the sets counts only while it has its name: a holder
                // removes it as it lets go, and a lock taken on a file removed meanwhile
                // keeps nobody out.
                if (sameFile(fd, dir_, kSetsFile)) {
                    fd_ = fd;
                    held_ = true;
                    break;
                }
                ::close(fd);
                if (folderLock == 0) dropFlock(dir_);
                continue;
            }
            busy = errno == EWOULDBLOCK || errno == EINTR;
            if (!busy) {
                // No record lock on the file, though the folder answered that one can be
                // taken (a network mount locks its folders on the local machine): not
                // held. The file stays, as another copy may have taken it meanwhile; only
                // its holder removes it.
                ::close(fd);
                cannotLock_ = true;
                cannotLockAnswer_ = met.recordSaid != 0 ? met.recordSaid : met.record;
                break;
            }
            ::close(fd);
            if (folderLock == 0) dropFlock(dir_);
        }
        if (std::chrono::steady_clock::now() >= until) break;
        if (tick) tick();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (held_) {
        heldHere()[key_] = 1;
        return;
    }
    ::close(dir_);
    dir_ = -1;
}

SetsLock::~SetsLock() {
    if (!held_) return;
    if (--heldHere()[key_] == 0) heldHere().erase(key_);
    if (dir_ < 0) return;
    // The file beside the sets goes while it is still locked (see above), then the
    // folder's lock.
    if (fd_ >= 0) {
        if (sameFile(fd_, dir_, kSetsFile)) ::unlinkat(dir_, kSetsFile, 0);
        ::close(fd_);
    }
    ::close(dir_);
}

fs::path SetsLock::lockFile(const fs::path& folder) { return folderOfCall(folder) / kSetsFile; }

void setFilesOpenedByName(std::vector<std::string> names) {
    const std::lock_guard<std::mutex> l(namesLock);
    namesOpened() = std::move(names);
}

RecordLockAnswer askRecordLocks(const fs::path& folder) {
    RecordLockAnswer a;
    int dir = ::open(folderOfCall(folder).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // A folder this user may enter but not list is asked through the files in it that the
    // program opens by name.
    if (dir < 0 && errno == EACCES) {
        dir = ::open(folderOfCall(folder).c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        // Opened so without the right to enter it, it is still refused.
        struct stat st {};
        if (dir >= 0 && ::fstatat(dir, ".", &st, 0) != 0) {
            const int e = errno;
            ::close(dir);
            dir = -1;
            errno = e;
        }
    }
    if (dir < 0) {
        a.error = errno;
        return a;
    }
    a.asked = true;
    a.error = recordLockError(dir, &a.said);
    ::close(dir);
    return a;
}

int flockError(const fs::path& folder) {
    const int dir = ::open(folderOfCall(folder).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return errno != 0 ? errno : EIO;
    int e = flockStep(dir, LOCK_SH | LOCK_NB);
    if (e == 0) flockStep(dir, LOCK_UN);
    if (e == EWOULDBLOCK || e == EINTR) e = 0;
    ::close(dir);
    return e;
}

int folderMakeError(const fs::path& folder) { return makeError(AT_FDCWD, folderOfCall(folder).c_str()); }

bool cannotLockIn(const fs::path& folder) {
    const RecordLockAnswer a = askRecordLocks(folder);
    return a.asked && a.error != 0;
}

} // namespace zv::files
