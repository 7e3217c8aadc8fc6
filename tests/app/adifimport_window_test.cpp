// The window of the ADIF import dialog driven offscreen: the file choice fills the left
// list, a field dragged with the mouse onto an entry of the right list is assigned there
// and enables "Start", and the dialog run modally by the controller answers as pressed.
#include "app/contestadifimport.h"
#include "app/contestadifimportform.h"
#include "platform/cp1252.h"
#include "support/modal_driver.h"
#include "support/seam_guard.h"
#include "support/temp_dir.h"

#include <QApplication>
#include <QImage>
#include <QListWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

namespace {

// Returns the entries by value as plain strings, so a whole list can be compared in one
// expectation and a later drag does not change an earlier result.
std::vector<std::string> eintraege(zv::vcl::TListBox* l) { return l->Items().Lines(); }

// The cast is unchecked: it holds only as long as the wrapper's widget really is a QListWidget.
QListWidget* liste(zv::vcl::TListBox* l) { return static_cast<QListWidget*>(l->Widget()); }

// The centre of line `zeile` of a list, in the coordinates of its viewport.
QPoint zeilenMitte(zv::vcl::TListBox* l, int zeile) {
    // `zeile` must be an existing row, since item() gives null beyond the end. The row must also
    // be scrolled into view for a click at this point to hit it.
    QListWidget* w = liste(l);
    return w->visualItemRect(w->item(zeile)).center();
}

// googletest builds a new fixture for each test, so the controller, the model and the file start
// fresh every time.
struct AdifFenster : testing::Test {
    zvtest::TempDir dir{true};
    TContestAdifimportCtrl ctrl;
    TAdifZuordnung modell;
    std::string pfad;

