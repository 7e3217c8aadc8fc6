// The paper QSO list through the platform's printer writing a PDF file, whose head is
// printed again, with the next page number, after each page break. The program's print
// dialog on the platform printer: "print to file" writes a PDF without any printer of
// the system; a cancelled dialog or an unwritable file ends the job without "file was
// created".
#include "base/dates.h"
#include "output_fixture.h"
#include "platform/desktop_seams.h"
#include "platform/vcl/qt_printer.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

using namespace ausgabetest;

namespace {

TEST_F(AusgabeTest, PaperQsoListRendersToPdfWithItsHeadOnEveryPage) {
    const std::int32_t tag = ToDates::DMYtoDate(12, 8, 2012);
    std::vector<TContLog> qsos;
    for (int i = 0; i < 120; ++i) {
        const std::string call = "DL" + std::to_string(i) + "ABC";
        qsos.push_back(qso(call.c_str(), 'k', "CW", tag, 12 * 3600 + i * 60, "599JO62QM", "599JO70FD", 300));
    }
    TContestKopf k{};
    k.Call = "N0CALL";
    Logbuch log('j', k, qsos);
    PdfDrucker pdf;
    pdf.pfad = dir.file("liste.pdf");
    InstalliereDruckerWahl(&pdf);
    log.lauf(eDruckContest_PapierListe);
    InstalliereDruckerWahl(&drucker);
    ASSERT_TRUE(std::filesystem::exists(dir.path() / "liste.pdf"));

    // The text of the pages with each run of blanks as one blank.
    const std::string text = PdfText(pdf.pfad);
    ASSERT_NE(text.find("QSO list"), std::string::npos) << "pdftotext (poppler-utils) missing or no text: " << text;
    const auto seite1 = text.find("Page 1"), seite2 = text.find("Page 2");
    ASSERT_NE(seite1, std::string::npos);
    ASSERT_NE(seite2, std::string::npos);
    EXPECT_EQ(text.find("Page 3"), std::string::npos);
    // The column head on both pages, the first line of the list on page 1 and the last
    // on page 2, then the end line.
    EXPECT_NE(text.find("Nr DATE UTC CALL BAND MODE SENT RCVD Pkt", seite1), std::string::npos);
    EXPECT_NE(text.find("Nr DATE UTC CALL BAND MODE SENT RCVD Pkt", seite2), std::string::npos);
    EXPECT_LT(text.find("DL0ABC"), seite2);
    EXPECT_GT(text.find("DL119ABC"), seite2);
    EXPECT_NE(text.find("0 Points", seite2), std::string::npos);
}

// Every word of a printed QSO list keeps the page's margins on both sides, on A4 and on
// Letter, also in a list whose rows are wider than the room between them (long calls and
// exchanges, name and QTH): such a row goes on on the next line, whole.
TEST_F(AusgabeTest, PaperQsoListKeepsTheMarginsOnA4AndLetter) {
    const std::int32_t tag = ToDates::DMYtoDate(12, 8, 2012);
    std::vector<TContLog> qsos;
    for (int i = 0; i < 3; ++i) {
        const std::string call = "DL" + std::to_string(i) + "ABCDE/P";
        TContLog q = qso(call.c_str(), 'b', "CW", tag, 12 * 3600 + i * 60, "599001ABCDEFGHIJKLMN", "599123NOPQRSTUVWXYZ", 300);
        q.Land = "Maximiliane;Garmisch-Part";
        qsos.push_back(q);
    }
    TContestKopf k{};
    k.Call = "N0CALL";
    Logbuch log('I', k, qsos);
    struct Fall {
        const char* name;
        std::int16_t papier;
    };
    for (const Fall& f : {Fall{"liste-a4.pdf", 9}, Fall{"liste-letter.pdf", 1}}) {
        PdfDrucker pdf;
        pdf.pfad = dir.file(f.name);
        pdf.papier = Papier(f.papier);
        InstalliereDruckerWahl(&pdf);
        log.lauf(eDruckContest_PapierListe);
        InstalliereDruckerWahl(&drucker);
        const std::vector<zvtest::PdfWort> woerter = zvtest::PdfWoerter(pdf.pfad);
        ASSERT_FALSE(woerter.empty()) << "pdftotext (poppler-utils) missing or no text";
        EXPECT_EQ(WoerterAusserhalbDerRaender(woerter), std::vector<std::string>{}) << f.name;
        int namen = 0;
        for (const auto& w : woerter) namen += w.text == "Maximiliane/Garmisch-Part";
        EXPECT_EQ(namen, 3) << f.name;
        EXPECT_NE(PdfText(pdf.pfad).find(" Points"), std::string::npos) << f.name;
        if (const char* ordner = std::getenv("ZV_LISTE_DIR"))
            Befehl("pdftoppm -r 100 -png '" + pdf.pfad + "' '" + std::string(ordner) + "/" + f.name + "'");
    }
}

// The platform's print dialog as a user answers it: cancelled, or "print to file" with
// a path, which sets the printer to PDF output as the desktop's dialog does.
// Each call keeps what the dialog came up with: the file it proposes and the document's
// name (which it proposes in the user's folder when no file was chosen before). An empty
// pdf presses Print on what the dialog proposes.
struct DateiDruckDialog : zv::seams::PrinterDialogs {
    std::string pdf;
    bool abbrechen = false;
    int aufrufe = 0;
    std::vector<std::string> vorgeschlagen, dokumente;
    bool printSetupDialog(zv::print::Device&) override { return false; }
    bool printDialog(zv::print::Device& d) override {
        ++aufrufe;
        QPrinter& q = dynamic_cast<zv::vcl::QtPrinter&>(d).qprinter();
        vorgeschlagen.push_back(q.outputFileName().toStdString());
        dokumente.push_back(q.docName().toStdString());
        if (abbrechen) return false;
        q.setOutputFormat(QPrinter::PdfFormat);
        if (!pdf.empty()) q.setOutputFileName(QString::fromStdString(pdf));
        return true;
    }
};

struct DialogDruck : AusgabeTest {
    zv::vcl::QtPrinter drucker;
    DateiDruckDialog dialog;
    TDialogDruckerWahl wahl;
    void SetUp() override {
        AusgabeTest::SetUp();
        zv::print::install(&drucker);
        zv::seams::install(&dialog);
        InstalliereDruckerWahl(&wahl);
    }
    void TearDown() override {
        InstalliereDruckerWahl(nullptr);
        zv::seams::install(static_cast<zv::seams::PrinterDialogs*>(nullptr));
        zv::print::install(nullptr);
        AusgabeTest::TearDown();
    }
};

TEST_F(DialogDruck, EveryPaperJobAsksThePrintDialogAndACancelWritesNothing) {
    TContestKopf k{};
    k.Call = "N0CALL";
    Logbuch log('j', k, {qso("DL1ABC", 'k', "CW", ToDates::DMYtoDate(12, 8, 2012), 12 * 3600, "599", "599")});
    dialog.abbrechen = true;
    for (enumDruckContest job : {eDruckContest_PapierDeckblatt, eDruckContest_PapierListe,
                                 eDruckContest_PapierBandliste, eDruckContest_PapierMultiListe})
        log.lauf(job);
    EXPECT_EQ(dialog.aufrufe, 4);
    EXPECT_FALSE(drucker.printing());
}

TEST_F(DialogDruck, PrintToFileWritesThePdfAndAnUnwritableFileIsTold) {
    const std::int32_t tag = ToDates::DMYtoDate(12, 8, 2012);
    TContestKopf k{};
    k.Call = "N0CALL";
    Logbuch log('j', k,
                {qso("DL1ABC", 'k', "CW", tag, 12 * 3600, "599JO31MF", "599JO62QM", 457),
                 qso("OE1XYZ", 'k', "CW", tag, 12 * 3600 + 60, "599JO31MF", "599JN88EF", 748)});
    // Without a printer of the system the file is still written.
    dialog.pdf = dir.file("liste.pdf");
    log.lauf(eDruckContest_PapierListe);
    ASSERT_TRUE(std::filesystem::exists(dialog.pdf));
    const std::string text = PdfText(dialog.pdf);
    ASSERT_NE(text.find("QSO list"), std::string::npos) << "pdftotext (poppler-utils) missing or no text: " << text;
    EXPECT_NE(text.find("DL1ABC"), std::string::npos);
    EXPECT_NE(text.find("OE1XYZ"), std::string::npos);
    EXPECT_NE(text.find("Points"), std::string::npos);
    EXPECT_FALSE(drucker.printing());

    // A folder that does not exist: the error, no file, and the printer free for the next job.
    dialog.pdf = dir.file("fehlt/liste.pdf");
    zvtest::messages().expect(zv::seams::MessageKind::Error, false, "The print could not be started");
    log.lauf(eDruckContest_PapierListe);
    EXPECT_FALSE(std::filesystem::exists(dialog.pdf));
    EXPECT_FALSE(drucker.printing());
}

// Printing into a file: the dialog comes up with a file of the job's own, in the folder the
// last file went to, never the last job's file (which Print would overwrite); a name typed
// without an extension is written as a PDF file with ".pdf".
TEST_F(DialogDruck, EachJobProposesAFileOfItsOwnAndATypedNameGetsPdf) {
    TContestKopf k{};
    k.Call = "N0CALL";
    Logbuch log('j', k, {qso("DL1ABC", 'k', "CW", ToDates::DMYtoDate(12, 8, 2012), 12 * 3600, "599JO31MF",
                             "599JO62QM", 457)});
    // The cover sheet into a file the user names; no file before: the job's name.
    dialog.pdf = dir.file("deckblatt.pdf");
    log.lauf(eDruckContest_PapierDeckblatt);
    EXPECT_EQ(dialog.vorgeschlagen.back(), "");
    EXPECT_EQ(dialog.dokumente.back(), "N0CALL-cover-sheet");
    ASSERT_TRUE(std::filesystem::exists(dialog.pdf));
    const std::string deckblatt = PdfText(dialog.pdf);
    ASSERT_FALSE(deckblatt.empty()) << "pdftotext (poppler-utils) missing";

    // The QSO list: its own file proposed beside the cover sheet; the user types a name.
    dialog.pdf = dir.file("qsos");
    log.lauf(eDruckContest_PapierListe);
    EXPECT_EQ(dialog.vorgeschlagen.back(), dir.file("N0CALL-QSO-list.pdf"));
    EXPECT_EQ(dialog.dokumente.back(), "N0CALL-QSO-list");
    EXPECT_FALSE(std::filesystem::exists(dir.file("qsos")));
    ASSERT_TRUE(std::filesystem::exists(dir.file("qsos.pdf")));
    const std::string liste = PdfText(dir.file("qsos.pdf"));
    EXPECT_NE(liste.find("QSO list"), std::string::npos) << liste;
    EXPECT_NE(liste.find("DL1ABC"), std::string::npos) << liste;

    // The band list printed as proposed: into its own file; the other two stay as written.
    dialog.pdf.clear();
    log.lauf(eDruckContest_PapierBandliste);
    EXPECT_EQ(dialog.vorgeschlagen.back(), dir.file("N0CALL-band-list.pdf"));
    EXPECT_TRUE(std::filesystem::exists(dir.file("N0CALL-band-list.pdf")));
    EXPECT_EQ(PdfText(dir.file("deckblatt.pdf")), deckblatt);
    EXPECT_EQ(PdfText(dir.file("qsos.pdf")), liste);
    EXPECT_FALSE(drucker.printing());
}

} // namespace
