// TSqLiteDriver: the object, its query slots and the table schema.
#include "store/sqlite_driver.h"

#include "base/messages.h"
#include "base/texttable.h"
#include "platform/cp1252.h"
#include "store/damagedfile.h"
#include "store/heldfile.h"
#include "store/dbbase.h"
#include "store/lockless.h"
#include "store/sql_monitor.h"
#include "store/stillefehler.h"
#include "store/text_helpers.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <mutex>
#include <set>
#include <utility>

using zv::sqlite::Error;
using zv::sqlite::quoteIdentifier;

namespace {

// Column constraints come from our own definitions: SQL keywords only.
bool gueltigeBedingung(const std::string& s) {
    for (char c : s)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == ' ' || c == '_'))
            return false;
    return true;
}

// Type texts come from the type mapping: letters, digits, blanks and one width.
bool gueltigerTyp(const std::string& s) {
    for (char c : s)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == ' ' || c == '(' ||
              c == ')'))
            return false;
    return true;
}

// What the file holds of a table, read in one statement: whether the table exists and
// the upper-case names of its indexes. False when it cannot be read.
bool liesBestand(zv::sqlite::Connection& c, const std::string& tabelle, bool& vorhanden,
                 std::vector<std::string>& indexe) {
    vorhanden = false;
    indexe.clear();
    try {
        auto st = c.prepared(
            "SELECT type, name FROM sqlite_master WHERE tbl_name=?1 COLLATE NOCASE AND type IN ('table','index')");
        st->bindText(1, tabelle);
        while (st->step()) {
            if (st->columnText(0) == "table") vorhanden = true;
            else indexe.push_back(zv::cp1252::upper(st->columnText(1)));
        }
        st->reset();
        return true;
    } catch (const Error&) {
        indexe.clear();
        return false;
    }
}

// The indexes a bulk phase dropped (IndexeAufschieben), per connection and table, until
// they are built again. Every handle of the table on that connection sees them: a
// positioning on one of them builds it first (see AufbauOrder). A rollback of the
// connection's transaction brings them all back, which the rollback count tells.
struct Aufgeschoben {
    int rollbacks = 0;
    std::vector<std::size_t> fehlend; // positions in sortkeys
};
using AufgeschobenSchluessel = std::pair<const zv::sqlite::Connection*, std::string>;
std::mutex aufgeschobenMutex;
std::map<AufgeschobenSchluessel, Aufgeschoben>& aufgeschobene() {
    static std::map<AufgeschobenSchluessel, Aufgeschoben> m;
    return m;
}

// What SQLite's integrity check (pragma "integrity_check") or its quick check
// ("quick_check", without the comparison of the indexes with their tables) finds in the
// file of connection c: one row "ok" for a whole file, else one row per finding. Throws
// the engine's error when the check cannot run at all.
std::vector<std::string> pruefe(zv::sqlite::Connection& c, const char* pragma) {
    auto st = c.prepared(std::string("PRAGMA ") + pragma);
    std::vector<std::string> funde;
    while (st->step()) funde.push_back(st->columnText(0));
    st->reset();
    return funde;
}

// Whether the findings prove damage. A page the disk refused to read is a finding too
// ("unable to get the page. error code=266"): the check could not look at it, which
// proves nothing.
bool beschaedigt(const std::vector<std::string>& funde) {
    if (funde.size() == 1 && funde[0] == "ok") return false;
    return std::none_of(funde.begin(), funde.end(), [](const std::string& f) {
        const auto p = f.find("error code=");
        return p != std::string::npos && !TSqLiteDriver::istBeschaedigt(std::atoi(f.c_str() + p + 11));
    });
}

// Whether SQLite's integrity check finds the file of connection c whole. A check that
// cannot run for another reason than a damaged file (the disk, a lock) confirms no damage.
// Damage does not heal: a file found damaged is not checked again while it stays open.
bool dateiIntakt(zv::sqlite::Connection& c) {
    static std::mutex sperre;
    static std::set<std::uint64_t> beschaedigte; // the openings of damaged files
    const std::uint64_t oeffnung = c.eigenerStand().sitzung;
    {
        const std::lock_guard<std::mutex> l(sperre);
        if (beschaedigte.count(oeffnung)) return false;
    }
    bool ok = true;
    try {
        ok = !beschaedigt(pruefe(c, "integrity_check"));
    } catch (const Error& e) {
        ok = !TSqLiteDriver::istBeschaedigt(e.code());
    }
    if (!ok) {
        const std::lock_guard<std::mutex> l(sperre);
        beschaedigte.insert(oeffnung);
    }
    return ok;
}

} // namespace

