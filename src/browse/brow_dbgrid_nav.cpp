// The DB-grid driver's moves: pages and lines, the keys the grid handles itself, the
// list's vertical scroll bar mapped onto the live table, the mouse over the grid and
// the painting of its cells.
#include "browse/brow_dbgrid.h"

#include "base/protocol.h"
#include "browse/zvbrow.h"
#include "kit/grid_painting.h"
#include "kit/look.h"
#include "store/setups.h"
#include "store/sql_monitor.h"

#include <cmath>
#include <exception>

using namespace zv::vcl;

namespace {

// Moves the live table behind the database grid and keeps the scroll bar, the hover row and the
// painted marks in step with it. Keys come in through iProcessPostCommand, which sorts them by
// modifier, and bar events through OnScroll; their moves end in First, Last or MoveBy on table_.
// BrowGridDataSourceDataChange works the other way, from the table to the bar, and leaves the
// record count in FilterCount, which OnScroll relies on. Marks belong to the list, not to the
// grid, so the draw handler looks them up there by record reference. The moves do nothing without
// an active table.
constexpr std::uint16_t kReturn = 13, kPgUp = 33, kPgDn = 34, kEnd = 35, kHome = 36, kLeft = 37, kUp = 38, kRight = 39,
                        kDown = 40, kDelete = 46;

// To the nearest whole number, a half to the even neighbour.
int rund(double v) { return static_cast<int>(std::nearbyint(v)); }

// Each test wants exactly its own modifier state, so Ctrl+Shift matches none of the three and
// iProcessPostCommand hands such a key to the list's own commands.
bool nurCtrl(const TShiftState& s) { return s.ctrl && !s.shift && !s.alt; }
bool nurShift(const TShiftState& s) { return s.shift && !s.ctrl && !s.alt; }
bool keine(const TShiftState& s) { return !s.shift && !s.ctrl && !s.alt; }

} // namespace

// ---- Pages and lines -------------------------------------------------------------------------------

int TzvBrowDBGridCtrl::seitenZeilen() const {
    // A grid lower than two rows pages by one row (never backwards).
    if (!BrowGridDB || BrowGridDB->DefaultRowHeight() <= 0) return 1;
    // One row less than fits, so a row of the old page stays in view: 200 pixels at 20 a row give
    // 10 - 1 = 9. At 15 pixels the sum is -1 and the maximum lifts it to 1.
    return std::max(BrowGridDB->ClientHeight() / BrowGridDB->DefaultRowHeight() - 1, 1);
}

void TzvBrowDBGridCtrl::FirstPage() {
    if (table_ && table_->Active()) table_->First();
}

void TzvBrowDBGridCtrl::LastPage() {
    if (table_ && table_->Active()) table_->Last();
}

void TzvBrowDBGridCtrl::PageDown() {
    if (!table_ || !table_->Active()) return;
    const int n = seitenZeilen();
    SQLMonitorZeile("MoveBy Pgdwn in (" + std::to_string(n) + ")");
    table_->MoveBy(n);
    SQLMonitorZeile("MoveBy Pgdwn out (" + std::to_string(n) + ")");
}

void TzvBrowDBGridCtrl::PageUp() {
    if (!table_ || !table_->Active()) return;
    const int n = seitenZeilen();
    SQLMonitorZeile("MoveBy Pgup in (" + std::to_string(n) + ")");
    table_->MoveBy(-n);
    SQLMonitorZeile("MoveBy Pgup out (" + std::to_string(n) + ")");
}

void TzvBrowDBGridCtrl::Linedown() {
    if (table_ && table_->Active()) table_->MoveBy(1);
}

void TzvBrowDBGridCtrl::LineUp() {
    if (table_ && table_->Active()) table_->MoveBy(-1);
}

