// A text file the outputs write: Windows-1252 bytes, each line ending in CR LF, buffered
// and written in large blocks. The file is written as a replacement beside its target
// and takes the target's place only when it is complete and on the disk: until then, and
// after any failure or when it is dropped, a file standing under the name stays as it
// was. Every write, the flush and the rename are checked; the first failure is kept with
// its reason, and later writes are dropped.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/atomicfile.h"


class TAusgabeDatei {
public:
    TAusgabeDatei();
    // Without Schliesse the new content is dropped and the target left alone.
    ~TAusgabeDatei();
    TAusgabeDatei(const TAusgabeDatei&) = delete;
    TAusgabeDatei& operator=(const TAusgabeDatei&) = delete;

    // Begins the new content for the file at pfad (stored path form); false and the
    // reason in Fehler() when the replacement cannot be made there (missing folder, a
    // folder of that name, no right to write).
    bool Erstelle(const std::string& pfad);
    // Appends one line and CR LF.
    void Zeile(std::string_view s);
    // Appends text as it is (its own line breaks stay).
    void Text(std::string_view s);
    // Writes what is buffered and puts the file in place of the target; false when any
    // write, the flush or the rename failed (the target then unchanged).
    bool Schliesse();
    // Drops what was written; the target stays as it was.
    void Verwirf();
    bool Offen() const { return f_ != nullptr; }
    bool Fehlerhaft() const { return !fehler_.empty(); }
    const std::string& Fehler() const { return fehler_; }
    // The system's reason of that failure (errno; 0: none).
    int FehlerNummer() const { return fehlerNummer_; }
    // Erstelle failed as no lock can be held on the new file there: the system's answers
    // (refused() false otherwise).
    const zv::files::LockRefusal& SperrenVerweigert() const { return sperren_; }
    // The target is another user's file in a folder where only owners may replace files:
    // Erstelle refused it before anything was made, or Schliesse's rename was refused so.
    bool EinesAnderen() const { return einesAnderen_; }

private:
    void leere();
    void merkeFehler(int standard);

    std::unique_ptr<zv::files::ReplacementFile> f_;
    std::string puffer_;
    std::string fehler_;
    int fehlerNummer_ = 0;
    zv::files::LockRefusal sperren_;
    bool einesAnderen_ = false;
};

// The reason of a new file refused for its locks as a message names it inside brackets:
// "record lock: <reason>, flock: <reason>".
std::string SperrenGrund(const zv::files::LockRefusal& r);
