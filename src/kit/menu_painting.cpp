// Owner-drawn popup menus of the look painter: items measured and drawn in the layout
// colours with a picture in front of each known command (chosen by its caption) or a
// QSL status square; the browse list's plainer popup marks its date sort entries with
// a triangle. Every size is a 96-dpi design value converted for the calling window.
#include "kit/look.h"

#include "base/globals.h"
#include "base/texttable.h"
#include "kit/colours.h"
#include "kit/scaling.h"
#include "store/setups.h"

#include <QImage>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <vector>

using namespace zv::vcl;

namespace {

// Scales a 96-dpi design value for window f; without a window the value passes through unscaled.
// schrift is handed on for font sizes.
int wert(TzvForm* f, int i, bool schrift = false) { return f ? f->Wert2ScreenX(i, schrift) : i; }

zv::vcl::TColor akzent() { return static_cast<zv::vcl::TColor>(GlobListenHintergrund2); }
zv::vcl::TColor eingCaption() { return Setups().getLayout()->EingCaptionPanelColor_gc; }
zv::vcl::TColor prozent(zv::vcl::TColor c, float p) { return ToGrafik::GetColorProzent_gc(c, p); }

// Every measure and draw routine here calls this before it asks for a text size, so that the
// measured width belongs to the same font the text is later drawn in.
void setzeSchrift(TCanvas& c, TzvForm* f) {
    c.Font.Name = ToLayout::FontName();
    c.Font.SetSize(wert(f, ToLayout::FontSize(), true));
}

// The captions of each picture number, in the order of the numbers.
struct Bildregel {
    // Serves both as the index into the menu image list and as the suffix of the store name
    // "imgbtn15x15x<n>".
    int nummer;
    // Untranslated source texts; they go through TextUebersetzen at the moment of comparison, so
    // the table does not depend on the language.
    std::vector<const char*> captions;
};

// Built once on the first call. The order of the entries counts: the lookup runs through to the
// end, so of two captions with the same translation the later entry wins.
const std::vector<Bildregel>& bildregeln() {
    static const std::vector<Bildregel> r = {
        {0, {"Neu", "Neu erstellen"}},
        {1, {"Ändern", "Ändern / Bearbeiten", "Keplerdaten"}},
        {2, {"Löschen", "Abmelden"}},
        {3, {"erweiterte Suche"}},
        {4, {"Drucken"}},
        {5, {"Übernehmen"}},
        {6, {"DXCC-Statistik", "DXCC-Award"}},
        {7, {"Hilfe"}},
        {8, {"Abbrechen"}},
        {9, {"Tabelle", "Statistik"}},
        {10, {"HTML"}},
        {11, {"Export", "Bild exportieren"}},
        {12, {"Liste", "Zoom", "Eklipsen", "Überflüge", "Bahninfos", "nur Logbuch", "Eintrag aus Liste holen"}},
        {13, {"Einstellungen", "Spalten", "Fenster \"Optionen\" öffnen"}},
        {14, {"Auswertung starten"}},
        {15, {"Schließen"}},
        {16, {"Zurück", "zurück"}},
        {17, {"Import", "Import Keplerdaten"}},
        {18, {"Auswahl", "Eingang"}},
        {19, {"Sat.Karte", "SAT"}},
        {20, {"Label"}},
        {21, {"Karte"}},
        {22, {"Aktion für alle Einträge"}},
        {23, {"Runde"}},
        {24, {"DXCluster"}},
        {25, {"Ausschneiden"}},
        {26, {"Kopieren"}},
        {27, {"Einfügen"}},
        {28, {"Eingabefeld deaktivieren"}},
        {29, {"Eintrag für nächste QSO behalten"}},
        {30, {"Tabulatorreihenfolge"}},
        {31, {"Feld tauschen"}},
        {32, {"Rückgängig"}},
        {33, {"QSO-Zusatzfenster"}},
        {34, {"QuickCheck"}},
        {35, {"Kalender"}},
        {36, {"Webbrowser"}},
        {37, {"WM-Webbrowser"}},
        {38, {"1.Zusatzfenster rechts"}},
        {39, {"2.Zusatzfenster rechts"}},
        {40, {"1.Zusatzfenster unten"}},
        {41, {"2.Zusatzfenster unten"}},
        {42, {"3.Zusatzfenster unten"}},
        {43, {"DN-Log drucken"}},
        {44, {"Kopieren für Email", "Email senden"}},
        {45, {"Suche"}},
    };
    return r;
}

// The numbers the picture store holds as "imgbtn15x15x<n>".
bool imStore(int n) {
    // A number missing here, such as 3, is taken from the menu image list instead. 15 is missing
    // too, because its store picture has a name of its own, which ZeichneMenueBild handles.
    static const std::array<int, 23> s = {0,  1,  2,  4,  5,  7,  8,  9,  10, 11, 12, 13,
                                          17, 18, 19, 20, 21, 23, 26, 35, 43, 44, 45};
    return std::find(s.begin(), s.end(), n) != s.end();
}

// nearbyint follows the current rounding mode; in the default mode a half goes to the even
// neighbour, so 2.5 gives 2 and 3.5 gives 4.
int rund(double v) { return static_cast<int>(std::nearbyint(v)); }

// The outline of a rectangle in the pen colour, the inside left as it is.
void umrande(TCanvas& c, const TRect& r) {
    // Rectangle would also fill the inside with the brush, hence the clear style for the call.
    // Putting the old style back keeps the brush usable for the caller's next fill.
    const TBrushStyle alt = c.Brush.Style;
    c.Brush.Style = TBrushStyle::bsClear;
    c.Rectangle(r);
    c.Brush.Style = alt;
}

// The selected and ticked colours of both popups.
void hervorhebung(TMenuItem* item, TCanvas& c, bool Selected) {
    // Selected takes precedence over ticked. An item that is neither keeps brush and font as they
    // are, so the caller has to set its normal colours before the call.
    if (Selected) {
        c.Font.Color =
            ToLayout::ColorSwitch_gc(ToGrafik::GetColorSchwarzWeiss_gc(eingCaption()), "Menu", "ItemHighlightText");
        c.Brush = {ToLayout::ColorSwitch_gc(prozent(eingCaption(), 30), "Menu", "ItemHighlight"), TBrushStyle::bsSolid};
    } else if (item->Checked) {
        c.Brush = {ToLayout::ColorSwitch_gc(prozent(eingCaption(), 50), "Menu", "ItemHighlight"), TBrushStyle::bsSolid};
        // The text colour is derived from the brush set one line above, so the two assignments
        // must stay in this order.
        c.Font.Color =
            ToLayout::ColorSwitch_gc(ToGrafik::GetColorSchwarzWeiss_gc(c.Brush.Color), "Menu", "ItemHighlightText");
    }
}

// Fills with the brush the caller has prepared and leaves that brush unchanged; the separator of
// the main menu takes its line colour from it afterwards. The pen is changed for a selected item
// only.
void fuelleUndUmrande(TCanvas& c, const TRect& r, bool Selected) {
    c.FillRect(r);
    if (Selected) {
        c.Pen = {ToLayout::ColorSwitch_gc(prozent(eingCaption(), -20), "Menu", "ItemHighlight"), 1, TPenStyle::psSolid};
        umrande(c, r);
    }
}

} // namespace

