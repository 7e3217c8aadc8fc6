// The string-grid driver's geometry, page and row moves, scroll bars and keys.
#include "browse/brow_stringgrid.h"

#include "browse/zvbrow.h"
#include "kit/look.h"
#include "store/treiber.h"

#include <algorithm>
#include <cmath>

using namespace zv::vcl;

// Only the list is taken over here; the grid is made in InitBrow, which has to run before the
// geometry and the moves find anything to work on.
TzvBrowStringGridCtrl::TzvBrowStringGridCtrl(TzvBrow* owner) : owner(owner) {}

TzvBrowStringGridCtrl::~TzvBrowStringGridCtrl() = default;

// The page browser belongs to the list; what comes back is a plain pointer for use on the spot,
// null while the list has none, so callers test it or ask CanCallLowBrowser first.
TKBrowser* TzvBrowStringGridCtrl::seitenBrowser() const { return owner->PBrowser.get(); }
enumbrLayoutInhalt TzvBrowStringGridCtrl::layout() const { return owner->brLayout; }

// Builds the grid hidden inside the list's base panel and wires its events. Mouse, wheel and keys
// go on to the list, while drawing, scrolling and cell text come back to this driver. The column
// and row counts set here are start values; Reinit replaces the row count, and outside the long
// layout the column count too, once a page browser exists.
void TzvBrowStringGridCtrl::InitBrow() {
    auto* g = new TzvMouseGrid(owner);
    BrowGridIsam = g;
    g->SetName("BrowGridIsam");
    g->SetParent(owner->GridUntergrund);
    g->SetVisible(false);
    g->SetParentFont(true);
    g->SetAlign(TAlign::alClient);
    g->SetColCount(10);
    g->SetParentColor(false);
    g->SetColor(clWhite);
    g->DefaultDrawing = true;
    // The canvas needs the grid's font before the next line measures with it. The row height is
    // 1.2 times the text height, rounded: a text height of 16 gives 19.2 and so 19.
    g->Canvas().Font = g->Font();
    g->SetDefaultRowHeight(static_cast<int>(std::lround(1.2 * g->Canvas().TextHeight("X"))));
    g->FixedColor = clBtnFace;
    g->SetFixedCols(0);
    g->SetFixedRows(1);
    g->SetRowCount(20);
    g->SetLeftCol(0);
    g->SetCol(0);
    // Emptied first, so that just the options named below are on, whatever the grid started with.
    g->Options = {};
    g->Options.goFixedVertLine = g->Options.goFixedHorzLine = g->Options.goVertLine = g->Options.goHorzLine = true;
    g->Options.goDrawFocusSelected = g->Options.goColSizing = g->Options.goRowSelect = true;
    g->Options.goThumbTracking = true;
    g->SetGridLineWidth(1);

    // The handlers hold a copy of this pointer, or of the driver's own, and not a reference to a
    // local, as they run long after InitBrow has returned. List and driver must therefore outlive
    // the grid's events.
    TzvBrow* l = owner;
    g->OnMouseDown = [l](TComponent* s, TMouseButton b, TShiftState sh, int x, int y) {
        l->BrowGridMouseDown(s, b, sh, x, y);
    };
    g->OnMouseUp = [l](TComponent* s, TMouseButton b, TShiftState sh, int x, int y) {
        l->BrowGridMouseUp(s, b, sh, x, y);
    };
    g->OnMouseMove = [l](TComponent* s, TShiftState sh, int x, int y) { l->BrowGridMouseMove(s, sh, x, y); };
    g->OnKeyDown = [l](TComponent*, std::uint16_t& key, TShiftState sh) { l->KeyDown(key, sh); };
    g->OnDblClick = [l](TComponent*) {
        // A double click counts only while the list has a current record, so one on an empty list
        // is passed over.
        if (l->OnBrowDoppelKlick && l->iAktueller()) l->OnBrowDoppelKlick();
    };
    g->OnMouseWheel = [l](TComponent* s, TShiftState sh, int d, TPoint p, bool& h) {
        l->BrowMouseWheel(s, sh, d, p, h);
    };
    g->OnDrawCell = [this](TComponent* s, int c, int r, const TRect& rc, const TGridDrawState& st) {
        BrowGridOnDrawCell(s, c, r, rc, st);
    };
    g->OnTopLeftChanged = [this](TComponent* s) { BrowGridTopLeftChanged(s); };
    g->OnGetEditText = [this](TComponent* s, int c, int r, std::string& v) { BrowGridOnTextInZelle(s, c, r, v); };
    g->OnSetEditText = [this](TComponent* s, int c, int r, const std::string& v) {
        BrowGridOnTextausZelle(s, c, r, v);
    };
    g->OnSelectCell = [this](TComponent* s, int c, int r, bool& can) { BrowGridOnTextSelectCell(s, c, r, can); };
}

// ---- Geometry -------------------------------------------------------------------------------

void TzvBrowStringGridCtrl::SetzeKopfHoehe() {
    TzvMouseGrid* g = BrowGridIsam;
    // The height is forced only on a head the driver paints itself in the new look. InitBrow turns
    // DefaultDrawing on, so nothing happens here until it is switched off.
    if (!g || g->DefaultDrawing || !ToLayout::layoutVo5() || g->FixedRows() == 0) return;
    // A scale of zero or less stands for "not set" and counts as 1.0.
    const int h = ToLayout::KopfzeilenHoeheVo5(owner->FScale > 0 ? owner->FScale : 1.0);
    if (g->RowHeights(0) != h) g->SetRowHeights(0, h);
}

