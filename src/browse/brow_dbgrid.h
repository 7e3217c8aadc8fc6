// TzvBrowDBGridCtrl: the DB-grid driver of the browse list. A list bound to a SQLite
// table shows its rows, in the "Details" and two-line layouts outside in-list editing,
// in a mouse-aware DB grid over a live table (TLiveTable) that reads the bound table
// through the table's own connection, in the order of the list's current key within
// its key range, 50 rows at a time.
//
// brow_dbgrid.cpp: grid and data set, header, columns and calculated fields, the query
// and the positioning on a record reference or key. brow_dbgrid_nav.cpp: page and line
// moves, the keys the grid handles itself, the list's scroll bar, the mouse and the
// painting of the cells.
//
// The driver owns its live table and data source: they are made anew when the list is
// bound again and freed with the driver, before the host closes its table.
#pragma once

#include "browse/brow_types.h"
#include "browse/livetable.h"
#include "kit/mouse_grids.h"
#include "store/sql_zusatz.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class TzvBrow;

class TzvBrowDBGridCtrl {
public:
    explicit TzvBrowDBGridCtrl(TzvBrow* owner);
    virtual ~TzvBrowDBGridCtrl();
    TzvBrowDBGridCtrl(const TzvBrowDBGridCtrl&) = delete;
    TzvBrowDBGridCtrl& operator=(const TzvBrowDBGridCtrl&) = delete;

    // ---- Set-up ------------------------------------------------------------------------------
    void Init(TzvBrow* AOwner) { owner = AOwner; }
    // Creates the grid (once, after the list's grid area exists).
    virtual void InitBrow();
    // Prepares the live table for the table the list is bound to.
    virtual void InitDataSource(bool reinit);
    // Clears the calculated fields.
    void ReinitFields();
    // The list lays its bars out again.
    virtual void Reinit();
    // Frees the live table and its data source (the list is closing).
    void TabelleFreigeben();
    // Shows or hides the grid (the list shows one of its two grids).
    void ZeigeGrid(bool an);

    // ---- Header and positioning ------------------------------------------------------------------
    virtual void SetHeaderFooterPrim(const std::string& AHeader, const std::string& AFooter, bool Start,
                                     const TCol2key& col2key, const TbrFormat& brFormat, const std::string& sFelder,
                                     bool updateerzwingen, bool aktualisierebrowser);
    void SetHeaderFooterPrim2(bool start, const TKeyStr& NewKeyStr, std::int32_t NewRef, enumBrowRefMode RefMode,
                              bool updateerzwingen, bool aktualisierebrowser);
    // Sets every column's width; answers the total width.
    int GridResetColwidths();
    virtual void SetAndUpdateBrowserEx(const TKeyStr& NewKeyStr, std::int32_t NewRef, enumBrowRefMode RefMode,
                                       bool updateerzwingen);
    void SetDataQuery(bool updateerzwingen, const TKeyStr& NewKeyStr, std::int32_t NewRef, enumBrowRefMode RefMode);
    // sorder and swhere describe order and range (they name what is read, no SQL of
    // theirs runs); the live table reads what the list's key, range and filter select.
    void SetDataQueryPrim(const std::string& sorder, const std::string& swhere, const std::string& fdheader,
                          bool updateerzwingen, const TKeyStr& NewKeyStr, std::int32_t NewRef, enumBrowRefMode RefMode);
    void EnableControls_();
    // Reads the rows again keeping the current record on its screen row.
    // The query read again, the grid on the record it stood on; fehlendMelden: a record
    // gone meanwhile is reported.
    void refresh_Position(bool fehlendMelden = true);
    // Reads the rows again keeping the current record (after deleting records).
    void refresh_Position2();

    // ---- The current row -----------------------------------------------------------------------
    virtual std::int32_t GetCurrentDatRef();
    virtual int GetCurrentRec();
    std::string GetFeldWert(const std::string& Feldname);
    TLiveTable* GetDataSet() const { return table_.get(); }
    // The list's extra condition (built from bound values), used from the next query on.
    void SetFDFilter(const SQLZusatz& Filter, bool NoCase);
    const SQLZusatz& GetFDFilter() const { return FDFilter; }
    const std::string& GetFDFelder() const { return FDFelder; }

