/*
 * Finds the folder holding the program's data and turns folder keys into paths.
 * GetVezaraZizudiPfadDaten looks for a marker file in several places, asks the user as a last
 * resort and, for an empty version, stores the folder in the settings. InitExtern reads the
 * directory file from that stored folder into DatVerzeichnisse, and Finde looks up a key in those
 * lines and completes the entry. The path must therefore be stored before InitExtern, and
 * InitExtern must succeed before Finde can use the file's entries; without them Finde works on the
 * caller's value alone.
 */
#include "store/datafolders.h"

#include "base/filebase.h"
#include "base/globals.h"
#include "base/messages.h"
#include "base/protocol.h"
#include "base/strings.h"
#include "base/texttable.h"
#include "platform/cp1252.h"
#include "platform/paths.h"
#include "store/setups.h"

#include <cstdlib>

namespace {

struct Kennung {
    const char* d;
    const char* e;
};

// Keys in the order of enumVerzeichnisse.
constexpr Kennung kKennungen[] = {
    {"", ""},
    {"Callbook", ""},
    {"Autobackup", ""},
    {"VelmarLabelPfad", "VelmarLabelPath"},
    {"VelmarAtlasPfad", "VelmarAtlasPath"},
    {"DirDaten", "DirData"},
    {"DirEinstellungen", "DirSettings"},
    {"DirLogbuch", "DirLogbook"},
    {"DirStatistik", "DirStatistics"},
    {"DirBackup", ""},
    {"DirHilfe", "DirHelp"},
    {"DirContest", ""},
    {"DirExport", ""},
    {"DirDiplom", "DirAward"},
    {"DirWAV", ""},
    {"DirWAV2", ""},
    {"DirTemp", ""},
    {"DirEMailQSL", ""},
    {"DirUpdate", ""},
    {"DirImport", ""},
    {"DirHotImport", ""},
    {"DirQSLFotos", "DirQSLPhotos"},
    {"DirEQSLKarten", "DirEQSLCards"},
    {"DirOPFotos", "DirOPPhotos"},
    {"DirEtc", ""},
    {"DirLotW", ""},
    {"Callbook2", ""},
    {"Callbook3", ""},
    {"Callbook4", ""},
    {"Callbook5", ""},
    {"LotW_TQSL", ""},
    {"LEFavoriten", "LEFavorites"},
    {"LEletzterFavorit", "LELastFavorite"},
    {"exportdxccawardcsv", ""},
    {"exportdxccawardadi", ""},
    {"htmldruck 2", "htmlprint 2"},
    {"htmldruck 13", "htmlprint 13"},
    {"htmldruck 17", "htmlprint 17"},
    {"htmldruck 18", "htmlprint 18"},
    {"L1", ""},
    {"L2", ""},
    {"L3", ""},
    {"L4", ""},
    {"L5", ""},
    {"L6", ""},
    {"L7", ""},
    {"L8", ""},
    {"L9", ""},
    {"L10", ""},
    {"ExternADIF1", ""},
    {"ExternADIF2", ""},
    {"ExternADIF3", ""},
    {"", ""},
    {"", ""},
    {"", ""},
    {"", ""},
    {"", ""},
    {"", ""},
};
// Catches a missing or surplus row, but not two rows in the wrong order, which would silently swap
// the folders of two keys.
static_assert(std::size(kKennungen) == eVerzeichnisDatensicherungAuto + 1);

const std::string kVO = "VOVerzeichnisse.dat";
const std::string kVOE = "VOFolder.dat";
const std::string kRegBasis = "Software\\Talvex\\Velmar Office\\";

bool exists(const std::string& f) { return TFileBaseSS::fileexists(f); }

// The user's documents folder: the registry store's shell folder "Personal", else the
// desktop's documents folder.
std::string documentsFolder() {
    // Without a registry entry the HOME folder is used; with neither, the result is empty.
    std::string docs;
    if (ToStrings::LeseRegistryString("Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders",
                                      "Personal", docs))
        return docs;
    const char* home = std::getenv("HOME");
    return home ? zv::cp1252::fromUtf8(home) + "/Documents" : std::string();
}

std::string gespeicherterDatenpfad() { return Setups().getExtern()->Programme.VEZARAZizudiPfadDaten; }

} // namespace

