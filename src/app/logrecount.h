// The recount of a contest log without its window: the log window's engine opened and
// closed on the logbook, as the log window does it when it opens and closes. Kept apart
// from the callers' headers (the configuration engine names its save reasons as the log
// window's engine does).
#pragma once

class TdbContest;

// The points of every QSO, the tallies per band and the header and tallies row written;
// dbContestKopf and dbContestKopfZus stand on the logbook's rows and hold what was written.
// True when header and tallies were written; a failure is told by the log's engine.
bool ZaehleLogNeu(TdbContest& dbContestKopf, TdbContest& dbContestKopfZus);
