// The desktop side of the desktop and printer-dialog seams: programs started from an
// argument list (never through a command shell), files put on the clipboard as file
// addresses and texts as text, the desktop's mailto handler asked from xdg-mime, and the Qt printer
// dialogs on a QtPrinter, and the beep seam over the desktop's message beep.
#pragma once

#include "platform/desktop_seams.h"
#include "platform/seams.h"

namespace zv::vcl {

class QtDesktop : public seams::Desktop {
public:
    bool startProgram(const std::string& program, const std::vector<std::string>& args) override;
    bool putFilesOnClipboard(const std::vector<std::string>& files) override;
    bool putTextOnClipboard(const std::string& text) override;
    // The desktop file named by "xdg-mime query default x-scheme-handler/mailto"; empty
    // when xdg-mime is missing or names nothing.
    std::string defaultMailHandler() override;
};

class QtPrinterDialogs : public seams::PrinterDialogs {
public:
    bool printSetupDialog(print::Device& printer) override;
    bool printDialog(print::Device& printer) override;
};

class QtBeeper : public seams::Beeper {
public:
    void beep() override;
};

} // namespace zv::vcl
