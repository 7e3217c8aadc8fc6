#include "platform/atomicfile.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstdio>
#include <set>
#include <string>
#include <utility>
#include <fcntl.h>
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

RenameFunction& renameFunction() {
    static RenameFunction f;
    return f;
}

int putInPlace(const fs::path& from, const fs::path& to) {
    if (renameFunction()) return renameFunction()(from.c_str(), to.c_str());
    return ::rename(from.c_str(), to.c_str());
}

// The names a replacement makes beside its target: "." + the target's name + tag + "-" +
// process + "-" + count.
constexpr const char* kNew = ".zvtmp";      // the new content until it is put in place
constexpr const char* kPrevious = ".zvold"; // the previous content while a set is replaced
constexpr const char* kJournal = ".zvset";  // the journal of a set being replaced

// "-" + this process + "-" + a count no other name of this process had.
std::string uniqueSuffix() {
    static std::atomic<unsigned> counter{0};
    return "-" + std::to_string(static_cast<long>(::getpid())) + "-" + std::to_string(counter++);
}

fs::path besideName(const fs::path& target, const char* tag, const std::string& suffix) {
    return target.parent_path() / ("." + target.filename().string() + tag + suffix);
}

// The process number of a name made by besideName for `target` with `tag`, 0 when the
// name is not one of those (the process and count parts must be decimal numbers).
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

// A folder entry made by besideName with `tag`: the target's name and the process number.
struct Beside {
    std::string target;
    long pid = 0;
};
Beside besideOf(const std::string& entry, const char* tag) {
    const std::string t = std::string(tag) + "-";
    const std::size_t at = entry.rfind(t);
    if (entry.empty() || entry[0] != '.' || at == std::string::npos || at < 2) return {};
    Beside b{entry.substr(1, at - 1), 0};
    b.pid = processOf(entry, "." + b.target + t);
    return b;
}

// A process of that number still runs (or cannot be asked): its file may be in use.
bool processRuns(long pid) { return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH; }

fs::path folderOf(const fs::path& file) { return file.parent_path().empty() ? fs::path(".") : file.parent_path(); }

// The rename is only durable once the folder's entry is on the disk.
bool syncFolder(const fs::path& folder) {
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    return ::close(fd) == 0 && ok;
}

// Removes the new files and kept previous contents of killed replacements in the folder,
// of the target `only` or, when it is empty, of every target. Those of a process that has
// the journal of an unfinished set there belong to that set and stay.
void sweep(const fs::path& folder, const std::string& only) {
    std::set<long> unfinished;
    std::vector<std::pair<fs::path, long>> leftovers;
    std::error_code ec, ec2;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string entry = it->path().filename().string();
        if (const Beside j = besideOf(entry, kJournal); j.pid > 0) unfinished.insert(j.pid);
        Beside b = besideOf(entry, kNew);
        if (b.pid == 0) {
            // A previous content left by a kill is only a second name while the target
            // stands: without it, it is the only copy.
            b = besideOf(entry, kPrevious);
            if (b.pid > 0 && !fs::is_regular_file(fs::symlink_status(folder / b.target, ec2))) b.pid = 0;
        }
        if (b.pid <= 0 || (!only.empty() && b.target != only) || !fs::is_regular_file(it->symlink_status(ec2)))
            continue;
        leftovers.emplace_back(it->path(), b.pid);
    }
    for (const auto& [file, pid] : leftovers)
        if (unfinished.count(pid) == 0 && !processRuns(pid)) ::unlink(file.c_str());
}

// ---- the journal of a set ------------------------------------------------------------
//
// Before the first target of a set changes, a journal beside the first target names every
// member: its target, its new file, the name that keeps its previous content (empty when
// the target did not exist) and which files (device and inode) hold the new and the
// previous content. It is flushed to the disk before any rename and removed when every
// target holds its new content or has its previous one back. Its text:
//   "zvset 1 " count "\n", one line per member, "end\n"
// a member line: target, new file, previous, each as length ":" bytes, then device,
// inode of the new content and inode of the previous content (0: none), blank-separated.
// A name in the journal's folder is written without its folder.

struct Member {
    fs::path target, temp, previous;
    unsigned long long dev = 0, newIno = 0, oldIno = 0;
};

std::string journalName(const fs::path& path, const fs::path& folder) {
    return path.parent_path() == folder || (path.parent_path().empty() && folder == ".") ? path.filename().string()
                                                                                          : fs::absolute(path).string();
}

