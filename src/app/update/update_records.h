// The update list of one online-update run: one record per item the update server can
// deliver (its name in the update information, its local file, its address, its target
// folder, the day of its last update), the events of the download step's progress
// callback, and the window hooks the steps show their progress in.
#pragma once

#include "platform/ziparchive.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

struct TUpdateRec {
    std::int32_t size = 0;          // announced size; 0: not offered
    std::int32_t letztesDatum = 0;  // day number of the last update; 0: none
    std::string aktuellesDatum;     // the server's date, "yyyy-mm-dd"
    std::int32_t anz = 0;           // announced entries (call data: calls)
    std::int32_t infoDatum = 0;
    bool checked = false;           // marked for download
    bool enabled = false;           // offered by the server
    std::string Status;
    std::string Localname;
    std::string Webname;
    std::string Infoname;
    std::string Zielname;
    std::string Zielordner;
    bool fehler = false;            // this run's download, unpacking or import failed
};

enum enumUpdateItem : std::uint8_t { UPrefix, UProgramm, UBeta, UHilfe, USat, UCall, UIOTA, UDOK, ULDK, UQSLM, UDXCCFotos };
constexpr int kUpdateItems = 11;

struct TUpdateRecs {
    std::array<TUpdateRec, kUpdateItems> r{};
    TUpdateRec& operator[](enumUpdateItem i) { return r[i]; }
    const TUpdateRec& operator[](enumUpdateItem i) const { return r[i]; }
};

struct TUpdateCtrlRec {
    TUpdateRecs U;
    std::string lDatName_s;
    std::string lAnzByte_s;
    std::string lCallaendDatum_s;   // latest change date of the imported call data
};

enum enumUpdateFormFortschritt {
    eUpdateFStart,
    eUpdateFProgress,
    eUpdateFEnd,
    eUpdateFLadeStart,
    eUpdateFLadeEnde,
    eUpdateFLadeNichtOK,
    eUpdateFLadeAbbruch,
    eUPdateFExpandStart,
    eUpdateFExpandEnde,
    eUpdateFExpandNichtOK,
    eUpdateFUpdateStart,
    eUpdateFUpdateEnde,
};

// The progress callback: event, the item's Localname, and a flag the callback sets to
// skip the remaining downloads.
using PFortschrittUpdateForm = std::function<void(enumUpdateFormFortschritt, const std::string&, bool&)>;

// The message window the unpacking shows ("Zip Messages"): a file-name label, the item
// and total bars, a status bar of two panels and a memo.
class TZipMeldungen {
public:
    virtual ~TZipMeldungen() = default;
    virtual void SetDateiname(const std::string& s) = 0;
    virtual void SetPosition1(int p) = 0;
    virtual void SetPosition2(int p) = 0;
    virtual void SetMax1(int m) = 0;
    virtual void SetMax2(int m) = 0;
    virtual bool HatStatusBar() const = 0;
    virtual void SetPanel(int nr, const std::string& s) = 0;
    virtual void LeereMemo() = 0;
    virtual void Zeige() = 0;
};

// Makes the message window of one unpacking; none is shown while no maker is installed
// (the program installs the window's maker at start, tests their own).
using ZipMeldungenErzeuger = std::function<std::unique_ptr<TZipMeldungen>()>;
void InstalliereZipMeldungen(ZipMeldungenErzeuger erzeuger);
std::unique_ptr<TZipMeldungen> ErzeugeZipMeldungen();

using TZMProgressDetails = zv::zip::Progress;
using TZMProgressEvent = std::function<void(const TZMProgressDetails&)>;
using TZMTickEvent = std::function<void()>;
