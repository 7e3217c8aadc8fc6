// The configuration dialog with its print menu, its failed save and two exports, with
// every text it passes through the text table recorded: what has no English twin fails
// the test, listed in the table's form.
#include "kit/qt_message_dialogs.h"
#include "konfig_fixture.h"
#include "support/modal_driver.h"
#include "untranslated_check.h"

#include <QWidget>

#include <cstdlib>

using namespace konfigtest;

TEST_F(Konfig, ConfigurationDialogItsMenuAndExportsSpeakEnglish) {
    // "lfrage" stands in the message window's design until its text replaces it; "ADI"
    // ends the export file's name.
    apptest::Unuebersetzt rest({"Sprint", "Erika Muster", "Hauptstr", "Musterstadt", "IC-9700", "lfrage", "ADI"});
    TContestKopf k{};
    k.Teilnahmeart = 1;
    lege('j', k);
    auto f = oeffne('j', 1, true);
    f->Show();
    f->MenueZeigen = false;
    // ZV_KEEP_KONFIG_PNG names a file for a picture of the dialog.
    if (const char* png = std::getenv("ZV_KEEP_KONFIG_PNG")) f->Widget()->grab().save(QString::fromUtf8(png));
    // Without a name the save is refused with a warning, and the menu is switched.
    zvtest::messages().expect(MessageKind::Warning);
    f->btnDruckClick();
    f->eName->SetValue("Sprint");
    f->eCall_->SetValue("N0CALL");
    f->memogroupzusatz3->Lines().Assign({"IC-9700"});
    // The E-log cover sheet with its notice before the save dialog; the E-log list also
    // with the notice that the file was written.
    zvtest::messages().expect(MessageKind::Notice);
    zvtest::fileDialogs().expectFile(dir.file("export.sum"));
    f->DruckELogDeckblatt->Click();
    zvtest::messages().expect(MessageKind::Notice);
    zvtest::messages().expect(MessageKind::Notice, false, "File was created");
    zvtest::fileDialogs().expectFile(dir.file("export.txt"));
    f->DruckELogListe->Click();
    // The ADIF export asks and warns first, in the message windows themselves; its save
    // dialog is cancelled.
    zv::kit::QtMessageDialogs fenster;
    zv::seams::install(&fenster);
    zvtest::Watchdog wache;
    int gezeigt = 0;
    zvtest::whenModal([&](QWidget* hinweis) {
        rest.fenster(hinweis);
        ++gezeigt;
        zvtest::whenModal(
            [&](QWidget* zweiter) {
                rest.fenster(zweiter);
                ++gezeigt;
                zweiter->close();
            },
            hinweis);
        QTest::mouseClick(hinweis->findChild<QWidget*>(QStringLiteral("zvBitBtn1")), Qt::LeftButton);
    });
    zvtest::fileDialogs().expectFile(std::nullopt);
    f->DruckADIF->Click();
    zv::seams::install(&zvtest::messages());
    EXPECT_EQ(gezeigt, 2);
    f.reset();
    EXPECT_TRUE(rest.deutsch().empty()) << rest.liste();
}
