// Points of the German district and regional activity contests ('K', 'Q', 'a', 'd', 'c',
// 'y', '2', '3', 'O', 'e'): BerechnePunkte over a 20,000-QSO log. One iteration scores
// one QSO (the log is walked in turn), so the reported time is the time per QSO. Kind
// 'K' reads the QSO table (the DOK search of a QSO with the own DOK); here the log is an
// in-memory table with an index on the DOK, as the store keeps one on "DOK1,DOK2".
#include "contest/catalogue.h"
#include "contest/contestfkt.h"
#include "contest_kopf.h"
#include "contest/points.h"
#include "store/setups.h"

#include <benchmark/benchmark.h>

#include <string>
#include <unordered_map>
#include <vector>

namespace {

using Kopf = zvbench::KopfImSpeicher;

// The log with an index from each DOK to the first QSO that has it.
class QSOs : public TContestQSOZugriff {
public:
    TContLog aktuell{};
    std::unordered_map<std::string, std::int32_t> ersterMitDOK;
    TContLog getRecQSO() const override { return aktuell; }
    std::int32_t GetLogNummer() const override { return 1; }
    bool FindeErstenDOK(const std::string& dok, std::int32_t& nummer) override {
        const auto it = ersterMitDOK.find(dok);
        if (it == ersterMitDOK.end()) return false;
        nummer = it->second;
        return true;
    }
};

// A mixed log: every fifth QSO with the own DOK G01, points DOKs and districts of the
// kinds, club stations, locators near and far, both VHF and short-wave bands and modes.
const std::vector<TContLog>& log20000() {
    static const std::vector<TContLog> log = [] {
        const char* calls[] = {"DL1ABC", "DK0ABC", "DN1ABC", "DF1A", "ON4ABC", "DR1A", "DL9XYZ"};
        const char* doks[] = {"G01", "Z30", "T05", "Q05", "12N", "DSW", "Z01", "P01", "AGCW50", "VO", "E17"};
        const char* locs[] = {"JO54", "JO43XX", "JN58TD", "KP20", "JO3", "", "IO91WM"};
        const char* modes[] = {"CW", "SSB", "FM", "RTTY"};
        const char baender[] = {'b', 'c', 'i', 'k', 'l'};
        std::vector<TContLog> l;
        for (int i = 0; i < 20000; ++i) {
            TContLog q{};
            q.Nummer = i + 1;
            q.CALL = calls[i % 7];
            q.DOK1 = i % 5 == 0 ? "G01" : doks[i % 11];
            q.LOC = locs[i % 7];
            q.Mode = modes[i % 4];
            q.Bandcode = baender[i % 5];
            q.km = 50 + i % 700;
            l.push_back(q);
        }
        return l;
    }();
    return log;
}

void BM_Punkte(benchmark::State& state, char typ) {
    Setups().getEigDaten()->EigLoc.assign("JO54AA");
    Kopf kopf;
    kopf.k.Teilnahmeart = 1;
    kopf.k.DOK = "G01";
    TContestRec rec;
    TContestKopf k = kopf.k;
    TContestFkt::BaueContestRec(rec, k, typ, TEigeneStation{"JO54AA", "Hans", ""}, 0);
    QSOs qsos;
    const auto& log = log20000();
    for (const TContLog& q : log) {
        std::string dok(q.DOK1.view());
        dok += q.DOK2.view();
        qsos.ersterMitDOK.emplace(dok, q.Nummer);
    }
    std::size_t i = 0;
    for (auto _ : state) {
        qsos.aktuell = log[i];
        if (++i == log.size()) i = 0;
        benchmark::DoNotOptimize(BerechnePunkte(typ, rec, kopf, qsos, nullptr, nullptr, nullptr));
    }
    state.SetItemsProcessed(state.iterations());
}

BENCHMARK_CAPTURE(BM_Punkte, K_KoelnAachen_reads_table, 'K');
BENCHMARK_CAPTURE(BM_Punkte, Q_Schwaben, 'Q');
BENCHMARK_CAPTURE(BM_Punkte, a_Nordrhein, 'a');
BENCHMARK_CAPTURE(BM_Punkte, d_Saar, 'd');
BENCHMARK_CAPTURE(BM_Punkte, c_WestfalenNord, 'c');
BENCHMARK_CAPTURE(BM_Punkte, y_WestfalenSued, 'y');
BENCHMARK_CAPTURE(BM_Punkte, 2_WNQAC, '2');
BENCHMARK_CAPTURE(BM_Punkte, 3_WNC, '3');
BENCHMARK_CAPTURE(BM_Punkte, O_SchleswigHolstein, 'O');
BENCHMARK_CAPTURE(BM_Punkte, e_NordContest, 'e');

} // namespace

BENCHMARK_MAIN();
