// The mouse-aware grids and picture of the kit: each reports the mouse entering and
// leaving while it is enabled. The DB grid further paints the row under the mouse
// (MouseRow, set by the list that drives it) as hot, can hold its title row at a fixed
// height and keeps a default row height of the list's choosing through its own
// relayouts; it never shows an in-place editor, and the list's mouse-down handler runs
// once per press, before the grid moves its selection. It never shows a vertical scroll
// bar of its own. Both grids have a border style (a single frame by default) and, with
// every grid line switched off, show the grid's colour between their cells; the DB grid
// takes its lines from its column and row line options.
#pragma once

#include "platform/vcl/db_grid.h"
#include "platform/vcl/ext_controls.h"
#include "platform/vcl/forms.h"
#include "platform/vcl/grids.h"

class TzvForm;

class TzvMouseGrid : public zv::vcl::TStringGrid {
public:
    explicit TzvMouseGrid(zv::vcl::TComponent* owner) : TStringGrid(owner) {}

    zv::vcl::TBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(zv::vcl::TBorderStyle bs);
    void PaintGrid(QPainter& p, const QRect& area) override;

private:
    zv::vcl::TBorderStyle borderStyle_ = zv::vcl::TBorderStyle::bsSingle;
};

class TzvMouseImage : public zv::vcl::TImage {
public:
    explicit TzvMouseImage(zv::vcl::TComponent* owner) : TImage(owner) {}
};

class TzvMouseDBGrid : public zv::vcl::TDBGrid {
public:
    explicit TzvMouseDBGrid(zv::vcl::TComponent* owner) : TDBGrid(owner) {}

    int LastMouseX = 0, LastMouseY = 0;
    int MouseRow = -1;
    bool nAnpassungDefaultrowheight = false;

    int TitleFixedHeight() const { return FTitleFixedHeight; }
    // The title height as a design value of window f (nothing without a window).
    void SetTitleFixedHeightalt(int i, TzvForm* f);
    void SetDefaultRowheightalt(int i);
    void ReSetDefaultRowHeightalt();
    void InvalidateRowGrid(int ARow) { InvalidateRow(ARow); }

    void DrawCell(int aCol, int aRow, const zv::vcl::TRect& rect, zv::vcl::TGridDrawState state) override;
    bool CanEditShow() const override { return false; }
    void MouseDown(zv::vcl::TMouseButton b, zv::vcl::TShiftState s, int x, int y) override;
    // Holds the title row at its fixed height, then paints.
    void PaintGrid(QPainter& p, const QRect& area) override;
    // The column and row line options decide the grid lines, title and indicator included.
    void LayoutChanged() override;

    zv::vcl::TBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(zv::vcl::TBorderStyle bs);

protected:
    void ColWidthsChanged() override;
    // The list shows its own vertical bar: the grid never shows one.
    zv::vcl::TScrollStyle AllowedScrollBars() const override;

private:
    int FTitleFixedHeight = 0;
    int defaultrowheight_ = 0;
    zv::vcl::TBorderStyle borderStyle_ = zv::vcl::TBorderStyle::bsSingle;
};
