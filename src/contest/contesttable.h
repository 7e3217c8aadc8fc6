// The table objects of the contest tables. TdbContestBase works on one table of the
// contest family (a header table, the tally table, one logbook's QSO table, the scratch
// table or an imported log) and keeps the current record twice: as last read or written
// (iRec...) and as edited (neuRec...); the getters read the edit record, the setters
// replace both, Change writes the edit record over the current row, Add inserts it.
// TdbContest adds the searches the log window, the duplicate and multiplier checks and
// the outputs use, and the copies between two QSO tables. It serves the contest
// catalogue and the points rules through the header and QSO interfaces of
// contestaccess.h.
//
// An object opens its table when it is created (an SQLite object always has a handle of
// its own) and closes it when it is destroyed, if it opened it. A table that did not
// open leaves getDB null: searches, lookups and writes then answer false and the records
// stay as they are.
//
// A row whose stored record is shorter than the record cannot be read: the table layer
// reports it, the object's records stay as they were, and the positioning answers false
// (Change then refuses to write over that row).
#pragma once

#include "contest/contestaccess.h"
#include "contest/contestfamily.h"
#include "contest/contestrecords.h"
#include "store/dbbase.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class TWertIndex;

class TdbContestBase : public TdbBase {
public:
    TdbContestBase(enumContest Typ, std::int32_t Nr, enumTreiberTyp TreiberTyp);
    ~TdbContestBase() override;

    // ---- operations of the table layer ------------------------------------------------
    TdbTreiber* getDB() override;
    // Copies the handle's record buffer into the record pair of the kind (the edit record
    // only with updateNeuRec).
    void reload_(bool updateNeuRec, bool updateIRec, bool erzwingen) override;
    // Nummer of the record as read, as the key text of the main key.
    std::string getHauptKeyStr() override;
    // 3 for the headers, 4 for the QSO logs and imported logs, 1 for the tallies and the
    // scratch table.
    std::uint8_t getHauptKeyNr() override;

    // Positioning as in TdbBase; false as well when the row reached cannot be read.
    bool Finde(const std::string& was, int index, bool updateNeuRec, enumDBLimitTyp dbLimit,
               const SQLZusatz& SQLZusatz_ = {}) override;
    bool Erste(int index, enumDBLimitTyp dbLimit, const SQLZusatz& SQLZusatz_ = {}) override;
    bool Letzte(int index, enumDBLimitTyp dbLimit) override;
    bool Naechste(bool mitFindeIntern, bool mitFuelleRec) override;
    bool FindByRef(int ref);

    // ---- writing ------------------------------------------------------------------------
    // Writes the edit record over the current row (found again first); on success the
    // record as read becomes the edit record.
    bool Change(enumDBChangeTyp Fast = eDBChangeStd);
    // Inserts the edit record; on success its Nummer is the number the table gave the
    // row, and the record as read becomes the edit record.
    bool Add(enumDBAddTyp Fast = eDBAddStd);
    // Forgets the current row and fills both records of the kind with zeros.
    void Clear();
    // Bulk phase: one transaction for all writes until EndCache.
    using TdbBase::EndCache;
    using TdbBase::StartCache;

    // ---- the object -----------------------------------------------------------------
    enumContest GetTyp() const { return Typ; }
    std::int32_t GetLogNummer() const { return LogNummer; }
    // Whether this object opened its table (and closes it).
    bool TabelleGeoeffnet() const { return mitopendb; }
    // The current row could not be read (its stored record is too short).
    bool SatzFehlerhaft() const { return satzFehler_; }

    // Fields of the QSO edit record; NUL or empty for the kinds without a QSO record.
    char BandCode() const;
    char ZuBand() const;
    std::string Mode() const;
    std::string Call() const;

    // ---- records ---------------------------------------------------------------------
    // A getter answers the edit record for its kind and zeros for any other; a setter
    // replaces both records of its kind and does nothing for any other.
    TContestKopf getRecKopf() const;
    void setRec(const TContestKopf& T);
    TContestKopfZus getRecKopfZus() const;
    void setRec(const TContestKopfZus& T);
    TContLog getRecQSO() const;
    void setRec(const TContLog& T);
    TContLog99 getRecQSO99() const;
    void setRec(const TContLog99& T);

    // Whether the kind holds TContLog records (QSO log, second handle, scratch table).
    bool istQSOTabelle() const;

