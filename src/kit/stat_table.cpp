/*
 * Builds the statistics panel: page tabs on top, a name line, the picture of the table, and below
 * it legends and buttons. The constructor creates the parts and wires their events to the
 * callbacks of the table's user, then NeuLayout gives them sizes and positions from 96-dpi design
 * values; a resize of the picture panel runs it again. ZellRect maps a cell to its place in the
 * picture, and the mouse handler uses it to put btnaktbandmode over the cell under the pointer.
 * statgezeichnet is cleared whenever page or layout changes, which marks the drawn picture as out
 * of date.
 */
#include "kit/stat_table.h"

#include "base/texttable.h"
#include "kit/colours.h"
#include "kit/look.h"
#include "kit/scaling.h"

using namespace zv::vcl;
using K = TzvBitBtnKind;

namespace {

// Owner and parent are separate: the owner is responsible for the part's lifetime, the parent is
// the control it shows in. The pointers kept in the table's fields are therefore not deleted here.
template <class T>
T* teil(TComponent* owner, TWinControl* parent, const char* name = nullptr) {
    auto* t = new T(owner);
    if (name) t->SetName(name);
    t->SetParent(parent);
    return t;
}

void ohneKanten(TPanel* p) {
    p->SetBevelInner(TBevelCut::bvNone);
    p->SetBevelOuter(TBevelCut::bvNone);
}

// Works on a copy of the current font, so face, colour and style stay and just the size changes.
// The link to the parent's font is cut first, so that a later change there does not replace this
// one.
void schrift(TControl* c, int groesse) {
    TFont f = c->Font();
    f.SetSize(groesse);
    c->SetParentFont(false);
    c->SetFont(f);
}

// The names are the keys that getactivepagename returns and setactivepagename looks for, so
// renaming one breaks callers that keep it. The titles are display text and pass through
// TextUebersetzen.
constexpr struct {
    const char* name;
    const char* titel;
} kSeiten[] = {
    {"ptabCall", "Call"},       {"ptabDXCC", "DXCC"},       {"ptabDOK", "DOK/Gebiet1"}, {"ptabWAE", "WAE"},
    {"ptabCQ", "WAZ"},          {"ptabIOTA", "IOTA"},       {"ptabUSStaat", "State"},   {"ptabLocator", "Locator"},
    {"ptabSpecial", "Special"}, {"ptabCounty", "County"},   {"ptabLDK", "LDK/Gebiet2"}, {"ptabITU", "ITU"},
    {"ptabLog1", "Log1"},       {"ptabLog2", "Log2"},       {"ptabLog3", "Log3"},       {"ptabLog4", "Log4"},
    {"ptabLog5", "Log5"},       {"ptabLog6", "Log6"},       {"ptabLog7", "Log7"},       {"ptabLog8", "Log8"},
    {"ptabLog9", "Log9"},       {"ptabLog10", "Log10"},
};

// Long legend: squares and texts in three columns of two rows.
constexpr int kLangLinks[] = {8, 8, 96, 96, 184, 184};
// NeuLayout uses these as row marks for the legend texts: a 4 puts the text at 2, an 18 puts it at
// 16.
constexpr int kLangOben[] = {4, 18, 4, 18, 4, 18};

} // namespace

// The owner window converts the value. With another kind of owner the conversion runs without a
// window, which leaves the value unchanged.
int TzvStatTabelle::s(int v) const {
    if (auto* f = dynamic_cast<TzvForm*>(Owner())) return f->Wert2ScreenX(v, false);
    return ToWinskal::Wert2ScreenX(v, static_cast<const TzvForm*>(nullptr), false);
}

// As s, but flagged as a font value: in mode None a scaled window keeps its font sizes while its
// lengths are still converted.
int TzvStatTabelle::sf(int v) const {
    if (auto* f = dynamic_cast<TzvForm*>(Owner())) return f->Wert2ScreenX(v, true);
    return ToWinskal::Wert2ScreenX(v, static_cast<const TzvForm*>(nullptr), true);
}

