/*
 * Starts the program's binary in a child process with a fixed environment and a robot preloaded,
 * watches it until it ends or has to be killed, and hands back its wait status, windows and
 * output. The robot and the parent share one text file under `heim`: the parent reads it at each
 * look, to stop the run at a given text or to call back the test, and once more at the end. A
 * second pair of functions starts this test binary again on one test and then waits for it.
 */
#include "program_run.h"

#include "platform/leftover_files.h"
#include "support/hang_guard.h"
#include "support/self_start.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <fcntl.h>
#include <grp.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace apptest {

std::string Lies(const fs::path& datei) {
    std::string r;
    if (std::FILE* f = std::fopen(datei.c_str(), "rb")) {
        char puffer[4096];
        for (std::size_t n; (n = std::fread(puffer, 1, sizeof puffer, f)) > 0;) r.append(puffer, n);
        std::fclose(f);
    }
    return r;
}

std::vector<std::string> Auflistung(const fs::path& ordner) {
    std::vector<std::string> r;
    for (const std::string& n : zvtest::namesIn(ordner)) {
        struct stat st {};
        ::lstat((ordner / n).c_str(), &st);
        // The nanoseconds are not padded: 12 bytes changed at 5 s and 7 ns give "name 12 5.7". The
        // text serves to compare listings, not as a decimal number.
        r.push_back(n + " " + std::to_string(st.st_size) + " " + std::to_string(st.st_mtim.tv_sec) + "." +
                    std::to_string(st.st_mtim.tv_nsec));
    }
    return r;
}

Lauf StarteProgramm(const fs::path& daten, const fs::path& heim, const std::string& sperren, uid_t benutzer, bool nurLesbar, const std::string& gezeigt,
                    const std::vector<std::string>& auch, const std::function<void(const std::string&)>& unterwegs) {
    const fs::path fenster = heim / "fenster.txt", ausgabe = heim / "ausgabe.txt";
    // The windows of this run only.
    std::error_code ec;
    // Text left from an earlier run in the same `heim` could match `gezeigt` at the first look and
    // get the new run killed.
    fs::remove(fenster, ec);
    const char* asan = std::getenv("ASAN_OPTIONS");
    // The robot comes before the sanitizer's runtime, which then need not come first.
    std::vector<std::string> umgebung = {
        "QT_QPA_PLATFORM=offscreen",
        "HOME=" + heim.string(),
        "XDG_CONFIG_HOME=" + (heim / "config").string(),
        "XDG_CACHE_HOME=" + (heim / "cache").string(),
        "LD_PRELOAD=" ZV_START_ROBOT,
        "ZVTEST_LOCKS=" + sperren,
        "ZVTEST_WINDOWS=" + fenster.string(),
        "ASAN_OPTIONS=" + (asan ? std::string(asan) + ":" : std::string()) + "verify_asan_link_order=0:detect_leaks=0",
    };
    umgebung.insert(umgebung.end(), auch.begin(), auch.end());
    std::vector<char*> envp;
    // The pointers lead into the strings of `umgebung`, which must not change from here until the
    // child's execve.
    for (const std::string& e : umgebung) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    char programm[] = ZV_PROGRAM;
    char* argv[] = {programm, nullptr};
    // Close-on-exec leaves the program only the copies on 1 and 2.
    const int aus = ::open(ausgabe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (aus >= 0) {
            ::dup2(aus, 1);
            ::dup2(aus, 2);
        }
        // The order matters: the namespace first, then private mounts so that nothing spreads to
        // the parent's, then the folder bound onto itself, since only a mount can be turned
        // read-only. It comes before the change of user, which gives up the right to mount.
        if (nurLesbar && (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
                          ::mount(daten.c_str(), daten.c_str(), nullptr, MS_BIND, nullptr) != 0 ||
                          ::mount(nullptr, daten.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0))
            ::_exit(125);
        // Groups go before the user: after setuid the process could no longer change them.
        if (benutzer != 0 && (::setgroups(0, nullptr) != 0 || ::setgid(benutzer) != 0 || ::setuid(benutzer) != 0))
            ::_exit(126);
        if (::chdir(daten.c_str()) == 0) ::execve(programm, argv, envp.data());
        ::_exit(127);
    }
    if (aus >= 0) ::close(aus);
    Lauf lauf;
    const auto bis = std::chrono::steady_clock::now() + zvtest::kHangGuard;
    while (pid > 0) {
        const pid_t w = ::waitpid(pid, &lauf.status, WNOHANG);
        if (w == pid) {
            lauf.beendet = true;
            break;
        }
        // The check for an ended child comes first, so a run that showed `gezeigt` and ended by
        // itself still counts as ended. A killed one keeps `beendet` false, and its status tells
        // SIGKILL.
        if (w < 0 || std::chrono::steady_clock::now() >= bis ||
            (!gezeigt.empty() && Lies(fenster).find(gezeigt) != std::string::npos)) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &lauf.status, 0);
            break;
        }
        // Runs in the waiting loop itself: while the callback works, neither the time limit nor
        // `gezeigt` is checked.
        if (unterwegs) unterwegs(Lies(fenster));
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    lauf.fenster = Lies(fenster);
    lauf.ausgabe = Lies(ausgabe);
    return lauf;
}

void ErwarteEinFensterUndStatus(const Lauf& lauf, int status) {
    EXPECT_TRUE(lauf.beendet) << "still running at the guard against a hang\n" << lauf.ausgabe;
    EXPECT_TRUE(WIFEXITED(lauf.status) && WEXITSTATUS(lauf.status) == status) << lauf.status << "\n" << lauf.ausgabe;
    EXPECT_EQ(lauf.fenster.find("window\n"), 0u) << lauf.fenster;
    // The search from 1 skips the match at 0; a later "main window" line would be found too.
    EXPECT_EQ(lauf.fenster.find("window\n", 1), std::string::npos) << lauf.fenster;
}

std::unique_ptr<QProcess> StarteTestErneut(const std::string& test,
                                           const std::vector<std::pair<std::string, std::string>>& umgebung) {
    auto p = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // With inherited shard variables the one chosen test could fall to another shard and not run.
    for (const char* v : zvtest::kShardVariables) env.remove(QString::fromLatin1(v));
    for (const auto& [name, wert] : umgebung) env.insert(QString::fromStdString(name), QString::fromStdString(wert));
    p->setProcessEnvironment(env);
    p->setProcessChannelMode(QProcess::MergedChannels);
    p->start(QCoreApplication::applicationFilePath(), {QString::fromStdString("--gtest_filter=" + test)});
    if (p->waitForStarted(zvtest::kHangGuardMs)) return p;
    ADD_FAILURE() << test << " did not start";
    return nullptr;
}

bool WarteAufTest(QProcess& p, std::chrono::milliseconds frist, const std::string& zeile) {
    if (!p.waitForFinished(static_cast<int>(frist.count()))) {
        ADD_FAILURE() << "still running after " << frist.count() << " ms";
        return false;
    }
    const QByteArray aus = p.readAll();
    EXPECT_EQ(p.exitCode(), 0) << aus.toStdString();
    if (const int i = aus.indexOf(zeile.c_str()); i >= 0)
        std::printf("%s", aus.mid(i, aus.indexOf('\n', i) - i + 1).constData());
    // True says only that it ended; a wrong exit status has already failed the test above.
    return true;
}

} // namespace apptest
