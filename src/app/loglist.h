// What the log-list routines of the log window's engine ask of a browse list: the log
// window's own list and the QSO list window's list both implement it, so the same
// routines serve both (contestlogctrl_list.cpp).
#pragma once

#include <cstdint>
#include <string>

// One row of the string grid: the record reference asked for and the row text to fill
// (cells separated by "; ", a leading #1 marks a marked row).
struct TLogZeile {
    std::int32_t Ref = 0;
    std::string Row;
};

class ILogListe {
public:
    virtual ~ILogListe() = default;
    // Header line, footer and field list of the SQL grid.
    virtual void SetHeaderFooter(const std::string& header, const std::string& footer, const std::string& felder) = 0;
    // The record reference of the current row; false when there is no readable row.
    virtual bool iAktueller(std::int32_t& ref) = 0;
    // The list stands on the record (0: where it can) and is drawn anew.
    virtual void SetAndUpdateBrowser(std::int32_t ref) = 0;
    // The list stands on its last row and is drawn anew.
    virtual void LetzteZeile() { SetAndUpdateBrowser(0); }
    // The key the list pages by.
    virtual std::uint16_t SchluesselNr() { return 1; }
};

// The SQL grid's current row while its calculated columns are filled.
class ILogDatenZeile {
public:
    virtual ~ILogDatenZeile() = default;
    // The record reference of the row.
    virtual std::int32_t Ref() const = 0;
    // Whether the row has a field of that name, and whether it is a calculated one.
    virtual bool FeldVorhanden(const std::string& name) const = 0;
    virtual bool IstBerechnet(const std::string& name) const = 0;
    virtual void SetzeWert(const std::string& name, const std::string& text) = 0;
};
