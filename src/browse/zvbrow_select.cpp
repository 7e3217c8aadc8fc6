// The built-in row marking of the browse list over the string grid and the DB grid:
// marks by record reference, the walk for the hosts, marking by click mode and Shift
// range, and the rubber band.
#include "browse/zvbrow_select.h"

#include "base/strings.h"
#include "browse/brow_dbgrid.h"
#include "browse/zvbrow.h"
#include "kit/colours.h"
#include "store/dbbase.h"
#include "store/treiber.h"

#include <algorithm>

using namespace zv::vcl;

TzvBrowSelect::~TzvBrowSelect() { band_.reset(); }

bool TzvBrowSelect::dbGrid() const { return owner->BrowDBGridCtrl && owner->getBrowGridTyp() == eGridDB_; }

TStringGrid* TzvBrowSelect::grid() const {
    if (dbGrid()) return owner->BrowDBGridCtrl->BrowGridDB;
    return owner->BrowStringGridCtrl->BrowGridIsam;
}

// Answers 0 wherever a cell shows no record: outside the grid, left of the first data column, on
// an inactive data set or past the last filled row. istmarkiert_ and markiere_Current both ignore
// 0, so callers need no check of their own.
std::int32_t TzvBrowSelect::refInZelle(int col, int row) const {
    if (col < 0 || row < 0) return 0;
    if (dbGrid()) {
        const TzvMouseDBGrid* g = owner->BrowDBGridCtrl->BrowGridDB;
        const TLiveTable* t = owner->BrowDBGridCtrl->GetDataSet();
        if (!g || !t || !t->Active() || col < g->IndicatorOffset()) return 0;
        return static_cast<std::int32_t>(t->RefOf(g->RecordOfRow(row)));
    }
    const TKBrowser* b = owner->PBrowser.get();
    if (!b) return 0;
    const std::uint16_t d =
        owner->BrowStringGridCtrl->RowCol2DSRow_(static_cast<std::uint16_t>(row), static_cast<std::uint16_t>(col));
    // BSA is used from index 1, and d must pass both the array limit and the last filled row
    // before it may serve as an index.
    if (d < 1 || d > kBrowScreenRows || d > b->LastDSRow()) return 0;
    return b->BSA[d].Ref;
}

// The list, the hash and the counter describe the same marks and must be emptied together. The
// rule between them: each platz_ entry names the slot that holds its reference, and positive_
// equals the number of entries.
void TzvBrowSelect::leere() {
    internselectarray.clear();
    platz_.clear();
    positive_ = 0;
}

// The size of internselectarray would be too high here, because unmarked rows leave a 0 slot
// behind.
int TzvBrowSelect::anzmarkiert() const { return static_cast<int>(positive_); }

// A single mark is compared with the table object's work record, which reload_ brings up to date
// first. Without a table object there is nothing to compare with, so the single mark counts.
bool TzvBrowSelect::markiert() {
    if (positive_ >= 2) return true;
    if (positive_ == 0) return false;
    TdbBase* db = owner->dbFeld;
    if (!db) return true;
    db->reload_(true, true, false);
    // positive_ is exactly 1 at this point, so the search must find an entry and the result can be
    // dereferenced without a test against end().
    const auto einziger = std::find_if(internselectarray.begin(), internselectarray.end(),
                                       [](std::int32_t r) { return r > 0; });
    return *einziger != db->getWorkRefNr();
}

// Puts the cursor on the first slot in use. With the slots {0, 0, 12} it stops at index 2; with no
// mark it stays at -1, which getDBFeld and setMarker reject.
bool TzvBrowSelect::erste() {
    internselect_zaehler = -1;
    for (std::size_t i = 0; i < internselectarray.size(); ++i)
        if (internselectarray[i] > 0) {
            internselect_zaehler = static_cast<int>(i);
            break;
        }
    return internselect_zaehler != -1;
}

