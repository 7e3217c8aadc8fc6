// The program's contest windows with the configuration dialog in place of the name-only
// stand-in, for the tests that walk the program's road (the dialog's header and the log
// window's cannot be included in one file).
#include "app/contestbrow.h"
#include "app/contestkonfig.h"
#include "app/programmfenster.h"
#include "program_road_fenster.h"
#include "support/seam_guard.h"

namespace {

struct FensterMitKonfig : TProgrammFenster {
    TKonfigContestFenster konfig;
    std::int32_t ZeigeContestKonfiguration(std::uint8_t wie, bool BeimEnde, char contesttyp, TdbContest& k,
                                           TdbContest& z) override {
        konfig.SetzeContestRec(ContestBrow && ContestBrow->ContestBrowCtrl ? &ContestBrow->ContestBrowCtrl->ContestRec
                                                                            : nullptr);
        return konfig.ZeigeContestKonfiguration(wie, BeimEnde, contesttyp, k, z);
    }
};

} // namespace

std::unique_ptr<TContestFenster> apptest::FensterMitKonfiguration() { return std::make_unique<FensterMitKonfig>(); }

void apptest::ScriptedDialogeZurueck() {
    zv::seams::install(&zvtest::messages());
    zv::seams::install(&zvtest::fileDialogs());
    zv::seams::install(&zvtest::shell());
    zv::seams::install(&zvtest::progress());
    zv::seams::install(&zvtest::beeper());
    zv::seams::install(&zvtest::fontDialog());
}
