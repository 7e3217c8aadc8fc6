// Old project and logbook tables of variable length, written by the ISAM engine with the
// families' own keys and key builders, migrate through the real driver: every record as
// long as it was stored, byte for byte, the files moved unchanged into "VOOLD".
#include "project_fixture.h"

#include "base/dates.h"
#include "isam/isamerrorstack.h"
#include "isam/isamtable.h"
#include "logbook/fieldcodec.h"
#include "logbook/qso.h"
#include "logbook/projectrecord.h"
#include "store/datbase.h"

#include <filesystem>

using namespace projecttest;
namespace fs = std::filesystem;

namespace {

// Tests what becomes of tables that the ISAM engine wrote once the same project opens them with
// eTreiberSQLite. Most tests fill a table through objects opened with eTreiberIsam, let those
// objects go out of scope, then open it with the SQLite driver or call a lookup, and compare raw
// records, file places and field values. The last two tests stay on the engine and check that its
// objects share one driver and one work buffer. The fixture installs the IFD shell before the
// databases are initialised and removes it only after they are closed. Its helpers store the
// project, write old records and read migrated blobs back.
struct AlteLogbuchTabellen : ProjectTest {
    IFDShellIsam shell;
    void SetUp() override {
        ProjectTest::SetUp();
        IFDSetShell(&shell);
        ASSERT_TRUE(DBFkt().Initialisiere_Datenbanken());
    }
    void TearDown() override {
        // The base class drops the project drivers and closes the SQLite connections first; the
        // databases close next, while the shell is still installed, and the shell, error state and
        // debug stack go last.
        ProjectTest::TearDown();
        std::string offen;
        DBFkt().Schliesse_Datenbanken(offen);
        IFDSetShell(nullptr);
        IFDDebug().InitErrorEnv();
        IFDSetDebugStack(nullptr);
    }
    std::string datei(const fs::path& p) const { return dir.read(fs::relative(p, dir.path()).string()); }
    bool gesichert(const std::string& name) const { return fs::exists(dir.path() / "VOOLD" / (name + ".DAT")); }

    std::unique_ptr<TdbProject> projekt(std::uint8_t dateiTyp, std::int32_t spalten = 0) {
        auto p = neuesProjekt("Alt");
        TLLogbuch ll{};
        p->getLL_(ll);
        ll.DateiTyp = dateiTyp;
        // Zero keeps the column count that neuesProjekt left in the layout.
        if (spalten) ll.LBIndexe = spalten;
        p->setLL(ll);
        EXPECT_TRUE(p->Add(eDBAddStd));
        // The project has to be stored before this call, because it is made current by its row
        // number alone.
        EXPECT_TRUE(Projecte().setAktProject(p->autore()));
        return p;
    }

    // Fixed-length records of a table kind written through the engine into its old files.
    template <typename Rec>
    static void alteSaetze(TdbProject* p, enumQSO art, const std::vector<Rec>& saetze) {
        TdbQSO o(p, art, eDBFlushNein, "", eTreiberIsam, false);
        TdbTreiber* db = o.getDB();
        ASSERT_NE(db, nullptr);
        ASSERT_NE(db->isam(), nullptr);
        for (const Rec& r : saetze) {
            // Clearing before each copy keeps bytes of the previous record out of the engine's
            // record. A failed ASSERT here leaves only this helper, so the calling test goes on.
            db->trClear();
            std::memcpy(db->trGetPRec(false), &r, sizeof r);
            ASSERT_TRUE(db->trAdd(eDBAddStd, static_cast<int>(sizeof r)));
        }
    }

