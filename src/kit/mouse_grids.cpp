#include "kit/mouse_grids.h"

#include "kit/base_window.h"

#include <exception>

using namespace zv::vcl;

void TzvMouseDBGrid::SetTitleFixedHeightalt(int i, TzvForm* f) {
    if (!f) return;
    FTitleFixedHeight = f->Wert2ScreenX(i, false);
    if (FTitleFixedHeight != 0 && TitleOffset() > 0 && RowHeights(0) != FTitleFixedHeight)
        SetRowHeights(0, FTitleFixedHeight);
}

void TzvMouseDBGrid::SetDefaultRowheightalt(int i) {
    SetDefaultRowHeight(i);
    defaultrowheight_ = i;
    // One pixel narrower and back: the grid lays its rows out anew.
    SetWidth(Width() - 1);
    SetWidth(Width() + 1);
    if (DefaultRowHeight() != i) SetDefaultRowHeight(i);
}

void TzvMouseDBGrid::ReSetDefaultRowHeightalt() {
    if (defaultrowheight_ > 0 && defaultrowheight_ != DefaultRowHeight()) SetDefaultRowheightalt(defaultrowheight_);
}

void TzvMouseDBGrid::ColWidthsChanged() {
    TDBGrid::ColWidthsChanged();
    if ((DataLinkActive() || CustomizedColumns()) && !nAnpassungDefaultrowheight && defaultrowheight_ > 0 &&
        defaultrowheight_ != DefaultRowHeight())
        SetDefaultRowHeight(defaultrowheight_);
}

TScrollStyle TzvMouseDBGrid::AllowedScrollBars() const {
    switch (ScrollBars()) {
    case TScrollStyle::ssBoth:
    case TScrollStyle::ssHorizontal: return TScrollStyle::ssHorizontal;
    default: return TScrollStyle::ssNone;
    }
}

void TzvMouseDBGrid::DrawCell(int aCol, int aRow, const TRect& rect, TGridDrawState state) {
    if (aRow == MouseRow) state.gdHotTrack = true;
    TDBGrid::DrawCell(aCol, aRow, rect, state);
}

void TzvMouseDBGrid::PaintGrid(QPainter& p, const QRect& area) {
    if (FTitleFixedHeight != 0 && TitleOffset() > 0 && RowHeights(0) != FTitleFixedHeight)
        SetRowHeights(0, FTitleFixedHeight);
    TDBGrid::PaintGrid(p, area);
}

void TzvMouseDBGrid::MouseDown(TMouseButton b, TShiftState s, int x, int y) {
    // The list's handler runs first and once: the grid's own handling runs without it,
    // and it is put back whatever that handling does.
    TMouseEvent handler = OnMouseDown;
    if (handler) handler(this, b, s, x, y);
    OnMouseDown = nullptr;
    try {
        TDBGrid::MouseDown(b, s, x, y);
    } catch (const std::exception&) {
    }
    OnMouseDown = handler;
}
