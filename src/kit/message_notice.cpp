/*
 * Fills a message window with a notice, shows it modal or modeless, and reports whether its box
 * was ticked. THinweisWinCtrl copies its fields into a THinweisWinRec, DatenInForm puts that
 * record into the controls, and after a modal run DatenAusForm brings the state of the box back.
 * HinweisWin holds a modeless window between calls. A modal run moves its window out of HinweisWin
 * into a local owner before showing it.
 */
#include "kit/message_notice.h"

#include "base/texttable.h"

using namespace zv::vcl;

THinweisForm::THinweisForm(TComponent* aowner, THinweisWinCtrl* ctrl, bool onTop)
    : TMessageForm(aowner, "Hinweis", "Hinweis:", TStandardIcon::siInformation, 64, 64), Ctrl(ctrl) {
    SetName(onTop ? "HinweisForm" : "HinweisFormNichtOnTop");
    if (onTop) SetFormStyle(TFormStyle::fsStayOnTop);
    Label2->SetTransparent(true);
    zvBitBtn1 = AddButton("zvBitBtn1", TzvBitBtnKind::bkClose, 232, 105);
    ccheck = new TCheckBox(this);
    ccheck->SetName("ccheck");
    ccheck->SetParent(Panel2);
    ccheck->SetBounds(16, 40, 185, 17);
    ccheck->SetCaption("Meldung nicht mehr anzeigen");
    ccheck->SetVisible(false);
    Panel2->OnResize = [this](TComponent* sender) { Panel2Resize(sender); };
    OnClose = [this](TComponent* sender, TCloseAction& action) { FormClose(sender, action); };
}

void THinweisForm::DatenInForm(const THinweisWinRec& r) {
    if (!r.caption_text.empty()) SetCaption(r.caption_text);
    if (!r.ueberschrift_text.empty()) Label1->SetCaption(r.ueberschrift_text);
    Label2->SetCaption(r.hinweis_text);
    ccheck->SetVisible(r.check_visible);
    // With the box shown the window is wide enough that the centred button does not
    // cover it.
    int minWidth = 0;
    // The centred button starts at half the width less half its own width, and that must lie 8
    // scaled pixels right of the box. Unscaled, with the box at 16 and 185 wide and a button of
    // 75: 2 * (16 + 185 + 8) + 75 = 493, and the button then starts at 209.
    if (r.check_visible) minWidth = 2 * (ccheck->Left() + ccheck->Width() + W(8)) + zvBitBtn1->Width();
    GroesseAnpassen(40, minWidth);
    if (r.weiter) {
        // Set after creation, when the window's texts have been translated: the kind's
        // caption goes through the text table here.
        zvBitBtn1->SetzvKind(TzvBitBtnKind::bkWeiter);
        zvBitBtn1->SetzvKindVo5(TzvBitBtnKind::bkWeiter);
        zvBitBtn1->SetCaption(TextUebersetzen(zvBitBtn1->Caption()));
        KnopfBilder();
    }
}

void THinweisForm::DatenAusForm(THinweisWinRec& r) const { r.check_checked = ccheck->Checked(); }

void THinweisForm::Panel2Resize(TComponent*) {
    int cw = Panel2->ClientWidth();
    zvBitBtn1->SetLeft(cw / 2 - zvBitBtn1->Width() / 2);
    Bevel1->SetWidth(cw);
}

void THinweisForm::FormClose(TComponent*, TCloseAction& action) { action = TCloseAction::caHide; }

THinweisWinCtrl::THinweisWinCtrl(const std::string& caption, const std::string& ueberschrift,
                                 const std::string& hinweis, bool weiter, bool check)
    : caption(caption), ueberschrift(ueberschrift), hinweis(hinweis), weiter(weiter), check(check) {}

THinweisWinCtrl::~THinweisWinCtrl() = default;

THinweisWinRec THinweisWinCtrl::Record() const {
    THinweisWinRec r;
    r.caption_text = caption;
    r.ueberschrift_text = ueberschrift;
    r.hinweis_text = hinweis;
    r.check_visible = check;
    r.weiter = weiter;
    return r;
}

bool THinweisWinCtrl::Execute(bool modal, bool nichtontop) {
    // A held window comes back as it is: no new record is filled in, so texts changed in the
    // controller since the first call do not appear, and nichtontop no longer chooses the class of
    // the window.
    if (!modal && HinweisWin) {
        HinweisWin->Show();
        if (nichtontop) HinweisWin->BringToFront();
        return true;
    }
    if (nichtontop) HinweisWin = CreateForm<THinweisFormNichtOnTop>(Application(), this);
    else HinweisWin = CreateForm<THinweisForm>(Application(), this);
    THinweisWinRec r = Record();
    HinweisWin->DatenInForm(r);
    if (!modal) {
        HinweisWin->Show();
        return true;
    }
    // The window is freed when the call ends, also when an exception passes.
    std::unique_ptr<THinweisForm> form = std::move(HinweisWin);
    form->ShowModal();
    form->DatenAusForm(r);
    return r.check_checked;
}
