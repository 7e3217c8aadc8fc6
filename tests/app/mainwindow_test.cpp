// The main window on a real folder: its start (databases, settings, project, prefix
// table, the new-logbook road), the list of this edition's logbooks, keys and buttons,
// deletion, help, the layout rules, and the failures of the start.
#include "app/contestbrowctrl.h"
#include "base/texttable.h"
#include "isam/isam_driver.h"
#include "logbook/project.h"
#include "platform/screen.h"
#include "platform/vcl/qt_bridge.h"
#include "store/heldfile.h"
#include "store/setuptables.h"
#include "support/foreign_lock.h"
#include "mainwindow_fixture.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QTest>
#include <QWidget>

#include <cstdlib>

#include <filesystem>
#include <fstream>
#include <iterator>

using namespace apptest;
using zv::seams::MessageKind;

namespace {

std::int32_t gespeicherteProjektNr() {
    TdbSetup s(eSetupVo, eTreiberSQLite);
    EXPECT_TRUE(s.Erste(1, eDBLimit1));
    return s.getRecVO().ProjectNr;
}

std::int32_t anzahlKoepfe() {
    TdbContest k(enumContest::eContestKopf, 0, eTreiberSQLite);
    return k.UsedRecs();
}

} // namespace

TEST_F(HauptFensterTest, EmptyFolderMakesDatabasesAndOpensTheNewLogbookRoad) {
    zvtest::messages().expect(MessageKind::Notice, false, "check the maker's website for a newer version");
    oeffne();
    EXPECT_EQ(haupt->Abbruchcode, 0);
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "usereinstellungen.db"));
    // The version notice, then the configuration for a new logbook; cancelled, the window stays.
    EXPECT_EQ(fenster.aufrufe, std::vector<std::string>{"Konfiguration 0"});
    EXPECT_TRUE(haupt->Visible());
    // The edition's list picture is not in the folder: hidden, nothing reported.
    EXPECT_FALSE(haupt->imglinks->Visible());
    // No project: the empty project record is current and its number stored.
    EXPECT_EQ(Projecte().GlobAktProject, 0);
    haupt.reset();
    EXPECT_EQ(gespeicherteProjektNr(), 0);
    // The prefix table was made from the program's own list.
    TdbPrefix p(ePrefix, eTreiberSQLite);
    EXPECT_GT(p.UsedRecs(), 40);
}

// The settings record as the main program leaves it, naming project `nr`.
static void speichereProjektNr(std::int32_t nr) {
    TdbSetup s(eSetupVo, eTreiberSQLite);
    s.Clear();
    TSetupVo vo = s.getRecVO();
    vo.ProjectNr = nr;
    s.setRec(vo);
    ASSERT_TRUE(s.Add());
}

TEST_F(HauptFensterTest, AStoredProjectThatIsGoneGivesTheFirstProject) {
    std::int32_t erstes = 0;
    {
        TdbProject p(eProjectProject, 0, eDBFlushNein, eTreiberSQLite);
        for (int i = 0; i < 2; ++i) {
            p.Clear();
            ASSERT_TRUE(p.Add(eDBAddStd));
            if (i == 0) erstes = p.autore();
        }
        speichereProjektNr(erstes + 77);
    }
    ASSERT_GT(erstes, 0);
    kopf('j', "Sprint");
    prefixTabelle();
    oeffne();
    EXPECT_EQ(Projecte().GlobAktProject, erstes);
    haupt.reset();
    EXPECT_EQ(gespeicherteProjektNr(), erstes);
}

// Another program holds the settings file through the start: the start's shared phase of
// its settings steps cannot begin, which stores and loses nothing and is not told; the one
// steps that write are refused and each says so once, and the file keeps what it held.
TEST_F(HauptFensterTest, SettingsHeldByAnotherProgramAtTheStartAreToldOnceAndTruly) {
    std::int32_t erstes = 0;
    {
        TdbProject p(eProjectProject, 0, eDBFlushNein, eTreiberSQLite);
        p.Clear();
        ASSERT_TRUE(p.Add(eDBAddStd));
        erstes = p.autore();
        speichereProjektNr(erstes + 77);
    }
    kopf('j', "Sprint");
    prefixTabelle();
    {
        std::vector<zv::sqlite::Connection*> eigene;
        if (const TConnection c = SQLiteDriverListe().Connection(eTreiberTabUserEinstellungen)) eigene.push_back(c.get());
        zvtest::ForeignWriteLock sperre(dir.path() / "usereinstellungen.db", eigene);
        // One message: what was not read and not saved, the file with its folder, what to do.
        zvtest::messages().expect(MessageKind::Error, false,
                                  "The settings were not read. The current project was not saved (another program "
                                  "holds the file: " +
                                      DateiMitOrdner((dir.path() / "usereinstellungen.db").string()) +
                                      ").\r\nPlease close the other program");
        oeffne();
        EXPECT_EQ(zvtest::messages().seen.size(), 1u);
        EXPECT_EQ(Projecte().GlobAktProject, erstes);
    }
    EXPECT_EQ(gespeicherteProjektNr(), erstes + 77);
}

