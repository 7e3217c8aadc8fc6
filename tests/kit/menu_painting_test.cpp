// Owner-drawn popup menus of the look painter: the picture of a caption in both looks
// from a fake picture source, item sizes, the normal, selected, ticked and disabled
// colours, the date triangles of the browse list's popup, the QSL status squares, a
// lower item's picture at 144 dpi, and a popup shown in the program's colours.
#include "kit/look.h"

#include "base/globals.h"
#include "base/texttable.h"
#include "kit/base_window.h"
#include "kit/colours.h"
#include "kit/picture_store.h"
#include "kit/scaling.h"
#include "store/setups.h"
#include "style_stub.h"

#include <QApplication>
#include <QImage>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace zv::vcl;

namespace {

// Draws every picture as a filled square and notes what was drawn where.
struct FakeBilder : ToLayout::TMenueBildQuelle {
    struct Zug {
        std::string was; // store name, or "liste <n>"
        int x, y;
        bool enabled;
    };
    std::vector<Zug> zuege;
    bool ZeichneBild(TCanvas& c, int x, int y, const std::string& name) override {
        zuege.push_back({name, x, y, true});
        c.Brush = {0x0000C000, TBrushStyle::bsSolid};
        c.FillRect({x, y, x + 15, y + 15});
        return true;
    }
    int MenuekAnzahl() const override { return 38; }
    int MenuehAnzahl() const override { return 10; }
    void ZeichneMenueh(TCanvas&, int x, int y, int i, bool enabled) override {
        zuege.push_back({"haupt " + std::to_string(i), x, y, enabled});
    }
    void ZeichneMenuek(TCanvas& c, int x, int y, int i, bool enabled) override {
        zuege.push_back({"liste " + std::to_string(i), x, y, enabled});
        c.Brush = {enabled ? 0x00C00000u : 0x00808080u, TBrushStyle::bsSolid};
        c.FillRect({x, y, x + 18, y + 15});
    }
};

struct Menues : testing::Test {
    FakeBilder bilder;
    std::uint8_t vo5Vorher = Setups().getLayout()->LayoutVo5;
    zv::vcl::TColor eingVorher = Setups().getLayout()->EingCaptionPanelColor_gc;
    std::int32_t akzentVorher = GlobListenHintergrund2;
    ToSetupQSL qslVorher = *Setups().getQSL();
    std::unique_ptr<TzvForm> form = CreateForm<TzvForm>(nullptr);
    TMenuItem* item = nullptr;

