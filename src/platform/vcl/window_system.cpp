#include "platform/vcl/window_system.h"

#include "platform/sqlite_db.h"
#include "platform/vcl/qt_bridge.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QThread>

namespace zv::vcl {

WindowSystem::WindowSystem(int& argc, char** argv, const std::string& name)
    : app_(std::make_unique<QApplication>(argc, argv)) {
    QApplication::setApplicationName(qt::q(name));
    // The user's action ends where the message loop next waits for the user: a file the
    // user stopped waiting for is asked about again by the next action.
    zv::sqlite::Handlung::setzeSchleifenTiefe([] { return QThread::currentThread()->loopLevel(); });
    if (QAbstractEventDispatcher* d = QAbstractEventDispatcher::instance())
        QObject::connect(d, &QAbstractEventDispatcher::aboutToBlock,
                         [] { zv::sqlite::Handlung::leerlauf(QThread::currentThread()->loopLevel()); });
}

WindowSystem::~WindowSystem() = default;

void WindowSystem::setQuitOnLastWindowClosed(bool on) { QApplication::setQuitOnLastWindowClosed(on); }
int WindowSystem::run() { return QApplication::exec(); }
void WindowSystem::quit() { QApplication::quit(); }

} // namespace zv::vcl
