#include "platform/isamfile_posix.h"

#include "platform/paths.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csetjmp>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace zv::isamos {

namespace {

int g_lastError = 0;
int g_faultCountdown = 0;
WriteFault g_faultKind = WriteFault::Fail;

// Per handle: opened for reading only (writes refused), and whether the descriptor
// itself may write (write locks need that; a read-only file falls back to read locks).
// A handle read through a mapping keeps it here: `mapLen` bytes are mapped (room for
// the file to grow), `validLen` of them are known to lie inside the file.
struct HandleInfo {
    bool readOnly = false;
    bool fdWritable = false;
    bool mapWanted = false;
    const std::uint8_t* map = nullptr;
    std::int64_t mapLen = 0;
    std::int64_t validLen = 0;
    std::uint32_t readsOutside = 0;
};
std::vector<HandleInfo> g_handles;

// Reads beyond the mapped and known part before the file's size is asked again (and the
// first reads of a handle before it maps).
constexpr std::uint32_t kReadsBeforeMapping = 32;
// Largest offset the engine reaches: no mapping goes beyond it.
constexpr std::int64_t kMaxMapLen = std::int64_t{1} << 31;

HandleInfo& info(int fd) {
    if (static_cast<std::size_t>(fd) >= g_handles.size()) g_handles.resize(static_cast<std::size_t>(fd) + 64);
    return g_handles[static_cast<std::size_t>(fd)];
}

void dropMapping(HandleInfo& h);

// A handle just opened: nothing of an earlier handle with its number is kept.
void newHandle(int fd, bool readOnly, bool fdWritable) {
    HandleInfo& h = info(fd);
    dropMapping(h);
    h = HandleInfo{};
    h.readOnly = readOnly;
    h.fdWritable = fdWritable;
}

bool fail(int code) {
    g_lastError = code;
    return false;
}

int fromErrno(int e, const fs::path* path = nullptr) {
    switch (e) {
    case ENOENT:
        if (path) {
            std::error_code ec;
            const fs::path parent = path->parent_path();
            if (!parent.empty() && !fs::is_directory(parent, ec)) return kPathNotFound;
        }
        return kFileNotFound;
    case ENOTDIR: return kPathNotFound;
    case EMFILE:
    case ENFILE: return kTooManyOpenFiles;
    case EBADF: return kInvalidHandle;
    case ENOMEM: return kNotEnoughMemory;
    case EACCES:
    case EPERM:
    case EISDIR:
    case EROFS: return kAccessDenied;
    case EAGAIN: return kLockViolation;
    case EEXIST: return kAlreadyExists;
    case ENAMETOOLONG: return kFilenameTooLong;
    case EINVAL: return kInvalidParameter;
    default: return kWriteFault;
    }
}

bool validHandle(int fd) { return fd >= 0 && static_cast<std::size_t>(fd) < g_handles.size(); }

struct flock region(short type, std::int64_t start, std::int64_t len) {
    struct flock fl {};
    fl.l_type = type;
    fl.l_whence = SEEK_SET;
    fl.l_start = start;
    fl.l_len = len;
    fl.l_pid = 0;
    return fl;
}

// Another handle holds a lock over the range (our own handle's locks do not count).
bool heldByAnother(int fd, std::int64_t start, std::int64_t len) {
    if (len <= 0) return false;
    struct flock fl = region(F_WRLCK, start, len);
    if (::fcntl(fd, F_OFD_GETLK, &fl) != 0) return false;
    return fl.l_type != F_UNLCK;
}

bool setShareLock(int fd, bool exclusive) {
    const bool canWrite = info(fd).fdWritable;
    struct flock fl = region(exclusive && canWrite ? F_WRLCK : F_RDLCK, kShareByte, 1);
    if (exclusive && !canWrite) {
        // A descriptor that cannot write cannot hold a write lock: it may only go on
        // when nobody else has the file open.
        if (heldByAnother(fd, kShareByte, 1)) return false;
    }
    return ::fcntl(fd, F_OFD_SETLK, &fl) == 0;
}

// Opens a name for one of the whole-file actions (delete, rename) and takes the share
// byte exclusively; -1 with the error set when that fails.
int openAlone(const std::string& name, fs::path& path) {
    if (name.size() > kMaxNameLength) {
        fail(kFilenameTooLong);
        return -1;
    }
    path = paths::toFs(name);
    int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
    bool writable = true;
    if (fd < 0 && (errno == EACCES || errno == EROFS || errno == EISDIR)) {
        fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        writable = false;
    }
    if (fd < 0) {
        fail(fromErrno(errno, &path));
        return -1;
    }
    newHandle(fd, !writable, writable);
    if (!setShareLock(fd, true)) {
        ::close(fd);
        fail(kSharingViolation);
        return -1;
    }
    return fd;
}

// Counts writes for the test seam; true when this write is to fail.
bool faultHere() {
    if (g_faultCountdown <= 0) return false;
    if (--g_faultCountdown > 0) return false;
    if (g_faultKind == WriteFault::EndProcess) ::_exit(86);
    return true;
}

// ---- reads through a mapping ----

// A page of a mapping that the file no longer reaches (cut short by another process) or
// that cannot be read (a failing disk or network share) raises SIGBUS on access. While
// a mapped copy runs, the signal ends the copy instead of the program; the read is then
// made by a system call, which reports the short file or the failure as usual.
thread_local sigjmp_buf* t_copyJump = nullptr;
struct sigaction g_previousBus {};

void onBus(int sig, siginfo_t* si, void* ctx) {
    if (sigjmp_buf* jump = t_copyJump) {
        t_copyJump = nullptr;
        siglongjmp(*jump, 1);
    }
    // Not a mapped copy of ours: what was there before handles it.
    if ((g_previousBus.sa_flags & SA_SIGINFO) && g_previousBus.sa_sigaction) {
        g_previousBus.sa_sigaction(sig, si, ctx);
        return;
    }
    if (!(g_previousBus.sa_flags & SA_SIGINFO) && g_previousBus.sa_handler != SIG_DFL &&
        g_previousBus.sa_handler != SIG_IGN) {
        g_previousBus.sa_handler(sig);
        return;
    }
    // The default action: the faulting access runs again and ends the process.
    ::signal(SIGBUS, SIG_DFL);
}

bool busHandlerInstalled() {
    static const bool installed = [] {
        struct sigaction sa {};
        sa.sa_sigaction = onBus;
        // Not blocked while it runs: the jump out leaves the signal mask as it is.
        sa.sa_flags = SA_SIGINFO | SA_NODEFER;
        sigemptyset(&sa.sa_mask);
        return ::sigaction(SIGBUS, &sa, &g_previousBus) == 0;
    }();
    return installed;
}

// Copies from a mapping; false when a page could not be read.
bool guardedCopy(void* dst, const std::uint8_t* src, std::size_t n) {
    sigjmp_buf jump;
    if (sigsetjmp(jump, 0) != 0) return false;
    t_copyJump = &jump;
    std::atomic_signal_fence(std::memory_order_seq_cst);
    std::memcpy(dst, src, n);
    std::atomic_signal_fence(std::memory_order_seq_cst);
    t_copyJump = nullptr;
    return true;
}

void dropMapping(HandleInfo& h) {
    if (h.map) ::munmap(const_cast<std::uint8_t*>(h.map), static_cast<std::size_t>(h.mapLen));
    h.map = nullptr;
    h.mapLen = 0;
    h.validLen = 0;
}

// Learns the file's size and maps it anew when it outgrew the mapping; the new mapping
// leaves as much room again (at least 4 MiB) for the file to grow into.
void refreshMapping(int fd, HandleInfo& h) {
    struct stat st {};
    if (::fstat(fd, &st) != 0 || st.st_size <= 0) return;
    const std::int64_t size = std::min<std::int64_t>(st.st_size, kMaxMapLen);
    if (size > h.mapLen) {
        const std::int64_t len = std::min(kMaxMapLen, std::max(2 * size, size + (std::int64_t{4} << 20)));
        void* p = ::mmap(nullptr, static_cast<std::size_t>(len), PROT_READ, MAP_SHARED, fd, 0);
        if (p == MAP_FAILED) return;
        dropMapping(h);
        h.map = static_cast<const std::uint8_t*>(p);
        h.mapLen = len;
    }
    h.validLen = size;
}

// A read served from the mapping: true when the whole range was copied.
bool mappedRead(int fd, std::int64_t pos, void* buf, std::int32_t len) {
    HandleInfo& h = g_handles[static_cast<std::size_t>(fd)];
    if (!h.mapWanted || len <= 0) return false;
    if (pos + len > h.validLen) {
        if (++h.readsOutside < kReadsBeforeMapping) return false;
        h.readsOutside = 0;
        if (!busHandlerInstalled()) return false;
        refreshMapping(fd, h);
        if (pos + len > h.validLen) return false;
    }
    if (guardedCopy(buf, h.map + pos, static_cast<std::size_t>(len))) return true;
    // The file is shorter than it was: learn its size again before the next mapped read.
    h.validLen = 0;
    return false;
}

} // namespace

