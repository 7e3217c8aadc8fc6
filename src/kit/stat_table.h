// TzvStatTabelle, the statistics panel: one tab page per statistic, a name line, a table
// area drawn into an image (by its host) with a marker that follows the mouse from cell
// to cell, and a bottom bar with a colour legend and buttons. The host supplies a page's
// data through onGetDaten and reacts to the buttons through the panel's events.
#pragma once

#include "kit/button.h"
#include "kit/mouse_grids.h"
#include "kit/panel.h"
#include "kit/statistics_kinds.h"
#include "platform/vcl/containers.h"
#include "platform/vcl/ext_controls.h"
#include "platform/vcl/std_controls.h"

#include <array>
#include <functional>
#include <string>

enum class enumStatTab {
    eStatTabLE, eStatTabClusterHaupt, eStatTabStatistikQSO, eStatTabStatistikEine, eStatTabWAG, eStatTabClusterEine,
    eStatTabLECluster
};
enum class enumAktStatDBRefTyp { eAktStatCluster, eAktStatLog, eAktStatNone };

struct TaktStatRec {
    char bandcode = 0, modecode = 0;
    std::string mode, statname, dxcc, caption, lecall, ledok, leldk, lewae, lecqz, leiota, lestate, leituz,
        lecountyn, lespecial;
    std::array<std::string, 10> lel;
    std::string leloc4, lekontinent;
    int dbref_ = 0;
    enumAktStatDBRefTyp dbRefTyp = enumAktStatDBRefTyp::eAktStatNone;
};

using TonStatTabelleGetDaten = std::function<void(enumStatTyp e, TaktStatRec& akt, bool erzwingen)>;
using TonStatTabelleMousedown = zv::vcl::TMouseEvent;
using TonStatTabelleSimple = zv::vcl::TNotifyEvent;

class TzvStatTabelle : public TzvPanel {
public:
    explicit TzvStatTabelle(zv::vcl::TComponent* aowner);

    void setifontsize(int i, int i2, const std::string& btnfont, zv::vcl::TColor btncolor, zv::vcl::TFontStyles btnstyle);
    int getiFontsize() const { return iFontSize; }
    int getiFontsize2() const { return iFontSize2; }
    std::string getactivepagename() const;
    void setactivepagename(const std::string& s);
    void SetColor(zv::vcl::TColor Buttons, zv::vcl::TColor blau, zv::vcl::TColor grau);
    void SeteTyp(enumStatTab t);
    void ScaleWin(double ascale);
    // Lays every part out again at the current scaling (the table area's resize).
    void NeuLayout();
    // The rectangle of the a-th shown band column and b-th shown mode row (0: header).
    zv::vcl::TRect ZellRect(int a, int b) const;
    // The mouse over the table image: the marker moves to the cell under it.
    void BildMausBewegung(int X, int Y);

    int iFontSize = 9, iFontSize2 = 9;
    TzvPanel *panelobensname = nullptr, *paintpanel = nullptr;
    zv::vcl::TLabel *lStatsname = nullptr, *lLogname = nullptr;
    // The tab pages in their order: Call, DXCC, DOK, WAE, CQ, IOTA, US state, locator,
    // special, county, LDK, ITU, Log1 .. Log10.
    std::vector<zv::vcl::TTabSheet*> Seiten;
    TzvPanel* paneluntenstattrenner = nullptr;
    zv::vcl::TBevel *beveluntenstat = nullptr, *panelstatuntenrandlinks = nullptr;
    TzvBitBtn *btnEndevo4 = nullptr, *btnStatSetupVo4 = nullptr, *btnstatlisteVo4 = nullptr,
              *btnLogListeVo4 = nullptr, *btnaktbandmode = nullptr;
    TzvMousePanel* panellegende = nullptr;
    std::array<zv::vcl::TLabel*, 6> llegende{}, llegendek{};
    std::array<TzvPanel*, 6> plegende{}, plegendek{};
    zv::vcl::TLabel* llegendeeinstellungen = nullptr;
    TzvMouseImage* PaintImage = nullptr;
    std::uint8_t LEStatAktPanelNummer = 0;
    zv::vcl::TTabSheet* LEWasAktPS = nullptr;
    TonStatTabelleGetDaten onGetDaten;
    TonStatTabelleMousedown onMousedown;
    TonStatTabelleSimple onbtnStatObenschliessenClick, onbtnStatBtnMaxClick, onbtnEndeVo4Click;
    bool statgezeichnet = false, statwinenabled = false;
    enumStatTab eTyp = enumStatTab::eStatTabLE;
    zv::vcl::TColor BlauColor_gc = 0, GrauColor_gc = 0;
    bool Untenmin = false;
    int Zeilenhoehe = 0, AllRand = 0, Panelrand = 0, ZeilenRand = 0, Panelhoehe = 0, Zeichenwidth = 0,
        Anzzeichen = 0, GesAnzZeilen = 0, GesAnzSpalten = 0;
    double FScale = 1.0;
    std::array<bool, 25> bbok{};
    std::array<bool, 30> mmok{};
    int panelwidth_ = 0, panelheight_ = 0;
    zv::vcl::TPageControl* pcStat = nullptr;
    TzvMousePanel *panelbuttonsStatrechtsVo4 = nullptr, *panelStatUnten = nullptr, *panelbuttonsStatVo4 = nullptr,
                  *panelstatuntenmin = nullptr;
    TzvBitBtn *btnStatBtnMax = nullptr, *btnStatObenschliessen = nullptr;
    bool keinresize = false;
    // The mouse entered or left the table image.
    zv::vcl::TNotifyEvent OnBildEnter, OnBildLeave;

private:
    int s(int v) const;
    int sf(int v) const;
};
