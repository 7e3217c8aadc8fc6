/*
 * Makes SQLite's disk access fail on demand and damages database files on disk. Reads and writes
 * are caught by replacing the pread64 and pwrite64 entries in the system layer's call table; syncs
 * are caught by a file layer of its own that wraps the system's. Both routes ask failsNow, which
 * checks the one global armed fault. Constructing a DiskFaults installs both routes, arm then
 * picks the fault, and destruction takes them out again. The two damage functions use none of
 * this: they edit the file directly.
 */
#include "support/disk_faults.h"

#include "platform/sqlite_db.h"

#include <sqlite3.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <cstring>
#include <stdexcept>
#include <string>
#include <sys/types.h>
#include <unistd.h>

namespace zvtest {

namespace {

// The armed fault and its count.
struct Armed {
    bool on = false;
    DiskFaults::Kind kind = DiskFaults::Kind::Read;
    // Part of a path is enough: "a.db" also matches "a.db-wal" and "a.db-journal".
    std::string file;
    int n = 1;
    // Counts matching calls up to and including the one that fails; later ones no longer count.
    int calls = 0;
    bool fired = false;
};
Armed armed;
int living = 0;

// Whether this call of kind on the file at path is the one that fails.
bool failsNow(DiskFaults::Kind kind, const char* path) {
    if (!armed.on || armed.fired || armed.kind != kind || path == nullptr) return false;
    if (std::strstr(path, armed.file.c_str()) == nullptr) return false;
    if (++armed.calls < armed.n) return false;
    armed.fired = true;
    return true;
}

// The hooked calls see only a descriptor, so the name comes from Linux's /proc links. readlink
// adds no terminator, hence the byte kept free in target. Gives an empty string when the link
// can't be read.
std::string pathOf(int fd) {
    char link[64];
    char target[4096];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t len = ::readlink(link, target, sizeof target - 1);
    if (len <= 0) return {};
    target[len] = '\0';
    return target;
}

// ---- reads and writes: the system calls of SQLite's own file layer ----------------------

sqlite3_vfs* systemVfs() {
    // Looked up by name: asking for the default would yield the fault layer itself once that is
    // registered.
    static sqlite3_vfs* v = sqlite3_vfs_find("unix");
    if (v == nullptr) throw std::runtime_error("SQLite has no unix file layer");
    return v;
}

using PreadFn = ssize_t (*)(int, void*, size_t, off_t);
using PwriteFn = ssize_t (*)(int, const void*, size_t, off_t);
PreadFn realPread = nullptr;
PwriteFn realPwrite = nullptr;

ssize_t faultyPread(int fd, void* buf, size_t count, off_t offset) {
    // The kind is tested first so that pathOf's readlink is spent only while a read fault is
    // armed. SQLite's layer sees -1 with errno, just as from a failing disk, and makes its own
    // error code from it.
    if (armed.on && armed.kind == DiskFaults::Kind::Read && failsNow(DiskFaults::Kind::Read, pathOf(fd).c_str())) {
        errno = EIO;
        return -1;
    }
    return realPread(fd, buf, count, offset);
}

ssize_t faultyPwrite(int fd, const void* buf, size_t count, off_t offset) {
    if (armed.on && armed.kind == DiskFaults::Kind::Write && failsNow(DiskFaults::Kind::Write, pathOf(fd).c_str())) {
        errno = ENOSPC;
        return -1;
    }
    return realPwrite(fd, buf, count, offset);
}

void hookSystemCalls() {
    sqlite3_vfs* v = systemVfs();
    // The real functions are fetched and checked before either entry is replaced, because the
    // replacements call through these pointers.
    realPread = reinterpret_cast<PreadFn>(v->xGetSystemCall(v, "pread64"));
    realPwrite = reinterpret_cast<PwriteFn>(v->xGetSystemCall(v, "pwrite64"));
    if (realPread == nullptr || realPwrite == nullptr) throw std::runtime_error("SQLite reads without pread64");
    v->xSetSystemCall(v, "pread64", reinterpret_cast<sqlite3_syscall_ptr>(&faultyPread));
    v->xSetSystemCall(v, "pwrite64", reinterpret_cast<sqlite3_syscall_ptr>(&faultyPwrite));
}

void unhookSystemCalls() {
    sqlite3_vfs* v = systemVfs();
    v->xSetSystemCall(v, "pread64", reinterpret_cast<sqlite3_syscall_ptr>(realPread));
    v->xSetSystemCall(v, "pwrite64", reinterpret_cast<sqlite3_syscall_ptr>(realPwrite));
}

// ---- syncs: a file layer around the system's -------------------------------------------

struct File {
    // Must stay the first member: SQLite passes a sqlite3_file*, and file() casts it back to
    // File*.
    sqlite3_file base;
    const char* path; // SQLite keeps the name until the file is closed
    // The system's file object lies directly behind this one, in the same block that SQLite
    // allocates from szOsFile.
    sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};

File* file(sqlite3_file* f) { return reinterpret_cast<File*>(f); }
sqlite3_file* real(sqlite3_file* f) { return file(f)->real(); }

int fClose(sqlite3_file* f) { return real(f)->pMethods->xClose(real(f)); }
int fRead(sqlite3_file* f, void* b, int n, sqlite3_int64 o) { return real(f)->pMethods->xRead(real(f), b, n, o); }
int fWrite(sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
    return real(f)->pMethods->xWrite(real(f), b, n, o);
}
int fTruncate(sqlite3_file* f, sqlite3_int64 s) { return real(f)->pMethods->xTruncate(real(f), s); }
// At most one of the two checks can match, as only one kind is armed, so a sync is counted once.
// Both return the same SQLite code; errno alone tells EIO from a full disk. The real sync is not
// run when the fault fires.
int fSync(sqlite3_file* f, int flags) {
    // What the system's layer answers when fsync fails, with the system's error number.
    if (failsNow(DiskFaults::Kind::Sync, file(f)->path)) {
        errno = EIO;
        return SQLITE_IOERR_FSYNC;
    }
    if (failsNow(DiskFaults::Kind::SyncFull, file(f)->path)) {
        errno = ENOSPC;
        return SQLITE_IOERR_FSYNC;
    }
    return real(f)->pMethods->xSync(real(f), flags);
}
int fFileSize(sqlite3_file* f, sqlite3_int64* s) { return real(f)->pMethods->xFileSize(real(f), s); }
int fLock(sqlite3_file* f, int l) { return real(f)->pMethods->xLock(real(f), l); }
int fUnlock(sqlite3_file* f, int l) { return real(f)->pMethods->xUnlock(real(f), l); }
int fCheckReservedLock(sqlite3_file* f, int* r) { return real(f)->pMethods->xCheckReservedLock(real(f), r); }
int fFileControl(sqlite3_file* f, int op, void* a) { return real(f)->pMethods->xFileControl(real(f), op, a); }
int fSectorSize(sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); }
int fDeviceCharacteristics(sqlite3_file* f) { return real(f)->pMethods->xDeviceCharacteristics(real(f)); }
int fShmMap(sqlite3_file* f, int i, int s, int e, void volatile** p) {
    return real(f)->pMethods->xShmMap(real(f), i, s, e, p);
}
int fShmLock(sqlite3_file* f, int o, int n, int fl) { return real(f)->pMethods->xShmLock(real(f), o, n, fl); }
void fShmBarrier(sqlite3_file* f) { real(f)->pMethods->xShmBarrier(real(f)); }
int fShmUnmap(sqlite3_file* f, int d) { return real(f)->pMethods->xShmUnmap(real(f), d); }
int fFetch(sqlite3_file* f, sqlite3_int64 o, int n, void** p) { return real(f)->pMethods->xFetch(real(f), o, n, p); }
int fUnfetch(sqlite3_file* f, sqlite3_int64 o, void* p) { return real(f)->pMethods->xUnfetch(real(f), o, p); }

// Filled by position, so the order must follow sqlite3_io_methods. Version 3 is what lets SQLite
// use the last two entries, xFetch and xUnfetch.
const sqlite3_io_methods fileMethods = {3,         fClose,     fRead,    fWrite,    fTruncate, fSync,
                                        fFileSize, fLock,      fUnlock,  fCheckReservedLock,   fFileControl,
                                        fSectorSize, fDeviceCharacteristics, fShmMap, fShmLock, fShmBarrier,
                                        fShmUnmap, fFetch,     fUnfetch};

sqlite3_vfs* under(sqlite3_vfs* v) { return static_cast<sqlite3_vfs*>(v->pAppData); }

int vOpen(sqlite3_vfs* v, const char* name, sqlite3_file* f, int flags, int* outFlags) {
    File* s = file(f);
    s->path = name;
    const int rc = under(v)->xOpen(under(v), name, s->real(), flags, outFlags);
    // Without the system's file there is nothing to close.
    s->base.pMethods = s->real()->pMethods ? &fileMethods : nullptr;
    return rc;
}
int vDelete(sqlite3_vfs* v, const char* n, int d) { return under(v)->xDelete(under(v), n, d); }
int vAccess(sqlite3_vfs* v, const char* n, int fl, int* r) { return under(v)->xAccess(under(v), n, fl, r); }
int vFullPathname(sqlite3_vfs* v, const char* n, int len, char* out) {
    return under(v)->xFullPathname(under(v), n, len, out);
}
void* vDlOpen(sqlite3_vfs* v, const char* n) { return under(v)->xDlOpen(under(v), n); }
void vDlError(sqlite3_vfs* v, int n, char* m) { under(v)->xDlError(under(v), n, m); }
void (*vDlSym(sqlite3_vfs* v, void* h, const char* s))(void) { return under(v)->xDlSym(under(v), h, s); }
void vDlClose(sqlite3_vfs* v, void* h) { under(v)->xDlClose(under(v), h); }
int vRandomness(sqlite3_vfs* v, int n, char* out) { return under(v)->xRandomness(under(v), n, out); }
int vSleep(sqlite3_vfs* v, int us) { return under(v)->xSleep(under(v), us); }
int vCurrentTime(sqlite3_vfs* v, double* t) { return under(v)->xCurrentTime(under(v), t); }
int vGetLastError(sqlite3_vfs* v, int n, char* m) { return under(v)->xGetLastError(under(v), n, m); }
int vCurrentTimeInt64(sqlite3_vfs* v, sqlite3_int64* t) { return under(v)->xCurrentTimeInt64(under(v), t); }

// Made once and never freed: connections opened through it may outlive every DiskFaults.
sqlite3_vfs* faultVfs() {
    static sqlite3_vfs v = [] {
        sqlite3_vfs* s = systemVfs();
        sqlite3_vfs r{};
        // Version 2 includes xCurrentTimeInt64 but not the system call members, which stay null
        // here.
        r.iVersion = 2;
        // Room for both objects: with 8-byte pointers File takes 16 bytes, and the system's file
        // starts at byte 16.
        r.szOsFile = static_cast<int>(sizeof(File)) + s->szOsFile;
        r.mxPathname = s->mxPathname;
        r.zName = "zvtest-disk-faults";
        r.pAppData = s;
        r.xOpen = vOpen;
        r.xDelete = vDelete;
        r.xAccess = vAccess;
        r.xFullPathname = vFullPathname;
        r.xDlOpen = vDlOpen;
        r.xDlError = vDlError;
        r.xDlSym = vDlSym;
        r.xDlClose = vDlClose;
        r.xRandomness = vRandomness;
        r.xSleep = vSleep;
        r.xCurrentTime = vCurrentTime;
        r.xGetLastError = vGetLastError;
        r.xCurrentTimeInt64 = vCurrentTimeInt64;
        return r;
    }();
    return &v;
}

} // namespace