    void SetUp() override {
        ToLayout::MenueBilder = &bilder;
        GlobListenHintergrund2 = 0x800000;
        Setups().getLayout()->EingCaptionPanelColor_gc = 0x000000;
        item = new TMenuItem(form.get());
    }
    void TearDown() override {
        ToLayout::MenueBilder = nullptr;
        ToWinskal::SetDpiSource(nullptr);
        Setups().getLayout()->LayoutVo5 = vo5Vorher;
        Setups().getLayout()->EingCaptionPanelColor_gc = eingVorher;
        GlobListenHintergrund2 = akzentVorher;
        *Setups().getQSL() = qslVorher;
    }
    std::vector<TRecordingCanvas::Call> zeichne(const std::string& caption, bool selected = false,
                                                TRect r = {0, 0, 160, 20}) {
        item->SetCaption(caption);
        TRecordingCanvas c;
        ToLayout::GlobPopupDrawItem(item, c, r, selected, form.get());
        return c.Calls;
    }
};

bool hatFuellung(const std::vector<TRecordingCanvas::Call>& calls, zv::vcl::TColor farbe) {
    for (const auto& c : calls)
        if (c.Op == "FillRect" && c.Brush.Color == farbe) return true;
    return false;
}

// Shows the popup, grabs it and closes it with Escape. With ZV_MENUE_BILD set, the
// picture goes into that folder as <name>.png and the whole screen as <name>_screen.png.
QImage gezeigtesMenue(TPopupMenu& menue, const std::string& name) {
    QImage bild;
    QTimer::singleShot(0, [&] {
        if (QWidget* w = menue.PopupWindow()) {
            bild = w->grab().toImage();
            if (const char* ordner = std::getenv("ZV_MENUE_BILD")) {
                const std::string ziel = std::string(ordner) + "/" + name;
                bild.save(QString::fromStdString(ziel + ".png"));
                (void)QTest::qWaitForWindowExposed(w);
                QTest::qWait(300);
                if (QScreen* s = w->screen()) s->grabWindow(0).save(QString::fromStdString(ziel + "_screen.png"));
            }
            QTest::keyClick(w, Qt::Key_Escape);
        }
    });
    menue.Popup(10, 10);
    return bild;
}

TEST_F(Menues, PictureByCaptionInBothLooks) {
    struct Fall {
        const char* caption;
        const char* vo5;       // what the Vo5 look draws ("" nothing)
        const char* klassisch; // what the classic look draws
    };
    const Fall faelle[] = {
        {"Suche", "imgbtn15x15x45", ""}, // the image list ends at entry 37
        {"Kopieren", "imgbtn15x15x26", "liste 26"},
        {"zurück", "liste 16", "liste 16"},
        {"erweiterte Suche", "liste 3", "liste 3"},
        {"EM2008", "liste 37", "liste 37"},
        {"Schließen", "imgbtnClose15", "liste 15"},
        {"Neu erstellen", "imgbtn15x15x0", "liste 0"},
        {"Zusatzfunktion1", "", ""},
    };
    for (std::uint8_t vo5 : {1, 0}) {
        Setups().getLayout()->LayoutVo5 = vo5;
        for (const Fall& f : faelle) {
            bilder.zuege.clear();
            // Menus carry their captions in the user's language.
            zeichne(TextUebersetzen(f.caption));
            const std::string erwartet = vo5 ? f.vo5 : f.klassisch;
            if (erwartet.empty()) {
                EXPECT_TRUE(bilder.zuege.empty()) << f.caption << " vo5 " << int(vo5);
                continue;
            }
            ASSERT_EQ(bilder.zuege.size(), 1u) << f.caption;
            EXPECT_EQ(bilder.zuege[0].was, erwartet) << f.caption << " vo5 " << int(vo5);
            EXPECT_EQ(bilder.zuege[0].x, 20);
        }
    }
    EXPECT_EQ(ToLayout::MenueBildNummer(TextUebersetzen("Suche")), 45);
    EXPECT_EQ(ToLayout::MenueBildNummer(TextUebersetzen("Webbrowser") + " 2"), 36);
    EXPECT_EQ(ToLayout::MenueBildNummer(TextUebersetzen("Fenster \"Optionen\" öffnen")), 13);
    // Without the picture store nothing is drawn.
    ToLayout::MenueBilder = nullptr;
    bilder.zuege.clear();
    zeichne("Kopieren");
    EXPECT_TRUE(bilder.zuege.empty());
}

TEST_F(Menues, ItemSizes) {
    TPainterCanvas mess;
    int w = 0, h = 0;
    item->SetCaption("Neu");
    ToLayout::GlobPopupMeasureItem(item, mess, w, h, form.get());
    EXPECT_EQ(w, 120); // short captions: the minimum
    const int xh = mess.TextHeight("X");
    EXPECT_EQ(h, static_cast<int>(std::nearbyint(1.3 * xh)));
    const std::string lang = "Eintrag für nächste QSO behalten und weiter";
    item->SetCaption(lang);
    ToLayout::GlobPopupMeasureItem(item, mess, w, h, form.get());
    EXPECT_EQ(w, mess.TextWidth(lang) + 60);
    // The browse list's popup: 20 more than the text, no minimum.
    item->SetCaption("Call");
    ToLayout::GlobPopupMeasureItemallg(item, mess, w, h, form.get());
    EXPECT_EQ(w, mess.TextWidth("Call") + 20);
    EXPECT_LT(w, 120);
}

TEST_F(Menues, NormalSelectedTickedAndDisabledColours) {
    Setups().getLayout()->LayoutVo5 = 0;
    // Accent $800000 lightened 70 %: each channel 178/255 of the way to white, so
    // red and green 178 ($B2), blue 128 + 127 x 178 / 255 = 216.6 -> 217 ($D9).
    const zv::vcl::TColor normal = 0xD9B2B2;
    // Lightened 20 %: 51/255 of the way: 51 ($33), blue 128 + 25.4 -> 153 ($99).
    const zv::vcl::TColor streifen = 0x993333;
    auto calls = zeichne("Drucken");
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls[0].Op, "FillRect");
    EXPECT_EQ(calls[0].Brush.Color, normal);
    EXPECT_TRUE(hatFuellung(calls, streifen));
    auto text = [](const std::vector<TRecordingCanvas::Call>& cs) {
        for (const auto& c : cs)
            if (c.Op == "TextRect") return c;
        return TRecordingCanvas::Call{};
    };
    EXPECT_EQ(text(calls).Text, "Drucken");
    EXPECT_EQ(text(calls).Font.Color, clBlack);

