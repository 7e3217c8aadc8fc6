/*
 * Gives the tool dialogs their shared frame and the facade TToolsFkt its calls. A typical facade
 * call builds a controller on the stack under Application(), runs Execute and copies results out
 * only after a confirmed run, so the controller is gone on return. Exceptions derived from
 * std::exception are stopped in stages: by Sicher inside a handler, by ZeigeToolDialog around the
 * modal loop and by the try blocks of the facade. Two counters follow the live forms and
 * controllers.
 */
#include "browse/tooldialogs.h"

#include "base/printservice.h"
#include "browse/lineinput.h"
#include "browse/listprint.h"
#include "browse/memo.h"
#include "browse/printsettings.h"
#include "browse/toolsfrageeinfuegen.h"
#include "browse/toolskalkloc.h"
#include "kit/panel.h"
#include "platform/vcl/component.h"
#include "platform/vcl/std_controls.h"

#include <exception>

using namespace zv::vcl;

namespace {
// Raised in the constructors and lowered in the destructors, so both read 0 when no dialog built
// on these bases is alive.
int lebendeForms = 0;
int lebendeCtrls = 0;
} // namespace

TToolsForm::TToolsForm(TComponent* aowner, void* ctrl) : TzvForm(aowner), ctrl_(ctrl) { ++lebendeForms; }

// The font is returned by value so that a form can derive a bold variant without touching its own.
zv::vcl::TFont TToolsForm::SetzeDialogSchrift() {
    zv::vcl::TFont font;
    font.Name = "Arial";
    font.Height = 12;
    font.Color = zv::vcl::clBlack;
    SetFont(font);
    return font;
}

TzvPanel* TToolsForm::DialogPanel(const char* name, zv::vcl::TAlign align, int w, int h) {
    auto* p = new TzvPanel(this);
    p->SetName(name);
    p->SetParent(this);
    p->SetBounds(0, 0, w, h);
    p->SetBevelOuter(zv::vcl::TBevelCut::bvNone);
    p->SetAlign(align);
    // Set after SetName, because in the VCL naming a control can also put the name into its
    // caption.
    p->SetCaption("");
    return p;
}

zv::vcl::TLabel* TToolsForm::DialogLabel(const char* name, zv::vcl::TWinControl* parent, int l, int t,
                                         const std::string& text) {
    auto* x = new zv::vcl::TLabel(this);
    x->SetName(name);
    x->SetParent(parent);
    // Size 0 by 0 is enough, because a label sizes itself to its text unless that is switched off.
    x->SetBounds(l, t, 0, 0);
    x->SetCaption(text);
    return x;
}

TToolsForm::~TToolsForm() { --lebendeForms; }

int TToolsForm::Lebende() { return lebendeForms; }

// Only std::exception and its descendants are caught; anything else goes on to the caller.
void TToolsForm::Sicher(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const std::exception&) {
        SetModalResult(mrCancel);
    }
}

TToolsCtrlBasis::TToolsCtrlBasis(TComponent* owner) : aowner(owner) { ++lebendeCtrls; }

TToolsCtrlBasis::~TToolsCtrlBasis() { --lebendeCtrls; }

int TToolsCtrlBasis::Lebende() { return lebendeCtrls; }

int ZeigeToolDialog(TForm& f) {
    try {
        return f.ShowModal();
    } catch (const std::exception&) {
        // The result is set only while the form is still modal, to end that state; the caller gets
        // mrCancel either way.
        if (f.Modal()) f.SetModalResult(mrCancel);
        return mrCancel;
    }
}

bool TToolsFkt::EingabeZeile(const std::string& caption, const std::string& aufforderung, std::string& text,
                             const std::string& EMaildatei, bool SendeZeichenKeyer, std::uint8_t KeyerSchema,
                             int maxZeichen) {
    try {
        TToolsZeileEingCtrl ctrl(Application(), caption, aufforderung, text, EMaildatei, maxZeichen);
        ctrl.SendeZeichenKeyer = SendeZeichenKeyer;
        ctrl.KeyerSchema = KeyerSchema;
        if (!ctrl.Execute()) return false;
        text = ctrl.text;
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool TToolsFkt::EingabeMemo(const std::string& caption, std::vector<std::string>* lines, std::string& text,
                            const std::string& Dateiname, bool MitSpeichern, bool MitDrucken, bool MitEMail,
                            const std::string& EMailAdresse, PPosition Position, const std::string& hinweistext,
                            bool caretAmEndeDerErstenZeile) {
    try {
        TToolsMemoCtrl ctrl(Application(), caption, lines, text, Dateiname, MitSpeichern, MitDrucken, MitEMail,
                            EMailAdresse, Position, hinweistext);
        ctrl.CaretAmEndeDerErstenZeile = caretAmEndeDerErstenZeile;
        if (!ctrl.Execute()) return false;
        if (lines) *lines = ctrl.Lines;
        text = ctrl.Text;
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool TToolsFkt::DoDruckDialog(int Nr, int linksr, int rechtsr, int obrand, int untrand, bool oquer,
                              const std::string& afname, int afsize, zv::print::Color afcolor,
                              zv::print::FontStyle afstyle) {
    TPrintSS& ps = PrintSS();
    // Stands outside the try, so an exception of the reset reaches the caller.
    ps.resetPageParam(false);
    try {
        TToolsDruckDialogCtrl ctrl(Application(), Nr, linksr, rechtsr, obrand, untrand, oquer, afname, afsize,
                                   afcolor, afstyle);
        if (!ctrl.Execute()) return false;
    } catch (const std::exception&) {
        return false;
    }
    // The dialog has left the chosen font in the fields of this same service; setFontParam hands
    // it on.
    ps.setFontParam(ps.DruckFName, ps.DruckFSize, ps.DruckFStyle, ps.DruckFColor);
    return true;
}

// The leading :: selects the free function; without it the name would find this member.
int TToolsFkt::FrageEinfuegen(const std::string& Frage) { return ::FrageEinfuegen(Application(), Frage); }

void TToolsFkt::DoListeDruck(int Nr, TZDVonBis& ZDVonBis) {
    try {
        TToolsListeDruckCtrl ctrl(Application(), Nr, ZDVonBis);
        ctrl.Execute();
    } catch (const std::exception&) {
        // A failing list print ends like a cancelled one.
    }
}

std::string TToolsFkt::ZeigeKalkloc() { return ::ZeigeKalkloc(Application()); }

TToolsFkt& ToolsFkt() {
    static TToolsFkt fkt;
    return fkt;
}
