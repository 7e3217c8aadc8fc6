// The look painter: style colours under a fake style, the dialog look by component
// names in both looks, the proportional font look and the busy buttons.
#include "base/globals.h"
#include "kit/button.h"
#include "kit/colours.h"
#include "kit/line.h"
#include "kit/look.h"
#include "kit/scaling.h"
#include "platform/vcl/grids.h"
#include "platform/vcl/menus.h"
#include "platform/vcl/std_controls.h"
#include "screen_fixture.h"
#include "store/setups.h"

#include <QApplication>
#include <QFontMetrics>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <set>

using namespace zv::vcl;
using Farbe = zv::vcl::TColor;

namespace {

// A style that answers every colour with a value that names what was asked: element
// colours 0x100000 + detail * 16 + part, style colours 0x200000 + n, font colours
// 0x300000 + n, system colours 0x400000 + the colour's index.
class FakeStyle : public TStyleProvider {
public:
    // Tests change the name to choose the look: "" and "Windows" must count as the plain look, any
    // other name used here as a style.
    std::string name = "Carbon";
    // Details put in this set make GetElementColor return false and leave the caller's colour
    // untouched, which is how a test reaches the fallbacks in ColorSwitch_gc.
    std::set<TThemedDetail> ohneFarbe;
    std::string ActiveStyleName() const override { return name; }
    // The detail is shifted by sixteen to keep the part readable in the last hex digit: detail 5
    // with part 1 gives 0x100051. The values follow the order of the enums, so reordering
    // TThemedDetail or TElementColor shifts the numbers the tests expect.
    bool GetElementColor(TThemedDetail d, TElementColor w, Farbe& c) const override {
        if (ohneFarbe.count(d)) return false;
        c = 0x100000 + static_cast<Farbe>(d) * 16 + static_cast<Farbe>(w);
        return true;
    }
    Farbe GetStyleColor(TStyleColor c) const override { return 0x200000 + static_cast<Farbe>(c); }
    Farbe GetStyleFontColor(TStyleFont f) const override { return 0x300000 + static_cast<Farbe>(f); }
    // The mask keeps only the index in the low byte, because a system colour carries flag bits
    // above it; index 13 therefore answers 0x40000D.
    Farbe GetSystemColor(Farbe c) const override { return 0x400000 + (c & 0xFF); }
};

// Installs the fake for one scope. The provider is handed a pointer to the member, and the
// destructor body runs before members are destroyed, so the pointer is withdrawn while the style
// still exists. It resets to no provider, not to an earlier one, so guards must not be nested.
struct StyleGuard {
    FakeStyle style;
    StyleGuard() { SetStyleProvider(&style); }
    ~StyleGuard() { SetStyleProvider(nullptr); }
};

// The layout settings a test changes, put back afterwards.
struct LayoutGuard {
    // A full copy taken before the test writes anything. Because the whole struct goes back, a
    // test may change further fields without extending the guard, and an early return from an
    // ASSERT restores them as well.
    ToSetupLayout alt = *Setups().getLayout();
    ~LayoutGuard() { *Setups().getLayout() = alt; }
    // A reference to the live settings, not a copy: what a test writes through it is seen by the
    // next painter call.
    ToSetupLayout& L = *Setups().getLayout();
};

} // namespace

TEST(StyleColours, PlainLookAnswersTheColourItself) {
    for (const char* name : {"", "Windows"}) {
        // The guard lives inside the loop, so after the last pass no provider is installed, which
        // the checks below the loop rely on.
        StyleGuard g;
        g.style.name = name;
        EXPECT_FALSE(ToLayout::UseThemes());
        EXPECT_EQ(ToLayout::ColorSwitch_gc(0x123456, "Grid", "Zelle"), 0x123456u);
        EXPECT_EQ(ToLayout::ColorSwitch_gc(0x123456, TStyleColor::scButtonNormal), 0x123456u);
        EXPECT_EQ(ToLayout::ColorSwitch_gc(0x123456, TStyleFont::sfPanelTextNormal), 0x123456u);
    }
    EXPECT_FALSE(ToLayout::UseThemes()); // no style at all
    EXPECT_EQ(ToLayout::Farbschema(), "");
}

