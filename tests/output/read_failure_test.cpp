// A read of the log that fails during a file or print job (another program holds the log's
// file and the user stops at the question, the disk refuses a read at the start of the
// job or in the middle of its walk) is no end of the log: the job writes, prints and
// claims nothing, a file standing at the target stays byte for byte with nothing beside
// it, no completion notice comes, and one message names the file that could not be read.
// "Try again" after the other program let go gives the whole file.
#include "output_fixture.h"
#include "platform/sqlite_db.h"
#include "store/heldfile.h"
#include "support/disk_faults.h"

#include <cstdlib>
#include <filesystem>
#include <memory>

using namespace ausgabetest;
using zv::seams::MessageKind;
using zv::sqlite::Connection;

namespace {

const std::string kAlt = "the previous file\r\nmust stay whole\r\n";

// The real cover sheet and multiplier check list, so that their reads are part of the jobs.
struct EchteAbschnitte : Fenster {
    void DruckeStdDeckblatt(const TContestRec& r, const TZeitraumVonBis& z, TdbContest& k, TdbContest& kz) override {
        TAusgabeFenster::DruckeStdDeckblatt(r, z, k, kz);
    }
    bool DruckeStdMultiListe(const TContestRec& r, TdbContest& k, TdbContest& kz) override {
        return TAusgabeFenster::DruckeStdMultiListe(r, k, kz);
    }
};

struct Job {
    enumDruckContest job;
    const char* ext; // nullptr: a paper job
    bool frage;      // asks whether to write only the report (answered yes)
    bool fertig;     // ends with the completion notice
};

const Job kJobs[] = {
    {eDruckContest_PapierDeckblatt, nullptr, false, false},
    {eDruckContest_PapierMultiListe, nullptr, false, false},
    {eDruckContest_PapierBandliste, nullptr, false, false},
    {eDruckContest_PapierListe, nullptr, false, false},
    {eDruckContest_PapierKomplett, nullptr, false, false},
    {eDruckContest_ELogDeckblatt, "SUM", false, false},
    {eDruckContest_EListe, "ALL", false, true},
    {eDruckContest_STF, "STF", false, true},
    {eDruckContest_ADIF, "ADI", true, true},
    {eDruckContest_Cabrillo, "CBR", false, true},
    {eDruckContest_EBandliste, "BND", false, true},
    {eDruckContest_EGesamt, "TXT", false, true},
    {eDruckContest_CSV, "CSV", false, true},
    {eDruckContest_EMultiListe, "MUL", false, true},
    {eDruckContest_EDI, "EDI", false, true},
};

// Another program holding the log's file for reading and writing (BEGIN EXCLUSIVE, as a
// database browser during its commit) until lasseLos.
struct AnderesProgramm {
    std::unique_ptr<Connection> c;
    explicit AnderesProgramm(const std::string& datei) : c(Connection::openFile(datei)) { c->exec("BEGIN EXCLUSIVE"); }
    ~AnderesProgramm() { lasseLos(); }
    void lasseLos() {
        if (!c) return;
        c->exec("ROLLBACK");
        c->close();
        c.reset();
    }
};

struct LesefehlerImJob : AusgabeTest {
    EchteAbschnitte echt;
    std::unique_ptr<Logbuch> log;
    std::filesystem::path ordner;
    int askAfterVorher = Connection::askAfterMs;

