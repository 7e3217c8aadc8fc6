// The log window's engine for the configuration tests. Its header and the configuration
// engine's cannot meet in one source (both name the save reasons), so the tests reach it
// through these.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class TdbContest;

namespace konfigtest {

// Opens the log window's engine on the logbook the tables stand on and closes it cleanly.
bool LogFensterAufUndZu(TdbContest& kopf, TdbContest& zus);
// Opens it, runs waehrend, and ends it without its closing, as a program killed with the
// log window open does.
bool LogFensterOffenGelassen(TdbContest& kopf, TdbContest& zus, const std::function<void()>& waehrend);
// The log list's sent column of every QSO of logbook nr, in the order of the list (the
// engine opened and closed for it).
std::vector<std::string> GesendetInDerLogListe(TdbContest& kopf, TdbContest& zus, std::int32_t nr);

} // namespace konfigtest
