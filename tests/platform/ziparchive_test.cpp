// Checked unpacking: an archive from outside is refused whole, with nothing written,
// for dangerous, overlong or repeated names, links, encryption, damaged data and
// oversized members; only the members asked for are written, each replacing what stood
// under its name, and a replacement that fails half-way puts the old files back.
#include "platform/ziparchive.h"
#include "platform/atomicfile.h"
#include "support/temp_dir.h"
#include "leftover_files.h"
#include "test_zip_maker.h"

#include <cerrno>
#include <cstdio>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

using zv::zip::Fault;
using zvtest::ZipMember;

struct ZipTest : testing::Test {
    zvtest::TempDir dir;
    std::filesystem::path archiv() const { return dir.path() / "a.zip"; }
    std::filesystem::path ziel() const { return dir.path() / "ziel"; }
    void SetUp() override { std::filesystem::create_directories(ziel()); }

    zv::zip::Result entpacke(const std::vector<zv::zip::Wanted>& w = {{"vo6prefix.csv", "vo6prefix.csv", true},
                                                                        {"vo6prefixs.csv", "vo6prefixs.csv", false}},
                             const zv::zip::Hooks& hooks = {}) {
        return zv::zip::extractChecked(archiv(), ziel(), w, hooks);
    }
    // Names in the target folder, hidden files included.
    std::vector<std::string> inhalt() const {
        std::vector<std::string> r;
        for (const auto& e : std::filesystem::directory_iterator(ziel())) r.push_back(e.path().filename().string());
        std::sort(r.begin(), r.end());
        return r;
    }
};

TEST_F(ZipTest, WritesOnlyTheMembersAskedForWhateverTheirLetterCase) {
    ASSERT_TRUE(zvtest::makeZip(archiv(), {{"VO6PREFIX.CSV", "DL;DL\r\n"},
                                           {"vo6prefixs.csv", "4U1ITU;4U1I\n"},
                                           {"vo6prefix.db", "not for the data folder"},
                                           {"sub/vo6prefix.csv", "in a folder"}}));
    std::vector<zv::zip::Progress::Order> orders;
    zv::zip::Hooks hooks;
    int ticks = 0;
    hooks.onProgress = [&](const zv::zip::Progress& p) { orders.push_back(p.order); };
    hooks.onTick = [&] { ++ticks; };
    const auto r = entpacke({{"vo6prefix.csv", "vo6prefix.csv", true}, {"vo6prefixs.csv", "vo6prefixs.csv", false}},
                            hooks);
    ASSERT_TRUE(r.ok()) << r.member;
    EXPECT_EQ(r.written, 2);
    EXPECT_EQ(inhalt(), (std::vector<std::string>{"vo6prefix.csv", "vo6prefixs.csv"}));
    EXPECT_EQ(zvtest::readBytes(ziel() / "vo6prefix.csv"), "DL;DL\r\n");
    EXPECT_EQ(zvtest::readBytes(ziel() / "vo6prefixs.csv"), "4U1ITU;4U1I\n");
    ASSERT_GE(orders.size(), 3u);
    EXPECT_EQ(orders[0], zv::zip::Progress::Order::TotalFiles2Process);
    EXPECT_EQ(orders[1], zv::zip::Progress::Order::TotalSize2Process);
    EXPECT_EQ(orders[2], zv::zip::Progress::Order::NewFile);
    EXPECT_EQ(orders.back(), zv::zip::Progress::Order::EndOfBatch);
    EXPECT_EQ(ticks, 4); // one block per member
}

