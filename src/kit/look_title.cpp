// Title strips, subtitle bars and the separator line over a button row in the Vo5 look.
// They are built once, when a window is laid out, from ordinary panels, labels, an
// image, a shape and gradient controls; afterwards the window draws them by itself.
#include "base/texttable.h"
#include "kit/colours.h"
#include "kit/look.h"
#include "kit/panel.h"
#include "kit/picture_store.h"
#include "kit/scaling.h"
#include "platform/vcl/drawn_controls.h"
#include "platform/vcl/std_controls.h"
#include "store/setups.h"

#include <initializer_list>

using namespace zv::vcl;

namespace {

const ToSetupLayout& layout() { return *Setups().getLayout(); }

// The gradient belongs to F and is shown in P. The height matters for alTop; with alClient the
// alignment sets it. The pointer is returned so that the caller can still move or hide the
// control.
TzvGradient* verlauf(TzvForm* F, TPanel* P, TAlign align, int hoehe, zv::vcl::TColor von, zv::vcl::TColor bis) {
    auto* g = new TzvGradient(F);
    g->SetParent(P);
    g->Style = TGradStyle::gsVertical;
    g->Direction = TGradDirection::gdDownRight;
    g->StepWidth = 1;
    g->DoubleBuffered = true;
    g->SetHeight(hoehe);
    g->SetAlign(align);
    g->StartColor = von;
    g->EndColor = bis;
    return g;
}

// The title has to equal one of the texts in the current translation, since window captions are
// translated too.
bool gleich(const std::string& titel, std::initializer_list<const char*> texte) {
    for (const char* t : texte)
        if (titel == TextUebersetzen(t)) return true;
    return false;
}

// Like gleich, but the translated text may stand anywhere in the title. Upper and lower case
// count.
bool enthaelt(const std::string& titel, std::initializer_list<const char*> texte) {
    for (const char* t : texte)
        if (titel.find(TextUebersetzen(t)) != std::string::npos) return true;
    return false;
}

// A QSL-manager list's title: a callsign followed by "-QSL-Manager".
bool qslManager(const std::string& titel) {
    const std::string ende = TextUebersetzen("-QSL-Manager");
    // "CALL-QSL-Manager" passes; the bare ending fails because something must precede it, and a
    // title with a space in it fails as well.
    return titel.size() > ende.size() && titel.compare(titel.size() - ende.size(), ende.size(), ende) == 0 &&
           titel.find(' ') == std::string::npos;
}

} // namespace

// Maps a window title to the name of its picture, or to an empty string if no rule fits. The rules
// are not exclusive and the last match wins, so their order matters: untranslated, "Logbuch
// Auswahl" first gets imghauptlistewgross and ends with imghauptdiplomwgross.
std::string ToLayout::TitelBildname(const std::string& t) {
    std::string bild;
    if (gleich(t, {"Satelliten", "Satellitenkarte"})) bild = "imghauptsatwgross";
    if (gleich(t, {"Eigene Listen", "Einzelauswertung", "Übersicht", "Aufgaben", "Standardliste", "Matrix",
                   "Diagramm", "Karte", "DXCC Award"}))
        bild = "imghauptstatwgross";
    if (gleich(t, {"Liste der Logbücher", "Call-Liste", "Call-Hintergrunddaten", "Prefix-Liste",
                   "Eigene Prefixeditor", "US-Staaten", "US-Counties", "Stationen"}) ||
        qslManager(t) || enthaelt(t, {"Logbuch", "DOK", "LDK", "Gebiet1", "Gebiet2", "IOTA"}))
        bild = "imghauptlistewgross";
    if (gleich(t, {"Diplome", "Filter", "Auswertungen"}) ||
        enthaelt(t, {"alle Einträge", "Vorauswahl", "Auswahl", "eingereichte", "bestätigte", "gesperrte"}))
        bild = "imghauptdiplomwgross";
    // Compared as it stands, without translation, unlike the other titles.
    if (t == "DX-Cluster") bild = "imghauptdxclusterwgross";
    if (gleich(t, {"Datenabgleich"})) bild = "imghauptabgleichwgross";
    if (gleich(t, {"Internet-Update"})) bild = "imghauptupdatewgross";
    if (enthaelt(t, {"LogCheck", "ausgewählte QSOs"})) bild = "imghauptlogcheckwgross";
    if (gleich(t, {"Label drucken oder senden", "QSOs zum Druck auswählen"})) bild = "imghauptdruckenwgross";
    return bild;
}

