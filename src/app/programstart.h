// The program's seams: at start every window the lower layers may ask for is installed,
// and the debug protocol takes the platform's protocol lines.
#pragma once

#include <string>
#include <vector>

namespace zv::app {

// Installs the Qt seams of the kit and the debug protocol (after the QApplication exists).
void InstalliereProgrammSeams();
// The seams still without the program's implementation; each is reported at start.
std::vector<std::string> FehlendeSeams();

} // namespace zv::app