// Compares the whole caption with the translation of each table entry and returns -1 if none fits.
// There is no early exit, so the last match decides.
int ToLayout::MenueBildNummer(const std::string& caption) {
    int n = -1;
    for (const Bildregel& r : bildregeln()) {
        for (const char* c : r.captions)
            if (caption == TextUebersetzen(c)) n = r.nummer;
        // The numbered browser entries are not in the table: the translated word followed by " 1"
        // or " 2" also gives 36.
        if (r.nummer == 36) {
            const std::string w = TextUebersetzen("Webbrowser");
            if (caption == w + " 1" || caption == w + " 2") n = 36;
        }
        if (r.nummer == 37 && caption == "EM2008") n = 37; // compared untranslated
    }
    return n;
}

// Finds the picture by caption and then either draws it on canvas or, under a style, stores it in
// the item. canvas may be null; then just the branches that write to the item have an effect.
// Without a picture source nothing happens, not even for the QSL squares.
void ToLayout::ZeichneMenueBild(TMenuItem* item, const TRect& rect, TzvForm* ff, TCanvas* canvas) {
    TMenueBildQuelle* q = MenueBilder;
    if (!q || !item) return;
    const int n = MenueBildNummer(item->Caption());
    const int x = rect.Left + wert(ff, 20);
    if (n >= 0) {
        // Without layoutVo5 the image list is the sole source, at a fixed 2 pixels below the top.
        // A number beyond the end of the list draws nothing.
        if (!layoutVo5()) {
            if (canvas && n < q->MenuekAnzahl()) q->ZeichneMenuek(*canvas, x, rect.Top + 2, n, item->Enabled);
            return;
        }
        int o = 2;
        // Without a style the picture follows the centred text: in a row 26 high with text 20
        // high, o = (26 - 20) / 2 + 1 = 4.
        if (!UseThemes() && canvas) o = (rect.Height() - canvas->TextHeight("X")) / 2 + 1;
        const int y = rect.Top + o;
        if (imStore(n) || n == 15) {
            if (canvas)
                q->ZeichneBild(*canvas, x, y,
                               n == 15 ? std::string("imgbtnClose15") : "imgbtn15x15x" + std::to_string(n));
            return;
        }
        if (UseThemes()) {
            // Under a style the menu draws the entry: the item carries its index and the
            // menu the image list.
            item->ImageIndex = n;
            // An item that hangs in no menu has no parent to give the list to; the index is set
            // all the same.
            if (TMenu* m = item->GetParentMenu()) m->Images = q->Menuek();
            return;
        }
        if (canvas && n < q->MenuekAnzahl()) q->ZeichneMenuek(*canvas, x, y, n, item->Enabled);
        return;
    }
    // QSL status captions: a square in the status colour. Every rule is applied on its
    // own for each of the five marks, so a mark that is both "to send" and "sent" shows
    // the coloured outline and the inner square together. A square without a fill of its
    // own shows the item's background.
    const ToSetupQSL& qsl = *Setups().getQSL();
    // Builds the exact caption to compare with: art "QSLr" and mark 'N' give QSLr = " N ", with a
    // space on either side of the mark. These captions are compared without translation.
    auto text = [](const char* art, char mark) { return std::string(art) + " = \" " + std::string(1, mark) + " \""; };
    const std::string& c = item->Caption();
    // Kept apart from the colours, because "QSLr" with 'N' matches while leaving the fill empty,
    // and its square must still be drawn.
    bool getroffen = false;
    std::optional<zv::vcl::TColor> fuellung, innen;
    zv::vcl::TColor rand = clBlack;
    // Where a mark occurs twice in the setup, the later index sets the colour. The two 'N' rules
    // do not depend on i and come after the mark rule for the same part in each pass, so 'N'
    // prevails even if a mark is set to 'N' as well.
    for (int i = 0; i < 5; ++i) {
        const zv::vcl::TColor farbe = qsl.QSLfarbe_gc[i];
        if (c == text("QSLr", qsl.QSLbestaetigt[i])) {
            fuellung = farbe;
            getroffen = true;
        }
        if (c == text("QSLr", 'N')) {
            fuellung.reset();
            getroffen = true;
        }
        if (c == text("QSLs", qsl.QSLversenden[i])) {
            rand = farbe;
            getroffen = true;
        }
        if (c == text("QSLs", qsl.QSLgesendet[i])) {
            innen = farbe;
            getroffen = true;
        }
        if (c == text("QSLs", 'N')) {
            innen = 0x808080;
            getroffen = true;
        }
    }
    // A caption that is neither a known command nor a QSL status ends here without a picture.
    if (!getroffen) return;
    if (UseThemes()) {
        // Under a style the menu draws the item: the square becomes the item's own
        // picture, 15 x 15 pixels on a transparent ground.
        QImage grund(15, 15, QImage::Format_ARGB32_Premultiplied);
        // A new QImage of a given size has uninitialised pixels, so the ground must be cleared
        // before anything is drawn on it.
        grund.fill(Qt::transparent);
        TBitmap bild;
        bild.SetImage(grund);
        TCanvas& b = bild.Canvas();
        // With no fill colour the brush is clear and the ground stays transparent, which lets the
        // item's background show through; clWhite is then a mere filler.
        b.Brush = {fuellung.value_or(clWhite), fuellung ? TBrushStyle::bsSolid : TBrushStyle::bsClear};
        b.Pen = {rand, 1, TPenStyle::psSolid};
        b.Rectangle({0, 0, 15, 15});
        if (innen) {
            b.Brush = {*innen, TBrushStyle::bsSolid};
            // The inner square covers pixels 4 to 10, that is 7 of 15, with 4 left free on each
            // side.
            b.FillRect({4, 4, 11, 11});
        }
        item->Bitmap = bild;
        return;
    }
    if (!canvas) return;
    // The caller's brush holds the item's background. It stands in for a missing fill colour and
    // is put back at the end, because the caller goes on drawing with it.
    const TBrush brush = canvas->Brush;
    canvas->Brush = {fuellung.value_or(brush.Color), TBrushStyle::bsSolid};
    canvas->Pen = {rand, 1, TPenStyle::psSolid};
    // The same square as under a style, in design values: 20 to 35 across and 2 to 17 down are 15
    // each way, and the inner square again keeps a margin of 4. Each corner is scaled on its own.
    canvas->Rectangle({rect.Left + wert(ff, 20), rect.Top + wert(ff, 2), rect.Left + wert(ff, 35), rect.Top + wert(ff, 17)});
    if (innen) {
        canvas->Brush = {*innen, TBrushStyle::bsSolid};
        canvas->FillRect(
            {rect.Left + wert(ff, 24), rect.Top + wert(ff, 6), rect.Left + wert(ff, 31), rect.Top + wert(ff, 13)});
    }
    canvas->Brush = brush;
}

