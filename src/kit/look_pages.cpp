// Page windows of the new look: a window whose tab sheets are chosen from a menu of
// panels at its left instead of tabs. The menu entries are panels tagged 1000..1099,
// each holding a label of the same tag; a sheet carries the tag of its entry.
#include "base/strings.h"
#include "kit/colours.h"
#include "kit/look.h"
#include "kit/maintainer_call.h"
#include "kit/panel.h"
#include "kit/picture_store.h"
#include "platform/vcl/drawn_controls.h"
#include "platform/vcl/std_controls.h"
#include "store/setups.h"

#include <algorithm>
#include <vector>

using namespace zv::vcl;

namespace {

const ToSetupLayout& layout() { return *Setups().getLayout(); }
zv::vcl::TColor farbe(std::int32_t c) { return static_cast<zv::vcl::TColor>(c); }
zv::vcl::TColor hervorhebung() { return farbe(layout().EingCaptionPanelColor_gc); }

// Both ends of the range count, and a null component is no entry, so callers may pass an unchecked
// sender.
bool istEintrag(const TComponent* c) { return c && c->Tag >= 1000 && c->Tag <= 1099; }

// Walks the components owned by the form, not the children of one container, so entries nested in
// other panels are found too. The pointers are borrowed from the form; a null form gives an empty
// list.
std::vector<TPanel*> eintraege(TForm* F) {
    std::vector<TPanel*> r;
    if (!F) return r;
    for (int i = 0; i < F->ComponentCount(); ++i)
        if (auto* p = dynamic_cast<TPanel*>(F->Components(i)); p && istEintrag(p)) r.push_back(p);
    return r;
}

// The entry's own label (the first child label with its tag).
TLabel* eintragLabel(TPanel* p) {
    for (int i = 0; i < p->ControlCount(); ++i)
        if (auto* l = dynamic_cast<TLabel*>(p->Controls(i)); l && l->Tag == p->Tag) return l;
    return nullptr;
}

// This is the resting colour of an entry: it blends into whatever it lies on. A control without a
// window parent falls back to its own colour.
zv::vcl::TColor elternFarbe(TControl* c) {
    auto* e = dynamic_cast<TWinControl*>(c->Parent());
    return e ? e->Color() : c->Color();
}

// The label's font is copied, changed and set back, so its name, size and style survive. A panel
// without a matching label only gets the ground colour.
void faerbe(TPanel* p, zv::vcl::TColor grund, zv::vcl::TColor schrift) {
    p->SetColor(grund);
    if (TLabel* l = eintragLabel(p)) {
        TFont f = l->Font();
        f.Color = schrift;
        l->SetFont(f);
    }
}

// The first sheet with the tag wins if two share it; null means there is none, and the callers
// then leave the active page alone.
TTabSheet* blattMitTag(TPageControl* pages, long tag) {
    if (!pages) return nullptr;
    for (int i = 0; i < pages->PageCount(); ++i)
        if (pages->Pages(i)->Tag == tag) return pages->Pages(i);
    return nullptr;
}

// Both the type and the name must match. The form is not checked here, so callers have to rule out
// null first.
template <class T>
T* komponente(TForm* F, const std::string& name) {
    for (int i = 0; i < F->ComponentCount(); ++i)
        if (auto* c = dynamic_cast<T*>(F->Components(i)); c && ToStrings::strEqual(c->Name(), name)) return c;
    return nullptr;
}

} // namespace

