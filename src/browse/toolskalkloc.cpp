/*
 * Calculates distance and bearing between two locators and converts between locators and
 * coordinates in three notations: degrees with minutes and seconds, degrees with decimal minutes,
 * and decimal degrees. A calculating button copies the form into a fresh record, lets one
 * controller method change it and writes the record back, so the record keeps no state between
 * presses. What does last is suebernahme in the controller, set by the latest locator search and
 * returned by ZeigeKalkloc after mrOk. Directions travel as letters, picked from combo box
 * positions on the way in and turned into words on the way out.
 */
#include "browse/toolskalkloc.h"

#include "base/messages.h"
#include "base/strings.h"
#include "base/texttable.h"
#include "kit/look.h"
#include "kit/scaling.h"
#include "platform/vcl/containers.h"
#include "reference/locator.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

using namespace zv::vcl;

namespace {

// Whole minutes and seconds of a decimal fraction: every fraction is cut, never rounded.
void teile(double dezimalMinuten, int& m, int& s) {
    // 30.75 gives 30 minutes and 45 seconds; 12.99 gives 12 and 59, since 59.4 is cut.
    m = static_cast<int>(std::trunc(dezimalMinuten));
    s = static_cast<int>(std::trunc((dezimalMinuten - std::trunc(dezimalMinuten)) * 60.0));
}

std::string gradText(int g, const char* einheit) { return std::to_string(g) + " " + einheit; }

// The direction word of a letter; nullopt for a letter that leaves the label as it was.
void setzeRichtung(char c, std::string& label) {
    switch (c) {
    case 'E':
    // Both E and O stand for east, while the '\0' left by an empty locator falls to the default
    // case and keeps the old word.
    case 'O': label = TextUebersetzen("Ost"); break;
    case 'W': label = TextUebersetzen("West"); break;
    case 'N': label = TextUebersetzen("Nord"); break;
    case 'S': label = TextUebersetzen("Süd"); break;
    default: break;
    }
}

// Reads a whole text as a number, with comma or point as decimal mark. Text left unread, a value
// out of range or no number at all gives 0: "12,5" is 12.5 as double, but as std::int32_t the
// reading stops at the point and the answer is 0.
template <class T>
T liesZahl(const std::string& text) {
    std::string t = ToStrings::trim(text);
    std::replace(t.begin(), t.end(), ',', '.');
    T wert{};
    const char* a = t.data();
    // std::from_chars does not accept a leading plus sign, so it is stepped over here.
    if (!t.empty() && *a == '+') ++a;
    const auto [ende, fehler] = std::from_chars(a, t.data() + t.size(), wert);
    // Comparing ende with the end of the text is what rejects "12x", which from_chars would
    // otherwise accept as 12.
    return fehler == std::errc() && ende == t.data() + t.size() ? wert : T{};
}

} // namespace

// Both ends count, so 60 itself is accepted.
bool KalklocMinutenOk(double wert) { return wert >= 0 && wert <= 60; }
std::int32_t KalklocGanzzahl(const std::string& text) { return liesZahl<std::int32_t>(text); }
double KalklocZahl(const std::string& text) { return liesZahl<double>(text); }

// ---- conversions --------------------------------------------------------------------------------

std::string TToolKalkLocFkt::GetLocFromGMS(int breite_g, int breite_m, int breite_s, char breite_richt, int laenge_g,
                                           int laenge_m, int laenge_s, char laenge_richt) {
    // Six zeros are taken as fields left empty and give an empty locator, whatever the direction
    // letters say.
    if (breite_g == 0 && breite_m == 0 && breite_s == 0 && laenge_g == 0 && laenge_m == 0 && laenge_s == 0) return {};
    std::string loc;
    // GradEx2Loc takes longitude before latitude, the reverse of this method's parameters; swapped
    // arguments would still compile.
    ToLocator::GradEx2Loc(laenge_g, laenge_m, laenge_s, breite_g, breite_m, breite_s, laenge_richt, breite_richt, loc);
    return loc;
}

std::string TToolKalkLocFkt::GetLocFromGM(int breite_g, double breite_m, char breite_richt, int laenge_g,
                                          double laenge_m, char laenge_richt) {
    if (breite_g == 0 && breite_m == 0 && laenge_g == 0 && laenge_m == 0) return {};
    int bm = 0, bs = 0, lm = 0, ls = 0;
    // The decimal minutes are split first, as GradEx2Loc is given whole minutes and seconds.
    if (breite_m != 0) teile(breite_m, bm, bs);
    if (laenge_m != 0) teile(laenge_m, lm, ls);
    std::string loc;
    ToLocator::GradEx2Loc(laenge_g, lm, ls, breite_g, bm, bs, laenge_richt, breite_richt, loc);
    return loc;
}

