// The duplicate rules of the contests (TContestRec::Callbegrenzung): which earlier QSO
// makes a new one a duplicate, what the duplicate check answers, whether it warns and
// with which text. The checks of the log window search the log for candidate QSOs and
// decide with these functions; calls are compared as base calls.
//
//  0  never (no check)                       6  no check handles it
//  1  same call, band and mode               7  as 1, silent
//  2  same call on the band (kind '9': the   8  as 1, warned only while not yet marked
//     entity parts of the calls match too)   9  as 2, warned only while not yet marked
//  3  same call in the same mode class       10 as 5, warned only while not yet marked
//     (CW; SSB, USB, LSB, FM; any other)     11 same call on the same day (kind 'h': and band)
//  4  kind '6': same call, band and period   12 as 11, silent
//     (before / from 15:00); other kinds:    13 as 11, warned only while not yet marked
//     same call, band and day
//  5  same call anywhere in the log
//
// Answers of a check: rules 3 and 4 answer 0 for a duplicate and 1 for a new QSO; the
// others answer 0 for a new QSO and for a duplicate 1 (1, 2, 5, 11: warned), 2 (7, 12:
// silent) or 3 (8, 9, 10, 13).
#pragma once

#include "contest/contestrecords.h"

#include <cstdint>
#include <string>
#include <string_view>

enum class TModeKlasse { CW, Phone, Andere };
TModeKlasse ModeKlasse(std::string_view mode);

// Whether `neu` is a duplicate of the other QSO `frueher` under the rule.
bool IstDuplikatVon(std::uint8_t callbegrenzung, char contesttyp, const TContLog& frueher, const TContLog& neu);

// The check's answer for a QSO found to be a duplicate (doppelt) or new.
std::int32_t DuplikatAntwort(std::uint8_t callbegrenzung, bool doppelt);

// Whether a duplicate is warned about: never for 0, 6, 7, 12; for 8, 9, 10 and 13 only
// while the QSO is not yet marked istdoppelt; for the others always.
bool DuplikatWarnen(std::uint8_t callbegrenzung, bool schonMarkiert);

// The warning's heading text of a rule in the current language; empty for the rules
// without a warning.
std::string DuplikatMeldung(std::uint8_t callbegrenzung, char contesttyp);

// The whole warning: heading, ": " and the new call; a line break; then the earlier
// QSO's call, date "yyyy-mm-dd", time "hh:mm", band name and mode separated by blanks.
std::string DuplikatWarnung(std::uint8_t callbegrenzung, char contesttyp, const TContLog& frueher,
                            std::string_view neuerCall);