// Computes the left panel's picture pixel by pixel: a percentage falls from left to right, rises
// from top to bottom, and shifts the base colour. The two jumps below break the smooth run into
// visible edges. A width or height of zero or less gives a null image.
QImage ToLayout::LinksVerlauf(zv::vcl::TColor c, int w, int h) {
    QImage bild(std::max(w, 0), std::max(h, 0), QImage::Format_RGB32);
    if (w <= 0 || h <= 0) return bild;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // With w = h = 100 the top left pixel gives 50, raised to 67; the top right one gives
            // 1 * 50 / 100 = 0 and stays 0. At the bottom left 50 + 69 = 119 becomes 136 and then
            // 106. The second test sees the raised value, so a raw 68 ends at 85 but a raw 69 ends
            // at 56.
            int p = (w - x) * 50 / w + y * 70 / h;
            if (p > 20) p += 17;
            if (p > 85) p -= 30;
            const zv::vcl::TColor t = ToGrafik::GetColorProzent_gc(c, static_cast<float>(p));
            // TColor keeps red in the lowest byte and blue in the third, while qRgb wants red,
            // green, blue; without the split red and blue would swap.
            bild.setPixel(x, y, qRgb(static_cast<int>(t & 0xFF), static_cast<int>((t >> 8) & 0xFF),
                                     static_cast<int>((t >> 16) & 0xFF)));
        }
    return bild;
}

// Lays an image over the whole panel, owned by F and parented to P. The computed picture uses the
// panel's colour and size at this moment, so both have to be set before the call. With themes on,
// nothing is added.
void ToLayout::ImageLinksVo5(TForm* F, TPanel* P, bool Bild) {
    if (!F || !P || UseThemes()) return;
    auto* img = new TImage(F);
    img->SetParent(P);
    img->SetBounds(0, 0, P->Width(), P->Height());
    img->SetAlign(TAlign::alClient);
    TFormBildressourcen* store = TFormBildressourcen::Instance();
    TImage* verlauf = Bild && store ? store->Bild("imgverlauf") : nullptr;
    // Only a stored picture is stretched, as its size has nothing to do with the panel's; the
    // computed one is already made to measure.
    if (verlauf && !verlauf->Picture().isNull()) {
        img->Stretch = true;
        img->SetPicture(verlauf->Picture());
    } else {
        img->SetPicture(LinksVerlauf(P->Color(), P->Width(), P->Height()));
    }
}

