// The progress window's rate chart on a fixed clock: restart, steps with their polygon
// and rate label, rescaling to a higher rate, the picture's colours and cursor line, a
// maximum of 0, the modal run and updates before the window exists.
#include "base/texttable.h"
#include "kit/progress_window.h"
#include "platform/clock.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

using namespace zv::vcl;

namespace {

class ProgressChart : public testing::Test {
protected:
    void SetUp() override {
        zv::texttable::setEntriesForTest({"Fortschritt---;---Progress"});
        clock_.time = {2026, 12, 14, 10, 0, 0, 0};
        zv::setClock(&clock_);
    }
    void TearDown() override {
        zv::setClock(nullptr);
        zv::texttable::setEntriesForTest({});
    }
    void advance(int ms) {
        int total = clock_.time.msec + ms + 1000 * (clock_.time.second + 60 * clock_.time.minute);
        clock_.time.msec = total % 1000;
        clock_.time.second = total / 1000 % 60;
        clock_.time.minute = total / 60000;
    }
    using P = TFortschrittWinForm::Punkt;
    static std::vector<std::pair<int, int>> ints(const std::vector<P>& pts) {
        std::vector<std::pair<int, int>> out;
        for (const P& p : pts) out.emplace_back(static_cast<int>(p.x + 0.5), static_cast<int>(p.y + 0.5));
        return out;
    }
    zv::FixedClock clock_;
};

} // namespace

TEST_F(ProgressChart, StepsDrawTheRateAndRescaleConsistently) {
    TFortschrittWinCtrl ctrl(Application(), "Neuberechnung", "Satz", 100, false, false, true);
    ctrl.Execute();
    TFortschrittWinForm* w = ctrl.FortschrittWinForm.get();
    ASSERT_TRUE(w->Image1->Visible());
    EXPECT_EQ(w->ClientHeight(), 145); // the chart keeps its room
    const int W = w->Image1->Width(), H = w->Image1->Height();
    ASSERT_EQ(W, 369);
    ASSERT_EQ(H, 73);
    bool abort = false;

    // Position 0 restarts: the bottom corners and the start point at half height.
    ctrl.UpdateAnzeige("", 0, abort, 0);
    EXPECT_EQ(ints(w->Punkte()), (std::vector<std::pair<int, int>>{{367, 71}, {1, 71}, {1, 36}}));

    // 10 in 100 ms: r = 0.1, the first rate sets the scale; y = Near(36.5) = 36,
    // x = Near(367 x 10 / 100) = 37 (36.7).
    advance(100);
    ctrl.UpdateAnzeige("", 10, abort, 0);
    EXPECT_EQ(ints(w->Punkte()), (std::vector<std::pair<int, int>>{{37, 72}, {1, 71}, {1, 36}, {37, 36}}));
    EXPECT_EQ(w->Label1->Caption(), ""); // the label waits 400 ms

    // 20 in 400 ms: r = 0.05, half the scale: y = Near(18.25) = 18; 500 ms since the
    // label: "50 QSOs pro sec".
    advance(400);
    ctrl.UpdateAnzeige("", 30, abort, 0);
    EXPECT_EQ(ints(w->Punkte()).back(), std::make_pair(110, 18));
    EXPECT_EQ(w->Label1->Caption(), "50 QSOs pro sec");

    // 20 in 100 ms: r = 0.2 exceeds the scale; the points drawn so far move to it
    // (36 -> 18, 18 -> 9) and the new point sits at half height again.
    advance(100);
    ctrl.UpdateAnzeige("", 50, abort, 0);
    EXPECT_EQ(ints(w->Punkte()), (std::vector<std::pair<int, int>>{
                                     {184, 72}, {1, 71}, {1, 18}, {37, 18}, {110, 9}, {184, 36}}));
    EXPECT_DOUBLE_EQ(w->skaly, 0.2);

    // A step within 10 ms or within a pixel draws nothing.
    advance(5);
    ctrl.UpdateAnzeige("", 60, abort, 0);
    advance(50);
    ctrl.UpdateAnzeige("", 50, abort, 0);
    EXPECT_EQ(w->Punkte().size(), 6u);

    // The picture: silver frame, blue outline, the fill, the grey cursor line at x 184.
    QImage img = w->Image1->Picture();
    EXPECT_EQ(img.pixelColor(0, 0), QColor(0xC0, 0xC0, 0xC0));
    EXPECT_EQ(img.pixelColor(184, 10), QColor(0x80, 0x80, 0x80));
    EXPECT_EQ(img.pixelColor(184, 70), QColor(0x80, 0x80, 0x80));
    EXPECT_EQ(img.pixelColor(60, 60), QColor(0xBD, 0xD5, 0xDD));
    EXPECT_EQ(img.pixelColor(300, 60), QColor(255, 255, 255)); // right of the last point
    int blue = 0;
    for (int y = 0; y < H; ++y)
        if (img.pixelColor(100, y).blue() > 200 && img.pixelColor(100, y).red() < 100) ++blue;
    EXPECT_GT(blue, 0);

    // Position 0 again starts the chart over.
    ctrl.UpdateAnzeige("", 0, abort, 0);
    EXPECT_EQ(w->Punkte().size(), 3u);
    EXPECT_EQ(w->lastprogresspos, 0);
}