int lastError() { return g_lastError; }

void mapForReading(int fd) {
    if (fd >= 0) info(fd).mapWanted = true;
}

int openFile(const std::string& name, bool readWrite, bool shared, bool create) {
    if (name.size() > kMaxNameLength) {
        fail(kFilenameTooLong);
        return -1;
    }
    const fs::path path = paths::toFs(name);
    // The descriptor is opened for writing where the file allows it, also for a read-only
    // open: region locks then behave alike on every handle; writes are refused above.
    int flags = O_RDWR | O_CLOEXEC | (create ? O_CREAT : 0);
    int fd = ::open(path.c_str(), flags, 0666);
    bool writable = true;
    if (fd < 0 && !readWrite && !create && (errno == EACCES || errno == EROFS)) {
        fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        writable = false;
    }
    if (fd < 0) {
        // Open flags the file system refuses are an invalid access, as on Windows.
        fail(errno == EINVAL ? kInvalidAccess : fromErrno(errno, &path));
        return -1;
    }
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        ::close(fd);
        fail(kAccessDenied);
        return -1;
    }
    newHandle(fd, !readWrite, writable);
    if (!setShareLock(fd, !shared)) {
        ::close(fd);
        fail(kSharingViolation);
        return -1;
    }
    if (create && ::ftruncate(fd, 0) != 0) {
        const int e = errno;
        ::close(fd);
        fail(fromErrno(e));
        return -1;
    }
    return fd;
}

