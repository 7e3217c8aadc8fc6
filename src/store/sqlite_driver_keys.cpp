// TSqLiteDriver: the key walk of the lists. An entry of a key is the row's key values and
// its hrowID; every step is a seek on that position (the key's index does the work), so
// it costs the same wherever it starts and never walks the table. The place of an entry
// in key order and the entry at a place serve the lists' scroll bars.
#include "store/sqlite_driver.h"

#include "store/text_helpers.h"

#include <cstdlib>
#include <sqlite3.h>

using zv::sqlite::Error;
using zv::sqlite::quoteIdentifier;
using zv::sqlite::Value;

namespace {

// The highest character of the code page in the database's order (U+2122).
constexpr char kHoechstesZeichen = '\x99';

} // namespace

bool TSqLiteDriver::keyVergleich(int index, const std::string& KS, std::int64_t Ref, bool nachher, bool inklusive,
                                 std::string& bedingung, std::vector<Value>& werte, std::string& order,
                                 const std::vector<Value>* zeile) {
    auto cols = keySpalten(index);
    if (cols.empty()) return false;
    bool mitId = true;
    for (const auto& c : cols)
        if (c.Name == "hrowID") mitId = false;

    if (zeile) {
        // The row's own values: its key columns, then its hrowID.
        if (zeile->size() != cols.size() + 1) return false;
        werte.assign(zeile->begin(), zeile->begin() + static_cast<std::ptrdiff_t>(cols.size()));
        if (mitId) {
            werte.push_back(zeile->back());
            cols.push_back(TKeySpalte{"hrowID", false});
        }
        return vergleichsText(index, cols, mitId, nachher, inklusive, bedingung, order);
    }

    auto teile = zv::store::keyTeile(KS, cols.size());
    // A run of character 255 at the end means "behind every key beginning with the rest".
    bool ende = false;
    if (!teile.empty()) {
        std::string& t = teile.back();
        std::size_t n = t.size();
        while (n > 0 && t[n - 1] == '\xFF') --n;
        if (n < t.size()) {
            ende = true;
            t.replace(n, std::string::npos, t.size() - n, kHoechstesZeichen);
        }
    }
    werte.clear();
    for (std::size_t i = 0; i < teile.size(); ++i) {
        const std::string& name = cols[i].Name;
        const int fi = Felder.indexOf(name);
        const std::string typ = name == "hrowID" ? "INTEGER" : fi ? Felder.get(fi)->Feldtyp : "TEXT";
        std::string t = teile[i];
        if (typ == "INTEGER" || typ == "AUTOKEY" || typ == "REAL") {
            // A number column: the padding of a range end is not part of the number, and
            // padding alone (a text, above every number) stands behind all of them.
            if (ende && i + 1 == teile.size()) {
                while (!t.empty() && t.back() == kHoechstesZeichen) t.pop_back();
                if (t.empty()) {
                    werte.push_back(Value::text(teile[i]));
                    continue;
                }
            }
            if (typ == "REAL")
                werte.push_back(Value::real(std::strtod(t.c_str(), nullptr)));
            else
                werte.push_back(Value::integer(std::strtoll(t.c_str(), nullptr, 10)));
        } else {
            werte.push_back(Value::text(t));
        }
    }
    // Only a full key is placed among the entries of equal key by its reference; a key
    // text that lacks columns compares its own columns including the equal ones.
    const bool mitRef = mitId && teile.size() == cols.size();
    if (teile.size() < cols.size()) inklusive = true;
    cols.resize(teile.size());
    if (mitRef) {
        cols.push_back(TKeySpalte{"hrowID", false});
        werte.push_back(Value::integer(Ref));
    }
    return vergleichsText(index, cols, mitId, nachher, inklusive, bedingung, order);
}

