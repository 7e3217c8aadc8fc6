// TSqLiteDriver: positioning, paging, searching, counting and reading the current row
// into the record buffer.
//
// Paging: the next (or previous) page is read after (or before) the current row in key
// order, with the row's key values and hrowID as the bound. This gives the pages the
// rows an offset would give, but each page costs the same however far the walk has
// gone, and rows deleted or added during a walk shift nothing. Where no current row or
// no key order exists (a grouped query), pages are read by offset.
#include "store/sqlite_driver.h"

#include "base/protocol.h"
#include "base/texttable.h"
#include "store/sql_monitor.h"
#include "store/text_helpers.h"

#include <algorithm>
#include <cstring>

using zv::sqlite::Error;
using zv::sqlite::Query;
using zv::sqlite::quoteIdentifier;
using zv::sqlite::Value;

// ---- Statement helpers --------------------------------------------------------------

void TSqLiteDriver::gibReused(const std::string& sql, const SQLZusatz& z) {
    auto& q = query();
    const std::string text = sql + ";";
    setzeZusatz(q, z);
    // The rows read before serve again only while nobody changed the database since:
    // another table object of this connection or another program may have written. The
    // stamp costs a lock round of its own, so it is taken only where the same statement
    // could serve again; a statement opened for the first time gets none, and its next
    // call opens it once more and takes one.
    const bool gleich = text == altsqltext[slot()] && q.active() && altZusatz_[slot()] == z.werte();
    zv::sqlite::Connection::Stand stand;
    if (gleich) {
        stand = FDConnection->stand();
        if (stand == altStand_[slot()]) {
            q.first();
            return;
        }
    }
    q.setSql(text);
    altsqltext[slot()] = text;
    altZusatz_[slot()] = z.werte();
    altStand_[slot()] = stand; // without a stamp: never equal to one taken later
    if (SQLMonitorAktiv()) Protokoll("open " + std::to_string(aktFDQuery), text + " " + TabelleName);
    q.open();
}

void TSqLiteDriver::gibFresh(const std::string& sql) {
    auto& q = query();
    altsqltext[slot()].clear();
    q.setSql(sql + ";");
    if (SQLMonitorAktiv()) Protokoll("open " + std::to_string(aktFDQuery), sql + " " + TabelleName);
    q.open();
}

int TSqLiteDriver::zeilenId(const Query& q) const {
    int f = q.fieldIndex("hrowID");
    if (f < 0 || q.recNo() < 0 || q.isNull(f)) return -1;
    return static_cast<int>(q.asInt(f));
}

void TSqLiteDriver::setzeAktuell(bool found) {
    if (found) {
        auto& q = query();
        if (Felder.FeldIndexrowID == 1 || q.fieldIndex("hrowID") >= 0) aktid[slot()] = zeilenId(q);
        WorkBufferGelesen = false;
    } else {
        Clear();
    }
}

bool TSqLiteDriver::ladeErste() {
    auto& q = query();
    q.first();
    bool found = !q.eof();
    aktqref[slot()] = q.recordCount();
    seitenStart_[slot()] = 0;
    setzeAktuell(found);
    return found;
}

Query* TSqLiteDriver::zeile() {
    auto& q = query();
    const int id = aktid[slot()];
    if (id == -1) return nullptr;
    if (q.active() && !q.isEmpty() && zeilenId(q) == id) return &q;
    if (!rowQuery_) {
        rowQuery_ = std::make_unique<Query>(*FDConnection);
        rowQuery_->setLazyBlobs(TabelleName, "hrowID");
    }
    if (rowQueryId_ != id || !rowQuery_->active()) {
        rowQueryId_ = -1;
        rowQuery_->setSql("SELECT * FROM " + tabelle() + " WHERE \"hrowID\"=:hrowID LIMIT 1;");
        rowQuery_->setParam(":hrowID", Value::integer(id));
        rowQuery_->open();
        rowQueryId_ = id;
    }
    return rowQuery_->isEmpty() ? nullptr : rowQuery_.get();
}

