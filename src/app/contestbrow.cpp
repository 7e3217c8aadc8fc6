/*
 * Runs the window that lists the contest logbooks and starts, creates and deletes them. The
 * constructor only builds widgets and handlers; FormCreate then opens the database, creates the
 * controller and applies the look, and it can stop early with Abbruchcode set. Buttons, keys and
 * list events end in the same few click methods, which call the controller and then refresh the
 * list. FormResize measures the widgets and lets RechneContestBrowLayout compute the places.
 * DoFormDestroy ends the controller once, whether the window is closed or destroyed.
 */
#include "app/contestbrow.h"

#include "app/hilfe.h"
#include "base/filebase.h"
#include "base/globals.h"
#include "base/messages.h"
#include "base/texttable.h"
#include "contest/contestfkt.h"
#include "browse/brow_look.h"
#include "kit/colours.h"
#include "kit/layout_colours.h"
#include "kit/look.h"
#include "kit/picture_store.h"
#include "kit/scaling.h"
#include "platform/paths.h"
#include "platform/vcl/canvas.h"
#include "store/datbase.h"
#include "store/setups.h"

#include <algorithm>

using namespace zv::vcl;

// Set in FormCreate and cleared in the destructor, so it is null while no window exists.
TContestBrow* ContestBrow = nullptr;

namespace {

// The list is shown in the database grid (false: in the string grid).
constexpr bool kListeImStringGrid = false;

constexpr std::uint16_t kEnter = 13, kEscape = 27, kF10 = 121;

zv::vcl::TColor kontrast(zv::vcl::TColor c) { return ToGrafik::GetColorSchwarzWeiss_gc(c); }

TLabel* label(TComponent* owner, const char* name, TWinControl* parent, const std::string& caption) {
    auto* l = new TLabel(owner);
    l->SetName(name);
    l->SetParent(parent);
    l->SetCaption(caption);
    return l;
}

TSpeedButton* speedButton(TComponent* owner, const char* name, TWinControl* parent, const std::string& caption) {
    auto* b = new TSpeedButton(owner);
    b->SetName(name);
    b->SetParent(parent);
    b->SetCaption(caption);
    b->Flat = true;
    // Hidden until FormCreate has come near its end, so a start that stops early does not show
    // these buttons.
    b->SetVisible(false);
    return b;
}

TzvBitBtn* knopf(TComponent* owner, const char* name, TWinControl* parent, TzvBitBtnKind kind, int left) {
    auto* b = new TzvBitBtn(owner);
    b->SetName(name);
    b->SetParent(parent);
    b->SetzvKindVo5(kind);
    // The large buttons of the bottom bar: the picture above the caption.
    b->SetLayout(TButtonLayout::blGlyphTop);
    // Only a first place: FormCreate sets the shown buttons side by side again once their final
    // widths are known.
    b->SetBounds(left, 0, 100, 64);
    return b;
}

} // namespace

// Computes places from the measured sizes in m without touching a widget; S scales design pixels.
// The steps build on each other: title, caption and list from the top down, then the list's left
// and width, then its corrections, and last the centred texts, which need the final list width.
void RechneContestBrowLayout(TContestBrowMasse& m, const std::function<int(int)>& S) {
    m.imgtitelsTop = S(48);
    m.lworkedTop = m.imgtitelsTop + m.imgtitelsHeight;
    m.panelTop = m.lworkedTop + m.lworkedHeight + S(10);
    // At scale 1 with a client height of 680, a title 43 high and a caption 27 high, the caption
    // stands at 91, the list at 128 and its height is 680 - 128 - 60 = 492. In a very low window
    // this turns negative; FormResize cuts it to 0.
    m.panelHeight = m.clientHeight - m.panelTop - S(60);
    m.imglinksTop = m.clientHeight < S(650) ? S(52) : S(135);
    if (m.clientWidth > S(900)) {
        m.imglinksLeft = S(100);
        m.panelLeft = m.imglinksLeft + m.imglinksWidth + S(30);
        // With a client width of 1006 and no picture, the list starts at 100 + 0 + 30 = 130 and is
        // 1006 - 130 - 60 = 816 wide.
        m.panelWidth = m.clientWidth - m.panelLeft - S(60);
    } else {
        m.imglinksLeft = S(32);
        m.panelLeft = m.imglinksLeft + m.imglinksWidth + S(10);
        m.panelWidth = m.clientWidth - m.panelLeft - S(30);
    }
    // Without a list picture the list would lie on the left strip: it starts beside it.
    if (m.panelLeft < m.streifenRechts + S(10)) {
        // The right edge is kept and only the left one moves. With the strip ending at 170, a list
        // at 130 with width 816 keeps its right edge at 946, starts at 180 and is 766 wide.
        const int rechts = m.panelLeft + m.panelWidth;
        m.panelLeft = m.streifenRechts + S(10);
        m.panelWidth = rechts - m.panelLeft;
    }
    // Never narrower than the button bar: then right-aligned with S(10) to spare.
    const int mindestens = S(10) + m.buttonsWidth;
    if (m.panelWidth < mindestens) {
        // This comes after the strip correction and wins over it: with a client width of 800 and
        // buttons of 700, the list is 710 wide and starts at 80, even if the strip reaches
        // further.
        m.panelWidth = mindestens;
        m.panelLeft = m.clientWidth - mindestens - S(10);
    }
    // Centred over the list: a title 300 wide over a list at 180 with width 766 starts at 180 +
    // 466 / 2 = 413. A title wider than the list gives a negative offset and begins left of it.
    m.imgtitelsLeft = m.panelLeft + (m.panelWidth - m.imgtitelsWidth) / 2;
    m.lworkedLeft = m.panelLeft + (m.panelWidth - m.lworkedWidth) / 2;
    // The title keeps S(50) from the window's right edge.
    if (m.imgtitelsLeft + m.imgtitelsWidth > m.clientWidth - S(50))
        m.imgtitelsLeft = m.clientWidth - S(50) - m.imgtitelsWidth;
}

