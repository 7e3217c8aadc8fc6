// The road a new user takes through the program's real windows: the first start on an
// empty folder, a new logbook named in the configuration dialog, its log window over the
// hidden main window, the configuration at the end, the list that shows the logbook, and
// its deletion.
#include "app/contestlogstd.h"
#include "kit/modal_driver.h"
#include "mainwindow_fixture.h"
#include "program_road_fenster.h"

#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>
#include <QTextEdit>
#include <QWidget>

#include <cstdlib>

using namespace apptest;
using zv::seams::MessageKind;

namespace {

void klicke(QWidget* w) {
    ASSERT_NE(w, nullptr);
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, QPoint(6, w->height() / 2));
}

QRadioButton* knopfMitText(QWidget* w, const QString& text) {
    for (QRadioButton* r : w->findChildren<QRadioButton*>())
        if (r->text().startsWith(text)) return r;
    return nullptr;
}

} // namespace

TEST_F(HauptFensterTest, NewUserRoadThroughTheConfigurationDialogAndTheLogWindow) {
    const auto pf = FensterMitKonfiguration();
    InstalliereContestFenster(pf.get());
    bool logOffen = false, hauptVersteckt = false, ende = false;
    zvtest::messages().expect(MessageKind::Notice); // the version notice
    kittest::whenModal([&](QWidget* w) {
        // The required fields: name, postcode and town, the own locator (the sprint's exchange) and call.
        for (const auto& [feld, text] : {std::pair{"eName", "Sprint"}, std::pair{"ePLZ", "12345"},
                                         std::pair{"eOrt", "Berlin"}, std::pair{"eLoc", "JO62QM"},
                                         std::pair{"eCall_", "DL1ABC"}}) {
            auto* e = w->findChild<QWidget*>(QString::fromLatin1(feld));
            ASSERT_NE(e, nullptr) << feld;
            e->setFocus();
            QTest::keyClicks(e, QString::fromLatin1(text));
        }
        if (auto* memo = w->findChild<QPlainTextEdit*>(QStringLiteral("memogroupzusatz3")))
            memo->setPlainText(QStringLiteral("IC-9700"));
        else if (auto* memoText = w->findChild<QTextEdit*>(QStringLiteral("memogroupzusatz3")))
            memoText->setPlainText(QStringLiteral("IC-9700"));
        QWidget* gruppe = w->findChild<QWidget*>(QStringLiteral("eteilnahmeart"));
        ASSERT_NE(gruppe, nullptr);
        klicke(knopfMitText(gruppe, QStringLiteral("QRP")));
        klicke(w->findChild<QRadioButton*>(QStringLiteral("rZeitUTC")));
        // The log window opens over the hidden main window; closed, the configuration
        // opens in end mode and is closed with its OK button.
        kittest::whenModal([&](QWidget*) {
            logOffen = ContestLogStd != nullptr;
            ASSERT_TRUE(logOffen);
            hauptVersteckt = ContestBrow && !ContestBrow->Visible();
            kittest::whenModal([&](QWidget* k) {
                ende = true;
                QTest::mouseClick(k->findChild<QWidget*>(QStringLiteral("btnOK")), Qt::LeftButton);
            });
            ContestLogStd->Close();
        });
        QTest::mouseClick(w->findChild<QWidget*>(QStringLiteral("btnstart")), Qt::LeftButton);
    });
    oeffne();
    EXPECT_TRUE(logOffen);
    EXPECT_TRUE(hauptVersteckt);
    EXPECT_TRUE(ende);
    EXPECT_TRUE(haupt->Visible());
    const auto z = zeilen();
    ASSERT_EQ(z.size(), 1u);
    EXPECT_EQ(z[0], "Sprint|2012-08-12|2012-08-13|");
    if (const char* png = std::getenv("ZV_KEEP_ROAD_PNG")) {
        haupt->Widget()->repaint();
        haupt->Widget()->grab().save(QString::fromUtf8(png));
    }

    // Deleted with the delete button and its two questions, the list is empty again.
    zvtest::messages().expect(MessageKind::Question, true, "Logbook Sprint - delete?");
    zvtest::messages().expect(MessageKind::Question, true, "Complete logbook Sprint - delete irretrievably?");
    haupt->btnLoeschenClick();
    EXPECT_TRUE(zeilen().empty());
    EXPECT_FALSE(haupt->Brow->iAktueller());
    haupt.reset();
    InstalliereContestFenster(nullptr);
}
