// TzvBrow, the browse list: a panel that shows one table as a list, with a caption bar
// on top, a footer bar with the sort and view selectors, the quick-search field and a
// navigation tool bar, and between them a grid area with two grids and the list's own
// scroll bars. It pages through one table by one key between a lower and an upper key.
// It knows nothing of the records: it asks its host for row texts, headers, the sort
// list and more through its events, each optional. Hosts never derive from it.
//
// Two grid drivers do the grid work: the string-grid driver over the page browser and
// the DB-grid driver. The list owns both, the page browser and the controls of its bars
// and forwards each operation to the driver in use (zvbrow.cpp: construction, events,
// host hooks; zvbrow_binding.cpp: binding to a table and paging; zvbrow_bars.cpp: the
// footer layout and the sort and view lists; zvbrow_commands.cpp: deletion and key
// commands; zvbrow_search.cpp: sort and view change and the quick search;
// zvbrow_layouts.cpp: layouts, in-list editing and view state; zvbrow_grids.cpp: grid
// wrappers, fonts and the marking's forwarders; zvbrow_select.cpp: the row marking).
#pragma once

#include "browse/brow_dbgrid.h"
#include "browse/brow_stringgrid.h"
#include "browse/brow_types.h"
#include "browse/zvbrow_select.h"
#include "kit/button.h"
#include "kit/edit.h"
#include "kit/grid_painting.h"
#include "kit/layout_colours.h"
#include "kit/panel.h"
#include "platform/vcl/containers.h"
#include "platform/vcl/edit_controls.h"
#include "platform/vcl/menus.h"
#include "store/dbbase.h"

#include <memory>
#include <string>

class TzvForm;
class TLiveTable;

// The browse command of a key in a shift state (0: none).
void BrowKeyToCommand(std::uint16_t& command, zv::vcl::TShiftState shift, std::uint16_t key);

class TzvBrow : public TzvMousePanel, public TGridListenZellen, public TLayoutBrowseListe {
public:
    explicit TzvBrow(zv::vcl::TComponent* AOwner);
    ~TzvBrow() override;

    // ---- Virtual operations -------------------------------------------------------------------
    virtual void FirstPage();
    virtual void LastPage();
    virtual void PageDown();
    virtual void PageUp();
    virtual bool iProcessPostCommand(zv::vcl::TShiftState BS, std::uint16_t BK, bool Status);
    virtual void Reinit();
    virtual bool CanCallLowBrowser();
    virtual void CloseBrow(zv::vcl::TComponent* Sender, bool& CanClose);
    virtual bool ProcessPostCommand();
    virtual void DoOnEscape() {}
    virtual bool GetSelectRow();
    virtual bool Init_brDats();
    virtual void Entf_brDats();
    virtual bool Init_F_Tasten();
    virtual void Wechsle_Sortierung(bool aktualisierebrowser);
    virtual void Weitere_Befehle();
    virtual bool Before_Loesch();
    virtual std::string Loesch_Feld();
    virtual bool Datensatz_Loeschen();
    virtual bool Such_Eingabe();
    virtual void InitSortList();
    virtual void InitAnsicht();
    virtual int SortList2Key(int i, TKeyStr& LKey_, TKeyStr& HKey_);
    virtual void AddSelectRow_Current(int mode);
    virtual bool FindeSelectRow(std::int32_t Ref);
    virtual TKeyStr SuchFeld2KeyStr();

