// The self-drawn button: picture cells and state images of its glyph, the layout of
// picture and caption, the paint on the recording canvas and in pixels at several device
// pixel ratios, clicks, menus, hover and the automatic width.
#include "kit/button.h"
#include "kit/button_glyph.h"
#include "kit/scaling.h"
#include "platform/vcl/ext_controls.h"
#include "platform/vcl/forms.h"
#include "platform/vcl/text_measure.h"

#include <QApplication>
#include <QCursor>
#include <QFontMetrics>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace zv::vcl;
using K = TzvBitBtnKind;

namespace {

// A picture of n cells of w x h, cell i filled with colour i of `farben` on the
// transparent colour $008080 with a one-pixel border.
TBitmap zellen(int n, int w, int h, std::vector<QRgb> farben = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFF00}) {
    QImage img(n * w, h, QImage::Format_RGB32);
    img.fill(0xFF808000);
    for (int i = 0; i < n; ++i)
        for (int y = 1; y < h - 1; ++y)
            for (int x = 1; x < w - 1; ++x) img.setPixel(i * w + x, y, farben[static_cast<size_t>(i % 4)]);
    TBitmap b;
    b.SetImage(img);
    return b;
}

TBitmap png(int w, int h, QRgb farbe = 0xFF2060C0) {
    QImage img(w, h, QImage::Format_ARGB32);
    img.fill(farbe);
    TBitmap b;
    b.SetImage(img);
    return b;
}

struct Fenster {
    std::unique_ptr<TForm> form = CreateForm<TForm>(nullptr);
    Fenster() {
        TFont f;
        f.Name = "Arial";
        f.Height = 12;
        f.Color = clBlack;
        form->SetFont(f);
        form->SetBounds(0, 0, 300, 200);
        form->SetColor(0xE0E0E0);
    }
    TzvBitBtn* knopf(int w = 100, int h = 30, const std::string& caption = "Knopf") {
        auto* b = new TzvBitBtn(form.get());
        b->SetParent(form.get());
        b->SetBounds(10, 10, w, h);
        b->SetCaption(caption);
        return b;
    }
};

TRecordingCanvas male(TzvBitBtn* b, TButtonDrawState st = {}) {
    TRecordingCanvas c;
    c.Font = b->Font();
    b->Paint(c, st);
    return c;
}

// The focus marks drawn: dotted frames.
std::vector<TRecordingCanvas::Call> fokusMarken(const TRecordingCanvas& c) {
    std::vector<TRecordingCanvas::Call> r;
    for (const auto& call : c.Of("Rectangle"))
        if (call.Pen.Style == TPenStyle::psDot && call.Brush.Style == TBrushStyle::bsClear) r.push_back(call);
    return r;
}

// The lines drawn in a colour, as (x1, y1, x2, y2).
std::vector<TRect> linien(const TRecordingCanvas& c, TColor farbe) {
    std::vector<TRect> out;
    for (const auto& call : c.Of("LineTo"))
        if (call.Pen.Color == farbe) out.push_back({call.Points[0].X, call.Points[0].Y, call.Points[1].X, call.Points[1].Y});
    return out;
}

QImage render(TzvBitBtn* b, double dpr, TButtonDrawState st = {}) {
    QImage img(static_cast<int>(b->Width() * dpr + 0.5), static_cast<int>(b->Height() * dpr + 0.5), QImage::Format_RGB32);
    img.setDevicePixelRatio(dpr);
    img.fill(Qt::magenta);
    QPainter p(&img);
    b->PaintWith(p, st);
    p.end();
    return img;
}

QRgb rgb(TColor c) {
    TColor r = ColorToRGB(c);
    return qRgb(static_cast<int>(r & 0xFF), static_cast<int>(r >> 8 & 0xFF), static_cast<int>(r >> 16 & 0xFF));
}

} // namespace

