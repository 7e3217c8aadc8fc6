// The live table over a 1,000-row SQLite table made through the table layer: rows in
// the order of a key's index (one with a descending column) within a range and an
// extra condition, pages held, exact record numbers, search, refresh, calculated
// fields, another connection writing while rows show, and database errors.
#include "browse/livetable.h"

#include "platform/registry.h"
#include "platform/vcl/db_grid.h"
#include "platform/vcl/forms.h"
#include "table_fixture.h"

#include <QImage>
#include <QTest>
#include <QWidget>
#include <cstdio>
#include <sqlite3.h>
#include <string>
#include <vector>

using namespace browsetest;
using zv::seams::MessageKind;
using Kind = TLiveTable::CursorKind;

namespace {

struct LiveTable : StoreTest {
    QsoTabelle q;
    TLiveTable t{nullptr};

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(q.oeffne(datei()));
        t.SetTable(q.local->SqLiteTreiber);
    }
    void TearDown() override {
        t.SetTable(nullptr);
        q.close();
        StoreTest::TearDown();
    }
    void open(int key, Kind kind, const std::string& lo = "", const std::string& hi = "",
              const SQLZusatz& filter = {}) {
        t.SetQuery(key, lo, hi, filter);
        t.SetCursorKind(kind);
        ASSERT_TRUE(t.Open());
    }
    std::int64_t id(int rec) const { return std::atoll(t.FieldText(rec, t.FieldIndex("hrowID")).c_str()); }
    std::string feld(int rec, const std::string& name) const { return t.FieldText(rec, t.FieldIndex(name)); }
    // A second connection to the same file, as another program of the suite has it.
    std::unique_ptr<zv::sqlite::Connection> fremde() {
        auto c = zv::sqlite::Connection::openFile(sqlite3_db_filename(t.Connection()->handle(), "main"));
        c->setBusyTimeout(0);
        return c;
    }
};

std::string kindName(Kind k) { return k == Kind::Static ? "static" : "automatic"; }

TEST_F(LiveTable, WalksTheKeysIndexOrderBothWaysHoldingAtMostThreePages) {
    struct Fall {
        int key;
        std::int64_t (*zeile)(int);
    };
    const Fall faelle[] = {{kCallDatum, zeileCallDatum}, {kBandDatum, zeileBandDatum}};
    for (Kind kind : {Kind::Automatic, Kind::Static})
        for (const auto& f : faelle) {
            SCOPED_TRACE(kindName(kind) + " key " + std::to_string(f.key));
            open(f.key, kind);
            EXPECT_EQ(t.Connection(), q.local->SqLiteTreiber->FDConnection.get());
            ASSERT_EQ(t.RecordCount(), 1000);
            EXPECT_EQ(t.RecNo(), 1);
            for (int r = 1; r <= 1000; ++r) {
                ASSERT_EQ(id(r), f.zeile(r)) << "record " << r;
                ASSERT_LE(t.GehalteneZeilen(), 150);
            }
            for (int r = 1000; r >= 1; --r) ASSERT_EQ(id(r), f.zeile(r)) << "record " << r;
            // Jumps far into the table and the fields of a row.
            for (int r : {700, 3, 998, 501}) EXPECT_EQ(id(r), f.zeile(r)) << "record " << r;
            EXPECT_LE(t.GehalteneZeilen(), 150);
            EXPECT_EQ(feld(1, "Call"), qsoCall(static_cast<int>(f.zeile(1))));
            EXPECT_EQ(feld(1, "Datum"), qsoDatum(static_cast<int>(f.zeile(1))));
            EXPECT_EQ(t.FieldIndex("Rec"), -1);
        }
}

TEST_F(LiveTable, MovesKeepAnExactRecordNumber) {
    for (Kind kind : {Kind::Automatic, Kind::Static}) {
        SCOPED_TRACE(kindName(kind));
        open(kCallDatum, kind);
        struct Schritt {
            int moveBy;
            int recNo;
        };
        // From record 1: 19 down, a page of 50, past the end, back to the start.
        const Schritt schritte[] = {{19, 20}, {50, 70}, {-1, 69}, {2000, 1000}, {-1, 999}, {-5000, 1}};
        for (const auto& s : schritte) {
            t.MoveBy(s.moveBy);
            EXPECT_EQ(t.RecNo(), s.recNo);
            EXPECT_EQ(t.CurrentRef(), zeileCallDatum(s.recNo));
        }
        t.Last();
        EXPECT_EQ(t.CurrentRef(), zeileCallDatum(1000));
        t.First();
        EXPECT_EQ(t.CurrentRef(), 4);
    }
}

