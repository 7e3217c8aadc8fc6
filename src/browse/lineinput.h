// The line input dialog: one line of text under a prompt, with an optional button that
// opens an e-mail address file and a hint line for text meant for a CW keyer.
#pragma once

#include "browse/tooldialogs.h"

#include <cstdint>
#include <string>

namespace zv::vcl {
class TLabel;
class TEdit;
} // namespace zv::vcl
class TzvBitBtn;

struct TToolsZeileEingCtrlRec {
    std::string caption_s;
    std::string lcaption_s;
    std::string ezeile_s;
    std::string lUntereingabe_s;
    bool mitschalteremail_b = false;
    int maxzeichen_i = 0;
};

class TToolsZeileEingCtrl;

class TToolsZeileEingForm : public TToolsForm {
public:
    TToolsZeileEingForm(zv::vcl::TComponent* aowner, TToolsZeileEingCtrl* ctrl);
    void DatenInForm(const TToolsZeileEingCtrlRec& R);
    void DatenAusForm(TToolsZeileEingCtrlRec& R);

    zv::vcl::TLabel* lcaption = nullptr;
    zv::vcl::TEdit* eZeile = nullptr;
    zv::vcl::TLabel* lUntereingabe = nullptr;
    TzvBitBtn* btnOK = nullptr;
    TzvBitBtn* btnAbbrechen = nullptr;
    TzvBitBtn* btnemail = nullptr;

private:
    TToolsZeileEingCtrl* ctrl() const { return static_cast<TToolsZeileEingCtrl*>(ctrl_); }
};

class TToolsZeileEingCtrl : public TToolsCtrlBasis {
public:
    TToolsZeileEingCtrl(zv::vcl::TComponent* aowner, const std::string& caption, const std::string& aufforderung,
                        const std::string& text, const std::string& SchalterEMailDatei, int maxzeichen);
    bool Execute();
    // Opens the e-mail address file through the web service.
    void EMailDatei();
    void AddKeyerCh(char ch) { keyers += ch; }
    // No keyer is driven by this program.
    void SendeKeyer() {}

    std::string text;
    bool SendeZeichenKeyer = false;
    std::uint8_t KeyerSchema = 0;
    std::string lUntereingabetext;

private:
    void DatenInRec(TToolsZeileEingCtrlRec& R);
    void DatenAusRec(const TToolsZeileEingCtrlRec& R);

    std::string caption;
    std::string aufforderung;
    std::string SchalterEMailDatei;
    std::string keyers;
    int maxzeichen = 0;
};

// The line input's outside actions; one per process.
class TToolsZeileEingFkt {
public:
    void SendeEMail(const std::string& Adresse);
    void SendeKeyer(const std::string&, std::uint8_t) {}
};

TToolsZeileEingFkt& ToolsZeileEingFkt();
