// The configuration dialog's evaluation table as the dialog shows it when it opens again
// after the log window has closed, for the tests of the log window's engine. The two
// engines' headers cannot meet in one source (both name the save reasons), so these tests
// reach it through here.
#pragma once

#include <array>
#include <string>

class TdbContest;

namespace konfigtest {

struct TAbschlussTabelle {
    std::array<std::string, 7> qso, punkte; // the band rows, as shown
    std::string qsoTotal, punkteTotal, gesamt;
};

// The table of the dialog opened in end mode on the logbook the tables stand on (kind typ).
TAbschlussTabelle AbschlussTabelle(TdbContest& kopf, TdbContest& zus, char typ);

} // namespace konfigtest
