// The log window's frame on a real logbook: where it opens over the calling window, the
// font scale it applies, the layout of its resize, a half-typed QSO across a resize, the
// one-shot timers, and what closing writes back.
#include "platform/paths.h"
#include "app/contestlogstd.h"
#include "app/programmfenster.h"
#include "browse/lineinput.h"
#include "contest/contestfkt.h"
#include "kit/qt_message_dialogs.h"
#include "mainwindow_fixture.h"
#include "platform/screen.h"
#include "store/connections.h"
#include "store/setuptables.h"
#include "support/disk_faults.h"
#include "support/foreign_lock.h"
#include "support/modal_driver.h"
#include "support/seam_guard.h"
#include "support/sql_rows.h"

#include <QTest>
#include <QWidget>

#include <cstdio>
#include <functional>
#include <cstdlib>

using namespace apptest;
using namespace zv::vcl;

namespace {

struct LogFensterTest : HauptFensterTest {
    std::unique_ptr<TdbContest> kopfTab, zusTab;
    std::int32_t nr = 0;
    TContestRec rec{};

    void SetUp() override {
        HauptFensterTest::SetUp();
        prefixTabelle();
        nr = kopf('j', "Sprint 2012", k12Aug2012, k13Aug2012);
        kopfTab = std::make_unique<TdbContest>(enumContest::eContestKopf, 0, eTreiberSQLite);
        zusTab = std::make_unique<TdbContest>(enumContest::eContestKopfZus, 0, eTreiberSQLite);
        ASSERT_TRUE(TContestFkt::TestKopfZus(nr, *kopfTab, *zusTab));
        ASSERT_TRUE(kopfTab->FindeNr(nr));
        ASSERT_TRUE(zusTab->FindeNr(nr));
    }
    void TearDown() override {
        zusTab.reset();
        kopfTab.reset();
        HauptFensterTest::TearDown();
    }
    std::unique_ptr<TContestLogStd> fenster() {
        return CreateForm<TContestLogStd>(nullptr, nr, &rec, *kopfTab, *zusTab);
    }
    static void layout(std::int32_t scale, bool speichern, bool liste, bool andere) {
        ToSetupLayout l = *Setups().getLayout();
        l.ContScalei = scale;
        l.ContScaleSpeichern = speichern;
        l.ContScaleListe = liste;
        l.ContScaleAndere = andere;
        Setups().setLayout(l);
    }
};

} // namespace

TEST_F(LogFensterTest, OpensOverTheHiddenCallerWithItsStateOrBoundsAndShowsItAgain) {
    // A screen on which the caller's bounds lie.
    struct GrosserSchirm : zv::screen::SystemScreen {
        GrosserSchirm() { zv::screen::install(this); }
        ~GrosserSchirm() override { zv::screen::install(nullptr); }
        zv::screen::Rect primary() const override { return {0, 0, 1920, 1080}; }
        zv::screen::Rect workArea(zv::screen::Point) const override { return primary(); }
    } schirm;
    for (const bool maximiert : {true, false}) {
        SCOPED_TRACE(maximiert);
        auto von = CreateForm<TzvForm>(nullptr);
        von->SetBounds(30, 40, 900, 700);
        von->Show();
        if (maximiert) von->SetWindowState(TWindowState::wsMaximized);
        bool geprueft = false;
        zvtest::whenModal([&](QWidget*) {
            ASSERT_NE(ContestLogStd, nullptr);
            EXPECT_FALSE(von->Visible());
            EXPECT_TRUE(ContestLogStd->InitContLogPrimok);
            if (maximiert) {
                EXPECT_EQ(ContestLogStd->WindowState(), TWindowState::wsMaximized);
                EXPECT_EQ(ContestLogStd->Left(), 0);
                EXPECT_EQ(ContestLogStd->Top(), 0);
            } else {
                EXPECT_EQ(ContestLogStd->WindowState(), TWindowState::wsNormal);
                EXPECT_EQ(ContestLogStd->Left(), 30);
                EXPECT_EQ(ContestLogStd->Top(), 40);
                EXPECT_EQ(ContestLogStd->Width(), 900);
                EXPECT_EQ(ContestLogStd->Height(), 700);
            }
            geprueft = true;
            ContestLogStd->Close();
        });
        StarteContestLogStd(von.get(), nr, &rec, *kopfTab, *zusTab);
        EXPECT_TRUE(geprueft);
        EXPECT_EQ(ContestLogStd, nullptr);
        EXPECT_TRUE(von->Visible());
    }
}