DiskFaults::DiskFaults() {
    // The fault and the hooks are global. Hooking twice would store faultyPread as realPread, and
    // it would then call itself without end.
    if (living++ > 0) throw std::logic_error("one DiskFaults at a time");
    armed = {};
    hookSystemCalls();
    // The 1 makes this layer the default, so connections opened from now on without naming a layer
    // go through it. Those opened earlier keep theirs and never meet the sync faults.
    if (sqlite3_vfs_register(faultVfs(), 1) != SQLITE_OK) throw std::runtime_error("file layer not registered");
}

DiskFaults::~DiskFaults() {
    armed = {};
    unhookSystemCalls();
    // The system's layer is the default again; connections opened through this one go on
    // through it, which passes every call on while nothing is armed.
    sqlite3_vfs_register(systemVfs(), 1);
    --living;
}

// Starts afresh: the count and the fired mark of an earlier fault are cleared, so n counts from
// this call.
void DiskFaults::arm(Kind kind, const std::string& file, int n) {
    armed = {};
    armed.on = true;
    armed.kind = kind;
    armed.file = file;
    armed.n = n;
}

// Leaves the count and the fired mark readable until the next arm.
void DiskFaults::disarm() { armed.on = false; }

bool DiskFaults::fired() const { return armed.fired; }

