// The beep seam over the platform's message beep.
#pragma once

#include "platform/seams.h"

namespace zv::kit {

class QtBeeper : public seams::Beeper {
public:
    // QApplication::beep: the desktop's standard beep.
    void beep() override;
};

} // namespace zv::kit
