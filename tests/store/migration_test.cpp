/*
 * Checks when a table kept in old ISAM files is copied into its SQLite table, where the old files
 * end up, and what a failed copy leaves behind. A typical test puts records into an in-memory
 * shell and three placeholder files on disk, opens a TdbTest whose conversion mode decides about
 * the copy, then looks at rows, files, progress and messages. The shell is reached through a
 * global pointer, so it must be set before a table is opened. Expected messages are announced
 * before the call that raises them. Later tests drive the opener, the shared ISAM driver and the
 * file manager directly.
 */
#include "isam_stand_in.h"
#include "test_table.h"

#include <filesystem>

using namespace storetest;
using zv::seams::MessageKind;
namespace fs = std::filesystem;

namespace {

struct Migration : StoreTest {
    MemIsamShell shell;
    TestFamilie fam;
    void SetUp() override { IFDSetShell(&shell); }
    // The shell is a member of this fixture, so the global pointer to it has to go before the
    // fixture does. IFDMaxErrorClass is global as well and would carry an error from one test into
    // the next.
    void TearDown() override {
        IFDSetShell(nullptr);
        IFDMaxErrorClass = 0;
        StoreTest::TearDown();
    }
    // An old table TEST with n records numbered nummer(i); its three files on disk.
    void alteTabelle(int n, int (*nummer)(int) = [](int i) { return i; }) {
        // Records live in the shell under the path without extension. The files on disk hold only
        // a placeholder text and serve to be found and moved.
        auto& s = shell.dateien[datei()];
        for (int i = 1; i <= n; ++i) {
            TTestRec r = satz("ALT" + std::to_string(i), i, 'A');
            // Set after satz, so that the record number can differ from i; the tests of the auto
            // key kind depend on that.
            r.autore = nummer(i);
            // Stored as raw bytes with an explicit length, because a record may contain zero
            // bytes.
            s.emplace_back(reinterpret_cast<const char*>(&r), sizeof r);
        }
        for (const char* ext : {".DAT", ".IX", ".DIA"}) dir.write(std::string("TEST") + ext, "alt");
    }
    // True only if all three are there. A false result therefore does not prove that all were
    // moved; gesichert() checks the other end.
    bool alteDateienDa() const {
        return fs::exists(dir.path() / "TEST.DAT") && fs::exists(dir.path() / "TEST.IX") &&
               fs::exists(dir.path() / "TEST.DIA");
    }
    bool gesichert() const {
        const fs::path v = dir.path() / "VOOLD";
        return fs::exists(v / "TEST.DAT") && fs::exists(v / "TEST.IX") && fs::exists(v / "TEST.DIA");
    }
};

// Returns a copy, since EXPECT_EQ binds its arguments to references and would otherwise refer to
// the field inside the record.
int autore(const TTestRec& r) { return r.autore; }
int nummer(const TTestRec& r) { return r.nummer; }

} // namespace

TEST_F(Migration, AnOldTableIsCopiedOnceWithProgressAndMovedAside) {
    alteTabelle(250);
    {
        TdbTest t(fam, datei(), eTreiberKonvertStd);
        ASSERT_EQ(t.geoeffnet, 0);
        // In these tests 1 means that a copy ran, 0 that none was made although old files were
        // there, and 2 that there was no old file.
        EXPECT_EQ(t.wurdeKonvertiert(), 1);
        EXPECT_EQ(t.UsedRecs(), 250);
        // Key 2 is the call and the number joined by "||".
        ASSERT_TRUE(t.Finde("ALT7||7", 2, true, eDBLimit1));
        EXPECT_EQ(nummer(t.iRec), 7);
        // 10 for record 7: a byte outside the call and number fields has come across too.
        EXPECT_EQ(t.iRec.rest[3], static_cast<std::uint8_t>(7 + 3));
    }
    EXPECT_FALSE(alteDateienDa());
    EXPECT_TRUE(gesichert());
    auto& p = zvtest::progress();
    ASSERT_EQ(p.opened.size(), 1u);
    EXPECT_EQ(p.opened[0].caption, "Konvertiere TEST");
    EXPECT_EQ(p.opened[0].line, "TEST");
    EXPECT_EQ(p.opened[0].max, 5000);
    EXPECT_FALSE(p.opened[0].withCancel);
    // 250 records give two steps, the second at 200; the remaining 50 add none.
    ASSERT_EQ(p.steps.size(), 2u);
    EXPECT_EQ(p.steps[1].line, "TEST (200)");
    EXPECT_EQ(p.steps[1].position, 200);
    EXPECT_EQ(p.closed, 1);
    EXPECT_TRUE(fam.tr && !fam.tr->isam()); // the old table's driver is released

    // Opening again does not migrate again, even with old files back in place.
    for (const char* ext : {".DAT", ".IX", ".DIA"}) dir.write(std::string("TEST") + ext, "alt");
    TdbTest t(fam, datei(), eTreiberKonvertStd);
    EXPECT_EQ(t.wurdeKonvertiert(), 0);
    EXPECT_EQ(t.UsedRecs(), 250);
    // The files put back stay in place, as moving them belongs to a copy that ran.
    EXPECT_TRUE(alteDateienDa());
}

