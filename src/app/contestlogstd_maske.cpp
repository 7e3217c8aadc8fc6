// The entry mask of the log window: the captions, value labels and buttons around the
// entry fields, the side table of the bands and the 1000 labels of the multiplier box,
// and the set-up that places and shows them for the contest in hand on a grid of column
// units of 8 and row units of 17 design pixels. The visibility of the entry fields is the
// engine's (the entry model); the window places what the model shows.
#include "app/contestlogstd.h"

#include "base/strings.h"
#include "base/texttable.h"
#include "kit/layout_colours.h"
#include "logbook/project.h"
#include "reference/bands.h"
#include "store/setups.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <tuple>

using namespace zv::vcl;

namespace {

// The parts are owned by the component passed in and shown on the parent, which may differ: the
// mask's labels belong to the window but sit on its panels.
TLabel* neuesLabel(TComponent* owner, const std::string& name, TWinControl* parent, const std::string& caption) {
    auto* l = new TLabel(owner);
    l->SetName(name);
    l->SetParent(parent);
    l->SetCaption(caption);
    return l;
}

// The caption of exchange kind 16 and 19 by contest kind.
std::string caption16(char typ) {
    // The default answer gives exchange kind 16 a caption for any contest kind; caption19 has no
    // such fallback and returns an empty text for a kind it does not list.
    switch (typ) {
    case 'f':
    case 'w': return "AGCW";
    case 'k': return "QCWA";
    case 'n': return "IBFD";
    case 'p': return "DSW/Paddel";
    case '\x02': return "CQ-Zone";
    default: return "DIG";
    }
}

std::string caption19(char typ) {
    switch (typ) {
    case 'k': return "QCWA";
    case 'p': return "DSW/Paddel";
    case 'i': return "Naval";
    case '\x07': return "ITU/HQ";
    case '\x04': return "EUR";
    default: return {};
    }
}

// The rows of the side table: band label and value label of row i.
std::string zeilenName(const char* stamm, int i) { return std::string(stamm) + std::to_string(i); }

} // namespace

// Gives nullptr for a name that was never registered. ZeigeModell tests for that, but
// InitBandtabelle uses the result directly, so a name looked up there must have been created by
// ErzeugeMaskenteile under exactly the same spelling.
TLabel* TContestLogStd::LabelNamens(std::string_view name) const {
    auto it = labelNamen_.find(name);
    return it == labelNamen_.end() ? nullptr : it->second;
}

// Creates the mask's parts once, with texts and rough places only; the grid positions follow in
// InitMaskeFelder. The entry fields and the panels must exist before, because they serve here as
// parents and as focus controls. The key and change handlers are attached at the end by
// BindeFelder.
void TContestLogStd::ErzeugeMaskenteile() {
    // Creation and registration go together: ZeigeModell and InitBandtabelle reach a label only
    // through labelNamen_. A second label with a name already used would take over the entry, and
    // the first could no longer be found.
    auto lbl = [this](const std::string& name, TWinControl* parent, const std::string& caption) {
        TLabel* l = neuesLabel(this, name, parent, caption);
        labelNamen_[name] = l;
        return l;
    };
    TWinControl* p = panelEingabe;
    leCall = lbl("leCall", p, "Call");
    lersts = lbl("lersts", p, "RSTs");
    lerstr = lbl("lerstr", p, "RSTr");
    leCall2 = lbl("leCall2", p, "Call 2");
    leFreq = lbl("leFreq", p, "Freq.");
    leName = lbl("leName", p, "Name");
    leQTH = lbl("leQTH", p, "QTH");
    leDatum = lbl("leDatum", p, "Datum");
    lezeit = lbl("lezeit", p, "UTC");
    leMode = lbl("leMode", p, "Mode");
    leBand = lbl("leBand", p, "Band");
    lMode = lbl("lMode", p, "");
    lband = lbl("lband", p, "");
    lRSTs1 = lbl("lRSTs1", p, "");
    lRSTs2 = lbl("lRSTs2", p, "");
    lRSTr1 = lbl("lRSTr1", p, "");
    lRSTr2 = lbl("lRSTr2", p, "");
    lDatum = lbl("lDatum", p, "");
    lZeit = lbl("lZeit", p, "");
    lRST2Name = lbl("lRST2Name", p, "");
    lRST3Name = lbl("lRST3Name", p, "");
    lRST4Name = lbl("lRST4Name", p, "");
    // Hidden until SetzeRSTName shows them; a slot without a caption rule and without an explicit
    // caption stays that way.
    for (TLabel* l : {lRST2Name, lRST3Name, lRST4Name}) l->SetVisible(false);
    leNummer = lbl("leNummer", p, "QSO");
    lNummer = lbl("lNummer", p, "");
    lenter = lbl("lenter", p, "");
    lebeam = lbl("lebeam", p, "Beam");
    lbeam = lbl("lbeam", p, "");
    lqsopartner = lbl("lqsopartner", p, "QSO-Partner");
    lcallname = lbl("lcallname", p, "");
    lQSLs = lbl("lQSLs", p, "&QSL senden: nein");
    rqsls = new TCheckBox(this);
    rqsls->SetName("rqsls");
    rqsls->SetParent(p);
    rqsls->SetCaption("&QSL senden");
    rqsls->SetBounds(0, 0, 120, 18);
    rqsls->SetVisible(false);
    rqsls->SetEnabled(false);
    TFont gross = lNummer->Font();
    gross.Height = 24;
    gross.Style.bold = true;
    lNummer->SetFont(gross);
    TFont beam = lbeam->Font();
    beam.Style.bold = true;
    lbeam->SetFont(beam);
    // Focus controls of the captions.
    const std::pair<TLabel*, TWinControl*> fokus[] = {
        {leCall, eCall},   {leCall2, eCall2},  {leFreq, eFreq},       {leName, eName},
        {leQTH, eQTH},     {leDatum, eDatum},  {lezeit, ezeit},       {lRST2Name, eRSTr2},
        {lRST3Name, eRSTr3}, {lRST4Name, eRSTr4}, {lersts, eRSTs1}, {lerstr, eRSTr1},
    };
    // The focus control is what a caption's accelerator key leads to. The captions of slots 2 to 4
    // get theirs in InitMaskeFelder, where "&1 : " goes before the text of lRST2Name and so leads
    // to eRSTr2.
    for (auto [l, e] : fokus) l->FocusControl = e;

    // Stays empty and hidden unless the contest has no multipliers; then InitPunkteUndMulties
    // moves time, mode, band and date onto it. EnterZiel tests for this parent, so a field
    // standing here still finds its next field.
    Panel2 = new TPanel(this);
    Panel2->SetName("Panel2");
    Panel2->SetParent(p);
    Panel2->SetBevelOuter(TBevelCut::bvNone);
    Panel2->SetVisible(false);

    TWinControl* box = panelpunktemultiqso;
    lePunkte_ = lbl("lePunkte_", box, "");
    lPunkte_ = lbl("lPunkte_", box, "");
    leqso_ = lbl("leqso_", box, "");
    lqso_ = lbl("lqso_", box, "");
    lemulti_ = lbl("lemulti_", box, "");
    lmulti_ = lbl("lmulti_", box, "");
    int zeile = 4;
    // Only the tops are final here (4, 24 and 44). The values get their left edge from
    // panelpunktemultiqsoResize, because it depends on the width of the caption beside them.
    for (auto [c, v] : {std::pair{lePunkte_, lPunkte_}, std::pair{leqso_, lqso_}, std::pair{lemulti_, lmulti_}}) {
        c->SetLeft(8);
        c->SetTop(zeile);
        v->SetTop(zeile);
        zeile += 20;
    }

    btnNameqtha = LogFensterKnopf(this, "btnNameqtha", panelButtonsa, "Name/QTH", 756, 4);
    btnNameqthb = LogFensterKnopf(this, "btnNameqthb", panelButtonsb, "Name/QTH", 756, 4);
    btnKorrekturb = LogFensterKnopf(this, "btnKorrekturb", panelButtonsb, "Korrektur", 380, 4);
    btnBandb = LogFensterKnopf(this, "btnBandb", panelButtonsb, "Band", 98, 4);
    btnModeb = LogFensterKnopf(this, "btnModeb", panelButtonsb, "Mode", 192, 4);
    btnauswertungb = LogFensterKnopf(this, "btnauswertungb", panelButtonsb, "Auswertung", 474, 4);

    // The side table: three blocks of heading and seven band rows, then the totals.
    TWinControl* t = panelauswertung;
    const char* bloecke[3][2] = {{"Label10", "Label23"}, {"Label11", "Label24"}, {"Label27", "Label30_"}};
    const char* ueber[3] = {"QSO", "Multi", "Punkte"};
    const char* band[3] = {"lQSO", "lMulti", "lPunkte"};
    const char* wert[3] = {"leQSO", "leMulti", "lePunkte"};
    // A block is 115 high: heading at 4, rows from 20 in steps of 13. Row 7 thus starts at 98 and
    // ends at 111, just inside its block. The three blocks end at 345 and the totals follow from
    // 352. InitBandtabelle moves whole blocks by the same 115, so the two numbers must change
    // together.
    for (int b = 0; b < 3; ++b) {
        const int oben = 115 * b;
        lbl(bloecke[b][0], t, "Band")->SetBounds(8, oben + 4, 40, 14);
        lbl(bloecke[b][1], t, ueber[b])->SetBounds(70, oben + 4, 60, 14);
        for (int i = 1; i <= 7; ++i) {
            // The seventh row of the middle block is spelled with a small m, unlike its six
            // neighbours. InitBandtabelle looks it up under that spelling and bandName accepts
            // both, so renaming it here alone would make the lookup give nullptr.
            const std::string bn = b == 1 && i == 7 ? std::string("lmulti7") : zeilenName(band[b], i);
            lbl(bn, t, "")->SetBounds(8, oben + 20 + 13 * (i - 1), 60, 13);
            lbl(zeilenName(wert[b], i), t, "")->SetBounds(70, oben + 20 + 13 * (i - 1), 60, 13);
        }
    }
    const char* summen[] = {"Label22", "Label28", "Label19", "Label20", "Label21"};
    for (int i = 0; i < 5; ++i) lbl(summen[i], t, "")->SetBounds(8, 352 + 16 * i, 120, 14);
    labelNamen_["Label22"]->SetCaption("Gesamt");
    TFont summe = labelNamen_["Label21"]->Font();
    summe.Style.bold = true;
    labelNamen_["Label21"]->SetFont(summe);
    panelauswertung->SetHeight(480);

    // The multiplier box's labels, created once and only re-captioned and moved later.
    multiLabels.reserve(1000);
    TWinControl* inhalt = ScrollBoxMulties->Content();
    // TE1 lands at index 0 of multiLabels and carries tag 1000, TE1000 at index 999 with tag 1999.
    // ZeigeStrip pairs label i with entry i of the model's strip, so the order must not change and
    // the strip needs at least as many entries as there are labels.
    for (int n = 1; n <= 1000; ++n) {
        auto* l = new TLabel(ScrollBoxMulties);
        l->SetName("TE" + std::to_string(n));
        l->Tag = 999 + n;
        // With automatic sizing a label would take the width of its text; the cells need the one
        // common size that OrdneMultiesAn gives them.
        l->SetAutoSize(false);
        l->SetCaption(".");
        l->SetParent(inhalt);
        multiLabels.push_back(l);
    }

    BindeFelder();
}

