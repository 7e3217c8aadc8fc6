#include "demo_form.h"

#include "kit/button.h"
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
    rg->SetItemIndex(1);
    auto* gb = new TGroupBox(this);
    place(gb, this, 492, 32, 140, 94, "Gruppe");
    place(new TButton(this), gb, 10, 24, 110, 25, "Knopf");
    auto* drawn = new TDrawnButton(this);
    place(drawn, gb, 10, 56, 110, 25, "Gemalt");

    auto* pc = new TPageControl(this);
    place(pc, this, 8, 134, 320, 150);
    auto* s1 = new TTabSheet(this);
    s1->SetPageControl(pc);
    s1->SetCaption("Tabelle");
    auto* s2 = new TTabSheet(this);
    s2->SetPageControl(pc);
    s2->SetCaption("Daten");
    auto* grid = new TzvMouseGrid(this);
    grid->SetParent(s1);
    grid->SetAlign(TAlign::alClient);
    grid->SetColCount(4);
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
    scroll->SetParams(30, 0, 100);
    auto* box = new TScrollBox(this);
    place(box, this, 336, 286, 296, 60);
    box->SetContentSize(500, 120);
    place(new TLabel(this), box->Content(), 4, 4, 0, 0, "Inhalt der Scroll-Box");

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

    OnCreate = [this](TComponent*) {
        Scaled = ToWinskal::Skal10(this);
        ToLayout::FormVo4(this, true, true, true, nullptr);
    };
}

std::unique_ptr<DemoForm> makeDemoForm() { return CreateForm<DemoForm>(nullptr); }

} // namespace kittest
