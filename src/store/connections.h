// Database files and connections: the tables of the program are grouped into table
// groups; each group is one SQLite database file whose tables share one connection.
// ToSQLiteDriverListe opens a group's connection on first use (creating an empty file
// when none exists) and closes all connections at the end of the run.
#pragma once

#include "platform/sqlite_db.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

enum enumTreiberTabelleGruppe : std::uint8_t {
    eTreiberTabUserTemp,
    eTreiberTabUserTempMem,
    eTreiberTabUserDaten,
    eTreiberTabUserDatenDX,
    eTreiberTabUserLogbuch,
    eTreiberTabUserCalls,
    eTreiberTabUserEinstellungen,
    eTreiberTabUserDiplom,
    eTreiberTabUserDiplom2,
    eTreiberTabUserImport,
    eTreiberTabUserStatistik,
    eTreiberTabUserStatistik2,
    eTreiberTabUserContest,
    eTreiberTabUserLabel,
    eTreiberTabDiplom,
    eTreiberTabContest,
    eTreiberTabLabel,
    eTreiberTabUpdate,
    eTreiberTabDaten,
    eTreiberTabFotos,
    eTreiberTabUserFotos,
    eTreiberTabUserTempExtern1,
    eTreiberTabUserTempMemExtern1,
    eTreiberTabUserDatenExtern1,
    eTreiberTabUserDatenDXExtern1,
    eTreiberTabUserLogbuchExtern1,
    eTreiberTabUserCallsExtern1,
    eTreiberTabUserEinstellungenExtern1,
    eTreiberTabUserDiplomExtern1,
    eTreiberTabUserDiplom2Extern1,
    eTreiberTabUserImportExtern1,
    eTreiberTabUserStatistikExtern1,
    eTreiberTabUserStatistik2Extern1,
    eTreiberTabUserContestExtern1,
    eTreiberTabUserLabelExtern1,
    eTreiberTabDiplomExtern1,
    eTreiberTabContestExtern1,
    eTreiberTabLabelExtern1,
    eTreiberTabUpdateExtern1,
    eTreiberTabDatenExtern1,
    eTreiberTabFotosExtern1,
    eTreiberTabUserFotosExtern1,
    eTreiberTabUserTempExtern2,
    eTreiberTabUserTempMemExtern2,
    eTreiberTabUserDatenExtern2,
    eTreiberTabUserDatenDXExtern2,
    eTreiberTabUserLogbuchExtern2,
    eTreiberTabUserCallsExtern2,
    eTreiberTabUserEinstellungenExtern2,
    eTreiberTabUserDiplomExtern2,
    eTreiberTabUserDiplom2Extern2,
    eTreiberTabUserImportExtern2,
    eTreiberTabUserStatistikExtern2,
    eTreiberTabUserStatistik2Extern2,
    eTreiberTabUserContestExtern2,
    eTreiberTabUserLabelExtern2,
    eTreiberTabDiplomExtern2,
    eTreiberTabContestExtern2,
    eTreiberTabLabelExtern2,
    eTreiberTabUpdateExtern2,
    eTreiberTabDatenExtern2,
    eTreiberTabFotosExtern2,
    eTreiberTabUserFotosExtern2,
    eTreiberTabDatenAppCall,
    eTreiberTabDatenAppCallLoc,
    eTreiberTabDatenAppDOK,
    eTreiberTabFirmaADFCDF,
    eTreiberTabFirmaMSW,
    eTreiberTabFirmaClw,
    eTreiberTabFirmaTemp,
    eTreiberTabFirmaTempMem,
};
inline constexpr int kTreiberTabAnzahl = 71;

// A table group's connection; drivers share it with the list.
using TConnection = std::shared_ptr<zv::sqlite::Connection>;

class ToSQLiteDriverListe {
public:
    ToSQLiteDriverListe() = default;
    ~ToSQLiteDriverListe();

    // The group's file name ("userdaten.db", ":memory:" for the in-memory groups).
    static std::string GetDateiName(enumTreiberTabelleGruppe TreiberTab);
    // The group's folder as the settings give it; the settings' folders are empty in
    // this program, so only the firm groups answer a folder (the program folder).
    static std::string GetDateiPfad(enumTreiberTabelleGruppe TreiberTab);
    // The names of the groups' files, each once, without the in-memory groups.
    static std::vector<std::string> DateiNamen();

    // The group's connection, opened on first use with the file in the folder part of
    // DateiPfad (everything up to the last separator); a missing file is created empty.
    // nullptr when the file cannot be created or opened (the user was told). While a
    // table uses the group's connection it keeps its file; once none does, a path to
    // another file closes it and opens that file.
    TConnection InitConnection(enumTreiberTabelleGruppe TreiberTab, const std::string& DateiPfad);
    // The open connection of a group, or nullptr.
    TConnection Connection(enumTreiberTabelleGruppe TreiberTab) const;

    // Closes all connections; with nichtmem the three in-memory user-temp connections
    // stay open. A connection still used by an open table closes when that table closes.
    void SchliesseConnections(bool nichtmem);

private:
    std::array<TConnection, kTreiberTabAnzahl> conn_{};
    std::array<std::filesystem::path, kTreiberTabAnzahl> datei_{}; // absolute, for a file
};

// The process-wide connection list.
ToSQLiteDriverListe& SQLiteDriverListe();
