// The fixed QSO record of the suite's older logbook generation. Projects of that
// generation keep their QSOs in it, and every project carries one as the default values
// of a new QSO (the first part of its log-entry defaults). Stored whole, byte for byte.
#pragma once

#include "base/fieldtypes.h"
#include "base/zvstring.h"

#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)

struct TLogBuchK2000 {
    std::int32_t dele;        // deleted mark
    zvstring<14> ksCall;      // call
    zvstring<6> lcZus;        // call addition
    zvstring<6> ksLOC;        // locator
    zvstring<6> ksLocPref;    // locator prefix
    std::int32_t ksDatum;     // QSO date, day number
    std::int32_t ksUTCf;      // start time, seconds
    std::int32_t ksUTCt;      // end time, seconds
    Real48 ksFreq1_r48;       // frequency
    Real48 ksFreq2_r48;       // second frequency
    zvstring<6> ksIOTANr;     // IOTA number
    zvstring<6> ksMode;       // mode
    zvstring<10> ksRSTs;      // report sent
    zvstring<10> ksRSTr;      // report received
    zvstring<20> ksName;      // name
    zvstring<20> ksQTH;       // QTH
    zvstring<25> ksRemarks;   // remarks
    char ksQSL_w;             // QSL sent mark
    char ksQSL_r;             // QSL received mark
    zvstring<10> ksSpecial;   // special
    zvstring<6> ksEigLoc;     // own locator
    zvstring<7> _amRSTWKD;    // report of the worked station
    zvstring<6> ksDXCC;       // DXCC prefix
    zvstring<2> ksWAZ;        // CQ zone
    zvstring<2> ksITU;        // ITU zone
    zvstring<2> ksContinent;  // continent
    zvstring<10> ksMyPwr;     // own power
    zvstring<15> ksMyAnt;     // own antenna
    zvstring<15> ksMyTRX;     // own transceiver
    zvstring<2> ksState;      // US state
    zvstring<6> ksCountyKZ;   // county
    zvstring<6> ksWAE;        // WAE entity
    std::uint8_t selektiert;  // selection mark
    zvstring<6> ksSat;        // satellite
    char ksFestDXCC;          // DXCC fixed by hand
    zvstring<8> ksDOK8;       // DOK
    std::uint8_t reserve1;    // reserved: carried unchanged, 0 in new records
    char reserve2;            // reserved: carried unchanged, 0 in new records
    std::uint8_t dummy;       // filler
};
static_assert(sizeof(TLogBuchK2000) == 293);
static_assert(offsetof(TLogBuchK2000, dele) == 0);
static_assert(offsetof(TLogBuchK2000, ksCall) == 4);
static_assert(offsetof(TLogBuchK2000, lcZus) == 19);
static_assert(offsetof(TLogBuchK2000, ksLOC) == 26);
static_assert(offsetof(TLogBuchK2000, ksLocPref) == 33);
static_assert(offsetof(TLogBuchK2000, ksDatum) == 40);
static_assert(offsetof(TLogBuchK2000, ksUTCf) == 44);
static_assert(offsetof(TLogBuchK2000, ksUTCt) == 48);
static_assert(offsetof(TLogBuchK2000, ksFreq1_r48) == 52);
static_assert(offsetof(TLogBuchK2000, ksFreq2_r48) == 58);
static_assert(offsetof(TLogBuchK2000, ksIOTANr) == 64);
static_assert(offsetof(TLogBuchK2000, ksMode) == 71);
static_assert(offsetof(TLogBuchK2000, ksRSTs) == 78);
static_assert(offsetof(TLogBuchK2000, ksRSTr) == 89);
static_assert(offsetof(TLogBuchK2000, ksName) == 100);
static_assert(offsetof(TLogBuchK2000, ksQTH) == 121);
static_assert(offsetof(TLogBuchK2000, ksRemarks) == 142);
static_assert(offsetof(TLogBuchK2000, ksQSL_w) == 168);
static_assert(offsetof(TLogBuchK2000, ksQSL_r) == 169);
static_assert(offsetof(TLogBuchK2000, ksSpecial) == 170);
static_assert(offsetof(TLogBuchK2000, ksEigLoc) == 181);
static_assert(offsetof(TLogBuchK2000, _amRSTWKD) == 188);
static_assert(offsetof(TLogBuchK2000, ksDXCC) == 196);
static_assert(offsetof(TLogBuchK2000, ksWAZ) == 203);
static_assert(offsetof(TLogBuchK2000, ksITU) == 206);
static_assert(offsetof(TLogBuchK2000, ksContinent) == 209);
static_assert(offsetof(TLogBuchK2000, ksMyPwr) == 212);
static_assert(offsetof(TLogBuchK2000, ksMyAnt) == 223);
static_assert(offsetof(TLogBuchK2000, ksMyTRX) == 239);
static_assert(offsetof(TLogBuchK2000, ksState) == 255);
static_assert(offsetof(TLogBuchK2000, ksCountyKZ) == 258);
static_assert(offsetof(TLogBuchK2000, ksWAE) == 265);
static_assert(offsetof(TLogBuchK2000, selektiert) == 272);
static_assert(offsetof(TLogBuchK2000, ksSat) == 273);
static_assert(offsetof(TLogBuchK2000, ksFestDXCC) == 280);
static_assert(offsetof(TLogBuchK2000, ksDOK8) == 281);
static_assert(offsetof(TLogBuchK2000, reserve1) == 290);
static_assert(offsetof(TLogBuchK2000, reserve2) == 291);
static_assert(offsetof(TLogBuchK2000, dummy) == 292);

#pragma pack(pop)
