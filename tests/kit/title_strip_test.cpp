// Title strips, subtitle bars, the separator line of a button row and the main window's
// bottom area of the Vo5 look, built on real panels offscreen.
#include "base/texttable.h"
#include "kit/button.h"
#include "kit/colours.h"
#include "kit/look.h"
#include "kit/panel.h"
#include "kit/picture_store.h"
#include "kit/scaling.h"
#include "platform/vcl/drawn_controls.h"
#include "platform/vcl/std_controls.h"
#include "demo_form.h"
#include "screen_fixture.h"
#include "store/setups.h"
#include "style_stub.h"

#include <QWidget>
#include <gtest/gtest.h>

#include <memory>

using namespace zv::vcl;
using Farbe = zv::vcl::TColor;

namespace {

// Collects the direct children of p that are a T or derived from it, in the order of the controls.
// Hidden ones are left out unless nurSichtbare is false, which is how the tests see that a
// designed control was hidden: it drops out of the list. Grandchildren are not searched.
template <class T>
std::vector<T*> kinder(TWinControl* p, bool nurSichtbare = true) {
    std::vector<T*> out;
    for (int i = 0; i < p->ControlCount(); ++i)
        if (auto* t = dynamic_cast<T*>(p->Controls(i)); t && (!nurSichtbare || t->Visible())) out.push_back(t);
    return out;
}

// Gives each test a 500 x 400 form at 96 dpi on a simulated screen of 1024. The layout settings,
// the dpi source, the style provider and the text table are global, so whatever a test changes
// there has to be undone in TearDown.
class Leiste : public ::testing::Test {
protected:
    void SetUp() override {
        // Set before the form is created, so that the form is already built at 96 dpi.
        ToWinskal::SetDpiSource([] { return 96; });
        form = CreateForm<TzvForm>(nullptr);
        form->SetBounds(0, 0, 500, 400);
        form->SetCaption("Fenster");
    }
    void TearDown() override {
        ToWinskal::SetDpiSource(nullptr);
        // A provider may be a local object of the test body and is gone by now. Clearing it here
        // also covers a test that an ASSERT ended early.
        SetStyleProvider(nullptr);
        *Setups().getLayout() = layoutAlt;
        zv::texttable::setEntriesForTest({});
    }
    // The form is passed as owner while auf becomes the parent, so a panel may sit deep in the
    // tree and still belong to the form. The name is set when one is given, since some of the
    // layout code goes by names such as "panelCaption".
    TPanel* panel(TWinControl* auf, const std::string& name = "") {
        auto* p = new TPanel(form.get());
        if (!name.empty()) p->SetName(name);
        p->SetParent(auf);
        return p;
    }
    TLabel* label(TWinControl* auf, const std::string& caption, const std::string& name = "") {
        auto* l = new TLabel(form.get());
        if (!name.empty()) l->SetName(name);
        l->SetParent(auf);
        l->SetCaption(caption);
        return l;
    }
    // Copied while the fixture is constructed, before a test body can change the settings;
    // TearDown writes it back.
    ToSetupLayout layoutAlt = *Setups().getLayout();
    kittest::TestScreen bildschirm{1024};
    std::unique_ptr<TzvForm> form;
};

} // namespace