// Replaces the present marks by marks on the table's records and returns how many were set.
// References of 0 or below are passed over, and a reference that turns up twice is marked and
// counted once. The table ends on its first record, not on the one it stood on before.
int TzvBrowDBGridCtrl::GridSelectAll() {
    if (!BrowGridDB || !table_ || !table_->Active()) return 0;
    TzvBrowSelect* sel = owner->Browinternselect.get();
    sel->LoescheAlleMarker();
    // Attached controls stay quiet during the walk and the jump to the first record; this call
    // must stay paired with EnableControls below.
    table_->DisableControls();
    int n = 0;
    for (int rec = 1; rec <= table_->RecordCount(); ++rec)
        if (const auto ref = static_cast<std::int32_t>(table_->RefOf(rec)); ref > 0 && !sel->istmarkiert_(ref)) {
            sel->markiere_Current(ref, 1);
            ++n;
        }
    table_->First();
    table_->EnableControls();
    // The marks are kept by the list, so the grid has to be told to repaint before they show.
    BrowGridDB->Invalidate();
    return n;
}

// ---- Keys -------------------------------------------------------------------------------------------

// The sort selector: the combo box in the classic look, the button in the new one.
bool TzvBrowDBGridCtrl::sortListeHatFokus() const {
    return (owner->_SortList && owner->_SortList->Focused()) || (owner->SortListNeu && owner->SortListNeu->Focused());
}

// A page or line move by key; true only when the current row changed, so that a key at
// either end of the list leaves the quick-search text alone.
bool TzvBrowDBGridCtrl::bewege(std::uint16_t BK) {
    // Without an active table the lambda gives -1 both before and after, so the move counts as no
    // change.
    auto zeile = [this]() -> std::int64_t { return table_ && table_->Active() ? table_->CurrentRef() : -1; };
    const std::int64_t vorher = zeile();
    if (BK == kPgUp) PageUp();
    else if (BK == kPgDn) PageDown();
    else if (BK == kUp) LineUp();
    else Linedown();
    return zeile() != vorher;
}

// Suchfelddontchange is true for just the assignment, which sets this clearing apart from text the
// user types.
void TzvBrowDBGridCtrl::leereSuchfeld() {
    if (!owner->SuchFeld) return;
    owner->Suchfelddontchange = true;
    owner->SuchFeld->SetText("");
    owner->Suchfelddontchange = false;
}

