#include "base/globals.h"
#include "base/messages.h"
#include "base/texttable.h"
#include "base/texttable_recording.h"
#include "support/seam_guard.h"

#include <gtest/gtest.h>
#include <map>
#include <string_view>
#include <vector>

extern const char* const kTextTableData;

namespace {

struct Case {
    std::string german;
    std::string expected;
};

// A table of our own for the lookup rules; the built-in one comes back afterwards.
struct OwnTable : testing::Test {
    void use(std::vector<std::string> entries) { zv::texttable::setEntriesForTest(std::move(entries)); }
    void TearDown() override { zv::texttable::setEntriesForTest({}); }
};

std::string replaceAll(std::string_view s, std::string_view from, std::string_view to) {
    std::string out;
    size_t p = 0;
    for (size_t q; (q = s.find(from, p)) != std::string_view::npos; p = q + from.size()) {
        out.append(s.substr(p, q - p));
        out.append(to);
    }
    out.append(s.substr(p));
    return out;
}

} // namespace

TEST(TextTable, BuiltInTableFixedEntriesDoubleKeysAndMisses) {
    const std::vector<Case> cases = {
        {"Datum ESC", "Date Desc"},
        {"Beenden und Velmar Atlas starten", "Exit and start Velmar Atlas"},
        {"Beenden und Velmar Label starten", "Exit and start Velmar Label"},
        {"Beenden", "Exit"},        // "Exit" and "Quit"
        {"DOK", "Area"},            // "Area" and "DOK"
        {"alle", "all"},            // lower case orders first
        {"Abbruch", "&Cancel"},     // "&Cancel" and "Cancel"
        {"Xyz", "Xyz"},
        {"hilfe", "hilfe"},         // case counts ("Hilfe" has an entry)
        {"Beenden ", "Beenden "},   // so does a trailing blank
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(TextUebersetzen(c.german), c.expected) << c.german;
}

TEST_F(OwnTable, LineBreaksBackslashesBlanksAndCase) {
    use({"Zeile eins\\NZeile zwei---;---Line one\\NLine two", "Pfad C:\\\\---;---Path C:\\\\", "Hilfe---;---Help",
         "    Hilfe---;---    Help", "Hilfe-Index---;---Help index"});
    const std::vector<Case> cases = {
        {"Zeile eins\r\nZeile zwei", "Line one\r\nLine two"},
        {"Zeile eins\r\r\nZeile zwei", "Line one\r\nLine two"}, // a lone CR does not count
        {"Zeile eins\\NZeile zwei", "Line one\r\nLine two"},    // the stored form itself
        {"Zeile eins\nZeile zwei", "Zeile eins\nZeile zwei"},   // a bare LF is no break
        {"Pfad C:\\", "Path C:\\"},                             // doubled backslashes reduced
        {"Hilfe", "Help"},
        {"    Hilfe", "    Help"},
        {"Hilfe-Index", "Help index"},
        {"hilfe", "hilfe"},
        {"Hilfe ", "Hilfe "},
        {"HilfeIndex", "HilfeIndex"},
    };
    for (const auto& c : cases) EXPECT_EQ(TextUebersetzen(c.german), c.expected) << c.german;
}

TEST_F(OwnTable, OnlyThreeCandidatesFromTheSearchPosition) {
    // Hyphens weigh less, so all of these sort by their English text, next to each other.
    use({"a----;---1", "a-----;---2", "a---;---3"});
    EXPECT_EQ(TextUebersetzen("a"), "3");  // the third candidate
    EXPECT_EQ(TextUebersetzen("a-"), "1");
    use({"a----;---1", "a-----;---2", "a---;---3", "a------;---0"});
    EXPECT_EQ(TextUebersetzen("a"), "a");  // now the fourth: not found
    EXPECT_EQ(TextUebersetzen("a---"), "0");
    EXPECT_EQ(TextUebersetzen("a-"), "1"); // the second candidate
}

TEST(TextTable, OrderingIsTotalLowerCaseFirstHyphensLight) {
    using zv::texttable::less;
    EXPECT_TRUE(less("alle---;---all", "alle---;---All"));
    EXPECT_TRUE(less("DOK---;---Area", "DOK---;---DOK"));
    EXPECT_TRUE(less("Abbruch---;---&Cancel", "Abbruch---;---Cancel"));
    EXPECT_TRUE(less("ab", "a-c"));  // the hyphen is passed over
    EXPECT_TRUE(less("ab", "Ab"));
    EXPECT_TRUE(less("Ab", "ac"));   // case only decides between equal letters
    const std::vector<std::string> v = {"a", "A", "a-", "-a", "ab", "a-b", "aB", "Ä", "ä", "", "---;---", "a b"};
    for (const auto& x : v) {
        EXPECT_FALSE(less(x, x)) << x;
        for (const auto& y : v) {
            if (x == y) continue;
            EXPECT_NE(less(x, y), less(y, x)) << x << " | " << y;
            for (const auto& z : v)
                if (less(x, y) && less(y, z)) {
                    EXPECT_TRUE(less(x, z)) << x << " | " << y << " | " << z;
                }
        }
    }
}

TEST(TextTable, EveryPairOfTheDataIsFound) {
    // German text -> its English texts in the table's order; the lookup answers the first.
    std::map<std::string, std::string> first;
    std::string_view data(kTextTableData);
    int lineNo = 0;
    while (!data.empty()) {
        size_t nl = data.find('\n');
        std::string line(data.substr(0, nl));
        data = nl == std::string_view::npos ? std::string_view() : data.substr(nl + 1);
        ++lineNo;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        size_t sep = line.find("---;---");
        ASSERT_NE(sep, std::string::npos) << "resources/texttable.txt line " << lineNo << " has no separator";
        std::string german = line.substr(0, sep);
        auto it = first.find(german);
        if (it == first.end() || zv::texttable::less(line, german + "---;---" + it->second))
            first[german] = line.substr(sep + 7);
    }
    ASSERT_FALSE(first.empty());
    for (const auto& [german, english] : first) {
        const std::string text = replaceAll(replaceAll(german, "\\\\", "\\"), "\\N", "\r\n");
        const std::string answer = replaceAll(replaceAll(english, "\\\\", "\\"), "\\N", "\r\n");
        EXPECT_EQ(TextUebersetzen(text), answer) << german;
    }
}

TEST(TextTable, DataStandsInTheTablesOrder) {
    // The resource keeps its pairs in the order of the sorted list, so that two English
    // twins of one German text stand in the order that decides which one is answered.
    std::string_view data(kTextTableData);
    std::string previous;
    int lineNo = 0;
    while (!data.empty()) {
        size_t nl = data.find('\n');
        std::string line(data.substr(0, nl));
        data = nl == std::string_view::npos ? std::string_view() : data.substr(nl + 1);
        ++lineNo;
        if (line.empty() || line[0] == '#') continue;
        if (!previous.empty()) {
            EXPECT_TRUE(zv::texttable::less(previous, line)) << "resources/texttable.txt line " << lineNo << ": " << line;
        }
        previous = line;
    }
}

TEST(TextTable, TwinsTheProgramShowsInItsOwnWords) {
    // Pairs whose English the program states itself, among them printed captions that
    // the log outputs translate whatever the language flag says.
    const std::vector<Case> cases = {
        {"QSO-Liste", "QSO list"},
        {"Punkte", "Points"},
        {"PLZ-Bereiche", "ZIP code areas"},
        {"Kein Locator:", "Not a locator:"},
        {"Kein Webbrowser konnte gestartet werden für", "No web browser could be started for"},
        {"    Beenden", "    Finish"},
        {"Eingabedaten unvollständig!", "Input data incomplete!"},
        {"Band-Log", "Band-Log"}, // has no entry
    };
    GlobDeutsch = 1;
    for (const auto& c : cases) EXPECT_EQ(TextUebersetzen(c.german), c.expected) << c.german;
}

TEST_F(OwnTable, RecordingKeepsEachMissOnce) {
    use({"Hilfe---;---Help"});
    TextUebersetzen("Vorher");
    zv::texttable::setRecording(true);
    for (const char* s : {"Hilfe", "Xyz", "", "Abc", "Xyz", "Zeile eins\r\nZeile zwei"}) TextUebersetzen(s);
    zv::texttable::setRecording(false);
    TextUebersetzen("Nachher");
    EXPECT_EQ(zv::texttable::recordedMisses(), (std::vector<std::string>{"Abc", "Xyz", "Zeile eins\r\nZeile zwei"}));
    zv::texttable::setRecording(true); // switching on again starts a new list
    EXPECT_TRUE(zv::texttable::recordedMisses().empty());
    zv::texttable::setRecording(false);
}

TEST(TextTable, TextsOfTheBaseLibraryHaveEnglishTwins) {
    for (const char* german :
         {"Abfrage", "Abfrage:", "Hinweis", "Hinweis:", "Fehler", "Fehlermeldung:", "Achtung", "Achtung:",
          "Meldung nicht mehr anzeigen", "&Ja", "&Nein", "&Schließen", "&Weiter", "Abbrechen", "&Abbrechen", "Warte",
          "Eingabedaten unvollständig!", "Ungültige Daten!", "Fehler beim Öffnen von", "Fehler beim Kopieren von",
          "Fehler beim Erstellen des Ordners", "Verzeichnis konnte nicht erstellt werden.", "Datei nicht gefunden:",
          "Ordner wählen:"})
        EXPECT_NE(TextUebersetzen(german), german) << german;
    EXPECT_EQ(ToMessages::caEingabe(), TextUebersetzen("Eingabedaten unvollständig!"));
}

TEST(TextTable, InitTwiceAndFreeKeepTheTable) {
    const size_t n = zv::texttable::entries().size();
    zv::texttable::InitTranslationTable();
    EXPECT_EQ(zv::texttable::entries().size(), n);
    zv::texttable::FreeTranslationTable();
    EXPECT_EQ(TextUebersetzen("Datum ESC"), "Date Desc");
}

TEST(TextTable, SprachTextFollowsTheLanguageFlag) {
    const std::vector<std::pair<std::uint8_t, std::string>> cases = {{1, "Datei"}, {0, "File"}, {2, "File"}, {255, "File"}};
    for (const auto& [flag, expected] : cases) {
        GlobDeutsch = flag;
        EXPECT_EQ(SprachText("Datei", "File"), expected) << int(flag);
    }
    GlobDeutsch = 1;
}

TEST(Messages, FacadeGoesThroughTheSeam) {
    zvtest::messages().expect(zv::seams::MessageKind::Question, true, "Löschen");
    EXPECT_TRUE(ToMessages::zvJaNeinFrage("", "", "Wirklich Löschen?", false));
    zvtest::messages().expect(zv::seams::MessageKind::Notice, true);
    EXPECT_FALSE(ToMessages::zvHinweis("", "", "ohne Box", false));
    zvtest::messages().expect(zv::seams::MessageKind::Error);
    ToMessages::zvFehler("kaputt");
    EXPECT_EQ(zvtest::messages().seen.back().text, "kaputt");
}