bool TSqLiteDriver::keyWerte(int index, Zeilenwerte& out) {
    out.clear();
    Query* z = zeile();
    if (!z) return false;
    for (const auto& c : keySpalten(index)) {
        int f = z->fieldIndex(c.Name);
        if (f < 0) return false;
        out.push_back(z->value(f));
    }
    int f = z->fieldIndex("hrowID");
    if (f < 0) return false;
    out.push_back(z->value(f));
    return !out.empty();
}

bool TSqLiteDriver::ladeSeite(int index, bool vorwaerts, const Zeilenwerte& werte, bool& found) {
    if (istgroupby || aktGruppiert_[slot()]) return false;
    auto cols = keySpalten(index);
    if (cols.empty() || werte.size() != cols.size() + 1) return false;
    bool mitId = true;
    for (const auto& c : cols)
        if (c.Name == "hrowID") mitId = false;
    if (mitId) cols.push_back(TKeySpalte{"hrowID", false});

    // Direction of each column in this walk, and the bound after (before) the row.
    bool gleich = true;
    for (const auto& c : cols) gleich = gleich && c.desc == cols.front().desc;
    std::string bedingung, order;
    auto param = [](std::size_t i) { return "@k" + std::to_string(i + 1); };
    if (gleich) {
        std::string l, r;
        for (std::size_t i = 0; i < cols.size(); ++i) {
            l += (i ? "," : "") + quoteIdentifier(cols[i].Name);
            r += (i ? "," : "") + param(i);
        }
        const bool groesser = vorwaerts != cols.front().desc;
        bedingung = "(" + l + ") " + (groesser ? ">" : "<") + " (" + r + ")";
    } else {
        for (std::size_t i = 0; i < cols.size(); ++i) {
            std::string teil;
            for (std::size_t j = 0; j < i; ++j) teil += quoteIdentifier(cols[j].Name) + " = " + param(j) + " AND ";
            const bool groesser = vorwaerts != cols[i].desc;
            teil += quoteIdentifier(cols[i].Name) + (groesser ? " > " : " < ") + param(i);
            bedingung += (i ? " OR (" : "(") + teil + ")";
        }
    }
    for (const auto& c : cols) {
        if (!order.empty()) order += ',';
        order += quoteIdentifier(c.Name) + ((c.desc == vorwaerts) ? " DESC" : "");
    }
    const std::string& akt = aktBedingung_[slot()];
    std::string sql = "SELECT * FROM " + tabelle() + AufbauOrder(index, "", true, false) + " WHERE " +
                      (akt.empty() ? "" : "(" + akt + ") AND ") + "(" + bedingung + ") ORDER BY " + order +
                      " LIMIT " + std::to_string(vorwaerts ? cacheLimit : 50);
    auto& q = query();
    for (std::size_t i = 0; i < werte.size(); ++i) q.setParam(param(i), werte[i]);
    gibFresh(sql);
    if (vorwaerts) {
        q.first();
    } else {
        q.reverse();
        q.last();
    }
    found = !q.isEmpty();
    if (found) {
        if (vorwaerts) seitenStart_[slot()] = aktqref[slot()];
        aktqref[slot()] += q.recordCount();
    }
    return true;
}

bool TSqLiteDriver::ladeSeiteOffset(int index, bool vorwaerts, bool& found) {
    auto& q = query();
    const std::string head = "SELECT * FROM " + tabelle() + (istgroupby ? "" : AufbauOrder(index, "", true, false)) +
                             aktwhere + AufbauOrder(index, "", true, true);
    if (vorwaerts) {
        const int ab = aktqref[slot()];
        gibFresh(head + " LIMIT " + std::to_string(ab) + "," + std::to_string(cacheLimit));
        q.first();
        found = !q.isEmpty();
        seitenStart_[slot()] = ab;
        aktqref[slot()] += q.recordCount();
    } else {
        // The page before the first row read; moving back never moves forward.
        const int start = seitenStart_[slot()];
        if (start <= 0) {
            found = false;
            return true;
        }
        const int neu = start > 50 ? start - 50 : 0;
        gibFresh(head + " LIMIT " + std::to_string(neu) + "," + std::to_string(start - neu));
        q.last();
        found = !q.isEmpty();
        seitenStart_[slot()] = neu;
        aktqref[slot()] = neu + q.recordCount();
    }
    return true;
}

