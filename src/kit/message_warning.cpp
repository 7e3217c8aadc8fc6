/*
 * Shows a warning with a single button and waits until the window is closed. Execute passes
 * heading and text to the form in a record; the result of ShowModal is not used, so it returns
 * true however the window ends.
 */
#include "kit/message_warning.h"

using namespace zv::vcl;

TAchtungForm::TAchtungForm(TComponent* aowner, TAchtungWinCtrl* ctrl)
    : TMessageForm(aowner, "Achtung", "Achtung:", TStandardIcon::siWarning, 60, 61), Ctrl(ctrl) {
    SetName("AchtungForm");
    zvBitBtn1 = AddButton("zvBitBtn1", TzvBitBtnKind::bkWeiter, 184, 105);
    Panel2->OnResize = [this](TComponent* sender) { Panel2Resize(sender); };
}

void TAchtungForm::DatenInForm(const TAchtungWinRec& r) {
    // An empty heading leaves the label's present caption, while the text below is set even when
    // empty.
    if (!r.ueberschrift_text.empty()) Label1->SetCaption(r.ueberschrift_text);
    Label2->SetCaption(r.hinweis_text);
    GroesseAnpassen(40);
}

void TAchtungForm::Panel2Resize(TComponent*) {
    int cw = Panel2->ClientWidth();
    zvBitBtn1->SetLeft(cw / 2 - zvBitBtn1->Width() / 2);
    Bevel1->SetWidth(cw);
}

bool TAchtungWinCtrl::Execute() {
    auto form = CreateForm<TAchtungForm>(Application(), this);
    TAchtungWinRec r;
    r.ueberschrift_text = Ueberschrift;
    r.hinweis_text = Hinweis;
    form->DatenInForm(r);
    form->ShowModal();
    return true;
}