TEST_F(LiveTable, RangeAndConditionSelectWithBoundValues) {
    // Rows whose texts would be SQL or pattern characters.
    for (const char* c : {"O'X", "ZZ%", "ZZA", "ZZ"}) ASSERT_TRUE(q.add(c, "2024-01-01", 'C'));
    struct Fall {
        const char* name;
        int key;
        std::string lo, hi;
        SQLZusatz filter;
        std::vector<std::int64_t> ids; // first rows (all of them when count is small)
        int count;
    };
    const Fall faelle[] = {
        // K010 and K011: rows 41..48, each call oldest first.
        {"call range", kCallDatum, "K010", "K011", {}, {44, 43, 42, 41, 48, 47, 46, 45}, 8},
        // Call and date: the date compared only within the call K010.
        {"call and date", kCallDatum, "K010||2022", "K010||2023-12-31", {}, {42, 41}, 2},
        {"apostrophe", kCallDatum, "O'X", "O'X", {}, {1001}, 1},
        // "%" is no wildcard: "ZZA" lies above "ZZ%".
        {"percent", kCallDatum, "ZZ", "ZZ%", {}, {1004, 1002}, 2},
        {"band B", kBandDatum, "B", "B", {}, {501, 505, 509}, 500},
        {"condition", kCallDatum, "", "", SQLZusatz::Vergleich("Band", "=", "B"), {504, 503, 502, 501, 508}, 500},
        {"range and condition", kBandDatum, "A", "A", SQLZusatz::Vergleich("Call", "=", "K010"), {41, 42, 43, 44}, 4},
        {"condition text", kCallDatum, "", "", SQLZusatz::Vergleich("Call", "=", "O'X"), {1001}, 1},
    };
    for (Kind kind : {Kind::Automatic, Kind::Static})
        for (const auto& f : faelle) {
            SCOPED_TRACE(kindName(kind) + " " + f.name);
            open(f.key, kind, f.lo, f.hi, f.filter);
            EXPECT_EQ(t.RecordCount(), f.count);
            for (std::size_t i = 0; i < f.ids.size(); ++i) EXPECT_EQ(id(static_cast<int>(i) + 1), f.ids[i]);
        }
}

TEST_F(LiveTable, SetQueryTellsWhetherAnythingChanged) {
    EXPECT_TRUE(t.SetQuery(kCallDatum, "A", "B", SQLZusatz::Vergleich("Band", "=", "A")));
    EXPECT_FALSE(t.SetQuery(kCallDatum, "A", "B", SQLZusatz::Vergleich("Band", "=", "A")));
    EXPECT_TRUE(t.SetQuery(kCallDatum, "A", "B", SQLZusatz::Vergleich("Band", "=", "B")));
    EXPECT_TRUE(t.SetQuery(kCallDatum, "A", "C", SQLZusatz::Vergleich("Band", "=", "B")));
    EXPECT_TRUE(t.SetQuery(kBandDatum, "A", "C", SQLZusatz::Vergleich("Band", "=", "B")));
}

TEST_F(LiveTable, LocateAndFindNearestLandOnTheirRecord) {
    struct Fall {
        const char* name;
        int key;
        std::vector<std::string> werte;
        int recNo;
        std::int64_t ref;
    };
    const Fall faelle[] = {
        // K010 holds records 41..44 (rows 44, 43, 42, 41 by date).
        {"call", kCallDatum, {"K010"}, 41, 44},
        {"call and date", kCallDatum, {"K010", "2022-01-01"}, 43, 42},
        {"call and a date between", kCallDatum, {"K010", "2021-06"}, 43, 42},
        {"behind the last call", kCallDatum, {"K9"}, 1000, zeileCallDatum(1000)},
        {"before the first", kCallDatum, {"A"}, 1, 4},
        // Dates backwards: "2021" sorts before "2021-01-01", so the nearest row at or
        // behind it holds "2020-01-01", the first of which is row 4 at record 376.
        {"descending date", kBandDatum, {"A", "2021"}, 376, 4},
        {"descending exact", kBandDatum, {"B", "2022-01-01"}, 626, 502},
    };
    for (Kind kind : {Kind::Automatic, Kind::Static})
        for (const auto& f : faelle) {
            SCOPED_TRACE(kindName(kind) + " " + f.name);
            open(f.key, kind);
            ASSERT_TRUE(t.FindNearest(f.werte));
            EXPECT_EQ(t.RecNo(), f.recNo);
            EXPECT_EQ(t.CurrentRef(), f.ref);
            EXPECT_EQ(id(f.recNo), f.ref);
            // The rows around it follow in order.
            if (f.recNo > 1) {
                EXPECT_EQ(id(f.recNo - 1), (f.key == kCallDatum ? zeileCallDatum : zeileBandDatum)(f.recNo - 1));
            }
        }
    for (Kind kind : {Kind::Automatic, Kind::Static}) {
        SCOPED_TRACE(kindName(kind));
        open(kCallDatum, kind, "K100", "K199");
        ASSERT_TRUE(t.Locate(402)); // K100's rows are 401..404: 404 first
        EXPECT_EQ(t.RecNo(), 3);
        EXPECT_EQ(t.BookmarkRef(), 402);
        EXPECT_FALSE(t.Locate(5)); // outside the range
        EXPECT_EQ(t.RecNo(), 3);
        EXPECT_TRUE(t.BookmarkRefValid(402));
        EXPECT_FALSE(t.BookmarkRefValid(5));
        t.MoveBy(10);
        EXPECT_TRUE(t.GotoBookmarkRef(402));
        EXPECT_EQ(t.RecNo(), 3);
        // Places in front of and behind the middle of the whole table.
        open(kCallDatum, kind);
        for (int r : {2, 499, 500, 501, 900, 999}) {
            ASSERT_TRUE(t.Locate(zeileCallDatum(r)));
            EXPECT_EQ(t.RecNo(), r);
        }
    }
}

