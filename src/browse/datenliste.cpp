/*
 * Runs a modal list window and carries its commands to the record operations. Execute builds the
 * window, lets the subclass create the list controller, fills the list and shows the window. While
 * it is open, Neu, Aendern, Suche and Loeschen pass the list controller to the TDatenFkt object.
 * That object wraps its own record-level operation in the list controller's before and after
 * hooks, so the list finds its place again. The base record operations report failure until a
 * subclass overrides them.
 */
#include "browse/datenliste.h"

#include "base/webservice.h"
#include "browse/brow_hostops.h"
#include "browse/datenlisteform.h"
#include "kit/button.h"
#include "kit/scaling.h"
#include "platform/vcl/menus.h"
#include "platform/vcl/std_controls.h"
#include "platform/vcl/forms.h"

#include <exception>

using namespace zv::vcl;

// ---- TDatenFkt ------------------------------------------------------------------------------

TDatenFkt::~TDatenFkt() = default;

bool TDatenFkt::Aendern(std::int32_t, TComponent*) { return false; }
bool TDatenFkt::Neu(std::int32_t&, TComponent*) { return false; }
bool TDatenFkt::Loeschen(const std::vector<std::string>&) { return false; }
bool TDatenFkt::Open() { return false; }
void TDatenFkt::Close() {}
void TDatenFkt::Suche(TDatenBrowCtrl*) {}

// A refusal from VorAendern ends the call without NachAendern. Once the change has been tried,
// NachAendern runs with either outcome, and only a success repositions the base list.
bool TDatenFkt::Aendern(TComponent* aowner, TDatenBrowCtrl* BrowCtrl) {
    if (!BrowCtrl) return false;
    std::int32_t aref = 0;
    if (!BrowCtrl->VorAendern(aref)) return false;
    const bool ok = Aendern(aref, aowner);
    BrowCtrl->NachAendern(ok, aref);
    return ok;
}

// Unlike a change or deletion, this also works without a list controller. The record-level Neu
// receives aref as 0 and sets it to the new record's reference, which NachNeu uses to find the
// row.
bool TDatenFkt::Neu(TComponent* aowner, TDatenBrowCtrl* BrowCtrl) {
    if (BrowCtrl && !BrowCtrl->VorNeu()) return false;
    std::int32_t aref = 0;
    const bool ok = Neu(aref, aowner);
    if (BrowCtrl) BrowCtrl->NachNeu(ok, aref);
    return ok;
}

bool TDatenFkt::Loeschen(TDatenBrowCtrl* BrowCtrl) {
    if (!BrowCtrl) return false;
    std::vector<std::string> TS;
    // The short circuit keeps the record-level Loeschen from running with no references.
    // NachLoeschen is still called with false in that case.
    const bool ok = BrowCtrl->VorLoeschen(TS) && Loeschen(TS);
    BrowCtrl->NachLoeschen(ok);
    return ok;
}

// ---- TDatenListeCtrl -------------------------------------------------------------------------

TDatenListeCtrl::TDatenListeCtrl(TComponent* AOwner_, bool MitUebernahme_, const std::string& Kuerzel,
                                 TDatenFkt* DatenFkt_)
    : MitUebernahme(MitUebernahme_), AOwner(AOwner_), ListeKuerzel(Kuerzel), DatenFkt(DatenFkt_) {
    if (DatenFkt) DatenFkt->Open();
}

// The list controller goes first because it holds a plain pointer to its table, and the table goes
// before Close ends the data access.
TDatenListeCtrl::~TDatenListeCtrl() {
    BrowCtrl.reset();
    browdbfeld.reset();
    if (DatenFkt) DatenFkt->Close();
}

void TDatenListeCtrl::ErstelleBrowCtrl() {}

