// The settings tables over a real "usereinstellungen.db": the opener's order, the table
// class's record pairs, and loading and saving the program settings through them (rows
// created when missing, byte-identical records over a load and save, short and long
// stored records, the file readable by its owner only).
#include "base/globals.h"
#include "platform/clock.h"
#include "setup_doubles.h"
#include "setup_ranges.h"
#include "store/setupload.h"
#include "store/setuptables.h"
#include "store_fixture.h"
#include "support/foreign_lock.h"

#include <algorithm>
#include <memory>
#include <sys/stat.h>
#include <vector>

using storetest::StoreTest;

namespace {

using Bytes = std::vector<std::uint8_t>;

template <class R>
Bytes bytes(const R& r) {
    const auto* p = reinterpret_cast<const std::uint8_t*>(&r);
    return Bytes(p, p + sizeof(R));
}

// Every byte from its position, so that flags, colours, counts and texts all get odd values.
template <class R>
std::unique_ptr<R> gemustert(unsigned saat) {
    auto r = std::make_unique<R>();
    auto* p = reinterpret_cast<std::uint8_t*>(r.get());
    for (std::size_t i = 0; i < sizeof(R); ++i) p[i] = static_cast<std::uint8_t>((i * 7 + saat) % 253 + 1);
    return r;
}

struct SetupTabellen : StoreTest {
    ReferenzDouble ref;
    FensterDouble fenster;
    SetupDienste dienste{ref, fenster};
    zv::FixedClock uhr;

    void SetUp() override {
        GlobUTCVersatz = -2;
        GlobLokalVersatz = 0;
        GlobUTCVonWindows = true;
        uhr.time = {2024, 1, 15, 12, 0, 0, 0};
        uhr.bias = -60;
        zv::setClock(&uhr);
    }
    void TearDown() override {
        StoreTest::TearDown();
        zv::setClock(nullptr);
        GlobUTCVersatz = -2;
        GlobLokalVersatz = 0;
        GlobUTCVonWindows = true;
        FreigebenSetups(); // the opener reads the folders from the process-wide settings
    }

    zv::sqlite::Connection& db() { return *SQLiteDriverListe().Connection(eTreiberTabUserEinstellungen); }

    bool tabelleDa(const std::string& name) {
        auto st = db().prepared("SELECT count(*) FROM sqlite_master WHERE type='table' AND name=?");
        st->bindText(1, name);
        st->step();
        const bool da = st->columnInt(0) == 1;
        st->reset();
        return da;
    }
    // The stored records of a table, in row order.
    std::vector<Bytes> zeilen(const std::string& name) {
        std::vector<Bytes> r;
        auto st = db().prepared("SELECT \"Rec\" FROM \"" + name + "\" ORDER BY \"hrowID\"");
        while (st->step()) {
            const auto* p = static_cast<const std::uint8_t*>(st->columnBlob(0));
            r.emplace_back(p, p + st->columnBytes(0));
        }
        return r;
    }
    void speichereBild(const std::string& name, const Bytes& b) {
        auto st = db().prepared("UPDATE \"" + name + "\" SET \"Rec\"=?");
        st->bindBlob(1, b.data(), static_cast<int>(b.size()));
        while (st->step()) {
        }
    }
    // A row holding r, written by the table class.
    template <class R>
    void legeAn(enumSetup typ, const R& r) {
        TdbSetup t(typ, eTreiberSQLite);
        ASSERT_TRUE(t.mitopendb);
        t.Clear();
        t.setRec(r);
        ASSERT_TRUE(t.Add());
    }
    // One program run: fresh settings load and are saved back.
    void lauf() {
        auto s = std::make_unique<ToSetups>();
        ASSERT_TRUE(LadeSetups(*s, dienste));
        ASSERT_TRUE(SpeichereSetups(*s, false, dienste));
    }
};

template <std::size_t N>
void erwarteUnberuehrt(const Bytes& vorher, const Bytes& nachher, const Bereich (&bereiche)[N]) {
    ASSERT_EQ(vorher.size(), nachher.size());
    for (const Bereich& x : bereiche)
        for (std::size_t i = x.von; i < x.von + x.laenge; ++i) ASSERT_EQ(vorher[i], nachher[i]) << "byte " << i;
}

} // namespace

