// The log list of the log window and the two modes of the window: in entry mode the entry
// panel has the focus and the list only shows; in list mode the list has the focus and
// its buttons work. Leaving a half-typed QSO for the list asks first. Here also the
// list's column widths, sort mapping and row activation, and the deletion of a QSO from
// the list (the engine deletes, renumbers and recounts).
#include "app/contestlogstd.h"

#include "app/loglist_widths.h"
#include "base/messages.h"
#include "base/strings.h"
#include "base/texttable.h"
#include "browse/contlogwindow_ops.h"

#include <cstring>

using namespace zv::vcl;

namespace {

constexpr int kListenID = 47;

TKeyStr schluessel(const std::string& s) { return ToStrings::Str2KeyStr(s); }

// The log list as the engine's list routines see it; where the routine changes the log
// (fenster given), the QSO list window open over it follows the log list.
class FensterListe : public ILogListe {
public:
    explicit FensterListe(TzvBrow& b, TContestLogStd* fenster = nullptr) : b_(b), fenster_(fenster) {}
    void SetHeaderFooter(const std::string& header, const std::string& footer, const std::string& felder) override {
        b_.SetHeaderFooter(header, footer, TCol2key{}, TbrFormat{}, felder);
    }
    bool iAktueller(std::int32_t& ref) override {
        if (!b_.iAktueller()) return false;
        ref = b_.GetCurrentDatRef();
        return true;
    }
    void SetAndUpdateBrowser(std::int32_t ref) override {
        b_.SetAndUpdateBrowser(ref, ref == 0 ? eBrowRefLetzte : eBrowRefExakt, true);
        if (fenster_) fenster_->FolgeListeNeu();
    }
    void LetzteZeile() override {
        b_.SetAndUpdateBrowser(0, eBrowRefLetzte, true);
        if (fenster_) fenster_->FolgeListeNeu();
    }
    std::uint16_t SchluesselNr() override { return b_.GetCurrentKeyNr(); }

private:
    TzvBrow& b_;
    TContestLogStd* fenster_;
};

// The QSO list window's row, known by its reference, as the engine's deletion sees it;
// the log window's own list is drawn anew afterwards, and the QSO list window with it.
class RefListe : public ILogListe {
public:
    RefListe(std::int32_t ref, TContestLogStd& fenster) : ref_(ref), fenster_(fenster) {}
    void SetHeaderFooter(const std::string&, const std::string&, const std::string&) override {}
    bool iAktueller(std::int32_t& ref) override {
        ref = ref_;
        return ref_ != 0;
    }
    void SetAndUpdateBrowser(std::int32_t) override {
        fenster_.Brow->SetAndUpdateBrowser(0, eBrowRefLetzte, true);
        fenster_.FolgeListeNeu();
    }

private:
    std::int32_t ref_;
    TContestLogStd& fenster_;
};

} // namespace

int LogSortList2Key(int i, char band, bool isam, TKeyStr& LKey, TKeyStr& HKey) {
    const std::string b(1, band);
    switch (i) {
    case 0:
        LKey = schluessel(b);
        HKey = schluessel(b);
        return 8;
    case 1:
        LKey = schluessel(b + ToStrings::PadCh("1", ' ', 14));
        HKey = schluessel(b + std::string(14, 'Z'));
        return 9;
    case 2:
        LKey = schluessel(b + ToStrings::PadCh("1", ' ', 6));
        HKey = schluessel(b + "ZZZZZZ");
        return 10;
    case 3:
        LKey = schluessel(ToStrings::link2KeyStr(1, isam));
        HKey = schluessel(ToStrings::link2KeyStr(999999999, isam));
        return 4;
    case 4:
        LKey = TKeyStr{};
        HKey = TKeyStr{};
        return 2;
    case 5:
    case 6:
        LKey = schluessel(ToStrings::PadCh("0", ' ', 6));
        HKey = schluessel("ZZZZZZ");
        return i == 5 ? 5 : 18;
    default: return 1;
    }
}

