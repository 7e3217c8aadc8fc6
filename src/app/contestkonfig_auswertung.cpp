// The evaluation table of the configuration dialog: QSOs, multipliers and points per band
// from the log's running tallies, the totals and the final score of the shared score
// function, so the dialog shows the number the log window and the cover sheet show.
#include "app/contestkonfig.h"

#include "base/strings.h"
#include "base/texttable.h"
#include "contest/contesttable.h"
#include "contest/finalscore.h"
#include "platform/vcl/containers.h"
#include "reference/bands.h"

using namespace zv::vcl;

namespace {

constexpr int kZeile = 15;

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
    lpunktegesamt = new TLabel(this);
    lpunktegesamt->SetName("lpunktegesamt");
    lpunktegesamt->SetParent(g);
    lpunktegesamt->SetAutoSize(false);
    lpunktegesamt->SetAlignment(TAlignment::taCenter);
    lpunktegesamt->SetBounds(10, 322, 366, 30);
    TFont fett = Font();
    fett.Style.bold = true;
    fett.Height = 18;
    lpunktegesamt->SetFont(fett);
    lpunktegesamt->SetCaption("");
}

// Band labels and which rows show, from the live contest record.
void TEingContestStd::ZeigeAuswertung() {
    const TContestRec& r = ContestRec;
    for (std::size_t i = 1; i <= 7; ++i) {
        const char c = r.BandArray[i];
        const std::string band = c != '\0' ? Baender().Code2BandName(c, false) : std::string();
        const std::size_t j = i - 1;
        const bool qso = c != '\0';
        const bool multi = qso && (r.MultiPro == 0 || r.MultiPro == 2) && !r.MultiSindPunkte;
        const bool punkte = qso && !r.MultiSindPunkte;
        lQSO[j]->SetCaption(band);
        lMulti[j]->SetCaption(band);
        lPunkte[j]->SetCaption(band);
        lQSO[j]->SetVisible(qso);
        leQSO[j]->SetVisible(qso);
        lMulti[j]->SetVisible(multi);
        leMulti[j]->SetVisible(multi);
        lPunkte[j]->SetVisible(punkte);
        lePunkte[j]->SetVisible(punkte);
    }
}

