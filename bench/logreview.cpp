// Log review on a 20,000-QSO log of the meteor-scatter sprint: the forced renumbering
// (rebuild through the scratch table), the check of a log in order that finds nothing to
// rebuild, one string-grid row of the log list, the calculated cells of a 50-row page,
// the hour and membership charts' counting and model, and opening the correction list
// (offscreen) on its last row.
#include "app/chartmodel.h"
#include "app/korrekturliste.h"
#include "app/contestlogctrl.h"
#include "bench_support.h"
#include "contest_kopf.h"
#include "contest/contestfamily.h"
#include "platform/seams.h"
#include "store/setups.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr int kQSOs = 20000;
constexpr std::int32_t kTag = 155029;

// Each request gets false back at once and nothing is shown, so a question raised by the engine
// cannot hold up a run that nobody is watching.
struct StilleMeldungen : zv::seams::MessageDialogs {
    bool show(const zv::seams::MessageRequest&) override { return false; }
};
// The window clears abort at each update, so a long renumbering is not cancelled through it. open
// hands the caller a new window to own.
struct StilleFortschritte : zv::seams::Progress {
    struct Fenster : zv::seams::ProgressWindow {
        void update(const std::string&, int, bool& abort, int) override { abort = false; }
    };
    std::unique_ptr<zv::seams::ProgressWindow> open(const zv::seams::ProgressRequest&) override {
        return std::make_unique<Fenster>();
    }
};
// The fixture registers both by address, so they must outlive it. They do: the static in
// umgebung() is built after them and therefore destroyed before them.
StilleMeldungen gMeldungen;
StilleFortschritte gFortschritte;

// Stands in for the list where the controller wants one; iAktueller reports no current row and
// leaves its argument untouched.
struct Liste : ILogListe {
    void SetHeaderFooter(const std::string&, const std::string&, const std::string&) override {}
    bool iAktueller(std::int32_t&) override { return false; }
    void SetAndUpdateBrowser(std::int32_t) override {}
};
// One set of names answers both questions, so a column named in it is present and calculated, and
// any other is neither. The computed text is only kept from being optimised away. The loop sets
// ref before each call.
struct Zeile : ILogDatenZeile {
    std::int32_t ref = 1;
    std::set<std::string> felder{"Band", "RSTsent", "RSTrcvd", "Pkt", "sQr", "Nr", "Name", "QTH", "Freq."};
    std::int32_t Ref() const override { return ref; }
    bool FeldVorhanden(const std::string& n) const override { return felder.count(n) != 0; }
    bool IstBerechnet(const std::string& n) const override { return felder.count(n) != 0; }
    void SetzeWert(const std::string&, const std::string& t) override { benchmark::DoNotOptimize(t.data()); }
};

// The member order matters: ctrl is built on kopf, kopfZus and view, and members are destroyed
// from the bottom up, so the controller goes before what it refers to and the folder goes last.
struct Umgebung {
    zvbench::BenchOrdner ordner;
    std::unique_ptr<TdbContest> kopf, kopfZus;
    TLeereLogFensterView view;
    std::unique_ptr<TContestLogCtrl> ctrl;

    Umgebung()
        : ordner("logreview", true, [] {
              DatContest();
              Setups();
          }) {
        zv::seams::install(&gMeldungen);
        zv::seams::install(&gFortschritte);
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
        // No serial numbers are set on these records; the opening further down puts the log in
        // order.
        for (int i = 0; i < kQSOs; ++i) {
            TContLog q{};
            q.CALL = calls[static_cast<std::size_t>(i)];
            q.Bandcode = 'k';
            q.Mode = i % 3 == 0 ? "CW" : "SSB";
            // With one QSO every 4 seconds the last one (i = 19999) falls at second 79996, which
            // is 22:13:16, so the whole log stays on day kTag. From i = 21600 on, the division
            // would give the next day.
            q.Datum = kTag + (i * 4) / 86400;
            q.Zeit = (i * 4) % 86400;
            q.LOC = "JO62QM";
            q.Pkt = 500;
            q.Land = "Hans;Berlin";
            q.freq = 144.3f;
            log.setRec(q);
            log.Add();
        }
        // Stops the set-up here, so that no benchmark reports times for a log that was not stored.
        if (!log.EndCache(true)) throw std::runtime_error("the fixture log could not be stored");
        ctrl = std::make_unique<TContestLogCtrl>(*kopf, *kopfZus, view);
        ctrl->Oeffne(); // renumbers once: the log is in order afterwards
    }
};

