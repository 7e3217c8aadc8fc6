#include "app/contestlogstd.h"

#include "base/screenservice.h"
#include "base/texttable.h"
#include "base/webservice.h"
#include "browse/brow_look.h"
#include "kit/look.h"
#include "kit/scaling.h"
#include "platform/seams.h"
#include "store/setups.h"

#include <algorithm>
#include <cmath>
#include <limits>

using namespace zv::vcl;

TContestLogStd* ContestLogStd = nullptr;

namespace {

constexpr zv::vcl::TColor kLime = 0x00FF00;
// The largest font scale (percent) a stored setting is taken with.
constexpr std::int32_t kGroessteGespeicherteSchrift = 1000;

// Holds the window's one drawing lock for a layout step, released also when it fails.
class Zeichensperre {
public:
    explicit Zeichensperre(TForm* f) : gesperrt_(ScreenSS.LockWinUpdate(f)) {}
    ~Zeichensperre() {
        if (gesperrt_) ScreenSS.LockWinUpdate(nullptr);
    }
    Zeichensperre(const Zeichensperre&) = delete;
    Zeichensperre& operator=(const Zeichensperre&) = delete;

private:
    bool gesperrt_;
};

TPanel* panel(TComponent* owner, const char* name, TWinControl* parent, TAlign align, int w, int h) {
    auto* p = new TPanel(owner);
    p->SetName(name);
    p->SetParent(parent);
    p->SetBevelOuter(TBevelCut::bvNone);
    p->SetBounds(0, 0, w, h);
    if (align != TAlign::alNone) p->SetAlign(align);
    return p;
}

TLabel* label(TComponent* owner, const char* name, TWinControl* parent, const std::string& caption, int left, int top) {
    auto* l = new TLabel(owner);
    l->SetName(name);
    l->SetParent(parent);
    l->SetCaption(caption);
    l->SetLeft(left);
    l->SetTop(top);
    return l;
}

TzvEdit* feld(TComponent* owner, const char* name, TWinControl* parent, int left, int top, int w) {
    auto* e = new TzvEdit(owner);
    e->SetName(name);
    e->SetParent(parent);
    e->SetBounds(left, top, w, 22);
    return e;
}

TTimer* timer(TComponent* owner, const char* name, int interval, bool an) {
    auto* t = new TTimer(owner);
    t->SetName(name);
    t->SetInterval(interval);
    t->SetEnabled(an);
    return t;
}

// The controls of c moved and widened by faktor: edits, group boxes, panels and scroll
// boxes in left and width, buttons, pictures and labels in left only; containers
// recursively, except the multiplier box, which keeps its size and content.
void setzeumaufgross(TWinControl* c, double faktor) {
    for (int i = 0; i < c->ControlCount(); ++i) {
        TControl* k = c->Controls(i);
        const int left = static_cast<int>(std::lround(k->Left() * faktor));
        if (k->Name() == "ScrollBoxMulties") continue;
        if (dynamic_cast<TEdit*>(k) || dynamic_cast<TGroupBox*>(k) || dynamic_cast<TPanel*>(k) ||
            dynamic_cast<TScrollBox*>(k)) {
            k->SetBounds(left, k->Top(), static_cast<int>(std::lround(k->Width() * faktor)), k->Height());
            if (!dynamic_cast<TEdit*>(k)) setzeumaufgross(static_cast<TWinControl*>(k), faktor);
        } else if (dynamic_cast<TzvBitBtn*>(k) || dynamic_cast<TImage*>(k) || dynamic_cast<TLabel*>(k)) {
            k->SetLeft(left);
        }
    }
}

// The picture of the frequency-scan switch: a small button face with an arrow up over
// an arrow down.
std::vector<std::uint32_t> FrequenzScanBild() {
    constexpr int w = 14, h = 16;
    std::vector<std::uint32_t> p(w * h, 0xE8E8E8);
    auto setze = [&](int x, int y, std::uint32_t c) {
        if (x >= 0 && x < w && y >= 0 && y < h) p[static_cast<std::size_t>(y * w + x)] = c;
    };
    for (int x = 0; x < w; ++x) {
        setze(x, 0, 0x808080);
        setze(x, h - 1, 0x808080);
    }
    for (int y = 0; y < h; ++y) {
        setze(0, y, 0x808080);
        setze(w - 1, y, 0x808080);
    }
    for (int i = 0; i < 5; ++i)
        for (int x = 6 - i; x <= 7 + i; ++x) {
            setze(x, 2 + i, 0x000080);  // up
            setze(x, 13 - i, 0x000080); // down
        }
    return p;
}

} // namespace

TzvBitBtn* LogFensterKnopf(TComponent* owner, const char* name, TWinControl* parent, const std::string& caption,
                           int left, int top, int w) {
    auto* b = new TzvBitBtn(owner);
    b->SetName(name);
    b->SetParent(parent);
    b->SetCaption(caption);
    b->SetBounds(left, top, w, 26);
    return b;
}

