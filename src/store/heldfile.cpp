// The question about a database file another program holds.
#include "store/heldfile.h"

#include "base/messages.h"
#include "base/texttable.h"
#include "platform/paths.h"
#include "platform/sqlite_db.h"

#include <filesystem>
#include <system_error>

// The error_code overload reports failure through ec instead of throwing, and the name is then
// shown as it was given. lexically_normal works on the text alone and resolves "." and "..": with
// the current folder /home/u, "daten/../x.db" becomes /home/u/x.db.
std::string DateiMitOrdner(const std::string& datei) {
    std::error_code ec;
    const std::filesystem::path voll = std::filesystem::absolute(zv::paths::toFs(datei), ec);
    return ec ? zv::paths::shown(datei) : zv::paths::fromFs(voll.lexically_normal());
}

// An empty table name is dropped together with its space, so the text then starts with what
// failed.
std::string DateiFehlerText(const std::string& datei, const std::string& tabelle, const std::string& text) {
    return (tabelle.empty() ? "" : tabelle + " ") + text + " (" + TextUebersetzen("in der Datei") + " " +
           DateiMitOrdner(datei) + ")";
}

std::string GehalteneDateiRat() {
    return TextUebersetzen("Bitte das andere Programm schließen (oder seine Arbeit beenden lassen) und dann noch "
                           "einmal versuchen.");
}

std::string GehalteneDateiText(const std::string& datei, bool nichtsGespeichert) {
    return TextUebersetzen(nichtsGespeichert ? "Ein anderes Programm hält diese Datei gesperrt, nichts gespeichert:"
                                             : "Ein anderes Programm hält diese Datei gesperrt:") +
           " " + DateiMitOrdner(datei) + "\r\n" + GehalteneDateiRat();
}

// Puts the file and the advice first, then what Ja and Nein do. The action kind is read when the
// text is built, so one installed question serves every kind of action.
std::string GehalteneDateiFrage(const std::string& datei) {
    // What a stop leaves undone, as the running action is: a file job writes no file, the
    // start reads nothing of the file, a save stores nothing.
    const char* was = "Ja: noch einmal versuchen. Nein: aufhören, ohne in die Datei zu speichern.";
    // Speichern keeps the default wording set above; the other two kinds replace it.
    switch (zv::sqlite::Handlung::art()) {
    case zv::sqlite::Handlung::Art::Ausgabe:
        was = "Ja: noch einmal versuchen. Nein: aufhören; die Ausgabedatei wird nicht geschrieben.";
        break;
    case zv::sqlite::Handlung::Art::Lesen: was = "Ja: noch einmal versuchen. Nein: aufhören, ohne die Datei zu lesen."; break;
    case zv::sqlite::Handlung::Art::Speichern: break;
    }
    return GehalteneDateiText(datei, false) + "\r\n" + TextUebersetzen(was);
}

void InstalliereGehalteneDateiFrage(bool an) {
    if (!an) {
        zv::sqlite::Connection::setHeldFileQuestion(nullptr);
        return;
    }
    // The lambda captures nothing and takes the file name from the connection that met the lock,
    // so it holds no reference that could go stale.
    zv::sqlite::Connection::setHeldFileQuestion([](const zv::sqlite::Connection& c) {
        return ToMessages::zvJaNeinFrage("", TextUebersetzen("Datei von einem anderen Programm gesperrt"),
                                         GehalteneDateiFrage(c.name()), true);
    });
}
