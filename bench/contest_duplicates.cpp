// Duplicate chain and running numbers of the contest-log rules object on a 20,000-QSO
// log: the whole chain the log window runs for one call, for each duplicate rule, with
// calls taken round a list of stations half of which are in the log (some of them as
// portable forms); the running numbers of a new QSO; and, for comparison, the cost of
// opening a handle on the QSO table, which the rules object therefore keeps open.
//
// Besides the mean time per call each run reports the median and the 99th percentile of
// the single calls (counters p50_us and p99_us).
#include "bench_support.h"
#include "contest/contesttable.h"
#include "contest/contlogalle.h"
#include "platform/seams.h"
#include "store/connections.h"

#include <cstdlib>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kQSOs = 20000;
constexpr int kStationen = 5000;
constexpr char kBaender[] = {'a', 'b', 'c', 'e', 'g', 'k'};
constexpr const char* kModi[] = {"CW", "SSB", "FT8"};
constexpr std::int32_t kTag = 150000;

std::string station(int i) {
    static const char* const kPrefixe[] = {"DL", "DK", "OK", "SP", "G", "F", "I", "OE"};
    return std::string(kPrefixe[i % 8]) + std::to_string(i / 8 % 10) + char('A' + i / 80 % 26) +
           char('A' + i / 2080 % 26) + char('A' + i % 7);
}

// The QSO i of the log: every station four times, some as portable forms.
TContLog qso(int i) {
    const int s = i * 7 % kStationen;
    std::string call = station(s);
    if (i % 23 == 0) call += "/P";
    else if (i % 97 == 0) call = "EA8/" + call;
    TContLog q{};
    q.CALL = call;
    q.Bandcode = kBaender[i % 6];
    q.Mode = kModi[i % 3];
    q.Datum = kTag + i / 10000;
    q.Zeit = (i * 4) % 86400;
    q.wagNummer = i + 1;
    q.wagBandNr = i / 6 + 1;
    q.wagBandNrIntern = i / 6 + 1;
    q.modenr = static_cast<std::uint16_t>(i / 3 + 1);
    return q;
}

// Warnings are answered at once and counted, beeps counted (no windows in a benchmark).
struct StilleMeldungen : zv::seams::MessageDialogs {
    int anzahl = 0;
    bool show(const zv::seams::MessageRequest&) override {
        ++anzahl;
        return false;
    }
};
StilleMeldungen gMeldungen;

// The benchmark's data folder, the current folder while it runs; the contest table
// opener is made first so that it outlives the folder's clean-up at exit.
struct Ordner : zvbench::BenchOrdner {
    Ordner() : BenchOrdner("duplicates", true, [] { DatContest(); }) {
        zv::seams::install(&gMeldungen);
    }
};

struct Log {
    Ordner ordner;
    std::unique_ptr<TdbContest> qsos;
    Log() {
        qsos = std::make_unique<TdbContest>(enumContest::eContestQSO, 1, eTreiberSQLite);
        (void)qsos->StartCache(true);
        for (int i = 0; i < kQSOs; ++i) {
            qsos->setRec(qso(i));
            if (!qsos->Add()) break;
        }
        if (!qsos->EndCache(true)) std::abort();
        // The log window stands on some QSO with the new one in its edit record.
        qsos->FindByRef(kQSOs / 2);
    }
    ~Log() { qsos.reset(); }
};

Log& log() {
    static Log l;
    return l;
}

// The calls typed: stations of the log (plain, portable or with a prefix part) and
// stations that are not in it, in turn.
std::vector<std::string> proben() {
    std::vector<std::string> r;
    for (int i = 0; i < 1000; ++i) {
        const int s = i * 131 % kStationen;
        switch (i % 4) {
        case 0: r.push_back(station(s)); break;
        case 1: r.push_back(station(s) + "/P"); break;
        case 2: r.push_back("EA8/" + station(s)); break;
        default: r.push_back(station(s).substr(0, 4) + "QQ"); break; // not in the log
        }
    }
    return r;
}

// Times single calls and puts their median and 99th percentile into the counters.
template <class F>
void laufe(benchmark::State& state, F&& einmal) {
    std::vector<double> dauer;
    dauer.reserve(1 << 16);
    std::size_t k = 0;
    for (auto _ : state) {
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

// The chain for one call under rule state.range(0) (contest kind state.range(1)).
void BM_DuplikatKette(benchmark::State& state) {
    TdbContest& qsos = *log().qsos;
    const std::vector<std::string> calls = proben();
    TContestRec rec;
    rec.Callbegrenzung = static_cast<std::uint8_t>(state.range(0));
    const char typ = static_cast<char>(state.range(1));
    TContLogAlle alle;
    int abgelehnt = 0, markiert = 0;
    laufe(state, [&](std::size_t k) {
        const std::string& call = calls[k % calls.size()];
        const TDuplikatErgebnis e =
            alle.CheckDuplikatKette(call, kBaender[k % 6], kModi[k % 3], kTag, (k * 37) % 86400, rec, qsos, typ);
        abgelehnt += e == TDuplikatErgebnis::Abgelehnt;
        markiert += e == TDuplikatErgebnis::Markiert;
    });
    state.counters["dupes"] = benchmark::Counter(abgelehnt + markiert, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_DuplikatKette)
    ->ArgNames({"rule", "kind"})
    ->Args({0, 'j'})
    ->Args({1, 'j'})
    ->Args({2, 'j'})
    ->Args({2, '9'})
    ->Args({3, 'j'})
    ->Args({4, '6'})
    ->Args({4, 'o'})
    ->Args({5, 'j'})
    ->Args({8, 'j'})
    ->Args({11, 'j'})
    ->Args({13, 'h'})
    ->Unit(benchmark::kMicrosecond);

void BM_Maxnummern(benchmark::State& state) {
    TdbContest& qsos = *log().qsos;
    TContLogAlle alle;
    std::int32_t maxnr = 0, bandnr = 0, intern = 0, modenr = 0;
    laufe(state, [&](std::size_t k) {
        alle._prim_get_Maxnummern(true, kBaender[k % 6], kModi[k % 3], maxnr, bandnr, intern, modenr, qsos);
    });
    if (maxnr != kQSOs + 1) state.SkipWithError("wrong serial");
}
BENCHMARK(BM_Maxnummern)->Unit(benchmark::kMicrosecond);

// What every check would pay if it opened its own handle on the table.
void BM_ZweitHandleOeffnen(benchmark::State& state) {
    TdbContest& qsos = *log().qsos;
    laufe(state, [&](std::size_t) {
        TdbContest zweit(enumContest::eContestQSO2, qsos.GetLogNummer(), eTreiberSQLite);
        benchmark::DoNotOptimize(zweit.getDB());
    });
}
BENCHMARK(BM_ZweitHandleOeffnen)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
