// The printer as the print services see it: a list of printers with one chosen, the
// page geometry in device pixels, a print job with pages, and drawing with font, pen
// and brush. No Qt type appears here; the Qt printer (vcl/qt_printer.h) and the
// recording stand-in for tests (recording_printer.h) implement it.
//
// Coordinates are device pixels with the origin at the top-left corner of the
// printable area. Drawing outside a running job draws nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace zv::print {

using Color = std::uint32_t; // 0x00BBGGRR

struct FontStyle {
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    bool operator==(const FontStyle&) const = default;
};

struct Font {
    std::string name = "Arial";
    int size = 10; // points
    FontStyle style;
    Color color = 0;
    bool operator==(const Font&) const = default;
};

enum class PenStyle { Solid, Dash, Dot, DashDot, DashDotDot, Clear };
enum class BrushStyle { Solid, Clear };

struct Rect {
    int left = 0, top = 0, right = 0, bottom = 0;
    int width() const { return right - left; }
    int height() const { return bottom - top; }
    bool operator==(const Rect&) const = default;
};

// A picture as 0xAARRGGBB pixels, row by row.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> argb;
    bool empty() const { return width <= 0 || height <= 0; }
};

// The printer's settings of paper and quality (the public part of a device mode).
// `fields` marks the members that were set (bits below).
struct DeviceMode {
    std::uint32_t fields = 0;
    std::int16_t paperSize = 9; // 9: A4, 0: custom size
    std::int16_t paperLength = 0; // tenths of a millimetre
    std::int16_t paperWidth = 0;
    std::int16_t defaultSource = 0; // paper bin
    std::int16_t printQuality = 0;  // dots per inch when above 0, else a quality level
    std::int16_t yResolution = 0;
    bool operator==(const DeviceMode&) const = default;
};
constexpr std::uint32_t DM_PAPERSIZE = 0x00000002;
constexpr std::uint32_t DM_PAPERLENGTH = 0x00000004;
constexpr std::uint32_t DM_PAPERWIDTH = 0x00000008;
constexpr std::uint32_t DM_DEFAULTSOURCE = 0x00000200;
constexpr std::uint32_t DM_PRINTQUALITY = 0x00000400;
constexpr std::uint32_t DM_YRESOLUTION = 0x00002000;

class Device {
public:
    virtual ~Device() = default;

    // The installed printers; the chosen one by index (-1 when there is none).
    virtual std::vector<std::string> printerNames() const = 0;
    virtual int printerIndex() const = 0;
    virtual void setPrinterIndex(int index) = 0;
    virtual bool portrait() const = 0;
    virtual void setPortrait(bool on) = 0;
    virtual int copies() const = 0;
    virtual void setCopies(int n) = 0;

    virtual int dpiX() const = 0;
    virtual int dpiY() const = 0;
    // The printable area and its distance from the sheet's edges.
    virtual int pageWidth() const = 0;
    virtual int pageHeight() const = 0;
    virtual int physicalOffsetX() const = 0;
    virtual int physicalOffsetY() const = 0;
    virtual int physicalWidth() const = 0;
    virtual int physicalHeight() const = 0;

    virtual void setTitle(const std::string& title) = 0;
    // The name (Windows-1252, without folder and extension) under which the next job is
    // proposed for printing into a PDF file: a printer that prints into a file moves to
    // that name in the folder of its last file, so that no job is offered another job's
    // file; the document takes the name too, which the print dialog proposes when the
    // user turns to printing into a file. A printer that cannot print into a file of the
    // user's choice ignores it.
    virtual void proposeFile(const std::string& name) {}
    // Starts a job; false when there is no printer or the job cannot start.
    virtual bool beginDoc() = 0;
    // Ends the job; false when the document could not be written or handed on.
    virtual bool endDoc() = 0;
    // Ends the job without printing it (its content could not all be read): nothing goes
    // to the printer, and a file the job would have printed into stays as it was.
    virtual void abortDoc() = 0;
    virtual void newPage() = 0;
    virtual bool printing() const = 0;
    virtual int pageNumber() const = 0; // 1 on the first page

    virtual void setFont(const Font& font) = 0;
    virtual Font font() const = 0;
    virtual void setPen(Color color, PenStyle style, int width) = 0;
    virtual void setBrush(Color color, BrushStyle style) = 0;
    virtual int textWidth(const std::string& s) const = 0;
    virtual int textHeight(const std::string& s) const = 0;

    // Text with its top-left corner at (x, y); clipped to a rectangle.
    virtual void textOut(int x, int y, const std::string& s) = 0;
    virtual void textRect(const Rect& clip, int x, int y, const std::string& s) = 0;
    virtual void moveTo(int x, int y) = 0;
    virtual void lineTo(int x, int y) = 0;
    // Outline with the pen, filled with the brush; right and bottom edge excluded.
    virtual void rectangle(int x1, int y1, int x2, int y2) = 0;
    virtual void fillRect(const Rect& r) = 0;
    virtual void draw(int x, int y, const Picture& picture) = 0;
    virtual void stretchDraw(const Rect& r, const Picture& picture) = 0;

    // The device mode of the chosen printer; false when it has none.
    virtual bool deviceMode(DeviceMode& mode) const = 0;
    virtual void setDeviceMode(const DeviceMode& mode) = 0;
    // Back to the driver's defaults.
    virtual void resetDeviceMode() = 0;
    virtual std::vector<std::string> fonts() const = 0;
};

// The process-wide printer; without one installed, a device with no printer (every job
// refused, nothing drawn). Not owned; nullptr restores that default.
Device& printer();
void install(Device* device);
// Whether a printer was installed (the start names a missing one).
bool printerInstalled();

// A printer that writes a PDF file (a stored path) on A4 at `dpi` dots per inch without
// an unprintable strip; its printer list is the one entry "PDF". For jobs that print
// into a file without asking the print dialog. The Qt printer; needs a QGuiApplication.
std::unique_ptr<Device> pdfFilePrinter(const std::string& storedPath, int dpi);

} // namespace zv::print
