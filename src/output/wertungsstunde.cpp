/*
 * Scores the one-hour windows in one pass over the log: a QSO only marks where its points start
 * and stop counting, and a running sum over these marks gives each window's total. A failed read
 * throws out of the walk, so no result comes from part of a log.
 */
#include "output/wertungsstunde.h"

#include "base/dates.h"
#include "output/allerout.h"

#include <array>

namespace {

constexpr std::int32_t kErsterStart = 8 * 3600;  // 08:00:00
constexpr std::int32_t kFenster = 541;           // starts 08:00 .. 17:00, one a minute
constexpr std::int32_t kLaenge = 3599;           // 59:59

std::string Uhrzeit(std::int32_t t) { return ToDates::TimeToTimeString(t, "hh:mm:ss"); }

} // namespace

TWertungsstunde BerechneWertungsstunde(TdbContest& dbContestQSO) {
    // Window i holds the times kErsterStart + 60 i .. that + 59:59; a QSO adds its points
    // to the run of windows that hold it, kept as differences.
    std::array<std::int64_t, kFenster + 1> diff{};
    TAlleRout::JederQSO(dbContestQSO, [&](const TContLog& q) {
        const std::int32_t t = q.Zeit - kErsterStart;
        if (q.Zeit < 0 || t < 0 || t > 60 * (kFenster - 1) + kLaenge) return;
        const std::int32_t letztes = std::min(t / 60, kFenster - 1);
        // Rounded up to the first window still open at t: 09:00:00 gives (3600 - 3599 + 59) / 60 =
        // 1, as window 0 ends at 08:59:59.
        const std::int32_t erstes = t <= kLaenge ? 0 : (t - kLaenge + 59) / 60;
        if (erstes > letztes) return;
        diff[static_cast<std::size_t>(erstes)] += q.Pkt;
        // From 17:00:00 on this is index 541, the extra slot the sum never reads.
        diff[static_cast<std::size_t>(letztes) + 1] -= q.Pkt;
    });
    TWertungsstunde e;
    e.zeilen.reserve(kFenster);
    std::int64_t summe = 0, beste = 0;
    std::int32_t besterStart = 0;
    for (std::int32_t i = 0; i < kFenster; ++i) {
        summe += diff[static_cast<std::size_t>(i)];
        const std::int32_t start = kErsterStart + 60 * i;
        e.zeilen.push_back(Uhrzeit(start) + " -> " + Uhrzeit(start + kLaenge) + " = " + std::to_string(summe));
        // Without a sum above zero the start stays 0, so 00:00:00 to 00:59:59 is proposed.
        if (summe > beste) beste = summe, besterStart = start;
    }
    e.von = Uhrzeit(besterStart);
    e.bis = Uhrzeit(besterStart + kLaenge);
    return e;
}
