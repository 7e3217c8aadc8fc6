// TSqLiteDriver: record-oriented access to one SQLite table. It positions on rows by
// key number and key value, pages through results, reads the current row into a fixed
// record buffer and writes the buffer back. The table handle (TdbTreiber) holds one
// driver per open table. Every operation catches database errors, shows the table name,
// a blank and the database message, and answers false (or 0). The engine's report of a
// damaged file is checked first: SQLite's integrity check tells a read the disk refused
// (shown as a disk read error) from a file really damaged (shown with the file's name).
//
// Files: sqlite_driver.cpp (object and schema), sqlite_driver_where.cpp (condition,
// order and key texts), sqlite_driver_read.cpp (navigation and reading),
// sqlite_driver_write.cpp (writes, copies, transactions and rebuilds).
#pragma once

#include "platform/sqlite_query.h"
#include "store/columns.h"
#include "store/connections.h"
#include "store/sql_zusatz.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TdbBase;

// One condition of a WHERE build.
struct TSqliteBedingung {
    std::string Spalte;    // column name
    std::string Teil;      // part counter (1 + "||" separators consumed), as text
    std::string Vergleich; // "=" or the comparison asked for
    std::string Verbinder; // "OR" joins with " OR ", anything else with " AND "
    std::string WertText;  // the parameter as written into the SQL (":" + column)
    std::string Rohwert;   // the parameter's value
};

// The last WHERE build of a query slot.
struct TSqliteWhere {
    int aindex = 0;
    std::string awas;
    bool aMitWhere = false;
    std::string agg;
    std::string aresult;
};

// One column of a key text: its name and whether it sorts descending.
struct TKeySpalte {
    std::string Name;
    bool desc = false;
};
// Splits a key text ("Bandcode,wagBandNr DESC") into its columns; false when a column
// is not a plain identifier.
bool KeySpaltenAusText(const std::string& text, std::vector<TKeySpalte>& out);
// The column names of a key text as the key lists hold it ("Prefix,Menue",
// "Bandcode,wagBandNr DESC", "Nummer AUTOKEY"), without the marks " DESC" and
// " AUTOKEY"; empty when a column is not a plain identifier.
std::vector<std::string> KeySpaltenNamen(const std::string& text);

class TSqLiteDriver {
public:
    static constexpr int kSlots = 10;

    TSqLiteDriver(int SizeRec, TConnection FDConnection, const std::string& TabelleName, const TSqliteFelder& F,
                  FelderZuordnenProc P, bool varrec, TdbBase* Zusatzobject);
    virtual ~TSqLiteDriver();
    TSqLiteDriver(const TSqLiteDriver&) = delete;
    TSqLiteDriver& operator=(const TSqLiteDriver&) = delete;

    // ---- Object -----------------------------------------------------------------------
    void InitQuery(int Nr);
    // Reports the failure of a caller's own statement on this table's connection as the
    // driver reports its own (counted, held back by a TStilleFehler on the file, a
    // damaged-file report checked); answers false.
    bool melde(const zv::sqlite::Error& e) const { return fehler(e.what(), e.code()); }
    // The same for a failure kept from such a statement: the engine's text and code.
    bool melde(const std::string& message, int code) const { return fehler(message, code); }
    // Whether the engine's result code says the file is damaged (a malformed page, or a
    // first page that is no database page).
    static bool istBeschaedigt(int code);
    // Whether the code tells a state of the file rather than of one statement: another
    // program holds it, it is read-only, the disk refused a read or write, or is full, or
    // the file cannot be opened.
    static bool DateiZustand(int code);
    // Whether such a state of the file of connection c is told once for the action now
    // running: within an action of the user's that says where it ends, or where the file is
    // held (gehalten) and the user stopped waiting for it in this action.
    static bool EinmalJeHandlung(const zv::sqlite::Connection& c, bool gehalten);
    // Moves with every failure any SQLite table of the process reports (shown or held
    // back), and with every database file that could not be opened: a job that sees it
    // move while it read knows that a read failed, not that the rows ended.
    static std::uint64_t FehlerStand();
    static void ZaehleFehler();
    // Whether a failure with the engine's code on connection c comes from a damaged file:
    // the code says so and SQLite's integrity check confirms it.
    static bool DateiBeschaedigt(zv::sqlite::Connection& c, int code);
    // Runs SQLite's quick check over the whole file of this table: true when it finds the
    // file whole or cannot run for another reason than damage (a lock, the disk). A
    // damaged file is reported as a failure of this table, as a damaged page met by a read
    // is (held back by a TStilleFehler on the file, which then tells it as damaged).
    bool PruefeDatei() const;
    // Forgets the current row of the slot.
    void Clear();

