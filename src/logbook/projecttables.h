// The tables whose rows are projects in the wide sense: logbook definitions ("VO6PRO",
// and "VOPRO" of the older program version), award evaluations ("VODIPA") and their
// notes ("VODIPAN"), QSL label projects, templates, examples and temporary label tables
// and the notes of labels and templates. ToDatProject (one process-wide object,
// DatProject()) opens and closes them by kind.
//
// Per table there is a key builder (key texts of the old ISAM files) and a column mapper
// (the key columns written from the record; on reading only the record number goes
// back into the record, the record itself comes from "Rec").
#pragma once

#include "logbook/projectview.h"
#include "store/columns.h"
#include "store/datbase.h"
#include "store/enums.h"
#include "store/keys.h"
#include "store/treiber.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

// A set of project kinds (bit 2^kind).
class enumsetProject {
public:
    constexpr enumsetProject() = default;
    constexpr enumsetProject(std::initializer_list<enumProject> kinds) {
        for (enumProject k : kinds) bits_ = static_cast<std::uint16_t>(bits_ | (1u << k));
    }
    constexpr bool contains(enumProject k) const { return (bits_ >> k) & 1u; }
    constexpr std::uint16_t bits() const { return bits_; }

private:
    std::uint16_t bits_ = 0;
};

enum enumLELayoutMode : std::uint8_t { eLELayoutStd, eLELayoutPapier, eLELayoutXPress };
enum enumLEFenster : std::uint8_t {
    efNone,
    efEingabe,
    efLog,
    efRunde,
    efWeitere,
    efCluster,
    efStat,
    efSat,
    efKarte,
    efQuickCheck,
    efSchnelleingabe,
    efWebBrowserHaupt1,
    efWebBrowserHaupt2
};

// Record sizes of the kinds: the whole record and its fixed part (equal: fixed length).
int ProjectSatzGroesse(enumProject was);
int ProjectFesterTeil(enumProject was);

// Key builders (ISAM): the key text of key KeyNr of a record; empty for a key number
// the table does not have.
IFDKeyStr BuildKeyProject(const void* rec, int KeyNr);
IFDKeyStr BuildKeyProjectVo2(const void* rec, int KeyNr);
IFDKeyStr BuildKeyAuswertung(const void* rec, int KeyNr);
IFDKeyStr BuildKeyLabel(const void* rec, int KeyNr);
IFDKeyStr BuildKeyNotiz(const void* rec, int KeyNr);
IFDKeyStr BuildKeyVorlageNotiz(const void* rec, int KeyNr);

// Column mappers (SQLite).
void ZuordnenProject(void* rec, TSqliteFelder& Felder, bool InBuffer, TSqLiteDriver* drv);
void ZuordnenProjectVo2(void* rec, TSqliteFelder& Felder, bool InBuffer, TSqLiteDriver* drv);
void ZuordnenAuswertung(void* rec, TSqliteFelder& Felder, bool InBuffer, TSqLiteDriver* drv);
void ZuordnenLabel(void* rec, TSqliteFelder& Felder, bool InBuffer, TSqLiteDriver* drv);
void ZuordnenNotiz(void* rec, TSqliteFelder& Felder, bool InBuffer, TSqLiteDriver* drv);

// Key list and column definitions of a kind.
ToKeys ProjectKeys(enumProject was);
const std::vector<std::string>& ProjectSpalten(enumProject was);

class ToDatProject : public ToDatBase {
public:
    ToDatProject() = default;
    ~ToDatProject() override;
    ToDatProject(const ToDatProject&) = delete;
    ToDatProject& operator=(const ToDatProject&) = delete;

    // Opens the kinds of the set in the fixed order, each only while every earlier one
    // opened; Nr numbers the temporary label table. Under SQLite the table goes into
    // TreiberLocal. "VO6PRO" opens once, in the in-memory database when the set holds
    // eProjectProjectTemp.
    bool Open(enumsetProject was, TdbTreiber*& TreiberLocal, std::uint8_t Nr, enumTreiberTyp TreiberTyp);
    void Close(enumsetProject was, bool closekomplett, TdbTreiber*& TreiberLocal, enumTreiberTyp TreiberTyp);
    // Under SQLite the caller's TreiberLocal, otherwise the kind's handle; nullptr when
    // that handle holds no driver of the type.
    TdbTreiber* GetDB(enumProject was, enumTreiberTyp TreiberTyp, TdbTreiber*& TreiberLocal, bool TestTreiber);
    // The table name of a kind ("VOLTEMP" without number); empty above eProjectProjectTemp.
    static std::string GetDatName(int was);
    // The repair passes over the label tables; nothing while one runs.
    void Korrektur(enumDBKorrektur eK, enumsetProject was, enumTreiberTyp TreiberTyp, TdbTreiber*& TreiberLocal);

    bool inKorrektur = false;
    TdbTreiber* dbTreiberProject = nullptr;
    TdbTreiber* dbTreiberProjectVo2 = nullptr;
    TdbTreiber* dbTreiberAuswertung = nullptr;
    TdbTreiber* dbTreiberAuswertungNotiz = nullptr;
    TdbTreiber* dbTreiberLabel = nullptr;
    TdbTreiber* dbTreiberLabelTemp = nullptr;
    TdbTreiber* dbTreiberLabelBsp = nullptr;
    TdbTreiber* dbTreiberLabelVorlage = nullptr;
    TdbTreiber* dbTreiberLabelVorlage2 = nullptr;
    TdbTreiber* dbTreiberLabelNotiz = nullptr;
    TdbTreiber* dbTreiberVorlageNotiz = nullptr;

private:
    TdbTreiber** handle(int was);
    // One kind: false when initTreiber failed.
    bool oeffne(enumProject was, bool temp, TdbTreiber*& TreiberLocal, std::uint8_t Nr, enumTreiberTyp TreiberTyp);
};

// The process-wide project table manager.
ToDatProject& DatProject();
