// The browse list in the "Details" layout over a 1,000-row SQLite table made through the
// table layer, shown by its DB-grid driver on a window offscreen: rows in the key's index
// order within the range, on the table's own connection; positioning by record reference
// and key; columns, calculated fields and widths; keys, the scroll bar, the mouse and the
// row colours.
#include "browse/brow_dbgrid.h"
#include "browse/brow_look.h"
#include "browse/zvbrow.h"
#include "platform/vcl/dragdrop.h"

#include "base/globals.h"
#include "base/strings.h"
#include "kit/base_window.h"
#include "kit/look.h"
#include "kit/scaling.h"
#include "store/setups.h"
#include "store/sql_monitor.h"
#include "table_fixture.h"

#include <QApplication>
#include <QDropEvent>
#include <QFontMetrics>
#include <QImage>
#include <QMimeData>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <sqlite3.h>
#include <set>
#include <string>
#include <vector>

using namespace browsetest;
using namespace zv::vcl;

namespace {

struct DBListe : StoreTest {
    std::uint8_t vo5Vorher = Setups().getLayout()->LayoutVo5;
    bool blindeVorher = Setups().getLayout()->Blinde;
    std::int32_t farbe1Vorher = GlobListenColor1, farbe2Vorher = GlobListenColor2;
    std::vector<std::string> monitorZeilen;
    QsoTabelle tab;
    std::unique_ptr<TestDb> db;
    std::unique_ptr<TzvForm> form;
    TzvBrow* liste = nullptr;
    std::string header = "Call;Datum;Band";
    std::string felder = "Call:Call;Datum:Datum;Band:Band";
    std::string footer;

    void SetUp() override { tabelle("TEST"); }
    void TearDown() override {
        SQLMonitorSetzen(nullptr);
        form.reset();
        tab.close();
        Setups().getLayout()->LayoutVo5 = vo5Vorher;
        Setups().getLayout()->Blinde = blindeVorher;
        GlobListenColor1 = farbe1Vorher;
        GlobListenColor2 = farbe2Vorher;
        StoreTest::TearDown();
    }
    // Opens (creates) table `name` in its own file with the 1,000 rows, and binds it.
    void tabelle(const std::string& name) {
        ASSERT_NO_FATAL_FAILURE(tab.oeffne(datei(name), name));
        db = std::make_unique<TestDb>(tab.local);
    }
    // A window with the list in the "Details" layout; column 1 sorts by sort entry 1.
    void fenster(int breite = 600, int hoehe = 420) {
        form = CreateForm<TzvForm>(nullptr);
        form->SetCaption("Liste");
        form->SetBounds(0, 0, breite, hoehe);
        liste = new TzvBrow(form.get());
        liste->SetAlign(TAlign::alClient);
        liste->OnInitSortList = [this] {
            liste->Sortlistitemsclear();
            for (const char* s : {"Call, Datum", "Eingabe", "Band, Datum"}) liste->SortlistItemsadd(s);
        };
        liste->OnSortList2Key = [](int i, TKeyStr&, TKeyStr&) -> int {
            return i == 0 ? kCallDatum : i == 1 ? 1 : i == 2 ? kBandDatum : 0;
        };
        liste->OnSetHeaderFooter = [this] {
            TCol2key k{};
            k[0] = 1;
            liste->SetHeaderFooter(header, footer, k, TbrFormat{}, felder);
        };
    }
    void binde(std::uint16_t key = kCallDatum, const std::string& lo = "", const std::string& hi = "") {
        ASSERT_TRUE(liste->InitBrowser(1, db.get(), key, nullptr, false, ToStrings::Str2KeyStr(lo),
                                       ToStrings::Str2KeyStr(hi), form.get(), eBrowListe, false));
    }
    void zeige() {
        form->Show();
        QApplication::setActiveWindow(form->Widget());
        grid()->SetFocus();
        QApplication::processEvents();
    }
    void horcheMonitor() {
        SQLMonitorSetzen([this](const std::string& z) { monitorZeilen.push_back(z); });
    }
    int monitorMit(const std::string& teil) const {
        int n = 0;
        for (const auto& z : monitorZeilen) n += z.find(teil) != std::string::npos;
        return n;
    }
    TzvBrowDBGridCtrl* ctrl() const { return liste->BrowDBGridCtrl.get(); }
    TLiveTable* ds() const { return ctrl()->GetDataSet(); }
    TzvMouseDBGrid* grid() const { return ctrl()->BrowGridDB; }
    std::int64_t ref() const { return ds()->CurrentRef(); }
    void geheZu(int rec) { ds()->SetRecNo(rec); }
    void taste(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) { QTest::keyClick(grid()->Widget(), k, m); }
    // A second connection to the same file, as another program of the suite has it.
    std::unique_ptr<zv::sqlite::Connection> fremde() {
        auto c = zv::sqlite::Connection::openFile(sqlite3_db_filename(ds()->Connection()->handle(), "main"));
        c->setBusyTimeout(0);
        return c;
    }
};

TEST_F(DBListe, RowsInIndexOrderWithinTheRangeOnTheTablesOwnConnection) {
    fenster();
    binde(kCallDatum, "K010", "K011");
    ASSERT_EQ(liste->getBrowGridTyp(), eGridDB_);
    EXPECT_TRUE(grid()->Visible());
    EXPECT_FALSE(liste->BrowStringGridCtrl->BrowGridIsam->Visible());
    EXPECT_EQ(ds()->Connection(), tab.local->SqLiteTreiber->FDConnection.get());
    EXPECT_EQ(ds()->GetCursorKind(), TLiveTable::CursorKind::Automatic);
    // K010 and K011 are rows 41..48, each call from its oldest date.
    const std::vector<std::int64_t> erwartet = {44, 43, 42, 41, 48, 47, 46, 45};
    ASSERT_EQ(ds()->RecordCount(), 8);
    EXPECT_EQ(ctrl()->FilterCount, 8);
    std::vector<std::int64_t> ids;
    for (int r = 1; r <= 8; ++r) ids.push_back(std::atoll(ds()->FieldText(r, ds()->FieldIndex("hrowID")).c_str()));
    EXPECT_EQ(ids, erwartet);
    ASSERT_EQ(grid()->Columns.size(), 3u);
    EXPECT_EQ(grid()->Columns[0].Title, "Call");
    EXPECT_EQ(grid()->Columns[1].FieldName, "Datum");
    EXPECT_EQ(liste->GetCurrentDatRef(), 44);

    // The whole table by the key with a descending column, at most three pages held.
    binde(kBandDatum);
    ASSERT_EQ(ds()->RecordCount(), 1000);
    for (int r = 1; r <= 1000; ++r) {
        ASSERT_EQ(ref(), zeileBandDatum(r)) << r;
        ASSERT_LE(ds()->GehalteneZeilen(), 150);
        ctrl()->Linedown();
    }

    // The live table is gone before the host closes its tables.
    bool frei = false;
    liste->OnEntf_brDats = [&frei, l = liste] { frei = l->BrowDBGridCtrl->GetDataSet() == nullptr; };
    form.reset();
    EXPECT_TRUE(frei);
}

TEST_F(DBListe, AnotherProgramWritesWhileRowsShowTheCursorKindDecidesWhenTheyAppear) {
    struct Fall {
        const char* tabelle;
        TLiveTable::CursorKind kind;
        int nachZug;     // rows after the next move
        int nachRefresh; // rows after a refresh
    };
    const Fall faelle[] = {{"TEST", TLiveTable::CursorKind::Automatic, 9, 9},
                           {"VOKK", TLiveTable::CursorKind::Static, 8, 9}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.tabelle);
        form.reset();
        if (std::string(f.tabelle) != "TEST") tabelle(f.tabelle);
        fenster();
        binde(kCallDatum, "K010", "K011");
        EXPECT_EQ(ds()->GetCursorKind(), f.kind);
        auto c = fremde();
        // The file is not held locked while rows show: the other program writes at once.
        c->exec("INSERT INTO \"" + std::string(f.tabelle) +
                "\" (Call, Datum, Band) VALUES ('K010', '2019-01-01', 'C')");
        ctrl()->Linedown();
        EXPECT_EQ(ds()->RecordCount(), f.nachZug);
        ctrl()->refresh_Position();
        EXPECT_EQ(ds()->RecordCount(), f.nachRefresh);
        EXPECT_EQ(ctrl()->FilterCount, f.nachRefresh);
        ctrl()->FirstPage();
        EXPECT_EQ(ds()->FieldText(1, ds()->FieldIndex("Datum")), "2019-01-01");
    }
}

