// The protocol object: hands a protocol text to the service objects' protocol hook,
// which writes nothing in this program (the debug protocol is SchreibeProtokoll).
#pragma once

#include "base/ssobject.h"

#include <string>

class TProtSS : public Tssobject {
public:
    void ProtFile(const std::string& s, bool erzwingen) { ssProt(s, erzwingen); }
};

// The process-wide protocol object.
extern TProtSS ProtSS;
