#include "base/messages.h"

#include "base/texttable.h"
#include "platform/seams.h"

using zv::seams::MessageKind;
using zv::seams::MessageRequest;

namespace {
bool show(MessageKind kind, const std::string& caption, const std::string& heading, const std::string& text) {
    MessageRequest r;
    r.kind = kind;
    r.caption = caption;
    r.heading = heading;
    r.text = text;
    return zv::seams::messages().show(r);
}
} // namespace

std::string ToMessages::caEingabe() { return TextUebersetzen("Eingabedaten unvollständig!"); }
std::string ToMessages::caUngueltig() { return TextUebersetzen("Ungültige Daten!"); }

bool ToMessages::zvJaNeinFrage(const std::string& caption, const std::string& ueberschrift, const std::string& frage,
                               bool vorgabe) {
    MessageRequest r;
    r.kind = MessageKind::Question;
    r.caption = caption;
    r.heading = ueberschrift;
    r.text = frage;
    r.defaultYes = vorgabe;
    return zv::seams::messages().show(r);
}

bool ToMessages::zvHinweis(const std::string& caption, const std::string& ueberschrift, const std::string& hinweis,
                           bool check) {
    MessageRequest r;
    r.kind = MessageKind::Notice;
    r.caption = caption;
    r.heading = ueberschrift;
    r.text = hinweis;
    r.checkVisible = check;
    return zv::seams::messages().show(r) && check;
}

bool ToMessages::zvWeiter(const std::string& caption, const std::string& ueberschrift, const std::string& hinweis,
                          bool check) {
    MessageRequest r;
    r.kind = MessageKind::Continue;
    r.caption = caption;
    r.heading = ueberschrift;
    r.text = hinweis;
    r.checkVisible = check;
    return zv::seams::messages().show(r) && check;
}

void ToMessages::zvFertig(const std::string& ueberschrift, const std::string& hinweis) {
    show(MessageKind::Done, "", ueberschrift, hinweis);
}

void ToMessages::zvAchtung(const std::string& ueberschrift, const std::string& hinweis) {
    show(MessageKind::Warning, "", ueberschrift, hinweis);
}

void ToMessages::zvFehler(const std::string& fehler) { show(MessageKind::Error, "", "", fehler); }

void ToMessages::zvFehlerInfo(const std::string& fehler, const std::string& titelinfo, const std::string& infoort) {
    MessageRequest r;
    r.kind = MessageKind::ErrorInfo;
    r.text = fehler;
    r.infoButton = titelinfo;
    r.infoTarget = infoort;
    zv::seams::messages().show(r);
}

bool ToMessages::zvJaNeinFragePos(const std::string& s, int x, int y) {
    MessageRequest r;
    r.kind = MessageKind::QuestionAt;
    r.text = s;
    r.x = x;
    r.y = y;
    return zv::seams::messages().show(r);
}