void RechneContestLogLayout(TContestLogMasse& m, const std::function<int(int)>& S) {
    m.panelContLogHeight = m.clientHeight - m.panelContLogTop - S(10);
    if (m.clientHeight > S(700)) {
        m.panelContLogTop = m.menueTop + m.menueHeight;
        const int frei = m.clientHeight - 2 * m.menueTop - 2 * m.menueHeight;
        if (frei < m.panelContLogHeight) m.panelContLogHeight = frei;
    }
    m.panelauswertungTop = m.panelContLogTop + m.panelEingabeTop;
    m.menueHeight = S(20);
    if (m.clientHeight > S(800)) {
        m.menueTop = S(24);
        m.panelauswertungTop = m.menueTop + m.menueHeight + S(20);
        m.panelContLogHeight = m.clientHeight - S(40);
        m.panelContLogTop = S(20);
    } else {
        m.menueTop = S(5);
        m.panelauswertungTop = m.menueTop + m.menueHeight + S(5);
        m.panelContLogHeight = m.clientHeight - S(10);
        m.panelContLogTop = S(5);
    }
}

TContestLogStd::TContestLogStd(TComponent* owner, std::int32_t _logNr, const TContestRec* _contestRec,
                               TdbContest& Kopf, TdbContest& KopfZus)
    : TzvForm(owner), dbContestKopf(Kopf), dbContestKopfZus(KopfZus) {
    // A scale chosen with the font buttons outlives the window only when keeping it is on.
    ToSetupLayout l = *Setups().getLayout();
    if (!l.ContScaleSpeichern) {
        l.ContScalei = 100;
        Setups().setLayout(l);
    }
    LogNr = _logNr;
    if (_contestRec) ContestRec = *_contestRec;

    SetName("ContestLogStd");
    SetCaption("Contest");
    Constraints.MinWidth = 640;
    Constraints.MinHeight = 480;
    SetClientWidth(1006);
    SetClientHeight(724);
    TFont font;
    font.Name = "Arial";
    font.Height = 11;
    SetFont(font);
    KeyPreview = true;

    // Left side panel.
    panellinks = panel(this, "panellinks", this, TAlign::alLeft, 150, 724);
    MenueBeenden = label(this, "MenueBeenden", panellinks, "    Contest beenden  ", 0, 5);
    MenueBeenden->Tag = 800;
    MenueBeenden->SetAutoSize(false);
    MenueBeenden->SetWidth(150);
    panelauswertung = panel(this, "panelauswertung", panellinks, TAlign::alNone, 140, 300);
    panelauswertung->SetLeft(5);
    btnLDKDiplom = LogFensterKnopf(this, "btnLDKDiplom", panellinks, "LDK-Diplom", 5, 560, 140);
    btnLDKDiplom->SetVisible(false);
    btnadifimport = LogFensterKnopf(this, "btnadifimport", panellinks, "Import von ADIF-Dateien", 5, 590, 140);
    btnweitere = LogFensterKnopf(this, "btnweitere", panellinks, "weitere AFU-Programme", 5, 690, 140);
    // The footer wraps inside the side panel; its height follows its text.
    lCopyright = label(this, "lCopyright", panellinks, "", 5, 660);
    lCopyright->SetAutoSize(true);
    lCopyright->SetWidth(140);
    lCopyright->SetWordWrap(true);

    // The log area: upper part with buttons and entry, the splitter, the log list.
    panelContLog = panel(this, "panelContLog", this, TAlign::alNone, 846, 714);
    panelContLog->SetLeft(155);
    panelObenUntergrund = panel(this, "panelObenUntergrund", panelContLog, TAlign::alTop, 846, 260);
    panelButtonsa = panel(this, "panelButtonsa", panelObenUntergrund, TAlign::alTop, 846, 34);
    panelButtonsb = panel(this, "panelButtonsb", panelObenUntergrund, TAlign::alTop, 846, 34);
    panelButtonsC = panel(this, "panelButtonsC", panelObenUntergrund, TAlign::alTop, 846, 30);
    btnSpeicherna = LogFensterKnopf(this, "btnSpeicherna", panelButtonsa, "Speichern", 4, 4);
    btnBanda = LogFensterKnopf(this, "btnBanda", panelButtonsa, "Band", 98, 4);
    btnModea = LogFensterKnopf(this, "btnModea", panelButtonsa, "Mode", 192, 4);
    btnCallsuchea = LogFensterKnopf(this, "btnCallsuchea", panelButtonsa, "Callsuche", 286, 4);
    btnKorrektura = LogFensterKnopf(this, "btnKorrektura", panelButtonsa, "Korrektur", 380, 4);
    btnauswertunga = LogFensterKnopf(this, "btnauswertunga", panelButtonsa, "Auswertung", 474, 4);
    btnCleara = LogFensterKnopf(this, "btnCleara", panelButtonsa, "Löschen", 568, 4);
    btncat = LogFensterKnopf(this, "btncat", panelButtonsa, "CAT", 662, 4, 40);
    btnHilfea = LogFensterKnopf(this, "btnHilfea", panelButtonsa, "Hilfe", 662, 4, 50);
    btnSpeichernb = LogFensterKnopf(this, "btnSpeichernb", panelButtonsb, "Speichern", 4, 4);
    btnHilfeb = LogFensterKnopf(this, "btnHilfeb", panelButtonsb, "Hilfe", 662, 4, 50);
    // The own call in three shades laid over each other a pixel apart: one raised text.
    panelGlobCalla = panel(this, "panelGlobCalla", panelButtonsa, TAlign::alNone, 120, 26);
    panelglobcallb = panel(this, "panelglobcallb", panelButtonsb, TAlign::alNone, 120, 26);
    lglobcall1a = label(this, "lglobcall1a", panelGlobCalla, "", 0, 0);
    lglobcall2a = label(this, "lglobcall2a", panelGlobCalla, "", 1, 1);
    lglobcall3a = label(this, "lglobcall3a", panelGlobCalla, "", 2, 2);
    lglobcall1b = label(this, "lglobcall1b", panelglobcallb, "", 0, 0);
    lglobcall2b = label(this, "lglobcall2b", panelglobcallb, "", 1, 1);
    lglobcall3b = label(this, "lglobcall3b", panelglobcallb, "", 2, 2);
    for (TLabel* l : {lglobcall1a, lglobcall2a, lglobcall3a, lglobcall1b, lglobcall2b, lglobcall3b})
        l->SetTransparent(true);
    panelGlobCalla->OnResize = [this](TComponent*) { panelGlobCallaResize(); };
    panelglobcallb->OnResize = [this](TComponent*) { panelglobcallbResize(); };
    panelSchriftgroessea = panel(this, "panelSchriftgroessea", panelButtonsa, TAlign::alRight, 96, 34);
    panelSchriftgroesseb = panel(this, "panelSchriftgroesseb", panelButtonsb, TAlign::alRight, 96, 34);
    btnSchriftkleina = LogFensterKnopf(this, "btnSchriftkleina", panelSchriftgroessea, "A", 0, 4, 28);
    btnSchriftgrossa = LogFensterKnopf(this, "btnSchriftgrossa", panelSchriftgroessea, "A", 30, 4, 28);
    btnSchrifteinstellunga = LogFensterKnopf(this, "btnSchrifteinstellunga", panelSchriftgroessea, "", 60, 4, 28);
    btnSchriftkleinb = LogFensterKnopf(this, "btnSchriftkleinb", panelSchriftgroesseb, "A", 0, 4, 28);
    btnSchriftgrossb = LogFensterKnopf(this, "btnSchriftgrossb", panelSchriftgroesseb, "A", 30, 4, 28);
    btnSchrifteinstellungb = LogFensterKnopf(this, "btnSchrifteinstellungb", panelSchriftgroesseb, "", 60, 4, 28);
    // The smaller "A" and the larger "A": each letter in the size it stands for.
    for (auto [b, punkte, hinweis] : {std::tuple{btnSchriftkleina, 7, "Schrift kleiner"},
                                      std::tuple{btnSchriftkleinb, 7, "Schrift kleiner"},
                                      std::tuple{btnSchriftgrossa, 12, "Schrift größer"},
                                      std::tuple{btnSchriftgrossb, 12, "Schrift größer"}}) {
        TFont f = b->Font();
        f.SetSize(punkte);
        f.Style.bold = true;
        b->SetFont(f);
        b->SetHint(TextUebersetzen(hinweis));
        b->SetShowHint(true);
    }

    panelEingabe = panel(this, "panelEingabe", panelObenUntergrund, TAlign::alTop, 846, 190);
    eCall = feld(this, "eCall", panelEingabe, 8, 24, 120);
    eRSTs1 = feld(this, "eRSTs1", panelEingabe, 136, 24, 48);
    eRSTs2 = feld(this, "eRSTs2", panelEingabe, 192, 24, 64);
    eRSTs3 = feld(this, "eRSTs3", panelEingabe, 264, 24, 64);
    eRSTs4 = feld(this, "eRSTs4", panelEingabe, 336, 24, 64);
    eRSTr1 = feld(this, "eRSTr1", panelEingabe, 136, 64, 48);
    eRSTr2 = feld(this, "eRSTr2", panelEingabe, 192, 64, 64);
    eRSTr3 = feld(this, "eRSTr3", panelEingabe, 264, 64, 64);
    eRSTr4 = feld(this, "eRSTr4", panelEingabe, 336, 64, 64);
    eDatum = feld(this, "eDatum", panelEingabe, 408, 24, 80);
    ezeit = feld(this, "ezeit", panelEingabe, 496, 24, 56);
    eCall2 = feld(this, "eCall2", panelEingabe, 8, 64, 120);
    eFreq = feld(this, "eFreq", panelEingabe, 408, 64, 80);
    eName = feld(this, "eName", panelEingabe, 8, 104, 120);
    eQTH = feld(this, "eQTH", panelEingabe, 136, 104, 120);
    emode = feld(this, "emode", panelEingabe, 496, 64, 56);
    imgfreqscan = new TImage(this);
    imgfreqscan->SetName("imgfreqscan");
    imgfreqscan->SetParent(panelEingabe);
    imgfreqscan->SetBounds(490, 68, 14, 16);
    imgfreqscan->SetPixels(14, 16, FrequenzScanBild());
    imgfreqscan->SetHint(TextUebersetzen("Frequenz-Scan"));
    imgfreqscan->SetShowHint(true);
    imgfreqscan->SetVisible(false);
    listband = new TListBox(this);
    listband->SetName("listband");
    listband->SetParent(panelEingabe);
    listband->SetBounds(560, 24, 80, 120);
    listband->SetVisible(false);
    listmode = new TListBox(this);
    listmode->SetName("listmode");
    listmode->SetParent(panelEingabe);
    listmode->SetBounds(560, 24, 80, 120);
    listmode->SetVisible(false);
    panelmulties = panel(this, "panelmulties", panelEingabe, TAlign::alNone, 180, 100);
    panelmulties->SetLeft(600);
    panelmulties->SetTop(4);
    ScrollBoxMulties = new TScrollBox(this);
    ScrollBoxMulties->SetName("ScrollBoxMulties");
    ScrollBoxMulties->SetParent(panelmulties);
    ScrollBoxMulties->SetAlign(TAlign::alClient);
    panelpunktemultiqso = panel(this, "panelpunktemultiqso", panelEingabe, TAlign::alNone, 180, 70);
    panelpunktemultiqso->SetLeft(600);
    panelpunktemultiqso->SetTop(108);
    imgLegende_deu = new TImage(this);
    imgLegende_deu->SetName("imgLegende_deu");
    imgLegende_deu->SetParent(panelEingabe);
    imgLegende_deu->SetBounds(408, 104, 180, 40);
    imgLegende_eng = new TImage(this);
    imgLegende_eng->SetName("imgLegende_eng");
    imgLegende_eng->SetParent(panelEingabe);
    imgLegende_eng->SetBounds(408, 104, 180, 40);
    checkboxmulti = new TCheckBox(this);
    checkboxmulti->SetName("checkboxmulti");
    checkboxmulti->SetParent(panelEingabe);
    checkboxmulti->SetBounds(408, 150, 180, 18);

    Splitter1 = new TSplitter(this);
    Splitter1->SetName("Splitter1");
    Splitter1->SetParent(panelContLog);
    // A thin bar between the upper area and the log list: the list takes the rest.
    Splitter1->SetAlign(TAlign::alTop);
    Splitter1->SetHeight(3);
    Splitter1->SetCursor(TCursor::crSizeNS);
    Splitter1->OnMoved = [this](TComponent*) { Splitter1Moved(); };
    panelLog = panel(this, "panelLog", panelContLog, TAlign::alClient, 846, 400);
    PanelDXOben = panel(this, "PanelDXOben", panelLog, TAlign::alTop, 846, 24);
    lContestCaption = label(this, "lContestCaption", PanelDXOben, "", 8, 4);
    PanelUnten = panel(this, "PanelUnten", panelLog, TAlign::alBottom, 846, 34);
    btnAendern = LogFensterKnopf(this, "btnAendern", PanelUnten, "Ändern", 4, 4);
    btnLoeschen = LogFensterKnopf(this, "btnLoeschen", PanelUnten, "Löschen", 98, 4);
    btnBandliste = LogFensterKnopf(this, "btnBandliste", PanelUnten, "Bandliste", 192, 4);
    paneluntenrechts1 = panel(this, "paneluntenrechts1", PanelUnten, TAlign::alRight, 300, 34);
    Brow = new TzvBrow(this);
    Brow->SetName("Brow");
    Brow->SetParent(panelLog);
    Brow->SetAlign(TAlign::alClient);
    Brow->forceeditormodus = true;
    BrowCluster = new TzvBrow(this);
    BrowCluster->SetName("BrowCluster");
    BrowCluster->SetParent(panelLog);
    BrowCluster->SetVisible(false);
    radiounten = new TRadioGroup(this);
    radiounten->SetName("radiounten");
    radiounten->SetParent(PanelUnten);
    radiounten->SetBounds(300, 0, 160, 34);

    timerzeit = timer(this, "timerzeit", 1000, true);
    TimerCAT = timer(this, "TimerCAT", 1000, false);
    TimerCATUeberwachung = timer(this, "TimerCATUeberwachung", 200, true);
    timeranordnen = timer(this, "timeranordnen", 2000, false);
    TimerMultiInScrollboxsichtbar = timer(this, "TimerMultiInScrollboxsichtbar", 500, false);

    timerzeit->OnTimer = [this](TComponent*) {
        if (!ctrl) return;
        ctrl->timerzeitTimer();
        ZeigeModell();
    };
    TimerCATUeberwachung->OnTimer = [this](TComponent*) { TimerCAT->SetEnabled(false); };
    // Each one-shot timer switches itself off before its work: one run per enabling.
    timeranordnen->OnTimer = [this](TComponent*) {
        timeranordnen->SetEnabled(false);
        ++anordnungen;
        if (ctrl) ctrl->timeranordnenTimer();
    };
    TimerMultiInScrollboxsichtbar->OnTimer = [this](TComponent*) {
        TimerMultiInScrollboxsichtbar->SetEnabled(false);
        if (ctrl) ctrl->TimerMultiInScrollboxsichtbarTimer();
    };
    MenueBeenden->OnClick = [this](TComponent*) { Close(); };
    btnLDKDiplom->OnClick = [this](TComponent*) { btnLDKDiplomClick(); };

    ErzeugeMaskenteile();
    ErzeugeTastenKnoepfe();

    OnCreate = [this](TComponent*) { FormCreate(); };
    OnShow = [this](TComponent*) { FormShow(); };
    OnResize = [this](TComponent*) { FormResize(); };
    OnCloseQuery = [this](TComponent*, bool& c) { FormCloseQuery(c); };
}

