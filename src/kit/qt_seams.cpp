#include "kit/qt_seams.h"

#include "base/protocol.h"
#include "platform/vcl/canvas.h"

#include "kit/progress_window.h"
#include "kit/qt_message_dialogs.h"
#include "platform/vcl/desktop_services.h"
#include "platform/vcl/desktop_shell.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/graphics.h"
#include "platform/vcl/qt_printer.h"

namespace zv::kit {

void InitKit() {
    vcl::InstallFontSubstitutes();
    // A picture the program asks for by a name it does not have is noted in the protocol.
    vcl::SetPictureMissingHook([](const std::string& line) { SchreibeProtokoll(line); });
}

void installQtSeams() {
    InitKit();
    static QtMessageDialogs messages;
    static vcl::QtFileDialogs files;
    static vcl::QtShell shell;
    static QtProgress progress;
    static vcl::QtBeeper beeper;
    seams::install(&messages);
    seams::install(&files);
    seams::install(&shell);
    seams::install(&progress);
    seams::install(&beeper);
    // Mail program, clipboard files, the printer and its dialogs.
    static vcl::QtDesktop desktop;
    static vcl::QtPrinterDialogs printerDialogs;
    static vcl::QtPrinter printer;
    seams::install(&desktop);
    seams::install(&printerDialogs);
    print::install(&printer);
}

} // namespace zv::kit
