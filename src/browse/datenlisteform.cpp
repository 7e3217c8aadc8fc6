/*
 * Builds the list window's controls in code and routes what the user does to the controller behind
 * it. The constructor creates the controls and binds the handlers; FormCreate, bound to OnCreate,
 * then applies scaling, look and the differences between pick mode and plain mode. Record commands
 * pass through Befehl, which reports their errors. The two extra functions pass through
 * Zusatzfunktion, which ties their progress reports to the bar and carries a stop request back to
 * them. A modal result ends the window: mrOk after a successful pick, mrCancel on Escape.
 */
#include "browse/datenlisteform.h"

#include "base/messages.h"
#include "base/screenservice.h"
#include "base/texttable.h"
#include "browse/brow_hostops.h"
#include "browse/brow_look.h"
#include "kit/button.h"
#include "kit/look.h"
#include "kit/scaling.h"
#include "platform/vcl/drawn_controls.h"
#include "platform/vcl/menus.h"
#include "platform/vcl/std_controls.h"

#include <algorithm>
#include <exception>

using namespace zv::vcl;

namespace {
// Raised in the constructor and lowered in the destructor of TDatenListeForm. It is a plain int,
// so the windows must be made and freed on one thread for the count to hold.
int lebende = 0;
} // namespace

// ---- TListenFortschrittsbalken ------------------------------------------------------------------

TListenFortschrittsbalken::TListenFortschrittsbalken(TComponent* owner) : TzvPanel(owner) {
    SetBevelOuter(TBevelCut::bvLowered);
    SetCaption("");
    SetParentColor(false);
    SetColor(clWhite);
    balken_ = new TzvPanel(this);
    balken_->SetParent(this);
    balken_->SetBevelOuter(TBevelCut::bvNone);
    balken_->SetCaption("");
    balken_->SetParentColor(false);
    balken_->SetColor(static_cast<TColor>(0xD77800));
    fuelle();
}

// Keeps min_ <= position_ <= max_. A max below min is raised to min first, because std::clamp
// needs ordered bounds; the span is then zero and the bar is drawn empty.
void TListenFortschrittsbalken::Setze(int min, int max, int position) {
    min_ = min;
    max_ = std::max(max, min);
    position_ = std::clamp(position, min_, max_);
    fuelle();
}

void TListenFortschrittsbalken::Resize() {
    TzvPanel::Resize();
    fuelle();
}

void TListenFortschrittsbalken::fuelle() {
    // The setters in the constructor can lead here through Resize before the inner panel has been
    // made.
    if (!balken_) return;
    const int innen = std::max(ClientWidth() - 2, 0);
    const int spanne = max_ - min_;
    // The product is formed in long long so that a large count cannot overflow int. With innen
    // 204, range 0 to 50 and position 20 it gives 204 * 20 / 50 = 81 pixels, rounded down; an
    // empty span gives width 0 instead of a division by zero.
    const int breite = spanne > 0 ? static_cast<int>(static_cast<long long>(innen) * (position_ - min_) / spanne) : 0;
    // Starting at 1,1 with two pixels less in each direction leaves a one-pixel border of the
    // outer panel around the filled part.
    balken_->SetBounds(1, 1, breite, std::max(ClientHeight() - 2, 0));
}

// ---- TDatenListeForm -----------------------------------------------------------------------------