TzvStatTabelle::TzvStatTabelle(TComponent* aowner) : TzvPanel(aowner) {
    // An owner that is no window control gives no parent; the creator then has to set one before
    // the table can show.
    if (auto* w = dynamic_cast<TWinControl*>(aowner)) SetParent(w);
    ohneKanten(this);
    SetParentColor(true);
    SetParentFont(false);
    TFont f;
    f.Name = "Arial";
    f.SetSize(9);
    SetFont(f);

    pcStat = teil<TPageControl>(this, this, "pcStat");
    pcStat->SetHeight(25);
    pcStat->SetAlign(TAlign::alTop);
    pcStat->OnChange = [this](TComponent*) { statgezeichnet = false; };
    panelobensname = teil<TzvPanel>(this, this, "panelobensname");
    ohneKanten(panelobensname);
    panelobensname->SetTop(25);
    panelobensname->SetHeight(17);
    panelobensname->SetAlign(TAlign::alTop);
    lStatsname = teil<TLabel>(this, panelobensname, "lStatsname");
    lStatsname->SetAutoSize(false);
    lStatsname->SetAlign(TAlign::alClient);
    lStatsname->SetAlignment(TAlignment::taCenter);
    lLogname = teil<TLabel>(this, panelobensname, "lLogname");
    lLogname->SetAutoSize(false);
    lLogname->SetAlign(TAlign::alRight);
    lLogname->SetAlignment(TAlignment::taRightJustify);

    panelStatUnten = teil<TzvMousePanel>(this, this, "panelStatUnten");
    ohneKanten(panelStatUnten);
    panelStatUnten->SetParentColor(true);
    panelStatUnten->SetAlign(TAlign::alBottom);
    // The handler uses two members that are created further down, so both must exist before this
    // panel's first resize event.
    panelStatUnten->OnResize = [this](TComponent*) {
        panelbuttonsStatVo4->SetWidth(panelStatUnten->Width());
        beveluntenstat->SetWidth(panelStatUnten->Width());
    };
    paintpanel = teil<TzvPanel>(this, this, "paintpanel");
    ohneKanten(paintpanel);
    paintpanel->SetParentColor(true);
    paintpanel->SetAlign(TAlign::alClient);
    PaintImage = teil<TzvMouseImage>(this, paintpanel, "PaintImage");
    PaintImage->SetAlign(TAlign::alClient);
    PaintImage->Transparent = false;
    PaintImage->OnMouseMove = [this](TComponent*, TShiftState, int x, int y) { BildMausBewegung(x, y); };
    PaintImage->OnMouseEnter = [this](TComponent*) {
        btnaktbandmode->Show();
        if (OnBildEnter) OnBildEnter(this);
    };
    PaintImage->OnMouseLeave = [this](TComponent*) {
        // The button lies over the picture, so moving onto it also leaves the picture. Without the
        // test it would vanish just as the pointer reaches it.
        if (!btnaktbandmode->MMouse()) btnaktbandmode->Hide();
        if (OnBildLeave) OnBildLeave(this);
    };

    // Seiten keeps the order of kSeiten, and the sheets join the page control through
    // SetPageControl instead of a plain parent.
    for (const auto& seite : kSeiten) {
        auto* t = new TTabSheet(this);
        t->SetName(seite.name);
        t->SetPageControl(pcStat);
        t->SetCaption(TextUebersetzen(seite.titel));
        Seiten.push_back(t);
    }

    beveluntenstat = teil<TBevel>(this, panelStatUnten, "beveluntenstat");
    beveluntenstat->SetShape(TBevelShape::bsBottomLine);
    beveluntenstat->Hide();
    panelbuttonsStatVo4 = teil<TzvMousePanel>(this, panelStatUnten, "panelbuttonsStatVo4");
    panelbuttonsStatVo4->SetBevelOuter(TBevelCut::bvNone);
    panelbuttonsStatVo4->SetParentColor(true);
    panelbuttonsStatVo4->SetAlign(TAlign::alRight);
    panelstatuntenrandlinks = teil<TBevel>(this, panelbuttonsStatVo4, "panelstatuntenrandlinks");
    panelstatuntenrandlinks->SetShape(TBevelShape::bsLeftLine);
    panelstatuntenrandlinks->SetAlign(TAlign::alLeft);
    panelstatuntenrandlinks->Hide();
    panellegende = teil<TzvMousePanel>(this, panelbuttonsStatVo4, "panellegende");
    ohneKanten(panellegende);
    panellegende->SetAlign(TAlign::alLeft);
    panellegende->Hide();
    // Entry 0 is the green "gearbeitet" mark, entries 1 to 5 are red "bestätigt" marks. The
    // squares give up the parent's colour first, as it would otherwise cover their own.
    for (std::size_t i = 0; i < 6; ++i) {
        plegende[i] = teil<TzvPanel>(this, panellegende);
        plegende[i]->SetParentColor(false);
        plegende[i]->SetColor(i == 0 ? 0x00C000 : clRed);
        llegende[i] = teil<TLabel>(this, panellegende);
        llegende[i]->SetCaption("= " + TextUebersetzen(i == 0 ? "gearbeitet" : "bestätigt"));
        llegende[i]->SetTransparent(true);
        llegende[i]->Tag = 9999;
    }
    llegendeeinstellungen = teil<TLabel>(this, panellegende, "llegendeeinstellungen");
    llegendeeinstellungen->SetCaption(TextUebersetzen("Farben"));
    llegendeeinstellungen->SetCursor(TCursor::crHandPoint);
    llegendeeinstellungen->Tag = 9999;
    {
        // Colour and underline are set once here; NeuLayout later changes the size through
        // schrift, which keeps both.
        TFont lf = llegendeeinstellungen->Font();
        lf.Color = clBlue;
        lf.Style.underline = true;
        llegendeeinstellungen->SetParentFont(false);
        llegendeeinstellungen->SetFont(lf);
    }

    panelbuttonsStatrechtsVo4 = teil<TzvMousePanel>(this, panelbuttonsStatVo4, "panelbuttonsStatrechtsVo4");
    panelbuttonsStatrechtsVo4->SetBevelOuter(TBevelCut::bvNone);
    panelbuttonsStatrechtsVo4->SetParentColor(true);
    panelbuttonsStatrechtsVo4->SetAlign(TAlign::alRight);
    // caption has three cases: nullptr leaves the button's caption alone, an empty text blanks it,
    // and other text is translated first.
    auto knopf = [this](const char* name, K art, K vo5, const char* caption) {
        auto* b = teil<TzvBitBtn>(this, panelbuttonsStatrechtsVo4, name);
        b->SetzvKind(art);
        b->SetzvKindVo5(vo5);
        if (caption) b->SetCaption(*caption ? TextUebersetzen(caption) : std::string());
        b->SetLayout(TButtonLayout::blGlyphTop);
        b->SetAlign(TAlign::alRight);
        return b;
    };
    btnLogListeVo4 = knopf("btnLogListeVo4", K::bkAendern, K::bkListe, "Log alle");
    btnstatlisteVo4 = knopf("btnstatlisteVo4", K::bkAendern, K::bkListe, "Log Bnd/Mod");
    // onMousedown is looked up at the moment of the click, so it may be assigned after
    // construction or left empty. The options button and panelstatuntenmin get copies of this
    // handler and so report to the same callback, with themselves as sender.
    btnstatlisteVo4->OnMouseDown = [this](TComponent* s, TMouseButton b, TShiftState sh, int x, int y) {
        if (onMousedown) onMousedown(s, b, sh, x, y);
    };
    btnstatlisteVo4->Hide();
    btnStatSetupVo4 = knopf("btnStatSetupVo4", K::bkOption, K::bkOption, "Optionen");
    btnStatSetupVo4->OnMouseDown = btnstatlisteVo4->OnMouseDown;
    btnStatObenschliessen = knopf("btnStatObenschliessen", K::bkGClose, K::bkKClose, "");
    btnStatObenschliessen->SetHint(TextUebersetzen("Statistik schließen"));
    btnStatObenschliessen->SetShowHint(true);
    // With mrNone a click does not end a modal window; what happens is left to the callback.
    // btnEndevo4 differs: its mrCancel closes a modal window as well.
    btnStatObenschliessen->SetModalResult(mrNone);
    btnStatObenschliessen->OnClick = [this](TComponent*) {
        if (onbtnStatObenschliessenClick) onbtnStatObenschliessenClick(this);
    };
    btnStatObenschliessen->Hide();

    panelstatuntenmin = teil<TzvMousePanel>(this, panelStatUnten, "panelstatuntenmin");
    panelstatuntenmin->SetBevelOuter(TBevelCut::bvNone);
    panelstatuntenmin->SetParentColor(true);
    panelstatuntenmin->SetParentFont(false);
    panelstatuntenmin->SetAlign(TAlign::alTop);
    panelstatuntenmin->OnMouseDown = btnstatlisteVo4->OnMouseDown;
    panelstatuntenmin->Hide();
    // The short legend follows the same colour rule as the long one, with shorter texts so that it
    // fits one row.
    for (std::size_t i = 0; i < 6; ++i) {
        plegendek[i] = teil<TzvPanel>(this, panelstatuntenmin);
        plegendek[i]->SetParentColor(false);
        plegendek[i]->SetColor(i == 0 ? 0x00C000 : clRed);
        llegendek[i] = teil<TLabel>(this, panelstatuntenmin);
        llegendek[i]->SetCaption(TextUebersetzen(i == 0 ? "gearb." : "best."));
        llegendek[i]->SetTransparent(true);
        llegendek[i]->Tag = 9999;
    }
    btnStatBtnMax = teil<TzvBitBtn>(this, panelstatuntenmin, "btnStatBtnMax");
    btnStatBtnMax->SetzvKind(K::bkKOption);
    btnStatBtnMax->SetzvKindVo5(K::bkKOption);
    btnStatBtnMax->SetCaption(TextUebersetzen("Einstellungen"));
    btnStatBtnMax->SetHint(TextUebersetzen("Einstellungen"));
    btnStatBtnMax->SetAlign(TAlign::alRight);
    btnStatBtnMax->OnClick = [this](TComponent*) {
        if (onbtnStatBtnMaxClick) onbtnStatBtnMaxClick(this);
    };
    paneluntenstattrenner = teil<TzvPanel>(this, panelStatUnten, "paneluntenstattrenner");
    ohneKanten(paneluntenstattrenner);
    paneluntenstattrenner->Tag = 9999;
    paneluntenstattrenner->SetHeight(1);
    paneluntenstattrenner->SetAlign(TAlign::alTop);
    paneluntenstattrenner->Hide();

    btnEndevo4 = knopf("btnEndevo4", K::bkClose, K::bkClose, nullptr);
    btnEndevo4->SetModalResult(mrCancel);
    // Cancel and Default together make both Esc and Enter press this button.
    btnEndevo4->SetCancel(true);
    btnEndevo4->SetDefault(true);
    btnEndevo4->OnClick = [this](TComponent*) {
        if (onbtnEndeVo4Click) onbtnEndeVo4Click(this);
    };

    btnaktbandmode = teil<TzvBitBtn>(this, paintpanel, "btnAktBandMode");
    btnaktbandmode->SetzvnichtTransparent(true);
    btnaktbandmode->SetzvnichtTransparentColor(0x800080);
    btnaktbandmode->SetCaption("");
    btnaktbandmode->SetCursor(TCursor::crHandPoint);
    btnaktbandmode->Hide();

    // Connected this late because NeuLayout touches parts from all over the constructor, down to
    // btnaktbandmode just above. While keinresize is set, a resize leaves the layout alone.
    paintpanel->OnResize = [this](TComponent*) {
        if (!keinresize) NeuLayout();
    };
    NeuLayout();
    Anzzeichen = 3;
}

