#include "app/leftoverfiles.h"

#include "app/update/update_fkt.h"
#include "base/messages.h"
#include "base/texttable.h"
#include "platform/cp1252.h"
#include "platform/paths.h"
#include "store/connections.h"
#include "store/lockless.h"
#include "store/setups.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>
#include <utility>
#include <string>
#include <vector>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace zv::app {
namespace {

// A file's full name as a message shows it, on one line.
std::string vollerName(const fs::path& d) {
    std::error_code ec;
    return SichtbarerName(zv::paths::fromFs(fs::absolute(d, ec).lexically_normal()));
}

// What stands under a name, as a message names it: "a folder" and the like (a link is
// named as a link, not followed); empty where nothing does.
std::string Art(const fs::path& d) {
    std::error_code ec;
    const fs::file_status st = fs::symlink_status(d, ec);
    if (ec || !fs::exists(st)) return {};
    const char* art = fs::is_directory(st) ? "ein Ordner"
                      : fs::is_fifo(st)    ? "eine FIFO"
                      : fs::is_symlink(st) ? "ein symbolischer Link"
                      : fs::is_regular_file(st) ? "eine Datei"
                                           : "ein Gerät oder Socket";
    return TextUebersetzen(art);
}

// What stands under a name that is no file: " (a folder)" and the like.
std::string wasEsIst(const fs::path& d) {
    const std::string art = Art(d);
    return art.empty() ? art : " (" + art + ")";
}

// The system's reason as a message names it inside brackets.
std::string grund(int fehler) {
    return fehler == EACCES || fehler == EPERM ? TextUebersetzen("keine Berechtigung")
                                               : zv::cp1252::fromUtf8(std::strerror(fehler));
}

// The data folder as the start names it: the program's data folder, or the current
// folder where none is set.
fs::path Datenordner() {
    const std::string daten = Setups().getDirs().DirDaten;
    return daten.empty() ? fs::path(".") : zv::paths::toFs(daten);
}

// A data folder where no record lock can be taken, whether flock works there or not, or
// where that cannot be asked (it cannot be opened): told once, at start; false then.
bool DatenordnerKannSperren() {
    const fs::path ordner = Datenordner();
    std::error_code ec;
    if (!fs::is_directory(ordner, ec)) return true;
    const zv::files::RecordLockAnswer antwort = zv::files::askRecordLocks(ordner);
    if (antwort.error == 0) return true;
    const std::string name = SichtbarerName(zv::paths::fromFs(VollerOrdner(ordner)));
    if (!antwort.asked) {
        ToMessages::zvFehler(TextUebersetzen("Ob im Datenordner Dateien gesperrt werden können, lässt sich nicht "
                                             "feststellen; das Programm kann dort seine Dateien nicht sicher lesen und "
                                             "speichern:") +
                             " " + name + " (" + grund(antwort.error) + ")\r\n" +
                             TextUebersetzen("Bitte geben Sie dem Benutzer, unter dem das Programm läuft, Leserecht "
                                             "auf den Datenordner und starten Sie das Programm neu."));
        return false;
    }
    // Refused, not missing (a security profile without the lock right, EAGAIN where no lock
    // is in the way): said as that, with the system's reason; the folder may well lie on a
    // local disk. Only a file system with no lock to give (ENOLCK) is told as one.
    const int gesagt = antwort.systemAnswer();
    if (ToSperrloseDatei::Verweigert(gesagt))
        ToMessages::zvFehler(TextUebersetzen("Das System verweigert jede Sperre einer Datei im Datenordner; das Programm "
                                             "kann dort seine Dateien nicht sicher lesen und speichern:") +
                             " " + name + ToSperrloseDatei::SystemGrund(gesagt) + "\r\n" +
                             ToSperrloseDatei::WasTun(gesagt));
    else
        ToMessages::zvFehler(TextUebersetzen("Der Datenordner liegt auf einem Dateisystem, das keine Dateien sperren "
                                             "kann; das Programm kann dort seine Dateien nicht sicher lesen und "
                                             "speichern:") +
                             " " + name + "\r\n" + ToSperrloseDatei::WasTun(gesagt));
    // Its databases then fail without a word of the table layer each.
    ToSperrloseDatei::OrdnerGemeldet(ordner);
    return false;
}

// A data folder this user may not write in, or one on a file system mounted read-only:
// told once, at start, with what the user can do; false then. A file of the program there
// that this user may write is no help: SQLite makes a journal beside a database at each
// write, so nothing can be saved while the folder cannot be written. Root may write in
// any folder of a file system that can be written.
bool DatenordnerBeschreibbar() {
    const fs::path ordner = Datenordner();
    std::error_code ec;
    if (!fs::is_directory(ordner, ec)) return true;
    if (::faccessat(AT_FDCWD, ordner.c_str(), W_OK | X_OK, AT_EACCESS) == 0) return true;
    const int fehler = errno;
    const std::string name = SichtbarerName(zv::paths::fromFs(VollerOrdner(ordner)));
    if (fehler == EROFS) {
        ToMessages::zvFehler(TextUebersetzen("Der Datenordner liegt auf einem Dateisystem, das nur gelesen werden kann; "
                                             "das Programm kann dort seine Dateien weder anlegen noch speichern:") +
                             " " + name + "\r\n" +
                             TextUebersetzen("Starten Sie das Programm in einem eigenen Ordner auf einem Laufwerk, das "
                                             "beschrieben werden kann, oder lassen Sie das Dateisystem beschreibbar "
                                             "einhängen, und starten Sie das Programm neu."));
        return false;
    }
    if (fehler != EACCES && fehler != EPERM) return true;
    ToMessages::zvFehler(TextUebersetzen("Der Benutzer, unter dem das Programm läuft, darf im Datenordner nicht "
                                         "schreiben; das Programm kann dort seine Dateien weder anlegen noch "
                                         "speichern:") +
                         " " + name + "\r\n" +
                         TextUebersetzen("Starten Sie das Programm in einem eigenen Ordner, oder bitten Sie den Besitzer "
                                         "des Datenordners, diesem Benutzer Schreibrecht darauf zu geben, und starten "
                                         "Sie das Programm neu."));
    return false;
}

// The target a symbolic link names, as a message shows it: its text read from the link,
// taken from the link's folder where it is relative (empty where it cannot be read).
std::string LinkZiel(const fs::path& link) {
    std::error_code ec;
    const fs::path ziel = fs::read_symlink(link, ec);
    if (ec) return {};
    return vollerName(ziel.is_absolute() ? ziel : link.parent_path() / ziel);
}

// The program's database files in the data folder (with the journals SQLite keeps beside
// them) that this user may not write: another user's in a shared folder, or one made
// read-only. SQLite would open them to read only and refuse every save. And those that
// are symbolic links SQLite cannot save through: SQLite follows a link to the file it
// names (through every link on the way) and keeps its journal beside that file, so a link
// that leads to no file (it names a missing file or folder, or links lead round in a
// loop) or to a file in a folder this user may not write is no database to save in, nor
// one that leads to anything but a file (a folder). SQLite opens nothing but a file under
// the name of a database or of a journal beside it either: a folder there, or a link (to
// a file outside, or to none), fails each opening, and a journal behind a link is never
// rolled back. Told once, at start, naming each with what the user can do (a link with
// its target and why, another name with what stands there); false then. Nothing is
// followed: a name is asked as it stands (lstat).
bool DatenbankenBeschreibbar() {
    std::string ordner = Setups().getDirs().DirDaten;
    if (!ordner.empty() && ordner.back() != '\\' && ordner.back() != '/') ordner += '\\';
    std::vector<std::string> dateien, links, keineDateien;
    const auto link = [&links](const fs::path& datei, const std::string& ziel, const std::string& warum) {
        links.push_back(vollerName(datei) + " -> " + ziel + " (" + warum + ")");
    };
    for (const std::string& name : ToSQLiteDriverListe::DateiNamen()) {
        const fs::path datei = zv::paths::toFs(ordner + name);
        // The file SQLite opens: where the name is a link, the file it leads to.
        fs::path offen = datei;
        struct stat lst {};
        if (::lstat(datei.c_str(), &lst) == 0 && S_ISLNK(lst.st_mode)) {
            char* echt = ::realpath(datei.c_str(), nullptr);
            if (echt == nullptr) {
                const int fehler = errno;
                // A link to a file this user may not reach: named as that file would be.
                if (fehler == EACCES || fehler == EPERM) dateien.push_back(NichtLesbareDatei(datei, fehler));
                else link(datei, LinkZiel(datei), grund(fehler));
                continue;
            }
            offen = echt;
            std::free(echt);
            // A link to a folder (or to anything but a file) leads to no database.
            if (struct stat ziel {}; ::stat(offen.c_str(), &ziel) == 0 && !S_ISREG(ziel.st_mode)) {
                link(datei, vollerName(offen), Art(offen));
                continue;
            }
            // Its journal is made beside the file it leads to.
            if (::faccessat(AT_FDCWD, offen.parent_path().c_str(), W_OK | X_OK, AT_EACCESS) != 0) {
                const int fehler = errno;
                if (fehler == EROFS)
                    link(datei, vollerName(offen),
                         TextUebersetzen("ihr Ordner liegt auf einem Dateisystem, das nur gelesen werden kann"));
                else if (fehler == EACCES || fehler == EPERM)
                    link(datei, vollerName(offen),
                         TextUebersetzen("der Benutzer, unter dem das Programm läuft, darf in ihrem Ordner nicht "
                                         "schreiben"));
            }
        }
        for (const char* daneben : {"", "-journal", "-wal", "-shm"}) {
            // The database under its name in the data folder (a link to a file this user
            // may not write is named as that file would be), its journals where they lie.
            const fs::path genannt = *daneben ? fs::path(offen.string() + daneben) : datei;
            const fs::path d = offen.string() + daneben;
            struct stat st {};
            if (::lstat(d.c_str(), &st) != 0) {
                const int fehler = errno;
                if (fehler == EACCES || fehler == EPERM) dateien.push_back(NichtLesbareDatei(genannt, fehler));
                continue;
            }
            if (!S_ISREG(st.st_mode)) {
                keineDateien.push_back(vollerName(genannt) + (S_ISLNK(st.st_mode) ? " -> " + LinkZiel(genannt) : "") +
                                       " (" + Art(genannt) + ")");
                // No journal lies beside a name that is no database.
                if (!*daneben) break;
                continue;
            }
            if (::faccessat(AT_FDCWD, d.c_str(), W_OK, AT_EACCESS) == 0) continue;
            const int fehler = errno;
            if (fehler == EACCES || fehler == EPERM) dateien.push_back(NichtLesbareDatei(genannt, fehler));
        }
    }
    if (dateien.empty() && links.empty() && keineDateien.empty()) return true;
    // Each kind in a paragraph of its own: the heading, the names (on its line where there
    // is one), what to do; in the words for one or for many.
    std::string text;
    const auto absatz = [&text](const std::vector<std::string>& namen, const char* kopfEiner, const char* kopfMehrere,
                                const char* tunEiner, const char* tunMehrere) {
        if (namen.empty()) return;
        const bool einer = namen.size() == 1;
        if (!text.empty()) text += "\n\n";
        text += TextUebersetzen(einer ? kopfEiner : kopfMehrere);
        for (const std::string& n : namen) text += (einer ? " " : "\n") + n;
        text += "\r\n" + TextUebersetzen(einer ? tunEiner : tunMehrere);
    };
    absatz(dateien,
           "Der Benutzer, unter dem das Programm läuft, darf diese Datei des Programms im Datenordner nicht "
           "schreiben; das Programm kann dort nichts speichern:",
           "Der Benutzer, unter dem das Programm läuft, darf diese Dateien des Programms im Datenordner nicht "
           "schreiben; das Programm kann dort nichts speichern:",
           "Starten Sie das Programm unter dem Benutzer, dem die Datei gehört, oder in einem eigenen Ordner, oder "
           "bitten Sie den Besitzer der Datei, diesem Benutzer Schreibrecht darauf zu geben, und starten Sie das "
           "Programm neu.",
           "Starten Sie das Programm unter dem Benutzer, dem die Dateien gehören, oder in einem eigenen Ordner, oder "
           "bitten Sie den Besitzer der Dateien, diesem Benutzer Schreibrecht darauf zu geben, und starten Sie das "
           "Programm neu.");
    absatz(links,
           "Diese Datei des Programms im Datenordner ist ein symbolischer Link, über den das Programm nicht speichern "
           "kann:",
           "Diese Dateien des Programms im Datenordner sind symbolische Links, über die das Programm nicht speichern "
           "kann:",
           "Lassen Sie den Link auf eine vorhandene Datei zeigen, die der Benutzer, unter dem das Programm läuft, "
           "schreiben darf, in einem Ordner, in dem er schreiben darf, oder legen Sie die Datei selbst an seine Stelle, "
           "und starten Sie das Programm neu.",
           "Lassen Sie jeden dieser Links auf eine vorhandene Datei zeigen, die der Benutzer, unter dem das Programm "
           "läuft, schreiben darf, in einem Ordner, in dem er schreiben darf, oder legen Sie die Datei selbst an seine "
           "Stelle, und starten Sie das Programm neu.");
    absatz(keineDateien,
           "Unter diesem Namen öffnet das Programm eine Datenbank oder ihr Journal, dort steht aber keine Datei; das "
           "Programm kann dort nichts speichern:",
           "Unter diesen Namen öffnet das Programm eine Datenbank oder ihr Journal, dort steht aber keine Datei; das "
           "Programm kann dort nichts speichern:",
           "Ist es ein Link auf das Journal dieser Datenbank, legen Sie die Datei, auf die er zeigt, an seine Stelle; "
           "sonst entfernen Sie, was dort steht, oder geben Sie ihm einen anderen Namen. Starten Sie dann das Programm "
           "neu.",
           "Ist einer von ihnen ein Link auf das Journal seiner Datenbank, legen Sie die Datei, auf die er zeigt, an "
           "seine Stelle; sonst entfernen Sie, was dort steht, oder geben Sie ihm einen anderen Namen. Starten Sie "
           "dann das Programm neu.");
    ToMessages::zvFehler(text);
    return false;
}

// The files of replacements in a folder where no record lock can be taken (new files,
// kept previous contents, journals, journals kept aside, by the names replacements give
// them): whether a copy of the program is at work on them cannot be told, so they are
// left as they are. A previous content whose target is missing is told with its target
// (NotPutBack, in `fehlend`); the others are answered by name. Where flock works there, a
// writer holds its file by its flock: a file held so is another copy's at work, no
// leftover, and is not named.
std::vector<fs::path> DateienOhneSperre(const fs::path& ordner, zv::files::InterruptedSet& fehlend) {
    using namespace zv::files::journal;
    std::vector<fs::path> dateien;
    std::map<std::string, std::vector<fs::path>> ohneZiel;
    std::error_code ec, ec2;
    const int dir = ::open(ordner.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    for (fs::directory_iterator it(ordner, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string eintrag = it->path().filename().string();
        if (!fs::is_regular_file(it->symlink_status(ec2))) continue;
        if (const Beside vorig = besideOf(eintrag, kPrevious);
            vorig.pid > 0 && !fs::exists(fs::symlink_status(ordner / vorig.target, ec2)) &&
            !zv::files::isDatabaseFileName(vorig.target)) {
            ohneZiel[vorig.target].push_back(ordner / eintrag);
            continue;
        }
        for (const char* art : {kNew, kPrevious, kJournal, kDamaged})
            if (besideOf(eintrag, art).pid > 0) {
                if (dir < 0 || !Opened(dir, eintrag).heldElsewhere()) dateien.push_back(ordner / eintrag);
                break;
            }
    }
    if (dir >= 0) ::close(dir);
    for (auto& [ziel, vorige] : ohneZiel) {
        std::sort(vorige.begin(), vorige.end());
        fehlend.members.push_back({ordner / ziel, zv::files::InterruptedSet::Outcome::NotPutBack, std::move(vorige), {}, {}});
    }
    std::sort(dateien.begin(), dateien.end());
    return dateien;
}

} // namespace

std::string NichtLesbareDatei(const fs::path& datei, int fehler) { return vollerName(datei) + " (" + grund(fehler) + ")"; }

std::string NichtErsetzbareDatei(const zv::files::Refusal& r) {
    if (!r.othersFile) return NichtLesbareDatei(r.file, r.error);
    return vollerName(r.file) + " (" +
           TextUebersetzen("gehört einem anderen Benutzer in einem Ordner, in dem nur Besitzer Dateien ersetzen dürfen") +
           ")";
}

fs::path VollerOrdner(const fs::path& ordner) {
    std::error_code ec;
    fs::path voll = fs::absolute(ordner, ec).lexically_normal();
    if (!voll.has_filename() && voll.has_parent_path()) voll = voll.parent_path();
    return voll;
}

std::string NichtLesbaresProtokollWasTun() {
    return TextUebersetzen("Starten Sie das Programm unter dem Benutzer, dem das Protokoll gehört, oder geben Sie dem "
                           "Benutzer, unter dem das Programm läuft, Lese- und Schreibrecht auf das Protokoll und "
                           "Leserecht auf die Dateien seiner Ersetzung (die Dateien, die sie ersetzt, und die Dateien "
                           "daneben, deren Namen mit einem Punkt und einem ihrer Namen beginnen), und starten Sie das "
                           "Programm neu: dann wird die Ersetzung abgeschlossen oder zurückgenommen. Löschen Sie das "
                           "Protokoll nur, wenn sicher keine Kopie des Programms unter einem anderen Benutzer läuft und "
                           "Sie die Dateien seines Ordners geprüft haben: die Ersetzung wird dann weder abgeschlossen "
                           "noch zurückgenommen.");
}

std::string NichtLesbareDateienEinerErsetzung(const zv::files::InterruptedSet& satz) {
    std::string text;
    for (const zv::files::InterruptedSet::Unreadable& u : satz.filesCannotRead)
        text += "\n" + NichtLesbareDatei(u.file, u.error);
    return text;
}

std::string NichtLesbareDateienWasTun() {
    return TextUebersetzen("Starten Sie das Programm unter dem Benutzer, dem diese Dateien gehören, oder geben Sie dem "
                           "Benutzer, unter dem das Programm läuft, Leserecht auf sie, und starten Sie das Programm neu: "
                           "dann wird die Ersetzung abgeschlossen oder zurückgenommen.");
}

namespace {

// No regular file stands under the name of a folder's lock file (a link, a folder, ...):
// no right given helps there.
bool KeineSperrdatei(const fs::path& datei) {
    struct stat st {};
    return ::lstat(datei.c_str(), &st) == 0 && !S_ISREG(st.st_mode);
}

} // namespace

std::string NichtOeffenbareSperrdatei(const fs::path& datei, int fehler) {
    return KeineSperrdatei(datei) ? vollerName(datei) + wasEsIst(datei) : NichtLesbareDatei(datei, fehler);
}

std::string NichtLesbareSperrdateiWasTun(const fs::path& datei) {
    if (KeineSperrdatei(datei))
        return TextUebersetzen("Unter diesem Namen legt das Programm seine Sperrdatei an: entfernen Sie, was dort "
                               "steht, oder geben Sie ihm einen anderen Namen.");
    return TextUebersetzen("Geben Sie dem Benutzer, unter dem das Programm läuft, Leserecht auf die Sperrdatei. Läuft "
                           "sicher keine Kopie des Programms unter einem anderen Benutzer, können Sie sie auch löschen.");
}

bool RaeumeDateiresteAuf() {
    // Where the data folder cannot lock, or this user cannot write there or its database
    // files, nothing of it is touched: the program ends.
    if (!DatenordnerKannSperren() || !DatenordnerBeschreibbar() || !DatenbankenBeschreibbar()) return false;
    const ToSetupDirs dirs = Setups().getDirs();
    const std::string daten = Setups().getExtern()->Programme.VEZARAZizudiPfadDaten;
    // The folders as the program names them; an empty one is the current folder. Nothing
    // is finished, put back, removed or made in an export or update folder where no record
    // lock can be taken (the data folder can: asked above): whether a copy of the program
    // (on another machine, too) is at work there cannot be told. The files of
    // replacements there are told instead. One where that cannot be asked (it cannot be
    // opened) is left as well.
    std::vector<fs::path> ordner, ohneSperre;
    // The system's answer to a record lock in each folder of ohneSperre, by which the
    // message tells why nothing could be seen there.
    std::vector<int> ohneSperreAntwort;
    // Whether flock works in each folder of ohneSperre (record locks are refused there).
    std::vector<bool> ohneSperreFlock;
    bool erster = true;
    for (const std::string& o : {dirs.DirDaten, dirs.DirExport, UpdateOrdner(dirs.DirUpdate, daten)}) {
        const bool datenordner = std::exchange(erster, false);
        const fs::path p = o.empty() ? fs::path(".") : zv::paths::toFs(o);
        std::error_code ec;
        if (!fs::is_directory(p, ec)) continue;
        bool doppelt = false;
        for (const fs::path& schon : ordner) doppelt = doppelt || fs::equivalent(schon, p, ec);
        for (const fs::path& schon : ohneSperre) doppelt = doppelt || fs::equivalent(schon, p, ec);
        if (doppelt) continue;
        if (!datenordner) {
            if (const zv::files::RecordLockAnswer antwort = zv::files::askRecordLocks(p); antwort.error != 0) {
                if (antwort.asked) {
                    ohneSperre.push_back(p);
                    ohneSperreAntwort.push_back(antwort.systemAnswer());
                    ohneSperreFlock.push_back(zv::files::flockError(p) == 0);
                }
                continue;
            }
        }
        ordner.push_back(p);
    }
    // Every set first: the new files and kept contents of an unfinished one are not
    // leftovers, and a journal an earlier start kept aside that can be taken up again is
    // finished or undone with them. The journals kept aside by earlier starts are told
    // again with the files they leave for the user, as long as these are there, before
    // the sets (one kept aside by this start is told once, with its set).
    std::vector<zv::files::InterruptedSet> saetze, erledigt;
    std::set<fs::path> schonAufbewahrt;
    for (const fs::path& o : ordner)
        for (zv::files::InterruptedSet& s : zv::files::completeInterruptedSets(o)) {
            if (!s.keptAside.empty()) schonAufbewahrt.insert(s.keptAside);
            erledigt.push_back(std::move(s));
        }
    for (const fs::path& o : ordner)
        for (zv::files::InterruptedSet& s : zv::files::keptAsideSets(o))
            if (schonAufbewahrt.count(s.keptAside) == 0) saetze.push_back(std::move(s));
    for (zv::files::InterruptedSet& s : erledigt) saetze.push_back(std::move(s));
    // A previous content a killed replacement of one file left without its target is put
    // back, and told with the sets.
    for (const fs::path& o : ordner)
        if (zv::files::InterruptedSet zurueck = zv::files::removeLeftoversIn(o); !zurueck.members.empty())
            saetze.push_back(std::move(zurueck));
    std::vector<fs::path> gelassen;
    // Each folder whose files are told below, with why no lock can be taken there: the
    // system refuses them (with its reason), or the file system has none to give; where
    // flock works there, that only record locks are refused.
    std::string warumOhneSperre;
    bool mitFlock = false;
    for (std::size_t i = 0; i < ohneSperre.size(); ++i) {
        zv::files::InterruptedSet fehlend;
        const std::size_t vorher = gelassen.size();
        for (fs::path& d : DateienOhneSperre(ohneSperre[i], fehlend)) gelassen.push_back(std::move(d));
        if (gelassen.size() != vorher || !fehlend.members.empty()) {
            const int gesagt = ohneSperreAntwort[i];
            const bool flock = ohneSperreFlock[i];
            mitFlock = mitFlock || flock;
            // The folder by its name, as the user set it with or without a closing separator.
            const fs::path o = ohneSperre[i].has_filename() ? ohneSperre[i] : ohneSperre[i].parent_path();
            warumOhneSperre += "\n" + vollerName(o) + ": ";
            if (flock)
                warumOhneSperre += ToSperrloseDatei::Verweigert(gesagt)
                                       ? TextUebersetzen("das System verweigert dort jede Satzsperre einer Datei") +
                                             ToSperrloseDatei::SystemGrund(gesagt) + ", " +
                                             TextUebersetzen("während flock dort wirkt")
                                       : TextUebersetzen("der Ordner liegt auf einem Dateisystem, das keine Satzsperren "
                                                         "nehmen kann, während flock dort wirkt");
            else
                warumOhneSperre += ToSperrloseDatei::Verweigert(gesagt)
                                       ? TextUebersetzen("das System verweigert dort jede Sperre einer Datei") +
                                             ToSperrloseDatei::SystemGrund(gesagt)
                                       : TextUebersetzen("der Ordner liegt auf einem Dateisystem, das keine Dateien "
                                                         "sperren kann");
        }
        if (!fehlend.members.empty()) saetze.push_back(std::move(fehlend));
    }
    std::string text = UnterbrocheneErsetzungenText(saetze);
    if (!gelassen.empty()) {
        // Where flock works in one of their folders, files can be locked there, by flock.
        text += (text.empty() ? "" : "\n\n") +
                TextUebersetzen(mitFlock ? "Diese Dateien von Ersetzungen liegen in einem Ordner, in dem keine Datei "
                                           "mit einer Satzsperre gesperrt werden kann, so ist nicht zu sehen, ob eine "
                                           "Kopie des Programms an ihnen arbeitet; sie wurden gelassen, wie sie sind:"
                                         : "Diese Dateien von Ersetzungen liegen in einem Ordner, in dem keine Datei "
                                           "gesperrt werden kann, so ist nicht zu sehen, ob eine Kopie des Programms an "
                                           "ihnen arbeitet; sie wurden gelassen, wie sie sind:");
        for (const fs::path& d : gelassen) text += "\n" + vollerName(d);
        text += "\n\n" + TextUebersetzen("Prüfen Sie sie und löschen Sie, was Sie nicht mehr brauchen, wenn sicher "
                                          "keine andere Kopie des Programms in ihrem Ordner arbeitet.");
    }
    if (!warumOhneSperre.empty())
        text += "\n\n" +
                TextUebersetzen(mitFlock ? "In diesen Ordnern kann keine Datei mit einer Satzsperre gesperrt werden:"
                                         : "In diesen Ordnern kann keine Datei gesperrt werden:") +
                warumOhneSperre;
    // A file carrying a folder's sets lock that this user cannot open tells nothing of
    // another copy; until it can be opened, no update is unpacked there. One a killed copy
    // left that can be opened went with the sweep above.
    // Each with what can be done about it: read permission helps another user's file,
    // nothing but its removal a name under which stands no file.
    std::string sperrdateien, wasTun;
    for (const fs::path& o : ordner) {
        const zv::files::SetsLock lock(o, std::chrono::milliseconds(0));
        if (lock.lockFileError() == 0) continue;
        const fs::path datei = zv::files::SetsLock::lockFile(o);
        sperrdateien += "\n" + NichtOeffenbareSperrdatei(datei, lock.lockFileError());
        if (const std::string w = NichtLesbareSperrdateiWasTun(datei); wasTun.find(w) == std::string::npos)
            wasTun += "\n\n" + w;
    }
    if (!sperrdateien.empty())
        text += (text.empty() ? "" : "\n\n") +
                TextUebersetzen("Die Sperrdatei der Ersetzungen von Dateien in diesem Ordner kann nicht geöffnet "
                                "werden; bis sie geöffnet werden kann, wird dort kein Update entpackt:") +
                sperrdateien + wasTun;
    if (!text.empty()) ToMessages::zvAchtung("", text);
    return true;
}

void MeldeUnterbrocheneErsetzungen(const std::vector<zv::files::InterruptedSet>& saetze) {
    const std::string text = UnterbrocheneErsetzungenText(saetze);
    if (!text.empty()) ToMessages::zvAchtung("", text);
}

std::string UnterbrocheneErsetzungenText(const std::vector<zv::files::InterruptedSet>& saetze) {
    using Outcome = zv::files::InterruptedSet::Outcome;
    std::string text;
    const auto zeile = [](const fs::path& d) { return "\n" + vollerName(d); };
    const auto absatz = [&text](const char* kopf) {
        if (!text.empty()) text += "\n\n";
        text += TextUebersetzen(kopf);
    };
    // Each member is told once, under what became of it.
    const std::pair<Outcome, const char*> koepfe[] = {
        {Outcome::Finished,
         "Eine unterbrochene Ersetzung von Dateien wurde abgeschlossen, diese Dateien haben ihren neuen Inhalt:"},
        {Outcome::PutBack, "Eine unterbrochene Ersetzung von Dateien wurde zurückgenommen, diese Dateien haben wieder "
                           "ihren vorigen Inhalt:"},
        {Outcome::Removed, "Eine unterbrochene Ersetzung von Dateien wurde zurückgenommen, diese Dateien gab es vorher "
                           "nicht, sie wurden wieder entfernt:"},
        {Outcome::Lost, "Der vorige Inhalt dieser Dateien ist verloren, bitte prüfen Sie sie:"},
        {Outcome::ReplacedSince, "Diese Dateien wurden nach einer unterbrochenen Ersetzung neu geschrieben und behalten "
                                 "ihren jetzigen Inhalt:"},
    };
    bool aufbewahrt = false, unlesbar = false, wartend = false, nichtZurueck = false, fremde = false;
    std::string zweiteNamen;
    // A member left as it is is told once, also where two calls found it.
    std::set<std::string> schonGesagt;
    for (const zv::files::InterruptedSet& s : saetze) {
        if (!s.worthTelling()) continue;
        if (s.cannotRead != 0) {
            absatz("Ein Protokoll einer unterbrochenen Ersetzung von Dateien kann nicht gelesen werden; bis es gelesen "
                   "werden kann, wird keine Datei seines Ordners ersetzt und nach ihm nichts verschoben oder "
                   "entfernt:");
            text += "\n" + NichtLesbareDatei(s.journal, s.cannotRead);
            unlesbar = true;
        } else if (!s.filesCannotRead.empty()) {
            absatz("Eine unterbrochene Ersetzung dieser Dateien kann erst abgeschlossen oder zurückgenommen werden, wenn "
                   "alle ihre Dateien gelesen werden können; bis dahin wird keine von ihnen ersetzt und nichts "
                   "verschoben oder entfernt:");
            for (const auto& m : s.members)
                if (m.outcome == Outcome::Waiting) text += zeile(m.target);
            wartend = true;
        }
        if (!s.filesCannotRead.empty()) {
            absatz("Diese Dateien der Ersetzung können nicht gelesen werden:");
            text += NichtLesbareDateienEinerErsetzung(s);
        }
        for (const auto& [ausgang, kopf] : koepfe) {
            std::string dateien;
            for (const auto& m : s.members)
                if (m.outcome == ausgang) dateien += zeile(m.target);
            if (dateien.empty()) continue;
            absatz(kopf);
            text += dateien;
        }
        // Members left as they are, each with where its contents lie: names under which a
        // target no longer is a file (told as what it is), then files for the user to check.
        const auto gelassene = [&](Outcome ausgang, const char* kopf) {
            bool erster = true;
            for (const auto& m : s.members) {
                if (m.outcome != ausgang) continue;
                std::string schluessel = std::to_string(static_cast<int>(ausgang)) + "\n" + m.target.string();
                for (const fs::path& d : m.previous) schluessel += "\n" + d.string();
                for (const fs::path& d : m.newFiles) schluessel += "\n" + d.string();
                if (!schonGesagt.insert(schluessel).second) continue;
                if (ausgang == Outcome::NotPutBack) nichtZurueck = true;
                if (erster) absatz(kopf);
                erster = false;
                text += zeile(m.target) + (ausgang == Outcome::NotAFile ? wasEsIst(m.target) : std::string());
                for (const fs::path& d : m.previous) text += "\n  " + TextUebersetzen("voriger Inhalt in:") + " " + vollerName(d);
                for (const fs::path& d : m.newFiles) text += "\n  " + TextUebersetzen("neuer Inhalt in:") + " " + vollerName(d);
            }
        };
        gelassene(Outcome::NotAFile, "Unter diesen Namen einer unterbrochenen Ersetzung steht jetzt keine Datei, sie "
                                     "wurden gelassen, wie sie sind:");
        gelassene(Outcome::Left, "Diese Dateien einer unterbrochenen Ersetzung wurden gelassen, wie sie sind, bitte "
                                 "prüfen Sie sie:");
        // Second names a set made that could not be removed, each with why (once, also
        // where the completion and the sweep of one start both found them), told for all
        // the sets together below.
        for (const auto& m : s.members) {
            if (m.outcome != Outcome::NameKept) continue;
            std::string schluessel = std::to_string(static_cast<int>(m.outcome)) + "\n" + m.target.string();
            for (const zv::files::Refusal& r : m.notRemoved) schluessel += "\n" + r.file.string();
            if (!schonGesagt.insert(schluessel).second) continue;
            zweiteNamen += zeile(m.target);
            for (const zv::files::Refusal& r : m.notRemoved) {
                zweiteNamen += "\n  " + TextUebersetzen("zweiter Name:") + " " + NichtErsetzbareDatei(r);
                fremde = fremde || r.othersFile;
            }
        }
        gelassene(Outcome::NotPutBack, "Diese Dateien fehlen nach einer unterbrochenen Ersetzung; ihr voriger Inhalt "
                                       "wurde nicht zurückgelegt, da in ihrem Ordner keine Datei mit einer Satzsperre "
                                       "gesperrt werden kann und so nicht zu sehen ist, ob eine andere Kopie des "
                                       "Programms an ihnen arbeitet:");
        if (!s.keptAside.empty()) {
            absatz("Einem Protokoll einer unterbrochenen Ersetzung von Dateien kann nicht vertraut werden, nach ihm "
                   "wurde nichts verschoben oder entfernt; es wurde aufbewahrt:");
            text += zeile(s.keptAside);
            aufbewahrt = true;
        }
    }
    if (!zweiteNamen.empty()) {
        absatz("Einen zweiten Namen dieser Dateien, den eine Ersetzung angelegt hat, konnte das Programm nicht "
               "entfernen; die Dateien selbst sind, wie sie sein sollen:");
        text += zweiteNamen;
    }
    // What the user can do about the files left to them.
    if (unlesbar) text += "\n\n" + NichtLesbaresProtokollWasTun();
    else if (wartend) text += "\n\n" + NichtLesbareDateienWasTun();
    if (nichtZurueck)
        absatz("Geben Sie dem vorigen Inhalt den Namen der fehlenden Datei, wenn sicher keine andere Kopie des Programms "
               "in diesem Ordner arbeitet.");
    if (fremde)
        absatz("Der Besitzer einer solchen Datei kann ihren zweiten Namen löschen.");
    if (aufbewahrt)
        absatz("Prüfen Sie diese Dateien und löschen Sie, was Sie nicht mehr brauchen, auch das aufbewahrte "
               "Protokoll; solange es da ist, werden sie bei jedem Start wieder genannt.");
    return text;
}

} // namespace zv::app
