// Start of the window kit: the program calls installQtSeams once, after the QApplication
// exists, so that every dialog the lower layers ask for is shown by the kit's windows.
#pragma once

namespace zv::kit {

// The font substitutes of the designs ("Arial" and others); done once.
void InitKit();

// InitKit, then installs the Qt message dialogs, file and folder dialogs, shell,
// progress window, message beep, desktop services, printer dialogs and the printer
// in the seams.
void installQtSeams();

} // namespace zv::kit
