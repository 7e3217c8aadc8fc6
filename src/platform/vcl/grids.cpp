/*
 * Keeps the cells' texts in a sparse map and shows them through a Qt widget whose paint event
 * calls back into PaintGrid. The scroll place is a row and a column index, not a pixel offset, so
 * drawing, hit testing and the scroll bars all add up sizes from the fixed part and then from
 * topRow_ or leftCol_. Mouse, wheel and key moves end in MoveCurrent, which asks for leave, closes
 * the editor, scrolls and repaints. Setters clamp the indices first and then call Invalidate,
 * which also works out the scroll bars again. Shown bars shrink ClientWidth and ClientHeight, on
 * which the visible counts depend.
 */
#include "platform/vcl/grids.h"

#include "platform/vcl/qt_bridge.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QWidget>

namespace zv::vcl {
namespace {

// Passes paint events on to the grid, which it does not own. Once the grid is being destroyed
// nothing is painted, because its state may be partly gone.
class GridWidget : public QWidget {
public:
    explicit GridWidget(TStringGrid* g) : g_(g) {}

protected:
    void paintEvent(QPaintEvent* e) override {
        QPainter p(this);
        if (g_ && !g_->Destroying()) g_->PaintGrid(p, e->rect());
    }

private:
    TStringGrid* g_;
};

// Cells returns a reference, so a cell without text needs a string that outlives the call.
const std::string kEmpty;

// Escape leaves the in-place editor without taking its text.
class InplaceEdit : public QLineEdit {
public:
    InplaceEdit(QWidget* parent, std::function<void(bool)> done) : QLineEdit(parent), done_(std::move(done)) {}

protected:
    // Enter takes the text, Escape drops it; neither goes on to the grid.
    void keyPressEvent(QKeyEvent* e) override {
        if (e->key() == Qt::Key_Escape || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
            e->accept();
            // True for the Enter keys, false for Escape. QLineEdit's own handler is skipped, so
            // Enter does not also raise editingFinished and close the editor a second time.
            done_(e->key() != Qt::Key_Escape);
            return;
        }
        QLineEdit::keyPressEvent(e);
    }

private:
    std::function<void(bool)> done_;
};

} // namespace

TStringGrid::TStringGrid(TComponent* owner) : TWinControl(owner, new GridWidget(this)) {
    Widget()->setFocusPolicy(Qt::StrongFocus);
    // Without tracking, Qt reports moves only while a button is held, and the cell under the mouse
    // could not be followed.
    Widget()->setMouseTracking(true);
    SetColor(clWindow);
    SetBounds(0, 0, 320, 120);
}

// Set before the members go, so that paint events and scroll bar signals arriving during the
// teardown find Destroying() true and return.
TStringGrid::~TStringGrid() { SetDestroying(); }

// Keeps at least one column, and at least one that is not fixed. The fixed count is cut first
// because it is the lower bound of both clamps below, which need low <= high. Going from 5 columns
// with 1 fixed down to 1 leaves 0 fixed and column 0 current. Texts and widths beyond the new
// count are kept, and no selection event is raised.
void TStringGrid::SetColCount(int n) {
    colCount_ = std::max(n, 1);
    fixedCols_ = std::min(fixedCols_, colCount_ - 1);
    col_ = std::clamp(col_, fixedCols_, colCount_ - 1);
    leftCol_ = std::clamp(leftCol_, fixedCols_, colCount_ - 1);
    Invalidate();
}

void TStringGrid::SetRowCount(int n) {
    rowCount_ = std::max(n, 1);
    fixedRows_ = std::min(fixedRows_, rowCount_ - 1);
    row_ = std::clamp(row_, fixedRows_, rowCount_ - 1);
    topRow_ = std::clamp(topRow_, fixedRows_, rowCount_ - 1);
    Invalidate();
}

void TStringGrid::SetFixedCols(int n) {
    // Leaves at least one scrollable column. As the fixed count stays below colCount_, raising
    // col_ and leftCol_ to it cannot push them past the last column.
    fixedCols_ = std::clamp(n, 0, colCount_ - 1);
    col_ = std::max(col_, fixedCols_);
    leftCol_ = std::max(leftCol_, fixedCols_);
    Invalidate();
}

void TStringGrid::SetFixedRows(int n) {
    fixedRows_ = std::clamp(n, 0, rowCount_ - 1);
    row_ = std::max(row_, fixedRows_);
    topRow_ = std::max(topRow_, fixedRows_);
    Invalidate();
}

void TStringGrid::SetDefaultColWidth(int w) {
    defaultColWidth_ = std::max(w, 0);
    // A new default replaces the widths set for single columns too.
    colWidths_.clear();
    ColWidthsChanged();
    Invalidate();
}

void TStringGrid::SetDefaultRowHeight(int h) {
    defaultRowHeight_ = std::max(h, 0);
    rowHeights_.clear();
    RowHeightsChanged();
    Invalidate();
}

void TStringGrid::SetGridLineWidth(int w) {
    gridLineWidth_ = std::max(w, 0);
    Invalidate();
}

int TStringGrid::ColWidths(int c) const {
    if (c < 0 || c >= colCount_) return 0;
    // The list reaches only as far as the highest column set so far; columns beyond it use the
    // default.
    return static_cast<size_t>(c) < colWidths_.size() ? colWidths_[static_cast<size_t>(c)] : defaultColWidth_;
}

void TStringGrid::SetColWidths(int c, int w) {
    if (c < 0 || c >= colCount_) return;
    // The gap is filled with the present default: setting column 3 on an empty list stores four
    // entries, the first three of them 64 by default.
    if (colWidths_.size() <= static_cast<size_t>(c)) colWidths_.resize(static_cast<size_t>(c) + 1, defaultColWidth_);
    colWidths_[static_cast<size_t>(c)] = std::max(w, 0);
    ColWidthsChanged();
    Invalidate();
}

int TStringGrid::RowHeights(int r) const {
    if (r < 0 || r >= rowCount_) return 0;
    return static_cast<size_t>(r) < rowHeights_.size() ? rowHeights_[static_cast<size_t>(r)] : defaultRowHeight_;
}

void TStringGrid::SetRowHeights(int r, int h) {
    if (r < 0 || r >= rowCount_) return;
    if (rowHeights_.size() <= static_cast<size_t>(r))
        rowHeights_.resize(static_cast<size_t>(r) + 1, defaultRowHeight_);
    rowHeights_[static_cast<size_t>(r)] = std::max(h, 0);
    RowHeightsChanged();
    Invalidate();
}

int TStringGrid::GridWidth() const {
    int w = 0;
    // A line is counted after the last column too: five columns of 64 with lines of 1 make 325.
    // Comparisons with the client size therefore allow one extra line width.
    for (int c = 0; c < colCount_; ++c) w += ColWidths(c) + gridLineWidth_;
    return w;
}

int TStringGrid::GridHeight() const {
    int h = 0;
    for (int r = 0; r < rowCount_; ++r) h += RowHeights(r) + gridLineWidth_;
    return h;
}

const std::string& TStringGrid::Cells(int c, int r) const {
    auto it = cells_.find({c, r});
    return it == cells_.end() ? kEmpty : it->second;
}

void TStringGrid::SetCells(int c, int r, const std::string& s) {
    // An empty text is stored as no entry, and Cells gives back the empty string for it. The
    // position is not checked, so text set outside the counts waits until the grid grows.
    if (s.empty()) cells_.erase({c, r});
    else cells_[{c, r}] = s;
    InvalidateCell(c, r);
}

void* TStringGrid::Objects(int c, int r) const {
    auto it = objects_.find({c, r});
    return it == objects_.end() ? nullptr : it->second;
}

// Only the pointer is kept; the grid does not delete the object.
void TStringGrid::SetObjects(int c, int r, void* o) { objects_[{c, r}] = o; }

// Moves made by code skip SelectCell, so OnSelectCell cannot refuse them. Clamping, closing the
// editor, scrolling and Click still happen.
void TStringGrid::SetRow(int r) { MoveCurrent(col_, r, false); }
void TStringGrid::SetCol(int c) { MoveCurrent(c, row_, false); }

TGridRect TStringGrid::Selection() const {
    if (Options.goRowSelect) return {fixedCols_, row_, colCount_ - 1, row_};
    return {col_, row_, col_, row_};
}

void TStringGrid::SetTopRow(int r) {
    r = std::clamp(r, fixedRows_, rowCount_ - 1);
    // An unchanged row ends here, so OnTopLeftChanged reports real changes only and a handler that
    // sets the same row again does not loop.
    if (r == topRow_) return;
    topRow_ = r;
    Invalidate();
    if (OnTopLeftChanged) OnTopLeftChanged(this);
}

void TStringGrid::SetLeftCol(int c) {
    c = std::clamp(c, fixedCols_, colCount_ - 1);
    if (c == leftCol_) return;
    leftCol_ = c;
    Invalidate();
    if (OnTopLeftChanged) OnTopLeftChanged(this);
}

int TStringGrid::VisibleRowCount() const {
    int y = 0;
    for (int r = 0; r < fixedRows_; ++r) y += RowHeights(r) + gridLineWidth_;
    int n = 0;
    for (int r = topRow_; r < rowCount_; ++r) {
        y += RowHeights(r) + gridLineWidth_;
        // The last row's line may be cut off, hence the extra line width. With a height of 120,
        // one fixed row and rows of 24 + 1, the ends are 50, 75, 100 and 125; 125 is over 121, so
        // 3 rows count. The result can be 0, which is why callers raise it to 1.
        if (y > ClientHeight() + gridLineWidth_) break;
        ++n;
    }
    return n;
}

int TStringGrid::VisibleColCount() const {
    int x = 0;
    for (int c = 0; c < fixedCols_; ++c) x += ColWidths(c) + gridLineWidth_;
    int n = 0;
    for (int c = leftCol_; c < colCount_; ++c) {
        x += ColWidths(c) + gridLineWidth_;
        if (x > ClientWidth() + gridLineWidth_) break;
        ++n;
    }
    return n;
}

TRect TStringGrid::CellRect(int c, int r) const {
    if (c < 0 || r < 0 || c >= colCount_ || r >= rowCount_) return {};
    // Cells scrolled away lie between the fixed part and the first shown one, and have no place.
    if ((c >= fixedCols_ && c < leftCol_) || (r >= fixedRows_ && r < topRow_)) return {};
    int x = 0;
    for (int i = 0; i < fixedCols_ && i < c; ++i) x += ColWidths(i) + gridLineWidth_;
    // Does nothing for a fixed column, since leftCol_ is never below fixedCols_. For the others it
    // adds the scrolled columns from leftCol_ on to the fixed part.
    for (int i = leftCol_; i < c; ++i) x += ColWidths(i) + gridLineWidth_;
    int y = 0;
    for (int i = 0; i < fixedRows_ && i < r; ++i) y += RowHeights(i) + gridLineWidth_;
    for (int i = topRow_; i < r; ++i) y += RowHeights(i) + gridLineWidth_;
    // A cell that starts inside the client area is given in full, even where its far side is cut
    // off.
    if (x >= ClientWidth() || y >= ClientHeight()) return {};
    return {x, y, x + ColWidths(c), y + RowHeights(r)};
}

void TStringGrid::MouseToCell(int x, int y, int& col, int& row) const {
    col = row = -1;
    if (x < 0 || y < 0 || x >= ClientWidth() || y >= ClientHeight()) return;
    auto find = [this](int v, int fixed, int first, int count, auto size) {
        int pos = 0;
        for (int i = 0; i < fixed; ++i) {
            // The grid line belongs to the cell before it. With columns of 64 + 1, one fixed and
            // leftCol_ at 3, x = 70 is past column 0's end at 65 and below 130, so it hits column
            // 3.
            int end = pos + size(i) + gridLineWidth_;
            if (v < end) return i;
            pos = end;
        }
        for (int i = first; i < count; ++i) {
            int end = pos + size(i) + gridLineWidth_;
            if (v < end) return i;
            pos = end;
        }
        return -1;
    };
    int c = find(x, fixedCols_, leftCol_, colCount_, [this](int i) { return ColWidths(i); });
    int r = find(y, fixedRows_, topRow_, rowCount_, [this](int i) { return RowHeights(i); });
    if (c < 0 || r < 0) return;
    col = c;
    row = r;
}

void TStringGrid::Invalidate() {
    if (!Widget()) return;
    Widget()->update();
    UpdateScrollBars();
}

void TStringGrid::SizeChanged() {
    // The bars are settled first, so that the base class finds a client area that already leaves
    // them out.
    UpdateScrollBars();
    TWinControl::SizeChanged();
}

void TStringGrid::SetScrollBars(TScrollStyle s) {
    scrollBars_ = s;
    UpdateScrollBars();
    Invalidate();
}

int TStringGrid::ClientWidth() const {
    const int w = TWinControl::ClientWidth() - (vbarShown_ && vbar_ ? vbar_->width() : 0);
    return std::max(w, 0);
}

int TStringGrid::ClientHeight() const {
    const int h = TWinControl::ClientHeight() - (hbarShown_ && hbar_ ? hbar_->height() : 0);
    return std::max(h, 0);
}

// The first scrollable row (column) from which all the rest fit wholly; the last one
// when not even that fits.
int TStringGrid::lastTopRow() const {
    // Counts back from the last row while rows still fit. With a height of 120, ten rows of 24 + 1
    // and one fixed, 121 - 25 leaves 96; rows 9, 8 and 7 use 75, row 6 no longer fits, and the
    // answer is 7.
    int frei = ClientHeight() + gridLineWidth_;
    for (int r = 0; r < fixedRows_; ++r) frei -= RowHeights(r) + gridLineWidth_;
    int r = rowCount_ - 1;
    for (; r >= fixedRows_ && RowHeights(r) + gridLineWidth_ <= frei; --r) frei -= RowHeights(r) + gridLineWidth_;
    return std::clamp(r + 1, fixedRows_, std::max(fixedRows_, rowCount_ - 1));
}

int TStringGrid::lastLeftCol() const {
    int frei = ClientWidth() + gridLineWidth_;
    for (int c = 0; c < fixedCols_; ++c) frei -= ColWidths(c) + gridLineWidth_;
    int c = colCount_ - 1;
    for (; c >= fixedCols_ && ColWidths(c) + gridLineWidth_ <= frei; --c) frei -= ColWidths(c) + gridLineWidth_;
    return std::clamp(c + 1, fixedCols_, std::max(fixedCols_, colCount_ - 1));
}

void TStringGrid::UpdateScrollBars() {
    QWidget* w = Widget();
    if (!w || Destroying() || updatingBars_) return;
    const TScrollStyle erlaubt = AllowedScrollBars();
    // Bars that are still shown but no longer allowed must go on to the hiding below.
    if (erlaubt == TScrollStyle::ssNone && !vbarShown_ && !hbarShown_) return;
    // Blocks calls back into this method and silences the bars' valueChanged, which setRange and
    // setValue can raise, so that setting a bar does not scroll the grid.
    updatingBars_ = true;
    const bool vErlaubt = erlaubt == TScrollStyle::ssVertical || erlaubt == TScrollStyle::ssBoth;
    const bool hErlaubt = erlaubt == TScrollStyle::ssHorizontal || erlaubt == TScrollStyle::ssBoth;
    // Takes the base class's sizes, since the grid's own leave out the bars shown up to now and
    // would let the old state decide the new one.
    const int breite = TWinControl::ClientWidth(), hoehe = TWinControl::ClientHeight();
    const int dicke = w->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, w);
    // A bar takes room from the other direction: the vertical bar can make the columns
    // overflow and the other way round.
    const int gridW = GridWidth(), gridH = GridHeight();
    bool v = vErlaubt && gridH > hoehe + gridLineWidth_;
    bool h = hErlaubt && gridW > breite - (v ? dicke : 0) + gridLineWidth_;
    // Example with a client area of 320 by 120 and bars of 16: a grid 400 wide and 115 high needs
    // no vertical bar at first (115 <= 121). The horizontal bar leaves 104, and 115 > 105 then
    // asks for the vertical one too. h is already true, so it needs no second look.
    if (h && !v) v = vErlaubt && gridH > hoehe - dicke + gridLineWidth_;
    auto bar = [&](QScrollBar*& b, Qt::Orientation o, bool horizontal) {
        // A bar is made when first needed and afterwards only hidden. Its parent widget owns it,
        // and without focus of its own it leaves the keyboard to the grid.
        if (!b) {
            b = new QScrollBar(o, w);
            b->setFocusPolicy(Qt::NoFocus);
            QObject::connect(b, &QScrollBar::valueChanged, b, [this, horizontal](int pos) {
                if (updatingBars_ || Destroying()) return;
                if (horizontal) SetLeftCol(pos);
                else SetTopRow(pos);
            });
        }
    };
    if (v) bar(vbar_, Qt::Vertical, false);
    if (h) bar(hbar_, Qt::Horizontal, true);
    // Stored before the ranges are set, because the visible counts and lastTopRow and lastLeftCol
    // measure through ClientWidth and ClientHeight, which read these flags.
    vbarShown_ = v;
    hbarShown_ = h;
    if (vbar_) {
        vbar_->setVisible(v);
        if (v) {
            vbar_->setGeometry(breite - dicke, 0, dicke, hoehe - (h ? dicke : 0));
            // The range is in row numbers, so the bar's value serves as topRow_ without
            // conversion.
            vbar_->setRange(fixedRows_, lastTopRow());
            vbar_->setPageStep(std::max(VisibleRowCount(), 1));
            vbar_->setSingleStep(1);
            vbar_->setValue(topRow_);
        }
    }
    if (hbar_) {
        hbar_->setVisible(h);
        if (h) {
            hbar_->setGeometry(0, hoehe - dicke, breite - (v ? dicke : 0), dicke);
            hbar_->setRange(fixedCols_, lastLeftCol());
            hbar_->setPageStep(std::max(VisibleColCount(), 1));
            hbar_->setSingleStep(1);
            hbar_->setValue(leftCol_);
        }
    }
    updatingBars_ = false;
}

