// The contest header of the points benchmarks: one header held in memory, read in place
// as the header table does.
#pragma once

#include "contest/contestaccess.h"

#include <cstdint>

namespace zvbench {

class KopfImSpeicher : public TContestKopfZugriff {
public:
    TContestKopf k{};
    TContestKopf getRecKopf() const override { return k; }
    const TContestKopf& leseKopf() const override { return k; }
    void setRecKopf(const TContestKopf& n) override { k = n; }
    bool FindByRef(std::int32_t) override { return true; }
    bool ChangeKopf() override { return true; }
};

} // namespace zvbench