TEST_F(LogFensterTest, TheFontScaleOfTheLayoutSettings) {
    struct Fall {
        const char* name;
        std::int32_t scale;
        bool speichern, liste, andere;
        std::int32_t scaleNachher;
        double listenFaktor, leScale;
        zv::vcl::TColor gross, klein;
    };
    const zv::vcl::TColor lime = 0x00FF00;
    // The layout settings are the process's: the test's own are undone at its end.
    struct Zurueck {
        ToSetupLayout alt = *Setups().getLayout();
        ~Zurueck() { Setups().setLayout(alt); }
    } zurueck;
    const Fall faelle[] = {
        // Not kept: an earlier 144 is back to 100.
        {"144 not kept", 144, false, true, true, 100, 1.0, 1.0, clBlack, clBlack},
        // Kept: 144 stays and frames the enlarge buttons.
        {"144 kept", 144, true, false, true, 144, 1.0, 1.44, lime, clBlack},
        // 83 on the list only.
        {"83 list", 83, true, true, false, 83, 0.83, 1.0, clBlack, lime},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        layout(f.scale, f.speichern, f.liste, f.andere);
        auto w = fenster();
        EXPECT_EQ(Setups().getLayout()->ContScalei, f.scaleNachher);
        EXPECT_DOUBLE_EQ(w->Brow->FScale, f.listenFaktor);
        EXPECT_DOUBLE_EQ(w->LEScaleAlle, f.leScale);
        EXPECT_EQ(w->btnSchriftgrossa->zvnichtTransparentRahmenColor(), f.gross);
        EXPECT_EQ(w->btnSchriftgrossb->zvnichtTransparentRahmenColor(), f.gross);
        EXPECT_EQ(w->btnSchriftkleina->zvnichtTransparentRahmenColor(), f.klein);
        EXPECT_EQ(w->btnSchriftkleinb->zvnichtTransparentRahmenColor(), f.klein);
    }
}

TEST_F(LogFensterTest, AResizeKeepsAHalfTypedQSOAndTheLayoutTimerRunsOncePerEnabling) {
    auto w = fenster();
    w->Show();
    TContLog q = w->ctrl->dbContestQSO->getRecQSO();
    q.CALL = "DL1AB";
    q.LOC = "JO6";
    w->ctrl->dbContestQSO->setRec(q);
    w->SetBounds(w->Left(), w->Top(), 900, 650);
    w->SetBounds(w->Left(), w->Top(), 1100, 760);
    EXPECT_EQ(w->ctrl->dbContestQSO->getRecQSO().CALL.str(), "DL1AB");
    EXPECT_EQ(w->ctrl->dbContestQSO->getRecQSO().LOC.str(), "JO6");
    // ZV_KEEP_LOG_PNG names a file for a picture of the window.
    if (const char* png = std::getenv("ZV_KEEP_LOG_PNG")) w->Widget()->grab().save(QString::fromUtf8(png));

    // Enabled twice (two scale applications), the timer lays out once.
    const int vorher = w->anordnungen;
    w->PasseSkalierungAn();
    w->PasseSkalierungAn();
    w->timeranordnen->Fire();
    w->timeranordnen->Fire();
    EXPECT_EQ(w->anordnungen, vorher + 1);
    w->StarteTimerMultiSichtbar();
    w->TimerMultiInScrollboxsichtbar->Fire();
    EXPECT_FALSE(w->TimerMultiInScrollboxsichtbar->Enabled());
}

