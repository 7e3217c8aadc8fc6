// A logbook's locator in its configuration dialog: the locator typed is checked, a new
// logbook and one without a locator take it, and an existing logbook takes a changed one
// (a typo at creation, a corrected square). Where the logbook holds QSOs the user is
// asked first: their distances are measured from the logbook's locator and their points
// follow from them, so on Yes the distances are stored with the header and the log is
// recounted as its log window recounts it; on No nothing is stored.
#include "app/konfigctrl.h"

#include "app/konfigctrl_text.h"
#include "app/logrecount.h"
#include "base/messages.h"
#include "base/strings.h"
#include "base/texttable.h"
#include "contest/contlogalle.h"
#include "contest/contestcolumns.h"
#include "contest/contesttable.h"
#include "contest/rulehelpers.h"
#include "platform/seams.h"
#include "platform/sqlite_db.h"
#include "reference/locator.h"
#include "store/connections.h"
#include "store/setups.h"
#include "store/sqlite_driver.h"

#include <memory>
#include <sqlite3.h>

using zv::konfig::Links;

namespace {

// A locator the distances can be measured from: four or six characters, each valid for
// its place.
bool GueltigerLocator(const std::string& loc) {
    return (loc.size() == 4 || loc.size() == 6) && ToLocator::CheckLocPrim(loc);
}

// The QSOs of logbook nr (band-change markers are no QSOs), counted in its table; a log
// that has no table yet holds none (nothing is made here). -1 when the file cannot be
// read: one message says so, and that nothing was saved.
std::int64_t QSOZahl(std::int32_t nr) {
    const TConnection c = SQLiteDriverListe().Connection(eTreiberTabUserContest);
    if (!c) return 0;
    const std::string tabelle = ContestTabellenName(enumContest::eContestQSO, nr);
    try {
        auto da = c->prepared("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = ?1");
        da->bindText(1, tabelle);
        const bool vorhanden = da->step() && da->columnInt(0) > 0;
        da->reset();
        if (!vorhanden) return 0;
        auto st = c->prepared("SELECT count(*) FROM " + zv::sqlite::quoteIdentifier(tabelle) + " WHERE NOT (" +
                              regelhilfe::BandwechselSQL() + ")");
        const std::int64_t n = st->step() ? st->columnInt(0) : 0;
        st->reset();
        return n;
    } catch (const zv::sqlite::Error& e) {
        const int primaer = e.code() & 0xff;
        ToMessages::zvFehler(primaer == SQLITE_BUSY || primaer == SQLITE_LOCKED
                                 ? TextUebersetzen(TSqLiteDriver::kGesperrtText)
                                 : TextUebersetzen("Nichts gespeichert: das Log konnte nicht gelesen werden") + " (" +
                                       e.what() + ").");
        return -1;
    }
}

} // namespace

bool TContestKonfigCtrl::LocatorDesLogbuchs(TContestKopf& k, bool mitSender, std::string& eigLoc) {
    TKonfigFelder& f = felder;
    f.loc = ToStrings::trim(f.loc);
    const std::string bisher = locGespeichert_;
    eigLoc = f.loc;
    if (mitSender && !f.loc.empty() && !GueltigerLocator(f.loc)) {
        Markiere(TKonfigFeld::Loc, "");
        ToMessages::zvKeinLocator(f.loc);
        return false;
    }
    // The dialog that made the logbook, or the first save of one that has none (made while
    // the station had none): the logbook takes the locator typed.
    if (kopfNeu_ || bisher.empty()) {
        k.MLOC.assign(Links(f.loc, 6));
        return true;
    }
    k.MLOC.assign(bisher);
    if (Links(f.loc, 6) == bisher) return true;
    // A changed locator waits for a button: while a category is chosen the logbook and
    // the station keep theirs.
    if (!mitSender) {
        eigLoc = Setups().getEigDaten()->EigLoc.str();
        return true;
    }
    // A logbook's locator can be corrected, not removed: its distances need one.
    if (f.loc.empty()) {
        Markiere(TKonfigFeld::Loc, "Angabe des Standortlocators notwendig.");
        return false;
    }
    // A log that cannot be read stops the save before anything is asked or stored.
    const std::int64_t qsos = QSOZahl(k.Nummer);
    if (qsos < 0) return false;
    if (qsos > 0) {
        const std::string frage =
            TextUebersetzen("Neuer Locator des Logbuchs:") + " " + f.loc + "\n" +
            TextUebersetzen("Bisheriger Locator:") + " " + bisher + "\n" +
            AnzahlText(qsos, "QSO: Entfernung und Punkte werden neu berechnet.",
                       "QSOs: Entfernungen und Punkte werden neu berechnet.") +
            "\n" +
            TextUebersetzen("Locator ändern? Mit Nein bleibt der bisherige Locator, und nichts wird gespeichert.");
        if (!ToMessages::zvJaNeinFrage("", "", frage, false)) {
            // The field shows the logbook's locator again.
            f.loc = bisher;
            view_.Fokus(TKonfigFeld::Loc);
            return false;
        }
        entfernungenNeu_ = true;
    }
    k.MLOC.assign(Links(f.loc, 6));
    locWechsel_ = true;
    eigLocVorher_ = Setups().getEigDaten()->EigLoc.str();
    return true;
}

bool TContestKonfigCtrl::SpeichereEntfernungen(std::int32_t logNr) {
    TdbContest log(enumContest::eContestQSO, logNr, eTreiberSQLite);
    // A phase of its own inside the header's transaction: a write that fails ends both.
    if (!log.StartCache(true)) return false;
    zv::seams::ProgressRequest anfrage;
    anfrage.line = TextUebersetzen("Neuberechnung Entfernungen");
    anfrage.max = 500;
    const std::unique_ptr<zv::seams::ProgressWindow> fortschritt = zv::seams::progress().open(anfrage);
    bool ok = true;
    int gelesen = 0;
    for (bool da = log.Erste(4, eDBLimitCache); da; da = log.Naechste(true, true)) {
        TContLog q = log.getRecQSO();
        // The distance of a QSO with the partner's locator, as the log window measures it
        // when the locator is typed: from the own locator of the station data, which is
        // the logbook's new one now.
        if (!regelhilfe::IstBandwechsel(q) && !q.LOC.empty()) {
            const std::int32_t km = TContLogAlle::GetContEntf(q.LOC.view());
            if (km != q.km) {
                q.km = km;
                log.neuRecContestQSO = q;
                if (!log.Change(eDBChangeStd)) {
                    ok = false;
                    break;
                }
            }
        }
        if (fortschritt && ++gelesen % 10 == 0) {
            bool abbruch = false;
            fortschritt->update(anfrage.line, gelesen % 500, abbruch, 0);
        }
    }
    return log.EndCache(ok) && ok;
}

void TContestKonfigCtrl::ZaehleLogNeu() {
    // As the log window recounts at its opening and closing: points, tallies, header.
    neuGezaehlt_ = ::ZaehleLogNeu(dbContestKopf, dbContestKopfZus);
}