// Turns a panel into a title strip in one of three forms: a page strip (bigpages) that keeps its
// height and bevels, a tall header with a picture (vollseite), or a 40 pixel strip at the top of
// the window. Old content is hidden, the background is laid, and a new label takes over the title.
// Without P a new panel owned by F is used.
void ToLayout::ErstelleTitelGradientenVo5(TzvForm* F, TPanel* P, bool bigpages, bool vollseite, bool mitVo5Logo,
                                          bool titelwechselbar) {
    if (!F) return;
    auto W = [&](int n) { return F->Wert2ScreenX(n, false); };
    const bool gegeben = P != nullptr;
    if (!P) {
        P = new TPanel(F);
        P->SetParent(F);
        P->SetParentColor(false);
    }
    std::string titel;
    // The old controls are hidden, not deleted, because the title is still read from their
    // captions further down. For vollseite the first caption found here is the title.
    for (int i = 0; i < P->ControlCount(); ++i) {
        TControl* c = P->Controls(i);
        if (dynamic_cast<TLabel*>(c)) {
            if (vollseite && titel.empty()) titel = c->Caption();
            c->Hide();
        } else if (dynamic_cast<TPanel*>(c) || dynamic_cast<TzvGradient*>(c)) {
            c->Hide();
        }
    }
    if (!bigpages && !vollseite) {
        P->SetAlign(TAlign::alTop);
        P->SetHeight(W(40));
        P->SetBevelInner(TBevelCut::bvNone);
        P->SetBevelOuter(TBevelCut::bvNone);
        P->SetBorderWidth(0);
    }
    // Design pixels, scaled at each use; only the vollseite form reads this height.
    const int hoehe = mitVo5Logo ? 80 : 60;
    TWinControl* traeger = P;
    // The patterned paint panel fills the header and becomes the parent of label and picture, so
    // these are drawn on top of it.
    if (vollseite) {
        P->SetHeight(W(hoehe));
        auto* malflaeche = new TzvPaintPanel(F);
        malflaeche->SetParent(P);
        malflaeche->SetAlign(TAlign::alClient);
        malflaeche->SetParentColor(true);
        malflaeche->SetBevelInner(TBevelCut::bvNone);
        malflaeche->SetBevelOuter(TBevelCut::bvNone);
        malflaeche->SetMuster(enumPaintPanelMuster::ePaintPSeiten);
        traeger = malflaeche;
    }

    const ToSetupLayout& L = layout();
    if (!vollseite) {
        const zv::vcl::TColor c = ColorSwitch_gc(L.EingCaptionPanelColor_gc, "Menu", "ItemHighlight");
        TzvGradient* oben = verlauf(F, P, TAlign::alTop, W(13), ToGrafik::GetColorProzent_gc(c, 80),
                                    ToGrafik::GetColorProzent_gc(c, 25));
        oben->SetTop(W(10));
        // Start and end colour are the same, so the area below the upper band is plain.
        verlauf(F, P, TAlign::alClient, W(26), ToGrafik::GetColorProzent_gc(c, 40), ToGrafik::GetColorProzent_gc(c, 40));
    } else {
        const zv::vcl::TColor h = L.Hintergrund_gc;
        // Both gradients are hidden as soon as they are made, which leaves the pattern of the
        // paint panel in view.
        verlauf(F, P, TAlign::alTop, P->Height() / 2, ToGrafik::GetColorProzent_gc(h, 40),
                ToGrafik::GetColorProzent_gc(h, 10))
            ->Hide();
        verlauf(F, P, TAlign::alClient, P->Height() / 2, h, ToGrafik::GetColorProzent_gc(h, 10))->Hide();
    }

    auto* label = new TLabel(F);
    label->SetParent(traeger);
    label->SetTransparent(true);
    if (!vollseite) {
        // The name has to match exactly, so labels named further down with "lCaption1l" in front
        // are not picked up here.
        for (int i = 0; i < F->ComponentCount(); ++i)
            if (auto* l = dynamic_cast<TLabel*>(F->Components(i)); l && l->Name() == "lCaption1") {
                titel = l->Caption();
                break;
            }
        // A label that is the first control of a child panel overrides the caption found above.
        // The search ends at the first child panel after which a title is known: with "A" from
        // lCaption1 and "B" in the first child panel the result is "B"; without such a label it
        // stays "A".
        for (int i = 0; i < P->ControlCount(); ++i) {
            auto* kind = dynamic_cast<TPanel*>(P->Controls(i));
            if (!kind) continue;
            if (kind->ControlCount() > 0)
                if (auto* l = dynamic_cast<TLabel*>(kind->Controls(0))) titel = l->Caption();
            if (!titel.empty()) break;
        }
    }
    // The form's caption is the last resort and has to be read before the next step clears it for
    // the plain strip.
    if (titel.empty()) titel = F->Caption();
    label->SetCaption(titel);
    if (!bigpages && !vollseite) F->SetCaption("");

    TFont schrift = label->Font();
    schrift.Name = "Segoe UI";
    schrift.Style = {};
    schrift.SetSize(F->Wert2ScreenX(14, true));
    label->SetFont(schrift);
    label->SetLeft(gegeben && !bigpages ? W(16) : W(20));
    label->SetTop(W(8));
    // The panel's name is part of the label's name, so the strips of several pages stay distinct
    // and can be addressed one by one.
    if (titelwechselbar) label->SetName("lCaption1l" + P->Name());

    if (vollseite) {
        auto* bild = new TImage(F);
        bild->SetParent(traeger);
        bild->SetAutoSize(true);
        bild->SetBounds(W(30), 0, 0, 0);
        const std::string name = TitelBildname(titel);
        TFormBildressourcen* store = TFormBildressourcen::Instance();
        TImage* quelle = (store && !name.empty()) ? store->Bild(name) : nullptr;
        if (quelle && !quelle->Picture().isNull()) {
            bild->SetPicture(quelle->Picture());
            // Puts the picture on the lower edge of the header: at scale 1, a height of 60 and a
            // picture of 48 give a top of 12.
            bild->SetTop(W(hoehe) - W(quelle->Picture().height()));
        }
        // The larger font has to be set before the label is placed, as its height decides the top
        // position. The left position likewise needs the picture to be loaded, since its width is
        // added.
        schrift.SetSize(F->Wert2ScreenX(ToWinskal::vergroessert() ? 16 : 20, true));
        label->SetFont(schrift);
        label->SetTop(P->Height() - label->Height() - 2);
        label->SetLeft(W(16) + bild->Left() + bild->Width());
    }
    zv::vcl::TColor farbe = ToGrafik::GetColorSchwarzWeiss_gc(label->Parent()->Color());
    // Pure black is softened to a very dark grey; a light text colour stays as it is.
    if (farbe == 0) farbe = 0x191919;
    schrift = label->Font();
    schrift.Color = farbe;
    label->SetFont(schrift);
}

