// The QSO lists of the log window on a real contest log, offscreen: the correction list
// by running number, the band log of the band chosen in its band window, the call search
// by base call (searched texts taken literally), each opened on its last row; Enter edits
// the QSO and both lists show it; column widths kept per logbook at 96 and 144 dpi.
#include "app/contesteingabestd2.h"
#include "app/korrekturliste.h"
#include "browse/brow_dbgrid.h"
#include "logentry_fixture.h"
#include "loglist_longest.h"

#include "base/strings.h"
#include "kit/scaling.h"
#include "store/setups.h"
#include "support/modal_driver.h"
#include "support/seam_guard.h"

#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QListWidget>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <cstdlib>
#include <stdexcept>

using apptest::k15Jun2024;
using apptest::LogFenster;
using namespace zv::vcl;

using zvtest::whenModal;

namespace {

struct Korrektur : LogFenster {
    int neuGezeichnet = 0;
    TKorrekturAnbindung anbindung{{}, [this] { ++neuGezeichnet; }};

    void SetUp() override {
        LogFenster::SetUp();
        oeffne('j');
        ctrl->ContestRec.BandArray[2] = 'l';
    }
    void TearDown() override {
        ToWinskal::SetDpiSource(nullptr);
        ToWinskal::SkalMode = enumSkalMode::eSkalModeWin10;
        LogFenster::TearDown();
    }
    void qso(const char* call, std::int32_t nr, char band, int minute) {
        TContLog q{};
        q.CALL = call;
        q.wagNummer = nr;
        q.Datum = k15Jun2024;
        q.Zeit = 10 * 3600 + minute * 60;
        q.Mode = "SSB";
        q.Bandcode = band;
        q.wagBandNrIntern = nr;
        TContestFkt::SetRSTs("59", q);
        TContestFkt::SetRSTr("59", q);
        speichereDirekt(q);
    }
    static TzvMouseDBGrid* grid(TKorrekturstd& k) { return k.Brow->BrowDBGridCtrl->BrowGridDB; }
    // The texts of a column (from 0) of the list's rows, top to bottom.
    static std::vector<std::string> spalte(TKorrekturstd& k, std::size_t c) {
        std::vector<std::string> r;
        TzvMouseDBGrid* g = grid(k);
        TDataSet* ds = g->DataSet();
        if (!ds || c >= g->Columns.size()) return r;
        const int f = ds->FieldIndex(g->Columns[c].FieldName);
        for (int z = 1; z <= ds->RecordCount(); ++z) r.push_back(ToStrings::trim(ds->FieldText(z, f)));
        return r;
    }
    static std::vector<std::string> calls(TKorrekturstd& k) { return spalte(k, 3); }
    std::string callVon(std::int32_t ref) const {
        for (const TContLog& q : qsos())
            if (q.Nummer == ref) return q.CALL.str();
        return {};
    }
};

TEST_F(Korrektur, CorrectionListByRunningNumberOnItsLastRow) {
    qso("ZZ3CC", 3, 'k', 20);
    qso("ZZ1AA", 1, 'k', 0);
    qso("ZZ2BB", 2, 'l', 10);
    auto k = CreateForm<TKorrekturstd>(nullptr, 0, 'k', *ctrl, anbindung);
    k->Show();
    EXPECT_EQ(k->Caption(), "QSO list (Enter or double-click to edit)");
    EXPECT_EQ(calls(*k), (std::vector<std::string>{"ZZ1AA", "ZZ2BB", "ZZ3CC"}));
    EXPECT_EQ(callVon(k->Brow->GetCurrentDatRef()), "ZZ3CC");
    EXPECT_FALSE(k->Brow->SuchFeld && k->Brow->SuchFeld->Visible());
    if (const char* png = std::getenv("ZV_KEEP_KORREKTUR_PNG")) k->Widget()->grab().save(QString::fromUtf8(png));
}

TEST_F(Korrektur, DbGridShowsTheLogWindowsCalculatedColumns) {
    qso("ZZ1AA", 1, 'k', 0);
    qso("ZZ2BB", 2, 'k', 10);
    // English heads: the number column is "No".
    const std::uint8_t deutsch = GlobDeutsch;
    GlobDeutsch = 0;
    auto k = CreateForm<TKorrekturstd>(nullptr, 0, 'k', *ctrl, anbindung);
    k->Show();
    GlobDeutsch = deutsch;
    ASSERT_EQ(k->Brow->getBrowGridTyp(), eGridDB_);
    // A column by its title; its texts top to bottom.
    auto nachTitel = [&](const std::string& titel) {
        const auto& cols = grid(*k)->Columns;
        for (std::size_t c = 0; c < cols.size(); ++c)
            if (cols[c].Title == titel) return spalte(*k, c);
        std::string alle;
        for (const auto& c : cols) alle += "[" + c.Title + "]";
        ADD_FAILURE() << "no column " << titel << " in " << alle;
        return std::vector<std::string>{};
    };
    EXPECT_EQ(nachTitel("No"), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(nachTitel("Band"), (std::vector<std::string>{"2 m", "2 m"}));
    EXPECT_EQ(nachTitel("RSTsent"), (std::vector<std::string>{"59", "59"}));
    EXPECT_EQ(nachTitel("UTC"), (std::vector<std::string>{"10:00", "10:10"}));
}

// The list takes the log list's narrowest widths: every column shows its longest value
// whole, in English and German, the frequency included; where the window is narrower
// than its columns the grid's horizontal bar reaches the last one.
TEST_F(Korrektur, EveryColumnShowsItsLongestValueAndABarReachesTheLast) {
    struct Zurueck {
        std::uint8_t d = GlobDeutsch;
        ~Zurueck() { GlobDeutsch = d; }
    } zurueck;
    bool gespeichert = false;
    for (const std::uint8_t sprache : {std::uint8_t{0}, std::uint8_t{1}}) {
        SCOPED_TRACE(int(sprache));
        GlobDeutsch = sprache;
        auto k = CreateForm<TKorrekturstd>(nullptr, 0, 'k', *ctrl, anbindung);
        TzvMouseDBGrid* g = grid(*k);
        if (!gespeichert) {
            TCanvas& cv = g->Canvas();
            cv.Font = g->Font();
            const char band = apptest::BreitestesBand([&cv](const std::string& s) { return cv.TextWidth(s); });
            // The sprint exchanges report and locator: nine characters each way.
            for (const TContLog& q : apptest::LaengsteQSOs(k15Jun2024, band, 9, 9)) speichereDirekt(q);
            gespeichert = true;
            k.reset();
            k = CreateForm<TKorrekturstd>(nullptr, 0, 'k', *ctrl, anbindung);
            g = grid(*k);
        }
        k->Show();
        QApplication::processEvents();
        ASSERT_EQ(k->Brow->getBrowGridTyp(), eGridDB_);
        TDataSet* ds = g->DataSet();
        ASSERT_NE(ds, nullptr);
        ASSERT_EQ(ds->RecordCount(), 4);
        TCanvas& cv = g->Canvas();
        cv.Font = g->Font();
        const int fc = g->FixedCols();
        bool frequenz = false;
        for (std::size_t c = 0; c < g->Columns.size(); ++c) {
            const int f = ds->FieldIndex(g->Columns[c].FieldName);
            for (int z = 1; z <= ds->RecordCount(); ++z) {
                const std::string text = ds->FieldText(z, f);
                if (text == "  144.360") frequenz = true;
                // The text starts 2 pixels in and is cut 2 pixels before the right edge.
                EXPECT_GE(g->ColWidths(fc + static_cast<int>(c)), cv.TextWidth(text) + 4)
                    << "column " << g->Columns[c].Title << " \"" << text << "\"";
            }
        }
        EXPECT_TRUE(frequenz);
        // ZV_KEEP_LIST_PNG names a folder for pictures of the list at 800 x 600 and 1280 x 800.
        if (const char* ordner = std::getenv("ZV_KEEP_LIST_PNG"))
            for (const auto& [b, h] : {std::pair{800, 600}, std::pair{1280, 800}}) {
                k->SetBounds(0, 0, b, h);
                QApplication::processEvents();
                k->Widget()->grab().save(QString::fromUtf8(ordner) +
                                         QStringLiteral("/qsolist_%1_%2.png").arg(b).arg(int(sprache)));
            }
        // Narrower than the columns: the bar shows and takes the list to its last column.
        k->SetClientWidth(500);
        QApplication::processEvents();
        ASSERT_LT(g->ClientWidth(), g->GridWidth());
        ASSERT_TRUE(g->HorzScrollBarVisible());
        QScrollBar* bar = g->HorzScrollBar();
        bar->setValue(bar->maximum());
        // The last column (the frequency) stands in view with its text whole.
        const TRect r = g->CellRect(g->ColCount() - 1, 0);
        EXPECT_GT(r.Right, r.Left);
        EXPECT_LE(r.Left + cv.TextWidth("  144.360") + 4, g->ClientWidth());
        // Wide enough for every column: no bar.
        k->SetClientWidth(g->GridWidth() + 40);
        QApplication::processEvents();
        EXPECT_FALSE(g->HorzScrollBarVisible());
    }
}

// The list's bottom strip shows the same at 800 x 600 and at 1280 x 800, in both looks:
// no navigation bar, no search and no sort choice, also after the window was sized to
// the screen and the strip laid out again.
TEST_F(Korrektur, TheBottomStripShowsTheSameAtBothScreenSizesAndLooks) {
    qso("ZZ1AA", 1, 'k', 0);
    struct Zurueck {
        std::uint8_t vo5 = Setups().getLayout()->LayoutVo5;
        ~Zurueck() { Setups().getLayout()->LayoutVo5 = vo5; }
    } zurueck;
    const char* ordner = std::getenv("ZV_KEEP_LIST_PNG");
    for (const std::uint8_t vo5 : {std::uint8_t{0}, std::uint8_t{1}}) {
        Setups().getLayout()->LayoutVo5 = vo5;
        auto k = CreateForm<TKorrekturstd>(nullptr, 0, 'k', *ctrl, anbindung);
        k->Show();
        TzvBrow& b = *k->Brow;
        for (const auto& [breite, hoehe] : {std::pair{800, 600}, std::pair{1280, 800}, std::pair{800, 600}}) {
            const std::string wo = "look " + std::to_string(vo5) + " " + std::to_string(breite) + "x" +
                                   std::to_string(hoehe);
            k->SetBounds(0, 0, breite - 50, hoehe - 50);
            QApplication::processEvents();
            for (TControl* c : std::initializer_list<TControl*>{b.ToolbarHR, b.SuchFeld, b.cSuchfeldSQL, b._SortList,
                                                                 b.SortListNeu, b.SortLabel, b.ImageSchnellsuche})
                if (c) EXPECT_FALSE(c->Visible()) << wo << " " << c->Name();
            int knoepfe = 0;
            for (QAbstractButton* q : b.FooterPanel->Widget()->findChildren<QAbstractButton*>())
                if (q->isVisible()) ++knoepfe;
            EXPECT_EQ(knoepfe, 0) << wo;
            if (ordner)
                k->Widget()->grab().save(QString::fromUtf8(ordner) +
                                         QStringLiteral("/strip_%1_%2.png").arg(breite).arg(int(vo5)));
        }
    }
}

TEST_F(Korrektur, EachOpeningStandsWhereTheLastOneWasLeft) {
    qso("ZZ1AA", 1, 'k', 0);
    // The user moves and sizes the first opening, then closes it with Esc.
    whenModal([](QWidget* w) {
        EXPECT_EQ(w->objectName(), QStringLiteral("Korrekturstd"));
        w->setGeometry(40, 50, 700, 380);
        QTest::keyClick(w, Qt::Key_Escape);
    });
    ZeigeKorrekturListe(nullptr, 0, 'k', *ctrl, anbindung);
    const TContLogAlle& alle = ctrl->contlogalle;
    ASSERT_GT(alle.poskorrwidth, 0);
    const int x = alle.poskorrx, y = alle.poskorry, b = alle.poskorrwidth, h = alle.poskorrheight;
    // The next one, a band log, opens at that place: looked at once the list (not the
    // band window) is the modal window.
    whenModal([&](QWidget* band) {
        whenModal(
            [&](QWidget* w) {
                EXPECT_EQ(w->objectName(), QStringLiteral("Korrekturstd"));
                EXPECT_EQ(w->geometry(), QRect(x, y, b, h));
                QTest::keyClick(w, Qt::Key_Escape);
            },
            band);
        QTest::keyClick(band->findChild<QListWidget*>(QStringLiteral("listband")), Qt::Key_Return);
    });
    ZeigeKorrekturListe(nullptr, 2, 'k', *ctrl, anbindung);
    EXPECT_EQ(alle.poskorrwidth, b);
}

TEST_F(Korrektur, BandLogOfTheBandChosenInItsWindow) {
    qso("ZZ1AA", 1, 'k', 0);
    qso("ZZ2BB", 2, 'l', 10);
    qso("ZZ3CC", 3, 'l', 20);
    whenModal([](QWidget* w) {
        auto* l = w->findChild<QListWidget*>(QStringLiteral("listband"));
        ASSERT_NE(l, nullptr);
        EXPECT_EQ(l->currentRow(), 0); // the current band 2 m preselected
        EXPECT_EQ(l->count(), 2);
        l->setCurrentRow(1);
        QTest::keyClick(l, Qt::Key_Return);
    });
    auto k = CreateForm<TKorrekturstd>(nullptr, 2, 'k', *ctrl, anbindung);
    k->Show();
    EXPECT_EQ(k->Caption(), "Band log (Enter or double-click to edit)");
    EXPECT_EQ(calls(*k), (std::vector<std::string>{"ZZ2BB", "ZZ3CC"}));
    EXPECT_EQ(callVon(k->Brow->GetCurrentDatRef()), "ZZ3CC");

    // Esc in the band window still shows the band selected there.
    whenModal([](QWidget* w) { QTest::keyClick(w->findChild<QListWidget*>(QStringLiteral("listband")), Qt::Key_Escape); });
    auto k2 = CreateForm<TKorrekturstd>(nullptr, 2, 'k', *ctrl, anbindung);
    EXPECT_EQ(calls(*k2), (std::vector<std::string>{"ZZ1AA"}));
}

TEST_F(Korrektur, CallSearchListsEveryCallBeginningWithTheBaseCall) {
    qso("ZZ1AB", 1, 'k', 0);
    qso("ZZ1AB/P", 2, 'k', 10);
    qso("ZZ1ABC", 3, 'k', 20);
    qso("ZZ1AA", 4, 'k', 30);
    qso("DL1ABC", 5, 'k', 40);
    struct Fall {
        const char* gesucht;
        std::vector<std::string> erwartet;
    };
    const Fall faelle[] = {
        {"zz1ab/p", {"ZZ1AB", "ZZ1AB/P", "ZZ1ABC"}},
        {"D%", {}},
        {"O'X", {}},
        {"D||L", {}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.gesucht);
        whenModal([&f](QWidget* w) {
            auto* e = w->findChild<QWidget*>(QStringLiteral("eSuche"));
            ASSERT_NE(e, nullptr);
            QTest::keyClicks(e, QString::fromLatin1(f.gesucht));
            QTest::mouseClick(w->findChild<QWidget*>(QStringLiteral("btnendeho4")), Qt::LeftButton);
        });
        auto k = CreateForm<TKorrekturstd>(nullptr, 1, 'k', *ctrl, anbindung);
        EXPECT_EQ(calls(*k), f.erwartet);
        if (!f.erwartet.empty()) {
            EXPECT_EQ(callVon(k->Brow->GetCurrentDatRef()), f.erwartet.back());
        }
    }
    // Cancelled: every QSO by call.
    whenModal([](QWidget* w) { QTest::mouseClick(w->findChild<QWidget*>(QStringLiteral("btnAbbruchho4")), Qt::LeftButton); });
    auto k = CreateForm<TKorrekturstd>(nullptr, 1, 'k', *ctrl, anbindung);
    EXPECT_EQ(calls(*k).size(), 5u);
}

TEST_F(Korrektur, EnterEditsTheQsoAndBothListsShowIt) {
    qso("ZZ1AA", 1, 'k', 0);
    qso("ZZ2BB", 2, 'k', 10);
    // The edit dialog as the user works it: the call of the QSO under the cursor changed.
    view.bearbeite = [](TContestLogCtrl& c, bool& dosetze) {
        TContestEingabeStd2Ctrl d;
        d.Init(nullptr, c.ContestRec, *c.dbContestQSO, c.dbContestKopf, true, true, true, c.contlogalle,
               c.BerechnePunkte);
        TContestEingabeStd2CtrlRec R;
        d.DatenInRec(R);
        R.eCall_s = "ZZ9ZZ";
        const bool ok = d.DatenAusRec(R);
        dosetze = d.dosetze;
        return ok;
    };
    auto k = CreateForm<TKorrekturstd>(nullptr, 0, 'k', *ctrl, anbindung);
    k->Show();
    QApplication::setActiveWindow(k->Widget());
    ASSERT_EQ(callVon(k->Brow->GetCurrentDatRef()), "ZZ2BB");
    QTest::keyClick(grid(*k)->Widget(), Qt::Key_Return);
    EXPECT_EQ(view.calls.back(), "Bearbeite");
    EXPECT_EQ(neuGezeichnet, 1);
    EXPECT_EQ(calls(*k), (std::vector<std::string>{"ZZ1AA", "ZZ9ZZ"}));
    EXPECT_EQ(qsos().back().CALL.str(), "ZZ9ZZ");
}

TEST_F(Korrektur, DeletionGoesToTheLogWindowAndAFailureIsNotDone) {
    qso("ZZ1AA", 1, 'k', 0);
    qso("ZZ2BB", 2, 'k', 10);
    std::vector<std::int32_t> geloescht;
    bool wirft = false;
    anbindung.loeschen = [&](std::int32_t ref) {
        if (wirft) throw std::runtime_error("locked");
        geloescht.push_back(ref);
        return true;
    };
    auto k = CreateForm<TKorrekturstd>(nullptr, 0, 'k', *ctrl, anbindung);
    const std::int32_t letzte = k->Brow->GetCurrentDatRef();
    ASSERT_TRUE(k->Brow->OnDatensatz_Loeschen);
    EXPECT_TRUE(k->Brow->OnDatensatz_Loeschen());
    EXPECT_EQ(geloescht, (std::vector<std::int32_t>{letzte}));
    wirft = true;
    EXPECT_FALSE(k->Brow->OnDatensatz_Loeschen());
}

TEST_F(Korrektur, ColumnWidthsKeptPerLogbookAt96And144Dpi) {
    qso("ZZ1AA", 1, 'k', 0);
    for (const int dpi : {96, 144}) {
        SCOPED_TRACE(dpi);
        ToWinskal::SetDpiSource([dpi] { return dpi; });
        ToWinskal::SkalMode = enumSkalMode::eSkalModeNone;
        TContestKopf kk = kopf->getRecKopf();
        kk.KopfSpalten_[0] = 81; // an odd design width: no rounding creep on the way back
        kk.KopfSpalten_[3] = 300; // wider than the call column's narrowest width
        kopf->setRec(kk);
        ASSERT_TRUE(kopf->Change());
        int gesetzt = 0;
        {
            auto k = CreateForm<TKorrekturstd>(nullptr, 0, 'k', *ctrl, anbindung);
            const int fc = grid(*k)->FixedCols();
            const int breite = grid(*k)->ColWidths(fc + 3);
            if (dpi == 96) EXPECT_EQ(breite, 300);
            else EXPECT_TRUE(breite == 300 || breite == 450) << breite;
            // The user widens the call column, then the window (the grid lays itself out again).
            gesetzt = breite + 30;
            grid(*k)->SetColWidths(fc + 3, gesetzt);
            k->SetClientWidth(k->ClientWidth() + 60);
            ASSERT_EQ(grid(*k)->ColWidths(fc + 3), gesetzt);
        }
        // Stored in the logbook's header: a fresh handle (as after a restart) reads them.
        {
            TdbContest frisch(enumContest::eContestKopf, 0, eTreiberSQLite);
            ASSERT_TRUE(frisch.FindeNr(kopf->getRecKopf().Nummer));
            EXPECT_EQ(static_cast<int>(frisch.getRecKopf().KopfSpalten_[0]), 81);
            EXPECT_GT(static_cast<int>(frisch.getRecKopf().KopfSpalten_[3]), 300);
        }
        // The band log of the same logbook shows the new width.
        whenModal([](QWidget* w) { QTest::keyClick(w->findChild<QListWidget*>(QStringLiteral("listband")), Qt::Key_Return); });
        auto b = CreateForm<TKorrekturstd>(nullptr, 2, 'k', *ctrl, anbindung);
        EXPECT_NEAR(grid(*b)->ColWidths(grid(*b)->FixedCols() + 3), gesetzt, 1);
    }
}

} // namespace