    void SetUp() override {
        AusgabeTest::SetUp();
        InstalliereAusgabeFenster(&echt);
        ordner = dir.path() / "export";
        std::filesystem::create_directory(ordner);
        log = SprintLogbuch(400);
        // The question comes after a short wait here; the log's connection waits longer.
        Connection::askAfterMs = 5;
        logDatei()->setBusyTimeout(60000);
    }
    void TearDown() override {
        Connection::setHeldFileQuestion(nullptr);
        Connection::askAfterMs = askAfterVorher;
        log.reset();
        AusgabeTest::TearDown();
    }
    TConnection logDatei() const { return SQLiteDriverListe().Connection(eTreiberTabUserContest); }
    std::vector<std::string> imOrdner() const {
        std::vector<std::string> r;
        for (const auto& e : std::filesystem::directory_iterator(ordner)) r.push_back(e.path().filename().string());
        return r;
    }
    std::string ziel(const Job& j) const { return (ordner / (std::string("log.") + j.ext)).string(); }
    // The dialogs a job shows before it reads the log: the file dialog of a file job.
    void vorLesen(const Job& j) {
        if (!j.ext) return;
        zvtest::messages().expect(MessageKind::Notice, false, "In the following dialog, specify");
        zvtest::fileDialogs().expectFile(ziel(j));
    }
    // The dialogs of a whole run after that.
    void ganzerLauf(const Job& j) {
        if (j.frage) zvtest::messages().expect(MessageKind::Question, true, "Write only the report (RS(T))");
        if (j.fertig) zvtest::messages().expect(MessageKind::Notice, false, "File was created: " + ziel(j));
    }
    // What a job that could not read left: the old file byte for byte and nothing beside
    // it, nothing printed, nothing shown after the message.
    void nichtsGeschrieben(const Job& j) {
        if (j.ext) {
            EXPECT_EQ(lies(ziel(j)), kAlt);
            EXPECT_EQ(imOrdner(), std::vector<std::string>{std::string("log.") + j.ext});
        } else {
            EXPECT_FALSE(drucker.beendet) << "a print that could not read the log went to the printer";
        }
        EXPECT_TRUE(memo.memos.empty());
        EXPECT_TRUE(zvtest::messages().allUsed());
    }
    void vorbereiten(const Job& j) {
        std::filesystem::remove_all(ordner);
        std::filesystem::create_directory(ordner);
        if (j.ext) dir.write("export/log." + std::string(j.ext), kAlt);
        drucker.beendet = false;
        drucker.kopie.clear();
        memo.memos.clear();
        zvtest::messages().clear();
    }
    // A whole run of the job as it is when nothing fails: the file's content or the
    // printed lines.
    std::string ganz(const Job& j) {
        vorbereiten(j);
        vorLesen(j);
        ganzerLauf(j);
        log->lauf(j.job);
        EXPECT_TRUE(zvtest::messages().allUsed());
        if (j.ext) return lies(ziel(j));
        EXPECT_TRUE(drucker.beendet);
        std::string s;
        for (const auto& e : drucker.kopie) s += e.text + "\n";
        return s;
    }
};

} // namespace

// Held by another program and stopped at the question: the program's own question, in the
// words of a file job, once; one message naming the file with its folder; nothing written,
// printed or claimed. The next job asks again, and "try again" once the other program let
// go writes the whole file.
TEST_F(LesefehlerImJob, AJobStoppedAtTheHeldFileQuestionWritesNothingAndTheNextOneAsksAgain) {
    InstalliereGehalteneDateiFrage(true);
    const std::string datei = logDatei()->name();
    for (const Job& j : kJobs) {
        SCOPED_TRACE(j.ext ? j.ext : "paper " + std::to_string(j.job));
        const std::string vorlage = ganz(j);
        ASSERT_FALSE(vorlage.empty());

        vorbereiten(j);
        {
            AnderesProgramm anderes(datei);
            vorLesen(j);
            zvtest::messages().expect(MessageKind::Question, false, "No: stop; the output file is not written.");
            zvtest::messages().expect(MessageKind::Error, false, "Another program holds this file: " + DateiMitOrdner(datei));
            log->lauf(j.job);
            nichtsGeschrieben(j);
            EXPECT_EQ(zvtest::messages().seen.size(), j.ext ? 3u : 2u);
        }

        // Asked again by the next job; the other program lets go while the question is open.
        vorbereiten(j);
        auto anderes = std::make_unique<AnderesProgramm>(datei);
        int gefragt = 0;
        Connection::setHeldFileQuestion([&](const Connection&) {
            ++gefragt;
            anderes->lasseLos();
            return true;
        });
        vorLesen(j);
        ganzerLauf(j);
        log->lauf(j.job);
        EXPECT_EQ(gefragt, 1);
        EXPECT_TRUE(zvtest::messages().allUsed());
        if (j.ext) {
            EXPECT_EQ(lies(ziel(j)), vorlage);
        } else {
            EXPECT_TRUE(drucker.beendet);
        }
        InstalliereGehalteneDateiFrage(true);
    }
}

