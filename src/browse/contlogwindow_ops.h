// The small operations every contest log window shares on its entry panel and log list:
// automatic date and time, the colour cues of the entry labels, Enter and "#" in the call
// field, moving between entry fields, the button rows, the QSL-send and name/QTH
// toggles, the correction window's place, the note and help buttons, horizontal
// rescaling and the log list's look and column widths. A companion of the log window's
// rules object (TContLogAlle), which keeps the correction window's rectangle.
#pragma once

#include "browse/zvbrow.h"
#include "contest/contlogalle.h"
#include "contest/contesttable.h"
#include "kit/edit.h"
#include "platform/vcl/forms.h"
#include "platform/vcl/std_controls.h"

#include <cstdint>

class TContLogAlleFenster {
public:
    explicit TContLogAlleFenster(TContLogAlle& alle) : alle_(alle) {}

    // Colours of the entry labels.
    static constexpr zv::vcl::TColor clTeal = 0x808000, clMaroon = 0x000080;

    // ---- Time
    void alleZeitTimer(TdbContest& dbContestKopf, TdbContest& dbContestQSO, TzvEdit* eDatum, TzvEdit* eZeit,
                       zv::vcl::TLabel* lDatum, zv::vcl::TLabel* lZeit, bool zeitauto);

    // ---- Colour cues
    void Reseteffekte(zv::vcl::TForm* T);
    void SetRedAktControl(zv::vcl::TForm* T, zv::vcl::TComponent* sender);
    void SetMaroonMouseControl(zv::vcl::TForm* T, zv::vcl::TComponent* sender);
    void SetMaroonMouseLabel(zv::vcl::TForm* T, zv::vcl::TComponent* sender);
    void MenueBeendenMouseMove(zv::vcl::TComponent* sender, zv::vcl::TForm* F);

    // ---- Keys and focus
    void btnDefaultClick(zv::vcl::TForm* T);
    void CallKeyPress(zv::vcl::TForm* T, TzvEdit* Sender, char& Key);
    void eCallKeyDownPrim(zv::vcl::TComponent* Sender, zv::vcl::TForm* F, zv::vcl::TPanel* paneleingabe,
                          zv::vcl::TPanel* panel2, TzvEdit* eMode);
    bool NaechstesEingabeFeld(zv::vcl::TForm* F, zv::vcl::TComponent* sender, TzvEdit* eRSTr4, TzvEdit* eRSTr3,
                              TzvEdit* eRSTr2, TzvEdit* eRSTr1, bool swlmode, TzvEdit* eqth, TzvEdit* ezeit,
                              TzvEdit* edatum);

    // ---- Panels and toggles
    void EnableButtonsOben(bool en, zv::vcl::TPanel* panelButtonsObena, zv::vcl::TPanel* panelButtonsObenb,
                           zv::vcl::TPanel* panelButtonsUnten, zv::vcl::TPanel* panelBrowCaption,
                           zv::vcl::TLabel* lBrowCaption, TzvBrow* brow, bool mitDXCluster);
    static void lQSLsClick(char& aktqsls, zv::vcl::TLabel* lqsls);
    static void NameqthChangeVis(zv::vcl::TLabel* leFreq, zv::vcl::TLabel* leName, zv::vcl::TLabel* leQTH,
                                 TzvEdit* eFreq, TzvEdit* eName, TzvEdit* eQTH, zv::vcl::TLabel* lCallName);
    static void setzeumaufgross(zv::vcl::TWinControl* c, double faktor);

    // ---- Windows
    void ShowKorrekturWindow(zv::vcl::TForm* T, TdbContest& dbContestKopf);
    bool btnNotizClick(TdbContest& dbContestKopf, TdbContest& dbContestQSO);
    static void btnHilfeClick(int Nr);
    // The note file of a contest: its name without special characters, ".TXT".
    static std::string NotizDatei(const std::string& contestname);

    // ---- Log list
    void InitBrowLayout(TzvBrow* brow, int browID, TdbContest* dbContestQSO, TzvForm* SkalForm);
    void speicherSpalten(TzvBrow* brow, char contesttyp, TdbContest& dbContestKopf, bool formskaliert);
    int GetSpalten(std::uint8_t i, TzvBrow* brow, char contesttyp, TdbContest& dbContestKopf, bool formskaliert);
    static int GridResetColwidths(TzvBrow* owner);

private:
    TContLogAlle& alle_;
};