// Works out how many rows and columns of records fit into the grid and from that the page size.
// AHeight and AWidth come in as the list's present size and grow only if not even one row or
// column fits; the caller decides whether to apply them. Without a grid it returns false and
// leaves the arguments as they were.
bool TzvBrowStringGridCtrl::BerechneAnzRows(std::uint16_t& FullPage, int& RowProPage_, int& ColProPage_,
                                            int& AHeight, int& AWidth) {
    TzvMouseGrid* g = BrowGridIsam;
    if (!g) return false;
    // The rows are counted under the head row as it is painted: a new row height given to
    // the grid (a font set) drops the head's own height until its next paint.
    SetzeKopfHoehe();
    // The grid keeps its line width after every row and column, drawn or not: a row of the
    // page fits where its lower edge lies inside the grid below the fixed rows.
    const int H = g->GridLineWidth();
    int frei = g->ClientHeight() + H;
    for (int r = 0; r < g->FixedRows(); ++r) frei -= g->RowHeights(r) + H;
    RowProPage_ = frei / (H + g->DefaultRowHeight());
    const enumbrLayoutInhalt lay = layout();
    if (lay == ebrLayoutKurz || lay == ebrLayoutIcons) {
        const int V = g->GridLineWidth();
        const int fc = g->FixedCols();
        if (fc == 1)
            ColProPage_ = (g->ClientWidth() + V - g->ColWidths(0)) / (V + g->ColWidths(fc)) + fc;
        else
            ColProPage_ = (g->ClientWidth() - V) / (V + g->ColWidths(0));
        if (lay == ebrLayoutKurz && (V + g->ColWidths(fc)) * ColProPage_ < g->ClientWidth() - V) ++ColProPage_;
    }
    if (ColProPage_ > 0) ColProPage_ -= g->FixedCols();
    _lwFirstRow = 1;
    _lwFirstCol = 1;
    // No room for a single row: ask for one row more height and count one row anyway, so that the
    // page is never of size zero. The columns are treated the same way below.
    if (RowProPage_ <= 0) {
        AHeight += g->DefaultRowHeight();
        RowProPage_ = 1;
    }
    if (ColProPage_ <= 0) {
        AWidth += g->DefaultColWidth();
        ColProPage_ = 1;
    }
    // Larger counts fall back to 1, which also keeps the cast to sixteen bits below from wrapping.
    if (RowProPage_ > 65520) RowProPage_ = 1;
    // In the long layout each row is one record. In the other two each cell is one, so 9 rows of 4
    // columns make a page of 36, held to the sixteen bit range.
    if (lay == ebrLayoutLang)
        FullPage = static_cast<std::uint16_t>(RowProPage_);
    else if (lay == ebrLayoutKurz || lay == ebrLayoutIcons)
        FullPage = static_cast<std::uint16_t>(std::min(RowProPage_ * ColProPage_, 65535));
    return true;
}

// Fits the page browser and the grid to the present size of the list: count, tell the browser,
// then set the grid's rows and columns. Without a browser or a grid it does nothing.
void TzvBrowStringGridCtrl::Reinit() {
    TKBrowser* b = seitenBrowser();
    TzvMouseGrid* g = BrowGridIsam;
    // The panel and size changes below can lead back here by way of a resize. The flag ends such a
    // nested call at once, and ResizeBrow looks at it too.
    if (!b || !g || inReinit_) return;
    inReinit_ = true;
    int AHeight = owner->Height(), AWidth = owner->Width();
    const int altH = AHeight, altW = AWidth;
    // Has to come before the count, which reads the grid's client size as the panels leave it.
    owner->AnpassungPanels();
    BerechneAnzRows(_lwFullPage, RowProPage, ColProPage, AHeight, AWidth);
    b->AdjustNrOfDSRows(_lwFullPage);
    b->SetNrOfDSRows(_lwFullPage);
    const enumbrLayoutInhalt lay = layout();
    if (lay == ebrLayoutKurz || lay == ebrLayoutIcons) {
        // RowProPage and ColProPage count record cells only, so the fixed ones are added back for
        // the grid.
        g->SetRowCount(RowProPage + g->FixedRows());
        g->SetColCount(ColProPage + g->FixedCols());
        // All record columns get the width of the first one, the same width the count was based
        // on.
        for (int c = g->FixedCols() + 1; c < g->ColCount(); ++c) g->SetColWidths(c, g->ColWidths(g->FixedCols()));
    } else {
        g->SetRowCount(_lwFullPage + g->FixedRows());
    }
    // The height differs only if no row fitted. The width is applied just in the layouts that
    // place records side by side.
    if (AHeight != altH) owner->SetHeight(AHeight);
    if ((lay == ebrLayoutKurz || lay == ebrLayoutIcons) && AWidth != altW) owner->SetWidth(AWidth);
    g->Invalidate();
    inReinit_ = false;
}

// Takes a new size of the list into the running page. The browser first shrinks or expands its
// page from the old size to the new one, then Reinit counts again and sets the grid to match.
void TzvBrowStringGridCtrl::ResizeBrow() {
    if (owner->sperreresize || !owner->CanCallLowBrowser() || inReinit_) return;
    TKBrowser* b = seitenBrowser();
    const std::uint16_t alt = _lwFullPage;
    int AHeight = owner->Height(), AWidth = owner->Width();
    // Starts from the old size, so that a count which sets no page size leads to neither shrinking
    // nor expanding.
    std::uint16_t neu = _lwFullPage;
    BerechneAnzRows(neu, RowProPage, ColProPage, AHeight, AWidth);
    b->AdjustNrOfDSRows(neu);
    if (neu < alt) b->HShrinkPage(this, neu);
    else if (neu > alt) b->HExpandPage(this, neu);
    Reinit();
    // Reinit has already marked the grid for repainting, so only the rows need writing again, and
    // only if the page size changed.
    if (_lwFullPage != alt) InvalidateBrowserScreen(false);
}

