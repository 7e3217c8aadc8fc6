// The print and export run with the program's own output windows (as the set-up installs
// them): the participant dialog of the EDI export with its presets, what is typed reaching
// the file, the kept values of "editemp.txt" and a cancel that writes no file; and for
// contest kind 'E' the scoring-hour dialog before every list and file job, whose hour the
// output then covers.
#include "app/uhfteilnehmer.h"
#include "app/zeitraumeutag.h"
#include "base/dates.h"
#include "output/output_fixture.h"
#include "support/modal_driver.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include <cstdlib>
#include <filesystem>

using namespace ausgabetest;
using zv::seams::MessageKind;

namespace {

// The single date behind the QSOs here, so in the scoring-hour test only the time of day tells the
// rows apart.
const std::int32_t kTag = ToDates::DMYtoDate(12, 12, 2026);

// Looks for a line edit first, then a combo box of that object name. A missing field yields "<no
// field>", so the comparison fails with a readable text instead of a null pointer being followed.
QString text(QWidget* w, const char* name) {
    if (auto* e = w->findChild<QLineEdit*>(QString::fromLatin1(name))) return e->text();
    if (auto* c = w->findChild<QComboBox*>(QString::fromLatin1(name))) return c->currentText();
    return QStringLiteral("<no field>");
}

// Types as a user would: selectAll makes the first key replace the preset rather than add to it. A
// combo box is typed into through its line edit, which is null unless it is editable. The ASSERT
// leaves only this helper, and the calling test goes on.
void tippe(QWidget* w, const char* name, const QString& s) {
    QLineEdit* e = w->findChild<QLineEdit*>(QString::fromLatin1(name));
    if (!e)
        if (auto* c = w->findChild<QComboBox*>(QString::fromLatin1(name))) e = c->lineEdit();
    ASSERT_NE(e, nullptr) << name;
    e->setFocus();
    e->selectAll();
    QTest::keyClicks(e, s);
}

void klicke(QWidget* w, const char* name) {
    QWidget* k = w->findChild<QWidget*>(QString::fromLatin1(name));
    ASSERT_NE(k, nullptr) << name;
    QTest::mouseClick(k, Qt::LeftButton, Qt::NoModifier, QPoint(k->width() / 2, k->height() / 2));
}

// Under a display, ZV_SHOT_DIR keeps a picture of the whole screen while a dialog shows.
void Bildschirmfoto(const char* name) {
    const char* ordner = std::getenv("ZV_SHOT_DIR");
    // Without the variable nothing is waited for or captured, so ordinary runs need no display.
    if (!ordner) return;
    QApplication::processEvents();
    QTest::qWait(300);
    const std::string befehl = std::string("import -window root '") + ordner + "/" + name + ".png'";
    EXPECT_EQ(std::system(befehl.c_str()), 0);
}

// The base SetUp runs first, so the program's windows replace whatever it installed. The installer
// gets the member's address, so programm has to live as long as jobs run.
struct ProgrammAusgabe : AusgabeTest {
    TProgrammAusgabeFenster programm;
    zvtest::Watchdog wache;
    void SetUp() override {
        AusgabeTest::SetUp();
        InstalliereAusgabeFenster(&programm);
    }
};

TEST_F(ProgrammAusgabe, TheParticipantDialogShowsThePresetsAndItsValuesReachTheFile) {
    TContestKopf k{};
    k.Name = "Test-UKW";
    k.Call = "N0CALL";
    k.MLOC = "JO62QM";
    k.Teilnahmeart = 1;
    TContLog q = qso("DL1AA", 'k', "CW", kTag, 9 * 3600, "599001", "599005", 120);
    q.LOC = "JO62AB", q.km = 120;
    Logbuch log('8', k, {q});
    log.rec.Progname = "UKW-Test 1.0";
    // Teilnahmeart 1 selects this entry, and the dialog is expected to preset psect with its
    // leading "A".
    log.rec.Kategorien[1].s = "A  Einmann 2m";

    const std::string p = dir.file("ukw.EDI");
    dateiDialog(p, true);
    // The handler is armed before lauf, because lauf blocks while the dialog is open. It has to
    // end by closing the dialog, or lauf would not return.
    zvtest::whenModal([](QWidget* w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("UKW-Test 1.0"));
        EXPECT_EQ(text(w, "pcall"), QStringLiteral("N0CALL"));
        EXPECT_EQ(text(w, "ploc"), QStringLiteral("JO62QM"));
        EXPECT_EQ(text(w, "pclub1"), QStringLiteral("DARC"));
        EXPECT_EQ(text(w, "psect"), QStringLiteral("A"));
        EXPECT_EQ(text(w, "pband"), QStringLiteral("145MHz"));
        EXPECT_EQ(text(w, "rcity"), QStringLiteral("Berlin"));
        EXPECT_EQ(text(w, "rpoco"), QStringLiteral("12345"));
        // Section and band get values that differ from their presets (A, 145MHz), so finding them
        // in the file proves that the dialog's text wins over what the log gave.
        tippe(w, "psect", QStringLiteral("B"));
        tippe(w, "pband", QStringLiteral("435MHz"));
        tippe(w, "rpower", QStringLiteral("100 W"));
        tippe(w, "rtrx", QStringLiteral("IC-9700"));
        tippe(w, "rant", QStringLiteral("Yagi"));
        tippe(w, "mope1", QStringLiteral("DL1AA;DL2BB"));
        tippe(w, "mope2", QStringLiteral("DL3CC"));
        auto* memo = w->findChild<QPlainTextEdit*>(QStringLiteral("rremarks"));
        ASSERT_NE(memo, nullptr);
        memo->setFocus();
        QTest::keyClicks(memo, QStringLiteral("Nur ein Test"));
        Bildschirmfoto("edi_dialog");
        klicke(w, "btnok");
    });
    log.lauf(eDruckContest_EDI);
    const std::vector<std::string> z = zeilen(lies(p));
    // Compared as whole lines, so a longer value does not pass. PClub=D01 was never typed: it
    // shows that untouched presets reach the file too.
    for (const char* erwartet : {"PSect=B", "PBand=435MHz", "SPowe=100 W", "SRXEq=IC-9700", "SAnte=Yagi",
                                 "MOpe1=DL1AA;DL2BB", "MOpe2=DL3CC", "PClub=D01"})
        EXPECT_NE(std::find(z.begin(), z.end(), erwartet), z.end()) << erwartet;
    const auto remarks = std::find(z.begin(), z.end(), "[Remarks]");
    ASSERT_NE(remarks, z.end());
    EXPECT_EQ(*(remarks + 1), "Nur ein Test");
    // The whole file is compared: six values in fixed order, each ended by CRLF. Section, band,
    // operators and remarks are not kept.
    EXPECT_EQ(lies(dir.file("editemp.txt")), "DARC\r\nD01\r\nn0call@example.org\r\n100 W\r\nIC-9700\r\nYagi\r\n");