// Creates the widgets with design bounds and connects the events. No table is opened here and the
// controller does not exist yet; both wait for FormCreate.
TContestBrow::TContestBrow(TComponent* owner) : TzvForm(owner) {
    SetName("ContestBrow");
    SetCaption("Contest - Modul");
    Constraints.MinWidth = 800;
    Constraints.MinHeight = 600;
    SetClientWidth(1006);
    SetClientHeight(680);
    TFont font;
    font.Name = "Arial";
    font.Height = 12;
    SetFont(font);
    HelpContext = kHilfeKontext;

    Image2 = new TImage(this);
    Image2->SetName("Image2");
    Image2->SetParent(this);
    Image2->SetBounds(0, 0, 170, 680);
    Image2->SetAlign(TAlign::alLeft);
    Image2->Stretch = true;
    imguntergrund = new TImage(this);
    imguntergrund->SetName("imguntergrund");
    imguntergrund->SetParent(this);
    imguntergrund->SetVisible(false);
    imglinks = new TImage(this);
    imglinks->SetName("imglinks");
    imglinks->SetParent(this);
    imglinks->SetBounds(32, 135, 0, 0);

    MenueBeenden = label(this, "MenueBeenden", this, "    Beenden");
    // The tag steers MenueBeendenMouseMove: a label whose tag is a multiple of 100 other than 0 is
    // reset when the pointer leaves it.
    MenueBeenden->Tag = 800;
    MenueBeenden->SetBounds(0, 5, 150, 20);
    MenueBeenden->SetAutoSize(false);
    MenueBeenden->SetColor(clRed);
    // The red background is set but hidden by the transparency; hovering switches the transparency
    // off and so brings it out.
    MenueBeenden->SetTransparent(true);
    lCopyright = label(this, "lCopyright", this, "");
    // Tag 98 keeps this label out of the background highlighting; its hover sign is the underline
    // set by its own mouse handler.
    lCopyright->Tag = 98;
    lCopyright->SetCursor(TCursor::crHandPoint);
    btnweitereProgs = speedButton(this, "btnweitereProgs", this, "weitere AFU-Pogramme");
    lworked = label(this, "lworked", this, "");
    {
        TFont f = lworked->Font();
        f.Height = 27;
        f.Color = 0xE9E9E9;
        lworked->SetFont(f);
    }
    imgtitels = label(this, "imgtitels", this, "");
    {
        TFont f = imgtitels->Font();
        f.Height = 43;
        f.Color = clWhite;
        imgtitels->SetFont(f);
    }
    lhinweisupdate = label(this, "lhinweisupdate", this,
                           "Bitte prüfen Sie vor dem Contest im Internetportal des Herstellers, ob eine neuere "
                           "Version des Programms vorliegt.");
    lhinweisupdate->SetVisible(false);
    lhinweisupdate2 = label(this, "lhinweisupdate2", this,
                            "Installieren Sie neue Versionen immer in ein neues leeres Verzeichnis oder tauschen Sie "
                            "nur die EXE-Dateien aus.");
    lhinweisupdate2->SetVisible(false);
    for (TLabel* l : {lhinweisupdate, lhinweisupdate2}) {
        TFont f = l->Font();
        f.Height = 12;
        f.Color = l == lhinweisupdate ? clWhite : zv::vcl::TColor(0x00FFFF);
        l->SetFont(f);
        // The resize handler fixes their width; on a narrow window a notice wraps.
        l->SetWordWrap(true);
    }
    btnprefixupdate = speedButton(this, "btnprefixupdate", this, "Präfixdatei aktualisieren");
    btncallupdate = speedButton(this, "btncallupdate", this, "Calldatei aktualisieren");
    // Only left, width and height count here, since FormResize stacks the three buttons from the
    // bottom up.
    for (TSpeedButton* b : {btnweitereProgs, btnprefixupdate, btncallupdate}) b->SetBounds(4, 0, 122, 24);

    panelContest = new TzvPaintPanel(this);
    panelContest->SetName("panelContest");
    panelContest->SetParent(this);
    panelContest->Tag = 7;
    panelContest->SetBounds(200, 140, 760, 480);
    PanelDXOben = new TPanel(this);
    PanelDXOben->SetName("PanelDXOben");
    PanelDXOben->SetParent(panelContest);
    PanelDXOben->SetAlign(TAlign::alTop);
    PanelDXOben->SetHeight(0);
    PanelUnten = new TzvPaintPanel(this);
    PanelUnten->SetName("PanelUnten");
    PanelUnten->SetParent(panelContest);
    PanelUnten->SetAlign(TAlign::alBottom);
    PanelUnten->SetHeight(40);
    bevelunten = new TBevel(this);
    bevelunten->SetName("bevelunten");
    bevelunten->SetParent(PanelUnten);
    bevelunten2 = new TBevel(this);
    bevelunten2->SetName("bevelunten2");
    bevelunten2->SetParent(PanelUnten);
    panelbuttonsVo4 = new TzvPaintPanel(this);
    panelbuttonsVo4->SetName("panelbuttonsVo4");
    panelbuttonsVo4->SetParent(PanelUnten);
    panelbuttonsVo4->SetBevelOuter(TBevelCut::bvNone);
    panelbuttonsVo4->SetBounds(0, 2, 760, 32);
    btnHilfeVo4 = knopf(this, "btnHilfeVo4", panelbuttonsVo4, TzvBitBtnKind::bkGHelp, 0);
    btnHilfeVo4->SetCaption("Hilfe");
    btnNeuvo4 = knopf(this, "btnNeuvo4", panelbuttonsVo4, TzvBitBtnKind::bkGNeu, 104);
    btnNeuvo4->SetCaption("Neu");
    btnAendernVo4 = knopf(this, "btnAendernVo4", panelbuttonsVo4, TzvBitBtnKind::bkGStart, 208);
    btnAendernVo4->SetCaption("Starten");
    btnLoeschenVo4 = knopf(this, "btnLoeschenVo4", panelbuttonsVo4, TzvBitBtnKind::bkGLoeschen, 312);
    btnLoeschenVo4->SetCaption("Löschen");
    btnKopievo4 = knopf(this, "btnKopievo4", panelbuttonsVo4, TzvBitBtnKind::bkGKopie, 416);
    btnKopievo4->SetCaption("in Haupt-Log kopieren");
    btnendeVo4 = knopf(this, "btnendeVo4", panelbuttonsVo4, TzvBitBtnKind::bkGClose, 520);
    btnendeVo4->SetCaption("Schließen");

    Brow = new TzvBrow(this);
    Brow->SetName("Brow");
    Brow->SetParent(panelContest);
    Brow->SetAlign(TAlign::alClient);
    Brow->forceeditormodus = kListeImStringGrid;

    OnCreate = [this](TComponent*) { FormCreate(); };
    OnShow = [this](TComponent*) { FormShow(); };
    OnResize = [this](TComponent*) { FormResize(); };
    OnKeyDown = [this](TComponent*, std::uint16_t& k, TShiftState s) { FormKeyDown(k, s); };
    // Escape and F10 mean the window wherever the focus is: the list and the buttons leave
    // them unused, so they come here (Enter is the list's own start key and clicks a
    // focused button). Other keys left over stay unused.
    OnKeyLeftOver = [this](TComponent*, std::uint16_t& k, TShiftState s) {
        if (k == kEscape || k == kF10) FormKeyDown(k, s);
    };
    OnCloseQuery = [this](TComponent*, bool& c) { FormCloseQuery(c); };
    PanelUnten->OnResize = [this](TComponent*) { PanelUntenResize(); };
    btnHilfeVo4->OnClick = [this](TComponent*) { btnHilfeClick(); };
    btnNeuvo4->OnClick = [this](TComponent*) { btnNeuClick(); };
    btnAendernVo4->OnClick = [this](TComponent*) { btnAendernClick(); };
    btnLoeschenVo4->OnClick = [this](TComponent*) { btnLoeschenClick(); };
    btnendeVo4->OnClick = [this](TComponent*) { Close(); };
    MenueBeenden->OnClick = [this](TComponent*) { Close(); };
    MenueBeenden->OnMouseMove = [this](TComponent*, TShiftState, int, int) { MenueBeendenMouseMove(MenueBeenden); };
    lCopyright->OnClick = [](TComponent*) { TContestFkt::AufrufInternet(); };
    lCopyright->OnMouseMove = [this](TComponent*, TShiftState, int, int) {
        TFont f = lCopyright->Font();
        f.Style.underline = true;
        lCopyright->SetFont(f);
    };
    Image2->OnMouseMove = [this](TComponent*, TShiftState, int, int) {
        TFont f = lCopyright->Font();
        f.Style.underline = false;
        lCopyright->SetFont(f);
        MenueBeendenMouseMove(nullptr);
    };
    btnweitereProgs->OnClick = [](TComponent*) { TContestFkt::InfoFensterProgramme(); };
    btnprefixupdate->OnClick = [this](TComponent*) {
        // The flag tells the two updates apart: true for the prefix file, false for the call file.
        // With no hook installed the buttons do nothing.
        if (UpdateHook) UpdateHook(*this, true);
    };
    btncallupdate->OnClick = [this](TComponent*) {
        if (UpdateHook) UpdateHook(*this, false);
    };
    // A double click and Enter in the list take the same road as the start button, so its checks
    // for a missing controller or row hold for them too.
    Brow->OnBrowDoppelKlick = [this] { btnAendernClick(); };
    Brow->OnBrowEnter = [this] { btnAendernClick(); };
    Brow->OnBefore_Loesch = [this] { return BrowBefore_Loesch(); };
}

