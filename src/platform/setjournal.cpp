#include "platform/setjournal.h"

#include "platform/atomicfile.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <ctime>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace zv::files {
using namespace journal;
namespace {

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
    unsigned long long dev = 0, ino = 0, size = 0, links = 0;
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
    e.links = static_cast<unsigned long long>(st.st_nlink);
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

// The read permission of group and others on the entry `name` of the folder open at
// `dir` where it is a regular file, else on the folder.
unsigned readBitsOf(int dir, const std::string& name) {
    struct stat st {};
    if ((::fstatat(dir, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode)) && ::fstat(dir, &st) != 0)
        return 0;
    return static_cast<unsigned>(st.st_mode) & 0044u;
}

// The mode of a file the set code makes (a journal, a list of left files): its owner may
// read and write it, and whoever may read the set's targets (`readBits`: their group and
// others read bits, or the folder's before a target is known) may read it, whatever the
// process's umask would let through: a start under another user reads it.
void setModeOfMade(int fd, unsigned readBits) { ::fchmod(fd, static_cast<mode_t>(0600u | (readBits & 0044u))); }

bool renameIn(int dir, const std::string& from, const std::string& to) {
    return ::renameat(dir, from.c_str(), dir, to.c_str()) == 0;
}

// Removes a regular file of the folder (nothing else).
void removeRegular(int dir, const std::string& name) {
    if (look(dir, name).regular) ::unlinkat(dir, name.c_str(), 0);
}

// ---- the writer of a journal of an earlier form ------------------------------------
//
// Journals of the forms 1 to 3 were written without a lock: their writer is told by its
// process number, and in form 3 by the boot it ran in and the time the process started
// after that boot. Such a set counts as being written only while that very process runs
// (and never by this process, which writes the lock's form).

// A small text file read whole (empty when it cannot be read).
std::string readSmall(const std::string& path) {
    std::string r;
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return r;
    char buf[1024];
    for (long n; r.size() < 65536 && (n = readSome(fd, buf, sizeof buf)) > 0;) r.append(buf, static_cast<std::size_t>(n));
    ::close(fd);
    return r;
}

// The identity of the running boot ("" when the system does not tell it).
const std::string& bootId() {
    static const std::string id = [] {
        std::string t = readSmall("/proc/sys/kernel/random/boot_id");
        while (!t.empty() && (t.back() == '\n' || t.back() == ' ')) t.pop_back();
        const bool plain = !t.empty() && t.size() <= 64 && t.find_first_not_of("0123456789abcdefABCDEF-") == std::string::npos;
        return plain ? t : std::string();
    }();
    return id;
}

// A process as the system tells it: whether it is there (ended and zombie processes are
// not), and when it started, in clock ticks after the boot (`known`: the system told).
struct ProcessFacts {
    bool there = false, known = false;
    unsigned long long start = 0;
};

ProcessFacts processFacts(long pid) {
    ProcessFacts f;
    if (pid <= 0) return f;
    f.there = processRuns(pid);
    if (!f.there) return f;
    // The fields after the command name, which is in parentheses and may hold blanks:
    // the state (field 3) first, the start time is field 22.
    const std::string stat = readSmall("/proc/" + std::to_string(pid) + "/stat");
    const std::size_t close = stat.rfind(')');
    if (close == std::string::npos) return f;
    std::vector<std::string> fields;
    std::size_t at = close + 1;
    while (fields.size() < 20) {
        at = stat.find_first_not_of(' ', at);
        if (at == std::string::npos) break;
        const std::size_t end = stat.find(' ', at);
        fields.push_back(stat.substr(at, end == std::string::npos ? std::string::npos : end - at));
        at = end;
    }
    if (fields.size() < 20) return f;
    if (fields[0] == "Z" || fields[0] == "X") {
        f.there = false;
        return f;
    }
    const std::string& t = fields[19];
    const auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), f.start);
    f.known = ec == std::errc() && p == t.data() + t.size();
    return f;
}

double seconds(const struct timespec& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9; }