TEST_F(LiveTable, RefreshKeepsTheRecordAndFollowsTheCount) {
    for (Kind kind : {Kind::Automatic, Kind::Static}) {
        SCOPED_TRACE(kindName(kind));
        open(kCallDatum, kind);
        t.SetRecNo(500);
        const std::int64_t ref = t.CurrentRef();
        ASSERT_EQ(ref, zeileCallDatum(500));
        // A row in front of it through the table itself.
        ASSERT_TRUE(q.add("K000", "2019-01-01", 'A'));
        const int neu = q.local->trGetWorkRefNr();
        t.Refresh();
        EXPECT_EQ(t.RecordCount(), 1001);
        EXPECT_EQ(t.RecNo(), 501);
        EXPECT_EQ(t.CurrentRef(), ref);
        EXPECT_EQ(feld(1, "Datum"), "2019-01-01");
        fremde()->exec("DELETE FROM TEST WHERE hrowID = " + std::to_string(neu));
    }
}

TEST_F(LiveTable, AnotherConnectionWritesWhileRowsShow) {
    for (Kind kind : {Kind::Automatic, Kind::Static}) {
        SCOPED_TRACE(kindName(kind));
        open(kCallDatum, kind);
        for (int r = 1; r <= 30; ++r) id(r); // rows on screen
        auto other = fremde();
        // No statement of the list holds the file: the writer needs no waiting.
        ASSERT_NO_THROW(other->exec("INSERT INTO TEST (Call, Datum, Band) VALUES ('ZZZ', '2024-01-01', 'A')"));
        const std::int64_t neu = other->lastInsertRowid();
        t.Last();
        if (kind == Kind::Automatic) {
            // The next move reads the table as it stands.
            EXPECT_EQ(t.RecordCount(), 1001);
            EXPECT_EQ(t.CurrentRef(), neu);
        } else {
            EXPECT_EQ(t.RecordCount(), 1000);
            EXPECT_EQ(t.CurrentRef(), zeileCallDatum(1000));
            t.Refresh();
            t.Last();
            EXPECT_EQ(t.RecordCount(), 1001);
            EXPECT_EQ(t.CurrentRef(), neu);
        }
        ASSERT_NO_THROW(other->exec("DELETE FROM TEST WHERE hrowID = " + std::to_string(neu)));
    }
}

TEST_F(LiveTable, ARowDeletedElsewhereIsToldOnceAndTheNeighbourTakesItsPlace) {
    for (Kind kind : {Kind::Automatic, Kind::Static}) {
        SCOPED_TRACE(kindName(kind));
        open(kCallDatum, kind);
        t.SetRecNo(100);
        const std::int64_t ref = t.CurrentRef();
        auto other = fremde();
        other->exec("DELETE FROM TEST WHERE hrowID = " + std::to_string(ref));
        zvtest::messages().expect(MessageKind::Error, false, "TEST ");
        t.Refresh();
        EXPECT_EQ(t.RecordCount(), 999);
        EXPECT_EQ(t.RecNo(), 100);
        EXPECT_EQ(t.CurrentRef(), zeileCallDatum(101));
        EXPECT_TRUE(zvtest::messages().allUsed());
        other->exec("INSERT INTO TEST (hrowID, Call, Datum, Band) VALUES (" + std::to_string(ref) + ", '" +
                    qsoCall(static_cast<int>(ref)) + "', '" + qsoDatum(static_cast<int>(ref)) + "', 'A')");
    }
}