// ---- Moves ------------------------------------------------------------------------------------

void TzvBrowStringGridCtrl::beideBalken() {
    UpdateVertScrollBar();
    UpdateHorizScrollbar();
}

// Puts the grid's cell on the browser's current row. The browser's row number leads and the grid
// follows, so SetCurDSRow has to be called first.
void TzvBrowStringGridCtrl::zelleFolgt(bool nurSpalteAusserLang) {
    TKBrowser* b = seitenBrowser();
    TzvMouseGrid* g = BrowGridIsam;
    if (!b || !g) return;
    const TbrRowCol rc = DSRow2RowCol(b->CurDSRow());
    // A row beyond the grid is dropped; the cell then stays where it was.
    if (rc.Row >= g->RowCount()) return;
    g->SetRow(rc.Row);
    if (layout() != ebrLayoutLang || !nurSpalteAusserLang) {
        // The column matters only where several records stand side by side; in the long layout a
        // record fills the whole row.
        if (layout() != ebrLayoutLang && rc.Col < g->ColCount()) g->SetCol(rc.Col);
    }
}

// Like the other vertical moves it does nothing while imEditor holds. The page is repainted
// without a look at changed, and the bars come last because the thumb follows the current record.
void TzvBrowStringGridCtrl::FirstPage() {
    TKBrowser* b = seitenBrowser();
    if (imEditor() || !b) return;
    bool changed = false;
    b->HBuildFirstPage(this, changed);
    InvalidateBrowserScreen(true);
    beideBalken();
}

void TzvBrowStringGridCtrl::LastPage() {
    TKBrowser* b = seitenBrowser();
    if (imEditor() || !b) return;
    bool changed = false;
    b->HBuildLastPage(this, changed);
    InvalidateBrowserScreen(true);
    beideBalken();
}

// Moves one page on. In the icon layout the cell first goes down to the last grid row, and only
// from there is the page itself turned; the other layouts turn it at once.
void TzvBrowStringGridCtrl::PageDown() {
    TKBrowser* b = seitenBrowser();
    TzvMouseGrid* g = BrowGridIsam;
    if (imEditor() || !b || !g) return;
    bool changed = false;
    std::uint16_t moved = 0;
    if (layout() == ebrLayoutIcons) {
        const int CC = g->ColCount(), FC = g->FixedCols(), FR = g->FixedRows();
        if (g->Row() != g->RowCount() - 1) {
            // Same column, last row. Example with 4 columns, none fixed, and a page of 12: from
            // column 1 it is 12 - 4 + 1 + 1 = 10, the second record of the last row.
            const int neu = b->LastDSRow() - (CC - FC) + (g->Col() - FC) + 1;
            b->SetCurDSRow(static_cast<std::uint16_t>(std::max(neu, 1)));
            zelleFolgt(false);
        } else {
            // Asks for a page less one grid row. Example with one fixed row, 4 columns and a page
            // of 12: 12 - (4 - 1) - 1 = 8 records. At least 1 is asked for, as a negative number
            // would wrap in the cast.
            b->HBuildNextPage(this, static_cast<std::uint16_t>(std::max(_lwFullPage - (CC - FR) - 1, 1)), moved,
                              true, 1, changed);
            InvalidateBrowserScreen(true);
        }
    } else {
        b->HBuildNextPage(this, _lwFullPage, moved, true, 1, changed);
        InvalidateBrowserScreen(true);
    }
    beideBalken();
}

// The counterpart of PageDown: in the icon layout first up to the top grid row, then a page back.
void TzvBrowStringGridCtrl::PageUp() {
    TKBrowser* b = seitenBrowser();
    TzvMouseGrid* g = BrowGridIsam;
    if (imEditor() || !b || !g) return;
    bool changed = false;
    std::uint16_t moved = 0;
    if (layout() == ebrLayoutIcons) {
        const int CC = g->ColCount(), FC = g->FixedCols(), FR = g->FixedRows();
        if (g->Row() != FR) {
            // Same column, top row: column 2 with no fixed column and a first row number of 1
            // gives record row 3.
            b->SetCurDSRow(static_cast<std::uint16_t>(std::max(g->Col() + b->FirstDSRow() - FC, 1)));
            zelleFolgt(false);
        } else {
            // Again a page less one grid row: one fixed row, 4 columns and a page of 12 give 12 +
            // 1 - 4 - 1 = 8.
            b->HBuildPrevPage(this, static_cast<std::uint16_t>(std::max(_lwFullPage + FR - CC - 1, 1)), moved, true,
                              1, changed);
            InvalidateBrowserScreen(true);
        }
    } else {
        b->HBuildPrevPage(this, _lwFullPage, moved, true, 1, changed);
        InvalidateBrowserScreen(true);
    }
    beideBalken();
}

// After a single-row move: the grid keeps its left column (top row in the short layout)
// and the page is built again around the current record in the same screen row, so the
// whole page is read afresh.
namespace {
// The grid's scroll position, noted at the start of a row step because moving the cell can scroll
// the view; nachZeilenschritt puts it back.
struct ObenLinks {
    int top, left;
};
} // namespace