bool closeFile(int fd) {
    if (!validHandle(fd)) return fail(kInvalidHandle);
    dropMapping(g_handles[static_cast<std::size_t>(fd)]);
    if (::close(fd) != 0) return fail(fromErrno(errno));
    g_handles[static_cast<std::size_t>(fd)] = HandleInfo{};
    return true;
}

bool readAt(int fd, std::int64_t pos, void* buf, std::int32_t len, std::int32_t& count, bool mandatoryLocks) {
    count = 0;
    if (!validHandle(fd)) return fail(kInvalidHandle);
    if (pos < 0 || len < 0) return fail(kNegativeSeek);
    if (mandatoryLocks && heldByAnother(fd, pos, len)) return fail(kLockViolation);
    if (mappedRead(fd, pos, buf, len)) {
        count = len;
        return true;
    }
    auto* p = static_cast<char*>(buf);
    while (count < len) {
        const ssize_t n = ::pread(fd, p + count, static_cast<std::size_t>(len - count), pos + count);
        if (n < 0) {
            if (errno == EINTR) continue;
            return fail(fromErrno(errno));
        }
        if (n == 0) break;
        count += static_cast<std::int32_t>(n);
    }
    return true;
}

bool writeAt(int fd, std::int64_t pos, const void* buf, std::int32_t len, std::int32_t& count,
             bool mandatoryLocks) {
    count = 0;
    if (!validHandle(fd)) return fail(kInvalidHandle);
    if (info(fd).readOnly || !info(fd).fdWritable) return fail(kAccessDenied);
    if (pos < 0 || len < 0) return fail(kNegativeSeek);
    if (mandatoryLocks && heldByAnother(fd, pos, len)) return fail(kLockViolation);
    if (faultHere()) return fail(kWriteFault);
    const auto* p = static_cast<const char*>(buf);
    while (count < len) {
        const ssize_t n = ::pwrite(fd, p + count, static_cast<std::size_t>(len - count), pos + count);
        if (n < 0) {
            if (errno == EINTR) continue;
            // A full disk (or quota, or size limit) is a short write, as on Windows.
            if (errno == ENOSPC || errno == EDQUOT || errno == EFBIG) return true;
            return fail(fromErrno(errno));
        }
        if (n == 0) break;
        count += static_cast<std::int32_t>(n);
    }
    // What was written lies inside the file: mapped reads may go there at once.
    HandleInfo& h = g_handles[static_cast<std::size_t>(fd)];
    if (h.map) h.validLen = std::min(h.mapLen, std::max(h.validLen, pos + count));
    return true;
}

