// The message seam over the kit's message windows.
#pragma once

#include "platform/seams.h"

namespace zv::kit {

class QtMessageDialogs : public seams::MessageDialogs {
public:
    bool show(const seams::MessageRequest& request) override;
};

} // namespace zv::kit
