// Names under which the program opens a database or a journal beside it, and where stands
// what SQLite cannot use there: a folder, a link to a folder, a journal name that is a
// link (to a file outside, or to none) or anything but a file. The start names each with
// what it is, the reason and what to do, and ends with the status of a data folder it
// cannot use, having made nothing (no database) and followed no link.
#include "program_run.h"

#include "platform/paths.h"
#include "platform/sqlite_db.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>
#include <sys/wait.h>

namespace fs = std::filesystem;

using apptest::Auflistung;
using apptest::ErwarteEinFensterUndStatus;
using apptest::Lauf;
using apptest::StarteProgramm;

namespace {

// A database as the program makes one: an empty file that SQLite then writes.
void Datenbank(const fs::path& datei) {
    ASSERT_TRUE(zv::paths::createFileIfMissing(datei, false));
    zv::sqlite::Connection::openFile(datei)->exec("PRAGMA user_version = 7");
}

// A file of the user's with `text`.
void Schreibe(const fs::path& datei, const std::string& text) { std::ofstream(datei, std::ios::binary) << text; }

} // namespace

// Each case sets up the data folder `@` (and a folder elsewhere, `%`), and the window the
// start shows holds these lines; `@` and `%` stand for the folders' full names.
TEST(StartNamen, ADatabaseOrJournalNameUnderWhichStandsNoFileIsNamedAndTheStartEndsHavingMadeAndFollowedNothing) {
    const std::string keineDatei = "The program opens a database or its journal under this name, but no file stands "
                                   "there; the program can save nothing there: ";
    const std::string keineDateien = "The program opens a database or its journal under these names, but no file "
                                     "stands there; the program can save nothing there:\n";
    const std::string wasTun = "\nIf it is a link to the journal of this database, put the file it points to in its "
                               "place; else remove what stands there, or give it another name. Then start the program "
                               "again.\n";
    const std::string wasTunMehrere = "\nIf one of them is a link to the journal of its database, put the file it "
                                      "points to in its place; else remove what stands there, or give it another "
                                      "name. Then start the program again.\n";
    const struct {
        const char* fall;
        void (*mache)(const fs::path& daten, const fs::path& anderswo);
        std::string text;
    } faelle[] = {
        {"the log's name a folder",
         [](const fs::path& d, const fs::path&) { fs::create_directory(d / "usercontest.db"); },
         keineDatei + "@/usercontest.db (a folder)" + wasTun},
        {"the settings' name a folder holding a file",
         [](const fs::path& d, const fs::path&) {
             fs::create_directory(d / "usereinstellungen.db");
             Schreibe(d / "usereinstellungen.db" / "x", "x");
         },
         keineDatei + "@/usereinstellungen.db (a folder)" + wasTun},
        {"the log's name a link to a folder",
         [](const fs::path& d, const fs::path& a) {
             fs::create_directory(a / "ordner");
             fs::create_symlink(a / "ordner", d / "usercontest.db");
         },
         "This file of the program in the data folder is a symbolic link through which the program cannot save: "
         "@/usercontest.db -> %/ordner (a folder)\nLet the link point to an existing file that the user who runs the "
         "program may write, in a folder where that user may write, or put the file itself in its place, and start "
         "the program again.\n"},
        {"the log's journal a link to a text file outside",
         [](const fs::path& d, const fs::path& a) {
             Datenbank(d / "usercontest.db");
             Schreibe(a / "notizen.txt", "the user's notes\n");
             fs::create_symlink(a / "notizen.txt", d / "usercontest.db-journal");
         },
         keineDatei + "@/usercontest.db-journal -> %/notizen.txt (a symbolic link)" + wasTun},
        {"the log's journal a dangling link, the log not yet made",
         [](const fs::path& d, const fs::path& a) { fs::create_symlink(a / "fehlt", d / "usercontest.db-journal"); },
         keineDatei + "@/usercontest.db-journal -> %/fehlt (a symbolic link)" + wasTun},
        {"the prefix database's journal a folder",
         [](const fs::path& d, const fs::path&) {
             Datenbank(d / "daten.db");
             fs::create_directory(d / "daten.db-journal");
         },
         keineDatei + "@/daten.db-journal (a folder)" + wasTun},
        {"the journal beside the file a link to the log leads to, itself a link",
         [](const fs::path& d, const fs::path& a) {
             Datenbank(a / "log.db");
             fs::create_symlink(a / "log.db", d / "usercontest.db");
             fs::create_symlink(a / "fehlt", a / "log.db-journal");
         },
         keineDatei + "%/log.db-journal -> %/fehlt (a symbolic link)" + wasTun},
        {"two of them",
         [](const fs::path& d, const fs::path& a) {
             fs::create_directory(d / "usercontest.db");
             Datenbank(d / "usereinstellungen.db");
             fs::create_symlink(a / "fehlt", d / "usereinstellungen.db-journal");
         },
         keineDateien + "@/usereinstellungen.db-journal -> %/fehlt (a symbolic link)\n@/usercontest.db (a folder)" +
             wasTunMehrere},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.fall);
        zvtest::TempDir heim, daten, anderswo;
        daten.write("vo6prefix.csv", "DL alt\n");
        f.mache(daten.path(), anderswo.path());
        std::string text = f.text;
        for (std::size_t at; (at = text.find('@')) != std::string::npos;) text.replace(at, 1, daten.path().string());
        for (std::size_t at; (at = text.find('%')) != std::string::npos;) text.replace(at, 1, anderswo.path().string());
        const std::vector<std::string> vorher = Auflistung(daten.path()), dort = Auflistung(anderswo.path());
        const Lauf lauf = StarteProgramm(daten.path(), heim.path(), "");
        ErwarteEinFensterUndStatus(lauf, 3);
        EXPECT_NE(lauf.fenster.find(text), std::string::npos) << lauf.fenster;
        EXPECT_EQ(Auflistung(daten.path()), vorher);
        EXPECT_EQ(Auflistung(anderswo.path()), dort);
    }
}