TEST_F(SetupTabellen, OpenerOpensInItsOrderAndTestOpenCreatesNothing) {
    EXPECT_TRUE(DatSetup().TestOpen({eSetupVo, eSetupVoZus, eSetupVl, eSetupVa}));
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "usereinstellungen.db"));

    // One handle takes one driver: the first table in the opener's order gets it and
    // the others count as open.
    struct Fall {
        enumsetSetup was;
        const char* erste;
    };
    const Fall faelle[] = {{{eSetupVoZus, eSetupVo}, "VOSETUP"},
                           {{eSetupVoZus, eSetupVl, eSetupVa}, "VCSETUP"},
                           {{eSetupVoZus, eSetupVl}, "REVUZADIZID"},
                           {{eSetupVoZus}, "VOSETUP2"}};
    for (const Fall& f : faelle) {
        TdbTreiber* local = nullptr;
        ASSERT_TRUE(DatSetup().Open__(f.was, local, eTreiberSQLite));
        ASSERT_TRUE(local && local->SqLiteTreiber);
        EXPECT_EQ(local->SqLiteTreiber->TabelleName, f.erste);
        EXPECT_EQ(DatSetup().GetDB(eSetupVo, eTreiberSQLite, local, false), local);
        DatSetup().Close__(f.was, false, local, eTreiberSQLite);
        EXPECT_EQ(DatSetup().GetDB(eSetupVo, eTreiberSQLite, local, false), nullptr);
        delete local;
    }
}

TEST_F(SetupTabellen, TableClassKeepsThePairOfItsKind) {
    TdbSetup t(eSetupVl, eTreiberSQLite);
    ASSERT_TRUE(t.mitopendb);
    EXPECT_FALSE(t.Erste(0, eDBLimit1));

    // Clear and Add on an empty table: a zero-filled record that takes the number the
    // row was given (the stored bytes carry it from the first change on).
    t.Clear();
    ASSERT_TRUE(t.Add());
    const TSetupVl vl = t.getRecVL();
    EXPECT_EQ(vl.autore, 1);
    auto erwartet = std::make_unique<TSetupVl>();
    EXPECT_EQ(zeilen("REVUZADIZID"), std::vector<Bytes>{bytes(*erwartet)});
    erwartet->autore = 1;
    EXPECT_EQ(bytes(vl), bytes(*erwartet));
    EXPECT_EQ(t.getHauptKeyStr(), "1");

    // A record of another kind changes nothing.
    t.setRec(*gemustert<TSetupVo>(3));
    EXPECT_EQ(bytes(t.getRecVO()), bytes(TSetupVo{}));
    EXPECT_EQ(bytes(t.getRecVL()), bytes(*erwartet));

    // Change writes the edited record whole; reload_ without updateNeuRec keeps the edit.
    auto neu = gemustert<TSetupVl>(5);
    neu->autore = 1;
    t.setRec(*neu);
    ASSERT_TRUE(t.Change(eDBChangeStd));
    EXPECT_EQ(zeilen("REVUZADIZID"), std::vector<Bytes>{bytes(*neu)});
    ASSERT_TRUE(t.Erste(0, eDBLimit1));
    auto bearbeitet = gemustert<TSetupVl>(9);
    t.setRec(*bearbeitet);
    t.reload_(false, true, true);
    EXPECT_EQ(bytes(t.getRecVL()), bytes(*bearbeitet));
    t.reload_(true, true, true);
    EXPECT_EQ(bytes(t.getRecVL()), bytes(*neu));
}

