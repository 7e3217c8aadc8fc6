/*
 * Places a leader line by two controls and paints a flat button. Each setter of the line stores
 * its end and calls Update, which derives colour and bounds from the ends as they are at that
 * moment; after an end moves or resizes, Update has to be called again. The button does its own
 * painting while Flat is set and otherwise leaves it to TSpeedButton.
 */
#include "kit/line.h"

#include "platform/vcl/containers.h"

using namespace zv::vcl;

namespace {
constexpr TColor kLinienFarbe = 0x02EFEFEF;
}

TQelLinie::TQelLinie(TComponent* owner) : TShape(owner) {
    SetShape(TShapeType::stRectangle);
    SetBrush({clWhite, TBrushStyle::bsClear});
    SetPen({kLinienFarbe, 1, TPenStyle::psSolid});
    SetHeight(1);
}

// The line does not own its ends: they must outlive it or be reset to null, which Update accepts.
void TQelLinie::SetOwnerLeft(TControl* c) {
    ownerLeft_ = c;
    Update();
}

void TQelLinie::SetOwnerRight(TControl* c) {
    ownerRight_ = c;
    Update();
}

void TQelLinie::Update() {
    TColor pen = kLinienFarbe;
    // On a white panel or group box the light grey would vanish.
    TWinControl* p = Parent();
    if ((dynamic_cast<TPanel*>(p) || dynamic_cast<TGroupBox*>(p)) && !p->ParentColor() && p->Color() == clWhite)
        pen = clSilver;
    SetPen({pen, 1, TPenStyle::psSolid});
    if (ownerLeft_ && ownerRight_) {
        // This moves the left control too, centring it on the right one. With the right at top 100
        // and 21 high and the left 13 high, the left goes to 104 and the line to 120, ending 6
        // pixels before the right control.
        ownerLeft_->SetTop((ownerRight_->Height() - ownerLeft_->Height()) / 2 + ownerRight_->Top());
        SetBounds(ownerLeft_->Left(), ownerRight_->Top() + ownerRight_->Height() - 1,
                  ownerRight_->Left() - ownerLeft_->Left() - 6, 1);
    } else if (ownerLeft_) {
        SetBounds(ownerLeft_->Left(), Top(), ownerLeft_->Width() + 10, 1);
    } else if (ownerRight_) {
        SetBounds(ownerRight_->Left() - 10, ownerRight_->Top() + ownerRight_->Height() - 1, ownerRight_->Width() + 10,
                  1);
    } else {
        SetHeight(1);
    }
    Invalidate();
}

TQelBtn::TQelBtn(TComponent* owner) : TSpeedButton(owner) {
    Flat = true;
    Transparent = true;
}

void TQelBtn::Paint() {
    TButtonState st = State();
    if (!Flat) {
        TSpeedButton::Paint();
        return;
    }
    TCanvas& c = Canvas();
    bool sunk = st == TButtonState::bsDown || st == TButtonState::bsExclusive;
    if ((sunk || MouseInControl()) && st != TButtonState::bsDisabled) {
        // Left and top edges take one colour, right and bottom the other; swapping the two makes
        // the button look pressed.
        c.Pen = {sunk ? clBtnShadow : clBtnHighlight, 1, TPenStyle::psSolid};
        c.MoveTo(0, Height() - 1);
        c.LineTo(0, 0);
        c.LineTo(Width() - 1, 0);
        c.Pen.Color = sunk ? clBtnHighlight : clBtnShadow;
        c.LineTo(Width() - 1, Height() - 1);
        c.LineTo(0, Height() - 1);
    } else if (!Transparent) {
        c.Brush = {Color(), TBrushStyle::bsSolid};
        c.FillRect(Bounds(0, 0, Width(), Height()));
    }
    if (st == TButtonState::bsExclusive && !MouseInControl()) {
        c.Brush = {clBtnHighlight, TBrushStyle::bsDiagCross};
        c.FillRect(Bounds(1, 1, Width() - 2, Height() - 2));
    }
    bool disabled = st == TButtonState::bsDisabled;
    c.Brush = {qelcolor, TBrushStyle::bsSolid};
    c.Pen = {disabled ? clSilver : clBlack, 1, TPenStyle::psSolid};
    c.RoundRect({1, 1, Width() - 1, Height() - 1}, 10, 10);
    c.Font = Font();
    if (disabled) c.Font.Color = clSilver;
    // The clear brush keeps the text from painting a box over the fill.
    c.Brush.Style = TBrushStyle::bsClear;
    c.TextOut((Width() - c.TextWidth(Caption())) / 2, (Height() - c.TextHeight(Caption())) / 2, Caption());
}
