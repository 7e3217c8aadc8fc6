// The configuration dialog: its design, the binding of its widgets to the engine's model,
// the creation (the engine fills the model, the dialog lays itself out), the fronts of the
// participation-kind reaction and the date and time tracking, the keys, and the routine
// that opens it.
#include "app/contestkonfig.h"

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

using namespace zv::vcl;

namespace {

// Virtual key code of Esc, compared with the key that FormKeyDown receives.
constexpr std::uint16_t kEscape = 27;

// Letters typed into an upper-case field arrive upper-cased.
void GrossBuchstaben(TzvEdit* e) {
    // Codes below 32, such as Backspace (8) or Tab (9), pass unchanged. The cast to unsigned char
    // matters where char is signed: a one-byte character such as 0xE4 would otherwise count as
    // -28, fail the test and keep its lower case. The helper takes over OnKeyPress, so a handler
    // assigned to that event later replaces the upper-casing.
    e->OnKeyPress = [](TComponent*, char& key) {
        if (static_cast<unsigned char>(key) >= 32) key = ToStrings::AnsiUpperCase(std::string(1, key))[0];
    };
}

// Builds a one-line field of fixed height 21. The form is passed as owner and the frame as parent,
// so position is relative to the frame while the component belongs to the form. A laenge of 0
// leaves the field's length limit untouched. All numbers are design units, given before FormCreate
// scales the form.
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

// Frames sit directly on the form, so x and y are form coordinates; what is placed inside counts
// from the frame's own corner.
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

// The parent decides which radio buttons exclude each other: the four modes share groupmode and
// the two clock buttons share grouputc, so choosing a mode leaves the clock choice alone.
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

// The widgets bound to the model's values.
struct TTextBindung {
    // Pointers to members, not to objects, let one constant table serve any instance of the
    // dialog. LiesFelder and ZeigeFelder walk the same rows in opposite directions, so a row added
    // here is both read and shown.
    TzvEdit* TEingContestStd::*feld;
    std::string TKonfigFelder::*wert;
};
// Each widget named in these tables must exist before the first LiesFelder or ZeigeFelder, because
// both follow the pointers without a null check. That is why the constructor runs Entwurf before
// anything else.
const TTextBindung kTexte[] = {
    {&TEingContestStd::eName, &TKonfigFelder::name},
    {&TEingContestStd::eDatumvon, &TKonfigFelder::datumVon},
    {&TEingContestStd::eDatumbis, &TKonfigFelder::datumBis},
    {&TEingContestStd::eZeitvon, &TKonfigFelder::zeitVon},
    {&TEingContestStd::eZeitbis, &TKonfigFelder::zeitBis},
    {&TEingContestStd::eCall_, &TKonfigFelder::call},
    {&TEingContestStd::eDOK, &TKonfigFelder::dok},
    {&TEingContestStd::eSWL, &TKonfigFelder::swl},
    {&TEingContestStd::ecname, &TKonfigFelder::cname},
    {&TEingContestStd::eStrasse, &TKonfigFelder::strasse},
    {&TEingContestStd::ePLZ, &TKonfigFelder::plz},
    {&TEingContestStd::eOrt, &TKonfigFelder::ort},
    {&TEingContestStd::eLand, &TKonfigFelder::land},
    {&TEingContestStd::eLoc, &TKonfigFelder::loc},
    {&TEingContestStd::eEMail, &TKonfigFelder::email},
    {&TEingContestStd::eQSLw, &TKonfigFelder::qslw},
    {&TEingContestStd::eqslr, &TKonfigFelder::qslr},
    {&TEingContestStd::eJahre, &TKonfigFelder::jahre},
    {&TEingContestStd::edatum, &TKonfigFelder::lizenzDatum},
    {&TEingContestStd::egroupzusatz3, &TKonfigFelder::mrrNummer},
};
struct TBoxBindung {
    TCheckBox* TEingContestStd::*feld;
    bool TKonfigFelder::*wert;
};
const TBoxBindung kBoxen[] = {
    {&TEingContestStd::edatumauto, &TKonfigFelder::datumAuto},
    {&TEingContestStd::ezeitauto, &TKonfigFelder::zeitAuto},
    {&TEingContestStd::eaktrsts, &TKonfigFelder::aktRSTs},
    {&TEingContestStd::eaktrstr, &TKonfigFelder::aktRSTr},
    {&TEingContestStd::eBandauto, &TKonfigFelder::bandAuto},
    {&TEingContestStd::crstsnichtsperren, &TKonfigFelder::rstsNichtSperren},
    {&TEingContestStd::cdoppelqso, &TKonfigFelder::doppelQso},
    {&TEingContestStd::cPrefixmenue, &TKonfigFelder::prefixMenue},
    {&TEingContestStd::checkboxgroupzusatz3, &TKonfigFelder::bausatz},
    {&TEingContestStd::checkboxgroupzusatz3_2, &TKonfigFelder::unikat},
};
// Used with two meanings: in kKnoepfe the bool says whether the button is chosen, in kModusAn
// whether it is enabled.
struct TKnopfBindung {
    TRadioButton* TEingContestStd::*feld;
    bool TKonfigFelder::*wert;
};
// The model keeps one bool per button instead of an index per group. The row order does not
// matter, since ZeigeFelder makes two passes: on a change from cw to ssb the first pass clears
// rcw, the second checks rssb, so the group never has to resolve two chosen buttons.
const TKnopfBindung kKnoepfe[] = {
    {&TEingContestStd::rcw, &TKonfigFelder::cw},
    {&TEingContestStd::rssb, &TKonfigFelder::ssb},
    {&TEingContestStd::rFM, &TKonfigFelder::fm},
    {&TEingContestStd::rPR, &TKonfigFelder::pr},
    {&TEingContestStd::rZeitOrt, &TKonfigFelder::zeitOrt},
    {&TEingContestStd::rZeitUTC, &TKonfigFelder::zeitUTC},
    {&TEingContestStd::rZusatz21, &TKonfigFelder::wertungSingle},
    {&TEingContestStd::rZusatz22, &TKonfigFelder::wertungMulti},
    {&TEingContestStd::rZusatz23, &TKonfigFelder::wertungSWL},
    {&TEingContestStd::eHMja, &TKonfigFelder::frageJa},
    {&TEingContestStd::eHMnein, &TKonfigFelder::frageNein},
};
// The start-mode buttons and whether the model lets them be chosen.
const TKnopfBindung kModusAn[] = {
    {&TEingContestStd::rcw, &TKonfigFelder::cwAn},
    {&TEingContestStd::rssb, &TKonfigFelder::ssbAn},
    {&TEingContestStd::rFM, &TKonfigFelder::fmAn},
    {&TEingContestStd::rPR, &TKonfigFelder::prAn},
};

} // namespace

