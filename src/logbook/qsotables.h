// The tables that hold the QSOs of the suite's logbooks and ToDatQSO, the process-wide
// opener (DatQSO()): per project a logbook "LB6" + number (userlogbuch.db), a QSO list
// "QSO" + number (in memory) and a second handle on the logbook, each kind in 100 slots
// so that up to 100 projects have their tables open at once; the DXCC-award work table
// "LBDXCCAW" and the undo table "LBUNDO" (in memory); the older-format logbook and QSO
// list, the QSL managers "VOQSLVIA" and the long QSO notes "VOLNOTE".
//
// A project's logbook keys follow its layout and field list: key 1 the record number,
// keys 2 to 4 the award keys, key 5 and up one per keyed entry of the field list.
#pragma once

#include "base/zvstring.h"
#include "logbook/projectview.h"
#include "logbook/qsorecord.h"
#include "store/columns.h"
#include "store/datbase.h"
#include "store/enums.h"
#include "store/keys.h"
#include "store/treiber.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

class TdbProject;

enum enumQSO : std::uint8_t {
    eQSOLVO3,
    eQSOQVO3,
    eQSOLK2000,
    eQSOLVo3_2,
    eQSOLDXAW,
    eQSOLUndo,
    eQSOQK2000,
    eQSOQSLviaVo2,
    eQSOLogNotiz,
    eQSOImportK98,
    eQSOLB6
};

class enumsetQSO {
public:
    constexpr enumsetQSO() = default;
    constexpr enumsetQSO(std::initializer_list<enumQSO> kinds) {
        for (enumQSO k : kinds) bits_ = static_cast<std::uint16_t>(bits_ | (1u << k));
    }
    constexpr bool contains(enumQSO k) const { return (bits_ >> k) & 1u; }

private:
    std::uint16_t bits_ = 0;
};

#pragma pack(push, 1)

// One QSL manager: the manager's call for a QSO's call, day and time.
struct TQSLvia {
    std::int32_t dele;       // row marker of the table layer
    zvstring<14> qvCall;     // call
    std::int32_t qvDatum;    // day number
    std::int32_t qvZeit;     // time, seconds
    zvstring<10> qvQSL_via;  // the QSL manager's call
    std::uint8_t dummy[25];  // reserved
};
static_assert(sizeof(TQSLvia) == 63);
static_assert(offsetof(TQSLvia, qvCall) == 4);
static_assert(offsetof(TQSLvia, qvDatum) == 19);
static_assert(offsetof(TQSLvia, qvZeit) == 23);
static_assert(offsetof(TQSLvia, qvQSL_via) == 27);
static_assert(offsetof(TQSLvia, dummy) == 38);

// A long note to one QSO of a project's logbook.
struct TLogNotiz {
    std::int32_t dele;       // row marker of the table layer
    std::int32_t lnLogB;     // project number of the logbook
    zvstring<14> lnCall;     // call
    std::int32_t lnDate;     // day number
    std::int32_t lnTime;     // time, seconds
    char lnNote[282];        // note text, ending at the first #0 or #26 or at the end
    std::uint8_t lndummy;    // filler
};
static_assert(sizeof(TLogNotiz) == 314);
static_assert(offsetof(TLogNotiz, lnLogB) == 4);
static_assert(offsetof(TLogNotiz, lnCall) == 8);
static_assert(offsetof(TLogNotiz, lnDate) == 23);
static_assert(offsetof(TLogNotiz, lnTime) == 27);
static_assert(offsetof(TLogNotiz, lnNote) == 31);
static_assert(offsetof(TLogNotiz, lndummy) == 313);

#pragma pack(pop)

// The record size of a kind (0 for kinds without table).
int QSOSatzGroesse(enumQSO was);

// ---- Keys and columns of the packed-record tables ------------------------------------------

// The key list of a per-project table: layout ll (already normalised), key count,
// driver type, list kind (eLbLog, eLbQSO or eLbLog2), the project's view.
void InitKeysLog(const TLLogbuch& ll, int anzKey, ToKeys& keys, enumTreiberTyp TreiberTyp, enumLbWas was,
                 TdbProject& project);
// The column definitions of a per-project table; names of keyed fields that cannot name
// a column (not plain identifiers) go to ungueltig when given.
std::vector<std::string> InitFelderLog(TdbProject& project, std::vector<std::string>* ungueltig = nullptr);
// The key list of the award and undo tables.
ToKeys InitKeysDXAW(TdbProject* project);
extern const std::vector<std::string> kSpaltenDXAW;

// ISAM key texts of a per-project table for a project view (the record's block is read
// only up to its clamped length).
IFDKeyStr SchluesselTextLog(const TProjektSicht& p, enumLbWas was, const TLogbuchVl& rec, int KeyNr);
// The key builders: the project is the one parked for a migration, else the current one.
IFDKeyStr BuildKeyLog(const void* rec, int KeyNr);
IFDKeyStr BuildKeyQSOListe(const void* rec, int KeyNr);
IFDKeyStr SchluesselTextDXAW(const TProjektSicht& p, const std::string& qslr, enumLbWas was, const TLogbuchVl& rec,
                             int KeyNr);
IFDKeyStr BuildKeyDXAW(const void* rec, int KeyNr);
IFDKeyStr BuildKeyUndo(const void* rec, int KeyNr);