bool KeySpaltenAusText(const std::string& text, std::vector<TKeySpalte>& out) {
    out.clear();
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t komma = text.find(',', start);
        std::string teil = text.substr(start, komma == std::string::npos ? std::string::npos : komma - start);
        while (!teil.empty() && teil.front() == ' ') teil.erase(teil.begin());
        while (!teil.empty() && teil.back() == ' ') teil.pop_back();
        TKeySpalte k;
        if (teil.size() > 5 && teil.compare(teil.size() - 5, 5, " DESC") == 0) {
            k.desc = true;
            teil.resize(teil.size() - 5);
            while (!teil.empty() && teil.back() == ' ') teil.pop_back();
        }
        if (!zv::sqlite::isIdentifier(teil)) return false;
        k.Name = teil;
        out.push_back(std::move(k));
        if (komma == std::string::npos) break;
        start = komma + 1;
    }
    return !out.empty();
}

std::vector<std::string> KeySpaltenNamen(const std::string& text) {
    std::string t = text;
    if (auto p = t.find(" AUTOKEY"); p != std::string::npos) t.resize(p);
    std::vector<TKeySpalte> cols;
    std::vector<std::string> r;
    if (!KeySpaltenAusText(t, cols)) return r;
    for (auto& c : cols) r.push_back(std::move(c.Name));
    return r;
}

TSqLiteDriver::TSqLiteDriver(int SizeRec_, TConnection conn, const std::string& name, const TSqliteFelder& F,
                             FelderZuordnenProc P, bool varrec_, TdbBase* Zusatzobject)
    : SizeRec(SizeRec_ > 0 ? SizeRec_ : 0), FelderZuordnen(std::move(P)), varrec(varrec_),
      FDConnection(std::move(conn)), TabelleName(name), ZusatzObject_(Zusatzobject) {
    WorkBuffer.assign(static_cast<std::size_t>(SizeRec), 0);
    aktid.fill(-1);
    InitQuery(0);
    Felder.add("hrowID", "INTEGER", "PRIMARY KEY AUTOINCREMENT NOT NULL UNIQUE");
    for (int i = 1; i <= F.MaxIndex; ++i) {
        const TSqLiteFeld* f = F.get(i);
        Felder.add(f->Name, f->Feldtyp, f->Schluessel);
    }
    for (int i = 1; i <= Felder.MaxIndex; ++i)
        if (Felder.get(i)->Wert == ":Rec") {
            recFeld_ = i;
            break;
        }
    Clear();
}

TSqLiteDriver::~TSqLiteDriver() {
    // A bulk phase never ended is not stored: half a phase is rolled back.
    if (inTransaction && FDConnection && !bulkFehler_) {
        try {
            FDConnection->rollback();
        } catch (const Error&) {
        }
    }
}

void TSqLiteDriver::InitQuery(int Nr) {
    if (Nr < 0 || Nr >= kSlots || FDQuery[static_cast<std::size_t>(Nr)] || !FDConnection) return;
    auto q = std::make_unique<zv::sqlite::Query>(*FDConnection);
    // Records are read only when a row is read, not with every fetched row.
    q->setLazyBlobs(TabelleName, "hrowID");
    FDQuery[static_cast<std::size_t>(Nr)] = std::move(q);
}

zv::sqlite::Query& TSqLiteDriver::query() {
    if (aktFDQuery < 0 || aktFDQuery >= kSlots) aktFDQuery = 0;
    InitQuery(aktFDQuery);
    return *FDQuery[slot()];
}

void TSqLiteDriver::Clear() {
    if (aktFDQuery < 0 || aktFDQuery >= kSlots) aktFDQuery = 0;
    aktid[slot()] = -1;
    aktqref[slot()] = 0;
    seitenStart_[slot()] = 0;
    WorkBufferGelesen = false;
    iusedrecs = -1;
    AnzGefunden = 0;
    std::fill(WorkBuffer.begin(), WorkBuffer.end(), std::uint8_t{0});
}

namespace {
std::uint64_t gFehlerStand = 0;
}

std::uint64_t TSqLiteDriver::FehlerStand() { return gFehlerStand; }
void TSqLiteDriver::ZaehleFehler() { ++gFehlerStand; }