void TStringGrid::InvalidateCell(int c, int r) {
    TRect rc = CellRect(c, r);
    if (Widget() && rc.Width() > 0)
        Widget()->update(QRect(rc.Left, rc.Top, rc.Width() + gridLineWidth_, rc.Height() + gridLineWidth_));
}

void TStringGrid::InvalidateRow(int r) {
    // CellRect needs a column that is in view to give the row's place: column 0 if it is fixed,
    // otherwise the first scrolled one. The whole width is then repainted, as a selection may span
    // the row.
    TRect rc = CellRect(fixedCols_ > 0 ? 0 : leftCol_, r);
    if (Widget() && rc.Height() > 0) Widget()->update(QRect(0, rc.Top, ClientWidth(), rc.Height() + gridLineWidth_));
}

void TStringGrid::PaintGrid(QPainter& p, const QRect& area) {
    // The canvas borrows the painter for this call. It is detached at the end because the painter
    // lives only as long as the paint event.
    canvas_.SetPainter(&p);
    canvas_.Font = Font();
    const QColor lineColor = qt::toQColor(clSilver);
    const TGridRect sel = Selection();
    const bool focused = Focused();
    // The visible columns and rows with their places.
    struct Span {
        int index, start, size;
    };
    auto spans = [this](int fixed, int first, int count, int limit, auto size) {
        std::vector<Span> out;
        int pos = 0;
        auto add = [&](int i) {
            // A column or row is taken while its start lies inside the limit, so the last one may
            // be partly cut off.
            if (pos >= limit) return false;
            out.push_back({i, pos, size(i)});
            pos += size(i) + gridLineWidth_;
            return true;
        };
        for (int i = 0; i < fixed; ++i)
            if (!add(i)) return out;
        for (int i = first; i < count; ++i)
            if (!add(i)) break;
        return out;
    };
    const auto cols = spans(fixedCols_, leftCol_, colCount_, ClientWidth(), [this](int i) { return ColWidths(i); });
    const auto rows = spans(fixedRows_, topRow_, rowCount_, ClientHeight(), [this](int i) { return RowHeights(i); });
    int gridRight = cols.empty() ? 0 : cols.back().start + cols.back().size + gridLineWidth_;
    int gridBottom = rows.empty() ? 0 : rows.back().start + rows.back().size + gridLineWidth_;
    // The background beyond the last cell.
    const QColor back = qt::toQColor(EffectiveColor());
    if (gridRight < ClientWidth()) p.fillRect(QRect(gridRight, 0, ClientWidth() - gridRight, ClientHeight()), back);
    // Stops at gridRight, as the strip to the right has already been filled down to the bottom.
    if (gridBottom < ClientHeight()) p.fillRect(QRect(0, gridBottom, gridRight, ClientHeight() - gridBottom), back);
    for (const Span& r : rows) {
        for (const Span& c : cols) {
            TRect rc{c.start, r.start, c.start + c.size, r.start + r.size};
            // The test includes the grid lines, matching the area that InvalidateCell asks to
            // repaint.
            if (!area.intersects(QRect(rc.Left, rc.Top, c.size + gridLineWidth_, r.size + gridLineWidth_))) continue;
            TGridDrawState st;
            st.gdFixed = c.index < fixedCols_ || r.index < fixedRows_;
            // Fixed cells are neither selected nor focused, but they do get gdHotTrack.
            if (!st.gdFixed) {
                st.gdSelected = c.index >= sel.Left && c.index <= sel.Right && r.index >= sel.Top && r.index <= sel.Bottom;
                st.gdFocused = c.index == col_ && r.index == row_ && focused;
            }
            st.gdHotTrack = c.index == hotCol_ && r.index == hotRow_;
            DrawCell(c.index, r.index, rc, st);
        }
    }
    // The grid lines: right of each column and below each row, in the fixed part as
    // the fixed-line options say.
    if (gridLineWidth_ > 0) {
        int fixedRight = 0, fixedBottom = 0;
        // The spans run in order, so the last fixed one leaves the edge where the fixed part ends;
        // without fixed cells it stays 0.
        for (const Span& c : cols)
            if (c.index < fixedCols_) fixedRight = c.start + c.size + gridLineWidth_;
        for (const Span& r : rows)
            if (r.index < fixedRows_) fixedBottom = r.start + r.size + gridLineWidth_;
        for (const Span& c : cols) {
            bool fixedCol = c.index < fixedCols_;
            int x = c.start + c.size;
            // The fixed rows' part, then the rest.
            if (fixedCol ? Options.goFixedVertLine : Options.goFixedVertLine)
                p.fillRect(QRect(x, 0, gridLineWidth_, fixedBottom), lineColor);
            if (fixedCol ? Options.goFixedVertLine : Options.goVertLine)
                p.fillRect(QRect(x, fixedBottom, gridLineWidth_, gridBottom - fixedBottom), lineColor);
        }
        for (const Span& r : rows) {
            bool fixedRow = r.index < fixedRows_;
            int y = r.start + r.size;
            if (fixedRow ? Options.goFixedHorzLine : Options.goFixedHorzLine)
                p.fillRect(QRect(0, y, fixedRight, gridLineWidth_), lineColor);
            if (fixedRow ? Options.goFixedHorzLine : Options.goHorzLine)
                p.fillRect(QRect(fixedRight, y, gridRight - fixedRight, gridLineWidth_), lineColor);
        }
    }
    canvas_.SetPainter(nullptr);
}