TEST_F(Migration, ProgressOnlyAboveHundredRecords) {
    // Exactly 100 is still without a progress window; the next test takes 101 records and expects
    // one.
    alteTabelle(100);
    TdbTest t(fam, datei(), eTreiberKonvertStd);
    EXPECT_EQ(t.UsedRecs(), 100);
    EXPECT_TRUE(zvtest::progress().opened.empty());
}

TEST_F(Migration, TheAutoKeyKindKeepsTheOldNumbers) {
    // Numbers with gaps, 10 to 1010, show whether they are kept: a fresh numbering would give 1 to
    // 101.
    alteTabelle(101, [](int i) { return 10 * i; });
    TdbTest t(fam, datei(), eTreiberKonvertAutokey);
    ASSERT_EQ(t.geoeffnet, 0);
    EXPECT_EQ(zvtest::progress().opened.size(), 1u);
    // Number 500 belongs to the 50th record, 10 * 50.
    ASSERT_TRUE(t.FindByRef(500));
    EXPECT_EQ(nummer(t.iRec), 50);
    EXPECT_EQ(autore(t.iRec), 500);
    t.neuRec = satz("NEU", 0, 'B');
    ASSERT_TRUE(t.Add());
    // The highest copied number is 10 * 101 = 1010, so the next new row gets 1011.
    EXPECT_EQ(autore(t.neuRec), 1011);
    auto st = t.TreiberLocal->SqLiteTreiber->FDConnection->prepared(
        "SELECT COUNT(*) FROM sqlite_master WHERE type='index' AND tbl_name='TEST'");
    ASSERT_TRUE(st->step());
    // sqlite_master also lists indexes that SQLite makes by itself for constraints, so the 5 would
    // include those.
    EXPECT_EQ(st->columnInt(0), 5);
    st->reset();
}

TEST_F(Migration, WithoutOldFileNothingMoves) {
    TdbTest t(fam, datei(), eTreiberKonvertStd);
    EXPECT_EQ(t.wurdeKonvertiert(), 2);
    EXPECT_FALSE(fs::exists(dir.path() / "VOOLD"));
}

TEST_F(Migration, AnOldFileThatCannotBeOpenedStaysWhereItIs) {
    // The files exist on disk, but the shell has no records under this path, so opening them in
    // the engine fails.
    for (const char* ext : {".DAT", ".IX", ".DIA"}) dir.write(std::string("TEST") + ext, "kaputt");
    zvtest::messages().expect(MessageKind::Error, false, "Old table cannot be read:");
    TdbTest t(fam, datei(), eTreiberKonvertStd);
    EXPECT_EQ(t.geoeffnet, 2);
    EXPECT_TRUE(alteDateienDa());
    EXPECT_FALSE(fs::exists(dir.path() / "VOOLD"));
}

