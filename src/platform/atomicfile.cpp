#include "platform/atomicfile.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <optional>
#include <cstdio>
#include <set>
#include <string>
#include <utility>
#include <dirent.h>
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
constexpr const char* kDamaged = ".zvbad";  // a damaged journal that proved nothing, kept aside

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
// the journal of an unfinished set there (or a damaged one kept aside) belong to that set
// and stay.
void sweep(const fs::path& folder, const std::string& only) {
    std::set<long> unfinished;
    std::vector<std::pair<fs::path, long>> leftovers;
    std::error_code ec, ec2;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string entry = it->path().filename().string();
        if (const Beside j = besideOf(entry, kJournal); j.pid > 0) unfinished.insert(j.pid);
        if (const Beside j = besideOf(entry, kDamaged); j.pid > 0) unfinished.insert(j.pid);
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

// ---- the files of a set, looked at in the set's folder -------------------------------
//
// Every member of a set lies in the folder of its journal and is named there by a plain
// name. The folder is opened once and every look, read, rename and removal goes relative
// to it, without following a link at the name: nothing outside the folder is touched.

// A plain name in a folder: no path, not "." or "..".
bool plainName(const std::string& s) {
    return !s.empty() && s != "." && s != ".." && s.find('/') == std::string::npos && s.find('\0') == std::string::npos;
}

struct Entry {
    bool exists = false, regular = false;
    unsigned long long dev = 0, ino = 0, size = 0;
};

// The entry as it is (a link is not followed); one that cannot be looked at counts as
// there and no regular file, so it is left alone.
Entry look(int dir, const std::string& name) {
    Entry e;
    struct stat st {};
    if (name.empty()) return e;
    if (::fstatat(dir, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
        e.exists = errno != ENOENT;
        return e;
    }
    e.exists = true;
    e.regular = S_ISREG(st.st_mode);
    e.dev = st.st_dev;
    e.ino = st.st_ino;
    e.size = static_cast<unsigned long long>(st.st_size);
    return e;
}

// Opens a regular file of the folder for reading (-1 for anything else).
int openRegular(int dir, const std::string& name) {
    const int fd = ::openat(dir, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    struct stat st {};
    if (fd >= 0 && (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Reads up to n bytes (fewer only at the end of the file); -1 on a read error.
long readSome(int fd, char* buf, std::size_t n) {
    std::size_t got = 0;
    while (got < n) {
        const ssize_t r = ::read(fd, buf + got, n - got);
        if (r < 0 && errno == EINTR) continue;
        if (r < 0) return -1;
        if (r == 0) break;
        got += static_cast<std::size_t>(r);
    }
    return static_cast<long>(got);
}

// The whole content of a file told by its length and a 64-bit FNV-1a sum of its bytes.
struct Sum {
    unsigned long long size = 0, hash = 0; // 0 0: not known (an empty file has another sum)
    bool known() const { return size != 0 || hash != 0; }
    bool operator==(const Sum&) const = default;
};

constexpr unsigned long long kFnvStart = 14695981039346656037ull, kFnvPrime = 1099511628211ull;

unsigned long long fnv(unsigned long long h, const char* p, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) h = (h ^ static_cast<unsigned char>(p[i])) * kFnvPrime;
    return h;
}

Sum sumOf(int dir, const std::string& name) {
    const int fd = openRegular(dir, name);
    if (fd < 0) return {};
    Sum s{0, kFnvStart};
    char buf[65536];
    long n;
    while ((n = readSome(fd, buf, sizeof buf)) > 0) {
        s.size += static_cast<unsigned long long>(n);
        s.hash = fnv(s.hash, buf, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return n < 0 ? Sum{} : s;
}

// Both are regular files of the same bytes.
bool sameContent(int dir, const std::string& a, const std::string& b) {
    const Entry ea = look(dir, a), eb = look(dir, b);
    if (!ea.regular || !eb.regular || ea.size != eb.size) return false;
    if (ea.dev == eb.dev && ea.ino == eb.ino) return true;
    const int fa = openRegular(dir, a), fb = openRegular(dir, b);
    bool same = fa >= 0 && fb >= 0;
    static char x[65536], y[65536];
    while (same) {
        const long na = readSome(fa, x, sizeof x), nb = readSome(fb, y, sizeof y);
        same = na >= 0 && na == nb && std::equal(x, x + na, y);
        if (na <= 0) break;
    }
    if (fa >= 0) ::close(fa);
    if (fb >= 0) ::close(fb);
    return same;
}

bool renameIn(int dir, const std::string& from, const std::string& to) {
    return ::renameat(dir, from.c_str(), dir, to.c_str()) == 0;
}

// Removes a regular file of the folder (nothing else).
void removeRegular(int dir, const std::string& name) {
    if (look(dir, name).regular) ::unlinkat(dir, name.c_str(), 0);
}

// ---- the journal of a set ------------------------------------------------------------
//
// Before the first target of a set changes, a journal beside the first target names every
// member: its target, its new file ("." target ".zvtmp-" process "-" count), the name
// that keeps its previous content ("." target ".zvold" + the journal's suffix; empty when
// the target did not exist), which files (device and inode) hold the new and the previous
// content, and the length and sum of both contents. It is flushed to the disk before any
// rename and removed when every target holds its new content or has its previous one
// back. Its text:
//   "zvset 2 " count "\n", one line per member, "end " sum of the text before "end" "\n"
// a member line: target, new file, previous, each as length ":" bytes, then device,
// inode of the new content, inode of the previous content (0: none), length and sum of
// the new content, length and sum of the previous content (0 0: none), blank-separated.
// Journals of the first form ("zvset 1", the member line up to the inodes, "end\n") are
// read too.

struct Member {
    std::string target, temp, previous; // plain names in the journal's folder
    unsigned long long dev = 0, newIno = 0, oldIno = 0;
    bool summed = false; // the journal gives the contents' sums
    Sum newSum, oldSum;
};

std::string journalText(const std::vector<Member>& members) {
    std::string t = "zvset 2 " + std::to_string(members.size()) + "\n";
    const auto name = [&](const std::string& s) { t += std::to_string(s.size()) + ":" + s + " "; };
    const auto num = [&](unsigned long long v, char after) { t += std::to_string(v) + after; };
    for (const Member& m : members) {
        name(m.target);
        name(m.temp);
        name(m.previous);
        num(m.dev, ' ');
        num(m.newIno, ' ');
        num(m.oldIno, ' ');
        num(m.newSum.size, ' ');
        num(m.newSum.hash, ' ');
        num(m.oldSum.size, ' ');
        num(m.oldSum.hash, '\n');
    }
    return t + "end " + std::to_string(fnv(kFnvStart, t.data(), t.size())) + "\n";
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

// A journal as read: the members up to where it can be read, and whether it is sound:
// read whole (its sum right, where it has one), naming each target of its folder once,
// with exactly the new file and previous-content names the set's own pattern gives.
struct Journal {
    std::vector<Member> members;
    bool sound = false;
};

// The journal's own name: "." first target ".zvset" suffix, the suffix "-" process "-" count.
struct JournalName {
    std::string file, firstTarget, suffix;
    long pid = 0;
};

Journal readJournal(int dir, const JournalName& jn) {
    Journal j;
    std::string text;
    if (const int fd = openRegular(dir, jn.file); fd >= 0) {
        // A journal names a few files; more than this is no journal of this program.
        char buf[4096];
        for (long n; text.size() < (1u << 20) && (n = readSome(fd, buf, sizeof buf)) > 0;)
            text.append(buf, static_cast<std::size_t>(n));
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
    const auto name = [&](std::string& s) {
        unsigned long long n = 0;
        if (!number(n, ':') || n > text.size() - pos || pos + n >= text.size() || text[pos + n] != ' ') return false;
        s = text.substr(pos, static_cast<std::size_t>(n));
        pos += static_cast<std::size_t>(n) + 1;
        return true;
    };
    unsigned long long version = 0, count = 0;
    if (text.compare(0, 6, "zvset ") != 0) return j;
    pos = 6;
    if (!number(version, ' ') || (version != 1 && version != 2) || !number(count, '\n')) return j;
    bool namesRight = true;
    std::set<std::string> targets;
    for (unsigned long long i = 0; i < count; ++i) {
        Member m;
        if (!name(m.target) || !name(m.temp) || !name(m.previous) || !number(m.dev, ' ') || !number(m.newIno, ' '))
            return j;
        if (version == 1) {
            if (!number(m.oldIno, '\n')) return j;
        } else if (!number(m.oldIno, ' ') || !number(m.newSum.size, ' ') || !number(m.newSum.hash, ' ') ||
                   !number(m.oldSum.size, ' ') || !number(m.oldSum.hash, '\n')) {
            return j;
        }
        m.summed = version == 2 && m.newSum.known();
        const std::string newStart = "." + m.target + kNew + "-";
        namesRight = namesRight && plainName(m.target) && targets.insert(m.target).second &&
                     processOf(m.temp, newStart) == jn.pid &&
                     (m.previous.empty() ? m.oldIno == 0 && !m.oldSum.known()
                                         : m.previous == "." + m.target + kPrevious + jn.suffix && m.oldIno != 0) &&
                     (i != 0 || m.target == jn.firstTarget);
        j.members.push_back(std::move(m));
    }
    // No target is one of the set's own files.
    for (const Member& m : j.members)
        for (const Member& o : j.members)
            namesRight = namesRight && m.target != jn.file && m.target != o.temp && m.target != o.previous;
    const std::string rest = text.substr(pos);
    const bool end = version == 1 ? rest == "end\n"
                                  : rest == "end " + std::to_string(fnv(kFnvStart, text.data(), pos)) + "\n";
    j.sound = end && namesRight;
    return j;
}

// What a member's target holds at this moment.
enum class Holds { Absent, New, Old, Other, Unknown, NotAFile };

Holds targetHolds(int dir, const Member& m) {
    const Entry t = look(dir, m.target);
    if (!t.exists) return Holds::Absent;
    if (!t.regular) return Holds::NotAFile;
    if (sameContent(dir, m.target, m.temp)) return Holds::New;
    if (m.summed) {
        const Sum s = sumOf(dir, m.target);
        if (!s.known()) return Holds::Unknown;
        if (s == m.newSum) return Holds::New;
        if (!m.previous.empty() && (s == m.oldSum || sameContent(dir, m.target, m.previous))) return Holds::Old;
        return Holds::Other;
    }
    if (!m.previous.empty() && sameContent(dir, m.target, m.previous)) return Holds::Old;
    // A journal without sums knows the contents only by the files that held them.
    if (t.dev == m.dev && t.ino == m.newIno) return Holds::New;
    if (m.oldIno != 0 && t.dev == m.dev && t.ino == m.oldIno) return Holds::Old;
    return Holds::Unknown;
}

// The member's new content waits whole in its new file.
bool newWaiting(int dir, const Member& m) {
    if (!look(dir, m.temp).regular) return false;
    return !m.summed || sumOf(dir, m.temp) == m.newSum;
}

bool previousKept(int dir, const Member& m) { return !m.previous.empty() && look(dir, m.previous).regular; }

bool syncDir(int dir) { return ::fsync(dir) == 0; }

// A damaged journal that proves nothing is kept aside under a name no sweep removes.
fs::path keepAside(int dir, const fs::path& folder, const JournalName& jn) {
    for (int n = 0; n < 100; ++n) {
        const std::string aside =
            "." + jn.firstTarget + kDamaged + jn.suffix + (n == 0 ? std::string() : std::to_string(n));
        if (::linkat(dir, jn.file.c_str(), dir, aside.c_str(), 0) == 0) {
            ::unlinkat(dir, jn.file.c_str(), 0);
            syncDir(dir);
            return folder / aside;
        }
        if (errno != EEXIST) break;
    }
    return {};
}

// A journal that cannot be trusted: nothing is done on its word. The previous contents of
// its suffix that lie in the folder are put back over their targets; a new content a
// target holds goes with that, as the set is undone.
std::optional<InterruptedSet> completeByNames(int dir, const fs::path& folder, const JournalName& jn,
                                              const Journal& j) {
    InterruptedSet r;
    r.journal = folder / jn.file;
    r.damaged = true;
    const std::string tail = std::string(kPrevious) + jn.suffix;
    std::vector<std::string> kept;
    if (DIR* d = ::fdopendir(::dup(dir))) {
        ::rewinddir(d);
        while (const dirent* e = ::readdir(d)) {
            const std::string entry = e->d_name;
            if (entry.size() > tail.size() + 1 && entry[0] == '.' &&
                entry.compare(entry.size() - tail.size(), tail.size(), tail) == 0 &&
                plainName(entry.substr(1, entry.size() - tail.size() - 1)) && look(dir, entry).regular)
                kept.push_back(entry);
        }
        ::closedir(d);
    }
    std::sort(kept.begin(), kept.end());
    if (kept.empty()) {
        // A journal cut before its first member (a kill while it was written) names no
        // set: it goes, and nothing is told.
        if (j.members.empty()) {
            ::unlinkat(dir, jn.file.c_str(), 0);
            syncDir(dir);
            return std::nullopt;
        }
        r.keptAside = keepAside(dir, folder, jn);
        if (r.keptAside.empty()) r.failed = true;
        return r;
    }
    for (const std::string& previous : kept) {
        const std::string target = previous.substr(1, previous.size() - tail.size() - 1);
        // The set's own files are no targets.
        if (target == jn.file || std::find(kept.begin(), kept.end(), target) != kept.end()) continue;
        const Entry t = look(dir, target);
        if (t.exists && !t.regular) continue; // no file of the set: left as it is
        if (!look(dir, previous).regular) continue;
        const bool back = sameContent(dir, target, previous) ? ::unlinkat(dir, previous.c_str(), 0) == 0
                                                             : renameIn(dir, previous, target);
        if (back) r.targets.push_back(folder / target);
        else r.failed = true;
    }
    syncDir(dir);
    if (!r.failed) {
        ::unlinkat(dir, jn.file.c_str(), 0);
        syncDir(dir);
    }
    return r;
}

// Finishes or puts back the set of the journal `jn` that a killed process left.
std::optional<InterruptedSet> completeSet(int dir, const fs::path& folder, const JournalName& jn) {
    const Journal j = readJournal(dir, jn);
    if (!j.sound) return completeByNames(dir, folder, jn, j);
    // A journal that names no member names no set.
    if (j.members.empty()) {
        ::unlinkat(dir, jn.file.c_str(), 0);
        syncDir(dir);
        return std::nullopt;
    }
    // A target that holds neither of its set's contents was replaced since; a journal
    // without sums cannot tell that from its own new content, so it is done by names.
    bool allNew = true, allOld = true, replacedSince = false;
    for (const Member& m : j.members) {
        const Holds h = targetHolds(dir, m);
        if (h == Holds::Unknown && !m.summed) return completeByNames(dir, folder, jn, j);
        if (h == Holds::Other || h == Holds::NotAFile || h == Holds::Unknown) {
            replacedSince = true;
            continue;
        }
        allNew = allNew && (h == Holds::New || newWaiting(dir, m));
        allOld = allOld && (m.previous.empty() || h == Holds::Old || previousKept(dir, m));
    }
    // A sound set is finished: its journal was written once every new file was whole on
    // the disk. Where a new content is missing, the targets get their previous contents
    // back as far as they are there. A target replaced since stays as it is, whichever way
    // the others go.
    InterruptedSet r;
    r.journal = folder / jn.file;
    r.forward = allNew;
    r.damaged = !(allNew && allOld) || replacedSince;
    // Each step looks at the member as it is at that moment.
    for (const Member& m : j.members) {
        const Holds h = targetHolds(dir, m);
        if (h == Holds::Unknown) {
            r.failed = true;
        } else if (h == Holds::Other || h == Holds::NotAFile) {
            // Left as it is; only the set's own new file of it goes, and its previous
            // content where the target surely holds another.
            removeRegular(dir, m.temp);
            if (h == Holds::Other) removeRegular(dir, m.previous);
        } else if (r.forward) {
            if (h == Holds::New) r.targets.push_back(folder / m.target);
            else if (newWaiting(dir, m) && renameIn(dir, m.temp, m.target)) r.targets.push_back(folder / m.target);
            else r.failed = true;
        } else if (m.previous.empty()) {
            if (h == Holds::New && ::unlinkat(dir, m.target.c_str(), 0) != 0) r.failed = true;
            else r.targets.push_back(folder / m.target);
            removeRegular(dir, m.temp);
        } else if (h == Holds::Old) {
            r.targets.push_back(folder / m.target);
            removeRegular(dir, m.temp);
        } else if (previousKept(dir, m)) {
            if (renameIn(dir, m.previous, m.target)) r.targets.push_back(folder / m.target);
            else r.failed = true;
            removeRegular(dir, m.temp);
        } else if (!look(dir, m.previous).exists) {
            // Its previous content is gone: it keeps (or gets) its new one.
            if (h == Holds::Absent && newWaiting(dir, m) && !renameIn(dir, m.temp, m.target)) r.failed = true;
            r.lost.push_back(folder / m.target);
        }
    }
    syncDir(dir);
    // A step that failed is tried again from the journal at the next start or unpacking.
    if (r.failed) return r;
    // The kept previous contents go once their targets hold the set's new contents, or
    // their previous ones again.
    for (const Member& m : j.members) {
        if (!previousKept(dir, m)) continue;
        const Holds h = targetHolds(dir, m);
        if (h == (r.forward ? Holds::New : Holds::Old)) ::unlinkat(dir, m.previous.c_str(), 0);
        else if (h != Holds::NotAFile) r.failed = true;
    }
    syncDir(dir);
    if (r.failed) return r;
    ::unlinkat(dir, jn.file.c_str(), 0);
    syncDir(dir);
    return r;
}

} // namespace

void removeLeftovers(const fs::path& target) {
    const std::string name = target.filename().string();
    if (!name.empty()) sweep(folderOf(target), name);
}

void removeLeftoversIn(const fs::path& folder) { sweep(folder.empty() ? fs::path(".") : folder, {}); }

namespace {

fs::path folderOfCall(const fs::path& where) {
    fs::path folder = where.empty() ? fs::path(".") : where;
    if (!folder.has_filename() && folder.has_parent_path() && folder != folder.root_path()) folder = folder.parent_path();
    return folder;
}

// The journals in the folder, by name.
std::vector<JournalName> journalsIn(int dir) {
    std::vector<JournalName> r;
    if (DIR* d = ::fdopendir(::dup(dir))) {
        ::rewinddir(d);
        while (const dirent* e = ::readdir(d)) {
            const std::string entry = e->d_name;
            const Beside b = besideOf(entry, kJournal);
            if (b.pid <= 0 || !plainName(b.target)) continue;
            r.push_back({entry, b.target, entry.substr(1 + b.target.size() + std::string(kJournal).size()), b.pid});
        }
        ::closedir(d);
    }
    std::sort(r.begin(), r.end(), [](const JournalName& a, const JournalName& b) { return a.file < b.file; });
    return r;
}

} // namespace

std::vector<InterruptedSet> completeInterruptedSets(const fs::path& where) {
    const fs::path folder = folderOfCall(where);
    std::vector<InterruptedSet> r;
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return r;
    for (const JournalName& jn : journalsIn(dir)) {
        if (!look(dir, jn.file).regular || processRuns(jn.pid)) continue;
        if (std::optional<InterruptedSet> s = completeSet(dir, folder, jn)) r.push_back(std::move(*s));
    }
    ::close(dir);
    return r;
}

bool claimedByUnfinishedSet(const fs::path& target) {
    const std::string name = target.filename().string();
    const int dir = ::open(folderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return false;
    bool claimed = false;
    for (const JournalName& jn : journalsIn(dir)) {
        // A journal still being written, or one that cannot be read, may name any file.
        const Journal j = readJournal(dir, jn);
        claimed = claimed || !j.sound ||
                  std::any_of(j.members.begin(), j.members.end(), [&](const Member& m) { return m.target == name; });
    }
    ::close(dir);
    return claimed;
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
    if (files.empty()) return true;
    for (const ReplacementFile* f : files)
        if (f == nullptr || !f->finished_ || f->temp_.empty()) return false;
    // A set lies in one folder, each target once: its journal names its members there.
    const fs::path folder = folderOf(files.front()->target_);
    std::set<std::string> names;
    for (const ReplacementFile* f : files)
        if (folderOf(f->target_) != folder || !names.insert(f->target_.filename().string()).second) return false;
    // The members of a set share one suffix: their kept previous contents and the journal
    // are found together.
    const std::string suffix = uniqueSuffix();
    const bool journaled = files.size() > 1;
    const int dir = journaled ? ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC) : -1;
    if (journaled && dir < 0) return false;
    std::vector<Member> members;
    std::vector<fs::path> previous; // the kept previous contents (empty: the target is new)
    bool known = true;
    for (const ReplacementFile* f : files) {
        Member m;
        m.target = f->target_.filename().string();
        m.temp = f->temp_.filename().string();
        struct stat st {};
        known = known && ::lstat(f->temp_.c_str(), &st) == 0;
        m.dev = st.st_dev;
        m.newIno = st.st_ino;
        if (journaled) known = known && (m.newSum = sumOf(dir, m.temp)).known();
        previous.emplace_back();
        if (::lstat(f->target_.c_str(), &st) == 0) {
            m.previous = "." + m.target + kPrevious + suffix;
            m.oldIno = st.st_ino;
            previous.back() = besideName(f->target_, kPrevious, suffix);
            if (journaled && S_ISREG(st.st_mode)) known = known && (m.oldSum = sumOf(dir, m.target)).known();
        }
        members.push_back(std::move(m));
    }
    if (dir >= 0) ::close(dir);
    if (!known) return false;
    // A set of more than one file is named in a journal before its first target changes,
    // so that a kill half-way is finished or put back at the next start or unpacking.
    fs::path journal;
    if (journaled) {
        journal = besideName(files.front()->target_, kJournal, suffix);
        if (!writeJournal(journal, journalText(members))) return false;
    }

    bool ok = true, restored = true;
    std::size_t kept = 0, replaced = 0; // members whose previous content is kept; replaced
    std::vector<bool> linked(files.size(), false);
    for (; kept < files.size(); ++kept) {
        const fs::path& target = files[kept]->target_;
        if (previous[kept].empty()) continue;
        // A second name keeps the previous content while the target is replaced; where
        // the file system has no hard links, it is moved there instead.
        linked[kept] = ::link(target.c_str(), previous[kept].c_str()) == 0;
        if (!linked[kept] && ::rename(target.c_str(), previous[kept].c_str()) != 0) {
            ok = false;
            break;
        }
    }
    if (ok && journaled) syncFolder(folder);
    for (; ok && replaced < files.size(); ++replaced) {
        if (putInPlace(files[replaced]->temp_, files[replaced]->target_) != 0) {
            ok = false;
            break;
        }
        files[replaced]->temp_.clear();
    }
    if (ok) {
        syncFolder(folder);
    } else {
        // The targets already replaced get their previous content back (a target that did
        // not exist is removed again); the others keep theirs.
        for (std::size_t i = 0; i < std::max(kept, replaced); ++i) {
            const fs::path& target = files[i]->target_;
            if (i < replaced) {
                const bool back = previous[i].empty() ? ::unlink(target.c_str()) == 0
                                                      : ::rename(previous[i].c_str(), target.c_str()) == 0;
                restored = restored && back;
            } else if (!previous[i].empty() && i < kept) {
                restored = (linked[i] ? ::unlink(previous[i].c_str()) == 0
                                      : ::rename(previous[i].c_str(), target.c_str()) == 0) &&
                           restored;
            }
        }
        syncFolder(folder);
    }
    // A set put back whole, or done, needs its journal no more; one that could not be put
    // back keeps it for the next start.
    if (!journal.empty() && restored) {
        ::unlink(journal.c_str());
        syncFolder(folder);
    }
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
    finished_ = false;
}

bool replaceFile(const fs::path& target, std::string_view content) {
    ReplacementFile f(target);
    return f.create() && f.write(content.data(), content.size()) && f.commit();
}

} // namespace zv::files
