// QSO fields of a 40-field packed record: reading with derived values, writing, the
// condition matcher in memory and its SQL conditions, and the similarity measure.
#include "logbook/fieldcodec.h"
#include "logbook/matchqso.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

TProjektSicht projekt() {
    auto ll = std::make_unique<TLLogbuch>();
    ll->DateiTyp = 9;
    ll->Logbuchprogramm = "VEZARAZIZUDI6";
    ll->FreqNr = 18;
    std::vector<TLBFeld> felder(100);
    // 40 fields: the usual ones first, then further text fields
    const int codes[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 16, 18, 19, 20, 21, 29, 30,
                         31, 32, 33, 34, 35, 36, 37, 38, 41, 42, 44, 45, 48, 60, 61, 62, 63, 64, 65, 68};
    // Only the first 40 of the 100 slots get a code; the others keep 0, which qso() takes as an
    // unused field.
    for (std::size_t i = 0; i < 40; ++i) felder[i].Wert = static_cast<std::uint8_t>(codes[i]);
    // Slot 39 holds the last code of the list, 68, so that field is the one with a name of its
    // own.
    felder[39].FeldName = "KM";
    return TProjektSicht(eProjectProject, 1, "Logbuch", "", *ll, felder.data(), 100);
}

// A QSO with all 40 fields filled (no band entry: the band comes from the frequency).
std::unique_ptr<TQSOHalter> qso(const TProjektSicht& p) {
    auto q = std::make_unique<TQSOHalter>();
    // Field numbers count from 1 here, while the array in projekt() counts from 0.
    for (int i = 1; i <= 100; ++i) {
        const TLBFeld& f = p.LBFeld(i, false);
        if (f.Wert == 0) continue;
        LogbuchSetFeld(&p, q.get(), f.Wert, "Wert " + std::to_string(f.Wert), eLbLog);
    }
    // These values replace the "Wert n" texts in the fields that need a real date, call, mode,
    // frequency or time, so they have to come after the loop.
    LogbuchSetFeld(&p, q.get(), 1, "13.04.2021", eLbLog);
    LogbuchSetFeld(&p, q.get(), 2, "DL1ABC", eLbLog);
    LogbuchSetFeld(&p, q.get(), 16, "CW", eLbLog);
    LogbuchSetFeld(&p, q.get(), 18, "14,025", eLbLog);
    LogbuchSetFeld(&p, q.get(), 44, "09:30:00", eLbLog);
    LogbuchSetFeld(&p, q.get(), 68, "1234", eLbLog);
    return q;
}

void BM_LogbuchGetFeld(benchmark::State& state) {
    const TProjektSicht p = projekt();
    auto q = qso(p);
    // Codes 2, 1 and 68 are in the field list of projekt(); 28 and 15 are not, so reading them
    // does not end at a stored field of their own.
    const std::uint8_t codes[] = {2, 1, 28, 15, 68};
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(LogbuchGetFeld(&p, q.get(), codes[i], eLbLog));
        i = (i + 1) % 5;
    }
}
BENCHMARK(BM_LogbuchGetFeld);

// All five codes are already filled by qso(), so each write replaces a value and the number of
// filled fields stays the same.
void BM_LogbuchSetFeld(benchmark::State& state) {
    const TProjektSicht p = projekt();
    auto q = qso(p);
    const int codes[] = {19, 20, 29, 2, 44};
    const std::string werte[] = {"Hans", "Frankfurt am Main", "Bemerkung zum QSO", "OE3XYZ", "10:15:00"};
    std::size_t i = 0;
    for (auto _ : state) {
        LogbuchSetFeld(&p, q.get(), codes[i], werte[(i + state.iterations()) % 5], eLbLog);
        i = (i + 1) % 5;
    }
}
BENCHMARK(BM_LogbuchSetFeld);

void BM_ExecuteVergleich(benchmark::State& state) {
    struct Fall {
        const char* wert;
        const char* liste;
        int feld;
        enumMatchOperator op;
    };
    // The cases differ in field, operator and separator: a call that is the second entry of a
    // comma list, a date against a list with semicolons, and a band written with a blank against
    // entries without one.
    const Fall faelle[] = {
        {"DL1ABC", "OE3XYZ,DL1ABC,EA8XX", 2, eMatchGleich},
        {"2021-04-13", "2021-01-01;2021-02-01;2021-03-01", 1, eMatchGroesserGleich},
        {"20 m", "40m,20m,10m", 15, eMatchGleich},
    };
    std::size_t i = 0;
    for (auto _ : state) {
        const Fall& f = faelle[i];
        benchmark::DoNotOptimize(ToMatchQSO::ExecuteVergleich(f.wert, f.liste, f.feld, f.op));
        i = (i + 1) % 3;
    }
}
BENCHMARK(BM_ExecuteVergleich);

void BM_FuzzySimilar(benchmark::State& state) {
    // The texts differ in two hyphens and the final V, so they are close but not equal, and a
    // plain test for equality cannot settle the result.
    const std::string ref = "Deutscher Amateur Radio Club e";
    const std::string text = "Deutscher Amateur-Radio-Club eV";
    for (auto _ : state) benchmark::DoNotOptimize(ToMatchQSO::FuzzySimilar(ref, text));
}
BENCHMARK(BM_FuzzySimilar);

void BM_ErstelleSQL(benchmark::State& state) {
    const TProjektSicht p = projekt();
    // The list holds two prefixes, so the condition has to cover more than one value for the call
    // field.
    for (auto _ : state) benchmark::DoNotOptimize(ToMatchQSO::ErstelleSQL(2, eMatchBeginntMit, "DL,OE", &p));
}
BENCHMARK(BM_ErstelleSQL);

} // namespace

BENCHMARK_MAIN();
