// The browse list's footer bar at narrow and wide widths and three resolutions, in the
// classic look and in the new look (with the sort and view buttons made as the look
// painter makes them); the sort and view lists; the column keys of the header.
#include "liste_fixture.h"

#include "base/texttable.h"
#include "kit/scaling.h"

#include <QFontMetrics>
#include <QImage>
#include <QWidget>
#include <cstdlib>
#include <filesystem>

using namespace listentest;
using namespace zv::vcl;

namespace {

struct Fussleiste : ListenFixture {
    void TearDown() override {
        ToWinskal::SetDpiSource(nullptr);
        ListenFixture::TearDown();
    }
    // The window at a resolution; the list scales with it.
    void aufloesung(int dpi) {
        ToWinskal::SetDpiSource([dpi] { return dpi; });
        form->Form_neuscaled = true;
    }
    int S(int n) const { return form->Wert2ScreenX(n, false); }
    // The new look's buttons, pictures and menus, as the look painter makes them.
    void neuerLook() {
        liste->SortlistMenu = new TPopupMenu(liste);
        liste->AnsichtMenu = new TPopupMenu(liste);
        for (int i = 0; i < liste->SortListItemsCount(); ++i) {
            auto* it = new TMenuItem(liste);
            it->SetCaption(liste->SortListItems(i));
            it->RadioItem = true;
            liste->SortlistMenu->Items()->Add(it);
        }
        liste->SortListNeu = new TzvBitBtn(liste);
        liste->SortListNeu->SetParent(liste->FooterPanel);
        liste->SortListNeu->SetBounds(0, 0, liste->_SortList->Width(), S(26));
        liste->SortListNeu->SetzvMenue(liste->SortlistMenu);
        liste->AnsichtNeu = new TzvBitBtn(liste);
        liste->AnsichtNeu->SetParent(liste->FooterPanel);
        liste->AnsichtNeu->SetCaption(TextUebersetzen("Ansicht"));
        liste->AnsichtNeu->SetBounds(0, 0, S(70), S(26));
        liste->AnsichtNeu->SetzvMenue(liste->AnsichtMenu);
        liste->ImageSortierung->SetAutoSize(false);
        liste->ImageSortierung->SetBounds(0, 0, 16, 16);
        liste->footerpanelobrand = S(6);
        liste->_SortList->SetVisible(false);
        liste->InitAnsichtDirekt({ebrLayoutKurz, ebrLayoutLang, ebrLayoutIcons}, ebrLayoutLang);
        liste->SetAnsichtVisible(true);
    }
    void breite(int b) {
        liste->SetAlign(TAlign::alNone);
        liste->SetBounds(0, 0, b, 300);
        liste->AnpassungPanels();
    }
    std::vector<TControl*> fussControls() const {
        std::vector<TControl*> r{liste->SortLabel,         liste->_SortList,    liste->ImageSortierung,
                                 liste->ImageSchnellsuche, liste->SuchFeld,     liste->cSuchfeldSQL,
                                 liste->cSuchfeldJahr,     liste->ToolbarHR,    liste->EditButton,
                                 liste->Closebutton2};
        if (liste->SortListNeu) r.push_back(liste->SortListNeu);
        if (liste->AnsichtNeu) r.push_back(liste->AnsichtNeu);
        return r;
    }
    // Every shown control lies whole inside the bar and none covers another.
    void alleSichtbarUndFrei(const std::string& fall) {
        const int W = liste->FooterPanel->ClientWidth(), H = liste->FooterPanel->Height();
        static const char* const namen[] = {"label", "combo", "sortpic", "searchpic", "search", "zeile",
                                            "year",  "toolbar", "edit", "close2", "sortbtn", "viewbtn"};
        std::vector<TControl*> alle = fussControls(), sichtbar;
        std::vector<std::string> n;
        for (std::size_t i = 0; i < alle.size(); ++i)
            if (alle[i]->Visible()) {
                sichtbar.push_back(alle[i]);
                n.push_back(namen[i]);
            }
        for (TControl* c : sichtbar) {
            EXPECT_GE(c->Left(), 0) << fall << " " << c->Left() << "," << c->Top();
            EXPECT_GE(c->Top(), 0) << fall << " " << c->Left() << "," << c->Top();
            EXPECT_LE(c->Left() + c->Width(), W) << fall << " " << c->Left() << "," << c->Top();
            EXPECT_LE(c->Top() + c->Height(), H) << fall << " " << c->Left() << "," << c->Top();
        }
        for (std::size_t i = 0; i < sichtbar.size(); ++i)
            for (std::size_t j = i + 1; j < sichtbar.size(); ++j) {
                const TControl *a = sichtbar[i], *b = sichtbar[j];
                const bool getrennt = a->Left() + a->Width() <= b->Left() || b->Left() + b->Width() <= a->Left() ||
                                      a->Top() + a->Height() <= b->Top() || b->Top() + b->Height() <= a->Top();
                EXPECT_TRUE(getrennt) << fall << ": " << n[i] << " " << a->Left() << "," << a->Top() << " " << a->Width()
                                      << "x" << a->Height() << " and " << n[j] << " " << b->Left() << ","
                                      << b->Top() << " " << b->Width() << "x" << b->Height();
            }
    }
};

TEST_F(Fussleiste, TheWholeFooterFitsEveryWidthInBothLooksAtThreeResolutions) {
    fuelle(30);
    for (bool neu : {false, true})
        for (int dpi : {96, 120, 144})
            for (int b : {150, 250, 600}) {
                fenster(700, 400);
                aufloesung(dpi);
                liste->OnBrowTextausZelle = [](TComponent*, int, int, const std::string&) {};
                binde();
                if (neu) neuerLook();
                breite(b);
                const std::string fall = std::string(neu ? "new " : "classic ") + std::to_string(dpi) + " dpi " +
                                         std::to_string(b);
                alleSichtbarUndFrei(fall);
                EXPECT_TRUE(liste->SuchFeld->Visible()) << fall;
                EXPECT_TRUE(neu ? liste->SortListNeu->Visible() : liste->_SortList->Visible()) << fall;
                if (neu) {
                    EXPECT_TRUE(liste->AnsichtNeu->Visible()) << fall;
                }
                if (b < S(200)) {
                    // Narrow: the second close button under the search field in its width.
                    EXPECT_FALSE(liste->ToolbarHR->Visible()) << fall;
                    EXPECT_TRUE(liste->Closebutton2->Visible()) << fall;
                    EXPECT_EQ(liste->Closebutton2->Left(), liste->SuchFeld->Left()) << fall;
                    EXPECT_EQ(liste->Closebutton2->Width(), liste->SuchFeld->Width()) << fall;
                    EXPECT_GT(liste->Closebutton2->Top(), liste->SuchFeld->Top()) << fall;
                } else {
                    // The new look gives the tool bar up when the sort and search do not fit.
                    if (!neu || (b == 600 && dpi == 96)) {
                        EXPECT_TRUE(liste->ToolbarHR->Visible()) << fall;
                    }
                    EXPECT_FALSE(liste->Closebutton2->Visible()) << fall;
                }
                form.reset();
            }
}

TEST_F(Fussleiste, ClassicWidthsFollowTheFreeWidthAndNarrowBarsUseMoreLines) {
    fuelle(30);
    struct Fall {
        int breite;
        int sortW, suchW;
        bool toolbarEigeneZeile, sucheUnterSortierung;
    };
    // Free width = bar width - 90 (the tool bar): 510 > 220: 100/100; 210 > 200: 80/100;
    // 160: 75/60. At 300 and 250 the label leaves and the box (then showing "Sortierung",
    // about 86 wide) is followed by the search picture, field and the 50 wide "Zeile"
    // box (8 + 2 + 86 + 16 + 100 + 4 + 50 = 266 at 300, 226 at 250) and the tool bar
    // (90): too wide, the tool bar moves up.
    const Fall faelle[] = {{600, 100, 100, false, false},
                           {300, 80, 100, true, false},
                           {250, 75, 60, true, false},
                           {150, 75, 60, false, true}};
    for (const Fall& f : faelle) {
        fenster(700, 400);
        binde();
        ASSERT_EQ(liste->ImageSchnellsuche->Width(), 16);
        breite(f.breite);
        if (f.breite == 600) {
            EXPECT_EQ(liste->_SortList->Width(), f.sortW);
        } else {
            // Without the label the box shows "Sortierung" and is wide enough for it.
            EXPECT_EQ(liste->_SortList->Text(), TextUebersetzen("Sortierung")) << f.breite;
            const int text = QFontMetrics(liste->_SortList->Widget()->font())
                                 .horizontalAdvance(QString::fromLatin1(TextUebersetzen("Sortierung").c_str()));
            EXPECT_GE(liste->_SortList->Width(), std::max(f.sortW, text + 30)) << f.breite;
            EXPECT_LE(liste->_SortList->Width(), std::max(f.sortW, text + 32)) << f.breite;
        }
        EXPECT_EQ(liste->SuchFeld->Width(), f.suchW) << f.breite;
        const bool tbOben = liste->ToolbarHR->Visible() && liste->ToolbarHR->Top() + liste->ToolbarHR->Height() <=
                                                               liste->_SortList->Top();
        EXPECT_EQ(tbOben, f.toolbarEigeneZeile) << f.breite;
        if (tbOben) {
            EXPECT_EQ(liste->ToolbarHR->Left(), (f.breite - 90) / 2) << f.breite;
        }
        EXPECT_EQ(liste->SuchFeld->Top() > liste->_SortList->Top(), f.sucheUnterSortierung) << f.breite;
        if (f.breite == 600) {
            EXPECT_TRUE(liste->SortLabel->Visible());
            EXPECT_EQ(liste->_SortList->Left(), liste->SortLabel->Left() + liste->SortLabel->Width() + 9);
            EXPECT_EQ(liste->ToolbarHR->Left(), 600 - 90 - 4);
            EXPECT_EQ(liste->SuchFeld->Left(), 8 + liste->_SortList->Left() + 100 + 16);
            EXPECT_EQ(liste->_SortList->Style(), TComboBoxStyle::csDropDownList);
        } else {
            EXPECT_FALSE(liste->SortLabel->Visible()) << f.breite;
            EXPECT_EQ(liste->_SortList->Left(), 2) << f.breite;
        }
        form.reset();
    }
}

TEST_F(Fussleiste, NewLookPlacesPictureLabelButtonAndSearchFieldFromTheLeft) {
    fuelle(30);
    fenster(700, 400);
    binde();
    neuerLook();
    breite(600);
    // Sort picture 5, label 10 after it, the button 2 after the label, the search
    // picture 10 after the button and the field 5 after the picture.
    EXPECT_EQ(liste->ImageSortierung->Left(), 5);
    const int label = 5 + 16 + 10;
    EXPECT_EQ(liste->SortLabel->Left(), label);
    const int basis = label + liste->SortLabel->Width();
    EXPECT_EQ(liste->SortListNeu->Left(), 2 + basis);
    EXPECT_EQ(liste->ImageSchnellsuche->Left(), 10 + basis + liste->SortListNeu->Width());
    EXPECT_EQ(liste->SuchFeld->Left(), 5 + liste->ImageSchnellsuche->Left() + 16);
    EXPECT_EQ(liste->ToolbarHR->Left(), 600 - 90 - 7);
    // The view button after the "Zeile" box; the search field keeps its 100.
    EXPECT_EQ(liste->cSuchfeldSQL->Left(), liste->SuchFeld->Left() + liste->SuchFeld->Width() + 4);
    EXPECT_EQ(liste->AnsichtNeu->Left(), liste->cSuchfeldSQL->Left() + liste->cSuchfeldSQL->Width() + 10);
    EXPECT_EQ(liste->SuchFeld->Width(), 100);
    // All in one line.
    for (TControl* c : {static_cast<TControl*>(liste->SuchFeld), static_cast<TControl*>(liste->AnsichtNeu),
                        static_cast<TControl*>(liste->ToolbarHR)})
        EXPECT_LT(c->Top(), liste->footerpanelheight);
}

// ---- Sort and view lists ------------------------------------------------------------------------------

TEST_F(Fussleiste, OneSortOrderHidesTheSelectorAndSelectsIt) {
    fuelle(5);
    sortierungen = {"Nummer"};
    fenster();
    binde();
    EXPECT_FALSE(liste->SortlistVisible());
    EXPECT_FALSE(liste->SortlistEnabled());
    EXPECT_EQ(liste->_SortList->ItemIndex(), -1); // the binding clears the choice afterwards
    liste->InitSortList();
    EXPECT_EQ(liste->SortlistItemIndex(), 0);
    sortierungen = {"Nummer", "Call"};
    liste->InitSortList();
    EXPECT_TRUE(liste->SortlistVisible());
    EXPECT_TRUE(liste->SortlistEnabled());
}

TEST_F(Fussleiste, MenusStartColumnsEveryTenItemsAndReadTheTickedItem) {
    fuelle(5);
    fenster();
    binde();
    liste->SortlistMenu = new TPopupMenu(liste);
    liste->AnsichtMenu = new TPopupMenu(liste);
    liste->Sortlistitemsclear();
    for (int i = 1; i <= 25; ++i) liste->SortlistItemsadd("Sortierung " + std::to_string(i));
    ASSERT_EQ(liste->SortlistMenu->Items()->Count(), 25);
    for (int i = 0; i < 25; ++i)
        EXPECT_EQ(liste->SortlistMenu->Items()->Items(i)->Break == TMenuBreak::mbBarBreak, i == 10 || i == 20) << i;
    // Nothing ticked reads 0; a tick reads its index.
    EXPECT_EQ(liste->SortlistItemIndex(), 0);
    liste->SetSortlistItemIndex(13);
    EXPECT_EQ(liste->SortlistItemIndex(), 13);
    EXPECT_TRUE(liste->SortlistMenu->Items()->Items(13)->Checked);
    EXPECT_FALSE(liste->SortlistMenu->Items()->Items(0)->Checked);
    // Replacing a text names the menu item.
    EXPECT_EQ(liste->ChangeSortlistItems("Sortierung 4", "Vierte"), 3);
    EXPECT_EQ(liste->SortListItems(3), "Vierte");
    EXPECT_EQ(liste->SortlistMenu->Items()->Items(3)->Caption(), "Vierte");
    EXPECT_EQ(liste->ChangeSortlistItems("fehlt", "x"), 0);
    // A view added twice: one entry, one item.
    liste->AnsichtItemsadd("Details");
    liste->AnsichtItemsadd("Details");
    EXPECT_EQ(liste->AnsichtItemsCount(), 1);
    EXPECT_EQ(liste->AnsichtMenu->Items()->Count(), 1);
    // Indexes outside the lists tick nothing and read nothing past the end.
    liste->SetAnsichtItemIndex(5);
    EXPECT_FALSE(liste->AnsichtMenu->Items()->Items(0)->Checked);
    EXPECT_EQ(liste->AnsichtItems(5), "");
    EXPECT_EQ(liste->SortListItems(-1), "");
}

TEST_F(Fussleiste, ColumnKeysAskTheHostOnlyInDetails) {
    fuelle(5);
    fenster();
    binde();
    int gefragt = 0;
    bool ohneAktion = false;
    liste->OnSortList2Key = [&](int i, TKeyStr&, TKeyStr&) {
        ++gefragt;
        ohneAktion = liste->SortList2KeyOhneAction;
        return i == 0 ? kNummer : i == 1 ? kCallNummer : 0;
    };
    // Column 0 sorts by call and number (entry 1), column 1 by number (entry 0),
    // column 2 by no key.
    EXPECT_EQ(liste->GetCol2KeyVis(0), 1);
    EXPECT_TRUE(ohneAktion);
    EXPECT_FALSE(liste->SortList2KeyOhneAction);
    EXPECT_EQ(liste->GetCol2KeyVis(1), 0);
    gefragt = 0;
    EXPECT_EQ(liste->GetCol2KeyVis(2), -1);
    EXPECT_EQ(gefragt, 0);
    EXPECT_TRUE(liste->GetCol2CurKeyVis(1));
    EXPECT_FALSE(liste->GetCol2CurKeyVis(0));
    liste->brLayout = ebrLayoutKurz;
    EXPECT_EQ(liste->GetCol2KeyVis(0), -1);
    EXPECT_FALSE(liste->GetCol2CurKeyVis(1));
    EXPECT_EQ(gefragt, 0);
    liste->brLayout = ebrLayoutLang;
}

// The footer looked at: a narrow and a wide window, grabbed into PNGs (into the folder
// named by ZV_LISTE_BILD when it is set).
TEST_F(Fussleiste, NarrowAndWideWindowsShowTheWholeFooter) {
    fuelle(100);
    const char* ordner = std::getenv("ZV_LISTE_BILD");
    for (bool neu : {false, true})
        for (int b : {180, 260, 640}) {
            fenster(b, 300);
            form->SetCaption("Liste");
            liste->OnBrowTextausZelle = [](TComponent*, int, int, const std::string&) {};
            binde();
            if (neu) neuerLook();
            zeige();
            liste->AnpassungPanels();
            QApplication::processEvents();
            const QImage bild = form->Widget()->grab().toImage();
            ASSERT_FALSE(bild.isNull());
            const std::filesystem::path ziel = (ordner ? std::filesystem::path(ordner) : dir.path()) /
                                               ("fuss_" + std::string(neu ? "neu_" : "klassisch_") +
                                                std::to_string(b) + ".png");
            ASSERT_TRUE(bild.save(QString::fromStdString(ziel.string())));
            form.reset();
        }
}

} // namespace
