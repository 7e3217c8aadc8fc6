// TLiveTable: the rows of one SQLite table for the DB grid of the browse list, read
// live instead of loaded as a whole. It works on the very connection object of the
// bound table's driver, walks the rows in the order of a key's index (descending
// columns included, hrowID behind them) within the key range and an extra condition,
// and holds at most three pages of 50 rows around where the grid looks. A page is read
// by one seek on the key values of its neighbour row ("keyset" paging), so it costs the
// same anywhere in the table; every statement is reset after its page, so the file is
// never held locked while rows are only shown (the suite's other programs write the
// same files).
//
// The record number (RecNo, from 1) is exact: it is counted once where the cursor
// lands by a search and then kept as the cursor moves. A static cursor keeps the rows
// of its opening (their hrowIDs) until a refresh; an automatic one reads the table as
// it stands, noticing other writers at its next move.
//
// Conditions are never SQL text from outside: the range is built from the key's
// columns with bound values (selecting what the table layer's range condition
// selects), the extra condition is an SQLZusatz.
#pragma once

#include "platform/sqlite_query.h"
#include "platform/vcl/data_set.h"
#include "store/connections.h"
#include "store/sql_zusatz.h"
#include "store/sqlite_driver.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

class TLiveTable : public zv::vcl::TDataSet {
public:
    enum class CursorKind : std::uint8_t { Automatic, Static };
    static constexpr int kSeite = 50;        // rows read at a time
    static constexpr int kSeitenGehalten = 3; // pages held at most

    explicit TLiveTable(zv::vcl::TComponent* owner);
    ~TLiveTable() override;

    // The bound table: its driver's connection object, table name and keys. Closes an
    // open table.
    void SetTable(TSqLiteDriver* driver);
    TSqLiteDriver* Driver() const { return driver_; }
    // The connection the rows are read through (the driver's own).
    zv::sqlite::Connection* Connection() const { return conn_.get(); }
    const std::string& TableName() const { return tabelle_; }

    // What the next Open reads. SetQuery answers whether anything changed (then the
    // table must be opened again to show it).
    bool SetQuery(int keynr, const std::string& low, const std::string& high, const SQLZusatz& filter);
    int KeyNr() const { return keynr_; }
    void SetCursorKind(CursorKind k) { kind_ = k; }
    CursorKind GetCursorKind() const { return kind_; }

    // Reads the table's columns and the row count and goes to the first record. False
    // (the user was told "table message", the table stays closed) on a database error.
    bool Open();
    void Close();

    // ---- Positioning (each answers false when it found nothing; the cursor stays) ----
    // The record whose hrowID is `ref` (within range and condition).
    bool Locate(std::int64_t ref);
    // The first record at or behind the given leading key values in the key's order;
    // the last record when none is behind them.
    bool FindNearest(const std::vector<std::string>& werte);
    // Reads count and rows again and stays on the current record (or, when it is gone,
    // on the record that now follows its place).
    // fehlendMelden false: the current record may be gone (this program deleted it), which
    // is then no error.
    void Refresh(bool fehlendMelden = true);
    // Bookmarks are hrowIDs: they stay valid while their rows exist.
    std::int64_t BookmarkRef() const { return CurrentRef(); }
    bool GotoBookmarkRef(std::int64_t ref) { return Locate(ref); }
    bool BookmarkRefValid(std::int64_t ref);
    std::int64_t CurrentRef() const;
    // The hrowID of record rec (0 when there is none).
    std::int64_t RefOf(int rec) const;

    // ---- Data-set interface ------------------------------------------------------------
    int RecordCount() const override;
    std::string FieldText(int rec, int field) const override;
    void SetRecNo(int n) override;

    // ---- Calculated fields ------------------------------------------------------------
    // A text field not in the table, filled for each fetched row by OnCalcFields; its
    // text is cut to `size` characters. Kept when the table is opened again.
    void AddCalcField(const std::string& name, int size = 100);
    void ClearCalcFields();
    bool IsCalcField(const std::string& name) const;
    int CalcFieldSize(const std::string& name) const;
    std::function<void(TLiveTable&)> OnCalcFields;
    // The text of a field of the row being calculated (inside OnCalcFields), else of the
    // current record; empty for an unknown field.
    std::string Wert(const std::string& feld) const;
    // Inside OnCalcFields: the calculated field's text for the row being calculated.
    void SetzeWert(const std::string& feld, const std::string& text);

