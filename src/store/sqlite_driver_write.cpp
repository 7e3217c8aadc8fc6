// TSqLiteDriver: inserting and changing the record buffer, copying rows between
// tables, deleting, emptying and rebuilding the table, and the bulk phase (one
// transaction on the table group's connection).
//
// A bulk phase is one transaction: when a write inside it fails, the whole phase is
// rolled back at once and the driver's further writes of that phase answer false, so
// no part of a failed phase is ever committed.
#include "store/sqlite_driver.h"

#include "base/messages.h"
#include "base/texttable.h"
#include "platform/paths.h"
#include "store/connections.h"
#include "store/heldfile.h"
#include "store/text_helpers.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <charconv>

using zv::sqlite::Error;
using zv::sqlite::Query;
using zv::sqlite::quoteIdentifier;
using zv::sqlite::Value;

void TSqLiteDriver::finalizePRec() {
    if (FelderZuordnen) FelderZuordnen(WorkBuffer.data(), Felder, false, this);
    if (Felder.FeldIndexAutoKey > 0 && Felder.MaxIndex > 0)
        Felder.arr[0].Wert = Felder.arr[static_cast<std::size_t>(Felder.FeldIndexAutoKey - 1)].Wert;
    if (varrec) {
        // The stored length never exceeds the record.
        std::int64_t n = zv::store::zahlOder(Felder.getWert("RecSize"), SizeRec);
        if (n > SizeRec) Felder.SetWert("RecSize", std::to_string(SizeRec));
        if (n < 0) Felder.SetWert("RecSize", "0");
    }
}

int TSqLiteDriver::satzLaenge(int worklen) const {
    std::int64_t l = worklen > 0 ? worklen : SizeRec;
    if (varrec && worklen <= 0) l = zv::store::zahlOder(Felder.getWert("RecSize"), SizeRec);
    return static_cast<int>(std::clamp<std::int64_t>(l, 0, SizeRec));
}

void TSqLiteDriver::bindeFeld(zv::sqlite::Statement& st, int p, int i, int L) {
    const TSqLiteFeld& f = Felder.arr[static_cast<std::size_t>(i - 1)];
    if (i == recFeld_) {
        st.bindBlob(p, WorkBuffer.data(), L);
    } else if (f.Name == "hrowID") {
        // Rebuild phase: the rows keep the numbers they come with.
        std::int64_t n;
        if (zv::store::zahlAusText(f.Wert, n))
            st.bindInt(p, n);
        else
            st.bindNull(p);
    } else {
        // The column list keeps its values until the statement has run.
        st.bindTextUnkopiert(p, f.Wert);
    }
}

void TSqLiteDriver::schreibParameter(zv::sqlite::Statement& st, int L) {
    int p = 0;
    for (int i = 1; i <= Felder.MaxIndex; ++i) {
        if (i == Felder.FeldIndexAutoKey || i == Felder.FeldIndexrowID) continue;
        bindeFeld(st, ++p, i, L);
    }
}

void TSqLiteDriver::nachSchreiben() {
    altsqltext[slot()].clear();
    rowQueryId_ = -1;
    WorkBufferGelesen = false;
    // Add and Change remember their row again after this.
    geschrieben_.id = -1;
}

namespace {

// A number as an INTEGER column stores and reads it back: the same text both ways.
bool kanonischeZahl(const std::string& s) {
    std::int64_t n = 0;
    const char* ende = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), ende, n);
    if (ec != std::errc() || p != ende) return false;
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, n);
    return static_cast<std::size_t>(r.ptr - buf) == s.size() && std::equal(buf, r.ptr, s.data());
}

// SQLite's affinity rules for a declared type, as far as the remembered texts need them:
// a TEXT or BLOB column stores a bound text as it is, an INTEGER column turns a number
// into an integer; anything else is left to the database.
std::uint8_t artAusTyp(std::string typ) {
    for (char& c : typ) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (typ.find("INT") != std::string::npos) return TSqLiteDriver::kSpalteZahl;
    if (typ.empty() || typ.find("CHAR") != std::string::npos || typ.find("CLOB") != std::string::npos ||
        typ.find("TEXT") != std::string::npos || typ.find("BLOB") != std::string::npos)
        return TSqLiteDriver::kSpalteText;
    return 0;
}

} // namespace

