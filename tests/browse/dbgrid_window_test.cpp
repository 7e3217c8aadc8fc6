// The browse list over a 100,000-row table through its DB grid in the Vo5 look, driven
// offscreen: it opens reading only a page, goes to the end and back by keys, follows the
// thumb, positions on a record reference and on a key, and sorts by a click on a column
// title keeping its record. The window is grabbed into a PNG (into the folder named by
// ZV_LISTE_BILD when it is set).
#include "browse/zvbrow.h"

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

struct GrosseListe : GrosseListeFixture {
    TzvMouseDBGrid* grid() const { return liste->BrowDBGridCtrl->BrowGridDB; }
    TLiveTable& ds() const { return *liste->BrowDBGridCtrl->GetDataSet(); }
    std::string feld(const std::string& name, int rec = 0) const {
        return ds().FieldText(rec ? rec : ds().RecNo(), ds().FieldIndex(name));
    }
    int nummer(int rec = 0) const { return std::atoi(feld("Nummer", rec).c_str()); }
};

TEST_F(GrosseListe, HundredThousandRowsThroughTheDBGrid) {
    ASSERT_NO_FATAL_FAILURE(fuelle());

    Setups().getLayout()->LayoutVo5 = 1;
    form = CreateForm<TzvForm>(nullptr);
    form->SetCaption("Liste");
    form->SetBounds(0, 0, 520, 420);
    liste = new TzvBrow(form.get());
    liste->SetAlign(TAlign::alClient);
    liste->vo5layout = true;
    // Three sort entries: number, call, band; each column sorts by its entry.
    liste->OnInitSortList = [this] {
        liste->Sortlistitemsclear();
        for (const char* s : {"Nummer", "Rufzeichen", "Band"}) liste->SortlistItemsadd(s);
    };
    liste->OnSortList2Key = [](int i, TKeyStr&, TKeyStr&) -> int {
        return i == 0 ? kNummer : i == 1 ? kCallNummer : i == 2 ? kBandNummer : 0;
    };
    liste->OnSetHeaderFooter = [this] {
        TCol2key k{};
        k[0] = kCallNummer;
        k[1] = kNummer;
        k[2] = kBandNummer;
        liste->SetHeaderFooter("Rufzeichen;Nummer;Band", "", k, TbrFormat{}, "Rufzeichen:Call");
    };
    ASSERT_TRUE(
        liste->InitBrowser(1, db.get(), kNummer, nullptr, false, TKeyStr{}, TKeyStr{}, form.get(), eBrowListe, false));
    form->Show();
    QApplication::setActiveWindow(form->Widget());
    grid()->SetFocus();
    QApplication::processEvents();

    // Open at once: the count and one page, no more.
    ASSERT_EQ(liste->getBrowGridTyp(), eGridDB_);
    EXPECT_EQ(ds().RecordCount(), kSaetze);
    EXPECT_LE(ds().GehalteneZeilen(), 50);
    EXPECT_EQ(nummer(), 1);
    EXPECT_EQ(feld("Call"), "DL007919");

    QTest::keyClick(grid()->Widget(), Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(nummer(), kSaetze);
    QTest::keyClick(grid()->Widget(), Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(nummer(), 1);
    for (int i = 0; i < 3; ++i) QTest::keyClick(grid()->Widget(), Qt::Key_Down);
    EXPECT_EQ(nummer(), 4);

    // The thumb to the middle of a bar of 100: 99,999 x 50 / 100 records on, 49,999.5 to
    // the even 50,000.
    QTest::keyClick(grid()->Widget(), Qt::Key_Home, Qt::ControlModifier);
    liste->VertScrollBar_->SetParams(0, 0, 100);
    int pos = 50;
    liste->VertScrollBarScroll(liste->VertScrollBar_, TScrollCode::scTrack, pos);
    liste->scrollvtimer->Fire();
    EXPECT_EQ(nummer(), 50001);
    // The bar then has its own scale (247 from 3,000 records on) and the thumb the record's
    // place on it: 50,000 of 99,999 x 247, 123.5 to the even 124.
    EXPECT_EQ(liste->VertScrollBar_->Max(), 247);
    EXPECT_EQ(liste->VertScrollBar_->Position(), 124);

    // By record reference (rows were added in number order) and by key.
    liste->SetAndUpdateBrowser(77777, eBrowRefExakt, false);
    EXPECT_EQ(liste->GetCurrentDatRef(), 77777);
    EXPECT_EQ(nummer(), 77777);
    liste->SetAndUpdateBrowserEx("12345", 0, eBrowRefExakt, false);
    EXPECT_EQ(nummer(), 12345);
    EXPECT_LE(ds().GehalteneZeilen(), 150);

    // A click on the call column's title sorts by call and keeps the record.
    const TRect titel = grid()->CellRect(1, 0);
    QTest::mouseClick(grid()->Widget(), Qt::LeftButton, {}, QPoint((titel.Left + titel.Right) / 2, titel.Top + 4));
    EXPECT_EQ(liste->GetCurrentKeyNr(), kCallNummer);
    EXPECT_EQ(nummer(), 12345);
    ASSERT_GT(ds().RecNo(), 1);
    EXPECT_LT(feld("Call", ds().RecNo() - 1), feld("Call"));
    // Calls are the numbers 7919 i mod 100,000, each once: the record's place is its
    // call's number + 1 (12345 x 7919 = 97760055, so DL060055 at 60056).
    EXPECT_EQ(feld("Call"), "DL060055");
    EXPECT_EQ(ds().RecNo(), 60056);

    // The band column: band, then number backwards.
    const TRect band = grid()->CellRect(3, 0);
    QTest::mouseClick(grid()->Widget(), Qt::LeftButton, {}, QPoint((band.Left + band.Right) / 2, band.Top + 4));
    EXPECT_EQ(liste->GetCurrentKeyNr(), kBandNummer);
    EXPECT_EQ(nummer(), 12345);
    EXPECT_EQ(feld("Band"), "F");
    ASSERT_GT(ds().RecNo(), 1);
    EXPECT_EQ(nummer(ds().RecNo() - 1), 12355);

    const QImage bild = form->Widget()->grab().toImage();
    const char* ordner = std::getenv("ZV_LISTE_BILD");
    const std::filesystem::path ziel = (ordner ? std::filesystem::path(ordner) : dir.path()) / "dbliste_vo5.png";
    ASSERT_TRUE(bild.save(QString::fromStdString(ziel.string())));
}

} // namespace
