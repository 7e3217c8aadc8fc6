// The tool dialogs through their facade, driven offscreen: the line input (defaults,
// length limit, cancel, keyer hint, address file button) and the print settings (presets
// after the reset, disabled margins and font, cancel, confirmed values, refused margins),
// and a failing dialog that answers "not confirmed" and frees form and controller.
#include "base/globals.h"
#include "base/printservice.h"
#include "base/texttable.h"
#include "browse/lineinput.h"
#include "browse/memo.h"
#include "browse/printsettings.h"
#include "browse/tooldialogs.h"
#include "kit/qt_seams.h"
#include "platform/vcl/qt_printer.h"
#include "platform/desktop_seams.h"
#include "platform/atomicfile.h"
#include "platform/paths.h"
#include "platform/registry.h"
#include "platform/screen.h"
#include "platform/seams.h"
#include "store/setups.h"
#include "support/modal_driver.h"
#include "support/seam_guard.h"
#include "support/temp_dir.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QUrl>
#include <QUrlQuery>
#include <QTest>
#include <QTimer>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>

using zv::seams::MessageKind;

using zvtest::control;
using zvtest::whenModal;

namespace {

// The click runs the button's handler before it returns, so when a button opens a further dialog,
// the handler for that dialog must be registered before this call.
void klick(QWidget* w, const char* name) { QTest::mouseClick(control<QPushButton>(w, name), Qt::LeftButton); }

// Fixture for tests that open real modal dialogs. Each facade call blocks until its dialog closes,
// so a test first registers a lambda with whenModal, which then works the open dialog, and only
// afterwards makes the call. Language flag, text table and print settings are global, so SetUp
// puts them into a known state and TearDown puts them back.
class ToolDialogs : public testing::Test {
protected:
    void SetUp() override {
        zv::kit::InitKit();
        zv::texttable::setEntriesForTest({"Eingabe Text:---;---Input text:", "Druckabfrage---;---Print query"});
        // With the flag at 1 the tests expect the second half of a table entry, so "Eingabe Text:"
        // shows as "Input text:". A text without an entry, such as "Notizen", shows unchanged.
        deutsch_ = GlobDeutsch;
        GlobDeutsch = 1;
        PrintSS().resetPageParam(true);
    }
    void TearDown() override {
        zv::texttable::setEntriesForTest({});
        GlobDeutsch = deutsch_;
        PrintSS().resetPageParam(true);
        // Counts of living forms and controllers. Checking them here makes a dialog that is not
        // freed fail the test that opened it, whichever way it was closed.
        EXPECT_EQ(TToolsForm::Lebende(), 0);
        EXPECT_EQ(TToolsCtrlBasis::Lebende(), 0);
    }
    std::uint8_t deutsch_ = 1;
};

// ---- line input ------------------------------------------------------------------

TEST_F(ToolDialogs, LineInputWithoutCaptionAndPromptShowsDefaultsAndCancelKeepsText) {
    // Registered before EingabeZeile below, because that call does not return while the dialog is
    // open.
    whenModal([](QWidget* w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("VELMAR OFFICE"));
        EXPECT_EQ(control<QLabel>(w, "lcaption")->text(), QStringLiteral("Input text:"));
        EXPECT_EQ(control<QLineEdit>(w, "eZeile")->text(), QStringLiteral("DL1ABC"));
        EXPECT_FALSE(control<QPushButton>(w, "btnemail")->isVisible());
        EXPECT_EQ(control<QLabel>(w, "lUntereingabe")->text(), QString());
        QLineEdit* e = control<QLineEdit>(w, "eZeile");
        // Typing replaces the whole preset, so the field holds "XYZ" when Escape is pressed. If a
        // cancel wrote the field back, the text would no longer be "DL1ABC".
        e->selectAll();
        QTest::keyClicks(e, QStringLiteral("XYZ"));
        QTest::keyClick(e, Qt::Key_Escape);
    });
    std::string text = "DL1ABC";
    EXPECT_FALSE(ToolsFkt().EingabeZeile("", "", text, "", false, 0, 0));
    EXPECT_EQ(text, "DL1ABC");
}

TEST_F(ToolDialogs, LineInputCutsTypedTextOnlyAtAPositiveLimit) {
    // Eight letters are typed in each case. A limit of 5 leaves "ABCDE"; 0 and -2 both mean no
    // limit and leave all eight.
    const struct {
        int maxZeichen;
        std::string erwartet;
    } faelle[] = {{5, "ABCDE"}, {0, "ABCDEFGH"}, {-2, "ABCDEFGH"}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.maxZeichen);
        whenModal([](QWidget* w) {
            QLineEdit* e = control<QLineEdit>(w, "eZeile");
            QTest::keyClicks(e, QStringLiteral("ABCDEFGH"));
            QTest::keyClick(e, Qt::Key_Return);
        });
        // A fresh empty text for each case, since the dialog shows the passed text as its preset
        // and writes the result back into it.
        std::string text;
        ASSERT_TRUE(ToolsFkt().EingabeZeile("Rufzeichen", "Call:", text, "", false, 0, f.maxZeichen));
        EXPECT_EQ(text, f.erwartet);
    }
}

