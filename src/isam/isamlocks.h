// Region locks of the engine: a process-wide table of the byte ranges this program holds
// per file handle (with use counts, so a repeated lock of one range is cheap and unlocks
// stay balanced), the two lock modes (0 single user: every lock succeeds without touching
// a file; 2 network: real byte-range locks, retried every 64 ms), and the delays.
#pragma once

#include <cstdint>
#include <functional>

// Result of the last table operation: 0 none, 1 no memory or a capacity above 4000,
// 2 a region with this start is held with another length, 3 unlock of a handle or region
// not held, 4 the operating-system lock failed, 5 the operating-system unlock failed.
inline std::int32_t IsamLockTableError = 0;
// Station slots besides slot 0: 5 in network mode, 0 single user.
inline std::uint16_t IsamNrOfStations = 0;

inline constexpr std::int32_t IsamLockWaitTotal = 768;
inline constexpr std::int32_t IsamLockWaitStep = 64;
inline constexpr std::int32_t IsamDiaLockFactor = 4;
inline constexpr std::int32_t IsamLockTableMax = 4000;

void IsamInitLockTable();
void IsamDoneLockTable();
bool IsamLockRegion(int handle, std::int32_t start, std::int32_t len, std::int32_t totalMs, std::int32_t stepMs);
bool IsamUnlockRegion(int handle, std::int32_t start, std::int32_t len);
bool IsamUnlockAll(int handle);

// Number of handles in the table and the use count of one region (0 when not held).
std::int32_t IsamLockTableHandles();
std::int32_t IsamLockUseCount(int handle, std::int32_t start);

bool IsamSetLockMode(int mode);
bool IsamReleaseLockMode();

// The operating-system lock with its retries (every step ms until total ms have passed).
bool IsamOsLockRetry(std::int32_t start, std::int32_t len, int handle, std::int32_t totalMs, std::int32_t stepMs);

// A plain wait; 0 gives up the rest of the time slice. Tests may replace the wait.
void IsamDelay(int ms);
void IsamSetDelayHook(std::function<void(int)> hook);
// A random pause before the next retry of a failed lock: 1..3 x base ms, or 1..base ms
// for a negative argument (base: IsamLockDelay).
void IsamRetryDelay(std::int32_t percent);
void IsamSeedRandom(std::uint32_t seed);
std::uint32_t IsamRandom(std::uint32_t below);