TEST(ContestLogLayout, TheS700AndS800Thresholds) {
    struct Fall {
        const char* name;
        int faktor2, hoehe;
        int menueTop, auswertungTop, contLogTop, contLogHoehe;
    };
    const Fall faelle[] = {
        // 96 dpi: up to S(800) the S(5) spacing, above it S(24) and S(20).
        {"96 at 800", 2, 800, 5, 5 + 20 + 5, 5, 800 - 10},
        {"96 at 801", 2, 801, 24, 24 + 20 + 20, 20, 801 - 40},
        {"96 at 700", 2, 700, 5, 30, 5, 690},
        // 144 dpi: S(800) = 1200.
        {"144 at 1200", 3, 1200, 7, 7 + 30 + 7, 7, 1200 - 15},
        {"144 at 1201", 3, 1201, 36, 36 + 30 + 30, 30, 1201 - 60},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        TContestLogMasse m;
        m.clientHeight = f.hoehe;
        m.panelEingabeTop = 40;
        m.panelContLogTop = 5;
        m.menueTop = 5;
        m.menueHeight = 20;
        RechneContestLogLayout(m, [&](int n) { return n * f.faktor2 / 2; });
        EXPECT_EQ(m.menueTop, f.menueTop);
        EXPECT_EQ(m.menueHeight, 20 * f.faktor2 / 2);
        EXPECT_EQ(m.panelauswertungTop, f.auswertungTop);
        EXPECT_EQ(m.panelContLogTop, f.contLogTop);
        EXPECT_EQ(m.panelContLogHeight, f.contLogHoehe);
    }
}

TEST_F(LogFensterTest, ClosingStoresColumnWidthsRecountsRenumbersAndWritesTheHeader) {
    {
        TdbContest log(enumContest::eContestQSO, nr, eTreiberSQLite);
        for (const std::int32_t nummer : {1, 5}) {
            TContLog q{};
            q.CALL = nummer == 1 ? "DL1AB" : "OK2CD";
            q.Nummer = nummer;
            q.Bandcode = 'f';
            q.Datum = k12Aug2012;
            q.Zeit = 3600 * nummer;
            q.Mode = "SSB";
            log.setRec(q);
            ASSERT_TRUE(log.Add());
        }
    }
    auto w = fenster();
    w->Show();
    zvtest::progress().clear();
    bool darf = false;
    w->FormCloseQuery(darf);
    EXPECT_TRUE(darf);
    w.reset();

    std::vector<std::string> zeilen;
    for (const auto& o : zvtest::progress().opened) zeilen.push_back(o.line);
    EXPECT_NE(std::find(zeilen.begin(), zeilen.end(), "Recalculation"), zeilen.end());
    EXPECT_NE(std::find(zeilen.begin(), zeilen.end(), "Renumbering"), zeilen.end());

    // The header row as stored: the list's column widths, and the QSOs renumbered 1, 2.
    TdbContest k(enumContest::eContestKopf, 0, eTreiberSQLite);
    ASSERT_TRUE(k.FindeNr(nr));
    const std::int16_t ersteSpalte = k.getRecKopf().KopfSpalten_[0];
    EXPECT_GT(ersteSpalte, 0);
    TdbContest log(enumContest::eContestQSO, nr, eTreiberSQLite);
    std::vector<std::int32_t> nummern;
    for (bool ok = log.Erste(4, eDBLimitAll); ok; ok = log.Naechste(true, true)) nummern.push_back(log.getRecQSO().Nummer);
    EXPECT_EQ(nummern, (std::vector<std::int32_t>{1, 2}));
}

// A log whose file is really damaged, in its QSO table, in its header page, in its
// tallies page (which the opening does not read) or in its first page (no database any
// more): the opening tells it once, with the file's name and what the user can do, and
// shows no log window to work in (no header save that fails again follows); the caller
// stays in front.
static void OeffnetBeschaedigt(LogFensterTest& t, const std::function<bool(const std::string&)>& beschaedige) {
    {
        TdbContest log(enumContest::eContestQSO, t.nr, eTreiberSQLite);
        TContLog q{};
        q.CALL = "DL1AB";
        q.Nummer = 1;
        log.setRec(q);
        ASSERT_TRUE(log.Add());
    }
    const std::string datei = zv::paths::shownFull(SQLiteDriverListe().Connection(eTreiberTabUserContest)->name());
    ASSERT_TRUE(beschaedige(datei));

    auto von = CreateForm<TzvForm>(nullptr);
    von->Show();
    const std::string meldung = "The log's file is damaged: " + datei +
                                "\r\nThe log cannot be opened. Quit the program and replace the file with a backup copy.";
    zvtest::messages().expect(zv::seams::MessageKind::Error, false, meldung);
    {
        zvtest::Watchdog wache;
        StarteContestLogStd(von.get(), t.nr, &t.rec, *t.kopfTab, *t.zusTab);
    }
    ASSERT_EQ(zvtest::messages().seen.size(), 1u);
    EXPECT_EQ(zvtest::messages().seen[0].text, meldung);
    EXPECT_EQ(ContestLogStd, nullptr);
    EXPECT_TRUE(von->Visible());
    // ZV_KEEP_DAMAGED_PNG names a file for a picture of that message as the user sees it.
    if (const char* png = std::getenv("ZV_KEEP_DAMAGED_PNG")) {
        zvtest::whenModal([&](QWidget* w) {
            w->grab().save(QString::fromUtf8(png));
            w->close();
        });
        zv::kit::QtMessageDialogs().show(zvtest::messages().seen[0]);
    }
}