TEST_F(DBListe, PositionsByReferenceAndKey) {
    fenster();
    binde();
    struct Fall {
        const char* name;
        std::string key;
        std::int32_t ref;
        enumBrowRefMode mode;
        std::int64_t erwartet;
    };
    const Fall faelle[] = {
        {"reference exact", "", 403, eBrowRefExakt, 403},
        {"reference next", "", 77, eBrowRefNaechste, 77},
        {"reference first", "", 403, eBrowRefErste, zeileCallDatum(1)},
        {"reference last", "", 403, eBrowRefLetzte, zeileCallDatum(1000)},
        {"nothing exact", "", 0, eBrowRefExakt, zeileCallDatum(1)},
        {"nothing first", "", 0, eBrowRefErste, zeileCallDatum(1)},
        {"nothing last", "", 0, eBrowRefLetzte, zeileCallDatum(1000)},
        {"nothing next", "", 0, eBrowRefNaechste, zeileCallDatum(1000)},
        // K100 holds rows 401 (2023) .. 404 (2020): call and year find 2021, row 403.
        {"call and year", "K100||2021", 0, eBrowRefExakt, 403},
        // Between two dates: the next one, 2022 (row 402).
        {"call and later date", "K100||2021-06", 0, eBrowRefNaechste, 402},
        // Behind every call: the last row.
        {"behind the end", "ZZZ", 0, eBrowRefExakt, zeileCallDatum(1000)},
        {"key first", "K100||2021", 0, eBrowRefErste, zeileCallDatum(1)},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        ctrl()->FirstPage();
        ctrl()->PageDown(); // somewhere in between
        liste->SetAndUpdateBrowserEx(f.key, f.ref, f.mode, false);
        EXPECT_EQ(ref(), f.erwartet);
        EXPECT_EQ(liste->GetCurrentDatRef(), f.erwartet);
    }

    // The same key, range and header again reopen nothing; it only repositions.
    horcheMonitor();
    liste->SetAndUpdateBrowserEx("", 250, eBrowRefExakt, false);
    liste->SetAndUpdateBrowserEx("", 251, eBrowRefExakt, true);
    EXPECT_EQ(monitorMit("dataquery open"), 0);
    EXPECT_EQ(monitorMit("dataquery locate1 in"), 2);
    EXPECT_EQ(ref(), 251);

    // While data access is locked nothing moves.
    ctrl()->Datenzugriff_gesperrt = true;
    liste->SetAndUpdateBrowserEx("", 12, eBrowRefExakt, true);
    EXPECT_EQ(ref(), 251);
    ctrl()->Datenzugriff_gesperrt = false;
}

TEST_F(DBListe, RefreshKeepsTheRecordOnItsScreenRow) {
    fenster();
    binde();
    zeige();
    for (int i = 0; i < 5; ++i) taste(Qt::Key_Down);
    const int zeile = grid()->Row();
    const std::int64_t vorher = ref();
    ASSERT_EQ(zeile, 6);
    // Rows in front of it come from another program.
    auto c = fremde();
    for (int i = 0; i < 3; ++i)
        c->exec("INSERT INTO TEST (Call, Datum, Band) VALUES ('A00" + std::to_string(i) + "', '2020-01-01', 'A')");
    ctrl()->refresh_Position();
    EXPECT_EQ(ref(), vorher);
    EXPECT_EQ(grid()->Row(), zeile);
    EXPECT_EQ(ds()->RecNo(), 9);
    ctrl()->refresh_Position2();
    EXPECT_EQ(ref(), vorher);
}

