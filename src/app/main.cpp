// Program start. The main window does not exist yet: the program starts its services,
// reports that and ends.
#include "base/globals.h"
#include "kit/qt_seams.h"
#include "platform/paths.h"
#include "store/setups.h"

#include <QApplication>
#include <cstdio>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    zv::kit::installQtSeams();
    // The program folder is the current folder at start, with a trailing "\".
    GlobProgDir = zv::paths::currentDir() + "\\";
    // Process-wide services in the start-up order; freed in reverse order.
    ErzeugeSetups();
    std::puts("The contest logger's main window is not built yet; the base library is.");
    FreigebenSetups();
    return 0;
}
