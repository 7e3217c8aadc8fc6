// An export over an existing file replaces it whole: a write that fails at any point, or
// a job that breaks off, leaves the previous file byte for byte and no stray file
// beside it; only a complete export takes its place.
#include "output_fixture.h"
#include "platform/atomicfile.h"
#include "platform/leftover_files.h"

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

using namespace ausgabetest;
using zv::seams::MessageKind;

namespace {

const std::string kAlt = "the previous export\r\nmust stay whole\r\n";

struct ExportErsatz : AusgabeTest {
    std::unique_ptr<Logbuch> log;
    std::filesystem::path ordner;
    void SetUp() override {
        AusgabeTest::SetUp();
        ordner = dir.path() / "export";
        std::filesystem::create_directory(ordner);
        log = SprintLogbuch(150);
    }
    void TearDown() override {
        zv::files::setWriteFunction(nullptr);
        AusgabeTest::TearDown();
    }
    std::vector<std::string> imOrdner() const {
        std::vector<std::string> r;
        for (const auto& e : std::filesystem::directory_iterator(ordner)) r.push_back(e.path().filename().string());
        return r;
    }
    // Every write goes through in pieces of at most 1000 bytes, so an export makes many
    // write calls; the call with index `scheitert` fails as on a full disk.
    void schreibeStueckweise(int scheitert) {
        auto n = std::make_shared<int>(0);
        zv::files::setWriteFunction([n, scheitert](int fd, const char* p, std::size_t len) -> long {
            if ((*n)++ == scheitert) {
                errno = ENOSPC;
                return -1;
            }
            return static_cast<long>(::write(fd, p, std::min<std::size_t>(len, 1000)));
        });
    }
};

struct JobDaten {
    enumDruckContest job;
    const char* datei;
    const char* frage; // a question the job asks first (answered yes), or nullptr
};

TEST_F(ExportErsatz, AWriteFailureAtAnyCallLeavesThePreviousFileByteForByte) {
    for (const JobDaten& j : {JobDaten{eDruckContest_CSV, "log.CSV", nullptr},
                              JobDaten{eDruckContest_ADIF, "log.ADI", "Write only the report (RS(T)) into the report fields and the rest of the exchange into fields of its own?"}}) {
        SCOPED_TRACE(j.datei);
        const std::string p = dir.file(std::string("export/") + j.datei);
        std::filesystem::remove_all(ordner);
        std::filesystem::create_directory(ordner);

        // A complete run first: it replaces the file and tells how many writes it makes.
        dir.write(std::string("export/") + j.datei, kAlt);
        auto zaehler = std::make_shared<int>(0);
        zv::files::setWriteFunction([zaehler](int fd, const char* d, std::size_t len) -> long {
            ++*zaehler;
            return static_cast<long>(::write(fd, d, std::min<std::size_t>(len, 1000)));
        });
        dateiDialog(p, false);
        if (j.frage) zvtest::messages().expect(MessageKind::Question, true, j.frage);
        zvtest::messages().expect(MessageKind::Notice, false, "File was created: " + p);
        log->lauf(j.job);
        const std::string neu = lies(p);
        ASSERT_GT(neu.size(), 5000u);
        ASSERT_NE(neu, kAlt);
        const int schreibAufrufe = *zaehler;
        ASSERT_GE(schreibAufrufe, 5);
        EXPECT_EQ(imOrdner(), std::vector<std::string>{j.datei});

        for (int k = 0; k < schreibAufrufe; ++k) {
            SCOPED_TRACE("write call " + std::to_string(k));
            dir.write(std::string("export/") + j.datei, kAlt);
            schreibeStueckweise(k);
            dateiDialog(p, false);
            if (j.frage) zvtest::messages().expect(MessageKind::Question, true, j.frage);
            zvtest::messages().expect(MessageKind::Error, false,
                                      "The file could not be written: " + p + " (No space left on device)");
            log->lauf(j.job);
            EXPECT_EQ(lies(p), kAlt);
            EXPECT_EQ(imOrdner(), std::vector<std::string>{j.datei});
        }
        zv::files::setWriteFunction(nullptr);
    }
}

// A section that breaks off with an error: the job run passes the error on, and the file
// it had begun is dropped.
struct AbbrechendesDeckblatt : Fenster {
    void DruckeStdDeckblatt(const TContestRec&, const TZeitraumVonBis&, TdbContest&, TdbContest&) override {
        // More than the file's buffer, so part of it has reached the disk.
        for (int i = 0; i < 100; ++i) AlleRout().StrOut("[COVER] " + std::string(20000, 'x'), true, true);
        throw std::runtime_error("broken off");
    }
};

TEST_F(ExportErsatz, AJobThatBreaksOffLeavesThePreviousFile) {
    AbbrechendesDeckblatt abbrechend;
    InstalliereAusgabeFenster(&abbrechend);
    const std::string p = dir.write("export/log.SUM", kAlt);
    dateiDialog(p, false);
    EXPECT_THROW(log->lauf(eDruckContest_ELogDeckblatt), std::runtime_error);
    EXPECT_EQ(lies(p), kAlt);
    EXPECT_EQ(imOrdner(), std::vector<std::string>{"log.SUM"});
    EXPECT_TRUE(memo.memos.empty());
}


// Where the system refuses every record lock with EACCES (a security profile without the
// lock right) or EAGAIN, and flock the same way, while it answers the query: no lock could
// keep another copy's sweep from the export's new file, so the export is refused, naming
// the file, both locks refused with the system's answers and what helps; nothing is left
// beside the target, however often it is tried. Where flock works, it is written under
// that.
TEST_F(ExportErsatz, WhereEveryLockIsRefusedAnExportLeavesNothingAndTellsTheReason) {
    const std::string p = dir.file("export/log.CSV");
    for (const int fehler : {EACCES, EAGAIN})
        for (const bool flockAuch : {true, false}) {
            SCOPED_TRACE(std::string(fehler == EACCES ? "EACCES" : "EAGAIN") + (flockAuch ? ", flock too" : ""));
            std::filesystem::remove_all(ordner);
            std::filesystem::create_directory(ordner);
            const zvtest::LocksFail verweigert(flockAuch ? fehler : 0, fehler, zvtest::RecordCommands::Taking);
            for (int mal = 0; mal < 2; ++mal) {
                dateiDialog(p, !flockAuch);
                const std::string grund = std::strerror(fehler);
                if (flockAuch)
                    zvtest::messages().expect(
                        MessageKind::Error, false,
                        "The file could not be created: the system refuses every lock of a new file in its folder, "
                        "without which another copy of the program could take it for what an interrupted export left "
                        "and remove it: " +
                            p + " (record lock: " + grund + ", flock: " + grund +
                            ")\r\nChoose a folder where the system lets files be locked, such as one on a local disk.");
                log->lauf(eDruckContest_CSV);
                EXPECT_TRUE(zvtest::messages().allUsed());
                EXPECT_EQ(imOrdner(), flockAuch ? std::vector<std::string>{} : std::vector<std::string>{"log.CSV"});
            }
        }
}

// An export over another user's file in a shared folder where only owners may replace
// files (1777): refused before anything is written, saying why and what helps, never the
// bare "Operation not permitted"; the file stays as it was and nothing is left beside it.
TEST_F(ExportErsatz, AnExportOverAnotherUsersFileInAStickyFolderSaysWhyAndWhatHelps) {
    if (::geteuid() != 0) GTEST_SKIP() << "another user's file is made only as root";
    constexpr uid_t kBenutzer = 61000, kAnderer = 61001;
    const std::string p = dir.write("export/log.CSV", kAlt);
    if (::chown(p.c_str(), kAnderer, kAnderer) != 0) GTEST_SKIP() << "root may not give a file away here";
    std::filesystem::permissions(ordner, std::filesystem::perms(01777));
    std::filesystem::permissions(dir.path(), std::filesystem::perms(0711));
    {
        const zvtest::AsUserOnlyAsRoot als(kBenutzer);
        ASSERT_TRUE(als.ok());
        dateiDialog(p, false);
        zvtest::messages().expect(MessageKind::Error, false,
                                  "The file could not be created: " + p +
                                      " (belongs to another user in a folder where only owners may replace files)"
                                      "\r\nChoose another name or folder for the file, or ask the owner of the file to "
                                      "remove it.");
        log->lauf(eDruckContest_CSV);
        EXPECT_TRUE(zvtest::messages().allUsed());
    }
    std::filesystem::permissions(dir.path(), std::filesystem::perms(0700));
    EXPECT_EQ(lies(p), kAlt);
    EXPECT_EQ(imOrdner(), std::vector<std::string>{"log.CSV"});
}

// A folder this user may write and enter but not list (0300), its own: an export there
// is written as anywhere, and so is the station file in such a program folder, which
// then reads back as written; nothing is left beside them. A folder this user may not
// write in refuses the export with the reason and what to do.
TEST_F(ExportErsatz, AFolderThatCanBeWrittenButNotListedTakesTheExportAndTheStationFile) {
    if (::geteuid() != 0) GTEST_SKIP() << "a folder root cannot list is made only for another user";
    constexpr uid_t kBenutzer = 61000;
    if (::chown(ordner.c_str(), kBenutzer, kBenutzer) != 0) GTEST_SKIP() << "root may not give a folder away here";
    std::filesystem::permissions(dir.path(), std::filesystem::perms(0711));
    const std::string p = dir.file("export/log.CSV");
    const std::string programmOrdner = GlobProgDir;
    for (const unsigned modus : {0300u, 0500u}) {
        SCOPED_TRACE(modus);
        std::filesystem::permissions(ordner, std::filesystem::perms(modus));
        {
            const zvtest::AsUserOnlyAsRoot als(kBenutzer);
            ASSERT_TRUE(als.ok());
            dateiDialog(p, modus == 0300);
            if (modus == 0500)
                zvtest::messages().expect(MessageKind::Error, false,
                                          "The file could not be created: " + p +
                                              " (Permission denied)\r\nChoose a folder in which the user who runs "
                                              "the program may make files, or ask the owner of the folder to give "
                                              "this user permission to write in it.");
            log->lauf(eDruckContest_CSV);
            EXPECT_TRUE(zvtest::messages().allUsed());
            GlobProgDir = dir.file("export");
            std::string fehler;
            EXPECT_EQ(SchreibeStationsDatei('j', 7, {"IC-9700", "4x 17el"}, zv::textcodec::Encoding::Ansi, fehler),
                      modus == 0300)
                << fehler;
            if (modus == 0300) EXPECT_EQ(StationsDatei('j', 7), (std::vector<std::string>{"IC-9700", "4x 17el"}));
            GlobProgDir = programmOrdner;
        }
        std::filesystem::permissions(ordner, std::filesystem::perms(0700));
        EXPECT_EQ(zvtest::hiddenNamesIn(ordner), std::vector<std::string>{});
        EXPECT_EQ(imOrdner().size(), modus == 0300 ? 2u : 0u);
        if (modus == 0300) EXPECT_GT(lies(p).size(), 5000u);
        for (const std::string& n : imOrdner()) std::filesystem::remove(ordner / n);
    }
    std::filesystem::permissions(dir.path(), std::filesystem::perms(0700));
}

} // namespace
