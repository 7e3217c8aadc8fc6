/*
 * Asks the user for one line of text in a modal dialog and hands the edited text back to the
 * caller. The controller copies its members into a record, the form shows that record, and after
 * OK the form fills the record again and the controller takes the new text from it. On any other
 * dialog result the controller's text stays as it was. The mail button takes a separate path: from
 * the form to the controller, then to a process-wide function object that passes the stored
 * address to the web service.
 */
#include "browse/lineinput.h"

#include "base/texttable.h"
#include "base/webservice.h"
#include "kit/button.h"
#include "kit/look.h"
#include "kit/scaling.h"
#include "platform/vcl/edit_controls.h"

using namespace zv::vcl;

TToolsZeileEingForm::TToolsZeileEingForm(TComponent* aowner, TToolsZeileEingCtrl* c) : TToolsForm(aowner, c) {
    SetName("ToolsZeileEingForm");
    Scaled = false;
    SetCaption("Eingabe");
    SetBorderStyle(TBorderStyle::bsDialog);
    SetBorderIcons({false, false, false});
    Position = TPosition::poScreenCenter;
    SetBounds(0, 0, 380, 150);
    TFont font;
    font.Name = "Arial";
    font.Height = 12;
    font.Color = clBlack;
    SetFont(font);

    lcaption = new TLabel(this);
    lcaption->SetName("lcaption");
    lcaption->SetParent(this);
    lcaption->SetBounds(12, 12, 0, 0);
    TFont fett = font;
    fett.Style.bold = true;
    lcaption->SetFont(fett);
    lcaption->SetCaption("Eingabe Text:");

    eZeile = new TEdit(this);
    eZeile->SetName("eZeile");
    eZeile->SetParent(this);
    eZeile->SetBounds(12, 32, 352, 22);

    lUntereingabe = new TLabel(this);
    lUntereingabe->SetName("lUntereingabe");
    lUntereingabe->SetParent(this);
    lUntereingabe->SetBounds(12, 60, 0, 0);
    lUntereingabe->SetCaption("");

    btnemail = new TzvBitBtn(this);
    btnemail->SetName("btnemail");
    btnemail->SetParent(this);
    btnemail->SetBounds(12, 108, 130, 30);
    btnemail->SetCaption("EMail-Adressdatei");
    btnemail->SetVisible(false);
    btnemail->OnClick = [this](TComponent*) { Sicher([this] { ctrl()->EMailDatei(); }); };

    btnOK = new TzvBitBtn(this);
    btnOK->SetName("btnOK");
    btnOK->SetParent(this);
    btnOK->SetzvKind(TzvBitBtnKind::bkOK);
    btnOK->SetCaption("&OK");
    btnOK->SetBounds(176, 108, 90, 30);

    btnAbbrechen = new TzvBitBtn(this);
    btnAbbrechen->SetName("btnAbbrechen");
    btnAbbrechen->SetParent(this);
    btnAbbrechen->SetzvKind(TzvBitBtnKind::bkCancel);
    btnAbbrechen->SetBounds(274, 108, 90, 30);

    SetActiveControl(eZeile);
    OnCreate = [this](TComponent*) {
        Scaled = ToWinskal::Skal10(this);
        ToLayout::FormVo4(this, true, true, true, nullptr);
    };
}

void TToolsZeileEingForm::DatenInForm(const TToolsZeileEingCtrlRec& R) {
    // A negative limit is passed on as 0, so -5 and 0 give the same setting, while 40 arrives
    // unchanged.
    eZeile->SetMaxLength(R.maxzeichen_i > 0 ? R.maxzeichen_i : 0);
    eZeile->SetText(R.ezeile_s);
    SetCaption(R.caption_s);
    lcaption->SetCaption(R.lcaption_s);
    btnemail->SetVisible(R.mitschalteremail_b);
    // The keyer hint takes precedence over the caller's own hint text. The flag is read from the
    // controller here and not from the record, so it has to be set before Execute is called.
    if (ctrl()->SendeZeichenKeyer)
        lUntereingabe->SetCaption(TextUebersetzen("Betriebszeichen: - = Bindestrich | + = Ende"));
    else
        lUntereingabe->SetCaption(R.lUntereingabe_s);
}

// Reads back both captions too, but DatenAusRec takes over just ezeile_s, so the captions never
// reach the controller.
void TToolsZeileEingForm::DatenAusForm(TToolsZeileEingCtrlRec& R) {
    R.ezeile_s = eZeile->Text();
    R.caption_s = Caption();
    R.lcaption_s = lcaption->Caption();
}

TToolsZeileEingCtrl::TToolsZeileEingCtrl(TComponent* owner, const std::string& caption_,
                                         const std::string& aufforderung_, const std::string& text_,
                                         const std::string& SchalterEMailDatei_, int maxzeichen_)
    : TToolsCtrlBasis(owner), text(text_), caption(caption_), aufforderung(aufforderung_),
      SchalterEMailDatei(SchalterEMailDatei_), maxzeichen(maxzeichen_) {}

void TToolsZeileEingCtrl::DatenInRec(TToolsZeileEingCtrlRec& R) {
    R.caption_s = caption.empty() ? "VELMAR OFFICE" : caption;
    // The translated default prompt is kept in the member and used again by a later Execute,
    // whereas the default for an empty caption goes into the record alone.
    if (aufforderung.empty()) aufforderung = TextUebersetzen("Eingabe Text:");
    R.lcaption_s = aufforderung;
    R.ezeile_s = text;
    // A non-empty address is what makes the mail button visible; EMailDatei later sends that same
    // string.
    R.mitschalteremail_b = !SchalterEMailDatei.empty();
    R.maxzeichen_i = maxzeichen;
    R.lUntereingabe_s = lUntereingabetext;
}

void TToolsZeileEingCtrl::DatenAusRec(const TToolsZeileEingCtrlRec& R) { text = R.ezeile_s; }

bool TToolsZeileEingCtrl::Execute() {
    TToolsZeileEingCtrlRec R{};
    auto f = CreateForm<TToolsZeileEingForm>(aowner, this);
    DatenInRec(R);
    f->DatenInForm(R);
    if (ZeigeToolDialog(*f) != mrOk) return false;
    f->DatenAusForm(R);
    DatenAusRec(R);
    return true;
}

void TToolsZeileEingCtrl::EMailDatei() { ToolsZeileEingFkt().SendeEMail(SchalterEMailDatei); }

void TToolsZeileEingFkt::SendeEMail(const std::string& Adresse) { WebSS().Go2Internet(Adresse); }

TToolsZeileEingFkt& ToolsZeileEingFkt() {
    // Constructed on the first call and shared by later callers; C++ makes this initialisation
    // thread-safe.
    static TToolsZeileEingFkt fkt;
    return fkt;
}