    // ---- Schema -----------------------------------------------------------------------
    void setAutokey(const std::string& Name);
    std::string getAutoKey() const;
    // Strips " AUTOKEY" from every key and puts hrowID in place of the auto-key column.
    void InitKeys();
    // Creates the table when missing (with its indexes when MitIndex).
    bool InitTable(bool MitIndex);
    // Creates the index of every key but the auto key that the table lacks; false at the
    // first failure. `vorhanden`: the upper-case names of the indexes the table has, when
    // the caller read them already; otherwise they are read here.
    bool ErstelleIndexe(const std::vector<std::string>* vorhanden = nullptr);
    // A bulk phase that fills a table anew keeps only the main key up to date and builds
    // the other indexes once at its end, which is far faster than row by row.
    // IndexeAufschieben drops them when a phase of this table's own (not one nested in
    // another's) is open; it answers whether it did (else every index stays).
    bool IndexeAufschieben();
    // Builds the indexes again. A table is never left without them: when they cannot be
    // built (the user was told), the whole phase is rolled back, which brings the old
    // rows and indexes back. Answers whether they were built.
    bool IndexeNachholen();
    // Inside such a phase, builds the index of key `index` when the phase dropped it, so
    // that a positioning on it finds it (INDEXED BY needs it); the phase keeps it up to
    // date from then on. True when the index is there.
    bool baueAufgeschobenenIndex(int index) const;
    bool KeyIstNr(int Keynr) const;
    std::string GetAlleFelder() { return Felder.AlleFelder(); }
    void FelderSetInaktiv(const std::string& aktNamen) { Felder.SetInaktiv(aktNamen); }

    // ---- Conditions, order, key texts ---------------------------------------------------
    // " ORDER BY " + the key's columns (OrderIndexed) or " INDEXED BY " + its index.
    std::string AufbauOrder(int index, const std::string& gg, bool MitOrderBy, bool OrderIndexed) const;
    // Key text of the slot's current row ("value||value").
    std::string BuildKeyWithNumber(int keynr);
    std::string BuildKeyWithNumberExtern(int keynr, const zv::sqlite::Query* DataSet);

