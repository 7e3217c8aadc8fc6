// The browse list's wrappers around its grids: the grid in use, current key and
// reference, column widths, fixed columns, cell lookup, row heights and fonts with the
// list's scale, the scaling window, the mouse wheel and the hover reset, and the drawing
// of the sort and view popup items.
#include "browse/zvbrow.h"

#include "base/globals.h"
#include "base/strings.h"
#include "kit/base_window.h"
#include "kit/look.h"
#include "kit/scaling.h"
#include "store/setups.h"
#include "store/treiber.h"

#include <cmath>

using namespace zv::vcl;

namespace {

// Hides from the rest of the list which of two grids is showing, a string grid or a DB grid.
// Queries and moves go to the grid chosen by stringGridInUse(), whereas fonts, row heights and
// column widths are set on both, so that a switch between them keeps the look. Scaling starts in
// ScaleBrow, which stores FScale and runs on through GridSetFontSettingsX to the font and row
// height setters; these convert sizes with the form from GetSkalForm. The canvas font must be set
// before a row height is measured from it.
bool neuSkaliert(TzvForm* f) { return f && f->Form_neuscaled; }

} // namespace

// Falls back to the string grid when there is no DB grid control. The result can be null, so
// callers test it.
TWinControl* TzvBrow::getBrowGrid() {
    if (!stringGridInUse() && BrowDBGridCtrl) return BrowDBGridCtrl->BrowGridDB;
    return BrowStringGridCtrl->BrowGridIsam;
}

void TzvBrow::RefreshBrow() { UpdateBrowserScreen(); }

void TzvBrow::InvalidateBrowserScreen(bool komplett) {
    if (stringGridInUse()) BrowStringGridCtrl->InvalidateBrowserScreen(komplett);
    else if (BrowDBGridCtrl && BrowDBGridCtrl->BrowGridDB) BrowDBGridCtrl->BrowGridDB->Invalidate();
}

void TzvBrow::lwLineDown() {
    if (EditorModus()) return;
    if (stringGridInUse()) BrowStringGridCtrl->Linedown();
    else BrowDBGridCtrl->Linedown();
}

void TzvBrow::SetRefMode(enumBrowRefMode i) {
    // Noted for the DB grid only; with the string grid in use the call has no effect.
    if (!stringGridInUse() && BrowDBGridCtrl) BrowDBGridCtrl->naechsterRefMode = i;
}

void TzvBrow::ChangeTreiber(TdbTreiber* iTreiber) {
    // Only the pointer is exchanged; nothing is redrawn or repositioned here. With a null driver
    // iAktueller reports no current record.
    if (PBrowser) PBrowser->UsedDriver = iTreiber;
}

void TzvBrow::SperreNachUebernahme() {
    if (PBrowser) PBrowser->SperreNachUebernahme = true;
}

bool TzvBrow::GetKeyAndRef(TKeyStr& keystr_, std::int32_t& refnr) {
    // Both results are cleared first, so a false return leaves an empty key and reference 0, not
    // the caller's old values.
    keystr_ = TKeyStr{};
    refnr = 0;
    // iAktueller has to succeed before the driver's work record is read below, since key and
    // reference are both taken from that record.
    if (!iAktueller() || !PBrowser->UsedDriver) return false;
    TdbTreiber* h = PBrowser->UsedDriver;
    keystr_ = ToStrings::Str2KeyStr(h->trBuildkeywithnumber(static_cast<std::uint8_t>(PBrowser->KeyNr)));
    refnr = h->trGetWorkRefNr();
    return true;
}

bool TzvBrow::GetRef(std::int32_t& refnr) {
    refnr = 0;
    if (!iAktueller() || !PBrowser->UsedDriver) return false;
    // For the string grid the reference comes from the driver's work record, for the DB grid from
    // GetCurrentDatRef.
    refnr = stringGridInUse() ? PBrowser->UsedDriver->trGetWorkRefNr() : GetCurrentDatRef();
    return true;
}