TEST_F(Migration, AReadErrorUndoesTheCopyAndTheNextStartTriesAgain) {
    alteTabelle(150);
    // The error comes in the middle of the 150 records, when rows have already been copied; the
    // count of 0 below shows that they were taken back.
    shell.fehlerBei = 120;
    {
        zvtest::messages().expect(MessageKind::Error, false, "Copying the old table failed: " + datei() + ".DAT");
        TdbTest t(fam, datei(), eTreiberKonvertAutokey);
        EXPECT_EQ(t.geoeffnet, 2);
        EXPECT_EQ(t.UsedRecs(), 0);
        // The old files must still be in place, otherwise the next start would have nothing to
        // copy from.
        EXPECT_TRUE(alteDateienDa());
    }
    shell.fehlerBei = 0;
    // The error class is global and outlives the first table; a real new start would begin with 0.
    IFDMaxErrorClass = 0;
    TdbTest t(fam, datei(), eTreiberKonvertAutokey);
    ASSERT_EQ(t.geoeffnet, 0);
    EXPECT_EQ(t.UsedRecs(), 150);
    EXPECT_TRUE(gesichert());
}

TEST_F(Migration, AFailedRebuildUndoesTheCopy) {
    alteTabelle(3, [](int) { return 7; }); // one number three times cannot be kept
    // Two messages are expected: SQLite's own reason first, then the report that the copy failed.
    zvtest::messages().expect(MessageKind::Error, false, "TEST UNIQUE constraint failed");
    zvtest::messages().expect(MessageKind::Error, false, "Copying the old table failed");
    TdbTest t(fam, datei(), eTreiberKonvertAutokey);
    EXPECT_EQ(t.geoeffnet, 2);
    EXPECT_EQ(t.UsedRecs(), 0);
    EXPECT_TRUE(alteDateienDa());
    // The table keeps its key: new rows are numbered as before.
    t.neuRec = satz("NEU", 1, 'A');
    ASSERT_TRUE(t.Add());
    // A leftover of the undone rows with number 7 would make this 8.
    EXPECT_EQ(autore(t.neuRec), 1);
}

TEST_F(Migration, FilledTablesMigrateOnlyWhenAlwaysAsked) {
    {
        TdbTest t(fam, datei(), eTreiberKonvertNo);
        t.neuRec = satz("VORHANDEN", 1, 'A');
        ASSERT_TRUE(t.Add());
    }
    // The old files appear only now, when the table already holds a row.
    alteTabelle(5);
    {
        TdbTest t(fam, datei(), eTreiberKonvertStd);
        EXPECT_EQ(t.UsedRecs(), 1);
        EXPECT_TRUE(alteDateienDa());
    }
    TdbTest t(fam, datei(), eTreiberKonvertImmer);
    // 5 and not 6: this mode replaces the existing rows instead of adding to them, which the
    // failed search below confirms.
    EXPECT_EQ(t.UsedRecs(), 5);
    EXPECT_FALSE(t.Finde("VORHANDEN||1", 2, true, eDBLimit1));
}

TEST_F(Migration, TheProjectIsSetOnlyWhileTheOldTableIsRead) {
    alteTabelle(3);
    TdbBase projekt(eTreiberSQLite);
    TdbTreiber* local = nullptr;
    ASSERT_EQ(fam.opener.initTreiber(eTreiberSQLite, fam.tr, sizeof(TTestRec), sizeof(TTestRec), "TEST", datei(), 4,
                                     nullptr, false, eTreiberTabUserDaten, eTreiberKonvertStd, testSpalten(), testMapper,
                                     local, &projekt, &testKeys(), nullptr),
              0);
    // Without this check the loop below would pass even if nothing had been read.
    ASSERT_FALSE(shell.projekteBeimLesen.empty());
    for (const void* p : shell.projekteBeimLesen) EXPECT_EQ(p, &projekt);
    // The project is global, so it must be cleared after the copy or later reads would run under
    // it.
    EXPECT_EQ(IsamProject, nullptr);
    delete local;
}

TEST_F(Migration, NoEngineNoMigration) {
    IFDSetShell(nullptr);
    alteTabelle(5);
    TdbTest t(fam, datei(), eTreiberKonvertStd);
    // Without an engine the table opens normally and stays empty, unlike an old file that cannot
    // be read, which gives 2.
    EXPECT_EQ(t.geoeffnet, 0);
    EXPECT_EQ(t.UsedRecs(), 0);
    EXPECT_TRUE(alteDateienDa());
}