    // ---- Navigation and reading -------------------------------------------------------
    bool Erste(int index, bool NurErste, bool MitCacheLimit, const SQLZusatz& SQLZusatz_, const std::string& nurspalten);
    bool Letzte(int index, bool nurLetzte, bool MitCacheLimit);
    bool Naechste(int index);
    bool Vorige(int index);
    bool Finde(int index, const std::string& was, bool NurErste, bool alle, const SQLZusatz& SQLZusatz_);
    bool Search(int index, const std::string& was, bool NurErste, bool alle, const SQLZusatz& SQLZusatz_);
    // The rows whose key matches a LIKE pattern ("%" any text, "_" one character).
    bool SearchMuster(int index, const std::string& muster, bool NurErste, bool alle, const SQLZusatz& SQLZusatz_);
    bool SearchKey(int index, const std::string& was, const std::string& gg);
    // All rows of a condition in key order `index` (0: table order).
    bool DoSQL(const SQLZusatz& bedingung, int index = 0);
    bool NaechsteSQL();
    bool getrecbyrefnr(int i);
    // Key walk (sqlite_driver_keys.cpp): the entry (KS, Ref) of key Keynr, else the next
    // (NFSD 1) or previous (NFSD -1) one, else false (NFSD 0); a seek on key position.
    // Reference 0 searches from the key: the first entry not below it. A run of character 255 at the
    // end of KS stands behind every key that begins with the text before it.
    bool FindKeyAndRef(int Keynr, int& Ref, std::string& KS, int NFSD);
    // The entry after (before) (KS, Ref) in key order.
    bool NextKey(int Keynr, int& Ref, std::string& KS);
    bool PrevKey(int Keynr, int& Ref, std::string& KS);
    // Number of entries of key Keynr in front of (KS, Ref); -1 on failure.
    int KeyPlatz(int Keynr, const std::string& KS, int Ref);
    // Makes the entry at place Platz (0 = the first) of key Keynr the current row.
    bool KeyAnPlatz(int Keynr, int Platz, int& Ref, std::string& KS);
    int GetWorkRefNr() const { return aktid[static_cast<std::size_t>(aktFDQuery)]; }
    int RecordCount() const;
    int zaehle(const SQLZusatz& sqlzusatz, const std::string& distinct);
    // Number of rows of the table.
    int UsedKeys(int keynr);
    // Whether the table holds a row (without counting them); true on a failure.
    bool HatZeilen();
    void setCacheLimit(int Limit, int Limitab);
    // The record buffer, filled from the current row unless already read; nullptr
    // when the driver offers no buffer.
    void* getPRec(bool erzwingen);
    void LinkTable(zv::sqlite::Query* DataSet);
    void UnLinkTable() { FDTableLink = nullptr; }
    bool FeldVorhanden(const zv::sqlite::Query* DataSet, const std::string& s) const;

    // ---- Writes, copies, transactions ---------------------------------------------------
    virtual bool Add(int worklen, bool Fast);
    bool Change(int worklen, bool Fast);
    bool Copy(TSqLiteDriver* T2, const std::string& Wer, const std::string& Zusatz);
    bool Loesche(bool naechste, int index);
    bool LoescheSQL(const SQLZusatz& where);
    void Leeretabelle(bool loeschen);
    // Begins a bulk phase (one transaction until EndCache). False when the transaction
    // cannot begin (another program holds the file longer than the busy time-out): the
    // user is told, no phase is open and the caller stores nothing.
    [[nodiscard]] bool StartCache(bool schluesselsicher);
    // The message for a file another program holds locked.
    static constexpr const char* kGesperrtText =
        "Ein anderes Programm hält das Log gesperrt, nichts gespeichert. Bitte gleich noch einmal versuchen.";
    // Ends the bulk phase: commits it (mitSpeichern) or rolls it back. True when the
    // phase's writes are committed, or stay part of a transaction another table's phase
    // still holds open; false after a failed write inside the phase, a rollback the
    // engine did by itself, a failed commit or a rollback asked for.
    [[nodiscard]] bool EndCache(bool mitSpeichern = true);
    bool isCached() const;
    bool LoescheIndexeVonTabelle(const std::string& ausser1, const std::string& ausser2, const std::string& ausser3);
    bool ResetIndexeFuerTabelle(const std::string& ausser1, const std::string& ausser2, const std::string& ausser3);
    void ResetDatenbank();
    void finalizePRec();

