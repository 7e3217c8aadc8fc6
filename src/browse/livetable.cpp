/*
 * Serves a grid with the rows of one SQLite table in the order of a chosen key, holding a limited
 * window of neighbouring rows in memory. SetTable and SetQuery store what to show, Open turns it
 * into SQL pieces and a row count, and holen reads pages once a record is asked for. An Automatic
 * cursor finds rows by key values and by counting, and counts again when the database has changed;
 * a Static one keeps the hrowIDs of its opening and fetches rows by them. Record numbers start at
 * 1, and fenster_, start_ and anzahl_ must stay in step for them to hold. SQLite errors met while
 * a cell text is read are parked and shown with the next operation.
 */
#include "browse/livetable.h"

#include "base/messages.h"
#include "base/strings.h"
#include "base/texttable.h"
#include "platform/cp1252.h"
#include "store/sqlite_driver.h"
#include "store/text_helpers.h"

#include <algorithm>
#include <iterator>
#include <string_view>
#include <utility>
#include <sqlite3.h>

using zv::sqlite::Error;
using zv::sqlite::quoteIdentifier;
using zv::sqlite::Statement;
using zv::sqlite::Value;

namespace {

// Resets a statement when its page is read (or a read failed), so no lock outlives it.
struct Zuruecksetzen {
    // The guard must be declared after the statement it resets: locals are destroyed in reverse
    // order, so the reset still finds the statement there.
    Statement& st;
    ~Zuruecksetzen() { st.reset(); }
};

// An index of 0 means the statement has no parameter of that name, and the value is skipped. One
// set of values can thus serve statements that use only some of them.
void binde(Statement& st, const std::string& name, const Value& v) {
    if (int p = st.parameterIndex(name)) zv::sqlite::bind(st, p, v);
}

} // namespace

TLiveTable::TLiveTable(zv::vcl::TComponent* owner) : zv::vcl::TDataSet(owner) {}

TLiveTable::~TLiveTable() = default;

// Open, KeyText and the error messages go back to the driver later, so it must stay alive as long
// as it is set here. Passing null leaves a table that Open refuses.
void TLiveTable::SetTable(TSqLiteDriver* driver) {
    Close();
    driver_ = driver;
    conn_ = driver ? driver->FDConnection : nullptr;
    tabelle_ = driver ? driver->TabelleName : std::string();
}

bool TLiveTable::SetQuery(int keynr, const std::string& low, const std::string& high, const SQLZusatz& filter) {
    // The result says whether anything differs from the last query. The range and the key columns
    // follow only with the next Open, whereas whereText uses filter_ at once, so after true the
    // table has to be opened again for them to match.
    const bool gleich = keynr == keynr_ && low == low_ && high == high_ && filter.text() == filter_.text() &&
                        filter.werte() == filter_.werte() && filter.fehler() == filter_.fehler();
    keynr_ = keynr;
    low_ = low;
    high_ = high;
    filter_ = filter;
    return !gleich;
}

void TLiveTable::fehler(const std::string& message) {
    // A read for the grid's painting shows no window there: its message waits for the
    // next operation of the list.
    if (imZeichnen_) {
        // There is one place for a parked message, so a later one replaces an earlier one. Code 0
        // marks a plain text; a code other than 0 makes zeigeOffene hand the message to the
        // driver.
        offeneMeldung_ = tabelle_ + " " + message;
        offenerCode_ = 0;
    } else {
        ToMessages::zvFehler(tabelle_ + " " + message);
    }
}

void TLiveTable::fehler(const Error& e) {
    // Only codes that istBeschaedigt accepts take the driver's way through melde; other errors,
    // and those without a driver, become plain messages with the table name in front.
    if (!driver_ || !TSqLiteDriver::istBeschaedigt(e.code())) return fehler(std::string(e.what()));
    if (!imZeichnen_) {
        (void)driver_->melde(e);
        return;
    }
    offeneMeldung_ = e.what();
    offenerCode_ = e.code();
}

void TLiveTable::zeigeOffene() {
    if (offeneMeldung_.empty()) return;
    // Text and code are taken out before anything is shown. Should showing the message lead back
    // into this object, the same message is not shown twice and a newly parked one is not wiped.
    const std::string m = std::move(offeneMeldung_);
    const int code = std::exchange(offenerCode_, 0);
    offeneMeldung_.clear();
    if (code != 0 && driver_) (void)driver_->melde(m, code);
    else ToMessages::zvFehler(m);
}

// ---- Opening ----------------------------------------------------------------------------

bool TLiveTable::leseSpalten() {
    spalten_.clear();
    textSpalten_.clear();
    auto st = conn_->prepared("PRAGMA table_info(" + quoteIdentifier(tabelle_) + ")");
    Zuruecksetzen z{*st};
    while (st->step()) {
        // Records (BLOBs) are no text a grid shows; the host reads them through its table.
        const std::string typ = zv::cp1252::upper(st->columnText(2));
        if (typ == "BLOB") continue;
        spalten_.push_back(st->columnText(1));
        // SQLite's rule for a column that compares as text.
        const auto hat = [&typ](const char* t) { return typ.find(t) != std::string::npos; };
        // INT is tested first because it wins in SQLite: "VARCHAR(20)" counts as text, while a
        // type such as "CHARINT" has integer affinity. baueBereich widens upper bounds only for
        // the columns collected here.
        if (!hat("INT") && (hat("CHAR") || hat("CLOB") || hat("TEXT"))) textSpalten_.push_back(st->columnText(1));
    }
    if (spalten_.empty()) throw Error(SQLITE_ERROR, "no such table: " + tabelle_);
    return true;
}

