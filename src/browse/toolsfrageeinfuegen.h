// The seven-answer question "Einfügen von QSOs": a QSO to be copied already exists in
// the destination logbook; the user overwrites, skips or adds it, once or for all, or
// cancels. The answer is the number of the button pressed.
#pragma once

#include "kit/base_window.h"
#include "kit/button.h"
#include "platform/vcl/std_controls.h"

#include <array>
#include <string>

struct TToolsFrageEinfuegenCtrlRec {
    std::string l1_s;
};

class TToolsFrageEinfuegenCtrl {
public:
    TToolsFrageEinfuegenCtrl(zv::vcl::TComponent* aowner, const std::string& Frage) : aowner(aowner), Frage(Frage) {}
    // 1 overwrite, 2 overwrite all, 3 skip, 4 skip all, 5 add, 6 add all, 7 cancel; the
    // window's own close gives its modal result (cancel).
    int Execute();

    zv::vcl::TComponent* aowner;
    std::string Frage;
};

class TToolsFrageEinfuegenForm : public TzvForm {
public:
    explicit TToolsFrageEinfuegenForm(zv::vcl::TComponent* aowner);
    void DatenInForm(const TToolsFrageEinfuegenCtrlRec& R);
    void DatenAusForm(TToolsFrageEinfuegenCtrlRec& R) const;

    zv::vcl::TLabel* Label2;  // the title line
    zv::vcl::TLabel* Label1;  // the question
    std::array<TzvBitBtn*, 7> BitBtn{};
};

// The question as the tool facade asks it: the answer 1 to 7, 0 when the dialog failed.
int FrageEinfuegen(zv::vcl::TComponent* aowner, const std::string& Frage);