// Colours the window and its panels by tag and name, builds the title strips, squeezes the menu if
// needed and hands over to FormVo4, whose result is returned. With standardpages the new look has
// one strip for the window; otherwise each panel tagged 10013 becomes a strip of its own.
bool ToLayout::FormLayoutPages(TzvForm* F, bool standardpages, bool mitscaleall, bool titelwechselbar) {
    if (!F) return false;
    const ToSetupLayout& L = layout();
    const bool vo5 = layoutVo5();
    auto W = [F](int n) { return F->Wert2ScreenX(n, false); };
    styleweg(F);
    zv::vcl::TColor fenster = farbe(L.HGColor_gc);
    if (UseThemes()) fenster = ColorSwitch_gc(fenster, "Panel", "Hintergrund");
    F->SetColor(fenster);
    TFont ff = F->Font();
    ff.Name = FontName();
    ff.Color = ToGrafik::GetColorSchwarzWeiss_gc(farbe(L.HGColor_gc));
    F->SetFont(ff);

    std::vector<TPanel*> titel;
    // The count is read again on each pass because helpers called in the loop create further
    // components owned by F.
    for (int i = 0; i < F->ComponentCount(); ++i) {
        TComponent* c = F->Components(i);
        if (auto* p = dynamic_cast<TPanel*>(c)) {
            const std::string n = ToStrings::AnsiLowerCase(p->Name());
            switch (p->Tag) {
            case 10001: // the page menu's background
                p->SetColor(hervorhebung());
                break;
            case 10002: // page bodies
                p->SetColor(farbe(L.EingPanelColor_gc));
                p->SetParentFont(false);
                break;
            case 10004: { // subtitle bars
                const zv::vcl::TColor unter = ToGrafik::GetColorProzent_gc(farbe(L.EingPanelColor_gc), -10);
                p->SetColor(unter);
                if (vo5) ErstelleUntertitelVo5(F, p, true);
                break;
            }
            case 10013: titel.push_back(p); break;
            default: break;
            }
            // These names are tested after the tag switch, so the window colour wins over a colour
            // given by tag.
            if (n == "panellinks" || n == "panelpagesuntergrund" || n == "panelrandlinks" || n == "panelrandoben" ||
                n == "panelrandrechts" || n == "panelpagesrechts" || n == "panelpfad" || n == "panellogin")
                p->SetColor(fenster);
            if (n == "panellinks" && vo5) ImageLinksVo5(F, p, false);
            if (n == "panelbuttonsvo4") {
                p->SetAlign(TAlign::alBottom);
                p->Show();
                if (vo5 && p->Height() < W(57)) p->SetHeight(W(57));
                if (vo5 && UseThemes()) SchattenLeiste(F, p, true, true, false);
            }
            if (istEintrag(p)) faerbe(p, elternFarbe(p), ToGrafik::GetColorSchwarzWeiss_gc(elternFarbe(p)));
        } else if (auto* s = dynamic_cast<TShape*>(c)) {
            const std::string n = ToStrings::AnsiLowerCase(s->Name());
            // A prefix test on the lower-case name. The shapes start hidden; PagesSetMenueColor
            // shows the menu frame again once an entry is active.
            if (n.rfind("shapemenue", 0) == 0 || n.rfind("shapepfad", 0) == 0) {
                TPen pen = s->Pen();
                pen.Color = ToGrafik::GetColorProzent_gc(hervorhebung(), -20);
                s->SetPen(pen);
                s->SetVisible(false);
            }
        } else if (auto* img = dynamic_cast<TImage*>(c)) {
            if (ToStrings::AnsiLowerCase(img->Name()).rfind("imgecke", 0) == 0) img->SetVisible(false);
        }
    }
    // The page titles: in the new look one strip per page, or one for the window.
    for (TPanel* p : titel) {
        // Page titles disappear only in the new look with standardpages, where the single window
        // strip made below replaces them.
        p->SetVisible(!vo5 || !standardpages);
        if (vo5 && !standardpages) {
            ErstelleTitelGradientenVo5(F, p, true, false, false, titelwechselbar);
            p->SetAlign(TAlign::alTop);
        }
    }
    if (vo5 && standardpages) ErstelleTitelGradientenVo5(F, nullptr, false, false, true, titelwechselbar);

    // The menu fits the window: entries share the height when they would not.
    std::vector<TPanel*> menue = eintraege(F);
    int summe = 0;
    for (TPanel* p : menue) summe += p->Height();
    // At scale 1 with a client height of 500, 460 pixels remain. Fourteen entries of 40 need 560,
    // so each gets 460 / 14 = 32. Thirty entries would get 15, but the minimum of 20 design pixels
    // wins, and the menu is then longer than the space.
    const int platz = F->ClientHeight() - W(40);
    if (!menue.empty() && summe > platz && platz > 0) {
        const int h = std::max(W(20), platz / static_cast<int>(menue.size()));
        for (TPanel* p : menue) p->SetHeight(h);
    }
    return FormVo4(F, true, mitscaleall, true, nullptr);
}

void ToLayout::pagesMenueClick(TForm*, TPageControl* pages, TComponent* sender) {
    if (!pages || !sender) return;
    long tag = sender->Tag;
    // In the new look the click lands on the entry's label, which carries the same tag.
    if (!istEintrag(sender)) return;
    if (TTabSheet* t = blattMitTag(pages, tag)) pages->SetActivePage(t);
}

// Key 40 goes to the next higher tag and wraps to 1000, or to 1001 if there is no sheet 1000; key
// 38 goes one lower and does not wrap. A gap in the tags counts as the end: with 1000, 1001 and
// 1003, key 40 on 1001 leads back to 1000.
void ToLayout::pagesIncActivePage(TForm*, TPageControl* pages, std::uint16_t key) {
    if (!pages || pages->PageCount() == 0) return;
    TTabSheet* akt = pages->ActivePage();
    // Without an active page the count starts at 999, so key 40 lands on 1000.
    const long tag = akt ? akt->Tag : 999;
    TTabSheet* ziel = nullptr;
    if (key == 40) {
        ziel = blattMitTag(pages, tag + 1);
        if (!ziel) ziel = blattMitTag(pages, 1000);
        if (!ziel) ziel = blattMitTag(pages, 1001);
    } else if (key == 38) {
        ziel = blattMitTag(pages, tag - 1);
    }
    if (ziel) pages->SetActivePage(ziel);
}

