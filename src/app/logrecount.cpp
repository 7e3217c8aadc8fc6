// The recount of a contest log without its window (logrecount.h).
#include "app/logrecount.h"

#include "app/contestlogctrl.h"
#include "app/logwindowview.h"

bool ZaehleLogNeu(TdbContest& dbContestKopf, TdbContest& dbContestKopfZus) {
    // The opening recounts the points of every QSO, the closing the tallies per band, and
    // writes them into header and tallies row.
    TLeereLogFensterView ohneFenster;
    TContestLogCtrl log(dbContestKopf, dbContestKopfZus, ohneFenster);
    if (!log.Oeffne()) return false;
    return log.Schliesse();
}