// On failure the cursor stays on the last mark found, so getDBFeld still works after the walk has
// ended. From a cursor of -1 the search begins at slot 0, just as erste does.
bool TzvBrowSelect::naechste() {
    for (std::size_t i = static_cast<std::size_t>(internselect_zaehler + 1); i < internselectarray.size(); ++i)
        if (internselectarray[i] > 0) {
            internselect_zaehler = static_cast<int>(i);
            return true;
        }
    return false;
}

bool TzvBrowSelect::getDBFeld() {
    if (internselect_zaehler < 0 || internselect_zaehler >= static_cast<int>(internselectarray.size())) return false;
    const std::int32_t ref = internselectarray[static_cast<std::size_t>(internselect_zaehler)];
    // The slot can have become 0 since the cursor reached it, when the row was unmarked during the
    // walk.
    if (ref == 0 || !owner->dbFeld) return false;
    return owner->dbFeld->FindByRef(ref);
}

// The cursor is a place in the list, not a reference: the row it stands on is the
// reference stored there.
void TzvBrowSelect::setMarker(bool markiert) {
    if (internselect_zaehler < 0 || internselect_zaehler >= static_cast<int>(internselectarray.size())) return;
    const std::int32_t ref = internselectarray[static_cast<std::size_t>(internselect_zaehler)];
    // Unmarking here keeps the walk valid: the slot turns to 0 and the later ones keep their
    // places. If it was the last mark, the list is emptied and the range check above catches the
    // old cursor. A freed slot has lost its reference, so true cannot mark it again.
    if (ref > 0) markiere_Current(ref, markiert ? 1 : 0);
}

// The Shift anchor in internSelectkeystr_ is kept, and OnInternselect is not called.
void TzvBrowSelect::LoescheAlleMarker() {
    internselect_zaehler = -1;
    leere();
}

bool TzvBrowSelect::istmarkiert_(std::int32_t aref) const { return aref > 0 && platz_.count(aref) != 0; }

bool TzvBrowSelect::istmarkiert_ColRow(int acol, int arow) const { return istmarkiert_(refInZelle(acol, arow)); }

// Slots are zeroed, not removed, because the hash stores their indices. Marking 7, 9, 12 and
// unmarking 9 gives {7, 0, 12} with 12 still at index 2; marking 9 again appends it at index 3.
// OnInternselect runs only when a mark was really set or removed.
void TzvBrowSelect::markiere_Current(std::int32_t aref, std::uint8_t wie) {
    if (aref <= 0) return;
    if (auto it = platz_.find(aref); it != platz_.end()) {
        if (wie == 1) return;
        internselectarray[it->second] = 0;
        platz_.erase(it);
        --positive_;
        // With the last mark gone, the free slots are dropped as well, so the list does not keep
        // growing over many mark and unmark rounds.
        if (positive_ == 0) leere();
        if (owner->OnInternselect) owner->OnInternselect();
        return;
    }
    if (positive_ == 0) leere();
    if (wie == 0) return;
    // Free slots are taken again only when the list is refilled; appending keeps the
    // order in which rows were marked.
    platz_.emplace(aref, internselectarray.size());
    internselectarray.push_back(aref);
    ++positive_;
    if (owner->OnInternselect) owner->OnInternselect();
}