// When the process started, by the wall clock in seconds (nullopt: not known).
std::optional<double> startedAt(const ProcessFacts& f) {
    const long hz = ::sysconf(_SC_CLK_TCK);
    struct timespec up {}, now {};
    if (!f.known || hz <= 0 || ::clock_gettime(CLOCK_BOOTTIME, &up) != 0 || ::clock_gettime(CLOCK_REALTIME, &now) != 0)
        return std::nullopt;
    return seconds(now) - (seconds(up) - static_cast<double>(f.start) / static_cast<double>(hz));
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
//   "zvset 4 " count "\n", one line per member,
//   "end " sum of the text before "end" "\n"
// A member line: target, new file, previous, each as length ":" bytes, then device, inode
// of the new content, inode of the previous content (0: none), length and sum of the new
// content, length and sum of the previous content (0 0: none), blank-separated.
//
// Its writer holds an exclusive lock (lockNow) on it from the moment it is made, before it
// names anything, until it is removed: a journal whose lock another can take has no
// writer at work. Whoever completes a set holds the same lock while it does, so two
// starts never complete one set at once.
//
// Journals of earlier forms are read too: "zvset 3 " boot " " start " " count "\n" and
// "zvset 2 " count "\n" with the same member lines, and "zvset 1 " count "\n" with the
// member lines up to the inodes and "end\n". Their writer is told as above.

struct Member {
    std::string target, temp, previous; // plain names in the journal's folder
    unsigned long long dev = 0, newIno = 0, oldIno = 0;
    bool summed = false; // the journal gives the contents' sums
    Sum newSum, oldSum;
};

// The writer a form-3 journal names in its head.
struct Writer {
    std::string boot;
    unsigned long long start = 0;
};

std::string memberLine(const Member& m) {
    std::string t;
    const auto name = [&](const std::string& s) { t += std::to_string(s.size()) + ":" + s + " "; };
    const auto num = [&](unsigned long long v, char after) { t += std::to_string(v) + after; };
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
    return t;
}

// A journal as read: the members up to where it can be read, and whether it is sound:
// read whole (its sum right, where it has one), naming each target of its folder once
// (none a database file of the program), with exactly the new file and previous-content
// names the set's own pattern gives.
struct Journal {
    std::vector<Member> members;
    bool sound = false;
    bool readable = false;             // it could be opened as a regular file
    unsigned long long form = 0;       // the form its head names (0: none can be read)
    std::optional<Writer> writer;      // the writer its head names (form 3)
    std::optional<double> written;     // when it was last written (wall clock, seconds)
};

// The journal's own name: "." first target ".zvset" suffix, the suffix "-" process "-" count.
struct JournalName {
    std::string file, firstTarget, suffix;
    long pid = 0;
};

Journal readJournal(int fd, const JournalName& jn) {
    Journal j;
    std::string text;
    if (fd >= 0) {
        j.readable = true;
        struct stat st {};
        if (::fstat(fd, &st) == 0) j.written = seconds(st.st_mtim);
        // A journal names a few files; more than this is no journal of this program.
        char buf[4096];
        for (long n; text.size() < (1u << 20) && (n = ::pread(fd, buf, sizeof buf, static_cast<off_t>(text.size()))) > 0;)
            text.append(buf, static_cast<std::size_t>(n));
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
    if (!number(version, ' ') || version < 1 || version > 4) return j;
    j.form = version;
    if (version == 3) {
        const std::size_t blank = text.find(' ', pos);
        if (blank == std::string::npos || blank == pos || blank - pos > 64) return j;
        Writer w{text.substr(pos, blank - pos), 0};
        pos = blank + 1;
        if (!number(w.start, ' ')) return j;
        j.writer = w;
    }
    if (!number(count, '\n')) return j;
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
        m.summed = version >= 2 && m.newSum.known();
        const std::string newStart = "." + m.target + kNew + "-";
        namesRight = namesRight && plainName(m.target) && !isDatabaseFileName(m.target) &&
                     targets.insert(m.target).second && processOf(m.temp, newStart) == jn.pid &&
                     (m.previous.empty() ? m.oldIno == 0 && !m.oldSum.known()
                                         : m.previous == "." + m.target + kPrevious + jn.suffix && m.oldIno != 0) &&
                     (i != 0 || m.target == jn.firstTarget);
        j.members.push_back(std::move(m));
    }
    // No target is one of the set's own files. Each new file is a file of its own, made by
    // the set for its member alone: no two members name one, and no kept previous content
    // is one (a journal that says so describes what cannot be).
    for (const Member& m : j.members)
        for (const Member& o : j.members) {
            namesRight = namesRight && m.target != jn.file && m.target != o.temp && m.target != o.previous;
            const bool oneNew = &m != &o && m.dev == o.dev && m.newIno == o.newIno;
            const bool keptIsNew = m.oldIno != 0 && m.dev == o.dev && m.oldIno == o.newIno;
            namesRight = namesRight && !oneNew && !keptIsNew;
        }
    const std::string rest = text.substr(pos);
    const bool end = version == 1 ? rest == "end\n"
                                  : rest == "end " + std::to_string(fnv(kFnvStart, text.data(), pos)) + "\n";
    j.sound = end && namesRight;
    return j;
}

// Whether the journal's writer may still be at work on it: its lock is held; for the
// earlier forms, which had no lock, whether the process that wrote it runs (see above).
bool writerRuns(const Opened& o, const JournalName& jn, const Journal& j) {
    if (o.heldElsewhere()) return true;
    // Where no lock can be taken, a journal of the lock's form cannot tell its writer:
    // it may be at work. Those of the earlier forms are told by their own rules.
    const bool earlierForm = j.form >= 1 && j.form <= 3;
    if (o.cannotLock() && !earlierForm) return true;
    if (!earlierForm || jn.pid == static_cast<long>(::getpid())) return false;
    const ProcessFacts p = processFacts(jn.pid);
    if (!p.there) return false;
    if (j.writer && !bootId().empty()) {
        if (j.writer->boot != bootId()) return false;
        return !p.known || p.start == j.writer->start;
    }
    const std::optional<double> started = startedAt(p);
    return !started || !j.written || *started <= *j.written + 1.0;
}

// What a member's target holds at this moment.
enum class Holds { Absent, New, Old, Other, Unknown, NotAFile };

Holds targetHolds(int dir, const Member& m) {
    const Entry t = look(dir, m.target);
    if (!t.exists) return Holds::Absent;
    if (!t.regular) return Holds::NotAFile;
    // The very file that held the previous content still holds it, and the very new file
    // the new content, whatever the sums say.
    if (m.oldIno != 0 && t.dev == m.dev && t.ino == m.oldIno) return Holds::Old;
    if (t.dev == m.dev && t.ino == m.newIno) return Holds::New;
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
    return Holds::Unknown;
}

// The set's own files hold the contents its journal gives: a journal whose sums do not
// fit the new file or the kept previous content it names cannot tell a target's content.
bool filesAsTold(int dir, const Journal& j) {
    for (const Member& m : j.members) {
        if (!m.summed) continue;
        if (look(dir, m.temp).regular && sumOf(dir, m.temp) != m.newSum) return false;
        if (!m.previous.empty() && look(dir, m.previous).regular && sumOf(dir, m.previous) != m.oldSum) return false;
    }
    return true;
}

// The member's new content waits whole in its new file. That it is a file of its own
// (no second name, maybe of a file outside the folder, whose other name the target would
// become) every caller has made sure of first (newFilesOwn).
bool newWaiting(int dir, const Member& m) {
    if (!look(dir, m.temp).regular) return false;
    return !m.summed || sumOf(dir, m.temp) == m.newSum;
}

// The set's new files the folder shows are what the set made: each a file of its own,
// with no second name. A set makes each by a name of its own, so one with another name
// (another member's new file or kept content, or a file anywhere else) is no file of the
// set's making.
bool newFilesOwn(int dir, const Journal& j) {
    for (const Member& m : j.members) {
        const Entry e = look(dir, m.temp);
        if (e.regular && e.links != 1) return false;
    }
    return true;
}

bool previousKept(int dir, const Member& m) { return !m.previous.empty() && look(dir, m.previous).regular; }

bool syncDir(int dir) { return ::fsync(dir) == 0; }

// The set's files that are there but cannot be read (its targets, new files and kept
// previous contents), each once, by name.
std::vector<InterruptedSet::Unreadable> unreadableFilesOf(int dir, const fs::path& folder, const Journal& j) {
    std::set<std::string> names;
    for (const Member& m : j.members)
        for (const std::string* n : {&m.target, &m.temp, &m.previous})
            if (!n->empty()) names.insert(*n);
    std::vector<InterruptedSet::Unreadable> r;
    for (const std::string& n : names)
        if (const int error = readError(dir, n); error != 0) r.push_back({folder / n, error});
    return r;
}

// The list of the files a kept-aside journal left for the user: the kept-aside name and
// ".zvleft". A line a file: "o" (a previous content) or "n" (a new content), its target
// and its name, each as length ":" bytes.
std::string leftListName(const std::string& keptAside) { return keptAside + kLeft; }

// A journal that cannot be trusted (or an entry named like one) is kept aside under a
// name no sweep removes and no later call reads as a journal; it is not overwritten. The
// files it leaves for the user are listed beside it: they stay while it does.
fs::path keepAside(int dir, const fs::path& folder, const JournalName& jn,
                   const std::vector<InterruptedSet::Member>* left = nullptr) {
    for (int n = 0; n < 100; ++n) {
        const std::string aside =
            "." + jn.firstTarget + kDamaged + jn.suffix + (n == 0 ? std::string() : std::to_string(n));
        if (look(dir, aside).exists || look(dir, leftListName(aside)).exists) continue;
        if (left) {
            // The list first: a kill between the two leaves the journal where it was.
            std::string t;
            const auto name = [&t](const std::string& s) { t += " " + std::to_string(s.size()) + ":" + s; };
            for (const InterruptedSet::Member& m : *left)
                for (const auto& [kind, files] : {std::pair{"o", &m.previous}, std::pair{"n", &m.newFiles}})
                    for (const fs::path& f : *files) {
                        t += kind;
                        name(m.target.filename().string());
                        name(f.filename().string());
                        t += "\n";
                    }
            const int fd = ::openat(dir, leftListName(aside).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
            if (fd < 0) {
                if (errno == EEXIST) continue;
                break;
            }
            setModeOfMade(fd, readBitsOf(dir, jn.file));
            bool ok = writeAll(fd, t.data(), t.size());
            ok = ::fsync(fd) == 0 && ok;
            ok = ::close(fd) == 0 && ok;
            if (!ok) {
                ::unlinkat(dir, leftListName(aside).c_str(), 0);
                break;
            }
        }
        if (::renameat2(dir, jn.file.c_str(), dir, aside.c_str(), RENAME_NOREPLACE) == 0) {
            syncDir(dir);
            return folder / aside;
        }
        // A file system that cannot rename without replacing: a second name, then the first goes.
        if ((errno == EINVAL || errno == ENOSYS) && ::linkat(dir, jn.file.c_str(), dir, aside.c_str(), 0) == 0) {
            ::unlinkat(dir, jn.file.c_str(), 0);
            syncDir(dir);
            return folder / aside;
        }
        const bool taken = errno == EEXIST;
        if (left) ::unlinkat(dir, leftListName(aside).c_str(), 0);
        if (!taken) break;
    }
    return {};
}

// The files a kept-aside journal's list names that are still there, by target, as the
// members it leaves for the user. `listed` answers whether there is a list.
std::vector<InterruptedSet::Member> listedLeft(int dir, const fs::path& folder, const std::string& aside, bool& listed) {
    std::vector<InterruptedSet::Member> r;
    std::string text;
    listed = false;
    if (const int fd = openRegular(dir, leftListName(aside)); fd >= 0) {
        listed = true;
        char buf[4096];
        for (long n; text.size() < (1u << 20) && (n = readSome(fd, buf, sizeof buf)) > 0;)
            text.append(buf, static_cast<std::size_t>(n));
        ::close(fd);
    }
    std::size_t pos = 0;
    const auto name = [&](std::string& s) {
        if (pos >= text.size() || text[pos] != ' ') return false;
        unsigned long long n = 0;
        const char* const b = text.data() + pos + 1;
        const auto [p, ec] = std::from_chars(b, text.data() + text.size(), n);
        if (ec != std::errc() || p == b || p == text.data() + text.size() || *p != ':') return false;
        pos = static_cast<std::size_t>(p - text.data()) + 1;
        if (n > text.size() - pos) return false;
        s = text.substr(pos, static_cast<std::size_t>(n));
        pos += static_cast<std::size_t>(n);
        return true;
    };
    std::map<std::string, InterruptedSet::Member> byTarget;
    while (pos < text.size()) {
        const char kind = text[pos++];
        std::string target, file;
        if ((kind != 'o' && kind != 'n') || !name(target) || !name(file) || pos >= text.size() || text[pos] != '\n') break;
        ++pos;
        if (!plainName(target) || !plainName(file) || !look(dir, file).regular) continue;
        InterruptedSet::Member& m = byTarget[target];
        m.target = folder / target;
        (kind == 'o' ? m.previous : m.newFiles).push_back(folder / file);
    }
    for (auto& [t, m] : byTarget) r.push_back(std::move(m));
    return r;
}

// A name a replacement gives its own files (no target of a set).
bool setFileName(const std::string& name) {
    for (const char* tag : {kNew, kPrevious, kJournal, kDamaged})
        if (besideOf(name, tag).pid > 0) return true;
    return false;
}

// A set whose journal cannot be trusted: nothing is moved or removed on its word. The
// files the folder shows of the set's process by name, the previous contents kept and
// the new files, stay as they are and are told by target, so that the user can choose
// (none of a database file of the program: no set has one). The journal is kept aside.
// A readable journal cut before its first member, with no previous content kept by the
// process, names no set (a kill while it was written, before any target changed): it
// goes without a word.
std::optional<InterruptedSet> leaveForUser(int dir, const fs::path& folder, const JournalName& jn, const Journal& j) {
    std::map<std::string, std::vector<std::string>> kept, fresh; // by target
    if (DIR* d = ::fdopendir(::dup(dir))) {
        ::rewinddir(d);
        while (const dirent* e = ::readdir(d)) {
            const std::string entry = e->d_name;
            if (!look(dir, entry).regular) continue;
            for (const auto& [tag, into] : {std::pair{kPrevious, &kept}, std::pair{kNew, &fresh}}) {
                const Beside b = besideOf(entry, tag);
                if (b.pid == jn.pid && plainName(b.target) && !setFileName(b.target) && !isDatabaseFileName(b.target))
                    (*into)[b.target].push_back(entry);
            }
        }
        ::closedir(d);
    }
    if (kept.empty() && j.readable && j.members.empty()) {
        ::unlinkat(dir, jn.file.c_str(), 0);
        syncDir(dir);
        return std::nullopt;
    }
    std::set<std::string> targets;
    for (const auto& [t, names] : kept) targets.insert(t);
    for (const auto& [t, names] : fresh) targets.insert(t);
    if (j.sound)
        for (const Member& m : j.members) targets.insert(m.target);
    InterruptedSet r;
    r.journal = folder / jn.file;
    for (const std::string& t : targets) {
        InterruptedSet::Member m{folder / t, InterruptedSet::Outcome::Left, {}, {}, {}};
        if (kept.count(t))
            for (const std::string& n : kept[t]) m.previous.push_back(folder / n);
        if (fresh.count(t))
            for (const std::string& n : fresh[t]) m.newFiles.push_back(folder / n);
        std::sort(m.previous.begin(), m.previous.end());
        std::sort(m.newFiles.begin(), m.newFiles.end());
        r.members.push_back(std::move(m));
    }
    r.keptAside = keepAside(dir, folder, jn, &r.members);
    r.failed = r.keptAside.empty();
    return r;
}

// Finishes or puts back the set of the journal `jn` that a process now gone left.
std::optional<InterruptedSet> completeSet(int dir, const fs::path& folder, const JournalName& jn, const Journal& j) {
    using Outcome = InterruptedSet::Outcome;
    if (!j.sound) return leaveForUser(dir, folder, jn, j);
    // A set some of whose files this process cannot read (another user's) cannot be told
    // by its contents: it waits whole, its journal claiming its targets, until a call
    // that can read them all finishes or undoes it. Its journal is no less trusted.
    if (std::vector<InterruptedSet::Unreadable> u = unreadableFilesOf(dir, folder, j); !u.empty()) {
        InterruptedSet r;
        r.journal = folder / jn.file;
        r.filesCannotRead = std::move(u);
        for (const Member& m : j.members) r.members.push_back({folder / m.target, Outcome::Waiting, {}, {}, {}});
        return r;
    }
    if (!filesAsTold(dir, j) || !newFilesOwn(dir, j)) return leaveForUser(dir, folder, jn, j);
    // A journal that names no member names no set.
    if (j.members.empty()) {
        ::unlinkat(dir, jn.file.c_str(), 0);
        syncDir(dir);
        return std::nullopt;
    }
    // A target that holds neither of its set's contents was replaced since; a journal
    // without sums cannot tell that from its own new content: it is left to the user.
    bool allNew = true;
    for (const Member& m : j.members) {
        const Holds h = targetHolds(dir, m);
        if (h == Holds::Unknown && !m.summed) return leaveForUser(dir, folder, jn, j);
        if (h == Holds::Other || h == Holds::NotAFile || h == Holds::Unknown) continue;
        allNew = allNew && (h == Holds::New || newWaiting(dir, m));
    }
    // A sound set is finished: its journal was written once every new file was whole on
    // the disk. Where a new content is missing, the targets get their previous contents
    // back as far as they are there. A target replaced since stays as it is, whichever way
    // the others go.
    InterruptedSet r;
    r.journal = folder / jn.file;
    const bool forward = allNew;
    // Each step looks at the member as it is at that moment.
    for (const Member& m : j.members) {
        const Holds h = targetHolds(dir, m);
        const auto tell = [&](Outcome o) { r.members.push_back({folder / m.target, o, {}, {}, {}}); };
        if (h == Holds::Unknown) {
            r.failed = true;
        } else if (h == Holds::Other) {
            // Left as it is; only the set's own new file of it goes, and its previous
            // content, as the target surely holds another.
            removeRegular(dir, m.temp);
            removeRegular(dir, m.previous);
            tell(Outcome::ReplacedSince);
        } else if (h == Holds::NotAFile) {
            // Something that is no file stands under the target's name: it stays, and so
            // does the previous content kept, told where it lies.
            removeRegular(dir, m.temp);
            r.members.push_back({folder / m.target, Outcome::NotAFile, {}, {}, {}});
            if (previousKept(dir, m)) r.members.back().previous.push_back(folder / m.previous);
        } else if (forward) {
            if (h == Holds::New || (newWaiting(dir, m) && renameIn(dir, m.temp, m.target))) tell(Outcome::Finished);
            else r.failed = true;
        } else if (m.previous.empty()) {
            // It did not exist before the set: its new content goes again.
            if (h == Holds::New) {
                if (::unlinkat(dir, m.target.c_str(), 0) == 0) tell(Outcome::Removed);
                else r.failed = true;
            }
            removeRegular(dir, m.temp);
        } else if (h == Holds::Old) {
            // It never lost its previous content: nothing is done to it, nothing told.
            removeRegular(dir, m.temp);
        } else if (previousKept(dir, m)) {
            if (renameIn(dir, m.previous, m.target)) tell(Outcome::PutBack);
            else r.failed = true;
            removeRegular(dir, m.temp);
        } else if (!look(dir, m.previous).exists) {
            // Its previous content is gone: it keeps (or gets) its new one.
            if (h == Holds::Absent && newWaiting(dir, m) && !renameIn(dir, m.temp, m.target)) r.failed = true;
            tell(Outcome::Lost);
        } else {
            // Something that is no file stands under the previous content's name.
            r.members.push_back({folder / m.target, Outcome::Left, {folder / m.previous}, {}, {}});
            if (look(dir, m.temp).regular) r.members.back().newFiles.push_back(folder / m.temp);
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
        if (h == (forward ? Holds::New : Holds::Old)) {
            // A name that cannot be removed (another user's file in a folder where only
            // owners may) is told; the set is done all the same.
            if (::unlinkat(dir, m.previous.c_str(), 0) != 0 && errno != ENOENT) {
                const fs::path name = folder / m.previous;
                r.members.push_back({folder / m.target, Outcome::NameKept, {name}, {}, {refusalOf(name, errno)}});
            }
        } else if (h != Holds::NotAFile) {
            r.failed = true;
        }
    }
    syncDir(dir);
    if (r.failed) return r;
    ::unlinkat(dir, jn.file.c_str(), 0);
    syncDir(dir);
    return r;
}

// The names in the folder.
std::vector<std::string> entriesIn(int dir) {
    std::vector<std::string> r;
    if (DIR* d = ::fdopendir(::dup(dir))) {
        ::rewinddir(d);
        while (const dirent* e = ::readdir(d)) r.emplace_back(e->d_name);
        ::closedir(d);
    }
    std::sort(r.begin(), r.end());
    return r;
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

// Beside a journal that cannot be read: the files of its set that cannot be read either,
// as far as their names tell them (its first target, the previous contents kept under
// its suffix, the new files of its process, and their targets), each once.
std::vector<InterruptedSet::Unreadable> unreadableFilesBeside(int dir, const fs::path& folder, const JournalName& jn) {
    std::set<std::string> names{jn.firstTarget};
    for (const std::string& entry : entriesIn(dir)) {
        for (const char* tag : {kPrevious, kNew}) {
            const Beside b = besideOf(entry, tag);
            if (b.pid != jn.pid || !plainName(b.target) || setFileName(b.target)) continue;
            if (tag == kPrevious && entry != "." + b.target + kPrevious + jn.suffix) continue;
            names.insert(entry);
            names.insert(b.target);
        }
    }
    std::vector<InterruptedSet::Unreadable> r;
    for (const std::string& n : names)
        if (const int error = readError(dir, n); error != 0) r.push_back({folder / n, error});
    return r;
}

// A journal kept aside by an earlier version that may be taken up again: of a form with
// sums, whole, its set's files all readable and holding the contents it gives, its new
// files of their own (newFilesOwn), each target
// holding its new or its previous content or missing, and the set able to go one way
// whole (every new content there, or every previous one). Such a journal was kept aside
// only because its set's files could not be read then (or they changed and changed back):
// it is as good as any journal found now.
bool mayTakeUp(int dir, const Journal& j) {
    if (!j.sound || j.form < 2 || j.members.empty()) return false;
    for (const Member& m : j.members)
        if (!m.summed) return false;
    if (!unreadableFilesOf(dir, {}, j).empty() || !filesAsTold(dir, j) || !newFilesOwn(dir, j)) return false;
    bool forward = true, backward = true;
    for (const Member& m : j.members) {
        const Holds h = targetHolds(dir, m);
        if (h != Holds::New && h != Holds::Old && h != Holds::Absent) return false;
        forward = forward && (h == Holds::New || newWaiting(dir, m));
        backward = backward && (h == Holds::Old || m.previous.empty() || previousKept(dir, m));
    }
    return forward || backward;
}

// Journals an earlier version kept aside, that may be taken up (mayTakeUp), get their
// own name back (and their list of left files goes): the completion then finishes or
// undoes their sets as any other. Called only where no other process is at a set of the
// folder. Answers the journals' own names.
std::set<std::string> takeUpKeptAside(int dir) {
    std::set<std::string> r;
    const std::string damaged = kDamaged;
    for (const std::string& entry : entriesIn(dir)) {
        const Beside b = besideOf(entry, kDamaged);
        if (b.pid <= 0 || !plainName(b.target) || setFileName(b.target) || !look(dir, entry).regular) continue;
        const std::string suffix = entry.substr(1 + b.target.size() + damaged.size());
        const JournalName jn{"." + b.target + kJournal + suffix, b.target, suffix, b.pid};
        if (look(dir, jn.file).exists) continue;
        const int fd = openRegular(dir, entry);
        if (fd < 0) continue;
        const Journal j = readJournal(fd, jn);
        ::close(fd);
        if (!mayTakeUp(dir, j)) continue;
        bool back = ::renameat2(dir, entry.c_str(), dir, jn.file.c_str(), RENAME_NOREPLACE) == 0;
        // A file system that cannot rename without replacing: a second name, then the first goes.
        if (!back && (errno == EINVAL || errno == ENOSYS) && ::linkat(dir, entry.c_str(), dir, jn.file.c_str(), 0) == 0) {
            ::unlinkat(dir, entry.c_str(), 0);
            back = true;
        }
        if (!back) continue;
        removeRegular(dir, leftListName(entry));
        syncDir(dir);
        r.insert(jn.file);
    }
    return r;
}

} // namespace

std::vector<InterruptedSet> completeInterruptedSets(const fs::path& where) {
    const fs::path folder = folderOfCall(where);
    std::vector<InterruptedSet> r;
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return r;
    // Where no other process is at a set of this folder, none starts one meanwhile. Each
    // journal's own lock keeps a writer's set, and another completion, apart either way.
    const SetsLock lock(folder, std::chrono::milliseconds(0));
    const std::set<std::string> takenUp = lock.held() ? takeUpKeptAside(dir) : std::set<std::string>();
    for (const JournalName& jn : journalsIn(dir)) {
        const Entry e = look(dir, jn.file);
        if (!e.exists) continue;
        if (!e.regular) {
            // No journal this program writes (those are regular files from the first
            // byte): it names no set and is only kept aside.
            InterruptedSet s;
            s.journal = folder / jn.file;
            s.keptAside = keepAside(dir, folder, jn);
            s.failed = s.keptAside.empty();
            r.push_back(std::move(s));
            continue;
        }
        const Opened o(dir, jn.file);
        if (o.unreadable()) {
            // It may name any file of the folder: nothing is done on its word. Told where
            // no other process is at a set here (one may be just making its journal).
            if (lock.held()) {
                InterruptedSet s;
                s.journal = folder / jn.file;
                s.cannotRead = o.openError();
                s.filesCannotRead = unreadableFilesBeside(dir, folder, jn);
                r.push_back(std::move(s));
            }
            continue;
        }
        if (!o.heldElsewhere() && o.gone()) continue;
        const Journal j = readJournal(o.fd(), jn);
        if (writerRuns(o, jn, j)) continue;
        if (std::optional<InterruptedSet> s = completeSet(dir, folder, jn, j)) {
            s->takenUp = takenUp.count(jn.file) != 0;
            r.push_back(std::move(*s));
        }
    }
    ::close(dir);
    return r;
}

std::vector<InterruptedSet> keptAsideSets(const fs::path& where) {
    const fs::path folder = folderOfCall(where);
    std::vector<InterruptedSet> r;
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return r;
    for (const std::string& entry : entriesIn(dir)) {
        if (besideOf(entry, kDamaged).pid <= 0) continue;
        InterruptedSet s;
        s.journal = s.keptAside = folder / entry;
        bool listed = false;
        s.members = listedLeft(dir, folder, entry, listed);
        r.push_back(std::move(s));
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
        if (claimed || !look(dir, jn.file).regular) continue;
        const Opened o(dir, jn.file);
        // A journal that cannot be read may name any file of its folder.
        if (o.unreadable()) {
            claimed = true;
            continue;
        }
        if (!o.heldElsewhere() && o.gone()) continue;
        const Journal j = readJournal(o.fd(), jn);
        const bool names =
            std::any_of(j.members.begin(), j.members.end(), [&](const Member& m) { return m.target == name; });
        // A set whose writer is gone keeps its targets while it waits for a call that can
        // read all its files.
        if (!writerRuns(o, jn, j)) {
            claimed = names && j.sound && !unreadableFilesOf(dir, {}, j).empty();
            continue;
        }
        // A journal still being written may name any file of its folder.
        claimed = !j.sound || names;
    }
    ::close(dir);
    return claimed;
}

std::optional<UnreadableJournal> unreadableJournalBeside(const fs::path& target) {
    const int dir = ::open(folderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return std::nullopt;
    std::optional<UnreadableJournal> r;
    for (const JournalName& jn : journalsIn(dir)) {
        if (!look(dir, jn.file).regular) continue;
        const Opened o(dir, jn.file);
        if (!o.unreadable()) continue;
        r = UnreadableJournal{folderOf(target) / jn.file, o.openError()};
        break;
    }
    ::close(dir);
    return r;
}

namespace journal {

int readError(int dir, const std::string& name) {
    if (!look(dir, name).regular) return 0;
    const int fd = ::openat(dir, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd >= 0) {
        ::close(fd);
        return 0;
    }
    return errno == ENOENT || errno == ELOOP ? 0 : errno;
}

Claims claimsOfJournals(const fs::path& where) {
    const fs::path folder = folderOfCall(where);
    Claims r;
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return r;
    for (const JournalName& jn : journalsIn(dir)) {
        if (r.all || !look(dir, jn.file).regular) continue;
        const Opened o(dir, jn.file);
        if (o.unreadable()) {
            r.all = true;
            continue;
        }
        if (!o.heldElsewhere() && o.gone()) continue;
        const Journal j = readJournal(o.fd(), jn);
        r.all = !j.sound;
        for (const Member& m : j.members) r.targets.insert(m.target);
    }
    ::close(dir);
    return r;
}

KeptForUser keptForUser(const fs::path& where) {
    const fs::path folder = folderOfCall(where);
    KeptForUser r;
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return r;
    const std::string left = kLeft;
    for (const std::string& entry : entriesIn(dir)) {
        // A list whose journal the user removed lists nothing any more.
        if (entry.size() > left.size() && entry.compare(entry.size() - left.size(), left.size(), left) == 0) {
            const std::string aside = entry.substr(0, entry.size() - left.size());
            if (besideOf(aside, kDamaged).pid > 0 && !look(dir, aside).exists) removeRegular(dir, entry);
            continue;
        }
        const Beside b = besideOf(entry, kDamaged);
        if (b.pid <= 0 || !look(dir, entry).regular) continue;
        bool listed = false;
        for (const InterruptedSet::Member& m : listedLeft(dir, folder, entry, listed)) {
            for (const fs::path& f : m.previous) r.names.insert(f.filename().string());
            for (const fs::path& f : m.newFiles) r.names.insert(f.filename().string());
        }
        // Kept aside before journals listed what they left: every file of its process stays.
        if (!listed) r.processes.insert(b.pid);
    }
    ::close(dir);
    return r;
}

Writing::Writing(const fs::path& firstTarget) {
    dir_ = ::open(folderOf(firstTarget).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir_ < 0) return;
    // Another process may get in the way once (a name taken, a completion that took the
    // empty file first and removes it as a journal of no set): another name is then tried
    // once. A journal that cannot be locked or checked is removed at once.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const std::string suffix = uniqueSuffix();
        const fs::path file = besideName(firstTarget, kJournal, suffix);
        const std::string name = file.filename().string();
        const int fd = ::openat(dir_, name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            return;
        }
        // Locked before it names anything; locked, but no longer under its name: taken.
        const bool locked = lockNow(fd);
        const int why = locked ? EWOULDBLOCK : errno;
        const bool mine = sameFile(fd, dir_, name);
        if (!locked || !mine) {
            if (mine) ::unlinkat(dir_, name.c_str(), 0);
            ::close(fd);
            errno = why;
            if (why == EWOULDBLOCK || why == EINTR) continue;
            return;
        }
        readBits_ = readBitsOf(dir_, firstTarget.filename().string());
        setModeOfMade(fd, readBits_);
        fd_ = fd;
        file_ = file;
        suffix_ = suffix;
        return;
    }
}

Writing::~Writing() {
    if (fd_ >= 0) {
        // A journal not written whole names no change yet; one whose set could not be put
        // back stays for the next start, which finds its lock free once this one goes.
        if (!written_ && !removed_) ::unlinkat(dir_, file_.filename().c_str(), 0);
        ::close(fd_);
    }
    if (dir_ >= 0) ::close(dir_);
}

bool Writing::add(const fs::path& target, const fs::path& temp, const fs::path& previous) {
    if (fd_ < 0) return false;
    Member m;
    m.target = target.filename().string();
    m.temp = temp.filename().string();
    m.previous = previous.filename().string();
    struct stat st {};
    if (::fstatat(dir_, m.temp.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return false;
    m.dev = st.st_dev;
    m.newIno = st.st_ino;
    // Whoever may read a target (its new file has the target's mode) may read the journal.
    if ((static_cast<unsigned>(st.st_mode) & 0044u & ~readBits_) != 0) {
        readBits_ |= static_cast<unsigned>(st.st_mode) & 0044u;
        setModeOfMade(fd_, readBits_);
    }
    m.newSum = sumOf(dir_, m.temp);
    if (!m.newSum.known()) return false;
    if (!m.previous.empty()) {
        if (::fstatat(dir_, m.target.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return false;
        m.oldIno = st.st_ino;
        if (S_ISREG(st.st_mode) && !(m.oldSum = sumOf(dir_, m.target)).known()) return false;
    }
    lines_ += memberLine(m);
    ++count_;
    return true;
}

bool Writing::write() {
    if (fd_ < 0) return false;
    std::string t = "zvset 4 " + std::to_string(count_) + "\n" + lines_;
    t += "end " + std::to_string(fnv(kFnvStart, t.data(), t.size())) + "\n";
    bool ok = writeAll(fd_, t.data(), t.size());
    ok = ok && ::fsync(fd_) == 0;
    written_ = ok && syncDir(dir_);
    return written_;
}

void Writing::remove() {
    if (fd_ < 0 || removed_) return;
    ::unlinkat(dir_, file_.filename().c_str(), 0);
    syncDir(dir_);
    removed_ = true;
}

} // namespace journal

FolderCommit commitSetInFolder(const fs::path& folder, const std::vector<ReplacementFile*>& files,
                               const std::vector<std::string>& alsoSwept, std::chrono::milliseconds waitForOtherCopy,
                               const std::function<void()>& onTick) {
    using Outcome = FolderCommit::Outcome;
    FolderCommit r;
    const SetsLock lock(folder, waitForOtherCopy, onTick);
    if (!lock.held()) {
        // A set of no file has nothing to wait for.
        if (files.empty()) return r;
        if (lock.cannotLock()) {
            r.outcome = Outcome::CannotLock;
            r.refusal = {folderOfCall(folder), lock.cannotLockAnswer(), false};
            return r;
        }
        if (lock.lockFileError() != 0) {
            r.outcome = Outcome::LockFileUnreadable;
            r.unreadable = {SetsLock::lockFile(folder), lock.lockFileError()};
            return r;
        }
        if (lock.folderError() != 0) {
            r.outcome = Outcome::FolderNotWritable;
            r.refusal = {folderOfCall(folder), lock.folderError(), false};
            return r;
        }
        if (lock.folderReadError() != 0) {
            r.outcome = Outcome::FolderUnreadable;
            r.refusal = {folderOfCall(folder), lock.folderReadError(), false};
            return r;
        }
        r.outcome = Outcome::BeingReplaced;
        // Told by a target the other process's set claims, where its journal names one yet.
        r.claimed = files.front()->target().filename().string();
        for (const ReplacementFile* f : files)
            if (claimedByUnfinishedSet(f->target())) {
                r.claimed = f->target().filename().string();
                break;
            }
        return r;
    }
    // A set a killed replacement left half done is made whole first, then what killed
    // replacements left beside the targets goes (or, a previous content whose target is
    // missing, is put back).
    r.interrupted = completeInterruptedSets(folder);
    std::set<std::string> swept;
    const auto sweep = [&](const std::string& name) {
        if (name.empty() || !swept.insert(name).second) return;
        InterruptedSet back = removeLeftovers(folder / name);
        if (!back.members.empty()) r.interrupted.push_back(std::move(back));
    };
    for (const ReplacementFile* f : files) sweep(f->target().filename().string());
    for (const std::string& name : alsoSwept) sweep(name);
    // A journal there that cannot be read claims every target until it can be read.
    if (!files.empty())
        if (const auto u = unreadableJournalBeside(files.front()->target())) {
            r.outcome = Outcome::JournalUnreadable;
            r.unreadable = *u;
            return r;
        }
    // So does a set that waits for a call that can read all its files, for its targets.
    for (const InterruptedSet& s : r.interrupted) {
        if (s.filesCannotRead.empty() || s.cannotRead != 0) continue;
        for (const ReplacementFile* f : files)
            if (std::any_of(s.members.begin(), s.members.end(),
                            [&](const InterruptedSet::Member& m) { return m.target.filename() == f->target().filename(); })) {
                r.outcome = Outcome::SetUnreadable;
                r.waiting = s;
                return r;
            }
    }
    // A set another running process is still replacing keeps its targets: committing
    // over them would be undone or lost with it. One that another process is just
    // completing is done in a moment.
    const auto until = std::chrono::steady_clock::now() + waitForOtherCopy;
    for (const ReplacementFile* f : files)
        while (claimedByUnfinishedSet(f->target())) {
            if (std::chrono::steady_clock::now() >= until) {
                r.outcome = Outcome::BeingReplaced;
                r.claimed = f->target().filename().string();
                return r;
            }
            if (onTick) onTick();
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    // A set of more than one file tells each target's previous content in its journal:
    // a target this process cannot read refuses it, by name.
    if (files.size() > 1) {
        const int dir = ::open(folderOfCall(folder).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        for (const ReplacementFile* f : files) {
            const int error = dir >= 0 ? readError(dir, f->target().filename().string()) : 0;
            if (error == 0) continue;
            r.outcome = Outcome::TargetUnreadable;
            r.unreadableTarget = {f->target(), error};
            break;
        }
        if (dir >= 0) ::close(dir);
        if (r.outcome == Outcome::TargetUnreadable) return r;
    }
    // A target this user may not replace refuses the set before anything is made.
    for (const ReplacementFile* f : files)
        if (std::optional<Refusal> refused = cannotReplace(f->target())) {
            r.outcome = Outcome::NotReplaceable;
            r.refusal = std::move(*refused);
            return r;
        }
    if (!commitTogether(files, &r.notPutBack, &r.refusal)) r.outcome = Outcome::Failed;
    return r;
}

bool isDatabaseFileName(const std::string& name) {
    std::string lower = name;
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    const auto endsWith = [&](const std::string& tail) {
        return lower.size() > tail.size() && lower.compare(lower.size() - tail.size(), tail.size(), tail) == 0;
    };
    return endsWith(".db") || endsWith(".db-journal") || endsWith(".db-wal") || endsWith(".db-shm");
}

bool InterruptedSet::worthTelling() const {
    if (!keptAside.empty() || cannotRead != 0 || !filesCannotRead.empty() || takenUp) return true;
    const auto all = [&](Outcome o) {
        return std::all_of(members.begin(), members.end(), [o](const Member& m) { return m.outcome == o; });
    };
    return !members.empty() && !all(Outcome::Finished) && !all(Outcome::ReplacedSince);
}

} // namespace zv::files
