// The list window and the memo, offscreen. The list window over a 100,000-row SQLite
// table: opened until its first page shows (the real modal run, closed at once), and a
// page move in the open window. The memo on a 20,000-line log file of about 1.6 MB:
// opened until it shows, OK with the write-back, and printed into a PDF file. Window
// runs are timed by hand from the start to the moment the window shows or has gone.
#include "base/printservice.h"
#include "browse/datenliste.h"
#include "browse/datenlisteform.h"
#include "browse/memo.h"
#include "browse/tooldialogs.h"
#include "kit/base_window.h"
#include "kit/button.h"
#include "kit/qt_seams.h"
#include "platform/atomicfile.h"
#include "platform/vcl/qt_printer.h"
#include "store/connections.h"
#include "store/datbase.h"
#include "store/treiber.h"

#include "bench_support.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

namespace {

using Uhr = std::chrono::steady_clock;

double sekunden(Uhr::time_point a, Uhr::time_point b) { return std::chrono::duration<double>(b - a).count(); }

constexpr int kZeilen = 100000;
constexpr std::uint16_t kCallNummer = 2;

#pragma pack(push, 1)
struct TBenchRec {
    std::int32_t autore;
    std::uint8_t callLen;
    char call[20];
    std::int32_t nummer;
    char band;
    std::uint8_t rest[270];
};
#pragma pack(pop)
static_assert(sizeof(TBenchRec) == 300);

void mapper(void* buf, TSqliteFelder& f, bool in, TSqLiteDriver*) {
    auto* r = static_cast<TBenchRec*>(buf);
    if (in) {
        r->autore = std::atoi(f.getWert("autore").c_str());
        return;
    }
    f.SetWert("autore", std::to_string(r->autore));
    f.SetWert("Call", std::string(r->call, r->callLen));
    f.SetWert("Nummer", std::to_string(r->nummer));
    f.SetWert("Band", std::string(1, r->band));
}

const ToKeys& keys() {
    static const ToKeys k = [] {
        ToKeys k;
        k.add(4, false, "autore AUTOKEY");
        k.add(24, true, "Call,Nummer");
        k.add(5, true, "Band,Nummer");
        return k;
    }();
    return k;
}

// The 100,000-row table, made once per run in a folder of its own.
struct Tabelle {
    zvbench::BenchOrdner ordner{"browse_windows"};
    ToDatBase opener;
    TdbTreiber* tr = nullptr;
    TdbTreiber* local = nullptr;
    Tabelle() {
        opener.initTreiber(eTreiberSQLite, tr, 300, 300, "BENCH", ordner.pfad().string() + "/BENCH", 3, nullptr,
                           false, eTreiberTabUserDaten, eTreiberKonvertNo,
                           {"autore:longint:KEY", "Call:string[20]:KEY", "Nummer:longint:KEY", "Band:ansichar:KEY",
                            "Rec:BLOB:"},
                           mapper, local, nullptr, &keys(), nullptr);
        (void)local->trStartCache(true);
        for (int i = 1; i <= kZeilen; ++i) {
            local->trClear();
            TBenchRec r{};
            const std::string c = "DL" + std::to_string(1000000 + (i * 7919) % kZeilen);
            r.callLen = static_cast<std::uint8_t>(c.size());
            std::memcpy(r.call, c.data(), c.size());
            r.nummer = i;
            r.band = static_cast<char>('A' + i % 10);
            std::memcpy(local->trGetPRec(false), &r, sizeof r);
            local->trAdd(eDBAddStd, 0);
        }
        (void)local->trEndcache(true);
    }
};

Tabelle& tabelle() {
    static Tabelle* t = new Tabelle();
    return *t;
}

struct BenchDb : TdbBase {
    explicit BenchDb(TdbTreiber* h) : TdbBase(eTreiberSQLite), handle(h) {}
    TdbTreiber* getDB() override { return handle; }
    TdbTreiber* handle;
};

struct BenchBrowCtrl : TDatenBrowCtrl {
    BenchBrowCtrl(TzvBrow* b, TdbBase* db, TzvForm* f) : TDatenBrowCtrl(b, true, db, f, eBrowListe) {
        b->InitBrowser(1, db, kCallNummer, nullptr, false, TKeyStr{}, TKeyStr{}, f, eBrowListe, false);
    }
    void DoBrowBuildRow(RowRec& RR) override {
        const auto* r = static_cast<const TBenchRec*>(tabelle().local->trGetPRec(true));
        RR.Row = std::string(r->call, r->callLen) + ";" + std::to_string(r->nummer) + ";" + std::string(1, r->band);
    }
    void DoBrowSetHeaderFooter() override {
        TCol2key k{};
        k[0] = kCallNummer;
        brow->SetHeaderFooter("Rufzeichen;Nummer;Band", "", k, TbrFormat{}, "");
    }
    void DoBrowInitSortList() override {
        brow->Sortlistitemsclear();
        brow->SortlistItemsadd("Rufzeichen");
    }
    int DoBrowSortList2Key(int, TKeyStr&, TKeyStr&) override { return kCallNummer; }
};

struct BenchFkt : TDatenFkt {
    bool Open() override { return true; }
};

struct BenchListeCtrl : TDatenListeCtrl {
    static BenchFkt& fkt() {
        static BenchFkt f;
        return f;
    }
    BenchListeCtrl() : TDatenListeCtrl(nullptr, true, "BENCH", &fkt()) {
        Caption = "Liste";
        browdbfeld = std::make_unique<BenchDb>(tabelle().local);
    }
    void ErstelleBrowCtrl() override {
        BrowCtrl = std::make_unique<BenchBrowCtrl>(DatenListeForm->Brow, browdbfeld.get(), DatenListeForm);
    }
};

// The real modal run of the list window, closed as soon as it shows.
void BM_ListWindowOpenWithFirstPage(benchmark::State& state) {
    tabelle();
    for (auto _ : state) {
        BenchListeCtrl ctrl;
        Uhr::time_point start = Uhr::now(), gezeigt = start;
        bool voll = false;
        QTimer::singleShot(0, [&] {
            gezeigt = Uhr::now();
            TDatenListeForm* f = ctrl.DatenListeForm;
            voll = f && f->Brow->BrowStringGridCtrl->BrowGridIsam->Cells(0, 2).size() > 2;
            if (f) f->SetModalResult(zv::vcl::mrCancel);
        });
        ctrl.Execute();
        state.SetIterationTime(sekunden(start, gezeigt));
        if (!voll) state.SkipWithError("first page not shown");
    }
}
BENCHMARK(BM_ListWindowOpenWithFirstPage)->UseManualTime()->Unit(benchmark::kMillisecond);

// Page down (and back to the top at the end) in the open list window.
void BM_ListWindowPageDown(benchmark::State& state) {
    tabelle();
    BenchListeCtrl ctrl;
    auto form = zv::vcl::CreateForm<TDatenListeForm>(nullptr, &ctrl, true, ctrl.Caption);
    ctrl.DatenListeForm = form.get();
    ctrl.ErstelleBrowCtrl();
    ctrl.BrowCtrl->UpdateBrow();
    form->Show();
    QApplication::processEvents();
    TzvBrow* b = form->Brow;
    for (auto _ : state) {
        const std::int32_t vorher = b->GetCurrentDatRef();
        b->PageDown();
        if (b->GetCurrentDatRef() == vorher) {
            state.PauseTiming();
            b->FirstPage();
            state.ResumeTiming();
        }
    }
    ctrl.BrowCtrl->brow = nullptr;
    ctrl.DatenListeForm = nullptr;
}
BENCHMARK(BM_ListWindowPageDown)->Unit(benchmark::kMillisecond);

// ---- Memo ------------------------------------------------------------------------------------

constexpr int kMemoZeilen = 20000;

// A log file of 20,000 lines of 80 characters with CR LF (1.64 MB).
struct MemoDatei {
    zvbench::BenchOrdner ordner{"memo"};
    std::string name = (ordner.pfad() / "contest.log").string();
    std::vector<std::string> zeilen;
    MemoDatei() {
        std::ofstream out(name, std::ios::binary);
        for (int i = 1; i <= kMemoZeilen; ++i) {
            std::string z = "QSO: 144000 CW 2024-06-14 " + std::to_string(1000 + i % 1000) + " DL1ABC 599 " +
                            std::to_string(i) + " OK1XYZ 599 " + std::to_string(i) + " JO62QM";
            z.resize(80, ' ');
            zeilen.push_back(z);
            out << z << "\r\n";
        }
    }
};

MemoDatei& memoDatei() {
    static MemoDatei* d = new MemoDatei();
    return *d;
}

// The modal form showing now that is none of the given ones.
TToolsMemoForm* memoForm() {
    for (int i = 0; i < zv::vcl::Application()->ComponentCount(); ++i)
        if (auto* f = dynamic_cast<TToolsMemoForm*>(zv::vcl::Application()->Components(i)); f && f->Modal())
            return f;
    return nullptr;
}

// The memo in file mode, from the call until it shows; once before the timing, so the
// first window's one-time costs of the process (fonts, pictures) stay out.
void BM_MemoOpen(benchmark::State& state) {
    MemoDatei& d = memoDatei();
    QTimer::singleShot(0, [] {
        if (TToolsMemoForm* f = memoForm()) f->SetModalResult(zv::vcl::mrCancel);
    });
    std::string vorab;
    ToolsFkt().EingabeMemo("Notiz", nullptr, vorab, d.name, true, true, false, "", nullptr, "");
    for (auto _ : state) {
        Uhr::time_point start = Uhr::now(), gezeigt = start;
        QTimer::singleShot(0, [&] {
            gezeigt = Uhr::now();
            if (TToolsMemoForm* f = memoForm()) f->SetModalResult(zv::vcl::mrCancel);
        });
        std::string text;
        ToolsFkt().EingabeMemo("Notiz", nullptr, text, d.name, true, true, false, "", nullptr, "");
        state.SetIterationTime(sekunden(start, gezeigt));
    }
}
BENCHMARK(BM_MemoOpen)->UseManualTime()->Unit(benchmark::kMillisecond);

// OK in file mode: the text taken from the window and written back, until the window
// has gone.
void BM_MemoOkWriteBack(benchmark::State& state) {
    MemoDatei& d = memoDatei();
    for (auto _ : state) {
        Uhr::time_point start{};
        QTimer::singleShot(0, [&] {
            TToolsMemoForm* f = memoForm();
            start = Uhr::now();
            if (f) f->btnEndevo4->Click();
        });
        std::string text;
        const bool ok = ToolsFkt().EingabeMemo("Notiz", nullptr, text, d.name, true, true, false, "", nullptr, "");
        state.SetIterationTime(sekunden(start, Uhr::now()));
        if (!ok || std::filesystem::file_size(d.name) != static_cast<std::uintmax_t>(kMemoZeilen) * 82)
            state.SkipWithError("not written back");
    }
}
BENCHMARK(BM_MemoOkWriteBack)->UseManualTime()->Unit(benchmark::kMillisecond);

// The file part of the write-back alone: the text in the file's encoding, written beside
// the file, flushed to the disk and renamed over it.
void BM_MemoFileReplaceOnly(benchmark::State& state) {
    MemoDatei& d = memoDatei();
    for (auto _ : state)
        if (!zv::files::replaceFile(d.name, MemoDateiInhalt(d.zeilen, zv::textcodec::Encoding::Ansi)))
            state.SkipWithError("not written");
}
BENCHMARK(BM_MemoFileReplaceOnly)->Unit(benchmark::kMillisecond);

// The memo's print into a PDF file at 600 dpi, the print settings confirmed at once.
void BM_MemoPrintToPdf(benchmark::State& state) {
    MemoDatei& d = memoDatei();
    zv::vcl::QtPrinter drucker;
    const std::string pdf = (d.ordner.pfad() / "memo.pdf").string();
    drucker.setPdfOutput(pdf, 600);
    zv::print::install(&drucker);
    for (auto _ : state) {
        QTimer::singleShot(0, [] {
            if (QWidget* w = QApplication::activeModalWidget())
                if (auto* b = w->findChild<QPushButton*>(QStringLiteral("btnEndevo4"))) b->click();
        });
        ToolsMemoFkt().Drucke(d.zeilen, "contest.log");
        state.PauseTiming();
        if (!std::filesystem::exists(pdf) || std::filesystem::file_size(pdf) < 10000)
            state.SkipWithError("no PDF written");
        std::filesystem::remove(pdf);
        state.ResumeTiming();
    }
    zv::print::install(nullptr);
}
BENCHMARK(BM_MemoPrintToPdf)->Unit(benchmark::kSecond)->Iterations(2);

} // namespace

int main(int argc, char** argv) {
    if (!std::getenv("DISPLAY") && !std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    zv::kit::InitKit();
    // Messages are answered silently.
    zvbench::StilleSeams();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