TEST_F(DBListe, ColumnsFieldsAndCalculatedFieldsOfTheHeader) {
    header = "Call;Gebiet;2m/70cm;;;Datum";
    felder = "Call : Call";
    footer = std::string(1, '\xFE');
    fenster();
    liste->OnCalcFields = [](TLiveTable& t) { t.SetzeWert("Gebiet", "G-" + t.Wert("Call")); };
    binde(kCallDatum, "K010", "K010");
    EXPECT_EQ(ctrl()->GetFDFelder(), "Call:Call");
    EXPECT_EQ(liste->lwFooter, "");
    const std::vector<std::string> namen = {"Call", "Gebiet", "2m/70cm", "_", "__", "Datum"};
    ASSERT_EQ(grid()->Columns.size(), namen.size());
    for (std::size_t i = 0; i < namen.size(); ++i) EXPECT_EQ(grid()->Columns[i].FieldName, namen[i]) << i;
    EXPECT_EQ(ctrl()->FDAnzCalcFields, 4);
    EXPECT_EQ(ctrl()->FDCalcFields, ";Gebiet;2m/70cm;_;__");
    EXPECT_EQ(ds()->CalcFieldSize("Gebiet"), 100);
    ASSERT_GE(ctrl()->CalcFelder().size(), 4u);
    EXPECT_EQ(ctrl()->CalcFelder()[1].komponente, "_2m_70cm");
    // The host's value shows in the grid's data set: K010's first row is 44.
    EXPECT_EQ(ds()->FieldText(1, ds()->FieldIndex("Gebiet")), "G-K010");

    struct Name {
        const char* feld;
        const char* komponente;
    };
    for (const Name& n : {Name{"2m/70cm", "_2m_70cm"}, Name{"DL@home", "DLahome"}, Name{"123", "_123"},
                          Name{"7MHz", "_7MHz"}, Name{"O'X\xe4", "O_X_"}})
        EXPECT_EQ(TzvBrowDBGridCtrl::KomponentenName(n.feld), n.komponente) << n.feld;
}

TEST_F(DBListe, ColumnWidthsFromTheHostOrTheStoredViewAndTheGRCLine) {
    // The protocol switches are process-wide: they go back as they were, or the next
    // test would write its protocol lines too.
    struct Zurueck {
        bool vorhanden = GlobSetupsVorhanden;
        std::int32_t status = GlobProtokollStatus;
        ~Zurueck() {
            GlobSetupsVorhanden = vorhanden;
            GlobProtokollStatus = status;
        }
    } zurueck;
    GlobSetupsVorhanden = true;
    GlobProtokollStatus = 1;
    fenster();
    liste->OnBrowColWidths = [](int i) { return i == 1 ? 77 : 0; };
    binde();
    // The unit is the list's own character width, not the grid font's.
    TFont gross = liste->Font();
    gross.SetSize(gross.Size() + 8);
    liste->SetFont(gross);
    TFont klein = grid()->Font();
    klein.SetSize(std::max(klein.Size() - 2, 6));
    grid()->SetParentFont(false);
    grid()->SetFont(klein);
    ctrl()->GridResetColwidths();
    const int x = liste->brzBreite();
    ASSERT_GT(x, QFontMetrics(grid()->Widget()->font()).horizontalAdvance(QLatin1Char('X')));
    EXPECT_EQ(grid()->Columns[0].Width, 77);
    EXPECT_EQ(grid()->Columns[1].Width, 6 * x); // "Datum" and one more

    // Stored widths of the view times the scale: 43 x 1.5 = 64.5 goes to 64, 45 x 1.5 to 68.
    liste->OnBrowColWidths = nullptr;
    liste->RegArr.Spalten[kCallDatum][0] = 43;
    liste->RegArr.Spalten[kCallDatum][1] = 45;
    liste->FScale = 1.5;
    ctrl()->GridResetColwidths();
    EXPECT_EQ(grid()->Columns[0].Width, 64);
    EXPECT_EQ(grid()->Columns[1].Width, 68);
    GlobProtokollStatus = 0;
    std::FILE* f = std::fopen("protokoll.dat", "rb");
    ASSERT_NE(f, nullptr);
    std::string inhalt(4096, '\0');
    inhalt.resize(std::fread(inhalt.data(), 1, inhalt.size(), f));
    std::fclose(f);
    EXPECT_NE(inhalt.find("GRC 1:64;68;" + std::to_string(5 * x) + ";"), std::string::npos) << inhalt;
    EXPECT_NE(inhalt.find("dataquery 7 "), std::string::npos);
}

TEST_F(DBListe, ScalingAWindowWidensTheColumnsByTheResolutionAndKeepsTheGridsFonts) {
    for (int dpi : {120, 144}) {
        SCOPED_TRACE(dpi);
        fenster();
        binde();
        ASSERT_TRUE(ToWinskal::BrowGridScaleHook);
        ASSERT_TRUE(ToWinskal::BrowColWidthsHook);
        ASSERT_EQ(liste->GridColCount(), 3);
        std::vector<int> vorher;
        for (int i = 0; i < 3; ++i) vorher.push_back(liste->GridColWidths(i, false, false));
        // the window is scaled by the program, not the platform
        form->Scaled = form->Form_warscaled = false;
        ToWinskal::SetDpiSource([dpi] { return dpi; });
        EXPECT_TRUE(ToWinskal::ScaleForm(form.get(), false, nullptr));
        ToWinskal::SetDpiSource(nullptr);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(liste->GridColWidths(i, false, false), dpi * vorher[static_cast<std::size_t>(i)] / 96) << i;

        // The list's part of the window's scaling keeps the grid's fonts and row height.
        const int zeile = grid()->DefaultRowHeight();
        const int groesse = grid()->Font().Size(), canvas = grid()->Canvas().Font.Size();
        ToWinskal::BrowGridScaleHook(liste, dpi * 100 / 96);
        EXPECT_EQ(grid()->Font().Size(), groesse);
        EXPECT_EQ(grid()->Canvas().Font.Size(), canvas);
        EXPECT_EQ(grid()->DefaultRowHeight(), zeile);
        form.reset();
    }
}