// Place on the grid plus an offset in pixels. With units of 8 and 17, column 7 and row 8 give left
// 56 and top 136, the place of lDatum.
void TContestLogStd::PlatziereLabel(TControl* l, int spalte, int zeile, int dx, int dy) {
    l->SetLeft(spalte * spaltenEinheit() + dx);
    l->SetTop(zeile * zeilenEinheit() + dy);
}

// Placed like a label; the width is given in columns plus pixels, so 12 columns of 8 are 96
// pixels. With both at 0 the present width stays.
void TContestLogStd::PlatziereEdit(TControl* e, int spalte, int zeile, int dx, int dy, int spalten, int pixel) {
    e->SetLeft(spalte * spaltenEinheit() + dx);
    e->SetTop(zeile * zeilenEinheit() + dy);
    if (spalten > 0 || pixel > 0) e->SetWidth(spalten * spaltenEinheit() + pixel);
}

// Puts the caption of exchange slot 2, 3 or 4 above its field; any other slot number is taken as
// 4. It only ever shows a label and never hides one, so the caller clears the three labels first.
// A later call for the same slot replaces the caption, which is how an explicit caption wins over
// the one by kind.
void TContestLogStd::SetzeRSTName(int slot, bool zeigen, const std::string& caption) {
    TzvEdit* empfang = slot == 2 ? eRSTr2 : slot == 3 ? eRSTr3 : eRSTr4;
    TzvEdit* gesendet = slot == 2 ? eRSTs2 : slot == 3 ? eRSTs3 : eRSTs4;
    TLabel* l = slot == 2 ? lRST2Name : slot == 3 ? lRST3Name : lRST4Name;
    if (!zeigen || !empfang->Visible()) return;
    l->SetCaption(caption);
    l->SetLeft(empfang->Left());
    // In listener mode the sent fields stand in the upper row and the received ones below them in
    // the same columns, so the caption goes above the sent field.
    const TzvEdit* bezug = ContestRec.SWLMode ? gesendet : empfang;
    l->SetTop(bezug->Top() - l->Height() - s(2));
    l->SetVisible(true);
}