// ---- Positioning ------------------------------------------------------------------------

bool TSqLiteDriver::Erste(int index, bool NurErste, bool MitCacheLimit, const SQLZusatz& z,
                          const std::string& nurspalten) {
    if (!keyGueltig(index) || zusatzFehler(z)) return false;
    try {
        aktwhere.clear();
        AnzGefunden = 0;
        std::string s;
        if (!nurspalten.empty()) {
            s = "SELECT " + spaltenListe(nurspalten) + " FROM " + tabelle();
            feldanzahleingeschraenkt = true;
        } else {
            s = "SELECT * FROM " + tabelle();
        }
        std::string g;
        if (istgroupby)
            g = groupbyZusatz.empty() ? AufbauGroupBy(index) : " GROUP BY " + spaltenListe(groupbyZusatz) + " ";
        const std::string w = z.empty() ? "" : " WHERE " + z.text() + " ";
        aktwhere = w + g;
        aktBedingung_[slot()] = z.text();
        aktGruppiert_[slot()] = !g.empty();
        s += w + g + AufbauOrder(index, "", true, true);
        if (NurErste)
            s += " LIMIT 1";
        else if (MitCacheLimit) {
            s += " LIMIT " + std::to_string(cacheLimit);
            if (cacheLimitab > 0) s += " OFFSET " + std::to_string(cacheLimitab);
        }
        gibReused(s, z);
        bool found = ladeErste();
        if (MitCacheLimit && cacheLimitab > 0) {
            seitenStart_[slot()] = cacheLimitab;
            aktqref[slot()] += cacheLimitab;
        }
        AnzGefunden = query().recordCount();
        return found;
    } catch (const Error& e) {
        Clear();
        return fehler(e.what(), e.code());
    }
}

bool TSqLiteDriver::Letzte(int index, bool nurLetzte, bool MitCacheLimit) {
    if (!keyGueltig(index)) return false;
    try {
        aktwhere.clear();
        aktBedingung_[slot()].clear();
        aktGruppiert_[slot()] = false;
        AnzGefunden = 0;
        std::string order;
        const bool begrenzt = nurLetzte || MitCacheLimit;
        if (nurLetzte)
            order = AufbauOrder(index, "<", true, true) + " LIMIT 1";
        else if (MitCacheLimit)
            order = AufbauOrder(index, "<", true, true) + " LIMIT " + std::to_string(cacheLimit);
        else
            order = AufbauOrder(index, "", true, true);
        gibFresh("SELECT * FROM " + tabelle() + order);
        auto& q = query();
        // A page read from the end is turned into key order, standing on its last row.
        if (begrenzt) q.reverse();
        q.last();
        bool found = !q.isEmpty();
        aktqref[slot()] = AnzGefunden = q.recordCount();
        seitenStart_[slot()] = 0;
        setzeAktuell(found);
        // The last row of a long result comes without its record; when another program
        // deleted it meanwhile, the last row that is there takes its place.
        while (found && zeileWeg()) found = schritt(index, false);
        return found;
    } catch (const Error& e) {
        Clear();
        return fehler(e.what(), e.code());
    }
}

// A row deleted by another program after this one fetched it is passed over: the walk
// goes on from where it stood, in the same direction, as though it had never been there.
bool TSqLiteDriver::Naechste(int index) {
    if (!keyGueltig(index)) return false;
    try {
        bool found;
        do found = schritt(index, true);
        while (found && zeileWeg());
        return found;
    } catch (const Error& e) {
        Clear();
        return fehler(e.what(), e.code());
    }
}

bool TSqLiteDriver::Vorige(int index) {
    if (!keyGueltig(index)) return false;
    try {
        bool found;
        do found = schritt(index, false);
        while (found && zeileWeg());
        return found;
    } catch (const Error& e) {
        Clear();
        return fehler(e.what(), e.code());
    }
}

