// What the program says of the locks of its folders: a file carrying a folder's sets lock
// that another user left and this user cannot open is told at start and by the update
// as what it is, with what to do, and no longer keeps updates out once it can be opened;
// a data folder where no record lock can be taken (whether flock works there or not) is
// told once at start with the true reason, an update there is refused with it, and a
// save there says that reason, never that another program holds the log; a data folder
// the program cannot write in is told once at start and ends it; an export folder where
// no record lock can be taken is left as it is by a start.
#include "logentry_fixture.h"
#include "program_run.h"

#include "app/leftoverfiles.h"
#include "app/update/update_ctrl.h"
#include "app/update/update_fkt.h"
#include "app/update/update_records.h"
#include "logbook/project.h"
#include "platform/atomicfile.h"
#include "platform/leftover_files.h"
#include "platform/paths.h"
#include "platform/seams.h"
#include "platform/test_zip_maker.h"
#include "platform/sqlite_db.h"
#include "store/connections.h"
#include "store/lockless.h"
#include "store/setups.h"
#include "support/hang_guard.h"
#include "support/no_locks.h"
#include "support/seam_guard.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>
#include <fcntl.h>
#include <grp.h>
#include <sched.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

using apptest::Auflistung;
using apptest::ErwarteEinFensterUndStatus;
using apptest::Lauf;
using apptest::StarteProgramm;

namespace {

// The users of the folder and of a lock file another user left (no names needed).
constexpr uid_t kOrdnerBenutzer = 61000, kAndererBenutzer = 61001;

using AlsBenutzer = zvtest::AsUserOnlyAsRoot;

bool EntpackePrefix() {
    TUpdateCtrl ctrl(nullptr);
    TUpdateRec item;
    item.Localname = "vo6prefix-.zip";
    bool abbruch = false;
    return UpdateFkt().EntpackeUpdateDatei(item, abbruch, ctrl, "", "", nullptr);
}

// The shared folder of the update tests, 0755: the two prefix files, the update's archive
// and the files named in `auch` (empty), all given to kOrdnerBenutzer. 0: done; 1: root
// may not give files away here; 2: the archive could not be made.
int PrefixOrdnerEinesAnderen(zvtest::TempDir& dir, std::initializer_list<const char*> auch = {}) {
    fs::permissions(dir.path(), fs::perms(0755));
    dir.write("vo6prefix.csv", "DL alt\n");
    dir.write("vo6prefixs.csv", "4U alt\n");
    if (!zvtest::makeZip(dir.path() / "vo6prefix-.zip", {{"vo6prefix.csv", "DL zip\n"}, {"vo6prefixs.csv", "4U zip\n"}}))
        return 2;
    for (const char* n : auch) dir.write(n, "");
    if (::chown(dir.path().c_str(), kOrdnerBenutzer, kOrdnerBenutzer) != 0) return 1;
    for (const std::string& n : zvtest::namesIn(dir.path()))
        if (::chown((dir.path() / n).c_str(), kOrdnerBenutzer, kOrdnerBenutzer) != 0) return 1;
    return 0;
}

} // namespace

// A lock file another user's copy left in the data folder, mode 0600 (that user's umask
// 077), where flock fails as on a network mount: whether a copy holds it cannot be told,
// so the start says so once, by name with its reason and what to do, and the update is
// refused with the same; nothing changes. Once the user gives read permission as told,
// the next start takes the lock file over (no copy holds it) and removes it, and the
// update goes in.
TEST(OrdnerSperren, ALockFileOfAnotherUserIsToldAtStartAndByTheUpdateWithWhatToDo) {
    if (::geteuid() != 0) GTEST_SKIP() << "another user's file is made only as root";
    zvtest::TempDir dir{true};
    const fs::path sperrdatei = dir.path() / ".zvsets";
    const int gemacht = PrefixOrdnerEinesAnderen(dir, {".zvsets"});
    if (gemacht == 1) GTEST_SKIP() << "root may not give a file to another user here";
    ASSERT_EQ(gemacht, 0);
    ASSERT_EQ(::chown(sperrdatei.c_str(), kAndererBenutzer, kAndererBenutzer), 0);
    fs::permissions(sperrdatei, fs::perms(0600));
    const std::vector<std::string> namen = zvtest::namesIn(dir.path());
    const std::string genannt = zv::paths::currentDir() + "/.zvsets (permission denied)";
    const std::string wasTun = "Give the user who runs the program permission to read the lock file. If you are sure "
                               "that no copy of the program runs under another user, you may delete it instead.";
    const zvtest::LocksFail flockFehlt(ENOLCK);
    {
        const AlsBenutzer als(kOrdnerBenutzer);
        ASSERT_TRUE(als.ok());
        zvtest::messages().clear();
        zvtest::messages().expect(zv::seams::MessageKind::Warning);
        zv::app::RaeumeDateiresteAuf();
        ASSERT_EQ(zvtest::messages().seen.size(), 1u);
        EXPECT_EQ(zvtest::messages().seen[0].text,
                  "The lock file of the replacements of files in this folder cannot be opened; until it can be "
                  "opened, no update is unpacked there:\n" +
                      genannt + "\n\n" + wasTun);
        EXPECT_EQ(zvtest::namesIn(dir.path()), namen);

        zvtest::messages().clear();
        zvtest::messages().expect(zv::seams::MessageKind::Error);
        EXPECT_FALSE(EntpackePrefix());
        ASSERT_EQ(zvtest::messages().seen.size(), 1u);
        EXPECT_EQ(zvtest::messages().seen[0].text,
                  "The lock file of the replacements of files in this folder cannot be opened, nothing was unpacked: " +
                      genannt + "\r\n" + wasTun);
        EXPECT_EQ(dir.read("vo6prefix.csv"), "DL alt\n");
        EXPECT_EQ(dir.read("vo6prefixs.csv"), "4U alt\n");
        EXPECT_EQ(zvtest::namesIn(dir.path()), namen);
    }
    fs::permissions(sperrdatei, fs::perms(0644));
    const AlsBenutzer als(kOrdnerBenutzer);
    zvtest::messages().clear();
    zv::app::RaeumeDateiresteAuf();
    EXPECT_TRUE(zvtest::messages().seen.empty());
    EXPECT_FALSE(fs::exists(sperrdatei));
    EXPECT_TRUE(EntpackePrefix());
    EXPECT_TRUE(zvtest::messages().seen.empty());
    EXPECT_EQ(dir.read("vo6prefix.csv"), "DL zip\n");
    EXPECT_EQ(dir.read("vo6prefixs.csv"), "4U zip\n");
    EXPECT_EQ(zvtest::namesIn(dir.path()), (std::vector<std::string>{"vo6prefix-.zip", "vo6prefix.csv", "vo6prefixs.csv"}));
}

