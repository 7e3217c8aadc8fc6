// Dragging from the browse list on the string grid: which press starts which drag (the
// grid with its marked rows, the list itself, or none), a drag of this list's grid taken
// over it and its drop handed to the host, a drag from another list's grid refused, and
// the rubber band gone when a drag ends. The window system's drag loop is replaced by a
// runner that sends the drag events.
#include "liste_fixture.h"

#include "platform/vcl/containers.h"
#include "platform/vcl/dragdrop.h"
#include "support/seam_guard.h"

#include <QDropEvent>
#include <QMimeData>

using namespace listentest;
using namespace zv::vcl;

namespace {

// Enters the widget at p, moves there and lets go; answers whether the drop was taken.
bool ueberUndLoslassen(const QMimeData* d, QWidget* w, QPoint p) {
    QDragEnterEvent enter(p, Qt::MoveAction, d, Qt::LeftButton, Qt::NoModifier);
    enter.ignore();
    QApplication::sendEvent(w, &enter);
    QDragMoveEvent move(p, Qt::MoveAction, d, Qt::LeftButton, Qt::NoModifier);
    move.ignore();
    QApplication::sendEvent(w, &move);
    QDropEvent drop(QPointF(p), Qt::MoveAction, d, Qt::LeftButton, Qt::NoModifier);
    drop.ignore();
    QApplication::sendEvent(w, &drop);
    return drop.isAccepted();
}

struct Ziehen : ListenFixture {
    TzvBrowSelect* sel = nullptr;
    TDragRunner vorher;
    // Where the runner lets go, what started the drag, whether it was taken.
    QWidget* zielWidget = nullptr;
    QPoint zielPunkt;
    std::vector<TControl*> quellen;
    bool genommen = false;
    std::vector<std::string> host; // the host's drops: "<target> <source>"