const std::vector<std::uint8_t>& TSqLiteDriver::spaltenArt() {
    if (spaltenArt_.size() == Felder.arr.size()) return spaltenArt_;
    // The types the table was made with (an older file may differ from the field list).
    std::vector<std::pair<std::string, std::uint8_t>> typen;
    auto st = FDConnection->prepared("SELECT name, type FROM pragma_table_info(?)");
    st->bindText(1, TabelleName);
    while (st->step()) typen.emplace_back(st->columnText(0), artAusTyp(st->columnText(1)));
    st->reset();
    std::vector<std::uint8_t> art;
    for (const TSqLiteFeld& f : Felder.arr) {
        std::uint8_t a = 0;
        for (const auto& [name, t] : typen)
            if (name == f.Name) a = t;
        if (f.Feldtyp == "BLOB") a |= kFeldBlob;
        if (f.Name == "hrowID") a |= kFeldRowID;
        art.push_back(a);
    }
    spaltenArt_ = std::move(art);
    return spaltenArt_;
}

bool TSqLiteDriver::textGenau(std::uint8_t art, const std::string& text) {
    return (art & kSpalteText) || ((art & kSpalteZahl) && kanonischeZahl(text));
}

bool TSqLiteDriver::geschriebenGilt(std::int64_t id) const {
    return id >= 0 && geschrieben_.id == id && inTransaction && phaseHaeltTransaktion_ &&
           geschrieben_.phase == phaseNr_ && !bulkFehler_ && FDConnection && FDConnection->inTransaction() &&
           FDConnection->rollbacks() == bulkRollbacks_ &&
           FDConnection->eigenerStand() == geschrieben_.stand &&
           geschrieben_.werte.size() == Felder.arr.size() && Felder.MaxIndex == static_cast<int>(Felder.arr.size());
}

void TSqLiteDriver::merkeGeschrieben(std::int64_t id, const std::vector<int>& spalten, bool neu, int L) {
    GeschriebeneZeile& g = geschrieben_;
    g.id = -1;
    // Only a phase that holds the transaction keeps other programs out until it ends.
    if (id < 0 || !inTransaction || !phaseHaeltTransaktion_ || bulkFehler_) return;
    const std::size_t n = Felder.arr.size();
    if (neu || g.werte.size() != n) {
        g.werte.resize(n);
        g.bekannt.assign(n, 0);
    }
    for (int i : spalten) {
        if (i == recFeld_ || i < 1 || static_cast<std::size_t>(i) > n) continue;
        const auto k = static_cast<std::size_t>(i - 1);
        g.werte[k] = Felder.arr[k].Wert;
        g.bekannt[k] = 1;
    }
    g.id = id;
    g.stand = FDConnection->eigenerStand();
    g.phase = phaseNr_;
    g.laenge = L;
}

bool TSqLiteDriver::geaenderteAusGeschrieben(const std::vector<int>& spalten, std::vector<int>& geaendert) {
    const std::vector<std::uint8_t>& art = spaltenArt();
    geaendert.clear();
    for (int i : spalten) {
        if (i == recFeld_) {
            geaendert.push_back(i);
            continue;
        }
        const auto k = static_cast<std::size_t>(i - 1);
        if (!geschrieben_.bekannt[k]) return false;
        const std::string& neu = Felder.arr[k].Wert;
        const std::string& alt = geschrieben_.werte[k];
        if (neu == alt) continue; // the same text is stored as the same value
        // Different texts are different values where the column stores the text as it
        // is, or both are plain integers; anything else ("05" and "5" are one integer)
        // only the database can compare.
        if (textGenau(art[k], neu) && textGenau(art[k], alt))
            geaendert.push_back(i);
        else
            return false;
    }
    return true;
}

