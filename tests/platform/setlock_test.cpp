// The locks that keep copies of the program apart at the files they replace, whatever
// kind of lock each copy can take: a copy whose flock fails meets one whose flock works,
// at every point of a set and at every look at a journal; two that may only read a
// journal never both hold it; a file carrying a folder's lock that another user left is
// taken, or told as what it is, and never stays for good.
#include "platform/atomicfile.h"
#include "platform/sqlite_db.h"
#include "leftover_files.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// How a copy of the program can lock its files: both kinds as the system gives them;
// flock failing (ENOLCK: a network file system without its lock service, or the kernel
// out of lock records) with record locks working; flock carried as a record lock of the
// process, as some FUSE file systems carry it (it refuses the process's own open file
// description locks on the same file); record locks failing with flock working (a
// network mount that flocks locally and has no record-lock service); or neither.
enum class Art { Beide, OhneFlock, FlockAlsRecord, OhneRecord, Keine };

const char* name(Art a) {
    switch (a) {
    case Art::Beide: return "both kinds";
    case Art::OhneFlock: return "flock fails";
    case Art::FlockAlsRecord: return "flock carried as a record lock";
    case Art::OhneRecord: return "record locks fail";
    case Art::Keine: return "no lock";
    }
    return "";
}

bool nimmtRecord(Art a) { return a != Art::OhneRecord && a != Art::Keine; }

int ohneSperre(int, int) {
    errno = ENOLCK;
    return -1;
}

void sperrtWie(Art a) {
    zv::files::setRecordLockFunction(nullptr);
    if (!nimmtRecord(a)) zv::files::setRecordLockFunction([](int, int, struct flock*) { return ohneSperre(0, 0); });
    switch (a) {
    case Art::Beide:
    case Art::OhneRecord: zv::files::setFlockFunction(nullptr); break;
    case Art::OhneFlock:
    case Art::Keine: zv::files::setFlockFunction(ohneSperre); break;
    case Art::FlockAlsRecord:
        zv::files::setFlockFunction([](int fd, int op) {
            struct flock l {};
            l.l_whence = SEEK_SET;
            const int mode = ::fcntl(fd, F_GETFL);
            l.l_type = (op & LOCK_UN) != 0 ? F_UNLCK : (mode & O_ACCMODE) != O_RDONLY ? F_WRLCK : F_RDLCK;
            if (::fcntl(fd, F_SETLK, &l) == 0) return 0;
            if (errno == EACCES || errno == EAGAIN) errno = EWOULDBLOCK;
            return -1;
        });
        break;
    }
}

// This process locks as `a` while the object lives.
class SperrtWie {
public:
    explicit SperrtWie(Art a) { sperrtWie(a); }
    ~SperrtWie() { sperrtWie(Art::Beide); }
    SperrtWie(const SperrtWie&) = delete;
    SperrtWie& operator=(const SperrtWie&) = delete;
};

// Whether the file descriptor is open on a file whose name holds `teil`.
bool aufDatei(int fd, const std::string& teil) {
    char ziel[4096];
    const ssize_t n = ::readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), ziel, sizeof ziel - 1);
    return n > 0 && std::string(ziel, static_cast<std::size_t>(n)).find(teil) != std::string::npos;
}

// Another copy of the program in a process of its own: it locks as `art`, runs `run`,
// which stops it (SIGSTOP) where it is to be looked at, and is killed when the object
// goes.
class Kopie {
public:
    Kopie(Art art, const std::function<void()>& run) : pid_(::fork()) {
        if (pid_ == 0) {
            sperrtWie(art);
            run();
            ::_exit(0);
        }
        int status = 0;
        stopped_ = pid_ > 0 && ::waitpid(pid_, &status, WUNTRACED) == pid_ && WIFSTOPPED(status);
        if (pid_ > 0 && !stopped_) pid_ = 0;
    }
    ~Kopie() { toeten(); }
    Kopie(const Kopie&) = delete;
    Kopie& operator=(const Kopie&) = delete;
    // Whether it stopped where it was to stop.
    bool haelt() const { return stopped_; }
    // Kills it; once this returns, it is gone and the system has dropped its locks.
    void toeten() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        pid_ = 0;
    }
    // Lets it go on to its end; its exit code (-1: killed).
    int weiter() {
        if (pid_ <= 0) return -1;
        ::kill(pid_, SIGCONT);
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = 0;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    pid_t pid_ = 0;
    bool stopped_ = false;
};

void halt() { ::raise(SIGSTOP); }

// The points of a set at which a copy is looked at by another.
struct Punkt {
    const char* was;
    bool ohneLinks;
    // Installs, in the copy's process, what stops it there.
    std::function<void()> halteDort;
};

// Stops at the first write to the set's journal (the copy holds its folder's lock and
// its journal's, which names nothing yet).
void amJournal() {
    zv::files::setWriteFunction([](int fd, const char* p, std::size_t n) -> long {
        static bool einmal = false;
        if (!einmal && aufDatei(fd, ".zvset-")) {
            einmal = true;
            halt();
        }
        return static_cast<long>(::write(fd, p, n));
    });
}

// Stops before the rename number `n` of its set.
std::function<void()> vorUmbenennung(int n) {
    return [n] {
        zv::files::setRenameFunction([n](const char* von, const char* nach) {
            static int umbenannt = 0;
            if (umbenannt++ == n) halt();
            return ::rename(von, nach);
        });
    };
}

std::vector<Punkt> punkte() {
    return {
        {"at its journal", false, amJournal},
        {"before its first rename", false, vorUmbenennung(0)},
        {"between its renames", false, vorUmbenennung(1)},
        {"a moved aside, no hard links", true, vorUmbenennung(1)},
        {"between its renames, no hard links", true, vorUmbenennung(3)},
    };
}

std::vector<std::string> ohneTargets(const fs::path& d) {
    std::vector<std::string> r;
    for (const std::string& n : zvtest::namesIn(d))
        if (n[0] == '.' && n != ".zvsets") r.push_back(n);
    return r;
}