void TContestLogStd::InitLogListe() {
    if (!ctrl || !ctrl->dbContestQSO || !ctrl->dbContestQSO->getDB()) return;
    Brow->OnSetHeaderFooter = [this] {
        FensterListe l(*Brow);
        ctrl->BrowSetHeaderFooterPrim(l);
    };
    Brow->OnBuildRow = [this](RowRec& RR) {
        FensterListe l(*Brow);
        TLogZeile z{RR.Ref, RR.Row};
        ctrl->BrowBuildRowPrim(z, l);
        RR.Row = z.Row;
    };
    Brow->OnBrowColWidths = [this](int i) { return BrowBrowColWidths(i); };
    Brow->OnBrowColMinWidths = [this](int i) { return BrowColMindestBreite(i); };
    Brow->OnBrowDoppelKlick = [this] { BrowBrowDoppelKlick(); };
    Brow->OnBrowEnter = [this] { BrowBrowDoppelKlick(); };
    Brow->OnInitSortList = [this] { BrowInitSortList(); };
    Brow->OnSortList2Key = [this](int i, TKeyStr& l, TKeyStr& h) { return BrowSortList2Key(i, l, h); };
    Brow->OnDatensatz_Loeschen = [this] { return BrowDatensatz_Loeschen(); };
    TContLogAlleFenster(ctrl->contlogalle).InitBrowLayout(Brow, kListenID, ctrl->dbContestQSO.get(), this);
    if (Brow->SuchFeld) Brow->SuchFeld->SetVisible(false);
    // Entering the list area: the grid, the list's panels and the lower button panel (a
    // button there enters the panel).
    if (TWinControl* g = Brow->getBrowGrid()) g->OnEnter = [this](TComponent*) { BrowEnter(Brow); };
    for (TWinControl* c : std::initializer_list<TWinControl*>{PanelDXOben, radiounten, BrowCluster})
        c->OnEnter = [this](TComponent* s) { BrowEnter(s); };
    for (int i = 0; i < PanelUnten->ControlCount(); ++i)
        if (auto* w = dynamic_cast<TWinControl*>(PanelUnten->Controls(i)); w && w != radiounten)
            w->OnEnter = [this](TComponent*) { BrowEnter(PanelUnten); };
    PanelUnten->OnEnter = [this](TComponent*) { BrowEnter(PanelUnten); };
    panelEingabe->OnEnter = [this](TComponent*) { panelEingabeEnter(); };
    lContestCaption->OnClick = [this](TComponent*) { BrowEnter(lContestCaption); };
    btnAendern->OnClick = [this](TComponent*) { btnAendernClick(); };
    btnLoeschen->OnClick = [this](TComponent*) { btnLoeschenClick(); };
    btnBandliste->OnClick = [this](TComponent*) {
        if (ctrl) ctrl->btnBandlisteClick();
        ZeigeModus();
    };
    ZeigeListenbereich();
}

void TContestLogStd::ZeigeModus() {
    if (!ctrl) return;
    ZeigeModell();
    const TLogEingabeModell& m = ctrl->modell;
    // The entry field the engine put the focus in, while the window is in entry mode and
    // no pick list holds the focus. It takes the focus before the list's buttons are
    // disabled: a disabled button that held the focus would pass it to its neighbour,
    // which would enter the list area.
    const bool listeFokus = (listband->Visible() && listband->Focused()) || (listmode->Visible() && listmode->Focused());
    if (m.schalterObenAktiv && m.fokus && !listeFokus)
        if (TzvEdit* e = FeldEdit(*m.fokus); e && e->CanFocus() && !e->Focused()) e->SetFocus();
    ZeigeListenbereich();
}

void TContestLogStd::ZeigeListenbereich() {
    if (!ctrl) return;
    ZeigeModell();
    const TLogEingabeModell& m = ctrl->modell;
    // The buttons go together. Disabling the one that holds the focus moves the focus on,
    // which can switch the mode meanwhile: then they are set again for the new mode.
    bool en;
    do {
        en = m.schalterObenAktiv;
        for (int i = 0; i < PanelUnten->ControlCount(); ++i) {
            TControl* c = PanelUnten->Controls(i);
            if (dynamic_cast<TzvBitBtn*>(c) || dynamic_cast<TSpeedButton*>(c)) c->SetEnabled(!en);
        }
    } while (en != m.schalterObenAktiv);
    PanelDXOben->SetParentColor(false);
    // The model keeps 0xRRGGBB, the controls 0xBBGGRR.
    const TFarbe f = m.captionBarColor;
    PanelDXOben->SetColor(static_cast<TColor>(((f & 0xFF) << 16) | (f & 0xFF00) | ((f >> 16) & 0xFF)));
    if (const TLabelModell* l = m.findeLabel("lContestCaption")) {
        lContestCaption->SetCaption(l->caption);
        TFont font = lContestCaption->Font();
        font.Color = clWhite;
        lContestCaption->SetFont(font);
    }
}

