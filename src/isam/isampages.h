// Index pages and the engine's page cache. In memory a page keeps its 62 items in fixed
// 59-byte slots (data reference, right child, key as a length byte and 50 characters), so
// an item is found without knowing the key length; on disk the items lie key length + 9
// bytes apart and only the used part of a page is written. The cache is one ring of
// buffers shared by all open file blocks, least recently used first.
#pragma once

#include "isam/isamfileblock.h"
#include "isam/isamle.h"

#include <array>
#include <cstdint>

inline constexpr int IsamSlotLen = 59;
inline constexpr int IsamPageHeadLen = 6;
inline constexpr int IsamPageImageLen = IsamPageHeadLen + IsamPageItems * IsamSlotLen;

struct IsamPageControl;

struct IsamPageBuffer {
    std::array<std::uint8_t, IsamPageImageLen> image{};
    IsamPageControl* control = nullptr;

    std::uint16_t Count() const { return IsamGetLe16(image.data()); }
    void SetCount(std::uint16_t c) { IsamPutLe16(image.data(), c); }
    std::int32_t LeftChild() const { return IsamGetLe32(image.data() + 2); }
    void SetLeftChild(std::int32_t p) { IsamPutLe32(image.data() + 2, p); }
    // Item i (1..62) in its fixed slot.
    std::uint8_t* Item(int i) { return image.data() + IsamPageHeadLen + (i - 1) * IsamSlotLen; }
    const std::uint8_t* Item(int i) const { return image.data() + IsamPageHeadLen + (i - 1) * IsamSlotLen; }
    std::int32_t Ref(int i) const { return IsamGetLe32(Item(i)); }
    std::int32_t RightChild(int i) const { return IsamGetLe32(Item(i) + 4); }
    // The key: a length byte followed by the characters.
    const std::uint8_t* Key(int i) const { return Item(i) + 8; }
    void SetItem(int i, std::int32_t ref, std::int32_t right, const std::uint8_t* key, int keyLen);
};

struct IsamPageControl {
    IsamPageControl* prev = nullptr;
    IsamPageControl* next = nullptr;
    IsamFileBlock* owner = nullptr;
    std::int32_t pageNr = 0;
    IsamPageBuffer* page = nullptr;
    std::uint16_t keyNr = 0;
    bool dirty = false;
    bool journaled = false;
};

// Moves the items of an image between the fixed slots and the on-disk spacing.
void IsamPackPage(IsamPageBuffer& p, int keyLength);
void IsamUnpackPage(IsamPageBuffer& p, int keyLength);

// Starts the cache with up to `buffers` buffers (10000 with fewer than 8); answers how
// many were allocated.
std::int32_t IsamStartCache(std::int32_t buffers);
void IsamStopCache();
std::int32_t IsamCacheCount();
// The ring from the least to the most recently used buffer (for tests and the journal).
IsamPageControl* IsamCacheHead();

IsamPageBuffer* IsamGetPage(IsamFileBlock& fb, std::int32_t pageNr, int key);
IsamPageBuffer* IsamNewPage(IsamFileBlock& fb, int key, std::int32_t& pageNr);
void IsamMarkPageDirty(IsamPageBuffer& p);
bool IsamReleasePage(IsamPageBuffer& p);
bool IsamWritePage(IsamPageBuffer& p, bool keepPacked);
bool IsamWriteDirtyPages(IsamFileBlock& fb, bool release);
bool IsamWriteChanges(IsamFileBlock& fb, bool release);
void IsamDropBuffers(IsamFileBlock& fb);
void IsamDropBuffers(IsamFileBlock& fb, int key);
void IsamClearJournaledFlags();
// Takes the least recently used buffer, writing it first when dirty, and frees it.
IsamPageControl* IsamTakeLeastUsed();