void TStringGrid::DrawCell(int c, int r, const TRect& rect, TGridDrawState st) {
    if (DefaultDrawing) {
        TCanvas& cv = canvas_;
        TColor back = st.gdFixed ? FixedColor : st.gdSelected ? clHighlight : EffectiveColor();
        cv.Brush = {back, TBrushStyle::bsSolid};
        cv.FillRect(rect);
        TFont f = Font();
        if (st.gdSelected && !st.gdFixed) f.Color = clHighlightText;
        cv.Font = f;
        cv.TextRect(rect, rect.Left + 2, rect.Top + 2, Cells(c, r));
        if (st.gdFocused && !Options.goRowSelect) cv.DrawFocusRect(rect);
        // Puts the grid's font back after the highlight colour, so that OnDrawCell starts from it.
        // The handler runs last and draws over the default picture.
        cv.Font = Font();
    }
    if (OnDrawCell) OnDrawCell(this, c, r, rect, st);
}

// With whole rows selected there is no single cell to edit, so goRowSelect overrides goEditing.
bool TStringGrid::CanEditShow() const { return Options.goEditing && !Options.goRowSelect; }

bool TStringGrid::SelectCell(int c, int r) {
    bool can = true;
    if (OnSelectCell) OnSelectCell(this, c, r, can);
    return can;
}

