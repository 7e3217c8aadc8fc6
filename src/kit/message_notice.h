// The notice window (with Close, or Continue) and its controller. The window can carry
// the box "Meldung nicht mehr anzeigen"; closing it only hides it, so a controller can
// show a modeless notice again until the controller is destroyed.
#pragma once

#include "kit/message_form.h"

#include <memory>
#include <string>

struct THinweisWinRec {
    std::string caption_text;
    std::string ueberschrift_text;
    std::string hinweis_text;
    bool weiter = false;
    bool check_visible = false;
    bool check_checked = false;
};

class THinweisWinCtrl;

class THinweisForm : public TMessageForm {
public:
    THinweisForm(zv::vcl::TComponent* aowner, THinweisWinCtrl* ctrl) : THinweisForm(aowner, ctrl, true) {}
    void DatenInForm(const THinweisWinRec& r);
    void DatenAusForm(THinweisWinRec& r) const;
    void Panel2Resize(zv::vcl::TComponent* sender);
    void FormClose(zv::vcl::TComponent* sender, zv::vcl::TCloseAction& action);

    THinweisWinCtrl* Ctrl;
    TzvBitBtn* zvBitBtn1;
    zv::vcl::TCheckBox* ccheck;

protected:
    THinweisForm(zv::vcl::TComponent* aowner, THinweisWinCtrl* ctrl, bool onTop);
};

// The same window without "stay on top".
class THinweisFormNichtOnTop : public THinweisForm {
public:
    THinweisFormNichtOnTop(zv::vcl::TComponent* aowner, THinweisWinCtrl* ctrl) : THinweisForm(aowner, ctrl, false) {}
};

class THinweisWinCtrl {
public:
    THinweisWinCtrl(const std::string& caption, const std::string& ueberschrift, const std::string& hinweis,
                    bool weiter, bool check);
    ~THinweisWinCtrl();
    // Modal: shows the notice and answers the state of the box. Modeless: shows it (again)
    // and answers true at once.
    bool Execute(bool modal, bool nichtontop);

    std::string caption, ueberschrift, hinweis;
    bool weiter, check;
    // The window held between modeless calls.
    std::unique_ptr<THinweisForm> HinweisWin;

private:
    THinweisWinRec Record() const;
};