TContestLogStd::~TContestLogStd() { FormDestroy(); }

void TContestLogStd::FormCreate() {
    Scaled = ToWinskal::Skal10(this);
    FontScaleCtrl.init(this);
    Brow->freeohnespalten = true;
    BrowCluster->freeohnespalten = true;
    // The set-up's share here: the QSO table opened by the engine.
    ctrl = std::make_unique<TContestLogCtrl>(dbContestKopf, dbContestKopfZus, *this);
    // The window counts as set up only once its entry mask is laid out: a resize before
    // that (the look's scaling) must not scale the fonts of an unfinished mask, which the
    // scaling would then note as its base and scale a second time.
    const bool offen = ctrl->Oeffne();
    radiounten->SetVisible(false);
    formskaliert = ToLayout::FormVo4(this, true, true, true, nullptr);
    ToLayoutBrow::BrowserVo4(Brow);
    ToLayoutBrow::BrowserVo4(BrowCluster);
    if (ctrl->dbContestQSO && ctrl->dbContestQSO->getDB()) {
        InitLogListe();
        PositioniereLog(TContLogAlle::_prim_SetzeBrowser_auf_erstesQSO(ctrl->aktBand, *ctrl->dbContestQSO));
    }
    if (offen) {
        InitEingabemaske();
        InitContLogPrimok = true;
    }
    ToLayout::styleweg(this);
    panelButtonsb->SetVisible(false);
    panelButtonsC->SetVisible(false);
    panelObenUntergrund->SetHeight(panelButtonsa->Height() + panelEingabe->Height());
    FontScaleCtrl.reinit();
    FormResize();
    imgLegende_deu->SetVisible(false);
    // The legend explains the marks of the multiplier box: without the box it has nothing
    // to explain (and would lie below the lower entry panel).
    imgLegende_eng->SetVisible(panelmulties->Visible());
    checkboxmulti->SetVisible(false);
    checkboxmulti->SetChecked(false);
    panelSchriftgroessea->SetVisible(true);
    panelSchriftgroesseb->SetVisible(true);
}

