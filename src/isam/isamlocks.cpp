/*
 * Keeps a sorted table of file handles, each with a sorted list of locked byte ranges, and turns
 * to the operating system only for the first lock and the last unlock of a range. A request is
 * looked up in the table, then goes through osLock or osUnlock, which succeed at once in lock mode
 * 0; failed attempts are repeated with pauses made by IsamDelay. The table, mode, delay hook and
 * random generator are shared process-wide without synchronization, so callers must not use them
 * from several threads at once.
 */
#include "isam/isamlocks.h"

#include "isam/isam_driver.h"
#include "isam/isamfile.h"
#include "isam/isamstatus.h"
#include "platform/isamfile_posix.h"

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

namespace {

struct LockedRegion {
    std::int32_t start;
    std::int32_t len;
    // Locks taken and not yet given back; at least 1 while the region is listed.
    std::int32_t uses;
};

struct HandleEntry {
    int handle;
    std::unique_ptr<std::vector<LockedRegion>> regions;
    // Decides when code 1 is reported; the vector manages its real memory separately.
    std::int32_t capacity;
};

// The table; its capacities follow the growth steps of the engine (25 handles, 50 regions
// a step, never above 4000), so the limits are the same wherever it runs.
struct LockTable {
    std::vector<HandleEntry> entries;
    std::int32_t capacity = 0;
};
std::unique_ptr<LockTable> g_table;

int g_lockMode = 0;
std::function<void(int)> g_delayHook;
std::mt19937 g_random{std::random_device{}()};

// Binary search, so entries must stay sorted by handle. The result is the match or else the
// insertion point, possibly one past the end; callers have to check both.
std::size_t findHandle(const LockTable& t, int handle) {
    return static_cast<std::size_t>(
        std::lower_bound(t.entries.begin(), t.entries.end(), handle,
                         [](const HandleEntry& e, int h) { return e.handle < h; }) -
        t.entries.begin());
}

std::size_t findRegion(const std::vector<LockedRegion>& r, std::int32_t start) {
    return static_cast<std::size_t>(
        std::lower_bound(r.begin(), r.end(), start, [](const LockedRegion& x, std::int32_t s) { return x.start < s; }) -
        r.begin());
}

bool osLock(std::int32_t start, std::int32_t len, int handle, std::int32_t total, std::int32_t step) {
    if (g_lockMode == 0) return true;
    return IsamOsLockRetry(start, len, handle, total, step);
}

bool osUnlock(int handle, std::int32_t start, std::int32_t len) {
    if (g_lockMode == 0) return true;
    if (IsamOsUnlockRegion(handle, start, len)) return true;
    IsamKeepFirstOsError();
    return false;
}

bool tableError(std::int32_t code) {
    IsamLockTableError = code;
    return false;
}

} // namespace

void IsamInitLockTable() {
    // Only the records are dropped here; no operating-system lock is released.
    IsamLockTableError = 0;
    g_table.reset();
}

void IsamDoneLockTable() { g_table.reset(); }

bool IsamLockRegion(int handle, std::int32_t start, std::int32_t len, std::int32_t totalMs, std::int32_t stepMs) {
    IsamLockTableError = 0;
    if (!g_table) {
        g_table.reset(new (std::nothrow) LockTable);
        if (!g_table) return tableError(1);
        g_table->capacity = 25;
    }
    LockTable& t = *g_table;
    std::size_t i = findHandle(t, handle);
    if (i == t.entries.size() || t.entries[i].handle != handle) {
        // The 26th handle raises the limit from 25 to 50. At 4000 another step would pass the
        // maximum, so the call fails before any file is touched.
        if (static_cast<std::int32_t>(t.entries.size()) >= t.capacity) {
            if (t.capacity + 25 > IsamLockTableMax) return tableError(1);
            t.capacity += 25;
        }
        std::unique_ptr<std::vector<LockedRegion>> list(new (std::nothrow) std::vector<LockedRegion>);
        if (!list) return tableError(1);
        try {
            list->reserve(50);
            t.entries.insert(t.entries.begin() + static_cast<std::ptrdiff_t>(i), HandleEntry{handle, std::move(list), 50});
        } catch (const std::bad_alloc&) {
            return tableError(1);
        }
    }
    HandleEntry& e = t.entries[i];
    std::vector<LockedRegion>& regions = *e.regions;
    if (static_cast<std::int32_t>(regions.size()) >= e.capacity) {
        if (e.capacity + 50 > IsamLockTableMax) return tableError(1);
        e.capacity += 50;
    }
    const std::size_t r = findRegion(regions, start);
    // Regions are matched by start alone. A repeat must have the same length and merely raises the
    // count; ranges that overlap from different starts are separate entries.
    if (r < regions.size() && regions[r].start == start) {
        if (regions[r].len != len) return tableError(2);
        ++regions[r].uses;
        return true;
    }
    // On failure no region is recorded, but a handle entry added above stays, with an empty list.
    if (!osLock(start, len, handle, totalMs, stepMs)) return tableError(4);
    try {
        regions.insert(regions.begin() + static_cast<std::ptrdiff_t>(r), LockedRegion{start, len, 1});
    } catch (const std::bad_alloc&) {
        // Without a record the lock could never be released through the table, so it is given back
        // at once.
        osUnlock(handle, start, len);
        return tableError(1);
    }
    return true;
}

