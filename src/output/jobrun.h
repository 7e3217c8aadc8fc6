// The print and export job run: turns one job of the print menu into output. It decides
// the scoring period, opens the device through the output object, runs the sections the
// job consists of (cover sheet, multiplier check list, band log, QSO list or one export
// format), closes the file, shows the completion notice and the memo, and always
// releases printer and file.
#pragma once

#include "output/allerout.h"

#include <cstdint>
#include <string>

class TdbContest;

// Runs job J for the logbook whose header dbContestKopf holds (tallies in
// dbContestKopfZus); contestRec is the live rules record of the log.
void DruckeContestJob(enumDruckContest J, const TContestRec& contestRec, TdbContest& dbContestKopf,
                      TdbContest& dbContestKopfZus);

// The list run: one whole-log section, or with nachBand one section per band of the
// contest. False once a section was written.
bool DruckeStdListe(const TContestRec& contestRec, const TZeitraumVonBis& zvb, TdbContest& dbContestKopf,
                    TdbContest& dbContestKopfZus, const std::string& edoktext, const std::string& ebandtext,
                    const std::string& epwrtext, const std::string& etrxtext, const std::string& eanttext,
                    std::uint8_t eeinmannitemindex, bool nachBand);
bool DruckeStdBandliste(const TContestRec& contestRec, const TZeitraumVonBis& zvb, TdbContest& dbContestKopf,
                        TdbContest& dbContestKopfZus);