// Execute calls this just before showing the window, so the Mit flags and captions must be set by
// then. An override that does not call this version leaves them unapplied.
void TDatenListeCtrl::PostCreate() {
    TDatenListeForm* f = DatenListeForm;
    if (!f) return;
    f->HelpContext = HelpIndex;
    f->btnSuchevo4->SetVisible(MitSuche);
    f->btnEndevo4->SetVisible(MitUebernahme);
    f->menueitemUebernahme->Visible = MitUebernahme;
    f->MenuItemNeu->Visible = MitNeu;
    f->MenuItemAendern->Visible = MitAendern;
    f->MenuItemLoeschen->Visible = MitLoeschen;
    f->MenuItemSuche->Visible = MitSuche;
    f->MenuItemDruck->Visible = MitDruck;
    f->menuitemZusatzfunktion1->Visible = MitZusatzfunktion1;
    f->menuitemZusatzfunktion1->SetCaption(Zusatzfunktion1caption);
    f->menuitemZusatzfunktion2->Visible = MitZusatzfunktion2;
    f->menuitemZusatzfunktion2->SetCaption(Zusatzfunktion2caption);
}

void TDatenListeCtrl::PostShow(bool) {}

void TDatenListeCtrl::Neu() {
    if (DatenFkt) DatenFkt->Neu(AOwner, BrowCtrl.get());
}

void TDatenListeCtrl::Aendern() {
    if (DatenFkt) DatenFkt->Aendern(AOwner, BrowCtrl.get());
}

void TDatenListeCtrl::Suche() {
    if (DatenFkt) DatenFkt->Suche(BrowCtrl.get());
}

void TDatenListeCtrl::Loeschen() {
    if (DatenFkt) DatenFkt->Loeschen(BrowCtrl.get());
}

void TDatenListeCtrl::Drucken() {
    if (BrowCtrl) BrowCtrl->Zeilendruck();
}

// Must run while the window is open: afterwards the list controller has no list, the base GetRef
// fails, and UebernahmeRef is reset to 0.
bool TDatenListeCtrl::Uebernahme() {
    std::int32_t ref = 0;
    const bool ok = BrowCtrl && BrowCtrl->GetRef(ref);
    UebernahmeRef = ok ? ref : 0;
    return ok;
}

bool TDatenListeCtrl::ListeZusatzfunktion1() { return false; }
bool TDatenListeCtrl::ListeZusatzfunktion2() { return false; }
void TDatenListeCtrl::StartePreloads() {}
void TDatenListeCtrl::EntfernePreloads() {}

void TDatenListeCtrl::LinkUnterSchalternClick() {
    if (!LinkUnterSchaltern.empty()) WebSS().Go2Internet(LinkUnterSchaltern);
}

bool TDatenListeCtrl::Execute() {
    bool ergebnis = false;
    // Building the window and binding its list: an error here reaches the caller; the
    // window goes with the pointer.
    auto form = CreateForm<TDatenListeForm>(AOwner, this, MitUebernahme, Caption);
    DatenListeForm = form.get();
    // Declared after form, so it is destroyed before it: both pointers are cleared while the
    // window still exists, on a normal return and on an exception alike.
    struct Abmelden {
        TDatenListeCtrl* c;
        // The list goes with the window; the list controller stays until the controller
        // is freed and no longer reaches it.
        ~Abmelden() {
            c->DatenListeForm = nullptr;
            if (c->BrowCtrl) c->BrowCtrl->brow = nullptr;
        }
    } abmelden{this};

    if (!HinweisUnterSchaltern.empty()) {
        form->lHinweisUnterSchaltern->SetCaption(HinweisUnterSchaltern);
        form->lHinweisUnterSchaltern->SetVisible(true);
        if (!LinkUnterSchaltern.empty()) {
            TFont f = form->lHinweisUnterSchaltern->Font();
            f.Color = clBlue;
            f.Style.underline = true;
            form->lHinweisUnterSchaltern->SetFont(f);
            form->lHinweisUnterSchaltern->SetCursor(TCursor::crHandPoint);
        }
    }
    // Needs DatenListeForm to be set, since the subclass takes the list from the window. The base
    // version creates nothing, hence the null test on the next line.
    ErstelleBrowCtrl();
    if (BrowCtrl) BrowCtrl->UpdateBrow();
    if (ToWinskal::vergroessert()) browhost::RefreshBrow(*form->Brow);

    // An exception in PostCreate or ShowModal leaves the result false. One thrown by PostShow
    // after the window closed with mrOk still returns true, because ergebnis was already assigned.
    try {
        PostCreate();
        ergebnis = form->ShowModal() == mrOk;
        PostShow(ergebnis);
    } catch (const std::exception&) {
        // What was reached stands; the window is freed below.
    }
    return ergebnis;
}
