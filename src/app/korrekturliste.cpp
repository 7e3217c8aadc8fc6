/*
 * Opens a second list over a logbook's QSOs, in which rows can be searched, edited and deleted.
 * ZeigeKorrekturListe builds TKorrekturstd, whose constructor turns the kind of list into a table
 * key and a key range, asking for a band or a call in a small modal window where the kind needs
 * one. The list computes nothing itself: TBrowLogListe and TLiveLogZeile wrap the browser and the
 * row so that the log window's controller can fill the columns and run the edit. Deleting,
 * redrawing the log window and hearing of changes go through the callbacks in TKorrekturAnbindung,
 * which may be empty.
 */
#include "app/korrekturliste.h"

#include "app/loglist_widths.h"
#include "base/strings.h"
#include "base/texttable.h"
#include "browse/contlogwindow_ops.h"
#include "browse/livetable.h"
#include "kit/look.h"
#include "kit/scaling.h"
#include "reference/bands.h"
#include "reference/callsign.h"

#include <cstdlib>

using namespace zv::vcl;

namespace {

constexpr std::uint16_t kEnter = 13;
constexpr std::uint16_t kEsc = 27;
// Keys of the QSO table the lists page by.
constexpr std::uint16_t kKeyCallDatumZeit = 2;
constexpr std::uint16_t kKeyDXCC = 5;
constexpr std::uint16_t kKeyCall = 6;
constexpr std::uint16_t kKeyBand = 8;
constexpr std::uint16_t kKeyWagNummer = 13;
constexpr int kListeNummer = 46;
constexpr int kSpalten = 20;

TKeyStr key(const std::string& s) { return ToStrings::Str2KeyStr(s); }

} // namespace

// ---- the list adapter -------------------------------------------------------------------

void TBrowLogListe::SetHeaderFooter(const std::string& header, const std::string& footer, const std::string& felder) {
    brow_.SetHeaderFooter(header, footer, TCol2key{}, TbrFormat{}, felder);
}

// Reference 0 stands for no current row; ref is overwritten with it even when the answer is false.
bool TBrowLogListe::iAktueller(std::int32_t& ref) {
    ref = brow_.GetCurrentDatRef();
    return ref != 0;
}

void TBrowLogListe::SetAndUpdateBrowser(std::int32_t ref) {
    // With no reference to look for, an exact search would have no target, so 0 asks for the next
    // row instead.
    brow_.SetAndUpdateBrowser(ref, ref == 0 ? eBrowRefNaechste : eBrowRefExakt, true);
}

// ---- the row being calculated ---------------------------------------------------------------

std::int32_t TLiveLogZeile::Ref() const {
    const std::string id = t_.Wert("hrowID");
    // An empty field and a text that does not start with a number both give 0, the value
    // iAktueller treats as no row.
    return id.empty() ? 0 : static_cast<std::int32_t>(std::strtol(id.c_str(), nullptr, 10));
}

bool TLiveLogZeile::FeldVorhanden(const std::string& name) const { return t_.FieldIndex(name) >= 0; }

bool TLiveLogZeile::IstBerechnet(const std::string& name) const { return t_.IsCalcField(name); }

void TLiveLogZeile::SetzeWert(const std::string& name, const std::string& text) { t_.SetzeWert(name, text); }

// ---- band window ---------------------------------------------------------------------------

Tstdband::Tstdband(TComponent* owner, const std::vector<std::string>& baender, int gewaehlt) : TForm(owner) {
    SetName("stdband");
    SetCaption("Band");
    SetBorderStyle(TBorderStyle::bsDialog);
    Position = TPosition::poScreenCenter;
    KeyPreview = true;
    SetClientWidth(140);
    // 16 pixels a band plus 8, with room for at least one row and a limit of 400: 5 bands give 88,
    // 25 would give 408 and are cut to 400.
    SetClientHeight(std::min(400, 8 + 16 * static_cast<int>(std::max<std::size_t>(baender.size(), 1))));
    listband = new TListBox(this);
    listband->SetName("listband");
    listband->SetParent(this);
    listband->SetAlign(TAlign::alClient);
    listband->Items().Assign(baender);
    listband->SetItemIndex(gewaehlt);
    listband->OnDblClick = [this](TComponent*) { SetModalResult(mrOk); };
    OnKeyDown = [this](TComponent*, std::uint16_t& k, TShiftState) {
        if (k == kEnter) SetModalResult(mrOk);
        else if (k == kEsc) SetModalResult(mrCancel);
        else return;
        // A zeroed key counts as handled, so the list box does not act on it as well; other keys
        // left through the return above and keep their value.
        k = 0;
    };
}

