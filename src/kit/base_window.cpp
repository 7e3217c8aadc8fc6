#include "kit/base_window.h"

#include "base/texttable.h"
#include "kit/scaling.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/ext_controls.h"

using namespace zv::vcl;

int TzvForm::Wert2ScreenX(int i, bool schrift) {
    TzvForm* f = GetSkalForm();
    return ToWinskal::Wert2ScreenX(i, f ? f : this, schrift);
}

int TzvForm::Screen2WertX(int i, bool schrift) {
    TzvForm* f = GetSkalForm();
    return ToWinskal::Screen2WertX(i, f ? f : this, schrift);
}

void TzvForm::Loaded() {
    TForm::Loaded();
    Form_warscaled = Scaled;
    UebersetzeKomponente(this);
}

void UebersetzeKomponente(TComponent* c) {
    // Each test stands on its own: a bitmap button is also a button, so its caption is
    // looked up twice, the second time with what the first lookup gave.
    auto caption = [](TControl* ctl) { ctl->SetCaption(TextUebersetzen(ctl->Caption())); };
    if (auto* ctl = dynamic_cast<TControl*>(c)) ctl->SetHint(TextUebersetzen(ctl->Hint()));
    if (auto* l = dynamic_cast<TLabel*>(c)) caption(l);
    if (auto* b = dynamic_cast<TCheckBox*>(c)) caption(b);
    if (auto* b = dynamic_cast<TBitBtn*>(c)) caption(b);
    if (auto* p = dynamic_cast<TPanel*>(c)) caption(p);
    if (auto* f = dynamic_cast<TForm*>(c)) caption(f);
    if (auto* b = dynamic_cast<TButton*>(c)) caption(b);
    for (int i = 0; i < c->ComponentCount(); ++i) UebersetzeKomponente(c->Components(i));
}