// The pair as it stands: "alt", "neu", "2" (the other copy's) or what it is.
std::string paar(const zvtest::TempDir& dir) {
    const std::string a = fs::exists(dir.path() / "a.csv") ? dir.read("a.csv") : "(none)";
    const std::string b = fs::exists(dir.path() / "b.csv") ? dir.read("b.csv") : "(none)";
    if (a == "A alt" && b == "B alt") return "alt";
    if (a == "A neu" && b == "B neu") return "neu";
    if (a == "A2" && b == "B2") return "2";
    return a + " / " + b;
}

// The pair replaced as one set into the folder by this process, waiting `warten` for
// another copy's set there.
zv::files::FolderCommit setzeZwei(const zvtest::TempDir& dir, std::chrono::milliseconds warten) {
    std::vector<std::unique_ptr<zv::files::ReplacementFile>> files;
    std::vector<zv::files::ReplacementFile*> alle;
    for (const auto& [ziel, inhalt] : {std::pair{"a.csv", "A2"}, std::pair{"b.csv", "B2"}}) {
        files.push_back(std::make_unique<zv::files::ReplacementFile>(dir.path() / ziel));
        EXPECT_TRUE(files.back()->create() && files.back()->write(inhalt, 2) && files.back()->finish());
        alle.push_back(files.back().get());
    }
    return zv::files::commitSetInFolder(dir.path(), alle, {}, warten);
}

} // namespace

// Two copies whose flock differs (one fails where the other's works, in either order),
// the first stopped at each point of a set: the second is kept out of the folder (its set
// is refused as another copy's, and changes nothing), a start of the second leaves the
// set alone and so does its sweep, which removes none of the first copy's files, and the
// set claims its targets. Once the first is killed there, the second's start makes the
// pair whole (a second whose flock fails leaves the new files no set takes up, which a
// sweep whose flock works removes) and its own set then goes in. A replacement of one file at work keeps its
// new file from the other copy's sweep alike.
// a.csv and b.csv of dir with their old contents, and what a copy runs to replace both as
// one set, stopped at point p.
std::function<void()> beideErsetzenBis(zvtest::TempDir& dir, const Punkt& p) {
    dir.write("a.csv", "A alt");
    dir.write("b.csv", "B alt");
    return [&dir, &p] {
        std::optional<zvtest::LinksFail> keineLinks;
        if (p.ohneLinks) keineLinks.emplace();
        p.halteDort();
        zvtest::replaceSet({{dir.path() / "a.csv", "A neu"}, {dir.path() / "b.csv", "B neu"}});
    };
}

TEST(SetLock, TwoCopiesWhoseFlockDiffersKeepEachOtherOutAtEveryPointOfASet) {
    using Outcome = zv::files::FolderCommit::Outcome;
    for (const auto& [erste, zweite] : {std::pair{Art::Beide, Art::OhneFlock}, std::pair{Art::OhneFlock, Art::Beide},
                                        std::pair{Art::FlockAlsRecord, Art::OhneFlock},
                                        std::pair{Art::Beide, Art::FlockAlsRecord}})
        for (const Punkt& p : punkte()) {
            SCOPED_TRACE(std::string(p.was) + "; the first: " + name(erste) + ", the second: " + name(zweite));
            zvtest::TempDir dir;
            Kopie w(erste, beideErsetzenBis(dir, p));
            ASSERT_TRUE(w.haelt());
            const std::string vorher = paar(dir);
            const std::vector<std::string> seine = ohneTargets(dir.path());
            const bool journal = !zvtest::fileBeginning(dir.path(), ".a.csv.zvset-").empty();
            {
                const SperrtWie wie(zweite);
                EXPECT_EQ(setzeZwei(dir, std::chrono::milliseconds(200)).outcome, Outcome::BeingReplaced);
                EXPECT_TRUE(zv::files::completeInterruptedSets(dir.path()).empty());
                zv::files::removeLeftoversIn(dir.path());
                EXPECT_EQ(zv::files::claimedByUnfinishedSet(dir.path() / "b.csv"), journal);
                EXPECT_EQ(paar(dir), vorher);
                EXPECT_EQ(ohneTargets(dir.path()), seine);
            }
            w.toeten();
            {
                const SperrtWie wie(zweite);
                zv::files::completeInterruptedSets(dir.path());
                zv::files::removeLeftoversIn(dir.path());
            }
            // A sweep whose flock fails cannot tell the killed copy's new files that no set
            // takes up from those of a writer that holds its flock alone: they stay, and a
            // sweep whose flock works removes them.
            if (zweite == Art::OhneFlock) {
                for (const std::string& n : ohneTargets(dir.path()))
                    EXPECT_NE(n.find(".zvtmp-"), std::string::npos) << n;
                zv::files::removeLeftoversIn(dir.path());
            }
            const SperrtWie wie(zweite);
            const std::string danach = paar(dir);
            EXPECT_TRUE(danach == "alt" || danach == "neu") << danach;
            EXPECT_EQ(zvtest::namesIn(dir.path()), (std::vector<std::string>{"a.csv", "b.csv"}));
            EXPECT_EQ(setzeZwei(dir, std::chrono::milliseconds(200)).outcome, Outcome::Done);
            EXPECT_EQ(paar(dir), "2");
            EXPECT_EQ(zvtest::namesIn(dir.path()), (std::vector<std::string>{"a.csv", "b.csv"}));
        }

    for (const auto& [erste, zweite] : {std::pair{Art::Beide, Art::OhneFlock}, std::pair{Art::OhneFlock, Art::Beide}}) {
        SCOPED_TRACE(std::string("one file; the first: ") + name(erste) + ", the second: " + name(zweite));
        zvtest::TempDir dir;
        dir.write("liste.txt", "alt");
        Kopie w(erste, [&] {
            vorUmbenennung(0)();
            zv::files::replaceFile(dir.path() / "liste.txt", "neu");
        });
        ASSERT_TRUE(w.haelt());
        const std::vector<std::string> seine = ohneTargets(dir.path());
        ASSERT_EQ(seine.size(), 1u);
        {
            const SperrtWie wie(zweite);
            zv::files::removeLeftoversIn(dir.path());
            zv::files::removeLeftovers(dir.path() / "liste.txt");
            EXPECT_EQ(ohneTargets(dir.path()), seine) << "its writer is at work";
        }
        EXPECT_EQ(w.weiter(), 0);
        EXPECT_EQ(dir.read("liste.txt"), "neu");
        EXPECT_EQ(zvtest::namesIn(dir.path()), std::vector<std::string>{"liste.txt"});
    }
}

