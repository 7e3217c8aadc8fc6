// A kind-'j' sprint logged as a user does it: the main window's new-logbook road opens the
// log window, three QSOs are typed, a duplicate refused, the list entered with F5 and the
// middle QSO deleted; closed and opened again, the window shows the same log.
#include "app/contestlogstd.h"
#include "app/programmfenster.h"
#include "mainwindow_fixture.h"
#include "base/strings.h"
#include "reference/bands.h"
#include "store/setupload.h"
#include "support/modal_driver.h"

#include <QTest>
#include <QWidget>

#include <cstdlib>

using namespace apptest;
using namespace zv::vcl;
using zv::seams::MessageKind;

namespace {

struct SprintTest : HauptFensterTest {
    TProgrammFenster pf;

    void SetUp() override {
        HauptFensterTest::SetUp();
        // The own locator stored in the settings the program loads at its start.
        Setups().getEigDaten()->EigLoc = "JO31MF";
        ASSERT_TRUE(SpeichereSetups(false));
        TdbPrefix db(ePrefix, eTreiberSQLite);
        FuellePrefixTabelle(db, {"DL;DL;;14;28;EU;Fed. Rep. of Germany;DL;JO50;;;;;;;;;;230;;;1;;;;;H;",
                                 "G;G;;14;27;EU;England;G;IO91;;;;;;;;;;223;;;0;;;;;H;",
                                 "OE;OE;;15;28;EU;Austria;OE;JN78;;;;;;;;;;206;;;1;;;;;H;"});
        InstalliereContestFenster(&pf);
    }

    static TContestLogStd& w() { return *ContestLogStd; }
    static TzvEdit* fokus() {
        for (std::size_t i = 0; i < kAnzahlFelder; ++i)
            if (TzvEdit* e = w().FeldEdit(static_cast<TFeld>(i)); e->Focused()) return e;
        return nullptr;
    }
    static void tippe(const char* text) {
        TzvEdit* e = fokus();
        ASSERT_NE(e, nullptr);
        QTest::keyClicks(e->Widget(), QString::fromLatin1(text));
        QTest::keyClick(e->Widget(), Qt::Key_Return);
    }
    static std::string label(const char* name) {
        TLabel* l = w().LabelNamens(name);
        return l ? l->Caption() : std::string("(none)");
    }
    // The calls in the list's rows, top to bottom.
    static std::vector<std::string> listenCalls() {
        w().Brow->SchreibeSeite();
        auto* g = w().Brow->BrowStringGridCtrl->BrowGridIsam;
        std::vector<std::string> r;
        for (int row = g->FixedRows(); row < g->RowCount(); ++row) {
            std::string z;
            for (int c = g->FixedCols(); c < g->ColCount(); ++c) z += g->Cells(c, row) + "|";
            for (const char* call : {"DL1ABC", "G4ABC", "OE1XYZ"})
                if (z.find(call) != std::string::npos) r.emplace_back(call);
        }
        return r;
    }
    // Number, call and points of every stored QSO in number order.
    static std::string log() {
        TdbContest t(enumContest::eContestQSO, w().LogNr, eTreiberSQLite);
        std::string s;
        for (bool ok = t.Erste(4, eDBLimitAll); ok; ok = t.Naechste(true, true)) {
            const TContLog q = t.getRecQSO();
            s += std::to_string(q.Nummer) + " " + q.CALL.str() + " " + std::to_string(q.Pkt) + ";";
        }
        return s;
    }
    // The side table's QSOs and points on the current band.
    static std::pair<std::string, std::string> bandZeile() {
        const std::string band = Baender().Code2BandName(w().ctrl->aktBand, false);
        for (int i = 1; i <= 7; ++i) {
            const std::string n = std::to_string(i);
            if (label(("lQSO" + n).c_str()) == band)
                return {ToStrings::_TrimSpaces(label(("leQSO" + n).c_str())),
                        ToStrings::_TrimSpaces(label(("lePunkte" + n).c_str()))};
        }
        return {};
    }
};

} // namespace