void* TSqLiteDriver::getPRecZumUeberschreiben(std::size_t n) {
    if (mitprec == 1 || WorkBufferGelesen || FDTableLink || n < WorkBuffer.size()) return getPRec(false);
    const int id = aktid[slot()];
    if (id == -1 || !geschriebenGilt(id) || geschrieben_.laenge < SizeRec) return getPRec(false);
    // Every field the read would set must be known exactly as the row gives it back.
    const std::vector<std::uint8_t>& art = spaltenArt();
    for (int i = 1; i <= Felder.MaxIndex; ++i) {
        const auto k = static_cast<std::size_t>(i - 1);
        if (Felder.arr[k].inaktiv || i == Felder.FeldIndexAutoKey || (art[k] & (kFeldBlob | kFeldRowID))) continue;
        if (!geschrieben_.bekannt[k] || !textGenau(art[k], geschrieben_.werte[k])) return getPRec(false);
    }
    // What the read would set (the record bytes it would copy are overwritten anyway).
    const std::string nummer = std::to_string(id);
    for (int i = 1; i <= Felder.MaxIndex; ++i) {
        const auto k = static_cast<std::size_t>(i - 1);
        TSqLiteFeld& e = Felder.arr[k];
        if (e.inaktiv) continue;
        if (i == Felder.FeldIndexAutoKey) {
            if (Felder.FeldIndexrowID == 1) e.Wert = nummer;
        } else if (art[k] & kFeldRowID) {
            e.Wert = nummer;
        } else if (!(art[k] & kFeldBlob)) {
            e.Wert = geschrieben_.werte[k];
        }
    }
    BlobError = 0;
    feldanzahleingeschraenkt = false;
    WorkBufferGelesen = true;
    return WorkBuffer.data();
}

std::string TSqLiteDriver::fehlerText(const Error& e) const {
    // Another program's transaction held the file for longer than the busy time-out.
    if (gehalten(e.code())) return gehaltenText(true);
    return e.what();
}

bool TSqLiteDriver::gehalten(int code) {
    const int basis = code & 0xff;
    return basis == SQLITE_BUSY || basis == SQLITE_LOCKED;
}

std::string TSqLiteDriver::gehaltenText(bool schreiben) const {
    const std::string datei = FDConnection ? FDConnection->name() : std::string();
    // The log's own words where a save into it stored nothing; any other file is named
    // with its folder, with what the user can do.
    const bool log = datei.empty() || zv::paths::toFs(datei).filename() ==
                                          zv::paths::toFs(ToSQLiteDriverListe::GetDateiName(eTreiberTabUserContest));
    if (schreiben && log) return TextUebersetzen(kGesperrtText);
    return GehalteneDateiText(datei, schreiben);
}

void TSqLiteDriver::zuruecknehmen(const std::string& savepoint) {
    // The error that made the work fail is the one reported: a rollback that fails as
    // well adds nothing the user can act on.
    try {
        FDConnection->rollbackTo(savepoint);
    } catch (const Error&) {
    }
}

bool TSqLiteDriver::schreibFehler(const std::string& message, int code) {
    if (inTransaction && !bulkFehler_) {
        try {
            FDConnection->rollback();
        } catch (const Error&) {
        }
        bulkFehler_ = true;
    }
    return fehler(message, code);
}

bool TSqLiteDriver::schreibenGesperrt() {
    if (!inTransaction) return false;
    if (bulkFehler_) return true;
    if (FDConnection->rollbacks() != bulkRollbacks_) {
        // Another table's failure rolled back the transaction this phase shares.
        bulkFehler_ = true;
        fehler(TextUebersetzen("Sammelvorgang abgebrochen, nichts gespeichert"));
        return true;
    }
    return false;
}

bool TSqLiteDriver::fuehreEinfuegenAus(zv::sqlite::Statement& st) {
    while (st.step()) {
    }
    st.reset();
    const bool found = FDConnection->changes() > 0;
    if (found && Felder.FeldIndexrowID > 0) aktid[slot()] = static_cast<int>(FDConnection->lastInsertRowid());
    nachSchreiben();
    if (found) iusedrecs = -1;
    return found;
}

