#include "platform/atomicfile.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <ctime>
#include <fcntl.h>
#include <linux/capability.h>
#include <sys/random.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace zv::files {
namespace {

WriteFunction& writeFunction() {
    static WriteFunction f;
    return f;
}

long writeSome(int fd, const char* data, std::size_t n) {
    if (writeFunction()) return writeFunction()(fd, data, n);
    return static_cast<long>(::write(fd, data, n));
}

RenameFunction& renameFunction() {
    static RenameFunction f;
    return f;
}

int putInPlace(const fs::path& from, const fs::path& to) {
    if (renameFunction()) return renameFunction()(from.c_str(), to.c_str());
    return ::rename(from.c_str(), to.c_str());
}

LinkFunction& linkFunction() {
    static LinkFunction f;
    return f;
}

int secondName(const fs::path& from, const fs::path& to) {
    if (linkFunction()) return linkFunction()(from.c_str(), to.c_str());
    return ::link(from.c_str(), to.c_str());
}

} // namespace

namespace journal {

// Writes all n bytes (false on the first failed write).
bool writeAll(int fd, const char* data, std::size_t n) {
    while (n > 0) {
        const long w = writeSome(fd, data, n);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) return false;
        data += w;
        n -= static_cast<std::size_t>(w);
    }
    return true;
}

// The count is drawn at random: a process of another PID namespace may have the same
// number and write into the same folder, and a forked process the same counter.
std::string uniqueSuffix() {
    static std::atomic<unsigned> counter{0};
    unsigned count = 0;
    if (::getrandom(&count, sizeof count, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof count))
        count = static_cast<unsigned>(::time(nullptr)) * 2654435761u + counter++;
    return "-" + std::to_string(static_cast<long>(::getpid())) + "-" + std::to_string(count % 1000000000u);
}

fs::path besideName(const fs::path& target, const char* tag, const std::string& suffix) {
    return target.parent_path() / ("." + target.filename().string() + tag + suffix);
}

// The process and count parts must be decimal numbers.
long processOf(const std::string& name, const std::string& prefix) {
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) return 0;
    const std::string rest = name.substr(prefix.size());
    const std::size_t dash = rest.find('-');
    const auto digits = [](const std::string& s, std::size_t most) {
        return !s.empty() && s.size() <= most && s.find_first_not_of("0123456789") == std::string::npos;
    };
    if (dash == std::string::npos || !digits(rest.substr(0, dash), 9) || !digits(rest.substr(dash + 1), 10)) return 0;
    return std::stol(rest.substr(0, dash));
}

Beside besideOf(const std::string& entry, const char* tag) {
    const std::string t = std::string(tag) + "-";
    const std::size_t at = entry.rfind(t);
    if (entry.empty() || entry[0] != '.' || at == std::string::npos || at < 2) return {};
    Beside b{entry.substr(1, at - 1), 0};
    b.pid = processOf(entry, "." + b.target + t);
    return b;
}

bool processRuns(long pid) { return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH; }

fs::path folderOf(const fs::path& file) { return file.parent_path().empty() ? fs::path(".") : file.parent_path(); }

// The rename is only durable once the folder's entry is on the disk.
bool syncFolder(const fs::path& folder) {
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    return ::close(fd) == 0 && ok;
}

} // namespace journal

using namespace journal;