    // ---- Binding and paging ---------------------------------------------------------------------
    bool InitBrowser(int browID, TdbBase* idbFeld, std::uint16_t iStKey, void* iBrWorkP, bool iVarRec,
                     const TKeyStr& iLowKey_, const TKeyStr& iHighkey_, TzvForm* SkalForm_,
                     enumLayoutBrow eLayoutBrow_, bool reinitfields);
    bool ConnectLowBrowser(std::unique_ptr<TKBrowser> ABrowser, const std::string& AHeader,
                           const std::string& AFooter);
    std::uint16_t GetCurrentKeyNr();
    void SetKeyNr(std::uint16_t Value);
    void SetLowHighKey(const TKeyStr& ALowKey_, const TKeyStr& AHighKey_);
    GenKeyStr GetCurrentKeyStr();
    std::int32_t GetCurrentDatRef();
    int GetCurrentRec();
    void UpdateBrowserScreen();
    void SetAndUpdateBrowser(std::int32_t NewRef, enumBrowRefMode RefMode, bool updateerzwingen);
    void SetAndUpdateBrowserEx(const std::string& NewKeyStr, std::int32_t NewRef, enumBrowRefMode RefMode,
                               bool updateerzwingen);
    void SetHeaderFooter(const std::string& AHeader, const std::string& AFooter, const TCol2key& col2key,
                         const TbrFormat& brFormat_, const std::string& sFelder);
    void SetHeaderFooterPrim(const std::string& AHeader, const std::string& AFooter, bool Start,
                             const TCol2key& col2key, const TbrFormat& brFormat_, const std::string& sFelder,
                             bool updateerzwingen, bool aktualisierebrowser);
    // The grid in use, worked out anew at every call.
    enumBrowGridTyp getBrowGridTyp() const;
    bool EditorModus() const;
    void SetEditorModus(bool Value);

    bool iAktueller();


    // ---- Bars: layout pass, sort and view lists (zvbrow_bars.cpp) ---------------------------
    void AnpassungPanels();
    void Sortlistitemsclear();
    void SortlistItemsadd(const std::string& s);
    int SortListItemsCount() const;
    std::string SortListItems(int i) const;
    void SetSortlistItems(int i, const std::string& s);
    int ChangeSortlistItems(const std::string& sorig, const std::string& sneu);
    void Ansichtitemsclear();
    void AnsichtItemsadd(const std::string& s);
    int AnsichtItemsCount() const;
    std::string AnsichtItems(int i) const;
    void SetAnsichtItems(int i, const std::string& s);
    int SortlistItemIndex() const;
    void SetSortlistItemIndex(int i);
    int AnsichtItemIndex() const;
    void SetAnsichtItemIndex(int i);
    bool SortlistVisible() const;
    void SetSortlistVisible(bool b);
    bool SortlistEnabled() const;
    void SetSortlistEnabled(bool b);
    bool AnsichtVisible() const;
    void SetAnsichtVisible(bool b);
    bool AnsichtEnabled() const;
    void SetAnsichtEnabled(bool b);
    std::string getSortListCaption() const;
    int SuchfelderItemIndex() const { return 0; }
    void SetSuchfelderItemIndex(int) {}
    // The sort entry whose key is the key of column ACol (string-grid counting), or -1;
    // and whether that column carries the current key.
    int GetCol2KeyVis(int ACol);
    int fixeSpaltenDesGrids() const;
    bool GetCol2CurKeyVis(int ACol);
    // A design value of 96 dpi in pixels of the list's scaling window.
    int S(int n);

    // ---- Deletion and key commands (zvbrow_commands.cpp) ---------------------------------------
    void iLoeschen_Datensatz();
    std::uint16_t GetLastCommand() const { return brLastComm; }
    void SetLastCommand(std::uint16_t NeuBef) { brLastComm = NeuBef; }
    void BrowGridOnKeyDown(zv::vcl::TComponent* Sender, std::uint16_t& Key, zv::vcl::TShiftState Shift);
    void SortListKeyDown(zv::vcl::TComponent* Sender, std::uint16_t& Key, zv::vcl::TShiftState Shift);
    void SuchfeldKeyDown(zv::vcl::TComponent* Sender, std::uint16_t& Key, zv::vcl::TShiftState Shift);
    void BrowGridOnDoubleClick(zv::vcl::TComponent* Sender);
    void ClosebuttonClick(zv::vcl::TComponent* Sender);
    // Accept: the drag started in this list's grid in use.
    void BrowGridDragOver(zv::vcl::TComponent* Sender, zv::vcl::TComponent* Source, int X, int Y, bool& Accept);
    void BrowGridEndDrag(zv::vcl::TComponent* Sender, zv::vcl::TComponent* Target, int X, int Y);
    // Both grids' drag events go to the two handlers above.
    void ZiehenAnmelden();
    // The drag a press on a row starts: on a marked row (built-in marking) the grid in use
    // once the mouse has moved 5 pixels; else the list itself after the default threshold,
    // unless the host forbids it, the right button or Shift was used, or a rubber band
    // takes the moves.
    void ZiehenBeimDruck(bool aufMarkierterZeile, zv::vcl::TMouseButton Button, zv::vcl::TShiftState Shift);
    static std::string brFS(const std::string& s, std::uint8_t b);