bool fileSize(int fd, std::int64_t& size) {
    if (!validHandle(fd)) return fail(kInvalidHandle);
    struct stat st {};
    if (::fstat(fd, &st) != 0) return fail(fromErrno(errno));
    size = st.st_size;
    return true;
}

bool setEnd(int fd, std::int64_t size) {
    if (!validHandle(fd)) return fail(kInvalidHandle);
    if (info(fd).readOnly || !info(fd).fdWritable) return fail(kAccessDenied);
    if (size < 0) return fail(kNegativeSeek);
    if (faultHere()) return fail(kWriteFault);
    HandleInfo& h = g_handles[static_cast<std::size_t>(fd)];
    h.validLen = std::min(h.validLen, size);
    if (::ftruncate(fd, size) != 0) return fail(fromErrno(errno));
    return true;
}

bool flush(int fd) {
    if (!validHandle(fd)) return fail(kInvalidHandle);
    if (info(fd).readOnly || !info(fd).fdWritable) return true;
    if (::fsync(fd) != 0) return fail(fromErrno(errno));
    return true;
}

bool eraseFile(const std::string& name) {
    fs::path path;
    const int fd = openAlone(name, path);
    if (fd < 0) return false;
    const bool ok = ::unlink(path.c_str()) == 0;
    const int e = errno;
    ::close(fd);
    g_handles[static_cast<std::size_t>(fd)] = HandleInfo{};
    return ok ? true : fail(fromErrno(e, &path));
}

bool renameFile(const std::string& from, const std::string& to) {
    if (to.size() > kMaxNameLength) return fail(kFilenameTooLong);
    fs::path path;
    const int fd = openAlone(from, path);
    if (fd < 0) return false;
    const fs::path target = paths::toFs(to);
    const bool ok = ::renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0;
    const int e = errno;
    ::close(fd);
    g_handles[static_cast<std::size_t>(fd)] = HandleInfo{};
    return ok ? true : fail(fromErrno(e, &target));
}

bool fileExists(const std::string& name) {
    if (name.size() > kMaxNameLength) return fail(kFilenameTooLong);
    const fs::path path = paths::toFs(name);
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return fail(fromErrno(errno, &path));
    return true;
}

bool lockRegion(int fd, std::int64_t start, std::int64_t len) {
    if (!validHandle(fd)) return fail(kInvalidHandle);
    if (start < 0 || len <= 0) return fail(kInvalidParameter);
    struct flock fl = region(info(fd).fdWritable ? F_WRLCK : F_RDLCK, start, len);
    if (!info(fd).fdWritable && heldByAnother(fd, start, len)) return fail(kLockViolation);
    if (::fcntl(fd, F_OFD_SETLK, &fl) != 0) {
        const int e = errno;
        return fail(e == EAGAIN || e == EACCES ? kLockViolation : fromErrno(e));
    }
    return true;
}

bool unlockRegion(int fd, std::int64_t start, std::int64_t len) {
    if (!validHandle(fd)) return fail(kInvalidHandle);
    if (start < 0 || len <= 0) return fail(kInvalidParameter);
    struct flock fl = region(F_UNLCK, start, len);
    if (::fcntl(fd, F_OFD_SETLK, &fl) != 0) return fail(fromErrno(errno));
    return true;
}

bool mapReadOnly(int fd, const std::uint8_t*& data, std::int64_t& size) {
    data = nullptr;
    if (!fileSize(fd, size)) return false;
    if (size == 0) return true;
    void* p = ::mmap(nullptr, static_cast<std::size_t>(size), PROT_READ, MAP_SHARED, fd, 0);
    if (p == MAP_FAILED) return fail(fromErrno(errno));
    data = static_cast<const std::uint8_t*>(p);
    return true;
}

void unmap(const std::uint8_t* data, std::int64_t size) {
    if (data && size > 0) ::munmap(const_cast<std::uint8_t*>(data), static_cast<std::size_t>(size));
}

void sleepMs(int ms) {
    if (ms <= 0)
        std::this_thread::yield();
    else
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void injectWriteFault(int n, WriteFault kind) {
    g_faultCountdown = n;
    g_faultKind = kind;
}

} // namespace zv::isamos