TEST(ButtonGlyph, CellsFollowThePictureShape) {
    struct Fall {
        int vorher, breite, hoehe, zellen;
    };
    const Fall faelle[] = {
        {1, 48, 24, 2},  // two glyphs side by side
        {3, 48, 20, 3},  // not a multiple of the height: the count stays
        {2, 120, 24, 1}, // five cells are more than the four states
        {1, 96, 24, 4},
        {2, 30, 15, 2},
    };
    for (const Fall& f : faelle) {
        TButtonGlyph g;
        g.SetNumGlyphs(f.vorher);
        g.SetGlyph(zellen(1, f.breite, f.hoehe));
        EXPECT_EQ(g.NumGlyphs(), f.zellen) << f.breite << "x" << f.hoehe;
    }
}

TEST(ButtonGlyph, StateImagesAreSharedSlots) {
    {
        TButtonGlyph zwei, drei;
        zwei.SetGlyph(zellen(2, 24, 24));
        drei.SetGlyph(zellen(3, 24, 24));
        // Down with fewer than three cells is drawn as up.
        const int auf = zwei.StateImageSlot(TButtonState::bsUp, false, false);
        EXPECT_EQ(zwei.StateImageSlot(TButtonState::bsDown, false, false), auf);
        // Both glyphs have 24 x 24 cells and share one list.
        ASSERT_NE(GlyphCache(), nullptr);
        drei.StateImageSlot(TButtonState::bsUp, false, false);
        EXPECT_EQ(zwei.List(), drei.List());
        const int belegt = drei.List()->Count();
        // Hovering shows the third cell (blue); a second paint adds no slot.
        const int hover = drei.StateImageSlot(TButtonState::bsUp, false, true);
        EXPECT_EQ(drei.List()->Image(hover).pixel(5, 5), 0xFF0000FFu);
        EXPECT_EQ(drei.StateImageSlot(TButtonState::bsUp, false, true), hover);
        EXPECT_EQ(drei.List()->Count(), belegt + 1);
        // Deactivated takes the second cell; the transparent colour is left out.
        const int aus = drei.StateImageSlot(TButtonState::bsUp, true, false);
        // The second cell's transparent colour became the button face.
        EXPECT_EQ(drei.List()->Image(aus).pixel(0, 0), rgb(clBtnFace));
        EXPECT_EQ(drei.List()->Image(aus).pixel(5, 5), 0xFF00FF00u);
        // No picture, no image.
        TButtonGlyph leer;
        EXPECT_EQ(leer.StateImageSlot(TButtonState::bsUp, false, false), -1);
    }
    // The shared list went with its last glyph.
    EXPECT_EQ(GlyphCache(), nullptr);
}

TEST(ButtonGlyph, PlacesPictureAndCaption) {
    TFont font;
    font.Name = "Arial";
    font.Height = 12;
    QFont qf(QStringLiteral("Arial"));
    qf.setPixelSize(12);
    const QFontMetrics fm(qf);
    TButtonGlyph g;
    g.SetGlyph(zellen(2, 24, 24));

    // "|" breaks the caption into two lines.
    TGlyphDrawParams p;
    p.Caption = "&Zusatz-|funktionen";
    TGlyphPlacement pl = g.PlaceGlyphAndCaption(font, Bounds(0, 0, 200, 40), p);
    EXPECT_EQ(pl.Caption, "Zusatz-\r\nfunktionen");
    EXPECT_GE(pl.TextBounds.Height(), 2 * fm.height() - 1);

    // Margin and spacing -1 share the free width in three: 200 - 24 - caption.
    p.Caption = "Neu";
    p.Spacing = -1;
    const int tw = fm.horizontalAdvance(QStringLiteral("Neu"));
    pl = g.PlaceGlyphAndCaption(font, Bounds(0, 0, 200, 40), p);
    const int drittel = (200 - 24 - tw) / 3;
    EXPECT_EQ(pl.GlyphPos, (TPoint{drittel, 8}));
    EXPECT_EQ(pl.TextBounds.Left, drittel + 24 + drittel);

    // Beside the picture the caption box ends at the client width.
    p.Spacing = 4;
    p.Margin = 0;
    p.Caption = "Ein sehr langer Text ohne Ende";
    pl = g.PlaceGlyphAndCaption(font, Bounds(0, 0, 60, 40), p);
    EXPECT_EQ(pl.TextBounds.Right, 60);

    // With a menu the caption wraps within the width less 12, less 17 on a split button.
    p.Margin = -1;
    p.Caption = "Weitere Funktionen der Liste";
    for (bool nurMenue : {true, false}) {
        p.MitMenue = true;
        p.NurMenue = nurMenue;
        TButtonGlyph ohne;
        pl = ohne.PlaceGlyphAndCaption(font, Bounds(0, 0, 100, 60), p);
        EXPECT_LE(pl.TextBounds.Width(), nurMenue ? 88 : 83);
        EXPECT_GT(pl.TextBounds.Height(), fm.height());
    }
}

