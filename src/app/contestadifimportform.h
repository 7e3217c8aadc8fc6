// The window of the ADIF import dialog: file choice, the two lists of the field mapping
// (a field is dragged with the mouse from the left list onto an entry of the right one),
// the check box against the mode and band check, and "Start" / "Abbruch". It shows and
// changes the dialog's model (TAdifZuordnung) and nothing else.
#pragma once

#include "app/contestadifimport.h"
#include "kit/base_window.h"
#include "kit/button.h"
#include "platform/vcl/containers.h"
#include "platform/vcl/edit_controls.h"
#include "platform/vcl/std_controls.h"

class TContestAdifimportForm : public TzvForm {
public:
    TContestAdifimportForm(zv::vcl::TComponent* aowner, TContestAdifimportCtrl& ctrl, TAdifZuordnung& modell);

    // The model into the widgets, and the switches back.
    void DatenInForm();
    void DatenAusForm();
    void btndateiClick();
    // A drag from the left list ending at a client point of the right list.
    void ListeRechtsLBDragDrop(int linksIndex, int x, int y);

    TContestAdifimportCtrl& Ctrl;
    TAdifZuordnung& Modell;

    zv::vcl::TLabel* lInfo;
    TzvBitBtn* btndatei;
    zv::vcl::TPageControl* PageControl1;
    zv::vcl::TTabSheet* tsFeldzuordnung;
    zv::vcl::TLabel* lZiehen;
    zv::vcl::TLabel* lLinks;
    zv::vcl::TLabel* lRechts;
    zv::vcl::TListBox* ListeLinks;
    zv::vcl::TListBox* ListeRechtsLB;
    zv::vcl::TCheckBox* checkkeincheck;
    TzvBitBtn* btnimportstart;
    TzvBitBtn* BitBtn1;

private:
    void zeigeListen();
    int ziehIndex_ = -1;
};
