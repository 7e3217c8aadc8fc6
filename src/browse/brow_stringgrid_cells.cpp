// The string-grid driver's cell side: column headers, the page rows written into the
// cells, cell painting through the look painter, the mouse, in-list editing and the
// answers the page browser asks for.
#include "browse/brow_stringgrid.h"

#include "base/messages.h"
#include "browse/zvbrow.h"
#include "kit/colours.h"
#include "kit/look.h"
#include "store/treiber.h"

#include <algorithm>

using namespace zv::vcl;

namespace {

// Every separator ends a piece and empty pieces are kept, so the result holds one piece more than
// there are separators: "a;;b" gives "a", "" and "b", "a;" gives "a" and "", and an empty string
// gives one empty piece. The result is never an empty vector.
std::vector<std::string> teile(const std::string& s, char trenner) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (true) {
        const auto p = s.find(trenner, start);
        out.push_back(s.substr(start, p == std::string::npos ? std::string::npos : p - start));
        if (p == std::string::npos) break;
        start = p + 1;
    }
    return out;
}

// Cuts control characters and blanks at both ends. The cast to unsigned matters: where char is
// signed, letters above 127 such as umlauts would be negative, count as smaller than a blank and
// be cut off too.
std::string getrimmt(const std::string& s) {
    std::size_t a = 0, e = s.size();
    while (a < e && static_cast<unsigned char>(s[a]) <= ' ') ++a;
    while (e > a && static_cast<unsigned char>(s[e - 1]) <= ' ') --e;
    return s.substr(a, e - a);
}

// The object slot of a cell serves as a flag here: address 1 stands for a marked row, nullptr for
// an unmarked one. The pointer leads to no object and must not be dereferenced or freed.
void* markierung(bool markiert) { return markiert ? reinterpret_cast<void*>(1) : nullptr; }

} // namespace

// ---- Header and footer ---------------------------------------------------------------------------