TContestBrow::~TContestBrow() {
    // A window that was closed has done this already; the call serves one that is destroyed
    // without closing.
    if (!closed_) DoFormDestroy();
    // The hook captured this window and must not outlive it. Both lines test the global pointer,
    // so the hook goes first, and a window that has since taken over keeps its own hook and
    // pointer.
    if (ContestBrow == this) SetHelpHook(nullptr);
    if (ContestBrow == this) ContestBrow = nullptr;
}

// Brings the window to life in a fixed order: texts and picture, database, controller, colours and
// layout, and last the check for an empty logbook table. On an early return Abbruchcode is not 0
// and the rest is not set up; after a failed database start the controller is still null, which is
// why the click methods test it.
void TContestBrow::FormCreate() {
    ContestBrow = this;
    Scaled = ToWinskal::Skal10(this);
    // The program's pictures, which the look painter reads from here on.
    new TFormBildressourcen(this);
    // F1 anywhere asks for the help at the nearest help context.
    SetHelpHook([this](int kontext) { ApplicationHelp(kontext); });
    // Both are hidden first and shown again only when the contest type gives a caption or a
    // picture that loads.
    lworked->SetVisible(false);
    imglinks->SetVisible(false);

    std::string caption, copyright, titelbild;
    TContestFkt::InitTypCaptionTitelImg(ContestTyp, caption, copyright, titelbild);
    SetCaption(caption);
    std::string listeCaption, listeBild;
    TContestFkt::GetListeCaptionLinksImg(ContestTyp, listeCaption, listeBild);
    if (!listeCaption.empty()) {
        lworked->SetCaption(listeCaption);
        TFont f = lworked->Font();
        f.Height = Wert2ScreenX(16, true);
        lworked->SetFont(f);
        lworked->SetVisible(true);
    }
    if (!listeBild.empty()) {
        std::string pfad = listeBild;
        // A bare file name is looked up in the contest directory; a name with a slash of either
        // kind is taken as a path and left alone.
        if (pfad.find('\\') == std::string::npos && pfad.find('/') == std::string::npos) {
            const std::string dir = Setups().getDirs().DirContest;
            if (!dir.empty()) pfad = TFileBaseSS::AddBackSlash(dir) + pfad;
        }
        TBitmap bild;
        if (TFileBaseSS::fileexists(pfad) && bild.LoadFromFile(pfad)) {
            imglinks->SetPicture(bild.Image());
            // AutoSize is on only while the control takes over the picture's size. It is switched
            // off below, so that the size stays put and Stretch fits the picture into it.
            imglinks->SetAutoSize(true);
            imglinks->SetVisible(true);
        }
    }
    imglinks->SetAutoSize(false);
    imglinks->Stretch = true;

    GlobProgDir = zv::paths::currentDir() + "\\";
    // The file engine first: without it no table is opened and the program ends.
    if (!DBFkt().Initialisiere_Datenbanken()) {
        // The controller has not been created at this point, so nothing has touched a table.
        Abbruchcode = 1;
        return;
    }
    Setups().GlobCall_ = "";
    SetLeft(0);
    SetTop(0);
    MenueBeenden->SetCaption(SprachText("    " + TextUebersetzen("Beenden"), "    Finish"));
    btnKopievo4->SetVisible(false);
    SetColor(Setups().HintergrundColor_gc());
    ToLayout::FormVo4(this, true, true, true, nullptr);

    ContestBrowCtrl = std::make_unique<TContestBrowCtrl>(Brow, ContestTyp, this, this, eBrowKlassisch);
    if (ContestBrowCtrl->Startergebnis() != TContestBrowStart::Ok) {
        // A held setup gets a code of its own, so that it can be told from the other failed
        // starts, which all give 1.
        Abbruchcode = ContestBrowCtrl->Startergebnis() == TContestBrowStart::SetupGehalten ? kStartGehalten : 1;
        return;
    }
    // Allowed only after the start result was checked; the title below comes from the controller's
    // contest record as well.
    ContestBrowCtrl->UpdateBrow();
    Brow->freeohnespalten = true;
    imgtitels->SetCaption(ContestBrowCtrl->ContestRec.imgtitelcaption);

    // Look: background C, contrast text K(C), list colour L.
    const zv::vcl::TColor C = Setups().HintergrundColor_gc();
    const zv::vcl::TColor L = Setups().globBrowColorvo5_gc;
    const auto S = [this](int n) { return Wert2ScreenX(n, false); };
    SetzeLayoutFarben(this, Image2, lCopyright, nullptr);
    Brow->OhneDrag = true;
    // The parts of the list are tested before use here and below, since the list may exist without
    // them.
    if (Brow->SuchFeld) SetActiveControl(Brow->SuchFeld);
    panelContest->SetColor(C);
    if (Brow->CaptionPanel) Brow->CaptionPanel->SetColor(C);
    if (Brow->FooterPanel) Brow->FooterPanel->SetColor(C);
    if (Brow->SortLabel) {
        TFont f = Brow->SortLabel->Font();
        f.Color = kontrast(C);
        Brow->SortLabel->SetFont(f);
    }
    panelContest->SetBevelOuter(TBevelCut::bvNone);
    PanelUnten->SetBevelOuter(TBevelCut::bvNone);
    PanelUnten->SetColor(C);
    {
        TFont f = PanelUnten->Font();
        f.Color = kontrast(C);
        PanelUnten->SetFont(f);
    }
    Brow->SetBevelOuter(TBevelCut::bvNone);
    Brow->SetBevelInner(TBevelCut::bvNone);
    for (TPanel* p : std::initializer_list<TPanel*>{Brow->CaptionPanel, Brow->FooterPanel})
        if (p) {
            p->SetBevelOuter(TBevelCut::bvNone);
            p->SetBevelInner(TBevelCut::bvNone);
        }
    if (Brow->HeadPanel) {
        Brow->HeadPanel->SetHeight(S(20));
        if (Brow->CaptionPanel) Brow->HeadPanel->SetColor(Brow->CaptionPanel->Color());
    }
    // The bar's height follows the buttons: at scale 1 with buttons still 64 high it is 70. The
    // lower line placed next needs this height.
    PanelUnten->SetHeight(S(6) + btnHilfeVo4->Height());
    bevelunten->SetBounds(0, 0, PanelUnten->ClientWidth(), bevelunten->Height());
    bevelunten2->SetBounds(0, PanelUnten->Height() - S(2), PanelUnten->ClientWidth(), bevelunten2->Height());
    bevelunten->SetVisible(true);
    bevelunten2->SetVisible(true);
    panelbuttonsVo4->SetTop(S(2));
    panelbuttonsVo4->SetLeft(0);
    ToLayoutBrow::BrowserVo4(Brow);
    // The bottom area of the new look: the bar under a gradient line and a spacer.
    ToLayout::FormLayoutVo5(bevelunten, bevelunten2, PanelUnten, panelbuttonsVo4, S(130), panelContest, PanelDXOben,
                            this, true, true);
    // Must stay after the layout calls: footer and head, coloured with C or the caption's colour
    // above, now change to the list colour. The sort label therefore gets its contrast anew,
    // against L instead of C.
    if (Brow->FooterPanel) Brow->FooterPanel->SetColor(L);
    if (Brow->HeadPanel) Brow->HeadPanel->SetColor(L);
    if (Brow->SortLabel) {
        TFont f = Brow->SortLabel->Font();
        f.Color = kontrast(L);
        Brow->SortLabel->SetFont(f);
    }
    if (Brow->CaptionPanel) Brow->CaptionPanel->SetAlign(TAlign::alClient);
    panelbuttonsVo4->SetLeft(S(30));
    ToLayout::Win10Schalterleiste(panelbuttonsVo4, 0, true);
    // The shown buttons side by side, the hidden copy button leaving no gap.
    {
        // With widths of 100 and a gap of 4 the buttons start at 0, 104, 208 and 312, and the
        // close button follows at 416, because the hidden copy button does not advance the
        // position.
        int links = 0;
        for (TzvBitBtn* b : {btnHilfeVo4, btnNeuvo4, btnAendernVo4, btnLoeschenVo4, btnKopievo4, btnendeVo4}) {
            if (!b->Visible()) continue;
            b->SetLeft(links);
            links += b->Width() + S(4);
        }
    }
    panelbuttonsVo4->SetVisible(true);
    ToLayout::AnpassungButtonsVo5(this, this);
    // Button captions in the contrast colour of the panel that holds them.
    for (TzvBitBtn* b : {btnHilfeVo4, btnNeuvo4, btnAendernVo4, btnLoeschenVo4, btnKopievo4, btnendeVo4}) {
        TFont f = b->Font();
        // Read from the parent at this late point, when the panels have been through the layout
        // calls; a button without a parent is measured against C.
        f.Color = kontrast(b->Parent() ? b->Parent()->Color() : C);
        b->SetFont(f);
    }
    PanelDXOben->SetVisible(false);
    lCopyright->SetCaption(copyright);
    for (TControl* c : std::initializer_list<TControl*>{btnweitereProgs, btnprefixupdate, btncallupdate, lhinweisupdate,
                                                        lhinweisupdate2})
        c->SetVisible(true);

    // No logbook at all yet: the new-logbook road opens at once. A header table that
    // cannot be counted (its file is damaged, and told) is no empty one: nothing is made
    // in it.
    if (TdbContest* k = ContestBrowCtrl->dbContestKopf.get(); k && k->getDB()) {
        // The error count is taken before the counting of records. A result of 0 means an empty
        // table only if the count did not rise: going from 2 to 3 errors means the counting
        // failed.
        const int fehler = k->Fehlerzahl();
        if (k->UsedRecs() == 0 && k->Fehlerzahl() == fehler) {
            // The window is shown and its waiting messages are handled first, so that it stands on
            // the screen before the new-logbook dialog opens over it.
            Show();
            Application()->ProcessMessages();
            btnNeuClick();
        }
    }
    ToLayout::styleweg(this);
}

