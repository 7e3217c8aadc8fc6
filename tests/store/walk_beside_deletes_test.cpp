// A walk over a table while another connection or another program deletes rows from it:
// a row fetched with its key values whose record is read after it was deleted is passed
// over as gone, and the walk goes on from where that row stood. A row that is there but
// whose record is short is still reported.
#include "support/self_start.h"
#include "platform/paths.h"
#include "store_fixture.h"
#include "support/hang_guard.h"
#include "support/sql_rows.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;

using namespace storetest;
using zv::seams::MessageKind;
namespace fs = std::filesystem;

namespace {

constexpr int kZeilen = 1000;
// Rows the other program deletes for each walk begun in the free part of the two-program test.
constexpr int kLoeschenJeGang = 12;

// One way of walking the table: its start and its step; forward walks meet the numbers
// rising, backward ones falling; `seite` is the page size of the walk.
struct Lauf {
    const char* name;
    bool steigend;
    int seite;
    std::function<bool(TdbTreiber&)> anfang;
    std::function<bool(TdbTreiber&)> schritt;
};

const std::vector<Lauf>& laeufe() {
    static const std::vector<Lauf> l = {
        {"first and next over the whole key", true, 50, [](TdbTreiber& h) { return h.trErste(4, eDBLimitAll); },
         [](TdbTreiber& h) { return h.trNaechste(4); }},
        {"last and prior over the whole key", false, 50, [](TdbTreiber& h) { return h.trLetzte(4, eDBLimitAll); },
         [](TdbTreiber& h) { return h.trVorige(4); }},
        {"first and next in pages", true, 300, [](TdbTreiber& h) { return h.trErste(4, eDBLimitCache); },
         [](TdbTreiber& h) { return h.trNaechste(4); }},
        {"last and prior in pages", false, 300, [](TdbTreiber& h) { return h.trLetzte(4, eDBLimitCache); },
         [](TdbTreiber& h) { return h.trVorige(4); }},
        {"search and next", true, 50,
         [](TdbTreiber& h) { return h.trSearch(4, "0", eDBLimitAllErzwingen, eDBSearchAlle); },
         [](TdbTreiber& h) { return h.trNaechste(4); }},
        {"find over a range and next", false, 50, [](TdbTreiber& h) { return h.trFinde(3, "A", eDBLimitAll); },
         [](TdbTreiber& h) { return h.trNaechste(3); }},
        {"free query and next", true, 50,
         [](TdbTreiber& h) { return h.SqLiteTreiber->DoSQL(SQLZusatz(), 4); },
         [](TdbTreiber& h) { return h.SqLiteTreiber->NaechsteSQL(); }},
        {"key walk in pages", true, 300,
         [](TdbTreiber& h) {
             int ref = 0;
             std::string ks;
             return h.trFindKeyAndRef(4, ref, ks, 1);
         },
         [](TdbTreiber& h) {
             int ref = h.trGetWorkRefNr();
             std::string ks = h.SqLiteTreiber->BuildKeyWithNumber(4);
             return h.trNextKey(4, ref, ks);
         }},
    };
    return l;
}

// Rows 1..n with hrowID, record number and number equal, all on band A.
void fuelle(TestTabelle& t, int n) {
    (void)t.local->trStartCache(true);
    for (int i = 1; i <= n; ++i) ASSERT_TRUE(t.add("C" + std::to_string(i), i, 'A'));
    ASSERT_TRUE(t.local->trEndcache(true));
}

// Whether the current record is the one row `ref` was written with.
bool ganz(TestTabelle& t, int ref) {
    const TTestRec* r = t.rec();
    if (!r) return false;
    const TTestRec soll = satz("C" + std::to_string(ref), ref, 'A');
    return std::memcmp(r->call, soll.call, sizeof soll.call) == 0 && r->nummer == ref &&
           std::memcmp(r->rest, soll.rest, sizeof soll.rest) == 0;
}

// The rows a walk stands on, in order, each with its record read as the table objects
// read it after every step; rows whose record is not the one written are collected apart.
struct Gang {
    std::vector<int> zeilen;
    std::vector<int> falsch;
};

Gang gehe(TestTabelle& t, const Lauf& l, const std::function<void()>& nachAnfang = {}) {
    Gang g;
    bool ok = l.anfang(*t.local);
    if (nachAnfang) nachAnfang();
    for (; ok; ok = l.schritt(*t.local)) {
        const int ref = t.local->trGetWorkRefNr();
        g.zeilen.push_back(ref);
        if (!ganz(t, ref)) g.falsch.push_back(ref);
    }
    return g;
}

std::vector<int> ohne(const std::set<int>& weg, bool steigend) {
    std::vector<int> r;
    for (int i = 1; i <= kZeilen; ++i)
        if (!weg.count(i)) r.push_back(i);
    if (!steigend) std::reverse(r.begin(), r.end());
    return r;
}

struct WalkBesideDeletes : StoreTest {
    std::unique_ptr<zv::sqlite::Connection> zweite() const {
        return zv::sqlite::Connection::openFile(zv::paths::toFs(dir.file("userdaten.db")));
    }
};

} // namespace