bool IsamUnlockRegion(int handle, std::int32_t start, std::int32_t len) {
    IsamLockTableError = 0;
    if (!g_table) return tableError(3);
    LockTable& t = *g_table;
    const std::size_t i = findHandle(t, handle);
    if (i == t.entries.size() || t.entries[i].handle != handle) return tableError(3);
    std::vector<LockedRegion>& regions = *t.entries[i].regions;
    const std::size_t r = findRegion(regions, start);
    if (r == regions.size() || regions[r].start != start) return tableError(3);
    if (regions[r].len != len) return tableError(2);
    if (regions[r].uses > 1) {
        --regions[r].uses;
        return true;
    }
    // The system unlock comes before the erase, so after a failure the region is still listed and
    // can be unlocked again.
    if (!osUnlock(handle, start, len)) return tableError(5);
    regions.erase(regions.begin() + static_cast<std::ptrdiff_t>(r));
    return true;
}

bool IsamUnlockAll(int handle) {
    IsamLockTableError = 0;
    if (!g_table) return true;
    LockTable& t = *g_table;
    const std::size_t i = findHandle(t, handle);
    if (i == t.entries.size() || t.entries[i].handle != handle) return true;
    std::vector<LockedRegion>& regions = *t.entries[i].regions;
    // Use counts are ignored: each region is released once, from the highest start down. A failure
    // stops the loop and keeps the remaining regions for another call.
    while (!regions.empty()) {
        const LockedRegion& r = regions.back();
        if (!osUnlock(handle, r.start, r.len)) return tableError(5);
        regions.pop_back();
    }
    t.entries.erase(t.entries.begin() + static_cast<std::ptrdiff_t>(i));
    return true;
}

std::int32_t IsamLockTableHandles() { return g_table ? static_cast<std::int32_t>(g_table->entries.size()) : 0; }

std::int32_t IsamLockUseCount(int handle, std::int32_t start) {
    if (!g_table) return 0;
    const std::size_t i = findHandle(*g_table, handle);
    if (i == g_table->entries.size() || g_table->entries[i].handle != handle) return 0;
    const auto& regions = *g_table->entries[i].regions;
    const std::size_t r = findRegion(regions, start);
    return r < regions.size() && regions[r].start == start ? regions[r].uses : 0;
}

bool IsamSetLockMode(int mode) {
    if (mode != 0 && mode != 2) return false;
    g_lockMode = mode;
    IsamNrOfStations = mode == 2 ? 5 : 0;
    return true;
}

bool IsamReleaseLockMode() { return true; }

bool IsamOsLockRetry(std::int32_t start, std::int32_t len, int handle, std::int32_t totalMs, std::int32_t stepMs) {
    std::int32_t waited = 0;
    for (;;) {
        const bool ok = IsamOsLockRegion(handle, start, len);
        waited += stepMs;
        if (ok) return true;
        IsamKeepFirstOsError();
        // The step is counted before this test, so 768 ms in steps of 64 gives 12 attempts with 11
        // pauses, and 0/0 gives a single attempt. A positive total needs a positive step, or only
        // success ends the loop.
        if (totalMs <= waited) return false;
        IsamDelay(stepMs);
    }
}

void IsamDelay(int ms) {
    if (g_delayHook)
        g_delayHook(ms);
    else
        zv::isamos::sleepMs(ms);
}

void IsamSetDelayHook(std::function<void(int)> hook) { g_delayHook = std::move(hook); }

void IsamSeedRandom(std::uint32_t seed) { g_random.seed(seed); }

std::uint32_t IsamRandom(std::uint32_t below) {
    // With 0 the upper bound below - 1 would wrap to the largest unsigned value.
    if (below == 0) return 0;
    return std::uniform_int_distribution<std::uint32_t>(0, below - 1)(g_random);
}

void IsamRetryDelay(std::int32_t percent) {
    const std::int32_t base = std::max<std::int32_t>(1, IsamLockDelay);
    const std::int32_t span = percent < 0 ? base : 3 * base;
    // The draw is at most span - 1, so the pause is never 0: a base of 10 gives a span of 30, a
    // draw of 0..29 and a wait of 30..1 ms.
    IsamDelay(span - static_cast<std::int32_t>(IsamRandom(static_cast<std::uint32_t>(span))));
}
