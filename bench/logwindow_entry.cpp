// The log window's entry, offscreen, on a 20,000-QSO logbook of the sprint (kind 'j'):
// Enter in the last field to the QSO stored (list and side table updated), a keystroke
// in the locator field, the window's set-up with its entry mask and 1,000 multiplier
// labels (on an empty logbook), and the arrangement of the 1,000 labels.
//
// The Enter run goes once on the sprint and once with the overall serial number sent,
// which each store checks inside its write transaction.
// Besides the mean time the Enter run reports the median and the 99th percentile of the
// single stores, wall clock (counters p50_us and p99_us). An Enter commits twice (the QSO,
// the call book), each commit waiting for the disk: beside each store the run times one
// bare single-row commit of SQLite on a scratch file in the same folder, with SQLite's
// default durability (counters commit_p50_us and commit_p99_us), so that the disk's share
// of a figure can be told from the program's.
#include "app/contestlogstd.h"
#include "bench_support.h"
#include "contest/contestfkt.h"
#include "contest/contesttable.h"
#include "kit/setup_window_adapter.h"
#include "platform/vcl/forms.h"
#include "reference/prefixcsv.h"
#include "reference/prefixtable.h"
#include "reference/setup_reference_adapter.h"
#include "store/setupload.h"
#include "store/setups.h"

#include <QApplication>
#include <QWidget>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

using Uhr = std::chrono::steady_clock;

constexpr int kQSOs = 20000;
constexpr std::int32_t kTag = 155029; // 15 June 2024

void dienste() {
    static SetupReferenzAdapter referenz;
    static SetupFensterAdapter fenster;
    SetupDiensteInstallieren(&referenz, &fenster);
}

// A kind-'j' logbook of n QSOs in gap-free order, own locator JN58TD.
struct Logbuch {
    std::unique_ptr<zvbench::BenchOrdner> ordner;
    std::unique_ptr<TdbContest> kopf, zus;
    std::int32_t nr = 0;
    bool ok = false;

    explicit Logbuch(int n) {
        dienste();
        ordner = std::make_unique<zvbench::BenchOrdner>("logeingabe", true);
        TdbPrefix db(ePrefix, eTreiberSQLite);
        FuellePrefixTabelle(db, {"DL;DL;;14;28;EU;Fed. Rep. of Germany;DL;JO50;;;;;;;;;;230;;;1;;;;;H;",
                                 "OK;OK;;15;28;EU;Czech Republic;OK;JO70;;;;;;;;;;503;;;1;;;;;H;"});
        Setups().getEigDaten()->EigLoc = "JN58TD";
        kopf = std::make_unique<TdbContest>(enumContest::eContestKopf, 0, eTreiberSQLite);
        zus = std::make_unique<TdbContest>(enumContest::eContestKopfZus, 0, eTreiberSQLite);
        kopf->Clear();
        TContestKopf k = kopf->getRecKopf();
        k.typ = 'j';
        k.Name = "Sprint";
        k.DatumAuto = 1;
        k.ZeitAuto = 1;
        kopf->setRec(k);
        if (!kopf->Add()) return;
        nr = kopf->getRecKopf().Nummer;
        if (!TContestFkt::TestKopfZus(nr, *kopf, *zus)) return;
        TContestRec rec{};
        TContestFkt::InitContestRec(rec, *kopf, 'j', false);
        {
            TdbContest log(enumContest::eContestQSO, nr, eTreiberSQLite);
            (void)log.StartCache(true);
            for (int i = 0; i < n; ++i) {
                TContLog q{};
                q.CALL = "DL" + std::to_string(i % 10) + char('A' + i / 10 % 26) + char('A' + i / 260 % 26) +
                         char('A' + i / 6760 % 26);
                q.Nummer = i + 1;
                q.wagNummer = i + 1;
                q.Bandcode = rec.BandArray[1];
                q.wagBandNr = i + 1;
                q.wagBandNrIntern = i + 1;
                q.modenr = static_cast<std::uint16_t>(i + 1);
                q.Mode = rec.ModeArray[1].substr(0, 6);
                q.Datum = kTag;
                q.Zeit = i * 4 % 43200;
                q.LOC = "JO62QM";
                q.km = 457;
                q.Pkt = 457;
                q.DXCC = "DL";
                q.CMulti = " ";
                q.cmulti2 = " ";
                log.setRec(q);
                log.Add();
            }
            if (!log.EndCache(true)) return;
        }
        kopf->FindeNr(nr);
        zus->FindeNr(nr);
        ok = true;
    }
    std::unique_ptr<TContestLogStd> fenster() {
        auto f = zv::vcl::CreateForm<TContestLogStd>(nullptr, nr, nullptr, *kopf, *zus);
        f->Show();
        return f;
    }
};

void perzentile(benchmark::State& state, std::vector<double>& us, const std::string& vorsatz = "") {
    if (us.empty()) return;
    std::sort(us.begin(), us.end());
    state.counters[vorsatz + "p50_us"] = us[us.size() / 2];
    state.counters[vorsatz + "p99_us"] = us[std::min(us.size() - 1, us.size() * 99 / 100)];
}

