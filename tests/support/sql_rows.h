// Reading rows back from a table group's SQLite connection in a test, or from the file
// itself, to check what the table layer stored without going through it.
#pragma once

#include "store/connections.h"

#include <sqlite3.h>
#include <string>
#include <vector>

namespace zvtest {

// The rows of a query on a table group's connection, each row's columns joined by "|"
// (a blob column as "<n> bytes"); `werte` are bound to ?1, ?2, ... as texts. Empty when
// the group has no connection.
inline std::vector<std::string> zeilen(enumTreiberTabelleGruppe gruppe, const std::string& sql,
                                       const std::vector<std::string>& werte = {}) {
    std::vector<std::string> r;
    TConnection c = SQLiteDriverListe().Connection(gruppe);
    if (!c) return r;
    auto st = c->prepared(sql);
    for (std::size_t i = 0; i < werte.size(); ++i) st->bindText(static_cast<int>(i + 1), werte[i]);
    while (st->step()) {
        std::string zeile;
        for (int i = 0; i < st->columnCount(); ++i) {
            if (i > 0) zeile += '|';
            zeile += st->columnType(i) == SQLITE_BLOB ? std::to_string(st->columnBytes(i)) + " bytes"
                                                      : st->columnText(i);
        }
        r.push_back(zeile);
    }
    st->reset();
    return r;
}

// The bytes of each row's first column, as a query like "SELECT Rec FROM ..." gives the
// stored records. Empty when the group has no connection.
inline std::vector<std::string> blobs(enumTreiberTabelleGruppe gruppe, const std::string& sql) {
    std::vector<std::string> r;
    TConnection c = SQLiteDriverListe().Connection(gruppe);
    if (!c) return r;
    auto st = c->prepared(sql);
    while (st->step()) {
        const auto* p = static_cast<const char*>(st->columnBlob(0));
        r.push_back(p ? std::string(p, static_cast<std::size_t>(st->columnBytes(0))) : std::string());
    }
    st->reset();
    return r;
}

// The first column of a query's first row read from the file with the SQLite library
// itself, on a read-only connection of its own: what any other program sees of the file.
// Empty when the file, the table or the row is missing.
inline std::string blobAusDatei(const std::string& datei, const std::string& sql) {
    sqlite3* db = nullptr;
    std::string bytes;
    if (sqlite3_open_v2(datei.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW &&
            sqlite3_column_blob(st, 0) != nullptr)
            bytes.assign(static_cast<const char*>(sqlite3_column_blob(st, 0)),
                         static_cast<std::size_t>(sqlite3_column_bytes(st, 0)));
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return bytes;
}

} // namespace zvtest
