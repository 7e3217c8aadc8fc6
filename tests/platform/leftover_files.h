// Files a replacement leaves beside its target when its process is killed, named as the
// replacement names them, with the process numbers of an ended and a running process;
// and a replacement of a set of files killed half-way.
#pragma once

#include "platform/atomicfile.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <csignal>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace zvtest {

// "." + target + tag + "-" + process + "-" + count.
inline std::string leftoverName(const std::string& target, const std::string& pid, const char* tag = ".zvtmp",
                                const std::string& count = "0") {
    return "." + target + tag + "-" + pid + "-" + count;
}

// The first file in `folder` whose name begins with `start` (an empty path when none does).
inline std::filesystem::path fileBeginning(const std::filesystem::path& folder, const std::string& start) {
    for (const auto& e : std::filesystem::directory_iterator(folder))
        if (e.path().filename().string().rfind(start, 0) == 0) return e.path();
    return {};
}

// The names in `folder`, hidden ones included, sorted.
inline std::vector<std::string> namesIn(const std::filesystem::path& folder) {
    std::vector<std::string> r;
    for (const auto& e : std::filesystem::directory_iterator(folder)) r.push_back(e.path().filename().string());
    std::sort(r.begin(), r.end());
    return r;
}

// The hidden names in `folder` (what replacements leave beside their targets), sorted.
inline std::vector<std::string> hiddenNamesIn(const std::filesystem::path& folder) {
    std::vector<std::string> r = namesIn(folder);
    std::erase_if(r, [](const std::string& n) { return n.empty() || n[0] != '.'; });
    return r;
}

// The number of a process that has ended (and been waited for).
inline pid_t endedProcess() {
    const pid_t pid = ::fork();
    if (pid == 0) ::_exit(0);
    ::waitpid(pid, nullptr, 0);
    return pid;
}

// A child process that runs until the object goes.
class RunningChild {
public:
    RunningChild() : pid_(::fork()) {
        if (pid_ == 0)
            for (;;) ::pause();
    }
    ~RunningChild() {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
    RunningChild(const RunningChild&) = delete;
    RunningChild& operator=(const RunningChild&) = delete;
    pid_t pid() const { return pid_; }

private:
    pid_t pid_;
};

// A file (or folder) whose lock (flock) a child process holds, as a writer at work holds
// the lock of its new file (or a set's writer its folder's), until the object goes or
// let() lets it go.
class LockHeldElsewhere {
public:
    explicit LockHeldElsewhere(const std::filesystem::path& file) {
        const int fd = ::open(file.c_str(), O_RDONLY);
        held_ = fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0;
        pid_ = ::fork();
        if (pid_ == 0)
            for (;;) ::pause();
        // The child's copy of the open file description keeps the lock.
        if (fd >= 0) ::close(fd);
    }
    ~LockHeldElsewhere() { let(); }
    LockHeldElsewhere(const LockHeldElsewhere&) = delete;
    LockHeldElsewhere& operator=(const LockHeldElsewhere&) = delete;
    bool held() const { return held_ && pid_ > 0; }
    void let() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        pid_ = 0;
    }

private:
    pid_t pid_ = 0;
    bool held_ = false;
};

// What became of a set, member by member, in short: "a.csv:finished b.csv:put back",
// a member left to the user, or that is no file now, with the kinds of its files beside
// it ("b.csv:left(old,new)"), a second name not removed ("a.csv:name kept(old)"), "aside" for a journal kept aside, "unreadable" for one
// that cannot be read, and "cannot read" with each file of the set that cannot be read.
inline std::string describe(const zv::files::InterruptedSet& s) {
    static const char* const kAusgang[] = {"finished", "put back", "removed", "lost", "replaced since", "left",
                                           "no file",  "not put back", "waiting", "name kept"};
    std::string r;
    for (const auto& m : s.members) {
        if (!r.empty()) r += " ";
        r += m.target.filename().string() + ":" + kAusgang[static_cast<int>(m.outcome)];
        using Outcome = zv::files::InterruptedSet::Outcome;
        if (m.outcome != Outcome::Left && m.outcome != Outcome::NotAFile && m.outcome != Outcome::NotPutBack &&
            m.outcome != Outcome::NameKept)
            continue;
        std::string arten;
        for (std::size_t i = 0; i < m.previous.size(); ++i) arten += std::string(arten.empty() ? "" : ",") + "old";
        for (std::size_t i = 0; i < m.newFiles.size(); ++i) arten += std::string(arten.empty() ? "" : ",") + "new";
        r += "(" + arten + ")";
    }
    if (!s.keptAside.empty()) r += std::string(r.empty() ? "" : " ") + "aside";
    if (s.cannotRead != 0) r += std::string(r.empty() ? "" : " ") + "unreadable";
    for (const auto& u : s.filesCannotRead) r += " cannot read " + u.file.filename().string();
    return r;
}

// Runs run() in a child process that calls halt() when it comes to the replacements'
// rename number stopAt (0 the first); answers the child's number.
template <class Halt, class Run>
pid_t childHaltingAtRename(int stopAt, const Halt& halt, const Run& run) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        int renames = 0;
        zv::files::setRenameFunction([&](const char* from, const char* to) {
            if (renames++ == stopAt) halt();
            return ::rename(from, to);
        });
        run();
        ::_exit(3);
    }
    return pid;
}

