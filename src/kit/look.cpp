/*
 * Applies the layout settings to a whole form and switches its buttons for editing. FormLayout
 * sets colours and arranges panels by their names and tags, then hands over to FormVo4, which sets
 * the fonts and scales everything from a design size of 9. ToWinskal::ScaleForm comes last, if
 * asked for, and its result is what both return. AusForm and InForm are a pair that deactivates
 * and reactivates the same set of buttons.
 */
#include "kit/look.h"

#include "base/globals.h"
#include "base/screenservice.h"
#include "kit/button.h"
#include "kit/colours.h"
#include "kit/line.h"
#include "kit/scaling.h"
#include "platform/vcl/containers.h"
#include "platform/vcl/edit_controls.h"
#include "platform/vcl/grids.h"
#include "platform/vcl/menus.h"
#include "platform/vcl/std_controls.h"
#include "store/setups.h"

#include <cctype>
#include <cmath>

using namespace zv::vcl;

namespace {

const ToSetupLayout& layout() { return *Setups().getLayout(); }
zv::vcl::TColor farbe(std::int32_t c) { return static_cast<zv::vcl::TColor>(c); }

std::string klein(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

void setzeSchriftfarbe(TControl* c, zv::vcl::TColor f) {
    TFont font = c->Font();
    font.Color = f;
    c->SetFont(font);
}

// A control's own font designed in "Arial" takes the layout font.
void arialErsetzen(TControl* c) {
    // Controls that follow their parent's font are left alone, since giving them a font of their
    // own would cut that link.
    if (c->ParentFont() || c->Font().Name != "Arial") return;
    TFont font = c->Font();
    font.Name = ToLayout::FontName();
    c->SetFont(font);
}

// a * v to the nearest whole number, halves to even.
int mal(double a, int v) { return static_cast<int>(std::nearbyint(a * v)); }

template <class T>
bool ist(TComponent* c) {
    return dynamic_cast<T*>(c) != nullptr;
}

} // namespace

ToLayout& ToLayout::Instance() {
    static ToLayout objekt;
    return objekt;
}

std::string ToLayout::FontName() {
    const std::string& n = layout().FontName;
    return n.empty() ? std::string("Arial") : n;
}

// A size of zero or less falls back to 9, for which FormVo4 computes a factor of 1 and leaves the
// bounds alone.
int ToLayout::FontSize() {
    const int s = layout().FontSize;
    return s > 0 ? s : 9;
}

bool ToLayout::layoutVo5() { return layout().LayoutVo5 != 0; }

// Follows ownership, not the control tree, so menus are reached too; a null component ends the
// call.
void ToLayout::styleweg(TComponent* T) {
    if (!T) return;
    // Our panels always paint their own background and our menus assign no access
    // letters of their own; under a style the style paints the menus.
    if (auto* m = dynamic_cast<TMenu*>(T))
        if (UseThemes()) m->OwnerDraw = false;
    for (int i = 0; i < T->ComponentCount(); ++i) styleweg(T->Components(i));
}

bool ToLayout::FormLayout(TzvForm* F, bool mitscaleall) {
    const ToSetupLayout& L = layout();
    // Either of the two looks counts as Vo5 for the rest of this method.
    const bool vo5 = layoutVo5() || layoutVL5();
    styleweg(F);
    zv::vcl::TColor fenster = farbe(L.HGColor_gc);
    if (UseThemes()) fenster = ColorSwitch_gc(fenster, "Panel", "Hintergrund");
    F->SetColor(fenster);
    TFont ff = F->Font();
    ff.Name = FontName();
    // Derived from the HGColor_gc setting itself, not from the colour the active style may have
    // put in its place above.
    ff.Color = ToGrafik::GetColorSchwarzWeiss_gc(farbe(L.HGColor_gc));
    F->SetFont(ff);

    for (int i = 0; i < F->ComponentCount(); ++i) {
        TComponent* c = F->Components(i);
        if (auto* p = dynamic_cast<TPanel*>(c)) {
            arialErsetzen(p);
            const std::string& name = p->Name();
            // These names are compared exactly, so panelCaption, panelCaption1, panelCaption2 and
            // panelCaptions are four separate cases; renaming a panel on a form drops its
            // treatment.
            if (name == "panelAllgemein") {
                p->SetColor(farbe(L.EingPanelColor_gc));
                setzeSchriftfarbe(p, farbe(L.EingSchriftColor_gc));
                p->SetParentFont(false);
                if (vo5) p->SetAlign(TAlign::alClient);
                p->Repaint();
            }
            if (name == "panelCaption2" || (p->Tag == 10004 && vo5)) {
                const zv::vcl::TColor unter = ToGrafik::GetColorProzent_gc(farbe(L.EingPanelColor_gc), -10);
                p->SetColor(unter);
                setzeSchriftfarbe(p, ToGrafik::GetColorSchwarzWeiss_gc(unter));
                if (vo5) ErstelleUntertitelVo5(F, p, true);
                p->Repaint();
            }
            if (name == "panelCaptions") {
                p->SetColor(farbe(L.EingPanelColor_gc));
                if (vo5) p->SetAlign(TAlign::alTop);
            }
            if (name == "panelCaption" && vo5) ErstelleTitelGradientenVo5(F, p, false, false, true, false);
            if (name == "panelCaption1") {
                p->SetColor(farbe(L.EingCaptionPanelColor_gc));
                if (vo5) p->Hide();
            }
            // The button bars are matched without regard to case. The vo3 bar is hidden in both
            // looks and the vo4 bar shown at the bottom.
            const std::string k = klein(name);
            if (k == "panelbuttonsvo3") p->Hide();
            if (k == "panelbuttonsvo4") {
                p->SetAlign(TAlign::alBottom);
                p->Show();
                p->SetParentFont(false);
                if (vo5) {
                    // A minimum only: a bar that is already higher keeps its height.
                    const int mindestens = F->Wert2ScreenX(57, false);
                    if (p->Height() < mindestens) p->SetHeight(mindestens);
                    if (UseThemes()) SchattenLeiste(F, p, true, true, false);
                }
            }
        } else if (auto* l = dynamic_cast<TLabel*>(c)) {
            arialErsetzen(l);
            // Uses the same setting that colours panelCaption1, so that the text is matched to
            // that background.
            if (l->Name() == "lCaption1") setzeSchriftfarbe(l, ToGrafik::GetColorSchwarzWeiss_gc(farbe(L.EingCaptionPanelColor_gc)));
            // Null when the label lies directly on the form or on something other than a panel.
            auto* eltern = dynamic_cast<TPanel*>(l->Parent());
            if (eltern && eltern->Tag == 10004 && vo5) {
                setzeSchriftfarbe(l, ToGrafik::GetColorProzent_gc(farbe(L.HGColor_gc), -60));
                l->SetLeft(0);
            }
        } else if (auto* q = dynamic_cast<TQelBtn*>(c)) {
            q->qelcolor = farbe(L.SchalterColor_gc);
        }
    }
    return FormVo4(F, true, mitscaleall, true, nullptr);
}

// With autosize the current sizes are multiplied, so a form should pass through once: at font size
// 12 a client width of 600 becomes 800, and a second call would make it 1067.
bool ToLayout::FormVo4(TzvForm* f, bool autosize, bool mitscaleall, bool mitscaleauto, TPanel* testobject) {
    TFont font = f->Font();
    font.SetSize(FontSize());
    font.Name = FontName();
    f->SetFont(font);
    // The canvas gets the font too, so that text measured on it matches what the form shows.
    f->Canvas().Font = font;
    const int s = font.Size();
    const double a = s / 9.0;
    f->Form_SkalFaktorFont = a;

    if (autosize) {
        if (s != 9) {
            f->SetClientWidth(mal(a, f->ClientWidth()));
            f->SetClientHeight(mal(a, f->ClientHeight()));
        }
        const bool segoe = FontName() == "Segoe UI";
        for (int i = 0; i < f->ComponentCount(); ++i) {
            auto* c = dynamic_cast<TControl*>(f->Components(i));
            if (!c) continue;
            // Labels and panels that came through FormLayout already carry the layout font name
            // and no longer match "Arial"; they are reached here only when FormVo4 is called
            // directly.
            if (segoe && !c->ParentFont() && c->Font().Name == "Arial" &&
                (ist<TLabel>(c) || ist<TRadioButton>(c) || ist<TEdit>(c) || ist<TGroupBox>(c) || ist<TListBox>(c) ||
                 ist<TPanel>(c) || ist<TButton>(c) || ist<TCheckBox>(c))) {
                TFont cf = c->Font();
                cf.Name = FontName();
                // If the first style flag alone is set, the Semibold face replaces it and the
                // flags are cleared, so the weight is not applied twice.
                if (cf.Style == TFontStyles{true, false, false, false}) {
                    cf.Name = "Segoe UI Semibold";
                    cf.Style = {};
                }
                c->SetFont(cf);
            }
            if (s != 9) {
                c->SetBounds(mal(a, c->Left()), mal(a, c->Top()), mal(a, c->Width()), mal(a, c->Height()));
                // Controls with ParentFont take the new size from the form, so only fonts of their
                // own are scaled here.
                if (!c->ParentFont() &&
                    (ist<TRadioButton>(c) || ist<TLabel>(c) || ist<TEdit>(c) || ist<TGroupBox>(c) || ist<TListBox>(c) ||
                     ist<TMemo>(c) || ist<TRichEdit>(c) || ist<TCheckBox>(c) || ist<TPanel>(c))) {
                    TFont cf = c->Font();
                    cf.SetSize(mal(a, cf.Size()));
                    c->SetFont(cf);
                }
            }
            // The factor exceeds 1.2 from layout size 11 upwards. The margin then follows the
            // button's font: size 12 gives 12 * 3 - 27 = 9.
            if (auto* b = dynamic_cast<TzvBitBtn*>(c))
                if (b->Margin() > 0 && a > 1.2) b->SetMargin(b->Font().Size() * 3 - 27);
            // Scaling may have thickened the line: at size 14 a height of 1 becomes 1.56, rounded
            // to 2.
            if (auto* linie = dynamic_cast<TQelLinie*>(c)) linie->SetHeight(1);
            if (auto* g = dynamic_cast<TStringGrid*>(c)) {
                if (s != 9)
                    for (int k = 0; k < g->ColCount(); ++k) g->SetColWidths(k, mal(a, g->ColWidths(k)));
                // Measured after the font changes above and also at size 9, because
                // GlobZeilenFaktor applies in either case. A text height of 16 and a factor of
                // 1.25 give rows of 20.
                TRecordingCanvas messung;
                messung.Font = g->Font();
                g->SetDefaultRowHeight(static_cast<int>(std::nearbyint(messung.TextHeight("X") * GlobZeilenFaktor)));
            }
        }
        // Only a resizable window that is not maximized is cut to the desktop less 50 pixels, for
        // example 1870 x 1030 on 1920 x 1080. The controls keep their scaled sizes.
        if (f->WindowState() != TWindowState::wsMaximized && f->BorderStyle() == TBorderStyle::bsSizeable) {
            const int dw = ScreenSS.desktopwidth() - 50, dh = ScreenSS.desktopheight() - 50;
            if (f->Width() > dw) f->SetWidth(dw);
            if (f->Height() > dh) f->SetHeight(dh);
        }
    } else {
        for (int i = 0; i < f->ComponentCount(); ++i)
            if (auto* b = dynamic_cast<TzvBitBtn*>(f->Components(i))) b->SetzvautoWidth(f->Wert2ScreenX(16, false));
    }
    // Runs after both branches, when the button sizes above are settled. styleweg is repeated for
    // callers that did not come through FormLayout.
    AnpassungButtonsVo5(f, f);
    styleweg(f);
    return mitscaleall ? ToWinskal::ScaleForm(f, mitscaleauto, testobject) : false;
}


namespace {

// A panel is searched through its controls and those of its direct sub-panels, no deeper. Any
// other window, such as a form, is searched through the components it owns, wherever they are
// placed. Null gives an empty list.
std::vector<TzvBitBtn*> knoepfe(TWinControl* p) {
    std::vector<TzvBitBtn*> out;
    if (dynamic_cast<TPanel*>(p)) {
        for (int i = 0; i < p->ControlCount(); ++i) {
            TControl* c = p->Controls(i);
            if (auto* b = dynamic_cast<TzvBitBtn*>(c)) out.push_back(b);
            else if (auto* unter = dynamic_cast<TPanel*>(c))
                for (int k = 0; k < unter->ControlCount(); ++k)
                    if (auto* b2 = dynamic_cast<TzvBitBtn*>(unter->Controls(k))) out.push_back(b2);
        }
    } else if (p) {
        for (int i = 0; i < p->ComponentCount(); ++i)
            if (auto* b = dynamic_cast<TzvBitBtn*>(p->Components(i))) out.push_back(b);
    }
    return out;
}

} // namespace

void ToLayout::AusForm(TWinControl* p, TzvBrow* b) {
    // Editing in the list is ended before the buttons are deactivated; without a list or a hook
    // this step is skipped.
    if (b && EndeEditierenHook) EndeEditierenHook(b);
    for (TzvBitBtn* k : knoepfe(p)) {
        k->SetzvDeaktiviert(true);
        k->Repaint();
    }
}

void ToLayout::InForm(TWinControl* p, TWinControl* akt) {
    for (TzvBitBtn* k : knoepfe(p)) {
        k->SetzvDeaktiviert(false);
        k->Repaint();
    }
    // The focus moves last, once the buttons are active again, and only to a control that can take
    // it.
    if (akt && akt->CanFocus()) akt->SetFocus();
}
