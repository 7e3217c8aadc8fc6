// The log window's list, its two modes, the deletion of a QSO from the list and the
// window's key table, driven on the real window over a real logbook.
#include "adif_dialog.h"
#include "app/contestlogstd.h"
#include "app/korrekturliste.h"
#include "browse/brow_dbgrid.h"
#include "browse/brow_stringgrid.h"
#include "logentry_fixture.h"
#include "loglist_longest.h"
#include "support/modal_driver.h"

#include "base/strings.h"
#include "browse/contlogwindow_ops.h"
#include "browse/memo.h"
#include "contest/contestfenster.h"
#include "kit/button.h"
#include "kit/qt_message_dialogs.h"
#include "platform/atomicfile.h"
#include "platform/paths.h"
#include "store/connections.h"
#include "support/seam_guard.h"

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>

#include <QAbstractButton>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QRegion>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <QWidget>
#include <QWindow>

using apptest::k15Jun2024;
using zv::seams::MessageKind;
using namespace zv::vcl;

namespace {

std::string text(const TKeyStr& k) { return std::string(k.view()); }

struct LogListeFenster : apptest::LogFenster {
    std::unique_ptr<TContestLogStd> w;
    TContestRec rec{};

    // The window over a fresh kind-typ logbook; the engine fixture's own engine is not used.
    void oeffneFenster(char typ = 'j') {
        oeffne(typ);
        ctrl.reset();
        w = CreateForm<TContestLogStd>(nullptr, kopf->getRecKopf().Nummer, &rec, *kopf, *kopfZus);
        w->Show();
        QApplication::processEvents();
    }
    void TearDown() override {
        w.reset();
        LogFenster::TearDown();
    }
    TContestLogCtrl& engine() { return *w->ctrl; }
    // QSOs numbered 1.. on the window's current band, then the list and tallies read anew.
    void fuelle(const std::vector<std::string>& calls, std::size_t marker = 0) {
        std::int32_t nr = 0;
        for (const std::string& c : calls) {
            TContLog q{};
            q.CALL = c;
            q.Nummer = ++nr;
            q.wagNummer = nr;
            q.Datum = k15Jun2024;
            q.Zeit = 10 * 3600 + nr * 60;
            q.Mode = "SSB";
            q.Bandcode = engine().aktBand;
            if (marker == static_cast<std::size_t>(nr)) q.ZuBand = engine().aktBand;
            speichereDirekt(q);
        }
        engine().ZaehleAktMulties(true);
        w->Brow->SetAndUpdateBrowser(0, eBrowRefErste, true);
    }
    std::string calls() const {
        std::string s;
        for (const TContLog& q : qsos()) s += std::to_string(q.Nummer) + " " + q.CALL.str() + ";";
        return s;
    }
    QWidget* grid() { return w->Brow->getBrowGrid()->Widget(); }
    // The row with that record reference becomes the list's current row, the grid focused.
    void waehle(std::int32_t ref) {
        grid()->setFocus();
        QApplication::processEvents();
        w->Brow->SetAndUpdateBrowser(ref, eBrowRefExakt, true);
        ASSERT_EQ(w->Brow->GetCurrentDatRef(), ref);
    }
    bool listenModus() const { return !engine_().modell.schalterObenAktiv; }
    const TContestLogCtrl& engine_() const { return *w->ctrl; }
    void tippe(TzvEdit* e, const std::string& s) {
        e->SetFocus();
        QApplication::processEvents();
        QTest::keyClicks(e->Widget(), QString::fromLatin1(s.c_str()));
    }
};

} // namespace

TEST(LogSortMapping, IndexesZeroToSixAndAnyOther) {
    struct Fall {
        int i;
        bool isam;
        int key;
        const char *lo, *hi;
    };
    const Fall faelle[] = {
        {0, false, 8, "k", "k"},
        {1, false, 9, "k1             ", "kZZZZZZZZZZZZZZ"},
        {2, false, 10, "k1     ", "kZZZZZZ"},
        {3, false, 4, "1", "999999999"},
        {4, false, 2, "", ""},
        {5, false, 5, "0     ", "ZZZZZZ"},
        {6, false, 18, "0     ", "ZZZZZZ"},
        // Outside 0..6: key 1, the range as passed in.
        {7, false, 1, "lo", "hi"},
        {-1, false, 1, "lo", "hi"},
        {100, true, 1, "lo", "hi"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.i);
        TKeyStr lo = ToStrings::Str2KeyStr("lo"), hi = ToStrings::Str2KeyStr("hi");
        EXPECT_EQ(LogSortList2Key(f.i, 'k', f.isam, lo, hi), f.key);
        EXPECT_EQ(text(lo), f.lo);
        EXPECT_EQ(text(hi), f.hi);
    }
    // The number range in the ISAM key form: five characters, not the decimal text.
    TKeyStr lo, hi;
    EXPECT_EQ(LogSortList2Key(3, 'k', true, lo, hi), 4);
    EXPECT_EQ(lo.size(), 5u);
    EXPECT_NE(text(hi), "999999999");
}

TEST_F(LogListeFenster, EnteringTheListSwitchesModesAndAsksOnlyWithACallTyped) {
    oeffneFenster();
    fuelle({"DL1AA", "OK1BB"});
    const zv::vcl::TColor rot = clRed, navy = 0x800000;
    ASSERT_FALSE(listenModus());
    EXPECT_FALSE(w->btnLoeschen->Enabled());
    EXPECT_EQ(w->PanelDXOben->Color(), navy);

    // Empty call: into list mode without a question.
    grid()->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(listenModus());
    EXPECT_TRUE(w->btnLoeschen->Enabled());
    EXPECT_TRUE(w->btnAendern->Enabled());
    EXPECT_EQ(w->PanelDXOben->Color(), rot);
    EXPECT_NE(w->lContestCaption->Caption().find("ESC"), std::string::npos);

    // Back in the call field: entry mode.
    w->eCall->SetFocus();
    QApplication::processEvents();
    engine().SetzeText(TFeld::eCall, "DL9ZZ");
    EXPECT_FALSE(listenModus());
    EXPECT_TRUE(w->eCall->Focused());
    EXPECT_EQ(w->PanelDXOben->Color(), navy);

    // With a call typed, a button of the lower panel sends the focus back, no question.
    w->BrowEnter(w->PanelUnten);
    EXPECT_TRUE(w->eCall->Focused());
    EXPECT_FALSE(listenModus());

    // The list asks (No default); No keeps the call and the entry.
    zvtest::messages().expect(MessageKind::Question, false);
    grid()->setFocus();
    QApplication::processEvents();
    ASSERT_FALSE(zvtest::messages().seen.empty());
    EXPECT_NE(zvtest::messages().seen.back().text.find("QSO"), std::string::npos);
    EXPECT_FALSE(zvtest::messages().seen.back().defaultYes);
    EXPECT_EQ(engine().modell.text(TFeld::eCall), "DL9ZZ");
    EXPECT_TRUE(w->eCall->Focused());
    EXPECT_FALSE(listenModus());

    // Yes clears the entry and switches to the list.
    zvtest::messages().expect(MessageKind::Question, true);
    w->btnListeaClick();
    QApplication::processEvents();
    EXPECT_TRUE(zvtest::messages().allUsed());
    EXPECT_EQ(engine().modell.text(TFeld::eCall), "");
    EXPECT_TRUE(listenModus());
    EXPECT_TRUE(grid()->hasFocus());
    // ZV_KEEP_LIST_PNG names a file for a picture of the screen with the window in list
    // mode (under a virtual X server).
    if (const char* png = std::getenv("ZV_KEEP_LIST_PNG")) {
        w->SetBounds(0, 0, 1280, 800);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(w->Widget(), 3000));
        QTest::qWait(500);
        QGuiApplication::primaryScreen()->grabWindow(0).save(QString::fromUtf8(png));
    }
}