    // The current record's key text as the table layer builds it ("value||value").
    std::string KeyText() const;
    // The cursor kind of a table's list, by its name and the user's settings.
    static CursorKind CursorKindFuer(const std::string& tabelle);

    // Rows held in memory (at most kSeitenGehalten x kSeite).
    int GehalteneZeilen() const { return static_cast<int>(fenster_.size()); }

private:
    struct Zeile {
        std::int64_t id = 0;
        std::vector<zv::sqlite::Value> key; // the key columns' values (then hrowID)
        std::vector<std::string> text;      // one per field
    };
    struct Teil {
        std::string sql;
        std::vector<zv::sqlite::Value> werte; // @k1, @k2, ...
    };
    struct Spalte {
        std::string name;
        bool desc = false;
    };

    // Conditions that select, in the walking direction, the rows behind the leading key
    // values `werte` (and with `inklusive` those equal to them first), in walk order.
    std::vector<Teil> teile(const std::vector<zv::sqlite::Value>& werte, bool vorwaerts, bool inklusive) const;
    std::string whereText(const std::string& teil) const;
    std::string orderText(bool vorwaerts) const;
    void bindeBedingung(zv::sqlite::Statement& st, const Teil* teil) const;
    // Up to `anzahl` rows of the conditions in turn, in walk order.
    std::vector<Zeile> lese(const std::vector<Teil>& teile, bool vorwaerts, int anzahl);
    // Up to `anzahl` rows from the start (or the end) of the table, `offset` rows in.
    std::vector<Zeile> leseAb(bool vorwaerts, int anzahl, int offset);
    std::vector<Zeile> leseTeil(const Teil* teil, bool vorwaerts, int anzahl, int offset);
    Zeile leseZeile(zv::sqlite::Statement& st) const;
    int zaehle(const Teil* teil);
    int zaehleVor(const std::vector<zv::sqlite::Value>& werte);
    void berechne(std::vector<Zeile>& zeilen);
    bool baueBereich(const std::vector<TKeySpalte>& cols);
    bool leseSpalten();
    bool leseKeyWerte(std::int64_t ref, bool mitBedingung, std::vector<zv::sqlite::Value>& out);
    void leseAnzahl();
    // Makes record `rec` one of the held rows; false when it cannot be read.
    bool holen(int rec);
    void setzeFenster(std::vector<Zeile> zeilen, int start);
    void anhaengen(std::vector<Zeile> zeilen);
    void voranstellen(std::vector<Zeile> zeilen);
    void holeStatisch(int rec);
    // The place (from 1) of the row with these key values and hrowID now; when the row
    // is gone, the place of the row that follows it (the count + 1 when none does).
    int platzVon(const Zeile& z, bool& vorhanden);
    const Zeile* zeileVon(int rec) const;
    void fehler(const std::string& message);
    // A failure of the engine: a damaged file is the table layer's to tell (once for the
    // file, by its name); any other as the list's own.
    void fehler(const zv::sqlite::Error& e);
    void zeigeOffene();
    void positioniere(int rec);

    TSqLiteDriver* driver_ = nullptr;
    TConnection conn_;
    std::string tabelle_;
    int keynr_ = 0;
    std::string low_, high_;
    SQLZusatz filter_;
    CursorKind kind_ = CursorKind::Automatic;

    // Built at Open.
    std::vector<Spalte> key_; // key columns, hrowID last
    std::vector<std::string> spalten_; // table columns read (no BLOBs)
    std::vector<std::string> textSpalten_; // those of them that compare as text
    std::vector<int> keyFeld_; // field index of each key column
    int idFeld_ = -1;
    std::string select_, indexed_;
    std::string bereich_;                    // range condition (@b1, ...)
    std::vector<std::string> bereichWerte_;  // its values
    bool leer_ = false;                      // the conditions match nothing
    struct Calc {
        std::string name;
        int size;
    };
    std::vector<Calc> calc_;

    int anzahl_ = 0;
    std::vector<std::int64_t> ids_; // static cursor: the rows of the opening
    std::int64_t mitteId_ = 0;      // the row in the middle (0: not read yet, -1: none)
    zv::sqlite::Connection::Stand stand_;
    bool verankern_ = false; // inside positioning: moves do not look for other writers

    std::deque<Zeile> fenster_;
    int start_ = 0; // record number of fenster_.front()
    Zeile* calcZeile_ = nullptr;
    bool gestoert_ = false; // a read failed: no more reads until the next move
    bool imZeichnen_ = false;
    std::string offeneMeldung_; // told at the next operation
    int offenerCode_ = 0;       // the engine's code of that failure (0: the list's own)
};