// Rows deleted by another connection after the walk fetched them and before it read their
// records, among them the last rows of a page and the last row of a result: each walk
// passes over them without a word and reaches every other row, whole and in order.
TEST_F(WalkBesideDeletes, RowsDeletedAfterTheirKeysWereReadArePassedOver) {
    // Rows read with their records in the first place are far from the start; the
    // others are among the rows whose records are read as the walk reaches them.
    const std::set<int> weg = {257, 258, 299, 300, 450, 600, 701, 720};
    int nr = 0;
    for (const Lauf& l : laeufe()) {
        SCOPED_TRACE(l.name);
        TestTabelle t;
        const std::string tabelle = "LAUF" + std::to_string(++nr);
        ASSERT_EQ(t.open(datei(), tabelle), 0);
        ASSERT_NO_FATAL_FAILURE(fuelle(t, kZeilen));
        t.local->trSetCacheLimit(l.seite);
        auto andere = zweite();
        const Gang g = gehe(t, l, [&] {
            for (int i : weg)
                andere->exec("DELETE FROM \"" + tabelle + "\" WHERE \"hrowID\"=" + std::to_string(i));
        });
        EXPECT_EQ(g.zeilen, ohne(weg, l.steigend));
        EXPECT_TRUE(g.falsch.empty()) << g.falsch.size() << " records not as written, first " << g.falsch.front();
        // The walk was not disturbed: it starts again and sees the rows that are there.
        EXPECT_EQ(gehe(t, l).zeilen, ohne(weg, l.steigend));
    }
}

// A row that is there but whose record another connection cut short after the walk
// fetched it is reported by every walk, and the walk goes on behind it.
TEST_F(WalkBesideDeletes, ARowThatIsThereWithAShortRecordIsStillReported) {
    int nr = 0;
    for (const Lauf& l : laeufe()) {
        SCOPED_TRACE(l.name);
        TestTabelle t;
        const std::string tabelle = "KURZ" + std::to_string(++nr);
        ASSERT_EQ(t.open(datei(), tabelle), 0);
        ASSERT_NO_FATAL_FAILURE(fuelle(t, kZeilen));
        t.local->trSetCacheLimit(l.seite);
        auto andere = zweite();
        const Gang g = gehe(t, l, [&] {
            andere->exec("UPDATE \"" + tabelle + "\" SET \"Rec\"=x'0102' WHERE \"hrowID\"=280");
            andere->exec("DELETE FROM \"" + tabelle + "\" WHERE \"hrowID\"=281");
            zvtest::messages().expect(MessageKind::Error, false, tabelle + " Record incomplete (hrowID 280)");
        });
        EXPECT_EQ(g.zeilen, ohne({281}, l.steigend));
        EXPECT_EQ(g.falsch, std::vector<int>{280});
    }
}

// The walk stands on the last row whose record came with its result; another connection
// deletes the next row, whose key values the walk has read and whose record it has not:
// the step passes over it to the row behind, and the step back over it to where it was.
TEST_F(WalkBesideDeletes, AStepPassesOverTheRowDeletedBetweenItsTwoReads) {
    TestTabelle t;
    ASSERT_EQ(t.open(datei()), 0);
    ASSERT_NO_FATAL_FAILURE(fuelle(t, kZeilen));
    auto andere = zweite();
    ASSERT_TRUE(t.local->trErste(4, eDBLimitAll));
    for (int i = 1; i < 256; ++i) ASSERT_TRUE(t.local->trNaechste(4));
    ASSERT_EQ(t.local->trGetWorkRefNr(), 256);
    EXPECT_TRUE(ganz(t, 256));
    andere->exec("DELETE FROM \"TEST\" WHERE \"hrowID\"=257");
    ASSERT_TRUE(t.local->trNaechste(4));
    EXPECT_EQ(t.local->trGetWorkRefNr(), 258);
    EXPECT_TRUE(ganz(t, 258));
    ASSERT_TRUE(t.local->trVorige(4));
    EXPECT_EQ(t.local->trGetWorkRefNr(), 256);
    EXPECT_TRUE(ganz(t, 256));
}