std::string TToolKalkLocFkt::GetLocFromG(double breite_g, char breite_richt, double laenge_g, char laenge_richt) {
    if (breite_g == 0 && laenge_g == 0) return {};
    // The sign stays with the degrees, as the minutes come from the absolute value: -48.53125
    // gives g = -48 and min = 31.875, then m = 31 and s = 52, the half second being cut.
    auto zerlege = [](double v, int& g, int& m, int& s) {
        g = static_cast<int>(std::trunc(v));
        const double min = (std::fabs(v) - std::trunc(std::fabs(v))) * 60.0;
        m = s = 0;
        if (min != 0) teile(min, m, s);
    };
    int bg, bm, bs, lg, lm, ls;
    zerlege(breite_g, bg, bm, bs);
    zerlege(laenge_g, lg, lm, ls);
    std::string loc;
    ToLocator::GradEx2Loc(lg, lm, ls, bg, bm, bs, laenge_richt, breite_richt, loc);
    return loc;
}

namespace {
// Takes the answers of Loc2GradEx: L fields for longitude and B fields for latitude, as whole
// degrees, minutes and seconds, as decimal minutes (Lmd, Bmd) and as decimal degrees (gl, gb). The
// other values count only when ok is true.
struct Mitte {
    int Lg = 0, Lm = 0, Ls = 0, Bg = 0, Bm = 0, Bs = 0;
    double gl = 0, gb = 0, Lmd = 0, Bmd = 0;
    char LRicht = ' ', BRicht = ' ';
    bool ok = false;
};
// One call yields the three notations together, so the readers below differ just in the fields
// they pick.
Mitte mitte(const std::string& loc) {
    Mitte m;
    m.ok = ToLocator::Loc2GradEx(loc, m.Lg, m.Lm, m.Ls, m.Bg, m.Bm, m.Bs, m.gl, m.gb, m.Lmd, m.Bmd, m.LRicht, m.BRicht,
                                 false);
    return m;
}
} // namespace

// There are three outcomes: a blank locator answers true and leaves the outputs as the caller set
// them, an invalid one answers false with zeros and blank letters, a good one fills them. Callers
// therefore have to initialise their variables.
bool TToolKalkLocFkt::GetKoordinatenGMS(const std::string& loc, int& breite_g, int& breite_m, int& breite_s,
                                        int& laenge_g, int& laenge_m, int& laenge_s, char& breite_richt,
                                        char& laenge_richt) {
    if (ToStrings::trim(loc).empty()) return true;
    const Mitte m = mitte(loc);
    if (!m.ok) {
        breite_g = breite_m = breite_s = laenge_g = laenge_m = laenge_s = 0;
        breite_richt = laenge_richt = ' ';
        return false;
    }
    // std::abs removes a sign, since the direction letter already names the hemisphere.
    breite_g = std::abs(m.Bg), breite_m = m.Bm, breite_s = m.Bs;
    laenge_g = std::abs(m.Lg), laenge_m = m.Lm, laenge_s = m.Ls;
    breite_richt = m.BRicht, laenge_richt = m.LRicht;
    return true;
}

// Blank and invalid locators are treated as in GetKoordinatenGMS; the minutes keep their decimals
// and there are no seconds.
bool TToolKalkLocFkt::GetKoordinatenGM(const std::string& loc, int& breite_g, double& breite_m, int& laenge_g,
                                       double& laenge_m, char& breite_richt, char& laenge_richt) {
    if (ToStrings::trim(loc).empty()) return true;
    const Mitte m = mitte(loc);
    if (!m.ok) {
        breite_g = laenge_g = 0;
        breite_m = laenge_m = 0;
        breite_richt = laenge_richt = ' ';
        return false;
    }
    breite_g = std::abs(m.Bg), breite_m = m.Bmd;
    laenge_g = std::abs(m.Lg), laenge_m = m.Lmd;
    breite_richt = m.BRicht, laenge_richt = m.LRicht;
    return true;
}

bool TToolKalkLocFkt::GetKoordinatenG(const std::string& loc, double& breite_g, double& laenge_g, char& breite_richt,
                                      char& laenge_richt) {
    if (ToStrings::trim(loc).empty()) return true;
    const Mitte m = mitte(loc);
    if (!m.ok) {
        breite_g = laenge_g = 0;
        breite_richt = laenge_richt = ' ';
        return false;
    }
    // Here the decimal degrees carry the whole position, so the minute fields stay unread.
    breite_g = std::fabs(m.gb), laenge_g = std::fabs(m.gl);
    breite_richt = m.BRicht, laenge_richt = m.LRicht;
    return true;
}

// ---- calculations on the dialog record ----------------------------------------------------------