    enumContest Typ;
    bool mitopendb = false;
    std::int32_t LogNummer;
    TContestKopf iRecContestKopf{}, neuRecContestKopf{};
    TContestKopfZus iRecContestKopfZus{}, neuRecContestKopfZus{};
    TContLog iRecContestQSO{}, neuRecContestQSO{};
    TContLog99 iRecContestQSO99{}, neuRecContestQSO99{};

protected:
    // Answer of a positioning: false when the row reached could not be read.
    bool gelesen(bool r) const { return r && !satzFehler_; }

private:
    // The edit record of the kind into the record buffer; the stored record's size.
    std::size_t neuRecInPuffer(void* puffer) const;
    void neuRecWirdIRec();
    bool satzFehler_ = false;
};

class TdbContest : public TdbContestBase, public TContestKopfZugriff, public TContestQSOZugriff {
public:
    TdbContest(enumContest Typ, std::int32_t Nr, enumTreiberTyp TreiberTyp);
    ~TdbContest() override;

    // ---- lookups (exact, on the whole key) --------------------------------------------
    // Header by number (key 3), tally row by number (key 1); other kinds: false.
    bool FindeNr(std::int32_t Nr);
    // First QSO of the call: by its base call, then (SQLite) by the call as given.
    bool FindeCall(const std::string& Call);
    bool FindeBCNr(char bc, std::int32_t Nr);
    // QSO of the call on the band in the mode (SQLite: the call as given, see below).
    bool FindeBCCallMode(char bc, const std::string& call, const std::string& mode);
    bool FindeDOK(const std::string& dok);

    // ---- searches --------------------------------------------------------------------
    // Position on the first row whose key is equal to or greater than the value. With
    // eDBSearchCheckedGleich the row must also match the value exactly (a condition on
    // the value's columns). Values are bound, never pasted into the SQL, and never
    // patterns: "'" and "%" are plain characters. The band-code searches run on the
    // band code alone when their second value is empty.
    bool SearchCall(const std::string& Call, enumDBLimitTyp dbLimit, enumDBSearch gleich);
    bool SearchBCCall(char bc, const std::string& Call, enumDBLimitTyp dbLimit, enumDBSearch gleich);
    bool SearchBCSDOK(char bc, const std::string& sdok, enumDBLimitTyp dbLimit, enumDBSearch gleich);
    // Always restricted to the band.
    bool SearchBCNr(char bc, enumDBLimitTyp dbLimit, enumDBSearch gleich);
    // The descending serial-number keys (Nr 0: the highest number first).
    bool SearchBCNr_ESC(char bc, std::int32_t Nr, enumDBLimitTyp dbLimit, enumDBSearch gleich);
    bool SearchBCINr_ESC(char bc, std::int32_t Nr, enumDBLimitTyp dbLimit, enumDBSearch gleich);
    bool SearchModeNr_ESC(const std::string& Mode, std::int32_t Nr, enumDBLimitTyp dbLimit, enumDBSearch gleich);
    bool SearchBCDistrict(char bc, char district, enumDBLimitTyp dbLimit, enumDBSearch gleich);
    bool SearchBCDXCC(char bc, const std::string& DXCC, enumDBLimitTyp dbLimit, enumDBSearch gleich);
    bool SearchDXCC(const std::string& DXCC, enumDBLimitTyp dbLimit, enumDBSearch gleich);
    bool SearchBCWAZ_USStaat(char bc, const std::string& WAZ_USStaat, enumDBLimitTyp dbLimit, enumDBSearch gleich);
    bool SearchWAZ_USStaat(const std::string& WAZ_USStaat, enumDBLimitTyp dbLimit, enumDBSearch gleich);
    bool SearchBCCall2(char bc, const std::string& Call2, enumDBLimitTyp dbLimit, enumDBSearch gleich);
    // With a mode other than eDBSearchCheckedGleich, QSOs whose Call2 is "NM" are skipped.
    bool SearchCall2(const std::string& Call2, enumDBLimitTyp dbLimit, enumDBSearch gleich);
    // nurDL: only QSOs with the DXCC entity DL.
    bool SearchBCPrefix(char bc, const std::string& Prefix, enumDBLimitTyp dbLimit, enumDBSearch gleich, bool nurDL);
    bool SearchPrefix(const std::string& Prefix, enumDBLimitTyp dbLimit, enumDBSearch gleich, bool nurDL);
    bool SearchBCLoc(char bc, const std::string& Loc, enumDBLimitTyp dbLimit, enumDBSearch gleich);
    bool SearchLoc(const std::string& Loc, enumDBLimitTyp dbLimit, enumDBSearch gleich);
    bool SearchDOK(const std::string& dok, enumDBLimitTyp dbLimit, enumDBSearch gleich);
    // A one-letter DOK with eDBSearchCheckedGleich matches every DOK beginning with that
    // letter (an exact prefix, not a pattern).
    bool SearchBCDOK(char bc, const std::string& DOK, enumDBLimitTyp dbLimit, enumDBSearch gleich);
    // The first QSO of the call on that date (and band, unless bc is NUL).
    bool SearchCallTag(const std::string& call, std::int32_t datum, char bc);

