// The recount of a contest log without its window: the log window's engine opened and
// closed on the logbook, as the log window does it when it opens and closes. Kept apart
// from the callers' headers (the configuration engine names its save reasons as the log
// window's engine does). Also the mark of a log whose window is open: set at the
// engine's opening, cleared at its closing, so a log the program left open (killed with
// its window open) is known at the next start by the mark that stayed.
#pragma once

#include <cstdint>

class TdbContest;

// The points of every QSO, the tallies per band and the header and tallies row written;
// dbContestKopf and dbContestKopfZus stand on the logbook's rows and hold what was written.
// True when header and tallies were written; a failure is told by the log's engine.
bool ZaehleLogNeu(TdbContest& dbContestKopf, TdbContest& dbContestKopfZus);

// Sets (offen) or clears the open mark of logbook nr, in the contest file beside its log.
// A mark that cannot be written is noted in the program's protocol only: the log works
// without it.
void MerkeLogOffen(std::int32_t nr, bool offen);
// Whether logbook nr carries the open mark: its window was not closed, so the totals of
// its header and tallies row may lag behind its QSOs.
bool LogOffenGeblieben(std::int32_t nr);
