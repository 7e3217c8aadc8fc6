/*
 * Puts a question with seven buttons and returns the number of the one pressed. FrageEinfuegen
 * builds the controller, whose Execute fills a record, shows the form modally and hands its modal
 * result back unchanged. The buttons need no handlers, as each carries its answer as modal result,
 * so caption order, button number and return value have to stay in step.
 */
#include "browse/toolsfrageeinfuegen.h"

#include "kit/look.h"
#include "kit/scaling.h"

#include <exception>

using namespace zv::vcl;

TToolsFrageEinfuegenForm::TToolsFrageEinfuegenForm(TComponent* aowner) : TzvForm(aowner) {
    SetName("ToolsFrageEinfuegenForm");
    Scaled = false;
    SetCaption("Einfügen von QSOs");
    SetBorderStyle(TBorderStyle::bsDialog);
    SetBorderIcons({false, false, false});
    Position = TPosition::poScreenCenter;
    TFont font;
    font.Name = "Arial";
    font.Height = 12;
    SetFont(font);
    SetClientWidth(456);
    SetClientHeight(196);

    Label2 = new TLabel(this);
    Label2->SetName("Label2");
    Label2->SetParent(this);
    // The text is centred within the 440 pixels, which needs a label that does not shrink to its
    // text.
    Label2->SetAutoSize(false);
    Label2->SetAlignment(TAlignment::taCenter);
    Label2->SetBounds(8, 10, 440, 18);
    TFont fett = font;
    fett.Style.bold = true;
    Label2->SetFont(fett);
    Label2->SetCaption("QSO existiert bereits im Ziellogbuch");

    Label1 = new TLabel(this);
    Label1->SetName("Label1");
    Label1->SetParent(this);
    Label1->SetAutoSize(false);
    Label1->SetWordWrap(true);
    Label1->SetBounds(8, 36, 440, 48);

    // Overwrite, skip and add in the first row, their "all" forms under them, cancel
    // alone under the add column.
    static const char* const kCaption[7] = {"überschreiben", "alle überschreiben", "überspringen", "alle überspringen",
                                            "hinzufügen",    "alle hinzufügen",    "abbrechen"};
    for (int i = 0; i < 7; ++i) {
        auto* b = new TzvBitBtn(this);
        b->SetName("BitBtn" + std::to_string(i + 1));
        b->SetParent(this);
        b->SetCaption(kCaption[i]);
        // Pairs fill three columns: i = 3 lands in column 1, row 1, at (158, 126), captioned "alle
        // überspringen" with result 4. The last button leaves the scheme for column 2, row 2, at
        // (308, 160).
        const int spalte = i == 6 ? 2 : i / 2;
        const int zeile = i == 6 ? 2 : i % 2;
        b->SetBounds(8 + spalte * 150, 92 + zeile * 34, 140, 28);
        b->SetModalResult(i + 1);
        BitBtn[static_cast<std::size_t>(i)] = b;
    }
    OnCreate = [this](TComponent*) {
        Scaled = ToWinskal::Skal10(this);
        ToLayout::FormVo4(this, true, true, true, nullptr);
    };
}

void TToolsFrageEinfuegenForm::DatenInForm(const TToolsFrageEinfuegenCtrlRec& R) { Label1->SetCaption(R.l1_s); }

void TToolsFrageEinfuegenForm::DatenAusForm(TToolsFrageEinfuegenCtrlRec& R) const { R.l1_s = Label1->Caption(); }

int TToolsFrageEinfuegenCtrl::Execute() {
    TToolsFrageEinfuegenCtrlRec R;
    R.l1_s = Frage;
    auto form = CreateForm<TToolsFrageEinfuegenForm>(aowner);
    form->DatenInForm(R);
    const int ergebnis = form->ShowModal();
    if (ergebnis > 0) form->DatenAusForm(R);
    return ergebnis;
}

int FrageEinfuegen(TComponent* aowner, const std::string& Frage) {
    try {
        TToolsFrageEinfuegenCtrl ctrl(aowner, Frage);
        return ctrl.Execute();
    } catch (const std::exception&) {
        // 0 lies outside the answers 1 to 7, so a failure cannot be taken for a button.
        return 0;
    }
}
