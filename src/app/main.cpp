// Program start. The main window does not exist yet: the program starts its services,
// reports that and ends.
#include "kit/qt_seams.h"

#include <QApplication>
#include <cstdio>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    zv::kit::installQtSeams();
    std::puts("The contest logger's main window is not built yet; the base library is.");
    return 0;
}
