// One member list of a contest: the lines of a ";"-separated file in the contest folder
// (one station a line), read once and never written back. Lines added while a log is
// open stay in memory only.
//
// A field is addressed by its column (from 1): the text behind the (column-1)th ";", cut
// at the next ";" and trimmed. A line without any ";" has no fields and never matches.
// Lookups go through an index per column, built on the first lookup of that column and
// kept in step with added lines, so a lookup does not walk the whole list.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class TMitgliederliste {
public:
    // Reads the file (LF or CR LF lines, a byte-order mark selects UTF-8); false when the
    // file does not exist or cannot be read, leaving the list empty.
    bool lade(const std::string& datei);

    std::size_t size() const { return zeilen_.size(); }
    const std::string& zeile(std::size_t i) const { return zeilen_[i]; }
    // Field `spalte` of line i; empty when the line has no such field.
    std::string feld(std::size_t i, int spalte) const;
    // 0-based index of the first line whose field `spalte` equals wert (case-sensitive);
    // -1 when there is none or wert is empty.
    int finde(int spalte, std::string_view wert) const;
    // Appends a line.
    void fuegeAn(std::string zeile);

    // Field `spalte` of a line; `da` tells whether the line has that field.
    static std::string Feld(std::string_view zeile, int spalte, bool& da);

private:
    using Index = std::unordered_map<std::string, int>;
    const Index& index(int spalte) const;
    void indiziere(Index& idx, int spalte, std::size_t i) const;

    std::vector<std::string> zeilen_;
    mutable std::unordered_map<int, Index> indexe_;
};