// The walk stands on a row whose record came after it; this program writes to another
// table of the file (the record read with the step no longer serves), and another
// connection deletes the row before the record is read: the read fails without a window,
// and the walk goes on with the next row.
TEST_F(WalkBesideDeletes, ARecordWhoseRowWentBeforeItsReadFailsWithoutAWindow) {
    TestTabelle t, andereTabelle;
    ASSERT_EQ(t.open(datei()), 0);
    ASSERT_EQ(andereTabelle.open(datei(), "ANDERE"), 0);
    ASSERT_NO_FATAL_FAILURE(fuelle(t, kZeilen));
    auto andere = zweite();
    ASSERT_TRUE(t.local->trErste(4, eDBLimitAll));
    for (int i = 1; i < 300; ++i) ASSERT_TRUE(t.local->trNaechste(4));
    ASSERT_EQ(t.local->trGetWorkRefNr(), 300);
    ASSERT_TRUE(andereTabelle.add("X", 1, 'A'));
    andere->exec("DELETE FROM \"TEST\" WHERE \"hrowID\"=300");
    EXPECT_FALSE(ganz(t, 300));
    EXPECT_EQ(t.drv()->BlobError, 300);
    ASSERT_TRUE(t.local->trNaechste(4));
    EXPECT_EQ(t.local->trGetWorkRefNr(), 301);
    EXPECT_TRUE(ganz(t, 301));
    EXPECT_EQ(t.drv()->BlobError, 0);
}

// ---- Two programs on one log ------------------------------------------------------------

// The second program is this test program started again, with the folder in
// kLoeschOrdner; the two speak through files in that folder.
constexpr const char* kLoeschOrdner = "ZV_TEST_LOESCH_ORDNER";