// Places the fields and captions in steps that build on each other: visibility, the plain grid,
// the rearrangement for listener mode, widths that depend on which slots show, captions, and last
// the lower rows, which take their left edges from the slots above. Moving a step ahead of the one
// it reads from would use stale places.
void TContestLogStd::InitMaskeFelder() {
    const TContestKopf k = dbContestKopf.getRecKopf();
    const bool swl = ContestRec.SWLMode;
    const char typ = ctrl ? ctrl->GetContestTyp() : '\0';
    const int CU = spaltenEinheit(), RU = zeilenEinheit();
    // Placed anew on the grid: no earlier move or widening is to be taken back, and no
    // spread has widened the grid yet.
    gerueckt_.clear();
    verbreitert_.clear();
    // With both values equal, the quotient in HalteMaskeAuseinander is 1 until a resize changes
    // the spread.
    spreizung_ = spreizungBeimRuecken_ = 1.0;
    // The field visibility is the engine's.
    if (ctrl)
        for (std::size_t i = 0; i < kAnzahlFelder; ++i) {
            // This comes first because the widths, the captions of the slots and the labels that
            // stand in for a field are chosen below by asking the fields whether they are visible.
            const TFeld f = static_cast<TFeld>(i);
            FeldEdit(f)->SetVisible(ctrl->modell.sichtbar(f));
        }

    // The full mask has 15 rows, 255 pixels at a row unit of 17. Without multipliers
    // InitPunkteUndMulties cuts it to 9.
    panelEingabe->SetHeight(15 * RU);
    PlatziereLabel(lenter, 68, 0, 0, s(4) - s(3));
    PlatziereLabel(leNummer, 68, 1, 0, s(6));
    PlatziereLabel(lNummer, 72, 0, 0, 0);
    // The large figures end 10 design pixels above the lower edge of their caption.
    // HalteMaskeAuseinander may lower them again once the real font heights are known.
    lNummer->SetTop(leNummer->Top() + leNummer->Height() - lNummer->Height() - s(10));
    const int h = static_cast<int>(std::lround(0.9 * lenter->Height()));
    if (lNummer->Top() < lenter->Top() + h + s(3)) lNummer->SetTop(lenter->Top() + h + s(-7));
    lebeam->SetLeft(leNummer->Left());
    lbeam->SetLeft(lNummer->Left());

    leCall->SetVisible(true);
    PlatziereLabel(leCall, 1, 1, 0, s(6));
    PlatziereEdit(eCall, 7, 1, 0, s(3), s(12), 0);
    btnNameqtha->SetVisible(!swl);
    btnNameqthb->SetVisible(!swl);
    // In listener mode the Name/QTH button is gone and the correction button closes the gap, on
    // both button panels.
    if (!btnNameqtha->Visible()) btnKorrektura->SetLeft(btnNameqtha->Left());
    if (!btnNameqthb->Visible()) btnKorrekturb->SetLeft(btnNameqthb->Left());
    leCall2->SetVisible(swl);
    PlatziereLabel(leCall2, 1, 3, 0, 0);
    PlatziereEdit(eCall2, 7, 3, 0, s(-3), s(12), 0);

    // The slots join without a gap at design size: sent fields at columns 20, 24, 30 and 36 with
    // widths 4, 6, 6 and 6 end at 42, before the caption at 45. The received ones run from 50 over
    // 54 and 60 to 66, and slot 4 takes 67 to 75. Widening one field means moving those to its
    // right.
    PlatziereLabel(lersts, 20, 1, 0, s(6));
    PlatziereEdit(eRSTs1, 20, 1, 0, s(3), s(4), 0);
    PlatziereEdit(eRSTs2, 24, 1, 0, s(3), s(6), 0);
    PlatziereEdit(eRSTs3, 30, 1, 0, s(3), s(6), 0);
    PlatziereEdit(eRSTs4, 36, 1, 0, s(3), s(6), 0);
    PlatziereLabel(lRSTs1, 26, 1, 0, s(6));
    PlatziereLabel(lRSTs2, 29, 1, 0, s(6));

    PlatziereLabel(lerstr, 45, 1, 0, s(6));
    PlatziereEdit(eRSTr1, 50, 1, 0, s(3), s(4), 0);
    PlatziereEdit(eRSTr2, 54, 1, 0, s(3), s(6), 0);
    PlatziereEdit(eRSTr3, 60, 1, 0, s(3), s(6), 0);
    PlatziereEdit(eRSTr4, 67, 1, 0, s(3), s(8), 0);
    PlatziereLabel(lRSTr1, 51, 1, 0, s(6));
    PlatziereLabel(lRSTr2, 54, 1, 0, s(6));

    if (swl) {
        // Listener mode: the first station's exchange in the call row, the second's in
        // the row of the second call.
        lerstr->SetLeft(20 * CU);
        lerstr->SetTop(leCall2->Top());
        // Both stations use the same columns, so their slots stand under each other. Slot 1 is 4
        // columns wide and ends at 31, where slot 2 begins; slot 2 has room up to column 40, which
        // it fills when it is widened to 9 columns further down.
        const int spalten[] = {27, 31, 40, 48};
        TzvEdit* empfang[] = {eRSTr1, eRSTr2, eRSTr3, eRSTr4};
        TzvEdit* gesendet[] = {eRSTs1, eRSTs2, eRSTs3, eRSTs4};
        for (int n = 0; n < 4; ++n) {
            empfang[n]->SetLeft(spalten[n] * CU);
            empfang[n]->SetTop(eCall2->Top());
            empfang[n]->SetWidth(n == 0 ? eRSTs1->Width() : eRSTs2->Width());
            gesendet[n]->SetLeft(spalten[n] * CU);
            gesendet[n]->SetTop(eCall->Top());
        }
        lRSTr1->SetBounds(27 * CU, leCall2->Top(), lRSTr1->Width(), lRSTr1->Height());
        lRSTr2->SetBounds(31 * CU, leCall2->Top(), lRSTr2->Width(), lRSTr2->Height());
        lersts->SetLeft(20 * CU);
        lersts->SetTop(leCall->Top());
        lRSTs1->SetBounds(27 * CU, leCall->Top(), lRSTs1->Width(), lRSTs1->Height());
        lRSTs2->SetBounds(31 * CU, leCall->Top(), lRSTs2->Width(), lRSTs2->Height());
        // In this mode the second row holds the report sent by the second station, so its caption
        // changes from received to sent.
        lerstr->SetCaption("RSTs2");
        lersts->SetCaption("RSTs");
    }

    if (!swl) {
        // The sent fields take the widths of their received partners, after which the grid columns
        // no longer fit and slots 3 and 4 are chained 2 pixels behind the slot before. At design
        // size slot 2 ends at 240, slot 3 runs from 242 to 290 and slot 4 from 292 to 356, still
        // left of the received caption at 360.
        if (eRSTs2->Visible()) eRSTs2->SetWidth(eRSTr2->Width());
        if (eRSTs3->Visible()) {
            eRSTs3->SetWidth(eRSTr3->Width());
            eRSTs3->SetLeft(eRSTs2->Left() + eRSTs2->Width() + s(2));
        }
        if (eRSTs4->Visible()) {
            eRSTs4->SetWidth(eRSTr4->Width());
            eRSTs4->SetLeft(eRSTs3->Left() + eRSTs3->Width() + s(2));
        }
    }
    // A value label shows where its field does not. For the four report labels this is a first
    // setting: InitEingabemaske copies it into a model that does not know the label yet, and
    // ZeigeModell from then on applies what the model says.
    lRSTs1->SetVisible(!eRSTs1->Visible());
    // The caption "RSTs" shares its place with the sent report field: covered while the
    // report is typed (drawn under the field it would run through), readable when the
    // report label stands beside it instead. In listener mode it stands apart.
    lersts->SetVisible(swl || !eRSTs1->Visible());
    lRSTs2->SetVisible(!eRSTs2->Visible());
    lRSTr1->SetVisible(!eRSTr1->Visible());
    lRSTr2->SetVisible(false);

    // Captions of slots 2 to 4 by the received kind, an explicit caption winning.
    for (TLabel* l : {lRST2Name, lRST3Name, lRST4Name}) {
        l->SetCaption("");
        l->SetVisible(false);
    }
    // Index 0 stands for slot 2, hence the n - 2 below. The kinds in the rules do not overlap, so
    // a slot matches at most one of them and their order has no effect. With ZweitRSTr at 11, slot
    // 2 gets the serial number caption and ends up as "&1 : " followed by that text.
    const std::int32_t arten[] = {ContestRec.ZweitRSTr, ContestRec.DrittRSTr, ContestRec.ViertRSTr};
    auto regel = [&](std::initializer_list<int> kinds, const std::string& caption) {
        for (int n = 2; n <= 4; ++n)
            if (std::find(kinds.begin(), kinds.end(), arten[n - 2]) != kinds.end()) SetzeRSTName(n, true, caption);
    };
    regel({7, 11, 13}, TextUebersetzen("lfd.Nr."));
    regel({4}, "DOK"); // the word itself: the table answers "DOK" with "Area", kind 8's caption
    regel({8}, TextUebersetzen("Area"));
    regel({1}, TextUebersetzen("Präfix"));
    regel({22}, TextUebersetzen("Präfix"));
    regel({17}, TextUebersetzen("LDK"));
    regel({5, 6}, TextUebersetzen("LOC"));
    regel({12}, TextUebersetzen("US-Staat"));
    regel({15}, TextUebersetzen("PLZ"));
    regel({20}, TextUebersetzen("Name"));
    regel({16}, caption16(typ));
    // A contest kind unknown to caption19 gives an empty text here: the label counts as visible
    // but shows nothing, and the numbering below passes it over.
    regel({19}, caption19(typ));
    const std::string* explizit[] = {&ContestRec.RST2caption, &ContestRec.RST3caption, &ContestRec.RST4caption};
    for (int n = 2; n <= 4; ++n)
        if (!explizit[n - 2]->empty()) SetzeRSTName(n, true, *explizit[n - 2]);
    const char* vorsatz[] = {"&1 : ", "&2 : ", "&3 : "};
    TLabel* namen[] = {lRST2Name, lRST3Name, lRST4Name};
    for (int n = 0; n < 3; ++n)
        if (!namen[n]->Caption().empty()) namen[n]->SetCaption(vorsatz[n] + namen[n]->Caption());

    // A second slot with no third beside it may use that one's room: 9 columns instead of 6. This
    // has to follow the copying of widths above, which would otherwise undo it.
    if (eRSTr2->Visible() && !eRSTr3->Visible()) eRSTr2->SetWidth(9 * CU);
    if (eRSTs2->Visible() && !eRSTs3->Visible()) eRSTs2->SetWidth(9 * CU);

    // This row lines up with the exchange slots above: name under eRSTs2, QTH under eRSTr1. Read
    // after the listener rearrangement, the same lines serve both layouts.
    leFreq->SetBounds(leCall->Left(), 3 * RU, leFreq->Width(), leFreq->Height());
    eFreq->SetBounds(eCall->Left(), 3 * RU + s(-3), s(10) * CU, eFreq->Height());
    leName->SetBounds(lersts->Left(), 3 * RU, leName->Width(), leName->Height());
    eName->SetBounds(eRSTs2->Left(), 3 * RU + s(-3), s(14) * CU, eName->Height());
    leQTH->SetBounds(lerstr->Left(), 3 * RU, leQTH->Width(), leQTH->Height());
    eQTH->SetBounds(eRSTr1->Left(), 3 * RU + s(-3), s(16) * CU, eQTH->Height());
    PlatziereLabel(leMode, 1, 5, 0, 0);
    PlatziereLabel(lMode, 7, 5, 0, 0);
    PlatziereLabel(leBand, 1, 6, 0, RU / 2);
    PlatziereLabel(lband, 7, 6, 0, RU / 2);
    // Label and field get the same column on purpose, since one takes the place of the other. The
    // field starts 3 design pixels higher so that its text, inside the frame, stands about level
    // with the caption. HalteMaskeAuseinander and EingabeGanz recognise such a pair by left edges
    // at most 2 pixels apart.
    PlatziereLabel(leDatum, 1, 8, 0, 0);
    PlatziereLabel(lDatum, 7, 8, 0, 0);
    PlatziereEdit(eDatum, 7, 8, 0, s(-3), s(10), 0);
    PlatziereLabel(lezeit, 1, 9, 0, RU / 2);
    PlatziereLabel(lZeit, 7, 9, 0, RU / 2);
    PlatziereEdit(ezeit, 7, 9, 0, s(-3) + RU / 2, s(10), 0);
    lDatum->SetVisible(k.DatumAuto != 0);
    lZeit->SetVisible(k.ZeitAuto != 0);
    lQSLs->SetLeft(lezeit->Left());
    lQSLs->SetTop(lezeit->Top() + RU + RU / 2);
    rqsls->SetTop(lQSLs->Top());
    rqsls->SetLeft(lQSLs->Left());

    // Tab order as the entry model numbers the fields.
    std::vector<TFeld> reihe;
    for (std::size_t i = 0; i < kAnzahlFelder; ++i) reihe.push_back(static_cast<TFeld>(i));
    if (ctrl) {
        // The model's numbers may repeat or leave gaps, while the widgets get 0, 1, 2 and so on.
        // Fields numbered 5, 2 and 2 become 2, 0 and 1: the stable sort keeps equal ones in the
        // order of TFeld. EnterZiel and TabReihe read the model's numbers directly and sort them
        // the same way.
        std::stable_sort(reihe.begin(), reihe.end(), [this](TFeld a, TFeld b) {
            return ctrl->modell.feld(a).tabOrder < ctrl->modell.feld(b).tabOrder;
        });
        for (std::size_t i = 0; i < reihe.size(); ++i) FeldEdit(reihe[i])->SetTabOrder(static_cast<int>(i));
    }
}