void TzvBrowStringGridCtrl::SetHeaderFooterPrim(const std::string& AHeader, const std::string& AFooter, bool start,
                                                const TCol2key& col2key, const TbrFormat& brFormat,
                                                const std::string& sFelder) {
    // With start set, columns are counted, sized and titled anew. Without it the widths stay as
    // they are, and only the stored header state and the visibility of the horizontal bar are
    // brought up to date.
    TKBrowser* b = seitenBrowser();
    if (!b || !b->UsedDriver) return;
    owner->brCol2Key = col2key;
    owner->brFormat = brFormat;
    FDFelder = sFelder;
    std::replace(FDFelder.begin(), FDFelder.end(), ' ', ',');
    owner->lwHeader = AHeader;
    if (TzvMouseGrid* g = BrowGridIsam) {
        g->Canvas().Font = owner->Font();
        const int W = g->Canvas().TextWidth("X");
        std::vector<std::string> titel = teile(AHeader, ';');
        // A header closed by a separator does not get a column for the empty piece behind it:
        // "Call;Name;" makes two titles. A header that is empty altogether keeps its one piece, so
        // that one data column remains.
        if (titel.size() > 1 && titel.back().empty()) titel.pop_back();
        const int FC = g->FixedCols();
        const bool lang = owner->brLayout == ebrLayoutLang;
        if (start) g->SetColCount(std::max(FC + static_cast<int>(titel.size()), FC + 1));
        // Sum collects what the titled columns take up: five pixels to begin with, then each width
        // and its grid line. The rest of the client width is worked out from it below.
        int Sum = 5;
        for (std::size_t k = 0; k < titel.size(); ++k) {
            const int i = FC + static_cast<int>(k);
            if (i >= g->ColCount()) break;
            int breite = g->ColWidths(i);
            if (start) {
                // Room for the title and one more character: a title of 4 characters with an X 8
                // pixels wide gives (4 + 1) * 8 = 40 pixels.
                const int normal = (static_cast<int>(titel[k].size()) + 1) * W;
                // Widths asked from the host count in the long layout only. In the other layouts,
                // or without that event, the title decides, unless the long layout finds a
                // recorded width.
                if (!owner->OnBrowColWidths || !lang) {
                    breite = normal;
                    // Recorded widths by key number 1..60 and column from 0.
                    const std::size_t key = b->KeyNr;
                    if (lang && key >= 1 && key <= owner->RegArr.Spalten.size() &&
                        static_cast<std::size_t>(i) < owner->RegArr.Spalten[key - 1].size()) {
                        const int gespeichert = owner->RegArr.Spalten[key - 1][static_cast<std::size_t>(i)];
                        // 0 means that nothing was recorded for this column. A width that would
                        // fill the whole grid or more is passed over as well, and the title's
                        // width stands.
                        if (gespeichert > 0 && gespeichert < g->Width()) breite = gespeichert;
                    }
                } else {
                    // The host's events count data columns from 1, whereas i counts grid columns
                    // from 0 with the fixed ones: with one fixed column, grid column 1 is asked
                    // for as 1. An answer of 0 leaves the width to the title.
                    breite = owner->OnBrowColWidths(i + 1 - FC);
                    if (breite == 0) breite = normal;
                }
                // The minimum comes last, so that it also raises a recorded width or one the host
                // has just given.
                if (lang && owner->OnBrowColMinWidths) breite = std::max(breite, owner->OnBrowColMinWidths(i + 1 - FC));
                g->SetColWidths(i, breite);
                g->SetCells(i, 0, titel[k]);
            }
            Sum += breite + g->GridLineWidth();
        }
        // What is left of the width goes to the last column: with 600 pixels of client width and a
        // Sum of 520 it grows by 80. This happens on start only, so scrolling sideways does not
        // change a width.
        if (start && lang && Sum < g->ClientWidth()) {
            const int letzte = g->ColCount() - 1;
            g->SetColWidths(letzte, g->ColWidths(letzte) + g->ClientWidth() - Sum);
        }
        // Total includes the fixed columns but no grid lines. In the long layout the bar shows
        // when the columns do not fit and there is more than one; otherwise it depends on the
        // layout alone and is hidden for the icons.
        int Total = 0;
        for (int c = 0; c < g->ColCount(); ++c) Total += g->ColWidths(c);
        if (TScrollBar* h = owner->HorizScrollBar_) {
            if (lang) h->SetVisible(g->ClientWidth() < Total && g->ColCount() > 1);
            else h->SetVisible(owner->brLayout != ebrLayoutIcons);
        }
    }
    // A footer made of the single byte FE is treated like an empty one, so that byte never reaches
    // lwFooter.
    owner->lwFooter = AFooter.empty() || AFooter == std::string(1, '\xFE') ? std::string() : AFooter;
}

// Hands the list's own header state back to SetHeaderFooterPrim without start. The arguments refer
// to the very fields that call assigns, which works because each is assigned to itself; changing
// one of them earlier in that method would change its argument as well.
void TzvBrowStringGridCtrl::BrowGridTopLeftChanged(TComponent*) {
    TzvMouseGrid* g = BrowGridIsam;
    if (!g) return;
    if (g->LeftCol() != _LastLeftCol && owner->brLayout == ebrLayoutLang)
        SetHeaderFooterPrim(owner->lwHeader, owner->lwFooter, false, owner->brCol2Key, owner->brFormat, FDFelder);
    // Remembered in every layout, also where the header is not renewed, so that the next
    // comparison starts from the place the view really has.
    _LastLeftCol = g->LeftCol();
    // Whatever moved the view sideways, the bar follows it.
    UpdateHorizScrollbar();
}

// ---- Rows into cells -------------------------------------------------------------------------------