bool TSqLiteDriver::schritt(int index, bool vorwaerts) {
    auto& q = query();
    bool found = false;
    const bool aufZeile = q.active() && !q.isEmpty() && aktid[slot()] != -1 && zeilenId(q) == aktid[slot()];
    if (aufZeile && !(vorwaerts ? q.eof() : q.bof())) {
        if (vorwaerts) {
            q.next();
            found = !q.eof();
        } else {
            q.prior();
            found = !q.bof();
        }
    }
    if (!found) {
        // The page behind (before) the row stood on, by its key values: those of a row
        // that is gone come from the result it was fetched with.
        Zeilenwerte w;
        const bool mitWerten = aktid[slot()] != -1 && keyWerte(index, w);
        if (!(mitWerten && ladeSeite(index, vorwaerts, w, found))) ladeSeiteOffset(index, vorwaerts, found);
    }
    setzeAktuell(found);
    return found;
}

bool TSqLiteDriver::zeileWeg() {
    // The first row of every result and every row of a page up to 256 rows came with its
    // record, read in one piece with the row: only a later row's record can miss its row.
    if (mitprec == 1 || recFeld_ <= 0 || FDTableLink) return false;
    auto& q = query();
    const int id = aktid[slot()];
    if (id == -1 || !q.active() || q.isEmpty() || zeilenId(q) != id) return false;
    const int rf = q.fieldIndex(Felder.get(recFeld_)->Name);
    std::string_view mitgeholt;
    if (rf < 0 || !q.isBlob(rf) || q.bytes(rf, mitgeholt)) return false;
    const int n = satzBytes(q);
    return n > 0 && q.blob(rf).size() < static_cast<std::size_t>(n) && !zeileDa(id);
}

bool TSqLiteDriver::zeileDa(int id) {
    auto st = FDConnection->prepared("SELECT 1 FROM " + tabelle() + " WHERE \"hrowID\"=?1");
    st->bindInt(1, id);
    const bool da = st->step();
    st->reset();
    return da;
}

int TSqLiteDriver::satzBytes(const Query& src) const {
    if (!varrec) return SizeRec;
    const int f = src.fieldIndex("RecSize");
    if (f < 0 || src.isNull(f)) return -1;
    return static_cast<int>(std::clamp<std::int64_t>(src.asInt(f), 0, SizeRec));
}

bool TSqLiteDriver::Finde(int index, const std::string& was, bool NurErste, bool alle, const SQLZusatz& z) {
    return findeSearch(index, was, NurErste, alle, z, "=", true);
}

// A "%" in the value is a character like any other here; a pattern is asked for with
// SearchMuster.
bool TSqLiteDriver::Search(int index, const std::string& was, bool NurErste, bool alle, const SQLZusatz& z) {
    return findeSearch(index, was, NurErste, alle, z, ">=", false);
}

bool TSqLiteDriver::SearchMuster(int index, const std::string& muster, bool NurErste, bool alle, const SQLZusatz& z) {
    return findeSearch(index, muster, NurErste, alle, z, "like", false);
}