bool TSqLiteDriver::Add(int worklen, bool) {
    if (schreibenGesperrt()) return false;
    try {
        finalizePRec();
        const int L = satzLaenge(worklen);
        // The statement's text is the same for every row of the table: built once.
        const std::array<int, 3> form{Felder.MaxIndex, Felder.FeldIndexAutoKey, Felder.FeldIndexrowID};
        if (einfuegenSql_.empty() || form != einfuegenForm_ || TabelleName != einfuegenTabelle_) {
            const std::string felder = Felder.AlleFelder();
            einfuegenSql_ = felder.empty() ? "INSERT OR FAIL INTO " + tabelle() + " DEFAULT VALUES"
                                           : "INSERT OR FAIL INTO " + tabelle() + "(" + felder + ") VALUES (" +
                                                 Felder.AlleParams() + ")";
            einfuegenForm_ = form;
            einfuegenTabelle_ = TabelleName;
        }
        // One row is inserted, and SQLite checks every constraint before it writes the
        // row or any index entry: a violation (OR FAIL) leaves nothing behind, just as
        // the default OR ABORT would. The default would also keep a statement journal of
        // every page the insert touches inside a bulk phase, which costs more than the
        // insert itself on a table with many indexes. A failure while writing (a full
        // disk) then ends the whole transaction, as a failed write of a bulk phase does
        // anyway.
        auto st = FDConnection->prepared(einfuegenSql_);
        schreibParameter(*st, L);
        if (!fuehreEinfuegenAus(*st)) return false;
        if (Felder.FeldIndexrowID > 0) {
            std::vector<int>& spalten = einfuegenSpalten_;
            spalten.clear();
            for (int i = 1; i <= Felder.MaxIndex; ++i)
                if (i != Felder.FeldIndexAutoKey && i != Felder.FeldIndexrowID) spalten.push_back(i);
            merkeGeschrieben(FDConnection->lastInsertRowid(), spalten, true, L);
        }
        return true;
    } catch (const Error& e) {
        return schreibFehler(fehlerText(e), e.code());
    }
}

void TSqLiteDriver::aktualisiereZeile(int id) {
    // The slot's fetched result shows the row as written.
    for (auto& qp : FDQuery) {
        if (!qp || !qp->active() || qp->isEmpty()) continue;
        Query& q = *qp;
        if (zeilenId(q) != id) continue;
        for (int i = 1; i <= Felder.MaxIndex; ++i) {
            const TSqLiteFeld& f = Felder.arr[static_cast<std::size_t>(i - 1)];
            if (i == Felder.FeldIndexAutoKey || f.Name == "hrowID") continue;
            int fi = q.fieldIndex(f.Name);
            if (fi < 0) continue;
            if (f.Feldtyp == "BLOB")
                q.setValue(fi, Value::blob({}));
            else if (std::int64_t n; f.Feldtyp == "INTEGER" && zv::store::zahlAusText(f.Wert, n))
                q.setValue(fi, Value::integer(n));
            else
                q.setValue(fi, Value::text(f.Wert));
        }
    }
}

bool TSqLiteDriver::geaenderteSpalten(const std::vector<int>& spalten, std::int64_t id, int L,
                                      std::vector<int>& geaendert, bool& vorhanden) {
    // SQLite compares each value as it would store it (the column's affinity turns "05"
    // into 5 for an INTEGER column), byte for byte: the text columns compare without
    // case by their declaration, but a change of case must still be written.
    std::string sql;
    for (int i : spalten) {
        if (i == recFeld_) continue;
        sql += sql.empty() ? "SELECT " : ",";
        sql += quoteIdentifier(Felder.arr[static_cast<std::size_t>(i - 1)].Name) + " IS ? COLLATE BINARY";
    }
    if (sql.empty()) sql = "SELECT 1";
    auto st = FDConnection->prepared(sql + " FROM " + tabelle() + " WHERE \"hrowID\"=?");
    int p = 0;
    for (int i : spalten)
        if (i != recFeld_) bindeFeld(*st, ++p, i, L);
    st->bindInt(p + 1, id);
    vorhanden = st->step();
    geaendert.clear();
    if (vorhanden) {
        int k = 0;
        for (int i : spalten)
            if (i == recFeld_ || st->columnInt(k++) == 0) geaendert.push_back(i);
    }
    st->reset();
    return vorhanden;
}

