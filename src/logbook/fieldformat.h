// Shaping of QSO field texts: the caller's format string (band from frequency, numeric
// pictures, distance from locators, character ranges and masks, times without colons,
// cutting), the conversion of a foreign layout's column by its type letter and picture
// into the system's forms "yyyy-mm-dd" and "hh:mm", and the conversion back when a
// text is written into such a column.
#pragma once

#include "logbook/logbooklayout.h"

#include <cstdint>
#include <string>

// The text v shaped by the format string FS.
std::string FormatAnwenden(const std::string& v, const std::string& FS);

// The raw text v of layout position i converted for reading: the column conversion of
// the layout, then the format string. FS may be filled with a default for the rest of
// the call; IstDatum and IstDatumWert tell whether the field is a date and which day.
std::string LogbuchFeldFormat(const std::string& v, int i, const TLLogbuch& ll, std::string& FS, bool& IstDatum,
                              std::int32_t& IstDatumWert);

// The text t in the stored form of column i of a foreign layout (layouts 1 and 6).
std::string SpaltenWertKonvertieren(const std::string& t, const TLLogbuch& ll, int i);