// A name of the folder's lock file under which stands no file (a symbolic link, a
// folder): the start names it as what it is and says what helps (its removal), never
// that read permission would; the update is refused alike. Nothing changes.
TEST(OrdnerSperren, ALockFileNameUnderWhichStandsNoFileIsToldAsWhatItIs) {
    for (const bool ordner : {false, true}) {
        SCOPED_TRACE(ordner ? "a folder" : "a symbolic link");
        zvtest::TempDir dir{true};
        dir.write("vo6prefix.csv", "DL alt\n");
        dir.write("vo6prefixs.csv", "4U alt\n");
        ASSERT_TRUE(zvtest::makeZip(dir.path() / "vo6prefix-.zip",
                                    {{"vo6prefix.csv", "DL zip\n"}, {"vo6prefixs.csv", "4U zip\n"}}));
        const fs::path sperrdatei = dir.path() / ".zvsets";
        if (ordner) fs::create_directory(sperrdatei);
        else fs::create_symlink("vo6prefix.csv", sperrdatei);
        const std::vector<std::string> namen = Auflistung(dir.path());
        const std::string genannt =
            zv::paths::currentDir() + "/.zvsets (" + (ordner ? "a folder" : "a symbolic link") + ")";
        const std::string wasTun =
            "The program makes its lock file under this name: remove what stands there, or give it another name.";
        zvtest::messages().clear();
        zvtest::messages().expect(zv::seams::MessageKind::Warning);
        EXPECT_TRUE(zv::app::RaeumeDateiresteAuf());
        ASSERT_EQ(zvtest::messages().seen.size(), 1u);
        EXPECT_EQ(zvtest::messages().seen[0].text,
                  "The lock file of the replacements of files in this folder cannot be opened; until it can be "
                  "opened, no update is unpacked there:\n" +
                      genannt + "\n\n" + wasTun);
        zvtest::messages().clear();
        zvtest::messages().expect(zv::seams::MessageKind::Error);
        EXPECT_FALSE(EntpackePrefix());
        ASSERT_EQ(zvtest::messages().seen.size(), 1u);
        EXPECT_EQ(zvtest::messages().seen[0].text,
                  "The lock file of the replacements of files in this folder cannot be opened, nothing was unpacked: " +
                      genannt + "\r\n" + wasTun);
        EXPECT_EQ(Auflistung(dir.path()), namen);
    }
}

// A database file of the program that is a symbolic link, as SQLite follows it: to a file
// this user may not write (another user's), or one it may not reach, it is named at start
// as such a file itself would be, and the start ends; the file it leads to is unchanged.
// Where that file lies in a folder this user may not write (SQLite makes its journal
// there), the same message names the link with its target for that too.
TEST(OrdnerSperren, ADatabaseReachedThroughALinkIsAskedAsTheFileSQLiteOpens) {
    if (::geteuid() != 0) GTEST_SKIP() << "another user's file is made only as root";
    for (const bool erreichbar : {true, false}) {
        SCOPED_TRACE(erreichbar ? "another user's file" : "a file in a folder this user may not enter");
        zvtest::TempDir dir{true}, anderswo;
        const fs::path echt = anderswo.path() / "einstellungen.db";
        // Made as the program makes a database: an empty file that SQLite then writes.
        ASSERT_TRUE(zv::paths::createFileIfMissing(echt, false));
        zv::sqlite::Connection::openFile(echt)->exec("PRAGMA user_version = 7");
        fs::permissions(echt, fs::perms(0644));
        fs::permissions(anderswo.path(), fs::perms(erreichbar ? 0755 : 0700));
        if (::chown(echt.c_str(), kAndererBenutzer, kAndererBenutzer) != 0 ||
            ::chown(anderswo.path().c_str(), kAndererBenutzer, kAndererBenutzer) != 0 ||
            ::chown(dir.path().c_str(), kOrdnerBenutzer, kOrdnerBenutzer) != 0)
            GTEST_SKIP() << "root may not give a file to another user here";
        fs::create_symlink(echt, dir.path() / "usereinstellungen.db");
        const std::vector<std::string> vorher = Auflistung(anderswo.path());
        const std::string echtVoll = fs::canonical(echt).string();
        {
            const AlsBenutzer als(kOrdnerBenutzer);
            ASSERT_TRUE(als.ok());
            zvtest::messages().clear();
            zvtest::messages().expect(
                zv::seams::MessageKind::Error, false,
                "The user who runs the program may not write this file of the program in the data folder; the program "
                "can save nothing there: " +
                    zv::paths::currentDir() +
                    "/usereinstellungen.db (permission denied)\r\nStart the program as the user who owns the file or in "
                    "a folder of your own, or ask the owner of the file to give this user permission to write it, and "
                    "start the program again.");
            EXPECT_FALSE(zv::app::RaeumeDateiresteAuf());
            EXPECT_TRUE(zvtest::messages().allUsed());
            ASSERT_EQ(zvtest::messages().seen.size(), 1u);
            const std::string link =
                "\n\nThis file of the program in the data folder is a symbolic link through which the program cannot "
                "save: " +
                zv::paths::currentDir() + "/usereinstellungen.db -> " + echtVoll +
                " (the user who runs the program may not write in its folder)\r\nLet the link point to an existing "
                "file that the user who runs the program may write, in a folder where that user may write, or put the "
                "file itself in its place, and start the program again.";
            const std::string& text = zvtest::messages().seen[0].text;
            EXPECT_EQ(text.size() > link.size() && text.compare(text.size() - link.size(), link.size(), link) == 0,
                      erreichbar)
                << text;
        }
        EXPECT_EQ(Auflistung(anderswo.path()), vorher);
        fs::permissions(anderswo.path(), fs::perms(0700));
    }
}

namespace {

// The message window of an unpacking that takes rights of the folder away once the new
// files of both members are made, as an administrator might meanwhile: to make files
// (0555) or to list it (0300).
class RechteGehenFenster : public TZipMeldungen {
public:
    explicit RechteGehenFenster(fs::perms danach) : danach_(danach) {}
    void SetDateiname(const std::string&) override {}
    void SetPosition1(int) override {}
    void SetPosition2(int) override {
        int neue = 0;
        std::error_code ec;
        for (fs::directory_iterator it(".", ec), ende; !ec && it != ende; it.increment(ec))
            if (it->path().filename().string().find(".zvtmp-") != std::string::npos) ++neue;
        if (neue == 2) fs::permissions(".", danach_);
    }
    void SetMax1(int) override {}
    void SetMax2(int) override {}
    bool HatStatusBar() const override { return false; }
    void SetPanel(int, const std::string&) override {}
    void LeereMemo() override {}
    void Zeige() override {}

private:
    fs::perms danach_;
};

} // namespace