// The callers have already tested browser and grid, so neither is tested here.
void TzvBrowStringGridCtrl::nachZeilenschritt(enumbrLayoutInhalt lay, int top, int left) {
    TzvMouseGrid* g = BrowGridIsam;
    if (lay == ebrLayoutLang) g->SetLeftCol(left);
    if (lay == ebrLayoutKurz) g->SetTopRow(top);
    // The reference must be read before the page is emptied, as it is what the page is rebuilt
    // around.
    const std::int32_t NewRef = owner->GetCurrentDatRef();
    seitenBrowser()->EmptyBrowScreen(1, true);
    owner->SetAndUpdateBrowser(NewRef, eBrowRefExakt, true);
    beideBalken();
}

// One step down: inside the page the current row moves on, at its end the browser is asked for
// further records. Both ways end in nachZeilenschritt.
void TzvBrowStringGridCtrl::Linedown() {
    TKBrowser* b = seitenBrowser();
    TzvMouseGrid* g = BrowGridIsam;
    if (imEditor() || !b || !g) return;
    const ObenLinks ol{g->TopRow(), g->LeftCol()};
    const std::uint16_t lastAlt = b->LastDSRow();
    const std::uint16_t curAlt = b->CurDSRow();
    const enumbrLayoutInhalt lay = layout();
    const int RC = g->RowCount(), FR = g->FixedRows(), CC = g->ColCount(), FC = g->FixedCols();
    // An empty page counts as its end. In the icon layout the last grid row does too, even if the
    // current record is not the last, since there is no row below to step into.
    if (curAlt >= lastAlt || lastAlt == 0 || (lay == ebrLayoutIcons && g->Row() == RC - 1)) {
        // The step matches the layout: a whole column in the short one, a whole grid row with
        // icons, otherwise a single record.
        const int nr = lay == ebrLayoutKurz ? RC - FR : lay == ebrLayoutIcons ? CC - FC : 1;
        bool changed = false;
        std::uint16_t moved = 0;
        b->HBuildNextPage(this, static_cast<std::uint16_t>(std::max(nr, 1)), moved, true, 0, changed);
        if (b->StatusOK) {
            if (b->OtherAction) {
                InvalidateBrowserScreen(true);
            } else if (moved == 1 && b->NrOfDSRows() > 1) {
                // An unchanged last row number means the page slid by one record and only needs
                // painting. If it changed, the page gained a row, and the current row steps on to
                // it.
                if (b->LastDSRow() == lastAlt) {
                    InvalidateBrowserScreen(true);
                } else {
                    b->SetCurDSRow(static_cast<std::uint16_t>(curAlt + 1));
                    zelleFolgt(true);
                }
            }
        }
    } else {
        // With icons one step is one grid row, but never past the last record: from 6 with 4
        // columns and a last row of 9 it goes to 9, not 10.
        const int neu = lay == ebrLayoutIcons ? std::min<int>(curAlt + CC - FC, lastAlt) : curAlt + 1;
        b->SetCurDSRow(static_cast<std::uint16_t>(neu));
        zelleFolgt(true);
    }
    // Reached from every branch, also if no further record came, so the page is read again
    // whatever happened above.
    nachZeilenschritt(lay, ol.top, ol.left);
}

// One step up, built like Linedown: the current row moves back within the page, and from the top
// edge earlier records are fetched.
void TzvBrowStringGridCtrl::LineUp() {
    TKBrowser* b = seitenBrowser();
    TzvMouseGrid* g = BrowGridIsam;
    if (imEditor() || !b || !g) return;
    const ObenLinks ol{g->TopRow(), g->LeftCol()};
    const std::uint16_t curAlt = b->CurDSRow();
    const enumbrLayoutInhalt lay = layout();
    const int RC = g->RowCount(), FR = g->FixedRows(), CC = g->ColCount(), FC = g->FixedCols();
    bool changed = false;
    std::uint16_t moved = 0;
    if (lay == ebrLayoutIcons) {
        if (g->Row() > FR) {
            // One grid row up: with one fixed row and 4 columns, 7 - 4 - 1 + 1 = 3. The lower
            // limit of 1 keeps the cast from wrapping.
            b->SetCurDSRow(static_cast<std::uint16_t>(std::max(curAlt - CC - FR + 1, 1)));
        } else {
            b->HBuildPrevPage(this, static_cast<std::uint16_t>(std::max(CC - FC, 1)), moved, true, 0, changed);
            if (b->StatusOK && (b->OtherAction || moved > 0)) InvalidateBrowserScreen(true);
        }
        zelleFolgt(false);
    } else if (curAlt <= 1) {
        // On the first record the short layout fetches a whole column of earlier records, the long
        // one a single record.
        const int nr = lay == ebrLayoutKurz ? RC - FR : 1;
        b->HBuildPrevPage(this, static_cast<std::uint16_t>(std::max(nr, 1)), moved, true, 0, changed);
        if (b->StatusOK && (b->OtherAction || (moved == 1 && b->NrOfDSRows() > 1))) InvalidateBrowserScreen(true);
    } else {
        b->SetCurDSRow(static_cast<std::uint16_t>(curAlt - 1));
        zelleFolgt(true);
    }
    nachZeilenschritt(lay, ol.top, ol.left);
}

