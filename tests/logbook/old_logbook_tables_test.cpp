// Old project and logbook tables of variable length, written by the ISAM engine with the
// families' own keys and key builders, migrate through the real driver: every record as
// long as it was stored, byte for byte, the files moved unchanged into "VOOLD".
#include "project_fixture.h"

#include "isam/isamerrorstack.h"
#include "isam/isamtable.h"
#include "logbook/qso.h"
#include "logbook/projectrecord.h"
#include "store/datbase.h"

#include <filesystem>

using namespace projecttest;
namespace fs = std::filesystem;

namespace {

struct AlteLogbuchTabellen : ProjectTest {
    IFDShellIsam shell;
    void SetUp() override {
        ProjectTest::SetUp();
        IFDSetShell(&shell);
        ASSERT_TRUE(DBFkt().Initialisiere_Datenbanken());
    }
    void TearDown() override {
        ProjectTest::TearDown();
        std::string offen;
        DBFkt().Schliesse_Datenbanken(offen);
        IFDSetShell(nullptr);
        IFDDebug().InitErrorEnv();
        IFDSetDebugStack(nullptr);
    }
    std::string datei(const fs::path& p) const { return dir.read(fs::relative(p, dir.path()).string()); }
    static std::vector<std::string> recs(enumTreiberTabelleGruppe g, const std::string& tabelle) {
        std::vector<std::string> r;
        auto st = SQLiteDriverListe().Connection(g)->prepared("SELECT \"Rec\" FROM \"" + tabelle + "\" ORDER BY \"hrowID\"");
        while (st->step())
            r.emplace_back(static_cast<const char*>(st->columnBlob(0)), static_cast<std::size_t>(st->columnBytes(0)));
        st->reset();
        return r;
    }
};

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
            for (std::size_t k = 0; k < static_cast<std::size_t>(r->LBlockGroesse); ++k) b[kProjectFesterTeil + k] = static_cast<std::uint8_t>(k + i);
            const int laenge = static_cast<int>(kProjectFesterTeil) + r->LBlockGroesse;
            db->trClear();
            std::memcpy(db->trGetPRec(false), r.get(), sizeof *r);
            ASSERT_TRUE(db->trAdd(eDBAddStd, laenge));
            auto* d = dynamic_cast<IFDTableDriver*>(db->isam());
            ASSERT_NE(d, nullptr);
            ASSERT_EQ(d->WorkLen, laenge);
            geschrieben.emplace_back(reinterpret_cast<const char*>(d->WorkBuffer), d->WorkLen);
        }
    }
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
    Projecte().GlobAktProject = p->autore();
    std::vector<std::string> geschrieben;
    {
        TdbQSO a(p.get(), eLbLog, eDBFlushNein, "", eTreiberIsam, false);
        ASSERT_TRUE(a.getDB());
        auto* d = dynamic_cast<IFDTableDriver*>(a.getDB()->isam());
        ASSERT_NE(d, nullptr);
        for (const char* call : {"DL1ÄBC", "QA9ßZZ", "OE€1X"}) {
            a.Clear();
            a.LbSet(1, call);
            a.LbSet(3, "CW");
            ASSERT_TRUE(a.Add(eDBAddStd, false));
            geschrieben.emplace_back(reinterpret_cast<const char*>(d->WorkBuffer), d->WorkLen);
            EXPECT_LT(d->WorkLen, sizeof(TLogbuchVl));
        }
    }
    const std::string name = "LB6" + std::string(5 - std::to_string(p->autore()).size(), '0') + std::to_string(p->autore());
    const std::string altDat = datei(dir.path() / (name + ".DAT"));
    TdbQSO q(p.get(), eLbLog, eDBFlushNein, "", eTreiberSQLite, false);
    ASSERT_TRUE(q.getDB());
    EXPECT_EQ(q.wurdeKonvertiert(), 1);
    EXPECT_TRUE(recs(eTreiberTabUserLogbuch, name) == geschrieben);
    EXPECT_TRUE(datei(dir.path() / "VOOLD" / (name + ".DAT")) == altDat);
}

} // namespace
