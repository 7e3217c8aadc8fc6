// A text file the outputs write: Windows-1252 bytes, each line ending in CR LF, buffered
// and written in large blocks. Every write and the close are checked; the first failure
// is kept with its reason, and later writes are dropped.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

class TAusgabeDatei {
public:
    TAusgabeDatei() = default;
    ~TAusgabeDatei();
    TAusgabeDatei(const TAusgabeDatei&) = delete;
    TAusgabeDatei& operator=(const TAusgabeDatei&) = delete;

    // Creates the file, or empties it when it exists (stored path form); false and the
    // reason in Fehler() when that fails.
    bool Erstelle(const std::string& pfad);
    // Appends one line and CR LF.
    void Zeile(std::string_view s);
    // Appends text as it is (its own line breaks stay).
    void Text(std::string_view s);
    // Writes what is buffered and closes; false when any write or the close failed.
    bool Schliesse();
    // Closes and removes the file without writing what is buffered (a cancelled job).
    void Verwerfe();
    bool Offen() const { return f_ != nullptr; }
    bool Fehlerhaft() const { return !fehler_.empty(); }
    const std::string& Fehler() const { return fehler_; }

private:
    void leere();
    void merkeFehler();

    std::FILE* f_ = nullptr;
    std::string pfad_;
    std::string puffer_;
    std::string fehler_;
};
