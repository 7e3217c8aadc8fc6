// How a run of the program's own binary ends where another program holds its settings
// file: its own set-up asks the user about the held file, naming it with its folder; a
// run whose settings could not be saved at the end says so and ends with status 4; a
// start the user stopped at the question says what it could not read and ends with
// status 5, having saved nothing.
#include "program_run.h"

#include "platform/sqlite_db.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>
#include <sys/wait.h>

namespace fs = std::filesystem;

using apptest::Lauf;
using apptest::StarteProgramm;

namespace {

// The robot's answer to a question: its last button, "No": stop.
const std::string kStop = "ZVTEST_ANSWER=last";

// The question about a held file, naming it with its folder, as the robot writes it down.
std::string Frage(const fs::path& datei) { return "Another program holds this file: " + datei.string() + "\n"; }

// A run that starts in `daten` and closes its main window at once, as a user would; the
// first start's windows (the version notice, a new logbook's configuration) closed by
// their last button.
Lauf GanzerLauf(const zvtest::TempDir& daten, const zvtest::TempDir& heim) {
    const fs::path schliessen = heim.path() / "schliessen";
    std::ofstream(schliessen) << "";
    return StarteProgramm(daten.path(), heim.path(), "", 0, false, "",
                          {kStop, "ZVTEST_CLOSE=" + schliessen.string()});
}

} // namespace

// The program's own binary, started in a fresh data folder: once its main window shows,
// another program takes a write transaction on its settings file, and the user closes the
// window. The program's own set-up asks about the held file (the question names it with
// its folder); stopped there, the run says that its settings were not saved, naming the
// file, and ends with status 4.
TEST(ProgrammStatus, SettingsThatCannotBeSavedAtTheEndAreAskedAboutAndEndTheRunWithStatusFour) {
    zvtest::TempDir heim, daten;
    const fs::path einstellungen = daten.path() / "usereinstellungen.db";
    const fs::path schliessen = heim.path() / "schliessen";
    std::unique_ptr<zv::sqlite::Connection> anderes;
    const Lauf lauf = StarteProgramm(daten.path(), heim.path(), "", 0, false, "",
                                     {kStop, "ZVTEST_CLOSE=" + schliessen.string()}, [&](const std::string& fenster) {
                                         if (anderes || fenster.find("main window\n") == std::string::npos) return;
                                         anderes = zv::sqlite::Connection::openFile(einstellungen);
                                         anderes->exec("BEGIN IMMEDIATE");
                                         std::ofstream(schliessen) << "";
                                     });
    ASSERT_TRUE(anderes) << lauf.fenster << lauf.ausgabe;
    anderes->exec("ROLLBACK");
    EXPECT_TRUE(lauf.beendet) << lauf.ausgabe;
    EXPECT_TRUE(WIFEXITED(lauf.status) && WEXITSTATUS(lauf.status) == 4) << lauf.status << "\n" << lauf.ausgabe;
    const std::size_t frage = lauf.fenster.find(Frage(einstellungen));
    EXPECT_NE(frage, std::string::npos) << lauf.fenster;
    EXPECT_NE(lauf.fenster.find("The settings of this run were not saved (another program holds the file: " +
                                    einstellungen.string() + ").",
                                frage),
              std::string::npos)
        << lauf.fenster;
}

// The program's own binary, started over the data folder of an earlier run whose settings
// file another program holds, to read as well (its commit): the
// program's own set-up asks about the held file, naming it with its folder; stopped there,
// the start says once what was not read, naming the file, and ends with status 5, the
// status of a start stopped on a held file, having written nothing into that file. Once
// the other program has let go, the next start runs and ends with status 0.
TEST(ProgrammStatus, AStartStoppedOnHeldSettingsNamesTheFileOnceAndEndsWithStatusFive) {
    struct Fall {
        const char* datei;
        const char* meldung;
    };
    for (const Fall& f : {Fall{"usereinstellungen.db", "The settings were not read"}}) {
        SCOPED_TRACE(f.datei);
        zvtest::TempDir heim, daten;
        const fs::path datei = daten.path() / f.datei;
        {
            const Lauf erster = GanzerLauf(daten, heim);
            ASSERT_TRUE(erster.beendet && WIFEXITED(erster.status) && WEXITSTATUS(erster.status) == 0)
                << erster.status << "\n" << erster.fenster << erster.ausgabe;
        }
        const std::string vorher = daten.read(f.datei);
        {
            const std::unique_ptr<zv::sqlite::Connection> anderes = zv::sqlite::Connection::openFile(datei);
            anderes->exec("BEGIN EXCLUSIVE");
            const Lauf lauf = StarteProgramm(daten.path(), heim.path(), "", 0, false, "", {kStop});
            anderes->exec("ROLLBACK");
            EXPECT_TRUE(lauf.beendet) << lauf.ausgabe;
            EXPECT_TRUE(WIFEXITED(lauf.status) && WEXITSTATUS(lauf.status) == 5) << lauf.status << "\n" << lauf.ausgabe;
            const std::size_t frage = lauf.fenster.find(Frage(datei));
            EXPECT_NE(frage, std::string::npos) << lauf.fenster;
            // The question, then one message.
            const std::size_t meldung = lauf.fenster.find("window\n", frage);
            EXPECT_NE(lauf.fenster.find(std::string(f.meldung) + " (another program holds the file: " + datei.string() +
                                            ").",
                                        meldung),
                      std::string::npos)
                << lauf.fenster;
            EXPECT_EQ(lauf.fenster.find("window\n", meldung + 1), std::string::npos) << lauf.fenster;
        }
        EXPECT_EQ(daten.read(f.datei), vorher);
        const Lauf danach = GanzerLauf(daten, heim);
        EXPECT_TRUE(danach.beendet && WIFEXITED(danach.status) && WEXITSTATUS(danach.status) == 0)
            << danach.status << "\n" << danach.fenster << danach.ausgabe;
    }
}
