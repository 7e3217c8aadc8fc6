// Recording of the texts that reach the text table without an entry, for the tests that
// walk the program's windows: while a Unuebersetzt object lives, every miss is kept, and
// deutsch() answers those a reader without German could not read. A window a walk hands
// to fenster() has its shown texts judged too: a caption set past the table never misses it. A text passes when it
// holds no letter, or when each of its words is language-neutral: QSO, Call, UTC, band and
// mode names, calls, numbers, test data typed by the test itself, or a word of the
// table's English side (a text translated before, passed through the table again).
#pragma once

#include "base/texttable.h"
#include "base/texttable_recording.h"
#include "platform/cp1252.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QTest>

#include <cctype>
#include <cstdlib>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace apptest {

// Under a display, ZV_SHOT_DIR keeps a picture of the whole screen under that name.
inline void Bildschirmfoto(const char* name) {
    const char* ordner = std::getenv("ZV_SHOT_DIR");
    if (!ordner) return;
    QApplication::processEvents();
    QTest::qWait(300);
    const std::string befehl = std::string("import -window root '") + ordner + "/" + name + ".png'";
    EXPECT_EQ(std::system(befehl.c_str()), 0);
}

class Unuebersetzt {
public:
    // data: names, places and other values the test itself stored (shown as typed).
    explicit Unuebersetzt(std::set<std::string> data = {}) : daten_(std::move(data)) {
        zv::texttable::setRecording(true);
    }
    ~Unuebersetzt() { zv::texttable::setRecording(false); }

    std::vector<std::string> deutsch() const {
        std::vector<std::string> r = gezeigt_;
        for (const std::string& t : zv::texttable::recordedMisses())
            if (!neutral(t)) r.push_back(t);
        return r;
    }
    // The title, labels and buttons the window shows.
    void fenster(QWidget* w) {
        std::vector<QString> texte{w->windowTitle()};
        for (QLabel* l : w->findChildren<QLabel*>())
            if (l->isVisible()) texte.push_back(l->text());
        for (QAbstractButton* b : w->findChildren<QAbstractButton*>())
            if (b->isVisible()) texte.push_back(b->text());
        for (const QString& q : texte) {
            const std::string t = zv::cp1252::fromQString(q);
            if (!neutral(t)) gezeigt_.push_back(t);
        }
    }
    // One line per text, in the table's form, so the list reads like the lines it lacks.
    std::string liste() const {
        std::string s;
        for (std::string t : deutsch()) {
            for (std::size_t p; (p = t.find("\r\n")) != std::string::npos;) t.replace(p, 2, "\\N");
            s += t + "---;---\n";
        }
        return s;
    }

private:
    std::set<std::string> daten_;
    std::vector<std::string> gezeigt_;

    // The words of the English side of the table.
    static std::set<std::string> englischeWoerter() {
        std::set<std::string> r;
        for (const std::string& e : zv::texttable::entries()) {
            const std::size_t p = e.find("---;---");
            if (p == std::string::npos) continue;
            std::string w;
            for (char c : e.substr(p + 7) + " ") {
                if (std::isalnum(static_cast<unsigned char>(c)) || static_cast<unsigned char>(c) >= 0xC0) {
                    w += c;
                } else {
                    if (!w.empty()) r.insert(w);
                    w.clear();
                }
            }
        }
        return r;
    }

    bool neutral(const std::string& t) const {
        if (daten_.count(t)) return true;
        // Words every language uses in this program: abbreviations of the hobby, band and
        // mode names and the names of the exchange fields.
        static const std::set<std::string> woerter = {
            "QSO", "QSOs", "Call", "Calls", "UTC", "RST", "RSTs", "RST-s", "RST-r", "DXCC", "DOK", "DOKs", "WAE",
            "WAZ", "CQ", "ITU", "IOTA", "LDK", "QTH", "QSL", "Loc", "Locator", "Multi", "Mode", "Band", "km", "OK",
            "CW", "SSB", "FM", "AM", "RTTY", "PSK", "FT", "DIGI", "DIGITAL", "PR", "FSK", "MIXED", "ADIF", "Cabrillo",
            "STF", "EDI", "CSV", "SWL", "QRP", "QRO", "TRX", "Info", "Name", "Sprint", "Contest", "Log", "ODX",
            "Prefix", "Pref", "Continent", "Kont", "WPX", "Hz", "kHz", "MHz", "GHz", "dB", "ESC", "Esc", "Enter",
            "Ctrl", "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12", "OM", "YL", "DX",
            "s", "r", "m", "cm", "mm", "W", "pt", "Details", "Start", "Status", "Version", "Online", "Web",
            "E", "N", "S", "M", "Y", "J", "e", "n", "x", "X", "Beam", "CAT", "Award", "Filter", "Freq", "LOC", "LogCheck",
            "Single", "OP", "IT", "Co", "VHF", "UHF", "Club", "Power", "LotW", "EQSL",
            // the settings' letters that mark a QSL as confirmed
            "JjYyV", "Matrix", "RSTr", "RSTs", "RSTrcvd", "RSTsent", "Call2", "sQr", "default",
        };
        static const std::set<std::string> englisch = englischeWoerter();
        static const std::regex wort("[A-Za-z\xC0-\xFF]+[0-9A-Za-z\xC0-\xFF]*");
        // A call (letters and at least one digit), a band ("80m", "70cm", "23cm") or a frequency.
        static const std::regex rufzeichen("([A-Z0-9]+/)?[A-Z]{1,3}[0-9][0-9A-Z]*(/[A-Z0-9]+)?");
        static const std::regex band("[0-9]*(m|cm|mm|MHz|GHz|kHz)");
        for (auto it = std::sregex_iterator(t.begin(), t.end(), wort); it != std::sregex_iterator(); ++it) {
            const std::string w = it->str();
            if (woerter.count(w) || daten_.count(w) || englisch.count(w)) continue;
            if (std::regex_match(w, rufzeichen) || std::regex_match(w, band)) continue;
            return false;
        }
        return true;
    }
};

} // namespace apptest
