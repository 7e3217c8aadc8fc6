// A database file in a folder where no record lock can be taken (a network mount
// without its lock service, or one that flocks but takes no record locks; SQLite locks
// by record locks alone): SQLite reports each lock it cannot take there as a busy file,
// though no other program holds it. Such a failure is told by its true reason and
// the file's name, never by the name of the table that met it nor as "database is
// locked"; the table layer tells it once per opening of the file, with what the user can
// do, and not at all for a file of a folder the start has told so already.
#pragma once

#include <filesystem>
#include <string>

namespace zv::sqlite {
class Connection;
}

class ToSperrloseDatei {
public:
    // Whether the engine's result `code` on the file `datei` is a lock that could not be
    // taken because no record lock can be taken in the file's folder (no other program
    // holds it then).
    static bool Betrifft(const std::string& datei, int code);
    // The reason inside a sentence: "die Datei liegt auf einem Dateisystem, ...: " + file,
    // or where the system refuses the locks (Verweigert), "das System verweigert ...: " +
    // file + its reason.
    static std::string Grund(const std::string& datei);
    // Tells it with what to do, unless that opening of the file, or the file's folder, has
    // been told so already.
    static void Melde(const zv::sqlite::Connection* c, const std::string& datei);
    // The start has told that `ordner` can lock nothing: the table layer tells none of its
    // files again.
    static void OrdnerGemeldet(const std::filesystem::path& ordner);

    // Whether the system's own answer `gesagt` to a record lock that could not be taken
    // (RecordLockAnswer::said, LockRefusal::record) is a refusal of the system (EACCES of a
    // security profile without the lock right, EAGAIN where no lock is in the way, ...),
    // which a message tells as that with the system's reason (SystemGrund), the folder may
    // well lie on a local disk; false for ENOLCK alone, a file system that has no lock to
    // give (a network mount without its lock service), which a message tells as one that
    // cannot lock files.
    static bool Verweigert(int gesagt);
    // The system's reason as a message adds it after a name: " (Permission denied)".
    static std::string SystemGrund(int gesagt);
    // What the user can do about a data folder where no record lock can be taken, by the
    // system's answer as above, ending with a start of the program.
    static std::string WasTun(int gesagt);
};
