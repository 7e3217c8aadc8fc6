// The windows the contest-logbook actions of the catalogue open: the configuration
// dialog of a logbook, its log window and the memo tool on a text file. They belong to
// the layers above the contest folder, so the actions reach them through this hook,
// which the program installs at start. Until then (and in a build without windows) the
// default opens nothing: the dialog answers 0, the memo "cancelled".
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class TdbContest;
struct TContestRec;
namespace zv::vcl {
class TForm;
}

// The place of a tool window on the screen: left, top, right and bottom in pixels.
// gesetzt false asks the tool to choose its own place; when the tool closes it reports
// the place it had and sets gesetzt.
struct TFensterPlatz {
    bool gesetzt = false;
    std::int32_t left = 0, top = 0, right = 0, bottom = 0;
};

// What the memo tool is asked to show: the text file Dateiname under the caption, with
// the commands to save, print and mail it as asked.
struct TMemoAufruf {
    std::string caption;
    std::string Dateiname;
    bool MitSpeichern = false;
    bool MitDrucken = false;
    bool MitEMail = false;
    std::string EMailAdresse;
    std::string hinweistext;
    // The lines the file is to hold, shown in place of what it holds now (they could not
    // be written yet); OK writes them, with the user's edits, to the file.
    std::optional<std::vector<std::string>> Inhalt;
    // The caret stands at the end of the first line (else at the start of the text).
    bool CaretAmEndeDerErstenZeile = false;
};

class TContestFenster {
public:
    virtual ~TContestFenster() = default;
    // The configuration dialog of a logbook (wie: new or change; BeimEnde: after the
    // contest, with the print and export menu); the header reference on OK, else 0.
    virtual std::int32_t ZeigeContestKonfiguration(std::uint8_t wie, bool BeimEnde, char contesttyp,
                                                   TdbContest& dbContestKopf, TdbContest& dbContestKopfZus) = 0;
    // Runs the log window of logbook logNr modally.
    virtual void StarteContestLogStd(zv::vcl::TForm* VonForm, std::int32_t logNr, TContestRec* contestRec,
                                     TdbContest& dbContestKopf, TdbContest& dbContestKopfZus) = 0;
    // The modal memo tool; Position (null: the tool's own place, nothing reported back)
    // gives its place and receives the place it had when closed. True when the user
    // confirmed.
    virtual bool EingabeMemo(const TMemoAufruf& aufruf, TFensterPlatz* Position) = 0;
};

// The installed windows; the default opens nothing.
TContestFenster& ContestFenster();
// Installs the windows (not owned); nullptr restores the default.
void InstalliereContestFenster(TContestFenster* fenster);
