// The parts of station sharing that opening and closing a shared file block need: the
// station number, the test that no other station is active, the temporary read lock of
// a reading operation, and the publication of changes into the other stations' slots of
// the dialogue file (3 bytes head, then one slot per station; see isamfileblock.h).
#pragma once

#include "isam/isamfileblock.h"

#include <array>
#include <cstdint>

inline constexpr std::int32_t IsamStationByteBase = 0x7FFFFFFF;
inline constexpr std::int32_t IsamAloneProbeStart = 0x7FFF0001;
inline constexpr std::int32_t IsamAloneProbeLen = 0xFFFF;

// A change set: bit 0 the data file, bit k key index k, bit NrOfKeys + 1 "anything".
using IsamChangeSet = std::array<std::uint8_t, 32>;

bool IsamTakeStationNumber(IsamFileBlock& fb);
bool IsamReleaseStationNumber(IsamFileBlock& fb);
bool IsamStationIsAlone(IsamFileBlock& fb);
bool IsamTakeTemporaryReadLock(IsamFileBlock& fb);
bool IsamReleaseTemporaryReadLock(IsamFileBlock& fb);
// Writes the dialogue head and ORs the set into every other station's slot.
bool IsamPublishSet(IsamFileBlock& fb, const IsamChangeSet& set);
// Marks every file changed for every other station (a new or repaired dialogue file).
bool IsamPublishAllChanged(IsamFileBlock& fb);
// Writes this station's pending changes and publishes what they touched.
bool IsamPublishChanges(IsamFileBlock& fb);
// Releases the record locks and the read or write lock of a block being closed.
bool IsamReleaseBlockLocks(IsamFileBlock& fb);
// Brings this station's headers and cache up to what the other stations published:
// without the write lock it takes the own slot (the read lock) first, failing with 10140.
// A dialogue head left inconsistent by a station that stopped mid-change is repaired.
bool IsamSyncStation(IsamFileBlock& fb, bool underWriteLock);
// Releases the own slot taken by a read lock.
bool IsamReleaseOwnSlot(IsamFileBlock& fb);
