// The browse list on a window over a 100,000-row table in the Vo5 look, driven by keys
// and the thumb offscreen; the window is grabbed into a PNG (into the folder named by
// ZV_LISTE_BILD when it is set) and its rows checked by colour.
#include "browse/zvbrow.h"

#include "base/globals.h"
#include "kit/base_window.h"
#include "store/setups.h"
#include "table_fixture.h"

#include <QApplication>
#include <QImage>
#include <QTest>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

using namespace browsetest;
using namespace zv::vcl;

namespace {

struct ListenFenster : GrosseListeFixture {
    TzvMouseGrid* grid() const { return liste->BrowStringGridCtrl->BrowGridIsam; }
    int aktuelleNummer() const { return std::atoi(grid()->Cells(1, grid()->Row()).c_str()); }
    int ersteNummer() const { return std::atoi(grid()->Cells(1, 1).c_str()); }
};

TEST_F(ListenFenster, HundredThousandRowsByKeysAndThumbInTheVo5Look) {
    ASSERT_NO_FATAL_FAILURE(fuelle());

    Setups().getLayout()->LayoutVo5 = 1;
    form = CreateForm<TzvForm>(nullptr);
    form->SetCaption("Liste");
    form->SetBounds(0, 0, 520, 420);
    liste = nummernListe(form.get(), t, "Rufzeichen;Nummer;Band", "Call Nummer Band");
    liste->GridSetDefaultdrawing(false);
    ASSERT_TRUE(liste->InitBrowser(1, db.get(), kNummer, nullptr, false, TKeyStr{}, TKeyStr{}, form.get(), eBrowListe,
                                   false));
    form->Show();
    QApplication::setActiveWindow(form->Widget());
    grid()->SetFocus();
    QApplication::processEvents();
    const int P = liste->BrowStringGridCtrl->_lwFullPage;
    ASSERT_GT(P, 5);

    QTest::keyClick(grid()->Widget(), Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(ersteNummer(), kSaetze - P + 1);
    EXPECT_EQ(liste->VertScrollBar_->Position(), 247);
    // The thumb to the middle: place (124 * 99999 + 123) div 247 = 50202, number 50203,
    // in the screen row the current record had.
    const std::uint16_t zeile = liste->PBrowser->CurDSRow();
    liste->VertScrollBar_->Scroll(TScrollCode::scTrack, 124);
    EXPECT_EQ(liste->PBrowser->CurDSRow(), zeile);
    EXPECT_EQ(aktuelleNummer(), 50203);
    QTest::keyClick(grid()->Widget(), Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(ersteNummer(), 1);
    for (int i = 0; i < 3; ++i) QTest::keyClick(grid()->Widget(), Qt::Key_Down);
    QTest::keyClick(grid()->Widget(), Qt::Key_PageDown);
    EXPECT_EQ(aktuelleNummer(), P + 4);
    EXPECT_EQ(grid()->LeftCol(), 0); // the call column shows

    const QImage bild = form->Widget()->grab().toImage();
    const char* ordner = std::getenv("ZV_LISTE_BILD");
    const std::filesystem::path ziel =
        (ordner ? std::filesystem::path(ordner) : dir.path()) / "liste_vo5.png";
    ASSERT_TRUE(bild.save(QString::fromStdString(ziel.string())));

    // The current row (grid row 4) shows the accent colour's gradient, the others the
    // list colours: even rows $EFFFFF, odd rows white.
    auto farbeIn = [&](int row) {
        const TRect r = grid()->CellRect(1, row);
        const QPoint p = grid()->Widget()->mapTo(form->Widget(), QPoint(r.Left + r.Width() / 2, r.Top + r.Height() / 2));
        return bild.pixelColor(p);
    };
    const QColor aktuell = farbeIn(4);
    EXPECT_GT(aktuell.blue(), aktuell.red() + 40);
    EXPECT_EQ(farbeIn(2), QColor(0xFF, 0xFF, 0xEF));
    EXPECT_EQ(farbeIn(3), QColor(0xFF, 0xFF, 0xFF));
}

} // namespace
