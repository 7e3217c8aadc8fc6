// The main window, the configuration dialog of a new logbook and its log window, with
// every text they pass through the text table recorded: what has no English twin fails
// the test, listed in the table's form.
#include "app/contestlogstd.h"
#include "support/modal_driver.h"
#include "mainwindow_fixture.h"
#include "program_road_fenster.h"
#include "untranslated_check.h"

#include <QTest>
#include <QWidget>

using namespace apptest;
using zv::seams::MessageKind;

TEST_F(HauptFensterTest, NewLogbookRoadSpeaksEnglish) {
    const auto pf = FensterMitKonfiguration();
    InstalliereContestFenster(pf.get());
    Unuebersetzt rest({"Sprint", "Berlin", "IC-9700"});
    zvtest::messages().expect(MessageKind::Notice); // the version notice
    zvtest::whenModal([&](QWidget* w) {
        // A start with empty fields is refused with a warning.
        zvtest::messages().expect(MessageKind::Warning);
        QTest::mouseClick(w->findChild<QWidget*>(QStringLiteral("btnstart")), Qt::LeftButton);
        FuelleKonfiguration(w, "JO62QM", "DL1ABC");
        zvtest::whenModal([&](QWidget*) {
            ASSERT_NE(ContestLogStd, nullptr);
            zvtest::whenModal([&](QWidget* k) {
                QTest::mouseClick(k->findChild<QWidget*>(QStringLiteral("btnOK")), Qt::LeftButton);
            });
            ContestLogStd->Close();
        });
        QTest::mouseClick(w->findChild<QWidget*>(QStringLiteral("btnstart")), Qt::LeftButton);
    });
    oeffne();
    ASSERT_EQ(zeilen().size(), 1u);
    zvtest::messages().expect(MessageKind::Question, true);
    zvtest::messages().expect(MessageKind::Question, true);
    haupt->btnLoeschenClick();
    haupt.reset();
    InstalliereContestFenster(nullptr);
    EXPECT_TRUE(rest.deutsch().empty()) << rest.liste();
}