// An update into a folder where this user may make no file, or which it may no longer
// list, once its new files are made: the set cannot make the file that keeps another copy
// out, or cannot look for another copy's set, and is refused with the folder, the true
// reason and what to do, never as another copy's work; the prefix files keep their
// contents.
TEST(OrdnerSperren, AnUpdateWhereThisUserMayMakeNoFileIsRefusedWithTheFolderAndTheReason) {
    if (::geteuid() != 0) GTEST_SKIP() << "another user's folder is made only as root";
    const struct {
        unsigned modus;
        const char *was, *wasTun;
    } faelle[] = {
        {0555, "No file can be made in this folder, nothing was unpacked: ", "write to the folder, and try again."},
        {0300, "This folder cannot be read, nothing was unpacked: ", "read the folder, and try again."},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.modus);
        zvtest::TempDir dir{true};
        const int gemacht = PrefixOrdnerEinesAnderen(dir);
        if (gemacht == 1) GTEST_SKIP() << "root may not give a file to another user here";
        ASSERT_EQ(gemacht, 0);
        InstalliereZipMeldungen([&] { return std::make_unique<RechteGehenFenster>(fs::perms(f.modus)); });
        {
            const AlsBenutzer als(kOrdnerBenutzer);
            ASSERT_TRUE(als.ok());
            zvtest::messages().clear();
            zvtest::messages().expect(zv::seams::MessageKind::Error, false,
                                      f.was + zv::paths::currentDir() +
                                          " (permission denied)\r\nGive the user who runs the program permission to " +
                                          f.wasTun);
            EXPECT_FALSE(EntpackePrefix());
            EXPECT_TRUE(zvtest::messages().allUsed());
            fs::permissions(dir.path(), fs::perms(0755));
        }
        InstalliereZipMeldungen(nullptr);
        EXPECT_EQ(dir.read("vo6prefix.csv"), "DL alt\n");
        EXPECT_EQ(dir.read("vo6prefixs.csv"), "4U alt\n");
    }
}

// An update into a folder where this user may make no file from the start (another
// user's 0755 folder, an own 0100 or 0500 folder), or which it may not list (an own 0300
// folder): refused before anything is made, naming the folder, the reason and what to do;
// the folder keeps its files as they were and gets no new one.
TEST(OrdnerSperren, AnUpdateIntoAFolderThisUserMayNotWriteOrListIsRefusedBeforeAnythingIsMade) {
    if (::geteuid() != 0) GTEST_SKIP() << "another user's folder is made only as root";
    const std::string schreiben = "No file can be made in this folder, nothing was unpacked: ";
    const std::string lesen = "This folder cannot be read, nothing was unpacked: ";
    const struct {
        const char* was;
        uid_t benutzer;
        unsigned modus;
        const std::string& text;
        const char* wasTun;
    } faelle[] = {
        {"another user's 0755 folder", kAndererBenutzer, 0755, schreiben, "write to the folder, and try again."},
        {"own 0100 folder", kOrdnerBenutzer, 0100, schreiben, "write to the folder, and try again."},
        {"own 0500 folder", kOrdnerBenutzer, 0500, schreiben, "write to the folder, and try again."},
        {"own 0300 folder", kOrdnerBenutzer, 0300, lesen, "read the folder, and try again."},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.was);
        zvtest::TempDir dir{true};
        const int gemacht = PrefixOrdnerEinesAnderen(dir);
        if (gemacht == 1) GTEST_SKIP() << "root may not give a file to another user here";
        ASSERT_EQ(gemacht, 0);
        // The folder's own time too: a file made and removed again changes it.
        const auto zeit = [&] {
            struct stat st {};
            ::stat(dir.path().c_str(), &st);
            return std::to_string(st.st_mtim.tv_sec) + "." + std::to_string(st.st_mtim.tv_nsec);
        };
        const std::vector<std::string> namen = Auflistung(dir.path());
        const std::string vorher = zeit();
        fs::permissions(dir.path(), fs::perms(f.modus));
        {
            const AlsBenutzer als(f.benutzer);
            ASSERT_TRUE(als.ok());
            zvtest::messages().clear();
            zvtest::messages().expect(zv::seams::MessageKind::Error, false,
                                      f.text + zv::paths::currentDir() +
                                          " (permission denied)\r\nGive the user who runs the program permission to " +
                                          f.wasTun);
            EXPECT_FALSE(EntpackePrefix());
            EXPECT_TRUE(zvtest::messages().allUsed());
            EXPECT_EQ(zvtest::messages().seen.size(), 1u);
        }
        fs::permissions(dir.path(), fs::perms(0755));
        EXPECT_EQ(Auflistung(dir.path()), namen);
        EXPECT_EQ(zeit(), vorher);
        // The prefix files keep their contents.
        EXPECT_EQ(dir.read("vo6prefix.csv"), "DL alt\n");
        EXPECT_EQ(dir.read("vo6prefixs.csv"), "4U alt\n");
    }
}