namespace {

// Removes the new files and kept previous contents of killed replacements in the folder,
// of the target `only` or, when it is empty, of every target. A new file stays while its
// writer holds its lock; a kept previous content while a set is at work in the folder
// (its writer holds the folder's sets lock). Those of a process that has the journal of
// an unfinished set there belong to that set, and those a journal kept aside leaves for
// the user are the user's: they stay. The process number a name carries tells nothing
// of its writer: it may be another's by now, one of another PID namespace, or one of a
// copy on another machine. Where no record lock can be taken on a new file, or the
// system refuses the sweep its flock (a writer whose record lock is refused holds its
// flock alone), whether its writer is at work cannot be told: it stays.
//
// A kept previous content whose target is missing is its only copy: a replacement of
// one file killed after it moved its target aside (as it did where the file system has
// no hard links). Where no set is at work in the folder, no journal there claims the
// target (one that cannot be read claims every target) and no writer of that process
// holds a new file of the target, it is put back (the latest, where there are several;
// never as a database file of the program): the answer tells those targets (PutBack).
// Only a file of its own is put back: a regular file of the folder with no other name.
// One with another name (a hard link, maybe of a file outside the folder) is no only
// copy of anything: it is left as it is and told (Left). Where the folder can take no
// lock, whether a set is at work there cannot be told: it is left and told with its
// target (NotPutBack). A kept previous content beside a target that is no longer a
// regular file (a folder, a FIFO, a link, a device) is left as it is and told with it
// (NotAFile). What is told is told at every call while it is there.
InterruptedSet sweep(const fs::path& folder, const std::string& only) {
    struct Leftover {
        std::string name;
        long pid;
        bool previous;
    };
    using Outcome = InterruptedSet::Outcome;
    InterruptedSet putBack;
    std::set<long> unfinished;
    std::vector<Leftover> leftovers, alone; // alone: previous contents whose target is missing
    std::vector<Leftover> besideNoFile;     // previous contents beside a target that is no file
    std::error_code ec, ec2;
    const std::string setsFile = SetsLock::lockFile(folder).filename().string();
    bool setsFileThere = false;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string entry = it->path().filename().string();
        setsFileThere = setsFileThere || entry == setsFile;
        if (const Beside j = besideOf(entry, kJournal); j.pid > 0) unfinished.insert(j.pid);
        Beside b = besideOf(entry, kNew);
        const bool previous = b.pid == 0;
        bool targetThere = true;
        if (previous) {
            // A previous content left by a kill is only a second name while the target
            // stands: without it, it is the only copy.
            b = besideOf(entry, kPrevious);
            targetThere = fs::exists(fs::symlink_status(folder / b.target, ec2));
        }
        if (b.pid <= 0 || (!only.empty() && b.target != only) || !fs::is_regular_file(it->symlink_status(ec2)))
            continue;
        // No replacement keeps a database file's previous content: such a name is none of its.
        if (!targetThere && !isDatabaseFileName(b.target)) alone.push_back({entry, b.pid, true});
        else if (!previous || fs::is_regular_file(fs::symlink_status(folder / b.target, ec2)))
            leftovers.push_back({entry, b.pid, previous});
        else if (!isDatabaseFileName(b.target))
            besideNoFile.push_back({entry, b.pid, true});
    }
    // The file that carries the folder's sets lock, left by a holder that was killed: the
    // lock taken over goes with it (one held by a process at work stays).
    if (setsFileThere) {
        const SetsLock leftBehind(folder, std::chrono::milliseconds(0));
    }
    if (leftovers.empty() && alone.empty() && besideNoFile.empty() && !only.empty()) return putBack;
    const KeptForUser user = keptForUser(folder);
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return putBack;
    const auto theirs = [&](const Leftover& l) {
        return unfinished.count(l.pid) != 0 || user.processes.count(l.pid) != 0 || user.names.count(l.name) != 0;
    };
    std::optional<SetsLock> sets;
    // Second names of previous contents that cannot be removed (another user's file in a
    // folder where only owners may remove files), by target: told, not left unsaid.
    std::map<std::string, std::vector<Refusal>> notRemoved;
    for (const Leftover& l : leftovers) {
        if (theirs(l)) continue;
        if (l.previous) {
            if (!sets) sets.emplace(folder, std::chrono::milliseconds(0));
            if (sets->held() && ::unlinkat(dir, l.name.c_str(), 0) != 0 && errno != ENOENT)
                notRemoved[besideOf(l.name, kPrevious).target].push_back(refusalOf(folder / l.name, errno));
            continue;
        }
        // Removed under its lock, so that no writer takes it meanwhile: only where both
        // kinds of lock a writer may hold were taken (a writer whose record lock the
        // system refuses holds its flock alone). One whose lock cannot be taken, or whose
        // flock the system refuses to this sweep, stays: its writer may be at work (a copy
        // on another machine, whose process number tells nothing here).
        const Opened o(dir, l.name);
        if (!o.heldElsewhere() && !o.gone() && !o.cannotLock() && o.flockRefused() == 0)
            ::unlinkat(dir, l.name.c_str(), 0);
    }
    // What is told of a target: its kept contents left beside it.
    std::map<std::pair<Outcome, std::string>, std::vector<fs::path>> told;
    for (const Leftover& l : besideNoFile)
        if (!theirs(l)) told[{Outcome::NotAFile, besideOf(l.name, kPrevious).target}].push_back(folder / l.name);
    // The latest kept content of each missing target first, of those with no other name.
    std::map<std::string, std::pair<double, const Leftover*>> latest;
    std::map<std::string, std::vector<fs::path>> ofTarget;
    for (const Leftover& l : alone) {
        struct stat st {};
        if (theirs(l) || ::fstatat(dir, l.name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode)) continue;
        const std::string target = besideOf(l.name, kPrevious).target;
        if (st.st_nlink != 1) {
            told[{Outcome::Left, target}].push_back(folder / l.name);
            continue;
        }
        ofTarget[target].push_back(folder / l.name);
        const double when = static_cast<double>(st.st_mtim.tv_sec) + static_cast<double>(st.st_mtim.tv_nsec) / 1e9;
        if (!latest.count(target) || when > latest[target].first) latest[target] = {when, &l};
    }
    // No journal, whoever wrote it and whether it can be read or not, may claim the target.
    std::optional<Claims> claims;
    for (const auto& [target, found] : latest) {
        const Leftover& l = *found.second;
        if (!sets) sets.emplace(folder, std::chrono::milliseconds(0));
        if (!sets->held()) {
            // Where nothing can be locked, no set at work can be told: the user learns
            // where the previous content lies. Where another process's set is at work,
            // it may be between its renames: nothing is said.
            if (sets->cannotLock()) told[{Outcome::NotPutBack, target}] = ofTarget[target];
            continue;
        }
        if (!claims) claims = claimsOfJournals(folder);
        if (claims->all || claims->targets.count(target) != 0) continue;
        // A writer of that process still at work on the target may be between its renames.
        bool atWork = false;
        for (fs::directory_iterator it(folder, ec), end; !ec && it != end && !atWork; it.increment(ec)) {
            const std::string entry = it->path().filename().string();
            const Beside b = besideOf(entry, kNew);
            if (b.pid != l.pid || b.target != target) continue;
            const Opened o(dir, entry);
            atWork = o.heldElsewhere() || o.cannotLock() || o.flockRefused() != 0;
        }
        if (atWork) continue;
        // Still the file of its own it was when it was chosen.
        struct stat st {};
        if (::fstatat(dir, l.name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode) || st.st_nlink != 1 ||
            ::renameat2(dir, l.name.c_str(), dir, target.c_str(), RENAME_NOREPLACE) != 0)
            continue;
        ::fsync(dir);
        putBack.members.push_back({folder / target, Outcome::PutBack, {}, {}, {}});
    }
    ::close(dir);
    for (auto& [key, files] : told) {
        std::sort(files.begin(), files.end());
        putBack.members.push_back({folder / key.second, key.first, std::move(files), {}, {}});
    }
    for (auto& [target, refusals] : notRemoved) {
        InterruptedSet::Member m{folder / target, Outcome::NameKept, {}, {}, std::move(refusals)};
        for (const Refusal& r : m.notRemoved) m.previous.push_back(r.file);
        putBack.members.push_back(std::move(m));
    }
    return putBack;
}

} // namespace

