// The browse list: construction of its bars and grid area, the host hooks, painting,
// keys, the grid's mouse, the scroll bars and the navigation tool bar.
#include "browse/zvbrow.h"

#include "base/globals.h"
#include "base/texttable.h"
#include "browse/brow_pictures.h"
#include "kit/look.h"
#include "kit/scaling.h"
#include "store/setups.h"

#include <algorithm>

using namespace zv::vcl;

namespace {

// The position in this table is the button's number everywhere: the image index in ImageListHR,
// the hint in kHinweiseHR and the case in ToolbarKlick. Entry 3, for example, is BTNEINSR with the
// hint "nächster Datensatz" and runs Linedown. Reorder all three together.
const char* const kBilderHR[6] = {"BTNENDH", "BTNSEITEH", "BTNEINSH", "BTNEINSR", "BTNSEITER", "BTNENDR"};
const char* const kHinweiseHR[6] = {"Dateianfang",        "vorige Seite",  "voriger Datensatz",
                                    "nächster Datensatz", "nächste Seite", "Dateiende"};

// A tool button that draws its picture from the tool bar's image list.
class TBrowToolButton : public TToolButton {
public:
    // The button only borrows the image list and does not delete it; a null list leaves the button
    // without a picture.
    TBrowToolButton(TComponent* owner, TImageList* bilder) : TToolButton(owner), bilder_(bilder) {}
    void Paint() override {
        // The base draws the button face first, so the picture lands on top of it. The picture is
        // centred by halving the spare room: a 15 pixel button and a 10 pixel image give an offset
        // of (15 - 10) / 2 = 2.
        TSpeedButton::Paint();
        if (bilder_) bilder_->Draw(Canvas(), (Width() - bilder_->Width) / 2, (Height() - bilder_->Height) / 2,
                                   ImageIndex, Enabled());
    }

private:
    TImageList* bilder_;
};

TBitmap bild(const std::string& name) {
    TBitmap b;
    b.LoadFromResourceName(name);
    return b;
}

} // namespace

namespace {

// The window kit reaches the list's part of scaling and of a busy command through these.
void meldeKitHooksAn() {
    // The hooks are static and capture nothing, so every new list can set them again without tying
    // them to one instance. The component arrives as an argument, and the cast skips anything that
    // is not a TzvBrow.
    ToWinskal::BrowGridScaleHook = [](TComponent* c, int faktor) {
        if (auto* b = dynamic_cast<TzvBrow*>(c)) b->ScaleGridInForm(faktor);
    };
    ToWinskal::BrowColWidthsHook = [](TComponent* c, int dpi) {
        if (auto* b = dynamic_cast<TzvBrow*>(c)) b->ScaleColWidthsInForm(dpi);
    };
    ToLayout::EndeEditierenHook = [](TzvBrow* b) {
        if (b) b->SetEditorModus(false);
    };
}

} // namespace