TEST(ButtonGlyph, PngSitsCentredOnTheCellAndStretchesAboveNinetySixDpi) {
    TButtonGlyph g;
    g.SetGlyph(zellen(2, 24, 24));
    TBitmap bild = png(32, 32);
    TGlyphDrawParams p;
    p.Png = &bild;
    p.Caption = "OK";
    TRecordingCanvas c;
    c.Font.Name = "Arial";
    const TGlyphPlacement pl = g.PlaceGlyphAndCaption(c.Font, Bounds(0, 0, 120, 40), p);
    g.Draw(c, Bounds(0, 0, 120, 40), p);
    ASSERT_EQ(c.Of("Draw").size(), 1u);
    EXPECT_EQ(c.Of("Draw")[0].Rect, Bounds(pl.GlyphPos.X - 4, pl.GlyphPos.Y - 4, 32, 32));

    // Above 96 dpi a picture without caption is stretched (16 at 144 dpi: 24).
    ToWinskal::SetDpiSource([] { return 144; });
    TBitmap klein = png(16, 16);
    p.Png = &klein;
    p.Caption.clear();
    TRecordingCanvas c2;
    g.Draw(c2, Bounds(0, 0, 40, 40), p);
    ToWinskal::SetDpiSource(nullptr);
    ASSERT_EQ(c2.Of("StretchDraw").size(), 1u);
    EXPECT_EQ(c2.Of("StretchDraw")[0].Rect.Width(), 24);
}

TEST(Button, EdgesShowOnlyWhenHoveredPressedOrAfterAPress) {
    Fenster f;
    TzvBitBtn* b = f.knopf();
    auto kanten = [&](TButtonDrawState st) { return linien(male(b, st), clBtnHighlight).size(); };
    EXPECT_EQ(kanten({}), 0u); // flat
    b->MouseEnter();
    EXPECT_TRUE(b->MMouse());
    EXPECT_GT(kanten({}), 0u);
    b->MouseLeave();
    TButtonDrawState gedrueckt;
    gedrueckt.down = true;
    EXPECT_GT(kanten(gedrueckt), 0u);
    EXPECT_TRUE(b->zvwardown());
    EXPECT_GT(kanten({}), 0u); // once more after the press, then flat again
    EXPECT_FALSE(b->zvwardown());
    EXPECT_EQ(kanten({}), 0u);
    b->SetzvnichtFlat(true);
    EXPECT_GT(kanten({}), 0u);

    // The sunken edge puts the shadow on top and left.
    b->SetzvnichtFlat(false);
    const auto l = linien(male(b, gedrueckt), clBtnShadow);
    ASSERT_FALSE(l.empty());
    EXPECT_EQ(l[0], (TRect{0, 29, 0, 0}));
}

