// The page printer (TPrintSS): a page layout in millimetres (margins, font, line height,
// current position) over the printer wrapper it owns, with text at millimetre or pixel
// positions relative to the margins, line-wise output with page breaks and a page-head
// callback, page numbers, lines, rectangles and pictures, and conversions between
// millimetres, printer pixels and screen pixels.
//
// Millimetres become pixels as value x dots per inch / 25.4, rounded with halves to
// even, measured from the printable area's corner; "relative to the margins" adds the
// left margin to x and the top margin to y.
#pragma once

#include "base/printerwrapper.h"
#include "base/ssobject.h"

#include <functional>
#include <string>
#include <vector>

using TonPrintKopf = std::function<void()>;

class TPrintSS : public Tssobject {
public:
    TPrintSS();

    // ---- layout fields (the print dialog reads and writes them directly) -----------
    double zeilenhoehe = 0;
    std::uint8_t ausricht = 0; // placement on the sheet; the layout stays at the margins
    double pagewidthcm = 21, pageheightcm = 29.7;
    int aktypix = 0;
    int aktzeilenhoehe = 0;
    int flexzeilenhoehe = 0;
    double flexzeilenabstand = 0;
    bool zeilenhoeheflexibel = false;
    TPrinterSS drucker;
    double DruckLRandmm = 20, DruckRRandmm = 20, DruckORandmm = 25, DruckURandmm = 20;
    std::string DruckFName = "Arial";
    int DruckFSize = 10;
    zv::print::Color DruckFColor = 0;
    zv::print::FontStyle DruckFStyle;
    bool DruckQuer = false;
    int xTextwidth = 0;
    TonPrintKopf onPrintKopf;

    // ---- conversions and geometry -----------------------------------------------
    int konvmm2Pix(double e, bool horiz, bool absolut) const;
    double konvPix2mm(int i, bool horiz) const;
    int getLRandPix() const;
    int getRRandPix() const;
    int getORandPix() const;
    int getURandPix() const;
    int getPageWidthPix() const;
    int getPageHeightPix() const;
    int getPageWidthInnerPix() const;
    int getPageHeightInnerPix() const;
    double getPaperWidthmm() const;
    double getPaperHeightmm() const;
    double getPrintableWidthmm() const;
    double getPrintableHeightmm() const;
    double getLeftMarginmm() const;
    double getTopMarginmm() const;
    int getLeftMarginpix() const;
    int getTopMarginpix() const;
    double getRightMarginmm() const;
    double getBottomMarginmm() const;
    int getTextHeight(const std::string& s) const;
    int getTextWidth(const std::string& s) const;
    double getTextHeightmm(const std::string& s) const;
    double getTextWidthmm(const std::string& s) const;
    // Screen pixels of a window shown at screenDpi to printer pixels.
    int Screen2PrinterX(int screenx, int screenDpi) const;
    int Screen2PrinterY(int screeny, int screenDpi) const;
    double getPageWidthcm() const;
    double getPageHeightcm() const;
    void setPageWidthcm(double d);
    void setPageHeightcm(double d);
    double getZeilenhoehe(double zeilenabstand) const;

    // ---- layout and position ----------------------------------------------------
    // Margins 20/20/25/20 mm, "Arial" 10 pt black, portrait, no page head; unless start
    // the line height becomes the height of "X" in the printer's font.
    void resetPageParam(bool start);
    void setPageParamPrim(double lrand, double orand, double rrand, double urand, double zeilenabstand);
    void setPageParam(double lrand, double orand, double rrand, double urand, double zeilenabstand,
                      double pagewidth, double pageheight);
    void setFontParam(const std::string& FontName, int FontSize, zv::print::FontStyle FontStyle,
                      zv::print::Color FontColor);
    void setPenParam(zv::print::Color PColor, int PWidth, zv::print::PenStyle PStyle);
    void setBrushParam(zv::print::Color BColor, zv::print::BrushStyle BStyle);
    void setlnParam(int start, int step);
    void setlnParammm(double start, double step, bool flexibel, double zeilenabstand);
    int getAktYPix() const { return aktypix; }
    double getAktYmm() const;
    void setAktYmm(double mm);
    void incAktYmm(double mm);
    void incAktYPix(int p);
    // Moves below the tallest wrapped cell of the line, at least one line step.
    void newln();
    // True when AnzZeilen more lines do not fit: then (with NewPage) a new page, the
    // position back to the top and the page head.
    bool TestNeueSeite(int AnzZeilen, bool NewPage);
    void newpage();

