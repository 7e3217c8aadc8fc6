// The contest table family: ToDatContest opens and closes the tables of the contest
// logbooks over the table layer: the headers ("VOKK"), their tallies ("VOKZ"), the QSO
// table of each logbook ("VOLK" + number, also through a second handle), the scratch
// QSO table ("VOLKTEMP") and the imported logs ("KESK" + number). Names, record sizes,
// column and key lists come from contestcolumns.h.
//
// Also here: the key builders of the old ISAM files (the engine asks them for the key
// text of a record) and the column mappers that hand a row's columns between the table
// layer's column list and the record (through TSpaltenWerte).
#pragma once

#include "contest/contestcolumns.h"
#include "contest/contestrecords.h"
#include "store/columns.h"
#include "store/datbase.h"
#include "store/treiber.h"

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string_view>
#include <string>

// A set of table kinds (Open and Close take one).
class enumsetContest {
public:
    enumsetContest() = default;
    enumsetContest(std::initializer_list<enumContest> kinds) {
        for (enumContest k : kinds) bits_ |= bit(k);
    }
    bool enthaelt(enumContest k) const { return (bits_ & bit(k)) != 0; }
    bool leer() const { return bits_ == 0; }

private:
    static std::uint8_t bit(enumContest k) { return static_cast<std::uint8_t>(1u << static_cast<unsigned>(k)); }
    std::uint8_t bits_ = 0;
};

class ToDatContest : public ToDatBase {
public:
    ToDatContest() = default;
    ~ToDatContest() override;
    ToDatContest(const ToDatContest&) = delete;
    ToDatContest& operator=(const ToDatContest&) = delete;

    // Opens the tables of `was` in the fixed order header, tallies, QSO log, second QSO
    // handle, scratch table, imported log, and stops at the first that fails. True when
    // every table asked for opened (or was open already). Nr numbers the QSO log, the
    // second handle and the imported log. Under SQLite the table's driver goes into
    // TreiberLocal (one table per handle).
    bool Open(enumsetContest was, std::int32_t Nr, enumTreiberTyp TreiberTyp, TdbTreiber*& TreiberLocal);
    // Closes the tables of `was` in the same order.
    void Close(enumsetContest was, bool closekomplett, enumTreiberTyp TreiberTyp, TdbTreiber*& TreiberLocal);
    // The handle of a kind: under SQLite the object's own handle, otherwise the shared
    // handle of the kind; nullptr when that handle holds a driver of another type.
    TdbTreiber* GetDB(enumContest was, enumTreiberTyp TreiberTyp, TdbTreiber* TreiberLocal) const;
    // "VOKK" for the headers, "VOKZ" for the tallies, empty for the other kinds.
    static std::string GetDatName(enumContest was);

    // The openers and closers of the six kinds (Open and Close call them).
    bool OpenKopf(enumTreiberTyp TreiberTyp, TdbTreiber*& TreiberLocal);
    bool OpenKopfZus(enumTreiberTyp TreiberTyp, TdbTreiber*& TreiberLocal);
    bool OpenQSO(std::int32_t Nr, enumTreiberTyp TreiberTyp, TdbTreiber*& TreiberLocal);
    bool OpenQSO2(std::int32_t Nr, enumTreiberTyp TreiberTyp, TdbTreiber*& TreiberLocal);
    bool OpenQSOTemp(enumTreiberTyp TreiberTyp, TdbTreiber*& TreiberLocal);
    bool OpenQSO99(std::int32_t Nr, enumTreiberTyp TreiberTyp, TdbTreiber*& TreiberLocal);
    void CloseKopf(bool closekomplett, enumTreiberTyp TreiberTyp, TdbTreiber*& TreiberLocal);
    void CloseKopfZus(bool closekomplett, enumTreiberTyp TreiberTyp, TdbTreiber*& TreiberLocal);
    void CloseQSO(bool closekomplett, enumTreiberTyp TreiberTyp, TdbTreiber*& TreiberLocal);
    void CloseQSO2(bool closekomplett, enumTreiberTyp TreiberTyp, TdbTreiber*& TreiberLocal);
    void CloseQSOTemp(bool closekomplett, enumTreiberTyp TreiberTyp, TdbTreiber*& TreiberLocal);
    void CloseQSO99(bool closekomplett, enumTreiberTyp TreiberTyp, TdbTreiber*& TreiberLocal);

    // The shared handles of the ISAM driver, one per kind (SQLite tables use the
    // object's own handle instead).
    TdbTreiber* dbTreiberContestKopf = nullptr;
    TdbTreiber* dbTreiberContestKopfZus = nullptr;
    TdbTreiber* dbTreiberContLog = nullptr;
    TdbTreiber* dbTreiberContLog2 = nullptr;
    TdbTreiber* dbTreiberContLogTemp = nullptr;
    TdbTreiber* dbTreiberContLog99 = nullptr;

private:
    // The shared handle cell of a kind.
    TdbTreiber*& geteilt(enumContest was);
    TdbTreiber* const& geteilt(enumContest was) const;
    bool oeffne(enumContest was, std::int32_t Nr, enumTreiberTyp TreiberTyp, TdbTreiber*& TreiberLocal);
    void schliesse(enumContest was, bool closekomplett, enumTreiberTyp TreiberTyp, TdbTreiber*& TreiberLocal);
};

// The process-wide contest table family.
ToDatContest& DatContest();

// ---- key builders of the old ISAM files -------------------------------------------------
// Text values are blank-padded or cut to their width, numbers are link texts (five
// bytes that sort like the number), dates and times four bytes, most significant first;
// descending keys hold 99999999 minus the number; the call part is the base call.
// A key number outside the kind's list gives an empty text.
std::string ContestKeyKopf(const TContestKopf& k, int KeyNr);
std::string ContestKeyKopfZus(const TContestKopfZus& z, int KeyNr);
std::string ContestKeyQSO(const TContLog& q, int KeyNr);
std::string ContestKeyQSOTemp(const TContLog& q, int KeyNr);
std::string ContestKeyQSO99(const TContLog99& q, int KeyNr);
// The key builder of a kind as the ISAM engine calls it (record as raw bytes).
FuncBuildKey ContestKeyBuilder(enumContest was);

// ---- column mappers ------------------------------------------------------------------
// The column mapper of a kind as the SQLite driver calls it: writing a row puts the
// derived columns of the record into the column list; reading a row hands the row's
// columns to the record (its number, a QSO's missing date).
FelderZuordnenProc ContestSpaltenMapper(enumContest was);
// The adapter between the table layer's column list and TSpaltenWerte: the named
// columns of a row read, and the values of a row to write.
void SpaltenWerteAusFeldern(const TSqliteFelder& felder, std::span<const std::string_view> namen,
                            TSpaltenWerte& werte);
void SpaltenWerteInFelder(const TSpaltenWerte& werte, TSqliteFelder& felder);
