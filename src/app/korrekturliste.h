// The QSO lists of the log window: the correction list (all QSOs by running number), the
// band log of one band and the call search, one modal window over a browse list that
// uses the log window's own routines for header, rows and editing. Enter or a double
// click edits the QSO under the cursor in the QSO edit dialog. The band log first asks
// for the band (Tstdband), the call search for the call (TSucheQE_). The widths of the
// list's columns are kept per logbook in the header, in 96-dpi design units.
#pragma once

#include "app/contestlogctrl.h"
#include "browse/zvbrow.h"
#include "kit/base_window.h"
#include "kit/button.h"
#include "kit/edit.h"
#include "platform/vcl/edit_controls.h"
#include "platform/vcl/std_controls.h"

#include <cstdint>
#include <functional>
#include <memory>

// What the list asks of the log window beyond its engine.
struct TKorrekturAnbindung {
    // Deletes the QSO with that record reference (the log window's deletion); false when
    // it failed.
    std::function<bool(std::int32_t ref)> loeschen;
    // Redraws the log window's own list after an edit.
    std::function<void()> logListeNeuZeichnen;
    // Registers how the list reads the log anew: the log window calls it after every
    // change of the log it tells its own list of (deletion, edit, save, import). An empty
    // function takes the registration back when the list closes.
    std::function<void(std::function<void()>)> folgen;
};

// The list the engine's list routines work on, over a browse list.
class TBrowLogListe : public ILogListe {
public:
    explicit TBrowLogListe(TzvBrow& b) : brow_(b) {}
    void SetHeaderFooter(const std::string& header, const std::string& footer, const std::string& felder) override;
    bool iAktueller(std::int32_t& ref) override;
    void SetAndUpdateBrowser(std::int32_t ref) override;

private:
    TzvBrow& brow_;
};

class TLiveTable;

// The DB grid's row being calculated, for the engine's calculated-column routine.
class TLiveLogZeile : public ILogDatenZeile {
public:
    explicit TLiveLogZeile(TLiveTable& t) : t_(t) {}
    std::int32_t Ref() const override;
    bool FeldVorhanden(const std::string& name) const override;
    bool IstBerechnet(const std::string& name) const override;
    void SetzeWert(const std::string& name, const std::string& text) override;

private:
    TLiveTable& t_;
};

class TKorrekturstd : public TzvForm {
public:
    // was: 0 correction list, 1 call search, 2 band log (aktband preselected).
    TKorrekturstd(zv::vcl::TComponent* AOwner, std::uint8_t was, char aktband, TContestLogCtrl& ctrl,
                  TKorrekturAnbindung anbindung);
    ~TKorrekturstd() override;

    // The width of data column i (from 1) in pixels of this list.
    int BrowBrowColWidths(int i);
    // Fills the calculated columns of a row the DB grid reads.
    void LogBrowOnCalcFields(TLiveTable& DataSet);
    // Enter or a double click: the edit dialog on the current row.
    void BrowBrowEnter();
    // The list's key and range (the call search may have changed them).
    std::uint16_t Schluessel() const { return Brow->GetCurrentKeyNr(); }
    // The rows read anew from the log after a change: the list stays on its row where the
    // log still holds it, else it goes to its last row.
    void LiesNeu();

    std::uint8_t _was;
    char _aktband;
    TContestLogCtrl& Ctrl;
    TKorrekturAnbindung Anbindung;
    TContestRec _ContestRec;
    bool formskaliert = false;
    TdbContest& dbContestKopf;
    TdbContest& dbContestKopfZus;
    std::unique_ptr<TdbContest> dbContestQSO;
    TzvBrow* Brow;

private:
    std::unique_ptr<TBrowLogListe> liste_;
    // The scaling the widths were converted with (the way back uses the same).
    bool spaltenSkaliert_ = false;
};

// The band window of the band log: the bands of the contest, aktband preselected.
class Tstdband : public zv::vcl::TForm {
public:
    Tstdband(zv::vcl::TComponent* owner, const std::vector<std::string>& baender, int gewaehlt);
    zv::vcl::TListBox* listband;
};

// The call search window: the typed call sets the owning list to the calls beginning
// with its base call.
class TSucheQE_ : public TzvForm {
public:
    TSucheQE_(zv::vcl::TComponent* owner, TzvBrow& brow);
    void btnendeho4Click();
    bool qe = false;
    TzvBrow& Brow;
    zv::vcl::TLabel* lsuche;
    TzvEdit* eSuche;
    TzvBitBtn* btnendeho4;
    TzvBitBtn* btnAbbruchho4;
};

// Shows the list modally (mode 0, 1 or 2 with the log window's current band) at the place
// of its previous opening (kept by the engine's rules object while the log window is
// open), frees it, and keeps the place for the next one.
void ZeigeKorrekturListe(zv::vcl::TComponent* owner, std::uint8_t was, char aktband, TContestLogCtrl& ctrl,
                         TKorrekturAnbindung anbindung);
