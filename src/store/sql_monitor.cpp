/*
 * Keeps one line receiver for the whole process and hands it time-stamped trace lines; with none
 * registered, a line is dropped before the clock is read.
 */
#include "store/sql_monitor.h"

#include "platform/clock.h"

namespace {
SQLMonitorFenster& fenster() {
    static SQLMonitorFenster f;
    return f;
}
} // namespace

void SQLMonitorSetzen(SQLMonitorFenster f) { fenster() = std::move(f); }
bool SQLMonitorAktiv() { return static_cast<bool>(fenster()); }

void SQLMonitorZeile(const std::string& text) {
    if (!fenster()) return;
    const auto t = zv::clock().now();
    fenster()(std::to_string(t.hour) + ":" + std::to_string(t.minute) + ":" + std::to_string(t.second) + ":" +
              std::to_string(t.msec / 10) + text);
}
