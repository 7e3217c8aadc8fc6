// The locks that keep processes of the program apart at the files they replace: the lock
// of one file (a set's journal, a replacement's new file) and the lock of a folder's sets.
// Every caller takes them here, so both kinds of lock follow one rule.
#pragma once

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>
#include <fcntl.h>

namespace zv::files {

// The lock of a folder's sets: one process at a time checks the folder for other sets
// and replaces a set of its own there, from the check to the removal of its journal. A
// thread that holds it already gets it again at once. It is carried by the folder's own
// flock together with a file beside the sets (".zvsets") under its record lock (lockNow),
// so that any two copies of the program meet, whether their flock works or not: every
// holder holds that file. A copy that can take no record lock in the folder never holds
// it, as it would not meet one whose flock fails (nor can SQLite lock a database there);
// nor does a copy that may make no file in the folder, whatever the folder holds. Only
// its holder removes the file, as it lets go, and the next holder takes over one that a
// killed holder left. Another user's file there is taken read-only (by a copy that may
// make files in the folder: a shared one).
class SetsLock {
public:
    // Waits up to `wait` for the lock while another process holds it, calling `tick`
    // now and then.
    explicit SetsLock(const std::filesystem::path& folder, std::chrono::milliseconds wait = kWait,
                      const std::function<void()>& tick = {});
    ~SetsLock();
    SetsLock(const SetsLock&) = delete;
    SetsLock& operator=(const SetsLock&) = delete;
    bool held() const { return held_; }
    // Not held because no record lock can be taken in the folder (whether flock works
    // there or not; no other process holds it). Where askRecordLocks found so, nothing was
    // made in the folder; where it could ask only the folder itself, which a network mount
    // locks on the local machine alone, the file beside the sets may then have been made
    // and stays: only a holder removes it (another copy may have taken it meanwhile).
    bool cannotLock() const { return cannotLock_; }
    // Where cannotLock: the system's own answer to the record lock (ENOLCK, EACCES, EAGAIN,
    // ...), as RecordLockAnswer::said and LockRefusal::record tell it.
    int cannotLockAnswer() const { return cannotLockAnswer_; }
    // Not held because the file beside the sets is there but cannot be opened (another
    // user's that this user may not read): the system's reason (errno; 0: none). Whether
    // another process holds it cannot be told; it is no sign of one.
    int lockFileError() const { return lockFileError_; }
    // Not held because this user may make no file in the folder (folderMakeError), whether
    // the file beside the sets is there or not: the system's reason (EACCES, EROFS, ...;
    // 0: none). Nothing was made; whether another process holds the lock is not told.
    int folderError() const { return folderError_; }
    // Not held because the folder cannot be opened to read (this user may enter it but not
    // list it, or it is gone): the system's reason (0: none). Nothing was made.
    int folderReadError() const { return folderReadError_; }
    // The file beside the sets of `folder`.
    static std::filesystem::path lockFile(const std::filesystem::path& folder);