    void SetUp() override {
        TContestRec rec;
        rec.RST2caption = "LOC";
        ctrl.Init(nullptr, rec);
        TContestAdifimportCtrlRec r;
        // These entries come after the fixed ones in the right list; LOC, the first of them, is
        // expected at row 8.
        r.rechtszusatz_ts = {"LOC", "SRX", "SRX_STRING", "STX", "STX_STRING"};
        modell.DatenInForm(r);
        pfad = dir.file("fremd.adi");
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // before a dialog reads it. Binary mode keeps "\r\n" as written. The number in each tag is
        // the length of its value, as in CALL:5 for ZZ1AA, and must be changed along with it.
        std::ofstream(pfad, std::ios::binary)
            << "<ADIF_VER:5>3.1.4 <EOH>\r\n"
               "<CALL:5>ZZ1AA <QSO_DATE:8>20210501 <TIME_ON:4>1234 <STX:3>013 <GRIDSQUARE:6>JO62QM <EOR>\r\n";
    }
};

TEST_F(AdifFenster, FileChoiceAndDragAssignAField) {
    auto form = zv::vcl::CreateForm<TContestAdifimportForm>(nullptr, ctrl, modell);
    form->DatenInForm();
    form->Show();
    EXPECT_FALSE(form->btnimportstart->Enabled());
    EXPECT_TRUE(eintraege(form->ListeLinks).empty());

    zvtest::fileDialogs().expectFile(pfad);
    QTest::mouseClick(form->btndatei->Widget(), Qt::LeftButton);
    // Fatal on mismatch, because the drags below address the fields by their row here: STX is row
    // 3.
    ASSERT_EQ(eintraege(form->ListeLinks),
              (std::vector<std::string>{"CALL", "QSO_DATE", "TIME_ON", "STX", "GRIDSQUARE"}));
    EXPECT_EQ(zvtest::fileDialogs().seenFiles.back().filter, "ADIF file (*.adi, *.adif)|*.ADI;*.ADIF");

    // STX pressed in the left list and released over RST_SENT in the right one.
    QWidget* links = liste(form->ListeLinks)->viewport();
    QWidget* rechts = liste(form->ListeRechtsLB)->viewport();
    const QPoint von = zeilenMitte(form->ListeLinks, 3);
    // The release goes to the left viewport, as the widget where a button was pressed keeps the
    // mouse until it is let go. The target row is therefore mapped from the right viewport through
    // global to left coordinates, and may lie outside the left list.
    const QPoint ziel = links->mapFromGlobal(rechts->mapToGlobal(zeilenMitte(form->ListeRechtsLB, 3)));
    QTest::mousePress(links, Qt::LeftButton, Qt::NoModifier, von);
    QTest::mouseRelease(links, Qt::LeftButton, Qt::NoModifier, ziel);
    EXPECT_EQ(eintraege(form->ListeRechtsLB)[3], "RST_SENT (STX)");
    EXPECT_EQ(eintraege(form->ListeLinks), (std::vector<std::string>{"CALL", "QSO_DATE", "TIME_ON", "GRIDSQUARE"}));
    EXPECT_TRUE(form->btnimportstart->Enabled());

    // GRIDSQUARE onto LOC; a second field onto RST_SENT changes nothing.
    const int loc = 8;
    ASSERT_EQ(eintraege(form->ListeRechtsLB)[loc], "LOC");
    // Row 3 is GRIDSQUARE now, because STX left the list when it was assigned.
    QTest::mousePress(links, Qt::LeftButton, Qt::NoModifier, zeilenMitte(form->ListeLinks, 3));
    QTest::mouseRelease(links, Qt::LeftButton, Qt::NoModifier,
                        links->mapFromGlobal(rechts->mapToGlobal(zeilenMitte(form->ListeRechtsLB, loc))));
    // CALL is dropped on the taken RST_SENT row: STX must stay there and CALL must remain on the
    // left.
    QTest::mousePress(links, Qt::LeftButton, Qt::NoModifier, zeilenMitte(form->ListeLinks, 0));
    QTest::mouseRelease(links, Qt::LeftButton, Qt::NoModifier, ziel);
    EXPECT_EQ(eintraege(form->ListeRechtsLB)[loc], "LOC (GRIDSQUARE)");
    EXPECT_EQ(eintraege(form->ListeRechtsLB)[3], "RST_SENT (STX)");
    EXPECT_EQ(eintraege(form->ListeLinks), (std::vector<std::string>{"CALL", "QSO_DATE", "TIME_ON"}));

    QTest::mouseClick(form->checkkeincheck->Widget(), Qt::LeftButton);
    // The click alone is not checked against the model; the flag is read from it after this call.
    form->DatenAusForm();
    EXPECT_TRUE(modell.keinCheck);

    // Saves a picture of the window to the path in the variable, if it is set; no expectation
    // depends on it.
    if (const char* png = std::getenv("ZV_KEEP_ADIF_PNG")) form->Widget()->grab().save(QString::fromUtf8(png));
}

TEST_F(AdifFenster, ModalRunAnswersStartOrCancel) {
    for (const bool start : {true, false}) {
        SCOPED_TRACE(start ? "Start" : "Escape");
        // Both passes share one controller, so the file data of the Start pass is dropped before
        // the Escape pass.
        ctrl.tsadifdatei.reset();
        zvtest::fileDialogs().expectFile(pfad);
        // Works the dialog once it is shown modally.
        zvtest::whenModal([start](QWidget* w) {
            // Only the bare widget is available here, so the controls are found by their Qt object
            // names, which must match these strings.
            auto* datei = w->findChild<QWidget*>(QStringLiteral("btndatei"));
            ASSERT_NE(datei, nullptr);
            QTest::mouseClick(datei, Qt::LeftButton);
            auto* links = w->findChild<QListWidget*>(QStringLiteral("ListeLinks"));
            auto* rechts = w->findChild<QListWidget*>(QStringLiteral("ListeRechtsLB"));
            ASSERT_TRUE(links && rechts);
            const QPoint von = links->visualItemRect(links->item(0)).center();
            const QPoint ziel = links->viewport()->mapFromGlobal(
                rechts->viewport()->mapToGlobal(rechts->visualItemRect(rechts->item(0)).center()));
            QTest::mousePress(links->viewport(), Qt::LeftButton, Qt::NoModifier, von);
            QTest::mouseRelease(links->viewport(), Qt::LeftButton, Qt::NoModifier, ziel);
            if (start) QTest::mouseClick(w->findChild<QWidget*>(QStringLiteral("btnimportstart")), Qt::LeftButton);
            else QTest::keyClick(w, Qt::Key_Escape);
        });
        EXPECT_EQ(ctrl.Execute(), start);
        if (start) {
            // An assigned entry reads target first, then the file's field in brackets; here row 0
            // was dropped on row 0, and both are CALL.
            EXPECT_EQ(ctrl.tsadiffelder.at(0), "CALL (CALL)");
        }
    }
}

} // namespace