TEST_F(SprintTest, LoggedScoredCorrectedAndOpenedAgain) {
    bool gelaufen = false;
    auto imLogFenster = [&] {
        zvtest::whenModal([&](QWidget*) {
            ASSERT_NE(ContestLogStd, nullptr);
            // A window of a usual screen size (the main window of the test is small).
            w().SetBounds(0, 0, 1280, 1000);
            QApplication::setActiveWindow(w().Widget());
            w().eCall->SetFocus();
            QApplication::processEvents();
            tippe("DL1ABC");
            tippe("JO62QM");
            tippe("G4ABC");
            tippe("IO91WM");
            tippe("OE1XYZ");
            tippe("JN88EF");
            EXPECT_EQ(log(), "1 DL1ABC 457;2 G4ABC 498;3 OE1XYZ 748;");

            // The same station again: the warning, nothing stored, the entry empty.
            zvtest::messages().expect(MessageKind::Warning);
            tippe("DL1ABC");
            EXPECT_TRUE(zvtest::messages().allUsed());
            EXPECT_EQ(log(), "1 DL1ABC 457;2 G4ABC 498;3 OE1XYZ 748;");
            EXPECT_EQ(w().ctrl->modell.text(TFeld::eCall), "");
            EXPECT_EQ(fokus(), w().eCall);

            EXPECT_EQ(listenCalls(), (std::vector<std::string>{"DL1ABC", "G4ABC", "OE1XYZ"}));
            EXPECT_EQ(bandZeile(), (std::pair<std::string, std::string>{"3", "1703"}));
            EXPECT_EQ(label("Label28"), "3 QSO");
            EXPECT_EQ(label("Label21").substr(0, 4), "1703");
            EXPECT_EQ(label("lNummer"), "4");

            // F5: the list, caption red; Up to G4ABC; Delete, the warning and Yes.
            QTest::keyClick(w().eCall->Widget(), Qt::Key_F5);
            QApplication::processEvents();
            QWidget* grid = w().Brow->getBrowGrid()->Widget();
            EXPECT_TRUE(grid->hasFocus());
            EXPECT_EQ(w().PanelDXOben->Color(), clRed);
            QTest::keyClick(grid, Qt::Key_Up);
            zvtest::messages().expect(MessageKind::Warning);
            zvtest::messages().expect(MessageKind::Question, true, "G4ABC ?");
            QTest::keyClick(grid, Qt::Key_Delete);
            QApplication::processEvents();
            EXPECT_TRUE(zvtest::messages().allUsed());
            EXPECT_EQ(log(), "1 DL1ABC 457;2 OE1XYZ 748;");
            EXPECT_EQ(bandZeile(), (std::pair<std::string, std::string>{"2", "1205"}));
            EXPECT_EQ(label("Label28"), "2 QSO");
            EXPECT_EQ(label("Label21").substr(0, 4), "1205");
            EXPECT_EQ(fokus(), w().eCall);
            EXPECT_EQ(listenCalls(), (std::vector<std::string>{"DL1ABC", "OE1XYZ"}));
            gelaufen = true;
            w().Close();
        });
    };
    zvtest::messages().expect(MessageKind::Notice);
    zvtest::whenModal([&](QWidget* dlg) {
        auto* e = zvtest::child<QWidget>(dlg, "eZeile");
        ASSERT_NE(e, nullptr);
        e->setFocus();
        QTest::keyClicks(e, QStringLiteral("Sprint"));
        imLogFenster();
        QTest::mouseClick(zvtest::child<QWidget>(dlg, "btnOK"), Qt::LeftButton);
    });
    oeffne();
    ASSERT_TRUE(gelaufen);

    // Opened again from the main window: the same log.
    bool wieder = false;
    zvtest::whenModal([&](QWidget*) {
        w().SetBounds(0, 0, 1280, 1000);
        EXPECT_EQ(log(), "1 DL1ABC 457;2 OE1XYZ 748;");
        EXPECT_EQ(listenCalls(), (std::vector<std::string>{"DL1ABC", "OE1XYZ"}));
        EXPECT_EQ(label("lNummer"), "3");
        wieder = true;
        w().Close();
    });
    std::uint16_t enter = 13;
    haupt->FormKeyDown(enter, {});
    EXPECT_TRUE(wieder);
}
