// Program start. The main window does not exist yet: the program starts its services,
// reports that and ends.
#include "store/setups.h"

#include <QApplication>
#include <cstdio>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // Process-wide services in the start-up order; freed in reverse order.
    ErzeugeSetups();
    std::puts("The contest logger's main window is not built yet; the base library is.");
    FreigebenSetups();
    return 0;
}
