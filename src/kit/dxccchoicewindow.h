// The window "Auswahl DXCC": when one prefix stands for several DXCC entities, it lists
// the candidates under a column heading and lets the user take one with the mouse (a
// click marks a row, a double click or the OK button takes it) or with the arrow keys
// (Up and Down move the mark round the list). Escape, the cancel button and the close
// box take nothing.
//
// TPrefAuswahlWaehler is the chooser the program installs for DXCCAuswahl: it shows the
// window modally at the place kept in the current project and keeps the place there.
#pragma once

#include "kit/base_window.h"
#include "reference/dxccchoice.h"

#include <cstdint>
#include <vector>

class TzvPanel;
class TzvBitBtn;
namespace zv::vcl {
class TLabel;
class TEdit;
} // namespace zv::vcl

class TPrefAuswahl : public TzvForm {
public:
    TPrefAuswahl(zv::vcl::TComponent* owner, const TDXCCAuswahlAnfrage& anfrage);

    // The parts of the window.
    zv::vcl::TLabel* Label1 = nullptr;
    zv::vcl::TLabel* Label3 = nullptr;
    TzvPanel* Panel1 = nullptr;
    zv::vcl::TLabel* ltext1 = nullptr;
    zv::vcl::TLabel* ltext3 = nullptr;
    zv::vcl::TLabel* Label2 = nullptr;
    zv::vcl::TLabel* lQSO1 = nullptr;
    zv::vcl::TLabel* lQSO2 = nullptr;
    TzvPanel* ptab = nullptr;
    zv::vcl::TEdit* Edit1 = nullptr;
    TzvBitBtn* btnEndevo4 = nullptr;
    TzvBitBtn* btnabbruchvo4 = nullptr;

    // The candidate number taken (from 1); 0 while none is.
    int Ergebnis() const { return ergebnis_; }
    // The candidate number of the marked row; 0 when none is marked.
    int Markiert() const;
    // The row panels: the column heading first, then one per candidate.
    const std::vector<TzvPanel*>& Zeilen() const { return panelUG_; }
    // The column unit (width of "8") and the row height (1.1 x the height of "X").
    int Spalteneinheit() const { return u_; }
    int Zeilenhoehe() const { return h_; }

    // Row click and double click (the sender is a row panel or one of its labels).
    void ZeileClick(zv::vcl::TComponent* sender);
    void ZeileDblClick(zv::vcl::TComponent* sender);

private:
    void FormCreate();
    void FormResize();
    void FormKeyDown(std::uint16_t& key);
    void Edit1KeyDown(std::uint16_t& key);
    void btnEndevo3Click();
    void baueZeilen();
    void markiere(TzvPanel* zeile);
    TzvPanel* zeileVon(zv::vcl::TComponent* sender) const;

    TDXCCAuswahlAnfrage PA_;
    TzvPanel* ptab2_ = nullptr;
    std::vector<TzvPanel*> panelUG_;
    TzvPanel* markiert_ = nullptr;
    int ergebnis_ = 0;
    int u_ = 0;
    int h_ = 0;
};

class TPrefAuswahlWaehler : public TDXCCWaehler {
public:
    int Waehle(const TDXCCAuswahlAnfrage& anfrage) override;
};

// The program's chooser (one for the process).
TPrefAuswahlWaehler& PrefAuswahlWaehler();