std::string journalText(const std::vector<Member>& members, const fs::path& folder) {
    std::string t = "zvset 1 " + std::to_string(members.size()) + "\n";
    const auto name = [&](const fs::path& p) {
        const std::string s = p.empty() ? std::string() : journalName(p, folder);
        t += std::to_string(s.size()) + ":" + s + " ";
    };
    for (const Member& m : members) {
        name(m.target);
        name(m.temp);
        name(m.previous);
        t += std::to_string(m.dev) + " " + std::to_string(m.newIno) + " " + std::to_string(m.oldIno) + "\n";
    }
    return t + "end\n";
}

// Writes the journal and flushes it and its folder to the disk.
bool writeJournal(const fs::path& file, const std::string& text) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    bool ok = writeAll(fd, text.data(), text.size());
    ok = ::fsync(fd) == 0 && ok;
    ok = ::close(fd) == 0 && ok;
    if (ok && syncFolder(folderOf(file))) return true;
    ::unlink(file.c_str());
    return false;
}

// A journal as read: the members up to where it can be read, and whether it is whole.
struct Journal {
    std::vector<Member> members;
    bool whole = false;
};

Journal readJournal(const fs::path& file, const fs::path& folder) {
    Journal j;
    std::string text;
    {
        const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) return j;
        char buf[4096];
        // A journal names a few files; more than this is no journal of this program.
        for (ssize_t n; text.size() < (1u << 20) && (n = ::read(fd, buf, sizeof buf)) != 0;) {
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) break;
            text.append(buf, static_cast<std::size_t>(n));
        }
        ::close(fd);
    }
    std::size_t pos = 0;
    const auto number = [&](unsigned long long& v, char after) {
        const char* const b = text.data() + pos;
        const auto [p, ec] = std::from_chars(b, text.data() + text.size(), v);
        if (ec != std::errc() || p == b || p == text.data() + text.size() || *p != after) return false;
        pos = static_cast<std::size_t>(p - text.data()) + 1;
        return true;
    };
    const auto name = [&](fs::path& p) {
        unsigned long long n = 0;
        if (!number(n, ':') || n > text.size() - pos || pos + n >= text.size() || text[pos + n] != ' ') return false;
        const std::string s = text.substr(pos, static_cast<std::size_t>(n));
        pos += static_cast<std::size_t>(n) + 1;
        if (s.find('\0') != std::string::npos) return false;
        p = s.empty() ? fs::path() : fs::path(s).is_absolute() ? fs::path(s) : folder / s;
        return true;
    };
    const std::string head = "zvset 1 ";
    unsigned long long count = 0;
    if (text.compare(0, head.size(), head) != 0) return j;
    pos = head.size();
    if (!number(count, '\n')) return j;
    for (unsigned long long i = 0; i < count; ++i) {
        Member m;
        if (!name(m.target) || !name(m.temp) || !name(m.previous) || !number(m.dev, ' ') || !number(m.newIno, ' ') ||
            !number(m.oldIno, '\n') || m.target.empty())
            return j;
        j.members.push_back(std::move(m));
    }
    j.whole = text.compare(pos, std::string::npos, "end\n") == 0;
    return j;
}

// Whether the entry at p is the file of that device and inode.
bool holds(const fs::path& p, unsigned long long dev, unsigned long long ino) {
    struct stat st {};
    return ino != 0 && !p.empty() && ::lstat(p.c_str(), &st) == 0 && st.st_dev == dev && st.st_ino == ino;
}