// Returns false, after telling the user, when a bound contains a NUL character; Open then sets
// leer_ and the list opens without rows. Otherwise bereich_ holds the condition and bereichWerte_
// its values.
bool TLiveTable::baueBereich(const std::vector<TKeySpalte>& cols) {
    // The range selects what the table layer's range condition selects: each bound's
    // "||"-separated parts go to the key's columns in turn, every part but the last
    // compared for equality, the last with ">=" (lower) or "<=" (upper).
    bereich_.clear();
    bereichWerte_.clear();
    // Without key columns low_ and high_ have no effect: bereich_ stays empty and the whole table
    // is selected.
    if (cols.empty()) return true;
    bool ok = true;
    auto seite = [&](const std::string& wert, const char* gg) {
        std::string r;
        const auto stuecke = zv::store::teileKeyWert(wert, cols.size());
        for (const auto& t : stuecke) {
            // With two key columns, a lower bound of the parts "DL" and "5" becomes (first = "DL")
            // AND (second >= "5"). If "DL" is the only part, t.letzter makes it the compared one:
            // (first >= "DL").
            const bool letzte = t.spalte + 1 == cols.size();
            std::string p = t.wert;
            // A part that is just one NUL stands for an empty value and is allowed; a NUL left in
            // a part after these replacements makes the bound invalid.
            if (p.size() == 1 && p[0] == '\0') p.clear();
            if (p == "[") p = "ZZZZZZZZZZ";
            p = zv::store::schneideRechts(p);
            if (p.find('\0') != std::string::npos) ok = false;
            const bool vergleich = letzte || t.letzter;
            // The upper bound of a text holds every value that begins with it, as the
            // page browser's range does ("K0" up to "K0" shows "K012"): a run of the
            // highest byte follows it, longer than any key.
            if (vergleich && std::string_view(gg) == "<=" && !p.empty() &&
                std::find(textSpalten_.begin(), textSpalten_.end(), cols[t.spalte].Name) != textSpalten_.end())
                p.append(255, '\xFF');
            // The placeholder's number is the value's position after this push. Both bounds share
            // the vector, the lower one coming first: two parts below and one above give @b1, @b2
            // and @b3. bindeBedingung counts the same way, so text and vector must grow together.
            bereichWerte_.push_back(p);
            if (!r.empty()) r += " AND ";
            r += "(" + quoteIdentifier(cols[t.spalte].Name) + " " + (vergleich ? gg : "=") + " @b" +
                 std::to_string(bereichWerte_.size()) + ")";
        }
        return r;
    };
    std::string lo = low_.empty() ? std::string() : seite(low_, ">=");
    std::string hi = high_.empty() ? std::string() : seite(high_, "<=");
    if (!ok) {
        fehler(TextUebersetzen("Ungültiger Wert (NUL-Zeichen)"));
        return false;
    }
    if (!lo.empty() && !hi.empty()) bereich_ = "(" + lo + ") AND (" + hi + ")";
    else bereich_ = lo.empty() ? hi : lo;
    return true;
}

bool TLiveTable::Open() {
    // A parked message is shown before anything else, and Close drops the old rows, so a failure
    // further down leaves an inactive table and not a mixture of two queries.
    zeigeOffene();
    Close();
    if (!conn_) return false;
    gestoert_ = false;
    try {
        leseSpalten();
        // The key's columns; the auto key (or none) walks by hrowID alone.
        key_.clear();
        indexed_.clear();
        std::string k;
        // keynr_ counts from 1, sortkeys from 0, and the index name uses the latter: key 2 is
        // sortkeys[1] and its index ends in "_index1". A number outside the list leaves k empty,
        // which gives hrowID order and no range.
        if (driver_ && keynr_ >= 1 && keynr_ <= static_cast<int>(driver_->sortkeys.size()))
            k = driver_->sortkeys[static_cast<std::size_t>(keynr_ - 1)];
        // The range compares the key's own columns (the auto key's is hrowID).
        std::vector<TKeySpalte> bereichSpalten;
        if (!k.empty() && k == driver_->getAutoKey()) bereichSpalten.push_back({"hrowID", false});
        if (!k.empty() && k != driver_->getAutoKey()) {
            std::vector<TKeySpalte> cols;
            if (!KeySpaltenAusText(k, cols))
                throw Error(SQLITE_ERROR, TextUebersetzen("Ungültige Schlüsseldefinition:") + " " + k);
            bereichSpalten = cols;
            for (const auto& c : cols) key_.push_back({c.Name, c.desc});
            // The key's index gives the order; a table without it still sorts right.
            const std::string index = tabelle_ + "_index" + std::to_string(keynr_ - 1);
            auto st = conn_->prepared("SELECT 1 FROM sqlite_master WHERE type='index' AND name=@n");
            Zuruecksetzen z{*st};
            st->bindText(1, index);
            // SQLite refuses a statement whose INDEXED BY names a missing index, so the clause is
            // set only after the index was found.
            if (st->step()) indexed_ = " INDEXED BY " + quoteIdentifier(index);
        }
        // hrowID closes the key unless it is already part of it. It tells rows with equal key
        // values apart, so reading on from a row's key neither repeats nor skips its equals. Later
        // code relies on key_ containing it.
        bool mitId = true;
        for (const auto& s : key_)
            if (s.name == "hrowID") mitId = false;
        if (mitId) key_.push_back({"hrowID", false});

        // Fields: the table's columns (hrowID and key columns included), then the
        // calculated ones.
        for (const auto& s : key_)
            if (std::find(spalten_.begin(), spalten_.end(), s.name) == spalten_.end()) spalten_.push_back(s.name);
        // Fields, the select list and Zeile::text share one order: the columns of spalten_, then
        // the calculated fields. A grid's field number is therefore also the index into a row's
        // texts.
        Fields.clear();
        select_.clear();
        for (const auto& s : spalten_) {
            Fields.push_back({s, 10});
            select_ += (select_.empty() ? "" : ",") + quoteIdentifier(s);
        }
        for (const auto& c : calc_) Fields.push_back({c.name, c.size});
        // Positions of the key columns within the select list. The lookup cannot miss, because key
        // columns absent from spalten_ were added above; the same holds for idFeld_.
        keyFeld_.clear();
        for (const auto& s : key_)
            keyFeld_.push_back(static_cast<int>(std::find(spalten_.begin(), spalten_.end(), s.name) - spalten_.begin()));
        idFeld_ = static_cast<int>(std::find(spalten_.begin(), spalten_.end(), "hrowID") - spalten_.begin());

        // An unusable range or filter does not make Open fail: the list becomes active with its
        // columns but no rows, as leer_ stops the reading and counting methods.
        leer_ = !baueBereich(bereichSpalten);
        if (!filter_.fehler().empty()) {
            fehler(TextUebersetzen("Ungültige Bedingung:") + " " + filter_.fehler());
            leer_ = true;
        }
        // Taken before the count: a change arriving between the two then shows up as a difference
        // at the next SetRecNo. The other way round it would go unnoticed.
        stand_ = conn_->stand();
        leseAnzahl();
    } catch (const Error& e) {
        fehler(e);
        Fields.clear();
        anzahl_ = 0;
        ids_.clear();
        return false;
    }
    // While verankern_ is set, SetRecNo neither compares the database state nor reads ahead, so a
    // move coming out of SetActive does not repeat the work just done.
    verankern_ = true;
    SetActive(true);
    verankern_ = false;
    return true;
}