void TzvBrowStringGridCtrl::DisplayRow(std::uint16_t I, bool Inverse) {
    // Page rows count from 1 to kBrowScreenRows; 0 and anything beyond are ignored. With Inverse
    // the grid's current cell moves to the row first, and the text is written in either case.
    TKBrowser* b = seitenBrowser();
    TzvMouseGrid* g = BrowGridIsam;
    if (!b || !g || I == 0 || I > kBrowScreenRows) return;
    if (Inverse) {
        // In the long layout one record fills one grid row, so the place follows from the fixed
        // rows: with one head row, page row 3 is grid row 3 + 1 - 1 = 3. The two-line layout moves
        // no cell here.
        if (owner->brLayout == ebrLayoutLang) {
            if (I + g->FixedRows() - 1 < g->RowCount() && g->Row() != I + g->FixedRows() - 1)
                g->SetRow(I + g->FixedRows() - 1);
        } else if (owner->brLayout == ebrLayoutKurz || owner->brLayout == ebrLayoutIcons) {
            // Several records share a grid row in these layouts, so both row and column come from
            // the mapping. Both are checked against the grid first, because the page may map to
            // cells it does not have.
            const TbrRowCol rc = DSRow2RowCol(I);
            if (rc.Row < g->RowCount() && rc.Col < g->ColCount()) {
                if (g->Row() != rc.Row) g->SetRow(rc.Row);
                if (g->Col() != rc.Col) g->SetCol(rc.Col);
            }
        }
    }
    WriteStringOut(b->BSA[I].Row, I);
}

// Each cell is compared before it is set, so that a page that has hardly changed does not rewrite
// its cells. The result is 0 on every path and carries no information.
std::uint16_t TzvBrowStringGridCtrl::WriteStringOut(const std::string& S, std::uint16_t LineNr) {
    TKBrowser* b = seitenBrowser();
    TzvMouseGrid* g = BrowGridIsam;
    if (!b || !g || LineNr == 0 || LineNr > kBrowScreenRows) return 0;
    TbrRowCol rc = DSRow2RowCol(LineNr);
    const bool lang = owner->brLayout == ebrLayoutLang || owner->brLayout == ebrLayoutZweizeilig;
    // In the layouts that use the whole row, the text starts in the first data column, whatever
    // column the mapping gives.
    if (lang) rc.Col = static_cast<std::uint16_t>(g->FixedCols());
    if (rc.Row >= g->RowCount() || rc.Col >= g->ColCount()) return 0;
    const std::int32_t ref = b->BSA[LineNr].Ref;
    // A reference of 0 stands for a page row without a record, which is therefore never looked up
    // among the marked ones.
    const bool markiert = ref != 0 && owner->FindeSelectRow(ref);
    if (S.empty()) {
        if (lang) {
            // An empty text clears the whole row from column 0 on. The flags go with the texts,
            // otherwise the mark of the record shown here before would stay on an empty row.
            for (int c = 0; c < g->ColCount(); ++c) {
                if (!g->Cells(c, rc.Row).empty()) g->SetCells(c, rc.Row, "");
                g->SetObjects(c, rc.Row, nullptr);
            }
        } else {
            if (!g->Cells(rc.Col, rc.Row).empty()) g->SetCells(rc.Col, rc.Row, "");
            g->SetObjects(rc.Col, rc.Row, nullptr);
        }
        return 0;
    }
    if (!lang) {
        g->SetObjects(rc.Col, rc.Row, markierung(markiert));
        if (g->Cells(rc.Col, rc.Row) != S) g->SetCells(rc.Col, rc.Row, S);
        return 0;
    }
    const int letzte = g->ColCount() - 1;
    if (!g->Cells(letzte, rc.Row).empty()) g->SetCells(letzte, rc.Row, "");
    g->SetObjects(letzte, rc.Row, nullptr);
    int c = rc.Col;
    for (const std::string& teil : teile(S, ';')) {
        // Pieces beyond the last column are dropped: a text of six pieces in a grid with four data
        // columns shows the first four.
        if (c > letzte) break;
        if (g->Cells(c, rc.Row) != teil) g->SetCells(c, rc.Row, teil);
        g->SetObjects(c, rc.Row, markierung(markiert));
        ++c;
    }
    return 0;
}

