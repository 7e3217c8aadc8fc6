/*
 * Asks for margins, printer and font before a print and keeps the answers in the shared print
 * service PrintSS(). Execute drives the run: DatenInRec merges the caller's presets into the
 * service and fills a record, DatenInForm shows it, and after mrOk DatenAusForm and DatenAusRec
 * carry the margins back. The printer and font buttons act while the dialog is open: they call the
 * controller, which changes the service at once when the nested dialog is confirmed. Drucken
 * guards the way to mrOk by refusing margins that leave nothing to print on.
 */
#include "browse/printsettings.h"

#include "base/messages.h"
#include "base/printservice.h"
#include "base/texttable.h"
#include "kit/button.h"
#include "kit/look.h"
#include "kit/panel.h"
#include "kit/scaling.h"
#include "platform/seams.h"
#include "platform/vcl/edit_controls.h"
#include "platform/vcl/ext_controls.h"
#include "store/setups.h"

#include <cmath>
#include <filesystem>

using namespace zv::vcl;

// Under the default rounding mode std::nearbyint turns 12.5 into 12 and 13.5 into 14.
int RandGanzmm(double mm) { return static_cast<int>(std::nearbyint(mm)); }

namespace {

// Whole number of a margin edit: text of digits only, else 0.
int RandAusText(const std::string& s) {
    std::string t;
    for (char ch : s)
        if (ch != ' ') t += ch;
    // Six digits at most keep std::stoi below 1000000, well inside int; a longer or empty text
    // counts as 0. A sign fails the digit test that follows, so "-5" gives 0 too and a margin read
    // here is never negative.
    if (t.empty() || t.size() > 6) return 0;
    for (char ch : t)
        if (ch < '0' || ch > '9') return 0;
    return std::stoi(t);
}

std::string SchriftText(const TPrintSS& ps, bool uebersetzt) {
    std::string s = ps.DruckFName + "  " + std::to_string(ps.DruckFSize) + "pt";
    if (uebersetzt) {
        if (ps.DruckFStyle.bold) s += " " + TextUebersetzen("fett");
        if (ps.DruckFStyle.italic) s += " " + TextUebersetzen("kursiv");
    } else {
        if (ps.DruckFStyle.bold) s += " fett";
        if (ps.DruckFStyle.italic) s += " kursiv";
    }
    return s;
}

// Keeps the current folder and restores it, also when the dialog ends by an error.
class OrdnerMerker {
public:
    // ec_ takes the error in place of an exception; the destructor then skips the restore, because
    // alt_ holds no usable folder.
    OrdnerMerker() { alt_ = std::filesystem::current_path(ec_); }
    ~OrdnerMerker() {
        if (ec_) return;
        // A failed restore is dropped, since an exception leaving a destructor would end the
        // program.
        std::error_code ec;
        std::filesystem::current_path(alt_, ec);
    }

private:
    std::error_code ec_;
    std::filesystem::path alt_;
};

} // namespace