// Target key and reference are read first, because finding the anchor later moves the same table
// object to another record.
void TzvBrowSelect::AddSelectRow_Current(int Mode) {
    TdbBase* db = owner->dbFeld;
    if (owner->GetCurrentRec() != 0 || !db) return;
    const auto k = static_cast<std::uint8_t>(owner->GetCurrentKeyNr());
    db->reloadRef(owner->GetCurrentDatRef());
    const std::string zielKey = db->getCurrentKeyStr(k);
    const std::int32_t zielRef = db->getWorkRefNr();
    // The old anchor has to be saved before the next line replaces it. The replacement happens in
    // every mode, even 0, so each press sets the start of the next Shift range, and a second Shift
    // press continues from the end of the first.
    const std::string anker = ToStrings::KeyStr2Str(internSelectkeystr_);
    internSelectkeystr_ = ToStrings::Str2KeyStr(db->getHauptKeyStr());
    switch (Mode) {
    case 0: return;
    case 1: markiere_Current(zielRef, 2); return;
    case 3: markiere_Current(zielRef, 1); return;
    case 4: markiere_Current(zielRef, 0); return;
    default: break;
    }
    // A Shift range: from the previous anchor to the current row, both ends included,
    // walked along the list's key.
    if (anker.empty() || !db->FindWithHauptKeyStr(anker)) return;
    TdbTreiber* h = db->getDB();
    std::int32_t ref = db->getWorkRefNr();
    std::string ks = db->getCurrentKeyStr(k);
    // The anchor row is marked here because the walk below begins with a step away from it.
    markiere_FindRef(ref, 1);
    if (ref == zielRef || !h) return;
    // The direction by the places in the key order (text order where there are none).
    const int platzAnker = h->trKeyPlatz(k, ks, ref), platzZiel = h->trKeyPlatz(k, zielKey, zielRef);
    // With places 12 for the anchor and 5 for the target, vor is false and the walk goes backwards
    // through trPrevKey.
    const bool vor = platzAnker >= 0 && platzZiel >= 0 ? platzAnker < platzZiel
                                                         : ToStrings::strCmp(ks, zielKey) < 0;
    // The steps start from the anchor's entry in the list's key.
    int r = ref;
    if (!h->trFindKeyAndRef(k, r, ks, 0)) return;
    while (vor ? h->trNextKey(k, r, ks) : h->trPrevKey(k, r, ks)) {
        // Marking with 1 instead of toggling leaves rows of the range that were marked before as
        // they are.
        markiere_FindRef(r, 1);
        if (r == zielRef) break;
    }
}

bool TzvBrowSelect::GetSelectRow() {
    TdbBase* db = owner->dbFeld;
    if (owner->GetCurrentRec() != 0 || !db) return false;
    db->reloadRef(owner->GetCurrentDatRef());
    return istmarkiert_FindRef(db->getWorkRefNr());
}

void TzvBrowSelect::MarkiereAktuelleZeile(int arow, int acol, TMouseButton Button, TShiftState Shift) {
    if (owner->EditorModus()) return;
    const bool db = dbGrid();
    TKBrowser* b = owner->PBrowser.get();
    if (db) {
        // The row's record becomes the data set's current one.
        TzvMouseDBGrid* g = owner->BrowDBGridCtrl->BrowGridDB;
        TLiveTable* t = owner->BrowDBGridCtrl->GetDataSet();
        if (!g || !t || !t->Active()) return;
        const int rec = g->RecordOfRow(arow);
        if (rec < 1) return;
        t->SetRecNo(rec);
    } else {
        TzvMouseGrid* g = owner->BrowStringGridCtrl->BrowGridIsam;
        if (!g || !b) return;
        g->SetRow(arow);
        // In these two layouts one grid row holds several records side by side, so the column is
        // needed to select one.
        if (owner->brLayout == ebrLayoutKurz || owner->brLayout == ebrLayoutIcons) g->SetCol(acol);
        const std::uint16_t d = owner->BrowStringGridCtrl->RowCol2DSRow_(static_cast<std::uint16_t>(arow),
                                                                         static_cast<std::uint16_t>(acol));
        if (d == 0 || d > b->LastDSRow()) return;
        b->SetCurDSRow(d);
    }
    const bool intern = owner->internselect == eInternSelectIntern;
    int mode = 0;
    // Ctrl wins over Shift. A right press in the built-in mode gives 0 in the DB grid, which moves
    // only the anchor, but 3 in the string grid, which marks the row.
    if (Shift.ctrl || (Button == TMouseButton::mbRight && !intern)) mode = 1;
    else if (Shift.shift) mode = 2;
    else if (Button == TMouseButton::mbRight && db) mode = 0;
    else if (intern) mode = 3;
    owner->AddSelectRow_Current(mode);
    if (db) {
        owner->BrowDBGridCtrl->BrowGridDB->Invalidate();
        return;
    }
    if (Button == TMouseButton::mbRight) owner->GetSelectRow();
    // b cannot be null here: the string grid branch above has returned in that case.
    owner->BrowStringGridCtrl->DisplayRow(b->CurDSRow(), true);
}

