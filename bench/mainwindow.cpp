// The program's start and its windows, offscreen: the main window created and shown on an
// empty folder (databases made), the main window over 5,000 logbook headers (4,000 of
// this edition's kind) to its first list page, and the log window of a 20,000-QSO
// logbook opened to its first paint and closed (recount, renumbering check, tables
// written), and the quick check of that log's file.
#include "app/contestbrow.h"
#include "app/contestlogstd.h"
#include "bench_support.h"
#include "contest/contestfenster.h"
#include "contest/contestfkt.h"
#include "contest/contesttable.h"
#include "kit/setup_window_adapter.h"
#include "platform/vcl/forms.h"
#include "reference/prefixcsv.h"
#include "reference/prefixtable.h"
#include "reference/setup_reference_adapter.h"
#include "store/setupload.h"
#include "store/sqlite_driver.h"

#include <QApplication>
#include <QWidget>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

namespace {

// These sizes set the load for both windows; kKoepfeJ must not exceed kKoepfe, since the header
// loop compares its running index with it.
constexpr int kKoepfe = 5000;
constexpr int kKoepfeJ = 4000;
constexpr int kQSOs = 20000;
// Base day number for the test data. Headers add i % 300 to it, while QSOs add i / 20000, which is
// 0 for every index used here, so the whole log falls on one day.
constexpr std::int32_t kTag = 150704;

// Contest windows that open nothing: the new-logbook road is cancelled.
struct KeineFenster : TContestFenster {
    std::int32_t ZeigeContestKonfiguration(std::uint8_t, bool, char, TdbContest&, TdbContest&) override { return 0; }
    void StarteContestLogStd(zv::vcl::TForm*, std::int32_t, TContestRec*, TdbContest&, TdbContest&) override {}
    bool EingabeMemo(const TMemoAufruf&, TFensterPlatz*) override { return false; }
};

// The adapters are function statics because the installers receive their addresses, which must
// stay valid after this returns. Repeated calls construct nothing new and only install the same
// three objects again.
void dienste() {
    static SetupReferenzAdapter referenz;
    static SetupFensterAdapter fenster;
    static KeineFenster keine;
    SetupDiensteInstallieren(&referenz, &fenster);
    InstalliereContestFenster(&keine);
}

// Callers create their BenchOrdner first, so the table belongs to that folder. The table object is
// local and is gone before any window opens.
void prefixTabelle() {
    TdbPrefix db(ePrefix, eTreiberSQLite);
    FuellePrefixTabelle(db, {"DL;DL;;14;28;EU;Fed. Rep. of Germany;DL;JO50;;;;;;;;;;230;;;1;;;;;H;"});
}

void BM_HauptfensterLeererOrdner(benchmark::State& state) {
    dienste();
    for (auto _ : state) {
        state.PauseTiming();
        // A new folder for each pass, made outside the timed part; a reused one would already hold
        // the databases of the pass before.
        auto ordner = std::make_unique<zvbench::BenchOrdner>("haupt-leer", true);
        state.ResumeTiming();
        auto f = zv::vcl::CreateForm<TContestBrow>(nullptr);
        f->Show();
        // No event loop runs during a benchmark, so the events queued by Show are handled here and
        // count towards the measured time.
        QApplication::processEvents();
        state.PauseTiming();
        // The window goes before its folder, so nothing of it is still alive when the folder
        // object is released.
        f.reset();
        ordner.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_HauptfensterLeererOrdner)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_HauptfensterFuenftausendKoepfe(benchmark::State& state) {
    dienste();
    zvbench::BenchOrdner ordner("haupt-koepfe", true);
    prefixTabelle();
    {
        // The scope ends the table object before the first window opens, so the timed loop starts
        // with the headers stored.
        TdbContest k(enumContest::eContestKopf, 0, eTreiberSQLite);
        (void)k.StartCache(true);
        for (int i = 0; i < kKoepfe; ++i) {
            k.Clear();
            // r is a copy, so the changes reach the table object only through setRec, and Add must
            // come after that.
            TContestKopf r = k.getRecKopf();
            r.typ = i < kKoepfeJ ? 'j' : 'X';
            r.Name = "Logbuch " + std::to_string(i);
            // Start dates repeat after 300 headers: i = 299 gives kTag + 299 and i = 300 gives
            // kTag again, so 16 or 17 headers share each start date.
            r.DatumVon = kTag + i % 300;
            r.DatumBis = r.DatumVon + 1;
            k.setRec(r);
            k.Add();
        }
        if (!k.EndCache(true)) state.SkipWithError("the headers could not be stored");
    }
    for (auto _ : state) {
        auto f = zv::vcl::CreateForm<TContestBrow>(nullptr);
        f->Show();
        QApplication::processEvents();
        state.PauseTiming();
        f.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_HauptfensterFuenftausendKoepfe)->Unit(benchmark::kMillisecond)->Iterations(5);

// A kind-'j' logbook of 20,000 QSOs in gap-free order.
struct Logbuch {
    // Declared first and therefore destroyed last: kopf and zus are released while the folder
    // object still exists.
    std::unique_ptr<zvbench::BenchOrdner> ordner;
    std::unique_ptr<TdbContest> kopf, zus;
    std::int32_t nr = 0;
    // The log window gets the address of this record, so the Logbuch has to outlive each window
    // opened on it.
    TContestRec rec{};
    // Stays false on every early return of the constructor; the benchmarks check it and skip
    // instead of timing an incomplete log.
    bool ok = false;

    Logbuch() {
        dienste();
        ordner = std::make_unique<zvbench::BenchOrdner>("logfenster", true);
        prefixTabelle();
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
        // The number is read from kopf after Add, because k was copied out before the header was
        // stored. It selects the QSO table and is passed to the log window.
        nr = kopf->getRecKopf().Nummer;
        if (!TContestFkt::TestKopfZus(nr, *kopf, *zus)) return;
        {
            TdbContest log(enumContest::eContestQSO, nr, eTreiberSQLite);
            (void)log.StartCache(true);
            for (int i = 0; i < kQSOs; ++i) {
                TContLog q{};
                // The digit and three letters count in mixed radix, so no call repeats within
                // 20,000 entries. For i = 12345 the digit is 5 and the letters come from 1234 % 26
                // = 12, 47 % 26 = 21 and 1 % 26 = 1, giving DL5MVB.
                q.CALL = "DL" + std::to_string(i % 10) + char('A' + i / 10 % 26) + char('A' + i / 260 % 26) +
                         char('A' + i / 6760 % 26);
                // All QSOs share one band and mode, so the overall, band and mode numbers are the
                // same gap-free count from 1. The highest, 20,000, fits the 16-bit modenr.
                q.Nummer = i + 1;
                q.wagNummer = i + 1;
                q.Bandcode = 'f';
                q.wagBandNr = i + 1;
                q.wagBandNrIntern = i + 1;
                q.modenr = static_cast<std::uint16_t>(i + 1);
                q.Mode = "FSK441";
                q.Datum = kTag + i / 20000;
                // The last value is 19,999 * 4 = 79,996, below 86,400, so times rise through the
                // log without wrapping and agree with the numbering.
                q.Zeit = i * 4 % 86400;
                q.LOC = "JO62";
                q.CMulti = " ";
                q.cmulti2 = " ";
                log.setRec(q);
                log.Add();
            }
            if (!log.EndCache(true)) return;
        }
        // Both table objects are set to the new header again, since the windows receive them by
        // reference.
        kopf->FindeNr(nr);
        zus->FindeNr(nr);
        ok = true;
    }
};

void BM_LogfensterOeffnen(benchmark::State& state) {
    Logbuch lb;
    if (!lb.ok) state.SkipWithError("the logbook could not be stored");
    for (auto _ : state) {
        auto f = zv::vcl::CreateForm<TContestLogStd>(nullptr, lb.nr, &lb.rec, *lb.kopf, *lb.zus);
        f->Show();
        // repaint draws at once instead of queueing a paint event, so the first paint falls inside
        // the timed part.
        f->Widget()->repaint();
        state.PauseTiming();
        f.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LogfensterOeffnen)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_LogfensterSchliessen(benchmark::State& state) {
    Logbuch lb;
    if (!lb.ok) state.SkipWithError("the logbook could not be stored");
    for (auto _ : state) {
        state.PauseTiming();
        auto f = zv::vcl::CreateForm<TContestLogStd>(nullptr, lb.nr, &lb.rec, *lb.kopf, *lb.zus);
        f->Show();
        state.ResumeTiming();
        bool darf = false;
        // The close query is called directly and its answer in darf is not used: the window is
        // released in either case, and both steps are timed.
        f->FormCloseQuery(darf);
        f.reset();
    }
}
BENCHMARK(BM_LogfensterSchliessen)->Unit(benchmark::kMillisecond)->Iterations(3);

// SQLite's quick check of the 20,000-QSO log's file, part of the log window's opening:
// range(0) 0 with the engine's page cache empty (the file opened anew before each check,
// as at the first opening after the start), 1 with the pages cached by the check before.
void BM_LogdateiSchnellpruefung(benchmark::State& state) {
    Logbuch lb;
    if (!lb.ok) state.SkipWithError("the logbook could not be stored");
    TdbContest log(enumContest::eContestQSO, lb.nr, eTreiberSQLite);
    // The driver is reached through log, which therefore stays open for the whole loop.
    TSqLiteDriver* t = log.getDB()->SqLiteTreiber;
    const bool leer = state.range(0) == 0;
    for (auto _ : state) {
        if (leer) {
            state.PauseTiming();
            t->FDConnection->reopen();
            state.ResumeTiming();
        }
        if (!t->PruefeDatei()) state.SkipWithError("the file is not whole");
    }
    std::error_code ec;
    state.counters["file_MB"] = static_cast<double>(std::filesystem::file_size(t->FDConnection->name(), ec)) / 1e6;
}
BENCHMARK(BM_LogdateiSchnellpruefung)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

int main(int argc, char** argv) {
    // Must come before QApplication is constructed, because Qt chooses its platform plugin there.
    if (!std::getenv("DISPLAY")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
