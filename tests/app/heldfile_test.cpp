// A database file of the program that another program holds with an open write
// transaction (a database browser): the statement that meets it waits a moment, then the
// user is asked, once, naming the file with its folder, to close the other program and
// whether to try again; a stop tells what was not saved. Nothing waits out the busy
// time-out. At the end of the program the settings that could not be written are told so
// and the program ends with the status that says so.
#include "logentry_fixture.h"
#include "mainwindow_fixture.h"

#include "platform/sqlite_db.h"
#include "store/connections.h"
#include "store/heldfile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

using zv::seams::MessageKind;

namespace {

// Another program's write transaction on `file` while the object lives; the program's
// connections keep their own busy time-out.
class AnderesProgramm {
public:
    // auchLesen: held for reading as well (BEGIN EXCLUSIVE, as during another program's commit).
    explicit AnderesProgramm(const std::filesystem::path& file, bool auchLesen = false)
        : c_(zv::sqlite::Connection::openFile(file)) {
        c_->exec(auchLesen ? "BEGIN EXCLUSIVE" : "BEGIN IMMEDIATE");
    }
    ~AnderesProgramm() { beende(); }
    void beende() {
        if (!c_) return;
        c_->exec("ROLLBACK");
        c_->close();
        c_.reset();
    }

private:
    std::unique_ptr<zv::sqlite::Connection> c_;
};

// The table layer's question, as the program's set-up installs it.
struct MitFrage {
    MitFrage() { InstalliereGehalteneDateiFrage(true); }
    ~MitFrage() { InstalliereGehalteneDateiFrage(false); }
};

struct GehaltenesLog : apptest::LogFenster {};

// A file named from the current folder, by its full name.
std::string voll(const std::string& datei) {
    return (std::filesystem::current_path() / datei).lexically_normal().string();
}

} // namespace

// A QSO saved while another program holds the log: one question within the wait's first
// step, naming the log's file with its folder and what to do; stopped, the save says that
// nothing was saved, and the entry keeps the QSO, which the next save stores once the other
// program has let go.
TEST_F(GehaltenesLog, TheSaveAsksOnceNamingTheFileAndAStopKeepsTheEntry) {
    oeffne();
    ctrl->timerzeitTimer();
    ctrl->SetzeText(TFeld::eCall, "DL1ABC");
    ctrl->SetzeText(TFeld::eRSTr2, "JO62QM");
    const TConnection log = SQLiteDriverListe().Connection(eTreiberTabUserContest);
    ASSERT_GT(log->busyTimeout(), zv::sqlite::Connection::askAfterMs);
    const MitFrage frage;
    {
        AnderesProgramm anderes(log->name());
        zvtest::messages().expect(MessageKind::Question, false, GehalteneDateiFrage(log->name()));
        zvtest::messages().expect(MessageKind::Error, false,
                                  "Another program holds the log, nothing saved. Please try again in a moment.");
        EXPECT_FALSE(ctrl->btnSpeichernaClick(TSpeicherAnlass::Knopf));
        ASSERT_EQ(zvtest::messages().seen.size(), 2u);
        // The file by its full name, with its folder (the log's connection names it from the
        // data folder, the current one).
        EXPECT_EQ(zvtest::messages().seen[0].text,
                  "Another program holds this file: " + voll(log->name()) +
                      "\r\nPlease close the other program (or let it finish its work), then try again.\r\nYes: try "
                      "again. No: stop without saving to the file.");
        EXPECT_EQ(log->heldFileQuestions(), 1);
        // Asked after the first step of the wait, never after the busy time-out.
        EXPECT_EQ(log->lockWaitMs(), zv::sqlite::Connection::askAfterMs);
    }
    EXPECT_TRUE(qsos().empty());
    EXPECT_EQ(text(TFeld::eCall), "DL1ABC");
    EXPECT_TRUE(ctrl->btnSpeichernaClick(TSpeicherAnlass::Knopf));
    EXPECT_EQ(qsos().size(), 1u);
    EXPECT_EQ(zvtest::messages().seen.size(), 2u);
}

