// The string grid: cells in columns and rows, the first FixedCols columns and FixedRows
// rows fixed (they do not scroll and cannot be selected), each column and row with its
// own size. It paints every visible cell through DrawCell, which fills and writes the
// cell when DefaultDrawing is set and then raises OnDrawCell with the cell's state: the
// selected cell (or row with goRowSelect), the focused cell, fixed cells and the cell
// under the mouse (gdHotTrack). With goEditing, F2, Enter or a typed character opens
// the in-place editor on the current cell. The grid's own scroll bars (ScrollBars) show
// while its cells do not fit the control; moving one scrolls the grid.
#pragma once

#include "platform/vcl/canvas.h"
#include "platform/vcl/std_controls.h"

#include <map>
#include <vector>

class QLineEdit;
class QScrollBar;

namespace zv::vcl {

struct TGridDrawState {
    bool gdSelected = false, gdFocused = false, gdFixed = false, gdHotTrack = false;
    bool operator==(const TGridDrawState&) const = default;
};

struct TGridOptions {
    bool goFixedVertLine = true, goFixedHorzLine = true, goVertLine = true, goHorzLine = true;
    bool goRowSelect = false, goEditing = false, goColSizing = false, goRowSizing = false;
    bool goDrawFocusSelected = false, goThumbTracking = false, goTabs = false, goAlwaysShowEditor = false;
};

enum class TScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };

struct TGridRect {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
    bool operator==(const TGridRect&) const = default;
};

using TDrawCellEvent =
    std::function<void(TComponent* sender, int aCol, int aRow, const TRect& rect, const TGridDrawState& state)>;
using TSelectCellEvent = std::function<void(TComponent* sender, int aCol, int aRow, bool& canSelect)>;
using TGetEditEvent = std::function<void(TComponent* sender, int aCol, int aRow, std::string& value)>;
using TSetEditEvent = std::function<void(TComponent* sender, int aCol, int aRow, const std::string& value)>;

class TStringGrid : public TWinControl {
public:
    explicit TStringGrid(TComponent* owner);
    ~TStringGrid() override;

    int ColCount() const { return colCount_; }
    void SetColCount(int n);
    int RowCount() const { return rowCount_; }
    void SetRowCount(int n);
    int FixedCols() const { return fixedCols_; }
    void SetFixedCols(int n);
    int FixedRows() const { return fixedRows_; }
    void SetFixedRows(int n);
    int DefaultColWidth() const { return defaultColWidth_; }
    void SetDefaultColWidth(int w);
    int DefaultRowHeight() const { return defaultRowHeight_; }
    virtual void SetDefaultRowHeight(int h);
    int GridLineWidth() const { return gridLineWidth_; }
    void SetGridLineWidth(int w);
    int ColWidths(int c) const;
    void SetColWidths(int c, int w);
    int RowHeights(int r) const;
    void SetRowHeights(int r, int h);
    // Sums of the column widths and row heights with their grid lines.
    int GridWidth() const;
    int GridHeight() const;

    TGridOptions Options;
    bool DefaultDrawing = true;
    TColor FixedColor = clBtnFace;

    const std::string& Cells(int c, int r) const;
    void SetCells(int c, int r, const std::string& s);
    void* Objects(int c, int r) const;
    void SetObjects(int c, int r, void* o);

    int Row() const { return row_; }
    void SetRow(int r);
    int Col() const { return col_; }
    void SetCol(int c);
    TGridRect Selection() const;
    int TopRow() const { return topRow_; }
    void SetTopRow(int r);
    int LeftCol() const { return leftCol_; }
    void SetLeftCol(int c);
    // Rows (columns) that fit wholly below (right of) the fixed ones.
    int VisibleRowCount() const;
    int VisibleColCount() const;