bool TSqLiteDriver::fehler(const std::string& message, int code) const {
    ++Fehlerzahl;
    ZaehleFehler();
    std::string text = message;
    // The engine reports some reads the disk refused (EIO) as a damaged file. Only SQLite's
    // integrity check tells them apart: an intact file is not called damaged, and a
    // damaged one is named.
    bool beschaedigt = false;
    if (istBeschaedigt(code) && FDConnection) {
        if (dateiIntakt(*FDConnection)) {
            text = TextUebersetzen("Lesefehler der Platte");
            code = SQLITE_IOERR_READ;
        } else {
            text = TextUebersetzen("die Datei ist beschädigt:") + " " + FDConnection->name() + " (" + message + ")";
            beschaedigt = true;
        }
    }
    // A lock SQLite could not take because the file's folder can lock nothing is no other
    // program holding the file: told by that reason.
    const bool ohneSperren = FDConnection && ToSperrloseDatei::Betrifft(FDConnection->name(), code);
    if (ohneSperren) text = ToSperrloseDatei::Grund(FDConnection->name());
    // A file another program holds is the file's state, not this table's: named with its
    // folder and what to do, in place of the engine's words.
    const bool gehaltenDatei = !ohneSperren && gehalten(code);
    if (gehaltenDatei && text == message && text != gehaltenText(true)) text = gehaltenText(false);
    if (TStilleFehler::haeltZurueck(FDConnection, TabelleName, text, code)) return false;
    // A damaged file is the file's failure, not this table's: told once for the file, by
    // its name and with what the user can do, however many of its tables meet it. So is a
    // file whose folder can lock nothing.
    if (beschaedigt) {
        ToBeschaedigteDatei::Melde(FDConnection.get(), FDConnection->name(), {});
        return false;
    }
    if (ohneSperren) {
        ToSperrloseDatei::Melde(FDConnection.get(), FDConnection->name());
        return false;
    }
    // A state of the file (held, read-only, an I/O error, full) meets every further step of
    // the user's action as well: told once an action (a save, an opening, a file job, a
    // start), and once after the user stopped waiting for the file.
    if (FDConnection && DateiZustand(code) && EinmalJeHandlung(*FDConnection, gehaltenDatei) &&
        FDConnection->schonGemeldet(gehaltenDatei ? SQLITE_BUSY : code))
        return false;
    if (gehaltenDatei) ToMessages::zvFehler(text);
    else if (FDConnection) ToMessages::zvFehler(DateiFehlerText(FDConnection->name(), TabelleName, text));
    else ToMessages::zvFehler(TabelleName + " " + text);
    return false;
}

bool TSqLiteDriver::EinmalJeHandlung(const zv::sqlite::Connection& c, bool gehalten) {
    return zv::sqlite::Handlung::offen() || (gehalten && c.gestoppt());
}

bool TSqLiteDriver::DateiZustand(int code) {
    switch (code & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_READONLY:
    case SQLITE_IOERR:
    case SQLITE_FULL:
    case SQLITE_CANTOPEN: return true;
    default: return false;
    }
}

bool TSqLiteDriver::istBeschaedigt(int code) {
    // A file whose first page is no database page (SQLITE_NOTADB) is as damaged as one
    // with a malformed page elsewhere.
    return (code & 0xff) == SQLITE_CORRUPT || (code & 0xff) == SQLITE_NOTADB;
}

bool TSqLiteDriver::DateiBeschaedigt(zv::sqlite::Connection& c, int code) {
    return istBeschaedigt(code) && !dateiIntakt(c);
}

bool TSqLiteDriver::PruefeDatei() const {
    if (!FDConnection) return true;
    std::vector<std::string> funde;
    try {
        funde = pruefe(*FDConnection, "quick_check");
    } catch (const Error& e) {
        // A failure met by the check is told as a read's: one the engine calls damage is
        // confirmed by the integrity check first (some refused reads it reports so).
        fehler(e.what(), e.code());
        return !istBeschaedigt(e.code()) || dateiIntakt(*FDConnection);
    }
    if (!beschaedigt(funde)) return true;
    // Reported as the engine reports a damaged page met by a read.
    fehler(funde.front(), SQLITE_CORRUPT);
    return dateiIntakt(*FDConnection);
}

bool TSqLiteDriver::zusatzFehler(const SQLZusatz& z) const {
    if (z.fehler().empty()) return false;
    fehler(TextUebersetzen("Ungültige Bedingung:") + " " + z.fehler());
    return true;
}

std::string TSqLiteDriver::tabelle() const { return quoteIdentifier(TabelleName); }