void TzvBrowSelect::MausDruckAufZeile(int arow, int acol, TMouseButton Button, TShiftState Shift, int x, int y) {
    const bool intern = owner->internselect == eInternSelectIntern;
    const bool links = intern && Button == TMouseButton::mbLeft && !Shift.ctrl && !Shift.shift && !Shift.alt;
    // A press on a marked row keeps the marks: they are what a drag carries.
    const bool aufMarke = links && !Shift.dbl && istmarkiert_ColRow(acol, arow);
    if (links && !aufMarke) owner->internselect_LoescheAlleMarker();
    MarkiereAktuelleZeile(arow, acol, Button, Shift);
    if (intern && Button == TMouseButton::mbLeft && !owner->EditorModus()) ErstelleImg(x, y, Shift);
    owner->ZiehenBeimDruck(aufMarke, Button, Shift);
}

void TzvBrowSelect::BandZiehen(int x, int y) {
    if (!band_) return;
    int cl = 0, rt = 0, cr = 0, rb = 0;
    // Delivers the cells of the band as it was before this move and then stores the new band;
    // MarkiereUnterMaus needs both to see which cells the band has left.
    ImgSetBounds(x, y, cl, rt, cr, rb);
    MarkiereUnterMaus(cl, rt, cr, rb);
}

// ---- Rubber band -------------------------------------------------------------------------------------

void TzvBrowSelect::ErstelleImg(int x, int y, TShiftState shift) {
    band_.reset();
    if (shift.dbl) return;
    // One pixel wide, the band paints nothing yet, because ZeichneImg leaves out the right and
    // bottom edge.
    band_ = TRect{x, y, x + 1, y + 1};
    internselect_img_x = x;
    internselect_img_y = y;
    MausFeld = {};
}

void TzvBrowSelect::zellenUnter(const TRect& r, int& c1, int& r1, int& c2, int& r2) const {
    owner->GridMouseToCell(r.Left, r.Top, c1, r1);
    owner->GridMouseToCell(r.Right, r.Bottom, c2, r2);
}

void TzvBrowSelect::ImgSetBounds(int x, int y, int& acolleft, int& arowtop, int& acolright, int& arowbottom) {
    if (!band_) return;
    zellenUnter(*band_, acolleft, arowtop, acolright, arowbottom);
    TRect n;
    // The start point stays fixed and the edges are ordered so that Left never exceeds Right.
    // Starting at 100, a mouse at 60 gives 61 to 101, and a mouse at 150 gives 100 to 150. The
    // vertical edges follow the same scheme.
    if (x < internselect_img_x) {
        n.Left = x + 1;
        n.Right = n.Left + (internselect_img_x - x);
    } else {
        n.Left = internselect_img_x;
        n.Right = x;
    }
    if (y < internselect_img_y) {
        n.Top = y + 1;
        n.Bottom = n.Top + (internselect_img_y - y);
    } else {
        n.Top = internselect_img_y;
        n.Bottom = y;
    }
    band_ = n;
}

