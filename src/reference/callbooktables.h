// The tables of the call book and ToDatCall, the process-wide manager that opens and
// closes them: "VO6CALL"/"VO5CALL2" (call data, daten.db), "VO6CBUCH"/"VO5CBUCH2" (the
// user's call book) and "VOCNOTE" (call notes, usercalls.db), "VOCCL" (contest
// call-to-locator list, contest.db), "VOCBUCH" and "VOCALL" (older generations,
// userimport.db; read when old files are taken over).
//
// Per record kind there is a key builder (key texts of the old ISAM files) and a column
// mapper (the row's key columns written from the record; on reading, the call column
// back into the record). Record access by call is TdbCall (callbook.h).
#pragma once

#include "reference/callbookrecords.h"
#include "store/columns.h"
#include "store/datbase.h"
#include "store/enums.h"
#include "store/keys.h"
#include "store/setups.h"
#include "store/treiber.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// Key builders (ISAM): the key text of key KeyNr of a record; empty for a key number
// the table does not have.
IFDKeyStr BuildKeyCallbuch(const void* rec, int KeyNr);
IFDKeyStr BuildKeyCallDat(const void* rec, int KeyNr);
IFDKeyStr BuildKeyCallNotiz(const void* rec, int KeyNr);
IFDKeyStr BuildKeyContCallLoc(const void* rec, int KeyNr);
IFDKeyStr BuildKeyCallbuchK2000(const void* rec, int KeyNr);
IFDKeyStr BuildKeyCallVo2(const void* rec, int KeyNr);

// Column mappers (SQLite): InBuffer false writes the columns from the record, true
// copies the call column into the record read from "Rec".
void ZuordnenCallbuch(void* rec, TSqliteFelder& Felder, bool InBuffer, TSqLiteDriver* drv);
void ZuordnenCallDat(void* rec, TSqliteFelder& Felder, bool InBuffer, TSqLiteDriver* drv);
void ZuordnenCallNotiz(void* rec, TSqliteFelder& Felder, bool InBuffer, TSqLiteDriver* drv);
void ZuordnenContCallLoc(void* rec, TSqliteFelder& Felder, bool InBuffer, TSqLiteDriver* drv);
void ZuordnenCallbuchK2000(void* rec, TSqliteFelder& Felder, bool InBuffer, TSqLiteDriver* drv);
void ZuordnenCallVo2(void* rec, TSqliteFelder& Felder, bool InBuffer, TSqLiteDriver* drv);

// How one table is opened: everything initTreiber needs besides the handles.
struct TCallTabelle {
    enumCall kind;
    const char* name;
    int sizeRec;    // the whole record
    int sizeVarRec; // the fixed part (below sizeRec: variable length)
    std::string ToSetupDirs::*ordner; // the folder of the settings the table lies in
    enumTreiberTabelleGruppe gruppe;
    bool netz;
    enumDBKonvertTyp konvert;
};
// The eight tables in the order they are opened and closed.
const std::array<TCallTabelle, 8>& CallTabellen();
// Key list and column definitions of a table kind (empty for eCallHGUpd).
const ToKeys& CallKeys(enumCall was);
const std::vector<std::string>& CallSpalten(enumCall was);
// The size of the stored record of a kind (2023 for the call data kinds and eCallHGUpd).
int CallSatzGroesse(enumCall was);

class ToDatCall : public ToDatBase {
public:
    ToDatCall() = default;
    ~ToDatCall() override;
    ToDatCall(const ToDatCall&) = delete;
    ToDatCall& operator=(const ToDatCall&) = delete;

    // Opens the tables of the set in the fixed order, each only while every earlier
    // one opened; true when all opened. Under SQLite the table goes into TreiberLocal.
    bool Open(enumsetCall was, TdbTreiber*& TreiberLocal, enumTreiberTyp TreiberTyp);
    // Closes the tables of the set (komplett also frees the shared handles).
    void Close(enumsetCall was, bool closekomplett, TdbTreiber*& TreiberLocal, enumTreiberTyp TreiberTyp);
    // The table name of a kind; empty for eCallHGUpd.
    static std::string GetDatName(enumCall was);
    // The handle to use: under SQLite the caller's TreiberLocal, otherwise the table's
    // shared handle; nullptr when that handle holds no driver of the type.
    TdbTreiber* GetDB(enumCall was, enumTreiberTyp TreiberTyp, TdbTreiber* TreiberLocal);

    TdbTreiber* dbTreiberCallBuch = nullptr;
    TdbTreiber* dbTreiberCallBuch2 = nullptr;
    TdbTreiber* dbTreiberCallBuchVo2 = nullptr;
    TdbTreiber* dbTreiberCallVo2 = nullptr;
    TdbTreiber* dbTreiberContCallLoc = nullptr;
    TdbTreiber* dbTreiberCallNotiz = nullptr;
    TdbTreiber* dbTreiberCall = nullptr;
    TdbTreiber* dbTreiberCall2 = nullptr;

private:
    // The shared handle slot of a kind; nullptr for eCallHGUpd.
    TdbTreiber** handle(enumCall was);
};

// The process-wide call-book table manager.
ToDatCall& DatCall();