InterruptedSet removeLeftovers(const fs::path& target) {
    const std::string name = target.filename().string();
    return name.empty() ? InterruptedSet{} : sweep(folderOf(target), name);
}

InterruptedSet removeLeftoversIn(const fs::path& folder) { return sweep(folder.empty() ? fs::path(".") : folder, {}); }

void setWriteFunction(WriteFunction f) { writeFunction() = std::move(f); }
void setRenameFunction(RenameFunction f) { renameFunction() = std::move(f); }
void setLinkFunction(LinkFunction f) { linkFunction() = std::move(f); }

namespace {

// Whether the owner id `id` of a file, as this process sees it, is mapped into the
// process's user namespace (`map`: /proc/self/uid_map or gid_map, lines "inside outside
// count"). The system shows an owner that is not mapped as the overflow id (`overflow`:
// /proc/sys/kernel/overflowuid or overflowgid), so that id counts as mapped only where
// the map takes in every id (the first user namespace). Where the map cannot be read, the
// process is taken to be in the first one.
bool mappedHere(unsigned long id, const char* map, const char* overflow) {
    std::FILE* f = std::fopen(map, "re");
    if (f == nullptr) return true;
    unsigned long inside = 0, outside = 0, count = 0, overflowId = 65534;
    bool in = false, everyId = false;
    while (std::fscanf(f, "%lu %lu %lu", &inside, &outside, &count) == 3) {
        in = in || (id >= inside && id - inside < count);
        everyId = everyId || (inside == 0 && count == 4294967295ul);
    }
    std::fclose(f);
    if (std::FILE* o = std::fopen(overflow, "re")) {
        if (std::fscanf(o, "%lu", &overflowId) != 1) overflowId = 65534;
        std::fclose(o);
    }
    return in && (everyId || id != overflowId);
}

// The process may act for the owner of `st` (CAP_FOWNER): it may replace that file in a
// folder where only owners may. The system grants it only where the file's owner and
// group are both mapped into the process's user namespace: the root of a user namespace
// acts for no owner outside it.
bool actsForOwnerOf(const struct stat& st) {
    __user_cap_header_struct head{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3]{};
    const bool fowner = ::syscall(SYS_capget, &head, data) == 0
                            ? (data[CAP_FOWNER / 32].effective & (1u << (CAP_FOWNER % 32))) != 0
                            : ::geteuid() == 0;
    return fowner && mappedHere(st.st_uid, "/proc/self/uid_map", "/proc/sys/kernel/overflowuid") &&
           mappedHere(st.st_gid, "/proc/self/gid_map", "/proc/sys/kernel/overflowgid");
}

// `file` is another user's in a folder where only owners may replace or remove files.
bool othersInStickyFolder(const fs::path& file) {
    struct stat st {}, folder {};
    if (::lstat(file.c_str(), &st) != 0 || ::stat(folderOf(file).c_str(), &folder) != 0) return false;
    const uid_t me = ::geteuid();
    return (folder.st_mode & S_ISVTX) != 0 && st.st_uid != me && folder.st_uid != me && !actsForOwnerOf(st);
}

} // namespace

