// The column list of a SQLite table: `hrowID` (the row reference and auto-number), a
// copy of every key field in a column of its own, and the whole record in the BLOB
// column "Rec". The table family's column mapper (FelderZuordnenProc) copies values
// between the record buffer and the columns' `Wert` texts.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct TSqLiteFeld {
    std::string Name;       // compared case-sensitively
    std::string Feldtyp;    // SQL type text or "AUTOKEY"
    std::string Schluessel; // "KEY", a column constraint, or empty
    std::string Wert;       // current value as text; ":Rec" for the record column
    bool inaktiv = false;   // skipped when a row is read into the record
};
using PSqLiteFeld = TSqLiteFeld*;

class TSqliteFelder {
public:
    TSqliteFelder();
    void add(const std::string& Name, const std::string& FeldTyp, const std::string& Schluessel);
    // Entry at a 1-based position; nullptr for any other position.
    PSqLiteFeld get(int index);
    const TSqLiteFeld* get(int index) const;
    std::uint8_t getLen() const { return static_cast<std::uint8_t>(MaxIndex); }
    void SetWert(int index, const std::string& Wert);
    void SetWert(const std::string& Name, const std::string& Wert);
    std::string getWert(const std::string& Name) const;
    std::string getWert(int index) const;
    // 1-based position of the first entry with that name, 0 when none. A mapper names
    // its columns in the same order for every record: the list learns which position
    // follows which, so from the second record on a name is found with one comparison
    // instead of a walk through the list.
    int indexOf(const std::string& Name) const;
    void SetTyp(int index, const std::string& Typ);
    // Empty: every entry active; otherwise entries whose name does not occur in
    // AktNamen are marked inactive.
    void SetInaktiv(const std::string& AktNamen);
    // Quoted names of all entries except the auto-key and hrowID positions, joined by ",".
    std::string AlleFelder();
    // The same names each preceded by ":".
    std::string AlleParams();

    std::vector<TSqLiteFeld> arr;
    int MaxIndex = 0;
    bool BlobVorhanden = false;
    int FeldIndexAutoKey = 0;
    int FeldIndexrowID = 0;

private:
    // The insert lists depend on whether hrowID is part of them (rebuild phase), so
    // each form is kept separately.
    std::string felder_[2], params_[2];
    // The position found last, and per position the one found after it the last time.
    mutable int letzte_ = 0;
    mutable std::vector<int> folgt_;
};

// SQL type text of a column definition's type part ("longint" -> "INTEGER",
// "string[20]" -> "VARCHAR(20) COLLATE NOCASE", unknown -> "BLOB").
std::string SqlTypAusTyp(const std::string& typ);

// Splits a column definition "name:type[:constraint]" into a column list entry.
// False when the definition has no type part.
bool SpalteAusSpezifikation(const std::string& definition, std::string& name, std::string& typ, std::string& schluessel);

class TSqLiteDriver;
// The column mapper of a table family: InBuffer true copies the column values into the
// record buffer, false copies the record fields into the column values.
using FelderZuordnenProc =
    std::function<void(void* WorkBuffer, TSqliteFelder& Felder, bool InBuffer, TSqLiteDriver* SQLTreiber)>;