bool TSqLiteDriver::findeSearch(int index, const std::string& was, bool NurErste, bool alle, const SQLZusatz& z,
                                const std::string& gg, bool finde) {
    if (!keyGueltig(index) || zusatzFehler(z)) return false;
    try {
        // Values are always bound parameters (the label tables included).
        std::string w;
        if (!baueWhere(index, was, true, gg, w)) {
            Clear();
            return false;
        }
        const bool ohneKeyBedingung = w.empty();
        if (!z.empty()) {
            if (ohneKeyBedingung)
                w.append(" WHERE ").append(z.text()).append(" ");
            else
                w.append(" AND ").append(z.text());
        }
        // The text is put together in one piece: a search runs for every QSO and every
        // call looked up, and its own text building showed beside the engine's work.
        const std::string& tab = tabelleText();
        (void)baueAufgeschobenenIndex(index); // the search names its index (INDEXED BY)
        const OrderTexte& order = orderTexte(index);
        const std::string& indexText = order.texte[0];
        const std::string& orderBy = order.texte[2];
        std::string text;
        text.reserve(14 + tab.size() + indexText.size() + w.size() + orderBy.size() + 20);
        text.append("SELECT * FROM ").append(tab).append(indexText).append(w).append(orderBy);
        if (NurErste)
            text.append(" LIMIT 1");
        else if (!alle)
            text.append(" LIMIT ").append(std::to_string(cacheLimit));
        text.append(";");
        auto& q = query();
        if (text != altsqltext[slot()] || !q.active()) {
            q.setSql(text);
            altsqltext[slot()] = std::move(text);
        }
        altZusatz_[slot()] = z.werte();
        SetzeParameter();
        setzeZusatz(q, z);
        if (SQLMonitorAktiv())
            Protokoll("open " + std::to_string(aktFDQuery), altsqltext[slot()] + paramstr + " " + TabelleName);
        q.open();
        bool found = !q.isEmpty();
        int count = found ? (NurErste ? 1 : q.recordCount()) : 0;
        aktqref[slot()] = AnzGefunden = count;
        seitenStart_[slot()] = 0;
        if (found || !finde) {
            setzeAktuell(found);
        } else {
            // A failed exact find keeps the row count.
            const int behalten = iusedrecs;
            Clear();
            iusedrecs = behalten;
        }
        aktwhere = w;
        // The condition without " WHERE ": the key's and the extra one joined by " AND ".
        if (ohneKeyBedingung)
            aktBedingung_[slot()] = z.text();
        else
            aktBedingung_[slot()].assign(w, 7);
        aktGruppiert_[slot()] = false;
        return found;
    } catch (const Error& e) {
        Clear();
        return fehler(e.what(), e.code());
    }
}

bool TSqLiteDriver::SearchKey(int index, const std::string& was, const std::string& gg) {
    if (!keyGueltig(index)) return false;
    try {
        std::string w;
        if (!baueWhere(index, was, true, gg, w)) {
            Clear();
            return false;
        }
        std::string s = "SELECT * FROM " + tabelle() + AufbauOrder(index, gg, true, false) + w +
                        AufbauOrder(index, gg, true, true) + " LIMIT 1";
        SetzeParameter();
        altsqltext[slot()].clear(); // the parameter values may differ
        gibReused(s, SQLZusatz());
        bool found = ladeErste();
        aktwhere = w;
        aktBedingung_[slot()] = w.size() > 7 ? w.substr(7) : std::string();
        aktGruppiert_[slot()] = false;
        return found;
    } catch (const Error& e) {
        Clear();
        return fehler(e.what(), e.code());
    }
}

bool TSqLiteDriver::DoSQL(const SQLZusatz& bedingung, int index) {
    if (zusatzFehler(bedingung)) return false;
    try {
        std::string s = "SELECT * FROM " + tabelle();
        if (!bedingung.empty()) s += " WHERE " + bedingung.text();
        if (index > 0) s += AufbauOrder(index, "", true, true);
        gibReused(s, bedingung);
        return ladeErste();
    } catch (const Error& e) {
        Clear();
        return fehler(e.what(), e.code());
    }
}

bool TSqLiteDriver::NaechsteSQL() {
    auto& q = query();
    if (!q.active()) return false;
    try {
        bool found;
        do {
            q.next();
            found = !q.eof();
            setzeAktuell(found);
        } while (found && zeileWeg());
        return found;
    } catch (const Error& e) {
        Clear();
        return fehler(e.what(), e.code());
    }
}

