// The program's own binary started as a user starts it, without a display: a robot loaded
// into it (support/start_robot.cpp) answers its windows and writes them down, and its
// exit status is read as the user's shell would read it. Shared by the tests of what a
// run of the whole program does and how it ends. And this test program started again on
// one of its tests: a second program beside the test's own.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class QProcess;

namespace apptest {

struct Lauf {
    bool beendet = false; // ended by itself within the time given
    int status = 0;       // as waitpid tells it
    std::string fenster;  // the windows it showed (see support/start_robot.cpp)
    std::string ausgabe;  // what it wrote on stdout and stderr
};

// A file's whole content (empty where it cannot be read).
std::string Lies(const std::filesystem::path& datei);

// A folder's listing: each name with its size and modification time (a link as itself).
std::vector<std::string> Auflistung(const std::filesystem::path& ordner);

// The program's own binary started as a user starts it, in `daten` as its current folder
// (its data folder) and with its settings under `heim`, without a display: the robot
// answers its windows, and its record locks fail ("record") or all its locks ("all";
// none: ""). It runs as the user `benutzer` (user and group; 0: as this process), who
// needs `heim` for its own, and with `nurLesbar` sees `daten` mounted read-only (in a
// mount namespace of its own; status 125 where that cannot be made). Killed when it has
// not ended within the guard against a hang (support/hang_guard.h), or, with `gezeigt`,
// once the windows it showed contain that text: it still runs then.
// `auch`: more entries of its environment for the robot ("ZVTEST_ANSWER=last"); `unterwegs`
// is called with the windows shown so far at each look while it runs.
Lauf StarteProgramm(const std::filesystem::path& daten, const std::filesystem::path& heim, const std::string& sperren,
                    uid_t benutzer = 0, bool nurLesbar = false,
                    const std::string& gezeigt = "", const std::vector<std::string>& auch = {},
                    const std::function<void(const std::string&)>& unterwegs = {});

// Expects the run to have ended by itself with exit status `status`, having shown one
// window (the message that says why).
void ErwarteEinFensterUndStatus(const Lauf& lauf, int status);

// This test program started again on the one test `test` (its full name), with the
// environment of this process but the shard variables (support/self_start.h) and with
// `umgebung` added; its output and errors in one channel. Fails the test where it did not
// start (nullptr then).
std::unique_ptr<QProcess> StarteTestErneut(const std::string& test,
                                           const std::vector<std::pair<std::string, std::string>>& umgebung);
// Waits for it to end (`frist`: a bound for a program that hangs), expects status 0, and
// passes on the first line of its output that begins with `zeile`. False (the test failed)
// where it did not end.
bool WarteAufTest(QProcess& p, std::chrono::milliseconds frist, const std::string& zeile);

} // namespace apptest