// Stands outside the unnamed namespace and so can be called from other source files. Only the
// position is set, not a size. Callers keep the returned pointer just where the label is touched
// again, as with leDOK, whose caption ZeigeFelder replaces, and lCallsuffix, which FormCreate
// hides.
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

// Both contest tables and the contest record are held by reference and must outlive the form. The
// engine ctrl_ receives *this while the form has no widgets yet, so it must not call back, for
// instance into Markiere or ZeigeFelder, before Entwurf has run.
TEingContestStd::TEingContestStd(std::uint8_t wie, bool BeimEnde, char contesttyp, TdbContest& kopf,
                                 TdbContest& zus, TContestRec& rec)
    : TzvForm(nullptr), dbContestKopf(kopf), dbContestKopfZus(zus), ContestRec(rec),
      ctrl_(wie, BeimEnde, contesttyp, kopf, zus, rec, *this) {
    Entwurf();
    // The design's texts pass the text table before the engine's texts are bound.
    AfterConstruction();
    FormCreate();
    // Comes last so that the defaults filled in by the engine belong to the remembered state: Esc
    // right after opening then finds no change and closes without a question.
    MerkeGespeichert();
}

TEingContestStd::~TEingContestStd() = default;

std::int32_t TEingContestStd::getDBRef() { return ctrl_.getDBRef(); }