// ---- Grid wrappers ---------------------------------------------------------------------------------------

TzvMouseDBGrid* TzvBrow::dbGrid() const { return BrowDBGridCtrl ? BrowDBGridCtrl->BrowGridDB : nullptr; }

void TzvBrow::GridSetDefaultdrawing(bool b) {
    if (TzvMouseGrid* g = BrowStringGridCtrl->BrowGridIsam) {
        g->DefaultDrawing = b;
        g->Invalidate();
    }
    if (TzvMouseDBGrid* dg = dbGrid()) {
        dg->DefaultDrawing = b;
        dg->Invalidate();
    }
}

// The menu is only remembered in brRowMenue; neither grid is touched.
void TzvBrow::GridSetPopupMenue(TPopupMenu* m) { brRowMenue = m; }

void TzvBrow::GridSetBorderstyle(TBorderStyle bs) {
    if (TzvMouseGrid* g = BrowStringGridCtrl->BrowGridIsam) g->SetBorderStyle(bs);
    if (TzvMouseDBGrid* dg = dbGrid()) dg->SetBorderStyle(bs);
}

int TzvBrow::GridColCount() {
    if (!stringGridInUse()) {
        TzvMouseDBGrid* dg = dbGrid();
        return dg ? static_cast<int>(dg->Columns.size()) : 0;
    }
    TzvMouseGrid* g = BrowStringGridCtrl->BrowGridIsam;
    return g ? g->ColCount() : 0;
}

// Returns the width on screen, or with fuerSpeichern the width without window and list scaling. An
// index outside the grid in use gives 0.
int TzvBrow::GridColWidths(int index, bool fuerSpeichern, bool formskaliert) {
    // A scale of 0 counts as 1, otherwise the division below would fail.
    if (FScale == 0) FScale = 1;
    int w = 0;
    if (!stringGridInUse()) {
        // The DB grid's columns collection, counted from 0.
        TzvMouseDBGrid* dg = dbGrid();
        if (!dg || index < 0 || index >= static_cast<int>(dg->Columns.size())) return 0;
        w = dg->Columns[static_cast<std::size_t>(index)].Width;
    } else {
        TzvMouseGrid* g = BrowStringGridCtrl->BrowGridIsam;
        if (!g || index < 0 || index >= g->ColCount()) return 0;
        w = g->ColWidths(index);
    }
    if (!fuerSpeichern) return w;
    // Takes the list's scale out again: if the conversion yields 150 and FScale is 1.5, 100 is
    // returned.
    return static_cast<int>(std::lround(ToWinskal::Screen2Wertalt(formskaliert, w) / FScale));
}

// Sets the column in both grids, whichever is in use. The index is checked against each grid
// separately, so a column that exists in one only is changed there. The two flags are not used.
void TzvBrow::GridSetColwidths(int index, int width, bool, bool) {
    // Without this flag around the layout change the row height would be open to adjustment; it
    // must be reset before ReSetDefaultRowHeightalt runs.
    if (TzvMouseDBGrid* dg = dbGrid(); dg && index >= 0 && index < static_cast<int>(dg->Columns.size())) {
        // The DB grid keeps its row height through the change.
        dg->nAnpassungDefaultrowheight = true;
        dg->Columns[static_cast<std::size_t>(index)].Width = width;
        dg->LayoutChanged();
        dg->nAnpassungDefaultrowheight = false;
        dg->ReSetDefaultRowHeightalt();
    }
    TzvMouseGrid* g = BrowStringGridCtrl->BrowGridIsam;
    if (g && index >= 0 && index < g->ColCount()) g->SetColWidths(index, width);
}

int TzvBrow::GridFixedCols() {
    TzvMouseGrid* g = BrowStringGridCtrl->BrowGridIsam;
    // The DB grid counts as having no fixed columns, so callers that start at GridFixedCols()
    // begin at its column 0.
    return stringGridInUse() && g ? g->FixedCols() : 0;
}