void TContestBrow::FormShow() {
    // The calling form is only hidden; DoFormDestroy shows it again.
    if (VonForm) VonForm->Hide();
    // The title, caption and picture got their final sizes in FormCreate, so the places are
    // computed once more before the user sees them.
    FormResize();
}

void TContestBrow::FormResize() {
    if (!Brow) return;
    const auto S = [this](int n) { return Wert2ScreenX(n, false); };
    TContestBrowMasse m;
    m.clientWidth = ClientWidth();
    m.clientHeight = ClientHeight();
    // A hidden picture counts as width 0, whatever its control measures, so the list does not
    // leave room for it.
    m.imglinksWidth = imglinks->Visible() ? imglinks->Width() : 0;
    m.imglinksHeight = imglinks->Height();
    m.imgtitelsHeight = imgtitels->Height();
    m.imgtitelsWidth = imgtitels->Width();
    m.lworkedHeight = lworked->Height();
    m.lworkedWidth = lworked->Width();
    // The copy button is left out because FormCreate hides it; if it is ever shown, it must be
    // added here or the list's minimum width will be too small.
    for (TzvBitBtn* b : {btnHilfeVo4, btnNeuvo4, btnAendernVo4, btnLoeschenVo4, btnendeVo4}) m.buttonsWidth += b->Width();
    m.streifenRechts = Image2->Visible() ? Image2->Left() + Image2->Width() : 0;
    RechneContestBrowLayout(m, S);
    panelContest->SetBounds(m.panelLeft, m.panelTop, m.panelWidth, std::max(0, m.panelHeight));
    imglinks->SetLeft(m.imglinksLeft);
    imglinks->SetTop(m.imglinksTop);
    imgtitels->SetBounds(m.imgtitelsLeft, m.imgtitelsTop, imgtitels->Width(), imgtitels->Height());
    lworked->SetBounds(m.lworkedLeft, m.lworkedTop, lworked->Width(), lworked->Height());
    // Bottom left, from the bottom up.
    int unten = ClientHeight() - S(5);
    for (TSpeedButton* b : {btncallupdate, btnprefixupdate, btnweitereProgs}) {
        b->SetTop(unten - b->Height());
        unten = b->Top() - S(5);
    }
    lCopyright->SetTop(btnweitereProgs->Top() - S(10) - lCopyright->Height());
    // The notices start at the list's left, but never under the buttons of the left strip.
    // Each is as high as the lines it wraps into at its width; the first stands at the
    // height of the lowest button, or higher where the two would run past the bottom.
    const int hinweisLeft = std::max(m.panelLeft, btncallupdate->Left() + btncallupdate->Width() + S(10));
    const int breite = std::max(0, ClientWidth() - hinweisLeft - S(30));
    for (TLabel* l : {lhinweisupdate, lhinweisupdate2}) {
        // The width has to be set before AdjustBounds, which derives the height from the wrapped
        // lines. It is set again afterwards in case the adjustment changed it.
        l->SetBounds(hinweisLeft, l->Top(), breite, l->Height());
        l->AdjustBounds();
        l->SetWidth(breite);
    }
    // With a client height of 680, a button top of 651 and two notices 15 high, the first stands
    // at min(651, 650) = 650, the second at 665, and both end exactly at the bottom.
    const int oben =
        std::min(btncallupdate->Top(), ClientHeight() - lhinweisupdate->Height() - lhinweisupdate2->Height());
    lhinweisupdate->SetTop(oben);
    lhinweisupdate2->SetTop(oben + lhinweisupdate->Height());
}

