// TzvBrowStringGridCtrl: the grid driver of the browse list that shows the page of its
// page browser in a string grid. It works out how many table rows fit, asks the page
// browser for first, last, next and previous pages and single-row moves, keeps the
// list's own scroll bars in step with approximate positions and turns keys into moves
// (brow_stringgrid.cpp); it writes the rows into the cells, paints them through the look
// painter, follows the mouse and serves in-list editing (brow_stringgrid_cells.cpp).
// It is the page browser's owner: row texts, the filter and the page hooks come from
// the list's events.
#pragma once

#include "browse/brow_types.h"
#include "kit/mouse_grids.h"
#include "platform/vcl/drawn_controls.h"

#include <cstdint>
#include <memory>
#include <string>

class TzvBrow;

class TzvBrowStringGridCtrl : public TKBrowserOwner {
public:
    // Only remembers the list it serves.
    explicit TzvBrowStringGridCtrl(TzvBrow* owner);
    ~TzvBrowStringGridCtrl() override;

    // Creates and wires the grid (once, after the list's panels exist).
    void InitBrow();

    // ---- Geometry -------------------------------------------------------------------------
    bool BerechneAnzRows(std::uint16_t& FullPage, int& RowProPage_, int& ColProPage_, int& AHeight, int& AWidth);
    // The head row at the height the new look paints it (growing with the list's scale);
    // nothing in the old look or where the grid draws its cells itself.
    void SetzeKopfHoehe();
    void Reinit();
    void ResizeBrow();

    // ---- Moves ----------------------------------------------------------------------------
    void FirstPage();
    void LastPage();
    void PageDown();
    void PageUp();
    void Linedown();
    void LineUp();
    void LineRight();
    void LineLeft();
    void PageRight() { LineRight(); }
    void PageLeft() { LineLeft(); }
    void LeftHome();
    void RightHome();
    void MoveToVertPos(int Pos);
    void SetAndUpdateBrowserEx(const std::string& NewKeyStr, std::int32_t NewRef);
    // The page at the end of the key range, standing on its last row (letzte) or its first.
    void SetAndUpdateBrowserAmEnde(bool letzte);
    void UpdateBrowserScreen();
    void InvalidateBrowserScreen(bool komplett);

    // ---- Scroll bars ------------------------------------------------------------------------
    void UpdateVertScrollBar();
    void UpdateHorizScrollbar();
    // The thumb's place counts the table rows before the current one, which on a large
    // table takes longer than finding and showing the page. While on, a jump leaves that
    // count to `ThumbTimer` (1 ms, so it runs once the page is shown); several jumps
    // before it runs share one count, and any move that sets the bar itself drops it.
    void ThumbSpaeter(bool an) { thumbSpaeter_ = an; }
    // Runs a count left to the timer now (nothing when none is pending).
    void ThumbNachholen();
    std::unique_ptr<zv::vcl::TTimer> ThumbTimer;
    void OnScroll(zv::vcl::TComponent* Sender, TScrollCode ScrollCode, int& ScrollPos);

    // ---- Keys -------------------------------------------------------------------------------
    bool iProcessPostCommand(zv::vcl::TShiftState BS, std::uint16_t BK, bool Status);

    // Reads the current record into the table object; 5 when the list may not call the
    // page browser.
    int GetCurrentRec();

    // ---- Cell mapping -------------------------------------------------------------------------
    TbrRowCol DSRow2RowCol(std::uint16_t DSRow) const;
    std::uint16_t RowCol2DSRow_(std::uint16_t ARow, std::uint16_t ACol) const;

    // ---- Header, cells, drawing (brow_stringgrid_cells.cpp) -----------------------------------
    void SetHeaderFooterPrim(const std::string& AHeader, const std::string& AFooter, bool start,
                             const TCol2key& col2key, const TbrFormat& brFormat, const std::string& sFelder);
    std::string GetFDFelder() const { return FDFelder; }
    void DisplayRow(std::uint16_t I, bool Inverse);
    std::uint16_t WriteStringOut(const std::string& S, std::uint16_t LineNr);
    void BrowGridOnDrawCell(zv::vcl::TComponent* Sender, int Col, int Row, const zv::vcl::TRect& Rect,
                            const zv::vcl::TGridDrawState& State);
    void BrowGridTopLeftChanged(zv::vcl::TComponent* Sender);
    void BrowGridMouseMove(zv::vcl::TComponent* Sender, zv::vcl::TShiftState Shift, int X, int Y);
    void BrowGridMouseDown(zv::vcl::TComponent* Sender, zv::vcl::TMouseButton Button, zv::vcl::TShiftState Shift,
                           int X, int Y);
    void BrowGridOnTextausZelle(zv::vcl::TComponent* Sender, int ACol, int ARow, const std::string& Value);
    void BrowGridOnTextInZelle(zv::vcl::TComponent* Sender, int ACol, int ARow, std::string& Value);
    void BrowGridOnTextEditMask(zv::vcl::TComponent* Sender, int ACol, int ARow, std::string& Value);
    void BrowGridOnTextSelectCell(zv::vcl::TComponent* Sender, int ACol, int ARow, bool& CanSelect);
    bool isCurRowCol_(std::uint16_t Arow, std::uint16_t ACol) const;
    bool IsMouseOverRowCol_(std::uint16_t Arow, std::uint16_t Acol) const;
    void UmschaltungEditMode(bool anaus);
    bool GetEditorModus() const;

    // ---- Answers for the page browser -----------------------------------------------------------
    bool HatFilter() const override;
    int BuildRow(RowRec& RR) override;
    int PerformFilter(RowRec& RR, bool& UseIt) override;
    int PreCompletePage() override;
    int PostCompletePage() override;

    // ---- Offered without a caller ---------------------------------------------------------------
    std::uint8_t iDatensatz();
    void SelektiereCurrentRow(bool weiter);
    // ISAM tables: the vertical bar's minimum at the estimated position of the first key
    // >= aKey_ in index keynr, on the scale of the record count.
    void PositioniereVertScrollbar(std::uint8_t keynr, const TKeyStr& aKey_);

    // ---- Fields ---------------------------------------------------------------------------------
    TzvBrow* owner;
    std::string FDFelder;
    TzvMouseGrid* BrowGridIsam = nullptr;
    std::uint16_t _lwFullPage = 0;
    int _LastLeftCol = 0;
    std::uint16_t _lwFirstRow = 1, _lwFirstCol = 1;
    int ColProPage = 0, RowProPage = 0;
    std::uint16_t lwVertScale = 0;

private:
    // The page browser of the list (nullptr before the list is bound).
    TKBrowser* seitenBrowser() const;
    bool imEditor() const { return GetEditorModus(); }
    // Scroll bars after a move.
    void beideBalken();
    // The end of a single-row move: scroll place kept, page rebuilt around the record.
    void nachZeilenschritt(enumbrLayoutInhalt lay, int top, int left);
    // The grid's current cell on the page browser's current row.
    void zelleFolgt(bool nurSpalteAusserLang);
    bool sortListeHatFokus() const;
    bool listeOderGridHatFokus() const;
    enumbrLayoutInhalt layout() const;
    bool inReinit_ = false;
    bool thumbSpaeter_ = false;
};