void TToolsKalklocCtrl::BerechneEntfernung(TToolsKalklocCtrlRec& R) const {
    double entf = 0, beam = 0;
    if (!Locator().LocLoc2Entf(R.eLoc1_s, R.eLoc2_s, entf, beam, "")) {
        // Zeroed again in case the failed call wrote to them; the labels then show zeros and not
        // the previous result.
        entf = beam = 0;
        ToMessages::zvFehler(TextUebersetzen("Ungültige Eingabe: Entfernung kann nicht berechnet werden."));
    }
    R.lQRB_s = ToStrings::Str(static_cast<Extended>(entf), 7, 0, ',');
    R.lBeam_s = ToStrings::Str(static_cast<Extended>(beam), 3, 2, ',');
}

void TToolsKalklocCtrl::Koordinaten1(TToolsKalklocCtrlRec& R) const {
    R.loc1_s = R.eKLoc1_s;
    // These starting values are what an empty locator shows: GetKoordinatenGMS leaves them alone,
    // the labels read "0 grd", "0 min" and "0 sec", and '\0' keeps the direction words.
    int bg = 0, bm = 0, bs = 0, lg = 0, lm = 0, ls = 0;
    char br = '\0', lr = '\0';
    if (!TToolKalkLocFkt::GetKoordinatenGMS(R.loc1_s, bg, bm, bs, lg, lm, ls, br, lr)) {
        ToMessages::zvFehler("Ungültige Eingabe: Koordinaten können nicht ermittelt werden");
        // Leaving before the labels are assigned keeps the earlier results on the form, because
        // lauf had read them into R.
        return;
    }
    R.lKBgrad1_s = gradText(bg, "grd"), R.lKBmin1_s = gradText(bm, "min"), R.lKBsec1_s = gradText(bs, "sec");
    R.lKLgrad1_s = gradText(lg, "grd"), R.lKLmin1_s = gradText(lm, "min"), R.lKLsec1_s = gradText(ls, "sec");
    setzeRichtung(lr, R.llricht1_s);
    setzeRichtung(br, R.lbricht1_s);
}

// Works like Koordinaten1, but with decimal minutes. loc1_s serves the three conversions in turn;
// its 1 does not tie it to the first group.
void TToolsKalklocCtrl::Koordinaten2(TToolsKalklocCtrlRec& R) const {
    R.loc1_s = R.eKLoc2_s;
    int bg = 0, lg = 0;
    double bm = 0, lm = 0;
    char br = '\0', lr = '\0';
    if (!TToolKalkLocFkt::GetKoordinatenGM(R.loc1_s, bg, bm, lg, lm, br, lr)) {
        ToMessages::zvFehler(TextUebersetzen("Ungültige Eingabe: Koordinaten können nicht ermittelt werden"));
        return;
    }
    R.lKBgrad2_s = gradText(bg, "grd"), R.lKBmin2_s = ToStrings::Str(static_cast<Extended>(bm), 4, 3, ',') + " min";
    R.lKLgrad2_s = gradText(lg, "grd"), R.lKLmin2_s = ToStrings::Str(static_cast<Extended>(lm), 4, 3, ',') + " min";
    setzeRichtung(lr, R.llricht2_s);
    setzeRichtung(br, R.lbricht2_s);
}

// Decimal degrees need one figure per axis, so only the degree labels and direction words of the
// third group are filled.
void TToolsKalklocCtrl::Koordinaten3(TToolsKalklocCtrlRec& R) const {
    R.loc1_s = R.eKLoc3_s;
    double bg = 0, lg = 0;
    char br = '\0', lr = '\0';
    if (!TToolKalkLocFkt::GetKoordinatenG(R.loc1_s, bg, lg, br, lr)) {
        ToMessages::zvFehler(TextUebersetzen("Ungültige Eingabe: Koordinaten können nicht ermittelt werden"));
        return;
    }
    R.lKBgrad3_s = ToStrings::Str(static_cast<Extended>(bg), 4, 3, ',') + " grd";
    R.lKLgrad3_s = ToStrings::Str(static_cast<Extended>(lg), 4, 3, ',') + " grd";
    setzeRichtung(lr, R.llricht3_s);
    setzeRichtung(br, R.lbricht3_s);
}

namespace {
// The number is the combo box position: 1 is the second entry, "Süd". Any other value, also the -1
// of an empty selection, means north.
char breiteRichtung(std::int32_t i) { return i == 1 ? 'S' : 'N'; }
// The second entry "Ost" gives 'O'; anything else is west.
char laengeRichtung(std::int32_t i) { return i == 1 ? 'O' : 'W'; }
} // namespace