    // Selected, with the caption panel colour black: 30 % lighter ($4C), white text, a
    // black outline, no stripe.
    calls = zeichne("Drucken", true);
    EXPECT_EQ(calls[0].Brush.Color, 0x4C4C4Cu);
    EXPECT_EQ(text(calls).Font.Color, clWhite);
    EXPECT_FALSE(hatFuellung(calls, streifen));
    bool rahmen = false;
    for (const auto& c : calls) rahmen |= c.Op == "Rectangle" && c.Pen.Color == clBlack;
    EXPECT_TRUE(rahmen);

    // Ticked: 50 % lighter ($7F, R+G+B 381: white text) and no stripe.
    item->Checked = true;
    calls = zeichne("Drucken");
    EXPECT_EQ(calls[0].Brush.Color, 0x7F7F7Fu);
    EXPECT_EQ(text(calls).Font.Color, clWhite);
    EXPECT_FALSE(hatFuellung(calls, streifen));
    item->Checked = false;

    // Disabled: grey text and a greyed picture (the caption as the translation walk leaves it).
    item->Enabled = false;
    bilder.zuege.clear();
    calls = zeichne(TextUebersetzen("Drucken"));
    EXPECT_EQ(text(calls).Font.Color, 0x808080u);
    ASSERT_EQ(bilder.zuege.size(), 1u);
    EXPECT_FALSE(bilder.zuege[0].enabled);
}

TEST_F(Menues, DateEntriesOfTheBrowseListsPopupGetTheirTriangle) {
    struct Fall {
        const char* caption;
        bool zeichen;
        const char* text;
        int spitze; // 1 up, -1 down, 0 no triangle
    };
    const Fall faelle[] = {
        {"Datum", true, "Datum", 1},  {"Datum Esc", true, "Datum", -1},     {"Call", true, "Call", 0},
        {"Datum", false, "Datum", 0}, {"Datum Esc", false, "Datum Esc", 0},
    };
    for (const Fall& f : faelle) {
        // Captions as the translation walk leaves them.
        item->SetCaption(TextUebersetzen(f.caption));
        TRecordingCanvas c;
        ToLayout::GlobPopupDrawItemallg(item, c, {0, 0, 150, 20}, false, form.get(), f.zeichen);
        ASSERT_EQ(c.Of("TextRect").size(), 1u);
        EXPECT_EQ(c.Of("TextRect")[0].Text, TextUebersetzen(f.text)) << f.caption;
        EXPECT_EQ(c.Of("FillRect")[0].Brush.Color, clWhite);
        const auto dreiecke = c.Of("Polygon");
        if (f.spitze == 0) {
            EXPECT_TRUE(dreiecke.empty()) << f.caption;
            continue;
        }
        ASSERT_EQ(dreiecke.size(), 1u) << f.caption;
        const auto& p = dreiecke[0].Points;
        ASSERT_EQ(p.size(), 3u);
        // The odd point out is the apex: above the base for "Datum", below for "Datum Esc".
        EXPECT_EQ(p[0].Y, p[1].Y);
        EXPECT_EQ(p[2].Y < p[0].Y ? 1 : -1, f.spitze) << f.caption;
        // Behind the text and a blank.
        EXPECT_GT(p[0].X, c.Of("TextRect")[0].Rect.Left + 3);
    }
}