bool TSqLiteDriver::Change(int worklen, bool Fast) {
    if (schreibenGesperrt()) return false;
    try {
        finalizePRec();
        const int L = satzLaenge(worklen);
        std::int64_t id = -1;
        if (!Fast && aktid[slot()] != -1)
            id = aktid[slot()];
        else if (!zv::store::zahlAusText(Felder.arr[0].Wert, id))
            return false;
        std::vector<int> spalten; // hrowID is the condition here, never a value
        for (int i = 2; i <= Felder.MaxIndex; ++i)
            if (i != Felder.FeldIndexAutoKey && Felder.arr[static_cast<std::size_t>(i - 1)].Feldtyp != "AUTOKEY")
                spalten.push_back(i);
        if (spalten.empty()) return false;

        // Every column written rewrites the column's index entries. Inside an open
        // transaction no other program can commit, so the row read just now is the row
        // the UPDATE changes: only the columns that differ from it are written, with the
        // record. Outside one the row could change between the two statements, so every
        // column is written and the record and the columns always agree.
        // The row this driver has just written in this phase, with nothing written since,
        // needs no reading: its texts are known (a save adds a row and changes it at once).
        std::vector<int> geaendert;
        bool ausGeschrieben = false;
        if (FDConnection->inTransaction()) {
            ausGeschrieben = geschriebenGilt(id) && geaenderteAusGeschrieben(spalten, geaendert);
            bool vorhanden = ausGeschrieben;
            if (!ausGeschrieben) geaenderteSpalten(spalten, id, L, geaendert, vorhanden);
            if (!vorhanden) {
                nachSchreiben();
                return false;
            }
        }
        const std::vector<int>& schreiben = geaendert.empty() ? spalten : geaendert;
        std::string set;
        for (int i : schreiben) {
            if (!set.empty()) set += ',';
            set += quoteIdentifier(Felder.arr[static_cast<std::size_t>(i - 1)].Name) + "=?";
        }
        auto st = FDConnection->prepared("UPDATE " + tabelle() + " SET " + set + " WHERE \"hrowID\"=?");
        int p = 0;
        for (int i : schreiben) bindeFeld(*st, ++p, i, L);
        st->bindInt(p + 1, id);
        while (st->step()) {
        }
        st->reset();
        const bool found = FDConnection->changes() > 0;
        nachSchreiben();
        if (found) {
            aktualisiereZeile(static_cast<int>(id));
            // The columns not written hold the remembered texts only when they were known.
            merkeGeschrieben(id, schreiben, !ausGeschrieben, L);
        }
        return found;
    } catch (const Error& e) {
        return schreibFehler(fehlerText(e), e.code());
    }
}

std::vector<std::string> TSqLiteDriver::tabellenSpalten() {
    auto st = FDConnection->prepared("SELECT * FROM " + tabelle() + " WHERE 1=0 LIMIT 1");
    std::vector<std::string> r;
    for (int i = 0; i < st->columnCount(); ++i) r.push_back(st->columnName(i));
    return r;
}

namespace {

int feldOhneFall(const Query& q, const std::string& name) {
    for (int i = 0; i < q.fieldCount(); ++i) {
        const std::string& n = q.fieldName(i);
        if (n.size() == name.size() &&
            std::equal(n.begin(), n.end(), name.begin(), [](char a, char b) { return std::tolower(a) == std::tolower(b); }))
            return i;
    }
    return -1;
}

} // namespace

