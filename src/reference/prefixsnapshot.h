// A read-only copy of a prefix table in memory, in the order of its prefix key. Every
// QSO passes through the DXCC lookup, which asks the prefix tables a handful of "first
// entry equal to or greater than" questions per call; answered from this copy, a lookup
// costs microseconds instead of a database query per question.
//
// The copy answers exactly what the table would: it orders the rows as the table's index
// does (the column text as stored, compared without regard to the case of ASCII letters,
// then the row number) and compares values the same way. It is shared by all objects
// over the same table of the same database connection and is made again whenever the
// database may have changed: at once after a write or a rolled-back transaction on this
// connection (the program's only one to the file); a commit by another process (SQLite's
// data version) is looked for at most every 100 milliseconds.
#pragma once

#include "reference/prefixrecord.h"
#include "reference/prefixtables.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class TSqLiteDriver;

namespace zv::reference {

class PrefixAbbild {
public:
    struct Zeile {
        std::string k1;   // "Prefix" (main list, merge) or "Prefix1" (own, special), folded
        std::string k2;   // "PrefixZus" (own, special), folded; empty otherwise
        std::int64_t id;  // row number
        TPrefix satz;     // the record as the table hands it out (own entries in their layout)
    };

    // The form in which the table compares texts: stored text (UTF-8) with ASCII capitals
    // folded to small letters.
    static std::string falte(std::string_view text);
    // A key value as the table compares it: trailing blanks cut, and the table layer's
    // two stand-ins (a lone NUL for nothing, "[" for a value after every prefix).
    static std::string tabellenWert(std::string_view wert);

    // The first row whose key is equal to or greater than (k1, k2) (own and special: the
    // pair in order; main list and merge: k1 alone, k2 empty); nullptr when none.
    const Zeile* ab(std::string_view k1, std::string_view k2 = {}) const;
    // The first row whose key equals (k1, k2); nullptr when none.
    const Zeile* gleich(std::string_view k1, std::string_view k2 = {}) const;
    std::size_t size() const { return zeilen_.size(); }

    // The current copy of the table behind the driver (made or made again when the
    // database changed); nullptr when the table cannot be copied faithfully (a record
    // shorter than the layout, a read error), so the caller asks the table itself.
    static std::shared_ptr<const PrefixAbbild> fuer(TSqLiteDriver& drv, enumPrefix typ);
    // Forgets every copy (tests; the end of the run).
    static void vergesseAlle();

private:
    bool eigen_ = false;
    std::vector<Zeile> zeilen_;
    friend struct AbbildBauer;
};

} // namespace zv::reference