void TToolsKalklocCtrl::GetLoc1(TToolsKalklocCtrlRec& R) {
    R.lsloc1_s = TToolKalkLocFkt::GetLocFromGMS(R.esbgrad1_i, R.esbmin1_i, R.esbsec1_i, breiteRichtung(R.eSBRicht1_i),
                                                R.eslgrad1_i, R.eslmin1_i, R.eslsec1_i, laengeRichtung(R.eSLRicht1_i));
    // Each search overwrites this, so the locator taken over is the one searched last, in
    // whichever notation.
    suebernahme = R.lsloc1_s;
}

void TToolsKalklocCtrl::GetLoc2(TToolsKalklocCtrlRec& R) {
    R.lsloc2_s = TToolKalkLocFkt::GetLocFromGM(R.esbgrad2_i, R.esbmin2_d, breiteRichtung(R.eSBRicht2_i), R.eslgrad2_i,
                                               R.eslmin2_d, laengeRichtung(R.eSLRicht2_i));
    suebernahme = R.lsloc2_s;
}

// No minutes or seconds are passed here: GetLocFromG splits the decimal degrees itself.
void TToolsKalklocCtrl::GetLoc3(TToolsKalklocCtrlRec& R) {
    R.lsloc3_s = TToolKalkLocFkt::GetLocFromG(R.esbgrad3_d, breiteRichtung(R.eSBRicht3_i), R.eslgrad3_d,
                                              laengeRichtung(R.eSLRicht3_i));
    suebernahme = R.lsloc3_s;
}

bool TToolsKalklocCtrl::Execute() {
    TToolsKalklocCtrlRec R;
    auto form = CreateForm<TToolsKalklocForm>(aowner, *this);
    // The fresh record is written first so that the edits and combo boxes start from its defaults.
    form->DatenInForm(R);
    // The record is not read back: the result is already in suebernahme, put there by the
    // searches.
    return form->ShowModal() == mrOk;
}

std::string ZeigeKalkloc(TComponent* aowner) {
    // Has to live until the form made in Execute has closed, as the form's buttons work on it.
    TToolsKalklocCtrl ctrl(aowner);
    return ctrl.Execute() ? ctrl.suebernahme : std::string();
}

// ---- the form --------------------------------------------------------------------------------------

namespace {

// The decimal mark used here does not matter for reading back, as KalklocZahl takes comma and
// point.
std::string zahlText(double d) { return ToStrings::FloatToStr(static_cast<Extended>(d)); }

} // namespace

