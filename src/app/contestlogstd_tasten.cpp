// The log window's keys and small buttons: the window previews every key and turns
// function keys and a few Alt combinations into clicks on its buttons, so that a contest
// can be logged from the keyboard alone. Here also the clear, default, close and edit
// buttons, the band and mode pick lists, the name/QTH and note buttons, the font buttons
// and the windows the log window opens: the QSO lists, the QSO edit and the charts.
#include "app/chartfenster.h"
#include "app/contesteingabestd2.h"
#include "app/contestlogstd.h"
#include "app/korrekturliste.h"

#include "base/texttable.h"
#include "browse/contlogwindow_ops.h"
#include "contest/contestfkt.h"

#include <algorithm>
#include <functional>

using namespace zv::vcl;

namespace {

constexpr std::uint16_t kEsc = 0x1B, kEnter = 0x0D;
constexpr std::uint16_t kF3 = 0x72, kF4 = 0x73, kF5 = 0x74, kF6 = 0x75, kF7 = 0x76, kF8 = 0x77, kF9 = 0x78,
                        kF11 = 0x7A, kF12 = 0x7B;
constexpr std::uint16_t kTasteQ = 'Q', kTasteW = 'W', kNum1 = 0x61, kNum2 = 0x62, kNum3 = 0x63;

TButton* standardKnopf(TComponent* owner, const char* name, TWinControl* parent, bool standard) {
    auto* b = new TButton(owner);
    b->SetName(name);
    b->SetParent(parent);
    b->SetCaption("default");
    // Out of sight but able to take Enter as the window's default button.
    b->SetBounds(0, 0, 0, 0);
    b->SetTabStop(false);
    b->SetDefault(standard);
    return b;
}

void klick(TControl* c) {
    if (c && c->Visible() && c->Enabled()) c->Click();
}

} // namespace

void TContestLogStd::ErzeugeTastenKnoepfe() {
    btnCleara->SetCaption("Leer");
    // Row a: the frame's buttons closer together to make room for "Log" and "Notiz".
    int links = 4;
    for (TzvBitBtn* b : {btnSpeicherna, btnBanda, btnModea, btnCallsuchea, btnKorrektura, btnauswertunga, btnCleara}) {
        b->SetBounds(links, b->Top(), 70, b->Height());
        links += 72;
    }
    btnListea = LogFensterKnopf(this, "btnListea", panelButtonsa, "Log", links, 4, 50);
    btnNotiza = LogFensterKnopf(this, "btnNotiza", panelButtonsa, "Notiz", links + 52, 4, 50);
    btncat->SetLeft(links + 104);
    btnListeb = LogFensterKnopf(this, "btnListeb", panelButtonsb, "Log", 4, 4, 50);
    btnNotizb = LogFensterKnopf(this, "btnNotizb", panelButtonsb, "Notiz", 56, 4, 50);
    btnClearb = LogFensterKnopf(this, "btnClearb", panelButtonsb, "Leer", 108, 4, 70);
    btnbeendena = LogFensterKnopf(this, "btnbeendena", panelButtonsa, "Beenden", 0, 4, 70);
    btnbeendenb = LogFensterKnopf(this, "btnbeendenb", panelButtonsb, "Beenden", 0, 4, 70);
    btnbeenden2 = LogFensterKnopf(this, "btnbeenden2", PanelUnten, "Contest beenden", 0, 4, 110);
    for (TzvBitBtn* b : {btnbeendena, btnbeendenb, btnbeenden2}) b->SetVisible(false);
    btndefault = standardKnopf(this, "btndefault", panelEingabe, true);
    Button1 = standardKnopf(this, "Button1", panelButtonsb, false);
    Button2 = standardKnopf(this, "Button2", panelButtonsC, false);
    // The buttons of the two upper rows (their font buttons too) and "Contest beenden" are
    // speed buttons: a click leaves the focus in the field the operator types in, so the
    // next call goes where it went before the click.
    std::function<void(TWinControl*)> ohneFokus = [&](TWinControl* p) {
        for (int i = 0; i < p->ControlCount(); ++i) {
            if (auto* b = dynamic_cast<TzvBitBtn*>(p->Controls(i))) b->SetOhneFokus(true);
            else if (auto* unter = dynamic_cast<TWinControl*>(p->Controls(i))) ohneFokus(unter);
        }
    };
    ohneFokus(panelButtonsa);
    ohneFokus(panelButtonsb);
    btnbeenden2->SetOhneFokus(true);
    BindeTastenUndKnoepfe();
}

