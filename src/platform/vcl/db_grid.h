// The DB grid: the records of a data source's data set in rows, one column per field (or
// per column of Columns), a title row and an indicator column as the fixed ones. The
// current record is the grid's current row; keys, the wheel and clicks move the data
// set. Painting goes through DrawCell as in the string grid, with OnDrawColumnCell for
// data cells. With dgMultiSelect, Ctrl+click marks records (SelectedRows).
#pragma once

#include "platform/vcl/data_set.h"
#include "platform/vcl/grids.h"

#include <set>

namespace zv::vcl {

struct TColumn {
    std::string FieldName;
    std::string Title;
    int Width = 64;
    bool Visible = true;
};

struct TDBGridOptions {
    bool dgTitles = true, dgIndicator = true, dgColumnResize = true, dgColLines = true, dgRowLines = true;
    bool dgTabs = true, dgRowSelect = false, dgAlwaysShowSelection = false, dgMultiSelect = false;
    bool dgEditing = false;
};

class TDBGrid;
using TDrawColumnCellEvent = std::function<void(TComponent* sender, const TRect& rect, int dataCol,
                                                const TColumn& column, const TGridDrawState& state)>;
using TDBGridClickEvent = std::function<void(const TColumn& column)>;

class TDBGrid : public TStringGrid {
public:
    explicit TDBGrid(TComponent* owner);
    ~TDBGrid() override;

    TDataSource* DataSource() const { return dataSource_; }
    void SetDataSource(TDataSource* ds);
    TDataSet* DataSet() const { return dataSource_ ? dataSource_->DataSet() : nullptr; }

    // Columns given by the program; empty: one per field of the data set.
    std::vector<TColumn> Columns;
    bool CustomizedColumns() const { return !Columns.empty(); }
    std::vector<TColumn> VisibleColumns() const;
    TDBGridOptions DBOptions;
    void SetDBOptions(const TDBGridOptions& o);

    // The column index of the first data column (1 with the indicator).
    int IndicatorOffset() const { return DBOptions.dgIndicator ? 1 : 0; }
    int TitleOffset() const { return DBOptions.dgTitles ? 1 : 0; }
    // The record shown in the first data row.
    int TopRecord() const { return topRec_; }
    // The records one page of the grid shows (its height in data rows).
    int PageRecords() const { return dataRows(); }
    // The record of a grid row (0 for none).
    int RecordOfRow(int row) const;
    bool DataLinkActive() const;

    std::set<TBookmark> SelectedRows;

    TDrawColumnCellEvent OnDrawColumnCell;
    TDBGridClickEvent OnTitleClick;
    TDBGridClickEvent OnCellClick;

    // Lays the grid out anew from data set, columns and font (the row height follows
    // the font, as the desktop's grid does).
    virtual void LayoutChanged();
    void DrawCell(int aCol, int aRow, const TRect& rect, TGridDrawState state) override;
    void MouseDown(TMouseButton b, TShiftState s, int x, int y) override;
    void MouseUp(TMouseButton b, TShiftState s, int x, int y) override;
    bool KeyDown(std::uint16_t& key, TShiftState shift) override;
    bool MouseWheel(TShiftState s, int delta, TPoint pos) override;

protected:
    void ColWidthsChanged() override;
    bool SelectsWholeRows() const override { return DBOptions.dgRowSelect; }
    void SizeChanged() override;
    // The state at the press, for MouseUp.
    bool pressInTitle_ = false;

private:
    void dataChanged();
    int dataRows() const;
    TDataSource* dataSource_ = nullptr;
    int topRec_ = 1;
    bool layouting_ = false;
};

} // namespace zv::vcl
