// The new look of the browse list's foot (BrowserVo4) on a bound list: the sort and
// view buttons with their popups, the sort entry of the current key, the owner-drawn
// grids, and a grab of the window in the Vo5 look at a narrow and a wide width.
#include "liste_fixture.h"

#include "base/texttable.h"
#include "browse/brow_look.h"
#include "kit/colours.h"
#include "kit/look.h"
#include "platform/vcl/menus.h"
#include "store/setups.h"

#include <QImage>
#include <QTimer>
#include <QWidget>
#include <cstdlib>
#include <filesystem>

using namespace listentest;
using namespace zv::vcl;

namespace {

struct NeuerFuss : ListenFixture {
    std::uint8_t vo5 = Setups().getLayout()->LayoutVo5;
    bool blinde = Setups().getLayout()->Blinde;
    void SetUp() override {
        fuelle(60);
        Setups().getLayout()->LayoutVo5 = 1;
    }
    void TearDown() override {
        ListenFixture::TearDown();
        Setups().getLayout()->LayoutVo5 = vo5;
        Setups().getLayout()->Blinde = blinde;
    }
};

TEST_F(NeuerFuss, SortAndViewButtonsTakeTheListsAndTheCurrentKeysEntry) {
    sortierungen.clear();
    for (int i = 1; i <= 25; ++i) sortierungen.push_back("Sortierung " + std::to_string(i));
    fenster();
    // Entry 3 sorts by number, entry 7 by call and number.
    liste->OnSortList2Key = [](int i, TKeyStr&, TKeyStr&) { return i == 3 ? kNummer : i == 7 ? kCallNummer : 0; };
    liste->OnInitAnsicht = [this] { liste->AnsichtItemsadd(TextUebersetzen("Details")); };
    binde(kCallNummer);
    ToLayoutBrow::BrowserVo4(liste);
    ASSERT_NE(liste->SortListNeu, nullptr);
    ASSERT_NE(liste->SortlistMenu, nullptr);
    // Three columns of 10, 10 and 5 items.
    ASSERT_EQ(liste->SortlistMenu->Items()->Count(), 25);
    for (int i = 0; i < 25; ++i)
        EXPECT_EQ(liste->SortlistMenu->Items()->Items(i)->Break == TMenuBreak::mbBarBreak, i == 10 || i == 20) << i;
    EXPECT_EQ(liste->SortlistItemIndex(), 7);
    EXPECT_EQ(liste->SortListNeu->Caption(), "Sortierung 8");
    EXPECT_FALSE(liste->SortList2KeyOhneAction);
    // One view: the view button hides.
    EXPECT_FALSE(liste->AnsichtNeu->Visible());
    EXPECT_EQ(liste->AnsichtNeu->Caption(), TextUebersetzen("Ansicht"));
    EXPECT_FALSE(liste->_SortList->Visible());
    EXPECT_TRUE(liste->SortListNeu->Visible());
    EXPECT_EQ(liste->SortListNeu->Height(), 26);
    EXPECT_EQ(liste->ImageSortierung->Left(), 5);
    EXPECT_TRUE(liste->vo5layout);
    EXPECT_FALSE(grid()->DefaultDrawing);
    EXPECT_FALSE(grid()->Options.goHorzLine);
    // A menu item chooses its sort order.
    liste->SortlistMenu->Items()->Items(3)->Click();
    EXPECT_EQ(liste->GetCurrentKeyNr(), kNummer);
    EXPECT_EQ(liste->SortListNeu->Caption(), "Sortierung 4");
    EXPECT_TRUE(liste->SortlistMenu->Items()->Items(3)->Checked);
    EXPECT_FALSE(liste->SortlistMenu->Items()->Items(7)->Checked);
}

TEST_F(NeuerFuss, NoEntryForTheKeyNoChoiceAndTwoViewsShowTheViewButton) {
    Setups().getLayout()->Blinde = true;
    fenster();
    liste->OnSortList2Key = [](int, TKeyStr&, TKeyStr&) { return 3; };
    liste->OnInitAnsicht = [this] {
        liste->InitAnsichtDirekt({ebrLayoutKurz, ebrLayoutLang, ebrLayoutIcons}, ebrLayoutLang);
    };
    binde(kNummer);
    ToLayoutBrow::BrowserVo4(liste);
    for (int i = 0; i < liste->SortlistMenu->Items()->Count(); ++i)
        EXPECT_FALSE(liste->SortlistMenu->Items()->Items(i)->Checked) << i;
    EXPECT_TRUE(liste->AnsichtNeu->Visible());
    ASSERT_EQ(liste->AnsichtMenu->Items()->Count(), 3);
    // Accessible mode: the grids keep their own drawing.
    EXPECT_TRUE(grid()->DefaultDrawing);
    // The view popup switches the layout.
    liste->AnsichtMenu->Items()->Items(0)->Click();
    EXPECT_EQ(liste->brLayout, ebrLayoutKurz);
}

// The window in the Vo5 look with the new foot, grabbed at a narrow and a wide width
// (into the folder named by ZV_LISTE_BILD when it is set).
TEST_F(NeuerFuss, TheWindowShowsTheWholeFootNarrowAndWide) {
    const char* ordner = std::getenv("ZV_LISTE_BILD");
    for (int b : {190, 640}) {
        fenster(b, 320);
        form->SetCaption("Liste");
        liste->OnInitAnsicht = [this] {
            liste->InitAnsichtDirekt({ebrLayoutKurz, ebrLayoutLang, ebrLayoutIcons}, ebrLayoutLang);
        };
        liste->OnBrowTextausZelle = [](TComponent*, int, int, const std::string&) {};
        binde(kNummer);
        ToLayoutBrow::BrowserVo4(liste);
        zeige();
        QApplication::processEvents();
        EXPECT_TRUE(liste->SortListNeu->Visible());
        EXPECT_TRUE(liste->SuchFeld->Visible());
        EXPECT_TRUE(liste->AnsichtNeu->Visible());
        for (TControl* c : {static_cast<TControl*>(liste->SortListNeu), static_cast<TControl*>(liste->SuchFeld),
                            static_cast<TControl*>(liste->AnsichtNeu)})
            EXPECT_LE(c->Left() + c->Width(), liste->FooterPanel->ClientWidth()) << b;
        const QImage bild = form->Widget()->grab().toImage();
        const std::filesystem::path ziel =
            (ordner ? std::filesystem::path(ordner) : dir.path()) / ("liste_neuer_fuss_" + std::to_string(b) + ".png");
        ASSERT_TRUE(bild.save(QString::fromStdString(ziel.string())));
        form.reset();
    }
}

// With the program's menu look installed, the sort popup opened by the new sort button
// is drawn by the look painter: the ticked entry in the caption panel colour made 50 %
// lighter, the others white (the menu's own drawing would use the window colours).
TEST_F(NeuerFuss, TheSortPopupIsDrawnInTheProgramsMenuLook) {
    struct Zurueck {
        decltype(TzvBrow::MenuDrawHook) draw = TzvBrow::MenuDrawHook;
        decltype(TzvBrow::MenuMeasureHook) measure = TzvBrow::MenuMeasureHook;
        decltype(ToLayout::MenueBildHook) bild = ToLayout::MenueBildHook;
        zv::vcl::TColor panel = Setups().getLayout()->EingCaptionPanelColor_gc;
        ~Zurueck() {
            TzvBrow::MenuDrawHook = draw;
            TzvBrow::MenuMeasureHook = measure;
            ToLayout::MenueBildHook = bild;
            Setups().getLayout()->EingCaptionPanelColor_gc = panel;
        }
    } zurueck;
    Setups().getLayout()->EingCaptionPanelColor_gc = 0x00A05020;
    ToLayoutBrow::InstalliereMenueZeichnung();
    sortierungen = {"Nummer", "Call", "Datum"};
    fenster();
    liste->OnSortList2Key = [](int i, TKeyStr&, TKeyStr&) { return i == 1 ? kCallNummer : kNummer; };
    binde(kCallNummer);
    ToLayoutBrow::BrowserVo4(liste);
    zeige();
    TPopupMenu* menue = liste->SortlistMenu;
    ASSERT_NE(menue, nullptr);
    ASSERT_TRUE(menue->Items()->Items(1)->Checked);
    QImage bild;
    QTimer::singleShot(0, [&] {
        if (QWidget* w = menue->PopupWindow()) {
            bild = w->grab().toImage();
            QTest::keyClick(w, Qt::Key_Escape);
        }
    });
    liste->SortListNeu->Click();
    ASSERT_FALSE(bild.isNull());
    const char* ordner = std::getenv("ZV_LISTE_BILD");
    const std::filesystem::path ziel = (ordner ? std::filesystem::path(ordner) : dir.path()) / "liste_sortmenue.png";
    EXPECT_TRUE(bild.save(QString::fromStdString(ziel.string())));
    const auto orte = menue->Layout();
    ASSERT_EQ(orte.size(), 3u);
    auto farbe = [&](int i) {
        const TRect z = orte[static_cast<std::size_t>(i)].rect;
        return bild.pixelColor(z.Right - 5, (z.Top + z.Bottom) / 2);
    };
    const zv::vcl::TColor getickt = ToGrafik::GetColorProzent_gc(0x00A05020, 50);
    EXPECT_EQ(farbe(1), QColor(getickt & 0xFF, (getickt >> 8) & 0xFF, (getickt >> 16) & 0xFF));
    EXPECT_EQ(farbe(0), QColor(0xFF, 0xFF, 0xFF));
    EXPECT_EQ(farbe(2), QColor(0xFF, 0xFF, 0xFF));
}

} // namespace