// ---- call search ----------------------------------------------------------------------------

TSucheQE_::TSucheQE_(TComponent* owner, TzvBrow& brow) : TzvForm(owner), Brow(brow) {
    SetName("SucheQE_");
    SetCaption(TextUebersetzen("Suche"));
    SetBorderStyle(TBorderStyle::bsDialog);
    SetBorderIcons(TBorderIcons{true, false, false});
    Position = TPosition::poScreenCenter;
    KeyPreview = true;
    SetClientWidth(300);
    SetClientHeight(96);
    lsuche = new TLabel(this);
    lsuche->SetName("lsuche");
    lsuche->SetParent(this);
    lsuche->SetBounds(12, 16, 80, 14);
    lsuche->SetCaption(TextUebersetzen("Rufzeichen:"));
    eSuche = new TzvEdit(this);
    eSuche->SetName("eSuche");
    eSuche->SetParent(this);
    eSuche->SetBounds(100, 12, 188, 21);
    eSuche->SetMaxLength(14);
    btnendeho4 = new TzvBitBtn(this);
    btnendeho4->SetName("btnendeho4");
    btnendeho4->SetParent(this);
    btnendeho4->SetzvKind(TzvBitBtnKind::bkOK);
    btnendeho4->SetCaption(TextUebersetzen("&Suche|starten"));
    btnendeho4->SetDefault(true);
    btnendeho4->SetBounds(100, 56, 90, 28);
    btnendeho4->OnClick = [this](TComponent*) { btnendeho4Click(); };
    btnAbbruchho4 = new TzvBitBtn(this);
    btnAbbruchho4->SetName("btnAbbruchho4");
    btnAbbruchho4->SetParent(this);
    btnAbbruchho4->SetzvKind(TzvBitBtnKind::bkCancel);
    btnAbbruchho4->SetCaption(TextUebersetzen("&Abbrechen"));
    btnAbbruchho4->SetBounds(198, 56, 90, 28);
    OnCreate = [this](TComponent*) { SetActiveControl(eSuche); };
}

// Does not search itself: it sets key and range on the caller's browser and closes with mrOk, upon
// which the caller must read the rows again.
void TSucheQE_::btnendeho4Click() {
    const std::string text = ToStrings::AnsiUpperCase(eSuche->Text());
    // A call is cut to its base call; any other text is searched as typed.
    const bool rufzeichen = !text.empty() && text.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789/") ==
                                                 std::string::npos;
    const std::string basis = rufzeichen ? ToStrings::AnsiUpperCase(Prefixe().CallAusCall(text)) : text;
    Brow.SetKeyNr(qe ? kKeyDXCC : kKeyCall);
    // The upper end makes this a search by beginning: DL1A gives the range DL1A to DL1AZZZZZZ,
    // which takes in DL1ABC. An empty box gives a range from the empty key to ZZZZZZ.
    Brow.SetLowHighKey(key(basis), key(basis + "ZZZZZZ"));
    SetModalResult(mrOk);
}

// ---- the list window -----------------------------------------------------------------------