bool TSqLiteDriver::vergleichsText(int index, const std::vector<TKeySpalte>& cols, bool mitId, bool nachher,
                                   bool inklusive, std::string& bedingung, std::string& order) const {

    auto param = [](std::size_t i) { return "@s" + std::to_string(i + 1); };
    bool gleich = true;
    for (const auto& c : cols) gleich = gleich && c.desc == cols.front().desc;
    if (gleich) {
        std::string l, r;
        for (std::size_t i = 0; i < cols.size(); ++i) {
            l += (i ? "," : "") + quoteIdentifier(cols[i].Name);
            r += (i ? "," : "") + param(i);
        }
        const bool groesser = nachher != cols.front().desc;
        bedingung = "(" + l + ") " + (groesser ? ">" : "<") + (inklusive ? "=" : "") + " (" + r + ")";
    } else {
        bedingung.clear();
        for (std::size_t i = 0; i < cols.size(); ++i) {
            std::string teil;
            for (std::size_t j = 0; j < i; ++j) teil += quoteIdentifier(cols[j].Name) + " = " + param(j) + " AND ";
            const bool groesser = nachher != cols[i].desc;
            teil += quoteIdentifier(cols[i].Name) + (groesser ? " > " : " < ") + param(i);
            bedingung += (i ? " OR (" : "(") + teil + ")";
        }
        if (inklusive) {
            std::string alle;
            for (std::size_t j = 0; j < cols.size(); ++j)
                alle += (j ? " AND " : "") + quoteIdentifier(cols[j].Name) + " = " + param(j);
            bedingung += " OR (" + alle + ")";
        }
    }
    // The order of the whole key with hrowID behind it, turned round when walking back.
    auto alleSpalten = keySpalten(index);
    if (mitId) alleSpalten.push_back(TKeySpalte{"hrowID", false});
    order.clear();
    for (const auto& c : alleSpalten) {
        if (!order.empty()) order += ',';
        order += quoteIdentifier(c.Name) + ((c.desc == nachher) ? " DESC" : "");
    }
    return true;
}

bool TSqLiteDriver::eigeneKeyWerte(int index, std::int64_t Ref, std::vector<Value>& out) {
    out.clear();
    if (Ref <= 0 || Ref >= 0x7FFFFFFF) return false;
    const auto& cols = keySpalten(index);
    if (cols.empty()) return false;
    std::string liste;
    for (const auto& c : cols) liste += quoteIdentifier(c.Name) + ",";
    // Read beside the slot's result, so a walk in progress is not disturbed.
    auto st = FDConnection->prepared("SELECT " + liste + "\"hrowID\" FROM " + tabelle() + " WHERE \"hrowID\"=@id");
    st->bindInt(1, Ref);
    if (!st->step()) {
        st->reset();
        return false;
    }
    for (int i = 0; i < st->columnCount(); ++i) {
        switch (st->columnType(i)) {
        case SQLITE_INTEGER: out.push_back(Value::integer(st->columnInt(i))); break;
        case SQLITE_FLOAT: out.push_back(Value::real(st->columnDouble(i))); break;
        case SQLITE_NULL: out.push_back(Value::null()); break;
        default: out.push_back(Value::text(st->columnText(i))); break;
        }
    }
    st->reset();
    return true;
}

bool TSqLiteDriver::sucheKey(int index, const std::string& KS, std::int64_t Ref, bool vorwaerts, bool inklusive,
                             const std::vector<Value>* zeile) {
    std::string bedingung, order;
    std::vector<Value> werte;
    if (!keyVergleich(index, KS, Ref, vorwaerts, inklusive, bedingung, werte, order, zeile)) return false;
    aktwhere.clear();
    aktBedingung_[slot()].clear();
    aktGruppiert_[slot()] = false;
    auto& q = query();
    for (std::size_t i = 0; i < werte.size(); ++i) q.setParam("@s" + std::to_string(i + 1), werte[i]);
    gibFresh("SELECT * FROM " + tabelle() + AufbauOrder(index, "", true, false) + " WHERE " + bedingung +
             " ORDER BY " + order + " LIMIT " + std::to_string(vorwaerts ? cacheLimit : 50));
    if (vorwaerts) {
        q.first();
    } else {
        q.reverse();
        q.last();
    }
    const bool found = !q.isEmpty();
    aktqref[slot()] = q.recordCount();
    seitenStart_[slot()] = 0;
    setzeAktuell(found);
    return found;
}

