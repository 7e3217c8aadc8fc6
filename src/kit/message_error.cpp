#include "kit/message_error.h"

#include "base/webservice.h"
#include "platform/shell.h"

using namespace zv::vcl;

// ---- TFehlerForm

TFehlerForm::TFehlerForm(TComponent* aowner, TFehlerWinCtrl* ctrl)
    : TMessageForm(aowner, "Fehler", "Fehlermeldung:", TStandardIcon::siError, 60, 61), Ctrl(ctrl) {
    SetName("FehlerForm");
    zvBitBtn1 = AddOkButton("zvBitBtn1", 184, 113);
    Panel2->OnResize = [this](TComponent* sender) { Panel2Resize(sender); };
}

void TFehlerForm::DatenInForm(const TFehlerWinRec& r) {
    Label2->SetCaption(r.hinweis_text);
    GroesseAnpassen(20);
}

void TFehlerForm::Panel2Resize(TComponent*) {
    int cw = Panel2->ClientWidth();
    zvBitBtn1->SetLeft(cw / 2 - zvBitBtn1->Width() / 2);
    Bevel1->SetWidth(cw);
}

bool TFehlerWinCtrl::Execute() {
    auto form = CreateForm<TFehlerForm>(Application(), this);
    TFehlerWinRec r;
    r.hinweis_text = Fehler;
    form->DatenInForm(r);
    form->ShowModal();
    return true;
}

// ---- TFehlerInfoForm

TFehlerInfoForm::TFehlerInfoForm(TComponent* aowner, TFehlerInfoWinCtrl* ctrl)
    : TMessageForm(aowner, "Fehler", "Fehlermeldung:", TStandardIcon::siError, 60, 61), Ctrl(ctrl) {
    SetName("FehlerInfoForm");
    zvBitBtn1 = AddOkButton("zvBitBtn1", 40, 113);
    zvBitBtn2 = AddButton("zvBitBtn2", TzvBitBtnKind::bkGAmpelgelb, 176, 265);
    zvBitBtn2->SetTop(24);
    zvBitBtn2->OnClick = [this](TComponent* sender) { zvBitBtn2Click(sender); };
    Panel2->OnResize = [this](TComponent* sender) { Panel2Resize(sender); };
}

void TFehlerInfoForm::DatenInForm(const TFehlerInfoWinRec& r) {
    Label2->SetCaption(r.hinweis_text);
    zvBitBtn2->SetCaption(r.btnInfo_text);
    infoziel = r.Infoziel_text;
    // Wide enough that the OK button fits left of the info button (at W(320) it
    // would lie partly outside the window).
    GroesseAnpassen(20, W(8) + zvBitBtn1->Width() + W(8) + zvBitBtn2->Width() + 5);
}

void TFehlerInfoForm::Panel2Resize(TComponent*) {
    int cw = Panel2->ClientWidth();
    zvBitBtn2->SetLeft(cw - zvBitBtn2->Width() - 5);
    zvBitBtn1->SetLeft(zvBitBtn2->Left() / 2 - zvBitBtn1->Width() / 2);
    Bevel1->SetWidth(cw);
}

void TFehlerInfoForm::zvBitBtn2Click(TComponent*) {
    // Only web and mail addresses are opened (the shell refuses anything else); a bare
    // mail address becomes a mailto address. A web address no browser took is told.
    OeffneAdresse(zv::shell::addressToUrl(infoziel));
}

bool TFehlerInfoWinCtrl::Execute() {
    auto form = CreateForm<TFehlerInfoForm>(Application(), this);
    TFehlerInfoWinRec r;
    r.hinweis_text = Fehler;
    r.btnInfo_text = Infobtn;
    r.Infoziel_text = Infoziel;
    form->DatenInForm(r);
    form->ShowModal();
    return true;
}