// Sizes and places are computed from fixed design values, not from the current ones, so repeated
// calls do not add up. The order in which the parts are created does not matter here, but they
// must all exist.
void TzvStatTabelle::NeuLayout() {
    statgezeichnet = false;
    panelStatUnten->SetHeight(s(55));
    pcStat->SetHeight(s(25));
    panelobensname->SetHeight(s(17));
    lStatsname->SetHeight(s(15));
    lLogname->SetHeight(s(15));
    schrift(lStatsname, sf(10));
    schrift(lLogname, sf(10));
    beveluntenstat->SetBounds(0, s(10), s(300), s(2));
    panelbuttonsStatVo4->SetWidth(s(286));
    panelstatuntenrandlinks->SetBounds(0, 0, s(3), s(53));
    panellegende->SetBounds(panellegende->Left(), 0, s(217), s(55));
    const int langOben[] = {s(4), s(20), s(20), s(20), s(20), s(20)};
    for (std::size_t i = 0; i < 6; ++i) {
        plegende[i]->SetBounds(s(kLangLinks[i]), i == 0 ? s(4) : langOben[i], s(10), s(10));
        llegende[i]->SetLeft(s(kLangLinks[i] + 16));
        llegende[i]->SetTop(s(kLangOben[i] == 4 ? 2 : 16));
        // The short legend is one row with a step of 60: entry 2 has its square at 2 + 120 = 122
        // and its text at 18 + 120 = 138, before scaling.
        plegendek[i]->SetBounds(s(2 + 60 * static_cast<int>(i)), s(4), s(10), s(10));
        llegendek[i]->SetLeft(s(18 + 60 * static_cast<int>(i)));
        llegendek[i]->SetTop(s(2));
        schrift(llegendek[i], sf(iFontSize));
    }
    llegendeeinstellungen->SetLeft(s(8));
    llegendeeinstellungen->SetTop(s(40));
    schrift(llegendeeinstellungen, sf(8));
    panelstatuntenmin->SetHeight(s(17));
    panelstatuntenmin->SetWidth(s(406));
    btnStatBtnMax->SetWidth(s(105));
    btnStatBtnMax->SetHeight(s(17));
    schrift(btnStatBtnMax, sf(iFontSize));
    for (TzvBitBtn* b : {btnLogListeVo4, btnstatlisteVo4, btnStatSetupVo4}) schrift(b, sf(9));
    btnEndevo4->SetLeft(s(368));
    btnaktbandmode->SetBounds(s(10), s(10), s(10), s(10));
    // AllRand is the margin that ZellRect starts from, so the cells move with the scaling as well.
    ZeilenRand = AllRand = Panelrand = s(2);
}

