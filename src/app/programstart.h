// The program's set-up: at start every seam, hook and window the lower layers may ask
// for is installed (dialogs, desktop, printer and its dialog, the output windows, the
// contest windows, the update buttons), and the debug protocol takes the platform's
// protocol lines. main() and the tests that walk the program's road use the same
// routine; the start refuses to run while any of them is missing.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace zv::app {

// Installs the Qt seams of the kit, the font dialog, the debug protocol and the DXCC
// chooser (after the QApplication exists).
void InstalliereProgrammSeams();

// Everything the running program installs. Made once after the QApplication and the
// settings services exist; going away, it takes its hooks back.
class TProgrammEinrichtung {
public:
    TProgrammEinrichtung();
    ~TProgrammEinrichtung();
    TProgrammEinrichtung(const TProgrammEinrichtung&) = delete;
    TProgrammEinrichtung& operator=(const TProgrammEinrichtung&) = delete;
    // False where the data folder can lock no file, or whether it can cannot be asked
    // (told once as the set-up was made, which then changed nothing in any folder): the
    // program does not start there.
    bool DatenordnerBereit() const { return datenordnerBereit_; }

private:
    struct Teile;
    std::unique_ptr<Teile> teile_;
    bool datenordnerBereit_ = false;
};

// The program's own data files from the program folder (GlobProgDir), read at start:
// "clubcalls.txt", the organisers' club and special-event calls, in place of the built-in
// lists when it is there. Faulty lines are passed over and named in one message.
void LadeProgrammDateien();

// The seams and hooks still without the program's implementation, by name.
std::vector<std::string> FehlendeSeams();
// Empty when the program may start; else the refusal naming what is missing.
std::string StartVerweigerung();

} // namespace zv::app