TEST_F(LiveTable, CalculatedFieldsAreFilledPerFetchedRow) {
    int aufrufe = 0;
    t.AddCalcField("Call/P");
    t.AddCalcField("Kurz", 3);
    // A field name of any bytes is a name, never SQL.
    t.AddCalcField("2m\"; DROP TABLE TEST; --");
    t.OnCalcFields = [&](TLiveTable& ds) {
        ++aufrufe;
        ds.SetzeWert("Call/P", ds.Wert("Call") + "/P");
        ds.SetzeWert("Kurz", ds.Wert("Datum"));
    };
    for (Kind kind : {Kind::Automatic, Kind::Static}) {
        SCOPED_TRACE(kindName(kind));
        aufrufe = 0;
        open(kCallDatum, kind);
        EXPECT_TRUE(t.IsCalcField("Call/P"));
        EXPECT_EQ(t.CalcFieldSize("Call/P"), 100);
        EXPECT_EQ(feld(1, "Call/P"), "K000/P");
        EXPECT_EQ(feld(1, "Kurz"), "202");
        EXPECT_EQ(feld(1, "2m\"; DROP TABLE TEST; --"), "");
        EXPECT_EQ(t.RecordCount(), 1000);
        for (int r = 2; r <= 30; ++r) feld(r, "Call/P");
        EXPECT_EQ(aufrufe, 50); // one page read, each row once
        EXPECT_EQ(feld(777, "Call/P"), qsoCall(static_cast<int>(zeileCallDatum(777))) + "/P");
        EXPECT_EQ(t.Wert("Call/P"), "K000/P"); // the current record
    }
    t.ClearCalcFields();
    EXPECT_EQ(t.FieldIndex("Call/P"), -1);
}

TEST_F(LiveTable, DatabaseErrorsAreToldOnceAndTheListStaysUsable) {
    // A missing column in the condition: told once, the table stays closed.
    zvtest::messages().expect(MessageKind::Error, false, "TEST ");
    t.SetQuery(kCallDatum, "", "", SQLZusatz::Vergleich("Nix", "=", "1"));
    EXPECT_FALSE(t.Open());
    EXPECT_EQ(t.RecordCount(), 0);
    t.MoveBy(5);
    EXPECT_EQ(t.RecNo(), 0);
    EXPECT_TRUE(zvtest::messages().allUsed());

    // A condition that cannot be built matches nothing.
    zvtest::messages().expect(MessageKind::Error, false, "TEST ");
    t.SetQuery(kCallDatum, "", "", SQLZusatz::Vergleich("Call", "; DROP", "1"));
    EXPECT_TRUE(t.Open());
    EXPECT_EQ(t.RecordCount(), 0);
    EXPECT_TRUE(zvtest::messages().allUsed());

    // Busy: another program holds the file while a page is due. The grid's painting
    // asks however often: no window there, and the message is told once, with the next
    // operation; the rows held stay, and the move after the lock reads on.
    open(kCallDatum, Kind::Automatic);
    id(1);
    t.Connection()->setBusyTimeout(0);
    auto other = fremde();
    other->exec("BEGIN EXCLUSIVE");
    const std::size_t gezeigt = zvtest::messages().seen.size();
    EXPECT_EQ(t.FieldText(600, 0), "");
    EXPECT_EQ(t.FieldText(601, 0), "");
    EXPECT_EQ(id(2), zeileCallDatum(2));
    EXPECT_EQ(zvtest::messages().seen.size(), gezeigt);
    other->exec("COMMIT");
    zvtest::messages().expect(MessageKind::Error, false, "TEST ");
    t.SetRecNo(600);
    EXPECT_EQ(t.CurrentRef(), zeileCallDatum(600));
    EXPECT_TRUE(zvtest::messages().allUsed());
    EXPECT_EQ(zvtest::messages().seen.size(), gezeigt + 1);
    // A move while the file is held is told with the move itself.
    other->exec("BEGIN EXCLUSIVE");
    zvtest::messages().expect(MessageKind::Error, false, "TEST ");
    t.SetRecNo(900);
    EXPECT_TRUE(zvtest::messages().allUsed());
    other->exec("COMMIT");
    t.Connection()->setBusyTimeout(zv::sqlite::Connection::defaultBusyTimeout);

    // The table gone: told once.
    other->exec("DROP TABLE TEST");
    zvtest::messages().expect(MessageKind::Error, false, "TEST ");
    EXPECT_FALSE(t.Open());
    EXPECT_EQ(t.RecordCount(), 0);
    EXPECT_TRUE(zvtest::messages().allUsed());
}