TDatenListeForm::TDatenListeForm(TComponent* aowner, TDatenListeCtrl* c, bool modeUebernahme,
                                 const std::string& caption)
    : TzvForm(aowner), ModeUebernahme(modeUebernahme), ctrl(c), fCaption(caption) {
    ++lebende;
    SetName("DatenListeForm");
    SetCaption("IOTA");
    Position = TPosition::poScreenCenter;
    SetBounds(0, 0, 466, 491);
    SetClientWidth(466);
    SetClientHeight(491);
    // Lets the form see keys before the focused control does; FormKeyDown depends on it for Escape
    // and Enter.
    KeyPreview = true;
    HelpContext = 300060001;
    TFont font;
    font.Name = "Arial";
    font.Height = 12;
    font.Color = clBlack;
    SetFont(font);

    // The parent is set before bounds and alignment, since both refer to it. The form is handed in
    // as owner, so nothing here deletes the raw pointers.
    auto panel = [this](const char* name, TWinControl* parent, TAlign align, int l, int t, int w, int h) {
        auto* p = new TzvPanel(this);
        p->SetName(name);
        p->SetParent(parent);
        p->SetBounds(l, t, w, h);
        p->SetBevelOuter(TBevelCut::bvNone);
        p->SetCaption("");
        p->SetAlign(align);
        return p;
    };
    // Buttons share top and size, so a caller chooses just the left edge. In the 220 wide
    // panelschalter, 6 + 100 + 6 puts the second button at 112, and it ends at 212.
    auto knopf = [this](const char* name, TWinControl* parent, TzvBitBtnKind kind, int l) {
        auto* b = new TzvBitBtn(this);
        b->SetName(name);
        b->SetParent(parent);
        b->SetzvKind(kind);
        b->SetBounds(l, 12, 100, 34);
        return b;
    };

    // The design heights must add up to the client height: 57 for this strip, 374 for the middle
    // and 60 for the button row make 491.
    panelCaptions = panel("panelCaptions", this, TAlign::alTop, 0, 0, 466, 57);
    panelCaptions->SetParentColor(false);
    panelCaptions->SetColor(clWhite);
    panelCaption = panel("panelCaption", panelCaptions, TAlign::alNone, 10, 10, 446, 37);
    panelCaption->SetBevelOuter(TBevelCut::bvRaised);
    panelCaption->SetParentColor(false);
    panelCaption->SetColor(static_cast<TColor>(5619711));
    lCaption1 = new TLabel(this);
    lCaption1->SetName("lCaption1");
    lCaption1->SetParent(panelCaption);
    lCaption1->SetBounds(10, 8, 420, 22);
    TFont gross = font;
    gross.Height = 19;
    lCaption1->SetFont(gross);
    lCaption1->SetCaption("");

    panelbuttonsvo4 = panel("panelbuttonsvo4", this, TAlign::alBottom, 0, 431, 466, 60);
    lHinweisUnterSchaltern = new TLabel(this);
    lHinweisUnterSchaltern->SetName("lHinweisUnterSchaltern");
    lHinweisUnterSchaltern->SetParent(panelbuttonsvo4);
    lHinweisUnterSchaltern->SetAlign(TAlign::alBottom);
    lHinweisUnterSchaltern->SetAlignment(TAlignment::taCenter);
    lHinweisUnterSchaltern->SetCaption("");
    lHinweisUnterSchaltern->SetVisible(false);
    lHinweisUnterSchaltern->OnClick = [this](TComponent*) {
        if (ctrl) ctrl->LinkUnterSchalternClick();
    };
    panelschalter = panel("panelschalter", panelbuttonsvo4, TAlign::alRight, 246, 0, 220, 46);
    btnEndevo4 = knopf("btnEndevo4", panelschalter, TzvBitBtnKind::bkUebernahme, 6);
    // Taking over closes only when a record was picked: the button sets no result itself.
    btnEndevo4->SetModalResult(mrNone);
    // FormKeyDown asks for this default state, and for visibility, before Enter clicks the button.
    btnEndevo4->SetDefault(true);
    btnEndevo4->OnClick = [this](TComponent*) { btnEndevo3Click(); };
    btnabbruchvo4 = knopf("btnabbruchvo4", panelschalter, TzvBitBtnKind::bkCancel, 112);
    btnabbruchvo4->SetCaption("&Abbrechen");
    btnSuchevo4 = knopf("btnSuchevo4", panelbuttonsvo4, TzvBitBtnKind::bkSuche, 10);
    btnSuchevo4->OnClick = [this](TComponent*) { btnSuchevo3Click(); };
    btnzusatz = knopf("btnzusatz", panelbuttonsvo4, TzvBitBtnKind::bkZusatz, 116);
    ProgressBar = new TListenFortschrittsbalken(this);
    ProgressBar->SetName("ProgressBar");
    ProgressBar->SetParent(panelbuttonsvo4);
    ProgressBar->SetBounds(10, 2, 206, 8);
    ProgressBar->SetVisible(false);

    panelrandlinks = panel("panelrandlinks", this, TAlign::alLeft, 0, 57, 10, 374);
    panelrandlinks->SetVisible(false);
    panelrandrechts = panel("panelrandrechts", this, TAlign::alRight, 456, 57, 10, 374);
    panelrandrechts->SetVisible(false);

    Brow = new TzvBrow(this);
    Brow->SetName("Brow");
    Brow->SetAlign(TAlign::alClient);
    Brow->SetParentFont(false);
    Brow->SetFont(font);
    // The list handlers read ctrl and its BrowCtrl anew at each event. A list controller bound
    // after the window was built is therefore found, and an event before that leaves the row as it
    // is.
    Brow->OnBuildRow = [this](RowRec& RR) {
        if (ctrl && ctrl->BrowCtrl) ctrl->BrowCtrl->DoBrowBuildRow(RR);
    };
    Brow->OnSetHeaderFooter = [this] {
        if (ctrl && ctrl->BrowCtrl) ctrl->BrowCtrl->DoBrowSetHeaderFooter();
    };
    // Answers false each time without asking the controller; the window's own way to delete is
    // btnLoeschenClick.
    Brow->OnBefore_Loesch = [] { return false; };
    Brow->OnInitSortList = [this] {
        if (ctrl && ctrl->BrowCtrl) ctrl->BrowCtrl->DoBrowInitSortList();
    };
    // Without a list controller the answer is 1 and both keys stay untouched.
    Brow->OnSortList2Key = [this](int i, TKeyStr& l, TKeyStr& h) {
        return ctrl && ctrl->BrowCtrl ? ctrl->BrowCtrl->DoBrowSortList2Key(i, l, h) : 1;
    };
    Brow->OnSuchFeld2KeyStr = [this] {
        return ctrl && ctrl->BrowCtrl ? ctrl->BrowCtrl->DoBrowSuchFeld2KeyStr() : TKeyStr{};
    };

    PopupIOTA = new TPopupMenu(this);
    PopupIOTA->SetName("PopupIOTA");
    PopupIOTA->OwnerDraw = true;
    // Drops the sender argument for the click function. The separators pass nullptr and so get no
    // OnClick at all; wrapping an empty function would throw when called.
    auto eintrag = [this](const char* name, const std::string& text, std::function<void()> klick) {
        auto* m = new TMenuItem(this);
        m->SetName(name);
        m->SetCaption(text);
        if (klick) m->OnClick = [klick](TComponent*) { klick(); };
        PopupIOTA->Items()->Add(m);
        return m;
    };
    menueitemUebernahme = eintrag("menueitemUebernahme", "Übernehmen", [this] { btnEndevo3Click(); });
    eintrag("N1", "-", nullptr);
    MenuItemNeu = eintrag("MenuItemNeu", "Neu", [this] { btnNeuClick(); });
    MenuItemAendern = eintrag("MenuItemAendern", "Ändern", [this] { btnAendernClick(); });
    MenuItemLoeschen = eintrag("MenuItemLoeschen", "Löschen", [this] { btnLoeschenClick(); });
    eintrag("N2", "-", nullptr);
    MenuItemSuche = eintrag("MenuItemSuche", "erweiterte Suche", [this] { btnSuchevo3Click(); });
    MenuItemDruck = eintrag("MenuItemDruck", "Drucken", [this] { MenuItemDruckClick(); });
    menuitemZusatzfunktion1 =
        eintrag("menuitemZusatzfunktion1", "Zusatzfunktion1", [this] { menuitemZusatzfunktion1Click(); });
    menuitemZusatzfunktion1->Visible = false;
    menuitemZusatzfunktion2 =
        eintrag("menuitemZusatzfunktion2", "Zusatzfunktion2", [this] { menuitemZusatzfunktion2Click(); });
    menuitemZusatzfunktion2->Visible = false;
    // The look painter measures and draws the popup's items with their pictures; while a
    // style is active the window's look turns owner drawing off again and the style draws
    // the menu with the pictures the look gave its items.
    ToLayout::PopupEigeneZeichnung(PopupIOTA, this, false);
    btnzusatz->SetzvMenue(PopupIOTA);

    TimerPreload = new TTimer(this);
    TimerPreload->SetInterval(500);
    TimerPreload->SetEnabled(false);
    // The timer switches itself off before the preloads start, so a slow start cannot be followed
    // by a second tick. OnShow switches it on, which puts the first tick about half a second after
    // showing.
    TimerPreload->OnTimer = [this](TComponent*) {
        TimerPreload->SetEnabled(false);
        if (ctrl) ctrl->StartePreloads();
    };

    OnCreate = [this](TComponent*) { FormCreate(); };
    OnShow = [this](TComponent*) { TimerPreload->SetEnabled(true); };
    OnKeyDown = [this](TComponent*, std::uint16_t& key, TShiftState shift) { FormKeyDown(key, shift); };
    OnCloseQuery = [this](TComponent*, bool& canClose) { FormCloseQuery(canClose); };
}

