// The in-memory structures of an open file block: one table of the older format with its
// data file (".DAT", fixed-length records), index file (".IX", the B-tree pages of up to
// 110 keys) and dialogue file (".DIA": the save-mode journal, or the dialogue of stations
// sharing the block), a descriptor per file and, for a shared block, its network record.
#pragma once

#include "isam/isamfile.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

inline constexpr std::int32_t IsamValidSign = 0x11195851;
inline constexpr int IsamMaxKeys = 110;
inline constexpr int IsamMaxKeyLen = 50;
inline constexpr int IsamPageItems = 62;
inline constexpr std::int32_t IsamMinRecordLength = 21;
inline constexpr std::int32_t IsamDataHeaderLen = 21;
inline constexpr std::int32_t IsamIndexHeaderLen = 28;

// Page length on disk of a key of the given length.
constexpr std::int32_t IsamPageLength(int keyLength) { return IsamPageItems * (keyLength + 9) + 6; }

struct IsamPathEntry {
    std::int32_t page = 0;
    std::uint8_t item = 0;
};

// The state of one file of the block: entry 0 the data file, entry k key index k.
struct IsamDescriptor {
    std::int32_t UsedKeys = 0;
    std::int32_t FirstFree = -1;
    std::int32_t NumberFree = 0;
    std::int32_t NumberAlloc = 0;
    std::int32_t Length = 0; // record length (entry 0) or page length on disk
    std::int32_t RootRef = 0;
    std::uint16_t ItemsPerPage = IsamPageItems;
    bool AllowDupKeys = false;
    bool HeaderDirty = false;
    bool HeaderWritten = false;
    bool TakenFromFree = false;
    bool PathValid = false;
    std::uint8_t KeyLength = 0;
    std::int32_t BlockOffset = 0;
    std::array<IsamPathEntry, 8> Path{};
    std::uint8_t PathDepth = 0;
};

struct IsamNetSupport {
    bool Locked = false;
    bool ReadLocked = false;
    bool FlagSetReadLocked = false;
    bool AllStationsReadOnly = false;
    bool ReloadAll = false;
    bool SaveFileBlockRepaired = false;
    std::int32_t DiaLenM3 = 0;
    std::uint16_t SetLen = 0;
    std::uint16_t LocalWSNr = 0;
    std::uint16_t SupNrOfWS = 0;
    std::vector<std::int32_t> RecordLocks;
};

// Record conversion hook: (record, record length, after a read, user value).
using ProcBTCharConvert = void (*)(void* rec, std::int32_t len, bool postRead, void* hook);
void IsamNoCharConvert(void* rec, std::int32_t len, bool postRead, void* hook);

struct IsamFileBlock {
    std::int32_t ValidSign = 0;
    IsamFile DatF, IndF, DiaF;
    std::uint8_t NrOfKeys = 0;
    std::int32_t BlockLen = 0;
    std::int32_t MaxPages = 0;
    std::vector<IsamDescriptor> DID;
    bool DataBuffered = false;
    bool ReadOnlyFB = false;
    bool SaveFB = false;
    std::unique_ptr<IsamNetSupport> NSP;
    ProcBTCharConvert CharConvProc = IsamNoCharConvert;
    void* CCHookPtr = nullptr;
    bool CCDestrWrite = true;
    // The data file is held in memory; the dialogue file is open.
    bool MitMem = false;
    bool DiaOpen = false;
};
