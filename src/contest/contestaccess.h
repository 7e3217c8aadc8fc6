// What the contest catalogue and the points rules need of the contest tables. The table
// objects of the header and QSO tables serve these two interfaces; the catalogue and the
// rules know nothing else of the store, so they run (and are tested) over any header or
// QSO source that provides them.
#pragma once

#include "contest/contestrecords.h"

#include <cstdint>
#include <string>

// Table objects the rules are handed but that this layer only passes through.
class TdbPrefix;     // a prefix table (main list, own entities, special calls)
class TContLogAlle;  // the rules shared by the contest log windows

// A header table object standing on one header.
class TContestKopfZugriff {
public:
    virtual ~TContestKopfZugriff() = default;
    // The edit record of the header the object stands on (zeros when it stands on none).
    virtual TContestKopf getRecKopf() const = 0;
    // The same record read in place, for the rules that read it per QSO (valid until the
    // object changes). By default a copy kept in the object.
    virtual const TContestKopf& leseKopf() const {
        kopie_ = getRecKopf();
        return kopie_;
    }
    // Replaces the edit record (and the record as last read) with k.
    virtual void setRecKopf(const TContestKopf& k) = 0;
    // Positions the object on the header with this reference and reloads its records.
    virtual bool FindByRef(std::int32_t ref) = 0;
    // Writes the edit record over the stored header the object stands on.
    virtual bool ChangeKopf() = 0;

private:
    mutable TContestKopf kopie_{};
};

// A QSO table object of one logbook, standing on the QSO being scored.
class TContestQSOZugriff {
public:
    virtual ~TContestQSOZugriff() = default;
    // The edit record of the current QSO.
    virtual TContLog getRecQSO() const = 0;
    // The logbook number the object was created with.
    virtual std::int32_t GetLogNummer() const = 0;
    // The number of the first QSO in time (date, time, number) of the same log with this
    // DOK (DOK1 followed by DOK2) that is not marked as a dupe, looked up without moving
    // this object; false when the log holds none. The DOK is an exact value, never a
    // pattern.
    virtual bool FindeErstenDOK(const std::string& dok, std::int32_t& nummer) = 0;
};