TEST_F(Migration, FamilyFlagSwitchesMigrationOff) {
    alteTabelle(5);
    // The flag overrules the mode: eTreiberKonvertStd would copy into this empty table.
    fam.opener.nichtkonvertieren = true;
    TdbTest t(fam, datei(), eTreiberKonvertStd);
    EXPECT_EQ(t.UsedRecs(), 0);
    EXPECT_EQ(t.wurdeKonvertiert(), 0);
}

TEST_F(Migration, OldIotaFileGetsItsNewName) {
    // The shell knows only the new name while the disk has only the old one, so the file must be
    // renamed before it is opened. The table has no records, yet the copy counts as done and the
    // .DAT file is moved.
    shell.dateien[dir.file("VO6IOTA")] = {};
    dir.write("VO5IOTA.DAT", "alt");
    TdbTreiber* local = nullptr;
    ASSERT_EQ(fam.opener.initTreiber(eTreiberSQLite, fam.tr, sizeof(TTestRec), sizeof(TTestRec), "VO6IOTA",
                                     dir.file("VO6IOTA"), 4, nullptr, false, eTreiberTabUserDaten, eTreiberKonvertStd,
                                     testSpalten(), testMapper, local, nullptr, &testKeys(), nullptr),
              0);
    EXPECT_EQ(local->wurdekonvertiert, 1);
    EXPECT_TRUE(fs::exists(dir.path() / "VOOLD" / "VO6IOTA.DAT"));
    EXPECT_FALSE(fs::exists(dir.path() / "VO5IOTA.DAT"));
    delete local;
}

TEST_F(Migration, SharedIsamDriversCountTheirUsers) {
    alteTabelle(2);
    ToDatBase& o = fam.opener;
    TdbTreiber* zweiter = nullptr;
    // The result is 0 for a new driver, 1 for joining one that is already open, and 2 for a
    // refusal.
    ASSERT_EQ(o.initTreiberIsam(fam.tr, 300, 300, "TEST", datei(), 4, nullptr, false, &testKeys()), 0);
    auto* drv = static_cast<MemIsamDriver*>(fam.tr->isam());
    EXPECT_EQ(drv->keys.size(), 4u);
    EXPECT_TRUE(drv->rex);
    ASSERT_EQ(o.initTreiberIsam(zweiter, 300, 300, "TEST", datei(), 4, nullptr, false, &testKeys()), 1);
    // Counts the users beyond the first, so two handles give 1.
    EXPECT_EQ(drv->ifdAnzahl, 1);
    // Both handles work on the same record buffer.
    EXPECT_EQ(zweiter->IsamRec, fam.tr->IsamRec);
    TdbTreiber* keinLocal = nullptr;
    // With other users left, closing only lowers the count; the driver stays open for fam.tr.
    o.CloseTreiber(eTreiberIsam, zweiter, false, keinLocal);
    delete zweiter; // the handle stays the caller's
    EXPECT_EQ(drv->ifdAnzahl, 0);
    EXPECT_TRUE(fam.tr->isam());
    // The ISAM side of the handle: a long key is searched with its first 50 characters.
    EXPECT_FALSE(fam.tr->trFinde(2, std::string(60, 'K'), eDBLimit1));
    EXPECT_EQ(drv->letzterSchluessel.size(), 50u);
    EXPECT_TRUE(fam.tr->trErste(1, eDBLimit1));
    EXPECT_EQ(fam.tr->trZaehle(1, {}, "*"), 2);
    EXPECT_EQ(fam.tr->trUsedRecs(), 2);
    EXPECT_EQ(fam.tr->trGetPRec(false), fam.tr->IsamRec);
    EXPECT_TRUE(fam.tr->trCheckTreiberTyp(eTreiberIsam));
    EXPECT_FALSE(fam.tr->trCheckTreiberTyp(eTreiberStr));
    (void)fam.tr->trStartCache(true);
    EXPECT_EQ(drv->sperren, 1);
    (void)fam.tr->trEndcache(true);
    EXPECT_EQ(drv->sperren, 0);
    // ISAM key counts run under the file lock and always unlock.
    struct Isam : TdbBase {
        // Lent by the test. getDB() hands it to the key methods of TdbBase, which then run on the
        // shared ISAM driver.
        TdbTreiber* h;
        explicit Isam(TdbTreiber* t) : TdbBase(eTreiberIsam), h(t) {}
        TdbTreiber* getDB() override { return h; }
    } isam(fam.tr);
    EXPECT_EQ(isam.ZaehleKeys(1, "", ""), 2);
    EXPECT_EQ(drv->sperren, 0);
    int ref = 0;
    std::string key;
    EXPECT_TRUE(isam.ErsteKey(1, ref, key));
    EXPECT_EQ(key, "K1");
    EXPECT_TRUE(isam.NaechsteKey(1, ref, key));
    EXPECT_EQ(key, "K2");
    EXPECT_FALSE(isam.NaechsteKey(1, ref, key));
    EXPECT_EQ(isam.getFlushPrim(nullptr), eDBFlushJa);
    // The result tells whether the setting changed, so the same value a second time gives false.
    EXPECT_TRUE(isam.setFlushPrim(nullptr, eDBFlushNein));
    EXPECT_FALSE(isam.setFlushPrim(nullptr, eDBFlushNein));
    // With true the handle is deleted and set to null; as the last user has gone, the shell's
    // driver is closed too.
    o.CloseTreiber(eTreiberIsam, fam.tr, true, keinLocal);
    EXPECT_EQ(fam.tr, nullptr);
    EXPECT_TRUE(shell.treiber.empty());
}

