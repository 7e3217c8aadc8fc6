/*
 * Lets the user settle a scoring hour with the log's own figures in view. Execute shows the form,
 * whose OnShow handler calls back into the controller's Berechne; that reports through a callback
 * which fills the memo and writes the proposed hour into the two fields. Button1Click closes the
 * dialog only when both times can be read, and Execute then copies the field texts into
 * ErgebnisVon and ErgebnisBis. Wertungsstunde wraps this sequence for the output.
 */
#include "app/zeitraumeutag.h"

#include "app/uhfteilnehmer.h"
#include "base/dates.h"
#include "contest/contesttable.h"
#include "output/allerout.h"
#include "output/wertungsstunde.h"

#include <exception>

using namespace zv::vcl;

bool ZeitraumZeitLesbar(const std::string& text) {
    // The length test is needed because TimeStringToTime takes 0 for each field when text and
    // picture differ in length: "9:30" would pass as midnight. "09:30" gets ":00" added and gives
    // 34200; "24:00" gives -1.
    if (text.size() != 5 && text.size() != 8) return false;
    return ToDates::TimeStringToTime(text, "hh:mm:ss") >= 0;
}

void TzeitraumeutagCtrl::Berechne(const TZeitraumFortschritt& OnFortschritt) const {
    if (OnFortschritt) OnFortschritt(enumKopieFortschritt::eKopieFInit, 0, {}, {});
    TWertungsstunde w;
    try {
        // qso lives only inside the try block; the lines reported below come from w.
        TdbContest qso(enumContest::eContestQSO, Nummer, eTreiberSQLite);
        w = BerechneWertungsstunde(qso);
    } catch (const TLesenFehlgeschlagen&) {
        // The log could not be read whole (the table layer told why): no period is offered.
        return;
    }
    if (!OnFortschritt) return;
    for (std::size_t i = 0; i < w.zeilen.size(); ++i)
        OnFortschritt(enumKopieFortschritt::eKopieFProgress, static_cast<int>(i), w.zeilen[i], {});
    OnFortschritt(enumKopieFortschritt::eKopieFEnd, 0, w.von, w.bis);
}

bool TzeitraumeutagCtrl::Execute() {
    TzeitraumeutagCtrlRec R;
    auto form = CreateForm<TzeitraumeutagForm>(aowner, *this);
    form->DatenInForm(R);
    bool ok = false;
    try {
        ok = form->ShowModal() == mrOk;
    } catch (const std::exception&) {
        ok = false; // counts as cancel
    }
    // After a cancel ErgebnisVon and ErgebnisBis keep their former values.
    if (ok) {
        form->DatenAusForm(R);
        ErgebnisVon = R.evon_s;
        ErgebnisBis = R.ebis_s;
    }
    return ok;
}

// Ctrl is kept as a reference, so the controller must outlive the form; Execute passes itself and
// holds the form only locally.
TzeitraumeutagForm::TzeitraumeutagForm(TComponent* aowner, TzeitraumeutagCtrl& Ctrl) : TForm(aowner), Ctrl(Ctrl) {
    SetName("zeitraumeutagForm");
    SetCaption("Zeitangabe");
    SetBorderStyle(TBorderStyle::bsDialog);
    Position = TPosition::poScreenCenter;
    TFont font;
    font.Name = "Arial";
    font.Height = 11;
    SetFont(font);
    SetClientWidth(337);
    SetClientHeight(388);
    auto label = [this](const char* name, int l, int t, const char* text) {
        auto* lb = new TLabel(this);
        lb->SetName(name);
        lb->SetParent(this);
        lb->SetBounds(l, t, 0, 0);
        lb->SetCaption(text);
        return lb;
    };
    Label1 = label("Label1", 8, 27, "Zeitraum von");
    evon = new TEdit(this);
    evon->SetName("evon");
    evon->SetParent(this);
    evon->SetBounds(88, 24, 89, 21);
    Label2 = label("Label2", 192, 27, "bis");
    ebis = new TEdit(this);
    ebis->SetName("ebis");
    ebis->SetParent(this);
    ebis->SetBounds(224, 24, 89, 21);
    Label3 = label("Label3", 8, 56, "Angabe hh:mm");
    Button1 = new TButton(this);
    Button1->SetName("Button1");
    Button1->SetParent(this);
    Button1->SetBounds(248, 60, 75, 25);
    Button1->SetCaption("OK");
    Button1->SetDefault(true);
    Button1->OnClick = [this](TComponent*) { Button1Click(); };
    Label4 = label("Label4", 8, 80, "Entscheidungshilfe:");
    ProgressBar1 = new TProgressBar(this);
    ProgressBar1->SetName("ProgressBar1");
    ProgressBar1->SetParent(this);
    ProgressBar1->SetBounds(0, 96, 321, 17);
    Memo1 = new TMemo(this);
    Memo1->SetName("Memo1");
    Memo1->SetParent(this);
    Memo1->SetAlign(TAlign::alBottom);
    // Leaves 388 - 269 = 119 pixels above, just clear of the progress bar, which ends at 113.
    Memo1->SetHeight(269);
    Memo1->SetReadOnly(true);
    Memo1->SetWordWrap(false);
    TFont mono;
    mono.Name = "Courier New";
    mono.Height = 12;
    Memo1->SetFont(mono);
    // A marked time loses its mark as soon as it is changed.
    for (TEdit* e : {evon, ebis})
        e->OnChange = [e](TComponent*) {
            TFont f = e->Font();
            // Already black: the font is not set again on each further keystroke.
            if (f.Color == clBlack) return;
            f.Color = clBlack;
            e->SetFont(f);
        };
    OnShow = [this](TComponent*) { FormShow(); };
}

