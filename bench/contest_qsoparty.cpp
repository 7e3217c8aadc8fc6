// Points of the QSO parties and other contests ('D', 'q', 'H', 'E', '5', 'P', 'N', 'Z'):
// BerechnePunkte over a 20,000-QSO log. One iteration scores one QSO (the log is walked
// in turn), so the reported time is the time per QSO. None of these rules reads the QSO
// table.
#include "contest/catalogue.h"
#include "contest/contestfkt.h"
#include "contest_kopf.h"
#include "contest/points.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

using Kopf = zvbench::KopfImSpeicher;

class QSOs : public TContestQSOZugriff {
public:
    TContLog aktuell{};
    TContLog getRecQSO() const override { return aktuell; }
    std::int32_t GetLogNummer() const override { return 1; }
    bool FindeErstenDOK(const std::string&, std::int32_t&) override { return false; }
};

// A mixed log: calls with and without suffixes, DN calls, Israeli stations with areas,
// European and DX stations, exchanges with numbers, classes, points and keywords.
const std::vector<TContLog>& log20000() {
    static const std::vector<TContLog> log = [] {
        const char* calls[] = {"DL1ABC", "DN3XYZ", "4X4AB", "SM5ABC/P", "LA1AB/MM", "OE1ABC", "DK0HQ", "W1AW/M"};
        const char* dxcc[] = {"DL", "DL", "4X", "SM", "LA", "OE", "DL", "K"};
        const char* cont[] = {"EU", "EU", "AS", "EU", "EU", "EU", "EU", "NA"};
        const char* rst[] = {"599001/A/HANS/63", "59 35", "599012/IPA", "59XX", "599 7a", "599003/C/EVA", "59900", "599"};
        const char* areas[] = {"A12TA", "K01JS", "Z99YN", "A12T", "B00AK"};
        const char baender[] = {'a', 'b', 'c', 'e', 'g', 'i', 'k', 'l'};
        std::vector<TContLog> l;
        for (int i = 0; i < 20000; ++i) {
            TContLog q{};
            q.Nummer = i + 1;
            q.CALL = calls[i % 8];
            q.DXCC = dxcc[i % 8];
            q.Cont = cont[i % 8];
            q.DOK1 = areas[i % 5];
            q.Bandcode = baender[(i / 8) % 8];
            q.km = 100 + i % 1900;
            TContestFkt::SetRSTr(rst[(i / 3) % 8], q);
            l.push_back(q);
        }
        return l;
    }();
    return log;
}

void BM_Punkte(benchmark::State& state, char typ) {
    Kopf kopf;
    kopf.k.Teilnahmeart = 1;
    kopf.k.DOK = "F12";
    TContestRec rec;
    TContestKopf k = kopf.k;
    TContestFkt::BaueContestRec(rec, k, typ, TEigeneStation{"JO40HD", "Hans", ""}, 0);
    QSOs qsos;
    const auto& log = log20000();
    std::size_t i = 0;
    for (auto _ : state) {
        qsos.aktuell = log[i];
        if (++i == log.size()) i = 0;
        benchmark::DoNotOptimize(BerechnePunkte(typ, rec, kopf, qsos, nullptr, nullptr, nullptr));
    }
    state.SetItemsProcessed(state.iterations());
}

BENCHMARK_CAPTURE(BM_Punkte, D_DTC, 'D');
BENCHMARK_CAPTURE(BM_Punkte, q_Handtastenparty, 'q');
BENCHMARK_CAPTURE(BM_Punkte, H_Holyland, 'H');
BENCHMARK_CAPTURE(BM_Punkte, E_Europatag, 'E');
BENCHMARK_CAPTURE(BM_Punkte, 5_Funkertag, '5');
BENCHMARK_CAPTURE(BM_Punkte, P_FebruarParty, 'P');
BENCHMARK_CAPTURE(BM_Punkte, N_NordicActivity, 'N');
BENCHMARK_CAPTURE(BM_Punkte, Z_IPARC, 'Z');

} // namespace

BENCHMARK_MAIN();
