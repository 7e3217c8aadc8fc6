// TdbTreiber: the one handle through which every stored table is reached. It holds the
// SQLite driver of a live table, or the ISAM driver of an old table while that table is
// copied into SQLite. Each tr* operation runs the ISAM call first (success: the engine's
// error class is 0 afterwards) and then the SQLite call, whose answer wins; a handle
// without driver answers false, 0, nullptr or an empty text.
#pragma once

#include "isam/isam_driver.h"
#include "store/enums.h"
#include "store/sql_zusatz.h"
#include "store/sqlite_driver.h"

#include <cstdint>
#include <memory>
#include <string>

class TdbTreiber {
public:
    TdbTreiber() = default;
    ~TdbTreiber();
    TdbTreiber(const TdbTreiber&) = delete;
    TdbTreiber& operator=(const TdbTreiber&) = delete;

    bool trErste(std::uint8_t index, enumDBLimitTyp dbLimit, const SQLZusatz& SQLZusatz_ = {});
    bool trLetzte(std::uint8_t index, enumDBLimitTyp dbLimit);
    bool trFinde(std::uint8_t index, const std::string& was, enumDBLimitTyp dbLimit, const SQLZusatz& SQLZusatz_ = {});
    bool trSearch(std::uint8_t index, const std::string& was, enumDBLimitTyp dbLimit, enumDBSearch gleich,
                  const SQLZusatz& SQLZusatz_ = {});
    // The rows whose key matches a LIKE pattern (SQLite tables only).
    bool trSearchMuster(std::uint8_t index, const std::string& muster, enumDBLimitTyp dbLimit, const SQLZusatz& z = {});
    bool trGroupBy(std::uint8_t index, const SQLZusatz& SQLZusatz_, const std::string& GroupByZusatz);
    bool trNaechste(std::uint8_t index);
    bool trVorige(std::uint8_t index);
    bool trChange(enumDBChangeTyp Fast, int worklen);
    bool trAdd(enumDBAddTyp Fast, int worklen);
    void trClear();
    bool trLoesche(bool naechste, int index, const SQLZusatz& SQLZusatz_ = {});
    void* trGetPRec(bool erzwingen);
    void trLeereTabelle(bool loeschen);
    int trZaehle(int eindeutigerindex, const SQLZusatz& sqlzusatz, const std::string& distinct);
    int trUsedRecs();
    int trRecordCount();
    bool trFindByRef(int Ref);
    bool trCheckTreiberTyp(enumTreiberTyp TreiberTyp) const;
    bool trNextKey(std::uint8_t Keynr, int& Ref, std::string& KS);
    bool trPrevKey(std::uint8_t Keynr, int& Ref, std::string& KS);
    bool trFindKeyAndRef(std::uint8_t Keynr, int& Ref, std::string& KS, int NFSD);
    int trGetWorkRefNr();
    // Place of the entry (KS, Ref) in the order of key Keynr (0 = the first), and the entry
    // at a place; SQLite only (-1 / false otherwise).
    int trKeyPlatz(std::uint8_t Keynr, const std::string& KS, int Ref);
    bool trKeyAnPlatz(std::uint8_t Keynr, int Platz, int& Ref, std::string& KS);
    int trUsedKeys(std::uint8_t keynr);
    std::string trBuildkeywithnumber(std::uint8_t KeyNr);
    // Begins the bulk phase (see TSqLiteDriver::StartCache); false when it could not begin.
    bool trStartCache(bool schluesselsicher);
    // Ends the bulk phase (see TSqLiteDriver::EndCache); true when it is committed.
    bool trEndcache(bool mitSpeichern);
    void trSetCacheLimit(int i);
    bool trFeldVorhanden(const zv::sqlite::Query* DataSet, const std::string& Feldname);
    void trLinkTable(zv::sqlite::Query* DataSet);
    void trUnLinkTable();
    void trResetDatenbank();
    bool trErstelleIndexe();
    // Indexes of a phase that fills the table anew (see TSqLiteDriver::IndexeAufschieben
    // and IndexeNachholen); false without an SQLite table.
    bool trIndexeAufschieben();
    // Whether the table holds a row (SQLite: true on a failure; false without a table).
    bool trHatZeilen();
    bool trIndexeNachholen();
    bool trLoescheIndexe();

    // The open ISAM driver, or nullptr.
    IFDriver* isam() const { return IsamTreiber ? *IsamTreiber : nullptr; }

    // The process-wide dummy of the table layer: the SQLite opener treats it as open.
    bool istDummy = false;
    // The cell holding the ISAM driver: this handle's IsamDrv, or that of the handle
    // that opened a shared driver first.
    IFDriver** IsamTreiber = nullptr;
    IFDriver* IsamDrv = nullptr;
    // The ISAM record buffer: the own block (IsamSize bytes) or a shared driver's.
    void* IsamRec = nullptr;
    std::unique_ptr<std::uint8_t[]> IsamBlock;
    std::int32_t IsamSize = 0;
    // The SQLite driver (owned in SqLiteDrv); nullptr when none.
    TSqLiteDriver* SqLiteTreiber = nullptr;
    std::unique_ptr<TSqLiteDriver> SqLiteDrv;
    // Migration state: 0 none ran, 1 the old table was copied, 2 no old file existed.
    std::uint8_t wurdekonvertiert = 0;
};
