/*
 * Puts a button into the edit and leads its click and the key shortcut through Holen to
 * OnDblClick, so one handler of the window serves both. The constructor ends by placing the
 * button, and Resize keeps it there.
 */
#include "kit/fetch_edit.h"

#include "kit/button_pictures.h"

using namespace zv::vcl;

namespace {
constexpr std::uint16_t kPfeilRunter = 40;
}

TzvHole::TzvHole(TComponent* owner) : TzvEdit(owner) {
    SetParentFont(true);
    DataType = zveditdatatype::dtString;
    SetText("");
    SetMaxLength(10);
    btn = new TzvBitBtn(this);
    btn->SetParent(this);
    btn->SetLayout(TButtonLayout::blGlyphLeft);
    btn->SetMargin(-1);
    btn->SetCaption("");
    RegisterButtonPictures();
    TBitmap bild;
    bild.LoadFromResourceName("ZVBHOLE");
    btn->SetGlyph(bild);
    btn->SetNumGlyphs(2);
    btn->SetBounds(0, 0, 18, 20);
    btn->SetTabStop(false);
    btn->SetCursor(TCursor::crHandPoint);
    btn->SetShowHint(true);
    btn->SetzvKindVo5(TzvBitBtnKind::bkKUebernahme);
    btn->OnClick = [this](TComponent*) {
        btn->Repaint();
        Holen(btn);
        btn->Repaint();
    };
    // With the button 18 wide the edit becomes 93 wide, and Resize puts the button at 93 - 18 - 3
    // = 72.
    SetBounds(Left(), Top(), btn->Width() + 75, 23);
    Resize();
}

void TzvHole::SetzeEnabled(bool on) {
    SetEnabled(on);
    if (btn) btn->SetEnabled(on);
}

void TzvHole::Holen(TComponent* sender) {
    if (OnDblClick) OnDblClick(sender);
}

bool TzvHole::KeyDown(std::uint16_t& key, TShiftState shift) {
    if (key == kPfeilRunter && shift.alt && !shift.shift && !shift.ctrl) {
        btn->Repaint();
        Holen(this);
        btn->Repaint();
        // The key is used up and does not reach TzvEdit::KeyDown; with Shift or Ctrl added it
        // does.
        key = 0;
        return false;
    }
    return TzvEdit::KeyDown(key, shift);
}

void TzvHole::Resize() {
    if (btn) btn->SetBounds(Width() - btn->Width() - 3, btn->Top(), btn->Width(), std::max(1, Height() - 3));
    TzvEdit::Resize();
}