// Passing an address makes the mail button visible, which the first line input test sees hidden
// with an empty address. Opening the address leaves the dialog open, so the OK that follows still
// confirms the unchanged text.
TEST_F(ToolDialogs, LineInputShowsKeyerHintAndOpensTheAddressFile) {
    whenModal([](QWidget* w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("CW"));
        EXPECT_EQ(control<QLabel>(w, "lcaption")->text(), QStringLiteral("Text:"));
        EXPECT_EQ(control<QLabel>(w, "lUntereingabe")->text(),
                  QStringLiteral("Betriebszeichen: - = Bindestrich | + = Ende"));
        ASSERT_TRUE(control<QPushButton>(w, "btnemail")->isVisible());
        klick(w, "btnemail");
        klick(w, "btnOK");
    });
    std::string text = "TEST";
    EXPECT_TRUE(ToolsFkt().EingabeZeile("CW", "Text:", text, "info@example.org", true, 2, 0));
    EXPECT_EQ(text, "TEST");
    // Exactly one address: the mail button opened it, and OK did not open it a second time.
    ASSERT_EQ(zvtest::shell().urls.size(), 1u);
    EXPECT_EQ(zvtest::shell().urls[0], "mailto:info@example.org");
}

// A shell that fails by raising.
class WerfendeShell : public zv::seams::Shell {
public:
    // All three ways out of the shell raise, so the test does not depend on which of them the mail
    // button takes.
    bool openUrl(const std::string&) override { throw std::runtime_error("shell down"); }
    bool openDocument(const std::string&) override { throw std::runtime_error("shell down"); }
    bool composeMail(const std::string&, const std::string&, const std::string&, const std::string&) override {
        throw std::runtime_error("shell down");
    }
};

// The lambda presses neither OK nor cancel. The dialog can only end through the exception raised
// by the mail button, and the call must then return false, leave the caller's text alone and free
// both objects.
TEST_F(ToolDialogs, AnExceptionInsideALineInputClosesItAsCancelAndFreesIt) {
    WerfendeShell shell;
    zv::seams::install(&shell);
    // Starting at -1 tells a lambda that never ran apart from a dialog that counted no living
    // objects.
    int formsWaehrend = -1, ctrlsWaehrend = -1;
    whenModal([&](QWidget* w) {
        formsWaehrend = TToolsForm::Lebende();
        ctrlsWaehrend = TToolsCtrlBasis::Lebende();
        QTest::keyClicks(control<QLineEdit>(w, "eZeile"), QStringLiteral("NEU"));
        klick(w, "btnemail");
    });
    std::string text = "ALT";
    const bool ok = ToolsFkt().EingabeZeile("", "", text, "info@example.org", false, 0, 0);
    // The raising shell lives on this test's stack, so the shared test shell goes back in before
    // the checks and before the local object ends.
    zv::seams::install(&zvtest::shell());
    EXPECT_FALSE(ok);
    EXPECT_EQ(text, "ALT");
    // One form and one controller while the dialog was open. Without this, the zeros below would
    // also hold if nothing had ever been counted.
    EXPECT_EQ(formsWaehrend, 1);
    EXPECT_EQ(ctrlsWaehrend, 1);
    EXPECT_EQ(TToolsForm::Lebende(), 0);
    EXPECT_EQ(TToolsCtrlBasis::Lebende(), 0);
}

// ---- print settings ----------------------------------------------------------------

TEST_F(ToolDialogs, PrintSettingsShowPresetsAfterTheResetAndCancelKeepsThem) {
    // Values that neither the reset nor the call would produce. If the dialog skipped its reset,
    // 33, 44 or "Courier New" would show up in the checks below.
    TPrintSS& ps = PrintSS();
    ps.DruckRRandmm = 33;
    ps.DruckURandmm = 44;
    ps.DruckFName = "Courier New";
    ps.DruckFSize = 14;
    whenModal([](QWidget* w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Print query"));
        const struct {
            const char* name;
            const char* wert;
            bool an;
        } raender[] = {{"elinks", "15", true}, {"erechts", "20", false}, {"eoben", "20", true}, {"eunten", "20", false}};
        // A margin passed as -1 keeps the value of the reset and its field is disabled: right and
        // bottom show 20 but cannot be edited, while left 15 and top 20 come from the call and
        // can.
        for (const auto& r : raender) {
            SCOPED_TRACE(r.name);
            QLineEdit* e = control<QLineEdit>(w, r.name);
            EXPECT_EQ(e->text(), QString::fromLatin1(r.wert));
            EXPECT_EQ(e->isEnabled(), r.an);
        }
        EXPECT_FALSE(control<QPushButton>(w, "btnschrift")->isEnabled());
        EXPECT_EQ(control<QLabel>(w, "lschrift")->text(), QStringLiteral("Arial  10pt"));
        QImage bild = w->grab().toImage();
        // The picture is for looking at only; whether it could be saved is not checked.
        bild.save(QDir::tempPath() + QStringLiteral("/tooldialogs_druckeinstellungen.png"));
        klick(w, "btnAbbrechen");
    });
    // The presets go into the shared settings before the dialog shows, so a cancel leaves left at
    // 15 and the reset values in the rest. It does not bring back what was there before the call.
    EXPECT_FALSE(ToolsFkt().DoDruckDialog(22, 15, -1, 20, -1, false, "", 0, 0, {}));
    EXPECT_EQ(ps.DruckLRandmm, 15);
    EXPECT_EQ(ps.DruckORandmm, 20);
    EXPECT_EQ(ps.DruckRRandmm, 20);
    EXPECT_EQ(ps.DruckURandmm, 20);
    EXPECT_EQ(ps.DruckFName, "Arial");
    EXPECT_EQ(ps.DruckFSize, 10);
}

