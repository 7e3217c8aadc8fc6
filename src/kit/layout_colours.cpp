/*
 * Recolours a form from Setups().Layout in one pass. SetzeLayoutFarben walks the form's direct
 * controls, handing labels to bearbeiteLabel and panels to faerbeInhalt, then treats the popup
 * menus, the side picture and the extra control. The Tag of a label or nested panel decides what
 * happens to it. Colours stay in 0x00BBGGRR order until Seitenbild writes its pixels.
 */
#include "kit/layout_colours.h"

#include "platform/vcl/menus.h"

#include "base/globals.h"
#include "kit/colours.h"
#include "platform/cp1252.h"
#include "store/setups.h"

#include <QFontMetrics>
#include <QWidget>
#include <cmath>

using namespace zv::vcl;

const char* const kProduktZeile = "Contest-Logbuch REZarivo ";
const char* const kProduktZeileSchluss = "REZarivo ";

namespace {

constexpr int kBildBreite = 170;
constexpr int kBildHoehe = 14;

int kanal(zv::vcl::TColor c, int shift) { return static_cast<int>((c >> shift) & 0xFF); }

// Swaps red and blue for the pixel buffer: 0x00AADFFF becomes 0x00FFDFAA.
std::uint32_t qtRgb(zv::vcl::TColor c) {
    return static_cast<std::uint32_t>(kanal(c, 0)) << 16 | static_cast<std::uint32_t>(kanal(c, 8)) << 8 |
           static_cast<std::uint32_t>(kanal(c, 16));
}

int textBreite(const TControl& c, const std::string& s) {
    return QFontMetrics(c.Widget()->font()).horizontalAdvance(zv::cp1252::toQString(s));
}

void setzeSchriftfarbe(TControl* c, zv::vcl::TColor farbe) {
    TFont f = c->Font();
    f.Color = farbe;
    c->SetFont(f);
}

void faerbeListe(TControl* c, const ToSetupLayout& layout) {
    // A cross-cast: the interface has no TControl base, so controls that do not implement it give
    // null and are skipped.
    if (auto* liste = dynamic_cast<TLayoutBrowseListe*>(c))
        liste->SetzeListenFarben(static_cast<zv::vcl::TColor>(layout.HGColor_gc), static_cast<zv::vcl::TColor>(GlobListenColor2),
                                 static_cast<zv::vcl::TColor>(GlobListenSchriftColor));
}

// The browse lists on a panel and its panels tagged 99.
void faerbeInhalt(TPanel* panel, const ToSetupLayout& layout) {
    for (int i = 0; i < panel->ControlCount(); ++i) {
        TControl* c = panel->Controls(i);
        faerbeListe(c, layout);
        if (dynamic_cast<TPanel*>(c) && c->Tag == 99) c->SetColor(static_cast<zv::vcl::TColor>(layout.HGColor_gc));
    }
}

// Integer division puts tags -99 to 99 in the first branch, where only the font colour changes and
// 98 keeps its own. Tags 100 to 1999 get the fixed width instead and keep their colour.
void bearbeiteLabel(TLabel* l, const ToSetupLayout& layout) {
    const long t = l->Tag;
    if (t / 100 == 0) {
        if (t == 99)
            setzeSchriftfarbe(l, static_cast<zv::vcl::TColor>(layout.UeberschriftColor));
        else if (t != 98)
            setzeSchriftfarbe(l, static_cast<zv::vcl::TColor>(layout.SchriftColor));
        return;
    }
    if (t < 100 || t >= 2000) return;
    if (t % 100 == 0 && l->Width() > 156 && l->Caption().compare(0, 4, "    ") == 0)
        l->SetCaption(l->Caption().substr(3));
    if (l->Width() > 156) {
        const std::string c = l->Caption();
        if (c == "Datensicherung (Backup)")
            l->SetCaption("Backup");
        else if (c == "Datensicherung (Restore)")
            l->SetCaption("Restore");
        else if (c == "Logbuch als Liste öffnen")
            l->SetCaption("Logbuch als Liste");
    }
    // Set last because the tests above need the old width. Once a label is 156 wide, a further run
    // leaves its caption alone.
    l->SetWidth(156);
}

} // namespace

