// A printer stand-in that records every drawing call with the font, pen and brush in
// force. Its geometry and text metrics are plain numbers a test sets: every character
// is charWidth pixels wide and every text lineHeight pixels high, whatever the font.
#pragma once

#include "platform/printer_device.h"

namespace zv::print {

// Device for tests that has no output: results are read from the public members, and the same
// members set up the printer beforehand. The recorded entries hold values, not references, so each
// shows the font, pen and brush as they were at that call, whatever was set afterwards. Nothing in
// the class empties ops or resets the counters, so they run on across jobs.
class RecordingPrinter : public Device {
public:
    enum class OpKind { Text, TextRect, Line, Rectangle, FillRect, Draw, StretchDraw, NewPage };
    struct Op {
        OpKind kind = OpKind::Text;
        int page = 0;
        // Text and TextRect use x and y only; a Line runs from x, y to x2, y2.
        int x = 0, y = 0, x2 = 0, y2 = 0; // points, or the rectangle's corners
        std::string text;
        Rect clip;
        Font font;
        Color penColor = 0;
        PenStyle penStyle = PenStyle::Solid;
        int penWidth = 1;
        Color brushColor = 0xFFFFFF;
        BrushStyle brushStyle = BrushStyle::Solid;
        // Size of the picture itself; for StretchDraw it can differ from the area spanned by x2 -
        // x and y2 - y.
        int pictureWidth = 0, pictureHeight = 0;
    };

    // 600 dpi, printable area 4800 x 6600 with no unprintable strip, one printer.
    RecordingPrinter();

    // Emptying the list simulates a system without a printer.
    std::vector<std::string> names{"Stand-in"};
    int dpi_x = 600, dpi_y = 600;
    int page_width = 4800, page_height = 6600;
    int offset_x = 0, offset_y = 0;
    int charWidth = 50;
    int lineHeight = 100;
    DeviceMode driverDefaults;
    std::vector<Op> ops;
    std::string title;
    // Counts started jobs, so one that is later aborted is in here as well as in aborted.
    int jobs = 0;

    std::vector<std::string> printerNames() const override { return names; }
    int printerIndex() const override { return names.empty() ? -1 : index_; }
    void setPrinterIndex(int index) override;
    bool portrait() const override { return portrait_; }
    void setPortrait(bool on) override { portrait_ = on; }
    int copies() const override { return copies_; }
    void setCopies(int n) override { copies_ = n; }
    int dpiX() const override { return dpi_x; }
    int dpiY() const override { return dpi_y; }
    int pageWidth() const override { return page_width; }
    int pageHeight() const override { return page_height; }
    int physicalOffsetX() const override { return offset_x; }
    int physicalOffsetY() const override { return offset_y; }
    // The same strip is assumed on both sides: a printable width of 4800 with offset_x 100 gives a
    // sheet of 5000.
    int physicalWidth() const override { return page_width + 2 * offset_x; }
    int physicalHeight() const override { return page_height + 2 * offset_y; }
    void setTitle(const std::string& t) override { title = t; }
    bool beginDoc() override;
    // Answers whether a job was running, so a second call in a row gives false.
    bool endDoc() override {
        const bool war = printing_;
        printing_ = false;
        return war;
    }
    // Entries the job recorded stay in ops; without a running job nothing is counted.
    void abortDoc() override {
        if (printing_) ++aborted;
        printing_ = false;
    }
    int aborted = 0; // jobs ended without printing
    void newPage() override;
    bool printing() const override { return printing_; }
    int pageNumber() const override { return page_; }
    void setFont(const Font& f) override { font_ = f; }
    Font font() const override { return font_; }
    void setPen(Color color, PenStyle style, int width) override;
    void setBrush(Color color, BrushStyle style) override;
    // Counts bytes, which are characters in Windows-1252 text: "Total" is 5 * 50 = 250 pixels by
    // default.
    int textWidth(const std::string& s) const override { return static_cast<int>(s.size()) * charWidth; }
    int textHeight(const std::string&) const override { return lineHeight; }
    void textOut(int x, int y, const std::string& s) override;
    void textRect(const Rect& clip, int x, int y, const std::string& s) override;
    void moveTo(int x, int y) override;
    void lineTo(int x, int y) override;
    void rectangle(int x1, int y1, int x2, int y2) override;
    void fillRect(const Rect& r) override;
    void draw(int x, int y, const Picture& picture) override;
    void stretchDraw(const Rect& r, const Picture& picture) override;
    bool deviceMode(DeviceMode& mode) const override;
    void setDeviceMode(const DeviceMode& mode) override { mode_ = mode; }
    void resetDeviceMode() override { mode_ = driverDefaults; }
    std::vector<std::string> fonts() const override { return {"Arial", "Courier New"}; }

    // The texts drawn, in order.
    std::vector<std::string> texts() const;

private:
    Op op(OpKind kind) const;
    int index_ = 0;
    bool portrait_ = true;
    int copies_ = 1;
    bool printing_ = false;
    // 0 until the first job; after a job it keeps the last page number until the next beginDoc.
    int page_ = 0;
    Font font_;
    Color penColor_ = 0;
    PenStyle penStyle_ = PenStyle::Solid;
    int penWidth_ = 1;
    Color brushColor_ = 0xFFFFFF;
    BrushStyle brushStyle_ = BrushStyle::Solid;
    // Set by moveTo and lineTo; neither a new page nor a new job puts it back.
    int penX_ = 0, penY_ = 0;
    DeviceMode mode_;
};

} // namespace zv::print