// A data folder where no record lock can be taken, on a file system that can lock
// nothing or one that flocks but takes no record lock (SQLite locks by record locks
// alone), also where the system answers the query of a lock and refuses the lock itself
// (with ENOLCK, EACCES or EAGAIN):
// the start says so once, with the true reason and what to do, tidies nothing (the new
// file of an export a copy on another machine is writing there stays, though the process
// number its name carries runs nowhere here) and makes nothing there; an update there is
// refused with that reason and leaves the folder as it was; a database there then fails
// without another word of the table layer. Where record locks work, with flock or
// without, or where only the query is refused, the start says nothing and the update goes
// in; it removes that file where it can take both its locks (its writer was killed), and
// leaves it, saying nothing of it, where the system refuses it flock: a writer whose
// record lock is refused holds its flock alone, and could not be told from a killed one.
TEST(OrdnerSperren, ADataFolderWhereNoRecordLockCanBeTakenIsToldOnceAtStartAndRefusesTheUpdate) {
    using Lacks = zvtest::NoLocks::Lacks;
    const struct {
        const char* was;
        std::optional<Lacks> fehlt; // none: locks work
        bool ohneFlock;              // flock fails, record locks work
        int fehler = ENOLCK;         // what the locks refused fail with
    } faelle[] = {
        {"no lock can be taken", Lacks::AnyLock, false},
        {"no record lock, flock works", Lacks::RecordLocks, false},
        {"no lock taken, the query answered", Lacks::TakingAnyLock, false},
        {"no record lock taken, the query answered, flock works", Lacks::TakingRecordLocks, false},
        {"every lock refused with EACCES, the query answered", Lacks::TakingAnyLock, false, EACCES},
        {"every record lock refused with EAGAIN, the query answered, flock works", Lacks::TakingRecordLocks, false,
         EAGAIN},
        {"every lock refused with EAGAIN, the query answered", Lacks::TakingAnyLock, false, EAGAIN},
        {"the query refused, locks taken", Lacks::Query, false},
        {"no flock, record locks work", std::nullopt, true},
        {"locks work", std::nullopt, false},
    };
    for (const auto& fall : faelle) {
        const bool ohneSperren = fall.fehlt && *fall.fehlt != Lacks::Query;
        SCOPED_TRACE(fall.was);
        zvtest::TempDir dir{true};
        dir.write("vo6prefix.csv", "DL alt\n");
        dir.write("vo6prefixs.csv", "4U alt\n");
        ASSERT_TRUE(zvtest::makeZip(dir.path() / "vo6prefix-.zip",
                                    {{"vo6prefix.csv", "DL zip\n"}, {"vo6prefixs.csv", "4U zip\n"}}));
        const std::string export_ = zvtest::leftoverName("ZZ1AA.cbr", std::to_string(zvtest::endedProcess()), ".zvtmp", "7");
        dir.write(export_, "QSO: half");
        std::vector<std::string> namen = zvtest::namesIn(dir.path());
        std::optional<zvtest::NoLocks> keineSperre;
        std::optional<zvtest::LocksFail> flockFehlt;
        if (fall.fehlt) keineSperre.emplace(*fall.fehlt, fall.fehler);
        if (fall.ohneFlock) flockFehlt.emplace(ENOLCK);
        zvtest::messages().clear();
        // Every lock refused with EACCES or EAGAIN is told as refused, with the system's
        // reason: the folder may well lie on a local disk.
        if (ohneSperren && (fall.fehler == EACCES || fall.fehler == EAGAIN))
            zvtest::messages().expect(zv::seams::MessageKind::Error, false,
                                      "The system refuses every lock of a file in the data folder; the program cannot "
                                      "read and save its files there safely: " +
                                          zv::paths::currentDir() + " (" + std::strerror(fall.fehler) +
                                          ")\r\nLet the program lock files in the data folder, or move the program's "
                                          "data folder to a folder where it may lock files, and start the program "
                                          "again.");
        else if (ohneSperren)
            zvtest::messages().expect(zv::seams::MessageKind::Error, false,
                                      "The data folder is on a file system that cannot lock files; the program cannot "
                                      "read and save its files there safely: " +
                                          zv::paths::currentDir() +
                                          "\r\nPlease move the program's data folder to a local disk and start the "
                                          "program again.");
        EXPECT_EQ(zv::app::RaeumeDateiresteAuf(), !ohneSperren);
        EXPECT_TRUE(zvtest::messages().allUsed());
        EXPECT_EQ(zvtest::messages().seen.size(), ohneSperren ? 1u : 0u);
        if (!ohneSperren && !fall.ohneFlock) std::erase(namen, export_);
        EXPECT_EQ(zvtest::namesIn(dir.path()), namen);

        // The update, whose new files no lock could hold there, is refused by the folder:
        // as refused, with the system's reason, where the system refuses the locks.
        if (ohneSperren && (fall.fehler == EACCES || fall.fehler == EAGAIN))
            zvtest::messages().expect(zv::seams::MessageKind::Error, false,
                                      "The system refuses every lock of a file in this folder, nothing was unpacked: " +
                                          zv::paths::currentDir() + " (" + std::strerror(fall.fehler) +
                                          ")\r\nLet the program lock files in this folder, or move the program's data "
                                          "folder to a folder where it may lock files, and try again.");
        else if (ohneSperren)
            zvtest::messages().expect(zv::seams::MessageKind::Error, false,
                                      "The folder is on a file system that cannot lock files, nothing was unpacked: " +
                                          zv::paths::currentDir() +
                                          "\r\nPlease move the program's data folder to a local disk and try again.");
        EXPECT_EQ(EntpackePrefix(), !ohneSperren);
        EXPECT_TRUE(zvtest::messages().allUsed());
        EXPECT_EQ(dir.read("vo6prefix.csv"), ohneSperren ? "DL alt\n" : "DL zip\n");
        EXPECT_EQ(dir.read("vo6prefixs.csv"), ohneSperren ? "4U alt\n" : "4U zip\n");
        EXPECT_EQ(zvtest::namesIn(dir.path()), namen);
        if (!ohneSperren) continue;
        {
            TdbProject p(eProjectProject, 0, eDBFlushNein, eTreiberSQLite);
            p.Clear();
            EXPECT_FALSE(p.Add(eDBAddStd));
        }
        SQLiteDriverListe().SchliesseConnections(false);
        EXPECT_EQ(zvtest::messages().seen.size(), 2u);
    }
}

// A data folder of another user that this user may only read (0755, or 0555 as on a
// read-only mount) or not even list (0711: its database is asked by name), where record
// locks fail (also where only the query is answered): the start asks without making a
// file, so it tells the true reason once and changes nothing; a database there that
// SQLite reports busy is told by that reason, never as held by another program.
TEST(OrdnerSperren, AnotherUsersDataFolderWhereRecordLocksFailIsAskedTruly) {
    if (::geteuid() != 0) GTEST_SKIP() << "another user's folder is made only as root";
    const std::string sperrt = "The data folder is on a file system that cannot lock files; the program cannot read "
                               "and save its files there safely: ";
    using Lacks = zvtest::NoLocks::Lacks;
    for (const unsigned modus : {0755u, 0555u, 0711u})
        for (const Lacks fehlt : {Lacks::RecordLocks, Lacks::TakingRecordLocks}) {
            SCOPED_TRACE(std::to_string(modus) + (fehlt == Lacks::RecordLocks ? "" : ", the query answered"));
            zvtest::TempDir dir{true};
            dir.write("usercontest.db", "not opened");
            dir.write("vo6prefix.csv", "DL alt\n");
            fs::permissions(dir.path(), fs::perms(modus));
            const std::vector<std::string> namen = zvtest::namesIn(dir.path());
            const std::string ordner = zv::paths::currentDir();
            {
                const zvtest::NoLocks keine(fehlt);
                const AlsBenutzer als(kOrdnerBenutzer);
                ASSERT_TRUE(als.ok());
                zvtest::messages().clear();
                zvtest::messages().expect(zv::seams::MessageKind::Error, false,
                                          sperrt + ordner +
                                              "\r\nPlease move the program's data folder to a local disk and start "
                                              "the program again.");
                EXPECT_FALSE(zv::app::RaeumeDateiresteAuf());
                EXPECT_TRUE(zvtest::messages().allUsed());
                EXPECT_EQ(zvtest::messages().seen.size(), 1u);
                EXPECT_TRUE(zv::files::cannotLockIn(dir.path()));
                EXPECT_TRUE(ToSperrloseDatei::Betrifft(dir.file("usercontest.db"), SQLITE_BUSY));
            }
            EXPECT_EQ(zvtest::namesIn(dir.path()), namen);
            fs::permissions(dir.path(), fs::perms(0700));
        }
}

