/*
 * Builds the participant dialog in code and moves its values between the controls and a
 * TUhfTeilnehmerDaten. ZeigeUhfteilnehmer creates the form, fills it through DatenInForm, runs it
 * modally and reads it back through DatenAusForm only after mrOk. The plain edits pass through the
 * table kFelder in both directions, while the two combo boxes, the memo and the check box are
 * copied by hand. Both copies follow the control pointers without a check, so the constructor has
 * to create each control first.
 */
#include "app/uhfteilnehmer.h"

#include "kit/look.h"
#include "kit/scaling.h"

#include <tuple>
#include <utility>

using namespace zv::vcl;

namespace {

// Distance from the top of one row to the next; with controls 21 high it leaves a gap of 5.
constexpr int kZeile = 26;

// Only a copy of the form's font is made bold. The rows set the form's own font on their labels
// and controls, so the bold type stays with the box's caption.
TGroupBox* Gruppe(TzvForm* f, const char* name, const char* caption, int l, int t, int w, int h) {
    auto* g = new TGroupBox(f);
    g->SetName(name);
    g->SetParent(f);
    g->SetBounds(l, t, w, h);
    g->SetCaption(caption);
    TFont font = f->Font();
    font.Style.bold = true;
    g->SetFont(font);
    return g;
}

// The name comes as a std::string because Zeile composes it at run time.
TLabel* Beschriftung(TzvForm* f, TWinControl* parent, const std::string& name, const char* caption, int l, int t) {
    auto* lb = new TLabel(f);
    lb->SetName(name);
    lb->SetParent(parent);
    lb->SetFont(f->Font());
    lb->SetBounds(l, t, 0, 0);
    lb->SetCaption(caption);
    return lb;
}

// One labelled row of a group: the label on the left, the control from x = 112 on.
template <class T>
T* Zeile(TzvForm* f, TGroupBox* g, const char* name, const char* caption, int row, int breite) {
    // Row 0 starts 20 below the top of the box to clear the caption. Row 8, the last one of
    // gTeilnehmer, starts at 20 + 8 * 26 = 228 and ends at 249, inside the box height of 266; a
    // further row needs a taller box.
    const int top = 20 + row * kZeile;
    // The label takes the control's name with an "l" in front, so pcall gets lpcall.
    Beschriftung(f, g, std::string("l") + name, caption, 10, top + 3);
    auto* c = new T(f);
    c->SetName(name);
    c->SetParent(g);
    c->SetFont(f->Font());
    c->SetBounds(112, top, breite, 21);
    return c;
}

// The edits and the values they show.
using TFeld = std::pair<TEdit* Tuhfteilnehmer::*, std::string TUhfTeilnehmerDaten::*>;
// An edit added to the form needs its pair here, otherwise it is neither filled nor read back. The
// combo boxes are left out because they also need their lists and a selection.
const TFeld kFelder[] = {
    {&Tuhfteilnehmer::pcall, &TUhfTeilnehmerDaten::pcall},   {&Tuhfteilnehmer::ploc, &TUhfTeilnehmerDaten::ploc},
    {&Tuhfteilnehmer::padr1, &TUhfTeilnehmerDaten::padr1},   {&Tuhfteilnehmer::padr2, &TUhfTeilnehmerDaten::padr2},
    {&Tuhfteilnehmer::pclub1, &TUhfTeilnehmerDaten::pclub1}, {&Tuhfteilnehmer::pclub2, &TUhfTeilnehmerDaten::pclub2},
    {&Tuhfteilnehmer::remail, &TUhfTeilnehmerDaten::remail}, {&Tuhfteilnehmer::rname, &TUhfTeilnehmerDaten::rname},
    {&Tuhfteilnehmer::radr1, &TUhfTeilnehmerDaten::radr1},   {&Tuhfteilnehmer::radr2, &TUhfTeilnehmerDaten::radr2},
    {&Tuhfteilnehmer::rpoco, &TUhfTeilnehmerDaten::rpoco},   {&Tuhfteilnehmer::rcoun, &TUhfTeilnehmerDaten::rcoun},
    {&Tuhfteilnehmer::rcity, &TUhfTeilnehmerDaten::rcity},   {&Tuhfteilnehmer::mope1, &TUhfTeilnehmerDaten::mope1},
    {&Tuhfteilnehmer::mope2, &TUhfTeilnehmerDaten::mope2},   {&Tuhfteilnehmer::rpower, &TUhfTeilnehmerDaten::rpower},
    {&Tuhfteilnehmer::rtrx, &TUhfTeilnehmerDaten::rtrx},     {&Tuhfteilnehmer::rant, &TUhfTeilnehmerDaten::rant},
};

} // namespace