bool TSqLiteDriver::Copy(TSqLiteDriver* T2, const std::string& Wer, const std::string& Zusatz) {
    if (!T2 || schreibenGesperrt()) return false;
    try {
        const int altSlot = T2->aktFDQuery;
        T2->aktFDQuery = 0;
        Query* quelle = T2->zeile();
        T2->aktFDQuery = altSlot;
        if (!quelle) return false;

        // Items "field:value" separated by ";" replace the copied value.
        std::vector<std::pair<std::string, std::string>> zusatz;
        for (std::size_t start = 0; start < Zusatz.size();) {
            std::size_t e = Zusatz.find(';', start);
            std::string item = Zusatz.substr(start, e == std::string::npos ? std::string::npos : e - start);
            if (auto c = item.find(':'); c != std::string::npos) zusatz.emplace_back(item.substr(0, c), item.substr(c + 1));
            if (e == std::string::npos) break;
            start = e + 1;
        }

        const std::vector<std::string> spalten = tabellenSpalten();
        const int n = static_cast<int>(spalten.size());
        std::vector<Value> werte(spalten.size());
        std::vector<bool> gesetzt(spalten.size(), false);
        auto von = [&](int ziel, int q) {
            if (ziel < 0 || ziel >= n || q < 0 || q >= quelle->fieldCount()) return;
            werte[static_cast<std::size_t>(ziel)] = quelle->value(q);
            gesetzt[static_cast<std::size_t>(ziel)] = true;
        };
        const int hRowID = feldOhneFall(*quelle, "hRowID");
        for (int i = 0; i < n; ++i) {
            if (Wer == "QSO" || Wer == "LOG2DIP") {
                if (i <= 41) von(i, i);
                else if (i == 42) von(i, hRowID);
                else von(i, i - 1);
            } else if (Wer == "LOG2DIPEBG") {
                if (i <= 27) von(i, i);
                else if (i <= 30) von(i, i - 4);
                else if (i <= 44) von(i, i - 3);
                else if (i == 45) von(i, hRowID);
                else von(i, i - 4);
            } else if (Wer == "DIP2DIPEBG") {
                if (i <= 27) von(i, i);
                else if (i >= 31) von(i, i - 3);
            } else if (Wer == "DIPEBG2DIP") {
                if (i <= 27) von(i, i);
                else if (i >= 31) von(i - 3, i);
            } else {
                von(i, i);
            }
        }
        for (const auto& [name, wert] : zusatz)
            for (int i = 0; i < n; ++i)
                if (spalten[static_cast<std::size_t>(i)] == name) {
                    werte[static_cast<std::size_t>(i)] = Value::text(wert);
                    gesetzt[static_cast<std::size_t>(i)] = true;
                }

        // The new row is numbered by this table (its source number goes into a column
        // of its own where the kind says so).
        std::string cols, params;
        std::vector<std::size_t> pos;
        for (std::size_t i = 0; i < spalten.size(); ++i) {
            if (!gesetzt[i] || spalten[i] == "hrowID") continue;
            if (!cols.empty()) cols += ',';
            cols += quoteIdentifier(spalten[i]);
            params += params.empty() ? "?" : ",?";
            pos.push_back(i);
        }
        const std::string sql = cols.empty() ? "INSERT INTO " + tabelle() + " DEFAULT VALUES"
                                             : "INSERT INTO " + tabelle() + " (" + cols + ") VALUES (" + params + ")";
        auto st = FDConnection->prepared(sql);
        for (std::size_t k = 0; k < pos.size(); ++k) zv::sqlite::bind(*st, static_cast<int>(k + 1), werte[pos[k]]);
        return fuehreEinfuegenAus(*st);
    } catch (const Error& e) {
        return schreibFehler(fehlerText(e), e.code());
    }
}

bool TSqLiteDriver::Loesche(bool naechste, int index) {
    if (schreibenGesperrt()) return false;
    try {
        Zeilenwerte w;
        const bool weiter = naechste && index > 0;
        const bool mitWerten = weiter && keyGueltig(index) && keyWerte(index, w);
        auto st = FDConnection->prepared("DELETE FROM " + tabelle() + " WHERE \"hrowID\"=:hrowID");
        st->bindInt(1, aktid[slot()]);
        while (st->step()) {
        }
        st->reset();
        const bool found = FDConnection->changes() > 0;
        nachSchreiben();
        Clear();
        if (weiter && keyGueltig(index)) {
            // The next row of the key after the deleted one becomes the current row.
            bool naechsteGefunden = false;
            if (!(mitWerten && ladeSeite(index, true, w, naechsteGefunden)))
                ladeSeiteOffset(index, true, naechsteGefunden);
            setzeAktuell(naechsteGefunden);
            if (naechsteGefunden) iusedrecs = -1;
        }
        return found;
    } catch (const Error& e) {
        Clear();
        return schreibFehler(fehlerText(e), e.code());
    }
}