TEST_F(Migration, StartAndStopOfTheFileManager) {
    ToDBFkt fkt;
    EXPECT_TRUE(fkt.DummyTreiber->istDummy);
    EXPECT_TRUE(fkt.Initialisiere_Datenbanken());
    EXPECT_EQ(shell.fehlerDatei, "IFD.ERR");
    EXPECT_TRUE(ToDatBase::DBIstInitialisiert(eTreiberIsam));
    ASSERT_TRUE(shell.frage);
    // A defective index is answered with yes without a message, while a failed lock raises a
    // question first and is answered with no here.
    EXPECT_TRUE(shell.frage("TESTDRV", IFDUserMsgType::IUIndexDefect));
    zvtest::messages().expect(MessageKind::Question, false, "TESTDRV:  LockRec gescheitert. Noch einmal versuchen? ");
    EXPECT_FALSE(shell.frage("TESTDRV", IFDUserMsgType::IULockRec));
    // Filled beforehand, so that the empty string below shows it was written.
    std::string offen = "x";
    fkt.Schliesse_Datenbanken(offen);
    EXPECT_EQ(offen, "");
    EXPECT_FALSE(ToDatBase::DBIstInitialisiert(eTreiberIsam));
    shell.initFehlerklasse = 3;
    zvtest::messages().expect(MessageKind::Error, false, "Dateiverwaltung konnte nicht initialisiert werden");
    EXPECT_FALSE(fkt.Initialisiere_Datenbanken());
    IFDSetShell(nullptr);
    // Without an engine there is nothing to fail, and SQLite alone is enough for a successful
    // start.
    EXPECT_TRUE(fkt.Initialisiere_Datenbanken());
    EXPECT_TRUE(ToDatBase::DBIstInitialisiert(eTreiberSQLite));
}

