/*
 * Drives the log window's engine with an empty view, each function building its own engine on the
 * caller's tables.
 */
#include "konfig_logwindow.h"

#include "app/contestlogctrl.h"
#include "app/logwindowview.h"
#include "contest/contesttable.h"

namespace konfigtest {

bool LogFensterAufUndZu(TdbContest& kopf, TdbContest& zus) {
    TLeereLogFensterView ohneFenster;
    TContestLogCtrl log(kopf, zus, ohneFenster);
    // Schliesse runs only after a successful Oeffne; false means either step failed.
    return log.Oeffne() && log.Schliesse();
}

bool LogFensterOffenGelassen(TdbContest& kopf, TdbContest& zus, const std::function<void()>& waehrend) {
    TLeereLogFensterView ohneFenster;
    TContestLogCtrl log(kopf, zus, ohneFenster);
    if (!log.Oeffne()) return false;
    // No Schliesse follows, so log just goes out of scope after waehrend returns.
    waehrend();
    return true;
}

std::vector<std::string> GesendetInDerLogListe(TdbContest& kopf, TdbContest& zus, std::int32_t nr) {
    TLeereLogFensterView ohneFenster;
    TContestLogCtrl log(kopf, zus, ohneFenster);
    std::vector<std::string> r;
    // A failed opening gives an empty list, just like a logbook without QSOs.
    if (!log.Oeffne()) return r;
    TdbContest t(enumContest::eContestQSO, nr, eTreiberSQLite);
    for (bool ok = t.Erste(4, eDBLimitAll); ok; ok = t.Naechste(true, true)) r.push_back(log.SpaltenText("RSTs", t));
    log.Schliesse();
    return r;
}

} // namespace konfigtest
