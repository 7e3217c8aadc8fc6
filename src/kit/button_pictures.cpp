/*
 * Draws small button pictures at run time and hands them to the picture registry by name.
 * RegisterButtonPictures walks a table of name, symbol and colour, bild lays out one or two cells
 * on the background colour, and zeichne paints the symbol into a cell. A second cell holds the
 * disabled look in pure white and mid grey, the two values that TButtonGlyph::StateImageSlot swaps
 * for system colours.
 */
#include "kit/button_pictures.h"

#include "kit/picture_store.h"
#include "platform/vcl/canvas.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygon>
#include <cstring>

namespace {

// A new value needs its own case in zeichne. The switch there has no default, so a forgotten one
// leaves the cell blank.
enum class Symbol { Haken, Kreuz, Frage, Rechts, Links, Hoch, Runter, Plus, Stift, Lupe, Balken, Drucker, Ampel, Dreieck, Ordner, Welt, Blatt };

// The name is stored without its "ZVBB" prefix, and its first letter also picks the picture's
// size. The colour applies to the normal cell, not to the disabled one.
struct Eintrag {
    const char* name;
    Symbol symbol;
    QRgb farbe;
};

// Opaque values in Qt's order of alpha, red, green and blue, not in the order of TColor.
constexpr QRgb kGruen = 0xFF008000, kRot = 0xFFC00000, kBlau = 0xFF1040A0, kSchwarz = 0xFF000000;

// The kinds 1 to 61 by name (without "bk", in capitals) and the extra names.
const Eintrag kBilder[] = {
    {"OK", Symbol::Haken, kGruen},          {"CANCEL", Symbol::Kreuz, kRot},
    {"HELP", Symbol::Frage, kBlau},         {"YES", Symbol::Haken, kGruen},
    {"NO", Symbol::Kreuz, kRot},            {"CLOSE", Symbol::Rechts, kSchwarz},
    {"ABORT", Symbol::Kreuz, kRot},         {"RETRY", Symbol::Links, kBlau},
    {"IGNORE", Symbol::Runter, kSchwarz},   {"ALL", Symbol::Haken, kBlau},
    {"WEITER", Symbol::Rechts, kBlau},      {"ZURUECK", Symbol::Links, kBlau},
    {"EDIT", Symbol::Stift, kSchwarz},      {"UEBERNAHME", Symbol::Haken, kGruen},
    {"DRUCK", Symbol::Drucker, kSchwarz},   {"NEU", Symbol::Plus, kGruen},
    {"AENDERN", Symbol::Stift, kBlau},      {"LOESCHEN", Symbol::Kreuz, kRot},
    {"ZUSATZ", Symbol::Plus, kBlau},        {"SUCHE", Symbol::Lupe, kSchwarz},
    {"STAT", Symbol::Balken, kBlau},        {"GHELP", Symbol::Frage, kBlau},
    {"GCLOSE", Symbol::Rechts, kSchwarz},   {"GDRUCK", Symbol::Drucker, kSchwarz},
    {"GNEU", Symbol::Plus, kGruen},         {"GAENDERN", Symbol::Stift, kBlau},
    {"GLOESCHEN", Symbol::Kreuz, kRot},     {"GSUCHE", Symbol::Lupe, kSchwarz},
    {"GEINLESEN", Symbol::Runter, kBlau},   {"OPTION", Symbol::Blatt, kBlau},
    {"GOPTION", Symbol::Blatt, kBlau},      {"GHISTORY", Symbol::Blatt, kSchwarz},
    {"GAUSWAHLBLAU", Symbol::Haken, kBlau}, {"GZF", Symbol::Blatt, kBlau},
    {"GEXPORT", Symbol::Hoch, kBlau},       {"EXPORT", Symbol::Hoch, kBlau},
    {"GMOVELR", Symbol::Rechts, kBlau},     {"GCOPYLR", Symbol::Rechts, kGruen},
    {"GKOPIE", Symbol::Blatt, kSchwarz},    {"GAMPELGELB", Symbol::Ampel, 0xFFE0C000},
    {"GAMPELROT", Symbol::Ampel, kRot},     {"GAMPELGRUEN", Symbol::Ampel, kGruen},
    {"GLISTE", Symbol::Blatt, kSchwarz},    {"GTABELLE", Symbol::Blatt, kBlau},
    {"GSTATISTIK", Symbol::Balken, kBlau},  {"GMATRIX", Symbol::Blatt, kBlau},
    {"GSTART", Symbol::Rechts, kGruen},     {"GDIAGRAMM", Symbol::Balken, kGruen},
    {"GHTML", Symbol::Welt, kBlau},         {"HTML", Symbol::Welt, kBlau},
    {"GKARTE", Symbol::Welt, kGruen},       {"GLABEL", Symbol::Blatt, kSchwarz},
    {"KSCHLIESSEN", Symbol::Kreuz, kSchwarz}, {"KZURUECK", Symbol::Links, kSchwarz},
    {"KVORWAERTS", Symbol::Rechts, kSchwarz}, {"KABBRUCH", Symbol::Kreuz, kRot},
    {"KRESET", Symbol::Links, kSchwarz},    {"KFAV", Symbol::Plus, kSchwarz},
    {"KOPTION", Symbol::Blatt, kSchwarz},   {"KEDITDOWN", Symbol::Runter, kSchwarz},
    {"KEDITUP", Symbol::Hoch, kSchwarz},
};

// Red and green are 0x80 and blue is 0. TColor puts blue first, which makes the same colour
// 0x008080 there.
constexpr QRgb kTransparent = 0xFF808000; // the colour $008080 of the pictures' background
constexpr QRgb kGrau = 0xFF808080, kWeiss = 0xFFFFFFFF;

// The symbol in an s x s box at (x, y), drawn without smoothing so that every pixel is
// either the symbol's colour or the background.
void zeichne(QPainter& p, Symbol sym, int x, int y, int s, QRgb farbe) {
    const QColor c = QColor::fromRgb(farbe);
    // The line grows with the box: 13 pixels give a width of 1, 22 give 2 and 30 give 3.
    const int w = std::max(1, s / 8);
    p.setPen(QPen(c, w, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    // Balken and Ampel leave a filled brush behind, and bild may paint three times with one
    // painter, so a call has to start from an empty brush.
    p.setBrush(Qt::NoBrush);
    // Maps 0 to 1 onto the first to the last pixel of the box, so one set of fractions serves all
    // sizes. With s = 22 and x = 1, the fraction 0.5 gives 1 + 10 = 11.
    auto P = [&](double fx, double fy) { return QPoint(x + static_cast<int>(fx * (s - 1)), y + static_cast<int>(fy * (s - 1))); };
    auto dreieck = [&](QPoint a, QPoint b, QPoint d) {
        p.setBrush(c);
        p.drawPolygon(QPolygon({a, b, d}));
        p.setBrush(Qt::NoBrush);
    };
    switch (sym) {
    case Symbol::Haken: p.drawPolyline(QPolygon({P(0.15, 0.55), P(0.4, 0.8), P(0.85, 0.2)})); break;
    case Symbol::Kreuz:
        p.drawLine(P(0.2, 0.2), P(0.8, 0.8));
        p.drawLine(P(0.8, 0.2), P(0.2, 0.8));
        break;
    case Symbol::Frage:
        p.drawPolyline(QPolygon({P(0.3, 0.3), P(0.35, 0.15), P(0.65, 0.15), P(0.7, 0.3), P(0.5, 0.5), P(0.5, 0.65)}));
        // The square cap makes this a dot as wide as the pen.
        p.drawPoint(P(0.5, 0.85));
        break;
    case Symbol::Rechts:
        // The shaft runs to 0.6 while the head begins at 0.55. The overlap avoids a gap between
        // them, and the other three arrows do the same.
        p.drawLine(P(0.15, 0.5), P(0.6, 0.5));
        dreieck(P(0.55, 0.25), P(0.9, 0.5), P(0.55, 0.75));
        break;
    case Symbol::Links:
        p.drawLine(P(0.4, 0.5), P(0.85, 0.5));
        dreieck(P(0.45, 0.25), P(0.1, 0.5), P(0.45, 0.75));
        break;
    case Symbol::Hoch:
        p.drawLine(P(0.5, 0.4), P(0.5, 0.85));
        dreieck(P(0.25, 0.45), P(0.5, 0.1), P(0.75, 0.45));
        break;
    case Symbol::Runter:
        p.drawLine(P(0.5, 0.15), P(0.5, 0.6));
        dreieck(P(0.25, 0.55), P(0.5, 0.9), P(0.75, 0.55));
        break;
    case Symbol::Plus:
        p.drawLine(P(0.5, 0.15), P(0.5, 0.85));
        p.drawLine(P(0.15, 0.5), P(0.85, 0.5));
        break;
    case Symbol::Stift:
        p.drawLine(P(0.2, 0.8), P(0.8, 0.2));
        p.drawLine(P(0.15, 0.85), P(0.3, 0.85));
        break;
    case Symbol::Lupe:
        p.drawEllipse(QRect(P(0.15, 0.15), P(0.6, 0.6)));
        p.drawLine(P(0.6, 0.6), P(0.85, 0.85));
        break;
    case Symbol::Balken:
        p.setBrush(c);
        p.drawRect(QRect(P(0.15, 0.5), P(0.3, 0.85)));
        p.drawRect(QRect(P(0.42, 0.25), P(0.57, 0.85)));
        p.drawRect(QRect(P(0.7, 0.4), P(0.85, 0.85)));
        break;
    case Symbol::Drucker:
        p.drawRect(QRect(P(0.15, 0.4), P(0.85, 0.75)));
        p.drawRect(QRect(P(0.3, 0.15), P(0.7, 0.4)));
        break;
    case Symbol::Ampel:
        p.setBrush(c);
        p.drawEllipse(QRect(P(0.2, 0.2), P(0.8, 0.8)));
        break;
    case Symbol::Dreieck: dreieck(P(0.15, 0.3), P(0.85, 0.3), P(0.5, 0.75)); break;
    case Symbol::Ordner:
        p.drawRect(QRect(P(0.1, 0.3), P(0.9, 0.85)));
        p.drawLine(P(0.1, 0.3), P(0.4, 0.15));
        break;
    case Symbol::Welt:
        p.drawEllipse(QRect(P(0.1, 0.1), P(0.9, 0.9)));
        p.drawLine(P(0.1, 0.5), P(0.9, 0.5));
        p.drawLine(P(0.5, 0.1), P(0.5, 0.9));
        break;
    case Symbol::Blatt:
        p.drawRect(QRect(P(0.2, 0.1), P(0.8, 0.9)));
        p.drawLine(P(0.32, 0.35), P(0.68, 0.35));
        p.drawLine(P(0.32, 0.55), P(0.68, 0.55));
        break;
    }
}

QImage bild(Symbol sym, QRgb farbe, int zelleW, int zelleH, int zellen) {
    // The format has no alpha, so the background is known by its colour alone. Two cells of 24 x
    // 24 make 48 x 24, from which TButtonGlyph::SetGlyph works out the count of 2.
    QImage img(zelleW * zellen, zelleH, QImage::Format_RGB32);
    img.fill(kTransparent);
    QPainter p(&img);
    // Smoothed edges would hold blended colours, which match neither the background nor the exact
    // white and grey that are replaced in a disabled cell.
    p.setRenderHint(QPainter::Antialiasing, false);
    // Leaves one pixel free around the box: a cell of 24 gives s = 22 starting at 1. The white
    // shape, moved on by one, still ends on the cell's last pixel, 23.
    const int s = std::min(zelleW, zelleH) - 2;
    const int x = (zelleW - s) / 2, y = (zelleH - s) / 2;
    zeichne(p, sym, x, y, s, farbe);
    if (zellen > 1) {
        // The disabled cell: a white shape one pixel down and right under a grey one.
        zeichne(p, sym, zelleW + x + 1, y + 1, s, kWeiss);
        // Painted after the white shape, so white shows just where the grey one doesn't cover it.
        zeichne(p, sym, zelleW + x, y, s, kGrau);
    }
    return img;
}

} // namespace

void RegisterButtonPictures() {
    static bool fertig = false;
    if (fertig) return;
    // Set before the loop, so a call that came in during registration would return at once.
    fertig = true;
    for (const Eintrag& e : kBilder) {
        int w = 24, h = 24;
        // "GNEU" becomes 64 x 32, "KFAV" 30 x 15 and "OK" 48 x 24. A new name that starts with G
        // or K gets that size too.
        if (e.name[0] == 'G') w = h = 32;
        else if (e.name[0] == 'K') w = h = 15;
        zv::vcl::RegisterPicture(std::string("ZVBB") + e.name, bild(e.symbol, e.farbe, w, h, 2));
    }
    zv::vcl::RegisterPicture("ZVBBEXPORT", bild(Symbol::Hoch, kBlau, 24, 24, 2));
    // One cell, so these pictures carry no disabled look.
    zv::vcl::RegisterPicture("ZVBAUSWAHL", bild(Symbol::Dreieck, kSchwarz, 12, 12, 1));
    zv::vcl::RegisterPicture("ZVBDOC3", bild(Symbol::Ordner, kSchwarz, 12, 12, 1));
    zv::vcl::RegisterPicture("ZVBLINK", bild(Symbol::Welt, kBlau, 12, 12, 1));
    // These two come ready drawn from TFormBildressourcen and don't pass through bild.
    zv::vcl::RegisterPicture("ZVBHOLE", TFormBildressourcen::Zeichne("ZVBHOLE"));
    zv::vcl::RegisterPicture("ZVBDATUM", TFormBildressourcen::Zeichne("ZVBDATUM"));
}
