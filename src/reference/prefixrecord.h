// The stored record of one entry of the main prefix list: 181 bytes, byte-exact, as the
// prefix tables of the suite hold it (the whole record is the `Rec` column). Texts are
// the fixed-capacity zvstring texts with a one-byte length; integers and floats
// little-endian. The tables over this record come with the prefix lookup.
#pragma once

#include "base/zvstring.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <type_traits>

static_assert(std::endian::native == std::endian::little, "stored records are little-endian");

#pragma pack(push, 1)
struct TPrefix {
    std::int32_t Dele;                         // reserved for the record store, written as 0
    zvstring6 Prefix;                          // stored prefix (plain, range end or wildcard)
    zvstring6 DXCC;                            // DXCC entity code
    zvstring3 Menue;                           // tells apart several entries of one prefix
    zvstring2 WAZ;                             // CQ zone
    zvstring2 ITU;                             // ITU zone
    zvstring2 Continent;
    zvstring30 Country;
    zvstring8 QSLBureau;
    zvstring6 LOC;                             // locator of the entity
    std::uint8_t globusx;
    std::uint8_t globusy;
    std::int32_t seit;                         // first day of validity (0 = always)
    std::int32_t bis;                          // last day of validity (0 = open)
    std::int32_t DXCC2bis;                     // DXCC2 is the entity up to this day
    float gLaenge;                             // longitude
    zvstring6 DXCC2;                           // former DXCC entity
    float Breite;                              // latitude
    char VonChar;                              // lower end of a range at the last position
    std::int16_t ADIFNr;
    zvstring6 wiePref;                         // resolve like this other prefix
    std::uint8_t inoff;                        // unofficial entity: 0 or 255
    std::int16_t ZeitZ;
    zvstring24 Bemerk;
    zvstring11 TKBemerk;
    std::int32_t autore;                       // auto key (row number)
    std::int32_t DXCC3bis;                     // DXCC3 is the entity up to this day
    zvstring6 DXCC3;                           // second former DXCC entity
    zvstring6 WAE;
    char sel;                                  // 'H' marks the main entry of its entity
    char istPref;                              // own/special entries: 'J' = a prefix
};
#pragma pack(pop)

static_assert(sizeof(TPrefix) == 181);
static_assert(std::is_trivially_copyable_v<TPrefix> && std::is_standard_layout_v<TPrefix>);
static_assert(offsetof(TPrefix, Dele) == 0);
static_assert(offsetof(TPrefix, Prefix) == 4);
static_assert(offsetof(TPrefix, DXCC) == 11);
static_assert(offsetof(TPrefix, Menue) == 18);
static_assert(offsetof(TPrefix, WAZ) == 22);
static_assert(offsetof(TPrefix, ITU) == 25);
static_assert(offsetof(TPrefix, Continent) == 28);
static_assert(offsetof(TPrefix, Country) == 31);
static_assert(offsetof(TPrefix, QSLBureau) == 62);
static_assert(offsetof(TPrefix, LOC) == 71);
static_assert(offsetof(TPrefix, globusx) == 78);
static_assert(offsetof(TPrefix, globusy) == 79);
static_assert(offsetof(TPrefix, seit) == 80);
static_assert(offsetof(TPrefix, bis) == 84);
static_assert(offsetof(TPrefix, DXCC2bis) == 88);
static_assert(offsetof(TPrefix, gLaenge) == 92);
static_assert(offsetof(TPrefix, DXCC2) == 96);
static_assert(offsetof(TPrefix, Breite) == 103);
static_assert(offsetof(TPrefix, VonChar) == 107);
static_assert(offsetof(TPrefix, ADIFNr) == 108);
static_assert(offsetof(TPrefix, wiePref) == 110);
static_assert(offsetof(TPrefix, inoff) == 117);
static_assert(offsetof(TPrefix, ZeitZ) == 118);
static_assert(offsetof(TPrefix, Bemerk) == 120);
static_assert(offsetof(TPrefix, TKBemerk) == 145);
static_assert(offsetof(TPrefix, autore) == 157);
static_assert(offsetof(TPrefix, DXCC3bis) == 161);
static_assert(offsetof(TPrefix, DXCC3) == 165);
static_assert(offsetof(TPrefix, WAE) == 172);
static_assert(offsetof(TPrefix, sel) == 179);
static_assert(offsetof(TPrefix, istPref) == 180);
