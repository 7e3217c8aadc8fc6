// The configuration dialog: its design, the creation that fills it from the header, the
// station data and the live contest record, the participation-kind reaction, the date
// and time tracking, the keys, and the routine that opens it.
#include "app/contestkonfig.h"

#include "base/dates.h"
#include "base/globals.h"
#include "base/messages.h"
#include "base/strings.h"
#include "base/texttable.h"
#include "contest/contestfkt.h"
#include "contest/contesttable.h"
#include "kit/button.h"
#include "kit/edit.h"
#include "kit/look.h"
#include "kit/scaling.h"
#include "platform/vcl/containers.h"
#include "platform/vcl/edit_controls.h"
#include "platform/vcl/menus.h"
#include "reference/prefixtable.h"
#include "store/setups.h"

#include <algorithm>

using namespace zv::vcl;

namespace {

constexpr std::uint16_t kEscape = 27;

// Letters typed into an upper-case field arrive upper-cased.
void GrossBuchstaben(TzvEdit* e) {
    e->OnKeyPress = [](TComponent*, char& key) {
        if (static_cast<unsigned char>(key) >= 32) key = ToStrings::AnsiUpperCase(std::string(1, key))[0];
    };
}

TzvEdit* NeuesEdit(TEingContestStd* f, TWinControl* parent, const std::string& name, int x, int y, int w, int laenge,
                   bool gross = false) {
    auto* e = new TzvEdit(f);
    e->SetName(name);
    e->SetParent(parent);
    e->SetBounds(x, y, w, 21);
    if (laenge > 0) e->SetMaxLength(laenge);
    if (gross) GrossBuchstaben(e);
    return e;
}

TGroupBox* NeueGruppe(TEingContestStd* f, const std::string& name, const std::string& caption, int x, int y, int w,
                      int h) {
    auto* g = new TGroupBox(f);
    g->SetName(name);
    g->SetParent(f);
    g->SetBounds(x, y, w, h);
    g->SetCaption(caption);
    return g;
}

TCheckBox* NeueBox(TEingContestStd* f, TWinControl* parent, const std::string& name, const std::string& caption,
                   int x, int y, int w) {
    auto* c = new TCheckBox(f);
    c->SetName(name);
    c->SetParent(parent);
    c->SetBounds(x, y, w, 18);
    c->SetCaption(caption);
    return c;
}

TRadioButton* NeuerKnopf(TEingContestStd* f, TWinControl* parent, const std::string& name, const std::string& caption,
                         int x, int y, int w) {
    auto* r = new TRadioButton(f);
    r->SetName(name);
    r->SetParent(parent);
    r->SetBounds(x, y, w, 18);
    r->SetCaption(caption);
    return r;
}

TzvBitBtn* NeuerButton(TEingContestStd* f, const std::string& name, const std::string& caption, TzvBitBtnKind art,
                       int x, int y, int w) {
    auto* b = new TzvBitBtn(f);
    b->SetName(name);
    b->SetParent(f);
    b->SetzvKindVo5(art);
    b->SetCaption(caption);
    b->SetBounds(x, y, w, 30);
    return b;
}

std::string OhneBlanks(const std::string& s) {
    std::string r;
    for (char c : s)
        if (c != ' ') r += c;
    return r;
}

std::string Links(const std::string& s, std::size_t n) { return s.substr(0, std::min(n, s.size())); }

// A date of the record ("dd.mm.yyyy" or "yyyy-mm-dd") as the fields show it; a text that
// is no date stays as it is.
std::string DatumAlsFeld(const std::string& s) {
    const int d = ToDates::DateStringToDate(s, "yyyy-mm-dd");
    return d > 0 ? ToDates::DateToDateString(d, "yyyy-mm-dd") : s;
}

} // namespace

TLabel* NeuesKonfigLabel(TEingContestStd* f, TWinControl* parent, const std::string& name, const std::string& caption,
                         int x, int y) {
    auto* l = new TLabel(f);
    l->SetName(name);
    l->SetParent(parent);
    l->SetLeft(x);
    l->SetTop(y);
    l->SetCaption(caption);
    return l;
}

