// The configuration dialog of a contest logbook (TEingContestStd): name and period of the
// contest, the participant's station data, the participation kind, start mode and program
// options, the contest's extra question, the evaluation per band with the final score,
// and after the contest the print and export menu. The work is the engine's
// (konfigctrl.h: checks, field mapping, the save of header, tallies and station data);
// the dialog builds its widgets, binds them to the engine's model and keeps its
// operations as thin fronts. The save's front lives in contestkonfig_save.cpp, the extra
// fields per contest kind in contestkonfig_zusatz.cpp, the evaluation table in
// contestkonfig_auswertung.cpp, the print menu in contestkonfig_druck.cpp.
#pragma once

#include "app/konfigctrl.h"
#include "browse/memo.h"
#include "contest/contestfenster.h"
#include "contest/contestrec.h"
#include "kit/base_window.h"
#include "output/allerout.h"

#include <array>
#include <cstdint>
#include <string>

class TzvEdit;
class TzvBitBtn;
class TdbContest;
namespace zv::vcl {
class TLabel;
class TGroupBox;
class TRadioButton;
class TRadioGroup;
class TCheckBox;
class TMemo;
class TPopupMenu;
class TMenuItem;
} // namespace zv::vcl

// The light red a failing field of the save is painted in.
inline constexpr zv::vcl::TColor kFehlerFarbe = 8421631;

class TEingContestStd : public TzvForm, private IKonfigView {
public:
    // The live contest record is refilled and read through contestRec; the two tables
    // stay the caller's.
    TEingContestStd(std::uint8_t wie, bool BeimEnde, char contesttyp, TdbContest& dbContestKopf,
                    TdbContest& dbContestKopfZus, TContestRec& contestRec);
    ~TEingContestStd() override;

    // The header's record reference (the table's current row).
    std::int32_t getDBRef();

    // ---- save (header, tallies, station data, station file) ---------------------------
    void btnOKClick(TSpeicherAnlass anlass);
    void btnstartClick() { btnOKClick(TSpeicherAnlass::Start); }
    // Refills the live contest record (written back once the header is stored) and the
    // evaluation rows.
    void NeuAuswertung();
    void ZeigeAuswertung();

    // ---- print and export menu ---------------------------------------------------------------
    // Saves with the print sender, switches the items and opens the menu over the button.
    void btnDruckClick();
    // Enables the items the contest offers and sets the STF and EDI captions.
    void SchalteDruckMenue();
    void DruckeContest(enumDruckContest job);

    // ---- reactions -------------------------------------------------------------------------
    void eteilnahmeartClick();
    void eCall_Exit();
    void eDOKChange();

    // ---- binding -----------------------------------------------------------------------------
    // The engine behind the dialog, and its model.
    TContestKonfigCtrl& Ctrl() { return ctrl_; }
    // The widgets' values into the model, and the model's into the widgets (only what
    // differs is written, so a field's change reaction runs only for a real change).
    void LiesFelder();
    void ZeigeFelder();

    // ---- state -------------------------------------------------------------------------------
    std::string datumvonenter, datumbisenter, zeitvonenter, zeitbisenter;
    TdbContest& dbContestKopf;
    TdbContest& dbContestKopfZus;
    TContestRec& ContestRec;
    bool webhinweis = false;

    // ---- controls --------------------------------------------------------------------------
    zv::vcl::TGroupBox* groupallgemein = nullptr;
    TzvEdit *eName = nullptr, *eDatumvon = nullptr, *eDatumbis = nullptr, *eZeitvon = nullptr, *eZeitbis = nullptr;
    TzvBitBtn* btnregeln = nullptr;

    zv::vcl::TGroupBox* GroupAuswertung = nullptr;
    zv::vcl::TLabel *Label10 = nullptr, *Label23 = nullptr, *Label11 = nullptr, *Label24 = nullptr,
                    *Label27 = nullptr, *Label30 = nullptr, *Label22 = nullptr;
    std::array<zv::vcl::TLabel*, 7> lQSO{}, leQSO{}, lMulti{}, leMulti{}, lPunkte{}, lePunkte{};
    zv::vcl::TLabel *lQSOtotal = nullptr, *lMultitotal = nullptr, *lpunktetotal = nullptr,
                    *lpunktegesamt = nullptr;

    zv::vcl::TGroupBox* groupteilnehmer = nullptr;
    TzvEdit *eCall_ = nullptr, *eCallSuffix = nullptr, *eDOK = nullptr, *eSWL = nullptr, *ecname = nullptr,
            *eStrasse = nullptr, *ePLZ = nullptr, *eOrt = nullptr, *eLand = nullptr, *eLoc = nullptr,
            *eEMail = nullptr;
    zv::vcl::TLabel *lCallsuffix = nullptr, *leDOK = nullptr;

    zv::vcl::TGroupBox* GroupFrage = nullptr;
    zv::vcl::TLabel* Label4 = nullptr;
    zv::vcl::TRadioButton *eHMja = nullptr, *eHMnein = nullptr;

    zv::vcl::TGroupBox* groupteilnahmeart = nullptr;
    zv::vcl::TRadioGroup* eteilnahmeart = nullptr;

    zv::vcl::TGroupBox* groupmode = nullptr;
    zv::vcl::TRadioButton *rcw = nullptr, *rssb = nullptr, *rFM = nullptr, *rPR = nullptr;

