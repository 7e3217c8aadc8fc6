// Shared records: mapping both settings records into the settings and back (the work of
// loading and saving apart from the table reads), loading and saving all settings
// records over a real "usereinstellungen.db", and a project record's stored-image round
// trip.
#include "logbook/projectrecord.h"
#include "store/connections.h"
#include "store/setupload.h"
#include "store/setupmapping.h"
#include "store/setuptables.h"

#include <benchmark/benchmark.h>
#include <cstring>
#include <filesystem>
#include <unistd.h>
#include <map>
#include <memory>
#include <vector>

namespace {

// Reference services held in memory: what mapping into the settings stores here, mapping back into
// the records reads again, so no reference table is involved.
class Referenz : public SetupReferenzDienste {
public:
    TCallSuffix s[19]{};
    // zus has 13 fixed places written by index, so i must lie in 0 to 12; einzel grows by
    // appending and starts empty.
    std::vector<std::string> zus = std::vector<std::string>(13), einzel;
    std::string namen[6];
    bool menue = true;
    void setCallSuffix(int i, const TCallSuffix& cs) override { s[i] = cs; }
    TCallSuffix getCallSuffix(int i) const override { return s[i]; }
    // Empties the texts but keeps the 13 places, because AddModiZus assigns by index and does not
    // enlarge the vector.
    void ClearModiZus() override { zus.assign(13, ""); }
    void AddModiZus(const std::string& t, int i) override { zus[static_cast<std::size_t>(i)] = t; }
    std::string GetModiZus(int i) const override { return zus[static_cast<std::size_t>(i)]; }
    void ClearEinzelModi() override { einzel.clear(); }
    void AddEinzelModi(const std::string& t) override { einzel.push_back(t); }
    int AnzEinzelModi() const override { return static_cast<int>(einzel.size()); }
    std::string GetEinzelModi(int i) const override { return einzel[static_cast<std::size_t>(i)]; }
    // Setter and getter of a mode must use the same place in namen: RTTY 0, AMTOR 1, Pactor 2, FAX
    // 3, SSTV 4, ATV 5.
    void setModeRTTY(const std::string& t) override { namen[0] = t; }
    void setModeAMTOR(const std::string& t) override { namen[1] = t; }
    void setModePactor(const std::string& t) override { namen[2] = t; }
    void setModeFAX(const std::string& t) override { namen[3] = t; }
    void setModeSSTV(const std::string& t) override { namen[4] = t; }
    void setModeATV(const std::string& t) override { namen[5] = t; }
    std::string getModeRTTY() const override { return namen[0]; }
    std::string getModeAMTOR() const override { return namen[1]; }
    std::string getModePactor() const override { return namen[2]; }
    std::string getModeFAX() const override { return namen[3]; }
    std::string getModeSSTV() const override { return namen[4]; }
    std::string getModeATV() const override { return namen[5]; }
    bool GlobPrefixMenue() const override { return menue; }
    void setGlobPrefixMenue(bool an) override { menue = an; }
    // Every call resolves to DL with result 0, the value for a found prefix, so no lookup cost
    // enters the measurement.
    std::uint8_t FindePrefix(const std::string&, std::int32_t, std::string& dxcc) override {
        dxcc = "DL";
        return 0;
    }
};

// Window services without windows: only the font scale is kept, colours come back unchanged and
// locking does nothing.
class Fenster : public SetupFensterDienste {
public:
    std::uint8_t f = 1;
    std::uint8_t GlobFontScaleVonWindows() const override { return f; }
    void setGlobFontScaleVonWindows(std::uint8_t w) override { f = w; }
    void setnLockWindow(bool) override {}
    TColor GetColorProzent_gc(TColor c, float) const override { return c; }
};

// Fills a record with bytes from 1 to 251 that then start over: byte 250 gets 251 and byte 251
// gets 1. No byte is zero, so no field looks empty. R must be a plain record that may be written
// bytewise.
template <class R>
std::unique_ptr<R> gemustert() {
    auto r = std::make_unique<R>();
    auto* p = reinterpret_cast<std::uint8_t*>(r.get());
    for (std::size_t i = 0; i < sizeof(R); ++i) p[i] = static_cast<std::uint8_t>(i % 251 + 1);
    return r;
}

void BM_SettingsLoadAndSave(benchmark::State& state) {
    Referenz ref;
    Fenster fenster;
    SetupDienste d{ref, fenster};
    auto rec = gemustert<TSetupVo>();
    auto zus = gemustert<TSetupVoZus>();
    // The images are taken once, before the loop. SetupsInRecords overwrites both records, so each
    // pass restores them from here and starts with the same content.
    const auto recBild = SetupSatzBild(*rec);
    const auto zusBild = SetupSatzBild(*zus);
    for (auto _ : state) {
        auto s = std::make_unique<ToSetups>();
        SetupSatzAusBild(recBild.data(), recBild.size(), *rec);
        SetupSatzAusBild(zusBild.data(), zusBild.size(), *zus);
        SetupsAusRecords(*s, *rec, *zus, d);
        SetupsInRecords(*s, *rec, *zus, false, d);
        auto a = SetupSatzBild(*rec);
        auto b = SetupSatzBild(*zus);
        // Keeps the compiler from dropping the two images, which nothing else reads.
        benchmark::DoNotOptimize(a.data());
        benchmark::DoNotOptimize(b.data());
    }
}
BENCHMARK(BM_SettingsLoadAndSave)->Unit(benchmark::kMicrosecond);

// One load at start and one save at exit: both settings tables opened, read whole,
// mapped, written whole and closed, on a database file in a temporary folder (the
// settings folders are empty, so the file lies in the current folder).
void BM_SettingsLoadAndSaveOnFile(benchmark::State& state) {
    // Remembered because the benchmark changes the folder of the whole process, and later
    // benchmarks should start from the old one.
    const auto vorher = std::filesystem::current_path();
    const auto ordner = std::filesystem::temp_directory_path() / ("zvbench-setups-" + std::to_string(getpid()));
    std::filesystem::remove_all(ordner);
    std::filesystem::create_directories(ordner);
    std::filesystem::current_path(ordner);
    Referenz ref;
    Fenster fenster;
    SetupDienste d{ref, fenster};
    {
        // Rows as the suite's main program leaves them: every byte set.
        auto s = std::make_unique<ToSetups>();
        // The settings are loaded once before the tables are opened; Erste then moves to the first
        // row of each, and Change rewrites that row with the pattern.
        LadeSetups(*s, d);
        TdbSetup vo(eSetupVo, eTreiberSQLite), zus(eSetupVoZus, eTreiberSQLite);
        vo.Erste(0, eDBLimit1);
        zus.Erste(0, eDBLimit1);
        auto rec = gemustert<TSetupVo>();
        auto zrec = gemustert<TSetupVoZus>();
        // The pattern has also filled autore, so it is set to 1 in both records before they are
        // handed to the tables.
        rec->autore = zrec->autore = 1;
        vo.setRec(*rec);
        zus.setRec(*zrec);
        vo.Change(eDBChangeStd);
        zus.Change(eDBChangeStd);
    }
    for (auto _ : state) {
        auto s = std::make_unique<ToSetups>();
        // Saving runs only if loading succeeded, so a failed load never writes its half-filled
        // settings back.
        const bool ok = LadeSetups(*s, d) && SpeichereSetups(*s, false, d);
        if (!ok) state.SkipWithError("settings not loaded or saved");
    }
    // The connections are closed first because the database file lies in the folder removed below,
    // and the old current folder is restored before that removal.
    SQLiteDriverListe().SchliesseConnections(false);
    std::filesystem::current_path(vorher);
    std::filesystem::remove_all(ordner);
}
BENCHMARK(BM_SettingsLoadAndSaveOnFile)->Unit(benchmark::kMillisecond);

void BM_ProjectRecordRoundTrip(benchmark::State& state) {
    auto p = gemustert<TRecProject>();
    // Replaces the arbitrary size left by the pattern with the benchmark's argument, 0 or 40,000,
    // so the two runs compare a record without a block size and one with a large one.
    p->LBlockGroesse = static_cast<std::int32_t>(state.range(0));
    // Allocated once and overwritten in each pass, so its allocation is not part of the measured
    // round trip.
    auto gelesen = std::make_unique<TRecProject>();
    for (auto _ : state) {
        const auto bild = SpeicherBild(*p);
        AusSpeicherBild(bild.data(), bild.size(), *gelesen);
        benchmark::DoNotOptimize(gelesen.get());
    }
}
BENCHMARK(BM_ProjectRecordRoundTrip)->Arg(0)->Arg(40000)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