// Sets the headings of the score box, the size and font of the multiplier cells and, for a contest
// without multipliers, the low form of the mask. It moves controls that InitMaskeFelder has placed
// and takes its left edge from leCall, so it has to run after that method.
void TContestLogStd::InitPunkteUndMulties() {
    const char typ = ctrl ? ctrl->GetContestTyp() : '\0';
    const int CU = spaltenEinheit(), RU = zeilenEinheit();
    const TContestLogCtrl::EditorKoepfe koepfe = TContestLogCtrl::KoepfeImEditor(
        typ, ContestRec.MultiPro, Baender().Code2BandName(ctrl ? ctrl->aktBand : ContestRec.BandArray[1], false));
    leqso_->SetCaption(koepfe.qso);
    lemulti_->SetCaption(koepfe.multi);
    lePunkte_->SetCaption(koepfe.punkte);

    // Columns 19 to 76 and rows 5 to 13. Of the 15 rows two remain below, and PlatziereScorebox
    // centres the score box in them.
    panelmulties->SetBounds(19 * CU, 5 * RU, 57 * CU, 8 * RU);
    imgLegende_deu->SetLeft(leCall->Left());
    imgLegende_eng->SetLeft(leCall->Left());

    int breite = 3 * CU;
    if (typ == 'H' || typ == 'k' || typ == 'p') breite = 4 * CU;
    // This test comes last and so overrides the 4 columns of the three contest kinds, which still
    // keep their plain font. The width is only a wish: OrdneMultiesAn brings it into its own
    // limits.
    if (ContestRec.MultiSet.test(10)) breite = 5 * CU;
    const bool fett = !(typ == 'H' || typ == 'k' || typ == 'p');
    multiZellHoehe = sF(2) + RU;
    TFont f = multiLabels.front()->Font();
    f.SetSize(sF(8));
    f.Color = 0x808080;
    f.Style.bold = fett;
    for (TLabel* l : multiLabels) {
        // Only the size is set; the cells keep their old places until OrdneMultiesAn lays them
        // out.
        l->SetBounds(l->Left(), l->Top(), breite, multiZellHoehe);
        l->SetFont(f);
    }
    timeranordnen->SetEnabled(true);

    // Without multipliers the box and the score panel go, and time, mode, band and date move from
    // the left column into one line on Panel2.
    if (ContestRec.MultiSet.none()) {
        Panel2->SetVisible(true);
        panelmulties->SetVisible(false);
        Panel2->SetBounds(6 * CU, panelmulties->Top(), 64 * CU, 2 * RU);
        struct Ziel {
            TControl* c;
            int left;
            int breite;
        };
        // The places count from the left edge of Panel2. A left of -1 or a width of 0 keeps the
        // present value. The mode field can do without a place because InitMaskeRest sets it on
        // lMode, which moves to the same panel.
        const Ziel ziele[] = {
            {lezeit, CU, 0},      {ezeit, 6 * CU, 10 * CU}, {lZeit, 6 * CU, 0},  {leMode, 20 * CU, 0},
            {lMode, 26 * CU, 0},  {emode, -1, 0},           {leBand, 34 * CU, 0}, {lband, 39 * CU, 0},
            {leDatum, 48 * CU, 0}, {eDatum, 54 * CU, 9 * CU}, {lDatum, 54 * CU, 0},
        };
        for (const Ziel& z : ziele) {
            const int left = z.left < 0 ? z.c->Left() : z.left;
            // The parent changes before the bounds, as these are relative to the new one. From
            // here on the parent of these fields is no longer panelEingabe, which is why EnterZiel
            // and TabReihe treat them separately.
            z.c->SetParent(Panel2);
            const bool edit = dynamic_cast<TzvEdit*>(z.c) != nullptr;
            z.c->SetBounds(left, edit ? RU - s(9) : RU - s(6), z.breite > 0 ? z.breite : z.c->Width(), z.c->Height());
        }
        panelpunktemultiqso->SetVisible(false);
        // Panel2 takes rows 5 and 6 and the QSL line starts half a row below it, so 9 rows are
        // enough.
        panelEingabe->SetHeight(9 * RU);
        lQSLs->SetLeft(Panel2->Left() + CU);
        lQSLs->SetTop(Panel2->Top() + Panel2->Height() + RU / 2);
        rqsls->SetTop(lQSLs->Top());
        rqsls->SetLeft(lQSLs->Left());
    }
}