// A data folder this user may enter and write but not list (0300, or 0100 where it may
// not write either): the program opens its files there by name, and so the start asks
// whether record locks work through its database there. Where they work, and where the
// folder holds none of its databases yet, the start goes on without a word (0300); where
// the lock is refused (also where the query is answered), it tells the true reason once;
// where locks work but this user may not write there (0100), it tells that once.
// Nothing changes in the folder.
TEST(OrdnerSperren, ADataFolderThatCanBeEnteredButNotListedIsAskedThroughItsDatabases) {
    if (::geteuid() != 0) GTEST_SKIP() << "another user's folder is made only as root";
    const std::string sperrt = "The data folder is on a file system that cannot lock files; the program cannot read "
                               "and save its files there safely: ";
    using Lacks = zvtest::NoLocks::Lacks;
    const std::string schreibt = "The user who runs the program may not write in the data folder; the program can "
                                 "neither make nor save its files there: ";
    const struct {
        unsigned modus;
        bool mitDatenbank;
        std::optional<Lacks> fehlt;
    } faelle[] = {{0300, true, std::nullopt},          {0100, true, std::nullopt},
                  {0300, false, std::nullopt},         {0300, true, Lacks::TakingRecordLocks},
                  {0100, true, Lacks::TakingAnyLock}, {0300, true, Lacks::RecordLocks}};
    for (const auto& f : faelle) {
        const bool sperrlos = f.fehlt && f.mitDatenbank;
        const bool gesagt = sperrlos || f.modus == 0100;
        SCOPED_TRACE(std::to_string(f.modus) + (f.mitDatenbank ? " with" : " without") + " a database" +
                     (f.fehlt ? ", no record lock" : ""));
        zvtest::TempDir dir{true};
        if (f.mitDatenbank) dir.write("usercontest.db", std::string("SQLite format 3\0", 16));
        dir.write("vo6prefix.csv", "DL alt\n");
        if (::chown(dir.path().c_str(), kOrdnerBenutzer, kOrdnerBenutzer) != 0)
            GTEST_SKIP() << "root may not give a file to another user here";
        for (const std::string& n : zvtest::namesIn(dir.path()))
            ASSERT_EQ(::chown((dir.path() / n).c_str(), kOrdnerBenutzer, kOrdnerBenutzer), 0);
        const std::vector<std::string> namen = zvtest::namesIn(dir.path());
        fs::permissions(dir.path(), fs::perms(f.modus));
        {
            std::optional<zvtest::NoLocks> keine;
            if (f.fehlt) keine.emplace(*f.fehlt);
            const AlsBenutzer als(kOrdnerBenutzer);
            ASSERT_TRUE(als.ok());
            zvtest::messages().clear();
            if (sperrlos)
                zvtest::messages().expect(zv::seams::MessageKind::Error, false,
                                          sperrt + zv::paths::currentDir() +
                                              "\r\nPlease move the program's data folder to a local disk and start "
                                              "the program again.");
            else if (gesagt)
                zvtest::messages().expect(zv::seams::MessageKind::Error, false,
                                          schreibt + zv::paths::currentDir() +
                                              "\r\nStart the program in a folder of your own, or ask the owner of the "
                                              "data folder to give this user permission to write in it, and start the "
                                              "program again.");
            EXPECT_EQ(zv::app::RaeumeDateiresteAuf(), !gesagt);
            EXPECT_TRUE(zvtest::messages().allUsed());
            EXPECT_EQ(zvtest::messages().seen.size(), gesagt ? 1u : 0u);
        }
        fs::permissions(dir.path(), fs::perms(0700));
        EXPECT_EQ(zvtest::namesIn(dir.path()), namen);
    }
}


// The program's own binary, started as a user starts it in a data folder where no record
// lock can be taken (flock working or not; the system refusing the query too, or
// answering it and refusing the lock, with ENOLCK, with EACCES as a security profile
// without the lock right, or with EAGAIN, which names no lock in the way): it tells so once and ends at once with status 3,
// well before SQLite's busy time-out (which it would wait out at each database it opened
// there), and having changed nothing in the folder: the set a kill left half replaced,
// the new file of an export a copy on another machine is writing, the file of the
// folder's sets lock and the databases stay as they were (names, sizes, times), and no
// file is made. It never says that a database is locked. Where the system refuses the
// query too and every lock with EAGAIN, as though another held each one, the same: a
// lock refused so on a file no other process can hold names no lock in the way (and no
// file of the folder's sets lock is made, none being there before).
// That it ended at once is told by what it did, not by a clock: it never waited for a
// lock (the robot notes each wait).
TEST(OrdnerSperren, TheProgramStartedWhereRecordLocksFailSaysSoOnceAndEndsHavingChangedNothing) {
    for (const char* sperren : {"record", "all", "take", "take,flock", "take,eacces", "take,flock,eacces", "take,eagain",
                                "take,flock,eagain", "record,eagain", "all,eagain"}) {
        SCOPED_TRACE(sperren);
        const bool abfrageVerweigert = std::string(sperren).find("take") == std::string::npos;
        zvtest::TempDir heim, daten;
        daten.write("daten.db", std::string("SQLite format 3\0", 16));
        daten.write("vo6prefix.csv", "DL alt\n");
        daten.write("vo6prefixs.csv", "4U alt\n");
        ASSERT_TRUE(zvtest::killedSetReplacement(
            {{daten.path() / "vo6prefix.csv", "DL neu\n"}, {daten.path() / "vo6prefixs.csv", "4U neu\n"}}, 1));
        daten.write(zvtest::leftoverName("ZZ1AA.cbr", std::to_string(zvtest::endedProcess()), ".zvtmp", "7"),
                    "QSO: half");
        if (!abfrageVerweigert || std::string(sperren).find("eagain") == std::string::npos) daten.write(".zvsets", "");
        const std::vector<std::string> vorher = Auflistung(daten.path());
        const Lauf lauf = StarteProgramm(daten.path(), heim.path(), sperren);
        EXPECT_TRUE(lauf.beendet) << "still running at the guard against a hang\n" << lauf.ausgabe;
        EXPECT_EQ(lauf.fenster.find("busy wait"), std::string::npos) << lauf.fenster;
        EXPECT_TRUE(WIFEXITED(lauf.status) && WEXITSTATUS(lauf.status) == 3) << lauf.status << "\n" << lauf.ausgabe;
        // One window, the message (a line break of the text as a label shows it).
        EXPECT_EQ(lauf.fenster.find("window\n"), 0u) << lauf.fenster;
        EXPECT_EQ(lauf.fenster.find("window\n", 1), std::string::npos) << lauf.fenster;
        // Refused with EACCES or EAGAIN: told as refused, with the system's reason.
        const std::string verweigert = std::string(sperren).find("eacces") != std::string::npos ? "Permission denied"
                                       : std::string(sperren).find("eagain") != std::string::npos
                                           ? "Resource temporarily unavailable"
                                           : "";
        EXPECT_NE(lauf.fenster.find(
                      verweigert.empty()
                          ? "The data folder is on a file system that cannot lock files; the program cannot read and "
                            "save its files there safely: " +
                                daten.path().string() +
                                "\nPlease move the program's data folder to a local disk and start the program "
                                "again.\n"
                          : "The system refuses every lock of a file in the data folder; the program cannot read and "
                            "save its files there safely: " +
                                daten.path().string() + " (" + verweigert +
                                ")\nLet the program lock files in the data folder, or move the program's data folder "
                                "to a folder where it may lock files, and start the program again.\n"),
                  std::string::npos)
            << lauf.fenster;
        EXPECT_EQ(lauf.fenster.find("database is locked"), std::string::npos) << lauf.fenster;
        EXPECT_EQ(lauf.ausgabe.find("database is locked"), std::string::npos) << lauf.ausgabe;
        EXPECT_EQ(Auflistung(daten.path()), vorher);
    }
}