// A size of 0 keeps the one in use. Legend texts come out one point smaller than the buttons: with
// i = 9 they get 8.
void TzvStatTabelle::setifontsize(int i, int i2, const std::string& btnfont, TColor btncolor, TFontStyles btnstyle) {
    if (i != 0) iFontSize = i;
    for (std::size_t k = 0; k < 6; ++k) {
        schrift(llegende[k], sf(iFontSize - 1));
        schrift(llegendek[k], sf(iFontSize - 1));
    }
    for (TzvBitBtn* b : {btnStatBtnMax, btnStatSetupVo4, btnstatlisteVo4, btnLogListeVo4}) schrift(b, sf(iFontSize));
    if (i2 != 0) iFontSize2 = i2;
    schrift(this, sf(iFontSize2));
    // Runs after the sizes are set and changes a copy of each font, so the sizes survive.
    // btnEndevo4 takes part here but not in the size loop above: it gets face, colour and style,
    // but no size of its own.
    for (TzvBitBtn* b : {btnStatBtnMax, btnEndevo4, btnStatSetupVo4, btnstatlisteVo4, btnLogListeVo4}) {
        TFont f = b->Font();
        f.Name = btnfont;
        f.Color = btncolor;
        f.Style = btnstyle;
        b->SetFont(f);
    }
}