// Column mappers; the project is the extra object of the SQLite driver.
void ZuordnenLog(void* rec, TSqliteFelder& Felder, bool InBuffer, TSqLiteDriver* drv);
void ZuordnenQSOListe(void* rec, TSqliteFelder& Felder, bool InBuffer, TSqLiteDriver* drv);
void ZuordnenDXAW(void* rec, TSqliteFelder& Felder, bool InBuffer, TSqLiteDriver* drv);
void ZuordnenUndo(void* rec, TSqliteFelder& Felder, bool InBuffer, TSqLiteDriver* drv);
// The writing half for a project, as the mappers run it.
void ZuordnenLogPrim(enumLbWas was, const TLogbuchVl& rec, TSqliteFelder& Felder, TdbProject& project);

// ---- The fixed-record tables --------------------------------------------------------------

IFDKeyStr BuildKeyLogK2000(const void* rec, int KeyNr);
IFDKeyStr BuildKeyQSOK2000(const void* rec, int KeyNr);
IFDKeyStr BuildKeyQSLvia(const void* rec, int KeyNr);
IFDKeyStr BuildKeyLogNotiz(const void* rec, int KeyNr);
void ZuordnenLogK2000(void* rec, TSqliteFelder& Felder, bool InBuffer, TSqLiteDriver* drv);
void ZuordnenQSLvia(void* rec, TSqliteFelder& Felder, bool InBuffer, TSqLiteDriver* drv);
void ZuordnenLogNotiz(void* rec, TSqliteFelder& Felder, bool InBuffer, TSqLiteDriver* drv);
ToKeys InitKeysK2000(bool qsoListe);

// ---- The opener --------------------------------------------------------------------------------

struct LogDriverItem {
    std::int32_t ProjectNr = -1; // project number; -1 free; -2 a label project
    std::string ProjectName;     // a label project's group (10) and name (20)
    TdbTreiber* Treiber = nullptr;
};
// Slots 1..100 (index 0 unused).
using arrLogDriverItem = std::array<LogDriverItem, 101>;

class ToDatQSO : public ToDatBase {
public:
    ToDatQSO() = default;
    ~ToDatQSO() override;
    ToDatQSO(const ToDatQSO&) = delete;
    ToDatQSO& operator=(const ToDatQSO&) = delete;

    // Opens the kinds of the set (order 0, 3, 4, 5, 7, 8, 1, 2, 6); false at the first
    // that fails.
    bool Open(TdbProject* dbProject, enumsetQSO was, TdbTreiber*& TreiberLocal, const std::string& DName,
              enumTreiberTyp TreiberTyp, bool TestTreiber);
    void Close(TdbProject* dbProject, enumsetQSO was, bool closekomplett, TdbTreiber*& TreiberLocal,
               enumTreiberTyp TreiberTyp, bool TestTreiber);
    static enumQSO getEnumQSO(TdbProject* dbProject, enumLbWas eLbWas);
    TdbTreiber* getDat(TdbProject* dbProject, enumQSO was, enumTreiberTyp TreiberTyp, TdbTreiber*& TreiberLocal,
                       bool MitMeldung);
    TdbTreiber* getDB(TdbProject* dbProject, enumQSO was, enumTreiberTyp TreiberTyp, TdbTreiber*& TreiberLocal,
                      bool TestTreiber, bool MitMeldung);
    static std::string GetDatName(enumQSO was);
    // The record buffer of the project's table of the list kind (the shared handle of
    // its slot, else getDat's); nullptr without one, telling the user once.
    TLogbuchVl* getRecLogbuchVl(TdbProject* dbProject, enumLbWas eLbWas, enumTreiberTyp TreiberTyp,
                                TdbTreiber*& TreiberLocal);
    void Korrektur(enumDBKorrektur eK, enumsetQSO was, TdbProject* dbProject, enumTreiberTyp TreiberTyp,
                   TdbTreiber*& TreiberLocal);

    // The slot of a project in a kind's array, or a free one; -1 when none.
    int FindeSlot(TdbProject* dbProject, enumQSO was);
    int FreierSlot(enumQSO was);
    const arrLogDriverItem& slots(enumQSO was) { return *arr(was); }

    bool inKorrektur = false;
    // Set while a table is reopened for a key column just added: the layout's key list
    // is then taken as it stands instead of being rebuilt from the sort items.
    bool SchluesselListeBehalten = false;
    // Field names already reported as unusable column names (each is reported once).
    std::vector<std::string> gemeldeteSpalten;
    bool recMeldungGezeigt = false;
    // The start-up repair of a packed-layout logbook is still due in this run.
    bool KorrekturFaellig = true;
    arrLogDriverItem arrTreiberLogbuchVl, arrTreiberQSOVl, arrTreiberLogbuchVl_2;
    TdbTreiber* dbTreiberLogbuchVldxaw = nullptr;
    TdbTreiber* dbTreiberLogbuchVlUndo = nullptr;
    TdbTreiber* dbTreiberLogbuchK2000Vo = nullptr;
    TdbTreiber* dbTreiberQSOK2000Vo = nullptr;
    TdbTreiber* dbTreiberQSLviaVo2 = nullptr;
    TdbTreiber* dbTreiberLogNotiz = nullptr;

private:
    arrLogDriverItem* arr(enumQSO was);
    TdbTreiber** fest(enumQSO was);
    int gemerkterSlot(TdbProject* p, enumQSO was);
    void slotMerken(TdbProject* p, enumQSO was, int slot);
    bool oeffneProjekt(TdbProject* p, enumQSO was, TdbTreiber*& TreiberLocal, enumTreiberTyp TreiberTyp);
    bool oeffneFest(TdbProject* p, enumQSO was, TdbTreiber*& TreiberLocal, enumTreiberTyp TreiberTyp);
};

ToDatQSO& DatQSO();

// The logbook number a project's tables are named with: a label project's the current
// project's, an evaluation's the one it evaluates, any other its own.
std::int32_t LogbuchNummer(TdbProject* p, enumQSO was);