// ---- binding -------------------------------------------------------------------------------------

void TEingContestStd::LiesFelder() {
    // Direction dialog to model: m is the engine's own object, so its former values are
    // overwritten at once. Hidden and disabled widgets are read like the others. Every step that
    // lets the engine work on what the user typed has to call this first.
    TKonfigFelder& m = ctrl_.felder;
    for (const TTextBindung& b : kTexte) (this->*b.feld)->GetValue(m.*b.wert);
    for (const TBoxBindung& b : kBoxen) m.*b.wert = (this->*b.feld)->Checked();
    for (const TKnopfBindung& b : kKnoepfe) m.*b.wert = (this->*b.feld)->Checked();
    m.teilnahmeart = eteilnahmeart->ItemIndex();
    m.teilnahmeartAn = eteilnahmeart->Enabled();
    // Goes one way only: the engine learns whether the clock choice is open, and that takes both
    // buttons enabled. ZeigeFelder does not write it back, unlike teilnahmeartAn.
    m.zeitWahlAn = rZeitOrt->Enabled() && rZeitUTC->Enabled();
    m.stationsZeilen = memogroupzusatz3->Lines().Lines();
}

// Direction model to dialog. Each widget is compared first and written only where it differs, so a
// call with nothing new fires no change events and leaves colours and cursor alone.
void TEingContestStd::ZeigeFelder() {
    const TKonfigFelder& m = ctrl_.felder;
    // The former value is restored rather than false, so a call made while the guard is already up
    // does not lift it for the outer step. While bindet_ is true, eteilnahmeartClick ignores the
    // click events caused by setting the participation kind.
    const bool vorher = bindet_;
    bindet_ = true;
    for (const TTextBindung& b : kTexte) {
        TzvEdit* e = this->*b.feld;
        std::string jetzt;
        e->GetValue(jetzt);
        // Writing an equal text could run OnChange, which paints the field in the window colour
        // and would remove a mark set by Markiere.
        if (jetzt != m.*b.wert) e->SetValue(m.*b.wert);
    }
    for (const TBoxBindung& b : kBoxen)
        if ((this->*b.feld)->Checked() != m.*b.wert) (this->*b.feld)->SetChecked(m.*b.wert);
    for (const TKnopfBindung& b : kModusAn)
        if ((this->*b.feld)->Enabled() != m.*b.wert) (this->*b.feld)->SetEnabled(m.*b.wert);
    // Radio buttons of a group: the ones that go first, then the chosen one.
    for (const bool wert : {false, true})
        for (const TKnopfBindung& b : kKnoepfe)
            if (m.*b.wert == wert && (this->*b.feld)->Checked() != wert) (this->*b.feld)->SetChecked(wert);
    if (rPR->Caption() != m.prText) rPR->SetCaption(m.prText);
    // An empty dokText means that the label keeps its present caption; prText above has no such
    // exception and is taken over even when empty.
    if (!m.dokText.empty() && leDOK->Caption() != m.dokText) leDOK->SetCaption(m.dokText);
    if (eteilnahmeart->Enabled() != m.teilnahmeartAn) eteilnahmeart->SetEnabled(m.teilnahmeartAn);
    if (eteilnahmeart->ItemIndex() != m.teilnahmeart) eteilnahmeart->SetItemIndex(m.teilnahmeart);
    if (memogroupzusatz3->Lines().Lines() != m.stationsZeilen) memogroupzusatz3->Lines().Assign(m.stationsZeilen);
    bindet_ = vorher;
}

