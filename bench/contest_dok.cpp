// Points of the regional DOK contests (kinds V, B, F, J, R, G, S, T, L, U, I, l, C): one
// benchmark iteration scores one QSO of a 20,000-QSO log through the points dispatch, so
// the reported time is the time per QSO. The header and QSO tables are in memory; the
// QSO table answers the DOK lookup from a DOK index, as the keyed table does.
#include "contest/contestfkt.h"
#include "contest_kopf.h"
#include "contest/points.h"
#include "reference/bands.h"

#include <benchmark/benchmark.h>

#include <string>
#include <unordered_map>
#include <vector>

namespace {

constexpr int kQSOs = 20000;

using Kopf = zvbench::KopfImSpeicher;

class Log : public TContestQSOZugriff {
public:
    std::vector<TContLog> qsos;
    std::unordered_map<std::string, std::int32_t> ersterMitDOK;
    TContLog aktuell{};

    TContLog getRecQSO() const override { return aktuell; }
    std::int32_t GetLogNummer() const override { return 1; }
    bool FindeErstenDOK(const std::string& dok, std::int32_t& nummer) override {
        const auto it = ersterMitDOK.find(dok);
        if (it == ersterMitDOK.end()) return false;
        nummer = it->second;
        return true;
    }
};

// A log of a regional contest: calls of club and private stations, DOKs of the region,
// of other districts, special DOKs and none, the own DOK now and then, two bands and
// three modes, distances up to 600 km.
Log regionalLog(const std::string& eigenerDOK, int anteilEigenerDOK) {
    static const char* const calls[] = {"DL1ABC", "DK0XY", "DF2QQ", "DQ100Z", "DO1LMN", "DA0HQ", "PA3XYZ", "DB5KL"};
    static const char* const doks[] = {"A01", "V12", "MVP", "Z87", "", "L11", "DVL", "I05", "D12", "YLD", "K22", "F15"};
    static const char bands[] = {'b', 'c', 'k', 'l'};
    static const char* const modes[] = {"CW", "SSB", "FM"};
    Log log;
    log.qsos.reserve(kQSOs);
    for (int i = 0; i < kQSOs; ++i) {
        TContLog q{};
        q.Nummer = i + 1;
        q.CALL = calls[i % 8];
        const bool eigen = anteilEigenerDOK > 0 && i % anteilEigenerDOK == 0;
        q.DOK1 = eigen ? eigenerDOK : doks[(i / 3) % 12];
        q.Bandcode = bands[(i / 7) % 4];
        q.Mode = modes[(i / 5) % 3];
        q.km = (i * 37) % 600;
        log.qsos.push_back(q);
        log.ersterMitDOK.emplace(std::string(q.DOK1.view()), q.Nummer);
    }
    return log;
}

void BM_Punkte(benchmark::State& state, char typ, std::uint8_t art, int anteilEigenerDOK) {
    Baender().reset();
    Kopf kopf;
    kopf.k.typ = typ;
    kopf.k.Teilnahmeart = art;
    kopf.k.DOK = "U05";
    TContestRec rec;
    TContestFkt::BaueContestRec(rec, kopf.k, typ, TEigeneStation{"JO62MM", "Hans", "Berlin"}, 0);
    Log log = regionalLog("U05", anteilEigenerDOK);
    std::size_t i = 0;
    std::int64_t summe = 0;
    for (auto _ : state) {
        log.aktuell = log.qsos[i];
        summe += BerechnePunkte(typ, rec, kopf, log, nullptr, nullptr, nullptr);
        if (++i == log.qsos.size()) i = 0;
    }
    benchmark::DoNotOptimize(summe);
}

// Rules that read no table.
BENCHMARK_CAPTURE(BM_Punkte, V_Klasse1, 'V', 1, 10);
BENCHMARK_CAPTURE(BM_Punkte, V_Gaeste, 'V', 8, 10);
BENCHMARK_CAPTURE(BM_Punkte, B_UKW, 'B', 2, 10);
BENCHMARK_CAPTURE(BM_Punkte, F, 'F', 3, 10);
BENCHMARK_CAPTURE(BM_Punkte, J, 'J', 5, 10);
BENCHMARK_CAPTURE(BM_Punkte, R, 'R', 1, 10);
BENCHMARK_CAPTURE(BM_Punkte, G, 'G', 5, 10);
BENCHMARK_CAPTURE(BM_Punkte, S, 'S', 1, 10);
BENCHMARK_CAPTURE(BM_Punkte, T, 'T', 1, 10);
BENCHMARK_CAPTURE(BM_Punkte, L, 'L', 1, 10);
BENCHMARK_CAPTURE(BM_Punkte, I, 'I', 1, 10);
BENCHMARK_CAPTURE(BM_Punkte, l, 'l', 1, 10);
BENCHMARK_CAPTURE(BM_Punkte, C, 'C', 1, 10);
// Kind U reads the QSO table for QSOs with the own DOK: every tenth, and every one.
BENCHMARK_CAPTURE(BM_Punkte, U_jedesZehnte, 'U', 1, 10);
BENCHMARK_CAPTURE(BM_Punkte, U_alleEigenerDOK, 'U', 1, 1);

// Building the rules record of a kind, as the configuration dialog does on every change.
void BM_Block(benchmark::State& state, char typ) {
    Baender().reset();
    TContestKopf kopf{};
    kopf.Teilnahmeart = 1;
    kopf.DOK = "X07";
    const TEigeneStation eig{"JO62MM", "Hans", "Berlin"};
    for (auto _ : state) {
        TContestRec rec;
        TContestFkt::BaueContestRec(rec, kopf, typ, eig, 0);
        benchmark::DoNotOptimize(rec);
    }
}
BENCHMARK_CAPTURE(BM_Block, S, 'S');
BENCHMARK_CAPTURE(BM_Block, T, 'T');

} // namespace

BENCHMARK_MAIN();
