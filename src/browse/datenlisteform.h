// TDatenListeForm, the generic modal list window: a browse list over one table, a
// caption strip, a button row (take over, cancel or close, search, further functions
// in a popup menu), a hint line and a progress bar for long extra functions. Its list
// events go to the list controller of its TDatenListeCtrl; its buttons run the
// controller's record operations.
#pragma once

#include "browse/datenliste.h"
#include "browse/zvbrow.h"
#include "kit/base_window.h"
#include "kit/panel.h"

#include <functional>
#include <string>

struct TCBounds;
class TzvBitBtn;
namespace zv::vcl {
class TLabel;
class TPopupMenu;
class TMenuItem;
class TTimer;
} // namespace zv::vcl

// A plain progress bar: a frame and a filled part from Min to Position of Max.
class TListenFortschrittsbalken : public TzvPanel {
public:
    explicit TListenFortschrittsbalken(zv::vcl::TComponent* owner);
    void Setze(int min, int max, int position);
    int Min() const { return min_; }
    int Max() const { return max_; }
    int Position() const { return position_; }

protected:
    void Resize() override;

private:
    void fuelle();
    TzvPanel* balken_ = nullptr;
    int min_ = 0, max_ = 100, position_ = 0;
};

class TDatenListeForm : public TzvForm {
public:
    // ModeUebernahme, ctrl and the caption are kept before the window is built, so its
    // creation can use them.
    TDatenListeForm(zv::vcl::TComponent* aowner, TDatenListeCtrl* ctrl, bool ModeUebernahme,
                    const std::string& caption);
    ~TDatenListeForm() override;

    // Progress display of an extra function; asks it to stop once the window is closing.
    void OnFortschritt(enumDatenListeFormFortschritt mode, int aktuell, int gesamt, bool& abbruchangefordert);
    void SetCBounds(const TCBounds& cbounds, bool maximized);
    void getCBounds(TCBounds& cbounds, bool& maximized);
    // Closes the window with OK after a pick by double click.
    void WMCloseNachDoppelklick();
    void DoFormAfterMonitorDpiChanged(zv::vcl::TComponent* sender, int OldDPI, int NewDPI) override;

    // Windows of this class alive in the process (for the check that every run frees it).
    static int Lebende();

    // ---- Commands -----------------------------------------------------------------------------
    void btnNeuClick();
    void btnAendernClick();
    void btnLoeschenClick();
    void btnSuchevo3Click();
    void MenuItemDruckClick();
    void btnEndevo3Click();
    void BrowBrowDoppelKlick();
    void menuitemZusatzfunktion1Click();
    void menuitemZusatzfunktion2Click();

    // ---- Components ---------------------------------------------------------------------------
    TzvBrow* Brow = nullptr;
    TzvPanel* panelbuttonsvo4 = nullptr;
    zv::vcl::TLabel* lHinweisUnterSchaltern = nullptr;
    TzvPanel* panelschalter = nullptr;
    TzvBitBtn* btnabbruchvo4 = nullptr;
    TzvBitBtn* btnEndevo4 = nullptr;
    TzvBitBtn* btnSuchevo4 = nullptr;
    TzvBitBtn* btnzusatz = nullptr;
    TListenFortschrittsbalken* ProgressBar = nullptr;
    TzvPanel* panelrandlinks = nullptr;
    TzvPanel* panelrandrechts = nullptr;
    TzvPanel* panelCaptions = nullptr;
    TzvPanel* panelCaption = nullptr;
    zv::vcl::TLabel* lCaption1 = nullptr;
    zv::vcl::TPopupMenu* PopupIOTA = nullptr;
    zv::vcl::TMenuItem* menueitemUebernahme = nullptr;
    zv::vcl::TMenuItem* MenuItemNeu = nullptr;
    zv::vcl::TMenuItem* MenuItemAendern = nullptr;
    zv::vcl::TMenuItem* MenuItemLoeschen = nullptr;
    zv::vcl::TMenuItem* MenuItemSuche = nullptr;
    zv::vcl::TMenuItem* MenuItemDruck = nullptr;
    zv::vcl::TMenuItem* menuitemZusatzfunktion1 = nullptr;
    zv::vcl::TMenuItem* menuitemZusatzfunktion2 = nullptr;
    zv::vcl::TTimer* TimerPreload = nullptr;

private:
    void FormCreate();
    void FormKeyDown(std::uint16_t& Key, zv::vcl::TShiftState Shift);
    void FormCloseQuery(bool& CanClose);
    // Runs a record operation with the buttons switched off and on again after it (also
    // when it fails); an error is shown, the window stays.
    void Befehl(const std::function<void()>& aktion);
    void Zusatzfunktion(bool (TDatenListeCtrl::*funktion)());

    bool ModeUebernahme = false;
    TDatenListeCtrl* ctrl = nullptr;
    std::string fCaption;
    bool Zusatzfunktionabbruchangefordert = false;
};