std::string TzvStatTabelle::getactivepagename() const {
    TTabSheet* p = pcStat->ActivePage();
    return p ? p->Name() : std::string();
}

// An unknown name leaves the page as it is. The picture is marked as out of date in either case,
// directly and without counting on the page control's OnChange.
void TzvStatTabelle::setactivepagename(const std::string& name) {
    TTabSheet* treffer = nullptr;
    for (TTabSheet* t : Seiten)
        if (t->Name() == name) treffer = t;
    if (treffer) pcStat->SetActivePage(treffer);
    statgezeichnet = false;
}

// A colour of 0 means "keep", so black cannot be set through this method.
void TzvStatTabelle::SetColor(TColor Buttons, TColor blau, TColor grau) {
    if (Buttons != 0) {
        panelStatUnten->SetParentColor(false);
        // The qualified call runs TControl's own SetColor, past any override in the panel's class.
        panelStatUnten->TControl::SetColor(Buttons);
    }
    if (blau != 0) BlauColor_gc = ToLayout::ColorSwitch_gc(blau, "Panel", "Hintergrund");
    // The order decides: under themes the grey is derived from the blue just set, and an explicit
    // grau then replaces it.
    if (ToLayout::UseThemes()) GrauColor_gc = ToGrafik::GetColorProzent_gc(BlauColor_gc, 30);
    if (grau != 0) GrauColor_gc = grau;
}