Tuhfteilnehmer::Tuhfteilnehmer(TComponent* aowner) : TzvForm(aowner) {
    SetName("uhfteilnehmer");
    SetCaption("VHF/UHF-Contest");
    SetBorderStyle(TBorderStyle::bsDialog);
    Position = TPosition::poScreenCenter;
    TFont font;
    font.Name = "Arial";
    font.Height = 12;
    SetFont(font);
    SetClientWidth(640);
    SetClientHeight(446);

    gTeilnehmer = Gruppe(this, "gTeilnehmer", "Teilnehmer", 8, 8, 308, 266);
    pcall = Zeile<TEdit>(this, gTeilnehmer, "pcall", "Call", 0, 184);
    ploc = Zeile<TEdit>(this, gTeilnehmer, "ploc", "Locator", 1, 184);
    padr1 = Zeile<TEdit>(this, gTeilnehmer, "padr1", "Adresszeile 1", 2, 184);
    padr2 = Zeile<TEdit>(this, gTeilnehmer, "padr2", "Adresszeile 2", 3, 184);
    psect = Zeile<TComboBox>(this, gTeilnehmer, "psect", "Wertungs- gruppe:", 4, 184);
    pband = Zeile<TComboBox>(this, gTeilnehmer, "pband", "Band", 5, 184);
    pclub1 = Zeile<TEdit>(this, gTeilnehmer, "pclub1", "Club", 6, 184);
    // This text and the "DL" of rcoun last only until DatenInForm, which writes the data's value
    // over them even when that is empty.
    pclub1->SetText("DARC");
    pclub2 = Zeile<TEdit>(this, gTeilnehmer, "pclub2", "DOK", 7, 184);
    remail = Zeile<TEdit>(this, gTeilnehmer, "remail", "EMail", 8, 184);
    psect->DropDownCount = 16;
    pband->DropDownCount = 16;

    gZustaendig = Gruppe(this, "gZustaendig", "zuständiger Funkamateur", 324, 8, 308, 188);
    rname = Zeile<TEdit>(this, gZustaendig, "rname", "Name", 0, 184);
    radr1 = Zeile<TEdit>(this, gZustaendig, "radr1", "Adresszeile 1", 1, 184);
    radr2 = Zeile<TEdit>(this, gZustaendig, "radr2", "Adresszeile 2", 2, 184);
    rpoco = Zeile<TEdit>(this, gZustaendig, "rpoco", "PLZ", 3, 184);
    rcoun = Zeile<TEdit>(this, gZustaendig, "rcoun", "Land", 4, 184);
    rcoun->SetText("DL");
    rcity = Zeile<TEdit>(this, gZustaendig, "rcity", "Stadt", 5, 184);

    gMehrmann = Gruppe(this, "gMehrmann", "Mehrmann", 324, 202, 308, 96);
    Beschriftung(this, gMehrmann, "lmope", "Teilnehmer (Rufzeichen mit ; trennen)", 10, 20);
    // These two edits share the one label above them and use nearly the full box width, so they do
    // not go through Zeile. The tuple holds the address of each member, which lets the loop store
    // the new control in it.
    for (auto [feld, name, top] : {std::tuple{&mope1, "mope1", 40}, std::tuple{&mope2, "mope2", 66}}) {
        *feld = new TEdit(this);
        (*feld)->SetName(name);
        (*feld)->SetParent(gMehrmann);
        (*feld)->SetFont(font);
        (*feld)->SetBounds(10, top, 286, 21);
    }

    gStation = Gruppe(this, "gStation", "Station", 8, 280, 308, 104);
    rpower = Zeile<TEdit>(this, gStation, "rpower", "Power", 0, 184);
    rtrx = Zeile<TEdit>(this, gStation, "rtrx", "TRX", 1, 184);
    rant = Zeile<TEdit>(this, gStation, "rant", "Ant.", 2, 184);

    lremarks = Beschriftung(this, this, "lremarks", "Bemerkungen, Ausrüstung", 326, 304);
    rremarks = new TMemo(this);
    rremarks->SetName("rremarks");
    rremarks->SetParent(this);
    rremarks->SetBounds(324, 322, 308, 62);
    rremarks->SetWordWrap(false);

    cspeichern = new TCheckBox(this);
    cspeichern->SetName("cspeichern");
    cspeichern->SetParent(this);
    cspeichern->SetBounds(10, 396, 400, 18);
    cspeichern->SetCaption("Adresse als eigene Standardadresse speichern");

    btnok = new TzvBitBtn(this);
    btnok->SetName("btnok");
    btnok->SetParent(this);
    btnok->SetzvKind(TzvBitBtnKind::bkOK);
    btnok->SetCaption("OK");
    btnok->SetDefault(true);
    // ZeigeUhfteilnehmer takes the values over on exactly this result.
    btnok->SetModalResult(mrOk);
    btnok->SetBounds(440, 408, 92, 28);
    btnabbruch = new TzvBitBtn(this);
    btnabbruch->SetName("btnabbruch");
    btnabbruch->SetParent(this);
    btnabbruch->SetzvKind(TzvBitBtnKind::bkCancel);
    btnabbruch->SetzvKindVo5(TzvBitBtnKind::bkKAbbruch);
    btnabbruch->SetCaption("Abbruch");
    btnabbruch->SetBounds(540, 408, 92, 28);

    // The scaling and layout wait for OnCreate, which is set last, when all the controls exist.
    OnCreate = [this](TComponent*) { FormCreate(); };
}

