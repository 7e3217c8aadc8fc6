// ToBeschaedigteDatei: a damaged file told once per opening, by its name, with what to do.
#include "store/damagedfile.h"

#include "base/messages.h"
#include "base/texttable.h"
#include "platform/paths.h"
#include "platform/sqlite_db.h"
#include "store/connections.h"

#include <mutex>
#include <set>

namespace {

std::mutex sperre;
// The openings of files whose damage has been told.
std::set<std::uint64_t>& gemeldete() {
    static std::set<std::uint64_t> s;
    return s;
}

// Whether the file (a path with either separator) is the logbooks' file.
bool istLogDatei(const std::string& datei) {
    const std::string log = ToSQLiteDriverListe::GetDateiName(eTreiberTabUserContest);
    const std::size_t p = datei.find_last_of("/\\");
    return datei.substr(p == std::string::npos ? 0 : p + 1) == log;
}

} // namespace

std::string ToBeschaedigteDatei::Text(const std::string& datei, const std::string& nichtGetan) {
    return TextUebersetzen(istLogDatei(datei) ? "Die Datei des Logs ist beschädigt:" : "Die Datei ist beschädigt:") +
           " " + zv::paths::shownFull(datei) + "\r\n" + (nichtGetan.empty() ? std::string() : nichtGetan + " ") +
           TextUebersetzen("Beenden Sie das Programm und ersetzen Sie die Datei durch eine Sicherungskopie.");
}

bool ToBeschaedigteDatei::Gemeldet(const zv::sqlite::Connection& c) {
    const std::lock_guard<std::mutex> l(sperre);
    return gemeldete().count(c.eigenerStand().sitzung) > 0;
}

void ToBeschaedigteDatei::Melde(const zv::sqlite::Connection* c, const std::string& datei,
                                const std::string& nichtGetan, bool erneut) {
    if (c) {
        const std::lock_guard<std::mutex> l(sperre);
        if (!gemeldete().insert(c->eigenerStand().sitzung).second && !erneut) return;
    }
    ToMessages::zvFehler(Text(c ? c->name() : datei, nichtGetan));
}