TEST(Button, BackgroundFrameFlatRoundAndFocus) {
    Fenster f;
    TzvBitBtn* b = f.knopf();
    TRecordingCanvas c = male(b);
    ASSERT_FALSE(c.Of("Rectangle").empty());
    EXPECT_EQ(c.Of("Rectangle")[0].Brush.Color, 0xE0E0E0u); // the parent's colour

    b->SetzvnichtTransparent(true);
    b->SetzvnichtTransparentColor(0x00FFCC);
    b->SetzvnichtTransparentRahmenColor(0x0000FF);
    c = male(b);
    auto r = c.Of("Rectangle");
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].Brush.Color, 0x00FFCCu);
    EXPECT_EQ(r[0].Pen.Color, 0x0000FFu);
    EXPECT_EQ(r[0].Pen.Width, 2);
    EXPECT_EQ(r[1].Rect, (TRect{2, 2, 98, 28}));

    b->SetzvFlatround(true);
    c = male(b);
    ASSERT_EQ(c.Of("RoundRect").size(), 1u);
    EXPECT_EQ(c.Of("RoundRect")[0].Rect, (TRect{1, 1, 99, 29}));
    EXPECT_EQ(c.Of("RoundRect")[0].Brush.Color, 0x00AADFFFu);

    TButtonDrawState fokus;
    fokus.focused = true;
    c = male(b, fokus);
    const auto marke = fokusMarken(c);
    ASSERT_EQ(marke.size(), 1u);
    EXPECT_EQ(marke[0].Rect, (TRect{4, 4, 96, 26}));
    // In the caption's colour over the face: an inverting frame would vanish on some faces.
    EXPECT_EQ(marke[0].Pen.Color, b->Font().Color);
    EXPECT_TRUE(fokusMarken(male(b)).empty());
}

TEST(Button, MenuArrowsAndSplitEdges) {
    Fenster f;
    TzvBitBtn* b = f.knopf(120, 30);
    TPopupMenu menue(f.form.get());
    b->SetzvMenue(&menue);
    // A menu without click event: the corner arrow, five lines from the top.
    b->MouseEnter();
    TRecordingCanvas c = male(b);
    std::vector<TRect> pfeil;
    for (const auto& call : c.Of("LineTo"))
        if (call.Points[0].Y == call.Points[1].Y && call.Points[0].Y >= 6 && call.Points[0].Y <= 10 &&
            call.Points[0].X >= 100)
            pfeil.push_back({call.Points[0].X, call.Points[0].Y, call.Points[1].X, call.Points[1].Y});
    ASSERT_GE(pfeil.size(), 5u);
    EXPECT_EQ(pfeil[0], (TRect{106, 6, 115, 6}));
    EXPECT_EQ(pfeil[4], (TRect{110, 10, 111, 10}));

    // A split button: edges around the face and the 17-pixel strip, the centred arrow.
    b->OnClick = [](TComponent*) {};
    c = male(b);
    std::vector<TRect> kanten = linien(c, clBtnShadow);
    // Right edge of the face at 120 - 17 - 1, of the strip at 119.
    EXPECT_NE(std::find(kanten.begin(), kanten.end(), TRect{102, 0, 102, 29}), kanten.end());
    EXPECT_NE(std::find(kanten.begin(), kanten.end(), TRect{119, 0, 119, 29}), kanten.end());
    bool mitte = false;
    for (const auto& call : c.Of("LineTo"))
        if (call.Points[0] == TPoint{108, 13} && call.Points[1] == TPoint{117, 13}) mitte = true;
    EXPECT_TRUE(mitte);
    TButtonDrawState fokus;
    fokus.focused = true;
    ASSERT_EQ(fokusMarken(male(b, fokus)).size(), 1u);
    EXPECT_EQ(fokusMarken(male(b, fokus))[0].Rect, (TRect{4, 4, 99, 26}));
}