// Picks one of four branches by modifier: Ctrl alone, Shift alone, a mixture, none. True means the
// key was used up, and then the search text is emptied too unless the branch cleared
// suchfeldLeeren. Without a PBrowser nothing is touched and the answer is false.
bool TzvBrowDBGridCtrl::iProcessPostCommand(TShiftState BS, std::uint16_t BK, bool /*Status*/) {
    if (!owner->PBrowser) return false;
    // Set before any handler runs, so the handlers called below already find 3 for a plain Enter
    // and 0 for another key.
    owner->brLastComm = BK == kReturn && keine(BS) ? 3 : 0;
    const bool gridFokus = BrowGridDB && BrowGridDB->Focused();
    const bool suchFokus = owner->SuchFeld && owner->SuchFeld->Focused();
    auto eigene = [this] { return owner->ProcessPostCommand(); };
    auto markiere = [this](int mode) { owner->AddSelectRow_Current(mode); };
    bool antwort = false;
    bool suchfeldLeeren = true;

    if (nurCtrl(BS)) {
        if (BK == kPgUp || BK == kHome) {
            // The marks go before the jump; Ctrl with PgUp or Home means the start of the list,
            // with PgDn or End its end.
            owner->internselect_LoescheAlleMarker();
            FirstPage();
            antwort = true;
        } else if (BK == kPgDn || BK == kEnd) {
            owner->internselect_LoescheAlleMarker();
            LastPage();
            antwort = true;
        } else {
            antwort = eigene();
        }
    } else if (nurShift(BS)) {
        switch (BK) {
        case kPgUp:
        case kPgDn:
        case kUp:
        case kDown:
            // A focused sort selector needs these keys to walk its own entries, so they are left
            // unanswered here.
            if (!sortListeHatFokus()) {
                antwort = bewege(BK);
                // Marking comes after the move because it works on the row that is then current.
                // It also runs when bewege reports no change, as at the end of the list. Pages use
                // mode 2, single lines mode 3.
                markiere(BK == kPgUp || BK == kPgDn ? 2 : 3);
            }
            break;
        case kEnd:
            LastPage();
            markiere(2);
            antwort = true;
            break;
        case kHome:
            FirstPage();
            markiere(2);
            antwort = true;
            break;
        default: eigene(); break;
        }
    } else if (!keine(BS)) {
        antwort = eigene();
    } else {
        switch (BK) {
        case kReturn:
            // Enter is offered in a fixed order. With the grid focused OnBrowEnter takes it; with
            // the focus neither there nor in the search field it goes to the list's own command.
            // In the search field OnBrowSuchfeldEnter comes first, then OnBrowEnter, then the
            // list's own command.
            if (gridFokus && owner->OnBrowEnter) {
                owner->OnBrowEnter();
                antwort = true;
            } else if (!suchFokus) {
                antwort = eigene();
            } else if (owner->OnBrowSuchfeldEnter) {
                owner->OnBrowSuchfeldEnter();
                antwort = true;
                // The search text is the input of this Enter, so it must outlive the handler.
                suchfeldLeeren = false;
            } else if (owner->OnBrowEnter) {
                owner->OnBrowEnter();
                antwort = true;
            } else {
                antwort = eigene();
            }
            break;
        case kPgUp:
        case kPgDn:
        case kUp:
        case kDown:
            if (!sortListeHatFokus()) {
                // A plain move drops the old marks first; under eInternSelectIntern the row
                // reached is then marked, so the single mark travels with the current row.
                owner->internselect_LoescheAlleMarker();
                antwort = bewege(BK);
                if (owner->internselect == eInternSelectIntern) markiere(3);
            }
            break;
        case kLeft:
            if (gridFokus) {
                // The first scrolling column never falls below 1, so column 0 is not scrolled to.
                // At the limit the key still counts as handled.
                if (BrowGridDB->LeftCol() > 1) BrowGridDB->SetLeftCol(BrowGridDB->LeftCol() - 1);
                antwort = true;
            }
            break;
        case kRight:
            if (gridFokus) {
                // The last column index is the limit: with 6 columns LeftCol stops at 5.
                if (BrowGridDB->LeftCol() < BrowGridDB->ColCount() - 1)
                    BrowGridDB->SetLeftCol(BrowGridDB->LeftCol() + 1);
                antwort = true;
            }
            break;
        case kDelete:
            // Delete goes to the record even while the search field has the focus. Elsewhere the
            // list's own command decides, and the search text stays whatever it answers.
            if (gridFokus || suchFokus) {
                owner->iLoeschen_Datensatz();
                antwort = true;
            } else {
                antwort = eigene();
                suchfeldLeeren = false;
            }
            break;
        default: antwort = eigene(); break;
        }
    }
    if (antwort && suchfeldLeeren) leereSuchfeld();
    return antwort;
}

// ---- Scroll bar ----------------------------------------------------------------------------------

