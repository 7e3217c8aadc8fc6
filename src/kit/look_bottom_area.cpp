// The main window's bottom area in the Vo5 look: a bottom panel carrying the panel of
// large picture buttons under a thin gradient line and a spacer, its heights fitted to
// the screen, and the page title; and the copy of a page's title into the caption
// labels of a multi-page window.
#include "base/screenservice.h"
#include "kit/button.h"
#include "kit/colours.h"
#include "kit/look.h"
#include "kit/panel.h"

using namespace zv::vcl;

namespace {

// Any scaling of the design pixels counts as a small screen, however tall it is. Without scaling
// the height decides: 899 pixels are small, 900 are not.
bool kleinerBildschirm(TzvForm* f) {
    const bool skaliert = f->Wert2ScreenX(100, false) != 100;
    return skaliert || ScreenSS.height() < f->Wert2ScreenX(900, false);
}

// Every TzvBitBtn on p or on a panel inside it, at any depth.
void knoepfeFaerben(TWinControl* p, bool mitMuster) {
    for (int i = 0; i < p->ControlCount(); ++i) {
        TControl* c = p->Controls(i);
        if (auto* b = dynamic_cast<TzvBitBtn*>(c)) {
            if (mitMuster) b->zeigehauptuntergrund_startseiten = 2;
            TFont f = b->Font();
            // The contrast colour comes from the panel the button sits on directly. The recursion
            // passes each inner panel as p, so buttons on a panel of another colour get a caption
            // colour that fits that panel.
            f.Color = ToGrafik::GetColorSchwarzWeiss_gc(p->Color());
            b->SetParentFont(false);
            b->SetFont(f);
        } else if (auto* unter = dynamic_cast<TPanel*>(c)) {
            knoepfeFaerben(unter, mitMuster);
        }
    }
}

} // namespace

// h is a local copy that shrinks together with the bottom panel, so the button panel is measured
// from the new height. Example on a small unscaled screen: h = 120 makes the bottom panel 80 high,
// 80 then matches the second list below, and the button panel ends at top 10 with height 80 - 10 =
// 70.
void ToLayout::AnpassungPanelUnten(TzvForm* f, int h, TPanel* panelunten, TPanel* panelbuttonsVo4) {
    if (!f) return;
    auto W = [&](int n) { return f->Wert2ScreenX(n, false); };
    const bool klein = kleinerBildschirm(f);
    const bool skaliert = W(100) != 100;
    auto ist = [&](std::initializer_list<int> werte) {
        for (int v : werte)
            if (h == v) return true;
        return false;
    };
    bool geaendert = false;
    if (panelunten) {
        int neu = -1;
        if (klein && h == W(120)) neu = W(80);
        else if (klein && ist({170, W(170)})) neu = W(140);
        else if (klein && ist({180, W(180)})) neu = W(150);
        if (neu >= 0) {
            panelunten->SetHeight(neu);
            geaendert = true;
            h = neu;
        } else {
            panelunten->SetHeight(h);
        }
    }
    if (!panelbuttonsVo4) return;
    // This height stays unless geaendert is set by the end. On a large unscaled screen h = 160
    // moves the panel to top 10 but keeps the height 160 - 45 = 115.
    panelbuttonsVo4->SetHeight(h - W(45));
    panelbuttonsVo4->SetTop(W(32));
    int d = W(32);
    if (ist({160, 130, W(130), 121, W(121)}) || (klein && ist({120, W(120), 170, W(170), 150, W(150), 80, W(80)}))) {
        panelbuttonsVo4->SetTop(W(10));
        d = W(10);
        // Without scaling 121 goes back to the lower position. d has to follow the top, because
        // the last line subtracts it so that the panel ends at the bottom edge: 121 - 32 = 89.
        if (!skaliert && ist({121, W(121)})) {
            panelbuttonsVo4->SetTop(W(32));
            d = W(32);
        }
    }
    if (ist({130, W(130), 121, W(121)})) geaendert = true;
    if (geaendert) panelbuttonsVo4->SetHeight(h - d);
}