// Stacks three result groups and three search groups on the same two spots and lets the notation
// box decide which pair is seen. The controls get the form as owner, which frees them as usual in
// the VCL; the parent settles where they appear.
TToolsKalklocForm::TToolsKalklocForm(TComponent* aowner, TToolsKalklocCtrl& Ctrl) : TzvForm(aowner), Ctrl(Ctrl) {
    SetName("ToolsKalklocForm");
    Scaled = false;
    SetCaption("Locatorberechnungen");
    SetBorderStyle(TBorderStyle::bsDialog);
    Position = TPosition::poScreenCenter;
    TFont font;
    font.Name = "Arial";
    font.Height = 12;
    SetFont(font);
    SetClientWidth(560);
    SetClientHeight(436);
    TFont fett = font;
    fett.Style.bold = true;

    auto label = [this](TWinControl* parent, int l, int t, const std::string& text, const char* name = nullptr) {
        auto* lb = new TLabel(this);
        if (name) lb->SetName(name);
        lb->SetParent(parent);
        lb->SetBounds(l, t, 0, 0);
        lb->SetCaption(text);
        return lb;
    };
    auto edit = [this](TWinControl* parent, const char* name, int l, int t, int w) {
        auto* e = new TEdit(this);
        e->SetName(name);
        e->SetParent(parent);
        e->SetBounds(l, t, w, 21);
        return e;
    };
    auto knopf = [this](TWinControl* parent, const char* name, int l, int t) {
        auto* b = new TzvBitBtn(this);
        b->SetName(name);
        b->SetParent(parent);
        b->SetCaption("berechnen");
        b->SetBounds(l, t, 100, 25);
        return b;
    };
    auto richtung = [this](TWinControl* parent, const char* name, int l, int t, bool breite) {
        auto* c = new TComboBox(this);
        c->SetName(name);
        c->SetParent(parent);
        c->SetStyle(TComboBoxStyle::csDropDownList);
        c->SetBounds(l, t, 90, 21);
        // The order is fixed by breiteRichtung and laengeRichtung, which test for position 1; the
        // words themselves are never compared.
        c->Items().Assign(breite ? std::vector<std::string>{"Nord", "Süd"} : std::vector<std::string>{"West", "Ost"});
        c->SetItemIndex(0);
        return c;
    };
    auto gruppe = [this](const char* name, int l, const char* caption) {
        auto* g = new TGroupBox(this);
        g->SetName(name);
        g->SetParent(this);
        // The six groups end at 150 + 236 = 386, above the buttons at 398. Left edges of 8 and 284
        // with a width of 268 leave a gap of 8 between the two sides.
        g->SetBounds(l, 150, 268, 236);
        g->SetCaption(caption);
        return g;
    };

    label(this, 8, 8, "Entfernungsberechnung", "lTitel")->SetFont(fett);
    label(this, 8, 35, "Locator 1");
    eLoc1 = edit(this, "eLoc1", 80, 32, 80);
    label(this, 176, 35, "Locator 2");
    eLoc2 = edit(this, "eLoc2", 248, 32, 80);
    btnEntfernung = knopf(this, "btnEntfernung", 344, 30);
    label(this, 8, 64, "QRB (km) : ");
    lQRB = label(this, 80, 64, "", "lQRB");
    label(this, 176, 64, "Beam (grd) :");
    lBeam = label(this, 248, 64, "", "lBeam");

    label(this, 8, 96, "Koordinaten-Umrechnungen", "lUmrechnungen")->SetFont(fett);
    label(this, 8, 122, "Gradangabe");
    eGradauswahl = new TComboBox(this);
    eGradauswahl->SetName("eGradauswahl");
    eGradauswahl->SetParent(this);
    eGradauswahl->SetStyle(TComboBoxStyle::csDropDownList);
    eGradauswahl->SetBounds(110, 118, 150, 21);
    // eGradauswahlChange maps these positions to groups, so a new order here needs one there.
    eGradauswahl->Items().Assign({"grd, min, sec", "grd, min (dec)", "grd (dec)"});
    eGradauswahl->SetItemIndex(0);
    eGradauswahl->OnChange = [this](TComponent*) { eGradauswahlChange(); };

    // "Suche Koordinaten", one group per format.
    TGroupBox* k[3] = {gruppe("Koordinaten1", 8, "Suche Koordinaten"), gruppe("Koordinaten2", 8, "Suche Koordinaten"),
                       gruppe("Koordinaten3", 8, "Suche Koordinaten")};
    Koordinaten1 = k[0], Koordinaten2 = k[1], Koordinaten3 = k[2];
    TEdit** kloc[3] = {&eKLoc1, &eKLoc2, &eKLoc3};
    static const char* const kLocName[3] = {"eKLoc1", "eKLoc2", "eKLoc3"};
    for (int i = 0; i < 3; ++i) {
        label(k[i], 10, 28, "Locator");
        *kloc[i] = edit(k[i], kLocName[i], 70, 24, 80);
        label(k[i], 10, 64, "Breite");
        label(k[i], 10, 124, "Länge");
    }
    lKBgrad1 = label(k[0], 70, 64, "", "lKBgrad1"), lKBmin1 = label(k[0], 130, 64, "", "lKBmin1");
    lKBsec1 = label(k[0], 190, 64, "", "lKBsec1"), lbricht1 = label(k[0], 70, 84, "", "lbricht1");
    lKLgrad1 = label(k[0], 70, 124, "", "lKLgrad1"), lKLmin1 = label(k[0], 130, 124, "", "lKLmin1");
    lKLsec1 = label(k[0], 190, 124, "", "lKLsec1"), llricht1 = label(k[0], 70, 144, "", "llricht1");
    lKBgrad2 = label(k[1], 70, 64, "", "lKBgrad2"), lKBmin2 = label(k[1], 130, 64, "", "lKBmin2");
    lbricht2 = label(k[1], 70, 84, "", "lbricht2");
    lKLgrad2 = label(k[1], 70, 124, "", "lKLgrad2"), lKLmin2 = label(k[1], 130, 124, "", "lKLmin2");
    llricht2 = label(k[1], 70, 144, "", "llricht2");
    lKBgrad3 = label(k[2], 70, 64, "", "lKBgrad3"), lbricht3 = label(k[2], 70, 84, "", "lbricht3");
    lKLgrad3 = label(k[2], 70, 124, "", "lKLgrad3"), llricht3 = label(k[2], 70, 144, "", "llricht3");
    btnKoordinaten1 = knopf(k[0], "btnKoordinaten1", 156, 200);
    btnKoordinaten2 = knopf(k[1], "btnKoordinaten2", 156, 200);
    btnKoordinaten3 = knopf(k[2], "btnKoordinaten3", 156, 200);
    // The qualified name is needed: inside the form, Koordinaten1 alone is the group box.
    btnKoordinaten1->OnClick = [this](TComponent*) { lauf(&TToolsKalklocCtrl::Koordinaten1); };
    btnKoordinaten2->OnClick = [this](TComponent*) { lauf(&TToolsKalklocCtrl::Koordinaten2); };
    btnKoordinaten3->OnClick = [this](TComponent*) { lauf(&TToolsKalklocCtrl::Koordinaten3); };

    // "Suche Locator", one group per format.
    TGroupBox* s[3] = {gruppe("Suchen1", 284, "Suche Locator"), gruppe("Suchen2", 284, "Suche Locator"),
                       gruppe("Suchen3", 284, "Suche Locator")};
    Suchen1 = s[0], Suchen2 = s[1], Suchen3 = s[2];
    for (int i = 0; i < 3; ++i) {
        label(s[i], 10, 28, "Breite");
        label(s[i], 10, 88, "Länge");
        label(s[i], 10, 152, "Locator:");
    }
    eSBgrad1 = edit(s[0], "eSBgrad1", 70, 24, 40), eSBMin1 = edit(s[0], "eSBMin1", 114, 24, 40);
    eSBsec1 = edit(s[0], "eSBsec1", 158, 24, 40);
    eSLgrad1 = edit(s[0], "eSLgrad1", 70, 84, 40), eSLmin1 = edit(s[0], "eSLmin1", 114, 84, 40);
    eSLsec1 = edit(s[0], "eSLsec1", 158, 84, 40);
    eSBgrad2 = edit(s[1], "eSBgrad2", 70, 24, 40), eSBmin2 = edit(s[1], "eSBmin2", 114, 24, 70);
    eSLgrad2 = edit(s[1], "eSLgrad2", 70, 84, 40), eSLmin2 = edit(s[1], "eSLmin2", 114, 84, 70);
    eSBgrad3 = edit(s[2], "eSBgrad3", 70, 24, 80), eSLgrad3 = edit(s[2], "eSLgrad3", 70, 84, 80);
    eSBRicht1 = richtung(s[0], "eSBRicht1", 70, 50, true), eSLRicht1 = richtung(s[0], "eSLRicht1", 70, 110, false);
    eSBRicht2 = richtung(s[1], "eSBRicht2", 70, 50, true), eSLRicht2 = richtung(s[1], "eSLRicht2", 70, 110, false);
    eSBRicht3 = richtung(s[2], "eSBRicht3", 70, 50, true), eSLRicht3 = richtung(s[2], "eSLRicht3", 70, 110, false);
    lsloc1 = label(s[0], 70, 152, "", "lsloc1"), lsloc2 = label(s[1], 70, 152, "", "lsloc2");
    lsloc3 = label(s[2], 70, 152, "", "lsloc3");
    btnSuchen1 = knopf(s[0], "btnSuchen1", 156, 200);
    btnSuchen2 = knopf(s[1], "btnSuchen2", 156, 200);
    btnSuchen3 = knopf(s[2], "btnSuchen3", 156, 200);
    // Searches go through suche and not lauf: the GetLoc methods are not const, because they set
    // suebernahme, and the button for taking over has to be unlocked.
    btnSuchen1->OnClick = [this](TComponent*) { suche(&TToolsKalklocCtrl::GetLoc1); };
    btnSuchen2->OnClick = [this](TComponent*) { suche(&TToolsKalklocCtrl::GetLoc2); };
    btnSuchen3->OnClick = [this](TComponent*) { suche(&TToolsKalklocCtrl::GetLoc3); };
    // Minute and second edits get the range check on leaving, degrees do not. The flag tells
    // whether the field takes decimals. The copies e = e and dezimal = dezimal are made because
    // C++17 cannot capture structured bindings directly.
    for (auto [e, dezimal] : {std::pair{eSBMin1, false}, std::pair{eSBsec1, false}, std::pair{eSLmin1, false},
                              std::pair{eSLsec1, false}, std::pair{eSBmin2, true}, std::pair{eSLmin2, true}})
        e->OnExit = [this, e = e, dezimal = dezimal](TComponent*) { eSBmin2Exit(e, dezimal); };

    btnEntfernung->OnClick = [this](TComponent*) { lauf(&TToolsKalklocCtrl::BerechneEntfernung); };

    btnuebernahme = new TzvBitBtn(this);
    btnuebernahme->SetName("btnuebernahme");
    btnuebernahme->SetParent(this);
    btnuebernahme->SetzvKind(TzvBitBtnKind::bkUebernahme);
    btnuebernahme->SetBounds(344, 398, 100, 28);
    // Nothing can be taken over until a search has run; suche switches this on.
    btnuebernahme->SetEnabled(false);
    btnAbbruch = new TzvBitBtn(this);
    btnAbbruch->SetName("btnAbbruch");
    btnAbbruch->SetParent(this);
    btnAbbruch->SetzvKind(TzvBitBtnKind::bkCancel);
    btnAbbruch->SetzvKindVo5(TzvBitBtnKind::bkKAbbruch);
    btnAbbruch->SetBounds(452, 398, 100, 28);

    // Shows the first pair of groups. It must come after the six groups are built, as it calls
    // each one.
    eGradauswahlChange();
    OnCreate = [this](TComponent*) {
        Scaled = ToWinskal::Skal10(this);
        ToLayout::FormVo4(this, true, true, true, nullptr);
    };
}

