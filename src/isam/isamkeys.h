// The key indexes of a file block: B-trees of index pages whose items pair a key (0..50
// one-byte characters) with a data reference (a record number). Keys compare byte by byte
// as unsigned values, a prefix before the longer key; an index that allows duplicates
// orders equal keys by their reference. Every index keeps a search path (its current
// position) in its descriptor; the navigation operations move it, inserts and deletes
// invalidate it.
#pragma once

#include "isam/isamfileblock.h"

#include <cstdint>
#include <string>

// <0, 0 or >0 as key a sorts before, with or after key b.
int IsamCompareKeys(const std::uint8_t* a, int aLen, const std::uint8_t* b, int bLen);
int IsamCompareKeys(const std::string& a, const std::string& b);

// ---- navigation ----
void IsamClearKey(IsamFileBlock* fb, int k);
void IsamNextKey(IsamFileBlock* fb, int k, std::int32_t& ref, std::string& key);
void IsamPrevKey(IsamFileBlock* fb, int k, std::int32_t& ref, std::string& key);
void IsamFindKey(IsamFileBlock* fb, int k, std::int32_t& ref, const std::string& key);
void IsamSearchKey(IsamFileBlock* fb, int k, std::int32_t& ref, std::string& key);
void IsamFindKeyAndRef(IsamFileBlock* fb, int k, std::int32_t& ref, std::string& key, std::int32_t direction);
void IsamSearchKeyAndRef(IsamFileBlock* fb, int k, std::int32_t& ref, std::string& key);
void IsamNextDiffKey(IsamFileBlock* fb, int k, std::int32_t& ref, std::string& key);
void IsamPrevDiffKey(IsamFileBlock* fb, int k, std::int32_t& ref, std::string& key);
bool IsamKeyExists(IsamFileBlock* fb, int k, std::int32_t ref, const std::string& key);
std::int32_t IsamUsedKeys(IsamFileBlock* fb, int k);
void IsamGetApprRelPos(IsamFileBlock* fb, int k, std::uint16_t& relPos, std::uint16_t scale, const std::string& key,
                       std::int32_t ref);
void IsamGetApprKeyAndRef(IsamFileBlock* fb, int k, std::uint16_t relPos, std::uint16_t scale, std::string& key,
                          std::int32_t& ref);

// ---- changes ----
void IsamAddKey(IsamFileBlock* fb, int k, std::int32_t ref, const std::string& key);
void IsamDeleteKey(IsamFileBlock* fb, int k, std::int32_t ref, const std::string& key);
void IsamDeleteAllKeys(IsamFileBlock* fb, int k);
