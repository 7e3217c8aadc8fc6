// The program's set-up installs every seam, hook and window the lower layers may ask
// for; with any one of them missing the start is refused, naming it.
#include "app/leftoverfiles.h"
#include "app/programstart.h"
#include "base/globals.h"
#include "contest/clubcalls.h"
#include "output/ausgabefenster.h"
#include "output/seitengeraet.h"
#include "platform/desktop_seams.h"
#include "platform/leftover_files.h"
#include "platform/paths.h"
#include "platform/printer_device.h"
#include "platform/seams.h"
#include "platform/sqlite_db.h"
#include "program_road_fenster.h"
#include "reference/dxccchoice.h"
#include "support/seam_guard.h"
#include "store/setups.h"
#include "support/no_locks.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>


TEST(ProgrammStart, TheSetUpInstallsEverythingAndAMissingPartRefusesTheStart) {
    struct Teil {
        const char* name;
        std::function<void()> entferne;
    };
    const Teil teile[] = {
        {"messages", [] { zv::seams::install(static_cast<zv::seams::MessageDialogs*>(nullptr)); }},
        {"file dialogs", [] { zv::seams::install(static_cast<zv::seams::FileDialogs*>(nullptr)); }},
        {"shell", [] { zv::seams::install(static_cast<zv::seams::Shell*>(nullptr)); }},
        {"progress", [] { zv::seams::install(static_cast<zv::seams::Progress*>(nullptr)); }},
        {"beeper", [] { zv::seams::install(static_cast<zv::seams::Beeper*>(nullptr)); }},
        {"font dialog", [] { zv::seams::install(static_cast<zv::seams::FontDialog*>(nullptr)); }},
        {"protocol", [] { zv::seams::installProtocol(nullptr); }},
        {"desktop", [] { zv::seams::install(static_cast<zv::seams::Desktop*>(nullptr)); }},
        {"printer dialogs", [] { zv::seams::install(static_cast<zv::seams::PrinterDialogs*>(nullptr)); }},
        {"printer device", [] { zv::print::install(nullptr); }},
        {"DXCC chooser", [] { InstalliereDXCCWaehler(nullptr); }},
        {"printer choice", [] { InstalliereDruckerWahl(nullptr); }},
        {"output windows", [] { InstalliereAusgabeFenster(nullptr); }},
    };
    for (const Teil& t : teile) {
        SCOPED_TRACE(t.name);
        {
            zv::app::TProgrammEinrichtung einrichtung;
            EXPECT_EQ(zv::app::FehlendeSeams(), std::vector<std::string>{});
            EXPECT_EQ(zv::app::StartVerweigerung(), "");
            // A database file another program holds is asked about.
            EXPECT_TRUE(zv::sqlite::Connection::heldFileQuestionSet());
            t.entferne();
            EXPECT_EQ(zv::app::FehlendeSeams(), std::vector<std::string>{t.name});
            EXPECT_EQ(zv::app::StartVerweigerung(),
                      std::string("The program cannot start: no window installed for: ") + t.name);
        }
    }
    // Going away, the set-up takes its hooks back.
    EXPECT_FALSE(AusgabeFensterInstalliert());
    EXPECT_FALSE(DruckerWahlInstalliert());
    EXPECT_FALSE(zv::sqlite::Connection::heldFileQuestionSet());
    zv::seams::installProtocol(nullptr);
    InstalliereDXCCWaehler(nullptr);
    apptest::ScriptedDialogeZurueck();
}

