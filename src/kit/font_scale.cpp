/*
 * Scales the controls inside a window area and puts them back, and runs the dialog that stores
 * what is to be scaled. NotiereEinWC records each control's place and font size in tsorigpos_ as
 * design values. ResetEinWC computes from those notes, whereas SetEinWC multiplies whatever the
 * controls show at that moment. So note an area while it is unscaled, and reset it before applying
 * another factor. Both walk the control tree recursively with drawing paused. The dialog reads and
 * writes its choices either in the project or in the layout settings, as chosen in Init.
 */
#include "kit/font_scale.h"

#include "kit/button.h"
#include "kit/look.h"
#include "kit/scaling.h"
#include "logbook/project.h"
#include "platform/vcl/edit_controls.h"
#include "platform/vcl/ext_controls.h"
#include "platform/vcl/std_controls.h"
#include "store/setups.h"

#include <QWidget>

#include <algorithm>
#include <cmath>
#include <exception>

using namespace zv::vcl;

namespace {

// Edits count as leaves: the tree walks scale them but do not descend into them, even where they
// are window controls themselves. A null pointer gives false, as dynamic_cast passes it through.
bool istEdit(const TControl* c) { return dynamic_cast<const TEdit*>(c) || dynamic_cast<const TRichEdit*>(c); }
bool hatSchrift(const TControl* c) { return dynamic_cast<const TLabel*>(c) || dynamic_cast<const TEdit*>(c); }
bool istRich(const TControl* c) { return dynamic_cast<const TRichEdit*>(c) != nullptr; }

// Font() is changed on a local copy and handed back, and only when the size differs, so a control
// that already fits is not touched.
void schriftGroesse(TControl* c, int groesse) {
    TFont f = c->Font();
    if (f.Size() == groesse) return;
    f.SetSize(groesse);
    c->SetFont(f);
}

// SetBounds is called only for a real change, which spares controls that already sit where they
// should.
void grenzen(TControl* c, int l, int t, int w, int h) {
    if (c->Left() != l || c->Top() != t || c->Width() != w || c->Height() != h) c->SetBounds(l, t, w, h);
}

// The area is drawn once after all its controls have moved, not after each.
struct Zeichenpause {
    QWidget* w;
    // Must stay declared after w: members are initialised in declaration order, and this one reads
    // w. It is also read before the constructor body switches drawing off. In a nested pause on
    // the same widget it is false, so the inner end leaves drawing off until the outer one ends.
    bool vorher;
    // Only the control's own switch counts: a pause its window holds (which disables the
    // children's drawing too) must not be made the control's own when this pause ends.
    explicit Zeichenpause(TControl* c) : w(c->Widget()), vorher(w && !w->testAttribute(Qt::WA_ForceUpdatesDisabled)) {
        if (w) w->setUpdatesEnabled(false);
    }
    ~Zeichenpause() {
        if (w) w->setUpdatesEnabled(vorher);
    }
    // A copy would end the pause in its own destructor, while the first object still relies on it.
    Zeichenpause(const Zeichenpause&) = delete;
    Zeichenpause& operator=(const Zeichenpause&) = delete;
};

// A stored percentage kept to a sane range, so a damaged setting gives no absurd size.
int prozentOk(int p) { return std::clamp(p, 0, 400); }

} // namespace

// ---- TFontScaleCtrl

double TFontScaleCtrl::getAfaktor(int fsize) { return fsize <= 10 ? 0.0 : (fsize - 10) * 0.8 / 10.0; }

// Takes the percentage from the layout (vonwo 0) or the project (vonwo 1), and uses 100 when field
// scaling is off there, no project is given or vonwo is something else. The result is rounded to
// the nearest whole size, halves to the even one by default: 125 % of 10 is 12.5 and gives 12, 150
// % of 9 is 13.5 and gives 14.
int TFontScaleCtrl::getFSize(std::uint8_t vonwo, int fsize, TdbProject* dbProject) {
    const ToSetupLayout& L = *Setups().getLayout();
    int p = 100;
    if (vonwo == 0) p = L.ContScaleFelder ? L.ContScalei : 100;
    else if (vonwo == 1) p = (dbProject && dbProject->LEScaleFelder()) ? dbProject->LEScaleI() : 100;
    if (fsize == 0) fsize = L.LayoutVo5 != 0 ? 9 : 10;
    // A percentage of zero or below means no scaling, otherwise the text would get size 0.
    if (p <= 0) return fsize;
    return static_cast<int>(std::nearbyint(prozentOk(p) * static_cast<double>(fsize) / 100.0));
}

