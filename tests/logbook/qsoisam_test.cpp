// The QSO tables over the old record store: old tables beside the data are taken over
// into SQLite when their kind allows it (with the project's layout for the key builder),
// and objects over the old store share one driver per logbook and search with the old
// store's key texts. The old store is the in-memory stand-in of the store tests.
#include "project_fixture.h"

#include "base/dates.h"
#include "logbook/fieldcodec.h"
#include "logbook/qso.h"
#include "store/isam_stand_in.h"

#include <filesystem>

using namespace projecttest;

namespace {

struct QSOAltbestand : ProjectTest {
    storetest::MemIsamShell shell;
    void SetUp() override {
        ProjectTest::SetUp();
        IFDSetShell(&shell);
        shell.IFDInitShell(0, 0, 0);
    }
    void TearDown() override {
        ProjectTest::TearDown();
        IFDSetShell(nullptr);
        IFDMaxErrorClass = 0;
    }

    // An old table: its records in the stand-in and its three files on disk.
    template <typename Rec>
    void alteTabelle(const std::string& name, const std::vector<Rec>& saetze) {
        auto& d = shell.dateien[name];
        for (const Rec& r : saetze) d.emplace_back(reinterpret_cast<const char*>(&r), sizeof r);
        for (const char* ext : {".DAT", ".IX", ".DIA"}) dir.write(name + ext, "alt");
    }

    bool gesichert(const std::string& name) const { return std::filesystem::exists(dir.path() / "VOOLD" / (name + ".DAT")); }

    std::unique_ptr<TdbProject> projekt(std::uint8_t dateiTyp, std::int32_t spalten = 0) {
        auto p = neuesProjekt("Alt");
        TLLogbuch ll{};
        p->getLL_(ll);
        ll.DateiTyp = dateiTyp;
        if (spalten) ll.LBIndexe = spalten;
        p->setLL(ll);
        EXPECT_TRUE(p->Add(eDBAddStd));
        EXPECT_TRUE(Projecte().setAktProject(p->autore()));
        return p;
    }

    // The big-endian bytes of a number, as the old store's keys hold day numbers and times.
    static std::string vierBytes(std::int32_t v) {
        std::string s(4, '\0');
        for (int i = 3; i >= 0; --i, v >>= 8) s[static_cast<std::size_t>(i)] = static_cast<char>(v & 0xFF);
        return s;
    }
};

TEST_F(QSOAltbestand, AnOldImportLogbookIsTakenOverOnceWithItsProject) {
    auto p = projekt(6, 3);
    std::vector<TLogbuchVl> saetze(2);
    const char* calls[] = {"DL1ABC", "QA9ZZZ"};
    for (int i = 0; i < 2; ++i) {
        TQSOHalter h;
        h.rec().autore = 10 + i;
        LogbuchSetFeld(&p->Sicht(), &h, 1, calls[i], eLbLog);
        LogbuchSetFeld(&p->Sicht(), &h, 3, "CW", eLbLog);
        saetze[static_cast<std::size_t>(i)] = h.getRecVo3();
    }
    alteTabelle("LB600001", saetze);

    TdbQSO q(p.get(), eLbLog, eDBFlushNein, "", eTreiberSQLite, false);
    ASSERT_TRUE(q.getDB());
    EXPECT_EQ(q.wurdeKonvertiert(), 1);
    EXPECT_EQ(q.UsedRecs(), 2);
    std::vector<std::string> gelesen;
    bool d = false;
    std::int32_t dw = 0;
    for (bool ok = q.Erste(eKAll, eDBLimitAll); ok; ok = q.Naechste(true, true))
        gelesen.push_back(q.Logbuch_GetQSOStr(1, "", d, dw) + "/" + q.Logbuch_GetQSOStr(3, "", d, dw));
    EXPECT_EQ(gelesen, (std::vector<std::string>{"DL1ABC/CW", "QA9ZZZ/CW"}));
    // while the old records were read, the key builder saw this project's layout
    ASSERT_FALSE(shell.projekteBeimLesen.empty());
    for (const void* x : shell.projekteBeimLesen) EXPECT_EQ(x, p.get());
    EXPECT_EQ(IsamProject, nullptr);
    EXPECT_TRUE(gesichert("LB600001"));
}

TEST_F(QSOAltbestand, APackedLogbookAndTheNotesAreNeverTakenOver) {
    auto p = projekt(9);
    alteTabelle("LB600001", std::vector<TLogbuchVl>(1));
    alteTabelle("VOLNOTE", std::vector<TLogNotiz>(1));
    TdbQSO q(p.get(), eLbLog, eDBFlushNein, "", eTreiberSQLite, false);
    TdbQSO n(p.get(), eQSOLogNotiz, eDBFlushNein, "", eTreiberSQLite, false);
    for (TdbQSO* o : {&q, &n}) {
        ASSERT_TRUE(o->getDB());
        EXPECT_EQ(o->UsedRecs(), 0);
    }
    EXPECT_TRUE(shell.projekteBeimLesen.empty());
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "LB600001.DAT"));
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "VOLNOTE.DAT"));
}

