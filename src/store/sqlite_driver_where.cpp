// TSqLiteDriver: the WHERE, ORDER BY, INDEXED BY and GROUP BY texts built from a key
// number and a key value, the query parameters, and the key text of a row.
#include "store/sqlite_driver.h"

#include "base/strings.h"
#include "base/texttable.h"
#include "store/text_helpers.h"

using zv::sqlite::Error;
using zv::sqlite::quoteIdentifier;
using zv::store::schneideRechts;
using zv::store::teileKeyWert;

namespace {

bool gueltigerVergleich(const std::string& gg) {
    static const char* ops[] = {"=", "<>", "<", "<=", ">", ">=", "like"};
    for (const char* o : ops)
        if (gg == o) return true;
    return false;
}

} // namespace

bool TSqLiteDriver::keyGueltig(int index) const {
    return index >= 1 && index <= static_cast<int>(sortkeys.size()) &&
           !sortkeys[static_cast<std::size_t>(index - 1)].empty();
}

std::string TSqLiteDriver::keyText(int index) const {
    if (!keyGueltig(index)) return {};
    const std::string& k = sortkeys[static_cast<std::size_t>(index - 1)];
    return k == getAutoKey() ? std::string("hrowID") : k;
}

const std::vector<TKeySpalte>& TSqLiteDriver::keySpalten(int index) const {
    static const std::vector<TKeySpalte> keine;
    if (!keyGueltig(index)) return keine;
    // Every search splits its key: the split is kept with the key text it came from and
    // made again when that text changes.
    if (keyCache_.size() < sortkeys.size()) keyCache_.resize(sortkeys.size());
    auto& [text, cols] = keyCache_[static_cast<std::size_t>(index - 1)];
    const std::string k = keyText(index);
    if (text != k) {
        text = k;
        if (!KeySpaltenAusText(k, cols)) cols.clear();
    }
    return cols;
}

bool TSqLiteDriver::baueWhere(int index, const std::string& was, bool MitWhere, const std::string& gg,
                              std::string& out) {
    auto& conds = arrwhere[slot()];
    auto& aw = altwhere[slot()];
    out.clear();
    const auto& cols = keySpalten(index);
    if (cols.empty() || !gueltigerVergleich(gg)) {
        conds.clear();
        aw = TSqliteWhere{index, was, MitWhere, gg, {}};
        return fehler(TextUebersetzen("Ungültige Bedingung:") + " " + gg);
    }

    // A search runs again and again with other values in the same columns: the slot's
    // conditions are overwritten in place, and the text is built anew only when a
    // column or a comparison differs from the last build (the text holds no value).
    bool gleich = aw.aMitWhere == MitWhere;
    std::size_t n = 0;
    auto bedingung = [&](const std::string& spalte, int a, const std::string& vergleich, std::string p) {
        if (p.size() == 1 && p[0] == '\0') p.clear();
        if (p == "[") p = "ZZZZZZZZZZ";
        if (n == conds.size()) conds.emplace_back();
        TSqliteBedingung& b = conds[n++];
        if (b.Spalte != spalte || b.Vergleich != vergleich || !b.Verbinder.empty()) {
            gleich = false;
            b.Spalte = spalte;
            b.Vergleich = vergleich;
            b.Verbinder.clear();
            b.WertText = ":" + spalte;
        }
        b.Teil = std::to_string(a);
        b.Rohwert = schneideRechts(std::move(p));
    };

    // Every column but the last takes one "||"-separated part; the last takes the rest.
    for (auto& t : teileKeyWert(was, cols.size())) {
        const bool letzteSpalte = t.spalte + 1 == cols.size();
        if (!letzteSpalte && gg == "like") t.wert = ToStrings::strErsetze(t.wert, "zzzzzzz", "%");
        bedingung(cols[t.spalte].Name, t.teil, letzteSpalte || t.letzter ? gg : std::string("="), std::move(t.wert));
    }
    gleich = gleich && n == conds.size();
    conds.resize(n);

    aw.aindex = index;
    aw.awas = was;
    aw.aMitWhere = MitWhere;
    aw.agg = gg;
    if (!gleich) {
        std::string r;
        try {
            for (std::size_t i = 0; i < conds.size(); ++i) {
                if (i > 0) r += conds[i].Verbinder == "OR" ? " OR " : " AND ";
                r.append("(").append(quoteIdentifier(conds[i].Spalte)).append(" ").append(conds[i].Vergleich);
                r.append(" ").append(conds[i].WertText).append(")");
            }
        } catch (...) {
            conds.clear(); // no text stands for these conditions
            throw;
        }
        if (!r.empty()) r = (MitWhere ? " WHERE " : " ") + r;
        aw.aresult = std::move(r);
    }
    out = aw.aresult;
    return true;
}

std::string TSqLiteDriver::AufbauOrder(int index, const std::string& gg, bool MitOrderBy, bool OrderIndexed) const {
    if (!keyGueltig(index)) return {};
    if (!MitOrderBy) return aufbauOrder(index, gg, false, OrderIndexed);
    return orderText(index, gg == "<", OrderIndexed);
}