TEST(Button, PicturesPerStateAndTheDisabledCopy) {
    Fenster f;
    TzvBitBtn* b = f.knopf();
    QImage img(16, 16, QImage::Format_ARGB32);
    img.fill(qRgba(10, 20, 30, 200));
    TBitmap normal;
    normal.SetImage(img);
    b->SetImageNormal(normal);
    const QRgb aus = b->ImageDisabled().Image().convertToFormat(QImage::Format_ARGB32).pixel(3, 3);
    EXPECT_EQ(qAlpha(aus), 66);
    EXPECT_NEAR(qRed(aus), 10, 2);
    // A palette picture is copied as it is.
    QImage pal(16, 16, QImage::Format_Indexed8);
    pal.setColorTable({qRgba(1, 2, 3, 255)});
    pal.fill(0);
    TBitmap p2;
    p2.SetImage(pal);
    b->SetImageNormal(p2);
    EXPECT_EQ(qAlpha(b->ImageDisabled().Image().pixel(3, 3)), 255);
    EXPECT_TRUE(b->ImageDisabled().FromPalette());
    // An empty normal picture leaves the disabled one.
    b->SetImageNormal(TBitmap());
    EXPECT_FALSE(b->ImageDisabled().Empty());

    // The pressed state draws the down picture, the disabled state the disabled one.
    b->SetImageNormal(normal);
    b->SetImageDown(png(16, 16, 0xFFFF0000));
    TButtonDrawState gedrueckt;
    gedrueckt.down = true;
    QImage bildGedrueckt = render(b, 1, gedrueckt);
    b->SetEnabled(false);
    QImage bildAus = render(b, 1);
    b->SetEnabled(true);
    QImage bildNormal = render(b, 1);
    // Without a legacy picture the cell is 0 x 0: the picture is centred on the glyph
    // position.
    bool rot = false;
    for (int y = 0; y < bildGedrueckt.height(); ++y)
        for (int x = 0; x < bildGedrueckt.width(); ++x) rot |= bildGedrueckt.pixel(x, y) == 0xFFFF0000u;
    EXPECT_TRUE(rot);
    EXPECT_NE(bildAus, bildNormal);
}

TEST(Button, DeactivatedLooksGreyAndStillClicks) {
    Fenster f;
    TzvBitBtn* b = f.knopf(120, 30, "MMMM");
    int klicks = 0;
    b->OnClick = [&](TComponent*) { ++klicks; };
    b->SetzvDeaktiviert(true);
    TRecordingCanvas c = male(b);
    ASSERT_EQ(c.Of("DrawText").size(), 1u);
    EXPECT_EQ(c.Of("DrawText")[0].Font.Color, clGray);
    b->Click();
    EXPECT_EQ(klicks, 1);
    // In pixels at three ratios: the caption has grey and no black.
    for (double dpr : {1.0, 1.25, 1.5}) {
        QImage img = render(b, dpr);
        int grau = 0, schwarz = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                const QRgb p = img.pixel(x, y);
                if (qRed(p) < 0x60 && qGreen(p) < 0x60 && qBlue(p) < 0x60) ++schwarz;
                if (std::abs(qRed(p) - 0x80) < 8 && qRed(p) == qGreen(p) && qGreen(p) == qBlue(p)) ++grau;
            }
        EXPECT_GT(grau, 0) << dpr;
        EXPECT_EQ(schwarz, 0) << dpr;
    }
}

TEST(Button, FramesAndArrowsInPixels) {
    Fenster f;
    TzvBitBtn* b = f.knopf(120, 30);
    TPopupMenu menue(f.form.get());
    b->SetzvMenue(&menue);
    b->SetzvnichtFlat(true);
    b->SetzvnichtTransparent(true);
    b->SetzvnichtTransparentColor(0xFFFFFF);
    for (double dpr : {1.0, 1.25, 1.5}) {
        QImage img = render(b, dpr);
        // The raised edge: highlight on the top row, shadow on the bottom row.
        EXPECT_EQ(img.pixel(static_cast<int>(50 * dpr), 0), rgb(clBtnHighlight)) << dpr;
        EXPECT_EQ(img.pixel(static_cast<int>(50 * dpr), img.height() - 1), rgb(clBtnShadow)) << dpr;
        // The arrow's widest line (row 6) in the font colour turned blue, white around.
        const int y = static_cast<int>(6.5 * dpr);
        EXPECT_EQ(img.pixel(static_cast<int>(110 * dpr), y), 0xFF0000FFu) << dpr;
        EXPECT_EQ(img.pixel(static_cast<int>(110 * dpr), static_cast<int>(3 * dpr)), 0xFFFFFFFFu) << dpr;
    }
}