TDatenListeForm::~TDatenListeForm() { --lebende; }

int TDatenListeForm::Lebende() { return lebende; }

// Needs the finished controls as well as fCaption and ModeUebernahme, which the constructor's
// initialiser list has stored.
void TDatenListeForm::FormCreate() {
    Scaled = ToWinskal::Skal10(this);
    SetCaption(fCaption);
    lCaption1->SetCaption(fCaption);
    browhost::GridSetPopupMenue(*Brow, PopupIOTA);
    ToLayoutBrow::BrowserVo4(Brow);
    panelrandlinks->SetVisible(true);
    panelrandrechts->SetVisible(true);
    ToLayout::FormLayout(this, true);
    // Repeated after FormLayout so that the list's own settings are the ones applied last.
    ToLayoutBrow::BrowserVo4(Brow);

    if (ModeUebernahme) {
        panelCaptions->SetVisible(false);
    } else {
        // Nothing can be picked in this mode, so the cancel button becomes a close button. The
        // caption follows the kind, so this text is the one that stays.
        btnabbruchvo4->SetzvKindVo5(TzvBitBtnKind::bkClose);
        btnabbruchvo4->SetCaption(TextUebersetzen("Schließen"));
    }
    // Without the caption panel the title bar carries the caption.
    if (!panelCaptions->Visible()) SetCaption(fCaption);
    // A double click picks in pick mode and changes the record otherwise.
    Brow->OnBrowDoppelKlick = [this] { BrowBrowDoppelKlick(); };
    // The search field may be missing or unable to take the focus, so both are tested before it
    // becomes the active control.
    if (Brow->SuchFeld && Brow->SuchFeld->CanFocus()) SetActiveControl(Brow->SuchFeld);
}