TEST_F(DBListe, GridWrappersReachBothGrids) {
    fenster();
    binde();
    TzvMouseGrid* sg = liste->BrowStringGridCtrl->BrowGridIsam;
    liste->GridSetBorderstyle(TBorderStyle::bsNone);
    EXPECT_EQ(grid()->BorderStyle(), TBorderStyle::bsNone);
    EXPECT_EQ(sg->BorderStyle(), TBorderStyle::bsNone);
    liste->GridSetDefaultdrawing(false);
    EXPECT_FALSE(grid()->DefaultDrawing);
    EXPECT_FALSE(sg->DefaultDrawing);
    liste->GridSetDefaultRowHeightFSalt(31);
    EXPECT_EQ(grid()->DefaultRowHeight(), 31);
    EXPECT_EQ(sg->DefaultRowHeight(), 31);
    // the next query takes the reference mode set from outside, once
    liste->SetRefMode(eBrowRefLetzte);
    EXPECT_EQ(ctrl()->naechsterRefMode, eBrowRefLetzte);
    // a width of a column beyond the last: 0; setting it changes nothing
    EXPECT_EQ(liste->GridColWidths(3, false, false), 0);
    liste->GridSetColwidths(1, 123, false, false);
    EXPECT_EQ(liste->GridColWidths(1, false, false), 123);
    // the wheel: towards the user one row down, away one up
    geheZu(5);
    bool handled = false;
    liste->BrowMouseWheel(grid(), {}, -120, {}, handled);
    EXPECT_TRUE(handled);
    EXPECT_EQ(ds()->RecNo(), 6);
    handled = false;
    liste->BrowMouseWheel(grid(), {}, 120, {}, handled);
    EXPECT_EQ(ds()->RecNo(), 5);
    // ending a busy command ends the list's in-list editing
    zvtest::messages().expect(zv::seams::MessageKind::Continue);
    liste->SetEditorModus(true);
    ToLayout::AusForm(form.get(), liste);
    EXPECT_FALSE(liste->EditorModus());
}

TEST_F(DBListe, KeysMoveMarkAndEmptyTheSearchField) {
    fenster();
    binde();
    zeige();
    struct Fall {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers mod;
        int recNo;
        int markiert; // the mode the current row is marked with, -1 none
    };
    const Fall faelle[] = {
        {"ctrl end", Qt::Key_End, Qt::ControlModifier, 1000, -1},
        {"ctrl page down", Qt::Key_PageDown, Qt::ControlModifier, 1000, -1},
        {"down", Qt::Key_Down, Qt::NoModifier, 2, -1},
        {"shift down", Qt::Key_Down, Qt::ShiftModifier, 2, 3},
        {"shift end", Qt::Key_End, Qt::ShiftModifier, 1000, 2},
    };
    int markiert = -1;
    liste->OnAddSelectRow = [&](int mode) { markiert = mode; };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        markiert = -1;
        ctrl()->FirstPage();
        liste->Suchfelddontchange = true;
        liste->SuchFeld->SetText("K0");
        liste->Suchfelddontchange = false;
        int suchen = 0;
        liste->SuchFeld->OnChange = [&](TComponent*) { suchen += !liste->Suchfelddontchange; };
        taste(f.key, f.mod);
        EXPECT_EQ(ds()->RecNo(), f.recNo);
        EXPECT_EQ(markiert, f.markiert);
        EXPECT_EQ(liste->SuchFeld->Text(), "");
        EXPECT_EQ(suchen, 0);
        liste->SuchFeld->OnChange = nullptr;
    }

    // Page Down in a grid showing 20 rows moves by 19.
    for (int h = 200; h < 800; ++h) {
        form->SetHeight(h);
        if (grid()->ClientHeight() / grid()->DefaultRowHeight() == 20) break;
    }
    ASSERT_EQ(grid()->ClientHeight() / grid()->DefaultRowHeight(), 20);
    ctrl()->FirstPage();
    taste(Qt::Key_PageDown);
    EXPECT_EQ(ds()->RecNo(), 20);
    taste(Qt::Key_PageUp);
    EXPECT_EQ(ds()->RecNo(), 1);

    // Left with the first data column at the left edge: handled, nothing moves.
    grid()->SetFocus();
    ASSERT_EQ(grid()->LeftCol(), 1);
    EXPECT_TRUE(ctrl()->iProcessPostCommand({}, 37, false));
    EXPECT_EQ(grid()->LeftCol(), 1);
    // Shift+Down while the sort selector has the focus: not handled.
    if (liste->SortListNeu && liste->SortListNeu->Visible()) liste->SortListNeu->SetFocus();
    else liste->_SortList->SetFocus();
    QApplication::processEvents();
    TShiftState shift;
    shift.shift = true;
    EXPECT_FALSE(ctrl()->iProcessPostCommand(shift, 40, false));
    EXPECT_EQ(ds()->RecNo(), 1);
}

TEST_F(DBListe, KeysAtEitherEndAnswerFalseAndKeepTheSearchText) {
    fenster();
    binde();
    zeige();
    TShiftState shift;
    shift.shift = true;
    struct Fall {
        const char* name;
        bool ende; // at the last row, else at the first
        std::uint16_t key;
        TShiftState state;
    };
    const Fall faelle[] = {
        {"down", true, 40, {}},         {"page down", true, 34, {}}, {"shift down", true, 40, shift},
        {"shift page down", true, 34, shift}, {"up", false, 38, {}},  {"page up", false, 33, {}},
        {"shift up", false, 38, shift}, {"shift page up", false, 33, shift},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        if (f.ende) ctrl()->LastPage();
        else ctrl()->FirstPage();
        const int rec = ds()->RecNo();
        liste->Suchfelddontchange = true;
        liste->SuchFeld->SetText("K0");
        liste->Suchfelddontchange = false;
        EXPECT_FALSE(ctrl()->iProcessPostCommand(f.state, f.key, false));
        EXPECT_EQ(ds()->RecNo(), rec);
        EXPECT_EQ(liste->SuchFeld->Text(), "K0");
        // one row away from the end the same key moves and answers true
        ctrl()->iProcessPostCommand({}, f.ende ? 38 : 40, false);
        EXPECT_TRUE(ctrl()->iProcessPostCommand(f.state, f.key, false));
    }
}

