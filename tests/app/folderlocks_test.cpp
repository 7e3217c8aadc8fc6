// What the program says of the locks of its folders: a file carrying a folder's sets lock
// that another user left and this user cannot open is told at start and by the update
// as what it is, with what to do, and no longer keeps updates out once it can be opened;
// a data folder where no record lock can be taken (whether flock works there or not) is
// told once at start with the true reason, an update there is refused with it, and a
// save there says that reason, never that another program holds the log.
#include "logentry_fixture.h"

#include "app/leftoverfiles.h"
#include "app/update/update_ctrl.h"
#include "app/update/update_fkt.h"
#include "logbook/project.h"
#include "platform/atomicfile.h"
#include "platform/leftover_files.h"
#include "platform/paths.h"
#include "platform/seams.h"
#include "platform/test_zip_maker.h"
#include "store/connections.h"
#include "support/no_locks.h"
#include "support/seam_guard.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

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
    fs::permissions(dir.path(), fs::perms(0755));
    dir.write("vo6prefix.csv", "DL alt\n");
    dir.write("vo6prefixs.csv", "4U alt\n");
    ASSERT_TRUE(zvtest::makeZip(dir.path() / "vo6prefix-.zip",
                                {{"vo6prefix.csv", "DL zip\n"}, {"vo6prefixs.csv", "4U zip\n"}}));
    const fs::path sperrdatei = dir.path() / ".zvsets";
    dir.write(".zvsets", "");
    if (::chown(dir.path().c_str(), kOrdnerBenutzer, kOrdnerBenutzer) != 0)
        GTEST_SKIP() << "root may not give a file to another user here";
    for (const std::string& n : zvtest::namesIn(dir.path()))
        ASSERT_EQ(::chown((dir.path() / n).c_str(), kOrdnerBenutzer, kOrdnerBenutzer), 0);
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

// A data folder where no record lock can be taken, on a file system that can lock
// nothing or one that flocks but takes no record lock (SQLite locks by record locks
// alone): the start says so once, with the true reason and what to do, and leaves
// nothing in the folder; an update there is refused with that reason and leaves the
// folder as it was; a database there then fails without another word of the table
// layer. Where record locks work, with flock or without, the start says nothing and the
// update goes in.
TEST(OrdnerSperren, ADataFolderWhereNoRecordLockCanBeTakenIsToldOnceAtStartAndRefusesTheUpdate) {
    enum class Fall { NichtsSperrt, OhneRecord, OhneFlock, Beide };
    for (const Fall fall : {Fall::NichtsSperrt, Fall::OhneRecord, Fall::OhneFlock, Fall::Beide}) {
        const bool ohneSperren = fall == Fall::NichtsSperrt || fall == Fall::OhneRecord;
        SCOPED_TRACE(fall == Fall::NichtsSperrt ? "no lock can be taken"
                     : fall == Fall::OhneRecord ? "no record lock, flock works"
                     : fall == Fall::OhneFlock  ? "no flock, record locks work"
                                                : "locks work");
        zvtest::TempDir dir{true};
        dir.write("vo6prefix.csv", "DL alt\n");
        dir.write("vo6prefixs.csv", "4U alt\n");
        ASSERT_TRUE(zvtest::makeZip(dir.path() / "vo6prefix-.zip",
                                    {{"vo6prefix.csv", "DL zip\n"}, {"vo6prefixs.csv", "4U zip\n"}}));
        const std::vector<std::string> namen = zvtest::namesIn(dir.path());
        std::optional<zvtest::NoLocks> keineSperre;
        std::optional<zvtest::LocksFail> flockFehlt;
        if (fall == Fall::NichtsSperrt) keineSperre.emplace();
        if (fall == Fall::OhneRecord) keineSperre.emplace(zvtest::NoLocks::Lacks::RecordLocks);
        if (fall == Fall::OhneFlock) flockFehlt.emplace(ENOLCK);
        zvtest::messages().clear();
        if (ohneSperren)
            zvtest::messages().expect(zv::seams::MessageKind::Error, false,
                                      "The data folder is on a file system that cannot lock files; the program cannot "
                                      "read and save its files there safely: " +
                                          zv::paths::currentDir() +
                                          "\r\nPlease move the program's data folder to a local disk and start the "
                                          "program again.");
        zv::app::RaeumeDateiresteAuf();
        EXPECT_TRUE(zvtest::messages().allUsed());
        EXPECT_EQ(zvtest::messages().seen.size(), ohneSperren ? 1u : 0u);
        EXPECT_EQ(zvtest::namesIn(dir.path()), namen);

        if (ohneSperren)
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

namespace {
struct OhneSperrenSpeichern : apptest::LogFenster {};
} // namespace

// The log's folder can lock nothing any more, or take no record lock (its network mount
// lost its lock service while the log was open): a QSO saved there stores nothing and
// says so with the true reason, once, never that another program holds the log; the
// entry keeps the QSO, which is stored once locks work again.
TEST_F(OhneSperrenSpeichern, AQSOSavedWhereNothingCanLockSaysTheTrueReason) {
    oeffne();
    ctrl->timerzeitTimer();
    ctrl->SetzeText(TFeld::eCall, "DL1ABC");
    ctrl->SetzeText(TFeld::eRSTr2, "JO62QM");
    const std::string log = SQLiteDriverListe().Connection(eTreiberTabUserContest)->name();
    using Lacks = zvtest::NoLocks::Lacks;
    for (const Lacks fehlt : {Lacks::AnyLock, Lacks::RecordLocks}) {
        SCOPED_TRACE(fehlt == Lacks::AnyLock ? "no lock of any kind" : "no record lock, flock works");
        zvtest::messages().clear();
        {
            const zvtest::NoLocks keine(fehlt);
            for (int i = 0; i < kTreiberTabAnzahl; ++i)
                if (const TConnection c = SQLiteDriverListe().Connection(static_cast<enumTreiberTabelleGruppe>(i)))
                    c->setBusyTimeout(20);
            zvtest::messages().expect(zv::seams::MessageKind::Error);
            EXPECT_FALSE(ctrl->btnSpeichernaClick(TSpeicherAnlass::Knopf));
            ASSERT_EQ(zvtest::messages().seen.size(), 1u);
            EXPECT_EQ(zvtest::messages().seen[0].text, "Nothing saved: the log could not be written (the file is on a "
                                                       "file system that cannot lock files: " +
                                                           log + ").");
        }
        EXPECT_TRUE(qsos().empty());
        EXPECT_EQ(text(TFeld::eCall), "DL1ABC");
    }
    EXPECT_TRUE(ctrl->btnSpeichernaClick(TSpeicherAnlass::Knopf));
    EXPECT_EQ(qsos().size(), 1u);
    EXPECT_EQ(zvtest::messages().seen.size(), 1u);
}
