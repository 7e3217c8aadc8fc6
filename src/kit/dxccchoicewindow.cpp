/*
 * Shows a modal window in which the user picks one entry from a list, and returns its number or 0.
 * The constructor copies the request and makes the fixed controls; FormCreate then scales them and
 * builds one panel per entry below a heading row. Clicks and arrow keys go through markiere, which
 * keeps the marked row in markiert_. A double click or the accept button stores the number in
 * ergebnis_ and closes the window. Waehle runs the whole course and keeps the window's place in
 * the current project.
 */
#include "kit/dxccchoicewindow.h"

#include "base/dates.h"
#include "base/strings.h"
#include "base/texttable.h"
#include "kit/button.h"
#include "kit/look.h"
#include "kit/panel.h"
#include "kit/scaling.h"
#include "logbook/project.h"
#include "platform/vcl/edit_controls.h"
#include "platform/vcl/qt_bridge.h"
#include "platform/vcl/std_controls.h"
#include "store/setups.h"

#include <QFontMetrics>
#include <QWidget>
#include <cmath>

using namespace zv::vcl;

namespace {

// Colour values hold red in the low byte and blue in the third, so this is blue at half strength.
constexpr zv::vcl::TColor kNavy = 0x800000;
constexpr std::uint16_t kVkEscape = 27, kVkUp = 38, kVkDown = 40;

// Columns of the list (in units of the width of "8", counted from 1).
struct TSpalte {
    int spalte;
    const char* titel;
};
constexpr TSpalte kSpalten[] = {{2, "Nr"}, {6, "DXCC"}, {14, "CQ"}, {17, "ITU"}, {21, "Land"}, {46, "Bemerkung"}};

// The owner frees the label, so callers keep the pointer without deleting it.
TLabel* neuesLabel(TComponent* owner, TWinControl* parent, const char* name, int l, int t, const std::string& text) {
    auto* lb = new TLabel(owner);
    lb->SetName(name);
    lb->SetParent(parent);
    lb->SetBounds(l, t, 0, 0);
    lb->SetCaption(text);
    return lb;
}

// The font is copied, changed and set again as a whole, so name, size and colour stay as they
// were.
void setzeFett(TLabel* lb) {
    TFont f = lb->Font();
    f.Style.bold = true;
    lb->SetFont(f);
}

void setzeSchriftfarbe(TControl* c, zv::vcl::TColor farbe) {
    TFont f = c->Font();
    f.Color = farbe;
    c->SetFont(f);
}

} // namespace