    // ---- copies -------------------------------------------------------------------------
    // Takes the QSO edit record of d (both must be QSO logs or the scratch table) and,
    // with eDBcopyAdd (this object cleared first), adds it, with eDBcopyChange writes it
    // over the current row; the other ways only copy. A band-change marker is skipped
    // (true, nothing written) unless mitZuband.
    bool copyFrom(TdbBase* d, enumDBcopyWie wie, bool mitZuband, enumDBAddTyp Fast);
    // SQLite only, once: attaches the database file of db2's table group to this object's
    // connection as "SecondaryDB" (the file name taken from our connection list and
    // bound as a value).
    bool VorbereitungCopyAddSQL(TdbContest* db2);
    // Detaches it again.
    bool NachbereitungCopyAddSQL(TdbContest* db2);
    // SQLite only: copies db2's current row into this table; zusatz replaces copied
    // values ("column:value;...").
    bool CopyAddSQL(TdbContest* db2, const std::string& zusatz);
    bool CopyVorbereitet = false;

    // ---- the header and QSO interfaces -----------------------------------------------------
    TContestKopf getRecKopf() const override { return TdbContestBase::getRecKopf(); }
    const TContestKopf& leseKopf() const override;
    void setRecKopf(const TContestKopf& k) override { setRec(k); }
    bool FindByRef(std::int32_t ref) override { return TdbContestBase::FindByRef(ref); }
    // Writes the edit record over the header the object stands on (headers only).
    bool ChangeKopf() override;
    TContLog getRecQSO() const override { return TdbContestBase::getRecQSO(); }
    std::int32_t GetLogNummer() const override { return TdbContestBase::GetLogNummer(); }
    // Looked up through a second object on the same table, so this one stays where it is.
    bool FindeErstenDOK(const std::string& dok, std::int32_t& nummer) override;
    // The same, passing over the QSO numbered `ausser`, with the row of the QSO found.
    bool FindeErstenDOK(const std::string& dok, std::optional<std::int32_t> ausser, std::int32_t& nummer,
                        std::int32_t& ref);

private:
    bool isam() const { return getTreiberTyp() == eTreiberIsam; }
    // A text part of a key value: padded or cut to the key's width for ISAM only.
    std::string text(std::string_view s, int laenge) const;
    // A number part: link text.
    std::string nr(std::int32_t i) const;
    // The band-code part (SQLite: empty for NUL, as the column holds it).
    std::string bcText(char bc) const;
    // Parts of a value of several columns, joined by the table layer's separator.
    std::string wert(std::initializer_list<std::string> teile) const;
    // The DOK part of a value (SQLite: DOK1 and DOK2 as two parts).
    std::string dokWert(const std::string& dok) const;
    // The condition "column = value".
    static SQLZusatz gleich(const std::string& spalte, const std::string& wert);
    // The conditions of a band-code search on the band code alone.
    SQLZusatz nurBand(char bc) const;
    // The DOK condition (DOK1 = first six characters, DOK2 = the rest).
    SQLZusatz dokBedingung(const std::string& dok, bool einBuchstabeAlsAnfang) const;
    // A search by key value and condition; exakt: the condition requires the value's
    // columns to equal the value. musterSchuetzen: a part holding "%" must equal its
    // column (the table layer would read it as a pattern).
    bool suche(const std::string& wert, int key, SQLZusatz zusatz, enumDBSearch gleich, enumDBLimitTyp dbLimit,
               bool exakt, bool musterSchuetzen = true);
    bool finde(const std::string& wert, int key);

    std::unique_ptr<TdbContest> zweitObjekt_; // FindeErstenDOK
    // FindeErstenDOK: the DOKs in time order, the index every handle of the log shares.
    std::shared_ptr<TWertIndex> dokIndex_;
};
