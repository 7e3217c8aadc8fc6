/*
 * Converts values to the shown text and back, and adds the history list and small buttons when
 * first needed. The number setters meet in zahlSetzen, which formats by DataType, and the getters
 * parse Text() again. For dtDouble and dtExtended, start_ and the last value seen link both
 * directions, so writing back an unchanged number does not reformat what the user typed. The list
 * and buttons are children that may be null, so code using them tests the pointer first, and
 * ButtonLayout places them from the right edge. standardHandler fills only event slots that are
 * still empty, so handlers a window has set earlier stay in force.
 */
#include "kit/edit.h"

#include "base/dates.h"
#include "base/filebase.h"
#include "base/messages.h"
#include "base/strings.h"
#include "base/texttable.h"
#include "base/webservice.h"
#include "kit/button_pictures.h"
#include "platform/paths.h"
#include "platform/seams.h"
#include "platform/shell.h"

#include <QLineEdit>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

using namespace zv::vcl;

namespace {

constexpr char kStrichNull = '\xD8';

std::string gross(std::string s) {
    // The cast to unsigned char is needed because toupper is undefined for negative values, which
    // bytes above 127 have where char is signed.
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// A whole decimal number filling the text (blanks around allowed); false when it does
// not read.
bool ganzeZahl(std::string_view s, long long& wert) {
    // from_chars accepts neither leading blanks nor a plus sign, so both are removed first. The
    // end check refuses "12a", and a number too large for long long fails through the error code.
    const std::string t = ToStrings::trim(s);
    if (t.empty()) return false;
    const char* anfang = t.data();
    if (*anfang == '+') ++anfang;
    auto [ende, fehler] = std::from_chars(anfang, t.data() + t.size(), wert);
    return fehler == std::errc() && ende == t.data() + t.size();
}

// A decimal number with "." as the decimal point filling the text.
bool punktZahl(std::string_view s, double& wert) {
    const std::string t = ToStrings::trim(s);
    if (t.empty() || t.find(' ') != std::string::npos) return false;
    // from_chars ignores the C locale, so the point is the decimal sign on every system.
    auto [ende, fehler] = std::from_chars(t.data(), t.data() + t.size(), wert);
    return fehler == std::errc() && ende == t.data() + t.size();
}

} // namespace

TzvEdit::TzvEdit(TComponent* owner) : TEdit(owner) {}

void TzvEdit::SetPictureMask(const std::string& mask) {
    // The shown text is not reformatted here; the mask takes effect when zahlSetzen next formats a
    // number.
    pictureMask_ = mask.substr(0, 255);
    std::replace(pictureMask_.begin(), pictureMask_.end(), '9', '#');
}

void TzvEdit::SetAlignment(TAlignment a) {
    alignment_ = a;
    // The alignment is the entry widget's own, as the desktop's edit style is.
    if (auto* e = qobject_cast<QLineEdit*>(Widget())) {
        // Qt's setAlignment replaces the horizontal and vertical parts together, so the vertical
        // centring has to be given again.
        const Qt::Alignment h = a == TAlignment::taRightJustify ? Qt::AlignRight
                                : a == TAlignment::taCenter     ? Qt::AlignHCenter
                                                                : Qt::AlignLeft;
        e->setAlignment(h | Qt::AlignVCenter);
    }
}

// ---- Values in

void TzvEdit::SetValue(const std::string& s) {
    std::string t = s;
    if (MitNull) std::replace(t.begin(), t.end(), '0', kStrichNull);
    SetText(t);
    // Setting an empty text discards the whole history unless LeerErlaubt is set. A text joins a
    // history that already exists but does not start one; that takes AddAuswahl.
    if (Text().empty() && !LeerErlaubt) ClearAuswahl();
    else if (auswahlbox) {
        AddAuswahl(Text());
        auswahlbox->SetText(t);
    }
}

// Goes straight to SetText, so unlike the string form it neither slashes a zero nor touches the
// history.
void TzvEdit::SetValue(char c) { SetText(c == 0 ? std::string() : std::string(1, c)); }

// DataType, not the setter's argument type, picks the format; ganz matters only for dtString,
// where it prints a whole number without a fraction part.
void TzvEdit::zahlSetzen(long double v, bool ganz) {
    using D = zveditdatatype;
    switch (DataType) {
    case D::dtInteger:
    case D::dtWord:
    case D::dtLongint:
    case D::dtByte:
        // The default mask is stored, so it remains in use for later numbers even if DataType
        // changes.
        if (pictureMask_.empty()) pictureMask_ = DataType == D::dtByte ? "###" : "########";
        // llround rounds halves away from zero: 2.5 becomes 3 and -2.5 becomes -3.
        SetText(ToStrings::trim(ToStrings::__LongIntForm(pictureMask_, static_cast<std::int32_t>(std::llround(v)))));
        break;
    case D::dtReal:
    case D::dtSingle:
        if (pictureMask_.empty()) pictureMask_ = "########.##";
        SetText(ToStrings::trim(ToStrings::__Form(pictureMask_, v)));
        break;
    case D::dtDouble: {
        // A number typed in another form stays as typed while it keeps its value.
        const double d = static_cast<double>(v);
        // If the user typed "14,1", GetValueX remembered 14.1, and setting 14.1 again ends here
        // with the comma intact. Without start_, a first SetValue of 0 would match the initial
        // altdouble_ and show nothing.
        if (start_ && d == altdouble_) break;
        if (pictureMask_.empty()) pictureMask_ = "########.##";
        SetText(ToStrings::trim(ToStrings::__Form(pictureMask_, v)));
        altdouble_ = d;
        start_ = true;
        break;
    }
    case D::dtExtended: {
        if (start_ && v == altextended_) break;
        if (pictureMask_.empty()) pictureMask_ = "########.##";
        const std::string t = ToStrings::trim(ToStrings::__Form(pictureMask_, v));
        // The text is set only when it differs, which spares a needless change of the edit.
        if (t != Text()) SetText(t);
        altextended_ = v;
        start_ = true;
        break;
    }
    // A number given to a character field leaves the text as it is.
    case D::dtChar: break;
    case D::dtString: SetValue(ganz ? std::to_string(static_cast<long long>(v)) : ToStrings::FloatToStr(v)); break;
    }
}

// These setters widen their argument and pass it on: a byte 5 in a dtReal field without a mask is
// formatted through "########.##".
void TzvEdit::SetValue(std::uint8_t b) { zahlSetzen(b, true); }
void TzvEdit::SetValue(std::uint16_t w) { zahlSetzen(w, true); }
void TzvEdit::SetValue(std::int32_t l) { zahlSetzen(l, true); }
void TzvEdit::SetValue(const Real48& r) { zahlSetzen(Real48ZuDouble(r), false); }
void TzvEdit::SetValue(long double e) { zahlSetzen(e, false); }
void TzvEdit::SetValue(double d) { zahlSetzen(d, false); }
void TzvEdit::SetValue(float s) { zahlSetzen(s, false); }

// ---- Values out

std::uint16_t TzvEdit::GetValue(std::string& s) const {
    // Without MitNull a $D8 in the text is an ordinary character and is handed out unchanged.
    s = MitNull ? ToStrings::EntferneStrichNull(Text()) : Text();
    return 0;
}

std::uint16_t TzvEdit::GetValue(char& c) const {
    const std::string t = ToStrings::TrimSpacesmit0(Text());
    c = t.empty() ? '\0' : t[0];
    return 0;
}

namespace {
// The whole text must be an integer: "12,5" gives 0, not 12.
long long ganzLesen(const std::string& text) {
    long long v = 0;
    return ganzeZahl(text, v) ? v : 0;
}
} // namespace

std::uint16_t TzvEdit::GetValueX(std::uint8_t& b) const {
    // Larger numbers keep their low byte: 300 gives 44, and -1 gives 255.
    b = static_cast<std::uint8_t>(ganzLesen(Text()) & 0xFF);
    return 0;
}

std::uint16_t TzvEdit::GetValueX(std::uint16_t& w) const {
    // Wraps in the same way at 16 bits: 70000 gives 4464.
    w = static_cast<std::uint16_t>(ganzLesen(Text()) & 0xFFFF);
    return 0;
}

std::uint16_t TzvEdit::GetValueX(std::int32_t& l) const {
    // The low 32 bits are reinterpreted as signed, so -1 stays -1 and 4294967295 also gives -1.
    l = static_cast<std::int32_t>(static_cast<std::uint32_t>(ganzLesen(Text()) & 0xFFFFFFFF));
    return 0;
}

std::uint16_t TzvEdit::GetValueX(Real48& r) {
    // Slashed zeros are turned back whatever MitNull says, because KommaZahlLesen answers 0 for a
    // text containing $D8.
    r = DoubleZuReal48(KommaZahlLesen(ToStrings::EntferneStrichNull(Text())));
    return 0;
}

std::uint16_t TzvEdit::GetValueX(long double& e) {
    e = KommaZahlLesen(ToStrings::EntferneStrichNull(Text()));
    altextended_ = e;
    // The value read is the one shown: writing it back keeps the text as typed.
    start_ = true;
    return 0;
}

std::uint16_t TzvEdit::GetValueX(double& d) {
    d = KommaZahlLesen(ToStrings::EntferneStrichNull(Text()));
    // An empty text reads as 0 and 0 is remembered, so writing that 0 back leaves the field empty.
    altdouble_ = d;
    start_ = true;
    return 0;
}

std::uint16_t TzvEdit::GetValueX(float& s) {
    // No value is remembered here, since zahlSetzen formats dtSingle and dtReal afresh each time.
    s = static_cast<float>(KommaZahlLesen(ToStrings::EntferneStrichNull(Text())));
    return 0;
}

double TzvEdit::KommaZahlLesen(std::string_view s) {
    if (s.size() > 255) return 0;
    // Letters are refused up front, which also keeps exponents and "inf" or "nan" away from
    // from_chars. A plus sign is refused too.
    for (char c : s)
        if (c != ' ' && c != ',' && c != '-' && c != '.' && (c < '0' || c > '9')) return 0;
    std::string t(s);
    if (!t.empty() && t.back() == ',') t.pop_back();
    const size_t komma = t.find(',');
    double wert = 0;
    if (komma == std::string::npos) return punktZahl(t, wert) ? wert : 0;
    // "14,075" splits into "14" and "075"; the second part is 75 / 10^3 = 0.075, giving 14.075.
    // Dividing by the digit count makes the leading zero count.
    const std::string vorne = ToStrings::trim(t.substr(0, komma)), hinten = ToStrings::trim(t.substr(komma + 1));
    double i = 0;
    // A missing whole part, as in ",5" or "-,5", counts as 0.
    if (!vorne.empty() && vorne != "-" && !punktZahl(vorne, i)) return 0;
    double f = 0;
    if (!hinten.empty()) {
        // A second comma or a point after the comma ends up in this part, so "1,2,3" gives 0.
        if (!std::all_of(hinten.begin(), hinten.end(), [](char c) { return c >= '0' && c <= '9'; })) return 0;
        f = std::strtod(hinten.c_str(), nullptr) / std::pow(10.0, static_cast<double>(hinten.size()));
    }
    // The fraction keeps the sign of the whole number ("-0,5" is -0.5).
    return !vorne.empty() && vorne[0] == '-' ? i - f : i + f;
}

// ---- History

void TzvEdit::standardHandler() {
    // A window that assigns its own OnExit has to call eonexit itself, or an opened history list
    // stays visible after the edit is left.
    if (!OnEnter) OnEnter = [this](TComponent* s) { eonenter(s); };
    if (!OnExit) OnExit = [this](TComponent* s) { eonexit(s); };
    if (!OnClick) OnClick = [this](TComponent* s) { eonclick(s); };
    if (!OnChange) OnChange = [this](TComponent* s) { eonchange(s); };
}

TzvBitBtn* TzvEdit::kleinerKnopf(const char* bild, TzvBitBtnKind vo5, int breite, TButtonLayout layout) {
    auto* b = new TzvBitBtn(this);
    b->SetParent(this);
    b->SetLayout(layout);
    b->SetMargin(-1);
    b->SetCaption("");
    b->SetCursor(TCursor::crHandPoint);
    TBitmap pic;
    // The pictures have to be registered before one can be loaded by name.
    RegisterButtonPictures();
    pic.LoadFromResourceName(bild);
    b->SetGlyph(pic);
    b->SetNumGlyphs(1);
    b->SetzvKindVo5(vo5);
    // The position is provisional; callers run ButtonLayout afterwards to move the button to the
    // right edge.
    b->SetBounds(0, 0, breite, Height());
    // Without a tab stop, the Tab key passes over the button.
    b->SetTabStop(false);
    return b;
}

void TzvEdit::AddAuswahl(const std::string& s) {
    if (ToStrings::trim(s).empty() && !LeerErlaubt) return;
    if (!auswahlbox) {
        auswahlbox = new TComboBox(this);
        auswahlbox->SetParent(this);
        auswahlbox->SetBounds(-2, -2, Width(), std::max(Height() - 2, 1));
        auswahlbox->SetFont(Font());
        auswahlbox->SetColor(Color());
        // The list stays hidden until ZeigeAuswahl and meanwhile serves as the store of the
        // history.
        auswahlbox->Hide();
        // While the list has the focus its keys go to the edit's handlers, with the edit as
        // sender. The slot is read at each key, so a handler assigned later works too.
        auswahlbox->OnKeyDown = [this](TComponent*, std::uint16_t& key, TShiftState shift) {
            if (OnKeyDown) OnKeyDown(this, key, shift);
        };
        auswahlbox->OnKeyPress = [this](TComponent*, char& key) {
            if (OnKeyPress) OnKeyPress(this, key);
        };
        auswahlbox->OnChange = [this](TComponent*) { SetText(auswahlbox->Text()); };
        standardHandler();
    }
    TStrings& liste = auswahlbox->Items();
    const int da = liste.IndexOf(s);
    if (da >= 0) {
        // A known entry moves to the front instead of appearing twice: adding A to C, B, A gives
        // A, C, B. The count is unchanged, so button and layout need no work.
        if (da > 0) {
            liste.Delete(da);
            liste.Insert(0, s);
        }
        return;
    }
    liste.Insert(0, s);
    // The entry just added is at the front, so the one dropped as the 21st is the last in the
    // list.
    if (liste.Count() > 20) liste.Delete(liste.Count() - 1);
    // The button appears with the second entry, as a single one offers no choice.
    if (liste.Count() > 1) {
        if (!btnauswahlbox) {
            btnauswahlbox = kleinerKnopf("ZVBAUSWAHL", TzvBitBtnKind::bkKAuswahl, 18, TButtonLayout::blGlyphLeft);
            btnauswahlbox->OnClick = [this](TComponent*) { ZeigeAuswahl(); };
        }
        btnauswahlbox->Show();
        auswahlbox->SetItemIndex(0);
    }
    ButtonLayout();
}

void TzvEdit::ZeigeAuswahl() {
    if (!auswahlbox) return;
    auswahlbox->Show();
    auswahlbox->SetDroppedDown(true);
    // The button is hidden while the list is open; eonexit brings it back.
    if (btnauswahlbox) btnauswahlbox->Hide();
    if (btnexecute) btnexecute->Click();
}

void TzvEdit::ClearAuswahl() {
    delete btnauswahlbox;
    // Null means "not there" to ButtonLayout and the handlers, and lets the next AddAuswahl build
    // a new list.
    btnauswahlbox = nullptr;
    delete auswahlbox;
    auswahlbox = nullptr;
    Repaint();
}

std::vector<std::string> TzvEdit::Auswahl() const {
    return auswahlbox ? auswahlbox->Items().Lines() : std::vector<std::string>{};
}

void TzvEdit::LoadAuswahl(const std::string& datei, int dropdowncount, bool sorted) {
    std::ifstream in(zv::paths::toFs(datei), std::ios::binary);
    if (in) {
        // Lets blank lines in, and from here on an empty SetValue no longer clears the history.
        LeerErlaubt = true;
        std::string zeile;
        while (std::getline(in, zeile)) {
            // The file is read in binary mode, so the "\r" of a CRLF line must be cut off, or
            // "X\r" would count as a different entry from "X".
            if (!zeile.empty() && zeile.back() == '\r') zeile.pop_back();
            AddAuswahl(zeile);
        }
    }
    // Without a list, as when the file is missing and nothing was added before, the sorting and
    // the row count are dropped.
    if (auswahlbox) {
        auswahlSortiert_ = sorted;
        if (sorted) {
            std::vector<std::string> eintraege = auswahlbox->Items().Lines();
            // Sorts once, by byte value; an entry added later still goes to the front.
            std::sort(eintraege.begin(), eintraege.end());
            auswahlbox->Items().Assign(eintraege);
        }
        auswahlbox->DropDownCount = dropdowncount;
    }
}

void TzvEdit::SaveAuswahl(const std::string& datei) const {
    const std::vector<std::string> eintraege = Auswahl();
    // Tested before opening, because opening truncates: with nothing worth saving, an existing
    // file keeps its contents.
    if (eintraege.empty() || (eintraege.size() == 1 && ToStrings::trim(eintraege[0]).empty())) return;
    // A file that cannot be written is skipped.
    std::ofstream out(zv::paths::toFs(datei), std::ios::binary | std::ios::trunc);
    for (const std::string& e : eintraege) out << e << "\r\n";
}

void TzvEdit::LoadAuswahlListe_(const std::string& s) {
    size_t anfang = 0;
    for (size_t p = s.find(';'); p != std::string::npos; p = s.find(';', anfang)) {
        AddAuswahl(s.substr(anfang, p - anfang));
        anfang = p + 1;
    }
    // Adds the piece after the last ";": in "A;B" the loop takes A and this line B. A closing ";"
    // adds nothing.
    if (anfang < s.size()) AddAuswahl(s.substr(anfang));
}

void TzvEdit::SaveAuswahlListe(bool automatisch, std::string& s) const {
    // When switched off, the caller's string is left as it was, not emptied.
    if (!automatisch) return;
    std::string out;
    for (const std::string& e : Auswahl()) {
        if (!out.empty()) out += ';';
        out += e;
    }
    s = out;
}

// ---- Buttons

void TzvEdit::ShowBtnDoc(bool vis) {
    if (!vis) {
        delete btndoc;
        btndoc = nullptr;
        ButtonLayout();
        return;
    }
    if (!btndoc) {
        btndoc = kleinerKnopf("ZVBDOC3", TzvBitBtnKind::bkKDocAuswahl, 19, TButtonLayout::blGlyphTop);
        btndoc->SetHint(TextUebersetzen("Dokument suchen"));
        btndoc->SetShowHint(true);
        btndoc->OnClick = [this](TComponent*) {
            std::string dir, name;
            const std::string pfad = TFileBaseSS::HoleDateinameDlg(TextUebersetzen("Dokument suchen"), "", "", "", dir, name);
            // An empty path leaves the text alone. SetText is used rather than SetValue, so zeros
            // in the path are not slashed and the history is not touched.
            if (!pfad.empty()) SetText(pfad);
        };
        // Typing hides the open button until eonexit shows it again. btnexecute is tested at each
        // key, since this button can exist without the other.
        if (!OnKeyDown)
            OnKeyDown = [this](TComponent*, std::uint16_t&, TShiftState) {
                if (btnexecute) btnexecute->Hide();
            };
        standardHandler();
    }
    btndoc->Show();
    ButtonLayout();
}

void TzvEdit::ShowBtnExecute(bool vis) {
    if (!vis) {
        delete btnexecute;
        btnexecute = nullptr;
        ButtonLayout();
        return;
    }
    if (!btnexecute) {
        btnexecute = kleinerKnopf("ZVBLINK", TzvBitBtnKind::bkKWeblink, 18, TButtonLayout::blGlyphLeft);
        btnexecute->SetHint(TextUebersetzen("Dokument oder Webseite öffnen"));
        btnexecute->SetShowHint(true);
        btnexecute->OnClick = [this](TComponent*) { OeffneText(); };
        if (!OnKeyDown)
            OnKeyDown = [this](TComponent*, std::uint16_t&, TShiftState) {
                if (btnexecute) btnexecute->Hide();
            };
        standardHandler();
    }
    btnexecute->Show();
    ButtonLayout();
}

void TzvEdit::OeffneText() {
    std::string t = Text();
    if (t.empty()) return;
    // Slashed zeros must become digits first, or the address or path would not match what is
    // meant.
    t = ToStrings::EntferneStrichNull(t);
    // The upper-case copy serves the comparisons only; the text passed on keeps its case.
    const std::string g = gross(t);
    if (g.rfind("WWW.", 0) == 0) t = "http://" + t;
    else if (t.find('@') != std::string::npos && g.find("MAILTO") == std::string::npos) t = "mailto:" + t;
    // The scheme has been added by now, so the check sees the complete address. What it refuses
    // goes on to the document test, and a text failing both ends in the message.
    if (zv::shell::isSafeUrl(t)) {
        OeffneAdresse(t);
        return;
    }
    const std::filesystem::path pfad = zv::paths::toFs(t);
    if (zv::shell::isSafeDocument(pfad.string())) {
        zv::seams::shell().openDocument(t);
        return;
    }
    ToMessages::zvFehler(TextUebersetzen("Dieser Text ist weder eine Webadresse noch ein Dokument.") + " " + Text());
}

void TzvEdit::ButtonLayout() {
    const int w = Width(), h = Height();
    if (auswahlbox) auswahlbox->SetBounds(auswahlbox->Left(), auswahlbox->Top(), w, std::max(h - 2, 1));
    if (btnauswahlbox) btnauswahlbox->SetBounds(w - btnauswahlbox->Width() - 3, 0, btnauswahlbox->Width(), std::max(h - 3, 1));
    if (btnexecute) btnexecute->SetBounds(w - btnexecute->Width() - 3, 0, btnexecute->Width(), std::max(h - 2, 1));
    if (btndoc) {
        // btnexecute has to be placed first, as its left edge is used here. At width 100 it starts
        // at 100 - 18 - 3 = 79 and btndoc at 79 - 19 = 60; without it btndoc starts at 97 - 19 =
        // 78.
        const int rechts = btnexecute ? btnexecute->Left() : w - 3;
        btndoc->SetBounds(rechts - btndoc->Width(), 0, btndoc->Width(), std::max(h - 2, 1));
    }
}

void TzvEdit::Resize() {
    ButtonLayout();
    TEdit::Resize();
}

void TzvEdit::eonenter(TComponent*) {
    for (TzvBitBtn* b : {btnauswahlbox, btndoc, btnexecute})
        if (b) b->Repaint();
}
void TzvEdit::eonclick(TComponent* s) { eonenter(s); }
void TzvEdit::eonchange(TComponent* s) { eonenter(s); }

// Undoes what ZeigeAuswahl and typing changed: the list goes, and the history and open buttons
// return.
void TzvEdit::eonexit(TComponent*) {
    if (auswahlbox) auswahlbox->Hide();
    if (btnauswahlbox) btnauswahlbox->Show();
    if (btnexecute) btnexecute->Show();
    for (TzvBitBtn* b : {btnauswahlbox, btnexecute})
        if (b) b->Repaint();
}

// Reading through GetValue gives plain zeros to the completion, and SetValue slashes them again.
// With a history present, the completed text is entered there.
void TzvEdit::KorrekturDatumEingabe() {
    std::string s;
    GetValue(s);
    SetValue(ToDates::VervollstaendigeDatum(s));
}

void TzvEdit::KorrekturZeitEingabe() {
    std::string s;
    GetValue(s);
    SetValue(ToDates::VervollstaendigeUhrzeit(s));
}