TEST_F(ZipTest, RefusesDangerousMemberNamesAndWritesNothing) {
    const struct {
        std::string name;
        Fault fault;
    } faelle[] = {
        {"/etc/vo6prefix.csv", Fault::AbsoluteName},  {"\\vo6prefix.csv", Fault::AbsoluteName},
        {"C:vo6prefix.csv", Fault::AbsoluteName},     {"C:\\x\\vo6prefix.csv", Fault::AbsoluteName},
        {"\\\\host\\share\\x", Fault::AbsoluteName},  {"../vo6prefix.csv", Fault::ParentFolder},
        {"a\\..\\..\\x.csv", Fault::ParentFolder},    {"a/..", Fault::ParentFolder},
        {std::string("x\x01.csv"), Fault::ControlChar}, {"x\x7F.csv", Fault::ControlChar},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        std::filesystem::remove(archiv());
        // The good member first: it must not be written either.
        ASSERT_TRUE(zvtest::makeZip(archiv(), {{"vo6prefix.csv", "DL;DL\n"}, {f.name, "x"}}));
        const auto r = entpacke();
        EXPECT_EQ(r.fault, f.fault);
        EXPECT_EQ(r.member, f.name);
        EXPECT_TRUE(inhalt().empty());
    }
}

TEST_F(ZipTest, RefusesDamagedForeignAndOversizedArchivesWhole) {
    const std::string daten(200000, 'x');
    const struct {
        const char* was;
        std::function<void(const std::filesystem::path&)> mache;
        Fault fault;
    } faelle[] = {
        {"no archive", [](const auto& p) { zvtest::writeBytes(p, "DL;DL;;14;28\n"); }, Fault::NotAnArchive},
        {"cut short",
         [&](const auto& p) {
             zvtest::makeZip(p, {{"vo6prefix.csv", daten}});
             const std::string b = zvtest::readBytes(p);
             zvtest::writeBytes(p, b.substr(0, b.size() / 2));
         },
         Fault::NotAnArchive},
        {"wrong CRC",
         [&](const auto& p) {
             zvtest::makeZip(p, {{"vo6prefix.csv", daten}});
             zvtest::patchHeaders(p, 14, 16, 0x12345678u, 4);
         },
         Fault::CrcError},
        {"declared smaller than it inflates",
         [&](const auto& p) {
             zvtest::makeZip(p, {{"vo6prefix.csv", daten}});
             zvtest::patchHeaders(p, 22, 24, 1000u, 4);
         },
         Fault::CrcError},
        {"declared over 64 MiB",
         [&](const auto& p) {
             zvtest::makeZip(p, {{"vo6prefix.csv", "DL\n"}});
             zvtest::patchHeaders(p, -1, 24, 65u * 1024 * 1024, 4);
         },
         Fault::TooLarge},
        {"encrypted",
         [&](const auto& p) {
             zvtest::makeZip(p, {{"vo6prefix.csv", "DL\n"}});
             zvtest::patchHeaders(p, -1, 8, 1u, 2);
         },
         Fault::Encrypted},
        {"a link", [](const auto& p) { zvtest::makeZip(p, {{"vo6prefix.csv", "/etc/passwd", S_IFLNK | 0777}}); },
         Fault::NotAFile},
        {"no main file", [](const auto& p) { zvtest::makeZip(p, {{"vo6prefixs.csv", "4U1ITU\n"}}); },
         Fault::MissingMember},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.was);
        std::filesystem::remove(archiv());
        f.mache(archiv());
        EXPECT_EQ(entpacke().fault, f.fault);
        EXPECT_TRUE(inhalt().empty());
    }
}

// Two members of one name would leave it open which copy counts; an overlong name is
// refused as such.
TEST_F(ZipTest, RefusesRepeatedAndOverlongNames) {
    const std::string lang(2000, 'a');
    const struct {
        const char* was;
        std::vector<ZipMember> glieder;
        Fault fault;
        std::string eintrag;
    } faelle[] = {
        {"same name", {{"vo6prefix.csv", "DL;DL\n"}, {"vo6prefix.csv", "F;F\n"}}, Fault::DuplicateName, "vo6prefix.csv"},
        {"letter case", {{"vo6prefix.csv", "DL;DL\n"}, {"VO6Prefix.CSV", "F;F\n"}}, Fault::DuplicateName, "VO6Prefix.CSV"},
        {"separator", {{"vo6prefix.csv", "x"}, {"a/b.txt", "1"}, {"A\\b.txt", "2"}}, Fault::DuplicateName, "A\\b.txt"},
        {"folder twice", {{"vo6prefix.csv", "x"}, {"sub/", ""}, {"SUB/", ""}}, Fault::DuplicateName, "SUB/"},
        {"overlong", {{"vo6prefix.csv", "x"}, {lang, "x"}}, Fault::NameTooLong, lang.substr(0, zv::zip::kMaxNameBytes)},
        {"overlong with a control character", {{"vo6prefix.csv", "x"}, {lang + "\x01", "x"}}, Fault::NameTooLong,
         lang.substr(0, zv::zip::kMaxNameBytes)},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.was);
        std::filesystem::remove(archiv());
        ASSERT_TRUE(zvtest::makeZip(archiv(), f.glieder));
        const auto r = entpacke();
        EXPECT_EQ(r.fault, f.fault);
        EXPECT_EQ(r.member, f.eintrag);
        EXPECT_TRUE(inhalt().empty());
    }
    // Just below the limit is a name like any other.
    std::filesystem::remove(archiv());
    ASSERT_TRUE(zvtest::makeZip(archiv(), {{"vo6prefix.csv", "x"}, {std::string(250, 'b'), "x"}}));
    EXPECT_TRUE(entpacke().ok());
}