void TzvBrow::GridSetFixedCols(int i) {
    // Goes to the string grid even while the DB grid is in use; GridFixedCols still answers 0
    // until the string grid is back.
    if (TzvMouseGrid* g = BrowStringGridCtrl->BrowGridIsam) g->SetFixedCols(i);
}

void TzvBrow::GridMouseToCell(int x, int y, int& acol, int& arow) {
    // Preset so that the caller gets -1, -1 when there is no grid to ask.
    acol = arow = -1;
    if (!stringGridInUse() && BrowDBGridCtrl) {
        if (TzvMouseDBGrid* g = BrowDBGridCtrl->BrowGridDB) g->MouseToCell(x, y, acol, arow);
        return;
    }
    if (TzvMouseGrid* g = BrowStringGridCtrl->BrowGridIsam) g->MouseToCell(x, y, acol, arow);
}

bool TzvBrow::isCurRowCol(std::uint16_t Arow, std::uint16_t ACol) {
    // While the DB grid is in use no cell counts as the current one here.
    return stringGridInUse() && BrowStringGridCtrl->isCurRowCol_(Arow, ACol);
}

bool TzvBrow::IsMouseOverRowCol(std::uint16_t Arow, std::uint16_t Acol) {
    return stringGridInUse() && BrowStringGridCtrl->IsMouseOverRowCol_(Arow, Acol);
}

// ---- Row heights, fonts, scale ------------------------------------------------------------------------

void TzvBrow::GridSetDefaultRowHeightalt(int i) {
    TzvMouseGrid* g = BrowStringGridCtrl->BrowGridIsam;
    TzvMouseDBGrid* dg = BrowDBGridCtrl ? BrowDBGridCtrl->BrowGridDB : nullptr;
    if (!g && !dg) return;
    TzvForm* f = GetSkalForm();
    // The DB grid's height is the one used when both grids are there.
    int a = i;
    // An i of 0 keeps the present height. It is a screen size, so it is first turned into the unit
    // in which a given i comes, and both then take the same way through the two conversions below.
    if (i == 0) a = ToWinskal::Screen2WertX(dg ? dg->DefaultRowHeight() : g->DefaultRowHeight(), f, false);
    const int b = ToWinskal::Wert2ScreenX(a, f, false);
    const int v = ToWinskal::Screen2Wertalt(neuSkaliert(f), b);
    if (g) g->SetDefaultRowHeight(v);
    // The DB grid lays its rows out anew only for a new height.
    if (dg && dg->DefaultRowHeight() != v) dg->SetDefaultRowheightalt(v);
}

// Passes the height through S alone, without the form conversions of GridSetDefaultRowHeightalt,
// and sets it even if it is unchanged.
void TzvBrow::GridSetDefaultRowHeightFSalt(int i) {
    if (TzvMouseGrid* g = BrowStringGridCtrl->BrowGridIsam) g->SetDefaultRowHeight(S(i));
    if (TzvMouseDBGrid* dg = dbGrid()) dg->SetDefaultRowheightalt(S(i));
}

