// TdbPrefixBase: the record object of one prefix table. It binds a table object of the
// table layer to one kind of prefix table (prefixtables.h), keeps the record of that kind
// as read (iRec...) and as edited (neuRec...), and offers typed getters and setters on
// the edited record, writing, adding and clearing. Everything outside the table layer
// reaches the prefix tables through its descendant TdbPrefix (prefixtable.h).
//
// Getters answer the empty text, 0, false or the zero character for a kind that lacks
// the field; setters cut texts to the field and do nothing for such a kind.
#pragma once

#include "reference/prefixrecord.h"
#include "reference/prefixtables.h"
#include "store/dbbase.h"

#include <cstdint>
#include <optional>
#include <string>

class TdbPrefixBase : public TdbBase {
public:
    // Opens the table of the kind when this object has no handle yet (over SQLite every
    // object opens its own handle and closes it when freed).
    TdbPrefixBase(enumPrefix Typ, enumTreiberTyp TreiberTyp);
    ~TdbPrefixBase() override;

    TdbTreiber* getDB() override;
    void reload_(bool updateNeuRec, bool updateIRec, bool erzwingen) override;
    bool Finde(const std::string& was, int index, bool updateNeuRec, enumDBLimitTyp dbLimit,
               const SQLZusatz& SQLZusatz_ = {}) override;
    // index 0: the main key of the kind.
    bool Erste(int index, enumDBLimitTyp dbLimit, const SQLZusatz& SQLZusatz_ = {}) override;
    std::string getHauptKeyStr() override;
    std::uint8_t getHauptKeyNr() override;

    // Writes the edited record over the current row; on success it becomes the current record.
    bool Change(enumDBChangeTyp Fast);
    // Adds the edited record as a new row and takes the number the table gave it.
    bool Add(enumDBAddTyp Fast);
    // Clears the handle's buffer and both records.
    void Clear();
    enumPrefix GetTyp() const { return Typ; }

    // ---- Field accessors (edited record) ----------------------------------------------
    std::string Prefix() const;
    void SetPrefix(const std::string& s);
    std::string DXCC() const;
    void SetDXCC(const std::string& s);
    std::string DXCC2() const;
    void SetDXCC2(const std::string& s);
    std::string DXCC3() const;
    void SetDXCC3(const std::string& s);
    std::string wiePref() const;
    void SetwiePref(const std::string& s);
    std::string Country() const;
    void SetCountry(const std::string& s);
    std::string Continent() const;
    void SetContinent(const std::string& s);
    std::string WAE() const;
    void SetWAE(const std::string& s);
    std::string Loc() const;
    void SetLoc(const std::string& s);
    std::string Menue() const;
    void SetMenue(const std::string& s);
    std::string Bemerk() const;
    void SetBemerk(const std::string& s);
    std::string WAZ() const;
    void SetWAZ(const std::string& s);
    std::string ITU() const;
    void SetITU(const std::string& s);
    std::string QSLBureau() const;
    void SetQSLBureau(const std::string& s);
    char VonChar() const;
    void SetVonChar(char c);
    char IstPref() const;
    void SetIstPref(char c);
    char Sel() const;
    void SetSel(char c);
    bool InOff() const;
    void SetInOff(bool b);
    std::int32_t seit() const;
    void SetSeit(std::int32_t i);
    std::int32_t bis() const;
    void SetBis(std::int32_t i);
    std::int32_t DXCC2bis() const;
    void SetDXCC2Bis(std::int32_t i);
    std::int32_t DXCC3bis() const;
    void SetDXCC3Bis(std::int32_t i);
    std::int32_t ADIFNr() const;
    void SetADIFNr(std::int32_t i);
    std::int32_t autore() const;
    void setAutore(std::int32_t i);
    std::int32_t Nummer() const;
    std::int32_t PosOffsetX() const;
    void SetPosOffsetX(std::int32_t i);
    std::int32_t PosOffsetY() const;
    void SetPosOffsetY(std::int32_t i);
    std::int32_t Groesse() const;
    void SetGroesse(std::int32_t i);
    double Long() const;
    void SetLong(double d);
    double Lat() const;
    void SetLat(double d);
    std::uint8_t Farbe() const;
    void SetFarbe(std::uint8_t b);

    enumPrefix Typ;
    bool mitopendb = false;
    TPrefix iRecPrefix{}, neuRecPrefix{};
    TPrefixEig iRecPrefixEig{}, neuRecPrefixEig{};
    TPrefixPos iRecPrefixPos{}, neuRecPrefixPos{};
    TADIF iRecADIF{}, neuRecADIF{};

protected:
    bool istHaupt() const { return Typ == ePrefix || Typ == ePrefixAll; }
    bool istEigen() const { return Typ == ePrefixEig || Typ == ePrefixSpecial; }
    // The edited and the current record of the kind as bytes (nullptr for an unknown kind).
    void* neuRec();
    void* iRec();
    std::size_t satzGroesse() const;

    // A search answered from a copy of the table in memory leaves the table handle where
    // it was; the search is noted here and run on the handle the moment anything uses
    // the handle, so the handle always stands where the search put it. The records are
    // not touched by that late run.
    struct Nachholen {
        std::uint8_t index = 1;
        std::string wert;
        SQLZusatz zusatz;
        bool finde = false; // an exact find instead of an "equal or greater" search
    };
    void merkeNachholen(Nachholen n) { nachholen_ = std::move(n); }
    // Counts every move of the object and every change of its records by a search or a
    // copy, so a cached answer can tell whether the object still stands where it left it.
    std::uint64_t lage_ = 0;
    void vergissNachholen() { nachholen_.reset(); }
    // Positions the handle as asked, records untouched.
    static bool positioniere(TdbTreiber* db, const Nachholen& n, enumDBLimitTyp dbLimit);

private:
    std::optional<Nachholen> nachholen_;
};
