// The look painter's button pictures: every TzvBitBtn shows the store's picture of its
// picture kind; under a visual style the picture goes into one of the look's image
// lists (converted once per picture and shared by every button that shows it).
#include "base/texttable.h"
#include "kit/button.h"
#include "kit/date_edit.h"
#include "kit/edit.h"
#include "kit/look.h"
#include "kit/picture_store.h"
#include "kit/scaling.h"
#include "platform/vcl/menus.h"

#include <QPainter>

#include <cmath>
#include <exception>
#include <utility>

using namespace zv::vcl;
using K = TzvBitBtnKind;

namespace {

// One table row. The digits in bild are more than part of a name: listeFuer picks the image list
// by them, and PasseButtonBildAn builds the name of the smaller variant from them. A new row needs
// a name that fits both.
struct Zeile {
    K kind;
    const char* bild;
};

// The picture of each kind; kinds without a row get none.
const Zeile kBildTabelle[] = {
    {K::bkOK, "imgbtnok24"}, {K::bkCancel, "imgbtnabbrechen24"}, {K::bkHelp, "imgbtnhilfe24"},
    {K::bkYes, "imgbtnok24"}, {K::bkNo, "imgbtnabbrechen24"}, {K::bkClose, "imgbtnclose24"},
    {K::bkWeiter, "imgbtnweiter24"}, {K::bkZurueck, "imgbtnzurueck24"}, {K::bkUebernahme, "imgbtnuebernahme24"},
    {K::bkDruck, "imgbtndrucken24"}, {K::bkNeu, "imgbtnneu24"}, {K::bkAendern, "imgbtnaendern24"},
    {K::bkLoeschen, "imgbtnpapierkorb24"}, {K::bkZusatz, "imgbtnweiterefunktionen24"},
    {K::bkSuche, "imgbtnsuche24"}, {K::bkStat, "imgbtndiagramm24"}, {K::bkGHelp, "imgbtnhilfe32"},
    {K::bkGClose, "imgbtnclose32"}, {K::bkGDruck, "imgbtndrucken32"}, {K::bkGNeu, "imgbtnneu32"},
    {K::bkGAendern, "imgbtnaendern32"}, {K::bkGLoeschen, "imgbtnpapierkorb32"}, {K::bkGSuche, "imgbtnsuche32"},
    {K::bkGEinlesen, "imgbtnimport32"}, {K::bkOption, "imgbtnoptionen24"}, {K::bkGOption, "imgbtnoptionen32"},
    {K::bkGHistory, "imgbtnhistory32"}, {K::bkGAuswahlblau, "imgbtnauswahlblau32"},
    {K::bkGExport, "imgbtnexport32"}, {K::bkExport, "imgbtnexport24"}, {K::bkGKopie, "imgbtnkopie32"},
    {K::bkGAmpelrot, "imgbtnstop32"}, {K::bkGAmpelgruen, "imgbtnstart32"}, {K::bkGListe, "imgbtnlisteneu32"},
    {K::bkGTabelle, "imgbtnstattabelle32"}, {K::bkGStatistik, "imgbtndiagramm32"}, {K::bkGStart, "imgbtnstart32"},
    {K::bkGDiagramm, "imgbtndiagramm32"}, {K::bkGHTML, "imgbtnhtml32"}, {K::bkHTML, "imgbtnhtml24"},
    {K::bkGKarte, "imgbtnglobus32"}, {K::bkGLabel, "imgbtnqsl32"}, {K::bkKZurueck, "imgbtnzurueck15"},
    {K::bkKVorwaerts, "imgbtnweiter15"}, {K::bkKAbbruch, "imgbtnabbrechen15"}, {K::bkKReset, "imgbtnreseto15"},
    {K::bkKFAV, "imgbtnfavorit15"}, {K::bkKOption, "imgbtnoptionen15"}, {K::bkKEditUp, "imgbtnaendern15"},
    {K::bkGAuswahlKeine, "imgbtnhakenkeiner_32"}, {K::bkExportEMail, "imgbtnexportemail24"},
    {K::bkGAuswahlrotAlle, "imgbtnauswahlrotalle32"}, {K::bkGSpalten, "imgbtnspalten32"},
    {K::bkGDruckvorschau, "imgbtndruckvorschau32"}, {K::bkGExportEMail, "imgbtnexportemail32"},
    {K::bkGSat, "imgbtnsat32"}, {K::bkGReset, "imgbtnreseto32"}, {K::bkGZurueck, "imgbtnzurueck32"},
    {K::bkGUhrzeit, "imgbtnuhr32"}, {K::bkGNotiz, "imgbtnnotiz32"}, {K::bkGCallbook, "imgbtnf832"},
    {K::bkGLex, "imgbtnlex32"}, {K::bkGSpeichern, "imgbtnspeichern32"}, {K::bkSpeichern, "imgbtnspeichern24"},
    {K::bkKClose, "imgbtnClose15"}, {K::bkKClose12, "imgbtnclose12"}, {K::bkGF11, "imgbtnf1132"},
    {K::bkUhrzeit, "imgbtnuhr24"}, {K::bkSAT, "imgbtnsat24"}, {K::bkCallbook, "imgbtnF824"},
    {K::bkLabel, "imgbtnqsl24"}, {K::bkTabelle, "imgbtnstattabelle24"}, {K::bkF11, "imgbtnF1124"},
    {K::bkReset, "imgbtnreseto24"}, {K::bkKarte, "imgbtnglobus24"}, {K::bkNotiz, "imgbtnnotiz24"},
    {K::bkListe, "imgbtnlisteneu24"}, {K::bkGRundeNeu, "imgbtnrundeneu32"},
    {K::bkGRundeAendern, "imgbtnrundeaendern32"}, {K::bkGRundeAbmelden, "imgbtnrundeabmelden32"},
    {K::bkGRundeAlleabmelden, "imgbtnrundealleabmelden32"}, {K::bkGQSLsetzen, "imgbtnmarkieren32"},
    {K::bkGweitereFunktionen, "imgbtnweiterefunktionen32"}, {K::bkweitereFunktionen, "imgbtnweiterefunktionen24"},
    {K::bkAward, "imgbtnaward24"}, {K::bkGAward, "imgbtnaward32"}, {K::bkGBackup, "imgbtnbackup32"},
    {K::bkGRestore, "imgbtnrestore32"}, {K::bkGAutorestore, "imgbtnautorestore32"}, {K::bkKHilfe, "imgbtnhilfe15"},
    {K::bkKNeu, "imgbtnneu15"}, {K::bkKLoeschen, "imgbtnpapierkorb15"}, {K::bkKDatum, "imgbtnkalender15"},
    {K::bkKUhrzeit, "imgbtnuhr15"}, {K::bkKSpeichern, "imgbtnspeichern15"},
    {K::bkKUebernahme, "imgbtnUebernahme15"}, {K::bkKDocAuswahl, "imgbtndocoeffnen14"},
    {K::bkKWeblink, "imgbtninternet14"}, {K::bkGAktivieren, "imgbtnaktivieren32"},
    {K::bkAktivieren, "imgbtnaktivieren24"}, {K::bkGhaken1blau, "imgbtnhakenblau1_32"},
    {K::bkhaken1blau, "imgbtnhakenblau1_24"}, {K::bkGhaken1rot, "imgbtnhakenrot1_32"},
    {K::bkhaken1rot, "imgbtnhakenrot1_24"}, {K::bkGhaken1gruen, "imgbtnhakengruen1_32"},
    {K::bkHaken1gruen, "imgbtnhakengruen1_24"}, {K::bkGhaken3blau, "imgbtnhakenblau3_32"},
    {K::bkhaken3blau, "imgbtnhakenblau3_24"}, {K::bkGhaken3rot, "imgbtnhakenrot3_32"},
    {K::bkhaken3rot, "imgbtnhakenrot3_24"}, {K::bkGhaken3gruen, "imgbtnhakengruen3_32"},
    {K::bkHaken3gruen, "imgbtnhakengruen3_24"}, {K::bkGAbgleich, "imgbtndatenabgleich32"},
    {K::bkAbgleich, "imgbtndatenabgleich24"}, {K::bkHome, "imgbtnclose24"}, {K::bkGHome, "imgbtnclose32"},
    {K::bkGArchiv, "imgbtnarchiv32"}, {K::bkArchiv, "imgbtnarchiv24"}, {K::bkGInfo, "imgbtninfo32"},
    {K::bkKZoom, "imgbtnzoom15"}, {K::bkGKarteWelt, "imgbtnkartewelt32"}, {K::bkGKarteEU, "imgbtnkarteeu32"},
    {K::bkGStatErweitert, "imgbtnstaterweitert32"}, {K::bkDNLog, "imgbtndnlog24"}, {K::bkGDNLog, "imgbtndnlog32"},
    {K::bkGHinzufuegen, "imgbtnhinzufuegen"}, {K::bkGOK, "imgbtnok32"}, {K::bkDateiSuchen, "imgbtndateisuchen24"},
    {K::bkGDateiSuchen, "imgbtndateisuchen32"}, {K::bkOrdnerSuchen, "imgbtnordnersuchen24"},
    {K::bkGOrdnerSuchen, "imgbtnordnersuchen32"}, {K::bkEinlesen, "imgbtnimport24"}, {K::bkKopie, "imgbtnkopie24"},
    {K::bkkKopie, "imgbtnkopie15"}, {K::bkkPfeilschwarz, "imgbtnpfeilschwarz15"},
    {K::bkGNetzwerk, "imgbtnnetzwerk32"}, {K::bkGSlide, "imgslide32"}, {K::bkSlide, "imgslide24"},
    {K::bkkSlide, "imgslide18"}, {K::bkGvor, "imgvor32"}, {K::bkVor, "imgvor24"}, {K::bkkVor, "imgvor18"},
    {K::bkGzur, "imgzur32"}, {K::bkZur, "imgzur24"}, {K::bkkZur, "imgzur18"}, {K::bkGPause, "imgpause32"},
    {K::bkPause, "imgpause24"}, {K::bkkPause, "imgpause18"}, {K::bkGStop, "imgstop32"}, {K::bkStop, "imgstop24"},
    {K::bkkStop, "imgstop18"}, {K::bkGLupe, "imgLupe32"}, {K::bkLupe, "imgLupe24"},
    {K::bkqslvaendern, "imgqslvaendern32"}, {K::bkqslvansicht32, "imgqslvansicht32"},
    {K::bkqslvingruppe32, "imgqslvingruppe32"}, {K::bkqslvausgruppe32, "imgqslvausgruppe32"},
    {K::bkqslvgruppeneu32, "imgqslvgruppeneu32"}, {K::bkqslvloeschen32, "imgqslvloeschen32"},
    {K::bkqslvneu32, "imgqslvneu32"}, {K::bkqslvslide32, "imgqslvslide32"},
    {K::bkLeuchtpunktgrau, "imgleuchtpunktgraupng15"}, {K::bkLeuchtpunktGruen, "imgleuchtpunktgruenpng15"},
    {K::bkLeuchtpunktHellgruen, "imgleuchtpunkthgruenpng15"}, {K::bkLeuchtpunktRot, "imgleuchtpunktrotpng15"},
    {K::bkLeuchtstrichgrau, "imgbtnstrichgraupng"}, {K::bkLeuchtstrichGruen, "imgbtnstrichgruenpng"},
    {K::bkLeuchtstrichRot, "imgbtnstrichrotpng"}, {K::bkGEQSLFotobox, "imgbtneQSLFotobox32"},
};

// Searches the table from the top, so the first row of a kind wins. The result points to a string
// literal and stays valid; nullptr means the kind has no row.
const char* bildDerArt(K kind) {
    for (const Zeile& z : kBildTabelle)
        if (z.kind == kind) return z.bild;
    return nullptr;
}

bool enthaelt(const std::string& s, const char* teil) { return s.find(teil) != std::string::npos; }

// The look's image list for a picture name (a later match replaces an earlier one),
// made on first need; nullptr for a name without a size.
TImageList* listeFuer(const std::string& name) {
    ToLayout& L = ToLayout::Instance();
    TImageList** ziel = nullptr;
    int w = 0, h = 0;
    // The comma operator makes the list pointer and the cell size one statement under the if, so
    // both change together. A semicolon in its place would set the size for every name.
    if (enthaelt(name, "15")) ziel = &L.btnimagelist15, w = h = 15;
    if (enthaelt(name, "18")) ziel = &L.btnimagelist18, w = h = 18;
    if (enthaelt(name, "24")) ziel = &L.btnimagelist24, w = h = 24;
    if (enthaelt(name, "strich")) ziel = &L.btnimagelistStrich, w = 31, h = 4;
    if (enthaelt(name, "32")) ziel = &L.btnimagelist32, w = h = 32;
    if (!ziel) return nullptr;
    // ziel points at the member of the look object, so the new list is stored there and found
    // again by the next call. Application() owns it, which lets windows come and go while their
    // buttons share it. The size is set here because listenBild makes its cells to these measures.
    if (!*ziel) {
        *ziel = new TImageList(Application());
        (*ziel)->Width = w;
        (*ziel)->Height = h;
    }
    return *ziel;
}

// The picture as a list cell: a transparent picture of the list's size with the
// picture centred; not scaled on screens above 96 dpi or for a replaced picture, else
// scaled down to 24 (taller than 24) or 18 (19 to 24) pixels high.
QImage listenBild(const QImage& bild, int w, int h, bool ersetzt) {
    if (bild.isNull()) return {};
    QImage quelle = bild.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // This test comes before the scaling, so a picture that already fills the cell keeps its size:
    // a 32 x 32 picture stays 32 high in the list of 32, although other pictures taller than 24
    // are reduced.
    if (quelle.width() == w && quelle.height() == h) return quelle;
    if (!ToWinskal::vergroessert() && !ersetzt) {
        int ziel = quelle.height();
        if (ziel > 24) ziel = 24;
        else if (ziel >= 19) ziel = 18;
        if (ziel != quelle.height()) {
            // The width follows the height in proportion. A 40 x 30 picture gets the height 24 and
            // the width 40 * 24 / 30 = 32. The lower limit of 1 keeps a very narrow picture from
            // rounding to no width at all.
            const int breite = static_cast<int>(std::lround(static_cast<double>(quelle.width()) * ziel / quelle.height()));
            quelle = quelle.scaled(std::max(1, breite), ziel, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        }
    }
    QImage zelle(w, h, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so the cell is cleared before the picture is drawn into
    // it.
    zelle.fill(Qt::transparent);
    QPainter p(&zelle);
    // A picture larger than the cell gives a negative offset and is cut equally on both sides: 30
    // pixels in a cell of 24 start at -3.
    p.drawImage((w - quelle.width()) / 2, (h - quelle.height()) / 2, quelle);
    return zelle;
}

// Turns each "|" of the caption into a line break. After the first call no "|" is left, so
// repeated calls do not set the caption again.
void zeilenumbruch(TzvBitBtn* t) {
    std::string c = t->Caption(), neu;
    for (char ch : c) {
        if (ch == '|') neu += "\r\n";
        else neu += ch;
    }
    if (neu != c) t->SetCaption(neu);
}

} // namespace

std::string ToLayout::BildnameDerArt(TzvBitBtnKind kind) {
    // A kind without a row must become an empty string here, since a std::string may not be built
    // from a null pointer.
    const char* b = bildDerArt(kind);
    return b ? b : "";
}

// Works in a fixed order: choose the picture, set the button's own PNG, and under a style go on to
// margins, caption, list cell, alignment and menu arrow. P may be swapped for a smaller picture at
// the start, and every later step uses the swapped one.
void ToLayout::PasseButtonBildAn(TzvBitBtn* t, TImage* P) {
    TFormBildressourcen* store = TFormBildressourcen::Instance();
    if (!t || !P || !store) return;
    const bool stil = UseThemes();
    bool ersetzt = false;
    if (stil) {
        std::string name = P->Name(), anders;
        // Under a style the next smaller picture is preferred, by one step only: "imgbtnok32"
        // looks for "imgbtnok24", and "imgbtnok24" for "imgbtnok18". If the store has no such
        // picture, P stays as it was. ersetzt tells listenBild that the reduction has already been
        // made.
        if (const auto i = name.find("32"); i != std::string::npos) anders = name.substr(0, i) + "24" + name.substr(i + 2);
        else if (const auto k = name.find("24"); k != std::string::npos)
            anders = name.substr(0, k) + "18" + name.substr(k + 2);
        if (!anders.empty())
            if (TImage* kleiner = store->Bild(anders)) {
                P = kleiner;
                ersetzt = true;
            }
    }
    if (!P->Picture().isNull()) {
        TPngImage png;
        png.SetImage(P->Picture());
        t->SetImageNormal(png);
    }
    // Without a style the button is finished with its PNG. Margins, line breaks in the caption,
    // image list and menu arrow are left as they are.
    if (!stil) return;
    K art = t->zvKindVo5() == K::bkCustom ? t->zvKind() : t->zvKindVo5();
    // The name is read again because P may have been replaced above. A 32 picture swapped for its
    // 24 variant has to go into the list of 24.
    const std::string name = P->Name();
    if (!enthaelt(name, "15")) {
        if (art != K::bkKClose) {
            // All margins are cleared first, so a button whose layout has changed keeps no gap on
            // its former side. Only the side that carries the picture gets 3.
            t->ImageMargins = {};
            switch (t->Layout()) {
            case TButtonLayout::blGlyphLeft: t->ImageMargins.Left = 3; break;
            case TButtonLayout::blGlyphRight: t->ImageMargins.Right = 3; break;
            case TButtonLayout::blGlyphTop: t->ImageMargins.Top = 3; break;
            case TButtonLayout::blGlyphBottom: t->ImageMargins.Bottom = 3; break;
            }
        } else {
            t->SetMargin(0);
        }
    }
    // This is the value that remains when the method returns early for a name without a list;
    // otherwise the layout decides further down.
    t->ImageAlignment = TImageAlignment::iaCenter;
    zeilenumbruch(t);
    TImageList* liste = listeFuer(name);
    // A name without a known size, such as "imgbtndocoeffnen14", ends here: the button keeps its
    // own PNG, and its list picture and menu arrow are not touched.
    if (!liste) return;
    // The store remembers which list holds a picture, and the picture's Tag holds the index of its
    // cell. The Tag of a store picture must therefore not be used for anything else, or buttons
    // would show a wrong cell.
    if (!store->ImListe(P)) {
        // The list cell is made once per picture; a picture that cannot be made gets no
        // cell and the button no list picture.
        try {
            // ersetzt counts only at this first conversion; every later button gets the cell as it
            // was made here. A null picture gives no cell and is not recorded, so the next button
            // tries again.
            const QImage zelle = listenBild(P->Picture(), liste->Width, liste->Height, ersetzt);
            if (!zelle.isNull()) {
                // The cell carries its transparency in its alpha channel, so no
                // transparent colour is picked from its pixels.
                TBitmap b;
                b.SetImage(zelle);
                P->Tag = liste->Add(b);
                // Recorded only after Add has returned. If making the cell throws, the picture
                // stays unrecorded and the button takes the branch without a list picture below.
                store->SetzeImListe(P, liste);
            }
        } catch (const std::exception&) {
        }
    }
    if (store->ImListe(P) == liste) {
        t->Images = liste;
        t->ImageIndex = static_cast<int>(P->Tag);
    } else {
        // Clears a cell from an earlier call, which would otherwise stay on the button next to the
        // new picture kind.
        t->Images = nullptr;
        t->ImageIndex = -1;
    }
    switch (t->Layout()) {
    case TButtonLayout::blGlyphLeft: t->ImageAlignment = TImageAlignment::iaLeft; break;
    case TButtonLayout::blGlyphRight: t->ImageAlignment = TImageAlignment::iaRight; break;
    case TButtonLayout::blGlyphTop: t->ImageAlignment = TImageAlignment::iaTop; break;
    case TButtonLayout::blGlyphBottom: t->ImageAlignment = TImageAlignment::iaBottom; break;
    }
    // Without a caption there is no text to stand beside, so the picture goes to the middle
    // whatever the layout says.
    if (t->Caption().empty()) t->ImageAlignment = TImageAlignment::iaCenter;
    if (t->zvMenue()) {
        // The arrow is not a Windows-1252 character: the button draws it behind the
        // caption (or alone) from this mark, so repeated calls add nothing.
        if (art == K::bkkPfeilschwarz) {
            // The arrow stands alone for this kind, so the caption and the list picture assigned
            // just above are taken away again.
            t->SetCaption("");
            t->MenuePfeil = TMenuePfeil::mpNur;
            t->Images = nullptr;
            t->ImageIndex = -1;
        } else {
            t->MenuePfeil = TMenuePfeil::mpHinterText;
        }
    }
}

void ToLayout::AnpassungEinButtonVo5(TzvBitBtn* t, bool, TzvForm*) {
    TFormBildressourcen* store = TFormBildressourcen::Instance();
    if (!t || !store) return;
    K art = t->zvKindVo5();
    // The Vo5 kind comes first and the plain kind counts only when that one is bkCustom.
    // PasseButtonBildAn applies the same rule for its special cases, so both places have to change
    // together.
    if (art == K::bkCustom) art = t->zvKind();
    std::string bild = BildnameDerArt(art);
    if (bild.empty()) return;
    // In the Vo5 layout the two home kinds drop the close picture of the table for a home picture
    // and a new caption. The caption is set before the picture is looked up, so it changes even if
    // the store lacks the picture. Under a style "imgbtnhome32" can still be swapped for the 24
    // picture in PasseButtonBildAn.
    if (art == K::bkHome || art == K::bkGHome) {
        if (layoutVo5()) {
            bild = (art == K::bkGHome && UseThemes()) ? "imgbtnhome32" : "imgbtnhome24";
            t->SetCaption(TextUebersetzen("&Startseite"));
        }
    }
    TImage* P = store->Bild(bild);
    if (!P) return;
    PasseButtonBildAn(t, P);
}

namespace {

void knoepfeEinesSteuerelements(TComponent* c, TzvForm* ff) {
    if (auto* b = dynamic_cast<TzvBitBtn*>(c)) {
        ToLayout::AnpassungEinButtonVo5(b, false, ff);
    } else if (auto* h = dynamic_cast<TzvHole*>(c)) {
        ToLayout::AnpassungEinButtonVo5(h->btn, false, ff);
    } else if (auto* d = dynamic_cast<TzvDatum*>(c)) {
        ToLayout::AnpassungEinButtonVo5(d->btn, false, ff);
    }
    // A separate test and not a further else, so a control that matched above and is also a
    // TzvEdit has its edit buttons handled too. btndoc and btnauswahlbox may be null, as
    // AnpassungEinButtonVo5 returns at once for a null button.
    if (auto* e = dynamic_cast<TzvEdit*>(c)) {
        ToLayout::AnpassungEinButtonVo5(e->btndoc, false, ff);
        ToLayout::AnpassungEinButtonVo5(e->btnauswahlbox, false, ff);
        // This button gets its picture by name and not by kind: the document picture when the edit
        // also has a btndoc, else the internet picture. Only the PNG is set, with no list cell
        // even under a style. The pointer is used directly here, so it needs its own null test.
        if (e->btnexecute)
            if (TFormBildressourcen* store = TFormBildressourcen::Instance())
                if (TImage* bild = store->Bild(e->btndoc ? "imgbtndoc14" : "imgbtninternet14")) {
                    TPngImage png;
                    png.SetImage(bild->Picture());
                    e->btnexecute->SetImageNormal(png);
                }
    }
}

} // namespace

void ToLayout::AnpassungButtonsVo5(TComponent* f, TzvForm* ff) {
    if (!f || !TFormBildressourcen::Instance()) return;
    // The form has to be tested first, because a TForm is a TWinControl as well and would
    // otherwise be handled like a panel. Its components include controls nested at any depth and
    // the menu items, as long as the form owns them.
    if (dynamic_cast<TForm*>(f)) {
        for (int i = 0; i < f->ComponentCount(); ++i) {
            TComponent* c = f->Components(i);
            knoepfeEinesSteuerelements(c, ff);
            if (auto* item = dynamic_cast<TMenuItem*>(c))
                if (UseThemes() && MenueBildHook) MenueBildHook(item, ff);
        }
    } else if (auto* w = dynamic_cast<TWinControl*>(f)) {
        // Only controls directly on the panel are reached; buttons on a panel inside it need a
        // call of their own.
        for (int i = 0; i < w->ControlCount(); ++i) knoepfeEinesSteuerelements(w->Controls(i), ff);
    }
}