void TContestBrow::PanelUntenResize() {
    bevelunten->SetBounds(0, 0, PanelUnten->ClientWidth(), 2);
    bevelunten2->SetBounds(0, PanelUnten->Height() - Wert2ScreenX(2, false), PanelUnten->ClientWidth(), 2);
    // The bar takes the full width of the panel; the buttons in it keep their places from
    // FormCreate.
    panelbuttonsVo4->SetWidth(PanelUnten->ClientWidth());
}

void TContestBrow::FormKeyDown(std::uint16_t& Key, TShiftState Shift) {
    if (Key == kEnter || Key == kF10) {
        // The key is cleared before the action, so that it counts as used and is not handled a
        // second time.
        Key = 0;
        btnAendernClick();
        return;
    }
    if (Key == kEscape) {
        Key = 0;
        if (ToMessages::zvJaNeinFrage("", "", TextUebersetzen("Programm beenden?"), false)) Close();
    }
    // Keys the window itself received go on to the list when one of its parts is active.
    for (TControl* c = ActiveControl(); c; c = c->Parent())
        if (c == Brow) {
            // The walk goes from the active control up through its parents, so the search field or
            // any other part inside the list counts as the list.
            Brow->KeyDown(Key, Shift);
            break;
        }
}

// Closing is never refused, so the work of closing down is done here already, while the window
// still exists.
void TContestBrow::FormCloseQuery(bool& CanClose) {
    CanClose = true;
    DoFormDestroy();
}

