// TdbTreiber: the one handle through which every stored table is reached. It holds the
// SQLite driver of a live table, or the ISAM driver of an old table while that table is
// copied into SQLite. Each tr* operation runs the ISAM call first (success: the engine's
// error class is 0 afterwards) and then the SQLite call, whose answer wins; a handle
// without driver answers false, 0, nullptr or an empty text.
#pragma once

#include "store/enums.h"
#include "store/sql_zusatz.h"
#include "store/sqlite_driver.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

// How a list reads a row by its reference. A lock conflict goes to the engine's question
// as set up (fragen), or is retried versuche times about pause ms apart and then taken as
// a conflict without asking (other questions still go to the question set up).
struct TLeseRegel {
    bool fragen = true;
    std::uint16_t versuche = 6;
    std::uint16_t pause = 6;
    // A record of variable length is read whole, or only its first teilLaenge bytes.
    bool ganz = true;
    std::uint16_t teilLaenge = 65520;
};

// A position of a table handle saved around an operation that moves it (ISAM tables).
struct TTreiberStand {
    std::uint16_t keyNr = 0;
    std::int32_t ref = 0;
    std::string key;
    const void* treiber = nullptr;
};

// The ISAM engine's driver; only the table layer includes the engine itself.
class IFDriver;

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
    [[nodiscard]] bool trStartCache(bool schluesselsicher);
    // Ends the bulk phase (see TSqLiteDriver::EndCache); true when it is committed.
    [[nodiscard]] bool trEndcache(bool mitSpeichern);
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

    // ---- what the lists and the searches ask of either engine -----------------------------
    // Every int answer is the error class of the step: 0 ok, 1 not found or past the
    // range, 2 lock conflict, above 2 fatal. An SQLite table has no locks, no saved
    // positions and no estimated positions: those steps answer 0 and do nothing.
    //
    // Reads the row with reference Ref into the record buffer under the rule.
    int trLiesRef(int Ref, const TLeseRegel& regel);
    // How many failures the table's SQLite driver has reported so far, shown or held back
    // (0 on other engines): a caller that must tell a failed search from one that found
    // nothing compares it before and after.
    int trFehlerzahl() const { return SqLiteTreiber ? SqLiteTreiber->Fehlerzahl : 0; }
    // Whether this table is an old ISAM table (shared by the lists' paging rules).
    bool trIstIsam() const { return isam() != nullptr; }
    // The name of the table: the ISAM driver's or the SQLite table's (empty for none).
    std::string trTabellenName() const;
    // The error class and the kind of error of the last ISAM step (see isam_driver.h);
    // 0 when none failed.
    static int trFehlerklasse();
    static std::uint8_t trFehlerArt();
    // Opens the files of an ISAM table.
    int trOeffneDateien();
    // A read lock around a page of a list: wanted for ISAM tables shared over a network.
    bool trMitLesesperre() const;
    int trLesesperre();
    int trEntsperre();
    bool trIstGesperrt() const;
    // Whether no long operation of the table layer runs (lists do not page meanwhile).
    static bool trBereit();
    // The pause a long walk gives other stations between unlock and new lock.
    static void trSperrpause(int ms);
    // The number of entries of key keynr (error class in the answer).
    int trZaehleKeys(std::uint8_t keynr, std::int32_t& anzahl);
    // Saves the position on key keyNr and puts it back.
    int trSichereStand(std::uint16_t keyNr, TTreiberStand& stand);
    int trStelleStandHer(TTreiberStand& stand);
    // The estimated place of (key, ref) on key keyNr scaled to 0..scale, and the entry
    // near a scaled place (ISAM tables; others answer 0 and leave the values).
    int trGeschaetztePos(std::uint16_t keyNr, std::uint16_t& relPos, std::uint16_t scale, const std::string& key,
                         std::int32_t ref);
    int trGeschaetzterKey(std::uint16_t keyNr, std::uint16_t relPos, std::uint16_t scale, std::string& key,
                          std::int32_t& ref);
    // A value as the key of a table of engine typ holds it: ISAM keys hold text parts
    // blank-padded or cut to their width and numbers as link texts; SQLite keys hold them
    // as they are.
    static std::string KeyText(std::string_view wert, int breite, enumTreiberTyp typ);
    static std::string KeyNummer(std::int32_t nr, enumTreiberTyp typ);

    // The open ISAM driver, or nullptr (the table layer's own: nothing above it calls the
    // engine).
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
