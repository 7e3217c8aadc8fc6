/*
 * Answers questions about desktop, fonts and pointer from Qt, or from fixed values when
 * primaryQScreen() yields null. Callers go through screen(), which picks the installed screen or
 * else gSystem at the moment of the call. The state is the installed pointer, the lock holder and
 * the remembered pointer position. A control's destructor reports to the screens, so the lock
 * never outlives its holder.
 */
#include "platform/screen.h"

#include "platform/cp1252.h"

#include <QCursor>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <cmath>

namespace zv::screen {
namespace {

SystemScreen gSystem;
Screen* gScreen = nullptr;

constexpr Rect kFallbackScreen{0, 0, 1920, 1080};
constexpr int kFallbackDpi = 96;

QScreen* primaryQScreen() {
    // The cast fails for no application as well as for a plain QCoreApplication, which has no
    // screens to ask.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return nullptr;
    return QGuiApplication::primaryScreen();
}

Rect toRect(const QRect& r) { return {r.left(), r.top(), r.width(), r.height()}; }

} // namespace

Control::~Control() {
    // gSystem is told even while another screen is installed, since the lock may have been taken
    // before that install.
    gSystem.forget(this);
    if (gScreen) gScreen->forget(this);
}

Rect SystemScreen::virtualDesktop() const {
    QScreen* s = primaryQScreen();
    return s ? toRect(s->virtualGeometry()) : kFallbackScreen;
}

Rect SystemScreen::primary() const {
    QScreen* s = primaryQScreen();
    return s ? toRect(s->geometry()) : kFallbackScreen;
}

Rect SystemScreen::workArea(Point p) const {
    QScreen* s = primaryQScreen();
    if (!s) return kFallbackScreen;
    if (QScreen* at = QGuiApplication::screenAt(QPoint(p.x, p.y))) s = at;
    return toRect(s->availableGeometry());
}

int SystemScreen::logicalDpi() const {
    QScreen* s = primaryQScreen();
    return s ? static_cast<int>(std::lround(s->logicalDotsPerInch())) : kFallbackDpi;
}

bool SystemScreen::fontExists(std::string_view family) const {
    if (!primaryQScreen() || family.empty()) return false;
    const QString name = cp1252::toQString(family);
    const QStringList families = QFontDatabase::families();
    if (families.contains(name, Qt::CaseInsensitive)) return true;
    // A family the program maps onto an installed one ("Arial" to Liberation Sans) counts.
    for (const QString& sub : QFont::substitutes(name))
        if (families.contains(sub, Qt::CaseInsensitive)) return true;
    return false;
}

Point SystemScreen::cursorPos() const {
    if (!primaryQScreen()) return cursor_;
    QPoint p = QCursor::pos();
    return {p.x(), p.y()};
}

void SystemScreen::setCursorPos(Point p) {
    cursor_ = p;
    if (primaryQScreen()) QCursor::setPos(p.x, p.y);
}

bool SystemScreen::lockWindowUpdate(Control* c) {
    if (!c) {
        if (!locked_) return false;
        Control* was = locked_;
        // Cleared before the control repaints, so a lock request made during the repaint finds the
        // lock free.
        locked_ = nullptr;
        was->setRedraw(true);
        was->repaintAll();
        return true;
    }
    // Locks do not nest: a second request by the holder itself is refused too.
    if (locked_) return false;
    locked_ = c;
    c->setRedraw(false);
    return true;
}

void SystemScreen::forget(Control* c) {
    if (locked_ == c) locked_ = nullptr;
}

Rect fitInto(Rect r, const Rect& area) {
    // With area 0..1920, a width of 300 at left 1800 moves to 1620; a width of 2000 gives min -80,
    // which max lifts to 0.
    r.left = std::max(area.left, std::min(r.left, area.left + area.width - r.width));
    r.top = std::max(area.top, std::min(r.top, area.top + area.height - r.height));
    return r;
}

Screen& screen() { return gScreen ? *gScreen : gSystem; }

void install(Screen* s) { gScreen = s; }

} // namespace zv::screen
