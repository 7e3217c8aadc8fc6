// Opening a contest log, the derived values of a QSO (entity, prefix, points, distance),
// the recount of the whole log and the start position of the log list, on a fixture log
// beside prefix tables filled from CSV lines.
#include "contest/contlogalle.h"
#include "contest/rulehelpers.h"
#include "contest/contesttable.h"
#include "contest_fixture.h"
#include "reference/prefix_fixture.h"
#include "store/setups.h"
#include "support/foreign_lock.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

using contesttest::ContestDB;
using contesttest::logQSO;
using zv::seams::MessageKind;

namespace {

constexpr std::int32_t kLog = 5;

// Points: the length of the call, so every QSO's points are known in advance.
std::int32_t rufzeichenLaenge(const TContestRec&, TContestKopfZugriff&, TContestQSOZugriff& qso, TdbPrefix*,
                              TdbPrefix*, TdbPrefix*) {
    return static_cast<std::int32_t>(qso.getRecQSO().CALL.size());
}

struct Recount : prefixtest::PrefixTest {
    std::unique_ptr<TdbContest> kopf;
    TContLogAlle alle;
    TContestRec regeln{};

    void SetUp() override {
        PrefixTest::SetUp();
        fuelleAlle();
        kopf = std::make_unique<TdbContest>(enumContest::eContestKopf, 0, eTreiberSQLite);
        TContestKopf k{};
        k.typ = 'A';
        kopf->setRec(k);
        ASSERT_TRUE(kopf->Add());
        regeln.MultiProAbweichendMulti4 = 4;
    }
    void TearDown() override {
        kopf.reset();
        PrefixTest::TearDown();
    }

