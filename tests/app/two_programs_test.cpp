// Two programs saving into one log in turns: each holds the log's file only for the
// short write transaction of one QSO, and the other's save meets that lock, waits for it
// or asks about the held file as the program's set-up has it ask, and is answered "try
// again". Every QSO a program was told was saved is in the log once, and none other.
#include "logentry_fixture.h"
#include "program_run.h"
#include "support/hang_guard.h"

#include "store/connections.h"
#include "store/heldfile.h"

#include <QProcess>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <thread>

using apptest::k15Jun2024;
using zv::seams::MessageKind;

namespace {

struct ZweiProgramme : apptest::LogFenster {};

// One program: the test program started again on one test, in the folder of the log.
constexpr const char* kOrdner = "ZV_ZWEI_ORDNER";
constexpr const char* kLog = "ZV_ZWEI_LOG";
constexpr const char* kName = "ZV_ZWEI_NAME";
// The file into which it writes the call of each QSO it was told was saved, one a line.
constexpr const char* kGespeichert = "ZV_ZWEI_GESPEICHERT";
constexpr int kQSOs = 150;

// Answers every question "try again" and counts them; any other message is counted as a
// fault.
struct NochEinmal : zv::seams::MessageDialogs {
    int fragen = 0, andere = 0;
    std::string letzte;
    bool show(const zv::seams::MessageRequest& r) override {
        if (r.kind == MessageKind::Question) {
            ++fragen;
            return true;
        }
        ++andere;
        letzte = r.text;
        return false;
    }
};

} // namespace

TEST_F(ZweiProgramme, ProgramOfTheTwoProgramTest) {
    const char* ordner = std::getenv(kOrdner);
    if (!ordner) GTEST_SKIP() << "started by TwoProgramsSavingInTurnsStoreEveryQSOTheyWereToldWasSavedOnce";
    std::filesystem::current_path(ordner);
    const std::int32_t nr = std::atoi(std::getenv(kLog));
    const std::string name = std::getenv(kName);
    std::ofstream gespeichert(std::getenv(kGespeichert), std::ios::app);
    NochEinmal antworten;
    zv::seams::install(&antworten);
    // The question about a held file, as the program's set-up installs it.
    InstalliereGehalteneDateiFrage(true);
    int fehlgeschlagen = 0;
    for (int i = 0; i < kQSOs; ++i) {
        TContLog q{};
        q.CALL = name + "1" + std::string(1, static_cast<char>('A' + i / 26 % 26)) +
                 std::string(1, static_cast<char>('A' + i % 26));
        q.Bandcode = 'k';
        q.Mode = "SSB";
        q.Datum = k15Jun2024;
        q.Zeit = 3600 + i;
        TdbContest log(enumContest::eContestQSO, nr, eTreiberSQLite);
        // The save's write transaction, held a moment after the row is written: the other
        // program's save meets the lock.
        bool ok = log.StartCache(true);
        if (ok) {
            log.setRec(q);
            ok = log.Add();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            ok = log.EndCache(ok) && ok;
        }
        if (!ok) {
            ++fehlgeschlagen;
            continue;
        }
        gespeichert << q.CALL.str() << '\n' << std::flush;
    }
    InstalliereGehalteneDateiFrage(false);
    zv::seams::install(&zvtest::messages());
    EXPECT_EQ(antworten.andere, 0) << antworten.letzte;
    EXPECT_EQ(fehlgeschlagen, 0);
    std::printf("program %s: %d questions about the held log\n", name.c_str(), antworten.fragen);
}

TEST_F(ZweiProgramme, TwoProgramsSavingInTurnsStoreEveryQSOTheyWereToldWasSavedOnce) {
    oeffne();
    const std::int32_t nr = kopf->getRecKopf().Nummer;
    // This process only looks at the log afterwards.
    ctrl.reset();
    const std::string gespeichert = (dir.path() / "gespeichert.txt").string();
    std::vector<std::unique_ptr<QProcess>> programme;
    for (const char* name : {"DA", "DL"}) {
        programme.push_back(apptest::StarteTestErneut(
            "ZweiProgramme.ProgramOfTheTwoProgramTest",
            {{kOrdner, dir.path().string()}, {kLog, std::to_string(nr)}, {kName, name}, {kGespeichert, gespeichert}}));
        ASSERT_TRUE(programme.back());
    }
    // A bound for a program that hangs, far above any run.
    for (auto& p : programme) ASSERT_TRUE(apptest::WarteAufTest(*p, zvtest::kHangGuard, "program "));

    std::multiset<std::string> gesagt;
    {
        std::ifstream in(gespeichert);
        for (std::string call; std::getline(in, call);) gesagt.insert(call);
    }
    std::multiset<std::string> imLog;
    for (const TContLog& q : qsos()) imLog.insert(q.CALL.str());
    EXPECT_EQ(gesagt.size(), 2u * kQSOs);
    EXPECT_EQ(imLog, gesagt);
}
