// The ISAM engine: start and stop, the file blocks (create, open with their damage
// checks, flush, close, delete), the operation frame every public operation runs in, the
// record operations of the data file and the save-mode journal. Every operation reports
// through the engine status (isamstatus.h) and never throws.
#pragma once

#include "isam/isamfileblock.h"
#include "isam/isamstatus.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// Frame flag bits.
inline constexpr std::uint32_t IsamFlagWrite = 0x800;
inline constexpr std::uint32_t IsamFlagWriteLock = 0x100;
inline constexpr std::uint32_t IsamFlagKeyNr = 0x400;
inline constexpr std::uint32_t IsamFlagReadLock = 0x200;

// Numbers of this engine beyond the original set: a data header whose record length is
// below 21 bytes (a damaged file), a record buffer shorter than the record, a file name
// longer than 2000 characters.
inline constexpr std::int32_t IsamErrRecordLength = 10025;
inline constexpr std::int32_t IsamErrShortBuffer = 10027;
inline constexpr std::int32_t IsamErrNameTooLong = 10028;
// Buffer length not given by the caller (the record length is assumed).
inline constexpr std::int32_t IsamWholeRecord = -1;

struct IsamKeyDef {
    std::uint8_t KeyL = 0;
    bool AllowDupK = false;
};

// ---- engine ----
// Runs the unit start-up once: installs the engine's exit hook in front of the program's
// exit chain and seeds the random generator.
void IsamUnitStart();
std::int32_t IsamInitEngine(int lockMode, std::int32_t buffers);
void IsamExitEngine();
bool IsamEngineStarted();
int IsamLockMode();
// Closes every open file block (the program-exit hook uses it too).
void IsamCloseAllFileBlocks();
void IsamExitProcedure();
bool IsamNoNetwork();

// ---- file blocks ----
void IsamCreateFileBlock(const std::string& name, std::int32_t recLen, std::uint16_t nrOfKeys,
                         const std::vector<IsamKeyDef>& keys);
void IsamOpenFileBlock(IsamFileBlock*& fb, const std::string& name, bool readOnly, bool allStationsReadOnly,
                       bool save, bool net, bool mitMem);
void IsamFlushFileBlock(IsamFileBlock* fb);
void IsamCloseFileBlock(IsamFileBlock*& fb);
void IsamDeleteFileBlock(const std::string& name);

// ---- records ----
void IsamAddRec(IsamFileBlock* fb, std::int32_t& recNr, const void* rec, std::int32_t bufLen = IsamWholeRecord);
void IsamGetRec(IsamFileBlock* fb, std::int32_t recNr, void* rec, bool alreadyLocked = false,
                std::int32_t bufLen = IsamWholeRecord);
void IsamGetRecInSpiteOfLock(IsamFileBlock* fb, std::int32_t recNr, void* rec, std::int32_t bufLen = IsamWholeRecord);
void IsamPutRec(IsamFileBlock* fb, std::int32_t recNr, const void* rec, bool underRecLock = false,
                std::int32_t bufLen = IsamWholeRecord);
void IsamDeleteRec(IsamFileBlock* fb, std::int32_t recNr);
void IsamGetStartingLongInt(IsamFileBlock* fb, std::int32_t recNr, std::int32_t& value);
std::int32_t IsamUsedRecs(IsamFileBlock* fb);
std::int32_t IsamFreeRecs(IsamFileBlock* fb);
std::int32_t IsamFileLen(IsamFileBlock* fb);
std::int32_t IsamDatRecordSize(IsamFileBlock* fb);
std::int32_t IsamKeyRecordSize(IsamFileBlock* fb);
std::int32_t IsamMinimumDatKeys(IsamFileBlock* fb, std::int32_t freeBytes);
const std::int32_t* IsamUsedRecsRef(IsamFileBlock* fb);
// Status-keeping forms: a successful query leaves the previous status untouched.
std::int32_t IsamDatRecordSizeKeep(IsamFileBlock* fb);
std::int32_t IsamKeyRecordSizeKeep(IsamFileBlock* fb);
std::int32_t IsamMinimumDatKeysKeep(IsamFileBlock* fb, std::int32_t freeBytes);
bool IsamNoNetworkKeep();

// ---- internal operations of the engine's parts ----
bool IsamEnterOperation(IsamFileBlock* fb, std::uint32_t flags);
bool IsamEnterEngineOperation();
void IsamLeaveOperation(IsamFileBlock* fb);
bool IsamWriteZeroBytes(IsamFile& f, std::int64_t pos, std::int64_t count);
bool IsamAllocElement(IsamFileBlock& fb, int file, std::int32_t& nr);
bool IsamFreeElement(IsamFileBlock& fb, std::int32_t nr, int file);
bool IsamReadHeader(IsamFileBlock& fb, int file);
// The data header's counts fit together: allocated at least 0 and the free count within
// 0..allocated. A header that breaks this is damaged (10170, as a broken free chain).
bool IsamDataCountsValid(const IsamDescriptor& d);
bool IsamWriteHeader(IsamFileBlock& fb, int file, std::uint8_t status);
bool IsamMarkModified(IsamFileBlock& fb);
// The record store without frame or conversion hook: a new record (from the free chain
// first) and the release of one.
bool IsamStoreRecord(IsamFileBlock& fb, const void* rec, std::int32_t& recNr);
bool IsamFreeRecord(IsamFileBlock& fb, std::int32_t recNr);
// The byte offset of element nr of file k (record or page), -1 when it is not addressable.
std::int64_t IsamElementOffset(const IsamFileBlock& fb, int file, std::int32_t nr);
// The header image of file k as the journal keeps it (28 bytes; data: status 0).
std::vector<std::uint8_t> IsamHeaderImage(const IsamFileBlock& fb, int file);
// A block is shared (its protocol runs) and its flushes may not reopen a file.
bool IsamFlushNoReopen(const IsamFileBlock& fb);
// Journal flushes and the write-through of save mode run for this block.
bool IsamSaveWritesThrough(const IsamFileBlock& fb);
bool IsamFlushFile(IsamFileBlock& fb, IsamFile& f);

// Splits "data;index" (without ";" both are the whole name).
std::pair<std::string, std::string> IsamSplitFileNames(const std::string& name);
std::string IsamForceExtension(const std::string& name, const std::string& ext);
bool IsamCopyFile(const std::string& source, const std::string& target, bool deleteSource);

// The open file blocks in the order they were opened.
const std::vector<IsamFileBlock*>& IsamOpenFileBlocks();
