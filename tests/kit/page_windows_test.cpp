// Page windows of the new look: a menu of tagged panels chooses the tab sheet, the arrow
// keys walk the sheets, the entry under the mouse and the active one are coloured, the
// left picture is a shading of the panel's colour, and the layout fits the menu to the
// window. Windows without entries or sheets are left alone.
#include "kit/base_window.h"
#include "kit/colours.h"
#include "kit/look.h"
#include "kit/maintainer_call.h"
#include "platform/vcl/containers.h"
#include "platform/vcl/std_controls.h"
#include "store/setups.h"

#include <gtest/gtest.h>

using namespace zv::vcl;

namespace {

struct Seiten : testing::Test {
    std::unique_ptr<TzvForm> form = CreateForm<TzvForm>(nullptr);
    TPanel* menue = nullptr;
    TPageControl* pages = nullptr;
    std::vector<TPanel*> eintrag;
    std::vector<TLabel*> label;
    std::uint8_t vo5Vorher = Setups().getLayout()->LayoutVo5;
    std::string callVorher = Setups().GlobCall_.str();

    void SetUp() override {
        Setups().getLayout()->EingCaptionPanelColor_gc = 0x00A05020;
        form->SetBounds(0, 0, 500, 400);
        menue = new TPanel(form.get());
        menue->SetParent(form.get());
        menue->SetBounds(0, 0, 120, 400);
        menue->SetColor(0x00E0E0E0);
        pages = new TPageControl(form.get());
        pages->SetParent(form.get());
        pages->SetBounds(120, 0, 380, 400);
        for (int i = 0; i < 3; ++i) {
            auto* p = new TPanel(form.get());
            p->SetParent(menue);
            p->SetBounds(0, 30 * i, 120, 30);
            p->Tag = 1000 + i;
            auto* l = new TLabel(form.get());
            l->SetParent(p);
            l->Tag = p->Tag;
            l->SetCaption("Seite " + std::to_string(i));
            auto* t = new TTabSheet(form.get());
            t->SetPageControl(pages);
            t->Tag = p->Tag;
            eintrag.push_back(p);
            label.push_back(l);
        }
        pages->SetActivePageIndex(0);
    }
    void TearDown() override {
        Setups().getLayout()->LayoutVo5 = vo5Vorher;
        Setups().GlobCall_.assign(callVorher);
    }
};

TEST_F(Seiten, MenuClicksAndArrowKeysChooseTheSheet) {
    ToLayout::pagesMenueClick(form.get(), pages, eintrag[2]);
    EXPECT_EQ(pages->ActivePageIndex(), 2);
    ToLayout::pagesMenueClick(form.get(), pages, label[1]); // the label carries the tag too
    EXPECT_EQ(pages->ActivePageIndex(), 1);
    ToLayout::pagesMenueClick(form.get(), pages, menue); // not an entry
    EXPECT_EQ(pages->ActivePageIndex(), 1);

    struct Fall {
        int von;
        std::uint16_t key;
        int nach;
    };
    for (const Fall& f : {Fall{0, 40, 1}, Fall{2, 40, 0}, Fall{1, 38, 0}, Fall{0, 38, 0}, Fall{1, 65, 1}}) {
        pages->SetActivePageIndex(f.von);
        ToLayout::pagesIncActivePage(form.get(), pages, f.key);
        EXPECT_EQ(pages->ActivePageIndex(), f.nach) << f.von << " key " << f.key;
    }
    // wrapping goes to the sheet tagged 1001 when none has 1000
    pages->Pages(0)->Tag = 5;
    pages->SetActivePageIndex(2);
    ToLayout::pagesIncActivePage(form.get(), pages, 40);
    EXPECT_EQ(pages->ActivePageIndex(), 1);

    // no sheets, no page control: nothing happens
    TPageControl leer(form.get());
    ToLayout::pagesIncActivePage(form.get(), &leer, 40);
    ToLayout::pagesIncActivePage(form.get(), nullptr, 40);
    ToLayout::pagesMenueClick(form.get(), nullptr, eintrag[0]);
}

TEST_F(Seiten, HoverAndActiveEntryColours) {
    const zv::vcl::TColor h = 0x00A05020;
    for (std::uint8_t vo5 : {0, 1}) {
        Setups().getLayout()->LayoutVo5 = vo5;
        ToLayout::pagesMenueMouseMove(form.get(), label[1]);
        EXPECT_EQ(eintrag[1]->Color(), ToGrafik::GetColorProzent_gc(h, vo5 ? 30 : 60));
        EXPECT_EQ(eintrag[0]->Color(), menue->Color());
        EXPECT_EQ(eintrag[2]->Color(), menue->Color());
    }
    // the active sheet's entry in the highlight colour with contrast text
    Setups().GlobCall_.assign("DL1ABC");
    bool geaendert = false;
    ToLayout::PagesSetMenueColor(form.get(), pages->Pages(2), geaendert);
    EXPECT_TRUE(geaendert);
    EXPECT_EQ(eintrag[2]->Color(), h);
    EXPECT_EQ(label[2]->Font().Color, ToGrafik::GetColorSchwarzWeiss_gc(h));
    EXPECT_EQ(eintrag[1]->Color(), menue->Color());
}

TEST_F(Seiten, MaintainerCallLeavesTheFirstMarkOut) {
    struct Fall {
        const char* call;
        bool wartung;
    };
    for (const Fall& f : {Fall{"ZZ9QXT", true}, Fall{" QX7VRB ", true}, Fall{"", false}, Fall{"DL1ABC", false}}) {
        SCOPED_TRACE(f.call);
        Setups().GlobCall_.assign(f.call);
        EXPECT_EQ(IstWartungsCall(), f.wartung);
        for (TPanel* p : eintrag) p->SetColor(menue->Color());
        bool geaendert = false;
        ToLayout::PagesSetMenueColor(form.get(), pages->Pages(0), geaendert);
        EXPECT_EQ(eintrag[0]->Color() == menue->Color(), f.wartung);
        // the second call marks the entry in every case
        ToLayout::PagesSetMenueColor(form.get(), pages->Pages(0), geaendert);
        EXPECT_NE(eintrag[0]->Color(), menue->Color());
    }
}

TEST(SeitenBild, ShadingOfThePanelColour) {
    const zv::vcl::TColor c = 0x00804020;
    const QImage bild = ToLayout::LinksVerlauf(c, 100, 100);
    ASSERT_EQ(bild.width(), 100);
    auto farbe = [&](int x, int y) {
        const QRgb p = bild.pixel(x, y);
        return static_cast<zv::vcl::TColor>(qRed(p) | (qGreen(p) << 8) | (qBlue(p) << 16));
    };
    // top left: 50 %, raised by 17; bottom left: 50 + 69 = 119 + 17 - 30; top right: 0
    EXPECT_EQ(farbe(0, 0), ToGrafik::GetColorProzent_gc(c, 67));
    EXPECT_EQ(farbe(0, 99), ToGrafik::GetColorProzent_gc(c, 106));
    EXPECT_EQ(farbe(99, 0), ToGrafik::GetColorProzent_gc(c, 0));
    EXPECT_TRUE(ToLayout::LinksVerlauf(c, 0, 10).isNull());
}

TEST_F(Seiten, LayoutFitsTheMenuAndMarksTitles) {
    Setups().getLayout()->LayoutVo5 = 1;
    for (TPanel* p : eintrag) p->SetHeight(300); // far more than the window holds
    auto* titel = new TPanel(form.get());
    titel->SetParent(pages->Pages(0));
    titel->Tag = 10013;
    titel->SetName("panelTitel");
    auto* links = new TPanel(form.get());
    links->SetParent(form.get());
    links->SetName("panellinks");
    links->SetBounds(0, 0, 40, 100);
    ToLayout::FormLayoutPages(form.get(), false, false, true);
    int summe = 0;
    for (TPanel* p : eintrag) summe += p->Height();
    EXPECT_LE(summe, form->ClientHeight());
    EXPECT_TRUE(titel->Visible());
    EXPECT_EQ(titel->Align(), TAlign::alTop);
    bool bild = false;
    for (int i = 0; i < links->ControlCount(); ++i) bild |= dynamic_cast<TImage*>(links->Controls(i)) != nullptr;
    EXPECT_TRUE(bild);
    // a window with no entries at all
    auto leer = CreateForm<TzvForm>(nullptr);
    EXPECT_NO_FATAL_FAILURE(ToLayout::FormLayoutPages(leer.get(), true, false, false));
}

} // namespace
