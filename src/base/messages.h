// The message dialogs through which every part of the program talks to the user.
// Each call is modal. The facade translates nothing: callers pass texts already passed
// through TextUebersetzen. The windows are reached through the message seam, so code
// below the windows runs (and is tested) without a QApplication.
#pragma once

#include <string>

class ToMessages {
public:
    // Headings of input-check messages, translated.
    static std::string caEingabe();   // "Eingabedaten unvollständig!"
    static std::string caUngueltig(); // "Ungültige Daten!"
    // The warning for a typed value that is no locator: "Kein Locator:" and the value,
    // under the heading "Ungültige Daten!".
    static void zvKeinLocator(const std::string& wert);
    // The same for a text typed into a date or a time field that is none.
    static void zvKeinDatum(const std::string& wert);
    static void zvKeineUhrzeit(const std::string& wert);

    // Yes/no question; true when the user answered Yes. vorgabe: Yes is the default.
    static bool zvJaNeinFrage(const std::string& caption, const std::string& ueberschrift,
                              const std::string& frage, bool vorgabe);
    // Notice with Close; answers the state of "Meldung nicht mehr anzeigen" (shown when check).
    static bool zvHinweis(const std::string& caption, const std::string& ueberschrift, const std::string& hinweis,
                          bool check);
    // As zvHinweis with a Continue button.
    static bool zvWeiter(const std::string& caption, const std::string& ueberschrift, const std::string& hinweis,
                         bool check);
    // Plain notice with the designed caption.
    static void zvFertig(const std::string& ueberschrift, const std::string& hinweis);
    static void zvAchtung(const std::string& ueberschrift, const std::string& hinweis);
    static void zvFehler(const std::string& fehler);
    // Error with a second button captioned titelinfo that opens infoort (web or mail).
    static void zvFehlerInfo(const std::string& fehler, const std::string& titelinfo, const std::string& infoort);
    // The plain platform yes/no box at a screen position.
    static bool zvJaNeinFragePos(const std::string& s, int x, int y);
};