// Clamping lets callers pass places beyond the edge: a page down near the end lands on the last
// row. If the clamped cell is already current, nothing happens, not even Click.
void TStringGrid::MoveCurrent(int c, int r, bool ask) {
    c = std::clamp(c, fixedCols_, colCount_ - 1);
    r = std::clamp(r, fixedRows_, rowCount_ - 1);
    if (c == col_ && r == row_) return;
    if (ask && !SelectCell(c, r)) return;
    // Must come before col_ and row_ change, since hideEditor stores the text in the current cell.
    if (editorShown_) hideEditor(true);
    InvalidateRow(row_);
    col_ = c;
    row_ = r;
    ensureVisible();
    // Done after scrolling, because the row's place depends on topRow_.
    InvalidateRow(row_);
    Click();
}

void TStringGrid::ensureVisible() {
    if (row_ < topRow_) SetTopRow(row_);
    else {
        int vis = std::max(VisibleRowCount(), 1);
        // Scrolls just far enough to make the row the last in view: with 3 rows visible from row
        // 1, moving to row 5 sets the top to 3 and shows 3, 4 and 5.
        if (row_ >= topRow_ + vis) SetTopRow(row_ - vis + 1);
    }
    // A row selected whole has no column to show: the view stays where the user moved it
    // sideways.
    if (SelectsWholeRows()) return;
    if (col_ < leftCol_) SetLeftCol(col_);
    else {
        int vis = std::max(VisibleColCount(), 1);
        if (col_ >= leftCol_ + vis) SetLeftCol(col_ - vis + 1);
    }
}

