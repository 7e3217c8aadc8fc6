// The Qt implementations of the file-dialog, shell, progress and beep seams.
#include "base/texttable.h"
#include "kit/progress_window.h"
#include "platform/vcl/desktop_services.h"
#include "kit/qt_seams.h"
#include "platform/vcl/desktop_shell.h"
#include "platform/vcl/dialogs.h"
#include "support/modal_driver.h"
#include "support/seam_guard.h"
#include "support/temp_dir.h"

#include <QFileDialog>
#include <QFontDialog>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace zvtest;

// The filter string alternates label and pattern between bars. Each pair becomes one Qt entry,
// "label (pattern)", entries are joined with ";;", and a semicolon inside a pattern turns into a
// blank: "Logs|*.log;*.txt" gives "Logs (*.log *.txt)".
TEST(FileDialogs, FilterBecomesQtForm) {
    using zv::vcl::FilterToQt;
    EXPECT_EQ(FilterToQt("ADIF-Dateien|*.adi|Alle Dateien|*.*"), "ADIF-Dateien (*.adi);;Alle Dateien (*.*)");
    EXPECT_EQ(FilterToQt("Logs|*.log;*.txt"), "Logs (*.log *.txt)");
    // A label with no pattern behind it gets "*", so the entry still matches files.
    EXPECT_EQ(FilterToQt("Nur Text"), "Nur Text (*)");
    // With an empty label the pattern itself serves as the label, so the user has something to
    // read in the list.
    EXPECT_EQ(FilterToQt("|*.csv"), "*.csv (*.csv)");
    EXPECT_EQ(FilterToQt(""), "");
}

// The dialog calls return only after the dialog is closed, so each whenModal handler has to be set
// up before the call it answers. The same request is used twice for opening, once accepted and
// once cancelled.
TEST(FileDialogs, OpenSaveAndFolderAnswerTheChoice) {
    zv::kit::InitKit();
    Watchdog watchdog;
    zvtest::TempDir dir;
    std::string file = dir.write("log.adi", "x");
    zv::vcl::QtFileDialogs dialogs;

    zv::seams::FileDialogRequest open;
    open.title = "Log öffnen";
    open.initialDir = dir.file("");
    open.filter = "ADIF|*.adi";
    whenModal([&](QWidget* w) {
        auto* d = qobject_cast<QFileDialog*>(w);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->windowTitle(), q("Log öffnen"));
        EXPECT_EQ(d->nameFilters(), QStringList{QStringLiteral("ADIF (*.adi)")});
        d->selectFile(QString::fromStdString((dir.path() / "log.adi").string()));
        // QFileDialog declares accept as protected while QDialog has it public. The cast makes the
        // call legal, and as accept is virtual the file dialog's own version still runs.
        static_cast<QDialog*>(d)->accept();
    });
    std::string chosen;
    EXPECT_TRUE(dialogs.fileDialog(open, chosen));
    EXPECT_EQ(chosen, file);

    whenModal([](QWidget* w) { qobject_cast<QDialog*>(w)->reject(); });
    // Emptied first, so that the name chosen before cannot be taken for an answer of the cancelled
    // dialog.
    chosen.clear();
    EXPECT_FALSE(dialogs.fileDialog(open, chosen));
    EXPECT_EQ(chosen, "");

    zv::seams::FileDialogRequest save;
    save.open = false;
    save.initialDir = dir.file("");
    save.defaultExt = "adi";
    // A Windows path whose folder does not exist here: just the last part, "neu", may survive.
    // Joined with initialDir and the default extension it gives neu.adi in the temp folder. The
    // handler selects nothing itself, so the answer comes from the request alone.
    save.fileName = "C:\\irgendwo\\neu";
    whenModal([](QWidget* w) {
        auto* d = qobject_cast<QFileDialog*>(w);
        EXPECT_EQ(d->defaultSuffix(), QStringLiteral("adi"));
        static_cast<QDialog*>(d)->accept();
    });
    EXPECT_TRUE(dialogs.fileDialog(save, chosen));
    EXPECT_EQ(chosen, dir.file("neu.adi"));

    // Created before the dialog runs, since a QFileDialog in Directory mode accepts an existing
    // folder.
    std::filesystem::create_directory(dir.path() / "sub");
    zv::seams::FolderDialogRequest folder;
    folder.caption = "Ordner";
    folder.directory = dir.file("");
    whenModal([&](QWidget* w) {
        auto* d = qobject_cast<QFileDialog*>(w);
        EXPECT_EQ(d->fileMode(), QFileDialog::Directory);
        d->selectFile(QString::fromStdString((dir.path() / "sub").string()));
        static_cast<QDialog*>(d)->accept();
    });
    EXPECT_TRUE(dialogs.folderDialog(folder, chosen));
    EXPECT_EQ(chosen, dir.file("sub"));
}