    // Log kLog: two QSOs on a, a marker to b carrying values, one QSO on b, and a marker
    // to c as the last record. The second QSO holds its right points already.
    static void fuelleLog() {
        TdbContest log(enumContest::eContestQSO, kLog, eTreiberSQLite);
        auto add = [&](TContLog q) {
            log.setRec(q);
            ASSERT_TRUE(log.Add());
        };
        add(logQSO("DL1ABC", 'a', 1));
        TContLog q = logQSO("F5AAA", 'a', 2);
        q.Pkt = 5;
        add(q);
        TContLog m = logQSO("", 'a', 3);
        m.ZuBand = 'b';
        m.DXCC = "DL";
        m.LOC = "JO31AA";
        m.DOK1 = "A01";
        m.Pkt = 7;
        add(m);
        add(logQSO("OK1XYZ", 'b', 4));
        m = logQSO("", 'b', 5);
        m.ZuBand = 'c';
        add(m);
    }
    static std::vector<std::string> sql(const std::string& s) {
        return zvtest::zeilen(eTreiberTabUserContest, s);
    }
    // The points of the stored QSOs by number.
    static std::map<int, int> punkte() {
        std::map<int, int> r;
        TdbContest log(enumContest::eContestQSO, kLog, eTreiberSQLite);
        for (bool ok = log.Erste(4, eDBLimitAll); ok; ok = log.Naechste(true, true))
            r[log.getRecQSO().Nummer] = log.getRecQSO().Pkt;
        return r;
    }
    struct Tallies {
        char startband = 'x';
        TArrLongint255 punkte{}, qsos{};
        std::int32_t wagqso = -5, wagqsoband = -5;
    };
    bool neuBerechnen(TdbContest& log, Tallies& t) {
        return alle._prim_Zaehle_und_Punkte_alle(t.startband, regeln, 'A', t.punkte, t.qsos, t.wagqso, t.wagqsoband,
                                                 log, *kopf, rufzeichenLaenge);
    }
};

TEST_F(Recount, OpeningBlanksMarkersAndAnswersWhetherTheLogHoldsRecords) {
    fuelleLog();
    std::unique_ptr<TdbContest> log;
    EXPECT_TRUE(alle.OeffneDateien(log, kLog));
    ASSERT_TRUE(log);
    EXPECT_EQ(sql("SELECT DXCC, Loc, DOK1 FROM VOLK0005 WHERE hrowID = 3"), std::vector<std::string>{"||"});
    EXPECT_EQ(sql("SELECT DXCC FROM VOLK0005 WHERE hrowID = 1"), std::vector<std::string>{""});
    TdbContest kopfZus(enumContest::eContestKopfZus, 0, eTreiberSQLite);
    TContestKopfZus z{};
    z.Nummer = kopf->getRecKopf().Nummer;
    kopfZus.setRec(z);
    ASSERT_TRUE(kopfZus.Add());
    EXPECT_TRUE(alle.SchliesseDateien(log, *kopf, kopfZus));
    EXPECT_FALSE(log);

    // Header or tallies that cannot be written back: false, and the table layer's one
    // message (a caller that holds the failures back tells them itself).
    std::unique_ptr<TdbContest> leer;
    EXPECT_FALSE(alle.OeffneDateien(leer, 6));
    sql("CREATE TRIGGER sperre BEFORE UPDATE ON VOKZ BEGIN SELECT RAISE(ABORT, 'gesperrt'); END;");
    zvtest::messages().expect(MessageKind::Error, false, "gesperrt");
    EXPECT_FALSE(alle.SchliesseDateien(leer, *kopf, kopfZus));
    EXPECT_EQ(zvtest::messages().seen.size(), 1u);
    EXPECT_FALSE(leer);
    sql("DROP TRIGGER sperre;");
}

// A marker that cannot be cleaned leaves every marker as stored: the clean-up is one
// bulk phase.
TEST_F(Recount, MarkersThatCannotBeCleanedStayAsStored) {
    fuelleLog();
    {
        TdbContest log(enumContest::eContestQSO, kLog, eTreiberSQLite);
        TContLog m = logQSO("", 'c', 6);
        m.ZuBand = 'd';
        m.DXCC = "F";
        log.setRec(m);
        ASSERT_TRUE(log.Add());
    }
    sql("CREATE TRIGGER sperre BEFORE UPDATE ON VOLK0005 WHEN NEW.hrowID = 6 BEGIN SELECT RAISE(ABORT, 'gesperrt'); END;");
    std::unique_ptr<TdbContest> log;
    zvtest::messages().expect(MessageKind::Error, false, "gesperrt");
    EXPECT_TRUE(alle.OeffneDateien(log, kLog));
    EXPECT_EQ(sql("SELECT DXCC FROM VOLK0005 WHERE hrowID IN (3, 6) ORDER BY hrowID"),
              (std::vector<std::string>{"DL", "F"}));
    log.reset();
    sql("DROP TRIGGER sperre;");
    EXPECT_TRUE(alle.OeffneDateien(log, kLog));
    EXPECT_EQ(sql("SELECT DXCC FROM VOLK0005 WHERE hrowID IN (3, 6) ORDER BY hrowID"),
              (std::vector<std::string>{"", ""}));
}

TEST_F(Recount, TalliesPerBandAndOnlyChangedQSOsRewritten) {
    fuelleLog();
    ContestDB::ausfuehren(eTreiberTabUserContest, "CREATE TABLE geschrieben (n INTEGER);");
    ContestDB::ausfuehren(eTreiberTabUserContest,
                          "CREATE TRIGGER t AFTER UPDATE ON VOLK0005 BEGIN INSERT INTO geschrieben VALUES (NEW.hrowID); END;");
    TdbContest log(enumContest::eContestQSO, kLog, eTreiberSQLite);
    Tallies t;
    ASSERT_TRUE(neuBerechnen(log, t));
    EXPECT_EQ(t.punkte['a'], 6 + 5);
    EXPECT_EQ(t.qsos['a'], 2);
    EXPECT_EQ(t.punkte['b'], 6);
    EXPECT_EQ(t.qsos['b'], 1);
    EXPECT_EQ(t.punkte['c'], 0);
    EXPECT_EQ(t.wagqso, 4);       // the next QSO number
    EXPECT_EQ(t.wagqsoband, 0);
    EXPECT_EQ(t.startband, 'c');  // the last record is the marker to c
    EXPECT_EQ(punkte(), (std::map<int, int>{{1, 6}, {2, 5}, {3, 7}, {4, 6}, {5, 0}}));
    EXPECT_EQ(sql("SELECT n FROM geschrieben ORDER BY n"), (std::vector<std::string>{"1", "4"}));
    EXPECT_EQ(zvtest::progress().opened.size(), 1u);

    // A second recount finds nothing to change and writes nothing.
    ContestDB::ausfuehren(eTreiberTabUserContest, "DELETE FROM geschrieben;");
    Tallies t2;
    ASSERT_TRUE(neuBerechnen(log, t2));
    EXPECT_EQ(t2.punkte, t.punkte);
    EXPECT_TRUE(sql("SELECT n FROM geschrieben").empty());
}

// A QSO on a band the contest does not have counts nowhere: the log's points method gives
// it nothing, the recount stores that and counts it in no tally, and the band the entry
// opens on is that of the last QSO on a band of the contest.
TEST_F(Recount, AQsoOnABandTheContestLacksCountsNowhere) {
    regeln.BandArray[1] = 'a';
    {
        TdbContest log(enumContest::eContestQSO, kLog, eTreiberSQLite);
        for (TContLog q : {logQSO("DL1ABC", 'a', 1), logQSO("OK1XYZ", 'b', 2)}) {
            q.Pkt = 9;
            log.setRec(q);
            ASSERT_TRUE(log.Add());
        }
    }
    const TBerechnePunkteFunc methode = [](const TContestRec& r, TContestKopfZugriff& k, TContestQSOZugriff& q,
                                           TdbPrefix* a, TdbPrefix* b, TdbPrefix* c) {
        const TContLog qso = q.getRecQSO();
        if (regelhilfe::AufKeinemContestBand(r, qso)) return std::int32_t{0};
        return rufzeichenLaenge(r, k, q, a, b, c);
    };
    TdbContest log(enumContest::eContestQSO, kLog, eTreiberSQLite);
    Tallies t;
    ASSERT_TRUE(alle._prim_Zaehle_und_Punkte_alle(t.startband, regeln, 'A', t.punkte, t.qsos, t.wagqso, t.wagqsoband,
                                                  log, *kopf, methode));
    EXPECT_EQ(t.punkte['a'], 6);
    EXPECT_EQ(t.qsos['a'], 1);
    EXPECT_EQ(t.punkte['b'], 0);
    EXPECT_EQ(t.qsos['b'], 0);
    EXPECT_EQ(t.startband, 'a');
    EXPECT_EQ(punkte(), (std::map<int, int>{{1, 6}, {2, 0}}));
}

TEST_F(Recount, EmptyLogGivesZeroTallies) {
    TdbContest log(enumContest::eContestQSO, 6, eTreiberSQLite);
    Tallies t;
    t.punkte['a'] = 9;
    ASSERT_TRUE(neuBerechnen(log, t));
    EXPECT_EQ(t.wagqso, 1);
    EXPECT_EQ(t.wagqsoband, 0);
    EXPECT_EQ(t.punkte, TArrLongint255{});
    EXPECT_EQ(t.qsos, TArrLongint255{});
}

TEST_F(Recount, FailedWriteRollsBackAndKeepsTallies) {
    fuelleLog();
    ContestDB::ausfuehren(eTreiberTabUserContest,
                          "CREATE TRIGGER t BEFORE UPDATE ON VOLK0005 WHEN NEW.hrowID = 4 "
                          "BEGIN SELECT RAISE(ABORT, 'gesperrt'); END;");
    TdbContest log(enumContest::eContestQSO, kLog, eTreiberSQLite);
    Tallies t;
    t.punkte['a'] = 42;
    t.qsos['b'] = 3;
    zvtest::messages().expect(MessageKind::Error);
    EXPECT_FALSE(neuBerechnen(log, t));
    EXPECT_EQ(zvtest::messages().seen.size(), 1u);
    EXPECT_EQ(t.punkte['a'], 42);
    EXPECT_EQ(t.qsos['b'], 3);
    EXPECT_EQ(t.wagqso, -5);
    EXPECT_EQ(t.startband, 'x');
    // QSO 1 was rewritten before the failure: that write is undone too.
    EXPECT_EQ(punkte()[1], 0);
    // The table takes writes again afterwards.
    ContestDB::ausfuehren(eTreiberTabUserContest, "DROP TRIGGER t;");
    ASSERT_TRUE(neuBerechnen(log, t));
    EXPECT_EQ(punkte()[4], 6);
}

// Every write succeeds but the commit does not: another program reads the file and holds
// its lock. The stored points and the tallies stay as they were, with one message.
TEST_F(Recount, AFailedCommitKeepsTheStoredTallies) {
    fuelleLog();
    TdbContest log(enumContest::eContestQSO, kLog, eTreiberSQLite);
    TConnection conn = SQLiteDriverListe().Connection(eTreiberTabUserContest);
    conn->setBusyTimeout(10);
    auto leser = zv::sqlite::Connection::openFile(std::filesystem::path(conn->name()));
    leser->exec("BEGIN");
    auto st = leser->prepared("SELECT COUNT(*) FROM VOLK0005");
    ASSERT_TRUE(st->step());
    Tallies t;
    t.punkte['a'] = 42;
    t.qsos['b'] = 3;
    zvtest::messages().expect(MessageKind::Error, false, "Another program holds the log");
    EXPECT_FALSE(neuBerechnen(log, t));
    EXPECT_EQ(zvtest::messages().seen.size(), 1u);
    st->reset();
    leser->exec("COMMIT");
    EXPECT_EQ(t.punkte['a'], 42);
    EXPECT_EQ(t.qsos['b'], 3);
    EXPECT_EQ(t.wagqso, -5);
    EXPECT_EQ(t.startband, 'x');
    EXPECT_EQ(punkte(), (std::map<int, int>{{1, 0}, {2, 5}, {3, 7}, {4, 0}, {5, 0}}));
    // Another program writes to the log: the recount does not begin, with one message.
    {
        zvtest::ForeignWriteLock sperre(*conn);
        zvtest::messages().expect(MessageKind::Error, false, "Another program holds the log");
        EXPECT_FALSE(neuBerechnen(log, t));
        EXPECT_EQ(zvtest::messages().seen.size(), 2u);
    }
    EXPECT_EQ(t.punkte['a'], 42);
    EXPECT_EQ(t.qsos['b'], 3);
    EXPECT_EQ(punkte(), (std::map<int, int>{{1, 0}, {2, 5}, {3, 7}, {4, 0}, {5, 0}}));
}

TEST_F(Recount, ShortRecordIsPassedOverAndReportedOnce) {
    fuelleLog();
    Tallies t;
    // The count and its words agree: one record, then two.
    for (const auto& [rows, meldung] : {std::pair<std::string, const char*>{"1", "1 QSO record incomplete,"},
                                        std::pair<std::string, const char*>{"1, 2", "2 QSO records incomplete,"}}) {
        SCOPED_TRACE(rows);
        ContestDB::ausfuehren(eTreiberTabUserContest,
                              "UPDATE VOLK0005 SET Rec = substr(Rec, 1, 10) WHERE hrowID IN (" + rows + ");");
        TdbContest log(enumContest::eContestQSO, kLog, eTreiberSQLite);
        zvtest::messages().expect(MessageKind::Error, false, meldung);
        ASSERT_TRUE(neuBerechnen(log, t));
    }
    EXPECT_EQ(t.qsos['a'], 0);
    EXPECT_EQ(t.qsos['b'], 1);
    EXPECT_EQ(t.punkte['b'], 6);
    EXPECT_EQ(t.startband, 'c');
}

// ---- derived values of one QSO --------------------------------------------------------------

struct WerteFall {
    const char* call;
    std::initializer_list<int> multiSet;
    char typ;
    const char* dxcc;
    const char* prefix;
    const char* cont;
    bool ergebnis;
};

TEST_F(Recount, GetWerteStdFillsEntityPrefixAndPoints) {
    const WerteFall faelle[] = {
        {"DL1ABC", {2}, 'A', "DL", "", "EU", true},
        {"W4ABC", {2}, 3, "K4", "", "NA", true},          // US call area in kind 3
        {"DL1ABC", {2}, 3, "DL", "", "EU", true},         // a German call keeps DL
        {"F5XYZ", {22}, 'A', "F", "", "EU", true},        // bit 22: no prefix for a foreign call
        {"DL1ABC", {22}, 'A', "DL", "DL1", "EU", true},
        {"F5XYZ", {1, 2}, 'A', "F5", "F5", "EU", true},   // prefix as DXCC multiplier
        {"QQ0QQ", {2}, 'A', "", "", "", false},           // no entity
        {"QQ", {2}, 'A', "", "", "", true},               // too short to refuse
    };
    TdbContest log(enumContest::eContestQSO, kLog, eTreiberSQLite);
    for (const WerteFall& f : faelle) {
        SCOPED_TRACE(f.call);
        regeln.MultiSet = Menge(f.multiSet);
        TContestKopf k = kopf->getRecKopf();
        k.typ = f.typ;
        kopf->setRec(k);
        TContLog q = logQSO(f.call, 'a', 1);
        q.Datum = prefixtest::k15Jun2024;
        log.setRec(q);
        TContLogAlle frisch;
        EXPECT_EQ(frisch.GetWerteStd(log, *kopf, regeln, rufzeichenLaenge), f.ergebnis);
        const TContLog r = log.getRecQSO();
        EXPECT_EQ(r.DXCC.str(), f.dxcc);
        EXPECT_EQ(r.Prefix.str(), f.prefix);
        EXPECT_EQ(r.Cont.str(), f.cont);
        EXPECT_EQ(int{r.Pkt}, f.ergebnis ? static_cast<int>(std::string(f.call).size()) : 0);
    }
}

TEST_F(Recount, GetWerteStdKeepsAFixedEntity) {
    TdbContest log(enumContest::eContestQSO, kLog, eTreiberSQLite);
    regeln.MultiSet = Menge({2});
    TContLog q = logQSO("DL1ABC", 'a', 1);
    q.DXCC = "XYZ";
    q.DXCCfest = 1;
    log.setRec(q);
    EXPECT_TRUE(alle.GetWerteStd(log, *kopf, regeln, rufzeichenLaenge));
    EXPECT_EQ(log.getRecQSO().DXCC.str(), "XYZ");
    EXPECT_EQ(int{log.getRecQSO().Pkt}, 6);
}

TEST_F(Recount, SecondLookupAfterTheChoiceReusesTheChosenEntity) {
    TdbContest log(enumContest::eContestQSO, kLog, eTreiberSQLite);
    regeln.MultiSet = Menge({2});
    TContLog q = logQSO("DL1ABC", 'a', 1);
    q.Datum = prefixtest::k15Jun2024;
    log.setRec(q);
    ASSERT_TRUE(alle.GetWerteStd(log, *kopf, regeln, rufzeichenLaenge));
    // As if the lookup had offered its choice: the same call again takes the entity of
    // the first lookup, never what an unpositioned prefix table holds.
    alle.warprefmenue = true;
    q.DXCC = "";
    log.setRec(q);
    ASSERT_TRUE(alle.GetWerteStd(log, *kopf, regeln, rufzeichenLaenge));
    EXPECT_EQ(log.getRecQSO().DXCC.str(), "DL");
    EXPECT_EQ(log.getRecQSO().Cont.str(), "EU");
    // Another call is looked up.
    q.CALL = "F5XYZ";
    log.setRec(q);
    ASSERT_TRUE(alle.GetWerteStd(log, *kopf, regeln, rufzeichenLaenge));
    EXPECT_EQ(log.getRecQSO().DXCC.str(), "F");
}

TEST_F(Recount, GetContEntf) {
    Setups().getEigDaten()->EigLoc = "JO31AA";
    EXPECT_EQ(TContLogAlle::GetContEntf("JO31AA"), 0);
    EXPECT_GT(TContLogAlle::GetContEntf("JN18AA"), 300);
    EXPECT_EQ(TContLogAlle::GetContEntf("XX99"), 0);
    EXPECT_EQ(TContLogAlle::GetContEntf(""), 0);
}

TEST_F(Recount, SetzeBrowserStandsOnTheLatestQSOOfTheBand) {
    fuelleLog();
    TdbContest log(enumContest::eContestQSO, kLog, eTreiberSQLite);
    const std::int32_t ref = TContLogAlle::_prim_SetzeBrowser_auf_erstesQSO('a', log);
    ASSERT_TRUE(log.FindByRef(ref));
    EXPECT_EQ(log.getRecQSO().CALL.str(), "");  // the marker on a carries the highest band number
    EXPECT_EQ(std::int32_t{log.getRecQSO().wagBandNrIntern}, 3);
    EXPECT_EQ(TContLogAlle::_prim_SetzeBrowser_auf_erstesQSO('a', log), ref);
    EXPECT_EQ(std::int32_t{log.getRecQSO().Datum}, -1);
    EXPECT_EQ(std::int32_t{log.getRecQSO().Zeit}, -1);
    EXPECT_EQ(std::int32_t{log.getRecQSO().Nummer}, 0);
    EXPECT_EQ(TContLogAlle::_prim_SetzeBrowser_auf_erstesQSO('k', log), 0);
}

} // namespace