// The width is 20 + text + 40 design units, at least 120. Unscaled, a text of 50 gives 110 and is
// raised to 120, while a text of 100 gives 160. The height is 1.3 times the text height, so 20
// becomes 26.
void ToLayout::GlobPopupMeasureItem(TMenuItem* Sender, TCanvas& ACanvas, int& Width, int& Height, TzvForm* f) {
    setzeSchrift(ACanvas, f);
    Width = wert(f, 20) + ACanvas.TextWidth(Sender ? Sender->Caption() : std::string()) + wert(f, 40);
    Height = rund(1.3 * ACanvas.TextHeight("X"));
    Width = std::max(Width, wert(f, 120));
}

// The plain popup has no picture column, so the extra 40 units and the minimum width of the other
// popup are left out.
void ToLayout::GlobPopupMeasureItemallg(TMenuItem* Sender, TCanvas& ACanvas, int& Width, int& Height, TzvForm* F) {
    setzeSchrift(ACanvas, F);
    Width = wert(F, 20) + ACanvas.TextWidth(Sender ? Sender->Caption() : std::string());
    Height = rund(1.3 * ACanvas.TextHeight("X"));
}

// Works from back to front: colours first, then the fill, the stripe, the picture and last the
// text. The colours must be final before the fill, and the fill must precede the picture, or it
// would cover it.
void ToLayout::GlobPopupDrawItem(TMenuItem* Sender, TCanvas& ACanvas, TRect ARect, bool Selected, TzvForm* f) {
    if (!Sender) return;
    TCanvas& c = ACanvas;
    setzeSchrift(c, f);
    c.Brush = {ColorSwitch_gc(prozent(akzent(), 70), "Menu", "ItemNormal"), TBrushStyle::bsSolid};
    c.Font.Color = ColorSwitch_gc(clBlack, "Menu", "ItemNormalText");
    hervorhebung(Sender, c, Selected);
    // Comes after the highlight, so a disabled item keeps its grey text even while it is selected
    // or ticked.
    if (!Sender->Enabled) {
        c.Font.Color = ColorSwitch_gc(0x808080, "Menu", "ItemDisabledText");
        c.Brush.Color = ColorSwitch_gc(c.Brush.Color, "Menu", "ItemDisabled");
    }
    fuelleUndUmrande(c, ARect, Selected);
    // A stripe from 3 to 15 design units over the full row height, left out on a selected or
    // ticked item so that its highlight stays in one piece.
    if (!UseThemes() && !Selected && !Sender->Checked) {
        const TBrush alt = c.Brush;
        c.Brush = {prozent(akzent(), 20), TBrushStyle::bsSolid};
        c.FillRect({ARect.Left + wert(f, 3), ARect.Top, ARect.Left + wert(f, 15), ARect.Bottom});
        // ZeichneMenueBild reads the brush as the item's background for a QSL square without a
        // fill, so the stripe colour must not remain in it.
        c.Brush = alt;
    }
    ZeichneMenueBild(Sender, ARect, f, &c);
    // The text starts 2 + 40 + 3 = 45 design units from the left, clear of the QSL square, which
    // ends at 35. In a row 26 high this rectangle is 24 high, so a text of 20 begins 3 pixels
    // below the row's top.
    const TRect r{ARect.Left + wert(f, 2) + wert(f, 40), ARect.Top + 1, ARect.Right - 1, ARect.Bottom - 1};
    // A clear brush lets the text be written without painting a box over the background behind it.
    c.Brush.Style = TBrushStyle::bsClear;
    c.TextRect(r, r.Left + wert(f, 3), r.Top + (r.Height() - c.TextHeight("X")) / 2, Sender->Caption());
    c.Brush.Style = TBrushStyle::bsSolid;
}