// The window closed, its databases are closed and nothing of them stays open: the next
// start, in another folder after the first one went (as a test program starts many),
// works on that folder's project and says nothing.
TEST_F(HauptFensterTest, AClosedWindowKeepsNothingOpenForTheNextStartInAnotherFolder) {
    {
        zvtest::TempDir erster(true);
        {
            TdbProject p(eProjectProject, 0, eDBFlushNein, eTreiberSQLite);
            p.Clear();
            ASSERT_TRUE(p.Add(eDBAddStd));
        }
        kopf('j', "Sprint");
        prefixTabelle();
        oeffne();
        EXPECT_GT(Projecte().GlobAktProject, 0);
        haupt.reset();
        SQLiteDriverListe().SchliesseConnections(false);
    }
    std::int32_t zweites = 0;
    {
        TdbProject p(eProjectProject, 0, eDBFlushNein, eTreiberSQLite);
        for (int i = 0; i < 2; ++i) {
            p.Clear();
            ASSERT_TRUE(p.Add(eDBAddStd));
        }
        zweites = p.autore();
        speichereProjektNr(zweites);
    }
    kopf('j', "Sprint");
    prefixTabelle();
    oeffne();
    EXPECT_EQ(Projecte().GlobAktProject, zweites);
    haupt.reset();
    EXPECT_EQ(gespeicherteProjektNr(), zweites);
}

TEST_F(HauptFensterTest, AnEmptyPrefixTableThatExistsIsReported) {
    kopf('j', "Sprint");
    { TdbPrefix p(ePrefix, eTreiberSQLite); }
    zvtest::messages().expect(MessageKind::Error, false, "the prefix file is missing or empty");
    oeffne();
    EXPECT_TRUE(haupt->Visible() || haupt->Abbruchcode == 0);
}

TEST_F(HauptFensterTest, TheListShowsOnlyThisEditionsKindAndSortsByNameOrDate) {
    kopf('X', "Weihnacht");
    kopf('j', "Sprint 2012", k12Aug2012, k13Aug2012);
    kopf('j', "Aaa", 0, 0);
    prefixTabelle();
    oeffne();
    EXPECT_TRUE(fenster.aufrufe.empty());
    auto z = zeilen();
    ASSERT_EQ(z.size(), 2u);
    // The date columns are calculated: a missing date stays empty, as in the row texts.
    EXPECT_EQ(z[0], "Aaa|||");
    EXPECT_EQ(z[1], "Sprint 2012|2012-08-12|2012-08-13|");
    // ZV_KEEP_MAIN_PNG names a file for a picture of the window with its two logbooks.
    if (const char* png = std::getenv("ZV_KEEP_MAIN_PNG")) {
        haupt->Widget()->repaint();
        haupt->Widget()->grab().save(QString::fromUtf8(png));
    }

    // Choice "Datum": key 2, rows begin with the start date.
    haupt->ContestBrowCtrl->WaehleSortierung(1);
    EXPECT_EQ(haupt->Brow->GetCurrentKeyNr(), 2);
    z = zeilen();
    ASSERT_EQ(z.size(), 2u);
    EXPECT_EQ(z[0], "|Aaa||");
    EXPECT_EQ(z[1], "2012-08-12|Sprint 2012|2012-08-13|");
}

