// The contest table family on real SQLite files: which table each kind opens, with
// which columns and indexes, the record round trip through `Rec`, the derived columns,
// the open order, and the record pairs of the table objects.
#include "contest_fixture.h"

#include "base/dates.h"
#include "contest/contestfkt.h"
#include "platform/cp1252.h"
#include "platform/sqlite_db.h"
#include "store/sqlite_driver.h"

#include <cstring>

using namespace contesttest;
using zv::seams::MessageKind;

namespace {

using Tabellen = ContestDB;

std::string tabellenSql(enumTreiberTabelleGruppe g, const std::string& tabelle) {
    auto r = zeilen(g, "SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ?1", {tabelle});
    return r.empty() ? std::string() : r.front();
}

// The column lists of a table's indexes, in the order they were made.
std::vector<std::string> indexSpalten(enumTreiberTabelleGruppe g, const std::string& tabelle) {
    std::vector<std::string> r;
    for (const std::string& sql : zeilen(
             g, "SELECT sql FROM sqlite_master WHERE type = 'index' AND tbl_name = ?1 AND sql IS NOT NULL ORDER BY rowid", {tabelle}))
        r.push_back(sql.substr(sql.rfind('(')));
    return r;
}

const std::string kQSOSpalten =
    "(\"hrowID\" INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL UNIQUE,\"Datum\" INTEGER,\"Zeit\" INTEGER,"
    "\"Call\" VARCHAR COLLATE NOCASE,\"Loc\" VARCHAR COLLATE NOCASE,\"DXCC\" VARCHAR COLLATE NOCASE,"
    "\"sel\" VARCHAR(1),\"Bandcode\" VARCHAR(1),\"wagBandNrIntern\" INTEGER,\"Mode\" VARCHAR COLLATE NOCASE,"
    "\"wagBandNr\" INTEGER,\"wagNummer\" INTEGER,\"District\" VARCHAR(1),\"SDOK\" VARCHAR(1),\"SD\" VARCHAR(1),"
    "\"DOK1\" VARCHAR COLLATE NOCASE,\"DOK2\" VARCHAR COLLATE NOCASE,";

// The 28 keys of a QSO log as indexes; the auto key is the row reference.
const std::vector<std::string> kQSOIndexe = {
    "(\"Datum\",\"Zeit\")",         "(\"Call\",\"Datum\",\"Zeit\")",       "(\"Loc\",\"Datum\",\"Zeit\")",
    "(\"hrowID\")",                 "(\"DXCC\")",                          "(\"Call\")",
    "(\"sel\")",                    "(\"Bandcode\",\"wagBandNrIntern\")",  "(\"Bandcode\",\"Call\",\"Mode\")",
    "(\"Bandcode\",\"DXCC\")",      "(\"Bandcode\",\"wagBandNr\" DESC)",   "(\"Bandcode\",\"wagBandNrIntern\" DESC)",
    "(\"wagNummer\")",              "(\"Bandcode\",\"District\")",         "(\"Bandcode\",\"SDOK\")",
    "(\"District\",\"SDOK\")",      "(\"Bandcode\",\"SD\")",               "(\"DOK1\",\"DOK2\")",
    "(\"CMulti\")",                 "(\"Call2\")",                         "(\"Bandcode\",\"DOK1\",\"DOK2\")",
    "(\"Bandcode\",\"Prefix\")",    "(\"Bandcode\",\"Loc\")",              "(\"Mode\",\"ModeNr\" DESC)",
    "(\"Bandcode\",\"WAZ_USStaat\")", "(\"WAZ_USStaat\")",                 "(\"Bandcode\",\"Call2\")",
    "(\"Prefix\")",
};

TEST_F(Tabellen, EveryKindOpensItsTableWithItsColumnsAndKeys) {
    TdbContest kopf(enumContest::eContestKopf, 0, eTreiberSQLite);
    TdbContest zus(enumContest::eContestKopfZus, 0, eTreiberSQLite);
    TdbContest log(enumContest::eContestQSO, 7, eTreiberSQLite);
    TdbContest log2(enumContest::eContestQSO2, 7, eTreiberSQLite);
    TdbContest gross(enumContest::eContestQSO, 10000, eTreiberSQLite);
    TdbContest temp(enumContest::eContestQSOTemp, 0, eTreiberSQLite);
    TdbContest imp(enumContest::eContestQSO99, 3, eTreiberSQLite);
    for (TdbContest* t : {&kopf, &zus, &log, &log2, &gross, &temp, &imp}) {
        EXPECT_TRUE(t->TabelleGeoeffnet());
        ASSERT_NE(t->getDB(), nullptr);
    }
    EXPECT_EQ(log.getDB()->SqLiteTreiber->TabelleName, "VOLK0007");
    EXPECT_EQ(log2.getDB()->SqLiteTreiber->TabelleName, "VOLK0007");
    EXPECT_EQ(gross.getDB()->SqLiteTreiber->TabelleName, "VOLK10000");
    EXPECT_EQ(log.GetLogNummer(), 7);

    EXPECT_EQ(tabellenSql(eTreiberTabUserContest, "VOKK"),
              "CREATE TABLE \"VOKK\" (\"hrowID\" INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL UNIQUE,"
              "\"Typ\" VARCHAR(1),\"Name\" VARCHAR COLLATE NOCASE,\"DatumVon\" INTEGER,\"_InArbeit\" INTEGER,"
              "\"Rec\" BLOB )");
    EXPECT_EQ(indexSpalten(eTreiberTabUserContest, "VOKK"),
              (std::vector<std::string>{"(\"Typ\",\"Name\")", "(\"Typ\",\"DatumVon\")", "(\"hrowID\")",
                                        "(\"_InArbeit\")", "(\"Name\")"}));
    EXPECT_EQ(tabellenSql(eTreiberTabUserContest, "VOKZ"),
              "CREATE TABLE \"VOKZ\" (\"hrowID\" INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL UNIQUE,"
              "\"Nummer\" INTEGER,\"Rec\" BLOB )");
    EXPECT_EQ(indexSpalten(eTreiberTabUserContest, "VOKZ"), std::vector<std::string>{"(\"Nummer\")"});

    const std::string qsoRest =
        "\"CMulti\" VARCHAR COLLATE NOCASE,\"Call2\" VARCHAR COLLATE NOCASE,\"Prefix\" VARCHAR COLLATE NOCASE,"
        "\"ModeNr\" INTEGER,\"WAZ_USStaat\" VARCHAR COLLATE NOCASE,\"DatumS\" VARCHAR(10) COLLATE NOCASE ,"
        "\"ZeitS\" VARCHAR(5) COLLATE NOCASE ,\"RSTr\" VARCHAR COLLATE NOCASE ,\"RSTs\" VARCHAR COLLATE NOCASE ,"
        "\"DOK\" VARCHAR COLLATE NOCASE ,\"Rec\" BLOB )";
    EXPECT_EQ(tabellenSql(eTreiberTabUserContest, "VOLK0007"), "CREATE TABLE \"VOLK0007\" " + kQSOSpalten + qsoRest);
    EXPECT_EQ(indexSpalten(eTreiberTabUserContest, "VOLK0007"), kQSOIndexe);
    EXPECT_EQ(indexSpalten(eTreiberTabUserContest, "VOLK10000"), kQSOIndexe);

    // The scratch table: the QSO columns with the one key, in the temporary database.
    EXPECT_EQ(tabellenSql(eTreiberTabUserTemp, "VOLKTEMP"), "CREATE TABLE \"VOLKTEMP\" " + kQSOSpalten + qsoRest);
    EXPECT_EQ(indexSpalten(eTreiberTabUserTemp, "VOLKTEMP"), std::vector<std::string>{"(\"hrowID\")"});

    // The imported log: without the newer columns, keys 1..18 only, in the import database.
    EXPECT_EQ(tabellenSql(eTreiberTabUserImport, "KESK0003"),
              "CREATE TABLE \"KESK0003\" " + kQSOSpalten +
                  "\"Call2\" VARCHAR COLLATE NOCASE,\"Prefix\" VARCHAR COLLATE NOCASE,"
                  "\"WAZ_USStaat\" VARCHAR COLLATE NOCASE,\"Rec\" BLOB )");
    EXPECT_EQ(indexSpalten(eTreiberTabUserImport, "KESK0003"),
              std::vector<std::string>(kQSOIndexe.begin(), kQSOIndexe.begin() + 18));
}

TEST_F(Tabellen, MainKeysAndNamesOfTheKinds) {
    struct Fall {
        enumContest typ;
        std::uint8_t hauptKey;
        const char* datName;
    };
    for (const Fall& f : {Fall{enumContest::eContestKopf, 3, "VOKK"}, Fall{enumContest::eContestKopfZus, 1, "VOKZ"},
                          Fall{enumContest::eContestQSO, 4, ""}, Fall{enumContest::eContestQSO2, 4, ""},
                          Fall{enumContest::eContestQSOTemp, 1, ""}, Fall{enumContest::eContestQSO99, 4, ""}}) {
        TdbContest t(f.typ, 1, eTreiberSQLite);
        EXPECT_EQ(t.getHauptKeyNr(), f.hauptKey) << static_cast<int>(f.typ);
        EXPECT_EQ(ToDatContest::GetDatName(f.typ), f.datName);
        // The handle holds a SQLite driver: asked for another driver type it is not given out.
        EXPECT_EQ(DatContest().GetDB(f.typ, eTreiberIsam, t.TreiberLocal), nullptr);
        EXPECT_EQ(DatContest().GetDB(f.typ, eTreiberSQLite, t.TreiberLocal), t.TreiberLocal);
    }
}

TEST_F(Tabellen, OpenGoesHeaderFirstAndStopsAtTheFirstFailure) {
    // One local handle takes one SQLite table: the header comes first, whatever the set's order.
    TdbTreiber* local = nullptr;
    ASSERT_TRUE(DatContest().Open({enumContest::eContestQSO, enumContest::eContestKopf}, 7, eTreiberSQLite, local));
    ASSERT_NE(local, nullptr);
    ASSERT_NE(local->SqLiteTreiber, nullptr);
    EXPECT_EQ(local->SqLiteTreiber->TabelleName, "VOKK");
    DatContest().Close({enumContest::eContestQSO, enumContest::eContestKopf}, false, eTreiberSQLite, local);
    EXPECT_EQ(local->SqLiteTreiber, nullptr);
    delete local;

    // A QSO log without a valid number fails; the scratch table after it is not opened.
    zvtest::messages().expect(MessageKind::Error, false, "Invalid table name");
    local = nullptr;
    EXPECT_FALSE(DatContest().Open({enumContest::eContestQSOTemp, enumContest::eContestQSO}, -1, eTreiberSQLite, local));
    ASSERT_NE(local, nullptr);
    EXPECT_EQ(local->SqLiteTreiber, nullptr);
    delete local;
    EXPECT_TRUE(zeilen(eTreiberTabUserTemp, "SELECT name FROM sqlite_master WHERE name = 'VOLKTEMP'").empty());
}

TEST_F(Tabellen, ATableThatDidNotOpenAnswersFalseAndKeepsItsRecords) {
    zvtest::messages().expect(MessageKind::Error, false, "Invalid table name");
    TdbContest log(enumContest::eContestQSO, -1, eTreiberSQLite);
    EXPECT_FALSE(log.TabelleGeoeffnet());
    EXPECT_EQ(log.getDB(), nullptr);
    const TContLog q = logQSO("DL1ABC", 'A', 1);
    log.setRec(q);
    EXPECT_FALSE(log.Add());
    EXPECT_FALSE(log.FindeCall("DL1ABC"));
    EXPECT_FALSE(log.SearchCall("DL1ABC", eDBLimit1, eDBSearchCheckedGleich));
    EXPECT_FALSE(log.Change());
    EXPECT_EQ(std::memcmp(&log.neuRecContestQSO, &q, sizeof q), 0);
}

template <class T>
T musterSatz() {
    T satz;
    auto* p = reinterpret_cast<unsigned char*>(&satz);
    for (std::size_t i = 0; i < sizeof(T); ++i) p[i] = static_cast<unsigned char>(i * 7 + 3);
    return satz;
}

// Adds a record of every byte value to a table of the kind, reads the stored `Rec` raw
// and through a second object, and compares byte for byte.
template <class T>
void rundreise(enumContest typ, enumTreiberTabelleGruppe gruppe, const std::string& tabelle, std::int32_t Nr,
               T (TdbContestBase::*lies)() const) {
    SCOPED_TRACE(tabelle);
    T satz = musterSatz<T>();
    satz.Nummer = typ == enumContest::eContestKopfZus ? 42 : 0;
    std::int32_t nummer = 0;
    {
        TdbContest t(typ, Nr, eTreiberSQLite);
        t.setRec(satz);
        ASSERT_TRUE(t.Add());
        nummer = (t.*lies)().Nummer;
    }
    EXPECT_EQ(nummer, typ == enumContest::eContestKopfZus ? 42 : 1);

    // The stored image is the record as written, byte for byte.
    const auto gespeichert = blobs(gruppe, "SELECT Rec FROM \"" + tabelle + "\"");
    ASSERT_EQ(gespeichert.size(), 1u);
    EXPECT_EQ(gespeichert[0], std::string(reinterpret_cast<const char*>(&satz), sizeof(T)));

    // Read back, it is the same record with the number the table gave it.
    TdbContest t(typ, Nr, eTreiberSQLite);
    ASSERT_TRUE(t.Erste(t.getHauptKeyNr(), eDBLimit1));
    satz.Nummer = nummer;
    const T gelesen = (t.*lies)();
    EXPECT_EQ(std::memcmp(&gelesen, &satz, sizeof(T)), 0);
}

TEST_F(Tabellen, RecordsRoundTripByteExactThroughRec) {
    rundreise<TContestKopf>(enumContest::eContestKopf, eTreiberTabUserContest, "VOKK", 0, &TdbContestBase::getRecKopf);
    rundreise<TContestKopfZus>(enumContest::eContestKopfZus, eTreiberTabUserContest, "VOKZ", 0,
                               &TdbContestBase::getRecKopfZus);
    rundreise<TContLog>(enumContest::eContestQSO, eTreiberTabUserContest, "VOLK0007", 7, &TdbContestBase::getRecQSO);
    rundreise<TContLog>(enumContest::eContestQSOTemp, eTreiberTabUserTemp, "VOLKTEMP", 0, &TdbContestBase::getRecQSO);
    rundreise<TContLog99>(enumContest::eContestQSO99, eTreiberTabUserImport, "KESK0003", 3,
                          &TdbContestBase::getRecQSO99);
}

TEST_F(Tabellen, TheDerivedColumnsAreWrittenAndReadBack) {
    TdbContest kopf(enumContest::eContestKopf, 0, eTreiberSQLite);
    TContestKopf k{};
    k.Name = "Sprint";
    k.DatumVon = 150000;
    k._InArbeit = 1;
    kopf.setRec(k);
    ASSERT_TRUE(kopf.Add());
    // Without a number yet the kind column stays empty; once numbered a header without
    // a kind is stored as "0".
    EXPECT_EQ(zeilen(eTreiberTabUserContest, "SELECT Typ, Name, DatumVon, _InArbeit FROM VOKK"),
              std::vector<std::string>{"|Sprint|150000|1"});
    ASSERT_TRUE(kopf.Change());
    EXPECT_EQ(zeilen(eTreiberTabUserContest, "SELECT Typ FROM VOKK"), std::vector<std::string>{"0"});
    k = kopf.getRecKopf();
    k.typ = 'j';
    kopf.setRec(k);
    ASSERT_TRUE(kopf.Change());
    EXPECT_EQ(zeilen(eTreiberTabUserContest, "SELECT Typ FROM VOKK"), std::vector<std::string>{"j"});

    TdbContest log(enumContest::eContestQSO, 7, eTreiberSQLite);
    TContLog q = logQSO("DL1ABC/P", 'A', 3);
    q.Datum = ToDates::DateStringToDate("2012-08-12", ToDates::DatumBildISO);
    q.Zeit = 13 * 3600 + 45 * 60;
    q.SDOK = 'X';
    q.selektiert = 1;
    q.DOK1 = "ABCDEF";
    q.DOK2 = "GH";
    q.RSTs = "599";
    q.RSTr = "579";
    q.modenr = 12;
    log.setRec(q);
    ASSERT_TRUE(log.Add());
    EXPECT_EQ(zeilen(eTreiberTabUserContest,
                      "SELECT Call, Bandcode, District, SDOK, SD, sel, DatumS, ZeitS, DOK1, DOK2, DOK, RSTs, RSTr, "
                      "ModeNr, wagNummer FROM VOLK0007"),
              std::vector<std::string>{"DL1ABC/P|A||X|X|1|2012-08-12|13:45|ABCDEF|GH|ABCDEFGH|599|579|12|3"});

    // A row whose record has no date takes it from the date column.
    TContLog ohne = logQSO("DK2XY", 'A', 4);
    ohne.Datum = 0;
    log.setRec(ohne);
    ASSERT_TRUE(log.Add());
    const std::int32_t nr = log.getRecQSO().Nummer;
    ausfuehren(eTreiberTabUserContest, "UPDATE VOLK0007 SET DatumS = '2012-08-12' WHERE hrowID = " + std::to_string(nr));
    ASSERT_TRUE(log.FindByRef(nr));
    EXPECT_EQ(static_cast<int>(log.getRecQSO().Datum), static_cast<int>(q.Datum));
}

TEST_F(Tabellen, AHeaderShorterThanItsRecordIsAnErrorAndNothingOfItIsRead) {
    TdbContest kopf(enumContest::eContestKopf, 0, eTreiberSQLite);
    TContestKopf k{};
    k.Name = "Erster";
    kopf.setRec(k);
    ASSERT_TRUE(kopf.Add());
    k.Name = "Zweiter";
    kopf.setRec(k);
    ASSERT_TRUE(kopf.Add());
    ausfuehren(eTreiberTabUserContest, "UPDATE VOKK SET Rec = substr(Rec, 1, 100) WHERE hrowID = 2");

    ASSERT_TRUE(kopf.FindeNr(1));
    const TContestKopf erster = kopf.getRecKopf();
    zvtest::messages().expect(MessageKind::Error, false, "Record incomplete");
    EXPECT_FALSE(kopf.FindeNr(2));
    EXPECT_TRUE(kopf.SatzFehlerhaft());
    // The records still hold the header read before, and nothing is written over the
    // unreadable row.
    EXPECT_EQ(std::memcmp(&kopf.iRecContestKopf, &erster, sizeof erster), 0);
    EXPECT_EQ(std::memcmp(&kopf.neuRecContestKopf, &erster, sizeof erster), 0);
    EXPECT_FALSE(kopf.Change());
    EXPECT_EQ(zeilen(eTreiberTabUserContest, "SELECT length(Rec) FROM VOKK WHERE hrowID = 2"),
              std::vector<std::string>{"100"});
}

// A first page read with the cache limit is read again once the log changed, whether
// another table object of this program or another program wrote the row.
TEST_F(Tabellen, ACachedFirstPageSeesRowsWrittenSinceByOthers) {
    TdbContest a(enumContest::eContestQSO, 7, eTreiberSQLite);
    TdbContest b(enumContest::eContestQSO, 7, eTreiberSQLite);
    EXPECT_FALSE(a.Erste(4, eDBLimitCache));

    b.setRec(logQSO("DL1ABC", 'k', 1));
    ASSERT_TRUE(b.Add());
    ASSERT_TRUE(a.Erste(4, eDBLimitCache));
    EXPECT_EQ(a.Call(), "DL1ABC");

    // Another program commits through a connection of its own.
    ASSERT_TRUE(a.getDB() && a.getDB()->SqLiteTreiber);
    TConnection eigene = a.getDB()->SqLiteTreiber->FDConnection;
    auto fremde = zv::sqlite::Connection::openFile(zv::cp1252::toUtf8(eigene->name()));
    const std::string tabelle = a.getDB()->SqLiteTreiber->TabelleName;
    fremde->exec("DELETE FROM \"" + tabelle + "\"");
    fremde->close();
    EXPECT_FALSE(a.Erste(4, eDBLimitCache));
}

TEST_F(Tabellen, RecordPairsGettersSettersAndWrites) {
    TdbContest kopf(enumContest::eContestKopf, 0, eTreiberSQLite);
    TdbContest log(enumContest::eContestQSO, 7, eTreiberSQLite);

    // Each object serves the records of its kind only.
    TContLog q = logQSO("DL1ABC", 'B', 1);
    q.ZuBand = 'C';
    kopf.setRec(q);
    EXPECT_EQ(kopf.getRecQSO().CALL.size(), 0u);
    EXPECT_EQ(kopf.BandCode(), '\0');
    EXPECT_EQ(kopf.Call(), "");
    log.setRec(q);
    EXPECT_EQ(log.Call(), "DL1ABC");
    EXPECT_EQ(log.Mode(), "CW");
    EXPECT_EQ(log.BandCode(), 'B');
    EXPECT_EQ(log.ZuBand(), 'C');
    EXPECT_EQ(log.getRecKopf().Name.size(), 0u);
    EXPECT_FALSE(log.FindeNr(1));

    // After Add the edit record carries the number the table gave the row, whatever it held.
    q.Nummer = 777;
    log.setRec(q);
    ASSERT_TRUE(log.Add());
    EXPECT_EQ(static_cast<int>(log.getRecQSO().Nummer), 1);
    EXPECT_EQ(static_cast<int>(log.iRecContestQSO.Nummer), 1);

    // A header set and changed while the object stands on it is stored.
    TContestKopf k{};
    k.Name = "Alt";
    kopf.setRec(k);
    ASSERT_TRUE(kopf.Add());
    ASSERT_TRUE(kopf.FindeNr(1));
    k = kopf.getRecKopf();
    k.Name = "Neu";
    kopf.setRec(k);
    EXPECT_EQ(kopf.getRecKopf().Name.str(), "Neu");
    ASSERT_TRUE(kopf.Change());
    TdbContest anderer(enumContest::eContestKopf, 0, eTreiberSQLite);
    ASSERT_TRUE(anderer.FindeNr(1));
    EXPECT_EQ(anderer.getRecKopf().Name.str(), "Neu");

    kopf.Clear();
    EXPECT_EQ(kopf.getRecKopf().Name.size(), 0u);
    EXPECT_EQ(static_cast<int>(kopf.iRecContestKopf.Nummer), 0);
}

TEST_F(Tabellen, TheCatalogueWritesTheHeaderThroughTheTableObject) {
    TdbContest kopf(enumContest::eContestKopf, 0, eTreiberSQLite);
    TContestKopf k{};
    k.typ = 'j';
    k.Name = "MS";
    kopf.setRec(k);
    ASSERT_TRUE(kopf.Add());
    TContestRec rec;
    ASSERT_TRUE(TContestFkt::InitContestRec(rec, kopf, 'j', true));
    TdbContest anderer(enumContest::eContestKopf, 0, eTreiberSQLite);
    ASSERT_TRUE(anderer.FindeNr(1));
    EXPECT_EQ(std::memcmp(&anderer.iRecContestKopf, &kopf.iRecContestKopf, sizeof(TContestKopf)), 0);

    // A header that is not stored cannot be written: the failure is shown.
    k.Nummer = 99;
    kopf.setRec(k);
    zvtest::messages().expect(MessageKind::Error, false, "could not be saved");
    EXPECT_FALSE(TContestFkt::InitContestRec(rec, kopf, 'j', true));
}

} // namespace