    // The next export shows the kept values; cancelled, it writes no file and says so.
    const std::string p2 = dir.file("zwei.EDI");
    dateiDialog(p2, false);
    zvtest::messages().expect(MessageKind::Notice, false, "Cancelled: the file was not written: " + p2);
    zvtest::whenModal([](QWidget* w) {
        EXPECT_EQ(text(w, "rpower"), QStringLiteral("100 W"));
        EXPECT_EQ(text(w, "rant"), QStringLiteral("Yagi"));
        klicke(w, "btnabbruch");
    });
    log.lauf(eDruckContest_EDI);
    EXPECT_FALSE(std::filesystem::exists(p2));
    // Both runs together leave one memo, not two.
    EXPECT_EQ(memo.memos.size(), 1u);
}

// The QSOs lie at 09:00, 10:30 and 12:00. The hour 10:00 to 10:59:59 admits only OK1BB, with one
// QSO cut off on each side.
TEST_F(ProgrammAusgabe, KindEAsksTheScoringHourBeforeEveryListAndFileJob) {
    TContestKopf k{};
    k.Call = "N0CALL";
    Logbuch log('E', k,
                {qso("DL1AA", 'b', "CW", kTag, 9 * 3600, "599", "599", 2),
                 qso("OK1BB", 'b', "CW", kTag, 10 * 3600 + 30 * 60, "599", "599", 2),
                 qso("DL3CC", 'b', "CW", kTag, 12 * 3600, "599", "599", 2)});
    // Arms the answer for the next dialog only, so it is called again before each job.
    auto stunde = [] {
        zvtest::whenModal([](QWidget* w) {
            EXPECT_EQ(w->objectName(), QStringLiteral("zeitraumeutagForm"));
            tippe(w, "evon", QStringLiteral("10:00"));
            tippe(w, "ebis", QStringLiteral("10:59:59"));
            klicke(w, "Button1");
        });
    };
    for (const auto& [job, ext] : {std::pair{eDruckContest_EListe, "ALL"}, std::pair{eDruckContest_CSV, "CSV"}}) {
        SCOPED_TRACE(ext);
        const std::string p = dir.file(std::string("stunde.") + ext);
        dateiDialog(p, true);
        stunde();
        log.lauf(job);
        const std::string inhalt = lies(p);
        EXPECT_NE(inhalt.find("OK1BB"), std::string::npos) << inhalt;
        EXPECT_EQ(inhalt.find("DL1AA"), std::string::npos);
        EXPECT_EQ(inhalt.find("DL3CC"), std::string::npos);
    }
    // The paper list writes no file, so no file dialog is prepared; its output is read from the
    // recording printer.
    stunde();
    log.lauf(eDruckContest_PapierListe);
    std::string gedruckt;
    // The line break keeps neighbouring texts from joining into a callsign that was not printed.
    for (const auto& e : drucker.kopie) gedruckt += e.text + "\n";
    EXPECT_NE(gedruckt.find("OK1BB"), std::string::npos);
    EXPECT_EQ(gedruckt.find("DL1AA"), std::string::npos);
}

} // namespace