// Entries 0 and 1 both give a, and entry 255 stops just short of b: white to black ends at 255 -
// 254 = 1 per channel. Nothing limits i from above, so callers keep it within the table.
zv::vcl::TColor Farbverlauf(zv::vcl::TColor a, zv::vcl::TColor b, int i) {
    if (i <= 0) return a;
    zv::vcl::TColor out = 0;
    for (int shift : {0, 8, 16}) {
        const int ka = kanal(a, shift), kb = kanal(b, shift);
        const double v = ka + (kb - ka) * static_cast<double>(i - 1) / 255.0;
        out |= static_cast<zv::vcl::TColor>(static_cast<int>(std::nearbyint(v))) << shift;
    }
    return out;
}

std::vector<std::uint32_t> Seitenbild(zv::vcl::TColor hintergrund, zv::vcl::TColor akzent) {
    std::vector<std::uint32_t> bild(kBildBreite * kBildHoehe, qtRgb(hintergrund));
    auto spalte = [&](int x, zv::vcl::TColor c) {
        for (int y = 0; y < kBildHoehe; ++y) bild[static_cast<size_t>(y * kBildBreite + x)] = qtRgb(c);
    };
    for (int x = 16; x <= 155; ++x) spalte(x, akzent);
    const int hell[] = {175, 200, 225, 250};
    // A high index lies close to the accent, so the left edge fades into it: with a black accent
    // from 81 down to 6 per channel.
    for (int k = 0; k < 4; ++k) spalte(16 + k, Farbverlauf(clWhite, akzent, hell[k]));
    const int dunkel[] = {25, 50, 75};
    // The shadow replaces accent columns 154 and 155 and adds 156, one past the accent.
    for (int k = 0; k < 3; ++k) spalte(154 + k, Farbverlauf(akzent, clBlack, dunkel[k]));
    return bild;
}

void SetzeLayoutFarben(TzvForm* form, TImage* image, TLabel* label, TControl* control) {
    if (!form) return;
    const ToSetupLayout& layout = Setups().Layout;
    if (label) {
        label->SetCaption(kProduktZeile);
        label->SetWidth(textBreite(*label, kProduktZeileSchluss));
    }
    form->SetColor(static_cast<zv::vcl::TColor>(layout.Hintergrund_gc));

    for (int i = 0; i < form->ControlCount(); ++i) {
        TControl* c = form->Controls(i);
        if (auto* l = dynamic_cast<TLabel*>(c)) {
            bearbeiteLabel(l, layout);
        } else if (auto* p = dynamic_cast<TPanel*>(c)) {
            p->SetColor(static_cast<zv::vcl::TColor>(layout.HGColor_gc));
            faerbeInhalt(p, layout);
            // One level deeper: the lists of an inner panel are coloured even if that panel lacks
            // tag 99 and keeps its own colour.
            for (int k = 0; k < p->ControlCount(); ++k)
                if (auto* innen = dynamic_cast<TPanel*>(p->Controls(k))) faerbeInhalt(innen, layout);
        }
    }

    // Popup menus are components of the form, not controls on it, hence the separate loop.
    if (layout.Blinde) {
        for (int i = 0; i < form->ComponentCount(); ++i)
            if (auto* menue = dynamic_cast<TLayoutPopupMenue*>(form->Components(i))) menue->SetOwnerDraw(false);
            else if (auto* popup = dynamic_cast<zv::vcl::TPopupMenu*>(form->Components(i))) popup->OwnerDraw = false;
    }

    const zv::vcl::TColor akzent = ToGrafik::GetColorProzent_gc(static_cast<zv::vcl::TColor>(layout.MenueColor_gc), -30);
    if (image) {
        // Seitenbild reads the channels straight from the bits, so a system colour has to be
        // resolved first.
        image->SetPixels(kBildBreite, kBildHoehe,
                         Seitenbild(ColorToRGB(static_cast<zv::vcl::TColor>(layout.Hintergrund_gc)), akzent));
        image->SetBounds(image->Left(), image->Top(), kBildBreite, form->ClientHeight());
    }
    if (control) control->SetColor(akzent);
}