// The plain variant: white ground, no picture column and the text near the left edge. DatumZeichen
// turns on the triangle for the two date captions; without it they are written like every other
// caption.
void ToLayout::GlobPopupDrawItemallg(TMenuItem* Sender, TCanvas& ACanvas, TRect ARect, bool Selected, TzvForm* F,
                                     bool DatumZeichen) {
    if (!Sender) return;
    TCanvas& c = ACanvas;
    setzeSchrift(c, F);
    c.Brush = {ColorSwitch_gc(clWhite, "Menu", "ItemNormal"), TBrushStyle::bsSolid};
    c.Font.Color = ColorSwitch_gc(clBlack, "Menu", "ItemNormalText");
    hervorhebung(Sender, c, Selected);
    fuelleUndUmrande(c, ARect, Selected);
    if (!UseThemes() && !Selected && !Sender->Checked) {
        const TBrush alt = c.Brush;
        c.Brush = {clWhite, TBrushStyle::bsSolid};
        c.FillRect({ARect.Left + wert(F, 3), ARect.Top, ARect.Left + wert(F, 15), ARect.Bottom});
        c.Brush = alt;
    }
    const TRect r{ARect.Left, ARect.Top + 1, ARect.Right - 1, ARect.Bottom - 1};
    std::string text = Sender->Caption();
    // The date entries get a triangle behind "Datum": up for the ascending entry, down
    // for "Datum Esc". The triangle is no character of the program's texts; it is drawn.
    int dreieck = 0;
    const std::string datum = TextUebersetzen("Datum");
    // The descending entry is shown as plain "Datum" too, so the direction of the triangle is all
    // that tells the two entries apart.
    if (DatumZeichen && text == datum) dreieck = 1;
    else if (DatumZeichen && text == TextUebersetzen("Datum Esc")) {
        text = datum;
        dreieck = -1;
    }
    const int x = r.Left + wert(F, 3), y = r.Top + 3;
    c.Brush.Style = TBrushStyle::bsClear;
    c.TextRect(r, x, y, text);
    if (dreieck != 0) {
        const int h = c.TextHeight("X");
        // Two thirds of the text height, at least 4 pixels, multiplied before dividing to keep the
        // integer precision. A text height of 15 gives s = 10 and a top offset of (15 - 10) / 2 =
        // 2, which centres the triangle on the line.
        const int s = std::max(h * 2 / 3, 4);
        const int x0 = x + c.TextWidth(text + " ");
        const int y0 = y + (h - s) / 2;
        // The pen takes the current text colour, so the triangle changes along with the text on a
        // selected item.
        c.Pen = {c.Font.Color, 1, TPenStyle::psSolid};
        // The brush is still clear here, so the triangle is an outline. With y growing downwards,
        // the tip at y0 and the base at y0 + s point up; the other branch swaps the two.
        if (dreieck > 0) c.Polygon({{x0, y0 + s}, {x0 + s, y0 + s}, {x0 + s / 2, y0}});
        else c.Polygon({{x0, y0}, {x0 + s, y0}, {x0 + s / 2, y0 + s}});
    }
    c.Brush.Style = TBrushStyle::bsSolid;
}

