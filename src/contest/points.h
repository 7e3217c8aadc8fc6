// The points of a contest QSO: BerechnePunkte applies the two common guards (a QSO
// marked as dupe, a call shorter than three characters) and hands the QSO to the points
// rule of the contest kind (catalogue.h). The result goes into the 16-bit field
// TContLog::Pkt, so it is clamped into 0..65535 here, for every rule (negative gives 0).
// Also the small tests several rules share.
#pragma once

#include "contest/catalogue.h"
#include "contest/contestaccess.h"
#include "contest/contestrec.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// The points method the log window hands to the shared contest logic: the points of the
// QSO in the edit record of the QSO object. The prefix tables may be null.
using TBerechnePunkteFunc =
    std::function<std::int32_t(const TContestRec& contestrec, TContestKopfZugriff& dbContestKopf,
                               TContestQSOZugriff& dbContestQSO, TdbPrefix* dPrefix, TdbPrefix* dbPrefixEig,
                               TdbPrefix* dbPrefixSpezial)>;

// Points of the current QSO of dbContestQSO by the rule of kind contesttyp (the kind of
// the log window's own header). 0 for a dupe-marked QSO, a call of fewer than three
// characters and a character that is no kind of the catalogue; otherwise the rule's
// result clamped into 0..65535.
std::int32_t BerechnePunkte(char contesttyp, const TContestRec& contestrec, TContestKopfZugriff& dbContestKopf,
                            TContestQSOZugriff& dbContestQSO, TdbPrefix* dPrefix, TdbPrefix* dbPrefixEig,
                            TdbPrefix* dbPrefixSpezial, TContLogAlle* contlogalle = nullptr);

// The points method of a log window: asks contestTyp for the kind at every call (the
// window's current header) and passes its shared contest rules to the kinds that use them.
// A QSO on a band the contest does not have scores 0 in the log.
TBerechnePunkteFunc PunkteMethode(std::function<char()> contestTyp, TContLogAlle* contlogalle);

// A points value as the 16-bit points field holds it: below 0 gives 0, above 65535 gives 65535.
std::int32_t PunkteKappen(std::int64_t punkte);

// The QSO's DOK: DOK1 followed by DOK2 (at most 8 characters).
std::string QSODOK(const TContLog& qso);

// Club and special stations: the built-in special call; D + one of A, C, F, K, L, N, O
// + "0" (at least three characters); D + Q or R (at least three characters); or exactly
// four characters, D + one of A to R.
bool IstClubStation(std::string_view call);
// Whether the log holds another QSO with the current QSO's DOK that counts before it: the
// first in time of those not marked as dupes (FindeErstenDOK) is another QSO.
bool IstDOKSchonVorhanden(TContestQSOZugriff& dbContestQSO);
// Whether the points of a QSO in contest kind typ read whether its DOK is in the log
// before it (IstDOKSchonVorhanden): a QSO stored earlier in time moves them.
bool PunkteLesenErstenDOK(char contesttyp);
// The QSO's DOK is one of the non-empty entries of DOKPunkteArray.
bool IstPunkteDOK(const TContestRec& contestrec, const TContestQSOZugriff& dbContestQSO);
// The QSO's DOK has three characters: a letter of DistriktPunkteArray and two digits.
bool IstPunkteDistrikt(const TContestRec& contestrec, const TContestQSOZugriff& dbContestQSO);
// The QSO's DOK equals the header's own DOK exactly, and that DOK is not empty.
bool IstEigenerDOK(const TContestKopfZugriff& dbContestKopf, const TContestQSOZugriff& dbContestQSO);