// Translates the engine's field names into widgets, so the engine needs no knowledge of the form.
// Computerzeit and Teilnahmeart lead to whole groups, not to single fields. The switch has no
// default; a value without a case falls through to eName, so a new TKonfigFeld needs its own case
// or the name field gets marked in its place.
TWinControl* TEingContestStd::Control(TKonfigFeld feld) {
    switch (feld) {
    case TKonfigFeld::Name: return eName;
    case TKonfigFeld::DatumVon: return eDatumvon;
    case TKonfigFeld::DatumBis: return eDatumbis;
    case TKonfigFeld::ZeitVon: return eZeitvon;
    case TKonfigFeld::ZeitBis: return eZeitbis;
    case TKonfigFeld::Call: return eCall_;
    case TKonfigFeld::Dok: return eDOK;
    case TKonfigFeld::Plz: return ePLZ;
    case TKonfigFeld::Loc: return eLoc;
    case TKonfigFeld::EMail: return eEMail;
    case TKonfigFeld::Computerzeit: return grouputc;
    case TKonfigFeld::Teilnahmeart: return eteilnahmeart;
    case TKonfigFeld::Jahre: return eJahre;
    case TKonfigFeld::Stationsmemo: return memogroupzusatz3;
    }
    return eName;
}

void TEingContestStd::Markiere(TKonfigFeld feld) {
    // The texts the engine changed before the check stand in the fields first, so their
    // change does not wash the colour out.
    ZeigeFelder();
    // The radio group covers most of its frame, so both are painted for the mark to show as one
    // area.
    if (feld == TKonfigFeld::Teilnahmeart) groupteilnahmeart->SetColor(kFehlerFarbe);
    Control(feld)->SetColor(kFehlerFarbe);
}

void TEingContestStd::Fokus(TKonfigFeld feld) {
    // In the VCL, SetFocus on a hidden or disabled control raises an exception. The check turns
    // such a request, or one made before the window is shown, into a call without effect.
    TWinControl* c = Control(feld);
    if (c->CanFocus()) c->SetFocus();
}

// ---- design ------------------------------------------------------------------------------------

void TEingContestStd::Entwurf() {
    SetName("EingContestStd");
    // From here on bounds are design units on a client area of 800 by 690. FormCreate scales the
    // finished design, so a position changed after that must be converted with Wert2ScreenX first.
    Scaled = false;
    SetBorderStyle(TBorderStyle::bsDialog);
    Position = TPosition::poScreenCenter;
    // The form sees keys before the focused control does, so Esc reaches FormKeyDown from any
    // field.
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
    // The contest type is read from the header at the moment of the click, not when the button is
    // built.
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
    // Shares the row at 128 with cPrefixmenue and therefore starts hidden; showing it needs a row
    // of its own. It stays bound through kBoxen, so its value passes between model and box even
    // while it is invisible.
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
    // The field holds one character. Selecting it on a click lets the next key replace it, where a
    // full field would otherwise refuse the key. The length 10 is simply more than the field can
    // contain.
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
    // Markiere paints the whole grouputc frame for Computerzeit; choosing either clock gives the
    // frame its parent's colour back.
    rZeitOrt->OnClick = [this](TComponent*) { grouputc->SetParentColor(true); };
    rZeitUTC->OnClick = [this](TComponent*) { grouputc->SetParentColor(true); };

    // Buttons.
    btnDruck = NeuerButton(this, "btnDruck", "Drucken / E-Log", TzvBitBtnKind::bkGDruck, 562, 560, 230);
    btnDruck->OnClick = [this](TComponent*) { btnDruckClick(); };
    btnstart = NeuerButton(this, "btnstart", "Contest starten", TzvBitBtnKind::bkGStart, 406, 606, 190);
    btnstart->SetDefault(true);
    btnstart->OnClick = [this](TComponent*) { btnstartClick(); };
    btnHilfe = NeuerButton(this, "btnHilfe", "Hilfe", TzvBitBtnKind::bkGHelp, 602, 606, 190);
    // Does nothing as long as no help hook is installed.
    btnHilfe->OnClick = [](TComponent*) {
        if (HelpHook()) HelpHook()(1);
    };
    btnOK = NeuerButton(this, "btnOK", "Beenden", TzvBitBtnKind::bkOK, 406, 644, 190);
    btnOK->OnClick = [this](TComponent*) { btnOKClick(TSpeicherAnlass::Beenden); };
    btnAbbruch = NeuerButton(this, "btnAbbruch", "Abbrechen", TzvBitBtnKind::bkCancel, 602, 644, 190);
    // Closes the modal window without asking, unlike Esc, which asks first if something was
    // changed.
    btnAbbruch->SetModalResult(mrCancel);

    // The fields a save may paint red go back to the window colour once they change.
    for (TzvEdit* e : {eName, eDatumvon, eDatumbis, eCall_, eLoc, ePLZ, eEMail})
        e->OnChange = [e](TComponent*) { e->SetColor(clWindow); };
    // Kept out of the list above because an event holds a single handler: a second assignment
    // would drop the colour reset, so both tasks stand in one lambda.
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
        TKonfigFeld feld;
    };
    for (const Feld& f : {Feld{eDatumvon, &datumvonenter, TKonfigFeld::DatumVon},
                          Feld{eDatumbis, &datumbisenter, TKonfigFeld::DatumBis},
                          Feld{eZeitvon, &zeitvonenter, TKonfigFeld::ZeitVon},
                          Feld{eZeitbis, &zeitbisenter, TKonfigFeld::ZeitBis}}) {
        // f is captured by copy, since the list it comes from ends with the loop while the
        // handlers run much later. The copy carries a pointer to a string of the form itself, so
        // OnExit finds the text that OnEnter stored.
        f.e->OnEnter = [f](TComponent*) { *f.alt = f.e->Text(); };
        f.e->OnExit = [this, f](TComponent*) { DatumZeitVerlassen(f.feld, *f.alt); };
    }

    EntwurfDruckMenue();
}