// The bar has a step per record (999 for 1,000 records), the thumb stands at the current
// record's place (the first at the top, the last at the end), and a thumb moved takes the
// list to the record of its place.
TEST_F(DBListe, ScrollBarMapsTheThumbOntoTheRecords) {
    fenster();
    binde();
    TScrollBar* bar = liste->VertScrollBar_;
    geheZu(2);
    ASSERT_EQ(bar->Max(), 999);
    struct Fall {
        int von;
        int daumen;
        int nach;
    };
    const Fall faelle[] = {
        {1, 500, 501},   // 500 records further
        {1, 999, 1000},  // the end of the bar: the last record
        {501, 0, 1},     // the start: the first
        {401, 3, 1},     // aktpos 400, thumb near the start: the first
        {501, 996, 1000}, // aktpos 500, thumb near the end: the last
        {501, 510, 511},
    };
    for (const Fall& f : faelle) {
        geheZu(f.von);
        int pos = f.daumen;
        ctrl()->OnScroll(bar, TScrollCode::scTrack, pos);
        EXPECT_EQ(ds()->RecNo(), f.nach) << f.von << " -> " << f.daumen;
    }
    // The thumb follows the record: its place, rec - 1 of 999.
    for (auto [rec, daumen] : {std::pair{501, 500}, std::pair{1, 0}, std::pair{16, 15}, std::pair{1000, 999}}) {
        geheZu(rec);
        EXPECT_EQ(bar->Position(), daumen) << rec;
        EXPECT_EQ(bar->Max(), 999);
    }
    // A burst of moves reaches the table once, after the timer.
    geheZu(1);
    horcheMonitor();
    for (int p : {100, 200, 300}) liste->VertScrollBarScroll(bar, TScrollCode::scTrack, p);
    EXPECT_EQ(ds()->RecNo(), 1);
    liste->scrollvtimer->Fire();
    EXPECT_EQ(ds()->RecNo(), 301);
    EXPECT_EQ(monitorMit("MoveBy Scroll in"), 1);

    // No rows: nothing moves; the count follows the table after a refresh.
    binde(kCallDatum, "ZZZ", "ZZZ");
    bar->SetParams(0, 0, 100);
    EXPECT_EQ(ctrl()->FilterCount, 0);
    int pos = 50;
    ctrl()->OnScroll(bar, TScrollCode::scTrack, pos);
    EXPECT_EQ(ds()->RecNo(), 0);
    ASSERT_TRUE(tab.add("ZZZ", "2024-01-01", 'A'));
    ASSERT_TRUE(tab.add("ZZZ", "2025-01-01", 'A'));
    ctrl()->refresh_Position();
    EXPECT_EQ(ctrl()->FilterCount, 2);
    ctrl()->LastPage();
    // Two records: a bar of one step, the thumb at its end with the last.
    EXPECT_EQ(bar->Max(), 1);
    EXPECT_EQ(bar->Position(), 1);
}

TEST_F(DBListe, MouseOverTitlesAndRows) {
    fenster();
    binde();
    zeige();
    const TRect titel0 = grid()->CellRect(1, 0), titel1 = grid()->CellRect(2, 0);
    const int mitteY = (titel0.Top + titel0.Bottom) / 2;
    // The hand over the title of a sort-key column in "Details" only.
    liste->BrowGridMouseMove(grid(), {}, (titel0.Left + titel0.Right) / 2, mitteY);
    EXPECT_EQ(grid()->Cursor(), TCursor::crHandPoint);
    liste->BrowGridMouseMove(grid(), {}, (titel1.Left + titel1.Right) / 2, mitteY);
    EXPECT_EQ(grid()->Cursor(), TCursor::crDefault);
    liste->brLayout = ebrLayoutZweizeilig;
    liste->BrowGridMouseMove(grid(), {}, (titel0.Left + titel0.Right) / 2 + 1, mitteY);
    EXPECT_EQ(grid()->Cursor(), TCursor::crDefault);
    liste->brLayout = ebrLayoutLang;

    // Over row 3 it becomes the hover row; an unmoved mouse changes nothing.
    const TRect z3 = grid()->CellRect(2, 3);
    liste->BrowGridMouseMove(grid(), {}, z3.Left + 5, z3.Top + 3);
    EXPECT_EQ(grid()->MouseRow, 3);
    grid()->SetCursor(TCursor::crHandPoint);
    grid()->MouseRow = 7;
    liste->BrowGridMouseMove(grid(), {}, z3.Left + 5, z3.Top + 3);
    EXPECT_EQ(grid()->Cursor(), TCursor::crHandPoint);
    EXPECT_EQ(grid()->MouseRow, 7);

    // A press on the title of the sort-key column starts its sort, on its border none.
    liste->sortlistitemindexmanuell = -1;
    QTest::mouseClick(grid()->Widget(), Qt::LeftButton, {}, QPoint(titel0.Right - 1, mitteY));
    EXPECT_EQ(liste->sortlistitemindexmanuell, -1);
    QTest::mouseClick(grid()->Widget(), Qt::LeftButton, {}, QPoint((titel0.Left + titel0.Right) / 2, mitteY));
    EXPECT_EQ(liste->sortlistitemindexmanuell, 1);

    // A press on row 4 makes its record current; the right button opens the row menu.
    const TRect z4 = grid()->CellRect(2, 4);
    QTest::mouseClick(grid()->Widget(), Qt::LeftButton, {}, QPoint(z4.Left + 5, z4.Top + 3));
    EXPECT_EQ(ds()->RecNo(), 4);
    TPopupMenu menue(form.get());
    auto* eintrag = new TMenuItem(form.get());
    eintrag->SetCaption("Eins");
    menue.Items()->Add(eintrag);
    liste->brRowMenue = &menue;
    int offen = 0;
    QTimer::singleShot(0, [&] {
        if (QWidget* w = menue.PopupWindow()) {
            ++offen;
            QTest::keyClick(w, Qt::Key_Escape);
        }
    });
    QTest::mouseClick(grid()->Widget(), Qt::RightButton, {}, QPoint(z4.Left + 5, z4.Top + 3));
    EXPECT_EQ(offen, 1);
    liste->brRowMenue = nullptr;
}