// ---- Painting ------------------------------------------------------------------------------------------

bool TzvBrowStringGridCtrl::isCurRowCol_(std::uint16_t Arow, std::uint16_t ACol) const {
    // Where a record fills a grid row, all cells of that row count as current. In the short and
    // icon layouts neighbouring cells belong to other records, so the column has to match too.
    TKBrowser* b = seitenBrowser();
    if (!b) return false;
    const TbrRowCol rc = DSRow2RowCol(b->CurDSRow());
    if (rc.Row != Arow) return false;
    return owner->brLayout == ebrLayoutKurz || owner->brLayout == ebrLayoutIcons ? rc.Col == ACol : true;
}

bool TzvBrowStringGridCtrl::IsMouseOverRowCol_(std::uint16_t Arow, std::uint16_t Acol) const {
    // HintLastRowCol is kept by BrowGridMouseMove, which changes it over data rows only. While the
    // mouse is on the head, the data row it last touched still counts.
    const TbrRowCol& m = owner->HintLastRowCol;
    if (m.Row != Arow) return false;
    return owner->brLayout == ebrLayoutKurz || owner->brLayout == ebrLayoutIcons ? m.Col == Acol : true;
}

void TzvBrowStringGridCtrl::BrowGridOnDrawCell(TComponent*, int Col, int Row, const TRect& Rect,
                                               const TGridDrawState&) {
    TzvMouseGrid* g = BrowGridIsam;
    if (!g || g->DefaultDrawing || !seitenBrowser()) return;
    if (Row < g->FixedRows()) {
        // The head's row grows with the list's font scale as its rows do, so that its text
        // stays whole.
        ToLayout::ZeichneGridHeaderRowVo5(g, owner->GetCol2CurKeyVis(Col), Rect, Col, owner->FBitmap, owner->vbitmap,
                                          owner->FScale > 0 ? owner->FScale : 1.0);
        return;
    }
    const auto r = static_cast<std::uint16_t>(Row), c = static_cast<std::uint16_t>(Col);
    // From here on the cell belongs to a data row. Everything outside the current record is
    // painted and left here, so the code below deals with the current row or cell alone.
    if (!isCurRowCol_(r, c)) {
        ToLayout::ZeichneGridRowVo5(g, Rect, Row, Col, owner->FBitmap, owner->vbitmap, false, IsMouseOverRowCol_(r, c),
                                    false, false, false, 0, 0, 0, 0, 0, 0, std::string(), true, 0);
        return;
    }
    // While editing, the current row is painted here and not by the look painter. A column the
    // host refuses for editing, asked by its trimmed title from row 0, turns red with white text;
    // the others get a light tint with black text.
    if (GetEditorModus()) {
        // Colour values hold blue, green and red from the high byte down, so this is a light red.
        TColor farbe = 0x00D5D5FF;
        if (owner->OnBrowTextSelectCell &&
            !owner->OnBrowTextSelectCell(g, Col, Row, getrimmt(g->Cells(Col, 0))))
            farbe = clRed;
        TCanvas& cv = g->Canvas();
        cv.Brush = {farbe, TBrushStyle::bsSolid};
        cv.FillRect(Rect);
        cv.Font.Color = farbe == clRed ? clWhite : clBlack;
        const TRect text{Rect.Left, Rect.Top, Rect.Right - 2, Rect.Bottom};
        // A clear brush lets the text stand on the ground just filled. The canvas is shared by all
        // cells, so the solid style is put back afterwards.
        cv.Brush.Style = TBrushStyle::bsClear;
        cv.TextRect(text, Rect.Left + 5, Rect.Top + 2, g->Cells(Col, Row));
        cv.Brush.Style = TBrushStyle::bsSolid;
        return;
    }
    ToLayout::ZeichneGridRowVo5(g, Rect, Row, Col, owner->FBitmap, owner->vbitmap, true, IsMouseOverRowCol_(r, c),
                                false, false, false, 0, 0, 0, 0, 0, 0, std::string(), true, 0);
}