    // The grid's own scroll bars: an allowed bar shows while the rows (columns) do not all
    // fit; it runs from the first scrollable row (column) to the last top row (left
    // column) that still fills the grid, follows TopRow (LeftCol) and sets it when moved,
    // which OnTopLeftChanged reports. The client area leaves the bars out. None by default:
    // the lists of this program drive bars of their own.
    TScrollStyle ScrollBars() const { return scrollBars_; }
    void SetScrollBars(TScrollStyle s);
    // The bars (for tests); nullptr before a bar was first needed.
    QScrollBar* VertScrollBar() const { return vbar_; }
    QScrollBar* HorzScrollBar() const { return hbar_; }
    bool VertScrollBarVisible() const { return vbarShown_; }
    bool HorzScrollBarVisible() const { return hbarShown_; }
    int ClientWidth() const override;
    int ClientHeight() const override;

    // The cell under a client point; -1, -1 outside every cell.
    void MouseToCell(int x, int y, int& col, int& row) const;
    // The cell's area without its grid lines; empty when it is not visible.
    TRect CellRect(int c, int r) const;
    // The cell under the mouse (-1 when none).
    int HotCol() const { return hotCol_; }
    int HotRow() const { return hotRow_; }

    // Valid while the grid paints.
    TCanvas& Canvas() { return canvas_; }
    void Invalidate();
    void InvalidateCell(int c, int r);
    void InvalidateRow(int r);

    bool EditorMode() const;
    void SetEditorMode(bool on);
    // The in-place editor's widget while it shows (for tests).
    QLineEdit* InplaceEditor() const { return editor_; }

    TDrawCellEvent OnDrawCell;
    TSelectCellEvent OnSelectCell;
    TGetEditEvent OnGetEditText;
    TSetEditEvent OnSetEditText;
    TNotifyEvent OnTopLeftChanged;

    bool TabStop() const override { return tabStop_ != 0; }

    // Paints the grid (called by its widget).
    virtual void PaintGrid(QPainter& p, const QRect& area);
    // Paints one cell; raises OnDrawCell.
    virtual void DrawCell(int aCol, int aRow, const TRect& rect, TGridDrawState state);
    // Whether the in-place editor may show.
    virtual bool CanEditShow() const;
    // Whether the current cell may move to (c, r): OnSelectCell.
    virtual bool SelectCell(int c, int r);

    void MouseDown(TMouseButton b, TShiftState s, int x, int y) override;
    void MouseMove(TShiftState s, int x, int y) override;
    void MouseLeave() override;
    bool MouseWheel(TShiftState s, int delta, TPoint pos) override;
    bool KeyDown(std::uint16_t& key, TShiftState shift) override;
    bool KeyPress(char& key) override;

protected:
    // Moves the current cell (without asking when `ask` is false) and scrolls to it: to
    // its row only where rows are selected whole, so a move keeps the sideways place.
    void MoveCurrent(int c, int r, bool ask = true);
    // Whether a selection takes whole rows (no current column to bring into view).
    virtual bool SelectsWholeRows() const { return Options.goRowSelect; }
    virtual void ColWidthsChanged() {}
    virtual void RowHeightsChanged() {}
    // The bars the grid may show (a grid that never scrolls that way leaves one out).
    virtual TScrollStyle AllowedScrollBars() const { return scrollBars_; }
    // Shows, hides and sets the bars after a change of size, counts, sizes or place.
    void UpdateScrollBars();
    void SizeChanged() override;
    TPainterCanvas canvas_;

private:
    int lastTopRow() const;
    int lastLeftCol() const;
    void ensureVisible();
    void showEditor(const std::string* typed);
    void hideEditor(bool commit);
    int colCount_ = 5, rowCount_ = 5, fixedCols_ = 1, fixedRows_ = 1;
    int defaultColWidth_ = 64, defaultRowHeight_ = 24, gridLineWidth_ = 1;
    std::vector<int> colWidths_, rowHeights_;
    std::map<std::pair<int, int>, std::string> cells_;
    std::map<std::pair<int, int>, void*> objects_;
    int row_ = 1, col_ = 1, topRow_ = 1, leftCol_ = 1;
    int hotCol_ = -1, hotRow_ = -1;
    QLineEdit* editor_ = nullptr;
    bool editorShown_ = false;
    TScrollStyle scrollBars_ = TScrollStyle::ssNone;
    QScrollBar* vbar_ = nullptr;
    QScrollBar* hbar_ = nullptr;
    bool vbarShown_ = false, hbarShown_ = false;
    bool updatingBars_ = false;
};

} // namespace zv::vcl
