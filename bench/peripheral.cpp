// Peripheral services: a 50 MB download from a loopback server with label and bar
// updated, a 2,000-character text wrapped into a 40 mm column at 600 dpi, and a 20-page
// list (1,000 rows of 8 cells with page heads and numbers) printed into a PDF.
#include "base/printservice.h"
#include "base/webservice.h"
#include "loopback_server.h"
#include "platform/vcl/qt_printer.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// The folder is made at the first call and the same path returned afterwards. The process id in
// its name keeps parallel runs apart, and main removes it at the end.
std::filesystem::path benchFolder() {
    static std::filesystem::path p = [] {
        auto d = std::filesystem::temp_directory_path() / ("zvbench-peripheral-" + std::to_string(getpid()));
        std::filesystem::create_directories(d);
        return d;
    }();
    return p;
}

// Discards the text and counts the calls, so the counter shows how often the download refreshes
// its label.
class CountingLabel : public TInetLabel {
public:
    long updates = 0;
    void SetCaption(const std::string&) override { ++updates; }
};

// Keeps maximum and position as a real bar would, so code that reads them back gets what it set;
// only position changes are counted.
class CountingBar : public TInetProgressBar {
public:
    int max = 0, pos = 0;
    long updates = 0;
    int Max() const override { return max; }
    void SetMax(int m) override { max = m; }
    int Position() const override { return pos; }
    void SetPosition(int p) override {
        pos = p;
        ++updates;
    }
};

// This is the peak resident size, in kilobytes on Linux. It never falls, so a difference of two
// readings shows growth of the peak and not memory still in use.
long maxRssKb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

void BM_Download50MB(benchmark::State& state) {
    zvtest::clearProxyVariables();
    zvtest::LoopbackServer server(benchFolder() / "server", false);
    if (!server.running()) {
        state.SkipWithError("python3 server did not start");
        return;
    }
    const int size = 50 * 1000 * 1000;
    const std::string target = (benchFolder() / "big.bin").string();
    TWebSS web;
    // Read after the server has started and before the first download, so the growth reported
    // below covers the transfers.
    long rssBefore = maxRssKb();
    CountingLabel label;
    CountingBar bar;
    for (auto _ : state) {
        if (!web.ReadFile(server.url("/big/" + std::to_string(size)), target, false, "", 0, &label, &bar, 0, true))
            state.SkipWithError("download failed");
    }
    state.counters["label_updates"] = static_cast<double>(label.updates);
    state.counters["bar_updates"] = static_cast<double>(bar.updates);
    state.counters["rss_growth_MB"] = (maxRssKb() - rssBefore) / 1024.0;
    // Three passes of 50,000,000 bytes give 150,000,000, from which the library derives the
    // throughput.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * size);
}
BENCHMARK(BM_Download50MB)->Unit(benchmark::kMillisecond)->Iterations(3);

std::string longText() {
    std::string s;
    const char* words[] = {"Contest", "Logbuch,", "Rufzeichen", "DL1ABC;", "Locator", "JO62QM.", "Nord-Süd",
                           "und", "Punkte", "Multiplikator"};
    // The words repeat in order until at least 2,000 bytes are reached, then the text is cut to
    // exactly that length. The size counts bytes, not characters.
    for (int i = 0; s.size() < 2000; ++i) s += std::string(words[i % 10]) + " ";
    return s.substr(0, 2000);
}

void BM_WrapIntoColumn(benchmark::State& state) {
    zv::vcl::QtPrinter printer;
    printer.setPdfOutput((benchFolder() / "wrap.pdf").string(), 600);
    zv::print::install(&printer);
    TPrintSS print;
    print.setFontParam("Arial", 10, {}, 0);
    const std::string text = longText();
    // 40 mm at 600 dpi is 40 / 25.4 * 600, about 945 pixels.
    const int column = print.konvmm2Pix(40, true, true);
    int height = 0;
    for (auto _ : state) {
        height = print.drucker.textoutbreite(0, 0, text, column, true, 0);
        benchmark::DoNotOptimize(height);
    }
    // The total height of the wrapped text divided by the height of one line gives the number of
    // lines.
    state.counters["lines"] = height / print.getTextHeight("X");
    // The printer is a local of this function, so its registration is withdrawn before it goes out
    // of scope.
    zv::print::install(nullptr);
}
BENCHMARK(BM_WrapIntoColumn)->Unit(benchmark::kMillisecond);

void BM_ListPrint20Pages(benchmark::State& state) {
    zv::vcl::QtPrinter printer;
    printer.setPdfOutput((benchFolder() / "list.pdf").string(), 600);
    zv::print::install(&printer);
    int pages = 0;
    for (auto _ : state) {
        TPrintSS print;
        print.BegindocPrim("Liste");
        print.setFontParam("Arial", 9, {}, 0);
        // Line spacing of one and a half text heights, multiplied before dividing to keep
        // precision: a height of 80 gives 120.
        const int step = print.getTextHeight("X") * 3 / 2;
        auto head = [&] {
            print.printPageNumber(true);
            print.setlnParam(step, step);
            // Columns start every 21 mm and are 20 mm wide, leaving a 1 mm gap; the eighth runs
            // from 147 to 167 mm.
            for (int c = 0; c < 8; ++c) print.textoutxmm(c * 21.0, "Spalte " + std::to_string(c + 1), 20);
            print.newln();
        };
        print.onPrintKopf = head;
        // The first page gets its heading by this direct call; the hook set above holds the same
        // lambda for later pages.
        head();
        for (int row = 0; row < 1000; ++row) {
            // Tested before the first cell, so a page change falls between rows and never inside
            // one.
            print.TestNeueSeite(2, true);
            for (int c = 0; c < 8; ++c)
                print.textoutxmm(c * 21.0, "R" + std::to_string(row) + "C" + std::to_string(c), 20);
            print.newln();
        }
        // Read while the job is still open, before Enddoc finishes it.
        pages = print.getPageNumber();
        benchmark::DoNotOptimize(print.Enddoc());
    }
    state.counters["pages"] = pages;
    zv::print::install(nullptr);
}
BENCHMARK(BM_ListPrint20Pages)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv) {
    // Unlike a plain default, a platform already chosen in the environment is kept, and so is a
    // real display.
    if (!std::getenv("DISPLAY") && !std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::filesystem::remove_all(benchFolder());
    return 0;
}
