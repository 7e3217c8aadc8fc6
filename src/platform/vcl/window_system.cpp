#include "platform/vcl/window_system.h"

#include "platform/vcl/qt_bridge.h"

#include <QApplication>

namespace zv::vcl {

WindowSystem::WindowSystem(int& argc, char** argv, const std::string& name)
    : app_(std::make_unique<QApplication>(argc, argv)) {
    QApplication::setApplicationName(qt::q(name));
}

WindowSystem::~WindowSystem() = default;

void WindowSystem::setQuitOnLastWindowClosed(bool on) { QApplication::setQuitOnLastWindowClosed(on); }
int WindowSystem::run() { return QApplication::exec(); }
void WindowSystem::quit() { QApplication::quit(); }

} // namespace zv::vcl