bool TFontScaleCtrl::Einstellung(std::uint8_t vonwo, TdbProject* dbProject) {
    TLEFontscaleCtrl ctrl;
    ctrl.Init(aform, vonwo == 1, dbProject, aform);
    return ctrl.Execute();
}

// Converts a design value to screen pixels, S does the reverse. Without a form both hand the value
// back unchanged.
int TFontScaleCtrl::W(int v, bool schrift) const { return aform ? aform->Wert2ScreenX(v, schrift) : v; }
int TFontScaleCtrl::S(int v, bool schrift) const { return aform ? aform->Screen2WertX(v, schrift) : v; }

// Noting a control again overwrites its entry, so calling this on a scaled area would make the
// scaled sizes the new originals. notiert_ is set even when the area holds no controls.
void TFontScaleCtrl::NotiereEinWC(TWinControl* c) {
    if (!c) return;
    notiert_ = true;
    for (int i = 0; i < c->ControlCount(); ++i) {
        TControl* k = c->Controls(i);
        if (k->Parent() != c) continue;
        Eintrag e;
        e.widget = k->Widget();
        e.top = S(k->Top(), false);
        e.height = S(k->Height(), false);
        e.left = S(k->Left(), false);
        e.width = S(k->Width(), false);
        // Other controls keep fontsize -1, which tells reset to leave their font alone.
        if (hatSchrift(k)) e.fontsize = S(k->Font().Size(), true);
        tsorigpos_[k] = e;
    }
    for (int i = 0; i < c->ControlCount(); ++i)
        if (auto* w = dynamic_cast<TWinControl*>(c->Controls(i)); w && !istEdit(w)) NotiereEinWC(w);
}

// An entry counts only while its widget lives and is still the one c has now. This catches a new
// control created at the address of a deleted one, which would otherwise inherit foreign values. A
// control noted without a widget is never found.
const TFontScaleCtrl::Eintrag* TFontScaleCtrl::finde(const TControl* c) const {
    auto it = tsorigpos_.find(c);
    if (it == tsorigpos_.end() || it->second.widget.isNull() || it->second.widget.data() != static_cast<QObject*>(c->Widget())) return nullptr;
    return &it->second;
}

// Only the height is compared, in screen pixels. A null or unnoted control counts as changed.
bool TFontScaleCtrl::getGeaendert(TControl* c) const {
    const Eintrag* e = c ? finde(c) : nullptr;
    return !(e && W(e->height, false) == c->Height());
}

// After this, finde has no entries, so a reset moves nothing until the area is noted again.
void TFontScaleCtrl::reinit() {
    tsorigpos_.clear();
    notiert_ = false;
}

// Unused slots are null and skipped. The walks test this before descending, so an exempt control
// keeps its whole subtree unscaled too.
bool TFontScaleCtrl::Auswahl::ausgenommen(TControl* c) const {
    for (TControl* a : ausser)
        if (a && a == c) return true;
    return ausserohnename && c->Name().empty();
}

// Works from the noted values, so repeated calls end in the same state. A control without an entry
// stays as it is, but its children are still visited.
void TFontScaleCtrl::reset(TWinControl* c, bool font, bool lw, const Auswahl& a) {
    for (int i = 0; i < c->ControlCount(); ++i) {
        TControl* k = c->Controls(i);
        if (a.ausgenommen(k)) continue;
        if (const Eintrag* e = finde(k)) {
            // A control exempt only by its top still gets its noted height back.
            const int top = a.ohneTop(k) ? k->Top() : W(e->top, false);
            int left = k->Left(), width = k->Width();
            if (lw) {
                left = W(e->left, false);
                width = W(e->width, false);
            }
            grenzen(k, left, top, width, W(e->height, false));
            if (e->fontsize > 0 && ((font && hatSchrift(k)) || istRich(k))) schriftGroesse(k, W(e->fontsize, true));
        }
        if (auto* w = dynamic_cast<TWinControl*>(k); w && !istEdit(w)) reset(w, font, lw, a);
    }
}