// Another program holding the log for reading too (BEGIN EXCLUSIVE), three QSOs typed and
// saved, each stop answered "stop": each save asks once and tells once that nothing was
// saved; none of the table layer's own messages comes on top. Once the other program lets
// go, the entry's QSO is stored.
TEST_F(GehaltenesLog, EachSaveOfAHeldLogAsksOnceAndTellsOnce) {
    oeffne();
    const TConnection log = SQLiteDriverListe().Connection(eTreiberTabUserContest);
    const MitFrage frage;
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        zvtest::messages().clear();
        ctrl->timerzeitTimer();
        ctrl->SetzeText(TFeld::eCall, "DL" + std::to_string(i + 1) + "ABC");
        ctrl->SetzeText(TFeld::eRSTr2, "JO62QM");
        {
            AnderesProgramm anderes(log->name(), true);
            const int vorher = log->heldFileQuestions();
            zvtest::messages().expect(MessageKind::Question, false, GehalteneDateiFrage(log->name()));
            zvtest::messages().expect(MessageKind::Error, false, "nothing saved");
            EXPECT_FALSE(ctrl->btnSpeichernaClick(TSpeicherAnlass::Knopf));
            EXPECT_EQ(log->heldFileQuestions() - vorher, 1);
            EXPECT_TRUE(zvtest::messages().allUsed());
            int fragen = 0;
            for (const auto& m : zvtest::messages().seen) fragen += m.kind == MessageKind::Question;
            EXPECT_EQ(fragen, 1);
        }
    }
    zvtest::messages().clear();
    EXPECT_TRUE(ctrl->btnSpeichernaClick(TSpeicherAnlass::Knopf));
    EXPECT_EQ(qsos().size(), 1u);
}

namespace {
struct GehalteneEinstellungen : apptest::HauptFensterTest {};
} // namespace

// The program closed while another program holds the settings file: one question naming
// the file; stopped, one message says that the settings of the run were not saved and why,
// naming the file, and the window's exit code says so. No other message, and no wait of
// the busy time-out.
TEST_F(GehalteneEinstellungen, AtTheEndTheUserIsAskedAndToldWhatWasNotSavedAndTheStatusSaysSo) {
    kopf('j', "Sprint");
    prefixTabelle();
    oeffne();
    ASSERT_EQ(haupt->Abbruchcode, 0);
    zvtest::messages().clear();
    const TConnection einstellungen = SQLiteDriverListe().Connection(eTreiberTabUserEinstellungen);
    ASSERT_TRUE(einstellungen);
    const std::string datei = einstellungen->name();
    const MitFrage frage;
    AnderesProgramm anderes(datei);
    zvtest::messages().expect(MessageKind::Question, false, GehalteneDateiFrage(datei));
    const std::string meldung =
        "The settings of this run were not saved (another program holds the file: " + voll(datei) + ").";
    zvtest::messages().expect(MessageKind::Error, false, meldung);
    haupt->Close();
    ASSERT_EQ(zvtest::messages().seen.size(), 2u);
    EXPECT_EQ(zvtest::messages().seen[1].text, meldung);
    EXPECT_EQ(einstellungen->heldFileQuestions(), 1);
    EXPECT_EQ(einstellungen->lockWaitMs(), zv::sqlite::Connection::askAfterMs);
    EXPECT_EQ(haupt->Abbruchcode, TContestBrow::kEinstellungenNichtGespeichert);
}

namespace {
struct GehaltenerStart : apptest::HauptFensterTest {};
} // namespace

