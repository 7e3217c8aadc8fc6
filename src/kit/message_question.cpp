/*
 * Asks a yes/no question in a modal window and returns the answer as a bool. Execute creates a
 * form for this one call, hands it the texts and the default answer in a record and compares the
 * result of ShowModal with mrYes, so closing the window in another way counts as No.
 */
#include "kit/message_question.h"

using namespace zv::vcl;

TJaNeinFrageForm::TJaNeinFrageForm(TComponent* aowner, TJaNeinFrageWinCtrl* ctrl)
    : TMessageForm(aowner, "Abfrage", "Abfrage:", TStandardIcon::siQuestion, 64, 64), Ctrl(ctrl) {
    SetName("JaNeinFrageForm");
    SetFormStyle(TFormStyle::fsStayOnTop);
    // Yes and No show their pictures beside the caption, as every message button does.
    zvBitBtn1 = AddButton("zvBitBtn1", TzvBitBtnKind::bkYes, 124, 81);
    zvBitBtn1->WordWrap = true;
    zvBitBtn2 = AddButton("zvBitBtn2", TzvBitBtnKind::bkNo, 237, 81);
    zvBitBtn2->WordWrap = true;
    Panel2->OnResize = [this](TComponent* sender) { Panel2Resize(sender); };
}

void TJaNeinFrageForm::DatenInForm(const TJaNeinFrageWinRec& r) {
    if (!r.caption_text.empty()) SetCaption(r.caption_text);
    if (!r.ueberschrift_text.empty()) Label1->SetCaption(r.ueberschrift_text);
    Label2->SetCaption(r.frage_text);
    GroesseAnpassen(40);
    // Exactly one button is the default: Yes when vorgabe is true, otherwise No, which then takes
    // the focus too.
    zvBitBtn1->SetDefault(r.vorgabe);
    zvBitBtn2->SetDefault(!r.vorgabe);
    if (!r.vorgabe) zvBitBtn2->SetFocus();
}

void TJaNeinFrageForm::Panel2Resize(TComponent*) {
    int cw = Panel2->ClientWidth();
    // Leaves 5 + 6 = 11 scaled pixels between the buttons. Unscaled, with cw 400 and a button of
    // 100, Yes covers 95 to 195 and No starts at 206.
    zvBitBtn1->SetLeft(cw / 2 - zvBitBtn1->Width() - W(5));
    zvBitBtn2->SetLeft(cw / 2 + W(6));
    Bevel1->SetWidth(cw);
}

TJaNeinFrageWinCtrl::TJaNeinFrageWinCtrl(const std::string& caption, const std::string& ueberschrift,
                                         const std::string& frage, bool vorgabe)
    : Ueberschrift(ueberschrift), Frage(frage), Caption(caption), vorgabe(vorgabe) {}

bool TJaNeinFrageWinCtrl::Execute() {
    auto form = CreateForm<TJaNeinFrageForm>(Application(), this);
    TJaNeinFrageWinRec r;
    r.caption_text = Caption;
    r.ueberschrift_text = Ueberschrift;
    r.frage_text = Frage;
    r.vorgabe = vorgabe;
    form->DatenInForm(r);
    return form->ShowModal() == mrYes;
}