TEingContestStd::TEingContestStd(std::uint8_t _wie, bool _BeimEnde, char _contesttyp, TdbContest& kopf,
                                 TdbContest& zus, TContestRec& rec)
    : TzvForm(nullptr), wie(_wie), BeimEnde(_BeimEnde), contesttyp(_contesttyp), dbContestKopf(kopf),
      dbContestKopfZus(zus), ContestRec(rec) {
    Entwurf();
    // The design's texts pass the text table; then the kinds that name their own field.
    AfterConstruction();
    if (contesttyp == 'A') leDOK->SetCaption("LDK");
    else if (contesttyp == '\x07') leDOK->SetCaption("ITU/HQ");
    else if (contesttyp == '\x02') leDOK->SetCaption("CQ-Z.");
    else if (contesttyp == '\x04') leDOK->SetCaption("EUR");
    FormCreate();
}

TEingContestStd::~TEingContestStd() = default;

std::int32_t TEingContestStd::getDBRef() { return dbContestKopf.getWorkRefNr(); }

// ---- design ------------------------------------------------------------------------------------

void TEingContestStd::Entwurf() {
    SetName("EingContestStd");
    Scaled = false;
    SetBorderStyle(TBorderStyle::bsDialog);
    Position = TPosition::poScreenCenter;
    KeyPreview = true;
    TFont font;
    font.Name = "Arial";
    font.Height = 12;
    SetFont(font);
    SetClientWidth(800);
    SetClientHeight(690);
    OnKeyDown = [this](TComponent*, std::uint16_t& key, TShiftState) { FormKeyDown(key); };

    // General: name and period.
    groupallgemein = NeueGruppe(this, "groupallgemein", "Angaben zum Contest", 8, 4, 390, 104);
    NeuesKonfigLabel(this, groupallgemein, "Label1", "Contestname:", 10, 24);
    eName = NeuesEdit(this, groupallgemein, "eName", 100, 20, 190, 25);
    btnregeln = new TzvBitBtn(this);
    btnregeln->SetName("btnregeln");
    btnregeln->SetParent(groupallgemein);
    btnregeln->SetzvKindVo5(TzvBitBtnKind::bkGInfo);
    btnregeln->SetCaption("Regeln");
    btnregeln->SetBounds(298, 18, 84, 26);
    btnregeln->OnClick = [this](TComponent*) { TContestFkt::ZeigeContestRegeln(dbContestKopf.getRecKopf().typ); };
    NeuesKonfigLabel(this, groupallgemein, "Label2", "Datum, von", 10, 52);
    eDatumvon = NeuesEdit(this, groupallgemein, "eDatumvon", 100, 48, 90, 10);
    NeuesKonfigLabel(this, groupallgemein, "Label3", "bis", 200, 52);
    eDatumbis = NeuesEdit(this, groupallgemein, "eDatumbis", 228, 48, 90, 10);
    NeuesKonfigLabel(this, groupallgemein, "Label5", "UTC, von", 10, 78);
    eZeitvon = NeuesEdit(this, groupallgemein, "eZeitvon", 100, 74, 56, 5);
    NeuesKonfigLabel(this, groupallgemein, "Label6", "bis", 200, 78);
    eZeitbis = NeuesEdit(this, groupallgemein, "eZeitbis", 228, 74, 56, 5);

    // Participant.
    groupteilnehmer = NeueGruppe(this, "groupteilnehmer", "Contest- Teilnehmer", 8, 112, 390, 236);
    NeuesKonfigLabel(this, groupteilnehmer, "Label7", "Call:", 10, 24);
    eCall_ = NeuesEdit(this, groupteilnehmer, "eCall_", 100, 20, 110, 12, true);
    lCallsuffix = NeuesKonfigLabel(this, groupteilnehmer, "lCallsuffix", "/", 214, 24);
    eCallSuffix = NeuesEdit(this, groupteilnehmer, "eCallSuffix", 222, 20, 40, 4, true);
    leDOK = NeuesKonfigLabel(this, groupteilnehmer, "leDOK", "DOK", 270, 24);
    eDOK = NeuesEdit(this, groupteilnehmer, "eDOK", 318, 20, 62, 6, true);
    NeuesKonfigLabel(this, groupteilnehmer, "Label8", "SWL-Nr.", 10, 48);
    eSWL = NeuesEdit(this, groupteilnehmer, "eSWL", 100, 44, 110, 14);
    NeuesKonfigLabel(this, groupteilnehmer, "Label9", "Name", 10, 72);
    ecname = NeuesEdit(this, groupteilnehmer, "ecname", 100, 68, 280, 50);
    NeuesKonfigLabel(this, groupteilnehmer, "Label14", "Straße", 10, 96);
    eStrasse = NeuesEdit(this, groupteilnehmer, "eStrasse", 100, 92, 280, 50);
    NeuesKonfigLabel(this, groupteilnehmer, "Label17", "PLZ+Ort", 10, 120);
    ePLZ = NeuesEdit(this, groupteilnehmer, "ePLZ", 100, 116, 64, 10);
    eOrt = NeuesEdit(this, groupteilnehmer, "eOrt", 170, 116, 210, 50);
    NeuesKonfigLabel(this, groupteilnehmer, "Label18", "Land", 10, 144);
    eLand = NeuesEdit(this, groupteilnehmer, "eLand", 100, 140, 280, 50);
    NeuesKonfigLabel(this, groupteilnehmer, "Label19", "LOC", 10, 168);
    eLoc = NeuesEdit(this, groupteilnehmer, "eLoc", 100, 164, 70, 6, true);
    NeuesKonfigLabel(this, groupteilnehmer, "Label20", "eMail", 10, 192);
    eEMail = NeuesEdit(this, groupteilnehmer, "eEMail", 100, 188, 280, 50, true);

    // Participation kinds (filled at run time).
    groupteilnahmeart = NeueGruppe(this, "groupteilnahmeart", "Teilnahme", 8, 352, 390, 120);
    eteilnahmeart = new TRadioGroup(this);
    eteilnahmeart->SetName("eteilnahmeart");
    eteilnahmeart->SetParent(groupteilnahmeart);
    eteilnahmeart->SetBounds(6, 18, 378, 96);
    eteilnahmeart->SetCaption("Teilnahmeart   ");
    eteilnahmeart->OnClick = [this](TComponent*) { eteilnahmeartClick(); };

    // Program options.
    groupProgramm = NeueGruppe(this, "groupProgramm", "Programm- Einstellungen", 8, 476, 390, 206);
    edatumauto = NeueBox(this, groupProgramm, "edatumauto", "Datum automatisch setzen", 10, 20, 370);
    ezeitauto = NeueBox(this, groupProgramm, "ezeitauto", "Zeit automatisch setzen", 10, 38, 370);
    eaktrsts = NeueBox(this, groupProgramm, "eaktrsts", "RST sent mit 59(9) fest vorgeben", 10, 56, 370);
    eaktrstr = NeueBox(this, groupProgramm, "eaktrstr", "RST rcvd mit 59(9) fest vorgeben", 10, 74, 370);
    eBandauto = NeueBox(this, groupProgramm, "eBandauto", "Band automatisch entsprechend der Zeit setzen", 10, 92, 370);
    crstsnichtsperren = NeueBox(this, groupProgramm, "crstsnichtsperren", "RSTs nicht sperren", 10, 110, 370);
    cdoppelqso =
        NeueBox(this, groupProgramm, "cdoppelqso", "nicht gewertete Doppel-QSO in Log eintragen", 10, 128, 370);
    cdoppelqso->SetVisible(false);
    cPrefixmenue = NeueBox(this, groupProgramm, "cPrefixmenue",
                           "Menüabfrage, wenn für eine Station mehrere DXCC möglich sind", 10, 128, 370);
    cwebabfrageLoc = NeueBox(this, groupProgramm, "cwebabfrageLoc", "Abfrage im Web für Loc/Beam", 10, 146, 180);
    cwebabfrageName = NeueBox(this, groupProgramm, "cwebabfrageName", "Abfrage auch für Name, QTH", 196, 146, 180);
    NeuesKonfigLabel(this, groupProgramm, "Label21", "Vorgaben für QSL-Druck:", 10, 176);
    NeuesKonfigLabel(this, groupProgramm, "Label25", "QSL s", 180, 176);
    eQSLw = NeuesEdit(this, groupProgramm, "eQSLw", 220, 172, 24, 1, true);
    eQSLw->OnClick = [this](TComponent*) {
        eQSLw->SetSelStart(0);
        eQSLw->SetSelLength(10);
    };
    NeuesKonfigLabel(this, groupProgramm, "Label26", "QSL r", 260, 176);
    eqslr = NeuesEdit(this, groupProgramm, "eqslr", 300, 172, 24, 1, true);
    eqslr->OnClick = [this](TComponent*) {
        eqslr->SetSelStart(0);
        eqslr->SetSelLength(10);
    };

    EntwurfAuswertung();
    EntwurfZusatz();

    // Start mode and computer time.
    groupmode = NeueGruppe(this, "groupmode", "Mode", 406, 470, 150, 128);
    NeuesKonfigLabel(this, groupmode, "Label29", "Start mit:", 10, 20);
    rcw = NeuerKnopf(this, groupmode, "rcw", "CW", 10, 38, 130);
    rssb = NeuerKnopf(this, groupmode, "rssb", "SSB", 10, 58, 130);
    rFM = NeuerKnopf(this, groupmode, "rFM", "FM", 10, 78, 130);
    rPR = NeuerKnopf(this, groupmode, "rPR", "PR", 10, 98, 130);
    rcw->SetChecked(true);
    grouputc = NeueGruppe(this, "grouputc", "Computerzeit", 562, 470, 230, 72);
    rZeitOrt = NeuerKnopf(this, grouputc, "rZeitOrt", "Computer läuft mit Ortszeit", 10, 20, 214);
    rZeitUTC = NeuerKnopf(this, grouputc, "rZeitUTC", "Computer läuft mit UTC-Zeit", 10, 42, 214);
    rZeitOrt->OnClick = [this](TComponent*) { grouputc->SetParentColor(true); };
    rZeitUTC->OnClick = [this](TComponent*) { grouputc->SetParentColor(true); };

    // Buttons.
    btnDruck = NeuerButton(this, "btnDruck", "Drucken / E-Log", TzvBitBtnKind::bkGDruck, 562, 560, 230);
    btnDruck->OnClick = [this](TComponent*) { btnDruckClick(); };
    btnstart = NeuerButton(this, "btnstart", "Contest starten", TzvBitBtnKind::bkGStart, 406, 606, 190);
    btnstart->SetDefault(true);
    btnstart->OnClick = [this](TComponent*) { btnstartClick(); };
    btnHilfe = NeuerButton(this, "btnHilfe", "Hilfe", TzvBitBtnKind::bkGHelp, 602, 606, 190);
    btnHilfe->OnClick = [](TComponent*) {
        if (HelpHook()) HelpHook()(1);
    };
    btnOK = NeuerButton(this, "btnOK", "Beenden", TzvBitBtnKind::bkOK, 406, 644, 190);
    btnOK->OnClick = [this](TComponent*) { btnOKClick(TSpeicherAnlass::Beenden); };
    btnAbbruch = NeuerButton(this, "btnAbbruch", "Abbrechen", TzvBitBtnKind::bkCancel, 602, 644, 190);
    btnAbbruch->SetModalResult(mrCancel);

    // The fields a save may paint red go back to the window colour once they change.
    for (TzvEdit* e : {eName, eDatumvon, eDatumbis, eCall_, eLoc, ePLZ, eEMail})
        e->OnChange = [e](TComponent*) { e->SetColor(clWindow); };
    eDOK->OnChange = [this](TComponent*) {
        eDOK->SetColor(clWindow);
        eDOKChange();
    };
    eCall_->OnExit = [this](TComponent*) { eCall_Exit(); };
    eCallSuffix->OnExit = [this](TComponent*) { eCall_Exit(); };

    // Dates and times remember their text on entering; leaving completes a short entry and
    // marks a changed field as set by hand.
    struct Feld {
        TzvEdit* e;
        std::string* alt;
        std::uint8_t bit;
        bool datum;
    };
    for (const Feld& f : {Feld{eDatumvon, &datumvonenter, 1, true}, Feld{eDatumbis, &datumbisenter, 2, true},
                          Feld{eZeitvon, &zeitvonenter, 4, false}, Feld{eZeitbis, &zeitbisenter, 8, false}}) {
        f.e->OnEnter = [f](TComponent*) { *f.alt = f.e->Text(); };
        f.e->OnExit = [this, f](TComponent*) { DatumZeitVerlassen(f.e, *f.alt, f.bit, f.datum); };
    }

    EntwurfDruckMenue();
}