// ---- Mouse ----------------------------------------------------------------------------------------------

void TzvBrowStringGridCtrl::BrowGridMouseMove(TComponent*, TShiftState Shift, int X, int Y) {
    TzvMouseGrid* g = BrowGridIsam;
    if (!g || !owner->CanCallLowBrowser()) return;
    // The hint is switched off before anything else, so that none of the early returns below
    // leaves the hint of the former cell standing.
    g->SetShowHint(false);
    if (X < 0 || Y < 0 || X >= g->ClientWidth() || Y >= g->ClientHeight()) return;
    int c = -1, r = -1;
    g->MouseToCell(X, Y, c, r);
    if (c < 0 || r < 0) return;
    const bool kurz = owner->brLayout == ebrLayoutKurz || owner->brLayout == ebrLayoutIcons;
    // The rubber band follows the held left button.
    if (Shift.left) owner->Browinternselect->BandZiehen(X, Y);
    if (r < g->FixedRows()) {
        // A head cell with a sort key shows the hand. The return is needed because the end of the
        // method sets the default cursor.
        if (owner->brLayout == ebrLayoutLang && owner->GetCol2KeyVis(c) >= 0) {
            g->SetCursor(TCursor::crHandPoint);
            return;
        }
    } else {
        const std::string& text = g->Cells(c, r);
        g->SetHint(text);
        g->Canvas().Font = g->Font();
        // A hint appears only where the text is wider than its column, and not in the short and
        // icon layouts. The canvas gets the grid's font first, since painting may have left
        // another one in it and the measured width would be wrong.
        g->SetShowHint(!kurz && g->Canvas().TextWidth(text) > g->ColWidths(c));
        const TbrRowCol neu{static_cast<std::uint16_t>(r), static_cast<std::uint16_t>(c)};
        if (!(neu == owner->HintLastRowCol)) {
            const TbrRowCol alt = owner->HintLastRowCol;
            // Stored before the cells are invalidated: painting asks IsMouseOverRowCol_, which
            // must already answer for the new place, or the old row would be drawn as hovered
            // again.
            owner->HintLastRowCol = neu;
            if (ToLayout::layoutVo5()) {
                if (!kurz) {
                    // The whole row is highlighted here, so moving along the same row needs no
                    // repaint.
                    if (alt.Row != neu.Row) {
                        g->InvalidateRow(alt.Row);
                        g->InvalidateRow(neu.Row);
                    }
                } else {
                    g->InvalidateCell(alt.Col, alt.Row);
                    g->InvalidateCell(neu.Col, neu.Row);
                }
            }
        }
    }
    g->SetCursor(TCursor::crDefault);
}

void TzvBrowStringGridCtrl::BrowGridMouseDown(TComponent*, TMouseButton Button, TShiftState Shift, int X, int Y) {
    TzvMouseGrid* g = BrowGridIsam;
    TKBrowser* b = seitenBrowser();
    if (!g || !b || !owner->CanCallLowBrowser() || b->SperreNachUebernahme) return;
    if (X < 0 || Y < 0 || X >= g->ClientWidth() || Y >= g->ClientHeight()) return;
    int c = -1, r = -1;
    g->MouseToCell(X, Y, c, r);
    if (c < 0 || r < 0) return;
    if (r < g->FixedRows()) {
        // A click on a sortable header chooses that sort order.
        if (Button == TMouseButton::mbLeft && owner->brLayout == ebrLayoutLang) {
            const int i = owner->GetCol2KeyVis(c);
            if (i >= 0) owner->ResetBrow(static_cast<std::uint8_t>(i), 0, "", "", true, true);
        }
        // A click on the head ends here for every button, so it neither chooses a row nor opens
        // the row menu.
        return;
    }
    if (r < g->RowCount()) {
        owner->Browinternselect->MausDruckAufZeile(r, c, Button, Shift, X, Y);
        beideBalken();
        if (Button == TMouseButton::mbRight && owner->brRowMenue && owner->brRowMenue->Items()->Count() > 0) {
            // The mouse position is relative to the grid, while the menu is placed in screen
            // coordinates.
            const TPoint p = g->ClientToScreen({X, Y});
            owner->brRowMenue->Popup(p.X, p.Y);
        }
        InvalidateBrowserScreen(false);
    }
}