// Damages the root page of a table of the log's file.
static std::function<bool(const std::string&)> seiteVon(const std::string& tabelle) {
    return [tabelle](const std::string& datei) {
        const int wurzel = std::stoi(
            zvtest::zeilen(eTreiberTabUserContest, "SELECT rootpage FROM sqlite_master WHERE name=?1", {tabelle}).at(0));
        return zvtest::DiskFaults::damagePage(datei, wurzel);
    };
}

TEST_F(LogFensterTest, ADamagedLogFileIsToldOnceWithWhatToDoAndNoWindowOpens) {
    char tabelle[16];
    std::snprintf(tabelle, sizeof tabelle, "VOLK%04d", nr);
    OeffnetBeschaedigt(*this, seiteVon(tabelle));
}

TEST_F(LogFensterTest, ADamagedHeaderPageIsToldOnceWithWhatToDo) { OeffnetBeschaedigt(*this, seiteVon("VOKK")); }

// The tallies are read first at the closing: without a check at the opening the window
// would acknowledge QSOs stored into a damaged file.
TEST_F(LogFensterTest, ADamagedTalliesPageIsToldAtTheOpening) { OeffnetBeschaedigt(*this, seiteVon("VOKZ")); }

TEST_F(LogFensterTest, ALogFileThatIsNoDatabaseIsToldOnceAsDamaged) {
    OeffnetBeschaedigt(*this, zvtest::DiskFaults::damageFirstPage);
}

// Started from the list of logbooks, whether the list's own reads meet the damage before
// the log window opens or the window meets it and the list reads the header and its
// tallies again after it: told once, as the window tells it, and no window opens.
static void StartetBeschaedigt(LogFensterTest& t, bool vorDemFenster) {
    const std::string datei = zv::paths::shownFull(SQLiteDriverListe().Connection(eTreiberTabUserContest)->name());
    // The log window is opened on a file damaged just before.
    struct BeschaedigtBeimOeffnen : TProgrammFenster {
        std::string datei;
        void StarteContestLogStd(zv::vcl::TForm* von, std::int32_t log, TContestRec* r, TdbContest& k,
                                 TdbContest& z) override {
            if (!datei.empty()) ASSERT_TRUE(zvtest::DiskFaults::damageFirstPage(datei));
            TProgrammFenster::StarteContestLogStd(von, log, r, k, z);
        }
    } pf;
    InstalliereContestFenster(&pf);
    t.oeffne();
    ASSERT_EQ(t.zeilen().size(), 1u);
    if (vorDemFenster) ASSERT_TRUE(zvtest::DiskFaults::damageFirstPage(datei));
    else pf.datei = datei;
    const std::string meldung = "The log's file is damaged: " + datei +
                                "\r\nThe log cannot be opened. Quit the program and replace the file with a backup copy.";
    zvtest::messages().expect(zv::seams::MessageKind::Error, false, meldung);
    {
        zvtest::Watchdog wache;
        t.haupt->ContestBrowCtrl->Start(t.nr);
    }
    ASSERT_EQ(zvtest::messages().seen.size(), 1u);
    EXPECT_EQ(zvtest::messages().seen[0].text, meldung);
    EXPECT_EQ(ContestLogStd, nullptr);
    EXPECT_TRUE(t.haupt->Visible());
    t.haupt.reset();
    InstalliereContestFenster(nullptr);
}

TEST_F(LogFensterTest, ADamagedLogFileMetByTheListIsToldOnce) { StartetBeschaedigt(*this, true); }

TEST_F(LogFensterTest, ADamagedLogFileMetByTheWindowIsNotToldAgainByTheList) { StartetBeschaedigt(*this, false); }