// The organisers' call lists of the program folder at start: the good lines take the place
// of the built-in lists, the faulty ones are named by number in one message; without the
// file the lists stay as they are.
TEST(ProgrammStart, CallListOfTheProgramFolderIsReadAndItsFaultyLinesNamed) {
    zvtest::TempDir ordner(true);
    const std::string vorher = GlobProgDir;
    GlobProgDir = zv::paths::currentDir() + "\\"; // as main() sets it
    ordner.write("clubcalls.txt", "# kind;purpose;call\n"
                                  "D;CallMulti;DL0DTC\n"
                                  "D;CallMulti;dk0dtc\r\n"
                                  "D;CallMulti;DL0ABCDEFGHIJ\n" // too long for a call
                                  "~;CallMulti;DL0XYZ\n"         // no contest kind
                                  "D;;DL0XYZ\n"                  // no purpose
                                  "D;CallMulti;DL0\xC4\n"        // a Windows-1252 letter
                                  "D;CallMulti\n"                // no call
                                  "\n"
                                  "Q;Klubstation;DM0SWB\n"
                                  "D;Callmulti;DL0XYZ\n"         // 11: the kind's purpose is "CallMulti"
                                  "k;Klubstation;DL0QCW\n"       // 12: the kind's purpose is "Clubstation"
                                  "d;Klubstation;DL0SAR\n"       // 13: no rule of kind 'd' reads this purpose
                                  "D;CallMulti;DL0DTC\n"         // 14: the same call again
                                  "D;CallMulti;DF0DTC\n"         // 15: the kind has two places
                                  "k;Clubstation;DL0QCW\n");
    zvtest::messages().expect(zv::seams::MessageKind::Warning, false,
                              "These lines were skipped: 4, 5, 6, 7, 8, 11, 12, 13, 14, 15");
    zv::app::LadeProgrammDateien();
    EXPECT_TRUE(zvtest::messages().allUsed());
    // The file is named as the file system has it.
    const std::string meldung = zvtest::messages().seen.back().text;
    EXPECT_NE(meldung.find(zv::paths::currentDir() + "/clubcalls.txt"), std::string::npos) << meldung;
    EXPECT_EQ(ClubCalls('D', "CallMulti"), (std::vector<std::string>{"DL0DTC", "DK0DTC"}));
    EXPECT_EQ(ClubCalls('Q', "Klubstation"), std::vector<std::string>{"DM0SWB"});
    EXPECT_EQ(ClubCalls('k', "Clubstation"), std::vector<std::string>{"DL0QCW"});
    EXPECT_TRUE(ClubCalls('D', "Callmulti").empty());
    EXPECT_TRUE(ClubCalls('d', "Klubstation").empty());

    std::filesystem::remove(ordner.path() / "clubcalls.txt");
    zv::app::LadeProgrammDateien();
    EXPECT_EQ(ClubCalls('Q', "Klubstation"), std::vector<std::string>{"DM0SWB"});
    EXPECT_EQ(zvtest::messages().seen.size(), 1u);

    InstalliereProgrammClubCalls();
    GlobProgDir = vorher;
}

namespace {

void SchreibeVorigePrefixDateien(const zvtest::TempDir& ordner) {
    ordner.write("vo6prefix.csv", "DL;DL alt\n");
    ordner.write("vo6prefixs.csv", "4U1ITU alt\n");
}

// The two prefix files replaced as one set by a process killed between its renames.
bool PrefixDateienHalbErsetzt() {
    return zvtest::killedSetReplacement({{"vo6prefix.csv", "DL;DL neu\n"}, {"vo6prefixs.csv", "4U1ITU neu\n"}}, 1);
}

} // namespace

// At start the program's set-up finishes the prefix files a killed update left half
// replaced in the program's folder and removes what killed exports left there, whose
// files are never written again, whatever process number they carry; the file of an
// export still running (its writer holds its lock) stays.
TEST(ProgrammStart, TheSetUpMakesWholeWhatAKilledRunLeftInTheProgramFolder) {
    zvtest::TempDir ordner(true);
    SchreibeVorigePrefixDateien(ordner);
    ASSERT_TRUE(PrefixDateienHalbErsetzt());
    ASSERT_EQ(ordner.read("vo6prefixs.csv"), "4U1ITU alt\n");
    const zvtest::RunningChild kind;
    const std::string tot = std::to_string(zvtest::endedProcess()), laeuft = std::to_string(kind.pid());
    const std::string export1 = zvtest::leftoverName("ZZ1AA.cbr", tot),
                      export2 = zvtest::leftoverName("ZZ1AA.sum", tot, ".zvtmp", "3"),
                      export3 = zvtest::leftoverName("ZZ1AA.sum", laeuft, ".zvtmp", "4"),
                      laufend = zvtest::leftoverName("ZZ1AA.cbr", laeuft);
    for (const std::string& n : {export1, export2, export3, laufend}) ordner.write(n, "QSO: half");
    const zvtest::LockHeldElsewhere schreiber(ordner.path() / laufend);
    ASSERT_TRUE(schreiber.held());
    {
        zv::app::TProgrammEinrichtung einrichtung;
        EXPECT_EQ(zv::app::StartVerweigerung(), "");
    }
    zv::seams::installProtocol(nullptr);
    InstalliereDXCCWaehler(nullptr);
    apptest::ScriptedDialogeZurueck();
    EXPECT_EQ(ordner.read("vo6prefix.csv"), "DL;DL neu\n");
    EXPECT_EQ(ordner.read("vo6prefixs.csv"), "4U1ITU neu\n");
    EXPECT_EQ(zvtest::namesIn(ordner.path()), (std::vector<std::string>{laufend, "vo6prefix.csv", "vo6prefixs.csv"}));
}

