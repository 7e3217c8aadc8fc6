// The renumbering of the log window's engine: the run itself is TContestNeuNummerierung
// (renumbering.h); these are the engine's operations that start it.
#include "app/contestlogctrl.h"

#include "app/renumbering.h"
#include "store/sqlite_driver.h"

bool TContestLogCtrl::NummertQSOs() const { return TContestNeuNummerierung::NummertQSOs(ContestRec); }

bool TContestLogCtrl::NeuNummerierung(bool erzwingen, bool cmultianpassen) {
    Beschaeftigt beschaeftigt(*this);
    const bool ganz = TContestNeuNummerierung(*this).Lauf(erzwingen, cmultianpassen);
    // The run checks every QSO of the log: what the checks found new is the log's, not
    // claimed by a QSO being entered, and no later taking back may withdraw it.
    NeuMulties.leeren();
    return ganz;
}

std::string TContestLogCtrl::tabelle(TdbContest& t) {
    TdbTreiber* db = t.getDB();
    return db && db->SqLiteTreiber ? db->SqLiteTreiber->TabelleName : std::string();
}
