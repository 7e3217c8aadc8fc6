/*
 * Shows the import model in a modal window and feeds the user's actions back into it. The lists
 * are not edited in the widgets: a drop or a file choice changes the model first, and zeigeListen
 * then copies the model into both list boxes and the start button. The check box is the exception,
 * being read back once when the dialog closes with "Start".
 */
#include "app/contestadifimportform.h"

#include "base/texttable.h"
#include "kit/look.h"
#include "kit/scaling.h"
#include "platform/seams.h"

using namespace zv::vcl;

// Builds the widgets in design pixels and connects the handlers. Ctrl and Modell are kept as
// references, so both must outlive the form. The lists stay empty until DatenInForm is called.
TContestAdifimportForm::TContestAdifimportForm(TComponent* aowner, TContestAdifimportCtrl& ctrl, TAdifZuordnung& modell)
    : TzvForm(aowner), Ctrl(ctrl), Modell(modell) {
    SetName("ContestAdifimportForm");
    Scaled = false;
    SetCaption("ADIF-Import");
    SetBorderStyle(TBorderStyle::bsDialog);
    Position = TPosition::poScreenCenter;
    TFont font;
    font.Name = "Arial";
    font.Height = 12;
    SetFont(font);
    SetClientWidth(480);
    SetClientHeight(420);

    lInfo = new TLabel(this);
    lInfo->SetName("lInfo");
    lInfo->SetParent(this);
    lInfo->SetAutoSize(false);
    lInfo->SetWordWrap(true);
    lInfo->SetBounds(12, 10, 456, 32);
    lInfo->SetCaption("Mit dieser Funktion können ADIF-Dateien anderer Logbücher eingelesen werden.");

    btndatei = new TzvBitBtn(this);
    btndatei->SetName("btndatei");
    btndatei->SetParent(this);
    btndatei->SetzvKindVo5(TzvBitBtnKind::bkGDateiSuchen);
    btndatei->SetCaption("ADIF-Datei auswählen");
    btndatei->SetBounds(12, 46, 180, 28);
    btndatei->OnClick = [this](TComponent*) { btndateiClick(); };

    PageControl1 = new TPageControl(this);
    PageControl1->SetName("PageControl1");
    PageControl1->SetParent(this);
    PageControl1->SetBounds(12, 84, 456, 268);
    tsFeldzuordnung = new TTabSheet(this);
    tsFeldzuordnung->SetName("tsFeldzuordnung");
    tsFeldzuordnung->SetPageControl(PageControl1);
    tsFeldzuordnung->SetCaption("Feldzuordnung");

    lZiehen = new TLabel(this);
    lZiehen->SetName("lZiehen");
    lZiehen->SetParent(tsFeldzuordnung);
    lZiehen->SetAutoSize(false);
    lZiehen->SetWordWrap(true);
    lZiehen->SetBounds(8, 6, 436, 30);
    lZiehen->SetCaption("Ziehen Sie mit der Maus die gewünschten Einträge aus der linken in die rechte Liste.");
    lLinks = new TLabel(this);
    lLinks->SetName("lLinks");
    lLinks->SetParent(tsFeldzuordnung);
    lLinks->SetBounds(8, 40, 200, 16);
    lLinks->SetCaption("Felder der ADIF-Datei");
    lRechts = new TLabel(this);
    lRechts->SetName("lRechts");
    lRechts->SetParent(tsFeldzuordnung);
    lRechts->SetBounds(228, 40, 200, 16);
    lRechts->SetCaption("Felder im Log");

    ListeLinks = new TListBox(this);
    ListeLinks->SetName("ListeLinks");
    ListeLinks->SetParent(tsFeldzuordnung);
    ListeLinks->SetBounds(8, 58, 208, 170);
    ListeRechtsLB = new TListBox(this);
    ListeRechtsLB->SetName("ListeRechtsLB");
    ListeRechtsLB->SetParent(tsFeldzuordnung);
    ListeRechtsLB->SetBounds(228, 58, 208, 170);
    // The drag: pressed on a field of the left list, released over the right list.
    ListeLinks->OnMouseDown = [this](TComponent*, TMouseButton, TShiftState, int x, int y) {
        // The field is fixed at the press, so moving over other rows of the left list does not
        // change what is dragged.
        ziehIndex_ = ListeLinks->ItemAtPos({x, y});
    };
    ListeLinks->OnMouseUp = [this](TComponent*, TMouseButton, TShiftState, int x, int y) {
        const int index = ziehIndex_;
        // Reset before any exit, so a release without a new press finds -1 and drops nothing.
        ziehIndex_ = -1;
        if (index < 0) return;
        // The release is reported in coordinates of the left list, even over the right one, so the
        // point goes through the screen. At design size and without borders, x = 250 in the left
        // list is 8 + 250 - 228 = 30 in the right.
        const TPoint p = ListeRechtsLB->ScreenToClient(ListeLinks->ClientToScreen({x, y}));
        // The far edges are excluded: a width of 208 takes x from 0 to 207.
        if (p.X < 0 || p.Y < 0 || p.X >= ListeRechtsLB->Width() || p.Y >= ListeRechtsLB->Height()) return;
        ListeRechtsLBDragDrop(index, p.X, p.Y);
    };

    checkkeincheck = new TCheckBox(this);
    checkkeincheck->SetName("checkkeincheck");
    checkkeincheck->SetParent(this);
    checkkeincheck->SetBounds(12, 360, 260, 18);
    checkkeincheck->SetCaption("keine Mode/Band-Überprüfung");

    btnimportstart = new TzvBitBtn(this);
    btnimportstart->SetName("btnimportstart");
    btnimportstart->SetParent(this);
    btnimportstart->SetzvKind(TzvBitBtnKind::bkOK);
    btnimportstart->SetzvKindVo5(TzvBitBtnKind::bkGStart);
    btnimportstart->SetCaption("Start");
    btnimportstart->SetDefault(true);
    btnimportstart->SetModalResult(mrOk);
    // Disabled from the start; zeigeListen enables it once the model reports an assignment.
    btnimportstart->SetEnabled(false);
    btnimportstart->SetBounds(276, 384, 92, 28);

    BitBtn1 = new TzvBitBtn(this);
    BitBtn1->SetName("BitBtn1");
    BitBtn1->SetParent(this);
    BitBtn1->SetzvKind(TzvBitBtnKind::bkCancel);
    BitBtn1->SetzvKindVo5(TzvBitBtnKind::bkKAbbruch);
    BitBtn1->SetCaption("Abbruch");
    BitBtn1->SetBounds(376, 384, 92, 28);

    OnCreate = [this](TComponent*) {
        // The bounds above are design pixels, so scaling and look are applied here, once all
        // widgets exist.
        Scaled = ToWinskal::Skal10(this);
        ToLayout::FormVo4(this, true, true, true, nullptr);
    };
}