// Every new file is written whole before any target changes; when a write fails or a
// file cannot be put in place, every target holds what it held before and no file is
// left beside them.
TEST_F(ZipTest, AFailureWhileReplacingPutsBackWhatWasReplaced) {
    ASSERT_TRUE(zvtest::makeZip(archiv(), {{"vo6prefix.csv", "DL;DL neu\n"}, {"vo6prefixs.csv", "4U1ITU neu\n"}}));
    const struct {
        const char* was;
        bool spezialDa;   // an old special file stands there
        int schreibFehler; // index of the write that fails, or -1
        int umbenennFehler; // index of the rename that fails, or -1
    } faelle[] = {
        {"first write", true, 0, -1},       {"second write", true, 1, -1},
        {"first rename", true, -1, 0},      {"second rename", true, -1, 1},
        {"second rename, no old special file", false, -1, 1},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.was);
        std::filesystem::remove_all(ziel());
        std::filesystem::create_directories(ziel());
        zvtest::writeBytes(ziel() / "vo6prefix.csv", "DL;DL alt\n");
        if (f.spezialDa) zvtest::writeBytes(ziel() / "vo6prefixs.csv", "4U1ITU alt\n");
        int schreib = 0, umbenenn = 0;
        zv::files::setWriteFunction([&](int fd, const char* p, std::size_t n) -> long {
            if (schreib++ == f.schreibFehler) {
                errno = ENOSPC;
                return -1;
            }
            return static_cast<long>(::write(fd, p, n));
        });
        zv::files::setRenameFunction([&](const char* von, const char* nach) {
            if (umbenenn++ == f.umbenennFehler) {
                errno = EIO;
                return -1;
            }
            return ::rename(von, nach);
        });
        const auto r = entpacke();
        zv::files::setWriteFunction(nullptr);
        zv::files::setRenameFunction(nullptr);
        EXPECT_EQ(r.fault, Fault::WriteFailed);
        EXPECT_EQ(r.written, 0);
        EXPECT_EQ(zvtest::readBytes(ziel() / "vo6prefix.csv"), "DL;DL alt\n");
        if (f.spezialDa) {
            EXPECT_EQ(zvtest::readBytes(ziel() / "vo6prefixs.csv"), "4U1ITU alt\n");
            EXPECT_EQ(inhalt(), (std::vector<std::string>{"vo6prefix.csv", "vo6prefixs.csv"}));
        } else {
            EXPECT_EQ(inhalt(), std::vector<std::string>{"vo6prefix.csv"});
        }
    }
}

TEST_F(ZipTest, NamesTheWantedMembersTheArchiveLacks) {
    zvtest::writeBytes(ziel() / "vo6prefixs.csv", "4U1ITU alt\n");
    ASSERT_TRUE(zvtest::makeZip(archiv(), {{"vo6prefix.csv", "DL;DL\n"}}));
    const auto r = entpacke();
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.written, 1);
    EXPECT_EQ(r.absent, std::vector<std::string>{"vo6prefixs.csv"});
    EXPECT_EQ(zvtest::readBytes(ziel() / "vo6prefixs.csv"), "4U1ITU alt\n") << "the caller decides about it";
}