TEST(Button, KindOrdinalsPicturesAndHandMadeGlyph) {
    EXPECT_EQ(TzvBitBtn::KindOfOrdinal(-1), K::bkCustom);
    EXPECT_EQ(TzvBitBtn::KindOfOrdinal(194), K::bkCustom);
    EXPECT_EQ(TzvBitBtn::KindOfOrdinal(193), K::bkGEQSLFotobox);
    struct Fall {
        K kind;
        const char* name;
        int w, h;
    };
    const Fall faelle[] = {
        {K::bkOK, "ZVBBOK", 48, 24},
        {K::bkGAmpelgelb, "ZVBBGAMPELGELB", 64, 32},
        {K::bkKEditUp, "ZVBBKEDITUP", 30, 15},
        {K::bkExportWeb, "ZVBBEXPORT", 48, 24},
        {K::bkGSpalten, "ZVBBGOPTION", 64, 32},
        {K::bkGAuswahlKeine, "", 0, 0},
        {K::bkCustom, "", 0, 0},
    };
    for (const Fall& f : faelle) {
        EXPECT_EQ(TzvBitBtn::KindBitmapName(f.kind), f.name);
        const TBitmap& b = TzvBitBtn::KindBitmap(f.kind);
        EXPECT_EQ(b.Width(), f.w) << f.name;
        EXPECT_EQ(b.Height(), f.h) << f.name;
    }
    // The background of the pictures is the transparent colour $008080.
    EXPECT_EQ(TzvBitBtn::KindBitmap(K::bkOK).Pixel(0, 23), 0x008080u);

    Fenster f;
    TzvBitBtn* b = f.knopf();
    b->SetzvKind(K::bkOK);
    EXPECT_EQ(b->NumGlyphs(), 2);
    EXPECT_EQ(b->zvKind(), K::bkOK);
    b->SetGlyph(zellen(1, 16, 16));
    EXPECT_EQ(b->zvKind(), K::bkCustom);
}

TEST(Button, HelpKindOpensTheFirstHelpContextUpTheParents) {
    Fenster f;
    auto* panel = new TPanel(f.form.get());
    panel->SetParent(f.form.get());
    TzvBitBtn* b = f.knopf();
    b->SetParent(panel);
    b->SetzvKind(K::bkHelp);
    int hilfe = -1, klicks = 0;
    SetHelpHook([&](int ctx) { hilfe = ctx; });
    b->OnClick = [&](TComponent*) { ++klicks; };
    b->Click();
    EXPECT_EQ(hilfe, -1); // no context anywhere: an ordinary click
    EXPECT_EQ(klicks, 1);
    f.form->HelpContext = 77;
    panel->HelpContext = 12;
    b->Click();
    EXPECT_EQ(hilfe, 12);
    EXPECT_EQ(klicks, 1);
    SetHelpHook(nullptr);
}

TEST(Button, SplitButtonOpensItsMenuOnlyFromTheArrowStrip) {
    Fenster f;
    TzvBitBtn* b = f.knopf(120, 30);
    TPopupMenu menue(f.form.get());
    auto* eintrag = new TMenuItem(f.form.get());
    eintrag->SetCaption("Eins");
    menue.Items()->Add(eintrag);
    b->SetzvMenue(&menue);
    int klicks = 0;
    b->OnClick = [&](TComponent*) { ++klicks; };
    f.form->Show();
    QPoint ort;
    int offen = 0;
    auto schliessen = [&] {
        QTimer::singleShot(0, [&] {
            if (QWidget* w = menue.PopupWindow()) {
                ++offen;
                ort = w->pos();
                QTest::keyClick(w, Qt::Key_Escape);
            }
        });
    };
    schliessen();
    QTest::mouseClick(b->Widget(), Qt::LeftButton, {}, QPoint(115, 15));
    EXPECT_EQ(offen, 1);
    EXPECT_EQ(klicks, 0);
    const TPoint unten = b->ClientToScreen({0, 30});
    EXPECT_EQ(ort, QPoint(unten.X, unten.Y));
    QTest::mouseClick(b->Widget(), Qt::LeftButton, {}, QPoint(20, 15));
    EXPECT_EQ(klicks, 1);
    EXPECT_EQ(offen, 1);
}