    void SetUp() override {
        fuelle(30);
        fenster();
        binde();
        zeige();
        sel = liste->Browinternselect.get();
        vorher = SetDragRunner([this](TControl* q, std::unique_ptr<QMimeData> d) {
            quellen.push_back(q);
            if (zielWidget) genommen = ueberUndLoslassen(d.get(), zielWidget, zielPunkt);
        });
        DragEvents(grid()).OnDragDrop = [this](TComponent* s, TComponent* q, int, int) {
            host.push_back(std::string(s == grid() ? "grid" : "?") + " " + (q == grid() ? "grid" : "?"));
        };
    }
    void TearDown() override {
        SetDragRunner(vorher);
        ListenFixture::TearDown();
    }
    std::int32_t ref(int zeile) const { return pb()->BSA[zeile].Ref; }
    QPoint mitte(int row) const {
        const TRect r = grid()->CellRect(1, row);
        return QPoint(r.Left + r.Width() / 2, r.Top + r.Height() / 2);
    }
    // Press on a row, move `weit` pixels to the right with the button held, let go.
    void ziehe(int row, Qt::MouseButton b, Qt::KeyboardModifiers m, int weit) {
        QWidget* w = grid()->Widget();
        QTest::mousePress(w, b, m, mitte(row));
        QTest::mouseMove(w, mitte(row) + QPoint(weit, 0));
        QTest::mouseRelease(w, b, m, mitte(row) + QPoint(weit, 0));
    }
};

TEST_F(Ziehen, WhichPressStartsWhichDrag) {
    enum Quelle { keine, gitter, liste_ };
    struct Fall {
        bool intern, ohneDrag, aufMarke;
        Qt::MouseButton knopf;
        Qt::KeyboardModifiers mod;
        int weit;
        Quelle quelle;
    };
    const auto L = Qt::LeftButton, R = Qt::RightButton;
    const Qt::KeyboardModifiers ohne = Qt::NoModifier;
    const Fall faelle[] = {
        // Built-in marking: a marked row drags the grid after 5 pixels; elsewhere the
        // rubber band takes the moves.
        {true, false, true, L, ohne, 5, gitter},
        {true, false, true, L, ohne, 4, keine},
        {true, false, false, L, ohne, 20, keine},
        {true, true, true, L, ohne, 20, keine},
        {true, false, true, L, Qt::ControlModifier, 20, keine},
        // Without it the list itself is dragged, except with the right button, Shift, or
        // when the host forbids it.
        {false, false, false, L, ohne, 5, liste_},
        {false, false, false, L, ohne, 4, keine},
        {false, false, false, R, ohne, 20, keine},
        {false, false, false, L, Qt::ShiftModifier, 20, keine},
        {false, true, false, L, ohne, 20, keine},
    };
    int n = 0;
    for (const Fall& f : faelle) {
        liste->internselect = f.intern ? eInternSelectIntern : eInternSelectNone;
        liste->OhneDrag = f.ohneDrag;
        liste->internselect_LoescheAlleMarker();
        if (f.aufMarke) sel->markiere_Current(ref(3), 1);
        quellen.clear();
        ziehe(3, f.knopf, f.mod, f.weit);
        const std::vector<TControl*> soll = f.quelle == gitter   ? std::vector<TControl*>{grid()}
                                            : f.quelle == liste_ ? std::vector<TControl*>{liste}
                                                                 : std::vector<TControl*>{};
        EXPECT_EQ(quellen, soll) << "case " << n;
        ++n;
    }
}

TEST_F(Ziehen, TheListsGridTakesItsOwnDragAndTheHostGetsTheDrop) {
    liste->internselect = eInternSelectIntern;
    sel->markiere_Current(ref(2), 1);
    sel->markiere_Current(ref(3), 1);
    zielWidget = grid()->Widget();
    zielPunkt = mitte(6);
    ziehe(3, Qt::LeftButton, Qt::NoModifier, 8);
    ASSERT_EQ(quellen, std::vector<TControl*>{grid()});
    EXPECT_TRUE(genommen);
    EXPECT_EQ(host, std::vector<std::string>{"grid grid"});
    // The marks travel with the drag; the band started by the press is gone at its end.
    EXPECT_TRUE(sel->istmarkiert_(ref(2)));
    EXPECT_TRUE(sel->istmarkiert_(ref(3)));
    EXPECT_FALSE(sel->Band().has_value());

    // The list dragged itself (no marking): its own grid refuses, a host's panel that
    // takes drags from the list gets the drop.
    liste->internselect = eInternSelectNone;
    auto* ablage = new TPanel(form.get());
    ablage->SetParent(form.get());
    ablage->SetBounds(0, 0, 50, 50);
    TComponent* abgelegt = nullptr;
    DragEvents(ablage).OnDragOver = [this](TComponent*, TComponent* q, int, int, TDragState, bool& a) {
        a = q == liste;
    };
    DragEvents(ablage).OnDragDrop = [&](TComponent*, TComponent* q, int, int) { abgelegt = q; };
    quellen.clear();
    host.clear();
    ziehe(4, Qt::LeftButton, Qt::NoModifier, 8);
    ASSERT_EQ(quellen, std::vector<TControl*>{liste});
    EXPECT_FALSE(genommen);
    EXPECT_TRUE(host.empty());
    zielWidget = ablage->Widget();
    zielPunkt = {10, 10};
    ziehe(4, Qt::LeftButton, Qt::NoModifier, 8);
    EXPECT_TRUE(genommen);
    EXPECT_EQ(abgelegt, liste);
}

TEST_F(Ziehen, ADragFromAnotherListsGridIsRefused) {
    auto form2 = CreateForm<TzvForm>(nullptr);
    auto* l2 = new TzvBrow(form2.get());
    l2->forceeditormodus = true;
    ASSERT_TRUE(l2->InitBrowser(2, db.get(), kNummer, nullptr, false, TKeyStr{}, TKeyStr{}, form2.get(), eBrowListe,
                                false));
    zielWidget = grid()->Widget();
    zielPunkt = mitte(2);
    BeginDrag(l2->BrowStringGridCtrl->BrowGridIsam, true);
    EXPECT_FALSE(genommen);
    EXPECT_TRUE(host.empty());
    // This list's own grid, started the same way, is taken.
    BeginDrag(grid(), true);
    EXPECT_TRUE(genommen);
    EXPECT_EQ(host, std::vector<std::string>{"grid grid"});
}

} // namespace
