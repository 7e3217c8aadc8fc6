// The layout colours on a real window offscreen: label colours, widths and captions,
// panels and the browse lists on them (stand-ins), popup menus in accessible mode, the
// accent colour and the side picture pixel for pixel.
#include "base/globals.h"
#include "kit/layout_colours.h"
#include "kit/qt_seams.h"
#include "platform/cp1252.h"
#include "store/setups.h"

#include <QFontMetrics>
#include <QImage>
#include <QWidget>
#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>

using namespace zv::vcl;
using Farbe = zv::vcl::TColor;

namespace {

// Both a panel and a TLayoutBrowseListe, so it can be parented like any control while
// SetzeListenFarben merely records. A later call overwrites the three colours; calls tells one
// visit from several.
class BrowseStandIn : public TPanel, public TLayoutBrowseListe {
public:
    using TPanel::TPanel;
    int calls = 0;
    Farbe panel = 0, grid = 0, schrift = 0;
    void SetzeListenFarben(Farbe p, Farbe g, Farbe s) override {
        ++calls;
        panel = p;
        grid = g;
        schrift = s;
    }
};

class PopupStandIn : public TComponent, public TLayoutPopupMenue {
public:
    using TComponent::TComponent;
    // Keeps each value in order, so a test can tell "switched off once" from "never called".
    std::vector<bool> ownerDraw;
    void SetOwnerDraw(bool on) override { ownerDraw.push_back(on); }
};

// In these values red is the low byte: 0xC0D0E0 is red 0xE0, green 0xD0, blue 0xC0. The five
// colours all differ, so a label or panel given the wrong one fails its check.
constexpr Farbe kHintergrund = 0xC0D0E0;
constexpr Farbe kHG = 0x405060;
constexpr Farbe kSchrift = 0x000080;
constexpr Farbe kUeberschrift = 0x800000;
constexpr Farbe kMenue = 0x336699;
// The menu colour 30 % darker: each channel loses round(channel * 76 / 255)
// (76 = Trunc(30 * 255 / 100)): red 0x99 = 153 -> 107, green 0x66 = 102 -> 72,
// blue 0x33 = 51 -> 36.
constexpr Farbe kAkzent = 107 | 72 << 8 | 36 << 16;

// The owner goes to the constructor and the parent is set separately, since the two may differ:
// below, controls nested in panels are still owned by the form. Nothing in the tests deletes the
// returned pointer.
template <class C>
C* add(TWinControl* parent, TComponent* owner, long tag, int x, int y, int w, int h) {
    auto* c = new C(owner);
    c->SetParent(parent);
    c->Tag = tag;
    c->SetBounds(x, y, w, h);
    return c;
}

// The default colour 0x123456 equals none of the setup colours, so finding it after the call shows
// that the label's font was left alone.
TLabel* label(TzvForm* f, long tag, const std::string& caption, int width, Farbe colour = 0x123456) {
    auto* l = add<TLabel>(f, f, tag, 10, 10, width, 14);
    l->SetAutoSize(false);
    l->SetCaption(caption);
    TFont font = l->Font();
    font.Color = colour;
    l->SetFont(font);
    return l;
}

// Blend table entry from line to line: a + (b - a) * (i - 1) / 255, halves to even.
QRgb blend(QRgb a, QRgb b, int i) {
    // i = 1 gives a and i = 256 gives b. Dividing by 255.0 keeps the fraction until rounding: red
    // from 255 to 107 at i = 175 is 255 - 148 * 174 / 255 = 154.01, so 154.
    auto ch = [&](int ka, int kb) {
        return static_cast<int>(std::nearbyint(ka + (kb - ka) * (i - 1) / 255.0));
    };
    return qRgb(ch(qRed(a), qRed(b)), ch(qGreen(a), qGreen(b)), ch(qBlue(a), qBlue(b)));
}

// TColor holds red in the low byte and QRgb holds it above green and blue, so the channels must be
// taken apart, not copied as one number.
QRgb rgb(Farbe c) { return qRgb(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

class LayoutColoursTest : public testing::Test {
protected:
    // The setup and the two list colours are global, so they are filled before the form exists and
    // put back in TearDown. Each test starts with Blinde on.
    void SetUp() override {
        zv::kit::InitKit();
        ToSetupLayout& l = Setups().Layout;
        l.Hintergrund_gc = kHintergrund;
        l.HGColor_gc = kHG;
        l.SchriftColor = kSchrift;
        l.UeberschriftColor = kUeberschrift;
        l.MenueColor_gc = kMenue;
        l.Blinde = true;
        GlobListenColor2 = 0xEFFFFF;
        GlobListenSchriftColor = 0x010203;
        form_ = CreateForm<TzvForm>(nullptr);
        form_->SetClientWidth(500);
        form_->SetClientHeight(300);
    }
    // The form goes first, while the colours it was built with still stand; without the resets the
    // next test in this process would inherit them.
    void TearDown() override {
        form_.reset();
        Setups().ResetLayout();
        GlobListenColor2 = 0xEFFFFF;
        GlobListenSchriftColor = 0;
    }
    std::unique_ptr<TzvForm> form_;
};

TEST_F(LayoutColoursTest, LabelsTakeTheirColoursWidthsAndShortCaptions) {
    TzvForm* f = form_.get();
    TLabel* produkt = label(f, 0, "", 300);
    produkt->SetAutoSize(false);
    TLabel* keep = label(f, 98, "bleibt", 100);
    TLabel* heading = label(f, 99, "Überschrift", 100);
    TLabel* text = label(f, -5, "Text", 100);
    TLabel* narrow = label(f, 150, "Kurz", 200);
    // Same words as the next label but for four leading blanks: these shrink to one and the
    // caption is not cut to "Backup".
    TLabel* blanks = label(f, 200, "    Datensicherung (Backup)", 200);
    TLabel* backup = label(f, 300, "Datensicherung (Backup)", 200);
    TLabel* restore = label(f, 310, "Datensicherung (Restore)", 200);
    TLabel* liste = label(f, 1900, "Logbuch als Liste öffnen", 200);
    // Same text as backup, but with tag 400 and a starting width of 150: it is widened to 156 and
    // keeps its long caption.
    TLabel* small = label(f, 400, "Datensicherung (Backup)", 150);
    TLabel* outside = label(f, 2000, "    Datensicherung (Backup)", 200);
    SetzeLayoutFarben(f, nullptr, produkt, nullptr);

    EXPECT_EQ(form_->Color(), kHintergrund);
    // Our own product line; the label is as wide as its closing part.
    EXPECT_EQ(produkt->Caption(), "Contest-Logbuch REZarivo ");
    // Measured with the label's own font after the call, as the width depends on the fonts of the
    // machine; the closing blank counts too.
    EXPECT_EQ(produkt->Width(),
              QFontMetrics(produkt->Widget()->font()).horizontalAdvance(QStringLiteral("REZarivo ")));

    EXPECT_EQ(keep->Font().Color, 0x123456u);
    EXPECT_EQ(heading->Font().Color, kUeberschrift);
    EXPECT_EQ(text->Font().Color, kSchrift);
    EXPECT_EQ(produkt->Font().Color, kSchrift) << "tag 0 takes the text colour";

    struct Case {
        TLabel* l;
        const char* caption;
        int width;
    } cases[] = {
        {narrow, "Kurz", 156},
        {blanks, " Datensicherung (Backup)", 156},
        {backup, "Backup", 156},
        {restore, "Restore", 156},
        {liste, "Logbuch als Liste", 156},
        {small, "Datensicherung (Backup)", 156},
        {outside, "    Datensicherung (Backup)", 200},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.l->Caption(), c.caption);
        EXPECT_EQ(c.l->Width(), c.width) << c.caption;
    }
    EXPECT_EQ(outside->Font().Color, 0x123456u);
}

TEST_F(LayoutColoursTest, PanelsAndTheBrowseListsOnThemTwoLevelsDeep) {
    TzvForm* f = form_.get();
    auto* p1 = add<TPanel>(f, f, 0, 0, 0, 400, 250);
    auto* b1 = add<BrowseStandIn>(p1, f, 0, 0, 0, 50, 50);
    auto* q99 = add<TPanel>(p1, f, 99, 60, 0, 100, 100);
    auto* q5 = add<TPanel>(p1, f, 5, 170, 0, 200, 200);
    auto* b2 = add<BrowseStandIn>(q5, f, 0, 0, 0, 50, 50);
    auto* r99 = add<TPanel>(q5, f, 99, 60, 0, 120, 120);
    auto* s99 = add<TPanel>(r99, f, 99, 0, 0, 50, 50);
    auto* b3 = add<BrowseStandIn>(r99, f, 0, 60, 0, 50, 50);
    auto* inner = add<TLabel>(p1, f, 99, 0, 200, 50, 14);
    // Red marks the controls that must stay untouched: q5 for its tag, s99 for its depth, inner
    // because it is a label despite its tag 99. The lists on q5 are still reached although q5
    // keeps its colour.
    for (TControl* c : std::initializer_list<TControl*>{q5, s99, inner}) c->SetColor(0x0000FF);
    auto* popup = new PopupStandIn(f);
    auto* accent = add<TPanel>(f, f, 0, 420, 0, 50, 50);

    SetzeLayoutFarben(f, nullptr, nullptr, accent);

    EXPECT_EQ(p1->Color(), kHG);
    EXPECT_EQ(q99->Color(), kHG);
    EXPECT_EQ(r99->Color(), kHG) << "a tag-99 panel inside a panel of the panel";
    EXPECT_EQ(q5->Color(), 0x0000FFu) << "other tags keep their colour";
    EXPECT_EQ(s99->Color(), 0x0000FFu) << "deeper levels are not visited";
    EXPECT_EQ(inner->Color(), 0x0000FFu);
    for (BrowseStandIn* b : {b1, b2}) {
        EXPECT_EQ(b->calls, 1);
        EXPECT_EQ(b->panel, kHG);
        EXPECT_EQ(b->grid, 0xEFFFFFu);
        EXPECT_EQ(b->schrift, 0x010203u);
    }
    EXPECT_EQ(b3->calls, 0);
    // Exactly one call, with false; a second call or a true would fail.
    EXPECT_EQ(popup->ownerDraw, std::vector<bool>{false});
    EXPECT_EQ(accent->Color(), kAkzent);

    // The second run comes after the checks on the lists, whose call counts it could raise.
    Setups().Layout.Blinde = false;
    SetzeLayoutFarben(f, nullptr, nullptr, nullptr);
    EXPECT_EQ(popup->ownerDraw.size(), 1u) << "owner drawing stays outside accessible mode";
}

TEST_F(LayoutColoursTest, TheSidePictureIsTheBlendOfTheAccentColour) {
    TzvForm* f = form_.get();
    auto* image = add<TImage>(f, f, 0, 0, 0, 10, 10);
    // The other controls start at x = 200, clear of the 170 pixel wide picture.
    label(f, 99, "Überschrift", 150)->SetLeft(200);
    add<TPanel>(f, f, 0, 200, 40, 250, 200)->SetCaption("Panel");
    TLabel* produkt = label(f, 0, "", 100);
    produkt->SetBounds(200, 260, 100, 14);
    form_->Show();
    SetzeLayoutFarben(f, image, produkt, nullptr);
    EXPECT_EQ(image->Width(), 170);
    EXPECT_EQ(image->Height(), form_->ClientHeight());

    const QRgb white = qRgb(255, 255, 255), black = qRgb(0, 0, 0), c = rgb(kAkzent);
    // The order of the tests matters: columns 154 and 155 also lie within 16 to 155, so the blend
    // to black must be asked first. Column 16 uses blend entry 175, column 19 entry 250, column
    // 154 entry 25 and column 156 entry 75. Columns 0 to 15 and 157 to 169 show the form's
    // background.
    auto expected = [&](int x) {
        if (x >= 16 && x <= 19) return blend(white, c, 175 + 25 * (x - 16));
        if (x >= 154 && x <= 156) return blend(c, black, 25 * (x - 153));
        if (x >= 16 && x <= 155) return c;
        return rgb(kHintergrund);
    };
    // RGB32 makes every pixel opaque, as qRgb does, so the values compare directly.
    QImage shot = image->Widget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // Guards the pixel reads below, which need 170 columns and 14 rows.
    ASSERT_GE(shot.width(), 170);
    ASSERT_GE(shot.height(), 14);
    for (int y = 0; y < 14; ++y)
        for (int x = 0; x < 170; ++x)
            ASSERT_EQ(shot.pixel(x, y), expected(x)) << x << "," << y;
    // Reached only when all pixels matched, since a failed ASSERT leaves the test at once.
    if (const char* keep = std::getenv("ZV_KEEP_LAYOUT_PNG")) form_->Widget()->grab().save(QString::fromUtf8(keep));
}

} // namespace