TEST_F(Menues, QslStatusCaptionsGetTheirSquare) {
    ToSetupQSL& q = *Setups().getQSL();
    // "L" is both the fifth "to send" mark and the fifth "sent" mark.
    const char best[] = {'J', 'B', 'C', 'D', 'E'}, vers[] = {'V', 'W', 'X', 'Y', 'L'},
               ges[] = {'G', 'H', 'I', 'K', 'L'};
    for (int i = 0; i < 5; ++i) {
        q.QSLbestaetigt[i] = best[i];
        q.QSLversenden[i] = vers[i];
        q.QSLgesendet[i] = ges[i];
        q.QSLfarbe_gc[i] = 0x000010u * static_cast<unsigned>(i + 1);
    }
    struct Fall {
        const char* caption;
        zv::vcl::TColor fuellung, rand;
        zv::vcl::TColor innen; // clNone: no inner square
    };
    const zv::vcl::TColor normal = 0xD9B2B2; // the popup's normal background
    const Fall faelle[] = {
        {"QSLr = \" B \"", 0x000020, clBlack, clNone}, {"QSLr = \" N \"", normal, clBlack, clNone},
        {"QSLs = \" X \"", normal, 0x000030, clNone},  {"QSLs = \" K \"", normal, clBlack, 0x000040},
        {"QSLs = \" N \"", normal, clBlack, 0x808080}, {"QSLs = \" L \"", normal, 0x000050, 0x000050},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.caption);
        const auto calls = zeichne(f.caption, false, {0, 40, 160, 60});
        std::vector<TRecordingCanvas::Call> quadrate;
        for (const auto& c : calls)
            if (c.Op == "Rectangle") quadrate.push_back(c);
        ASSERT_EQ(quadrate.size(), 1u);
        EXPECT_EQ(quadrate[0].Rect, (TRect{20, 42, 35, 57}));
        EXPECT_EQ(quadrate[0].Brush.Color, f.fuellung);
        EXPECT_EQ(quadrate[0].Pen.Color, f.rand);
        if (f.innen != clNone) {
            EXPECT_TRUE(hatFuellung(calls, f.innen));
        }
    }
    EXPECT_TRUE(bilder.zuege.empty());
    // Another caption gets no square.
    for (const auto& c : zeichne("QSLr = \" Q \"")) EXPECT_NE(c.Op, "Rectangle");
}

TEST_F(Menues, ALowerItemsPictureStaysInItsItemAt144Dpi) {
    ToWinskal::SetDpiSource([] { return 144; });
    for (std::uint8_t vo5 : {1, 0}) {
        Setups().getLayout()->LayoutVo5 = vo5;
        TPainterCanvas mess;
        int w = 0, h = 0;
        item->SetCaption(TextUebersetzen("Kopieren"));
        ToLayout::GlobPopupMeasureItem(item, mess, w, h, form.get());
        bilder.zuege.clear();
        const TRect r{0, 5 * h, w, 6 * h};
        zeichne(TextUebersetzen("Kopieren"), false, r);
        ASSERT_EQ(bilder.zuege.size(), 1u);
        EXPECT_GE(bilder.zuege[0].y, r.Top) << int(vo5);
        EXPECT_LE(bilder.zuege[0].y + 15, r.Bottom) << int(vo5);
        EXPECT_EQ(bilder.zuege[0].x, form->Wert2ScreenX(20, false));
    }
}

TEST_F(Menues, APopupInTheProgramsColours) {
    Setups().getLayout()->LayoutVo5 = 1;
    Setups().getLayout()->EingCaptionPanelColor_gc = 0x00A05020;
    form->SetBounds(0, 0, 300, 200);
    form->Show();
    TPopupMenu menue(form.get());
    for (const char* c : {"Übernehmen", "Neu", "Ändern", "Löschen", "erweiterte Suche", "Drucken", "Kopieren"}) {
        auto* i = new TMenuItem(form.get());
        i->SetCaption(c);
        menue.Items()->Add(i);
    }
    menue.Items()->Items(3)->Enabled = false;
    menue.Items()->Items(5)->Checked = true;
    ToLayout::PopupEigeneZeichnung(&menue, form.get(), false);
    const auto orte = menue.Layout();
    ASSERT_EQ(orte.size(), 7u);
    EXPECT_GE(orte[0].rect.Width(), 120);
    QImage bild;
    QTimer::singleShot(0, [&] {
        if (QWidget* w = menue.PopupWindow()) {
            QTest::keyClick(w, Qt::Key_Down); // the first item selected
            bild = w->grab().toImage();
            QTest::keyClick(w, Qt::Key_Escape);
        }
    });
    menue.Popup(10, 10);
    ASSERT_FALSE(bild.isNull());
    const char* ordner = std::getenv("ZV_MENUE_BILD");
    if (ordner) bild.save(QString::fromStdString(std::string(ordner) + "/popup.png"));
    // The second item: normal background $D9B2B2 (RGB B2 B2 D9), the stripe $993333.
    const TRect z = orte[1].rect;
    EXPECT_EQ(bild.pixelColor(z.Right - 5, (z.Top + z.Bottom) / 2), QColor(0xB2, 0xB2, 0xD9));
    EXPECT_EQ(bild.pixelColor(z.Left + 8, (z.Top + z.Bottom) / 2), QColor(0x33, 0x33, 0x99));
    // The first, selected: the caption panel colour 30 % lighter.
    const zv::vcl::TColor hell = ToGrafik::GetColorProzent_gc(0x00A05020, 30);
    const TRect z0 = orte[0].rect;
    EXPECT_EQ(bild.pixelColor(z0.Right - 5, (z0.Top + z0.Bottom) / 2),
              QColor(hell & 0xFF, (hell >> 8) & 0xFF, (hell >> 16) & 0xFF));
}