    // ---- State ------------------------------------------------------------------------
    std::array<int, kSlots> aktqref{};
    std::string aktwhere;
    int cacheLimit = 50;
    int cacheLimitab = 0;
    std::vector<std::uint8_t> WorkBuffer;
    int SizeRec;
    TSqliteFelder Felder;
    FelderZuordnenProc FelderZuordnen;
    bool varrec;
    std::array<std::vector<TSqliteBedingung>, kSlots> arrwhere;
    std::array<std::string, kSlots> altsqltext;
    std::array<TSqliteWhere, kSlots> altwhere;
    zv::sqlite::Query* FDTableLink = nullptr;
    int iusedrecs = -1;
    bool inTransaction = false;
    std::string paramstr;
    std::uint8_t mitprec = 0;
    std::array<int, kSlots> aktid{};
    std::vector<std::string> sortkeys;
    std::array<std::unique_ptr<zv::sqlite::Query>, kSlots> FDQuery;
    int aktFDQuery = 0;
    TConnection FDConnection;
    bool istgroupby = false;
    std::string groupbyZusatz;
    std::string TabelleName;
    bool WorkBufferGelesen = false;
    TdbBase* ZusatzObject_ = nullptr;
    bool Locatestattselect = false;
    int BlobError = 0;
    // A stored record shorter than the record size is zero-filled behind its bytes and
    // reported. With KurzerSatzNurProtokoll the report is one protocol line and the
    // record counts as read (the settings tables, whose rows the suite's other programs
    // may have written shorter); otherwise the user is told each time it is read.
    bool KurzerSatzNurProtokoll = false;
    // How many failures this driver has shown (each once, as "table message"): a caller
    // that must tell a failed search from one that found nothing compares it.
    mutable int Fehlerzahl = 0;
    int AnzGefunden = 0;
    bool Test = false;
    bool feldanzahleingeschraenkt = false;

private:
    // Creates the index of sortkeys[i] when missing; false (reported) on a failure.
    bool erstelleIndex(std::size_t i) const;
    // Forgets the indexes this table's phase put off (they are built or rolled back).
    void vergissAufgeschobene() const;
    // Values of the key columns (and hrowID) of a row, for paging by key position.
    using Zeilenwerte = std::vector<zv::sqlite::Value>;

    std::size_t slot() const { return static_cast<std::size_t>(aktFDQuery); }
    zv::sqlite::Query& query();
    // Shows "table message" and answers false; code is the engine's result code (0 for
    // a failure of the table layer's own). A TStilleFehler on the table's file holds the
    // message back instead.
    bool fehler(const std::string& message, int code = 0) const;
    bool zusatzFehler(const SQLZusatz& z) const;
    bool keyGueltig(int index) const;
    // The key's column text with the auto key read as hrowID; empty for a bad number.
    std::string keyText(int index) const;
    // The key's columns (empty for a bad number or key text).
    const std::vector<TKeySpalte>& keySpalten(int index) const;
    std::string tabelle() const;
    // The one-value WHERE build; false for a bad key or comparison (message shown).
    bool baueWhere(int index, const std::string& was, bool MitWhere, const std::string& gg, std::string& out);
    bool initTable(bool MitIndex, bool indexePflicht);
    bool findeSearch(int index, const std::string& was, bool NurErste, bool alle, const SQLZusatz& z,
                     const std::string& gg, bool finde);
    void SetzeParameter();
    void setzeZusatz(zv::sqlite::Query& q, const SQLZusatz& z);
    std::string AufbauGroupBy(int index) const;
    std::string spaltenListe(const std::string& text) const;
    void Protokoll(const std::string& op, const std::string& text) const;
    // A statement reused while its text and its condition values stay the same.
    void gibReused(const std::string& sql, const SQLZusatz& z);
    void gibFresh(const std::string& sql);
    bool ladeErste();
    void setzeAktuell(bool found);
    int zeilenId(const zv::sqlite::Query& q) const;
    // The row holding the slot's current record (the slot's result when it stands on
    // it, else the row read again by its hrowID); nullptr when there is none.
    zv::sqlite::Query* zeile();
    bool keyWerte(int index, Zeilenwerte& out);
    // One step forwards or backwards from the slot's current row (the walk of Naechste
    // and Vorige without the passing over of rows that are gone).
    bool schritt(int index, bool vorwaerts);
    // Whether the slot's current row is gone: its record did not come with it, and when
    // read now the row is no longer there (another program deleted it after this one
    // fetched its key values). The record read stays for the read of the row that
    // follows. A row that is there with a short record is not gone: its read reports it.
    bool zeileWeg();
    // Whether row `id` is in the table.
    bool zeileDa(int id);
    // The bytes of the record row `src` holds (the row's RecSize where records differ
    // in size, else the record size); -1 when the row says it holds no record.
    int satzBytes(const zv::sqlite::Query& src) const;
    // The page after (or before) a row in key order; false when the key does not allow
    // paging by key position (the caller then pages by offset).
    bool ladeSeite(int index, bool vorwaerts, const Zeilenwerte& werte, bool& found);
    bool ladeSeiteOffset(int index, bool vorwaerts, bool& found);
    // The condition "row before / after (KS, Ref)" in key order, its parameter values and
    // the key's order; false for a key that cannot be compared.
    // With `zeile` (a row's key values and hrowID) the row's own values are compared.
    bool keyVergleich(int index, const std::string& KS, std::int64_t Ref, bool nachher, bool inklusive,
                      std::string& bedingung, std::vector<zv::sqlite::Value>& werte, std::string& order,
                      const std::vector<zv::sqlite::Value>* zeile = nullptr);
    bool vergleichsText(int index, const std::vector<TKeySpalte>& cols, bool mitId, bool nachher, bool inklusive,
                        std::string& bedingung, std::string& order) const;
    // The key values and hrowID of row Ref; false when there is no such row.
    bool eigeneKeyWerte(int index, std::int64_t Ref, std::vector<zv::sqlite::Value>& out);
    // One key step forwards (vor) or backwards from the entry Ref and KS.
    bool keySchritt(int Keynr, int& Ref, std::string& KS, bool vor);
    // Loads the rows from the first one after (or the last one before) (KS, Ref).
    bool sucheKey(int index, const std::string& KS, std::int64_t Ref, bool vorwaerts, bool inklusive,
                  const std::vector<zv::sqlite::Value>* zeile = nullptr);
    void schreibParameter(zv::sqlite::Statement& st, int L);
    // Binds the value of field i (1-based) as parameter p.
    void bindeFeld(zv::sqlite::Statement& st, int p, int i, int L);
    // The fields of `spalten` whose values differ from row `id` as stored, with the
    // record field; false (vorhanden false) when the row is gone.
    bool geaenderteSpalten(const std::vector<int>& spalten, std::int64_t id, int L, std::vector<int>& geaendert,
                           bool& vorhanden);
    int satzLaenge(int worklen) const;
    void nachSchreiben();
    // Runs a prepared INSERT with its values bound and mirrors the new row number.
    bool fuehreEinfuegenAus(zv::sqlite::Statement& st);
    // The text shown for a database error: a lock held by another program says so.
    std::string fehlerText(const zv::sqlite::Error& e) const;
    // Whether the engine's result is a lock another program holds (busy, locked).
    static bool gehalten(int code);
    // The message for the file another program holds: a write into the log by the log's
    // own words (kGesperrtText), anything else naming the file with its folder and what
    // to do; schreiben: a write that stored nothing.
    std::string gehaltenText(bool schreiben) const;
    // Undoes the work of a savepoint after a failure, keeping that failure's error.
    void zuruecknehmen(const std::string& savepoint);
    // A write failed: inside a bulk phase the whole phase is rolled back.
    bool schreibFehler(const std::string& message, int code);
    // A write of a bulk phase whose transaction is gone is refused (told once).
    bool schreibenGesperrt();
    std::vector<std::string> tabellenSpalten();
    void aktualisiereZeile(int id);
    bool umbau(bool mitIndex, const std::string& ausser1, const std::string& ausser2, const std::string& ausser3);

