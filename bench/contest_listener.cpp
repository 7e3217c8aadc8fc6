// A listener's log against an operator's log of the same contest (kind 'n', "IBFD") on
// 20,000 QSOs: a listener (category 2) counts the member numbers heard, kept in the
// received exchange, an operator (category 1) the member numbers received in the second
// call field. Both logs hold the same 5,000 member numbers on 80 m and 40 m. Measured:
// one multiplier check of a QSO while it is typed, one QSO stored by Enter (in time order,
// and earlier in time than the latest QSO), the count passes of the panel and of the
// header records, the renumbering in place and forced, and the opening of the log
// window's engine.
#include "app/contestlogctrl.h"
#include "base/dates.h"
#include "bench_support.h"
#include "contest_kopf.h"
#include "contest_log.h"
#include "contest/contestfamily.h"
#include "contest/contestfkt.h"
#include "platform/seams.h"
#include "store/setups.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

// ZV_BENCH_QSOS gives a smaller log (the figures of a slower build on a size it can open).
const int kQSOs = zvbench::LogGroesse();
const int kMitglieder = kQSOs / 4;
constexpr std::int32_t kTag = 155029;
constexpr std::uint8_t kHoerer = 2;
constexpr std::uint8_t kFunker = 1;

std::string mitglied(int i) {
    char t[16];
    std::snprintf(t, sizeof t, "%04d", 1 + i % kMitglieder);
    return t;
}

// The log of one category on disk with its header; the engine opened on it.
struct Umgebung {
    zvbench::BenchOrdner ordner;
    std::unique_ptr<TdbContest> kopf, kopfZus;
    TLeereLogFensterView view;
    std::unique_ptr<TContestLogCtrl> ctrl;
    std::vector<std::string> calls;
    std::size_t naechsterCall = kQSOs;
    std::uint8_t kategorie;
    std::int32_t logNr = 0;

    explicit Umgebung(std::uint8_t kat)
        : ordner("contest_listener-" + std::to_string(kat), true,
                 [] {
                     DatContest();
                     Setups();
                 }),
          kategorie(kat) {
        calls = zvbench::RealistischeCalls(100000);
        kopf = std::make_unique<TdbContest>(enumContest::eContestKopf, 0, eTreiberSQLite);
        kopfZus = std::make_unique<TdbContest>(enumContest::eContestKopfZus, 0, eTreiberSQLite);
        TContestKopf k{};
        k.typ = 'n';
        k.Teilnahmeart = kat;
        k.Call = "DK0ZZ";
        k.aktRSTs = k.aktRSTr = k.DatumAuto = k.ZeitAuto = 1;
        k.NutzeZus = 1;
        k.DatumVon = kTag;
        logNr = zvbench::LegeKopfAn(*kopf, *kopfZus, k);

        // The bands of the contest, as the opening reads them.
        ctrl = std::make_unique<TContestLogCtrl>(*kopf, *kopfZus, view);
        if (!ctrl->Oeffne()) std::abort();
        if (kat == kHoerer && !ctrl->ContestRec.SWLMode) std::abort();
        const char baender[] = {ctrl->ContestRec.BandArray[1],
                                ctrl->ContestRec.BandArray[2] != '\0' ? ctrl->ContestRec.BandArray[2]
                                                                       : ctrl->ContestRec.BandArray[1]};
        if (!ctrl->Schliesse()) std::abort();
        ctrl.reset();

        TdbContest log(enumContest::eContestQSO, logNr, eTreiberSQLite);
        (void)log.StartCache(true);
        for (int i = 0; i < kQSOs; ++i) {
            TContLog q{};
            q.CALL = calls[static_cast<std::size_t>(i)];
            q.Bandcode = baender[i % 2];
            q.Mode = "SSB";
            q.Datum = kTag;
            q.Zeit = (i * 4) % 86400;
            q.Pkt = 1;
            q.wagNummer = i + 1;
            q.wagBandNr = q.wagBandNrIntern = i / 2 + 1;
            q.modenr = static_cast<std::uint16_t>(i + 1);
            TContestFkt::SetRSTs("59", q);
            if (kat == kHoerer) {
                q.Call2 = calls[static_cast<std::size_t>((i * 7) % kQSOs)];
                TContestFkt::SetRSTr("59 " + mitglied(i), q);
            } else {
                q.Call2 = mitglied(i);
                TContestFkt::SetRSTr("59", q);
            }
            // The multiplier column as the check of a typed QSO fills it: the first QSO of
            // each number on its band.
            if (i < 2 * kMitglieder) q.CMulti = mitglied(i);
            log.setRec(q);
            log.Add();
        }
        if (!log.EndCache(true)) std::abort();
        oeffne();
    }
    ~Umgebung() {
        if (ctrl) (void)ctrl->Schliesse();
        ctrl.reset();
        kopfZus.reset();
        kopf.reset();
    }
    void oeffne() {
        ctrl.reset();
        ctrl = zvbench::OeffneLog(*kopf, *kopfZus, view, logNr);
        if (!ctrl) std::abort();
        ctrl->ContestRec.Callbegrenzung = 0;
    }
    const std::string& neuerCall() { return calls[naechsterCall++ % calls.size()]; }
};

// The environment of the category measured last; freed in main, before the services
// it stands on go at exit.
std::unique_ptr<Umgebung> gUmgebung;

Umgebung& umgebung(std::uint8_t kategorie) {
    std::unique_ptr<Umgebung>& u = gUmgebung;
    if (!u || u->kategorie != kategorie) {
        u.reset();
        u = std::make_unique<Umgebung>(kategorie);
    }
    return *u;
}

