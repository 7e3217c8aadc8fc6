/*
 * Supplies the hook's defaults, where the two dialogs answer false and leave their arguments
 * untouched and the two print calls go on to free functions, and hands out either the installed
 * object or one static default.
 */
#include "output/ausgabefenster.h"

#include "output/allerout.h"

bool TAusgabeFenster::Wertungsstunde(std::int32_t, std::string&, std::string&) { return false; }
void TAusgabeFenster::DruckeStdDeckblatt(const TContestRec& contestRec, const TZeitraumVonBis& zvb,
                                         TdbContest& dbContestKopf, TdbContest& dbContestKopfZus) {
    ::DruckeStdDeckblatt(contestRec, zvb, dbContestKopf, dbContestKopfZus);
}
bool TAusgabeFenster::DruckeStdMultiListe(const TContestRec& contestRec, TdbContest& dbContestKopf,
                                          TdbContest& dbContestKopfZus) {
    // The leading :: is needed; without it the name finds this member.
    return ::DruckeStdMultiListe(contestRec, dbContestKopf, dbContestKopfZus);
}
bool TAusgabeFenster::Uhfteilnehmer(TUhfTeilnehmerDaten&) { return false; }

namespace {
TAusgabeFenster* installiert = nullptr;
}

TAusgabeFenster& AusgabeFenster() {
    static TAusgabeFenster standard;
    // Decided at each call, so a reference fetched before an installation still means the former
    // object.
    return installiert != nullptr ? *installiert : standard;
}
void InstalliereAusgabeFenster(TAusgabeFenster* fenster) { installiert = fenster; }
bool AusgabeFensterInstalliert() { return installiert != nullptr; }