void ToLayout::FormLayoutVo5(TBevel* bevelunten, TBevel* bevelunten2, TzvPaintPanel* panelunten,
                             TzvPaintPanel* panelbuttonsvo4, int paneluntenheight, TzvPaintPanel* pForm,
                             TPanel* panelCalllIstoben, TzvForm* f, bool mitVo5Logo, bool mitMuster) {
    if (f) styleweg(f);
    if (pForm && mitMuster) pForm->SetMuster(enumPaintPanelMuster::ePaintPSeiten);
    if (bevelunten) bevelunten->Hide();
    if (bevelunten2) bevelunten2->Hide();
    if (panelunten && f) {
        bool schonDa = false;
        // An existing gradient on the panel is the sign that line and spacer were made by an
        // earlier call. Later calls then only fit the heights, patterns and caption colours again
        // instead of stacking further strips.
        for (int i = 0; i < panelunten->ControlCount(); ++i)
            if (dynamic_cast<TzvGradient*>(panelunten->Controls(i))) schonDa = true;
        if (!schonDa) {
            auto* linie = new TzvGradient(panelunten);
            linie->SetParent(panelunten);
            linie->DoubleBuffered = true;
            linie->Style = TGradStyle::gsHorizontal;
            linie->StartColor = clWhite;
            linie->EndColor = f->Color();
            linie->StepWidth = 1;
            linie->Direction = TGradDirection::gdDownRight;
            linie->SetHeight(f->Wert2ScreenX(2, false));
            linie->SetAlign(TAlign::alTop);
            auto* abstand = new TzvPaintPanel(panelunten->Owner());
            abstand->SetParent(panelunten);
            // Both strips are aligned to the top, where the order follows their Top values.
            // Placing the spacer at the line's lower edge before it is aligned keeps it under the
            // line.
            abstand->SetTop(linie->Top() + linie->Height());
            abstand->SetHeight(f->Wert2ScreenX(kleinerBildschirm(f) ? 8 : 30, false));
            abstand->SetAlign(TAlign::alTop);
            if (mitMuster) abstand->SetMuster(enumPaintPanelMuster::ePaintPSeiten);
            abstand->SetParentColor(true);
            abstand->SetBevelInner(TBevelCut::bvNone);
            abstand->SetBevelOuter(TBevelCut::bvNone);
        }
        AnpassungPanelUnten(f, paneluntenheight, panelunten, panelbuttonsvo4);
        if (mitMuster) {
            panelunten->SetMuster(enumPaintPanelMuster::ePaintPSeitenHell);
            if (panelbuttonsvo4) panelbuttonsvo4->SetMuster(enumPaintPanelMuster::ePaintPSeitenHell);
        }
        if (panelbuttonsvo4) knoepfeFaerben(panelbuttonsvo4, mitMuster);
    }
    if (f) ErstelleTitelGradientenVo5(f, panelCalllIstoben, false, true, mitVo5Logo, false);
}

namespace {

// The title found in c's controls: a Tag-10013 control gives the text of its Tag-10003
// controls on its Tag-10001 controls (the last counting); other windowed controls are
// searched the same way; the first control that yields a text ends the search.
std::string seitenTitel(TWinControl* c) {
    for (int i = 0; i < c->ControlCount(); ++i) {
        TControl* k = c->Controls(i);
        std::string text;
        if (k->Tag == 10013) {
            // A control tagged 10013 is searched only in this fixed three-level pattern and not
            // recursively. If it yields nothing, the loop goes on with its next sibling.
            if (auto* w = dynamic_cast<TWinControl*>(k))
                for (int j = 0; j < w->ControlCount(); ++j) {
                    auto* mitte = dynamic_cast<TWinControl*>(w->Controls(j));
                    if (!mitte || mitte->Tag != 10001) continue;
                    // A later match replaces an earlier one even when its caption is empty, and an
                    // empty result lets the search continue.
                    for (int n = 0; n < mitte->ControlCount(); ++n)
                        if (mitte->Controls(n)->Tag == 10003) text = mitte->Controls(n)->Caption();
                }
        } else if (auto* w = dynamic_cast<TWinControl*>(k)) {
            text = seitenTitel(w);
        }
        if (!text.empty()) return text;
    }
    return {};
}

} // namespace

void ToLayout::PagesSetCaption(TForm* f, TWinControl* page, bool vo) {
    if (!vo || !f || !page) return;
    const std::string titel = seitenTitel(page);
    // A page without a title leaves the labels with the text they had.
    if (titel.empty()) return;
    for (int i = 0; i < f->ComponentCount(); ++i) {
        TComponent* c = f->Components(i);
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test. The loop runs over what the window owns, so labels are found at any panel depth.
        if (c->Name().rfind("lCaption1l", 0) != 0) continue;
        if (auto* k = dynamic_cast<TControl*>(c)) k->SetCaption(titel);
    }
}