// PA_ is the window's own copy, so cutting the list and filling in the date leave the caller's
// request unchanged. At most 30 entries are kept, which bounds the height the rows can add, and a
// date of 0 becomes today in UTC.
TPrefAuswahl::TPrefAuswahl(TComponent* owner, const TDXCCAuswahlAnfrage& anfrage) : TzvForm(owner), PA_(anfrage) {
    if (PA_.zeilen.size() > 30) PA_.zeilen.resize(30);
    if (PA_.datum == 0) PA_.datum = ToDates::TodayUTC();

    // The design (96 dpi).
    SetName("PrefAuswahl");
    SetCaption("Auswahl DXCC");
    SetBorderStyle(TBorderStyle::bsDialog);
    SetBounds(0, 0, 510, 217);
    TFont font;
    font.Name = "Arial";
    font.Height = 12;
    SetFont(font);
    KeyPreview = true;
    Position = TPosition::poScreenCenter;

    Panel1 = new TzvPanel(this);
    Panel1->SetName("Panel1");
    Panel1->SetParent(this);
    Panel1->SetBounds(8, 0, 497, 89);
    Panel1->SetBevelInner(TBevelCut::bvRaised);
    Panel1->SetBevelOuter(TBevelCut::bvLowered);
    Panel1->SetCaption("");
    ltext3 = neuesLabel(this, Panel1, "ltext3", 2, 2,
                        "Für den Präfix stehen mehrere DXCC zur Auswahl. Durch Doppelklick auf einen der unteren "
                        "Einträge wird dem Präfix ein DXCC zugeordnet.");
    ltext1 = neuesLabel(this, Panel1, "ltext1", 2, 2,
                        "Für das aktuelle Rufzeichen stehen mehrere DXCC zur Auswahl. Durch Doppelklick auf einen der "
                        "unteren Einträge wird dem QSO ein DXCC zugeordnet.");
    // Both texts share one place at the top of the panel; the branch at the end of the constructor
    // hides one of them.
    for (TLabel* lb : {ltext3, ltext1}) {
        lb->SetWordWrap(true);
        lb->SetAlign(TAlign::alTop);
    }
    Label2 = neuesLabel(this, Panel1, "Label2", 8, 40, "QSO:");
    lQSO1 = neuesLabel(this, Panel1, "lQSO1", 8, 56, "");
    lQSO2 = neuesLabel(this, Panel1, "lQSO2", 8, 72, "");
    setzeFett(lQSO1);
    setzeFett(lQSO2);

    ptab = new TzvPanel(this);
    ptab->SetName("ptab");
    ptab->SetParent(this);
    ptab->SetBounds(8, 96, 497, 73);
    ptab->SetBevelInner(TBevelCut::bvRaised);
    ptab->SetBevelOuter(TBevelCut::bvLowered);
    ptab->SetCaption("");

    // A nearly invisible edit keeps the focus for the arrow keys.
    Edit1 = new TEdit(this);
    Edit1->SetName("Edit1");
    Edit1->SetParent(this);
    Edit1->SetBounds(1, 1, 1, 23);

    Label1 = neuesLabel(this, this, "Label1", 8, 176, "Sie können auch die Pfeiltasten ");
    Label3 = neuesLabel(this, this, "Label3", 8, 190, "<hoch> und <runter> nutzen.");

    btnEndevo4 = new TzvBitBtn(this);
    btnEndevo4->SetName("btnEndevo4");
    btnEndevo4->SetParent(this);
    btnEndevo4->SetBounds(272, 176, 113, 35);
    btnEndevo4->SetzvKind(TzvBitBtnKind::bkUebernahme);
    // Stays disabled until markiere has a row to accept.
    btnEndevo4->SetEnabled(false);
    btnabbruchvo4 = new TzvBitBtn(this);
    btnabbruchvo4->SetName("btnabbruchvo4");
    btnabbruchvo4->SetParent(this);
    btnabbruchvo4->SetBounds(396, 176, 101, 35);
    btnabbruchvo4->SetCaption("&Abbrechen");
    btnabbruchvo4->SetzvKind(TzvBitBtnKind::bkCancel);
    SetActiveControl(Edit1);

    OnCreate = [this](TComponent*) { FormCreate(); };
    OnResize = [this](TComponent*) { FormResize(); };
    OnKeyDown = [this](TComponent*, std::uint16_t& key, TShiftState) { FormKeyDown(key); };
    Edit1->OnKeyDown = [this](TComponent*, std::uint16_t& key, TShiftState) { Edit1KeyDown(key); };
    btnabbruchvo4->OnKeyDown = [this](TComponent*, std::uint16_t& key, TShiftState) { FormKeyDown(key); };
    btnEndevo4->OnClick = [this](TComponent*) { btnEndevo3Click(); };

    // A request with a call shows the QSO with its date, name and place; one without a call shows
    // only the prefix.
    if (!PA_.call.empty()) {
        lQSO1->SetCaption(PA_.call + "  " + std::string(ToDates::DateToDateString(PA_.datum, ToDates::DatumBildISO)));
        lQSO2->SetCaption(PA_.name + "  " + PA_.qth);
        ltext3->SetVisible(false);
    } else {
        Label2->SetVisible(false);
        lQSO1->SetCaption(PA_.pref);
        ltext1->SetVisible(false);
    }
}

// The order matters: scaling comes first because baueZeilen measures the font and converts its
// distances to screen units. The layout pass runs before the rows exist and so touches only the
// fixed controls. FormResize follows because the rows have made the window taller.
void TPrefAuswahl::FormCreate() {
    Scaled = ToWinskal::Skal10(this);
    ptab->SetColor(Setups().getLayout()->HGColor_gc);
    ToLayout::FormVo4(this, false, true, true, nullptr);
    baueZeilen();
    FormResize();
    // The word-wrapped texts measure themselves again at the final width.
    for (TLabel* lb : {ltext3, ltext1}) {
        lb->SetAutoSize(false);
        lb->SetAutoSize(true);
    }
}