TEST(ContestBrowZeilen, RowsHeaderAndDateColumnsByKey) {
    TContestKopf k{};
    k.Name = "Sprint 2012";
    k.Nummer = 17;
    k.DatumVon = k12Aug2012;
    k.DatumBis = k13Aug2012;
    struct Fall {
        std::uint16_t key;
        const char* zeile;
        const char* fuss;
    };
    const Fall faelle[] = {
        {1, " Sprint 2012 ;2012-08-12   ;2012-08-13   ", "Name"},
        {5, " Sprint 2012 ;2012-08-12   ;2012-08-13   ", "Name"},
        {2, " 2012-08-12   ;Sprint 2012 ;2012-08-13   ", "Date"},
        {3, "     17 ;2012-08-12   ;Sprint 2012 ;2012-08-13   ", "internal number"},
        {4, "", ""},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.key);
        EXPECT_EQ(TContestBrowCtrl::ZeilenText(k, f.key), f.zeile);
        std::string fuss = "x";
        const std::string kopfzeile = TContestBrowCtrl::KopfzeilenText(f.key, fuss);
        EXPECT_EQ(fuss, f.fuss);
        EXPECT_LE(kopfzeile.size(), 255u);
    }
    std::string fuss;
    EXPECT_EQ(TContestBrowCtrl::KopfzeilenText(2, fuss).substr(0, 55),
              " Date (from)  ; Name                     ;Date (to)    ");

    // A start date of 0 or -1 is 13 blanks, never a date.
    for (const std::int32_t fehlt : {0, -1}) {
        k.DatumVon = fehlt;
        EXPECT_EQ(TContestBrowCtrl::ZeilenText(k, 1), " Sprint 2012 ;" + std::string(13, ' ') + ";2012-08-13   ");
    }

    // The calculated columns of the database grid agree with the rows (the table in a
    // folder of the test's own).
    zvtest::TempDir dir(true);
    TdbContest tab(enumContest::eContestKopf, 0, eTreiberSQLite);
    k.DatumVon = k12Aug2012;
    tab.setRec(k);
    EXPECT_EQ(TContestBrowCtrl::DoBrowGetCalcField("DatumVon", tab), "2012-08-12");
    EXPECT_EQ(TContestBrowCtrl::DoBrowGetCalcField("DatumBis", tab), "2012-08-13");
    EXPECT_EQ(TContestBrowCtrl::DoBrowGetCalcField("Name", tab), "");
    k.DatumBis = -1;
    tab.setRec(k);
    EXPECT_EQ(TContestBrowCtrl::DoBrowGetCalcField("DatumBis", tab), "");
}

TEST_F(HauptFensterTest, EnterAndF10ConfigureStartAndEndTheLogbookEscAsksToEnd) {
    const std::int32_t nr = kopf('j', "Sprint");
    prefixTabelle();
    fenster.konfiguration = [](std::uint8_t, bool, TdbContest&, TdbContest&) { return 1; };
    oeffne();
    for (const std::uint16_t taste : {std::uint16_t{13}, std::uint16_t{121}}) {
        SCOPED_TRACE(taste);
        fenster.aufrufe.clear();
        std::uint16_t k = taste;
        haupt->FormKeyDown(k, {});
        EXPECT_EQ(k, 0);
        EXPECT_EQ(fenster.aufrufe, (std::vector<std::string>{"Konfiguration 1", "Log " + std::to_string(nr),
                                                             "Konfiguration 1 Ende"}));
    }
    // A cancelled configuration starts nothing.
    fenster.konfiguration = {};
    fenster.aufrufe.clear();
    haupt->btnAendernClick();
    EXPECT_EQ(fenster.aufrufe, std::vector<std::string>{"Konfiguration 1"});

    // Esc: No (the default) keeps the window; Yes ends it with German restored.
    zvtest::messages().expect(MessageKind::Question, false, "Exit program?");
    std::uint16_t esc = 27;
    haupt->FormKeyDown(esc, {});
    EXPECT_EQ(esc, 0);
    EXPECT_FALSE(zvtest::messages().seen.back().defaultYes);
    EXPECT_TRUE(haupt->Visible());
    GlobDeutsch = 0;
    zvtest::messages().expect(MessageKind::Question, true, "Exit program?");
    esc = 27;
    haupt->FormKeyDown(esc, {});
    EXPECT_FALSE(haupt->Visible());
    EXPECT_EQ(GlobDeutsch, 1);
    EXPECT_EQ(haupt->ContestBrowCtrl, nullptr);
}

TEST_F(HauptFensterTest, WithAnEmptyListStartDeleteAndDoubleClickDoNothing) {
    kopf('X', "Weihnacht");
    prefixTabelle();
    oeffne();
    std::uint16_t enter = 13;
    haupt->FormKeyDown(enter, {});
    haupt->btnLoeschenClick();
    haupt->Brow->OnBrowDoppelKlick();
    EXPECT_FALSE(haupt->BrowBefore_Loesch());
    EXPECT_TRUE(fenster.aufrufe.empty());
    EXPECT_EQ(anzahlKoepfe(), 1);
}

