// The byte ranges of the settings records that saving never writes: the bytes that
// belong to the suite's other programs, the record header and the few fields this
// program reads but does not write back.
#pragma once

#include "store/setuprecords.h"

#include <cstddef>

struct Bereich {
    std::size_t von, laenge;
};
#define FREI(T, f) Bereich{offsetof(T, f), sizeof(T::f)}

// The bytes of the main record that saving never writes.
inline const Bereich kVoUnberuehrt[] = {
    FREI(TSetupVo, dele),           FREI(TSetupVo, autore),         FREI(TSetupVo, DesktopColor_),
    FREI(TSetupVo, DesktopColorVO5), FREI(TSetupVo, _frei8),        FREI(TSetupVo, _frei701),
    FREI(TSetupVo, _frei791),       FREI(TSetupVo, _frei1784),      FREI(TSetupVo, _frei1799),
    FREI(TSetupVo, _frei2753),      FREI(TSetupVo, _frei3196),      FREI(TSetupVo, _frei3415),
    FREI(TSetupVo, _frei3476),      FREI(TSetupVo, _frei3485),      FREI(TSetupVo, _frei3500),
    FREI(TSetupVo, _frei3504),      FREI(TSetupVo, _frei3509),      FREI(TSetupVo, _frei3524)};

// The bytes of the extra record that saving never writes.
inline const Bereich kZusUnberuehrt[] = {
    FREI(TSetupVoZus, dele),       FREI(TSetupVoZus, autore),      FREI(TSetupVoZus, nLockwindow),
    FREI(TSetupVoZus, _frei2046),  FREI(TSetupVoZus, _frei2179),   FREI(TSetupVoZus, _frei2662),
    FREI(TSetupVoZus, _frei2678),  FREI(TSetupVoZus, _frei4222),   FREI(TSetupVoZus, _frei4241),
    FREI(TSetupVoZus, _frei4282),  FREI(TSetupVoZus, _frei4528),   FREI(TSetupVoZus, _frei5843),
    FREI(TSetupVoZus, _frei6033),  FREI(TSetupVoZus, _frei6035),   FREI(TSetupVoZus, _frei6152),
    FREI(TSetupVoZus, _frei34019), FREI(TSetupVoZus, _frei34347),  FREI(TSetupVoZus, _frei34427),
    FREI(TSetupVoZus, _frei34440), FREI(TSetupVoZus, _frei34508),  FREI(TSetupVoZus, _frei34511),
    FREI(TSetupVoZus, _frei34532), FREI(TSetupVoZus, _frei34599),  FREI(TSetupVoZus, _frei34605),
    FREI(TSetupVoZus, _frei34813), FREI(TSetupVoZus, _frei35291),  FREI(TSetupVoZus, _frei35336),
    FREI(TSetupVoZus, _frei35362), FREI(TSetupVoZus, _frei35375),  FREI(TSetupVoZus, _frei35392),
    FREI(TSetupVoZus, _frei35420), FREI(TSetupVoZus, _frei35496),  FREI(TSetupVoZus, _frei35734),
    FREI(TSetupVoZus, _frei38651)};

#undef FREI