// What a step to the right means depends on the layout: the neighbouring column of records in the
// short one, the next record with icons, and in the long one just a scroll of the view by one
// column, with the current record unchanged.
void TzvBrowStringGridCtrl::LineRight() {
    TKBrowser* b = seitenBrowser();
    TzvMouseGrid* g = BrowGridIsam;
    if (!b || !g) return;
    const int RC = g->RowCount(), FR = g->FixedRows(), CC = g->ColCount(), FC = g->FixedCols();
    bool changed = false;
    std::uint16_t moved = 0;
    switch (layout()) {
    case ebrLayoutKurz:
        if (g->Col() < CC - 1) {
            // One column on in the same grid row: with 10 rows, one of them fixed, a column holds
            // 9 records, so 3 becomes 12. In a shorter last column it stops at the last record.
            b->SetCurDSRow(static_cast<std::uint16_t>(std::min<int>(b->CurDSRow() + RC - 1, b->LastDSRow())));
            zelleFolgt(false);
            // With one fixed row this holds for every column but the last. The view is put back to
            // the left edge there; only the last column, which may be partly hidden, can leave it
            // scrolled.
            if (g->Col() < CC - FR) g->SetLeftCol(0);
        } else {
            b->HBuildNextPage(this, static_cast<std::uint16_t>(std::max(RC - FR, 1)), moved, true, 0, changed);
            InvalidateBrowserScreen(true);
        }
        break;
    case ebrLayoutIcons:
        if (b->CurDSRow() < b->LastDSRow()) {
            b->SetCurDSRow(static_cast<std::uint16_t>(b->CurDSRow() + 1));
        } else {
            const std::uint16_t cur = b->CurDSRow();
            b->HBuildNextPage(this, static_cast<std::uint16_t>(std::max(CC - FC, 1)), moved, true, 0, changed);
            if (moved > 0) {
                // After the page has moved on by one grid row, the record after the old one stands
                // a row higher. Example with 4 columns: from 12 it is 12 - 4 + 1 = 9, the first
                // cell of the last row.
                b->SetCurDSRow(static_cast<std::uint16_t>(std::min<int>(cur + FC - CC + 1, b->LastDSRow())));
                InvalidateBrowserScreen(true);
            }
        }
        zelleFolgt(false);
        break;
    default:
        if (g->LeftCol() < CC - 1) g->SetLeftCol(g->LeftCol() + 1);
        break;
    }
    UpdateHorizScrollbar();
}

// The mirror of LineRight, with the same three meanings by layout.
void TzvBrowStringGridCtrl::LineLeft() {
    TKBrowser* b = seitenBrowser();
    TzvMouseGrid* g = BrowGridIsam;
    if (!b || !g) return;
    const int RC = g->RowCount(), FR = g->FixedRows(), CC = g->ColCount(), FC = g->FixedCols();
    bool changed = false;
    std::uint16_t moved = 0;
    switch (layout()) {
    case ebrLayoutKurz:
        if (g->Col() > FC) {
            // One column back in the same grid row: with 10 rows, one of them fixed, 12 - 10 + 1 =
            // 3.
            b->SetCurDSRow(static_cast<std::uint16_t>(std::max<int>(b->CurDSRow() - RC + 1, b->FirstDSRow())));
            zelleFolgt(false);
            g->SetLeftCol(0);
        } else {
            b->HBuildPrevPage(this, static_cast<std::uint16_t>(std::max(RC - FR, 1)), moved, true, 0, changed);
            InvalidateBrowserScreen(true);
        }
        break;
    case ebrLayoutIcons:
        if (b->CurDSRow() > b->FirstDSRow()) {
            b->SetCurDSRow(static_cast<std::uint16_t>(b->CurDSRow() - 1));
        } else {
            const std::uint16_t cur = b->CurDSRow();
            b->HBuildPrevPage(this, static_cast<std::uint16_t>(std::max(CC - FC, 1)), moved, true, 0, changed);
            if (moved > 0) {
                // Earlier records have pushed the old one down a grid row, so its predecessor is
                // at the end of the row above: from 1 with 4 columns it is 1 + 4 - 1 = 4.
                b->SetCurDSRow(static_cast<std::uint16_t>(std::max<int>(cur + CC - FC - 1, b->FirstDSRow())));
                InvalidateBrowserScreen(true);
            }
        }
        zelleFolgt(false);
        break;
    default:
        // Stops at the first column that is not fixed.
        if (g->LeftCol() > FC) g->SetLeftCol(g->LeftCol() - 1);
        break;
    }
    UpdateHorizScrollbar();
}

// Scrolls to the first column that is not fixed. The icon layout has no columns to scroll through
// and goes to the first page instead; RightHome does the same towards the last column and the last
// page.
void TzvBrowStringGridCtrl::LeftHome() {
    TzvMouseGrid* g = BrowGridIsam;
    if (!seitenBrowser() || !g) return;
    if (layout() == ebrLayoutIcons) {
        FirstPage();
        return;
    }
    if (g->LeftCol() != g->FixedCols()) g->SetLeftCol(g->FixedCols());
    UpdateHorizScrollbar();
}

void TzvBrowStringGridCtrl::RightHome() {
    TzvMouseGrid* g = BrowGridIsam;
    if (!seitenBrowser() || !g) return;
    if (layout() == ebrLayoutIcons) {
        LastPage();
        return;
    }
    if (g->LeftCol() != g->ColCount() - 1) g->SetLeftCol(g->ColCount() - 1);
    UpdateHorizScrollbar();
}

// Turns a thumb position into a place in the list: the browser gives an approximate key and
// reference for it, and the page is built there. Pos is read on the scale lwVertScale, so it must
// come from a bar last set by UpdateVertScrollBar.
void TzvBrowStringGridCtrl::MoveToVertPos(int Pos) {
    TKBrowser* b = seitenBrowser();
    if (!b) return;
    GenKeyStr key;
    std::int32_t ref = 0;
    b->HGetApprKeyAndRef(this, static_cast<std::uint16_t>(std::clamp(Pos, 0, 65535)), lwVertScale, key, ref);
    SetAndUpdateBrowserEx(key, ref);
}