void TContestBrow::DoFormDestroy() {
    // Both the close query and the destructor come here; the flag lets only the first of them
    // through.
    if (closed_) return;
    closed_ = true;
    GlobDeutsch = 1;
    bool nichtGespeichert = false;
    // The controller gets the address of a local variable, so it must be destroyed within this
    // method. The flag is read only after the reset, because the controller may set it while it is
    // being destroyed.
    if (ContestBrowCtrl) ContestBrowCtrl->EinstellungenNichtGespeichert = &nichtGespeichert;
    ContestBrowCtrl.reset();
    // An earlier code is kept: a failed start is not overwritten by the message about unsaved
    // settings.
    if (nichtGespeichert && Abbruchcode == 0) Abbruchcode = kEinstellungenNichtGespeichert;
    if (VonForm) VonForm->Show();
}

void TContestBrow::btnHilfeClick() { ApplicationHelp(1); }

void TContestBrow::ApplicationHelp(int Data) { Hilfe().ZeigeKontext(Data); }

void TContestBrow::btnNeuClick() {
    if (!ContestBrowCtrl) return;
    const std::int32_t r = ContestBrowCtrl->Neu();
    // The list is refreshed even when no logbook was made. A reference above 0 is then selected,
    // started, and selected once more after the contest, since the list may have changed
    // meanwhile.
    Brow->SetAndUpdateBrowser(0, eBrowRefExakt, true);
    if (r > 0) {
        Brow->SetAndUpdateBrowser(r, eBrowRefExakt, true);
        ContestBrowCtrl->Start(r);
        ContestBrowCtrl->NachContest();
        Brow->SetAndUpdateBrowser(r, eBrowRefExakt, true);
    }
}