// Special values: size 0 and an empty name take the layout's settings, size -1 and the name "-"
// keep what the grid has. The layout's own values may be -1 or "-" too, as they are tested after
// being fetched. Without a string grid the DB grid is left alone as well.
void TzvBrow::GridSetFontSettingsX(const std::string& fname, int fsize, TFontStyles) {
    if (FScale == 0) FScale = 1;
    TzvMouseGrid* g = BrowStringGridCtrl->BrowGridIsam;
    if (!g) return;
    TzvMouseDBGrid* dg = BrowDBGridCtrl ? BrowDBGridCtrl->BrowGridDB : nullptr;
    const ToSetupLayout* lay = Setups().getLayout();
    int size = fsize == 0 ? lay->FontSize : fsize;
    // Taken from the canvas because GridSetFontSettingsalt leaves the unscaled size there, while
    // the grid's own font holds the scaled one. With size 10 and FScale 1.5 the canvas says 10 and
    // the result is 15 again; starting from the grid font's 15 would scale twice.
    if (size == -1) size = g->Canvas().Font.Size();
    std::string name = fname.empty() ? lay->FontName : fname;
    if (name == "-") name = dg ? dg->Font().Name : g->Font().Name;
    // Courier is a bitmap font with a few fixed sizes; Courier New can be scaled freely.
    if (name == "Courier") name = "Courier New";
    // The grids are always set without bold, italic or underline.
    GridSetFontSettingsalt(name, size, FScale, TFontStyles{});
    // Must follow the font call, which puts the new font on the canvas. That font is unscaled,
    // hence the factor: a text height of 16 with FScale 1.5 gives 16 * 1.5 * 1.2 = 28.8, so 29.
    GridSetDefaultRowHeightalt(static_cast<int>(std::lround(g->Canvas().TextHeight("X") * FScale * 1.2)));
}

// Sets the scaled size on both grids' fonts but the unscaled fsize on the string grid's canvas,
// from which GridSetFontSettingsX measures and reads back.
void TzvBrow::GridSetFontSettingsalt(const std::string& fname, int fsize, double fskal, TFontStyles fstyle) {
    TzvMouseGrid* g = BrowStringGridCtrl->BrowGridIsam;
    if (!g) return;
    TzvForm* f = GetSkalForm();
    const int v = ToWinskal::Screen2Wertalt(
        neuSkaliert(f), ToWinskal::Wert2ScreenX(static_cast<int>(std::lround(fsize * fskal)), f, false));
    TFont gf = g->Font();
    // The font is assigned only if name, size or style differ, which spares the grid a needless
    // change.
    if (gf.Name != fname || gf.Size() != v || !(gf.Style == fstyle)) {
        gf.Name = fname;
        gf.SetSize(v);
        gf.Style = fstyle;
        // Cut off from the parent's font, or a later font change in the window would replace this
        // one.
        g->SetParentFont(false);
        g->SetFont(gf);
    }
    TFont& cf = g->Canvas().Font;
    cf.Name = fname;
    cf.SetSize(fsize);
    cf.Style = fstyle;
    // The DB grid's font and canvas font at the scaled size.
    if (TzvMouseDBGrid* dg = BrowDBGridCtrl ? BrowDBGridCtrl->BrowGridDB : nullptr) {
        TFont df = dg->Font();
        if (df.Name != fname || df.Size() != v || !(df.Style == fstyle)) {
            df.Name = fname;
            df.SetSize(v);
            df.Style = fstyle;
            dg->SetParentFont(false);
            dg->SetFont(df);
        }
        dg->Canvas().Font = df;
    }
}

void TzvBrow::ScaleBrow(double ascale) {
    // Stored first, because the font and row height calls below read FScale.
    FScale = ascale;
    if (BrowDBGridCtrl) BrowDBGridCtrl->GridResetColwidths();
    // The name is kept and the size comes from the layout, not from the grid, so scaling to 1.5
    // twice gives the same size as doing it once.
    GridSetFontSettingsX("-", 0, TFontStyles{});
    // The head row painted in the new look grows with the scale too; the page then holds
    // the rows that fit under it.
    if (!BrowStringGridCtrl->BrowGridIsam || !stringGridInUse()) return;
    BrowStringGridCtrl->SetzeKopfHoehe();
    // The number of rows is worked out only for a bound driver.
    if (PBrowser && PBrowser->UsedDriver) BrowStringGridCtrl->ResizeBrow();
}

