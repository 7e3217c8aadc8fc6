// The evaluation table of the configuration dialog: its labels, and the engine's texts
// (konfigctrl_auswertung.cpp) put into them with the layout the contest asks for.
#include "app/contestkonfig.h"

#include "platform/vcl/containers.h"

using namespace zv::vcl;

namespace {

// Seven rows take 7 * 15 = 105 units, so the points rows that start at 158 end at 263, just above
// the first total at 266. A larger value makes them run into the totals unless those move too.
constexpr int kZeile = 15;

// Makes one cell of the table. AutoSize is off because the caption starts empty and changes later:
// the cell keeps its width, and a right-aligned number keeps its right edge. A band cell is 70
// wide, so the one at x 10 ends at 80, where its number cell begins.
TLabel* Wert(TEingContestStd* f, TWinControl* parent, const std::string& name, int x, int y, bool rechts) {
    auto* l = new TLabel(f);
    l->SetName(name);
    l->SetParent(parent);
    l->SetAutoSize(false);
    l->SetBounds(x, y, rechts ? 50 : 70, kZeile);
    if (rechts) l->SetAlignment(TAlignment::taRightJustify);
    l->SetCaption("");
    return l;
}

} // namespace

// Builds the table with empty cells only. ZeigeAuswertung and FuelleAuswertung use these labels
// without a null check, so this has to run before either of them.
void TEingContestStd::EntwurfAuswertung() {
    GroupAuswertung = new TGroupBox(this);
    GroupAuswertung->SetName("GroupAuswertung");
    GroupAuswertung->SetParent(this);
    GroupAuswertung->SetBounds(406, 4, 386, 362);
    GroupAuswertung->SetCaption("Auswertung");
    TGroupBox* g = GroupAuswertung;
    Label10 = NeuesKonfigLabel(this, g, "Label10", "Band", 10, 20);
    Label23 = NeuesKonfigLabel(this, g, "Label23", "QSO", 92, 20);
    Label11 = NeuesKonfigLabel(this, g, "Label11", "Band", 200, 20);
    Label24 = NeuesKonfigLabel(this, g, "Label24", "Multi", 282, 20);
    Label27 = NeuesKonfigLabel(this, g, "Label27", "Band", 200, 140);
    Label30 = NeuesKonfigLabel(this, g, "Label30", "Punkte", 282, 140);
    // Names count from 1 and the arrays from 0, so lQSO[0] is named "lQSO1". The points rows sit
    // 120 below the multiplier rows (158 against 38), the distance LayoutMultiProEinmal later
    // moves them up by.
    for (int i = 0; i < 7; ++i) {
        const std::string n = std::to_string(i + 1);
        lQSO[i] = Wert(this, g, "lQSO" + n, 10, 38 + kZeile * i, false);
        leQSO[i] = Wert(this, g, "leQSO" + n, 80, 38 + kZeile * i, true);
        lMulti[i] = Wert(this, g, "lMulti" + n, 200, 38 + kZeile * i, false);
        leMulti[i] = Wert(this, g, "leMulti" + n, 270, 38 + kZeile * i, true);
        lPunkte[i] = Wert(this, g, "lPunkte" + n, 200, 158 + kZeile * i, false);
        lePunkte[i] = Wert(this, g, "lePunkte" + n, 270, 158 + kZeile * i, true);
    }
    Label22 = NeuesKonfigLabel(this, g, "Label22", "Total", 10, 266);
    // Unlike the cells from Wert, these labels are left without a call to SetAutoSize.
    // FuelleAuswertung switches it off for lQSOtotal before centring it.
    auto total = [&](const std::string& name, int y) {
        auto* l = new TLabel(this);
        l->SetName(name);
        l->SetParent(g);
        l->SetBounds(60, y, 200, kZeile);
        l->SetCaption("");
        return l;
    };
    lQSOtotal = total("lQSOtotal", 266);
    lMultitotal = total("lMultitotal", 282);
    lpunktetotal = total("lpunktetotal", 298);
    // The final score is centred in the group: 10 + 366 = 376 leaves the same 10 units free on the
    // right of the 386 wide box. The centring needs the fixed width, hence no AutoSize.
    lpunktegesamt = new TLabel(this);
    lpunktegesamt->SetName("lpunktegesamt");
    lpunktegesamt->SetParent(g);
    lpunktegesamt->SetAutoSize(false);
    lpunktegesamt->SetAlignment(TAlignment::taCenter);
    lpunktegesamt->SetBounds(10, 322, 366, 30);
    // Starts from the form's font, so that only weight and height differ from the other labels.
    TFont fett = Font();
    fett.Style.bold = true;
    fett.Height = 18;
    lpunktegesamt->SetFont(fett);
    lpunktegesamt->SetCaption("");
}