void TFontScaleCtrl::setze(TWinControl* c, double f, double g, bool font, bool lw, const Auswahl& a) {
    for (int i = 0; i < c->ControlCount(); ++i) {
        TControl* k = c->Controls(i);
        if (a.ausgenommen(k)) continue;
        const int top = a.ohneTop(k) ? k->Top() : static_cast<int>(k->Top() * f);
        // Images move with the rest but keep their height.
        const int height = dynamic_cast<TImage*>(k) ? k->Height() : static_cast<int>(k->Height() * f);
        int left = k->Left(), width = k->Width();
        if (lw) {
            left = static_cast<int>(left * g);
            width = static_cast<int>(width * g);
        }
        grenzen(k, left, top, width, height);
        // Rich edits follow the factor even when the caller asks for no font scaling.
        if ((font && hatSchrift(k)) || istRich(k))
            schriftGroesse(k, static_cast<int>(std::nearbyint(k->Font().Size() * f)));
        if (auto* w = dynamic_cast<TWinControl*>(k); w && !istEdit(w)) setze(w, f, g, font, lw, a);
    }
}

void TFontScaleCtrl::ResetEinWC(TWinControl* c, bool MitFontSize, bool MitLeftWidth, TControl* ausser1,
                                TControl* ausser2, TControl* ausser3, TControl* ausser4, TControl* topausser1,
                                TControl* topausser2, bool ausserohnename) {
    // Has to come before the pause, which reads the widget from c.
    if (!c) return;
    const Zeichenpause pause(c);
    reset(c, MitFontSize, MitLeftWidth, {{ausser1, ausser2, ausser3, ausser4}, {topausser1, topausser2}, ausserohnename});
}

// Both factors are offsets from 1: 0 keeps the size, 0.4 gives 1.4, and -0.95 would give 0.05 but
// is raised to 0.1. afaktor drives tops, heights and fonts, wfaktor only lefts and widths, and
// those only with MitLeftWidth.
void TFontScaleCtrl::SetEinWC(TWinControl* c, double afaktor, double wfaktor, bool MitFontSize, bool MitLeftWidth,
                              TControl* ausser1, TControl* ausser2, TControl* ausser3, TControl* ausser4,
                              TControl* topausser1, TControl* topausser2, bool ausserohnename) {
    if (!c) return;
    // A damaged factor must not blow the window up: the scale stays within 1/10 to 10.
    const double f = std::clamp(afaktor + 1, 0.1, 10.0), g = std::clamp(wfaktor + 1, 0.1, 10.0);
    const Zeichenpause pause(c);
    setze(c, f, g, MitFontSize, MitLeftWidth,
          {{ausser1, ausser2, ausser3, ausser4}, {topausser1, topausser2}, ausserohnename});
}

// ---- The dialog