// A copy that can take no record lock (its flock works or not), beside another copy
// stopped at each point of a set: it is refused as in a folder that cannot lock, finishes
// none of the set and removes none of its files, also once the other is killed (whether
// a copy is at work cannot be told); a start that can lock then makes the pair whole.
TEST(SetLock, ACopyThatCanTakeNoRecordLockLeavesAnotherCopysSetAloneAtEveryPoint) {
    using Outcome = zv::files::FolderCommit::Outcome;
    for (const auto& [erste, zweite] : {std::pair{Art::OhneFlock, Art::OhneRecord},
                                        std::pair{Art::Beide, Art::OhneRecord}, std::pair{Art::OhneFlock, Art::Keine}})
        for (const Punkt& p : punkte()) {
            SCOPED_TRACE(std::string(p.was) + "; the first: " + name(erste) + ", the second: " + name(zweite));
            zvtest::TempDir dir;
            Kopie w(erste, beideErsetzenBis(dir, p));
            ASSERT_TRUE(w.haelt());
            const std::string vorher = paar(dir);
            const std::vector<std::string> seine = zvtest::namesIn(dir.path());
            const auto laesstStehen = [&] {
                const SperrtWie wie(zweite);
                if (zweite == Art::Keine) {
                    // No lock of any kind: not even a new file of the set is written.
                    zv::files::ReplacementFile f(dir.path() / "a.csv");
                    EXPECT_FALSE(f.create());
                    EXPECT_TRUE(f.lockRefusal().refused());
                } else {
                    EXPECT_EQ(setzeZwei(dir, std::chrono::milliseconds(200)).outcome, Outcome::CannotLock);
                }
                EXPECT_TRUE(zv::files::completeInterruptedSets(dir.path()).empty());
                zv::files::removeLeftoversIn(dir.path());
                EXPECT_EQ(paar(dir), vorher);
                EXPECT_EQ(zvtest::namesIn(dir.path()), seine);
            };
            laesstStehen();
            w.toeten();
            laesstStehen();
            zv::files::completeInterruptedSets(dir.path());
            zv::files::removeLeftoversIn(dir.path());
            const std::string danach = paar(dir);
            EXPECT_TRUE(danach == "alt" || danach == "neu") << danach;
            EXPECT_EQ(zvtest::namesIn(dir.path()), (std::vector<std::string>{"a.csv", "b.csv"}));
        }
}

// The lock of one file under each pair of ways two copies can lock: while one holds it,
// the other cannot take it, whether each opened the file for writing or may only read it
// (a journal or lock file of another user). Two that may only read it, also where flock
// fails, never both hold it. One copy's own two kinds never refuse each other, also where
// flock is carried as a record lock; it is free again once the holder is gone.
TEST(SetLock, OneFilesLockIsHeldByOneCopyWhateverKindEachCanTake) {
    const Art arten[] = {Art::Beide, Art::OhneFlock, Art::FlockAlsRecord};
    zvtest::TempDir dir;
    const fs::path datei = dir.path() / "x";
    dir.write("x", "");
    for (const Art erste : arten)
        for (const Art zweite : arten)
            for (const bool ersteLiest : {false, true})
                for (const bool zweiteLiest : {false, true}) {
                    SCOPED_TRACE(std::string(name(erste)) + (ersteLiest ? " reading" : " writing") + " / " +
                                 name(zweite) + (zweiteLiest ? " reading" : " writing"));
                    Kopie w(erste, [&] {
                        const int fd = ::open(datei.c_str(), ersteLiest ? O_RDONLY : O_RDWR);
                        if (fd < 0 || !zv::files::journal::lockNow(fd)) ::_exit(1);
                        halt();
                    });
                    ASSERT_TRUE(w.haelt());
                    {
                        const SperrtWie wie(zweite);
                        const int fd = ::open(datei.c_str(), zweiteLiest ? O_RDONLY : O_RDWR);
                        ASSERT_GE(fd, 0);
                        EXPECT_FALSE(zv::files::journal::lockNow(fd));
                        EXPECT_EQ(errno, EWOULDBLOCK);
                        ::close(fd);
                    }
                    w.toeten();
                    const SperrtWie wie(zweite);
                    const int fd = ::open(datei.c_str(), zweiteLiest ? O_RDONLY : O_RDWR);
                    EXPECT_TRUE(zv::files::journal::lockNow(fd));
                    ::close(fd);
                }
}