void TzeitraumeutagForm::DatenInForm(const TzeitraumeutagCtrlRec& R) {
    evon->SetText(R.evon_s);
    ebis->SetText(R.ebis_s);
}

void TzeitraumeutagForm::DatenAusForm(TzeitraumeutagCtrlRec& R) const {
    R.evon_s = evon->Text();
    R.ebis_s = ebis->Text();
}

void TzeitraumeutagForm::OnFortschritt(enumKopieFortschritt mode, int aktuellakt, const std::string& aktuelltext,
                                       const std::string& gesamttext) {
    switch (mode) {
    case enumKopieFortschritt::eKopieFInit:
        ProgressBar1->SetVisible(true);
        ProgressBar1->SetMin(0);
        ProgressBar1->SetMax(300);
        Memo1->Lines().Clear();
        break;
    case enumKopieFortschritt::eKopieFProgress:
        ProgressBar1->SetPosition(aktuellakt);
        zeilen_.push_back(aktuelltext);
        break;
    case enumKopieFortschritt::eKopieFEnd:
        // The lines go into the memo at once, not one redraw per line.
        Memo1->Lines().Assign(zeilen_);
        // Emptied so that another calculation on this form does not repeat these lines.
        zeilen_.clear();
        ProgressBar1->SetVisible(false);
        // Replaces what DatenInForm put there before the dialog was shown.
        evon->SetText(aktuelltext);
        ebis->SetText(gesamttext);
        break;
    }
}

void TzeitraumeutagForm::FormShow() {
    // The calculation runs to its end inside this call and Berechne does not keep the callback, so
    // capturing this is enough.
    Ctrl.Berechne([this](enumKopieFortschritt m, int akt, const std::string& t, const std::string& g) {
        OnFortschritt(m, akt, t, g);
    });
}

// Checks the start first and stops at the first unreadable time, so the end field keeps its colour
// until the start can be read. With "09:00" and "1000" the first is set black, the second turns
// red and gets the focus, and the dialog stays open.
void TzeitraumeutagForm::Button1Click() {
    for (TEdit* e : {evon, ebis}) {
        const bool lesbar = ZeitraumZeitLesbar(e->Text());
        TFont f = e->Font();
        f.Color = lesbar ? clBlack : clRed;
        e->SetFont(f);
        if (!lesbar) {
            e->SetFocus();
            return;
        }
    }
    // Ends ShowModal with mrOk, the only result on which Execute takes the times over.
    SetModalResult(mrOk);
}

// von and bis are written only after OK; on false the caller's values stay as they were.
bool TProgrammAusgabeFenster::Wertungsstunde(std::int32_t logNr, std::string& von, std::string& bis) {
    TzeitraumeutagCtrl ctrl(nullptr, logNr);
    if (!ctrl.Execute()) return false;
    von = ctrl.ErgebnisVon;
    bis = ctrl.ErgebnisBis;
    return true;
}

bool TProgrammAusgabeFenster::Uhfteilnehmer(TUhfTeilnehmerDaten& d) { return ZeigeUhfteilnehmer(d); }