void TSqLiteDriver::Protokoll(const std::string& op, const std::string& text) const {
    if (!SQLMonitorAktiv()) return;
    SQLMonitorZeile("  -  " + op + "  -  " + text);
}

// ---- Schema ---------------------------------------------------------------------------

void TSqLiteDriver::setAutokey(const std::string& Name) {
    if (int i = Felder.indexOf(Name)) Felder.SetTyp(i, "AUTOKEY");
}

std::string TSqLiteDriver::getAutoKey() const {
    for (const auto& f : Felder.arr)
        if (f.Feldtyp == "AUTOKEY") return f.Name;
    return {};
}

void TSqLiteDriver::InitKeys() {
    for (auto& k : sortkeys)
        if (auto p = k.find(" AUTOKEY"); p != std::string::npos) k.resize(p);
    const std::string a = getAutoKey();
    if (a.empty()) return;
    // The auto-key column is no column of the table: keys name hrowID in its place.
    // Only whole column names are replaced, so "altautore" or "wagNummer" stay.
    for (auto& k : sortkeys) {
        std::vector<TKeySpalte> cols;
        if (!KeySpaltenAusText(k, cols)) continue;
        bool ersetzt = false;
        for (auto& c : cols)
            if (c.Name == a) {
                c.Name = "hrowID";
                ersetzt = true;
            }
        if (!ersetzt) continue;
        std::string neu;
        for (const auto& c : cols) {
            if (!neu.empty()) neu += ',';
            neu += c.Name + (c.desc ? " DESC" : "");
        }
        k = neu;
    }
}

bool TSqLiteDriver::InitTable(bool MitIndex) { return initTable(MitIndex, false); }

bool TSqLiteDriver::initTable(bool MitIndex, bool indexePflicht) {
    // What the file holds of this table is read once: each statement outside a
    // transaction is a lock round on the file, and a table object is opened at every
    // start and for every dialog. When it cannot be read, the statements themselves
    // report what is wrong.
    bool vorhanden = false;
    std::vector<std::string> indexe;
    const bool gelesen = !FDConnection->inTransaction() && liesBestand(*FDConnection, TabelleName, vorhanden, indexe);

    const auto schritte = [&]() -> bool {
        // An existing table is only looked at: CREATE TABLE IF NOT EXISTS would change nothing.
        if (!(gelesen && vorhanden)) {
            try {
                FDConnection->exec("PRAGMA legacy_file_format=off;");
                std::string s = "CREATE TABLE IF NOT EXISTS " + tabelle() + " (";
                for (const auto& f : Felder.arr) {
                    if (f.Feldtyp == "AUTOKEY") continue;
                    if (!gueltigerTyp(f.Feldtyp) || !gueltigeBedingung(f.Schluessel))
                        return fehler(TextUebersetzen("Ungültige Spaltendefinition:") + " " + f.Name);
                    if (f.Schluessel == "KEY")
                        s += quoteIdentifier(f.Name) + " " + f.Feldtyp + ",";
                    else
                        s += quoteIdentifier(f.Name) + " " + f.Feldtyp +
                             (MitIndex ? " " + f.Schluessel : std::string()) + ",";
                }
                s.pop_back();
                s += ")";
                FDConnection->exec(s);
                Protokoll("InitTable", s + " " + TabelleName);
            } catch (const Error& e) {
                return fehler(e.what(), e.code());
            }
        }
        // A failing index leaves the table usable; only a rebuild insists on all of them.
        if (MitIndex && !ErstelleIndexe(gelesen ? &indexe : nullptr) && indexePflicht) return false;
        return true;
    };

    // A table made new is made with its indexes in one transaction: one commit, and so
    // one round of syncs to the disk, instead of one for every statement. An existing
    // table is only looked at and takes no write lock.
    if (!gelesen || vorhanden) return schritte();
    try {
        FDConnection->begin();
    } catch (const Error& e) {
        return fehler(e.what(), e.code());
    }
    const bool ok = schritte();
    try {
        if (ok) {
            FDConnection->commit();
            return true;
        }
        FDConnection->rollback();
    } catch (const Error& e) {
        try {
            FDConnection->rollback();
        } catch (const Error&) {
        }
        return fehler(e.what(), e.code());
    }
    return false;
}