TEST_F(HauptFensterTest, AHeaderDeletedByAnotherProgramOpensNothingAndTheListIsRefreshed) {
    const std::int32_t a = kopf('j', "Aaa");
    prefixTabelle();
    fenster.konfiguration = [](std::uint8_t, bool, TdbContest&, TdbContest&) { return 1; };
    oeffne();
    ASSERT_EQ(haupt->Brow->GetCurrentDatRef(), a);
    {
        TdbContest anderer(enumContest::eContestKopf, 0, eTreiberSQLite);
        ASSERT_TRUE(anderer.reloadRef(a));
        ASSERT_TRUE(anderer.Loesche());
    }
    haupt->btnAendernClick();
    EXPECT_TRUE(fenster.aufrufe.empty());
    // The list read anew has no row left to start.
    EXPECT_FALSE(haupt->Brow->iAktueller());
}

TEST_F(HauptFensterTest, DeletingALogbookAsksTwiceAndRemovesItWhole) {
    const std::int32_t a = kopf('j', "Aaa");
    kopf('j', "Bbb");
    {
        TdbContest log(enumContest::eContestQSO, a, eTreiberSQLite);
        TContLog q{};
        q.CALL = "DL1ABC";
        log.setRec(q);
        ASSERT_TRUE(log.Add());
    }
    prefixTabelle();
    oeffne();
    haupt->Brow->SetAndUpdateBrowser(a, eBrowRefExakt, true);
    ASSERT_EQ(haupt->Brow->GetCurrentDatRef(), a);

    // The list's own delete asks the delete button's questions: No to the first skips
    // the second.
    zvtest::messages().expect(MessageKind::Question, false, "Delete the logbook \"Aaa\"?");
    EXPECT_FALSE(haupt->BrowBefore_Loesch());
    EXPECT_EQ(anzahlKoepfe(), 2);
    EXPECT_EQ(zvtest::messages().seen.back().heading, "Please confirm");

    // Both Yes: the whole logbook goes, and the list's own delete is stopped.
    zvtest::messages().expect(MessageKind::Question, true, "Delete the logbook \"Aaa\"?");
    zvtest::messages().expect(MessageKind::Question, true,
                              "Delete the whole logbook \"Aaa\" with all its QSOs? This cannot be undone.");
    EXPECT_FALSE(haupt->BrowBefore_Loesch());
    EXPECT_EQ(anzahlKoepfe(), 1);
    {
        TdbContest log(enumContest::eContestQSO, a, eTreiberSQLite);
        EXPECT_EQ(log.UsedRecs(), 0);
    }
    EXPECT_EQ(zeilen().size(), 1u);

    // The delete button asks the same two questions.
    haupt->Brow->SetAndUpdateBrowser(0, eBrowRefErste, true);
    zvtest::messages().expect(MessageKind::Question, true, "Delete the logbook \"Bbb\"?");
    zvtest::messages().expect(MessageKind::Question, true,
                              "Delete the whole logbook \"Bbb\" with all its QSOs? This cannot be undone.");
    haupt->btnLoeschenClick();
    EXPECT_EQ(anzahlKoepfe(), 0);
}

TEST_F(HauptFensterTest, HelpButtonAndF1AskTheirContexts) {
    kopf('j', "Sprint");
    prefixTabelle();
    oeffne();
    QTest::mouseClick(haupt->btnHilfeVo4->Widget(), Qt::LeftButton);
    QTest::keyClick(haupt->Widget(), Qt::Key_F1);
    EXPECT_EQ(hilfe.kontexte, (std::vector<int>{1, 310110018}));
}

