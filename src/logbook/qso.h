// Record access to the QSO tables. TdbQSOBase holds one table kind of one project: the
// record as last read and as edited, copied to and from the driver's buffer, written by
// Change and Add. TdbQSO adds the list kind it serves, the sort keys and their key
// numbers in the project's table, the searches by call, date, time and the other sort
// keys, field access by field code with the QSL marks, and the QSO counts the project
// keeps.
#pragma once

#include "logbook/project.h"
#include "logbook/qsoobject.h"
#include "logbook/qsotables.h"
#include "store/dbbase.h"

#include <cstdint>
#include <memory>
#include <string>

class TdbCall;

class TdbQSOBase : public TdbBase, public IQSOObjekt {
public:
    // Opens the kind for the project unless a handle is reachable.
    TdbQSOBase(TdbProject* dbProject, enumQSO Typ, const std::string& DName, enumTreiberTyp TreiberTyp, bool keinTest);
    ~TdbQSOBase() override;

    TdbTreiber* getDB() override;
    void reload_(bool updateNeuRec, bool updateIRec, bool erzwingen) override;
    // The main key of the record as last read (see the table kinds).
    std::string getHauptKeyStr() override;
    std::uint8_t getHauptKeyNr() override { return Typ == eQSOLK2000 || Typ == eQSOQK2000 ? 2 : 1; }

    virtual bool Change(enumDBChangeTyp Fast);
    virtual bool Add(enumDBAddTyp Fast);
    virtual void Clear();

    enumQSO GetTyp() const { return Typ; }
    TdbProject* getdbProject() const { return dbProject; }

    // Old store only (nothing otherwise): the object works for the rest of its life in
    // the shared driver's record buffer of the logbook; its writes and clears act on
    // that buffer directly. The argument is not looked at.
    void LockDB(bool lock);
    // The current packed record: the edited record, or the driver's buffer (old store:
    // after LockDB, and for the logbook kind; nullptr for other kinds).
    TLogbuchVl* GetDBRec();

    // IQSOObjekt: the edited records.
    const TLogbuchVl& getRecVo3() const override { return *aktRec(); }
    void setRec(const TLogbuchVl& r) override;
    const TLogBuchK2000& getRecK2000() const override { return *neuRecK2000; }
    void setRec(const TLogBuchK2000& r) override;
    std::int32_t getAutore() const override { return aktRec()->autore; }
    std::string getQSOK2000(int position, const std::string& format, bool& IstDatum, std::int32_t& IstDatumWert) override;

    TQSLvia getRecQSLviaVo2() const { return *neuRecQSLviaVo2; }
    TLogNotiz& neuLogNotiz() { return *neuRecLognotiz; }
    TQSLvia& neuQSLvia() { return *neuRecQSLviaVo2; }
    TLogbuchVl& neuVo3() { return *neuRecVo3; }
    const TLogbuchVl& iVo3() const { return *iRecVo3; }
    char Abgleich() const;
    void setAbgleich(char c);
    // The note text: up to the first #0 or #26, at most 282 characters.
    std::string getLogNotiz() const;

protected:
    enumQSO Typ;
    bool mitopendb = false;
    bool ohnegetDBMeldung = false;
    bool keintest;
    TdbProject* dbProject;
    std::unique_ptr<TLogbuchVl> iRecVo3, neuRecVo3;
    std::unique_ptr<TLogBuchK2000> iRecK2000, neuRecK2000;
    std::unique_ptr<TQSLvia> iRecQSLviaVo2, neuRecQSLviaVo2;
    std::unique_ptr<TLogNotiz> iRecLognotiz, neuRecLognotiz;
    int refNr_ = -1;
    TdbTreiber* LockedDrv = nullptr;
    TLogbuchVl* LockedRec = nullptr;
    // The current packed record (the driver's buffer after LockDB).
    TLogbuchVl* aktRec() const { return LockedRec ? LockedRec : neuRecVo3.get(); }
    // Record length of a write from the locked buffer.
    int gesperrteLaenge() const;

    void* iRec();
    void* neuRec();
    int satzLaenge() const;
    bool gepackt() const;
};

// The QSL manager of a QSO (datum "dd.mm.yyyy", zeit "hh:mm" or "hh:mm:ss") from the
// current project's manager table; with mitCallbuch, when the table has none, the call
// book's manager of the base call. False when neither has one.
bool LogbuchQSLvia(const std::string& call, const std::string& datum, const std::string& zeit, std::string& ergebnis,
                   bool mitCallbuch);

