// The list controller base on a browse list over a SQLite table, offscreen: the
// references to delete (empty list, current row, marked rows), the place after a
// delete, a change, a failed change, the answers without a list and the defaults.
#include "browse/datenbrowctrl.h"

#include "datenliste_fixture.h"
#include "base/strings.h"
#include "kit/base_window.h"

#include <QApplication>
#include <QTest>
#include <algorithm>

using namespace datenlistetest;
using namespace zv::vcl;

namespace {

// True when the list type has a callable internselect_erste(); since L is a template parameter, a
// type without it gives false here rather than an error.
template <class L>
constexpr bool kListeMarkiert = requires(L& b) { b.internselect_erste(); };

// A test calls fuelle() before fenster(): fuelle() creates db, and fenster() passes db.get() to
// both the list and the controller.
struct BrowCtrlTest : TabellenTest {
    std::unique_ptr<TzvForm> form;
    TzvBrow* liste = nullptr;
    std::unique_ptr<TDatenBrowCtrl> ctrl;

    // A window with the list over the table by number; rows are "call;number".
    void fenster() {
        form = CreateForm<TzvForm>(nullptr);
        form->SetBounds(0, 0, 400, 300);
        liste = nummernListe(form.get(), t, "Call;Nummer", "", false);
        ASSERT_TRUE(liste->InitBrowser(1, db.get(), kNummer, nullptr, false, TKeyStr{}, TKeyStr{}, form.get(),
                                       eBrowListe, false));
        ctrl = std::make_unique<TDatenBrowCtrl>(liste, false, db.get(), form.get(), eBrowListe);
        form->Show();
        QApplication::processEvents();
    }
    void TearDown() override {
        // The controller was given raw pointers to the list, the form and db, so it goes first,
        // while all of them still exist.
        ctrl.reset();
        form.reset();
        TabellenTest::TearDown();
    }
    // Turns the controller's current reference back into a record number by trying 1 to 10. The
    // result is 0 when there is no current row and -1 when the reference belongs to none of these,
    // so a test with more than ten records needs a larger range. Each refVon() call walks the
    // table again from its first record.
    int aktuelleNummer() {
        std::int32_t ref = 0;
        if (!ctrl->GetRef(ref)) return 0;
        for (int n = 1; n <= 10; ++n)
            if (refVon(n) == ref) return n;
        return -1;
    }
    void geheZu(int n) { liste->SetAndUpdateBrowser(refVon(n), eBrowRefExakt, true); }
};

TEST_F(BrowCtrlTest, NothingToDeleteOnAnEmptyList) {
    fuelle(0);
    fenster();
    std::vector<std::string> ts;
    EXPECT_FALSE(ctrl->VorLoeschen(ts));
    EXPECT_TRUE(ts.empty());
    // The start value 7 shows that GetRef() also sets the reference to 0 when it answers false.
    std::int32_t ref = 7;
    EXPECT_FALSE(ctrl->GetRef(ref));
    EXPECT_EQ(ref, 0);
}

TEST_F(BrowCtrlTest, TheCurrentRowIsDeletedAndTheListStandsOnItsSuccessor) {
    fuelle(5);
    fenster();
    geheZu(2);
    ASSERT_EQ(aktuelleNummer(), 2);
    std::vector<std::string> ts;
    ASSERT_TRUE(ctrl->VorLoeschen(ts));
    EXPECT_EQ(ts, std::vector<std::string>{std::to_string(refVon(2))});

    // The record is removed directly in the table, so the list learns of it through
    // NachLoeschen(). Of 1, 2, 3, 4, 5 the numbers 1, 3, 4, 5 remain, which puts 3 in grid row 2,
    // where 2 stood before.
    loescheNummer(2);
    ctrl->NachLoeschen(true);
    EXPECT_EQ(aktuelleNummer(), 3);
    EXPECT_EQ(liste->BrowStringGridCtrl->BrowGridIsam->Cells(1, 2), "3");
}

TEST_F(BrowCtrlTest, TheLastRowDeletedLeavesTheListOnTheNewLast) {
    fuelle(4);
    fenster();
    geheZu(4);
    loescheNummer(4);
    ctrl->NachLoeschen(true);
    // Record 4 has no successor, so the place falls back to its predecessor.
    EXPECT_EQ(aktuelleNummer(), 3);
}

TEST_F(BrowCtrlTest, OnlyASuccessfulChangeMovesTheList) {
    fuelle(6);
    fenster();
    geheZu(3);
    std::int32_t ref = 0;
    ASSERT_TRUE(ctrl->VorAendern(ref));
    EXPECT_EQ(ref, refVon(3));

    // With ok false the reference is ignored: the list stays on 3 although 5 is passed, and the
    // same reference with ok true then moves it.
    ctrl->NachAendern(false, refVon(5));
    EXPECT_EQ(aktuelleNummer(), 3);
    ctrl->NachAendern(true, refVon(5));
    EXPECT_EQ(aktuelleNummer(), 5);
    ctrl->NachNeu(false, refVon(1));
    ctrl->NachSuche(false, refVon(1));
    EXPECT_EQ(aktuelleNummer(), 5);
    ctrl->NachNeu(true, refVon(6));
    EXPECT_EQ(aktuelleNummer(), 6);
}

TEST_F(BrowCtrlTest, MarkedRowsAreDeliveredAndUnmarked) {
    if constexpr (!kListeMarkiert<TzvBrow>) {
        GTEST_SKIP() << "the browse list marks no rows yet";
    } else {
        fuelle(6);
        fenster();
        // The list's own marking, as a host switches it on.
        liste->internselect = eInternSelectIntern;
        TzvMouseGrid* g = liste->BrowStringGridCtrl->BrowGridIsam;
        // Control keeps the marks already set, so three clicks leave rows 1, 3 and 5 marked; a gap
        // between them tells single marks from a range.
        for (int zeile : {1, 3, 5}) {
            const TRect r = g->CellRect(1, zeile);
            QTest::mouseClick(g->Widget(), Qt::LeftButton, Qt::ControlModifier,
                              QPoint(r.Left + 3, r.Top + r.Height() / 2));
        }
        ASSERT_TRUE(liste->internselect_markiert());
        std::vector<std::string> ts;
        ASSERT_TRUE(ctrl->VorLoeschen(ts));
        // The order of delivery is not part of the check. Both sides are sorted as strings, where
        // "10" comes before "9", so they have to be sorted the same way.
        std::sort(ts.begin(), ts.end());
        std::vector<std::string> soll = {std::to_string(refVon(1)), std::to_string(refVon(3)),
                                         std::to_string(refVon(5))};
        std::sort(soll.begin(), soll.end());
        EXPECT_EQ(ts, soll);
        // VorLoeschen() also clears the marks, so a later deletion does not pick up the same rows
        // again.
        EXPECT_FALSE(liste->internselect_markiert());
    }
}

TEST(BrowCtrlOhneListe, AnswersWithoutAListAndTheDefaults) {
    TDatenBrowCtrl ctrl(nullptr, true, nullptr, nullptr, eBrowListeInfo);
    std::int32_t ref = 0;
    EXPECT_FALSE(ctrl.GetRef(ref));
    EXPECT_FALSE(ctrl.VorAendern(ref));
    std::vector<std::string> ts;
    EXPECT_FALSE(ctrl.VorLoeschen(ts));
    // A new record and a search need no current row, so these two answer true even without a list.
    EXPECT_TRUE(ctrl.VorNeu());
    EXPECT_TRUE(ctrl.VorSuche());
    EXPECT_FALSE(ctrl.DoBrowTextSelectCell(nullptr, 1, 1, "Call"));
    // A subclass that keeps the base's sort answer sorts every entry by key 1 and
    // leaves the range alone.
    struct Unterklasse : TDatenBrowCtrl {
        using TDatenBrowCtrl::TDatenBrowCtrl;
    } unter(nullptr, false, nullptr, nullptr, eBrowListe);
    for (int i : {0, 1, 5}) {
        // The range goes in by reference and is filled afresh for each entry, so a change made by
        // one call would show up in that same pass.
        TKeyStr l = ToStrings::Str2KeyStr("A"), h = ToStrings::Str2KeyStr("B");
        EXPECT_EQ(unter.DoBrowSortList2Key(i, l, h), 1);
        EXPECT_EQ(ToStrings::KeyStr2Str(l), "A");
        EXPECT_EQ(ToStrings::KeyStr2Str(h), "B");
    }
}

TEST_F(BrowCtrlTest, TheQuickSearchKeyIsTheUpperCasedText) {
    fuelle(2);
    fenster();
    const struct {
        const char* text;
        const char* key;
    } faelle[] = {{"dl1", "DL1"}, {"", ""}, {"öä/p", "ÖÄ/P"}};
    // The umlaut case would fail with upper-casing that handles ASCII letters alone, and the empty
    // text has to give an empty key. The key is turned back into a string for the comparison.
    for (const auto& f : faelle) {
        liste->SuchFeld->SetText(f.text);
        EXPECT_EQ(ToStrings::KeyStr2Str(ctrl->DoBrowSuchFeld2KeyStr()), f.key) << f.text;
    }
}

} // namespace
