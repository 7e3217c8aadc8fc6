// The export of the main DXCC prefix table into "VO6PREFIX.CSV" in the data folder: one
// entry a line, 28 fields separated by ";", Windows-1252, CR LF. It runs only for the
// maintainer callsign ZZ9QXT; the prefix list's record operations call it.
#pragma once

#include <string>

struct TPrefix;

class TPrefixCSVExport {
public:
    // The line of one entry (the form the update's prefix import reads).
    static std::string Zeile(const TPrefix& r);
    // Writes the whole table and shows "Export beendet". A field holding ";" or a file
    // that cannot be written is reported (entry or path) and the old file stays; other
    // callsigns than the maintainer's write nothing. True when the file was written.
    static bool ExportAlle();
};