// A set whose new special file went missing gets its previous contents back (the file
// the kill left unchanged is not named); one whose journal is cut is left as it is, its
// files told by name, the journal kept aside. Each is told in one message.
TEST(ProgrammStart, ASetWithADamagedJournalIsToldOnceAndLosesNoContent) {
    for (const bool geschnitten : {false, true}) {
        SCOPED_TRACE(geschnitten ? "cut journal" : "new special file gone");
        zvtest::TempDir ordner(true);
        SchreibeVorigePrefixDateien(ordner);
        ASSERT_TRUE(PrefixDateienHalbErsetzt());
        const std::filesystem::path d = ordner.path();
        if (!geschnitten) std::filesystem::remove(zvtest::fileBeginning(d, ".vo6prefixs.csv.zvtmp-"));
        if (geschnitten) std::filesystem::resize_file(zvtest::fileBeginning(d, ".vo6prefix.csv.zvset-"), 30);
        const std::string p = zv::paths::currentDir() + "/";
        const std::string alt1 = zvtest::fileBeginning(d, ".vo6prefix.csv.zvold-").filename().string(),
                          alt2 = zvtest::fileBeginning(d, ".vo6prefixs.csv.zvold-").filename().string(),
                          neu2 = geschnitten ? zvtest::fileBeginning(d, ".vo6prefixs.csv.zvtmp-").filename().string() : "";
        const std::string journal = zvtest::fileBeginning(d, ".vo6prefix.csv.zvset-").filename().string();
        const std::string nummer = journal.substr(journal.find(".zvset-") + 7, journal.rfind('-') - journal.find(".zvset-") - 7);
        zvtest::messages().clear();
        const std::string gesagt =
            geschnitten ? "These files of an interrupted replacement were left as they are; please check them:\n" + p +
                              "vo6prefix.csv\n  previous content in: " + p + alt1 + "\n" + p +
                              "vo6prefixs.csv\n  previous content in: " + p + alt2 + "\n  new content in: " + p + neu2 +
                              "\n\nA journal of an interrupted replacement of files cannot be trusted; nothing was "
                              "moved or removed on its word, it was kept:\n" + p + ".vo6prefix.csv.zvbad-"
                        : "An interrupted replacement of files was undone; these files hold their previous "
                          "content again:\n" + p + "vo6prefix.csv";
        zvtest::messages().expect(zv::seams::MessageKind::Warning, false, gesagt);
        zv::app::RaeumeDateiresteAuf();
        EXPECT_TRUE(zvtest::messages().allUsed());
        EXPECT_EQ(zvtest::messages().seen.size(), 1u);
        EXPECT_EQ(ordner.read("vo6prefix.csv"), geschnitten ? "DL;DL neu\n" : "DL;DL alt\n");
        EXPECT_EQ(ordner.read("vo6prefixs.csv"), "4U1ITU alt\n");
        if (geschnitten) {
            EXPECT_EQ(ordner.read(alt1), "DL;DL alt\n");
            EXPECT_EQ(ordner.read(neu2), "4U1ITU neu\n");
            EXPECT_EQ(zvtest::namesIn(d).size(), 7u);
        } else {
            EXPECT_EQ(zvtest::namesIn(d), (std::vector<std::string>{"vo6prefix.csv", "vo6prefixs.csv"}));
        }
        // A later replacement killed under the same process number (a program that is
        // always the same number in its container) leaves a new file of its own.
        const std::string spaeter = zvtest::leftoverName("vo6prefix.csv", nummer, ".zvtmp", "99");
        ordner.write(spaeter, "later");
        const std::vector<std::string> vorher = zvtest::namesIn(d);
        // The next start tells the files left for the user again, once, with what the
        // user can do, and removes the other leftover; a set done is told no more.
        zvtest::messages().clear();
        if (geschnitten)
            zvtest::messages().expect(zv::seams::MessageKind::Warning, false,
                                      gesagt + nummer + "-");
        zv::app::RaeumeDateiresteAuf();
        EXPECT_TRUE(zvtest::messages().allUsed());
        EXPECT_EQ(zvtest::messages().seen.size(), geschnitten ? 1u : 0u);
        if (geschnitten && !zvtest::messages().seen.empty())
            EXPECT_NE(zvtest::messages().seen[0].text.find("while it is there, they are named again at every start."),
                      std::string::npos);
        EXPECT_FALSE(std::filesystem::exists(d / spaeter));
        std::vector<std::string> danach = vorher;
        danach.erase(std::find(danach.begin(), danach.end(), spaeter));
        EXPECT_EQ(zvtest::namesIn(d), danach);
        if (!geschnitten) continue;
        // Once the user removed the kept journal, nothing is told any more.
        for (const std::string& n : zvtest::namesIn(d))
            if (n.rfind(".vo6prefix.csv.zvbad-", 0) == 0 && n.find(".zvleft") == std::string::npos)
                std::filesystem::remove(d / n);
        zvtest::messages().clear();
        zv::app::RaeumeDateiresteAuf();
        EXPECT_TRUE(zvtest::messages().seen.empty());
    }
}

