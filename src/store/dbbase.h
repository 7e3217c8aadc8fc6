// TdbBase: base of every table class. It turns the handle operations into record
// navigation with a running key (laufindex), copies the driver's record buffer into the
// object's record copies after every move (reload_), re-finds the current record of a
// shared ISAM table before moving on from it, and keeps the ISAM error class of a
// navigation intact across that copy. A descendant supplies its handle (getDB), the
// copy (reload_) and its main key, keeps its record as read (iRec) and as edited
// (neuRec), and adds Change, Add and Clear.
#pragma once

#include "store/enums.h"
#include "store/sql_zusatz.h"
#include "store/treiber.h"

#include <cstdint>
#include <string>

class TdbBase {
public:
    explicit TdbBase(enumTreiberTyp TreiberTyp);
    virtual ~TdbBase();
    TdbBase(const TdbBase&) = delete;
    TdbBase& operator=(const TdbBase&) = delete;

    // ---- Virtual operations in slot order ----------------------------------------------
    virtual bool Finde(const std::string& was, int index, bool updateNeuRec, enumDBLimitTyp dbLimit,
                       const SQLZusatz& SQLZusatz_ = {});
    virtual int Reserve() { return 0; }
    virtual TdbTreiber* getDB() { return nullptr; }
    virtual void reload_(bool updateNeuRec, bool updateIRec, bool erzwingen) {}
    virtual bool Erste(int index, enumDBLimitTyp dbLimit, const SQLZusatz& SQLZusatz_ = {});
    virtual bool Letzte(int index, enumDBLimitTyp dbLimit);
    virtual bool Loesche();
    virtual bool Naechste(bool mitFindeIntern, bool mitFuelleRec);
    virtual int Zaehle(const SQLZusatz& sqlzusatz, const std::string& distinct);
    virtual std::string getHauptKeyStr() { return {}; }
    virtual std::uint8_t getHauptKeyNr() { return 1; }
    // Begins a bulk phase: one transaction for all writes until EndCache. False when it
    // could not begin (another program holds the file; the user was told): then no phase
    // is open and the caller stores nothing. A table whose class allows it
    // (IndexeAufschiebbar) and that is empty when its own phase begins keeps only the
    // main key up to date while the phase fills it and builds its other indexes once at
    // the end, which is far faster than row by row.
    [[nodiscard]] bool StartCache(bool schluesselsicher);
    // Commits the bulk phase (or rolls it back when MitSpeichern is false); true when
    // its writes are committed.
    [[nodiscard]] bool EndCache(bool MitSpeichern);
    virtual void LeereTabelle(bool loeschen);
    // Inside a phase of the table's own that fills it anew, the indexes beside the main
    // key are dropped and built once at the end by IndexeNachholen, which is much faster
    // than keeping them up to date row by row. IndexeAufschieben answers whether they
    // were dropped (else every index stays). IndexeNachholen answers whether they were
    // built; when not, the whole phase is rolled back, which brings the old rows and
    // indexes back.
    bool IndexeAufschieben();
    bool IndexeNachholen();

    // ---- Navigation ----------------------------------------------------------------------
    bool SearchPrim(const std::string& s, int index, enumDBLimitTyp dbLimit, enumDBSearch gleich,
                    const SQLZusatz& SQLZusatz_ = {});
    bool FindWithHauptKeyStr(const std::string& keystr);
    bool FindByRef(int ref);
    bool reloadRef(int ref);
    bool Vorige();
    bool NaechstePrim(std::uint8_t key);
    bool VorigePrim(std::uint8_t key);
    bool DoGroupBy(int index, const SQLZusatz& SQLZusatz_, const std::string& GroupByZusatz);
    void ResetGroupBy(bool mitDSlesen);
    bool DoSQL(const SQLZusatz& SQLZusatz_);
    bool NaechsteSQL();

    // ---- Deleting --------------------------------------------------------------------------
    bool FindeLoesche(const std::string& s);
    bool LoescheSQL(const SQLZusatz& sqlzusatz);

