// The duplicate rules of the contests (TContestRec::Callbegrenzung): which earlier QSO
// makes a new one a duplicate, what the duplicate check answers, whether it warns and
// with which text. The checks of the rules object (TContLogAlle, contlogalle.h) search
// the log for candidate QSOs and decide with these functions; calls are compared as
// base calls (a portable form and the plain call are one station).
//
//  0  never (no check)                       6  never (no check handles it)
//  1  same call, band and mode               7  as 1, silent
//  2  same call on the band (kind '9': the   8  as 1, warned only while not yet marked
//     entity parts of the calls match too)   9  as 2, warned only while not yet marked
//  3  same call in the same mode class       10 as 5, warned only while not yet marked
//     (CW; SSB, USB, LSB, FM; any other)     11 same call on the same day (kind 'h': and band)
//  4  kind '6': same call, band and period   12 as 11, silent
//     (before / from 15:00); kind 'o': same  13 as 11, warned only while not yet marked
//     call, band and day; other kinds: never
//  5  same call anywhere in the log
//
// Answers of a check: rules 3 and 4 answer 0 for a duplicate and 1 for a new QSO (the
// Boolean "not present"); the others answer 0 for a new QSO and for a duplicate 1 (1, 2,
// 5, 11: warned, the QSO is refused), 2 (7, 12: silent) or 3 (8, 9, 10, 13); after a 2 or
// a 3 the QSO is taken and marked as a duplicate.
#pragma once

#include "contest/contestrecords.h"

#include <cstdint>
#include <string>
#include <string_view>

enum class TModeKlasse { CW, Phone, Andere };
TModeKlasse ModeKlasse(std::string_view mode);

// Whether `neu` is a duplicate of the other QSO `frueher` under the rule.
bool IstDuplikatVon(std::uint8_t callbegrenzung, char contesttyp, const TContLog& frueher, const TContLog& neu);

// Whether the rule takes a duplicate and stores it marked (7, 8, 9, 10, 12, 13) rather
// than refusing it. Under these rules the dupe is the later QSO in time (date, time,
// number): of the QSOs of one station that are duplicates of each other, the first in
// time counts and every other is marked, whatever order they were stored in.
bool DuplikatWirdMarkiert(std::uint8_t callbegrenzung);

// Under a rule that marks (DuplikatWirdMarkiert): a text that two QSOs share exactly when
// one is a duplicate of the other (IstDuplikatVon), for sorting a log into its stations.
// Empty under any other rule.
std::string DuplikatSchluessel(std::uint8_t callbegrenzung, char contesttyp, const TContLog& q);

// The check's answer for a QSO found to be a duplicate (doppelt) or new.
std::int32_t DuplikatAntwort(std::uint8_t callbegrenzung, bool doppelt);

// Whether a duplicate is warned about: never for 0, 6, 7, 12; for 8, 9, 10 and 13 only
// while the QSO is not yet marked istdoppelt; for the others always.
bool DuplikatWarnen(std::uint8_t callbegrenzung, bool schonMarkiert);

// The first line of the warning: in a German interface the German text of the rule
// passed through TextUebersetzen, ": " and the base call of the new call; in an English
// one the English text alone. Empty for the rules without a warning (0, 6, 7, 12, and 4
// in kinds other than '6' and 'o').
std::string DuplikatMeldung(std::uint8_t callbegrenzung, char contesttyp, std::string_view neuerCall);

// The whole warning: the first line, CR LF, then the earlier QSO's call, date
// "yyyy-mm-dd", time "hh:mm", band name and mode separated by single blanks.
std::string DuplikatWarnung(std::uint8_t callbegrenzung, char contesttyp, const TContLog& frueher,
                            std::string_view neuerCall);
