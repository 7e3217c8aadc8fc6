// The prefix list and its CSV export over a 30,000-entry main prefix table: opening the
// list (binding, header and first page of the main entries by entity) offscreen, and
// writing the whole table as the maintainer's CSV file.
#include "bench_support.h"
#include "browse/prefixcsvexport.h"
#include "browse/prefixliste.h"
#include "kit/base_window.h"
#include "reference/prefixcsv.h"
#include "reference/prefixtable.h"
#include "store/setups.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr int kEintraege = 30000;

// Builds 28 fields, each closed by a semicolon. Unset fields stay as empty places so that later
// ones keep their position; "AAA", "E0", true starts with AAA;E0;;14;28;EU;Country E0 and carries
// the H in field 26.
std::string zeile(const std::string& prefix, const std::string& dxcc, bool haupt) {
    std::string f[28];
    f[0] = prefix;
    f[1] = dxcc;
    f[3] = "14";
    f[4] = "28";
    f[5] = "EU";
    f[6] = "Country " + dxcc;
    f[8] = "JO50";
    f[18] = "230";
    f[26] = haupt ? "H" : "";
    std::string z;
    for (const auto& s : f) z += s + ";";
    return z;
}

struct Umgebung {
    // As a member this is set up before the constructor body runs, so the folder exists before the
    // prefix table is opened.
    zvbench::BenchOrdner ordner{"prefixlist", true, [] { Setups(); }};
    Umgebung() {
        // QApplication keeps references to argc and argv, so they must live as long as it does;
        // hence the statics.
        static int argc = 1;
        static char name[] = "bench_prefixlist";
        static char* argv[] = {name, nullptr};
        qputenv("QT_QPA_PLATFORM", "offscreen");
        new QApplication(argc, argv);
        // 340 entities with one main entry each, the rest further prefixes of them.
        std::vector<std::string> zeilen;
        std::set<std::string> prefixe;
        const std::string z = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
        for (char a : z)
            for (char b : z)
                for (char c : z) {
                    // The break leaves only the innermost loop; the outer ones run on, but each
                    // further inner loop stops at its first test. Of 46,656 possible prefixes
                    // 30,000 are kept.
                    if (prefixe.size() >= static_cast<std::size_t>(kEintraege)) break;
                    prefixe.insert(std::string{a, b, c});
                }
        int n = 0;
        for (const std::string& p : prefixe) {
            // The first 340 prefixes in sorted order become the main entries of E0 to E339. From n
            // = 340 the entities repeat without the H, so each has 88 or 89 prefixes.
            const std::string dxcc = "E" + std::to_string(n % 340);
            zeilen.push_back(zeile(p, dxcc, n < 340));
            ++n;
        }
        TdbPrefix h(ePrefix, eTreiberSQLite);
        FuellePrefixTabelle(h, zeilen);
        Setups().getEigDaten()->EigLoc = "JN58TD";
    }
};

// Built at the first call and shared by both benchmarks, each of which must call this before
// touching settings or tables.
Umgebung& umgebung() {
    static Umgebung u;
    return u;
}

void BM_PrefixListeOeffnen(benchmark::State& state) {
    umgebung();
    Setups().GlobCall_.assign("DL1ABC");
    for (auto _ : state) {
        auto form = zv::vcl::CreateForm<TzvForm>(nullptr);
        form->SetBounds(0, 0, 700, 500);
        auto* brow = new TzvBrow(form.get());
        brow->SetAlign(zv::vcl::TAlign::alClient);
        TdbPrefix tabelle(ePrefix, eTreiberSQLite);
        std::unique_ptr<TDatenPrefixBrowCtrl> ctrl;
        // The handlers are attached before the controller exists and test for it, because the list
        // may call them while it is still being constructed.
        brow->OnBuildRow = [&](RowRec& rr) {
            if (ctrl) ctrl->DoBrowBuildRow(rr);
        };
        brow->OnSetHeaderFooter = [&] {
            if (ctrl) ctrl->DoBrowSetHeaderFooter();
        };
        // Declared after the form and the table it points to, so it is destroyed before them at
        // the end of each pass.
        ctrl = std::make_unique<TDatenPrefixBrowCtrl>(brow, true, "", 14, false, &tabelle, form.get(), eBrowListeInfo);
        ctrl->reinit(14);
        benchmark::DoNotOptimize(brow->GetCurrentDatRef());
    }
}
BENCHMARK(BM_PrefixListeOeffnen)->Unit(benchmark::kMillisecond);

void BM_PrefixCSVExport(benchmark::State& state) {
    umgebung();
    // The call sign is shared settings state, so each benchmark sets its own before the loop; this
    // one empties it afterwards.
    Setups().GlobCall_.assign("ZZ9QXT");
    for (auto _ : state) benchmark::DoNotOptimize(TPrefixCSVExport::ExportAlle());
    Setups().GlobCall_.assign("");
}
BENCHMARK(BM_PrefixCSVExport)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