    // ---- Counting and keys -------------------------------------------------------------
    int UsedRecs();
    int RecordCount();
    // How many failures the table's driver has reported (TdbTreiber::trFehlerzahl).
    int Fehlerzahl() {
        const TdbTreiber* db = getDB();
        return db ? db->trFehlerzahl() : 0;
    }
    int ZaehleKeys(int keynr, const std::string& lowkey, const std::string& highkey);
    bool ErsteKey(int keynr, int& UserDatRef, std::string& UserKey);
    bool NaechsteKey(int keynr, int& UserDatRef, std::string& UserKey);
    int getWorkRefNr();
    std::string getCurrentKeyStr(std::uint8_t key);

    // ---- Flush and locks (ISAM) ---------------------------------------------------------
    enumDBFlushMode getFlushPrim(TdbTreiber* atreiber);
    bool setFlushPrim(TdbTreiber* atreiber, enumDBFlushMode e);
    void LockFileBlock();
    void ReadLockFileBlock();
    void UnLockFileBlock();

    // ---- SQLite maintenance --------------------------------------------------------------
    void SetCacheLimit(int i);
    bool FeldVorhanden(const zv::sqlite::Query* DataSet, const std::string& Feldname);
    void LinkTable(zv::sqlite::Query* DataSet);
    void UnLinkTable();
    void ResetDatenbank();

    // ---- Other ----------------------------------------------------------------------------
    // The number of this table object, given at its construction: no other object of
    // this process gets it again, also not one made later at the same address.
    std::uint64_t Kennung() const { return kennung_; }
    enumTreiberTyp getTreiberTyp() const { return TreiberTyp; }
    std::uint8_t wurdeKonvertiert() const { return TreiberLocal ? TreiberLocal->wurdekonvertiert : 0; }
    // "||" (the SQL text concatenation of key expressions) unless the table is ISAM.
    std::string sqlTrenner() const { return TreiberTyp == eTreiberIsam ? std::string() : std::string("||"); }
    void SetProtokoll(bool b) { protokoll = b; }
    void dbProtokoll(const std::string&, bool) {}
    // The driver's record buffer (nullptr without a handle).
    void* getPRec(bool erzwingen);

    std::int32_t laufindex = 0;
    enumTreiberTyp TreiberTyp;
    bool protokoll = false;
    // The object's own handle; the family opener puts the table's SQLite driver into it.
    TdbTreiber* TreiberLocal = nullptr;
    bool groupby = false;
    bool cached = false;

protected:
    void ClearPrim();
    bool ChangePrim(enumDBChangeTyp Fast, int worklen);
    bool AddPrim(enumDBAddTyp Fast, int worklen);
    // The record write of the table classes: the edit record (n bytes) goes through the
    // driver's buffer back into the row it was read from (refNr, on SQLite; a record not
    // read from a row is refused) or in as a new row, whose reference AddZeile answers in
    // refNr. After a change the read record takes the edit record over; after an add the
    // caller does, once it has put the new row's number into the record.
    bool ChangeZeile(enumDBChangeTyp Fast, int refNr, void* iRec, const void* neuRec, std::size_t n, int worklen);
    bool AddZeile(enumDBAddTyp Fast, const void* neuRec, std::size_t n, int worklen, int& refNr);
    // The driver's record buffer for a change that overwrites its first n bytes: as
    // getPRec(false), but the row this table has just written is not read back again
    // (see TSqLiteDriver::getPRecZumUeberschreiben).
    void* getPRecZumUeberschreiben(std::size_t n);
    // Re-finds the current record of a shared ISAM table (true at once on SQLite).
    bool FindeIntern(bool updateNeuRec);
    // Whether a bulk phase of this table may put its indexes off (see StartCache).
    virtual bool IndexeAufschiebbar() const { return false; }
    // Builds the indexes a bulk phase put off now (before a search on another key, or
    // when the object goes before its phase ended).
    void baueIndexe();
    bool indexeAufgeschoben() const { return indexeAufgeschoben_; }
    // Runs a write with the object's flush mode and puts the handle's mode back.
    template <typename Fn>
    bool mitFlush(enumDBFlushMode flush, Fn&& schreibe) {
        TdbTreiber* db = getDB();
        const enumDBFlushMode alt = getFlushPrim(db);
        setFlushPrim(db, flush);
        const bool r = schreibe();
        setFlushPrim(db, alt);
        return r;
    }

private:
    bool indexeAufgeschoben_ = false;
    std::uint64_t kennung_;
};
