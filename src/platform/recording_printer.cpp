/*
 * Keeps the process-wide printer pointer and implements the recording device that also serves as
 * its fallback. State setters only store font, pen, brush and position; a drawing call copies that
 * state through op() into a new entry, adds its own coordinates and appends it to ops. Drawing
 * calls leave an entry only while a job runs, that is after beginDoc and before endDoc or
 * abortDoc.
 */
#include "platform/recording_printer.h"

namespace zv::print {
namespace {

// The default printer: a recording one without printers, so no job ever starts.
RecordingPrinter& noPrinter() {
    // Built on first use and then shared by every caller, so a font or pen set on it stays set.
    // The empty list is what makes beginDoc and deviceMode answer false and printerIndex answer
    // -1.
    static RecordingPrinter none = [] {
        RecordingPrinter p;
        p.names.clear();
        return p;
    }();
    return none;
}

Device* gPrinter = nullptr;

} // namespace

Device& printer() { return gPrinter ? *gPrinter : noPrinter(); }
void install(Device* device) { gPrinter = device; }
bool printerInstalled() { return gPrinter != nullptr; }

RecordingPrinter::RecordingPrinter() {
    driverDefaults.fields = DM_PAPERSIZE | DM_PRINTQUALITY;
    driverDefaults.paperSize = 9;
    driverDefaults.printQuality = 600;
    driverDefaults.yResolution = 600;
    // A copy: changing driverDefaults later reaches the mode in force only through
    // resetDeviceMode.
    mode_ = driverDefaults;
}

void RecordingPrinter::setPrinterIndex(int index) {
    // An index outside the list is ignored and the earlier choice stays.
    if (index >= 0 && index < static_cast<int>(names.size())) index_ = index;
}

bool RecordingPrinter::beginDoc() {
    if (names.empty() || printing_) return false;
    printing_ = true;
    page_ = 1;
    // ops is not cleared here, so entries of successive jobs add up, each job's pages starting
    // again from 1.
    ++jobs;
    return true;
}

void RecordingPrinter::newPage() {
    if (!printing_) return;
    ++page_;
    // Counted first, so the entry carries the number of the page it opens: the first call in a job
    // records page 2.
    ops.push_back(op(OpKind::NewPage));
}

void RecordingPrinter::setPen(Color color, PenStyle style, int width) {
    penColor_ = color;
    penStyle_ = style;
    penWidth_ = width;
}

void RecordingPrinter::setBrush(Color color, BrushStyle style) {
    brushColor_ = color;
    brushStyle_ = style;
}

RecordingPrinter::Op RecordingPrinter::op(OpKind kind) const {
    Op o;
    o.kind = kind;
    o.page = page_;
    o.font = font_;
    o.penColor = penColor_;
    o.penStyle = penStyle_;
    o.penWidth = penWidth_;
    o.brushColor = brushColor_;
    o.brushStyle = brushStyle_;
    return o;
}

void RecordingPrinter::textOut(int x, int y, const std::string& s) {
    if (!printing_) return;
    Op o = op(OpKind::Text);
    o.x = x;
    o.y = y;
    o.text = s;
    ops.push_back(o);
}

void RecordingPrinter::textRect(const Rect& clip, int x, int y, const std::string& s) {
    if (!printing_) return;
    Op o = op(OpKind::TextRect);
    o.x = x;
    o.y = y;
    o.text = s;
    o.clip = clip;
    ops.push_back(o);
}

void RecordingPrinter::moveTo(int x, int y) {
    penX_ = x;
    penY_ = y;
}

void RecordingPrinter::lineTo(int x, int y) {
    if (printing_) {
        Op o = op(OpKind::Line);
        o.x = penX_;
        o.y = penY_;
        o.x2 = x;
        o.y2 = y;
        ops.push_back(o);
    }
    // The position moves even without a job, so a later line starts where this one ended.
    penX_ = x;
    penY_ = y;
}

void RecordingPrinter::rectangle(int x1, int y1, int x2, int y2) {
    if (!printing_) return;
    Op o = op(OpKind::Rectangle);
    o.x = x1;
    o.y = y1;
    o.x2 = x2;
    o.y2 = y2;
    ops.push_back(o);
}

void RecordingPrinter::fillRect(const Rect& r) {
    if (!printing_) return;
    Op o = op(OpKind::FillRect);
    o.x = r.left;
    o.y = r.top;
    o.x2 = r.right;
    o.y2 = r.bottom;
    ops.push_back(o);
}

void RecordingPrinter::draw(int x, int y, const Picture& picture) {
    if (!printing_ || picture.empty()) return;
    Op o = op(OpKind::Draw);
    o.x = x;
    o.y = y;
    // Drawn at its own size: x 100 with a picture 40 wide gives x2 140.
    o.x2 = x + picture.width;
    o.y2 = y + picture.height;
    o.pictureWidth = picture.width;
    o.pictureHeight = picture.height;
    ops.push_back(o);
}

void RecordingPrinter::stretchDraw(const Rect& r, const Picture& picture) {
    if (!printing_ || picture.empty()) return;
    Op o = op(OpKind::StretchDraw);
    o.x = r.left;
    o.y = r.top;
    o.x2 = r.right;
    o.y2 = r.bottom;
    o.pictureWidth = picture.width;
    o.pictureHeight = picture.height;
    ops.push_back(o);
}

bool RecordingPrinter::deviceMode(DeviceMode& mode) const {
    if (names.empty()) return false;
    mode = mode_;
    return true;
}

std::vector<std::string> RecordingPrinter::texts() const {
    std::vector<std::string> out;
    for (const auto& o : ops)
        if (o.kind == OpKind::Text || o.kind == OpKind::TextRect) out.push_back(o.text);
    return out;
}

} // namespace zv::print