// Starts the logbook of the current row. The conditions are tested in order, each needing the one
// before: a controller, an open header table, and a current row.
void TContestBrow::btnAendernClick() {
    if (!ContestBrowCtrl || !ContestBrowCtrl->KopfOffen(TextUebersetzen("Das Log kann nicht geöffnet werden.")) ||
        !Brow->iAktueller())
        return;
    // The reference is kept in a variable, since the refreshes below can move the current row.
    const std::int32_t r = Brow->GetCurrentDatRef();
    // A header deleted by another program meanwhile opens nothing; the list is refreshed.
    if (!ContestBrowCtrl->dbContestKopf->reloadRef(r)) {
        ListeNeuLesen();
        return;
    }
    const bool ok = ContestBrowCtrl->Aendern(r);
    Brow->SetAndUpdateBrowser(r, eBrowRefExakt, true);
    // If the change was not confirmed, the list is only refreshed and the contest does not start.
    if (ok) {
        ContestBrowCtrl->Start(r);
        ContestBrowCtrl->NachContest();
        Brow->SetAndUpdateBrowser(r, eBrowRefExakt, true);
    }
}

void TContestBrow::btnLoeschenClick() {
    if (!ContestBrowCtrl || !ContestBrowCtrl->KopfOffen(TextUebersetzen("Das Logbuch wurde nicht gelöscht.")) ||
        !Brow->iAktueller())
        return;
    ContestBrowCtrl->Loesche(Brow->GetCurrentDatRef());
    // This also runs when nothing was deleted; the list is closed for reading anew only if its
    // current row is really gone.
    ListeNeuLesen();
}