// Finishes or puts back the set of the journal `file` that a killed process left.
InterruptedSet completeSet(const fs::path& folder, const fs::path& file, const std::string& suffix) {
    Journal j = readJournal(file, folder);
    // The previous contents the set keeps are found by their names too, so that a journal
    // that cannot be read whole still gives the set back what it held.
    std::vector<Member> found;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string entry = it->path().filename().string();
        const std::string tail = std::string(kPrevious) + suffix;
        if (entry.size() <= tail.size() + 1 || entry[0] != '.' ||
            entry.compare(entry.size() - tail.size(), tail.size(), tail) != 0)
            continue;
        const fs::path target = folder / entry.substr(1, entry.size() - tail.size() - 1);
        const bool known = std::any_of(j.members.begin(), j.members.end(), [&](const Member& m) {
            return m.previous.filename() == entry && m.previous.parent_path() == folder;
        });
        struct stat st {};
        if (known || ::lstat(it->path().c_str(), &st) != 0 || S_ISDIR(st.st_mode)) continue;
        Member m;
        m.target = target;
        m.previous = it->path();
        m.dev = st.st_dev;
        m.oldIno = st.st_ino;
        found.push_back(std::move(m));
    }
    std::sort(found.begin(), found.end(), [](const Member& a, const Member& b) { return a.target < b.target; });
    if (!found.empty()) j.whole = false;
    for (Member& m : found) j.members.push_back(std::move(m));

    struct State {
        bool newInPlace, newWaiting, oldInPlace, oldKept;
    };
    std::vector<State> states;
    bool allThere = j.whole, forwardable = j.whole, backable = true;
    for (const Member& m : j.members) {
        const State s{holds(m.target, m.dev, m.newIno), holds(m.temp, m.dev, m.newIno),
                      holds(m.target, m.dev, m.oldIno), holds(m.previous, m.dev, m.oldIno)};
        // A target that did not exist before can always be removed again.
        const bool fwd = s.newInPlace || s.newWaiting, back = m.oldIno == 0 || s.oldInPlace || s.oldKept;
        allThere = allThere && fwd && back;
        forwardable = forwardable && fwd;
        backable = backable && back;
        states.push_back(s);
    }
    // An intact set is finished: its journal was written once every new file was whole on
    // the disk. Otherwise it gets its previous contents back as far as they exist, or its
    // new ones where only those are all there.
    InterruptedSet r;
    r.journal = file;
    r.forward = allThere || (!backable && forwardable);
    r.damaged = !allThere;
    bool failed = false;
    std::vector<fs::path> folders{folder};
    for (std::size_t i = 0; i < j.members.size(); ++i) {
        const Member& m = j.members[i];
        const State& s = states[i];
        r.targets.push_back(m.target);
        if (std::find(folders.begin(), folders.end(), folderOf(m.target)) == folders.end())
            folders.push_back(folderOf(m.target));
        if (r.forward) {
            if (!s.newInPlace && ::rename(m.temp.c_str(), m.target.c_str()) != 0) failed = true;
        } else {
            if (m.oldIno == 0) {
                if (s.newInPlace && ::unlink(m.target.c_str()) != 0) failed = true;
            } else if (s.oldKept && !s.oldInPlace) {
                if (::rename(m.previous.c_str(), m.target.c_str()) != 0) failed = true;
            } else if (!s.oldInPlace) {
                r.lost.push_back(m.target); // its previous content is gone
            }
            if (s.newWaiting) ::unlink(m.temp.c_str());
        }
    }
    for (const fs::path& f : folders) syncFolder(f);
    // A step that failed is tried again from the journal at the next start or unpacking.
    if (failed) return r;
    ::unlink(file.c_str());
    syncFolder(folder);
    for (const Member& m : j.members)
        if (holds(m.previous, m.dev, m.oldIno)) ::unlink(m.previous.c_str());
    return r;
}

} // namespace

void removeLeftovers(const fs::path& target) {
    const std::string name = target.filename().string();
    if (!name.empty()) sweep(folderOf(target), name);
}

void removeLeftoversIn(const fs::path& folder) { sweep(folder.empty() ? fs::path(".") : folder, {}); }

std::vector<InterruptedSet> completeInterruptedSets(const fs::path& where) {
    fs::path folder = where.empty() ? fs::path(".") : where;
    if (!folder.has_filename() && folder.has_parent_path() && folder != folder.root_path()) folder = folder.parent_path();
    std::vector<std::pair<fs::path, std::string>> journals;
    std::error_code ec, ec2;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string entry = it->path().filename().string();
        const Beside b = besideOf(entry, kJournal);
        if (b.pid <= 0 || !fs::is_regular_file(it->symlink_status(ec2)) || processRuns(b.pid)) continue;
        journals.emplace_back(it->path(), entry.substr(1 + b.target.size() + std::string(kJournal).size()));
    }
    std::sort(journals.begin(), journals.end());
    std::vector<InterruptedSet> r;
    for (const auto& [file, suffix] : journals) r.push_back(completeSet(folder, file, suffix));
    return r;
}

void setWriteFunction(WriteFunction f) { writeFunction() = std::move(f); }
void setRenameFunction(RenameFunction f) { renameFunction() = std::move(f); }

ReplacementFile::ReplacementFile(fs::path target) : target_(std::move(target)) {}

ReplacementFile::~ReplacementFile() { discard(); }

