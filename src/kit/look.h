// The look painter: gives a dialog window the standard look (fonts, colours, button
// pictures). The layout settings (font name and size) are the design values "Arial" and
// 9 points until the program's settings provide others.
#pragma once

#include "kit/base_window.h"
#include "platform/vcl/db_grid.h"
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

    // Grid cell painting (grid_painting.cpp). Ziel, when given, is the canvas painted on
    // in place of the grid's own.
    static void ZeichneGridHeaderRowVo5(zv::vcl::TStringGrid* grid, bool down, zv::vcl::TRect rect, int acol,
                                        zv::vcl::TBitmap* FBitmap, zv::vcl::TBitmap* VBitmap, double FScale,
                                        zv::vcl::TCanvas* Ziel = nullptr);
    static void ZeichneGridRowVo5(zv::vcl::TStringGrid* grid, zv::vcl::TRect rect, int arow, int acol,
                                  zv::vcl::TBitmap* FBitmap, zv::vcl::TBitmap* VBitmap, bool current, bool mouseover,
                                  bool mitrechtsbuendig, bool LE, bool LEGridmuster, zv::vcl::TColor LEColor,
                                  zv::vcl::TColor LEGridColor, zv::vcl::TColor altColorNormal,
                                  zv::vcl::TColor altColorCurrent, zv::vcl::TColor altFColorNormal,
                                  zv::vcl::TColor altFColorCurrent, const std::string& altCaption, bool Fbitmapfree,
                                  zv::vcl::TColor ForceBrushColor, zv::vcl::TCanvas* Ziel = nullptr);
    static void ZeichneGridRowVo5(zv::vcl::TDBGrid* sender, zv::vcl::TRect rect, zv::vcl::TBitmap* FBitmap,
                                  zv::vcl::TBitmap* VBitmap, bool current, bool mouseover,
                                  zv::vcl::TGridDrawState& State, bool mitrechtsbuendig, bool LE, bool LEGridmuster,
                                  zv::vcl::TColor LEColor, zv::vcl::TColor LEGridColor,
                                  zv::vcl::TColor altColorNormal, zv::vcl::TColor altColorCurrent,
                                  zv::vcl::TColor altFColorNormal, zv::vcl::TColor altFColorCurrent,
                                  const std::string& altCaption, bool Fbitmapfree, zv::vcl::TColor ForceBrushColor,
                                  zv::vcl::TCanvas* Ziel = nullptr);
};
