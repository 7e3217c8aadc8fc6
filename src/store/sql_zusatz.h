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
    // The forms of the field conditions of the logbook filters. `form` says how the
    // column is read: as stored, upper-cased (UPPER), or as a number (a decimal comma
    // read as a point, an empty column as 0). op is one of the comparisons above or
    // "NOT like".
    enum class Form : std::uint8_t { Roh, Gross, Zahl };
    static SQLZusatz Vergleich(const std::string& spalte, Form form, const std::string& op, zv::sqlite::Value wert);
    // The column is empty: "ifnull (column,'') = ''".
    static SQLZusatz Leer(const std::string& spalte, Form form);
    // The column contains (or does not contain) the text: instr(column, text).
    static SQLZusatz Enthaelt(const std::string& spalte, Form form, const std::string& text, bool ja);
    // The column's text occurs in `zeichen` (one character codes): instr(zeichen, column) > 0.
    static SQLZusatz StehtIn(const std::string& spalte, const std::string& zeichen);
    // The column equals one of the values (or none of them, with nicht).
    static SQLZusatz In(const std::string& spalte, Form form, const std::vector<std::string>& werte, bool nicht);
    // The conditions joined by " AND " (und) or " OR  ", the whole in parentheses; long
    // lists are nested in groups so that the expression stays shallow. Empty members
    // are left out; an invalid member makes the result invalid.
    static SQLZusatz Liste(const std::vector<SQLZusatz>& teile, bool und);
    // The same with the given joining word (" OR ", for example).
    static SQLZusatz Liste(const std::vector<SQLZusatz>& teile, const std::string& verbindung);
    // A condition that cannot be built, with the reason.
    static SQLZusatz Ungueltig(const std::string& grund);

    // Both conditions (either may be empty).
    SQLZusatz Und(SQLZusatz b) const&;
    SQLZusatz Und(SQLZusatz b) &&;
    // One of the two conditions.
    SQLZusatz Oder(SQLZusatz b) const&;
    SQLZusatz Oder(SQLZusatz b) &&;

    bool empty() const { return text_.empty() && fehler_.empty(); }
    // Why the condition could not be built; empty when it is valid.
    const std::string& fehler() const { return fehler_; }
    // The SQL text (parameters named "@z1", "@z2", ...).
    const std::string& text() const { return text_; }
    const std::vector<std::pair<std::string, zv::sqlite::Value>>& werte() const { return werte_; }

private:
    static bool spalteGueltig(const std::string& spalte, SQLZusatz& z);
    static std::string spaltenAusdruck(const std::string& spalte, Form form);
    SQLZusatz verbinde(SQLZusatz&& b, const char* op) &&;
    std::string text_;
    std::string fehler_;
    std::vector<std::pair<std::string, zv::sqlite::Value>> werte_;
};