TLEFontscaleForm::TLEFontscaleForm(TComponent* owner, TLEFontscaleCtrl* ctrl) : TzvForm(owner), Ctrl(ctrl) {
    SetName("LEFontscaleForm");
    SetCaption("DXCluster");
    SetBorderStyle(TBorderStyle::bsDialog);
    Position = TPosition::poScreenCenter;
    HelpContext = 500100001;
    SetBounds(0, 0, 460, 330);
    TFont schrift;
    schrift.Name = "Arial";
    SetFont(schrift);
    // The form is the owner of every control made by these helpers; auf is just the parent in
    // which it is placed.
    auto panel = [this](const char* name, TWinControl* auf, int l, int t, int w, int h) {
        auto* p = new TPanel(this);
        p->SetName(name);
        p->SetParent(auf);
        p->SetBounds(l, t, w, h);
        p->SetBevelOuter(TBevelCut::bvNone);
        return p;
    };
    auto label = [this](const char* name, TWinControl* auf, int l, int t, const std::string& text) {
        auto* x = new TLabel(this);
        x->SetName(name);
        x->SetParent(auf);
        x->SetBounds(l, t, 400, 16);
        x->SetCaption(text);
        return x;
    };
    auto box = [this](const char* name, TWinControl* auf, int t, const std::string& text) {
        auto* c = new TCheckBox(this);
        c->SetName(name);
        c->SetParent(auf);
        c->SetBounds(16, t, 400, 19);
        c->SetCaption(text);
        return c;
    };
    TPanel* captions = panel("panelCaptions", this, 0, 0, 460, 70);
    captions->SetAlign(TAlign::alTop);
    TPanel* caption = panel("panelCaption", captions, 0, 0, 460, 40);
    TPanel* caption1 = panel("panelCaption1", caption, 8, 8, 444, 26);
    lCaption1 = label("lCaption1", caption1, 8, 5, "Schrifteinstellung");
    TPanel* caption2 = panel("panelCaption2", captions, 8, 44, 444, 22);
    caption2->Tag = 10004;
    lCaption2 = label("lCaption2", caption2, 8, 3, "Schnelle Skalierung");
    TPanel* allgemein = panel("panelAllgemein", this, 0, 70, 460, 200);
    Label2 = label("Label2", allgemein, 16, 8,
                   "Zusätzlich zur  Einstellung der Schriften im Optionenfenster kann über die beiden Schalter mit "
                   "dem großen und kleinen A für die unten aufgeführte Elemente ein  schnelle Größenänderung "
                   "eingestellt werden.");
    Label2->SetWordWrap(true);
    // The helper gives each label one line of 16 pixels, too little for this wrapped text.
    Label2->SetBounds(16, 8, 428, 60);
    cFelder = box("cFelder", allgemein, 76, "QSO-Eingabefelder");
    cListe = box("cListe", allgemein, 98, "QSO-Liste");
    cAndere = box("cAndere", allgemein, 120, "Statistik, DX-Alarm u.a.");
    cSpeichern = box("cSpeichern", allgemein, 142, "Skalierung speichern");
    Label1 = label("Label1", allgemein, 16, 164, "Weitere Schrift-Einstellmöglichkeiten");
    Label3 = label("Label3", allgemein, 16, 182, "allgemeine Schriftgröße für gesamtes Programm");
    Label3->OnClick = [this](TComponent*) { Ctrl->VOEinstellung(); };
    Label4 = label("Label4", allgemein, 16, 200, "Spezielle Einstellung für QSO-Eingabefelder");
    Label4->OnClick = [this](TComponent*) { Ctrl->LESchrift(); };
    Label5 = label("Label5", allgemein, 16, 218, "Spezielle Einstellung für DX-Alarm-Listen");
    TPanel* knoepfe = panel("panelbuttonsvo4", this, 0, 270, 460, 60);
    knoepfe->SetAlign(TAlign::alBottom);
    TPanel* schalter = panel("panelschalter", knoepfe, 200, 0, 260, 60);
    schalter->SetAlign(TAlign::alRight);
    btnEndevo4 = new TzvBitBtn(this);
    btnEndevo4->SetName("btnEndevo4");
    btnEndevo4->SetParent(schalter);
    btnEndevo4->SetzvKind(TzvBitBtnKind::bkOK);
    btnEndevo4->SetBounds(16, 14, 110, 32);
    btnEndevo4->OnClick = [this](TComponent*) { SetModalResult(mrOk); };
    btnabbruchvo4 = new TzvBitBtn(this);
    btnabbruchvo4->SetName("btnabbruchvo4");
    btnabbruchvo4->SetParent(schalter);
    btnabbruchvo4->SetzvKind(TzvBitBtnKind::bkCancel);
    btnabbruchvo4->SetBounds(136, 14, 110, 32);
    Button1 = new TButton(this);
    Button1->SetName("Button1");
    Button1->SetParent(knoepfe);
    Button1->SetBounds(16, 14, 160, 32);
    Button1->SetCaption("Skalierung entfernen");
    // Execute recognises this result as the wish to remove the scaling.
    Button1->SetModalResult(6);

    // Assigned last, so scaling and look can only be applied once all controls exist.
    OnCreate = [this](TComponent*) {
        Scaled = ToWinskal::Skal10(this);
        ToLayout::FormLayout(this, true);
        // The casts give the list a single element type, which the loop needs to deduce it.
        for (TControl* c : {static_cast<TControl*>(Label5), static_cast<TControl*>(Label1),
                            static_cast<TControl*>(Label3), static_cast<TControl*>(Label4),
                            static_cast<TControl*>(cAndere)})
            c->Hide();
    };
}