TEST_F(Menues, TheStoresPicturesShowInAShownPopup) {
    // The picture store's own source replaces the fake while the store exists.
    auto store = std::make_unique<TFormBildressourcen>(nullptr);
    ASSERT_NE(ToLayout::MenueBilder, nullptr);
    ASSERT_NE(ToLayout::MenueBilder, &bilder);
    EXPECT_EQ(ToLayout::MenueBilder->MenuekAnzahl(), 38);
    form->SetBounds(0, 0, 300, 200);
    form->Show();
    // Colours of the subjects: the magnifier's glass, the arrow back, the green plus.
    const QColor glas(0xC8, 0xE4, 0xFF), blau(0x1F, 0x5F, 0xB8), gruen(0x1E, 0x8C, 0x2E);
    struct Fall {
        std::uint8_t vo5;
        const char* caption;
        QColor farbe;
        bool bild; // false: the place stays empty
    };
    // "Suche" (45) is a store picture of the new look; the image list ends at 37, so the
    // classic look shows none. "zurück" (16) comes from the image list in both looks;
    // the side windows (38) have no picture anywhere.
    const Fall faelle[] = {
        {1, "Suche", glas, true},  {1, "zurück", blau, true}, {1, "1.Zusatzfenster rechts", blau, false},
        {1, "Neu", gruen, true},   {0, "Suche", glas, false}, {0, "zurück", blau, true},
        {0, "Neu", gruen, true},
    };
    auto nahe = [](QColor a, QColor b) {
        return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) < 40;
    };
    for (const Fall& f : faelle) {
        Setups().getLayout()->LayoutVo5 = f.vo5;
        TPopupMenu menue(form.get());
        for (const char* c : {"Drucken", f.caption}) {
            auto* i = new TMenuItem(form.get());
            i->SetCaption(TextUebersetzen(c)); // menus carry their captions in the user's language
            menue.Items()->Add(i);
        }
        ToLayout::PopupEigeneZeichnung(&menue, form.get(), false);
        const auto orte = menue.Layout();
        ASSERT_EQ(orte.size(), 2u);
        QImage bild;
        QTimer::singleShot(0, [&] {
            if (QWidget* w = menue.PopupWindow()) {
                bild = w->grab().toImage();
                QTest::keyClick(w, Qt::Key_Escape);
            }
        });
        menue.Popup(10, 10);
        ASSERT_FALSE(bild.isNull());
        if (const char* ordner = std::getenv("ZV_MENUE_BILD")) {
            const int nr = ToLayout::MenueBildNummer(TextUebersetzen(f.caption));
            bild.save(QString::fromStdString(std::string(ordner) + "/popup_bild_" + std::to_string(f.vo5) + "_" +
                                             std::to_string(nr) + ".png"));
        }
        // The second item: its picture place (20 units from the left, 18 wide) against the
        // rest of the item left of the text.
        const TRect z = orte[1].rect;
        int drin = 0, daneben = 0;
        for (int y = z.Top; y < z.Bottom; ++y)
            for (int x = z.Left + 16; x < z.Left + 42; ++x) {
                if (!nahe(bild.pixelColor(x, y), f.farbe)) continue;
                (x >= z.Left + 20 && x < z.Left + 38 ? drin : daneben)++;
            }
        EXPECT_EQ(drin > 0, f.bild) << f.caption << " look " << int(f.vo5) << ": " << drin;
        EXPECT_EQ(daneben, 0) << f.caption << " look " << int(f.vo5);
    }
    store.reset();
    EXPECT_EQ(ToLayout::MenueBilder, nullptr);
}

