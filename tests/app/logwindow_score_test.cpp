// The score box, the multiplier box and the side table of the log window: the layout of a
// contest without multipliers, the 1,000 multiplier labels and their arrangement in the
// box, and the scroll to the newest multiplier.
#include "logwindow_entry_fixture.h"

using namespace apptest;
using namespace zv::vcl;

namespace {

using Punkte = LogFensterEingabe;

} // namespace

TEST_F(Punkte, WithoutMultipliersTimeModeBandAndDateStandOnOneLine) {
    fenster('j', [](TContestKopf& k) { k.ZeitAuto = k.DatumAuto = 0; });
    ASSERT_TRUE(w->ctrl->ContestRec.MultiSet.none());
    EXPECT_TRUE(w->Panel2->Visible());
    EXPECT_FALSE(w->panelmulties->Visible());
    EXPECT_FALSE(w->panelpunktemultiqso->Visible());
    EXPECT_EQ(w->panelEingabe->Height(), 9 * 17);
    // Inside Panel2 (the spread of the resize moves them sideways only): edits at
    // ru - s(9) = 8, labels at ru - s(6) = 11.
    const std::pair<TControl*, int> zeile[] = {
        {w->lezeit, 11}, {w->ezeit, 8},  {w->leMode, 11},  {w->lMode, 11},
        {w->leBand, 11}, {w->lband, 11}, {w->leDatum, 11}, {w->eDatum, 8},
    };
    for (auto [c, top] : zeile) {
        SCOPED_TRACE(c->Name());
        EXPECT_EQ(c->Parent(), w->Panel2);
        EXPECT_EQ(c->Top(), top);
    }
    EXPECT_LT(w->lezeit->Left(), w->ezeit->Left());
    EXPECT_LT(w->ezeit->Left(), w->leMode->Left());
    EXPECT_LT(w->lband->Left(), w->leDatum->Left());
    // The side table: QSO and points, no multiplier column; the points heading where the
    // multiplier heading was.
    EXPECT_FALSE(w->LabelNamens("Label11")->Visible());
    EXPECT_FALSE(w->LabelNamens("leMulti1")->Visible());
    EXPECT_TRUE(w->LabelNamens("lePunkte1")->Visible());
    EXPECT_EQ(w->LabelNamens("Label27")->Top(), w->LabelNamens("Label11")->Top());
    EXPECT_EQ(w->LabelNamens("lePunkte1")->Top(), w->LabelNamens("leMulti1")->Top());
    EXPECT_EQ(w->LabelNamens("lQSO1")->Caption(), "2 m");
}

TEST_F(Punkte, TheThousandLabelsAreArrangedInCellsOfTheFirstLabelsSize) {
    fenster('j');
    ASSERT_EQ(w->multiLabels.size(), 1000u);
    EXPECT_EQ(w->multiLabels[0]->Name(), "TE1");
    EXPECT_EQ(w->multiLabels[999]->Name(), "TE1000");
    EXPECT_EQ(w->multiLabels[999]->Tag, 1999);
    EXPECT_EQ(w->multiLabels[0]->Caption(), ".");
    struct Fall {
        const char* name;
        int breite;
        double scale;
        // Places of labels 1, 2, 4 and 1000.
        TPoint l1, l2, l4, l1000;
        int zellBreite;
    };
    // Cells: the first label's 24 pixels (3 columns) raised to sF(50 f), height sF(2) plus
    // the label's 19 (sF(2) + ru) = 21; rows fill while x + w <= box width - 20.
    const Fall faelle[] = {
        // 200 wide: 4, 58, 112 fit (112 + 50 <= 180), 166 does not: three a row.
        {"three a row", 200, 1.0, {4, 0}, {58, 0}, {4, 21}, {4, 333 * 21}, 50},
        // 70 wide: 4 + 50 > 50, every label starts a row, the first as well.
        {"narrower than one cell", 70, 1.0, {4, 21}, {4, 42}, {4, 84}, {4, 1000 * 21}, 50},
        // Scale 1.5: cells of sF(75) = 75; 4 and 83 fit into 220 - 20.
        {"font scale 150 %", 220, 1.5, {4, 0}, {83, 0}, {83, 21}, {83, 499 * 21}, 75},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        w->panelmulties->SetVisible(true);
        w->panelmulties->SetWidth(f.breite);
        ASSERT_EQ(w->ScrollBoxMulties->Width(), f.breite);
        w->LEScaleAlle = f.scale;
        w->multiLabels[0]->SetWidth(24);
        // Repeated runs keep the cell height.
        for (int lauf = 0; lauf < 3; ++lauf) w->OrdneMultiesAn();
        auto ort = [&](int n) { return TPoint{w->multiLabels[n - 1]->Left(), w->multiLabels[n - 1]->Top()}; };
        EXPECT_EQ(ort(1), f.l1);
        EXPECT_EQ(ort(2), f.l2);
        EXPECT_EQ(ort(4), f.l4);
        EXPECT_EQ(ort(1000), f.l1000);
        EXPECT_EQ(w->multiLabels[1]->Width(), f.zellBreite);
        EXPECT_EQ(w->multiLabels[1]->Height(), 21);
    }
}

TEST_F(Punkte, TheNewestMultiplierIsScrolledIntoViewHalfASecondLater) {
    fenster('j');
    w->panelmulties->SetVisible(true);
    w->panelmulties->SetBounds(0, 0, 200, 60);
    w->multiLabels[0]->SetWidth(24);
    w->OrdneMultiesAn();
    // Label 301 (row 100) carries the multiplier; the text is longer than the 8 a label holds.
    w->ctrl->modell.strip[300].caption = "JO62QMXX";
    w->MerkeLetztenMulti("JO62QMXXYZ");
    EXPECT_TRUE(w->TimerMultiInScrollboxsichtbar->Enabled());
    EXPECT_EQ(w->ScrollBoxMulties->VertPosition(), 0);
    w->TimerMultiInScrollboxsichtbar->Fire();
    EXPECT_FALSE(w->TimerMultiInScrollboxsichtbar->Enabled());
    EXPECT_EQ(w->ScrollBoxMulties->VertPosition(), w->multiLabels[300]->Top());
}