void TzvBrowDBGridCtrl::OnScroll(TComponent* Sender, TScrollCode ScrollCode, int& ScrollPos) {
    // The host hears of the event first, even when the checks below then drop it.
    if (owner->OnBrowScroll) owner->OnBrowScroll();
    TScrollBar* bar = owner->VertScrollBar_;
    if (!bar || Sender != bar || !table_ || !table_->Active()) return;
    TLiveTable& t = *table_;
    const int Max = bar->Max();
    // The count stored by BrowGridDataSourceDataChange, the same one the bar's Max was worked out
    // from; the conversions below need the two to match.
    const int Count = FilterCount;
    if (ScrollCode == TScrollCode::scLineUp || ScrollCode == TScrollCode::scLineDown) {
        if (ScrollCode == TScrollCode::scLineUp) LineUp();
        else Linedown();
        // ScrollPos is passed by reference, so the bar is given its position as it stands after
        // the move instead of the one it proposed.
        ScrollPos = bar->Position();
        return;
    }
    // The end of a scroll carries no move of its own, and a Max of 0 must not reach the divisions
    // below.
    if (ScrollCode == TScrollCode::scEndScroll || Count <= 0 || Max <= 0) return;
    if ((ScrollCode == TScrollCode::scPageUp || ScrollCode == TScrollCode::scPageDown) &&
        owner->brLayout == ebrLayoutIcons) {
        // In the icon layout a page is the number of records one bar step stands for: 10,000
        // records on a Max of 247 give 40.49, so 40.
        const int p = rund(static_cast<double>(Count) / Max);
        SQLMonitorZeile("MoveBy Scroll in (" + std::to_string(p) + ")");
        t.MoveBy(ScrollCode == TScrollCode::scPageUp ? -p : p);
        SQLMonitorZeile("MoveBy Scroll out (" + std::to_string(p) + ")");
        return;
    }
    // The current record's place on the bar, as BrowGridDataSourceDataChange puts it.
    const int letzte = std::max(Count - 1, 1);
    // With 10,001 records and Max 247, record 5,001 lies at 5,000 * 247 / 10,000 = 123.5, which
    // rounds to the even 124. The formula must stay equal to the one that sets the thumb, or an
    // unmoved thumb would cause a move.
    const int aktpos = rund(static_cast<double>(t.RecNo() - 1) * Max / letzte);
    const std::string werte = std::to_string(aktpos) + "/" + std::to_string(ScrollPos) + ")";
    auto schritt = [&](const std::string& in, const std::string& out, auto&& tu) {
        SQLMonitorZeile(in + werte);
        tu();
        SQLMonitorZeile(out + werte);
    };
    // The controls sleep and sperrecalcfields is up for the length of the jump. The flag falls
    // before the controls wake, so the refresh that follows no longer meets it.
    t.DisableControls();
    sperrecalcfields = true;
    if (ScrollPos == 0) {
        schritt("First Scroll in (scrollpos=0 ", "First Scroll out (scrollpos=0 ", [&] { t.First(); });
    } else if (aktpos > 10 && ScrollPos < 5) {
        schritt("First Scroll in (aktpos>10/scrollpos<5 ", "First Scroll out (aktpos>10/scrollpos<5 ",
                [&] { t.First(); });
    } else if (ScrollPos == Max) {
        schritt("Last Scroll in (scrollpos=Max ", "Last Scroll out (scrollpos=Max ", [&] { t.Last(); });
    } else if (aktpos < Max - 10 && ScrollPos > Max - 5) {
        schritt("Last Scroll in (aktpos<Max-10,scrollpos>Max-5 ", "Last Scroll out (aktpos<Max-10,scrollpos>Max-5 ",
                [&] { t.Last(); });
    } else if (aktpos != ScrollPos) {
        // The way on the bar turned back into records: from 124 to 134 with letzte 10,000 and Max
        // 247 is 100,000 / 247 = 404.9, so 405 records down. A negative result moves up.
        const int n = rund(static_cast<double>(letzte) * (ScrollPos - aktpos) / Max);
        schritt("MoveBy Scroll in (aktpos<>scrollpos ", "MoveBy Scroll out (aktpos<>scrollpos ", [&] { t.MoveBy(n); });
    }
    sperrecalcfields = false;
    t.EnableControls();
}

void TzvBrowDBGridCtrl::BrowGridDataSourceDataChange() {
    TScrollBar* bar = owner->VertScrollBar_;
    if (!table_ || !bar) return;
    // A table that throws while it is read ends the update here, and the exception does not reach
    // the caller.
    try {
        // The count follows the table as it is read now, so a list opened empty scrolls
        // once rows come.
        if (table_->Active()) FilterCount = table_->RecordCount();
        // An inactive table keeps its last count; with none at all the bar is left alone.
        if (FilterCount <= 0) return;
        // As the string grid's bar: one step per record up to 3,000 records (then 248),
        // a page as long as the grid shows rows, and the thumb at the current record's
        // place, the first at the top and the last at the end. A list whose rows all fit
        // shows a thumb that fills nearly all the bar.
        const int n = FilterCount;
        // Max is the highest position, not the number of positions: 2,999 records give 2,998,
        // 3,000 give 247, and a single record gives 0.
        const int Max = n >= 3000 ? 247 : n - 1;
        if (BrowGridDB) bar->LargeChange = std::max(BrowGridDB->PageRecords(), 1);
        bar->SmallChange = 1;
        // RecNo may lie outside the list when there is no current record; the clamp keeps the
        // thumb on the bar.
        const int rec = std::clamp(table_->RecNo(), 1, n);
        const int pos = n > 1 ? rund(static_cast<double>(rec - 1) * Max / (n - 1)) : 0;
        bar->SetParams(std::clamp(pos, 0, Max), 0, Max);
    } catch (const std::exception&) {
    }
}