TEST_F(ZipTest, ReplacesALinkStandingAtTheTargetInsteadOfFollowingIt) {
    const std::filesystem::path fremd = dir.path() / "fremd.txt";
    zvtest::writeBytes(fremd, "keep me");
    std::filesystem::create_symlink(fremd, ziel() / "vo6prefix.csv");
    ASSERT_TRUE(zvtest::makeZip(archiv(), {{"vo6prefix.csv", "DL;DL\n"}}));
    ASSERT_TRUE(entpacke().ok());
    EXPECT_FALSE(std::filesystem::is_symlink(ziel() / "vo6prefix.csv"));
    EXPECT_EQ(zvtest::readBytes(ziel() / "vo6prefix.csv"), "DL;DL\n");
    EXPECT_EQ(zvtest::readBytes(fremd), "keep me");
}

// An unpacking killed half-way leaves new files beside the wanted targets: the next
// unpacking removes those whose writer's lock is free (whatever process number they
// carry), also beside a wanted member the archive no longer carries, and leaves those
// whose lock a writer holds and names without a process number.
TEST_F(ZipTest, RemovesWhatAKilledUnpackingLeftBesideTheWantedTargets) {
    const std::string tot = std::to_string(zvtest::endedProcess());
    const std::string selbst = std::to_string(::getpid());
    const struct {
        std::string name;
        bool bleibt;
    } faelle[] = {
        {zvtest::leftoverName("vo6prefix.csv", tot), false},
        {zvtest::leftoverName("vo6prefixs.csv", tot, ".zvtmp", "3"), false},
        {zvtest::leftoverName("vo6prefix.csv", selbst), false},
        {zvtest::leftoverName("vo6prefix.csv", tot, ".zvtmp", "5"), true},
        {zvtest::leftoverName("vo6prefix.csv", "pid"), true},
        {zvtest::leftoverName("vo6prefix.db", tot), true},
    };
    for (const auto& f : faelle) zvtest::writeBytes(ziel() / f.name, std::string(1000, 'x'));
    const zvtest::LockHeldElsewhere schreiber(ziel() / zvtest::leftoverName("vo6prefix.csv", tot, ".zvtmp", "5"));
    ASSERT_TRUE(schreiber.held());
    ASSERT_TRUE(zvtest::makeZip(archiv(), {{"vo6prefix.csv", "DL;DL\n"}}));
    ASSERT_TRUE(entpacke().ok());
    EXPECT_EQ(zvtest::readBytes(ziel() / "vo6prefix.csv"), "DL;DL\n");
    for (const auto& f : faelle) EXPECT_EQ(std::filesystem::exists(ziel() / f.name), f.bleibt) << f.name;
}