    // ---- Moves (brow_dbgrid_nav.cpp) ---------------------------------------------------------------
    virtual void FirstPage();
    virtual void LastPage();
    virtual void PageDown();
    virtual void PageUp();
    virtual void Linedown();
    virtual void LineUp();
    // The keys the DB grid handles itself; true when the key was handled.
    virtual bool iProcessPostCommand(zv::vcl::TShiftState BS, std::uint16_t BK, bool Status);
    // A move of the list's vertical scroll bar (after the list's 100 ms delay).
    virtual void OnScroll(zv::vcl::TComponent* Sender, TScrollCode ScrollCode, int& ScrollPos);
    // Keeps the scroll bar in step with the current record.
    void BrowGridDataSourceDataChange();
    virtual void BrowGridMouseMove(zv::vcl::TComponent* Sender, zv::vcl::TShiftState Shift, int X, int Y);
    virtual void BrowGridMouseDown(zv::vcl::TComponent* Sender, zv::vcl::TMouseButton Button,
                                   zv::vcl::TShiftState Shift, int X, int Y);
    void BrowGridOnDrawColumnCell(zv::vcl::TComponent* Sender, const zv::vcl::TRect& Rect, int DataCol,
                                  const zv::vcl::TColumn& Column, zv::vcl::TGridDrawState State);
    static bool isCurRowCol_(const zv::vcl::TGridDrawState& state) { return state.gdSelected; }
    static bool IsMouseOverRowCol_(const zv::vcl::TGridDrawState& state) { return state.gdHotTrack; }
    bool GetEditorModus() const;
    void UmschaltungEditMode(bool /*anaus*/) {}
    // Marks every record as selected; answers how many.
    int GridSelectAll();

    // ---- Fields ----------------------------------------------------------------------------------
    TzvBrow* owner;
    std::string altsqltext;
    int FDAnzCalcFields = 0;
    std::string FDCalcFields;
    bool warbeforeopen = false;
    bool inqueryopen = false;
    std::string lastdataquery_sorder, lastdataquery_swhere, lastdataquery_fdheader;
    TKeyStr lastdataquery_NewKeyStr{};
    std::int32_t lastdataquery_NewRef = 0;
    enumBrowRefMode lastdataquery_RefMode = eBrowRefExakt;
    SQLZusatz FDFilter;
    bool FilterNoCase = false;
    std::string FDHeader;
    std::string FDFelder;
    bool Datenzugriff_gesperrt = false;
    int FilterCount = 0;
    TzvMouseDBGrid* BrowGridDB = nullptr;
    bool DisableControls_ = false;
    std::string altFDHeader;
    enumBrowRefMode naechsterRefMode = eBrowRefExakt;
    bool sperreafterscroll = false;
    bool sperrecalcfields = false;
    bool adifbrow = false;
    bool clusterbrow = false;
    bool inMousedown = false;
    bool statechangenichtbeachten = false;
    zv::vcl::TColor ForceBrushColor = 0;

    // A calculated field made for a header caption: its field name and the component name
    // it would carry (letters, digits and "_" only).
    struct CalcFeld {
        std::string name;
        std::string komponente;
    };
    const std::vector<CalcFeld>& CalcFelder() const { return calcFelder_; }
    // The component name of a field name: every character other than a letter or digit
    // becomes "_" (the at sign "a"), and a name that begins with a digit gets "_" in front.
    static std::string KomponentenName(const std::string& feld);

    // The before-open step: calculated fields for the header captions without a column.
    void BrowGridFDTableBeforeOpen();

private:
    TSqLiteDriver* sqlDriver() const;
    bool hatFelder() const;
    // A field of the table or a calculated one.
    bool feldExistiert(const std::string& name) const;
    // The field name of a header caption through the field map.
    std::string feldName(const std::string& caption) const;
    void schritt(const std::string& in, const std::string& out, const std::function<void()>& tu);
    void monitor(const std::string& text) const;
    // Emptying the quick-search field after a handled key starts no search.
    void leereSuchfeld();
    bool sortListeHatFokus() const;
    int seitenZeilen() const;
    bool bewege(std::uint16_t BK);

    std::unique_ptr<zv::vcl::TDataSource> source_;
    std::unique_ptr<TLiveTable> table_;
    std::vector<CalcFeld> calcFelder_;
};
