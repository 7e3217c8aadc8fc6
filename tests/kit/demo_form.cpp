/*
 * Builds three dialogs entirely in code, with controls at fixed pixel positions, for tests to show
 * and inspect. Each constructor creates its controls with the form as owner and leaves scaling and
 * layout to an OnCreate handler, which scales first and then applies the layout service. The make
 * functions go through CreateForm and hand the finished form to the caller. Controls a test needs
 * again are kept as plain pointers in members, which are valid only as long as the form.
 */
#include "demo_form.h"

#include "kit/button.h"
#include "kit/colours.h"
#include "kit/edit.h"
#include "kit/line.h"
#include "kit/look.h"
#include "kit/mouse_grids.h"
#include "kit/panel.h"
#include "kit/scaling.h"
#include "platform/vcl/containers.h"
#include "platform/vcl/edit_controls.h"
#include "platform/vcl/menus.h"

#include <QImage>

using namespace zv::vcl;

namespace kittest {

// Puts one of many kinds of control on a single dialog, each with enough content to have something
// to draw. Scaling is switched off during construction, and Scaled later takes the result of
// Skal10.
DemoForm::DemoForm(TComponent* owner) : TzvForm(owner) {
    SetName("DemoForm");
    // Designed unscaled: the scaling service scales it to the screen's resolution.
    Scaled = false;
    SetCaption("Alle Steuerelemente");
    SetBorderStyle(TBorderStyle::bsDialog);
    SetBounds(40, 40, 640, 470);
    TFont font;
    font.Name = "Arial";
    font.Height = 12;
    font.Color = clBlack;
    SetFont(font);
    // Sets the parent before the bounds, as positions count from the parent. Only a control given
    // a text gets a caption and joins texts; edits, lists and the like are left out. Labels are
    // passed 0 by 0, with no size of their own.
    auto place = [this](TControl* c, TWinControl* parent, int l, int t, int w, int h, const std::string& text = {}) {
        c->SetParent(parent);
        c->SetBounds(l, t, w, h);
        if (!text.empty()) {
            c->SetCaption(text);
            texts.push_back(c);
        }
        return c;
    };
    auto* l1 = new TLabel(this);
    place(l1, this, 8, 8, 0, 0, "Rufzeichen:");
    auto* e1 = new TEdit(this);
    place(e1, this, 90, 6, 120, 21);
    e1->SetText("DL1ABC");
    // The line gets no bounds of its own, only its two neighbours, the label on its left and the
    // edit on its right. Both must exist before this point.
    auto* line = new TQelLinie(this);
    line->SetParent(this);
    line->SetOwnerLeft(l1);
    line->SetOwnerRight(e1);
    auto* cb = new TComboBox(this);
    place(cb, this, 220, 6, 130, 21);
    cb->Items().Assign({"CW", "SSB", "FM"});
    cb->SetText("CW");
    place(new TCheckBox(this), this, 360, 8, 120, 17, "Mit Locator");
    place(new TRadioButton(this), this, 490, 8, 120, 17, "Nur 2 m");

    auto* lb = new TListBox(this);
    place(lb, this, 8, 36, 120, 90);
    lb->Items().Assign({"144.050", "144.300", "432.200"});
    auto* memo = new TMemo(this);
    place(memo, this, 136, 36, 200, 90);
    memo->SetText("Zeile eins\r\nZeile zwei");
    auto* rg = new TRadioGroup(this);
    place(rg, this, 344, 32, 140, 94, "Leistung");
    rg->Items().Assign({"QRP", "Low", "High"});
    // The index counts from 0, so this selects "Low".
    rg->SetItemIndex(1);
    auto* gb = new TGroupBox(this);
    place(gb, this, 492, 32, 140, 94, "Gruppe");
    // The parent is the group box, so 10, 24 counts from its corner at 492, 32 and not from the
    // form's.
    place(new TButton(this), gb, 10, 24, 110, 25, "Knopf");
    auto* drawn = new TDrawnButton(this);
    place(drawn, gb, 10, 56, 110, 25, "Gemalt");

    auto* pc = new TPageControl(this);
    place(pc, this, 8, 134, 320, 150);
    auto* s1 = new TTabSheet(this);
    // A sheet joins through SetPageControl instead of place, so its caption does not enter texts.
    s1->SetPageControl(pc);
    s1->SetCaption("Tabelle");
    auto* s2 = new TTabSheet(this);
    s2->SetPageControl(pc);
    s2->SetCaption("Daten");
    auto* grid = new TzvMouseGrid(this);
    grid->SetParent(s1);
    grid->SetAlign(TAlign::alClient);
    grid->SetColCount(4);
    // Row 0 holds the headings, which leaves rows 1 to 5 for data; row 1 reads "1", "DL1XYZ",
    // "599", "JO31". The heading list must have as many entries as there are columns.
    grid->SetRowCount(6);
    grid->SetDefaultRowHeight(18);
    const char* heads[] = {"Nr", "Call", "RST", "Loc"};
    for (int c = 0; c < 4; ++c) grid->SetCells(c, 0, heads[c]);
    for (int r = 1; r < 6; ++r) {
        grid->SetCells(0, r, std::to_string(r));
        grid->SetCells(1, r, "DL" + std::to_string(r) + "XYZ");
        grid->SetCells(2, r, "599");
        grid->SetCells(3, r, "JO31");
    }
    auto* ds = new TDataSet(this);
    // The fields come first, since each record gives its values in their order. Only then is the
    // set opened and passed on, from data set to data source to grid.
    ds->Fields = {{"Call", 8}, {"Name", 10}};
    ds->AppendRecord({"DK0ABC", "Anna"});
    ds->AppendRecord({"OE1XYZ", "Otto"});
    ds->SetActive(true);
    auto* src = new TDataSource(this);
    src->SetDataSet(ds);
    auto* dbgrid = new TzvMouseDBGrid(this);
    dbgrid->SetParent(s2);
    dbgrid->SetAlign(TAlign::alClient);
    dbgrid->SetDataSource(src);

    auto* panel = new TzvPanel(this);
    place(panel, this, 336, 134, 296, 40, "Rahmen");
    panel->SetColor(clWhite);
    panel->SetBorderColor(clRed);
    framed = panel;
    auto* mp = new TzvMousePanel(this);
    place(mp, this, 336, 180, 144, 40, "Maus");
    mp->SetLightColor(0x00FF00);
    mp->SetShadowColor(0x800000);
    auto* pp = new TzvPaintPanel(this);
    place(pp, this, 488, 180, 144, 40, "Muster");
    pp->SetMuster(enumPaintPanelMuster::ePaintPDialog);
    auto* qb = new TQelBtn(this);
    place(qb, this, 336, 228, 90, 26, "Start");
    auto* sb = new TSpeedButton(this);
    place(sb, this, 432, 228, 90, 26, "Schnell");
    auto* shape = new TShape(this);
    place(shape, this, 530, 228, 40, 26);
    shape->SetShape(TShapeType::stEllipse);
    shape->SetBrush({0x00FFCC, TBrushStyle::bsSolid});
    auto* img = new TzvMouseImage(this);
    place(img, this, 580, 228, 26, 26);
    // The picture is made in memory, so the form depends on no image file.
    QImage pic(26, 26, QImage::Format_ARGB32);
    pic.fill(QColor(0, 120, 215));
    img->SetPicture(pic);

    auto* bar = new TToolBar(this);
    place(bar, this, 8, 292, 320, 30);
    auto* tb1 = new TToolButton(this);
    tb1->SetName("tbNeu");
    place(tb1, bar, 2, 2, 60, 24, "Neu");
    auto* tb2 = new TToolButton(this);
    tb2->SetName("tbLoeschen");
    place(tb2, bar, 64, 2, 70, 24, "Löschen");
    auto* scroll = new TScrollBar(this);
    place(scroll, this, 336, 262, 296, 17);
    // The order is position, minimum, maximum: the thumb stands at 30 in a range from 0 to 100.
    scroll->SetParams(30, 0, 100);
    auto* box = new TScrollBox(this);
    place(box, this, 336, 286, 296, 60);
    // The content is larger than the 296 by 60 box in both directions, so there is something to
    // scroll each way. Children belong on Content(), as the label below does, and not on the box
    // itself.
    box->SetContentSize(500, 120);
    place(new TLabel(this), box->Content(), 4, 4, 0, 0, "Inhalt der Scroll-Box");

    // These two buttons bypass place because no caption is passed for them, so they are added to
    // texts by hand. Each is given two kinds, one through SetzvKind and one through SetzvKindVo5.
    auto* ok = new TzvBitBtn(this);
    ok->SetParent(this);
    ok->SetzvKind(TzvBitBtnKind::bkOK);
    ok->SetzvKindVo5(TzvBitBtnKind::bkGOK);
    ok->SetBounds(440, 420, 90, 28);
    texts.push_back(ok);
    auto* cancel = new TzvBitBtn(this);
    cancel->SetParent(this);
    cancel->SetzvKind(TzvBitBtnKind::bkCancel);
    cancel->SetzvKindVo5(TzvBitBtnKind::bkKAbbruch);
    cancel->SetBounds(540, 420, 90, 28);
    texts.push_back(cancel);
    auto* menu = new TMainMenu(this);
    auto* datei = new TMenuItem(this);
    datei->SetCaption("&Datei");
    menu->Items()->Add(datei);

    // The handler runs after the constructor, when the controls exist. Skal10 comes first so that
    // the layout call meets the controls at their scaled size.
    OnCreate = [this](TComponent*) {
        Scaled = ToWinskal::Skal10(this);
        ToLayout::FormVo4(this, true, true, true, nullptr);
    };
}

std::unique_ptr<DemoForm> makeDemoForm() { return CreateForm<DemoForm>(nullptr); }

// Shows the buttons in many sizes and states, then edits, a gradient and a translucent block.
// Three stacked panels fill the height of 470: heading 0 to 50, body 50 to 420, foot 420 to 470. A
// change to one has to be matched in the others.
LookDemoForm::LookDemoForm(TComponent* owner) : TzvForm(owner) {
    SetName("LookDemoForm");
    Scaled = false;
    SetCaption("Knöpfe, Farben und Eingaben");
    SetBorderStyle(TBorderStyle::bsDialog);
    SetBounds(60, 60, 660, 470);
    TFont font;
    font.Name = "Arial";
    font.Height = 12;
    font.Color = clBlack;
    SetFont(font);
    // Panels are named here, and the outer bevel is removed so that nested panels show no raised
    // edges.
    auto panel = [this](const char* name, TWinControl* parent, int l, int t, int w, int h) {
        auto* p = new TzvPanel(this);
        p->SetName(name);
        p->SetParent(parent);
        p->SetBounds(l, t, w, h);
        p->SetBevelOuter(TBevelCut::bvNone);
        return p;
    };
    // Only the position is given, not a size. The label is transparent so that the colour of the
    // panel beneath shows through.
    auto label = [this](const char* name, TWinControl* parent, int l, int t, const std::string& text) {
        auto* x = new TLabel(this);
        x->SetName(name);
        x->SetParent(parent);
        x->SetLeft(l);
        x->SetTop(t);
        x->SetCaption(text);
        x->SetTransparent(true);
        return x;
    };
    TzvPanel* kopf = panel("panelCaptions", this, 0, 0, 660, 50);
    panel("panelCaption", kopf, 0, 0, 330, 50);
    TzvPanel* titel = panel("panelCaption1", kopf, 8, 8, 644, 34);
    TLabel* l1 = label("lCaption1", titel, 10, 9, "Knöpfe, Farben und Eingaben");
    // A copy, so the form's own font stays as it is. SetSize counts in points, while the Height
    // set above is in pixels.
    TFont fett = font;
    fett.Style.bold = true;
    fett.SetSize(11);
    l1->SetFont(fett);
    TzvPanel* koerper = panel("panelAllgemein", this, 0, 50, 660, 370);
    TzvPanel* u1 = panel("panelCaption2", koerper, 8, 6, 644, 22);
    u1->Tag = 10004;
    label("lUnter1", u1, 8, 4, "Knöpfe in jeder Größe und jedem Zustand");

    // Adds each button to buttons in the order of the calls, so inserting one shifts the index of
    // those after it. Each starts with zvnichtFlat on; two calls below switch it off again.
    auto knopf = [&](TzvBitBtnKind kind, int l, int t, int w, int h) {
        auto* b = new TzvBitBtn(this);
        b->SetParent(koerper);
        b->SetzvKind(kind);
        b->SetBounds(l, t, w, h);
        b->SetzvnichtFlat(true);
        buttons.push_back(b);
        return b;
    };
    knopf(TzvBitBtnKind::bkOK, 8, 36, 100, 34);
    knopf(TzvBitBtnKind::bkGDruck, 116, 36, 120, 42);
    knopf(TzvBitBtnKind::bkZusatz, 244, 36, 120, 42);
    knopf(TzvBitBtnKind::bkKEditUp, 372, 36, 30, 24);
    knopf(TzvBitBtnKind::bkKEditDown, 406, 36, 30, 24);
    // Two ways of being unavailable stand side by side: this button has its own zvDeaktiviert flag
    // set, while the next is disabled through Enabled.
    TzvBitBtn* aus = knopf(TzvBitBtnKind::bkLoeschen, 444, 36, 100, 34);
    aus->SetzvDeaktiviert(true);
    TzvBitBtn* gesperrt = knopf(TzvBitBtnKind::bkNeu, 552, 36, 100, 34);
    gesperrt->SetEnabled(false);
    auto* menue = new TPopupMenu(this);
    auto* eintrag = new TMenuItem(this);
    eintrag->SetCaption("Als Datei");
    menue->Items()->Add(eintrag);
    TzvBitBtn* split = knopf(TzvBitBtnKind::bkExport, 8, 84, 130, 34);
    split->SetzvMenue(menue);
    // The empty handler is there on purpose: this button has both a click action and a menu, the
    // next one only the menu. Both share the same popup.
    split->OnClick = [](TComponent*) {};
    TzvBitBtn* nurMenue = knopf(TzvBitBtnKind::bkOption, 146, 84, 130, 34);
    nurMenue->SetzvMenue(menue);
    TzvBitBtn* rund = knopf(TzvBitBtnKind::bkCustom, 284, 84, 110, 34);
    rund->SetCaption("Rund");
    rund->SetzvFlatround(true);
    rund->SetzvnichtFlat(false);
    TzvBitBtn* rahmen = knopf(TzvBitBtnKind::bkWeiter, 402, 84, 120, 34);
    rahmen->SetzvnichtTransparent(true);
    // Colours are written blue, green, red: this is red 255, green 244, blue 232, a pale cream,
    // and the border 0xC06020 is a strong blue.
    rahmen->SetzvnichtTransparentColor(0xE8F4FF);
    rahmen->SetzvnichtTransparentRahmenColor(0xC06020);
    TzvBitBtn* flach = knopf(TzvBitBtnKind::bkZurueck, 530, 84, 122, 34);
    flach->SetzvnichtFlat(false);

    TzvPanel* u2 = panel("panelUnter2", koerper, 8, 128, 644, 22);
    u2->Tag = 10004;
    label("lUnter2", u2, 8, 4, "Eingaben");
    label("lFrequenz", koerper, 8, 162, "Frequenz (MHz):");
    auto* frequenz = new TzvEdit(this);
    frequenz->SetParent(koerper);
    frequenz->SetBounds(120, 158, 120, 22);
    // The type is set before the value, so the edit already knows it holds a number when 7.03
    // arrives.
    frequenz->DataType = zveditdatatype::dtDouble;
    frequenz->SetValue(7.03);
    label("lWeb", koerper, 256, 162, "Webseite:");
    auto* web = new TzvEdit(this);
    web->SetParent(koerper);
    web->SetBounds(330, 158, 322, 22);
    web->AddAuswahl("www.darc.de");
    web->AddAuswahl("dl1abc@darc.de");
    web->ShowBtnDoc(true);
    web->ShowBtnExecute(true);
    web->SetText("www.darc.de");

    TzvPanel* u3 = panel("panelUnter3", koerper, 8, 194, 644, 22);
    u3->Tag = 10004;
    label("lUnter3", u3, 8, 4, "Farbverlauf und durchscheinender Block");
    auto* verlauf = new TzvGradient(this);
    verlauf->SetParent(koerper);
    // At 130 rows, below the 255 where bands begin, a top-to-bottom ramp is drawn as one-row
    // lines.
    verlauf->SetBounds(8, 224, 300, 130);
    verlauf->StartColor = 0xFFFFFF;
    verlauf->EndColor = 0x804000;
    auto* block = new TPaintBox(this);
    block->SetParent(koerper);
    block->SetBounds(320, 224, 332, 130);
    // The pointer is captured by value, because the local variable is gone once the constructor
    // ends. The paint box holds the handler itself, so the pointer stays valid whenever it runs.
    block->OnPaint = [block](TComponent*) {
        TCanvas& c = block->Canvas();
        c.Brush = {0xFFFFFF, TBrushStyle::bsSolid};
        c.FillRect(Bounds(0, 0, block->Width(), block->Height()));
        c.Font.Color = clBlack;
        // Set after the white fill, which needs a solid brush. With it clear, the text is drawn
        // without a box behind it.
        c.Brush.Style = TBrushStyle::bsClear;
        for (int i = 0; i < 6; ++i) c.TextOut(8, 8 + 18 * i, "DL" + std::to_string(i) + "ABC  599  JO31  14.075");
        // Drawn last, so the text lines under it show through. The strength 96 of 255 covers about
        // 38 percent, in red 0, green 120, blue 215.
        ToGrafik::RectTransparent(c, Rect(40, 30, 260, 90), 0xD77800, 96);
    };

    TzvPanel* zeile = panel("PanelButtonsVo4", this, 0, 420, 660, 50);
    // Foot buttons share top and size, so only the left edge varies: 300 + 110 = 410 leaves a gap
    // of 8 before the next at 418. They join buttons after those of the body.
    auto unten = [&](TzvBitBtnKind kind, int l) {
        auto* b = new TzvBitBtn(this);
        b->SetParent(zeile);
        b->SetzvKind(kind);
        b->SetBounds(l, 8, 110, 34);
        buttons.push_back(b);
    };
    unten(TzvBitBtnKind::bkOK, 300);
    unten(TzvBitBtnKind::bkCancel, 418);
    unten(TzvBitBtnKind::bkHelp, 536);

    OnCreate = [this](TComponent*) {
        Scaled = ToWinskal::Skal10(this);
        ToLayout::FormLayout(this, true);
    };
}

std::unique_ptr<LookDemoForm> makeLookDemoForm() { return CreateForm<LookDemoForm>(nullptr); }

} // namespace kittest

