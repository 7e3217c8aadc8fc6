// Paper for the contest outputs: a page device that draws lines of text at printer-pixel
// positions and breaks pages, and the print dialog that hands one out. The output object
// draws through this interface only, so the same writers print on the platform's printer
// (TDruckerGeraet: the desktop's printer or a PDF file, the device the memo prints on
// too) or into a recording that tests read back (TAufzeichnungsGeraet).
#pragma once

#include <memory>
#include <string>
#include <vector>

class TSeitenGeraet {
public:
    virtual ~TSeitenGeraet() = default;
    // Begins the print document; false when the device cannot be opened.
    virtual bool BeginDoc() = 0;
    // Ends the document (the printer then prints it); false when writing it failed.
    virtual bool EndDoc() = 0;
    // Ends the document without printing it: nothing goes to the printer, a file it would
    // have printed into stays as it was.
    virtual void AbortDoc() = 0;
    virtual void NewPage() = 0;
    // Font of the following texts (Windows-1252 name, points).
    virtual void SetFont(const std::string& name, int punkte) = 0;
    virtual void SetStyle(bool fett, bool unterstrichen) = 0;
    // Height in device pixels of a text in the current font.
    virtual int TextHeight(const std::string& s) = 0;
    // Width in device pixels of a text in the current font.
    virtual int TextWidth(const std::string& s) = 0;
    // Draws a Windows-1252 text with its top left corner at (x, y).
    virtual void TextOut(int x, int y, const std::string& s) = 0;
    // The printable area of a page in device pixels.
    virtual int PageWidth() const = 0;
    virtual int PageHeight() const = 0;
    // The number of the current page, counted from 1.
    virtual int PageNumber() const = 0;
    // Horizontal resolution in pixels per inch.
    virtual int PixelsPerInch() const = 0;
};

// Records every drawn text with its page, position and style. Fixed geometry: 600 pixels
// per inch, a line 50 pixels high, pages of the given width and height (A4 by default), a
// monospaced font whose characters are 0.6 of its size wide (5 pixels per point).
class TAufzeichnungsGeraet : public TSeitenGeraet {
public:
    struct Eintrag {
        int seite;
        int x, y;
        std::string text;
        bool fett;
        std::string schrift;
        int punkte;
    };
    explicit TAufzeichnungsGeraet(int seitenHoehe = 7016, int seitenBreite = 4960)
        : hoehe_(seitenHoehe), breite_(seitenBreite) {}
    bool BeginDoc() override { return begonnen = true; }
    bool EndDoc() override { return beendet = true; }
    void AbortDoc() override { abgebrochen = true; }
    void NewPage() override { ++seite_; }
    void SetFont(const std::string& name, int punkte) override { schrift_ = name, punkte_ = punkte; }
    void SetStyle(bool fett, bool) override { fett_ = fett; }
    int TextHeight(const std::string&) override { return 50; }
    int TextWidth(const std::string& s) override { return static_cast<int>(s.size()) * punkte_ * 5; }
    void TextOut(int x, int y, const std::string& s) override {
        eintraege.push_back({seite_, x, y, s, fett_, schrift_, punkte_});
    }
    int PageWidth() const override { return breite_; }
    int PageHeight() const override { return hoehe_; }
    int PageNumber() const override { return seite_; }
    int PixelsPerInch() const override { return 600; }

    std::vector<Eintrag> eintraege;
    bool begonnen = false, beendet = false, abgebrochen = false;

private:
    int hoehe_, breite_;
    int seite_ = 1;
    bool fett_ = false;
    std::string schrift_;
    int punkte_ = 0;
};

// The print dialog: answers the chosen printer as a page device, or null when the user
// cancelled. The default cancels (no printer in a build without windows).
class TDruckerWahl {
public:
    virtual ~TDruckerWahl() = default;
    virtual std::unique_ptr<TSeitenGeraet> WaehleDrucker() = 0;
    // The same for a job that printing into a PDF file names dateiName (no folder, no
    // extension); by default as WaehleDrucker.
    virtual std::unique_ptr<TSeitenGeraet> WaehleDruckerFuer(const std::string& dateiName) { return WaehleDrucker(); }
};
TDruckerWahl& DruckerWahl();
// Installs the print dialog (not owned); nullptr restores the default.
void InstalliereDruckerWahl(TDruckerWahl* wahl);
bool DruckerWahlInstalliert();

namespace zv::print {
class Device;
}

// A printer of the platform's print layer (zv::print::Device) as a page device: the
// printer or the PDF file the print dialog chose.
class TDruckerGeraet : public TSeitenGeraet {
public:
    explicit TDruckerGeraet(zv::print::Device& drucker);
    // A printer of its own, for example one writing a PDF file (zv::print::pdfFilePrinter).
    explicit TDruckerGeraet(std::unique_ptr<zv::print::Device> drucker);
    // A job left open (a failed start after BeginDoc) is ended.
    ~TDruckerGeraet() override;
    bool BeginDoc() override;
    bool EndDoc() override;
    void AbortDoc() override;
    void NewPage() override;
    void SetFont(const std::string& name, int punkte) override;
    void SetStyle(bool fett, bool unterstrichen) override;
    int TextHeight(const std::string& s) override;
    int TextWidth(const std::string& s) override;
    void TextOut(int x, int y, const std::string& s) override;
    int PageWidth() const override;
    int PageHeight() const override;
    int PageNumber() const override;
    int PixelsPerInch() const override;

private:
    std::unique_ptr<zv::print::Device> eigener_;
    zv::print::Device& d_;
};

// The program's print dialog: the platform's print dialog (zv::seams::printerDialogs)
// on the process-wide printer (zv::print::printer); confirmed, that printer is the
// job's device, also when the user chose to print into a file. A job's file name is
// proposed for printing into a file (zv::print::Device::proposeFile).
class TDialogDruckerWahl : public TDruckerWahl {
public:
    std::unique_ptr<TSeitenGeraet> WaehleDrucker() override;
    std::unique_ptr<TSeitenGeraet> WaehleDruckerFuer(const std::string& dateiName) override;
};