// One round trip: the typed text goes into the model, the engine works on it with the text from
// entering as comparison, and the result returns to the fields. Without the first step the engine
// would see old values and ZeigeFelder would overwrite the entry.
void TEingContestStd::DatumZeitVerlassen(TKonfigFeld feld, const std::string& alt) {
    LiesFelder();
    ctrl_.DatumZeitVerlassen(feld, alt);
    ZeigeFelder();
}

// ---- creation ------------------------------------------------------------------------------------

void TEingContestStd::FormCreate() {
    // Scaling precedes all layout steps below: they add offsets converted by Wert2ScreenX to
    // positions that are already scaled.
    Scaled = ToWinskal::Skal10(this);
    eCallSuffix->SetVisible(false);
    lCallsuffix->SetVisible(false);
    eCall_->SetEnabled(true);
    eCall_->SetReadOnly(false);

    // The engine fills the model: header defaults, period, fields, the participation kind
    // and its reaction, the extra question.
    ctrl_.Oeffnen();
    // m is a reference and follows later changes of the model; k is a copy, taken only after the
    // engine has set the header defaults.
    const TKonfigFelder& m = ctrl_.felder;
    const TContestKopf k = dbContestKopf.getRecKopf();

    // Participation kinds: two columns for more than seven.
    bindet_ = true;
    // The entries keep the order of m.kategorien, so the ItemIndex read by LiesFelder is the
    // position in that list. They must be in place before ZeigeFelder sets the index, and bindet_
    // keeps a click event raised meanwhile from reaching the engine.
    for (const std::string& kategorie : m.kategorien) eteilnahmeart->Items().Add(kategorie);
    bindet_ = false;
    if (eteilnahmeart->Items().Count() > 7) eteilnahmeart->SetColumns(2);

    // Call-only entry: the clock options are the program's.
    if (k.nurCall) {
        // Locked boxes stay bound: LiesFelder still reads them, so the model keeps their values
        // although the user cannot change them.
        edatumauto->SetEnabled(false);
        ezeitauto->SetEnabled(false);
        eBandauto->SetEnabled(false);
        eaktrsts->SetEnabled(true);
        eaktrstr->SetEnabled(true);
    }

    // Evaluation.
    ZeigeAuswertung();
    FuelleAuswertung();
    cwebabfrageLoc->SetVisible(false);
    cwebabfrageName->SetVisible(false);

    // The extra fields of the kind, then every value.
    ZusatzEinrichten();
    ZeigeFelder();

    // Caption and end mode.
    const std::string name = "\"" + ContestRec.Druckcaption + "\"";
    SetCaption(name + "  " + TextUebersetzen("Contest-Konfiguration"));
    // At the end of a contest only confirming is offered: start and cancel disappear, and Enter
    // moves from btnstart to btnOK. Esc still works through FormKeyDown.
    if (ctrl_.BeimEnde) {
        btnstart->SetDefault(false);
        btnOK->SetDefault(true);
        SetActiveControl(btnOK);
        btnstart->SetVisible(false);
        btnAbbruch->SetVisible(false);
        SetCaption(name);
    }
    // The band follows the time only where the contest has timed bands.
    if (!(ContestRec.BandBisZeit[1].band[1] != '\0' && ContestRec.ZeitBandAuto)) eBandauto->SetVisible(false);

    // Layout by contest kind, then the look.
    auto versetze = [this](std::initializer_list<TControl*> cs, int dy) {
        // dy is a design distance, negative for upwards, and is converted before it is added to
        // the scaled position.
        for (TControl* c : cs) c->SetTop(c->Top() + Wert2ScreenX(dy, false));
    };
    auto hoeher = [this](std::initializer_list<TControl*> cs, int dh) {
        for (TControl* c : cs) c->SetHeight(c->Height() + Wert2ScreenX(dh, false));
    };
    const char contesttyp = ctrl_.contesttyp;
    const bool kleinP = contesttyp == 'P' && !GroupFrage->Visible();
    if (contesttyp == 'E' || kleinP) {
        // d3 is always d2 less the 20 by which groupProgramm shrinks, so its lower edge, the
        // right-hand controls and the window edge rise together. For 'E' the frame goes from 476
        // to 376 and from 206 to 186 high, ending at 562 in a window of 570; the gap of 8 stays as
        // it was. Change one of these values only together with the others.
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
    // Must follow FormLayout, because it measures the final positions and heights; a later move of
    // the rows could undo the spacing.
    ProgrammZeilenAuseinander();
}

// The program settings' rows apart and under the frame's caption. Scaled down to a low
// screen the rows come closer than a check box's box and caption need: each row then
// begins below its frame's caption line and a little below the row above, and a check
// box is as high as its box and caption need. Where the rows have room, nothing moves.
void TEingContestStd::ProgrammZeilenAuseinander() {
    std::vector<TControl*> cs;
    // Hidden controls are left out, or the hidden box in the row of cPrefixmenue would take part
    // in the spacing.
    for (int i = 0; i < groupProgramm->ControlCount(); ++i)
        if (TControl* c = groupProgramm->Controls(i); c->Visible()) cs.push_back(c);
    // Rows are recognised by ascending Top, since the inner loop below stops at the first control
    // beyond the span. The stable sort keeps controls of equal height in their original order.
    std::stable_sort(cs.begin(), cs.end(), [](const TControl* a, const TControl* b) { return a->Top() < b->Top(); });
    // At least one pixel, even where scaling would round the gap down to nothing.
    const int abstand = std::max(1, Wert2ScreenX(2, false));
    // A label stands a few pixels lower than the field beside it: one row.
    const int zeilenSpanne = Wert2ScreenX(6, false);
    // frei is the first vertical position the next row may use, starting below the frame's
    // caption.
    int frei = groupProgramm->InhaltOben() + abstand;
    for (std::size_t i = 0; i < cs.size();) {
        // oben is saved before anything moves, so the row test compares unmoved positions. The
        // label at 176 and the field at 172 are one row, as 176 is within 172 + 6; boxes 18 apart
        // are not. The inner loop takes at least the control at i, which is why the outer loop
        // needs no step of its own.
        const int oben = cs[i]->Top();
        // Rows are pushed down, never up, and all controls of a row by the same amount. With a gap
        // of 2, a box at 38 that grows from 14 to 17 ends at 55, so frei becomes 57; a next row at
        // 52 moves by 5, one at 60 stays.
        const int versatz = std::max(0, frei - oben);
        int unten = frei;
        for (; i < cs.size() && cs[i]->Top() <= oben + zeilenSpanne; ++i) {
            TControl* c = cs[i];
            if (auto* box = dynamic_cast<TCheckBox*>(c); box && box->Height() < box->NoetigeHoehe())
                box->SetHeight(box->NoetigeHoehe());
            if (versatz > 0) c->SetTop(c->Top() + versatz);
            // Taken after growing and moving, so the added height also pushes the rows below.
            unten = std::max(unten, c->Top() + c->Height());
        }
        frei = unten + abstand;
    }
}

// ---- participation kind ----------------------------------------------------------------------------

void TEingContestStd::eteilnahmeartClick() {
    // The engine chose the kind itself while its model is bound.
    if (bindet_) return;
    // Passes keiner as the occasion, where the button itself passes Beenden. The frame's colour is
    // reset after this call, so a mark the call leaves on the frame goes as well.
    btnOKClick(TSpeicherAnlass::keiner);
    groupteilnahmeart->SetParentColor(true);
    // The engine reacts to the index in the model, so the fields are read again before it is
    // asked. ZeigeFelder then shows the outcome under the bindet_ guard, which keeps a changed
    // index from starting this handler a second time.
    LiesFelder();
    ctrl_.TeilnahmeartGewaehlt();
    ZeigeFelder();
    ZeigeAuswertung();
}

// ---- keys ----------------------------------------------------------------------------------------------

void TEingContestStd::MerkeGespeichert() {
    // The snapshot is taken from the widgets, as in Geaendert, so both sides of the later
    // comparison have gone through the same reading.
    LiesFelder();
    gespeichert_ = ctrl_.felder;
}

// Not a pure query: it overwrites the engine's model with the current contents of the fields
// before comparing.
bool TEingContestStd::Geaendert() {
    LiesFelder();
    return ctrl_.felder != gespeichert_;
}

void TEingContestStd::FormKeyDown(std::uint16_t& key) {
    if (key != kEscape) return;
    // Clearing the key keeps the focused control from handling the same Esc. If the user agrees to
    // the question below, btnOK is clicked, so the changes take the same route as with the button.
    key = 0;
    // Nothing to apply: the window closes as No would close it.
    if (!Geaendert()) SetModalResult(mrCancel);
    else if (ToMessages::zvJaNeinFrage("", "", TextUebersetzen("Änderungen übernehmen?"), false))
        btnOK->Click();
    else
        SetModalResult(mrCancel);
}

// ---- the routine and the hook ------------------------------------------------------------------------

std::int32_t ZeigeContestKonfiguration(TContestRec& contestRec, std::uint8_t wie, bool BeimEnde, char contesttyp,
                                       TdbContest& dbContestKopf, TdbContest& dbContestKopfZus) {
    // The record must be filled before the form is built, since FormCreate already takes caption,
    // bands and layout from it. Both steps stand outside the try block: an exception there reaches
    // the caller, while one from the shown window ends as 0.
    TContestFkt::InitContestRec(contestRec, dbContestKopf, contesttyp, wie != 0);
    TEingContestStd form(wie, BeimEnde, contesttyp, dbContestKopf, dbContestKopfZus, contestRec);
    try {
        // Only mrOk yields the record reference; any other way of closing returns 0, which callers
        // must take as no contest chosen.
        if (form.ShowModal() == mrOk) return form.getDBRef();
    } catch (...) {
        // A failure while the window is shown counts as cancel.
    }
    return 0;
}

std::int32_t TKonfigContestFenster::ZeigeContestKonfiguration(std::uint8_t wie, bool BeimEnde, char contesttyp,
                                                             TdbContest& dbContestKopf,
                                                             TdbContest& dbContestKopfZus) {
    // The leading :: is required: inside this class the plain name finds the member function
    // itself, not the free routine with the additional record parameter.
    return ::ZeigeContestKonfiguration(LebenderContestRec(), wie, BeimEnde, contesttyp, dbContestKopf,
                                       dbContestKopfZus);
}
