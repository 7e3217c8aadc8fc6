#include "kit/panel.h"

using namespace zv::vcl;

void TzvPanel::SetBorderColor(TColor c) {
    if (c == borderColor_) return;
    SetBevelInner(TBevelCut::bvNone);
    SetBevelOuter(TBevelCut::bvNone);
    borderColor_ = c;
    FrameColor = c == 0 ? clNone : c;
    if (Widget()) Repaint();
}
