// The road a new user takes through the program's real windows: the first start on an
// empty folder, a new logbook named in the configuration dialog, its log window over the
// hidden main window, the configuration at the end, the list that shows the logbook, and
// its deletion. The journey then goes the same road through the program's own set-up:
// three QSOs typed, one deleted, every file of the kind written from the print menu and
// read back, the cover sheet printed into a PDF file, and the ADIF file imported into a
// second logbook through its log window's import button and the import dialog.
#include "app/contestlogstd.h"
#include "app/programstart.h"
#include "support/modal_driver.h"
#include "support/pdf_text.h"
#include "mainwindow_fixture.h"
#include "output/format_checks.h"
#include "platform/cp1252.h"
#include "platform/desktop_seams.h"
#include "platform/vcl/qt_printer.h"
#include "program_road_fenster.h"

#include <QApplication>
#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <QListWidget>
#include <QTest>
#include <QWidget>

#include <cstdlib>

using namespace apptest;
using zv::seams::MessageKind;

TEST_F(HauptFensterTest, NewUserRoadThroughTheConfigurationDialogAndTheLogWindow) {
    const auto pf = FensterMitKonfiguration();
    InstalliereContestFenster(pf.get());
    bool logOffen = false, hauptVersteckt = false, ende = false;
    zvtest::messages().expect(MessageKind::Notice); // the version notice
    zvtest::whenModal([&](QWidget* w) {
        FuelleKonfiguration(w, "JO62QM", "DL1ABC");
        // The log window opens over the hidden main window; closed, the configuration
        // opens in end mode and is closed with its OK button.
        zvtest::whenModal([&](QWidget*) {
            logOffen = ContestLogStd != nullptr;
            ASSERT_TRUE(logOffen);
            hauptVersteckt = ContestBrow && !ContestBrow->Visible();
            zvtest::whenModal([&](QWidget* k) {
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
    zvtest::messages().expect(MessageKind::Question, true, "Delete the logbook \"Sprint\"?");
    zvtest::messages().expect(MessageKind::Question, true,
                              "Delete the whole logbook \"Sprint\" with all its QSOs? This cannot be undone.");
    haupt->btnLoeschenClick();
    EXPECT_TRUE(zeilen().empty());
    EXPECT_FALSE(haupt->Brow->iAktueller());
    haupt.reset();
    InstalliereContestFenster(nullptr);
}

namespace {

// The platform's print dialog as the user answers it: "print to file" into the PDF named
// here (the desktop's dialog sets the printer so).
struct DruckInDatei : zv::seams::PrinterDialogs {
    std::string pdf;
    bool printSetupDialog(zv::print::Device&) override { return false; }
    bool printDialog(zv::print::Device& d) override {
        QPrinter& q = dynamic_cast<zv::vcl::QtPrinter&>(d).qprinter();
        q.setOutputFormat(QPrinter::PdfFormat);
        q.setOutputFileName(QString::fromStdString(pdf));
        return true;
    }
};

std::string lies(const std::string& pfad) {
    std::ifstream f(pfad, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// Chooses the n-th enabled item of the print menu that the button opens.
void MenuePunkt(QWidget* konfig, int n) {
    zvtest::whenShown<QWidget>([] { return QApplication::activePopupWidget(); },
                               [n](QWidget* menue) {
                                   for (int i = 0; i < n; ++i) QTest::keyClick(menue, Qt::Key_Down);
                                   QTest::keyClick(menue, Qt::Key_Return);
                               },
                               "the print menu");
    QTest::mouseClick(konfig->findChild<QWidget*>(QStringLiteral("btnDruck")), Qt::LeftButton);
}

// The points of a log's QSOs; calls gets "CALL" or, with mitLoc, "CALL LOCATOR" of each.
std::int32_t PunkteImLog(std::int32_t nr, std::vector<std::string>& calls, bool mitLoc = false) {
    std::int32_t summe = 0;
    TdbContest log(enumContest::eContestQSO, nr, eTreiberSQLite);
    for (bool ok = log.Erste(4, eDBLimitAll); ok; ok = log.Naechste(true, true)) {
        const TContLog q = log.getRecQSO();
        if (q.ZuBand != '\0') continue;
        summe += q.Pkt;
        calls.push_back(mitLoc ? q.CALL.str() + " " + q.LOC.str() : q.CALL.str());
    }
    return summe;
}

// In the import dialog: the file field `links` pressed in the left list and released over
// the log field `rechts` of the right one.
void ZieheFeld(QWidget* dialog, const QString& links, const QString& rechts) {
    auto* l = dialog->findChild<QListWidget*>(QStringLiteral("ListeLinks"));
    auto* r = dialog->findChild<QListWidget*>(QStringLiteral("ListeRechtsLB"));
    ASSERT_TRUE(l && r);
    const QList<QListWidgetItem*> von = l->findItems(links, Qt::MatchExactly);
    const QList<QListWidgetItem*> nach = r->findItems(rechts, Qt::MatchExactly);
    ASSERT_EQ(von.size(), 1) << links.toStdString();
    ASSERT_EQ(nach.size(), 1) << rechts.toStdString();
    const QPoint ziel = l->viewport()->mapFromGlobal(r->viewport()->mapToGlobal(r->visualItemRect(nach[0]).center()));
    QTest::mousePress(l->viewport(), Qt::LeftButton, Qt::NoModifier, l->visualItemRect(von[0]).center());
    QTest::mouseRelease(l->viewport(), Qt::LeftButton, Qt::NoModifier, ziel);
}

} // namespace

TEST_F(HauptFensterTest, JourneyThroughTheProgramSetUpFromANewLogbookToItsFiles) {
    zv::app::TProgrammEinrichtung einrichtung;
    apptest::ScriptedDialogeZurueck();
    DruckInDatei druck;
    druck.pdf = dir.file("deckblatt.pdf");
    zv::seams::install(&druck);
    {
        TdbPrefix db(ePrefix, eTreiberSQLite);
        FuellePrefixTabelle(db, {"DL;DL;;14;28;EU;Fed. Rep. of Germany;DL;JO50;;;;;;;;;;230;;;1;;;;;H;",
                                 "G;G;;14;27;EU;England;G;IO91;;;;;;;;;;223;;;0;;;;;H;",
                                 "OE;OE;;15;28;EU;Austria;OE;JN78;;;;;;;;;;206;;;1;;;;;H;"});
    }
    zvtest::Watchdog wache;
    std::int32_t logNr = 0, vorher = 0, nachher = 0;
    std::vector<std::string> callsVorher, callsNachher;
    const std::string datei = dir.file("journey");
    zvtest::messages().expect(MessageKind::Notice); // the version notice
    zvtest::whenModal([&](QWidget* w) {
        FuelleKonfiguration(w, "JO31MF", "N0CALL");
        zvtest::whenModal([&](QWidget*) {
            ASSERT_NE(ContestLogStd, nullptr);
            TContestLogStd& log = *ContestLogStd;
            logNr = log.LogNr;
            // Three QSOs typed.
            for (const auto& [call, loc] : {std::pair{"DL1ABC", "JO62QM"}, std::pair{"OE1XYZ", "JN88EF"},
                                            std::pair{"G4ABC", "IO91WM"}})
                TippeQso(log, call, loc);
            vorher = PunkteImLog(logNr, callsVorher);
            // The last QSO is deleted from the list with its warning and question.
            zvtest::messages().expect(MessageKind::Warning);
            zvtest::messages().expect(MessageKind::Question, true, "G4ABC");
            log.btnLoeschenClick();
            nachher = PunkteImLog(logNr, callsNachher);
            zvtest::whenModal([&](QWidget* k) {
                // Every file the sprint offers, from its print menu: the item, the notice
                // and the save dialog, the completion notice, the memo where it shows one.
                struct Job {
                    int punkt;
                    const char* ext;
                    bool fertig, memo, adif;
                };
                for (const Job& j : {Job{1, "TXT", true, false, false}, Job{2, "SUM", false, true, false},
                                     Job{3, "ALL", true, true, false}, Job{4, "BND", true, false, false},
                                     Job{5, "ADI", true, false, true}, Job{6, "CSV", true, false, false}}) {
                    SCOPED_TRACE(j.ext);
                    // The save before the menu warns that the own address is incomplete.
                    zvtest::messages().expect(MessageKind::Warning);
                    if (j.adif) zvtest::messages().expect(MessageKind::Continue);
                    zvtest::messages().expect(MessageKind::Notice, false, "specify where the file should be saved");
                    zvtest::fileDialogs().expectFile(datei + "." + j.ext);
                    if (j.adif) zvtest::messages().expect(MessageKind::Question, false, "the rest of the exchange into fields of its own");
                    if (j.fertig) zvtest::messages().expect(MessageKind::Notice, false, "File was created");
                    if (j.memo) zvtest::whenModal([](QWidget* m) { m->close(); }, k);
                    MenuePunkt(k, j.punkt);
                    EXPECT_TRUE(std::filesystem::exists(datei + "." + j.ext));
                }
                // The cover sheet on paper: the print dialog, "print to file".
                zvtest::messages().expect(MessageKind::Warning);
                MenuePunkt(k, 7);
                QTest::mouseClick(k->findChild<QWidget*>(QStringLiteral("btnOK")), Qt::LeftButton);
            });
            log.Close();
        });
        QTest::mouseClick(w->findChild<QWidget*>(QStringLiteral("btnstart")), Qt::LeftButton);
    });
    oeffne();
    std::sort(callsVorher.begin(), callsVorher.end());
    std::sort(callsNachher.begin(), callsNachher.end());
    EXPECT_EQ(vorher, 1703);
    EXPECT_EQ(callsVorher, (std::vector<std::string>{"DL1ABC", "G4ABC", "OE1XYZ"}));
    EXPECT_EQ(nachher, 1205);
    EXPECT_EQ(callsNachher, (std::vector<std::string>{"DL1ABC", "OE1XYZ"}));

    // Read back: the lists hold the two calls left and the total, the ADIF file passes
    // the strict reader with two records, and the PDF shows the cover sheet's total.
    for (const char* ext : {"TXT", "ALL", "CSV"}) {
        const std::string text = lies(datei + "." + ext);
        EXPECT_NE(text.find("DL1ABC"), std::string::npos) << ext;
        EXPECT_NE(text.find("OE1XYZ"), std::string::npos) << ext;
        EXPECT_EQ(text.find("G4ABC"), std::string::npos) << ext;
    }
    EXPECT_NE(lies(datei + ".TXT").find("1205"), std::string::npos);
    int records = 0;
    EXPECT_EQ(formatcheck::Adif(datei + ".ADI", records), std::vector<std::string>{});
    EXPECT_EQ(records, 2);
    const std::string pdf = zvtest::PdfText(druck.pdf);
    EXPECT_NE(pdf.find("N0CALL"), std::string::npos) << pdf;
    EXPECT_NE(pdf.find("1205"), std::string::npos) << pdf;

    // A second logbook from the main window's new button; in its log window the import
    // button opens the import dialog: the file chosen, its fields dragged onto the log's,
    // "Start". The second logbook then holds the two QSOs with their locators and points.
    std::int32_t logNr2 = 0, importiert = -1;
    std::vector<std::string> calls2;
    zvtest::messages().expect(MessageKind::Notice); // the version notice
    zvtest::whenModal([&](QWidget* w) {
        FuelleKonfiguration(w, "JO31MF", "N0CALL");
        zvtest::whenModal([&](QWidget*) {
            ASSERT_NE(ContestLogStd, nullptr);
            TContestLogStd& log = *ContestLogStd;
            logNr2 = log.LogNr;
            zvtest::fileDialogs().expectFile(datei + ".ADI");
            zvtest::messages().expect(MessageKind::Notice, false, "2 records imported");
            zvtest::whenModal(
                [&](QWidget* d) {
                    QTest::mouseClick(d->findChild<QWidget*>(QStringLiteral("btndatei")), Qt::LeftButton);
                    // The file's report fields hold the locators (no report was typed): they
                    // stay unassigned, the locator comes from GRIDSQUARE.
                    for (const char* f : {"CALL", "QSO_DATE", "TIME_ON", "BAND", "FREQ", "MODE"})
                        ZieheFeld(d, QString::fromLatin1(f), QString::fromLatin1(f));
                    ZieheFeld(d, QStringLiteral("GRIDSQUARE"),
                              QString::fromStdString(zv::cp1252::toUtf8(log.ctrl->ContestRec.RST2caption)));
                    QTest::mouseClick(d->findChild<QWidget*>(QStringLiteral("btnimportstart")), Qt::LeftButton);
                },
                log.Widget());
            QTest::mouseClick(log.btnadifimport->Widget(), Qt::LeftButton);
            importiert = log.ctrl->wagQSO;
            zvtest::whenModal([&](QWidget* k) {
                QTest::mouseClick(k->findChild<QWidget*>(QStringLiteral("btnOK")), Qt::LeftButton);
            });
            log.Close();
        });
        QTest::mouseClick(w->findChild<QWidget*>(QStringLiteral("btnstart")), Qt::LeftButton);
    });
    haupt->btnNeuClick();
    ASSERT_NE(logNr2, 0);
    EXPECT_NE(logNr2, logNr);
    EXPECT_EQ(importiert, 2);
    EXPECT_EQ(PunkteImLog(logNr2, calls2, true), 1205);
    std::sort(calls2.begin(), calls2.end());
    EXPECT_EQ(calls2, (std::vector<std::string>{"DL1ABC JO62QM", "OE1XYZ JN88EF"}));
    zv::seams::install(static_cast<zv::seams::PrinterDialogs*>(nullptr));
}