// A form set in SkalForm wins over the owner, and the form found may in turn name another. The
// result is null if the owner is not a TzvForm; neuSkaliert takes that as not rescaled.
TzvForm* TzvBrow::GetSkalForm() {
    if (SkalForm) return SkalForm->GetSkalForm();
    if (auto* f = dynamic_cast<TzvForm*>(Owner())) return f->GetSkalForm();
    return nullptr;
}

int TzvBrow::brZHoehe() {
    TzvMouseGrid* g = BrowStringGridCtrl->BrowGridIsam;
    if (!g) return 0;
    const TFont alt = g->Canvas().Font;
    // The list's own font is put on the grid's canvas just for measuring. The old one has to come
    // back, since GridSetFontSettingsX reads its size from there.
    g->Canvas().Font = Font();
    const int h = g->Canvas().TextHeight("X");
    g->Canvas().Font = alt;
    return ToWinskal::Wert2ScreenX(h, GetSkalForm(), true);
}

int TzvBrow::brzBreite() {
    TzvMouseGrid* g = BrowStringGridCtrl->BrowGridIsam;
    if (!g) return 0;
    const TFont alt = g->Canvas().Font;
    // Borrowed and given back as in brZHoehe; the width is that of a single "X".
    g->Canvas().Font = Font();
    const int w = g->Canvas().TextWidth("X");
    g->Canvas().Font = alt;
    return ToWinskal::Wert2ScreenX(w, GetSkalForm(), true);
}

// ---- The list's part of a window's scaling ----------------------------------------------------------

// The DB grid grows with the window but keeps its fonts and row height.
void TzvBrow::ScaleGridInForm(int faktor) {
    TzvMouseDBGrid* dg = dbGrid();
    if (!dg || faktor <= 0) return;
    // Noted before ChangeScale, which may change all three.
    const int zeile = dg->DefaultRowHeight();
    const int groesse = dg->Font().Size();
    const int canvasGroesse = dg->Canvas().Font.Size();
    dg->ChangeScale(100, faktor);
    TFont f = dg->Font();
    f.SetSize(groesse);
    dg->SetFont(f);
    dg->Canvas().Font.SetSize(canvasGroesse);
    // Comes last, so that no effect of the font changes on the row height remains.
    dg->SetDefaultRowheightalt(zeile);
}

// Every column of the grid in use to the screen's resolution.
void TzvBrow::ScaleColWidthsInForm(int dpi) {
    // 96 dpi is the unscaled case: at 144 dpi a width of 100 becomes 150, fractions are cut off.
    // The present widths are the starting point, so a second call would scale them again. The
    // product is formed in 64 bits against overflow.
    for (int i = 0; i < GridColCount(); ++i)
        GridSetColwidths(i, static_cast<int>(static_cast<std::int64_t>(dpi) * GridColWidths(i, false, false) / 96), false,
                         false);
}

// ---- Mouse and popup items -----------------------------------------------------------------------------

void TzvBrow::BrowMouseWheel(TComponent* Sender, TShiftState Shift, int WheelDelta, TPoint MousePos, bool& Handled) {
    // A delta of 0 counts as down. The size of the delta is not passed on, so each event makes one
    // ToolbarKlick.
    if (WheelDelta <= 0) BrowMouseWheelDown(Sender, Shift, MousePos, Handled);
    else BrowMouseWheelUp(Sender, Shift, MousePos, Handled);
}

void TzvBrow::BrowMouseWheelDown(TComponent*, TShiftState, TPoint, bool& Handled) {
    if (Handled) return;
    ToolbarKlick(3);
    // Marks the event as dealt with, so that the default wheel handling does not move the list as
    // well.
    Handled = true;
}

void TzvBrow::BrowMouseWheelUp(TComponent*, TShiftState, TPoint, bool& Handled) {
    if (Handled) return;
    ToolbarKlick(2);
    Handled = true;
}