// The program started while another program holds the log's file for reading, the question
// answered "stop": one question for the file, then one message that the list of logbooks
// could not be read because another program holds the file, never that it is damaged. Once
// the other program has let go, Start opens the logbook and New opens its dialog, and the
// list shows the logbook.
TEST_F(GehaltenerStart, AStartStoppedAtTheQuestionTellsItOnceAndStartAndNewWorkOnceTheFileIsFree) {
    const std::int32_t nr = kopf('j', "Sprint");
    prefixTabelle();
    SQLiteDriverListe().SchliesseConnections(false);
    const std::string datei = voll(ToSQLiteDriverListe::GetDateiName(eTreiberTabUserContest));
    const MitFrage frage;
    auto anderes = std::make_unique<AnderesProgramm>(datei, true);
    zvtest::messages().expect(MessageKind::Question, false,
                              GehalteneDateiText(datei, false) + "\r\nYes: try again. No: stop without reading the file.");
    zvtest::messages().expect(MessageKind::Error, false,
                              "The list of logbooks could not be read (another program holds the file: " + datei +
                                  ").\r\n" + GehalteneDateiRat());
    oeffne();
    ASSERT_NE(haupt, nullptr);
    EXPECT_EQ(zvtest::messages().seen.size(), 2u);
    EXPECT_TRUE(zvtest::messages().allUsed());
    EXPECT_TRUE(zeilen().empty());

    anderes.reset();
    zvtest::messages().clear();
    haupt->ContestBrowCtrl->Start(nr);
    EXPECT_EQ(fenster.aufrufe, std::vector<std::string>{"Log " + std::to_string(nr)});
    EXPECT_TRUE(zvtest::messages().seen.empty());
    EXPECT_EQ(zeilen().size(), 1u);
    zvtest::messages().expect(MessageKind::Notice, false, "Before the contest");
    haupt->btnNeuClick();
    EXPECT_EQ(fenster.aufrufe.back(), "Konfiguration 0");
    EXPECT_TRUE(zvtest::messages().allUsed());
}


// Each database file the start reads, held by another program for reading too and the
// question answered "stop": at most one question for the file and one message naming it,
// the file told as held, never as missing, empty or damaged; no other file is asked about.
TEST_F(GehaltenerStart, EachFileTheStartReadsHeldAndStoppedIsAskedAboutOnceAndToldAsHeld) {
    kopf('j', "Sprint");
    prefixTabelle();
    oeffne();
    ASSERT_EQ(haupt->Abbruchcode, 0);
    haupt.reset();
    SQLiteDriverListe().SchliesseConnections(false);
    for (const enumTreiberTabelleGruppe gruppe :
         {eTreiberTabUserContest, eTreiberTabDaten, eTreiberTabUserEinstellungen, eTreiberTabUserLogbuch}) {
        const std::string datei = voll(ToSQLiteDriverListe::GetDateiName(gruppe));
        SCOPED_TRACE(datei);
        ASSERT_TRUE(std::filesystem::exists(datei));
        std::vector<std::string> gefragt;
        zv::sqlite::Connection::setHeldFileQuestion([&](const zv::sqlite::Connection& c) {
            gefragt.push_back(DateiMitOrdner(c.name()));
            return false;
        });
        {
            AnderesProgramm anderes(datei, true);
            zv::seams::RecordedMessages meldungen(false);
            oeffne();
            EXPECT_LE(gefragt.size(), 1u);
            for (const std::string& f : gefragt) EXPECT_EQ(f, datei);
            int nennen = 0;
            for (const auto& m : meldungen.seen) {
                for (const char* falsch : {"damaged", "missing", "empty", "could not be found"})
                    EXPECT_EQ(m.text.find(falsch), std::string::npos) << m.text;
                nennen += m.text.find(datei) != std::string::npos;
            }
            EXPECT_EQ(nennen, gefragt.empty() ? 0 : 1);
            zv::sqlite::Connection::setHeldFileQuestion(nullptr);
            haupt.reset();
        }
        SQLiteDriverListe().SchliesseConnections(false);
        Projecte().FreigebenAktProject();
        Projecte().GlobAktProject = 0;
    }
}
