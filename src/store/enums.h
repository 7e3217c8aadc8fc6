// The enumerations of the table layer, used in the signatures of every table class.
#pragma once

#include <cstdint>

// The storage driver a table object is created with. eTreiberSQLite: every live table;
// eTreiberIsam: an old ISAM file pair (read once for its migration); eTreiberStr is
// handled by no driver, so opening a table with it fails.
enum enumTreiberTyp : std::uint8_t { eTreiberIsam, eTreiberStr, eTreiberSQLite };

// How many rows a SQLite query that positions on a record fetches (mapping per
// operation in TdbTreiber); the ISAM driver ignores it.
enum enumDBLimitTyp : std::uint8_t { eDBLimit1, eDBLimitAll, eDBLimitCache, eDBLimitAllErzwingen };

// Add kinds: trAdd inserts the same way for all three.
enum enumDBAddTyp : std::uint8_t { eDBAddStd, eDBAddFast, eDBAddFastChecked };

// Change kinds: only eDBChangeFastChecked selects the SQLite driver's fast update.
enum enumDBChangeTyp : std::uint8_t { eDBChangeStd, eDBChangeFast, eDBChangeFastChecked };

// Migration kind of a table: never; when the new table is empty; as the standard kind
// with the SQLite indexes dropped during the copy and rebuilt after it; always,
// emptying the new table first.
enum enumDBKonvertTyp : std::uint8_t {
    eTreiberKonvertNo,
    eTreiberKonvertStd,
    eTreiberKonvertAutokey,
    eTreiberKonvertImmer
};

// How the record copies of the table classes land the copied record: added, changed
// over the current record, or (the other two) left in the record buffer unwritten.
enum enumDBcopyWie : std::uint8_t { eDBcopyAdd, eDBcopyAddFastChecked, eDBcopyChange, eDBcopyPrim };

// ISAM flush-after-write on or off.
enum enumDBFlushMode : std::uint8_t { eDBFlushJa, eDBFlushNein };

// Search kind of the table classes' key searches (read by the table classes; trSearch
// passes it on unused).
enum enumDBSearch : std::uint8_t {
    eDBSearchAlle,
    eDBSearchCheckedAlle,
    eDBSearchGleich,
    eDBSearchCheckedGleich
};

// Kind of the correction pass a table-family opener runs over its tables.
enum enumDBKorrektur : std::uint8_t {
    eDBKorrekturStartPrim,
    eDBKorrekturStartImmer,
    eDBKorrekturClose,
    eDBKorrekturUpdate
};