void TContestLogStd::SpreizeEingabe() {
    const int ende = Wert2ScreenX(20, false) + panelmulties->Left() + panelmulties->Width();
    if (ende <= 0) return;
    const double f = static_cast<double>(panelEingabe->Width()) / ende;
    setzeumaufgross(panelEingabe, f);
    spreizung_ *= f;
    checkboxmulti->SetLeft(imgLegende_deu->Left());
}

void TContestLogStd::FormResize() {
    if (!panelContLog) return;
    {
        Zeichensperre sperre(this);
        const auto S = [this](int n) { return Wert2ScreenX(n, false); };
        const bool mitTabelle = ctrl && ctrl->dbContestQSO;
        const TContLog merke = mitTabelle ? ctrl->dbContestQSO->getRecQSO() : TContLog{};
        // Side panel from the bottom.
        const int ch = ClientHeight();
        // The footer wraps at the side panel's width, its height measured anew.
        lCopyright->SetBounds(S(5), lCopyright->Top(), std::max(1, panellinks->Width() - S(10)), lCopyright->Height());
        lCopyright->AdjustBounds();
        if (btnweitere->Visible()) {
            btnweitere->SetTop(ch - S(5) - btnweitere->Height());
            lCopyright->SetTop(btnweitere->Top() - S(10) - lCopyright->Height());
        } else {
            lCopyright->SetTop(ch - S(10) - lCopyright->Height());
        }
        lCopyright->SetVisible(true);
        btnadifimport->SetTop(lCopyright->Top() - S(10) - btnadifimport->Height());
        btnLDKDiplom->SetTop(btnadifimport->Top() - 10 - btnLDKDiplom->Height());

        TContestLogMasse m;
        m.clientHeight = ch;
        m.panelEingabeTop = panelEingabe->Top();
        m.panelContLogTop = panelContLog->Top();
        m.menueTop = MenueBeenden->Top();
        m.menueHeight = MenueBeenden->Height();
        RechneContestLogLayout(m, S);
        MenueBeenden->SetBounds(MenueBeenden->Left(), m.menueTop, MenueBeenden->Width(), m.menueHeight);
        panelauswertung->SetTop(m.panelauswertungTop);
        panelContLog->SetBounds(panellinks->Width() + S(5), m.panelContLogTop,
                                std::max(0, ClientWidth() - panellinks->Width() - S(10)),
                                std::max(0, m.panelContLogHeight));
        OrdneKnopfzeile();
        // An entry in progress survives the layout.
        if (mitTabelle) {
            ctrl->dbContestQSO->Clear();
            ctrl->dbContestQSO->setRec(merke);
        }
        SpreizeEingabe();
    }
    PasseSkalierungAn();
}