// With no canvas this has an effect under a style alone: the item gets its image index and its
// menu the image list, or the item gets a QSL square as its bitmap.
void ToLayout::MenueBildOhneZeichnen(TMenuItem* item, TzvForm* ff) { ZeichneMenueBild(item, TRect{}, ff, nullptr); }

// Switches the menu to owner drawing and gives each item below the root its measure and draw
// handlers, submenus included. Items added afterwards have none until this is called again; a
// repeated call simply replaces the handlers.
void ToLayout::PopupEigeneZeichnung(TMenu* m, TzvForm* f, bool allg, bool DatumZeichen) {
    if (!m) return;
    m->OwnerDraw = true;
    // A stack of items whose children are still to be visited, in place of recursion. The order of
    // the visits does not matter, as each item is set up on its own.
    std::vector<TMenuItem*> offen{m->Items()};
    while (!offen.empty()) {
        TMenuItem* it = offen.back();
        offen.pop_back();
        for (int i = 0; i < it->Count(); ++i) {
            TMenuItem* k = it->Items(i);
            offen.push_back(k);
            if (allg) {
                // The handlers hold f as a plain pointer, so the window must live as long as the
                // menu can still be measured or drawn. A null f is allowed and means unscaled
                // sizes.
                k->OnMeasureItem = [f](TMenuItem* s, TCanvas& c, int& w, int& h) {
                    GlobPopupMeasureItemallg(s, c, w, h, f);
                };
                k->OnAdvancedDrawItem = [f, DatumZeichen](TMenuItem* s, TCanvas& c, const TRect& r,
                                                          const TOwnerDrawState& st) {
                    GlobPopupDrawItemallg(s, c, r, st.odSelected, f, DatumZeichen);
                };
            } else {
                k->OnMeasureItem = [f](TMenuItem* s, TCanvas& c, int& w, int& h) {
                    GlobPopupMeasureItem(s, c, w, h, f);
                };
                k->OnAdvancedDrawItem = [f](TMenuItem* s, TCanvas& c, const TRect& r, const TOwnerDrawState& st) {
                    GlobPopupDrawItem(s, c, r, st.odSelected, f);
                };
            }
        }
    }
}

