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
// host hooks; zvbrow_binding.cpp: binding to a table and paging).
#pragma once

#include "browse/brow_dbgrid.h"
#include "browse/brow_stringgrid.h"
#include "browse/brow_types.h"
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
    void SetEditorModus(bool on);

    // ---- Bars and lists the host fills ---------------------------------------------------------
    void AnpassungPanels();
    void Sortlistitemsclear();
    void SortlistItemsadd(const std::string& s);
    int SortListItemsCount();
    void Ansichtitemsclear();
    void AnsichtItemsadd(const std::string& s);
    int SortlistItemIndex() const { return sortlistItemIndex_; }
    void SetSortlistItemIndex(int i);
    int AnsichtItemIndex() const { return ansichtItemIndex_; }
    void SetAnsichtItemIndex(int i) { ansichtItemIndex_ = i; }
    int SuchfelderItemIndex() const { return 0; }
    void SetSuchfelderItemIndex(int) {}
    // The key number a column (with the fixed ones) sorts by, -1 for none, and whether it
    // is the current key.
    int GetCol2KeyVis(int ACol) const;
    bool GetCol2CurKeyVis(int ACol) const;
    // DefaultDrawing of both grids (off: the look painter paints the cells).
    void GridSetDefaultdrawing(bool b);

    // ---- Row marking as far as the drivers use it -----------------------------------------------
    bool internselect_markiert() const { return false; }
    void internselect_LoescheAlleMarker();
    // A click on a data cell makes its row the current one.
    void internselect_MarkiereAktuelleZeile(int ACol, int ARow, zv::vcl::TShiftState Shift);
    bool iAktueller();
    void iLoeschen_Datensatz();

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
    void BrowGridMouseWheel(zv::vcl::TComponent* Sender, zv::vcl::TShiftState Shift, int WheelDelta,
                            zv::vcl::TPoint MousePos, bool& Handled);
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
    zv::vcl::TEdit* SuchFeld = nullptr;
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
    void zeigeGrids();
    int sortlistItemIndex_ = 0;
    int ansichtItemIndex_ = 0;
    bool editorModus_ = false;
    std::unique_ptr<zv::vcl::TBitmap> fbitmap_, vbitmap_;
};
