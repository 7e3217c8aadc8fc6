// Renumbering of the QSO table of a log window's engine: when the numbers have gaps,
// band-change markers stand in the table, a QSO is dated before the one numbered before
// it, or the caller forces it, the table is rebuilt through the scratch table "VOLKTEMP"
// in time order (in number order when the logbook sends its QSO numbers, which then
// stay); otherwise the serial numbers per log, band and mode are recounted in place.
// Every QSO passes the engine's multiplier check once, which rebuilds the multiplier
// table. The engine's NeuNummerierung runs it.
#pragma once

#include <string>

class TContestLogCtrl;
class TdbContest;
class TNeuNummerFortschritt;
struct TContestRec;

class TContestNeuNummerierung {
public:
    explicit TContestNeuNummerierung(TContestLogCtrl& ctrl) : c_(ctrl) {}

    // Puts the table and serial numbers right: erzwingen forces the rebuild,
    // cmultianpassen lets the multiplier check rewrite CMulti.
    void Lauf(bool erzwingen, bool cmultianpassen);
    // Whether the table must be rebuilt (otherwise it is only recounted).
    bool NeuaufbauNoetig(bool erzwingen);
    // Whether the logbook sends its overall QSO number (then the table numbers stay).
    static bool NummertQSOs(const TContestRec& rec);

private:
    bool neuAufbau(TdbContest& ziel, bool nummert, bool cmultianpassen, TNeuNummerFortschritt& fortschritt);
    bool zaehleNeu(TdbContest& ziel, bool nummert, TNeuNummerFortschritt& fortschritt);
    // Tells the user that writing the QSO table anew failed (the table stays as it was).
    static void meldeFehler(TdbContest& ziel);
    // Ends the phase: after a failed write it is rolled back, else committed; a failure
    // is told and leaves the table as it was.
    static bool schliessePhase(TdbContest& ziel, bool fehler);

    TContestLogCtrl& c_;
};
