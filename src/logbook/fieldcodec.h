// One QSO field as text in every logbook layout: the packed own layout (9), the older
// fixed record (5), the import table (6) and the foreign layouts (1, 2, 3, 7), with the
// values no layout stores (band from frequency, frequency from band, short time, mode
// and band codes, record number) and the fields the packed layout leaves to the call
// book. Plain routines without state: the project view, the QSO object and the call-book
// objects come in as arguments.
//
// A record passed in is read in place; without one the QSO object's current record is
// read. Writes work on a copy of the QSO object's record and hand it back whole.
#pragma once

#include "logbook/projectview.h"
#include "logbook/qsoobject.h"

#include <cstdint>
#include <string>

class TdbCall;

// The field with code c, with derived values.
std::string LogbuchGetFeld(const TProjektSicht* p, IQSOObjekt* qso, std::uint8_t c, enumLbWas was,
                           const TLogbuchVl* rec = nullptr, TdbCall* dbCall = nullptr, TdbCall* dbCallNotiz = nullptr,
                           bool sortKey = false);

// The text at layout position i after the column conversion and the format string FS.
std::string LogbuchGetFeldPrim(const TProjektSicht* p, IQSOObjekt* qso, int i, std::string FS, enumLbWas was,
                               bool& IstDatum, std::int32_t& IstDatumWert, const TLogbuchVl* rec = nullptr,
                               TdbCall* dbCall = nullptr, TdbCall* dbCallNotiz = nullptr, bool sortKey = false);

// The text at the layout position of code c, without format string and derived values.
std::string LogbuchGetFeldRoh(const TProjektSicht* p, IQSOObjekt* qso, std::uint8_t c, const TLogbuchVl* rec,
                              enumLbWas was);

// Writes text t at layout position i (the field code in the packed layout); an empty
// text deletes a packed entry. True when the text went into an older record or an
// import row.
bool LogbuchSetFeld(const TProjektSicht* p, IQSOObjekt* qso, int i, std::string t, enumLbWas was,
                    TdbCall* dbCall = nullptr);

// The QSL mark of a field for the award keys: with a mark character, that character
// when the field contains it; without one, 'J' for a confirmed QSL received (12) or a
// QSL sent (13); '\0' otherwise.
char LogbuchQSLZeichen(const TProjektSicht* p, IQSOObjekt* qso, std::uint8_t c, enumLbWas was, char zeichen,
                       const TLogbuchVl* rec);