std::optional<Refusal> cannotReplace(const fs::path& target) {
    if (!othersInStickyFolder(target)) return std::nullopt;
    return Refusal{target, EPERM, true};
}

Refusal refusalOf(const fs::path& file, int error) {
    return {file, error, (error == EPERM || error == EACCES) && othersInStickyFolder(file)};
}

ReplacementFile::ReplacementFile(fs::path target) : target_(std::move(target)) {}

ReplacementFile::~ReplacementFile() { discard(); }

bool ReplacementFile::create(bool removeLeftoversFirst) {
    std::error_code ec;
    lockRefusal_ = {};
    if (target_.empty() || target_.filename().empty() || fs::is_directory(target_, ec)) {
        errno = target_.empty() || target_.filename().empty() ? EINVAL : EISDIR;
        return false;
    }
    if (removeLeftoversFirst) removeLeftovers(target_);
    // The folder, opened to look its files up (for search only): a folder this user may
    // write and enter but not list (0300) takes a new file as any other.
    const int dir = ::open(folderOf(target_).c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return false;
    // Another process may get in the way of a new file once: a name already taken, a
    // sweep that took the lock of the empty file first (it removes it), the name gone
    // before the file was checked. Another name is then tried once; a second time, or any
    // other failure, ends the attempt with the system's reason (errno), and the new file
    // made is removed at once.
    int failure = EIO;
    for (int attempt = 0; attempt < 2; ++attempt) {
        const fs::path t = besideName(target_, kNew, uniqueSuffix());
        const std::string name = t.filename().string();
        fd_ = ::openat(dir, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd_ < 0) {
            failure = errno;
            if (failure == EEXIST) continue;
            break;
        }
        // The writer holds the new file's lock until it is put in place or removed: a
        // sweep removes only a new file whose lock it can take. Where no record lock can
        // be taken on it, the writer goes on under its flock, which copies whose flock
        // works meet. Where neither can be held, no sweep of another copy could tell it
        // from the file of a killed writer: it is not written, and the refusal is told
        // with both of the system's answers.
        LockAnswers met;
        bool ok = lockNow(fd_, &met);
        failure = ok ? 0 : errno;
        const bool noRecordLock = met.record != 0 && met.record != EWOULDBLOCK && met.record != EINTR;
        if (!ok && noRecordLock && met.flock == 0) {
            ok = true;
            failure = 0;
        }
        lockRefusal_ = !ok && noRecordLock ? LockRefusal{met.recordSaid != 0 ? met.recordSaid : met.record, met.flock}
                                           : LockRefusal{};
        // Still the file of that name: a sweep may have removed it before it was locked.
        if (ok && !sameFile(fd_, dir, name)) {
            ok = false;
            failure = errno == ENOENT || errno == 0 ? EWOULDBLOCK : errno;
        }
        // A second descriptor of the same open file description keeps the lock after
        // finish closes the one written through.
        if (ok && (lock_ = ::fcntl(fd_, F_DUPFD_CLOEXEC, 0)) < 0) {
            ok = false;
            failure = errno;
        }
        if (ok) {
            temp_ = t;
            struct stat old {};
            if (::stat(target_.c_str(), &old) == 0 && S_ISREG(old.st_mode)) ::fchmod(fd_, old.st_mode & 07777);
            ::close(dir);
            return true;
        }
        // The file made is removed where it still has its name (a sweep that took it
        // removes it itself).
        if (sameFile(fd_, dir, name)) ::unlinkat(dir, name.c_str(), 0);
        ::close(fd_);
        fd_ = -1;
        if (failure != EWOULDBLOCK && failure != EINTR) break;
    }
    ::close(dir);
    errno = failure;
    return false;
}

bool ReplacementFile::write(const char* data, std::size_t n) { return fd_ >= 0 && writeAll(fd_, data, n); }

bool ReplacementFile::finish(const struct stat* times) {
    if (fd_ < 0) return finished_ && !temp_.empty();
    bool ok = true;
    if (times) {
        const struct timespec t[2] = {times->st_atim, times->st_mtim};
        ok = ::futimens(fd_, t) == 0;
    }
    ok = ::fsync(fd_) == 0 && ok;
    ok = (::close(fd_) == 0) && ok;
    fd_ = -1;
    finished_ = ok;
    return ok;
}

bool ReplacementFile::commit(const struct stat* times) {
    if (!finish(times) || putInPlace(temp_, target_) != 0) return false;
    temp_.clear();
    unlock();
    // The new content is in place; a folder that cannot be flushed changes nothing of that.
    syncFolder(target_.parent_path());
    return true;
}

bool commitTogether(const std::vector<ReplacementFile*>& files, InterruptedSet* notPutBack, Refusal* why) {
    if (files.empty()) return true;
    for (const ReplacementFile* f : files)
        if (f == nullptr || !f->finished_ || f->temp_.empty()) return false;
    // A set lies in one folder, each target once: its journal names its members there.
    const fs::path folder = folderOf(files.front()->target_);
    std::set<std::string> names;
    for (const ReplacementFile* f : files)
        if (folderOf(f->target_) != folder || !names.insert(f->target_.filename().string()).second ||
            isDatabaseFileName(f->target_.filename().string()))
            return false;
    // One set at a time in the folder: from the check for another process's set to the
    // removal of this set's journal, no other process checks or replaces a set there.
    const SetsLock lock(folder);
    if (!lock.held()) {
        if (why && lock.folderError() != 0) *why = {folder, lock.folderError(), false};
        if (why && lock.folderReadError() != 0) *why = {folder, lock.folderReadError(), false};
        return false;
    }
    for (const ReplacementFile* f : files)
        if (claimedByUnfinishedSet(f->target_)) return false;
    // A target this user may not replace refuses the set before a journal or a second
    // name is made: the rename over it would fail, and a second name of another user's
    // file there could not be removed again.
    for (const ReplacementFile* f : files)
        if (std::optional<Refusal> r = cannotReplace(f->target_)) {
            if (why) *why = std::move(*r);
            return false;
        }
    // A set of more than one file is named in a journal before its first target changes,
    // so that a kill half-way is finished or put back at the next start or unpacking. The
    // members of a set share the journal's suffix: their kept previous contents and the
    // journal are found together.
    const bool journaled = files.size() > 1;
    std::optional<Writing> journal;
    if (journaled && !journal.emplace(files.front()->target_).open()) return false;
    const std::string suffix = journaled ? journal->suffix() : uniqueSuffix();
    // A set of one file keeps no previous content: its one rename replaces the target
    // whole or not at all, so there is nothing to put back and no moment without it.
    std::vector<fs::path> previous; // the kept previous contents (empty: the target is new, or alone)
    for (const ReplacementFile* f : files) {
        struct stat st {};
        previous.push_back(journaled && ::lstat(f->target_.c_str(), &st) == 0 ? besideName(f->target_, kPrevious, suffix)
                                                                               : fs::path());
        if (journaled && !journal->add(f->target_, f->temp_, previous.back())) return false;
    }
    // Whoever may read the targets may open every file of the set, whatever the umask:
    // a start under another user can then finish it. A new file of an existing target
    // has the target's mode, a kept previous content is the target itself; a new file of
    // a target that did not exist gets the set's read bits.
    if (journaled)
        for (std::size_t i = 0; i < files.size(); ++i) {
            struct stat st {};
            const int fd = files[i]->lock_;
            if (previous[i].empty() && fd >= 0 && ::fstat(fd, &st) == 0)
                ::fchmod(fd, static_cast<mode_t>((st.st_mode & 07777) | 0600u | journal->readBits()));
        }
    if (journaled && !journal->write()) return false;

    bool ok = true, restored = true;
    Refusal failed; // the file whose second name or rename failed, and why
    std::size_t kept = 0, replaced = 0; // members whose previous content is kept; replaced
    std::vector<bool> linked(files.size(), false);
    for (; kept < files.size(); ++kept) {
        const fs::path& target = files[kept]->target_;
        if (previous[kept].empty()) continue;
        // A second name keeps the previous content while the target is replaced; where
        // the file system has no hard links, it is moved there instead.
        linked[kept] = secondName(target, previous[kept]) == 0;
        // A name already taken is never replaced.
        if (!linked[kept] && (errno == EEXIST || putInPlace(target, previous[kept]) != 0)) {
            failed = refusalOf(errno == EEXIST ? previous[kept] : target, errno);
            ok = false;
            break;
        }
    }
    if (ok && journaled) syncFolder(folder);
    for (; ok && replaced < files.size(); ++replaced) {
        if (putInPlace(files[replaced]->temp_, files[replaced]->target_) != 0) {
            failed = refusalOf(files[replaced]->target_, errno);
            ok = false;
            break;
        }
        files[replaced]->temp_.clear();
        files[replaced]->unlock();
    }
    if (ok) {
        syncFolder(folder);
    } else {
        // The targets already replaced get their previous content back (a target that did
        // not exist is removed again); the others keep theirs. What became of each changed
        // member is written down for the case that not all can be put back.
        using Outcome = InterruptedSet::Outcome;
        std::vector<InterruptedSet::Member> told;
        for (std::size_t i = 0; i < std::max(kept, replaced); ++i) {
            InterruptedSet::Member m;
            m.target = files[i]->target_;
            bool back = true;
            if (i < replaced) {
                back = previous[i].empty() ? ::unlink(m.target.c_str()) == 0 : putInPlace(previous[i], m.target) == 0;
                m.outcome = previous[i].empty() ? Outcome::Removed : Outcome::PutBack;
            } else if (previous[i].empty()) {
                continue; // not made and not replaced: nothing changed
            } else if (linked[i]) {
                // A second name of an unchanged target only goes again; one that cannot is
                // told with why (the target holds its content as before).
                if (::unlink(previous[i].c_str()) != 0) {
                    m.outcome = Outcome::NameKept;
                    m.previous.push_back(previous[i]);
                    m.notRemoved.push_back(refusalOf(previous[i], errno));
                    told.push_back(std::move(m));
                }
                continue;
            } else {
                // A target moved aside comes back.
                back = putInPlace(previous[i], m.target) == 0;
                m.outcome = Outcome::PutBack;
            }
            if (!back) {
                m.outcome = Outcome::Left;
                if (!previous[i].empty()) m.previous.push_back(previous[i]);
            }
            restored = restored && back;
            told.push_back(std::move(m));
        }
        syncFolder(folder);
        // Where every target holds its previous content, only second names left are told.
        if (restored) std::erase_if(told, [](const InterruptedSet::Member& m) { return m.outcome != Outcome::NameKept; });
        if (notPutBack) notPutBack->members = std::move(told);
        if (why) *why = std::move(failed);
    }
    // A set put back whole, or done, needs its journal no more; one that could not be put
    // back keeps it for the next start.
    if (journaled && restored) journal->remove();
    if (ok)
        for (const fs::path& p : previous)
            if (!p.empty()) ::unlink(p.c_str());
    return ok;
}

void ReplacementFile::discard() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (!temp_.empty()) ::unlink(temp_.c_str());
    temp_.clear();
    unlock();
    finished_ = false;
}

void ReplacementFile::unlock() {
    if (lock_ >= 0) ::close(lock_);
    lock_ = -1;
}

bool replaceFile(const fs::path& target, std::string_view content) {
    ReplacementFile f(target);
    return f.create() && f.write(content.data(), content.size()) && f.commit();
}

} // namespace zv::files
