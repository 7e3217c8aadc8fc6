// One engine file (data, index, dialogue or a temporary file of a rebuild) and the
// operations on it. A file is used in one of three modes: file mode (transfers go to the
// file at the position kept here), stream mode (a memory copy of the whole file) and
// mapped mode (reads from a read-only mapping, writes into the memory copy). Failures set
// the engine status (isamstatus.h) with the numbers of the Windows engine.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The memory copy of a file in stream mode.
struct IsamMemStream {
    std::vector<std::uint8_t> data;
    std::int64_t pos = 0;
};

struct IsamFile {
    int Handle_ = -1;
    std::string _Name;
    std::unique_ptr<IsamMemStream> mem;
    bool mitmem_ = false;
    bool MapHandle = false;
    const std::uint8_t* MapPointer = nullptr;
    std::int32_t MapPosition = 0;
    std::int32_t MapFSize = 0;
    // File mode: the position of the next transfer.
    std::int64_t pos = 0;
    // Transfers fail over a range that another handle has locked (Windows region locks
    // are mandatory); set by the engine for shared and read-only files in network mode.
    bool mandatoryLocks = false;
};

// Operating-system primitives (each answers false after IsamSetOsError with its code).
bool IsamOsOpen(const std::string& name, bool readWrite, bool shared, bool create, bool withMem, IsamFile& f);
bool IsamOsClose(IsamFile& f);
bool IsamOsRead(IsamFile& f, void* buf, std::int32_t len, std::int32_t& count);
bool IsamOsWrite(IsamFile& f, const void* buf, std::int32_t len, std::int32_t& count);
bool IsamOsSeek(IsamFile& f, std::int64_t position);
bool IsamOsGetPos(IsamFile& f, std::int64_t& position);
bool IsamOsSize(IsamFile& f, std::int64_t& size);
bool IsamOsSetEnd(IsamFile& f, std::int64_t position);
bool IsamOsFlush(IsamFile& f);
bool IsamOsDelete(const std::string& name);
bool IsamOsRename(const std::string& from, const std::string& to);
bool IsamOsLockRegion(int handle, std::int64_t start, std::int64_t len);
bool IsamOsUnlockRegion(int handle, std::int64_t start, std::int64_t len);

// Engine file operations (each sets the engine status on failure).
void IsamFileInit(IsamFile& f, const std::string& name);
bool IsamFileOpen(IsamFile& f, bool shared, bool readOnly, bool withMem);
bool IsamFileCreate(IsamFile& f, bool withMem);
bool IsamFileClose(IsamFile& f);
bool IsamFileErase(const IsamFile& f);
bool IsamFileRename(const IsamFile& f, const std::string& newName);
bool IsamFileFlush(IsamFile& f, bool& flushed, bool noReopen);
std::int64_t IsamFilePos(IsamFile& f);
bool IsamFileSeek(IsamFile& f, std::int64_t position);
bool IsamFileSize(IsamFile& f, std::int64_t& size);
bool IsamFileReadExact(IsamFile& f, void* buf, std::int32_t len);
bool IsamFileReadAvail(IsamFile& f, void* buf, std::int32_t len, std::int32_t& count);
bool IsamFileReadAt(IsamFile& f, std::int64_t position, std::int32_t len, void* buf);
bool IsamFileReadHere(IsamFile& f, void* buf, std::int32_t len);
bool IsamFileWriteAt(IsamFile& f, std::int64_t position, std::int32_t len, const void* buf);
bool IsamFileWriteHere(IsamFile& f, const void* buf, std::int32_t len);
bool IsamFileTruncate(IsamFile& f);
bool IsamFileExists(const std::string& name);

// A memory request that answers false (and nullptr) instead of throwing.
bool IsamGetMem(std::unique_ptr<std::uint8_t[]>& p, std::int64_t size);

// Largest offset the engine addresses; positions beyond it are refused, never wrapped.
inline constexpr std::int64_t kIsamMaxOffset = 0x7FFFFFFF;