// A QSO table that cannot even be opened (another program holds the new log's file while
// its table is made): the opening tells why, once, and shows no log window.
TEST_F(LogFensterTest, ALogWhoseTableDoesNotOpenIsToldOnce) {
    ASSERT_TRUE(zvtest::zeilen(eTreiberTabUserContest, "SELECT name FROM sqlite_master WHERE name LIKE 'VOLK%'", {})
                    .empty());
    auto von = CreateForm<TzvForm>(nullptr);
    von->Show();
    const std::string meldung = "The log cannot be opened (another program holds the file).";
    zvtest::messages().expect(zv::seams::MessageKind::Error, false, meldung);
    {
        zvtest::ForeignWriteLock sperre(*SQLiteDriverListe().Connection(eTreiberTabUserContest));
        zvtest::Watchdog wache;
        StarteContestLogStd(von.get(), nr, &rec, *kopfTab, *zusTab);
    }
    ASSERT_EQ(zvtest::messages().seen.size(), 1u);
    EXPECT_EQ(zvtest::messages().seen[0].text, meldung);
    EXPECT_EQ(ContestLogStd, nullptr);
    EXPECT_TRUE(von->Visible());
}

// The header and tallies written at the closing (by the recount and by the closing
// itself) that cannot be stored: one message that says so and why; a header page damaged
// meanwhile as the damaged file it is.
TEST_F(LogFensterTest, ClosingTellsAHeaderItCannotStoreOnce) {
    const std::string datei = zv::paths::shownFull(SQLiteDriverListe().Connection(eTreiberTabUserContest)->name());
    struct Fall {
        const char* name;
        std::function<void()> stoere;
        std::string meldung;
    };
    const Fall faelle[] = {
        {"tallies refused",
         [] {
             SQLiteDriverListe().Connection(eTreiberTabUserContest)
                 ->exec("CREATE TRIGGER sperre BEFORE UPDATE ON VOKZ BEGIN SELECT RAISE(ABORT, 'Platte voll'); END;");
         },
         "The header of the contest logbook could not be saved (Platte voll)."},
        {"header page damaged",
         [&] {
             const int wurzel = std::stoi(
                 zvtest::zeilen(eTreiberTabUserContest, "SELECT rootpage FROM sqlite_master WHERE name=?1", {"VOKK"})
                     .at(0));
             ASSERT_TRUE(zvtest::DiskFaults::damagePage(datei, wurzel));
         },
         "The log's file is damaged: " + datei +
             "\r\nThe header of the contest logbook could not be saved. Quit the program and replace the file with "
             "a backup copy."},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        auto w = fenster();
        ASSERT_TRUE(w->InitContLogPrimok);
        w->Show();
        ASSERT_NO_FATAL_FAILURE(f.stoere());
        zvtest::messages().expect(zv::seams::MessageKind::Error, false, f.meldung);
        bool darf = false;
        w->FormCloseQuery(darf);
        w.reset();
        ASSERT_EQ(zvtest::messages().seen.size(), 1u);
        EXPECT_EQ(zvtest::messages().seen[0].text, f.meldung);
        zvtest::messages().seen.clear();
        SQLiteDriverListe().Connection(eTreiberTabUserContest)->exec("DROP TRIGGER IF EXISTS sperre;");
    }
}