    // How long a set waits for another process's set of the same folder.
    static constexpr std::chrono::milliseconds kWait{5000};

private:
    std::string key_;
    int fd_ = -1, dir_ = -1; // the file beside the sets and the folder, while held
    int lockFileError_ = 0, folderError_ = 0, folderReadError_ = 0, cannotLockAnswer_ = 0;
    bool held_ = false, cannotLock_ = false;
};

// The answer to whether record locks can be taken in a folder (asked by askRecordLocks).
struct RecordLockAnswer {
    // Whether the question could be asked: false where the folder cannot be opened nor
    // entered (error: the system's reason), so that whether locks work there cannot be told.
    bool asked = false;
    // Asked: why no record lock can be taken there (errno), whether flock works there or
    // not; 0 where one can.
    int error = 0;
    // Asked, where no record lock can be taken: the system's own answer to the lock (EAGAIN
    // where `error` reads ENOLCK, as a refusal that names no lock in the way).
    int said = 0;
    // Asked, where no record lock can be taken: the system's own answer (said, else error).
    int systemAnswer() const { return said != 0 ? said : error; }
};

// Whether record locks can be taken in `folder` (no copy of the program can keep its files
// safe from another where none can, and SQLite, which locks by record locks alone, can
// lock no database there), asked without making a file: a read lock of the open file
// description is taken, as SQLite takes its locks, on one byte of a regular file the
// folder holds (a byte that no lock of SQLite or of the old table engine takes), and let
// go at once; one of another in the way means that locks work. The query alone
// (F_OFD_GETLK) would not tell: a system may answer it and refuse every lock (a network
// mount without its lock service, a security profile without the lock right). A network mount answers for its files
// through its lock service but locks a folder on the local machine alone, so a file is
// asked first: one that is neither hidden (what replacements and sets keep beside their
// targets, which their locks of the whole file cover) nor a database file of the
// program; else a database file, which stays open for the rest of the process (closing a
// descriptor of a file drops every record lock that SQLite of this process holds on it);
// else a hidden file; else the folder. Works for a folder this user may only read; one
// this user may enter but not list is asked through the files the program opens there by
// name (setFilesOpenedByName), and where it holds none of them, nothing can be asked: the
// answer is that locks can be taken (the first database made there tells by SQLite's own
// lock).
RecordLockAnswer askRecordLocks(const std::filesystem::path& folder);
// The names of the files the program opens by name in its folders (its database files),
// which the question above asks in a folder that cannot be listed. The table layer names
// them.
void setFilesOpenedByName(std::vector<std::string> names);
// Whether the question above was answered with a reason why no record lock can be taken
// (false where it could not be asked).
bool cannotLockIn(const std::filesystem::path& folder);
// Why no flock can be taken in `folder` (errno: ENOLCK, EACCES, ...), asked on the folder
// itself without making a file (a shared flock, let go at once); 0 where one can, also
// where another holds one. A folder that cannot be opened answers with that reason.
int flockError(const std::filesystem::path& folder);
// Why this user may make no file in `folder` (EACCES, EPERM, EROFS), asked of the system
// for the process's effective user without making one; 0 where it may, or where the
// system tells nothing of it (a missing folder: the making then tells).
int folderMakeError(const std::filesystem::path& folder);

// For tests: every flock the replacements and sets take or let go (journal::lockNow, the
// folder's flock of SetsLock) goes through this function (as ::flock does, 0 or -1 with
// errno) while one is set, and every record lock they take or let go beside it (fcntl
// F_OFD_SETLK), and those of askRecordLocks, with the query (F_OFD_GETLK) that follows a
// refusal, through the second, as ::fcntl does with that command; nullptr restores the
// system's. A process forked meanwhile keeps them.
using FlockFunction = std::function<int(int fd, int operation)>;
void setFlockFunction(FlockFunction f);
using RecordLockFunction = std::function<int(int fd, int command, struct flock* lock)>;
void setRecordLockFunction(RecordLockFunction f);

namespace journal {

// The folder a call names ("." for an empty path; a path ending in "/" names the folder
// itself).
std::filesystem::path folderOfCall(const std::filesystem::path& where);

// What lockNow met of each kind of lock: 0 where it was taken, EWOULDBLOCK where another
// holds it, else the system's reason why it cannot be taken (the record lock's as lockNow
// tells it: ENOLCK also for an EAGAIN with no lock in the way). `recordSaid` is the
// system's own answer to the record lock (EAGAIN there; 0 where it was taken).
struct LockAnswers {
    int record = 0, recordSaid = 0, flock = 0;
};

// Takes the lock of the regular file open at `fd` without waiting: a record lock of the
// open file description on the whole file (fcntl F_OFD_SETLK: a write lock where `fd`
// may write; a read lock where it may only read, which counts only while no other open
// file description holds a record lock on the file, so that two copies that may only
// read it never both hold it), and a flock (LOCK_EX) beside it where the file system can
// take one. A copy whose flock fails (a network file system without its lock service,
// the kernel out of lock records) thus meets one whose flock works, and the other way
// round; where the file system carries flock as a record lock of another owner, so that
// the two refuse each other, one of them is held, which meets both there. False, errno
// EWOULDBLOCK, while another open file description holds either (a record lock refused
// with EACCES or EAGAIN counts so only where the query shows another's lock in the way;
// a flock, which has no query, where it is refused with EWOULDBLOCK); false with the
// system's reason where no record lock can be taken on the file (EACCES; ENOLCK also for
// an EAGAIN with no lock in the way): a flock alone would
// not keep out a copy whose flock fails, so the file is not held, though the flock
// stays taken where it could be (a copy that can flock sees this one at work). The
// system drops both with the last descriptor of the open file description, so also when
// its process ends. On anything but a regular file, the flock alone.
bool lockNow(int fd, LockAnswers* answers = nullptr);
// Whether `name` in the folder open at `dir` is the file open at `fd` (a link is not
// followed).
bool sameFile(int fd, int dir, const std::string& name);

// A file of a folder (a journal, a replacement's new file) opened for a look at the lock
// its writer holds: with the lock taken (no writer at work on it, and no other look),
// held by another, or where no record lock can be taken on it (cannotLock: whether a
// writer is at work cannot be told by the lock). One that cannot be opened, is no
// regular file, or is no longer the one of that name counts as gone; of these, one that
// is there but cannot be opened (no permission) is unreadable(), with the system's
// reason. The lock goes with the object. A writer of a new file whose record lock the
// system refuses holds its flock alone (ReplacementFile::create): where the system
// refuses this look's flock while its record lock is taken (flockRefused), whether such a
// writer is at work cannot be told either.
class Opened {
public:
    Opened(int dir, const std::string& name);
    ~Opened();
    Opened(const Opened&) = delete;
    Opened& operator=(const Opened&) = delete;
    int fd() const { return fd_; }
    bool heldElsewhere() const { return heldElsewhere_; }
    bool cannotLock() const { return cannotLock_; }
    // The lock was taken, but the system refused the flock beside the record lock (its
    // reason, errno; 0 where the flock was taken too, or where flock and record locks are
    // one lock on this file system).
    int flockRefused() const { return flockRefused_; }
    bool gone() const { return fd_ < 0 || gone_; }
    bool unreadable() const { return fd_ < 0 && openError_ != 0 && openError_ != ENOENT && openError_ != ELOOP; }
    int openError() const { return openError_; }

private:
    int fd_ = -1, openError_ = 0, flockRefused_ = 0;
    bool heldElsewhere_ = false, gone_ = false, cannotLock_ = false;
};

} // namespace journal
} // namespace zv::files
