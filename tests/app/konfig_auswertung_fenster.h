// The evaluation table of the logbook's dialog as it shows, for the log window's tests.
// The dialog's header and the log window engine's cannot meet in one source (both name the
// save reasons), so the log window's tests reach the dialog through this.
#pragma once

#include <array>
#include <string>

class TdbContest;

namespace konfigtest {

// One figure of the table: its text and whether it stands whole in its label (no "*",
// the text no wider than the label).
struct TGezeigteZahl {
    std::string text;
    bool ganz = false;
};
struct TGezeigteAuswertung {
    std::array<TGezeigteZahl, 7> qso, punkte;
    TGezeigteZahl punkteTotal, gesamt;
};

// The dialog of logbook kind typ opened in end mode on the logbook the tables stand on,
// shown, read and closed; with png, a picture of it is kept in that file.
TGezeigteAuswertung AuswertungImDialog(TdbContest& kopf, TdbContest& zus, char typ, const std::string& png = {});

} // namespace konfigtest