TEST_F(ToolDialogs, PrintSettingsWriteTypedMarginsAndTheChosenFontBack) {
    zv::print::Font gewaehlt;
    gewaehlt.name = "Courier New";
    gewaehlt.size = 12;
    gewaehlt.style.bold = true;
    // The scripted font dialog needs its answer queued before the font button is clicked.
    zvtest::fontDialog().expect(gewaehlt);
    whenModal([](QWidget* w) {
        ASSERT_TRUE(control<QPushButton>(w, "btnschrift")->isEnabled());
        klick(w, "btnschrift");
        // The label is refreshed as soon as the font is chosen, before the settings are confirmed,
        // and marks bold with "fett".
        EXPECT_EQ(control<QLabel>(w, "lschrift")->text(), QStringLiteral("Courier New  12pt fett"));
        QLineEdit* links = control<QLineEdit>(w, "elinks");
        links->selectAll();
        QTest::keyClicks(links, QStringLiteral("12"));
        QLineEdit* unten = control<QLineEdit>(w, "eunten");
        unten->selectAll();
        // A margin that does not read as a whole number is not refused; it is stored as 0, as the
        // check of the bottom margin shows.
        QTest::keyClicks(unten, QStringLiteral("x7"));
        klick(w, "btnEndevo4");
    });
    // The four tens are left, right, top and bottom. Only left and bottom are edited, so right and
    // top must come back as 10. The empty font name falls back to "Arial", while the size 9 is
    // taken over.
    const bool ok = ToolsFkt().DoDruckDialog(7, 10, 10, 10, 10, false, "", 9, 0, {});
    ASSERT_TRUE(ok);
    // The font dialog started with the preset font.
    ASSERT_EQ(zvtest::fontDialog().seen.size(), 1u);
    EXPECT_EQ(zvtest::fontDialog().seen[0].name, "Arial");
    EXPECT_EQ(zvtest::fontDialog().seen[0].size, 9);
    TPrintSS& ps = PrintSS();
    EXPECT_EQ(ps.DruckLRandmm, 12);
    EXPECT_EQ(ps.DruckRRandmm, 10);
    EXPECT_EQ(ps.DruckORandmm, 10);
    EXPECT_EQ(ps.DruckURandmm, 0); // "x7" is no whole number
    EXPECT_EQ(ps.DruckFName, "Courier New");
    EXPECT_EQ(ps.DruckFSize, 12);
    EXPECT_TRUE(ps.DruckFStyle.bold);
}

// Confirming with a left margin of 999 raises one warning and keeps the dialog open. The same
// dialog then accepts 30, so a refusal does not end the input.
TEST_F(ToolDialogs, PrintSettingsRefuseMarginsThatLeaveNoPrintableArea) {
    zvtest::messages().expect(MessageKind::Warning, false);
    whenModal([](QWidget* w) {
        QLineEdit* links = control<QLineEdit>(w, "elinks");
        links->selectAll();
        QTest::keyClicks(links, QStringLiteral("999"));
        klick(w, "btnEndevo4");
        // Without this check, a dialog that closed on the refused value would only be noticed
        // through the clicks that follow.
        EXPECT_TRUE(w->isVisible());
        links->selectAll();
        QTest::keyClicks(links, QStringLiteral("30"));
        klick(w, "btnEndevo4");
    });
    ASSERT_TRUE(ToolsFkt().DoDruckDialog(22, 15, -1, 20, -1, false, "", 0, 0, {}));
    EXPECT_EQ(PrintSS().DruckLRandmm, 30);
}

// A printer dialog that fails by raising.
class WerfenderDruckerDialog : public zv::seams::PrinterDialogs {
public:
    // Both dialogs raise, so it does not matter which of them the printer button opens.
    bool printSetupDialog(zv::print::Device&) override { throw std::runtime_error("no spooler"); }
    bool printDialog(zv::print::Device&) override { throw std::runtime_error("no spooler"); }
};

TEST_F(ToolDialogs, AFailingPrinterChoiceClosesThePrintSettingsAsCancel) {
    WerfenderDruckerDialog dlg;
    zv::seams::install(&dlg);
    // Nothing presses cancel here; the exception alone has to close the settings and turn into the
    // answer false.
    whenModal([](QWidget* w) { klick(w, "SAPBtn1"); });
    const bool ok = ToolsFkt().DoDruckDialog(22, 15, -1, 20, -1, false, "", 0, 0, {});
    // The cast picks the overload for printer dialogs, since install also takes other seams such
    // as the shell. It has to run before the local dialog object goes out of scope.
    zv::seams::install(static_cast<zv::seams::PrinterDialogs*>(nullptr));
    EXPECT_FALSE(ok);
}

