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

#include <functional>

// What the size of a message window depends on (pixels; labelWidth is the width of the
// text on one line, zeilenumbrueche the number of CRs in it) and what follows from it.
struct TMessageMasseEin {
    int labelLeft = 0, labelTop = 0, labelWidth = 0, labelHeight = 0, zeilenumbrueche = 0;
    int imageBottom = 0, stripHeight = 0, zusatz = 0, minWidth = 0;
    // The height the text needs when wrapped into a width, as the label draws it; empty:
    // the estimate alone.
    std::function<int(int width)> textHoehe;
};
struct TMessageMasse {
    bool umbruch = false; // the text is wrapped into a column of W(580)
    int labelWidth = 0, labelHeight = 0;
    int clientWidth = 0, clientHeight = 0;
    bool operator==(const TMessageMasse&) const = default;
};
// The size rule of the message windows: the text's right edge + W(20), at least W(320)
// and minWidth. Wider than W(600), the text wraps at W(580) and its height is estimated
// as (one-line width / W(580) + 1) lines of W(15), W(15) per CR, plus W(zusatz). Where
// the text needs more than that (lines broken by a line feed alone, words wrapped
// early, the larger font of a look) the label takes the height the text needs, so no
// line is cut. The height reaches below the text or the picture, whichever is lower,
// plus the strip. W scales a design value to the screen.
TMessageMasse BerechneMessageMasse(const TMessageMasseEin& e, const std::function<int(int)>& W);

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
    // The closing button of an error window: "OK", taken by Enter and by Escape alike,
    // as there is nothing to cancel once an error happened.
    TzvBitBtn* AddOkButton(const std::string& name, int left, int width);

    // The create handler of all six windows: scaling flag, then the standard look.
    void FormCreate(zv::vcl::TComponent* sender);

    // Gives the buttons the pictures of their picture kinds: through the look while the
    // picture store exists, else (a message before the main window has made the store)
    // drawn directly, so that a kind shows the same picture in every message window.
    void KnopfBilder();

    // Sizes the window to the text in Label2; zusatz is the design height added below a
    // wrapped text (40, or 20 in the error windows). The window is at least W(320) wide,
    // or minWidth pixels where its button strip needs more.
    void GroesseAnpassen(int zusatz, int minWidth = 0);

    int W(int v) { return Wert2ScreenX(v, false); }
};