// Built on the first call and then shared by the benchmarks of this process. Each one fetches it
// before its loop, which keeps the set-up out of the timing, but changes made by one are seen by
// the next.
Umgebung& umgebung() {
    static Umgebung u;
    return u;
}

void BM_NeuNummerierungErzwungen(benchmark::State& state) {
    TContestLogCtrl& c = *umgebung().ctrl;
    for (auto _ : state) c.NeuNummerierung(true, false);
}
BENCHMARK(BM_NeuNummerierungErzwungen)->Unit(benchmark::kMillisecond)->Iterations(3);

// Depends on the log being in order already, which the opening in the fixture sees to; otherwise
// the first pass would time a rebuild.
void BM_NeuNummerierungNichtsZuTun(benchmark::State& state) {
    TContestLogCtrl& c = *umgebung().ctrl;
    for (auto _ : state) c.NeuNummerierung(false, false);
}
BENCHMARK(BM_NeuNummerierungNichtsZuTun)->Unit(benchmark::kMillisecond);

void BM_ZeileDerListe(benchmark::State& state) {
    TContestLogCtrl& c = *umgebung().ctrl;
    Liste liste;
    std::int32_t ref = 0;
    for (auto _ : state) {
        TLogZeile rr;
        // The remainder is taken before the 1 is added, so the references run from 1 to 20000 and
        // start again: a counter of 19999 gives 20000, and 20000 gives 1.
        rr.Ref = ref++ % kQSOs + 1;
        c.BrowBuildRowPrim(rr, liste);
        benchmark::DoNotOptimize(rr.Row.data());
    }
}
BENCHMARK(BM_ZeileDerListe)->Unit(benchmark::kMicrosecond);

// One pass is a page of 50 rows, so the reported time is per page and not per row. The first page
// covers references 1 to 50, the next 51 to 100; after 19951 to 20000 the modulo leads back to 1.
void BM_BerechneteSpaltenSeite(benchmark::State& state) {
    TContestLogCtrl& c = *umgebung().ctrl;
    Liste liste;
    Zeile z;
    std::int32_t start = 0;
    for (auto _ : state) {
        for (int i = 0; i < 50; ++i) {
            z.ref = (start + i) % kQSOs + 1;
            c.LogBrowOnCalcFieldsPrim(liste, z);
        }
        start += 50;
    }
}
BENCHMARK(BM_BerechneteSpaltenSeite)->Unit(benchmark::kMillisecond);

void BM_StundenChart(benchmark::State& state) {
    TContestLogCtrl& c = *umgebung().ctrl;
    for (auto _ : state) {
        const TStundenZaehlung z = ZaehleStunden(*c.dbContestQSO, kTag);
        TChartModell m = StundenChart(z, kTag);
        benchmark::DoNotOptimize(m.rechtecke.data());
    }
}
BENCHMARK(BM_StundenChart)->Unit(benchmark::kMillisecond);

// Counting and drawing are timed together, and both calls take the same 5, so change the two
// together.
void BM_MitgliedschaftChart(benchmark::State& state) {
    TContestLogCtrl& c = *umgebung().ctrl;
    for (auto _ : state) {
        TChartModell m = MitgliedschaftChart(ZaehleMitgliedschaft(*c.dbContestQSO, 5), 5);
        benchmark::DoNotOptimize(m.rechtecke.data());
    }
}
BENCHMARK(BM_MitgliedschaftChart)->Unit(benchmark::kMillisecond);

void BM_KorrekturListeOeffnen(benchmark::State& state) {
    // QApplication keeps using argc and argv for as long as it exists, hence static storage
    // instead of locals.
    static int argc = 1;
    static char name[] = "bench_logreview";
    static char* argv[] = {name, nullptr};
    // The library may call this function several times while it settles the iteration count, and a
    // process may hold only one QApplication. The platform variable has to be set before the
    // constructor reads it. The object is not deleted here, so later calls find it.
    if (!QApplication::instance()) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        new QApplication(argc, argv);
    }
    TContestLogCtrl& c = *umgebung().ctrl;
    for (auto _ : state) {
        // The form is destroyed at the end of each pass, so the figure includes closing it as well
        // as opening it.
        auto k = zv::vcl::CreateForm<TKorrekturstd>(nullptr, 0, 'k', c, TKorrekturAnbindung{});
        benchmark::DoNotOptimize(k->Brow->GetCurrentDatRef());
    }
}
BENCHMARK(BM_KorrekturListeOeffnen)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
