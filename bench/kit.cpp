// The window kit offscreen: the translation walk over a large window, the window scaling,
// the progress window's update with its chart, a string grid painted through its
// draw-cell event, the self-drawn button's paint, the dialog look with a larger font, a
// colour ramp and the comma reader of the typed edit.
#include "base/texttable.h"
#include "kit/base_window.h"
#include "kit/button.h"
#include "kit/colours.h"
#include "kit/edit.h"
#include "kit/look.h"
#include "kit/font_scale.h"
#include "kit/picture_store.h"
#include "kit/progress_window.h"
#include "kit/stat_table.h"
#include "kit/scaling.h"
#include "platform/clock.h"
#include "platform/vcl/edit_controls.h"
#include "platform/vcl/grids.h"
#include "store/setups.h"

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
        // Ten panels fill a row and ten rows fill the form: i = 37 gives column 7 and row 3, so
        // left 700 and top 240. The size of 98 by 78 leaves two pixels between neighbours.
        p->SetBounds((i % 10) * 100, (i / 10) * 80, 98, 78);
        p->SetCaption("Gruppe " + std::to_string(i));
        auto* l = new TLabel(f.get());
        l->SetParent(p);
        // Neither these captions nor those of the panels have an entry in the table from
        // setTable(); each label text occurs twice, as i = 3 and i = 53 give the same number.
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

// Each entry is the German text, the separator "---;---" and the English text. The 7000 numbered
// entries match nothing in bigWindow() and only give the table its size; the last two are the ones
// its buttons and check boxes look up.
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
        // Setting the captions back is preparation, so it stays out of the measured time.
        state.PauseTiming();
        // Back to German so every lookup finds its entry again.
        for (int i = 0; i < f->ComponentCount(); ++i)
            if (auto* b = dynamic_cast<TButton*>(f->Components(i))) b->SetCaption("Speichern");
        state.ResumeTiming();
        UebersetzeKomponente(f.get());
    }
    // The table is shared by the whole program. Emptying it keeps these 7002 entries away from the
    // benchmarks that run afterwards.
    zv::texttable::setEntriesForTest({});
}
BENCHMARK(BM_TranslationWalk600)->Unit(benchmark::kMillisecond);

void BM_ScaleForm600(benchmark::State& state) {
    // A fixed source makes the result independent of the screen of the machine: 120 dpi is 1.25
    // times the usual 96 of Windows.
    ToWinskal::SetDpiSource([] { return 120; });
    // Messages go to a function that drops them, so no time is spent on writing them out.
    ToWinskal::SetProtokoll([](const std::string&) {});
    for (auto _ : state) {
        state.PauseTiming();
        // Scaling changes the form itself, so each round needs a new window with the sizes
        // bigWindow() sets. A window kept over the rounds would come in with the sizes the round
        // before left.
        auto f = bigWindow();
        state.ResumeTiming();
        ToWinskal::ScaleForm(f.get(), true);
        state.PauseTiming();
        // Without this the window would be destroyed at the end of the loop body, after the timer
        // has been resumed, and freeing 600 components would count as scaling.
        f.reset();
        state.ResumeTiming();
    }
    // Both hooks are global and would otherwise stay in force for the benchmarks that follow.
    ToWinskal::SetDpiSource(nullptr);
    ToWinskal::SetProtokoll(nullptr);
}
BENCHMARK(BM_ScaleForm600)->Unit(benchmark::kMillisecond);

