// The print settings dialog shown before a print: the printer with a button to change
// it, the four page margins in millimetres and the printer font with a button to change
// it. All values live in the process-wide print service: the dialog writes the caller's
// presets into it, shows them and writes the user's values back.
#pragma once

#include "browse/tooldialogs.h"

#include <functional>
#include <string>

namespace zv::vcl {
class TLabel;
class TEdit;
class TPanel;
} // namespace zv::vcl
class TzvBitBtn;

struct TToolsDruckDialogCtrlRec {
    int elinks_i = 0, eoben_i = 0, eunten_i = 0, erechts_i = 0;
    bool elinks_en = false, eoben_en = false, eunten_en = false, erechts_en = false;
    bool schrift_en = false;
    std::string ldrucker_s;
    std::string lschrift_s;
};

class TToolsDruckDialogCtrl;

class TToolsDruckDialogForm : public TToolsForm {
public:
    TToolsDruckDialogForm(zv::vcl::TComponent* aowner, TToolsDruckDialogCtrl* ctrl);
    void DatenInForm(const TToolsDruckDialogCtrlRec& R);
    void DatenAusForm(TToolsDruckDialogCtrlRec& R);

    zv::vcl::TPanel* panelButtonsVo4 = nullptr;
    zv::vcl::TLabel* ldrucker = nullptr;
    TzvBitBtn* SAPBtn1 = nullptr;
    zv::vcl::TEdit* elinks = nullptr;
    zv::vcl::TEdit* erechts = nullptr;
    zv::vcl::TEdit* eoben = nullptr;
    zv::vcl::TEdit* eunten = nullptr;
    zv::vcl::TLabel* llinks = nullptr;
    zv::vcl::TLabel* lrechts = nullptr;
    zv::vcl::TLabel* loben = nullptr;
    zv::vcl::TLabel* lunten = nullptr;
    zv::vcl::TLabel* lschrift = nullptr;
    TzvBitBtn* btnschrift = nullptr;
    TzvBitBtn* btnEndevo4 = nullptr;
    TzvBitBtn* btnAbbrechen = nullptr;

private:
    TToolsDruckDialogCtrl* ctrl() const { return static_cast<TToolsDruckDialogCtrl*>(ctrl_); }
    // Runs a nested dialog with the button row switched off (and on again, also on error).
    void MitAusgeschaltetenKnoepfen(const std::function<void(TToolsDruckDialogCtrlRec&)>& aktion);
    // The print button: margins that leave no printable width or height are refused.
    void Drucken();
};

class TToolsDruckDialogCtrl : public TToolsCtrlBasis {
public:
    TToolsDruckDialogCtrl(zv::vcl::TComponent* aowner, int Nr, int linksr, int rechtsr, int obrand, int untrand,
                          bool oquer, const std::string& afname, int afsize, zv::print::Color afcolor,
                          zv::print::FontStyle afstyle);
    bool Execute();
    bool DruckerDialog(TToolsDruckDialogCtrlRec& R);
    // The printer font through the font-dialog seam (zv::seams::fontDialog).
    bool SchriftDialog(TToolsDruckDialogCtrlRec& R);

private:
    void DatenInRec(TToolsDruckDialogCtrlRec& R);
    void DatenAusRec(const TToolsDruckDialogCtrlRec& R);

    int Nr;
    int linksr, rechtsr, obrand, untrand;
    bool oquer;
    std::string afname;
    int afsize;
    zv::print::Color afcolor;
    zv::print::FontStyle afstyle;
};

// Whole millimetres of a margin, half-way values to the even neighbour.
int RandGanzmm(double mm);