// Builds the page around the given key and reference, keeping the current screen row and page
// size. The screen is repainted even if that fails; marks and bars are touched only on success.
void TzvBrowStringGridCtrl::SetAndUpdateBrowserEx(const std::string& NewKeyStr, std::int32_t NewRef) {
    // Has to be asked first, as the browser is used below without a test of its own.
    if (!owner->CanCallLowBrowser()) return;
    TKBrowser* b = seitenBrowser();
    b->HBuildNewPage(this, b->KeyNr, NewKeyStr, NewRef, b->CurDSRow(), b->NrOfDSRows());
    InvalidateBrowserScreen(true);
    if (b->StatusOK) {
        // The old marks do not survive a jump. They are cleared first and the page is then built
        // again, so that the rows are shown without them.
        if (owner->internselect_markiert()) {
            owner->internselect_LoescheAlleMarker();
            UpdateBrowserScreen();
        }
        beideBalken();
    }
}

// Same course as SetAndUpdateBrowserEx, but to the first or last page, for which no key is needed.
void TzvBrowStringGridCtrl::SetAndUpdateBrowserAmEnde(bool letzte) {
    if (!owner->CanCallLowBrowser()) return;
    TKBrowser* b = seitenBrowser();
    bool changed = false;
    if (letzte) b->HBuildLastPage(this, changed);
    else b->HBuildFirstPage(this, changed);
    InvalidateBrowserScreen(true);
    if (b->StatusOK) {
        if (owner->internselect_markiert()) {
            owner->internselect_LoescheAlleMarker();
            UpdateBrowserScreen();
        }
        beideBalken();
    }
}

// Reads the present page again without moving to another place.
void TzvBrowStringGridCtrl::UpdateBrowserScreen() {
    if (!owner->CanCallLowBrowser()) return;
    TKBrowser* b = seitenBrowser();
    bool changed = false;
    b->HBuildThisPage(this, changed);
    InvalidateBrowserScreen(true);
    if (b->StatusOK) beideBalken();
}

// The page's rows are written in either case; komplett additionally marks the whole grid for
// repainting.
void TzvBrowStringGridCtrl::InvalidateBrowserScreen(bool komplett) {
    if (!BrowGridIsam) return;
    if (komplett) BrowGridIsam->Invalidate();
    owner->SchreibeSeite();
}

// ---- Scroll bars --------------------------------------------------------------------------------

void TzvBrowStringGridCtrl::UpdateVertScrollBar() {
    TKBrowser* b = seitenBrowser();
    TScrollBar* bar = owner->VertScrollBar_;
    // With the bar hidden nothing is counted, and lwVertScale keeps its last value.
    if (!b || !b->UsedDriver || !BrowGridIsam || !bar || !bar->Visible()) return;
    // In the deferred mode the work is left to a timer. Further calls before it fires find it
    // already running, so a burst of moves costs one update.
    if (thumbSpaeter_) {
        if (!ThumbTimer) {
            ThumbTimer = std::make_unique<TTimer>(nullptr);
            ThumbTimer->SetEnabled(false);
            ThumbTimer->SetInterval(1);
            ThumbTimer->OnTimer = [this](TComponent*) { ThumbNachholen(); };
        }
        ThumbTimer->SetEnabled(true);
        return;
    }
    // This update makes a waiting one needless.
    if (ThumbTimer) ThumbTimer->SetEnabled(false);
    const int n = b->UsedDriver->trUsedRecs();
    // The highest thumb position: 500 records give 499, an empty list 0, and from 3000 records on
    // it is fixed at 247, so one position then covers many records.
    lwVertScale = static_cast<std::uint16_t>(n <= 0 ? 0 : n >= 3000 ? 247 : n - 1);
    // A page step of the bar, set only if positive: 20 visible rows with one fixed give 18.
    const int gross = BrowGridIsam->VisibleRowCount() - BrowGridIsam->FixedRows() - 1;
    if (gross > 0) bar->LargeChange = gross;
    bar->SmallChange = 1;
    std::uint16_t pos = 0;
    // The reverse of MoveToVertPos: from the current record to its approximate position on the
    // same scale.
    b->HGetApprRelPos(pos, lwVertScale, owner->GetCurrentKeyStr(), owner->GetCurrentDatRef());
    bar->SetParams(pos, 0, lwVertScale);
}

void TzvBrowStringGridCtrl::ThumbNachholen() {
    // Passes over a tick that arrives after a direct update has stopped the timer. Stopping it
    // next makes each start good for one run.
    if (!ThumbTimer || !ThumbTimer->Enabled()) return;
    ThumbTimer->SetEnabled(false);
    // The list may have gone over to another grid meanwhile, which keeps the bar itself.
    if (owner->getBrowGridTyp() != eGridString_) return;
    // The deferred mode is lifted for this one call, or UpdateVertScrollBar would only start the
    // timer again; afterwards it is as before.
    const bool spaeter = thumbSpaeter_;
    thumbSpaeter_ = false;
    UpdateVertScrollBar();
    thumbSpaeter_ = spaeter;
}

void TzvBrowStringGridCtrl::UpdateHorizScrollbar() {
    TScrollBar* bar = owner->HorizScrollBar_;
    // The range runs from 0 to the last column, so 10 columns give 0 to 9, and it stays at 0 for a
    // grid without columns.
    if (!bar || !bar->Visible() || !BrowGridIsam) return;
    // The thumb stands where the view is.
    bar->SetParams(BrowGridIsam->LeftCol(), 0, std::max(BrowGridIsam->ColCount() - 1, 0));
}

