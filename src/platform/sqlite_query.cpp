/*
 * Runs one SQL text with named parameters and keeps the whole result in memory, so that moving
 * between rows does not touch the statement. open() binds, fetch() copies the rows into cells_
 * (row r, column f at r * columns + f) with text and BLOB bytes in the shared arena_, and the
 * statement is reset before the cursor starts. The field readers go through cell(), which looks at
 * the row of pos_. BLOBs of later rows may stay in the database; blob() then reads them by key, in
 * batches held in voraus_. SQL, parameters and the lazy settings must be in place before open().
 */
#include "platform/sqlite_query.h"

#include <algorithm>
#include <charconv>
#include <sqlite3.h>

namespace zv::sqlite {

// A BLOB lies in v.s like a text, but its bytes are bound unchanged, while bindText converts from
// Windows-1252 to UTF-8.
void bind(Statement& st, int i, const Value& v) {
    switch (v.type) {
    case Value::Type::Null: st.bindNull(i); break;
    case Value::Type::Integer: st.bindInt(i, v.i); break;
    case Value::Type::Real: st.bindDouble(i, v.d); break;
    case Value::Type::Text: st.bindText(i, v.s); break;
    case Value::Type::Blob: st.bindBlob(i, v.s.data(), static_cast<int>(v.s.size())); break;
    }
}

Query::Query(Connection& connection) : conn_(&connection) {}

// The open result is dropped even when the text is the same; params_ stay. Clearing stmt_ makes
// statement() look the new text up.
void Query::setSql(const std::string& sql) {
    close();
    if (sql == sql_) return;
    sql_ = sql;
    stmt_ = nullptr;
}

// stmt_ is a borrowed address, valid only while the cache has lost no statement. The stand is
// therefore compared before stmt_ is used.
Statement& Query::statement() {
    if (stmt_ && stmtStand_ == conn_->cacheStand()) {
        // prepared() would clear the bindings too; bindParams binds every parameter.
        stmt_->reset();
        return *stmt_;
    }
    // The shared pointer ends with this function; from then on the cache's own reference keeps the
    // statement alive.
    auto st = conn_->prepared(sql_);
    stmt_ = st.get();
    stmtStand_ = conn_->cacheStand(); // read after the lookup, which may clear the cache
    return *stmt_;
}

// An empty text is not prepared at all. Otherwise prepared() resets the statement and clears its
// bindings, which an open result does not notice because its rows are copies.
int Query::paramCount() {
    if (sql_.empty()) return 0;
    return conn_->prepared(sql_)->parameterCount();
}

// The name carries its prefix, as in ":Call", because bindParams looks it up as the statement
// spells it. A new value takes effect with the next open() or execute().
void Query::setParam(const std::string& name, Value v) { params_[name] = std::move(v); }

const Value* Query::param(const std::string& name) const {
    auto it = params_.find(name);
    return it == params_.end() ? nullptr : &it->second;
}

// With eagerRows 50, rows 0 to 49 are read with their BLOBs and row 50 onwards without. The key
// column must be among the result's columns, otherwise fetch() reads all BLOBs at once; an empty
// table name switches this off. leseVoraus uses the same names later, so they must not change
// while a lazy result is open.
void Query::setLazyBlobs(const std::string& table, const std::string& keyColumn, int eagerRows) {
    lazyTable_ = table;
    lazyKey_ = keyColumn;
    eagerRows_ = eagerRows;
}

// A parameter without a value is bound to NULL, not skipped: statement() may return the statement
// with the bindings of its last run, and an old value would otherwise remain in force.
void Query::bindParams(Statement& st) {
    const auto& namen = st.parameterNames();
    for (std::size_t i = 0; i < namen.size(); ++i) {
        const int p = static_cast<int>(i + 1);
        auto it = params_.find(namen[i]);
        if (it == params_.end())
            st.bindNull(p);
        else if (it->second.type == Value::Type::Text)
            // Not copied: the value stays in params_, unchanged, while open() or
            // execute() runs the statement to its end; whoever runs it next binds anew
            // (prepared() clears the bindings). A search binds a text for every QSO.
            st.bindTextUnkopiert(p, it->second.s);
        else
            bind(st, p, it->second);
    }
}

void Query::close() {
    active_ = false;
    spalten_.reset();
    // A large result gives its memory back.
    if (cells_.capacity() > 4096) std::vector<Cell>().swap(cells_);
    else cells_.clear();
    if (arena_.capacity() > 65536) std::string().swap(arena_);
    else arena_.clear();
    rows_ = 0;
    pos_ = 0;
    // With both flags set, a loop in either direction ends before its first row.
    eof_ = bof_ = true;
    lazyKeyField_ = -1;
    spaltenzahl_ = 0;
    // The batch is addressed by row position, which means nothing in the next result.
    voraus_ = Voraus{};
}

void Query::fetch(Statement& st) {
    // The names are read after the first step: when another program changed the table,
    // SQLite prepares the statement anew in that step, and "SELECT *" may then have
    // other columns.
    bool zeile = st.step();
    // Must precede fieldIndex below, which searches spalten_.
    spalten_ = st.columnNames();
    const int n = static_cast<int>(spalten_->namen.size());
    spaltenzahl_ = spalten_->namen.size();
    lazyKeyField_ = lazyTable_.empty() ? -1 : fieldIndex(lazyKey_);
    const bool lazy = lazyKeyField_ >= 0;
    const std::size_t spalten = static_cast<std::size_t>(n);
    Statement::Spaltenwert w;
    for (; zeile; zeile = st.step()) {
        const bool faul = lazy && rows_ >= eagerRows_;
        for (std::size_t c = 0; c < spalten; ++c) {
            // For a lazy row only the BLOB's length is fetched; numbers and texts are read as
            // usual.
            st.column(static_cast<int>(c), w, faul);
            // Added for a NULL too, which keeps the default cell: each row must fill exactly n
            // cells for the index arithmetic to hold.
            Cell& cell = cells_.emplace_back();
            switch (w.typ) {
            case SQLITE_INTEGER:
                cell.type = Value::Type::Integer;
                cell.i = w.i;
                break;
            case SQLITE_FLOAT:
                cell.type = Value::Type::Real;
                cell.d = w.d;
                break;
            case SQLITE_TEXT: {
                cell.type = Value::Type::Text;
                // An offset, not a pointer, because arena_ may move when it grows.
                cell.off = arena_.size();
                if (w.daten) Statement::appendText(std::string_view(w.daten, static_cast<std::size_t>(w.laenge)), arena_);
                // Measured after the conversion: "ü" has 2 bytes in the engine's UTF-8 but adds 1
                // byte here.
                cell.len = static_cast<std::uint32_t>(arena_.size() - cell.off);
                break;
            }
            case SQLITE_BLOB:
                cell.type = Value::Type::Blob;
                cell.len = static_cast<std::uint32_t>(w.laenge);
                if (faul) {
                    cell.lazy = true;
                } else {
                    cell.off = arena_.size();
                    if (cell.len) arena_.append(w.daten, cell.len);
                }
                break;
            default: break;
            }
        }
        ++rows_;
    }
}

void Query::open() {
    close();
    Statement& st = statement();
    bindParams(st);
    try {
        fetch(st);
    } catch (...) {
        // Drops the rows read before the failure, so a caller never sees part of a result.
        close();
        throw;
    }
    st.reset();
    active_ = true;
    first();
}

// Rows the statement returns are stepped over and lost; no result is open afterwards.
int Query::execute() {
    close();
    Statement& st = statement();
    bindParams(st);
    while (st.step()) {
    }
    st.reset();
    return conn_->changes();
}

// The static empty list gives callers a valid reference when no result is open.
const std::vector<std::string>& Query::names() const {
    static const std::vector<std::string> keine;
    return spalten_ ? spalten_->namen : keine;
}

int Query::fieldIndex(std::string_view name) const {
    if (!spalten_) return -1;
    auto it = spalten_->index.find(name);
    return it == spalten_->index.end() ? -1 : it->second;
}

// bof_ is set while the cursor stands on row 0, which is readable; in an empty result both flags
// are set.
void Query::first() {
    pos_ = 0;
    bof_ = true;
    eof_ = rows_ == 0;
}

// The counterpart of first(): eof_ is set although pos_ is on the last row and can be read.
void Query::last() {
    pos_ = rows_ > 0 ? rows_ - 1 : 0;
    eof_ = true;
    bof_ = rows_ == 0;
}

// At the end pos_ stays on the last row and only eof_ changes. With 3 rows, two calls go from row
// 0 to row 2 and the third sets eof_.
void Query::next() {
    if (rows_ > 0 && pos_ < rows_ - 1) {
        ++pos_;
        bof_ = eof_ = false;
    } else {
        eof_ = true;
    }
}

void Query::prior() {
    if (rows_ > 0 && pos_ > 0) {
        --pos_;
        bof_ = eof_ = false;
    } else {
        bof_ = true;
    }
}

// A row out of range leaves the cursor where it was. Both flags are cleared, even on the first or
// last row.
void Query::moveTo(int r) {
    if (r < 0 || r >= rows_) return;
    pos_ = r;
    bof_ = eof_ = false;
}

// Searches from row 0 and stops at the first match. Only integer cells count, so the text "5" is
// not found for 5; without a match the cursor does not move.
bool Query::locate(int f, std::int64_t v) {
    if (f < 0 || f >= fieldCount()) return false;
    const std::size_t n = names().size();
    for (int r = 0; r < rows_; ++r) {
        const Cell& c = cells_[static_cast<std::size_t>(r) * n + static_cast<std::size_t>(f)];
        if (c.type == Value::Type::Integer && c.i == v) {
            moveTo(r);
            return true;
        }
    }
    return false;
}

// Without a result or a row, or for an unknown field such as the -1 of fieldIndex, a shared
// default cell is returned, so the readers need no checks of their own.
const Query::Cell& Query::cell(int f) const {
    static const Cell none;
    const std::size_t n = spaltenzahl_;
    if (!active_ || rows_ == 0 || f < 0 || f >= static_cast<int>(n)) return none;
    return cells_[static_cast<std::size_t>(pos_) * n + static_cast<std::size_t>(f)];
}

bool Query::isNull(int f) const { return cell(f).type == Value::Type::Null; }
bool Query::isBlob(int f) const { return cell(f).type == Value::Type::Blob; }

std::string Query::asString(int f) const {
    const Cell& c = cell(f);
    switch (c.type) {
    case Value::Type::Integer: return std::to_string(c.i);
    case Value::Type::Real: {
        char buf[64];
        // Without a precision to_chars writes the shortest text that reads back as the same
        // double: 0.1 gives "0.1", 7.0 gives "7".
        auto r = std::to_chars(buf, buf + sizeof buf, c.d);
        return std::string(buf, r.ptr);
    }
    case Value::Type::Text: return arena_.substr(c.off, c.len);
    case Value::Type::Blob: return c.lazy ? blob(f) : arena_.substr(c.off, c.len);
    default: return {};
    }
}

// Reuses the caller's string across rows. Reals, NULLs and lazy BLOBs go to the other asString.
// The 24 bytes suffice for an integer, which takes at most 20 characters with its sign.
void Query::asString(int f, std::string& out) const {
    const Cell& c = cell(f);
    switch (c.type) {
    case Value::Type::Integer: {
        char buf[24];
        auto r = std::to_chars(buf, buf + sizeof buf, c.i);
        out.assign(buf, r.ptr);
        break;
    }
    case Value::Type::Text: out.assign(arena_, c.off, c.len); break;
    case Value::Type::Blob:
        if (!c.lazy) {
            out.assign(arena_, c.off, c.len);
            break;
        }
        [[fallthrough]];
    default: out = asString(f); break;
    }
}

// The view points into arena_ and ends with close(), the next open() or a setValue that appends.
// On false, out is unchanged; a lazy BLOB must be read through blob().
bool Query::bytes(int f, std::string_view& out) const {
    const Cell& c = cell(f);
    if ((c.type != Value::Type::Text && c.type != Value::Type::Blob) || c.lazy) return false;
    out = std::string_view(arena_.data() + c.off, c.len);
    return true;
}

// A real is cut towards zero (-2.9 gives -2). A text counts as far as its leading digits go:
// "12abc" gives 12, while "abc", a leading blank or a number too large gives 0.
std::int64_t Query::asInt(int f) const {
    const Cell& c = cell(f);
    switch (c.type) {
    case Value::Type::Integer: return c.i;
    case Value::Type::Real: return static_cast<std::int64_t>(c.d);
    case Value::Type::Text: {
        std::int64_t v = 0;
        const char* b = arena_.data() + c.off;
        std::from_chars(b, b + c.len, v);
        return v;
    }
    default: return 0;
    }
}

namespace {
// Rows whose lazy BLOBs one statement reads at most, and how many a walk starts with.
constexpr int kVorausMax = 256;
// Both limits are powers of four, as are the steps between them (64 to 256, or 64 to 16, 4 and 1),
// so the batch sizes match the statements leseVoraus prepares.
constexpr int kVorausStart = 64;
} // namespace

std::string Query::blob(int f) const {
    const Cell& c = cell(f);
    if (c.type != Value::Type::Blob) return c.type == Value::Type::Text ? arena_.substr(c.off, c.len) : std::string();
    if (!c.lazy) return arena_.substr(c.off, c.len);
    // A walk over the rows reads their records a batch at a time, not one statement
    // per row. The batch follows the walk's direction; a jump or a write in between
    // makes the next one smaller, a walk that reads a batch through makes it larger.
    const Connection::Stand stand = conn_->eigenerStand();
    Voraus& v = voraus_;
    const int anz = static_cast<int>(v.werte.size());
    const int i = pos_ - v.von;
    bool rueckwaerts = false;
    // Another column or no batch yet starts afresh. A row inside the batch whose mark setValue
    // cleared takes none of these branches and is read again at the unchanged size.
    if (v.feld != f || anz == 0) {
        v.groesse = kVorausStart;
    } else if (i >= 0 && i < anz && v.da[static_cast<std::size_t>(i)]) {
        if (v.stand == stand) return v.werte[static_cast<std::size_t>(i)];
        v.groesse = std::max(1, v.groesse / 4);
    } else if ((i == anz || i == -1) && v.stand == stand) {
        // The row just after or before the batch shows a walk. After rows 100 to 115 (16 rows),
        // row 116 or row 99 makes the next batch 64.
        v.groesse = std::min(kVorausMax, v.groesse * 4);
        rueckwaerts = i == -1;
    } else if (i < 0 || i >= anz) {
        v.groesse = std::max(1, v.groesse / 4);
    }
    // Backwards the batch ends at the current row: from row 99 with size 64 it covers rows 36 to
    // 99, and near the start it is cut at row 0.
    const int von = rueckwaerts ? std::max(0, pos_ - v.groesse + 1) : pos_;
    const int bis = rueckwaerts ? pos_ + 1 : std::min(rows_, pos_ + v.groesse);
    leseVoraus(f, von, bis);
    // Computed again because leseVoraus has moved v.von.
    const auto k = static_cast<std::size_t>(pos_ - v.von);
    return v.da[k] ? v.werte[k] : std::string();
}

// Fills voraus_ with column f of rows von to bis - 1. Needs an open result with a key column and a
// range that is not empty.
void Query::leseVoraus(int f, int von, int bis) const {
    Voraus& v = voraus_;
    v.feld = f;
    v.von = von;
    // Taken before the read, so a later write through this connection makes the batch stale.
    v.stand = conn_->eigenerStand();
    const auto anz = static_cast<std::size_t>(bis - von);
    v.werte.assign(anz, std::string());
    v.da.assign(anz, false);
    // One statement per batch size (1, 4, 16, 64 or 256 rows), prepared once.
    int plaetze = 1;
    while (plaetze < static_cast<int>(anz)) plaetze *= 4;
    // The result's column name is used as the table's column name, so both must agree;
    // quoteIdentifier throws for anything but a plain identifier.
    std::string sql = "SELECT " + quoteIdentifier(lazyKey_) + "," + quoteIdentifier(names()[static_cast<std::size_t>(f)]) +
                      " FROM " + quoteIdentifier(lazyTable_) + " WHERE " + quoteIdentifier(lazyKey_) + " IN (";
    for (int p = 1; p <= plaetze; ++p) sql += (p > 1 ? ",?" : "?") + std::to_string(p);
    sql += ")";
    // Places without a key stay NULL, since prepared() cleared the bindings, and NULL in the IN
    // list matches no row: 20 rows use the statement with 64 places.
    auto st = conn_->prepared(sql);
    const std::size_t n = spaltenzahl_;
    auto schluessel = [&](const Cell& k) {
        return k.type == Value::Type::Integer ? std::to_string(k.i)
               : k.type == Value::Type::Text  ? arena_.substr(k.off, k.len)
                                              : std::string();
    };
    // From key to batch positions: the engine returns the rows in no promised order, and one key
    // may stand in several rows of the result, as after a join.
    std::unordered_map<std::string, std::vector<std::size_t>> zeilen;
    for (std::size_t z = 0; z < anz; ++z) {
        const std::size_t r = static_cast<std::size_t>(von) + z;
        // Cells that already hold their bytes, or are NULL, need no read; their place stays empty.
        if (!cells_[r * n + static_cast<std::size_t>(f)].lazy) continue;
        const Cell& k = cells_[r * n + static_cast<std::size_t>(lazyKeyField_)];
        const int p = static_cast<int>(z) + 1;
        if (k.type == Value::Type::Integer)
            st->bindInt(p, k.i);
        else if (k.type == Value::Type::Text)
            st->bindText(p, std::string_view(arena_.data() + k.off, k.len));
        else
            continue;
        zeilen[schluessel(k)].push_back(z);
    }
    while (st->step()) {
        const auto it = zeilen.find(st->columnType(0) == SQLITE_INTEGER ? std::to_string(st->columnInt(0))
                                                                         : st->columnText(0));
        if (it == zeilen.end()) continue;
        // Stays empty when the column no longer holds a BLOB.
        std::string wert;
        if (st->columnType(1) == SQLITE_BLOB) {
            const char* b = static_cast<const char*>(st->columnBlob(1));
            const int len = st->columnBytes(1);
            if (len > 0) wert.assign(b, static_cast<std::size_t>(len));
        }
        for (std::size_t z : it->second) {
            if (v.da[z]) continue; // the first row of a key, as a single read would find it
            v.werte[z] = wert;
            v.da[z] = true;
        }
    }
    st->reset();
    // A row that is gone reads empty, as before; it is not looked for again.
    for (std::size_t z = 0; z < anz; ++z) v.da[z] = true;
}

Value Query::value(int f) const {
    const Cell& c = cell(f);
    switch (c.type) {
    case Value::Type::Integer: return Value::integer(c.i);
    case Value::Type::Real: return Value::real(c.d);
    case Value::Type::Text: return Value::text(arena_.substr(c.off, c.len));
    case Value::Type::Blob: return Value::blob(blob(f));
    default: return Value::null();
    }
}

// Swaps whole rows of cells from the ends inwards; with 5 rows, 0 and 4, then 1 and 3, while row 2
// stays. arena_ is untouched because the offsets travel with the cells. The batch goes by position
// and is dropped.
void Query::reverse() {
    voraus_ = Voraus{};
    const std::size_t n = names().size();
    if (n == 0 || rows_ < 2) {
        first();
        return;
    }
    for (int a = 0, b = rows_ - 1; a < b; ++a, --b)
        std::swap_ranges(cells_.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(a) * n),
                         cells_.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(a + 1) * n),
                         cells_.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(b) * n));
    first();
}