// Values exactly halfway go to the even neighbour: 12.5 gives 12, but 13.5 gives 14, and 0.5 gives
// 0. Anything off the halfway point rounds to the nearest, so 2.49 gives 2 and 2.51 gives 3.
TEST(PrintSettingsMargins, RoundHalfwayValuesToTheEvenNeighbour) {
    const struct {
        double mm;
        int ganz;
    } faelle[] = {{12.5, 12}, {13.5, 14}, {0.5, 0}, {2.49, 2}, {2.51, 3}, {20.0, 20}};
    for (const auto& f : faelle) EXPECT_EQ(RandGanzmm(f.mm), f.ganz) << f.mm;
}

// ---- memo ---------------------------------------------------------------------------

std::string lies(const std::filesystem::path& p) {
    // Binary mode keeps carriage returns and byte order marks as they are on disk, which the
    // comparisons depend on. A file that cannot be opened reads as an empty string.
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void schreibe(const std::filesystem::path& p, const std::string& bytes) {
    // The temporary stream is closed at the end of the statement, so the bytes are in the file
    // before the memo opens it. Existing content is replaced.
    std::ofstream(p, std::ios::binary) << bytes;
}

TEST_F(ToolDialogs, MemoInTextModeLetsTheTextWinAndReturnsTheEditedLines) {
    // Once with a list of lines and once with a null pointer. The passed text is shown in both
    // runs and "alt1", "alt2" are ignored; the list is only filled on confirming when there is
    // one.
    for (bool mitZeilen : {true, false}) {
        SCOPED_TRACE(mitZeilen);
        whenModal([](QWidget* w) {
            EXPECT_EQ(w->windowTitle(), QStringLiteral("Notizen"));
            QPlainTextEdit* m = control<QPlainTextEdit>(w, "Memo1");
            EXPECT_EQ(m->toPlainText(), QStringLiteral("X\nY"));
            EXPECT_FALSE(control<QPushButton>(w, "btndruckvo4")->isVisible());
            // Typed keys go in at the cursor, so it is moved behind the "Y" first to make the last
            // line "YZ".
            m->moveCursor(QTextCursor::End);
            QTest::keyClicks(m, QStringLiteral("Z"));
            klick(w, "btnEndevo4");
        });
        std::vector<std::string> zeilen{"alt1", "alt2"};
        std::string text = "X\r\nY";
        ASSERT_TRUE(ToolsFkt().EingabeMemo("", mitZeilen ? &zeilen : nullptr, text, "", false, false, false, "",
                                           nullptr, ""));
        // The widget separates lines with a bare line feed, but the text comes back with carriage
        // return and line feed, as it was passed in.
        EXPECT_EQ(text, "X\r\nYZ");
        if (mitZeilen) {
            EXPECT_EQ(zeilen, (std::vector<std::string>{"X", "YZ"}));
        }
    }
}

// Each file is opened and confirmed without an edit, so a difference between before and after
// comes from reading and writing alone.
TEST_F(ToolDialogs, MemoInFileModeWritesTheFileBackInItsOwnEncoding) {
    zvtest::TempDir dir;
    // A single-byte umlaut and a UTF-8 file with its mark come back byte for byte. Bare line feeds
    // become CR LF and a missing last line end is added, an empty file stays empty, and a NUL byte
    // becomes a space. The split literal keeps the letter e out of the hex escape before it.
    const struct {
        const char* name;
        // A std::string with an explicit length, because one case holds a NUL byte at which a
        // plain C string would end.
        std::string vorher;
        std::string nachher;
    } faelle[] = {
        {"ansi.txt", "Zeile \xE4\r\nzwei\r\n", "Zeile \xE4\r\nzwei\r\n"},
        {"utf8.txt", "\xEF\xBB\xBFGr\xC3\xBC\xC3\x9F" "e\r\n", "\xEF\xBB\xBFGr\xC3\xBC\xC3\x9F" "e\r\n"},
        {"lf.txt", "a\nb", "a\r\nb\r\n"},
        {"leer.txt", "", ""},
        {"nul.txt", std::string("a\0b\r\n", 5), "a b\r\n"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        const std::filesystem::path p = dir.path() / f.name;
        schreibe(p, f.vorher);
        whenModal([](QWidget* w) {
            EXPECT_EQ(w->windowTitle(), QStringLiteral("Notizen"));
            // In file mode the plain memo is hidden; the test of the failing write below types
            // into "richedit1" instead.
            EXPECT_FALSE(control<QPlainTextEdit>(w, "Memo1")->isVisible());
            klick(w, "btnEndevo4");
        });
        std::string text;
        ASSERT_TRUE(ToolsFkt().EingabeMemo("", nullptr, text, zv::paths::fromFs(p), true, true, false, "", nullptr,
                                           ""));
        EXPECT_EQ(lies(p), f.nachher);
    }
    // No dialog handler is registered for the missing file: the call has to answer false without
    // opening the memo.
    std::string text;
    EXPECT_FALSE(ToolsFkt().EingabeMemo("", nullptr, text, zv::paths::fromFs(dir.path() / "fehlt.txt"), false,
                                        false, false, "", nullptr, ""));
}

// The desktop's screen with a work area of 1000 x 700 pixels at (20, 30), installed for
// the life of the object.
struct ScreenWithWorkArea : zv::screen::SystemScreen {
    ScreenWithWorkArea() { zv::screen::install(this); }
    ~ScreenWithWorkArea() override { zv::screen::install(nullptr); }
    // The same area is returned for each point asked about, so the expected places do not depend
    // on the real screen.
    zv::screen::Rect workArea(zv::screen::Point) const override { return {20, 30, 1000, 700}; }
};

TEST_F(ToolDialogs, MemoPlacesItselfAtAGivenPositionInsideTheWorkAreaAndReportsItsPlace) {
    ScreenWithWorkArea bildschirm;
    // The corners are inclusive, so 50 to 549 is 500 wide and 60 to 459 is 400 high. The clamped
    // places follow from the area: 20 + 1000 - 500 = 520 and 30 + 700 - 400 = 330. In the last
    // case the bottom of 0 marks a rectangle that was never stored, so its expected place is not
    // used.
    const struct {
        TFensterRechteck vorher;
        bool platziert;
        int links, oben;
    } faelle[] = {
        {{50, 60, 549, 459}, true, 50, 60},          // inside: as given
        {{9000, 9000, 9499, 9399}, true, 520, 330},  // beyond the right and bottom edge
        {{-900, 5, -401, 404}, true, 20, 30},        // beyond the left and top edge
        {{10, 20, 300, 0}, false, 0, 0},             // no place stored yet
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.vorher.left);
        TFensterRechteck r = f.vorher;
        // The window's frame lies around the place: the frame is what stays on the area.
        QMargins rand;
        whenModal([&rand](QWidget* w) {
            const QRect g = w->geometry(), a = w->frameGeometry();
            // The frame's width on each side depends on the desktop, so it is measured on the open
            // window instead of being assumed. Both rectangles have inclusive right and bottom
            // edges, so the differences need no correction.
            rand = QMargins(g.left() - a.left(), g.top() - a.top(), a.right() - g.right(), a.bottom() - g.bottom());
            EXPECT_TRUE(QRect(20, 30, 1000, 700).contains(a));
            QTest::keyClick(control<QPlainTextEdit>(w, "Memo1"), Qt::Key_Escape);
        });
        std::string text = "x";
        // The memo is cancelled, which leaves the text alone but still writes the window's place
        // into r.
        EXPECT_FALSE(ToolsFkt().EingabeMemo("Notiz", nullptr, text, "", false, false, false, "", &r, ""));
        EXPECT_EQ(text, "x");
        if (f.platziert) {
            // Where the window was pushed against an edge, the frame touches it and the inner
            // window sits one border further in. With a border of 4 that gives 516 at the right
            // edge and 24 at the left one. A place that fitted is not shifted.
            const int dx = f.links == 520 ? -rand.right() : f.links == 20 ? rand.left() : 0;
            const int dy = f.oben == 330 ? -rand.bottom() : f.oben == 30 ? rand.top() : 0;
            EXPECT_EQ(r.left, f.links + dx);
            EXPECT_EQ(r.top, f.oben + dy);
            EXPECT_EQ(r.right - r.left + 1, 500);
            EXPECT_EQ(r.bottom - r.top + 1, 400);
        } else {
            // Without a stored place the memo chooses its own, so only a rectangle with a positive
            // size is required.
            EXPECT_GT(r.bottom, r.top);
            EXPECT_GT(r.right, r.left);
        }
    }
}

// The hook reports through its own place structure, whose flag must be set even though the memo is
// cancelled.
TEST_F(ToolDialogs, TheContestHookOpensTheMemoAndReportsItsPlace) {
    TToolsContestFenster fenster;
    TMemoAufruf aufruf;
    aufruf.caption = "Notiz";
    TFensterPlatz platz;
    whenModal([](QWidget* w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Notiz"));
        klick(w, "btnAbbrechen");
    });
    EXPECT_FALSE(fenster.EingabeMemo(aufruf, &platz));
    EXPECT_TRUE(platz.gesetzt);
    EXPECT_GT(platz.right, platz.left);
    EXPECT_GT(platz.bottom, platz.top);
}

TEST_F(ToolDialogs, MemoSavesACfdFileUnderTheOwnCallAndMailsItThroughAnEncodedAddress) {
    zvtest::TempDir dir;
    // The slash in the call cannot stand in a file name, so the proposed name has an underscore in
    // its place.
    Setups().GlobCall_.assign("DL1ABC/P");
    const std::string ziel = zv::paths::fromFs(dir.path() / "DL1ABC_P.CFD");
    // The answer of the save dialog is queued before the memo opens; the name and extension the
    // memo proposed are checked afterwards.
    zvtest::fileDialogs().expectFile(ziel);
    whenModal([](QWidget* w) {
        klick(w, "btnSpeichernVo4");
        klick(w, "btnAbbrechen");
    });
    std::vector<std::string> zeilen{"QSO 1"};
    std::string text;
    EXPECT_FALSE(ToolsFkt().EingabeMemo("CFD-Datei", &zeilen, text, "", true, false, true, "", nullptr, ""));
    ASSERT_EQ(zvtest::fileDialogs().seenFiles.size(), 1u);
    EXPECT_EQ(zvtest::fileDialogs().seenFiles[0].fileName, "DL1ABC_P.CFD");
    EXPECT_EQ(zvtest::fileDialogs().seenFiles[0].defaultExt, "CFD");
    EXPECT_EQ(lies(dir.path() / "DL1ABC_P.CFD"), "QSO 1\r\n");

    // The mail route without attachment: question yes, route "no", then the address.
    zvtest::messages().expect(MessageKind::Question, true);
    // The second question decides how to send; "no" takes the way that opens a mail address
    // without attaching the file.
    zvtest::messages().expect(MessageKind::Question, false);
    const std::string mailziel = zv::paths::fromFs(dir.path() / "mail.txt");
    zvtest::fileDialogs().expectFile(mailziel);
    whenModal([](QWidget* w) {
        // The address input opens inside the memo's mail button.
        whenModal(
            [](QWidget* z) {
                QTest::keyClicks(control<QLineEdit>(z, "eZeile"), QStringLiteral("a&b c@x.org?#"));
                klick(z, "btnOK");
            },
            w);
        // This click returns only after the address input has been closed, which is why its
        // handler is registered inside this lambda beforehand.
        klick(w, "bkEMailVo4");
        klick(w, "btnAbbrechen");
    });
    EXPECT_FALSE(ToolsFkt().EingabeMemo("Notiz", &zeilen, text, "", true, false, true, "", nullptr, ""));
    // The mail route saves the text to the chosen file as well, even when nothing is attached.
    EXPECT_EQ(lies(dir.path() / "mail.txt"), "QSO 1\r\n");
    ASSERT_EQ(zvtest::shell().urls.size(), 1u);
    const QUrl url(QString::fromUtf8(zvtest::shell().urls[0]));
    EXPECT_EQ(url.scheme(), QStringLiteral("mailto"));
    // Unencoded, the "?" would start the query and the "#" a fragment, cutting the address short.
    // Decoding the path must give back exactly what was typed.
    EXPECT_EQ(url.path(QUrl::FullyDecoded), QStringLiteral("a&b c@x.org?#"));
    const QUrlQuery query(url);
    EXPECT_EQ(query.queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded),
              QStringLiteral("Datei von DL1ABC/P"));
    Setups().GlobCall_.assign("");
}