// Serves both bars: a sender other than the vertical one is treated as the horizontal bar. The
// list's own handler hears of each event before anything moves.
void TzvBrowStringGridCtrl::OnScroll(TComponent* Sender, TScrollCode ScrollCode, int& ScrollPos) {
    if (owner->OnBrowScroll) owner->OnBrowScroll();
    if (Sender == owner->VertScrollBar_) {
        switch (ScrollCode) {
        case TScrollCode::scLineUp:
            LineUp();
            // The step has set the bar itself; its position is handed back because the bar takes
            // over ScrollPos after this handler and would otherwise undo that.
            ScrollPos = owner->VertScrollBar_->Position();
            break;
        case TScrollCode::scLineDown:
            Linedown();
            ScrollPos = owner->VertScrollBar_->Position();
            break;
        case TScrollCode::scPageUp:
        case TScrollCode::scPageDown:
            // Icons page by grid rows; the other layouts go to the position the bar has already
            // worked out from its LargeChange.
            if (layout() == ebrLayoutIcons) {
                if (ScrollCode == TScrollCode::scPageUp) PageUp();
                else PageDown();
            } else {
                MoveToVertPos(ScrollPos);
            }
            break;
        // The end of scrolling brings no new position, so the page is not built a second time.
        case TScrollCode::scEndScroll: break;
        default: MoveToVertPos(ScrollPos); break;
        }
        return;
    }
    switch (ScrollCode) {
    case TScrollCode::scLineUp:
    case TScrollCode::scPageUp: PageLeft(); break;
    case TScrollCode::scLineDown:
    case TScrollCode::scPageDown: PageRight(); break;
    case TScrollCode::scPosition:
        if (seitenBrowser() && BrowGridIsam) {
            // Held between the first column that is not fixed and the last one, since the bar's
            // range starts at 0 even with fixed columns.
            BrowGridIsam->SetLeftCol(std::clamp(ScrollPos, BrowGridIsam->FixedCols(), BrowGridIsam->ColCount() - 1));
            UpdateHorizScrollbar();
        }
        break;
    case TScrollCode::scTop: LeftHome(); break;
    case TScrollCode::scBottom: RightHome(); break;
    default: break;
    }
}

// ---- Keys ------------------------------------------------------------------------------------------

// The sort selector: the combo box in the classic look, the button in the new one.
bool TzvBrowStringGridCtrl::sortListeHatFokus() const {
    return (owner->_SortList && owner->_SortList->Focused()) || (owner->SortListNeu && owner->SortListNeu->Focused());
}

bool TzvBrowStringGridCtrl::listeOderGridHatFokus() const {
    return owner->Focused() || (BrowGridIsam && BrowGridIsam->Focused());
}

// Carries out a key for the list and returns whether it was used up. The shift state picks the
// branch: none, Ctrl alone or Shift alone have their own keys; every other combination, and most
// keys not listed, go to the list's ProcessPostCommand and take its answer.
bool TzvBrowStringGridCtrl::iProcessPostCommand(TShiftState BS, std::uint16_t BK, bool Status) {
    if (!seitenBrowser()) return false;
    // The command is reset and worked out before any branch, so that it belongs to this key when
    // ProcessPostCommand runs.
    owner->brLastComm = 0;
    BrowKeyToCommand(owner->brLastComm, BS, BK);
    bool antwort = false;
    bool textBleibt = false;
    const bool suchfeldFokus = owner->SuchFeld && owner->SuchFeld->Focused();
    const bool ohne = !BS.shift && !BS.ctrl && !BS.alt;
    const bool nurCtrl = BS.ctrl && !BS.shift && !BS.alt;
    const bool nurShift = BS.shift && !BS.ctrl && !BS.alt;
    auto alleMarkerWeg = [this] { owner->internselect_LoescheAlleMarker(); };
    if (ohne) {
        switch (BK) {
        case 13:
            // The focus decides: in the list its enter handler comes first. In the search field
            // that field's own handler has precedence, then the list's, then the general command.
            // Only the search field's own handler leaves the typed text standing.
            if (listeOderGridHatFokus() && owner->OnBrowEnter) {
                owner->OnBrowEnter();
                antwort = true;
            } else if (suchfeldFokus) {
                if (owner->OnBrowSuchfeldEnter) {
                    owner->OnBrowSuchfeldEnter();
                    textBleibt = true;
                    antwort = true;
                } else if (owner->OnBrowEnter) {
                    owner->OnBrowEnter();
                    antwort = true;
                } else {
                    antwort = owner->ProcessPostCommand();
                }
            } else {
                antwort = owner->ProcessPostCommand();
            }
            break;
        case 27:
            if (listeOderGridHatFokus()) {
                // Must be set before the command runs. The command's answer is dropped, as the key
                // counts as used here in any case.
                owner->CloseFrage = !Status;
                owner->ProcessPostCommand();
                antwort = true;
            } else {
                antwort = owner->ProcessPostCommand();
            }
            break;
        case 33:
        case 34:
        case 38:
        case 40:
            // An open sort selector needs these keys for itself, so they are reported as not used.
            if (sortListeHatFokus()) break;
            // A plain move drops the old marks before moving; with internal selection the row
            // reached is then marked, hence the order.
            alleMarkerWeg();
            if (BK == 33) PageUp();
            else if (BK == 34) PageDown();
            else if (BK == 38) LineUp();
            else Linedown();
            if (owner->internselect == eInternSelectIntern) owner->AddSelectRow_Current(3);
            antwort = true;
            break;
        case 35: RightHome(); antwort = true; break;
        case 36: LeftHome(); antwort = true; break;
        case 37:
        case 39:
            // With the focus elsewhere, such as in the search field, the key stays unused and can
            // move the text cursor there.
            if (listeOderGridHatFokus()) {
                if (BK == 37) LineLeft();
                else LineRight();
                antwort = true;
            }
            break;
        case 46:
            // From the list or the search field this key acts on the record, and the search text
            // is cleared below. With the focus elsewhere the text stays.
            if (listeOderGridHatFokus() || suchfeldFokus) {
                owner->iLoeschen_Datensatz();
                antwort = true;
            } else {
                antwort = owner->ProcessPostCommand();
                textBleibt = true;
            }
            break;
        default: antwort = owner->ProcessPostCommand(); break;
        }
    } else if (nurCtrl) {
        switch (BK) {
        case 33:
        case 36: alleMarkerWeg(); FirstPage(); antwort = true; break;
        case 34:
        case 35: alleMarkerWeg(); LastPage(); antwort = true; break;
        case 37: PageLeft(); antwort = true; break;
        case 39: PageRight(); antwort = true; break;
        default: antwort = owner->ProcessPostCommand(); break;
        }
    } else if (nurShift) {
        // With Shift the marks are not cleared: the move comes first, then the row reached is
        // added to the selection.
        switch (BK) {
        case 33:
        case 34:
            if (sortListeHatFokus()) break;
            if (BK == 33) PageUp();
            else PageDown();
            owner->AddSelectRow_Current(2);
            antwort = true;
            break;
        case 35: LastPage(); owner->AddSelectRow_Current(2); antwort = true; break;
        case 36: FirstPage(); owner->AddSelectRow_Current(2); antwort = true; break;
        case 38:
        case 40:
            if (sortListeHatFokus()) break;
            if (BK == 38) LineUp();
            else Linedown();
            owner->AddSelectRow_Current(3);
            antwort = true;
            break;
        // The answer is dropped and the key reported as not used, so typing with Shift still
        // reaches the focused control.
        default: owner->ProcessPostCommand(); antwort = false; break;
        }
    } else {
        antwort = owner->ProcessPostCommand();
    }
    // A key that was used up ends the search under way, so its text goes. The flag is up only
    // during the change, which lets it be told from typing.
    if (antwort && !textBleibt && owner->SuchFeld && !owner->SuchFeld->Text().empty()) {
        owner->Suchfelddontchange = true;
        owner->SuchFeld->SetText("");
        owner->Suchfelddontchange = false;
    }
    return antwort;
}

