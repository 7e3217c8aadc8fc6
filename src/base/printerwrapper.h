// The printer wrapper (TPrinterSS): a thin layer over the process-wide printer device
// (platform/printer_device.h). It chooses a printer by name or number, reads the page
// geometry, sets font, pen and brush, prints text (also wrapped into a column),
// pictures, lines and rectangles, runs the printer dialogs through their seam and
// writes the paper and quality settings. All values are printer pixels.
//
// Without a printer a job does not start (BegindocPrim answers false) and output draws
// nothing; nothing here throws.
#pragma once

#include "platform/printer_device.h"

#include <string>
#include <vector>

struct TRichText;

class TPrinterSS {
public:
    using Font = zv::print::Font;
    using Rect = zv::print::Rect;
    using Picture = zv::print::Picture;

    int textheight(const std::string& s) const;
    int textwidth(const std::string& s) const;

    std::string getName() const;
    // Selects the first printer whose name equals s (names shorter than 29 characters),
    // else the first whose name begins with s; nothing when neither or s is empty.
    void setName(const std::string& s);
    void setNr(int i); // only an index below the number of printers
    int getNr() const;
    void setHochQuer(bool hoch); // true: portrait
    bool getHochQuer() const;
    int getKopien() const;
    void setKopien(int i);
    int getLogpixelsX() const;
    int getLogpixelsY() const;

    // Sets the job title when not empty and starts the job; false without a printer.
    bool BegindocPrim(const std::string& titel);
    void setTitel(const std::string& s);
    // False when the job could not be finished (the file or spool not written whole).
    [[nodiscard]] bool Enddoc();

    int getPhysicalOffsetX() const;
    int getPhysicalOffsetY() const;
    int getPageWidth() const;
    int getPageHeight() const;
    int getPhysicalWidth() const;
    int getPhysicalHeight() const;
    int getHorzRes() const;
    int getVertRes() const;

    // The name only when not empty, the size only when above 0; style and colour always.
    void setFontParam(const std::string& FontName, int FontSize, zv::print::FontStyle FontStyle,
                      zv::print::Color FontColor);
    void setPenParam(zv::print::Color PColor, zv::print::PenStyle PStyle, int PWidth);
    void setBrushParam(zv::print::Color BColor, zv::print::BrushStyle BStyle);

    void textout(int x, int y, const std::string& s);
    void textrect(const Rect& tr, int x, int y, const std::string& s);
    // Prints s into a column of width breite at (x, y) and answers the height used.
    // Without flexibel one line, clipped; with it the text is wrapped after a blank, ",",
    // ";", ". " or "-" (the mark stays on its line), else inside a word; every line takes
    // at least one character. The line height is that of "X" plus flexzeilenabstand.
    int textoutbreite(int x, int y, const std::string& s, int breite, bool flexibel, int flexzeilenabstand);
    void newpage();
    void Draw(int x, int y, const Picture& picture);
    void StretchDraw(const Rect& r, const Picture& picture);
    void MoveTo(int x, int y);
    void LineTo(int x, int y);
    void rectangle(int x1, int y1, int x2, int y2);
    void Fillrect(const Rect& r);

    // The printer dialogs (seam); true when confirmed.
    bool DoPrintSetupDialog();
    bool DoPrintDialog();

    // Resets the device mode to the driver's defaults and sets print quality, y
    // resolution (YResolution, else a positive PrintQuality) and paper size; unless the
    // printer is a "DYMO" label printer also a custom size in millimetres (Benutzerformat
    // with Breite above 0) and the paper bin.
    void SetPrinterSettings(int PrintQuality, int YResolution, int Papersize, int Schacht, bool Benutzerformat,
                            double Breite, double Hoehe);
    // Makes a complete device mode current unless it equals the current one.
    void SetPrinterSettingsPrim(const zv::print::DeviceMode& DevMode);
    bool GetPrinterSettings(zv::print::DeviceMode& DeviceMode) const;

    std::vector<std::string> getFonts() const;
    bool Printing() const;
    int getPageNumber() const;
    zv::print::Device& getCanvas() const;
    int getAnzPrinter() const;

    // Prints the characters StartPos .. EndPos - 1 (from 0; EndPos below 0 or beyond
    // the end: to the end) of a rich-text control's text into a rectangle, wrapped as
    // textoutbreite wraps. RTF ("{\rtf...") is printed with its fonts, sizes, styles and
    // colours, each paragraph break one character; RTF that does not parse prints
    // nothing and answers 0. Any other text is plain, in the current font; CR, LF and
    // CR LF break a paragraph.
    // RectScaling 0: PageRect is in printer pixels; above 0: coordinates on the sheet
    // in units of which RectScaling / 100 make an inch (2540: millimetres); below 0:
    // margins in such units of -RectScaling. Answers the position of the first
    // character that did not fit (the range's end when all fitted).
    int PrintRichEditIntoRect(const std::string& RichEditText, const Rect& PageRect, int RectScaling, int StartPos,
                              int EndPos);
    // The target rectangle of PrintRichEditIntoRect in printer pixels.
    Rect RichEditRechteck(const Rect& PageRect, int RectScaling) const;

    // The longest first line of s that fits breite pixels (the wrapping rule above).
    std::string ersteZeile(const std::string& s, int breite) const;

private:
    // The longest prefix of s (in characters) not wider than breite; schaetzung is the
    // expected answer (0: from the width of "n").
    int passendeLaenge(const std::string& s, int breite, int schaetzung) const;
    int druckeRichText(const TRichText& rt, const Rect& r, int StartPos, int EndPos);
    // ersteZeile with passend as the estimate in and the longest fitting prefix out.
    std::string ersteZeilePrim(const std::string& s, int breite, int& passend) const;
};