TEST(ContestBrowLayout, ResizeRulesAt96And144Dpi) {
    struct Fall {
        const char* name;
        int faktor2; // S(n) = n * faktor2 / 2
        int w, h;
        int panelLeft, panelWidth, imglinksLeft, imglinksTop;
    };
    // imglinks 100 wide, five buttons of 100 (500), title and headline 40 and 30 high.
    const Fall faelle[] = {
        // 96 dpi: wide (> 900), tall (>= 650).
        {"96 wide", 2, 1006, 680, 100 + 100 + 30, 1006 - 230 - 60, 100, 135},
        // 96 dpi: exactly 900 wide is narrow; lower than 650.
        {"96 narrow", 2, 900, 649, 32 + 100 + 10, 900 - 142 - 30, 32, 52},
        // 96 dpi: narrower than the buttons plus S(10): 510 wide, right-aligned S(10).
        {"96 too narrow", 2, 600, 600, 600 - 510 - 10, 510, 32, 52},
        // 144 dpi: S(900) = 1350, S(650) = 975.
        {"144 wide", 3, 1400, 1000, 150 + 100 + 45, 1400 - 295 - 90, 150, 202},
        {"144 narrow", 3, 1350, 974, 48 + 100 + 15, 1350 - 163 - 45, 48, 78},
        {"144 too narrow", 3, 700, 974, 700 - 515 - 15, 515, 48, 78},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        TContestBrowMasse m;
        m.clientWidth = f.w;
        m.clientHeight = f.h;
        m.imglinksWidth = 100;
        m.imgtitelsHeight = 40;
        m.lworkedHeight = 30;
        m.buttonsWidth = 500;
        RechneContestBrowLayout(m, [&](int n) { return n * f.faktor2 / 2; });
        EXPECT_EQ(m.panelLeft, f.panelLeft);
        EXPECT_EQ(m.panelWidth, f.panelWidth);
        EXPECT_EQ(m.imglinksLeft, f.imglinksLeft);
        EXPECT_EQ(m.imglinksTop, f.imglinksTop);
        // Title at S(48), the headline under it, the list S(10) below the headline.
        EXPECT_EQ(m.imgtitelsTop, 48 * f.faktor2 / 2);
        EXPECT_EQ(m.panelTop, 48 * f.faktor2 / 2 + 70 + 10 * f.faktor2 / 2);
    }

    // Without a list picture the list keeps clear of the 170-wide left strip: at 96 dpi
    // and 900 x 700 it would start at 32 + 10 = 42; it starts at 180 and keeps its right
    // edge at 900 - 30.
    TContestBrowMasse m;
    m.clientWidth = 900;
    m.clientHeight = 700;
    m.streifenRechts = 170;
    m.buttonsWidth = 500;
    RechneContestBrowLayout(m, [](int n) { return n; });
    EXPECT_EQ(m.panelLeft, 180);
    EXPECT_EQ(m.panelWidth, 900 - 30 - 180);
}

namespace {

// An engine shell whose start fails.
struct VersagendeShell : IFDShell {
    std::unique_ptr<IFDriver> NeuerTreiber() override { return nullptr; }
    IFDriver* IFDFindDriver(const std::string&) override { return nullptr; }
    void IFDInitShell(int, int, int) override { IFDMaxErrorClass = 3; }
    void IFDExitShell(bool, std::string&) override {}
    bool IFDIsInitialized() override { return false; }
    void IFDSetYesNoRequestDefault(IFDYesNoRequest) override {}
    void SetDebugStack(DebugStack*) override {}
    void SetErrorFileName(const std::string&) override {}
};

bool irgendeineDatenbank(const std::filesystem::path& p) {
    for (const auto& e : std::filesystem::directory_iterator(p))
        if (e.path().extension() == ".db") return true;
    return false;
}

} // namespace

TEST_F(HauptFensterTest, AFailingEngineStartEndsWithCodeOneAndNoDatabase) {
    VersagendeShell shell;
    IFDSetShell(&shell);
    zvtest::messages().expect(MessageKind::Error, false, "Dateiverwaltung konnte nicht initialisiert werden");
    oeffne();
    IFDSetShell(nullptr);
    IFDMaxErrorClass = 0;
    EXPECT_EQ(haupt->Abbruchcode, 1);
    EXPECT_FALSE(irgendeineDatenbank(dir.path()));
}

TEST_F(HauptFensterTest, ASettingsFileThatIsNoDatabaseEndsWithCodeOneAndStaysUntouched) {
    const std::string inhalt = "this is not a database, just some text of the user's";
    std::ofstream(dir.path() / "usereinstellungen.db", std::ios::binary) << inhalt;
    zvtest::messages().expect(MessageKind::Error);
    oeffne();
    EXPECT_EQ(haupt->Abbruchcode, 1);
    haupt.reset();
    std::ifstream in(dir.path() / "usereinstellungen.db", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), inhalt);
}