void TContestLogStd::OrdneKnopfzeile() {
    // The shown buttons of the upper row side by side up to the font-size group; what does
    // not fit the window's width goes on a further line, and the upper area grows with it.
    constexpr int rand = 4, abstand = 2, zeile = 30;
    const int grenze =
        panelSchriftgroessea->Visible() ? panelSchriftgroessea->Left() : panelButtonsa->ClientWidth();
    int x = rand, y = rand;
    for (TControl* b : std::initializer_list<TControl*>{btnSpeicherna, btnBanda, btnModea, btnCallsuchea, btnKorrektura,
                                                        btnauswertunga, btnCleara, btnListea, btnNotiza, btncat,
                                                        btnNameqtha, btnHilfea}) {
        if (!b->Visible()) continue;
        if (x > rand && x + b->Width() > grenze) {
            x = rand;
            y += zeile;
        }
        b->SetBounds(x, y, b->Width(), b->Height());
        x += b->Width() + abstand;
    }
    // The own call (its panel of three labels laid over each other) after the last button.
    int breite = 0, hoch = 0;
    for (TLabel* l : {lglobcall1a, lglobcall2a, lglobcall3a}) {
        l->AdjustBounds();
        breite = std::max(breite, l->Width());
        hoch = std::max(hoch, l->Height());
    }
    breite += 2;
    hoch += 2;
    x += 6;
    if (x > rand + 6 && x + breite > grenze) {
        x = rand;
        y += zeile;
    }
    panelGlobCalla->SetBounds(x, y + std::max(0, (26 - hoch) / 2), breite, hoch);
    panelglobcallb->SetBounds(panelglobcallb->Left(), panelGlobCalla->Top(), breite, hoch);
    panelGlobCallaResize();
    panelglobcallbResize();
    const int hoehe = y + zeile;
    if (panelButtonsa->Height() == hoehe) return;
    panelButtonsa->SetHeight(hoehe);
    panelObenUntergrund->SetHeight(panelEingabe->Height() + panelButtonsa->Height() +
                                   (panelButtonsC->Visible() ? panelButtonsC->Height() : 0));
}

