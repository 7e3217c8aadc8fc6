// Old tables written by the ISAM engine's own write path migrate through the real driver:
// every record byte for byte, the automatic numbers kept, the old files moved aside
// unchanged, once only. A damaged old table gives a message, no rows, and its files stay
// exactly as they were until a later start; so does a copy killed half-way.
#include "support/self_start.h"
#include "support/hang_guard.h"
#include "base/strings.h"
#include "isam/isamengine.h"
#include "isam/isamtable.h"
#include "isam/old_layout_writer.h"
#include "platform/paths.h"
#include "store_fixture.h"
#include "test_table.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

using namespace storetest;
using zv::seams::MessageKind;
namespace fs = std::filesystem;

namespace {

using Bytes = std::string;

// An old record: the engine's deletion mark first, then the family's fields.
#pragma pack(push, 1)
struct TAltRec {
    std::int32_t dele;
    std::int32_t autore;
    std::uint8_t callLen;
    char call[20];
    std::int32_t nummer;
    char band;
    std::uint8_t rest[266];
};
#pragma pack(pop)
static_assert(sizeof(TAltRec) == 300);

TAltRec altSatz(int i) {
    TAltRec r{};
    const std::string call = "ä ß € " + std::to_string(i);
    r.callLen = static_cast<std::uint8_t>(call.size());
    std::memcpy(r.call, call.data(), call.size());
    r.autore = 10 * i;
    r.nummer = i;
    r.band = static_cast<char>('A' + i % 3);
    for (std::size_t k = 0; k < sizeof r.rest; ++k) r.rest[k] = static_cast<std::uint8_t>(i * 7 + k);
    return r;
}

void altMapper(void* buf, TSqliteFelder& f, bool inBuffer, TSqLiteDriver*) {
    auto* r = static_cast<TAltRec*>(buf);
    if (inBuffer) {
        r->autore = std::atoi(f.getWert("autore").c_str());
    } else {
        f.SetWert("autore", std::to_string(r->autore));
        f.SetWert("Call", std::string(r->call, std::min<std::size_t>(r->callLen, 20)));
        f.SetWert("Nummer", std::to_string(r->nummer));
        f.SetWert("Band", std::string(1, r->band));
    }
}

// The old table's keys: the record number; call and number; band and number; number.
IFDKeyStr altKey(const void* p, int k) {
    const auto& r = *static_cast<const TAltRec*>(p);
    switch (k) {
    case 1: return IFDLongToKey(r.autore);
    case 2: return std::string(r.call, std::min<std::size_t>(r.callLen, 20)) + IFDLongToKey(r.nummer);
    case 3: return std::string(1, r.band) + IFDLongToKey(r.nummer);
    default: return IFDLongToKey(r.nummer);
    }
}
const ToKeys& altKeys(int n = 4) {
    static std::map<int, ToKeys> m;
    if (!m.count(n)) {
        ToKeys k;
        const std::uint8_t lens[] = {5, 25, 6, 5};
        for (int i = 0; i < n; ++i) k.add(lens[i], i > 0, "");
        m[n] = k;
    }
    return m[n];
}

struct OldTables : StoreTest {
    IFDShellIsam shell;
    TestFamilie fam;
    std::vector<Bytes> geschrieben;

