// Drag and drop between the layer's controls: a drag begun on a press starts only once
// the held mouse has moved the threshold, the control under the mouse learns the source
// and decides, the accepting control gets the drop, the source learns the target at the
// end, and drags the program did not start are refused. The drag loop itself is replaced
// by a runner that sends the drag events as the window system would.
#include "platform/vcl/containers.h"
#include "platform/vcl/dragdrop.h"
#include "platform/vcl/forms.h"

#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace zv::vcl;

namespace {

// One move of the drag over a control's widget, with the drop at the last one.
struct Schritt {
    QWidget* w;
    QPoint p;
};

// Enters and moves over each place in turn and lets go at the last; answers whether the
// drop was taken.
bool fahre(const QMimeData* d, const std::vector<Schritt>& weg) {
    QWidget* vorher = nullptr;
    bool genommen = false;
    for (const Schritt& s : weg) {
        if (s.w != vorher) {
            if (vorher) {
                QDragLeaveEvent leave;
                QApplication::sendEvent(vorher, &leave);
            }
            QDragEnterEvent enter(s.p, Qt::MoveAction, d, Qt::LeftButton, Qt::NoModifier);
            enter.ignore();
            QApplication::sendEvent(s.w, &enter);
            vorher = s.w;
        }
        QDragMoveEvent move(s.p, Qt::MoveAction, d, Qt::LeftButton, Qt::NoModifier);
        move.ignore();
        QApplication::sendEvent(s.w, &move);
    }
    if (!weg.empty()) {
        QDropEvent drop(QPointF(weg.back().p), Qt::MoveAction, d, Qt::LeftButton, Qt::NoModifier);
        drop.ignore();
        QApplication::sendEvent(weg.back().w, &drop);
        genommen = drop.isAccepted();
    }
    return genommen;
}

struct ZiehTest : testing::Test {
    std::unique_ptr<TForm> form = CreateForm<TForm>(nullptr);
    TPanel* quelle = nullptr;
    TPanel* nimmt = nullptr;   // takes drags from quelle
    TPanel* ohne = nullptr;    // has no drag-over handler
    std::vector<std::string> log;
    std::vector<Schritt> weg;  // what the runner drags over
    int laeufe = 0;
    bool genommen = false;
    TDragRunner vorher;

    TPanel* panel(const char* name, int left) {
        auto* p = new TPanel(form.get());
        p->SetName(name);
        p->SetParent(form.get());
        p->SetBounds(left, 10, 100, 100);
        return p;
    }
    void SetUp() override {
        form->SetBounds(0, 0, 400, 200);
        quelle = panel("quelle", 10);
        nimmt = panel("nimmt", 130);
        ohne = panel("ohne", 250);
        DragEvents(nimmt).OnDragOver = [this](TComponent* s, TComponent* q, int x, int y, TDragState st, bool& a) {
            const char* art = st == TDragState::dsDragEnter ? "enter" : st == TDragState::dsDragMove ? "move" : "leave";
            log.push_back(std::string(art) + " " + q->Name() + " " + std::to_string(x) + "," + std::to_string(y));
            a = q == quelle && s == nimmt;
        };
        DragEvents(nimmt).OnDragDrop = [this](TComponent*, TComponent* q, int x, int y) {
            log.push_back("drop " + q->Name() + " " + std::to_string(x) + "," + std::to_string(y));
        };
        DragEvents(quelle).OnEndDrag = [this](TComponent*, TComponent* z, int x, int y) {
            log.push_back("end " + (z ? z->Name() : std::string("-")) + " " + std::to_string(x) + "," +
                          std::to_string(y));
        };
        vorher = SetDragRunner([this](TControl* q, std::unique_ptr<QMimeData> d) {
            ++laeufe;
            EXPECT_EQ(q, quelle);
            EXPECT_TRUE(Dragging(q));
            EXPECT_EQ(DragSourceOf(d.get()), quelle);
            genommen = fahre(d.get(), weg);
        });
        form->Show();
    }
    void TearDown() override { SetDragRunner(vorher); }
};

TEST_F(ZiehTest, ADragBegunOnAPressStartsWhenTheHeldMouseHasMovedTheThreshold) {
    int threshold = -1;
    quelle->OnMouseDown = [&](TComponent*, TMouseButton, TShiftState, int, int) {
        BeginDrag(quelle, false, threshold);
    };
    int bewegungen = 0;
    quelle->OnMouseMove = [&](TComponent*, TShiftState, int, int) { ++bewegungen; };
    struct Fall {
        int threshold, dx, dy;
        bool startet;
    };
    // -1 is the default of 5 pixels; either direction counts on its own.
    const Fall faelle[] = {
        {-1, 4, 4, false}, {-1, 5, 0, true}, {-1, 0, -5, true}, {-1, -4, 3, false},
        {10, 9, 9, false}, {10, 0, 10, true}, {0, 0, 0, true},
    };
    QWidget* w = quelle->Widget();
    const QPoint start(50, 50);
    for (const Fall& f : faelle) {
        threshold = f.threshold;
        laeufe = 0;
        bewegungen = 0;
        QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, start);
        EXPECT_TRUE(Dragging(quelle));
        QTest::mouseMove(w, start + QPoint(f.dx, f.dy));
        EXPECT_EQ(laeufe, f.startet ? 1 : 0) << f.threshold << " " << f.dx << "," << f.dy;
        // The move that starts the drag is the drag's; a shorter one is the control's.
        EXPECT_EQ(bewegungen, f.startet ? 0 : 1);
        QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, start + QPoint(f.dx, f.dy));
        EXPECT_FALSE(Dragging(quelle));
    }
    // Let go before moving: no drag however far the next move goes.
    threshold = -1;
    laeufe = 0;
    QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, start);
    QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, start);
    QTest::mouseMove(w, start + QPoint(30, 30));
    EXPECT_EQ(laeufe, 0);
    // At once: the drag runs inside BeginDrag.
    quelle->OnMouseDown = nullptr;
    BeginDrag(quelle, true);
    EXPECT_EQ(laeufe, 1);
    EXPECT_FALSE(Dragging(quelle));
}

