// A query over one connection: a statement text with named parameters and, once
// opened, a result that the cursor walks both ways (first, last, next, prior, locate).
// The whole result is fetched when the query opens, so moving needs no statement;
// BLOB columns can be left in the database and read only when a row asks for them
// (setLazyBlobs), so a walk over a large table does not hold every record in memory.
#pragma once

#include "platform/sqlite_db.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <string>
#include <unordered_map>
#include <vector>

namespace zv::sqlite {

// A parameter value.
struct Value {
    enum class Type : std::uint8_t { Null, Integer, Real, Text, Blob };
    Type type = Type::Null;
    std::int64_t i = 0;
    double d = 0;
    std::string s; // text (Windows-1252) or BLOB bytes

    static Value null() { return {}; }
    static Value integer(std::int64_t v) { Value r; r.type = Type::Integer; r.i = v; return r; }
    static Value real(double v) { Value r; r.type = Type::Real; r.d = v; return r; }
    static Value text(std::string v) { Value r; r.type = Type::Text; r.s = std::move(v); return r; }
    static Value blob(std::string bytes) { Value r; r.type = Type::Blob; r.s = std::move(bytes); return r; }

    bool operator==(const Value& o) const {
        if (type != o.type) return false;
        switch (type) {
        case Type::Integer: return i == o.i;
        case Type::Real: return d == o.d;
        case Type::Text:
        case Type::Blob: return s == o.s;
        default: return true;
        }
    }
};

// Binds v to parameter i of st.
void bind(Statement& st, int i, const Value& v);

class Query {
public:
    explicit Query(Connection& connection);

    Connection& connection() const { return *conn_; }

    // A new statement text; closes an open result. Parameter values stay, by name.
    void setSql(const std::string& sql);
    const std::string& sql() const { return sql_; }
    // Number of parameters of the statement (0 before a text is set).
    int paramCount();
    // A parameter value by its name with prefix (":Call").
    void setParam(const std::string& name, Value v);
    const Value* param(const std::string& name) const;
    void clearParams() { params_.clear(); }

    // BLOB columns of the rows after the first `eagerRows` of a result are read on
    // request from `table`, finding the row by `keyColumn`: a page of rows comes with its
    // records in one statement, a whole large table does not sit in memory. A request
    // reads the next rows of the walk's direction with it (up to 256, one statement);
    // they serve until this connection writes, then they are read again.
    void setLazyBlobs(const std::string& table, const std::string& keyColumn, int eagerRows = 256);

    // Runs the statement and fetches the whole result; the cursor stands on the first row.
    void open();
    // Runs a statement that returns no rows; answers the number of rows changed.
    int execute();
    void close();
    bool active() const { return active_; }

    // Fields of the open result (0 when none is open).
    int fieldCount() const { return active_ ? static_cast<int>(names().size()) : 0; }
    int fieldIndex(std::string_view name) const; // -1 when absent
    const std::string& fieldName(int f) const { return names()[static_cast<std::size_t>(f)]; }
    const std::vector<std::string>& names() const;
    // The field names with their index; the same object for every result of one
    // statement, so a reader may keep what it derived from them while it holds it.
    const std::shared_ptr<const Statement::Spalten>& spalten() const { return spalten_; }

    int recordCount() const { return rows_; }
    bool isEmpty() const { return rows_ == 0; }
    // Current row, 0-based; -1 when there is none.
    int recNo() const { return rows_ == 0 ? -1 : pos_; }
    bool eof() const { return eof_; }
    bool bof() const { return bof_; }
    void first();
    void last();
    void next();
    void prior();
    // Moves to the first row whose field f holds the integer v; false (cursor unmoved) when none.
    bool locate(int f, std::int64_t v);
    // Moves to row r (0-based).
    void moveTo(int r);

    // Values of the current row.
    bool isNull(int f) const;
    bool isBlob(int f) const;
    std::string asString(int f) const;
    // The text asString gives, written into `out` (its memory is reused).
    void asString(int f, std::string& out) const;
    // The bytes of a text or BLOB field of the current row that was fetched with the
    // result (valid until the result changes); false for any other field (a lazy BLOB
    // included), which the caller then reads through asString or blob.
    bool bytes(int f, std::string_view& out) const;
    std::int64_t asInt(int f) const;
    // The bytes of a BLOB field of the current row (read from the database when lazy).
    std::string blob(int f) const;
    // The value of field f of the current row (a lazy BLOB is read).
    Value value(int f) const;
    // Replaces a value of the current row in the fetched result (after the row was
    // written through another statement).
    void setValue(int f, const Value& v);
    // Reverses the order of the fetched rows (a page read backwards); the cursor goes
    // to the first row.
    void reverse();

private:
    struct Cell {
        Value::Type type = Value::Type::Null;
        bool lazy = false;
        std::uint32_t len = 0;
        union {
            std::int64_t i;
            double d;
            std::uint64_t off;
        };
        Cell() : i(0) {}
    };
    const Cell& cell(int f) const;
    void fetch(Statement& st);
    // Reads lazy field f of rows von..bis-1 in one statement.
    void leseVoraus(int f, int von, int bis) const;
    void bindParams(Statement& st);
    // The statement of sql_, reset; its parameters are bound by bindParams.
    Statement& statement();

    Connection* conn_;
    std::string sql_;
    // The cache's statement for sql_ and the connection's cache stand when it was
    // looked up: while the stand holds, the cache still owns it and the text needs no
    // lookup (hashing a long text on every open of a search costs as much as the rest).
    Statement* stmt_ = nullptr;
    std::uint64_t stmtStand_ = 0;
    std::unordered_map<std::string, Value> params_;
    std::string lazyTable_, lazyKey_;
    int eagerRows_ = 0;
    bool active_ = false;
    std::shared_ptr<const Statement::Spalten> spalten_;
    std::size_t spaltenzahl_ = 0; // fields per row of the open result
    std::vector<Cell> cells_;
    std::string arena_;
    int rows_ = 0;
    int pos_ = 0;
    bool eof_ = true, bof_ = true;
    int lazyKeyField_ = -1;
    // Lazy BLOBs read ahead: field `feld` of rows von..von+werte.size()-1, read while
    // the connection stood at `stand` (its own stamp: its changes, its rollbacks of any
    // kind, its opening); they serve only while it still does, as a write or a rollback
    // may have changed them. The batch grows while walks read
    // through it and shrinks while writes between reads spoil it.
    struct Voraus {
        int feld = -1;
        int von = 0;
        Connection::Stand stand;
        std::vector<std::string> werte;
        std::vector<bool> da;
        int groesse = 0;
    };
    mutable Voraus voraus_;
};

} // namespace zv::sqlite