// Also tidies the input on the way: " jo62 " returns to the edit as "JO62", and a number field
// holding "abc" returns as 0. Results of the other groups pass through R unchanged.
void TToolsKalklocForm::lauf(void (TToolsKalklocCtrl::*f)(TToolsKalklocCtrlRec&) const) {
    TToolsKalklocCtrlRec R;
    DatenAusForm(R);
    (Ctrl.*f)(R);
    DatenInForm(R);
}

void TToolsKalklocForm::suche(void (TToolsKalklocCtrl::*f)(TToolsKalklocCtrlRec&)) {
    TToolsKalklocCtrlRec R;
    DatenAusForm(R);
    (Ctrl.*f)(R);
    DatenInForm(R);
    btnuebernahme->SetEnabled(true);
}

void TToolsKalklocForm::eGradauswahlChange() {
    const int i = eGradauswahl->ItemIndex();
    // Position 1 selects pair 2 and position 2 pair 3; 0, and -1 for no selection, fall back to
    // pair 1.
    const int panel = i == 1 ? 2 : i == 2 ? 3 : 1;
    TGroupBox* k[3] = {Koordinaten1, Koordinaten2, Koordinaten3};
    TGroupBox* s[3] = {Suchen1, Suchen2, Suchen3};
    for (int p = 0; p < 3; ++p) {
        k[p]->SetVisible(p + 1 == panel);
        s[p]->SetVisible(p + 1 == panel);
    }
}