TEST_F(LogListeFenster, ColumnWidthsRoundTripThroughTheHeaderAndNoSortSelector) {
    oeffneFenster();
    fuelle({"DL1AA"});
    EXPECT_FALSE(w->Brow->SortlistVisible());
    TContestKopf k = kopf->getRecKopf();
    k.KopfSpalten_[0] = 40;
    k.KopfSpalten_[1] = 75;
    kopf->setRec(k);
    // At 96 dpi and list scale 1 the stored design widths are the pixels.
    w->formskaliert = false;
    EXPECT_EQ(w->BrowBrowColWidths(1), 40);
    EXPECT_EQ(w->BrowBrowColWidths(2), 75);
    EXPECT_EQ(w->BrowBrowColWidths(21), 0);

    auto* g = w->Brow->BrowStringGridCtrl->BrowGridIsam;
    const int c0 = g->FixedCols();
    g->SetColWidths(c0, 40);
    g->SetColWidths(c0 + 1, 90);
    // Any sort-mapping call, the look painter's too, writes the widths first.
    TKeyStr lo, hi;
    EXPECT_EQ(w->BrowSortList2Key(3, lo, hi), 4);
    TdbContest gelesen(enumContest::eContestKopf, 0, eTreiberSQLite);
    ASSERT_TRUE(gelesen.FindeNr(kopf->getRecKopf().Nummer));
    const TContestKopf g2 = gelesen.getRecKopf();
    const std::int16_t s1 = g2.KopfSpalten_[0], s2 = g2.KopfSpalten_[1];
    EXPECT_EQ(s1, 40);
    EXPECT_EQ(s2, 90);
    EXPECT_EQ(w->BrowBrowColWidths(2), 90);
}

TEST_F(LogListeFenster, DeletingFromTheList) {
    struct Fall {
        const char* name;
        std::vector<std::string> log;
        std::size_t marker;   // number of a band-change marker row (0: none)
        std::int32_t zeile;   // the row chosen
        int antwort;          // -1: nothing asked; 0 No; 1 Yes
        bool weg;             // the row's record deleted behind the window's back
        const char* nachher;  // the log afterwards
        std::int32_t qsoBand; // QSOs on the band afterwards
    };
    const Fall faelle[] = {
        {"yes in the middle", {"DL1AA", "OK1BB", "G4CC", "F5DD", "SP9EE"}, 0, 3, 1, false,
         "1 DL1AA;2 OK1BB;3 F5DD;4 SP9EE;", 4},
        {"no", {"DL1AA", "OK1BB"}, 0, 2, 0, false, "1 DL1AA;2 OK1BB;", 2},
        {"marker", {"DL1AA", "", "OK1BB"}, 2, 2, -1, false, "1 DL1AA;2 ;3 OK1BB;", -1},
        {"the only QSO", {"DL1AA"}, 0, 1, 1, false, "", 0},
        {"record gone", {"DL1AA", "OK1BB"}, 0, 2, -1, true, "1 DL1AA;", -1},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        oeffneFenster();
        fuelle(f.log, f.marker);
        waehle(f.zeile);
        if (f.weg)
            SQLiteDriverListe().Connection(eTreiberTabUserContest)
                ->exec("DELETE FROM " + logTabelle() + " WHERE hrowID=" + std::to_string(f.zeile) + ";");
        if (f.antwort >= 0) {
            zvtest::messages().expect(MessageKind::Warning);
            zvtest::messages().expect(MessageKind::Question, f.antwort == 1,
                                      f.log[static_cast<std::size_t>(f.zeile - 1)] + " ?");
        }
        // A half-typed call is cleared by the deletion road whatever the answer.
        engine().SetzeText(TFeld::eCall, "DL9ZZ");
        QTest::keyClick(grid(), Qt::Key_Delete);
        QApplication::processEvents();
        EXPECT_TRUE(zvtest::messages().allUsed());
        EXPECT_EQ(calls(), f.nachher);
        EXPECT_EQ(engine().modell.text(TFeld::eCall), "");
        if (f.qsoBand >= 0) {
            EXPECT_EQ(engine().wagQSOBand, f.qsoBand);
            if (f.qsoBand == 0) {
                EXPECT_EQ(engine().wagPunkte, 0);
            }
        }
        zvtest::messages().clear();
        w.reset();
        SQLiteDriverListe().SchliesseConnections(false);
    }
}