// The font is both input and output of chooseFont: it sets the dialog's starting font and is
// overwritten when the choice is accepted.
TEST(FontDialog, StartsWithTheGivenFontAndAnswersTheChoiceKeepingTheColour) {
    zv::kit::InitKit();
    Watchdog watchdog;
    zv::vcl::QtFontDialog dialog;
    zv::print::Font font;
    font.name = "DejaVu Sans";
    font.size = 9;
    // A QFont carries no colour, so the dialog cannot hand one back. This value has to come
    // through the accepted choice unchanged.
    font.color = 0x0000FF;
    whenModal([](QWidget* w) {
        auto* d = qobject_cast<QFontDialog*>(w);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->currentFont().pointSize(), 9);
        QFont f(QStringLiteral("DejaVu Sans Mono"), 14);
        f.setBold(true);
        d->setCurrentFont(f);
        d->accept();
    });
    ASSERT_TRUE(dialog.chooseFont(font));
    EXPECT_EQ(font.name, "DejaVu Sans Mono");
    EXPECT_EQ(font.size, 14);
    EXPECT_TRUE(font.style.bold);
    EXPECT_FALSE(font.style.italic);
    EXPECT_EQ(font.color, 0x0000FFu);

    // A cancel leaves the font as it was.
    whenModal([](QWidget* w) { qobject_cast<QDialog*>(w)->reject(); });
    // Copied after the accepted choice, so the cancel is measured against the bold 14 point font
    // and not against the one the test began with.
    const zv::print::Font vorher = font;
    EXPECT_FALSE(dialog.chooseFont(font));
    EXPECT_EQ(font, vorher);
}

// Each call here has to answer false. The addresses cover foreign schemes, a bare program name, a
// path, a scheme without a host, a blank inside the host and the empty string.
TEST(Shell, RefusesWhatIsNoWebOrMailAddressAndProgramsAsDocuments) {
    zv::vcl::QtShell shell;
    for (const char* url : {"file:///etc/passwd", "javascript:alert(1)", "ftp://example.org", "notepad.exe",
                            "/usr/bin/xterm", "http://", "https://exa mple.org", ""})
        EXPECT_FALSE(shell.openUrl(url)) << url;

    zvtest::TempDir dir;
    std::string script = dir.write("start.sh", "#!/bin/sh\n");
    // Neither name nor content marks this file as a program; the execute bits set by the chmod
    // below do. The script above gets no such chmod and has to be refused all the same.
    std::string program = dir.write("programm", "x");
    ::chmod((dir.path() / "programm").c_str(), 0755);
    EXPECT_FALSE(shell.openDocument(script));
    EXPECT_FALSE(shell.openDocument(program));
    EXPECT_FALSE(shell.openDocument(dir.file("fehlt.pdf")));
    EXPECT_FALSE(shell.composeMail("", "Betreff", "Text", ""));
    // The recipient is valid here, so the missing attachment alone must stop the mail; it is not
    // sent off without the file.
    EXPECT_FALSE(shell.composeMail("dl1abc@example.org", "Log", "", dir.file("fehlt.adi")));
}

namespace {

// Finds the progress window by its object name among the visible top-level widgets, or returns
// null. The tests use it both ways: to reach the window after open and to show that it is gone
// after the reset.
QWidget* progressWindow() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QStringLiteral("FortschrittWinForm") && w->isVisible()) return w;
    return nullptr;
}

} // namespace