TEST_F(ZiehTest, TheControlUnderTheMouseDecidesAndTheSourceLearnsTheTarget) {
    // Over the control without a handler (refused), then over the taking one, dropped there.
    weg = {{ohne->Widget(), {20, 20}}, {nimmt->Widget(), {30, 40}}, {nimmt->Widget(), {35, 45}}};
    BeginDrag(quelle, true);
    EXPECT_TRUE(genommen);
    EXPECT_EQ(log, (std::vector<std::string>{"enter quelle 30,40", "move quelle 30,40", "move quelle 35,45",
                                             "drop quelle 35,45", "end nimmt 35,45"}));

    // Let go over the control without a handler: nobody takes it, the source hears so.
    log.clear();
    weg = {{nimmt->Widget(), {30, 40}}, {ohne->Widget(), {20, 20}}};
    BeginDrag(quelle, true);
    EXPECT_FALSE(genommen);
    EXPECT_EQ(log, (std::vector<std::string>{"enter quelle 30,40", "move quelle 30,40", "leave quelle 30,40",
                                             "end - 0,0"}));

    // A drag from another control is refused by the handler: the window system then
    // offers it no moves and no drop there.
    log.clear();
    SetDragRunner([this](TControl*, std::unique_ptr<QMimeData> d) { genommen = fahre(d.get(), weg); });
    weg = {{nimmt->Widget(), {30, 40}}};
    BeginDrag(ohne, true);
    EXPECT_FALSE(genommen);
    EXPECT_EQ(log, (std::vector<std::string>{"enter ohne 30,40"}));
}

TEST_F(ZiehTest, DragsTheProgramDidNotStartAreRefusedUnasked) {
    // Data of this program's type naming no current drag (another process, or a drag over).
    QMimeData fremd;
    fremd.setData(QLatin1String(kControlDragMime), "1:1");
    EXPECT_EQ(DragSourceOf(&fremd), nullptr);
    EXPECT_FALSE(fahre(&fremd, {{nimmt->Widget(), {30, 40}}}));
    // The data of a finished drag names nobody any more.
    std::unique_ptr<QMimeData> alt;
    SetDragRunner([&](TControl*, std::unique_ptr<QMimeData> d) { alt = std::move(d); });
    BeginDrag(quelle, true);
    ASSERT_TRUE(alt);
    EXPECT_EQ(DragSourceOf(alt.get()), nullptr);
    EXPECT_FALSE(fahre(alt.get(), {{nimmt->Widget(), {30, 40}}}));
    // Nobody was asked; only the source heard its drag end without a target.
    EXPECT_EQ(log, std::vector<std::string>{"end - 0,0"});
}

TEST_F(ZiehTest, ASourceFreedDuringTheDragHearsNothingAndBreaksNothing) {
    SetDragRunner([this](TControl*, std::unique_ptr<QMimeData> d) {
        delete quelle;
        quelle = nullptr;
        EXPECT_EQ(DragSourceOf(d.get()), nullptr);
        genommen = fahre(d.get(), {{nimmt->Widget(), {30, 40}}});
    });
    TPanel* q = quelle;
    BeginDrag(q, true);
    EXPECT_FALSE(genommen);
    EXPECT_TRUE(log.empty());
}

} // namespace