void TLiveTable::Close() {
    fenster_.clear();
    start_ = 0;
    anzahl_ = 0;
    ids_.clear();
    if (Active()) SetActive(false);
}

void TLiveTable::leseAnzahl() {
    // 0 means the middle row is not known yet; zaehleVor looks it up when first needed. It belongs
    // to one count and must be reset whenever the rows are counted anew.
    mitteId_ = 0;
    ids_.clear();
    anzahl_ = 0;
    if (leer_) return;
    if (kind_ == CursorKind::Static) {
        // The rows of this opening, in key order: only their hrowIDs are kept.
        auto st = conn_->prepared("SELECT \"hrowID\" FROM " + quoteIdentifier(tabelle_) + indexed_ + whereText("") +
                                  orderText(true));
        Zuruecksetzen z{*st};
        bindeBedingung(*st, nullptr);
        while (st->step()) ids_.push_back(st->columnInt(0));
        anzahl_ = static_cast<int>(ids_.size());
    } else {
        anzahl_ = zaehle(nullptr);
    }
}

// ---- SQL texts ----------------------------------------------------------------------------

std::string TLiveTable::whereText(const std::string& teil) const {
    std::string w;
    // Each condition gets its own parentheses, so an OR inside the filter text cannot reach over
    // the range. Empty conditions are left out: a range and a part alone give " WHERE (range) AND
    // (part)".
    auto und = [&](const std::string& s) {
        if (s.empty()) return;
        w += (w.empty() ? " WHERE (" : " AND (") + s + ")";
    };
    und(bereich_);
    und(filter_.text());
    und(teil);
    return w;
}

std::string TLiveTable::orderText(bool vorwaerts) const {
    std::string r;
    // Walking backwards reverses each column, not just the first: "A, B DESC" becomes "A DESC, B".
    // Only then is the backward walk the exact mirror of the forward one.
    for (const auto& s : key_) r += (r.empty() ? " ORDER BY " : ",") + quoteIdentifier(s.name) + (s.desc == vorwaerts ? " DESC" : "");
    return r;
}

void TLiveTable::bindeBedingung(Statement& st, const Teil* teil) const {
    // The parameter names must match those written by baueBereich (@b) and teile (@k). A filter's
    // own parameters share the statement with them and with @lim and @off, so they need other
    // names.
    for (std::size_t i = 0; i < bereichWerte_.size(); ++i)
        binde(st, "@b" + std::to_string(i + 1), Value::text(bereichWerte_[i]));
    for (const auto& [name, wert] : filter_.werte()) binde(st, name, wert);
    if (teil)
        for (std::size_t i = 0; i < teil->werte.size(); ++i) binde(st, "@k" + std::to_string(i + 1), teil->werte[i]);
}

// For a key A, hrowID and the values 5 and 7, walking forwards inclusively, the parts are "A = 5
// AND hrowID = 7", "A = 5 AND hrowID > 7" and "A > 5". They do not overlap and come in walk order,
// so lese can join their rows and zaehleVor can add up their counts.
std::vector<TLiveTable::Teil> TLiveTable::teile(const std::vector<Value>& werte, bool vorwaerts, bool inklusive) const {
    // In walk order the rows behind a key tuple are: equal in all but the last given
    // column and behind it there, then equal in all but the last two and behind in the
    // one before, and so on. Each such condition is one range of the index.
    std::vector<Teil> r;
    // Fewer values than key columns are fine: the tuple then stands for all rows that begin with
    // it. With no values the inclusive form is a single part without a condition, that is, every
    // selected row.
    const std::size_t m = std::min(werte.size(), key_.size());
    auto gleich = [&](Teil& t, std::size_t j) {
        if (!t.sql.empty()) t.sql += " AND ";
        // "= NULL" is never true in SQL, so NULL needs IS NULL, which takes no parameter. The @k
        // numbers therefore follow t.werte and not the column position.
        if (werte[j].type == Value::Type::Null) {
            t.sql += quoteIdentifier(key_[j].name) + " IS NULL";
        } else {
            t.werte.push_back(werte[j]);
            t.sql += quoteIdentifier(key_[j].name) + " = @k" + std::to_string(t.werte.size());
        }
    };
    if (inklusive) {
        Teil t;
        for (std::size_t j = 0; j < m; ++j) gleich(t, j);
        r.push_back(std::move(t));
    }
    for (std::size_t i = m; i-- > 0;) {
        // Walking this column downwards, NULLs (lowest in SQLite's order) come last.
        const bool ab = key_[i].desc == vorwaerts;
        const std::string spalte = quoteIdentifier(key_[i].name);
        Teil t;
        for (std::size_t j = 0; j < i; ++j) gleich(t, j);
        const std::string vorn = t.sql.empty() ? std::string() : t.sql + " AND ";
        if (werte[i].type == Value::Type::Null) {
            // Going downwards NULL is the end of the column, so nothing lies behind it and no part
            // is needed. Going upwards all other values lie behind it.
            if (ab) continue;
            t.sql = vorn + spalte + " IS NOT NULL";
            r.push_back(std::move(t));
            continue;
        }
        // The copy is made before the column's own value is added: "IS NULL" has no placeholder,
        // so n must carry only the values of the equal columns in front.
        Teil n = t;
        t.werte.push_back(werte[i]);
        t.sql = vorn + spalte + (ab ? " < @k" : " > @k") + std::to_string(t.werte.size());
        r.push_back(std::move(t));
        if (ab) {
            n.sql = vorn + spalte + " IS NULL";
            r.push_back(std::move(n));
        }
    }
    return r;
}