void TEingContestStd::DatumZeitVerlassen(TzvEdit* e, const std::string& alt, std::uint8_t bit, bool datum) {
    if (datum) e->KorrekturDatumEingabe();
    else e->KorrekturZeitEingabe();
    if (e->Text() == alt) return;
    TContestKopf k = dbContestKopf.getRecKopf();
    k.DatumZeitFest = static_cast<std::uint8_t>(k.DatumZeitFest | bit);
    dbContestKopf.setRec(k);
}

// ---- creation ------------------------------------------------------------------------------------

void TEingContestStd::FormCreate() {
    Scaled = ToWinskal::Skal10(this);
    eCallSuffix->SetVisible(false);
    lCallsuffix->SetVisible(false);
    ToSetupEigDaten& eig = *Setups().getEigDaten();

    // 2. A new header starts cleared with its defaults.
    if (wie == 0) {
        dbContestKopf.Clear();
        dbContestKopfZus.Clear();
        TContestKopf k = dbContestKopf.getRecKopf();
        k.MLOC.assign(Links(eig.EigLoc.str(), 6));
        k.Call.assign(Links(ToStrings::trim(Setups().GetGlobCall(false, false)), 12));
        k.EinMann = 255;
        k.PunktepKm = 1;
        k.typ = contesttyp;
        k.DatumAuto = 255;
        k.ZeitAuto = 255;
        k.Kategorie = 'D';
        k.InsideDL = 255;
        k.aktRSTs = 0;
        k.aktRSTr = 0;
        k.nurCall = 0;
        dbContestKopf.setRec(k);
    }
    // 3. The contest's default period where the header has none. A stored time of 0 is a
    // midnight start, so the default time only fills a new header.
    TContestKopf k = dbContestKopf.getRecKopf();
    if (k.DatumVon == 0) k.DatumVon = ToDates::DateStringToDate(ContestRec.DatumVon, "yyyy-mm-dd");
    if (k.DatumBis == 0) k.DatumBis = ToDates::DateStringToDate(ContestRec.Datumbis, "yyyy-mm-dd");
    if (wie == 0 && k.ZeitVon == 0) k.ZeitVon = ToDates::TimeStringToTime(ContestRec.zeitvon, "hh:mm:ss");
    if (wie == 0 && k.ZeitBis == 0) k.ZeitBis = ToDates::TimeStringToTime(ContestRec.zeitbis, "hh:mm:ss");
    dbContestKopf.setRec(k);

    // 4.-9. Header fields.
    eName->SetValue(k.Name.str());
    eCall_->SetValue(k.Call.str());
    eCall_->SetEnabled(true);
    eCall_->SetReadOnly(false);
    if (wie != 0) {
        if (GlobUTCVersatz == 0) rZeitUTC->SetChecked(true);
        else rZeitOrt->SetChecked(true);
    }
    const bool mitLDK = contesttyp == 'A' || ContestRec.MultiSet.test(17);
    eDOK->SetValue(mitLDK ? k.LDK.str() : OhneBlanks(k.DOK.str()));
    if (ContestRec.MultiSet.test(8)) leDOK->SetCaption("Area");
    if (ContestRec.MultiSet.test(17)) leDOK->SetCaption("LDK");
    eSWL->SetValue(eig.SWLNr);
    eDatumvon->SetValue(k.DatumVon >= 1 ? ToDates::DateToDateString(k.DatumVon, "yyyy-mm-dd") : std::string());
    eDatumbis->SetValue(k.DatumBis >= 1 ? ToDates::DateToDateString(k.DatumBis, "yyyy-mm-dd") : std::string());
    eZeitvon->SetValue(k.ZeitVon >= 0 ? ToDates::TimeToTimeString(k.ZeitVon, "hh:mm") : std::string());
    eZeitbis->SetValue(k.ZeitBis >= 0 ? ToDates::TimeToTimeString(k.ZeitBis, "hh:mm") : std::string());
    ezeitauto->SetChecked(k.ZeitAuto != 0);
    edatumauto->SetChecked(k.DatumAuto != 0);
    eBandauto->SetChecked(ContestRec.ZeitBandAuto && k.Bandauto != 0);
    eaktrstr->SetChecked(k.aktRSTr == 0);
    eaktrsts->SetChecked(k.aktRSTs == 0);
    cPrefixmenue->SetChecked(k.MitPrefixMenue != 0);
    eQSLw->SetValue(k.kqslw);
    eqslr->SetValue(k.kqslr);

    // 10. Participation kinds; a kind stored before this opening cannot be changed.
    if (k.Teilnahmeart > 0) eteilnahmeart->SetEnabled(false);
    teilnahmeclicksperre = true;
    for (std::size_t i = 1; i <= ContestRec.Kategorien.size(); ++i)
        if (!ContestRec.Kategorien[i].s.empty()) eteilnahmeart->Items().Add(ContestRec.Kategorien[i].s);
    const int anzahl = eteilnahmeart->Items().Count();
    if (anzahl > 7) eteilnahmeart->SetColumns(2);
    if (k.Teilnahmeart > 0) {
        // A stored kind beyond the list selects nothing.
        if (k.Teilnahmeart <= anzahl) eteilnahmeart->SetItemIndex(k.Teilnahmeart - 1);
    } else if (anzahl == 1) {
        eteilnahmeart->SetItemIndex(0);
    }
    teilnahmeclicksperre = false;

    // 11.-12. Start mode, call-only entry.
    if (k.startinssb) rssb->SetChecked(true);
    if (k.startinFM) rFM->SetChecked(true);
    if (k.startinPR) rPR->SetChecked(true);
    if (k.nurCall) {
        edatumauto->SetEnabled(false);
        ezeitauto->SetEnabled(false);
        eBandauto->SetEnabled(false);
        eaktrsts->SetEnabled(true);
        eaktrstr->SetEnabled(true);
    }

    // 13. Evaluation.
    ZeigeAuswertung();
    FuelleAuswertung();
    cwebabfrageLoc->SetVisible(false);
    cwebabfrageName->SetVisible(false);

    // 14. Station data.
    ecname->SetValue(eig.Name_);
    const std::string ort = eig.VOrt.str();
    const std::size_t blank = ort.find(' ');
    if (blank == std::string::npos) {
        eOrt->SetValue(ort);
    } else {
        ePLZ->SetValue(ort.substr(0, blank));
        eOrt->SetValue(ort.substr(blank + 1));
    }
    eStrasse->SetValue(eig.VStrasse.str());
    eLand->SetValue(eig.VLand.str());
    eEMail->SetValue(eig.VEMail.str());
    k = dbContestKopf.getRecKopf();
    eLoc->SetValue(!k.MLOC.str().empty() ? k.MLOC.str() : eig.EigLoc.str());

    // 15. DOK, second fill: zones of the own call for the DX kinds.
    if (contesttyp == '4' || mitLDK) {
        eDOK->SetValue(eig.VLDK.str());
    } else if (contesttyp == '\x07' || contesttyp == '\x02' || contesttyp == '\x03' || contesttyp == '\x04' ||
               contesttyp == '\x05') {
        const bool zoneFehlt = eDOK->Text().empty();
        const bool immer = contesttyp != '\x07' && contesttyp != '\x02';
        if (immer || zoneFehlt) {
            TdbPrefix prefix(ePrefix, eTreiberSQLite);
            if (prefix.FindePrefixHeute(eCall_->Text(), false, nullptr, nullptr, false) == 0) {
                k = dbContestKopf.getRecKopf();
                if (contesttyp == '\x07' && zoneFehlt) eDOK->SetValue(prefix.ITU());
                if (contesttyp == '\x02' && zoneFehlt) eDOK->SetValue(prefix.WAZ());
                k.ODXLoc.assign(prefix.Continent());
                if (contesttyp != '\x07') k.ANT.assign(prefix.DXCC());
                dbContestKopf.setRec(k);
            }
        }
    } else {
        eDOK->SetValue(OhneBlanks(eig.VDOK.str()));
    }

    // 16. Extra fields of the kind.
    ZusatzEinrichten();

    // 17. Caption and end mode.
    const std::string name = "\"" + ContestRec.Druckcaption + "\"";
    SetCaption(name + "  " + TextUebersetzen("Contest-Konfiguration"));
    if (BeimEnde) {
        btnstart->SetDefault(false);
        btnOK->SetDefault(true);
        SetActiveControl(btnOK);
        btnstart->SetVisible(false);
        btnAbbruch->SetVisible(false);
        SetCaption(name);
    }
    // 18. The band follows the time only where the contest has timed bands.
    if (!(ContestRec.BandBisZeit[1].band[1] != '\0' && ContestRec.ZeitBandAuto)) eBandauto->SetVisible(false);

    // 19. Layout by contest kind, then the look.
    auto versetze = [this](std::initializer_list<TControl*> cs, int dy) {
        for (TControl* c : cs) c->SetTop(c->Top() + Wert2ScreenX(dy, false));
    };
    auto hoeher = [this](std::initializer_list<TControl*> cs, int dh) {
        for (TControl* c : cs) c->SetHeight(c->Height() + Wert2ScreenX(dh, false));
    };
    const bool kleinP = contesttyp == 'P' && !GroupFrage->Visible();
    if (contesttyp == 'E' || kleinP) {
        const int d1 = contesttyp == 'E' ? -80 : -50;
        const int d2 = contesttyp == 'E' ? -100 : -70;
        const int d3 = contesttyp == 'E' ? -120 : -90;
        hoeher({groupteilnahmeart, eteilnahmeart}, d1);
        versetze({groupProgramm}, d2);
        hoeher({groupProgramm}, -20);
        versetze({groupmode, grouputc, btnDruck, btnstart, btnHilfe, btnOK, btnAbbruch}, d3);
        SetClientHeight(ClientHeight() + Wert2ScreenX(d3, false));
    }
    if (ContestRec.MultiPro != 0 && ContestRec.MultiPro != 2) LayoutMultiProEinmal();
    ToLayout::FormLayout(this, true);
}