void TContestAdifimportForm::zeigeListen() {
    // Both lists are copied whole and in order, so a row number in a widget is also the index in
    // the model, which Ablegen relies on.
    ListeLinks->Items().Assign(Modell.links);
    ListeRechtsLB->Items().Assign(Modell.rechts);
    btnimportstart->SetEnabled(Modell.startAktiv);
}

void TContestAdifimportForm::DatenInForm() {
    zeigeListen();
    checkkeincheck->SetChecked(Modell.keinCheck);
}

// Only the check box is read back, since drops and file choices have already changed the model.
void TContestAdifimportForm::DatenAusForm() { Modell.keinCheck = checkkeincheck->Checked(); }

void TContestAdifimportForm::btndateiClick() {
    zv::seams::FileDialogRequest anfrage;
    anfrage.open = true;
    anfrage.title = TextUebersetzen("ADIF-Datei auswählen");
    anfrage.defaultExt = "adi";
    anfrage.filter = TextUebersetzen("ADIF-Datei (*.adi, *.adif)") + "|*.ADI;*.ADIF";
    std::string datei;
    // A cancelled file choice leaves the model and the lists as they were.
    if (!zv::seams::fileDialogs().fileDialog(anfrage, datei)) return;
    Modell.DateiGewaehlt(Ctrl, datei);
    // Needed after a failed read as well, because the left list is then empty in the model.
    zeigeListen();
}

void TContestAdifimportForm::ListeRechtsLBDragDrop(int linksIndex, int x, int y) {
    // A point below the last entry gives an index that Ablegen refuses, and the widgets are then
    // left alone.
    if (Modell.Ablegen(ListeRechtsLB->ItemAtPos({x, y}), linksIndex)) zeigeListen();
}

bool ZeigeAdifImportForm(TComponent* owner, TContestAdifimportCtrl& ctrl, TAdifZuordnung& modell) {
    auto form = CreateForm<TContestAdifimportForm>(owner, ctrl, modell);
    // The model must be in the widgets before ShowModal, which returns only when the dialog is
    // closed.
    form->DatenInForm();
    const bool ok = form->ShowModal() == mrOk;
    // On cancel the check box is not copied, so the model keeps its old switch.
    if (ok) form->DatenAusForm();
    return ok;
}