// Fits the side table to the contest: rows without a band disappear, and where the middle block is
// not needed the parts below move up into its place. The moves start from the places given by
// ErzeugeMaskenteile and are partly relative, so a second run on the same labels would move them
// once more.
void TContestLogStd::InitBandtabelle() {
    auto L = [this](const std::string& n) { return LabelNamens(n); };
    const bool proBand = ContestRec.MultiPro == 0 || ContestRec.MultiPro == 2;
    for (int i = 1; i <= 7; ++i) {
        const char b = ContestRec.BandArray[static_cast<std::size_t>(i)];
        const std::string name = b == '\0' ? std::string() : Baender().Code2BandName(b, false);
        const std::string nr = std::to_string(i);
        TLabel* zeilen[3][2] = {{L("lQSO" + nr), L("leQSO" + nr)},
                                {i == 7 ? L("lmulti7") : L("lMulti" + nr), L("leMulti" + nr)},
                                {L("lPunkte" + nr), L("lePunkte" + nr)}};
        // In the order QSO, multipliers, points. An empty entry of BandArray hides the row in all
        // three blocks; the middle one also needs multipliers counted by band that are not points
        // themselves.
        const bool zeigen[3] = {b != '\0', proBand && b != '\0' && !ContestRec.MultiSindPunkte, b != '\0'};
        for (int z = 0; z < 3; ++z) {
            zeilen[z][0]->SetVisible(zeigen[z]);
            zeilen[z][1]->SetVisible(zeigen[z]);
            // The band name is written here only; ZeigeModell leaves these captions alone by way
            // of bandName.
            if (zeigen[z]) zeilen[z][0]->SetCaption(name);
        }
    }
    auto punkteSpalte = [&] {
        std::vector<TLabel*> v = {L("Label27"), L("Label30_")};
        for (int i = 1; i <= 7; ++i) {
            v.push_back(L("lPunkte" + std::to_string(i)));
            v.push_back(L("lePunkte" + std::to_string(i)));
        }
        return v;
    };
    if (ContestRec.MultiSindPunkte && ContestRec.MultiPro != 0)
        for (TLabel* l : punkteSpalte()) l->SetVisible(false);
    // Multipliers that do not count by band need no block of their own. The points and the totals
    // rise by one block of 115: at design size Label27 goes from 234 to 119, Label22 from 352 to
    // 237, and the panel shrinks from 480 to 365.
    if (ContestRec.MultiSet.any() && !proBand) {
        L("Label11")->SetVisible(false);
        L("Label24")->SetVisible(false);
        std::vector<TLabel*> hoch = punkteSpalte();
        for (const char* n : {"Label22", "Label28", "Label19", "Label20", "Label21"}) hoch.push_back(L(n));
        for (TLabel* l : hoch) l->SetTop(l->Top() - s(115));
        panelauswertung->SetHeight(panelauswertung->Height() - s(115));
    }
    btnauswertunga->SetVisible(ContestRec.SchalterAuswertungSichtbar);
    btnauswertungb->SetVisible(ContestRec.SchalterAuswertungSichtbar);
    if (ContestRec.MultiSet.none()) {
        for (const char* n : {"Label11", "Label24", "lmulti7"}) L(n)->SetVisible(false);
        for (int i = 1; i <= 7; ++i) {
            if (i <= 6) L("lMulti" + std::to_string(i))->SetVisible(false);
            L("leMulti" + std::to_string(i))->SetVisible(false);
        }
        L("Label27")->SetTop(L("Label11")->Top());
        L("Label30_")->SetTop(L("Label24")->Top());
        const char* summen[] = {"Label22", "Label28", "Label19", "Label20"};
        // The tops are read now because the loop further down moves the points rows up into the
        // middle block. At design size the totals go to 263, 276, 289 and 302; read after that
        // loop they would land among the points rows.
        const int tops[] = {L("lPunkte2")->Top(), L("lPunkte3")->Top(), L("lPunkte4")->Top(), L("lPunkte5")->Top()};
        for (int i = 0; i < 4; ++i) L(summen[i])->SetTop(tops[i]);
        // The score line follows the other totals, so that it stays on the lowered panel.
        L("Label21")->SetTop(L("lPunkte6")->Top());
        // Ten label heights are taken off. With labels 14 high the panel goes from 480 to 340,
        // which still holds Label21, now at 315 to 329. The test keeps a panel that is already low
        // from shrinking further.
        if (s(140) < panelauswertung->Height())
            panelauswertung->SetHeight(panelauswertung->Height() - 10 * L("Label20")->Height());
        for (int i = 1; i <= 7; ++i) {
            const std::string nr = std::to_string(i);
            L("lePunkte" + nr)->SetTop(L("leMulti" + nr)->Top());
            L("lPunkte" + nr)->SetTop((i == 7 ? L("lmulti7") : L("lMulti" + nr))->Top());
        }
        for (const char* n : {"Label22", "Label28"}) {
            TLabel* l = L(n);
            l->SetLeft(s(5));
            // Automatic sizing has to be off before the width is set, or the label would shrink to
            // its text and the centring would have no effect.
            l->SetAutoSize(false);
            l->SetWidth(panelauswertung->ClientWidth() - s(10));
            l->SetAlignment(TAlignment::taCenter);
        }
    }
}

// Centres the score box under the multiplier box and in the height left below it: with a panel of
// 255 and the box ending at 221, a score box 30 high goes to 223. If it is higher than the free
// space the half difference is negative and it rises over the multiplier box, so
// HalteMaskeAuseinander cuts that one first.
void TContestLogStd::PlatziereScorebox() {
    panelpunktemultiqso->SetLeft(panelmulties->Left() + (panelmulties->Width() - panelpunktemultiqso->Width()) / 2);
    panelpunktemultiqso->SetTop(panelmulties->Top() + panelmulties->Height() +
                                (panelEingabe->Height() - panelmulties->Height() - panelmulties->Top() -
                                 panelpunktemultiqso->Height()) /
                                    2);
    imgLegende_deu->SetTop(panelpunktemultiqso->Top());
    imgLegende_eng->SetTop(panelpunktemultiqso->Top());
    checkboxmulti->SetTop(imgLegende_deu->Top() + imgLegende_deu->Height());
}

