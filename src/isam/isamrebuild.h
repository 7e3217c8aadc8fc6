// Reorganise (the data file rewritten from a save copy, deleted records and the free
// chain gone) and the index rebuild (every key index created anew from the records).
// A key rejected as a duplicate goes to the dump file ".MSG" together with its record,
// which is deleted; the dump is only ever appended to.
#pragma once

#include "isam/isamengine.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Key text of key keyNr of a record (cut to 50 characters).
using IsamBuildKey = std::function<std::string(const void* rec, int keyNr)>;
// Keeps (true) or drops a record; the new record goes to the second buffer and, for
// variable records, its length to the third argument.
using IsamConvertProc = std::function<bool(const void* oldRec, void* newRec, std::uint16_t& len)>;
// Progress of a run: key number (0 in the reorganise), records read, records written or
// keys added, the record and its length. Setting IsamStatusOk to false stops the run.
using IsamProgressProc =
    std::function<void(std::int32_t keyNr, std::int32_t read, std::int32_t written, const void* rec, std::uint16_t len)>;
inline IsamProgressProc IsamRebuildProgress;

// What a run removed: records dropped for a damaged chain or a cut end, and records
// deleted for a rejected key.
struct IsamRebuildCounts {
    std::int32_t dropped = 0;
    std::int32_t deleted = 0;
};

bool IsamCopyIfUsed(const void* oldRec, void* newRec, std::uint16_t& len);

void IsamReorganise(const std::string& name, std::int32_t newLen, std::int32_t oldLen, bool varRecs,
                    std::int32_t extraLen, const IsamConvertProc& convert, ProcBTCharConvert cc, void* hook,
                    IsamRebuildCounts* counts = nullptr);
void IsamRebuildIndex(const std::string& name, int nrOfKeys, const std::vector<IsamKeyDef>& keys, bool varRecs,
                      const IsamBuildKey& build, bool deleteRejected, bool& dumpWritten, ProcBTCharConvert cc,
                      void* hook, IsamRebuildCounts* counts = nullptr);
void IsamRebuildFixed(const std::string& name, std::int32_t recLen, int nrOfKeys, const std::vector<IsamKeyDef>& keys,
                      const IsamBuildKey& build, IsamRebuildCounts* counts = nullptr);
void IsamRebuildVar(const std::string& name, std::int32_t recLen, int nrOfKeys, const std::vector<IsamKeyDef>& keys,
                    const IsamBuildKey& build, IsamRebuildCounts* counts = nullptr);
// Checks the data file's header against its size and free chain; answers the record
// length (10215 when they do not match).
bool IsamCheckDataHeader(const std::string& dataName, std::int32_t& recLen);