void Tuhfteilnehmer::FormCreate() {
    Scaled = ToWinskal::Skal10(this);
    ToLayout::FormVo4(this, true, true, true, nullptr);
}

void Tuhfteilnehmer::DatenInForm(const TUhfTeilnehmerDaten& d) {
    // An empty caption in the data keeps the title the constructor gave.
    if (!d.caption.empty()) SetCaption(d.caption);
    // The lists have to be filled before the presets are looked up, since IndexOf searches them.
    psect->Items().Assign(d.sektionen);
    pband->Items().Assign(d.baender);
    for (const auto& [e, s] : kFelder) (this->*e)->SetText(d.*s);
    // The boxes are editable: a preset that is no entry of the list shows as typed text.
    for (const auto& [c, s] : {std::pair{psect, &d.psect}, std::pair{pband, &d.pband}}) {
        const int i = c->Items().IndexOf(*s);
        if (i >= 0) c->SetItemIndex(i);
        else c->SetText(*s);
    }
    rremarks->SetText(d.rremarks);
    cspeichern->SetChecked(d.cspeichern);
}

// Writes back only what the user can change; the caption and the two lists in d stay as they are.
// Texts are taken as typed, without trimming or checking.
void Tuhfteilnehmer::DatenAusForm(TUhfTeilnehmerDaten& d) const {
    for (const auto& [e, s] : kFelder) d.*s = (this->*e)->Text();
    d.psect = psect->Text();
    d.pband = pband->Text();
    d.rremarks = rremarks->Text();
    d.cspeichern = cspeichern->Checked();
}

bool ZeigeUhfteilnehmer(TUhfTeilnehmerDaten& d) {
    auto form = CreateForm<Tuhfteilnehmer>(nullptr);
    form->DatenInForm(d);
    if (form->ShowModal() != mrOk) return false;
    form->DatenAusForm(d);
    return true;
}
