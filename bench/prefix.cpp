// The DXCC lookup on a 30,000-entry prefix table (filled through the update's line
// reader) with 500 special calls: 100,000 distinct realistic calls looked up in turn
// (rate and latency percentiles), a repeated lookup answered from the object's cache,
// making and freeing a lookup object as the log does per QSO, the entity list of the
// choosers built and kept, and the QSL-bureau key with a manager.
#include "reference/callsign.h"
#include "reference/prefixcsv.h"
#include "reference/prefixtable.h"
#include "store/connections.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <random>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kEintraege = 30000;
constexpr int kCalls = 100000;
const char* const kDXCC[] = {"DL", "F", "G", "I", "EA", "K", "JA", "VK", "ZS", "PY", "LU", "UA", "RA-AS", "OH",
                             "SM", "LA", "OZ", "ON", "PA", "HB", "OE", "OK", "SP", "HA", "YO", "LZ", "SV", "9A"};

// One prefix line of the update's main list.
std::string zeile(const std::string& prefix, const std::string& dxcc, const std::string& menue, char von,
                  const std::string& wie, int bis, char sel = '\0') {
    std::string f[28];
    f[0] = prefix;
    f[1] = dxcc;
    f[2] = menue;
    f[3] = "14";
    f[4] = "28";
    f[5] = "EU";
    f[6] = "Country " + dxcc;
    f[8] = "JO50";
    f[12] = bis ? std::to_string(bis) : "";
    f[17] = von ? std::string(1, von) : "";
    f[18] = "230";
    f[19] = wie;
    if (sel) f[26] = std::string(1, sel);
    std::string z;
    for (const auto& s : f) z += s + ";";
    return z;
}

struct Daten {
    std::filesystem::path ordner;
    std::vector<std::string> calls;

    Daten() {
        ordner = std::filesystem::temp_directory_path() / ("zvbench-prefix-" + std::to_string(getpid()));
        std::filesystem::remove_all(ordner);
        std::filesystem::create_directories(ordner);
        std::filesystem::current_path(ordner);

        std::mt19937 zufall(4711);
        auto aus = [&zufall](const std::string& s) { return s[zufall() % s.size()]; };
        const std::string buchstaben = "ABCDEFGHIJKLMNOPQRSTUVWXYZ", ziffern = "0123456789";
        const std::string zeichen = buchstaben + ziffern;
        std::set<std::string> prefixe;
        std::vector<std::string> haupt;
        // Every one- and two-character prefix, then longer ones up to 30,000 entries: plain
        // ones, ranges, wildcards, redirects, ended entities and menu entries.
        for (char a : zeichen) {
            prefixe.insert(std::string(1, a));
            for (char b : zeichen) prefixe.insert(std::string{a, b});
        }
        while (prefixe.size() < static_cast<std::size_t>(kEintraege) - 200) {
            std::string p{aus(buchstaben), aus(zeichen), aus(ziffern)};
            const unsigned art = zufall() % 10;
            if (art == 0) p += aus(buchstaben);
            if (art == 1) p[2] = '?';
            if (art == 2) p += '~';
            prefixe.insert(p);
        }
        int n = 0;
        for (const std::string& p : prefixe) {
            const std::string dxcc = kDXCC[n++ % std::size(kDXCC)];
            const unsigned art = zufall() % 20;
            const char von = art == 0 && std::isdigit(static_cast<unsigned char>(p.back())) ? '0' : '\0';
            const std::string wie = art == 1 && p.size() == 3 ? p.substr(0, 2) : std::string();
            haupt.push_back(zeile(p, dxcc, "", von, wie, art == 2 ? 142719 : 0));
        }
        for (int i = 0; i < 100; ++i) {
            const std::string p = std::string{'Q', aus(buchstaben), aus(ziffern)};
            haupt.push_back(zeile(p, "DL", "1", '\0', "", 0));
            haupt.push_back(zeile(p, "F", "2", '\0', "", 0));
        }
        // 340 entities with their main entry, as the choosers list them.
        for (int i = 0; i < 340; ++i) {
            const std::string p = std::string{'Z', 'Z', static_cast<char>('A' + i / 26), static_cast<char>('A' + i % 26)};
            haupt.push_back(zeile(p, p, "", '\0', "", 0, 'H'));
        }
        std::vector<std::string> spezial;
        for (int i = 0; i < 500; ++i)
            spezial.push_back(std::string{aus(ziffern), aus(buchstaben), aus(ziffern), aus(buchstaben), aus(buchstaben)} +
                              ";DL;14;28;EU;Special;JO50;;;;");
        {
            TdbPrefix h(ePrefix, eTreiberSQLite), s(ePrefixSpecial, eTreiberSQLite), e(ePrefixEig, eTreiberSQLite);
            FuellePrefixTabelle(h, haupt);
            FuellePrefixTabelle(s, spezial);
        }
        // Calls as a contest log sees them: prefix, digit, suffix of one to three letters,
        // some portable.
        std::set<std::string> c;
        const std::vector<std::string> p(prefixe.begin(), prefixe.end());
        while (c.size() < static_cast<std::size_t>(kCalls)) {
            std::string call = p[zufall() % 1500];
            if (call.size() < 2 || !std::isdigit(static_cast<unsigned char>(call.back()))) call += aus(ziffern);
            const int laenge = 1 + static_cast<int>(zufall() % 3);
            for (int i = 0; i < laenge; ++i) call += aus(buchstaben);
            if (zufall() % 20 == 0) call += "/P";
            c.insert(call);
        }
        calls.assign(c.begin(), c.end());
        std::shuffle(calls.begin(), calls.end(), zufall);
        Prefixe().GlobPrefixMenue = false;
    }
    ~Daten() {
        SQLiteDriverListe().SchliesseConnections(false);
        std::filesystem::current_path(std::filesystem::temp_directory_path());
        std::error_code ec;
        std::filesystem::remove_all(ordner, ec);
    }
};