bool TSqLiteDriver::LoescheSQL(const SQLZusatz& where) {
    if (zusatzFehler(where) || where.empty() || schreibenGesperrt()) return false;
    try {
        auto st = FDConnection->prepared("DELETE FROM " + tabelle() + " WHERE " + where.text());
        for (const auto& [name, wert] : where.werte())
            if (int p = st->parameterIndex(name)) zv::sqlite::bind(*st, p, wert);
        while (st->step()) {
        }
        st->reset();
        const bool found = FDConnection->changes() > 0;
        nachSchreiben();
        Clear();
        return found;
    } catch (const Error& e) {
        Clear();
        return schreibFehler(fehlerText(e), e.code());
    }
}

void TSqLiteDriver::Leeretabelle(bool loeschen) {
    if (schreibenGesperrt()) return;
    const std::string sp = "leeretabelle";
    try {
        FDConnection->savepoint(sp);
        try {
            FDConnection->exec("DELETE FROM " + tabelle() + ";");
            // The next row is numbered 1 again.
            auto chk = FDConnection->prepared("SELECT 1 FROM sqlite_master WHERE type='table' AND name='sqlite_sequence'");
            const bool seq = chk->step();
            chk->reset();
            if (seq) {
                auto st = FDConnection->prepared("UPDATE SQLITE_SEQUENCE SET SEQ=0 WHERE (NAME=:name)");
                st->bindText(1, TabelleName);
                while (st->step()) {
                }
                st->reset();
            }
            if (loeschen) {
                FDConnection->exec("DROP TABLE " + tabelle() + ";");
                spaltenArt_.clear();
            }
            FDConnection->release(sp);
        } catch (...) {
            zuruecknehmen(sp);
            throw;
        }
    } catch (const Error& e) {
        schreibFehler(fehlerText(e), e.code());
    }
    for (auto& q : FDQuery)
        if (q) q->close();
    nachSchreiben();
    Clear();
    iusedrecs = -1;
}

bool TSqLiteDriver::StartCache(bool) {
    // A phase already open goes on (no nesting within one table); the first EndCache ends it.
    if (inTransaction) return true;
    // A phase begun inside a caller's savepoint shares that savepoint's transaction,
    // which the caller may end while the phase is open; one begun by a phase of its own
    // (or outside any transaction) ends only with the phases.
    const bool haelt = FDConnection->transactionDepth() > 0 || !FDConnection->inTransaction();
    try {
        FDConnection->begin();
    } catch (const Error& e) {
        // No phase is open: the caller stores nothing (rather than row by row).
        fehler(fehlerText(e), e.code());
        return false;
    }
    inTransaction = true;
    ++phaseNr_;
    phaseHaeltTransaktion_ = haelt;
    bulkFehler_ = false;
    bulkRollbacks_ = FDConnection->rollbacks();
    return true;
}