bool TSqLiteDriver::FindKeyAndRef(int Keynr, int& Ref, std::string& KS, int NFSD) {
    if (!keyGueltig(Keynr)) return false;
    try {
        // The entry exists when its row does and has that key (an empty key asks for the
        // row's own; a list may hold the key cut short): the seek starts on the row's own
        // values, which a key text may not hold in full.
        std::vector<Value> w;
        if (eigeneKeyWerte(Keynr, Ref, w)) {
            if (sucheKey(Keynr, KS, Ref, true, true, &w)) {
                const std::string k = BuildKeyWithNumber(Keynr);
                if (aktid[slot()] == Ref && k.compare(0, KS.size(), KS) == 0) {
                    KS = k;
                    return true;
                }
            }
        }
        // Reference 0 searches from the key: the first entry not below it.
        const bool vonKey = Ref <= 0;
        bool found = NFSD != 0 || vonKey ? sucheKey(Keynr, KS, vonKey ? 0 : Ref, vonKey || NFSD > 0, true) : false;
        if (found) {
            Ref = aktid[slot()];
            KS = BuildKeyWithNumber(Keynr);
        } else {
            Clear();
        }
        return found;
    } catch (const Error& e) {
        Clear();
        return fehler(e.what(), e.code());
    }
}

bool TSqLiteDriver::NextKey(int Keynr, int& Ref, std::string& KS) { return keySchritt(Keynr, Ref, KS, true); }

bool TSqLiteDriver::PrevKey(int Keynr, int& Ref, std::string& KS) { return keySchritt(Keynr, Ref, KS, false); }

bool TSqLiteDriver::keySchritt(int Keynr, int& Ref, std::string& KS, bool vor) {
    if (!keyGueltig(Keynr)) return false;
    bool found;
    if (Ref > 0 && aktid[slot()] == Ref) {
        found = vor ? Naechste(Keynr) : Vorige(Keynr);
    } else {
        // The walk goes on from the entry asked for, wherever the driver stands.
        try {
            std::vector<Value> w;
            const bool hatZeile = eigeneKeyWerte(Keynr, Ref, w);
            found = sucheKey(Keynr, KS, Ref, vor, false, hatZeile ? &w : nullptr);
        } catch (const Error& e) {
            Clear();
            return fehler(e.what(), e.code());
        }
    }
    if (found) {
        Ref = aktid[slot()];
        KS = BuildKeyWithNumber(Keynr);
    }
    return found;
}