// A press that reaches the button after the mouse was let go (a window that the focus
// change opened took the release) leaves the button drawn up, as the screen shows it,
// clicks it only where asked, and leaves it unhovered unless the mouse is over it still.
TEST(Button, APressThatComesAfterItsReleaseLeavesTheButtonUp) {
    const struct {
        bool klickNachVerlust, mausDrauf;
    } faelle[] = {{true, false}, {false, false}, {true, true}, {false, true}};
    for (const auto& fall : faelle) {
        SCOPED_TRACE(std::to_string(fall.klickNachVerlust) + std::to_string(fall.mausDrauf));
        Fenster f;
        TzvBitBtn* b = f.knopf();
        b->ClickOnLostRelease = fall.klickNachVerlust;
        int klicks = 0;
        b->OnClick = [&](TComponent*) { ++klicks; };
        f.form->Show();
        QApplication::processEvents();
        auto* w = static_cast<QPushButton*>(b->Widget());
        // The button as the screen shows it, without drawing it anew.
        auto amSchirm = [w] {
            QApplication::processEvents();
            const QPoint p = w->mapTo(w->window(), QPoint(0, 0));
            return w->screen()->grabWindow(w->window()->winId(), p.x(), p.y(), w->width(), w->height()).toImage();
        };
        const QImage flach = amSchirm();
        QCursor::setPos(w->mapToGlobal(fall.mausDrauf ? w->rect().center() : QPoint(200, 150)));
        // The late press makes it the widget under the mouse, then arrives without a
        // button held.
        b->MouseEnter();
        QMouseEvent druck(QEvent::MouseButtonPress, QPointF(w->rect().center()), QPointF(w->mapToGlobal(w->rect().center())),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w, &druck);
        EXPECT_FALSE(w->isDown());
        EXPECT_EQ(klicks, fall.klickNachVerlust ? 1 : 0);
        EXPECT_EQ(b->MMouse(), fall.mausDrauf);
        const QImage bild = amSchirm();
        // Away from the mouse: flat as before; under it: the hover edge, never the pressed
        // one (the shadow colour on the top edge).
        if (!fall.mausDrauf) {
            EXPECT_TRUE(bild == flach);
        }
        EXPECT_NE(bild.pixel(w->width() / 2, 0), rgb(clBtnShadow));
    }
}

TEST(Button, EnterAndLeaveOnlyWhileEnabled) {
    Fenster f;
    TzvBitBtn* b = f.knopf();
    int rein = 0, raus = 0;
    b->OnMouseEnter = [&](TComponent*) { ++rein; };
    b->OnMouseLeave = [&](TComponent*) { ++raus; };
    b->MouseEnter();
    b->MouseLeave();
    b->SetEnabled(false);
    b->MouseEnter();
    b->MouseLeave();
    EXPECT_EQ(rein, 1);
    EXPECT_EQ(raus, 1);
}

TEST(Button, AutomaticWidthFromTheLastPaintedCaption) {
    Fenster f;
    TzvBitBtn* b = f.knopf(200, 30, "Breite");
    male(b);
    QFont qf(QStringLiteral("Arial"));
    qf.setPixelSize(12);
    // The caption box as the text is laid out in it.
    const int text = QFontMetrics(qf).boundingRect(QRect(0, 0, 200, 100), Qt::TextWordWrap, QStringLiteral("Breite")).width();
    ASSERT_EQ(b->zvTextWidth(), text);
    // caption + 16 + picture 24 + spacing 4
    b->SetzvautoWidth(16);
    EXPECT_EQ(b->Width(), text + 16 + 24 + 4);
    // Before any paint the caption is measured on the owning window.
    TzvBitBtn* neu = f.knopf(200, 30, "Breite");
    neu->SetLayout(TButtonLayout::blGlyphTop);
    neu->SetzvautoWidth(16);
    EXPECT_EQ(neu->Width(), QFontMetrics(qf).horizontalAdvance(QStringLiteral("Breite")) + 16);
}
