/*
 * Passes the program's start, message loop and end on to QApplication.
 */
#include "platform/vcl/application.h"

#include "platform/vcl/qt_bridge.h"

#include <QApplication>

namespace zv::vcl {

TApplication::TApplication(int& argc, char** argv, const std::string& name)
    : app_(std::make_unique<QApplication>(argc, argv)) {
    QApplication::setApplicationName(qt::q(name));
}

// Defined here because unique_ptr needs the complete QApplication to delete it; the header only
// declares that class.
TApplication::~TApplication() = default;

void TApplication::SetQuitOnLastWindowClosed(bool on) { QApplication::setQuitOnLastWindowClosed(on); }
int TApplication::Run() { return QApplication::exec(); }
void TApplication::Quit() { QApplication::quit(); }

} // namespace zv::vcl
