// The QSO record of the suite's logbooks: 8023 bytes, whose block LB holds the QSO's
// fields as entries [length][field code][text] in the own packed layout, or one row of
// a foreign layout (see fieldcodec.h). The record is shared byte for byte with the
// suite's other programs.
#pragma once

#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)

inline constexpr std::int32_t kLBGroesse = 8000;
// The most text one entry holds: its length byte counts the text and two header bytes.
inline constexpr std::size_t kLBTextMax = 253;

using TLBBlock = std::uint8_t[kLBGroesse];

struct TLogbuchVl {
    std::int32_t dele;      // deletion mark of the table layer; the codec never touches it
    std::int32_t autore;    // record number (automatic key)
    std::int32_t LBLaenge;  // used bytes at the start of LB, 0..8000
    std::uint8_t reserve1;  // reserved: carried unchanged, 0 in new records
    char reserve2;          // reserved: carried unchanged, 0 in new records
    char abgleich;          // synchronisation mark
    std::uint8_t dummy[8];  // reserved, 0
    TLBBlock LB;            // the field block
};
static_assert(sizeof(TLogbuchVl) == 8023);
static_assert(offsetof(TLogbuchVl, dele) == 0);
static_assert(offsetof(TLogbuchVl, autore) == 4);
static_assert(offsetof(TLogbuchVl, LBLaenge) == 8);
static_assert(offsetof(TLogbuchVl, reserve1) == 12);
static_assert(offsetof(TLogbuchVl, reserve2) == 13);
static_assert(offsetof(TLogbuchVl, abgleich) == 14);
static_assert(offsetof(TLogbuchVl, dummy) == 15);
static_assert(offsetof(TLogbuchVl, LB) == 23);

#pragma pack(pop)