ToVerzeichnisse::ToVerzeichnisse() : DatVOVerzeichnisseNameD(kVO), DatVOVerzeichnisseNameE(kVOE) {}

std::string ToVerzeichnisse::KennungD(enumVerzeichnisse e) { return kKennungen[e].d; }
std::string ToVerzeichnisse::KennungE(enumVerzeichnisse e) { return kKennungen[e].e; }

// An empty version means the program's own data: a stored path is returned without checking the
// disk, and a newly found one is stored. Versions 4 and 5 search for the data of that version,
// with more places to look, and store nothing.
std::string ToVerzeichnisse::GetVezaraZizudiPfadDaten(const std::string& aprogdirIn, const std::string& version) {
    const std::string aprogdir = TFileBaseSS::AddBackSlash(aprogdirIn);
    std::string result;
    std::string docs;
    bool found = false;
    if (version.empty()) {
        result = gespeicherterDatenpfad();
        if (!result.empty()) return result;
    }
    // With this file in the program folder the whole search for VOVerzeichnisse.dat is skipped,
    // and only VOFolder.dat counts.
    const bool englisch = exists(aprogdir + "vo_e.txt");
    if (!englisch) {
        found = exists(aprogdir + kVO);
        if (found) result = aprogdir;
        SchreibeProtokoll("GVPD 1 " + result);
        bool ausRegistry = false;
        // A program folder with the older version's name skips just this registry entry; the
        // documents folder is still tried for version 5 below.
        if (!found && version == "5" && aprogdir.find("Velmar Office 4") == std::string::npos) {
            if (ToStrings::LeseRegistryString(kRegBasis + "5", "Datenverzeichnis", docs)) {
                found = exists(docs + "\\" + kVO);
                ausRegistry = found;
            }
            SchreibeProtokoll((found ? "GVPD 2a2 " : "GVPD 2b2 ") + docs);
        }
        if (!found && version == "4") {
            if (ToStrings::LeseRegistryString(kRegBasis + "4", "Datenverzeichnis", docs)) {
                found = exists(docs + "\\" + kVO);
                ausRegistry = found;
            }
            SchreibeProtokoll((found ? "GVPD 3a " : "GVPD 3b ") + docs);
        }
        // docs is taken over only when the marker file was really there, since a registry entry
        // may name a folder that is gone.
        if (ausRegistry) result = TFileBaseSS::AddBackSlash(docs);

        if (!found) {
            docs = documentsFolder();
            if (version == "5") {
                result = docs + "\\Velmar Office 5\\";
                found = exists(result + kVO);
                SchreibeProtokoll((found ? "GVPD 7a2 " : "GVPD 7b2 ") + docs + "/" + result);
            }
            if (!found && version == "4") {
                result = docs + "\\Velmar Office 4\\";
                found = exists(result + kVO);
                SchreibeProtokoll((found ? "GVPD 9a " : "GVPD 9b ") + result);
                if (!found) {
                    // The two blanks are part of this second folder name, tried after the one with
                    // a single blank.
                    result = docs + "\\Velmar Office  4\\";
                    found = exists(result + kVO);
                }
            }
        }
    }
    if (!found) {
        found = exists(aprogdir + kVOE);
        if (found) {
            result = aprogdir;
            SchreibeProtokoll("GVPD 1 " + result);
        } else {
            // When the first search was skipped docs is still empty, and the dialog below needs it
            // as its starting value.
            docs = documentsFolder();
        }
    }
    if (!found) {
        result = docs;
        ToMessages::zvWeiter(TextUebersetzen("VELMAR OFFICE"), TextUebersetzen("Datenbank nicht gefunden"),
                             TextUebersetzen("Beim Start des Programms wurde die Datenbank nicht in folgendem Ordner "
                                             "gefunden:") +
                                 " \"" + zv::paths::shown(GlobProgDir) + "\".) " +
                                 TextUebersetzen("Geben Sie im folgenden Dialog an, wo sich die Daten des Programms "
                                                 "befinden. (Standort der Datei " +
                                                 kVOE + ")"),
                             false);
        // A cancelled dialog or a folder without VOFolder.dat ends with an error message. The path
        // is then still returned, but not stored, so a caller cannot take a non-empty result as
        // proof that data was found.
        const bool bestaetigt = TFileBaseSS::SelectDirectory("", result);
        result = TFileBaseSS::AddBackSlash(result);
        found = bestaetigt && exists(result + kVOE);
        if (!found) {
            ToMessages::zvFehler("Datei \"" + zv::paths::shown(result + kVOE) + "\" nicht gefunden!");
            return result;
        }
        if (version.empty()) ToStrings::SchreibeRegistryString(kRegBasis + "6", "Datenverzeichnis", 0, result);
    }
    if (found && version.empty()) {
        // The settings are copied, changed in one field and set as a whole, so the other values
        // are kept. gespeicherterDatenpfad reads this same field.
        ToSetupExtern extern_ = *Setups().getExtern();
        extern_.Programme.VEZARAZizudiPfadDaten = result;
        Setups().setExtern(extern_);
    }
    return result;
}

