// Failures of the tables of a database file held back: for a caller who tells the user
// the outcome of its work itself, once and in words that say what became of it, instead
// of one message of the table layer per failed step (the main part is stored already, or
// nothing is, or the work goes on without them).
#pragma once

#include "store/connections.h"

#include <string>
#include <vector>

class TdbBase;

// While it lives, the failures of every SQLite table on the file of the table given (and
// on the files added with auch) are counted but not shown; the first one is kept. Objects
// nest: the innermost one that holds a file takes its failures. Nothing on other engines.
class TStilleFehler {
public:
    explicit TStilleFehler(TdbBase& db);
    // The same for the tables on the file of connection c.
    explicit TStilleFehler(const TConnection& c);
    // The same for the file of a table group, whether its connection is open now or is
    // opened meanwhile; a failure to open the file (ToSQLiteDriverListe::InitConnection)
    // is held back as well.
    explicit TStilleFehler(enumTreiberTabelleGruppe gruppe);
    ~TStilleFehler();
    TStilleFehler(const TStilleFehler&) = delete;
    TStilleFehler& operator=(const TStilleFehler&) = delete;
    // Holds back the failures of the file of db as well.
    void auch(TdbBase& db);

    // How many failures were held back so far.
    int anzahl() const { return anzahl_; }
    // The first failure meanwhile, without the table's name; empty when none.
    std::string fehler() const { return fehler_; }
    // Whether that failure was another program holding the file locked (not a lock that
    // could not be taken because the file's folder can lock nothing: grund() tells that).
    bool gesperrt() const;
    // Whether that failure was a read the disk refused while the file itself is whole (the
    // table layer tells such a read from a damaged file by SQLite's integrity check).
    bool lesefehler() const;
    // Whether the file is damaged: the engine reported it and the integrity check confirms it.
    bool beschaedigt() const;
    // The file of the first failure (empty when none).
    std::string datei() const;
    // The first failure in words for the user: the file's folder can lock nothing, another
    // program holds the file, the disk is full, a disk read or I/O error, or else the
    // table layer's text (a damaged file with its name, the engine's own text).
    std::string grund() const;
    // Shows the first failure as the table layer would have shown it ("table message"); a
    // damaged file as the damaged file it is (ToBeschaedigteDatei: once, by its name).
    void zeige() const;
    // Tells that the file of the first failure is damaged, with what was not done, unless
    // that file has been told so already (ToBeschaedigteDatei). erneut: told again, as the
    // answer to a step the user asked for (a button) that the damage stops.
    void meldeBeschaedigt(const std::string& nichtGetan, bool erneut = false) const;
    // Whether the damage of the first failure's file has been told already.
    bool beschaedigtGemeldet() const;

    // The table layer's side: whether a living object holds back the failures of the
    // connection c; if so, the innermost such object has counted this one.
    static bool haeltZurueck(const TConnection& c, const std::string& tabelle, const std::string& message, int code);
    // The connection list's side: whether a living object holds back the failures of the
    // group's file; if so, the failure to open it (the file, the engine's code, the
    // system's error number, the engine's text) is counted there.
    static bool haeltOeffnenZurueck(enumTreiberTabelleGruppe gruppe, const std::string& datei, int code,
                                    int systemFehler, const std::string& message = {});

private:
    // The engine's primary result code of the first failure (0: the table layer's own).
    int primaer() const { return code_ & 0xff; }

    // Counts a failure; the first one is kept.
    void zaehle(const std::string& tabelle, const std::string& message, int code, const TConnection& c);

    std::vector<const zv::sqlite::Connection*> dateien_;
    std::vector<enumTreiberTabelleGruppe> gruppen_;
    TStilleFehler* vorher_ = nullptr;
    int anzahl_ = 0;
    std::string tabelle_, fehler_;
    int code_ = 0;
    int systemFehler_ = 0;   // of a file that could not be opened
    std::string offenDatei_; // that file
    TConnection verbindung_; // of the first failure
    bool ohneSperren_ = false; // it was a lock the file's folder cannot take (ToSperrloseDatei)
};