// The strip holds a designed label, but the label lCaption1 on the form takes precedence as the
// source of the title.
TEST_F(Leiste, DialogTitleStripCarriesTheCaptionLabelOnALightRamp) {
    ToSetupLayout& L = *Setups().getLayout();
    L.LayoutVo5 = 1;
    L.EingCaptionPanelColor_gc = 0x55BFFF;
    TPanel* kopf = panel(form.get(), "panelCaption");
    label(kopf, "alter Kopf");
    label(form.get(), "Kontakt bearbeiten", "lCaption1");
    ToLayout::FormLayout(form.get(), false);

    // The strip now shows the title, so the window caption is emptied.
    EXPECT_EQ(form->Caption(), "");
    EXPECT_EQ(kopf->Align(), TAlign::alTop);
    EXPECT_EQ(kopf->Height(), 40);
    auto verlaeufe = kinder<TzvGradient>(kopf);
    ASSERT_EQ(verlaeufe.size(), 2u);
    EXPECT_EQ(verlaeufe[0]->Align(), TAlign::alTop);
    EXPECT_EQ(verlaeufe[0]->Height(), 13);
    // The expected colours lie about 80, 25 and 40 percent of the way from 0x55BFFF to white. For
    // the first byte, 0x55 = 85: 85 + 0.8 x 170 = 221 = 0xDD, 85 + 0.25 x 170 = 127 = 0x7F and 85
    // + 0.4 x 170 = 153 = 0x99.
    EXPECT_EQ(verlaeufe[0]->StartColor, 0xDDF2FFu);
    EXPECT_EQ(verlaeufe[0]->EndColor, 0x7FCFFFu);
    EXPECT_EQ(verlaeufe[1]->Align(), TAlign::alClient);
    // Start and end are the same, so the lower part is a flat area. It fills what the upper ramp
    // leaves, 40 - 13 = 27 pixels.
    EXPECT_EQ(verlaeufe[1]->StartColor, 0x99D9FFu);
    EXPECT_EQ(verlaeufe[1]->EndColor, 0x99D9FFu);
    auto titel = kinder<TLabel>(kopf);
    ASSERT_EQ(titel.size(), 1u); // the designed label is hidden
    EXPECT_EQ(titel[0]->Caption(), "Kontakt bearbeiten");
    EXPECT_EQ(titel[0]->Font().Name, "Segoe UI");
    EXPECT_EQ(titel[0]->Font().Size(), 14);
    EXPECT_FALSE(titel[0]->Font().Style.bold);
    EXPECT_EQ(titel[0]->Left(), 16);
    EXPECT_EQ(titel[0]->Top(), 8);
}

// The strip has no label of its own here, so the search goes on into its child panels. The first
// of them holds an empty label, which must not count as a title.
TEST_F(Leiste, TitleFallsBackToChildPanelLabelThenToTheWindowCaption) {
    TPanel* kopf = panel(form.get(), "panelCaption");
    TPanel* leer = panel(kopf);
    label(leer, "");
    TPanel* innen = panel(kopf);
    label(innen, "Aus dem Unterpanel");
    ToLayout::ErstelleTitelGradientenVo5(form.get(), kopf, false, false, true, true);
    auto titel = kinder<TLabel>(kopf);
    ASSERT_EQ(titel.size(), 1u);
    EXPECT_EQ(titel[0]->Caption(), "Aus dem Unterpanel");
    // The name is "lCaption1l" followed by the name of the strip's panel. PagesSetCaption later
    // finds its target through a label named this way.
    EXPECT_EQ(titel[0]->Name(), "lCaption1lpanelCaption");
    EXPECT_TRUE(kinder<TPanel>(kopf).empty()); // child panels hidden

    // Without any label the strip shows the window caption, on a panel of its own.
    auto zweites = CreateForm<TzvForm>(nullptr);
    zweites->SetCaption("Nur Fensterkopf");
    // With no panel given the function creates one on the form, which is why the form ends up with
    // exactly one control.
    ToLayout::ErstelleTitelGradientenVo5(zweites.get(), nullptr, false, false, true, false);
    ASSERT_EQ(zweites->ControlCount(), 1);
    auto* neu = dynamic_cast<TPanel*>(zweites->Controls(0));
    ASSERT_NE(neu, nullptr);
    auto titel2 = kinder<TLabel>(neu);
    ASSERT_EQ(titel2.size(), 1u);
    EXPECT_EQ(titel2[0]->Caption(), "Nur Fensterkopf");
    EXPECT_EQ(titel2[0]->Left(), 20);
    EXPECT_EQ(zweites->Caption(), "");
}

