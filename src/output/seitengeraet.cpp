#include "output/seitengeraet.h"

#include "platform/cp1252.h"
#include "platform/desktop_seams.h"
#include "platform/printer_device.h"
#include "platform/paths.h"
#include "platform/vcl/graphics.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>
#include <algorithm>

// ---- PDF through QPrinter -----------------------------------------------------------------

struct TPdfSeitenGeraet::Impl {
    QPrinter printer{QPrinter::HighResolution};
    QPainter painter;
    QFont font;
};

TPdfSeitenGeraet::TPdfSeitenGeraet(std::string pdfPfad) : d_(std::make_unique<Impl>()) {
    zv::vcl::InstallFontSubstitutes();
    d_->printer.setOutputFormat(QPrinter::PdfFormat);
    d_->printer.setPageSize(QPageSize(QPageSize::A4));
    d_->printer.setFullPage(true);
    d_->printer.setOutputFileName(QString::fromStdString(zv::paths::toFs(pdfPfad).string()));
}

TPdfSeitenGeraet::~TPdfSeitenGeraet() {
    if (d_->painter.isActive()) d_->painter.end();
}

bool TPdfSeitenGeraet::BeginDoc() {
    if (!d_->painter.begin(&d_->printer)) return false;
    d_->painter.setFont(d_->font);
    return true;
}

bool TPdfSeitenGeraet::EndDoc() { return d_->painter.isActive() && d_->painter.end(); }

void TPdfSeitenGeraet::NewPage() {
    if (d_->printer.newPage()) ++seite_;
}

void TPdfSeitenGeraet::SetFont(const std::string& name, int punkte) {
    d_->font.setFamily(zv::cp1252::toQString(name));
    d_->font.setPointSize(punkte);
    if (d_->painter.isActive()) d_->painter.setFont(d_->font);
}

void TPdfSeitenGeraet::SetStyle(bool fett, bool unterstrichen) {
    d_->font.setBold(fett);
    d_->font.setUnderline(unterstrichen);
    if (d_->painter.isActive()) d_->painter.setFont(d_->font);
}

int TPdfSeitenGeraet::TextHeight(const std::string& s) {
    return QFontMetrics(d_->font, &d_->printer).boundingRect(zv::cp1252::toQString(s)).height();
}

void TPdfSeitenGeraet::TextOut(int x, int y, const std::string& s) {
    if (!d_->painter.isActive()) return;
    const QFontMetrics fm(d_->font, &d_->printer);
    d_->painter.drawText(x, y + fm.ascent(), zv::cp1252::toQString(s));
}

int TPdfSeitenGeraet::PageHeight() const { return d_->printer.height(); }
int TPdfSeitenGeraet::PixelsPerInch() const { return d_->printer.logicalDpiX(); }

// ---- the installed print dialog -------------------------------------------------------------

namespace {

class KeinDrucker : public TDruckerWahl {
public:
    std::unique_ptr<TSeitenGeraet> WaehleDrucker() override { return nullptr; }
};

KeinDrucker& keinDrucker() {
    static KeinDrucker k;
    return k;
}
TDruckerWahl* installiert = nullptr;

} // namespace

TDruckerWahl& DruckerWahl() { return installiert != nullptr ? *installiert : keinDrucker(); }
void InstalliereDruckerWahl(TDruckerWahl* wahl) { installiert = wahl; }
bool DruckerWahlInstalliert() { return installiert != nullptr; }

// ---- the platform's printer -------------------------------------------------------------------

TDruckerGeraet::~TDruckerGeraet() {
    if (d_.printing()) d_.endDoc();
}
bool TDruckerGeraet::BeginDoc() { return d_.beginDoc(); }
bool TDruckerGeraet::EndDoc() { return d_.printing() && d_.endDoc(); }
void TDruckerGeraet::NewPage() { d_.newPage(); }

void TDruckerGeraet::SetFont(const std::string& name, int punkte) {
    zv::print::Font f = d_.font();
    f.name = name;
    f.size = punkte;
    d_.setFont(f);
}

void TDruckerGeraet::SetStyle(bool fett, bool unterstrichen) {
    zv::print::Font f = d_.font();
    f.style.bold = fett;
    f.style.underline = unterstrichen;
    d_.setFont(f);
}

int TDruckerGeraet::TextHeight(const std::string& s) { return d_.textHeight(s); }
void TDruckerGeraet::TextOut(int x, int y, const std::string& s) { d_.textOut(x, y, s); }
int TDruckerGeraet::PageHeight() const { return d_.pageHeight(); }
int TDruckerGeraet::PageNumber() const { return std::max(1, d_.pageNumber()); }
int TDruckerGeraet::PixelsPerInch() const { return d_.dpiX(); }

std::unique_ptr<TSeitenGeraet> TDialogDruckerWahl::WaehleDrucker() {
    zv::print::Device& drucker = zv::print::printer();
    if (!zv::seams::printerDialogs().printDialog(drucker)) return nullptr;
    return std::make_unique<TDruckerGeraet>(drucker);
}
