// The station description file of the contest kinds that ask for one: the operator's
// free description of the station, one file per logbook in the program folder, named by
// the kind's key and the logbook number. The configuration dialog writes it; the dialog,
// the cover sheet and the STF writer read it through the same reader.
#include "output/allerout.h"

#include "base/filebase.h"
#include "base/globals.h"
#include "output/textformat.h"
#include "platform/atomicfile.h"
#include "platform/paths.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

using namespace ausgabe;

std::string StationsDateiName(char typ, std::int32_t nummer) {
    const char* schluessel = typ == 'b' ? "OQRP" : typ == 'j' ? "rezarivo" : typ == 'v' ? "mrr" : nullptr;
    if (schluessel == nullptr) return {};
    return TFileBaseSS::AddBackSlash(GlobProgDir) + schluessel + Rechts(nummer, 6) + ".STN";
}

bool LeseStationsDatei(char typ, std::int32_t nummer, std::vector<std::string>& zeilen,
                       zv::textcodec::Encoding& found) {
    zeilen.clear();
    found = zv::textcodec::Encoding::Ansi;
    const std::string pfad = StationsDateiName(typ, nummer);
    if (pfad.empty()) return false;
    if (zv::textcodec::readLines(zv::paths::toFs(pfad), zeilen, found)) return true;
    zeilen.clear();
    return false;
}

std::vector<std::string> StationsDatei(char typ, std::int32_t nummer) {
    std::vector<std::string> zeilen;
    zv::textcodec::Encoding enc;
    LeseStationsDatei(typ, nummer, zeilen, enc);
    return zeilen;
}

bool SchreibeStationsDatei(char typ, std::int32_t nummer, const std::vector<std::string>& zeilen,
                           zv::textcodec::Encoding enc, std::string& fehler) {
    const std::string pfad = StationsDateiName(typ, nummer);
    if (pfad.empty()) {
        fehler = "no station file for this contest";
        return false;
    }
    std::string text;
    for (const std::string& z : zeilen) text += z + "\r\n";
    const std::string inhalt = zv::textcodec::encode(text, enc);
    const std::filesystem::path ziel = zv::paths::toFs(pfad);
    // A file that already holds these bytes stays as it is (no write, no flush).
    {
        std::error_code ec;
        if (std::filesystem::is_regular_file(ziel, ec) && std::filesystem::file_size(ziel, ec) == inhalt.size() && !ec) {
            std::ifstream alt(ziel, std::ios::binary);
            std::string bytes(inhalt.size(), '\0');
            if (alt.read(bytes.data(), static_cast<std::streamsize>(bytes.size())) && bytes == inhalt) return true;
        }
    }
    errno = 0;
    if (zv::files::replaceFile(ziel, inhalt)) return true;
    fehler = errno != 0 ? std::strerror(errno) : "the file could not be written";
    return false;
}