// Sets the window and ptab to a base height, then lets each new row add h_ to both. Unscaled, with
// h_ = 16, a heading and two entries give ptab a height of 10 + 16 + 3 * 16 = 74.
void TPrefAuswahl::baueZeilen() {
    ptab2_ = new TzvPanel(this);
    ptab2_->SetName("ptab2");
    ptab2_->SetParent(ptab);
    ptab2_->SetBevelInner(TBevelCut::bvNone);
    ptab2_->SetBevelOuter(TBevelCut::bvNone);
    ptab2_->SetParentColor(true);
    ptab2_->SetCaption("");
    ptab2_->SetAlign(TAlign::alClient);

    const QFontMetrics fm(Widget()->font());
    // The digit width is the unit for the column positions, so the columns grow with the font. The
    // row height is the font height plus a tenth, rounded: 14 gives 15.4 and so 15.
    u_ = fm.horizontalAdvance(QStringLiteral("8"));
    h_ = static_cast<int>(std::lround(fm.height() * 1.1));

    ptab->SetWidth(ClientWidth() - Wert2ScreenX(10, false));
    SetHeight(Wert2ScreenX(50, false) + ptab->Top() + btnEndevo4->Height() + Wert2ScreenX(20, false));
    ptab->SetHeight(Wert2ScreenX(10, false) + h_);

    // The row's top comes from the number of rows already in panelUG_, so the new panel may be
    // added to the list only after its bounds are set.
    auto neueZeile = [this](int nr) {
        auto* p = new TzvPanel(this);
        p->SetParent(ptab2_);
        p->SetBounds(Wert2ScreenX(10, false), Wert2ScreenX(10, false) + h_ * static_cast<int>(panelUG_.size()),
                     ptab->ClientWidth() - Wert2ScreenX(20, false), h_);
        p->SetCaption("");
        p->SetBevelInner(TBevelCut::bvNone);
        p->SetBevelOuter(TBevelCut::bvNone);
        p->SetParentColor(true);
        p->Tag = nr;
        p->OnClick = [this](TComponent* s) { ZeileClick(s); };
        p->OnDblClick = [this](TComponent* s) { ZeileDblClick(s); };
        SetHeight(Height() + h_);
        ptab->SetHeight(ptab->Height() + h_);
        panelUG_.push_back(p);
        return p;
    };
    // Puts a text into a row at its column: with u_ = 7, column 14 starts at 13 * 7 = 91 pixels.
    // The label carries the row's Tag and the same click handlers, because a click on the text
    // reaches the label and not the panel beneath, and ZeileDblClick reads the number from
    // whichever was hit.
    auto neueZelle = [this](TzvPanel* zeile, int spalte, const std::string& text, bool rechts) {
        auto* lb = new TLabel(this);
        lb->SetParent(zeile);
        lb->SetTransparent(true);
        // An "&" in a name or remark is shown as such and not taken as a shortcut mark.
        lb->SetShowAccelChar(false);
        lb->SetCaption(text);
        lb->SetLeft((spalte - 1) * u_);
        lb->SetTop(Wert2ScreenX(2, false));
        lb->Tag = zeile->Tag;
        if (rechts) {
            // right-aligned in two places
            lb->SetAutoSize(false);
            lb->SetAlignment(TAlignment::taRightJustify);
            lb->SetWidth(2 * u_);
        }
        lb->OnClick = [this](TComponent* s) { ZeileClick(s); };
        lb->OnDblClick = [this](TComponent* s) { ZeileDblClick(s); };
        return lb;
    };

    // The heading must be the first row: it takes index 0 in panelUG_ and Tag 0, the number that
    // also stands for no choice.
    TzvPanel* kopf = neueZeile(0);
    kopf->SetName("Kopfzeile");
    for (const TSpalte& s : kSpalten) neueZelle(kopf, s.spalte, TextUebersetzen(s.titel), false);

    // Edit1KeyDown uses the marked row's Tag as an index into panelUG_, and ZeileDblClick checks
    // it against the entry count. Both rely on Nr running 1, 2, 3 and so on in list order.
    for (const PrefArrayEl& e : PA_.zeilen) {
        TzvPanel* z = neueZeile(e.Nr);
        z->SetName("Zeile" + std::to_string(e.Nr));
        neueZelle(z, kSpalten[0].spalte, std::to_string(e.Nr), true);
        neueZelle(z, kSpalten[1].spalte, e.dxcc, false);
        neueZelle(z, kSpalten[2].spalte, e.waz, false);
        neueZelle(z, kSpalten[3].spalte, e.itu, false);
        neueZelle(z, kSpalten[4].spalte, e.Country, false);
        neueZelle(z, kSpalten[5].spalte, e.Bemerk, false);
    }
}