// ---- Reading ----------------------------------------------------------------------------

TLiveTable::Zeile TLiveTable::leseZeile(Statement& st) const {
    Zeile z;
    z.text.resize(spalten_.size() + calc_.size());
    for (std::size_t i = 0; i < spalten_.size(); ++i) st.appendColumnText(static_cast<int>(i), z.text[i]);
    // Key values keep their storage type, unlike the display texts. SQLite sorts numbers before
    // texts, so a position continued with a wrongly typed value could land elsewhere.
    for (int f : keyFeld_) {
        switch (st.columnType(f)) {
        case SQLITE_INTEGER: z.key.push_back(Value::integer(st.columnInt(f))); break;
        case SQLITE_FLOAT: z.key.push_back(Value::real(st.columnDouble(f))); break;
        case SQLITE_NULL: z.key.push_back(Value::null()); break;
        default: z.key.push_back(Value::text(st.columnText(f))); break;
        }
    }
    z.id = st.columnInt(idFeld_);
    return z;
}

std::vector<TLiveTable::Zeile> TLiveTable::leseTeil(const Teil* t, bool vorwaerts, int anzahl, int offset) {
    std::vector<Zeile> r;
    // SQLite reads a negative LIMIT as no limit at all, so counts of 0 or less must stop here.
    if (leer_ || anzahl <= 0) return r;
    auto st = conn_->prepared("SELECT " + select_ + " FROM " + quoteIdentifier(tabelle_) + indexed_ +
                              whereText(t ? t->sql : std::string()) + orderText(vorwaerts) + " LIMIT @lim" +
                              (offset > 0 ? " OFFSET @off" : ""));
    Zuruecksetzen z{*st};
    bindeBedingung(*st, t);
    binde(*st, "@lim", Value::integer(anzahl));
    // Same test as for the OFFSET in the statement text; both have to change together.
    if (offset > 0) binde(*st, "@off", Value::integer(offset));
    while (st->step()) r.push_back(leseZeile(*st));
    return r;
}

// Takes the parts in turn until anzahl rows are there: if 10 are wanted and the first part gives
// 3, the next is asked for 7. Calculated fields are filled after the reading statements have been
// reset.
std::vector<TLiveTable::Zeile> TLiveTable::lese(const std::vector<Teil>& ts, bool vorwaerts, int anzahl) {
    std::vector<Zeile> r;
    for (const auto& t : ts) {
        if (static_cast<int>(r.size()) >= anzahl) break;
        auto teil = leseTeil(&t, vorwaerts, anzahl - static_cast<int>(r.size()), 0);
        std::move(teil.begin(), teil.end(), std::back_inserter(r));
    }
    berechne(r);
    return r;
}

std::vector<TLiveTable::Zeile> TLiveTable::leseAb(bool vorwaerts, int anzahl, int offset) {
    auto r = leseTeil(nullptr, vorwaerts, anzahl, offset);
    berechne(r);
    return r;
}

// A null teil counts the whole selection, otherwise only its rows within range and filter.
int TLiveTable::zaehle(const Teil* teil) {
    if (leer_) return 0;
    // Counting needs no order: with an extra condition the engine picks the index that
    // fits best (the key's index might have to visit every row for it).
    auto st = conn_->prepared("SELECT count(*) FROM " + quoteIdentifier(tabelle_) +
                              (filter_.empty() ? indexed_ : std::string()) +
                              whereText(teil ? teil->sql : std::string()));
    Zuruecksetzen z{*st};
    bindeBedingung(*st, teil);
    return st->step() ? static_cast<int>(st->columnInt(0)) : 0;
}