    // ---- Sort change, view change, quick search (zvbrow_search.cpp) ---------------------------
    void SortListChange(zv::vcl::TComponent* Sender);
    void SortListChangePrim(zv::vcl::TComponent* sender, bool updatebrowser, bool resetkeys,
                            bool aktualisierebrowser, std::uint8_t KeyNr);
    void ResetBrow(std::uint8_t sortlistindex, std::uint8_t KeyNr, const std::string& Lkey, const std::string& HKey,
                   bool aktualisierebrowser, bool resetkeys);
    void SortListNeuOnClick(zv::vcl::TComponent* Sender);
    void AnsichtNeuOnClick(zv::vcl::TComponent* Sender);
    void AnsichtChange(zv::vcl::TComponent* Sender);
    void SuchfeldChange(zv::vcl::TComponent* Sender);
    void SuchfeldTimer(zv::vcl::TComponent* Sender);
    void cSuchfeldSQLClick(zv::vcl::TComponent* Sender);
    void cSuchfeldJahrOnChange(zv::vcl::TComponent* Sender);
    void SuchfeldMouseDown(zv::vcl::TComponent* Sender);
    void SuchfeldChangePrim(const std::string& ss);

    // ---- Layouts, in-list editing, view state (zvbrow_layouts.cpp) ------------------------------
    void ChangebrLayout(enumbrLayoutInhalt neubrLayout, std::uint8_t Editmodus, std::int32_t aid);
    void InitAnsichtDirekt(const enumsetbrLayoutInhalt& aset, enumbrLayoutInhalt t);
    void EditButtonClick(zv::vcl::TComponent* Sender);
    void speicher_in_registry();
    void lese_aus_registry();
    std::string GetFooter() const { return lwFooter; }
    void setfooterpanelvisible(bool b);
    // Whether the in-list editing notice is still to be shown in this run.
    static inline bool EditierHinweisOffen = true;