TEST_F(QSOAltbestand, OldQSLManagersAnswerTheManagerLookup) {
    auto p = projekt(9);
    std::vector<TQSLvia> saetze(2);
    const int tag = ToDates::DateStringToDate("2024-03-01", "yyyy-mm-dd");
    saetze[0].qvCall = "QA1XYZ";
    saetze[0].qvDatum = tag;
    saetze[0].qvZeit = 3600;
    saetze[0].qvQSL_via = "DL9MGR";
    saetze[1] = saetze[0];
    saetze[1].qvZeit = 7200;
    saetze[1].qvQSL_via = "DL8MGR";
    alteTabelle("VOQSLVIA", saetze);

    std::string via;
    EXPECT_TRUE(LogbuchQSLvia("QA1XYZ", "2024-03-01", "02:00", via, false));
    EXPECT_EQ(via, "DL8MGR");
    EXPECT_TRUE(LogbuchQSLvia("QA1XYZ", "2024-03-01", "01:00:00", via, false));
    EXPECT_EQ(via, "DL9MGR");
    EXPECT_FALSE(LogbuchQSLvia("QA1XYZ", "2024-03-01", "01:01", via, false));
    EXPECT_EQ(via, "");
    EXPECT_TRUE(gesichert("VOQSLVIA"));
}

TEST_F(QSOAltbestand, ObjectsOverTheOldStoreShareOneDriverAndSearchWithItsKeyTexts) {
    auto p = projekt(9);
    std::vector<TLogbuchVl> saetze(1);
    saetze[0].autore = 7;
    alteTabelle("LB600001", saetze);
    {
        TdbQSO a(p.get(), eLbLog, eDBFlushNein, "", eTreiberIsam, false);
        ASSERT_TRUE(a.getDB());
        ASSERT_EQ(shell.treiber.count("LB600001"), 1u);
        storetest::MemIsamDriver* drv = shell.treiber["LB600001"];
        EXPECT_EQ(drv->ifdAnzahl, 0);
        {
            TdbQSO b(p.get(), eLbLog, eDBFlushNein, "", eTreiberIsam, false);
            EXPECT_EQ(b.getDB(), a.getDB());
            EXPECT_EQ(drv->ifdAnzahl, 0); // b found the open handle and opened nothing
        }
        EXPECT_EQ(shell.treiber.count("LB600001"), 1u); // freeing b closed nothing

        ASSERT_TRUE(a.Erste(eKAll, eDBLimit1));
        EXPECT_EQ(a.iVo3().autore, 7);
        EXPECT_EQ(a.getHauptKeyStr().size(), 5u); // the record number in the old store's key form, no "||"

        // The call key: the base call filled with blanks to 14 characters.
        EXPECT_FALSE(a.SearchCall_("dl1abc/p", eDBLimit1, eDBSearchGleich));
        EXPECT_EQ(drv->letzterSchluessel, "DL1ABC        ");
        // Call, day and time: the day number and the seconds as four bytes each.
        const int tag = ToDates::DateStringToDate("2024-03-01", "yyyy-mm-dd");
        EXPECT_FALSE(a.FindeCallDatumUTC("QA1XYZ", "2024-03-01", "01:02:03"));
        EXPECT_EQ(drv->letzterSchluessel, "QA1XYZ        " + vierBytes(tag) + vierBytes(3723));
    }
}

TEST_F(QSOAltbestand, LockedObjectsWorkInTheSharedDriverBuffer) {
    auto p = projekt(9);
    alteTabelle("LB600001", std::vector<TLogbuchVl>(1));
    TdbQSO a(p.get(), eLbLog, eDBFlushNein, "", eTreiberIsam, false);
    TdbQSO b(p.get(), eLbLog, eDBFlushNein, "", eTreiberIsam, false);
    ASSERT_TRUE(a.getDB());
    void* puffer = shell.treiber["LB600001"]->werte.WorkBuffer;
    EXPECT_EQ(static_cast<void*>(a.GetDBRec()), puffer); // the logbook kind's buffer even unlocked
    a.LockDB(true);
    b.LockDB(false);
    EXPECT_EQ(static_cast<void*>(a.GetDBRec()), puffer);
    a.Clear();
    a.LbSet(2, "DL1ABC");
    // the write went into the shared buffer, which b reads as its own record
    EXPECT_EQ(b.LbGet(2), "DL1ABC");
    EXPECT_TRUE(a.Add(eDBAddStd, false));
    b.Clear();
    EXPECT_EQ(a.LbGet(2), "");

    // Over SQLite locking does nothing: the edited record stays the current one.
    TdbQSO s(p.get(), eLbLog, eDBFlushNein, "", eTreiberSQLite, false);
    s.LockDB(true);
    EXPECT_EQ(s.GetDBRec(), &s.neuVo3());
    s.Clear();
    s.LbSet(2, "QA9ZZZ");
    EXPECT_EQ(s.neuVo3().autore, 0);
    EXPECT_EQ(s.LbGet(2), "QA9ZZZ");
    EXPECT_EQ(a.LbGet(2), "");
}

} // namespace
