/*
 * Turns a page layout held in millimetres into pixel calls on the wrapper drucker, which does the
 * measuring and drawing. Two pieces of shared state drive line-wise output: the margins, which the
 * positioning methods add, and aktypix, the vertical position below the top margin. Printing a
 * cell leaves aktypix alone, so several cells can share a line; newln then moves it on, and
 * TestNeueSeite sets it back to 0 at a page break. Text is measured in the font currently set on
 * the printer, so the font must be chosen before line heights or widths are computed.
 */
#include "base/printservice.h"

#include "base/messages.h"
#include "base/texttable.h"

#include <algorithm>
#include <cmath>

namespace {

int roundHalfEven(double v) { return static_cast<int>(std::nearbyint(v)); }

} // namespace

// Passing true skips measuring "X", so construction asks nothing of the printer and zeilenhoehe
// stays 0.
TPrintSS::TPrintSS() { resetPageParam(true); }

// With absolut false, e is a position and the left or top margin is added; with true it is a plain
// length. Margin and value are rounded once together: 10 mm at a 20 mm margin and 600 dpi is 30 *
// 600 / 25.4 = 708.66, so 709, while rounding them separately gives 236 + 472 = 708.
int TPrintSS::konvmm2Pix(double e, bool horiz, bool absolut) const {
    double rand = absolut ? 0 : (horiz ? DruckLRandmm : DruckORandmm);
    int dpi = horiz ? drucker.getLogpixelsX() : drucker.getLogpixelsY();
    return roundHalfEven((e + rand) * dpi / 25.4);
}

// A resolution of 0 answers 0 instead of dividing by it.
double TPrintSS::konvPix2mm(int i, bool horiz) const {
    int dpi = horiz ? drucker.getLogpixelsX() : drucker.getLogpixelsY();
    return dpi > 0 ? i * 25.4 / dpi : 0;
}

int TPrintSS::getLRandPix() const { return konvmm2Pix(DruckLRandmm, true, true); }
int TPrintSS::getRRandPix() const { return konvmm2Pix(DruckRRandmm, true, true); }
int TPrintSS::getORandPix() const { return konvmm2Pix(DruckORandmm, false, true); }
int TPrintSS::getURandPix() const { return konvmm2Pix(DruckURandmm, false, true); }
int TPrintSS::getPageWidthPix() const { return drucker.getPageWidth(); }
int TPrintSS::getPageHeightPix() const { return drucker.getPageHeight(); }
// Width left between the margins, counted from the printable width and not from the physical
// sheet.
int TPrintSS::getPageWidthInnerPix() const { return getPageWidthPix() - getLRandPix() - getRRandPix(); }
int TPrintSS::getPageHeightInnerPix() const { return getPageHeightPix() - getORandPix() - getURandPix(); }
double TPrintSS::getPaperWidthmm() const { return konvPix2mm(drucker.getPhysicalWidth(), true); }
double TPrintSS::getPaperHeightmm() const { return konvPix2mm(drucker.getPhysicalHeight(), false); }
double TPrintSS::getPrintableWidthmm() const { return konvPix2mm(drucker.getPageWidth(), true); }
double TPrintSS::getPrintableHeightmm() const { return konvPix2mm(drucker.getPageHeight(), false); }
double TPrintSS::getLeftMarginmm() const { return konvPix2mm(drucker.getPhysicalOffsetX(), true); }
double TPrintSS::getTopMarginmm() const { return konvPix2mm(drucker.getPhysicalOffsetY(), false); }
int TPrintSS::getLeftMarginpix() const { return drucker.getPhysicalOffsetX(); }
int TPrintSS::getTopMarginpix() const { return drucker.getPhysicalOffsetY(); }
// What remains of the sheet after the printable width and the left offset: 210 mm of paper, 200
// printable and 4 on the left leave 6.
double TPrintSS::getRightMarginmm() const { return getPaperWidthmm() - getPrintableWidthmm() - getLeftMarginmm(); }
double TPrintSS::getBottomMarginmm() const {
    return getPaperHeightmm() - getPrintableHeightmm() - getTopMarginmm();
}
int TPrintSS::getTextHeight(const std::string& s) const { return drucker.textheight(s); }
int TPrintSS::getTextWidth(const std::string& s) const { return drucker.textwidth(s); }
double TPrintSS::getTextHeightmm(const std::string& s) const { return konvPix2mm(getTextHeight(s), false); }
double TPrintSS::getTextWidthmm(const std::string& s) const { return konvPix2mm(getTextWidth(s), true); }