// ---- The main menu ------------------------------------------------------------------------------------

namespace {

struct Hauptbild {
    // Untranslated and written without the access letter mark.
    const char* caption;
    int nummer;        // ImageListMenueh entry and store number, -1 none
    const char* name;  // a store image of its own, or nullptr
};

// Gives the caption as it is to be read: a single '&' is dropped and a double one becomes one, so
// "&Liste" turns into "Liste" and "A && B" into "A & B". A lone '&' at the end disappears.
std::string ohneUnd(const std::string& s) {
    std::string r;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '&') {
            if (i + 1 < s.size() && s[i + 1] == '&') r += s[++i];
            continue;
        }
        r += s[i];
    }
    return r;
}

// Returns the entry for a caption, or nullptr for an unknown one. The table is static, so the
// pointer stays valid. As with the popup pictures, the last match wins.
const Hauptbild* hauptbild(const std::string& caption) {
    static const Hauptbild t[] = {
        {"Übersicht", 0, nullptr},         {"Inhalt", -1, "imgbtn15x15x7"},
        {"Programm-Optionen", 1, nullptr}, {"Optionen", 1, nullptr},
        {"QSO-Eingabe", 2, nullptr},       {"Eingabefenster", 2, nullptr},
        {"SAT-Liste", 3, nullptr},         {"Weltkarte", 4, nullptr},
        {"Monitor", 5, nullptr},           {"LogCheck", 6, nullptr},
        {"Startseite", -1, "imgbtnhome16"}, {"Beenden", 7, nullptr},
        {"Beenden und zur Startseite", -1, "imgbtnhome16"}, {"Eintragen", 8, nullptr},
        {"Zusatzfunktionen", 9, nullptr},
    };
    // Access letters do not count.
    const std::string c = ohneUnd(caption);
    const Hauptbild* r = nullptr;
    for (const Hauptbild& b : t)
        if (c == TextUebersetzen(b.caption)) r = &b;
    return r;
}