namespace {

zv::vcl::TRect rechteck(const zv::vcl::TControl* c) {
    return {c->Left(), c->Top(), c->Left() + c->Width(), c->Top() + c->Height()};
}
bool ueberlappen(const zv::vcl::TRect& a, const zv::vcl::TRect& b) {
    return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
}

// An 800 x 600 screen whose work area leaves a task bar of 30 pixels at the top.
struct SchirmMitLeiste : zv::screen::SystemScreen {
    SchirmMitLeiste() { zv::screen::install(this); }
    ~SchirmMitLeiste() override { zv::screen::install(nullptr); }
    zv::screen::Rect virtualDesktop() const override { return primary(); }
    zv::screen::Rect primary() const override { return {0, 0, 800, 600}; }
    zv::screen::Rect workArea(zv::screen::Point) const override { return {0, 30, 800, 570}; }
};

} // namespace

// The left strip and the two notices at the bottom, at the window's smallest size and a
// wide one, and on an 800 x 600 screen whose task bar leaves 570 pixels: each notice shows
// its whole text, wrapped where the window is too narrow for one line, inside the window
// and clear of the buttons and the list.
TEST_F(HauptFensterTest, StripAndUpdateNoticesFitTheSmallestAndAWideSize) {
    kopf('j', "Sprint 2012", k12Aug2012, k13Aug2012);
    prefixTabelle();
    auto pruefe = [this] {
        const int breite = haupt->ClientWidth(), hoehe = haupt->ClientHeight();
        // The left strip runs down to the bottom, its picture stretched along.
        EXPECT_EQ(haupt->Image2->Height(), hoehe);
        EXPECT_EQ(static_cast<const QLabel*>(haupt->Image2->Widget())->pixmap().height(), hoehe);
        // ZV_KEEP_MAIN_PNG_DIR names a folder for pictures of the window at each size.
        if (const char* ordner = std::getenv("ZV_KEEP_MAIN_PNG_DIR")) {
            haupt->Widget()->repaint();
            const QString datei = QStringLiteral("/main_%1x%2.png").arg(breite).arg(hoehe);
            haupt->Widget()->grab().save(QString::fromUtf8(ordner) + datei);
        }
        // The first notice level with the lowest button where both fit above the bottom,
        // as wide as the window leaves beside the list's left edge less 30; the second
        // directly under it.
        const zv::vcl::TLabel& h1 = *haupt->lhinweisupdate;
        EXPECT_LE(h1.Top(), haupt->btncallupdate->Top());
        if (haupt->btncallupdate->Top() + h1.Height() + haupt->lhinweisupdate2->Height() <= hoehe) {
            EXPECT_EQ(h1.Top(), haupt->btncallupdate->Top());
        }
        EXPECT_EQ(h1.Left(), haupt->panelContest->Left());
        EXPECT_EQ(h1.Width(), breite - h1.Left() - 30);
        EXPECT_EQ(haupt->lhinweisupdate2->Top(), h1.Top() + h1.Height());
        for (zv::vcl::TLabel* l : {haupt->lhinweisupdate, haupt->lhinweisupdate2}) {
            SCOPED_TRACE(l->Name());
            const zv::vcl::TRect r = rechteck(l);
            EXPECT_GE(r.Left, 0);
            EXPECT_LE(r.Right, breite);
            EXPECT_LE(r.Bottom, hoehe);
            // The whole text, in as many lines as it wraps into at the notice's width, and
            // the notice high enough for all of them.
            const auto* w = static_cast<const QLabel*>(l->Widget());
            const QString voll = zv::vcl::qt::q(l->Caption());
            EXPECT_EQ(w->text(), voll);
            EXPECT_TRUE(w->wordWrap());
            const QRect noetig = QFontMetrics(w->font()).boundingRect(QRect(0, 0, l->Width(), 10000),
                                                                        Qt::TextWordWrap | Qt::AlignLeft, voll);
            EXPECT_LE(noetig.height(), l->Height());
            EXPECT_LE(noetig.width(), l->Width());
            for (zv::vcl::TControl* b : std::initializer_list<zv::vcl::TControl*>{
                     haupt->btnweitereProgs, haupt->btnprefixupdate, haupt->btncallupdate, haupt->panelContest})
                EXPECT_FALSE(ueberlappen(r, rechteck(b))) << b->Name();
        }
        // Too narrow for the first notice on one line: it wraps.
        if (QFontMetrics(h1.Widget()->font()).horizontalAdvance(zv::vcl::qt::q(h1.Caption())) > h1.Width()) {
            EXPECT_GT(h1.Height(), QFontMetrics(h1.Widget()->font()).height());
        }
    };
    {
        // The desktop's 800 x 600 screen with a task bar of 30 pixels: the window shows on
        // what is left, smaller than it was made.
        SchirmMitLeiste schirm;
        oeffne();
        QApplication::processEvents();
        SCOPED_TRACE("screen");
        EXPECT_TRUE(QRect(0, 30, 800, 570).contains(haupt->Widget()->frameGeometry()));
        EXPECT_GE(haupt->ClientWidth(), 780);
        pruefe();
        haupt.reset();
    }
    oeffne();
    for (const auto& [breite, hoehe] : {std::pair{800, 600}, std::pair{1280, 800}}) {
        SCOPED_TRACE(breite);
        haupt->SetBounds(0, 0, breite, hoehe);
        ASSERT_EQ(haupt->ClientWidth(), breite);
        ASSERT_EQ(haupt->ClientHeight(), hoehe);
        pruefe();
    }
}