void TStringGrid::MouseDown(TMouseButton b, TShiftState s, int x, int y) {
    TWinControl::MouseDown(b, s, x, y);
    if (b != TMouseButton::mbLeft || Destroying()) return;
    int c, r;
    MouseToCell(x, y, c, r);
    // MouseToCell gives -1 outside the cells, which this test rejects together with the fixed
    // ones.
    if (c >= fixedCols_ && r >= fixedRows_) MoveCurrent(c, r);
    if (s.dbl && CanEditShow()) SetEditorMode(true);
}

void TStringGrid::MouseMove(TShiftState s, int x, int y) {
    TWinControl::MouseMove(s, x, y);
    int c, r;
    MouseToCell(x, y, c, r);
    // Repaints only when the mouse enters another cell. Both the old and the new row are redrawn,
    // so the old highlight goes away.
    if (c == hotCol_ && r == hotRow_) return;
    int oldRow = hotRow_;
    hotCol_ = c;
    hotRow_ = r;
    if (oldRow >= 0) InvalidateRow(oldRow);
    if (r >= 0) InvalidateRow(r);
}

void TStringGrid::MouseLeave() {
    if (hotRow_ >= 0) InvalidateRow(hotRow_);
    hotCol_ = hotRow_ = -1;
    TWinControl::MouseLeave();
}

