// The prefix tables and their manager. Four tables of prefix entries serve the DXCC
// lookup: the main list that the program's updates deliver ("VOPREFIX"), the user's own
// prefixes ("VOPREFEE"), the special calls ("VOPREFES") and an in-memory merge of the
// three ("VOPREFIXall"). ToDatPrefix defines each table (name, database file, keys,
// columns, key values), opens and closes them and hands out their handles. The record
// objects over these tables are TdbPrefixBase / TdbPrefix (prefixbase.h, prefixtable.h).
#pragma once

#include "reference/prefixrecord.h"
#include "store/columns.h"
#include "store/datbase.h"
#include "store/enums.h"
#include "store/keys.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

// The kind of a prefix table. Only the first four have tables; positions and ADIF
// colours have records and column lists but no table definition.
enum enumPrefix : std::uint8_t { ePrefix, ePrefixAll, ePrefixEig, ePrefixSpecial, ePrefixPos, ePrefixADIFFarbe };

// A set of prefix-table kinds (one bit per kind, kind 0 the lowest).
struct enumsetPrefix {
    std::uint8_t bits = 0;
    constexpr enumsetPrefix() = default;
    constexpr enumsetPrefix(std::initializer_list<enumPrefix> kinds) {
        for (enumPrefix k : kinds) bits = static_cast<std::uint8_t>(bits | (1u << k));
    }
    constexpr bool enthaelt(enumPrefix k) const { return (bits >> k) & 1u; }
};

// "2" when sel is '*', "0" below 'J', else "1" (the derived column u; also its key byte).
char PrefixU(char sel);

// Key lists, column lists, column mappers and key-value routines of the table kinds.
const ToKeys& PrefixKeys(enumPrefix was);
const std::vector<std::string>& PrefixSpalten(enumPrefix was);
FelderZuordnenProc PrefixZuordnen(enumPrefix was);
// The old record store's key text of key KeyNr for a main-list (or own-table) record.
std::string PrefixKeyWert(const void* rec, int KeyNr);
std::string PrefixEigKeyWert(const void* rec, int KeyNr);

class ToDatPrefix : public ToDatBase {
public:
    ToDatPrefix() = default;
    ~ToDatPrefix() override;
    ToDatPrefix(const ToDatPrefix&) = delete;
    ToDatPrefix& operator=(const ToDatPrefix&) = delete;

    // Opens the tables of the set in the order main list, merge, own, special, each only
    // while the ones before succeeded; true when every table asked for is open. The
    // position and colour kinds in the set are ignored.
    bool Open(enumsetPrefix was, TdbTreiber*& TreiberLocal, enumTreiberTyp TreiberTyp);
    // Closes the tables of the set; with closekomplett the repairs of the close run first.
    void Close(enumsetPrefix was, bool closekomplett, TdbTreiber*& TreiberLocal, enumTreiberTyp TreiberTyp);
    // "VOPREFIX", "VOPREFIXall", "VOPREFEE", "VOPREFES"; empty for the other kinds.
    static std::string GetDatName(enumPrefix was);
    // Under SQLite the caller's own handle, under the record store the shared handle of
    // the kind; none when that handle holds no driver of the type.
    TdbTreiber* GetDB(enumPrefix was, enumTreiberTyp TreiberTyp, TdbTreiber*& TreiberLocal);
    // The repair runs of the record store (nothing under SQLite).
    void Korrektur(enumDBKorrektur eK, enumsetPrefix was, enumTreiberTyp TreiberTyp, TdbTreiber*& TreiberLocal);

    bool inKorrektur = false;
    TdbTreiber* dbTreiberPrefix = nullptr;
    TdbTreiber* dbTreiberPrefixAll = nullptr;
    TdbTreiber* dbTreiberPrefixEig = nullptr;
    TdbTreiber* dbTreiberPrefixSpecial = nullptr;
    TdbTreiber* dbTreiberPrefixPos = nullptr;
    TdbTreiber* dbTreiberADIF = nullptr;

private:
    TdbTreiber** handle(enumPrefix was);
    bool oeffne(enumPrefix was, TdbTreiber*& TreiberLocal, enumTreiberTyp TreiberTyp);
    void korrigiere(enumPrefix was, int mal);
};

// The process-wide prefix table manager.
ToDatPrefix& DatPrefix();