bool ReplacementFile::create(bool removeLeftoversFirst) {
    std::error_code ec;
    if (target_.empty() || target_.filename().empty() || fs::is_directory(target_, ec)) return false;
    if (removeLeftoversFirst) removeLeftovers(target_);
    for (int attempt = 0; attempt < 100; ++attempt) {
        fs::path t = besideName(target_, kNew, uniqueSuffix());
        fd_ = ::open(t.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd_ >= 0) {
            temp_ = t;
            struct stat old {};
            if (::stat(target_.c_str(), &old) == 0 && S_ISREG(old.st_mode)) ::fchmod(fd_, old.st_mode & 07777);
            return true;
        }
        if (errno != EEXIST) return false;
    }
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
    // The new content is in place; a folder that cannot be flushed changes nothing of that.
    syncFolder(target_.parent_path());
    return true;
}

bool commitTogether(const std::vector<ReplacementFile*>& files) {
    for (const ReplacementFile* f : files)
        if (f == nullptr || !f->finished_ || f->temp_.empty()) return false;
    // The members of a set share one suffix: their kept previous contents and the journal
    // are found together.
    const std::string suffix = uniqueSuffix();
    std::vector<Member> members;
    std::vector<fs::path> folders;
    for (const ReplacementFile* f : files) {
        Member m{f->target_, f->temp_, {}};
        struct stat st {};
        if (::lstat(f->temp_.c_str(), &st) != 0) return false;
        m.dev = st.st_dev;
        m.newIno = st.st_ino;
        if (::lstat(f->target_.c_str(), &st) == 0) {
            m.previous = besideName(f->target_, kPrevious, suffix);
            m.oldIno = st.st_ino;
        }
        members.push_back(std::move(m));
        if (std::find(folders.begin(), folders.end(), f->target_.parent_path()) == folders.end())
            folders.push_back(f->target_.parent_path());
    }
    // A set of more than one file is named in a journal before its first target changes,
    // so that a kill half-way is finished or put back at the next start or unpacking.
    fs::path journal;
    if (files.size() > 1) {
        journal = besideName(files.front()->target_, kJournal, suffix);
        if (!writeJournal(journal, journalText(members, folderOf(journal)))) return false;
    }

    bool ok = true, restored = true;
    std::size_t kept = 0, replaced = 0; // members whose previous content is kept; replaced
    std::vector<bool> linked(files.size(), false);
    for (; kept < files.size(); ++kept) {
        const Member& m = members[kept];
        if (m.previous.empty()) continue;
        // A second name keeps the previous content while the target is replaced; where
        // the file system has no hard links, it is moved there instead.
        linked[kept] = ::link(m.target.c_str(), m.previous.c_str()) == 0;
        if (!linked[kept] && ::rename(m.target.c_str(), m.previous.c_str()) != 0) {
            ok = false;
            break;
        }
    }
    if (ok && !journal.empty())
        for (const fs::path& folder : folders) syncFolder(folder);
    for (; ok && replaced < files.size(); ++replaced) {
        if (putInPlace(files[replaced]->temp_, members[replaced].target) != 0) {
            ok = false;
            break;
        }
        files[replaced]->temp_.clear();
    }
    if (ok) {
        for (const fs::path& folder : folders) syncFolder(folder);
    } else {
        // The targets already replaced get their previous content back (a target that did
        // not exist is removed again); the others keep theirs.
        for (std::size_t i = 0; i < std::max(kept, replaced); ++i) {
            const Member& m = members[i];
            if (i < replaced) {
                const bool back = m.previous.empty() ? ::unlink(m.target.c_str()) == 0
                                                     : ::rename(m.previous.c_str(), m.target.c_str()) == 0;
                restored = restored && back;
            } else if (!m.previous.empty() && i < kept) {
                restored = (linked[i] ? ::unlink(m.previous.c_str()) == 0
                                      : ::rename(m.previous.c_str(), m.target.c_str()) == 0) &&
                           restored;
            }
        }
        for (const fs::path& folder : folders) syncFolder(folder);
    }
    // A set put back whole, or done, needs its journal no more; one that could not be put
    // back keeps it for the next start.
    if (!journal.empty() && restored) {
        ::unlink(journal.c_str());
        syncFolder(folderOf(journal));
    }
    if (ok)
        for (const Member& m : members)
            if (!m.previous.empty()) ::unlink(m.previous.c_str());
    return ok;
}

void ReplacementFile::discard() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (!temp_.empty()) ::unlink(temp_.c_str());
    temp_.clear();
    finished_ = false;
}

bool replaceFile(const fs::path& target, std::string_view content) {
    ReplacementFile f(target);
    return f.create() && f.write(content.data(), content.size()) && f.commit();
}

} // namespace zv::files