void BM_UpdateAnzeigeWithChart(benchmark::State& state) {
    zv::FixedClock clock;
    clock.time = {2026, 1, 1, 10, 0, 0, 0};
    // The program keeps the address of a local variable here, so the clock has to be taken out
    // again before this function returns.
    zv::setClock(&clock);
    TFortschrittWinCtrl ctrl(Application(), "Neuberechnung", "Satz", 1000000, false, false, true);
    ctrl.Execute();
    bool abort = false;
    // One update at position 0 runs ahead of the loop, so the cost of the first call is not
    // measured.
    ctrl.UpdateAnzeige("", 0, abort, 0);
    int pos = 0;
    for (auto _ : state) {
        pos += 37;
        // Each round moves the clock on by 20 ms, so the window sees time pass at the same pace on
        // any machine. The carry is done by hand: 980 + 20 gives 1000, which adds one second and
        // leaves 0 ms; second 60 becomes 0 of the next minute.
        int ms = clock.time.msec + 20;
        clock.time.second += ms / 1000;
        clock.time.msec = ms % 1000;
        if (clock.time.second >= 60) {
            clock.time.second -= 60;
            ++clock.time.minute;
        }
        // Keeps the position within the total given to the constructor: after 27027 steps of 37 it
        // is 999999, the next step gives 1000036 and the count starts again at 1.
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
    // Room for 65 by 25 pixels per cell, 780 by 1000 in all. The image below takes its size from
    // the grid, so all 480 cells lie inside it.
    g->SetBounds(0, 0, 12 * 65, 40 * 25);
    g->SetColCount(12);
    g->SetRowCount(40);
    for (int r = 0; r < 40; ++r)
        for (int c = 0; c < 12; ++c) g->SetCells(c, r, "R" + std::to_string(r) + "C" + std::to_string(c));
    // With default drawing off, the handler below has to paint both the background and the text of
    // a cell.
    g->DefaultDrawing = false;
    // The handler keeps a plain pointer to the grid that holds it, so the pointer is valid
    // whenever the grid calls it.
    g->OnDrawCell = [g](TComponent*, int c, int r, const TRect& rect, const TGridDrawState& st) {
        TCanvas& cv = g->Canvas();
        // The brush is set before TextRect, which fills the cell with it. Fixed cells get the
        // button colour, odd rows white, even rows 0xEFFFFF; the byte order is blue, green, red,
        // so that is a light yellow.
        cv.Brush.Color = st.gdFixed ? clBtnFace : (r % 2 ? clWhite : 0xEFFFFF);
        cv.TextRect(rect, rect.Left + 2, rect.Top + 2, g->Cells(c, r));
    };
    QImage img(g->Width(), g->Height(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        // The painter is made anew in each round, so beginning and ending the painting on the
        // image is part of the measured time.
        QPainter p(&img);
        g->PaintGrid(p, QRect(0, 0, g->Width(), g->Height()));
    }
}
BENCHMARK(BM_StringGridPaint40x12)->Unit(benchmark::kMillisecond);

void BM_ButtonPaint(benchmark::State& state) {
    auto f = CreateForm<TForm>(nullptr);
    auto* b = new TzvBitBtn(f.get());
    b->SetParent(f.get());
    b->SetBounds(0, 0, 120, 35);
    b->SetzvKind(TzvBitBtnKind::bkOK);
    b->SetzvnichtFlat(true);
    QImage img(120, 35, QImage::Format_ARGB32_Premultiplied);
    // The state is handed to PaintWith directly, so the focused look is drawn without the form
    // being shown or the button having the keyboard focus.
    TButtonDrawState st;
    st.focused = true;
    for (auto _ : state) {
        QPainter p(&img);
        b->PaintWith(p, st);
    }
}
BENCHMARK(BM_ButtonPaint)->Unit(benchmark::kMicrosecond);

// A dialog of the standard layout with 300 controls: 60 panels with a label, an edit,
// a check box and a button each.
std::unique_ptr<TzvForm> layoutDialog() {
    auto f = CreateForm<TzvForm>(nullptr);
    f->Scaled = false;
    f->SetBorderStyle(TBorderStyle::bsDialog);
    f->SetBounds(0, 0, 900, 700);
    auto* body = new TPanel(f.get());
    body->SetName("panelAllgemein");
    body->SetParent(f.get());
    body->SetBounds(0, 0, 900, 640);
    // The 300 controls include the 60 panels themselves, five to a round; the body and the button
    // row come on top.
    for (int i = 0; i < 60; ++i) {
        auto* p = new TPanel(f.get());
        p->SetParent(body);
        // Six panels to a row: i = 59 gives column 5 and row 9, so left 750 and top 576. Its lower
        // edge at 638 still lies within the body's height of 640.
        p->SetBounds((i % 6) * 150, (i / 6) * 64, 148, 62);
        // Every fifth panel, 12 of the 60, carries the tag 10004 and the others 0, so the layout
        // meets both cases.
        p->Tag = i % 5 == 0 ? 10004 : 0;
        auto* l = new TLabel(f.get());
        l->SetParent(p);
        l->SetCaption("Feld " + std::to_string(i));
        auto* e = new TEdit(f.get());
        e->SetParent(p);
        e->SetBounds(2, 18, 90, 21);
        auto* c = new TCheckBox(f.get());
        c->SetParent(p);
        c->SetBounds(2, 40, 90, 17);
        auto* b = new TzvBitBtn(f.get());
        b->SetParent(p);
        b->SetBounds(96, 18, 50, 30);
        b->SetMargin(4);
    }
    auto* row = new TPanel(f.get());
    row->SetName("panelbuttonsvo4");
    row->SetParent(f.get());
    return f;
}

void BM_FormLayoutFontSize12With300Controls(benchmark::State& state) {
    // A full copy of the shared layout settings, written back after the loop, so the larger font
    // does not reach other benchmarks.
    ToSetupLayout alt = *Setups().getLayout();
    Setups().getLayout()->FontSize = 12;
    ToWinskal::SetProtokoll([](const std::string&) {});
    for (auto _ : state) {
        state.PauseTiming();
        // The layout works on the form itself, so each round gets a new dialog; building and
        // freeing it happen while the timer is paused.
        auto f = layoutDialog();
        state.ResumeTiming();
        ToLayout::FormLayout(f.get(), true);
        state.PauseTiming();
        f.reset();
        state.ResumeTiming();
    }
    ToWinskal::SetProtokoll(nullptr);
    *Setups().getLayout() = alt;
}
BENCHMARK(BM_FormLayoutFontSize12With300Controls)->Unit(benchmark::kMillisecond);

void BM_ZeichneVerlauf1000Rows(benchmark::State& state) {
    QImage img(40, 1000, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter p(&img);
        // Declared after the painter it draws through, so it is destroyed before the painter.
        TPainterCanvas c(&p);
        // The corners 0,0 and 39,999 are the first and last pixel of the image. The ramp runs from
        // white to 0x804000, which is a dark blue, as the highest byte is the blue part.
        ToGrafik::ZeichneVerlauf(c, 0xFFFFFF, 0x804000, 0, 0, 39, 999, TGradStyle::gsVertical,
                                 TGradDirection::gdDownRight, 1);
    }
}
BENCHMARK(BM_ZeichneVerlauf1000Rows)->Unit(benchmark::kMicrosecond);

void BM_KommaZahlLesenMillion(benchmark::State& state) {
    // The texts mix decimal commas with a sign, a comma with no digits after it, a decimal point,
    // a unit after the number and a plain whole number.
    const char* texte[] = {"14,075", "-1,5", "1,", "14.075", "14 MHz", "3550", "144,300", "0,5"};
    for (auto _ : state) {
        double summe = 0;
        // The mask 7 works as modulo 8 because there are exactly eight texts; with another number
        // of texts it has to change too. Each text is read 125,000 times per round.
        for (int i = 0; i < 1000000; ++i) summe += TzvEdit::KommaZahlLesen(texte[i & 7]);
        benchmark::DoNotOptimize(summe);
    }
}
BENCHMARK(BM_KommaZahlLesenMillion)->Unit(benchmark::kMillisecond);

// The picture store drawn and loaded.
void BM_PictureStoreLoad(benchmark::State& state) {
    for (auto _ : state) {
        // The store is made and destroyed inside the loop, so both count.
        TFormBildressourcen store(nullptr);
        benchmark::DoNotOptimize(store.ComponentCount());
    }
}
BENCHMARK(BM_PictureStoreLoad)->Unit(benchmark::kMillisecond);

// The pictures of a window of 100 buttons (under a style each picture is converted once;
// here the plain look, whose step is giving each button its PNG).
void BM_PicturesOf100Buttons(benchmark::State& state) {
    TFormBildressourcen store(nullptr);
    auto f = CreateForm<TzvForm>(nullptr);
    for (int i = 0; i < 100; ++i) {
        auto* b = new TzvBitBtn(f.get());
        b->SetParent(f.get());
        // The ordinals run from 1 to 60 and then start again: i = 59 gives 60, i = 60 gives 1. The
        // first 40 kinds therefore occur twice.
        b->SetzvKind(TzvBitBtn::KindOfOrdinal(1 + i % 60));
    }
    // The form is not rebuilt between rounds, so from the second round on the call meets buttons
    // it has already handled.
    for (auto _ : state) ToLayout::AnpassungButtonsVo5(f.get(), f.get());
}
BENCHMARK(BM_PicturesOf100Buttons)->Unit(benchmark::kMillisecond);

// One title strip on a dialog head.
void BM_TitleStrip(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        // A new form and head panel per round, so that each call starts on a panel without a
        // strip.
        auto f = CreateForm<TzvForm>(nullptr);
        f->SetCaption("Kontakt bearbeiten");
        auto* p = new TPanel(f.get());
        p->SetParent(f.get());
        state.ResumeTiming();
        ToLayout::ErstelleTitelGradientenVo5(f.get(), p, false, false, true, false);
        state.PauseTiming();
        f.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_TitleStrip)->Unit(benchmark::kMicrosecond);

// Note, restore and scale of a panel of 300 controls.
void BM_FontScale300(benchmark::State& state) {
    auto f = CreateForm<TzvForm>(nullptr);
    auto* panel = new TPanel(f.get());
    panel->SetParent(f.get());
    for (int i = 0; i < 300; ++i) {
        // Odd numbers become labels, even ones edits, 150 of each. The casts are needed because
        // the two branches of ?: must have a common type.
        TControl* c = (i % 2) ? static_cast<TControl*>(new TLabel(f.get())) : static_cast<TControl*>(new TEdit(f.get()));
        c->SetParent(panel);
        // Twenty controls to a row: i = 45 gives left 5 * 40 = 200 and top 2 * 22 = 44.
        c->SetBounds(i % 20 * 40, i / 20 * 22, 38, 20);
    }
    TFontScaleCtrl s;
    s.init(f.get());
    // 0: note, restore and scale; 1: note only; 2: restore and scale of noted controls.
    const auto teil = state.range(0);
    // For argument 2 the note is taken once, outside the measured loop, and every round restores
    // from it.
    if (teil == 2) s.NotiereEinWC(panel);
    for (auto _ : state) {
        if (teil != 2) {
            s.reinit();
            s.NotiereEinWC(panel);
        }
        if (teil == 1) continue;
        // Restoring comes before scaling so that each round scales from the noted sizes; otherwise
        // the factors would add up from round to round.
        s.ResetEinWC(panel, true, false, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, false);
        s.SetEinWC(panel, 0.16, 0.16, true, false, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, false);
    }
}
BENCHMARK(BM_FontScale300)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// The statistics panel built.
void BM_StatisticsPanel(benchmark::State& state) {
    auto f = CreateForm<TzvForm>(nullptr);
    for (auto _ : state) {
        auto* p = new TzvStatTabelle(f.get());
        benchmark::DoNotOptimize(p);
        // The form owns the panel, but deleting it here keeps panels from gathering on the form
        // over the rounds. Freeing is part of the measured time.
        delete p;
    }
}
BENCHMARK(BM_StatisticsPanel)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // Qt picks its platform plugin in the constructor of QApplication, so the variable has to be
    // set before that. A value already in the environment is kept.
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // Has to exist before any benchmark makes a window. The BENCHMARK lines only register their
    // functions; they run in RunSpecifiedBenchmarks below.
    QApplication app(argc, argv);
    InstallFontSubstitutes();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
