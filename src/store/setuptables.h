// The four settings tables of "usereinstellungen.db": "VOSETUP" (TSetupVo), "VOSETUP2"
// (TSetupVoZus), "REVUZADIZID" (TSetupVl) and "VCSETUP" (TSetupVa). Each holds one row:
// the record number in the column autore and the whole record in the BLOB column Rec.
// ToDatSetup opens and closes them (one process-wide opener: DatSetup()); a TdbSetup
// reads, edits and writes the record of one of them. Records are read whole and written
// whole, so every byte this program does not interpret passes through unchanged.
#pragma once

#include "store/datbase.h"
#include "store/dbbase.h"
#include "store/setuprecords.h"

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

// A set of settings tables.
class enumsetSetup {
public:
    constexpr enumsetSetup() = default;
    constexpr enumsetSetup(std::initializer_list<enumSetup> l) {
        for (enumSetup e : l) bits_ |= 1u << e;
    }
    constexpr bool enthaelt(enumSetup e) const { return (bits_ >> e & 1u) != 0; }

private:
    unsigned bits_ = 0;
};

class ToDatSetup : public ToDatBase {
public:
    ToDatSetup() = default;
    ~ToDatSetup() override;
    ToDatSetup(const ToDatSetup&) = delete;
    ToDatSetup& operator=(const ToDatSetup&) = delete;

    // Opens the tables of `was` in the order Vo, Va, Vl, VoZus and stops at the first
    // that fails; true when none failed. TreiberLocal receives the SQLite driver (a
    // handle that already holds one, or the dummy of the table layer, counts as open).
    bool Open__(enumsetSetup was, TdbTreiber*& TreiberLocal, enumTreiberTyp TreiberTyp);
    // Closes the tables of `was` in the order Vo, VoZus, Vl, Va.
    void Close__(enumsetSetup was, bool closekomplett, TdbTreiber*& TreiberLocal, enumTreiberTyp TreiberTyp);
    // The handle of a table: on SQLite the caller's TreiberLocal, otherwise the shared
    // handle; nullptr when it holds no driver of that type.
    TdbTreiber* GetDB(enumSetup was, enumTreiberTyp TreiberTyp, TdbTreiber* TreiberLocal, bool TestTreiber);
    static std::string GetDatName(enumSetup was);
    // Opens and closes the tables with the dummy handle; answers whether they opened.
    bool TestOpen(enumsetSetup was);

    // The shared handles (ISAM), created on first open.
    TdbTreiber* dbTreiberSetupVo = nullptr;
    TdbTreiber* dbTreiberSetupVoZus = nullptr;
    TdbTreiber* dbTreiberSetupVA = nullptr;
    TdbTreiber* dbTreiberSetupVL = nullptr;

private:
    bool oeffne(enumSetup was, TdbTreiber*& TreiberLocal, enumTreiberTyp TreiberTyp);
    TdbTreiber*& geteilt(enumSetup was);
};

// The process-wide opener of the settings tables.
ToDatSetup& DatSetup();

// The column definitions and the column mapper of the settings tables (the mapper
// copies only the record number; the record travels whole in Rec).
const std::vector<std::string>& SetupSpalten();
void SetupFelderZuordnen(void* WorkBuffer, TSqliteFelder& Felder, bool InBuffer, TSqLiteDriver* SQLTreiber);

class TdbSetupBase : public TdbBase {
public:
    // Opens its table unless the handle already holds it.
    TdbSetupBase(enumSetup Typ, enumTreiberTyp TreiberTyp);
    ~TdbSetupBase() override;

    TdbTreiber* getDB() override;
    void reload_(bool updateNeuRec, bool updateIRec, bool erzwingen) override;
    std::string getHauptKeyStr() override;
    std::uint8_t getHauptKeyNr() override { return 1; }

    // Writes the edited record over the current row.
    bool Change(enumDBChangeTyp Fast);
    // Adds the edited record as a new row and takes the number the driver assigned.
    bool Add();
    // Both records of its kind become zero bytes.
    void Clear();

    enumSetup GetTyp() const { return Typ; }
    // Copies of the edited records.
    TSetupVo getRecVO() const { return paare_->vo.neu; }
    TSetupVoZus getRecVOZus() const { return paare_->voZus.neu; }
    TSetupVa getRecVA() const { return paare_->va.neu; }
    TSetupVl getRecVL() const { return paare_->vl.neu; }
    // The read and the edited record become r, when r is of the object's kind.
    void setRec(const TSetupVo& r);
    void setRec(const TSetupVoZus& r);
    void setRec(const TSetupVa& r);
    void setRec(const TSetupVl& r);

    // This object opened its table and closes it when it goes.
    bool mitopendb = false;

private:
    template <class R>
    struct Paar {
        R i{};   // as read
        R neu{}; // as edited
    };
    struct Paare {
        Paar<TSetupVo> vo;
        Paar<TSetupVoZus> voZus;
        Paar<TSetupVa> va;
        Paar<TSetupVl> vl;
    };
    // The bytes of the object's own pair.
    std::uint8_t* iRec();
    std::uint8_t* neuRec();
    std::size_t groesse() const { return kSetupSatzGroessen[Typ]; }

    enumSetup Typ;
    std::unique_ptr<Paare> paare_ = std::make_unique<Paare>();
};

class TdbSetup : public TdbSetupBase {
public:
    using TdbSetupBase::TdbSetupBase;
};