// Handles just Escape (27) and Enter (13) without modifiers. Setting Key to 0 swallows the key, so
// the focused control does not act on it too. In pick mode plain Enter is swallowed even when the
// take-over button is hidden or not the default; otherwise it passes on.
void TDatenListeForm::FormKeyDown(std::uint16_t& Key, TShiftState Shift) {
    const bool ohne = !Shift.shift && !Shift.ctrl && !Shift.alt;
    if (Key == 27 && ohne) {
        SetModalResult(mrCancel);
        Key = 0;
        return;
    }
    if (Key == 13 && ohne && ModeUebernahme) {
        if (btnEndevo4->Default() && btnEndevo4->Visible()) btnEndevo4->Click();
        Key = 0;
    }
    // Every other key goes on to the focused control; the list's grid and search field
    // hand theirs to the list.
}

// Closing is never refused. While an extra function runs, the query just raises the stop flag,
// which OnFortschritt hands over at the next progress report; at other times the controller undoes
// its preloads here.
void TDatenListeForm::FormCloseQuery(bool& CanClose) {
    if (ctrl && ctrl->InZusatzFunktion) Zusatzfunktionabbruchangefordert = true;
    else if (ctrl) ctrl->EntfernePreloads();
    CanClose = true;
}

// On failure InForm comes before the message, so the window is usable again when the error
// appears. Only std::exception types are caught, so aktion has to report its errors with those.
// The commands below use ctrl without a test and need a controller.
void TDatenListeForm::Befehl(const std::function<void()>& aktion) {
    ToLayout::AusForm(this, Brow);
    try {
        aktion();
    } catch (const std::exception& e) {
        ToLayout::InForm(this, Brow->SuchFeld);
        ToMessages::zvFehler(e.what());
        return;
    }
    ToLayout::InForm(this, Brow->SuchFeld);
}

void TDatenListeForm::btnNeuClick() {
    Befehl([this] { ctrl->Neu(); });
}

void TDatenListeForm::btnAendernClick() {
    Befehl([this] { ctrl->Aendern(); });
}

void TDatenListeForm::btnLoeschenClick() {
    Befehl([this] { ctrl->Loeschen(); });
}

