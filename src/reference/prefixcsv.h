// The lines of the prefix files of the program's updates: "vo6prefix.csv" (the main
// list, 28 fields) and "vo6prefixs.csv" (the special calls, 11 fields), ";"-separated,
// Windows-1252. Each line becomes one entry through the setters of the table object, so
// texts are cut to their fields as the records hold them. The update's prefix import
// reads its files with these functions.
#pragma once

#include <string>
#include <vector>

class TdbPrefix;

// Clears the records of db (a main-list object) and fills them from a line of the main
// list; false when the line's first field is empty (such a line is skipped). A number
// field that does not read as a number counts as 0.
bool PrefixZeileLesen(const std::string& zeile, TdbPrefix& db);
// The same for a line of the special calls (a special-table object).
bool PrefixSpezialZeileLesen(const std::string& zeile, TdbPrefix& db);

// The check of one line before any table is touched: control characters (NUL
// included), "<" in field 1 (an HTML page in place of the list), and a number field
// that does not read as a number (empty or holding "," reads as 0 and passes). False
// with the field (0: the whole line) and the fault as a German text.
struct PrefixZeilenFehler {
    int feld = 0;
    std::string fehler;
};
bool PrefixZeilePruefen(const std::string& zeile, bool spezial, PrefixZeilenFehler& f);

// Replaces the contents of db's table (main list or special calls) with the entries of
// the lines, in one bulk phase with fast adds (the indexes beside the main key built
// once at its end); answers the number of entries added, 0 when the phase could not
// begin or failed and was rolled back (the old contents stay), -1 when the indexes could not be built (the
// phase undone as well). The caller compares the count with the entries it checked.
int FuellePrefixTabelle(TdbPrefix& db, const std::vector<std::string>& zeilen);