void TContestLogStd::BindeTastenUndKnoepfe() {
    OnKeyDown = [this](TComponent*, std::uint16_t& k, TShiftState s) { FormKeyDown(k, s); };
    for (TzvBitBtn* b : {btnCleara, btnClearb}) b->OnClick = [this](TComponent*) { btnClearaClick(); };
    for (TzvBitBtn* b : {btnListea, btnListeb}) b->OnClick = [this](TComponent*) { btnListeaClick(); };
    for (TzvBitBtn* b : {btnNotiza, btnNotizb}) {
        b->OnClick = [this](TComponent*) { btnNotizaClick(); };
        // A window that opens while the button is held (a warning of the field the operator
        // was in) takes its release: the note still opens then.
        b->ClickOnLostRelease = true;
    }
    for (TzvBitBtn* b : {btnbeendena, btnbeendenb, btnbeenden2}) b->OnClick = [this](TComponent*) { btnbeendenaClick(); };
    for (TButton* b : {btndefault, Button1, Button2}) b->OnClick = [this](TComponent*) { btndefaultClick(); };
    for (TzvBitBtn* b : {btnNameqtha, btnNameqthb}) b->OnClick = [this](TComponent*) { btnNameqthaClick(); };
    for (TzvBitBtn* b : {btnBanda, btnBandb})
        b->OnClick = [this](TComponent*) {
            if (ctrl) ctrl->btnBandaClick();
            ZeigeModus();
        };
    for (TzvBitBtn* b : {btnModea, btnModeb})
        b->OnClick = [this](TComponent*) {
            if (ctrl) ctrl->btnModeaClick();
            ZeigeModus();
        };
    btnKorrekturb->OnClick = [this](TComponent*) { btnKorrektura->Click(); };
    btnauswertungb->OnClick = [this](TComponent*) { btnauswertunga->Click(); };
    btnCallsuchea->OnClick = [this](TComponent*) {
        if (ctrl) ctrl->btnCallsucheaClick();
    };
    btnKorrektura->OnClick = [this](TComponent*) {
        if (ctrl) ctrl->btnKorrekturaClick();
        ZeigeModus();
    };
    btnauswertunga->OnClick = [this](TComponent*) {
        if (ctrl) ctrl->btnauswertungaClick();
        ZeigeModus();
    };
    MenueBeenden->OnMouseMove = [this](TComponent* s, TShiftState, int, int) { MenueBeendenMouseMove(s); };
    for (TzvBitBtn* b : {btnSchriftgrossa, btnSchriftgrossb}) b->OnClick = [this](TComponent*) { btnSchriftgrossClick(); };
    for (TzvBitBtn* b : {btnSchriftkleina, btnSchriftkleinb}) b->OnClick = [this](TComponent*) { btnSchriftkleinClick(); };
    for (TzvBitBtn* b : {btnSchrifteinstellunga, btnSchrifteinstellungb})
        b->OnClick = [this](TComponent*) { btnSchrifteinstellungClick(); };
    listband->OnKeyDown = [this](TComponent*, std::uint16_t& k, TShiftState) { listbandKeyDown(k); };
    listband->OnDblClick = [this](TComponent*) { listbandDblClick(); };
    listmode->OnKeyDown = [this](TComponent*, std::uint16_t& k, TShiftState) { listmodeKeyDown(k); };
    listmode->OnDblClick = [this](TComponent*) { listmodeDblClick(); };
    panelEingabe->OnClick = [this](TComponent*) { panelEingabeClick(); };
    lCopyright->OnClick = [](TComponent*) { TContestFkt::AufrufInternet(); };
    lCopyright->OnMouseMove = [this](TComponent*, TShiftState, int, int) {
        TFont f = lCopyright->Font();
        f.Style.underline = true;
        lCopyright->SetFont(f);
    };
    btnweitere->OnClick = [](TComponent*) { TContestFkt::InfoFensterProgramme(); };
    // Entering an entry field: its labels turn red, entry mode. Chained after any handler
    // the entry binding already set. The mouse over a field turns its labels maroon.
    for (TzvEdit* e : {eCall, eRSTs1, eRSTs2, eRSTs3, eRSTs4, eRSTr1, eRSTr2, eRSTr3, eRSTr4, eDatum, ezeit, eCall2, eFreq,
                       eName, eQTH, emode}) {
        auto vorher = e->OnEnter;
        e->OnEnter = [this, vorher](TComponent* s) {
            if (vorher) vorher(s);
            letztesFeld_ = FeldVon(s);
            eCallEnter(s);
        };
        e->OnMouseMove = [this](TComponent* s, TShiftState, int, int) { eCallMouseMove(s); };
    }
    for (TzvBitBtn* b : {btnSpeicherna, btnSpeichernb}) {
        b->OnClick = [this](TComponent*) { btnSpeichernaClick(); };
        // Tab from the save button goes on round the entry.
        b->OnKeyDown = [this, b](TComponent*, std::uint16_t& k, TShiftState sh) {
            if (k == 9 && !sh.ctrl && !sh.alt && TabWeiter(b, !sh.shift)) k = 0;
        };
    }
    btnadifimport->OnClick = [this](TComponent*) { btnadifimportClick(); };
    for (TzvBitBtn* b : {btnHilfea, btnHilfeb}) b->OnClick = [](TComponent*) { TContLogAlleFenster::btnHilfeClick(0); };
    for (TzvEdit* e : {eCall, eCall2, emode})
        e->OnKeyPress = [this](TComponent* s, char& k) { ewagcallKeyPress(s, k); };
    // A blank typed into a received report field is dropped (not in every contest).
    for (TzvEdit* e : {eRSTr1, eRSTr2, eRSTr3, eRSTr4})
        e->OnKeyPress = [this](TComponent*, char& k) {
            if (ctrl && !ctrl->eRSTr3KeyPress(k)) k = 0;
        };
    // A mouse press in a report field selects its whole text; the release, which would
    // place the caret, selects it again.
    for (TzvEdit* e : {eRSTs1, eRSTr1}) {
        e->OnMouseDown = [this, e](TComponent* s, TMouseButton, TShiftState, int, int) {
            if (ctrl)
                if (const std::optional<TFeld> f = FeldVon(s)) ctrl->eRSTs1MouseDown(*f);
            e->SelectAll();
        };
        e->OnMouseUp = [e](TComponent*, TMouseButton, TShiftState, int, int) { e->SelectAll(); };
    }
    imgfreqscan->OnClick = [this](TComponent*) { imgfreqscanClick(); };
    rqsls->OnMouseDown = [this](TComponent*, TMouseButton, TShiftState, int, int) {
        if (ctrl) ctrl->qslvorcontrol = letztesFeld_;
        rqslsClick();
    };
    rqsls->OnClick = [this](TComponent*) { rqslsClick(); };
    // The mouse over a field's caption turns that caption maroon.
    for (TLabel* l : {leCall, lersts, lerstr, leCall2, leFreq, leName, leQTH})
        if (l) l->OnMouseMove = [this](TComponent* s, TShiftState, int, int) { lerstsMouseMove(s); };
}