void TzvBrowSelect::MarkiereUnterMaus(int acolleft, int arowtop, int acolright, int arowbottom) {
    if (!band_) return;
    TStringGrid* g = grid();
    if (!g) return;
    int acol = 0, arow = 0, acol2 = 0, arow2 = 0;
    zellenUnter(*band_, acol, arow, acol2, arow2);
    // Cells outside the grid answer -1: the band then reaches the grid's edge.
    auto randZeile = [g](int r) { return r < 0 ? g->RowCount() - 1 : r; };
    auto randSpalte = [g](int c) { return c < 0 ? g->ColCount() - 1 : c; };
    arow2 = randZeile(arow2);
    acol2 = randSpalte(acol2);
    // The loop covers the old and the new band together. If the band shrinks from rows 3 to 7 to
    // rows 3 to 5, rows 6 and 7 are still visited and get type 4, which unmarks them. Header rows
    // are left out through FixedRows.
    const int links = std::max(std::min(acol, acolleft), 0);
    const int oben = std::max(std::min(arow, arowtop), g->FixedRows());
    const int rechts = std::max(acol2, randSpalte(acolright));
    const int unten = std::max(arow2, randZeile(arowbottom));
    if (unten < oben) return;
    // Row-wise where each row is one record: the "Details" layout and every DB grid.
    const bool lang = owner->brLayout == ebrLayoutLang || dbGrid();
    for (int r = oben; r <= unten; ++r) {
        for (int c = links; c <= rechts; ++c) {
            g->InvalidateCell(c, r);
            if (!lang) {
                const bool aussen = c < acol || c > acol2 || r < arow || r > arow2;
                MarkiereZelle(aussen ? 4 : 3, c, r);
            }
        }
        // One call per row is enough here; column 1 stands for the whole record.
        if (lang) MarkiereZelle(r < arow || r > arow2 ? 4 : 3, 1, r);
    }
}

// Remembers the last type given to a cell, so a repeated 3 is skipped while a following 4 goes
// through. Cells beyond index 100 do not fit the array and are simply processed each time.
bool TzvBrowSelect::MausFeldErledigt(int typ, int col, int row) {
    if (col < 0 || col > 100 || row < 0 || row > 100) return false;
    auto& f = MausFeld[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
    if (f == typ) return true;
    f = static_cast<std::uint8_t>(typ);
    return false;
}

// Type 3 marks and type 4 unmarks. Only a cell whose state differs is changed and repainted, which
// keeps a drag over many cells cheap.
void TzvBrowSelect::MarkiereZelle(int typ, int col, int row) {
    if (typ != 3 && typ != 4) return;
    if (dbGrid()) {
        // A DB-grid cell given this type already is not read again.
        if (MausFeldErledigt(typ, col, row)) return;
        const std::int32_t ref = refInZelle(col, row);
        const bool ist = istmarkiert_(ref);
        if (typ == 3 && !ist) markiere_Current(ref, 1);
        else if (typ == 4 && ist) markiere_Current(ref, 0);
        else return;
        grid()->InvalidateRow(row);
        return;
    }
    TKBrowser* b = owner->PBrowser.get();
    if (!b) return;
    const std::uint16_t d =
        owner->BrowStringGridCtrl->RowCol2DSRow_(static_cast<std::uint16_t>(row), static_cast<std::uint16_t>(col));
    if (d < 1 || d > kBrowScreenRows || d > b->LastDSRow()) return;
    const std::int32_t ref = b->BSA[d].Ref;
    const bool ist = istmarkiert_(ref);
    if (typ == 3 && !ist) markiere_Current(ref, 1);
    else if (typ == 4 && ist) markiere_Current(ref, 0);
    else return;
    owner->BrowStringGridCtrl->DisplayRow(d, d == b->CurDSRow());
}

void TzvBrowSelect::LoescheImg() {
    if (!band_) return;
    // Removed before the repaint, so that ZeichneImg finds no band and the overlay disappears. The
    // marks it set remain.
    band_.reset();
    if (TStringGrid* g = grid()) g->Invalidate();
    MausFeld = {};
}

void TzvBrowSelect::ZeichneImg(TCanvas& acanvas, const TRect& LeftTop) const {
    if (!band_) return;
    TRect r;
    // The band is cut to the rectangle being painted: a band from 61 to 101 over a cell from 80 to
    // 160 colours 80 to 100. A cell it does not touch yields an empty rectangle and is left alone.
    r.Left = std::max(band_->Left, LeftTop.Left);
    r.Top = std::max(band_->Top, LeftTop.Top);
    r.Right = std::min(band_->Right - 1, LeftTop.Right);
    r.Bottom = std::min(band_->Bottom - 1, LeftTop.Bottom);
    if (r.Left >= r.Right || r.Top >= r.Bottom) return;
    try {
        ToGrafik::RectTransparent(acanvas, r, 0x00ECCAA8, 80);
    } catch (...) {
        // A failed overlay leaves the cell as painted.
    }
}