void TContestLogStd::Splitter1Moved() {
    if (!ctrl) return;
    TSplitterEingabe e;
    e.splitterTop = Splitter1->Top();
    // The height of the button row shown above the entry panel.
    e.panelButtonsbHeight = panelButtonsa->Height();
    e.panelButtonsCVisible = panelButtonsC->Visible();
    e.panelButtonsCHeight = panelButtonsC->Height();
    e.panelmultiesVisible = panelmulties->Visible();
    e.panelmultiesTop = panelmulties->Top();
    e.panelpunktemultiqsoHeight = panelpunktemultiqso->Height();
    e.imgLegendeDeuHeight = imgLegende_deu->Height();
    const TSplitterErgebnis r = ctrl->Splitter1Moved(e);
    panelEingabe->SetHeight(std::max(0, r.panelEingabeHeight));
    if (!r.multiesGesetzt) return;
    panelmulties->SetHeight(std::max(0, r.panelmultiesHeight));
    panelpunktemultiqso->SetTop(r.panelpunktemultiqsoTop);
    imgLegende_deu->SetTop(r.imgLegendeTop);
    imgLegende_eng->SetTop(r.imgLegendeTop);
    checkboxmulti->SetTop(r.checkboxmultiTop);
}

void TContestLogStd::FormShow() {
    {
        Zeichensperre sperre(this);
        // The caller is hidden at once, before the message loop runs.
        if (VonForm) VonForm->Hide();
        FormResize();
        Application()->ProcessMessages();
        if (Width() > Wert2ScreenX(800, false)) SpreizeEingabe();
        PasseSkalierungAn();
    }
    if (ctrl && InitContLogPrimok) {
        ctrl->AktualisiereMultiesUndPunkteImEditor(false);
        // The entry reset before the showing left no date and no time; the clock fills them
        // now, not a second later, so that a QSO typed at once has them.
        ctrl->timerzeitTimer();
        ZeigeModell();
        // The call field takes what is typed first; the desktop's activation of the window
        // hands the focus to it.
        ctrl->Fokussiere(TFeld::eCall);
        FokusAufCall();
    }
}