    mutable std::vector<std::pair<std::string, std::vector<TKeySpalte>>> keyCache_;
    struct OrderTexte {
        std::string key, autoKey, tabelle;
        std::string texte[4]; // forwards, backwards; ORDER BY or INDEXED BY (times 2)
    };
    mutable std::vector<OrderTexte> orderCache_;
    // AufbauOrder's text with ORDER BY or INDEXED BY, from the cache (index checked by
    // the caller).
    const std::string& orderText(int index, bool rueckwaerts, bool OrderIndexed) const;
    // The four texts of the key (made anew when the key text, auto key or table changed).
    const OrderTexte& orderTexte(int index) const;
    // tabelle(), kept with the name it was made from.
    const std::string& tabelleText() const;
    mutable std::string tabelleVon_, tabelleText_;
    std::string aufbauOrder(int index, const std::string& gg, bool MitOrderBy, bool OrderIndexed) const;
    // The result field of every column of the list, for the field names it was made for.
    const std::vector<int>& feldPositionen(const zv::sqlite::Query& q);
    std::shared_ptr<const zv::sqlite::Statement::Spalten> positionenSpalten_;
    std::vector<int> feldPositionen_;
    std::unique_ptr<zv::sqlite::Query> rowQuery_;

    int rowQueryId_ = -1;
    std::array<int, kSlots> seitenStart_{};
    std::array<std::string, kSlots> aktBedingung_; // condition of the last positioning, without " WHERE "
    std::array<bool, kSlots> aktGruppiert_{};
    std::array<std::vector<std::pair<std::string, zv::sqlite::Value>>, kSlots> altZusatz_;
    // The database's stamp when the slot's reusable result set was read.
    std::array<zv::sqlite::Connection::Stand, kSlots> altStand_{};
    // The last place KeyPlatz answered: key number, the compared values, the place and
    // the database's stamp; a place near it is counted from it.
    struct PlatzMerk {
        int keynr = -1;
        std::vector<zv::sqlite::Value> werte;
        int platz = -1;
        zv::sqlite::Connection::Stand stand;
    };
    PlatzMerk platzMerk_;
    bool bulkFehler_ = false;
    int bulkRollbacks_ = 0;
    int recFeld_ = 0; // 1-based position of the record column, 0 when none