// Returns how many rows lie strictly before the tuple, so callers add 1 to get a record number.
int TLiveTable::zaehleVor(const std::vector<Value>& werte) {
    // Counting walks the index entries one by one, so the shorter side is counted: the
    // rows in front when the place lies before the middle row, else those from it on.
    if (anzahl_ >= 2 * kSeite && mitteId_ == 0) {
        // The offset counts from 0: of 1000 rows this takes the 501st. If none comes back, -1 is
        // stored so that the lookup is not repeated for this count, and the rows in front are
        // counted.
        auto m = leseTeil(nullptr, true, 1, anzahl_ / 2);
        mitteId_ = m.empty() ? -1 : m.front().id;
    }
    bool vorn = true;
    if (mitteId_ > 0) {
        vorn = false;
        for (const auto& t : teile(werte, true, true)) {
            // One row read by its hrowID: is the middle row in this range?
            auto st = conn_->prepared("SELECT 1 FROM " + quoteIdentifier(tabelle_) + " WHERE \"hrowID\" = @id" +
                                      (t.sql.empty() ? std::string() : " AND (" + t.sql + ")"));
            Zuruecksetzen z{*st};
            for (std::size_t i = 0; i < t.werte.size(); ++i) binde(*st, "@k" + std::to_string(i + 1), t.werte[i]);
            binde(*st, "@id", Value::integer(mitteId_));
            if (st->step()) {
                vorn = true; // the middle row lies at or behind the place
                break;
            }
        }
    }
    int n = 0;
    if (vorn) {
        // Backwards and exclusive gives the rows before the place; forwards and inclusive, used
        // below, gives the rest. With 1000 rows and 40 from the place on, the second way yields
        // 960.
        for (const auto& t : teile(werte, false, false)) n += zaehle(&t);
        return n;
    }
    for (const auto& t : teile(werte, true, true)) n += zaehle(&t);
    return std::max(anzahl_ - n, 0);
}

void TLiveTable::berechne(std::vector<Zeile>& zeilen) {
    // While a handler runs, calcZeile_ points to the row in work, and Wert and SetzeWert use that
    // row. It must be cleared even when the handler throws, or a later Wert would read a row that
    // may be gone.
    if (!OnCalcFields || calc_.empty()) return;
    for (auto& z : zeilen) {
        calcZeile_ = &z;
        try {
            OnCalcFields(*this);
        } catch (...) {
            calcZeile_ = nullptr;
            throw;
        }
        calcZeile_ = nullptr;
    }
}

// Reads the key columns of the row with hrowID ref, in key_ order. With mitBedingung the row must
// also satisfy range and filter, so false can mean deleted as well as no longer selected; out is
// then empty.
bool TLiveTable::leseKeyWerte(std::int64_t ref, bool mitBedingung, std::vector<Value>& out) {
    out.clear();
    std::string liste;
    for (const auto& s : key_) liste += (liste.empty() ? "" : ",") + quoteIdentifier(s.name);
    const Teil t{"\"hrowID\" = @k1", {Value::integer(ref)}};
    auto st = conn_->prepared("SELECT " + liste + " FROM " + quoteIdentifier(tabelle_) +
                              (mitBedingung ? whereText(t.sql) : " WHERE " + t.sql));
    Zuruecksetzen z{*st};
    if (mitBedingung) bindeBedingung(*st, &t);
    else binde(*st, "@k1", t.werte[0]);
    if (!st->step()) return false;
    for (int i = 0; i < st->columnCount(); ++i) {
        switch (st->columnType(i)) {
        case SQLITE_INTEGER: out.push_back(Value::integer(st->columnInt(i))); break;
        case SQLITE_FLOAT: out.push_back(Value::real(st->columnDouble(i))); break;
        case SQLITE_NULL: out.push_back(Value::null()); break;
        default: out.push_back(Value::text(st->columnText(i))); break;
        }
    }
    return true;
}

// ---- The held rows ------------------------------------------------------------------------

const TLiveTable::Zeile* TLiveTable::zeileVon(int rec) const {
    // With start_ 41 and 40 rows held, records 41 to 80 are found and 41 is element 0. The pointer
    // leads into fenster_, so a caller about to clear the window copies the row first.
    if (fenster_.empty() || rec < start_ || rec >= start_ + static_cast<int>(fenster_.size())) return nullptr;
    return &fenster_[static_cast<std::size_t>(rec - start_)];
}

void TLiveTable::setzeFenster(std::vector<Zeile> zeilen, int start) {
    fenster_.assign(std::make_move_iterator(zeilen.begin()), std::make_move_iterator(zeilen.end()));
    start_ = start;
}

void TLiveTable::anhaengen(std::vector<Zeile> zeilen) {
    for (auto& z : zeilen) fenster_.push_back(std::move(z));
    while (fenster_.size() > static_cast<std::size_t>(kSeite * kSeitenGehalten)) {
        // Dropping a row in front moves the window's first record up by one; without this step
        // every held row would answer for the wrong record number.
        fenster_.pop_front();
        ++start_;
    }
}

void TLiveTable::voranstellen(std::vector<Zeile> zeilen) {
    // zeilen come walking backwards: the nearest first.
    for (auto& z : zeilen) {
        fenster_.push_front(std::move(z));
        --start_;
    }
    while (fenster_.size() > static_cast<std::size_t>(kSeite * kSeitenGehalten)) fenster_.pop_back();
}

void TLiveTable::holeStatisch(int rec) {
    // The page of the opening's rows that holds rec, read row by row by hrowID.
    const int seite = (rec - 1) / kSeite;
    // If a page had 50 rows, record 120 would be on page 2 (counted from 0), records 101 to 150;
    // the last page ends at anzahl_.
    const int von = seite * kSeite + 1;
    const int bis = std::min(von + kSeite - 1, anzahl_);
    std::vector<Zeile> r;
    auto st = conn_->prepared("SELECT " + select_ + " FROM " + quoteIdentifier(tabelle_) + " WHERE \"hrowID\" = @id");
    for (int n = von; n <= bis; ++n) {
        // The guard belongs inside the loop: SQLite rejects binding to a statement that has been
        // stepped and not reset.
        Zuruecksetzen z{*st};
        const std::int64_t id = ids_[static_cast<std::size_t>(n - 1)];
        binde(*st, "@id", Value::integer(id));
        if (st->step()) {
            r.push_back(leseZeile(*st));
        } else {
            // Deleted since the opening: the place stays, empty, until a refresh.
            Zeile leer;
            leer.id = id;
            leer.text.resize(spalten_.size() + calc_.size());
            if (idFeld_ >= 0) leer.text[static_cast<std::size_t>(idFeld_)] = std::to_string(id);
            r.push_back(std::move(leer));
        }
    }
    berechne(r);
    // A page touching the window extends it, so scrolling keeps the rows already read; one lying
    // elsewhere replaces it. The page in front is reversed because voranstellen expects the
    // nearest row first.
    const int ende = start_ + static_cast<int>(fenster_.size());
    if (!fenster_.empty() && von == ende) anhaengen(std::move(r));
    else if (!fenster_.empty() && bis + 1 == start_) {
        std::reverse(r.begin(), r.end());
        voranstellen(std::move(r));
    } else setzeFenster(std::move(r), von);
}

