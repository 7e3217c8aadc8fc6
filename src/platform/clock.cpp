/*
 * Reads the machine's wall clock, zone offset and steady counter, and hands out the clock in
 * force. One unguarded pointer decides which that is: while it is null, clock() answers with the
 * system clock, so an installed clock must stay alive until another call to setClock.
 */
#include "platform/clock.h"

#include <chrono>
#include <ctime>

namespace zv {
namespace {
SystemClock gSystem;
Clock* gClock = nullptr;

std::tm localNow(int* msec) {
    auto now = std::chrono::system_clock::now();
    auto secs = std::chrono::system_clock::to_time_t(now);
    if (msec)
        *msec = static_cast<int>(
            std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000);
    std::tm tm{};
    localtime_r(&secs, &tm);
    return tm;
}
} // namespace

LocalDateTime SystemClock::now() const {
    int ms = 0;
    std::tm tm = localNow(&ms);
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, ms};
}

int SystemClock::utcBiasMinutes() const {
    std::tm tm = localNow(nullptr);
    // tm_gmtoff counts seconds east of UTC, so the sign is turned: 3600 gives -60.
    return static_cast<int>(-tm.tm_gmtoff / 60);
}

// A negative tm_isdst means unknown and counts as no.
bool SystemClock::daylightSaving() const { return localNow(nullptr).tm_isdst > 0; }

std::uint64_t SystemClock::ticksMs() const {
    return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                          std::chrono::steady_clock::now().time_since_epoch())
                                          .count());
}

Clock& clock() { return gClock ? *gClock : gSystem; }
void setClock(Clock* c) { gClock = c; }

} // namespace zv
