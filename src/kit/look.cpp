#include "kit/look.h"

#include "kit/button.h"
#include "kit/scaling.h"
#include "store/setups.h"

using namespace zv::vcl;
using K = TzvBitBtnKind;

namespace {

TStandardIcon pictureOf(K kind) {
    switch (kind) {
    case K::bkOK:
    case K::bkGOK:
    case K::bkUebernahme: return TStandardIcon::siOk;
    case K::bkCancel:
    case K::bkAbort:
    case K::bkKAbbruch: return TStandardIcon::siCancel;
    case K::bkYes: return TStandardIcon::siYes;
    case K::bkNo: return TStandardIcon::siNo;
    case K::bkClose:
    case K::bkGClose:
    case K::bkKClose:
    case K::bkKSchliessen: return TStandardIcon::siClose;
    case K::bkWeiter:
    case K::bkKVorwaerts: return TStandardIcon::siForward;
    case K::bkZurueck:
    case K::bkKZurueck: return TStandardIcon::siBack;
    case K::bkHelp:
    case K::bkGHelp:
    case K::bkKHilfe: return TStandardIcon::siHelp;
    case K::bkGAmpelgelb:
    case K::bkInfo:
    case K::bkGInfo: return TStandardIcon::siInformation;
    default: return TStandardIcon::siNone;
    }
}

void buttonsOf(TComponent* c) {
    for (int i = 0; i < c->ComponentCount(); ++i) {
        TComponent* child = c->Components(i);
        if (auto* b = dynamic_cast<TzvBitBtn*>(child)) b->SetGlyph(pictureOf(b->zvKindVo5()));
        buttonsOf(child);
    }
}

} // namespace

bool ToLayout::FormVo4(TzvForm* f, bool autosize, bool mitscaleall, bool mitscaleauto, TPanel* testobject) {
    TFont font = f->Font();
    font.Name = FontName();
    font.SetSize(FontSize());
    f->SetFont(font);
    f->Form_SkalFaktorFont = FontSize() / 9.0;
    // The design size 9 needs no proportional enlargement (autosize).
    (void)autosize;
    AnpassungButtonsVo5(f, f);
    return mitscaleall ? ToWinskal::ScaleForm(f, mitscaleauto, testobject) : false;
}

void ToLayout::AnpassungButtonsVo5(TComponent* f, TzvForm*) { buttonsOf(f); }

bool ToLayout::layoutVo5() { return Setups().getLayout()->LayoutVo5 != 0; }