int TPrintSS::Screen2PrinterX(int screenx, int screenDpi) const {
    return screenDpi > 0 ? roundHalfEven(static_cast<double>(screenx) * drucker.getLogpixelsX() / screenDpi) : 0;
}
int TPrintSS::Screen2PrinterY(int screeny, int screenDpi) const {
    return screenDpi > 0 ? roundHalfEven(static_cast<double>(screeny) * drucker.getLogpixelsY() / screenDpi) : 0;
}

// 0 stands for "not given" and yields A4, 21 by 29.7 cm; the setters apply the same rule.
double TPrintSS::getPageWidthcm() const { return pagewidthcm == 0 ? 21 : pagewidthcm; }
double TPrintSS::getPageHeightcm() const { return pageheightcm == 0 ? 29.7 : pageheightcm; }
void TPrintSS::setPageWidthcm(double d) { pagewidthcm = d == 0 ? 21 : d; }
void TPrintSS::setPageHeightcm(double d) { pageheightcm = d == 0 ? 29.7 : d; }
double TPrintSS::getZeilenhoehe(double zeilenabstand) const { return drucker.textheight("X") * zeilenabstand; }

// Changes only the fields here; the font is not passed to the printer. The height of "X" is
// therefore that of the font still set there, not of Arial 10. Position, line step and paper size
// keep their values.
void TPrintSS::resetPageParam(bool start) {
    DruckLRandmm = 20;
    DruckRRandmm = 20;
    DruckORandmm = 25;
    DruckURandmm = 20;
    DruckFName = "Arial";
    DruckFSize = 10;
    DruckFColor = 0;
    DruckFStyle = {};
    DruckQuer = false;
    onPrintKopf = nullptr;
    if (!start) zeilenhoehe = drucker.textheight("X");
}

// zeilenabstand is a factor on the height of "X" in the current font: 1.5 with a height of 100
// gives 150. A later font change does not update zeilenhoehe.
void TPrintSS::setPageParamPrim(double lrand, double orand, double rrand, double urand, double zeilenabstand) {
    DruckLRandmm = lrand;
    DruckORandmm = orand;
    DruckRRandmm = rrand;
    DruckURandmm = urand;
    zeilenhoehe = getZeilenhoehe(zeilenabstand);
}

void TPrintSS::setPageParam(double lrand, double orand, double rrand, double urand, double zeilenabstand,
                            double pagewidth, double pageheight) {
    setPageParamPrim(lrand, orand, rrand, urand, zeilenabstand);
    setPageWidthcm(pagewidth);
    setPageHeightcm(pageheight);
}

// An empty name or a size of 0 falls back to the layout's font; style and colour are passed on as
// given.
void TPrintSS::setFontParam(const std::string& FontName, int FontSize, zv::print::FontStyle FontStyle,
                            zv::print::Color FontColor) {
    drucker.setFontParam(FontName.empty() ? DruckFName : FontName, FontSize == 0 ? DruckFSize : FontSize, FontStyle,
                         FontColor);
    // Measured after the font is set, otherwise it would be the width in the previous font.
    xTextwidth = drucker.textwidth("X");
}

void TPrintSS::setPenParam(zv::print::Color PColor, int PWidth, zv::print::PenStyle PStyle) {
    drucker.setPenParam(PColor, PStyle, PWidth);
}
void TPrintSS::setBrushParam(zv::print::Color BColor, zv::print::BrushStyle BStyle) {
    drucker.setBrushParam(BColor, BStyle);
}

void TPrintSS::setlnParam(int start, int step) {
    aktypix = start;
    aktzeilenhoehe = step;
}

// start and step are converted without a margin, because aktypix already counts from the top
// margin. zeilenabstand stays in millimetres until textoutxmm converts it.
void TPrintSS::setlnParammm(double start, double step, bool flexibel, double zeilenabstand) {
    aktypix = konvmm2Pix(start, false, true);
    aktzeilenhoehe = konvmm2Pix(step, false, true);
    zeilenhoeheflexibel = flexibel;
    flexzeilenabstand = zeilenabstand;
}