TKorrekturstd::TKorrekturstd(TComponent* AOwner, std::uint8_t was, char aktband, TContestLogCtrl& ctrl,
                             TKorrekturAnbindung anbindung)
    : TzvForm(AOwner), _was(was), _aktband(aktband), Ctrl(ctrl), Anbindung(std::move(anbindung)),
      _ContestRec(ctrl.ContestRec), dbContestKopf(ctrl.dbContestKopf), dbContestKopfZus(ctrl.dbContestKopfZus) {
    SetName("Korrekturstd");
    SetCaption(TextUebersetzen("QSO - Liste (ändern mit Eingabetaste oder Doppelklick)"));
    Position = TPosition::poScreenCenter;
    KeyPreview = true;
    SetClientWidth(900);
    SetClientHeight(480);
    Brow = new TzvBrow(this);
    Brow->SetName("Brow");
    Brow->SetParent(this);
    Brow->SetAlign(TAlign::alClient);
    // Must exist before the browser is opened below, since the handlers dereference it.
    liste_ = std::make_unique<TBrowLogListe>(*Brow);
    // The DB grid shows the table's own fields and the log window's calculated columns;
    // the row routine serves the string grid (a list on an old ISAM table).
    Brow->OnCalcFields = [this](TLiveTable& ds) { LogBrowOnCalcFields(ds); };
    Brow->OnBuildRow = [this](RowRec& RR) {
        TLogZeile z;
        z.Ref = RR.Ref;
        Ctrl.BrowBuildRowPrim(z, *liste_);
        RR.Row = z.Row;
    };
    Brow->OnSetHeaderFooter = [this] { Ctrl.BrowSetHeaderFooterPrim(*liste_); };
    Brow->OnBrowEnter = [this] { BrowBrowEnter(); };
    Brow->OnBrowDoppelKlick = [this] { BrowBrowEnter(); };
    Brow->OnBrowColWidths = [this](int i) { return BrowBrowColWidths(i); };
    // The same narrowest widths as the log window's list.
    Brow->OnBrowColMinWidths = [this](int i) { return LogSpalteMindestBreite(Ctrl, *Brow, i); };
    // False means nothing was deleted as far as the list knows: no current row, no delete
    // callback, or a callback that threw. The exception ends here and does not run on into the
    // browser's code.
    Brow->OnDatensatz_Loeschen = [this] {
        const std::int32_t ref = Brow->GetCurrentDatRef();
        if (ref == 0 || !Anbindung.loeschen) return false;
        try {
            return Anbindung.loeschen(ref);
        } catch (const std::exception&) {
            return false;
        }
    };
    OnKeyDown = [this](TComponent*, std::uint16_t& k, TShiftState) {
        if (k != kEsc) return;
        k = 0;
        SetModalResult(mrCancel);
    };

    // Key and range by the kind of list.
    std::uint16_t schluessel = kKeyWagNummer;
    // The range for any kind other than 1 and 2: link numbers 1 to 999999999, converted to text by
    // int2link because the keys are built from strings.
    TKeyStr unten = key(ToStrings::int2link(1, false)), oben = key(ToStrings::int2link(999999999, false));
    if (_was == 1) {
        // A starting range from A on. The call search further down replaces key and range when it
        // is confirmed; when it is cancelled, this one stays.
        schluessel = kKeyCallDatumZeit;
        unten = key("A");
        oben = TKeyStr{};
    } else if (_was == 2) {
        SetCaption(TextUebersetzen("Band - Log (Ändern mit Eingabetaste oder Doppelklick)"));
        std::vector<std::string> namen;
        std::vector<char> codes;
        int gewaehlt = -1;
        for (int i = 1; i <= 100; ++i)
            if (const char c = _ContestRec.BandArray[i]; c != '\0') {
                // The size before the push is the index this band is about to get: as the third
                // band in use it is 2. Names and codes must grow together, because the index
                // chosen in the window is used to look up the code.
                if (c == _aktband) gewaehlt = static_cast<int>(namen.size());
                namen.push_back(Baender().Code2BandName(c, false));
                codes.push_back(c);
            }
        auto fenster = CreateForm<Tstdband>(this, namen, gewaehlt);
        // The modal result is not looked at, so leaving with Esc also takes the highlighted band.
        fenster->ShowModal();
        // The selected entry in every case; none selected: the current band.
        const int i = fenster->listband->ItemIndex();
        const char band = i >= 0 && i < static_cast<int>(codes.size()) ? codes[static_cast<std::size_t>(i)] : _aktband;
        schluessel = kKeyBand;
        // Equal ends limit the list to a single band.
        unten = oben = key(std::string(1, band));
    }

    // A table object of the list's own on the same logbook and driver, so paging here does not
    // move the record position of another one. The browser gets it as a bare pointer, so it must
    // stay alive while the browser uses it.
    dbContestQSO = std::make_unique<TdbContest>(enumContest::eContestQSO, dbContestKopf.getRecKopf().Nummer,
                                                dbContestKopf.getTreiberTyp());
    Brow->InitBrowser(kListeNummer, dbContestQSO.get(), schluessel, nullptr, false, unten, oben, this, eBrowListeInfo,
                      false);
    // Stripped down: no quick search, SQL box, sort choice or navigation bar.
    Brow->NurZeilen();
    Brow->OhneDrag = true;

    // Comes after InitBrowser, because the search changes key and range of a browser that is
    // already open.
    if (_was == 1) {
        auto suche = CreateForm<TSucheQE_>(Brow, *Brow);
        // The list reads its rows again by the key and range the search set.
        if (suche->ShowModal() == mrOk) Brow->SetAndUpdateBrowserEx(std::string(), 0, eBrowRefErste, true);
    }
    Brow->LastPage();
    // The callback holds this window's address; the destructor takes it back by passing nullptr.
    if (Anbindung.folgen) Anbindung.folgen([this] { LiesNeu(); });
    OnCreate = [this](TComponent*) {
        formskaliert = ToWinskal::ScaleForm(this, true);
        ToLayout::FormVo4(this, false, true, true, nullptr);
        if (TWinControl* g = Brow->getBrowGrid()) SetActiveControl(g);
    };
}

