#include "output/seitengeraet.h"

#include "platform/cp1252.h"
#include "platform/paths.h"
#include "platform/vcl/graphics.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>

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
