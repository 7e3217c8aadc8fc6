#include "platform/atomicfile.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <map>
#include <mutex>
#include <optional>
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

// ---- who wrote a journal ------------------------------------------------------------
//
// A process number alone does not name a writer: after the writer ended, another process
// (this program's own next start, often, after a reboot) may get the same number. A
// journal therefore names its writer by the boot it ran in and the time the process
// started after that boot; a set counts as being written only while that very process
// runs.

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

// The journals this process is writing or working through at this moment, by folder
// (device and inode) and name. A journal of this process's number that is not among them
// was left by a call that has returned (a set it could not put back), or by an earlier
// process of the same number.
std::string inFlightKey(int dir, const std::string& name) {
    struct stat st {};
    if (::fstat(dir, &st) != 0) return {};
    return std::to_string(st.st_dev) + ":" + std::to_string(st.st_ino) + "/" + name;
}
std::mutex& inFlightLock() {
    static std::mutex m;
    return m;
}
std::set<std::string>& inFlight() {
    static std::set<std::string> s;
    return s;
}
struct InFlight {
    std::string name;
    explicit InFlight(std::string n) : name(std::move(n)) {
        const std::lock_guard<std::mutex> l(inFlightLock());
        inFlight().insert(name);
    }
    ~InFlight() {
        const std::lock_guard<std::mutex> l(inFlightLock());
        inFlight().erase(name);
    }
    InFlight(const InFlight&) = delete;
    InFlight& operator=(const InFlight&) = delete;
};
bool beingWrittenHere(const std::string& name) {
    const std::lock_guard<std::mutex> l(inFlightLock());
    return inFlight().count(name) != 0;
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
//   "zvset 3 " boot " " start " " count "\n", one line per member,
//   "end " sum of the text before "end" "\n"
// boot: the identity of the boot the writer ran in; start: the writer's start time in
// clock ticks after that boot. A member line: target, new file, previous, each as
// length ":" bytes, then device, inode of the new content, inode of the previous content
// (0: none), length and sum of the new content, length and sum of the previous content
// (0 0: none), blank-separated. Where the system does not tell the writer's identity, the
// head is "zvset 2 " count "\n". Journals of the first form ("zvset 1", the member line
// up to the inodes, "end\n") are read too.
//
// A journal of the forms 1 and 2 does not name its writer's start: its process counts as
// its writer only while it runs, is not this process (which writes form 3), and started
// before the journal was last written (with a second's grace for the clocks).

struct Member {
    std::string target, temp, previous; // plain names in the journal's folder
    unsigned long long dev = 0, newIno = 0, oldIno = 0;
    bool summed = false; // the journal gives the contents' sums
    Sum newSum, oldSum;
};

// The writer a journal names in its head.
struct Writer {
    std::string boot;
    unsigned long long start = 0;
};

std::optional<Writer> thisWriter() {
    const ProcessFacts self = processFacts(::getpid());
    if (bootId().empty() || !self.known) return std::nullopt;
    return Writer{bootId(), self.start};
}

std::string journalText(const std::vector<Member>& members, const std::optional<Writer>& writer) {
    std::string t = writer ? "zvset 3 " + writer->boot + " " + std::to_string(writer->start) + " " : "zvset 2 ";
    t += std::to_string(members.size()) + "\n";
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
// read whole (its sum right, where it has one), naming each target of its folder once
// (none a database file of the program), with exactly the new file and previous-content
// names the set's own pattern gives.
struct Journal {
    std::vector<Member> members;
    bool sound = false;
    bool readable = false;             // it could be opened as a regular file
    std::optional<Writer> writer;      // the writer its head names (form 3)
    std::optional<double> written;     // when it was last written (wall clock, seconds)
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
        j.readable = true;
        struct stat st {};
        if (::fstat(fd, &st) == 0) j.written = seconds(st.st_mtim);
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
    if (!number(version, ' ') || version < 1 || version > 3) return j;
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

// Whether the journal's writer may still be at work on it (see above).
bool writerRuns(int dir, const JournalName& jn, const Journal& j) {
    if (jn.pid == static_cast<long>(::getpid())) return beingWrittenHere(inFlightKey(dir, jn.file));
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

// The member's new content waits whole in its new file.
bool newWaiting(int dir, const Member& m) {
    if (!look(dir, m.temp).regular) return false;
    return !m.summed || sumOf(dir, m.temp) == m.newSum;
}

bool previousKept(int dir, const Member& m) { return !m.previous.empty() && look(dir, m.previous).regular; }

bool syncDir(int dir) { return ::fsync(dir) == 0; }

// A journal that cannot be trusted (or an entry named like one) is kept aside under a
// name no sweep removes and no later call reads as a journal; it is not overwritten.
fs::path keepAside(int dir, const fs::path& folder, const JournalName& jn) {
    for (int n = 0; n < 100; ++n) {
        const std::string aside =
            "." + jn.firstTarget + kDamaged + jn.suffix + (n == 0 ? std::string() : std::to_string(n));
        if (::renameat2(dir, jn.file.c_str(), dir, aside.c_str(), RENAME_NOREPLACE) == 0) {
            syncDir(dir);
            return folder / aside;
        }
        if (errno == EEXIST) continue;
        if (errno != EINVAL && errno != ENOSYS) break;
        // A file system that cannot rename without replacing: a second name, then the first goes.
        if (::linkat(dir, jn.file.c_str(), dir, aside.c_str(), 0) == 0) {
            ::unlinkat(dir, jn.file.c_str(), 0);
            syncDir(dir);
            return folder / aside;
        }
        if (errno != EEXIST) break;
    }
    return {};
}

// A name a replacement gives its own files (no target of a set).
bool setFileName(const std::string& name) {
    for (const char* tag : {kNew, kPrevious, kJournal, kDamaged})
        if (besideOf(name, tag).pid > 0) return true;
    return false;
}

// A set whose journal cannot be trusted: nothing is moved or removed on its word. The
// files the folder shows of the set's process by name, the previous contents kept and
// the new files, stay as they are and are told by target, so that the user can choose;
// only a new file whose bytes another file of the folder holds goes. The journal is kept
// aside. A readable journal cut before its first member, with no previous content kept
// by the process, names no set (a kill while it was written, before any target changed):
// it goes without a word.
std::optional<InterruptedSet> leaveForUser(int dir, const fs::path& folder, const JournalName& jn, const Journal& j) {
    std::map<std::string, std::vector<std::string>> kept, fresh; // by target
    std::vector<std::string> files;                              // the folder's regular files
    if (DIR* d = ::fdopendir(::dup(dir))) {
        ::rewinddir(d);
        while (const dirent* e = ::readdir(d)) {
            const std::string entry = e->d_name;
            if (!look(dir, entry).regular) continue;
            files.push_back(entry);
            for (const auto& [tag, into] : {std::pair{kPrevious, &kept}, std::pair{kNew, &fresh}}) {
                const Beside b = besideOf(entry, tag);
                if (b.pid == jn.pid && plainName(b.target) && !setFileName(b.target)) (*into)[b.target].push_back(entry);
            }
        }
        ::closedir(d);
    }
    if (kept.empty() && j.readable && j.members.empty()) {
        ::unlinkat(dir, jn.file.c_str(), 0);
        syncDir(dir);
        return std::nullopt;
    }
    // A new file goes only where another file holds the same bytes.
    for (auto& [target, names] : fresh) {
        for (auto it = names.begin(); it != names.end();) {
            const bool held = std::any_of(files.begin(), files.end(), [&](const std::string& o) {
                return o != *it && look(dir, o).size == look(dir, *it).size && sameContent(dir, o, *it);
            });
            if (held && ::unlinkat(dir, it->c_str(), 0) == 0) {
                files.erase(std::find(files.begin(), files.end(), *it));
                it = names.erase(it);
            } else {
                ++it;
            }
        }
    }
    syncDir(dir);
    std::set<std::string> targets;
    for (const auto& [t, names] : kept) targets.insert(t);
    for (const auto& [t, names] : fresh)
        if (!names.empty()) targets.insert(t);
    if (j.sound)
        for (const Member& m : j.members) targets.insert(m.target);
    InterruptedSet r;
    r.journal = folder / jn.file;
    for (const std::string& t : targets) {
        InterruptedSet::Member m{folder / t, InterruptedSet::Outcome::Left, {}, {}};
        if (kept.count(t))
            for (const std::string& n : kept[t]) m.previous.push_back(folder / n);
        if (fresh.count(t))
            for (const std::string& n : fresh[t]) m.newFiles.push_back(folder / n);
        std::sort(m.previous.begin(), m.previous.end());
        std::sort(m.newFiles.begin(), m.newFiles.end());
        r.members.push_back(std::move(m));
    }
    r.keptAside = keepAside(dir, folder, jn);
    r.failed = r.keptAside.empty();
    return r;
}

// Finishes or puts back the set of the journal `jn` that a process now gone left.
std::optional<InterruptedSet> completeSet(int dir, const fs::path& folder, const JournalName& jn, const Journal& j) {
    using Outcome = InterruptedSet::Outcome;
    if (!j.sound || !filesAsTold(dir, j)) return leaveForUser(dir, folder, jn, j);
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
        const auto tell = [&](Outcome o) { r.members.push_back({folder / m.target, o, {}, {}}); };
        if (h == Holds::Unknown) {
            r.failed = true;
        } else if (h == Holds::Other || h == Holds::NotAFile) {
            // Left as it is; only the set's own new file of it goes, and its previous
            // content where the target surely holds another.
            removeRegular(dir, m.temp);
            if (h == Holds::Other) removeRegular(dir, m.previous);
            tell(Outcome::ReplacedSince);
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
            tell(Outcome::PutBack);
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
            r.members.push_back({folder / m.target, Outcome::Left, {folder / m.previous}, {}});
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
        if (h == (forward ? Holds::New : Holds::Old)) ::unlinkat(dir, m.previous.c_str(), 0);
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
        const Journal j = readJournal(dir, jn);
        if (writerRuns(dir, jn, j)) continue;
        if (std::optional<InterruptedSet> s = completeSet(dir, folder, jn, j)) r.push_back(std::move(*s));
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
        const Journal j = readJournal(dir, jn);
        if (!writerRuns(dir, jn, j)) continue;
        // A journal still being written may name any file of its folder.
        claimed = !j.sound ||
                  std::any_of(j.members.begin(), j.members.end(), [&](const Member& m) { return m.target == name; });
    }
    ::close(dir);
    return claimed;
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
    if (!keptAside.empty()) return true;
    const auto all = [&](Outcome o) {
        return std::all_of(members.begin(), members.end(), [o](const Member& m) { return m.outcome == o; });
    };
    return !members.empty() && !all(Outcome::Finished) && !all(Outcome::ReplacedSince);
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
        if (folderOf(f->target_) != folder || !names.insert(f->target_.filename().string()).second ||
            isDatabaseFileName(f->target_.filename().string()))
            return false;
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
    const fs::path journal = journaled ? besideName(files.front()->target_, kJournal, suffix) : fs::path();
    const std::string journalKey = journaled ? inFlightKey(dir, journal.filename().string()) : std::string();
    if (dir >= 0) ::close(dir);
    if (!known) return false;
    // A set of more than one file is named in a journal before its first target changes,
    // so that a kill half-way is finished or put back at the next start or unpacking.
    // While this call runs, a completion in this process leaves its journal alone.
    std::optional<InFlight> inFlight;
    if (journaled) {
        inFlight.emplace(journalKey);
        if (!writeJournal(journal, journalText(members, thisWriter()))) return false;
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
