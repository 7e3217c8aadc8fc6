// The public lock operations of a file block shared between stations: the read and
// write lock of the whole block, the record locks of this station, and the station
// number. On a file block without network record they do nothing.
#pragma once

#include "isam/isamfileblock.h"

#include <cstdint>

void IsamReadLockFileBlock(IsamFileBlock* fb);
void IsamLockFileBlock(IsamFileBlock* fb);
void IsamUnLockFileBlock(IsamFileBlock* fb);
bool IsamFileBlockIsLocked(IsamFileBlock* fb);
bool IsamFileBlockIsReadLocked(IsamFileBlock* fb);
void IsamLockRec(IsamFileBlock* fb, std::int32_t recNr);
void IsamUnLockRec(IsamFileBlock* fb, std::int32_t recNr);
void IsamUnLockAllRecs(IsamFileBlock* fb);
bool IsamRecIsLocked(IsamFileBlock* fb, std::int32_t recNr);
bool IsamAnyRecIsLocked(IsamFileBlock* fb);
std::uint16_t IsamGetInternalDialogID(IsamFileBlock* fb);
// Status-keeping forms: a successful query leaves the previous status untouched.
bool IsamFileBlockIsLockedKeep(IsamFileBlock* fb);
bool IsamFileBlockIsReadLockedKeep(IsamFileBlock* fb);
bool IsamRecIsLockedKeep(IsamFileBlock* fb, std::int32_t recNr);
bool IsamAnyRecIsLockedKeep(IsamFileBlock* fb);