TEST_F(LogFensterTest, TheStandInConfigurationNamesANewLogbook) {
    TProgrammFenster pf;
    struct Fall {
        const char* getippt;
        const char* gespeichert; // nullptr: nothing stored
    };
    const Fall faelle[] = {
        {"Sprint \"2024\"; Nacht", "Sprint \"2024\"; Nacht"},
        {"Ein sehr langer Logbuchname mit Überlänge", "Ein sehr langer Logbuchna"},
        {"   ", nullptr},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.getippt);
        const std::int32_t vorher = kopfTab->UsedRecs();
        zvtest::whenModal([&](QWidget* w) {
            auto* e = zvtest::child<QWidget>(w, "eZeile");
            ASSERT_NE(e, nullptr);
            e->setFocus();
            for (QChar c : zvtest::q(f.getippt))
                QTest::sendKeyEvent(QTest::Click, e, Qt::Key_unknown, QString(c), Qt::NoModifier);
            QTest::mouseClick(zvtest::child<QWidget>(w, "btnOK"), Qt::LeftButton);
        });
        const std::int32_t ref = pf.ZeigeContestKonfiguration(0, false, 'j', *kopfTab, *zusTab);
        if (!f.gespeichert) {
            EXPECT_EQ(ref, 0);
            EXPECT_EQ(kopfTab->UsedRecs(), vorher);
            continue;
        }
        ASSERT_GT(ref, 0);
        ASSERT_TRUE(kopfTab->reloadRef(ref));
        const TContestKopf k = kopfTab->getRecKopf();
        EXPECT_EQ(k.Name.str(), f.gespeichert);
        EXPECT_EQ(k.typ, 'j');
        EXPECT_EQ(k.EinMann, 1);
        EXPECT_EQ(k.PunktepKm, 1);
        EXPECT_EQ(k.Kategorie, 'D');
        EXPECT_TRUE(zusTab->FindeNr(k.Nummer));
    }
    // Cancelled: nothing; change: the header as it stands; after the contest: nothing.
    zvtest::whenModal([](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); });
    EXPECT_EQ(pf.ZeigeContestKonfiguration(0, false, 'j', *kopfTab, *zusTab), 0);
    ASSERT_TRUE(kopfTab->reloadRef(nr));
    EXPECT_EQ(pf.ZeigeContestKonfiguration(1, false, 'j', *kopfTab, *zusTab), nr);
    EXPECT_EQ(pf.ZeigeContestKonfiguration(1, true, 'j', *kopfTab, *zusTab), 0);
}

TEST_F(LogFensterTest, TheNewHeaderTakesTheContestDates) {
    TContestRec r{};
    r.DatumVon = "2012-08-12";
    r.Datumbis = "13.08.2012";
    const std::int32_t ref = TProgrammFenster::NeuerKopf("Sprint", 'j', &r, *kopfTab, *zusTab);
    ASSERT_GT(ref, 0);
    ASSERT_TRUE(kopfTab->reloadRef(ref));
    EXPECT_EQ(kopfTab->getRecKopf().DatumVon, k12Aug2012);
    EXPECT_EQ(kopfTab->getRecKopf().DatumBis, k13Aug2012);
}

// The road of a first start: the version notice and the name of a new logbook, its log
// window over the hidden main window, back to the list that shows it, Enter opens it
// again, Esc and Yes end the program with the settings written.
TEST_F(HauptFensterTest, FirstStartRoadThroughTheProgramsWindows) {
    TProgrammFenster pf;
    InstalliereContestFenster(&pf);
    auto logSchliessen = [] {
        zvtest::whenModal([](QWidget*) {
            ASSERT_NE(ContestLogStd, nullptr);
            ASSERT_NE(ContestBrow, nullptr);
            EXPECT_FALSE(ContestBrow->Visible());
            ContestLogStd->Close();
        });
    };
    zvtest::messages().expect(zv::seams::MessageKind::Notice);
    zvtest::whenModal([&](QWidget* w) {
        auto* e = zvtest::child<QWidget>(w, "eZeile");
        ASSERT_NE(e, nullptr);
        e->setFocus();
        QTest::keyClicks(e, QStringLiteral("Sprint"));
        logSchliessen();
        QTest::mouseClick(zvtest::child<QWidget>(w, "btnOK"), Qt::LeftButton);
    });
    oeffne();
    EXPECT_TRUE(haupt->Visible());
    ASSERT_EQ(zeilen().size(), 1u);
    EXPECT_EQ(zeilen()[0].substr(0, 7), "Sprint|");

    bool wieder = false;
    zvtest::whenModal([&](QWidget*) {
        wieder = ContestLogStd != nullptr;
        ContestLogStd->Close();
    });
    std::uint16_t enter = 13;
    haupt->FormKeyDown(enter, {});
    EXPECT_TRUE(wieder);
    EXPECT_TRUE(haupt->Visible());

    zvtest::messages().expect(zv::seams::MessageKind::Question, true, "Exit program?");
    std::uint16_t esc = 27;
    haupt->FormKeyDown(esc, {});
    EXPECT_FALSE(haupt->Visible());
    TdbSetup s(eSetupVo, eTreiberSQLite);
    EXPECT_TRUE(s.Erste(1, eDBLimit1));
}