void TDatenListeForm::btnSuchevo3Click() {
    Befehl([this] { ctrl->Suche(); });
}

void TDatenListeForm::MenuItemDruckClick() {
    Befehl([this] { ctrl->Drucken(); });
}

// When Uebernahme finds no row, the window stays open without a result. The pick has to come
// before mrOk, because the caller reads UebernahmeRef once the window has closed.
void TDatenListeForm::btnEndevo3Click() {
    if (!ModeUebernahme || !ctrl->Uebernahme()) return;
    browhost::SperreNachUebernahme(*Brow);
    SetModalResult(mrOk);
}

void TDatenListeForm::BrowBrowDoppelKlick() {
    if (!ModeUebernahme) {
        btnAendernClick();
        return;
    }
    if (!ctrl->Uebernahme()) return;
    browhost::SperreNachUebernahme(*Brow);
    WMCloseNachDoppelklick();
}

void TDatenListeForm::WMCloseNachDoppelklick() { SetModalResult(mrOk); }

// Takes a member pointer so that both extra functions share one frame; the call is virtual and
// reaches the subclass's override. The stop flag is cleared first, otherwise a request left from
// an earlier run would stop this one at its first report. The function's bool result is not used.
void TDatenListeForm::Zusatzfunktion(bool (TDatenListeCtrl::*funktion)()) {
    ctrl->OnFortschritt = [this](enumDatenListeFormFortschritt m, int a, int g, bool& abbruch) {
        OnFortschritt(m, a, g, abbruch);
    };
    Zusatzfunktionabbruchangefordert = false;
    ctrl->InZusatzFunktion = true;
    try {
        (ctrl->*funktion)();
    } catch (const std::exception& e) {
        // Reset before the message is shown, because FormCloseQuery would otherwise still treat a
        // close as a stop request.
        ctrl->InZusatzFunktion = false;
        ToMessages::zvFehler(e.what());
        return;
    }
    ctrl->InZusatzFunktion = false;
}

void TDatenListeForm::menuitemZusatzfunktion1Click() { Zusatzfunktion(&TDatenListeCtrl::ListeZusatzfunktion1); }

void TDatenListeForm::menuitemZusatzfunktion2Click() { Zusatzfunktion(&TDatenListeCtrl::ListeZusatzfunktion2); }

void TDatenListeForm::OnFortschritt(enumDatenListeFormFortschritt mode, int aktuell, int gesamt,
                                    bool& abbruchangefordert) {
    // A close request (a modal result set while the function runs) is one as well: the
    // window's close query only follows once the function has returned.
    if (ModalResult() != mrNone) Zusatzfunktionabbruchangefordert = true;
    // The caller's flag is only raised here, never lowered, so a stop the function already knows
    // of survives.
    if (Zusatzfunktionabbruchangefordert) abbruchangefordert = true;
    switch (mode) {
    case eDatenListeFormFInit:
        // Init has to come first, since it sets the range that later reports rely on. Progress
        // ignores its gesamt: after Init with 200, an aktuell of 50 fills a quarter, and 250 is
        // held at 200.
        ProgressBar->Setze(0, gesamt, 0);
        ProgressBar->SetVisible(true);
        break;
    case eDatenListeFormFProgress: ProgressBar->Setze(ProgressBar->Min(), ProgressBar->Max(), aktuell); break;
    case eDatenListeFormFEnd:
        // The list is updated before the bar disappears.
        Brow->SetAndUpdateBrowser(0, eBrowRefExakt, true);
        ProgressBar->SetVisible(false);
        break;
    }
}

// For a maximized window cbounds is ignored, so the pair from getCBounds can be handed back
// unchanged.
void TDatenListeForm::SetCBounds(const TCBounds& cbounds, bool maximized) {
    if (maximized) SetWindowState(TWindowState::wsMaximized);
    else ScreenSS.SetCBounds(this, cbounds, false);
}

void TDatenListeForm::getCBounds(TCBounds& cbounds, bool& maximized) {
    maximized = WindowState() == TWindowState::wsMaximized;
    cbounds = {Left(), Top(), Width(), Height()};
}

// The list is rescaled from the form itself; the sender and both DPI values are not used.
void TDatenListeForm::DoFormAfterMonitorDpiChanged(TComponent*, int, int) { ToWinskal::RescaleBrowInForm(this); }