// A lock refused with EACCES or EAGAIN (what a security profile without the lock right or
// a mount without its lock service answers to every lock, while the query is answered)
// is another copy's only where the query shows that copy's lock in the way: a file's
// lock is then refused with the system's reason (EAGAIN as "no locks available"), the
// folder's sets lock says that the folder cannot lock, making nothing, and a
// copy at work on the file is still met. A flock refused with EACCES is no flock held
// elsewhere: the record lock alone holds the file.
TEST(SetLock, ALockRefusedIsAnotherCopysOnlyWhereTheQueryShowsOne) {
    for (const int fehler : {EACCES, EAGAIN}) {
        SCOPED_TRACE(fehler == EACCES ? "EACCES" : "EAGAIN");
        zvtest::TempDir dir;
        dir.write("x", "");
        const fs::path datei = dir.path() / "x";
        const std::vector<std::string> namen = zvtest::namesIn(dir.path());
        {
            const zvtest::LocksFail verweigert(0, fehler, zvtest::RecordCommands::Taking);
            const int fd = ::open(datei.c_str(), O_RDWR | O_CLOEXEC);
            ASSERT_GE(fd, 0);
            EXPECT_FALSE(zv::files::journal::lockNow(fd));
            EXPECT_EQ(errno, fehler == EACCES ? EACCES : ENOLCK);
            ::close(fd);
        }
        {
            const zvtest::LocksFail verweigert(fehler, fehler, zvtest::RecordCommands::Taking);
            const zv::files::SetsLock lock(dir.path(), std::chrono::milliseconds(0));
            EXPECT_FALSE(lock.held());
            EXPECT_TRUE(lock.cannotLock());
            EXPECT_EQ(zvtest::namesIn(dir.path()), namen);
        }
        // Another copy at work on the file: its lock is in the way.
        Kopie w(Art::Beide, [&] {
            const int fd = ::open(datei.c_str(), O_RDWR);
            if (fd < 0 || !zv::files::journal::lockNow(fd)) ::_exit(1);
            halt();
        });
        ASSERT_TRUE(w.haelt());
        const zvtest::LocksFail verweigert(0, fehler, zvtest::RecordCommands::Taking);
        const int fd = ::open(datei.c_str(), O_RDWR | O_CLOEXEC);
        EXPECT_FALSE(zv::files::journal::lockNow(fd));
        EXPECT_EQ(errno, EWOULDBLOCK);
        ::close(fd);
    }
    zvtest::TempDir dir;
    dir.write("x", "");
    const zvtest::LocksFail flockVerweigert(EACCES);
    const int fd = ::open((dir.path() / "x").c_str(), O_RDWR | O_CLOEXEC);
    EXPECT_TRUE(zv::files::journal::lockNow(fd));
    ::close(fd);
}

// The lock of a folder's sets under each way a copy can lock, in one process and in two.
// A copy that can take no record lock in the folder never holds it, whether its flock
// works or not (it would not meet a copy whose flock fails, and SQLite locks nothing
// there): the folder is told as one that cannot lock, and nothing is left in it. Of two
// copies, whatever kind each can take, at most one holds it, and the file that carries
// it is removed only by its holder, as it lets go.
TEST(SetLock, AFoldersLockIsHeldOnlyWithRecordLocksAndByOneCopyAtATime) {
    const Art arten[] = {Art::Beide, Art::OhneFlock, Art::FlockAlsRecord, Art::OhneRecord, Art::Keine};
    zvtest::TempDir dir;
    const fs::path sperrdatei = zv::files::SetsLock::lockFile(dir.path());
    for (const Art art : arten) {
        SCOPED_TRACE(std::string("one copy: ") + name(art));
        const SperrtWie wie(art);
        EXPECT_EQ(zv::files::cannotLockIn(dir.path()), !nimmtRecord(art));
        {
            const zv::files::SetsLock lock(dir.path(), std::chrono::milliseconds(0));
            EXPECT_EQ(lock.held(), nimmtRecord(art));
            EXPECT_EQ(lock.cannotLock(), !nimmtRecord(art));
        }
        EXPECT_TRUE(zvtest::namesIn(dir.path()).empty());
    }
    for (const Art erste : arten)
        for (const Art zweite : arten) {
            SCOPED_TRACE(std::string("the first: ") + name(erste) + ", the second: " + name(zweite));
            Kopie w(erste, [&] {
                int gehalten = 0;
                {
                    const zv::files::SetsLock lock(dir.path(), std::chrono::milliseconds(0));
                    gehalten = lock.held() ? 1 : 0;
                    halt();
                }
                ::_exit(gehalten);
            });
            ASSERT_TRUE(w.haelt());
            struct stat seine {};
            const bool da = ::stat(sperrdatei.c_str(), &seine) == 0;
            EXPECT_EQ(da, nimmtRecord(erste));
            {
                const SperrtWie wie(zweite);
                EXPECT_EQ(zv::files::cannotLockIn(dir.path()), !nimmtRecord(zweite));
                const zv::files::SetsLock lock(dir.path(), std::chrono::milliseconds(0));
                EXPECT_EQ(lock.held(), !nimmtRecord(erste) && nimmtRecord(zweite));
                EXPECT_EQ(lock.cannotLock(), !nimmtRecord(zweite));
            }
            struct stat jetzt {};
            EXPECT_EQ(::stat(sperrdatei.c_str(), &jetzt) == 0, da) << "removed by a copy that did not hold it";
            if (da) {
                EXPECT_EQ(jetzt.st_ino, seine.st_ino);
            }
            EXPECT_EQ(w.weiter(), nimmtRecord(erste) ? 1 : 0);
            EXPECT_TRUE(zvtest::namesIn(dir.path()).empty());
        }
}

// A network mount that locks its folders on the local machine alone and takes no record
// lock on its files: in a folder that holds no file yet, whether record locks work can be
// asked only of the folder, which says they do. The lock of the folder's sets then finds
// that the file beside the sets takes none: it is not held, and the folder is told as one
// that cannot lock at once, not after waiting for another copy; the file it made stays,
// as another copy may have taken it meanwhile (only a holder removes it), and once the
// folder holds it, the question asks it and finds the truth.
TEST(SetLock, WhereOnlyTheFolderTakesARecordLockTheSetsLockIsNotHeldAndItsFileStays) {
    zvtest::TempDir dir;
    zv::files::setRecordLockFunction([](int fd, int command, struct flock* l) {
        struct stat st {};
        if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) return ::fcntl(fd, command, l);
        errno = ENOLCK;
        return -1;
    });
    EXPECT_FALSE(zv::files::cannotLockIn(dir.path()));
    {
        const zv::files::SetsLock lock(dir.path());
        EXPECT_FALSE(lock.held());
        EXPECT_TRUE(lock.cannotLock());
    }
    EXPECT_EQ(zvtest::namesIn(dir.path()), std::vector<std::string>{".zvsets"});
    EXPECT_TRUE(zv::files::cannotLockIn(dir.path()));
    zv::files::setRecordLockFunction(nullptr);
}