TEST(IndexAufbau, ReportsGoToEveryWindow) {
    std::vector<std::tuple<int, std::intptr_t, std::intptr_t>> gesendet;
    // The callback refers to a local vector, so it has to be removed before the test ends.
    SendToAllFormsSetzen([&](int m, std::intptr_t w, std::intptr_t l) { gesendet.emplace_back(m, w, l); });
    IndexRebuildProgress("VOKK", ReXCallType::ReXFirst, 1, 0, 0, nullptr, 0);
    ASSERT_EQ(gesendet.size(), 1u);
    // The text travels as a pointer to a length byte followed by the characters. It is read after
    // the call has returned, so the buffer must outlive the call.
    const auto* text = reinterpret_cast<const std::uint8_t*>(std::get<2>(gesendet[0]));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(text + 1), text[0]), " Indexaufbau Datei: VOKK ");
    // Four calls give three messages: 499 and 3000 pass unchanged, 750 is dropped, and 12000
    // arrives as 2000. With the first and the final report that makes five.
    for (int nr : {499, 750, 3000, 12000}) IndexRebuildProgress("VOKK", ReXCallType::ReXPerform, 1, nr, 0, nullptr, 0);
    IndexRebuildProgress("VOKK", ReXCallType::ReXFinal, 1, 0, 0, nullptr, 0);
    SendToAllFormsSetzen(nullptr);
    ASSERT_EQ(gesendet.size(), 5u);
    EXPECT_EQ(gesendet[1], std::make_tuple(33232, std::intptr_t{2}, std::intptr_t{499}));
    EXPECT_EQ(gesendet[2], std::make_tuple(33232, std::intptr_t{2}, std::intptr_t{3000}));
    EXPECT_EQ(gesendet[3], std::make_tuple(33232, std::intptr_t{2}, std::intptr_t{2000}));
    EXPECT_EQ(gesendet[4], std::make_tuple(33232, std::intptr_t{3}, std::intptr_t{0}));
}

// Every record of an old table is copied through two work buffers (the ISAM driver's,
// possibly shared with another table object, and the SQLite table's); one too small for
// the record would be overrun, so the copy is refused before it starts.
TEST_F(Migration, ABufferTooSmallForTheRecordIsRefused) {
    alteTabelle(2);
    ToDatBase& o = fam.opener;
    ASSERT_EQ(o.initTreiberIsam(fam.tr, 300, 300, "TEST", datei(), 4, nullptr, false, &testKeys()), 0);
    auto* drv = static_cast<MemIsamDriver*>(fam.tr->isam());

    // A second user asking for more than the shared driver's 300 bytes.
    TdbTreiber* zweiter = nullptr;
    zvtest::messages().expect(MessageKind::Error, false, "TEST Record buffer too small for the record: 300 < 400");
    EXPECT_EQ(o.initTreiberIsam(zweiter, 400, 400, "TEST", datei(), 4, nullptr, false, &testKeys()), 2);
    // The refusal leaves no trace: the user count is unchanged and no handle was made.
    EXPECT_EQ(drv->ifdAnzahl, 0);
    EXPECT_EQ(zweiter, nullptr);

    // The engine keeps lengths in 16 bits.
    TdbTreiber* gross = nullptr;
    zvtest::messages().expect(MessageKind::Error, false, "GROSS Record buffer too small for the record: 65535 < 65536");
    // 65535 is the largest length 16 bits can hold; 65536 would wrap to 0.
    EXPECT_EQ(o.initTreiberIsam(gross, 65536, 65536, "GROSS", dir.file("GROSS"), 4, nullptr, false, &testKeys()), 2);
    EXPECT_EQ(gross, nullptr);

    // The copy itself: a record longer than either buffer.
    TdbTreiber* local = nullptr;
    // Opened with eTreiberKonvertNo, so that the copy runs only through the direct calls below.
    ASSERT_EQ(o.initTreiber(eTreiberSQLite, local, 300, 300, "TEST", datei(), 4, nullptr, false, eTreiberTabUserDaten,
                            eTreiberKonvertNo, testSpalten(), testMapper, local, nullptr, &testKeys(), nullptr),
              0);
    zvtest::messages().expect(MessageKind::Error, false, "TEST Record buffer too small for the record: 300 < 301");
    EXPECT_FALSE(o.Konvertiere(fam.tr, local, eTreiberKonvertStd, 301));
    EXPECT_EQ(local->trUsedRecs(), 0);
    // The limit is inclusive: 300 bytes fit a buffer of 300, 301 do not.
    EXPECT_TRUE(o.Konvertiere(fam.tr, local, eTreiberKonvertStd, 300));
    EXPECT_EQ(local->trUsedRecs(), 2);
    delete local;
    TdbTreiber* keinLocal = nullptr;
    o.CloseTreiber(eTreiberIsam, fam.tr, true, keinLocal);
}