// Removes the overlaps that font size and rounding produce, in a fixed order: old moves back,
// fields widened, rows pushed apart, captions set over their moved fields, the right edge's group
// pulled in, the score box fitted. It does nothing until InitContLogPrimok is set, and may be
// repeated because moves to the side and widenings are recorded.
void TContestLogStd::HalteMaskeAuseinander() {
    if (!InitContLogPrimok) return;
    // Each run starts from the places the grid, the spread and the scale gave: the moves and
    // widenings of the last run are taken back, as far as the spread of a resize since has
    // carried them.
    TWinControl* panel = panelEingabe;
    // A control moved by 10 at spread 1.0 has been carried to 12 by a spread of 1.2, so 12 are
    // taken back. The spread valid for this run's moves is stored right after, or the next run
    // would reckon with the wrong quotient.
    const double spreizung = spreizung_ / spreizungBeimRuecken_;
    for (const auto& [c, dx] : gerueckt_) c->SetLeft(c->Left() - static_cast<int>(std::lround(dx * spreizung)));
    for (const auto& [c, dw] : verbreitert_) c->SetWidth(c->Width() - static_cast<int>(std::lround(dw * spreizung)));
    gerueckt_.clear();
    verbreitert_.clear();
    spreizungBeimRuecken_ = spreizung_;
    // The moves add up per control, since one may be pushed right by its row and pulled left by
    // the panel's edge; the next run takes back the sum. A move made past this helper would stay
    // and grow with each run.
    auto ruecke = [this](TControl* c, int dx) {
        if (dx == 0) return;
        c->SetLeft(c->Left() + dx);
        gerueckt_[c] += dx;
    };
    const int abstand = s(6);

    // The captions over the call field and over the exchange slots stand right above their
    // fields at every font size (scaled apart, their tops and heights round differently).
    for (TLabel* l : {lqsopartner, lcallname}) l->SetTop(eCall->Top() - l->Height());
    for (auto [name, empfang, gesendet] : {std::tuple{lRST2Name, eRSTr2, eRSTs2}, std::tuple{lRST3Name, eRSTr3, eRSTs3},
                                           std::tuple{lRST4Name, eRSTr4, eRSTs4}})
        if (name->Visible()) name->SetTop((ContestRec.SWLMode ? gesendet : empfang)->Top() - name->Height() - s(2));

    // A field's text grows with the font: the field is as wide as its designed width grown
    // by the same factor, unless the spread has given it that room already.
    if (schriftFaktor_ > 1.0)
        for (TWinControl* p : {panel, static_cast<TWinControl*>(Panel2)})
            for (int i = 0; i < p->ControlCount(); ++i) {
                auto* e = dynamic_cast<TEdit*>(p->Controls(i));
                if (!e || !e->Visible()) continue;
                // The spread is divided out first to get the designed width. A field 100 wide at
                // spread 1.25 was designed with 80: font factor 1.5 asks for 120 and widens it by
                // 20, while 1.2 asks for 96 and leaves it alone.
                const int noetig = static_cast<int>(std::lround(e->Width() / spreizung_ * schriftFaktor_));
                if (noetig <= e->Width()) continue;
                verbreitert_[e] = noetig - e->Width();
                e->SetWidth(noetig);
            }

    // On every row of the entry and of the panel of date, time, mode and band: what stands
    // right of a caption or a field begins after it. Controls on one place (a value label
    // and the field that takes its place) move together.
    struct Teil {
        std::vector<TControl*> c;
        int l, r, t, b;
    };
    auto reihen = [&](TWinControl* p) {
        std::vector<Teil> teile;
        for (int i = 0; i < p->ControlCount(); ++i) {
            TControl* c = p->Controls(i);
            // These five form the group at the right edge, which is arranged as one block further
            // down; pushed singly here they would lose their alignment.
            if (!c->Visible() || c == lenter || c == leNummer || c == lNummer || c == lebeam || c == lbeam) continue;
            if (auto* l = dynamic_cast<TLabel*>(c)) {
                // Blank labels take no room, and a label without automatic sizing has a width that
                // says nothing about its text.
                if (!l->AutoSize() || ToStrings::_TrimSpaces(l->Caption()).empty()) continue;
            } else if (!dynamic_cast<TEdit*>(c)) {
                continue;
            }
            const int l = c->Left(), r = l + c->Width(), t = c->Top(), b = t + c->Height();
            // The same place means left edges at most 2 pixels apart and heights that overlap. The
            // merged part takes the outer bounds of both, so the wider one decides where the next
            // part may begin.
            auto gleich = std::find_if(teile.begin(), teile.end(), [&](const Teil& x) {
                return std::abs(x.l - l) <= 2 && x.t < b && t < x.b;
            });
            if (gleich == teile.end()) {
                teile.push_back({{c}, l, r, t, b});
            } else {
                gleich->c.push_back(c);
                gleich->r = std::max(gleich->r, r);
                gleich->t = std::min(gleich->t, t);
                gleich->b = std::max(gleich->b, b);
            }
        }
        // Sorted from left to right, a part need only look at those before it, whose right edges
        // already include their own move. With a gap of 6, a caption ending at 60 sends a field
        // from 56 to 66, and what follows in that row is measured against the field's new right
        // edge.
        std::stable_sort(teile.begin(), teile.end(), [](const Teil& a, const Teil& b) { return a.l < b.l; });
        for (std::size_t i = 0; i < teile.size(); ++i) {
            Teil& x = teile[i];
            int noetig = x.l;
            for (std::size_t j = 0; j < i; ++j)
                if (teile[j].t < x.b && x.t < teile[j].b) noetig = std::max(noetig, teile[j].r + abstand);
            const int dx = noetig - x.l;
            if (dx <= 0) continue;
            for (TControl* c : x.c) ruecke(c, dx);
            x.l += dx;
            x.r += dx;
        }
    };
    reihen(panelEingabe);
    if (Panel2->Visible()) reihen(Panel2);
    // The captions of the exchange slots stand over their fields, a long one at the last
    // field ending at the panel's edge.
    for (auto [name, feld] : {std::pair{lRST2Name, eRSTr2}, std::pair{lRST3Name, eRSTr3}, std::pair{lRST4Name, eRSTr4}})
        if (name->Visible())
            ruecke(name, std::min(feld->Left(), panel->ClientWidth() - s(4) - name->Width()) - name->Left());

    // The QSO number beside its caption, with room for four figures, and the group of the
    // right edge ("<CR> = save", the number, the beam) inside the panel.
    const std::string nummer = lNummer->Caption();
    // The width is measured by showing the widest text for a moment and reading the label's size;
    // the real number goes back at once.
    lNummer->SetCaption("9999");
    const int nummerBreite = lNummer->Width();
    lNummer->SetCaption(nummer);
    ruecke(lNummer, std::max(0, leNummer->Left() + leNummer->Width() + abstand - lNummer->Left()));
    ruecke(lbeam, lNummer->Left() - lbeam->Left());
    // Under "<CR> = save": the large figures' letters begin about a fifth of their line
    // below its top, clear of the text above them; the beam follows the number.
    if (lenter->Visible()) {
        // With a hint ending at 20 and figures 30 high, the limit is 14: the number may reach 6
        // pixels into the hint's line because that part of its own line is empty.
        const int oben = lenter->Top() + lenter->Height() - lNummer->Height() / 5;
        if (lNummer->Top() < oben) {
            lNummer->SetTop(oben);
            lbeam->SetTop(lNummer->Top() + static_cast<int>(std::lround(0.9 * lNummer->Height())));
            lebeam->SetTop(lbeam->Top());
        }
    }
    // The four-figure width counts here, not that of the present number, so the group need not
    // move as the log grows.
    int rechts = std::max({lNummer->Left() + nummerBreite, lbeam->Left() + lbeam->Width(),
                           lebeam->Left() + lebeam->Width()});
    if (lenter->Visible()) rechts = std::max(rechts, lenter->Left() + lenter->Width());
    // If the right edge is at 620 in a panel 610 wide, the limit is 606 and the whole group goes
    // left by 14. All five move by the same amount, the hidden hint too, so they stay aligned with
    // each other.
    const int ueber = rechts - (panel->ClientWidth() - s(4));
    if (ueber > 0)
        for (TControl* c : std::initializer_list<TControl*>{lenter, leNummer, lNummer, lebeam, lbeam}) ruecke(c, -ueber);

    // The score box: values after their captions, the box wide enough for them and inside
    // the panel, below the multiplier box (which gives up height where both do not fit).
    if (panelpunktemultiqso->Visible()) {
        // The values must stand after their captions before the width is measured, because their
        // right edges decide it.
        panelpunktemultiqsoResize();
        int breite = panelpunktemultiqso->Width();
        for (TLabel* l : {lPunkte_, lqso_, lmulti_}) breite = std::max(breite, l->Left() + l->Width() + s(8));
        if (breite != panelpunktemultiqso->Width()) {
            // Recorded like a field's widening, so the next run first returns to the designed
            // width and can also become narrower when the texts get shorter.
            verbreitert_[panelpunktemultiqso] = breite - panelpunktemultiqso->Width();
            panelpunktemultiqso->SetWidth(breite);
        }
        // In a panel 255 high with the multiplier box at 85 and a score box of 40, 126 remain for
        // the multiplier box, but never less than 20 design pixels. The score box is placed last
        // because it reads both heights and its own new width.
        const int hoehe = panel->ClientHeight();
        if (panelmulties->Visible() &&
            panelmulties->Top() + panelmulties->Height() + panelpunktemultiqso->Height() > hoehe)
            panelmulties->SetHeight(std::max(s(20), hoehe - panelmulties->Top() - panelpunktemultiqso->Height() - s(4)));
        PlatziereScorebox();
    }
}