bool TLiveTable::holen(int rec) {
    if (!Active() || rec < 1 || rec > anzahl_) return false;
    if (zeileVon(rec)) return true;
    // After a failed read, rows not held are not tried again until a move, search or refresh
    // clears gestoert_. Otherwise each cell painted would raise the same error.
    if (gestoert_) return false;
    try {
        if (kind_ == CursorKind::Static) {
            holeStatisch(rec);
            return zeileVon(rec) != nullptr;
        }
        const int ende = start_ + static_cast<int>(fenster_.size());
        // Up to one page behind the window the reading goes on from the last row's key, which
        // costs no OFFSET and is not upset by rows added or removed further up. If ende is 81 and
        // only 10 rows come, anzahl_ falls to at most 90.
        if (!fenster_.empty() && rec >= ende && rec < ende + kSeite) {
            const Zeile& letzte = fenster_.back();
            auto w = letzte.key;
            auto r = lese(teile(w, true, false), true, kSeite);
            // Fewer rows than counted: the table ends here now.
            if (static_cast<int>(r.size()) < kSeite) anzahl_ = std::min(anzahl_, ende - 1 + static_cast<int>(r.size()));
            anhaengen(std::move(r));
        } else if (!fenster_.empty() && rec < start_ && rec >= start_ - kSeite) {
            auto r = lese(teile(fenster_.front().key, false, false), false, kSeite);
            voranstellen(std::move(r));
        } else {
            // A jump: the page around rec, counted from the nearer end of the table.
            const int von = std::max(1, std::min(rec - kSeite / 2, anzahl_ - kSeite + 1));
            const int bis = std::min(anzahl_, von + kSeite - 1);
            // Say a page has 50 rows: for record 900 of 1000 the page is 875 to 924, with 874 rows
            // in front and 76 behind. It is then read backwards with OFFSET 76, as SQLite has to
            // step over each skipped row.
            if (von - 1 <= anzahl_ - bis) {
                setzeFenster(leseAb(true, bis - von + 1, von - 1), von);
            } else {
                auto r = leseAb(false, bis - von + 1, anzahl_ - bis);
                std::reverse(r.begin(), r.end());
                // Counted back from bis, so that a page with fewer rows than expected still ends
                // at the right record.
                const int erste = bis - static_cast<int>(r.size()) + 1;
                setzeFenster(std::move(r), erste);
            }
        }
    } catch (const Error& e) {
        // Told once; the rows held stay, the next move tries again.
        gestoert_ = true;
        fehler(e);
    }
    return zeileVon(rec) != nullptr;
}

// ---- Data-set interface -------------------------------------------------------------------

int TLiveTable::RecordCount() const { return Active() ? anzahl_ : 0; }

std::string TLiveTable::FieldText(int rec, int field) const {
    if (field < 0) return {};
    const Zeile* z = zeileVon(rec);
    if (!z) {
        // The method is const for the grid but may have to load a page. imZeichnen_ makes fehler
        // park a message meanwhile instead of opening a window during painting.
        auto* self = const_cast<TLiveTable*>(this);
        self->imZeichnen_ = true;
        if (self->holen(rec)) z = zeileVon(rec);
        self->imZeichnen_ = false;
    }
    if (!z || field >= static_cast<int>(z->text.size())) return {};
    return z->text[static_cast<std::size_t>(field)];
}

std::int64_t TLiveTable::CurrentRef() const { return RefOf(RecNo()); }

// Returns 0 when there is no such record or it cannot be read. Unlike FieldText it does not park
// errors; they are told at once.
std::int64_t TLiveTable::RefOf(int rec) const {
    if (rec < 1 || rec > RecordCount()) return 0;
    const Zeile* z = zeileVon(rec);
    if (!z && const_cast<TLiveTable*>(this)->holen(rec)) z = zeileVon(rec);
    return z ? z->id : 0;
}

int TLiveTable::platzVon(const Zeile& z, bool& vorhanden) {
    vorhanden = false;
    if (kind_ == CursorKind::Static) {
        // A row deleted since the opening still has its place in ids_ and counts as present here.
        auto it = std::find(ids_.begin(), ids_.end(), z.id);
        if (it != ids_.end()) {
            vorhanden = true;
            return static_cast<int>(it - ids_.begin()) + 1;
        }
    }
    std::vector<Value> w;
    if (leseKeyWerte(z.id, true, w)) {
        // The record may have moved in the order: it is counted where it stands now.
        vorhanden = kind_ == CursorKind::Automatic;
        w.push_back(Value::integer(z.id));
    } else {
        // For a vanished row the old key values still tell where it stood; counting up to them
        // leads to the row that took its place.
        w = z.key;
    }
    // leseKeyWerte already delivers hrowID as part of the key, so this cuts off the extra one
    // appended above.
    w.resize(key_.size());
    return zaehleVor(w) + 1;
}