bool TStringGrid::MouseWheel(TShiftState s, int delta, TPoint pos) {
    if (TWinControl::MouseWheel(s, delta, pos)) return true;
    // The wheel moves the current cell by one row per event, whatever the size of delta; the view
    // follows through ensureVisible.
    if (delta < 0) MoveCurrent(col_, row_ + 1);
    else if (delta > 0) MoveCurrent(col_, row_ - 1);
    return true;
}

bool TStringGrid::KeyDown(std::uint16_t& key, TShiftState shift) {
    // False means the key is used up, here and in KeyPress, whereas MouseWheel returns true for
    // that.
    if (!TWinControl::KeyDown(key, shift)) return false;
    if (editorShown_) return true;
    // At least 1, so that paging still moves when no row fits wholly.
    int page = std::max(VisibleRowCount(), 1);
    switch (key) {
    case 38: MoveCurrent(col_, row_ - 1); break;
    case 40: MoveCurrent(col_, row_ + 1); break;
    case 37: MoveCurrent(col_ - 1, row_); break;
    case 39: MoveCurrent(col_ + 1, row_); break;
    case 33: MoveCurrent(col_, row_ - page); break;
    case 34: MoveCurrent(col_, row_ + page); break;
    // Goes to the first scrollable column of the same row, or with ctrl to the first scrollable
    // row of the same column. The next case does the same towards the end.
    case 36: MoveCurrent(shift.ctrl ? col_ : fixedCols_, shift.ctrl ? fixedRows_ : row_); break;
    case 35: MoveCurrent(shift.ctrl ? col_ : colCount_ - 1, shift.ctrl ? rowCount_ - 1 : row_); break;
    case 113:
        if (CanEditShow()) SetEditorMode(true);
        break;
    default: return true;
    }
    return false; // the grid used the key
}

