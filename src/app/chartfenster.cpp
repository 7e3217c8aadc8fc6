/*
 * Shows the two chart windows as modal dialogs and paints their charts. Data runs one way: a
 * window has its log counted, turns the counters into a chart model, stores that in its panel's
 * Modell and invalidates the paint box, whose paint handler hands the model to MaleChart. The
 * membership window draws itself in its constructor and again on a click on a step button; the
 * hour window stays blank until Init has run, so Init comes before showing. Both take their place
 * from the caller's shared variables and write it back on closing.
 */
#include "app/chartfenster.h"

#include "base/texttable.h"
#include "contest/contesttable.h"

using namespace zv::vcl;

namespace {

constexpr std::uint16_t kEsc = 27;
// The chart panel and the button bar below it, in design pixels.
constexpr int kChartHoehe = 315;
constexpr int kLeisteHoehe = 40;

TColor farbe(TChartFarbe f) {
    switch (f) {
    case TChartFarbe::Blau: return clBlue;
    case TChartFarbe::Rot: return clRed;
    case TChartFarbe::Schwarz: break;
    }
    return clBlack;
}

// Position and size from the shared place (when there is one) before showing, back after.
void zeigeAmPlatz(TForm& form, TAuswertungsPlatz& platz) {
    // Without a stored place the form keeps the poScreenCenter of its constructor. With one,
    // poDesigned is set first so that centring does not override the bounds.
    if (platz.breite > 0) {
        form.Position = TPosition::poDesigned;
        form.SetBounds(platz.x, platz.y, platz.breite, platz.hoehe);
    }
    form.ShowModal();
    // Read after the modal loop has ended, however the window was closed. The members of platz are
    // references, so this reaches the caller's variables although the struct itself is passed by
    // value.
    platz.x = form.Left();
    platz.y = form.Top();
    platz.breite = form.Width();
    platz.hoehe = form.Height();
}

TPanel* leiste(TForm* form) {
    auto* p = new TPanel(form);
    p->SetName("Panel1");
    p->SetParent(form);
    p->SetAlign(TAlign::alBottom);
    p->SetHeight(kLeisteHoehe);
    return p;
}

// x holds until the bar's first OnResize, which places the button anew. At 26 pixels high and 7
// from the top it sits in the middle of the 40 pixel bar.
TzvBitBtn* okKnopf(TForm* form, TPanel* panel, int x) {
    auto* b = new TzvBitBtn(form);
    b->SetName("btnOK");
    b->SetParent(panel);
    b->SetCaption("OK");
    b->SetDefault(true);
    b->SetModalResult(mrOk);
    b->SetBounds(x, 7, 90, 26);
    return b;
}

void escSchliesst(TForm* form) {
    // The form must see the key before the focused radio button or OK button does; setting key to
    // 0 then keeps it from being handled a second time.
    form->KeyPreview = true;
    form->OnKeyDown = [form](TComponent*, std::uint16_t& key, TShiftState) {
        if (key != kEsc) return;
        key = 0;
        form->SetModalResult(mrCancel);
    };
}

} // namespace

void MaleChart(const TChartModell& m, TCanvas& c) {
    for (const TChartRechteck& r : m.rechtecke) {
        c.Brush.Style = TBrushStyle::bsSolid;
        c.Brush.Color = farbe(r.farbe);
        // The pen draws the outline, so it takes the fill colour too; otherwise bars and thin
        // ticks would get a border in the pen's last colour.
        c.Pen.Color = farbe(r.farbe);
        c.Rectangle(r.x1, r.y1, r.x2, r.y2);
    }
    // With a clear brush the texts do not paint a background box over the axes and bars drawn
    // before them.
    c.Brush.Style = TBrushStyle::bsClear;
    for (const TChartText& t : m.texte) {
        c.Font.Name = "Arial";
        c.Font.Height = 13;
        c.Font.Style.bold = t.fett;
        c.Font.Color = farbe(t.farbe);
        c.TextOut(t.x, t.y, t.text);
    }
}

TChartPanel::TChartPanel(TComponent* owner) : TPanel(owner) {
    SetName("panelausw");
    SetColor(clWhite);
    SetBevelOuter(TBevelCut::bvNone);
    Flaeche = new TPaintBox(owner);
    Flaeche->SetName("paintausw");
    Flaeche->SetParent(this);
    Flaeche->SetAlign(TAlign::alClient);
    // Modell is read at paint time, so replacing it shows nothing until Flaeche is invalidated.
    Flaeche->OnPaint = [this](TComponent*) { MaleChart(Modell, Flaeche->Canvas()); };
}

// ---- membership chart ---------------------------------------------------------------------

