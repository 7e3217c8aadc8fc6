// Serial numbers when more than one station logs into the same log: the number the
// entry was given is checked again inside the save's write transaction; a number another
// station stored meanwhile stops the save and the operator chooses. Two processes logging
// into one log at once store no number twice.
#include "logentry_fixture.h"
#include "program_run.h"

#include "base/strings.h"
#include "contest/contestfenster.h"
#include "output/jobrun.h"
#include "store/connections.h"
#include "support/hang_guard.h"
#include "support/seam_guard.h"
#include "support/sql_rows.h"

#include <QProcess>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>

using apptest::k15Jun2024;
using apptest::LogFenster;
using zv::seams::MessageKind;

namespace {

struct Laufnummer : LogFenster {
    // A log whose sent exchange is the overall serial number (hidden, filled by the entry).
    void oeffneMitNummer() {
        oeffne();
        mitNummer();
    }
    void mitNummer() {
        ctrl->ContestRec.ZweitRSTs = 7;
        ctrl->ContestRec.sZweitRSTs = "";
        ctrl->btnClearaClick();
        ctrl->timerzeitTimer();
    }
    // A QSO another station stores meanwhile, with overall number nr.
    void andereStation(int nr, const char* call) {
        TContLog q{};
        q.CALL = call;
        q.Datum = k15Jun2024;
        q.Zeit = 11 * 3600;
        q.Bandcode = 'k';
        q.Mode = "SSB";
        q.wagNummer = nr;
        TContestFkt::SetRSTs("59 " + TContestLogCtrl::NummerText(nr), q);
        speichereDirekt(q);
    }
};

// Numbers that cannot be read inside the save are no free numbers: nothing is stored and
// one message says so; once they can be read again the same entry is stored.
TEST_F(Laufnummer, NumbersThatCannotBeReadStoreNothingWithOneMessage) {
    oeffne();
    ctrl->ContestRec.ZweitRSTs = 13; // the serial number per band
    ctrl->ContestRec.sZweitRSTs = "";
    ctrl->ContestRec.Callbegrenzung = 0;
    ctrl->btnClearaClick();
    ctrl->timerzeitTimer();
    ctrl->SetzeText(TFeld::eCall, "DL1ABC");
    // The searches of the band's numbers cannot run: the indexes they name are gone.
    const TConnection log = SQLiteDriverListe().Connection(eTreiberTabUserContest);
    const std::vector<std::string> indexe =
        zvtest::zeilen(eTreiberTabUserContest,
                       "SELECT name FROM sqlite_master WHERE type='index' AND tbl_name=?1 AND sql LIKE '%wagBandNr%'",
                       {logTabelle()});
    ASSERT_FALSE(indexe.empty());
    for (const std::string& name : indexe) log->exec("DROP INDEX " + zv::sqlite::quoteIdentifier(name));
    zvtest::messages().expect(MessageKind::Error, false, "Nothing saved: the log could not be written (no such index");
    EXPECT_FALSE(ctrl->btnSpeichernaClick(TSpeicherAnlass::Knopf));
    EXPECT_EQ(zvtest::messages().seen.size(), 1u);
    EXPECT_TRUE(qsos().empty());
    EXPECT_EQ(text(TFeld::eCall), "DL1ABC");

    ASSERT_TRUE(ctrl->dbContestQSO->getDB()->trErstelleIndexe());
    EXPECT_TRUE(ctrl->btnSpeichernaClick(TSpeicherAnlass::Knopf));
    ASSERT_EQ(qsos().size(), 1u);
    EXPECT_EQ(static_cast<int>(qsos()[0].wagBandNr), 1);
}

TEST_F(Laufnummer, ANumberTakenMeanwhileStopsTheSaveAndTheOperatorChooses) {
    oeffneMitNummer();
    ASSERT_EQ(ctrl->aktwagnummer, 1);
    ASSERT_EQ(TContestFkt::GetRSTs(edit()).substr(3), "001");

    // Taken meanwhile; the operator takes the next number: nothing stored, the entry keeps
    // the call and now sends 002.
    andereStation(1, "DL9XX");
    ctrl->SetzeText(TFeld::eCall, "DL1ABC");
    zvtest::messages().expect(MessageKind::Question, false, "001");
    EXPECT_FALSE(ctrl->btnSpeichernaClick(TSpeicherAnlass::Knopf));
    EXPECT_NE(zvtest::messages().seen.back().text.find("002"), std::string::npos);
    ASSERT_EQ(qsos().size(), 1u);
    EXPECT_EQ(text(TFeld::eCall), "DL1ABC");
    EXPECT_EQ(ctrl->aktwagnummer, 2);
    EXPECT_EQ(TContestFkt::GetRSTs(edit()).substr(3), "002");
    EXPECT_TRUE(ctrl->btnSpeichernaClick(TSpeicherAnlass::Knopf));
    ASSERT_EQ(qsos().size(), 2u);
    EXPECT_EQ(qsos()[1].CALL.str(), "DL1ABC");
    EXPECT_EQ(static_cast<int>(qsos()[1].wagNummer), 2);
    EXPECT_EQ(TContestFkt::GetRSTs(qsos()[1]).substr(3), "002");

    // Taken again; the operator stores the number as sent.
    andereStation(3, "DL8XX");
    ctrl->SetzeText(TFeld::eCall, "DL2ABC");
    zvtest::messages().expect(MessageKind::Question, true, "003");
    EXPECT_TRUE(ctrl->btnSpeichernaClick(TSpeicherAnlass::Knopf));
    ASSERT_EQ(qsos().size(), 4u);
    EXPECT_EQ(qsos()[3].CALL.str(), "DL2ABC");
    EXPECT_EQ(static_cast<int>(qsos()[3].wagNummer), 3);

    // A number nobody took: no question.
    ctrl->SetzeText(TFeld::eCall, "DL3ABC");
    EXPECT_TRUE(ctrl->btnSpeichernaClick(TSpeicherAnlass::Knopf));
    EXPECT_EQ(static_cast<int>(qsos().back().wagNummer), 4);
}

// A QSO deleted from a list window: where the log's numbers were sent (the overall serial)
// they stay, and so does the number of the QSO being entered; where the deletion moves
// the numbers behind it (the serial per band), the QSO being entered takes the next one
// then free. Either way it sends and is stored under the number beside "QSO", and the
// entry keeps what was typed.
TEST_F(Laufnummer, AfterADeletionTheEntrySendsAndStoresTheNumberShown) {
    struct Fall {
        std::int32_t art; // the kind of sent part 2
        const char* nummer;
        int no;
    };
    for (const Fall f : {Fall{7, "004", 4}, Fall{13, "003", 3}}) {
        SCOPED_TRACE(f.art);
        oeffne();
        ctrl->ContestRec.ZweitRSTs = f.art;
        ctrl->ContestRec.sZweitRSTs = "";
        ctrl->btnClearaClick();
        ctrl->timerzeitTimer();
        for (const char* call : {"DL1ABC", "DL2ABC", "DL3ABC"}) {
            ctrl->SetzeText(TFeld::eCall, call);
            ASSERT_TRUE(ctrl->btnSpeichernaClick(TSpeicherAnlass::Knopf)) << call;
        }
        ctrl->SetzeText(TFeld::eCall, "DL4ABC"); // typed, not yet stored
        ASSERT_EQ(TContestFkt::GetRSTs(edit()).substr(3), "004");
        apptest::ZeileEinerListe liste;
        liste.ref = qsos()[1].Nummer;
        zvtest::messages().expect(MessageKind::Warning);
        zvtest::messages().expect(MessageKind::Question, true);
        ASSERT_EQ(ctrl->LoeschenPrim(liste), TLoeschErgebnis::Geloescht);
        EXPECT_EQ(text(TFeld::eCall), "DL4ABC");
        EXPECT_EQ(label("lNummer"), std::to_string(f.no));
        EXPECT_EQ(TContestFkt::GetRSTs(edit()).substr(3), f.nummer);
        ASSERT_TRUE(ctrl->btnSpeichernaClick(TSpeicherAnlass::Knopf));
        ASSERT_EQ(qsos().size(), 3u);
        EXPECT_EQ(qsos()[2].CALL.str(), "DL4ABC");
        EXPECT_EQ(static_cast<int>(qsos()[2].wagNummer), f.no);
        EXPECT_EQ(TContestFkt::GetRSTs(qsos()[2]).substr(3), f.nummer);
        EXPECT_EQ(label("lNummer"), std::to_string(f.no + 1));
    }
}

struct OhneMemo : TContestFenster {
    std::int32_t ZeigeContestKonfiguration(std::uint8_t, bool, char, TdbContest&, TdbContest&) override { return 0; }
    void StarteContestLogStd(zv::vcl::TForm*, std::int32_t, TContestRec*, TdbContest&, TdbContest&) override {}
    bool EingabeMemo(const TMemoAufruf&, TFensterPlatz*) override { return true; }
};

// A serial number keeps every digit from 1000 on: in the entry, the stored QSO, the
// question about a number taken meanwhile, the serial per mode and the files written
// from the log.
TEST_F(Laufnummer, SerialsFromAThousandOnKeepEveryDigit) {
    OhneMemo memo;
    InstalliereContestFenster(&memo);
    struct Fall {
        std::int32_t nr;
        const char *text, *naechste, *uebernaechste;
    };
    const Fall faelle[] = {{999, "999", "1000", "1001"}, {1000, "1000", "1001", "1002"}, {9999, "9999", "10000", "10001"}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.nr);
        oeffne();
        andereStation(f.nr - 1, "DL9XX");
        mitNummer();
        ASSERT_EQ(ctrl->aktwagnummer, f.nr);
        EXPECT_EQ(TContestFkt::GetRSTs(edit()).substr(3), f.text);

        ctrl->SetzeText(TFeld::eCall, "DL1ABC");
        ASSERT_TRUE(ctrl->btnSpeichernaClick(TSpeicherAnlass::Knopf));
        EXPECT_EQ(TContestFkt::GetRSTs(qsos().back()).substr(3), f.text);
        EXPECT_EQ(static_cast<int>(qsos().back().wagNummer), f.nr);
        EXPECT_EQ(TContestFkt::GetRSTs(edit()).substr(3), f.naechste);

        // Taken meanwhile: the question names both numbers whole; the entry takes the next.
        andereStation(f.nr + 1, "DL8XX");
        ctrl->SetzeText(TFeld::eCall, "DL2ABC");
        zvtest::messages().expect(MessageKind::Question, false, std::string(": ") + f.naechste + "\r\n");
        EXPECT_FALSE(ctrl->btnSpeichernaClick(TSpeicherAnlass::Knopf));
        const std::string frage = zvtest::messages().seen.back().text;
        EXPECT_TRUE(frage.ends_with(std::string(": ") + f.uebernaechste)) << frage;
        EXPECT_EQ(TContestFkt::GetRSTs(edit()).substr(3), f.uebernaechste);

        // The files carry the stored text, in the line of the QSO.
        struct Datei {
            enumDruckContest job;
            const char* name;
            const char* frage; // the question the job asks first, or nullptr
        };
        for (const Datei& d : {Datei{eDruckContest_CSV, "log.csv", nullptr}, Datei{eDruckContest_ADIF, "log.adi", "report (RS(T))"},
                               Datei{eDruckContest_STF, "log.stf", nullptr},
                               Datei{eDruckContest_Cabrillo, "log.cbr", nullptr}}) {
            SCOPED_TRACE(d.name);
            const std::string datei = dir.file(d.name);
            zvtest::messages().expect(MessageKind::Notice, false, "In the following dialog, specify");
            zvtest::fileDialogs().expectFile(datei);
            if (d.frage) zvtest::messages().expect(MessageKind::Question, false, d.frage);
            zvtest::messages().expect(MessageKind::Notice, false, "File was created");
            DruckeContestJob(d.job, ctrl->ContestRec, *kopf, *kopfZus);
            std::ifstream in(datei, std::ios::binary);
            const std::string inhalt{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
            const std::size_t call = inhalt.find("DL1ABC");
            ASSERT_NE(call, std::string::npos) << inhalt;
            const std::size_t anfang = inhalt.rfind('\n', call) + 1;
            const std::string zeile = inhalt.substr(anfang, inhalt.find('\n', call) - anfang);
            EXPECT_NE(zeile.find(f.text), std::string::npos) << zeile;
            EXPECT_EQ(inhalt.find('*'), std::string::npos) << inhalt;
        }

        // The serial per mode, given by the mode switch.
        TContLog cw{};
        cw.CALL = "DL7XX";
        cw.Datum = k15Jun2024;
        cw.Zeit = 11 * 3600;
        cw.Bandcode = 'k';
        cw.Mode = "CW";
        cw.modenr = static_cast<std::uint16_t>(f.nr - 1);
        speichereDirekt(cw);
        ctrl->ContestRec.ZweitRSTs = 11;
        ctrl->WechsleMode("CW");
        EXPECT_EQ(ctrl->ContestRec.sZweitRSTs.str(), f.text);
        EXPECT_EQ(TContestFkt::GetRSTs(edit()).substr(3), f.text);
    }
    InstalliereContestFenster(nullptr);
}

// ---- two processes ------------------------------------------------------------------------

// One station: the test program started again on one test, in the folder of the log.
constexpr const char* kOrdner = "ZV_STATION_ORDNER";
constexpr const char* kLog = "ZV_STATION_LOG";
constexpr const char* kName = "ZV_STATION_NAME";
constexpr const char* kSekunden = "ZV_STATION_SEKUNDEN";

// Answers every question "take the next number" and counts them; any other dialog is
// counted as a fault.
struct NaechsteNummer : zv::seams::MessageDialogs {
    int fragen = 0, andere = 0;
    std::string letzte;
    bool show(const zv::seams::MessageRequest& r) override {
        if (r.kind == MessageKind::Question) ++fragen;
        else {
            ++andere;
            letzte = r.text;
        }
        return false;
    }
};

TEST_F(Laufnummer, StationOfTheTwoProcessTest) {
    const char* ordner = std::getenv(kOrdner);
    if (!ordner) GTEST_SKIP() << "started by TwoProcessesLoggingIntoOneLogStoreNoNumberTwice";
    std::filesystem::current_path(ordner);
    const std::int32_t nr = std::atoi(std::getenv(kLog));
    const std::string name = std::getenv(kName);
    const int sekunden = std::atoi(std::getenv(kSekunden));
    kopf = std::make_unique<TdbContest>(enumContest::eContestKopf, 0, eTreiberSQLite);
    kopfZus = std::make_unique<TdbContest>(enumContest::eContestKopfZus, 0, eTreiberSQLite);
    ASSERT_TRUE(kopf->FindeNr(nr));
    ASSERT_TRUE(kopfZus->FindeNr(nr));
    ctrl = std::make_unique<TContestLogCtrl>(*kopf, *kopfZus, view);
    ASSERT_TRUE(ctrl->Oeffne());
    mitNummer();

    NaechsteNummer antworten;
    zv::seams::install(&antworten);
    const auto ende = std::chrono::steady_clock::now() + std::chrono::seconds(sekunden);
    int gespeichert = 0;
    // One QSO at least, however slowly the station came to its first.
    for (int i = 0; i == 0 || std::chrono::steady_clock::now() < ende; ++i) {
        // A call of its own for each QSO: the station's prefix, "1" and four letters.
        std::string call = name + "1";
        for (int n = i, k = 0; k < 4; ++k, n /= 26) call += static_cast<char>('A' + n % 26);
        ctrl->SetzeText(TFeld::eCall, call);
        // A stop for a number taken meanwhile leaves the entry with the next one: stored
        // at the next try.
        for (int versuch = 0; versuch < 20 && !ctrl->btnSpeichernaClick(TSpeicherAnlass::Knopf); ++versuch) {
        }
        ++gespeichert;
    }
    zv::seams::install(&zvtest::messages());
    EXPECT_EQ(antworten.andere, 0) << antworten.letzte;
    std::printf("station %s: %d QSOs, %d numbers taken meanwhile\n", name.c_str(), gespeichert, antworten.fragen);
}

TEST_F(Laufnummer, TwoProcessesLoggingIntoOneLogStoreNoNumberTwice) {
    oeffne();
    const std::int32_t nr = kopf->getRecKopf().Nummer;
    // This process only looks at the log afterwards.
    ctrl.reset();
    // ZV_STATION_SEKUNDEN sets how long the stations log (a minute for a long run).
    const char* dauer = std::getenv(kSekunden);
    const std::string sekunden = dauer ? dauer : "8";
    std::vector<std::unique_ptr<QProcess>> stationen;
    for (const char* name : {"DA", "DL"}) {
        stationen.push_back(apptest::StarteTestErneut("Laufnummer.StationOfTheTwoProcessTest",
                                                      {{kOrdner, dir.path().string()},
                                                       {kLog, std::to_string(nr)},
                                                       {kName, name},
                                                       {kSekunden, sekunden}}));
        ASSERT_TRUE(stationen.back());
    }
    for (auto& p : stationen)
        ASSERT_TRUE(apptest::WarteAufTest(*p, std::chrono::milliseconds(std::atoi(sekunden.c_str()) * 1000) + zvtest::kHangGuard,
                                          "station "));

    const std::vector<TContLog> log = qsos();
    std::map<int, std::string> nummern;
    int beide[2] = {0, 0};
    for (const TContLog& q : log) {
        const int nummer = q.wagNummer;
        const auto [it, neu] = nummern.emplace(nummer, q.CALL.str());
        EXPECT_TRUE(neu) << "number " << nummer << " stored for " << it->second << " and " << q.CALL.str();
        // The number sent is the number stored, every digit of it (three at least).
        const std::string ziffern = std::to_string(nummer);
        EXPECT_EQ(TContestFkt::GetRSTs(q).substr(3), std::string(ziffern.size() < 3 ? 3 - ziffern.size() : 0, '0') + ziffern);
        ++beide[q.CALL.str().substr(0, 2) == "DA" ? 0 : 1];
    }
    EXPECT_GT(beide[0], 0);
    EXPECT_GT(beide[1], 0);
    std::printf("%zu QSOs of two stations, %zu numbers\n", log.size(), nummern.size());
}

} // namespace