bool TSqLiteDriver::ErstelleIndexe(const std::vector<std::string>* bekannt) {
    Felder.FeldIndexrowID = 1;
    const std::string a = getAutoKey();
    // The indexes the table has already are looked up in one statement; only the
    // missing ones are created (a table opened again creates none). When they cannot be
    // read, CREATE INDEX IF NOT EXISTS below decides.
    std::vector<std::string> gelesen;
    bool tabelleDa = false;
    if (!bekannt) liesBestand(*FDConnection, TabelleName, tabelleDa, gelesen);
    const std::vector<std::string>& vorhanden = bekannt ? *bekannt : gelesen;
    for (std::size_t i = 0; i < sortkeys.size(); ++i) {
        const std::string& k = sortkeys[i];
        if (k.empty() || k == a) continue;
        const std::string name = TabelleName + "_index" + std::to_string(i);
        if (std::find(vorhanden.begin(), vorhanden.end(), zv::cp1252::upper(name)) != vorhanden.end()) continue;
        if (!erstelleIndex(i)) return false;
    }
    return true;
}

bool TSqLiteDriver::erstelleIndex(std::size_t i) const {
    const std::string& k = sortkeys[i];
    try {
        std::vector<TKeySpalte> cols;
        if (!KeySpaltenAusText(k, cols)) return fehler(TextUebersetzen("Ungültige Schlüsseldefinition:") + " " + k);
        std::string spalten;
        for (const auto& c : cols) {
            if (!spalten.empty()) spalten += ',';
            spalten += quoteIdentifier(c.Name) + (c.desc ? " DESC" : "");
        }
        FDConnection->exec("CREATE INDEX IF NOT EXISTS " + quoteIdentifier(TabelleName + "_index" + std::to_string(i)) +
                           " ON " + tabelle() + " (" + spalten + ")");
        return true;
    } catch (const Error& e) {
        return fehler(e.what(), e.code());
    }
}

void TSqLiteDriver::vergissAufgeschobene() const {
    const std::lock_guard<std::mutex> sperre(aufgeschobenMutex);
    aufgeschobene().erase({FDConnection.get(), zv::cp1252::upper(TabelleName)});
}

bool TSqLiteDriver::baueAufgeschobenenIndex(int index) const {
    if (!FDConnection || index < 1) return true;
    const std::size_t i = static_cast<std::size_t>(index - 1);
    {
        const std::lock_guard<std::mutex> sperre(aufgeschobenMutex);
        auto& alle = aufgeschobene();
        if (alle.empty()) return true;
        const auto e = alle.find({FDConnection.get(), zv::cp1252::upper(TabelleName)});
        if (e == alle.end()) return true;
        // Rolled back (or ended): the indexes are there again.
        if (!FDConnection->inTransaction() || FDConnection->rollbacks() != e->second.rollbacks) {
            alle.erase(e);
            return true;
        }
        auto& fehlend = e->second.fehlend;
        const auto f = std::find(fehlend.begin(), fehlend.end(), i);
        if (f == fehlend.end()) return true;
        fehlend.erase(f);
    }
    // From now on the phase keeps this index up to date row by row.
    return i < sortkeys.size() && erstelleIndex(i);
}

bool TSqLiteDriver::IndexeAufschieben() {
    if (!inTransaction || FDConnection->transactionDepth() != 1) return false;
    Aufgeschoben a;
    a.rollbacks = FDConnection->rollbacks();
    try {
        for (std::size_t i = 1; i < sortkeys.size(); ++i) {
            FDConnection->exec("DROP INDEX IF EXISTS " + quoteIdentifier(TabelleName + "_index" + std::to_string(i)));
            a.fehlend.push_back(i);
        }
    } catch (const Error&) {
        // The phase runs with all its indexes kept up to date.
        ErstelleIndexe();
        return false;
    }
    const std::lock_guard<std::mutex> sperre(aufgeschobenMutex);
    aufgeschobene()[{FDConnection.get(), zv::cp1252::upper(TabelleName)}] = std::move(a);
    return true;
}

bool TSqLiteDriver::IndexeNachholen() {
    vergissAufgeschobene();
    if (ErstelleIndexe()) return true;
    if (inTransaction) {
        try {
            FDConnection->rollback();
        } catch (const Error&) {
        }
    }
    return false;
}

bool TSqLiteDriver::KeyIstNr(int Keynr) const {
    if (Keynr < 1 || Keynr > static_cast<int>(sortkeys.size())) return false;
    const std::string u = zv::cp1252::upper(sortkeys[static_cast<std::size_t>(Keynr - 1)]);
    return zv::store::enthaelt(u, "NR") || zv::store::enthaelt(u, "NUMMER");
}