    // ---- Grid wrappers, scaling and fonts (zvbrow_grids.cpp) ------------------------------------
    enumTreiberTyp getBrowTreiberTyp() const { return BrowTreiberTyp; }
    zv::vcl::TWinControl* getBrowGrid();
    void RefreshBrow();
    void InvalidateBrowserScreen(bool komplett);
    void lwLineDown();
    void SetRefMode(enumBrowRefMode i);
    void ChangeTreiber(TdbTreiber* iTreiber);
    void SperreNachUebernahme();
    bool GetKeyAndRef(TKeyStr& keystr_, std::int32_t& refnr);
    bool GetRef(std::int32_t& refnr);
    void GridSetDefaultdrawing(bool b);
    void GridSetPopupMenue(zv::vcl::TPopupMenu* m);
    void GridSetBorderstyle(zv::vcl::TBorderStyle bs);
    // The list's part of its window's scaling: the DB grid scaled by 100/faktor with its
    // fonts and row height kept, and the columns of the grid in use widened to dpi.
    void ScaleGridInForm(int faktor);
    void ScaleColWidthsInForm(int dpi);
    int GridColCount();
    int GridColWidths(int index, bool fuerSpeichern, bool formskaliert);
    void GridSetColwidths(int index, int width, bool ausLaden, bool formskaliert);
    int GridFixedCols();
    void GridSetFixedCols(int i);
    void GridMouseToCell(int x, int y, int& acol, int& arow);
    bool isCurRowCol(std::uint16_t Arow, std::uint16_t ACol);
    bool IsMouseOverRowCol(std::uint16_t Arow, std::uint16_t Acol);
    void GridSetDefaultRowHeightalt(int i);
    void GridSetDefaultRowHeightFSalt(int i);
    void SetDefRowHeight_() {}
    void GridSetFontSettingsX(const std::string& fname, int fsize, zv::vcl::TFontStyles fstyle);
    void GridSetFontSettingsalt(const std::string& fname, int fsize, double fskal, zv::vcl::TFontStyles fstyle);
    void ScaleBrow(double ascale);
    TzvForm* GetSkalForm();
    int brZHoehe();
    int brzBreite();
    // One row down for a turn towards the user (WheelDelta 0 or less), else one up.
    void BrowMouseWheel(zv::vcl::TComponent* Sender, zv::vcl::TShiftState Shift, int WheelDelta,
                        zv::vcl::TPoint MousePos, bool& Handled);
    void BrowMouseWheelDown(zv::vcl::TComponent* Sender, zv::vcl::TShiftState Shift, zv::vcl::TPoint MousePos,
                            bool& Handled);
    void BrowMouseWheelUp(zv::vcl::TComponent* Sender, zv::vcl::TShiftState Shift, zv::vcl::TPoint MousePos,
                          bool& Handled);
    void BrowGridOnMouseLeave(zv::vcl::TComponent* Sender);
    void BrowGridOnMouseEnter(zv::vcl::TComponent* Sender);
    void MenuItemallgDrawItem(zv::vcl::TMenuItem* Sender, zv::vcl::TCanvas& ACanvas, const zv::vcl::TRect& ARect,
                              bool Selected);
    void MenuItemallgMeasureItem(zv::vcl::TMenuItem* Sender, zv::vcl::TCanvas& ACanvas, int& Width, int& Height);
    // The owner-drawn sort and view items are drawn and measured here when set (the look
    // painter's menu drawing); else the menu's own drawing is used.
    static inline std::function<void(zv::vcl::TMenuItem*, zv::vcl::TCanvas&, const zv::vcl::TRect&, bool, TzvForm*,
                                      bool)>
        MenuDrawHook;
    static inline std::function<void(zv::vcl::TMenuItem*, zv::vcl::TCanvas&, int&, int&, TzvForm*)> MenuMeasureHook;

    // ---- Row marking (zvbrow_select.cpp through these) --------------------------------------------
    std::unique_ptr<TzvBrowSelect> Browinternselect;
    bool internselect_markiert();
    int internselect_anzmarkiert();
    bool internselect_erste();
    bool internselect_naechste();
    bool internselect_getDBFeld();
    bool internselect_istmarkiert_FindRef(std::int32_t aref);
    bool internselect_istmarkiert_ColRow(int acol, int arow);
    void internselect_ZeichneImg(zv::vcl::TCanvas& acanvas, const zv::vcl::TRect& LeftTop);
    void internselect_LoescheAlleMarker();
    void internselect_MarkiereAktuelleZeile(int ARow, int ACol, zv::vcl::TMouseButton Button,
                                            zv::vcl::TShiftState Shift);
    void ZeichneMarkierung(zv::vcl::TCanvas& c, const zv::vcl::TRect& rect) override;

    // New-look controls (made by the look painter).
    TzvBitBtn* SortListNeu = nullptr;
    TzvBitBtn* AnsichtNeu = nullptr;

    // Writes every row of the page into the string grid, the current one inverse (what
    // the list's painting does).
    void SchreibeSeite();

    // ---- Overrides ---------------------------------------------------------------------------------
    void Paint(QPainter& p) override;
    bool KeyDown(std::uint16_t& Key, zv::vcl::TShiftState Shift) override;
    bool SegmentZellen() const override;
    void SetzeListenFarben(zv::vcl::TColor panelFarbe, zv::vcl::TColor gridFarbe,
                           zv::vcl::TColor gridSchriftFarbe) override;

