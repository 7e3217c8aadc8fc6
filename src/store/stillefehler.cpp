// TStilleFehler: failures of the tables of a file held back for a caller who tells them.
#include "store/stillefehler.h"

#include "base/messages.h"
#include "base/texttable.h"
#include "platform/cp1252.h"
#include "platform/paths.h"
#include "store/damagedfile.h"
#include "store/heldfile.h"
#include "store/dbbase.h"
#include "store/lockless.h"
#include "store/sqlite_driver.h"

#include <algorithm>
#include <cstring>
#include <sqlite3.h>

namespace {

// The innermost living object.
TStilleFehler* innerster = nullptr;

const zv::sqlite::Connection* dateiVon(TdbBase& db) {
    const TdbTreiber* t = db.getDB();
    return t && t->SqLiteTreiber && t->SqLiteTreiber->FDConnection ? t->SqLiteTreiber->FDConnection.get() : nullptr;
}

} // namespace

TStilleFehler::TStilleFehler(TdbBase& db) : vorher_(innerster) {
    innerster = this;
    auch(db);
}

TStilleFehler::TStilleFehler(const TConnection& c) : vorher_(innerster) {
    innerster = this;
    if (c) dateien_.push_back(c.get());
}

TStilleFehler::~TStilleFehler() {
    for (TStilleFehler** p = &innerster; *p; p = &(*p)->vorher_)
        if (*p == this) {
            *p = vorher_;
            break;
        }
}

TStilleFehler::TStilleFehler(enumTreiberTabelleGruppe gruppe) : vorher_(innerster) {
    innerster = this;
    gruppen_.push_back(gruppe);
}

void TStilleFehler::auch(TdbBase& db) {
    if (const zv::sqlite::Connection* c = dateiVon(db)) dateien_.push_back(c);
}

bool TStilleFehler::haeltZurueck(const TConnection& c, const std::string& tabelle, const std::string& message,
                                 int code) {
    for (TStilleFehler* s = innerster; s; s = s->vorher_) {
        const bool haelt = std::find(s->dateien_.begin(), s->dateien_.end(), c.get()) != s->dateien_.end() ||
                           std::any_of(s->gruppen_.begin(), s->gruppen_.end(), [&](enumTreiberTabelleGruppe g) {
                               return c && SQLiteDriverListe().Connection(g) == c;
                           });
        if (!haelt) continue;
        s->zaehle(tabelle, message, code, c);
        return true;
    }
    return false;
}

bool TStilleFehler::haeltOeffnenZurueck(enumTreiberTabelleGruppe gruppe, const std::string& datei, int code,
                                        int systemFehler, const std::string& message) {
    for (TStilleFehler* s = innerster; s; s = s->vorher_) {
        if (std::find(s->gruppen_.begin(), s->gruppen_.end(), gruppe) == s->gruppen_.end()) continue;
        if (s->anzahl_ == 0) {
            s->systemFehler_ = systemFehler;
            s->offenDatei_ = datei;
        }
        // Told by the file's name with its folder, as the connection list tells it.
        const std::string name = zv::paths::shownFull(datei);
        s->zaehle({}, message.empty() ? name : name + " " + message, code, nullptr);
        return true;
    }
    return false;
}

void TStilleFehler::zaehle(const std::string& tabelle, const std::string& message, int code, const TConnection& c) {
    if (anzahl_++ > 0) return;
    tabelle_ = tabelle;
    fehler_ = message;
    code_ = code;
    verbindung_ = c;
    ohneSperren_ = ToSperrloseDatei::Betrifft(datei(), code);
}

bool TStilleFehler::gesperrt() const {
    if (anzahl_ == 0 || ohneSperren_) return false;
    return primaer() == SQLITE_BUSY || primaer() == SQLITE_LOCKED ||
           fehler_ == TextUebersetzen(TSqLiteDriver::kGesperrtText);
}

bool TStilleFehler::lesefehler() const {
    return anzahl_ > 0 &&
           (code_ == SQLITE_IOERR_READ || code_ == SQLITE_IOERR_SHORT_READ || code_ == SQLITE_IOERR_CORRUPTFS);
}

bool TStilleFehler::beschaedigt() const {
    return anzahl_ > 0 && TSqLiteDriver::istBeschaedigt(code_);
}

std::string TStilleFehler::datei() const { return verbindung_ ? verbindung_->name() : offenDatei_; }

std::string TStilleFehler::grund() const {
    if (anzahl_ == 0) return {};
    if (ohneSperren_) return ToSperrloseDatei::Grund(datei());
    if (gesperrt()) return TextUebersetzen("ein anderes Programm hält die Datei gesperrt");
    if (primaer() == SQLITE_FULL) return TextUebersetzen("die Platte ist voll");
    // A file that could not be opened: the file and what the system said of it.
    if (!offenDatei_.empty() && systemFehler_ != 0)
        return offenDatei_ + ": " + zv::cp1252::fromUtf8(std::strerror(systemFehler_));
    if (lesefehler()) return TextUebersetzen("Lesefehler der Platte");
    if (primaer() == SQLITE_IOERR) return TextUebersetzen("Ein-/Ausgabefehler der Platte");
    // A damaged file is named by the table layer's text already.
    return fehler_;
}

void TStilleFehler::zeige() const {
    if (beschaedigt()) {
        meldeBeschaedigt({});
        return;
    }
    if (ohneSperren_) {
        ToSperrloseDatei::Melde(verbindung_.get(), datei());
        return;
    }
    // A file that could not be opened has no table: its message names the file.
    // A file another program holds is named by the text itself.
    if (anzahl_ == 0) return;
    // A state of the file (held, read-only, an I/O error) is told once an action.
    if (verbindung_ && TSqLiteDriver::DateiZustand(code_) && TSqLiteDriver::EinmalJeHandlung(*verbindung_, gesperrt()) &&
        verbindung_->schonGemeldet(gesperrt() ? SQLITE_BUSY : code_))
        return;
    if (tabelle_.empty() || gesperrt()) ToMessages::zvFehler(fehler_);
    else ToMessages::zvFehler(DateiFehlerText(datei(), tabelle_, fehler_));
}

bool TStilleFehler::beschaedigtGemeldet() const {
    return verbindung_ && ToBeschaedigteDatei::Gemeldet(*verbindung_);
}

void TStilleFehler::meldeBeschaedigt(const std::string& nichtGetan, bool erneut) const {
    ToBeschaedigteDatei::Melde(verbindung_.get(), datei(), nichtGetan, erneut);
}