bool TSqLiteDriver::EndCache(bool mitSpeichern) {
    if (!inTransaction) return true;
    inTransaction = false;
    // Once the transaction has ended, no index of this table waits any more.
    struct Ende {
        const TSqLiteDriver& d;
        ~Ende() {
            if (!d.FDConnection->inTransaction()) d.vergissAufgeschobene();
        }
    } ende{*this};
    const bool gescheitert = bulkFehler_;
    bulkFehler_ = false;
    if (gescheitert) return false; // rolled back and reported when the write failed
    const bool beendet = FDConnection->rollbacks() != bulkRollbacks_;
    if (beendet) {
        // The engine or another table's failure ended the shared transaction: nothing of
        // this phase is stored.
        try {
            FDConnection->commit(); // only ends the count
        } catch (const Error&) {
        }
        if (mitSpeichern) fehler(TextUebersetzen("Sammelvorgang abgebrochen, nichts gespeichert"));
        return false;
    }
    if (!mitSpeichern) {
        try {
            FDConnection->rollback();
        } catch (const Error& e) {
            fehler(e.what(), e.code());
        }
        return false;
    }
    try {
        FDConnection->commit();
        return true;
    } catch (const Error& e) {
        try {
            FDConnection->rollback();
        } catch (const Error&) {
        }
        fehler(fehlerText(e), e.code());
        return false;
    }
}

bool TSqLiteDriver::isCached() const { return FDConnection && FDConnection->inTransaction(); }

bool TSqLiteDriver::umbau(bool mitIndex, const std::string& a1, const std::string& a2, const std::string& a3) {
    // The whole rebuild is one savepoint: on failure the table keeps its name, rows and
    // indexes.
    const std::string sp = "umbau";
    const int rowFeld = Felder.FeldIndexrowID;
    const std::string alt = TabelleName + "_old";
    try {
        FDConnection->exec("PRAGMA foreign_keys=off;");
        FDConnection->savepoint(sp);
        try {
            FDConnection->exec("ALTER TABLE " + tabelle() + " RENAME TO " + quoteIdentifier(alt) + ";");
            // The index names belong to the file: the old table's go first.
            for (std::size_t i = 0; i < sortkeys.size(); ++i)
                FDConnection->exec("DROP INDEX IF EXISTS " + quoteIdentifier(TabelleName + "_index" + std::to_string(i)) +
                                   ";");
            if (!mitIndex) Felder.FeldIndexrowID = -1;
            // InitTable reports its own errors; a failure there ends the rebuild.
            if (!initTable(mitIndex, true)) throw Error(1, std::string());
            std::string sql;
            if (!a1.empty() || !a2.empty() || !a3.empty()) {
                std::string c;
                for (const auto& f : Felder.arr) {
                    if (f.Feldtyp == "AUTOKEY" || f.Name == a1 || f.Name == a2 || f.Name == a3) continue;
                    if (!c.empty()) c += ',';
                    c += quoteIdentifier(f.Name);
                }
                sql = "INSERT INTO " + tabelle() + " (" + c + ") SELECT " + c + " FROM " + quoteIdentifier(alt) + ";";
            } else {
                sql = "INSERT INTO " + tabelle() + " SELECT * FROM " + quoteIdentifier(alt) + ";";
            }
            FDConnection->exec(sql);
            FDConnection->exec("DROP TABLE " + quoteIdentifier(alt) + ";");
            FDConnection->release(sp);
        } catch (...) {
            Felder.FeldIndexrowID = rowFeld;
            zuruecknehmen(sp);
            throw;
        }
        FDConnection->exec("PRAGMA foreign_keys=on;");
    } catch (const Error& e) {
        try {
            FDConnection->exec("PRAGMA foreign_keys=on;");
        } catch (const Error&) {
        }
        if (e.what()[0]) fehler(e.what(), e.code());
        return false;
    }
    if (mitIndex) Felder.FeldIndexrowID = 1;
    spaltenArt_.clear(); // the table was made anew
    for (auto& q : FDQuery)
        if (q) q->close();
    nachSchreiben();
    return true;
}

bool TSqLiteDriver::LoescheIndexeVonTabelle(const std::string& a1, const std::string& a2, const std::string& a3) {
    return umbau(false, a1, a2, a3);
}

bool TSqLiteDriver::ResetIndexeFuerTabelle(const std::string& a1, const std::string& a2, const std::string& a3) {
    return umbau(true, a1, a2, a3);
}

void TSqLiteDriver::ResetDatenbank() {
    try {
        FDConnection->reopen();
    } catch (const Error& e) {
        fehler(e.what(), e.code());
    }
    for (auto& q : FDQuery)
        if (q) q->close();
    nachSchreiben();
}