Tpartyauswertungform::Tpartyauswertungform(TComponent* owner, TdbContest& qso) : TForm(owner), dbContestQSO(qso) {
    SetName("partyauswertungform");
    SetCaption(TextUebersetzen("Übersicht"));
    SetBorderStyle(TBorderStyle::bsDialog);
    Position = TPosition::poScreenCenter;
    SetColor(clWhite);
    SetClientWidth(660);
    SetClientHeight(kChartHoehe + kLeisteHoehe);
    escSchliesst(this);

    Panel1 = leiste(this);
    const std::pair<TRadioButton**, const char*> knoepfe[] = {
        {&r1, "Ein-Jahres-Schritte"}, {&r5, "5-Jahres-Schritte"}, {&r10, "10-Jahres-Schritte"}};
    // The buttons start at 12, 172 and 332; the last ends at 482, clear of the OK button at 558.
    int x = 12;
    for (const auto& [knopf, text] : knoepfe) {
        *knopf = new TRadioButton(this);
        (*knopf)->SetName(knopf == &r1 ? "r1" : knopf == &r5 ? "r5" : "r10");
        (*knopf)->SetParent(Panel1);
        (*knopf)->SetCaption(TextUebersetzen(text));
        (*knopf)->SetBounds(x, 11, 150, 18);
        x += 160;
    }
    // Checked before the click handlers are attached: Zeichne uses panelausw, which is created
    // further down.
    r1->SetChecked(true);
    btnOK = okKnopf(this, Panel1, 558);
    for (TRadioButton* r : {r1, r5, r10}) r->OnClick = [this](TComponent*) { Zeichne(); };

    panelausw = new TChartPanel(this);
    panelausw->SetParent(this);
    panelausw->SetAlign(TAlign::alClient);
    // Keeps the button at the bar's right edge.
    Panel1->OnResize = [this](TComponent*) { btnOK->SetLeft(Panel1->Width() - btnOK->Width() - 12); };
    Zeichne();
}

int Tpartyauswertungform::Schritt() const { return r10->Checked() ? 10 : r5->Checked() ? 5 : 1; }

void Tpartyauswertungform::Zeichne() {
    const int schritt = Schritt();
    // The counters are already grouped by step, so a new step needs a new count of the log, and
    // both calls must get the same step.
    panelausw->Modell = MitgliedschaftChart(ZaehleMitgliedschaft(dbContestQSO, schritt), schritt);
    panelausw->Flaeche->Invalidate();
}

void ZeigeMitgliedschaftsAuswertung(TComponent* owner, std::int32_t startDatum, TdbContest& dbContestQSO,
                                    TAuswertungsPlatz platz) {
    // startDatum is only tested here; the count itself takes no date.
    if (!ChartStartdatumPruefen(startDatum)) return;
    auto form = CreateForm<Tpartyauswertungform>(owner, dbContestQSO);
    zeigeAmPlatz(*form, platz);
}

// ---- hour chart -----------------------------------------------------------------------------

Twagauswertungform::Twagauswertungform(TComponent* owner) : TForm(owner) {
    SetName("wagauswertungform");
    SetCaption(TextUebersetzen("Auswertung / Contest-Strategie"));
    SetBorderStyle(TBorderStyle::bsDialog);
    Position = TPosition::poScreenCenter;
    SetColor(clWhite);
    SetClientWidth(620);
    SetClientHeight(kChartHoehe + kLeisteHoehe);
    escSchliesst(this);
    Panel1 = leiste(this);
    // 265 is already the centre for a client width of 620: (620 - 90) / 2.
    btnOK = okKnopf(this, Panel1, 265);
    panelausw = new TChartPanel(this);
    panelausw->SetParent(this);
    panelausw->SetAlign(TAlign::alClient);
    // Keeps the button centred in the bar.
    Panel1->OnResize = [this](TComponent*) { btnOK->SetLeft((Panel1->Width() - btnOK->Width()) / 2); };
}

void Twagauswertungform::Init(TdbContest& kopf, TdbContest& kopfZus) {
    // Only the addresses are kept, so both tables must outlive the form.
    dbContestKopf = &kopf;
    dbContestKopfZus = &kopfZus;
    const TContestKopf k = kopf.getRecKopf();
    const TStundenZaehlung z =
        ZaehleStunden(TdbContest(enumContest::eContestQSO, k.Nummer, kopf.getTreiberTyp()), k.DatumVon);
    // Init runs before the window is shown, so these warnings come up first; the chart is drawn in
    // either case.
    MeldeStundenZaehlung(z);
    panelausw->Modell = StundenChart(z, k.DatumVon);
    panelausw->Flaeche->Invalidate();
}

void ZeigeStundenAuswertung(TComponent* owner, TdbContest& dbContestKopf, TdbContest& dbContestKopfZus,
                            TAuswertungsPlatz platz) {
    // Tested before Init, which counts the hours from this date.
    if (!ChartStartdatumPruefen(dbContestKopf.getRecKopf().DatumVon)) return;
    auto form = CreateForm<Twagauswertungform>(owner);
    form->Init(dbContestKopf, dbContestKopfZus);
    zeigeAmPlatz(*form, platz);
}
