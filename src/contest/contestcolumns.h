// How the contest records sit in their SQLite tables: the table names, the column and
// key lists, and the column mappers that write the derived columns of a row from its
// record and read the record's key fields back. Everything here is plain data and plain
// functions over a record and a list of column values; the table layer hands its row's
// columns in and out through TSpaltenWerte.
//
// A row holds the whole record in the column `Rec` (see SatzAlsRec / SatzAusRec in
// contestrecords.h) and, beside it, the columns the keys and searches use.
#pragma once

#include "contest/contestrecords.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The text values of the columns of one row, by column name, in the order written.
class TSpaltenWerte {
public:
    struct Wert {
        std::string name;
        std::string wert;
    };
    // Sets a column's value (replacing an earlier one of the same name).
    void SetWert(std::string_view name, std::string wert);
    // Adds a column the row does not have yet: the row writers below name each column
    // once, so they need not look for an earlier one (twice per saved QSO, 28 columns).
    void Neu(std::string_view name, std::string wert);
    // The column's value; empty when the row has no such column.
    std::string getWert(std::string_view name) const;
    bool hat(std::string_view name) const;
    const std::vector<Wert>& werte() const { return werte_; }
    void clear() { werte_.clear(); }
    void reserve(std::size_t n) { werte_.reserve(n); }

private:
    std::vector<Wert> werte_;
};

// One key of a table: its length in the old ISAM index, whether several rows may share
// a value, and its SQL column list (" DESC" marks a descending column, " AUTOKEY" the
// auto-number key).
struct TContestKey {
    int laenge;
    bool duplikate;
    std::string_view spalten;
};

// The table of a kind: "VOKK", "VOKZ", "VOLK" + number, "VOLKTEMP", "KESK" + number.
// The number is written with four digits and leading zeros; a number above 9999 is
// written in full ("VOLK10000"), so two logbooks never share a table. A negative number
// gives no name (empty), and the table is not opened.
std::string ContestTabellenName(enumContest was, std::int32_t Nr);
// Size of the stored record of a kind (379, 11608, 216 or 215 bytes).
std::size_t ContestSatzGroesse(enumContest was);
// Column list of a kind: "name:type" with ":KEY" for indexed columns; the last is "Rec:BLOB:".
std::span<const std::string_view> ContestSpalten(enumContest was);
// Key list of a kind, key 1 first. The imported logs have keys 1..18 of the QSO list.
std::span<const TContestKey> ContestKeys(enumContest was);

// The letter of the "SD" column and key: the district letter, or the special-DOK mark
// when there is no district letter and the mark is neither NUL nor a blank; else NUL.
char SDBuchstabe(char District, char SDOK);

// Writing a row: the derived columns of the record (numbers as decimal text, character
// fields as one-character text, empty for NUL; texts as they are stored).
void SpaltenSchreiben(const TContestKopf& satz, TSpaltenWerte& spalten);
void SpaltenSchreiben(const TContestKopfZus& satz, TSpaltenWerte& spalten);
void SpaltenSchreiben(const TContLog& satz, TSpaltenWerte& spalten);
void SpaltenSchreiben(const TContLog99& satz, TSpaltenWerte& spalten);

// Reading a row after the record came from `Rec`: `Nummer` from the "Nummer" column (a
// missing or unreadable value keeps the record's own). A QSO whose `Datum` is 0 first
// takes its date from "DatumS" ("yyyy-mm-dd") when that column holds a valid date.
void SpaltenLesen(TContestKopf& satz, const TSpaltenWerte& spalten);
void SpaltenLesen(TContestKopfZus& satz, const TSpaltenWerte& spalten);
void SpaltenLesen(TContLog& satz, const TSpaltenWerte& spalten);
void SpaltenLesen(TContLog99& satz, const TSpaltenWerte& spalten);