const std::string& TSqLiteDriver::orderText(int index, bool rueckwaerts, bool OrderIndexed) const {
    // A search names its index: one a bulk phase put off is built first.
    if (!OrderIndexed) (void)baueAufgeschobenenIndex(index);
    return orderTexte(index).texte[(rueckwaerts ? 1 : 0) + (OrderIndexed ? 2 : 0)];
}

const TSqLiteDriver::OrderTexte& TSqLiteDriver::orderTexte(int index) const {
    // Every positioning asks for these texts: they are kept with the key text and the
    // auto key they were made from.
    if (orderCache_.size() < sortkeys.size()) orderCache_.resize(sortkeys.size());
    auto& e = orderCache_[static_cast<std::size_t>(index - 1)];
    const std::string& k = sortkeys[static_cast<std::size_t>(index - 1)];
    const std::string a = getAutoKey();
    if (e.key != k || e.autoKey != a || e.tabelle != TabelleName) {
        e.key = k;
        e.autoKey = a;
        e.tabelle = TabelleName;
        for (int v = 0; v < 4; ++v) e.texte[v] = aufbauOrder(index, v & 1 ? "<" : "", true, (v & 2) != 0);
    }
    return e;
}

const std::string& TSqLiteDriver::tabelleText() const {
    if (tabelleVon_ != TabelleName || tabelleText_.empty()) {
        tabelleText_ = tabelle(); // throws for a name that is no identifier, as tabelle() does
        tabelleVon_ = TabelleName;
    }
    return tabelleText_;
}

std::string TSqLiteDriver::aufbauOrder(int index, const std::string& gg, bool MitOrderBy, bool OrderIndexed) const {
    const std::string prefix = !MitOrderBy ? "" : (OrderIndexed ? " ORDER BY " : " INDEXED BY ");
    const bool rueckwaerts = gg == "<";
    try {
        const std::string& k = sortkeys[static_cast<std::size_t>(index - 1)];
        if (k == getAutoKey()) return OrderIndexed ? prefix + "\"hrowID\"" + (rueckwaerts ? " DESC" : "") : "";
        if (!OrderIndexed) return prefix + quoteIdentifier(TabelleName + "_index" + std::to_string(index - 1));
        // Backwards every column turns round, a descending one to ascending.
        std::string r;
        for (const auto& c : keySpalten(index)) {
            if (!r.empty()) r += ',';
            r += quoteIdentifier(c.Name) + ((c.desc != rueckwaerts) ? " DESC" : "");
        }
        return r.empty() ? r : prefix + r;
    } catch (const Error&) {
        return {};
    }
}

std::string TSqLiteDriver::AufbauGroupBy(int index) const {
    if (!keyGueltig(index)) return {};
    const auto& cols = keySpalten(index);
    if (cols.empty()) return {};
    return " GROUP BY " + quoteIdentifier(cols.front().Name);
}

std::string TSqLiteDriver::spaltenListe(const std::string& text) const {
    std::vector<TKeySpalte> cols;
    if (!KeySpaltenAusText(text, cols)) throw Error(1, TextUebersetzen("Ungültige Spaltenliste:") + " " + text);
    std::string r;
    for (const auto& c : cols) {
        if (!r.empty()) r += ',';
        r += quoteIdentifier(c.Name) + (c.desc ? " DESC" : "");
    }
    return r;
}

void TSqLiteDriver::SetzeParameter() {
    auto& q = query();
    paramstr.clear();
    for (const auto& b : arrwhere[slot()]) {
        q.setParam(b.WertText, zv::sqlite::Value::text(b.Rohwert)); // ":" + the column
        paramstr += ',';
        paramstr += b.Rohwert;
    }
}

void TSqLiteDriver::setzeZusatz(zv::sqlite::Query& q, const SQLZusatz& z) {
    for (const auto& [name, wert] : z.werte()) q.setParam(name, wert);
}

std::string TSqLiteDriver::BuildKeyWithNumberExtern(int keynr, const zv::sqlite::Query* ds) {
    if (!ds || ds->fieldCount() == 0 || ds->recNo() < 0) return {};
    std::string k = keyText(keynr);
    if (k.empty()) return {};
    std::string r;
    if (ds->fieldCount() > 1 || Felder.MaxIndex == 1) {
        const std::string a = getAutoKey();
        std::vector<TKeySpalte> spalten;
        KeySpaltenAusText(k, spalten);
        for (const auto& s : spalten) {
            // A descending column adds nothing to the key text.
            if (s.desc) continue;
            const std::string c = s.Name == a ? std::string("hrowID") : s.Name;
            // Nor does a column not in the column list.
            if (int fi = Felder.indexOf(c)) {
                int f = ds->fieldIndex(c);
                const std::string t = f >= 0 ? ds->asString(f) : std::string();
                if (t.empty() && Felder.get(fi)->Feldtyp == "INTEGER")
                    r += '0';
                else
                    r += t;
                r += "||";
            }
        }
    }
    if (r.size() >= 2) r.resize(r.size() - 2);
    return r;
}

std::string TSqLiteDriver::BuildKeyWithNumber(int keynr) {
    try {
        return BuildKeyWithNumberExtern(keynr, zeile());
    } catch (const Error& e) {
        fehler(e.what(), e.code());
        return {};
    }
}