// Serves the six minute and second edits, not just the one in its name. A value of 61 or -1 brings
// the hint and puts the focus back on the edit; text that cannot be read counts as 0 and passes.
// The OnExit handlers ignore the return value.
bool TToolsKalklocForm::eSBmin2Exit(TEdit* e, bool dezimal) {
    const double wert = dezimal ? KalklocZahl(e->Text()) : static_cast<double>(KalklocGanzzahl(e->Text()));
    if (KalklocMinutenOk(wert)) return true;
    ToMessages::zvHinweis(TextUebersetzen("Locatorberechnung"), TextUebersetzen("Falsche Angabe"),
                          TextUebersetzen("Minuten- und Sekundenangaben erfolgen im Bereich 0..60"), false);
    e->SetFocus();
    return false;
}

// Overwrites edits, labels and combo boxes alike, so R has to be filled from the form beforehand;
// otherwise the user's entries would be replaced by the record's defaults.
void TToolsKalklocForm::DatenInForm(const TToolsKalklocCtrlRec& R) {
    eLoc1->SetText(R.eLoc1_s), eLoc2->SetText(R.eLoc2_s);
    lQRB->SetCaption(R.lQRB_s), lBeam->SetCaption(R.lBeam_s);
    eKLoc1->SetText(R.eKLoc1_s), eKLoc2->SetText(R.eKLoc2_s), eKLoc3->SetText(R.eKLoc3_s);
    // A new result label needs an entry here to be shown and one in DatenAusForm to survive the
    // next button press.
    const std::pair<TLabel*, const std::string*> labels[] = {
        {lKBgrad1, &R.lKBgrad1_s}, {lKBmin1, &R.lKBmin1_s},   {lKBsec1, &R.lKBsec1_s},   {lKLgrad1, &R.lKLgrad1_s},
        {lKLmin1, &R.lKLmin1_s},   {lKLsec1, &R.lKLsec1_s},   {llricht1, &R.llricht1_s}, {lbricht1, &R.lbricht1_s},
        {lKBgrad2, &R.lKBgrad2_s}, {lKBmin2, &R.lKBmin2_s},   {lKLgrad2, &R.lKLgrad2_s}, {lKLmin2, &R.lKLmin2_s},
        {llricht2, &R.llricht2_s}, {lbricht2, &R.lbricht2_s}, {lKBgrad3, &R.lKBgrad3_s}, {lKLgrad3, &R.lKLgrad3_s},
        {llricht3, &R.llricht3_s}, {lbricht3, &R.lbricht3_s}, {lsloc1, &R.lsloc1_s},     {lsloc2, &R.lsloc2_s},
        {lsloc3, &R.lsloc3_s}};
    for (const auto& [l, t] : labels) l->SetCaption(*t);
    const std::pair<TEdit*, std::int32_t> ganz[] = {{eSBgrad1, R.esbgrad1_i}, {eSBMin1, R.esbmin1_i},
                                                    {eSBsec1, R.esbsec1_i},   {eSLgrad1, R.eslgrad1_i},
                                                    {eSLmin1, R.eslmin1_i},   {eSLsec1, R.eslsec1_i},
                                                    {eSBgrad2, R.esbgrad2_i}, {eSLgrad2, R.eslgrad2_i}};
    for (const auto& [e, v] : ganz) e->SetText(std::to_string(v));
    eSBmin2->SetText(zahlText(R.esbmin2_d)), eSLmin2->SetText(zahlText(R.eslmin2_d));
    eSBgrad3->SetText(zahlText(R.esbgrad3_d)), eSLgrad3->SetText(zahlText(R.eslgrad3_d));
    eSBRicht1->SetItemIndex(R.eSBRicht1_i), eSLRicht1->SetItemIndex(R.eSLRicht1_i);
    eSBRicht2->SetItemIndex(R.eSBRicht2_i), eSLRicht2->SetItemIndex(R.eSLRicht2_i);
    eSBRicht3->SetItemIndex(R.eSBRicht3_i), eSLRicht3->SetItemIndex(R.eSLRicht3_i);
}