void TzvStatTabelle::SeteTyp(enumStatTab t) {
    if (t != eTyp) eTyp = t;
}

void TzvStatTabelle::ScaleWin(double ascale) {
    FScale = ascale;
    NeuLayout();
}

// Column 0 starts at the margin; the later columns leave 9 extra character widths for it. With
// AllRand 2, Zeichenwidth 7 and Anzzeichen 3, column 1 runs from 2 + 7 * 12 = 86 to 107, which is
// also where column 2 begins. With Zeilenhoehe 15, row 1 runs from 17 to 32.
TRect TzvStatTabelle::ZellRect(int a, int b) const {
    TRect r;
    r.Left = a == 0 ? AllRand : AllRand + Zeichenwidth * (Anzzeichen * a + 9);
    r.Right = r.Left + Anzzeichen * Zeichenwidth;
    r.Top = AllRand + Zeilenhoehe * b;
    r.Bottom = r.Top + Zeilenhoehe;
    return r;
}

// Tries the cells one by one and does not stop at a hit, so the last match wins: on an edge shared
// by two cells the button goes to the right or lower one.
void TzvStatTabelle::BildMausBewegung(int X, int Y) {
    for (int a = 1; a <= 25; ++a)
        for (int b = 1; b <= 30; ++b) {
            const TRect r = ZellRect(a, b);
            // The outer cells reach beyond their rectangles: a pointer left of column 1 or above
            // row 1 still counts as that column or row, so the button stays on a data cell while
            // the mouse is over the labels.
            if ((X >= r.Left || a == 1) && (X <= r.Right || a >= GesAnzSpalten) && (Y >= r.Top || b == 1) &&
                (Y <= r.Bottom || b >= GesAnzZeilen + 1) && r.Left > 0 && r.Top > 0 && r.Right > 0 && r.Bottom > 0) {
                btnaktbandmode->SetLeft(r.Left);
                btnaktbandmode->SetTop(r.Top);
                // Packs the cell into one number: column 3, row 12 gives 312. Rows end at 30, so
                // Tag / 100 and Tag % 100 give both parts back.
                btnaktbandmode->Tag = a * 100 + b;
            }
        }
}
