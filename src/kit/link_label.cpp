/*
 * Turns a label into a link: the mouse handlers change its look, and Click builds the target with
 * Ziel and passes it to OpenObject. With effect98_ off the text shows URLColPre only while
 * pressed; with it on, colour and underline follow the mouse entering and leaving. Both return to
 * colStd_, so the resting colour has to be changed through SetURLColStd or SetLinkFont, not
 * through the font alone.
 */
#include "kit/link_label.h"

#include "base/messages.h"
#include "base/webservice.h"
#include "platform/cp1252.h"
#include "platform/desktop_seams.h"
#include "platform/paths.h"
#include "platform/seams.h"
#include "platform/shell.h"

#include <algorithm>

using namespace zv::vcl;

namespace {

bool steuerzeichen(const std::string& s) {
    return std::any_of(s.begin(), s.end(), [](char c) {
        // Where char is signed, bytes from 0x80 up are negative and would count as control
        // characters without the cast.
        const auto u = static_cast<unsigned char>(c);
        return u < 0x20 || u == 0x7F;
    });
}

// Percent-encodes a text for an address: strict keeps only the unreserved characters
// (for a mail subject), otherwise the characters a URL may carry stay as they are.
std::string kodiere(const std::string& text, bool streng) {
    static const char* hex = "0123456789ABCDEF";
    // Encoding works on UTF-8 bytes, so an "ä" becomes "%C3%A4".
    const std::string utf8 = zv::cp1252::toUtf8(text);
    std::string out;
    for (char ch : utf8) {
        const auto u = static_cast<unsigned char>(ch);
        const bool frei = std::isalnum(u) && u < 0x80;
        const bool zeichen = std::string_view("-._~").find(ch) != std::string_view::npos;
        // A percent sign passes here, so an address that is already encoded is not encoded twice.
        // In strict mode "&" and "?" are encoded as well, which keeps a mail subject from starting
        // another field.
        const bool url = !streng && u > 0x20 && u < 0x7F && std::string_view("\"<>\\^`{|}").find(ch) == std::string_view::npos;
        if (frei || zeichen || url) out += ch;
        else {
            out += '%';
            out += hex[u >> 4];
            out += hex[u & 15];
        }
    }
    return out;
}

} // namespace

TNqUrlLabel::TNqUrlLabel(TComponent* owner) : TLabel(owner) {
    SetCursor(TCursor::crHandPoint);
    TFont f = Font();
    f.Color = colStd_;
    f.Style.underline = true;
    // Detached from the parent font, so that a change there does not replace the link's colour and
    // underline.
    SetParentFont(false);
    SetFont(f);
    FPopupMenu = new TPopupMenu(this);
    FMenuItem = new TMenuItem(this);
    FMenuItem->SetCaption("&Copy");
    FMenuItem->OnClick = [this](TComponent*) {
        // URL is read at the time of the click, and the text is copied as entered, without the
        // prefix or encoding Ziel adds.
        zv::seams::desktop().putTextOnClipboard(URL.empty() ? Caption() : URL);
    };
    FPopupMenu->Items()->Add(FMenuItem);
}

void TNqUrlLabel::unterstrichen(bool an) {
    TFont f = Font();
    if (f.Style.underline == an) return;
    f.Style.underline = an;
    SetFont(f);
}

void TNqUrlLabel::farbe(TColor c) {
    TFont f = Font();
    f.Color = c;
    SetFont(f);
}

void TNqUrlLabel::SetLabelType(TLabelType t) {
    if (t == labelType_) return;
    labelType_ = t;
    unterstrichen(!effect98_);
    Repaint();
}

void TNqUrlLabel::SetEffect98(bool on) {
    if (on == effect98_) return;
    effect98_ = on;
    // Underlining now waits for MouseEnter. Switching the effect off brings it back, except for
    // hmCUSTOM.
    if (on) unterstrichen(false);
    else if (labelType_ != TLabelType::hmCUSTOM) unterstrichen(true);
    Repaint();
}

void TNqUrlLabel::SetURLColStd(TColor c) {
    if (c == colStd_) return;
    colStd_ = c;
    farbe(c);
    Repaint();
}

void TNqUrlLabel::SetLinkFont(const TFont& f) {
    SetFont(f);
    colStd_ = f.Color;
}

std::string TNqUrlLabel::Ziel() const {
    const std::string text = URL.empty() ? Caption() : URL;
    // Control characters in the text or the subject give an empty target. Otherwise the prefix is
    // added below, so URL is expected without its scheme; a subject "QSL & Log" ends as
    // "QSL%20%26%20Log".
    if (steuerzeichen(text) || steuerzeichen(MailSubject)) return {};
    switch (labelType_) {
    case TLabelType::hmHTTP: return "http://" + kodiere(text, false);
    case TLabelType::hmFTP: return "ftp://" + kodiere(text, false);
    case TLabelType::hmNews: return "news://" + kodiere(text, false);
    case TLabelType::hmMAIL: return "mailto:" + kodiere(text, false) + "?subject=" + kodiere(MailSubject, true);
    case TLabelType::hmCUSTOM: return text;
    }
    return {};
}

bool TNqUrlLabel::OpenObject(const std::string& ziel) {
    // The branches exclude each other: an address that passes the first check is never tried as a
    // document, and the browser message appears only for an hmHTTP target that failed that check.
    bool ok = false;
    // A web or mail address no program could open is told with the address by
    // OeffneAdresse.
    if (zv::shell::isSafeUrl(ziel)) ok = OeffneAdresse(ziel);
    else if (labelType_ == TLabelType::hmCUSTOM && zv::shell::isSafeDocument(zv::paths::toFs(ziel).string()))
        ok = zv::seams::shell().openDocument(ziel);
    else if (labelType_ == TLabelType::hmHTTP) ToMessages::zvFehler("Sorry your browser could not be found");
    return ok;
}

void TNqUrlLabel::Click() {
    OpenObject(Ziel());
    TLabel::Click();
}

void TNqUrlLabel::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    if (button == TMouseButton::mbLeft) {
        // MouseUp takes this pixel back, so AllowDown must not change between press and release.
        if (AllowDown) SetTop(Top() + 1);
        farbe(URLColPre);
    } else if (button == TMouseButton::mbRight &&
               (labelType_ == TLabelType::hmHTTP || labelType_ == TLabelType::hmMAIL ||
                labelType_ == TLabelType::hmNews)) {
        const TPoint p = ClientToScreen({x, y});
        FPopupMenu->Popup(p.X, p.Y);
    }
    TLabel::MouseDown(button, shift, x, y);
}

void TNqUrlLabel::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    // With effect98_ on, the hover colour stays until MouseLeave resets it.
    if (!effect98_) farbe(colStd_);
    if (AllowDown && button == TMouseButton::mbLeft) SetTop(Top() - 1);
    TLabel::MouseUp(button, shift, x, y);
}

void TNqUrlLabel::MouseEnter() {
    if (effect98_) {
        farbe(URLColPre);
        if (labelType_ != TLabelType::hmCUSTOM) unterstrichen(true);
    }
    TLabel::MouseEnter();
}

void TNqUrlLabel::MouseLeave() {
    if (effect98_) {
        farbe(colStd_);
        if (labelType_ != TLabelType::hmCUSTOM) unterstrichen(false);
    }
    TLabel::MouseLeave();
}
