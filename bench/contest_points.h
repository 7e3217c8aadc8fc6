// Shared part of the contest catalogue benchmarks: in-memory header and QSO table
// objects, a 20,000-QSO log of mixed calls, exchanges, DOKs, locators, modes and bands,
// and one benchmark that scores the whole log with the points rule of one kind. The
// counter "per_qso" is the time of one BerechnePunkte call.
#pragma once

#include "contest/contestfkt.h"
#include "contest_kopf.h"
#include "contest/points.h"
#include "store/setups.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

namespace contestbench {

using Kopf = zvbench::KopfImSpeicher;

class QSOs : public TContestQSOZugriff {
public:
    TContLog aktuell{};
    TContLog getRecQSO() const override { return aktuell; }
    std::int32_t GetLogNummer() const override { return 1; }
    bool FindeErstenDOK(const std::string&, std::int32_t&) override { return false; }
};

// A log of n QSOs; the same every run.
inline std::vector<TContLog> Log(std::size_t n) {
    static const char* const calls[] = {"DL1ABC", "DK0XX/P", "OK1KHL", "F/DL2XYZ/M", "W1AW", "DA0VFD", "G4ABC/MM"};
    static const char* const rst[] = {"599NM", "5991234", "599001/A", "599001/QRP/12", "59ERIKA/YL", "599", "599MF123",
                                      "59912345", "599123/JO31", "5990"};
    static const char* const doks[] = {"Z12", "MORSE", "I23", "QCWA08", "", "DSW", "A01", "Z99", "CW"};
    static const char* const locs[] = {"JO43KM", "JN49", "JO53AB", "", "IO91WM", "KN07"};
    static const char* const modes[] = {"CW", "SSB", "FM", "DIGITAL"};
    static const char bands[] = {'b', 'c', 'k', 'l', 'm', 'q', 'i'};
    static const char* const conts[] = {"EU", "NA", "AS", ""};
    std::vector<TContLog> log(n);
    for (std::size_t i = 0; i < n; ++i) {
        TContLog& q = log[i];
        q.Nummer = static_cast<std::int32_t>(i + 1);
        q.CALL = calls[i % 7];
        TContestFkt::SetRSTr(rst[i % 10], q);
        q.DOK1 = doks[i % 9];
        q.LOC = locs[i % 6];
        q.Mode = modes[i % 4];
        q.Bandcode = bands[i % 7];
        q.Cont = conts[i % 4];
        q.km = static_cast<std::int32_t>(i % 1500);
    }
    return log;
}

// Scores the whole log with kind typ, the record built for the given category.
inline void PunkteJeQSO(benchmark::State& state, char typ, std::uint8_t teilnahmeart) {
    Setups().getEigDaten()->EigLoc.assign("JO43KM");
    Kopf kopf;
    kopf.k.Nummer = 1;
    kopf.k.DOK = "Z99";
    kopf.k.Teilnahmeart = teilnahmeart;
    TContestRec rec;
    TContestKopf k = kopf.k;
    TContestFkt::BaueContestRec(rec, k, typ, TEigeneStation{"JO43KM", "Erika", ""}, 0);
    QSOs qsos;
    const std::vector<TContLog> log = Log(20000);
    std::int64_t summe = 0;
    for (auto _ : state) {
        for (const TContLog& q : log) {
            qsos.aktuell = q;
            summe += BerechnePunkte(typ, rec, kopf, qsos, nullptr, nullptr, nullptr);
        }
    }
    benchmark::DoNotOptimize(summe);
    state.counters["per_qso"] = benchmark::Counter(static_cast<double>(log.size()),
                                                   benchmark::Counter::kIsIterationInvariantRate |
                                                       benchmark::Counter::kInvert);
}

} // namespace contestbench