// Builds the whole control tree in dependency order: many bounds are computed from the position
// and width of a control made earlier, so moving a block changes the layout. The handlers of the
// sort, view and search controls are attached at the end, which keeps the initial values set here
// from triggering them.
TzvBrow::TzvBrow(TComponent* AOwner) : TzvMousePanel(AOwner) {
    meldeKitHooksAn();
    RegistriereBrowBilder();
    FScale = 1.0;
    BrowTreiberTyp = eTreiberSQLite;
    BrowStringGridCtrl = std::make_unique<TzvBrowStringGridCtrl>(this);
    BrowDBGridCtrl = std::make_unique<TzvBrowDBGridCtrl>(this);
    fbitmap_ = std::make_unique<TBitmap>();
    vbitmap_ = std::make_unique<TBitmap>();
    // FBitmap and vbitmap are plain views of the bitmaps held by the two unique_ptr members; they
    // must not be deleted.
    FBitmap = fbitmap_.get();
    vbitmap = vbitmap_.get();
    // The owner becomes the parent only if it is a window control; with any other owner the list
    // has no parent after this step.
    if (auto* p = dynamic_cast<TWinControl*>(AOwner)) SetParent(p);
    SetBevelInner(TBevelCut::bvNone);
    SetBevelOuter(TBevelCut::bvNone);

    ImageListHR = new TImageList(this);
    ImageListHR->Width = ImageListHR->Height = 10;
    // The loading order fixes the image indices 0 to 5 that the tool buttons use; white is the
    // colour that becomes transparent.
    for (const char* n : kBilderHR) ImageListHR->AddMasked(bild(n), clWhite);

    paneltrennerlinks = new TzvPanel(this);
    paneltrennerlinks->SetParent(this);
    paneltrennerlinks->SetWidth(1);
    paneltrennerlinks->SetAlign(TAlign::alLeft);
    paneltrennerlinks->SetParentColor(false);
    paneltrennerlinks->SetColor(clRed);
    paneltrennerlinks->SetBevelInner(TBevelCut::bvNone);
    paneltrennerlinks->SetBevelOuter(TBevelCut::bvNone);
    paneltrennerlinks->SetVisible(false);

    HeadPanel = new TzvMousePanel(this);
    HeadPanel->SetParent(this);
    HeadPanel->SetAlign(TAlign::alTop);
    HeadPanel->SetCaption("");

    CaptionPanel = new TzvPaintPanel(this);
    CaptionPanel->SetParent(HeadPanel);
    CaptionPanel->SetAlign(TAlign::alTop);
    CaptionPanel->SetHeight(15);

    // Both close buttons, the one in the caption and the one in the footer, share this handler.
    auto schliessen = [this](TComponent* s) { ClosebuttonClick(s); };
    auto* cb = new TBildSpeedButton(CaptionPanel);
    Closebutton = cb;
    cb->SetParent(CaptionPanel);
    cb->SetBounds(CaptionPanel->Width() - 14, 1, 14, 14);
    cb->Glyph = bild("BTNCLOSE");
    cb->Flat = false;
    cb->SetHint(TextUebersetzen("Schließen der Liste"));
    cb->SetShowHint(true);
    cb->OnClick = schliessen;
    cb->SetVisible(false);

    FooterPanel = new TzvMousePanel(this);
    FooterPanel->SetParent(this);
    FooterPanel->SetAlign(TAlign::alBottom);

    SortLabel = new TLabel(this);
    SortLabel->SetParent(FooterPanel);
    SortLabel->SetTop(5);
    SortLabel->SetLeft(2);
    SortLabel->SetCaption(TextUebersetzen("Sortierung:"));
    SortLabel->SetParentFont(true);

    _SortList = new TComboBox(this);
    _SortList->SetParent(FooterPanel);
    _SortList->SetText(TextUebersetzen("Sortierung"));
    _SortList->SetBounds(SortLabel->Width() + 7, 2, 80, _SortList->Height());
    _SortList->SetParentFont(true);

    _ansicht = new TComboBox(this);
    _ansicht->SetParent(FooterPanel);
    _ansicht->SetText("");
    // The view box takes the same place as the sort box and starts hidden, so showing both at once
    // would stack them.
    _ansicht->SetBounds(SortLabel->Width() + 7, 2, 80, _ansicht->Height());
    _ansicht->SetParentFont(true);
    _ansicht->SetVisible(false);

    // The combo boxes sit at top 2, so the extra 4 pixels leave a margin of 2 above and 2 below.
    // The footer's own height is set further down with the same formula.
    footerpanelheight = _SortList->Height() + 4;
    footerpanelobrand = 0;

    ImageSchnellsuche = new TImage(this);
    ImageSchnellsuche->SetParent(FooterPanel);
    ImageSchnellsuche->LoadPicture("SCHNELLSUCHE");
    ImageSchnellsuche->SetAutoSize(true);
    ImageSchnellsuche->Transparent = true;
    ImageSchnellsuche->SetTop(5);
    ImageSchnellsuche->SetLeft(_SortList->Left() + _SortList->Width() + 5);

    ImageSortierung = new TImage(this);
    ImageSortierung->SetParent(FooterPanel);
    ImageSortierung->SetAutoSize(true);
    ImageSortierung->Transparent = true;
    ImageSortierung->SetTop(5);
    // This picture shares the spot of ImageSchnellsuche and starts hidden; only one of the two is
    // meant to be seen at a time.
    ImageSortierung->SetLeft(ImageSchnellsuche->Left());
    ImageSortierung->SetVisible(false);

    SuchFeld = new TzvEdit(this);
    SuchFeld->SetParent(FooterPanel);
    SuchFeld->SetText("");
    // The search field starts to the right of the picture, so the picture must have been loaded
    // and sized before its width is read here.
    SuchFeld->SetBounds(_SortList->Left() + _SortList->Width() + ImageSchnellsuche->Width() + 8, 2, 80,
                        SuchFeld->Height());

    OnMouseWheel = [this](TComponent* s, TShiftState sh, int d, TPoint p, bool& h) {
        BrowMouseWheel(s, sh, d, p, h);
    };

    cSuchfeldSQL = new TCheckBox(this);
    cSuchfeldSQL->SetParent(FooterPanel);
    // Named by what it switches: a search jumps to the next row that matches.
    cSuchfeldSQL->SetCaption(TextUebersetzen("Zur Zeile springen"));
    // The width comes from the caption, so the translated text has to be set first. The year box
    // further down is placed from this width in turn.
    cSuchfeldSQL->SetBounds(SuchFeld->Left() + SuchFeld->Width() + 4, 6, cSuchfeldSQL->NoetigeBreite(),
                            cSuchfeldSQL->Height());
    cSuchfeldSQL->SetChecked(Setups().getAnimation().nSuchfeldSQL);
    cSuchfeldSQL->SetHint(TextUebersetzen("Anzeige in der Liste bei Sucheingabe") + "\n" +
                          TextUebersetzen("Standard: es werden nur die Einträge angezeigt, die dem Suchfeld "
                                          "entsprechen") +
                          "\n" + TextUebersetzen("Zeile: der Balken bewegt sich zu der nächsten gefundenen Zeile"));
    cSuchfeldSQL->SetShowHint(true);

    cSuchfeldJahr = new TComboBox(this);
    cSuchfeldJahr->SetParent(FooterPanel);
    cSuchfeldJahr->SetStyle(TComboBoxStyle::csDropDownList);
    cSuchfeldJahr->SetBounds(cSuchfeldSQL->Left() + cSuchfeldSQL->Width() + 2, 2, 90, cSuchfeldJahr->Height());
    cSuchfeldJahr->SetHint(TextUebersetzen("Eingrenzung der QSOs in der Liste"));
    cSuchfeldJahr->SetShowHint(true);
    cSuchfeldJahr->SetVisible(false);

    ToolbarHR = new TToolBar(this);
    ToolbarHR->SetParent(FooterPanel);
    ToolbarHR->ButtonWidth = ToolbarHR->ButtonHeight = 15;
    ToolbarHR->ShowCaptions = false;
    ToolbarHR->Images = ImageListHR;
    ToolbarHR->Flat = false;
    // Each button is placed by its number: button 0 starts at x = 0 and button 5 at 5 * 15 = 75,
    // which fills the bar's width of 90.
    for (int i = 0; i < 6; ++i) {
        auto* tb = new TBrowToolButton(ToolbarHR, ImageListHR);
        tb->SetParent(ToolbarHR);
        tb->ImageIndex = i;
        tb->Flat = false;
        tb->SetBounds(i * ToolbarHR->ButtonWidth, 0, ToolbarHR->ButtonWidth, ToolbarHR->ButtonHeight);
        tb->SetHint(TextUebersetzen(kHinweiseHR[i]));
        tb->SetShowHint(true);
        // The number is captured by value, so each button keeps its own i after the loop has
        // ended.
        tb->OnClick = [this, i](TComponent*) { ToolbarKlick(i); };
    }
    // Six buttons of 15 pixels make 90; the further 4 keep a gap to the right edge of the footer.
    // EditButton is placed from this left edge, so the bar's bounds must be set before it.
    ToolbarHR->SetBounds(FooterPanel->ClientWidth() - 6 * 15 - 4, 2, 6 * 15, 19);

    auto* eb = new TBildSpeedButton(this);
    EditButton = eb;
    eb->SetParent(FooterPanel);
    eb->SetBounds(ToolbarHR->Left() - 40, 1, 30, 20);
    eb->Glyph = bild("BTNEDIT");
    eb->NumGlyphs = 4;
    // A group of its own together with AllowAllUp makes the button a switch: one click presses it
    // in, the next releases it.
    eb->GroupIndex = 1;
    eb->AllowAllUp = true;
    eb->Transparent = true;
    eb->Flat = true;
    eb->SetHint(TextUebersetzen("direktes Editieren in der Liste"));
    eb->SetShowHint(true);
    eb->OnClick = [this](TComponent* s) { EditButtonClick(s); };
    eb->SetVisible(false);

    FooterPanel->SetHeight(_SortList->Height() + 4);

    auto* cb2 = new TBildSpeedButton(this);
    Closebutton2 = cb2;
    cb2->SetParent(FooterPanel);
    cb2->SetBounds(FooterPanel->ClientWidth() - 64, 1, 60, 15);
    cb2->Glyph = bild("BTNCLOSE2");
    cb2->Flat = false;
    cb2->SetHint(TextUebersetzen("Schließen der Liste"));
    cb2->SetShowHint(true);
    cb2->OnClick = schliessen;
    cb2->SetVisible(false);

    HeadPanel->SetBevelInner(TBevelCut::bvNone);
    HeadPanel->SetBevelOuter(TBevelCut::bvNone);
    HeadPanel->SetHeight(CaptionPanel->Height());

    GridUntergrund = new TzvPanel(this);
    GridUntergrund->SetParent(this);
    GridUntergrund->SetBevelInner(TBevelCut::bvNone);
    GridUntergrund->SetBevelOuter(TBevelCut::bvNone);
    GridUntergrund->SetAlign(TAlign::alClient);
    GridUntergrund->SetParentColor(true);
    // Both grids are initialised only once GridUntergrund exists, and before BrowGridIsam is read
    // for its mouse handlers at the end of the constructor.
    BrowStringGridCtrl->InitBrow();
    BrowDBGridCtrl->InitBrow();
    // The scroll range has to be set before VertScrollBar_ takes it as its maximum. The bar
    // therefore runs from 0 to 63, whatever the number of records.
    BrowStringGridCtrl->lwVertScale = 63;

    VertScrollBar_ = new TScrollBar(this);
    VertScrollBar_->SetParent(GridUntergrund);
    VertScrollBar_->SetKind(TScrollBarKind::sbVertical);
    VertScrollBar_->SetWidth(17);
    VertScrollBar_->SetAlign(TAlign::alRight);
    VertScrollBar_->SetTabStop(false);
    VertScrollBar_->SmallChange = VertScrollBar_->LargeChange = 1;
    VertScrollBar_->SetParams(0, 0, BrowStringGridCtrl->lwVertScale);
    VertScrollBar_->OnScroll = [this](TComponent* s, TScrollCode c, int& p) { VertScrollBarScroll(s, c, p); };

    HorizScrollBar_ = new TScrollBar(this);
    HorizScrollBar_->SetParent(GridUntergrund);
    HorizScrollBar_->SetKind(TScrollBarKind::sbHorizontal);
    HorizScrollBar_->SetHeight(17);
    HorizScrollBar_->SetAlign(TAlign::alBottom);
    HorizScrollBar_->SetTabStop(false);
    HorizScrollBar_->SmallChange = HorizScrollBar_->LargeChange = 1;
    HorizScrollBar_->SetParams(0, 0, 63);
    HorizScrollBar_->OnScroll = [this](TComponent* s, TScrollCode c, int& p) { HorizScrollBarScroll(s, c, p); };

    SetParentColor(true);
    SetParentFont(true);

    // The pictures keep their picture's size.
    ImageSchnellsuche->SetBounds(ImageSchnellsuche->Left(), ImageSchnellsuche->Top(), 16, 16);
    ImageSortierung->SetBounds(ImageSortierung->Left(), ImageSortierung->Top(), 16, 16);

    // The handlers of the bars' own controls.
    Browinternselect = std::make_unique<TzvBrowSelect>(this);
    _SortList->OnKeyDown = [this](TComponent* s, std::uint16_t& k, TShiftState sh) { SortListKeyDown(s, k, sh); };
    _SortList->OnChange = [this](TComponent* s) { SortListChange(s); };
    _ansicht->OnChange = [this](TComponent* s) { AnsichtChange(s); };
    SuchFeld->OnKeyDown = [this](TComponent* s, std::uint16_t& k, TShiftState sh) { SuchfeldKeyDown(s, k, sh); };
    SuchFeld->OnChange = [this](TComponent* s) { SuchfeldChange(s); };
    SuchFeld->OnMouseDown = [this](TComponent* s, TMouseButton, TShiftState, int, int) { SuchfeldMouseDown(s); };
    cSuchfeldSQL->OnClick = [this](TComponent* s) { cSuchfeldSQLClick(s); };
    cSuchfeldJahr->OnChange = [this](TComponent* s) { cSuchfeldJahrOnChange(s); };
    for (TControl* c : {static_cast<TControl*>(HeadPanel), static_cast<TControl*>(CaptionPanel),
                        static_cast<TControl*>(FooterPanel)}) {
        c->OnMouseLeave = [this](TComponent* s) { BrowGridOnMouseLeave(s); };
        c->OnMouseEnter = [this](TComponent* s) { BrowGridOnMouseEnter(s); };
    }
    // The string grid pointer may be null, in which case no handlers are attached.
    if (TzvMouseGrid* g = BrowStringGridCtrl->BrowGridIsam) {
        g->OnMouseLeave = [this](TComponent* s) { BrowGridOnMouseLeave(s); };
        g->OnMouseEnter = [this](TComponent* s) { BrowGridOnMouseEnter(s); };
        g->OnDblClick = [this](TComponent* s) { BrowGridOnDoubleClick(s); };
    }
}