// ---- Mouse ------------------------------------------------------------------------------------------

void TzvBrowDBGridCtrl::BrowGridMouseMove(TComponent*, TShiftState Shift, int X, int Y) {
    TzvMouseDBGrid* g = BrowGridDB;
    if (!g) return;
    if (!g->DataSource() || !table_ || !table_->Active()) {
        g->SetCursor(TCursor::crDefault);
        return;
    }
    // Mouse-move messages can arrive without any movement, and such repeats must not set off
    // repainting.
    if (X == g->LastMouseX && Y == g->LastMouseY) return;
    g->LastMouseX = X;
    g->LastMouseY = Y;
    int col = -1, row = -1;
    g->MouseToCell(X, Y, col, row);
    // Only a change of data row repaints, first the row left and then the one entered. The title
    // row and column 0 keep the old hover row, and a negative MouseRow means there is none yet.
    if (col > 0 && row > 0 && row != g->MouseRow) {
        if (g->MouseRow >= 0) g->InvalidateRowGrid(g->MouseRow);
        g->MouseRow = row;
        g->InvalidateRowGrid(row);
    }
    g->SetShowHint(false);
    if (row == 0) {
        // The hand shows only where a click would sort: a column with a sort key, in the
        // ebrLayoutLang layout.
        const bool sortSpalte = col >= g->IndicatorOffset() && owner->GetCol2KeyVis(col) >= 0;
        g->SetCursor(owner->brLayout == ebrLayoutLang && sortSpalte ? TCursor::crHandPoint : TCursor::crDefault);
        return;
    }
    if (col >= 0 && col < g->ColCount() && row > 0 && row < g->RowCount()) {
        // The range check just above is what makes the narrowing to 16 bits harmless for negative
        // values.
        const TbrRowCol zelle{static_cast<std::uint16_t>(row), static_cast<std::uint16_t>(col)};
        if (!(zelle == owner->HintLastRowCol)) {
            const TbrRowCol alt = owner->HintLastRowCol;
            owner->HintLastRowCol = zelle;
            if (owner->vo5layout && owner->brLayout == ebrLayoutLang && alt.Row != zelle.Row) {
                g->InvalidateRowGrid(alt.Row);
                g->InvalidateRowGrid(zelle.Row);
            }
        }
        // The rubber band follows the held left button.
        if (Shift.left) owner->Browinternselect->BandZiehen(X, Y);
    }
    g->SetCursor(TCursor::crDefault);
}

void TzvBrowDBGridCtrl::BrowGridMouseDown(TComponent*, TMouseButton Button, TShiftState Shift, int X, int Y) {
    TzvMouseDBGrid* g = BrowGridDB;
    if (!g || !owner->PBrowser || owner->PBrowser->SperreNachUebernahme) return;
    inMousedown = true;
    // The destructor lowers inMousedown on each way out, the early return and an exception
    // included.
    struct Ende {
        bool& b;
        ~Ende() { b = false; }
    } ende{inMousedown};
    int col = -1, row = -1;
    g->MouseToCell(X, Y, col, row);
    if (row == 0) {
        // Not on a column border: the cells 5 pixels left and right are the same column.
        int cl = -1, cr = -1, r = -1;
        // With a border at x = 100, a press at 103 finds the neighbour column at 98 and does not
        // sort, which leaves the border free for dragging its width.
        g->MouseToCell(X - 5, Y, cl, r);
        g->MouseToCell(X + 5, Y, cr, r);
        if (cl == col && cr == col && col >= g->IndicatorOffset() && Button == TMouseButton::mbLeft) {
            const int index = owner->GetCol2KeyVis(col);
            if (index >= 0) {
                // Noted before ResetBrow so that the hand-picked index is already in place while
                // the list is rebuilt.
                owner->sortlistitemindexmanuell = index;
                owner->ResetBrow(static_cast<std::uint8_t>(index), 0, "", "", true, true);
            }
        }
        return;
    }
    if (row > 0 && row < g->RowCount() && !GetEditorModus()) {
        // Marking goes the string grid's way: one set of marks by record reference.
        const bool menue = owner->brRowMenue && owner->brRowMenue->Items()->Count() > 0;
        // A right press with a filled menu leaves the marks as they are and only opens the menu;
        // without one it goes to the marking like the other buttons.
        if (!(Button == TMouseButton::mbRight && menue))
            owner->Browinternselect->MausDruckAufZeile(row, col, Button, Shift, X, Y);
        if (Button == TMouseButton::mbRight && menue) {
            // The popup wants screen coordinates, while X and Y count from the grid's corner.
            const TPoint p = g->ClientToScreen({X, Y});
            owner->brRowMenue->Popup(p.X, p.Y);
        }
        g->Invalidate();
    }
}