// A replacement of one file that an earlier program killed between its two renames, on a
// file system without hard links, left its target missing and the previous content in a
// hidden file beside it: the start puts it back and says so, once.
TEST(ProgrammStart, APreviousContentLeftWithoutItsTargetIsPutBackAndTold) {
    zvtest::TempDir ordner(true);
    const std::string vorig = zvtest::leftoverName("vo6prefix.csv", std::to_string(zvtest::endedProcess()), ".zvold", "5");
    ordner.write(vorig, "DL;DL alt\n");
    ordner.write("vo6prefixs.csv", "4U1ITU alt\n");
    zvtest::messages().clear();
    zvtest::messages().expect(zv::seams::MessageKind::Warning, false,
                              "An interrupted replacement of files was undone; these files hold their previous "
                              "content again:\n" + zv::paths::currentDir() + "/vo6prefix.csv");
    zv::app::RaeumeDateiresteAuf();
    EXPECT_TRUE(zvtest::messages().allUsed());
    EXPECT_EQ(zvtest::messages().seen.size(), 1u);
    EXPECT_EQ(ordner.read("vo6prefix.csv"), "DL;DL alt\n");
    EXPECT_EQ(zvtest::namesIn(ordner.path()), (std::vector<std::string>{"vo6prefix.csv", "vo6prefixs.csv"}));
    zvtest::messages().clear();
    zv::app::RaeumeDateiresteAuf();
    EXPECT_TRUE(zvtest::messages().seen.empty());
}

