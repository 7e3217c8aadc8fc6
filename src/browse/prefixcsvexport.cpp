/*
 * Collects the prefix table as semicolon-separated text in memory and writes it out in one go.
 * ExportAlle checks the callsign, turns each record into a line with Zeile, counts the separators
 * and calls replaceFile once the loop has ended without a hit. A bad entry therefore ends the
 * export before the existing file is touched.
 */
#include "browse/prefixcsvexport.h"

#include "base/filebase.h"
#include "base/messages.h"
#include "base/strings.h"
#include "base/texttable.h"
#include "platform/atomicfile.h"
#include "platform/paths.h"
#include "reference/prefixtable.h"
#include "store/setups.h"

#include <algorithm>
#include <vector>

namespace {

constexpr const char* kWartungsCall = "ZZ9QXT";
constexpr const char* kDateiName = "VO6PREFIX.CSV";

// A zero character becomes an empty field, so no NUL byte gets into the line.
std::string zeichen(char c) { return c == '\0' ? std::string() : std::string(1, c); }
std::string koordinate(float f) { return ToStrings::Str(static_cast<Extended>(f), 10, 10, ','); }

} // namespace

std::string TPrefixCSVExport::Zeile(const TPrefix& r) {
    // The order is the file format. A field added or removed here also changes the separator count
    // tested in ExportAlle: 28 fields give 27.
    const std::string felder[] = {
        r.Prefix.str(),
        r.DXCC.str(),
        r.Menue.str(),
        r.WAZ.str(),
        r.ITU.str(),
        r.Continent.str(),
        r.Country.str(),
        r.QSLBureau.str(),
        r.LOC.str(),
        std::to_string(r.globusx),
        std::to_string(r.globusy),
        std::to_string(r.seit),
        std::to_string(r.bis),
        std::to_string(r.DXCC2bis),
        koordinate(r.gLaenge),
        r.DXCC2.str(),
        koordinate(r.Breite),
        zeichen(r.VonChar),
        std::to_string(r.ADIFNr),
        r.wiePref.str(),
        r.inoff != 0 ? std::string("+") : std::string(),
        std::to_string(r.ZeitZ),
        r.Bemerk.str(),
        std::to_string(r.DXCC3bis),
        r.DXCC3.str(),
        r.WAE.str(),
        zeichen(r.sel),
        zeichen(r.istPref),
    };
    std::string s;
    for (std::size_t i = 0; i < std::size(felder); ++i) {
        if (i) s += ';';
        s += felder[i];
    }
    return s;
}

bool TPrefixCSVExport::ExportAlle() {
    // Any other callsign ends here without a message; the comparison is exact, with no trimming.
    if (Setups().GetGlobCall(false, false) != kWartungsCall) return false;
    std::string inhalt;
    {
        // The block ends the table object before the file is written. An empty table leaves inhalt
        // empty, and the file is then written with no lines.
        TdbPrefix db(ePrefix, eTreiberSQLite);
        for (bool ok = db.Erste(0, eDBLimitAll); ok; ok = db.Naechste(true, true)) {
            const TPrefix r = db.GetRecPrefix();
            const std::string z = Zeile(r);
            // A ";" inside a field would shift every later field of the line.
            if (std::count(z.begin(), z.end(), ';') != 27) {
                ToMessages::zvFehler(TextUebersetzen("Feld enthält \";\", Export abgebrochen:") + " " + r.Prefix.str() +
                                     " " + r.DXCC.str() + " " + r.Menue.str());
                return false;
            }
            inhalt += z;
            inhalt += "\r\n";
        }
    }
    // Replaced whole: a failed write keeps the old file.
    std::string ordner = Setups().DirDaten();
    // An empty data folder gets no backslash, so the path is just the file name.
    if (!ordner.empty()) ordner = TFileBaseSS::AddBackSlash(ordner);
    const std::string pfad = ordner + kDateiName;
    if (!zv::files::replaceFile(zv::paths::toFs(pfad), inhalt)) {
        ToMessages::zvFehler(TextUebersetzen("Datei kann nicht geschrieben werden:") + " " + zv::paths::shown(pfad));
        return false;
    }
    ToMessages::zvFertig("", TextUebersetzen("Export beendet"));
    return true;
}
