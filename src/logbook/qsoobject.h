// What the field codec needs of a QSO object: its current packed record, its record
// in the older fixed layout, its record number and the reader of the older layout's
// fields. The QSO tables implement it; TQSOHalter keeps one QSO in memory.
#pragma once

#include "logbook/legacyqsorecord.h"
#include "logbook/qsorecord.h"

#include <cstdint>
#include <memory>
#include <string>

class IQSOObjekt {
public:
    virtual ~IQSOObjekt() = default;
    // The current record, read in place by the codec.
    virtual const TLogbuchVl& getRecVo3() const = 0;
    virtual void setRec(const TLogbuchVl& r) = 0;
    virtual const TLogBuchK2000& getRecK2000() const = 0;
    virtual void setRec(const TLogBuchK2000& r) = 0;
    virtual std::int32_t getAutore() const = 0;
    // One field of the older fixed record as text at its column, shaped by the format
    // string; IstDatum/IstDatumWert tell whether it was a date and which day.
    virtual std::string getQSOK2000(int position, const std::string& format, bool& IstDatum,
                                    std::int32_t& IstDatumWert) = 0;
};

// One QSO in memory: both records zeroed at the start. It reads no field of the older
// record (that reader belongs to the QSO tables).
class TQSOHalter : public IQSOObjekt {
public:
    TQSOHalter() : vl_(std::make_unique<TLogbuchVl>()), k2000_(std::make_unique<TLogBuchK2000>()) {}
    const TLogbuchVl& getRecVo3() const override { return *vl_; }
    void setRec(const TLogbuchVl& r) override { *vl_ = r; }
    const TLogBuchK2000& getRecK2000() const override { return *k2000_; }
    void setRec(const TLogBuchK2000& r) override { *k2000_ = r; }
    std::int32_t getAutore() const override { return vl_->autore; }
    std::string getQSOK2000(int, const std::string&, bool& IstDatum, std::int32_t&) override {
        IstDatum = false;
        return {};
    }
    TLogbuchVl& rec() { return *vl_; }
    TLogBuchK2000& recK2000() { return *k2000_; }

private:
    std::unique_ptr<TLogbuchVl> vl_;
    std::unique_ptr<TLogBuchK2000> k2000_;
};