    // The grid's mouse events, forwarded to the driver in use.
    void BrowGridMouseMove(zv::vcl::TComponent* Sender, zv::vcl::TShiftState Shift, int X, int Y);
    void BrowGridMouseDown(zv::vcl::TComponent* Sender, zv::vcl::TMouseButton Button, zv::vcl::TShiftState Shift,
                           int X, int Y);
    void BrowGridMouseUp(zv::vcl::TComponent* Sender, zv::vcl::TMouseButton Button, zv::vcl::TShiftState Shift,
                         int X, int Y);
    // The vertical bar's moves; over the DB grid they wait for the scroll timer.
    void VertScrollBarScroll(zv::vcl::TComponent* Sender, TScrollCode ScrollCode, int& ScrollPos);
    void HorizScrollBarScroll(zv::vcl::TComponent* Sender, TScrollCode ScrollCode, int& ScrollPos);
    void ScrollVTimerTimer(zv::vcl::TComponent* Sender);
    // The navigation tool bar's button i (0 first page .. 5 last page).
    void ToolbarKlick(int i);

    // ---- Events (all optional) --------------------------------------------------------------------
    TBuildRowFunc OnBuildRow;
    TBrowSimpleProc OnSetHeaderFooter;
    TBrowSimpleProc OnBrowDoppelKlick;
    TBrowGetEditEvent OnBrowTextinZelle;
    TBrowSetEditEvent OnBrowTextausZelle;
    TBrowGetEditEvent OnBrowTextEditmask;
    TBrowSelectCell OnBrowTextSelectCell;
    TBrowSimpleOProc OnBrowCloseBtnKlick;
    TBrowSimpleProc OnBrowEnter;
    TBrowSimpleProc OnBrowScroll;
    TBrowSimpleProc OnBrowSuchfeldEnter;
    TBrowSimpleFunc OnInit_brDats;
    TBrowSimpleProc OnEntf_brDats;
    TBrowSimpleProc OnInit_F_Tasten;
    TBrowSimpleProc OnWeitere_Befehle;
    TBrowSimpleFunc OnDatensatz_Loeschen;
    TBrowGetCaptionStrFunc OnLoesch_Feld;
    TBrowSimpleFunc OnSuch_Eingabe;
    TBrowSimpleFunc OnBefore_Loesch;
    TBrowSimpleProc OnInitSortList;
    TBrowSimpleProc OnInitAnsicht;
    TBrowGetKeyFunc OnSortList2Key;
    TBrowSimpleFunc OnProcessPostCommand;
    TBrowIntFunc OnBrowColWidths;
    // The narrowest a column (1-based) opens in the long layout, whatever its stored width:
    // wide enough for the longest value it can show (0: no limit).
    TBrowIntFunc OnBrowColMinWidths;
    TBrowIntProc OnAddSelectRow;
    TBrowIntFunc OnFindeSelectRow;
    TBrowSimpleFunc OnGetSelectRow;
    TBrowStringFunc OnSuchFeldChange;
    TBrowGetKeyStrFunc OnSuchFeld2KeyStr;
    TBrowPerformFilterFunc OnPerformFilter;
    TBrowSimpleProc OnPreCompletePage;
    TBrowSimpleProc OnPostCompletePage;
    TBrowSimpleProc OnInternselect;
    TBrowDrawCellProc OnDrawCell;

    // ---- DB grid: fills the calculated fields of each row the live table reads (the
    // driver's sperrecalcfields says when the rows are not shown) ----------------------------
    std::function<void(TLiveTable& DataSet)> OnCalcFields;

