/*
 * Passes the seam's beep request straight to QApplication's static beep.
 */
#include "kit/qt_beeper.h"

#include <QApplication>

namespace zv::kit {

void QtBeeper::beep() { QApplication::beep(); }

} // namespace zv::kit