// The sort keys of the QSO tables.
enum enumSchluessel : std::uint8_t {
    eKAll,
    eKDatum,
    eKCall,
    eKDOK,
    eKDXCC,
    eKWAE,
    eKState,
    eKLoc,
    eKCounty,
    eKCQZ,
    eKCont,
    eKIOTA,
    eKDxccQSLrBCMCDatum,
    eKDxccQSLrMCBCDatum,
    eKSpecial,
    eKLDK,
    eKITU,
    eKLog1,
    eKLog2,
    eKLog3,
    eKLog4,
    eKLog5,
    eKLog6,
    eKLog7,
    eKLog8,
    eKLog9,
    eKLog10,
    eKDatumESC
};

class TdbQSO : public TdbQSOBase {
public:
    TdbQSO(TdbProject* dbProject, enumQSO aTyp, enumDBFlushMode flush, const std::string& DName,
           enumTreiberTyp TreiberTyp, bool keinTest);
    TdbQSO(TdbProject* dbProject, enumLbWas eLbWas, enumDBFlushMode flush, const std::string& DName,
           enumTreiberTyp TreiberTyp, bool keinTest);

    enumLbWas getLbWas() const { return eLbWas_; }
    enumDBFlushMode getFlush() const { return flush; }
    void setFlush(enumDBFlushMode e) { flush = e; }
    enumProject getProjectTyp() const { return dbProject->GetTyp(); }

    // ---- Sort keys and searches ----------------------------------------------------------
    // The key number of a sort key in the project's table; 0 when it has none.
    std::uint8_t Schluessel2key(enumSchluessel e);
    bool Erste(enumSchluessel e, enumDBLimitTyp dbLimit, const SQLZusatz& z = {});
    bool Letzte(enumSchluessel e, enumDBLimitTyp dbLimit);
    using TdbBase::Erste;
    using TdbBase::Letzte;
    bool Search_(enumSchluessel e, const std::string& Wert, enumDBLimitTyp dbLimit, enumDBSearch gleich,
                 const SQLZusatz& z = {});
    bool Search2_(enumSchluessel e, const std::string& Wert, enumDBLimitTyp dbLimit, enumDBSearch gleich,
                  const SQLZusatz& z = {});
    bool FindeNr(std::int32_t i);
    bool SearchCall_(const std::string& s, enumDBLimitTyp dbLimit, enumDBSearch gleich, const SQLZusatz& z = {});
    bool SearchCall2(const std::string& s, enumDBLimitTyp dbLimit, enumDBSearch gleich, const SQLZusatz& z = {});
    bool SearchDXCC(const std::string& s, enumDBLimitTyp dbLimit, enumDBSearch gleich, const SQLZusatz& z = {});
    bool SearchLoc(const std::string& s, enumDBLimitTyp dbLimit, enumDBSearch gleich, const SQLZusatz& z = {});
    bool SearchMLoc(const std::string& s, enumDBLimitTyp dbLimit, enumDBSearch gleich, const SQLZusatz& z = {});
    bool SearchDOK(const std::string& s, enumDBLimitTyp dbLimit, enumDBSearch gleich, const SQLZusatz& z = {});
    bool SearchLDK(const std::string& s, enumDBLimitTyp dbLimit, enumDBSearch gleich, const SQLZusatz& z = {});
    bool SearchIOTA(const std::string& s, enumDBLimitTyp dbLimit, enumDBSearch gleich, const SQLZusatz& z = {});
    bool SearchState(const std::string& s, enumDBLimitTyp dbLimit, enumDBSearch gleich, const SQLZusatz& z = {});
    bool SearchCounty(const std::string& s, enumDBLimitTyp dbLimit, enumDBSearch gleich, const SQLZusatz& z = {});
    // von, bis: day numbers; bis 0 sets no upper bound.
    bool SearchDatum(std::int32_t von, std::int32_t bis, enumDBLimitTyp dbLimit, enumDBSearch gleich);
    // datum "dd.mm.yyyy".
    bool SearchCallDatum(const std::string& call, const std::string& datum, enumDBLimitTyp dbLimit, enumDBSearch gleich);
    bool SearchCallDatumUTC(const std::string& call, std::int32_t datum, std::int32_t utc, enumDBLimitTyp dbLimit,
                            enumDBSearch gleich);
    // datum "dd.mm.yyyy", utc "hh:mm" or "hh:mm:ss".
    bool FindeCallDatumUTC(const std::string& call, const std::string& datum, const std::string& utc);
    bool FindeCallDatumUTC(const std::string& call, std::int32_t datum, std::int32_t utc);
    // The QSO of a call on a day at a time (to the minute) with mode and band; with
    // mindiff a second attempt allows that many minutes either way.
    bool SearchCallDatumUTCminuteModeBand(const std::string& call, const std::string& datum, const std::string& utc,
                                          const std::string& mode, const std::string& band, enumDBLimitTyp dbLimit,
                                          int mindiff);
    bool SearchCallDatumUTCminuteModeBand_alt(const std::string& call, const std::string& datum, const std::string& utc,
                                              const std::string& mode, const std::string& band, enumDBLimitTyp dbLimit);
    // Clears the DXCC "Z6" of QSOs before 21.01.2018 (logbooks only).
    void Korrektur();