    // ---- Fields ---------------------------------------------------------------------------------------
    zv::vcl::TImageList* ImageListHR = nullptr;
    bool lwFInitDone = false;
    enumTreiberTyp BrowTreiberTyp = eTreiberSQLite;
    std::string suchfelds;
    zv::vcl::TTimer* suchfeldtimer = nullptr;
    zv::vcl::TTimer* scrollvtimer = nullptr;
    TScrollCode ScrollVScrollCode = TScrollCode::scEndScroll;
    int ScrollVScrollPos = 0;
    bool inInitBrowser = false;
    bool sperreheaderfooter = false;
    bool forceeditormodus = false;
    int DefRowheight = 0;
    TzvForm* SkalForm = nullptr;
    int BrowID = 0;
    double FScale = 1.0;
    bool freeohnespalten = false;
    enumLayoutBrow eLayoutBrow = eBrowListe;
    zv::vcl::TBitmap* FBitmap = nullptr;
    zv::vcl::TBitmap* vbitmap = nullptr;
    TbrRowCol HintLastRowCol;
    zv::vcl::TScrollBar* VertScrollBar_ = nullptr;
    zv::vcl::TScrollBar* HorizScrollBar_ = nullptr;
    zv::vcl::TImage* ImageSchnellsuche = nullptr;
    zv::vcl::TImage* ImageSortierung = nullptr;
    TzvMousePanel* HeadPanel = nullptr;
    TzvMousePanel* FooterPanel = nullptr;
    TzvPaintPanel* CaptionPanel = nullptr;
    TzvPanel* GridUntergrund = nullptr;
    std::unique_ptr<TKBrowser> PBrowser;
    zv::vcl::TComboBox* _SortList = nullptr;
    zv::vcl::TComboBox* _ansicht = nullptr;
    zv::vcl::TPopupMenu* SortlistMenu = nullptr;
    zv::vcl::TPopupMenu* AnsichtMenu = nullptr;
    TzvEdit* SuchFeld = nullptr;
    zv::vcl::TCheckBox* cSuchfeldSQL = nullptr;
    zv::vcl::TComboBox* cSuchfeldJahr = nullptr;
    bool cSuchfeldJahrVisible = false;
    zv::vcl::TToolBar* ToolbarHR = nullptr;
    zv::vcl::TSpeedButton* Closebutton = nullptr;
    zv::vcl::TSpeedButton* Closebutton2 = nullptr;
    zv::vcl::TSpeedButton* EditButton = nullptr;
    bool CloseFrage = false;
    bool InClose = false;
    TCol2key brCol2Key{};
    TbrFormat brFormat{};
    TdbBase* dbFeld = nullptr;
    std::uint16_t brLastComm = 0;
    bool OhneDrag = false;
    // A list reduced to its rows, as the log window's list and its QSO lists are: quick
    // search, SQL box, sort choice, sort label, search picture and navigation bar are
    // hidden, and the bar's layout pass keeps them hidden at every window size.
    void NurZeilen();
    bool OhneNavigation = false;
    zv::vcl::TLabel* SortLabel = nullptr;
    zv::vcl::TPopupMenu* brRowMenue = nullptr;
    int footerpanelheight = 0;
    int footerpanelobrand = 0;
    int sortlistitemindexmanuell = 0;
    bool sperreresize = false;
    bool vo5layout = false;
    enumbrLayoutInhalt brLayout = ebrLayoutLang;
    TzvPanel* paneltrennerlinks = nullptr;
    enumInternSelectType internselect = eInternSelectNone;
    std::unique_ptr<TzvBrowStringGridCtrl> BrowStringGridCtrl;
    std::unique_ptr<TzvBrowDBGridCtrl> BrowDBGridCtrl;
    bool keineAktualisierung_bei_wechslesortierung = false;
    bool Suchfelddontchange = false;
    bool SortList2KeyOhneAction = false;
    std::string lwHeader, lwFooter;
    TRegArr RegArr;
    bool TextausZelleChanged = false;
    bool DatumZeichen = false;
    bool StartOhneAktualisierung = false;

protected:
    void Resize() override;

private:
    bool stringGridInUse() const { return getBrowGridTyp() == eGridString_; }
    TzvMouseDBGrid* dbGrid() const;
    void zeigeGrids();
    std::unique_ptr<zv::vcl::TBitmap> fbitmap_, vbitmap_;
};
