// The recount of a contest log without its window, and the open mark of a log
// (logrecount.h).
#include "app/logrecount.h"

#include "app/contestlogctrl.h"
#include "app/logwindowview.h"
#include "base/protocol.h"
#include "platform/sqlite_db.h"
#include "store/connections.h"
#include "store/sqlite_driver.h"

#include <string>

namespace {

// The marks: one row per logbook whose log window is open.
constexpr const char* kOffeneLogs = "VOKOFFEN";

} // namespace

bool ZaehleLogNeu(TdbContest& dbContestKopf, TdbContest& dbContestKopfZus) {
    // The opening recounts the points of every QSO, the closing the tallies per band, and
    // writes them into header and tallies row.
    TLeereLogFensterView ohneFenster;
    TContestLogCtrl log(dbContestKopf, dbContestKopfZus, ohneFenster);
    if (!log.Oeffne()) return false;
    return log.Schliesse();
}

void MerkeLogOffen(std::int32_t nr, bool offen) {
    const TConnection c = SQLiteDriverListe().Connection(eTreiberTabUserContest);
    if (!c) return;
    const std::string tabelle = zv::sqlite::quoteIdentifier(kOffeneLogs);
    try {
        if (offen) {
            c->exec("CREATE TABLE IF NOT EXISTS " + tabelle + " (Nummer INTEGER PRIMARY KEY)");
        } else if (!c->hasTable(kOffeneLogs)) {
            return;
        }
        auto st = c->prepared(offen ? "INSERT OR IGNORE INTO " + tabelle + " (Nummer) VALUES (?1)"
                                    : "DELETE FROM " + tabelle + " WHERE Nummer = ?1");
        st->bindInt(1, nr);
        st->step();
        st->reset();
    } catch (const zv::sqlite::Error& e) {
        SchreibeProtokoll("open mark of log " + std::to_string(nr) + " not " + (offen ? "set" : "cleared") + ": " +
                          e.what());
    }
}

bool LogOffenGeblieben(std::int32_t nr) {
    const TConnection c = SQLiteDriverListe().Connection(eTreiberTabUserContest);
    if (!c) return false;
    try {
        if (!c->hasTable(kOffeneLogs)) return false;
        auto st = c->prepared("SELECT count(*) FROM " + zv::sqlite::quoteIdentifier(kOffeneLogs) + " WHERE Nummer = ?1");
        st->bindInt(1, nr);
        const bool offen = st->step() && st->columnInt(0) > 0;
        st->reset();
        return offen;
    } catch (const zv::sqlite::Error& e) {
        SchreibeProtokoll("open mark of log " + std::to_string(nr) + " not read: " + e.what());
        return false;
    }
}
