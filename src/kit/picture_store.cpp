/*
 * Draws the pictures the windows ask for by name when the store is created, and keeps them as
 * named TImage components. GroesseAusName derives the pixel size from a name and motivAus a symbol
 * with its colour; zeichne then paints that symbol into a square, using fractions of its side. The
 * menu strip is built from the same symbols, chosen by number. The constructor registers the store
 * in gStore and its menu source in ToLayout::MenueBilder, and the destructor withdraws each one
 * that still points to this store.
 */
#include "kit/picture_store.h"

#include "base/protocol.h"
#include "kit/button_pictures.h"
#include "kit/look.h"
#include "platform/vcl/canvas.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QString>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>

using namespace zv::vcl;

namespace {

// The store constructed last, or null. It is a plain pointer without ownership; the constructor
// sets it and the destructor of that same store clears it.
TFormBildressourcen* gStore = nullptr;

// std::tolower is undefined for negative values other than EOF, and a char above 127 can be
// negative, hence the cast to unsigned char first.
std::string klein(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

bool enthaelt(const std::string& s, const char* teil) { return s.find(teil) != std::string::npos; }

// Every picture the windows ask for by name.
const char* const kNamen[] = {
    // Button pictures by kind.
    "imgbtnok24", "imgbtnabbrechen24", "imgbtnhilfe24", "imgbtnclose24", "imgbtnweiter24", "imgbtnzurueck24",
    "imgbtnuebernahme24", "imgbtndrucken24", "imgbtnneu24", "imgbtnaendern24", "imgbtnpapierkorb24",
    "imgbtnweiterefunktionen24", "imgbtnsuche24", "imgbtndiagramm24", "imgbtnhilfe32", "imgbtnclose32",
    "imgbtndrucken32", "imgbtnneu32", "imgbtnaendern32", "imgbtnpapierkorb32", "imgbtnsuche32", "imgbtnimport32",
    "imgbtnoptionen24", "imgbtnoptionen32", "imgbtnhistory32", "imgbtnauswahlblau32", "imgbtnexport32",
    "imgbtnexport24", "imgbtnkopie32", "imgbtnstop32", "imgbtnstart32", "imgbtnlisteneu32", "imgbtnstattabelle32",
    "imgbtndiagramm32", "imgbtnhtml32", "imgbtnhtml24", "imgbtnglobus32", "imgbtnqsl32", "imgbtnzurueck15",
    "imgbtnweiter15", "imgbtnabbrechen15", "imgbtnreseto15", "imgbtnfavorit15", "imgbtnoptionen15",
    "imgbtnaendern15", "imgbtnhakenkeiner_32", "imgbtnexportemail24", "imgbtnauswahlrotalle32", "imgbtnspalten32",
    "imgbtndruckvorschau32", "imgbtnexportemail32", "imgbtnsat32", "imgbtnreseto32", "imgbtnzurueck32",
    "imgbtnuhr32", "imgbtnnotiz32", "imgbtnf832", "imgbtnlex32", "imgbtnspeichern32", "imgbtnspeichern24",
    "imgbtnClose15", "imgbtnclose12", "imgbtnf1132", "imgbtnuhr24", "imgbtnsat24", "imgbtnF824", "imgbtnqsl24",
    "imgbtnstattabelle24", "imgbtnF1124", "imgbtnreseto24", "imgbtnglobus24", "imgbtnnotiz24", "imgbtnlisteneu24",
    "imgbtnrundeneu32", "imgbtnrundeaendern32", "imgbtnrundeabmelden32", "imgbtnrundealleabmelden32",
    "imgbtnmarkieren32", "imgbtnweiterefunktionen32", "imgbtnaward24", "imgbtnaward32", "imgbtnbackup32",
    "imgbtnrestore32", "imgbtnautorestore32", "imgbtnhilfe15", "imgbtnneu15", "imgbtnpapierkorb15",
    "imgbtnkalender15", "imgbtnuhr15", "imgbtnspeichern15", "imgbtnUebernahme15", "imgbtndocoeffnen14",
    "imgbtninternet14", "imgbtnaktivieren32", "imgbtnaktivieren24", "imgbtnhakenblau1_32", "imgbtnhakenblau1_24",
    "imgbtnhakenrot1_32", "imgbtnhakenrot1_24", "imgbtnhakengruen1_32", "imgbtnhakengruen1_24",
    "imgbtnhakenblau3_32", "imgbtnhakenblau3_24", "imgbtnhakenrot3_32", "imgbtnhakenrot3_24",
    "imgbtnhakengruen3_32", "imgbtnhakengruen3_24", "imgbtndatenabgleich32", "imgbtndatenabgleich24",
    "imgbtnhome24", "imgbtnhome32", "imgbtnarchiv32", "imgbtnarchiv24", "imgbtninfo32", "imgbtnzoom15",
    "imgbtnkartewelt32", "imgbtnkarteeu32", "imgbtnstaterweitert32", "imgbtndnlog24", "imgbtndnlog32",
    "imgbtnhinzufuegen", "imgbtnok32", "imgbtndateisuchen24", "imgbtndateisuchen32", "imgbtnordnersuchen24",
    "imgbtnordnersuchen32", "imgbtnimport24", "imgbtnkopie24", "imgbtnkopie15", "imgbtnpfeilschwarz15",
    "imgbtnnetzwerk32", "imgslide32", "imgslide24", "imgslide18", "imgvor32", "imgvor24", "imgvor18", "imgzur32",
    "imgzur24", "imgzur18", "imgpause32", "imgpause24", "imgpause18", "imgstop32", "imgstop24", "imgstop18",
    "imgLupe32", "imgLupe24", "imgqslvaendern32", "imgqslvansicht32", "imgqslvingruppe32", "imgqslvausgruppe32",
    "imgqslvgruppeneu32", "imgqslvloeschen32", "imgqslvneu32", "imgqslvslide32", "imgleuchtpunktgraupng15",
    "imgleuchtpunktgruenpng15", "imgleuchtpunkthgruenpng15", "imgleuchtpunktrotpng15", "imgbtnstrichgraupng",
    "imgbtnstrichgruenpng", "imgbtnstrichrotpng", "imgbtneQSLFotobox32",
    // The edit's open button.
    "imgbtndoc14",
    // Page titles and the page background.
    "imghauptsatwgross", "imghauptstatwgross", "imghauptlistewgross", "imghauptdiplomwgross",
    "imghauptdxclusterwgross", "imghauptabgleichwgross", "imghauptupdatewgross", "imghauptlogcheckwgross",
    "imghauptdruckenwgross", "imgverlauf",
    // The fetch and date edits' buttons.
    "ZVBHOLE", "ZVBDATUM",
    // The menu pictures the store holds by number (the others come from ImageListMenuek).
    "imgbtn15x15x0", "imgbtn15x15x1", "imgbtn15x15x2", "imgbtn15x15x4", "imgbtn15x15x5", "imgbtn15x15x7",
    "imgbtn15x15x8", "imgbtn15x15x9", "imgbtn15x15x10", "imgbtn15x15x11", "imgbtn15x15x12", "imgbtn15x15x13",
    "imgbtn15x15x17", "imgbtn15x15x18", "imgbtn15x15x19", "imgbtn15x15x20", "imgbtn15x15x21", "imgbtn15x15x23",
    "imgbtn15x15x26", "imgbtn15x15x35", "imgbtn15x15x43", "imgbtn15x15x44", "imgbtn15x15x45",
};

// A new value needs a case of its own in zeichne, whose switch has no default and would leave the
// picture empty. Strich and Verlauf are the exceptions: Zeichne paints them itself.
enum class S {
    Haken, Haken3, Kasten, Kreuz, Frage, Info, Rechts, Links, Runter, Plus, Stift, Eimer, Lupe, Balken, Tabelle,
    Drucker, Zahnrad, Uhr, Kalender, Welt, Karte, Stern, Blatt, Liste, Ordner, Diskette, Haus, Brief, Export,
    Import, Kopie, Reset, Taste, Sat, Kiste, Abgleich, Punkte, Medaille, Pause, Stopp, Bild, Kamera, Buch, Punkt,
    Strich, Dreieck, Leute, Verlauf, Schere,
};

// Says what to draw and in which colour. The size is kept apart, so that one motif serves small
// and large pictures alike.
struct Motiv {
    S symbol;
    QColor farbe;
    QString text; // the key caps' text
};

const QColor kGruen(0x1E, 0x8C, 0x2E), kRot(0xC8, 0x28, 0x1E), kBlau(0x1F, 0x5F, 0xB8), kDunkel(0x30, 0x30, 0x30),
    kGrau(0x90, 0x90, 0x90), kGelb(0xE0, 0xA8, 0x10), kHellgruen(0x60, 0xD0, 0x50);

// The menu pictures by their number (the command each stands for: 0 new, 1 change,
// 2 delete, 3 extended search, ... 45 search); a grey sheet for a number without one.
const char* const kMenueBildPraefix = "imgbtn15x15x";

// Used by motivAus for names such as imgbtn15x15x4 and by ZeichneMenuek for the strip, so a number
// shows the same motif in both. The numbers 38 to 42 have no case and get the default.
Motiv menueMotiv(int nummer) {
    switch (nummer) {
    case 0: return {S::Plus, kGruen, {}};          // new
    case 1: return {S::Stift, kBlau, {}};          // change
    case 2: return {S::Eimer, kRot, {}};           // delete, sign off
    case 3: return {S::Lupe, kBlau, {}};           // extended search
    case 4: return {S::Drucker, kDunkel, {}};      // print
    case 5: return {S::Haken, kGruen, {}};         // take over
    case 6: return {S::Balken, kBlau, {}};         // DXCC statistics
    case 7: return {S::Frage, kBlau, {}};          // help
    case 8: return {S::Kreuz, kRot, {}};           // cancel
    case 9: return {S::Tabelle, kBlau, {}};        // table, statistics
    case 10: return {S::Welt, kBlau, {}};          // HTML
    case 11: return {S::Export, kBlau, {}};        // export
    case 12: return {S::Liste, kBlau, {}};         // list, zoom
    case 13: return {S::Zahnrad, kDunkel, {}};     // settings, columns
    case 14: return {S::Rechts, kGruen, {}};       // start evaluation
    case 15: return {S::Kreuz, kDunkel, {}};       // close
    case 16: return {S::Links, kBlau, {}};         // back
    case 17: return {S::Import, kBlau, {}};        // import
    case 18: return {S::Haken, kBlau, {}};         // choice, inbox
    case 19: return {S::Sat, kBlau, {}};           // satellite map
    case 20: return {S::Blatt, kBlau, {}};         // label
    case 21: return {S::Karte, kGruen, {}};        // map
    case 22: return {S::Haken3, kGruen, {}};       // action for all entries
    case 23: return {S::Leute, kGruen, {}};        // round
    case 24: return {S::Welt, kGruen, {}};         // cluster
    case 25: return {S::Schere, kDunkel, {}};      // cut
    case 26: return {S::Kopie, kDunkel, {}};       // copy
    case 27: return {S::Blatt, kGelb, {}};         // paste
    case 28: return {S::Kasten, kGrau, {}};        // switch an entry field off
    case 29: return {S::Stern, kGelb, {}};         // keep the entry for the next QSO
    case 30: return {S::Rechts, kBlau, {}};        // tab order
    case 31: return {S::Abgleich, kBlau, {}};      // swap fields
    case 32: return {S::Reset, kBlau, {}};         // undo
    case 33: return {S::Liste, kDunkel, {}};       // QSO side window
    case 34: return {S::Lupe, kGruen, {}};         // quick check
    case 35: return {S::Kalender, kBlau, {}};      // calendar
    case 36: return {S::Welt, kBlau, {}};          // web browser
    case 37: return {S::Medaille, kGelb, {}};      // championship web browser
    case 43: return {S::Drucker, kBlau, {}};       // print the DN log
    case 44: return {S::Brief, kBlau, {}};         // e-mail
    case 45: return {S::Lupe, kDunkel, {}};        // search
    default: return {S::Blatt, kGrau, {}};
    }
}

// The subject of a picture name, with its colour.
Motiv motivAus(const std::string& roh) {
    // The tests run from top to bottom and the first hit wins, so a longer word must stand before
    // a shorter one that it contains. Lower case lets imgbtnF824 and imgbtnf832 meet the same
    // test.
    std::string n = klein(roh);
    // What follows the prefix is read as the number: imgbtn15x15x43 gives 43, the blue printer.
    // atoi answers 0 for a tail without digits, which is the plus sign.
    if (n.rfind(kMenueBildPraefix, 0) == 0) return menueMotiv(std::atoi(n.c_str() + std::strlen(kMenueBildPraefix)));
    auto farbe = [&](QColor standard) {
        // hgruen contains gruen and has to be asked first, or imgleuchtpunkthgruenpng15 would get
        // the darker green.
        if (enthaelt(n, "hgruen")) return kHellgruen;
        if (enthaelt(n, "gruen")) return kGruen;
        if (enthaelt(n, "rot")) return kRot;
        if (enthaelt(n, "blau")) return kBlau;
        if (enthaelt(n, "grau")) return kGrau;
        return standard;
    };
    if (n == "zvbhole") return {S::Runter, kBlau, {}};
    if (n == "zvbdatum") return {S::Kalender, kBlau, {}};
    if (n == "imgverlauf") return {S::Verlauf, kBlau, {}};
    if (enthaelt(n, "strich")) return {S::Strich, farbe(kGrau), {}};
    if (enthaelt(n, "leuchtpunkt")) return {S::Punkt, farbe(kGrau), {}};
    // Stands before the haken tests, since imgbtnhakenkeiner_32 contains haken as well and would
    // get a tick instead of the empty box.
    if (enthaelt(n, "hakenkeiner")) return {S::Kasten, kDunkel, {}};
    // The underscore belongs to the test: imgbtnhakenrot3_24 contains 3_, while in
    // imgbtnhakenrot1_32 the 3 comes after the underscore and belongs to the size.
    if (enthaelt(n, "haken") && enthaelt(n, "3_")) return {S::Haken3, farbe(kGruen), {}};
    if (enthaelt(n, "haken") || enthaelt(n, "auswahlrotalle")) return {S::Haken, farbe(kGruen), {}};
    // Page titles are sorted out early because some of their words have no test of their own
    // further down: abgleich and liste are asked there only as datenabgleich and listeneu. A title
    // without a hit in this block goes on through the tests below.
    if (enthaelt(n, "wgross")) {
        if (enthaelt(n, "statw")) return {S::Balken, kBlau, {}};
        if (enthaelt(n, "satw")) return {S::Sat, kBlau, {}};
        if (enthaelt(n, "liste")) return {S::Liste, kBlau, {}};
        if (enthaelt(n, "diplom")) return {S::Medaille, kGelb, {}};
        if (enthaelt(n, "dxcluster")) return {S::Welt, kGruen, {}};
        if (enthaelt(n, "abgleich")) return {S::Abgleich, kBlau, {}};
        if (enthaelt(n, "update")) return {S::Import, kGruen, {}};
        if (enthaelt(n, "logcheck")) return {S::Haken, kGruen, {}};
        if (enthaelt(n, "drucken")) return {S::Drucker, kDunkel, {}};
    }
    // The key's number runs straight into the size: imgbtnf1132 is F11 at 32 pixels and imgbtnf832
    // is F8 at 32 pixels.
    if (enthaelt(n, "f11")) return {S::Taste, kDunkel, QStringLiteral("F11")};
    if (enthaelt(n, "btnf8")) return {S::Taste, kDunkel, QStringLiteral("F8")};
    // Has to stand before the weiter test near the end, which would turn imgbtnweiterefunktionen24
    // into an arrow to the right.
    if (enthaelt(n, "weiterefunktionen")) return {S::Punkte, kBlau, {}};
    // Has to stand before export, which these names contain too.
    if (enthaelt(n, "exportemail")) return {S::Brief, kBlau, {}};
    // Blue is more than a colour here, as zeichne lays a sheet behind the glass for kBlau.
    // Standing before the suche test gives imgbtndateisuchen32 that sheet, while imgbtnsuche32
    // gets the glass alone.
    if (enthaelt(n, "druckvorschau") || enthaelt(n, "dateisuchen") || enthaelt(n, "qslvansicht"))
        return {S::Lupe, kBlau, {}};
    // imgbtndocoeffnen14 also contains btndoc, which is tested further down for the plain sheet of
    // imgbtndoc14, so the folder must be decided first.
    if (enthaelt(n, "ordnersuchen") || enthaelt(n, "docoeffnen")) return {S::Ordner, kGelb, {}};
    // The qslv names are settled before the general words. Further down imgqslvgruppeneu32 would
    // only match qsl and become a letter.
    if (enthaelt(n, "qslvingruppe") || enthaelt(n, "qslvgruppeneu")) return {S::Plus, kGruen, {}};
    if (enthaelt(n, "qslvausgruppe")) return {S::Links, kRot, {}};
    if (enthaelt(n, "qslvloeschen")) return {S::Eimer, kRot, {}};
    if (enthaelt(n, "qslvneu")) return {S::Plus, kGruen, {}};
    if (enthaelt(n, "qslvaendern")) return {S::Stift, kBlau, {}};
    if (enthaelt(n, "slide")) return {S::Bild, kBlau, {}};
    // imgbtneQSLFotobox32 contains qsl too, so the camera has to be chosen before that test.
    if (enthaelt(n, "fotobox")) return {S::Kamera, kDunkel, {}};
    if (enthaelt(n, "uebernahme") || enthaelt(n, "aktivieren") || enthaelt(n, "markieren") ||
        enthaelt(n, "btnok") || enthaelt(n, "auswahlblau"))
        return {S::Haken, enthaelt(n, "auswahlblau") ? kBlau : kGruen, {}};
    if (enthaelt(n, "abbrechen")) return {S::Kreuz, kRot, {}};
    if (enthaelt(n, "close")) return {S::Kreuz, kDunkel, {}};
    if (enthaelt(n, "hilfe")) return {S::Frage, kBlau, {}};
    if (enthaelt(n, "info")) return {S::Info, kBlau, {}};
    // Has to come before the aendern test, or imgbtnrundeaendern32 would become a pencil. A name
    // with neither neu nor aendern, such as the two with abmelden, is red.
    if (enthaelt(n, "runde")) {
        if (enthaelt(n, "neu")) return {S::Leute, kGruen, {}};
        if (enthaelt(n, "aendern")) return {S::Leute, kBlau, {}};
        return {S::Leute, kRot, {}};
    }
    if (enthaelt(n, "papierkorb")) return {S::Eimer, kDunkel, {}};
    if (enthaelt(n, "aendern")) return {S::Stift, kBlau, {}};
    // btnneu is asked with its prefix because a plain neu would also catch imgbtnlisteneu32, which
    // has to reach the list test below.
    if (enthaelt(n, "hinzufuegen") || enthaelt(n, "btnneu")) return {S::Plus, kGruen, {}};
    if (enthaelt(n, "lupe") || enthaelt(n, "suche") || enthaelt(n, "zoom")) return {S::Lupe, kDunkel, {}};
    if (enthaelt(n, "diagramm")) return {S::Balken, kBlau, {}};
    // staterweitert contains weiter and must be caught before the arrow test near the end.
    if (enthaelt(n, "stattabelle") || enthaelt(n, "spalten") || enthaelt(n, "staterweitert"))
        return {S::Tabelle, kBlau, {}};
    if (enthaelt(n, "drucken")) return {S::Drucker, kDunkel, {}};
    if (enthaelt(n, "optionen")) return {S::Zahnrad, kDunkel, {}};
    if (enthaelt(n, "history") || enthaelt(n, "uhr")) return {S::Uhr, kBlau, {}};
    if (enthaelt(n, "kalender")) return {S::Kalender, kBlau, {}};
    if (enthaelt(n, "kartewelt") || enthaelt(n, "globus") || enthaelt(n, "html") || enthaelt(n, "internet") ||
        enthaelt(n, "netzwerk"))
        return {S::Welt, kBlau, {}};
    if (enthaelt(n, "karteeu")) return {S::Karte, kGruen, {}};
    if (enthaelt(n, "favorit")) return {S::Stern, kGelb, {}};
    if (enthaelt(n, "notiz") || enthaelt(n, "dnlog") || enthaelt(n, "btndoc")) return {S::Blatt, kDunkel, {}};
    if (enthaelt(n, "listeneu")) return {S::Liste, kBlau, {}};
    if (enthaelt(n, "speichern")) return {S::Diskette, kBlau, {}};
    if (enthaelt(n, "home")) return {S::Haus, kBlau, {}};
    if (enthaelt(n, "export")) return {S::Export, kBlau, {}};
    if (enthaelt(n, "import")) return {S::Import, kBlau, {}};
    if (enthaelt(n, "kopie")) return {S::Kopie, kDunkel, {}};
    if (enthaelt(n, "reseto") || enthaelt(n, "restore")) return {S::Reset, kBlau, {}};
    if (enthaelt(n, "backup") || enthaelt(n, "archiv")) return {S::Kiste, kGelb, {}};
    if (enthaelt(n, "qsl")) return {S::Brief, kDunkel, {}};
    if (enthaelt(n, "sat")) return {S::Sat, kBlau, {}};
    if (enthaelt(n, "lex")) return {S::Buch, kBlau, {}};
    if (enthaelt(n, "datenabgleich")) return {S::Abgleich, kBlau, {}};
    if (enthaelt(n, "award")) return {S::Medaille, kGelb, {}};
    if (enthaelt(n, "pfeilschwarz")) return {S::Dreieck, kDunkel, {}};
    if (enthaelt(n, "pause")) return {S::Pause, kBlau, {}};
    if (enthaelt(n, "stop")) return {S::Stopp, kRot, {}};
    if (enthaelt(n, "start") || enthaelt(n, "weiter") || enthaelt(n, "imgvor")) return {S::Rechts, kGruen, {}};
    if (enthaelt(n, "zurueck") || enthaelt(n, "imgzur")) return {S::Links, kBlau, {}};
    // An unknown name is no error: it ends as a grey sheet, so a new name shows something until it
    // has a test of its own.
    return {S::Blatt, kGrau, {}};
}

// The subject in the box r (a square), drawn with smoothing.
void zeichne(QPainter& p, const Motiv& m, const QRectF& r) {
    // All measures hang on s, the side of the box. P turns two fractions into a point and R two
    // corners into a rectangle: for a 24 pixel picture the box starts at (1, 1) with a side of 22,
    // and P(0.5, 0.5) is (12, 12).
    const double s = r.width();
    auto P = [&](double fx, double fy) { return QPointF(r.left() + fx * s, r.top() + fy * s); };
    auto R = [&](double x0, double y0, double x1, double y1) { return QRectF(P(x0, y0), P(x1, y1)); };
    const QColor c = m.farbe;
    // The stroke is a ninth of the side, about 3.3 for a side of 30. The floor of 1.2 takes effect
    // below a side of 10.8, as in the cells of zvbhole, whose side of 10 would give 1.1.
    const double w = std::max(1.2, s / 9.0);
    QPen stift(c, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    const QPen dunn(kDunkel, std::max(1.0, s / 18.0));
    // voll and linie set pen and brush together because the painter keeps both from one shape to
    // the next. A case that sets only one of them goes on with whatever the last shape left in the
    // other.
    auto voll = [&](const QColor& f) {
        p.setPen(Qt::NoPen);
        p.setBrush(f);
    };
    auto linie = [&](const QPen& pen) {
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
    };
    // Draws a shaft from a to b and a head around b. (ux, uy) points along the arrow and (-uy, ux)
    // across it. With kopf 0.28 and a side of 30, k is 8.4: the tip lies 3.4 beyond b, the base
    // 8.4 behind it and 5.9 to each side. The two points must differ, since the length l is a
    // divisor.
    auto pfeil = [&](QPointF a, QPointF b, double kopf) {
        linie(stift);
        p.drawLine(a, b);
        const double dx = b.x() - a.x(), dy = b.y() - a.y(), l = std::hypot(dx, dy);
        const double ux = dx / l, uy = dy / l, k = kopf * s;
        voll(c);
        p.drawPolygon(QPolygonF({b + QPointF(ux * k * 0.4, uy * k * 0.4), b - QPointF(ux * k, uy * k) + QPointF(-uy * k * 0.7, ux * k * 0.7),
                                 b - QPointF(ux * k, uy * k) - QPointF(-uy * k * 0.7, ux * k * 0.7)}));
    };
    auto blatt = [&](QRectF b) {
        p.setPen(dunn);
        p.setBrush(Qt::white);
        p.drawRect(b);
    };
    switch (m.symbol) {
    case S::Haken:
        linie(stift);
        p.drawPolyline(QPolygonF({P(0.12, 0.55), P(0.4, 0.82), P(0.88, 0.18)}));
        break;
    case S::Haken3:
        linie(QPen(c, w * 0.7, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        // The rows lie 0.3 apart and start at 0.12, 0.42 and 0.72; the lowest tick reaches down to
        // 0.92 and so stays in the box.
        for (int i = 0; i < 3; ++i) {
            const double y = 0.12 + i * 0.3;
            p.drawPolyline(QPolygonF({P(0.1, y + 0.1), P(0.22, y + 0.2), P(0.4, y)}));
            p.drawLine(P(0.5, y + 0.12), P(0.9, y + 0.12));
        }
        break;
    case S::Kasten:
        linie(dunn);
        p.drawRect(R(0.18, 0.18, 0.82, 0.82));
        break;
    case S::Kreuz:
        linie(stift);
        p.drawLine(P(0.2, 0.2), P(0.8, 0.8));
        p.drawLine(P(0.8, 0.2), P(0.2, 0.8));
        break;
    case S::Frage:
    case S::Info: {
        voll(c);
        p.drawEllipse(R(0.05, 0.05, 0.95, 0.95));
        QFont f(QStringLiteral("DejaVu Sans"));
        // The letter takes 0.7 of the side, 21 pixels for a side of 30, and never less than 6, so
        // that a tiny box still gives a valid font size.
        f.setPixelSize(std::max(6, static_cast<int>(s * 0.7)));
        f.setBold(true);
        p.setFont(f);
        p.setPen(Qt::white);
        p.drawText(r, Qt::AlignCenter, m.symbol == S::Frage ? QStringLiteral("?") : QStringLiteral("i"));
        break;
    }
    // The shaft stops at 0.72 because the tip lies 0.28 * 0.4 = 0.112 further on, at about 0.83.
    // The other two single arrows leave the same room for their heads.
    case S::Rechts: pfeil(P(0.12, 0.5), P(0.72, 0.5), 0.28); break;
    case S::Links: pfeil(P(0.88, 0.5), P(0.28, 0.5), 0.28); break;
    case S::Runter: pfeil(P(0.5, 0.1), P(0.5, 0.68), 0.28); break;
    case S::Plus:
        linie(QPen(c, w * 1.3, Qt::SolidLine, Qt::FlatCap));
        p.drawLine(P(0.5, 0.12), P(0.5, 0.88));
        p.drawLine(P(0.12, 0.5), P(0.88, 0.5));
        break;
    case S::Stift:
        linie(QPen(c, w * 1.4, Qt::SolidLine, Qt::FlatCap));
        // The shaft begins at the middle of the tip's back edge, which runs from (0.22, 0.62) to
        // (0.38, 0.78), so shaft and tip have to be moved together.
        p.drawLine(P(0.3, 0.7), P(0.85, 0.15));
        voll(kDunkel);
        p.drawPolygon(QPolygonF({P(0.12, 0.88), P(0.22, 0.62), P(0.38, 0.78)}));
        break;
    case S::Eimer:
        linie(dunn);
        // A dark bin is filled with grey, because the outline and the ribs are drawn in kDunkel
        // and would vanish on a filling of the same colour.
        p.setBrush(c == kDunkel ? kGrau : c);
        p.drawPolygon(QPolygonF({P(0.22, 0.28), P(0.78, 0.28), P(0.7, 0.92), P(0.3, 0.92)}));
        p.drawLine(P(0.12, 0.2), P(0.88, 0.2));
        p.drawRect(R(0.4, 0.08, 0.6, 0.2));
        p.drawLine(P(0.42, 0.4), P(0.44, 0.82));
        p.drawLine(P(0.58, 0.4), P(0.56, 0.82));
        break;
    case S::Lupe:
        // The colour works as a switch here: the glass itself looks the same for every colour, and
        // kBlau adds the sheet behind it.
        if (m.farbe == kBlau) blatt(R(0.08, 0.05, 0.62, 0.8));
        linie(QPen(kDunkel, w));
        p.setBrush(QColor(0xC8, 0xE4, 0xFF));
        p.drawEllipse(R(0.3, 0.28, 0.72, 0.7));
        p.setPen(QPen(kDunkel, w * 1.4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(P(0.68, 0.66), P(0.9, 0.9));
        break;
    case S::Balken:
        // Only the first bar takes the motif's colour; the other two are green and red in every
        // picture.
        voll(c);
        p.drawRect(R(0.1, 0.55, 0.3, 0.9));
        voll(kGruen);
        p.drawRect(R(0.4, 0.2, 0.6, 0.9));
        voll(kRot);
        p.drawRect(R(0.7, 0.4, 0.9, 0.9));
        linie(dunn);
        p.drawLine(P(0.05, 0.92), P(0.95, 0.92));
        break;
    case S::Tabelle:
        blatt(R(0.08, 0.12, 0.92, 0.88));
        voll(c);
        p.drawRect(R(0.08, 0.12, 0.92, 0.3));
        // The lines are drawn after the filled header, so that the column lines run through it as
        // well.
        linie(dunn);
        for (double y : {0.48, 0.66}) p.drawLine(P(0.08, y), P(0.92, y));
        for (double x : {0.36, 0.64}) p.drawLine(P(x, 0.12), P(x, 0.88));
        break;
    case S::Drucker:
        // Painted from back to front: the body covers the lower end of the upper sheet, and the
        // second sheet lies over the body.
        blatt(R(0.28, 0.08, 0.72, 0.4));
        p.setPen(dunn);
        p.setBrush(kGrau);
        p.drawRoundedRect(R(0.08, 0.38, 0.92, 0.74), s * 0.05, s * 0.05);
        blatt(R(0.26, 0.62, 0.74, 0.92));
        break;
    case S::Zahnrad: {
        voll(c);
        QPainterPath rad;
        // Eight small circles, 45 degrees apart and 0.36 from the centre, form the teeth. With
        // their radius of 0.1 they reach 0.46, while the disc added below ends at 0.33.
        for (int i = 0; i < 8; ++i) {
            const double a = i * M_PI / 4;
            QPointF mitte = P(0.5 + 0.36 * std::cos(a), 0.5 + 0.36 * std::sin(a));
            rad.addEllipse(mitte, s * 0.1, s * 0.1);
        }
        rad.addEllipse(P(0.5, 0.5), s * 0.33, s * 0.33);
        // Teeth and disc overlap. The default odd-even rule would leave holes there, so the
        // winding rule has to be set before simplified() joins the parts into one outline.
        rad.setFillRule(Qt::WindingFill);
        p.drawPath(rad.simplified());
        p.setBrush(Qt::white);
        p.drawEllipse(P(0.5, 0.5), s * 0.13, s * 0.13);
        break;
    }
    case S::Uhr:
        p.setPen(QPen(c, w));
        p.setBrush(Qt::white);
        p.drawEllipse(R(0.08, 0.08, 0.92, 0.92));
        linie(QPen(kDunkel, w, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(P(0.5, 0.5), P(0.5, 0.22));
        p.drawLine(P(0.5, 0.5), P(0.7, 0.6));
        break;
    case S::Kalender:
        blatt(R(0.1, 0.15, 0.9, 0.9));
        voll(kRot);
        p.drawRect(R(0.1, 0.15, 0.9, 0.35));
        voll(kDunkel);
        // Six squares with a side of 0.12, 0.22 apart: the columns start at 0.2, 0.42 and 0.64,
        // the rows at 0.45 and 0.67.
        for (int i = 0; i < 3; ++i)
            for (int k = 0; k < 2; ++k) p.drawRect(R(0.2 + i * 0.22, 0.45 + k * 0.22, 0.32 + i * 0.22, 0.57 + k * 0.22));
        break;
    case S::Welt:
        p.setPen(QPen(c.darker(130), std::max(1.0, w * 0.6)));
        p.setBrush(QColor(0xB0, 0xD8, 0xFF));
        p.drawEllipse(R(0.06, 0.06, 0.94, 0.94));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(R(0.3, 0.06, 0.7, 0.94));
        p.drawLine(P(0.06, 0.5), P(0.94, 0.5));
        p.drawLine(P(0.5, 0.06), P(0.5, 0.94));
        break;
    case S::Karte:
        p.setPen(dunn);
        p.setBrush(QColor(0xB0, 0xD8, 0xFF));
        p.drawRect(R(0.06, 0.15, 0.94, 0.85));
        voll(c);
        p.drawPolygon(QPolygonF({P(0.3, 0.25), P(0.65, 0.22), P(0.8, 0.45), P(0.6, 0.75), P(0.35, 0.7), P(0.22, 0.45)}));
        break;
    case S::Stern: {
        QPolygonF stern;
        for (int i = 0; i < 10; ++i) {
            // Ten points 36 degrees apart, alternately 0.46 and 0.2 from the centre, give five
            // spikes. The start at -90 degrees points upwards because y grows downwards, which
            // puts the first spike at 0.52 - 0.46 = 0.06.
            const double a = -M_PI / 2 + i * M_PI / 5, rr = (i % 2 == 0) ? 0.46 : 0.2;
            stern << P(0.5 + rr * std::cos(a), 0.52 + rr * std::sin(a));
        }
        p.setPen(QPen(c.darker(140), 1));
        p.setBrush(c);
        p.drawPolygon(stern);
        break;
    }
    case S::Blatt:
        blatt(R(0.18, 0.06, 0.82, 0.94));
        linie(QPen(c, std::max(1.0, s / 14.0)));
        for (double y : {0.3, 0.48, 0.66}) p.drawLine(P(0.3, y), P(0.7, y));
        break;
    case S::Liste:
        blatt(R(0.1, 0.06, 0.9, 0.94));
        for (double y : {0.25, 0.45, 0.65}) {
            voll(c);
            p.drawRect(R(0.2, y - 0.05, 0.3, y + 0.05));
            linie(dunn);
            p.drawLine(P(0.38, y), P(0.8, y));
        }
        break;
    case S::Ordner:
        p.setPen(dunn);
        p.setBrush(c);
        p.drawPolygon(QPolygonF({P(0.06, 0.22), P(0.4, 0.22), P(0.48, 0.32), P(0.94, 0.32), P(0.94, 0.85), P(0.06, 0.85)}));
        // The lighter front is painted last and covers the lower part of the back.
        p.setBrush(c.lighter(125));
        p.drawPolygon(QPolygonF({P(0.06, 0.85), P(0.16, 0.45), P(0.98, 0.45), P(0.94, 0.85)}));
        break;
    case S::Diskette:
        voll(c);
        p.drawRoundedRect(R(0.08, 0.08, 0.92, 0.92), s * 0.06, s * 0.06);
        voll(Qt::white);
        p.drawRect(R(0.22, 0.08, 0.78, 0.4));
        voll(kGrau);
        p.drawRect(R(0.26, 0.58, 0.74, 0.92));
        break;
    case S::Haus:
        // The roof is red in every picture; the motif's colour goes to the door.
        voll(kRot);
        p.drawPolygon(QPolygonF({P(0.5, 0.08), P(0.94, 0.48), P(0.06, 0.48)}));
        p.setPen(dunn);
        p.setBrush(Qt::white);
        p.drawRect(R(0.18, 0.48, 0.82, 0.92));
        voll(c);
        p.drawRect(R(0.42, 0.62, 0.58, 0.92));
        break;
    case S::Brief:
        p.setPen(QPen(c, std::max(1.0, s / 16.0)));
        p.setBrush(Qt::white);
        p.drawRect(R(0.06, 0.2, 0.94, 0.8));
        p.drawPolyline(QPolygonF({P(0.06, 0.2), P(0.5, 0.55), P(0.94, 0.2)}));
        break;
    case S::Export:
        blatt(R(0.06, 0.3, 0.62, 0.94));
        // This arrow starts on the sheet and leaves it to the upper right; the one for Import
        // starts outside and ends on its sheet.
        pfeil(P(0.35, 0.62), P(0.82, 0.15), 0.25);
        break;
    case S::Import:
        blatt(R(0.38, 0.3, 0.94, 0.94));
        pfeil(P(0.12, 0.08), P(0.6, 0.58), 0.25);
        break;
    case S::Kopie:
        blatt(R(0.08, 0.06, 0.62, 0.7));
        blatt(R(0.38, 0.3, 0.92, 0.94));
        break;
    case S::Reset: {
        linie(stift);
        // Qt counts angles in sixteenths of a degree, anticlockwise from three o'clock. The arc
        // runs from 60 to 340 degrees, and the head drawn next sits at its start, near (0.675,
        // 0.2).
        p.drawArc(R(0.15, 0.15, 0.85, 0.85), 60 * 16, 280 * 16);
        voll(c);
        p.drawPolygon(QPolygonF({P(0.55, 0.02), P(0.8, 0.2), P(0.5, 0.32)}));
        break;
    }
    case S::Taste: {
        p.setPen(dunn);
        p.setBrush(QColor(0xF0, 0xF0, 0xF0));
        p.drawRoundedRect(R(0.04, 0.14, 0.96, 0.86), s * 0.12, s * 0.12);
        QFont f(QStringLiteral("DejaVu Sans"));
        // A text of three characters such as F11 gets a smaller share of the side than F8, so that
        // it fits the cap: 11 against 14 pixels for a side of 30.
        f.setPixelSize(std::max(5, static_cast<int>(s * (m.text.size() > 2 ? 0.38 : 0.48))));
        f.setBold(true);
        p.setFont(f);
        p.setPen(c);
        p.drawText(r, Qt::AlignCenter, m.text);
        break;
    }
    case S::Sat:
        voll(c);
        p.drawRect(R(0.04, 0.38, 0.34, 0.62));
        p.drawRect(R(0.66, 0.38, 0.96, 0.62));
        voll(kGrau);
        p.drawRect(R(0.38, 0.32, 0.62, 0.68));
        linie(dunn);
        p.drawLine(P(0.34, 0.5), P(0.66, 0.5));
        p.drawLine(P(0.5, 0.68), P(0.5, 0.9));
        break;
    case S::Kiste:
        p.setPen(dunn);
        p.setBrush(c);
        p.drawRect(R(0.12, 0.36, 0.88, 0.9));
        p.setBrush(c.lighter(120));
        p.drawRect(R(0.06, 0.16, 0.94, 0.36));
        p.drawLine(P(0.4, 0.52), P(0.6, 0.52));
        break;
    case S::Abgleich:
        pfeil(P(0.1, 0.32), P(0.78, 0.32), 0.22);
        pfeil(P(0.9, 0.68), P(0.22, 0.68), 0.22);
        break;
    case S::Punkte:
        voll(c);
        for (double x : {0.2, 0.5, 0.8}) p.drawEllipse(P(x, 0.5), s * 0.1, s * 0.1);
        break;
    case S::Medaille:
        // The ribbons stay red and blue whatever the motif's colour; the disc comes last and
        // covers their lower ends.
        voll(kRot);
        p.drawPolygon(QPolygonF({P(0.3, 0.04), P(0.45, 0.04), P(0.55, 0.45), P(0.4, 0.45)}));
        voll(kBlau);
        p.drawPolygon(QPolygonF({P(0.55, 0.04), P(0.7, 0.04), P(0.6, 0.45), P(0.45, 0.45)}));
        p.setPen(QPen(c.darker(150), std::max(1.0, s / 16.0)));
        p.setBrush(c);
        p.drawEllipse(R(0.24, 0.4, 0.76, 0.92));
        break;
    case S::Pause:
        voll(c);
        p.drawRect(R(0.22, 0.15, 0.42, 0.85));
        p.drawRect(R(0.58, 0.15, 0.78, 0.85));
        break;
    case S::Stopp:
        voll(c);
        p.drawRect(R(0.2, 0.2, 0.8, 0.8));
        break;
    case S::Bild:
        p.setPen(dunn);
        p.setBrush(QColor(0xB0, 0xD8, 0xFF));
        p.drawRect(R(0.06, 0.16, 0.94, 0.84));
        voll(kGruen);
        p.drawPolygon(QPolygonF({P(0.06, 0.84), P(0.4, 0.45), P(0.62, 0.7), P(0.74, 0.58), P(0.94, 0.84)}));
        voll(kGelb);
        p.drawEllipse(P(0.74, 0.34), s * 0.08, s * 0.08);
        break;
    case S::Kamera:
        voll(c);
        p.drawRoundedRect(R(0.06, 0.28, 0.94, 0.84), s * 0.08, s * 0.08);
        p.drawRect(R(0.32, 0.16, 0.6, 0.3));
        p.setBrush(QColor(0xB0, 0xD8, 0xFF));
        p.drawEllipse(P(0.5, 0.56), s * 0.18, s * 0.18);
        break;
    case S::Buch:
        voll(c);
        p.drawRect(R(0.18, 0.08, 0.82, 0.92));
        voll(Qt::white);
        p.drawRect(R(0.28, 0.2, 0.72, 0.36));
        break;
    case S::Punkt: {
        // The light spot lies left of and above the middle, which makes the flat disc look like a
        // lit ball.
        QRadialGradient g(P(0.4, 0.4), s * 0.5);
        g.setColorAt(0, c.lighter(170));
        g.setColorAt(1, c);
        p.setPen(QPen(c.darker(140), 1));
        p.setBrush(g);
        p.drawEllipse(R(0.1, 0.1, 0.9, 0.9));
        break;
    }
    case S::Strich:
    // Both fill a picture that is not square, so Zeichne paints them before it gets to calling
    // this function.
    case S::Verlauf: break;
    case S::Dreieck:
        voll(c);
        p.drawPolygon(QPolygonF({P(0.15, 0.32), P(0.85, 0.32), P(0.5, 0.74)}));
        break;
    case S::Schere:
        linie(QPen(c, std::max(1.0, s / 12.0)));
        p.drawLine(P(0.3, 0.08), P(0.66, 0.62));
        p.drawLine(P(0.7, 0.08), P(0.34, 0.62));
        p.drawEllipse(R(0.14, 0.6, 0.42, 0.9));
        p.drawEllipse(R(0.58, 0.6, 0.86, 0.9));
        break;
    case S::Leute:
        voll(kGrau);
        p.drawEllipse(P(0.35, 0.3), s * 0.14, s * 0.14);
        // Angles are in sixteenths of a degree: half a turn from three o'clock gives the upper
        // half of the ellipse, the shoulders.
        p.drawPie(R(0.12, 0.5, 0.58, 0.98), 0, 180 * 16);
        // Only this disc takes the motif's colour, which tells the round pictures apart: green for
        // neu, blue for aendern, red for the rest.
        voll(c);
        p.drawEllipse(P(0.74, 0.62), s * 0.2, s * 0.2);
        break;
    }
}

} // namespace

// The owner-drawn menus' pictures from this store.
class MenueBildQuelle : public ToLayout::TMenueBildQuelle {
public:
    // Keeps only a reference. The store owns this object through menueBilder_, so the reference
    // stays valid as long as the object lives.
    explicit MenueBildQuelle(const TFormBildressourcen& store) : store_(store) {}
    bool ZeichneBild(TCanvas& c, int x, int y, const std::string& name) override {
        const TImage* bild = store_.Bild(name);
        // False tells the caller that nothing was drawn, be it for an unknown name or an empty
        // picture.
        if (!bild || bild->Picture().isNull()) return false;
        TBitmap b;
        b.SetImage(bild->Picture());
        c.Draw(x, y, b);
        return true;
    }
    int MenuekAnzahl() const override { return store_.ImageListMenuek ? store_.ImageListMenuek->Count() : 0; }
    void ZeichneMenuek(TCanvas& c, int x, int y, int i, bool enabled) override {
        if (store_.ImageListMenuek) store_.ImageListMenuek->Draw(c, x, y, i, enabled);
    }
    TImageList* Menuek() override { return store_.ImageListMenuek; }

private:
    const TFormBildressourcen& store_;
};

void TFormBildressourcen::GroesseAusName(const std::string& name, int& w, int& h) {
    const std::string n = klein(name);
    // Has to be asked before the ending is read, or imgbtn15x15x12 would become 12 pixels wide and
    // imgbtn15x15x18 would become 18, although these numbers name the picture.
    if (n.rfind(kMenueBildPraefix, 0) == 0) {
        w = h = 15;
        return;
    }
    // The size for a name without one of the known endings, such as imgbtnhinzufuegen.
    w = h = 32;
    if (n == "zvbhole") {
        // Two square cells side by side, as for zvbdatum below. Zeichne places the second cell at
        // x = h and so relies on the width being twice the height.
        w = 24;
        h = 12;
        return;
    }
    if (n == "zvbdatum") {
        w = 28;
        h = 14;
        return;
    }
    if (n == "imgverlauf") {
        w = 128;
        h = 256;
        return;
    }
    if (enthaelt(n, "strich")) {
        w = 31;
        h = 4;
        return;
    }
    if (enthaelt(n, "wgross")) {
        w = h = 48;
        return;
    }
    if (n.size() >= 2) {
        // The last two characters count when they are one of the listed sizes: imgbtnclose12 gives
        // 12 and imgbtnf1132 gives 32. The comparison also ensures that stoi is only given digits.
        const std::string ende = n.substr(n.size() - 2);
        for (const char* g : {"12", "14", "15", "18", "24", "32"})
            if (ende == g) w = h = std::stoi(ende);
    }
}

QImage TFormBildressourcen::Zeichne(const std::string& name) {
    int w = 0, h = 0;
    GroesseAusName(name, w, h);
    const Motiv m = motivAus(name);
    const std::string n = klein(name);
    // The legacy pictures of the two edits: two cells (normal and disabled) on the
    // buttons' transparent colour $008080.
    if (n == "zvbhole" || n == "zvbdatum") {
        QImage img(w, h, QImage::Format_RGB32);
        // VCL colours hold blue in the high byte and red in the low one, so $008080 is red 0x80,
        // green 0x80 and blue 0 here.
        img.fill(QColor(0x80, 0x80, 0x00));
        QPainter p(&img);
        // Smoothing would blend the edges with the ground, and blended pixels would no longer
        // equal the transparent colour.
        p.setRenderHint(QPainter::Antialiasing, false);
        Motiv grau = m;
        // The box leaves one pixel free on each side of its cell. For zvbhole, 12 high, it is 10
        // wide and starts at x = 1; the grey one starts at x = 13, one pixel into the second cell.
        zeichne(p, m, QRectF(1, 1, h - 2, h - 2));
        grau.farbe = kGrau;
        zeichne(p, grau, QRectF(h + 1, 1, h - 2, h - 2));
        return img;
    }
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, true);
    // Strich and Verlauf use the whole width and height, so they are finished here and do not
    // reach the square box below.
    if (m.symbol == S::Strich) {
        QLinearGradient g(0, 0, 0, h);
        g.setColorAt(0, m.farbe.lighter(150));
        g.setColorAt(1, m.farbe);
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawRoundedRect(QRectF(0, 0, w, h), 1.5, 1.5);
        return img;
    }
    if (m.symbol == S::Verlauf) {
        QLinearGradient g(0, 0, w, h);
        g.setColorAt(0, QColor(0xFF, 0xFF, 0xFF));
        g.setColorAt(1, QColor(0xC8, 0xDC, 0xF0));
        p.fillRect(img.rect(), g);
        return img;
    }
    // The margin is one pixel from 24 pixels up and half a pixel below that: a picture of 32
    // leaves a side of 30, one of 15 a side of 14.
    const double rand = w >= 24 ? 1.0 : 0.5;
    zeichne(p, m, QRectF(rand, rand, w - 2 * rand, h - 2 * rand));
    return img;
}

QImage TFormBildressourcen::ZeichneMenuek(int nummer) {
    QImage img(18, 15, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, true);
    // The square of 14 is centred in the cell of 18 by 15, with 2 pixels free at the left and
    // right and half a pixel above and below.
    zeichne(p, menueMotiv(nummer), QRectF(2, 0.5, 14, 14));
    return img;
}

const std::vector<std::string>& TFormBildressourcen::Namen() {
    // Built on the first call and shared by all later ones, so the returned reference stays valid.
    static const std::vector<std::string> namen(std::begin(kNamen), std::end(kNamen));
    return namen;
}

TFormBildressourcen::TFormBildressourcen(TComponent* owner) : TComponent(owner) {
    SetName("FormBildressourcen");
    for (const std::string& n : Namen()) {
        const QImage img = Zeichne(n);
        // A picture that could not be made is logged and skipped. No component is created for it,
        // so the others are still built.
        if (img.isNull()) {
            SchreibeProtokoll("Bild fehlt: " + n);
            continue;
        }
        NeuesBild(n, img);
    }
    ImageListMenuek = new TImageList(this);
    ImageListMenuek->SetName("ImageListMenuek");
    ImageListMenuek->Width = 18;
    ImageListMenuek->Height = 15;
    // All the menu pictures lie side by side in one strip, picture i at x = 18 * i, so number 4
    // starts at 72. The 18 and 15 must agree with the list's Width and Height and with the size
    // ZeichneMenuek draws.
    QImage streifen(18 * kMenuekAnzahl, 15, QImage::Format_ARGB32_Premultiplied);
    streifen.fill(Qt::transparent);
    {
        // The block ends the painter before the strip is passed on, so that all drawing is
        // finished when SetImage receives it.
        QPainter p(&streifen);
        for (int i = 0; i < kMenuekAnzahl; ++i) p.drawImage(18 * i, 0, ZeichneMenuek(i));
    }
    TBitmap b;
    b.SetImage(streifen);
    ImageListMenuek->Add(b);
    menueBilder_ = std::make_unique<MenueBildQuelle>(*this);
    // A plain pointer is handed out while menueBilder_ keeps the ownership, so the destructor has
    // to withdraw it before the object goes.
    ToLayout::MenueBilder = menueBilder_.get();
    gStore = this;
}

TFormBildressourcen::~TFormBildressourcen() {
    // Both pointers are compared first: if a later store has registered itself in the meantime,
    // destroying the older one must not cut it off.
    if (ToLayout::MenueBilder == menueBilder_.get()) ToLayout::MenueBilder = nullptr;
    if (gStore == this) gStore = nullptr;
}

// Null as long as no store has finished its constructor, and again once the registered one is
// destroyed, so callers have to check.
TFormBildressourcen* TFormBildressourcen::Instance() { return gStore; }

TImage* TFormBildressourcen::Bild(const std::string& name) const {
    // Finds only components this store owns. The cast also gives null for a component of another
    // type, such as ImageListMenuek.
    return dynamic_cast<TImage*>(FindComponent(name));
}

TImage* TFormBildressourcen::NeuesBild(const std::string& name, const QImage& img) {
    // A picture that already exists is reused, so pointers to it that were handed out earlier stay
    // valid and show the new image. A new one is owned by the store.
    TImage* b = Bild(name);
    if (!b) {
        b = new TImage(this);
        b->SetName(name);
    }
    b->SetPicture(img);
    // Tag and the list entry belonged to the image before, so both are reset whenever a picture is
    // replaced.
    b->Tag = 0;
    imListe_.erase(b);
    return b;
}

TImageList* TFormBildressourcen::ImListe(const TImage* bild) const {
    // Looks up by the address of the picture, not by its name, and answers null when no list was
    // set. find adds no entry, which operator[] would do.
    auto it = imListe_.find(bild);
    return it == imListe_.end() ? nullptr : it->second;
}

// A second call for the same picture replaces its list; the entry lasts until NeuesBild gives that
// picture a new image.
void TFormBildressourcen::SetzeImListe(const TImage* bild, TImageList* liste) { imListe_[bild] = liste; }
