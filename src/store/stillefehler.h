// Failures of one table held back: for a caller whose writes there are a side matter of
// its work (the main part is stored already, or goes on without them) and who tells the
// user the outcome itself, instead of the table layer's "nothing saved".
#pragma once

#include <string>

class TdbBase;
class TSqLiteDriver;

// While it lives, the failures of the table's SQLite driver are counted but not shown;
// the first one is kept. Nothing on other engines.
class TStilleFehler {
public:
    explicit TStilleFehler(TdbBase& db);
    ~TStilleFehler();
    TStilleFehler(const TStilleFehler&) = delete;
    TStilleFehler& operator=(const TStilleFehler&) = delete;
    // The first failure meanwhile, without the table's name; empty when none.
    std::string fehler() const;
    // Whether that failure was another program holding the file locked.
    bool gesperrt() const;

private:
    const TSqLiteDriver* vorher_ = nullptr;
    std::string fehlerVorher_;
    bool aktiv_ = false;
};