TStartModi StartModi(const TArray1<std::string, 100>& modes) {
    TStartModi r;
    for (const std::string& m : modes) {
        if (m == "CW") r.cw = true;
        else if (m == "SSB") r.ssb = true;
        else if (m == "PR") r.pr = true;
        else if (m == "FM") r.fm = true;
        else if (m == "DIGITAL" || m == "FSK441" || m == "RTTY") {
            r.pr = true;
            r.prCaption = m == "DIGITAL" ? "DIGI" : m;
        }
    }
    return r;
}

// ---- participation kind ----------------------------------------------------------------------------

void TEingContestStd::eteilnahmeartClick() {
    if (!teilnahmeclicksperre) btnOKClick(TSpeicherAnlass::keiner);
    groupteilnahmeart->SetParentColor(true);
    NeuAuswertung();
    if (contesttyp == 'W' && ContestRec.SWLMode)
        ToMessages::zvHinweis(TextUebersetzen("WAG-Contest"), TextUebersetzen("SWL-Mode"),
                              TextUebersetzen("Bei diesem Contest können SWL-QSOs geloggt werden. Die "
                                              "Multiplikator-Berechnung erfolgt jedoch nicht mit dem Programm, "
                                              "sondern durch die Auswertesoftware des Veranstalters."),
                              false);

    // Start modes the chosen kind allows.
    const TStartModi modi = StartModi(ContestRec.ModeArray);
    rcw->SetEnabled(modi.cw);
    rssb->SetEnabled(modi.ssb);
    rFM->SetEnabled(modi.fm);
    rPR->SetEnabled(modi.pr);
    if (!modi.prCaption.empty()) rPR->SetCaption(modi.prCaption);

    // The kind's time window, where the field was not set by hand.
    const int index = eteilnahmeart->ItemIndex();
    const std::uint8_t b = index >= 0 ? ContestRec.Kategorien[static_cast<std::size_t>(index) + 1].BandBisZeitRef : 0;
    if (b >= 1 && b <= ContestRec.BandBisZeit.size()) {
        const TBandBisZeit& z = ContestRec.BandBisZeit[b];
        const std::uint8_t fest = dbContestKopf.getRecKopf().DatumZeitFest;
        if (!(fest & 1)) eDatumvon->SetValue(DatumAlsFeld(z.Datumvon));
        if (!(fest & 2)) eDatumbis->SetValue(DatumAlsFeld(z.Datumbis.empty() ? z.Datumvon : z.Datumbis));
        if (!(fest & 4)) eZeitvon->SetValue(Links(z.zeitvon, 5));
        if (!(fest & 8)) eZeitbis->SetValue(Links(z.zeitbis, 5));
    }
    for (TRadioButton* r : {rcw, rssb, rFM, rPR})
        if (!r->Enabled()) r->SetChecked(false);
    if (contesttyp == '\x07')
        leDOK->SetCaption(index < 0 ? "ITU/HQ" : index == 7 ? "IARU-HQ" : "ITU");
}