// Escape and F10 reach the window wherever the focus is, in the list or on a button of
// its panel; Escape asks (No preset) and only Yes closes. Any other key leaves the window,
// its list and its logbooks as they were and asks nothing.
TEST_F(HauptFensterTest, EscAndF10ReachTheWindowFromTheListAndItsButtonsOtherKeysDoNothing) {
    const std::int32_t nr = kopf('j', "Sprint");
    kopf('j', "Sprint 2");
    prefixTabelle();
    fenster.konfiguration = [](std::uint8_t, bool, TdbContest&, TdbContest&) { return 1; };
    oeffne();
    haupt->Brow->SetAndUpdateBrowser(nr, eBrowRefExakt, true);
    const std::string frage = TextUebersetzen("Programm beenden?");
    struct Ort {
        const char* name;
        QWidget* w;
    };
    const Ort orte[] = {{"list", haupt->Brow->getBrowGrid()->Widget()},
                        {"help button", haupt->btnHilfeVo4->Widget()},
                        {"new button", haupt->btnNeuvo4->Widget()}};
    auto fokus = [](QWidget* w) {
        w->setFocus();
        QApplication::processEvents();
        ASSERT_TRUE(w->hasFocus());
    };
    for (const Ort& o : orte) {
        SCOPED_TRACE(o.name);
        fokus(o.w);
        // Keys the window does not use: nothing asked, started or moved.
        for (const Qt::Key k : {Qt::Key_F2, Qt::Key_F5, Qt::Key_F9, Qt::Key_F11, Qt::Key_Q, Qt::Key_Insert}) {
            QTest::keyClick(o.w, k);
            QApplication::processEvents();
        }
        EXPECT_TRUE(zvtest::messages().seen.empty());
        EXPECT_TRUE(fenster.aufrufe.empty());
        EXPECT_EQ(haupt->Brow->GetCurrentDatRef(), nr);
        EXPECT_EQ(anzahlKoepfe(), 2);
        EXPECT_TRUE(haupt->Visible());

        // F10 configures and starts the current logbook.
        QTest::keyClick(o.w, Qt::Key_F10);
        EXPECT_EQ(fenster.aufrufe, (std::vector<std::string>{"Konfiguration 1", "Log " + std::to_string(nr),
                                                             "Konfiguration 1 Ende"}));
        fenster.aufrufe.clear();

        // Escape asks with No preset; No keeps the window.
        fokus(o.w);
        zvtest::messages().expect(MessageKind::Question, false, frage);
        QTest::keyClick(o.w, Qt::Key_Escape);
        ASSERT_TRUE(zvtest::messages().allUsed());
        ASSERT_EQ(zvtest::messages().seen.size(), 1u);
        EXPECT_FALSE(zvtest::messages().seen.back().defaultYes);
        EXPECT_TRUE(haupt->Visible());
        EXPECT_NE(haupt->ContestBrowCtrl, nullptr);
        zvtest::messages().clear();
    }
    // Yes closes it, from the list.
    fokus(orte[0].w);
    zvtest::messages().expect(MessageKind::Question, true, frage);
    QTest::keyClick(orte[0].w, Qt::Key_Escape);
    EXPECT_TRUE(zvtest::messages().allUsed());
    EXPECT_FALSE(haupt->Visible());
    EXPECT_EQ(haupt->ContestBrowCtrl, nullptr);
}