    // The row this driver inserted or changed last and the column texts it wrote. A save
    // adds a row and changes it again at once: while the row provably still holds what
    // was written, the change finds its changed columns from these texts instead of
    // reading the row back. Provably: written inside this driver's bulk phase, which
    // holds the connection's transaction (no other program can write), that phase still
    // open, and nothing written or undone on the connection since (its own stamp has not
    // moved). Anything else takes the full path.
    struct GeschriebeneZeile {
        std::int64_t id = -1;
        zv::sqlite::Connection::Stand stand; // the connection's own stamp after the write
        int phase = -1;                // the bulk phase it was written in
        int laenge = 0;                // bytes of the record written
        std::vector<std::string> werte; // per field: the text written
        std::vector<char> bekannt;      // per field: whether werte holds what the row stores
    };
    GeschriebeneZeile geschrieben_;
    int phaseNr_ = 0;            // counts the bulk phases this driver opened
    bool phaseHaeltTransaktion_ = false; // the open phase's transaction ends only with it
    // Per field, read once from the table: how the column stores a bound text (the
    // affinity of its declared type), and which fields a read of the row skips or sets
    // from the row number.
    std::vector<std::uint8_t> spaltenArt_;
    std::string einfuegenSql_; // the INSERT of Add, built once for the table and fields below
    std::string einfuegenTabelle_;
    std::array<int, 3> einfuegenForm_{}; // MaxIndex, FeldIndexAutoKey, FeldIndexrowID
    std::vector<int> einfuegenSpalten_; // the fields an insert writes

    // Whether row `id` provably holds what this driver wrote last (see above).
    bool geschriebenGilt(std::int64_t id) const;
    // Remembers the texts of `spalten` (1-based) written to row `id`; `neu`: the row was
    // inserted (every other field is unknown), else the other known fields stay.
    void merkeGeschrieben(std::int64_t id, const std::vector<int>& spalten, bool neu, int L);
    const std::vector<std::uint8_t>& spaltenArt();
    // Whether the column stores `text` so that it reads back as the same text.
    static bool textGenau(std::uint8_t art, const std::string& text);
    // The changed fields of `spalten` found from the remembered texts; false when a
    // field cannot be decided that way (the caller then asks the database).
    bool geaenderteAusGeschrieben(const std::vector<int>& spalten, std::vector<int>& geaendert);

public:
    static constexpr std::uint8_t kSpalteText = 1; // stored as bound (TEXT, BLOB affinity)
    static constexpr std::uint8_t kSpalteZahl = 2; // INTEGER affinity
    static constexpr std::uint8_t kFeldBlob = 4;   // a BLOB field (a read leaves it)
    static constexpr std::uint8_t kFeldRowID = 8;  // the hrowID field

    // The record buffer for a caller that overwrites its first n bytes before writing
    // the record back: when n covers the whole record and the current row is the one
    // this driver wrote last and provably unchanged, the fields take the written texts
    // (what a read would give) instead of reading the row again; otherwise getPRec(false).
    void* getPRecZumUeberschreiben(std::size_t n);
};