#include "kit/date_edit.h"
#include "kit/fetch_edit.h"

namespace kittest {

// A smaller dialog with a date edit, a fetch edit and a few buttons. Its panels must again add up
// to the form's height: 50 + 340 + 50 = 440.
TitleDemoForm::TitleDemoForm(TComponent* owner) : TzvForm(owner) {
    SetName("TitleDemoForm");
    Scaled = false;
    SetCaption("QSO bearbeiten");
    SetBorderStyle(TBorderStyle::bsDialog);
    SetBounds(80, 80, 520, 440);
    TFont font;
    font.Name = "Arial";
    font.Height = 12;
    font.Color = clBlack;
    SetFont(font);
    auto panel = [this](const char* name, TWinControl* parent, int l, int t, int w, int h) {
        auto* p = new TzvPanel(this);
        p->SetName(name);
        p->SetParent(parent);
        p->SetBounds(l, t, w, h);
        p->SetBevelOuter(TBevelCut::bvNone);
        return p;
    };
    auto label = [this](const char* name, TWinControl* parent, int l, int t, const std::string& text) {
        auto* x = new TLabel(this);
        x->SetName(name);
        x->SetParent(parent);
        x->SetLeft(l);
        x->SetTop(t);
        x->SetCaption(text);
        x->SetTransparent(true);
        return x;
    };
    TzvPanel* koepfe = panel("panelCaptions", this, 0, 0, 520, 50);
    // Kept in a member for the tests. It spans the full heading, and the title panel, created
    // later under the same parent, lies over it.
    kopf = panel("panelCaption", koepfe, 0, 0, 520, 50);
    TzvPanel* titel = panel("panelCaption1", koepfe, 8, 8, 504, 34);
    label("lCaption1", titel, 10, 9, "QSO bearbeiten");
    TzvPanel* koerper = panel("panelAllgemein", this, 0, 50, 520, 340);
    TzvPanel* u1 = panel("panelUnter1", koerper, 8, 6, 504, 22);
    u1->Tag = 10004;
    label("lUnter1", u1, 8, 4, "Datum und Rufzeichen");
    label("lDatum", koerper, 16, 42, "Datum:");
    datum = new TzvDatum(this);
    datum->SetName("eDatum");
    datum->SetParent(koerper);
    datum->SetBounds(110, 38, 109, 23);
    // A fixed date keeps the picture the same on whatever day the test runs.
    datum->SetText("2024-06-15");
    label("lCall", koerper, 250, 42, "Rufzeichen:");
    auto* call = new TzvHole(this);
    call->SetName("eCall");
    call->SetParent(koerper);
    call->SetBounds(340, 38, 120, 23);
    call->SetText("DL1ABC");

    // Takes the parent as its first argument, unlike the helper in the form above, because these
    // buttons are spread over the body and the foot panel.
    auto knopf = [&](TWinControl* auf, TzvBitBtnKind kind, int l, int t, int w, int h) {
        auto* b = new TzvBitBtn(this);
        b->SetParent(auf);
        b->SetzvKind(kind);
        b->SetBounds(l, t, w, h);
        buttons.push_back(b);
        return b;
    };
    knopf(koerper, TzvBitBtnKind::bkNeu, 250, 80, 120, 34);
    knopf(koerper, TzvBitBtnKind::bkLoeschen, 380, 80, 120, 34);
    knopf(koerper, TzvBitBtnKind::bkSuche, 250, 122, 120, 34);
    knopf(koerper, TzvBitBtnKind::bkDruck, 380, 122, 120, 34);
    knopf(koerper, TzvBitBtnKind::bkGNotiz, 250, 166, 120, 42);
    knopf(koerper, TzvBitBtnKind::bkGAward, 380, 166, 120, 42);

    TzvPanel* zeile = panel("PanelButtonsVo4", this, 0, 390, 520, 50);
    knopf(zeile, TzvBitBtnKind::bkOK, 160, 8, 110, 34);
    knopf(zeile, TzvBitBtnKind::bkCancel, 278, 8, 110, 34);
    knopf(zeile, TzvBitBtnKind::bkHelp, 396, 8, 110, 34);

    OnCreate = [this](TComponent*) {
        Scaled = ToWinskal::Skal10(this);
        ToLayout::FormLayout(this, true);
    };
}

std::unique_ptr<TitleDemoForm> makeTitleDemoForm() { return CreateForm<TitleDemoForm>(nullptr); }

} // namespace kittest
