/*
 * Holds one process-wide pointer to the window hook, preset to an object that does nothing, so
 * callers get a usable reference without a null test.
 */
#include "contest/contestfenster.h"

namespace {

// Opens nothing and answers "cancelled".
class TKeineFenster : public TContestFenster {
public:
    std::int32_t ZeigeContestKonfiguration(std::uint8_t, bool, char, TdbContest&, TdbContest&) override { return 0; }
    void StarteContestLogStd(zv::vcl::TForm*, std::int32_t, TContestRec*, TdbContest&, TdbContest&) override {}
    bool EingabeMemo(const TMemoAufruf&, TFensterPlatz*) override { return false; }
};

TKeineFenster gKeineFenster;
TContestFenster* gFenster = &gKeineFenster;

} // namespace

TContestFenster& ContestFenster() { return *gFenster; }

// An installed object must stay alive until another one or nullptr replaces it.
void InstalliereContestFenster(TContestFenster* fenster) { gFenster = fenster ? fenster : &gKeineFenster; }