bool TSqLiteDriver::getrecbyrefnr(int i) {
    try {
        auto& q = query();
        if (Locatestattselect) {
            Locatestattselect = false;
            try {
                if (q.fieldCount() < Felder.MaxIndex - 1) {
                    q.setParam(":hrowID", Value::integer(i));
                    gibFresh("SELECT * FROM " + tabelle() + " WHERE \"hrowID\"=:hrowID LIMIT 1");
                }
                if (q.fieldCount() < Felder.MaxIndex - 1) return false;
                if (q.locate(q.fieldIndex("hrowID"), i)) {
                    aktid[slot()] = i;
                    WorkBufferGelesen = false;
                    return true;
                }
            } catch (const Error&) {
                // The row is then read on its own below; the whole table is never loaded
                // to find one row.
            }
        }
        // The number is bound, so the text is the same for every row: it is given fresh.
        q.setParam(":hrowID", Value::integer(i));
        gibFresh("SELECT * FROM " + tabelle() + " WHERE \"hrowID\"=:hrowID LIMIT 1");
        return ladeErste();
    } catch (const Error& e) {
        Clear();
        return fehler(e.what(), e.code());
    }
}

int TSqLiteDriver::RecordCount() const {
    const auto& q = FDQuery[slot()];
    return q && q->active() ? q->recordCount() : 0;
}

int TSqLiteDriver::zaehle(const SQLZusatz& z, const std::string& distinct) {
    if (zusatzFehler(z)) return 0;
    // Only the plain count of all rows is the cached row count.
    const bool alle = z.empty() && (distinct.empty() || distinct == "*");
    if (alle && iusedrecs > 0) return iusedrecs;
    try {
        std::string c = alle || distinct.empty() || distinct == "*" ? "*" : "DISTINCT(" + quoteIdentifier(distinct) + ")";
        std::string s = "SELECT COUNT(" + c + ") FROM " + tabelle();
        if (!z.empty()) s += " WHERE " + z.text();
        // Counted beside the slot's result, so a walk in progress goes on.
        auto st = FDConnection->prepared(s);
        for (const auto& [name, wert] : z.werte())
            if (int p = st->parameterIndex(name)) zv::sqlite::bind(*st, p, wert);
        int n = 0;
        if (st->step()) n = static_cast<int>(st->columnInt(0));
        st->reset();
        altsqltext[slot()].clear();
        if (alle) iusedrecs = n;
        if (SQLMonitorAktiv()) Protokoll("count " + std::to_string(aktFDQuery), std::to_string(n) + " " + s + " " + TabelleName);
        return n;
    } catch (const Error& e) {
        fehler(e.what(), e.code());
        return 0;
    }
}

bool TSqLiteDriver::HatZeilen() {
    if (iusedrecs > 0) return true;
    try {
        auto st = FDConnection->prepared("SELECT 1 FROM " + tabelle() + " LIMIT 1");
        const bool r = st->step();
        st->reset();
        return r;
    } catch (const Error& e) {
        fehler(e.what(), e.code());
        return true;
    }
}

int TSqLiteDriver::UsedKeys(int) {
    // Every row has one entry in every key.
    return zaehle(SQLZusatz(), "*");
}

void TSqLiteDriver::setCacheLimit(int Limit, int Limitab) {
    cacheLimit = Limit > 0 ? Limit : 1;
    cacheLimitab = Limitab > 0 ? Limitab : 0;
}