void TzvBrow::BrowGridOnMouseLeave(TComponent* Sender) {
    // HintLastRowCol is the cell last hovered over; an empty value means there is nothing to
    // redraw.
    if (vo5layout && !(HintLastRowCol == TbrRowCol{})) {
        if (TzvMouseGrid* g = BrowStringGridCtrl->BrowGridIsam) {
            // In "Details" the whole row is redrawn, in the other layouts just the cell. This has
            // to happen before the position is cleared.
            if (brLayout != ebrLayoutLang) g->InvalidateCell(HintLastRowCol.Col, HintLastRowCol.Row);
            else g->InvalidateRow(HintLastRowCol.Row);
        }
        HintLastRowCol = TbrRowCol{};
    }
    if (OnMouseLeave) OnMouseLeave(Sender);
}

void TzvBrow::BrowGridOnMouseEnter(TComponent* Sender) {
    if (OnMouseEnter) OnMouseEnter(Sender);
}

void TzvBrow::MenuItemallgDrawItem(TMenuItem* Sender, TCanvas& ACanvas, const TRect& ARect, bool Selected) {
    if (MenuDrawHook) {
        MenuDrawHook(Sender, ACanvas, ARect, Selected, GetSkalForm(), DatumZeichen);
        return;
    }
    TOwnerDrawState st;
    st.odSelected = Selected;
    st.odChecked = Sender && Sender->Checked;
    // The sort menu draws the item if it exists, else the view menu. MenuItemallgMeasureItem
    // chooses in the same way, so measured and drawn sizes come from the same menu.
    TPopupMenu* m = SortlistMenu ? SortlistMenu : AnsichtMenu;
    if (m) m->DrawItem(Sender, ACanvas, ARect, st);
}

void TzvBrow::MenuItemallgMeasureItem(TMenuItem* Sender, TCanvas& ACanvas, int& Width, int& Height) {
    if (MenuMeasureHook) {
        MenuMeasureHook(Sender, ACanvas, Width, Height, GetSkalForm());
        return;
    }
    TPopupMenu* m = SortlistMenu ? SortlistMenu : AnsichtMenu;
    if (m) m->MeasureItem(Sender, ACanvas, Width, Height);
}

// ---- Row marking ---------------------------------------------------------------------------------------

bool TzvBrow::internselect_markiert() { return Browinternselect->markiert(); }
int TzvBrow::internselect_anzmarkiert() { return Browinternselect->anzmarkiert(); }
bool TzvBrow::internselect_erste() { return Browinternselect->erste(); }
bool TzvBrow::internselect_naechste() { return Browinternselect->naechste(); }
bool TzvBrow::internselect_getDBFeld() { return Browinternselect->getDBFeld(); }
bool TzvBrow::internselect_istmarkiert_FindRef(std::int32_t aref) { return Browinternselect->istmarkiert_FindRef(aref); }
// Column first here, but row first in internselect_MarkiereAktuelleZeile. Both are int, so swapped
// arguments would compile unnoticed.
bool TzvBrow::internselect_istmarkiert_ColRow(int acol, int arow) {
    return Browinternselect->istmarkiert_ColRow(acol, arow);
}
void TzvBrow::internselect_ZeichneImg(TCanvas& acanvas, const TRect& LeftTop) {
    Browinternselect->ZeichneImg(acanvas, LeftTop);
}
void TzvBrow::ZeichneMarkierung(TCanvas& c, const TRect& rect) { internselect_ZeichneImg(c, rect); }

void TzvBrow::internselect_LoescheAlleMarker() {
    // Marks kept by the host are not touched, and OnInternselect is then not called either.
    if (internselect != eInternSelectIntern) return;
    Browinternselect->LoescheAlleMarker();
    // Told after the marks are gone, so the host sees the new state.
    if (OnInternselect) OnInternselect();
}

void TzvBrow::internselect_MarkiereAktuelleZeile(int ARow, int ACol, TMouseButton Button, TShiftState Shift) {
    Browinternselect->MarkiereAktuelleZeile(ARow, ACol, Button, Shift);
}