// The program's own binary started over a data folder it cannot write in: by another
// user over a folder this user may read but not write (0755, someone else's), with the
// program's settings file there someone else's or this user's own and writable (SQLite
// makes its journal beside the database at each write, so that is no help); and by root,
// whom no mode keeps out, over a folder mounted read-only. It tells once why it cannot
// write there, naming the folder, with what to do, ends with the status of a data folder
// it cannot use, and has changed nothing there (names, sizes, times).
TEST(OrdnerSperren, TheProgramStartedWhereItCannotWriteSaysWhyOnceAndEndsHavingChangedNothing) {
    if (::geteuid() != 0) GTEST_SKIP() << "another user's folder and a mount are made only as root";
    const std::string wasTun = "\nStart the program in a folder of your own, or ask the owner of the data folder to "
                               "give this user permission to write in it, and start the program again.\n";
    const struct {
        const char* fall;
        uid_t benutzer;
        bool eigeneDatei, nurLesbar;
        std::string text, wasTun;
    } faelle[] = {
        {"another user's folder", kAndererBenutzer, false, false,
         "The user who runs the program may not write in the data folder; the program can neither make nor save its "
         "files there: ",
         wasTun},
        {"another user's folder, the settings file this user's", kAndererBenutzer, true, false,
         "The user who runs the program may not write in the data folder; the program can neither make nor save its "
         "files there: ",
         wasTun},
        {"root over a read-only mount", 0, false, true,
         "The data folder is on a file system that can only be read; the program can neither make nor save its files "
         "there: ",
         "\nStart the program in a folder of your own on a disk that can be written, or have the file system mounted "
         "for writing, and start the program again.\n"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.fall);
        zvtest::TempDir heim, daten;
        daten.write("usereinstellungen.db", std::string("SQLite format 3\0", 16));
        daten.write("vo6prefix.csv", "DL alt\n");
        fs::permissions(daten.path(), fs::perms(0755));
        fs::permissions(daten.path() / "usereinstellungen.db", fs::perms(0644));
        if (f.benutzer != 0 && ::chown(heim.path().c_str(), f.benutzer, f.benutzer) != 0)
            GTEST_SKIP() << "root may not give a folder to another user here";
        if (f.eigeneDatei) {
            ASSERT_EQ(::chown((daten.path() / "usereinstellungen.db").c_str(), f.benutzer, f.benutzer), 0);
        }
        const std::vector<std::string> vorher = Auflistung(daten.path());
        const Lauf lauf = StarteProgramm(daten.path(), heim.path(), "", f.benutzer, f.nurLesbar);
        if (f.nurLesbar && lauf.beendet && WIFEXITED(lauf.status) && WEXITSTATUS(lauf.status) == 125) {
            std::printf("no read-only mount can be made here: %s not run\n", f.fall);
            continue;
        }
        ErwarteEinFensterUndStatus(lauf, 3);
        EXPECT_NE(lauf.fenster.find(f.text + daten.path().string() + f.wasTun), std::string::npos) << lauf.fenster;
        EXPECT_EQ(Auflistung(daten.path()), vorher);
    }
}

// The program's own binary started by one user in a shared folder (1777, where every user
// may make files) whose databases another user made (0644): it may make files there but
// not save into those. It tells once which of its files it may not write, with the reason
// and what to do, ends with the status of a data folder it cannot use, and has changed
// nothing there (names, sizes, times).
TEST(OrdnerSperren, TheProgramStartedOverAnotherUsersDatabasesInASharedFolderNamesThemAndEnds) {
    if (::geteuid() != 0) GTEST_SKIP() << "another user's files are made only as root";
    const std::string benutzer = "The user who runs the program may not write ";
    const std::string speichern = " of the program in the data folder; the program can save nothing there:";
    const struct {
        const char* fall;
        std::vector<const char*> datenbanken;
        std::string text;
    } faelle[] = {
        {"the settings another user's", {"usereinstellungen.db"},
         benutzer + "this file" + speichern + " @usereinstellungen.db (permission denied)\nStart the program as the "
                                              "user who owns the file or in a folder of your own, or ask the owner of "
                                              "the file to give this user permission to write it, and start the program "
                                              "again.\n"},
        {"the settings and the log another user's", {"usereinstellungen.db", "usercontest.db"},
         benutzer + "these files" + speichern + "\n@usereinstellungen.db (permission denied)\n@usercontest.db "
                                                "(permission denied)\nStart the program as the user who owns the files "
                                                "or in a folder of your own, or ask the owner of the files to give this "
                                                "user permission to write them, and start the program again.\n"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.fall);
        zvtest::TempDir heim, daten;
        fs::permissions(daten.path(), fs::perms(01777));
        daten.write("vo6prefix.csv", "DL alt\n");
        for (const char* n : f.datenbanken) {
            // Made as the program makes a database: an empty file that SQLite then writes.
            ASSERT_TRUE(zv::paths::createFileIfMissing(daten.path() / n, false));
            zv::sqlite::Connection::openFile(daten.path() / n)->exec("PRAGMA user_version = 7");
            fs::permissions(daten.path() / n, fs::perms(0644));
            if (::chown((daten.path() / n).c_str(), kOrdnerBenutzer, kOrdnerBenutzer) != 0)
                GTEST_SKIP() << "root may not give a file to another user here";
        }
        ASSERT_EQ(::chown(heim.path().c_str(), kAndererBenutzer, kAndererBenutzer), 0);
        std::string text = f.text;
        for (std::size_t at; (at = text.find('@')) != std::string::npos;) text.replace(at, 1, daten.path().string() + "/");
        const std::vector<std::string> vorher = Auflistung(daten.path());
        const Lauf lauf = StarteProgramm(daten.path(), heim.path(), "", kAndererBenutzer);
        ErwarteEinFensterUndStatus(lauf, 3);
        EXPECT_NE(lauf.fenster.find(text), std::string::npos) << lauf.fenster;
        EXPECT_EQ(Auflistung(daten.path()), vorher);
    }
}