double TPrintSS::getAktYmm() const { return konvPix2mm(aktypix, false); }
void TPrintSS::setAktYmm(double mm) { aktypix = konvmm2Pix(mm, false, true); }
// Each step is rounded by itself, so small ones add up differently: ten times 0.1 mm at 600 dpi
// moves 20 pixels, 1 mm at once 24.
void TPrintSS::incAktYmm(double mm) { aktypix += konvmm2Pix(mm, false, true); }
void TPrintSS::incAktYPix(int p) { aktypix += p; }

// With a step of 50 and a wrapped cell 140 high the position moves by 140. The height is then
// cleared so that the next line starts again from the plain step.
void TPrintSS::newln() {
    aktypix += flexzeilenhoehe > aktzeilenhoehe ? flexzeilenhoehe : aktzeilenhoehe;
    flexzeilenhoehe = 0;
}

// An exact fit stays on the page: with 6000 pixels of room, position 5900 and a step of 50, two
// lines fit and three break. The height of a wrapped cell counts only once newln has added it.
bool TPrintSS::TestNeueSeite(int AnzZeilen, bool NewPage) {
    const int platz = getPageHeightPix() - getORandPix() - getURandPix();
    const int bedarf = aktypix + AnzZeilen * aktzeilenhoehe;
    if (platz >= bedarf) return false;
    if (NewPage) newpage();
    // Reset before the callback, so that the page head prints from the top and can move the
    // position for the text that follows. Both happen even when NewPage is false.
    aktypix = 0;
    if (onPrintKopf) onPrintKopf();
    return true;
}

void TPrintSS::newpage() { drucker.newpage(); }

void TPrintSS::textoutxymm(double x, double y, const std::string& s) {
    drucker.textout(konvmm2Pix(x, true, false), konvmm2Pix(y, false, false), s);
}

void TPrintSS::textoutxypix(int x, int y, const std::string& s) {
    drucker.textout(getLRandPix() + x, getORandPix() + y, s);
}

// The text starts one line step below aktypix, so at position 0 it lies a full step under the top
// margin.
void TPrintSS::textoutxpix(int x, const std::string& s) {
    drucker.textout(getLRandPix() + x, getORandPix() + aktypix + aktzeilenhoehe, s);
}

void TPrintSS::textoutxpixln(int x, const std::string& s) {
    textoutxpix(x, s);
    newln();
}

// tr is a copy and is shifted by the same amount as the text position, so the clipping stays
// aligned with the text. Unlike textoutxpix, no line step is added.
void TPrintSS::textrectxpix(zv::print::Rect tr, int x, int y, const std::string& s) {
    const int dx = getLRandPix();
    const int dy = getORandPix() + aktypix;
    tr = {tr.left + dx, tr.top + dy, tr.right + dx, tr.bottom + dy};
    drucker.textrect(tr, x + dx, y + dy, s);
}

void TPrintSS::textoutxmm(double x, const std::string& s, double breite) {
    const int px = konvmm2Pix(x, true, false);
    const int py = getORandPix() + aktypix + aktzeilenhoehe;
    if (breite > 0) {
        // The column width and line gap are lengths and are converted without a margin.
        const int h = drucker.textoutbreite(px, py, s, konvmm2Pix(breite, true, true), zeilenhoeheflexibel,
                                            konvmm2Pix(flexzeilenabstand, false, true));
        // Keeps the tallest cell of the line for newln: with a step of 50, cells of 90 and 140
        // leave 140, whatever their order.
        if (h > aktzeilenhoehe && h > flexzeilenhoehe) flexzeilenhoehe = h;
    } else {
        drucker.textout(px, py, s);
    }
}

void TPrintSS::textoutxmmln(double x, const std::string& s, double breite) {
    textoutxmm(x, s, breite);
    newln();
}

void TPrintSS::linepix(int x1, int y1, int x2, int y2) {
    const int dx = getLRandPix(), dy = getORandPix();
    drucker.MoveTo(dx + x1, dy + y1);
    drucker.LineTo(dx + x2, dy + y2);
}

void TPrintSS::linemm(double x1, double y1, double x2, double y2) {
    drucker.MoveTo(konvmm2Pix(x1, true, false), konvmm2Pix(y1, false, false));
    drucker.LineTo(konvmm2Pix(x2, true, false), konvmm2Pix(y2, false, false));
}