// An unpacking killed between its two renames leaves the new main file beside the old
// special file. An archive refused after that touches no file there; the next archive
// that passes first makes the pair whole: both new when everything of the set is there,
// both old when the new special file went missing (its kept copy was not swept).
TEST_F(ZipTest, AnUnpackingKilledBetweenItsRenamesIsMadeWholeOnlyAfterAnArchivePassed) {
    const struct {
        const char* was;
        bool neueSpezialFehlt;
        const char* spezial; // the special file afterwards
        const char* ausgang; // what became of the set (zvtest::describe)
    } faelle[] = {
        {"all there: finished", false, "4U1ITU neu\n", "vo6prefix.csv:finished vo6prefixs.csv:finished"},
        {"new special file gone: put back", true, "4U1ITU alt\n", "vo6prefix.csv:put back"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.was);
        std::filesystem::remove_all(ziel());
        std::filesystem::create_directories(ziel());
        zvtest::writeBytes(ziel() / "vo6prefix.csv", "DL;DL alt\n");
        zvtest::writeBytes(ziel() / "vo6prefixs.csv", "4U1ITU alt\n");
        std::filesystem::remove(archiv());
        ASSERT_TRUE(zvtest::makeZip(archiv(), {{"vo6prefix.csv", "DL;DL neu\n"}, {"vo6prefixs.csv", "4U1ITU neu\n"}}));
        ASSERT_TRUE(zvtest::killedAtRename(1, [this] { entpacke(); }));
        ASSERT_EQ(zvtest::readBytes(ziel() / "vo6prefix.csv"), "DL;DL neu\n");
        ASSERT_EQ(zvtest::readBytes(ziel() / "vo6prefixs.csv"), "4U1ITU alt\n");
        if (f.neueSpezialFehlt) std::filesystem::remove(zvtest::fileBeginning(ziel(), ".vo6prefixs.csv.zvtmp-"));

        // Refused: every file of the folder stays as it is.
        const std::vector<std::string> vorher = inhalt();
        std::filesystem::remove(archiv());
        ASSERT_TRUE(zvtest::makeZip(archiv(), {{"vo6prefix.csv", std::string(5000, 'x')}}));
        zvtest::patchHeaders(archiv(), 14, 16, 0x12345678u, 4);
        const auto abgewiesen = entpacke();
        EXPECT_EQ(abgewiesen.fault, Fault::CrcError);
        EXPECT_TRUE(abgewiesen.interrupted.empty());
        EXPECT_EQ(inhalt(), vorher);
        EXPECT_EQ(zvtest::readBytes(ziel() / "vo6prefix.csv"), "DL;DL neu\n");

        // Passed, with the main file alone: the special file is as the set left it.
        std::filesystem::remove(archiv());
        ASSERT_TRUE(zvtest::makeZip(archiv(), {{"vo6prefix.csv", "DL;DL neuer\n"}}));
        const auto r = entpacke();
        ASSERT_TRUE(r.ok());
        ASSERT_EQ(r.interrupted.size(), 1u);
        EXPECT_EQ(zvtest::describe(r.interrupted[0]), f.ausgang);
        EXPECT_EQ(zvtest::readBytes(ziel() / "vo6prefix.csv"), "DL;DL neuer\n");
        EXPECT_EQ(zvtest::readBytes(ziel() / "vo6prefixs.csv"), f.spezial);
        EXPECT_EQ(inhalt(), (std::vector<std::string>{"vo6prefix.csv", "vo6prefixs.csv"}));
    }
}

// Where flock fails (a network file system without its lock service) but record locks
// work, an unpacking works as anywhere else and leaves nothing beside its targets. Where
// no lock of any kind can be taken, no replacement is safe: the unpacking refuses with
// that reason and leaves the folder as it was, also no file of its lock.
TEST_F(ZipTest, AFolderThatCannotFlockUnpacksWithRecordLocksAndOneThatCannotLockIsRefused) {
    zvtest::writeBytes(ziel() / "vo6prefix.csv", "DL;DL alt\n");
    zvtest::writeBytes(ziel() / "vo6prefixs.csv", "4U1ITU alt\n");
    ASSERT_TRUE(zvtest::makeZip(archiv(), {{"vo6prefix.csv", "DL;DL neu\n"}, {"vo6prefixs.csv", "4U1ITU neu\n"}}));
    for (const int fehler : {ENOLCK, EOPNOTSUPP, ENOSYS, EINVAL}) {
        SCOPED_TRACE(fehler);
        {
            const zvtest::LocksFail keineSperre(fehler, ENOLCK);
            const auto r = entpacke();
            EXPECT_EQ(r.fault, Fault::CannotLock);
            EXPECT_EQ(r.written, 0);
            EXPECT_EQ(inhalt(), (std::vector<std::string>{"vo6prefix.csv", "vo6prefixs.csv"}));
            EXPECT_EQ(zvtest::readBytes(ziel() / "vo6prefix.csv"), "DL;DL alt\n");
        }
        const zvtest::LocksFail flockFehlt(fehler);
        ASSERT_TRUE(entpacke().ok());
        EXPECT_EQ(zvtest::readBytes(ziel() / "vo6prefix.csv"), "DL;DL neu\n");
        EXPECT_EQ(zvtest::readBytes(ziel() / "vo6prefixs.csv"), "4U1ITU neu\n");
        EXPECT_EQ(inhalt(), (std::vector<std::string>{"vo6prefix.csv", "vo6prefixs.csv"}));
        zvtest::writeBytes(ziel() / "vo6prefix.csv", "DL;DL alt\n");
        zvtest::writeBytes(ziel() / "vo6prefixs.csv", "4U1ITU alt\n");
    }
}