void TContestLogStd::PasseSkalierungAn() {
    if (!InitContLogPrimok) return;
    Zeichensperre sperre(this);
    const ToSetupLayout& l = *Setups().getLayout();
    // The layout's scale where the window shows the entry and the log list whole at it;
    // otherwise the largest of the font buttons' sizes below it that it can show whole.
    // At 100 and below nothing grows, so the window shows it as it is. A damaged setting
    // gives no absurd size.
    std::int32_t prozent =
        std::clamp(l.ContScalei == 0 ? 100 : l.ContScalei, TContestLogCtrl::kKleinsteSchrift, kGroessteGespeicherteSchrift);
    auto listenSkala = [&l](std::int32_t p) { return l.ContScaleListe ? p / 100.0 : 1.0; };
    {
        // The log list takes the size once it is chosen, and its page of rows follows the
        // height it has then: a size tried and not shown leaves it as it was.
        const bool sperre = Brow->sperreresize;
        const int listenHoehe = Brow->Height();
        Brow->sperreresize = true;
        WendeSchriftAn(prozent);
        while (prozent > 100 && !EingabeGanz(listenSkala(prozent))) {
            prozent = std::max<std::int32_t>(100, ToWinskal::Near(prozent, 10, 12));
            WendeSchriftAn(prozent);
        }
        Brow->sperreresize = sperre;
        if (const double liste = listenSkala(prozent); Brow->FScale != liste) {
            Brow->ScaleBrow(liste);
            PasseListenspaltenAn();
        } else if (Brow->Height() != listenHoehe && Brow->BrowStringGridCtrl && !sperre) {
            Brow->BrowStringGridCtrl->ResizeBrow();
        }
    }
    gezeigteSchrift_ = prozent;
    const zv::vcl::TColor gross = prozent > 100 ? kLime : clBlack;
    const zv::vcl::TColor klein = prozent < 100 ? kLime : clBlack;
    btnSchriftgrossa->SetzvnichtTransparentRahmenColor(gross);
    btnSchriftgrossb->SetzvnichtTransparentRahmenColor(gross);
    btnSchriftkleina->SetzvnichtTransparentRahmenColor(klein);
    btnSchriftkleinb->SetzvnichtTransparentRahmenColor(klein);
    timeranordnen->SetEnabled(true);
}

void TContestLogStd::WendeSchriftAn(std::int32_t prozent) {
    SkaliereEingabemaske(prozent);
    LEScaleAlle = (Setups().getLayout()->ContScaleAndere ? prozent : 100) / 100.0;
    HalteMaskeAuseinander();
}

void TContestLogStd::SkaliereEingabemaske(std::int32_t prozent) {
    if (!FontScaleCtrl.notiert()) FontScaleCtrl.NotiereEinWC(panelObenUntergrund);
    // The entry font size of the scale (10 as designed): above 10 the upper area grows by
    // the quick scaling's factor, below 10 it shrinks by the same step, so that the smaller
    // button changes the entry as well; at 10 it is put back to its noted sizes when an
    // earlier scaling changed it.
    const ToSetupLayout& l = *Setups().getLayout();
    const int f = l.ContScaleFelder ? static_cast<int>(std::nearbyint(prozent * 10 / 100.0)) : 10;
    const double a = f > 10 ? TFontScaleCtrl::getAfaktor(f) : -TFontScaleCtrl::getAfaktor(20 - f);
    schriftFaktor_ = 1.0 + a;
    if (f == 10 && !FontScaleCtrl.getGeaendert(eCall)) return;
    FontScaleCtrl.ResetEinWC(panelObenUntergrund, true, false, panelButtonsa, panelButtonsb, panelButtonsC, nullptr,
                             nullptr, nullptr, false);
    FontScaleCtrl.SetEinWC(panelObenUntergrund, a, 0, true, false, panelButtonsa, panelButtonsb, panelButtonsC,
                           nullptr, nullptr, nullptr, false);
    panelObenUntergrund->SetHeight(panelEingabe->Height() + panelButtonsa->Height() +
                                   (panelButtonsC->Visible() ? panelButtonsC->Height() : 0));
}

void TContestLogStd::PasseListenspaltenAn() {
    if (Brow->getBrowGridTyp() == eGridDB_) {
        // Measured again in the grid's new font.
        if (Brow->BrowDBGridCtrl) Brow->BrowDBGridCtrl->GridResetColwidths();
        return;
    }
    TStringGrid* g = Brow->BrowStringGridCtrl ? Brow->BrowStringGridCtrl->BrowGridIsam : nullptr;
    if (!g) return;
    // As many rows on the page as the list's height takes at the new row height.
    Brow->BrowStringGridCtrl->ResizeBrow();
    // Each column its kept width at the list's scale, and at least as wide as its longest
    // value and its head in the grid's new font.
    TCanvas& cv = g->Canvas();
    const TFont alt = cv.Font;
    cv.Font = g->Font();
    for (int c = g->FixedCols(); c < g->ColCount(); ++c) {
        const int i = c - g->FixedCols() + 1;
        const int kopf = g->RowCount() > 0 ? cv.TextWidth(g->Cells(c, 0)) + 5 : 0;
        g->SetColWidths(c, std::max({BrowBrowColWidths(i), BrowColMindestBreite(i), kopf}));
    }
    cv.Font = alt;
}