// Band labels and which rows show, from the live contest record.
void TEingContestStd::ZeigeAuswertung() {
    // One answer of the engine serves the whole loop, so captions and visibility belong to the
    // same state. A band has the same caption in all three blocks but its own flag in each, so it
    // can show under QSO and be absent under the points. Label and number switch together, or a
    // number would stand without its band.
    const TKonfigAuswertung a = ctrl_.Auswertung();
    for (std::size_t j = 0; j < 7; ++j) {
        lQSO[j]->SetCaption(a.band[j]);
        lMulti[j]->SetCaption(a.band[j]);
        lPunkte[j]->SetCaption(a.band[j]);
        lQSO[j]->SetVisible(a.qsoZeile[j]);
        leQSO[j]->SetVisible(a.qsoZeile[j]);
        lMulti[j]->SetVisible(a.multiZeile[j]);
        leMulti[j]->SetVisible(a.multiZeile[j]);
        lPunkte[j]->SetVisible(a.punkteZeile[j]);
        lePunkte[j]->SetVisible(a.punkteZeile[j]);
    }
}

// The numbers, totals and final score: when the window is created, and again after the
// save recounted the log.
void TEingContestStd::FuelleAuswertung() {
    // Fills in texts, and otherwise only disables or hides: nothing here enables or shows a
    // control again. Visible rows come from ZeigeAuswertung.
    const TKonfigAuswertung a = ctrl_.Auswertung();
    for (std::size_t j = 0; j < 7; ++j) {
        leQSO[j]->SetCaption(a.qso[j]);
        leMulti[j]->SetCaption(a.multi[j]);
        lePunkte[j]->SetCaption(a.punkte[j]);
    }

    // Without multipliers the multiplier column is greyed and the totals stand centred.
    if (!a.mitMulti) {
        Label11->SetEnabled(false);
        Label24->SetEnabled(false);
        for (std::size_t j = 0; j < 7; ++j) {
            lMulti[j]->SetEnabled(false);
            leMulti[j]->SetEnabled(false);
        }
        // With the left edge at 5, taking 10 off the client width leaves 5 units free on each
        // side. The centred labels need this full width, so their AutoSize goes off first.
        const int breite = GroupAuswertung->ClientWidth() - 10;
        Label22->SetAutoSize(false);
        lQSOtotal->SetAutoSize(false);
        Label22->SetBounds(5, lQSOtotal->Top(), breite, Label22->Height());
        lQSOtotal->SetBounds(5, lMultitotal->Top(), breite, lQSOtotal->Height());
        Label22->SetAlignment(TAlignment::taCenter);
        lQSOtotal->SetAlignment(TAlignment::taCenter);
    }
    // Hides the QSO and points blocks with their headings, so only the multiplier block can still
    // show. ZeigeAuswertung sets the visibility of the same rows, so where both run this method
    // comes second, as in btnOKClick.
    if (ContestRec.MultiSindPunkte) {
        for (TControl* c : {static_cast<TControl*>(Label27), static_cast<TControl*>(Label30),
                            static_cast<TControl*>(Label10), static_cast<TControl*>(Label23)})
            c->SetVisible(false);
        for (std::size_t j = 0; j < 7; ++j)
            for (TLabel* l : {lPunkte[j], lePunkte[j], lQSO[j], leQSO[j]}) l->SetVisible(false);
    }

    lQSOtotal->SetCaption(a.qsoTotal);
    lMultitotal->SetCaption(a.multiTotal);
    lpunktetotal->SetCaption(a.punkteTotal);
    if (!a.punkteTotalSichtbar) lpunktetotal->SetVisible(false);
    lpunktegesamt->SetCaption(a.gesamt);
    if (!a.gesamtSichtbar) lpunktegesamt->SetVisible(false);
}

// Multipliers counted once per contest: the multiplier column goes, the points take its
// place and the totals move up.
void TEingContestStd::LayoutMultiProEinmal() {
    // Only the two headings are hidden here; the multiplier rows themselves follow multiZeile in
    // ZeigeAuswertung. Each move below is relative to the present position, so a second call would
    // shift everything again.
    Label11->SetVisible(false);
    Label24->SetVisible(false);
    // In design units, 120 brings the points headings from 140 to 20 and their first row from 158
    // to 38, where the multiplier block stood. The totals go up by 95, the first from 266 to 171,
    // which stays below the last points row ending at 143.
    const int d120 = Wert2ScreenX(120, false), d95 = Wert2ScreenX(95, false);
    for (TControl* c : {static_cast<TControl*>(Label27), static_cast<TControl*>(Label30)}) c->SetTop(c->Top() - d120);
    for (std::size_t j = 0; j < 7; ++j) {
        lPunkte[j]->SetTop(lPunkte[j]->Top() - d120);
        lePunkte[j]->SetTop(lePunkte[j]->Top() - d120);
    }
    for (TControl* c : {static_cast<TControl*>(Label22), static_cast<TControl*>(lQSOtotal),
                        static_cast<TControl*>(lMultitotal), static_cast<TControl*>(lpunktetotal),
                        static_cast<TControl*>(lpunktegesamt)})
        c->SetTop(c->Top() - d95);
    // The box shrinks by the same 95 as the totals, so the final score keeps its distance of 10
    // from the lower edge (362 - 352 before, 267 - 257 after).
    GroupAuswertung->SetHeight(GroupAuswertung->Height() - d95);
}