void TContestLogStd::eCallMouseMove(TComponent* Sender) {
    if (ctrl) TContLogAlleFenster(ctrl->contlogalle).SetMaroonMouseControl(this, Sender);
}

void TContestLogStd::lerstsMouseMove(TComponent* Sender) {
    if (ctrl) TContLogAlleFenster(ctrl->contlogalle).SetMaroonMouseLabel(this, Sender);
}

void TContestLogStd::eCallEnter(TComponent* Sender) {
    if (!ctrl) return;
    TContLogAlleFenster(ctrl->contlogalle).SetRedAktControl(this, Sender);
    SchalterObenAktiv(true);
}

// ---- the key table -------------------------------------------------------------------------

void TContestLogStd::FormKeyDown(std::uint16_t& Key, TShiftState Shift) {
    const bool ohne = !Shift.shift && !Shift.alt && !Shift.ctrl;
    const bool nurAlt = Shift.alt && !Shift.shift && !Shift.ctrl;
    if (!ohne && !nurAlt) return;
    const auto verbrauche = [&Key] { Key = 0; };
    const char typ = ctrl ? ctrl->GetContestTyp() : '\0';

    switch (Key) {
    case kF3: verbrauche(); return;
    case kF4: klick(btnCallsuchea); verbrauche(); return;
    case kF5: klick(btnListea); verbrauche(); return;
    case kF6: klick(btnNotiza); verbrauche(); return;
    case kF7: klick(btnModea); verbrauche(); return;
    case kF8: klick(btnBanda); verbrauche(); return;
    case kF9: klick(btnNameqtha); verbrauche(); return;
    case kF11:
        // Not consumed: the focused control still sees it.
        if (ctrl && (typ == 'P' || typ == '5')) ZeigePartyAuswertung(dbContestKopf.getRecKopf().DatumVon);
        return;
    case kF12: klick(btnKorrektura); verbrauche(); return;
    default: break;
    }
    if (ohne) {
        if (Key != kEsc) return;
        if (listband->Visible()) {
            schliesseListe(true);
        } else {
            klick(btnCleara);
        }
        verbrauche();
        return;
    }
    // Alt alone.
    switch (Key) {
    case kTasteQ:
        if (ctrl) {
            ctrl->lQSLsClick();
            ZeigeModell();
        }
        return;
    case kTasteW: klick(btnKorrektura); verbrauche(); return;
    case kNum1:
    case kNum2:
    case kNum3: {
        TzvEdit* ziel = Key == kNum1 ? eRSTr2 : Key == kNum2 ? eRSTr3 : eRSTr4;
        if (ziel->Visible() && ziel->CanFocus()) ziel->SetFocus();
        return;
    }
    default: return;
    }
}

