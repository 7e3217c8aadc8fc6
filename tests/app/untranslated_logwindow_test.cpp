// The log window in entry and list mode, with every text it passes through the text table
// recorded: what has no English twin fails the test, listed in the table's form.
#include "support/modal_driver.h"
#include "logwindow_entry_fixture.h"
#include "untranslated_check.h"

#include <cstdlib>

using namespace apptest;

TEST_F(LogFensterEingabe, LogWindowInEntryAndListModeSpeaksEnglish) {
    Unuebersetzt rest({"Sprint"});
    fenster('j', [](TContestKopf& k) {
        k.aktRSTs = 0;
        k.aktRSTr = 0;
    });
    for (auto [call, loc] : {std::pair{"DL1ABC", "JO62QM"}, std::pair{"F4ABC", "JN18EU"}}) {
        tippe(call);
        tippe(loc);
    }
    ASSERT_EQ(gespeichert().size(), 2u);
    // ZV_KEEP_LOG_PNG names a file for a picture of the window in entry mode.
    if (const char* png = std::getenv("ZV_KEEP_LOG_PNG")) {
        w->SetBounds(0, 0, 1100, 760);
        w->Widget()->grab().save(QString::fromUtf8(png));
    }
    // Into the list; the change button opens the QSO edit, which is left with Esc.
    w->Brow->getBrowGrid()->Widget()->setFocus();
    QApplication::processEvents();
    zvtest::whenModal([](QWidget* d) { QTest::keyClick(d, Qt::Key_Escape); });
    w->btnAendern->Click();
    zvtest::whenModal([](QWidget* d) { QTest::keyClick(d, Qt::Key_Escape); });
    w->btnKorrektura->Click();
    EXPECT_TRUE(rest.deutsch().empty()) << rest.liste();
}
