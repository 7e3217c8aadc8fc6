#include "kit/qt_seams.h"

#include "base/protocol.h"
#include "platform/vcl/canvas.h"

#include "kit/progress_window.h"
#include "kit/qt_beeper.h"
#include "kit/qt_message_dialogs.h"
#include "platform/vcl/desktop_shell.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/graphics.h"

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
    static QtBeeper beeper;
    seams::install(&messages);
    seams::install(&files);
    seams::install(&shell);
    seams::install(&progress);
    seams::install(&beeper);
}

} // namespace zv::kit