// After a deletion the log list stands on its last row: the newest QSO is the current row,
// drawn whole at the bottom of what the list shows, and the scroll bar's thumb stands at
// its end, where the list is. In a log longer than a page and in one whose rows all fit,
// deleted from the log list (Delete, the warning continued, Yes) and from the QSO list
// window's own Delete.
TEST_F(LogListeFenster, AfterADeletionTheListStandsOnItsLastRowWithTheNewestQsoWhole) {
    struct Fall {
        const char* name;
        int anzahl;           // QSOs in the log
        std::int32_t zeile;   // the row deleted
        bool ausQsoListe;     // deleted from the QSO list window
    };
    const Fall faelle[] = {
        {"1,023 QSOs, the last deleted in the log list", 1023, 1023, false},
        {"1,023 QSOs, one in the middle deleted in the log list", 1023, 500, false},
        {"1,023 QSOs, the last deleted in the QSO list window", 1023, 1023, true},
        {"8 QSOs, row 6 deleted in the log list", 8, 6, false},
        {"8 QSOs, row 6 deleted in the QSO list window", 8, 6, true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        oeffneFenster();
        w->SetBounds(0, 0, 1280, 800);
        QApplication::processEvents();
        std::vector<std::string> log;
        for (int i = 1; i <= f.anzahl; ++i) log.push_back("DL" + std::to_string(i) + "AA");
        fuelle(log);
        // The newest QSO left after the deletion.
        const std::string neuester = log[static_cast<std::size_t>(f.zeile == f.anzahl ? f.anzahl - 2 : f.anzahl - 1)];
        zvtest::messages().expect(MessageKind::Warning);
        zvtest::messages().expect(MessageKind::Question, true, log[static_cast<std::size_t>(f.zeile - 1)] + " ?");
        std::unique_ptr<TKorrekturstd> k;
        if (f.ausQsoListe) {
            k = CreateForm<TKorrekturstd>(w.get(), 0, engine().aktBand, engine(), w->KorrekturAnbindung());
            k->Show();
            QApplication::processEvents();
            k->Brow->SetAndUpdateBrowser(f.zeile, eBrowRefExakt, true);
            QWidget* g = k->Brow->BrowDBGridCtrl->BrowGridDB->Widget();
            g->setFocus();
            QApplication::processEvents();
            QTest::keyClick(g, Qt::Key_Delete);
        } else {
            waehle(f.zeile);
            QTest::keyClick(grid(), Qt::Key_Delete);
        }
        QApplication::processEvents();
        EXPECT_TRUE(zvtest::messages().allUsed());
        const std::vector<TContLog> danach = qsos();
        ASSERT_EQ(danach.size(), static_cast<std::size_t>(f.anzahl - 1));
        ASSERT_EQ(danach.back().CALL.str(), neuester);

        // The current row: the newest QSO's, the last row holding a QSO.
        EXPECT_EQ(w->Brow->GetCurrentDatRef(), danach.back().Nummer);
        TStringGrid* g = w->Brow->BrowStringGridCtrl->BrowGridIsam;
        ASSERT_TRUE(g->Visible());
        w->Brow->SchreibeSeite();
        auto callIn = [g](int row) {
            std::string c;
            for (int s = g->FixedCols(); s < g->ColCount(); ++s) {
                const std::string z = ToStrings::_TrimSpaces(g->Cells(s, row));
                if (z.size() > 3 && z.compare(0, 2, "DL") == 0 && z.compare(z.size() - 2, 2, "AA") == 0) c = z;
            }
            return c;
        };
        EXPECT_EQ(callIn(g->Row()), neuester);
        std::string darunter;
        for (int row = g->Row() + 1; row < g->RowCount(); ++row) darunter += callIn(row);
        EXPECT_EQ(darunter, "") << "rows under the current one";
        // Drawn whole inside what the list shows.
        const zv::vcl::TRect z = g->CellRect(g->FixedCols(), g->Row());
        const QRect r(z.Left, z.Top, z.Right - z.Left, z.Bottom - z.Top);
        const QRegion sichtbar = g->Widget()->visibleRegion();
        EXPECT_TRUE(!r.isEmpty() && (QRegion(r) - sichtbar).isEmpty())
            << "the newest row at " << r.top() << ".." << r.bottom() << ", the list shows "
            << sichtbar.boundingRect().top() << ".." << sichtbar.boundingRect().bottom();
        // A log longer than the page shows its last page: the rows above hold the QSOs
        // before the newest, in their order.
        if (f.anzahl > 100) {
            EXPECT_EQ(callIn(g->Row() - 1), danach[danach.size() - 2].CALL.str());
        } else {
            // Every QSO on the one page, the first at the top.
            EXPECT_EQ(callIn(g->FixedRows()), danach.front().CALL.str());
        }
        // The thumb at the end of the bar, where the list is.
        TScrollBar* bar = w->Brow->VertScrollBar_;
        ASSERT_NE(bar, nullptr);
        EXPECT_TRUE(bar->Visible());
        EXPECT_EQ(bar->Position(), bar->Max());
        EXPECT_GT(bar->Max(), 0);
        // The side panel's total counts the log as it now is, also behind the QSO list window.
        auto* gesamt = dynamic_cast<TLabel*>(w->FindComponent("Label28"));
        ASSERT_NE(gesamt, nullptr);
        EXPECT_EQ(gesamt->Caption(), std::to_string(danach.size()) + " QSO");
        if (const char* ordner = std::getenv("ZV_KEEP_DELETE_PNG"))
            w->Widget()->grab().save(QString::fromUtf8(ordner) + QStringLiteral("/delete_%1_%2.png")
                                                                    .arg(f.anzahl)
                                                                    .arg(f.ausQsoListe ? QStringLiteral("qsolist") : QStringLiteral("loglist")));
        zvtest::messages().clear();
        k.reset();
        w.reset();
        SQLiteDriverListe().SchliesseConnections(false);
    }
}

// The QSO list window follows every change of the log as the log list does: after a
// deletion from its own Delete (the warning and the question answered as the user does),
// after an edit from it, after a QSO saved in the log window and after an import, its rows
// show the log's QSOs with their numbers, and it stands on a row of them.
TEST_F(LogListeFenster, TheQsoListWindowShowsTheLogAfterEveryChange) {
    oeffneFenster();
    fuelle({"DL1AA", "OK1BB", "G4CC", "F5DD"});
    auto k = CreateForm<TKorrekturstd>(w.get(), 0, engine().aktBand, engine(), w->KorrekturAnbindung());
    k->Show();
    QApplication::processEvents();
    TzvMouseDBGrid* g = k->Brow->BrowDBGridCtrl->BrowGridDB;
    // The list's rows as "number call;", read from its grid as it shows them (the first
    // column the number, the fourth the call).
    auto zeilen = [&] {
        std::string r;
        TDataSet* ds = g->DataSet();
        if (!ds || g->Columns.size() < 4) return r;
        const int nr = ds->FieldIndex(g->Columns[0].FieldName), call = ds->FieldIndex(g->Columns[3].FieldName);
        for (int z = 1; z <= ds->RecordCount(); ++z)
            r += ToStrings::trim(ds->FieldText(z, nr)) + " " + ToStrings::trim(ds->FieldText(z, call)) + ";";
        return r;
    };
    // The log as the list shows it.
    auto log = [&] {
        std::string s;
        for (const TContLog& q : qsos()) s += std::to_string(q.wagNummer) + " " + q.CALL.str() + ";";
        return s;
    };
    auto gleich = [&](const char* wann) {
        EXPECT_EQ(zeilen(), log()) << wann;
        const std::int32_t ref = k->Brow->GetCurrentDatRef();
        bool imLog = false;
        for (const TContLog& q : qsos()) imLog = imLog || q.Nummer == ref;
        EXPECT_TRUE(imLog) << wann << ": the list stands on " << ref;
    };
    ASSERT_EQ(zeilen(), "1 DL1AA;2 OK1BB;3 G4CC;4 F5DD;");

    // Delete on the second row, the warning continued and the question answered Yes.
    k->Brow->SetAndUpdateBrowser(2, eBrowRefExakt, true);
    g->Widget()->setFocus();
    QApplication::processEvents();
    zvtest::messages().expect(MessageKind::Warning);
    zvtest::messages().expect(MessageKind::Question, true, "OK1BB ?");
    QTest::keyClick(g->Widget(), Qt::Key_Delete);
    QApplication::processEvents();
    EXPECT_TRUE(zvtest::messages().allUsed());
    EXPECT_EQ(log(), "1 DL1AA;2 G4CC;3 F5DD;");
    gleich("after the deletion");
    if (const char* png = std::getenv("ZV_KEEP_QSOLISTE_PNG")) k->Widget()->grab().save(QString::fromUtf8(png));

    // Enter on the first row, the call changed in the edit dialog.
    k->Brow->SetAndUpdateBrowser(1, eBrowRefExakt, true);
    zvtest::whenModal([](QWidget* d) {
        auto* call = d->findChild<QWidget*>(QStringLiteral("eCall"));
        ASSERT_NE(call, nullptr);
        QTest::keyClick(call, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(call, QStringLiteral("DL9ZZ"));
        QTest::keyClick(call, Qt::Key_Escape);
    });
    QTest::keyClick(g->Widget(), Qt::Key_Return);
    EXPECT_EQ(log(), "1 DL9ZZ;2 G4CC;3 F5DD;");
    gleich("after the edit");

    // A QSO typed and saved in the log window.
    zvtest::AlleMeldungen alle;
    zv::seams::install(&alle);
    QApplication::setActiveWindow(w->Widget());
    tippe(w->eCall, "DL2XYZ");
    tippe(w->eRSTr2, "JO62QM");
    w->btnSpeicherna->Click();
    QApplication::processEvents();
    for (const auto& m : alle.seen) ADD_FAILURE() << m.text;
    alle.seen.clear();
    EXPECT_EQ(log(), "1 DL9ZZ;2 G4CC;3 F5DD;4 DL2XYZ;");
    gleich("after the save");

    // One QSO imported from an ADIF file.
    const std::string pfad = dir.file("eins.adi");
    std::ofstream(pfad, std::ios::binary) << "<EOH><CALL:5>ZZ1AA <QSO_DATE:8>20240615 <TIME_ON:4>1130 "
                                             "<FREQ:7>144.300 <MODE:3>SSB <RST_SENT:2>59 <RST_RCVD:2>59 <EOR>";
    InstalliereAdifImportDialog([pfad](zv::vcl::TComponent*, TContestAdifimportCtrl& c, TAdifZuordnung& m) {
        m.DateiGewaehlt(c, pfad);
        zvtest::ordneGleicheZu(m, {"CALL", "QSO_DATE", "TIME_ON", "FREQ", "MODE", "RST_SENT", "RST_RCVD"});
        m.keinCheck = true;
        return true;
    });
    w->btnadifimport->Click();
    InstalliereAdifImportDialog({});
    QApplication::processEvents();
    zv::seams::install(&zvtest::messages());
    ASSERT_EQ(alle.seen.size(), 1u); // the import's notice
    EXPECT_EQ(alle.seen[0].text, "1 record imported");
    EXPECT_EQ(log(), "1 DL9ZZ;2 G4CC;3 F5DD;4 DL2XYZ;5 ZZ1AA;");
    gleich("after the import");
    k.reset();
}

// The QSO list window's scroll bar shows where the list stands, as the log list's does: a
// list whose rows all fit shows a thumb that fills nearly all the bar, from near its top
// (so also after a deletion, on the row after the deleted one); a longer list on its last
// row shows a short thumb at the end of the bar, on its first row one at the top.
TEST_F(LogListeFenster, TheQsoListWindowsScrollBarShowsWhereTheListStands) {
    // The thumb's top and bottom as parts of the bar's track (0 the top, 1 the bottom).
    struct Daumen {
        double oben, unten;
    };
    auto daumen = [](TScrollBar* bar) {
        auto* q = static_cast<QScrollBar*>(bar->Widget());
        QStyleOptionSlider o;
        o.initFrom(q);
        o.subControls = QStyle::SC_All;
        o.orientation = q->orientation();
        o.minimum = q->minimum();
        o.maximum = q->maximum();
        o.sliderPosition = q->sliderPosition();
        o.sliderValue = q->value();
        o.singleStep = q->singleStep();
        o.pageStep = q->pageStep();
        const QRect rille = q->style()->subControlRect(QStyle::CC_ScrollBar, &o, QStyle::SC_ScrollBarGroove, q);
        const QRect griff = q->style()->subControlRect(QStyle::CC_ScrollBar, &o, QStyle::SC_ScrollBarSlider, q);
        const double h = std::max(rille.height(), 1);
        return Daumen{(griff.top() - rille.top()) / h, (griff.bottom() + 1 - rille.top()) / h};
    };
    struct Fall {
        const char* wie;
        int qsos;
        std::int32_t loeschen; // the row deleted from the QSO list window first (0: none)
        std::int32_t auf;      // the row the list then stands on (0: as it opens, on its last)
    };
    const Fall faelle[] = {
        {"4 QSOs", 4, 0, 0},
        {"4 QSOs, the second deleted", 4, 2, 0},
        {"60 QSOs on the last", 60, 0, 0},
        {"60 QSOs on the first", 60, 0, 1},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.wie);
        oeffneFenster();
        std::vector<std::string> calls;
        for (int i = 0; i < f.qsos; ++i) calls.push_back("DL" + std::to_string(i + 1) + "AA");
        fuelle(calls);
        auto k = CreateForm<TKorrekturstd>(w.get(), 0, engine().aktBand, engine(), w->KorrekturAnbindung());
        k->Show();
        QApplication::processEvents();
        TzvMouseDBGrid* g = k->Brow->BrowDBGridCtrl->BrowGridDB;
        TScrollBar* bar = k->Brow->VertScrollBar_;
        ASSERT_TRUE(bar->Visible());
        if (f.loeschen > 0) {
            k->Brow->SetAndUpdateBrowser(f.loeschen, eBrowRefExakt, true);
            g->Widget()->setFocus();
            zvtest::messages().expect(MessageKind::Warning);
            zvtest::messages().expect(MessageKind::Question, true);
            QTest::keyClick(g->Widget(), Qt::Key_Delete);
            QApplication::processEvents();
            EXPECT_TRUE(zvtest::messages().allUsed());
        }
        if (f.auf > 0) k->Brow->SetAndUpdateBrowser(f.auf, eBrowRefExakt, true);
        QApplication::processEvents();
        const int zeilen = g->DataSet()->RecordCount();
        const bool alleSichtbar = zeilen <= g->PageRecords();
        const Daumen d = daumen(bar);
        if (alleSichtbar) {
            EXPECT_LT(d.oben, 0.25) << d.oben << ".." << d.unten;
            EXPECT_GT(d.unten - d.oben, 0.75) << d.oben << ".." << d.unten;
        } else if (f.auf == 1) {
            EXPECT_DOUBLE_EQ(d.oben, 0.0);
            EXPECT_LT(d.unten, 0.75);
        } else {
            EXPECT_DOUBLE_EQ(d.unten, 1.0) << d.oben;
            EXPECT_GT(d.oben, 0.25);
        }
        EXPECT_EQ(alleSichtbar, f.qsos == 4) << zeilen << " rows, a page of " << g->PageRecords();
        if (const char* ordner = std::getenv("ZV_KEEP_QSOLISTE_BAR_PNG"))
            k->Widget()->grab().save(QString::fromUtf8(ordner) + QStringLiteral("/qsoliste_%1_%2_%3.png")
                                                                    .arg(f.qsos)
                                                                    .arg(f.loeschen)
                                                                    .arg(f.auf));
        k.reset();
        w.reset();
        SQLiteDriverListe().SchliesseConnections(false);
    }
}

// Every button of the two upper rows takes no focus when clicked: after a click in the call
// field and a click on the button (the window it opens closed again), a call typed goes
// into the call field, or, where the button's action moves the focus, into the action's
// own control (the mode list, the log list). The hidden second row and "Contest beenden"
// are made the same way.
TEST_F(LogListeFenster, AClickOnAnUpperButtonLeavesTheTypingWhereItWas) {
    zvtest::Watchdog wache;
    oeffneFenster();
    fuelle({"DL1AA", "OK1BB"});
    QApplication::setActiveWindow(w->Widget());
    // A one-mode contest hides the mode button; shown here, as with more.
    w->btnModea->SetVisible(true);
    int hilfe = 0;
    const THelpHook hilfeVorher = HelpHook();
    SetHelpHook([&hilfe](int) { ++hilfe; });
    enum class Ziel { Call, Modeliste, Logliste };
    struct Fall {
        const char* knopf;
        int fenster; // the windows it opens one after the other, each closed with Esc
        Ziel ziel;
    };
    const Fall faelle[] = {
        {"btnSpeicherna", 0, Ziel::Call},  {"btnModea", 0, Ziel::Modeliste},
        {"btnCallsuchea", 2, Ziel::Call},  {"btnKorrektura", 1, Ziel::Call},
        {"btnauswertunga", 1, Ziel::Call}, {"btnCleara", 0, Ziel::Call},
        {"btnListea", 0, Ziel::Logliste},  {"btnNotiza", 1, Ziel::Call},
        {"btncat", 0, Ziel::Call},         {"btnHilfea", 0, Ziel::Call},
        {"btnNameqtha", 0, Ziel::Call},    {"btnSchriftkleina", 0, Ziel::Call},
        {"btnSchriftgrossa", 0, Ziel::Call}, {"btnSchrifteinstellunga", 1, Ziel::Call},
    };
    // The buttons the upper row shows, each one of the table.
    std::vector<TzvBitBtn*> gezeigt;
    std::function<void(TWinControl*)> sammle = [&](TWinControl* p) {
        for (int i = 0; i < p->ControlCount(); ++i) {
            TControl* c = p->Controls(i);
            if (!c->Visible()) continue;
            if (auto* b = dynamic_cast<TzvBitBtn*>(c)) gezeigt.push_back(b);
            else if (auto* u = dynamic_cast<TWinControl*>(c)) sammle(u);
        }
    };
    sammle(w->panelButtonsa);
    for (TzvBitBtn* b : gezeigt)
        EXPECT_TRUE(std::any_of(std::begin(faelle), std::end(faelle), [b](const Fall& f) { return b->Name() == f.knopf; }))
            << b->Name() << " is not in the table";
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.knopf);
        auto* b = dynamic_cast<TzvBitBtn*>(w->FindComponent(f.knopf));
        ASSERT_NE(b, nullptr);
        // Shown by some kinds only.
        if (!b->Visible()) continue;
        ASSERT_TRUE(b->Enabled());
        w->btnClearaClick();
        QApplication::processEvents();
        QTest::mouseClick(w->eCall->Widget(), Qt::LeftButton);
        QApplication::processEvents();
        ASSERT_TRUE(w->eCall->Focused());
        if (f.fenster == 1) zvtest::whenModal([](QWidget* m) { zvtest::pressKey(m, Qt::Key_Escape); });
        if (f.fenster == 2)
            zvtest::whenModal([](QWidget* m) {
                zvtest::whenModal([](QWidget* n) { zvtest::pressKey(n, Qt::Key_Escape); }, m);
                zvtest::pressKey(m, Qt::Key_Escape);
            });
        QTest::mouseClick(b->Widget(), Qt::LeftButton);
        QApplication::processEvents();
        // The window active again after a window it opened (the desktop's doing).
        QApplication::setActiveWindow(w->Widget());
        QApplication::processEvents();
        QWidget* fokus = w->Widget()->focusWidget();
        EXPECT_NE(fokus, b->Widget());
        ASSERT_NE(fokus, nullptr);
        QTest::keyClicks(fokus, QStringLiteral("DL7AB"));
        QApplication::processEvents();
        switch (f.ziel) {
        case Ziel::Call:
            EXPECT_EQ(fokus, w->eCall->Widget());
            EXPECT_EQ(engine().modell.text(TFeld::eCall), "DL7AB");
            break;
        case Ziel::Modeliste:
            EXPECT_EQ(fokus, w->listmode->Widget());
            EXPECT_EQ(engine().modell.text(TFeld::eCall), "");
            break;
        case Ziel::Logliste:
            EXPECT_EQ(fokus, grid());
            EXPECT_EQ(engine().modell.text(TFeld::eCall), "");
            break;
        }
    }
    EXPECT_EQ(hilfe, 1);
    SetHelpHook(hilfeVorher);
    // The second row, shown in another layout, and "Contest beenden" take no focus either.
    std::vector<TzvBitBtn*> andere;
    std::swap(gezeigt, andere);
    sammle(w->panelButtonsb);
    gezeigt.push_back(w->btnbeenden2);
    EXPECT_GE(gezeigt.size(), 10u);
    for (TzvBitBtn* b : gezeigt) EXPECT_EQ(b->Widget()->focusPolicy(), Qt::NoFocus) << b->Name();
}