TEST_F(DBListe, RowColoursOfTheLookAndTheDefaultDrawingForBlindUsers) {
    Setups().getLayout()->LayoutVo5 = 1;
    GlobListenColor1 = 0x00E0FFE0; // odd rows: RGB E0 FF E0
    GlobListenColor2 = 0x00FFE0E0; // even rows: RGB E0 E0 FF
    fenster();
    binde();
    zeige();
    geheZu(1);
    const TRect z5 = grid()->CellRect(3, 5);
    liste->BrowGridMouseMove(grid(), {}, z5.Left + 5, z5.Top + 3);
    ASSERT_EQ(grid()->MouseRow, 5);
    auto farbeIn = [&](const QImage& bild, int row) {
        // Right in the last column, away from its text.
        const TRect r = grid()->CellRect(3, row);
        return bild.pixelColor(r.Right - 4, (r.Top + r.Bottom) / 2);
    };
    QImage bild = grid()->Widget()->grab().toImage();
    // The whole window as a picture (into the folder named by ZV_LISTE_BILD when set).
    const char* ordner = std::getenv("ZV_LISTE_BILD");
    const std::string ziel = (ordner ? std::string(ordner) + "/" : dir.file("")) + "dbgrid_vo5.png";
    ASSERT_TRUE(form->Widget()->grab().toImage().save(QString::fromStdString(ziel)));
    const QColor aktuell = farbeIn(bild, 1);
    EXPECT_GT(aktuell.blue(), aktuell.red() + 40);
    EXPECT_EQ(farbeIn(bild, 2), QColor(0xE0, 0xE0, 0xFF));
    EXPECT_EQ(farbeIn(bild, 3), QColor(0xE0, 0xFF, 0xE0));
    EXPECT_EQ(farbeIn(bild, 4), QColor(0xE0, 0xE0, 0xFF));
    const QColor hover = farbeIn(bild, 5);
    EXPECT_NE(hover, QColor(0xE0, 0xFF, 0xE0));
    EXPECT_NE(hover, aktuell);

    // Blind users keep the grid's own drawing: every row in the grid's colour.
    Setups().getLayout()->Blinde = true;
    grid()->MouseRow = -1;
    bild = grid()->Widget()->grab().toImage();
    EXPECT_EQ(farbeIn(bild, 3), QColor(0xE0, 0xE0, 0xFF));
    EXPECT_EQ(farbeIn(bild, 2), QColor(0xE0, 0xE0, 0xFF));
}

TEST_F(DBListe, TheNewLookDrawsNoGridLinesAndNoBorder) {
    Setups().getLayout()->LayoutVo5 = 1;
    GlobListenColor1 = 0x00E0FFE0;
    GlobListenColor2 = 0x00FFE0E0;
    fenster();
    binde();
    ToLayoutBrow::BrowserVo4(liste);
    zeige();
    EXPECT_FALSE(grid()->DBOptions.dgColLines);
    EXPECT_FALSE(grid()->DBOptions.dgRowLines);
    EXPECT_EQ(grid()->BorderStyle(), TBorderStyle::bsNone);
    EXPECT_FALSE(grid()->DefaultDrawing);
    EXPECT_FALSE(grid()->ParentFont());
    // the list colours reach the DB grid too
    EXPECT_EQ(grid()->Color(), static_cast<zv::vcl::TColor>(0x00FFE0E0));
    const QImage bild = grid()->Widget()->grab().toImage();
    const char* ordner = std::getenv("ZV_LISTE_BILD");
    const std::string ziel = (ordner ? std::string(ordner) + "/" : dir.file("")) + "dbgrid_vo5_lines.png";
    ASSERT_TRUE(form->Widget()->grab().toImage().save(QString::fromStdString(ziel)));
    // The gaps right of and below the data cells, where the grid lines would be.
    auto linien = [this](const QImage& b) {
        int silber = 0;
        for (int row = 1; row <= 5; ++row)
            for (int col = 1; col <= 2; ++col) {
                const TRect r = grid()->CellRect(col, row);
                silber += b.pixelColor(r.Right, (r.Top + r.Bottom) / 2) == QColor(0xC0, 0xC0, 0xC0);
                silber += b.pixelColor((r.Left + r.Right) / 2, r.Bottom) == QColor(0xC0, 0xC0, 0xC0);
            }
        return silber;
    };
    EXPECT_EQ(linien(bild), 0);
    // the classic look keeps the lines and the frame
    Setups().getLayout()->LayoutVo5 = 0;
    form.reset();
    fenster();
    binde();
    zeige();
    EXPECT_TRUE(grid()->DBOptions.dgRowLines);
    EXPECT_EQ(grid()->BorderStyle(), TBorderStyle::bsSingle);
    EXPECT_EQ(linien(grid()->Widget()->grab().toImage()), 20);
}

} // namespace

namespace {

// Filter mode of the quick search on the DB grid: the rows whose key begins with the
// text (four rows per call "K" + three digits), as on the string grid.
TEST_F(DBListe, QuickSearchFilterModeShowsTheKeysThatBeginWithTheText) {
    ASSERT_TRUE(tab.add("K00\xDC", "2024-01-01", 'C')); // "K00Ü": a byte above "z" after the text
    fenster();
    binde();
    liste->cSuchfeldSQL->SetVisible(true);
    liste->cSuchfeldSQL->SetChecked(false);
    struct Fall {
        std::string text;
        int zeilen;
        std::string erster;
    };
    const Fall faelle[] = {
        {"K00", 41, "K000"}, // K000..K009 and "K00Ü"
        {"k012", 4, "K012"}, // case does not count (the column's own comparison)
        {"K0125", 0, ""},
        {"K249", 4, "K249"}, // the last call
        {"K00\xDC", 1, "K00\xDC"},
    };
    for (const Fall& f : faelle) {
        liste->SuchfeldChangePrim(f.text);
        EXPECT_EQ(ds()->RecordCount(), f.zeilen) << f.text;
        if (f.zeilen > 0) {
            EXPECT_EQ(ds()->FieldText(1, ds()->FieldIndex("Call")), f.erster) << f.text;
        }
    }
    // An empty text lifts the filter.
    liste->SuchfeldChangePrim("");
    EXPECT_EQ(ds()->RecordCount(), 1001);
}

TEST_F(DBListe, TypedFilterAndRangeMatchLiterallyAndADeletedRowIsToldOnce) {
    for (const char* c : {"O'X", "ZZ%", "ZZA", "ZZ"}) ASSERT_TRUE(tab.add(c, "2024-01-01", 'C'));
    fenster();
    binde(kCallDatum, "ZZ%", "ZZ%");
    ASSERT_EQ(ds()->RecordCount(), 1);
    EXPECT_EQ(ds()->FieldText(1, ds()->FieldIndex("Call")), "ZZ%");
    // The list's extra condition takes effect with the next query.
    binde();
    ctrl()->SetFDFilter(SQLZusatz::BeginntMit("Call", "O'X"), false);
    EXPECT_EQ(ds()->RecordCount(), 1004);
    liste->SetAndUpdateBrowserEx("", 0, eBrowRefExakt, false);
    ASSERT_EQ(ds()->RecordCount(), 1);
    EXPECT_EQ(ds()->FieldText(1, ds()->FieldIndex("Call")), "O'X");
    ctrl()->SetFDFilter(SQLZusatz(), false);
    liste->SetAndUpdateBrowserEx("", 0, eBrowRefExakt, false);
    EXPECT_EQ(ds()->RecordCount(), 1004);

    // A scroll bar without range moves nothing.
    liste->VertScrollBar_->SetParams(0, 0, 0);
    int pos = 0;
    ctrl()->OnScroll(liste->VertScrollBar_, TScrollCode::scTrack, pos);
    EXPECT_EQ(ds()->RecNo(), 1);

    // The shown row is deleted by another program: told once, the list goes on from
    // the row that took its place.
    geheZu(100);
    const std::int64_t weg = ref();
    fremde()->exec("DELETE FROM TEST WHERE hrowID = " + std::to_string(weg));
    zvtest::messages().expect(zv::seams::MessageKind::Error, false, "TEST ");
    ctrl()->refresh_Position();
    EXPECT_TRUE(zvtest::messages().allUsed());
    EXPECT_EQ(ref(), zeileCallDatum(101));
    ctrl()->Linedown();
    EXPECT_EQ(ref(), zeileCallDatum(102));
}

} // namespace