// Tears down in a fixed order: the view state is saved while the controls and PBrowser still
// exist, then the timers go so that no late tick reaches a grid being released. InClose is set
// before the table is let go and the host's hook runs.
TzvBrow::~TzvBrow() {
    // The view state goes to the protocol unless the host said otherwise.
    if (!freeohnespalten) speicher_in_registry();
    delete suchfeldtimer;
    suchfeldtimer = nullptr;
    delete scrollvtimer;
    scrollvtimer = nullptr;
    InClose = true;
    // The DB grid's live table lets go of the table's connection before the host closes it.
    if (BrowDBGridCtrl) BrowDBGridCtrl->TabelleFreigeben();
    // The host's hook runs before PBrowser is destroyed, so a handler can still reach it.
    Entf_brDats();
    PBrowser.reset();
}

// ---- Host hooks ------------------------------------------------------------------------------------

bool TzvBrow::Init_brDats() { return OnInit_brDats ? OnInit_brDats() : true; }

void TzvBrow::Entf_brDats() {
    if (OnEntf_brDats) OnEntf_brDats();
}

// The result tells whether the host has set a handler, not how that handler fared.
bool TzvBrow::Init_F_Tasten() {
    if (!OnInit_F_Tasten) return false;
    OnInit_F_Tasten();
    return true;
}

