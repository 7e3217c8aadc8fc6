// The log list moved sideways by its bar, on the real window: the view and the bar's
// thumb agree, and a click on a row or a saved QSO leaves the list where the user put it.
#include "browse/brow_stringgrid.h"
#include "logwindow_entry_fixture.h"

#include <QScrollBar>

#include <cstdlib>

using namespace zv::vcl;

namespace {

using ListeSeitlich = apptest::LogFensterEingabe;
using apptest::ohneRapporte;

} // namespace

TEST_F(ListeSeitlich, AClickOrASaveKeepsTheSidewaysPlaceAndTheBarAgrees) {
    fenster('j', ohneRapporte);
    for (const char* call : {"dl1abc", "dl2abc", "dl3abc"}) {
        tippe(call);
        tippe("jo62qm");
    }
    ASSERT_EQ(gespeichert().size(), 3u);
    w->SetBounds(0, 0, 800, 600);
    QApplication::processEvents();
    TStringGrid* g = w->Brow->BrowStringGridCtrl->BrowGridIsam;
    TScrollBar* balken = w->Brow->HorizScrollBar_;
    ASSERT_TRUE(g->Visible());
    ASSERT_TRUE(balken->Visible()) << "the list fits 800 pixels: no bar to move";
    auto* q = static_cast<QScrollBar*>(balken->Widget());
    auto stimmt = [&](const char* wann, int links) {
        EXPECT_EQ(g->LeftCol(), links) << wann;
        EXPECT_EQ(balken->Position(), g->LeftCol()) << wann;
        EXPECT_EQ(q->value(), g->LeftCol()) << wann;
    };

    // The user drags the thumb to the middle and lets it go.
    const int mitte = (q->minimum() + q->maximum()) / 2;
    ASSERT_GT(mitte, g->FixedCols());
    q->setSliderDown(true);
    q->setSliderPosition(mitte);
    q->setSliderDown(false);
    QApplication::processEvents();
    stimmt("dragged", mitte);

    // A click on the first row of the list.
    const TRect zelle = g->CellRect(g->LeftCol(), g->FixedRows());
    ASSERT_GT(zelle.Width(), 0);
    QTest::mouseClick(g->Widget(), Qt::LeftButton, {}, QPoint(zelle.Left + 3, zelle.Top + 3));
    QApplication::processEvents();
    stimmt("clicked", mitte);

    // The next QSO typed and saved.
    w->eCall->SetFocus();
    QApplication::processEvents();
    tippe("dl4abc");
    tippe("jo62qm");
    ASSERT_EQ(gespeichert().size(), 4u);
    QApplication::processEvents();
    stimmt("saved", mitte);
    // ZV_KEEP_LIST_PNG names a folder for a picture of the window after the save.
    if (const char* ordner = std::getenv("ZV_KEEP_LIST_PNG"))
        w->Widget()->grab().save(QString::fromUtf8(ordner) + QStringLiteral("/sideways_after_save.png"));
}
