/*
 * Keeps the desktop and the printer dialogs in use, each behind a pointer that starts at a silent
 * object. The pointers are never null, so desktop() and printerDialogs() can be called before any
 * install. Installed objects are not owned and must live until they are replaced.
 */
#include "platform/desktop_seams.h"

namespace zv::seams {
namespace {

// Does nothing and reports failure, or an empty handler, at once.
class SilentDesktop : public Desktop {
public:
    bool startProgram(const std::string&, const std::vector<std::string>&) override { return false; }
    bool putFilesOnClipboard(const std::vector<std::string>&) override { return false; }
    bool putTextOnClipboard(const std::string&) override { return false; }
    std::string defaultMailHandler() override { return {}; }
};

class SilentPrinterDialogs : public PrinterDialogs {
public:
    bool printSetupDialog(print::Device&) override { return false; }
    bool printDialog(print::Device&) override { return false; }
};

SilentDesktop gSilentDesktop;
SilentPrinterDialogs gSilentPrinterDialogs;
Desktop* gDesktop = &gSilentDesktop;
PrinterDialogs* gPrinterDialogs = &gSilentPrinterDialogs;

} // namespace

Desktop& desktop() { return *gDesktop; }
PrinterDialogs& printerDialogs() { return *gPrinterDialogs; }
void install(Desktop* d) { gDesktop = d ? d : &gSilentDesktop; }
void install(PrinterDialogs* p) { gPrinterDialogs = p ? p : &gSilentPrinterDialogs; }
// Compares addresses, so it is false again after install(nullptr).
bool desktopInstalled() { return gDesktop != &gSilentDesktop; }
bool printerDialogsInstalled() { return gPrinterDialogs != &gSilentPrinterDialogs; }

} // namespace zv::seams
