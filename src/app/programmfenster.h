// The contest windows of the program behind the hook of the contest actions: the log
// window, the memo tool, and a stand-in for the configuration dialog until that dialog
// takes its place behind the same hook. The stand-in asks only for the logbook's name
// and gives a new header the defaults of a new logbook and the contest's dates; for a
// change it confirms the header as it is, and after the contest it shows nothing.
#pragma once

#include "browse/memo.h"
#include "contest/contestfenster.h"

class TProgrammFenster : public TContestFenster {
public:
    std::int32_t ZeigeContestKonfiguration(std::uint8_t wie, bool BeimEnde, char contesttyp, TdbContest& dbContestKopf,
                                           TdbContest& dbContestKopfZus) override;
    void StarteContestLogStd(zv::vcl::TForm* VonForm, std::int32_t logNr, TContestRec* contestRec,
                             TdbContest& dbContestKopf, TdbContest& dbContestKopfZus) override;
    bool EingabeMemo(const TMemoAufruf& aufruf, TFensterPlatz* Position) override {
        return werkzeuge_.EingabeMemo(aufruf, Position);
    }

    // A new header of kind contesttyp named name with the defaults of a new logbook and
    // the dates of the contest record (when it has them); its tallies row is made too.
    // The header reference, 0 when it could not be stored.
    static std::int32_t NeuerKopf(const std::string& name, char contesttyp, const TContestRec* rec,
                                  TdbContest& dbContestKopf, TdbContest& dbContestKopfZus);

private:
    TToolsContestFenster werkzeuge_;
};