std::uint8_t kategorie(const benchmark::State& state) { return static_cast<std::uint8_t>(state.range(0)); }

// The multiplier check of one typed QSO: every other number is in the log already.
void BM_MultiPruefung(benchmark::State& state) {
    Umgebung& u = umgebung(kategorie(state));
    TContestLogCtrl& c = *u.ctrl;
    int k = 0;
    for (auto _ : state) {
        TContLog q{};
        q.CALL = "DL1ABC";
        q.Bandcode = c.ContestRec.BandArray[1];
        q.Mode = "SSB";
        const std::string nr = k % 2 == 0 ? mitglied(k) : std::to_string(7000 + k % 2000);
        ++k;
        TContestFkt::SetRSTs("59", q);
        if (u.kategorie == kHoerer) {
            q.Call2 = "OK1KHL";
            TContestFkt::SetRSTr("59 " + nr, q);
        } else {
            q.Call2 = nr;
            TContestFkt::SetRSTr("59", q);
        }
        c.PruefeQSOMulties(q, nullptr);
        c.EntferneNeueMulties();
        benchmark::DoNotOptimize(q);
    }
}
BENCHMARK(BM_MultiPruefung)->ArgName("kategorie")->Arg(kHoerer)->Arg(kFunker)->Unit(benchmark::kMicrosecond);

// The member number of the QSO typed: the listener's heard with the second call, the
// operator's received.
zvbench::TFelder nummer(const Umgebung& u, const std::string& nr) {
    if (u.kategorie == kHoerer) return {{TFeld::eRSTs2, nr}, {TFeld::eCall2, "OK1KHL"}};
    return {{TFeld::eRSTr2, nr}};
}

// One QSO typed and stored with Enter, up to the reset of the entry.
void BM_Speichern(benchmark::State& state) {
    Umgebung& u = umgebung(kategorie(state));
    TContestLogCtrl& c = *u.ctrl;
    int k = 0;
    for (auto _ : state) {
        state.PauseTiming();
        zvbench::TippeQSO(c, u.neuerCall(), nummer(u, std::to_string(6000 + k++)));
        state.ResumeTiming();
        if (!zvbench::SpeichereMitEnter(c)) state.SkipWithError("not stored");
    }
}
BENCHMARK(BM_Speichern)->ArgName("kategorie")->Arg(kHoerer)->Arg(kFunker)->Unit(benchmark::kMicrosecond);

// One QSO typed with a date and time earlier than the latest QSO of the log and stored with
// Enter: in this kind no order moves a figure, so it costs what an Enter in time order costs.
void BM_SpeichernFrueher(benchmark::State& state) {
    Umgebung& u = umgebung(kategorie(state));
    TContestLogCtrl& c = *u.ctrl;
    int k = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Within the day the log was made on; every other number is in the log already.
        const std::int32_t zeit = (k * 7919) % 86400;
        const std::string nr = k % 2 == 0 ? mitglied(k) : std::to_string(6000 + k);
        ++k;
        zvbench::TippeQSO(c, u.neuerCall(), nummer(u, nr), std::make_pair(kTag, zeit));
        state.ResumeTiming();
        if (!zvbench::SpeichereMitEnter(c)) state.SkipWithError("not stored");
        if (c.AltDatum != kTag) state.SkipWithError("not stored earlier in time");
    }
}
BENCHMARK(BM_SpeichernFrueher)->ArgName("kategorie")->Arg(kHoerer)->Arg(kFunker)->Unit(benchmark::kMicrosecond);

// The count passes: the panel's (ZaehleAktMulties with the start recount) and the header
// records' (BerechneAlleMultiesUndAnzQSO, as at closing).
void BM_Zaehlpass(benchmark::State& state) {
    TContestLogCtrl& c = *umgebung(kategorie(state)).ctrl;
    for (auto _ : state) {
        c.ZaehleAktMulties(true);
        c.BerechneAlleMultiesUndAnzQSO();
    }
    state.counters["multis"] = c.wagMulti;
}
BENCHMARK(BM_Zaehlpass)->ArgName("kategorie")->Arg(kHoerer)->Arg(kFunker)->Unit(benchmark::kMillisecond)->Iterations(3);

// The renumbering in place (as at opening and closing) and forced (as after a deletion).
void BM_NeuNummerierung(benchmark::State& state) {
    TContestLogCtrl& c = *umgebung(kategorie(state)).ctrl;
    const bool erzwungen = state.range(1) != 0;
    for (auto _ : state)
        if (!c.NeuNummerierung(erzwungen, erzwungen)) state.SkipWithError("renumbering failed");
}
BENCHMARK(BM_NeuNummerierung)
    ->ArgNames({"kategorie", "erzwungen"})
    ->Args({kHoerer, 0})
    ->Args({kFunker, 0})
    ->Args({kHoerer, 1})
    ->Args({kFunker, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

// The log window's engine opened on the log (its renumbering and count passes included).
void BM_Oeffnen(benchmark::State& state) {
    Umgebung& u = umgebung(kategorie(state));
    for (auto _ : state) {
        state.PauseTiming();
        (void)u.ctrl->Schliesse();
        u.ctrl.reset();
        state.ResumeTiming();
        u.oeffne();
    }
}
BENCHMARK(BM_Oeffnen)->ArgName("kategorie")->Arg(kHoerer)->Arg(kFunker)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    gUmgebung.reset();
    return 0;
}
