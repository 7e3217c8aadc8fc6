// The design the six message windows share: client 446 x 198, dialog border, centred,
// Arial 12 px; Panel1 holds the picture, the heading Label1, the message Label2 and the
// button strip Panel2 (aligned to the bottom, 66 high, a line Bevel1 at its top). Each
// window adds its buttons and fills the texts; GroesseAnpassen sizes the window to the
// message.
#pragma once

#include "kit/base_window.h"
#include "kit/button.h"
#include "kit/panel.h"
#include "platform/vcl/ext_controls.h"

class TMessageForm : public TzvForm {
public:
    TzvPanel* Panel1;
    zv::vcl::TImage* Image1;
    zv::vcl::TLabel* Label1;
    zv::vcl::TLabel* Label2;
    TzvPanel* Panel2;
    zv::vcl::TBevel* Bevel1;

protected:
    // caption and heading are the designed texts; the picture is picW x picH.
    TMessageForm(zv::vcl::TComponent* owner, const std::string& caption, const std::string& heading,
                 zv::vcl::TStandardIcon picture, int picW, int picH);

    // A button of the strip: kind first, then a designed caption (empty: the kind's).
    TzvBitBtn* AddButton(const std::string& name, TzvBitBtnKind kind, int left, int width,
                         const std::string& caption = {});

    // The create handler of all six windows: scaling flag, then the standard look.
    void FormCreate(zv::vcl::TComponent* sender);

    // Sizes the window to the text in Label2; zusatz is the design height added below a
    // wrapped text (40, or 20 in the error windows). The window is at least W(320) wide,
    // or minWidth pixels where its button strip needs more.
    void GroesseAnpassen(int zusatz, int minWidth = 0);

    int W(int v) { return Wert2ScreenX(v, false); }
};