// ---- In-list editing --------------------------------------------------------------------------------------

void TzvBrowStringGridCtrl::UmschaltungEditMode(bool anaus) {
    TzvMouseGrid* g = BrowGridIsam;
    if (!g) return;
    // A grid with goRowSelect on does not open its cell editor, so the two modes exclude each
    // other and are switched together.
    if (anaus) {
        g->Options.goRowSelect = false;
        g->Options.goEditing = g->Options.goAlwaysShowEditor = true;
    } else {
        g->Options.goEditing = g->Options.goAlwaysShowEditor = false;
        g->Options.goRowSelect = true;
    }
    g->Invalidate();
}

// The grid option itself is the record of the edit mode; there is no flag beside it. Changing
// goAlwaysShowEditor elsewhere therefore also changes the painting of the current row and the
// check on selecting cells.
bool TzvBrowStringGridCtrl::GetEditorModus() const { return BrowGridIsam && BrowGridIsam->Options.goAlwaysShowEditor; }

// The host is told only about cells of the current record. The handler gets a constant copy, so
// Value leaves this method as it came in.
void TzvBrowStringGridCtrl::BrowGridOnTextInZelle(TComponent* Sender, int ACol, int ARow, std::string& Value) {
    if (owner->OnBrowTextinZelle && isCurRowCol_(static_cast<std::uint16_t>(ARow), static_cast<std::uint16_t>(ACol)) &&
        owner->iAktueller()) {
        const std::string kopie = Value;
        owner->OnBrowTextinZelle(Sender, ACol, ARow, kopie);
    }
}

void TzvBrowStringGridCtrl::BrowGridOnTextEditMask(TComponent* Sender, int ACol, int ARow, std::string& Value) {
    // The mask handed back is empty in every case, and the handler, where it is called, gets an
    // empty text as well.
    Value.clear();
    if (owner->OnBrowTextEditmask && isCurRowCol_(static_cast<std::uint16_t>(ARow), static_cast<std::uint16_t>(ACol)) &&
        owner->iAktueller()) {
        const std::string kopie = Value;
        owner->OnBrowTextEditmask(Sender, ACol, ARow, kopie);
    }
}

void TzvBrowStringGridCtrl::BrowGridOnTextausZelle(TComponent* Sender, int ACol, int ARow, const std::string& Value) {
    if (!owner->OnBrowTextausZelle) return;
    // Reset before the handler runs and also when the cell is not the current one, so that no
    // state from an earlier cell is carried over.
    owner->TextausZelleChanged = false;
    if (isCurRowCol_(static_cast<std::uint16_t>(ARow), static_cast<std::uint16_t>(ACol)))
        owner->OnBrowTextausZelle(Sender, ACol, ARow, Value);
}

void TzvBrowStringGridCtrl::BrowGridOnTextSelectCell(TComponent* Sender, int ACol, int ARow, bool& CanSelect) {
    // Any cell may be selected unless the edit mode is on and the host has a say in it.
    CanSelect = true;
    if (GetEditorModus() && owner->OnBrowTextSelectCell && BrowGridIsam)
        CanSelect = owner->OnBrowTextSelectCell(Sender, ACol, ARow, getrimmt(BrowGridIsam->Cells(ACol, 0)));
}

// ---- Answers for the page browser ---------------------------------------------------------------------------

bool TzvBrowStringGridCtrl::HatFilter() const { return static_cast<bool>(owner->OnPerformFilter); }

