// ToSperrloseDatei: a database whose folder can lock no file, told by its true reason.
#include "store/lockless.h"

#include "base/messages.h"
#include "base/texttable.h"
#include "platform/cp1252.h"
#include "platform/paths.h"
#include "platform/setlock.h"
#include "platform/sqlite_db.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <sqlite3.h>
#include <sys/stat.h>

namespace {

std::mutex sperre;
// The openings of files whose lack of locks has been told.
std::set<std::uint64_t>& gemeldete() {
    static std::set<std::uint64_t> s;
    return s;
}
// A folder by its full name, device and inode (a name and an inode may each be taken
// again by another folder, both together hardly).
using Kennung = std::tuple<std::string, std::uint64_t, std::uint64_t>;

// The folders the start told so.
std::set<Kennung>& ordner() {
    static std::set<Kennung> s;
    return s;
}

std::optional<Kennung> kennung(const std::filesystem::path& o) {
    struct stat st {};
    std::error_code ec;
    const std::filesystem::path voll = std::filesystem::absolute(o, ec).lexically_normal();
    if (ec || ::stat(voll.c_str(), &st) != 0) return std::nullopt;
    std::string name = voll.string();
    while (name.size() > 1 && name.back() == '/') name.pop_back();
    return Kennung{name, st.st_dev, st.st_ino};
}

std::filesystem::path ordnerVon(const std::string& datei) {
    const std::filesystem::path o = zv::paths::toFs(datei).parent_path();
    return o.empty() ? std::filesystem::path(".") : o;
}

// The system's own answer to a record lock in the folder of `datei` (ENOLCK where it
// cannot be asked).
int GesagtIn(const std::string& datei) {
    const zv::files::RecordLockAnswer a = zv::files::askRecordLocks(ordnerVon(datei));
    return a.asked && a.error != 0 ? a.systemAnswer() : ENOLCK;
}

} // namespace

bool ToSperrloseDatei::Betrifft(const std::string& datei, int code) {
    const int primaer = code & 0xff;
    if ((primaer != SQLITE_BUSY && primaer != SQLITE_LOCKED) || datei.empty() || datei == ":memory:") return false;
    return zv::files::cannotLockIn(ordnerVon(datei));
}

std::string ToSperrloseDatei::Grund(const std::string& datei) {
    const int gesagt = GesagtIn(datei);
    // The file with its folder, also where the data folder is the current one.
    const std::string name = zv::paths::shownFull(datei);
    if (Verweigert(gesagt))
        return TextUebersetzen("das System verweigert jede Sperre einer Datei in ihrem Ordner:") + " " + name +
               SystemGrund(gesagt);
    return TextUebersetzen("die Datei liegt auf einem Dateisystem, das keine Dateien sperren kann:") + " " + name;
}

bool ToSperrloseDatei::Verweigert(int gesagt) { return gesagt != 0 && gesagt != ENOLCK; }

std::string ToSperrloseDatei::SystemGrund(int gesagt) {
    return " (" + zv::cp1252::fromUtf8(std::strerror(gesagt)) + ")";
}

std::string ToSperrloseDatei::WasTun(int gesagt) {
    if (Verweigert(gesagt))
        return TextUebersetzen("Erlauben Sie dem Programm, im Datenordner Dateien zu sperren, oder legen Sie den "
                               "Datenordner des Programms in einen Ordner, in dem es Dateien sperren darf, und starten "
                               "Sie das Programm neu.");
    return TextUebersetzen("Bitte legen Sie den Datenordner des Programms auf eine lokale Platte und starten Sie das "
                           "Programm neu.");
}

void ToSperrloseDatei::Melde(const zv::sqlite::Connection* c, const std::string& datei) {
    const std::string name = c ? c->name() : datei;
    {
        const std::lock_guard<std::mutex> l(sperre);
        if (c && !gemeldete().insert(c->eigenerStand().sitzung).second) return;
        const auto k = kennung(ordnerVon(name));
        if (k && ordner().count(*k)) return;
    }
    const int gesagt = GesagtIn(name);
    const std::string voll = zv::paths::shownFull(name);
    ToMessages::zvFehler(
        (Verweigert(gesagt)
             ? TextUebersetzen("Das System verweigert jede Sperre einer Datei in ihrem Ordner:") + " " + voll +
                   SystemGrund(gesagt)
             : TextUebersetzen("Die Datei liegt auf einem Dateisystem, das keine Dateien sperren kann:") + " " + voll) +
        "\r\n" + WasTun(gesagt));
}

void ToSperrloseDatei::OrdnerGemeldet(const std::filesystem::path& o) {
    const std::lock_guard<std::mutex> l(sperre);
    if (const auto k = kennung(o)) ordner().insert(*k);
}