bool warteAuf(const fs::path& datei) {
    // A bound only for a second program that never comes; the test does not wait on it.
    const auto ende = std::chrono::steady_clock::now() + zvtest::kHangGuard;
    while (!fs::exists(datei)) {
        if (std::chrono::steady_clock::now() > ende) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// The deleting program: on each request file "loesche<k>" it deletes the rows the file
// names, through its own table object, one at a time, and answers "geloescht<k>"; an
// empty request ends that part. Then, for each walk the other program begins (a file
// "gang<n>"), it deletes the next rows of its round through the log, one at a time and
// without waiting for the walk, until "ende" is there.
TEST_F(WalkBesideDeletes, DeletingProgramOfTheTwoProgramTest) {
    const char* ordner = std::getenv(kLoeschOrdner);
    if (!ordner) GTEST_SKIP() << "started by AWalkBesideAnotherProgramDeletingSeesNoError";
    const fs::path o = ordner;
    TestTabelle t;
    ASSERT_EQ(t.open(zv::paths::fromFs(o / "TEST")), 0);
    const auto loesche = [&](int ref) {
        if (t.local->trFindByRef(ref)) {
            EXPECT_TRUE(t.local->trLoesche(false, 1));
        }
    };
    for (int k = 1;; ++k) {
        const fs::path auftrag = o / ("loesche" + std::to_string(k));
        ASSERT_TRUE(warteAuf(auftrag));
        std::ifstream in(auftrag);
        std::vector<int> refs;
        for (int r; in >> r;) refs.push_back(r);
        if (refs.empty()) break;
        for (int r : refs) loesche(r);
        std::ofstream(o / ("geloescht" + std::to_string(k))) << "";
    }
    int ref = 5;
    for (int n = 1; !fs::exists(o / "ende");) {
        if (!fs::exists(o / ("gang" + std::to_string(n)))) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            continue;
        }
        for (int i = 0; i < kLoeschenJeGang; ++i, ref = ref + 11 > kZeilen ? ref % 11 + 1 : ref + 11) loesche(ref);
        ++n;
    }
}

// One program walks the log while the other deletes from it: first at fixed points of a
// walk (each deletion between the walk's reading of the rows and of their records), then
// freely while walks of every kind run one after the other. No error is shown; every walk
// meets rising (or falling) rows that were in the log, each once and whole, and every row
// still there after it.
TEST_F(WalkBesideDeletes, AWalkBesideAnotherProgramDeletingSeesNoError) {
    {
        TestTabelle t;
        ASSERT_EQ(t.open(datei()), 0);
        ASSERT_NO_FATAL_FAILURE(fuelle(t, kZeilen));
    }
    SQLiteDriverListe().SchliesseConnections(false);
    const fs::path o = dir.path();
    setenv(kLoeschOrdner, o.c_str(), 1);
    std::string filter = "--gtest_filter=WalkBesideDeletes.DeletingProgramOfTheTwoProgramTest";
    std::string selbst = "/proc/self/exe";
    char* argv[] = {selbst.data(), filter.data(), nullptr};
    pid_t anderes = -1;
    const int gestartet = posix_spawn(&anderes, "/proc/self/exe", nullptr, nullptr, argv, zvtest::OwnTestEnvironment().get());
    unsetenv(kLoeschOrdner);
    ASSERT_EQ(gestartet, 0);
    // However the test ends, the other program is told to end and waited for.
    struct Ende {
        fs::path o;
        pid_t pid;
        int status = -1;
        void jetzt() {
            if (pid <= 0) return;
            std::ofstream(o / "ende") << "";
            std::ofstream(o / "loesche1") << "";
            waitpid(pid, &status, 0);
            pid = -1;
        }
        ~Ende() { jetzt(); }
    } ende{o, anderes};

    TestTabelle t;
    ASSERT_EQ(t.open(datei()), 0);
    // At fixed points: at every hundredth row of a walk over the whole key, the other
    // program deletes rows some way ahead, whose records the walk has not read yet.
    int k = 0;
    {
        std::set<int> weg;
        std::vector<int> gesehen;
        ASSERT_TRUE(t.local->trErste(4, eDBLimitAll));
        do {
            const int ref = t.local->trGetWorkRefNr();
            gesehen.push_back(ref);
            EXPECT_TRUE(ganz(t, ref)) << ref;
            if (ref % 100 == 0 && ref + 300 <= kZeilen) {
                const std::vector<int> refs = {ref + 260, ref + 261, ref + 280};
                const fs::path neu = o / "loesche.neu";
                std::ofstream auftrag(neu);
                for (int r : refs) auftrag << r << '\n';
                auftrag.close();
                ++k;
                fs::rename(neu, o / ("loesche" + std::to_string(k)));
                ASSERT_TRUE(warteAuf(o / ("geloescht" + std::to_string(k))));
                weg.insert(refs.begin(), refs.end());
            }
        } while (t.local->trNaechste(4));
        EXPECT_EQ(gesehen, ohne(weg, true));
    }
    std::ofstream(o / ("loesche" + std::to_string(k + 1))) << "";
    // Freely: each walk lets the other program begin deleting, and does not wait for it.
    const auto vorhanden = [] {
        std::set<int> r;
        for (const std::string& z : zvtest::zeilen(eTreiberTabUserDaten, "SELECT hrowID FROM \"TEST\""))
            r.insert(std::stoi(z));
        return r;
    };
    int n = 0;
    for (int runde = 0; runde < 3; ++runde) {
        for (const Lauf& l : laeufe()) {
            SCOPED_TRACE(l.name);
            t.local->trSetCacheLimit(l.seite);
            const std::set<int> vorher = vorhanden();
            std::ofstream(o / ("gang" + std::to_string(++n))) << "";
            const Gang g = gehe(t, l);
            const std::set<int> nachher = vorhanden();
            EXPECT_TRUE(g.falsch.empty()) << g.falsch.size();
            EXPECT_TRUE(l.steigend ? std::is_sorted(g.zeilen.begin(), g.zeilen.end(), std::less_equal<>())
                                   : std::is_sorted(g.zeilen.begin(), g.zeilen.end(), std::greater_equal<>()));
            const std::set<int> gesehen(g.zeilen.begin(), g.zeilen.end());
            EXPECT_TRUE(std::includes(vorher.begin(), vorher.end(), gesehen.begin(), gesehen.end()));
            EXPECT_TRUE(std::includes(gesehen.begin(), gesehen.end(), nachher.begin(), nachher.end()));
        }
    }
    EXPECT_LT(vorhanden().size(), static_cast<std::size_t>(kZeilen - 3 * k)); // the other program did delete
    ende.jetzt();
    EXPECT_TRUE(WIFEXITED(ende.status) && WEXITSTATUS(ende.status) == 0) << ende.status;
}
