// Record access to one call-book table: find the entry of a callsign, read and change
// its fields through named accessors, add a new entry. Callers make a TdbCall for one
// table kind, use it and free it again; the object opens its table when no handle for
// it is open yet and closes it again when it is freed.
//
// The object keeps two records of its kind: the current record (as the table holds it
// at the object's position) and the edit record, which the accessors read and write and
// which Change and Add store. A setter changes nothing in the table until then.
#pragma once

#include "reference/callbookrecords.h"
#include "reference/callbooktables.h"
#include "store/dbbase.h"

#include <cstdint>
#include <string>

// The named fields of the call-book kinds; which code or fixed field each one is for a
// kind is the accessor table in callbook.cpp.
enum class CallFeld : std::uint8_t {
    DIG, AGCW, ExCall, Kennung, Name, MF, DOK, ExCall2, ExCall3, Loc, GebDatum, EMailwww, Mitglied, GebJahr,
    M1, M2, M3, M4, M5, M6, M7, M8, M9, M10, LDK, QTH, QSLvia, CallBem,
    Op1, Op2, Op3, Op4, Op5, Op6, Op7, Op8, Op9, Op10
};

class TdbCallBase : public TdbBase {
public:
    // Opens the table of the kind when no handle for it is open.
    TdbCallBase(enumCall Typ, enumTreiberTyp TreiberTyp);
    ~TdbCallBase() override;

    TdbTreiber* getDB() override;
    bool Finde(const std::string& was, int index, bool updateNeuRec, enumDBLimitTyp dbLimit,
               const SQLZusatz& SQLZusatz_ = {}) override;
    void reload_(bool updateNeuRec, bool updateIRec, bool erzwingen) override;
    bool Erste(int index, enumDBLimitTyp dbLimit, const SQLZusatz& SQLZusatz_ = {}) override;
    bool Letzte(int index, enumDBLimitTyp dbLimit) override;
    std::string getHauptKeyStr() override;
    std::uint8_t getHauptKeyNr() override { return 1; }
    // A bulk phase that starts on an empty call data or call book table keeps only the
    // call index up to date while it runs and builds the other indexes once at its end
    // (inside the same transaction), which makes filling a table several times faster.
    bool IndexeAufschiebbar() const override;

    // Stores the edit record over the current entry / as a new entry.
    virtual bool Change(enumDBChangeTyp Fast);
    virtual bool Add(enumDBAddTyp Fast);
    // Clears the driver's buffer and zeroes both records of the kind.
    void Clear();
    enumCall getTyp() const { return Typ; }
    std::int32_t Loc1() const { return 0; }

    // A field of the edit record: empty (getter) or nothing (setter) for a kind that
    // does not have it.
    std::string Feld(CallFeld f) const;
    void SetFeld(CallFeld f, const std::string& s);