// Captions are read back too, because lauf and suche write the record to the form afterwards; a
// label left out would go blank at the next press.
void TToolsKalklocForm::DatenAusForm(TToolsKalklocCtrlRec& R) const {
    // Trimming and upper case give the controller one spelling of a locator.
    auto gross = [](const TEdit* e) { return ToStrings::AnsiUpperCase(ToStrings::trim(e->Text())); };
    R.eLoc1_s = gross(eLoc1), R.eLoc2_s = gross(eLoc2);
    R.lQRB_s = lQRB->Caption(), R.lBeam_s = lBeam->Caption();
    R.eKLoc1_s = gross(eKLoc1), R.eKLoc2_s = gross(eKLoc2), R.eKLoc3_s = gross(eKLoc3);
    R.lKBgrad1_s = lKBgrad1->Caption(), R.lKBmin1_s = lKBmin1->Caption(), R.lKBsec1_s = lKBsec1->Caption();
    R.lKLgrad1_s = lKLgrad1->Caption(), R.lKLmin1_s = lKLmin1->Caption(), R.lKLsec1_s = lKLsec1->Caption();
    R.llricht1_s = llricht1->Caption(), R.lbricht1_s = lbricht1->Caption();
    R.lKBgrad2_s = lKBgrad2->Caption(), R.lKBmin2_s = lKBmin2->Caption(), R.lKLgrad2_s = lKLgrad2->Caption();
    R.lKLmin2_s = lKLmin2->Caption(), R.llricht2_s = llricht2->Caption(), R.lbricht2_s = lbricht2->Caption();
    R.lKBgrad3_s = lKBgrad3->Caption(), R.lKLgrad3_s = lKLgrad3->Caption();
    R.llricht3_s = llricht3->Caption(), R.lbricht3_s = lbricht3->Caption();
    R.esbgrad1_i = KalklocGanzzahl(eSBgrad1->Text()), R.esbmin1_i = KalklocGanzzahl(eSBMin1->Text());
    R.esbsec1_i = KalklocGanzzahl(eSBsec1->Text()), R.eslgrad1_i = KalklocGanzzahl(eSLgrad1->Text());
    R.eslmin1_i = KalklocGanzzahl(eSLmin1->Text()), R.eslsec1_i = KalklocGanzzahl(eSLsec1->Text());
    // The position passes on unchanged, -1 included; the direction functions settle what it means.
    R.eSBRicht1_i = eSBRicht1->ItemIndex(), R.eSLRicht1_i = eSLRicht1->ItemIndex();
    R.lsloc1_s = lsloc1->Caption();
    R.esbgrad2_i = KalklocGanzzahl(eSBgrad2->Text()), R.esbmin2_d = KalklocZahl(eSBmin2->Text());
    R.eslgrad2_i = KalklocGanzzahl(eSLgrad2->Text()), R.eslmin2_d = KalklocZahl(eSLmin2->Text());
    R.eSBRicht2_i = eSBRicht2->ItemIndex(), R.eSLRicht2_i = eSLRicht2->ItemIndex();
    R.lsloc2_s = lsloc2->Caption();
    R.lsloc3_s = lsloc3->Caption();
    R.esbgrad3_d = KalklocZahl(eSBgrad3->Text()), R.eslgrad3_d = KalklocZahl(eSLgrad3->Text());
    R.eSBRicht3_i = eSBRicht3->ItemIndex(), R.eSLRicht3_i = eSLRicht3->ItemIndex();
}