namespace {

// Whether a process other than this one can take a write lock on all of `file` (no lock of
// this process is left on it).
bool freiFuerAndere(const fs::path& file) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int fd = ::open(file.c_str(), O_RDWR);
        struct flock l {};
        l.l_type = F_WRLCK;
        l.l_whence = SEEK_SET;
        ::_exit(fd >= 0 && ::fcntl(fd, F_OFD_SETLK, &l) == 0 ? 0 : 1);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// How a system answers record locks: as it is; every command refused; a lock taken (or
// let go) refused while the query is answered (an NFSv3 mount whose status service is
// not running); the same with EACCES (a security profile without the lock right, which
// the query does not meet); the query refused while locks are taken.
struct Antwortart {
    const char* was;
    int fehler;                   // errno of what is refused (0: nothing)
    zvtest::RecordCommands welche; // what is refused
    int antwort;                  // what the question answers
};

const Antwortart kAntwortarten[] = {
    {"locks work", 0, zvtest::RecordCommands::All, 0},
    {"every command refused", ENOLCK, zvtest::RecordCommands::All, ENOLCK},
    {"the lock refused, the query answered", ENOLCK, zvtest::RecordCommands::Taking, ENOLCK},
    {"the lock refused as by a security profile", EACCES, zvtest::RecordCommands::Taking, EACCES},
    {"the lock refused with EAGAIN, the query answered", EAGAIN, zvtest::RecordCommands::Taking, ENOLCK},
    {"the query refused, locks taken", ENOLCK, zvtest::RecordCommands::Query, 0},
};

// The record-lock command as a system of that kind answers it.
int antwortetWie(const Antwortart& art, int fd, int command, struct flock* l) {
    const bool query = command == F_OFD_GETLK || command == F_GETLK;
    if (art.fehler != 0 &&
        (art.welche == zvtest::RecordCommands::All || (art.welche == zvtest::RecordCommands::Query) == query)) {
        errno = art.fehler;
        return -1;
    }
    return ::fcntl(fd, command, l);
}

// The question asked of `folder` where the system answers as `art` does; the names of
// the files it asked go into `gefragt`.
zv::files::RecordLockAnswer FrageWie(const fs::path& folder, const Antwortart& art, std::set<std::string>& gefragt) {
    zv::files::setRecordLockFunction([&](int fd, int command, struct flock* l) {
        char ziel[4096];
        const ssize_t n = ::readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), ziel, sizeof ziel - 1);
        gefragt.insert(n > 0 ? fs::path(std::string(ziel, static_cast<std::size_t>(n))).filename().string() : "?");
        return antwortetWie(art, fd, command, l);
    });
    const zv::files::RecordLockAnswer a = zv::files::askRecordLocks(folder);
    zv::files::setRecordLockFunction(nullptr);
    return a;
}

} // namespace

// Whether record locks can be taken in a folder is asked by taking one, as SQLite takes
// its locks, without making a file, of a file the folder holds (a database file too, or a
// file this user may only read) or of the folder itself where it holds none: a system
// that answers the query and refuses the lock is told so, one that refuses the query and
// takes the lock is not, and nothing is made in the folder. The lock is let go at once,
// also on a database file the question keeps open. A file held by another copy's lock
// answers that locks work, also where the query is refused.
TEST(SetLock, TheRecordLockQuestionTakesTheLockItAsksAboutAndMakesNoFile) {
    const struct {
        const char* name;
        std::vector<std::string> dateien;
    } faelle[] = {{"empty", {}}, {"a database only", {"daten.db"}}, {"a file", {"a.csv", "daten.db"}},
                  {"a hidden file only", {".zvsets"}}};
    for (const auto& f : faelle)
        for (const Antwortart& art : kAntwortarten) {
            SCOPED_TRACE(std::string(f.name) + "; " + art.was);
            zvtest::TempDir dir;
            for (const std::string& d : f.dateien) dir.write(d, "x");
            const std::vector<std::string> namen = zvtest::namesIn(dir.path());
            std::set<std::string> gefragt;
            const zv::files::RecordLockAnswer a = FrageWie(dir.path(), art, gefragt);
            EXPECT_TRUE(a.asked);
            EXPECT_EQ(a.error, art.antwort);
            EXPECT_EQ(gefragt, std::set<std::string>{f.dateien.empty() ? dir.path().filename().string() : f.dateien[0]});
            EXPECT_EQ(zvtest::namesIn(dir.path()), namen);
            if (!f.dateien.empty()) {
                EXPECT_TRUE(freiFuerAndere(dir.path() / f.dateien[0]));
            }
        }
    // While the question holds its lock, another process takes every lock SQLite and the
    // old table engine take (the engine's records, stations and probe below 2^31, its
    // share byte at 2^40): the question's byte is none of theirs.
    {
        zvtest::TempDir dir;
        dir.write("a.csv", "x");
        int frei = -1;
        zv::files::setRecordLockFunction([&](int fd, int command, struct flock* l) {
            const int r = ::fcntl(fd, command, l);
            if (r != 0 || command != F_OFD_SETLK || l->l_type != F_RDLCK) return r;
            const pid_t pid = ::fork();
            if (pid == 0) {
                const int andere = ::open((dir.path() / "a.csv").c_str(), O_RDWR);
                for (const auto& [start, laenge] : {std::pair<off_t, off_t>{0, off_t{1} << 31},
                                                    std::pair<off_t, off_t>{off_t{1} << 40, 1}}) {
                    struct flock w {};
                    w.l_type = F_WRLCK;
                    w.l_whence = SEEK_SET;
                    w.l_start = start;
                    w.l_len = laenge;
                    if (andere < 0 || ::fcntl(andere, F_OFD_SETLK, &w) != 0) ::_exit(1);
                }
                ::_exit(0);
            }
            int status = 0;
            ::waitpid(pid, &status, 0);
            frei = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            return r;
        });
        const zv::files::RecordLockAnswer a = zv::files::askRecordLocks(dir.path());
        zv::files::setRecordLockFunction(nullptr);
        EXPECT_EQ(a.error, 0);
        EXPECT_EQ(frei, 0);
    }
    // A file another copy holds (its record lock on the whole file) answers that locks work.
    for (const Antwortart& art : {kAntwortarten[0], kAntwortarten[4]}) {
        SCOPED_TRACE(std::string("held by another copy; ") + art.was);
        zvtest::TempDir dir;
        dir.write("a.csv", "x");
        Kopie andere(Art::Beide, [&] {
            const int fd = ::open((dir.path() / "a.csv").c_str(), O_RDWR);
            if (fd < 0 || !zv::files::journal::lockNow(fd)) ::_exit(1);
            halt();
        });
        ASSERT_TRUE(andere.haelt());
        zv::files::setRecordLockFunction([&](int fd, int command, struct flock* l) { return antwortetWie(art, fd, command, l); });
        const zv::files::RecordLockAnswer a = zv::files::askRecordLocks(dir.path());
        zv::files::setRecordLockFunction(nullptr);
        EXPECT_TRUE(a.asked);
        EXPECT_EQ(a.error, 0);
    }
}