// Changes the current row of the result in memory only and writes nothing to the database.
void Query::setValue(int f, const Value& v) {
    const std::size_t n = names().size();
    if (!active_ || rows_ == 0 || f < 0 || f >= static_cast<int>(n)) return;
    Cell& c = cells_[static_cast<std::size_t>(pos_) * n + static_cast<std::size_t>(f)];
    // Clears the old offset, length and lazy mark before the new type is filled in.
    c = Cell();
    c.type = v.type;
    switch (v.type) {
    case Value::Type::Integer: c.i = v.i; break;
    case Value::Type::Real: c.d = v.d; break;
    case Value::Type::Text:
    case Value::Type::Blob:
        if (v.type == Value::Type::Blob && lazyKeyField_ >= 0) {
            c.lazy = true; // the row was written: read it again from the database
            if (const int k = pos_ - voraus_.von;
                voraus_.feld == f && k >= 0 && k < static_cast<int>(voraus_.da.size()))
                voraus_.da[static_cast<std::size_t>(k)] = false;
            c.len = static_cast<std::uint32_t>(v.s.size());
            break;
        }
        // New bytes go to the end of arena_; the old ones remain there unused until close().
        c.off = arena_.size();
        c.len = static_cast<std::uint32_t>(v.s.size());
        arena_ += v.s;
        break;
    default: break;
    }
}

} // namespace zv::sqlite