void TzvBrow::Weitere_Befehle() {
    if (OnWeitere_Befehle) OnWeitere_Befehle();
}

// With no handler the answer is true, so a host that sets none does not object. Such_Eingabe has
// the opposite default: without a handler it answers false.
bool TzvBrow::Before_Loesch() { return OnBefore_Loesch ? OnBefore_Loesch() : true; }

bool TzvBrow::Such_Eingabe() { return OnSuch_Eingabe ? OnSuch_Eingabe() : false; }





bool TzvBrow::SegmentZellen() const { return brLayout == ebrLayoutKurz || brLayout == ebrLayoutIcons; }

// Colours both bars and whichever of the two grids exist. The font is copied, recoloured and set
// back, which leaves its name and size as they were.
void TzvBrow::SetzeListenFarben(zv::vcl::TColor panelFarbe, zv::vcl::TColor gridFarbe, zv::vcl::TColor gridSchriftFarbe) {
    HeadPanel->SetColor(panelFarbe);
    FooterPanel->SetColor(panelFarbe);
    if (TzvMouseGrid* g = BrowStringGridCtrl->BrowGridIsam) {
        g->SetColor(gridFarbe);
        TFont f = g->Font();
        f.Color = gridSchriftFarbe;
        g->SetFont(f);
    }
    if (TzvMouseDBGrid* g = BrowDBGridCtrl ? BrowDBGridCtrl->BrowGridDB : nullptr) {
        g->SetColor(gridFarbe);
        TFont f = g->Font();
        f.Color = gridSchriftFarbe;
        g->SetFont(f);
    }
}