TKorrekturstd::~TKorrekturstd() {
    // Unhooked first, so that no change can call LiesNeu on a window that is being destroyed.
    if (Anbindung.folgen) Anbindung.folgen(nullptr);
    // The widths go back into the logbook's header, converted as they were handed out.
    TContLogAlleFenster(Ctrl.contlogalle).speicherSpalten(Brow, '\0', dbContestKopf, spaltenSkaliert_);
}

int TKorrekturstd::BrowBrowColWidths(int i) {
    if (i < 1 || i > kSpalten) return 0;
    // Remembers the scaling state the widths were handed out with. The destructor passes the same
    // value to speicherSpalten; a different one would convert the widths wrongly and store them
    // changed in the header.
    spaltenSkaliert_ = formskaliert;
    return TContLogAlleFenster(Ctrl.contlogalle)
        .GetSpalten(static_cast<std::uint8_t>(i), Brow, '\0', dbContestKopf, spaltenSkaliert_);
}

void TKorrekturstd::LogBrowOnCalcFields(TLiveTable& DataSet) {
    TLiveLogZeile zeile(DataSet);
    Ctrl.LogBrowOnCalcFieldsPrim(*liste_, zeile);
}

void TKorrekturstd::LiesNeu() {
    const std::int32_t ref = Brow->GetCurrentDatRef();
    // Looks the row up through a temporary table object, which leaves the list's own position
    // alone. If the row still exists it is selected again; if it has gone, for instance after a
    // delete, or none was current, the list goes to its last row.
    if (ref > 0 && TdbContest(enumContest::eContestQSO, dbContestQSO->GetLogNummer(), dbContestQSO->getTreiberTyp())
                       .FindByRef(ref))
        Brow->SetAndUpdateBrowser(ref, eBrowRefExakt, true);
    else Brow->SetAndUpdateBrowser(0, eBrowRefLetzte, true);
}

void TKorrekturstd::BrowBrowEnter() {
    Ctrl.browAendernClick(*liste_);
    // Runs after the edit call has returned, so the log window's list is redrawn with what the
    // edit left behind.
    if (Anbindung.logListeNeuZeichnen) Anbindung.logListeNeuZeichnen();
}

void ZeigeKorrekturListe(TComponent* owner, std::uint8_t was, char aktband, TContestLogCtrl& ctrl,
                         TKorrekturAnbindung anbindung) {
    // For kinds 1 and 2 the constructor already shows the search or band window, so the user
    // answers it before the list itself appears. The form keeps references into ctrl, which must
    // outlive it.
    auto form = CreateForm<TKorrekturstd>(owner, was, aktband, ctrl, std::move(anbindung));
    // A remembered place replaces the centring.
    if (ctrl.contlogalle.poskorrwidth > 0) form->Position = TPosition::poDesigned;
    TContLogAlleFenster(ctrl.contlogalle).ShowKorrekturWindow(form.get(), ctrl.dbContestKopf);
}
