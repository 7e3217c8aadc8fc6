// The final score of a contest log from its per-band tallies: the one rule shared by the
// score panel of the log window and the claimed score of the export files, so that every
// place shows the same number.
#pragma once

#include "contest/contestrec.h"
#include "contest/contlogalle.h"

#include <cstdint>
#include <string>

struct TEndergebnis {
    std::int64_t multi = 0;   // M as shown (raised to 1 when 0 with points; kind #3 weighted)
    std::int64_t punkte = 0;  // P: sum of the points tallies
    std::int64_t qso = 0;     // Q: sum of the QSO tallies
    std::int64_t score = 0;   // S
};

// M is the sum of the multiplier tallies over all slots; contest kind #3 weights the first
// five bands of the contest 4, 3, 2, 2, 2 and ignores the others. The score is P when the
// contest counts no multipliers or does not multiply; M when the multipliers are the
// points; with multipliers per band the sum over the slots of multipliers x points (the
// points alone where a slot has no multipliers); otherwise M x P, M raised to 1 when no
// multiplier was counted yet but there are points.
TEndergebnis BerechneEndergebnis(const TContestRec& rec, char contestTyp,
                                 const TArrLongint255& arrMulties, const TArrLongint255& arrPunkte,
                                 const TArrLongint255& arrQSO);

// A score kept in tenths (kind 'R'): the value divided by 10, at least `stellen` integer
// places (five unless said otherwise), a comma and one decimal ("  123,4" for 1234). A
// value with more integer figures keeps all of them: a figure a user reads is never cut.
std::string ZehntelText(std::int64_t wert, int stellen = 5);

// A whole number right-aligned in at least `stellen` places; a number with more figures
// keeps all of them ("  123" and "760644" for five places).
std::string ZahlText(std::int64_t wert, int stellen);

// Points and scores of kind 'R' are kept in tenths (15 for 1,5 points): as plain text the
// value divided by 10 with a comma and one decimal ("106,5" for 1065); every other kind
// the number as it is.
std::string PunkteZahl(char contestTyp, std::int64_t wert);