// ---- buttons --------------------------------------------------------------------------------

void TContestLogStd::btnClearaClick() {
    if (ctrl) ctrl->btnClearaClick();
    ZeigeModus();
}

void TContestLogStd::btndefaultClick() { TContLogAlleFenster(ctrl->contlogalle).btnDefaultClick(this); }

void TContestLogStd::btnbeendenaClick() { Close(); }

void TContestLogStd::MenueBeendenMouseMove(TComponent* Sender) {
    if (ctrl) TContLogAlleFenster(ctrl->contlogalle).MenueBeendenMouseMove(Sender, this);
}

void TContestLogStd::btnNameqthaClick() {
    if (ctrl) {
        ctrl->modell.listband.visible = false;
        ctrl->modell.listmode.visible = false;
    }
    listband->SetVisible(false);
    listmode->SetVisible(false);
    TContLogAlleFenster::NameqthChangeVis(leFreq, leName, leQTH, eFreq, eName, eQTH, lcallname);
    if (ctrl)
        for (TFeld f : {TFeld::eQTH, TFeld::eName, TFeld::eFreq})
            ctrl->modell.feld(f).visible = eQTH->Visible();
}

void TContestLogStd::btnNotizaClick() {
    if (!ctrl || !ctrl->dbContestQSO) return;
    if (TContLogAlleFenster(ctrl->contlogalle).btnNotizClick(dbContestKopf, *ctrl->dbContestQSO)) btnCleara->Click();
}

void TContestLogStd::panelEingabeClick() {
    const bool warAn = btnCleara->Enabled();
    SchalterObenAktiv(true);
    if (!warAn && ctrl) {
        ctrl->LeereEingabe(0);
        ZeigeModus();
    }
}

void TContestLogStd::FokusAufCall() {
    if (eCall->CanFocus() && !eCall->Focused()) eCall->SetFocus();
}

void TContestLogStd::btnSpeichernaClick() {
    if (!ctrl || !ctrl->dbContestQSO) return;
    // What the field being left holds goes into the entry first, as its exit would take it.
    for (std::size_t i = 0; i < kAnzahlFelder; ++i) {
        TzvEdit* e = FeldEdit(static_cast<TFeld>(i));
        std::string t;
        e->GetValue(t);
        if (t != ctrl->modell.feld(static_cast<TFeld>(i)).text) ctrl->SetzeText(static_cast<TFeld>(i), t);
    }
    // The call not yet checked (the button pressed straight from the call field without
    // leaving it): the checks of the call's exit first, as Enter runs them.
    if (ctrl->AltCall != ctrl->modell.text(TFeld::eCall)) {
        ctrl->GetLastCommand = 0;
        ctrl->modell.fokus = std::nullopt;
        ctrl->FeldVerlassen(TFeld::eCall);
    }
    ctrl->zuBessern.reset();
    // A call the duplicate rule refused has cleared the entry: nothing to store.
    if (!ctrl->modell.text(TFeld::eCall).empty()) ctrl->btnSpeichernaClick(TSpeicherAnlass::Knopf);
    ZeigeModus();
    // A text the save refused takes the cursor, to be mended; otherwise the next call.
    if (ctrl->zuBessern) FokusInFeld(*ctrl->zuBessern);
    else FokusAufCall();
}

