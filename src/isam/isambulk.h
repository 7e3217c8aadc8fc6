// Buffered record I/O of the bulk runs (reorganise, index rebuild): one read-ahead
// window over the file being read and one write-behind buffer in front of the file being
// appended to, each up to 32 KB, both process-wide. Without a buffer every operation
// goes to the file directly with the same results.
#pragma once

#include "isam/isamfileblock.h"

#include <cstdint>

inline constexpr std::int32_t IsamBulkBytes = 32768;
inline constexpr std::int32_t IsamBulkMaxRecLen = 16384;

void IsamStartBuffering(std::int32_t readRecLen, IsamFileBlock* writeTo);
void IsamStopBuffering();
bool IsamFlushWriteBehind();
bool IsamShrinkBuffers();
bool IsamReadBuffered(IsamFile& f, std::int64_t pos, std::int32_t len, void* buf);
bool IsamWriteBuffered(IsamFileBlock* fb, const void* rec);
std::int32_t IsamNextBufferedRef(IsamFileBlock* fb);
std::int32_t IsamBufferedRecLen(IsamFileBlock* fb);
bool IsamWriteVarBuffered(IsamFileBlock* fb, const void* rec, std::uint16_t len);
void IsamMarkBufferedDeleted(std::int32_t recNr);
void IsamRewindReadAhead();
bool IsamNextUsedRef(IsamFile& f, std::int32_t recLen, std::int32_t& recNr);
// Reads the next variable-length record in use after recNr. A record longer than the
// buffer reports its length with fits false and stays the next one to read.
bool IsamReadVarSequential(IsamFile& f, std::int32_t sectionLen, std::int32_t& recNr, std::uint16_t& len, bool& fits,
                           std::int32_t bufSize, void* buf);

// Records the window and the write-behind buffer hold (0 without one).
std::int32_t IsamReadAheadCapacity();
std::int32_t IsamWriteBehindCapacity();