// "Send by email" from the preview, both ways the question offers, with a mail program
// that starts and with none: the notice about pasting comes only once the mail window
// was started; a mail no program takes is told with its address.
TEST_F(ToolDialogs, MemoMailSaysWhenNoMailProgramCouldBeStarted) {
    zv::texttable::setEntriesForTest({}); // the program's own table
    zvtest::TempDir dir;
    // Registry folders are moved into the temporary directory for this test, so the run neither
    // reads nor changes the user's own settings.
    zv::registry::setFolders((dir.path() / "hkcu").string(), (dir.path() / "hklm").string());
    Setups().GlobCall_.assign("DL1ABC");
    struct Fall {
        bool mitDatei; // the answer to the question how to send
        bool startet;  // whether a mail program takes the address
    };
    // All four combinations of the answer to the second question and the success of the mail
    // program.
    for (const Fall& f : {Fall{true, true}, Fall{true, false}, Fall{false, true}, Fall{false, false}}) {
        SCOPED_TRACE(testing::Message() << "with file " << f.mitDatei << ", starts " << f.startet);
        // The shell and the messages are shared by the four runs, and the counts below are meant
        // per run.
        zvtest::shell().clear();
        zvtest::shell().result = f.startet;
        zvtest::messages().seen.clear();
        const std::string ziel = zv::paths::fromFs(dir.path() / "elog.txt");
        zvtest::fileDialogs().expectFile(ziel);
        zvtest::messages().expect(MessageKind::Question, true, "Send file by email?");
        zvtest::messages().expect(MessageKind::Question, f.mitDatei, "mail program opens a new mail");
        // At most one message follows the two questions: the error when nothing started, the
        // notice about pasting when the file goes along and the program started. Sending without
        // the file and with a started program ends silently.
        if (!f.startet)
            zvtest::messages().expect(MessageKind::Error, false, "No mail program could be started for dl1abc@darc.de.");
        else if (f.mitDatei)
            zvtest::messages().expect(MessageKind::Continue, true, "Paste the file into the new mail");
        whenModal([](QWidget* w) {
            whenModal(
                [](QWidget* z) {
                    QTest::keyClicks(control<QLineEdit>(z, "eZeile"), QStringLiteral("dl1abc@darc.de"));
                    klick(z, "btnOK");
                },
                w);
            klick(w, "bkEMailVo4");
            klick(w, "btnAbbrechen");
        });
        std::vector<std::string> zeilen{"QSO 1"};
        std::string text;
        EXPECT_FALSE(ToolsFkt().EingabeMemo("E-Log", &zeilen, text, "", true, false, true, "", nullptr, ""));
        // The address is handed to the shell in all four runs; only the shell's answer differs.
        ASSERT_EQ(zvtest::shell().urls.size(), 1u);
        // Searching backwards from position 0 can only match at the start, so this tests the
        // beginning of the address; the subject after it is left open.
        EXPECT_EQ(zvtest::shell().urls[0].rfind("mailto:dl1abc@darc.de?", 0), 0u) << zvtest::shell().urls[0];
        // Two questions, plus one message in each case except a started program without the file.
        EXPECT_EQ(zvtest::messages().seen.size(), f.startet && !f.mitDatei ? 2u : 3u);
        // The question names what this system does: it opens the mail program.
        ASSERT_GE(zvtest::messages().seen.size(), 2u);
        EXPECT_EQ(zvtest::messages().seen[1].heading, "Open your mail program with the file?");
    }
    Setups().GlobCall_.assign("");
    zv::registry::resetFolders();
}