// Tells whether the mask can be read whole at the present size: no visible text, field or panel
// sticks out of its parent or covers another, and the list has its rows. The check moves nothing
// on the panels; it only reads their bounds.
bool TContestLogStd::EingabeGanz(double listenSkala) {
    // The right edge's group (the Enter hint, the QSO number, the beam) is laid out as one;
    // a value label and the field that takes its place stand on one place by design.
    const std::initializer_list<const TControl*> gruppe = {lenter, leNummer, lNummer, lebeam, lbeam};
    auto inGruppe = [&](const TControl* c) { return std::find(gruppe.begin(), gruppe.end(), c) != gruppe.end(); };
    struct Teil {
        const TControl* c;
        int l, t, r, b;
    };
    // A std::function because the check calls itself for the panels inside a panel. Buttons and
    // other kinds of control are passed over.
    std::function<bool(const TWinControl*)> ganz = [&](const TWinControl* p) {
        std::vector<Teil> teile;
        for (int i = 0; i < p->ControlCount(); ++i) {
            const TControl* c = p->Controls(i);
            if (!c->Visible() || c->Width() <= 0 || c->Height() <= 0) continue;
            if (const auto* l = dynamic_cast<const TLabel*>(c)) {
                if (ToStrings::_TrimSpaces(l->Caption()).empty()) continue;
            } else if (const auto* w = dynamic_cast<const TPanel*>(c)) {
                // The multiplier box is tested as a rectangle only; its cells lie in a scrolling
                // area and may well reach beyond the visible part.
                if (w != panelmulties && !ganz(w)) return false;
            } else if (!dynamic_cast<const TEdit*>(c)) {
                continue;
            }
            const Teil t{c, c->Left(), c->Top(), c->Left() + c->Width(), c->Top() + c->Height()};
            if (t.l < 0 || t.t < 0 || t.r > p->ClientWidth() || t.b > p->ClientHeight()) return false;
            for (const Teil& x : teile) {
                // Parts that only touch do not count as overlapping: one ending at 50 and one
                // starting at 50 pass. Left edges at most 2 apart mean a label and the field in
                // its place, which is allowed.
                const bool ueber = x.l < t.r && t.l < x.r && x.t < t.b && t.t < x.b;
                if (ueber && std::abs(x.l - t.l) > 2 && !(inGruppe(x.c) && inGruppe(t.c))) return false;
            }
            teile.push_back(t);
        }
        return true;
    };
    // The log list keeps three rows to read.
    return ganz(panelEingabe) && ListenZeilen(listenSkala) >= 3;
}

// Sets up the whole mask for the open log, in an order the steps depend on: the rules are copied
// first because the steps read them from the window, then come fields, multiplier box, side table
// and the remaining places, and only at the end the model is filled with the captions reached and
// shown. Without an open log nothing happens.
void TContestLogStd::InitEingabemaske() {
    if (!ctrl || !ctrl->dbContestQSO) return;
    // The contest's rules as the engine read them for this logbook.
    ContestRec = ctrl->ContestRec;
    const TContestKopf k = dbContestKopf.getRecKopf();
    const ToSetupWeitere& weitere = *Setups().getWeitere();
    for (TzvEdit* e : {eCall2, eRSTr1, eRSTs1, eCall}) e->MitNull = weitere.MitNull;
    emode->SetVisible(false);
    emode->SetValue(ctrl->aktMode);
    // The entries are appended to what the lists hold, so both must be empty at this point. Their
    // counts decide below whether the buttons for band and mode show at all: with a single entry
    // there is nothing to switch.
    for (const std::string& m : ctrl->modell.listmode.items) listmode->Items().Add(m);
    for (const std::string& b : ctrl->modell.listband.items) listband->Items().Add(b);

    SetColor(static_cast<zv::vcl::TColor>(Setups().HintergrundColor_gc()));
    const std::string eigenerCall = Setups().GetGlobCall(false, false);
    SetCaption(eigenerCall + "  " + SprachText(TextUebersetzen("Logbuch"), "Logbook") + " (Contest : " + k.Name.str() +
               " )");
    SetzeLayoutFarben(this, nullptr, nullptr, panellinks);
    const ToSetupLayout& layout = *Setups().getLayout();
    PanelUnten->SetColor(static_cast<zv::vcl::TColor>(layout.HGColor_gc));
    panelObenUntergrund->SetColor(static_cast<zv::vcl::TColor>(layout.HGColor_gc));
    panelauswertung->SetColor(static_cast<zv::vcl::TColor>(layout.MenueColor_gc));
    TFont cf = lContestCaption->Font();
    cf.Color = clWhite;
    lContestCaption->SetFont(cf);
    panelContLog->SetTop(s(10));
    panelEingabe->SetColor(clBtnFace);
    // The colours go into the model and not to the labels, because ZeigeModell colours the labels
    // from the model and would overwrite them. The model keeps 0xRRGGBB, so 0x0000FF is blue. Both
    // labels then have an entry, and the copying at the end leaves them out.
    ctrl->modell.label("lNummer").fontColor = farbe::kRot;
    ctrl->modell.label("lbeam").fontColor = 0x0000FF;
    if (Brow->SortLabel) Brow->SortLabel->SetVisible(false);

    EnterStr = SprachText(TextUebersetzen("<ET> = speichern"), "<CR> = save");
    lenter->SetCaption(EnterStr);
    btnNameqtha->SetVisible(true);
    btnNameqthb->SetVisible(true);
    const bool baender = listband->Items().Count() > 1;
    const bool modi = listmode->Items().Count() > 1;
    btnBanda->SetVisible(baender);
    btnBandb->SetVisible(baender);
    btnModea->SetVisible(modi);
    btnModeb->SetVisible(modi);

    InitMaskeFelder();
    InitPunkteUndMulties();
    // Both texts stand on the same place above the call field; which of them shows is decided by
    // the model. They need the position InitMaskeFelder gave to eCall.
    lqsopartner->SetLeft(eCall->Left());
    lqsopartner->SetTop(eCall->Top() - lqsopartner->Height());
    lcallname->SetLeft(eCall->Left());
    lcallname->SetTop(eCall->Top() - lcallname->Height());

    btnweitere->SetVisible(true);
    btnAendern->SetLeft(s(1));
    btnLoeschen->SetLeft(btnAendern->Left() + btnAendern->Width() + s(8));
    btnBandliste->SetLeft(btnLoeschen->Left() + btnLoeschen->Width() + s(8));
    lCopyright->SetCaption(ContestRec.copyrightcaption);
    const std::string eigen = ToStrings::DoStrichNull(eigenerCall);
    const zv::vcl::TColor farben[] = {clWhite, 0x02EA8655, 0x02F4C4AC};
    TLabel* a[] = {lglobcall1a, lglobcall2a, lglobcall3a};
    TLabel* b[] = {lglobcall1b, lglobcall2b, lglobcall3b};
    for (int i = 0; i < 3; ++i) {
        a[i]->SetCaption(eigen);
        TFont f = a[i]->Font();
        f.Color = farben[i];
        a[i]->SetFont(f);
        b[i]->SetCaption(eigen);
        b[i]->SetFont(f);
    }
    InitBandtabelle();

    InitMaskeRest();
    // The background can only be sized now, since InitPunkteUndMulties may have lowered the entry
    // panel.
    panelObenUntergrund->SetHeight(panelEingabe->Height() + panelButtonsa->Height());
    PlatziereScorebox();

    // The entry labels take the engine's colours; the model knows them by name, with the
    // caption and visibility the set-up gave them.
    for (TWinControl* p : {static_cast<TWinControl*>(panelEingabe), static_cast<TWinControl*>(Panel2)})
        for (int i = 0; i < p->ControlCount(); ++i) {
            auto* l = dynamic_cast<TLabel*>(p->Controls(i));
            // A label the model already knows keeps the engine's entry. For the others the caption
            // must be copied along, as ZeigeModell writes the model's caption to the label and an
            // entry left blank would wipe the text. This has to come after the last change of a
            // caption above.
            if (!l || ctrl->modell.findeLabel(l->Name())) continue;
            TLabelModell& m = ctrl->modell.label(l->Name());
            m.caption = l->Caption();
            m.visible = l->Visible();
        }
    ZeigeModell();
    // Once more after the model is shown, since new captions in the score box have other widths.
    panelpunktemultiqsoResize();
}