TEST_F(LogListeFenster, TheKeyTable) {
    oeffneFenster();
    std::vector<std::string> geklickt;
    for (TzvBitBtn* b : {w->btnCleara, w->btnCallsuchea, w->btnListea, w->btnNotiza, w->btnModea, w->btnBanda,
                         w->btnKorrektura})
        b->OnClick = [&geklickt](TComponent* s) { geklickt.push_back(s->Name()); };
    // A one-band, one-mode contest hides the band and mode buttons; shown here, as with more.
    w->btnBanda->SetVisible(true);
    w->btnModea->SetVisible(true);
    const TShiftState ohne{}, alt{false, true, false}, strg{false, false, true}, umsch{true, false, false};
    struct Fall {
        std::uint16_t key;
        TShiftState shift;
        const char* knopf; // "": none
        bool verbraucht;
    };
    const Fall faelle[] = {
        {0x1B, ohne, "btnCleara", true},      {0x72, ohne, "", true},
        {0x73, ohne, "btnCallsuchea", true},  {0x74, ohne, "btnListea", true},
        {0x75, ohne, "btnNotiza", true},      {0x76, ohne, "btnModea", true},
        {0x77, ohne, "btnBanda", true},       {0x78, ohne, "", true}, // Name/QTH hidden
        {0x79, ohne, "", false},              {0x7A, ohne, "", false}, // F11 in kind 'j'
        {0x7B, ohne, "btnKorrektura", true},  {0x70, ohne, "", false},
        {'A', ohne, "", false},               {0x72, alt, "", true},
        {0x73, alt, "btnCallsuchea", true},   {0x74, alt, "btnListea", true},
        {0x77, alt, "btnBanda", true},        {0x79, alt, "", false},
        {0x7A, alt, "", false},               {0x7B, alt, "btnKorrektura", true},
        {'W', alt, "btnKorrektura", true},    {0x1B, alt, "", false},
        {0x74, strg, "", false},              {0x73, umsch, "", false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(testing::Message() << "key " << f.key << (f.shift.alt ? " alt" : "") << (f.shift.ctrl ? " ctrl" : "")
                                        << (f.shift.shift ? " shift" : ""));
        geklickt.clear();
        std::uint16_t k = f.key;
        w->FormKeyDown(k, f.shift);
        EXPECT_EQ(k == 0, f.verbraucht);
        EXPECT_EQ(geklickt, *f.knopf ? std::vector<std::string>{f.knopf} : std::vector<std::string>{});
    }

    // Through the window: F5 never reaches the call field, F10 does and stores nothing.
    std::vector<std::uint16_t> imFeld;
    w->eCall->OnKeyDown = [&imFeld](TComponent*, std::uint16_t& k, TShiftState) {
        if (k != 0x12) imFeld.push_back(k); // the Alt key itself
    };
    w->eCall->SetFocus();
    QApplication::processEvents();
    const std::size_t vorher = qsos().size();
    QTest::keyClick(w->eCall->Widget(), Qt::Key_F5);
    QTest::keyClick(w->eCall->Widget(), Qt::Key_F10);
    QTest::keyClick(w->eCall->Widget(), Qt::Key_F10, Qt::AltModifier);
    EXPECT_EQ(imFeld, (std::vector<std::uint16_t>{0x79, 0x79}));
    EXPECT_EQ(qsos().size(), vorher);

    // Alt+Q toggles the QSL-sent flag: a yes-letter gives 'N', anything else 'Y'.
    for (const auto& [vor, nach] : std::vector<std::pair<char, char>>{{'n', 'Y'}, {' ', 'Y'}, {'y', 'N'}, {'J', 'N'}}) {
        engine().aktqsls = vor;
        std::uint16_t k = 'Q';
        w->FormKeyDown(k, alt);
        EXPECT_EQ(k, 'Q');
        EXPECT_EQ(engine().aktqsls, nach);
    }

    // Alt+keypad 1..3 focus the received exchange fields that are shown.
    engine().modell.feld(TFeld::eRSTr2).visible = true;
    engine().modell.feld(TFeld::eRSTr3).visible = false;
    w->eRSTr2->SetVisible(true);
    w->eRSTr3->SetVisible(false);
    for (const auto& [taste, feld] : std::vector<std::pair<std::uint16_t, TzvEdit*>>{{0x61, w->eRSTr2}, {0x62, w->eRSTr2}}) {
        std::uint16_t k = taste;
        w->FormKeyDown(k, alt);
        QApplication::processEvents();
        EXPECT_TRUE(feld->Focused());
        EXPECT_NE(k, 0);
    }

    // Esc with the band list open only closes the list; a second Esc clears.
    geklickt.clear();
    engine().modell.listband.visible = true;
    w->ZeigeModus();
    std::uint16_t esc = 0x1B;
    w->FormKeyDown(esc, ohne);
    EXPECT_FALSE(w->listband->Visible());
    EXPECT_TRUE(geklickt.empty());
    esc = 0x1B;
    w->FormKeyDown(esc, ohne);
    EXPECT_EQ(geklickt, std::vector<std::string>{"btnCleara"});
}

namespace {

// The outermost lines of a button as the screen shows it (its edges), without drawing it
// anew.
std::vector<QRgb> raender(QWidget* knopf) {
    QApplication::processEvents();
    const QPoint p = knopf->mapTo(knopf->window(), QPoint(0, 0));
    const QImage bild =
        knopf->screen()->grabWindow(knopf->window()->winId(), p.x(), p.y(), knopf->width(), knopf->height()).toImage();
    std::vector<QRgb> r;
    for (int x = 0; x < bild.width(); ++x) r.insert(r.end(), {bild.pixel(x, 0), bild.pixel(x, bild.height() - 1)});
    for (int y = 0; y < bild.height(); ++y) r.insert(r.end(), {bild.pixel(0, y), bild.pixel(bild.width() - 1, y)});
    return r;
}

} // namespace

// Note and Mode clicked straight from a call field whose leaving warns (a call logged
// before): the click itself does not leave the field. One click on Note opens the note
// once (closed again with the mouse) and nothing warns: the call stays typed. Mode puts
// the focus in its list, which leaves the field: that warns once, and Mode does nothing
// more. Afterwards the button is drawn up again, without the pressed or the hover edge,
// as before the click.
TEST_F(LogListeFenster, NoteOrModeClickedFromACallFieldThatWouldWarnActsOnceWithoutLeavingIt) {
    TToolsContestFenster werkzeuge;
    InstalliereContestFenster(&werkzeuge);
    zvtest::Watchdog wache;
    for (const bool notiz : {true, false}) {
        SCOPED_TRACE(notiz ? "Note" : "Mode");
        w.reset();
        oeffneFenster();
        fuelle({"DL1ABC"});
        QApplication::setActiveWindow(w->Widget());
        TzvBitBtn* b = notiz ? w->btnNotiza : w->btnModea;
        if (!notiz) b->SetVisible(true); // a one-mode contest hides it
        QWidget* knopf = b->Widget();
        const std::vector<QRgb> inRuhe = raender(knopf);
        w->eCall->SetFocus();
        QApplication::processEvents();
        QTest::keyClicks(w->eCall->Widget(), QStringLiteral("DL1ABC"));
        QWindow* fensterGriff = w->Widget()->windowHandle();
        const QPoint stelle = knopf->mapTo(w->Widget(), knopf->rect().center());
        QTest::mouseMove(fensterGriff, stelle);
        int notizGezeigt = 0;
        if (!notiz) zvtest::messages().expect(MessageKind::Warning, false, "DL1ABC");
        if (notiz)
            zvtest::whenModal([&](QWidget* memo) {
                ++notizGezeigt;
                QWidget* abbrechen = zvtest::child<QWidget>(memo, "btnAbbrechen");
                QTest::mouseMove(abbrechen);
                QTest::mouseClick(abbrechen, Qt::LeftButton);
            });
        QTest::mouseClick(fensterGriff, Qt::LeftButton, Qt::NoModifier, stelle);
        QApplication::processEvents();
        EXPECT_TRUE(zvtest::messages().allUsed());
        EXPECT_EQ(notizGezeigt, notiz ? 1 : 0);
        EXPECT_FALSE(w->listmode->Visible());
        EXPECT_EQ(engine().modell.text(TFeld::eCall), notiz ? "DL1ABC" : "");
        zvtest::messages().clear();
        QTest::mouseMove(fensterGriff, w->eCall->Widget()->mapTo(w->Widget(), QPoint(2, 2)));
        QApplication::processEvents();
        EXPECT_FALSE(static_cast<QAbstractButton*>(knopf)->isDown());
        EXPECT_FALSE(knopf->underMouse());
        EXPECT_TRUE(raender(knopf) == inRuhe);
    }
    InstalliereContestFenster(nullptr);
}

namespace {

// Three QSOs stored in an order of their own, whose running numbers, calls and band
// numbers give three more orders: by running number 1 2 3, by call 3 1 2, by band number
// 2 1 3, as stored 2 3 1.
struct LogListenReihenfolge : LogListeFenster {
    void SetUp() override {
        LogListeFenster::SetUp();
        oeffneFenster();
        const struct {
            const char* call;
            std::int32_t nr, bandNr;
        } log[] = {{"CC1C", 2, 1}, {"AA1A", 3, 3}, {"BB1B", 1, 2}};
        for (const auto& l : log) {
            TContLog q{};
            q.CALL = l.call;
            q.wagNummer = l.nr;
            q.wagBandNrIntern = l.bandNr;
            q.Datum = k15Jun2024;
            q.Zeit = 10 * 3600 + l.nr * 60;
            q.Mode = "SSB";
            q.Bandcode = engine().aktBand;
            speichereDirekt(q);
        }
        w->Brow->SetAndUpdateBrowser(0, eBrowRefErste, true);
    }
    // The running numbers the open list shows, top to bottom.
    std::string nummern() {
        auto* k = dynamic_cast<TKorrekturstd*>(w->FindComponent("Korrekturstd"));
        if (!k) return "no list";
        TzvMouseDBGrid* g = k->Brow->BrowDBGridCtrl->BrowGridDB;
        TDataSet* ds = g->DataSet();
        if (!ds) return "no rows";
        // The number column as the grid shows it (a calculated column of the log window).
        int f = -1;
        for (const auto& c : g->Columns)
            if (c.Title == "Nr" || c.Title == "No") f = ds->FieldIndex(c.FieldName);
        if (f < 0) return "no number column";
        std::string s;
        for (int z = 1; z <= ds->RecordCount(); ++z) s += (s.empty() ? "" : " ") + ToStrings::trim(ds->FieldText(z, f));
        return s;
    }
    // Clicks a button of the log window; `davor` works the window the list asks first
    // (none: nullptr). Answers the running numbers the list showed; the list is closed
    // with Esc.
    std::string oeffne(TzvBitBtn* knopf, std::function<void(QWidget*)> davor) {
        std::string gezeigt = "no list shown";
        auto liste = [this, &gezeigt](QWidget* l) {
            EXPECT_EQ(l->objectName(), QStringLiteral("Korrekturstd"));
            gezeigt = nummern();
            zvtest::pressKey(l, Qt::Key_Escape);
        };
        if (davor) {
            zvtest::whenModal([&](QWidget* frage) {
                zvtest::whenModal(liste, frage);
                davor(frage);
            });
        } else {
            zvtest::whenModal(liste);
        }
        knopf->Click();
        QApplication::processEvents();
        return gezeigt;
    }
};

} // namespace

// Each list opens in its own order whatever the list before it left behind: the
// correction list by running number, the band log by band number, the call search by
// call, cancelled or searched.
TEST_F(LogListenReihenfolge, EachListOpensInItsOwnOrderWhateverTheOneBeforeLeft) {
    zvtest::Watchdog wache;
    const auto esc = [](QWidget* f) { zvtest::pressKey(f, Qt::Key_Escape); };
    const auto suche = [](QWidget* f) {
        QTest::keyClicks(f->findChild<QWidget*>(QStringLiteral("eSuche")), QStringLiteral("BB1B"));
        QTest::mouseClick(f->findChild<QWidget*>(QStringLiteral("btnendeho4")), Qt::LeftButton);
    };
    const auto band = [](QWidget* f) { zvtest::pressKey(f, Qt::Key_Return); };
    struct Schritt {
        const char* was;
        TzvBitBtn* knopf;
        std::function<void(QWidget*)> davor;
        const char* nummern;
    };
    const Schritt schritte[] = {
        {"call search, cancelled", w->btnCallsuchea, esc, "3 1 2"},
        {"correction list", w->btnKorrektura, nullptr, "1 2 3"},
        {"correction list again", w->btnKorrektura, nullptr, "1 2 3"},
        {"call search, cancelled", w->btnCallsuchea, esc, "3 1 2"},
        {"band log", w->btnBandliste, band, "2 1 3"},
        {"call search for BB1B", w->btnCallsuchea, suche, "1"},
        {"correction list", w->btnKorrektura, nullptr, "1 2 3"},
        {"call search for BB1B", w->btnCallsuchea, suche, "1"},
        {"band log", w->btnBandliste, band, "2 1 3"},
        {"call search, cancelled", w->btnCallsuchea, esc, "3 1 2"},
        {"band log", w->btnBandliste, band, "2 1 3"},
        {"correction list", w->btnKorrektura, nullptr, "1 2 3"},
    };
    int n = 0;
    for (const Schritt& s : schritte) {
        SCOPED_TRACE(testing::Message() << "step " << ++n << ": " << s.was);
        EXPECT_EQ(oeffne(s.knopf, s.davor), s.nummern);
    }
}

// The note opens with the caret at the end of its new dated line, so what is typed
// follows the line's " > "; OK writes it there. A note file that cannot be written: the
// editor still opens with the new line on top of the notes, OK tells the user once and
// keeps the editor open with what was typed, and the file stays as it was.
TEST_F(LogListeFenster, TheNoteIsTypedAfterItsDatedLineAndAFailedWriteKeepsTheText) {
    TToolsContestFenster werkzeuge;
    InstalliereContestFenster(&werkzeuge);
    zvtest::Watchdog wache;
    oeffneFenster();
    const std::string datei = TContLogAlleFenster::NotizDatei(kopf->getRecKopf().Name.str());
    const std::string stempel = "2024-06-15 12:00            > ";
    auto lies = [&datei] {
        std::ifstream f(zv::paths::toFs(datei), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(f), {});
    };
    zvtest::whenModal([&](QWidget* memo) {
        auto* e = zvtest::child<QPlainTextEdit>(memo, "richedit1");
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->textCursor().blockNumber(), 0);
        EXPECT_EQ(e->textCursor().positionInBlock(), static_cast<int>(stempel.size()));
        QTest::keyClicks(memo->focusWidget(), QStringLiteral("first note"));
        QTest::mouseClick(zvtest::child<QWidget>(memo, "btnEndevo4"), Qt::LeftButton);
    });
    w->btnNotiza->Click();
    QApplication::processEvents();
    EXPECT_EQ(lies(), stempel + "first note\r\n");

    // The file cannot be written now.
    zv::files::setWriteFunction([](int, const char*, std::size_t) -> long {
        errno = EACCES;
        return -1;
    });
    zvtest::messages().expect(MessageKind::Error, false, datei);
    zvtest::whenModal([&](QWidget* memo) {
        auto* e = zvtest::child<QPlainTextEdit>(memo, "richedit1");
        ASSERT_NE(e, nullptr);
        EXPECT_TRUE(e->toPlainText().startsWith(QString::fromStdString(stempel + "\n" + stempel + "first note\n")))
            << e->toPlainText().toStdString();
        QTest::keyClicks(memo->focusWidget(), QStringLiteral("second"));
        QTest::mouseClick(zvtest::child<QWidget>(memo, "btnEndevo4"), Qt::LeftButton);
        EXPECT_TRUE(memo->isVisible());
        EXPECT_TRUE(e->toPlainText().startsWith(QString::fromStdString(stempel + "second\n" + stempel + "first note\n")))
            << e->toPlainText().toStdString();
        QTest::mouseClick(zvtest::child<QWidget>(memo, "btnAbbrechen"), Qt::LeftButton);
    });
    w->btnNotiza->Click();
    QApplication::processEvents();
    zv::files::setWriteFunction(nullptr);
    EXPECT_EQ(lies(), stempel + "first note\r\n");
    InstalliereContestFenster(nullptr);
}