// Selects the ground colour of a main menu entry; Fenster also drops the picture column.
enum class Hauptgrund { Liste, Menue, Fenster };

// The common painter behind the three main menu draw handlers. Normal colours come first, then the
// highlight, then the grey of a disabled entry, and only after that the fill.
void zeichneHauptmenue(TMenuItem* Sender, TCanvas& c, const TRect& r, bool Selected, TzvForm* f, Hauptgrund grund) {
    if (!Sender) return;
    const ToSetupLayout& lay = *Setups().getLayout();
    setzeSchrift(c, f);
    zv::vcl::TColor grundfarbe = grund == Hauptgrund::Liste   ? static_cast<zv::vcl::TColor>(GlobListenColor2)
                                 : grund == Hauptgrund::Menue ? lay.MenueColor_gc
                                                              : prozent(lay.Hintergrund_gc, 90);
    c.Brush = {ToLayout::ColorSwitch_gc(grundfarbe, "Menu", "ItemNormal"), TBrushStyle::bsSolid};
    c.Font.Color = ToLayout::ColorSwitch_gc(clBlack, "Menu", "ItemNormalText");
    hervorhebung(Sender, c, Selected);
    if (!Sender->Enabled) c.Font.Color = ToLayout::ColorSwitch_gc(0x808080, "Menu", "ItemDisabledText");
    fuelleUndUmrande(c, r, Selected);
    if (Sender->IsLine()) {
        // A separator: one line across the middle.
        const int y = (r.Top + r.Bottom) / 2;
        // The line is derived from the brush just used for the fill, so it stays visible against
        // whichever ground the entry has. A separator returns here, before picture and text.
        c.Pen = {prozent(c.Brush.Color, -20), 1, TPenStyle::psSolid};
        c.MoveTo(r.Left + wert(f, 4), y);
        c.LineTo(r.Right - wert(f, 4), y);
        return;
    }
    int textLinks = r.Left + wert(f, 5);
    // An entry with no known picture still has its text at 30, so the captions in a menu line up;
    // in the window variant the text starts at 5.
    if (grund != Hauptgrund::Fenster) {
        textLinks = r.Left + wert(f, 30);
        ToLayout::TMenueBildQuelle* q = ToLayout::MenueBilder;
        const int n = ToLayout::HauptmenueBildNummer(Sender->Caption());
        const std::string name = ToLayout::HauptmenueBildname(Sender->Caption());
        // Centres a picture 16 design units high: unscaled, a row of 26 puts it 5 below the top.
        // The lower limit of 0 keeps it from starting above a row that is less high than the
        // picture.
        const int x = r.Left + wert(f, 6), y = r.Top + std::max(0, (r.Height() - wert(f, 16)) / 2);
        // The store name goes first. It is empty without layoutVo5 and for unknown captions, and
        // then the number decides, provided it lies within the image list.
        if (q && !name.empty()) q->ZeichneBild(c, x, y, name);
        else if (q && n >= 0 && n < q->MenuehAnzahl()) q->ZeichneMenueh(c, x, y, n, Sender->Enabled);
    }
    const TRect t{textLinks, r.Top + 1, r.Right - 1, r.Bottom - 1};
    c.Brush.Style = TBrushStyle::bsClear;
    c.TextRect(t, t.Left, t.Top + (t.Height() - c.TextHeight("X")) / 2, ohneUnd(Sender->Caption()));
}

} // namespace