int TContestLogStd::ListenZeilen(double listenSkala) {
    TStringGrid* g = nullptr;
    if (Brow->getBrowGridTyp() == eGridDB_) g = Brow->BrowDBGridCtrl ? Brow->BrowDBGridCtrl->BrowGridDB : nullptr;
    else g = Brow->BrowStringGridCtrl ? Brow->BrowStringGridCtrl->BrowGridIsam : nullptr;
    if (!g || !Brow->Visible()) return std::numeric_limits<int>::max();
    // The rows (and the header row) grow with the list's scale; the grid keeps its line
    // after each row, as the list's page counts them.
    const double f = listenSkala / (Brow->FScale > 0 ? Brow->FScale : 1.0);
    const int linie = g->GridLineWidth();
    const double kopf = g->FixedRows() > 0 ? g->RowHeights(0) * f + linie : 0.0;
    return static_cast<int>((g->ClientHeight() + linie - kopf) / std::max(1.0, g->DefaultRowHeight() * f + linie));
}

bool TContestLogStd::FontScaleEinstellung() { return FontScaleCtrl.Einstellung(0, nullptr); }

void TContestLogStd::SpeicherSpalten() {
    if (!Brow->BrowStringGridCtrl) return;
    TStringGrid* grid = Brow->BrowStringGridCtrl->BrowGridIsam;
    if (!grid) return;
    TContestKopf k = dbContestKopf.getRecKopf();
    const int n = std::min(20, grid->ColCount() - grid->FixedCols());
    for (int i = 1; i <= n; ++i) {
        const int breite = grid->ColWidths(grid->FixedCols() + i - 1);
        // Kept unscaled: the list's font scale multiplies them again when the log opens.
        const int ungeskaliert = static_cast<int>(std::nearbyint(breite / (Brow->FScale > 0 ? Brow->FScale : 1.0)));
        k.KopfSpalten_[i - 1] = static_cast<std::int16_t>(
            formskaliert ? ToWinskal::Screen2Wertalt(true, ungeskaliert) : ungeskaliert);
    }
    dbContestKopf.setRec(k);
}

void TContestLogStd::FormCloseQuery(bool& CanClose) {
    CanClose = true;
    SpeicherSpalten();
}

void TContestLogStd::FormDestroy() {
    if (zerstoert_) return;
    zerstoert_ = true;
    for (TTimer* t : {timerzeit, TimerCAT, TimerCATUeberwachung, timeranordnen, TimerMultiInScrollboxsichtbar})
        t->SetEnabled(false);
    if (VonForm) VonForm->Show();
    Application()->ProcessMessages();
    // Recount, renumbering, header and tallies written, QSO table closed.
    if (ctrl) ctrl->Schliesse();
    Brow->OnBuildRow = nullptr;
    Brow->OnSetHeaderFooter = nullptr;
    ctrl.reset();
}

void TContestLogStd::btnLDKDiplomClick() {
    OeffneAdresse(Setups().DomainHTTPS(true, false) + "/ldk/ldk.htm");
}

// ---- the engine's view ----------------------------------------------------------------------

void TContestLogStd::LogListeZumEnde() {
    Brow->LastPage();
    FolgeListeNeu();
}

void TContestLogStd::ZeigeStand() { ZeigeListenbereich(); }

void TContestLogStd::PositioniereLog(std::int32_t ref) { Brow->SetAndUpdateBrowser(ref, eBrowRefExakt, true); }

void TContestLogStd::Nachrichtenschleife() { Application()->ProcessMessages(); }

void TContestLogStd::StarteTimerAnordnen() { timeranordnen->SetEnabled(true); }

void TContestLogStd::StarteTimerMultiSichtbar() { TimerMultiInScrollboxsichtbar->SetEnabled(true); }

// ---- the modal run -----------------------------------------------------------------------------

void StarteContestLogStd(TForm* VonForm, std::int32_t logNr, const TContestRec* contestRec, TdbContest& dbContestKopf,
                         TdbContest& dbContestKopfZus) {
    auto f = CreateForm<TContestLogStd>(nullptr, logNr, contestRec, dbContestKopf, dbContestKopfZus);
    // A log that could not be opened (the user was told why) gets no window to work in.
    if (!f->InitContLogPrimok) return;
    ContestLogStd = f.get();
    f->VonForm = VonForm;
    if (VonForm) {
        if (VonForm->WindowState() == TWindowState::wsMaximized) {
            f->SetLeft(0);
            f->SetTop(0);
            f->SetWindowState(TWindowState::wsMaximized);
        } else {
            f->SetWindowState(VonForm->WindowState());
            f->SetBounds(VonForm->Left(), VonForm->Top(), VonForm->Width(), VonForm->Height());
        }
    }
    if (f->ctrl) f->ctrl->LeereEingabe(0);
    f->ShowModal();
    f.reset();
    ContestLogStd = nullptr;
}