TEST_F(ToolDialogs, MemoSaveAndMailButtonsSayWhatTheyDoOnOneLineEach) {
    zv::texttable::setEntriesForTest({}); // the program's own table
    whenModal([](QWidget* w) {
        for (const auto& [name, caption] : {std::pair<const char*, const char*>{"btnSpeichernVo4", "Save as file"},
                                            std::pair<const char*, const char*>{"bkEMailVo4", "Send by email"}}) {
            QPushButton* b = control<QPushButton>(w, name);
            EXPECT_EQ(b->text(), QString::fromLatin1(caption)) << name;
            // The text has to be narrower than the button in the font actually used, so a longer
            // caption or a smaller button fails here.
            EXPECT_LT(b->fontMetrics().horizontalAdvance(b->text()), b->width()) << name;
        }
        w->grab().toImage().save(QDir::tempPath() + QStringLiteral("/tooldialogs_memo_knoepfe.png"));
        klick(w, "btnAbbrechen");
    });
    std::vector<std::string> zeilen{"QSO 1"};
    std::string text;
    EXPECT_FALSE(ToolsFkt().EingabeMemo("Notiz", &zeilen, text, "", true, true, true, "", nullptr, ""));
}

TEST_F(ToolDialogs, MemoKeepsTheOldFileWholeAndStaysOpenWhenOkCannotWrite) {
    zvtest::TempDir dir;
    const std::filesystem::path p = dir.path() / "notiz.txt";
    schreibe(p, "alt\r\n");
    // Stands in for a full disk: every write through the file layer fails with ENOSPC until the
    // function is taken out again.
    zv::files::setWriteFunction([](int, const char*, std::size_t) -> long {
        errno = ENOSPC;
        return -1;
    });
    zvtest::messages().expect(MessageKind::Error, false, "notiz.txt");
    whenModal([](QWidget* w) {
        QPlainTextEdit* r = control<QPlainTextEdit>(w, "richedit1");
        QTest::keyClicks(r, QStringLiteral("neu "));
        // OK fails to write, reports the error with the file's name and leaves the memo open, so
        // the typed text is not lost. Only the cancel further down ends the dialog.
        klick(w, "btnEndevo4");
        EXPECT_TRUE(w->isVisible());
        w->grab().toImage().save(QDir::tempPath() + QStringLiteral("/tooldialogs_memo.png"));
        klick(w, "btnAbbrechen");
    });
    std::string text;
    const bool ok = ToolsFkt().EingabeMemo("Notiz", nullptr, text, zv::paths::fromFs(p), true, true, true, "",
                                           nullptr, "Bitte beachten: nur ein Beispiel");
    // Taken out directly after the call, so that the failing write does not reach later tests.
    zv::files::setWriteFunction(nullptr);
    EXPECT_FALSE(ok);
    // The old content is complete, so the failed attempt must not have emptied or partly
    // overwritten the file.
    EXPECT_EQ(lies(p), "alt\r\n");
}