void TLiveTable::SetRecNo(int n) {
    zeigeOffene();
    gestoert_ = false;
    if (!verankern_ && Active() && kind_ == CursorKind::Automatic && conn_) {
        // Another writer (or this connection) changed the database: the count and the
        // place of the current record are taken again, and the move goes on from there.
        try {
            const auto s = conn_->stand();
            if (!(s == stand_)) {
                stand_ = s;
                const int alt = RecNo();
                const int altAnzahl = anzahl_;
                const Zeile* z = zeileVon(alt);
                // Copied, because z points into the window that is cleared before platzVon needs
                // the row.
                const Zeile aktuell = z ? *z : Zeile{};
                // zaehleVor works with the count and the middle row, so both have to be renewed
                // before platzVon is called.
                anzahl_ = zaehle(nullptr);
                mitteId_ = 0;
                fenster_.clear();
                int neu = alt;
                if (z) {
                    bool vorhanden = false;
                    neu = platzVon(aktuell, vorhanden);
                    if (!vorhanden) fehler(TextUebersetzen("Datensatz nicht mehr vorhanden"));
                }
                // The target moves along with the current record: if that went from 10 to 12, a
                // step to 11 becomes 13. Moves to the first record or to the old end keep their
                // meaning.
                if (n <= 1) n = 1;
                else if (n >= altAnzahl) n = anzahl_;
                else n += neu - alt;
            }
        } catch (const Error& e) {
            // With this set, holen below returns without another attempt for a row not held, so
            // the failure is told once.
            gestoert_ = true;
            fehler(e);
        }
    }
    // The record moved to is read before the grid hears of the move, so a failure is
    // told with the move and not while the grid paints.
    if (!verankern_) holen(std::clamp(n, 1, std::max(anzahl_, 1)));
    TDataSet::SetRecNo(n);
}

// Goes straight to the base class, past the check and the reading in this class's SetRecNo: rec
// was just worked out from the current rows and must not be shifted again.
void TLiveTable::positioniere(int rec) {
    verankern_ = true;
    TDataSet::SetRecNo(rec);
    verankern_ = false;
}

// ---- Positioning ----------------------------------------------------------------------------

bool TLiveTable::Locate(std::int64_t ref) {
    zeigeOffene();
    if (!Active() || leer_) return false;
    gestoert_ = false;
    try {
        if (kind_ == CursorKind::Static) {
            auto it = std::find(ids_.begin(), ids_.end(), ref);
            if (it == ids_.end()) return false;
            positioniere(static_cast<int>(it - ids_.begin()) + 1);
            return true;
        }
        std::vector<Value> w;
        // A record outside range or filter is not found, and the current position stays as it is.
        if (!leseKeyWerte(ref, true, w)) return false;
        w.push_back(Value::integer(ref));
        w.resize(key_.size());
        const int platz = zaehleVor(w) + 1;
        // The window is set before the move, so the row is already held when the move is
        // announced.
        setzeFenster(lese(teile(w, true, true), true, kSeite), platz);
        positioniere(platz);
        return true;
    } catch (const Error& e) {
        fehler(e);
        return false;
    }
}

bool TLiveTable::FindNearest(const std::vector<std::string>& werte) {
    zeigeOffene();
    if (!Active() || leer_) return false;
    gestoert_ = false;
    try {
        std::vector<Value> w;
        // Values are bound as text; for a column with numeric affinity SQLite converts them before
        // comparing, so "12" meets the number 12. "DL" finds "DL" itself or else the next value
        // behind it, such as "DL1AB". Values beyond the key's columns are ignored.
        for (std::size_t i = 0; i < werte.size() && i < key_.size(); ++i) w.push_back(Value::text(werte[i]));
        auto r = lese(teile(w, true, true), true, kSeite);
        // Nothing lies at or behind the values, so the last record is the nearest.
        if (r.empty()) {
            Last();
            return anzahl_ > 0;
        }
        int platz;
        // The search reads the table as it is now, so its hit may be newer than the opening and
        // missing from ids_; its place is then counted and capped at the last record. The rows
        // read do not become the window, which must match ids_.
        if (kind_ == CursorKind::Static) {
            auto it = std::find(ids_.begin(), ids_.end(), r.front().id);
            platz = it != ids_.end() ? static_cast<int>(it - ids_.begin()) + 1 : std::min(zaehleVor(w) + 1, anzahl_);
        } else {
            platz = zaehleVor(w) + 1;
            setzeFenster(std::move(r), platz);
        }
        positioniere(platz);
        return true;
    } catch (const Error& e) {
        fehler(e);
        return false;
    }
}

void TLiveTable::Refresh(bool fehlendMelden) {
    zeigeOffene();
    if (!Active()) return;
    gestoert_ = false;
    const Zeile* z = zeileVon(RecNo());
    // The current row is fetched before the recount if it is not held, since its key is needed to
    // find the place again.
    if (!z && RecNo() > 0 && holen(RecNo())) z = zeileVon(RecNo());
    const bool hatte = z != nullptr;
    const Zeile aktuell = z ? *z : Zeile{};
    try {
        stand_ = conn_->stand();
        leseAnzahl();
        fenster_.clear();
        int platz = 1;
        if (hatte) {
            bool vorhanden = false;
            platz = platzVon(aktuell, vorhanden);
            if (!vorhanden && fehlendMelden) fehler(TextUebersetzen("Datensatz nicht mehr vorhanden"));
        }
        // If the last of 20 records was deleted, platzVon still returns 20; the cap leads to the
        // new last one, 19. An empty table gives 0.
        positioniere(std::min(platz, anzahl_));
    } catch (const Error& e) {
        gestoert_ = true;
        fehler(e);
        positioniere(std::min(RecNo(), anzahl_));
    }
}

bool TLiveTable::BookmarkRefValid(std::int64_t ref) {
    // Asks the database, not ids_: with a Static cursor a record added since the opening counts as
    // valid although Locate does not find it.
    if (!Active() || leer_ || ref <= 0) return false;
    try {
        std::vector<Value> w;
        return leseKeyWerte(ref, true, w);
    } catch (const Error& e) {
        fehler(e);
        return false;
    }
}

