// The printer device over QPrinter: the desktop's printers, or a PDF file at a chosen
// resolution (setPdfOutput). The device origin is the top-left corner of the printable
// area, as QPrinter paints by default. Needs a QGuiApplication.
#pragma once

#include "platform/atomicfile.h"
#include "platform/printer_device.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>
#include <memory>
#include <optional>

namespace zv::vcl {

class QtPrinter : public print::Device {
public:
    QtPrinter();
    ~QtPrinter() override;

    // Prints into a PDF file (UTF-8 path) at dpi dots per inch on A4 without an
    // unprintable strip; the printer list is then the one entry "PDF". A file the user
    // chose in the print dialog without an extension is written with ".pdf".
    void setPdfOutput(const std::string& pathUtf8, int dpi);
    QPrinter& qprinter() { return printer_; }

    std::vector<std::string> printerNames() const override;
    int printerIndex() const override;
    void setPrinterIndex(int index) override;
    bool portrait() const override;
    void setPortrait(bool on) override;
    int copies() const override;
    void setCopies(int n) override;
    int dpiX() const override;
    int dpiY() const override;
    int pageWidth() const override;
    int pageHeight() const override;
    int physicalOffsetX() const override;
    int physicalOffsetY() const override;
    int physicalWidth() const override;
    int physicalHeight() const override;
    void setTitle(const std::string& title) override;
    void proposeFile(const std::string& name) override;
    bool beginDoc() override;
    bool endDoc() override;
    void abortDoc() override;
    void newPage() override;
    bool printing() const override { return painter_ != nullptr; }
    int pageNumber() const override { return page_; }
    void setFont(const print::Font& font) override;
    print::Font font() const override { return font_; }
    void setPen(print::Color color, print::PenStyle style, int width) override;
    void setBrush(print::Color color, print::BrushStyle style) override;
    int textWidth(const std::string& s) const override;
    int textHeight(const std::string& s) const override;
    void textOut(int x, int y, const std::string& s) override;
    void textRect(const print::Rect& clip, int x, int y, const std::string& s) override;
    void moveTo(int x, int y) override;
    void lineTo(int x, int y) override;
    void rectangle(int x1, int y1, int x2, int y2) override;
    void fillRect(const print::Rect& r) override;
    void draw(int x, int y, const print::Picture& picture) override;
    void stretchDraw(const print::Rect& r, const print::Picture& picture) override;
    bool deviceMode(print::DeviceMode& mode) const override;
    void setDeviceMode(const print::DeviceMode& mode) override;
    void resetDeviceMode() override;
    std::vector<std::string> fonts() const override;

private:
    QFont qfont() const;
    const QFontMetrics& metrics() const;
    void applyState();
    QPrinter printer_{QPrinter::HighResolution};
    std::unique_ptr<QPainter> painter_;
    // A job printing into a file prints into a new file beside it, put in its place only
    // when the job ends whole; the printer's file name meanwhile names that new file.
    std::unique_ptr<files::ReplacementFile> ersatz_;
    QString zielDatei_;
    void ersatzEnde(bool einsetzen, bool& ok);
    bool pdf_ = false;
    int page_ = 0;
    print::Font font_;
    QPen pen_;
    QBrush brush_;
    QPoint penPos_;
    print::DeviceMode mode_;
    print::DeviceMode defaults_;
    // Metrics of the current font on the printer, made again after a font or
    // resolution change.
    mutable std::optional<QFontMetrics> metrics_;
    mutable int metricsDpi_ = 0;
};

} // namespace zv::vcl