// A target folder where this user may make no file once the new files are made (its
// rights taken away meanwhile): the set cannot make the file that keeps another copy out
// of the folder, and it does not go in unheld: the unpacking is refused with the folder
// and the system's reason, and the targets keep their contents.
TEST_F(ZipTest, AFolderWhereThisUserMayMakeNoFileRefusesTheSetWithItsReason) {
    if (::geteuid() != 0) GTEST_SKIP() << "another user's folder is made only as root";
    constexpr uid_t kBenutzer = 61000;
    zvtest::writeBytes(ziel() / "vo6prefix.csv", "DL;DL alt\n");
    zvtest::writeBytes(ziel() / "vo6prefixs.csv", "4U1ITU alt\n");
    ASSERT_TRUE(zvtest::makeZip(archiv(), {{"vo6prefix.csv", "DL;DL neu\n"}, {"vo6prefixs.csv", "4U1ITU neu\n"}}));
    std::filesystem::permissions(dir.path(), std::filesystem::perms(0755));
    for (const char* n : {"", "vo6prefix.csv", "vo6prefixs.csv"})
        if (::chown((ziel() / n).c_str(), kBenutzer, kBenutzer) != 0) GTEST_SKIP() << "root may not give a file away here";
    zv::zip::Result r;
    {
        const zvtest::AsUserOnlyAsRoot als(kBenutzer);
        ASSERT_TRUE(als.ok());
        zv::zip::Hooks hooks;
        int ticks = 0;
        // Each member's new file is made before its first tick: after the second, the
        // folder's rights go.
        hooks.onTick = [&] {
            if (++ticks == 2) std::filesystem::permissions(ziel(), std::filesystem::perms(0555));
        };
        r = entpacke({{"vo6prefix.csv", "vo6prefix.csv", true}, {"vo6prefixs.csv", "vo6prefixs.csv", false}}, hooks);
        std::filesystem::permissions(ziel(), std::filesystem::perms(0755));
    }
    EXPECT_EQ(r.fault, Fault::FolderNotWritable);
    EXPECT_EQ(r.refusal.file, ziel());
    EXPECT_EQ(r.refusal.error, EACCES);
    EXPECT_EQ(r.written, 0);
    EXPECT_EQ(zvtest::readBytes(ziel() / "vo6prefix.csv"), "DL;DL alt\n");
    EXPECT_EQ(zvtest::readBytes(ziel() / "vo6prefixs.csv"), "4U1ITU alt\n");
}

// An archive that carries only the main file, unpacked on a file system without hard
// links (FAT, exFAT) and killed at each point: the target is never missing, and the next
// start (the sweep of the folder) leaves it whole with nothing beside it.
TEST_F(ZipTest, AOneFileUnpackingWithoutHardLinksKilledAtEachPointKeepsItsTarget) {
    ASSERT_TRUE(zvtest::makeZip(archiv(), {{"vo6prefix.csv", "DL;DL neu\n"}}));
    for (int halt = 0; halt < 3; ++halt) {
        SCOPED_TRACE(halt);
        zvtest::writeBytes(ziel() / "vo6prefix.csv", "DL;DL alt\n");
        const zvtest::LinksFail keineLinks(halt == 1 ? EOPNOTSUPP : EPERM);
        const bool getoetet = zvtest::killedAtRename(halt, [this] { entpacke(); });
        const char* const erwartet = getoetet ? "DL;DL alt\n" : "DL;DL neu\n";
        EXPECT_EQ(zvtest::readBytes(ziel() / "vo6prefix.csv"), erwartet);
        EXPECT_TRUE(zv::files::completeInterruptedSets(ziel()).empty());
        EXPECT_TRUE(zv::files::removeLeftoversIn(ziel()).members.empty());
        EXPECT_EQ(zvtest::readBytes(ziel() / "vo6prefix.csv"), erwartet);
        EXPECT_EQ(inhalt(), std::vector<std::string>{"vo6prefix.csv"});
    }
}

} // namespace