int TSqLiteDriver::KeyPlatz(int Keynr, const std::string& KS, int Ref) {
    if (!keyGueltig(Keynr)) return -1;
    try {
        std::vector<Value> w;
        const bool hatZeile = eigeneKeyWerte(Keynr, Ref, w);
        std::string vor, order;
        std::vector<Value> werte;
        if (!keyVergleich(Keynr, KS, Ref, false, false, vor, werte, order, hatZeile ? &w : nullptr)) return -1;
        std::string abHier, order2;
        std::vector<Value> werte2;
        if (!keyVergleich(Keynr, KS, Ref, true, true, abHier, werte2, order2, hatZeile ? &w : nullptr)) return -1;
        const std::string von = "SELECT 1 FROM " + tabelle() + AufbauOrder(Keynr, "", true, false) + " WHERE ";
        // Rows matching the conditions (the first bound to `a`, the second, as @t.., to
        // `b`), counted up to `grenze` rows (0: all). Counted beside the slot's result, so
        // a walk in progress goes on.
        auto zaehle_ = [&](const std::string& bedingung, const std::vector<Value>& a, const std::string& zweite,
                           const std::vector<Value>* b, int grenze) -> int {
            std::string sql = von + "(" + bedingung + ")";
            if (b) {
                std::string t = zweite;
                for (std::size_t k = t.find("@s"); k != std::string::npos; k = t.find("@s", k + 2)) t[k + 1] = 't';
                sql += " AND (" + t + ")";
            }
            if (grenze > 0) sql += " LIMIT " + std::to_string(grenze);
            auto st = FDConnection->prepared("SELECT COUNT(*) FROM (" + sql + ")");
            for (std::size_t i = 0; i < a.size(); ++i)
                if (int p = st->parameterIndex("@s" + std::to_string(i + 1))) zv::sqlite::bind(*st, p, a[i]);
            if (b)
                for (std::size_t i = 0; i < b->size(); ++i)
                    if (int p = st->parameterIndex("@t" + std::to_string(i + 1))) zv::sqlite::bind(*st, p, (*b)[i]);
            int n = 0;
            if (st->step()) n = static_cast<int>(st->columnInt(0));
            st->reset();
            return n;
        };
        const zv::sqlite::Connection::Stand stand = FDConnection->stand();
        auto merke = [&](int platz) {
            platzMerk_ = {Keynr, werte, platz, stand};
            return platz;
        };
        // A count walks its rows. Near the place answered last (paging, a row down) only
        // the rows between the two are counted: those from the old place up to the new
        // one, or from the new one up to the old.
        constexpr int kNah = 2048;
        const PlatzMerk& m = platzMerk_;
        if (m.keynr == Keynr && m.platz >= 0 && m.stand == stand && m.werte.size() == werte.size()) {
            if (m.werte == werte) return m.platz;
            const int vorwaerts = zaehle_(vor, werte, abHier, &m.werte, kNah);
            if (vorwaerts > 0 && vorwaerts < kNah) return merke(m.platz + vorwaerts);
            if (vorwaerts == 0) {
                // The old place's "before" condition bound to the old values, the new
                // place's "from here on" bound to the new ones.
                const int rueckwaerts = zaehle_(abHier, werte, vor, &m.werte, kNah);
                if (rueckwaerts < kNah) return merke(std::max(m.platz - rueckwaerts, 0));
            }
        }
        // Else from the nearer end: a short look behind the key first (the last pages),
        // then the rows before it up to half the table, and only past the middle the rows
        // behind it.
        const int alle = zaehle(SQLZusatz(), "*");
        const int haelfte = alle / 2 + 1;
        constexpr int kKurz = 4096;
        std::string nach, order3;
        std::vector<Value> werte3;
        if (!keyVergleich(Keynr, KS, Ref, true, false, nach, werte3, order3, hatZeile ? &w : nullptr)) return -1;
        auto vonHinten = [&](int danach) { return std::max(alle - danach - (hatZeile ? 1 : 0), 0); };
        if (alle > 2 * kKurz) {
            const int hinten = zaehle_(nach, werte3, std::string(), nullptr, kKurz);
            if (hinten < kKurz) return merke(vonHinten(hinten));
            const int davor = zaehle_(vor, werte, std::string(), nullptr, haelfte);
            if (davor < haelfte) return merke(davor);
            return merke(vonHinten(zaehle_(nach, werte3, std::string(), nullptr, 0)));
        }
        return merke(zaehle_(vor, werte, std::string(), nullptr, 0));
    } catch (const Error& e) {
        fehler(e.what(), e.code());
        return -1;
    }
}

bool TSqLiteDriver::KeyAnPlatz(int Keynr, int Platz, int& Ref, std::string& KS) {
    if (!keyGueltig(Keynr) || Platz < 0) return false;
    try {
        std::string bedingung, order;
        std::vector<Value> werte;
        if (!keyVergleich(Keynr, std::string(), 0, true, true, bedingung, werte, order)) return false;
        aktwhere.clear();
        aktBedingung_[slot()].clear();
        aktGruppiert_[slot()] = false;
        gibFresh("SELECT * FROM " + tabelle() + AufbauOrder(Keynr, "", true, false) + " ORDER BY " + order +
                 " LIMIT " + std::to_string(cacheLimit) + " OFFSET " + std::to_string(Platz));
        auto& q = query();
        q.first();
        const bool found = !q.isEmpty();
        seitenStart_[slot()] = Platz;
        aktqref[slot()] = Platz + q.recordCount();
        setzeAktuell(found);
        if (found) {
            Ref = aktid[slot()];
            KS = BuildKeyWithNumber(Keynr);
        }
        return found;
    } catch (const Error& e) {
        Clear();
        return fehler(e.what(), e.code());
    }
}