TEST_F(SetupTabellen, LoadingFromAnEmptyFileCreatesTheRowsAndYieldsTheDefaults) {
    const mode_t alt = ::umask(0); // the file is private whatever the process's mask
    auto s = std::make_unique<ToSetups>();
    const bool geladen = LadeSetups(*s, dienste);
    ::umask(alt);
    ASSERT_TRUE(geladen);

    struct stat st {};
    ASSERT_EQ(::stat((dir.path() / "usereinstellungen.db").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    // The two records this program uses get one zero-filled row each; the tables of the
    // suite's other programs are left to them.
    EXPECT_EQ(zeilen("VOSETUP"), std::vector<Bytes>{bytes(*std::make_unique<TSetupVo>())});
    EXPECT_EQ(zeilen("VOSETUP2"), std::vector<Bytes>{bytes(*std::make_unique<TSetupVoZus>())});
    EXPECT_FALSE(tabelleDa("REVUZADIZID"));
    EXPECT_FALSE(tabelleDa("VCSETUP"));

    EXPECT_EQ(s->Weitere.AnzNachkomma, 4);
    EXPECT_EQ(s->Layout.ContScalei, 100);
    EXPECT_EQ(s->Layout.HGColor_gc, 0x2F7D2C0);
    EXPECT_EQ(s->QSL.LastQSLsentExport, 'S');
    EXPECT_EQ(s->QSL.QSLsentAutoQSL, 'A');
    EXPECT_EQ(s->Layout.FontName, "Arial");
    EXPECT_EQ(s->EigDaten.EigLoc.str(), "");
    EXPECT_EQ(s->Weitere.DOK, "DOK");

    // A second load finds the rows and adds none.
    ASSERT_TRUE(LadeSetups(*s, dienste));
    EXPECT_EQ(zeilen("VOSETUP").size(), 1u);
    EXPECT_EQ(zeilen("VOSETUP2").size(), 1u);
}

TEST_F(SetupTabellen, LoadAndSaveWithNothingChangedKeepBothRecordsByteIdentical) {
    // From an empty file: the first save writes the defaults, the next run changes nothing.
    lauf();
    const auto vo1 = zeilen("VOSETUP"), zus1 = zeilen("VOSETUP2");
    ASSERT_EQ(vo1.size(), 1u);
    ASSERT_EQ(zus1.size(), 1u);
    EXPECT_EQ(vo1[0].size(), sizeof(TSetupVo));
    EXPECT_EQ(zus1[0].size(), sizeof(TSetupVoZus));
    lauf();
    EXPECT_EQ(zeilen("VOSETUP"), vo1);
    EXPECT_EQ(zeilen("VOSETUP2"), zus1);
}

TEST_F(SetupTabellen, RecordsWrittenByTheSuiteKeepEveryUnmappedByte) {
    auto vo = gemustert<TSetupVo>(11);
    auto zus = gemustert<TSetupVoZus>(17);
    zus->qrzcom_pw.assign("Geheim-42");
    legeAn(eSetupVo, *vo);
    legeAn(eSetupVoZus, *zus);
    vo->autore = 1;
    zus->autore = 1;

    lauf();
    const auto vo1 = zeilen("VOSETUP"), zus1 = zeilen("VOSETUP2");
    erwarteUnberuehrt(bytes(*vo), vo1.at(0), kVoUnberuehrt);
    erwarteUnberuehrt(bytes(*zus), zus1.at(0), kZusUnberuehrt);
    // The password keeps its bytes.
    EXPECT_TRUE(std::equal(zus1[0].begin() + offsetof(TSetupVoZus, qrzcom_pw),
                           zus1[0].begin() + offsetof(TSetupVoZus, qrzcom_pw) + sizeof(zus->qrzcom_pw),
                           reinterpret_cast<const std::uint8_t*>(&zus->qrzcom_pw)));

    lauf();
    EXPECT_EQ(zeilen("VOSETUP"), vo1);
    EXPECT_EQ(zeilen("VOSETUP2"), zus1);
}

TEST_F(SetupTabellen, UtcOffsetFollowsTheTimeZoneThroughTheLoad) {
    auto vo = std::make_unique<TSetupVo>();
    vo->UTCDiff = 7;
    vo->utcauto = 255;
    legeAn(eSetupVo, *vo);
    for (auto [bias, erwartet] : {std::pair{-60, -1}, std::pair{-120, -2}}) { // winter, summer
        uhr.bias = bias;
        uhr.dst = bias == -120;
        auto s = std::make_unique<ToSetups>();
        ASSERT_TRUE(LadeSetups(*s, dienste));
        EXPECT_EQ(GlobUTCVersatz, erwartet) << bias;
    }
}

TEST_F(SetupTabellen, ShortRecordIsZeroFilledWithOneProtocolLineAndLongRecordIsCut) {
    dir.write("protokoll.dat", "");
    GlobProtokollStatus = 0;
    lauf();
    auto zus = gemustert<TSetupVoZus>(23);
    zus->autore = 1;
    zus->qrzcom_pw.assign("Geheim-42");
    const Bytes zusBild = bytes(*zus);
    const std::size_t kurz = offsetof(TSetupVoZus, qrzcom_pw) + sizeof(zus->qrzcom_pw);
    speichereBild("VOSETUP2", Bytes(zusBild.begin(), zusBild.begin() + static_cast<std::ptrdiff_t>(kurz)));
    auto vo = gemustert<TSetupVo>(29);
    vo->autore = 1;
    Bytes voLang = bytes(*vo);
    voLang.resize(sizeof(TSetupVo) + 40, 0xEE);
    speichereBild("VOSETUP", voLang);

    // Each read of the short record writes one protocol line and shows no dialog (the
    // seam guard fails the test on any); once saved, the record is whole.
    const auto zaehle = [&] {
        const std::string protokoll = dir.read("protokoll.dat");
        EXPECT_EQ(protokoll.find("Geheim"), std::string::npos);
        std::size_t n = 0;
        for (std::size_t p = protokoll.find("unvollst"); p != std::string::npos; p = protokoll.find("unvollst", p + 1))
            ++n;
        return n;
    };
    auto s = std::make_unique<ToSetups>();
    ASSERT_TRUE(LadeSetups(*s, dienste));
    EXPECT_EQ(zaehle(), 1u);
    EXPECT_EQ(s->Extern.Callbook.QRZcom_pw, "Geheim-42");
    EXPECT_EQ(s->Layout.ContScalei, 100); // stored behind the short record's end: zero
    ASSERT_TRUE(SpeichereSetups(*s, false, dienste));
    EXPECT_EQ(zaehle(), 2u);
    ASSERT_TRUE(LadeSetups(*s, dienste));
    EXPECT_EQ(zaehle(), 2u);
    EXPECT_NE(dir.read("protokoll.dat").find("VOSETUP2: Datensatz"), std::string::npos);

    const Bytes zus1 = zeilen("VOSETUP2").at(0), vo1 = zeilen("VOSETUP").at(0);
    ASSERT_EQ(zus1.size(), sizeof(TSetupVoZus));
    EXPECT_TRUE(std::all_of(zus1.begin() + offsetof(TSetupVoZus, _frei38651), zus1.end(),
                            [](std::uint8_t b) { return b == 0; }));
    ASSERT_EQ(vo1.size(), sizeof(TSetupVo));
    erwarteUnberuehrt(bytes(*vo), vo1, kVoUnberuehrt);

    GlobProtokollStatus = 0;
}

// The two settings records belong together: a failure to write either leaves both as
// they were, and the save answers false.
TEST_F(SetupTabellen, SavingWritesBothRecordsOrNeither) {
    lauf();
    const Bytes vo0 = zeilen("VOSETUP").at(0), zus0 = zeilen("VOSETUP2").at(0);
    for (const char* tabelle : {"VOSETUP", "VOSETUP2"}) {
        SCOPED_TRACE(tabelle);
        db().exec(std::string("CREATE TRIGGER sperre BEFORE UPDATE ON \"") + tabelle +
                  "\" BEGIN SELECT RAISE(ABORT, 'gesperrt'); END;");
        auto s = std::make_unique<ToSetups>();
        ASSERT_TRUE(LadeSetups(*s, dienste));
        s->Weitere.AnzNachkomma = 5; // lands in the main record
        s->Layout.ContScalei = 130; // lands in the extra record
        zvtest::messages().expect(zv::seams::MessageKind::Error, false, "gesperrt");
        EXPECT_FALSE(SpeichereSetups(*s, false, dienste));
        EXPECT_EQ(zeilen("VOSETUP").at(0), vo0);
        EXPECT_EQ(zeilen("VOSETUP2").at(0), zus0);
        db().exec("DROP TRIGGER sperre;");
    }
    // Another program writes to the file: one message, and neither record is written.
    auto s = std::make_unique<ToSetups>();
    ASSERT_TRUE(LadeSetups(*s, dienste));
    s->Weitere.AnzNachkomma = 5;
    {
        zvtest::ForeignWriteLock sperre(dir.path() / "usereinstellungen.db", {&db()});
        const std::size_t vorher = zvtest::messages().seen.size();
        zvtest::messages().expect(zv::seams::MessageKind::Error, false, "Another program holds this file, nothing saved: ");
        EXPECT_FALSE(SpeichereSetups(*s, false, dienste));
        EXPECT_EQ(zvtest::messages().seen.size(), vorher + 1);
    }
    EXPECT_EQ(zeilen("VOSETUP").at(0), vo0);
    EXPECT_EQ(zeilen("VOSETUP2").at(0), zus0);
}

TEST_F(SetupTabellen, NothingIsReadOrWrittenWithoutTablesOrServices) {
    // Without installed services the process-wide calls do nothing.
    SetupDiensteInstallieren(nullptr, nullptr);
    EXPECT_FALSE(LadeSetups());
    EXPECT_FALSE(SpeichereSetups(false));
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "usereinstellungen.db"));

    // A database that cannot be opened is reported and leaves the settings as they are.
    std::filesystem::create_directory(dir.path() / "usereinstellungen.db");
    zvtest::messages().expect(zv::seams::MessageKind::Error, false, "usereinstellungen.db");
    auto s = std::make_unique<ToSetups>();
    s->Weitere.AnzNachkomma = 7;
    EXPECT_FALSE(LadeSetups(*s, dienste));
    EXPECT_EQ(s->Weitere.AnzNachkomma, 7);
    EXPECT_EQ(GlobUTCVersatz, -2);
}

TEST_F(SetupTabellen, InstalledServicesServeTheProcessWideSettings) {
    SetupDiensteInstallieren(&ref, &fenster);
    auto vo = std::make_unique<TSetupVo>();
    vo->AnzNachkomma = 6;
    legeAn(eSetupVo, *vo);
    Setups().InitSetupAllg(false, eSetupVoZus); // other kinds load nothing
    EXPECT_EQ(Setups().Weitere.AnzNachkomma, 4);
    Setups().InitSetupAllg(false, eSetupVo);
    EXPECT_EQ(Setups().Weitere.AnzNachkomma, 6);
    Setups().Weitere.AnzNachkomma = 3;
    EXPECT_TRUE(SpeichereSetups(false));
    EXPECT_EQ(zeilen("VOSETUP").at(0)[offsetof(TSetupVo, AnzNachkomma)], 3);
    SetupDiensteInstallieren(nullptr, nullptr);
}
