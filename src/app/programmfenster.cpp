/*
 * Makes a new contest logbook from a typed name and passes the opening of the log window on to a
 * free function. For a new logbook the name is asked first, then the contest record is taken from
 * the main window if there is one, and header and tallies row are stored. Both steps work on the
 * caller's two table objects, whose current rows are replaced once a name is accepted.
 */
#include "app/programmfenster.h"

#include "app/contestbrow.h"
#include "app/contestlogstd.h"
#include "base/dates.h"
#include "base/strings.h"
#include "base/texttable.h"
#include "browse/tooldialogs.h"
#include "contest/contestfkt.h"
#include "store/setups.h"

namespace {

// A date of the contest record ("yyyy-mm-dd" or "dd.mm.yyyy"); 0 when there is none.
std::int32_t datum(const std::string& s) {
    if (s.empty()) return 0;
    const int d = ToDates::DateStringToDate(s, "yyyy-mm-dd");
    // A result of 0 or below becomes 0, the same value an empty text gives.
    return d > 0 ? d : 0;
}

std::int32_t zeit(const std::string& s) {
    if (s.empty()) return 0;
    const int t = ToDates::TimeStringToTime(s, "HH:MM:SS");
    return t > 0 ? t : 0;
}

} // namespace

std::int32_t TProgrammFenster::NeuerKopf(const std::string& name, char contesttyp, const TContestRec* rec,
                                         TdbContest& dbContestKopf, TdbContest& dbContestKopfZus) {
    dbContestKopf.Clear();
    dbContestKopfZus.Clear();
    TContestKopf k = dbContestKopf.getRecKopf();
    k.Name = name;
    k.MLOC = Setups().getEigDaten()->EigLoc.str().substr(0, 6);
    // Trimmed before the cut, so leading spaces don't use up the twelve characters.
    k.Call = ToStrings::_TrimSpaces(Setups().GetGlobCall(false, false)).substr(0, 12);
    k.EinMann = 1;
    k.PunktepKm = 1;
    k.typ = contesttyp;
    k.DatumAuto = 1;
    k.ZeitAuto = 1;
    k.Kategorie = 'D';
    k.InsideDL = 1;
    k.aktRSTs = 0;
    k.aktRSTr = 0;
    k.nurCall = 0;
    // Without a record the four fields keep what Clear left in them.
    if (rec) {
        k.DatumVon = datum(rec->DatumVon);
        k.DatumBis = datum(rec->Datumbis);
        k.ZeitVon = zeit(rec->zeitvon);
        k.ZeitBis = zeit(rec->zeitbis);
    }
    dbContestKopf.setRec(k);
    if (!dbContestKopf.Add()) return 0;
    const std::int32_t ref = dbContestKopf.getWorkRefNr();
    // A 0 from here comes after the header was already added.
    if (!TContestFkt::TestKopfZus(ref, dbContestKopf, dbContestKopfZus)) return 0;
    return ref;
}

std::int32_t TProgrammFenster::ZeigeContestKonfiguration(std::uint8_t wie, bool BeimEnde, char contesttyp,
                                                         TdbContest& dbContestKopf, TdbContest& dbContestKopfZus) {
    // Tested before wie, so the end of a contest gives 0 even for an existing header.
    if (BeimEnde) return 0;
    if (wie != 0) return dbContestKopf.getWorkRefNr();
    std::string name;
    if (!ToolsFkt().EingabeZeile("Contest", TextUebersetzen("Name des Logbuchs"), name, "", false, 0, 25)) return 0;
    name = ToStrings::_TrimSpaces(name);
    // A name of blanks only counts as cancelled, and neither table has been touched yet.
    if (name.empty()) return 0;
    const TContestRec* rec = ContestBrow && ContestBrow->ContestBrowCtrl ? &ContestBrow->ContestBrowCtrl->ContestRec
                                                                         : nullptr;
    return NeuerKopf(name, contesttyp, rec, dbContestKopf, dbContestKopfZus);
}

// The leading :: picks the free function; without it the method would call itself endlessly.
void TProgrammFenster::StarteContestLogStd(zv::vcl::TForm* VonForm, std::int32_t logNr, TContestRec* contestRec,
                                           TdbContest& dbContestKopf, TdbContest& dbContestKopfZus) {
    ::StarteContestLogStd(VonForm, logNr, contestRec, dbContestKopf, dbContestKopfZus);
}