// The numbers, totals and final score; once, when the window is created.
void TEingContestStd::FuelleAuswertung() {
    const TContestRec& r = ContestRec;
    const TContestKopf k = dbContestKopf.getRecKopf();
    const TContestKopfZus z = dbContestKopfZus.getRecKopfZus();
    const bool zus = k.NutzeZus != 0;
    const char typ = k.typ != '\0' ? k.typ : contesttyp;

    // The tallies as slots counted like the rows: row i is slot i (the older layout has
    // seven rows, the tallies row 100).
    TArrLongint255 qso{}, multi{}, punkte{};
    if (zus) {
        for (std::size_t i = 1; i <= 100; ++i) {
            qso[i] = z.datzusQSO[i - 1];
            multi[i] = z.datzusMulti[i - 1];
            punkte[i] = z.datzusPunkte[i - 1];
        }
    } else {
        for (std::size_t i = 1; i <= 5; ++i) {
            qso[i] = k.wagKopf1[i - 1];
            multi[i] = k.wagKopf1[i + 4];
            punkte[i] = k.wagKopf2[i - 1];
        }
        qso[6] = k.wagKopf1_6_1, multi[6] = k.wagKopf1_6_2, punkte[6] = k.wagKopf2_6;
        qso[7] = k.wagKopf1_7_1, multi[7] = k.wagKopf1_7_2, punkte[7] = k.wagKopf2_7;
    }
    for (std::size_t i = 1; i <= 7; ++i) {
        const std::size_t j = i - 1;
        leQSO[j]->SetCaption(ToStrings::Str(qso[i], 5));
        leMulti[j]->SetCaption(ToStrings::Str(multi[i], 5));
        lePunkte[j]->SetCaption(typ == 'R' && zus ? ToStrings::Str(static_cast<Extended>(punkte[i]) / 10, 4, 1, ',')
                                                  : ToStrings::Str(punkte[i], 5));
    }
    if (zus) {
        crstsnichtsperren->SetChecked(z.showRSTs != 0);
        cdoppelqso->SetChecked(z.doppelqso != 0);
    }

    // Without multipliers the multiplier column is greyed and the totals stand centred.
    const bool mitMulti = r.MultiSet.any();
    if (!mitMulti) {
        Label11->SetEnabled(false);
        Label24->SetEnabled(false);
        for (std::size_t j = 0; j < 7; ++j) {
            lMulti[j]->SetEnabled(false);
            leMulti[j]->SetEnabled(false);
        }
        const int breite = GroupAuswertung->ClientWidth() - 10;
        Label22->SetAutoSize(false);
        lQSOtotal->SetAutoSize(false);
        Label22->SetBounds(5, lQSOtotal->Top(), breite, Label22->Height());
        lQSOtotal->SetBounds(5, lMultitotal->Top(), breite, lQSOtotal->Height());
        Label22->SetAlignment(TAlignment::taCenter);
        lQSOtotal->SetAlignment(TAlignment::taCenter);
    }
    if (r.MultiSindPunkte) {
        for (TControl* c : {static_cast<TControl*>(Label27), static_cast<TControl*>(Label30),
                            static_cast<TControl*>(Label10), static_cast<TControl*>(Label23)})
            c->SetVisible(false);
        for (std::size_t j = 0; j < 7; ++j)
            for (TLabel* l : {lPunkte[j], lePunkte[j], lQSO[j], leQSO[j]}) l->SetVisible(false);
    }

    // Totals and the final score of the shared rule. Multipliers counted once per contest
    // pool in row 1; kind #3 weighs rows 1 to 5 (only where the tallies row is used).
    TContestRec zeilen = r;
    for (std::size_t i = 1; i <= 100; ++i) zeilen.BandArray[i] = static_cast<char>(i);
    if (r.MultiPro == 1)
        for (std::size_t i = 2; i <= multi.size(); ++i) multi[i] = 0;
    const char regelTyp = typ == '\x03' && zus ? '\x03' : ' ';
    const TEndergebnis e = BerechneEndergebnis(zeilen, regelTyp, multi, punkte, qso);
    std::int64_t m = e.multi;
    if (mitMulti && m == 0 && e.punkte > 0) m = 1;

    const std::string punkteWort = TextUebersetzen("Punkte");
    lQSOtotal->SetCaption(std::to_string(e.qso) + " QSO");
    if (!mitMulti) {
        lMultitotal->SetCaption("");
    } else if (r.nMultiMal || r.MultiMalPunkteProBand) {
        const std::string zusatz = r.cMultiName == "PLZ"      ? std::string(" PLZ")
                                   : r.cMultiName == "Prefix" ? " " + TextUebersetzen("Präfixe")
                                                              : std::string(" Multi");
        lMultitotal->SetCaption(std::to_string(m) + zusatz);
    } else {
        lMultitotal->SetCaption(std::to_string(m) + " Multi x");
    }
    if (r.MultiMalPunkteProBand) {
        lpunktetotal->SetCaption(std::to_string(e.punkte) + " " + punkteWort);
        lpunktetotal->SetVisible(false);
    } else if (mitMulti && r.MultiSindPunkte) {
        lMultitotal->SetCaption("");
        lpunktetotal->SetCaption(std::to_string(m) + " " + punkteWort + " =");
    } else if (mitMulti) {
        lpunktetotal->SetCaption(std::to_string(e.punkte) + " " + punkteWort + " =");
    } else {
        lpunktetotal->SetCaption("");
    }
    lpunktegesamt->SetCaption(std::to_string(e.score) + " " + TextUebersetzen("Pkt."));

    if (typ == 'R') {
        lpunktetotal->SetCaption(ZehntelText(e.punkte) + " " + punkteWort + " =");
        lpunktegesamt->SetCaption(ZehntelText(e.score) + " " + TextUebersetzen("Pkt."));
    } else if (typ == '5' && r.cMultiName == "PLZ") {
        lpunktegesamt->SetVisible(false);
        leMulti[0]->SetCaption("    0");
        lpunktetotal->SetCaption(std::to_string(e.punkte) + " " + punkteWort);
    }
}

// Multipliers counted once per contest: the multiplier column goes, the points take its
// place and the totals move up.
void TEingContestStd::LayoutMultiProEinmal() {
    Label11->SetVisible(false);
    Label24->SetVisible(false);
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
    GroupAuswertung->SetHeight(GroupAuswertung->Height() - d95);
}