TEST_F(LiveTable, ShowsInTheKitsDBGridDrivenByKeys) {
    using namespace zv::vcl;
    auto f = CreateForm<TForm>(nullptr);
    f->SetClientWidth(400);
    f->SetClientHeight(300);
    auto* src = new TDataSource(f.get());
    open(kCallDatum, Kind::Automatic);
    src->SetDataSet(&t);
    auto* g = new TDBGrid(f.get());
    g->SetParent(f.get());
    g->SetBounds(0, 0, 380, 280);
    g->SetDataSource(src);
    f->Show();
    const int zeilen = g->RowCount() - g->TitleOffset();
    ASSERT_GT(zeilen, 5);
    QTest::keyClick(g->Widget(), Qt::Key_PageDown);
    EXPECT_EQ(t.RecNo(), 1 + zeilen); // the grid moves by the rows it shows
    QTest::keyClick(g->Widget(), Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(t.RecNo(), 1000);
    EXPECT_EQ(g->RecordOfRow(g->TitleOffset()), 1000 - zeilen + 1);
    EXPECT_FALSE(g->Widget()->grab().toImage().isNull()); // painting reads the rows on screen
    EXPECT_EQ(t.CurrentRef(), zeileCallDatum(1000));
    QTest::keyClick(g->Widget(), Qt::Key_Up);
    EXPECT_EQ(t.RecNo(), 999);
    QTest::keyClick(g->Widget(), Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(t.RecNo(), 1);
    EXPECT_LE(t.GehalteneZeilen(), 150);
    src->SetDataSet(nullptr);
}

TEST_F(LiveTable, KeyTextOfTheCurrentRecordAsTheTableLayerBuildsIt) {
    struct Fall {
        int key;
        std::string text;
    };
    // Record 1 is row 4 under call and date; row 1 under band and date backwards, whose
    // descending column adds nothing to the text; the auto key gives the hrowID.
    const Fall faelle[] = {{kCallDatum, "K000||2020-01-01"}, {kBandDatum, "A"}, {1, "1"}};
    for (const auto& f : faelle) {
        open(f.key, Kind::Automatic);
        EXPECT_EQ(t.KeyText(), f.text) << f.key;
    }
}

TEST(LiveTableCursorKind, ByTableNameAndSetting) {
    zvtest::TempDir dir;
    zv::registry::setFolders(dir.path().string() + "/hkcu", dir.path().string() + "/hklm");
    const std::string key = "Software\\Talvex\\Velmar Office\\6";
    auto setze = [&](const std::string& name, const std::string& wert) {
        zv::registry::Value v;
        v.text = wert;
        ASSERT_TRUE(zv::registry::write(zv::registry::Hive::CurrentUser, key, name, v));
    };
    struct Fall {
        const char* tabelle;
        const char* wert; // value of the setting the table reads ("" none)
        const char* name;
        Kind kind;
    };
    const Fall faelle[] = {
        {"vokk", "", "ldwContListe", Kind::Static},       // lower case, no setting
        {"VOKK", "0", "ldwContListe", Kind::Static},      // always static
        {"VO6PRO", "1", "ldwLogListe", Kind::Static},     // always static
        {"VOSAT", "", "ldwSatliste", Kind::Static},
        {"VOLK0012", "1", "ldwConteste", Kind::Static},   // a contest logbook's QSOs
        {"VOLKTEMP", "1", "ldwConteste", Kind::Static},
        {"VOLK0012", "0", "ldwConteste", Kind::Automatic},
        {"VO6IOTA", "", "ldwIOTA", Kind::Automatic},      // no setting
        {"VO6IOTA", "1", "ldwIOTA", Kind::Static},
        {"LB600001", "1", "ldwLog", Kind::Static},
        {"VO6IOTAX", "1", "ldwIOTA", Kind::Automatic},    // only the exact name
        {"TEST", "1", "ldwLog", Kind::Automatic},
    };
    for (const auto& f : faelle) {
        setze(f.name, f.wert);
        EXPECT_EQ(TLiveTable::CursorKindFuer(f.tabelle), f.kind) << f.tabelle << " " << f.wert;
        setze(f.name, "");
    }
    zv::registry::resetFolders();
}

} // namespace