// Ties the buttons and the two hint lines to the lower edge of the window, whatever height the
// rows have given it.
void TPrefAuswahl::FormResize() {
    if (!btnEndevo4) return;
    const int top = ClientHeight() - btnEndevo4->Height() - Wert2ScreenX(4, false);
    btnEndevo4->SetTop(top);
    btnabbruchvo4->SetTop(top);
    Label1->SetTop(top);
    Label3->SetTop(top + Label1->Height());
}

// Finds the row for a click on the panel itself or on a label directly inside it. Any other
// sender, null included, gives null, which markiere takes as no row.
TzvPanel* TPrefAuswahl::zeileVon(TComponent* sender) const {
    for (TzvPanel* p : panelUG_) {
        if (sender == p) return p;
        if (auto* c = dynamic_cast<TControl*>(sender); c && c->Parent() == p) return p;
    }
    return nullptr;
}

// Goes through all rows and not just the new one, so the previous marking is undone in the same
// pass. Null clears the marking and disables the accept button.
void TPrefAuswahl::markiere(TzvPanel* zeile) {
    for (TzvPanel* p : panelUG_) {
        const bool an = p == zeile;
        if (an) p->SetColor(kNavy);
        else p->SetParentColor(true);
        for (int i = 0; i < p->ControlCount(); ++i) setzeSchriftfarbe(p->Controls(i), an ? clWhite : clBlack);
    }
    markiert_ = zeile;
    btnEndevo4->SetEnabled(zeile != nullptr);
    // As the default button it answers Enter, so a row chosen with the arrow keys can be accepted
    // without the mouse.
    btnEndevo4->SetDefault(zeile != nullptr);
}

int TPrefAuswahl::Markiert() const { return markiert_ ? static_cast<int>(markiert_->Tag) : 0; }

void TPrefAuswahl::ZeileClick(TComponent* sender) { markiere(zeileVon(sender)); }

// Marks the row first and then closes with its number. A Tag outside 1 to the entry count, such as
// the heading's 0, leaves the window open.
void TPrefAuswahl::ZeileDblClick(TComponent* sender) {
    ZeileClick(sender);
    const long t = sender ? sender->Tag : 0;
    if (t <= 0 || t > static_cast<long>(PA_.zeilen.size())) return;
    ergebnis_ = static_cast<int>(t);
    SetModalResult(mrOk);
}

void TPrefAuswahl::btnEndevo3Click() {
    // Passing the row as the sender gives the button the same path as a double click.
    if (markiert_) ZeileDblClick(markiert_);
}

// Escape drops any earlier result before closing; other keys pass through untouched.
void TPrefAuswahl::FormKeyDown(std::uint16_t& key) {
    if (key != kVkEscape) return;
    key = 0;
    ergebnis_ = 0;
    SetModalResult(mrCancel);
}

// Moves the marking through the entries in a circle and skips the heading at index 0. With three
// entries, down goes from 3, or from no marking, to 1; up goes from 1, or from no marking, to 3.
void TPrefAuswahl::Edit1KeyDown(std::uint16_t& key) {
    if (key != kVkUp && key != kVkDown) return;
    const int n = static_cast<int>(panelUG_.size()) - 1; // candidate rows
    if (n <= 0) return;
    int m = Markiert();
    if (key == kVkDown) m = (m == 0 || m >= n) ? 1 : m + 1;
    else m = (m <= 1) ? n : m - 1;
    markiere(panelUG_[static_cast<std::size_t>(m)]);
    key = 0;
}

int TPrefAuswahlWaehler::Waehle(const TDXCCAuswahlAnfrage& anfrage) {
    auto form = CreateForm<TPrefAuswahl>(nullptr, anfrage);
    TdbProject* akt = Projecte().getAktProject();
    // A stored left position above 0 counts as a saved place. Otherwise the window keeps the
    // centred position set by its constructor.
    if (akt && akt->Prefposx() > 0) {
        form->Position = TPosition::poDesigned;
        form->SetLeft(akt->Prefposx());
        form->SetTop(akt->PrefPosy());
    }
    const bool ok = form->ShowModal() == mrOk;
    // The place is kept in the current project, which is saved at once.
    akt = Projecte().getAktProject();
    if (akt && akt->autore() > 0) {
        akt->setPrefposx(form->Left());
        akt->setPrefPosy(form->Top());
        akt->Change(eDBChangeStd);
    }
    // Only a close with mrOk passes a number on; any other way out gives 0.
    return ok ? form->Ergebnis() : 0;
}

TPrefAuswahlWaehler& PrefAuswahlWaehler() {
    // Made on the first call and then shared by all callers until the program ends.
    static TPrefAuswahlWaehler w;
    return w;
}
