// The windows and later sections the job run reaches through one installable hook: the
// scoring-hour dialog, the cover sheet, the multiplier check list and the participant
// dialog of the EDI export. Cover sheet and multiplier list print by default; the
// dialogs cancel until the program installs the real ones.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class TdbContest;
struct TContestRec;
struct TZeitraumVonBis;

// The values of the participant dialog of the EDI export (controls by name).
struct TUhfTeilnehmerDaten {
    std::string caption;
    std::vector<std::string> sektionen;  // entries of the section list
    std::vector<std::string> baender;    // entries of the band list
    std::string pcall, ploc, padr1, padr2, psect, pband, pclub1 = "DARC", pclub2, remail;
    std::string rname, radr1, radr2, rpoco, rcoun = "DL", rcity;
    std::string mope1, mope2;
    std::string rpower, rtrx, rant;
    std::string rremarks;
    bool cspeichern = false;
};

class TAusgabeFenster {
public:
    virtual ~TAusgabeFenster() = default;
    // The scoring-hour dialog of logbook logNr; true and the two times ("hh:mm:ss") when
    // the user confirmed.
    virtual bool Wertungsstunde(std::int32_t logNr, std::string& von, std::string& bis);
    // The cover sheet of the log on the output object's device.
    virtual void DruckeStdDeckblatt(const TContestRec& contestRec, const TZeitraumVonBis& zvb,
                                    TdbContest& dbContestKopf, TdbContest& dbContestKopfZus);
    // The multiplier check list; false once it wrote something.
    virtual bool DruckeStdMultiListe(const TContestRec& contestRec, TdbContest& dbContestKopf,
                                     TdbContest& dbContestKopfZus);
    // The participant dialog with its presets in d; d receives the values; true when it
    // closed with OK.
    virtual bool Uhfteilnehmer(TUhfTeilnehmerDaten& d);
};

TAusgabeFenster& AusgabeFenster();
// Installs the windows (not owned); nullptr restores the default.
void InstalliereAusgabeFenster(TAusgabeFenster* fenster);
bool AusgabeFensterInstalliert();