void TContestBrow::ListeNeuLesen() {
    // The list keeps the rows of its opening; when its current row is gone it is read
    // anew from the table and stands on the row that follows the gone one's place.
    if (Brow->BrowDBGridCtrl && Brow->BrowDBGridCtrl->GetDataSet() && ContestBrowCtrl &&
        ContestBrowCtrl->dbContestKopf) {
        TLiveTable* ds = Brow->BrowDBGridCtrl->GetDataSet();
        // A closed list has no current row and gives 0, which skips the check below.
        const std::int64_t ref = ds->Active() ? ds->CurrentRef() : 0;
        // A handle of its own does the check, so the record loaded in the controller's header
        // table stays as it is.
        TdbContest pruef(enumContest::eContestKopf, 0, eTreiberSQLite);
        // Closing makes the update below open the table anew; with the row still there, the list
        // stays open and is only updated.
        if (ref > 0 && !pruef.reloadRef(static_cast<std::int32_t>(ref))) ds->Close();
    }
    Brow->SetAndUpdateBrowser(0, eBrowRefExakt, true);
}

// Handles the list's own delete key or command. It returns false on each path, after a successful
// delete too, so the list does not go on to delete the header row itself.
bool TContestBrow::BrowBefore_Loesch() {
    if (!ContestBrowCtrl || !Brow->iAktueller()) return false;
    const std::int32_t r = Brow->GetCurrentDatRef();
    // Loads the header whose name the question shows, so it must come before FrageLoeschen; a
    // header that is already gone ends the delete without a question.
    if (!ContestBrowCtrl->dbContestKopf->reloadRef(r)) return false;
    if (!TContestFkt::FrageLoeschen(ContestBrowCtrl->dbContestKopf->getRecKopf().Name.str())) return false;
    // The whole logbook goes, as with the delete button; the list's own delete of the
    // header row alone is stopped.
    ContestBrowCtrl->LoescheOhneFrage(r);
    ListeNeuLesen();
    return false;
}

// Highlights the label under the pointer and resets the others; a null pointer resets them all.
void TContestBrow::MenueBeendenMouseMove(TLabel* unter) {
    if (unter && unter->Tag != 98) unter->SetTransparent(false);
    for (int i = 0; i < ComponentCount(); ++i) {
        auto* l = dynamic_cast<TLabel*>(Components(i));
        // Tag 0 needs its own test because 0 % 100 is 0 as well: without it, untagged labels such
        // as the title would be changed too. Tag 800 passes and is reset, while 98 and 99 are left
        // out.
        if (!l || l == unter || l->Tag == 0 || l->Tag == 98 || l->Tag == 99 || l->Tag % 100 != 0) continue;
        // Set only on a real change, since this runs with every mouse movement.
        if (!l->Transparent()) l->SetTransparent(true);
    }
}
