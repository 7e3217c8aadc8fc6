// Shared pieces of the benchmark programs: the data folder of a run and a list of
// distinct calls of the usual shapes.
#pragma once

#include "platform/seams.h"
#include "store/connections.h"

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <unistd.h>
#include <unordered_set>
#include <vector>

namespace zvbench {

// The benchmarks show no windows: progress windows run silently, messages are answered
// "no" without a word, beeps are silent (a benchmark that expects one installs its own).
struct StillerFortschritt : zv::seams::Progress {
    struct Fenster : zv::seams::ProgressWindow {
        void update(const std::string&, int, bool& abort, int) override { abort = false; }
    };
    std::unique_ptr<zv::seams::ProgressWindow> open(const zv::seams::ProgressRequest&) override {
        return std::make_unique<Fenster>();
    }
};
struct StilleMeldungenStandard : zv::seams::MessageDialogs {
    bool show(const zv::seams::MessageRequest&) override { return false; }
};
struct StillerBeeper : zv::seams::Beeper {
    void beep() override {}
};
inline void StilleSeams() {
    static StillerFortschritt fortschritt;
    static StilleMeldungenStandard meldungen;
    static StillerBeeper beeper;
    zv::seams::install(&fortschritt);
    zv::seams::install(&meldungen);
    zv::seams::install(&beeper);
}

// A fresh folder under the system's temporary folder, named after the benchmark and the
// process, removed with everything in it when the object goes; before that the table
// layer's connections are closed. With alsAktuellerOrdner it is the current folder while
// the object lives (the contest tables are created in the current folder). `zuerst` runs
// before anything else: services made there outlive the folder's clean-up at exit.
class BenchOrdner {
public:
    explicit BenchOrdner(const std::string& name, bool alsAktuellerOrdner = false,
                         const std::function<void()>& zuerst = {}) {
        SQLiteDriverListe();
        StilleSeams();
        if (zuerst) zuerst();
        pfad_ = std::filesystem::temp_directory_path() / ("zvbench-" + name + "-" + std::to_string(getpid()));
        std::filesystem::remove_all(pfad_);
        std::filesystem::create_directories(pfad_);
        if (alsAktuellerOrdner) {
            alt_ = std::filesystem::current_path();
            std::filesystem::current_path(pfad_);
        }
    }
    ~BenchOrdner() {
        SQLiteDriverListe().SchliesseConnections(false);
        if (!alt_.empty()) std::filesystem::current_path(alt_);
        std::filesystem::remove_all(pfad_);
    }
    BenchOrdner(const BenchOrdner&) = delete;
    BenchOrdner& operator=(const BenchOrdner&) = delete;

    const std::filesystem::path& pfad() const { return pfad_; }
    // The folder as a stored folder setting: with its trailing separator.
    std::string alsEinstellung() const { return pfad_.string() + "/"; }

private:
    std::filesystem::path pfad_;
    std::filesystem::path alt_;
};

// Distinct calls of the usual shapes (prefix, digit, two or three letters), the same list
// on every run: at least `anzahl` of them, and a tenth more that a table filled with the
// first `anzahl` does not hold.
inline std::vector<std::string> RealistischeCalls(std::size_t anzahl) {
    const char* const prefixe[] = {"DL", "DK", "DJ", "DF", "DG", "DH", "DB", "DC", "DD", "DM", "OE", "HB9",
                                   "PA", "ON", "F",  "G",  "M",  "EA", "I",  "SM", "OK", "SP", "HA", "YO",
                                   "LZ", "UA", "UR", "W",  "K",  "N",  "VE", "JA", "VK", "ZL", "PY", "LU"};
    std::vector<std::string> r;
    std::unordered_set<std::string> schon;
    std::mt19937 zufall(4711);
    while (r.size() < anzahl * 11 / 10) {
        std::string s = prefixe[zufall() % std::size(prefixe)];
        s += static_cast<char>('0' + zufall() % 10);
        const int n = 2 + static_cast<int>(zufall() % 2);
        for (int i = 0; i < n; ++i) s += static_cast<char>('A' + zufall() % 26);
        if (schon.insert(s).second) r.push_back(s);
    }
    return r;
}

} // namespace zvbench
