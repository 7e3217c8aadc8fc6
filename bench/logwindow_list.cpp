// The log window's list on a 20,000-QSO log of the meteor-scatter sprint, offscreen:
// deleting a QSO in the middle of the log end to end (question answered Yes, renumbering,
// recount, list and side table), the window's own share of it (list on its last row, side
// table and score shown), and a list layout: the 101 sort-mapping calls the look painter
// makes, each saving the column widths, which are unchanged.
#include "app/contestlogstd.h"
#include "bench_support.h"
#include "contest_kopf.h"
#include "contest/contestfamily.h"
#include "platform/seams.h"
#include "store/setups.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr int kQSOs = 20000;
constexpr std::int32_t kTag = 155029;

// Warnings are acknowledged, questions answered Yes.
struct JaMeldungen : zv::seams::MessageDialogs {
    bool show(const zv::seams::MessageRequest&) override { return true; }
};
// Registered by address in the fixture, so it must outlive the window; the static in umgebung() is
// built later and destroyed earlier.
JaMeldungen gJa;

// Members are destroyed from the bottom up: the window goes first, then the two header tables it
// was created with, and the folder last.
struct Umgebung {
    zvbench::BenchOrdner ordner;
    std::unique_ptr<TdbContest> kopf, kopfZus;
    std::unique_ptr<TContestLogStd> w;

    Umgebung()
        : ordner("logwindow_list", true, [] {
              DatContest();
              Setups();
          }) {
        static int argc = 1;
        static char name[] = "bench_logwindow_list";
        static char* argv[] = {name, nullptr};
        // Qt widgets need a QApplication, so it has to exist before CreateForm below, and the
        // platform variable has to be set before it. The arguments are static because QApplication
        // refers to them throughout its life.
        if (!QApplication::instance()) {
            qputenv("QT_QPA_PLATFORM", "offscreen");
            new QApplication(argc, argv);
        }
        zv::seams::install(&gJa);
        Setups().getEigDaten()->EigLoc = "JN58TD";
        const std::vector<std::string> calls = zvbench::RealistischeCalls(kQSOs);
        kopf = std::make_unique<TdbContest>(enumContest::eContestKopf, 0, eTreiberSQLite);
        kopfZus = std::make_unique<TdbContest>(enumContest::eContestKopfZus, 0, eTreiberSQLite);
        TContestKopf k{};
        k.typ = 'j';
        k.aktRSTs = k.aktRSTr = k.DatumAuto = k.ZeitAuto = k.startinssb = 1;
        k.NutzeZus = 1;
        k.DatumVon = kTag;
        const std::int32_t logNr = zvbench::LegeKopfAn(*kopf, *kopfZus, k);

        TdbContest log(enumContest::eContestQSO, logNr, eTreiberSQLite);
        (void)log.StartCache(true);
        for (int i = 0; i < kQSOs; ++i) {
            TContLog q{};
            q.CALL = calls[static_cast<std::size_t>(i)];
            // The numbers run from 1 without gaps, which lets the deletion benchmark find its
            // record by number: 10000 is i = 9999, at second 39996 or 11:06:36.
            q.Nummer = i + 1;
            q.Bandcode = 'k';
            q.Mode = i % 3 == 0 ? "CW" : "SSB";
            q.Datum = kTag + (i * 4) / 86400;
            q.Zeit = (i * 4) % 86400;
            q.LOC = "JO62QM";
            q.km = 500;
            q.Pkt = 500;
            log.setRec(q);
            log.Add();
        }
        if (!log.EndCache(true)) throw std::runtime_error("the fixture log could not be stored");
        w = zv::vcl::CreateForm<TContestLogStd>(nullptr, logNr, nullptr, *kopf, *kopfZus);
        w->SetBounds(0, 0, 1280, 800);
        w->Show();
        // Works off the events left by showing the window, so that the first benchmark does not
        // pay for them.
        QApplication::processEvents();
    }
};

// The window and its log are shared by the benchmarks here, and deletions are not undone: once the
// three passes of the first benchmark have each removed a QSO, the later ones work on 19,997.
Umgebung& umgebung() {
    static Umgebung u;
    return u;
}

void BM_LoescheQSOInDerMitte(benchmark::State& state) {
    TContestLogStd& w = *umgebung().w;
    for (auto _ : state) {
        state.PauseTiming();
        TdbContest log(enumContest::eContestQSO, w.LogNr, eTreiberSQLite);
        std::int32_t ref = 0;
        // The reference is looked up afresh in each pass, outside the timing, because the previous
        // pass deleted the QSO that held this number and renumbered the rest. The scan runs on to
        // the end of the log after a match; ref stays 0 if there is none.
        for (bool ok = log.Erste(4, eDBLimitAll); ok; ok = log.Naechste(true, true))
            if (log.getRecQSO().Nummer == kQSOs / 2) ref = log.getWorkRefNr();
        // Puts the list on exactly this record, since the delete button works on the current row.
        w.Brow->SetAndUpdateBrowser(ref, eBrowRefExakt, true);
        state.ResumeTiming();
        w.btnLoeschenClick();
        // Painting and other work the deletion has queued is done here, inside the timing, so it
        // counts towards the deletion.
        QApplication::processEvents();
    }
}
BENCHMARK(BM_LoescheQSOInDerMitte)->Unit(benchmark::kMillisecond)->Iterations(3);

// Nothing is deleted here. The reference 0 picks no record; the mode sends the list to its last
// row. The event run at the end brings the resulting repaint into the figure.
void BM_FensterAnteilNachLoeschen(benchmark::State& state) {
    TContestLogStd& w = *umgebung().w;
    for (auto _ : state) {
        w.Brow->SetAndUpdateBrowser(0, eBrowRefLetzte, true);
        w.ctrl->AktualisiereMultiesUndPunkteImEditor(false);
        w.ZeigeModus();
        QApplication::processEvents();
    }
}
BENCHMARK(BM_FensterAnteilNachLoeschen)->Unit(benchmark::kMillisecond);

void BM_ListenLayout101Sortierabfragen(benchmark::State& state) {
    TContestLogStd& w = *umgebung().w;
    for (auto _ : state) {
        // Both ends are included, 0 to 100, which makes the 101 calls; the reported time is for
        // all of them together.
        for (int i = 0; i <= 100; ++i) {
            TKeyStr lo, hi;
            benchmark::DoNotOptimize(w.BrowSortList2Key(i, lo, hi));
        }
    }
}
BENCHMARK(BM_ListenLayout101Sortierabfragen)->Unit(benchmark::kMillisecond);

// The deletion's steps after the record is gone: the forced renumbering, then the recount.
void BM_NeuNummerierungErzwungen(benchmark::State& state) {
    TContestLogStd& w = *umgebung().w;
    for (auto _ : state) w.ctrl->NeuNummerierung(true, true);
}
BENCHMARK(BM_NeuNummerierungErzwungen)->Unit(benchmark::kMillisecond)->Iterations(3);

// Unlike the benchmarks of the window's share, this one does not process events, so repaints that
// the recount may queue are not worked off in the loop.
void BM_Nachzaehlen(benchmark::State& state) {
    TContestLogStd& w = *umgebung().w;
    for (auto _ : state) {
        w.ctrl->BerechneAlleMultiesUndAnzQSO();
        w.ctrl->ZaehleAktMulties(true);
    }
}
BENCHMARK(BM_Nachzaehlen)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