// One row added to a scratch table and committed, as SQLite does it by default.
class Commitprobe {
public:
    Commitprobe() {
        if (sqlite3_open("commitprobe.db", &db_) != SQLITE_OK) return;
        sqlite3_exec(db_, "CREATE TABLE IF NOT EXISTS t(a INTEGER)", nullptr, nullptr, nullptr);
    }
    ~Commitprobe() { sqlite3_close(db_); }
    Commitprobe(const Commitprobe&) = delete;
    Commitprobe& operator=(const Commitprobe&) = delete;
    double us() {
        const auto a = Uhr::now();
        sqlite3_exec(db_, "INSERT INTO t VALUES(1)", nullptr, nullptr, nullptr);
        return std::chrono::duration<double, std::micro>(Uhr::now() - a).count();
    }

private:
    sqlite3* db_ = nullptr;
};

void BM_EnterSpeichertQSO(benchmark::State& state) {
    Logbuch lb(kQSOs);
    if (!lb.ok) state.SkipWithError("the logbook could not be stored");
    auto f = lb.fenster();
    if (state.range(0) == 1) {
        // The overall serial number sent: each store checks it inside its transaction.
        f->ctrl->ContestRec.ZweitRSTs = 7;
        f->ctrl->ContestRec.sZweitRSTs = "";
        f->ctrl->btnClearaClick();
    }
    Commitprobe probe;
    std::vector<double> us, commit;
    int i = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // The clock's second: date and time of the entry.
        f->timerzeit->Fire();
        f->eCall->SetValue("OK" + std::to_string(i % 10) + char('A' + i / 10 % 26) + char('A' + i / 260 % 26));
        std::uint16_t enter = 13;
        f->eCallKeyDown(f->eCall, enter, {});
        f->eRSTr2->SetValue("JO70AB");
        ++i;
        state.ResumeTiming();
        const auto a = Uhr::now();
        enter = 13;
        f->eCallKeyDown(f->eRSTr2, enter, {});
        us.push_back(std::chrono::duration<double, std::micro>(Uhr::now() - a).count());
        state.PauseTiming();
        commit.push_back(probe.us());
        state.ResumeTiming();
    }
    perzentile(state, us);
    perzentile(state, commit, "commit_");
    TdbContest log(enumContest::eContestQSO, lb.nr, eTreiberSQLite);
    state.counters["qsos"] = log.UsedRecs();
}
// Argument 1: with the serial-number check of a log that sends its overall number.
BENCHMARK(BM_EnterSpeichertQSO)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(200);

void BM_TasteImLocatorfeld(benchmark::State& state) {
    Logbuch lb(kQSOs);
    if (!lb.ok) state.SkipWithError("the logbook could not be stored");
    auto f = lb.fenster();
    f->eCall->SetValue("OK1ABC");
    bool lang = false;
    for (auto _ : state) {
        f->eRSTr2->SetValue(lang ? "JO70AB" : "JO70A");
        lang = !lang;
    }
}
BENCHMARK(BM_TasteImLocatorfeld)->Unit(benchmark::kMicrosecond);

void BM_FensterMitMaskeUndMultiLabels(benchmark::State& state) {
    Logbuch lb(0);
    if (!lb.ok) state.SkipWithError("the logbook could not be stored");
    for (auto _ : state) {
        auto f = zv::vcl::CreateForm<TContestLogStd>(nullptr, lb.nr, nullptr, *lb.kopf, *lb.zus);
        state.PauseTiming();
        f.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FensterMitMaskeUndMultiLabels)->Unit(benchmark::kMillisecond)->Iterations(5);

// The exchange fields, the score captions with the 1,000 labels sized and the layout
// without multipliers, and the tail of the mask, on an open window.
void BM_EingabemaskeMitMultiLabels(benchmark::State& state) {
    Logbuch lb(0);
    if (!lb.ok) state.SkipWithError("the logbook could not be stored");
    auto f = lb.fenster();
    for (auto _ : state) {
        f->InitMaskeFelder();
        f->InitPunkteUndMulties();
        f->InitMaskeRest();
    }
}
BENCHMARK(BM_EingabemaskeMitMultiLabels)->Unit(benchmark::kMillisecond);

// Two box widths in turn, so that every run moves the labels.
void BM_OrdneMultiesAn(benchmark::State& state) {
    Logbuch lb(0);
    if (!lb.ok) state.SkipWithError("the logbook could not be stored");
    auto f = lb.fenster();
    f->panelmulties->SetVisible(true);
    bool breit = false;
    for (auto _ : state) {
        state.PauseTiming();
        f->panelmulties->SetWidth(breit ? 456 : 400);
        breit = !breit;
        state.ResumeTiming();
        f->OrdneMultiesAn();
    }
}
BENCHMARK(BM_OrdneMultiesAn)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (!std::getenv("DISPLAY")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
