// Renumbering of the QSO table of a log window's engine: when the numbers have gaps,
// band-change markers stand in the table, a QSO is dated before the one numbered before
// it, or the caller forces it, the table is rebuilt through the scratch table "VOLKTEMP"
// in time order (in number order when the logbook sends its QSO numbers, which then
// stay); otherwise the serial numbers per log, band and mode are recounted in place.
// Every QSO passes the engine's multiplier check once, which rebuilds the multiplier
// table. The engine's NeuNummerierung runs it. Nothing is changed unless the whole run
// succeeds; what stopped it is told once at its end (a read that fails is never taken
// for the end of the log).
#pragma once

#include <cstdint>
#include <string>

class TContestLogCtrl;
class TdbContest;
class TNeuNummerFortschritt;
class TStilleFehler;
struct TContestRec;

class TContestNeuNummerierung {
public:
    explicit TContestNeuNummerierung(TContestLogCtrl& ctrl) : c_(ctrl) {}

    // Puts the table and serial numbers right: erzwingen forces the rebuild,
    // cmultianpassen lets the multiplier check rewrite CMulti. False when the run stopped
    // on a damaged file (told).
    bool Lauf(bool erzwingen, bool cmultianpassen);
    // Whether the table must be rebuilt (otherwise it is only recounted). A walk that
    // fails answers from what it read; the run notices the failure and changes nothing.
    bool NeuaufbauNoetig(bool erzwingen);
    // Whether a run that is not forced would change the log: the table must be rebuilt
    // (NeuaufbauNoetig), or the serial numbers do not run as the recount in place gives
    // them. A walk that fails answers true: the run reads the log again and tells what
    // stopped it.
    bool AendertLog();
    // Whether the logbook sends its overall QSO number (then the table numbers stay).
    static bool NummertQSOs(const TContestRec& rec);

private:
    // Whether the table is out of the order the rebuild gives it (never for a logbook that
    // sends its QSO numbers: its numbers stay). A walk that fails answers from what it read.
    bool ungeordnet();
    // How a run ended: done; stopped before anything was changed; the scratch table
    // could not be built; the QSO table could not be written anew (rolled back).
    enum class TLaufEnde : std::uint8_t { Fertig, Abbruch, Temp, Neuaufbau };
    TLaufEnde neuAufbau(TdbContest& ziel, bool nummert, bool cmultianpassen, TNeuNummerFortschritt& fortschritt,
                        TStilleFehler& still);
    TLaufEnde zaehleNeu(TdbContest& ziel, bool nummert, bool cmultianpassen, TNeuNummerFortschritt& fortschritt,
                        const TStilleFehler& still);
    // Whether every run checks the multiplier columns of each QSO anew, also where the
    // table is in order and is only recounted (kind 'p', whose QSOs are not numbered).
    bool SpaltenJedesMal() const;
    // Ends the phase: after a failure it is rolled back, else committed; false when the
    // table stays as it was.
    static bool schliessePhase(TdbContest& ziel, bool fehler);
    // Tells once what became of the log after a run that did not finish: a refused read
    // (the log as it was, tried again at the next run), a damaged file (with its name),
    // or the failure held back as the table layer shows it and what it stopped.
    static void melde(TLaufEnde ende, const TStilleFehler& still, TdbContest& ziel);

    TContestLogCtrl& c_;
};