// Looks up the record of the current row through the browser and returns its status. If the
// browser may not be called, 5 comes back without a look-up.
int TzvBrowStringGridCtrl::GetCurrentRec() {
    if (!owner->CanCallLowBrowser()) return 5;
    TKBrowser* b = seitenBrowser();
    bool match = false;
    return b->GetRowMatchingRec(this, b->BSA[b->CurDSRow()], true, true, match);
}

// ---- Cell mapping ------------------------------------------------------------------------------

TbrRowCol TzvBrowStringGridCtrl::DSRow2RowCol(std::uint16_t DSRow) const {
    TbrRowCol rc;
    const TzvMouseGrid* g = BrowGridIsam;
    // Record rows count from 1, so 0 names no row and the result stays as constructed.
    if (!g || DSRow == 0) return rc;
    const int d = DSRow, FR = g->FixedRows(), FC = g->FixedCols();
    const int RC = g->RowCount(), CC = g->ColCount();
    switch (layout()) {
    case ebrLayoutKurz: {
        // The short layout fills column by column. With 10 rows, one of them fixed, and no fixed
        // column, record row 12 gives 11 / 9 = 1 for the column and 11 % 9 + 1 = 3 for the row.
        // The minimum of 1 prevents a division by zero.
        const int hoch = std::max(RC - FR, 1);
        rc.Col = static_cast<std::uint16_t>((d - 1) / hoch + FC);
        rc.Row = static_cast<std::uint16_t>((d - 1) % hoch + FR);
        break;
    }
    case ebrLayoutIcons: {
        // Icons fill row by row: with 4 columns and one fixed row, record row 6 lands in column 1,
        // row 2.
        const int breit = std::max(CC - FC, 1);
        rc.Col = static_cast<std::uint16_t>((d - 1) % breit + FC);
        rc.Row = static_cast<std::uint16_t>((d - 1) / breit + FR);
        break;
    }
    default:
        rc.Row = static_cast<std::uint16_t>(d + FR - 1);
        rc.Col = 0;
        break;
    }
    return rc;
}

// The reverse of DSRow2RowCol; both must be changed together. In the short layout with 10 rows,
// one fixed, cell row 3 in column 1 gives 1 * 9 + 3 - 1 + 1 = 12.
std::uint16_t TzvBrowStringGridCtrl::RowCol2DSRow_(std::uint16_t ARow, std::uint16_t ACol) const {
    const TzvMouseGrid* g = BrowGridIsam;
    if (!g) return 0;
    const int FR = g->FixedRows(), FC = g->FixedCols(), RC = g->RowCount(), CC = g->ColCount();
    int d = 0;
    switch (layout()) {
    case ebrLayoutKurz: d = (ACol - FC) * (RC - FR) + ARow - FR + 1; break;
    case ebrLayoutIcons: d = (ARow - FR) * (CC - FC) + ACol - FC + 1; break;
    default: d = ARow - FR + 1; break;
    }
    // Cells before the first record give 0, the value for no row: in the long layout that is the
    // head row, 0 - 1 + 1.
    return static_cast<std::uint16_t>(std::max(d, 0));
}
