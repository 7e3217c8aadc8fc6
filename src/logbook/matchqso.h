// Field conditions of the logbook filters: a field code, an operator and a list of
// values (separated by ",", ";" or character 8, the lines of a file joined with
// character 8). ExecuteVergleich decides a condition for one field value in memory;
// ErstelleSQL turns it into a condition on the QSO table's columns. Both read the value
// list the same way, so a filter picks the same QSOs either way, except where noted at
// ErstelleSQL. The object keeps no state.
#pragma once

#include "logbook/projectview.h"
#include "store/sql_zusatz.h"

#include <cstdint>
#include <string>

enum enumMatchOperator : std::uint8_t {
    eMatchGleich,
    eMatchUngleich,
    eMatchGroesserAls,
    eMatchKleinerAls,
    eMatchGroesserGleich,
    eMatchKleinerGleich,
    eMatchLeer,
    eMatchNichtLeer,
    eMatchBeginntMit,
    eMatchEndetMit,
    eMatchBeginntNichtMit,
    eMatchEndetNichtMit,
    eMatchEnthaelt,
    eMatchEnthaeltNicht,
    eMatchAehnlich,
    eMatchInDatei,
    eMatchNichtInDatei
};

class ToMatchQSO {
public:
    // True when the field value meets the condition.
    static bool ExecuteVergleich(const std::string& Feldwert, const std::string& Bedingungen, int FeldNr,
                                 enumMatchOperator Op);
    // The value list and a field value as both deciders read them.
    static std::string NormiereBedingungen(const std::string& L, int f);
    static std::string NormiereFeldwert(const std::string& F, int f);
    // One field value against one condition value.
    static bool VergleicheEinzelwert(int f, const std::string& Feldwert, const std::string& v, enumMatchOperator Op);
    // Whether `text` is similar to `referenz` by the short pieces of the reference it
    // contains; the score (0..100) as a byte and as text when it is.
    static bool FuzzySimilar(const std::string& referenz, const std::string& text, std::uint8_t& score,
                             std::string& scoreText);
    static bool FuzzySimilar(const std::string& referenz, const std::string& text);

    // The condition on the project's QSO table; empty when it gives none (similarity
    // only, an empty list, no band in a band range), invalid (fehler()) when the field's
    // column name is not a plain identifier or the field has none. Unlike the memory
    // decision, "greater" and "smaller" need every value, "not empty" needs every value
    // and similarity gives no condition. Numbers (frequencies, distance) compare as
    // numbers, as in memory.
    static SQLZusatz ErstelleSQL(int FeldNr, enumMatchOperator Op, const std::string& Bedingungen,
                                 const TProjektSicht* dbProject, bool querytable = false);
};

// The process-wide matcher.
ToMatchQSO& MatchQSO();