TEST_F(Menues, UnderAStyleThePopupDrawsTheImageListPicturesOfItsItems) {
    auto store = std::make_unique<TFormBildressourcen>(nullptr);
    kittest::EinfacherStil stil;
    SetStyleProvider(&stil);
    const auto hookVorher = ToLayout::MenueBildHook;
    ToLayout::MenueBildHook = ToLayout::MenueBildOhneZeichnen;
    Setups().getLayout()->LayoutVo5 = 1;
    form->SetBounds(0, 0, 300, 200);
    form->Show();
    TPopupMenu menue(form.get());
    // "zurück" (16) and "erweiterte Suche" (3) come from the image list; "Drucken" is a
    // store picture, which only the program's own drawing shows.
    for (const char* c : {"zurück", "erweiterte Suche", "Drucken"}) {
        auto* i = new TMenuItem(form.get());
        i->SetCaption(TextUebersetzen(c));
        menue.Items()->Add(i);
    }
    menue.Items()->Items(1)->Enabled = false;
    ToLayout::AnpassungButtonsVo5(form.get(), form.get());
    ToLayout::MenueBildHook = hookVorher;
    SetStyleProvider(nullptr);
    EXPECT_EQ(menue.Images, store->ImageListMenuek);
    EXPECT_EQ(menue.Items()->Items(0)->ImageIndex, 16);
    EXPECT_EQ(menue.Items()->Items(1)->ImageIndex, 3);
    EXPECT_EQ(menue.Items()->Items(2)->ImageIndex, -1);
    ASSERT_FALSE(menue.OwnerDraw);

    const auto orte = menue.Layout();
    ASSERT_EQ(orte.size(), 3u);
    const QImage bild = gezeigtesMenue(menue, "popup_stil");
    ASSERT_FALSE(bild.isNull());
    // The picture column in front of the captions: the arrow back in its blue, the
    // disabled magnifier in grey only, nothing in front of "Drucken".
    const QColor blau(0x1F, 0x5F, 0xB8);
    auto zaehle = [&](const TRect& z, auto&& passt) {
        int n = 0;
        for (int y = z.Top; y < z.Bottom; ++y)
            for (int x = z.Left; x < z.Left + 22; ++x) n += passt(bild.pixelColor(x, y), bild.pixelColor(z.Right - 3, y));
        return n;
    };
    auto nahe = [](QColor a, QColor b) {
        return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) < 40;
    };
    auto bunt = [&](QColor p, QColor) { return nahe(p, blau); };
    auto farbig = [](QColor p, QColor) { return p.saturation() > 60; };
    auto gezeichnet = [](QColor p, QColor grund) { return p != grund; };
    EXPECT_GT(zaehle(orte[0].rect, bunt), 10);
    EXPECT_GT(zaehle(orte[1].rect, gezeichnet), 10);
    EXPECT_EQ(zaehle(orte[1].rect, farbig), 0);
    EXPECT_EQ(zaehle(orte[2].rect, gezeichnet), 0);
    store.reset();
}