    // A QSO of the logbook written through the engine's object.
    static void alterQSO(TdbQSO& a, const char* call, const char* datum, const char* zeit) {
        a.Clear();
        a.LbSet(2, call);
        a.LbSet(1, datum);
        a.LbSet(44, zeit);
        a.LbSet(16, "CW");
        ASSERT_TRUE(a.Add(eDBAddStd, false));
    }
    static std::vector<std::string> recs(enumTreiberTabelleGruppe g, const std::string& tabelle) {
        std::vector<std::string> r;
        // Rows come back in hrowID order, which the tests compare with the order of writing. Each
        // blob is copied with its length, so zero bytes inside a record survive the comparison.
        auto st = SQLiteDriverListe().Connection(g)->prepared("SELECT \"Rec\" FROM \"" + tabelle + "\" ORDER BY \"hrowID\"");
        while (st->step())
            r.emplace_back(static_cast<const char*>(st->columnBlob(0)), static_cast<std::size_t>(st->columnBytes(0)));
        st->reset();
        return r;
    }
};

// Two projects of different length show that the migration keeps each record's own size instead of
// padding it to sizeof(TRecProject).
TEST_F(AlteLogbuchTabellen, OldProjectsComeOverAsLongAsTheyWereStored) {
    std::vector<std::string> geschrieben;
    {
        TdbProject alt(eProjectProjectVo2, 0, eDBFlushNein, eTreiberIsam);
        TdbTreiber* db = alt.getDB();
        ASSERT_NE(db, nullptr);
        for (int i = 1; i <= 2; ++i) {
            auto r = std::make_unique<TRecProject>();
            std::memset(static_cast<void*>(r.get()), 0, sizeof *r);
            r->Name = "Projekt ä ß € " + std::to_string(i);
            r->LBlockGroesse = 40 * i;
            auto* b = reinterpret_cast<std::uint8_t*>(r.get());
            // The tail gets a pattern that differs per record: project 1 has 40 bytes running from
            // 1 to 40, project 2 has 80 bytes running from 2 to 81. A shifted or swapped tail
            // therefore fails the comparison.
            for (std::size_t k = 0; k < static_cast<std::size_t>(r->LBlockGroesse); ++k) b[kProjectFesterTeil + k] = static_cast<std::uint8_t>(k + i);
            const int laenge = static_cast<int>(kProjectFesterTeil) + r->LBlockGroesse;
            db->trClear();
            std::memcpy(db->trGetPRec(false), r.get(), sizeof *r);
            // The whole structure was copied in, but laenge limits what is stored to the fixed
            // part plus the tail.
            ASSERT_TRUE(db->trAdd(eDBAddStd, laenge));
            auto* d = dynamic_cast<IFDTableDriver*>(db->isam());
            ASSERT_NE(d, nullptr);
            ASSERT_EQ(d->WorkLen, laenge);
            // The expected bytes come from the engine's buffer after the add, not from r, so they
            // are what the engine worked with.
            geschrieben.emplace_back(reinterpret_cast<const char*>(d->WorkBuffer), d->WorkLen);
        }
    }
    // Read before the SQLite object exists, because opening that object moves the file away.
    const std::string altDat = datei(dir.path() / "VOPRO.DAT");
    TdbProject neu(eProjectProjectVo2, 0, eDBFlushNein, eTreiberSQLite);
    ASSERT_TRUE(neu.getDB());
    EXPECT_TRUE(recs(eTreiberTabUserImport, "VOPRO") == geschrieben);
    EXPECT_FALSE(fs::exists(dir.path() / "VOPRO.DAT"));
    EXPECT_TRUE(datei(dir.path() / "VOOLD" / "VOPRO.DAT") == altDat);
}

TEST_F(AlteLogbuchTabellen, AnOldImportLogbookComesOverWithItsVariableRecords) {
    auto p = neuesProjekt("Alt");
    TLLogbuch ll{};
    p->getLL_(ll);
    ll.DateiTyp = 6;
    ll.LBIndexe = 3;
    p->setLL(ll);
    ASSERT_TRUE(p->Add(eDBAddStd));
    ASSERT_TRUE(Projecte().setAktProject(p->autore()));
    std::vector<std::string> geschrieben;
    {
        TdbQSO a(p.get(), eLbLog, eDBFlushNein, "", eTreiberIsam, false);
        ASSERT_TRUE(a.getDB());
        auto* d = dynamic_cast<IFDTableDriver*>(a.getDB()->isam());
        ASSERT_NE(d, nullptr);
        for (const char* call : {"DL1ÄBC", "QA9ßZZ", "OE€1X"}) {
            a.Clear();
            // items 1 and 3 of the import row
            ASSERT_TRUE(a.Logbuch_SetQSOStr(1, call, nullptr));
            ASSERT_TRUE(a.Logbuch_SetQSOStr(3, "CW", nullptr));
            ASSERT_TRUE(a.Add(eDBAddStd, false));
            geschrieben.emplace_back(reinterpret_cast<const char*>(d->WorkBuffer), d->WorkLen);
            // A record shorter than the full structure proves that the row really has variable
            // length.
            EXPECT_LT(d->WorkLen, sizeof(TLogbuchVl));
        }
    }
    // The number is padded to five digits, so project 1 gives LB600001. The 6 belongs to the
    // prefix and not to DateiTyp, as the test with DateiTyp 9 builds the same name. The padding
    // needs a number of at most five digits.
    const std::string name = "LB6" + std::string(5 - std::to_string(p->autore()).size(), '0') + std::to_string(p->autore());
    const std::string altDat = datei(dir.path() / (name + ".DAT"));
    TdbQSO q(p.get(), eLbLog, eDBFlushNein, "", eTreiberSQLite, false);
    ASSERT_TRUE(q.getDB());
    EXPECT_EQ(q.wurdeKonvertiert(), 1);
    EXPECT_TRUE(recs(eTreiberTabUserLogbuch, name) == geschrieben);
    EXPECT_TRUE(datei(dir.path() / "VOOLD" / (name + ".DAT")) == altDat);
    // The taken-over QSOs read as written, and no project is left for the key builder.
    std::vector<std::string> gelesen;
    bool d = false;
    std::int32_t dw = 0;
    for (bool ok = q.Erste(eKAll, eDBLimitAll); ok; ok = q.Naechste(true, true))
        gelesen.push_back(q.Logbuch_GetQSOStr(1, "", d, dw) + "/" + q.Logbuch_GetQSOStr(3, "", d, dw));
    EXPECT_EQ(gelesen, (std::vector<std::string>{"DL1ÄBC/CW", "QA9ßZZ/CW", "OE€1X/CW"}));
    EXPECT_EQ(IsamProject, nullptr);
}

// The counterpart of the migrating tests: for a logbook of DateiTyp 9 and for the notes, the
// SQLite objects start empty and the old files stay where they are.
TEST_F(AlteLogbuchTabellen, APackedLogbookAndTheNotesStayInTheOldStore) {
    auto p = projekt(9);
    {
        TdbQSO a(p.get(), eLbLog, eDBFlushNein, "", eTreiberIsam, false);
        ASSERT_TRUE(a.getDB());
        alterQSO(a, "DL1ABC", "01.03.2024", "12:00:00");
    }
    // One value-initialised note is enough, since only the presence of a record matters here.
    alteSaetze(p.get(), eQSOLogNotiz, std::vector<TLogNotiz>(1));
    const std::string name = "LB6" + std::string(5 - std::to_string(p->autore()).size(), '0') + std::to_string(p->autore());
    ASSERT_TRUE(fs::exists(dir.path() / (name + ".DAT")));
    ASSERT_TRUE(fs::exists(dir.path() / "VOLNOTE.DAT"));
    TdbQSO q(p.get(), eLbLog, eDBFlushNein, "", eTreiberSQLite, false);
    TdbQSO n(p.get(), eQSOLogNotiz, eDBFlushNein, "", eTreiberSQLite, false);
    for (TdbQSO* o : {&q, &n}) {
        ASSERT_TRUE(o->getDB());
        // Zero records show that nothing was copied, though each old file holds one.
        EXPECT_EQ(o->UsedRecs(), 0);
    }
    EXPECT_TRUE(fs::exists(dir.path() / (name + ".DAT")));
    EXPECT_TRUE(fs::exists(dir.path() / "VOLNOTE.DAT"));
}

TEST_F(AlteLogbuchTabellen, OldQSLManagersAnswerTheManagerLookup) {
    auto p = projekt(9);
    std::vector<TQSLvia> saetze(2);
    const int tag = ToDates::DateStringToDate("2024-03-01", "yyyy-mm-dd");
    saetze[0].qvCall = "QA1XYZ";
    saetze[0].qvDatum = tag;
    saetze[0].qvZeit = 3600;
    saetze[0].qvQSL_via = "DL9MGR";
    // Both records share call and date and differ in time and manager, so only the time can decide
    // which one the lookup returns.
    saetze[1] = saetze[0];
    saetze[1].qvZeit = 7200;
    saetze[1].qvQSL_via = "DL8MGR";
    alteSaetze(p.get(), eQSOQSLviaVo2, saetze);
    ASSERT_TRUE(fs::exists(dir.path() / "VOQSLVIA.DAT"));

    std::string via;
    // 02:00 is 7200 seconds and picks the second record; 01:00:00 below is 3600 and picks the
    // first. Times with and without seconds are both accepted.
    EXPECT_TRUE(LogbuchQSLvia("QA1XYZ", "2024-03-01", "02:00", via, false));
    EXPECT_EQ(via, "DL8MGR");
    EXPECT_TRUE(LogbuchQSLvia("QA1XYZ", "2024-03-01", "01:00:00", via, false));
    EXPECT_EQ(via, "DL9MGR");
    // 01:01 is 3660 seconds and matches neither record. The manager left in via by the previous
    // call must be emptied, not kept.
    EXPECT_FALSE(LogbuchQSLvia("QA1XYZ", "2024-03-01", "01:01", via, false));
    EXPECT_EQ(via, "");
    // No test code opened this table with the SQLite driver; the lookup itself caused the move.
    EXPECT_TRUE(gesichert("VOQSLVIA"));
}

// Objects over the engine share the logbook's driver and find QSOs by the key texts the
// engine built from the project's layout when they were written.
TEST_F(AlteLogbuchTabellen, ObjectsOverTheEngineShareOneDriverAndFindByItsKeys) {
    auto p = projekt(9);
    TdbQSO a(p.get(), eLbLog, eDBFlushNein, "", eTreiberIsam, false);
    ASSERT_TRUE(a.getDB());
    ASSERT_NE(a.getDB()->isam(), nullptr);
    alterQSO(a, "QA1XYZ/P", "01.03.2024", "01:02:03");
    alterQSO(a, "DL1ABC", "02.03.2024", "10:00:00");
    {
        TdbQSO b(p.get(), eLbLog, eDBFlushNein, "", eTreiberIsam, false);
        EXPECT_EQ(b.getDB(), a.getDB());
        EXPECT_EQ(a.getDB()->isam()->ifdAnzahl, 0); // b found the open handle and opened nothing
        // The search text is in small letters while the stored call is in capitals, so this also
        // covers the search ignoring case.
        ASSERT_TRUE(b.SearchCall_("qa1xyz/p", eDBLimit1, eDBSearchGleich));
        EXPECT_EQ(b.LbGet(2), "QA1XYZ/P");
    }
    ASSERT_NE(a.getDB()->isam(), nullptr); // freeing b closed nothing
    // The old store's key holds the seconds; the number form looks up whole minutes.
    EXPECT_TRUE(a.FindeCallDatumUTC("QA1XYZ", "2024-03-01", "01:02:03"));
    EXPECT_EQ(a.LbGet(2), "QA1XYZ/P");
    EXPECT_FALSE(a.FindeCallDatumUTC("QA1XYZ", "2024-03-01", "01:02:04"));
    const int tag = ToDates::DateStringToDate("2024-03-01", "yyyy-mm-dd");
    // 3723 is 01:02:03, which is no whole minute, so the number form misses it. 36000 below is
    // exactly 10:00 and is found on the following day.
    EXPECT_FALSE(a.FindeCallDatumUTC("QA1XYZ", tag, 3723));
    ASSERT_TRUE(a.FindeCallDatumUTC("DL1ABC", tag + 1, 36000));
    EXPECT_EQ(a.LbGet(2), "DL1ABC");
}

TEST_F(AlteLogbuchTabellen, LockedObjectsWorkInTheEnginesBuffer) {
    auto p = projekt(9);
    TdbQSO a(p.get(), eLbLog, eDBFlushNein, "", eTreiberIsam, false);
    TdbQSO b(p.get(), eLbLog, eDBFlushNein, "", eTreiberIsam, false);
    ASSERT_TRUE(a.getDB());
    void* puffer = a.getDB()->isam()->IFDGetWorkBufferAddress();
    // The object has no record copy of its own here: its record pointer is the engine's work
    // buffer.
    EXPECT_EQ(static_cast<void*>(a.GetDBRec()), puffer);
    a.LockDB(true);
    b.LockDB(false);
    a.Clear();
    a.LbSet(2, "DL1ABC");
    // the write went into the engine's buffer, which b reads as its own record
    EXPECT_EQ(b.LbGet(2), "DL1ABC");
    // The add must come before b clears, because b.Clear() empties the same buffer that holds a's
    // record.
    EXPECT_TRUE(a.Add(eDBAddStd, false));
    b.Clear();
    EXPECT_EQ(a.LbGet(2), "");
    // one QSO stored, as written
    std::vector<std::string> calls;
    for (bool ok = a.Erste(eKAll, eDBLimitAll); ok; ok = a.Naechste(true, true)) calls.push_back(a.LbGet(2));
    EXPECT_EQ(calls, std::vector<std::string>{"DL1ABC"});
}

} // namespace
