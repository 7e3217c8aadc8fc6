// The list print: the rows of a browse list printed as a table, all rows, the marked
// rows or the rows between a lower and an upper value of the list's sort field. A page
// starts with a head (list title with the own callsign, the range on the first page,
// column titles); every row is printed column by column in widths taken from the list's
// column widths, with optional vertical lines. TZDVonBis holds the range and walks the
// rows; the dialog TToolsListeDruckForm asks for the range and starts the print, which
// TToolsListeDruckFkt does.
#pragma once

#include "browse/tooldialogs.h"
#include "browse/zvbrow.h"
#include "store/dbbase.h"
#include "store/sql_zusatz.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class TdbProject;
class TdbQSO;
namespace zv::vcl {
class TLabel;
class TEdit;
class TCheckBox;
} // namespace zv::vcl
class TzvBitBtn;

enum enumVonBis { eVonBisNone, eVonBisString, eVonBisLong, eVonBisDate };

// The range of a list print and the walk over its rows.
class TZDVonBis {
public:
    // MitSelect is set when the list has marked rows.
    TZDVonBis(TzvBrow* brow, TdbProject* dbProject, TdbBase* dbObject, const std::string& header);
    TZDVonBis(const TZDVonBis&) = delete;
    TZDVonBis& operator=(const TZDVonBis&) = delete;
    // Redraws the list's rows and frees the QSO table it opened.
    virtual ~TZDVonBis();

    // The value of the row with that reference compared with a text, number or date
    // range on lists whose rows are not QSOs.
    virtual std::string HoleVergleichsText(std::int32_t ref);
    virtual std::int32_t HoleVergleichsZahl(std::int32_t ref);
    virtual std::int32_t HoleVergleichsDatum(std::int32_t ref);

    // To the first row to print (the first marked one, or the first of the key, or the
    // lower bound); false when there is none.
    bool Erste();
    // 0 print the row, 1 skip it (a next row exists), 2 skip it (none), 3 stop. RR holds
    // the row in any case.
    std::uint8_t Check(RowRec& RR);
    bool Naechste();

    std::unique_ptr<TdbQSO> dbQSO;
    TdbProject* dbProject = nullptr;
    bool selectfrage = false;
    int GKN = 1;
    TdbBase* dbObject = nullptr;
    bool keinExport = false;
    std::uint8_t SaveKeyNr = 0;
    std::string DatName;
    bool Initialisiert = false;
    enumVonBis VBTyp = eVonBisNone;
    TzvBrow* brow = nullptr;
    std::string FrageName;
    std::uint8_t Laenge = 0;
    bool MitSelect = false;
    bool BisAbbruch = false;
    bool VonSprung = false;
    std::string VStr, BStr;
    std::int32_t VDate = 0, BDate = 0;
    std::int32_t Vlong = 0, BLong = 0;
    std::string browheader;
    std::int32_t PVBConst = 0;
    TKeyStr HKey{}, LKey{};
    bool keinExportADIF = false;
    // The condition added when the QSO table is walked (values bound, never pasted).
    SQLZusatz sqlzusatz;

private:
    TdbBase* tabelle() const;
    bool ladeMarkierte(bool gefunden);
    std::int32_t aktuelleRef() const;
};

enum enumListendruckFortschritt { eListendruckFInit, eListendruckFProgress1, eListendruckFProgress2, eListendruckFEnd };
using PFortschrittListendruck =
    std::function<void(enumListendruckFortschritt mode, const std::string& zeile, bool& abbruchangefordert)>;

struct TToolsListeDruckCtrlRec {
    std::string lDruckBereich_s;
    bool eVon_v = false, eBis_v = false, dVon_v = false, dBis_v = false, lVon_v = false, lBis_v = false;
    std::string eVon_s, eBis_s, dVon_s, dBis_s;
    bool lalle_v = false;
    std::string lalle_s;
    bool eSenkrecht_b = false;
};

class TToolsListeDruckCtrl;

class TToolsListeDruckForm : public TToolsForm {
public:
    TToolsListeDruckForm(zv::vcl::TComponent* aowner, TToolsListeDruckCtrl* ctrl);
    void DatenInForm(const TToolsListeDruckCtrlRec& R);
    void DatenAusForm(TToolsListeDruckCtrlRec& R);
    void ListendruckFortschritt(enumListendruckFortschritt mode, const std::string& zeile, bool& abbruchangefordert);

    zv::vcl::TLabel* ldruckbereich = nullptr;
    zv::vcl::TLabel* lvon = nullptr;
    zv::vcl::TLabel* lbis = nullptr;
    zv::vcl::TEdit* eVon = nullptr;
    zv::vcl::TEdit* eBis = nullptr;
    zv::vcl::TEdit* dvon = nullptr;
    zv::vcl::TEdit* dbis = nullptr;
    zv::vcl::TLabel* lalle = nullptr;
    zv::vcl::TCheckBox* eSenkrecht = nullptr;
    TzvBitBtn* btnEinstellungen = nullptr;
    zv::vcl::TLabel* lmeldung = nullptr;
    TzvBitBtn* btnEndevo4 = nullptr;
    TzvBitBtn* btnAbbruch = nullptr;

private:
    TToolsListeDruckCtrl* ctrl() const { return static_cast<TToolsListeDruckCtrl*>(ctrl_); }
    void btnendevo3Click();
    void btnabbruchvo3Click();
    void btnEinstellungenClick();
    bool druckabbruchangefordert = false;
};

class TToolsListeDruckCtrl : public TToolsCtrlBasis {
public:
    TToolsListeDruckCtrl(zv::vcl::TComponent* aowner, int Nr, TZDVonBis& ZDVonBis);
    bool Execute();
    // The print settings with all margins 10 mm and font size 9.
    void DruckDialog();
    // Takes the bounds from the record and prints; InDruck is set meanwhile.
    bool DruckeListe(const TToolsListeDruckCtrlRec& R, const PFortschrittListendruck& OnFortschritt);

    bool InDruck = false;
    int Nr;
    TZDVonBis& ZDVonBis;

private:
    void DatenInRec(TToolsListeDruckCtrlRec& R);
    void DatenAusRec(const TToolsListeDruckCtrlRec& R);
};

// Prints the rows of a range on the printer of the print service.
class TToolsListeDruckFkt {
public:
    // False (after a notice) when the list is not in its "Details" view; else true, also
    // after a cancel.
    bool DruckeListe(TZDVonBis& ZDVonBis, bool Liniensenkrecht, const PFortschrittListendruck& OnFortschritt);
};

TToolsListeDruckFkt& ToolsListeDruckFkt();
