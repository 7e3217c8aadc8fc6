// The error window, the error window with an info button, and their controllers.
#pragma once

#include "kit/message_form.h"

#include <string>

struct TFehlerWinRec {
    std::string hinweis_text;
};

struct TFehlerInfoWinRec {
    std::string hinweis_text;
    std::string btnInfo_text;
    std::string Infoziel_text;
};

class TFehlerWinCtrl;
class TFehlerInfoWinCtrl;

class TFehlerForm : public TMessageForm {
public:
    TFehlerForm(zv::vcl::TComponent* aowner, TFehlerWinCtrl* ctrl);
    void DatenInForm(const TFehlerWinRec& r);
    void Panel2Resize(zv::vcl::TComponent* sender);

    TFehlerWinCtrl* Ctrl;
    TzvBitBtn* zvBitBtn1; // OK
};

// The info button opens its target (a web or mail address) and leaves the window open;
// only the OK button closes it.
class TFehlerInfoForm : public TMessageForm {
public:
    TFehlerInfoForm(zv::vcl::TComponent* aowner, TFehlerInfoWinCtrl* ctrl);
    void DatenInForm(const TFehlerInfoWinRec& r);
    void Panel2Resize(zv::vcl::TComponent* sender);
    void zvBitBtn2Click(zv::vcl::TComponent* sender);

    TFehlerInfoWinCtrl* Ctrl;
    TzvBitBtn* zvBitBtn1; // OK
    TzvBitBtn* zvBitBtn2; // info
    std::string infoziel;
};

class TFehlerWinCtrl {
public:
    explicit TFehlerWinCtrl(const std::string& Fehler) : Fehler(Fehler) {}
    bool Execute();
    std::string Fehler;
};

class TFehlerInfoWinCtrl {
public:
    TFehlerInfoWinCtrl(const std::string& Fehler, const std::string& Infobtn, const std::string& Infoziel)
        : Fehler(Fehler), Infobtn(Infobtn), Infoziel(Infoziel) {}
    bool Execute();
    std::string Fehler, Infobtn, Infoziel;
};