TEST(ProgressWindow, ShowsLineAndBarAndReportsCancel) {
    zv::kit::InitKit();
    zv::kit::QtProgress progress;
    zv::seams::ProgressRequest request;
    request.caption = "Import";
    request.line = "Lese Datei";
    request.max = 50;
    request.withCancel = true;
    auto window = progress.open(request);
    QWidget* w = progressWindow();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Import"));
    EXPECT_TRUE(w->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(w->size(), QSize(389, 145 - 73));
    auto* bar = child<QProgressBar>(w, "fortschritt");
    auto* cancel = child<QPushButton>(w, "Button1");
    EXPECT_TRUE(cancel->isVisible());
    // QRect::right() is left + width - 1, so the 1 is added to get the real edge. With the cancel
    // button showing, the bar has to end at 296.
    EXPECT_EQ(bar->geometry().right() + 1, 304 - 8);

    // Starts as true, so the false below proves that update writes the flag and does not merely
    // leave it alone.
    bool abort = true;
    // The last argument is a new maximum; 0 keeps the 50 from the request.
    window->update("Satz 10", 10, abort, 0);
    EXPECT_FALSE(abort);
    EXPECT_EQ(child<QLabel>(w, "lfortschritt")->text(), QStringLiteral("Satz 10"));
    EXPECT_EQ(bar->value(), 10);
    EXPECT_EQ(bar->maximum(), 50);
    // Position 0 leaves the bar; a new maximum replaces the old one.
    window->update("", 0, abort, 80);
    EXPECT_EQ(bar->value(), 10);
    EXPECT_EQ(bar->maximum(), 80);

    // The click does not reach the caller by itself. The window remembers it and the next update
    // reports it through abort.
    QTest::mouseClick(cancel, Qt::LeftButton);
    window->update("Satz 11", 11, abort, 0);
    EXPECT_TRUE(abort);
    // Releasing the object that open returned closes the window. The pointers w, bar and cancel
    // must not be used from here on.
    window.reset();
    EXPECT_EQ(progressWindow(), nullptr);
}

TEST(ProgressWindow, WithoutCancelTheBarTakesTheWholeWidth) {
    zv::kit::InitKit();
    zv::kit::QtProgress progress;
    zv::seams::ProgressRequest request;
    request.line = "Migration";
    auto window = progress.open(request);
    QWidget* w = progressWindow();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), q(TextUebersetzen("Fortschritt"))); // the designed caption
    EXPECT_FALSE(child<QPushButton>(w, "Button1")->isVisible());
    // Out of a window width of 389 this leaves 20 beside the bar, whereas with a cancel button the
    // bar ends at 296.
    EXPECT_EQ(child<QProgressBar>(w, "fortschritt")->width(), 369);
    bool abort = true;
    window->update("Tabelle 2", 3, abort, 0);
    EXPECT_FALSE(abort);
}

// Three states follow one another and the order matters: the counting beeper, no beeper at all,
// then the program's own. The counter has to stand at 0 when the test begins.
TEST(Beep, TheQtSeamsSoundTheDesktopBeepAndTestsCountIt) {
    // Under the tests the installed beeper counts.
    zv::seams::beeper().beep();
    EXPECT_EQ(zvtest::beeper().beeps, 1);
    // Without one installed, a beep is reported as a seam nobody installed.
    zv::seams::install(static_cast<zv::seams::Beeper*>(nullptr));
    std::vector<std::string> gemeldet;
    // beeper() can still be called with nothing installed; the beep then goes to this handler with
    // the name of the seam.
    zv::seams::setMissingHandler([&gemeldet](const std::string& w) { gemeldet.push_back(w); });
    zv::seams::beeper().beep();
    EXPECT_EQ(gemeldet, std::vector<std::string>{"message beep"});
    // The program's seams beep through the desktop (offscreen: nothing to hear).
    zv::kit::installQtSeams();
    ASSERT_NE(dynamic_cast<zv::vcl::QtBeeper*>(&zv::seams::beeper()), nullptr);
    zv::seams::beeper().beep();
    // Still 1 from the first beep: neither the missing beeper nor the desktop one reached the
    // counter.
    EXPECT_EQ(zvtest::beeper().beeps, 1);
}
