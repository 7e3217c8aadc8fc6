/*
 * Shows a window of records from a data set in a string grid that has only as many rows as fit, at
 * least one for data. topRec_ is the record in the first data row, and scrolling changes it
 * instead of adding rows. Keys, clicks and the wheel move the data set, whose notification comes
 * back through Link to dataChanged, which shifts the window, sets the current cell and repaints.
 * LayoutChanged rebuilds columns and rows and ends in dataChanged; layouting_ keeps the two from
 * running again while the grid is being changed.
 */
#include "platform/vcl/db_grid.h"

#include <QFontMetrics>
#include <QWidget>

#include "platform/vcl/qt_bridge.h"

namespace zv::vcl {

TDBGrid::TDBGrid(TComponent* owner) : TStringGrid(owner) {
    Options.goRowSelect = false;
    LayoutChanged();
}

TDBGrid::~TDBGrid() {
    SetDestroying();
    // Link holds a lambda with this grid's pointer, so it has to go before the grid does.
    if (dataSource_) dataSource_->Link = nullptr;
}

void TDBGrid::SetDataSource(TDataSource* ds) {
    if (dataSource_) dataSource_->Link = nullptr;
    dataSource_ = ds;
    if (ds) ds->Link = [this] { dataChanged(); };
    topRec_ = 1;
    LayoutChanged();
}

void TDBGrid::SetDBOptions(const TDBGridOptions& o) {
    DBOptions = o;
    LayoutChanged();
}

bool TDBGrid::DataLinkActive() const { return DataSet() && DataSet()->Active(); }

std::vector<TColumn> TDBGrid::VisibleColumns() const {
    std::vector<TColumn> out;
    // Hidden entries still count as given columns: if all of them are hidden the list is empty and
    // the fields are not used instead.
    if (!Columns.empty()) {
        for (const TColumn& c : Columns)
            if (c.Visible) out.push_back(c);
    } else if (DataSet()) {
        for (const TFieldDef& f : DataSet()->Fields) {
            TColumn c;
            c.FieldName = f.FieldName;
            c.Title = f.FieldName;
            // A field 10 characters wide, in a font with 7 pixel digits, gets 10 * 7 + 4 = 74
            // pixels.
            c.Width = f.DisplayWidth * QFontMetrics(Widget()->font()).horizontalAdvance(QLatin1Char('0')) + 4;
            out.push_back(c);
        }
    }
    return out;
}

int TDBGrid::dataRows() const {
    // Only full rows count: a client height of 200 less a title of 20 + 1 leaves 179, which holds
    // 8 rows of 21 pixels. A grid too low for one row still answers 1, so paging keeps moving.
    int h = ClientHeight() - (DBOptions.dgTitles ? RowHeights(0) + GridLineWidth() : 0);
    int row = DefaultRowHeight() + GridLineWidth();
    return row > 0 ? std::max(h / row, 1) : 1;
}

int TDBGrid::RecordOfRow(int row) const {
    // With topRec_ 5 and a title row, grid row 3 shows record 5 + 3 - 1 = 7.
    int rec = topRec_ + row - TitleOffset();
    if (row < TitleOffset() || !DataSet() || rec < 1 || rec > DataSet()->RecordCount()) return 0;
    return rec;
}

void TDBGrid::LayoutChanged() {
    // Without its widget (its window is going) there is nothing to lay out.
    if (layouting_ || Destroying() || !Widget()) return;
    layouting_ = true;
    std::vector<TColumn> cols = VisibleColumns();
    SetColCount(IndicatorOffset() + std::max(static_cast<int>(cols.size()), 1));
    SetFixedCols(IndicatorOffset());
    // The row height follows the font, as the desktop's grid lays itself out.
    int fontRow = QFontMetrics(Widget()->font()).height() + 3;
    // Must come before the row count is set, because dataRows divides by this height.
    SetDefaultRowHeight(fontRow);
    if (DBOptions.dgIndicator) SetColWidths(0, 11);
    for (size_t i = 0; i < cols.size(); ++i) SetColWidths(IndicatorOffset() + static_cast<int>(i), cols[i].Width);
    int records = DataSet() ? DataSet()->RecordCount() : 0;
    // One data row remains even without records, and RecordOfRow answers 0 for it.
    SetRowCount(TitleOffset() + std::max(std::min(records, dataRows()), 1));
    SetFixedRows(TitleOffset());
    // Cleared before the call below, as dataChanged returns at once while it is set.
    layouting_ = false;
    dataChanged();
}

void TDBGrid::ColWidthsChanged() {
    if (layouting_) return;
    // A width set on the grid (the user dragging a column border) becomes the column's
    // own, so the next layout keeps it.
    for (int c = IndicatorOffset(), v = 0; c < ColCount(); ++c) {
        while (v < static_cast<int>(Columns.size()) && !Columns[static_cast<size_t>(v)].Visible) ++v;
        if (v >= static_cast<int>(Columns.size())) break;
        Columns[static_cast<size_t>(v++)].Width = ColWidths(c);
    }
    // Resizing a column lays the grid out again: the row height goes back to the
    // font's, as the desktop's grid does.
    layouting_ = true;
    SetDefaultRowHeight(QFontMetrics(Widget()->font()).height() + 3);
    layouting_ = false;
}

void TDBGrid::SizeChanged() {
    TStringGrid::SizeChanged();
    if (!layouting_) LayoutChanged();
}

void TDBGrid::dataChanged() {
    if (Destroying() || layouting_) return;
    TDataSet* ds = DataSet();
    int rows = dataRows();
    int records = ds ? ds->RecordCount() : 0;
    int want = TitleOffset() + std::max(std::min(records, rows), 1);
    // The number of records may have changed since the last layout; the flag stops a size change
    // in the middle of this from starting a full layout.
    if (RowCount() != want) {
        layouting_ = true;
        SetRowCount(want);
        layouting_ = false;
    }
    if (ds && ds->RecNo() > 0) {
        int rec = ds->RecNo();
        // Scrolls just far enough to show the current record. With 8 rows, topRec_ 1 and record 9,
        // the window starts at 9 - 8 + 1 = 2 and the record lands in grid row 8. The clamp then
        // keeps the last page full after records have gone: 10 records allow a top of at most 3.
        if (rec < topRec_) topRec_ = rec;
        if (rec >= topRec_ + rows) topRec_ = rec - rows + 1;
        topRec_ = std::clamp(topRec_, 1, std::max(records - rows + 1, 1));
        MoveCurrent(std::max(Col(), IndicatorOffset()), TitleOffset() + rec - topRec_, false);
    }
    Invalidate();
}

void TDBGrid::DrawCell(int c, int r, const TRect& rect, TGridDrawState st) {
    TCanvas& cv = Canvas();
    std::vector<TColumn> cols = VisibleColumns();
    if (r < TitleOffset()) {
        cv.Brush = {FixedColor, TBrushStyle::bsSolid};
        cv.FillRect(rect);
        int dc = c - IndicatorOffset();
        if (dc >= 0 && dc < static_cast<int>(cols.size())) {
            cv.Font = Font();
            cv.Brush.Style = TBrushStyle::bsClear;
            cv.TextRect(rect, rect.Left + 2, rect.Top + 2, cols[static_cast<size_t>(dc)].Title);
        }
        if (OnDrawCell) OnDrawCell(this, c, r, rect, st);
        return;
    }
    int rec = RecordOfRow(r);
    if (c < IndicatorOffset()) {
        cv.Brush = {FixedColor, TBrushStyle::bsSolid};
        cv.FillRect(rect);
        // The current record's mark is a small triangle pointing right, centred on the row's
        // height.
        if (rec > 0 && DataSet() && rec == DataSet()->RecNo()) {
            cv.Brush = {clBlack, TBrushStyle::bsSolid};
            cv.Pen = {clBlack, 1, TPenStyle::psSolid};
            int cy = (rect.Top + rect.Bottom) / 2;
            cv.Polygon({{rect.Left + 3, cy - 4}, {rect.Left + 7, cy}, {rect.Left + 3, cy + 4}});
        }
        return;
    }
    int dc = c - IndicatorOffset();
    // With row selection the state follows the record number in every column, replacing what the
    // grid passed in; marked records are then added to it.
    if (rec > 0 && DBOptions.dgRowSelect) st.gdSelected = rec == DataSet()->RecNo();
    if (rec > 0 && DBOptions.dgMultiSelect && SelectedRows.count(rec)) st.gdSelected = true;
    std::string text;
    if (rec > 0 && dc >= 0 && dc < static_cast<int>(cols.size())) {
        // A column whose name matches no field gets index -1, for which TDataSet's FieldText
        // answers an empty text.
        int field = DataSet()->FieldIndex(cols[static_cast<size_t>(dc)].FieldName);
        text = DataSet()->FieldText(rec, field);
    }
    if (DefaultDrawing) {
        cv.Brush = {st.gdSelected ? clHighlight : EffectiveColor(), TBrushStyle::bsSolid};
        cv.FillRect(rect);
        TFont f = Font();
        if (st.gdSelected) f.Color = clHighlightText;
        cv.Font = f;
        cv.TextRect(rect, rect.Left + 2, rect.Top + 2, text);
        // Puts the normal font back, so the handlers below do not start with the highlight text
        // colour.
        cv.Font = Font();
    }
    if (OnDrawColumnCell && dc >= 0 && dc < static_cast<int>(cols.size()))
        OnDrawColumnCell(this, rect, dc, cols[static_cast<size_t>(dc)], st);
    if (OnDrawCell) OnDrawCell(this, c, r, rect, st);
}

void TDBGrid::MouseDown(TMouseButton b, TShiftState s, int x, int y) {
    TWinControl::MouseDown(b, s, x, y);
    int c, r;
    MouseToCell(x, y, c, r);
    // Noted before the early returns, since MouseUp needs it for presses on the title too.
    pressInTitle_ = r >= 0 && r < TitleOffset();
    if (b != TMouseButton::mbLeft || r < TitleOffset() || c < 0) return;
    int rec = RecordOfRow(r);
    if (rec <= 0 || !DataSet()) return;
    if (DBOptions.dgMultiSelect && s.ctrl) {
        // Toggles the mark: erase answers 0 when the record was not marked, and then it is
        // inserted. A click without Ctrl clears the marks instead.
        if (!SelectedRows.erase(rec)) SelectedRows.insert(rec);
    } else if (DBOptions.dgMultiSelect) {
        SelectedRows.clear();
    }
    // The column is set before the data set moves, because the resulting dataChanged keeps the
    // column it finds in Col().
    if (c >= IndicatorOffset()) MoveCurrent(c, r, false);
    DataSet()->SetRecNo(rec);
    Invalidate();
}

void TDBGrid::MouseUp(TMouseButton b, TShiftState s, int x, int y) {
    TStringGrid::MouseUp(b, s, x, y);
    if (b != TMouseButton::mbLeft) return;
    int c, r;
    MouseToCell(x, y, c, r);
    std::vector<TColumn> cols = VisibleColumns();
    int dc = c - IndicatorOffset();
    if (dc < 0 || dc >= static_cast<int>(cols.size())) return;
    // A title click needs both press and release in the title row; the column reported is the one
    // under the release.
    if (pressInTitle_ && r >= 0 && r < TitleOffset()) {
        if (OnTitleClick) OnTitleClick(cols[static_cast<size_t>(dc)]);
    } else if (r >= TitleOffset() && OnCellClick) {
        OnCellClick(cols[static_cast<size_t>(dc)]);
    }
    pressInTitle_ = false;
}

bool TDBGrid::KeyDown(std::uint16_t& key, TShiftState shift) {
    // The key handlers come first, and a key they swallow moves nothing. From here on false means
    // the grid has used the key.
    if (!TWinControl::KeyDown(key, shift)) return false;
    TDataSet* ds = DataSet();
    if (!ds) return true;
    int page = dataRows();
    switch (key) {
    case 38: ds->Prior(); break;
    case 40: ds->Next(); break;
    case 33: ds->MoveBy(-page); break;
    case 34: ds->MoveBy(page); break;
    case 36:
        // Home and End go to the string grid unless Ctrl is held, which makes them jump to the
        // first or last record.
        if (!shift.ctrl) return TStringGrid::KeyDown(key, shift);
        ds->First();
        break;
    case 35:
        if (!shift.ctrl) return TStringGrid::KeyDown(key, shift);
        ds->Last();
        break;
    case 37:
    case 39: return TStringGrid::KeyDown(key, shift);
    default: return true;
    }
    return false;
}

bool TDBGrid::MouseWheel(TShiftState s, int delta, TPoint pos) {
    if (TControl::MouseWheel(s, delta, pos)) return true;
    if (!DataSet()) return true;
    // One record per wheel event, however large delta is; only its sign counts.
    if (delta < 0) DataSet()->Next();
    else if (delta > 0) DataSet()->Prior();
    return true;
}

} // namespace zv::vcl