bool ToVerzeichnisse::InitExtern() {
    const std::string pfad = gespeicherterDatenpfad();
    std::vector<std::string> zeilen;
    // The first name that exists decides: if that file cannot be read, the second is not tried. On
    // failure a list loaded earlier stays in place. The names are appended directly, which works
    // because the stored path ends with a separator.
    for (const std::string& name : {DatVOVerzeichnisseNameD, DatVOVerzeichnisseNameE}) {
        if (!exists(pfad + name)) continue;
        if (!ToStrings::LoadIntoStringsReadOnly(pfad + name, zeilen)) return false;
        DatVerzeichnisse = std::move(zeilen);
        return true;
    }
    return false;
}

void ToVerzeichnisse::EntferneExtern() { DatVerzeichnisse.reset(); }

bool ToVerzeichnisse::Finde(enumVerzeichnisse e, std::string& verzeichnis) {
    return FindePrim(KennungD(e), KennungE(e), verzeichnis);
}

bool ToVerzeichnisse::FindePrim(const std::string& sKennungD, const std::string& sKennungE,
                                std::string& verzeichnis) {
    auto suche = [&](const std::string& kennung) {
        // The colon belongs to the comparison; without it L1 would also match the line of L10, and
        // Callbook that of Callbook2.
        const std::string anfang = kennung + ":";
        for (const auto& zeile : *DatVerzeichnisse) {
            if (zeile.compare(0, anfang.size(), anfang) == 0) {
                verzeichnis = zeile.substr(anfang.size());
                return true;
            }
        }
        return false;
    };
    // The second key is tried only after the first found no line, and an empty one is left out
    // because it would match lines starting with a colon. If neither is found, verzeichnis keeps
    // the caller's value, which passes through the steps below as a default.
    if (DatVerzeichnisse && !suche(sKennungD) && !sKennungE.empty()) suche(sKennungE);

    // These corrections keep the two import folders apart. They compare relative entries and so
    // must run before a base folder is put in front.
    if (sKennungD == "DirImport" && verzeichnis == "HotImport\\") verzeichnis = "Import\\";
    if (sKennungD == "DirHotImport" &&
        (verzeichnis.empty() || verzeichnis == "Import\\" || verzeichnis == "Import\\HotImport\\"))
        verzeichnis = "HotImport\\";

    if (!verzeichnis.empty() && !TFileBaseSS::IstRootDir(verzeichnis)) {
        // Entries under L1 to L10 and ExternADIF1 to ExternADIF3 are used as written, without the
        // data folder in front.
        auto istL = [&] {
            for (int i = 1; i <= 10; ++i)
                if (sKennungD == "L" + std::to_string(i)) return true;
            for (int i = 1; i <= 3; ++i)
                if (sKennungD == "ExternADIF" + std::to_string(i)) return true;
            return false;
        };
        if (sKennungD == "DirWAV" || sKennungD == "DirEtc")
            verzeichnis = GlobProgDir + verzeichnis;
        else if (!istL() && verzeichnis.find('@') == std::string::npos && sKennungD.rfind("WebDB", 0) != 0)
            verzeichnis = gespeicherterDatenpfad() + verzeichnis;
    }
    SchreibeProtokoll("FV " + sKennungD + "/" + verzeichnis);
    // The result is true even when no line matched, so a caller has to look at verzeichnis itself.
    return true;
}

ToVerzeichnisse& Verzeichnisse() {
    // Created at the first call and shared by all callers, so directory lines loaded once serve
    // every later lookup through it.
    static ToVerzeichnisse v;
    return v;
}