    zv::vcl::TGroupBox* groupProgramm = nullptr;
    zv::vcl::TCheckBox *edatumauto = nullptr, *ezeitauto = nullptr, *eaktrsts = nullptr, *eaktrstr = nullptr,
                       *eBandauto = nullptr, *crstsnichtsperren = nullptr, *cdoppelqso = nullptr,
                       *cPrefixmenue = nullptr, *cwebabfrageLoc = nullptr, *cwebabfrageName = nullptr;
    TzvEdit *eQSLw = nullptr, *eqslr = nullptr;

    zv::vcl::TGroupBox* grouputc = nullptr;
    zv::vcl::TRadioButton *rZeitOrt = nullptr, *rZeitUTC = nullptr;

    TzvBitBtn *btnAbbruch = nullptr, *btnOK = nullptr, *btnHilfe = nullptr, *btnstart = nullptr, *btnDruck = nullptr;

    // Extra fields of the contest kinds.
    zv::vcl::TGroupBox* groupZusatz = nullptr;
    zv::vcl::TLabel *Label15 = nullptr, *Label16 = nullptr;
    TzvEdit* eJahre = nullptr;
    zv::vcl::TGroupBox* GroupZusatz2 = nullptr;
    zv::vcl::TLabel *Label12 = nullptr, *Label13 = nullptr;
    zv::vcl::TRadioButton *rZusatz21 = nullptr, *rZusatz22 = nullptr, *rZusatz23 = nullptr;
    zv::vcl::TGroupBox* groupzusatz3 = nullptr;
    zv::vcl::TMemo* memogroupzusatz3 = nullptr;
    zv::vcl::TCheckBox *checkboxgroupzusatz3 = nullptr, *checkboxgroupzusatz3_2 = nullptr;
    zv::vcl::TLabel* lgroupzusatz3 = nullptr;
    TzvEdit* egroupzusatz3 = nullptr;
    zv::vcl::TGroupBox* groupboxdatum = nullptr;
    TzvEdit* edatum = nullptr;

    // The print and export menu, its items in their order.
    zv::vcl::TPopupMenu* druckwagpopup = nullptr;
    zv::vcl::TMenuItem *DruckCabrillo = nullptr, *DruckSTF = nullptr, *DruckEDI = nullptr, *N3 = nullptr,
                       *ELogGesamtdatei1 = nullptr, *DruckELogDeckblatt = nullptr, *DruckELogListe = nullptr,
                       *DruckEBandliste = nullptr, *DruckEMultiliste = nullptr, *N1 = nullptr, *DruckADIF = nullptr,
                       *DruckCSV = nullptr, *N2 = nullptr, *DruckPapierDeckblatt = nullptr,
                       *DruckPapierListe = nullptr, *DruckPapierBandliste = nullptr,
                       *DruckPapierMultiListe = nullptr;
    // Tests and tools: the menu is switched and not shown when this is false.
    bool MenueZeigen = true;

private:
    TContestKonfigCtrl ctrl_;
    // True while the model is written into the widgets: the reactions the engine has run
    // already do not run again.
    bool bindet_ = false;

    // The view of the engine.
    void Markiere(TKonfigFeld feld) override;
    void Fokus(TKonfigFeld feld) override;
    zv::vcl::TWinControl* Control(TKonfigFeld feld);

    void Entwurf();
    void EntwurfAuswertung();
    void EntwurfZusatz();
    void EntwurfDruckMenue();
    void FormCreate();
    // Esc: asks whether to apply the changes; with none it closes without a question.
    void FormKeyDown(std::uint16_t& key);
    // The fields as the window opened or as last stored, and whether the fields shown
    // differ from them.
    TKonfigFelder gespeichert_;
    void MerkeGespeichert();
    bool Geaendert();
    void DatumZeitVerlassen(TKonfigFeld feld, const std::string& alt);

    // The evaluation numbers and totals (at creation, and after the save recounted the log).
    void FuelleAuswertung();
    void LayoutMultiProEinmal();

    // The extra fields of the contest kinds: which group shows, with its captions.
    void ZusatzEinrichten();
    void ProgrammZeilenAuseinander();
};

// A label of the configuration dialog at x, y on parent.
zv::vcl::TLabel* NeuesKonfigLabel(TEingContestStd* f, zv::vcl::TWinControl* parent, const std::string& name,
                                  const std::string& caption, int x, int y);

// Opens the dialog for the header in dbContestKopf's edit record (wie 0: a new one) and
// answers the header's reference when "Contest starten" stored it, else 0.
std::int32_t ZeigeContestKonfiguration(TContestRec& contestRec, std::uint8_t wie, bool BeimEnde, char contesttyp,
                                       TdbContest& dbContestKopf, TdbContest& dbContestKopfZus);

// The contest windows of the program: the memo tool and the configuration dialog. The
// live contest record is the main window's once it hands it over, else one kept here.
class TKonfigContestFenster : public TToolsContestFenster {
public:
    std::int32_t ZeigeContestKonfiguration(std::uint8_t wie, bool BeimEnde, char contesttyp, TdbContest& dbContestKopf,
                                           TdbContest& dbContestKopfZus) override;
    void SetzeContestRec(TContestRec* rec) { contestRec_ = rec; }
    TContestRec& LebenderContestRec() { return contestRec_ ? *contestRec_ : eigener_; }

private:
    TContestRec* contestRec_ = nullptr;
    TContestRec eigener_;
};