void TContestLogStd::btnadifimportClick() {
    if (!ctrl || !ctrl->dbContestQSO) return;
    const bool uhr = timerzeit->Enabled();
    timerzeit->SetEnabled(false);
    ctrl->btnadifimportClick(this);
    timerzeit->SetEnabled(uhr);
    Brow->SetAndUpdateBrowser(0, eBrowRefLetzte, true);
    FolgeListeNeu();
    ZeigeModus();
    FokusAufCall();
}

void TContestLogStd::ewagcallKeyPress(TComponent* Sender, char& Key) {
    if (!ctrl) return;
    auto* e = dynamic_cast<TzvEdit*>(Sender);
    if (!e) return;
    const bool raute = Key == '#' && e == eCall;
    TContLogAlleFenster(ctrl->contlogalle).CallKeyPress(this, e, Key);
    // "#" has acted (the portable mark appended, Enter run): nothing is typed.
    if (raute) Key = 0;
}

void TContestLogStd::panelGlobCallaResize() {
    for (TLabel* l : {lglobcall1a, lglobcall2a, lglobcall3a}) l->SetWidth(panelGlobCalla->Width());
}

void TContestLogStd::panelglobcallbResize() {
    for (TLabel* l : {lglobcall1b, lglobcall2b, lglobcall3b}) l->SetWidth(panelglobcallb->Width());
}

void TContestLogStd::imgfreqscanClick() {
    if (!ctrl) return;
    ctrl->imgfreqscanClick();
    ZeigeModus();
}

void TContestLogStd::rqslsClick() {
    if (!ctrl) return;
    ctrl->rqslsClick();
    ZeigeModus();
}

// ---- band and mode pick lists ------------------------------------------------------------------

void TContestLogStd::schliesseListe(bool band) {
    (band ? listband : listmode)->SetVisible(false);
    if (ctrl) {
        (band ? ctrl->modell.listband : ctrl->modell.listmode).visible = false;
        if (ctrl->vorband) ctrl->Fokussiere(*ctrl->vorband);
    }
    ZeigeModus();
}

void TContestLogStd::listbandKeyDown(std::uint16_t& Key) {
    if (Key == kEsc) {
        schliesseListe(true);
    } else if (Key == kEnter) {
        listbandDblClick();
    }
}

void TContestLogStd::listbandDblClick() {
    if (!ctrl) return;
    ctrl->modell.listband.itemIndex = listband->ItemIndex();
    ctrl->listbandDblClick();
    ZeigeModus();
    // Picked by mouse, no entry field was noted: the call field takes the typing.
    if (!listband->Visible() && !ctrl->modell.fokus) FokusAufCall();
}

void TContestLogStd::listmodeKeyDown(std::uint16_t& Key) {
    if (Key == kEsc) {
        schliesseListe(false);
    } else if (Key == kEnter) {
        listmodeDblClick();
    }
}

void TContestLogStd::listmodeDblClick() {
    if (!ctrl) return;
    ctrl->modell.listmode.itemIndex = listmode->ItemIndex();
    ctrl->listmodeDblClick();
    ZeigeModus();
    if (!listmode->Visible() && !ctrl->modell.fokus) FokusAufCall();
}