TToolsDruckDialogForm::TToolsDruckDialogForm(TComponent* aowner, TToolsDruckDialogCtrl* c) : TToolsForm(aowner, c) {
    SetName("ToolsDruckDialogForm");
    Scaled = false;
    SetCaption("Druckabfrage");
    SetBorderStyle(TBorderStyle::bsDialog);
    Position = TPosition::poScreenCenter;
    SetBounds(0, 0, 430, 290);
    HelpContext = 310110012;
    TFont fett = SetzeDialogSchrift();
    fett.Style.bold = true;

    auto panel = [this](const char* name, TAlign align, int h) { return DialogPanel(name, align, 430, h); };
    auto label = [this](const char* name, TWinControl* parent, int l, int t, const std::string& text) {
        return DialogLabel(name, parent, l, t, text);
    };
    auto* kopf = panel("panelCaption1", TAlign::alTop, 36);
    label("lCaption1", kopf, 12, 10, "Druckeinstellungen")->SetFont(fett);
    auto* unter = panel("panelCaption2", TAlign::alTop, 24);
    label("lCaption2", unter, 12, 5, "Drucker und Druckoptionen");
    panelButtonsVo4 = panel("panelButtonsVo4", TAlign::alBottom, 46);
    auto* body = panel("panelAllgemein", TAlign::alClient, 220);

    label("lDruckerTitel", body, 12, 12, "Drucker:");
    ldrucker = label("ldrucker", body, 90, 12, "");
    SAPBtn1 = new TzvBitBtn(this);
    SAPBtn1->SetName("SAPBtn1");
    SAPBtn1->SetParent(body);
    SAPBtn1->SetCaption("ändern...");
    SAPBtn1->SetBounds(320, 6, 96, 26);
    // Sicher has to be the outer call: the inner one switches the button row on again and
    // rethrows, and Sicher then closes the dialog as cancelled.
    SAPBtn1->OnClick = [this](TComponent*) {
        Sicher([this] { MitAusgeschaltetenKnoepfen([this](TToolsDruckDialogCtrlRec& R) { ctrl()->DruckerDialog(R); }); });
    };

    label("lRaender", body, 12, 46, "Seitenränder (mm)")->SetFont(fett);
    // Places one margin: with l = 12 and t = 70 the label sits at (12, 73) and the edit at (62,
    // 70). Through the references lab and ed it sets the members of the form.
    auto rand = [&](const char* lname, const char* text, const char* ename, int l, int t, TLabel*& lab, TEdit*& ed) {
        lab = label(lname, body, l, t + 3, text);
        ed = new TEdit(this);
        ed->SetName(ename);
        ed->SetParent(body);
        ed->SetBounds(l + 50, t, 44, 22);
        ed->SetMaxLength(3);
    };
    rand("llinks", "links", "elinks", 12, 70, llinks, elinks);
    rand("lrechts", "rechts", "erechts", 160, 70, lrechts, erechts);
    rand("loben", "oben", "eoben", 12, 100, loben, eoben);
    rand("lunten", "unten", "eunten", 160, 100, lunten, eunten);

    label("lSchriftTitel", body, 12, 140, "Schrift:");
    lschrift = label("lschrift", body, 90, 140, "");
    btnschrift = new TzvBitBtn(this);
    btnschrift->SetName("btnschrift");
    btnschrift->SetParent(body);
    btnschrift->SetCaption("ändern...");
    btnschrift->SetBounds(320, 134, 96, 26);
    btnschrift->OnClick = [this](TComponent*) {
        Sicher([this] { MitAusgeschaltetenKnoepfen([this](TToolsDruckDialogCtrlRec& R) { ctrl()->SchriftDialog(R); }); });
    };

    btnEndevo4 = new TzvBitBtn(this);
    btnEndevo4->SetName("btnEndevo4");
    btnEndevo4->SetParent(panelButtonsVo4);
    btnEndevo4->SetzvKind(TzvBitBtnKind::bkDruck);
    btnEndevo4->SetDefault(true);
    btnEndevo4->SetBounds(226, 8, 96, 30);
    btnEndevo4->OnClick = [this](TComponent*) { Sicher([this] { Drucken(); }); };
    btnAbbrechen = new TzvBitBtn(this);
    btnAbbrechen->SetName("btnAbbrechen");
    btnAbbrechen->SetParent(panelButtonsVo4);
    btnAbbrechen->SetzvKind(TzvBitBtnKind::bkCancel);
    btnAbbrechen->SetBounds(326, 8, 96, 30);

    SetActiveControl(elinks);
    OnCreate = [this](TComponent*) {
        Scaled = ToWinskal::Skal10(this);
        ToLayout::FormLayout(this, true);
    };
}