TEST(StyleColours, EveryRowUnderAStyle) {
    StyleGuard g;
    LayoutGuard lg;
    // The row "Seite"/"Top" is answered from this layout setting and not from the style, so it
    // needs a value that none of the fake's answers share.
    lg.L.Hintergrund_gc = 0x0A0B0C;
    // Without themes every row would get its own colour back, so going on would only produce a
    // list of misleading failures.
    ASSERT_TRUE(ToLayout::UseThemes());
    struct Fall {
        const char* element;
        const char* teil;
        Farbe erwartet;
    };
    // Differs from the style answers expected below, so a row that expects it proves the passed
    // colour came back unchanged.
    const Farbe eigene = 0x123456;
    // Read the expected numbers through FakeStyle: 0x100041 is detail 4, part 1; 0x300002 is font
    // colour 2; 0x400018 is system colour index 24. "ZelleHighlight" keeps the passed colour as
    // long as the style does have a colour for selected cells; the case without one follows after
    // the table.
    const Fall faelle[] = {
        {"Grid", "Zelle", 0x100000},          {"Grid", "ZelleHighlight", eigene},
        {"Grid", "Hintergrund", 0x100020},    {"Grid", "ZelleText", 0x100001},
        {"Grid", "ZelleTextHighlight", 0x300000}, {"Grid", "Header", 0x100030},
        {"Grid", "HeaderText", 0x300001},     {"Menu", "ItemNormal", 0x100040},
        {"Menu", "ItemHighlight", 0x40000D},  {"Menu", "ItemDisabled", 0x100060},
        {"Menu", "ItemNormalText", 0x100041}, {"Menu", "ItemHighlightText", 0x100051},
        {"Menu", "ItemDisabledText", 0x100061}, {"Panel", "Hintergrund", 0x100070},
        {"Panel", "Text", 0x300002},          {"MemoRTF", "Text", 0x400008},
        {"MemoRTF", "Hintergrund", 0x400005}, {"Shape", "Frame", 0x40000D},
        {"Button", "Hintergrund", 0x200000},  {"Dialog", "Menu", 0x400018},
        {"Seite", "Top", 0x0A0B0C},           {"Toolbar", "Hintergrund", eigene},
        {"Tabs", "ItemHighlightText", 0x100051},
        // Names match exactly: lower case or an unknown part answer the colour itself.
        {"grid", "zelle", eigene},            {"Menu", "Highlight", eigene},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(ToLayout::ColorSwitch_gc(eigene, f.element, f.teil), f.erwartet) << f.element << "/" << f.teil;
    EXPECT_EQ(ToLayout::ColorSwitch_gc(eigene, TStyleColor::scButtonFocused), 0x200001u);
    EXPECT_EQ(ToLayout::ColorSwitch_gc(eigene, TStyleFont::sfGridItemFixedNormal), 0x300001u);

    // A style without a colour for selected cells: the focused button colour. An element
    // the style gives no colour keeps the colour passed.
    g.style.ohneFarbe = {TThemedDetail::tgCellSelected, TThemedDetail::tgGridRoot};
    EXPECT_EQ(ToLayout::ColorSwitch_gc(eigene, "Grid", "ZelleHighlight"), 0x200001u);
    // The same question was answered with 0x100020 in the table; the only change is that the style
    // now refuses the detail.
    EXPECT_EQ(ToLayout::ColorSwitch_gc(eigene, "Grid", "Hintergrund"), eigene);
}

TEST(StyleColours, StylewegReachesMenusOwnedDeepDown) {
    auto f = CreateForm<TzvForm>(nullptr);
    auto* panel = new TPanel(f.get());
    // Owned by the panel and not by the window, so it is found only if styleweg follows ownership
    // from component to component. The main menu below is the simple case, owned directly by the
    // window.
    auto* menue = new TPopupMenu(panel);
    auto* haupt = new TMainMenu(f.get());
    menue->OwnerDraw = true;
    haupt->OwnerDraw = true;
    ToLayout::styleweg(f.get());
    EXPECT_TRUE(menue->OwnerDraw); // the plain look keeps owner-drawn menus
    // Installed only now, so that the first styleweg call ran in the plain look and the second
    // one, on the same menus, under a style.
    StyleGuard g;
    ToLayout::styleweg(f.get());
    EXPECT_FALSE(menue->OwnerDraw);
    EXPECT_FALSE(haupt->OwnerDraw);
}

TEST(Look, OneObjectWithEmptyPictureLists) {
    // A fresh object instead of Instance(), so pictures assigned to the shared one cannot
    // influence the result.
    ToLayout l;
    for (TImageList* liste : {l.btnimagelist15, l.btnimagelistStrich, l.btnimagelist18, l.btnimagelist24,
                              l.btnimagelist32, l.btnimagelist15grau, l.btnimagelist18grau, l.btnimagelist24grau,
                              l.btnimagelist32grau, l.btnimagelist15blau, l.btnimagelist18blau, l.btnimagelist24blau,
                              l.btnimagelist32blau})
        EXPECT_EQ(liste, nullptr);
    EXPECT_EQ(&ToLayout::Instance(), &ToLayout::Instance());
}

namespace {

// A dialog of the standard layout: head with title box and caption, body with a
// subtitle bar and a tagged subtitle panel, a button row named in capitals.
struct Dialog : TzvForm {
    // Sets up the starting state that FormLayout must change. The component names are part of the
    // test input, since the layout is chosen by them, and positions and visibility are picked so
    // that a change can be told from the initial value.
    explicit Dialog(TComponent* o) : TzvForm(o) {
        SetBorderStyle(TBorderStyle::bsDialog);
        SetBounds(0, 0, 400, 300);
        TFont f;
        f.Name = "Arial";
        SetFont(f);
        captions = panel("panelCaptions", this, 0, 0, 400, 60);
        caption = panel("panelCaption", captions, 0, 0, 200, 60);
        caption1 = panel("panelCaption1", captions, 200, 0, 200, 60);
        lCaption1 = label("lCaption1", caption1, 10, 10);
        allgemein = panel("panelAllgemein", this, 0, 60, 400, 180);
        caption2 = panel("panelCaption2", allgemein, 0, 0, 400, 20);
        unter = panel("panelUnter", allgemein, 0, 40, 400, 20);
        // Under Vo5 this panel is expected to look just like panelCaption2, while in the classic
        // look it must not get that bar's colour.
        unter->Tag = 10004;
        // Starts at 12 so that the Vo5 move to the left edge (0) and the classic look leaving it
        // alone give different results.
        unterLabel = label("lUnter", unter, 12, 2);
        courier = panel("panelCourier", allgemein, 0, 80, 200, 40);
        TFont c;
        c.Name = "Courier New";
        courier->SetFont(c);
        eigen = panel("panelEigen", allgemein, 200, 80, 200, 40);
        eigen->SetFont(f);
        // The two button rows start the wrong way round: this one hidden, the other visible.
        // FormLayout has to flip both, so neither check can pass by doing nothing.
        knopfZeile = panel("PanelButtonsVo4", this, 0, 240, 400, 40);
        knopfZeile->Hide();
        alt = panel("PANELBUTTONSVO3", this, 0, 200, 400, 40);
        qel = new TQelBtn(this);
        qel->SetParent(allgemein);
    }
    // The dialog owns every panel whatever its parent is; the parent only decides where it sits.
    // Bounds are therefore relative to the parent.
    TPanel* panel(const char* name, TWinControl* parent, int l, int t, int w, int h) {
        auto* p = new TPanel(this);
        p->SetName(name);
        p->SetParent(parent);
        p->SetBounds(l, t, w, h);
        return p;
    }
    TLabel* label(const char* name, TWinControl* parent, int l, int t) {
        auto* x = new TLabel(this);
        x->SetName(name);
        x->SetParent(parent);
        x->SetBounds(l, t, 60, 14);
        x->SetCaption("Titel");
        return x;
    }
    // Plain pointers without ownership: each component is created with the dialog as its owner and
    // goes away with it.
    TPanel *captions, *caption, *caption1, *allgemein, *caption2, *unter, *courier, *eigen, *knopfZeile, *alt;
    TLabel *lCaption1, *unterLabel;
    TQelBtn* qel;
};

} // namespace

TEST(Look, DialogLookByComponentNamesInBothLooks) {
    kittest::TestScreen screen(1080);
    LayoutGuard g;
    g.L.HGColor_gc = 0xC0D0E0;
    g.L.EingPanelColor_gc = 0xFFFFFF;
    g.L.EingCaptionPanelColor_gc = 0x800000;
    g.L.EingSchriftColor_gc = 0x000080;
    g.L.SchalterColor_gc = 0x00FF00;
    g.L.FontName = "Tahoma";
    g.L.FontSize = 9;
    for (int vo5 : {0, 1}) {
        // Must be set before FormLayout runs, and each pass builds a new dialog, because the first
        // pass has already moved, hidden and recoloured the components of its own.
        g.L.LayoutVo5 = static_cast<std::uint8_t>(vo5);
        auto d = CreateForm<Dialog>(nullptr);
        ToLayout::FormLayout(d.get(), true);
        SCOPED_TRACE(vo5 ? "Vo5" : "classic");
        // The window: background colour, layout font, contrast text (624 > 382: black).
        EXPECT_EQ(d->Color(), 0xC0D0E0u);
        EXPECT_EQ(d->Font().Name, "Tahoma");
        EXPECT_EQ(d->Font().Color, 0u);
        EXPECT_EQ(d->allgemein->Color(), 0xFFFFFFu);
        EXPECT_EQ(d->allgemein->Font().Color, 0x000080u);
        // A colour of its own means the panel no longer follows the window's font, whose text
        // colour is black.
        EXPECT_FALSE(d->allgemein->ParentFont());
        EXPECT_EQ(d->allgemein->Align(), vo5 ? TAlign::alClient : TAlign::alNone);
        EXPECT_EQ(d->captions->Align(), vo5 ? TAlign::alTop : TAlign::alNone);
        EXPECT_EQ(d->captions->Color(), 0xFFFFFFu);
        // Vo5 hides this caption panel, yet the colour checks that follow hold in both looks:
        // hidden components are painted too.
        EXPECT_EQ(d->caption1->Visible(), !vo5);
        EXPECT_EQ(d->caption1->Color(), 0x800000u);
        EXPECT_EQ(d->lCaption1->Font().Color, 0xFFFFFFu);
        if (vo5) {
            // The subtitle bars take the white body's colour and the window colour
            // darkened 60 % as their text colour.
            for (TPanel* bar : {d->caption2, d->unter}) {
                EXPECT_EQ(bar->Color(), 0xFFFFFFu);
                // Worked from the window colour: $C0 = 192 loses 115 and leaves 77 ($4D), $D0 =
                // 208 loses 125 and leaves 83 ($53), $E0 = 224 loses 134 and leaves 90 ($5A).
                EXPECT_EQ(bar->Font().Color, 0x4D535Au);
            }
            // $C0D0E0 darkened 60 %: each channel loses round(c * 153 / 255).
            EXPECT_EQ(d->unterLabel->Font().Color, 0x4D535Au);
            EXPECT_EQ(d->unterLabel->Left(), 0);
            // The row was built 40 high, so Vo5 must have enlarged it; the classic branch expects
            // the 40 to stay.
            EXPECT_GE(d->knopfZeile->Height(), 57);
        } else {
            // White body darkened 10 %: $E6E6E6 with black text.
            EXPECT_EQ(d->caption2->Color(), 0xE6E6E6u);
            EXPECT_EQ(d->caption2->Font().Color, 0u);
            EXPECT_NE(d->unter->Color(), 0xE6E6E6u);
            EXPECT_EQ(d->unterLabel->Left(), 12);
            EXPECT_EQ(d->knopfZeile->Height(), 40);
        }
        // The button rows by their names in any case.
        EXPECT_EQ(d->knopfZeile->Align(), TAlign::alBottom);
        EXPECT_TRUE(d->knopfZeile->Visible());
        EXPECT_FALSE(d->alt->Visible());
        EXPECT_EQ(d->qel->qelcolor, 0x00FF00u);
        // A panel's own font: "Arial" takes the layout font, any other stays.
        EXPECT_EQ(d->courier->Font().Name, "Courier New");
        EXPECT_EQ(d->eigen->Font().Name, "Tahoma");
    }
}

namespace {

// A window designed at 400 x 300 and 9 points, with one control for each rule of the font look:
// own font, inherited font, bold, bold italic, button margin, column width and line height. The
// expected numbers in the tests derive from these design values.
struct Schriftfenster : TzvForm {
    explicit Schriftfenster(TComponent* o) : TzvForm(o) {
        SetBorderStyle(TBorderStyle::bsDialog);
        SetBounds(0, 0, 400, 300);
        TFont f;
        f.Name = "Arial";
        // The base of the proportion: the expected factor is the layout's font size divided by
        // this 9.
        f.SetSize(9);
        SetFont(f);
        eigen = add<TLabel>(10, 10, 90, 15);
        eigen->SetFont(f);
        geerbt = add<TLabel>(10, 40, 90, 15);
        geerbt->SetAutoSize(false);
        // Set a second time because add() placed the label before autosize was switched off, when
        // its caption could still decide the width.
        geerbt->SetBounds(10, 40, 90, 15);
        TFont fett = f;
        fett.Style.bold = true;
        fettLabel = add<TLabel>(10, 70, 90, 15);
        fettLabel->SetFont(fett);
        TFont fettKursiv = fett;
        fettKursiv.Style.italic = true;
        kursivLabel = add<TLabel>(10, 100, 90, 15);
        kursivLabel->SetFont(fettKursiv);
        knopf = add<TzvBitBtn>(200, 200, 90, 30);
        knopf->SetMargin(4);
        grid = add<TStringGrid>(10, 130, 200, 60);
        grid->SetColCount(2);
        grid->SetColWidths(0, 60);
        linie = new TQelLinie(this);
        linie->SetParent(this);
        // Starts at 2 so that the height of 1 expected later proves the look sets it even when
        // nothing is scaled.
        linie->SetHeight(2);
    }
    template <class C>
    C* add(int l, int t, int w, int h) {
        auto* c = new C(this);
        c->SetParent(this);
        c->SetBounds(l, t, w, h);
        return c;
    }
    TLabel *eigen, *geerbt, *fettLabel, *kursivLabel;
    TzvBitBtn* knopf;
    TStringGrid* grid;
    TQelLinie* linie;
};

int zeilenhoehe(const TFont& font) {
    QFont q(QString::fromStdString(font.Name));
    q.setPixelSize(font.Height);
    return static_cast<int>(std::nearbyint(QFontMetrics(q).height() * 1.2));
}

} // namespace

TEST(Look, FontSizeNineSetsFontsOnly) {
    kittest::TestScreen screen(1080);
    LayoutGuard g;
    g.L.FontName = "Arial";
    g.L.FontSize = 9;
    auto f = CreateForm<Schriftfenster>(nullptr);
    // Layout size and design size are both 9, so the factor is 1 and window, positions, margin and
    // column must stay as built.
    ToLayout::FormVo4(f.get(), true, false, true, nullptr);
    EXPECT_EQ(f->ClientWidth(), 400);
    EXPECT_EQ(f->eigen->Font().Size(), 9);
    EXPECT_EQ(f->geerbt->Left(), 10);
    EXPECT_EQ(f->knopf->Margin(), 4);
    EXPECT_EQ(f->grid->ColWidths(0), 60);
    EXPECT_EQ(f->grid->DefaultRowHeight(), zeilenhoehe(f->grid->Font()));
    EXPECT_EQ(f->linie->Height(), 1);
    EXPECT_DOUBLE_EQ(f->Form_SkalFaktorFont, 1.0);
}

TEST(Look, FontSizeTwelveEnlargesInProportion) {
    kittest::TestScreen screen(1080);
    LayoutGuard g;
    g.L.FontName = "Arial";
    g.L.FontSize = 12;
    auto f = CreateForm<Schriftfenster>(nullptr);
    ToLayout::FormVo4(f.get(), true, false, true, nullptr);
    // 400 x 300 times 12 / 9: 533.3 and 400.
    EXPECT_EQ(f->ClientWidth(), 533);
    EXPECT_EQ(f->ClientHeight(), 400);
    EXPECT_EQ(f->eigen->Font().Size(), 12);
    // A label with the window's font is moved and sized (10 -> 13, 40 -> 53, 90 -> 120),
    // its font left to the window.
    EXPECT_TRUE(f->geerbt->ParentFont());
    EXPECT_EQ(f->geerbt->Left(), 13);
    EXPECT_EQ(f->geerbt->Top(), 53);
    EXPECT_EQ(f->geerbt->Width(), 120);
    // Margin 4 of a 12-point button: 12 * 3 - 27 = 9.
    EXPECT_EQ(f->knopf->Margin(), 9);
    // 60 times 12 / 9 is exactly 80, so rounding plays no part here, unlike the label's positions.
    EXPECT_EQ(f->grid->ColWidths(0), 80);
    EXPECT_EQ(f->grid->DefaultRowHeight(), zeilenhoehe(f->grid->Font()));
    EXPECT_NEAR(f->Form_SkalFaktorFont, 12.0 / 9.0, 1e-9);
}

TEST(Look, SegoeReplacesBoldArialBySemibold) {
    kittest::TestScreen screen(1080);
    LayoutGuard g;
    g.L.FontName = "Segoe UI";
    g.L.FontSize = 9;
    auto f = CreateForm<Schriftfenster>(nullptr);
    ToLayout::FormVo4(f.get(), true, false, true, nullptr);
    EXPECT_EQ(f->eigen->Font().Name, "Segoe UI");
    EXPECT_EQ(f->fettLabel->Font().Name, "Segoe UI Semibold");
    // The Semibold family already carries the weight, so the bold flag must go, or the text would
    // be emboldened twice. The bold italic label keeps the plain family with both flags.
    EXPECT_FALSE(f->fettLabel->Font().Style.bold);
    EXPECT_EQ(f->kursivLabel->Font().Name, "Segoe UI");
    EXPECT_TRUE(f->kursivLabel->Font().Style.bold);
    EXPECT_TRUE(f->kursivLabel->Font().Style.italic);
}

TEST(Look, WideSizeableWindowsFitTheDesktop) {
    kittest::TestScreen screen(1080);
    LayoutGuard g;
    // Keeps the enlargement by font out of the way, so a changed width comes from fitting the
    // window to the desktop.
    g.L.FontSize = 9;
    struct Fall {
        TBorderStyle rand;
        TWindowState zustand;
        int breite;
    };
    // All three start 1900 wide. Only the sizeable window in its normal state is narrowed, to
    // 1870; a dialog keeps its width.
    const Fall faelle[] = {
        {TBorderStyle::bsSizeable, TWindowState::wsNormal, 1870},
        {TBorderStyle::bsSizeable, TWindowState::wsMaximized, 1900},
        {TBorderStyle::bsDialog, TWindowState::wsNormal, 1900},
    };
    for (const Fall& fall : faelle) {
        auto f = CreateForm<TzvForm>(nullptr);
        f->SetBorderStyle(fall.rand);
        f->SetBounds(0, 0, 1900, 500);
        f->SetWindowState(fall.zustand);
        ToLayout::FormVo4(f.get(), true, false, true, nullptr);
        // For the maximized window only the state is compared, so the width in its row is not
        // used.
        if (fall.zustand == TWindowState::wsMaximized) EXPECT_EQ(f->WindowState(), TWindowState::wsMaximized);
        else EXPECT_EQ(f->Width(), fall.breite);
    }
    // Without autosize the buttons size themselves to their caption plus 16.
    auto f = CreateForm<Schriftfenster>(nullptr);
    f->knopf->SetCaption("Los");
    ToLayout::FormVo4(f.get(), false, false, true, nullptr);
    QFont q(QStringLiteral("Arial"));
    // 9 points at 96 dpi are 9 * 96 / 72 = 12 pixels. The test sets no font name, so the expected
    // width also depends on the layout's font measuring like Arial.
    q.setPixelSize(12);
    EXPECT_EQ(f->knopf->Width(), QFontMetrics(q).horizontalAdvance(QStringLiteral("Los")) + 16 + 24 + 4);
}

TEST(Look, BusyButtonsLookDeactivatedOneLevelDeep) {
    auto f = CreateForm<TzvForm>(nullptr);
    f->SetBounds(0, 0, 400, 300);
    // The window owns every panel and button, while the parents form a chain. AusForm and InForm
    // are expected to treat a panel by its parent chain and a window by ownership, so the two must
    // differ here.
    auto panel = [&](TWinControl* parent) {
        auto* p = new TPanel(f.get());
        p->SetParent(parent);
        p->SetBounds(0, 0, 300, 200);
        return p;
    };
    auto knopf = [&](TWinControl* parent) {
        auto* b = new TzvBitBtn(f.get());
        b->SetParent(parent);
        return b;
    };
    TPanel* zeile = panel(f.get());
    TPanel* innen = panel(zeile);
    TPanel* tief = panel(innen);
    TzvBitBtn* a = knopf(zeile);
    TzvBitBtn* b = knopf(innen);
    TzvBitBtn* c = knopf(tief);
    int klicks = 0;
    a->OnClick = [&](TComponent*) { ++klicks; };
    // Started from a panel, the reach is its own buttons (a) and those in a panel directly inside
    // it (b). The button one level further down (c) stays as it was.
    ToLayout::AusForm(zeile, nullptr);
    EXPECT_TRUE(a->zvDeaktiviert());
    EXPECT_TRUE(b->zvDeaktiviert());
    EXPECT_FALSE(c->zvDeaktiviert());
    // A deactivated button only looks that way: it is not disabled, and a click still reaches its
    // handler.
    a->Click();
    EXPECT_EQ(klicks, 1);
    auto* edit = new TzvBitBtn(f.get());
    edit->SetParent(f.get());
    edit->Hide();
    ToLayout::InForm(zeile, edit); // hidden: the focus stays
    EXPECT_FALSE(a->zvDeaktiviert());
    EXPECT_FALSE(b->zvDeaktiviert());
    EXPECT_FALSE(edit->Focused());
    // A window: every button it owns, however deep.
    ToLayout::AusForm(f.get(), nullptr);
    EXPECT_TRUE(c->zvDeaktiviert());
    ToLayout::InForm(f.get(), nullptr);
    EXPECT_FALSE(c->zvDeaktiviert());
}

// Under a style the button is drawn in the style's button colours: the face by state,
// the caption in the style's text colour, the picture and caption as without a style.
TEST(StyleColours, ButtonDrawsThroughTheStyle) {
    // Declared before the window, so it is destroyed after it and the style stays installed for
    // the window's whole life.
    StyleGuard g;
    auto f = CreateForm<TForm>(nullptr);
    auto* b = new TzvBitBtn(f.get());
    b->SetParent(f.get());
    b->SetBounds(0, 0, 100, 30);
    b->SetCaption("Los");
    TRecordingCanvas c;
    // The empty state means neither hot nor pressed, so the face must take the normal button
    // colour.
    b->Paint(c, {});
    ASSERT_FALSE(c.Of("Rectangle").empty());
    EXPECT_EQ(c.Of("Rectangle")[0].Brush.Color, 0x200000u); // scButtonNormal
    ASSERT_EQ(c.Of("DrawText").size(), 1u);
    EXPECT_EQ(c.Of("DrawText")[0].Font.Color, 0x300003u); // sfButtonTextNormal
    TButtonDrawState heiss;
    heiss.hot = true;
    // A second canvas, because a recording keeps adding calls and index 0 would still be the face
    // from the first Paint.
    TRecordingCanvas c2;
    b->Paint(c2, heiss);
    EXPECT_EQ(c2.Of("Rectangle")[0].Brush.Color, 0x200001u); // scButtonFocused
    // No edges of the own look under a style.
    EXPECT_TRUE(c2.Of("LineTo").empty());
}

TEST(Look, ListMarksStayInTheirCornerAndScale) {
    using Zeichner = std::function<void(TCanvas*, const TRect&, TzvForm*)>;
    struct Fall {
        const char* name;
        Zeichner zeichne;
        int breite, hoehe; // design size from the left offset
        zv::vcl::TColor farbe; // a colour the mark must use
        const char* text;
    };
    // The left offset in design units, scaled with the resolution like the mark itself.
    // ZeichneNotiz takes no offset, so its row is calculated with 0 further down.
    const int l = 4;
    const Fall faelle[] = {
        {"note", [](TCanvas* c, const TRect& r, TzvForm* f) { ToLayout::ZeichneNotiz(c, r, f); }, 12, 14, 0x00FFFF, ""},
        {"remark", [&](TCanvas* c, const TRect& r, TzvForm* f) { ToLayout::ZeichneBemerkung(c, r, l, f); }, 10, 14,
         clBlack, "B"},
        {"qsl", [&](TCanvas* c, const TRect& r, TzvForm* f) { ToLayout::ZeichneQSL(c, r, l, f); }, 17, 12, clWhite, ""},
        {"mail", [&](TCanvas* c, const TRect& r, TzvForm* f) { ToLayout::ZeichneEMail(c, r, l, f); }, 14, 14, clRed,
         "@"},
    };
    auto f = CreateForm<TzvForm>(nullptr);
    f->Form_neuscaled = true;
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        fall.zeichne(nullptr, Bounds(0, 0, 10, 10), nullptr); // no canvas: nothing
        for (int dpi : {96, 144}) {
            ToWinskal::SetDpiSource([dpi] { return dpi; });
            TRecordingCanvas c;
            // Away from the origin, so a mark drawn at 0, 0 instead of in its cell falls outside
            // the limits.
            const TRect zelle = Bounds(100, 50, 80, 40);
            fall.zeichne(&c, zelle, f.get());
            // Put back before the first ASSERT: that one leaves the test on failure, and the faked
            // resolution would otherwise stay on for the tests after it.
            ToWinskal::SetDpiSource(nullptr);
            ASSERT_FALSE(c.Calls.empty());
            const int links = std::string(fall.name) == "note" ? 0 : l;
            // The 1 on the right allows for an edge that lies one pixel past the mark. The remark
            // (offset 4, width 10) must stay within 104 to 115 at 96 dpi and within 106 to 122 at
            // 144 dpi.
            const int x0 = 100 + links * dpi / 96, x1 = 100 + (links + fall.breite) * dpi / 96 + 1;
            const int y1 = 50 + fall.hoehe * dpi / 96 + 1;
            int rechts = 0, unten = 0;
            bool farbe = false;
            std::string text;
            for (const auto& k : c.Calls) {
                // For text only the wording, colour and font are checked; the continue keeps it
                // out of the limits and of the size measured below.
                if (k.Op == "TextOut") {
                    text += k.Text;
                    farbe |= k.Font.Color == fall.farbe;
                    EXPECT_EQ(k.Font.Name, "Segoe UI");
                    continue;
                }
                EXPECT_GE(k.Rect.Left, x0) << k.Op;
                EXPECT_GE(k.Rect.Top, 50) << k.Op;
                EXPECT_LE(k.Rect.Right, x1) << k.Op;
                EXPECT_LE(k.Rect.Bottom, y1) << k.Op;
                rechts = std::max(rechts, k.Rect.Right);
                unten = std::max(unten, k.Rect.Bottom);
                // A match in pen, brush or font is enough, since the marks differ in whether their
                // colour comes from outline, filling or letter.
                farbe |= k.Pen.Color == fall.farbe || k.Brush.Color == fall.farbe;
            }
            EXPECT_TRUE(farbe);
            EXPECT_EQ(text, fall.text);
            // the mark fills its design size at this resolution
            EXPECT_GE(rechts, x1 - 2 * dpi / 96);
            EXPECT_GE(unten, y1 - 2 * dpi / 96);
        }
    }
}