void TContestLogStd::ZeigeListe(bool band) {
    TListBox* l = band ? listband : listmode;
    const TLabel* bei = band ? lband : lMode;
    TWinControl* p = l->Parent();
    // At the label's top left corner (the label may lie on a panel of its own), as wide as
    // the widest entry and as high as all entries; kept inside the entry panel, which
    // would cut off what runs past its edges.
    const TPoint a = bei->ClientToScreen({0, 0}), o = p->ClientToScreen({0, 0});
    const TPoint ganz = l->ContentExtent();
    int breite = std::min(std::max(ganz.X + s(8), s(80)), p->ClientWidth());
    const int hoehe = std::min(ganz.Y, p->ClientHeight());
    const int left = std::clamp(a.X - o.X, 0, p->ClientWidth() - breite);
    const int top = std::clamp(a.Y - o.Y, 0, p->ClientHeight() - hoehe);
    // No wider than its entries need where it would cover the caption or value of a field
    // beside it (where the list scrolls, it keeps its room for the scroll bar).
    if (hoehe >= ganz.Y) {
        const int noetig = std::min(ganz.X + s(8), breite);
        std::function<void(const TWinControl*)> pruefe = [&](const TWinControl* w) {
            for (int i = 0; i < w->ControlCount(); ++i) {
                const TControl* c = w->Controls(i);
                if (!c->Visible() || c == l) continue;
                if (const auto* unter = dynamic_cast<const TWinControl*>(c)) pruefe(unter);
                const auto* lab = dynamic_cast<const TLabel*>(c);
                if (!lab || lab == bei || lab->Caption().empty()) continue;
                const TPoint q = lab->ClientToScreen({0, 0});
                const int x = q.X - o.X, y = q.Y - o.Y;
                if (x > left && x < left + breite && y < top + hoehe && y + lab->Height() > top)
                    breite = std::max(noetig, x - left - s(2));
            }
        };
        pruefe(p);
    }
    l->SetBounds(left, top, breite, hoehe);
    // Over the labels and panels of the mask, also those made after the list.
    l->BringToFront();
    l->SetVisible(true);
}

void TContestLogStd::FokusAufListe(bool band) {
    TListBox* l = band ? listband : listmode;
    const TListeModell& m = band ? ctrl->modell.listband : ctrl->modell.listmode;
    l->SetItemIndex(m.itemIndex);
    ZeigeListe(band);
    if (l->CanFocus()) l->SetFocus();
}

// ---- font buttons ------------------------------------------------------------------------------

void TContestLogStd::btnSchriftgrossClick() {
    if (ctrl) ctrl->btnSchriftgrossClick();
}

void TContestLogStd::btnSchriftkleinClick() {
    if (ctrl) ctrl->btnSchriftkleinClick();
}

void TContestLogStd::btnSchrifteinstellungClick() {
    if (ctrl) ctrl->btnSchrifteinstellungClick();
}

void TContestLogStd::WendeSchriftgroesseAn() { PasseSkalierungAn(); }

// ---- the windows the log window opens -------------------------------------------------------------

void TContestLogStd::ZeigeKorrekturListe(std::uint8_t mode, char band) {
    if (!ctrl) return;
    ::ZeigeKorrekturListe(this, mode, band, *ctrl, KorrekturAnbindung());
}

TKorrekturAnbindung TContestLogStd::KorrekturAnbindung() {
    TKorrekturAnbindung a;
    a.loeschen = [this](std::int32_t ref) { return LoescheRef(ref); };
    a.logListeNeuZeichnen = [this] { Brow->UpdateBrowserScreen(); };
    a.folgen = [this](std::function<void()> neuLesen) { folgeListe_ = std::move(neuLesen); };
    return a;
}

void TContestLogStd::FolgeListeNeu() {
    if (folgeListe_) folgeListe_();
}

void TContestLogStd::ZeigePartyAuswertung(std::int32_t startDatum) {
    if (!ctrl || !ctrl->dbContestQSO) return;
    ZeigeMitgliedschaftsAuswertung(this, startDatum, *ctrl->dbContestQSO,
                                   {ctrl->posauswx, ctrl->posauswy, ctrl->posauswwidth, ctrl->posauswheight});
}

void TContestLogStd::ZeigeStrategieAuswertung() {
    if (!ctrl) return;
    ZeigeStundenAuswertung(this, dbContestKopf, dbContestKopfZus,
                           {ctrl->posauswx, ctrl->posauswy, ctrl->posauswwidth, ctrl->posauswheight});
}

bool TContestLogStd::BearbeiteQSO(TContestLogCtrl& c, bool& dosetze) { return BearbeiteQSOImDialog(c, this, dosetze); }