    std::string DIG() const { return Feld(CallFeld::DIG); }
    void SetDIG(const std::string& s) { SetFeld(CallFeld::DIG, s); }
    std::string AGCW() const { return Feld(CallFeld::AGCW); }
    void SetAGCW(const std::string& s) { SetFeld(CallFeld::AGCW, s); }
    std::string ExCall() const { return Feld(CallFeld::ExCall); }
    void SetExCall(const std::string& s) { SetFeld(CallFeld::ExCall, s); }
    std::string Kennung() const { return Feld(CallFeld::Kennung); }
    void SetKennung(const std::string& s) { SetFeld(CallFeld::Kennung, s); }
    std::string Name() const { return Feld(CallFeld::Name); }
    void SetName(const std::string& s) { SetFeld(CallFeld::Name, s); }
    std::string MF() const { return Feld(CallFeld::MF); }
    void SetMF(const std::string& s) { SetFeld(CallFeld::MF, s); }
    std::string DOK() const { return Feld(CallFeld::DOK); }
    void SetDOK(const std::string& s) { SetFeld(CallFeld::DOK, s); }
    std::string ExCall2() const { return Feld(CallFeld::ExCall2); }
    void SetExCall2(const std::string& s) { SetFeld(CallFeld::ExCall2, s); }
    std::string ExCall3() const { return Feld(CallFeld::ExCall3); }
    void SetExCall3(const std::string& s) { SetFeld(CallFeld::ExCall3, s); }
    std::string Loc() const { return Feld(CallFeld::Loc); }
    void SetLoc(const std::string& s) { SetFeld(CallFeld::Loc, s); }
    // Empty for the stored placeholders "01.01.1600", "00.01.1600" and "2000".
    std::string GebDatum() const;
    void SetGebDatum(const std::string& s) { SetFeld(CallFeld::GebDatum, s); }
    std::string EMailwww() const { return Feld(CallFeld::EMailwww); }
    void SetEMailwww(const std::string& s) { SetFeld(CallFeld::EMailwww, s); }
    std::string Mitglied() const { return Feld(CallFeld::Mitglied); }
    void SetMitglied(const std::string& s) { SetFeld(CallFeld::Mitglied, s); }
    std::string GebJahr() const { return Feld(CallFeld::GebJahr); }
    void SetGebJahr(const std::string& s) { SetFeld(CallFeld::GebJahr, s); }
    std::string M1() const { return Feld(CallFeld::M1); }
    void SetM1(const std::string& s) { SetFeld(CallFeld::M1, s); }
    std::string M2() const { return Feld(CallFeld::M2); }
    void SetM2(const std::string& s) { SetFeld(CallFeld::M2, s); }
    std::string M3() const { return Feld(CallFeld::M3); }
    void SetM3(const std::string& s) { SetFeld(CallFeld::M3, s); }
    std::string M4() const { return Feld(CallFeld::M4); }
    void SetM4(const std::string& s) { SetFeld(CallFeld::M4, s); }
    std::string M5() const { return Feld(CallFeld::M5); }
    void SetM5(const std::string& s) { SetFeld(CallFeld::M5, s); }
    std::string M6() const { return Feld(CallFeld::M6); }
    void SetM6(const std::string& s) { SetFeld(CallFeld::M6, s); }
    std::string M7() const { return Feld(CallFeld::M7); }
    void SetM7(const std::string& s) { SetFeld(CallFeld::M7, s); }
    std::string M8() const { return Feld(CallFeld::M8); }
    void SetM8(const std::string& s) { SetFeld(CallFeld::M8, s); }
    std::string M9() const { return Feld(CallFeld::M9); }
    void SetM9(const std::string& s) { SetFeld(CallFeld::M9, s); }
    std::string M10() const { return Feld(CallFeld::M10); }
    void SetM10(const std::string& s) { SetFeld(CallFeld::M10, s); }
    std::string LDK() const { return Feld(CallFeld::LDK); }
    void SetLDK(const std::string& s) { SetFeld(CallFeld::LDK, s); }
    std::string QTH() const { return Feld(CallFeld::QTH); }
    void SetQTH(const std::string& s) { SetFeld(CallFeld::QTH, s); }
    std::string QSLvia() const { return Feld(CallFeld::QSLvia); }
    void SetQSLvia(const std::string& s) { SetFeld(CallFeld::QSLvia, s); }
    std::string CallBem() const { return Feld(CallFeld::CallBem); }
    void SetCallBem(const std::string& s) { SetFeld(CallFeld::CallBem, s); }
    std::string Op1() const { return Feld(CallFeld::Op1); }
    void SetOp1(const std::string& s) { SetFeld(CallFeld::Op1, s); }
    std::string Op2() const { return Feld(CallFeld::Op2); }
    void SetOp2(const std::string& s) { SetFeld(CallFeld::Op2, s); }
    std::string Op3() const { return Feld(CallFeld::Op3); }
    void SetOp3(const std::string& s) { SetFeld(CallFeld::Op3, s); }
    std::string Op4() const { return Feld(CallFeld::Op4); }
    void SetOp4(const std::string& s) { SetFeld(CallFeld::Op4, s); }
    std::string Op5() const { return Feld(CallFeld::Op5); }
    void SetOp5(const std::string& s) { SetFeld(CallFeld::Op5, s); }
    std::string Op6() const { return Feld(CallFeld::Op6); }
    void SetOp6(const std::string& s) { SetFeld(CallFeld::Op6, s); }
    std::string Op7() const { return Feld(CallFeld::Op7); }
    void SetOp7(const std::string& s) { SetFeld(CallFeld::Op7, s); }
    std::string Op8() const { return Feld(CallFeld::Op8); }
    void SetOp8(const std::string& s) { SetFeld(CallFeld::Op8, s); }
    std::string Op9() const { return Feld(CallFeld::Op9); }
    void SetOp9(const std::string& s) { SetFeld(CallFeld::Op9, s); }
    std::string Op10() const { return Feld(CallFeld::Op10); }
    void SetOp10(const std::string& s) { SetFeld(CallFeld::Op10, s); }