Daten& daten() {
    static Daten d;
    return d;
}

constexpr int kDatum = 155029; // 15 June 2024

// All 100,000 calls in turn, each timed: lookups per second and latency percentiles.
void BM_LookupUncached(benchmark::State& state) {
    Daten& d = daten();
    TdbPrefix db(ePrefix, eTreiberSQLite);
    bool m = false;
    db.FindePrefix("DL1ABC", kDatum, nullptr, m, nullptr, nullptr, true); // the copies are made here
    std::vector<double> us;
    us.reserve(d.calls.size());
    int gefunden = 0;
    for (auto _ : state) {
        us.clear();
        gefunden = 0;
        for (const std::string& call : d.calls) {
            const auto t0 = std::chrono::steady_clock::now();
            gefunden += db.FindePrefix(call, kDatum, nullptr, m, nullptr, nullptr, true) == 0;
            us.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
        }
    }
    std::sort(us.begin(), us.end());
    state.counters["lookups/s"] =
        benchmark::Counter(static_cast<double>(d.calls.size()), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["p50_us"] = us[us.size() / 2];
    state.counters["p99_us"] = us[us.size() * 99 / 100];
    state.counters["max_us"] = us.back();
    state.counters["found"] = gefunden;
}
BENCHMARK(BM_LookupUncached)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same call again: answered from the object's last-result cache.
void BM_LookupCached(benchmark::State& state) {
    daten();
    TdbPrefix db(ePrefix, eTreiberSQLite);
    bool m = false;
    db.FindePrefix("dl1abc", kDatum, nullptr, m, nullptr, nullptr, true);
    for (auto _ : state) benchmark::DoNotOptimize(db.FindePrefix("dl1abc", kDatum, nullptr, m, nullptr, nullptr, true));
}
BENCHMARK(BM_LookupCached)->Unit(benchmark::kNanosecond);

// Making and freeing a lookup object.
void BM_CreateAndFree(benchmark::State& state) {
    daten();
    for (auto _ : state) {
        TdbPrefix db(ePrefix, eTreiberSQLite);
        benchmark::DoNotOptimize(db.getDB());
    }
}
BENCHMARK(BM_CreateAndFree)->Unit(benchmark::kMicrosecond);

// What the log does per QSO: a fresh object and one lookup.
void BM_FreshObjectLookup(benchmark::State& state) {
    Daten& d = daten();
    std::size_t i = 0;
    bool m = false;
    for (auto _ : state) {
        TdbPrefix db(ePrefix, eTreiberSQLite);
        benchmark::DoNotOptimize(db.FindePrefix(d.calls[i++ % d.calls.size()], kDatum, nullptr, m, nullptr, nullptr, true));
    }
}
BENCHMARK(BM_FreshObjectLookup)->Unit(benchmark::kMicrosecond);

// The entity list of the choosers: built from the table (the copy dropped first), and
// the kept copy.
void BM_PrefixListeMain(benchmark::State& state) {
    daten();
    std::vector<std::string> ts;
    for (auto _ : state) {
        Prefixe().reset(); // drops the kept copy
        Prefixe().GlobPrefixMenue = false;
        Prefixe().getPrefixListe(ts, true, false, true, false, false);
    }
    state.counters["entities"] = static_cast<double>(ts.size());
}
BENCHMARK(BM_PrefixListeMain)->Unit(benchmark::kMillisecond);

void BM_PrefixListeCached(benchmark::State& state) {
    daten();
    std::vector<std::string> ts;
    Prefixe().getPrefixListe(ts, true, false, true, false, false);
    for (auto _ : state) Prefixe().getPrefixListe(ts, true, false, true, false, false);
}
BENCHMARK(BM_PrefixListeCached)->Unit(benchmark::kMicrosecond);

// The bureau key of a QSO whose QSL goes via a manager (the manager's entity is looked up).
void BM_QSLBureauWithManager(benchmark::State& state) {
    Daten& d = daten();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Prefixe().GetQSLBureau(d.calls[i % d.calls.size()],
                                                        d.calls[(i + 1) % d.calls.size()], "DL", true));
        i += 2;
    }
}
BENCHMARK(BM_QSLBureauWithManager)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
