// The tool dialogs: the seven-answer question by each of its buttons, and the locator
// calculator's conversions, checks and window (search, take-over, cancel), both opened
// through the tool facade.
#include "browse/toolsfrageeinfuegen.h"
#include "browse/toolskalkloc.h"
#include "browse/tooldialogs.h"
#include "store/connections.h"
#include "support/modal_driver.h"
#include "support/seam_guard.h"
#include "support/temp_dir.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <cstdlib>

using zv::seams::MessageKind;

using zvtest::control;
using zvtest::whenModal;

namespace {

// Checks the dialogs from two sides. Window tests arm a handler with whenModal and then make the
// facade call; the handler reads and clicks the open dialog, and the call's return value shows the
// answer. The calculator's logic is tested without a window: a record carries the input into the
// controller and the result back out, while the controller itself keeps the locator of the last
// search for taking over. Messages are announced to messages() before the call that raises them.
TEST(FrageEinfuegen, EachButtonAnswersItsNumber) {
    for (int knopf = 1; knopf <= 7; ++knopf) {
        SCOPED_TRACE(knopf);
        // Armed before the call below, which has its answer only after a button has been clicked.
        whenModal([knopf](QWidget* w) {
            // The first round passes an empty text, so the label must be empty too and not show a
            // leftover caption.
            EXPECT_EQ(control<QLabel>(w, "Label1")->text(),
                      knopf == 1 ? QString() : QStringLiteral("DL1ABC 14.06.2024"));
            QTest::mouseClick(control<QWidget>(w, ("BitBtn" + std::to_string(knopf)).c_str()), Qt::LeftButton);
        });
        EXPECT_EQ(ToolsFkt().FrageEinfuegen(knopf == 1 ? "" : "DL1ABC 14.06.2024"), knopf);
    }
}

// ---- locator calculator ---------------------------------------------------------------------------

// The calculator's window keeps its place in the settings: each test in a folder of its
// own, whose databases it closes again, so that no later test meets them.
struct Kalkloc : testing::Test {
    zvtest::TempDir dir{true};
    // Runs before the fixture's members are destroyed, so the databases are closed while their
    // folder still exists.
    void TearDown() override { SQLiteDriverListe().SchliesseConnections(false); }
};

TEST_F(Kalkloc, DistanceOfALocatorToItselfAndOfAnInvalidOne) {
    TToolsKalklocCtrl c(nullptr);
    TToolsKalklocCtrlRec r;
    r.eLoc1_s = r.eLoc2_s = "JO62QM";
    c.BerechneEntfernung(r);
    // Padded on the left to seven characters; the blanks are part of the expected value.
    EXPECT_EQ(r.lQRB_s, "      0");

    // One bad locator on each side: a single letter first, then field letters beyond R second.
    for (const auto& [a, b] : {std::pair{"J", "JO62QM"}, std::pair{"JO62QM", "ZZ99"}}) {
        SCOPED_TRACE(std::string(a) + " " + b);
        r = {};
        // Old text in the outputs proves that a failed calculation overwrites them with zeros.
        r.lQRB_s = r.lBeam_s = "alt";
        r.eLoc1_s = a, r.eLoc2_s = b;
        zvtest::messages().expect(MessageKind::Error, false, "distance cannot be calculated");
        c.BerechneEntfernung(r);
        EXPECT_EQ(r.lQRB_s, "      0");
        EXPECT_EQ(r.lBeam_s, "  0,00");
    }
}

TEST_F(Kalkloc, CoordinatesOfALocatorAndBack) {
    TToolsKalklocCtrl c(nullptr);
    TToolsKalklocCtrlRec r;
    r.eKLoc1_s = "JO62QM";
    c.Koordinaten1(r);
    // The result is the middle of the subsquare. Latitude: O gives 50, the digit 2 adds 2 degrees,
    // M adds 12 * 2.5 = 30 minutes, and half a subsquare adds 1 min 15 sec.
    EXPECT_EQ(r.lKBgrad1_s + " " + r.lKBmin1_s + " " + r.lKBsec1_s + " " + r.lbricht1_s, "52 grd 31 min 15 sec North");
    EXPECT_EQ(r.lKLgrad1_s + " " + r.lKLmin1_s + " " + r.lKLsec1_s + " " + r.llricht1_s, "13 grd 22 min 30 sec East");

    // The directions are indexes: 0 is north for the latitude, 1 is east for the longitude.
    r.esbgrad1_i = 52, r.esbmin1_i = 31, r.esbsec1_i = 15, r.eSBRicht1_i = 0;
    r.eslgrad1_i = 13, r.eslmin1_i = 22, r.eslsec1_i = 30, r.eSLRicht1_i = 1;
    c.GetLoc1(r);
    EXPECT_EQ(r.lsloc1_s, "JO62QM");
    // A search leaves its result in the controller as well as in the record.
    EXPECT_EQ(c.suebernahme, "JO62QM");

    // South and west: degrees without sign, the hemisphere in the words.
    r.eKLoc2_s = "GF15VC";
    c.Koordinaten2(r);
    EXPECT_EQ(r.lbricht2_s, "South");
    EXPECT_EQ(r.llricht2_s, "West");
    EXPECT_EQ(r.lKBgrad2_s.find('-'), std::string::npos);
    EXPECT_EQ(r.lKLgrad2_s.find('-'), std::string::npos);

    // An empty locator: zeros, the direction words as they were, no error.
    r.eKLoc1_s = "";
    c.Koordinaten1(r);
    EXPECT_EQ(r.lKBgrad1_s + " " + r.lKBmin1_s + " " + r.lKBsec1_s, "0 grd 0 min 0 sec");
    EXPECT_EQ(r.lbricht1_s, "North");

    // Unlike the empty locator, an incomplete one is reported.
    zvtest::messages().expect(MessageKind::Error, false, "Koordinaten");
    r.eKLoc1_s = "J";
    c.Koordinaten1(r);
}

TEST_F(Kalkloc, LocatorOfCoordinatesInTheThreeFormats) {
    // 10.5 degrees east is 10 degrees 30 minutes 0 seconds; 52.25 north 52 15 0.
    EXPECT_EQ(TToolKalkLocFkt::GetLocFromG(52.25, 'N', 10.5, 'O'),
              TToolKalkLocFkt::GetLocFromGMS(52, 15, 0, 'N', 10, 30, 0, 'O'));
    // Decimal minutes turn into seconds: 15.5 is 15 min 30 sec, 30.75 is 30 min 45 sec.
    EXPECT_EQ(TToolKalkLocFkt::GetLocFromGM(52, 15.5, 'N', 10, 30.75, 'O'),
              TToolKalkLocFkt::GetLocFromGMS(52, 15, 30, 'N', 10, 30, 45, 'O'));
    EXPECT_EQ(TToolKalkLocFkt::GetLocFromGMS(52, 31, 15, 'N', 13, 22, 30, 'O'), "JO62QM");
    // No locator comes back for a latitude beyond 90 degrees, nor for coordinates that are all
    // zero.
    EXPECT_EQ(TToolKalkLocFkt::GetLocFromG(95, 'N', 10, 'O'), "");
    EXPECT_EQ(TToolKalkLocFkt::GetLocFromGMS(0, 0, 0, 'N', 0, 0, 0, 'W'), "");

    TToolsKalklocCtrl c(nullptr);
    // Preset so that the check below shows an unsuccessful search clearing the earlier result.
    c.suebernahme = "JO62QM";
    TToolsKalklocCtrlRec r;
    c.GetLoc3(r);
    EXPECT_EQ(r.lsloc3_s, "");
    EXPECT_EQ(c.suebernahme, "") << "the last search counts, empty or not";
}

TEST_F(Kalkloc, NumbersAndMinuteRange) {
    EXPECT_EQ(KalklocGanzzahl("abc"), 0);
    EXPECT_EQ(KalklocZahl("abc"), 0.0);
    EXPECT_EQ(KalklocZahl("59,999"), 59.999);
    // Surrounding blanks are accepted, and 61 passes because the range is checked separately by
    // KalklocMinutenOk.
    EXPECT_EQ(KalklocGanzzahl(" 61 "), 61);
    // Both ends of 0 to 60 are allowed; 60.001 shows that fractions are not rounded off first.
    for (const auto& [wert, ok] : {std::pair{60.0, true}, std::pair{59.999, true}, std::pair{0.0, true},
                                   std::pair{61.0, false}, std::pair{-1.0, false}, std::pair{60.001, false}})
        EXPECT_EQ(KalklocMinutenOk(wert), ok) << wert;
}

// The window: a locator's coordinates, the same coordinates searched back and taken over.
TEST_F(Kalkloc, WindowSearchesAndTakesOver) {
    for (const bool uebernehmen : {true, false}) {
        SCOPED_TRACE(uebernehmen ? "take over" : "cancel");
        whenModal([uebernehmen](QWidget* w) {
            // Nothing can be taken over until a search has found a locator.
            EXPECT_FALSE(control<QWidget>(w, "btnuebernahme")->isEnabled());
            QTest::keyClicks(control<QLineEdit>(w, "eKLoc1"), QStringLiteral("jo62qm"));
            QTest::mouseClick(control<QWidget>(w, "btnKoordinaten1"), Qt::LeftButton);
            EXPECT_EQ(control<QLabel>(w, "lKBgrad1")->text(), QStringLiteral("52 grd"));
            EXPECT_EQ(control<QLabel>(w, "llricht1")->text(), QStringLiteral("East"));
            const std::pair<const char*, const char*> werte[] = {{"eSBgrad1", "52"}, {"eSBMin1", "31"},
                                                                 {"eSBsec1", "15"},  {"eSLgrad1", "13"},
                                                                 {"eSLmin1", "22"},  {"eSLsec1", "30"}};
            for (const auto& [name, wert] : werte) {
                auto* e = control<QLineEdit>(w, name);
                // Selecting first makes the typed digits replace whatever the field holds.
                e->selectAll();
                QTest::keyClicks(e, QString::fromLatin1(wert));
            }
            control<QComboBox>(w, "eSLRicht1")->setCurrentIndex(1);
            QTest::mouseClick(control<QWidget>(w, "btnSuchen1"), Qt::LeftButton);
            EXPECT_EQ(control<QLabel>(w, "lsloc1")->text(), QStringLiteral("JO62QM"));
            EXPECT_TRUE(control<QWidget>(w, "btnuebernahme")->isEnabled());
            // On request the filled-in window is saved as a picture; the second round writes to
            // the same path again.
            if (const char* png = std::getenv("ZV_KEEP_KALKLOC_PNG")) w->grab().save(QString::fromUtf8(png));
            QTest::mouseClick(control<QWidget>(w, uebernehmen ? "btnuebernahme" : "btnAbbruch"), Qt::LeftButton);
        });
        // Cancelling returns an empty text although the search had found a locator.
        EXPECT_EQ(ToolsFkt().ZeigeKalkloc(), uebernehmen ? "JO62QM" : "");
    }
}

TEST_F(Kalkloc, MinuteOutOfRangeIsSaidAndKeepsTheFocus) {
    // Declared before the form that receives it, so it is destroyed after the form.
    TToolsKalklocCtrl c(nullptr);
    auto form = zv::vcl::CreateForm<TToolsKalklocForm>(nullptr, c);
    form->Show();
    form->eSBMin1->SetText("60");
    EXPECT_TRUE(form->eSBmin2Exit(form->eSBMin1, false));
    form->eSBmin2->SetText("59.999");
    EXPECT_TRUE(form->eSBmin2Exit(form->eSBmin2, true));
    for (const char* falsch : {"61", "-1"}) {
        form->eSBMin1->SetText(falsch);
        zvtest::messages().expect(MessageKind::Notice, false, "0..60");
        EXPECT_FALSE(form->eSBmin2Exit(form->eSBMin1, false)) << falsch;
        // focusWidget() names the child last given the focus inside this window, so the check does
        // not need the window to be active on the desktop.
        EXPECT_EQ(form->Widget()->focusWidget(), form->eSBMin1->Widget());
    }
}

} // namespace
