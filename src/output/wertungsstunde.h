// The best scoring hour of a log whose contest counts only one hour: every one-hour
// window starting on a whole minute between 08:00 and 17:00 is scored, the best one is
// proposed (the earliest of equal ones), and each window gives one line for the dialog's
// decision aid.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class TdbContest;

struct TWertungsstunde {
    std::string von = "00:00:00", bis = "00:59:59";  // the proposal ("hh:mm:ss")
    std::vector<std::string> zeilen;                 // "hh:mm:ss -> hh:mm:ss = sum", 541 lines
};

// One walk over the QSO table of the log: the points of every QSO go to all windows that
// hold its time of day, whatever its date.
TWertungsstunde BerechneWertungsstunde(TdbContest& dbContestQSO);