// "Diplome" gets no picture while "Awards" does, because that rule compares with the translated
// word. "Logbuch-Auswahl" contains "Logbuch" as well but must get the picture of its own rule, so
// the order of the rules counts.
TEST_F(Leiste, PageTitlePicturesFollowTheRulesInOrder) {
    // "DX-Cluster" is compared untranslated, so an English table changes nothing for it.
    zv::texttable::setEntriesForTest({"DX-Cluster---;---DX cluster", "Diplome---;---Awards"});
    struct Fall {
        const char* titel;
        // An empty name means that the title has no picture.
        const char* bild;
    } faelle[] = {
        {"Logbuch 2024", "imghauptlistewgross"},    {"Logbuch-Auswahl", "imghauptdiplomwgross"},
        {"DX-Cluster", "imghauptdxclusterwgross"},  {"Awards", "imghauptdiplomwgross"},
        {"Diplome", ""},                            {"DL1ABC-QSL-Manager", "imghauptlistewgross"},
        {"Satellitenkarte", "imghauptsatwgross"},   {"2 ausgewählte QSOs", "imghauptlogcheckwgross"},
        {"Irgendwas", ""},
    };
    for (const Fall& f : faelle) EXPECT_EQ(ToLayout::TitelBildname(f.titel), f.bild) << f.titel;
}

TEST_F(Leiste, FullPageTitlePlacesItsPictureAtTheFoot) {
    // The title builder is not handed this store but has to show its picture, so the store is
    // created before the strip and lives until the comparison is done.
    TFormBildressourcen store(nullptr);
    TPanel* kopf = panel(form.get(), "PanelDXOben");
    label(kopf, "Logbook 2024"); // as the translation walk leaves "Logbuch"
    ToLayout::ErstelleTitelGradientenVo5(form.get(), kopf, false, true, false, false);
    EXPECT_EQ(kopf->Height(), 60);
    EXPECT_EQ(form->Caption(), "Fenster"); // kept on the full page
    // The full page has a paint panel in place of the two ramps; picture and title are children of
    // that panel and not of the strip.
    EXPECT_TRUE(kinder<TzvGradient>(kopf).empty());
    auto flaechen = kinder<TzvPaintPanel>(kopf);
    ASSERT_EQ(flaechen.size(), 1u);
    EXPECT_EQ(flaechen[0]->Muster(), enumPaintPanelMuster::ePaintPSeiten);
    auto bilder = kinder<TImage>(flaechen[0]);
    ASSERT_EQ(bilder.size(), 1u);
    EXPECT_EQ(bilder[0]->Picture(), store.Bild("imghauptlistewgross")->Picture());
    EXPECT_EQ(bilder[0]->Height(), 48);
    EXPECT_EQ(bilder[0]->Top(), 12); // 60 - 48
    EXPECT_EQ(bilder[0]->Left(), 30);
    auto titel = kinder<TLabel>(flaechen[0]);
    ASSERT_EQ(titel.size(), 1u);
    EXPECT_EQ(titel[0]->Caption(), "Logbook 2024");
    EXPECT_EQ(titel[0]->Font().Size(), 20);
    // 16 + 30 + 48 = 94: the usual indent of 16, moved right by the picture's left edge and its 48
    // pixels.
    EXPECT_EQ(titel[0]->Left(), 16 + 30 + 48);
    // Placed from below: whatever height the font gives, the label ends 2 pixels above the foot of
    // the strip, at 58.
    EXPECT_EQ(titel[0]->Top(), 60 - titel[0]->Height() - 2);
}

