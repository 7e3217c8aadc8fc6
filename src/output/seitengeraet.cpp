/*
 * Passes the contest outputs' page calls on to the platform's print layer and keeps the one
 * process-wide choice of print dialog. A caller asks DruckerWahl() for a dialog, gets a page
 * device or null from it, and brackets its drawing with BeginDoc and EndDoc or AbortDoc. Until a
 * dialog is installed the answer is null, as if the user had cancelled.
 */
#include "output/seitengeraet.h"

#include "platform/desktop_seams.h"
#include "platform/printer_device.h"

#include <algorithm>
#include <utility>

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
// Not owned: an installed dialog must stay alive until it is replaced or nullptr is installed.
TDruckerWahl* installiert = nullptr;

} // namespace

TDruckerWahl& DruckerWahl() { return installiert != nullptr ? *installiert : keinDrucker(); }
void InstalliereDruckerWahl(TDruckerWahl* wahl) { installiert = wahl; }
bool DruckerWahlInstalliert() { return installiert != nullptr; }

// ---- the platform's printer -------------------------------------------------------------------

TDruckerGeraet::TDruckerGeraet(zv::print::Device& drucker) : d_(drucker) {}

// eigener_ is declared before d_ and so is initialised first; the other way round d_ would bind
// through an empty pointer. The argument must not be null.
TDruckerGeraet::TDruckerGeraet(std::unique_ptr<zv::print::Device> drucker)
    : eigener_(std::move(drucker)), d_(*eigener_) {}

TDruckerGeraet::~TDruckerGeraet() {
    // The body runs before eigener_ is released, so an owned device can still end its job.
    if (d_.printing()) d_.endDoc();
}
bool TDruckerGeraet::BeginDoc() { return d_.beginDoc(); }
bool TDruckerGeraet::EndDoc() { return d_.printing() && d_.endDoc(); }
void TDruckerGeraet::AbortDoc() {
    if (d_.printing()) d_.abortDoc();
}
void TDruckerGeraet::NewPage() { d_.newPage(); }

void TDruckerGeraet::SetFont(const std::string& name, int punkte) {
    // Starting from the current font keeps the style that SetStyle chose.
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
int TDruckerGeraet::TextWidth(const std::string& s) { return d_.textWidth(s); }
void TDruckerGeraet::TextOut(int x, int y, const std::string& s) { d_.textOut(x, y, s); }
int TDruckerGeraet::PageWidth() const { return d_.pageWidth(); }
int TDruckerGeraet::PageHeight() const { return d_.pageHeight(); }
int TDruckerGeraet::PageNumber() const { return std::max(1, d_.pageNumber()); }
int TDruckerGeraet::PixelsPerInch() const { return d_.dpiX(); }

std::unique_ptr<TSeitenGeraet> TDialogDruckerWahl::WaehleDrucker() { return WaehleDruckerFuer({}); }

std::unique_ptr<TSeitenGeraet> TDialogDruckerWahl::WaehleDruckerFuer(const std::string& dateiName) {
    zv::print::Device& drucker = zv::print::printer();
    // The name has to be proposed before the dialog runs.
    if (!dateiName.empty()) drucker.proposeFile(dateiName);
    if (!zv::seams::printerDialogs().printDialog(drucker)) return nullptr;
    return std::make_unique<TDruckerGeraet>(drucker);
}
