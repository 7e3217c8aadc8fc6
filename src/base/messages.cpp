/*
 * Turns each kind of message into a MessageRequest and hands it to the message seam. anfrage fills
 * the shared fields, the calling method adds what its own kind needs, and zeige shows the request
 * and brings back the user's answer. The three input checks sit one level higher and go through
 * zvAchtung with translated texts. Nothing is kept between calls.
 */
#include "base/messages.h"

#include "base/texttable.h"
#include "platform/seams.h"

using zv::seams::MessageKind;
using zv::seams::MessageRequest;

namespace {
// The fields every message carries; the operations add their own.
MessageRequest anfrage(MessageKind kind, const std::string& caption, const std::string& heading,
                       const std::string& text) {
    MessageRequest r;
    r.kind = kind;
    r.caption = caption;
    r.heading = heading;
    r.text = text;
    return r;
}

bool zeige(const MessageRequest& r) { return zv::seams::messages().show(r); }

// Notice or Continue; answers the state of the "do not show again" box, which is there
// only with check.
bool mitHaken(MessageKind kind, const std::string& caption, const std::string& ueberschrift,
              const std::string& hinweis, bool check) {
    MessageRequest r = anfrage(kind, caption, ueberschrift, hinweis);
    r.checkVisible = check;
    // zeige stands first because && stops at a false left side: with check in front, a message
    // without the box would not be shown at all. The right side makes the answer false whenever
    // the box was not there.
    return zeige(r) && check;
}
} // namespace

std::string ToMessages::caEingabe() { return TextUebersetzen("Eingabedaten unvollständig!"); }
std::string ToMessages::caUngueltig() { return TextUebersetzen("Ungültige Daten!"); }

// Translates only the fixed words; the typed value is appended unchanged, so the user sees what
// was entered.
void ToMessages::zvKeinLocator(const std::string& wert) {
    zvAchtung(caUngueltig(), TextUebersetzen("Kein Locator:") + " " + wert);
}

void ToMessages::zvKeinDatum(const std::string& wert) {
    zvAchtung(caUngueltig(), TextUebersetzen("Kein Datum:") + " " + wert);
}

void ToMessages::zvKeineUhrzeit(const std::string& wert) {
    zvAchtung(caUngueltig(), TextUebersetzen("Keine Uhrzeit:") + " " + wert);
}

bool ToMessages::zvJaNeinFrage(const std::string& caption, const std::string& ueberschrift, const std::string& frage,
                               bool vorgabe) {
    MessageRequest r = anfrage(MessageKind::Question, caption, ueberschrift, frage);
    r.defaultYes = vorgabe;
    return zeige(r);
}

bool ToMessages::zvHinweis(const std::string& caption, const std::string& ueberschrift, const std::string& hinweis,
                           bool check) {
    return mitHaken(MessageKind::Notice, caption, ueberschrift, hinweis, check);
}

bool ToMessages::zvWeiter(const std::string& caption, const std::string& ueberschrift, const std::string& hinweis,
                          bool check) {
    return mitHaken(MessageKind::Continue, caption, ueberschrift, hinweis, check);
}

void ToMessages::zvFertig(const std::string& ueberschrift, const std::string& hinweis) {
    // The answer of zeige is dropped, since this message asks nothing.
    zeige(anfrage(MessageKind::Done, "", ueberschrift, hinweis));
}

void ToMessages::zvAchtung(const std::string& ueberschrift, const std::string& hinweis) {
    zeige(anfrage(MessageKind::Warning, "", ueberschrift, hinweis));
}

void ToMessages::zvFehler(const std::string& fehler) { zeige(anfrage(MessageKind::Error, "", "", fehler)); }

void ToMessages::zvFehlerInfo(const std::string& fehler, const std::string& titelinfo, const std::string& infoort) {
    MessageRequest r = anfrage(MessageKind::ErrorInfo, "", "", fehler);
    // Both values only travel in the request; nothing is opened here.
    r.infoButton = titelinfo;
    r.infoTarget = infoort;
    zeige(r);
}

// Caption and heading stay empty; the position is set for this kind alone.
bool ToMessages::zvJaNeinFragePos(const std::string& s, int x, int y) {
    MessageRequest r = anfrage(MessageKind::QuestionAt, "", "", s);
    r.x = x;
    r.y = y;
    return zeige(r);
}