// The buttons under the list go together with the mode, also when the delete button that
// held the focus is disabled by the entry reset after its deletion: after a deletion from
// the list (by the Delete key or the button) the entry is reset and the window is in
// entry mode, every button disabled and the caption navy; back in the list every button
// is enabled again and acts.
TEST_F(LogListeFenster, AfterADeletionTheListButtonsGoTogetherAndEachActsBackInTheList) {
    zvtest::Watchdog wache;
    const zv::vcl::TColor rot = clRed, navy = 0x800000;
    for (const bool knopf : {true, false}) {
        SCOPED_TRACE(knopf ? "delete button" : "Delete key");
        oeffneFenster();
        fuelle({"DL1AA", "OK1BB", "G4CC"});
        waehle(2);
        ASSERT_TRUE(listenModus());
        zvtest::messages().expect(MessageKind::Warning);
        zvtest::messages().expect(MessageKind::Question, true, "OK1BB ?");
        if (knopf) QTest::mouseClick(w->btnLoeschen->Widget(), Qt::LeftButton);
        else QTest::keyClick(grid(), Qt::Key_Delete);
        QApplication::processEvents();
        ASSERT_TRUE(zvtest::messages().allUsed());
        EXPECT_EQ(calls(), "1 DL1AA;2 G4CC;");
        EXPECT_FALSE(listenModus());
        EXPECT_TRUE(w->eCall->Focused());
        EXPECT_EQ(w->PanelDXOben->Color(), navy);
        for (TzvBitBtn* b : {w->btnAendern, w->btnLoeschen, w->btnBandliste}) EXPECT_FALSE(b->Enabled()) << b->Name();

        // Back in the list (F5): all enabled, and each acts when clicked.
        QTest::keyClick(w->eCall->Widget(), Qt::Key_F5);
        QApplication::processEvents();
        EXPECT_TRUE(listenModus());
        EXPECT_EQ(w->PanelDXOben->Color(), rot);
        for (TzvBitBtn* b : {w->btnAendern, w->btnLoeschen, w->btnBandliste}) {
            SCOPED_TRACE(b->Name());
            w->btnListeaClick();
            waehle(1);
            ASSERT_TRUE(listenModus());
            for (TzvBitBtn* a : {w->btnAendern, w->btnLoeschen, w->btnBandliste}) EXPECT_TRUE(a->Enabled()) << a->Name();
            std::vector<QString> fenster;
            const auto schliesse = [&fenster](QWidget* f) {
                fenster.push_back(f->objectName());
                zvtest::pressKey(f, Qt::Key_Escape);
            };
            if (b == w->btnLoeschen) {
                zvtest::messages().expect(MessageKind::Warning);
                zvtest::messages().expect(MessageKind::Question, false);
            } else if (b == w->btnBandliste) {
                // The band log asks first, then shows the list.
                zvtest::whenModal([&](QWidget* frage) {
                    zvtest::whenModal(schliesse, frage);
                    zvtest::pressKey(frage, Qt::Key_Return);
                });
            } else {
                zvtest::whenModal(schliesse);
            }
            QTest::mouseClick(b->Widget(), Qt::LeftButton);
            QApplication::processEvents();
            if (b == w->btnLoeschen) {
                EXPECT_TRUE(zvtest::messages().allUsed());
            } else {
                EXPECT_EQ(fenster.size(), 1u);
            }
            if (b == w->btnBandliste && !fenster.empty()) {
                EXPECT_EQ(fenster[0], QStringLiteral("Korrekturstd"));
            }
            zvtest::messages().clear();
        }
        w.reset();
        SQLiteDriverListe().SchliesseConnections(false);
    }
}

