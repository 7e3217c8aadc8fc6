// The window of the QSO edit dialog "QSO ändern": call, exchange rows, date, time,
// mode, band, frequency, QSL marks, prefix or DXCC, name and QTH. It shows the dialog
// record and reads it back; every close (Esc, the button, the window frame) confirms,
// unless the date or the time cannot be read: that field is marked and the dialog stays.
// A date or time typed in part shows completed once its field is left.
#pragma once

#include "app/contesteingabestd2.h"
#include "kit/base_window.h"
#include "kit/button.h"
#include "kit/edit.h"
#include "platform/vcl/drawn_controls.h"
#include "platform/vcl/edit_controls.h"
#include "platform/vcl/std_controls.h"

class TContestEingabeStd2Form : public TzvForm {
public:
    TContestEingabeStd2Form(zv::vcl::TComponent* aowner, TContestEingabeStd2Ctrl& ctrl);

    void DatenInForm(const TContestEingabeStd2CtrlRec& R);
    void DatenAusForm(TContestEingabeStd2CtrlRec& R);

    // Enter moves to the next control in tab order; Esc leaves the frequency first and
    // closes the dialog.
    void keydown(zv::vcl::TComponent* sender, std::uint16_t& key);
    void eFreqExit();
    void combomodeChange();
    void combobandChange();
    void eCallChange();
    void btnHoleDXCCClick();

    TContestEingabeStd2Ctrl& Ctrl;
    bool combobandinchange = false;
    bool inDateninform = false;

    zv::vcl::TLabel* lnummer;
    zv::vcl::TLabel* lcall;
    TzvEdit* eCall;
    zv::vcl::TLabel* lcall2;
    TzvEdit* eCall2;
    zv::vcl::TLabel* lersts;
    TzvEdit* eRSTs1;
    TzvEdit* eRSTs2;
    TzvEdit* eRSTs3;
    TzvEdit* eRSTs4;
    zv::vcl::TLabel* lerstr;
    TzvEdit* eRSTr1;
    TzvEdit* eRSTr2;
    TzvEdit* eRSTr3;
    TzvEdit* eRSTr4;
    zv::vcl::TLabel* ldatum;
    TzvEdit* eDatum;
    zv::vcl::TLabel* lzeit;
    TzvEdit* ezeit;
    zv::vcl::TLabel* lmode;
    zv::vcl::TComboBox* combomode;
    TzvEdit* emode;
    zv::vcl::TLabel* lband;
    zv::vcl::TComboBox* comboband;
    zv::vcl::TLabel* lfreq;
    TzvEdit* eFreq;
    zv::vcl::TLabel* lemulti;
    TzvEdit* eMulti;
    zv::vcl::TSpeedButton* btnHoleDXCC;
    zv::vcl::TLabel* lname;
    TzvEdit* eName;
    zv::vcl::TLabel* lqth;
    TzvEdit* eQTH;
    zv::vcl::TLabel* lqsls;
    TzvEdit* eQSLw;
    zv::vcl::TLabel* lqslr;
    TzvEdit* eqslr;
    TzvBitBtn* BitBtn1;

private:
    TzvEdit* feld(const char* name, zv::vcl::TLabel*& label, const std::string& caption, int x, int y, int breite,
                  int maxLaenge, bool gross);
    // The text of an upper-case field as typed, upper-cased.
    static std::string gross(const TzvEdit* e);
    // The date or the time field e as it shows once left: completed where typed in part,
    // as typed where it is none.
    void vervollstaendige(TzvEdit* e);
    // Date and time readable; an unreadable one is marked and gets the focus.
    bool pruefeDatumZeit();
    // The frequency in MHz into its field, as every window shows a frequency; the field reads
    // it back with a point or a comma.
    void zeigeFreq(float f);
    std::string freqText_;
    int modeStart_ = -1, bandStart_ = -1;
};