int DiskFaults::calls() const { return armed.calls; }

// Compares the layer under the main database with the fault layer, which tells whether sync faults
// can hit this connection.
bool DiskFaults::reaches(zv::sqlite::Connection& c) {
    sqlite3_vfs* v = nullptr;
    return sqlite3_file_control(c.handle(), "main", SQLITE_FCNTL_VFS_POINTER, &v) == SQLITE_OK && v == faultVfs();
}

// Pages count from 1. Clears the page's first b-tree byte, its type, for which 0 is not a valid
// value. False if the file can't be opened or is shorter than 28 bytes.
bool DiskFaults::damagePage(const std::string& file, int page) {
    std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
    unsigned char kopf[28];
    if (!f.read(reinterpret_cast<char*>(kopf), sizeof kopf)) return false;
    // The page size stands big-endian at offset 16 (1 for 65536); the change counter at 24.
    long groesse = kopf[16] << 8 | kopf[17];
    if (groesse == 1) groesse = 65536;
    // Page 3 of 4096 bytes starts at 8192. Page 1 begins with the 100-byte file header, so its
    // b-tree part starts at 100.
    f.seekp(static_cast<std::streamoff>(page - 1) * groesse + (page == 1 ? 100 : 0));
    f.put('\x00');
    // Adds one with carry from the last byte: 00 00 00 FF becomes 00 00 01 00. The changed counter
    // makes open connections drop their cached pages and read the damaged one.
    for (int i = 27; i >= 24 && ++kopf[i] == 0; --i) {
    }
    f.seekp(24);
    f.write(reinterpret_cast<const char*>(kopf + 24), 4);
    return static_cast<bool>(f);
}

bool DiskFaults::damageFirstPage(const std::string& file) {
    if (!damagePage(file, 1)) return false;
    std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
    // Exactly 16 characters, the length of the header string by which SQLite knows its files; the
    // page size behind it stays intact.
    f.write("no database here", 16);
    return static_cast<bool>(f);
}

} // namespace zvtest