TEST_F(Leiste, SubtitleBarMovesToFifteenKeepingItsRightEdge) {
    ToSetupLayout& L = *Setups().getLayout();
    L.HGColor_gc = 0xFFFFFF;
    TPanel* unter = panel(form.get());
    unter->SetBounds(8, 50, 200, 20);
    TLabel* l = label(unter, "Optionen");
    ToLayout::ErstelleUntertitelVo5(form.get(), unter, true);
    EXPECT_EQ(unter->Left(), 15);
    // The right edge was 8 + 200 = 208. Moving the left edge to 15 without shifting the bar as a
    // whole means a width of 193.
    EXPECT_EQ(unter->Left() + unter->Width(), 208);
    EXPECT_EQ(unter->Height(), 30);
    EXPECT_EQ(unter->Font().Color, ToGrafik::GetColorProzent_gc(0xFFFFFF, -60));
    EXPECT_EQ(l->Align(), TAlign::alLeft);
    EXPECT_EQ(l->Font().Size(), 13);

    // A panel without a label has no subtitle to show, so neither its position nor its height may
    // change.
    TPanel* ohne = panel(form.get());
    ohne->SetBounds(20, 80, 200, 20);
    ToLayout::ErstelleUntertitelVo5(form.get(), ohne, true);
    EXPECT_EQ(ohne->Left(), 20);
    EXPECT_EQ(ohne->Height(), 20);
}

TEST_F(Leiste, ButtonRowUnderAStyleGetsOnlyTheLineAndItsButtonsMove) {
    kittest::EinfacherStil stil(0x303030);
    // The provider is passed by address, so stil has to stay alive for as long as it is set. Its
    // GetElementColor returns false, which makes it a style that is active but has no element
    // colours to offer.
    SetStyleProvider(&stil);
    Setups().getLayout()->LayoutVo5 = 1;
    TPanel* reihe = panel(form.get(), "panelbuttonsvo4");
    reihe->SetBounds(0, 300, 500, 60);
    auto* oben = new TzvBitBtn(form.get());
    oben->SetParent(reihe);
    oben->SetBounds(10, 1, 80, 25);
    auto* tiefer = new TzvBitBtn(form.get());
    tiefer->SetParent(reihe);
    tiefer->SetBounds(100, 10, 80, 25);
    ToLayout::FormLayout(form.get(), false);
    // The shift is not the same for both: the top at 1 moves by 7 to 8, the top at 10 by 5 to 15.
    EXPECT_EQ(oben->Top(), 8);
    EXPECT_EQ(tiefer->Top(), 15);
    auto linien = kinder<TShape>(reihe);
    ASSERT_EQ(linien.size(), 1u);
    EXPECT_EQ(linien[0]->Height(), 1);
    EXPECT_EQ(linien[0]->Align(), TAlign::alTop);
    EXPECT_TRUE(kinder<TzvGradient>(reihe).empty());

    // Without a style the shading strip comes along.
    SetStyleProvider(nullptr);
    TPanel* zweite = panel(form.get());
    ToLayout::SchattenLeiste(form.get(), zweite, true, false, false);
    auto schatten = kinder<TzvGradient>(zweite);
    ASSERT_EQ(schatten.size(), 1u);
    EXPECT_EQ(schatten[0]->Height(), 7);
    // The strip fades into the colour of the panel it lies on, so no edge shows at its lower end.
    EXPECT_EQ(schatten[0]->EndColor, zweite->Color());
}

// ---- Bottom area

namespace {

// The bottom area of a form and the button panel inside it, as FormLayoutVo5 takes them.
struct Unten {
    TzvPaintPanel* unten;
    TzvPaintPanel* knoepfe;
};

// Only the outer panel is aligned. The button panel gets no bounds here, because placing it is the
// job of the function under test. May be called more than once on the same form, each call adding
// another pair.
Unten untenBauen(TzvForm* f) {
    auto* unten = new TzvPaintPanel(f);
    unten->SetParent(f);
    unten->SetAlign(TAlign::alBottom);
    auto* knoepfe = new TzvPaintPanel(f);
    knoepfe->SetParent(unten);
    return {unten, knoepfe};
}

} // namespace

