// The stored records of the prefix tables, byte-exact, as the tables of the suite hold
// them (the whole record is the `Rec` column): TPrefix, one entry of the main list (181
// bytes); TPrefixEig, one entry of the own-prefix or special-call table (the same layout
// with the prefix or call in two parts); TPrefixPos, the map position of a prefix; TADIF,
// the colour of an ADIF entity. Texts are the fixed-capacity zvstring texts with a
// one-byte length; integers and floats little-endian.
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

// One entry of the own-prefix or special-call table. The layout is that of TPrefix, so an
// entry can be handed on as a TPrefix unchanged; only two fields differ: Prefix1 followed
// by PrefixZus holds a prefix or a whole call of up to 14 characters.
#pragma pack(push, 1)
struct TPrefixEig {
    std::int32_t Dele;
    zvstring6 Prefix1;                         // first 6 characters of the prefix or call
    zvstring6 DXCC;
    zvstring3 Menue;
    zvstring2 WAZ;
    zvstring2 ITU;
    zvstring2 Continent;
    zvstring30 Country;
    zvstring8 PrefixZus;                       // characters 7 to 14 of the prefix or call
    zvstring6 LOC;
    std::uint8_t globusx;
    std::uint8_t globusy;
    std::int32_t seit;
    std::int32_t bis;
    std::int32_t DXCC2bis;
    float gLaenge;
    zvstring6 DXCC2;
    float Breite;
    char VonChar;
    std::int16_t ADIFNr;
    zvstring6 wiePref;
    std::uint8_t inoff;
    std::int16_t ZeitZ;
    zvstring24 Bemerk;
    zvstring11 TKBemerk;
    std::int32_t autore;
    std::int32_t DXCC3bis;
    zvstring6 DXCC3;
    zvstring6 WAE;
    char sel;
    char istPref;                              // 'J': a prefix for every call beginning with it
};

// The map position of a prefix.
struct TPrefixPos {
    std::int32_t dele;
    std::int32_t autore;
    zvstring6 prefix;
    std::int32_t zoom;
    std::int32_t posoffsetx;
    std::int32_t posoffsety;
    std::int32_t groesse;
    float long_;                               // "long" in the stored layout
    float lat;
    zvstring6 DXCC;
    zvstring3 Menue;
    std::int32_t adif;
    std::uint8_t dummy[5];
};

// The colour of an ADIF entity.
struct TADIF {
    std::int32_t Dele;
    std::int32_t Nr;                           // ADIF entity number
    std::uint8_t Farbe;
    std::uint8_t dummy[500];
};
#pragma pack(pop)

static_assert(sizeof(TPrefixEig) == sizeof(TPrefix));
static_assert(std::is_trivially_copyable_v<TPrefixEig> && std::is_standard_layout_v<TPrefixEig>);
static_assert(offsetof(TPrefixEig, Prefix1) == offsetof(TPrefix, Prefix));
static_assert(offsetof(TPrefixEig, DXCC) == offsetof(TPrefix, DXCC));
static_assert(offsetof(TPrefixEig, Menue) == offsetof(TPrefix, Menue));
static_assert(offsetof(TPrefixEig, Country) == offsetof(TPrefix, Country));
static_assert(offsetof(TPrefixEig, PrefixZus) == offsetof(TPrefix, QSLBureau));
static_assert(offsetof(TPrefixEig, LOC) == offsetof(TPrefix, LOC));
static_assert(offsetof(TPrefixEig, seit) == offsetof(TPrefix, seit));
static_assert(offsetof(TPrefixEig, VonChar) == offsetof(TPrefix, VonChar));
static_assert(offsetof(TPrefixEig, ADIFNr) == offsetof(TPrefix, ADIFNr));
static_assert(offsetof(TPrefixEig, wiePref) == offsetof(TPrefix, wiePref));
static_assert(offsetof(TPrefixEig, Bemerk) == offsetof(TPrefix, Bemerk));
static_assert(offsetof(TPrefixEig, autore) == offsetof(TPrefix, autore));
static_assert(offsetof(TPrefixEig, DXCC3) == offsetof(TPrefix, DXCC3));
static_assert(offsetof(TPrefixEig, WAE) == offsetof(TPrefix, WAE));
static_assert(offsetof(TPrefixEig, sel) == offsetof(TPrefix, sel));
static_assert(offsetof(TPrefixEig, istPref) == offsetof(TPrefix, istPref));

static_assert(sizeof(TPrefixPos) == 59);
static_assert(offsetof(TPrefixPos, autore) == 4);
static_assert(offsetof(TPrefixPos, prefix) == 8);
static_assert(offsetof(TPrefixPos, zoom) == 15);
static_assert(offsetof(TPrefixPos, posoffsetx) == 19);
static_assert(offsetof(TPrefixPos, posoffsety) == 23);
static_assert(offsetof(TPrefixPos, groesse) == 27);
static_assert(offsetof(TPrefixPos, long_) == 31);
static_assert(offsetof(TPrefixPos, lat) == 35);
static_assert(offsetof(TPrefixPos, DXCC) == 39);
static_assert(offsetof(TPrefixPos, Menue) == 46);
static_assert(offsetof(TPrefixPos, adif) == 50);
static_assert(offsetof(TPrefixPos, dummy) == 54);

static_assert(sizeof(TADIF) == 509);
static_assert(offsetof(TADIF, Nr) == 4);
static_assert(offsetof(TADIF, Farbe) == 8);
static_assert(offsetof(TADIF, dummy) == 9);