// ---- Painting ---------------------------------------------------------------------------------------

void TzvBrowDBGridCtrl::BrowGridOnDrawColumnCell(TComponent* Sender, const TRect& Rect, int DataCol,
                                                 const TColumn& /*Column*/, TGridDrawState State) {
    TzvMouseDBGrid* g = BrowGridDB;
    if (!g || !g->Visible() || Sender != g) return;
    // While editing in the list no cell paints as current, hovered or selected.
    if (GetEditorModus()) State = TGridDrawState{};
    const bool current = isCurRowCol_(State);
    const bool hover = IsMouseOverRowCol_(State);
    // A marked record paints as selected (the list's marks, or the host's own).
    int zc = -1, zr = -1;
    // The handler is given a rectangle but no row, so a point one pixel inside the cell is turned
    // back into a grid row and from there into a record number.
    g->MouseToCell(Rect.Left + 1, Rect.Top + 1, zc, zr);
    const int rec = g->RecordOfRow(zr);
    bool markiert = false;
    if (!current && rec > 0 && table_ && !GetEditorModus())
        if (const auto ref = static_cast<std::int32_t>(table_->RefOf(rec)); ref > 0 && owner->FindeSelectRow(ref))
            markiert = true;
    // The field's text.
    auto feldText = [&] {
        // DataCol counts visible columns only. With fields A, B and C and B hidden, DataCol 1 is
        // C, so the field is found by name and not by this number.
        const std::vector<TColumn> cols = g->VisibleColumns();
        if (rec <= 0 || DataCol < 0 || DataCol >= static_cast<int>(cols.size()) || !table_) return std::string();
        return table_->FieldText(rec, table_->FieldIndex(cols[static_cast<std::size_t>(DataCol)].FieldName));
    };
    TCanvas& cv = g->Canvas();
    // The setting for blind users keeps the grid's own drawing. The marks live with the
    // list, not among the grid's selected rows, so a marked row is drawn here as the grid
    // draws a selected one: highlight colour, highlight text.
    if (Setups().getLayout()->Blinde) {
        // Cells that are unmarked, or that the grid has already drawn as selected, need nothing
        // more.
        if (!markiert || State.gdSelected) return;
        cv.Brush = {clHighlight, TBrushStyle::bsSolid};
        cv.FillRect(Rect);
        cv.Font = g->Font();
        cv.Font.Color = clHighlightText;
        cv.TextRect(Rect, Rect.Left + 2, Rect.Top + 2, feldText());
        cv.Font = g->Font();
        return;
    }
    if (markiert) State.gdSelected = true;
    ToLayout::ZeichneGridRowVo5(g, Rect, owner->FBitmap, owner->vbitmap, current, hover, State, false, false, false, 0,
                                0, 0, 0, 0, 0, std::string(), true, ForceBrushColor);
    // The field's text over the painted background.
    cv.Font = g->Font();
    // The contrast is taken from the brush the row painter left on the canvas, so this must follow
    // the painting, and also the font assignment, which would overwrite the colour.
    if (current || hover || State.gdSelected) cv.Font.Color = gridfarben::Kontrast(cv.Brush.Color);
    // A clear brush lets the painted background show behind the text; the solid style is put back
    // for the next drawing.
    cv.Brush.Style = TBrushStyle::bsClear;
    cv.TextRect(Rect, Rect.Left + 2, Rect.Top + 2, feldText());
    cv.Brush.Style = TBrushStyle::bsSolid;
}
