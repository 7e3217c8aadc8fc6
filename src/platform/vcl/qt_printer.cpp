/*
 * Implements a print device on QPrinter and QPainter. painter_ exists only from a successful
 * beginDoc until endDoc or abortDoc, and its presence is the test for a running job. Nothing is
 * painted without it, but font, pen and brush are kept in members and handed over by applyState,
 * so they may be set beforehand. For a named output file, beginDoc points the printer at a
 * temporary file, which ersatzEnde puts in place of the target on success and drops otherwise.
 * Text can be measured without a job.
 */
#include "platform/vcl/qt_printer.h"

#include "platform/paths.h"
#include "platform/vcl/graphics.h"
#include "platform/vcl/qt_bridge.h"

#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QImage>
#include <QPageSize>
#include <QPrinterInfo>

namespace zv::vcl {
namespace {

// Red is in the lowest byte, blue in the third: 0x0000FF is pure red.
QColor colour(print::Color c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

Qt::PenStyle penStyle(print::PenStyle s) {
    switch (s) {
    case print::PenStyle::Solid: return Qt::SolidLine;
    case print::PenStyle::Dash: return Qt::DashLine;
    case print::PenStyle::Dot: return Qt::DotLine;
    case print::PenStyle::DashDot: return Qt::DashDotLine;
    case print::PenStyle::DashDotDot: return Qt::DashDotDotLine;
    case print::PenStyle::Clear: return Qt::NoPen;
    }
    return Qt::SolidLine;
}

QImage image(const print::Picture& p) {
    // This QImage constructor only refers to the caller's pixels, so copy() is needed for the
    // result to outlive the picture. Rows are packed at 4 bytes per pixel without padding.
    return QImage(reinterpret_cast<const uchar*>(p.argb.data()), p.width, p.height, p.width * 4,
                  QImage::Format_ARGB32)
        .copy();
}

// The page size of a Windows paper number; an unknown number keeps the current size.
bool pageSizeOf(const print::DeviceMode& m, QPageSize& size) {
    // Paper number 0 means a size of its own, given in tenths of a millimetre: 2100 x 2970 is 210
    // x 297 mm. Both lengths must be positive.
    if (m.paperSize == 0 && m.paperWidth > 0 && m.paperLength > 0) {
        size = QPageSize(QSizeF(m.paperWidth / 10.0, m.paperLength / 10.0), QPageSize::Millimeter);
        return true;
    }
    switch (m.paperSize) {
    case 1: size = QPageSize(QPageSize::Letter); return true;
    case 5: size = QPageSize(QPageSize::Legal); return true;
    case 8: size = QPageSize(QPageSize::A3); return true;
    case 9: size = QPageSize(QPageSize::A4); return true;
    case 11: size = QPageSize(QPageSize::A5); return true;
    default: return false;
    }
}

} // namespace

QtPrinter::QtPrinter() {
    InstallFontSubstitutes();
    pen_ = QPen(Qt::black, 1, Qt::SolidLine);
    brush_ = QBrush(Qt::white);
    // The starting mode names A4 (9) and the printer's current resolution; resetDeviceMode goes
    // back to it.
    defaults_.fields = print::DM_PAPERSIZE | print::DM_PRINTQUALITY;
    defaults_.paperSize = 9;
    defaults_.printQuality = static_cast<std::int16_t>(printer_.resolution());
    defaults_.yResolution = defaults_.printQuality;
    mode_ = defaults_;
}

QtPrinter::~QtPrinter() {
    // Ends an open job's painter while printer_ still exists, because a QPainter needs its device
    // until it has ended.
    if (painter_) painter_->end();
}

void QtPrinter::setPdfOutput(const std::string& pathUtf8, int dpi) {
    pdf_ = true;
    printer_.setOutputFormat(QPrinter::PdfFormat);
    printer_.setOutputFileName(QString::fromStdString(pathUtf8));
    printer_.setResolution(dpi);
    printer_.setPageSize(QPageSize(QPageSize::A4));
    // Without margins the printable area is the whole page, so the physical offsets are 0.
    printer_.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    // The defaults follow the new resolution; otherwise resetDeviceMode would bring back the one
    // read in the constructor. The value is stored in 16 bits, so dpi must not exceed 32767.
    defaults_.printQuality = static_cast<std::int16_t>(dpi);
    defaults_.yResolution = defaults_.printQuality;
    mode_ = defaults_;
}

std::vector<std::string> QtPrinter::printerNames() const {
    // A single made-up name lets callers that need a printer, deviceMode among them, work on a
    // system that has none.
    if (pdf_) return {"PDF"};
    std::vector<std::string> out;
    for (const QString& n : QPrinterInfo::availablePrinterNames()) out.push_back(qt::s(n));
    return out;
}

int QtPrinter::printerIndex() const {
    if (pdf_) return 0;
    const QStringList names = QPrinterInfo::availablePrinterNames();
    // Gives -1 when the current printer is not in the system's list.
    return static_cast<int>(names.indexOf(printer_.printerName()));
}

void QtPrinter::setPrinterIndex(int index) {
    if (pdf_) return;
    const QStringList names = QPrinterInfo::availablePrinterNames();
    // An index outside the list, such as -1, keeps the current printer.
    if (index >= 0 && index < names.size()) printer_.setPrinterName(names[index]);
}

bool QtPrinter::portrait() const { return printer_.pageLayout().orientation() == QPageLayout::Portrait; }
void QtPrinter::setPortrait(bool on) { printer_.setPageOrientation(on ? QPageLayout::Portrait : QPageLayout::Landscape); }
int QtPrinter::copies() const { return printer_.copyCount(); }
void QtPrinter::setCopies(int n) { printer_.setCopyCount(n); }
int QtPrinter::dpiX() const { return printer_.logicalDpiX(); }
int QtPrinter::dpiY() const { return printer_.logicalDpiY(); }
// The page sizes below are in device pixels at the current resolution, so they change with
// setDeviceMode and the orientation. Page means the printable area, physical the whole sheet.
int QtPrinter::pageWidth() const { return printer_.pageLayout().paintRectPixels(printer_.resolution()).width(); }
int QtPrinter::pageHeight() const { return printer_.pageLayout().paintRectPixels(printer_.resolution()).height(); }
int QtPrinter::physicalOffsetX() const { return printer_.pageLayout().paintRectPixels(printer_.resolution()).left(); }
int QtPrinter::physicalOffsetY() const { return printer_.pageLayout().paintRectPixels(printer_.resolution()).top(); }
int QtPrinter::physicalWidth() const { return printer_.pageLayout().fullRectPixels(printer_.resolution()).width(); }
int QtPrinter::physicalHeight() const { return printer_.pageLayout().fullRectPixels(printer_.resolution()).height(); }
void QtPrinter::setTitle(const std::string& title) { printer_.setDocName(qt::q(title)); }

void QtPrinter::proposeFile(const std::string& name) {
    // A printer set up for one file (setPdfOutput) keeps it.
    if (pdf_ || name.empty()) return;
    printer_.setDocName(qt::q(name));
    const QString bisher = printer_.outputFileName();
    // Only an output file that is already set gets renamed, and it stays in its folder: with
    // "/out/old.pdf" set, the name "Bill" gives "/out/Bill.pdf". Otherwise the name serves just as
    // the document title.
    if (bisher.isEmpty()) return;
    printer_.setOutputFileName(QFileInfo(bisher).absoluteDir().filePath(qt::q(name) + QStringLiteral(".pdf")));
}

bool QtPrinter::beginDoc() {
    // Jobs do not nest; a second call leaves the running one untouched.
    if (painter_) return false;
    // Printing into a file (PDF output, also when chosen in the print dialog) needs no
    // printer of the system; a printer job needs a valid one.
    const bool inDatei = pdf_ || printer_.outputFormat() == QPrinter::PdfFormat;
    if (!inDatei && (printerNames().empty() || !printer_.isValid())) return false;
    // A file named in the print dialog without an extension is a PDF file all the same.
    if (inDatei && !pdf_) {
        const QString datei = printer_.outputFileName();
        if (!datei.isEmpty() && QFileInfo(datei).suffix().isEmpty())
            printer_.setOutputFileName(datei + QStringLiteral(".pdf"));
    }
    // The target is not written to directly, so an existing file keeps its content until the job
    // has succeeded. Without a file name there is nothing to replace and this step is skipped.
    if (inDatei && !printer_.outputFileName().isEmpty()) {
        zielDatei_ = printer_.outputFileName();
        ersatz_ = std::make_unique<files::ReplacementFile>(std::filesystem::path(zielDatei_.toStdString()));
        if (!ersatz_->create()) {
            ersatz_.reset();
            zielDatei_.clear();
            return false;
        }
        // Must happen before the painter begins, since that is when the printer opens its output.
        printer_.setOutputFileName(QString::fromStdString(ersatz_->temp().string()));
    }
    painter_ = std::make_unique<QPainter>();
    if (!painter_->begin(&printer_)) {
        painter_.reset();
        bool ok = false;
        // Gives the printer its real file name back and drops the temporary file, so a failed
        // start leaves the state as it was and can be tried again.
        ersatzEnde(false, ok);
        return false;
    }
    page_ = 1;
    // The new painter starts with Qt's own defaults, so the font, pen and brush set earlier are
    // handed to it here.
    applyState();
    return true;
}

// Finishes the file replacement for every way a job can end. ok goes in as the result so far and
// comes out as the result of commit, if that was tried. The painter must have ended before, so
// that the file is complete.
void QtPrinter::ersatzEnde(bool einsetzen, bool& ok) {
    if (!ersatz_) return;
    // The target name is restored in every case; otherwise the next job would take the temporary
    // name for its target.
    printer_.setOutputFileName(zielDatei_);
    if (einsetzen && ok) ok = ersatz_->commit();
    ersatz_.reset(); // a new file not put in place is removed here
    zielDatei_.clear();
}

bool QtPrinter::endDoc() {
    if (!painter_) return false;
    // Ending the painter completes the output, so it has to come before the commit in ersatzEnde.
    // The job counts as successful only if both steps succeed.
    bool ok = painter_->end();
    painter_.reset();
    ersatzEnde(true, ok);
    return ok;
}

void QtPrinter::abortDoc() {
    if (!painter_) return;
    // The printer is told to abort before the painter ends, because ending it first would finish
    // the job normally.
    printer_.abort();
    painter_->end();
    painter_.reset();
    bool ok = false;
    ersatzEnde(false, ok);
}

void QtPrinter::newPage() {
    if (!painter_) return;
    printer_.newPage();
    ++page_;
}

QFont QtPrinter::qfont() const {
    QFont f(qt::q(font_.name));
    // The size is in points, so Qt scales the text to the resolution of the device.
    f.setPointSizeF(font_.size);
    f.setBold(font_.style.bold);
    f.setItalic(font_.style.italic);
    f.setUnderline(font_.style.underline);
    f.setStrikeOut(font_.style.strikeOut);
    return f;
}

void QtPrinter::applyState() {
    if (!painter_) return;
    painter_->setFont(qfont());
    painter_->setPen(pen_);
    painter_->setBrush(brush_);
}

const QFontMetrics& QtPrinter::metrics() const {
    // The cached metrics depend on font and resolution. setFont clears them, while a changed
    // resolution is noticed here. The returned reference holds only until the next rebuild or
    // setFont.
    if (!metrics_ || metricsDpi_ != printer_.resolution()) {
        // QFontMetrics takes a non-const device pointer, hence the cast in this const method.
        // Passing the printer gives sizes in its pixels, not the screen's.
        metrics_.emplace(qfont(), const_cast<QPrinter*>(&printer_));
        metricsDpi_ = printer_.resolution();
    }
    return *metrics_;
}

void QtPrinter::setFont(const print::Font& font) {
    font_ = font;
    metrics_.reset();
    applyState();
}

void QtPrinter::setPen(print::Color color, print::PenStyle style, int width) {
    pen_ = QPen(colour(color), width, penStyle(style));
    // Mitred joins and square caps keep the corners of wide frames sharp; Qt's default would bevel
    // the joins.
    pen_.setJoinStyle(Qt::MiterJoin);
    pen_.setCapStyle(Qt::SquareCap);
    applyState();
}

void QtPrinter::setBrush(print::Color color, print::BrushStyle style) {
    // Any style other than Clear is painted as a solid fill.
    brush_ = style == print::BrushStyle::Clear ? QBrush(Qt::NoBrush) : QBrush(colour(color));
    applyState();
}

int QtPrinter::textWidth(const std::string& s) const {
    return metrics().horizontalAdvance(qt::q(s));
}

// The height comes from the font alone, so an empty string is as high as any other.
int QtPrinter::textHeight(const std::string&) const {
    return metrics().height();
}

void QtPrinter::textOut(int x, int y, const std::string& s) {
    if (!painter_) return;
    // Text takes the font's colour, not that of pen_, so the pen is swapped for this one call and
    // restored afterwards.
    painter_->save();
    painter_->setPen(colour(font_.color));
    // y is the top of the text, but Qt wants the baseline: with y = 100 and an ascent of 40, it
    // draws at 140.
    painter_->drawText(x, y + metrics().ascent(), qt::q(s));
    painter_->restore();
}

void QtPrinter::textRect(const print::Rect& clip, int x, int y, const std::string& s) {
    if (!painter_) return;
    painter_->save();
    // The clip is set inside save and restore, so it ends with this text. textOut's own nested
    // save keeps it in force.
    painter_->setClipRect(QRect(clip.left, clip.top, clip.width(), clip.height()));
    textOut(x, y, s);
    painter_->restore();
}

void QtPrinter::moveTo(int x, int y) { penPos_ = QPoint(x, y); }

void QtPrinter::lineTo(int x, int y) {
    if (painter_) painter_->drawLine(penPos_, QPoint(x, y));
    // The position moves on even without a job, so chained calls draw connected lines.
    penPos_ = QPoint(x, y);
}

void QtPrinter::rectangle(int x1, int y1, int x2, int y2) {
    if (!painter_) return;
    // Right and bottom edge excluded: the outline runs on the last pixel inside.
    painter_->drawRect(QRect(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1)));
}

void QtPrinter::fillRect(const print::Rect& r) {
    // Fills with the current brush, so nothing is painted after setBrush with Clear. The pen plays
    // no part.
    if (painter_) painter_->fillRect(QRect(r.left, r.top, r.width(), r.height()), brush_);
}

void QtPrinter::draw(int x, int y, const print::Picture& picture) {
    // One picture pixel becomes one device pixel, so a picture 300 wide takes half an inch at 600
    // dpi; stretchDraw sets the size explicitly.
    if (painter_ && !picture.empty()) painter_->drawImage(QPoint(x, y), image(picture));
}

void QtPrinter::stretchDraw(const print::Rect& r, const print::Picture& picture) {
    if (painter_ && !picture.empty())
        painter_->drawImage(QRect(r.left, r.top, r.width(), r.height()), image(picture));
}

bool QtPrinter::deviceMode(print::DeviceMode& mode) const {
    // On false the caller's mode is left unchanged.
    if (printerNames().empty()) return false;
    mode = mode_;
    return true;
}

void QtPrinter::setDeviceMode(const print::DeviceMode& mode) {
    // The record is kept whole for deviceMode to return, even where a value below is not applied
    // to the printer.
    mode_ = mode;
    QPageSize size;
    if ((mode.fields & print::DM_PAPERSIZE) && pageSizeOf(mode, size)) printer_.setPageSize(size);
    // The resolution stays fixed during a job, since the painter and all coordinates already drawn
    // are based on it.
    if ((mode.fields & print::DM_PRINTQUALITY) && mode.printQuality > 0 && !painter_)
        printer_.setResolution(mode.printQuality);
}

void QtPrinter::resetDeviceMode() { setDeviceMode(defaults_); }

std::vector<std::string> QtPrinter::fonts() const {
    std::vector<std::string> out;
    for (const QString& f : QFontDatabase::families()) out.push_back(qt::s(f));
    return out;
}

} // namespace zv::vcl

namespace zv::print {

std::unique_ptr<Device> pdfFilePrinter(const std::string& storedPath, int dpi) {
    auto printer = std::make_unique<vcl::QtPrinter>();
    // The returned device is already bound to its file; nothing is written until beginDoc.
    printer->setPdfOutput(paths::toFs(storedPath).string(), dpi);
    return printer;
}

} // namespace zv::print