void TToolsDruckDialogForm::DatenInForm(const TToolsDruckDialogCtrlRec& R) {
    const struct {
        TEdit* e;
        TLabel* l;
        int wert;
        bool en;
    } raender[] = {{elinks, llinks, R.elinks_i, R.elinks_en},
                   {eoben, loben, R.eoben_i, R.eoben_en},
                   {eunten, lunten, R.eunten_i, R.eunten_en},
                   {erechts, lrechts, R.erechts_i, R.erechts_en}};
    for (const auto& r : raender) {
        r.e->SetEnabled(r.en);
        r.l->SetEnabled(r.en);
        r.e->SetText(std::to_string(r.wert));
    }
    lschrift->SetEnabled(R.schrift_en);
    btnschrift->SetEnabled(R.schrift_en);
    ldrucker->SetCaption(R.ldrucker_s);
    lschrift->SetCaption(R.lschrift_s);
}

// Reads flags and captions as well as numbers, because MitAusgeschaltetenKnoepfen writes the same
// record back: a field left out here would return as its default, an empty caption or a disabled
// edit.
void TToolsDruckDialogForm::DatenAusForm(TToolsDruckDialogCtrlRec& R) {
    R.elinks_i = RandAusText(elinks->Text());
    R.eoben_i = RandAusText(eoben->Text());
    R.eunten_i = RandAusText(eunten->Text());
    R.erechts_i = RandAusText(erechts->Text());
    R.elinks_en = elinks->Enabled();
    R.eoben_en = eoben->Enabled();
    R.eunten_en = eunten->Enabled();
    R.erechts_en = erechts->Enabled();
    R.schrift_en = lschrift->Enabled();
    R.ldrucker_s = ldrucker->Caption();
    R.lschrift_s = lschrift->Caption();
}

// The record goes from the form through the action to the form again, so margins typed but not yet
// confirmed survive the nested dialog. They come back normalised: "abc" returns as "0".
void TToolsDruckDialogForm::MitAusgeschaltetenKnoepfen(const std::function<void(TToolsDruckDialogCtrlRec&)>& aktion) {
    ToLayout::AusForm(panelButtonsVo4, nullptr);
    try {
        TToolsDruckDialogCtrlRec R{};
        DatenAusForm(R);
        aktion(R);
        DatenInForm(R);
    } catch (...) {
        ToLayout::InForm(panelButtonsVo4, nullptr);
        throw;
    }
    ToLayout::InForm(panelButtonsVo4, nullptr);
}

void TToolsDruckDialogForm::Drucken() {
    TToolsDruckDialogCtrlRec R{};
    DatenAusForm(R);
    const TPrintSS& ps = PrintSS();
    double breite = ps.getPrintableWidthmm();
    double hoehe = ps.getPrintableHeightmm();
    // When the printable size is not positive, the page size stands in, turned from cm into mm: 21
    // becomes 210.
    if (breite <= 0) breite = ps.getPageWidthcm() * 10;
    if (hoehe <= 0) hoehe = ps.getPageHeightcm() * 10;
    // The sum may not even equal the size: with 190 mm of width, 100 + 90 is refused and 100 + 89
    // passes with 1 mm left. Margins that are switched off count too. The return leaves the modal
    // result unset, so the dialog stays open for a correction.
    if (R.elinks_i + R.erechts_i >= breite || R.eoben_i + R.eunten_i >= hoehe) {
        ToMessages::zvAchtung(TextUebersetzen("Seitenränder (mm)"),
                              TextUebersetzen("Die Ränder lassen keine Fläche zum Drucken frei."));
        return;
    }
    SetModalResult(mrOk);
}

TToolsDruckDialogCtrl::TToolsDruckDialogCtrl(TComponent* owner, int Nr_, int linksr_, int rechtsr_, int obrand_,
                                             int untrand_, bool oquer_, const std::string& afname_, int afsize_,
                                             zv::print::Color afcolor_, zv::print::FontStyle afstyle_)
    : TToolsCtrlBasis(owner), Nr(Nr_), linksr(linksr_), rechtsr(rechtsr_), obrand(obrand_), untrand(untrand_),
      oquer(oquer_), afname(afname_), afsize(afsize_), afcolor(afcolor_), afstyle(afstyle_) {}

