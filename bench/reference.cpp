// Reference lookups: one benchmark iteration is 1,000,000 operations, so the reported
// time is the time for a million.
#include "reference/bands.h"
#include "reference/callsign.h"
#include "reference/locator.h"
#include "reference/modes.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

// Times lookups of mode codes, band codes, locator distances and base calls. Each benchmark builds
// its inputs before the timed loop and then steps through them with i % size, so their making does
// not count. Both mode benchmarks fill the one object behind Modi() with the alias lists, so they
// reset it before filling and again at the end.
constexpr int kMillion = 1000000;

// A list's place in the array is the number passed with it, so moving a list changes its number:
// "FT8,FT4,JS8,MFSK16" goes in as 4. The 13 stands in the array and in the loop and must change in
// both.
void fillAliasLists(ToModi& m) {
    const char* const lists[13] = {
        "QRSS,HSCW,CW-R",       "USB,LSB,DSB",        "AM-N,AMS",         "NFM,WFM,C4FM-FM",
        "FT8,FT4,JS8,MFSK16",   "AMTOR-B;SITOR",      "PACTOR2,PACTOR3",  "HELL,FMHELL,FSKHELL",
        "DATV,FM-ATV",          "SSTV-R,SSTV-M",      "SAT,EME,MS",       "VARA,ARDOP,OLIVIA", "PKT,APRS,PR",
    };
    for (int i = 0; i < 13; ++i) m.AddModiZus(lists[i], i);
}

// A contest log's mix of mode texts: plain ADIF names, digital sub-modes, a few unknown.
const std::vector<std::string>& modeTexts() {
    // With 32 texts, one iteration looks each of them up 31,250 times.
    static const std::vector<std::string> texts = {
        "CW",   "SSB",  "FM",    "FT8",   "FT4",  "RTTY", "PSK31", "JT65", "USB",   "LSB",  "AM",
        "SSTV", "ATV",  "FAX",   "AMTOR", "PKT",  " CW ", "2xCW",  "JS8",  "OLIVIA", "VARA", "MSK144",
        "Q65",  "WSPR", "HELL",  "DMR",   "C4FM", "SAT",  "EME",   "",     "cw",    "FST4",
    };
    return texts;
}

void BM_ModeLookup(benchmark::State& state) {
    ToModi& m = Modi();
    m.reset();
    fillAliasLists(m);
    const auto& texts = modeTexts();
    for (auto _ : state) {
        for (int i = 0; i < kMillion; ++i) benchmark::DoNotOptimize(m.GetModeCode(texts[i % texts.size()]));
    }
    m.reset();
}
// The milliseconds shown can be read as nanoseconds a lookup: 25 ms for a million is 25 ns each.
BENCHMARK(BM_ModeLookup)->Unit(benchmark::kMillisecond);

// The same without help from the answer memory: 200,000 distinct texts in turn.
void BM_ModeLookupDistinct(benchmark::State& state) {
    ToModi& m = Modi();
    m.reset();
    fillAliasLists(m);
    std::vector<std::string> texts;
    // The number behind the text makes each one different: i = 35 gives "FT835", since 35 % 32 =
    // 3. A text comes back only after 199,999 others, five times an iteration.
    for (int i = 0; i < 200000; ++i) texts.push_back(modeTexts()[i % modeTexts().size()] + std::to_string(i));
    for (auto _ : state) {
        for (int i = 0; i < kMillion; ++i) benchmark::DoNotOptimize(m.GetModeCode(texts[i % texts.size()]));
    }
    m.reset();
}
BENCHMARK(BM_ModeLookupDistinct)->Unit(benchmark::kMillisecond);

void BM_FrequencyToBandCode(benchmark::State& state) {
    const ToBaender& b = Baender();
    std::vector<double> freqs;
    const double base[] = {1.84, 3.573, 7.074, 10.136, 14.074, 14.2, 18.1, 21.3, 24.915, 28.5,
                           50.313, 70.2, 144.3, 432.2, 1296.2, 10368.1, 0.1375, 99.9, 5.357, 3.65};
    // Twenty bases and seven offsets have no common factor, so the list holds 140 different pairs:
    // i = 23 gives 10.136 + 0.002.
    for (int i = 0; i < 1000; ++i) freqs.push_back(base[i % 20] + (i % 7) * 0.001);
    for (auto _ : state) {
        for (int i = 0; i < kMillion; ++i) benchmark::DoNotOptimize(b.Freq2Code(freqs[i % freqs.size()]));
    }
}
BENCHMARK(BM_FrequencyToBandCode)->Unit(benchmark::kMillisecond);

void BM_LocatorDistance(benchmark::State& state) {
    std::vector<std::string> locs;
    // Six first letters, seven second letters and four values of q make 168 locators. The steps
    // keep each character in the range of its place, from "AC09AX" to "PO90SO".
    for (char f1 = 'A'; f1 <= 'R'; f1 += 3)
        for (char f2 = 'C'; f2 <= 'P'; f2 += 2)
            for (int q = 0; q < 10; q += 3)
                locs.push_back(std::string{f1, f2, static_cast<char>('0' + q), static_cast<char>('9' - q),
                                           static_cast<char>('A' + q * 2), static_cast<char>('X' - q)});
    for (auto _ : state) {
        for (int i = 0; i < kMillion; ++i) {
            double entf, beam, laenge;
            benchmark::DoNotOptimize(
                ToLocator::LocLoc2EntfEx("JO62QM", locs[i % locs.size()], entf, beam, laenge));
            // The distance comes back through a parameter, so it is kept as used besides the
            // return value.
            benchmark::DoNotOptimize(entf);
        }
    }
}
BENCHMARK(BM_LocatorDistance)->Unit(benchmark::kMillisecond);

void BM_BaseCallExtraction(benchmark::State& state) {
    const ToPrefix& p = Prefixe();
    const std::vector<std::string> calls = {
        "DL1XXX",     "DL1XXX/P",   "EA8/DL1XXX",  "DL1XXX/EA8",  "K1XXX/VP2E",  "W1XX/4",     "DL1XXX/QRP",
        "JW5XX/B",    "dl1xxx//p",  "OE2008XXX",   "G4XXX/MM",    "F/ON4XXX/P",  "SP9XXX/M",   "9A1XXX",
        "DK0XX/LH",   "VP2E/K1XX",  "HB9/DL2XX/P", "OH0/SM3XXX",  "PA3XXX",      "S57XX/AM",
    };
    for (auto _ : state) {
        for (int i = 0; i < kMillion; ++i) benchmark::DoNotOptimize(p.CallAusCall(calls[i % calls.size()]));
    }
}
BENCHMARK(BM_BaseCallExtraction)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
