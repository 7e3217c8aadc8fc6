// Grid cell painting on the recording canvas: row colours of the classic look, the hover
// colour, the header gradients of the Vo5 look, blank and number texts, segment texts,
// the Vo5 text colour and the DB-grid overload.
#include "kit/grid_painting.h"

#include "base/globals.h"
#include "kit/look.h"
#include "store/setups.h"

#include <gtest/gtest.h>

using namespace zv::vcl;
using Farbe = zv::vcl::TColor;

namespace {

// The grid's owner as a browse list in the short layout would be.
struct SegmentListe : TComponent, TGridListenZellen {
    SegmentListe() : TComponent(nullptr) {}
    bool SegmentZellen() const override { return true; }
};

struct Malen : testing::Test {
    std::uint8_t vo5Vorher = Setups().getLayout()->LayoutVo5;
    std::int32_t hg = GlobListenHintergrund, hell = GlobListenHintergrund2, c1 = GlobListenColor1,
                 c2 = GlobListenColor2, schrift = GlobListenSchriftColor;
    TStringGrid grid{nullptr};
    TRecordingCanvas rc;
    TRect zelle{10, 40, 110, 58};

    void SetUp() override {
        grid.SetColCount(3);
        grid.SetRowCount(6);
        grid.SetFixedCols(0);
        grid.SetFixedRows(1);
    }
    void TearDown() override {
        Setups().getLayout()->LayoutVo5 = vo5Vorher;
        GlobListenHintergrund = hg;
        GlobListenHintergrund2 = hell;
        GlobListenColor1 = c1;
        GlobListenColor2 = c2;
        GlobListenSchriftColor = schrift;
    }
    void vo5(bool an) { Setups().getLayout()->LayoutVo5 = an ? 1 : 0; }
    void zeile(TStringGrid& g, int row, bool current, bool hover, bool rechts = false) {
        ToLayout::ZeichneGridRowVo5(&g, zelle, row, 0, nullptr, nullptr, current, hover, rechts, false, false, 0, 0, 0,
                                    0, 0, 0, std::string(), true, 0, &rc);
    }
    // Colour of the one-pixel-high fill at y.
    Farbe fuellungBei(int y) const {
        for (const auto& c : rc.Of("FillRect"))
            if (c.Rect.Top == y && c.Rect.Height() == 1) return c.Brush.Color;
        return clNone;
    }
};

TEST_F(Malen, ClassicRowsAlternateInTheDefaultListColours) {
    vo5(false);
    grid.SetCells(0, 1, "DL1ABC");
    grid.SetCells(0, 2, "DL2XYZ");
    zeile(grid, 2, false, false);
    zeile(grid, 1, false, false);
    const auto fills = rc.Of("FillRect");
    ASSERT_EQ(fills.size(), 2u);
    EXPECT_EQ(fills[0].Brush.Color, 0xEFFFFFu); // row 2: even
    EXPECT_EQ(fills[1].Brush.Color, 0xFFFFFFu); // row 1: odd
}

TEST_F(Malen, HoverLightensTheDefaultAccentByNinetyPercentOthersByFifty) {
    vo5(true);
    grid.SetCells(0, 2, "DL1ABC");
    struct Fall {
        std::int32_t akzent;
        Farbe hover; // worked out by hand, channel by channel
    };
    // $800000: blue 128 + round(127 * 229 / 255) = 242, the others 229.
    // $404040: 64 + round(191 * 127 / 255) = 159 on each channel.
    for (const Fall& f : {Fall{0x800000, 0xF2E5E5}, Fall{0x404040, 0x9F9F9F}}) {
        rc.Calls.clear();
        GlobListenHintergrund2 = f.akzent;
        zeile(grid, 2, false, true);
        // The highlight gradient ends in the hover colour on its last row.
        EXPECT_EQ(fuellungBei(zelle.Bottom - 3), f.hover) << std::hex << f.akzent;
    }
}

TEST_F(Malen, Vo5HeaderGradientsOfSortedAndOtherColumns) {
    vo5(true);
    GlobListenHintergrund = 0x808080;
    struct Fall {
        bool sortiert;
        Farbe obenAnfang, obenEnde, untenAnfang, untenEnde;
    };
    // 0x80 + round(127 * trunc(p * 2.55) / 255): +100 % FF, +90 % F2, +70 % D9, +60 % CC,
    // +50 % BF, +20 % 99.
    const Fall faelle[] = {{true, 0xCCCCCC, 0xBFBFBF, 0x999999, 0x808080},
                           {false, 0xFFFFFF, 0xF2F2F2, 0xD9D9D9, 0xCCCCCC}};
    const TRect kopf{0, 0, 100, 30};
    for (const Fall& f : faelle) {
        rc.Calls.clear();
        ToLayout::ZeichneGridHeaderRowVo5(&grid, f.sortiert, kopf, 0, nullptr, nullptr, 1.0, &rc);
        EXPECT_EQ(fuellungBei(1), f.obenAnfang);
        EXPECT_EQ(fuellungBei(kopf.Bottom - 15), f.obenEnde);
        EXPECT_EQ(fuellungBei(kopf.Bottom - 13), f.untenAnfang);
        EXPECT_EQ(fuellungBei(kopf.Bottom - 1), f.untenEnde);
    }
}

TEST_F(Malen, TextPlacement) {
    struct Fall {
        const char* text;
        bool rechts;
        bool vo5;
        int texte;      // TextRect calls
        bool rechtsbuendig;
    };
    const Fall faelle[] = {
        {"   ", false, false, 0, false},  // blanks: background only
        {"   ", false, true, 0, false},
        {"12,5", true, false, 1, true},   // digits with a comma: 10 pixels in from the right
        {"1.250", true, true, 1, true},
        {"12 5", true, false, 1, false},  // a blank makes it plain text
        {"12,5", false, false, 1, false}, // not asked to align
    };
    for (const Fall& f : faelle) {
        rc.Calls.clear();
        vo5(f.vo5);
        grid.SetCells(0, 3, f.text);
        zeile(grid, 3, false, false, f.rechts);
        const auto texte = rc.Of("TextRect");
        ASSERT_EQ(static_cast<int>(texte.size()), f.texte) << f.text;
        if (texte.empty()) {
            EXPECT_FALSE(rc.Of("FillRect").empty());
            continue;
        }
        const int x = texte[0].Points[0].X;
        if (f.rechtsbuendig) EXPECT_EQ(x, zelle.Right - rc.TextWidth(f.text) - 10) << f.text;
        else EXPECT_EQ(x, zelle.Left + 2) << f.text;
    }
}

TEST_F(Malen, BlackTextBecomesNearBlackInVo5Only) {
    grid.SetCells(0, 2, "DL1ABC");
    vo5(true);
    zeile(grid, 2, false, false);
    ASSERT_EQ(rc.Of("TextRect").size(), 1u);
    EXPECT_EQ(rc.Of("TextRect")[0].Font.Color, 0x111111u);
    rc.Calls.clear();
    vo5(false);
    zeile(grid, 2, false, false);
    EXPECT_EQ(rc.Of("TextRect")[0].Font.Color, 0u);
}

TEST_F(Malen, SegmentTextKeepsAFieldOfItsWidthInEights) {
    vo5(false);
    SegmentListe liste;
    TStringGrid g(&liste);
    g.SetColCount(3);
    g.SetRowCount(4);
    g.SetFixedCols(0);
    g.SetCells(0, 1, "DL1ABC[10]X[0]");
    zeile(g, 1, false, false);
    const auto texte = rc.Of("TextRect");
    ASSERT_EQ(texte.size(), 1u); // the second segment has width 0
    EXPECT_EQ(texte[0].Text, "DL1ABC");
    EXPECT_EQ(texte[0].Rect.Right, zelle.Left + rc.TextWidth("8888888888"));
    // Segment texts leave the header empty after the fixed columns.
    g.SetCells(1, 0, "Call");
    rc.Calls.clear();
    ToLayout::ZeichneGridHeaderRowVo5(&g, false, {0, 0, 80, 20}, 1, nullptr, nullptr, 1.0, &rc);
    EXPECT_EQ(rc.Of("TextRect").at(0).Text, "");
}

TEST_F(Malen, DbGridCellsTakeTheirRowFromTheTopEdge) {
    vo5(false);
    TDBGrid db(nullptr);
    TGridDrawState st;
    struct Fall {
        TRect r;
        Farbe farbe;
    };
    // Height 18: top 36 is row 2 (even), top 54 row 3 (odd); a cell 0 pixels high is row 0.
    const Fall faelle[] = {{{0, 36, 50, 54}, 0xEFFFFF}, {{0, 54, 50, 72}, 0xFFFFFF}, {{0, 20, 50, 20}, 0xEFFFFF}};
    for (const Fall& f : faelle) {
        rc.Calls.clear();
        ToLayout::ZeichneGridRowVo5(&db, f.r, nullptr, nullptr, false, false, st, false, false, false, 0, 0, 0, 0, 0, 0,
                                    std::string(), true, 0, &rc);
        ASSERT_FALSE(rc.Of("FillRect").empty());
        EXPECT_EQ(rc.Of("FillRect")[0].Brush.Color, f.farbe) << f.r.Top;
    }
    // The current row of the Vo5 look is a framed rectangle in the accent colour + 15 %.
    vo5(true);
    GlobListenHintergrund2 = 0x404040;
    rc.Calls.clear();
    ToLayout::ZeichneGridRowVo5(&db, {0, 36, 50, 54}, nullptr, nullptr, true, false, st, false, false, false, 0, 0, 0,
                                0, 0, 0, std::string(), true, 0, &rc);
    ASSERT_EQ(rc.Of("Rectangle").size(), 1u);
    // 64 + round(191 * 38 / 255) = 92 = 0x5C.
    EXPECT_EQ(rc.Of("Rectangle")[0].Brush.Color, 0x5C5C5Cu);
}

} // namespace
