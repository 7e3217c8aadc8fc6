// TNqUrlLabel, a label that acts as a link: its text underlined in the link colour with a
// hand cursor; a click opens the web, FTP, news or mail address (or another target the
// shell checks allow) through the shell seam, once; a right click on a web, mail or news
// link offers to copy the address.
#pragma once

#include "platform/vcl/menus.h"
#include "platform/vcl/std_controls.h"

#include <string>

enum class TLabelType { hmHTTP, hmMAIL, hmFTP, hmNews, hmCUSTOM };

class TNqUrlLabel : public zv::vcl::TLabel {
public:
    explicit TNqUrlLabel(zv::vcl::TComponent* owner);

    std::string URL;
    std::string MailSubject;
    TLabelType LabelType() const { return labelType_; }
    void SetLabelType(TLabelType t);
    bool Effect98() const { return effect98_; }
    void SetEffect98(bool on);
    bool AllowDown = false;
    zv::vcl::TColor URLColStd() const { return colStd_; }
    void SetURLColStd(zv::vcl::TColor c);
    zv::vcl::TColor URLColPre = zv::vcl::clRed;
    // Takes the font's colour as the link colour.
    void SetLinkFont(const zv::vcl::TFont& f);

    zv::vcl::TPopupMenu* FPopupMenu = nullptr;
    zv::vcl::TMenuItem* FMenuItem = nullptr;

    // The target a click opens ("" when it cannot be built).
    std::string Ziel() const;
    // Opens a target through the shell seam; false when refused or failed.
    bool OpenObject(const std::string& ziel);
    void Click() override;
    void MouseDown(zv::vcl::TMouseButton button, zv::vcl::TShiftState shift, int x, int y) override;
    void MouseUp(zv::vcl::TMouseButton button, zv::vcl::TShiftState shift, int x, int y) override;
    void MouseEnter() override;
    void MouseLeave() override;

private:
    void unterstrichen(bool an);
    void farbe(zv::vcl::TColor c);
    TLabelType labelType_ = TLabelType::hmHTTP;
    bool effect98_ = false;
    zv::vcl::TColor colStd_ = zv::vcl::clBlue;
};
