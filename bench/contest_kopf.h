// The contest header of the benchmarks: one held in memory, read in place as the header
// table does (the points benchmarks), or one stored in the header tables (the log
// benchmarks).
#pragma once

#include "contest/contestaccess.h"
#include "contest/contesttable.h"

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

// Stores the header `k` and its second header row in the header tables, both tables then
// standing on it; the log's number.
inline std::int32_t LegeKopfAn(TdbContest& kopf, TdbContest& kopfZus, const TContestKopf& k) {
    kopf.setRec(k);
    kopf.Add();
    TContestKopfZus z{};
    z.Nummer = kopf.getRecKopf().Nummer;
    kopfZus.setRec(z);
    kopfZus.Add();
    kopf.FindeNr(z.Nummer);
    kopfZus.FindeNr(z.Nummer);
    return z.Nummer;
}

} // namespace zvbench