// Flattens a subtitle bar, sets it in to the 15 pixel margin and enlarges its first label. F may
// be null, in which case the margin is not scaled.
void ToLayout::ErstelleUntertitelVo5(TzvForm* F, TPanel* P, bool) {
    if (!P) return;
    // Replaces the colour FormLayoutPages has just given the bar by tag.
    if (P->Parent()) P->SetColor(P->Parent()->Color());
    P->SetBevelInner(TBevelCut::bvNone);
    P->SetBevelOuter(TBevelCut::bvNone);
    P->SetBorderWidth(0);
    TFont f = P->Font();
    f.Color = ToGrafik::GetColorProzent_gc(layout().HGColor_gc, -60);
    P->SetFont(f);
    const int links = F ? F->Wert2ScreenX(15, false) : 15;
    // Only the left edge moves: a bar at 5 with width 300 goes to 15 with width 290, so its right
    // edge stays at 305.
    if (P->Left() < links) {
        const int d = links - P->Left();
        P->SetBounds(links, P->Top(), P->Width() - d, P->Height());
    }
    for (int i = 0; i < P->ControlCount(); ++i)
        if (auto* l = dynamic_cast<TLabel*>(P->Controls(i))) {
            l->SetAlign(TAlign::alLeft);
            TFont lf = l->Font();
            lf.SetSize(13);
            lf.Style.bold = lf.Style.italic = false;
            l->SetFont(lf);
            // Room for the larger font. The height grows on each call, so a bar should pass
            // through here only once.
            P->SetHeight(P->Height() + 10);
            break;
        }
}

// Draws a one pixel line along the top edge, or along the left edge if not waagerecht, with a soft
// shadow beside it when themes are off.
void ToLayout::SchattenLeiste(TzvForm* F, TPanel* P, bool waagerecht, bool schalterverschieben, bool) {
    if (!F || !P) return;
    // The controls make room before line and shadow exist, otherwise those would be shifted too. A
    // control at top 0 goes to 7, one at 8 goes to 13.
    if (schalterverschieben)
        for (int i = 0; i < P->ControlCount(); ++i) {
            TControl* c = P->Controls(i);
            if (waagerecht) c->SetTop(c->Top() + (c->Top() < 2 ? 7 : 5));
            else c->SetLeft(c->Left() + (c->Left() < 2 ? 7 : 5));
        }
    auto* linie = new TShape(F);
    linie->SetParent(P);
    if (waagerecht) {
        linie->SetHeight(1);
        linie->SetAlign(TAlign::alTop);
    } else {
        linie->SetWidth(1);
        linie->SetAlign(TAlign::alLeft);
    }
    TPen stift = linie->Pen();
    stift.Color = ToGrafik::GetColorProzent_gc(F->Color(), -20);
    linie->SetPen(stift);
    if (!UseThemes()) {
        auto* g = new TzvGradient(F);
        g->SetParent(P);
        g->Direction = TGradDirection::gdDownRight;
        g->StepWidth = 1;
        g->StartColor = ToGrafik::GetColorProzent_gc(P->Color(), -1);
        g->EndColor = P->Color();
        if (waagerecht) {
            g->Style = TGradStyle::gsVertical;
            g->SetHeight(7);
            g->SetAlign(TAlign::alTop);
            // Controls aligned to the same edge stack by position, so a top of 10 places the
            // shadow below the line, not above it.
            g->SetTop(10);
        } else {
            g->Style = TGradStyle::gsHorizontal;
            g->SetWidth(7);
            g->SetAlign(TAlign::alLeft);
            g->SetLeft(10);
        }
    }
}
