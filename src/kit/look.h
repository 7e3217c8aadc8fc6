// The look painter: gives a dialog window the standard look (fonts, colours, button
// pictures). The layout settings (font name and size) are the design values "Arial" and
// 9 points until the program's settings provide others.
#pragma once

#include "kit/base_window.h"
#include "platform/vcl/ext_controls.h"

#include <string>

class ToLayout {
public:
    static std::string FontName() { return "Arial"; }
    static int FontSize() { return 9; }
    // Whether the Vo5 layout is chosen in the layout settings.
    static bool layoutVo5();

    // The standard look of a dialog: the layout font on the window, the button pictures,
    // then (with mitscaleall) the window's scaling; answers whether it counts as scaled.
    static bool FormVo4(TzvForm* f, bool autosize, bool mitscaleall, bool mitscaleauto, zv::vcl::TPanel* testobject);
    // Gives every TzvBitBtn that f owns the picture of its picture kind.
    static void AnpassungButtonsVo5(zv::vcl::TComponent* f, TzvForm* ff);
};