void* TSqLiteDriver::getPRec(bool erzwingen) {
    if (mitprec == 1) return nullptr;
    void* buf = WorkBuffer.data();
    if (WorkBufferGelesen && !erzwingen) return buf;
    BlobError = 0;
    try {
        Query* src = nullptr;
        if (FDTableLink) {
            if (FDTableLink->fieldCount() < Felder.MaxIndex - 1 && !feldanzahleingeschraenkt) {
                FDTableLink->setParam(":hrowID", Value::integer(aktid[slot()]));
                FDTableLink->setSql("SELECT * FROM " + tabelle() + " WHERE \"hrowID\"=:hrowID LIMIT 1;");
                FDTableLink->open();
            }
            if (FDTableLink->fieldCount() < Felder.MaxIndex - 1 && !feldanzahleingeschraenkt) return buf;
            src = FDTableLink;
        } else {
            if (aktid[slot()] == -1) return buf;
            src = zeile();
            if (!src || (src->fieldCount() < Felder.MaxIndex - 1 && !feldanzahleingeschraenkt)) return buf;
        }
        feldanzahleingeschraenkt = false;
        if (recFeld_ > 0) {
            const int count = satzBytes(*src);
            const bool lesen = count >= 0;
            const int rf = src->fieldIndex(Felder.get(recFeld_)->Name);
            if (lesen && rf >= 0 && !(FDTableLink && src->isNull(src->fieldIndex("hrowID")))) {
                std::string_view b;
                std::string gelesen;
                if (!src->bytes(rf, b)) {
                    gelesen = src->blob(rf);
                    b = gelesen;
                }
                const std::size_t n = std::min(b.size(), static_cast<std::size_t>(count));
                if (n) std::memcpy(buf, b.data(), n);
                if (n < static_cast<std::size_t>(count)) {
                    // Never read past the stored bytes: the rest stays empty and the
                    // record is reported.
                    std::memset(static_cast<char*>(buf) + n, 0, static_cast<std::size_t>(count) - n);
                    BlobError = FDTableLink ? 1 : aktid[slot()];
                    if (!FDTableLink && !zeileDa(aktid[slot()])) {
                        // Deleted by another program after this one stood on it, and
                        // its record not read before: the row is gone, nothing is wrong
                        // with the file. The record stays empty, as its read failed.
                        SchreibeProtokoll(TabelleName + ": Zeile von einem anderen Programm gelöscht (hrowID " +
                                          std::to_string(aktid[slot()]) + ")");
                        return buf;
                    }
                    if (!KurzerSatzNurProtokoll) {
                        fehler(TextUebersetzen("Datensatz unvollständig") + " (hrowID " +
                               std::to_string(zeilenId(*src)) + ")");
                        return buf;
                    }
                    SchreibeProtokoll(TabelleName + ": Datensatz unvollständig (hrowID " +
                                      std::to_string(zeilenId(*src)) + "), " + std::to_string(n) + " von " +
                                      std::to_string(count) + " Bytes gelesen, Rest mit 0 gefüllt");
                }
            }
        }
        const int idFeld = src->fieldIndex("hrowID");
        const std::vector<int>& positionen = feldPositionen(*src);
        for (int i = 1; i <= Felder.MaxIndex; ++i) {
            TSqLiteFeld& e = Felder.arr[static_cast<std::size_t>(i - 1)];
            if (!FDTableLink && e.inaktiv) continue;
            if (i == Felder.FeldIndexAutoKey) {
                if (Felder.FeldIndexrowID == 1 && idFeld >= 0) e.Wert = src->asString(idFeld);
                continue;
            }
            if (e.Feldtyp == "BLOB") continue;
            const int f = positionen[static_cast<std::size_t>(i - 1)];
            if (f < 0) continue;
            src->asString(f, e.Wert);
        }
        if (FelderZuordnen) FelderZuordnen(buf, Felder, true, this);
        WorkBufferGelesen = true;
    } catch (const Error& e) {
        fehler(e.what(), e.code());
    }
    return buf;
}

const std::vector<int>& TSqLiteDriver::feldPositionen(const Query& q) {
    // Held with the names, so they cannot be freed and another list take their place.
    if (positionenSpalten_ != q.spalten() || feldPositionen_.size() != Felder.arr.size()) {
        positionenSpalten_ = q.spalten();
        feldPositionen_.clear();
        for (const TSqLiteFeld& e : Felder.arr) feldPositionen_.push_back(q.fieldIndex(e.Name));
    }
    return feldPositionen_;
}

void TSqLiteDriver::LinkTable(Query* DataSet) {
    FDTableLink = DataSet;
    const int alt = aktid[0];
    int neu = -1;
    if (DataSet) {
        int f = DataSet->fieldIndex("hrowID");
        if (f >= 0 && DataSet->recNo() >= 0 && !DataSet->isNull(f)) neu = static_cast<int>(DataSet->asInt(f));
    }
    aktid[0] = neu;
    WorkBufferGelesen = alt == neu;
}

bool TSqLiteDriver::FeldVorhanden(const Query* DataSet, const std::string& s) const {
    return DataSet && DataSet->fieldIndex(s) >= 0;
}