// A row with a status other than 0 shows the fixed text for unreadable rows and answers 1. The
// host is not asked then, as it would build a text from a record that was not read.
int TzvBrowStringGridCtrl::BuildRow(RowRec& RR) {
    if (RR.Status != 0) {
        RR.Row = kZeileNichtLesbar;
        return 1;
    }
    if (owner->OnBuildRow) owner->OnBuildRow(RR);
    return 0;
}

int TzvBrowStringGridCtrl::PerformFilter(RowRec& RR, bool& UseIt) {
    // Preset to true, so that without a filter each row is kept. The bool the handler returns is
    // not looked at; only UseIt decides.
    UseIt = true;
    if (owner->OnPerformFilter) owner->OnPerformFilter(RR, UseIt);
    return 0;
}

// The event is optional, and calling an empty std::function throws, hence the test before the
// call.
int TzvBrowStringGridCtrl::PreCompletePage() {
    if (owner->OnPreCompletePage) owner->OnPreCompletePage();
    return 0;
}

int TzvBrowStringGridCtrl::PostCompletePage() {
    if (owner->OnPostCompletePage) owner->OnPostCompletePage();
    return 0;
}

// ---- Offered without a caller -------------------------------------------------------------------------------

std::uint8_t TzvBrowStringGridCtrl::iDatensatz() {
    // Answers 0 for no error, 1 when the key exists already or was changed or deleted meanwhile,
    // and 2 for everything else. For 1 and 2 the message has already been shown when the caller
    // gets the answer.
    switch (TdbTreiber::trFehlerArt()) {
    case 0: return 0;
    case 3: ToMessages::zvFehler("Schlüssel ist schon vorhanden"); return 1;
    case 4: ToMessages::zvFehler("Schlüssel wurde zwischenzeitlich geändert"); return 1;
    case 5: ToMessages::zvFehler("Schlüssel wurde zwischenzeitlich gelöscht"); return 1;
    case 8: ToMessages::zvFehler("Fileblock existiert nicht"); return 2;
    default:
        ToMessages::zvFehler(TdbTreiber::trFehlerklasse() == 2 ? "Fileblock ist gelockt" : "Undefinierter Fehler");
        return 2;
    }
}

void TzvBrowStringGridCtrl::SelektiereCurrentRow(bool weiter) {
    TKBrowser* b = seitenBrowser();
    if (!b) return;
    // A reference into the page, not a copy: the text built below lands in the page's own entry,
    // from which DisplayRow then reads it.
    RowRec& rr = b->BSA[b->CurDSRow()];
    bool match = false;
    b->GetRowMatchingRec(this, rr, false, true, match);
    b->BuildRow(rr, this);
    rr.RowBuilt = false;
    rr.RowModified = false;
    DisplayRow(b->CurDSRow(), true);
    if (weiter) Linedown();
}

void TzvBrowStringGridCtrl::PositioniereVertScrollbar(std::uint8_t keynr, const TKeyStr& aKey_) {
    TKBrowser* b = seitenBrowser();
    TScrollBar* bar = owner->VertScrollBar_;
    TdbTreiber* t = b ? b->UsedDriver : nullptr;
    if (!t || !t->trIstIsam() || !bar) return;
    // The search works on a copy of the key, and the estimate below uses key and ref as the search
    // left them. If nothing is found, the bar stays untouched.
    std::string key(aKey_.view());
    int ref = 0;
    if (!t->trFindKeyAndRef(keynr, ref, key, 1)) return;
    const std::int32_t n = t->trUsedRecs();
    std::uint16_t pos = 0;
    // The scale is a 16-bit number, so the record count is limited first: 100000 records are
    // estimated on a scale of 65535, and a negative count becomes 0.
    t->trGeschaetztePos(keynr, pos, static_cast<std::uint16_t>(std::clamp(n, 0, 65535)), key, ref);
    // Position and maximum are raised to the new minimum where they lie below it, because a scroll
    // bar needs its minimum to be no greater than either.
    bar->SetParams(std::max<int>(bar->Position(), pos), pos, std::max<int>(bar->Max(), pos));
}