    // The call of the edit record (the call notes: cnCall). SetCall stores it upper-case.
    std::string Call() const;
    void SetCall(const std::string& s);
    // The note of a call note (other kinds: empty / nothing): up to 282 characters,
    // followed in the record by character 26 as end mark.
    std::string Notiz() const;
    void SetNotiz(const std::string& s);

    // The records; only the pair of the object's kind is used.
    TCallBuchK2000 iRecCBVo2{};
    TCallbuch iRecCB{};
    TCallNotiz iRecCBNotiz{};
    CallVo2Dat iRecHGVo2{};
    TContCallLoc iRecContLoc{};
    CallVo2Dat neuRecHGVo2{};
    TContCallLoc neuRecContLoc{};
    CallDat iRecHG{};
    TCallBuchK2000 neuRecCBVo2{};
    TCallbuch neuRecCB{};
    TCallNotiz neuRecCBNotiz{};
    CallDat neuRecHG{};

protected:
    enumCall Typ;
    // The object opened its table itself and closes it when freed.
    bool mitopendb = false;

    // The current and the edit record of the kind, and their size.
    void* iRec();
    void* neuRec();
    const void* neuRec() const;
    // Bytes written: the used block plus its header for the kinds with a block,
    // the whole record otherwise.
    int schreibLaenge() const;
    // The call field of the kind in the current (aktuell) or the edit record, the
    // contest list's call included.
    std::string satzCall(bool aktuell) const;
    // Before a positioning on a key other than the call: the indexes a bulk phase put
    // off are built first.
    void brauchtKey(int index);

private:
    // The row (SQLite row id) the object's records belong to; -1 when none.
    int refNr_ = -1;
};

class TdbCall : public TdbCallBase {
public:
    // Version is kept for the callers of the suite and not used.
    TdbCall(enumCall aTyp, enumTreiberTyp TreiberTyp, enumDBFlushMode flush, const std::string& Version = {});

    // Positions on the entry of call s (key 1) and loads both records; an empty s
    // clears the driver's buffer and answers false.
    bool FindeCall(const std::string& s);
    // The first entry whose call is not below s. s is a plain value: "%" and "_" in it
    // are characters, never patterns.
    bool SearchCall(const std::string& s, enumDBSearch gleich);
    // Call data only: the first entry whose birth-date key is not below s.
    bool SearchGebDatum(const std::string& s, enumDBLimitTyp dbLimit, enumDBSearch gleich);
    // Call tables have no record number key.
    bool FindeAutore(std::int32_t) { return false; }
    // Refuse an entry without a call; store with the object's flush mode.
    bool Add(enumDBAddTyp Fast) override;
    bool Change(enumDBChangeTyp Fast) override;
    // Copies a call-data entry from another call-data object (kinds eCallHG and
    // eCallHGUpd only).
    bool copyFrom(TdbBase* d, enumDBcopyWie wie, bool schnell);

    enumDBFlushMode flush;

private:
    // Exact "not below" search on one key, the value always bound as a plain value.
    bool sucheAb(const std::string& s, int key, enumDBLimitTyp dbLimit, enumDBSearch gleich);
};
