// The yes/no question window and its controller.
#pragma once

#include "kit/message_form.h"

#include <string>

struct TJaNeinFrageWinRec {
    std::string caption_text;
    std::string ueberschrift_text;
    std::string frage_text;
    bool vorgabe = false;
};

class TJaNeinFrageWinCtrl;

class TJaNeinFrageForm : public TMessageForm {
public:
    TJaNeinFrageForm(zv::vcl::TComponent* aowner, TJaNeinFrageWinCtrl* ctrl);
    void DatenInForm(const TJaNeinFrageWinRec& r);
    void Panel2Resize(zv::vcl::TComponent* sender);

    TJaNeinFrageWinCtrl* Ctrl;
    TzvBitBtn* zvBitBtn1; // Yes
    TzvBitBtn* zvBitBtn2; // No
};

class TJaNeinFrageWinCtrl {
public:
    TJaNeinFrageWinCtrl(const std::string& caption, const std::string& ueberschrift, const std::string& frage,
                        bool vorgabe);
    // Shows the question modally; true when the user answered Yes.
    bool Execute();

    std::string Ueberschrift, Frage, Caption;
    bool vorgabe;
};
