// The warning window and its controller.
#pragma once

#include "kit/message_form.h"

#include <string>

// Carries the texts from the controller to the form; an empty ueberschrift_text leaves the heading
// unchanged.
struct TAchtungWinRec {
    std::string ueberschrift_text;
    std::string hinweis_text;
};

class TAchtungWinCtrl;

class TAchtungForm : public TMessageForm {
public:
    TAchtungForm(zv::vcl::TComponent* aowner, TAchtungWinCtrl* ctrl);
    void DatenInForm(const TAchtungWinRec& r);
    void Panel2Resize(zv::vcl::TComponent* sender);

    TAchtungWinCtrl* Ctrl;
    TzvBitBtn* zvBitBtn1; // Continue
};

class TAchtungWinCtrl {
public:
    TAchtungWinCtrl(const std::string& Ueberschrift, const std::string& Hinweis)
        : Ueberschrift(Ueberschrift), Hinweis(Hinweis) {}
    // Blocks until the window closes and returns true in every case, so the result tells nothing
    // about what the user did.
    bool Execute();
    std::string Ueberschrift, Hinweis;
};
