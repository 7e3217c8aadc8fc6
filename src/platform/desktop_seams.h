// Seams for what the web, mail and print services hand to the desktop beyond opening
// addresses: starting the mail program with an argument list, putting files and texts on
// the clipboard, asking the desktop for its mail handler, and the printer dialogs.
// The program installs the desktop implementations at start (vcl/desktop_services.h);
// until then, and in tests that install nothing, every call answers false or empty and
// nothing reaches the desktop.
#pragma once

#include <string>
#include <vector>

namespace zv::print {
class Device;
}

namespace zv::seams {

class Desktop {
public:
    virtual ~Desktop() = default;
    // Starts a program (found on the PATH) with its arguments, never through a command
    // shell; true when it started.
    virtual bool startProgram(const std::string& program, const std::vector<std::string>& args) = 0;
    // Puts files (stored paths) on the clipboard as file addresses, replacing what was
    // there; true when done.
    virtual bool putFilesOnClipboard(const std::vector<std::string>& files) = 0;
    // Puts a Windows-1252 text on the clipboard, replacing what was there; true when done.
    virtual bool putTextOnClipboard(const std::string& text) = 0;
    // The desktop's handler of mailto addresses (a program or launcher name); empty when
    // the desktop names none.
    virtual std::string defaultMailHandler() = 0;
};

class PrinterDialogs {
public:
    virtual ~PrinterDialogs() = default;
    // The printer-setup and the print dialog on a printer; true when confirmed.
    virtual bool printSetupDialog(print::Device& printer) = 0;
    virtual bool printDialog(print::Device& printer) = 0;
};

Desktop& desktop();
PrinterDialogs& printerDialogs();
// Not owned; nullptr restores the silent default.
void install(Desktop* d);
void install(PrinterDialogs* p);
// Whether the program installed them (the start names a missing one).
bool desktopInstalled();
bool printerDialogsInstalled();

} // namespace zv::seams