bool TStringGrid::KeyPress(char& key) {
    if (!TWinControl::KeyPress(key)) return false;
    if (editorShown_ || !CanEditShow()) return true;
    if (key == 13) {
        SetEditorMode(true);
        return false;
    }
    // The cast keeps bytes from 128 up out of the negative range where char is signed; they count
    // as text, and only control characters are passed on.
    if (static_cast<unsigned char>(key) >= 32) {
        std::string typed(1, key);
        showEditor(&typed);
        return false;
    }
    return true;
}

bool TStringGrid::EditorMode() const { return editorShown_; }

void TStringGrid::SetEditorMode(bool on) {
    if (on == editorShown_) return;
    if (on) {
        if (CanEditShow()) showEditor(nullptr);
    } else {
        hideEditor(true);
    }
}

void TStringGrid::showEditor(const std::string* typed) {
    TRect rc = CellRect(col_, row_);
    // A cell scrolled out of view, or one of zero width, has no place for the editor.
    if (rc.Width() <= 0) return;
    if (!editor_) {
        editor_ = new InplaceEdit(Widget(), [this](bool commit) { hideEditor(commit); });
        editor_->setFrame(false);
        QObject::connect(editor_, &QLineEdit::editingFinished, editor_, [this] {
            // Meant for the loss of focus, which takes the text. The flag stops it when hideEditor
            // itself caused that loss.
            if (editorShown_ && editor_ && !editor_->hasFocus()) hideEditor(true);
        });
    }
    std::string value = Cells(col_, row_);
    // The handler may replace the text to edit. It is called for a typed character too, but that
    // character then takes the place of its value.
    if (OnGetEditText) OnGetEditText(this, col_, row_, value);
    editor_->setText(qt::q(typed ? *typed : value));
    editor_->setGeometry(rc.Left, rc.Top, rc.Width(), rc.Height());
    editor_->setFont(Widget()->font());
    editorShown_ = true;
    editor_->show();
    editor_->setFocus();
    // Existing text is selected, so typing replaces it; after a typed character the next one is
    // added behind it.
    if (!typed) editor_->selectAll();
}

void TStringGrid::hideEditor(bool commit) {
    if (!editorShown_ || !editor_) return;
    // Cleared before hide and setFocus, which take the focus from the editor and raise
    // editingFinished. With the flag still set, that handler would come back here with commit true
    // and store a text that Escape had dropped.
    editorShown_ = false;
    std::string value = qt::s(editor_->text());
    editor_->hide();
    if (Widget()) Widget()->setFocus();
    if (!commit) return;
    // Stored before the event, so a handler that reads Cells finds the new text.
    cells_[{col_, row_}] = value;
    if (OnSetEditText) OnSetEditText(this, col_, row_, value);
    InvalidateCell(col_, row_);
}

} // namespace zv::vcl