// ---- Painting and size -------------------------------------------------------------------------------

void TzvBrow::SchreibeSeite() {
    if (!stringGridInUse() || !PBrowser) return;
    // Rows count from 1, and the current record's row is the one passed on as marked. The loop
    // stops at the smaller of the visible page and kBrowScreenRows.
    const std::uint16_t cur = PBrowser->CurDSRow();
    for (std::uint16_t i = 1; i <= BrowStringGridCtrl->_lwFullPage && i <= kBrowScreenRows; ++i)
        BrowStringGridCtrl->DisplayRow(i, i == cur);
}

// With the DB grid in use nothing is painted here, not even by the base class. For the string grid
// the rows are written before the base paints.
void TzvBrow::Paint(QPainter& p) {
    if (!stringGridInUse()) return;
    SchreibeSeite();
    TzvMousePanel::Paint(p);
}

// The panels are adjusted first, because the grid gets the room they leave. The string grid is
// resized only once a browser with a driver is present, so early size changes touch the panels
// alone.
void TzvBrow::Resize() {
    AnpassungPanels();
    if (PBrowser && PBrowser->UsedDriver && stringGridInUse()) BrowStringGridCtrl->ResizeBrow();
    TzvMousePanel::Resize();
}

// ---- Keys, mouse, scroll bars, tool bar ---------------------------------------------------------------

