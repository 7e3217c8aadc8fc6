#include "store/connections.h"

#include "base/globals.h"
#include "base/messages.h"
#include "base/protocol.h"
#include "base/texttable.h"
#include "platform/paths.h"
#include "platform/setlock.h"
#include "store/sqlite_driver.h"
#include "store/stillefehler.h"

#include <sqlite3.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr const char* kDateien[21] = {
    "usertemp.db",     ":memory:",    "userdaten.db",   "userdatendx.db", "userlogbuch.db",   "usercalls.db",
    "usereinstellungen.db", "userdiplom.db", "userdiplom2.db", "userimport.db", "userstatistik.db",
    "userstatistik2.db", "usercontest.db", "userLabel.db", "diplom.db",   "contest.db",     "label.db",
    "update.db",       "daten.db",    "datenf.db",      "userdatenf.db",
};

bool isSeparator(char c) { return c == '\\' || c == '/'; }

// The file a path names now (a relative one in the current folder).
std::filesystem::path absolut(const std::string& path) {
    std::error_code ec;
    std::filesystem::path a = std::filesystem::absolute(zv::paths::toFs(path), ec);
    return ec ? zv::paths::toFs(path) : a.lexically_normal();
}

// The files whose records hold the user's passwords: the settings (call-book account)
// and the logbook definitions (eQSL, LoTW, online-log and certificate passwords), in
// the program's folders and in those of another installation.
bool HaeltPasswoerter(enumTreiberTabelleGruppe t) {
    for (int basis : {eTreiberTabUserEinstellungen, eTreiberTabUserLogbuch, eTreiberTabUserImport})
        if (t == basis || t == basis + 21 || t == basis + 42) return true;
    return false;
}

// The database files are opened by name: where a folder can be entered but not listed,
// the question whether record locks work there asks them by these names.
const bool kNamenGenannt = [] {
    zv::files::setFilesOpenedByName(ToSQLiteDriverListe::DateiNamen());
    return true;
}();

} // namespace

ToSQLiteDriverListe::~ToSQLiteDriverListe() {
    // At the end of the run nothing is shown or traced any more.
    for (auto& c : conn_) {
        try {
            if (c && c.use_count() == 1) c->close();
        } catch (const zv::sqlite::Error&) {
        }
        c.reset();
    }
}

std::string ToSQLiteDriverListe::GetDateiName(enumTreiberTabelleGruppe t) {
    int i = t;
    if (i <= 20) return kDateien[i];
    if (i <= 41) return kDateien[i - 21];
    if (i <= 62) return kDateien[i - 42];
    switch (t) {
    case eTreiberTabDatenAppCall: return "datenappcall.db";
    case eTreiberTabDatenAppCallLoc: return "datenappcallloc.db";
    case eTreiberTabDatenAppDOK: return "datenappdok.db";
    case eTreiberTabFirmaADFCDF: return "firmaadressen.db";
    case eTreiberTabFirmaMSW: return "firmamsw.db";
    case eTreiberTabFirmaClw: return "firmaclw.db";
    case eTreiberTabFirmaTemp: return "firmatemp.db";
    case eTreiberTabFirmaTempMem: return ":memory:";
    default: return {};
    }
}

std::vector<std::string> ToSQLiteDriverListe::DateiNamen() {
    std::vector<std::string> namen;
    for (int t = 0; t < kTreiberTabAnzahl; ++t) {
        const std::string n = GetDateiName(static_cast<enumTreiberTabelleGruppe>(t));
        if (!n.empty() && n != ":memory:" && std::find(namen.begin(), namen.end(), n) == namen.end())
            namen.push_back(n);
    }
    return namen;
}

std::string ToSQLiteDriverListe::GetDateiPfad(enumTreiberTabelleGruppe t) {
    switch (t) {
    case eTreiberTabFirmaADFCDF:
    case eTreiberTabFirmaMSW:
    case eTreiberTabFirmaClw:
    case eTreiberTabFirmaTemp: return GlobProgDir;
    default: return {};
    }
}

TConnection ToSQLiteDriverListe::Connection(enumTreiberTabelleGruppe t) const {
    if (t >= kTreiberTabAnzahl) return nullptr;
    return conn_[t];
}

TConnection ToSQLiteDriverListe::InitConnection(enumTreiberTabelleGruppe t, const std::string& DateiPfad) {
    if (t >= kTreiberTabAnzahl) return nullptr;
    const std::string n = GetDateiName(t);
    std::string p;
    for (std::size_t i = DateiPfad.size(); i > 0; --i)
        if (isSeparator(DateiPfad[i - 1])) {
            p = DateiPfad.substr(0, i);
            break;
        }
    if (!p.empty() && !isSeparator(p.back()) && p.back() != ':') p += '\\';
    const std::string path = p + n;
    if (conn_[t]) {
        // A group's connection serves its file as long as a table uses it. Once none
        // does, a table asking for the group's file in another folder (another data
        // folder, another current folder for a name without one) gets that file, not
        // the one the group had open before.
        if (n == ":memory:" || conn_[t].use_count() > 1 || datei_[t] == absolut(path)) return conn_[t];
        TConnection alt = std::move(conn_[t]);
        conn_[t] = nullptr;
        datei_[t].clear();
        try {
            alt->close();
        } catch (const zv::sqlite::Error& e) {
            ToMessages::zvFehler(e.what());
        }
    }
    try {
        if (n == ":memory:") {
            conn_[t] = zv::sqlite::Connection::openMemory();
        } else {
            std::filesystem::path fs = zv::paths::toFs(path);
            std::error_code ec;
            if (!std::filesystem::exists(fs, ec)) {
                SchreibeProtokoll("IC 1 " + path);
                if (!zv::paths::createFileIfMissing(fs, HaeltPasswoerter(t))) {
                    const int system = errno;
                    TSqLiteDriver::ZaehleFehler();
                    if (!TStilleFehler::haeltOeffnenZurueck(t, path, SQLITE_CANTOPEN, system))
                        ToMessages::zvFehler(TextUebersetzen("Datei kann nicht geöffnet werden.") + " " +
                                             zv::paths::shownFull(path));
                    return nullptr;
                }
            }
            SchreibeProtokoll("IC 2 " + path);
            conn_[t] = zv::sqlite::Connection::openFile(fs);
            datei_[t] = absolut(path);
        }
    } catch (const zv::sqlite::Error& e) {
        TSqLiteDriver::ZaehleFehler();
        if (!TStilleFehler::haeltOeffnenZurueck(t, path, e.code(), e.systemFehler(), e.what()))
            ToMessages::zvFehler(zv::paths::shownFull(path) + " " + e.what());
        return nullptr;
    }
    return conn_[t];
}

void ToSQLiteDriverListe::SchliesseConnections(bool nichtmem) {
    for (int i = 0; i < kTreiberTabAnzahl; ++i) {
        if (!conn_[i]) continue;
        if (nichtmem && (i == eTreiberTabUserTempMem || i == eTreiberTabUserTempMemExtern1 ||
                         i == eTreiberTabUserTempMemExtern2))
            continue;
        // Each connection on its own: a failure to close one is reported and the others
        // are still closed.
        try {
            TConnection c = std::move(conn_[i]);
            conn_[i] = nullptr;
            datei_[i].clear();
            if (c.use_count() == 1) c->close();
        } catch (const zv::sqlite::Error& e) {
            ToMessages::zvFehler(e.what());
        }
    }
    SchreibeProtokoll("SC");
}

ToSQLiteDriverListe& SQLiteDriverListe() {
    static ToSQLiteDriverListe liste;
    return liste;
}