// ---- keys ----------------------------------------------------------------------------------------------

void TEingContestStd::FormKeyDown(std::uint16_t& key) {
    if (key != kEscape) return;
    key = 0;
    if (ToMessages::zvJaNeinFrage("", "", TextUebersetzen("Änderungen übernehmen?"), false))
        btnOK->Click();
    else
        SetModalResult(mrCancel);
}

void TEingContestStd::Markiere(TWinControl* c, const std::string& meldung) {
    c->SetColor(kFehlerFarbe);
    if (!meldung.empty()) ToMessages::zvAchtung(ToMessages::caEingabe(), TextUebersetzen(meldung));
    if (c->CanFocus()) c->SetFocus();
}

// ---- the routine and the hook ------------------------------------------------------------------------

std::int32_t ZeigeContestKonfiguration(TContestRec& contestRec, std::uint8_t wie, bool BeimEnde, char contesttyp,
                                       TdbContest& dbContestKopf, TdbContest& dbContestKopfZus) {
    TContestFkt::InitContestRec(contestRec, dbContestKopf, contesttyp, wie != 0);
    TEingContestStd form(wie, BeimEnde, contesttyp, dbContestKopf, dbContestKopfZus, contestRec);
    try {
        if (form.ShowModal() == mrOk) return form.getDBRef();
    } catch (...) {
        // A failure while the window is shown counts as cancel.
    }
    return 0;
}

std::int32_t TKonfigContestFenster::ZeigeContestKonfiguration(std::uint8_t wie, bool BeimEnde, char contesttyp,
                                                             TdbContest& dbContestKopf,
                                                             TdbContest& dbContestKopfZus) {
    return ::ZeigeContestKonfiguration(LebenderContestRec(), wie, BeimEnde, contesttyp, dbContestKopf,
                                       dbContestKopfZus);
}