    void SetUp() override {
        IFDSetShell(&shell);
        ASSERT_TRUE(DBFkt().Initialisiere_Datenbanken());
    }
    void TearDown() override {
        std::string offen;
        fam.opener.CloseTreiber(eTreiberSQLite, fam.tr, true, fam.tr);
        DBFkt().Schliesse_Datenbanken(offen);
        IFDSetShell(nullptr);
        IFDDebug().InitErrorEnv();
        IFDSetDebugStack(nullptr);
        StoreTest::TearDown();
    }
    // The old table TEST through the engine's write path: n records numbered 10 * i,
    // texts with umlauts, sharp s and the euro sign.
    void alteTabelle(int n, int keys = 4) {
        TdbTreiber* tr = nullptr;
        ASSERT_EQ(fam.opener.initTreiberIsam(tr, 300, 300, "TEST", datei(), keys, altKey, false, &altKeys(keys)), 0);
        IFDriver* d = tr->isam();
        for (int i = 1; i <= n; ++i) {
            const TAltRec r = altSatz(i);
            std::memcpy(tr->IsamRec, &r, sizeof r);
            try {
                d->IFDAddRec();
            } catch (const EDBError&) {
            }
            EXPECT_EQ(IFDMaxErrorClass, 0) << IFDDebug().GetFirstError();
            geschrieben.emplace_back(reinterpret_cast<const char*>(&r), sizeof r);
        }
        ToDatBase::FreigebenIsam(tr);
        delete tr;
    }
    // The files of the old table by name (as they lie in the folder or in VOOLD).
    std::map<std::string, Bytes> dateien(const fs::path& ordner) const {
        std::map<std::string, Bytes> r;
        if (!fs::exists(ordner)) return r;
        for (const auto& e : fs::directory_iterator(ordner)) {
            const std::string n = e.path().filename().string();
            if (n.rfind("TEST.", 0) == 0 || n.rfind("test.", 0) == 0) r[n] = dir.read(fs::relative(e.path(), dir.path()).string());
        }
        return r;
    }
    struct Offen {
        OldTables& t;
        TdbTreiber* local = nullptr;
        std::uint8_t r = 2;
        Offen(OldTables& o, enumDBKonvertTyp konv, bool netz = false) : t(o) {
            r = t.fam.opener.initTreiber(eTreiberSQLite, t.fam.tr, 300, 300, "TEST", t.datei(), 4, altKey, netz,
                                         eTreiberTabUserDaten, konv, testSpalten(), altMapper, local, nullptr,
                                         &testKeys(), &altKeys());
        }
        ~Offen() {
            t.fam.opener.CloseTreiber(eTreiberSQLite, t.fam.tr, false, local);
            delete local;
        }
        std::vector<Bytes> zeilen() {
            std::vector<Bytes> z;
            if (!local || !local->SqLiteTreiber) return z;
            auto st = local->SqLiteTreiber->FDConnection->prepared("SELECT \"Rec\" FROM \"TEST\" ORDER BY \"hrowID\"");
            while (st->step())
                z.emplace_back(static_cast<const char*>(st->columnBlob(0)), static_cast<std::size_t>(st->columnBytes(0)));
            st->reset();
            return z;
        }
    };
};

TEST_F(OldTables, EveryRecordComesOverOnceAndTheFilesMoveAside) {
    for (enumDBKonvertTyp konv : {eTreiberKonvertStd, eTreiberKonvertAutokey}) {
        SCOPED_TRACE(konv == eTreiberKonvertStd ? "standard" : "auto-key");
        geschrieben.clear();
        alteTabelle(101);
        const auto vorher = dateien(dir.path());
        ASSERT_EQ(vorher.size(), 2u); // data and index, no dialogue file in single-user mode
        {
            Offen o(*this, konv);
            ASSERT_EQ(o.r, 0);
            EXPECT_EQ(o.local->wurdekonvertiert, 1);
            EXPECT_EQ(o.zeilen(), geschrieben);
            // The auto-key kind numbers on after the old numbers.
            if (konv == eTreiberKonvertAutokey) {
                ASSERT_TRUE(o.local->trFindByRef(1010));
                TAltRec r;
                std::memcpy(&r, o.local->trGetPRec(false), sizeof r);
                const int nummer = r.nummer;
                EXPECT_EQ(nummer, 101);
            }
        }
        EXPECT_TRUE(dateien(dir.path()).empty());
        EXPECT_EQ(dateien(dir.path() / "VOOLD"), vorher);
        ASSERT_EQ(zvtest::progress().opened.size(), 1u);
        EXPECT_EQ(zvtest::progress().steps.size(), 1u); // at the 100th record
        // A second open migrates nothing.
        {
            Offen o(*this, konv);
            EXPECT_EQ(o.local->wurdekonvertiert, 0);
            EXPECT_EQ(o.zeilen().size(), 101u);
        }
        fs::remove_all(dir.path() / "VOOLD");
        SQLiteDriverListe().Connection(eTreiberTabUserDaten)->exec("DROP TABLE TEST");
        SQLiteDriverListe().SchliesseConnections(false);
        zvtest::progress().clear();
    }
}

TEST_F(OldTables, ALowerCaseOldTableIsFoundAndMovedWithItsName) {
    alteTabelle(3);
    fs::rename(dir.path() / "TEST.DAT", dir.path() / "test.dat");
    fs::rename(dir.path() / "TEST.IX", dir.path() / "test.ix");
    const auto vorher = dateien(dir.path());
    Offen o(*this, eTreiberKonvertStd);
    ASSERT_EQ(o.r, 0);
    EXPECT_EQ(o.zeilen(), geschrieben);
    EXPECT_EQ(dateien(dir.path() / "VOOLD"), vorher);
}

TEST_F(OldTables, ADamagedOldTableStaysUntouchedUntilAStartCanReadIt) {
    struct Case {
        const char* what;
        std::function<void(OldTables&)> damage;
    } cases[] = {
        {"cut mid-record", [](OldTables& t) { fs::resize_file(t.dir.path() / "TEST.DAT", fs::file_size(t.dir.path() / "TEST.DAT") - 150); }},
        {"emptied data file", [](OldTables& t) { fs::resize_file(t.dir.path() / "TEST.DAT", 0); }},
        {"a stranger's dialogue file", [](OldTables& t) { t.dir.write("TEST.DIA", "fremd"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        geschrieben.clear();
        for (const auto& e : dateien(dir.path())) fs::remove(dir.path() / e.first);
        alteTabelle(3);
        const auto gut = dateien(dir.path());
        c.damage(*this);
        const auto kaputt = dateien(dir.path());
        zvtest::messages().expect(MessageKind::Error, false, dir.file("TEST") + ".DAT");
        {
            Offen o(*this, eTreiberKonvertStd);
            EXPECT_EQ(o.r, 2);
            EXPECT_TRUE(o.zeilen().empty());
        }
        EXPECT_EQ(dateien(dir.path()), kaputt);
        EXPECT_FALSE(fs::exists(dir.path() / "VOOLD"));
        // Mended, the next start takes all over.
        for (const auto& e : kaputt) fs::remove(dir.path() / e.first);
        for (const auto& e : gut) dir.write(e.first, e.second);
        geschrieben.resize(3);
        {
            Offen o(*this, eTreiberKonvertStd);
            ASSERT_EQ(o.r, 0);
            EXPECT_EQ(o.zeilen(), geschrieben);
        }
        EXPECT_EQ(dateien(dir.path() / "VOOLD"), gut);
        fs::remove_all(dir.path() / "VOOLD");
        SQLiteDriverListe().Connection(eTreiberTabUserDaten)->exec("DROP TABLE TEST");
        SQLiteDriverListe().SchliesseConnections(false);
    }
}

// A table its program left unclean, or whose index is missing, damaged, built for other
// keys or short of records, is rebuilt on a copy in a work folder: every row that can be
// read comes over, the user sees the rebuild's progress, and the originals move aside
// byte for byte as they were. A row the rebuild cannot keep is told once.
TEST_F(OldTables, AnUncleanTableOrADamagedIndexIsRebuiltOnACopyAndItsRowsComeOver) {
    struct Case {
        const char* what;
        std::function<void(OldTables&)> damage;
        int rows = 3;
    } cases[] = {
        {"left unclean", [](OldTables& t) { t.dir.write("TEST.DAT", t.dir.read("TEST.DAT").replace(20, 1, 1, '\1')); }},
        {"index of random bytes", [](OldTables& t) { t.dir.write("TEST.IX", std::string(2048, '\x5A')); }},
        {"index missing", [](OldTables& t) { fs::remove(t.dir.path() / "TEST.IX"); }},
        {"another key list",
         [](OldTables& t) {
             for (const char* e : {"TEST.DAT", "TEST.IX"}) fs::remove(t.dir.path() / e);
             t.geschrieben.clear();
             t.alteTabelle(3, 3);
         }},
        {"records deleted from the index",
         [](OldTables& t) {
             const Bytes ix = t.dir.read("TEST.IX");
             for (const char* e : {"TEST.DAT", "TEST.IX"}) fs::remove(t.dir.path() / e);
             t.geschrieben.clear();
             t.alteTabelle(5);
             t.dir.write("TEST.IX", ix);
         },
         5},
        {"a unique key twice in an unclean table",
         [](OldTables& t) {
             // The third record takes the second one's number: the rebuild keeps the first.
             Bytes dat = t.dir.read("TEST.DAT");
             dat.replace(3 * 300 + 4, 4, dat.substr(2 * 300 + 4, 4));
             dat[20] = 1;
             t.dir.write("TEST.DAT", dat);
             t.geschrieben.pop_back();
         },
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        geschrieben.clear();
        for (const auto& e : dateien(dir.path())) fs::remove(dir.path() / e.first);
        alteTabelle(3);
        c.damage(*this);
        const auto kaputt = dateien(dir.path());
        if (c.rows < 3) zvtest::messages().expect(MessageKind::Error, false, "1 / 3 " + dir.file("TEST") + ".DAT");
        {
            Offen o(*this, eTreiberKonvertStd);
            ASSERT_EQ(o.r, 0);
            EXPECT_EQ(o.zeilen().size(), static_cast<std::size_t>(c.rows));
            EXPECT_TRUE(o.zeilen() == geschrieben);
        }
        EXPECT_TRUE(dateien(dir.path() / "VOOLD") == kaputt);
        EXPECT_TRUE(dateien(dir.path()).empty());
        EXPECT_FALSE(fs::exists(dir.path() / "VOREPAIR"));
        ASSERT_FALSE(zvtest::progress().opened.empty());
        EXPECT_NE(zvtest::progress().opened.front().caption.find("TEST"), std::string::npos);
        zvtest::progress().clear();
        fs::remove_all(dir.path() / "VOOLD");
        SQLiteDriverListe().Connection(eTreiberTabUserDaten)->exec("DROP TABLE TEST");
        SQLiteDriverListe().SchliesseConnections(false);
    }
}

// Old tables that no code of the engine wrote (laid out byte by byte from the file
// format, with junk in unused bytes, free records and pages, a tree of two levels and an
// index that ends inside its last page) come over whole, clean or left unclean.
TEST_F(OldTables, TablesLaidOutByteByByteComeOverWhole) {
    for (const bool unclean : {false, true}) {
        SCOPED_TRACE(unclean ? "unclean" : "clean");
        oldlayout::Shape s;
        s.recLen = 300;
        s.keys = {{5, false}, {25, true}, {6, true}, {5, true}};
        for (int i = 1; i <= 250; ++i) {
            const TAltRec r = altSatz(i);
            s.rows.emplace_back(reinterpret_cast<const char*>(&r), sizeof r);
        }
        s.buildKey = [](const std::string& r, int k) { return altKey(r.data(), k); };
        s.freeEvery = 9;
        s.unclean = unclean;
        s.cutLastPage = true;
        const oldlayout::Files f = oldlayout::write(s);
        ASSERT_GE(f.depth, 2);
        dir.write("TEST.DAT", f.dat);
        dir.write("TEST.IX", f.ix);
        {
            Offen o(*this, eTreiberKonvertStd);
            ASSERT_EQ(o.r, 0);
            EXPECT_TRUE(o.zeilen() == s.rows);
        }
        EXPECT_EQ(dir.read("VOOLD/TEST.DAT"), f.dat);
        EXPECT_EQ(dir.read("VOOLD/TEST.IX"), f.ix);
        EXPECT_EQ(zvtest::progress().opened.size(), unclean ? 2u : 1u);
        zvtest::progress().clear();
        fs::remove_all(dir.path() / "VOOLD");
        SQLiteDriverListe().Connection(eTreiberTabUserDaten)->exec("DROP TABLE TEST");
        SQLiteDriverListe().SchliesseConnections(false);
    }
}

TEST_F(OldTables, ACopyKilledHalfWayLeavesNothingAndTheNextStartTakesAll) {
    alteTabelle(450);
    const auto vorher = dateien(dir.path());
    const pid_t kind = fork();
    ASSERT_NE(kind, -1);
    if (kind == 0) {
        // Killed at the progress step of the 300th record.
        struct Toedlich : zv::seams::Progress {
            std::unique_ptr<zv::seams::ProgressWindow> open(const zv::seams::ProgressRequest& r) override {
                struct Fenster : zv::seams::ProgressWindow {
                    void update(const std::string&, int pos, bool&, int) override {
                        if (pos >= 300) raise(SIGKILL);
                    }
                };
                (void)r;
                return std::make_unique<Fenster>();
            }
        };
        static Toedlich p;
        zv::seams::install(static_cast<zv::seams::Progress*>(&p));
        Offen o(*this, eTreiberKonvertStd);
        _exit(3);
    }
    int status = 0;
    ASSERT_EQ(waitpid(kind, &status, 0), kind);
    ASSERT_TRUE(WIFSIGNALED(status)) << WEXITSTATUS(status);
    EXPECT_EQ(dateien(dir.path()), vorher);
    {
        TConnection c = SQLiteDriverListe().InitConnection(eTreiberTabUserDaten, datei());
        ASSERT_TRUE(c);
        auto st = c->prepared("PRAGMA integrity_check");
        ASSERT_TRUE(st->step());
        EXPECT_EQ(st->columnText(0), "ok");
        st->reset();
    }
    Offen o(*this, eTreiberKonvertStd);
    ASSERT_EQ(o.r, 0);
    EXPECT_EQ(o.zeilen(), geschrieben);
    EXPECT_EQ(dateien(dir.path() / "VOOLD"), vorher);
}

// A table shared in network mode: another station writes to it while it is migrated.
// The second station is this test program started again, with the folder in
// kStationOrdner; the two speak through files beside the table.
constexpr const char* kStationOrdner = "ZV_TEST_STATION_ORDNER";

bool warteAuf(const fs::path& datei, std::chrono::milliseconds hoechstens) {
    const auto ende = std::chrono::steady_clock::now() + hoechstens;
    while (!fs::exists(datei)) {
        if (std::chrono::steady_clock::now() > ende) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

std::vector<Bytes> altSaetze(int von, int bis) {
    std::vector<Bytes> r;
    for (int i = von; i <= bis; ++i) {
        const TAltRec satz = altSatz(i);
        r.emplace_back(reinterpret_cast<const char*>(&satz), sizeof satz);
    }
    return r;
}

TEST_F(OldTables, StationOfTheTwoProcessTest) {
    const char* ordner = std::getenv(kStationOrdner);
    if (!ordner) GTEST_SKIP() << "started by AStationWritingMeanwhileIsSeenBetweenTwoOfItsChanges";
    const fs::path o = ordner;
    TdbTreiber* tr = nullptr;
    ASSERT_EQ(fam.opener.initTreiberIsam(tr, 300, 300, "TEST", zv::paths::fromFs(o / "TEST"), 4, altKey, true,
                                         &altKeys()),
              0);
    IFDriver* d = tr->isam();
    ASSERT_TRUE(d->IsNet());
    // One change: records von..bis under the write lock; `mitte` runs after the first two.
    const auto aenderung = [&](int von, int bis, const std::function<void()>& mitte) {
        d->IFDLockFileBlock();
        ASSERT_EQ(IFDMaxErrorClass, 0) << IFDDebug().GetFirstError();
        for (int i = von; i <= bis; ++i) {
            if (i == von + 2 && mitte) mitte();
            const TAltRec r = altSatz(i);
            std::memcpy(tr->IsamRec, &r, sizeof r);
            d->IFDAddRec();
            ASSERT_EQ(IFDMaxErrorClass, 0) << IFDDebug().GetFirstError();
        }
        d->IFDUnLockFileBlock();
        ASSERT_EQ(IFDMaxErrorClass, 0);
    };
    aenderung(1, 150, nullptr);
    // A change that stops half-way for a second while the other station opens the table.
    aenderung(151, 155, [&] {
        std::ofstream(o / "halb") << "";
        std::this_thread::sleep_for(std::chrono::seconds(1));
    });
    // A change tried while the other station walks the table.
    ASSERT_TRUE(warteAuf(o / "walk", zvtest::kHangGuard));
    aenderung(156, 160, nullptr);
    std::ofstream(o / "danach") << "";
    EXPECT_TRUE(warteAuf(o / "fertig", zvtest::kHangGuard));
    ToDatBase::FreigebenIsam(tr);
    delete tr;
}

// The copy waits for a change of the other station that is under way when it opens the
// table, and the other station's next change waits until the copy has walked the table
// to its end: the rows are those of the first two changes, whole.
TEST_F(OldTables, AStationWritingMeanwhileIsSeenBetweenTwoOfItsChanges) {
    const fs::path o = dir.path();
    setenv(kStationOrdner, o.c_str(), 1);
    std::string filter = "--gtest_filter=OldTables.StationOfTheTwoProcessTest";
    std::string selbst = "/proc/self/exe";
    char* argv[] = {selbst.data(), filter.data(), nullptr};
    pid_t station = -1;
    const int gestartet = posix_spawn(&station, "/proc/self/exe", nullptr, nullptr, argv, zvtest::OwnTestEnvironment().get());
    unsetenv(kStationOrdner);
    ASSERT_EQ(gestartet, 0);
    // In the middle of the walk the other station is told to write, and is given time.
    struct MitteDesWegs : zv::seams::Progress {
        fs::path ordner;
        bool danachGesehen = false;
        std::unique_ptr<zv::seams::ProgressWindow> open(const zv::seams::ProgressRequest&) override {
            struct Fenster : zv::seams::ProgressWindow {
                MitteDesWegs& p;
                explicit Fenster(MitteDesWegs& m) : p(m) {}
                void update(const std::string&, int pos, bool&, int) override {
                    if (pos != 100) return;
                    std::ofstream(p.ordner / "walk") << "";
                    p.danachGesehen = warteAuf(p.ordner / "danach", std::chrono::milliseconds(1500));
                }
            };
            return std::make_unique<Fenster>(*this);
        }
    } mitte;
    mitte.ordner = o;
    const bool halb = warteAuf(o / "halb", zvtest::kHangGuard);
    if (halb) {
        zv::seams::install(static_cast<zv::seams::Progress*>(&mitte));
        Offen offen(*this, eTreiberKonvertStd, true);
        zv::seams::install(static_cast<zv::seams::Progress*>(&zvtest::progress()));
        EXPECT_EQ(offen.r, 0);
        EXPECT_FALSE(mitte.danachGesehen);
        const std::vector<Bytes> zeilen = offen.zeilen();
        EXPECT_TRUE(zeilen == altSaetze(1, 155)) << zeilen.size();
    }
    std::ofstream(o / "fertig") << "";
    int status = 0;
    ASSERT_EQ(waitpid(station, &status, 0), station);
    ASSERT_TRUE(halb) << "the second station did not begin its change";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_TRUE(fs::exists(o / "danach"));
    // The data, index and dialogue files moved aside.
    EXPECT_EQ(dateien(o / "VOOLD").size(), 3u);
}

// A table of network mode without a dialogue file was not shared by any station: it is
// read on its own, and nothing is made beside it.
TEST_F(OldTables, ASharedTableWithoutDialogueFileIsReadOnItsOwn) {
    alteTabelle(4);
    const auto vorher = dateien(dir.path());
    {
        Offen o(*this, eTreiberKonvertStd, true);
        ASSERT_EQ(o.r, 0);
        EXPECT_EQ(o.zeilen(), geschrieben);
    }
    EXPECT_EQ(dateien(dir.path() / "VOOLD"), vorher);
}

TEST_F(OldTables, AFailedStartOfTheTableLayerIsAnsweredNotEnded) {
    // The shell runs already: a second start fails with a fatal class, and the table
    // layer says so and goes on to end the program itself.
    zvtest::messages().expect(MessageKind::Error);
    EXPECT_FALSE(DBFkt().Initialisiere_Datenbanken());
    ASSERT_FALSE(zvtest::messages().seen.empty());
    const std::string text = zvtest::messages().seen.back().text;
    EXPECT_TRUE(text.find("Dateiverwaltung") != std::string::npos || text.find("file manager") != std::string::npos) << text;
    EXPECT_EQ(IFDMaxErrorClass, 5);
    EXPECT_EQ(IFDDebug().GetFirstError(), 28744);
    EXPECT_EQ(IFDDebug().GetErrorFileName(), "ZV.ERR");
    EXPECT_FALSE(IFDFunctionActive());
    IFDDebug().InitErrorEnv();
    IFDDebug().SetErrorFileName("IFD.ERR");
}

} // namespace