TEST_F(ProgressChart, MaximumZeroMakesNoChartStep) {
    TFortschrittWinCtrl ctrl(Application(), "", "Satz", 0, false, false, true);
    ctrl.Execute();
    bool abort = false;
    ctrl.UpdateAnzeige("", 0, abort, 0);
    advance(100);
    ctrl.UpdateAnzeige("", 10, abort, 0);
    EXPECT_EQ(ctrl.FortschrittWinForm->Punkte().size(), 3u);
}

TEST_F(ProgressChart, UpdateBeforeExecuteStoresTheMaximumAndModalRunReturnsOnClose) {
    TFortschrittWinCtrl ctrl(Application(), "", "Satz", 10, false, true, false);
    bool abort = true;
    ctrl.UpdateAnzeige("Zeile", 5, abort, 40);
    EXPECT_EQ(ctrl.progressmax, 40);
    EXPECT_EQ(ctrl.FortschrittWinForm, nullptr);
    QTimer::singleShot(0, [&ctrl] {
        ASSERT_TRUE(ctrl.FortschrittWinForm);
        EXPECT_TRUE(ctrl.FortschrittWinForm->Modal());
        EXPECT_EQ(ctrl.FortschrittWinForm->fortschritt->Max(), 40);
        ctrl.FortschrittWinForm->Close();
    });
    EXPECT_TRUE(ctrl.Execute());
    EXPECT_FALSE(ctrl.FortschrittWinForm->Visible());
}

namespace {

struct PaintCounter : QObject {
    int paints = 0;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) ++paints;
        return false;
    }
};

} // namespace

// Each update draws the bar before the run goes on, but only when its filled part moved
// by a pixel: a long run moves it by a fraction of a pixel per step.
TEST_F(ProgressChart, BarIsDrawnAtOnceWhenItsFillMovesByAPixel) {
    TFortschrittWinCtrl ctrl(Application(), "", "Satz", 100, false, false, false);
    ctrl.Execute();
    TFortschrittWinForm& f = *ctrl.FortschrittWinForm;
    QApplication::processEvents();
    const int breite = f.fortschritt->Width();
    ASSERT_GT(breite, 0);
    bool abort = false;
    f.UpdateAnzeige("", 1, breite * 10, abort); // ten steps per pixel
    PaintCounter zaehler;
    f.fortschritt->Widget()->installEventFilter(&zaehler);
    // position -> whether the bar was drawn during that update (no events run between)
    const std::pair<int, bool> schritte[] = {{5, false}, {9, false}, {10, true}, {19, false}, {30, true}, {31, false}};
    for (const auto& [pos, gezeichnet] : schritte) {
        const int vorher = zaehler.paints;
        f.UpdateAnzeige("", pos, breite * 10, abort);
        EXPECT_EQ(zaehler.paints > vorher, gezeichnet) << pos;
    }
    // A new maximum that halves the fill draws it again.
    const int vorher = zaehler.paints;
    f.UpdateAnzeige("", 0, breite * 20, abort);
    EXPECT_GT(zaehler.paints, vorher);
    f.fortschritt->Widget()->removeEventFilter(&zaehler);
}