// ---- Calculated fields ----------------------------------------------------------------------

void TLiveTable::AddCalcField(const std::string& name, int size) {
    if (IsCalcField(name)) return;
    calc_.push_back({name, size});
    Fields.push_back({name, size});
    // Rows already held get an empty text for the new field, so their indexes still match Fields;
    // it is calculated only when they are read again. calc_ survives Close, and Open adds its
    // entries to Fields anew.
    for (auto& z : fenster_) z.text.emplace_back();
}

void TLiveTable::ClearCalcFields() {
    for (const auto& c : calc_) {
        const int i = FieldIndex(c.name);
        if (i >= 0) Fields.erase(Fields.begin() + i);
    }
    calc_.clear();
    for (auto& z : fenster_) z.text.resize(spalten_.size());
}

bool TLiveTable::IsCalcField(const std::string& name) const {
    return std::any_of(calc_.begin(), calc_.end(), [&](const Calc& c) { return zv::cp1252::equalsNoCase(c.name, name); });
}

int TLiveTable::CalcFieldSize(const std::string& name) const {
    for (const auto& c : calc_)
        if (zv::cp1252::equalsNoCase(c.name, name)) return c.size;
    return 0;
}

std::string TLiveTable::Wert(const std::string& feld) const {
    const int f = FieldIndex(feld);
    if (f < 0) return {};
    // Inside a calculation the value comes from the row being calculated, which may not be in the
    // window yet; otherwise from the current record.
    if (calcZeile_) return f < static_cast<int>(calcZeile_->text.size()) ? calcZeile_->text[static_cast<std::size_t>(f)] : std::string();
    return FieldText(RecNo(), f);
}

void TLiveTable::SetzeWert(const std::string& feld, const std::string& text) {
    // Works only during OnCalcFields and is ignored at other times. Only calculated fields are
    // searched, so a handler cannot overwrite a table column's text, and the text is cut to the
    // field's size.
    if (!calcZeile_) return;
    for (std::size_t i = 0; i < calc_.size(); ++i)
        if (zv::cp1252::equalsNoCase(calc_[i].name, feld)) {
            const std::size_t f = spalten_.size() + i;
            if (f < calcZeile_->text.size())
                calcZeile_->text[f] = text.substr(0, static_cast<std::size_t>(std::max(calc_[i].size, 0)));
            return;
        }
}

// ---- Key text and cursor kind -----------------------------------------------------------------

std::string TLiveTable::KeyText() const {
    if (!driver_ || keynr_ < 1 || keynr_ > static_cast<int>(driver_->sortkeys.size()) || RecNo() < 1) return {};
    const std::string& k = driver_->sortkeys[static_cast<std::size_t>(keynr_ - 1)];
    const std::string a = driver_->getAutoKey();
    // As the table layer builds a row's key text: the values of the key's columns joined
    // by "||", an empty number as 0; a column written with " DESC" adds nothing there.
    std::string r;
    std::size_t start = 0;
    while (start <= k.size()) {
        const std::size_t komma = k.find(',', start);
        std::string c = k.substr(start, komma == std::string::npos ? std::string::npos : komma - start);
        if (c == a) c = "hrowID";
        // Position 0 counts as not found and the column is left out. A key of two columns with
        // "DL1AB" and an empty INTEGER gives "DL1AB||0||", and the last "||" is removed after the
        // loop.
        if (int fi = driver_->Felder.indexOf(c)) {
            const std::string t = Wert(c);
            r += t.empty() && driver_->Felder.get(fi)->Feldtyp == "INTEGER" ? std::string("0") : t;
            r += "||";
        }
        if (komma == std::string::npos) break;
        start = komma + 1;
    }
    if (r.size() >= 2) r.resize(r.size() - 2);
    return r;
}

TLiveTable::CursorKind TLiveTable::CursorKindFuer(const std::string& tabelle) {
    // Some lists keep the rows of their opening (a static cursor): always the project
    // list, the award list, the contest list and the satellite list; the others when
    // their setting says "1".
    struct Regel {
        const char* name;
        bool anfang; // the name begins with it (else equals it)
        // Name of the setting to read; it is not looked at when immer is set.
        const char* wert;
        bool immer;
    };
    static const Regel regeln[] = {
        {"VO6PRO", false, "ldwLogListe", true}, {"VODIPA", false, "ldwLogListe", true},
        {"VO6IOTA", false, "ldwIOTA", false},   {"VO6CBUCH", false, "ldwCall", false},
        {"VO6CALL", false, "ldwCallHG", false}, {"VO6DOK", false, "ldwDOK", false},
        {"VO6LDK", false, "ldwLDK", false},     {"VODIPEIG", false, "ldwDiplome", false},
        {"VODIPF", false, "ldwFilter", false},  {"VOKK", false, "ldwContListe", true},
        {"VOSAT", false, "ldwSatliste", true},  {"VOLK", true, "ldwConteste", false},
        {"VOLB", true, "ldwLog", false},        {"LB60", true, "ldwLog", false},
    };
    const std::string u = zv::cp1252::upper(tabelle);
    for (const auto& r : regeln) {
        // The first rule that fits decides. rfind with position 0 tests only the beginning, and
        // the name was put in upper case, so "volk1" falls under the rule for "VOLK".
        if (r.anfang ? u.rfind(r.name, 0) != 0 : u != r.name) continue;
        if (r.immer) return CursorKind::Static;
        std::string wert;
        ToStrings::LeseRegistryString("Software\\Talvex\\Velmar Office\\6", r.wert, wert);
        return wert == "1" ? CursorKind::Static : CursorKind::Automatic;
    }
    return CursorKind::Automatic;
}
