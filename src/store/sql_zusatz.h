// An extra condition that callers add to a table query (a search within a project, a
// count of some rows, a delete by condition). Only the builders below make one: column
// names come from our own definitions and are checked, values are bound parameters, so
// no text a user typed or a file supplied can ever become SQL.
#pragma once

#include "platform/sqlite_query.h"

#include <string>
#include <utility>
#include <vector>

class SQLZusatz {
public:
    SQLZusatz() = default;

    // "spalte op value" with op one of "=", "<>", "<", "<=", ">", ">=", "like"; an
    // invalid column name or operator gives an invalid condition (see fehler()).
    static SQLZusatz Vergleich(const std::string& spalte, const std::string& op, const std::string& wert);
    static SQLZusatz Vergleich(const std::string& spalte, const std::string& op, std::int64_t wert);
    // The column's text begins with `anfang`, compared character by character and case
    // for case (unlike "like", no character of `anfang` is a wildcard).
    static SQLZusatz BeginntMit(const std::string& spalte, const std::string& anfang);
    // Both conditions (either may be empty).
    SQLZusatz Und(const SQLZusatz& b) const;
    // One of the two conditions.
    SQLZusatz Oder(const SQLZusatz& b) const;

    bool empty() const { return text_.empty() && fehler_.empty(); }
    // Why the condition could not be built; empty when it is valid.
    const std::string& fehler() const { return fehler_; }
    // The SQL text (parameters named "@z1", "@z2", ...).
    const std::string& text() const { return text_; }
    const std::vector<std::pair<std::string, zv::sqlite::Value>>& werte() const { return werte_; }

private:
    SQLZusatz verbinde(const SQLZusatz& b, const char* op) const;
    std::string text_;
    std::string fehler_;
    std::vector<std::pair<std::string, zv::sqlite::Value>> werte_;
};
