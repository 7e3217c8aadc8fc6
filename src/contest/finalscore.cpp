/*
 * Adds up the per-slot tallies of a log and picks one of four score formulas from the contest
 * record's flags. BerechneEndergebnis first forms the totals, then adjusts the multiplier for kind
 * #3, and only then computes the score, since the later formulas read the adjusted value. The text
 * functions below it format finished numbers and do not change them.
 */
#include "contest/finalscore.h"

#include "base/strings.h"

#include <algorithm>

namespace {

// The multiplier tally of band position i of the contest; 0 where the position has no band.
std::int64_t MultiDerBandposition(const TContestRec& rec, const TArrLongint255& arrMulties,
                                  std::size_t i) {
    const std::size_t slot = TallySlot(rec.BandArray[i]);
    // Slots count from 1; the range test must come before the array access.
    if (slot < 1 || slot > TArrLongint255::size()) return 0;
    return arrMulties[slot];
}

} // namespace

TEndergebnis BerechneEndergebnis(const TContestRec& rec, char contestTyp,
                                 const TArrLongint255& arrMulties, const TArrLongint255& arrPunkte,
                                 const TArrLongint255& arrQSO) {
    TEndergebnis e;
    for (std::size_t slot = 1; slot <= TArrLongint255::size(); ++slot) {
        e.multi += arrMulties[slot];
        e.punkte += arrPunkte[slot];
        e.qso += arrQSO[slot];
    }
    if (contestTyp == '\x03') {
        // Replaces the plain sum from the loop. Band tallies of 10, 8, 5, 3 and 2 give 40 + 24 + 2
        // * 10 = 84.
        e.multi = 4 * MultiDerBandposition(rec, arrMulties, 1) +
                  3 * MultiDerBandposition(rec, arrMulties, 2) +
                  2 * (MultiDerBandposition(rec, arrMulties, 3) +
                       MultiDerBandposition(rec, arrMulties, 4) +
                       MultiDerBandposition(rec, arrMulties, 5));
    }

    if (rec.MultiSet.none() || rec.nMultiMal) {
        e.score = e.punkte;
    } else if (rec.MultiSindPunkte) {
        e.score = e.multi;
    } else if (rec.MultiMalPunkteProBand) {
        // Works on the raw slots, not on e.multi. Slots with 3 multipliers and 20 points and with
        // 0 multipliers and 7 points give 60 + 7 = 67.
        for (std::size_t slot = 1; slot <= TArrLongint255::size(); ++slot) {
            const std::int64_t m = arrMulties[slot];
            const std::int64_t p = arrPunkte[slot];
            e.score += m > 0 ? m * p : p;
        }
    } else {
        if (e.multi == 0 && e.punkte > 0) e.multi = 1;
        e.score = e.multi * e.punkte;
    }
    return e;
}

std::string ZehntelText(std::int64_t wert, int stellen) {
    const std::string ganz = ToStrings::Str(static_cast<Extended>(wert) / 10, 0, 1, ',');
    // The 2 covers the comma and the decimal. A negative stellen is raised to 0 before the cast,
    // which would otherwise yield a huge width.
    const std::size_t breite = static_cast<std::size_t>(std::max(stellen, 0)) + 2;
    return ganz.size() < breite ? std::string(breite - ganz.size(), ' ') + ganz : ganz;
}

std::string ZahlText(std::int64_t wert, int stellen) {
    const std::string ganz = std::to_string(wert);
    const std::size_t breite = static_cast<std::size_t>(std::max(stellen, 0));
    return ganz.size() < breite ? std::string(breite - ganz.size(), ' ') + ganz : ganz;
}

std::string PunkteZahl(char contestTyp, std::int64_t wert) {
    return contestTyp == 'R' ? ToStrings::trim(ZehntelText(wert)) : std::to_string(wert);
}