TEST_F(Leiste, BottomAreaOnALargeScreenAt96Dpi) {
    Unten u = untenBauen(form.get());
    auto* hell = new TzvBitBtn(form.get());
    hell->SetParent(u.knoepfe);
    TPanel* dunkel = new TPanel(form.get());
    dunkel->SetParent(u.knoepfe);
    // Cut off from the parent's colour, so that the 0xF0F0F0 given to the button panel further
    // down does not replace the dark one.
    dunkel->SetParentColor(false);
    dunkel->SetColor(0x202020);
    auto* aufDunkel = new TzvBitBtn(form.get());
    aufDunkel->SetParent(dunkel);
    u.knoepfe->SetParentColor(false);
    u.knoepfe->SetColor(0xF0F0F0);

    ToLayout::FormLayoutVo5(nullptr, nullptr, u.unten, u.knoepfe, 130, nullptr, nullptr, form.get(), true, true);
    EXPECT_EQ(u.unten->Height(), 130);
    // The button panel starts at 10 and takes the rest of the area: 130 - 10 = 120.
    EXPECT_EQ(u.knoepfe->Top(), 10);
    EXPECT_EQ(u.knoepfe->Height(), 120);
    auto linien = kinder<TzvGradient>(u.unten);
    ASSERT_EQ(linien.size(), 1u);
    EXPECT_EQ(linien[0]->Height(), 2);
    EXPECT_EQ(linien[0]->StartColor, clWhite);
    auto abstand = kinder<TzvPaintPanel>(u.unten);
    ASSERT_EQ(abstand.size(), 2u); // the spacer and the button panel
    // The list holds the button panel as well, in an order the test does not rely on; the spacer
    // is the one that is not u.knoepfe.
    TzvPaintPanel* spacer = abstand[0] == u.knoepfe ? abstand[1] : abstand[0];
    EXPECT_EQ(spacer->Height(), 30);
    EXPECT_EQ(u.unten->Muster(), enumPaintPanelMuster::ePaintPSeitenHell);
    // The text colour follows the surface a button lies on: black on 0xF0F0F0, white on the nested
    // 0x202020 panel.
    EXPECT_EQ(hell->Font().Color, clBlack);
    EXPECT_EQ(aufDunkel->Font().Color, clWhite);
    EXPECT_EQ(aufDunkel->zeigehauptuntergrund_startseiten, 2);

    // A second call adds nothing.
    ToLayout::FormLayoutVo5(nullptr, nullptr, u.unten, u.knoepfe, 130, nullptr, nullptr, form.get(), true, true);
    EXPECT_EQ(kinder<TzvGradient>(u.unten).size(), 1u);
    EXPECT_EQ(kinder<TzvPaintPanel>(u.unten).size(), 2u);
}

TEST_F(Leiste, BottomAreaAt120DpiAndOnASmallScreen) {
    // The fixture's form was made at 96 dpi, so a second form is created after the switch. The
    // check on Wert2ScreenX confirms the factor 1.25 on which the numbers below rest.
    ToWinskal::SetDpiSource([] { return 120; });
    auto f120 = CreateForm<TzvForm>(nullptr);
    ASSERT_EQ(f120->Wert2ScreenX(100, false), 125);
    Unten u = untenBauen(f120.get());
    ToLayout::FormLayoutVo5(nullptr, nullptr, u.unten, u.knoepfe, f120->Wert2ScreenX(130, false), nullptr, nullptr,
                            f120.get(), true, false);
    // 130 x 1.25 = 162.5 comes out as 162 and 10 x 1.25 = 12.5 as 12, which leaves 162 - 12 = 150
    // for the buttons.
    EXPECT_EQ(u.unten->Height(), 162);
    EXPECT_EQ(u.knoepfe->Top(), 12);
    EXPECT_EQ(u.knoepfe->Height(), 150);

    // A scaled window counts as a small screen: 170 shrinks to W(140), the spacer to W(8).
    Unten klein = untenBauen(f120.get());
    ToLayout::FormLayoutVo5(nullptr, nullptr, klein.unten, klein.knoepfe, 170, nullptr, nullptr, f120.get(), true,
                            false);
    // 140 x 1.25 = 175, and for the spacer 8 x 1.25 = 10.
    EXPECT_EQ(klein.unten->Height(), 175);
    for (TzvPaintPanel* p : kinder<TzvPaintPanel>(klein.unten))
        if (p != klein.knoepfe) {
            EXPECT_EQ(p->Height(), 10);
        }

    // At 96 dpi on a screen below 900 pixels.
    ToWinskal::SetDpiSource([] { return 96; });
    // A screen of 768 in place of the fixture's 1024. The fixture's own form can be used again, as
    // it was built at 96 dpi.
    kittest::TestScreen niedrig(768);
    Unten n = untenBauen(form.get());
    ToLayout::FormLayoutVo5(nullptr, nullptr, n.unten, n.knoepfe, 170, nullptr, nullptr, form.get(), true, false);
    EXPECT_EQ(n.unten->Height(), 140);
    // 140 is none of the heights that move the buttons up: top 32, height 140 - 32.
    EXPECT_EQ(n.knoepfe->Top(), 32);
    EXPECT_EQ(n.knoepfe->Height(), 108);
}