// Under a style the menu draws its items itself, so a QSL status caption gets its
// square as the item's own picture: 15 x 15 pixels, the outline in the status colour or
// black, the fill and the inner square as on the canvas, transparent where the square
// has no fill. The shown popup draws it in front of the caption.
TEST_F(Menues, UnderAStyleAQslStatusSquareBecomesTheItemsPicture) {
    ToSetupQSL& q = *Setups().getQSL();
    const char best[] = {'J', 'B', 'C', 'D', 'E'}, vers[] = {'V', 'W', 'X', 'Y', 'L'},
               ges[] = {'G', 'H', 'I', 'K', 'L'};
    const zv::vcl::TColor farben[] = {0x0000C0, 0x00C000, 0xC00000, 0x00C0C0, 0xC000C0};
    for (int i = 0; i < 5; ++i) {
        q.QSLbestaetigt[i] = best[i];
        q.QSLversenden[i] = vers[i];
        q.QSLgesendet[i] = ges[i];
        q.QSLfarbe_gc[i] = farben[i];
    }
    auto qfarbe = [](zv::vcl::TColor c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); };
    struct Fall {
        const char* caption;
        zv::vcl::TColor fuellung; // clNone: transparent inside
        zv::vcl::TColor rand;
        zv::vcl::TColor innen; // clNone: no inner square
    };
    const Fall faelle[] = {
        {"QSLr = \" B \"", 0x00C000, clBlack, clNone},   {"QSLr = \" N \"", clNone, clBlack, clNone},
        {"QSLs = \" X \"", clNone, 0xC00000, clNone},    {"QSLs = \" K \"", clNone, clBlack, 0x00C0C0},
        {"QSLs = \" N \"", clNone, clBlack, 0x808080},   {"QSLs = \" L \"", clNone, 0xC000C0, 0xC000C0},
    };
    kittest::EinfacherStil stil;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.caption);
        item->SetCaption(f.caption);
        item->Bitmap = TBitmap();
        SetStyleProvider(&stil);
        ToLayout::MenueBildOhneZeichnen(item, form.get());
        SetStyleProvider(nullptr);
        ASSERT_FALSE(item->Bitmap.Empty());
        const QImage b = item->Bitmap.Image();
        ASSERT_EQ(b.size(), QSize(15, 15));
        EXPECT_TRUE(b.hasAlphaChannel());
        for (const QPoint p : {QPoint(0, 0), QPoint(14, 7), QPoint(7, 14), QPoint(0, 14)})
            EXPECT_EQ(b.pixelColor(p), qfarbe(f.rand)) << p.x() << "," << p.y();
        const QColor drin = b.pixelColor(2, 2), mitte = b.pixelColor(7, 7);
        if (f.fuellung == clNone) EXPECT_EQ(drin.alpha(), 0);
        else EXPECT_EQ(drin, qfarbe(f.fuellung));
        if (f.innen == clNone) EXPECT_EQ(mitte, drin);
        else {
            EXPECT_EQ(mitte, qfarbe(f.innen));
            EXPECT_EQ(b.pixelColor(4, 4), qfarbe(f.innen));
            EXPECT_EQ(b.pixelColor(11, 11), drin);
        }
    }
    // Another caption gets no picture; without a style the square goes onto the canvas only.
    item->Bitmap = TBitmap();
    item->SetCaption("QSLr = \" Q \"");
    SetStyleProvider(&stil);
    ToLayout::MenueBildOhneZeichnen(item, form.get());
    SetStyleProvider(nullptr);
    EXPECT_TRUE(item->Bitmap.Empty());
    item->SetCaption("QSLr = \" B \"");
    ToLayout::MenueBildOhneZeichnen(item, form.get());
    EXPECT_TRUE(item->Bitmap.Empty());
    EXPECT_FALSE(zeichne("QSLr = \" B \"").empty());
    EXPECT_TRUE(item->Bitmap.Empty());

    // The style's popup (not owner-drawn) shows the square in the picture column.
    form->SetBounds(0, 0, 300, 200);
    form->Show();
    TPopupMenu menue(form.get());
    for (const char* c : {"QSLr = \" B \"", "QSLr = \" Q \""}) {
        auto* i = new TMenuItem(form.get());
        i->SetCaption(c);
        menue.Items()->Add(i);
    }
    SetStyleProvider(&stil);
    for (int i = 0; i < 2; ++i) ToLayout::MenueBildOhneZeichnen(menue.Items()->Items(i), form.get());
    SetStyleProvider(nullptr);
    ASSERT_FALSE(menue.OwnerDraw);
    const auto orte = menue.Layout();
    ASSERT_EQ(orte.size(), 2u);
    const QImage bild = gezeigtesMenue(menue, "popup_qsl_stil");
    ASSERT_FALSE(bild.isNull());
    auto gruen = [&](const TRect& z) {
        int n = 0;
        for (int y = z.Top; y < z.Bottom; ++y)
            for (int x = z.Left; x < z.Left + 24; ++x) n += bild.pixelColor(x, y) == qfarbe(0x00C000);
        return n;
    };
    EXPECT_EQ(gruen(orte[0].rect), 13 * 13);
    EXPECT_EQ(gruen(orte[1].rect), 0);
}

} // namespace