void TPrintSS::rectangle(int x1, int y1, int x2, int y2) {
    const int dx = getLRandPix(), dy = getORandPix();
    drucker.rectangle(dx + x1, dy + y1, dx + x2, dy + y2);
}

void TPrintSS::Fillrectpix(const zv::print::Rect& r) { drucker.Fillrect(r); }
void TPrintSS::StretchDrawpix(const zv::print::Rect& T, const zv::print::Picture& tb) { drucker.StretchDraw(T, tb); }
void TPrintSS::Drawxypix(int x, int y, const zv::print::Picture& tb) {
    drucker.Draw(getLRandPix() + x, getORandPix() + y, tb);
}

// The smaller ratio keeps the proportions and fits both sides: 400 x 200 in a 1000 x 1000 area
// scales by 2.5 to 1000 x 500 and moves down by 250. Small pictures are enlarged too.
void TPrintSS::DruckeBildInRechteckPix(const zv::print::Rect& tr, const zv::print::Picture& tb) {
    if (tb.empty()) return;
    const double scale = std::min(static_cast<double>(tr.width()) / tb.width,
                                  static_cast<double>(tr.height()) / tb.height);
    const int w = static_cast<int>(tb.width * scale);
    const int h = static_cast<int>(tb.height * scale);
    // Truncation can leave a side at 0, as for 1000 x 10 in 50 x 50, where the height becomes 0.5;
    // nothing is drawn then.
    if (w <= 0 || h <= 0) return;
    zv::print::Rect r{tr.left, tr.top, tr.left + w, tr.top + h};
    // Centred only when the area starts at 0 or beyond; with a negative edge the picture stays at
    // that edge.
    if (h < tr.height() && tr.top >= 0) {
        const int d = (tr.height() - h) / 2;
        r.top += d;
        r.bottom += d;
    }
    if (w < tr.width() && tr.left >= 0) {
        const int d = (tr.width() - w) / 2;
        r.left += d;
        r.right += d;
    }
    StretchDrawpix(r, tb);
}

void TPrintSS::printPageNumber(bool obenunten) {
    const std::string label = " " + TextUebersetzen("Seite") + " " + std::to_string(getPageNumber());
    // For the bottom, one text height is taken off the inner height so that the line ends at the
    // lower margin.
    const int y = obenunten ? 0 : getPageHeightInnerPix() - getTextHeight("S");
    // Right-aligned by the measured label, so the width of the translated word is accounted for,
    // with a gap of 0.5 mm to the margin.
    const int x = getPageWidthInnerPix() - getTextWidth(label) - konvmm2Pix(0.5, true, true);
    textoutxypix(x, y, label);
}

// On failure the four arguments keep their previous values.
bool TPrintSS::GetPrinterSettings_(int& PrintQuality, int& YResolution, int& Papersize, int& Schacht) const {
    zv::print::DeviceMode m;
    if (!drucker.GetPrinterSettings(m)) return false;
    PrintQuality = m.printQuality;
    YResolution = m.yResolution;
    Papersize = m.paperSize;
    Schacht = m.defaultSource;
    return true;
}

void TPrintSS::getFontsTS(std::vector<std::string>* ts) const {
    if (!ts) return;
    for (const auto& f : drucker.getFonts()) ts->push_back(f);
}

// Created at the first call and shared from then on, so margins, position and page head set for
// one job remain until they are changed.
TPrintSS& PrintSS() {
    static TPrintSS print;
    return print;
}

// After false no job is running and the user has already been told, so the caller only needs to
// stop.
bool TPrintSS::BegindocOderMelde(const std::string& titel) {
    if (BegindocPrim(titel)) return true;
    MeldeDruckNichtBegonnen();
    return false;
}

bool TPrintSS::EnddocOderMelde() {
    if (Enddoc()) return true;
    MeldeDruckNichtAbgeschlossen();
    return false;
}

void TPrintSS::MeldeDruckNichtBegonnen() {
    ToMessages::zvFehler(TextUebersetzen(
        "Der Druck konnte nicht begonnen werden. Ist der Drucker bereit und die gewählte Datei beschreibbar?"));
}

void TPrintSS::MeldeDruckNichtAbgeschlossen() {
    ToMessages::zvFehler(TextUebersetzen("Der Druck konnte nicht abgeschlossen werden."));
}