TEST_F(ToolDialogs, MemoPrintThatCannotWriteItsTemporaryCopySaysSoAndPrintsNothing) {
    zv::files::setWriteFunction([](int, const char*, std::size_t) -> long {
        errno = ENOSPC;
        return -1;
    });
    // Printing goes through a temporary copy; the expected message names that copy, not a file of
    // the user.
    zvtest::messages().expect(MessageKind::Error, false, "MEMO.TMP");
    whenModal([](QWidget* w) {
        // No print dialog follows the error: the next modal window would be unexpected.
        klick(w, "btndruckvo4");
        EXPECT_TRUE(w->isVisible());
        klick(w, "btnAbbrechen");
    });
    std::vector<std::string> zeilen{"eins"};
    std::string text = "eins";
    EXPECT_FALSE(ToolsFkt().EingabeMemo("Notiz", &zeilen, text, "", false, true, false, "", nullptr, ""));
    zv::files::setWriteFunction(nullptr);
}

} // namespace

// ---- memo print ------------------------------------------------------------------

namespace {

// Runs a program to its end; false when it is missing or fails.
bool programm(const QString& name, const QStringList& args) {
    // Checked first so that a missing tool gives a plain false without a start attempt.
    if (QStandardPaths::findExecutable(name).isEmpty()) return false;
    QProcess p;
    p.start(name, args);
    // The wait is bounded, so a hanging program gives false instead of blocking the run; the
    // process object ends it when it goes out of scope. A crash and a non-zero exit code count as
    // failures too.
    return p.waitForFinished(zvtest::kHangGuardMs) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// The memo margins of the settings block (left at 2626, top at 2630, in mm), restored
// after the test.
struct MemoRaender {
    // Points into the live settings, not at a copy, so the printing code sees the margins written
    // here.
    std::uint8_t* block = Setups().getWeitere()->DruckdialogEinstellung;
    std::uint8_t alt[8];
    MemoRaender(std::int16_t links, std::int16_t oben) {
        // Eight bytes from 2626 cover both 16-bit margins, at 2626 and 2630, and the bytes between
        // them. They have to be saved before the two writes below.
        std::memcpy(alt, block + 2626, sizeof alt);
        std::memcpy(block + 2626, &links, 2);
        std::memcpy(block + 2630, &oben, 2);
    }
    ~MemoRaender() { std::memcpy(block + 2626, alt, sizeof alt); }
};

} // namespace

// The same text is printed twice: the cancelled run must leave no file, so the PDF measured
// afterwards can only come from the confirmed one.
TEST_F(ToolDialogs, MemoPrintStartsTheFirstLineAtTheStoredMarginsAndACancelPrintsNothing) {
    zvtest::TempDir dir;
    const std::filesystem::path pdf = dir.path() / "memo.pdf";
    zv::vcl::QtPrinter drucker;
    drucker.setPdfOutput(pdf.string(), 600);
    zv::print::install(&drucker);
    // Left 25 mm and top 30 mm differ, so margins that were swapped would be noticed.
    MemoRaender raender(25, 30);

    whenModal([](QWidget* w) { klick(w, "btnAbbrechen"); });
    ToolsMemoFkt().Drucke({"ERSTE Zeile", "zweite Zeile"}, "memo");
    EXPECT_FALSE(std::filesystem::exists(pdf));

    whenModal([](QWidget* w) { klick(w, "btnEndevo4"); });
    ToolsMemoFkt().Drucke({"ERSTE Zeile", "zweite Zeile"}, "memo");
    // The printer is a local object and is taken out before the checks, since a failing ASSERT
    // leaves the test early.
    zv::print::install(nullptr);
    ASSERT_TRUE(std::filesystem::exists(pdf));

    const std::filesystem::path box = dir.path() / "memo.html";
    // With -bbox the tool writes an HTML file that gives each word with its bounding box in
    // points, measured from the top left of the page.
    ASSERT_TRUE(programm(QStringLiteral("pdftotext"),
                         {QStringLiteral("-bbox"), QString::fromStdString(pdf.string()),
                          QString::fromStdString(box.string())}))
        << "pdftotext missing or failed";
    std::ifstream in(box);
    const std::string html((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::size_t wort = html.find(">ERSTE<");
    ASSERT_NE(wort, std::string::npos) << html.substr(0, 2000);
    // Searches backwards from the word, so it finds the attribute in the tag just before "ERSTE"
    // and not that of another word. The number conversion stops at the closing quote.
    auto wert = [&](const char* name) {
        const std::size_t p = html.rfind(name, wort);
        return std::stod(html.substr(p + std::strlen(name)));
    };
    // Points to millimetres: 25.4 / 72. The printable area of the PDF is the whole sheet.
    const double mmProPunkt = 25.4 / 72.0;
    // An xMin of about 70.87 points gives 70.87 * 25.4 / 72 = 25.0 mm. The tolerance of 1 mm
    // allows for the word's box not starting exactly at the margin.
    EXPECT_NEAR(wert("xMin=\"") * mmProPunkt, 25.0, 1.0);
    EXPECT_NEAR(wert("yMin=\"") * mmProPunkt, 30.0, 1.0);
}

TEST_F(ToolDialogs, MemoPrintIntoAFileThatCannotBeWrittenSaysSoAndWritesNothing) {
    zvtest::TempDir dir;
    // The directory "fehlt" is never created, so the output file cannot be opened.
    const std::filesystem::path pdf = dir.path() / "fehlt" / "memo.pdf";
    zv::vcl::QtPrinter drucker;
    drucker.setPdfOutput(pdf.string(), 600);
    zv::print::install(&drucker);
    zvtest::messages().expect(MessageKind::Error, false, "Der Druck konnte nicht begonnen werden");
    // The settings are confirmed, so the missing file is the result of the failed start and not of
    // a cancel.
    whenModal([](QWidget* w) { klick(w, "btnEndevo4"); });
    ToolsMemoFkt().Drucke({"ERSTE Zeile"}, "memo");
    zv::print::install(nullptr);
    EXPECT_FALSE(std::filesystem::exists(pdf));
}