// Runs run() in a child process that ends, as a kill would end it, when it comes to the
// replacements' rename number stopAt: what it did up to there stays as it left it.
// Answers whether it stopped there (not before, not after run() was done).
template <class Run>
bool killedAtRename(int stopAt, const Run& run) {
    const pid_t pid = childHaltingAtRename(stopAt, [] { ::_exit(0); }, run);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Runs run() in a child process that stops (as SIGSTOP stops it) when it comes to the
// replacements' rename number stopAt, and runs on when continued. Answers the stopped
// child's number (0 when it did not stop there); the caller ends it.
template <class Run>
pid_t stoppedAtRename(int stopAt, const Run& run) {
    const pid_t pid = childHaltingAtRename(stopAt, [] { ::raise(SIGSTOP); }, run);
    int status = 0;
    ::waitpid(pid, &status, WUNTRACED);
    return WIFSTOPPED(status) ? pid : 0;
}

// Each target replaced by its content as one set (zv::files::commitTogether).
inline void replaceSet(const std::vector<std::pair<std::filesystem::path, std::string>>& set) {
    std::vector<std::unique_ptr<zv::files::ReplacementFile>> files;
    std::vector<zv::files::ReplacementFile*> all;
    for (const auto& [target, content] : set) {
        files.push_back(std::make_unique<zv::files::ReplacementFile>(target));
        if (!files.back()->create() || !files.back()->write(content.data(), content.size()) || !files.back()->finish())
            return;
        all.push_back(files.back().get());
    }
    zv::files::commitTogether(all);
}

// Which record-lock commands fail: every one; only those that take or let go a lock
// (F_OFD_SETLK: the query F_OFD_GETLK is answered, as on an NFSv3 mount whose status
// service is not running, or under a security profile without the lock right); or only
// the query (locks are taken).
enum class RecordCommands { All, Taking, Query };

// A file system that cannot flock, for this process and those it forks meanwhile: every
// flock of the replacements and sets fails with `flockError` (0: flock works); with
// `recordLockError` the record locks they take instead, and those the question whether
// record locks work takes, fail too (0: record locks work), those of `which` alone.
class LocksFail {
public:
    explicit LocksFail(int flockError, int recordLockError = 0, RecordCommands which = RecordCommands::All) {
        if (flockError != 0)
            zv::files::setFlockFunction([flockError](int, int) {
                errno = flockError;
                return -1;
            });
        if (recordLockError != 0)
            zv::files::setRecordLockFunction([recordLockError, which](int fd, int command, struct flock* l) {
                const bool query = command == F_OFD_GETLK || command == F_GETLK;
                if (which == RecordCommands::All || (which == RecordCommands::Query) == query) {
                    errno = recordLockError;
                    return -1;
                }
                return ::fcntl(fd, command, l);
            });
    }
    ~LocksFail() {
        zv::files::setFlockFunction(nullptr);
        zv::files::setRecordLockFunction(nullptr);
    }
    LocksFail(const LocksFail&) = delete;
    LocksFail& operator=(const LocksFail&) = delete;
};

// A file system without hard links (FAT, exFAT), as above: every second name a set makes
// fails with `error`.
class LinksFail {
public:
    explicit LinksFail(int error = EPERM) {
        zv::files::setLinkFunction([error](const char*, const char*) {
            errno = error;
            return -1;
        });
    }
    ~LinksFail() { zv::files::setLinkFunction(nullptr); }
    LinksFail(const LinksFail&) = delete;
    LinksFail& operator=(const LinksFail&) = delete;
};

// This process's effective user made `uid` while the object lives, where it runs as root
// (root reads any file, so a file root cannot read is made only this way); elsewhere it
// stays as it is. ok() is false where root may not act as another user here.
class AsUser {
public:
    explicit AsUser(uid_t uid) : switched_(::geteuid() == 0) {
        if (switched_) ok_ = ::seteuid(uid) == 0;
    }
    ~AsUser() {
        if (switched_ && ok_ && ::seteuid(0) != 0) std::abort();
    }
    AsUser(const AsUser&) = delete;
    AsUser& operator=(const AsUser&) = delete;
    bool ok() const { return ok_; }

private:
    bool switched_ = false, ok_ = true;
};

// The same where the test needs the other user itself: ok() is false where the process
// does not run as root (the test then skips).
class AsUserOnlyAsRoot {
public:
    explicit AsUserOnlyAsRoot(uid_t uid) : ok_(::geteuid() == 0 && ::seteuid(uid) == 0) {}
    ~AsUserOnlyAsRoot() {
        if (ok_ && ::seteuid(0) != 0) std::abort();
    }
    AsUserOnlyAsRoot(const AsUserOnlyAsRoot&) = delete;
    AsUserOnlyAsRoot& operator=(const AsUserOnlyAsRoot&) = delete;
    bool ok() const { return ok_; }

private:
    bool ok_;
};

// The set replaced as above, killed at the rename number stopAt.
inline bool killedSetReplacement(const std::vector<std::pair<std::filesystem::path, std::string>>& set, int stopAt) {
    return killedAtRename(stopAt, [&] { replaceSet(set); });
}

} // namespace zvtest
