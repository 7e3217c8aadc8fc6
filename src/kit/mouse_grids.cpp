/*
 * Adds borders, a background and lasting row heights to a string grid and a DB grid. Both paint in
 * the same order: the ground between the cells, then the base class's cells, then the frame on
 * top. The DB grid also remembers a title height and a default row height and puts them back when
 * a layout or column change has altered them.
 */
#include "kit/mouse_grids.h"

#include "kit/base_window.h"
#include "platform/vcl/qt_bridge.h"

#include <QPainter>

#include <exception>

using namespace zv::vcl;

namespace {

bool ohneLinien(const TGridOptions& o) {
    return !o.goVertLine && !o.goHorzLine && !o.goFixedVertLine && !o.goFixedHorzLine;
}

// Without grid lines the gaps between the cells take the grid's colour.
void grundVorZellen(const TGridOptions& o, TColor farbe, QPainter& p, const QRect& area) {
    if (ohneLinien(o)) p.fillRect(area, qt::toQColor(farbe));
}

// A single border is a one-pixel frame at the grid's edge.
void rahmen(TStringGrid& g, TBorderStyle bs, QPainter& p) {
    if (bs == TBorderStyle::bsNone || g.Width() < 2 || g.Height() < 2) return;
    p.setPen(qt::toQColor(clBtnShadow));
    p.setBrush(Qt::NoBrush);
    // With a one-pixel pen drawRect covers one pixel more than the size it is given, so a grid of
    // 100 by 50 needs 99 by 49 to keep the right and bottom lines inside.
    p.drawRect(0, 0, g.Width() - 1, g.Height() - 1);
}

} // namespace

void TzvMouseGrid::SetBorderStyle(TBorderStyle bs) {
    if (borderStyle_ == bs) return;
    borderStyle_ = bs;
    Invalidate();
}

void TzvMouseGrid::PaintGrid(QPainter& p, const QRect& area) {
    grundVorZellen(Options, EffectiveColor(), p, area);
    TStringGrid::PaintGrid(p, area);
    rahmen(*this, borderStyle_, p);
}

void TzvMouseDBGrid::SetBorderStyle(TBorderStyle bs) {
    if (borderStyle_ == bs) return;
    borderStyle_ = bs;
    Invalidate();
}

void TzvMouseDBGrid::LayoutChanged() {
    // The line options are copied before the base class lays out, so that it works with the lines
    // the DB options ask for.
    Options.goVertLine = Options.goFixedVertLine = DBOptions.dgColLines;
    Options.goHorzLine = Options.goFixedHorzLine = DBOptions.dgRowLines;
    TDBGrid::LayoutChanged();
}

void TzvMouseDBGrid::SetTitleFixedHeightalt(int i, TzvForm* f) {
    if (!f) return;
    // A result of 0 means no fixed title height: the title row then keeps the height it has.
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
    // The relayout above can change the default row height, so the wanted one is set once more.
    if (DefaultRowHeight() != i) SetDefaultRowHeight(i);
}

void TzvMouseDBGrid::ReSetDefaultRowHeightalt() {
    if (defaultrowheight_ > 0 && defaultrowheight_ != DefaultRowHeight()) SetDefaultRowheightalt(defaultrowheight_);
}

void TzvMouseDBGrid::ColWidthsChanged() {
    TDBGrid::ColWidthsChanged();
    // A remembered height of 0 means that none was chosen. While nAnpassungDefaultrowheight is
    // set, the height is left alone.
    if ((DataLinkActive() || CustomizedColumns()) && !nAnpassungDefaultrowheight && defaultrowheight_ > 0 &&
        defaultrowheight_ != DefaultRowHeight())
        SetDefaultRowHeight(defaultrowheight_);
}

TScrollStyle TzvMouseDBGrid::AllowedScrollBars() const {
    // Drops the vertical part of the setting: ssBoth becomes ssHorizontal and ssVertical becomes
    // ssNone.
    switch (ScrollBars()) {
    case TScrollStyle::ssBoth:
    case TScrollStyle::ssHorizontal: return TScrollStyle::ssHorizontal;
    default: return TScrollStyle::ssNone;
    }
}

void TzvMouseDBGrid::DrawCell(int aCol, int aRow, const TRect& rect, TGridDrawState state) {
    // MouseRow starts at -1, which matches no row, so nothing is hot until it is set.
    if (aRow == MouseRow) state.gdHotTrack = true;
    TDBGrid::DrawCell(aCol, aRow, rect, state);
}

void TzvMouseDBGrid::PaintGrid(QPainter& p, const QRect& area) {
    // The comparison keeps a paint from setting the height when it is already right.
    if (FTitleFixedHeight != 0 && TitleOffset() > 0 && RowHeights(0) != FTitleFixedHeight)
        SetRowHeights(0, FTitleFixedHeight);
    grundVorZellen(Options, EffectiveColor(), p, area);
    TDBGrid::PaintGrid(p, area);
    rahmen(*this, borderStyle_, p);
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
