// The QSO engine of the log window on a 20,000-QSO log of the meteor-scatter sprint:
// leaving the call field, one keystroke in it, Enter to the reset of the entry (the QSO
// and call-book writes, the tallies and the band's multiplier rebuild) without and with
// DXCC and DOK multipliers per band, a clock tick, a refresh of an unchanged multiplier
// strip, and the full recount with the header records.
//
// Besides the mean time per call the single calls give their median and 99th percentile
// (counters p50_us and p99_us).
#include "app/contestlogctrl.h"
#include "bench_support.h"
#include "contest_kopf.h"
#include "contest/contestfamily.h"
#include "platform/seams.h"
#include "reference/prefixcsv.h"
#include "reference/prefixtable.h"
#include "store/setups.h"

#include <benchmark/benchmark.h>
#include <cstdlib>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kQSOs = 20000;
constexpr std::int32_t kTag = 155029;

struct StilleMeldungen : zv::seams::MessageDialogs {
    int anzahl = 0;
    bool show(const zv::seams::MessageRequest&) override {
        ++anzahl;
        return false;
    }
};
struct StilleFortschritte : zv::seams::Progress {
    struct Fenster : zv::seams::ProgressWindow {
        void update(const std::string&, int, bool& abort, int) override { abort = false; }
    };
    std::unique_ptr<zv::seams::ProgressWindow> open(const zv::seams::ProgressRequest&) override {
        return std::make_unique<Fenster>();
    }
};
StilleMeldungen gMeldungen;
StilleFortschritte gFortschritte;

const char* const kDXCC[] = {"DL", "F", "I", "OK", "SP", "G", "OE", "HB", "PA", "ON", "EA", "SM"};

// One log on disk with its header; the engine opened on it. mitMultis: DXCC and DOK
// multipliers per band, the DOK in received part 3.
struct Umgebung {
    zvbench::BenchOrdner ordner;
    std::unique_ptr<TdbContest> kopf, kopfZus;
    TLeereLogFensterView view;
    std::unique_ptr<TContestLogCtrl> ctrl;
    std::vector<std::string> calls;
    std::size_t naechsterCall = kQSOs;

    explicit Umgebung(bool mitMultis)
        : ordner(mitMultis ? "logentry-multi" : "logentry", true, [] {
              DatContest();
              Setups();
          }) {
        zv::seams::install(&gMeldungen);
        zv::seams::install(&gFortschritte);
        Setups().getEigDaten()->EigLoc = "JN58TD";
        {
            TdbPrefix p(ePrefix, eTreiberSQLite);
            std::vector<std::string> zeilen;
            for (const char* d : kDXCC)
                zeilen.push_back(std::string(d) + ";" + d + ";;14;28;EU;Land " + d + ";;JO50;;;;;;;;;;1;;;1;;;;;H;");
            FuellePrefixTabelle(p, zeilen);
        }
        calls = zvbench::RealistischeCalls(200000);
        kopf = std::make_unique<TdbContest>(enumContest::eContestKopf, 0, eTreiberSQLite);
        kopfZus = std::make_unique<TdbContest>(enumContest::eContestKopfZus, 0, eTreiberSQLite);
        TContestKopf k{};
        k.typ = 'j';
        k.aktRSTs = k.aktRSTr = k.DatumAuto = k.ZeitAuto = k.startinssb = 1;
        k.NutzeZus = 1;
        const std::int32_t logNr = zvbench::LegeKopfAn(*kopf, *kopfZus, k);

        TdbContest log(enumContest::eContestQSO, logNr, eTreiberSQLite);
        (void)log.StartCache(true);
        for (int i = 0; i < kQSOs; ++i) {
            TContLog q{};
            q.CALL = calls[static_cast<std::size_t>(i)];
            q.Bandcode = i % 5 == 0 ? 'j' : 'k';
            q.Mode = "SSB";
            q.Datum = kTag;
            q.Zeit = i % 86400;
            q.LOC = "JO62QM";
            q.km = 500;
            q.Pkt = 500;
            q.DXCC = kDXCC[i % 12];
            if (i % 12 == 0) q.DOK1 = std::string(1, static_cast<char>('A' + i % 26)) + std::to_string(10 + i % 40);
            q.wagNummer = i + 1;
            q.wagBandNr = q.wagBandNrIntern = i + 1;
            q.modenr = static_cast<std::uint16_t>(i + 1);
            log.setRec(q);
            log.Add();
        }
        if (!log.EndCache(true)) std::abort();

        ctrl = std::make_unique<TContestLogCtrl>(*kopf, *kopfZus, view);
        ctrl->Oeffne();
        if (mitMultis) {
            ctrl->ContestRec.MultiSet = Menge({2, 4});
            ctrl->ContestRec.MultiPro = 0;
            ctrl->ContestRec.BandArray[2] = 'j';
            ctrl->ContestRec.DrittRSTr = 4;
            ctrl->modell.feld(TFeld::eRSTr3).visible = true;
            ctrl->ZaehleAktMulties(true);
            ctrl->LeereEingabe(0);
        }
    }
    ~Umgebung() {
        ctrl.reset();
        kopfZus.reset();
        kopf.reset();
    }
    const std::string& neuerCall() { return calls[naechsterCall++ % calls.size()]; }
};