// Every column of the list shows its longest value whole: the serial, a call as long as
// the call field takes, the contest's longest mode ("FSK441"), the widest band as the band
// table writes it, date and time, the contest's whole exchanges, multipliers, the highest points and a
// sprint QSO's four digits, the QSL marks, name, QTH and frequency, a band change's line;
// with the list font of the layout and a larger one (the points in tenths of kind 'R': LogListe.LongestValuesOfEachColumnCoverItsCells).
TEST_F(LogListeFenster, EveryColumnIsWideEnoughForTheLongestValueOfItsKind) {
    struct Zurueck {
        ToSetupLayout alt = *Setups().getLayout();
        ~Zurueck() { Setups().setLayout(alt); }
    } zurueck;
    struct Fall {
        char typ;
        int groesse;
        const char* punkte; // the highest points as the list writes them
    };
    for (const Fall& f : {Fall{'j', 0, "65535"}, Fall{'j', 14, "65535"}}) {
        SCOPED_TRACE(std::string(1, f.typ) + " " + std::to_string(f.groesse));
        ToSetupLayout l = zurueck.alt;
        if (f.groesse) l.FontSize = f.groesse;
        Setups().setLayout(l);
        oeffneFenster(f.typ);
        ASSERT_NE(std::find(engine().modell.listmode.items.begin(), engine().modell.listmode.items.end(), "FSK441"),
                  engine().modell.listmode.items.end());
        TStringGrid* g = w->Brow->BrowStringGridCtrl->BrowGridIsam;
        TCanvas& cv = g->Canvas();
        cv.Font = g->Font();
        const char band = apptest::BreitestesBand([&cv](const std::string& s) { return cv.TextWidth(s); });
        // The sprint exchanges report and locator: nine characters each way.
        for (const TContLog& q : apptest::LaengsteQSOs(k15Jun2024, band, 9, 9)) speichereDirekt(q);
        w->Brow->SetAndUpdateBrowser(0, eBrowRefErste, true);
        w->Brow->SchreibeSeite();
        cv.Font = g->Font();
        std::string alle;
        for (int row = g->FixedRows(); row < g->RowCount(); ++row)
            for (int c = g->FixedCols(); c < g->ColCount(); ++c) {
                const std::string zelle = g->Cells(c, row);
                alle += zelle + ";";
                // The text starts 2 pixels in and is cut 2 pixels before the right edge.
                EXPECT_GE(g->ColWidths(c), cv.TextWidth(zelle) + 4)
                    << "column " << c << " \"" << zelle << "\" under \"" << g->Cells(c, 0) << "\"";
            }
        for (const std::string& wert : {std::string(" ") + f.punkte, std::string(" 1480"), std::string(" FSK441"),
                                        " " + Baender().Code2BandName(band, false)})
            EXPECT_NE(alle.find(wert + ";"), std::string::npos) << wert << " in " << alle;
        // ZV_KEEP_LIST_PNG names a folder for pictures of the list at 800 x 600 and 1280 x 800.
        if (const char* ordner = std::getenv("ZV_KEEP_LIST_PNG"))
            for (const auto& [b, h] : {std::pair{800, 600}, std::pair{1280, 800}}) {
                w->SetBounds(0, 0, b, h);
                QApplication::processEvents();
                w->Widget()->grab().save(QString::fromUtf8(ordner) + QStringLiteral("/columns_%1_%2_%3_%4.png")
                                                                         .arg(QChar::fromLatin1(f.typ))
                                                                         .arg(f.groesse)
                                                                         .arg(b)
                                                                         .arg(GlobDeutsch));
            }
        w.reset();
        SQLiteDriverListe().SchliesseConnections(false);
    }
}
