// The warnings an entry check gives for a QSO it marks as a dupe, answered while a test
// types or imports a log that holds dupes: whether and how often they are shown is no
// matter of the figures such a test looks at. Every other dialog goes on to the test's
// own script.
#pragma once

#include "platform/seams.h"
#include "support/seam_guard.h"

#include <string>
#include <utility>

namespace apptest {

class DuplikatWarnungen : public zv::seams::MessageDialogs {
public:
    // Warnings that name call (the dupe's earlier QSO) are answered here while this lives.
    explicit DuplikatWarnungen(std::string call) : call_(std::move(call)) { zv::seams::install(this); }
    ~DuplikatWarnungen() override { zv::seams::install(&zvtest::messages()); }
    DuplikatWarnungen(const DuplikatWarnungen&) = delete;
    DuplikatWarnungen& operator=(const DuplikatWarnungen&) = delete;

    bool show(const zv::seams::MessageRequest& r) override {
        if (r.kind == zv::seams::MessageKind::Warning && r.text.find(call_ + " ") != std::string::npos) {
            ++gezeigt;
            return false;
        }
        return zvtest::messages().show(r);
    }
    int gezeigt = 0;

private:
    std::string call_;
};

} // namespace apptest