// Times single calls of einmal and puts their median and 99th percentile into the
// counters; vorbereiten runs before each call outside the timing.
template <class V, class F>
void laufe(benchmark::State& state, V&& vorbereiten, F&& einmal) {
    std::vector<double> dauer;
    dauer.reserve(1 << 16);
    std::size_t k = 0;
    for (auto _ : state) {
        state.PauseTiming();
        vorbereiten(k);
        state.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        einmal(k++);
        const auto t1 = std::chrono::steady_clock::now();
        if (dauer.size() < dauer.capacity()) dauer.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
    }
    if (dauer.empty()) return;
    std::sort(dauer.begin(), dauer.end());
    auto quantil = [&](double q) { return dauer[static_cast<std::size_t>(q * static_cast<double>(dauer.size() - 1))]; };
    state.counters["p50_us"] = quantil(0.50);
    state.counters["p99_us"] = quantil(0.99);
}

Umgebung& umgebung(bool mitMultis) {
    static std::unique_ptr<Umgebung> u[2];
    if (!u[mitMultis]) {
        u[!mitMultis].reset();
        u[mitMultis] = std::make_unique<Umgebung>(mitMultis);
    }
    return *u[mitMultis];
}

// The call typed, then the call field left for the report field.
void BM_CallFeldVerlassen(benchmark::State& state) {
    Umgebung& u = umgebung(false);
    TContestLogCtrl& c = *u.ctrl;
    laufe(
        state,
        [&](std::size_t k) {
            c.btnClearaClick();
            c.Fokussiere(TFeld::eCall);
            // Every fourth call is in the log already.
            c.SetzeText(TFeld::eCall, k % 4 == 0 ? u.calls[k * 7 % kQSOs] : u.neuerCall());
        },
        [&](std::size_t) { c.Verlasse(TFeld::eCall, TFeld::eRSTr1); });
}
BENCHMARK(BM_CallFeldVerlassen)->Unit(benchmark::kMicrosecond);

// One more character of the call.
void BM_CallTastendruck(benchmark::State& state) {
    Umgebung& u = umgebung(false);
    TContestLogCtrl& c = *u.ctrl;
    c.btnClearaClick();
    c.Fokussiere(TFeld::eCall);
    std::string call;
    laufe(
        state,
        [&](std::size_t) {
            const std::string& ziel = u.calls[u.naechsterCall % u.calls.size()];
            if (call.size() >= ziel.size()) {
                ++u.naechsterCall;
                call.clear();
                c.SetzeText(TFeld::eCall, "");
            }
        },
        [&](std::size_t) {
            const std::string& ziel = u.calls[u.naechsterCall % u.calls.size()];
            call += ziel[call.size()];
            c.SetzeText(TFeld::eCall, call);
        });
}
BENCHMARK(BM_CallTastendruck)->Unit(benchmark::kMicrosecond);

// Enter in the last field: the QSO stored, the tallies, the reset for the next QSO.
void BM_EnterBisReset(benchmark::State& state) {
    const bool mitMultis = state.range(0) != 0;
    Umgebung& u = umgebung(mitMultis);
    TContestLogCtrl& c = *u.ctrl;
    int gespeichert = 0;
    const TFeld letztes = mitMultis ? TFeld::eRSTr3 : TFeld::eRSTr2;
    std::int32_t vorher = 0;
    laufe(
        state,
        [&](std::size_t k) {
            c.timerzeitTimer();
            c.Fokussiere(TFeld::eCall);
            c.SetzeText(TFeld::eCall, u.neuerCall());
            c.SetzeText(TFeld::eRSTr2, "JO62QM");
            if (mitMultis)
                c.SetzeText(TFeld::eRSTr3, std::string(1, static_cast<char>('A' + k % 26)) + "2" + std::to_string(k % 10));
            c.Fokussiere(letztes);
            vorher = c.wagQSO;
        },
        [&](std::size_t) {
            c.Enter(letztes);
            gespeichert += c.wagQSO > vorher;
        });
    state.counters["gespeichert"] = benchmark::Counter(gespeichert, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_EnterBisReset)->ArgNames({"multis"})->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_Uhrtick(benchmark::State& state) {
    TContestLogCtrl& c = *umgebung(false).ctrl;
    laufe(state, [](std::size_t) {}, [&](std::size_t) { c.timerzeitTimer(); });
}
BENCHMARK(BM_Uhrtick)->Unit(benchmark::kMicrosecond);

void BM_StreifenUnveraendert(benchmark::State& state) {
    TContestLogCtrl& c = *umgebung(true).ctrl;
    c.AktualisiereMultiesUndPunkteImEditor(false);
    const auto schreibvorgaenge = c.modell.stripSchreibvorgaenge;
    laufe(state, [](std::size_t) {}, [&](std::size_t) { c.AktualisiereMultiesUndPunkteImEditor(false); });
    if (c.modell.stripSchreibvorgaenge != schreibvorgaenge) state.SkipWithError("labels written");
}
BENCHMARK(BM_StreifenUnveraendert)->Unit(benchmark::kMicrosecond);

// The full recount at opening and the header records at closing.
void BM_ZaehleAlles(benchmark::State& state) {
    TContestLogCtrl& c = *umgebung(true).ctrl;
    laufe(state, [](std::size_t) {}, [&](std::size_t) {
        c.ZaehleAktMulties(true);
        c.BerechneAlleMultiesUndAnzQSO();
    });
    state.counters["multis"] = c.wagMulti;
}
BENCHMARK(BM_ZaehleAlles)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
