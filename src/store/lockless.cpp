// ToSperrloseDatei: a database whose folder can lock no file, told by its true reason.
#include "store/lockless.h"

#include "base/messages.h"
#include "base/texttable.h"
#include "platform/paths.h"
#include "platform/setlock.h"
#include "platform/sqlite_db.h"

#include <filesystem>
#include <mutex>
#include <set>
#include <sqlite3.h>

namespace {

std::mutex sperre;
// The openings of files whose lack of locks has been told.
std::set<std::uint64_t>& gemeldete() {
    static std::set<std::uint64_t> s;
    return s;
}

} // namespace

bool ToSperrloseDatei::Betrifft(const std::string& datei, int code) {
    const int primaer = code & 0xff;
    if ((primaer != SQLITE_BUSY && primaer != SQLITE_LOCKED) || datei.empty() || datei == ":memory:") return false;
    const std::filesystem::path ordner = zv::paths::toFs(datei).parent_path();
    return zv::files::cannotLockIn(ordner.empty() ? std::filesystem::path(".") : ordner);
}

std::string ToSperrloseDatei::Grund(const std::string& datei) {
    return TextUebersetzen("die Datei liegt auf einem Dateisystem, das keine Dateien sperren kann:") + " " + datei;
}

void ToSperrloseDatei::Melde(const zv::sqlite::Connection* c, const std::string& datei) {
    if (c) {
        const std::lock_guard<std::mutex> l(sperre);
        if (!gemeldete().insert(c->eigenerStand().sitzung).second) return;
    }
    ToMessages::zvFehler(TextUebersetzen("Die Datei liegt auf einem Dateisystem, das keine Dateien sperren kann:") +
                         " " + (c ? c->name() : datei) + "\r\n" +
                         TextUebersetzen("Bitte legen Sie den Datenordner des Programms auf eine lokale Platte und "
                                         "starten Sie das Programm neu."));
}