// Repaints the whole menu on each call, which also clears the previous highlight. A sender that is
// no entry therefore sets all entries back to their resting colour.
void ToLayout::pagesMenueMouseMove(TForm* F, TComponent* Sender) {
    if (!F || !Sender) return;
    const zv::vcl::TColor hell = ToGrafik::GetColorProzent_gc(hervorhebung(), layoutVo5() ? 30 : 60);
    for (TPanel* p : eintraege(F)) {
        if (istEintrag(Sender) && p->Tag == Sender->Tag) faerbe(p, hell, ToGrafik::GetColorSchwarzWeiss_gc(hell));
        else faerbe(p, elternFarbe(p), ToGrafik::GetColorSchwarzWeiss_gc(elternFarbe(p)));
    }
}

// Paints the entry of the sheet passed as Sender and, in the new look, moves the frame around it.
// The caller keeps menuechanged between calls: while it is false the call counts as the first, and
// it is true afterwards. On that first call a maintenance callsign leaves all entries at rest and
// the frame hidden.
void ToLayout::PagesSetMenueColor(TForm* F, TTabSheet* Sender, bool& menuechanged) {
    if (!F || !Sender) return;
    const bool erster = !menuechanged;
    menuechanged = true;
    const bool wartung = erster && IstWartungsCall();
    TPanel* aktiv = nullptr;
    for (TPanel* p : eintraege(F)) {
        if (p->Tag == Sender->Tag && !wartung) {
            faerbe(p, hervorhebung(), ToGrafik::GetColorSchwarzWeiss_gc(hervorhebung()));
            aktiv = p;
        } else {
            faerbe(p, elternFarbe(p), ToGrafik::GetColorSchwarzWeiss_gc(elternFarbe(p)));
        }
    }
    if (!layoutVo5()) return;
    // The frame of the active entry: its corner images and the menu shapes around it.
    const char* const ecken[] = {"imgEckeLO", "imgEckeRO", "imgEckeLU", "imgEckeRU", "imgEckeLinks"};
    const char* const linien[] = {"shapeMenueOben", "shapeMenueUnten", "shapeMenueLinks", "shapeMenueRechts1",
                                  "shapeMenueRechts2", "shapeMenueRechts3"};
    for (const char* n : ecken)
        if (TImage* i = komponente<TImage>(F, n)) i->SetVisible(aktiv != nullptr);
    for (const char* n : linien)
        if (TShape* s = komponente<TShape>(F, n)) s->SetVisible(aktiv != nullptr);
    if (!aktiv) return;
    const int l = aktiv->Left(), t = aktiv->Top(), r = l + aktiv->Width(), b = t + aktiv->Height();
    // The coordinates are relative to the active entry's parent, so a frame part from another
    // container is moved there first. Parts missing from the window are skipped.
    auto setze = [&](const char* name, int x, int y, int w, int h) {
        if (TControl* c = komponente<TControl>(F, name)) {
            if (c->Parent() != aktiv->Parent()) c->SetParent(aktiv->Parent());
            c->SetBounds(x, y, std::max(w, 1), std::max(h, 1));
        }
    };
    // An entry at 10, 50 of 200 x 30 gives r = 210 and b = 80: the lower line lies at y = 79, the
    // right corners at x = 206 and the lower ones at y = 76, all just inside the entry.
    setze("shapeMenueOben", l, t, aktiv->Width(), 1);
    setze("shapeMenueUnten", l, b - 1, aktiv->Width(), 1);
    setze("shapeMenueLinks", l, t, 1, aktiv->Height());
    setze("imgEckeLO", l, t, 4, 4);
    setze("imgEckeRO", r - 4, t, 4, 4);
    setze("imgEckeLU", l, b - 4, 4, 4);
    setze("imgEckeRU", r - 4, b - 4, 4, 4);
    setze("imgEckeLinks", l, t, 4, aktiv->Height());
}