// Gives -1 for an unknown caption, for an entry without a number, and under layoutVo5 for an entry
// that has a store image of its own.
int ToLayout::HauptmenueBildNummer(const std::string& caption) {
    const Hauptbild* b = hauptbild(caption);
    return b && !(layoutVo5() && b->name) ? b->nummer : -1;
}

std::string ToLayout::HauptmenueBildname(const std::string& caption) {
    const Hauptbild* b = hauptbild(caption);
    if (!b || !layoutVo5()) return {};
    if (b->name) return b->name;
    // Reached by entries without a name of their own, all of which have a number in the table:
    // "Optionen" gives "imgbtn18x16x1".
    return "imgbtn18x16x" + std::to_string(b->nummer);
}

// Measures the caption without its '&', just as it is drawn. The minimum of 120 applies before the
// 30 for the picture column: unscaled, a text of 80 gives 120 + 30 = 150 and a text of 110 gives
// 130 + 30 = 160. A separator sets the height alone and leaves Width as it came in.
void ToLayout::GlobHauptmenueMeasureItem(TMenuItem* Sender, TCanvas& ACanvas, int& Width, int& Height, TzvForm* f) {
    setzeSchrift(ACanvas, f);
    if (Sender && Sender->IsLine()) {
        Height = wert(f, 5);
        return;
    }
    const std::string text = Sender ? ohneUnd(Sender->Caption()) : std::string();
    Width = std::max(wert(f, 20) + ACanvas.TextWidth(text), wert(f, 120)) + wert(f, 30);
    Height = rund(1.3 * ACanvas.TextHeight("X"));
}

// The counterpart of GlobHauptmenueDrawItemw: no picture column and no minimum width, just the
// text plus 10 design units, half of which is the left inset used in drawing.
void ToLayout::GlobHauptmenueMeasureItemw(TMenuItem* Sender, TCanvas& ACanvas, int& Width, int& Height, TzvForm* f) {
    setzeSchrift(ACanvas, f);
    Width = ACanvas.TextWidth(Sender ? ohneUnd(Sender->Caption()) : std::string()) + wert(f, 10);
    Height = rund(1.3 * ACanvas.TextHeight("X"));
}

// The three handlers differ in the ground alone: here the list colour, in the next one the menu
// colour of the layout, and in the last one 90 percent of the window background, without pictures.
void ToLayout::GlobHauptmenueDrawItem(TMenuItem* Sender, TCanvas& ACanvas, TRect ARect, bool Selected, TzvForm* f) {
    zeichneHauptmenue(Sender, ACanvas, ARect, Selected, f, Hauptgrund::Liste);
}

void ToLayout::GlobHauptmenueDrawItem2(TMenuItem* Sender, TCanvas& ACanvas, TRect ARect, bool Selected, TzvForm* f) {
    zeichneHauptmenue(Sender, ACanvas, ARect, Selected, f, Hauptgrund::Menue);
}

void ToLayout::GlobHauptmenueDrawItemw(TMenuItem* Sender, TCanvas& ACanvas, TRect ARect, bool Selected, TzvForm* f) {
    zeichneHauptmenue(Sender, ACanvas, ARect, Selected, f, Hauptgrund::Fenster);
}
