/*
 * Gives forms built on TzvForm their coordinate scaling, their handling of a monitor DPI change
 * and the translation of their texts. A DPI change runs as a pair: the before step remembers both
 * values and tries to lock redrawing, the matching after step rescales the form and ends the
 * change. Once a form is loaded, a recursive pass looks up its captions, hints and list lines in
 * the text table.
 */
#include "kit/base_window.h"

#include "base/screenservice.h"
#include "base/texttable.h"
#include "kit/scaling.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/containers.h"
#include "platform/vcl/edit_controls.h"
#include "platform/vcl/ext_controls.h"
#include "platform/vcl/menus.h"

using namespace zv::vcl;

TzvForm::TzvForm(TComponent* owner) : TForm(owner) {
    // Whatever a design assigned: the window handles the monitor change itself.
    OnBeforeMonitorDpiChanged = [this](TComponent* s, int o, int n) { FormBeforeMonitorDpiChanged(s, o, n); };
    OnAfterMonitorDpiChanged = [this](TComponent* s, int o, int n) { FormAfterMonitorDpiChanged(s, o, n); };
}

int TzvForm::Wert2ScreenX(int i, bool schrift) {
    TzvForm* f = GetSkalForm();
    // Without a form from GetSkalForm this window serves as its own scaling reference.
    return ToWinskal::Wert2ScreenX(i, f ? f : this, schrift);
}

int TzvForm::Screen2WertX(int i, bool schrift) {
    TzvForm* f = GetSkalForm();
    return ToWinskal::Screen2WertX(i, f ? f : this, schrift);
}

void TzvForm::Loaded() {
    TForm::Loaded();
    // Keeps the loaded value, because a DPI change later overwrites Scaled.
    Form_warscaled = Scaled;
    UebersetzeKomponente(this);
}

void TzvForm::FormBeforeMonitorDpiChanged(TComponent*, int OldDPI, int NewDPI) {
    // Both fields at 0 mean that no change is running. If 96 to 144 is remembered, a nested call
    // for 144 to 192 leaves the values and the lock alone but still reaches
    // DoFormBeforeMonitorDpiChanged.
    if (aktold_ == 0 && aktnew_ == 0) {
        aktold_ = OldDPI;
        aktnew_ = NewDPI;
        Scaled = false;
        Form_windowlockeddpichange = ScreenSS.LockWinUpdate(this);
    }
    DoFormBeforeMonitorDpiChanged(this, OldDPI, NewDPI);
}

void TzvForm::FormAfterMonitorDpiChanged(TComponent*, int OldDPI, int NewDPI) {
    // Only the call with the remembered pair ends the change; one for a nested pair returns
    // without rescaling or unlocking.
    if (OldDPI != aktold_ || NewDPI != aktnew_) return;
    ToWinskal::ReRescaleForm(this);
    ToWinskal::RescaleTRadioButtonInForm(this, OldDPI, NewDPI);
    ToWinskal::RescaleTCheckboxInForm(this, OldDPI, NewDPI);
    DoFormAfterMonitorDpiChanged(this, OldDPI, NewDPI);
    // Only a lock this window obtained is released: another window's stays.
    if (Form_windowlockeddpichange) ScreenSS.LockWinUpdate(nullptr);
    Form_windowlockeddpichange = false;
    aktold_ = 0;
    aktnew_ = 0;
    Scaled = true;
}

void TzvForm::DoFormAfterMonitorDpiChanged(TComponent*, int OldDPI, int NewDPI) {
    ToWinskal::AfterMonitorDpiChanged(this, OldDPI, NewDPI);
}

namespace {

void translateLines(TStrings& items) {
    std::vector<std::string> lines = items.Lines();
    bool changed = false;
    for (std::string& l : lines) {
        std::string t = TextUebersetzen(l);
        if (t != l) {
            l = t;
            changed = true;
        }
    }
    if (changed) {
        // Assigning plain lines does not carry the attached objects over, so they are saved and
        // put back by index. An unchanged list is not rewritten at all.
        std::vector<void*> objects;
        for (int i = 0; i < items.Count(); ++i) objects.push_back(items.Objects(i));
        items.Assign(lines);
        for (int i = 0; i < items.Count(); ++i) items.SetObjects(i, objects[static_cast<size_t>(i)]);
    }
}

// Drops each ampersand, so "&Datei" becomes "Datei" and a doubled one disappears too.
std::string ohneKaufmannsUnd(const std::string& s) {
    std::string out;
    for (char c : s)
        if (c != '&') out += c;
    return out;
}

} // namespace

// Requires a component that is not null, since its ComponentCount is read after the type tests.
void UebersetzeKomponente(TComponent* c) {
    // Each test stands on its own: a bitmap button is also a button, so its caption is
    // looked up twice, the second time with what the first lookup gave.
    auto caption = [](TControl* ctl) { ctl->SetCaption(TextUebersetzen(ctl->Caption())); };
    if (auto* ctl = dynamic_cast<TControl*>(c)) ctl->SetHint(TextUebersetzen(ctl->Hint()));
    if (auto* t = dynamic_cast<TTabSheet*>(c)) caption(t);
    if (auto* l = dynamic_cast<TLabel*>(c)) caption(l);
    if (auto* m = dynamic_cast<TMenuItem*>(c)) m->SetCaption(TextUebersetzen(m->Caption()));
    if (auto* b = dynamic_cast<TCheckBox*>(c)) caption(b);
    if (auto* g = dynamic_cast<TRadioGroup*>(c)) {
        caption(g);
        translateLines(g->Items());
        g->Repaint();
    }
    if (auto* cb = dynamic_cast<TComboBox*>(c)) {
        // The text is taken before the items are replaced and set afterwards, so replacing them
        // cannot lose it.
        std::string text = TextUebersetzen(cb->Text());
        translateLines(cb->Items());
        cb->SetText(text);
    }
    if (auto* lb = dynamic_cast<TListBox*>(c)) translateLines(lb->Items());
    if (auto* mm = dynamic_cast<TMainMenu*>(c))
        for (int i = 0; i < mm->Items()->Count(); ++i) {
            TMenuItem* item = mm->Items()->Items(i);
            item->SetCaption(TextUebersetzen(ohneKaufmannsUnd(item->Caption())));
        }
    if (auto* rb = dynamic_cast<TRadioButton*>(c)) caption(rb);
    if (auto* b = dynamic_cast<TBitBtn*>(c)) caption(b);
    if (auto* tb = dynamic_cast<TToolButton*>(c)) caption(tb);
    if (auto* m = dynamic_cast<TMemo*>(c)) m->SetText(TextUebersetzen(m->Text()));
    if (auto* p = dynamic_cast<TPanel*>(c)) caption(p);
    // A radio group also passes the group box test and already had its caption looked up above, so
    // it is left out here.
    if (dynamic_cast<TGroupBox*>(c) && !dynamic_cast<TRadioGroup*>(c)) caption(static_cast<TControl*>(c));
    if (auto* f = dynamic_cast<TForm*>(c)) caption(f);
    if (auto* b = dynamic_cast<TButton*>(c)) caption(b);
    if (dynamic_cast<TSpeedButton*>(c) && !dynamic_cast<TToolButton*>(c)) caption(static_cast<TControl*>(c));
    // Goes down through owned components, not child controls, which also reaches menu items and
    // other parts that are not controls.
    for (int i = 0; i < c->ComponentCount(); ++i) UebersetzeKomponente(c->Components(i));
}