// The program's own binary started where its log file is a symbolic link SQLite cannot
// save through: one that leads to no file (a missing file, a missing folder, a loop of
// links), or, started by another user, one to that user's own writable file in a folder
// that user may not write (SQLite makes its journal beside the file the link leads to).
// It names the link with its target, the reason and what to do, in its one window, ends
// with the status of a data folder it cannot use, and has changed and made nothing in the
// data folder or where the link leads.
TEST(OrdnerSperren, TheProgramStartedOverALinkSQLiteCannotSaveThroughNamesItWithItsTargetAndEnds) {
    const std::string kopf = "This file of the program in the data folder is a symbolic link through which the "
                             "program cannot save: ";
    const std::string wasTun = "\nLet the link point to an existing file that the user who runs the program may "
                               "write, in a folder where that user may write, or put the file itself in its place, "
                               "and start the program again.\n";
    enum class Art { Verwaist, OrdnerFehlt, Schleife, OrdnerNichtBeschreibbar };
    const struct {
        const char* fall;
        Art art;
        std::string warum;
    } faelle[] = {
        {"a link to a missing file", Art::Verwaist, std::strerror(ENOENT)},
        {"a link into a missing folder", Art::OrdnerFehlt, std::strerror(ENOENT)},
        {"a loop of links", Art::Schleife, std::strerror(ELOOP)},
        {"a link to an own file in a folder this user may not write", Art::OrdnerNichtBeschreibbar,
         "the user who runs the program may not write in its folder"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.fall);
        const bool anderer = f.art == Art::OrdnerNichtBeschreibbar;
        if (anderer && ::geteuid() != 0) {
            std::printf("another user's start is made only as root: %s not run\n", f.fall);
            continue;
        }
        zvtest::TempDir heim, daten, anderswo;
        daten.write("vo6prefix.csv", "DL alt\n");
        const fs::path link = daten.path() / "usercontest.db";
        fs::path ziel;
        switch (f.art) {
        case Art::Verwaist: ziel = anderswo.path() / "fehlt.db"; break;
        case Art::OrdnerFehlt: ziel = anderswo.path() / "fehlt" / "usercontest.db"; break;
        case Art::Schleife:
            ziel = anderswo.path() / "schleife.db";
            fs::create_symlink(link, ziel);
            break;
        case Art::OrdnerNichtBeschreibbar: {
            ziel = anderswo.path() / "usercontest.db";
            // Made as the program makes a database: an empty file that SQLite then writes.
            ASSERT_TRUE(zv::paths::createFileIfMissing(ziel, false));
            zv::sqlite::Connection::openFile(ziel)->exec("PRAGMA user_version = 7");
            fs::permissions(ziel, fs::perms(0644));
            fs::permissions(anderswo.path(), fs::perms(0755));
            if (::chown(ziel.c_str(), kOrdnerBenutzer, kOrdnerBenutzer) != 0 ||
                ::chown(daten.path().c_str(), kOrdnerBenutzer, kOrdnerBenutzer) != 0 ||
                ::chown(heim.path().c_str(), kOrdnerBenutzer, kOrdnerBenutzer) != 0)
                GTEST_SKIP() << "root may not give a file to another user here";
            for (const std::string& n : zvtest::namesIn(daten.path()))
                ASSERT_EQ(::chown((daten.path() / n).c_str(), kOrdnerBenutzer, kOrdnerBenutzer), 0);
            break;
        }
        }
        fs::create_symlink(ziel, link);
        const std::vector<std::string> vorher = Auflistung(daten.path()), dort = Auflistung(anderswo.path());
        const Lauf lauf = StarteProgramm(daten.path(), heim.path(), "", anderer ? kOrdnerBenutzer : 0);
        ErwarteEinFensterUndStatus(lauf, 3);
        // The target as SQLite reaches it where there is one, as the link names it where not.
        const std::string genannt = anderer ? fs::canonical(ziel).string() : ziel.string();
        EXPECT_NE(lauf.fenster.find(kopf + link.string() + " -> " + genannt + " (" + f.warum + ")" + wasTun),
                  std::string::npos)
            << lauf.fenster;
        EXPECT_EQ(Auflistung(daten.path()), vorher);
        EXPECT_EQ(Auflistung(anderswo.path()), dort);
        if (anderer) fs::permissions(anderswo.path(), fs::perms(0700));
    }
}

namespace {

// The program's export folder set to a folder for one test, and put back after it.
struct ExportOrdner {
    ToSetupDirs vorher = Setups().getDirs();
    explicit ExportOrdner(const std::string& o) {
        ToSetupDirs d = vorher;
        d.DirExport = o;
        Setups().setDirs(d);
    }
    ~ExportOrdner() { Setups().setDirs(vorher); }
};

} // namespace

// Another copy of the program, on another machine, exports into a shared export folder
// that can lock nothing (a network mount without its lock service): its new file, named
// as the program names it with a process number that runs nowhere here, is half written
// when a start runs here. The start changes nothing in that folder (neither that file nor
// a set a kill left there half replaced is removed, finished or put back, and no file is
// made), names the files of replacements there, and the other copy's export then puts
// its new content in place.
TEST(OrdnerSperren, AStartLeavesAnExportFolderThatLocksNothingAsItIsAndAnotherCopysExportFinishes) {
    zvtest::TempDir dir{true};
    const fs::path ordner = dir.path() / "export";
    fs::create_directory(ordner);
    const std::string p = zv::paths::currentDir() + "/export/";
    dir.write("export/export.CSV", "QSO alt\n");
    dir.write("export/a.csv", "A alt\n");
    dir.write("export/b.csv", "B alt\n");
    ASSERT_TRUE(zvtest::killedSetReplacement({{ordner / "a.csv", "A neu\n"}, {ordner / "b.csv", "B neu\n"}}, 1));
    const ExportOrdner exportOrdner(p);
    const zvtest::NoLocksIn keineSperre(p);
    // The other copy's export, as it writes: a new file beside the target, then its rename.
    const std::string neu = zvtest::leftoverName("export.CSV", std::to_string(zvtest::endedProcess()), ".zvtmp", "42");
    const int fd = ::open((ordner / neu).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, "QSO neu 1\n", 10), 10);
    const std::vector<std::string> vorher = Auflistung(ordner);
    std::string genannt;
    // The file of the folder's sets lock the killed set left holds nothing: it is not named.
    for (const std::string& n : zvtest::hiddenNamesIn(ordner))
        if (n != ".zvsets") genannt += "\n" + p + n;
    zvtest::messages().clear();
    zvtest::messages().expect(zv::seams::MessageKind::Warning, false,
                              "These files of replacements lie in a folder where no file can be locked, so it "
                              "cannot be seen whether a copy of the program is at work on them; they were left as "
                              "they are:" +
                                  genannt +
                                  "\n\nCheck them and delete what you no longer need once you are sure that no other "
                                  "copy of the program is at work in their folder.\n\nNo file can be locked in these "
                                  "folders:\n" +
                                  p.substr(0, p.size() - 1) + ": the folder is on a file system that cannot lock files");
    EXPECT_TRUE(zv::app::RaeumeDateiresteAuf());
    EXPECT_TRUE(zvtest::messages().allUsed());
    EXPECT_EQ(zvtest::messages().seen.size(), 1u);
    EXPECT_EQ(Auflistung(ordner), vorher);
    // The other copy's export goes on and puts its file in place.
    ASSERT_EQ(::write(fd, "QSO neu 2\n", 10), 10);
    EXPECT_EQ(::fsync(fd), 0);
    EXPECT_EQ(::close(fd), 0);
    EXPECT_EQ(::rename((ordner / neu).c_str(), (ordner / "export.CSV").c_str()), 0) << std::strerror(errno);
    EXPECT_EQ(dir.read("export/export.CSV"), "QSO neu 1\nQSO neu 2\n");
}

