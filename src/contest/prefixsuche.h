// The DXCC lookup of a call on a date, as the contest rules reach it: true when the call
// resolves, with its prefix entry (DXCC, continent, zones, WAE) in `ergebnis`.
#pragma once

#include "reference/prefixrecord.h"

#include <string>

class TPrefixSuche {
public:
    virtual ~TPrefixSuche() = default;
    virtual bool FindePrefix(const std::string& call, int datum, TPrefix& ergebnis) = 0;
};