void TContestLogStd::SchalterObenAktiv(bool en) {
    if (!ctrl) return;
    ctrl->SchalterObenAktiv(en);
    // The focus stays where the operator put it.
    ZeigeListenbereich();
}

void TContestLogStd::panelEingabeEnter() { SchalterObenAktiv(true); }

void TContestLogStd::BrowEnter(TComponent* Sender) {
    if (!ctrl) return;
    if (ctrl->modell.text(TFeld::eCall).empty()) {
        SchalterObenAktiv(false);
        return;
    }
    if (Sender == PanelUnten) {
        eCall->SetFocus();
        return;
    }
    if (ToMessages::zvJaNeinFrage(TextUebersetzen("Contest"), TextUebersetzen("Eingabe beenden?"),
                                  TextUebersetzen("Eingabe verwerfen und in die QSO-Liste wechseln?"), false)) {
        btnClearaClick();
        SchalterObenAktiv(false);
        if (TWinControl* g = Brow->getBrowGrid(); g && Brow->Visible() && g->CanFocus() && !g->Focused()) {
            // The grid takes the focus without asking again: the call field is empty now.
            g->SetFocus();
        }
    } else {
        eCall->SetFocus();
    }
}

void TContestLogStd::btnListeaClick() {
    SchalterObenAktiv(false);
    if (!Brow->Visible()) return;
    if (TWinControl* g = Brow->getBrowGrid()) {
        SetActiveControl(g);
        if (g->CanFocus()) g->SetFocus();
    }
}

int TContestLogStd::BrowBrowColWidths(int i) {
    if (!ctrl || i < 1 || i > 255) return 0;
    return TContLogAlleFenster(ctrl->contlogalle)
        .GetSpalten(static_cast<std::uint8_t>(i), Brow, '\0', dbContestKopf, formskaliert);
}

int TContestLogStd::BrowColMindestBreite(int i) { return ctrl ? LogSpalteMindestBreite(*ctrl, *Brow, i) : 0; }

void TContestLogStd::BrowBrowDoppelKlick() { btnAendern->Click(); }

void TContestLogStd::btnAendernClick() {
    if (!ctrl) return;
    FensterListe l(*Brow, this);
    ctrl->browAendernClick(l);
    ZeigeModus();
}

void TContestLogStd::BrowInitSortList() {}

int TContestLogStd::BrowSortList2Key(int i, TKeyStr& LKey, TKeyStr& HKey) {
    if (ctrl) TContLogAlleFenster(ctrl->contlogalle).speicherSpalten(Brow, '\0', dbContestKopf, formskaliert);
    const char band = ctrl ? ctrl->aktBand : 'a';
    return LogSortList2Key(i, band, Brow->getBrowTreiberTyp() == eTreiberIsam, LKey, HKey);
}

bool TContestLogStd::BrowDatensatz_Loeschen() {
    btnLoeschenClick();
    return true;
}

TLoeschErgebnis TContestLogStd::LoeschenPrim(TzvBrow& browprim) {
    if (!ctrl) return TLoeschErgebnis::KeineZeile;
    FensterListe l(browprim, this);
    return ctrl->LoeschenPrim(l);
}

void TContestLogStd::btnLoeschenClick() {
    LoeschenPrim(*Brow);
    if (ctrl) ctrl->LeereEingabe(0);
    ZeigeModus();
}

bool TContestLogStd::LoescheRef(std::int32_t ref) {
    if (!ctrl) return false;
    RefListe l(ref, *this);
    ctrl->LoeschenPrim(l);
    // The window behind the QSO list window shows the recounted totals at once.
    ZeigeModell();
    return true;
}
