// An ordered index of a QSO value that no key of the QSO table holds in the order asked
// for (the member numbers a listener heard, kept in the received exchange; the first QSO
// in time of a DOK). The multiplier passes need such a value in the order a key would
// give it, the points passes the first QSO in time of a value; reading and sorting the
// whole log, or walking the value's QSOs, for every check made each check cost as much as
// the log, or the value, is long. The index reads the log once,
// keeps its QSOs ordered by the value, and follows every later change of the table
// through the journal of changed rows of the table's connection (zv::sqlite::Connection):
// a change, an insertion or a deletion re-reads only the rows it touched. Whatever the
// journal cannot vouch for (a rollback, a commit of another connection or program, a
// table dropped or made, another opening of the file, a journal overrun) reads the log
// anew, so the index never answers from a state the table has left.
//
// One index of a value serves every handle of a log (TWertIndex::DerTabelle): the handle
// that asks first makes it, every other handle on the same table of the same connection
// finds it and follows the table from where the last one left it, as long as one of them
// holds it. A pass of a handle of its own (the recount, the marks of the opening, the save's
// count) thus reads the log no more than once.
#pragma once

#include "contest/contestrecords.h"
#include "platform/sqlite_db.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

class TdbContest;

class TWertIndex {
public:
    // The value of a QSO.
    using TWert = std::function<std::string(const TContLog&)>;
    struct TEintrag {
        std::string wert;
        TContLog q;
    };
    // The QSOs by band, value, Nummer (and row, should two rows share a Nummer).
    using TNachBand = std::map<std::tuple<char, std::string, std::int32_t, std::int64_t>, const TEintrag*>;
    // The QSOs by value, Nummer and row, all bands together.
    using TGepoolt = std::map<std::tuple<std::string, std::int32_t, std::int64_t>, const TEintrag*>;
    // The QSOs that count (not marked as dupes, no band-change markers) by value and time:
    // date, time, Nummer, row.
    using TNachZeit =
        std::map<std::tuple<std::string, std::int32_t, std::int32_t, std::int32_t, std::int64_t>, const TEintrag*>;
    // The QSOs whose multiplier column holds a text, by value, Nummer and row.
    using TGefuellt = TGepoolt;

    // Brings the index up to the table db stands on, for the values `wert` gives; `art`
    // names everything the values depend on (another art reads the log anew). false when
    // the table cannot be followed (not an SQLite table, its stamps cannot be read) or a
    // read failed: the index is then empty and the caller reads the table itself.
    bool Aktualisiere(TdbContest& db, const std::string& art, const TWert& wert);
    const TNachBand& nachBand() const { return nachBand_; }
    const TGepoolt& gepoolt() const { return gepoolt_; }
    const TNachZeit& nachZeit() const { return nachZeit_; }
    // Column nr (1 CMulti, 2 cmulti2, 3 Call2).
    const TGefuellt& spalte(std::uint8_t nr) const { return spalten_[nr - 1]; }
    // A QSO found, with its row.
    struct TFund {
        const TContLog* q = nullptr;
        std::int64_t zeile = 0;
    };
    // The first QSO in time with the value that counts (not marked as a dupe, no
    // band-change marker), passing over the QSO numbered `ausser`; q nullptr where there
    // is none. One seek in the time order (and one step for the QSO passed over).
    TFund ErsterNachZeit(const std::string& wert, std::optional<std::int32_t> ausser = std::nullopt) const;
    // The index of the values `art` names of the table db stands on that every handle of
    // the log shares: made by the first to ask, kept while one holds it. nullptr where db
    // stands on no SQLite table (the caller reads the table itself).
    static std::shared_ptr<TWertIndex> DerTabelle(TdbContest& db, const std::string& art);
    // How often an index has read a whole log (not followed it by the journal).
    static std::uint64_t GanzeLesungen();
    // Forgets everything read.
    void Vergiss();

private:
    void nimm(std::int64_t zeile, const TContLog& q, const TWert& wert);
    void entferne(std::int64_t zeile);

    bool gueltig_ = false;
    std::string art_;
    std::string tabelle_;
    std::uint64_t sitzung_ = 0;
    std::uint64_t verworfen_ = 0;
    std::int64_t fremde_ = -1;
    std::int64_t schema_ = -1;
    std::uint64_t zeilen_ = 0;
    std::unordered_map<std::int64_t, TEintrag> eintraege_;
    TNachBand nachBand_;
    TGepoolt gepoolt_;
    TNachZeit nachZeit_;
    std::array<TGefuellt, 3> spalten_;
};

// The stamp (zv::sqlite::Connection::stand) of the connection db's table is read
// through; a default Stand, which equals no stamp, where it has none.
zv::sqlite::Connection::Stand TabellenStand(TdbContest& db);
// Whether only this connection's own writes changed the database between stamps vorher
// and jetzt: no commit of another connection or program, nothing rolled back, the same
// opening (a stamp that could not be read changes something).
bool NurEigeneAenderungen(const zv::sqlite::Connection::Stand& vorher, const zv::sqlite::Connection::Stand& jetzt);