// An export folder where the system refuses record locks but flock works (a network
// mount with flock and no record-lock service, or one whose record locks a security
// profile refuses): another copy's export there holds its new file by its flock, and a
// start leaves it as the work of a copy at work, naming it nowhere. The new file a killed
// export left there is named, with words that say that record locks are refused there
// while flock works. Nothing in the folder changes; once the killed export's file is
// gone, the start says nothing.
TEST(OrdnerSperren, AStartWhereOnlyFlockWorksLeavesAnotherCopysExportUnnamedAndSaysWhatIsRefused) {
    const std::pair<int, const char*> faelle[] = {
        {EACCES, "the system refuses every record lock of a file there (Permission denied), while flock works there"},
        {ENOLCK, "the folder is on a file system that cannot take record locks, while flock works there"}};
    for (const auto& [fehler, warum] : faelle) {
        SCOPED_TRACE(fehler);
        zvtest::TempDir dir{true};
        const fs::path ordner = dir.path() / "export";
        fs::create_directory(ordner);
        const std::string p = zv::paths::currentDir() + "/export/";
        dir.write("export/export.CSV", "QSO alt\n");
        const ExportOrdner exportOrdner(p);
        const zvtest::NoLocksIn nurFlock(p, fehler, true);
        // The other copy's export, as it writes where record locks are refused: its new
        // file held by its flock.
        const std::string lebt = zvtest::leftoverName("export.CSV", std::to_string(zvtest::endedProcess()), ".zvtmp", "42");
        const int fd = ::open((ordner / lebt).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
        ASSERT_EQ(::write(fd, "QSO neu 1\n", 10), 10);
        // The new file of an export killed meanwhile: nobody holds it.
        const std::string tot = zvtest::leftoverName("export.CSV", std::to_string(zvtest::endedProcess()), ".zvtmp", "7");
        dir.write("export/" + tot, "QSO halb");
        const std::vector<std::string> vorher = Auflistung(ordner);
        zvtest::messages().clear();
        zvtest::messages().expect(zv::seams::MessageKind::Warning);
        EXPECT_TRUE(zv::app::RaeumeDateiresteAuf());
        ASSERT_EQ(zvtest::messages().seen.size(), 1u);
        EXPECT_EQ(zvtest::messages().seen[0].text,
                  "These files of replacements lie in a folder where no file can be locked by a record lock, so it "
                  "cannot be seen whether a copy of the program is at work on them; they were left as they are:\n" +
                      p + tot +
                      "\n\nCheck them and delete what you no longer need once you are sure that no other copy of "
                      "the program is at work in their folder.\n\nNo file can be locked by a record lock in these "
                      "folders:\n" +
                      p.substr(0, p.size() - 1) + ": " + warum);
        EXPECT_EQ(Auflistung(ordner), vorher);
        // The killed export's file removed by the user: the start has nothing to tell.
        fs::remove(ordner / tot);
        zvtest::messages().clear();
        EXPECT_TRUE(zv::app::RaeumeDateiresteAuf());
        EXPECT_TRUE(zvtest::messages().seen.empty());
        EXPECT_TRUE(fs::exists(ordner / lebt));
        // The other copy's export goes on and puts its file in place.
        ASSERT_EQ(::write(fd, "QSO neu 2\n", 10), 10);
        EXPECT_EQ(::close(fd), 0);
        EXPECT_EQ(::rename((ordner / lebt).c_str(), (ordner / "export.CSV").c_str()), 0) << std::strerror(errno);
        EXPECT_EQ(dir.read("export/export.CSV"), "QSO neu 1\nQSO neu 2\n");
    }
}

// Started where the system refuses the query of a record lock and takes the lock itself,
// the program starts as anywhere: it says nothing of locks, makes its databases in the
// data folder and shows its first windows: the version check, then the configuration of
// a new logbook (the robot stops it there, running).
TEST(OrdnerSperren, TheProgramStartedWhereOnlyTheQueryOfALockIsRefusedStartsAsAnywhere) {
    zvtest::TempDir heim, daten;
    daten.write("vo6prefix.csv", "DL alt\n");
    const Lauf lauf = StarteProgramm(daten.path(), heim.path(), "query", 0, false, "Contest configuration\n");
    EXPECT_FALSE(lauf.beendet) << lauf.status << "\n" << lauf.fenster << lauf.ausgabe;
    EXPECT_EQ(lauf.fenster.find("window\nContest\nVersion check\n"), 0u) << lauf.fenster;
    EXPECT_EQ(lauf.fenster.find("lock"), std::string::npos) << lauf.fenster;
    EXPECT_EQ(lauf.ausgabe.find("database is locked"), std::string::npos) << lauf.ausgabe;
    EXPECT_TRUE(fs::exists(daten.path() / "usereinstellungen.db"));
    EXPECT_TRUE(fs::exists(daten.path() / "daten.db"));
}

namespace {
struct OhneSperrenSpeichern : apptest::LogFenster {};
} // namespace

// The log's folder can lock nothing any more, or take no record lock (its network mount
// lost its lock service while the log was open, also where it still answers the query
// and refuses each lock with EAGAIN, as though another held it, or with EACCES, and where
// it refuses the query too and each lock with EAGAIN):
// a QSO saved there stores nothing and says so with the true reason, once, never that
// another program holds the log; the entry keeps the QSO, which is stored once locks
// work again.
TEST_F(OhneSperrenSpeichern, AQSOSavedWhereNothingCanLockSaysTheTrueReason) {
    oeffne();
    ctrl->timerzeitTimer();
    ctrl->SetzeText(TFeld::eCall, "DL1ABC");
    ctrl->SetzeText(TFeld::eRSTr2, "JO62QM");
    // The log opened by its name in the current folder is named with that folder.
    ASSERT_EQ(SQLiteDriverListe().Connection(eTreiberTabUserContest)->name(), "usercontest.db");
    const std::string log = zv::paths::currentDir() + "/usercontest.db";
    using Lacks = zvtest::NoLocks::Lacks;
    const struct {
        const char* was;
        Lacks fehlt;
        int fehler;
    } faelle[] = {{"no lock of any kind", Lacks::AnyLock, ENOLCK},
                  {"no record lock, flock works", Lacks::RecordLocks, ENOLCK},
                  {"no lock taken, the query answered", Lacks::TakingAnyLock, ENOLCK},
                  {"every lock refused with EAGAIN, the query answered", Lacks::TakingAnyLock, EAGAIN},
                  {"every lock and the query refused with EAGAIN", Lacks::AnyLock, EAGAIN},
                  {"every lock refused with EACCES, the query answered", Lacks::TakingAnyLock, EACCES}};
    for (const auto& [was, fehlt, fehler] : faelle) {
        SCOPED_TRACE(was);
        zvtest::messages().clear();
        {
            const zvtest::NoLocks keine(fehlt, fehler);
            for (int i = 0; i < kTreiberTabAnzahl; ++i)
                if (const TConnection c = SQLiteDriverListe().Connection(static_cast<enumTreiberTabelleGruppe>(i)))
                    c->setBusyTimeout(20);
            zvtest::messages().expect(zv::seams::MessageKind::Error);
            EXPECT_FALSE(ctrl->btnSpeichernaClick(TSpeicherAnlass::Knopf));
            ASSERT_EQ(zvtest::messages().seen.size(), 1u);
            // Refused by the system (EACCES, EAGAIN): told as that, with its reason; the
            // folder may well lie on a local disk.
            EXPECT_EQ(zvtest::messages().seen[0].text,
                      fehler == ENOLCK ? "Nothing saved: the log could not be written (the file is on a file system "
                                         "that cannot lock files: " +
                                             log + ")."
                                       : "Nothing saved: the log could not be written (the system refuses every lock "
                                         "of a file in its folder: " +
                                             log + " (" + std::strerror(fehler) + ")).");
        }
        EXPECT_TRUE(qsos().empty());
        EXPECT_EQ(text(TFeld::eCall), "DL1ABC");
    }
    EXPECT_TRUE(ctrl->btnSpeichernaClick(TSpeicherAnlass::Knopf));
    EXPECT_EQ(qsos().size(), 1u);
    EXPECT_EQ(zvtest::messages().seen.size(), 1u);
}