// The same in the export folder where it can take no lock of any kind (the data folder
// can: where it cannot, the start says only that): whether a set is at work there cannot
// be told, so the previous content is not put back; the start tells where it lies, with
// what the user can do, at every start while it is there.
TEST(ProgrammStart, WhereNothingCanBeLockedAPreviousContentLeftWithoutItsTargetIsToldAtEveryStart) {
    zvtest::TempDir ordner(true);
    const std::string p = zv::paths::currentDir() + "/export/";
    std::filesystem::create_directory(ordner.path() / "export");
    const std::string vorig = zvtest::leftoverName("vo6prefix.csv", std::to_string(zvtest::endedProcess()), ".zvold", "5");
    ordner.write("export/" + vorig, "DL;DL alt\n");
    ordner.write("export/vo6prefixs.csv", "4U1ITU alt\n");
    // Every lock of a file or folder of the export folder fails, as on a network mount
    // without its lock service.
    struct ExportOrdner {
        ToSetupDirs vorher = Setups().getDirs();
        explicit ExportOrdner(const std::string& ordner) {
            ToSetupDirs d = vorher;
            d.DirExport = ordner;
            Setups().setDirs(d);
        }
        ~ExportOrdner() { Setups().setDirs(vorher); }
    } exportOrdner(p);
    // The folder's reason as the system gave it: no lock to give, or every lock refused.
    const std::pair<int, const char*> antworten[] = {
        {ENOLCK, "the folder is on a file system that cannot lock files"},
        {EACCES, "the system refuses every lock of a file there (Permission denied)"}};
    for (const auto& [fehler, warum] : antworten) {
        const zvtest::NoLocksIn exportOhneSperren(p, fehler);
        for (int start = 0; start < 2; ++start) {
            SCOPED_TRACE(std::to_string(fehler) + " " + std::to_string(start));
            zvtest::messages().clear();
            zvtest::messages().expect(zv::seams::MessageKind::Warning);
            EXPECT_TRUE(zv::app::RaeumeDateiresteAuf());
            ASSERT_EQ(zvtest::messages().seen.size(), 1u);
            EXPECT_EQ(zvtest::messages().seen[0].text,
                      "These files are missing after an interrupted replacement; their previous content was not put "
                      "back, as no file can be locked by a record lock in their folder, so it cannot be seen whether "
                      "another copy of the program is at work on them:\n" +
                          p + "vo6prefix.csv\n  previous content in: " + p + vorig +
                          "\n\nGive the previous content the name of the missing file once you are sure that no other "
                          "copy of the program is at work in that folder.\n\nNo file can be locked in these folders:\n" +
                          p.substr(0, p.size() - 1) + ": " + warum);
            EXPECT_EQ(zvtest::namesIn(ordner.path() / "export"), (std::vector<std::string>{vorig, "vo6prefixs.csv"}));
        }
    }
}

// A set whose journal an earlier version kept aside (with the list of the files it left)
// because it could not read the set's files: a start that can read them all takes it up,
// finishes the set and says so once, without telling it as kept aside; later starts say
// nothing.
TEST(ProgrammStart, ASetKeptAsideWhereItsFilesCouldNotBeReadIsFinishedAndToldOnce) {
    zvtest::TempDir ordner(true);
    SchreibeVorigePrefixDateien(ordner);
    ASSERT_TRUE(PrefixDateienHalbErsetzt());
    const std::filesystem::path d = ordner.path();
    const std::string journal = zvtest::fileBeginning(d, ".vo6prefix.csv.zvset-").filename().string();
    const std::string beiseite = ".vo6prefix.csv.zvbad" + journal.substr(journal.find(".zvset") + 6);
    const auto n = [](const std::string& s) { return " " + std::to_string(s.size()) + ":" + s; };
    std::string liste;
    for (const std::string& name : zvtest::namesIn(d)) {
        const std::size_t alt = name.find(".zvold-"), neu = name.find(".zvtmp-");
        if (alt != std::string::npos) liste += "o" + n(name.substr(1, alt - 1)) + n(name) + "\n";
        if (neu != std::string::npos) liste += "n" + n(name.substr(1, neu - 1)) + n(name) + "\n";
    }
    ordner.write(beiseite + ".zvleft", liste);
    std::filesystem::rename(d / journal, d / beiseite);
    const std::string p = zv::paths::currentDir() + "/";
    zvtest::messages().clear();
    zvtest::messages().expect(zv::seams::MessageKind::Warning);
    zv::app::RaeumeDateiresteAuf();
    ASSERT_EQ(zvtest::messages().seen.size(), 1u);
    EXPECT_EQ(zvtest::messages().seen[0].text, "An interrupted replacement of files was finished; these files hold "
                                               "their new content:\n" + p + "vo6prefix.csv\n" + p + "vo6prefixs.csv");
    EXPECT_EQ(ordner.read("vo6prefix.csv"), "DL;DL neu\n");
    EXPECT_EQ(ordner.read("vo6prefixs.csv"), "4U1ITU neu\n");
    EXPECT_EQ(zvtest::namesIn(d), (std::vector<std::string>{"vo6prefix.csv", "vo6prefixs.csv"}));
    zvtest::messages().clear();
    zv::app::RaeumeDateiresteAuf();
    EXPECT_TRUE(zvtest::messages().seen.empty());
}
