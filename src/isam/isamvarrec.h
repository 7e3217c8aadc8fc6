// Records longer than the data file's record length L, stored as chains of L-byte
// sections. The first section sits at the record's number: payload bytes 0..L-7, the
// payload length (16 bits) at L-6 and the next section's number (32 bits, 0 at the end)
// at L-4. A continuation section has byte 0 = 1, so no scan takes it for a record in
// use, and up to L-7 payload bytes from byte 1.
#pragma once

#include "isam/isamfileblock.h"

#include <cstdint>
#include <vector>

// The process-wide section buffer.
inline std::vector<std::uint8_t> IsamVarRecBuffer;
inline std::uint16_t IsamVarRecBufferSize = 0;

bool IsamAllocVarRecBuffer(std::uint16_t size);
void IsamFreeVarRecBuffer();
bool IsamEnsureVarRecBuffer(std::uint16_t size);
bool IsamSetVarRecBuffer(std::uint16_t size);
void IsamReleaseVarRecBuffer();
bool IsamGrowVarRecBuffer(std::uint16_t size);

void IsamAddVarRec(IsamFileBlock* fb, std::int32_t& recNr, const void* rec, std::uint16_t len);
void IsamPutVarRec(IsamFileBlock* fb, std::int32_t recNr, const void* rec, std::uint16_t len);
void IsamDeleteVarRec(IsamFileBlock* fb, std::int32_t recNr);
// len: in the buffer's size, out the bytes read (a longer record is cut at the buffer).
void IsamGetVarRec(IsamFileBlock* fb, std::int32_t recNr, void* buf, std::uint16_t& len);
void IsamGetVarRecInSpiteOfLock(IsamFileBlock* fb, std::int32_t recNr, void* buf, std::uint16_t& len);

// The numbers of a record's sections, first to last; fails with 10415 when a section's
// length does not fit it, a continuation is marked in use, a number lies outside the
// allocated records, or the chain repeats a section.
bool IsamVarChain(IsamFileBlock& fb, std::int32_t recNr, std::vector<std::int32_t>& sections);