    // ---- output (relative to the margins unless said otherwise) ---------------------
    void textoutxymm(double x, double y, const std::string& s);
    void textoutxypix(int x, int y, const std::string& s);
    void textoutxpix(int x, const std::string& s);
    void textoutxpixln(int x, const std::string& s);
    void textrectxpix(zv::print::Rect tr, int x, int y, const std::string& s);
    void textoutxmm(double x, const std::string& s, double breite);
    void textoutxmmln(double x, const std::string& s, double breite);
    void linepix(int x1, int y1, int x2, int y2);
    void linemm(double x1, double y1, double x2, double y2);
    void rectangle(int x1, int y1, int x2, int y2);
    void Fillrectpix(const zv::print::Rect& r);                                 // device pixels
    void StretchDrawpix(const zv::print::Rect& T, const zv::print::Picture& tb); // device pixels
    void Drawxypix(int x, int y, const zv::print::Picture& tb);
    // The picture scaled to fit tr (device pixels), centred along the axis with room.
    void DruckeBildInRechteckPix(const zv::print::Rect& tr, const zv::print::Picture& tb);
    // " Seite " + page number at the top (obenunten) or bottom right of the margins.
    void printPageNumber(bool obenunten);

    // ---- printer and job --------------------------------------------------------
    std::string getAktPrinterName() const { return drucker.getName(); }
    void setAktPrinterName(const std::string& s) { drucker.setName(s); }
    int getAktPrinterNr() const { return drucker.getNr(); }
    void setAktPrinterNr(int i) { drucker.setNr(i); }
    bool getAktPrinterHochQuer() const { return drucker.getHochQuer(); }
    void setAktPrinterHochQuer(bool hoch) { drucker.setHochQuer(hoch); }
    int getAktPrinterKopien() const { return drucker.getKopien(); }
    void setAktPrinterKopien(int i) { drucker.setKopien(i); }
    int getAktPrinterLogpixelsX() const { return drucker.getLogpixelsX(); }
    int getAktPrinterLogpixelsY() const { return drucker.getLogpixelsY(); }
    bool BegindocPrim(const std::string& titel) { return drucker.BegindocPrim(titel); }
    [[nodiscard]] bool Enddoc() { return drucker.Enddoc(); }
    // Start and end of a job that tell the user when the job could not start (no printer,
    // a chosen file that cannot be written) or not be finished; they answer as the plain ones.
    bool BegindocOderMelde(const std::string& titel);
    bool EnddocOderMelde();
    // The two messages, also for jobs printed on a device of their own.
    static void MeldeDruckNichtBegonnen();
    static void MeldeDruckNichtAbgeschlossen();
    void setTitel(const std::string& s) { drucker.setTitel(s); }
    bool IsPrinting() const { return drucker.Printing(); }
    int getPageNumber() const { return drucker.getPageNumber(); }
    zv::print::Device& getCanvas() const { return drucker.getCanvas(); }
    int getAnzPrinter() const { return drucker.getAnzPrinter(); }
    bool DoPrintSetupDialog() { return drucker.DoPrintSetupDialog(); }
    bool DoPrintDialog() { return drucker.DoPrintDialog(); }
    int PrintRichEditIntoRect(const std::string& RichEditText, const zv::print::Rect& PageRect, int RectScaling,
                              int StartPos, int EndPos) {
        return drucker.PrintRichEditIntoRect(RichEditText, PageRect, RectScaling, StartPos, EndPos);
    }
    void SetPrinterSettings_(int PrintQuality, int YResolution, int Papersize, int Schacht, bool Benutzerformat,
                             double Breite, double Hoehe) {
        drucker.SetPrinterSettings(PrintQuality, YResolution, Papersize, Schacht, Benutzerformat, Breite, Hoehe);
    }
    void SetPrinterSettingsPrim(const zv::print::DeviceMode& m) { drucker.SetPrinterSettingsPrim(m); }
    bool GetPrinterSettingsPrim(zv::print::DeviceMode& m) const { return drucker.GetPrinterSettings(m); }
    bool GetPrinterSettings_(int& PrintQuality, int& YResolution, int& Papersize, int& Schacht) const;
    // Appends the printer's fonts to ts (nothing without a list).
    void getFontsTS(std::vector<std::string>* ts) const;
};

// The process-wide page printer.
TPrintSS& PrintSS();