// cAndere is filled although it is hidden, so DatenAusForm returns the stored value unchanged.
void TLEFontscaleForm::DatenInForm(const TLEFontscaleCtrlRec& R) {
    cFelder->SetChecked(R.cFelder_b);
    cListe->SetChecked(R.cListe_b);
    cAndere->SetChecked(R.cAndere_b);
    cSpeichern->SetChecked(R.cSpeichern_b);
    if (!R.LEContest_v) {
        Label4->Hide();
        Label5->Hide();
    }
}

void TLEFontscaleForm::DatenAusForm(TLEFontscaleCtrlRec& R) const {
    R.cFelder_b = cFelder->Checked();
    R.cListe_b = cListe->Checked();
    R.cAndere_b = cAndere->Checked();
    R.cSpeichern_b = cSpeichern->Checked();
}

void TLEFontscaleCtrl::Init(TComponent* owner, bool leContest, TdbProject* project, TForm* vonform) {
    aowner = owner;
    // Project mode needs a project. Without one the dialog falls back to the layout settings, and
    // Execute may use dbProject unchecked whenever LEContest is true.
    LEContest = leContest && project;
    dbProject = project;
    VonForm = vonform;
}

bool TLEFontscaleCtrl::Execute() {
    bool antwort = false;
    auto form = CreateForm<TLEFontscaleForm>(aowner, this);
    try {
        TLEFontscaleCtrlRec R;
        if (LEContest) {
            R.cFelder_b = dbProject->LEScaleFelder();
            R.cListe_b = dbProject->LEScaleListe();
            R.cAndere_b = dbProject->LEScaleAndere();
            R.cSpeichern_b = dbProject->LEScaleSpeichern();
        } else {
            const ToSetupLayout& L = *Setups().getLayout();
            R.cFelder_b = L.ContScaleFelder;
            R.cListe_b = L.ContScaleListe;
            R.cAndere_b = L.ContScaleAndere;
            R.cSpeichern_b = L.ContScaleSpeichern;
        }
        R.LEContest_v = LEContest;
        form->DatenInForm(R);
        const TModalResult m = form->ShowModal();
        // Any other result, such as cancel, leaves the stored settings untouched.
        antwort = m == mrOk || m == 6;
        if (antwort) {
            form->DatenAusForm(R);
            if (LEContest) {
                dbProject->setLEScaleFelder(R.cFelder_b);
                dbProject->setLEScaleListe(R.cListe_b);
                dbProject->setLEScaleAndere(R.cAndere_b);
                dbProject->setLEScaleSpeichern(R.cSpeichern_b);
                // Removing sets the percentage back to 100 and switches storing off, after the
                // general assignment above, which would otherwise win. The other check boxes are
                // kept as the user left them.
                if (m == 6) {
                    dbProject->setLEScaleI(100);
                    dbProject->setLEScaleSpeichern(false);
                }
            } else {
                // Changes go into a copy of the layout and take effect together through setLayout.
                ToSetupLayout L = *Setups().getLayout();
                L.ContScaleFelder = R.cFelder_b;
                L.ContScaleListe = R.cListe_b;
                L.ContScaleAndere = R.cAndere_b;
                L.ContScaleSpeichern = R.cSpeichern_b;
                if (m == 6) {
                    L.ContScalei = 100;
                    L.ContScaleSpeichern = false;
                }
                Setups().setLayout(L);
            }
        }
    } catch (const std::exception&) {
    }
    return antwort;
}