bool TzvBrow::KeyDown(std::uint16_t& Key, TShiftState Shift) {
    // The base class sees the key first and may consume it by setting it to 0; only a key still
    // left goes to the list's commands. The result is true while the key is unhandled.
    TzvMousePanel::KeyDown(Key, Shift);
    if (Key != 0 && iProcessPostCommand(Shift, Key, false)) Key = 0;
    return Key != 0;
}

void TzvBrow::BrowGridMouseMove(TComponent* Sender, TShiftState Shift, int X, int Y) {
    if (stringGridInUse()) BrowStringGridCtrl->BrowGridMouseMove(Sender, Shift, X, Y);
    else BrowDBGridCtrl->BrowGridMouseMove(Sender, Shift, X, Y);
}

void TzvBrow::BrowGridMouseDown(TComponent* Sender, TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (stringGridInUse()) BrowStringGridCtrl->BrowGridMouseDown(Sender, Button, Shift, X, Y);
    else BrowDBGridCtrl->BrowGridMouseDown(Sender, Button, Shift, X, Y);
}

// Clears the selection's image whichever grid is in use, unlike the move and press handlers, which
// go to the active grid's controller.
void TzvBrow::BrowGridMouseUp(TComponent*, TMouseButton, TShiftState, int, int) {
    if (Browinternselect) Browinternselect->LoescheImg();
}

