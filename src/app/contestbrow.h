// TContestBrow: the main window. It lists the contest logbooks of the build's contest
// kind and is the place from which a logbook is created, configured, started and
// deleted, from which the help and the prefix and call-data updates start and from
// which the program ends. The list and the tables behind it are the business of the list
// controller (contestbrowctrl.h), made in the create handler and freed when the window
// closes: its destructor is the program's shutdown of the data layer.
#pragma once

#include "app/contestbrowctrl.h"
#include "browse/zvbrow.h"
#include "kit/base_window.h"
#include "kit/button.h"
#include "kit/panel.h"
#include "platform/vcl/drawn_controls.h"
#include "platform/vcl/ext_controls.h"
#include "platform/vcl/std_controls.h"

#include <functional>
#include <memory>

// The layout rules of the resize handler, as plain arithmetic over the window's sizes;
// S converts a 96-dpi design value to pixels of the window.
struct TContestBrowMasse {
    // In
    int clientWidth = 0, clientHeight = 0;
    int imglinksWidth = 0, imglinksHeight = 0;
    int imgtitelsHeight = 0, lworkedHeight = 0, imgtitelsWidth = 0, lworkedWidth = 0;
    int buttonsWidth = 0; // help, new, start, delete and close together
    int streifenRechts = 0; // right edge of the left strip; the list starts S(10) right of it
    // Out
    int panelLeft = 0, panelTop = 0, panelWidth = 0, panelHeight = 0;
    int imglinksLeft = 0, imglinksTop = 0;
    int imgtitelsLeft = 0, imgtitelsTop = 0, lworkedLeft = 0, lworkedTop = 0;
};
void RechneContestBrowLayout(TContestBrowMasse& m, const std::function<int(int)>& S);

class TContestBrow : public TzvForm {
public:
    explicit TContestBrow(zv::vcl::TComponent* owner);
    ~TContestBrow() override;

    // The prefix and call-data updates of the two buttons (prefix: true for the prefix
    // data); set by the program, nothing happens without it.
    static inline std::function<void(TContestBrow&, bool prefix)> UpdateHook;

    // Exit code the program ends with when the start failed (0: it did not; 1, or
    // kStartGehalten where another program holds the settings file and the user stopped
    // at the question), or, once the window has closed, kEinstellungenNichtGespeichert when
    // the settings of the run could not be written (the user was told each time).
    int Abbruchcode = 0;
    static constexpr int kEinstellungenNichtGespeichert = 4;
    static constexpr int kStartGehalten = 5;

    // Handlers
    void FormCreate();
    void FormShow();
    void FormResize();
    void FormKeyDown(std::uint16_t& Key, zv::vcl::TShiftState Shift);
    void FormCloseQuery(bool& CanClose);
    void DoFormDestroy();
    void btnHilfeClick();
    void btnNeuClick();
    void btnAendernClick();
    void btnLoeschenClick();
    bool BrowBefore_Loesch();
    void MenueBeendenMouseMove(zv::vcl::TLabel* label);
    // The help of the window at a context number (F1: the window's own).
    void ApplicationHelp(int Data);

    char ContestTyp = '\0';
    zv::vcl::TForm* VonForm = nullptr;
    std::unique_ptr<TContestBrowCtrl> ContestBrowCtrl;

    zv::vcl::TImage* Image2;
    zv::vcl::TImage* imguntergrund;
    zv::vcl::TImage* imglinks;
    zv::vcl::TLabel* MenueBeenden;
    zv::vcl::TLabel* lCopyright;
    zv::vcl::TSpeedButton* btnweitereProgs;
    zv::vcl::TLabel* lworked;
    zv::vcl::TLabel* imgtitels;
    zv::vcl::TLabel* lhinweisupdate;
    zv::vcl::TLabel* lhinweisupdate2;
    zv::vcl::TSpeedButton* btnprefixupdate;
    zv::vcl::TSpeedButton* btncallupdate;
    TzvPaintPanel* panelContest;
    TzvPaintPanel* PanelUnten;
    zv::vcl::TBevel* bevelunten;
    zv::vcl::TBevel* bevelunten2;
    TzvPaintPanel* panelbuttonsVo4;
    zv::vcl::TPanel* PanelDXOben;
    TzvBitBtn* btnHilfeVo4;
    TzvBitBtn* btnNeuvo4;
    TzvBitBtn* btnAendernVo4;
    TzvBitBtn* btnLoeschenVo4;
    TzvBitBtn* btnKopievo4;
    TzvBitBtn* btnendeVo4;
    TzvBrow* Brow;

    // The help context of the window (F1).
    static constexpr int kHilfeKontext = 310110018;

private:
    void PanelUntenResize();
    // Refreshes the list in place, reading it anew when its current row was deleted.
    void ListeNeuLesen();
    bool closed_ = false;
};

// The main window while it exists (nullptr otherwise).
extern TContestBrow* ContestBrow;