// A read the disk refuses, at every read of the job in turn (the first one, in the middle
// of its walk over the log, the last one): the job either read the whole log all the same
// (a read that failed on a look at the table that a later statement made good) and wrote
// the whole file, or it wrote, printed and claimed nothing, a file at the target staying as
// it was, and one message names the file with its folder, never as damaged. A refused read
// in the walk over the log always ends so.
TEST_F(LesefehlerImJob, ARefusedReadAnywhereInTheJobWritesTheWholeLogOrNothing) {
    const std::string datei = logDatei()->name();
    // Another connection's change makes the log's connection read the log anew, so the
    // job's reads reach the disk.
    auto aendereVonAussen = [&] {
        auto c = Connection::openFile(datei);
        c->exec("PRAGMA user_version = " + std::to_string(1 + std::rand() % 1000));
        c->close();
    };
    for (const Job& j : kJobs) {
        SCOPED_TRACE(j.ext ? j.ext : "paper " + std::to_string(j.job));
        aendereVonAussen();
        const std::string vorlage = ganz(j);
        int lesungen = 0;
        {
            vorbereiten(j);
            aendereVonAussen();
            zvtest::DiskFaults zaehler;
            zaehler.arm(zvtest::DiskFaults::Kind::Read, datei, 1 << 30);
            vorLesen(j);
            ganzerLauf(j);
            log->lauf(j.job);
            lesungen = zaehler.calls();
        }
        ASSERT_GT(lesungen, 4);
        int nichts = 0;
        for (int n = 1; n <= lesungen; ++n) {
            SCOPED_TRACE("read " + std::to_string(n) + " of " + std::to_string(lesungen));
            vorbereiten(j);
            aendereVonAussen();
            zv::seams::RecordedMessages aufnahme(true);
            {
                zvtest::DiskFaults platte;
                platte.arm(zvtest::DiskFaults::Kind::Read, datei, n);
                if (j.ext) zvtest::fileDialogs().expectFile(ziel(j));
                log->lauf(j.job);
                ASSERT_TRUE(platte.fired());
            }
            std::string gedruckt;
            for (const auto& e : drucker.kopie) gedruckt += e.text + "\n";
            const bool ganzGeschrieben = j.ext ? lies(ziel(j)) == vorlage : drucker.beendet && gedruckt == vorlage;
            if (ganzGeschrieben) {
                EXPECT_EQ(aufnahme.count(MessageKind::Error), 0);
                continue;
            }
            ++nichts;
            nichtsGeschrieben(j);
            EXPECT_EQ(aufnahme.count(MessageKind::Error), 1);
            for (const auto& m : aufnahme.seen) {
                EXPECT_EQ(m.text.find("damaged"), std::string::npos) << m.text;
                EXPECT_EQ(m.text.find("File was created"), std::string::npos) << m.text;
                if (m.kind == MessageKind::Error) {
                    EXPECT_NE(m.text.find(DateiMitOrdner(datei)), std::string::npos) << m.text;
                }
            }
        }
        EXPECT_GT(nichts, 0) << "no refused read ended the job";
    }
}

// A paper job printing into a PDF file that cannot read the log: the PDF file standing
// there stays byte for byte and nothing is left beside it; a whole run replaces it.
TEST_F(LesefehlerImJob, APrintIntoAPdfFileThatCouldNotReadTheLogLeavesTheFileThatStoodThere) {
    PdfDrucker pdf;
    pdf.pfad = (ordner / "log.pdf").string();
    InstalliereDruckerWahl(&pdf);
    const std::string datei = logDatei()->name();
    dir.write("export/log.pdf", kAlt);
    {
        AnderesProgramm anderes(datei);
        Connection::setHeldFileQuestion([](const Connection&) { return false; });
        zvtest::messages().expect(MessageKind::Error, false, "Another program holds this file: " + DateiMitOrdner(datei));
        log->lauf(eDruckContest_PapierListe);
    }
    EXPECT_EQ(lies(pdf.pfad), kAlt);
    EXPECT_EQ(imOrdner(), std::vector<std::string>{"log.pdf"});
    Connection::setHeldFileQuestion(nullptr);
    log->lauf(eDruckContest_PapierListe);
    EXPECT_EQ(lies(pdf.pfad).rfind("%PDF", 0), 0u);
    EXPECT_EQ(imOrdner(), std::vector<std::string>{"log.pdf"});
}