    // ---- Fields ---------------------------------------------------------------------------
    std::string LbGet(std::uint8_t Wert, TdbCall* dbCall = nullptr, TdbCall* dbCallNotiz = nullptr);
    bool LbSet(std::uint8_t Wert, const std::string& s, TdbCall* dbCall = nullptr);
    std::string Logbuch_GetQSOStr(int index, const std::string& FormatString, bool& IstDatum,
                                  std::int32_t& IstDatumWert, TdbCall* dbCall = nullptr, TdbCall* dbCallNotiz = nullptr);
    bool Logbuch_SetQSOStr(int index, const std::string& qsostr, TdbCall* dbCall = nullptr);
    // The text of the layout column named wert (case ignored; the first such of the 52
    // columns), read without format; empty without a project.
    std::string getADIFPrim(const std::string& wert);
    char getQSLRS(std::uint8_t Wert, char check);
    // getQSLRS on the record pc instead of the edited record; '\0' without a project.
    char getQSLRS_Prim(std::uint8_t Wert, char check, const TLogbuchVl* pc);
    void setQSLRS(std::uint8_t Wert, char csetzen, char cloeschen);

    // ---- Writes and counts --------------------------------------------------------------
    bool Add(enumDBAddTyp Fast) override { return Add(Fast, true); }
    bool Add(enumDBAddTyp Fast, bool MitProjectChange);
    bool Change(enumDBChangeTyp Fast) override;
    bool Loesche() override;
    bool LoescheSchnell();
    void LeereTabelle(bool loeschen) override;
    int Zaehle(const SQLZusatz& sqlzusatz, const std::string& distinct) override;
    int getAnzQSO();

    // ---- Copies and rewriting -----------------------------------------------------------
    // Copies the current QSO of d into this object and writes it as wie asks.
    bool CopyFrom(TdbBase* d, enumDBcopyWie wie, bool schnell, const std::string& Zusatz, bool MitProjectChange);
    // Adds a copy of every QSO of d.
    void CopyFromAlle(TdbBase* d, enumDBcopyWie wie);
    // Appends the current row of db2 through the driver's row copy (SQLite only);
    // zusatz: "column:value" items separated by ";" put in place of copied values.
    bool CopyAddSQL(TdbQSO* db2, const std::string& zusatz);
    // Attaches db2's database file to this object's connection (once), and detaches it.
    bool VorbereitungCopyAddSQL(TdbQSO* db2);
    bool NachbereitungCopyAddSQL(TdbQSO* db2);
    // Writes every QSO of the table again, so that columns added since are filled;
    // progress every 100 QSOs.
    // Answers whether the values were stored (one bulk phase).
    bool PostNeueFelder();

    std::string copyaddfelder;
    bool CopyVorbereitet = false;

protected:
    // A bulk phase of its own on an empty table keeps only the record-number index up
    // to date while it runs and builds the others once at its end (inside the same
    // transaction); queries in between stay correct, only without those indexes.
    bool IndexeAufschiebbar() const override { return true; }

private:
    enumProject eProj = eProjectProject;
    enumDBFlushMode flush;
    enumLbWas eLbWas_ = eLbLog;

    bool istLogArt() const;
    bool istListenArt() const;
    bool zaehltImProject() const;
    bool loescheZaehle(bool speichern);
    char qslZeichen(std::uint8_t Wert, char check, const TLogbuchVl* rec);
    std::uint8_t fremdKey(enumSchluessel e);
    std::string abschneiden(const std::string& s, int n) const;
    const TProjektSicht* sicht() const { return dbProject ? &dbProject->Sicht() : nullptr; }
};