// The string grid scrolls at once, while the DB grid waits until the bar has been still for 100
// ms. Events at 0, 40 and 80 ms with positions 10, 20 and 30 end in a single scroll to 30 at about
// 180 ms.
void TzvBrow::VertScrollBarScroll(TComponent* Sender, TScrollCode ScrollCode, int& ScrollPos) {
    const enumBrowGridTyp typ = getBrowGridTyp();
    if (typ == eGridString_) {
        BrowStringGridCtrl->OnScroll(Sender, ScrollCode, ScrollPos);
        return;
    }
    if (typ != eGridDB_) return;
    if (!scrollvtimer) {
        // The timer is made on the first scroll of a DB grid and has no owner, so the destructor
        // must delete it.
        scrollvtimer = new TTimer(nullptr);
        scrollvtimer->SetEnabled(false);
        scrollvtimer->SetInterval(100);
        scrollvtimer->OnTimer = [this](TComponent* s) { ScrollVTimerTimer(s); };
    }
    // Only the latest code and position are kept. The end of a drag is stored as scTrack, so the
    // delayed call handles it as a move to that position.
    ScrollVScrollCode = ScrollCode == TScrollCode::scEndScroll ? TScrollCode::scTrack : ScrollCode;
    ScrollVScrollPos = ScrollPos;
    // Switching off and on again restarts the interval, so each new event pushes the pending
    // scroll back.
    scrollvtimer->SetEnabled(false);
    scrollvtimer->SetEnabled(true);
}

void TzvBrow::ScrollVTimerTimer(TComponent*) {
    // Stops the timer first, so one pause gives one scroll.
    if (scrollvtimer) scrollvtimer->SetEnabled(false);
    // OnScroll takes the position by reference; the local copy keeps its changes out of
    // ScrollVScrollPos.
    int pos = ScrollVScrollPos;
    BrowDBGridCtrl->OnScroll(VertScrollBar_, ScrollVScrollCode, pos);
}

// Horizontal scrolling goes straight to the active grid without the delay; any other grid type
// ignores it.
void TzvBrow::HorizScrollBarScroll(TComponent* Sender, TScrollCode ScrollCode, int& ScrollPos) {
    const enumBrowGridTyp typ = getBrowGridTyp();
    if (typ == eGridString_) BrowStringGridCtrl->OnScroll(Sender, ScrollCode, ScrollPos);
    else if (typ == eGridDB_) BrowDBGridCtrl->OnScroll(Sender, ScrollCode, ScrollPos);
}

// Runs the button numbered i, in the order of kBilderHR. While a row is being edited the click is
// dropped; otherwise the host hears of the scroll before the list moves. Single steps choose the
// active grid's controller here, and page moves go through the list's own methods.
void TzvBrow::ToolbarKlick(int i) {
    if (EditorModus()) return;
    if (OnBrowScroll) OnBrowScroll();
    switch (i) {
    case 0: FirstPage(); break;
    case 1: PageUp(); break;
    case 2:
        if (stringGridInUse()) BrowStringGridCtrl->LineUp();
        else BrowDBGridCtrl->LineUp();
        break;
    case 3:
        if (stringGridInUse()) BrowStringGridCtrl->Linedown();
        else BrowDBGridCtrl->Linedown();
        break;
    case 4: PageDown(); break;
    case 5: LastPage(); break;
    default: break;
    }
}
