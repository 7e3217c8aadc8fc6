// The window kit offscreen: the translation walk over a large window, the window scaling,
// the progress window's update with its chart, and a string grid painted through its
// draw-cell event.
#include "base/texttable.h"
#include "kit/base_window.h"
#include "kit/progress_window.h"
#include "kit/scaling.h"
#include "platform/clock.h"
#include "platform/vcl/edit_controls.h"
#include "platform/vcl/grids.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>
#include <cstdlib>

using namespace zv::vcl;

namespace {

// A window of 600 components: 100 panels, each with a label, an edit, a check box, a
// button and a combo box.
std::unique_ptr<TzvForm> bigWindow() {
    auto f = CreateForm<TzvForm>(nullptr);
    f->Scaled = false;
    f->Form_warscaled = false;
    f->SetBorderStyle(TBorderStyle::bsDialog);
    f->SetBounds(0, 0, 1000, 800);
    for (int i = 0; i < 100; ++i) {
        auto* p = new TPanel(f.get());
        p->SetParent(f.get());
        p->SetBounds((i % 10) * 100, (i / 10) * 80, 98, 78);
        p->SetCaption("Gruppe " + std::to_string(i));
        auto* l = new TLabel(f.get());
        l->SetParent(p);
        l->SetCaption("Rufzeichen " + std::to_string(i % 50));
        auto* e = new TEdit(f.get());
        e->SetParent(p);
        e->SetBounds(2, 20, 90, 21);
        auto* c = new TCheckBox(f.get());
        c->SetParent(p);
        c->SetCaption("Mit Locator");
        auto* b = new TButton(f.get());
        b->SetParent(p);
        b->SetCaption("Speichern");
        auto* cb = new TComboBox(f.get());
        cb->SetParent(p);
        cb->Items().Assign({"Eintrag " + std::to_string(i), "Zweiter"});
    }
    return f;
}

void setTable() {
    std::vector<std::string> pairs;
    for (int i = 0; i < 7000; ++i)
        pairs.push_back("Text Nummer " + std::to_string(i) + "---;---Text number " + std::to_string(i));
    pairs.push_back("Speichern---;---Save");
    pairs.push_back("Mit Locator---;---With locator");
    zv::texttable::setEntriesForTest(pairs);
}

void BM_TranslationWalk600(benchmark::State& state) {
    setTable();
    auto f = bigWindow();
    for (auto _ : state) {
        state.PauseTiming();
        // Back to German so every lookup finds its entry again.
        for (int i = 0; i < f->ComponentCount(); ++i)
            if (auto* b = dynamic_cast<TButton*>(f->Components(i))) b->SetCaption("Speichern");
        state.ResumeTiming();
        UebersetzeKomponente(f.get());
    }
    zv::texttable::setEntriesForTest({});
}
BENCHMARK(BM_TranslationWalk600)->Unit(benchmark::kMillisecond);

void BM_ScaleForm600(benchmark::State& state) {
    ToWinskal::SetDpiSource([] { return 120; });
    ToWinskal::SetProtokoll([](const std::string&) {});
    for (auto _ : state) {
        state.PauseTiming();
        auto f = bigWindow();
        state.ResumeTiming();
        ToWinskal::ScaleForm(f.get(), true);
        state.PauseTiming();
        f.reset();
        state.ResumeTiming();
    }
    ToWinskal::SetDpiSource(nullptr);
    ToWinskal::SetProtokoll(nullptr);
}
BENCHMARK(BM_ScaleForm600)->Unit(benchmark::kMillisecond);

void BM_UpdateAnzeigeWithChart(benchmark::State& state) {
    zv::FixedClock clock;
    clock.time = {2026, 1, 1, 10, 0, 0, 0};
    zv::setClock(&clock);
    TFortschrittWinCtrl ctrl(Application(), "Neuberechnung", "Satz", 1000000, false, false, true);
    ctrl.Execute();
    bool abort = false;
    ctrl.UpdateAnzeige("", 0, abort, 0);
    int pos = 0;
    for (auto _ : state) {
        pos += 37;
        int ms = clock.time.msec + 20;
        clock.time.second += ms / 1000;
        clock.time.msec = ms % 1000;
        if (clock.time.second >= 60) {
            clock.time.second -= 60;
            ++clock.time.minute;
        }
        if (pos > 1000000) pos = 1;
        ctrl.UpdateAnzeige("Satz " + std::to_string(pos), pos, abort, 0);
    }
    zv::setClock(nullptr);
}
BENCHMARK(BM_UpdateAnzeigeWithChart)->Unit(benchmark::kMicrosecond);

void BM_StringGridPaint40x12(benchmark::State& state) {
    auto f = CreateForm<TForm>(nullptr);
    auto* g = new TStringGrid(f.get());
    g->SetParent(f.get());
    g->SetBounds(0, 0, 12 * 65, 40 * 25);
    g->SetColCount(12);
    g->SetRowCount(40);
    for (int r = 0; r < 40; ++r)
        for (int c = 0; c < 12; ++c) g->SetCells(c, r, "R" + std::to_string(r) + "C" + std::to_string(c));
    g->DefaultDrawing = false;
    g->OnDrawCell = [g](TComponent*, int c, int r, const TRect& rect, const TGridDrawState& st) {
        TCanvas& cv = g->Canvas();
        cv.Brush.Color = st.gdFixed ? clBtnFace : (r % 2 ? clWhite : 0xEFFFFF);
        cv.TextRect(rect, rect.Left + 2, rect.Top + 2, g->Cells(c, r));
    };
    QImage img(g->Width(), g->Height(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter p(&img);
        g->PaintGrid(p, QRect(0, 0, g->Width(), g->Height()));
    }
}
BENCHMARK(BM_StringGridPaint40x12)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    InstallFontSubstitutes();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