void TContestLogStd::InitMaskeRest() {
    // The crowded mask: slot 4 received outside listener mode.
    const bool eng = eRSTr4->Visible() && !ContestRec.SWLMode;
    // Received slot 4 spans columns 67 to 75 in the call row, right where the hint and the QSO
    // number start at column 68. The hint gives way, and the number moves down to the frequency
    // row in a smaller font.
    lenter->SetVisible(!eng);
    if (eng) {
        for (TLabel* l : {lNummer, lbeam}) {
            TFont f = l->Font();
            f.SetSize(sF(11));
            l->SetFont(f);
        }
        leNummer->SetTop(leFreq->Top());
        lNummer->SetTop(leFreq->Top() + leNummer->Height() - lNummer->Height());
    }
    // Comes after either placing of the number, as the beam hangs on it: nine tenths of its height
    // lower, 22 pixels for figures 24 high.
    lbeam->SetTop(lNummer->Top() + static_cast<int>(std::lround(0.9 * lNummer->Height())));
    lebeam->SetTop(lbeam->Top());
    lbeam->SetCaption("");
    // Frequency, name and QTH follow the engine's visibility (kind 'I' and 'l').
    for (auto [l, f] : {std::pair{leFreq, TFeld::eFreq}, std::pair{leName, TFeld::eName}, std::pair{leQTH, TFeld::eQTH}})
        l->SetVisible(ctrl->modell.sichtbar(f));
    if (emode->Visible() || ctrl->modell.sichtbar(TFeld::emode)) {
        // Field and label have the same parent in both forms of the mask, so the label's position
        // can be taken over directly, even after the move to Panel2.
        emode->SetLeft(lMode->Left());
        emode->SetTop(lMode->Top() - s(4));
        // Over the label, whose caption it replaces while shown.
        emode->BringToFront();
    }
    btnLDKDiplom->SetVisible(ctrl->GetContestTyp() == 'A');
}

// ---- multiplier box -------------------------------------------------------------------------

void TContestLogStd::OrdneMultiesAn() {
    if (multiLabels.empty()) return;
    TLabel* erstes = multiLabels.front();
    const double f = LEScaleAlle;
    // The limits are applied with the lower one last. Where neither scale changes anything, a cell
    // set up with 24 comes out at 50. Later runs read that width back from the first label and
    // find it within the limits, so the width is stable.
    const int maxBreite = sF(ToWinskal::NearD(100 * f));
    const int minBreite = sF(ToWinskal::NearD(50 * f));
    int w = erstes->Width();
    if (maxBreite < w) w = maxBreite;
    if (w < minBreite) w = minBreite;
    // A fixed base height keeps the cells from growing over repeated runs.
    if (multiZellHoehe == 0) multiZellHoehe = erstes->Height();
    const int h = sF(2) + multiZellHoehe;
    const int rand = s(4);
    // The 20 pixels kept free on the right are the same as in the content width set at the end, so
    // the cells fill the content without a need to scroll sideways.
    const int grenze = ScrollBoxMulties->Width() - s(20);
    int x = rand, y = 0;
    for (TLabel* l : multiLabels) {
        // In a box 456 wide the limit is 436; cells of 50 with a gap of 4 start at 4, 58 and so on
        // up to 382, which makes eight to a row and 125 rows for the 1000 labels. If not even one
        // cell fits, each label simply goes to a row of its own.
        if (grenze < x + w) {
            x = rand;
            y += h;
        }
        l->SetBounds(x, y, w, h);
        x += w + rand;
    }
    // Here y is the top of the last row, so one more cell height gives the full content. The width
    // is kept at 1 or more for a box narrower than the margin.
    ScrollBoxMulties->SetContentSize(std::max(1, ScrollBoxMulties->Width() - s(20)), y + h);
}

void TContestLogStd::ScrolleZuMultiLabel(std::size_t i) {
    // An index beyond the labels is ignored.
    if (i >= multiLabels.size()) return;
    const TLabel* l = multiLabels[i];
    const int oben = ScrollBoxMulties->VertPosition();
    // Scrolls only when the label is not wholly in view, and then puts it at the top edge. At
    // position 100 with 136 pixels visible, a label from 230 to 251 ends below 236, so the box
    // scrolls to 230; one from 200 to 221 leaves it where it is.
    if (l->Top() < oben || l->Top() + l->Height() > oben + ScrollBoxMulties->ClientHeight())
        ScrollBoxMulties->ScrollTo(ScrollBoxMulties->HorzPosition(), l->Top());
}

void TContestLogStd::MerkeLetztenMulti(const std::string& text) {
    if (ctrl) ctrl->MerkeLetztenMulti(text);
}

void TContestLogStd::ZeigeLetztenMulti() {
    if (ctrl) ctrl->ZeigeLetztenMulti();
}