// The title is looked for by tags down a nested chain of 10013, 10001 and 10003, and then written
// to labels whose names follow the pattern "lCaption1l" plus a panel name. A label named lCaption2
// is not touched.
TEST_F(Leiste, PageCaptionGoesToTheChangeableTitleLabels) {
    TPanel* seite = panel(form.get());
    TPanel* rahmen = panel(seite);
    rahmen->Tag = 10013;
    TPanel* mitte = panel(rahmen);
    mitte->Tag = 10001;
    label(mitte, "Erste")->Tag = 10003;
    // Two labels carry the same tag; the caption of the later one is the one that arrives.
    label(mitte, "Seitentitel")->Tag = 10003;
    TLabel* ziel = label(form.get(), "alt", "lCaption1lpanelOben");
    TLabel* anderes = label(form.get(), "bleibt", "lCaption2");

    // With false as the last argument the target keeps its text, although the page has a title.
    ToLayout::PagesSetCaption(form.get(), seite, false);
    EXPECT_EQ(ziel->Caption(), "alt");
    ToLayout::PagesSetCaption(form.get(), form.get(), true); // no title right on the form: searched below
    EXPECT_EQ(ziel->Caption(), "Seitentitel");
    EXPECT_EQ(anderes->Caption(), "bleibt");

    TPanel* ohneTitel = panel(form.get());
    // Put back first, as the title from the call before would otherwise still stand there and hide
    // a wrong write.
    ziel->SetCaption("alt");
    ToLayout::PagesSetCaption(form.get(), ohneTitel, true);
    EXPECT_EQ(ziel->Caption(), "alt");
}

// The whole dialog of the new look: strip, picture buttons and the date edit's calendar
// dropping down inside the window.
TEST_F(Leiste, NewLookDialogWithTitleStripPictureButtonsAndCalendar) {
    // Layout and picture store have to be in place before the dialog is made and shown, because
    // strip and button pictures are built from them.
    Setups().getLayout()->LayoutVo5 = 1;
    TFormBildressourcen store(nullptr);
    auto dialog = kittest::makeTitleDemoForm();
    dialog->Show();
    EXPECT_EQ(dialog->Caption(), "");
    auto titel = kinder<TLabel>(dialog->kopf);
    ASSERT_EQ(titel.size(), 1u);
    EXPECT_EQ(titel[0]->Caption(), "QSO bearbeiten");
    for (TzvBitBtn* b : dialog->buttons) EXPECT_FALSE(b->ImageNormal().Empty()) << b->Caption();
    dialog->datum->KalenderKlick();
    ASSERT_TRUE(dialog->datum->KalenderSichtbar());
    // grab paints the widget with its children into a pixmap, so this runs the painting of strip,
    // buttons and open calendar without a real screen.
    const QImage bild = dialog->Widget()->grab().toImage();
    EXPECT_FALSE(bild.isNull());
}