// A preset above 0 overrides the service and unlocks its edit; 0 or less keeps the service's
// value, shown but locked. With linksr = 20 and rechtsr = 0 the left margin is an editable 20,
// while the right one is displayed greyed. The service is changed before the dialog appears, and a
// cancel does not undo that.
void TToolsDruckDialogCtrl::DatenInRec(TToolsDruckDialogCtrlRec& R) {
    R = {};
    TPrintSS& ps = PrintSS();
    if (linksr > 0) {
        ps.DruckLRandmm = linksr;
        R.elinks_en = true;
    }
    if (rechtsr > 0) {
        ps.DruckRRandmm = rechtsr;
        R.erechts_en = true;
    }
    if (obrand > 0) {
        ps.DruckORandmm = obrand;
        R.eoben_en = true;
    }
    if (untrand > 0) {
        ps.DruckURandmm = untrand;
        R.eunten_en = true;
    }
    // Orientation and style have no value for "not given", so the caller's always win.
    ps.DruckQuer = oquer;
    if (!afname.empty()) ps.DruckFName = afname;
    // The size alone unlocks the font button; a name given without a size changes the font but
    // leaves the button off.
    if (afsize > 0) {
        ps.DruckFSize = afsize;
        R.schrift_en = true;
    }
    if (afcolor != 0) ps.DruckFColor = afcolor;
    ps.DruckFStyle = afstyle;
    R.ldrucker_s = ps.getAktPrinterName();
    R.elinks_i = RandGanzmm(ps.DruckLRandmm);
    R.erechts_i = RandGanzmm(ps.DruckRRandmm);
    R.eoben_i = RandGanzmm(ps.DruckORandmm);
    R.eunten_i = RandGanzmm(ps.DruckURandmm);
    R.lschrift_s = SchriftText(ps, false);
}

// Only margins travel here, as the printer and font dialogs have already stored their choice. They
// return as whole numbers: a 12.5 in the service is shown as 12 and stored as 12 on OK.
void TToolsDruckDialogCtrl::DatenAusRec(const TToolsDruckDialogCtrlRec& R) {
    TPrintSS& ps = PrintSS();
    ps.DruckLRandmm = R.elinks_i;
    ps.DruckRRandmm = R.erechts_i;
    ps.DruckORandmm = R.eoben_i;
    ps.DruckURandmm = R.eunten_i;
    const ToSetupWeitere weitere = *Setups().getWeitere();
    Setups().setWeitere(weitere);
}

bool TToolsDruckDialogCtrl::DruckerDialog(TToolsDruckDialogCtrlRec& R) {
    TPrintSS& ps = PrintSS();
    if (!ps.DoPrintDialog()) return false;
    // Replaces the orientation set from oquer; the two flags run in opposite senses, hence the
    // negation.
    ps.DruckQuer = !ps.getAktPrinterHochQuer();
    R.ldrucker_s = ps.getAktPrinterName();
    return true;
}

bool TToolsDruckDialogCtrl::SchriftDialog(TToolsDruckDialogCtrlRec& R) {
    TPrintSS& ps = PrintSS();
    // Works on a copy, so a cancelled font dialog leaves the service untouched.
    zv::print::Font f;
    f.name = ps.DruckFName;
    f.size = ps.DruckFSize;
    f.color = ps.DruckFColor;
    f.style = ps.DruckFStyle;
    if (!zv::seams::fontDialog().chooseFont(f)) return false;
    ps.DruckFName = f.name;
    ps.DruckFSize = f.size;
    ps.DruckFColor = f.color;
    ps.DruckFStyle = f.style;
    R.lschrift_s = SchriftText(ps, true);
    return true;
}

bool TToolsDruckDialogCtrl::Execute() {
    // Declared first and so destroyed last: the folder is restored after the other locals are
    // gone, on each way out.
    OrdnerMerker ordner;
    TToolsDruckDialogCtrlRec R{};
    auto f = CreateForm<TToolsDruckDialogForm>(aowner, this);
    DatenInRec(R);
    f->DatenInForm(R);
    if (ZeigeToolDialog(*f) != mrOk) return false;
    f->DatenAusForm(R);
    DatenAusRec(R);
    return true;
}