// SQLite of this process holds its lock on a database (a write transaction begun: its
// RESERVED byte) when the question picks that database to ask: the question keeps the
// file open (closing any descriptor of it would drop every record lock of this process on
// it), so another process still sees SQLite's lock, and a writer there is kept out.
TEST(SetLock, TheRecordLockQuestionKeepsTheLocksSQLiteOfThisProcessHolds) {
    zvtest::TempDir dir;
    const fs::path datei = dir.path() / "daten.db";
    dir.write("daten.db", "");
    auto c = zv::sqlite::Connection::openFile(datei);
    c->exec("CREATE TABLE t (x INTEGER)");
    c->exec("BEGIN IMMEDIATE");
    ASSERT_EQ(zvtest::namesIn(dir.path()), std::vector<std::string>{"daten.db"});
    const auto gesehen = [&] {
        const pid_t pid = ::fork();
        if (pid == 0) {
            const int fd = ::open(datei.c_str(), O_RDWR);
            struct flock l {};
            l.l_type = F_WRLCK;
            l.l_whence = SEEK_SET;
            l.l_start = 0x40000001; // SQLite's RESERVED byte
            l.l_len = 1;
            ::_exit(fd >= 0 && ::fcntl(fd, F_GETLK, &l) == 0 && l.l_type != F_UNLCK ? 0 : 1);
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    };
    ASSERT_TRUE(gesehen());
    for (int mal = 0; mal < 2; ++mal) {
        SCOPED_TRACE(mal == 0 ? "asked first" : "asked again");
        const zv::files::RecordLockAnswer a = zv::files::askRecordLocks(dir.path());
        EXPECT_TRUE(a.asked);
        EXPECT_EQ(a.error, 0);
        EXPECT_TRUE(gesehen()) << "SQLite's lock was dropped";
    }
    c->exec("COMMIT");
}

namespace {

// The users of the folder and of files another user left there (no names needed).
constexpr uid_t kOrdnerBenutzer = 61000, kAndererBenutzer = 61001;

using AlsBenutzer = zvtest::AsUserOnlyAsRoot;

// The folder and everything in it given to `uid` (false where root may not).
bool gibAlles(const fs::path& d, uid_t uid) {
    if (::chown(d.c_str(), uid, uid) != 0) return false;
    for (const std::string& n : zvtest::namesIn(d))
        if (::lchown((d / n).c_str(), uid, uid) != 0) return false;
    return true;
}

} // namespace

// Two copies in a folder one of them may make no file in (another user's), with no file
// beside the sets yet and with the folder's user's own (0644, which the other may open to
// read): that copy, whose flock works, never holds the folder's sets lock, so the folder's
// user's own set (a copy whose flock fails) goes in meanwhile, never kept waiting as
// another copy's. The other copy's set is refused with the true reason, the folder and
// that this user may not write there, before anything is made.
TEST(SetLock, ACopyThatMayMakeNoFileInTheFolderNeverHoldsItsSetsLock) {
    using Outcome = zv::files::FolderCommit::Outcome;
    if (::geteuid() != 0) GTEST_SKIP() << "another user's folder is made only as root";
    for (const bool mitSperrdatei : {false, true}) {
        SCOPED_TRACE(mitSperrdatei ? "the folder's user's .zvsets there" : "no .zvsets");
        zvtest::TempDir dir;
        fs::permissions(dir.path(), fs::perms(0755));
        dir.write("a.csv", "A alt");
        dir.write("b.csv", "B alt");
        const auto sperrdateiHin = [&] {
            if (!mitSperrdatei) return true;
            dir.write(".zvsets", "");
            fs::permissions(dir.path() / ".zvsets", fs::perms(0644));
            return ::chown((dir.path() / ".zvsets").c_str(), kOrdnerBenutzer, kOrdnerBenutzer) == 0;
        };
        if (!sperrdateiHin() || !gibAlles(dir.path(), kOrdnerBenutzer))
            GTEST_SKIP() << "root may not give a file to another user here";
        const std::vector<std::string> namen = zvtest::namesIn(dir.path());
        // The other user's copy: 1 where it held the lock, 2 where it was refused otherwise
        // than by the folder, 0 where refused by it.
        Kopie andere(Art::Beide, [&] {
            if (::seteuid(kAndererBenutzer) != 0) ::_exit(9);
            const zv::files::SetsLock lock(dir.path(), std::chrono::milliseconds(0));
            const bool verweigert =
                !lock.held() && !lock.cannotLock() && lock.lockFileError() == 0 && lock.folderError() == EACCES;
            halt();
            ::_exit(lock.held() ? 1 : verweigert ? 0 : 2);
        });
        ASSERT_TRUE(andere.haelt());
        EXPECT_EQ(zvtest::namesIn(dir.path()), namen);
        {
            const AlsBenutzer als(kOrdnerBenutzer);
            ASSERT_TRUE(als.ok());
            const SperrtWie wie(Art::OhneFlock);
            EXPECT_EQ(setzeZwei(dir, std::chrono::milliseconds(200)).outcome, Outcome::Done);
        }
        EXPECT_EQ(andere.weiter(), 0);
        EXPECT_EQ(paar(dir), "2");
        EXPECT_EQ(zvtest::namesIn(dir.path()), (std::vector<std::string>{"a.csv", "b.csv"}));

        // Its set, of new files the folder's user made: refused with the folder and EACCES.
        ASSERT_TRUE(sperrdateiHin());
        std::vector<std::unique_ptr<zv::files::ReplacementFile>> files;
        std::vector<zv::files::ReplacementFile*> alle;
        {
            const AlsBenutzer als(kOrdnerBenutzer);
            for (const auto& [ziel, inhalt] : {std::pair{"a.csv", "A neu"}, std::pair{"b.csv", "B neu"}}) {
                files.push_back(std::make_unique<zv::files::ReplacementFile>(dir.path() / ziel));
                ASSERT_TRUE(files.back()->create() && files.back()->write(inhalt, 5) && files.back()->finish());
                alle.push_back(files.back().get());
            }
        }
        const std::vector<std::string> mitNeuen = zvtest::namesIn(dir.path());
        {
            const AlsBenutzer als(kAndererBenutzer);
            const zv::files::FolderCommit c =
                zv::files::commitSetInFolder(dir.path(), alle, {}, std::chrono::milliseconds(200));
            EXPECT_EQ(c.outcome, Outcome::FolderNotWritable);
            EXPECT_EQ(c.refusal.file, dir.path());
            EXPECT_EQ(c.refusal.error, EACCES);
            zv::files::Refusal warum;
            EXPECT_FALSE(zv::files::commitTogether(alle, nullptr, &warum));
            EXPECT_EQ(warum.file, dir.path());
            EXPECT_EQ(warum.error, EACCES);
        }
        EXPECT_EQ(paar(dir), "2");
        EXPECT_EQ(zvtest::namesIn(dir.path()), mitNeuen);
    }
}

// A folder this user may enter but not list (0300): whether record locks work there is
// asked through the files the program opens there by name, as it asks a folder it may
// list; where it holds none of them, nothing can be asked and the answer is that they
// work. A folder this user may not enter cannot be asked.
TEST(SetLock, AFolderThatCanBeEnteredButNotListedIsAskedThroughTheFilesOpenedByName) {
    if (::geteuid() != 0) GTEST_SKIP() << "another user's folder is made only as root";
    zv::files::setFilesOpenedByName({"usertemp.db", "daten.db"});
    const struct {
        const char* was;
        unsigned modus;
        std::vector<std::string> dateien;
        bool gefragt; // daten.db is asked
    } faelle[] = {
        {"0300 with a database", 0300, {"daten.db", "a.csv"}, true},
        {"0100 with a database", 0100, {"daten.db"}, true},
        {"0300 without one", 0300, {"a.csv"}, false},
    };
    for (const auto& f : faelle)
        for (const Antwortart& art : kAntwortarten) {
            SCOPED_TRACE(std::string(f.was) + "; " + art.was);
            zvtest::TempDir dir;
            for (const std::string& d : f.dateien) dir.write(d, "x");
            const std::vector<std::string> namen = zvtest::namesIn(dir.path());
            if (!gibAlles(dir.path(), kOrdnerBenutzer)) GTEST_SKIP() << "root may not give a file to another user here";
            fs::permissions(dir.path(), fs::perms(f.modus));
            std::set<std::string> gefragt;
            zv::files::RecordLockAnswer a;
            {
                const AlsBenutzer als(kOrdnerBenutzer);
                ASSERT_TRUE(als.ok());
                a = FrageWie(dir.path(), art, gefragt);
            }
            fs::permissions(dir.path(), fs::perms(0700));
            EXPECT_TRUE(a.asked);
            EXPECT_EQ(a.error, f.gefragt ? art.antwort : 0);
            EXPECT_EQ(gefragt, f.gefragt ? std::set<std::string>{"daten.db"} : std::set<std::string>{});
            EXPECT_EQ(zvtest::namesIn(dir.path()), namen);
        }
    zvtest::TempDir dir;
    dir.write("daten.db", "x");
    ASSERT_TRUE(gibAlles(dir.path(), kOrdnerBenutzer));
    fs::permissions(dir.path(), fs::perms(0200));
    {
        const AlsBenutzer als(kOrdnerBenutzer);
        const zv::files::RecordLockAnswer a = zv::files::askRecordLocks(dir.path());
        EXPECT_FALSE(a.asked);
        EXPECT_EQ(a.error, EACCES);
    }
    fs::permissions(dir.path(), fs::perms(0700));
    zv::files::setFilesOpenedByName({});
}

// A set killed between its renames whose journal the starting user may only read (its
// writer was another user, or the file is read-only), where flock fails: a start that
// holds the journal's lock keeps a second start from the set while it decides, so two
// starts never finish one set at once; the first then finishes it.
TEST(SetLock, TwoStartsThatMayOnlyReadAJournalNeverFinishOneSetAtOnce) {
    zvtest::TempDir dir;
    dir.write("a.csv", "A alt");
    dir.write("b.csv", "B alt");
    ASSERT_TRUE(zvtest::killedSetReplacement({{dir.path() / "a.csv", "A neu"}, {dir.path() / "b.csv", "B neu"}}, 1));
    const fs::path journal = zvtest::fileBeginning(dir.path(), ".a.csv.zvset-");
    ASSERT_FALSE(journal.empty());
    const bool root = ::geteuid() == 0;
    if (root && !gibAlles(dir.path(), kOrdnerBenutzer)) GTEST_SKIP() << "root may not give a file to another user here";
    fs::permissions(journal, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const auto halbErsetzt = [&] {
        EXPECT_EQ(dir.read("a.csv"), "A neu");
        EXPECT_EQ(dir.read("b.csv"), "B alt");
        EXPECT_TRUE(fs::exists(journal));
    };
    // The first start stops once it holds the journal's record lock, before its flock.
    Kopie erste(Art::OhneFlock, [&] {
        if (root && ::seteuid(kOrdnerBenutzer) != 0) ::_exit(9);
        zv::files::setFlockFunction([](int fd, int) {
            static bool einmal = false;
            if (!einmal && aufDatei(fd, ".zvset-")) {
                einmal = true;
                halt();
            }
            errno = ENOLCK;
            return -1;
        });
        ::_exit(static_cast<int>(zv::files::completeInterruptedSets(dir.path()).size()));
    });
    ASSERT_TRUE(erste.haelt());
    {
        const AlsBenutzer als(kOrdnerBenutzer);
        ASSERT_TRUE(als.ok() || !root);
        const SperrtWie wie(Art::OhneFlock);
        EXPECT_TRUE(zv::files::completeInterruptedSets(dir.path()).empty());
        halbErsetzt();
    }
    EXPECT_EQ(erste.weiter(), 1);
    EXPECT_EQ(paar(dir), "neu");
    EXPECT_FALSE(fs::exists(journal));
}

// The file that carries a folder's sets lock, left by another user's copy, where flock
// fails (and, for one this user cannot open, where it works): one this user may read is
// taken when no copy holds it (the set goes in, the file goes), and is another copy's
// while one holds it; one this user may not open at all is no sign of another copy: the
// lock is not held, the set is refused with the file and the system's reason, and
// nothing changes.
TEST(SetLock, AFolderLockFileOfAnotherUserIsTakenOrToldAsWhatItIs) {
    using Outcome = zv::files::FolderCommit::Outcome;
    if (::geteuid() != 0) GTEST_SKIP() << "another user's file is made only as root";
    const struct {
        const char* was;
        fs::perms modus;
        bool gehalten; // a copy of its user holds it
        Art art;       // how this copy locks
        Outcome ausgang;
    } faelle[] = {
        {"0644, left", fs::perms(0644), false, Art::OhneFlock, Outcome::Done},
        {"0644, held", fs::perms(0644), true, Art::OhneFlock, Outcome::BeingReplaced},
        {"0600, flock fails", fs::perms(0600), false, Art::OhneFlock, Outcome::LockFileUnreadable},
        {"0600, flock works", fs::perms(0600), false, Art::Beide, Outcome::LockFileUnreadable},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.was);
        zvtest::TempDir dir;
        fs::permissions(dir.path(), fs::perms(0755));
        dir.write("a.csv", "A alt");
        dir.write("b.csv", "B alt");
        dir.write(".zvsets", "");
        if (!gibAlles(dir.path(), kOrdnerBenutzer)) GTEST_SKIP() << "root may not give a file to another user here";
        const fs::path sperrdatei = dir.path() / ".zvsets";
        ASSERT_EQ(sperrdatei, zv::files::SetsLock::lockFile(dir.path()));
        ASSERT_EQ(::chown(sperrdatei.c_str(), kAndererBenutzer, kAndererBenutzer), 0);
        fs::permissions(sperrdatei, f.modus);
        std::optional<Kopie> andere;
        if (f.gehalten) {
            andere.emplace(Art::OhneFlock, [&] {
                if (::seteuid(kAndererBenutzer) != 0) ::_exit(9);
                const int fd = ::open(sperrdatei.c_str(), O_RDWR);
                if (fd < 0 || !zv::files::journal::lockNow(fd)) ::_exit(1);
                halt();
            });
            ASSERT_TRUE(andere->haelt());
        }
        const AlsBenutzer als(kOrdnerBenutzer);
        ASSERT_TRUE(als.ok());
        const SperrtWie wie(f.art);
        {
            const zv::files::SetsLock lock(dir.path(), std::chrono::milliseconds(0));
            EXPECT_EQ(lock.held(), f.ausgang == Outcome::Done);
            EXPECT_FALSE(lock.cannotLock());
            EXPECT_EQ(lock.lockFileError(), f.ausgang == Outcome::LockFileUnreadable ? EACCES : 0);
        }
        const zv::files::FolderCommit c = setzeZwei(dir, std::chrono::milliseconds(200));
        EXPECT_EQ(c.outcome, f.ausgang);
        if (f.ausgang == Outcome::LockFileUnreadable) {
            EXPECT_EQ(c.unreadable.journal, sperrdatei);
            EXPECT_EQ(c.unreadable.error, EACCES);
        }
        EXPECT_EQ(paar(dir), f.ausgang == Outcome::Done ? "2" : "alt");
        if (f.ausgang == Outcome::Done) EXPECT_EQ(zvtest::namesIn(dir.path()), (std::vector<std::string>{"a.csv", "b.csv"}));
        else EXPECT_EQ(zvtest::namesIn(dir.path()), (std::vector<std::string>{".zvsets", "a.csv", "b.csv"}));
    }
}

// A copy killed while it held a folder's sets lock leaves the file that carried it; the
// next start there removes it, also where flock works then. While a copy holds it, the
// file is one whoever may replace files in the folder may open: its owner may read and
// write it, group and others as they may the folder, whatever the umask.
TEST(SetLock, AFolderLockFileIsOpenToWhoeverMayReplaceTheTargetsAndGoesWithTheNextStart) {
    const struct {
        fs::perms ordner, datei;
    } faelle[] = {
        {fs::perms(0755), fs::perms(0644)},
        {fs::perms(0775), fs::perms(0664)},
        {fs::perms(0770), fs::perms(0660)},
        {fs::perms(0700), fs::perms(0600)},
    };
    const mode_t vorher = ::umask(077);
    for (const auto& f : faelle) {
        SCOPED_TRACE(static_cast<int>(f.ordner));
        zvtest::TempDir dir;
        fs::permissions(dir.path(), f.ordner);
        dir.write("a.csv", "A alt");
        dir.write("b.csv", "B alt");
        Kopie w(Art::OhneFlock, [&] {
            vorUmbenennung(1)();
            zvtest::replaceSet({{dir.path() / "a.csv", "A neu"}, {dir.path() / "b.csv", "B neu"}});
        });
        ASSERT_TRUE(w.haelt());
        const fs::path sperrdatei = zv::files::SetsLock::lockFile(dir.path());
        ASSERT_TRUE(fs::exists(sperrdatei));
        EXPECT_EQ(static_cast<int>(fs::status(sperrdatei).permissions()), static_cast<int>(f.datei));
        w.toeten();
        ASSERT_TRUE(fs::exists(sperrdatei));
        // The next start, where flock works.
        zv::files::completeInterruptedSets(dir.path());
        zv::files::removeLeftoversIn(dir.path());
        EXPECT_EQ(paar(dir), "neu");
        EXPECT_EQ(zvtest::namesIn(dir.path()), (std::vector<std::string>{"a.csv", "b.csv"}));
    }
    ::umask(vorher);
}