TEST_F(Menues, MainMenuSizesSeparatorsAndAccessLetters) {
    TRecordingCanvas c;
    c.Font.Name = ToLayout::FontName();
    c.Font.SetSize(ToLayout::FontSize());
    struct Fall {
        const char* caption;
        int breite; // of MeasureItem
    };
    const int lang = c.TextWidth("Beenden und zur Startseite aller Fenster");
    for (const Fall& f : {Fall{"&Neu", 150}, Fall{"Beenden und zur Startseite aller Fenster", 20 + lang + 30}}) {
        item->SetCaption(f.caption);
        int w = 0, h = 0;
        ToLayout::GlobHauptmenueMeasureItem(item, c, w, h, form.get());
        EXPECT_EQ(w, std::max(f.breite, 150)) << f.caption;
        EXPECT_EQ(h, static_cast<int>(std::nearbyint(1.3 * c.TextHeight("X"))));
    }
    item->SetCaption("&Datei");
    int w = 0, h = 0;
    ToLayout::GlobHauptmenueMeasureItemw(item, c, w, h, form.get());
    EXPECT_EQ(w, c.TextWidth("Datei") + 10);
    item->SetCaption("-");
    ToLayout::GlobHauptmenueMeasureItem(item, c, w, h, form.get());
    EXPECT_EQ(h, 5);
    // a separator is one line, no text; no item draws nothing
    TRecordingCanvas d;
    ToLayout::GlobHauptmenueDrawItem(item, d, {0, 0, 150, 5}, false, form.get());
    EXPECT_EQ(d.Of("LineTo").size(), 1u);
    EXPECT_TRUE(d.Of("TextRect").empty());
    TRecordingCanvas leer;
    ToLayout::GlobHauptmenueDrawItem(nullptr, leer, {0, 0, 150, 20}, false, form.get());
    EXPECT_TRUE(leer.Calls.empty());
}

TEST_F(Menues, MainMenuColoursAndPicturesByVariant) {
    ToSetupLayout& lay = *Setups().getLayout();
    lay.MenueColor_gc = 0x00C0C0C0;
    lay.Hintergrund_gc = 0x00404040;
    using Zeichner = void (*)(TMenuItem*, TCanvas&, TRect, bool, TzvForm*);
    struct Fall {
        const char* name;
        Zeichner zeichne;
        zv::vcl::TColor grund;
        bool bild;
    };
    const Fall faelle[] = {
        {"list colour", &ToLayout::GlobHauptmenueDrawItem, static_cast<zv::vcl::TColor>(GlobListenColor2), true},
        {"menu colour", &ToLayout::GlobHauptmenueDrawItem2, 0x00C0C0C0, true},
        {"bar", &ToLayout::GlobHauptmenueDrawItemw, ToGrafik::GetColorProzent_gc(0x00404040, 90), false},
    };
    for (std::uint8_t vo5 : {1, 0}) {
        lay.LayoutVo5 = vo5;
        for (const Fall& f : faelle) {
            SCOPED_TRACE(std::string(f.name) + (vo5 ? " new look" : " classic"));
            bilder.zuege.clear();
            item->SetCaption("&Weltkarte");
            TRecordingCanvas c;
            f.zeichne(item, c, {0, 20, 200, 40}, false, form.get());
            ASSERT_FALSE(c.Of("FillRect").empty());
            EXPECT_EQ(c.Of("FillRect")[0].Brush.Color, f.grund);
            ASSERT_EQ(c.Of("TextRect").size(), 1u);
            EXPECT_EQ(c.Of("TextRect")[0].Text, "Weltkarte");
            if (!f.bild) {
                EXPECT_TRUE(bilder.zuege.empty());
                continue;
            }
            ASSERT_EQ(bilder.zuege.size(), 1u);
            EXPECT_EQ(bilder.zuege[0].was, vo5 ? "imgbtn18x16x4" : "haupt 4");
            EXPECT_GE(bilder.zuege[0].y, 20);
        }
    }
    // the start page takes the home picture, in the new look only
    lay.LayoutVo5 = 1;
    EXPECT_EQ(ToLayout::HauptmenueBildname("Startseite"), "imgbtnhome16");
    lay.LayoutVo5 = 0;
    EXPECT_EQ(ToLayout::HauptmenueBildNummer("Startseite"), -1);
    EXPECT_EQ(ToLayout::HauptmenueBildNummer("unbekannt"), -1);
    // selected: the highlight of the input caption colour with an outline
    lay.EingCaptionPanelColor_gc = 0x00A05020;
    item->SetCaption("Monitor");
    TRecordingCanvas c;
    ToLayout::GlobHauptmenueDrawItem2(item, c, {0, 0, 200, 20}, true, form.get());
    EXPECT_EQ(c.Of("FillRect")[0].Brush.Color, ToGrafik::GetColorProzent_gc(0x00A05020, 30));
    EXPECT_FALSE(c.Of("Rectangle").empty());
}