// Marking by mouse in the DB grid: the list's one marking object, by record reference.
namespace {

struct DBMarkierung : DBListe {
    TzvBrowSelect* sel = nullptr;
    void SetUp() override {
        DBListe::SetUp();
        fenster();
        binde();
        zeige();
        liste->internselect = eInternSelectIntern;
        sel = liste->Browinternselect.get();
    }
    QPoint mitte(int row) const {
        const TRect r = grid()->CellRect(2, row);
        return QPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
    }
    void klick(int row, Qt::KeyboardModifiers m = Qt::NoModifier) {
        QTest::mouseClick(grid()->Widget(), Qt::LeftButton, m, mitte(row));
    }
    // The hrowIDs of the marked records, as the host walks them.
    std::set<int> markiert() const {
        std::set<int> r;
        for (bool ok = sel->erste(); ok; ok = sel->naechste())
            if (sel->getDBFeld()) r.insert(db->getWorkRefNr());
        return r;
    }
};

// Rows 1..12 of the first screen (key "Call,Datum") show the hrowIDs
// 4 3 2 1 | 8 7 6 5 | 12 11 10 9: each call's four rows, oldest date first.
TEST_F(DBMarkierung, ClickCtrlAndShiftMarkRecordsAsInTheStringGrid) {
    ASSERT_EQ(grid()->RecordOfRow(1), 1);
    klick(8);
    EXPECT_EQ(ds()->RecNo(), 8);
    EXPECT_EQ(markiert(), (std::set<int>{5}));
    // Upwards from the anchor: both ends and every row between, along the key.
    klick(3, Qt::ShiftModifier);
    EXPECT_EQ(markiert(), (std::set<int>{2, 1, 8, 7, 6, 5}));
    EXPECT_EQ(ds()->RecNo(), 3);
    // Ctrl toggles one row; a plain click outside the marks starts afresh.
    klick(5, Qt::ControlModifier);
    EXPECT_EQ(markiert(), (std::set<int>{2, 1, 7, 6, 5}));
    klick(10);
    EXPECT_EQ(markiert(), (std::set<int>{11}));
    klick(12, Qt::ShiftModifier);
    EXPECT_EQ(markiert(), (std::set<int>{11, 10, 9}));
    EXPECT_TRUE(liste->internselect_markiert());
    // A plain press on a marked row keeps the marks; a double click clears them.
    klick(11);
    EXPECT_EQ(markiert(), (std::set<int>{11, 10, 9}));
    QTest::mouseDClick(grid()->Widget(), Qt::LeftButton, {}, mitte(11));
    EXPECT_EQ(markiert(), (std::set<int>{10}));

    // The right button opens the row menu and marks nothing; without a menu and outside
    // the built-in marking it toggles the row.
    TPopupMenu menue(form.get());
    auto* eintrag = new TMenuItem(form.get());
    eintrag->SetCaption("Eins");
    menue.Items()->Add(eintrag);
    liste->brRowMenue = &menue;
    QTimer::singleShot(0, [&] {
        if (QWidget* w = menue.PopupWindow()) QTest::keyClick(w, Qt::Key_Escape);
    });
    QTest::mouseClick(grid()->Widget(), Qt::RightButton, {}, mitte(2));
    EXPECT_EQ(markiert(), (std::set<int>{10}));
    liste->brRowMenue = nullptr;
    int modus = -1;
    liste->internselect = eInternSelectNone;
    liste->OnAddSelectRow = [&](int m) { modus = m; };
    QTest::mouseClick(grid()->Widget(), Qt::RightButton, {}, mitte(2));
    EXPECT_EQ(modus, 1);
    EXPECT_EQ(ds()->RecNo(), 2);
}

// The setting for blind users keeps the grid's own drawing; the list's marks show in it
// as the grid shows its selected row, and go when unmarked.
TEST_F(DBMarkierung, WithTheSettingForBlindUsersMarkedRowsShowAsTheGridsSelectedRow) {
    Setups().getLayout()->Blinde = true;
    klick(3);
    klick(5, Qt::ControlModifier);
    ASSERT_EQ(markiert(), (std::set<int>{2, 8}));
    geheZu(1);
    auto farben = [&] {
        const QImage bild = grid()->Widget()->grab().toImage();
        std::vector<QColor> f;
        for (int row = 0; row <= 6; ++row) {
            const TRect r = grid()->CellRect(3, row);
            f.push_back(bild.pixelColor(r.Right - 4, (r.Top + r.Bottom) / 2));
        }
        return f;
    };
    std::vector<QColor> f = farben();
    const char* ordner = std::getenv("ZV_LISTE_BILD");
    const std::string ziel = (ordner ? std::string(ordner) + "/" : dir.file("")) + "dbgrid_blinde.png";
    ASSERT_TRUE(form->Widget()->grab().toImage().save(QString::fromStdString(ziel)));
    const QColor auswahl = QApplication::palette().color(QPalette::Highlight);
    EXPECT_EQ(f[1], auswahl); // the current row
    EXPECT_EQ(f[3], auswahl);
    EXPECT_EQ(f[5], auswahl);
    for (int row : {2, 4, 6}) EXPECT_NE(f[static_cast<std::size_t>(row)], auswahl) << row;
    // The text of a marked row in the selected row's text colour.
    const QImage bild = grid()->Widget()->grab().toImage();
    const QColor text = QApplication::palette().color(QPalette::HighlightedText);
    const TRect z3 = grid()->CellRect(1, 3);
    bool textDa = false;
    for (int x = z3.Left; x < z3.Right && !textDa; ++x)
        for (int y = z3.Top; y < z3.Bottom && !textDa; ++y) textDa = bild.pixelColor(x, y) == text;
    EXPECT_TRUE(textDa);

    // Unmarked again: the row in the grid's colour like its neighbours.
    klick(5, Qt::ControlModifier);
    ASSERT_EQ(markiert(), (std::set<int>{2}));
    geheZu(1);
    f = farben();
    EXPECT_EQ(f[5], f[4]);
    EXPECT_EQ(f[3], auswahl);
}

TEST_F(DBMarkierung, TheRubberBandMarksWhatItSweepsUnmarksWhatItLeavesAndPaints) {
    Setups().getLayout()->LayoutVo5 = 1;
    GlobListenColor1 = 0x00E0FFE0; // odd rows
    GlobListenColor2 = 0x00FFE0E0; // even rows
    QWidget* w = grid()->Widget();
    const QPoint rechts(40, 0);
    QTest::mousePress(w, Qt::LeftButton, {}, mitte(2));
    ASSERT_TRUE(sel->Band().has_value());
    QTest::mouseMove(w, mitte(6) + rechts);
    EXPECT_EQ(markiert(), (std::set<int>{3, 2, 1, 8, 7}));
    // Back up to row 3: rows 4 to 6 are left and lose their marks.
    QTest::mouseMove(w, mitte(3) + rechts);
    EXPECT_EQ(markiert(), (std::set<int>{3, 2}));

    // The band over its cells and the marked rows in the look's marked colour.
    const QImage bild = w->grab().toImage();
    const char* ordner = std::getenv("ZV_LISTE_BILD");
    const std::string ziel = (ordner ? std::string(ordner) + "/" : dir.file("")) + "dbgrid_band.png";
    ASSERT_TRUE(form->Widget()->grab().toImage().save(QString::fromStdString(ziel)));
    auto farbe = [&](int row) {
        const TRect r = grid()->CellRect(3, row);
        return bild.pixelColor(r.Right - 4, (r.Top + r.Bottom) / 2);
    };
    EXPECT_EQ(farbe(5), QColor(0xE0, 0xFF, 0xE0));
    EXPECT_EQ(farbe(6), QColor(0xE0, 0xE0, 0xFF));
    EXPECT_NE(farbe(3), QColor(0xE0, 0xFF, 0xE0));
    // Inside the band (right of the press, away from the text) and beside it in the row.
    const QColor bandFarbe = bild.pixelColor(mitte(3).x() + 30, grid()->CellRect(2, 3).Top + 2);
    const QColor ohneBand = bild.pixelColor(grid()->CellRect(3, 3).Right - 4, grid()->CellRect(2, 3).Top + 2);
    EXPECT_NE(bandFarbe, ohneBand);

    QTest::mouseRelease(w, Qt::LeftButton, {}, mitte(3) + rechts);
    EXPECT_FALSE(sel->Band().has_value());
    EXPECT_EQ(markiert(), (std::set<int>{3, 2}));
    // Host marks of all records through the same object.
    EXPECT_EQ(ctrl()->GridSelectAll(), 1000);
    EXPECT_EQ(sel->anzmarkiert(), 1000);
    EXPECT_EQ(ds()->RecNo(), 1);
}

TEST_F(DBMarkierung, AMarkedRowDragsTheGridWhichTakesItAndRefusesTheOtherGrid) {
    // The drag loop: over row 6 of the DB grid and let go there.
    std::vector<TControl*> quellen;
    bool genommen = false;
    struct Laeufer {
        TDragRunner vorher;
        ~Laeufer() { SetDragRunner(vorher); }
    } laeufer{SetDragRunner([&](TControl* q, std::unique_ptr<QMimeData> d) {
        quellen.push_back(q);
        QWidget* w = grid()->Widget();
        QDragEnterEvent enter(mitte(6), Qt::MoveAction, d.get(), Qt::LeftButton, Qt::NoModifier);
        enter.ignore();
        QApplication::sendEvent(w, &enter);
        QDropEvent drop(QPointF(mitte(6)), Qt::MoveAction, d.get(), Qt::LeftButton, Qt::NoModifier);
        drop.ignore();
        QApplication::sendEvent(w, &drop);
        genommen = drop.isAccepted();
    })};
    std::vector<TComponent*> abgelegt;
    DragEvents(grid()).OnDragDrop = [&](TComponent*, TComponent* q, int, int) { abgelegt.push_back(q); };
    klick(3);
    ASSERT_EQ(markiert(), (std::set<int>{2}));
    QWidget* w = grid()->Widget();
    QTest::mousePress(w, Qt::LeftButton, {}, mitte(3));
    QTest::mouseMove(w, mitte(3) + QPoint(6, 0));
    QTest::mouseRelease(w, Qt::LeftButton, {}, mitte(3) + QPoint(6, 0));
    EXPECT_EQ(quellen, std::vector<TControl*>{grid()});
    EXPECT_TRUE(genommen);
    EXPECT_EQ(abgelegt, std::vector<TComponent*>{grid()});
    EXPECT_EQ(markiert(), (std::set<int>{2}));
    EXPECT_FALSE(sel->Band().has_value());
    // The list's string grid is not in use: a drag from it is refused here.
    genommen = true;
    abgelegt.clear();
    BeginDrag(liste->BrowStringGridCtrl->BrowGridIsam, true);
    EXPECT_FALSE(genommen);
    EXPECT_TRUE(abgelegt.empty());
}

} // namespace
