// The one clock of the program. Everything that reads the time goes through clock(),
// so tests can set a fixed local time and time zone.
#pragma once

#include <cstdint>
#include <memory>

namespace zv {

struct LocalDateTime {
    int year = 2000, month = 1, day = 1;
    int hour = 0, minute = 0, second = 0, msec = 0;
};

class Clock {
public:
    virtual ~Clock() = default;
    // Local wall-clock time.
    virtual LocalDateTime now() const = 0;
    // Minutes to add to local time to get UTC (central Europe: -60 winter, -120 summer).
    virtual int utcBiasMinutes() const = 0;
    // Whether daylight saving time is in force now.
    virtual bool daylightSaving() const = 0;
    // Monotonic milliseconds for measuring durations.
    virtual std::uint64_t ticksMs() const = 0;
};

// The system's clock (localtime and the TZ rules of the machine).
class SystemClock : public Clock {
public:
    LocalDateTime now() const override;
    int utcBiasMinutes() const override;
    bool daylightSaving() const override;
    std::uint64_t ticksMs() const override;
};

// A clock that stands still until told otherwise.
class FixedClock : public Clock {
public:
    LocalDateTime time;
    int bias = -60;
    bool dst = false;
    std::uint64_t ticks = 0;
    LocalDateTime now() const override { return time; }
    int utcBiasMinutes() const override { return bias; }
    bool daylightSaving() const override { return dst; }
    std::uint64_t ticksMs() const override { return ticks; }
};

Clock& clock();
// Installs a clock (not owned); nullptr restores the system clock.
void setClock(Clock* c);

} // namespace zv
